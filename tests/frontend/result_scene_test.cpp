// RESULT: the ranking entry of an arcade run, the SCORE / MODE / STAGE /
// RANK rows, the save list or PRESS SHOT BUTTON, saving on a fresh SHOT,
// SAVED and NOT SAVED, and where the screen leaves to.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "support/disk_faults.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

struct RunValues {
    int32_t score = 55000;
    int32_t difficulty = DifficultyOriginal;
    int32_t stage = 3;
    int32_t training = 0;
    int32_t weapon = WeaponKindFormation;
    int32_t misses = 4;
    int32_t continues = 0;
    int32_t pause = 0;
};

class ResultSceneTest : public RecordSceneTest {
protected:
    // Copies the run's values into the shared player, stageState and pauseUsed globals that RESULT
    // reads, so a test sets up a run without playing one.
    void SetRun(const RunValues& v) {
        player.score = v.score;
        player.weapon = v.weapon;
        player.missCount = v.misses;
        player.continuesUsed = v.continues;
        stageState.difficulty = v.difficulty;
        stageState.stage = v.stage;
        stageState.trainingMode = v.training;
        pauseUsed = v.pause;
    }
    // Runs RESULT until it has left and one frame of the next scene began.
    void RunResult(const RunValues& v, const std::function<int32_t(int frame)>& input, long maxPumps = 400) {
        RunFrom(SceneResult,
                [&](int32_t s, int frame) {
                    // Frame -1 is the callback's call before RESULT's first frame, so these values
                    // land after start-up has loaded config.dat and are not overwritten by it;
                    // autoGuard is zeroed here so a saved replay must record 0.
                    if (s == SceneResult && frame == -1) {
                        SetRun(v);  // after start-up, which read config.dat
                        gameConfig.autoGuard = 0;
                    }
                    // Input goes only to RESULT from frame 0 on; every other scene, including the
                    // one entered after leaving, gets no buttons.
                    return s == SceneResult && frame >= 0 ? input(frame) : 0;
                },
                [&](long pump) {
                    // The leave pump is found again on each call by scanning from pump 2; left
                    // stays -1 when RESULT never changes scene, which the save tests assert
                    // against.
                    left = -1;
                    for (long p = 2; p < pump; ++p)
                        if (SceneAt(p) != SceneResult) {
                            left = p;
                            break;
                        }
                    // Stopping only once a pump past the leave pump has run lets tests inspect
                    // both the leave pump and the next scene's first frame.
                    return left > 0 && pump > left + 1;
                },
                maxPumps);
    }
    // Maps a RESULT frame count to its pump index; the leave pump is the pump after the leave
    // frame, so tests compare left with Frame(leaveFrame) + 1.
    long Frame(int frame) const { return PumpOfFrame(SceneResult, frame); }
    long left = -1;
};

// Each row is drawn as (text, x, y); absent entries must not be drawn at that spot in the same
// frame.
struct ShownCase {
    const char* name;
    RunValues run;
    std::vector<std::tuple<const char*, int, int>> texts;  // shown at (x, y)
    std::vector<std::tuple<const char*, int, int>> absent;
};

class ResultShownTest : public ResultSceneTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ResultShownTest, ShowsTheRunsValues) {
    const ShownCase& c = GetParam();
    // Twenty pumps and no input: frame 10 is inspected before any press could change the screen.
    RunResult(c.run, [](int) { return 0; }, 20);
    const long pump = Frame(10);
    for (const char* label : {"RESULT"}) EXPECT_TRUE(ShowsText(pump, label, 120, 20));
    EXPECT_TRUE(ShowsText(pump, "SCORE", 20, 64));
    EXPECT_TRUE(ShowsText(pump, "MODE", 20, 88));
    EXPECT_TRUE(ShowsText(pump, "STAGE", 20, 112));
    for (const auto& [text, x, y] : c.texts) EXPECT_TRUE(ShowsText(pump, text, x, y)) << text;
    for (const auto& [text, x, y] : c.absent) EXPECT_FALSE(ShowsText(pump, text, x, y)) << text;
}

