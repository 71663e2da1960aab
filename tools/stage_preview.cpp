// Plays a stage as a training run in a real window, the ship untouchable,
// SHOT held and steered under its target, for looking at a stage's waves,
// mid-boss and boss in a fight (and for screenshots). It runs uncapped up to
// the stage frame asked for, prints "at FRAME", and then either holds the
// game still there or plays on at the normal pace, for the given seconds,
// printing the stage frame every second while it plays.
//   stage_preview GAME_FOLDER STAGE DIFFICULTY STAGE_FRAME [hold|play] [seconds] [weapon]
// DIFFICULTY is 0 HEAVEN to 3 DOOM.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "runtime/game_flags.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "preview_window.h"

namespace {

// Under the boss or mid-boss while there is one, else under the lowest
// airborne enemy on screen, else the middle of the field.
double PickTargetX() {
    const Enemy* lowest = nullptr;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1) continue;
        if (e.enemyClass == EnemyClassBoss || e.enemyClass == EnemyClassMidBoss) return e.centerX;
        if (e.screenState != EnemyScreenStateOnScreen || e.enemyType == EnemyTypeGroundDecoration ||
            e.enemyType == EnemyTypeWreckage)
            continue;
        if (lowest == nullptr || e.centerY > lowest->centerY) lowest = &e;
    }
    return lowest != nullptr ? lowest->centerX : 320;
}

int32_t PilotWord() {
    const double dx = PickTargetX() - player.centerX;
    int32_t word = InputBitButton0;  // SHOT
    if (dx > 6) word |= InputBitRight;
    if (dx < -6) word |= InputBitLeft;
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: stage_preview GAME_FOLDER STAGE DIFFICULTY STAGE_FRAME [hold|play] [seconds] [weapon]\n");
        return 2;
    }
    const int stage = std::atoi(argv[2]);
    const int difficulty = std::atoi(argv[3]);
    const long atFrame = std::atol(argv[4]);
    const bool hold = argc <= 5 || std::strcmp(argv[5], "play") != 0;
    const long moreFrames = static_cast<long>((argc > 6 ? std::atof(argv[6]) : 10.0) * 58.8);
    const int weapon = argc > 7 ? std::atoi(argv[7]) : WeaponKindTrace;
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    platformSeams.noVsync = 1;
    if (!OpenPreviewGame(0, weapon, 5)) return 1;
    stageState.stage = stage;
    stageState.difficulty = difficulty;
    stageState.trainingMode = 1;
    // The window is real; the ship's input is the pilot's.
    platformSeams.headless = 1;
    long reachedAt = 0, frame = 0;
    platformSeams.onPump = [&]() {
        ++frame;
        player.invincibleTimer = 1000;
        platformSeams.inputWord = PilotWord();
        if (reachedAt == 0 && stageState.stageFrame >= atFrame) {
            reachedAt = frame;
            frameClock.frameCapEnabled = 1;
            if (hold) gameFrozen = 1;
            std::printf("at %ld\n", static_cast<long>(stageState.stageFrame));
            std::fflush(stdout);
        }
        if (reachedAt != 0 && !hold && (frame - reachedAt) % 60 == 0) {
            std::printf("frame %ld\n", static_cast<long>(stageState.stageFrame));
            std::fflush(stdout);
        }
        return reachedAt != 0 && frame - reachedAt > moreFrames ? 1 : 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
