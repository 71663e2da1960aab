// The ship against enemy bullets and bodies, the miss and its respawn, the
// AUTO GUARD, and the last life handing over to the continue screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "combat/bullet_cancels.h"
#include "combat/continue_pause.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "runtime/sound.h"
#include "support/bullet_fixture.h"
#include "support/combat_fixture.h"

namespace {

// The ship's centre is (320, 400): its hit centre (320, 396), its box 319..321 x 395..397.
constexpr double kHitX = 320, kHitY = 396;

// Runs on the combat fixture. The ship is alive with 2 lives, and the tests rely on that default.
class PlayerHitTest : public CombatTest {};

// Offset of the bullet from the hit centre, and whether it should kill the ship.
struct BulletOffsetCase {
    const char* name;
    double dx, dy;
    bool hits;
};

class BulletReachTest : public PlayerHitTest, public ::testing::WithParamInterface<BulletOffsetCase> {};

// The guard is switched off so a hit is a plain miss. That miss removes the bullet and leaves one
// vanish effect. Offsets of 2.9 hit and 3 miss, so each axis must be strictly under 3.
// CloseAcrossFarDown misses because its y offset reaches 3.
TEST_P(BulletReachTest, ABulletHitsWithinLessThanThreePixelsOnBothAxes) {
    gameConfig.autoGuard = 0;
    EnemyBullet& bullet = PlaceEnemyBullet(kHitX + GetParam().dx, kHitY + GetParam().dy, EnemyBulletKindMediumA);
    player.CollidePlayerWithBullets();
    EXPECT_EQ(player.alive, GetParam().hits ? 0 : 1);
    EXPECT_EQ(bullet.active, GetParam().hits ? 0 : 1);
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), GetParam().hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, BulletReachTest,
                         ::testing::Values(BulletOffsetCase{"Centre", 0, 0, true},
                                           BulletOffsetCase{"JustUnderThreeRight", 2.9, 0, true},
                                           BulletOffsetCase{"ThreeRight", 3, 0, false},
                                           BulletOffsetCase{"ThreeLeft", -3, 0, false},
                                           BulletOffsetCase{"JustUnderThreeUp", 0, -2.9, true},
                                           BulletOffsetCase{"ThreeDown", 0, 3, false},
                                           BulletOffsetCase{"JustUnderThreeDiagonal", -2.9, 2.9, true},
                                           BulletOffsetCase{"CloseAcrossFarDown", 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ways the ship is out of reach. Invincible has a running timer. Down is dead with the
// respawn countdown running. Reappearing is alive while the countdown still has 12 frames left.
struct ProtectedCase {
    const char* name;
    int32_t invincibleTimer, alive, respawnTimer;
};

class ProtectedShipTest : public PlayerHitTest, public ::testing::WithParamInterface<ProtectedCase> {};

// The enemy coordinates 150 and 356 are 170 and 40 short of the hit centre (320, 396). Both the
// bullet and the body sit on the ship, and neither one counts.
TEST_P(ProtectedShipTest, NeitherBulletsNorBodiesHit) {
    gameConfig.autoGuard = 0;
    player.invincibleTimer = GetParam().invincibleTimer;
    player.alive = GetParam().alive;
    player.respawnTimer = GetParam().respawnTimer;
    EnemyBullet& bullet = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    SpawnOnScreen(150, 356, EnemyTypeSmallFighter);  // centred on the hit centre
    player.CollidePlayerWithBullets();
    player.CollidePlayerWithEnemies();
    EXPECT_EQ(bullet.active, 1);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(player.missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(States, ProtectedShipTest,
                         ::testing::Values(ProtectedCase{"Invincible", 1, 1, 0}, ProtectedCase{"Down", 0, 0, 30},
                                           ProtectedCase{"Reappearing", 0, 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the earliest slot is taken. The second bullet, also inside the box, survives, and only one
// life is lost.
TEST_F(PlayerHitTest, OnlyTheFirstBulletInSlotOrderHitsInAFrame) {
    gameConfig.autoGuard = 0;
    EnemyBullet& first = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    EnemyBullet& second = PlaceEnemyBullet(kHitX + 1, kHitY, EnemyBulletKindSmall);
    player.CollidePlayerWithBullets();
    EXPECT_EQ(first.active, 0);
    EXPECT_EQ(second.active, 1);
    EXPECT_EQ(player.lives, 1);
}

// A ring carrier found first stops the search without being removed, so the bullet behind it
// cannot hit. Resetting both frees their slots for the second half. There, slot order is checked
// by address, and a small bullet ahead of the carrier kills the ship as usual.
TEST_F(PlayerHitTest, ARingCarrierFirstInSlotOrderShieldsTheShipForAFrame) {
    gameConfig.autoGuard = 0;
    EnemyBullet& carrier = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindRingCarrier);
    EnemyBullet& bullet = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    player.CollidePlayerWithBullets();
    EXPECT_EQ(carrier.active, 1);
    EXPECT_EQ(bullet.active, 1);
    EXPECT_EQ(player.alive, 1);
    // Behind a bullet that is first, it does not.
    carrier.ResetEnemyBullet();
    bullet.ResetEnemyBullet();
    EnemyBullet& first = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    EnemyBullet& later = PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindRingCarrier);
    ASSERT_GT(&later, &first);
    player.CollidePlayerWithBullets();
    EXPECT_EQ(first.active, 0);
    EXPECT_EQ(later.active, 1);
    EXPECT_EQ(player.alive, 0);
}

// intangible is written onto the enemy after it spawns. hits is whether touching it costs a life.
struct BodyCase {
    const char* name;
    int32_t type;
    int32_t intangible;
    bool hits;
};

class BodyContactTest : public PlayerHitTest, public ::testing::WithParamInterface<BodyCase> {};

// Contact costs a life but changes nothing on the enemy. Intangible enemies, the ground types and
// wreckage never hit.
TEST_P(BodyContactTest, TouchingAnEnemyCostsALifeUnlessItIsOnTheGround) {
    gameConfig.autoGuard = 0;
    Enemy& e = SpawnOnScreen(150, 356, GetParam().type);  // centred on the hit centre
    e.intangible = GetParam().intangible;
    const int32_t hitPoints = e.hitPoints;
    player.CollidePlayerWithEnemies();
    EXPECT_EQ(player.lives, GetParam().hits ? 1 : 2);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.hitPoints, hitPoints);  // the contact does the enemy no harm
}

INSTANTIATE_TEST_SUITE_P(Types, BodyContactTest,
                         ::testing::Values(BodyCase{"SmallFighter", EnemyTypeSmallFighter, 0, true},
                                           BodyCase{"Boss", EnemyTypeBoss1, 0, true},
                                           BodyCase{"Intangible", EnemyTypeSmallFighter, 1, false},
                                           BodyCase{"HeavyTank", EnemyTypeHeavyTank, 0, false},
                                           BodyCase{"GroundCannon", EnemyTypeGroundCannon, 0, false},
                                           BodyCase{"LightTank", EnemyTypeLightTank, 0, false},
                                           BodyCase{"WreckageHasNoBox", EnemyTypeWreckage, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tank and the fighter overlap the ship, but the tank's earlier slot stops the scan before the
// fighter is reached.
TEST_F(PlayerHitTest, AGroundVehicleFirstInSlotOrderEndsTheSearch) {
    gameConfig.autoGuard = 0;
    Enemy& tank = SpawnOnScreen(150, 356, EnemyTypeLightTank);
    Enemy& fighter = SpawnOnScreen(150, 356, EnemyTypeSmallFighter);
    ASSERT_LT(tank.slotIndex, fighter.slotIndex);
    player.CollidePlayerWithEnemies();
    EXPECT_EQ(player.lives, 2);
}

// Only the part lies on the ship. Its parent is far up the playfield, so no life is lost.
TEST_F(PlayerHitTest, PartsAreNotTestedAgainstTheShip) {
    gameConfig.autoGuard = 0;
    Enemy& parent = SpawnOnScreen(150, 100, EnemyTypeMidBoss2);
    SpawnPartOnScreen(150, 356, EnemyTypeMidBoss2OrbitPart, parent);
    player.CollidePlayerWithEnemies();
    EXPECT_EQ(player.lives, 2);
}

// ----- one hit -----

struct HitCase {
    const char* name;
    // Difficulty selects whether the chain survives. Heaven and Hell keep it, whether the hit is
    // guarded or not.
    int32_t difficulty;
    int32_t autoGuard;
    int32_t bombs;
    int32_t bombActive;
    int32_t lives;
    // Expected only when the guard is on, a bomb is held and no bomb is running. Lives do not
    // matter: LastLifeGuarded has 0 lives.
    bool guarded;
    bool chainKept;
};

class HitPlayerTest : public PlayerHitTest, public ::testing::WithParamInterface<HitCase> {};

// A guard spends a bomb, keeps the ship alive, plays the guard sound and starts the cancel counted
// at 150. A miss costs a life, counts in both miss totals, leaves a death effect and starts a
// 60-frame respawn. It also starts the cancel counted at 240, except when it ends the game.
TEST_P(HitPlayerTest, AHitIsAMissUnlessTheGuardTakesIt) {
    const HitCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    gameConfig.autoGuard = c.autoGuard;
    player.bombs = c.bombs;
    player.bombActive = c.bombActive;
    player.lives = c.lives;
    player.chain = 12;
    player.chainTimer = 40;
    player.chainActive = 1;
    player.HitPlayer();
    EXPECT_EQ(player.chain, c.chainKept ? 12 : 0);
    EXPECT_EQ(player.chainTimer, c.chainKept ? 40 : 0);
    EXPECT_EQ(player.chainActive, c.chainKept ? 1 : 0);
    EXPECT_EQ(player.bombs, c.guarded ? c.bombs - 1 : c.bombs);
    EXPECT_EQ(player.lives, c.guarded ? c.lives : c.lives - 1);
    EXPECT_EQ(player.missCount, c.guarded ? 0 : 1);
    EXPECT_EQ(player.stageMissCount, c.guarded ? 0 : 1);
    EXPECT_EQ(player.alive, c.guarded ? 1 : 0);
    // A miss with 0 lives opens the continue screen, with no respawn timer and no miss cancel.
    const bool gameOver = !c.guarded && c.lives == 0;
    EXPECT_EQ(continueScreen.active, gameOver ? 1 : 0);
    EXPECT_EQ(player.respawnTimer, c.guarded || gameOver ? 0 : 60);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindPlayerHit, 150), c.guarded ? 1 : 0);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindPlayerHit, 240), c.guarded || gameOver ? 0 : 1);
    EXPECT_EQ(CountLiveEffects(EffectKindPlayerDeath), c.guarded ? 0 : 1);
    EXPECT_EQ(CountSoundPlays(SoundEffectAutoGuard), c.guarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, HitPlayerTest,
    ::testing::Values(HitCase{"GuardOnOriginalStillLosesTheChain", DifficultyOriginal, 1, 3, 0, 2, true, false},
                      HitCase{"GuardOnDoomLosesTheChain", DifficultyDoom, 1, 3, 0, 2, true, false},
                      HitCase{"GuardOnHeavenKeepsTheChain", DifficultyHeaven, 1, 3, 0, 2, true, true},
                      HitCase{"MissOnHeavenKeepsTheChain", DifficultyHeaven, 0, 3, 0, 2, false, true},
                      HitCase{"MissOnHell", DifficultyHell, 0, 3, 0, 2, false, true},
                      HitCase{"GuardWithoutBombs", DifficultyOriginal, 1, 0, 0, 2, false, false},
                      HitCase{"GuardDuringABomb", DifficultyOriginal, 1, 3, 1, 2, false, false},
                      HitCase{"GuardOff", DifficultyOriginal, 0, 3, 0, 2, false, false},
                      HitCase{"LastLifeLost", DifficultyOriginal, 0, 3, 0, 0, false, false},
                      HitCase{"LastLifeGuarded", DifficultyOriginal, 1, 1, 0, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The guard popup is centred 48 pixels above the ship and rises 0.5 pixels per frame. Bullets it
// cancels leave no items.
TEST_F(PlayerHitTest, TheGuardSpendsABombBlocksBombForThirtyFramesAndShieldsTheShip) {
    player.bombs = 2;
    player.HitPlayer();
    EXPECT_EQ(player.bombs, 1);
    EXPECT_EQ(player.bombCooldown, 30);
    EXPECT_EQ(player.invincibleTimer, 180);
    EXPECT_EQ(player.bombActive, 0);  // no bomb sequence
    const Popup* guard = FindLivePopup(PopupKindGuard);
    ASSERT_NE(guard, nullptr);
    EXPECT_DOUBLE_EQ(guard->posX + guard->width / 2, 320);
    EXPECT_DOUBLE_EQ(guard->posY + guard->height / 2, 400 - 48);
    EXPECT_NEAR(guard->velY, -0.5, 1e-9);
    // The bullets it cancels become no items.
    PlaceEnemyBullet(200, 100, EnemyBulletKindSmall);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveItems(), 0);
    // Held BOMB is taken again on the thirtieth frame.
    player.inputBomb = 1;
    // Each TriggerPlayerBomb call here stands for one frame of held BOMB. The 30-frame cooldown
    // blocks the first 29 calls.
    for (int frame = 1; frame <= 29; ++frame) {
        player.TriggerPlayerBomb();
        EXPECT_EQ(player.bombActive, 0) << "frame " << frame;
    }
    player.TriggerPlayerBomb();
    EXPECT_EQ(player.bombActive, 1);
}

// A miss resets the zoom to (0, 6) whatever it was. The ship is not moved, and the death effect is
// centred on it.
TEST_F(PlayerHitTest, AMissLeavesTheShipWhereItWasAndStartsTheZoomAfresh) {
    gameConfig.autoGuard = 0;
    player.respawnZoomX = 0.6;
    player.respawnZoomY = 2.0;
    player.HitPlayer();
    EXPECT_EQ(player.respawnZoomX, 0.0);
    EXPECT_EQ(player.respawnZoomY, 6.0);
    EXPECT_EQ(player.centerX, 320);
    EXPECT_EQ(player.centerY, 400);
    for (const Effect& effect : effectPool) {
        if (effect.active != 1 || effect.effectKind != EffectKindPlayerDeath) continue;
        EXPECT_DOUBLE_EQ(effect.posX + effect.width / 2, 320);
        EXPECT_DOUBLE_EQ(effect.posY + effect.height / 2, 400);
    }
}

// Bombs held before the miss, and bombs expected after the respawn.
struct RespawnCase {
    int32_t bombsBefore, bombsAfter;
};

class RespawnTest : public PlayerHitTest, public ::testing::WithParamInterface<RespawnCase> {};

// The hit lands in the first update and the countdown steps to 59 in the same frame. The ship is
// alive again from the 35th later update, when 24 frames remain. On reaching 0 it has at least 3
// bombs and 180 frames of invincibility.
TEST_P(RespawnTest, TheShipComesBackAfterSixtyFramesWithAtLeastThreeBombs) {
    gameConfig.autoGuard = 0;
    player.bombs = GetParam().bombsBefore;
    PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    platformSeams.inputWord = 0;
    player.UpdatePlayer();  // hit; the countdown takes its first step in the same frame
    ASSERT_EQ(player.alive, 0);
    ASSERT_EQ(player.respawnTimer, 59);
    for (int frame = 1; frame <= 58; ++frame) {
        player.UpdatePlayer();
        EXPECT_EQ(player.respawnTimer, 59 - frame) << "frame " << frame;
        EXPECT_EQ(player.alive, frame >= 35 ? 1 : 0) << "frame " << frame;  // back at 25 frames left
    }
    player.UpdatePlayer();
    EXPECT_EQ(player.respawnTimer, 0);
    EXPECT_EQ(player.alive, 1);
    EXPECT_EQ(player.bombs, GetParam().bombsAfter);
    EXPECT_EQ(player.invincibleTimer, 180);
    EXPECT_EQ(player.lives, 1);
}

// Stocks below 3 are topped up to 3, and larger stocks are kept.
INSTANTIATE_TEST_SUITE_P(Bombs, RespawnTest,
                         ::testing::Values(RespawnCase{0, 3}, RespawnCase{2, 3}, RespawnCase{3, 3},
                                           RespawnCase{5, 5}));

// The miss takes lives to -1 and opens the continue screen. The following 100 updates neither
// start a countdown nor bring the ship back.
TEST_F(PlayerHitTest, TheLastLifeLostHandsTheRunToTheContinueScreen) {
    gameConfig.autoGuard = 0;
    player.lives = 0;
    PlaceEnemyBullet(kHitX, kHitY, EnemyBulletKindSmall);
    platformSeams.inputWord = 0;
    player.UpdatePlayer();
    EXPECT_EQ(player.lives, -1);
    EXPECT_EQ(continueScreen.active, 1);
    // The ship stays down: no respawn while the continue screen is up.
    for (int frame = 0; frame < 100; ++frame) player.UpdatePlayer();
    EXPECT_EQ(player.alive, 0);
    EXPECT_EQ(player.respawnTimer, 0);
}

}  // namespace
