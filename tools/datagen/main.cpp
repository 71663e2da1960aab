#include <cstdio>
#include <filesystem>

#include "datagen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    for (const char* sub : {"png", "se", "bgm"}) std::filesystem::create_directories(folder + "/" + sub);
    int failed = GeneratePictures(folder);
    failed |= GenerateSoundEffects(folder);
    failed |= GenerateMusic(folder);
    return failed ? 1 : 0;
}
