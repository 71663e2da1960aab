// The scrolling backgrounds: the speed rule of each stage and scroll mode,
// the easing courses, the wrap at 400 with the two copies of a layer, the
// pictures each stage draws (stages 2 and 3 swapped), the stage-clear fades
// and the darkening overlay (nothing at 155 - 255), the stage-5 and hidden
// stage cross-fades and Boss7's turning layer, and a frozen game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/image_tables.h"
#include "support/enemy_fixture.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

enum Background : int {
    BackgroundStage1,
    BackgroundStage2,
    BackgroundStage3,
    BackgroundStage4,
    BackgroundStage5,
    BackgroundHidden,
};

const char* BackgroundName(int background) {
    static const char* const names[] = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Hidden"};
    return names[background];
}

int RunBackground(int background) {
    switch (background) {
        case BackgroundStage1: return stageState.ScrollStage1Background();
        case BackgroundStage2: return stageState.ScrollStage2Background();
        case BackgroundStage3: return stageState.ScrollStage3Background();
        case BackgroundStage4: return stageState.ScrollStage4Background();
        case BackgroundStage5: return stageState.ScrollStage5Background();
        default: return stageState.ScrollHiddenStageBackground();
    }
}

// The timeline that runs the background, as the in-game scene calls it.
int RunTimelineOf(int background, int32_t frame) {
    switch (background) {
        case BackgroundStage1: return stageState.RunStage1Timeline(frame);
        case BackgroundStage2: return stageState.RunStage2Timeline(frame);
        case BackgroundStage3: return stageState.RunStage3Timeline(frame);
        case BackgroundStage4: return stageState.RunStage4Timeline(frame);
        case BackgroundStage5: return stageState.RunStage5Timeline(frame);
        default: return stageState.RunHiddenStageTimeline(frame);
    }
}

// Picture handles that tell the pictures apart in the draw record.
constexpr int kStage1Back = 9001, kStage2Back = 9002, kStage3Back = 9003, kStage4Back = 9004,
              kStage5Back = 9005, kStage5Back2 = 9006, kStage5Back3 = 9007, kClearBack = 9008;

class BackgroundTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stage1BackImage = kStage1Back;
        stage2BackImage = kStage2Back;
        stage3BackImage = kStage3Back;
        stage4BackImage = kStage4Back;
        stage5BackImage = kStage5Back;
        stage5Back2Image = kStage5Back2;
        stage5Back3Image = kStage5Back3;
        clearBackImage = kClearBack;
        stageState.StartStage();
        stageState.scrollPosition = 0.0;
        stageState.backgroundAngle = 0.0;
        platformSeams.recordDraws = 1;
        platformSeams.draws.clear();
    }
    void TearDown() override {
        stage1BackImage = stage2BackImage = stage3BackImage = stage4BackImage = 0;
        stage5BackImage = stage5Back2Image = stage5Back3Image = clearBackImage = 0;
        EnemyTest::TearDown();
    }

    // The pictures drawn since the last call, in order.
    std::vector<DrawCall> TakeDraws() {
        std::vector<DrawCall> drawn;
        for (const DrawCall& call : platformSeams.draws)
            if (call.op == DrawOpRotated) drawn.push_back(call);
        platformSeams.draws.clear();
        return drawn;
    }
};

// ---- Speed and scroll ------------------------------------------------------

struct SpeedCase {
    int background;
    int scrollMode;
    double speedBefore;
    double speedAfter;
    double moved;  // how far the scenery moves on this call
};

