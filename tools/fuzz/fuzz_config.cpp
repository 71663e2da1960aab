// config.dat as the game reads it at start: any file loads nine settings,
// and saving them and loading the saved file gives the same nine back.
#include <cstring>

#include "frontend/config.h"
#include "tools/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile("config.dat", data, size);
    LoadConfig();
    GameConfig loaded = gameConfig;
    // Every value written, as by a copy that has not saved before: a save of
    // settings unchanged since the load would write nothing.
    savedConfig = SavedConfig{};
    SaveConfig();
    gameConfig = GameConfig{};
    LoadConfig();
    fuzz::Check(std::memcmp(&loaded, &gameConfig, sizeof loaded) == 0, "settings changed on a save and load");
    return 0;
}
