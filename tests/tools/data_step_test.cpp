// The build's data step names every file it makes, so that a build remakes
// the data when any of it is missing and does nothing while it is whole: the
// names it knows are exactly the files a run of the generator leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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
    const fs::path folder = fs::temp_directory_path() / ("tarn_data_step_" + std::to_string(getpid()));
    fs::remove_all(folder);
    // The generator checks the files it wrote against the list itself; the
    // folder is looked at as well, for a file written past that check.
    const std::string command = std::string("\"") + TARN_DATAGEN + "\" \"" + folder.string() + "\" --expect \"" +
                                TARN_DATA_LIST + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> made;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) made.insert(entry.path().lexically_relative(folder).generic_string());
    fs::remove_all(folder);

    const std::set<std::string> listed = ListedFiles();
    ASSERT_FALSE(listed.empty()) << TARN_DATA_LIST;
    for (const std::string& name : made) EXPECT_TRUE(listed.count(name)) << name << " is made but not named";
    for (const std::string& name : listed) EXPECT_TRUE(made.count(name)) << name << " is named but not made";
}

}  // namespace
