// The stage title banner and the WARNING: their steps frame by frame, the
// siren and the boss music, and where their pictures are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/image_tables.h"
#include "runtime/sound.h"
#include "support/flow_fixture.h"

namespace {

using StageBannerTest = FlowScreenTest;

// Holds the five banner fields checked frame by frame, copied out of stageTitleBanner.
struct BannerState {
    int32_t active, step, alpha;
    double zoomX, zoomY;
};

struct BannerFrame {
    int frame;  // the state after this frame of the stage
    BannerState state;
};

// The callback for frame f runs before that frame and sees what frame f − 1 left. Skipping frame 1
// and starting the list with a placeholder makes the indices line up with frame numbers.
TEST_F(StageBannerTest, TitleBannerWaitsZoomsInHoldsAndLeaves) {
    std::vector<BannerState> after(1);  // after[f]: the state once frame f has run
    RunGameFrames(260, [&](int frame) {
        if (frame == 1) return;
        const StageTitleBanner& b = stageTitleBanner;
        after.push_back({b.active, b.step, b.alpha, b.zoomX, b.zoomY});
    });
    ASSERT_GE(after.size(), 259u);
    // Step 0 waits to frame 59, and step 1 lasts one frame. Step 2 zooms from 4 × 0 to 1 × 1 over
    // frames 61 to 86, and step 3 holds to frame 205. Step 4 drops alpha by 5 a frame while zoomX
    // grows by 0.2 and zoomY shrinks by 0.04, ending at alpha 5 and 4 × 0 on frame 256. Frame 257
    // clears everything.
    const BannerFrame expected[] = {
        {1, {1, 0, 0, 0.0, 0.0}},     {59, {1, 0, 0, 0.0, 0.0}},    {60, {1, 1, 0, 0.0, 0.0}},
        {61, {1, 2, 255, 4.0, 0.0}},  {86, {1, 3, 255, 1.0, 1.0}},  {205, {1, 3, 255, 1.0, 1.0}},
        {206, {1, 4, 255, 1.0, 1.0}}, {207, {1, 4, 250, 1.2, 0.96}}, {256, {1, 4, 5, 4.0, 0.0}},
        {257, {0, 0, 0, 0.0, 0.0}},
    };
    for (const BannerFrame& e : expected) {
        const BannerState& s = after[e.frame];
        EXPECT_EQ(s.active, e.state.active) << "frame " << e.frame;
        EXPECT_EQ(s.step, e.state.step) << "frame " << e.frame;
        EXPECT_EQ(s.alpha, e.state.alpha) << "frame " << e.frame;
        EXPECT_NEAR(s.zoomX, e.state.zoomX, 1e-9) << "frame " << e.frame;
        EXPECT_NEAR(s.zoomY, e.state.zoomY, 1e-9) << "frame " << e.frame;
    }
    // The zoom-in ends on exact sizes, so the held banner is drawn true.
    EXPECT_EQ(after[86].zoomX, 1.0);
    EXPECT_EQ(after[86].zoomY, 1.0);
}

// Pairs a stage number with the entry of stageNumberImages its digit should use.
struct NumberCase {
    int32_t stage;
    int index;  // of stageNumberImages
};

class StageNumberTest : public StageBannerTest, public ::testing::WithParamInterface<NumberCase> {};

// The word is drawn with zoomX across and zoomY down, the digit the other way round. At a zoom of
// 2 × 0.5, the 300 × 112 word spans 600 × 56 and the 80 × 112 digit spans 40 × 224, each about its
// own centre.
TEST_P(StageNumberTest, WordAndDigitZoomTheOppositeWays) {
    stageState.stage = GetParam().stage;
    stageTitleBanner.active = 1;
    stageTitleBanner.alpha = 200;
    stageTitleBanner.zoomX = 2.0;
    stageTitleBanner.zoomY = 0.5;
    StartDrawRecord();
    stageTitleBanner.DrawStageTitleBanner();
    std::vector<DrawCall> digit = DrawsOf(stageNumberImages[GetParam().index]);
    std::vector<DrawCall> word = DrawsOf(stageTitleImage);
    ASSERT_EQ(digit.size(), 1u);
    ASSERT_EQ(word.size(), 1u);
    // The digit (80 x 112 at 420, 180) narrow and tall, the word (300 x 112 at 320, 180) wide and flat.
    EXPECT_EQ(std::vector<int>(digit[0].corners, digit[0].corners + 8),
              (std::vector<int>{400, 68, 440, 68, 440, 292, 400, 292}));
    EXPECT_EQ(std::vector<int>(word[0].corners, word[0].corners + 8),
              (std::vector<int>{20, 152, 620, 152, 620, 208, 20, 208}));
    EXPECT_EQ(digit[0].alpha, 200);
    // Exactly these two pictures are drawn, and nothing else.
    EXPECT_EQ(RecordedPictureDraws().size(), 2u);
}

// The hidden stage and the stage numbers past the last show 5; a stage
// below 1 never reads before the table.
INSTANTIATE_TEST_SUITE_P(Stages, StageNumberTest,
                         ::testing::Values(NumberCase{1, 0}, NumberCase{3, 2}, NumberCase{5, 4}, NumberCase{10, 4},
                                           NumberCase{7, 4}, NumberCase{0, 0}, NumberCase{-3, 0}));

// The banner is flat because zoomY is never set after the reset. No picture is drawn even though
// alpha is 255.
TEST_F(StageBannerTest, FlatTitleBannerDrawsNothing) {
    stageState.stage = 2;
    stageTitleBanner.ResetStageTitleBanner();
    stageTitleBanner.active = 1;
    stageTitleBanner.alpha = 255;
    stageTitleBanner.zoomX = 4.0;  // the first frame of the zoom-in
    StartDrawRecord();
    stageTitleBanner.DrawStageTitleBanner();
    EXPECT_TRUE(RecordedPictureDraws().empty());
}

// Each warning test starts from a reset banner that is switched on, as if the warning had just
// begun.
class WarningTest : public FlowScreenTest {
protected:
    void SetUp() override {
        FlowScreenTest::SetUp();
        warningBanner.ResetWarningBanner();
        warningBanner.active = 1;
    }
};

// Counts updates until the banner switches itself off, with 1000 as the upper limit.
TEST_F(WarningTest, Lasts361FramesWithTheSirenEvery60AndTheMusicKeptOff) {
    std::vector<int> sirenFrames;
    int frames = 0;
    while (warningBanner.active == 1 && frames < 1000) {
        int before = CountSoundPlays(SoundEffectWarning);
        warningBanner.UpdateWarningBanner();
        ++frames;
        // A siren counts for an update when that update raised the play count: updates 1, 61, …,
        // 361, once every 60 including the last. The music is stopped on every one of the 361
        // updates.
        if (CountSoundPlays(SoundEffectWarning) > before) sirenFrames.push_back(frames);
    }
    EXPECT_EQ(frames, 361);
    EXPECT_EQ(sirenFrames, (std::vector<int>{1, 61, 121, 181, 241, 301, 361}));
    EXPECT_EQ(CountMusicStops(), 361);
}

struct BossMusicCase {
    int32_t stage5Part;
    std::vector<std::string> music;
};

class WarningMusicTest : public WarningTest, public ::testing::WithParamInterface<BossMusicCase> {};

// After 360 updates no music has started. The 361st ends the warning and starts the boss music,
// except when stage5Part is 1.
TEST_P(WarningMusicTest, BossMusicStartsOnTheLastFrameUnlessStage5GoesOn) {
    stageState.stage5Part = GetParam().stage5Part;
    for (int frame = 1; frame <= 360; ++frame) warningBanner.UpdateWarningBanner();
    EXPECT_TRUE(MusicStarted().empty());
    EXPECT_EQ(warningBanner.active, 1);
    warningBanner.UpdateWarningBanner();
    EXPECT_EQ(warningBanner.active, 0);
    EXPECT_EQ(MusicStarted(), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Parts, WarningMusicTest,
                         ::testing::Values(BossMusicCase{0, {"bgm/emergency.mid"}}, BossMusicCase{1, {}}));

struct RowFrame {
    int frame;
    int32_t row0, row1, row119, bar;
};

// During step 1, row r's alpha is 3 × (frame − 1) − 2r, capped at 255 but allowed below 0. Row 119
// reads −238 on frame 1 and first reaches 255 on frame 166, and the bar follows row 0. From frame
// 242 all values drop by 3 a frame together, reaching 0 on frame 326.
TEST_F(WarningTest, RowsShowFromTheTopAndFadeOutTogether) {
    // Step 1 runs from frame 2 to 241, step 2 from 242 to 361.
    const RowFrame expected[] = {{1, 0, -2, -238, 0},       {2, 3, 1, -235, 3},      {86, 255, 253, 17, 255},   {87, 255, 255, 20, 255},
                                 {165, 255, 255, 254, 255}, {166, 255, 255, 255, 255}, {241, 255, 255, 255, 255},
                                 {242, 252, 252, 252, 252}, {326, 0, 0, 0, 0},          {360, 0, 0, 0, 0}};
    int frame = 0;
    for (const RowFrame& e : expected) {
        while (frame < e.frame) {
            warningBanner.UpdateWarningBanner();
            ++frame;
        }
        EXPECT_EQ(warningBanner.rowAlpha[0], e.row0) << "frame " << e.frame;
        EXPECT_EQ(warningBanner.rowAlpha[1], e.row1) << "frame " << e.frame;
        EXPECT_EQ(warningBanner.rowAlpha[119], e.row119) << "frame " << e.frame;
        EXPECT_EQ(warningBanner.barAlpha, e.bar) << "frame " << e.frame;
        // barScroll goes up by one per update from 0, so here it equals the frame number.
        EXPECT_EQ(warningBanner.barScroll, e.frame) << "frame " << e.frame;
    }
}

// barScroll runs from 1 to 400: 399 becomes 400, and 400 wraps to 1, not to 0.
TEST_F(WarningTest, BandScrollWrapsPast400) {
    warningBanner.barScroll = 399;
    warningBanner.UpdateWarningBanner();
    EXPECT_EQ(warningBanner.barScroll, 400);
    warningBanner.UpdateWarningBanner();
    EXPECT_EQ(warningBanner.barScroll, 1);
}

struct BandCase {
    int32_t barAlpha;
    int32_t barScroll;
    // Screen centres and angles (degrees) of the eight bands, in drawing order.
    int centers[8][3];
};

class WarningBandTest : public WarningTest, public ::testing::WithParamInterface<BandCase> {};

// The bands come in pairs 400 px apart. The pair at y 100 sits at x = scroll − 30, and the pair at
// y 260 at x = 370 − scroll. The left upright pair (270 degrees) sits at y = 240 + scroll, and the
// right pair (90 degrees) at y = 240 − scroll. The uprights stand at x 170 + k and 470 − k, where
// k is barAlpha × 40 / 255: 40 at alpha 255, 18 at alpha 120.
TEST_P(WarningBandTest, EightBandsSlideAcrossAndInFromTheSides) {
    const BandCase& c = GetParam();
    warningBanner.barAlpha = c.barAlpha;
    warningBanner.barScroll = c.barScroll;
    StartDrawRecord();
    warningBanner.DrawWarningBanner();
    std::vector<DrawCall> bands = DrawsOf(warningTextImage);
    ASSERT_EQ(bands.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bands[i].x, c.centers[i][0]) << "band " << i;
        EXPECT_EQ(bands[i].y, c.centers[i][1]) << "band " << i;
        // The recorded angle is in radians; it is turned back to degrees with a float-precision pi
        // and compared within 1e-4.
        EXPECT_NEAR(bands[i].angle * 180 / 3.1415927410125732, c.centers[i][2], 1e-4) << "band " << i;
        EXPECT_EQ(bands[i].alpha, c.barAlpha) << "band " << i;
        EXPECT_EQ(bands[i].scale, 1.0);
    }
}

// The side bands stand barAlpha x 40 / 255 in from the edges, in whole pixels.
INSTANTIATE_TEST_SUITE_P(
    Bands, WarningBandTest,
    ::testing::Values(BandCase{255, 100, {{70, 100, 0}, {470, 100, 0}, {270, 260, 0}, {670, 260, 0},
                                          {210, 340, 270}, {210, -60, 270}, {430, 140, 90}, {430, 540, 90}}},
                      BandCase{120, 0, {{-30, 100, 0}, {370, 100, 0}, {370, 260, 0}, {770, 260, 0},
                                        {188, 240, 270}, {188, -160, 270}, {452, 240, 90}, {452, 640, 90}}}));

// Each row picture is drawn on its own at x 320 and y 120 + i, so each row sits one pixel below
// the row before it.
TEST_F(WarningTest, RowsAreDrawnLineByLineAtTheirOwnAlpha) {
    warningBanner.rowAlpha[0] = 255;
    warningBanner.rowAlpha[7] = 90;
    StartDrawRecord();
    warningBanner.DrawWarningBanner();
    for (int i : {0, 1, 7, 119}) {
        std::vector<DrawCall> row = DrawsOf(warningRowImages[i]);
        ASSERT_EQ(row.size(), 1u) << "row " << i;
        EXPECT_EQ(row[0].x, 150 + 170);
        EXPECT_EQ(row[0].y, 80 + i + 40);
        EXPECT_EQ(row[0].alpha, i == 0 ? 255 : i == 7 ? 90 : 0) << "row " << i;  // below 0 drawn as 0
    }
}

// After a reset the banner is off and draws nothing.
TEST_F(WarningTest, NothingIsDrawnOnceItIsOver) {
    warningBanner.ResetWarningBanner();
    StartDrawRecord();
    warningBanner.DrawWarningBanner();
    EXPECT_TRUE(RecordedPictureDraws().empty());
}

// Switched on before scene frame 200, the warning runs through frame 560. By frame 500 only the
// stage music has started, and the boss music starts once the warning ends.
TEST_F(StageBannerTest, WarningInTheSceneSilencesTheStageAndHandsOverToTheBoss) {
    int endedAfter = 0;
    std::vector<std::string> musicDuring;
    RunGameFrames(600, [&](int frame) {
        if (frame == 200) warningBanner.active = 1;
        if (frame == 500) musicDuring = MusicStarted();
        if (frame > 200 && endedAfter == 0 && warningBanner.active == 0) endedAfter = frame - 1;
    });
    EXPECT_EQ(musicDuring, (std::vector<std::string>{"bgm/skyblue.mid"}));
    EXPECT_EQ(endedAfter, 200 + 360);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"bgm/skyblue.mid", "bgm/emergency.mid"}));
}

}  // namespace
