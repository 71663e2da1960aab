// config.dat: the settings of runtime/game_config.h, read at start and
// written by the CONFIG screen.
#pragma once

#include "runtime/game_config.h"

int LoadConfig();
int SaveConfig();
int ResetConfig();
