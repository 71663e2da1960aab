// The bomb, item pickups, the hit tests, the miss, the AUTO GUARD that
// spends a bomb instead of a life, and the game over.
#include "combat/bullet_cancels.h"
#include "combat/continue_pause.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/popups.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// The bomb counts its frames in shotTimer: missiles on every third frame
// from 30 to 198, one burst at 220, over after 229.
constexpr int32_t kBombFirstLaunch = 30;
constexpr int32_t kBombLastLaunch = 198;
constexpr int32_t kBombLaunchEvery = 3;
constexpr int32_t kBombBurstFrame = 220;
constexpr int32_t kBombLastFrame = 229;
constexpr double kBombMissileSpeed = 15;
constexpr double kBombBurstSpeed = 4;
constexpr int32_t kBombCancelFrames = 300;
constexpr int32_t kBombInvincibility = 360;

// The two bomb muzzles beside and above the ship's centre.
constexpr double kBombMuzzleX = 16;
constexpr double kBombMuzzleY = 24;

constexpr int32_t kGuardCooldown = 30;
constexpr int32_t kGuardCancelFrames = 150;
constexpr int32_t kGuardInvincibility = 180;
constexpr int32_t kPowerItemInvincibility = 180;
constexpr int32_t kRespawnFrames = 60;
constexpr int32_t kMissCancelFrames = 240;

constexpr int32_t kMaxPower = 5;
constexpr int32_t kFullPowerPoints = 5000;
constexpr int32_t kItemPointsCap = 99990;

// Banners drift up and away from the middle of the field.
double GetBannerAngle(double shipX) { return shipX >= 320 ? 225 : 315; }

}  // namespace

int Player::TriggerPlayerBomb() {
    if (bombCooldown > 0) bombCooldown -= 1;
    UpdatePlayerBomb();
    // BOMB counts as held, not pressed: held on, the next bomb follows at once.
    if (alive == 1 && bombCooldown == 0 && respawnTimer == 0 && entered == 1 && stageClearPanel.stageClear != 1 &&
        bombActive == 0 && bombs > 0 && inputBomb == 1) {
        bombActive = 1;
        StartBulletCancel(BulletCancelKindBomb, kBombCancelFrames);
        ExtendPlayerInvincibility(kBombInvincibility);
        bombs -= 1;
        sweepCounter = 0;
    }
    return 0;
}

int Player::UpdatePlayerBomb() {
    if (bombActive == 0) return 0;
    const double cx = centerX, cy = centerY;
    const double leftX = cx - kBombMuzzleX, rightX = cx + kBombMuzzleX, muzzleY = cy - kBombMuzzleY;
    if (shotTimer >= kBombFirstLaunch && shotTimer <= kBombLastLaunch && shotTimer % kBombLaunchEvery == 0) {
        // Two fans of seven crossing each other, swaying with the sweep.
        PlaySoundEffect(SoundEffectBombLaunch);
        sweepCounter += 2;
        for (int i = 0; i < 7; ++i) {
            SpawnPlayerShot(leftX, muzzleY, PlayerShotKindBombMissile, 300 - 10 * i + 20 * GetSinDegrees(sweepCounter),
                            kBombMissileSpeed);
            SpawnPlayerShot(rightX, muzzleY, PlayerShotKindBombMissile,
                            240 + 10 * i + 20 * GetSinDegrees(-sweepCounter), kBombMissileSpeed);
        }
    }
    if (shotTimer == kBombBurstFrame) {
        PlaySoundEffect(SoundEffectBombBlast);
        for (int offset = -54; offset <= 54; offset += 9) {
            for (int i = 0; i < 10; ++i) {
                SpawnPlayerShot(leftX, muzzleY, PlayerShotKindBombBurst, 300 + offset, kBombBurstSpeed + i);
                SpawnPlayerShot(rightX, muzzleY, PlayerShotKindBombBurst, 240 + offset, kBombBurstSpeed + i);
            }
        }
    }
    if (shotTimer >= kBombLastFrame) {
        bombActive = 0;
        shotTimer = 0;
        shotHold = 0;
        sweepCounter = 0;
        return 0;
    }
    shotTimer += 1;
    return 0;
}

