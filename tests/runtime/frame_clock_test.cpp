// End of frame: the FPS meter, the replay fast-forward and the frame cap.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>

#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "support/fake_pictures.h"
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

// Where the meter's glyphs of textGlyphs went, left to right, as screen x.
std::vector<int> MeterGlyphXs(int code) {
    std::vector<int> xs;
    for (const DrawCall& call : RecordedPictureDraws())
        if (call.image == textGlyphs[code]) xs.push_back(call.x);
    return xs;
}

struct FpsTextCase {
    const char* name;
    int32_t shown;
    int firstDigitX;  // screen x of the number's first glyph
};

class FpsMeterTextTest : public FrameClockTest, public ::testing::WithParamInterface<FpsTextCase> {};

// "FPS" covers screen x 478..509 (12-pixel glyphs 10 apart): the number
// ends at 538 while it has two digits, and never starts over the S.
TEST_P(FpsMeterTextTest, NumberStaysClearOfTheLabel) {
    const FpsTextCase& c = GetParam();
    FakePictureTables pictures;
    platformSeams.recordDraws = 1;
    platformSeams.clockStep = 0;
    frameClock.fpsShown = c.shown;
    frameClock.fpsSampleTime = static_cast<int32_t>(platformSeams.virtualTime);
    frameClock.EndFrame();
    ASSERT_EQ(MeterGlyphXs('S'), std::vector<int>{498});
    std::string digits = std::to_string(c.shown);
    ASSERT_FALSE(MeterGlyphXs(digits[0]).empty());
    EXPECT_EQ(MeterGlyphXs(digits[0]).front(), c.firstDigitX);
    EXPECT_GE(c.firstDigitX, 498 + 12);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FpsMeterTextTest,
                         ::testing::Values(FpsTextCase{"OneDigit", 7, 528}, FpsTextCase{"TwoDigits", 58, 518},
                                           FpsTextCase{"ThreeDigitsOfFastForward", 469, 518},
                                           FpsTextCase{"FourDigits", 1234, 518}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the virtual clock every read moves time on by 1 ms: a capped frame
// ends 18 reads after the last, as a pure spin would, having slept all but
// the last two milliseconds of its wait.
TEST_F(FrameClockTest, CapSleepsThroughTheWaitAndKeepsTheFrameLength) {
    frameClock.frameCapEnabled = 1;
    platformSeams.virtualTime = 3000;
    frameClock.lastFrameTime = 2999;  // as the read that ended the frame before left it
    frameClock.fpsSampleTime = 3000;
    for (int frame = 1; frame <= 20; ++frame) {
        int32_t last = frameClock.lastFrameTime;
        long slept = platformSeams.sleptMilliseconds;
        frameClock.EndFrame();
        EXPECT_EQ(frameClock.lastFrameTime - last, 18) << "frame " << frame;
        // The meter's read and the cap's first put it 2 ms in: 13 slept, 2 spun.
        EXPECT_EQ(platformSeams.sleptMilliseconds - slept, 13) << "frame " << frame;
    }
    EXPECT_TRUE(platformSeams.waits.empty());  // the slow-down's waits are the game's own, not these
}

TEST_F(FrameClockTest, FrameThatTookItsTimeAlreadyDoesNotSleep) {
    frameClock.frameCapEnabled = 1;
    platformSeams.virtualTime = 3000;
    frameClock.lastFrameTime = 3000 - 15;  // the cap's first read finds 16 ms gone
    frameClock.EndFrame();
    EXPECT_EQ(platformSeams.sleptMilliseconds, 0);
    EXPECT_EQ(frameClock.lastFrameTime, 3003);
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// On the real clock: 30 capped frames take their 17 ms each, and the thread
// is asleep for most of it.
TEST_F(FrameClockTest, RealClockPacesWithoutSpinningThroughTheFrame) {
    platformSeams.virtualClock = 0;
    frameClock.frameCapEnabled = 1;
    frameClock.EndFrame();  // the first frame sets lastFrameTime
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadSeconds();
    int32_t first = frameClock.lastFrameTime;
    for (int frame = 0; frame < 30; ++frame) frameClock.EndFrame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = ThreadSeconds() - cpuStart;
    EXPECT_GE(frameClock.lastFrameTime - first, 30 * 17);
    EXPECT_GE(wall, 30 * 0.017 - 0.002);
    EXPECT_LT(cpu, 0.5 * wall) << "spun through the frame: " << cpu << " s of " << wall << " s";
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