class ScrollSpeedTest : public BackgroundTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ScrollSpeedTest, TheModeSetsTheSpeedBeforeTheSceneryMoves) {
    const SpeedCase& c = GetParam();
    stageState.scrollMode = c.scrollMode;
    stageState.scrollSpeed = c.speedBefore;
    RunBackground(c.background);
    EXPECT_EQ(stageState.scrollSpeed, c.speedAfter);
    EXPECT_EQ(stageState.scrollPosition, c.moved);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScrollSpeedTest,
    ::testing::Values(
        // Stage 1: down to 1.0, up to 6.0, mode 2 leaves it.
        SpeedCase{BackgroundStage1, 0, 10.0, 10.0 - 0.05, 10.0 - 0.05}, SpeedCase{BackgroundStage1, 0, 1.0, 1.0, 1.0},
        SpeedCase{BackgroundStage1, 0, 0.5, 1.0, 1.0}, SpeedCase{BackgroundStage1, 1, 5.99, 5.99 + 0.05, 5.99 + 0.05},
        SpeedCase{BackgroundStage1, 1, 6.04, 6.0, 6.0}, SpeedCase{BackgroundStage1, 2, 3.25, 3.25, 3.25},
        // Stage 2 never reads the speed: one pixel a frame in every mode.
        SpeedCase{BackgroundStage2, 0, 10.0, 10.0, 1.0}, SpeedCase{BackgroundStage2, 1, 2.0, 2.0, 1.0},
        SpeedCase{BackgroundStage2, 2, 0.0, 0.0, 1.0},
        // Stage 3: half a pixel whatever the mode.
        SpeedCase{BackgroundStage3, 0, 10.0, 0.5, 0.5}, SpeedCase{BackgroundStage3, 1, 6.0, 0.5, 0.5},
        SpeedCase{BackgroundStage3, 2, 0.0, 0.5, 0.5},
        // Stage 4 eases by 0.02 and settles at 0.5, not 1.0.
        SpeedCase{BackgroundStage4, 0, 10.0, 10.0 - 0.02, 10.0 - 0.02}, SpeedCase{BackgroundStage4, 0, 1.0, 0.5, 0.5},
        SpeedCase{BackgroundStage4, 0, 0.5, 0.5, 0.5}, SpeedCase{BackgroundStage4, 1, 0.5, 0.5 + 0.05, 0.5 + 0.05},
        SpeedCase{BackgroundStage4, 1, 6.0, 6.0, 6.0}, SpeedCase{BackgroundStage4, 2, 3.25, 3.25, 3.25},
        // Stage 5: up to 8.0; mode 2 stops it; mode 0 from a stop restores 1.0 at once.
        SpeedCase{BackgroundStage5, 0, 10.0, 10.0 - 0.02, 10.0 - 0.02}, SpeedCase{BackgroundStage5, 0, 0.0, 1.0, 1.0},
        SpeedCase{BackgroundStage5, 1, 7.99, 7.99 + 0.05, 7.99 + 0.05}, SpeedCase{BackgroundStage5, 1, 8.04, 8.0, 8.0},
        SpeedCase{BackgroundStage5, 2, 6.0, 0.0, 0.0},
        // The hidden stage sets 1.0 in mode 0, without easing.
        SpeedCase{BackgroundHidden, 0, 10.0, 1.0, 1.0}, SpeedCase{BackgroundHidden, 0, 0.0, 1.0, 1.0},
        SpeedCase{BackgroundHidden, 1, 1.0, 1.0 + 0.05, 1.0 + 0.05}, SpeedCase{BackgroundHidden, 1, 8.0, 8.0, 8.0},
        SpeedCase{BackgroundHidden, 2, 8.0, 0.0, 0.0}));

struct EasingCase {
    int background;
    int nearOneAfter;  // calls from 10.0 until the speed is 1.0 but for rounding
    int settledAfter;  // calls until it holds its settling value exactly
    double settle;
};

class ScrollEasingTest : public BackgroundTest, public ::testing::WithParamInterface<EasingCase> {};

