// A hash of the game state that a run changes frame by frame, field by field
// (never raw bytes: struct padding is not part of the state).
#pragma once

#include <cstdint>

uint64_t HashGameState();
