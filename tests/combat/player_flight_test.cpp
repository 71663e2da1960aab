// The ship in the real in-game scene, stage 1 on ORIGINAL: it flies in under
// the stage intro, then moves and fires under scripted input, and every
// frame of play is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/game_scene_fixture.h"

namespace {

class PlayerFlightTest : public GameSceneTest {};

constexpr int32_t kShotRight = InputBitButton0 | InputBitRight;

TEST_F(PlayerFlightTest, FliesInMovesAndFiresInStage1) {
    std::vector<int> enteredAt;
    std::vector<double> shipX;
    int mostShots = 0;
    double highestShot = 1000;
    RunGameFrames(140, [&](int frame) {
        // Held from the start: the fly-in ignores it.
        platformSeams.inputWord = frame <= 100 ? kShotRight : InputBitLeft;
        enteredAt.push_back(player.entered);
        shipX.push_back(player.posX);
        int live = 0;
        for (const PlayerShot& shot : playerShotPool) {
            if (shot.active != 1) continue;
            ++live;
            if (shot.centerY > 0 && shot.centerY < highestShot) highestShot = shot.centerY;
        }
        mostShots = std::max(mostShots, live);
    });
    ASSERT_EQ(enteredAt.size(), 140u);
    // Entered at the end of frame 62, the first frame of play.
    EXPECT_EQ(enteredAt[61], 0);
    EXPECT_EQ(enteredAt[62], 1);
    EXPECT_EQ(shipX[61], 296);
    // Frame 62 on: 19 frames at 4 pixels, then slow with SHOT held, 20 at 2;
    // from frame 101 left at full speed.
    EXPECT_EQ(shipX[100], 296 + 19 * 4 + 20 * 2);
    EXPECT_EQ(player.posX, 296 + 19 * 4 + 20 * 2 - 40 * 4);
    EXPECT_EQ(player.slowMode, 0);
    // Shots left the ship and climbed towards the top of the playfield.
    EXPECT_GT(mostShots, 10);
    EXPECT_LT(highestShot, 80);
    // Frames 62 to 140 were frames of play, each one recorded.
    EXPECT_EQ(currentReplay.frameIndex, 79);
    EXPECT_EQ(currentReplay.inputs[0], kShotRight);
    EXPECT_EQ(currentReplay.inputs[38], kShotRight);
    EXPECT_EQ(currentReplay.inputs[39], InputBitLeft);
    EXPECT_EQ(currentReplay.inputs[78], InputBitLeft);
}

// A recorded run played back flies the same path from the replay's words alone.
TEST_F(PlayerFlightTest, PlaybackFliesTheRecordedPath) {
    auto script = [](int frame) {
        if (frame < 70) return kShotRight;
        if (frame < 110) return InputBitUp | InputBitButton0;
        return frame % 7 < 3 ? InputBitLeft | InputBitDown : InputBitButton0;
    };
    std::vector<double> live;
    RunGameFrames(160, [&](int frame) {
        platformSeams.inputWord = script(frame);
        live.push_back(player.posX * 1000 + player.posY);
    });
    ASSERT_EQ(currentReplay.frameIndex, 99);

    ResetGame();
    scene = SceneGame;
    stageState.difficulty = DifficultyOriginal;
    replayPlayback = 1;
    currentReplay.replayDifficulty = DifficultyOriginal;
    currentReplay.replayWeapon = WeaponKindTrace;
    currentReplay.replayTraining = 0;
    currentReplay.replayShotButton = gameConfig.shotButton;
    currentReplay.replayBombButton = gameConfig.bombButton;
    currentReplay.replayFullAutoButton = gameConfig.fullAutoButton;
    std::vector<double> played;
    RunGameFrames(160, [&](int) {
        platformSeams.inputWord = InputBitRight;  // the live pad plays no part
        played.push_back(player.posX * 1000 + player.posY);
    });
    EXPECT_EQ(played, live);
}

}  // namespace
