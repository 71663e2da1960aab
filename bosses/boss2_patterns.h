// Boss2's eight bullet patterns, each called once per frame of its window by
// the attack timelines: patterns 1-3 in attack 1, 4-6 in attack 2, 7-8 in
// attack 3. Pattern 5 takes the timeline's mode as its gun (0 the right side
// gun, 1 the left, 2 both) and pattern 6 as its variant (0 or 1); the others
// ignore theirs. Each counts its own calls in patternTimer and starts from a
// cleared work area. None plays a sound or draws a random number.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss2Pattern1(Enemy& e, int32_t mode);
int FireBoss2Pattern2(Enemy& e, int32_t mode);
int FireBoss2Pattern3(Enemy& e, int32_t mode);
int FireBoss2Pattern4(Enemy& e, int32_t mode);
int FireBoss2Pattern5(Enemy& e, int32_t mode);
int FireBoss2Pattern6(Enemy& e, int32_t mode);
int FireBoss2Pattern7(Enemy& e, int32_t mode);
int FireBoss2Pattern8(Enemy& e, int32_t mode);
