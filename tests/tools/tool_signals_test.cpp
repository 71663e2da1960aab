// The tools that run the game without drawing end on SIGTERM and SIGINT like
// any program, so a `timeout` or a Ctrl-C stops a run that is stuck or far
// too long, and what they made in the temporary folder goes with them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/headless_game.h"
#include "support/silent_display.h"

namespace {

struct SignalCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    int signal;
    // From when its scratch folder is there: well into a run of many
    // seconds, or at once into one that ends by itself within a second.
    int millisecondsIn;
};

// What a tool leaves in the temporary folder (TMPDIR) it was given.
std::vector<std::string> LeftIn(const std::string& temporary) {
    std::vector<std::string> left;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error))
        left.push_back(entry.path().filename().string());
    return left;
}

class ToolSignalTest : public WorkFolderTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ToolSignalTest, EndsPromptlyOnTheSignalAndLeavesNothingBehind) {
    const SignalCase& c = GetParam();
    const std::string temporary = folder + "/tmp";
    ASSERT_TRUE(std::filesystem::create_directory(temporary));
    ChildProgram tool;
    tool.program = c.program;
    tool.arguments = c.arguments;
    tool.errorFile = folder + "/stderr.txt";
    tool.set = {{"TMPDIR", temporary}};
    const pid_t pid = StartChild(tool);
    ASSERT_GT(pid, 0);
    int status = 0;
    const std::string errors = folder + "/stderr.txt";
    const auto started = std::chrono::steady_clock::now();
    while (LeftIn(temporary).empty() &&
           std::chrono::steady_clock::now() - started < std::chrono::duration<double>(kHangSeconds)) {
        if (WaitForChild(pid, 0, &status)) FAIL() << "ended before its folder: " << ReadTextFile(errors);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(LeftIn(temporary).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.millisecondsIn));
    if (WaitForChild(pid, 0, &status)) FAIL() << "ended before the signal: " << ReadTextFile(errors);
    ASSERT_EQ(kill(pid, c.signal), 0);
    // A tool that let the signal pass would run on past the limit (the soak)
    // or end by itself, not by the signal: either fails.
    if (!WaitForChild(pid, kHangSeconds, &status)) {
        KillChild(pid);
        FAIL() << "still running " << kHangSeconds << " s after the signal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_EQ(LeftIn(temporary), std::vector<std::string>{});
}

const std::string kLongReplay = std::string(TARN_SOURCE_DIR) + "/tests/replays/ending-original-trace.dat.gz";

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolSignalTest,
    ::testing::Values(
        // Its start-up is over in a tenth of the wait.
        SignalCase{"ReplayCheckTerm", TARN_REPLAY_CHECK, {kLongReplay, "--data", TARN_GAME_DIR}, SIGTERM, 700},
        SignalCase{"ReplayCheckInterrupt", TARN_REPLAY_CHECK, {kLongReplay, "--data", TARN_GAME_DIR}, SIGINT, 700},
        SignalCase{"SoakTerm", TARN_SOAK, {"--frames", "2000000000"}, SIGTERM, 700},
        // Its run ends at the game over, half a second in.
        SignalCase{"StateTraceTerm", TARN_STATE_TRACE, {"100000", "0", "0"}, SIGTERM, 0},
        SignalCase{"StateTraceInterrupt", TARN_STATE_TRACE, {"100000", "0", "0"}, SIGINT, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using ToolEndTest = WorkFolderTest;

// A trace that runs to its end takes its folder with it; one whose
// temporary folder cannot be made says so by its exit status.
TEST_F(ToolEndTest, StateTraceRunToItsEndLeavesNothingBehind) {
    const std::string temporary = folder + "/tmp";
    ASSERT_TRUE(std::filesystem::create_directory(temporary));
    ChildProgram trace;
    trace.program = TARN_STATE_TRACE;
    trace.arguments = {"120", "0", "0"};
    trace.errorFile = folder + "/stderr.txt";
    trace.set = {{"TMPDIR", temporary}};
    int status = 0;
    const pid_t pid = StartChild(trace);
    ASSERT_GT(pid, 0);
    if (!WaitForChild(pid, kHangSeconds, &status)) {
        KillChild(pid);
        FAIL() << "a trace of 120 frames still runs after " << kHangSeconds << " s";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(LeftIn(temporary), std::vector<std::string>{});

    trace.set = {{"TMPDIR", folder + "/none"}};
    const pid_t refused = StartChild(trace);
    ASSERT_GT(refused, 0);
    ASSERT_TRUE(WaitForChild(refused, kHangSeconds, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
    EXPECT_FALSE(std::filesystem::exists(folder + "/none"));
}

// A checker that cannot make its scratch folder says what failed, not that
// the replay is NO DATA, and leaves nothing in the temporary folder.
enum ScratchTrouble { TemporaryFolderMissing, TemporaryFolderTooLong, TemporaryFolderReadOnly, TemporaryFolderFull };

struct ScratchCase {
    const char* name;
    ScratchTrouble trouble;
    const char* said;  // after "cannot play it back: "
};

class ScratchFolderTest : public WorkFolderTest, public ::testing::WithParamInterface<ScratchCase> {};

TEST_P(ScratchFolderTest, ReplayCheckSaysWhatFailed) {
    const ScratchCase& c = GetParam();
    std::string temporary = folder + "/tmp";
    ChildProgram checker;
    checker.program = TARN_REPLAY_CHECK;
    checker.arguments = {kLongReplay, "--data", TARN_GAME_DIR};
    checker.errorFile = folder + "/stderr.txt";
    checker.outputFile = folder + "/stdout.txt";
    switch (c.trouble) {
    case TemporaryFolderMissing: temporary = folder + "/none"; break;
    case TemporaryFolderTooLong: temporary = folder + "/" + std::string(5000, 't'); break;
    case TemporaryFolderReadOnly:
        ASSERT_TRUE(std::filesystem::create_directory(temporary));
        if (!MakeReadOnlyForChild(&checker, folder, temporary))
            GTEST_SKIP() << "run as root with no other user to become";
        break;
    case TemporaryFolderFull:
        // Room for its folders and small files, not for its copy of the replay (400 KB).
        ASSERT_TRUE(std::filesystem::create_directory(temporary));
        checker.fileSizeLimit = 64 << 10;
        break;
    }
    checker.set = {{"TMPDIR", temporary}};
    EXPECT_EQ(RunChildToItsEnd(checker, 60), 2);
    const std::string said = ReadTextFile(folder + "/stderr.txt") + ReadTextFile(folder + "/stdout.txt");
    EXPECT_NE(said.find("ending-original-trace.dat.gz: cannot play it back: " + std::string(c.said)),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("NO DATA"), std::string::npos) << said;
    if (c.trouble == TemporaryFolderReadOnly || c.trouble == TemporaryFolderFull) {
        EXPECT_EQ(LeftIn(temporary), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, ScratchFolderTest,
    ::testing::Values(ScratchCase{"Missing", TemporaryFolderMissing, "cannot make a scratch folder in "},
                      ScratchCase{"TooLong", TemporaryFolderTooLong, "cannot make a scratch folder in "},
                      ScratchCase{"ReadOnly", TemporaryFolderReadOnly, "cannot make a scratch folder in "},
                      ScratchCase{"Full", TemporaryFolderFull, "cannot write the replay into the scratch folder "}),
    [](const auto& info) { return std::string(info.param.name); });

// SIGTERM while the drawing benchmark's window starts, on a display that
// never answers: the tool's own clean-up still runs, and the signal ends it.
TEST_F(ToolEndTest, BenchDrawEndedWhileItsWindowStartsLeavesNothingBehind) {
    SilentDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "every display number of :50..:59 is taken";
    const std::string temporary = folder + "/tmp";
    ASSERT_TRUE(std::filesystem::create_directory(temporary));
    ChildProgram bench;
    bench.program = TARN_BENCH_DRAW;
    bench.arguments = {"--show", "30"};
    bench.errorFile = folder + "/stderr.txt";
    bench.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "XDG_RUNTIME_DIR"};
    bench.set = {{"TMPDIR", temporary}, {"DISPLAY", display.Name()}};
    const pid_t pid = StartChild(bench);
    ASSERT_GT(pid, 0);
    int status = 0;
    if (!display.WaitForStuckClient(30000)) {
        const bool ended = WaitForChild(pid, 0, &status);
        if (!ended) KillChild(pid);
        FAIL() << "the tool never asked the display for its window: " << ReadTextFile(folder + "/stderr.txt");
    }
    ASSERT_EQ(LeftIn(temporary).size(), 1u);
    ASSERT_FALSE(WaitForChild(pid, 0, &status)) << "ended before the signal, status " << status;
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    if (!WaitForChild(pid, 5, &status)) {
        KillChild(pid);
        FAIL() << "still running 5 s after the signal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(LeftIn(temporary), std::vector<std::string>{});
}

}  // namespace
