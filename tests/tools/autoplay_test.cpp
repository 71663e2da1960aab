// The autoplayer's copies of the game and its way through the front end: a
// branch played from a copy (a fork, or a snapshot restored in place) plays
// frame for frame what the same input words play straight, and leaves the
// game as it was; the route takes or refuses the continue as asked, and a
// refused one leads to a replay saved by the RESULT screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay_branches.h"
#include "autoplay_route.h"
#include "autoplay_search.h"
#include "autoplay_snapshot.h"
#include "combat/continue_pause.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/headless_game.h"
#include "support/state_hash.h"

namespace {

class AutoplayTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        PrepareSnapshots();
        // The generated pictures, and no frame cap.
        for (const char* sub : {"png", "se", "bgm"})
            std::filesystem::create_directory_symlink(std::filesystem::path(TARN_GAME_DIR) / sub, sub);
        std::filesystem::create_directory("Replay");
        ASSERT_TRUE(WriteTextFile("screen.txt", "1 0\n"));
        platformSeams.soundFont = "none";
    }
};

// Moves that change every 16 frames, SHOT held now and then, and a bomb:
// a branch that reaches most of the game's records.
int ScriptedWord(int frame) {
    uint32_t seed = 2024u + static_cast<uint32_t>(frame / 16) * 2654435761u;
    seed ^= seed >> 13;
    seed *= 0x5bd1e995u;
    seed ^= seed >> 15;
    int word = static_cast<int>(seed & (InputBitDown | InputBitLeft | InputBitRight | InputBitUp)) | InputBitButton2;
    if ((frame / 40) % 2 == 1) word |= InputBitButton0;
    if (frame >= 100 && frame < 103) word |= InputBitButton1;
    return word;
}

constexpr int kBranchFrames = 240;
struct HashReport {
    uint64_t hashes[kBranchFrames];
};

TEST_F(AutoplayTest, ABranchFromACopyPlaysTheFramesPlayedStraight) {
    // HELL, with MidBoss1 on the field and its fire about.
    RunOptions run;
    run.stage = 1;
    run.difficulty = DifficultyHell;
    run.weapon = WeaponKindFormation;
    FrontEndRoute route;
    route.run = &run;
    const SearchSettings settings;
    constexpr int kBranchAt = 1700;

    std::vector<int> copies = {BranchCopyFork};
    if (SnapshotsAvailable()) copies.push_back(BranchCopySnapshot);
    std::vector<std::vector<uint64_t>> branched;
    std::vector<uint64_t> straight;
    int playing = -1;  // frames of the branch or of the straight play, from the copy on
    HashReport report{};
    uint64_t before = 0, after = 0;

    HeadlessRun headless;
    headless.script = [&](long) -> int {
        if (InBranch()) {
            report.hashes[playing] = HashGameState();
            if (++playing == kBranchFrames) FinishBranch(&report, sizeof report);
            platformSeams.inputWord = ScriptedWord(playing);
            return 0;
        }
        int play = 0;
        int word = route.Input(scene, &play);
        if (!play) {
            platformSeams.inputWord = word;
            return 0;
        }
        if (playing < 0 && currentReplay.frameIndex == kBranchAt) {
            before = HashGameState();
            for (int copy : copies) {
                SetBranchCopy(copy);
                std::vector<BranchReport> reports;
                if (PlayBranches(1, 1, &reports) == 0) {
                    playing = 0;
                    platformSeams.inputWord = ScriptedWord(0);
                    return 0;
                }
                std::vector<uint64_t> hashes(kBranchFrames, 0);
                if (reports[0].received && reports[0].bytes.size() == sizeof(HashReport))
                    std::memcpy(hashes.data(), reports[0].bytes.data(), sizeof(HashReport));
                branched.push_back(hashes);
            }
            after = HashGameState();
            playing = 0;
            platformSeams.inputWord = ScriptedWord(0);
            return 0;
        }
        if (playing >= kBranchFrames) return 1;
        if (playing >= 0) {
            straight.push_back(HashGameState());
            if (++playing == kBranchFrames) return 1;
            platformSeams.inputWord = ScriptedWord(playing);
            return 0;
        }
        platformSeams.inputWord = PilotWord(settings, false);
        return 0;
    };
    RunWinMainHeadless(headless);

    ASSERT_EQ(straight.size(), static_cast<size_t>(kBranchFrames)) << "the run never reached frame " << kBranchAt;
    EXPECT_EQ(before, after) << "the game is not as it was after its branches";
    ASSERT_EQ(branched.size(), copies.size());
    for (size_t c = 0; c < copies.size(); ++c) {
        const char* name = copies[c] == BranchCopyFork ? "fork" : "snapshot";
        for (int frame = 0; frame < kBranchFrames; ++frame)
            ASSERT_EQ(branched[c][frame], straight[frame]) << name << ": the branch differs after frame " << frame;
    }
    // The frames did play: the state moved on from frame to frame.
    int changes = 0;
    for (int frame = 1; frame < kBranchFrames; ++frame) changes += straight[frame] != straight[frame - 1];
    EXPECT_EQ(changes, kBranchFrames - 1);
}

// ARCADE on ORIGINAL without AUTO GUARD, flying into the fire from the
// first frame: the continue screen comes soon.
struct ContinueCase {
    const char* name;
    int continues;
};

class AutoplayContinueTest : public AutoplayTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(AutoplayContinueTest, TheRouteTakesOrRefusesTheContinue) {
    RunOptions run;
    run.training = 0;
    run.autoGuard = 0;
    run.continues = GetParam().continues;
    ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 0 100 1 0 0 "));
    FrontEndRoute route;
    route.run = &run;
    const SearchSettings settings;
    int continued = 0, menuShown = 0;
    HeadlessRun headless;
    headless.script = [&](long pump) -> int {
        if (pump > 40000) return 1;
        if (route.resultSeen && scene != SceneResult) return 1;
        if (scene == SceneGame && continueScreen.active == 1 && continueScreen.frameCount >= 90) menuShown = 1;
        if (scene == SceneGame && player.continuesUsed == 1) {
            continued = 1;
            return 1;
        }
        int play = 0;
        const int word = route.Input(scene, &play);
        platformSeams.inputWord = play ? PilotWord(settings, true) : word;
        return 0;
    };
    RunWinMainHeadless(headless);

    EXPECT_EQ(menuShown, 1);
    if (run.continues) {
        EXPECT_EQ(continued, 1) << "YES was not taken";
    } else {
        EXPECT_EQ(continued, 0);
        EXPECT_EQ(route.resultSeen, 1);
        int32_t status[13] = {};
        LoadReplayFile(status, 0);
        EXPECT_EQ(status[0], ReplaySlotStatusData) << "RESULT saved no replay";
        EXPECT_EQ(replaySlots[0].replayTraining, 0);
        EXPECT_EQ(replaySlots[0].replayMisses, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Continue, AutoplayContinueTest,
                         ::testing::Values(ContinueCase{"Taken", 1}, ContinueCase{"Refused", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
