// Stage-4 enemy behaviours. Not built yet: each does nothing, so the enemy only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateBroadsideCraft() { return 0; }
int Enemy::UpdateGroundCannon() { return 0; }
int Enemy::UpdateStreamGunship() { return 0; }
int Enemy::UpdateLightTank() { return 0; }
int Enemy::UpdateStage4Battleship() { return 0; }
int Enemy::FireGroundCannonDeathShot() { return 0; }
