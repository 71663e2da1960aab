// Stage-2 enemy behaviours. Not built yet: each does nothing, so the enemy only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateCrossingFighter() { return 0; }
int Enemy::UpdateRingGunship() { return 0; }
int Enemy::UpdateHoverFighter() { return 0; }
int Enemy::UpdateSpinnerCraft() { return 0; }
int Enemy::UpdateStage2Battleship() { return 0; }
int Enemy::UpdatePowerCarrier() { return 0; }
int Enemy::UpdateBombCarrier() { return 0; }
int Enemy::FireCrossingFighterDeathShot() { return 0; }
