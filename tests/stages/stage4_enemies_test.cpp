// The stage-4 enemies: their flight, their fire gates and every fire pattern
// on HEAVEN, ORIGINAL and HELL (DOOM firing HELL's), the GroundCannon's death
// shot and the battleship's timeline and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/boss_fixture.h"
#include "support/bullet_fixture.h"
#include "support/death_checks.h"
#include "support/ship_placement.h"
#include "support/stage_pilot.h"

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// The regular enemies on the boss fixture: it keeps where the body was
// after every update, which is where its guns fired from.
class Stage4EnemyTest : public BossBehaviorTest {
protected:
    Enemy& SpawnFollowed(double x, double y, int32_t type, int32_t variant) {
        body = &SpawnOne(x, y, type, variant);
        return *body;
    }
    std::vector<BulletSpawnRecord> OfKind(int32_t kind) const {
        std::vector<BulletSpawnRecord> of;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.kind == kind) of.push_back(b);
        return of;
    }
    static std::vector<int> UpdatesOf(const std::vector<BulletSpawnRecord>& bullets) {
        std::vector<int> updates;
        for (const BulletSpawnRecord& b : bullets)
            if (updates.empty() || updates.back() != b.update) updates.push_back(b.update);
        return updates;
    }
    // The offset of a bullet from the body's centre in the update it was fired.
    double DxOf(const BulletSpawnRecord& b) const { return b.x - BodyAfter(b.update).centerX; }
    double DyOf(const BulletSpawnRecord& b) const { return b.y - BodyAfter(b.update).centerY; }
    double AimFrom(const BulletSpawnRecord& b, double dx, double dy) const {
        return GetAngleToPlayer(BodyAfter(b.update).centerX + dx, BodyAfter(b.update).centerY + dy);
    }
};

// ---- BroadsideCraft ----------------------------------------------------------

struct BroadsideCase {
    int32_t difficulty;
    double spawnY;                 // playfield
    std::vector<int> bottomCalls;  // the first calls of the bottom guns
    int bottomPerTick;
    double bottomSpeed;
    int cannonPeriod;
    double cannonSpeed;
    std::vector<int> burstCalls;   // every firing call of the aimed bursts in 260
    int burstPerGun;
    double burstSpeed;
};

class BroadsideCraftTest : public Stage4EnemyTest, public ::testing::WithParamInterface<BroadsideCase> {};

