// Flags that the scenes of every floor share.
#pragma once

#include <cstdint>

extern int32_t gameFrozen;         // the continue or pause screen holds the game
extern int32_t replayPlayback;     // the run is a replay being played back
extern int32_t pauseUsed;          // the run was paused (its replay cannot be saved)
extern int32_t rankingDifficulty;  // the ranking page to show first
extern int32_t returnToTitleMenu;  // the title opens on its menu, not its prompt
extern int32_t rankingExitTarget;  // where the ranking leaves to; kept by ResetGame
