#include "runtime/frame_clock.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_config.h"
#include "runtime/game_flags.h"
#include "runtime/input.h"

FrameClock frameClock;

namespace {

// The end of each capped wait spun rather than slept: a sleep can overrun
// by a fraction of a millisecond, never by two.
constexpr int32_t kCapSpinMilliseconds = 2;

// Just past "FPS " drawn at x 308, ten pixels a letter.
constexpr int kFpsNumberLeftmost = 348;

}  // namespace

int FrameClock::EndFrame() {
    UpdateFpsMeter();
    UpdateFastForward();
    // A skipped frame is left in the back buffer; the next frame draws over it.
    if (skipCounter != 0) return 0;
    PresentBackBuffer();
    SetDrawTarget(-2);
    ClearDrawTarget();
    if (frameCapEnabled == 1) {
        // Asleep for all but the last milliseconds of the wait, then a spin
        // on the counter: pacing exact to the millisecond without a busy
        // core. Differences in unsigned arithmetic, so a wrapping counter is
        // harmless.
        uint32_t spent = static_cast<uint32_t>(GetMilliseconds(0)) - static_cast<uint32_t>(lastFrameTime);
        if (spent < static_cast<uint32_t>(kFrameMilliseconds - kCapSpinMilliseconds))
            SleepMilliseconds(kFrameMilliseconds - kCapSpinMilliseconds - static_cast<int32_t>(spent));
        while (static_cast<uint32_t>(GetMilliseconds(0)) - static_cast<uint32_t>(lastFrameTime) <
               static_cast<uint32_t>(kFrameMilliseconds)) {
        }
        lastFrameTime = GetMilliseconds(0);
    }
    return 0;
}

int FrameClock::UpdateFpsMeter() {
    framesCounted += 1;
    int32_t now = GetMilliseconds(0);
    // The wrapped 32-bit difference, as the counter itself wraps.
    int64_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(fpsSampleTime));
    if (elapsed < 0) elapsed = -elapsed;
    if (elapsed > 1000) {
        fpsSampleTime = now;
        fpsShown = framesCounted;
        framesCounted = 0;
    }
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d", fpsShown);
    // Ends at x 368 up to two digits; a longer number (fast-forward counts
    // eight times the frames) starts after the label's blank instead of over its S.
    DrawBitmapText(text, std::max(368 - 10 * length, kFpsNumberLeftmost), 384, 255, 1, BitmapFontText);
    DrawBitmapText("FPS ", 308, 384, 255, 1, BitmapFontText);
    return 0;
}

int FrameClock::UpdateFastForward() {
    // The live pad, also during playback: it is the viewer's SHOT, not the run's.
    int32_t word = GetInputMask(kInputKeyboardAndPad);
    if (replayPlayback != 1) {
        skipCounter = 0;
    } else if (word & gameConfig.shotButton) {
        fastForwardHold += 1;
        if (fastForwardHold > 30) skipCounter += 1;
    } else {
        fastForwardHold = 0;
        skipCounter = 0;
    }
    skipCounter = skipCounter % 8;
    return 0;
}
