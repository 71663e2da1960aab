// A run played from the title by scripted input to a game over, saved from
// the result screen, then played back from REPLAY MODE: the playback goes
// through the same state frame by frame and ends where the run ended.
//
// The game over comes from the game's own hit: at a chosen frame of play the
// hook takes the last life and the bombs and calls HitPlayer, in the run and
// in its playback alike (hits from enemy bullets happen in both as they come).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "combat/continue_pause.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "record_scene_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/state_hash.h"

namespace {

struct RoundTripCase {
    const char* name;
    int training;      // 1: from STAGE SELECT
    int stage;         // the training stage
    int difficultyDowns;
    int weaponRights;
    int hitFrame;      // frame of play at which the last life is lost
    int slot;          // saved into this slot (0-11)
    int32_t difficulty;
    int32_t weapon;
};

// What a run went through: the state hash at the first pump of every frame
// of play, and where it ended.
struct RunTrace {
    std::map<int32_t, uint64_t> hashes;
    int32_t lastFrame = -1;
    int32_t score = -1, stage = -1, lives = 99, misses = -1, power = -1, difficulty = -1, weapon = -1;
    int32_t training = -1;
};

// The run's own input: full shot, a sway left and right, a bomb early on.
int32_t PlayInput(int frame) {
    int32_t word = 0x10 | 0x40;  // SHOT and FULL AUTO
    switch ((frame / 50) % 4) {
        case 0: word |= InputBitLeft; break;
        case 2: word |= InputBitRight; break;
        case 3: word |= InputBitUp; break;
        default: break;
    }
    if (frame >= 300 && frame < 305) word |= 0x20;  // BOMB
    return word;
}

class ReplayRoundTripTest : public RecordSceneTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    RunTrace recorded, playedBack;
    bool resultSeen = false;
    bool playbackStarted = false;
    bool hitDone = false;
    int32_t savedResult = -2;

    // What a reset carries from one run to the next and no replay holds:
    // the scroll of the scenery and the enemies' serial numbers. The
    // playback starts from what the run started from.
    double startScroll = 0.0, startAngle = 0.0;
    int32_t startSerial = 0;

    int32_t Input(const RoundTripCase& c, int32_t s, int frame) {
        if (s == SceneGame && frame == -1) {
            if (!resultSeen) {
                startScroll = stageState.scrollPosition;
                startAngle = stageState.backgroundAngle;
                startSerial = nextEnemySerial;
            } else {
                stageState.scrollPosition = startScroll;
                stageState.backgroundAngle = startAngle;
                nextEnemySerial = startSerial;
            }
        }
        if (frame < 0) return 0;
        switch (s) {
            case SceneTitle:
                // To ARCADE or STAGE SELECT; after the run, to REPLAY.
                if (resultSeen) return TitleMenuInput(frame, 0, 3);
                return TitleMenuInput(frame, 0, c.training);
            case SceneStageSelect:
                // First the stage, then, after the training run, RETURN.
                if (resultSeen) return Taps(frame, 10, 5, InputBitDown) | (frame >= 100 ? kShot : 0);
                return Taps(frame, 10, c.stage - 1, InputBitDown) | (frame >= 100 ? kShot : 0);
            case SceneDifficultySelect:
                return Taps(frame, 10, c.difficultyDowns, InputBitDown, 15) | (frame >= 100 ? kShot : 0);
            case SceneWeaponSelect:
                return Taps(frame, 10, c.weaponRights, InputBitRight, 15) | (frame >= 100 ? kShot : 0);
            case SceneGame: return GameInput(c, frame);
            // SHOT once the picture has been in for more than 30 frames.
            case SceneGameOver: return frame == 125 ? kShot : 0;
            // The slot, then a fresh SHOT.
            case SceneResult: return Taps(frame, 5, c.slot, InputBitDown) | (frame == 150 ? kShot : 0);
            // The first press shows every row, the second leaves.
            case SceneRanking: return frame == 25 || frame == 30 ? kShot : 0;
            case SceneReplayMenu:
                return Taps(frame, 35, c.slot, InputBitDown) | (frame == 200 ? kShot : 0);
            default: return 0;
        }
    }

