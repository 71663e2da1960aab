/*
 * Reads the live enemy pool to choose an x for the pilot to fly under, then turns the ship's
 * distance from that x into a LEFT or RIGHT bit.
 */
#include "support/pilot_steering.h"

#include "combat/player.h"
#include "runtime/input.h"

const Enemy* FindLiveEnemy(int32_t type) {
    // Returns the first match in pool order, and only for active exactly 1.
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == type) return &e;
    return nullptr;
}

const Enemy* FindLiveBoss() {
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && (e.enemyClass == EnemyClassBoss || e.enemyClass == EnemyClassMidBoss)) return &e;
    return nullptr;
}

double PickPilotTargetX() {
    if (const Enemy* boss = FindLiveBoss()) return boss->centerX;
    const Enemy* lowest = nullptr;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.screenState != EnemyScreenStateOnScreen) continue;
        if (e.enemyType == EnemyTypeGroundDecoration || e.enemyType == EnemyTypeWreckage) continue;
        // The largest centerY wins; on a tie the earlier slot stays, because the comparison is
        // strict.
        if (lowest == nullptr || e.centerY > lowest->centerY) lowest = &e;
    }
    return lowest != nullptr ? lowest->centerX : 320;
}

int32_t SteerShipUnder(double targetX) {
    const double dx = targetX - player.centerX;
    // There is a 6 px dead zone. A target at 310 with the ship's centre at 300 gives dx 10, so
    // RIGHT; with the centre at 304, dx is 6 and no bit is set.
    if (dx > 6) return InputBitRight;
    if (dx < -6) return InputBitLeft;
    return 0;
}
