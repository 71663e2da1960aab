// The records every floor shares: the settings, the run being recorded or
// played back, the twelve replay slots and the shared flags.
#include "runtime/game_config.h"
#include "runtime/game_flags.h"
#include "runtime/replay_record.h"

#include "platform/platform.h"

GameConfig gameConfig;
GameConfig replayConfig;

ReplayRecord currentReplay;
// 9.6 MB that REPLAY MODE fills at once: lent huge pages (the whole 2 MB
// pages inside it) before anything touches them.
ReplayRecord replaySlots[kReplaySlotCount];
namespace {
const int slotsLent = (LendHugePages(replaySlots, sizeof replaySlots), 0);
}  // namespace

int32_t gameFrozen;
int32_t replayPlayback;
int32_t pauseUsed;
int32_t rankingDifficulty;
int32_t returnToTitleMenu;
int32_t rankingExitTarget;
