// Player shots. Firing, flight and drawing are not built yet.
#include "combat/player_shots.h"

PlayerShot playerShotPool[kPlayerShotPoolSize];

int UpdatePlayerShots() { return 0; }

int PlayerShot::DrawPlayerShot() { return 0; }

int PlayerShot::ResetPlayerShot() {
    *this = PlayerShot{};
    return 0;
}
