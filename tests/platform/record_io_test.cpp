// The lock of a record's folder between processes of the game: another
// process asking for it waits while one holds it and has it as soon as it
// is let go; folders are locked each on their own; a folder that is not
// there gives no lock, at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/game_copies.h"
#include "support/headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using RecordLockTest = WorkFolderTest;

long MillisecondsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct LockCase {
    const char* name;
    const char* held;    // the test holds the folder of this path
    const char* asked;   // and a copy asks for the folder of this one
    bool waits;
};

class RecordLockCaseTest : public RecordLockTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RecordLockCaseTest, ACopyWaitsOnlyForTheFolderHeld) {
    const LockCase& c = GetParam();
    std::filesystem::create_directories("Replay");
    const int held = LockFolderOf(c.held);
    ASSERT_GE(held, 0);
    CopyPipe asked, had;
    const pid_t copy = StartCopy([&] {
        asked.Send();
        const int lock = LockFolderOf(c.asked);
        had.Send();
        return lock >= 0 ? 0 : 1;
    });
    ASSERT_TRUE(asked.Wait());
    const Clock::time_point start = Clock::now();
    if (c.waits) {
        // Still waiting a good while after it asked, then through at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(IsCopyRunning(copy));
        UnlockFolder(held);
        ASSERT_TRUE(had.Wait());
        EXPECT_LT(MillisecondsSince(start), 2000);
    } else {
        ASSERT_TRUE(had.Wait());
        EXPECT_LT(MillisecondsSince(start), 2000);
        UnlockFolder(held);
    }
    EXPECT_EQ(WaitForCopy(copy), 0) << "the copy had no lock";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RecordLockCaseTest,
    ::testing::Values(LockCase{"TheSameRecord", "score.dat", "score.dat", true},
                      LockCase{"AnotherRecordOfTheFolder", "score.dat", "config.dat", true},
                      LockCase{"TheFolderGivenWithADot", "./score.dat", "config.dat", true},
                      LockCase{"TheReplayFolderAndTheGamesFolder", "Replay/replay1.dat", "score.dat", false},
                      LockCase{"TwoReplays", "Replay/replay1.dat", "Replay/replay12.dat", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordLockTest, LetGoWhenTheProcessHoldingItEnds) {
    CopyPipe held;
    const pid_t copy = StartCopy([&] {
        if (LockFolderOf("score.dat") < 0) return 1;
        held.Send();
        pause();  // until it is ended
        return 0;
    });
    ASSERT_TRUE(held.Wait());
    kill(copy, SIGKILL);
    WaitForCopy(copy);
    const Clock::time_point start = Clock::now();
    const int lock = LockFolderOf("score.dat");
    EXPECT_GE(lock, 0);
    EXPECT_LT(MillisecondsSince(start), 2000);
    UnlockFolder(lock);
}

TEST_F(RecordLockTest, NoFolderGivesNoLockAtOnce) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(LockFolderOf("Replay/replay1.dat"), -1);
    EXPECT_EQ(LockFolderOf("nowhere/at/all.dat"), -1);
    EXPECT_EQ(LockFolderOf(nullptr), -1);
    EXPECT_LT(MillisecondsSince(start), 1000);
    EXPECT_EQ(UnlockFolder(-1), 0);
}

}  // namespace
