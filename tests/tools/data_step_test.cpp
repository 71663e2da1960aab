// The build's data step names every file it makes, so that a build remakes
// the data when any of it is missing and does nothing while it is whole: the
// names it knows are exactly the files a run of the generator leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "generated_sheets.h"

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

}  // namespace
