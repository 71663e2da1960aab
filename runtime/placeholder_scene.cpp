/*
 * Runs a frame loop that draws only the wall, until PumpMessages returns nonzero or scene leaves
 * ownScene.
 */
#include "runtime/placeholder_scene.h"

#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/input.h"
#include "runtime/scene.h"

int RunPlaceholderScene(int32_t ownScene) {
    while (PumpMessages() == 0) {
        DrawWall();
        frameClock.EndFrame();
        HandleGlobalKeys();
        if (scene != ownScene) break;
    }
    return 0;
}
