// The ship's frame step: the fly-in, movement at two speeds inside the
// playfield, the two kinds of options, the respawn countdown and invincibility.
#include "combat/continue_pause.h"
#include "combat/player.h"
#include "runtime/game_math.h"

namespace {

constexpr double kPlayerSpeed = 4.0;
constexpr double kPlayerSlowSpeed = 2.0;
// SHOT held this long slows the ship down.
constexpr int32_t kSlowModeFrames = 20;
// From this many frames of SHOT on the TRACE trail stops stretching.
constexpr int32_t kTrailFreezeFrames = 10;
// The respawn picture starts zooming in this many frames before the end.
constexpr int32_t kRespawnZoomFrame = 25;

}  // namespace

int Player::UpdatePlayer() {
    UpdatePlayerEntry();
    if (entered != 1) return 0;
    // A volley fired this frame leaves from where the ship now is; items are
    // collected before the bullet test; the timers count down last.
    ReadPlayerInput();
    MovePlayer();
    UpdatePlayerShooting();
    TriggerPlayerBomb();
    AwardPlayerExtends();
    UpdatePlayerChain();
    UpdatePlayerBulletBonus();
    CollectPlayerItems();
    CollidePlayerWithBullets();
    CollidePlayerWithEnemies();
    TickPlayerInvincibility();
    UpdatePlayerRespawn();
    return 0;
}

// The ship rises into the playfield, slowing down until it stops; it takes
// no input and the hit centre stays where it was until then.
int Player::UpdatePlayerEntry() {
    if (entered == 1) return 0;
    posX += velX;
    posY += velY;
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    bankFrame = 0;
    bankCounter = 0;
    if (weapon == WeaponKindTrace) ResetPlayerTrail();
    if (velY < 0) {
        velY += 0.1;
    } else {
        velY = 0;
        entered = 1;
    }
    return 0;
}

int Player::MovePlayer() {
    // A ship in the miss sequence stays where it was hit.
    if (respawnTimer != 0 || alive == 0) return 0;
    shotHeldFrames = inputShot == 0 ? 0 : (shotHeldFrames < kSlowModeFrames ? shotHeldFrames + 1 : kSlowModeFrames);
    slowMode = (shotHeldFrames == kSlowModeFrames || bombActive == 1) ? 1 : 0;
    const double speed = slowMode == 1 ? kPlayerSlowSpeed : kPlayerSpeed;

    // The bounds are tested before the step, and down after up, right after
    // left: both opposite keys move down (right).
    int32_t moving = 0;
    if (inputUp == 1) {
        moving = 1;
        velY = posY + 8 <= kPlayerBoundTop ? 0 : -speed;
    }
    if (inputDown == 1) {
        moving = 1;
        velY = posY + height - 8 >= kPlayerBoundBottom ? 0 : speed;
    }
    if (inputLeft == 1) {
        moving = 1;
        velX = posX + 12 <= kPlayerBoundLeft ? 0 : -speed;
    }
    if (inputRight == 1) {
        moving = 1;
        velX = posX + width - 12 >= kPlayerBoundRight ? 0 : speed;
    }

    posX += velX;
    posY += velY;
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    hitCenterX = centerX;
    hitCenterY = centerY - 4;
    hitLeft = hitCenterX - 1;
    hitTop = hitCenterY - 1;
    hitRight = hitCenterX + 1;
    hitBottom = hitCenterY + 1;

    if (weapon == WeaponKindTrace) UpdatePlayerTraceOptions(moving);
    else if (weapon == WeaponKindFormation) UpdatePlayerFormationOptions();
    velX = 0;
    velY = 0;
    return 0;
}

// TRACE: the options follow the ship's path, 20 and 40 recordings behind.
// While SHOT has been held a while the path is carried along with the ship
// instead, so the options keep their place around it.
int Player::UpdatePlayerTraceOptions(int32_t moving) {
    if (moving == 1) {
        if (shotHeldFrames < kTrailFreezeFrames) {
            trailX[trailIndex] = centerX;
            trailY[trailIndex] = centerY;
            trailIndex = trailIndex == 99 ? 0 : trailIndex + 1;
        } else {
            for (int i = 0; i < 100; ++i) {
                trailX[i] += velX;
                trailY[i] += velY;
            }
        }
    }
    if (power > 1) {
        int first = (trailIndex + 80) % 100;
        int second = (trailIndex + 60) % 100;
        option1X = trailX[first];
        option1Y = trailY[first];
        option2X = trailX[second];
        option2Y = trailY[second];
    }
    return 0;
}

// FORMATION: the options fan out to the sides, and in slow mode swing over
// to the other side, closer in and higher up.
int Player::UpdatePlayerFormationOptions() {
    if (slowMode == 0) {
        if (formationSpread < 36) formationSpread += 2;
        if (formationOffsetY < 0) formationOffsetY += 2;
        if (formationAngle > 0) formationAngle -= 10;
    } else {
        if (formationSpread > 24) formationSpread -= 2;
        if (formationOffsetY > -32) formationOffsetY -= 2;
        if (formationAngle < 180) formationAngle += 10;
    }
    option1X = centerX + formationSpread * GetCosDegrees(180 - formationAngle);
    option2X = centerX + formationSpread * GetCosDegrees(formationAngle);
    option1Y = centerY + formationOffsetY;
    option2Y = centerY + formationOffsetY;
    return 0;
}

int Player::UpdatePlayerRespawn() {
    if (respawnTimer == 0 || continueScreen.active == 1) return 0;
    if (respawnTimer == kRespawnZoomFrame) {
        alive = 1;
        drawState = PlayerDrawStateRespawning;
    }
    respawnTimer -= 1;
    if (respawnTimer == 0) FinishPlayerRespawn();
    return 0;
}

int Player::TickPlayerInvincibility() {
    if (invincibleTimer > 0) invincibleTimer -= 1;
    return 0;
}

int Player::ExtendPlayerInvincibility(int32_t frames) {
    if (invincibleTimer < frames) invincibleTimer = frames;
    return 0;
}