// On screen after its first update: its call p falls on update p + 2.
TEST_P(BroadsideCraftTest, ThreeStreamsOnEveryCall) {
    const BroadsideCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 420);
    SpawnBoss(150, c.spawnY, EnemyTypeBroadsideCraft);
    Run(260);

    // The bottom guns: the first two ticks of a volley fire, from the left
    // gun in even volleys and from the right in odd ones.
    const std::vector<BulletSpawnRecord> bottom = OfKind(EnemyBulletKindLargeOrientedC);
    const std::vector<int> bottomUpdates = UpdatesOf(bottom);
    std::vector<int> calls;
    for (int u : bottomUpdates) calls.push_back(u - 2);
    calls.resize(c.bottomCalls.size());
    EXPECT_EQ(calls, c.bottomCalls);
    EXPECT_EQ(bottom.size(), bottomUpdates.size() * c.bottomPerTick);
    for (size_t k = 0; k < bottomUpdates.size(); ++k) {
        const std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(bottomUpdates[k]);
        for (int i = 0; i < c.bottomPerTick; ++i) {
            const BulletSpawnRecord& b = tick[i];
            EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedC);
            EXPECT_DOUBLE_EQ(DxOf(b), (k / 2) % 2 == 0 ? -24 : 24) << k;
            EXPECT_DOUBLE_EQ(DyOf(b), 72);
            EXPECT_DOUBLE_EQ(b.angle, c.bottomPerTick == 1 ? 90 : 60 + 30 * i);
            EXPECT_DOUBLE_EQ(b.speed, c.bottomSpeed);
        }
    }

    // The side cannons: right pair straight out, then the left pair.
    const std::vector<BulletSpawnRecord> cannons = OfKind(EnemyBulletKindLargeB);
    const std::vector<int> cannonUpdates = UpdatesOf(cannons);
    EXPECT_EQ(static_cast<int>(cannonUpdates.size()), (258 + c.cannonPeriod - 1) / c.cannonPeriod);
    for (int u : cannonUpdates) EXPECT_EQ((u - 2) % c.cannonPeriod, 0) << u;
    ASSERT_GE(cannons.size(), 4u);
    const double dx[] = {64, 64, -64, -64}, dy[] = {-24, 32, -24, 32}, angle[] = {0, 0, 180, 180};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(DxOf(cannons[i]), dx[i]);
        EXPECT_DOUBLE_EQ(DyOf(cannons[i]), dy[i]);
        EXPECT_DOUBLE_EQ(cannons[i].angle, angle[i]);
        EXPECT_DOUBLE_EQ(cannons[i].speed, c.cannonSpeed);
    }

    // The aimed bursts: each gun aimed at the first call of a burst, jittered
    // by one draw pair per firing call; two draws of 4 on each, nothing else.
    const std::vector<BulletSpawnRecord> bursts = OfKind(EnemyBulletKindSmall);
    std::vector<int> burstCalls;
    for (int u : UpdatesOf(bursts)) burstCalls.push_back(u - 2);
    EXPECT_EQ(burstCalls, c.burstCalls);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(2 * c.burstCalls.size(), 4));
    EXPECT_EQ(bursts.size(), c.burstCalls.size() * 2 * c.burstPerGun);
    double leftAim = 0, rightAim = 0;
    for (size_t i = 0; i < c.burstCalls.size(); ++i) {
        const int call = c.burstCalls[i];
        std::vector<BulletSpawnRecord> shot;
        for (const BulletSpawnRecord& b : bursts)
            if (b.update == call + 2) shot.push_back(b);
        ASSERT_EQ(static_cast<int>(shot.size()), 2 * c.burstPerGun) << call;
        // A burst's first call: each gun aims from itself.
        if (i == 0 || call - c.burstCalls[i - 1] != 3) {
            leftAim = AimFrom(shot[0], -28, 0);
            rightAim = AimFrom(shot[0], 28, 0);
        }
        for (int k = 0; k < c.burstPerGun; ++k) {
            const BulletSpawnRecord& left = shot[k];
            const BulletSpawnRecord& right = shot[c.burstPerGun + k];
            EXPECT_DOUBLE_EQ(DxOf(left), -28);
            EXPECT_DOUBLE_EQ(DxOf(right), 28);
            EXPECT_DOUBLE_EQ(DyOf(left), 0);
            EXPECT_DOUBLE_EQ(left.speed, c.burstSpeed);
            const double spread = c.burstPerGun == 3 ? -3 + 3 * k : 0;
            // One jitter for both guns, -3 to +3.
            const double jitter = left.angle - leftAim - spread;
            EXPECT_NEAR(right.angle - rightAim - spread, jitter, 1e-9) << call;
            EXPECT_NEAR(jitter, std::round(jitter), 1e-9);
            EXPECT_LE(std::fabs(jitter), 3 + 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BroadsideCraftTest,
    ::testing::Values(
        BroadsideCase{DifficultyHeaven, 60, {0, 20, 100, 120, 200, 220}, 1, 2.0, 32, 2.0, {63, 66, 69, 183, 186, 189}, 1, 3.2},
        BroadsideCase{DifficultyOriginal, 60, {0, 12, 36, 48, 72, 84}, 1, 4.0, 16, 3.0,
                      {63, 66, 69, 72, 75, 135, 138, 141, 144, 147, 207, 210, 213, 216, 219}, 1, 5.2},
        BroadsideCase{DifficultyHell, 60, {0, 6, 18, 24, 36, 42}, 3, 2.5, 10, 3.0,
                      {63, 66, 69, 72, 75, 135, 138, 141, 144, 147, 207, 210, 213, 216, 219}, 3, 2.5},
        BroadsideCase{DifficultyDoom, 60, {0, 6, 18, 24, 36, 42}, 3, 2.5, 10, 3.0,
                      {63, 66, 69, 72, 75, 135, 138, 141, 144, 147, 207, 210, 213, 216, 219}, 3, 2.5},
        // Already low by its 61st call: no burst, so no random draw at all.
        BroadsideCase{DifficultyHell, 280, {0, 6, 18, 24, 36, 42}, 3, 2.5, 10, 3.0, {}, 3, 2.5}),
    [](const auto& info) {
        return LevelName(info.param.difficulty) + "From" + std::to_string(static_cast<int>(info.param.spawnY));
    });

// ---- GroundCannon --------------------------------------------------------------

struct GroundCannonCase {
    int32_t difficulty;
    std::vector<int> firingCalls;  // while its centre is above screen y 280
    std::vector<double> offsets;
    std::vector<double> speeds;    // for each offset, in order
};

class GroundCannonTest : public Stage4EnemyTest, public ::testing::WithParamInterface<GroundCannonCase> {};

// Its centre comes down 1.2 px a frame from screen y 100: the gate closes
// after update 150.
TEST_P(GroundCannonTest, AimedFromItsMuzzleUntilItIsLow) {
    const GroundCannonCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(240, 420);
    Enemy& e = SpawnBoss(150, 60, EnemyTypeGroundCannon);
    Run(220);
    EXPECT_EQ(e.velY, 1.2);
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - 2);
    EXPECT_EQ(calls, c.firingCalls);
    for (int u : FiringUpdates()) {
        const std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(u);
        ASSERT_EQ(shot.size(), c.offsets.size() * c.speeds.size());
        size_t i = 0;
        for (double o : c.offsets)
            for (double speed : c.speeds) {
                const BulletSpawnRecord& b = shot[i++];
                EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedA);
                EXPECT_DOUBLE_EQ(DxOf(b), 0);
                EXPECT_DOUBLE_EQ(DyOf(b), 32);
                EXPECT_NEAR(b.angle, AimFrom(b, 0, 32) + o, 1e-9);
                EXPECT_DOUBLE_EQ(b.speed, speed);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GroundCannonTest,
                         ::testing::Values(GroundCannonCase{DifficultyHeaven, {0, 40, 80, 120}, {0}, {2.3}},
                                           GroundCannonCase{DifficultyOriginal, {0, 40, 80, 120}, {-3, 0, 3}, {4.3}},
                                           GroundCannonCase{DifficultyHell, {0, 60, 120}, {-36, -12, 12, 36}, {3.5, 3.0}},
                                           GroundCannonCase{DifficultyDoom, {0, 60, 120}, {-36, -12, 12, 36}, {3.5, 3.0}}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage4EnemyTest, AGroundCannonHoldsFireWithinItsWidth) {
    SetDifficulty(DifficultyHell);
    Enemy& e = SpawnBoss(150, 60, EnemyTypeGroundCannon);
    Run(1);
    // 95 px below its centre: too close, for 100 frames.
    for (int u = 0; u < 100; ++u) {
        PlaceShipAt(e.centerX, e.centerY + 95, ShipAnchorCenter);
        Run(1);
        ASSERT_EQ(e.playerTooClose, 1) << u;
    }
    EXPECT_TRUE(Bullets().empty());
    PlaceShipAt(e.centerX, e.centerY + 98, ShipAnchorCenter);
    Run(1);
    EXPECT_EQ(e.playerTooClose, 0);
}

struct CannonKillCase {
    const char* name;
    int32_t difficulty;
    double shipBelow;  // the ship's sprite centre below the cannon's
    int deathShot;     // bullets of the ring
};

class GroundCannonKillTest : public Stage4EnemyTest, public ::testing::WithParamInterface<CannonKillCase> {};

// Shot down on screen it leaves one wreckage; on HELL and DOOM, with the ship
// not too close, a ring of 31 from its muzzle, the far side doubled.
TEST_P(GroundCannonKillTest, ItsDeathShotAndWreckage) {
    const CannonKillCase& c = GetParam();
    SetDifficulty(c.difficulty);
    Enemy& e = SpawnBoss(150, 60, EnemyTypeGroundCannon);
    PlaceShipAt(e.centerX + 30, e.centerY + c.shipBelow, ShipAnchorCenter);
    Run(3);
    ClearLogs();
    const double x = e.centerX, y = e.centerY;
    // Placed again after its last move: the kill measures from here.
    PlaceShipAt(x + 30, y + 1.2 + c.shipBelow, ShipAnchorCenter);
    e.hitPoints = 0;
    Run(1);
    ASSERT_EQ(e.active, 0);
    std::vector<BulletSpawnRecord> ring;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.speed == 1.5) ring.push_back(b);
    ASSERT_EQ(static_cast<int>(ring.size()), c.deathShot);
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(ring[i].kind, EnemyBulletKindMediumOrientedA);
        EXPECT_DOUBLE_EQ(ring[i].x, x);
        EXPECT_DOUBLE_EQ(ring[i].y, y + 1.2 + 32);
        EXPECT_NEAR(ring[i].angle, GetAngleToPlayer(x, y + 1.2 + 32) - 180 + 12 * static_cast<int>(i), 1e-9);
    }
    EXPECT_NE(FindLiveEnemy(EnemyTypeWreckage), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kills, GroundCannonKillTest,
                         ::testing::Values(CannonKillCase{"Hell", DifficultyHell, 200, 31},
                                           CannonKillCase{"Doom", DifficultyDoom, 200, 31},
                                           CannonKillCase{"HellTooClose", DifficultyHell, 80, 0},
                                           CannonKillCase{"Original", DifficultyOriginal, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- StreamGunship ---------------------------------------------------------------

struct StreamGunshipCase {
    int32_t difficulty;
    int sideTicks;         // ticks of a volley that fire the side streams
    int sidePerTick;
    int burstTick, burstBullets;
    int total;             // over its 400 firing frames
};

class StreamGunshipTest : public Stage4EnemyTest, public ::testing::WithParamInterface<StreamGunshipCase> {};

// 5.8 braking by 0.15: 40 frames and 115.05 px, then 400 frames of fire from
// update 41 and a slow sink out of the field.
TEST_P(StreamGunshipTest, BrakesInFiresItsVolleysAndSinksAway) {
    const StreamGunshipCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnBoss(210, -88, EnemyTypeStreamGunship);
    const double startY = e.posY + e.height / 2;
    Run(1);
    EXPECT_EQ(e.velY, 5.8);
    Run(39);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_NEAR(e.centerY - startY, 115.05, 1e-9);
    Run(440);
    const std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    EXPECT_EQ(firing.front(), 41);
    EXPECT_EQ(firing.back(), 41 + 396);
    EXPECT_EQ(static_cast<int>(Bullets().size()), c.total);
    for (int u : firing) EXPECT_EQ((u - 41) % 6, 0) << u;
    EXPECT_GE(e.velY, 1.0 - 1e-9);  // sinking
    EXPECT_EQ(e.baseVelY, 1.0);

    // Volley 0, tick by tick: the side streams sweep in from 100 degrees
    // either side of the aim taken from the centre at its first tick.
    const double aim = AimFrom(BulletsOfUpdate(41).front(), 0, 0);
    for (int s = 0; s < 20; ++s) {
        const std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(41 + 6 * s);
        const int side = s < c.sideTicks ? c.sidePerTick : 0;
        const int burst = s == c.burstTick ? c.burstBullets : 0;
        ASSERT_EQ(static_cast<int>(tick.size()), side + burst) << s;
        const int sweep = c.sideTicks == 15 ? 16 : 20;
        for (int i = 0; i < side; ++i) {
            const BulletSpawnRecord& b = tick[i];
            const bool left = i % 2 == 0;
            EXPECT_DOUBLE_EQ(DxOf(b), left ? -48 : 48);
            EXPECT_DOUBLE_EQ(DyOf(b), 8);
            // HELL: three streams a gun, 30 degrees apart, two speeds each.
            const double o = c.sidePerTick == 12 ? -30 + 30 * (i / 4) : 0;
            EXPECT_NEAR(b.angle, aim + o + (left ? 100 - sweep * s : -100 + sweep * s), 1e-9) << s << " " << i;
        }
        for (int i = side; i < side + burst; ++i) {
            const BulletSpawnRecord& b = tick[i];
            EXPECT_EQ(b.kind, EnemyBulletKindLargeB);
            EXPECT_DOUBLE_EQ(DxOf(b), 0);
            EXPECT_DOUBLE_EQ(DyOf(b), 16);
        }
        if (burst > 0) {
            // The first four: at the aim from 8 px above the muzzle, 1/5 faster each.
            const double centreAim = AimFrom(tick[side], 0, 8);
            const double first = c.burstBullets == 4 ? 0 : c.burstBullets == 12 ? -6 : -126;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(tick[side + k].angle, centreAim + first, 1e-9);
                EXPECT_NEAR(tick[side + k].speed - tick[side].speed, k / 5.0, 1e-12);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StreamGunshipTest,
                         ::testing::Values(StreamGunshipCase{DifficultyHeaven, 12, 2, 13, 4, 3 * 28 + 7 * 2},
                                           StreamGunshipCase{DifficultyOriginal, 12, 4, 13, 12, 3 * 60 + 7 * 4},
                                           StreamGunshipCase{DifficultyHell, 15, 12, 15, 108, 3 * 288 + 7 * 12},
                                           StreamGunshipCase{DifficultyDoom, 15, 12, 15, 108, 3 * 288 + 7 * 12}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage4EnemyTest, TheOriginalStreamGunshipsBurstIsThreeClustersOfRisingSpeed) {
    PlacePlayer(300, 420);
    SpawnBoss(210, -88, EnemyTypeStreamGunship);
    Run(41 + 6 * 13);
    const std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(41 + 6 * 13);
    ASSERT_EQ(tick.size(), 12u);
    const double aim = AimFrom(tick[0], 0, 8);
    int i = 0;
    for (int o : {-6, 0, 6})
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(tick[i].angle, aim + o, 1e-9);
            EXPECT_NEAR(tick[i].speed, (o == 0 ? 4.5 : 4.0) + k / 5.0, 1e-12);
            ++i;
        }
}

// ---- LightTank --------------------------------------------------------------------

struct LightTankCase {
    int32_t variant;
    double start;
    int firstTurn;      // the update on which the heading first changes
    double end;
    int lastTurn;       // the update on which it reaches the end
};

class LightTankTurnTest : public Stage4EnemyTest, public ::testing::WithParamInterface<LightTankCase> {};

TEST_P(LightTankTurnTest, TurnsOnceAndDrivesStraight) {
    const LightTankCase& c = GetParam();
    stageState.scrollSpeed = 0.5;
    // Far left of the field it stays pending, so nothing removes it.
    Enemy& e = SpawnFollowed(-2000, 100, EnemyTypeLightTank, c.variant);
    std::vector<double> headings;
    for (int u = 1; u <= 300; ++u) {
        Run(1);
        headings.push_back(e.spriteAngle);
        EXPECT_NEAR(e.velX, 1.8 * GetCosDegrees(e.spriteAngle), 1e-12);
        EXPECT_NEAR(e.velY, 1.8 * GetSinDegrees(e.spriteAngle) + 0.5, 1e-12);
    }
    EXPECT_EQ(headings[c.firstTurn - 2], c.start);
    EXPECT_NE(headings[c.firstTurn - 1], c.start);
    EXPECT_NE(headings[c.lastTurn - 2], c.end);
    // Exactly on the end heading, and there for good.
    for (int u = c.lastTurn; u <= 300; ++u) EXPECT_EQ(headings[u - 1], c.end) << u;
}

INSTANTIATE_TEST_SUITE_P(Variants, LightTankTurnTest,
                         ::testing::Values(LightTankCase{0, 90, 32, 180, 121}, LightTankCase{1, 90, 26, 180, 205},
                                           LightTankCase{2, 0, 32, -40, 111}, LightTankCase{3, 180, 62, 270, 151},
                                           LightTankCase{4, 180, 62, 270, 241}),
                         [](const auto& info) { return "Variant" + std::to_string(info.param.variant); });

struct LightTankFireCase {
    int32_t difficulty;
    int period;
    double speed;
};

class LightTankFireTest : public Stage4EnemyTest, public ::testing::WithParamInterface<LightTankFireCase> {};

// Variant 2 comes in from the left of the field: it fires from its first
// update, outside the field too, at the aim cut toward zero to 15 degrees.
TEST_P(LightTankFireTest, FiresFromOutsideTheFieldAtASnappedAim) {
    const LightTankFireCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(330, 420);
    SpawnFollowed(-40, 50, EnemyTypeLightTank, 2);
    Run(120);
    const std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    for (size_t i = 0; i < firing.size(); ++i) EXPECT_EQ(firing[i], 1 + static_cast<int>(i) * c.period);
    EXPECT_LT(BodyAfter(firing.front()).centerX, 170);  // outside the field
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.kind, EnemyBulletKindSmall);
        EXPECT_DOUBLE_EQ(DxOf(b), 0);
        EXPECT_DOUBLE_EQ(DyOf(b), 0);
        EXPECT_DOUBLE_EQ(b.speed, c.speed);
        const double aim = AimFrom(b, 0, 0);
        EXPECT_DOUBLE_EQ(b.angle, std::trunc(aim / 15) * 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LightTankFireTest,
                         ::testing::Values(LightTankFireCase{DifficultyHeaven, 40, 3.0},
                                           LightTankFireCase{DifficultyOriginal, 24, 5.0},
                                           LightTankFireCase{DifficultyHell, 5, 3.0},
                                           LightTankFireCase{DifficultyDoom, 5, 3.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// Within 80 px of the ship's centre it holds fire, outside the field or not.
TEST_F(Stage4EnemyTest, ALightTankNeverFiresWithin80PxOfTheShip) {
    SetDifficulty(DifficultyHell);
    Enemy& e = SpawnFollowed(-40, 50, EnemyTypeLightTank, 2);
    Run(1);
    ClearLogs();
    for (int u = 0; u < 60; ++u) {
        PlaceShipAt(e.centerX + 79 - 1.8, e.centerY, ShipAnchorCenter);
        Run(1);
        ASSERT_EQ(e.playerTooClose, 1) << u;
    }
    EXPECT_TRUE(Bullets().empty());
    PlaceShipAt(e.centerX + 120, e.centerY, ShipAnchorCenter);
    Run(5);
    EXPECT_EQ(e.playerTooClose, 0);
    EXPECT_FALSE(Bullets().empty());
}

// ---- Stage4Battleship ---------------------------------------------------------------

class Stage4BattleshipTest : public Stage4EnemyTest {
protected:
    Enemy& SpawnShip() { return SpawnBoss(150, -100, EnemyTypeStage4Battleship); }
    // phaseTimer t of its sway falls on update t + kSwayFrom.
    // Its first update only turns the entry phase into the attack.
    static constexpr int kSwayFrom = 65;
};

// 5.0 braking by 0.08 from its first frame of behaviour: 63 frames and
// 153.76 px down.
TEST_F(Stage4BattleshipTest, BrakesInSwaysFiresAndClimbsAway) {
    Enemy& e = SpawnShip();
    const double startY = e.posY + e.height / 2;
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.velY, 0.0);
    Run(1);
    EXPECT_NEAR(e.velY, 4.92, 1e-12);
    Run(62);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.moveTimer, 0);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_NEAR(e.centerY - startY, 153.76, 1e-9);
    Run(1 + 900);
    const std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    EXPECT_EQ(firing.front(), kSwayFrom + 21);
    // ORIGINAL's last firing tick: the third of volley 22, tick 178.
    EXPECT_EQ(firing.back(), kSwayFrom + 121 + 4 * 178);
    for (int u : firing) {
        const int t = u - kSwayFrom;
        EXPECT_TRUE((t > 20 && t < 120) || (t > 120 && t < 840)) << t;
    }
    EXPECT_EQ(e.baseVelY, -1.0);
    EXPECT_LT(e.velY, -0.7);
}

struct BattleshipPattern1Case {
    int32_t difficulty;
    int perFan;
    double speed;  // of volley 0; each volley + 1
};

class BattleshipPattern1Test : public Stage4BattleshipTest,
                               public ::testing::WithParamInterface<BattleshipPattern1Case> {};

// Volleys of 5, 8 and 9 (of 11) fans over 8, 16 and 24 ticks of 3 calls,
// each fan aimed afresh and fired from the rim of a 40 x 16 ellipse.
TEST_P(BattleshipPattern1Test, FansFromTheRim) {
    const BattleshipPattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 430);
    SpawnShip();
    Run(kSwayFrom + 120);
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - kSwayFrom - 21);
    const std::vector<int> expected = {0,  3,  6,  9,  12, 24, 27, 30, 33, 36, 39, 42,
                                       45, 72, 75, 78, 81, 84, 87, 90, 93, 96};
    EXPECT_EQ(calls, expected);
    for (int u : FiringUpdates()) {
        const std::vector<BulletSpawnRecord> fan = BulletsOfUpdate(u);
        ASSERT_EQ(static_cast<int>(fan.size()), c.perFan) << u;
        const int p = u - kSwayFrom - 21;
        const int v = p < 24 ? 0 : p < 72 ? 1 : 2;
        const double aim = AimFrom(fan[0], 0, 0);
        for (const BulletSpawnRecord& b : fan) {
            EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
            // Back from the rim point to the angle it lies at.
            const double rim = GetVectorAngle(DxOf(b) / 40, DyOf(b) / 16);
            EXPECT_NEAR(GetDistance(0, 0, DxOf(b) / 40, DyOf(b) / 16), 1, 1e-6);
            EXPECT_LE(std::fabs(GetDifference(b.angle, rim)), c.perFan == 15 ? 3 + 1e-6 : 1e-6);
            EXPECT_LE(std::fabs(GetDifference(rim, aim)), c.perFan == 15 ? 40 + 1e-6 : 30 + 1e-6);
        }
        EXPECT_NEAR(fan[0].speed, c.speed + v, 1e-12);
        if (c.perFan == 15) {
            EXPECT_NEAR(fan[1].speed, 4.4 + v, 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleshipPattern1Test,
                         ::testing::Values(BattleshipPattern1Case{DifficultyHeaven, 3, 2.0},
                                           BattleshipPattern1Case{DifficultyOriginal, 5, 5.0},
                                           BattleshipPattern1Case{DifficultyHell, 15, 4.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

struct BattleshipPattern2Case {
    int32_t difficulty;
    int volleyTicks, firingTicks, perTick;
    std::vector<double> volleySpeeds;  // the speed of each volley, in order
};

class BattleshipPattern2Test : public Stage4BattleshipTest,
                               public ::testing::WithParamInterface<BattleshipPattern2Case> {};

TEST_P(BattleshipPattern2Test, FourDeckGunsTurningInMirror) {
    const BattleshipPattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 430);
    SpawnShip();
    Run(kSwayFrom + 840);
    std::vector<double> speeds;
    int lastVolley = -1;
    for (int u : FiringUpdates()) {
        const int p = u - kSwayFrom - 121;
        if (p < 0) continue;
        ASSERT_EQ(p % 4, 0) << p;
        const int tick = p / 4;
        const int v = tick / c.volleyTicks, s = tick % c.volleyTicks;
        ASSERT_LT(s, c.firingTicks) << p;
        const std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(u);
        ASSERT_EQ(static_cast<int>(shot.size()), c.perTick) << p;
        if (v != lastVolley) {
            speeds.push_back(shot[0].speed);
            lastVolley = v;
        }
        for (const BulletSpawnRecord& b : shot) {
            EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
            EXPECT_DOUBLE_EQ(b.speed, speeds.back());
        }
        // G1 to G4 in turn, at the aims of the volley's first tick; the left
        // guns turn by -c s g and the right ones by +c s g, g -1 in even volleys.
        const double gx[] = {-48, 48, -88, 88}, gy[] = {-48, -48, -40, -40};
        const int g = v % 2 == 1 ? 1 : -1;
        const int turn = (c.difficulty == DifficultyHell ? 2 : 4) * s * g;
        const std::vector<BulletSpawnRecord> first = BulletsOfUpdate(u - 4 * s);
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(DxOf(shot[k]), gx[k]);
            EXPECT_DOUBLE_EQ(DyOf(shot[k]), gy[k]);
            if (s == 0) {
                EXPECT_NEAR(shot[k].angle, AimFrom(shot[k], gx[k], gy[k]) + (c.perTick == 12 ? -72 : -180), 1e-9);
            }
            EXPECT_NEAR(shot[k].angle - first[k].angle, (k % 2 == 0 ? -turn : turn), 1e-9) << p << " gun " << k;
        }
    }
    ASSERT_GE(speeds.size(), c.volleySpeeds.size());
    speeds.resize(c.volleySpeeds.size());
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], c.volleySpeeds[i], 1e-9) << "volley " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BattleshipPattern2Test,
    ::testing::Values(
        // HEAVEN: 0.2 a volley tested against 2 before each addition: 4.2 in the twelfth.
        BattleshipPattern2Case{DifficultyHeaven, 15, 3, 12,
                               {2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0, 4.2}},
        // ORIGINAL: 0.5 a volley stops at exactly 7.0.
        BattleshipPattern2Case{DifficultyOriginal, 8, 3, 12, {5.0, 5.5, 6.0, 6.5, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0}},
        BattleshipPattern2Case{DifficultyHell, 8, 6, 48, {3.0, 3.0, 3.0, 3.0}}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// Emptied, it cancels the bullets twice, sinks intangible for 90 frames with
// an item every 4th and an explosion every 2nd below 60, and is then killed
// with its 24 large items.
TEST_F(Stage4BattleshipTest, ItsDeathSequenceEndsInTheKill) {
    Enemy& e = SpawnShip();
    Run(kSwayFrom + 40);
    const int32_t serial = e.serial;
    e.hitPoints = 0;
    ClearLogs();
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseDeath);
    int cancels = 0;
    for (const BulletCancel& bc : bulletCancels) cancels += bc.active == 1;
    EXPECT_EQ(cancels, 2);
    const int killedAt = RunUntil([&] { return e.active != 1 || e.serial != serial; }, 200);
    EXPECT_EQ(killedAt, kSwayFrom + 41 + 90);
    // Five draws an explosion: 80 across, 70 down, then its angle.
    // (and nine for the explosion of the kill)
    ASSERT_EQ(RandomDraws().size(), 30u * 5 + 9);
    ExpectScatterDraws(RandomDraws(), 0, 30, {80, 80, 70, 70, 360});
    EXPECT_EQ(CountLiveItems(ItemKindScore), 23);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 24);
}

}  // namespace
