// Boss6's seven bullet patterns, called by the attack timelines: patterns
// 1-3 in attack 1, 4-5 in attack 2, 6-7 in attack 3 from the ring of
// orbiting gun points. Pattern 2 fires its whole diamond in one call and
// takes its size (0, 1 or 2) as its mode; the others are called once per
// frame of their window, count their calls in patternTimer and ignore their
// mode.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss6Pattern1(Enemy& e, int32_t mode);
int FireBoss6Pattern2(Enemy& e, int32_t size);
int FireBoss6Pattern3(Enemy& e, int32_t mode);
int FireBoss6Pattern4(Enemy& e, int32_t mode);
int FireBoss6Pattern5(Enemy& e, int32_t mode);
int FireBoss6Pattern6(Enemy& e, int32_t mode);
int FireBoss6Pattern7(Enemy& e, int32_t mode);

// The orbiting gun points of attack 3.
constexpr int32_t kBoss6OrbitGuns = 12;
