// Effects and pop-ups drift the same way: one step of their velocity, then
// the centre of their box.
#pragma once

template <typename Sprite>
int MoveSpriteByVelocity(Sprite& sprite) {
    sprite.posX += sprite.velX;
    sprite.posY += sprite.velY;
    sprite.centerX = sprite.width / 2 + sprite.posX;
    sprite.centerY = sprite.height / 2 + sprite.posY;
    return 0;
}
