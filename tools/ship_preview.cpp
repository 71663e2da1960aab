// Runs the in-game scene of stage 1 in a real window with the ship at a
// chosen weapon and power, for looking at the ship, its options, shots and
// the HUD (and for screenshots). The keyboard flies it as in the game.
//   ship_preview GAME_FOLDER [weapon 0|1] [power 1-5] [seconds]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/frame_clock.h"
#include "runtime/scene.h"
#include "preview_window.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ship_preview GAME_FOLDER [weapon] [power] [seconds]\n");
        return 2;
    }
    const int weapon = argc > 2 ? std::atoi(argv[2]) : WeaponKindTrace;
    const int power = argc > 3 ? std::atoi(argv[3]) : 3;
    const long frames = static_cast<long>((argc > 4 ? std::atof(argv[4]) : 20.0) * 58.8);
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    if (!OpenPreviewGame(1, weapon, power)) return 1;
    long frame = 0;
    platformSeams.onPump = [&]() { return ++frame > frames ? 1 : 0; };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
