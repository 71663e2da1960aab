// Test seams of the platform layer. The game never touches these: tests,
// benchmarks and tools set them before InitLibrary to run the real game
// without a display, a sound card or real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PlatformSeams {
    // Set before InitLibrary.
    int headless = 0;        // 1: offscreen window, software renderer, dummy audio, scripted input
    int nullDrawing = 0;     // 1: no renderer at all; draws are accepted and do nothing
    int virtualClock = 0;    // 1: GetMilliseconds reads virtualTime instead of the real clock

    // Virtual clock: every GetMilliseconds call returns virtualTime and then
    // moves it on by clockStep, so a busy-wait on the clock still ends.
    uint32_t virtualTime = 0;
    int clockStep = 1;

    // Scripted devices, read by GetInputMask and IsKeyDown while headless.
    int inputWord = 0;
    int escDown = 0;
    int spaceDown = 0;

    // Called at the start of every PumpMessages; returning non-zero closes
    // the window there, exactly as the close button would.
    std::function<int()> onPump;

    // What happened, for tests to read.
    long pumpCount = 0;
    long presentCount = 0;
    long clearCount = 0;
    std::vector<uint32_t> presentTimes;    // GetMilliseconds value at each present (virtual clock)
    std::vector<int> waits;                // argument of each WaitMilliseconds
    int requestedWindowMode = -1;
    std::string windowTitle;
    int libraryStarted = 0;                // InitLibrary calls that succeeded
    int libraryShutDown = 0;               // ShutDownLibrary calls after a start
    int failInit = 0;                      // 1: InitLibrary fails as if no window could be had
};

extern PlatformSeams platformSeams;

// Back to the start-of-process state (only between runs, never while the library is up).
void ResetPlatformSeams();

// The live window size, for tests of the real window (0, 0 when none).
void GetWindowSize(int* width, int* height);
