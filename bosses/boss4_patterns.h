// Boss4's eight bullet patterns, each called once per frame of its window by
// the attack timelines: patterns 1-3 in attack 1, 4-6 in attack 2 while the
// boss is upside down, 7 and 8 in attack 3. None takes a mode or plays a
// sound. Each counts its own calls in patternTimer and starts from a
// cleared work area.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss4Pattern1(Enemy& e, int32_t mode);
int FireBoss4Pattern2(Enemy& e, int32_t mode);
int FireBoss4Pattern3(Enemy& e, int32_t mode);
int FireBoss4Pattern4(Enemy& e, int32_t mode);
int FireBoss4Pattern5(Enemy& e, int32_t mode);
int FireBoss4Pattern6(Enemy& e, int32_t mode);
int FireBoss4Pattern7(Enemy& e, int32_t mode);
int FireBoss4Pattern8(Enemy& e, int32_t mode);
