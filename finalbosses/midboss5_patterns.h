// MidBoss5's four bullet patterns, each called once per frame of its window:
// patterns 1-3 by the timeline of attack 1, pattern 4 for the whole of
// attack 2. Pattern 2 also launches the Mines. Each counts its own calls in
// patternTimer and starts from a cleared work area; none plays a sound.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireMidBoss5Pattern1(Enemy& e, int32_t mode);
int FireMidBoss5Pattern2(Enemy& e, int32_t mode);
int FireMidBoss5Pattern3(Enemy& e, int32_t mode);
int FireMidBoss5Pattern4(Enemy& e, int32_t mode);
