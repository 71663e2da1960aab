#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "datagen.h"
#include "written_files.h"

namespace {

// Compares the files written (under the folder) with the list, one name a
// line relative to the folder, and prints every difference. Returns 0 when
// they are the same.
int CheckAgainstList(const std::string& folder, const char* listPath) {
    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "datagen: cannot read %s\n", listPath);
        return 1;
    }
    std::set<std::string> expected;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) expected.insert(line);
    std::set<std::string> written;
    for (const std::string& path : WrittenFiles())
        written.insert(path.compare(0, folder.size() + 1, folder + "/") == 0 ? path.substr(folder.size() + 1) : path);
    int differ = 0;
    for (const std::string& name : written)
        if (!expected.count(name)) {
            std::fprintf(stderr, "datagen: wrote %s, which %s does not list\n", name.c_str(), listPath);
            differ = 1;
        }
    for (const std::string& name : expected)
        if (!written.count(name)) {
            std::fprintf(stderr, "datagen: did not write %s, which %s lists\n", name.c_str(), listPath);
            differ = 1;
        }
    return differ;
}

} // namespace

// tarn_datagen GAME_FOLDER [--expect LIST]: makes every file of the game's
// data; with --expect, fails unless it wrote exactly the files of LIST.
int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) fails as on a full disk and
    // is said, rather than ending the run half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    const bool check = argc == 4 && std::strcmp(argv[2], "--expect") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER [--expect LIST]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    for (const char* sub : {"png", "se", "bgm"}) std::filesystem::create_directories(folder + "/" + sub);
    int failed = GeneratePictures(folder);
    failed |= GenerateSoundEffects(folder);
    failed |= GenerateMusic(folder);
    if (check) failed |= CheckAgainstList(folder, argv[3]);
    return failed ? 1 : 0;
}
