// A boss's bullet patterns under test: the one-enemy fixture with the body
// held still where it was spawned, and a pattern called as its timeline
// calls it, once a frame, each call logged as one "update" (call n is
// update n + 1).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "combat/behavior_kit.h"
#include "support/behavior_fixture.h"

class BossPatternTest : public BehaviorTest {
protected:
    // Spawns at playfield (x, y) with its centre set, as its first update would set it.
    Enemy& SpawnStillBoss(double x, double y, int32_t type);
    // calls calls of patterns[pattern] on the given level; before runs ahead of each call.
    void CallPattern(int pattern, int32_t mode, int32_t level, int calls,
                     const std::function<void(int call)>& before = {});
    std::vector<BulletSpawnRecord> OfCall(int call) const { return BulletsOfUpdate(call + 1); }
    std::vector<int> FiringCalls() const;
    // Where a muzzle is on the still body, and the aim from there.
    double MuzzleX(double dx) const { return boss->centerX + dx; }
    double MuzzleY(double dy) const { return boss->centerY + dy; }
    double AimFrom(double dx, double dy) const;

    // The boss's patterns by number, from 1 (entry 0 is not used).
    const EnemyPattern* patterns = nullptr;
    Enemy* boss = nullptr;
};
