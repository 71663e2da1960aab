// Stage-1 enemy behaviours. Not built yet: each does nothing, so the enemy only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateSmallFighter() { return 0; }
int Enemy::UpdateSpreadGunship() { return 0; }
int Enemy::UpdateHomingFighter() { return 0; }
int Enemy::UpdateBurstCraft() { return 0; }
int Enemy::UpdateTriGunCraft() { return 0; }
int Enemy::UpdateVolleyCraft() { return 0; }
int Enemy::UpdateGroundDecoration() { return 0; }
int Enemy::UpdateWreckage() { return 0; }
int Enemy::FireSmallFighterDeathShot() { return 0; }
int Enemy::FireHomingFighterDeathShot() { return 0; }
