// One boss pattern called as its attack timeline calls it, once per frame
// for the length of its window, from a body held still: the one-enemy
// fixture with the calls counted as updates (call p is update p + 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/behavior_kit.h"
#include "support/behavior_fixture.h"

// A pattern's whole window on a level: the bullets it fires over it and
// the first calls that fire.
struct PatternWindowCase {
    int pattern;  // its number in the boss's family
    int32_t mode;
    int32_t level;
    int calls;  // the length of its window in the timeline
    int bullets;
    std::vector<int> firstFiringCalls;
};

// "Pattern3Mode1Hell", say.
std::string PatternWindowName(const PatternWindowCase& c);

class PatternTest : public BehaviorTest {
protected:
    // Spawns the boss at playfield (x, y) with its centre worked out, as the
    // first update would, and keeps it still.
    Enemy& SpawnStill(double x, double y, int32_t type);
    // calls calls of the pattern on a level (0 HEAVEN, 1 ORIGINAL, 2 HELL);
    // before(p) runs ahead of call p (to move the player, say).
    void CallPattern(EnemyPattern pattern, int32_t mode, int32_t level, int calls,
                     const std::function<void(int call)>& before = {});
    // The same for the boss's pattern by number, from the table in patterns.
    void CallPattern(int pattern, int32_t mode, int32_t level, int calls,
                     const std::function<void(int call)>& before = {}) {
        CallPattern(patterns[pattern], mode, level, calls, before);
    }
    std::vector<BulletSpawnRecord> OfCall(int p) const { return BulletsOfUpdate(p + 1); }
    // The calls (0-based) that fired at least one bullet.
    std::vector<int> FiringCalls() const;
    // Calls the pattern over the case's window and checks what it fired.
    void ExpectWholeWindow(EnemyPattern pattern, const PatternWindowCase& c);
    // Where a muzzle at (dx, dy) from the still centre is, and the direction
    // from there to the player.
    double MuzzleX(double dx) const { return boss->centerX + dx; }
    double MuzzleY(double dy) const { return boss->centerY + dy; }
    double AimFrom(double dx, double dy) const;

    // The boss's patterns by number, from 1 (entry 0 is not used), for the
    // numbered CallPattern.
    const EnemyPattern* patterns = nullptr;
    Enemy* boss = nullptr;
};

std::string PatternLevelName(int32_t level);
