// Where a test puts the ship: in play (alive, flown in, still, not
// invincible), 48 x 56, its hit centre 4 px above its sprite centre with the
// 2 x 2 hit box around it, its trail and options on it.
#pragma once

enum ShipAnchor {
    ShipAnchorHitCenter,  // (x, y) is the hit centre, the point enemies aim at
    ShipAnchorCenter,     // (x, y) is the sprite centre
    ShipAnchorTopLeft,    // (x, y) is the sprite's top-left corner
};

void PlaceShipAt(double x, double y, ShipAnchor anchor);
