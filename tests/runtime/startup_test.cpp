// Start-up, the scene loop and the global keys, through the real WinMain.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>

#include "combat/stage_state.h"
#include "frontend/config.h"
#include "runtime/frame_clock.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "support/child_process.h"
#include "support/headless_game.h"

namespace {

class StartupTest : public WorkFolderTest {};

// Closes the window on the given pump.
HeadlessRun CloseOnPump(long last) {
    HeadlessRun run;
    run.script = [last](long pump) { return pump >= last ? 1 : 0; };
    return run;
}

struct ScreenCase {
    const char* name;
    std::optional<std::string> contents;  // nullopt: no screen.txt
    int windowMode;
    int frameCap;
};

class ScreenSettingsTest : public WorkFolderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSettingsTest, ReadsWindowModeAndFrameCap) {
    const ScreenCase& c = GetParam();
    if (c.contents) {
        ASSERT_TRUE(WriteTextFile("screen.txt", *c.contents));
    }
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(3)), 0);
    EXPECT_EQ(frameClock.windowMode, c.windowMode);
    EXPECT_EQ(frameClock.frameCapEnabled, c.frameCap);
    EXPECT_EQ(platformSeams.requestedWindowMode, c.windowMode);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenTxt, ScreenSettingsTest,
    ::testing::Values(ScreenCase{"Missing", std::nullopt, 0, 1},
                      ScreenCase{"WindowNoCap", std::string("1 0"), 1, 0},
                      ScreenCase{"WindowCap", std::string("1\n1\n"), 1, 1},
                      ScreenCase{"Empty", std::string(""), 0, 0},
                      ScreenCase{"LetterFirst", std::string("x 1"), 0, 0},
                      ScreenCase{"OnlyFirst", std::string("1"), 1, 0},
                      ScreenCase{"OtherMode", std::string("5 1"), 5, 1},
                      ScreenCase{"Signs", std::string("-1\t+1"), -1, 1},
                      ScreenCase{"SignAlone", std::string("- 1"), 0, 0},
                      // The letter stays unread and stops the second value.
                      ScreenCase{"LetterAfterNumber", std::string("1x1"), 1, 0},
                      // Past 32 bits a value saturates, as in the record files.
                      ScreenCase{"HugeValues", std::string("4294967297 -99999999999"), INT32_MAX, INT32_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// A start-up in a process of its own (a fork): what screen.txt gave, the
// memory it took above what the process began with, and the bytes it read.
struct ChildStart {
    int windowMode = -7;
    int frameCap = -7;
    double grownMegabytes = 0;
    long long bytesRead = -1;
};

ChildStart StartInChildProcess() {
    ChildStart result;
    int channel[2];
    if (pipe(channel) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        ChildStart start;
        const double before = ResidentMegabytes();
        const long long readBefore = BytesReadSoFar();
        RunWinMainHeadless(CloseOnPump(2));
        if (readBefore >= 0) start.bytesRead = BytesReadSoFar() - readBefore;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        start.grownMegabytes = static_cast<double>(usage.ru_maxrss) / 1024 - before;
        start.windowMode = frameClock.windowMode;
        start.frameCap = frameClock.frameCapEnabled;
        _exit(write(channel[1], &start, sizeof start) == sizeof start ? 0 : 1);
    }
    close(channel[1]);
    if (child > 0 && read(channel[0], &result, sizeof result) != sizeof result) result = ChildStart{};
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return result;
}

TEST_F(StartupTest, ScreenTextOfHundredsOfMegabytesOfDigitsCostsNeitherMemoryNorTime) {
    {
        std::ofstream out("screen.txt", std::ios::binary);
        const std::string digits(1 << 20, '7');
        for (int megabyte = 0; megabyte < 256; ++megabyte) out << digits;
        ASSERT_TRUE(out.good());
    }
    const ChildStart start = StartInChildProcess();
    // One number that the limit cuts in two, so no number at all (it reads
    // as 0, as a value that does not parse), and the second is never
    // reached: full screen, no cap.
    EXPECT_EQ(start.windowMode, 0);
    EXPECT_EQ(start.frameCap, 0);
    EXPECT_LT(start.grownMegabytes, 32.0);
    // Read no further than its first 64 KB: the whole start reads less than a tenth of it.
    ASSERT_GE(start.bytesRead, 0) << "this system keeps no count of the bytes a process reads";
    EXPECT_LT(start.bytesRead, 25 << 20);
}

TEST_F(StartupTest, OpensTitledWindowAndWritesDefaultConfig) {
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(2)), 0);
    EXPECT_EQ(platformSeams.windowTitle, "Tarn's Hollow");
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
}

