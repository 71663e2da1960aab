// config.dat: the settings of runtime/game_config.h, read at start and
// written by the CONFIG screen.
#pragma once

#include "runtime/game_config.h"

int LoadConfig();
// 0; kRecordHeldUp (record_file.h) when another copy held the folder and
// nothing was written: the change stays unsaved for the next save.
int SaveConfig();
int ResetConfig();
// SaveConfig again when the last one was held up by another copy.
int SaveHeldConfig();

// This copy's settings as it last read config.dat at start or wrote it:
// a save writes only the settings changed since (known 0: every one, as
// after RESET CONFIG), so two copies of the game on CONFIG in one folder
// keep each its own changes.
struct SavedConfig {
    int32_t known = 0;
    GameConfig settings{};
};
extern SavedConfig savedConfig;
