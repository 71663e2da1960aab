// STAGE SELECT: one stage played alone as a training run, or, by holding
// RIGHT on STAGE 5, the hidden boss-only stage on HELL or DOOM.
#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

enum HiddenMode : int32_t {
    HiddenModeNone = 0,
    HiddenModeHell = 1,
    HiddenModeDoom = 2,
};

constexpr int32_t kStageFiveRow = 4;
constexpr int32_t kReturnRow = 5;
// RIGHT held this long on STAGE 5 opens the hidden stage; each further step
// between HELL and DOOM waits for the longer lock.
constexpr int32_t kHiddenHoldFrames = 30;
constexpr int32_t kHiddenStepLock = 35;
// The screen stands still this long before the hidden stage starts.
constexpr int kHiddenStartPauseMilliseconds = 1000;

constexpr const char* kStageRowTexts[5] = {"STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4", "STAGE 5"};

struct StageSelect {
    int32_t frameCount = 0;
    int32_t rightHold = 0;
    int32_t repeatLock = 0;
    int32_t cursor = 0;
    int32_t hiddenMode = HiddenModeNone;

    int DrawStageSelect() const;
    int UpdateStageSelectInput(int32_t input);
    int ChooseStage();
};

int StageSelect::DrawStageSelect() const {
    if (hiddenMode == HiddenModeNone) {
        DrawPlayfieldSprite(150, 352, 4.0, 0.0, magicCircleImages[(frameCount / 6) % 32], 100);
    } else {
        DrawPlayfieldSprite(150, 228, 2.0, 0.0, stageSelectCharImage, 155);
        DrawPlayfieldSprite(150, 352, 4.0, 0.0, boss7Sheet3Images[(frameCount / 6) % 32], 100);
    }
    DrawBitmapText("STAGE SELECT", 90, 70, 255, 1, BitmapFontText);
    if (hiddenMode == HiddenModeNone) {
        for (int32_t row = 0; row < 5; ++row)
            DrawBitmapText(kStageRowTexts[row], 115, 130 + 30 * row, 255, 1, BitmapFontText);
        DrawBitmapText("RETURN ", 115, 280, 255, 1, BitmapFontText);
    } else {
        DrawBitmapText("ARE YOU READY ?", 75, 130, 255, 1, BitmapFontText);
        DrawBitmapText("?????  ", 115, 250, 255, 1, BitmapFontText);
        DrawBitmapText(hiddenMode == HiddenModeHell ? "HELL   " : "DOOM   ", 115, 280, 255, 1, BitmapFontText);
    }
    DrawPlayfieldSprite(96, 138 + 30 * cursor, 1.0, 0.0, menuCursorImage, 255);
    return 0;
}

int StageSelect::UpdateStageSelectInput(int32_t input) {
    if (repeatLock != 0) return 0;
    if (hiddenMode == HiddenModeNone)
        MoveMenuCursor(cursor, repeatLock, input, InputBitUp, InputBitDown, kStageSelectRule.lockFrames);
    if ((input & InputBitRight) == 0)
        rightHold = 0;
    else if (cursor == kStageFiveRow)
        rightHold += 1;
    if (rightHold < kHiddenHoldFrames) {
        // Letting go of RIGHT closes the hidden stage again.
        hiddenMode = HiddenModeNone;
    } else {
        PlaySoundEffect(SoundEffectCursor);
        repeatLock = kHiddenStepLock;
        hiddenMode = hiddenMode == HiddenModeHell ? HiddenModeDoom : HiddenModeHell;
    }
    return 0;
}

int StageSelect::ChooseStage() {
    stageState.trainingMode = 1;
    if (cursor == kReturnRow) {
        stageState.stage = 1;
        stageState.trainingMode = 0;
        returnToTitleMenu = 1;
        scene = SceneTitle;
        return 0;
    }
    if (hiddenMode == HiddenModeNone) {
        stageState.stage = cursor + 1;
        scene = SceneDifficultySelect;
        return 0;
    }
    // The difficulty select reads the hidden stage number and skips its menu.
    stageState.stage = hiddenMode == HiddenModeHell ? StageNumberHidden : StageNumberHiddenDoom;
    scene = SceneDifficultySelect;
    WaitMilliseconds(kHiddenStartPauseMilliseconds);
    return 0;
}

}  // namespace

int RunStageSelectScene() {
    StageSelect select;
    while (PumpMessages() == 0) {
        int32_t input = ReadMenuInput();
        DrawTitleBackdrop(100);
        select.DrawStageSelect();
        select.UpdateStageSelectInput(input);
        WrapMenuCursor(select.cursor, kStageSelectRule.rows);
        if (TakeMenuChoice(input, select.frameCount, kStageSelectRule) == 1) select.ChooseStage();
        HandleGlobalKeys();
        if (scene != SceneStageSelect) break;
        DrawWall();
        frameClock.EndFrame();
        select.frameCount += 1;
        CountDownRepeatLock(select.repeatLock);
    }
    return 0;
}