// From the stage-start 10.0: 180 calls in stage 1, 450 in stages 4 and 5.
// The repeated subtraction lands a hair above 1.0 in stages 4 and 5, so
// they take one step more (to 0.98) before settling.
TEST_P(ScrollEasingTest, ModeZeroEasesFromTheStageStartSpeedAndHolds) {
    const EasingCase& c = GetParam();
    ASSERT_EQ(stageState.scrollSpeed, 10.0);
    int calls = 0;
    for (; calls < c.nearOneAfter; ++calls) RunBackground(c.background);
    EXPECT_NEAR(stageState.scrollSpeed, 1.0, 1e-9);
    for (; calls < c.settledAfter - 1; ++calls) {
        RunBackground(c.background);
        EXPECT_NE(stageState.scrollSpeed, c.settle) << "settled early, on call " << calls + 1;
    }
    for (; calls < c.settledAfter + 100; ++calls) {
        RunBackground(c.background);
        ASSERT_EQ(stageState.scrollSpeed, c.settle) << "call " << calls + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ScrollEasingTest,
                         ::testing::Values(EasingCase{BackgroundStage1, 180, 181, 1.0},
                                           EasingCase{BackgroundStage4, 450, 452, 0.5},
                                           EasingCase{BackgroundStage5, 450, 452, 1.0}),
                         [](const auto& info) { return std::string(BackgroundName(info.param.background)); });

TEST_F(BackgroundTest, Stage2ScrollsOnePixelAFrameWhileTheSpeedStaysAtTen) {
    for (int mode : {0, 1, 0}) {
        stageState.scrollMode = mode;
        for (int i = 0; i < 500; ++i) RunBackground(BackgroundStage2);
    }
    EXPECT_EQ(stageState.scrollSpeed, 10.0);
    EXPECT_EQ(stageState.scrollPosition, 1500.0 - 3 * 400.0);
}

struct WrapCase {
    int background;
    int scrollMode;
    double positionBefore;
    double speed;
    int lowerCopyY, upperCopyY;  // screen y of the two copies
    double positionAfter;
};

class ScrollWrapTest : public BackgroundTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ScrollWrapTest, TwoCopiesAreDrawnThenThePositionWrapsAt400) {
    const WrapCase& c = GetParam();
    stageState.scrollMode = c.scrollMode;
    stageState.scrollPosition = c.positionBefore;
    stageState.scrollSpeed = c.speed;
    stageState.backgroundAlpha = 255;
    stageState.secondLayerAlpha = 255;
    RunBackground(c.background);
    std::vector<DrawCall> drawn = TakeDraws();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 320);
    EXPECT_EQ(drawn[0].y, c.lowerCopyY);
    EXPECT_EQ(drawn[1].x, 320);
    EXPECT_EQ(drawn[1].y, c.upperCopyY);
    EXPECT_EQ(stageState.scrollPosition, c.positionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollWrapTest,
    ::testing::Values(WrapCase{BackgroundStage1, 2, 398.0, 1.0, 639, 239, 399.0},
                      // 400.5 is drawn, then wrapped once.
                      WrapCase{BackgroundStage1, 2, 399.5, 1.0, 640, 240, 0.5},
                      WrapCase{BackgroundStage1, 2, 399.0, 1.0, 640, 240, 0.0},
                      WrapCase{BackgroundStage1, 2, 0.0, 0.0, 240, -160, 0.0},
                      WrapCase{BackgroundStage2, 0, 399.0, 10.0, 640, 240, 0.0},
                      // -199.5 is cut toward zero: one row lower than 200.5.
                      WrapCase{BackgroundStage3, 0, 0.0, 10.0, 240, -159, 0.5},
                      WrapCase{BackgroundStage4, 2, 395.0, 10.0, 645, 245, 5.0},
                      WrapCase{BackgroundStage5, 1, 396.0, 8.0, 644, 244, 4.0},
                      WrapCase{BackgroundHidden, 0, 399.5, 5.0, 640, 240, 0.5}));

// ---- Stages 1 to 4: one layer and the darkening overlay --------------------

struct LayerCase {
    int background;
    int image;
};

class StageLayerTest : public BackgroundTest, public ::testing::WithParamInterface<LayerCase> {};

// Before the stage clear the overlay's alpha is 155 - 255: clamped to
// nothing, never wrapped round to a darkening one.
TEST_P(StageLayerTest, TheSceneryIsDrawnTwiceAndTheOverlayAtNothing) {
    const LayerCase& c = GetParam();
    stageState.backgroundAlpha = 255;
    stageState.scrollPosition = 100.0;
    stageState.scrollMode = 2;
    stageState.scrollSpeed = 0.0;
    RunBackground(c.background);
    std::vector<DrawCall> drawn = TakeDraws();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(drawn[i].image, c.image);
        EXPECT_EQ(drawn[i].alpha, 255);
        EXPECT_EQ(drawn[i].scale, 1.0);
        EXPECT_EQ(drawn[i].angle, 0.0);
    }
    EXPECT_EQ(drawn[2].image, kClearBack);
    EXPECT_EQ(drawn[2].x, 320);
    EXPECT_EQ(drawn[2].y, 240);
    EXPECT_EQ(drawn[2].alpha, 0);
    EXPECT_EQ(stageState.backgroundAlpha, 255);
}

