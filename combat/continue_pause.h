// The continue screen after the last life, and the pause screen.
#pragma once

#include <cstdint>

struct ContinueScreen {
    int32_t frameCount;
    // Set to 1 by choosing NO, or on every frame of a playback; the screen then darkens one step a
    // frame up to 255 and leaves the game scene.
    int32_t declined;
    int32_t darkness;
    int32_t repeatLock;
    int32_t menuCursor;
    int32_t confirmHeld;
    int32_t active;

    int UpdateContinueScreen();
    int ResetContinueScreen();
};

struct PauseScreen {
    int32_t active;
    int32_t frameCount;
    // After RETURN this restarts frameCount at 0, and play goes on once the count steps past 29.
    int32_t resuming;
    int32_t menuCursor;
    int32_t darkness;
    int32_t repeatLock;
    int32_t confirmHeld;

    int UpdatePauseScreen();
    int ResetPauseScreen();
};

extern ContinueScreen continueScreen;
extern PauseScreen pauseScreen;