TEST_F(StartupTest, ClosedWindowShutsDownAndReturnsZero) {
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(10)), 0);
    EXPECT_EQ(platformSeams.libraryStarted, 1);
    EXPECT_EQ(platformSeams.libraryShutDown, 1);
}

TEST_F(StartupTest, LibraryFailureReturnsMinusOneWithoutShutdown) {
    platformSeams.failInit = 1;
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(1)), -1);
    EXPECT_EQ(platformSeams.libraryShutDown, 0);
    EXPECT_FALSE(FileExists("config.dat"));  // nothing after the failed start ran
}

class UnknownSceneTest : public WorkFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownSceneTest, IsReplacedByTheResetAndTheTitle) {
    scene = GetParam();
    stageState.stage = 4;  // the reset clears it
    std::vector<int> seen;
    HeadlessRun run;
    run.script = [&](long pump) {
        if (pump <= 3) seen.push_back(scene);
        return pump >= 3 ? 1 : 0;
    };
    EXPECT_EQ(RunWinMainHeadless(run), 0);
    // Pump 1: the unknown value is replaced; pump 2: the reset runs and the
    // title starts in the same pass; pump 3 is the title's own frame loop.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], GetParam());
    EXPECT_EQ(seen[1], SceneReset);
    EXPECT_EQ(seen[2], SceneTitle);
    EXPECT_EQ(stageState.stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, UnknownSceneTest, ::testing::Values(12, -1, 1000));

TEST_F(StartupTest, SpaceReturnsToTheTitleOnEveryFrameItIsHeld) {
    scene = SceneConfig;
    returnToTitleMenu = 1;
    std::vector<int> seen;
    HeadlessRun run;
    run.script = [&](long pump) {
        if (pump <= 8) seen.push_back(scene);
        platformSeams.spaceDown = pump >= 2 && pump <= 4;
        return pump >= 8 ? 1 : 0;
    };
    EXPECT_EQ(RunWinMainHeadless(run), 0);
    EXPECT_EQ(returnToTitleMenu, 0);
    // Config runs until the first Space frame; every held frame sends the loop
    // through the reset again, and the title stays once Space is let go.
    std::vector<int> expected = {SceneConfig, SceneConfig, SceneReset, SceneTitle,
                                 SceneReset,  SceneTitle,  SceneTitle, SceneTitle};
    EXPECT_EQ(seen, expected);
}

TEST_F(StartupTest, EscEndsTheProcessWithExitCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeadlessRun run;
            run.script = [](long pump) {
                platformSeams.escDown = pump >= 5;
                return 0;
            };
            RunWinMainHeadless(run);
            std::exit(7);  // never reached
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(StartupTest, CappedFramesTakeAtLeastSeventeenMilliseconds) {
    ASSERT_TRUE(WriteTextFile("screen.txt", "1 1"));
    platformSeams.virtualTime = 5000;
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(40)), 0);
    ASSERT_GE(platformSeams.presentTimes.size(), 30u);
    // The first frame does not wait: the clock is already far past lastFrameTime 0.
    EXPECT_LT(platformSeams.presentTimes[1] - platformSeams.presentTimes[0], 17u);
    for (size_t i = 2; i < platformSeams.presentTimes.size(); ++i)
        EXPECT_GE(platformSeams.presentTimes[i] - platformSeams.presentTimes[i - 1], 17u) << "frame " << i;
}

TEST_F(StartupTest, UncappedFramesDoNotWait) {
    ASSERT_TRUE(WriteTextFile("screen.txt", "1 0"));
    EXPECT_EQ(RunWinMainHeadless(CloseOnPump(40)), 0);
    EXPECT_EQ(frameClock.lastFrameTime, 0);
    ASSERT_GE(platformSeams.presentTimes.size(), 30u);
    for (size_t i = 1; i < platformSeams.presentTimes.size(); ++i)
        EXPECT_LT(platformSeams.presentTimes[i] - platformSeams.presentTimes[i - 1], 17u);
}

}  // namespace