// Stage 2 is drawn from the stage-3 picture and stage 3 from the stage-2 one.
INSTANTIATE_TEST_SUITE_P(Stages, StageLayerTest,
                         ::testing::Values(LayerCase{BackgroundStage1, kStage1Back},
                                           LayerCase{BackgroundStage2, kStage3Back},
                                           LayerCase{BackgroundStage3, kStage2Back},
                                           LayerCase{BackgroundStage4, kStage4Back}),
                         [](const auto& info) { return std::string(BackgroundName(info.param.background)); });

struct FadeCase {
    int background;
    int call;          // calls since the stage clear began
    int layerAlpha;    // the scenery as drawn on that call
    int overlayAlpha;  // the overlay as drawn, after the clamp
};

class StageClearFadeTest : public BackgroundTest, public ::testing::WithParamInterface<FadeCase> {};

// Stage 1 fades on backgroundMode 1 before drawing; stages 2 to 4 on the
// stage clear's step, between the layer and the overlay.
TEST_P(StageClearFadeTest, TheSceneryFadesOutOver85FramesAsTheFieldDarkens) {
    const FadeCase& c = GetParam();
    RunBackground(c.background);
    ASSERT_EQ(stageState.backgroundAlpha, 255);
    if (c.background == BackgroundStage1) stageState.backgroundMode = 1;
    else stageClearPanel.clearStep = StageClearStepZoomIn;
    for (int i = 1; i < c.call; ++i) RunBackground(c.background);
    TakeDraws();
    RunBackground(c.background);
    std::vector<DrawCall> drawn = TakeDraws();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].alpha, c.layerAlpha);
    EXPECT_EQ(drawn[1].alpha, c.layerAlpha);
    EXPECT_EQ(drawn[2].alpha, c.overlayAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StageClearFadeTest,
    ::testing::Values(FadeCase{BackgroundStage1, 1, 252, 0}, FadeCase{BackgroundStage1, 33, 156, 0},
                      FadeCase{BackgroundStage1, 34, 153, 2}, FadeCase{BackgroundStage1, 85, 0, 155},
                      FadeCase{BackgroundStage1, 120, 0, 155},
                      FadeCase{BackgroundStage2, 1, 255, 0}, FadeCase{BackgroundStage2, 34, 156, 2},
                      FadeCase{BackgroundStage2, 85, 3, 155}, FadeCase{BackgroundStage2, 86, 0, 155},
                      FadeCase{BackgroundStage3, 85, 3, 155}, FadeCase{BackgroundStage4, 34, 156, 2},
                      FadeCase{BackgroundStage4, 120, 0, 155}));

// Stages 2 to 4 draw their first frame at the alpha the last frame left
// (0 after a reset) and only then set it.
TEST_F(BackgroundTest, Stages2To4DrawAtTheAlphaLeftBeforeSettingIt) {
    stageState.backgroundAlpha = 0;
    RunBackground(BackgroundStage2);
    std::vector<DrawCall> first = TakeDraws();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].alpha, 0);
    EXPECT_EQ(first[2].alpha, 0);
    RunBackground(BackgroundStage2);
    std::vector<DrawCall> second = TakeDraws();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].alpha, 255);
    EXPECT_EQ(second[2].alpha, 0);
}

// The same on real pixels: a playfield pixel is the scenery's own colour
// before the clear, and the overlay's at 155 of 255 once it has faded.
class OverlayPixelTest : public PlatformTest {};

TEST_F(OverlayPixelTest, TheOverlayLeavesTheSceneryUntouchedUntilTheStageClear) {
    ASSERT_TRUE(StartLibrary(0));
    ASSERT_TRUE(WriteTextFile("scenery.bmp", EncodeSolidRleBmp(300, 400, 0x40A060)));
    ASSERT_TRUE(WriteTextFile("overlay.bmp", EncodeSolidRleBmp(300, 400, 0x6060C0)));
    stage1BackImage = LoadImageFile("scenery.bmp");
    clearBackImage = LoadImageFile("overlay.bmp");
    ASSERT_GT(stage1BackImage, 0);
    ASSERT_GT(clearBackImage, 0);
    stageState.StartStage();
    Fill(0x000000);
    stageState.ScrollStage1Background();
    std::vector<uint32_t> before = ReadPixels();
    for (int y : {41, 240, 439}) EXPECT_EQ(Hex(At(before, 320, y)), "40A060") << y;

    stageState.backgroundMode = 1;
    for (int i = 0; i < 85; ++i) {
        Fill(0x000000);
        stageState.ScrollStage1Background();
    }
    std::vector<uint32_t> after = ReadPixels();
    EXPECT_TRUE(Near(At(after, 320, 240), 0x3A3A74, 2)) << Hex(At(after, 320, 240));
    stage1BackImage = clearBackImage = 0;
}

