// Damage, bar time limits and the removal of an enemy. Only the removal
// itself is built so far: shots do not hurt enemies yet and bars have no
// time limit.
#include "combat/enemy.h"

int Enemy::CollideEnemyWithShots() { return 0; }

int Enemy::TickEnemyPhaseTimer() { return 0; }

int Enemy::KillEnemy() {
    // Rewards, death shots, wreckage, explosions, the parts, the gauge and the
    // stage flags arrive with damage and kills; freeing the slot stays the
    // last step.
    ResetEnemy();
    return 0;
}
