// The tools that run the game without drawing end on SIGTERM and SIGINT like
// any program, so a `timeout` or a Ctrl-C stops a run that is stuck or far
// too long. The state trace starts the same way; its runs end by themselves
// within a second, too soon to be caught in one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/headless_game.h"

namespace {

struct SignalCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;  // a run of many seconds at least
    int signal;
};

class ToolSignalTest : public WorkFolderTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ToolSignalTest, EndsPromptlyOnTheSignal) {
    const SignalCase& c = GetParam();
    ChildProgram tool;
    tool.program = c.program;
    tool.arguments = c.arguments;
    tool.errorFile = folder + "/stderr.txt";
    tool.set = {{"TMPDIR", folder}};  // the scratch folder a killed run leaves goes with the test's
    const pid_t pid = StartChild(tool);
    ASSERT_GT(pid, 0);
    // Well into the run: its start-up is over in a tenth of that.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    int status = 0;
    if (WaitForChild(pid, 0, &status)) FAIL() << "ended before the signal: " << ReadTextFile(folder + "/stderr.txt");
    ASSERT_EQ(kill(pid, c.signal), 0);
    if (!WaitForChild(pid, 5, &status)) {
        KillChild(pid);
        FAIL() << "still running 5 s after the signal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
}

const std::string kLongReplay = std::string(TARN_SOURCE_DIR) + "/tests/replays/ending-original-trace.dat.gz";

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolSignalTest,
    ::testing::Values(SignalCase{"ReplayCheckTerm", TARN_REPLAY_CHECK, {kLongReplay, "--data", TARN_GAME_DIR}, SIGTERM},
                      SignalCase{"ReplayCheckInterrupt", TARN_REPLAY_CHECK, {kLongReplay, "--data", TARN_GAME_DIR},
                                 SIGINT},
                      SignalCase{"SoakTerm", TARN_SOAK, {"--frames", "2000000000"}, SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
