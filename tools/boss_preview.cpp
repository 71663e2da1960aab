// Runs stage 5 in a real window into the fight with Boss5 or Boss6 and goes
// on playing it there, for looking at it and for screenshots. The run jumps
// to the second part just before Boss5 comes, runs uncapped to the moment
// asked for (emptying the bars before it, as a quick player would), prints
// "holding" and then plays on at the normal pace, the ship untouchable, for
// the given seconds. The keyboard flies the ship as in the game.
//   boss_preview GAME_FOLDER MOMENT [difficulty 0-3] [seconds]
// MOMENT is boss5-attack1:T, boss5-attack2:T, boss6-attack1:T,
// boss6-attack2:T or boss6-attack3:T, T the phase timer of that attack.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "preview_window.h"

namespace {

struct Moment {
    int32_t type;   // the form fought
    int32_t phase;  // its attack phase
    int32_t t;
};

bool ParseMoment(const char* text, Moment* m) {
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    const std::string name(text, colon);
    struct Row {
        const char* name;
        int32_t type, phase;
    };
    const Row rows[] = {{"boss5-attack1", EnemyTypeBoss5, EnemyPhaseAttack1},
                        {"boss5-attack2", EnemyTypeBoss5, EnemyPhaseAttack2},
                        {"boss6-attack1", EnemyTypeBoss6, EnemyPhaseAttack1},
                        {"boss6-attack2", EnemyTypeBoss6, EnemyPhaseAttack2},
                        {"boss6-attack3", EnemyTypeBoss6, EnemyPhaseAttack3}};
    for (const Row& row : rows) {
        if (name != row.name) continue;
        *m = {row.type, row.phase, std::atoi(colon + 1)};
        return true;
    }
    return false;
}

Enemy* FindLive(int32_t type) {
    for (Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == type) return &e;
    return nullptr;
}

// The second part of stage 5 a moment before Boss5, with the scenery as it
// would be by then: cross-faded to the second picture, eased to 1 px a frame.
void JumpToBoss5() {
    stageState.stage5Part = 1;
    stageState.stageFrame = 3200;
    stageState.introCounter = 180;
    stageState.backgroundMode = 1;
    stageState.backgroundModeFrames = 500;
    stageState.backgroundAlpha = 0;
    stageState.secondLayerAlpha = 255;
    stageState.scrollMode = 0;
    stageState.scrollSpeed = 1.0;
}

// 1 once the fight is at the moment; until then the bars before it are emptied.
int DriveToMoment(const Moment& m) {
    Enemy* boss5 = FindLive(EnemyTypeBoss5);
    Enemy* boss6 = FindLive(EnemyTypeBoss6);
    Enemy* fought = m.type == EnemyTypeBoss5 ? boss5 : boss6;
    if (fought != nullptr && fought->phase == m.phase) return fought->phaseTimer >= m.t ? 1 : 0;
    Enemy* ahead = boss6 != nullptr ? boss6 : boss5;
    if (ahead == nullptr) return 0;
    switch (ahead->phase) {
        case EnemyPhaseAttack1: ahead->phaseHitPoints[0] = 0; break;
        case EnemyPhaseAttack2: ahead->phaseHitPoints[1] = 0; break;
        case EnemyPhaseAttack3: ahead->phaseHitPoints[2] = 0; break;
        default: break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Moment moment{};
    if (argc < 3 || !ParseMoment(argv[2], &moment)) {
        std::fprintf(stderr,
                     "usage: boss_preview GAME_FOLDER boss5-attack1:T|boss5-attack2:T|boss6-attack1:T|"
                     "boss6-attack2:T|boss6-attack3:T [difficulty] [seconds]\n");
        return 2;
    }
    const int32_t difficulty = argc > 3 ? std::atoi(argv[3]) : DifficultyHell;
    const long holdFrames = static_cast<long>((argc > 4 ? std::atof(argv[4]) : 20.0) * 58.8);
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    if (!OpenPreviewGame(0, WeaponKindTrace, 5)) return 1;
    stageState.difficulty = difficulty < DifficultyHeaven || difficulty > DifficultyDoom ? DifficultyHell : difficulty;
    stageState.trainingMode = 1;
    stageState.stage = 5;
    long frame = 0;
    long heldSince = 0;
    platformSeams.onPump = [&]() {
        ++frame;
        player.invincibleTimer = 1000;  // nothing ends the run early
        if (frame == 2) JumpToBoss5();
        if (heldSince == 0 && frame > 2 && DriveToMoment(moment) == 1) {
            heldSince = frame;
            frameClock.frameCapEnabled = 1;
            std::printf("holding\n");
            std::fflush(stdout);
        }
        return heldSince != 0 && frame - heldSince > holdFrames ? 1 : 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
