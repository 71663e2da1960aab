// The scrolling scenery under every in-game frame. A 300 x 400 picture runs
// down the field, drawn twice so it tiles without a gap; bosses, mid-bosses,
// the stage clear and the timelines steer it through scrollMode and
// backgroundMode. While the game is frozen only the scroll position stands
// still: the speed rules and the fades go on, and everything is drawn.
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"

namespace {

constexpr double kFieldCenterX = 150.0;
constexpr double kFieldCenterY = 200.0;
constexpr double kPictureHeight = 400.0;

// The darkening overlay fades in as the scenery fades out: at full scenery
// its alpha is 155 - 255, which the blend clamps to nothing at all.
constexpr int32_t kDarkenTop = 155;

enum ScrollModeValue : int32_t {
    ScrollModeEaseDown = 0,
    ScrollModeSpeedUp = 1,
    ScrollModeStop = 2,
};

// How a stage eases its scroll down and speeds it up: mode 0 steps down
// while above 1.0 and then holds `settle`; mode 1 steps up while below
// `top` and then holds it.
struct SpeedRule {
    double easeStep;
    double settle;
    double top;
    int32_t stopsInMode2;
};

constexpr SpeedRule kStage1Speed = {0.05, 1.0, 6.0, 0};
constexpr SpeedRule kStage4Speed = {0.02, 0.5, 6.0, 0};  // settles at 0.5, not 1.0
constexpr SpeedRule kStage5Speed = {0.02, 1.0, 8.0, 1};

void ApplySpeedRule(const SpeedRule& rule, int32_t mode, double* speed) {
    if (mode == ScrollModeEaseDown) {
        if (*speed > 1.0) *speed -= rule.easeStep;
        else *speed = rule.settle;
    } else if (mode == ScrollModeSpeedUp) {
        if (*speed < rule.top) *speed += 0.05;
        else *speed = rule.top;
    } else if (mode == ScrollModeStop && rule.stopsInMode2 == 1) {
        *speed = 0.0;
    }
}

// One copy covers the field rows from the scroll position down, the other
// the 400 rows above it.
void DrawScrollingLayer(double scrollPosition, int32_t image, int32_t alpha) {
    DrawPlayfieldSprite(kFieldCenterX, scrollPosition + kPictureHeight / 2, 1.0, 0.0, image, alpha);
    DrawPlayfieldSprite(kFieldCenterX, scrollPosition - kPictureHeight / 2, 1.0, 0.0, image, alpha);
}

void DrawOverField(int32_t image, double angle, int32_t alpha) {
    DrawPlayfieldSprite(kFieldCenterX, kFieldCenterY, 1.0, angle, image, alpha);
}

void WrapScroll(double* scrollPosition) {
    if (*scrollPosition >= kPictureHeight) *scrollPosition -= kPictureHeight;
}

int32_t StageClearHasBegun() { return stageClearPanel.clearStep >= 1 ? 1 : 0; }

// Stages 2 to 4 share one shape: they fade their scenery once the stage
// clear has begun, between drawing it and drawing the overlay.
void FadeOnStageClear(int32_t* backgroundAlpha) {
    if (StageClearHasBegun() == 0) *backgroundAlpha = 255;
    else if (*backgroundAlpha > 0) *backgroundAlpha -= 3;
}

// The layer phases shared by stage 5 and the hidden stage: 2 the stage
// clear (scenery out, the field darkens up to 156), 3 Boss7's turning
// layer fades in, 4 its death fades it out.
void StepClearAndBoss7Layers(StageState& state) {
    switch (state.backgroundMode) {
        case 2:
            state.backgroundAlpha = 0;
            if (state.secondLayerAlpha > 0) state.secondLayerAlpha -= 3;
            if (state.darkenAlpha < kDarkenTop) state.darkenAlpha += 3;
            break;
        case 3:
            state.rotatingLayerAlpha += 3;
            if (state.rotatingLayerAlpha > 255) state.rotatingLayerAlpha = 255;
            state.backgroundAngle += 0.5;
            break;
        case 4:
            state.rotatingLayerAlpha = state.rotatingLayerAlpha > 0 ? state.rotatingLayerAlpha - 1 : 0;
            break;
        default: break;
    }
}

void FadeSecondLayerOnStageClear(StageState& state) {
    if (StageClearHasBegun() == 1 && state.secondLayerAlpha > 0) state.secondLayerAlpha -= 3;
}

// Frames in background mode 1 before the first picture starts to give way.
constexpr int32_t kCrossFadeDelay = 180;

}  // namespace

