// Stage-5 enemy behaviours. Not built yet: each does nothing, so the enemy only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateMine() { return 0; }
int Enemy::UpdateWeavingFighter() { return 0; }
int Enemy::UpdateStage5Battleship() { return 0; }
int Enemy::UpdateSideSweepCraft() { return 0; }
int Enemy::UpdateRingCraft() { return 0; }
int Enemy::UpdateFanCraft() { return 0; }
int Enemy::FireWeavingFighterDeathShot() { return 0; }
int Enemy::HandleMineKill() { return 0; }