// Only the score, difficulty, stage and training change; the weapon stays Formation with 4 misses
// and no continue or pause, as in RunValues.
RunValues Run(int32_t score, int32_t difficulty, int32_t stage, int32_t training = 0) {
    RunValues v;
    v.score = score;
    v.difficulty = difficulty;
    v.stage = stage;
    v.training = training;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ResultShownTest,
    ::testing::Values(
        // 55000 falls between the 5th (60000) and the 6th (50000).
        ShownCase{"SixthOnOriginal", Run(55000, 1, 3),
                  {{"55000", 215, 64}, {"ORIGINAL", 200, 88}, {"3", 235, 112}, {"RANK", 20, 136},
                   {"6", 225, 136}, {"TH", 235, 136}},
                  {{"OUT OF RANK", 185, 136}}},
        ShownCase{"NewTopScoreOnHeaven", Run(4000000, 0, 6),
                  {{"4000000", 205, 64}, {"HEAVEN", 210, 88}, {"ALL", 225, 112}, {"1", 225, 136}, {"ST", 235, 136}},
                  {}},
        ShownCase{"SecondOnHell", Run(95000, 2, 7),
                  {{"HELL", 220, 88}, {"ALL!", 225, 112}, {"2", 225, 136}, {"ND", 235, 136}}, {}},
        ShownCase{"ThirdOnDoom", Run(80001, 3, 2), {{"DOOM", 220, 88}, {"3", 225, 136}, {"RD", 235, 136}}, {}},
        ShownCase{"TenthPlace", Run(10001, 1, 1), {{"10", 215, 136}, {"TH", 235, 136}}, {}},
        ShownCase{"EqualToTheTenthIsOutOfRank", Run(10000, 1, 1), {{"OUT OF RANK", 185, 136}}, {{"TH", 235, 136}}},
        ShownCase{"TrainingHasNoRank", Run(30000, 1, 4, 1), {{"ST", 225, 112}, {"4", 245, 112}},
                  {{"RANK", 20, 136}, {"OUT OF RANK", 185, 136}}},
        ShownCase{"HiddenStage", Run(30000, 2, 10, 1), {{"???", 225, 112}}, {{"RANK", 20, 136}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RankingEntryCase {
    const char* name;
    RunValues run;
    int32_t difficulty;        // list to look at
    int rank;                  // 1-10, or 11: not entered
};

class ResultRankingTest : public ResultSceneTest, public ::testing::WithParamInterface<RankingEntryCase> {};

TEST_P(ResultRankingTest, ArcadeRunsEnterTheRankingOfTheirDifficulty) {
    const RankingEntryCase& c = GetParam();
    // A fresh SHOT on frame 40 confirms the screen, so the run goes to its leave and the ranking
    // is written before score.dat is read back.
    RunResult(c.run, [](int frame) { return frame == 40 ? kShot : 0; });
    ScoreTable table{};
    LoadScoreTable(table);
    // The expected table is the default ranking with the run inserted at c.rank, built
    // independently of the scene's own sort.
    ScoreTable expected = DefaultScoreTable();
    if (c.rank <= 10) {
        ScoreList& list = expected.lists[c.difficulty];
        // Shifts entries from the insertion point down by one, dropping the old tenth. Example
        // BelowAnEqualScore: 50000 on ORIGINAL equals the default sixth, so it goes seventh; k
        // runs 9, 8, 7, moving indexes 8, 7, 6 down one.
        for (int k = 9; k > c.rank - 1; --k) {
            list.scores[k] = list.scores[k - 1];
            list.weapons[k] = list.weapons[k - 1];
            list.stages[k] = list.stages[k - 1];
        }
        list.scores[c.rank - 1] = c.run.score;
        list.weapons[c.rank - 1] = c.run.weapon;
        list.stages[c.rank - 1] = c.run.stage;
    }
    // Comparing the whole file text also checks the other three difficulties; a rank of 11 means
    // the file must still equal the defaults.
    EXPECT_EQ(ScoreFileText(table), ScoreFileText(expected));
}

INSTANTIATE_TEST_SUITE_P(Runs, ResultRankingTest,
                         ::testing::Values(RankingEntryCase{"TopOnDoom", Run(500000, 3, 7), 3, 1},
                                           RankingEntryCase{"BelowAnEqualScore", Run(50000, 1, 2), 1, 7},
                                           RankingEntryCase{"EqualToTheTenthIsDropped", Run(10000, 2, 1), 2, 11},
                                           RankingEntryCase{"TrainingIsNotRanked", Run(900000, 1, 3, 1), 1, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    RunValues run;
    std::vector<std::pair<int, int32_t>> presses;  // (frame, bits), each one frame
    int heldShotUntil;    // SHOT held from frame 0 through this frame (-1: not held)
    int savedSlot;        // -1: nothing saved
    int leaveFrame;       // the frame that leaves
    int32_t nextScene;
};

class ResultSaveTest : public ResultSceneTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ResultSaveTest, SavesOnAFreshShotUnlessTheRunCannotBeSaved) {
    const SaveCase& c = GetParam();
    // Marking the first and last input words lets the test show the saved record carries the whole
    // input buffer of the run.
    currentReplay.inputs[0] = 0x25;
    currentReplay.inputs[kReplayInputCount - 1] = 0x11;
    RunResult(c.run, [&](int frame) -> int32_t {
        // SHOT is held on every frame from 0 through heldShotUntil; each listed press adds its
        // bits on that one frame only.
        int32_t word = frame <= c.heldShotUntil ? kShot : 0;
        for (const auto& [f, bits] : c.presses)
            if (f == frame) word |= bits;
        return word;
    });
    // Stops the test here, since every later check relies on the leave pump.
    ASSERT_GT(left, 0) << "never left";
    EXPECT_EQ(left, Frame(c.leaveFrame) + 1);
    EXPECT_EQ(SceneAt(left), c.nextScene);
    // Only the chosen slot may have a file among replay1.dat to replay12.dat; every other slot
    // must stay absent.
    for (int slot = 0; slot < 12; ++slot) {
        const bool saved = FileExists("Replay/replay" + std::to_string(slot + 1) + ".dat");
        EXPECT_EQ(saved, slot == c.savedSlot) << "slot " << slot + 1;
    }
    if (c.savedSlot >= 0) {
        // The saved file is read back through LoadReplayFile, which is expected to mark that
        // slot's status as data.
        std::array<int32_t, 13> status{};
        LoadReplayFile(status.data(), c.savedSlot);
        const ReplayRecord& r = replaySlots[c.savedSlot];
        EXPECT_EQ(status[c.savedSlot], ReplaySlotStatusData);
        EXPECT_EQ(r.inputs[0], 0x25);
        EXPECT_EQ(r.inputs[kReplayInputCount - 1], 0x11);
        EXPECT_EQ(r.replayScore, c.run.score);
        EXPECT_EQ(r.replayStage, c.run.stage);
        EXPECT_EQ(r.replayDifficulty, c.run.difficulty);
        EXPECT_EQ(r.replayWeapon, c.run.weapon);
        EXPECT_EQ(r.replayAutoGuard, 0);
        EXPECT_EQ(r.replayMisses, c.run.misses);
        EXPECT_EQ(r.replayTraining, c.run.training);
        // "SAVED" for the 90 frames before the screen leaves.
        EXPECT_TRUE(ShowsText(Frame(c.leaveFrame - 1), "SAVED", 125, 260));
        EXPECT_TRUE(ShowsText(Frame(c.leaveFrame - 90), "SAVED", 125, 260));
    }
}

// Keeps RunValues' defaults and changes only the continue, pause and training flags that decide
// whether a save is offered.
RunValues With(int32_t continues, int32_t pause, int32_t training = 0) {
    RunValues v;
    v.continues = continues;
    v.pause = pause;
    v.training = training;
    return v;
}

// Each saving case leaves 91 frames after its press: 40 gives 131, 45 gives 136 and 80 gives 171.
// Two UPs from slot 1 end on slot 12 and two DOWNs on slot 3. A pause with SHOT pressed on frame
// 50 leaves on frame 51, without the SAVED wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultSaveTest,
    ::testing::Values(
        // A fresh SHOT on frame 40 saves into slot 1; 90 frames of SAVED; the
        // leave on the frame after.
        SaveCase{"FreshShotSavesIntoSlotOne", RunValues{}, {{40, kShot}}, -1, 0, 131, SceneRanking},
        SaveCase{"DownTwiceSavesIntoSlotThree", RunValues{}, {{5, InputBitDown}, {15, InputBitDown}, {40, kShot}},
                 -1, 2, 131, SceneRanking},
        SaveCase{"UpSavesIntoSlotTwelve", RunValues{}, {{5, InputBitUp}, {15, InputBitUp}, {40, kShot}}, -1, 11, 131,
                 SceneRanking},
        // A SHOT held on from GAME OVER does not save; its release and a new press do.
        SaveCase{"HeldShotNeedsAReleaseFirst", RunValues{}, {{80, kShot}}, 60, 0, 171, SceneRanking},
        SaveCase{"PressOnFrameTwentyNineIsTooEarly", RunValues{}, {{29, kShot}, {45, kShot}}, -1, 0, 136, SceneRanking},
        // NO SAVE (BOMB) takes a held SHOT on frame 30 (the 31st); the leave is the next frame.
        SaveCase{"NoSaveByBomb", RunValues{}, {{5, 0x20}}, 199, -1, 31, SceneRanking},
        // A continue or PAUSE: PRESS SHOT BUTTON and no save, SHOT held or not.
        SaveCase{"AfterAContinue", With(1, 0), {}, 100, -1, 31, SceneRanking},
        SaveCase{"AfterAPause", With(0, 1), {{50, kShot}}, -1, -1, 51, SceneRanking},
        SaveCase{"TrainingGoesBackToStageSelect", With(0, 0, 1), {{40, kShot}}, -1, 0, 131, SceneStageSelect}),
    [](const auto& info) { return std::string(info.param.name); });

// With the folder gone the save fails: NOT SAVED takes the 90 frames SAVED would, the leave frame
// is unchanged, and no Replay folder is created.
TEST_F(ResultSceneTest, WithoutAReplayFolderTheSaveReportsNotSaved) {
    std::filesystem::remove_all("Replay");
    RunResult(RunValues{}, [](int frame) { return frame == 40 ? kShot : 0; });
    EXPECT_EQ(left, Frame(131) + 1);
    EXPECT_TRUE(ShowsText(Frame(41), "NOT SAVED", 105, 260));
    EXPECT_TRUE(ShowsText(Frame(130), "NOT SAVED", 105, 260));
    EXPECT_FALSE(ShowsText(Frame(41), "SAVED", 125, 260));
    EXPECT_FALSE(FileExists("Replay"));
}

// The disk fault lasts only for the run, so the checks after it read the disk normally; the slot
// keeps its old bytes and no .tmp file is left behind.
TEST_F(ResultSceneTest, FailedSaveLeavesTheSlotsOldFileWhole) {
    ReplayTrailer old;
    old.score = 777;
    const std::string oldText = ReplayFileText(old);
    ASSERT_TRUE(WriteTextFile("Replay/replay1.dat", oldText));
    {
        FullDisk full(4096);
        RunResult(RunValues{}, [](int frame) { return frame == 40 ? kShot : 0; });
    }
    EXPECT_TRUE(ShowsText(Frame(41), "NOT SAVED", 105, 260));
    EXPECT_TRUE(ReadTextFile("Replay/replay1.dat") == oldText);
    EXPECT_EQ(NamesEndingWith("Replay", ".tmp"), "");
}

// Rows are 24 apart starting at y 204: slot 1 shows NO DATA, slot 2 the stored score, and the
// seventh row is the last one shown. A DOWN on frame 5 puts the cursor one row below slot 1.
TEST_F(ResultSceneTest, SaveListShowsTheSlotsAndTheCursor) {
    ReplayTrailer held;
    held.score = 31415;
    ASSERT_TRUE(WriteTextFile("Replay/replay2.dat", ReplayFileText(held)));
    RunResult(RunValues{}, [](int frame) { return frame == 5 ? InputBitDown : 0; }, 20);
    const long pump = Frame(10);
    EXPECT_TRUE(ShowsText(pump, "SCORE", 164, 180));
    EXPECT_TRUE(ShowsText(pump, "MODE", 60, 180));
    EXPECT_TRUE(ShowsText(pump, "STAGE", 236, 180));
    EXPECT_TRUE(ShowsText(pump, "........NO DATA........", 35, 204));
    EXPECT_TRUE(ShowsText(pump, "31415", 170, 228));
    EXPECT_TRUE(ShowsText(pump, "7", 22, 348));
    EXPECT_FALSE(ShowsText(pump, "PRESS SHOT BUTTON", 65, 200));
    std::vector<DrawCall> cursor = SpritesOf(pump, listCursorImage);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].y, 40 + 212 + 24);  // moved at once, no entry delay
    EXPECT_EQ(cursor[0].alpha, 155);
}

// Bit 0x20 moves the cursor to NO SAVE; the list scrolls so that row sits at the bottom (y 348)
// and row 7 becomes the top row (y 204).
TEST_F(ResultSceneTest, NoSaveRowShowsAtTheBottomOfTheScrolledList) {
    RunResult(RunValues{}, [](int frame) { return frame == 5 ? 0x20 : 0; }, 20);
    EXPECT_TRUE(ShowsText(Frame(10), "NO SAVE", 40, 348));
    EXPECT_TRUE(ShowsText(Frame(10), "7", 22, 204));
}

// NO SAVE then a fresh SHOT leaves without saving; the last music operation up to the leave pump
// must be a stop, and trainingMode and the score must be back to 0.
TEST_F(ResultSceneTest, LeavingStopsTheMusicAndATrainingRunIsReset) {
    RunResult(With(0, 0, 1), [](int frame) { return frame == 5 ? 0x20 : frame == 40 ? kShot : 0; });
    EXPECT_EQ(SceneAt(left), SceneStageSelect);
    EXPECT_EQ(stageState.trainingMode, 0);
    EXPECT_EQ(player.score, 0);
    std::vector<std::string> music = MusicOps(left);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "stop");
}

// On a DOOM arcade run the leave must open the ranking with rankingDifficulty set to DOOM and
// rankingExitTarget set to 1.
TEST_F(ResultSceneTest, ArcadeRunOpensTheRankingOnItsDifficultyForAReset) {
    RunValues v;
    v.difficulty = DifficultyDoom;
    RunResult(v, [](int frame) { return frame == 5 ? 0x20 : frame == 40 ? kShot : 0; });
    EXPECT_EQ(SceneAt(left), SceneRanking);
    EXPECT_EQ(rankingDifficulty, DifficultyDoom);
    EXPECT_EQ(rankingExitTarget, 1);
}

}  // namespace
