#include "frontend/config.h"

#include <cstdio>

#include "frontend/record_file.h"

namespace {

constexpr const char* kConfigFile = "config.dat";

// The nine settings in file order.
int32_t* ConfigValues(GameConfig& config) { return &config.shotButton; }
constexpr int kConfigValueCount = sizeof(GameConfig) / sizeof(int32_t);

}  // namespace

int LoadConfig() {
    std::FILE* file = nullptr;
    const int opened = OpenRecordFile(kConfigFile, &file);
    if (opened == RecordMissing) {
        ResetConfig();
        return 0;
    }
    // A config.dat that is there but cannot be read is the player's still:
    // this run plays with the defaults and the file stays as it is.
    gameConfig = kDefaultConfig;
    if (opened != RecordOpened) return 0;
    // Values are read in order; the first one that is missing or not a number
    // ends the reading, and it and all after it take their defaults.
    int32_t* values = ConfigValues(gameConfig);
    for (int i = 0; i < kConfigValueCount; ++i)
        if (!ReadRecordInt(file, &values[i])) break;
    if (CloseRecordFile(file) != 0) gameConfig = kDefaultConfig;
    return 0;
}

int SaveConfig() {
    AtomicFile out;
    if (out.Open(kConfigFile) != 0) return 0;
    const int32_t* values = ConfigValues(gameConfig);
    for (int i = 0; i < kConfigValueCount; ++i) out.WriteInt(values[i], " ");
    out.Commit();
    return 0;
}

int ResetConfig() {
    gameConfig = kDefaultConfig;
    SaveConfig();
    return 0;
}
