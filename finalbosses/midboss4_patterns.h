// MidBoss4's five bullet patterns, each called once per frame of its window
// by the attack timelines: patterns 1-3 in attack 1, 4 and 5 in attack 2.
// Pattern 1 takes the side its fans come from (1: the left gun, 0: the
// right); the others ignore their mode. Each counts its own calls in
// patternTimer and starts from a cleared work area. None plays a sound.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireMidBoss4Pattern1(Enemy& e, int32_t side);
int FireMidBoss4Pattern2(Enemy& e, int32_t mode);
int FireMidBoss4Pattern3(Enemy& e, int32_t mode);
int FireMidBoss4Pattern4(Enemy& e, int32_t mode);
int FireMidBoss4Pattern5(Enemy& e, int32_t mode);
