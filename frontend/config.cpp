#include "frontend/config.h"

#include <cstdio>

#include "frontend/record_file.h"
#include "frontend/score_file.h"
#include "platform/text_int.h"

SavedConfig savedConfig;

namespace {

constexpr const char* kConfigFile = "config.dat";
// 1 while a save that another copy's lock held up is still to be written.
int32_t configSaveHeldUp = 0;
// config.dat holds nine short numbers: nothing past its first 64 KB is read,
// so a file of a billion blanks costs no more than one of nine values.
constexpr long kConfigTextLimit = 1 << 16;

// The nine settings in file order.
int32_t* ConfigValues(GameConfig& config) { return &config.shotButton; }
const int32_t* ConfigValues(const GameConfig& config) { return &config.shotButton; }
constexpr int kConfigValueCount = sizeof(GameConfig) / sizeof(int32_t);

bool SameSettings(const GameConfig& a, const GameConfig& b) {
    for (int i = 0; i < kConfigValueCount; ++i)
        if (ConfigValues(a)[i] != ConfigValues(b)[i]) return false;
    return true;
}

// config.dat's values in order over those of `config`: the first one that is
// missing or not a number ends the reading, and *count says how many were
// read. What OpenRecordFile found, or RecordUnreadable after a read error.
int ReadConfigFile(GameConfig& config, int* count) {
    *count = 0;
    std::FILE* file = nullptr;
    const int opened = OpenRecordFile(kConfigFile, &file);
    if (opened != RecordOpened) return opened;
    int32_t* values = ConfigValues(config);
    LimitedText text{file, kConfigTextLimit};
    while (*count < kConfigValueCount && ParseTextInt(text, &values[*count])) *count += 1;
    return CloseRecordFile(file) == 0 ? RecordOpened : RecordUnreadable;
}

}  // namespace

int LoadConfig() {
    // Values after the first that is missing or not a number take their defaults.
    GameConfig read = kDefaultConfig;
    int count = 0;
    const int found = ReadConfigFile(read, &count);
    if (found == RecordMissing) {
        ResetConfig();
    } else {
        // A config.dat that is there but cannot be read is the player's still:
        // this run plays with the defaults and the file stays as it is.
        gameConfig = found == RecordOpened ? read : kDefaultConfig;
    }
    savedConfig = SavedConfig{1, gameConfig};
    return 0;
}

namespace {

int SaveConfigWaiting(int waitMilliseconds) {
    AtomicFile out;
    const int opened = out.Open(kConfigFile);
    // CONFIG saves on every frame, but writes only when this copy changed a
    // setting since its own last write, or the file has gone: another copy
    // of the game on CONFIG in the same folder is not undone every frame.
    const int there = opened == 0 ? out.exists : out.isLink;
    if (there == 1 && savedConfig.known == 1 && SameSettings(gameConfig, savedConfig.settings)) return 0;
    if (opened != 0) {
        // A change the game cannot keep: through a link it says so (once).
        if (out.isLink == 1) TellRecordIsLink(kConfigFile);
        return 0;
    }

    // Another copy inside its own step: this frame writes nothing, and the
    // change, still unsaved, is written on a frame that has the lock.
    RecordFolderLock lock(kConfigFile, waitMilliseconds);
    configSaveHeldUp = lock.HeldElsewhere() ? 1 : 0;
    if (configSaveHeldUp == 1) return kRecordHeldUp;
    GameConfig written = gameConfig;
    if (savedConfig.known == 1) {
        // The settings this copy left as they were keep what the file holds
        // now: another copy's changes stay.
        GameConfig stored = gameConfig;
        int count = 0;
        if (ReadConfigFile(stored, &count) == RecordUnreadable) return 0;
        const int32_t* now = ConfigValues(gameConfig);
        const int32_t* before = ConfigValues(savedConfig.settings);
        int32_t* values = ConfigValues(written);
        for (int i = 0; i < count; ++i)
            if (now[i] == before[i]) values[i] = ConfigValues(stored)[i];
    }
    const int32_t* values = ConfigValues(written);
    for (int i = 0; i < kConfigValueCount; ++i) out.WriteInt(values[i], " ");
    if (out.Commit() == 0) savedConfig = SavedConfig{1, gameConfig};
    // Whoever has the folder enters the ranking's steps kept for it.
    EnterKeptRankingStepsHeld();
    return 0;
}

// How long the way out waits for another copy's step in progress, for each
// of the two records: never long enough to keep Esc from ending the game.
constexpr int kWayOutLockWait = 150;

}  // namespace

int SaveConfig() { return SaveConfigWaiting(0); }

int ResetConfig() {
    // A change of every setting: the defaults go over whatever config.dat
    // holds, another copy's values and hand edits too.
    gameConfig = kDefaultConfig;
    savedConfig.known = 0;
    SaveConfig();
    return 0;
}

int SaveHeldConfig() { return configSaveHeldUp == 1 ? SaveConfigWaiting(kWayOutLockWait) : 0; }

int TakeHeldRecordSteps() {
    TakeHeldRankingSteps(nullptr, kWayOutLockWait);
    SaveHeldConfig();
    return 0;
}
