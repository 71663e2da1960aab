/*
 * Steps shared by the front-end menus. Each frame a screen reads input once and moves its cursor
 * under a repeat lock, which it counts down itself. It wraps the cursor into its rows and takes
 * SHOT as the choice once its MenuRule allows. The select banner zooms from wide and flat to its
 * natural size.
 */
#include "frontend/menu.h"

#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/input.h"
#include "runtime/sound.h"

int32_t ReadMenuInput() { return GetInputMask(kInputKeyboardAndPad); }

int32_t IsShotDown(int32_t input) { return (input & gameConfig.shotButton) != 0 ? 1 : 0; }

int MoveMenuCursor(int32_t& cursor, int32_t& repeatLock, int32_t input, int32_t backBit, int32_t forwardBit,
                   int32_t lockFrames) {
    if (repeatLock != 0) return 0;
    // Back and forward held in one frame cancel out, yet the lock is set and two cursor sounds
    // play.
    if ((input & backBit) != 0) {
        cursor -= 1;
        repeatLock = lockFrames;
        PlaySoundEffect(SoundEffectCursor);
    }
    if ((input & forwardBit) != 0) {
        cursor += 1;
        repeatLock = lockFrames;
        PlaySoundEffect(SoundEffectCursor);
    }
    return 0;
}

int WrapMenuCursor(int32_t& cursor, int32_t rows) {
    // Only a step of one past either end is mended: -1 becomes rows - 1, and rows becomes 0.
    if (cursor < 0) cursor = rows - 1;
    if (cursor > rows - 1) cursor = 0;
    return 0;
}

int CountDownRepeatLock(int32_t& repeatLock) {
    if (repeatLock > 0) repeatLock -= 1;
    return 0;
}

int32_t TakeMenuChoice(int32_t input, int32_t frameCount, const MenuRule& rule) {
    if (IsShotDown(input) == 0 || frameCount < rule.firstShotFrame) return 0;
    PlaySoundEffect(SoundEffectDecide);
    return 1;
}

int SelectBanner::UpdateSelectBanner() {
    if (zoomX > 1.0) zoomX -= 0.2;
    if (zoomX <= 1.0) zoomX = 1.0;  // 6.0 less 25 steps of 0.2 falls just short of 1.0
    if (zoomY < 1.0) zoomY += 0.04;
    return 0;
}

int SelectBanner::DrawSelectBanner(int32_t image) const {
    DrawZoomedSprite(320, 88, 300, 64, image, 255, zoomX, zoomY);
    return 0;
}
