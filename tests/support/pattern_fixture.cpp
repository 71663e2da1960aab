/*
 * Drives one numbered boss pattern from a body held still. SpawnStillBoss fixes the centre once.
 * CallPattern then calls the pattern repeatedly and counts each call as an update, so the bullets
 * of call p are captured under update p + 1. FiringCalls maps those updates back to 0-based calls.
 */
#include "support/pattern_fixture.h"

#include "combat/player.h"

Enemy& BossPatternTest::SpawnStillBoss(double x, double y, int32_t type) {
    boss = &SpawnOne(x, y, type);
    // The centre is set here by hand, and nothing below moves the body, so MuzzleX, MuzzleY and
    // AimFrom stay fixed from this point.
    boss->centerX = boss->posX + boss->width / 2;
    boss->centerY = boss->posY + boss->height / 2;
    return *boss;
}

void BossPatternTest::CallPattern(int pattern, int32_t mode, int32_t level, int calls,
                                  const std::function<void(int call)>& before) {
    boss->patternLevel = level;
    for (int p = 0; p < calls; ++p) {
        if (before) before(p);
        ++updatesRun;
        patterns[pattern](*boss, mode);
        CaptureSpawns();
    }
}

std::vector<int> BossPatternTest::FiringCalls() const {
    std::vector<int> calls;
    // Update u holds call u - 1, so a pattern that fires on updates 1 and 4 fired on calls 0 and
    // 3.
    for (int u : FiringUpdates()) calls.push_back(u - 1);
    return calls;
}

double BossPatternTest::AimFrom(double dx, double dy) const { return GetAngleToPlayer(MuzzleX(dx), MuzzleY(dy)); }
