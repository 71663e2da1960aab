// Enemy bullets: the two spawns and their sizes, the flight and the DOOM
// speed-up, the cull at the field border, removal and its vanish effect, the
// pool limit, and which picture each kind is drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "support/bullet_fixture.h"
#include "support/headless_game.h"

namespace {

// Chooses which spawn call a size case goes through: SpawnEnemyBullet or SpawnSpecialEnemyBullet.
enum Spawner { Plain, Special };

// One spawn attempt: the spawner, the bullet kind, and the square size the bullet must take.
struct SizeCase {
    const char* name;
    Spawner spawner;
    int32_t kind;
    double size;  // < 0: refused
};

class BulletSizeTest : public BulletFieldTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BulletSizeTest, SpawnTakesTheSizeOfItsKindOrRefusesIt) {
    const SizeCase& c = GetParam();
    // Both calls spawn a bullet centred at (300, 200) with angle 90, speed 2 and owner serial 5.
    // The special call also passes param1 = 1 and param2 = 7, which the plain bullet must leave at
    // 0.
    if (c.spawner == Plain)
        SpawnEnemyBullet(300, 200, c.kind, 90, 2, 5);
    else
        SpawnSpecialEnemyBullet(300, 200, c.kind, 90, 2, 5, 1, 7);
    if (c.size < 0) {
        // Refused before it becomes live: no bullet, and no vanish effect either.
        EXPECT_EQ(CountLiveBullets(), 0);
        EXPECT_EQ(CountLiveEffects(), 0);
        // Slot 0, where the bullet would have gone, is still in its cleared state.
        EXPECT_TRUE(IsClearBullet(enemyBulletPool[0]));
        return;
    }
    const EnemyBullet& b = enemyBulletPool[0];
    ASSERT_EQ(b.active, 1);
    EXPECT_EQ(b.bulletKind, c.kind);
    EXPECT_EQ(b.width, c.size);
    EXPECT_EQ(b.height, c.size);
    // The top-left is the centre minus half the size. A size of 24 gives (288, 188); the side
    // spray's size of 0 puts it on the centre itself.
    EXPECT_EQ(b.posX, 300 - c.size / 2);
    EXPECT_EQ(b.posY, 200 - c.size / 2);
    EXPECT_EQ(b.centerX, 300);
    EXPECT_EQ(b.centerY, 200);
    // The hit box is 4 x 4 whatever the drawn size.
    EXPECT_EQ(b.hitWidth, 4.0);
    EXPECT_EQ(b.hitHeight, 4.0);
    EXPECT_EQ(b.flightAngle, 90);
    EXPECT_EQ(b.flightSpeed, 2);
    EXPECT_EQ(b.ownerSerial, 5);
    EXPECT_EQ(b.param1, c.spawner == Special ? 1 : 0);
    EXPECT_EQ(b.param2, c.spawner == Special ? 7 : 0);
}

// The plain spawn takes these kinds with sizes 16, 20, 24 or 0, and refuses 12, 19, 25, 31 and -1.
// The special spawn takes 20, 23, 25, 30 and 31, and refuses 0, 24 and 32.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BulletSizeTest,
    ::testing::Values(SizeCase{"PlainMediumOrientedA", Plain, 0, 20}, SizeCase{"PlainMediumB", Plain, 3, 20},
                      SizeCase{"PlainLargeOrientedA", Plain, 4, 24}, SizeCase{"PlainSmall", Plain, 7, 16},
                      SizeCase{"PlainLargeB", Plain, 10, 24}, SizeCase{"PlainUnfired11", Plain, 11, 24},
                      SizeCase{"PlainSpiral", Plain, 20, 24}, SizeCase{"PlainBurstShell", Plain, 22, 24},
                      SizeCase{"PlainExitAimer", Plain, 23, 20}, SizeCase{"PlainSideSprayHasNoSize", Plain, 24, 0},
                      SizeCase{"PlainRefuses12", Plain, 12, -1}, SizeCase{"PlainRefuses19", Plain, 19, -1},
                      SizeCase{"PlainRefusesFanShell", Plain, 25, -1},
                      SizeCase{"PlainRefusesSatellite", Plain, 31, -1},
                      SizeCase{"PlainRefusesNegative", Plain, -1, -1},
                      SizeCase{"SpecialSpiral", Special, 20, 24}, SizeCase{"SpecialExitAimer", Special, 23, 20},
                      SizeCase{"SpecialFanShell", Special, 25, 24}, SizeCase{"SpecialRingCarrier", Special, 30, 24},
                      SizeCase{"SpecialRingSatellite", Special, 31, 20},
                      SizeCase{"SpecialRefusesPlain", Special, 0, -1},
                      SizeCase{"SpecialRefusesSideSpray", Special, 24, -1},
                      SizeCase{"SpecialRefuses32", Special, 32, -1}),
    [](const auto& info) { return std::string(info.param.name); });

