// The tables of the golden replays' README against what a disk and a folder
// can hold instead of their files: a README that cannot be written whole
// (a full disk, a file-size limit, a folder it may not write in, a link in
// its place) is left as it was and the tool says so and fails; a FIFO, a
// device or a file far too long in place of the README, a replay or its
// states is refused at once with a line, never waited on or read whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

enum TableHazard {
    FileSizeLimit,    // no file of the tool may grow past 4 KB (the README is 8 KB)
    FullDisk,         // the folder is a disk of its own, full
    ReadOnlyFolder,   // the tool may not write in the folder
    ReadmeIsALink,    // README.md points at a copy outside the folder
    ReadmeIsAFifo,
    ReadmeIsHuge,     // 2 GB, sparse
    StatesAreAFifo,   // one replay's states
    StatesAreHuge,
    StatesAreTheZeroDevice,
    ReplayIsTheZeroDevice,
};

struct TableHazardCase {
    const char* name;
    TableHazard hazard;
    const char* mode;  // --write or --check
    int exitCode;
    const char* said;  // in what it printed
};

const char kRow[] = "arcade-doom-trace";  // the replay whose files stand in for another thing
// The replays copied, with their rows of the README: the README keeps all
// its text and tables, less the rows of the others, so the tool reads two
// replays, not 47.
const char* const kCopied[] = {kRow, "arcade-original-guard-off"};

// The golden replays' folder copied into the test's own, as `replays`.
class ReplayTableTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        replays = folder + "/replays";
        ASSERT_TRUE(fs::create_directory(replays));
    }
    void CopyReplays() {
        const fs::path golden = fs::path(TARN_SOURCE_DIR) / "tests/replays";
        std::set<std::string> others;
        for (const auto& entry : fs::directory_iterator(golden)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".dat.gz")) others.insert(name.substr(0, name.size() - 7));
        }
        for (const char* name : kCopied) {
            others.erase(name);
            for (const char* ending : {".dat.gz", ".states"})
                fs::copy_file(golden / (std::string(name) + ending), fs::path(replays) / (std::string(name) + ending));
        }
        std::istringstream lines(ReadTextFile((golden / "README.md").string()));
        std::string readme;
        for (std::string line; std::getline(lines, line);) {
            const size_t end = line.find(" |", 2);
            if (line.rfind("| ", 0) == 0 && end != std::string::npos && others.count(line.substr(2, end - 2))) continue;
            readme += line + "\n";
        }
        ASSERT_TRUE(WriteTextFile(replays + "/README.md", readme));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(replays, fs::perms::owner_all, fs::perm_options::add, ignored);
        WorkFolderTest::TearDown();
    }
    std::string replays;
};

class ReplayTableHazardTest : public ReplayTableTest, public ::testing::WithParamInterface<TableHazardCase> {};

void MakeHugeFile(const std::string& path) {
    fs::remove(path);
    ASSERT_TRUE(WriteTextFile(path, ""));
    fs::resize_file(path, 2ull << 30);
}

void PutInPlace(const std::string& path, const std::string& standIn) {
    fs::remove(path);
    fs::create_symlink(standIn, path);
}

