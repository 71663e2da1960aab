// The ship's frame update (input, movement, weapons, bomb, hits). Not built yet.
#include "combat/player.h"

int Player::UpdatePlayer() { return 0; }
