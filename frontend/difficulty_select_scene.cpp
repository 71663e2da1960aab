// The difficulty select of ARCADE and of a training run: HEAVEN, ORIGINAL
// and HELL as picture rows, DOOM as the row below HELL shown only by its
// description panel. The hidden stage fixes its own difficulty and passes by.
#include "combat/effects.h"
#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

constexpr int32_t kPictureRows = 3;  // HEAVEN, ORIGINAL, HELL
constexpr int32_t kNameFrames = 4;   // animation frames of each difficulty name

struct DifficultySelect {
    SelectBanner banner;
    int32_t animation = 0;
    int32_t frameCount = 0;
    int32_t repeatLock = 0;
    int32_t cursor = DifficultyOriginal;
    int32_t slideOffsets[kPictureRows] = {250, 300, 350};
    int32_t rowAnimations[kPictureRows] = {0, 0, 0};

    int DrawDifficultySelect();
    int SlideDifficultyRows();
};

int DifficultySelect::DrawDifficultySelect() {
    DrawClearBackdrop(100);
    DrawPlayfieldSprite(150, 200, 4.0, 0.0, magicCircleImages[(animation / 6) % 32], 100);
    animation += 1;

    banner.UpdateSelectBanner();
    banner.DrawSelectBanner(modeSelectTitleImage);

    for (int32_t row = 0; row < kPictureRows; ++row) {
        int32_t frame = (rowAnimations[row] / 8) % kNameFrames;
        DrawPlayfieldSprite(150 + slideOffsets[row], 120 + 56 * row, 1.0, 0.0,
                            modeNameImages[row * kNameFrames + frame], 255);
    }
    DrawPlayfieldSprite(150, 320, 1.0, 0.0, modeFrameImage, 255);
    DrawPlayfieldSprite(150, 320, 1.0, 0.0, modeDescriptionImages[cursor], 255);
    if (cursor != DifficultyDoom) DrawPlayfieldSprite(150, 120 + 56 * cursor, 1.0, 0.0, modeCursorImage, 255);
    DrawPlayfieldSprite(270, 164 + 6 * GetSinDegrees(frameCount), 1.0, 0.0,
                        modeSelectFigureImages[(frameCount / 8) % 2], 255);
    return 0;
}

// The rows slide in from the right; the chosen row's name animates.
int DifficultySelect::SlideDifficultyRows() {
    for (int32_t row = 0; row < kPictureRows; ++row) {
        if (slideOffsets[row] > 0) slideOffsets[row] -= 10;
        rowAnimations[row] = row == cursor ? rowAnimations[row] + 1 : 0;
    }
    return 0;
}

}  // namespace

int RunDifficultySelectScene() {
    DifficultySelect select;
    PlayMusicTrack(MusicTrackVillageOfSeniorFisherman);  // carried on through the weapon select
    screenFade.fadeInRequested = 1;

    while (PumpMessages() == 0) {
        int32_t input = ReadMenuInput();
        if (stageState.stage > 9 && stageState.trainingMode == 1) {
            // The hidden stage: its number chose the difficulty.
            stageState.difficulty = stageState.stage == StageNumberHidden ? DifficultyHell : DifficultyDoom;
            stageState.stage = StageNumberHidden;
            scene = SceneWeaponSelect;
            return 0;
        }
        select.DrawDifficultySelect();
        select.SlideDifficultyRows();

        MoveMenuCursor(select.cursor, select.repeatLock, input, InputBitUp, InputBitDown,
                       kDifficultySelectRule.lockFrames);
        CountDownRepeatLock(select.repeatLock);
        WrapMenuCursor(select.cursor, kDifficultySelectRule.rows);

        if (TakeMenuChoice(input, select.frameCount, kDifficultySelectRule) == 1) {
            stageState.difficulty = select.cursor;
            scene = SceneWeaponSelect;
            return 0;
        }
        select.frameCount += 1;
        DrawWall();
        HandleGlobalKeys();
        if (scene == SceneReset) break;
        frameClock.EndFrame();
    }
    return 0;
}