TEST_P(ReplayTableHazardTest, LeavesEveryFileAsItWasAndSaysWhy) {
    const TableHazardCase& c = GetParam();
    std::optional<SmallDisk> disk;
    if (c.hazard == FullDisk) {
        disk.emplace(replays, 1 << 20);
        if (!disk->Ready()) GTEST_SKIP() << "no disk of its own can be mounted here";
    }
    CopyReplays();
    const std::string readme = replays + "/README.md";
    const std::string row = replays + "/" + kRow;

    ChildProgram tool;
    tool.program = TARN_REPLAY_TABLE;
    tool.arguments = {replays, c.mode};
    tool.outputFile = folder + "/stdout.txt";
    tool.errorFile = folder + "/stderr.txt";
    switch (c.hazard) {
    case FileSizeLimit: tool.fileSizeLimit = 4096; break;
    case FullDisk: ASSERT_TRUE(disk->Fill()); break;
    case ReadOnlyFolder:
        if (!MakeReadOnlyForChild(&tool, folder, replays))
            GTEST_SKIP() << "run as root with no other user to become";
        break;
    case ReadmeIsALink:
        fs::copy_file(readme, folder + "/README.md");
        PutInPlace(readme, folder + "/README.md");
        break;
    case ReadmeIsAFifo:
        fs::remove(readme);
        ASSERT_EQ(mkfifo(readme.c_str(), 0644), 0);
        break;
    case ReadmeIsHuge: MakeHugeFile(readme); break;
    case StatesAreAFifo:
        fs::remove(row + ".states");
        ASSERT_EQ(mkfifo((row + ".states").c_str(), 0644), 0);
        break;
    case StatesAreHuge: MakeHugeFile(row + ".states"); break;
    case StatesAreTheZeroDevice: PutInPlace(row + ".states", "/dev/zero"); break;
    case ReplayIsTheZeroDevice: PutInPlace(row + ".dat.gz", "/dev/zero"); break;
    }
    const std::string names = NamesEndingWith(replays, "");
    const std::string before = FileIdentity(readme) + " / " + FileIdentity(row + ".states") + " / " +
                               FileIdentity(row + ".dat.gz");

    // A FIFO read would wait for ever, a 2 GB file take a minute and gigabytes.
    EXPECT_EQ(RunChildToItsEnd(tool, 60), c.exitCode);
    const std::string said = ReadTextFile(folder + "/stdout.txt") + ReadTextFile(folder + "/stderr.txt");
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(FileIdentity(readme) + " / " + FileIdentity(row + ".states") + " / " + FileIdentity(row + ".dat.gz"),
              before);
    EXPECT_EQ(NamesEndingWith(replays, ""), names);
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, ReplayTableHazardTest,
    ::testing::Values(
        TableHazardCase{"FileSizeLimit", FileSizeLimit, "--write", 2, "README.md: cannot write it (File too large)"},
        TableHazardCase{"FullDisk", FullDisk, "--write", 2, "README.md: cannot write it (No space left on device)"},
        TableHazardCase{"ReadOnlyFolder", ReadOnlyFolder, "--write", 2, "README.md: cannot write it (Permission denied)"},
        TableHazardCase{"ReadmeIsALink", ReadmeIsALink, "--write", 2, "README.md: cannot write it (a link"},
        TableHazardCase{"ReadmeIsAFifo", ReadmeIsAFifo, "--check", 2, "README.md: cannot read it (a FIFO"},
        TableHazardCase{"ReadmeIsHuge", ReadmeIsHuge, "--check", 2,
                        "README.md: cannot read it (2147483648 bytes, more than"},
        TableHazardCase{"StatesAreAFifo", StatesAreAFifo, "--check", 1,
                        "arcade-doom-trace: no states arcade-doom-trace.states (a FIFO, not a regular file)"},
        TableHazardCase{"StatesAreHuge", StatesAreHuge, "--check", 1,
                        "arcade-doom-trace: no states arcade-doom-trace.states (2147483648 bytes, more than"},
        TableHazardCase{"StatesAreTheZeroDevice", StatesAreTheZeroDevice, "--check", 1,
                        "arcade-doom-trace: no states arcade-doom-trace.states (a device, not a regular file)"},
        TableHazardCase{"ReplayIsTheZeroDevice", ReplayIsTheZeroDevice, "--check", 1,
                        "arcade-doom-trace: no replay arcade-doom-trace.dat.gz (a device, not a regular file)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Written whole where it can be: the tables as the files make them, the
// old README's bits kept, nothing else left in the folder.
TEST_F(ReplayTableTest, WritesTheReadmeWholeKeepingItsBits) {
    CopyReplays();
    const std::string readme = replays + "/README.md";
    const std::string golden = ReadTextFile(readme);
    std::string stale = golden;
    const std::string score = "| 91590 |";  // arcade-original-guard-off's
    ASSERT_NE(stale.find(score), std::string::npos);
    stale.replace(stale.find(score), score.size(), "| 91591 |");
    ASSERT_TRUE(WriteTextFile(readme, stale));
    ASSERT_EQ(chmod(readme.c_str(), 0640), 0);
    const std::string names = NamesEndingWith(replays, "");

    ChildProgram tool;
    tool.program = TARN_REPLAY_TABLE;
    tool.arguments = {replays, "--write"};
    EXPECT_EQ(RunChildToItsEnd(tool, 60), 0);
    EXPECT_EQ(ReadTextFile(readme), golden);
    struct stat status {};
    ASSERT_EQ(stat(readme.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(NamesEndingWith(replays, ""), names);
    // Every row agrees with its files: a hazard's row alone fails a check.
    tool.arguments = {replays, "--check"};
    EXPECT_EQ(RunChildToItsEnd(tool, 60), 0);
}

}  // namespace
