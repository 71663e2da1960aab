// End of frame: FPS meter, replay fast-forward, presentation and the 17 ms cap.
#pragma once

#include <cstdint>

struct FrameClock {
    int32_t fpsSampleTime;
    int32_t lastFrameTime;
    int32_t skipCounter;
    int32_t fastForwardHold;
    int32_t windowMode;
    int32_t frameCapEnabled;
    int32_t fpsShown;
    int32_t framesCounted;

    int EndFrame();
    int UpdateFastForward();
    int UpdateFpsMeter();
};

extern FrameClock frameClock;

constexpr int32_t kFrameMilliseconds = 17;
