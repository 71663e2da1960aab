// Plays a stage as a training run in a real window and holds it still at
// chosen stage frames, for looking at its waves and bosses in a fight (and
// for screenshots). The ship is kept untouchable and slides under its
// target (a boss while there is one, else the lowest enemy on screen); hold
// SHOT on the keyboard (xdotool keydown z) to have it fire. Up to the first
// hold it runs uncapped; at each hold it prints "holding FRAME" and stands
// still for the given seconds, then runs on. A frame written P2:F is frame F
// of the second part of stage 5.
//   stage_preview GAME_FOLDER STAGE DIFFICULTY FRAME[,FRAME...] [seconds]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "runtime/game_flags.h"
#include "preview_window.h"

namespace {

struct Hold {
    int32_t part;  // stage5Part it belongs to
    int32_t frame;
};

std::vector<Hold> ParseHolds(const char* list) {
    std::vector<Hold> holds;
    std::string text = list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        Hold hold = {0, 0};
        if (item.rfind("P2:", 0) == 0) {
            hold.part = 1;
            item = item.substr(3);
        }
        hold.frame = std::atoi(item.c_str());
        if (!item.empty()) holds.push_back(hold);
        start = end + 1;
    }
    return holds;
}

// The target the ship slides under, as the test pilot picks it.
double PickTargetX() {
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && (e.enemyClass == EnemyClassBoss || e.enemyClass == EnemyClassMidBoss)) return e.centerX;
    const Enemy* lowest = nullptr;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.screenState != EnemyScreenStateOnScreen) continue;
        if (e.enemyType == EnemyTypeGroundDecoration || e.enemyType == EnemyTypeWreckage) continue;
        if (lowest == nullptr || e.centerY > lowest->centerY) lowest = &e;
    }
    return lowest != nullptr ? lowest->centerX : 320;
}

constexpr double kSlideSpeed = 4;
constexpr double kFieldLeft = 170 + 24;
constexpr double kFieldRight = 470 - 24;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: stage_preview GAME_FOLDER STAGE DIFFICULTY FRAME[,FRAME...] [seconds]\n");
        return 2;
    }
    const int32_t stage = std::atoi(argv[2]);
    const int32_t difficulty = std::atoi(argv[3]);
    const std::vector<Hold> holds = ParseHolds(argv[4]);
    const long holdFrames = static_cast<long>((argc > 5 ? std::atof(argv[5]) : 5.0) * 58.8);
    if (holds.empty()) return 2;
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    if (!OpenPreviewGame(0, WeaponKindTrace, 1)) return 1;
    stageState.trainingMode = 1;
    stageState.stage = stage;
    stageState.difficulty = difficulty;
    size_t next = 0;
    long heldSince = 0, pump = 0;
    platformSeams.onPump = [&]() {
        ++pump;
        player.invincibleTimer = 1000;  // nothing ends the run early
        if (heldSince != 0) {
            if (pump - heldSince < holdFrames) return 0;
            heldSince = 0;
            gameFrozen = 0;
            frameClock.frameCapEnabled = 0;
            if (next == holds.size()) return 1;
        }
        // Never past the field's sides, as its own flight would not go.
        double target = PickTargetX();
        if (target < kFieldLeft) target = kFieldLeft;
        if (target > kFieldRight) target = kFieldRight;
        const double dx = target - player.centerX;
        const double step = dx > kSlideSpeed ? kSlideSpeed : dx < -kSlideSpeed ? -kSlideSpeed : dx;
        player.posX += step;
        player.centerX += step;
        const Hold& hold = holds[next];
        if (stageState.stage5Part == hold.part && stageState.stageFrame >= hold.frame) {
            heldSince = pump;
            next += 1;
            gameFrozen = 1;
            frameClock.frameCapEnabled = 1;
            std::printf("holding %s%d\n", hold.part == 1 ? "P2:" : "", hold.frame);
            std::fflush(stdout);
        }
        return 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