// ---- Stage 5 and the hidden stage ------------------------------------------

// MidBoss5 is gone (mode 1): 181 frames of the first picture, then 255 frames
// of cross-fade into the second.
TEST_F(BackgroundTest, Stage5CrossFadesFromThe182ndFrameOfMode1) {
    stageState.backgroundMode = 1;
    stageState.backgroundAlpha = 255;
    stageState.secondLayerAlpha = 0;
    struct Checkpoint {
        int call;
        int backgroundAlpha, secondLayerAlpha;  // after the call
        std::vector<int> drawn;                 // pictures drawn on it
    };
    const Checkpoint checkpoints[] = {
        {1, 255, 0, {kStage5Back, kStage5Back}},
        {181, 255, 0, {kStage5Back, kStage5Back}},
        {182, 254, 1, {kStage5Back, kStage5Back}},
        {183, 253, 2, {kStage5Back, kStage5Back, kStage5Back2, kStage5Back2}},
        {436, 0, 255, {kStage5Back, kStage5Back, kStage5Back2, kStage5Back2}},
        {437, 0, 255, {kStage5Back2, kStage5Back2}},
        {600, 0, 255, {kStage5Back2, kStage5Back2}},
    };
    int call = 0;
    for (const Checkpoint& point : checkpoints) {
        while (call < point.call) {
            TakeDraws();
            RunBackground(BackgroundStage5);
            ++call;
        }
        EXPECT_EQ(stageState.backgroundAlpha, point.backgroundAlpha) << call;
        EXPECT_EQ(stageState.secondLayerAlpha, point.secondLayerAlpha) << call;
        std::vector<int> images;
        for (const DrawCall& d : TakeDraws()) images.push_back(d.image);
        EXPECT_EQ(images, point.drawn) << call;
    }
    EXPECT_EQ(stageState.backgroundModeFrames, 600);
}

struct LayerState {
    int backgroundAlpha, secondLayerAlpha, rotatingLayerAlpha, darkenAlpha;
    double angle;
};

struct LayerModeCase {
    int background;
    int backgroundMode;
    int clearStep;
    LayerState before;
    int calls;
    LayerState after;
};

class LayerModeTest : public BackgroundTest, public ::testing::WithParamInterface<LayerModeCase> {};

