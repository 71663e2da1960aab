// The twelve replay files, Replay/replay1.dat to Replay/replay12.dat, and the
// slots they are read into.
#pragma once

#include <cstdint>

#include "runtime/replay_record.h"

// What LoadReplayFile reports for a slot.
enum ReplaySlotStatus : int32_t {
    ReplaySlotStatusData = 0,
    ReplaySlotStatusNoData = 1,
};

// Writes Replay/replay<slot + 1>.dat from currentReplay, the run's values and
// the buttons and colours of gameConfig. 0 on success and for a negative slot
// (nothing written); -1 when the file could not be written whole, and then
// the old file is left as it was.
int SaveReplayFile(int32_t score, int32_t stage, int32_t difficulty, int32_t weapon, int32_t autoGuard,
                   int32_t misses, int32_t training, int32_t slot);
// Reads Replay/replay<slot + 1>.dat into replaySlots[slot]; status[slot]
// becomes ReplaySlotStatusData or ReplaySlotStatusNoData.
int LoadReplayFile(int32_t status[13], int32_t slot);
// Zeroes replaySlots[slot] in memory; -1 for a slot that does not exist.
int ClearReplaySlot(int32_t slot);

// "Replay/replay<slot + 1>.dat" into path; -1 for a slot outside 0..11.
int GetReplayFilePath(int32_t slot, char* path, int size);
