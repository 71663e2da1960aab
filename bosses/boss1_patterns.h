// Boss1's seven bullet patterns, each called once per frame of its window by
// the attack timelines: patterns 1-4 in attack 1, 5-7 in attack 2. Patterns
// 1 and 3 take the timeline's mode (0 or 1); the others ignore theirs. Each
// counts its own calls in patternTimer and starts from a cleared work area.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss1Pattern1(Enemy& e, int32_t mode);
int FireBoss1Pattern2(Enemy& e, int32_t mode);
int FireBoss1Pattern3(Enemy& e, int32_t mode);
int FireBoss1Pattern4(Enemy& e, int32_t mode);
int FireBoss1Pattern5(Enemy& e, int32_t mode);
int FireBoss1Pattern6(Enemy& e, int32_t mode);
int FireBoss1Pattern7(Enemy& e, int32_t mode);
