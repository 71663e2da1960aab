// A file written whole: whatever stood at its name is replaced by a regular
// file holding exactly the new bytes, a link by a file of its own (what it
// points at left alone), a folder not at all; no temporary file is left, and
// a signal that would end the process mid-write waits until the old file is
// back in place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_write.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

struct StandingCase {
    const char* name;
    void (*put)();       // what stands at "data.g" before
    int result;          // what the write returns
    const char* after;   // DescribePath of "data.g" after
};

const StandingCase kStanding[] = {
    {"Nothing", [] {}, 0, "file 644 new bytes"},
    {"AFileOfItsOwnBits",
     [] {
         WriteTextFile("data.g", "old");
         chmod("data.g", 0640);
     },
     0, "file 640 new bytes"},
    // A link into a folder outside the build: the link goes, the file it
    // pointed at stays as it was.
    {"ALinkToAFileOutside", [] { symlink("outside/kept.txt", "data.g"); }, 0, "file 644 new bytes"},
    {"ALinkToNothing", [] { symlink("outside/none", "data.g"); }, 0, "file 644 new bytes"},
    {"AFolder", [] { fs::create_directory("data.g"); }, EISDIR, "folder 755"},
};

class FileWriteTest : public WorkFolderTest, public ::testing::WithParamInterface<StandingCase> {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        previousMask = umask(022);
        ASSERT_TRUE(fs::create_directory("outside"));
        ASSERT_TRUE(WriteTextFile("outside/kept.txt", "kept"));
    }
    void TearDown() override {
        umask(previousMask);
        WorkFolderTest::TearDown();
    }
    mode_t previousMask = 0;
};

TEST_P(FileWriteTest, ReplacesWhatStandsAtTheNameAndNothingElse) {
    const StandingCase& c = GetParam();
    c.put();
    const std::string text = "new bytes";
    EXPECT_EQ(WriteFileWhole("data.g", text.data(), text.size()), c.result);
    EXPECT_EQ(DescribePath("data.g"), c.after);
    EXPECT_EQ(DescribePath("outside/kept.txt"), "file 644 kept");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(Standing, FileWriteTest, ::testing::ValuesIn(kStanding),
                         [](const auto& info) { return std::string(info.param.name); });

using FileWriteEndTest = WorkFolderTest;

// A write past the file-size limit sends SIGXFSZ; its handler here sends
// SIGTERM, as a `timeout` would in the middle of the write. The write fails,
// its temporary file goes, and only then does SIGTERM end the process.
void SendTerminate(int) { raise(SIGTERM); }

TEST_F(FileWriteEndTest, AnEndingSignalMidWriteWaitsTillTheOldFileIsBackAlone) {
    ASSERT_TRUE(WriteTextFile("data.g", "old"));
    EXPECT_EXIT(
        {
            struct sigaction handler {};
            handler.sa_handler = SendTerminate;
            sigemptyset(&handler.sa_mask);
            sigaction(SIGXFSZ, &handler, nullptr);
            signal(SIGTERM, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            const std::string text(65536, 'x');
            WriteFileWhole("data.g", text.data(), text.size());
            std::_Exit(0);  // the signal never came
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(ReadTextFile("data.g"), "old");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

}  // namespace