int Player::CollectPlayerItems() {
    if (alive != 1 || respawnTimer != 0) return 0;
    const bool hell = stageState.difficulty == DifficultyHell;
    for (Item& item : itemPool) {
        if (item.active != 1) continue;
        if (!BoxesOverlap(hitLeft, hitTop, hitRight, hitBottom, item.posX, item.posY, item.posX + item.width,
                      item.posY + item.height))
            continue;
        const double cx = centerX, cy = centerY;
        switch (item.itemKind) {
            case ItemKindPower:
                PlaySoundEffect(SoundEffectPowerUp);
                if (power >= kMaxPower) {
                    AddPlayerScore(kFullPowerPoints);
                    SpawnPopup(cx, cy - 32, PopupKindPowerMax, 0, GetBannerAngle(cx), 1.5);
                } else {
                    power += 1;
                    SpawnPopup(cx, cy - 32, PopupKindPowerUp, 0, GetBannerAngle(cx), 1.5);
                    // The TRACE options appear on the ship.
                    if (weapon == WeaponKindTrace && power == 2) ResetPlayerTrail();
                }
                ExtendPlayerInvincibility(kPowerItemInvincibility);
                break;
            case ItemKindSmallScore:
            case ItemKindScore:
            case ItemKindLargeScore: {
                PlaySoundEffect(SoundEffectScoreItem);
                // Valued with the chain as it stood before this item joins it.
                int64_t points = item.itemValue;
                if (hell) {
                    points += itemBulletBonus;
                } else {
                    points += static_cast<int64_t>(chain) * 10;
                    if (points > kItemPointsCap) points = kItemPointsCap;
                }
                if (points > INT32_MAX) points = INT32_MAX;
                AddPlayerScore(static_cast<int32_t>(points));
                SpawnPopup(cx, cy - 32, PopupKindItemScore, static_cast<int32_t>(points), pickupCount % 2 != 0 ? 315 : 225,
                           2.0);
                itemCount += item.itemKind == ItemKindSmallScore ? 1 : item.itemKind == ItemKindScore ? 2 : 3;
                pickupCount += 1;
                break;
            }
            case ItemKindBomb:
                PlaySoundEffect(SoundEffectPowerUp);
                bombs += 1;  // no upper limit
                SpawnPopup(cx, cy - 32, PopupKindBombUp, 0, GetBannerAngle(cx), 1.5);
                break;
            case ItemKindExtend:
                PlaySoundEffect(SoundEffectExtend);
                lives += 1;
                SpawnPopup(cx, cy - 32, PopupKindExtend, 0, GetBannerAngle(cx), 1.5);
                break;
            default:
                break;
        }
        if (!hell) AddPlayerChain();
        item.RemoveItem();
    }
    return 0;
}

int Player::CollidePlayerWithBullets() {
    if (invincibleTimer > 0 || alive == 0 || respawnTimer > 0) return 0;
    for (EnemyBullet& bullet : enemyBulletPool) {
        if (bullet.active != 1) continue;
        if (!BoxesOverlap(hitLeft, hitTop, hitRight, hitBottom, bullet.hitLeft, bullet.hitTop, bullet.hitRight,
                      bullet.hitBottom))
            continue;
        // The ring's invisible carrier is harmless, but it ends the search.
        if (bullet.bulletKind == EnemyBulletKindRingCarrier) return 0;
        bullet.RemoveEnemyBullet();
        HitPlayer();
        return 0;
    }
    return 0;
}

int Player::CollidePlayerWithEnemies() {
    if (invincibleTimer > 0 || alive == 0 || respawnTimer > 0) return 0;
    for (Enemy& enemy : enemyPool) {
        if (enemy.active != 1 || enemy.intangible != 0) continue;
        bool touches = false;
        for (int box = 0; box < 4 && !touches; ++box)
            touches = BoxesOverlap(hitLeft, hitTop, hitRight, hitBottom, enemy.hitLeft[box], enemy.hitTop[box],
                               enemy.hitRight[box], enemy.hitBottom[box]);
        if (!touches) continue;
        // Ground vehicles are under the ship: touching them is harmless, and ends the search.
        if (enemy.enemyType == EnemyTypeHeavyTank || enemy.enemyType == EnemyTypeGroundCannon ||
            enemy.enemyType == EnemyTypeLightTank)
            return 0;
        HitPlayer();
        return 0;
    }
    return 0;
}

int Player::HitPlayer() {
    // ORIGINAL and DOOM lose the chain on any hit, even one the guard takes.
    if (stageState.difficulty == DifficultyOriginal || stageState.difficulty == DifficultyDoom) {
        chainActive = 0;
        chain = 0;
        chainTimer = 0;
    }
    if (GetPlayerAutoGuard() == 1 && bombs > 0 && bombActive == 0) {
        TriggerPlayerAutoGuard();
        return 0;
    }
    lives -= 1;
    stageMissCount += 1;
    missCount += 1;
    // The death effect plays the explosion and throws the debris itself.
    SpawnEffect(centerX, centerY, EffectKindPlayerDeath, 0, 0);
    alive = 0;
    if (lives < 0) {
        StartPlayerGameOver();
        return 0;
    }
    // The ship comes back where it was hit; its zoom-in starts afresh.
    respawnTimer = kRespawnFrames;
    respawnZoomX = 0.0;
    respawnZoomY = 6.0;
    StartBulletCancel(BulletCancelKindPlayerHit, kMissCancelFrames);
    return 0;
}

int Player::TriggerPlayerAutoGuard() {
    bombs -= 1;
    bombCooldown = kGuardCooldown;
    PlaySoundEffect(SoundEffectAutoGuard);
    // The bullets go without becoming items, and no bomb sequence runs.
    StartBulletCancel(BulletCancelKindPlayerHit, kGuardCancelFrames);
    SpawnPopup(centerX, centerY - 48, PopupKindGuard, 0, -90, 0.5);
    ExtendPlayerInvincibility(kGuardInvincibility);
    return 0;
}

// The continue screen takes over; it freezes the game 90 frames later.
int Player::StartPlayerGameOver() {
    continueScreen.active = 1;
    return 0;
}
