// Runs stage 1 in a real window up to one of the screens that frame a stage
// and holds it there, for looking at it and for screenshots:
//   clear    the stage-clear panel with its four rows, before the pay-out
//   warning  the WARNING with every row and band shown
//   banner   the stage title banner held at full size
//   continue the continue menu after a game over
//   pause    the pause menu
// It runs uncapped to the moment, prints "holding" and then stands still
// (the game frozen, drawing going on) for the given seconds.
//   flow_preview GAME_FOLDER SCREEN [seconds]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "combat/continue_pause.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/frame_clock.h"
#include "runtime/scene.h"
#include "preview_window.h"

namespace {

enum PreviewScreen { PreviewClear, PreviewWarning, PreviewBanner, PreviewContinue, PreviewPause };

struct PreviewRow {
    const char* name;
    PreviewScreen screen;
};

constexpr PreviewRow kPreviewRows[] = {{"clear", PreviewClear},
                                       {"warning", PreviewWarning},
                                       {"banner", PreviewBanner},
                                       {"continue", PreviewContinue},
                                       {"pause", PreviewPause}};

// Frame of the stage at which each screen is started.
constexpr long kStartFrame = 240;

// Starts the screen at kStartFrame; 1 once it shows what is to be looked at.
int DriveScreen(PreviewScreen screen, long frame) {
    switch (screen) {
    case PreviewClear:
        if (frame == kStartFrame) {
            player.itemCount = 321;
            player.stageMissCount = 1;
            stageClearPanel.stageClear = 1;  // as the boss's death does
        }
        return stageClearPanel.clearStep == StageClearStepPay && stageClearPanel.frameCount == 60 ? 1 : 0;
    case PreviewWarning:
        if (frame == kStartFrame) warningBanner.active = 1;
        return warningBanner.step == 1 && warningBanner.frameCount == 200 ? 1 : 0;
    case PreviewBanner:
        return stageTitleBanner.step == 3 && stageTitleBanner.frameCount == 60 ? 1 : 0;
    case PreviewContinue:
        if (frame == kStartFrame) continueScreen.active = 1;
        return continueScreen.darkness >= 120 ? 1 : 0;
    case PreviewPause:
        if (frame == kStartFrame) {
            // What PAUSE does; the real keyboard takes over from here.
            pauseUsed = 1;
            pauseScreen.active = 1;
            gameFrozen = 1;
        }
        return pauseScreen.darkness >= 120 ? 1 : 0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const PreviewRow* row = nullptr;
    for (const PreviewRow& r : kPreviewRows)
        if (argc > 2 && std::strcmp(argv[2], r.name) == 0) row = &r;
    if (argc < 3 || row == nullptr) {
        std::fprintf(stderr, "usage: flow_preview GAME_FOLDER clear|warning|banner|continue|pause [seconds]\n");
        return 2;
    }
    const long holdFrames = static_cast<long>((argc > 3 ? std::atof(argv[3]) : 10.0) * 58.8);
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    // Uncapped up to the moment of interest.
    if (!OpenPreviewGame(0, WeaponKindTrace, 3)) return 1;
    long frame = 0;
    long heldSince = 0;
    platformSeams.onPump = [&]() {
        ++frame;
        player.invincibleTimer = 1000;  // nothing ends the run early
        if (heldSince == 0 && DriveScreen(row->screen, frame) == 1) {
            heldSince = frame;
            frameClock.frameCapEnabled = 1;
            // The continue and pause screens freeze the game themselves.
            if (row->screen != PreviewContinue && row->screen != PreviewPause) gameFrozen = 1;
            std::printf("holding\n");
            std::fflush(stdout);
        }
        return heldSince != 0 && frame - heldSince > holdFrames ? 1 : 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
