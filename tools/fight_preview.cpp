// Plays a stage as a training run in a real window, flown by a simple pilot
// (SHOT held, steered under its target: the boss while one is there, else the
// lowest enemy on screen), the ship kept untouchable, for looking at the
// stage's waves and bosses in a fight and for screenshots. It runs uncapped
// and stands still, at the game's pace, for a moment on each stage frame
// asked for, printing "holding FRAME" so that a screenshot can be taken then.
//   fight_preview GAME_FOLDER STAGE DIFFICULTY FRAME[,FRAME...] [seconds after the last]
// It also prints the stage frames on which a mid-boss or boss comes, changes
// phase or goes. DIFFICULTY is 0 HEAVEN, 1 ORIGINAL, 2 HELL, 3 DOOM; FRAME is the stage frame.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

// A boss or mid-boss while one is there, else the lowest airborne enemy on
// screen, else the middle of the field.
double PickTargetX() {
    const Enemy* lowest = nullptr;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1) continue;
        if (e.enemyClass == EnemyClassBoss || e.enemyClass == EnemyClassMidBoss) return e.centerX;
        if (e.screenState != EnemyScreenStateOnScreen) continue;
        if (e.enemyType == EnemyTypeGroundDecoration || e.enemyType == EnemyTypeWreckage) continue;
        if (lowest == nullptr || e.centerY > lowest->centerY) lowest = &e;
    }
    return lowest != nullptr ? lowest->centerX : 320;
}

int32_t PilotWord() {
    const double dx = PickTargetX() - player.centerX;
    int32_t word = InputBitButton0;
    if (dx > 6) word |= InputBitRight;
    if (dx < -6) word |= InputBitLeft;
    return word;
}

std::vector<long> ParseFrames(const char* text) {
    std::vector<long> frames;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) frames.push_back(std::atol(item.c_str()));
    return frames;
}

// Tells when a mid-boss or boss comes, changes phase or goes.
void ReportBossPhases() {
    static int32_t lastType = -1, lastPhase = -1;
    int32_t type = -1, phase = -1;
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && (e.enemyClass == EnemyClassBoss || e.enemyClass == EnemyClassMidBoss)) {
            type = e.enemyType;
            phase = e.phase;
        }
    if (type == lastType && phase == lastPhase) return;
    if (type < 0) std::printf("stage frame %d: type %d gone\n", stageState.stageFrame, lastType);
    else std::printf("stage frame %d: type %d phase %d\n", stageState.stageFrame, type, phase);
    std::fflush(stdout);
    lastType = type;
    lastPhase = phase;
}

constexpr long kHoldFrames = 90;  // about a second and a half at the game's pace

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: fight_preview GAME_FOLDER STAGE DIFFICULTY FRAME[,FRAME...] [seconds]\n");
        return 2;
    }
    const int32_t stage = std::atoi(argv[2]);
    const int32_t difficulty = std::atoi(argv[3]);
    const std::vector<long> holds = ParseFrames(argv[4]);
    const long tailFrames = static_cast<long>((argc > 5 ? std::atof(argv[5]) : 3.0) * 58.8);
    if (holds.empty()) return 2;
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    if (!OpenPreviewGame(0, WeaponKindTrace, 1)) return 1;
    // As STAGE SELECT leaves it: the training power of the stage comes with the scene.
    stageState.trainingMode = 1;
    stageState.stage = stage;
    stageState.difficulty = difficulty;
    // The window is open: from here the pilot's words stand in for the keyboard.
    platformSeams.headless = 1;

    size_t next = 0;
    long heldFor = 0, tail = 0;
    platformSeams.onPump = [&]() {
        if (scene != SceneGame) return 1;
        player.invincibleTimer = 1000;
        ReportBossPhases();
        platformSeams.inputWord = PilotWord();
        if (heldFor > 0) {
            if (--heldFor == 0) {
                gameFrozen = 0;
                frameClock.frameCapEnabled = 0;
            }
            return 0;
        }
        if (next < holds.size() && stageState.stageFrame >= holds[next]) {
            frameClock.frameCapEnabled = 1;
            gameFrozen = 1;
            heldFor = kHoldFrames;
            std::printf("holding %ld\n", holds[next]);
            std::fflush(stdout);
            ++next;
            return 0;
        }
        return next >= holds.size() && ++tail > tailFrames ? 1 : 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
