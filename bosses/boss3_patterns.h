// Boss3's nine bullet patterns, each called once per frame of its window by
// the attack timelines: patterns 1-5 in attack 1, pattern 6 (from the core
// the body leaves behind) in attack 2, 7-9 in attack 3. Pattern 4 takes the
// timeline's mode (0 turns its rings one way, 1 the other and faster); the
// others ignore theirs. Each counts its own calls in patternTimer and starts
// from a cleared work area.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss3Pattern1(Enemy& e, int32_t mode);
int FireBoss3Pattern2(Enemy& e, int32_t mode);
int FireBoss3Pattern3(Enemy& e, int32_t mode);
int FireBoss3Pattern4(Enemy& e, int32_t mode);
int FireBoss3Pattern5(Enemy& e, int32_t mode);
int FireBoss3Pattern6(Enemy& e, int32_t mode);
int FireBoss3Pattern7(Enemy& e, int32_t mode);
int FireBoss3Pattern8(Enemy& e, int32_t mode);
int FireBoss3Pattern9(Enemy& e, int32_t mode);
