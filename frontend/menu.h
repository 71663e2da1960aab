// What every front-end screen shares: one input word per frame, cursors that
// move under a repeat lock and wrap around, SHOT (the configured button) as
// the confirm button after an entry delay, the cursor and decide sounds, and
// the zooming title banner of the difficulty and weapon selects.
#pragma once

#include <cstdint>

// How a screen's cursor and confirm button behave.
struct MenuRule {
    int32_t lockFrames;      // frames a cursor move locks the cursor
    int32_t rows;            // cursor positions, wrapping around
    int32_t firstShotFrame;  // SHOT is taken once the screen's frame count has reached this
};

// The entry delays keep a SHOT still held from the screen before from
// confirming at once.
constexpr MenuRule kTitlePromptRule = {0, 0, 30};
constexpr MenuRule kTitleMenuRule = {8, 6, 31};
constexpr MenuRule kStageSelectRule = {8, 6, 31};
constexpr MenuRule kDifficultySelectRule = {12, 4, 61};
constexpr MenuRule kWeaponSelectRule = {12, 2, 61};

// The input word of this frame: the keyboard and the first joypad.
int32_t ReadMenuInput();

// 1 when the configured SHOT button is down in the word.
int32_t IsShotDown(int32_t input);

// While the lock is 0, backBit moves the cursor one back and forwardBit one
// on, each setting the lock and playing the cursor sound. The two are tested
// independently, so both together play two sounds and cancel out. The cursor
// is not wrapped here.
int MoveMenuCursor(int32_t& cursor, int32_t& repeatLock, int32_t input, int32_t backBit, int32_t forwardBit,
                   int32_t lockFrames);

// A cursor below 0 becomes the last row, one past the last row becomes 0.
int WrapMenuCursor(int32_t& cursor, int32_t rows);

// The lock runs down by one a frame, so a held key repeats every lock frames.
int CountDownRepeatLock(int32_t& repeatLock);

// 1, with the decide sound, when SHOT is down and the frame count has
// reached the rule's first SHOT frame.
int32_t TakeMenuChoice(int32_t input, int32_t frameCount, const MenuRule& rule);

// The select screens' title banner: it starts as a wide flat line and grows
// to its normal 300 x 64 in 25 frames.
struct SelectBanner {
    double zoomX = 6.0;
    double zoomY = 0.0;

    int UpdateSelectBanner();
    int DrawSelectBanner(int32_t image) const;
};