using BulletTest = BulletFieldTest;

TEST_F(BulletTest, OnlyTheSpecialSpawnKnowsItsSlot) {
    // Plain spawns fill slots 0, 1 and 3, and the special spawn fills slot 2.
    SpawnEnemyBullet(300, 200, 0, 0, 0, 0);
    SpawnEnemyBullet(300, 200, 0, 0, 0, 0);
    SpawnSpecialEnemyBullet(300, 200, EnemyBulletKindFanShell, 0, 0, 0, 0, 0);
    SpawnEnemyBullet(300, 200, 0, 0, 0, 0);
    // Slots 1 and 3 are checked rather than 0, since a slot index of 0 there could not tell a
    // recorded slot from an unset one.
    EXPECT_EQ(enemyBulletPool[1].slotIndex, 0);
    EXPECT_EQ(enemyBulletPool[2].slotIndex, 2);
    EXPECT_EQ(enemyBulletPool[3].slotIndex, 0);
}

TEST_F(BulletTest, HitBoxIsZeroUntilTheFirstUpdateThenFourPixelsRoundTheCentre) {
    // Angle 0 at speed 3: one update moves the centre from x 300 to 303. The 4 x 4 box then spans
    // 301..305 and 198..202.
    EnemyBullet& b = Spawn(300, 200, EnemyBulletKindLargeA, 0, 3);
    EXPECT_EQ(b.hitLeft, 0);
    EXPECT_EQ(b.hitTop, 0);
    EXPECT_EQ(b.hitRight, 0);
    EXPECT_EQ(b.hitBottom, 0);
    UpdateEnemyBullets();
    EXPECT_DOUBLE_EQ(b.centerX, 303);
    EXPECT_DOUBLE_EQ(b.hitLeft, 301);
    EXPECT_DOUBLE_EQ(b.hitRight, 305);
    EXPECT_DOUBLE_EQ(b.hitTop, 198);
    EXPECT_DOUBLE_EQ(b.hitBottom, 202);
}

TEST_F(BulletTest, FliesAlongItsAngleAtItsSpeed) {
    // Ten updates at speed 2 move the bullet 20 pixels along 60 degrees. The expected values use
    // kGamePi so they match the game's own trig.
    EnemyBullet& b = Spawn(300, 200, EnemyBulletKindSmall, 60, 2);
    for (int i = 0; i < 10; ++i) UpdateEnemyBullets();
    EXPECT_NEAR(b.centerX, 300 + 20 * std::cos(60 * kGamePi / 180), 1e-9);
    EXPECT_NEAR(b.centerY, 200 + 20 * std::sin(60 * kGamePi / 180), 1e-9);
    EXPECT_EQ(b.flightSpeed, 2);
    // Pattern level 1 under the difficulty the fixture leaves in place.
    EXPECT_EQ(b.patternLevel, 1);
}

struct SpeedCase {
    const char* name;
    int32_t difficulty;
    // Each step is both the velX read before an update and the distance that update moves the
    // bullet.
    double steps[3];  // distance moved by the first three updates
    int32_t patternLevel;
};

