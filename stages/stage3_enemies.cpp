// Stage-3 enemy behaviours. Not built yet: each does nothing, so the enemy only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateTwinGunCraft() { return 0; }
int Enemy::UpdateSwoopFighter() { return 0; }
int Enemy::UpdateHeavyTank() { return 0; }
int Enemy::UpdateStage3Battleship() { return 0; }
int Enemy::UpdateDropInCraft() { return 0; }
int Enemy::FireSwoopFighterDeathShot() { return 0; }
