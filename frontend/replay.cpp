/*
 * Holds the run's replay and the twelve slots the files are read into.
 */
#include "frontend/replay.h"

ReplayRecord currentReplay;
ReplayRecord replaySlots[kReplaySlotCount];
