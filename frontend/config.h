// config.dat: the settings of runtime/game_config.h, read at start and
// written by the CONFIG screen.
#pragma once

#include "runtime/game_config.h"

int LoadConfig();
int SaveConfig();
int ResetConfig();

// This copy's settings as it last read config.dat at start or wrote it:
// a save writes only the settings changed since (known 0: every one), so two
// copies of the game on CONFIG in one folder keep each its own changes.
struct SavedConfig {
    int32_t known = 0;
    GameConfig settings{};
};
extern SavedConfig savedConfig;