TEST_P(LayerModeTest, TheModeMovesTheLayerAlphas) {
    const LayerModeCase& c = GetParam();
    stageState.backgroundMode = c.backgroundMode;
    stageClearPanel.clearStep = c.clearStep;
    stageState.backgroundAlpha = c.before.backgroundAlpha;
    stageState.secondLayerAlpha = c.before.secondLayerAlpha;
    stageState.rotatingLayerAlpha = c.before.rotatingLayerAlpha;
    stageState.darkenAlpha = c.before.darkenAlpha;
    stageState.backgroundAngle = c.before.angle;
    for (int i = 0; i < c.calls; ++i) RunBackground(c.background);
    EXPECT_EQ(stageState.backgroundAlpha, c.after.backgroundAlpha);
    EXPECT_EQ(stageState.secondLayerAlpha, c.after.secondLayerAlpha);
    EXPECT_EQ(stageState.rotatingLayerAlpha, c.after.rotatingLayerAlpha);
    EXPECT_EQ(stageState.darkenAlpha, c.after.darkenAlpha);
    EXPECT_EQ(stageState.backgroundAngle, c.after.angle);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LayerModeTest,
    ::testing::Values(
        // Mode 0 shows the first picture alone (the hidden stage the second).
        LayerModeCase{BackgroundStage5, 0, 0, {0, 200, 100, 0, 0.0}, 1, {255, 0, 0, 0, 0.0}},
        LayerModeCase{BackgroundHidden, 0, 0, {0, 0, 100, 0, 0.0}, 1, {255, 255, 0, 0, 0.0}},
        LayerModeCase{BackgroundHidden, 1, 0, {7, 0, 9, 0, 0.0}, 1, {7, 255, 9, 0, 0.0}},
        // The stage clear (mode 2): the darkening climbs by 3 to 156 and
        // stops; the second layer goes twice as fast, also by the clear's own step.
        LayerModeCase{BackgroundStage5, 2, 1, {255, 255, 0, 0, 0.0}, 51, {0, 0, 0, 153, 0.0}},
        LayerModeCase{BackgroundStage5, 2, 1, {255, 255, 0, 0, 0.0}, 52, {0, 0, 0, 156, 0.0}},
        LayerModeCase{BackgroundStage5, 2, 1, {255, 255, 0, 0, 0.0}, 80, {0, 0, 0, 156, 0.0}},
        LayerModeCase{BackgroundStage5, 2, 1, {0, 255, 0, 0, 0.0}, 20, {0, 135, 0, 60, 0.0}},
        LayerModeCase{BackgroundHidden, 2, 1, {255, 255, 0, 0, 0.0}, 20, {0, 135, 0, 60, 0.0}},
        LayerModeCase{BackgroundStage5, 2, 0, {0, 255, 0, 0, 0.0}, 20, {0, 195, 0, 60, 0.0}},
        // Boss7's layer: in by 3 while it turns half a degree a frame, out by 1.
        LayerModeCase{BackgroundStage5, 3, 0, {0, 255, 0, 0, 10.0}, 84, {0, 255, 252, 0, 52.0}},
        LayerModeCase{BackgroundStage5, 3, 0, {0, 255, 0, 0, 10.0}, 90, {0, 255, 255, 0, 55.0}},
        LayerModeCase{BackgroundHidden, 3, 0, {255, 255, 254, 0, 0.0}, 1, {255, 255, 255, 0, 0.5}},
        LayerModeCase{BackgroundStage5, 4, 0, {0, 255, 255, 0, 45.0}, 254, {0, 255, 1, 0, 45.0}},
        LayerModeCase{BackgroundHidden, 4, 0, {0, 255, 255, 0, 45.0}, 300, {0, 255, 0, 0, 45.0}},
        // Past the clear's first step the second layer fades in any mode.
        LayerModeCase{BackgroundStage5, 4, 2, {0, 30, 10, 0, 0.0}, 1, {0, 27, 9, 0, 0.0}},
        LayerModeCase{BackgroundHidden, 3, 1, {0, 30, 10, 0, 0.0}, 1, {0, 27, 13, 0, 0.5}}));

struct DrawTestCase {
    int background;
    LayerState layers;
    std::vector<int> drawn;
};

class LayerDrawTest : public BackgroundTest, public ::testing::WithParamInterface<DrawTestCase> {};

