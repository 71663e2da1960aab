// Boss5's six gun-battery patterns, each called once per frame of its window
// by the attack timelines: patterns 1-3 while it stands still (attack 1),
// 4-6 while it sways (attack 2). Patterns 4 and 5 take the side they open
// on (0 or 1) as their mode; the others ignore theirs. Each counts its own
// calls in patternTimer and starts from a cleared work area.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss5Pattern1(Enemy& e, int32_t mode);
int FireBoss5Pattern2(Enemy& e, int32_t mode);
int FireBoss5Pattern3(Enemy& e, int32_t mode);
int FireBoss5Pattern4(Enemy& e, int32_t side);
int FireBoss5Pattern5(Enemy& e, int32_t side);
int FireBoss5Pattern6(Enemy& e, int32_t mode);
