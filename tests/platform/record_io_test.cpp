// The lock of a record's folder between processes of the game: another
// process asking for it is told at once that it is held, never made to
// wait, and has it as soon as it is let go; folders are locked each on their
// own; a folder that is not there, or a file system without locks, gives no
// lock, at once. And a new file made whole never takes the place of one
// already there, a link least of all.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"
#include "support/headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using RecordLockTest = WorkFolderTest;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct LockCase {
    const char* name;
    const char* held;    // the test holds the folder of this path
    const char* asked;   // and a copy asks for the folder of this one
    bool sameFolder;
};

class RecordLockCaseTest : public RecordLockTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RecordLockCaseTest, ACopyIsToldAtOnceOfOnlyTheFolderHeld) {
    const LockCase& c = GetParam();
    std::filesystem::create_directories("Replay");
    const int held = LockFolderOf(c.held);
    ASSERT_GE(held, 0);
    CopyPipe asked, answered, letGo;
    const pid_t copy = StartCopy([&] {
        // Never a wait: the answer while it is held, then the lock once let go.
        const int first = LockFolderOf(c.asked);
        asked.Send();
        if (c.sameFolder != (first == kFolderLockHeld)) return 1;
        if (!c.sameFolder && first < 0) return 2;
        UnlockFolder(first);
        answered.Send();
        letGo.Wait();
        const int lock = LockFolderOf(c.asked);
        UnlockFolder(lock);
        return lock >= 0 ? 0 : 3;
    });
    // The test holds the folder until the copy has answered: a copy that
    // waited for it would wait for ever.
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(asked.Wait());
    EXPECT_LT(SecondsSince(start), kHangSeconds);
    ASSERT_TRUE(answered.Wait());
    UnlockFolder(held);
    letGo.Send();
    EXPECT_EQ(WaitForCopy(copy), 0) << "1: wrong answer while held, 2: no lock, 3: none once let go";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RecordLockCaseTest,
    ::testing::Values(LockCase{"TheSameRecord", "score.dat", "score.dat", true},
                      LockCase{"AnotherRecordOfTheFolder", "score.dat", "config.dat", true},
                      LockCase{"TheFolderGivenWithADot", "./score.dat", "config.dat", true},
                      LockCase{"TheReplayFolderAndTheGamesFolder", "Replay/replay1.dat", "score.dat", false},
                      LockCase{"TwoReplays", "Replay/replay1.dat", "Replay/replay12.dat", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordLockTest, TwoHoldersInOneProcessExcludeEachOther) {
    const int first = LockFolderOf("score.dat");
    ASSERT_GE(first, 0);
    EXPECT_EQ(LockFolderOf("config.dat"), kFolderLockHeld);
    UnlockFolder(first);
    const int second = LockFolderOf("config.dat");
    EXPECT_GE(second, 0);
    UnlockFolder(second);
}

TEST_F(RecordLockTest, AFileSystemWithoutLocksGivesNoLockAndNeverHeld) {
    for (int error : {ENOLCK, EOPNOTSUPP}) {
        platformSeams.lockError = error;
        EXPECT_EQ(LockFolderOf("score.dat"), -1) << error;
    }
    platformSeams.lockError = 0;
    const int lock = LockFolderOf("score.dat");
    EXPECT_GE(lock, 0);
    UnlockFolder(lock);
}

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
    EXPECT_LT(SecondsSince(start), kHangSeconds);
    UnlockFolder(lock);
}

TEST_F(RecordLockTest, NoFolderGivesNoLockAtOnce) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(LockFolderOf("Replay/replay1.dat"), -1);
    EXPECT_EQ(LockFolderOf("nowhere/at/all.dat"), -1);
    EXPECT_EQ(LockFolderOf(nullptr), -1);
    EXPECT_LT(SecondsSince(start), kHangSeconds);
    EXPECT_EQ(UnlockFolder(-1), 0);
}

enum Already { NothingThere, AFileThere, ALinkThere };

struct NewFileCase {
    const char* name;
    Already already;
    bool textMade;  // makeText gives its text, or gives up
};

class NewFileTest : public WorkFolderTest, public ::testing::WithParamInterface<NewFileCase> {};

int MakeText(void* context, char* text, int room) {
    return *static_cast<bool*>(context) ? std::snprintf(text, static_cast<size_t>(room), "1 2 3 ") : -1;
}

TEST_P(NewFileTest, IsMadeWholeOnlyWhereNoFileIs) {
    const NewFileCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("outside.txt", "the player's"));
    if (c.already == AFileThere) {
        ASSERT_TRUE(WriteTextFile("record.new", "there before"));
    }
    if (c.already == ALinkThere) std::filesystem::create_symlink("outside.txt", "record.new");
    const std::string before = DescribePath("record.new");
    bool textMade = c.textMade;
    const int made = CreateFileWhole("record.new", "record.dat", MakeText, &textMade);
    const bool makes = c.already == NothingThere && c.textMade;
    EXPECT_EQ(made, makes ? 0 : -1);
    if (makes) {
        EXPECT_EQ(DescribePath("record.new").substr(0, 5), "file ");
        EXPECT_EQ(ReadTextFile("record.new"), "1 2 3 ");
    } else {
        EXPECT_EQ(DescribePath("record.new"), before);
    }
    EXPECT_EQ(ReadTextFile("outside.txt"), "the player's");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Made, NewFileTest,
    ::testing::Values(NewFileCase{"WhereNothingIs", NothingThere, true},
                      NewFileCase{"NotOverAFile", AFileThere, true}, NewFileCase{"NotThroughALink", ALinkThere, true},
                      NewFileCase{"NotWhenItsTextIsNotMade", NothingThere, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