    int32_t GameInput(const RoundTripCase& c, int frame) {
        RunTrace& trace = replayPlayback == 1 ? playedBack : recorded;
        if (replayPlayback == 1) playbackStarted = true;
        const int32_t index = currentReplay.frameIndex;
        if (!trace.hashes.count(index)) trace.hashes[index] = HashGameState();
        trace.lastFrame = index;
        trace.score = player.score;
        trace.stage = stageState.stage;
        trace.lives = player.lives;
        trace.misses = player.missCount;
        trace.power = player.power;
        trace.difficulty = stageState.difficulty;
        trace.weapon = player.weapon;
        trace.training = stageState.trainingMode;
        if (frame == 0) hitDone = false;
        if (!hitDone && index == c.hitFrame && continueScreen.active == 0) {
            hitDone = true;
            player.lives = 0;
            player.bombs = 0;  // no AUTO GUARD to take it
            player.HitPlayer();
        }
        if (replayPlayback == 1) return 0;  // the playback reads the record
        // On the continue screen: release, DOWN to NO, then a fresh SHOT.
        if (continueScreen.active == 1 && continueScreen.frameCount >= 90) {
            const int shown = continueScreen.frameCount - 90;
            if (shown == 10) return InputBitDown;
            if (shown >= 30 && shown < 33) return kShot;
            return 0;
        }
        return PlayInput(frame);
    }
};

TEST_P(ReplayRoundTripTest, PlaybackFollowsTheRunFrameByFrame) {
    const RoundTripCase& c = GetParam();
    recordDrawsAt = [](long) { return false; };
    long playbackEnd = -1;
    RunFrom(SceneReset,
            [&](int32_t s, int frame) {
                if (s == SceneResult) resultSeen = true;
                return Input(c, s, frame);
            },
            [&](long pump) {
                if (playbackStarted && playbackEnd < 0 && scene == SceneReplayMenu) playbackEnd = pump;
                return playbackEnd > 0 && pump > playbackEnd + 2;
            },
            20000);
    ASSERT_TRUE(resultSeen) << "the run never reached the result screen";
    ASSERT_TRUE(playbackStarted) << "the slot was never played back";
    ASSERT_GT(playbackEnd, 0) << "the playback never returned to REPLAY MODE";

    // The run is the one the route chose, and it was lost at the hit.
    EXPECT_EQ(recorded.training, c.training);
    EXPECT_EQ(recorded.difficulty, c.difficulty);
    EXPECT_EQ(recorded.weapon, c.weapon);
    EXPECT_EQ(recorded.lives, -1);
    EXPECT_GT(recorded.lastFrame, c.hitFrame);
    EXPECT_GT(recorded.score, 0);
    if (c.training == 1) {
        EXPECT_EQ(recorded.stage, c.stage);
    }

    // The slot file holds the run.
    LoadReplayFile(std::array<int32_t, 13>{}.data(), c.slot);
    EXPECT_EQ(replaySlots[c.slot].replayScore, recorded.score);
    EXPECT_EQ(replaySlots[c.slot].replayTraining, c.training);

    // Frame by frame the same state, and the same end.
    EXPECT_EQ(playedBack.lastFrame, recorded.lastFrame);
    EXPECT_EQ(playedBack.score, recorded.score);
    EXPECT_EQ(playedBack.stage, recorded.stage);
    EXPECT_EQ(playedBack.lives, recorded.lives);
    EXPECT_EQ(playedBack.misses, recorded.misses);
    EXPECT_EQ(playedBack.power, recorded.power);
    EXPECT_EQ(playedBack.difficulty, recorded.difficulty);
    EXPECT_EQ(playedBack.weapon, recorded.weapon);
    EXPECT_EQ(playedBack.training, recorded.training);
    ASSERT_EQ(playedBack.hashes.size(), recorded.hashes.size());
    int32_t firstDifference = -1;
    for (const auto& [frame, hash] : recorded.hashes) {
        auto it = playedBack.hashes.find(frame);
        if (it == playedBack.hashes.end() || it->second != hash) {
            firstDifference = frame;
            break;
        }
    }
    EXPECT_EQ(firstDifference, -1) << "the playback left the run at this frame of play";
    // The playback ended with the game reset.
    EXPECT_EQ(replayPlayback, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayRoundTripTest,
    ::testing::Values(RoundTripCase{"ArcadeOriginalTrace", 0, 1, 0, 0, 700, 0, DifficultyOriginal, WeaponKindTrace},
                      RoundTripCase{"TrainingStageTwo", 1, 2, 0, 0, 600, 4, DifficultyOriginal, WeaponKindTrace},
                      RoundTripCase{"ArcadeHellFormation", 0, 1, 1, 1, 800, 11, DifficultyHell,
                                    WeaponKindFormation}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
