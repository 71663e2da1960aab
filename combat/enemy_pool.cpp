#include "combat/enemy.h"

Enemy enemyPool[kEnemyPoolSize];
Enemy partPool[kPartPoolSize];
int32_t nextEnemySerial;

int Enemy::ResetEnemy() {
    // A few fields survive the reset; the spawn and the stats rewrite them
    // before anything reads them, except launchSpeed and heading.
    Enemy kept{};
    kept.slotIndex = slotIndex;
    kept.launchSpeed = launchSpeed;
    kept.heading = heading;
    kept.phaseBonus[2] = phaseBonus[2];
    kept.phaseBonus[3] = phaseBonus[3];
    kept.phaseTimeLimit[2] = phaseTimeLimit[2];
    kept.phaseTimeLimit[3] = phaseTimeLimit[3];
    *this = kept;
    return 0;
}

int Enemy::ResetEnemyPattern() {
    patternSpeedA = patternSpeedB = 0.0;
    patternAngleA = patternAngleB = 0.0;
    shotCounter = volleyCounter = secondVolleyCounter = 0;
    patternTimer = 0;
    cycleCounter = 0;
    for (double& angle : aimAngle) angle = 0.0;
    patternExtra = 0;
    return 0;
}