int StageState::ScrollStage1Background() {
    ApplySpeedRule(kStage1Speed, scrollMode, &scrollSpeed);
    // Stage 1 fades its scenery on backgroundMode 1, before drawing it.
    if (backgroundMode == 0) backgroundAlpha = 255;
    else if (backgroundMode == 1) backgroundAlpha = backgroundAlpha > 0 ? backgroundAlpha - 3 : 0;
    if (gameFrozen != 1) scrollPosition += scrollSpeed;
    DrawScrollingLayer(scrollPosition, stage1BackImage, backgroundAlpha);
    DrawOverField(clearBackImage, 0.0, kDarkenTop - backgroundAlpha);
    WrapScroll(&scrollPosition);
    return 0;
}

// Stage 2 is drawn from the stage-3 picture, and it scrolls one pixel a
// frame whatever scrollSpeed says: nothing in stage 2 reads the speed.
int StageState::ScrollStage2Background() {
    if (gameFrozen != 1) scrollPosition += 1.0;
    DrawScrollingLayer(scrollPosition, stage3BackImage, backgroundAlpha);
    FadeOnStageClear(&backgroundAlpha);
    DrawOverField(clearBackImage, 0.0, kDarkenTop - backgroundAlpha);
    WrapScroll(&scrollPosition);
    return 0;
}

// Stage 3 is drawn from the stage-2 picture, always at half a pixel a frame.
int StageState::ScrollStage3Background() {
    scrollSpeed = 0.5;
    if (gameFrozen != 1) scrollPosition += scrollSpeed;
    DrawScrollingLayer(scrollPosition, stage2BackImage, backgroundAlpha);
    FadeOnStageClear(&backgroundAlpha);
    DrawOverField(clearBackImage, 0.0, kDarkenTop - backgroundAlpha);
    WrapScroll(&scrollPosition);
    return 0;
}

int StageState::ScrollStage4Background() {
    ApplySpeedRule(kStage4Speed, scrollMode, &scrollSpeed);
    if (gameFrozen != 1) scrollPosition += scrollSpeed;
    DrawScrollingLayer(scrollPosition, stage4BackImage, backgroundAlpha);
    FadeOnStageClear(&backgroundAlpha);
    DrawOverField(clearBackImage, 0.0, kDarkenTop - backgroundAlpha);
    WrapScroll(&scrollPosition);
    return 0;
}

int StageState::ScrollStage5Background() {
    ApplySpeedRule(kStage5Speed, scrollMode, &scrollSpeed);
    if (gameFrozen != 1) scrollPosition += scrollSpeed;
    if (backgroundAlpha > 0) DrawScrollingLayer(scrollPosition, stage5BackImage, backgroundAlpha);
    if (secondLayerAlpha > 0) DrawScrollingLayer(scrollPosition, stage5Back2Image, secondLayerAlpha);
    if (rotatingLayerAlpha > 0) DrawOverField(stage5Back3Image, backgroundAngle, rotatingLayerAlpha);
    if (darkenAlpha > 0) DrawOverField(clearBackImage, 0.0, darkenAlpha);
    if (backgroundMode == 0) {
        backgroundAlpha = 255;
        secondLayerAlpha = 0;
        rotatingLayerAlpha = 0;
    } else if (backgroundMode == 1) {
        // MidBoss5 is gone: after a pause the first picture cross-fades
        // into the second over 255 frames.
        if (backgroundModeFrames > kCrossFadeDelay) {
            if (backgroundAlpha > 0) backgroundAlpha -= 1;
            if (secondLayerAlpha < 255) secondLayerAlpha += 1;
        }
        backgroundModeFrames += 1;
    } else {
        StepClearAndBoss7Layers(*this);
    }
    FadeSecondLayerOnStageClear(*this);
    WrapScroll(&scrollPosition);
    return 0;
}

int StageState::ScrollHiddenStageBackground() {
    if (scrollMode == ScrollModeEaseDown) scrollSpeed = 1.0;  // no easing here
    else ApplySpeedRule(kStage5Speed, scrollMode, &scrollSpeed);
    if (gameFrozen != 1) scrollPosition += scrollSpeed;
    DrawScrollingLayer(scrollPosition, stage5Back2Image, secondLayerAlpha);
    DrawOverField(stage5Back3Image, backgroundAngle, rotatingLayerAlpha);
    DrawOverField(clearBackImage, 0.0, darkenAlpha);
    if (backgroundMode == 0) {
        backgroundAlpha = 255;
        secondLayerAlpha = 255;
        rotatingLayerAlpha = 0;
    } else if (backgroundMode == 1) {
        secondLayerAlpha = 255;
    } else {
        StepClearAndBoss7Layers(*this);
    }
    FadeSecondLayerOnStageClear(*this);
    WrapScroll(&scrollPosition);
    return 0;
}