class BulletSpeedTest : public BulletFieldTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BulletSpeedTest, MovesTheDistanceOfItsDifficulty) {
    const SpeedCase& c = GetParam();
    // The difficulty is set before the spawn, so the spawn and every update see it.
    stageState.difficulty = c.difficulty;
    EnemyBullet& b = Spawn(200, 200, EnemyBulletKindMediumA, 0, 1);
    double x = b.posX;
    for (double step : c.steps) {
        EXPECT_DOUBLE_EQ(b.velX, step);  // the velocity this update moves by
        UpdateEnemyBullets();
        EXPECT_NEAR(b.posX - x, step, 1e-12);
        x = b.posX;
    }
    EXPECT_EQ(b.flightSpeed, 1);  // the speed-up leaves the spawn speed alone
    EXPECT_EQ(b.patternLevel, c.patternLevel);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BulletSpeedTest,
                         ::testing::Values(SpeedCase{"Heaven", DifficultyHeaven, {1, 1, 1}, 0},
                                           SpeedCase{"Hell", DifficultyHell, {1, 1, 1}, 2},
                                           SpeedCase{"DoomCompounds", DifficultyDoom, {1, 1.02, 1.0404}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CullCase {
    // One bullet standing still at a given centre, and whether one update keeps it.
    const char* name;
    int32_t kind;
    double centerX, centerY;  // standing still there
    bool stays;
};

class BulletCullTest : public BulletFieldTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(BulletCullTest, RemovedSilentlyOnceItsBoxIsWhollyOutside) {
    const CullCase& c = GetParam();
    EnemyBullet& b = Spawn(c.centerX, c.centerY, c.kind, 0, 0);
    // With speed 0 the single update only checks the border.
    UpdateEnemyBullets();
    EXPECT_EQ(b.active, c.stays ? 1 : 0);
    if (!c.stays) {
        EXPECT_TRUE(IsClearBullet(b));
    }
    EXPECT_EQ(CountLiveEffects(), 0);  // leaving the field shows nothing
}

// A 20 x 20 bullet centred at x has its box from x - 10 to x + 10.
INSTANTIATE_TEST_SUITE_P(
    Borders, BulletCullTest,
    ::testing::Values(CullCase{"LeftTouching", 0, 160, 200, true}, CullCase{"LeftBeyond", 0, 159.5, 200, false},
                      CullCase{"RightTouching", 0, 480, 200, true}, CullCase{"RightBeyond", 0, 480.5, 200, false},
                      CullCase{"TopTouchingScreenTop", 0, 300, -10, true},
                      CullCase{"TopBeyond", 0, 300, -10.5, false},
                      CullCase{"BottomTouching", 0, 300, 450, true},
                      CullCase{"BottomBeyond", 0, 300, 450.5, false},
                      CullCase{"SmallLeftTouching", EnemyBulletKindSmall, 162, 200, true},
                      CullCase{"SmallLeftBeyond", EnemyBulletKindSmall, 161.5, 200, false},
                      // No size: it goes as soon as its centre leaves.
                      CullCase{"SideSprayOnBorder", EnemyBulletKindSideSpray, 170, 200, true},
                      CullCase{"SideSprayOut", EnemyBulletKindSideSpray, 169.5, 200, false},
                      CullCase{"SideSprayBottomOut", EnemyBulletKindSideSpray, 300, 440.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, RemovalShowsAVanishDriftingAlongTheSpawnHeading) {
    // The bullet is spawned heading 45 degrees at speed 3.
    EnemyBullet& b = Spawn(300, 200, EnemyBulletKindLargeOrientedB, 45, 3);
    // The update moves the bullet, so the vanish has to start from its current centre, not the
    // spawn point.
    UpdateEnemyBullets();
    double x = b.centerX, y = b.centerY;
    b.RemoveEnemyBullet();
    EXPECT_TRUE(IsClearBullet(b));
    ASSERT_EQ(CountLiveEffects(EffectKindBulletVanish), 1);
    const Effect& e = effectPool[0];
    // The vanish effect's top-left is 16 up and left of the bullet's last centre.
    EXPECT_EQ(e.posX, x - 16);
    EXPECT_EQ(e.posY, y - 16);
    // The vanish drifts at the bullet's spawn speed along the spawn heading: 3 x cos 45 and 3 x
    // sin 45.
    EXPECT_DOUBLE_EQ(e.velX, 3 * GetCosDegrees(45));
    EXPECT_DOUBLE_EQ(e.velY, 3 * GetSinDegrees(45));
}

TEST_F(BulletTest, RingCarrierAndSilentBulletsVanishWithoutAnEffect) {
    // A ring carrier can only be made through the special spawn.
    SpawnSpecial(300, 200, EnemyBulletKindRingCarrier, 0, 0, 1, 0).RemoveEnemyBullet();
    EnemyBullet& quiet = Spawn(300, 200, 0, 0, 0);
    // Setting silent on a plain bullet is enough to stop its vanish effect.
    quiet.silent = 1;
    quiet.RemoveEnemyBullet();
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(CountLiveBullets(), 0);
}

TEST_F(BulletTest, AFullPoolDropsTheSpawnAndAFreedLowSlotIsReusedFirst) {
    // Fills every slot with small bullets.
    for (int i = 0; i < kEnemyBulletPoolSize; ++i) SpawnEnemyBullet(300, 200, EnemyBulletKindSmall, 0, 0, 0);
    EXPECT_EQ(CountLiveBullets(), kEnemyBulletPoolSize);
    SpawnEnemyBullet(300, 200, EnemyBulletKindLargeA, 0, 0, 0);
    // Neither kind of spawn can take a slot in the full pool. Each slot still holds a small
    // bullet, so neither request replaced one.
    SpawnSpecialEnemyBullet(300, 200, EnemyBulletKindReaim, 0, 0, 0, 0, 0);
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindSmall), kEnemyBulletPoolSize);

    // Frees a high slot first and a low slot second, so the refill below shows that the lowest
    // free slot wins, not the most recently freed one.
    enemyBulletPool[1500].RemoveEnemyBullet();
    enemyBulletPool[7].RemoveEnemyBullet();
    SpawnEnemyBullet(300, 200, EnemyBulletKindLargeA, 0, 0, 0);
    EXPECT_EQ(enemyBulletPool[7].bulletKind, EnemyBulletKindLargeA);
    EXPECT_EQ(enemyBulletPool[1500].active, 0);
}

TEST_F(BulletTest, AnUpdateMovesBulletsSpawnedIntoLaterSlotsInTheSamePass) {
    // The emitter in slot 0 fires into slot 1 on its first update; that bullet
    // is reached later in the same pass and moves at once.
    EnemyBullet& spiral = Spawn(300, 100, EnemyBulletKindSpiral, 0, 0);
    UpdateEnemyBullets();
    const EnemyBullet& arm = enemyBulletPool[1];
    ASSERT_EQ(arm.active, 1);
    EXPECT_EQ(&spiral, &enemyBulletPool[0]);
    // The arm moved once in the same pass: it is 2.5 along x and its hit box is no longer zero.
    EXPECT_DOUBLE_EQ(arm.centerX, 300 + 2.5);
    EXPECT_NE(arm.hitRight, 0);
}

// Drawing: which table, which frame, turned or upright.
class BulletDrawTest : public PoolDrawTest {
protected:
    // StandIn fills the two image tables with handles numbered from 100 and from 900. A drawn
    // handle minus its base is then the frame index.
    void SetUp() override {
        PoolDrawTest::SetUp();
        StandIn(bulletKind0Images, 100);
        StandIn(bulletKind9Images, 900);
    }
};

struct DrawCase {
    // One picture case: the kind, the animation counter before the draw, the handle expected (0
    // for nothing drawn), and whether the picture is turned.
    const char* name;
    int32_t kind;
    int32_t animCounter;
    int expectedImage;  // 0: nothing drawn
    bool turned;
};

class BulletPictureTest : public BulletDrawTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(BulletPictureTest, DrawsTheFrameOfItsTable) {
    const DrawCase& c = GetParam();
    // Ring carriers and kinds from 25 up go through the special spawn, since the plain spawn
    // refuses them.
    EnemyBullet& b = c.kind == EnemyBulletKindRingCarrier || c.kind >= 25
                         ? SpawnSpecial(300.7, 200.2, c.kind, 30, 0, 1, 0)
                         : Spawn(300.7, 200.2, c.kind, 30, 0);
    b.animCounter = c.animCounter;
    // Clears the draws made during setup and spawning, so only this draw is seen.
    platformSeams.draws.clear();
    b.DrawEnemyBullet();
    // Each draw of a live bullet adds one to its animation counter.
    EXPECT_EQ(b.animCounter, c.animCounter + 1);
    std::vector<DrawCall> draws = RotatedDraws();
    if (c.expectedImage == 0) {
        EXPECT_TRUE(draws.empty());
        return;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, c.expectedImage);
    // A centre of (300.7, 200.2) is drawn at (300, 200): the fractions are cut off.
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[0].y, 200);
    // Turned pictures take the 30-degree flight angle in radians; upright ones are drawn at angle
    // 0.
    EXPECT_DOUBLE_EQ(draws[0].angle, c.turned ? 30 * kGamePi / 180 : 0.0);
}

// Frames advance every four draws. Kind 0 has four frames: 7 / 4 = 1 gives 101, and 17 / 4 = 4
// wraps to 100. The kind 9 table has eight frames: 28 / 4 = 7 gives 907, and 32 / 4 = 8 wraps to
// 900.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BulletPictureTest,
    ::testing::Values(DrawCase{"OrientedFirstFrame", 0, 0, 100, true},
                      DrawCase{"OrientedFrameEveryFourDraws", 0, 7, 101, true},
                      DrawCase{"OrientedWrapsAfterFour", 0, 17, 100, true},
                      DrawCase{"Kind9TurnedEightFrames", 9, 28, 907, true},
                      DrawCase{"SpiralUprightFromKind9", 20, 4, 901, false},
                      DrawCase{"SideSprayFromKind9", 24, 31, 907, false},
                      DrawCase{"VolleyEmitterFromKind9", 29, 32, 900, false},
                      DrawCase{"RingCarrierNeverDrawn", 30, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletDrawTest, AFreeSlotDrawsNothingAndDoesNotCount) {
    // Slot 3 was never spawned, so it is inactive.
    EnemyBullet& b = enemyBulletPool[3];
    b.DrawEnemyBullet();
    // An inactive slot does not advance its animation counter.
    EXPECT_EQ(b.animCounter, 0);
    EXPECT_TRUE(RotatedDraws().empty());
}

}  // namespace
