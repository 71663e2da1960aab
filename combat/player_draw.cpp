// The ship and the HUD. Not built yet.
#include "combat/player.h"

int Player::DrawPlayer() { return 0; }
int Player::DrawPlayerHud() { return 0; }
