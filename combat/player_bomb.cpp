// The bomb, item pickups, the hit tests, the miss and the AUTO GUARD. Not built yet.
#include "combat/player.h"

int Player::TriggerPlayerBomb() { return 0; }
int Player::UpdatePlayerBomb() { return 0; }
int Player::CollectPlayerItems() { return 0; }
int Player::CollidePlayerWithBullets() { return 0; }
int Player::CollidePlayerWithEnemies() { return 0; }
int Player::HitPlayer() { return 0; }
int Player::TriggerPlayerAutoGuard() { return 0; }
int Player::StartPlayerGameOver() { return 0; }
