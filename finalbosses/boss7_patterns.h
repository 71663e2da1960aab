// Boss7's seven bullet patterns, the same on every difficulty: 1-3 in
// attack 1, 4 in attack 2, 5 and 6 in attack 3, 7 in attack 4. Each is called
// once a frame by its attack, counts its calls in patternTimer and starts
// from a cleared work area; none takes a mode.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

int FireBoss7Pattern1(Enemy& e, int32_t mode);
int FireBoss7Pattern2(Enemy& e, int32_t mode);
int FireBoss7Pattern3(Enemy& e, int32_t mode);
int FireBoss7Pattern4(Enemy& e, int32_t mode);
int FireBoss7Pattern5(Enemy& e, int32_t mode);
int FireBoss7Pattern6(Enemy& e, int32_t mode);
int FireBoss7Pattern7(Enemy& e, int32_t mode);

// The ring step of pattern 5 for a shot count: 90 degrees for the first 30
// rings, then 45, 30, 20, 15, 10 and from ring 180 on 5.
int32_t GetBoss7RingStep(int32_t shotCounter);
