// Shows one stage's scrolling scenery in the game window, under the wall
// frame, to look at (and screenshot) as a player would, without enemies.
// Run it from the run folder (where png/ is):
//   stage_scenery STAGE [key=value ...]
// STAGE: 1-5, or 10 for the hidden stage. Keys: scrollMode, backgroundMode,
// clearStep (the stage clear has begun from 1), angle (of the turning layer),
// backgroundAlpha, secondLayerAlpha, rotatingLayerAlpha, darkenAlpha,
// warmup (frames run unseen before the window shows them, default 0),
// frames (frames shown before it closes itself, default: until closed).
// The fields are set before the warm-up, so "backgroundMode=1 warmup=300"
// shows stage 5 in the middle of its cross-fade.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/draw_helpers.h"

namespace {

int RunScenery(int stage) {
    switch (stage) {
        case 1: return stageState.ScrollStage1Background();
        case 2: return stageState.ScrollStage2Background();
        case 3: return stageState.ScrollStage3Background();
        case 4: return stageState.ScrollStage4Background();
        case 5: return stageState.ScrollStage5Background();
        default: return stageState.ScrollHiddenStageBackground();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stage_scenery STAGE [key=value ...]\n");
        return 2;
    }
    int stage = std::atoi(argv[1]);
    if ((stage < 1 || stage > 5) && stage != StageNumberHidden) {
        std::fprintf(stderr, "stage must be 1-5 or 10\n");
        return 2;
    }
    ChangeWindowMode(1);
    SetWindowTitle("Tarn's Hollow scenery");
    if (InitLibrary() != 0) return 1;
    SetScreenMode(640, 480, 16, 60);
    SetDrawTarget(-2);
    ClearDrawTarget();
    LoadImages();

    ResetGame();
    stageState.stage = stage;
    stageState.StartStage();
    // As the hidden stage's timeline does on its intro frames.
    if (stage == StageNumberHidden) stageState.backgroundMode = 1;
    long warmup = 0, frames = -1;
    for (int i = 2; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) continue;
        std::string key(argv[i], static_cast<size_t>(eq - argv[i]));
        double value = std::atof(eq + 1);
        if (key == "scrollMode") stageState.scrollMode = static_cast<int32_t>(value);
        else if (key == "backgroundMode") stageState.backgroundMode = static_cast<int32_t>(value);
        else if (key == "clearStep") stageClearPanel.clearStep = static_cast<int32_t>(value);
        else if (key == "angle") stageState.backgroundAngle = value;
        else if (key == "backgroundAlpha") stageState.backgroundAlpha = static_cast<int32_t>(value);
        else if (key == "secondLayerAlpha") stageState.secondLayerAlpha = static_cast<int32_t>(value);
        else if (key == "rotatingLayerAlpha") stageState.rotatingLayerAlpha = static_cast<int32_t>(value);
        else if (key == "darkenAlpha") stageState.darkenAlpha = static_cast<int32_t>(value);
        else if (key == "warmup") warmup = static_cast<long>(value);
        else if (key == "frames") frames = static_cast<long>(value);
        else std::fprintf(stderr, "unknown key %s\n", key.c_str());
    }
    for (long i = 0; i < warmup; ++i) {
        RunScenery(stage);
        ClearDrawTarget();
    }
    for (long shown = 0; PumpMessages() == 0 && shown != frames; ++shown) {
        RunScenery(stage);
        DrawWall();
        // As the end of a game frame does: present, then draw into the
        // cleared back buffer again.
        PresentBackBuffer();
        SetDrawTarget(-2);
        ClearDrawTarget();
        WaitMilliseconds(16);
        if (shown % 60 == 0)
            std::printf("speed %.3f position %.1f alphas %d %d %d %d mode %d/%d\n", stageState.scrollSpeed,
                        stageState.scrollPosition, stageState.backgroundAlpha, stageState.secondLayerAlpha,
                        stageState.rotatingLayerAlpha, stageState.darkenAlpha, stageState.scrollMode,
                        stageState.backgroundMode);
        std::fflush(stdout);
    }
    ShutDownLibrary();
    return 0;
}
