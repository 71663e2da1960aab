#include "support/ship_placement.h"

#include "combat/player.h"

// Puts the ship in play at a point given by one of three anchors. Every field below is then
// derived from the top-left corner, so all anchors agree.
void PlaceShipAt(double x, double y, ShipAnchor anchor) {
    player.alive = 1;
    player.entered = 1;
    player.respawnTimer = 0;
    player.invincibleTimer = 0;
    player.velX = player.velY = 0;
    player.width = 48;
    player.height = 56;
    switch (anchor) {
        // The half sizes are 24 and 28. A hit centre at (320, 300) gives top-left (296, 276) and
        // centre (320, 304); the lines below take that back to hit centre (320, 300).
        case ShipAnchorHitCenter: player.posX = x - player.width / 2, player.posY = y + 4 - player.height / 2; break;
        case ShipAnchorCenter: player.posX = x - player.width / 2, player.posY = y - player.height / 2; break;
        case ShipAnchorTopLeft: player.posX = x, player.posY = y; break;
    }
    player.centerX = player.posX + player.width / 2;
    player.centerY = player.posY + player.height / 2;
    player.hitCenterX = player.centerX;
    player.hitCenterY = player.centerY - 4;
    // The hit box runs from 1 px before the hit centre to 1 px after it on each axis.
    player.hitLeft = player.hitCenterX - 1;
    player.hitTop = player.hitCenterY - 1;
    player.hitRight = player.hitCenterX + 1;
    player.hitBottom = player.hitCenterY + 1;
    player.ResetPlayerTrail();
}
