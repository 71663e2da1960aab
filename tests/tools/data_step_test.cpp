// The build's data step names every file it makes, so that a build remakes
// the data when any of it is missing and does nothing while it is whole: the
// names it knows are exactly the files a run of the generator leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "generated_sheets.h"
#include "support/child_process.h"
#include "support/headless_game.h"

namespace {

std::set<std::string> ListedFiles() {
    std::set<std::string> listed;
    std::ifstream list(TARN_DATA_LIST);
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) listed.insert(line);
    return listed;
}

TEST(DataStep, NamesExactlyTheFilesTheGeneratorMakes) {
    namespace fs = std::filesystem;
    // Every file in the folder, whichever way the generator wrote it.
    const fs::path folder = SecondGeneratorRun();
    ASSERT_FALSE(folder.empty());
    std::set<std::string> made;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) made.insert(entry.path().lexically_relative(folder).generic_string());

    const std::set<std::string> listed = ListedFiles();
    ASSERT_FALSE(listed.empty()) << TARN_DATA_LIST;
    for (const std::string& name : made) EXPECT_TRUE(listed.count(name)) << name << " is made but not named";
    for (const std::string& name : listed) EXPECT_TRUE(made.count(name)) << name << " is named but not made";
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using DataWriteTest = WorkFolderTest;

// The generator over the files of a build before, on a disk that takes no
// file past 64 KB, with one file missing and one a link to a file outside
// the build: every file is then the new one whole or the old one as it was,
// each that could not be written is named and fails the run, the link is
// replaced by a file of its own and the file outside is left alone.
TEST_F(DataWriteTest, EachFileIsWrittenWholeOrLeftAndNeverThroughALink) {
    namespace fs = std::filesystem;
    const std::set<std::string> listed = ListedFiles();
    ASSERT_FALSE(listed.empty()) << TARN_DATA_LIST;
    const fs::path data = folder + "/game";
    for (const std::string& name : listed) {
        fs::create_directories((data / name).parent_path());
        ASSERT_TRUE(WriteTextFile((data / name).string(), "old " + name));
    }
    const std::string linked = "png/atari.g", missing = "bgm/me-sleeping.mid";
    ASSERT_TRUE(listed.count(linked) && listed.count(missing));
    ASSERT_TRUE(WriteTextFile(folder + "/outside.txt", "outside"));
    fs::remove(data / linked);
    fs::create_symlink(folder + "/outside.txt", data / linked);
    fs::remove(data / missing);

    ChildProgram generator;
    generator.program = TARN_DATAGEN;
    generator.arguments = {data.string()};
    generator.errorFile = folder + "/stderr.txt";
    generator.fileSizeLimit = 64 << 10;
    EXPECT_EQ(RunChildToItsEnd(generator, 300), 1);
    const std::string said = ReadTextFile(folder + "/stderr.txt");

    int written = 0, left = 0;
    for (const std::string& name : listed) {
        const std::string bytes = FileBytes(data / name);
        const bool named = said.find("cannot write " + (data / name).string() + " (File too large)") != std::string::npos;
        if (bytes == FileBytes(fs::path(TARN_GAME_DIR) / name)) {
            ++written;
            EXPECT_FALSE(named) << name;
            EXPECT_FALSE(fs::is_symlink(data / name)) << name;
        } else {
            ++left;
            EXPECT_EQ(bytes, "old " + name) << name << " is neither the new file nor the old";
            EXPECT_TRUE(named) << name << " was not written, and the generator did not say so\n" << said;
        }
    }
    EXPECT_GT(written, 0);
    EXPECT_GT(left, 0);
    EXPECT_EQ(FileBytes(data / linked), FileBytes(fs::path(TARN_GAME_DIR) / linked));
    EXPECT_EQ(ReadTextFile(folder + "/outside.txt"), "outside");
    std::set<std::string> there;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data))
        if (!entry.is_directory()) there.insert(entry.path().lexically_relative(data).generic_string());
    EXPECT_EQ(there, listed);
}

}  // namespace
