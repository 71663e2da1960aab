// Checks shared by the death-sequence tests of the mid-bosses and bosses:
// what the sequence spawned, frame by frame, and the random draws of its
// scattered explosions.
#pragma once

#include <cstdint>
#include <vector>

#include "support/behavior_fixture.h"

// One explosion of the kind on every even frame below explosionsBefore and
// one white flash on flashAt, frames counted from firstUpdate (frame 0);
// nothing else of the kind.
void ExpectDeathExplosionsAndFlash(const std::vector<EffectSpawnRecord>& effects, int firstUpdate,
                                   int32_t explosionKind, int explosionsBefore, int flashAt);

// count explosions from draw index first on, each drawing the five
// arguments of scatter in order (x, x, y, y, angle).
void ExpectScatterDraws(const std::vector<int32_t>& draws, size_t first, int count,
                        const std::vector<int32_t>& scatter);
