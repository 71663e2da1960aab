// The tools' scratch folders go however the tool ends, with all they hold,
// and nothing outside them goes with them. Each case runs in a child of
// its own, so this program's own signals and exit stay as they were.
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/headless_game.h"

namespace fs = std::filesystem;

namespace {

class TemporaryFolderTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        temporary = folder + "/tmp";
        outside = folder + "/outside";
        ASSERT_TRUE(fs::create_directory(temporary));
        ASSERT_TRUE(fs::create_directory(outside));
        ASSERT_TRUE(WriteTextFile(outside + "/kept.txt", "kept"));
    }

    // In the child: a folder as a tool fills it, with links out of it, and
    // the child working in it. Ends the child when it cannot be made.
    std::string MakeAndFill(const std::string& tmpdir = "") const {
        setenv("TMPDIR", tmpdir.empty() ? temporary.c_str() : tmpdir.c_str(), 1);
        const std::string made = MakeTemporaryFolder("tarn-test");
        std::error_code error;
        fs::create_directories(made + "/Replay/deeper", error);
        fs::create_directory_symlink(outside, made + "/png", error);
        fs::create_symlink(outside + "/kept.txt", made + "/kept.txt", error);
        if (made.empty() || error || !WriteTextFile(made + "/config.dat", "x") ||
            !WriteTextFile(made + "/Replay/deeper/replay1.dat", "x"))
            std::_Exit(90);
        fs::current_path(made, error);
        return made;
    }

    std::vector<std::string> LeftInTemporary() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(temporary)) left.push_back(entry.path().filename().string());
        return left;
    }

    std::string temporary, outside;
};

struct EndingCase {
    const char* name;
    void (*end)();
    std::function<bool(int)> ended;  // what the wait status shows
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class TemporaryFolderEndingTest : public TemporaryFolderTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TemporaryFolderEndingTest, IsGoneAndWhatItLinksToIsNot) {
    EXPECT_EXIT(
        {
            MakeAndFill();
            GetParam().end();
            std::_Exit(91);  // the process went on
        },
        GetParam().ended, "");
    EXPECT_EQ(LeftInTemporary(), std::vector<std::string>{});
    EXPECT_EQ(ReadTextFile(outside + "/kept.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TemporaryFolderEndingTest,
    ::testing::Values(
        // Returning from main is calling exit.
        EndingCase{"Exits", [] { std::exit(0); }, ::testing::ExitedWithCode(0)},
        EndingCase{"ExitsWithAnError", [] { std::exit(2); }, ::testing::ExitedWithCode(2)},
        EndingCase{"Terminated", [] { raise(SIGTERM); }, ::testing::KilledBySignal(SIGTERM)},
        EndingCase{"Interrupted", [] { raise(SIGINT); }, ::testing::KilledBySignal(SIGINT)},
        EndingCase{"HungUp", [] { raise(SIGHUP); }, ::testing::KilledBySignal(SIGHUP)},
        // As `timeout` and kill send it, to the process rather than a thread.
        EndingCase{"TerminatedFromOutside", [] { kill(getpid(), SIGTERM); }, ::testing::KilledBySignal(SIGTERM)}),
    [](const auto& info) { return std::string(info.param.name); });

// TMPDIR named from the working folder: the folder is found again from
// inside it.
TEST_F(TemporaryFolderTest, ARelativeTmpdirIsFoundFromWhereverTheToolWent) {
    EXPECT_EXIT(
        {
            MakeAndFill("tmp");
            raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(LeftInTemporary(), std::vector<std::string>{});
}

// A forked copy of the tool (the autoplayer's searches) ending in any way
// leaves the folder the tool still works in.
TEST_F(TemporaryFolderTest, AForkedChildEndingLeavesItsParentsFolder) {
    EXPECT_EXIT(
        {
            const std::string made = MakeAndFill();
            for (int signal : {0, SIGTERM}) {
                const pid_t child = fork();
                if (child == 0) {
                    if (signal) raise(signal);
                    std::exit(0);
                }
                int status = 0;
                waitpid(child, &status, 0);
                if (!fs::exists(made + "/Replay/deeper/replay1.dat")) std::_Exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(LeftInTemporary(), std::vector<std::string>{});
}

// Started with nohup, or in the background of a script, a tool keeps the
// signals it was given ignored.
TEST_F(TemporaryFolderTest, AnIgnoredSignalStaysIgnored) {
    EXPECT_EXIT(
        {
            signal(SIGHUP, SIG_IGN);
            const std::string made = MakeAndFill();
            raise(SIGHUP);
            std::_Exit(fs::exists(made + "/config.dat") ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Removed when the tool is done with it; a folder it did not make is left.
TEST_F(TemporaryFolderTest, IsRemovedAtOnceWhenAskedAndNothingElseIs) {
    EXPECT_EXIT(
        {
            const std::string made = MakeAndFill();
            fs::current_path(outside);
            RemoveTemporaryFolder(outside);
            RemoveTemporaryFolder(made);
            if (fs::exists(made) || !fs::exists(outside + "/kept.txt")) std::_Exit(3);
            std::_Exit(fs::path(made).parent_path() == fs::path(temporary) ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(LeftInTemporary(), std::vector<std::string>{});
}

}  // namespace