// Stage 5 skips a layer whose alpha is 0; the hidden stage draws all of
// them every frame and relies on the clamp.
TEST_P(LayerDrawTest, OnlyTheLayersThatShowAreDrawn) {
    const DrawTestCase& c = GetParam();
    stageState.backgroundMode = 5;  // no mode step, so the alphas stand
    stageState.backgroundAlpha = c.layers.backgroundAlpha;
    stageState.secondLayerAlpha = c.layers.secondLayerAlpha;
    stageState.rotatingLayerAlpha = c.layers.rotatingLayerAlpha;
    stageState.darkenAlpha = c.layers.darkenAlpha;
    stageState.backgroundAngle = c.layers.angle;
    RunBackground(c.background);
    std::vector<DrawCall> drawn = TakeDraws();
    std::vector<int> images;
    for (const DrawCall& d : drawn) images.push_back(d.image);
    EXPECT_EQ(images, c.drawn);
    for (const DrawCall& d : drawn) {
        if (d.image == kStage5Back3) {
            EXPECT_EQ(d.x, 320);
            EXPECT_EQ(d.y, 240);
            EXPECT_NEAR(d.angle, c.layers.angle * 3.14159274 / 180.0, 1e-6);
            EXPECT_EQ(d.alpha, std::min(std::max(c.layers.rotatingLayerAlpha, 0), 255));
        }
        if (d.image == kClearBack) {
            EXPECT_EQ(d.alpha, std::min(std::max(c.layers.darkenAlpha, 0), 255));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerDrawTest,
    ::testing::Values(
        DrawTestCase{BackgroundStage5, {255, 0, 0, 0, 0.0}, {kStage5Back, kStage5Back}},
        DrawTestCase{BackgroundStage5, {0, -2, 0, 0, 0.0}, {}},
        DrawTestCase{BackgroundStage5,
                     {100, 155, 30, 156, 90.0},
                     {kStage5Back, kStage5Back, kStage5Back2, kStage5Back2, kStage5Back3, kClearBack}},
        DrawTestCase{BackgroundStage5, {0, 255, 200, 0, 33.5}, {kStage5Back2, kStage5Back2, kStage5Back3}},
        DrawTestCase{BackgroundHidden, {255, 0, 0, 0, 0.0}, {kStage5Back2, kStage5Back2, kStage5Back3, kClearBack}},
        DrawTestCase{BackgroundHidden,
                     {0, 255, 200, 60, 270.0},
                     {kStage5Back2, kStage5Back2, kStage5Back3, kClearBack}}));

// ---- A frozen game ---------------------------------------------------------

class FrozenBackgroundTest : public BackgroundTest, public ::testing::WithParamInterface<int> {};

// The pause screen is up: the timeline still draws the scenery, and only
// the scroll position stands; the speed rule goes on.
TEST_P(FrozenBackgroundTest, TheSceneryIsDrawnButStandsStill) {
    const int background = GetParam();
    stageState.stage5Part = 0;
    stageState.scrollPosition = 123.25;
    stageState.backgroundAlpha = 255;
    gameFrozen = 1;
    RunTimelineOf(background, 100);
    size_t frozenDraws = TakeDraws().size();
    EXPECT_GE(frozenDraws, 2u);
    EXPECT_EQ(stageState.scrollPosition, 123.25);
    const double frozenSpeed = stageState.scrollSpeed;

    stageState.StartStage();
    stageState.scrollPosition = 123.25;
    stageState.backgroundAlpha = 255;
    gameFrozen = 0;
    RunTimelineOf(background, 100);
    EXPECT_EQ(TakeDraws().size(), frozenDraws);
    EXPECT_EQ(stageState.scrollSpeed, frozenSpeed);
    EXPECT_NE(stageState.scrollPosition, 123.25);
}

INSTANTIATE_TEST_SUITE_P(Stages, FrozenBackgroundTest, ::testing::Range(0, 6),
                         [](const auto& info) { return std::string(BackgroundName(info.param)); });

// While frozen the fades, the cross-fade count and the turning go on.
TEST_F(BackgroundTest, FadesAndTurningGoOnWhileFrozen) {
    gameFrozen = 1;
    stageState.backgroundAlpha = 255;
    stageState.backgroundMode = 1;
    for (int i = 0; i < 10; ++i) RunBackground(BackgroundStage1);
    EXPECT_EQ(stageState.backgroundAlpha, 255 - 30);
    EXPECT_NEAR(stageState.scrollSpeed, 9.5, 1e-9);
    for (int i = 0; i < 200; ++i) RunBackground(BackgroundStage5);
    EXPECT_EQ(stageState.backgroundModeFrames, 200);
    EXPECT_EQ(stageState.secondLayerAlpha, 19);
    EXPECT_EQ(stageState.backgroundAlpha, 225 - 19);
    stageState.backgroundMode = 3;
    for (int i = 0; i < 4; ++i) RunBackground(BackgroundHidden);
    EXPECT_EQ(stageState.backgroundAngle, 2.0);
    EXPECT_EQ(stageState.rotatingLayerAlpha, 12);
    EXPECT_EQ(stageState.scrollPosition, 0.0);
}

// The hidden stage turns to the second picture on its very first call.
TEST_F(BackgroundTest, TheHiddenStageShowsTheSecondPictureFromItsFirstFrame) {
    stageState.stage = StageNumberHidden;
    stageState.RunHiddenStageTimeline(0);
    EXPECT_EQ(stageState.backgroundMode, 1);
    EXPECT_EQ(stageState.secondLayerAlpha, 255);
    TakeDraws();
    stageState.RunHiddenStageTimeline(0);
    std::vector<DrawCall> drawn = TakeDraws();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].image, kStage5Back2);
    EXPECT_EQ(drawn[0].alpha, 255);
    EXPECT_EQ(drawn[1].alpha, 255);
    EXPECT_EQ(drawn[2].alpha, 0);
    EXPECT_EQ(drawn[3].alpha, 0);
    EXPECT_EQ(stageState.scrollSpeed, 1.0);
}

}  // namespace
