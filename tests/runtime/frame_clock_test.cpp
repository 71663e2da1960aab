// End of frame: the FPS meter, the replay fast-forward and the frame cap.
#include <gtest/gtest.h>

#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "support/headless_game.h"

namespace {

class FrameClockTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        PrepareHeadless(HeadlessRun{});
        ASSERT_EQ(InitLibrary(), 0);
        gameConfig = kDefaultConfig;
    }
};

TEST_F(FrameClockTest, FpsMeterShowsTheFramesOfTheLastSamplePeriod) {
    platformSeams.clockStep = 0;  // the test moves the clock itself
    platformSeams.virtualTime = 10;
    frameClock.fpsSampleTime = 10;
    // 50 frames 25 ms apart: the sample closes on the first frame more than
    // 1000 ms after it opened (the 41st, at 1010 ms), counting 41 frames.
    for (int i = 1; i <= 50; ++i) {
        platformSeams.virtualTime += 25;
        frameClock.EndFrame();
        if (i == 40) {
            EXPECT_EQ(frameClock.fpsShown, 0);
        }
    }
    EXPECT_EQ(frameClock.fpsShown, 41);
    EXPECT_EQ(frameClock.framesCounted, 9);
    EXPECT_EQ(frameClock.fpsSampleTime, 10 + 41 * 25);
}

TEST_F(FrameClockTest, FirstFramePastOneSecondSamplesAtOnceAndDoesNotWait) {
    frameClock.frameCapEnabled = 1;
    platformSeams.virtualTime = 5000;
    frameClock.EndFrame();
    EXPECT_EQ(frameClock.fpsShown, 1);
    EXPECT_EQ(frameClock.framesCounted, 0);
    // No wait: only the meter's and the cap's own reads moved the clock.
    EXPECT_LT(platformSeams.virtualTime, 5000u + 17u);
    EXPECT_EQ(frameClock.lastFrameTime, static_cast<int>(platformSeams.virtualTime) - 1);
}

TEST_F(FrameClockTest, CapWaitsAcrossAWrappingCounter) {
    frameClock.frameCapEnabled = 1;
    platformSeams.virtualTime = 0xFFFFFFF0u;
    frameClock.lastFrameTime = static_cast<int>(0xFFFFFFF0u);
    frameClock.EndFrame();
    uint32_t waited = platformSeams.virtualTime - 0xFFFFFFF0u;
    EXPECT_GE(waited, 17u);
    EXPECT_LT(waited, 40u);
}

struct FastForwardCase {
    const char* name;
    int playback;
    int heldFrames;             // frames SHOT is held, then released
    int framesRun;
    long expectedPresents;
};

class FastForwardTest : public FrameClockTest, public ::testing::WithParamInterface<FastForwardCase> {};

TEST_P(FastForwardTest, SkipsSevenFramesInEightFromThe31stHeldFrame) {
    const FastForwardCase& c = GetParam();
    replayPlayback = c.playback;
    for (int frame = 1; frame <= c.framesRun; ++frame) {
        platformSeams.inputWord = frame <= c.heldFrames ? gameConfig.shotButton : 0;
        frameClock.EndFrame();
    }
    EXPECT_EQ(platformSeams.presentCount, c.expectedPresents);
    // A skipped frame is neither presented nor cleared.
    EXPECT_EQ(platformSeams.clearCount, c.expectedPresents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastForwardTest,
    ::testing::Values(FastForwardCase{"HeldThirtyChangesNothing", 1, 30, 30, 30},
                      FastForwardCase{"The31stIsSkipped", 1, 31, 31, 30},
                      // 31..38 skip 7 and present the 38th; 39..46 the same.
                      FastForwardCase{"SevenInEight", 1, 46, 46, 32},
                      FastForwardCase{"ReleasePresentsAtOnce", 1, 33, 34, 31},
                      FastForwardCase{"NeverOutsidePlayback", 0, 100, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameClockTest, HoldCountCarriesOverFromAnEarlierPlayback) {
    frameClock.fastForwardHold = 40;  // left by a playback that ended with SHOT held
    replayPlayback = 0;
    platformSeams.inputWord = gameConfig.shotButton;
    frameClock.EndFrame();
    EXPECT_EQ(frameClock.fastForwardHold, 40);
    replayPlayback = 1;
    frameClock.EndFrame();  // the next playback skips at once
    EXPECT_EQ(frameClock.skipCounter, 1);
    EXPECT_EQ(platformSeams.presentCount, 1);
}

TEST_F(FrameClockTest, FastForwardFollowsThePlayersOwnShotButton) {
    gameConfig.shotButton = 0x80;
    replayPlayback = 1;
    platformSeams.inputWord = 0x10;  // the default SHOT, not this player's
    for (int i = 0; i < 40; ++i) frameClock.EndFrame();
    EXPECT_EQ(platformSeams.presentCount, 40);
}

}  // namespace
