// The records every floor shares: the settings, the run being recorded or
// played back, the twelve replay slots and the shared flags.
#include "runtime/game_config.h"
#include "runtime/game_flags.h"
#include "runtime/replay_record.h"

GameConfig gameConfig;
GameConfig replayConfig;

ReplayRecord currentReplay;
ReplayRecord replaySlots[kReplaySlotCount];

int32_t gameFrozen;
int32_t replayPlayback;
int32_t pauseUsed;
int32_t rankingDifficulty;
int32_t returnToTitleMenu;
int32_t rankingExitTarget;
