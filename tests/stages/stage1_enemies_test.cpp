// The stage-1 enemies: their flight, their fire gates and every fire
// pattern on HEAVEN, ORIGINAL and HELL, DOOM firing HELL's, and the two
// death shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"
#include "support/enemy_fixture.h"

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// Every bullet of a log was aimed at the player from (x, y) plus an offset.
void ExpectAimedFrom(const BulletSpawnRecord& b, double fromX, double fromY, double offset) {
    EXPECT_NEAR(b.angle, GetAngleToPlayer(fromX, fromY) + offset, 1e-9);
}

using Stage1EnemyTest = BehaviorTest;

// ---- SmallFighter ----------------------------------------------------------

struct SmallFighterShotCase {
    int32_t difficulty, stage;
    double spawnY;                   // playfield
    std::vector<int> firingUpdates;  // within 200 updates
    double speed;
};

class SmallFighterShotTest : public BehaviorTest, public ::testing::WithParamInterface<SmallFighterShotCase> {};

// On screen after its first update, so its first gated call is update 2; the
// gate closes once its top passes screen y 340.
TEST_P(SmallFighterShotTest, ShotsFallOnTheirGatedCalls) {
    const SmallFighterShotCase& c = GetParam();
    SetDifficulty(c.difficulty);
    SetStage(c.stage);
    PlacePlayer(250, 420);
    SpawnOne(150, c.spawnY, EnemyTypeSmallFighter, 0);
    RunUpdates(200);
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
        EXPECT_DOUBLE_EQ(b.speed, c.speed);
        ExpectAimedFrom(b, b.x, b.y, 0);
    }
    EXPECT_EQ(Bullets().size(), c.firingUpdates.size());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SmallFighterShotTest,
    ::testing::Values(
        // HEAVEN: one shot, on the 41st gated frame.
        SmallFighterShotCase{DifficultyHeaven, 1, 50, {42}, 1.7},
        SmallFighterShotCase{DifficultyHeaven, 4, 50, {42}, 2.3},
        // Its gate closes after 35 gated frames: it never fires.
        SmallFighterShotCase{DifficultyHeaven, 1, 260, {}, 1.7},
        // ORIGINAL and HELL fire on the first gated frame.
        SmallFighterShotCase{DifficultyOriginal, 1, 50, {2, 42, 82, 122}, 4.0},
        SmallFighterShotCase{DifficultyOriginal, 3, 50, {2, 42, 82, 122}, 5.0},
        SmallFighterShotCase{DifficultyHell, 1, 50, {2, 26, 50, 74, 98, 122}, 3.5},
        SmallFighterShotCase{DifficultyDoom, 2, 50, {2, 26, 50, 74, 98, 122}, 4.0}),
    [](const ::testing::TestParamInfo<SmallFighterShotCase>& info) {
        return LevelName(info.param.difficulty) + "Stage" + std::to_string(info.param.stage) + "From" +
               std::to_string(static_cast<int>(info.param.spawnY));
    });

TEST_F(Stage1EnemyTest, SmallFightersWeaveByVariant) {
    Enemy& right = SpawnOne(100, 0, EnemyTypeSmallFighter, 0);
    Enemy& left = SpawnOne(200, 0, EnemyTypeSmallFighter, 1);
    for (int u = 0; u < 30; ++u) {
        RunUpdates(1);
        // moveTimer has just passed u.
        EXPECT_NEAR(right.velX, 2 * GetSinDegrees(4 * u), 1e-12) << u;
        EXPECT_NEAR(left.velX, 2 * GetSinDegrees(-4 * u), 1e-12) << u;
        EXPECT_EQ(right.velY, 2.0);
        EXPECT_EQ(left.velY, 2.0);
    }
}

// Variant 2 drops in, hovers until 120 frames after its spawn and dives.
TEST_F(Stage1EnemyTest, ADivingSmallFighterHoversUntil120FramesAfterItsSpawn) {
    PlacePlayer(200, 420);
    Enemy& e = SpawnOne(150, 0, EnemyTypeSmallFighter, 2);
    std::vector<int> stateFrom(3, 0);
    double topVelY = 0;
    for (int u = 1; u <= 240; ++u) {
        RunUpdates(1);
        if (!stateFrom[e.moveState]) stateFrom[e.moveState] = u;
        if (u == 1) {
            EXPECT_NEAR(e.velY, 5.9, 1e-12);
        }
        if (e.moveState == 1) {
            EXPECT_EQ(e.velY, 0.1);
        }
        if (e.moveState == 2) {
            EXPECT_NEAR(e.velX, GetCosDegrees(GetAngleToPlayer(e.centerX, e.centerY)), 1e-12);
            topVelY = e.velY;
        }
    }
    EXPECT_EQ(stateFrom[1], 61);   // the 6.0 drop brakes by 0.1 a frame
    EXPECT_EQ(stateFrom[2], 120);  // counted from the spawn, drop included
    // 0.1 steps tested against 3.0 before each addition.
    EXPECT_NEAR(topVelY, 3.0, 1e-9);
    EXPECT_GE(topVelY, 3.0);
    // It fires from the hover on, whether on screen or not.
    ASSERT_FALSE(FiringUpdates().empty());
    EXPECT_EQ(FiringUpdates().front(), 61);
}

// ---- The player too close ---------------------------------------------------

struct TooCloseCase {
    const char* name;
    int32_t type, variant;
    int firesAnyway;  // 1: its gate does not ask
};

class TooCloseTest : public BehaviorTest, public ::testing::WithParamInterface<TooCloseCase> {};

// The player rides 30 px below the enemy for 100 frames on ORIGINAL.
TEST_P(TooCloseTest, FightersHoldFireWhileThePlayerIsTooClose) {
    const TooCloseCase& c = GetParam();
    Enemy& e = SpawnOne(150, 40, c.type, c.variant);
    RunUpdates(1);
    for (int u = 0; u < 100; ++u) {
        PlacePlayer(e.centerX, e.centerY + 30 - 4);
        RunUpdates(1);
        ASSERT_EQ(e.playerTooClose, 1) << u;
    }
    EXPECT_EQ(!Bullets().empty(), c.firesAnyway == 1);
    // Moved away, the flag drops on the next update.
    PlacePlayer(e.centerX + 200, e.centerY);
    RunUpdates(1);
    EXPECT_EQ(e.playerTooClose, 0);
}

INSTANTIATE_TEST_SUITE_P(Fighters, TooCloseTest,
                         ::testing::Values(TooCloseCase{"SmallFighterWeaving", EnemyTypeSmallFighter, 0, 1},
                                           TooCloseCase{"SmallFighterMirrored", EnemyTypeSmallFighter, 1, 0},
                                           TooCloseCase{"SmallFighterDiving", EnemyTypeSmallFighter, 2, 0},
                                           TooCloseCase{"HomingFighter", EnemyTypeHomingFighter, 0, 0}),
                         [](const ::testing::TestParamInfo<TooCloseCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Death shots -----------------------------------------------------------

struct DeathShotCase {
    const char* name;
    int32_t type, stage;
    int32_t kind;
    double speed;
};

class DeathShotTest : public BehaviorTest, public ::testing::WithParamInterface<DeathShotCase> {};

TEST_P(DeathShotTest, OneAimedBulletFromTheCentre) {
    const DeathShotCase& c = GetParam();
    SetDifficulty(DifficultyHell);
    SetStage(c.stage);
    PlacePlayer(210, 400);
    Enemy& e = SpawnOne(150, 100, c.type, 0);
    RunUpdates(3);
    ClearLogs();
    double x = e.centerX, y = e.centerY;
    if (c.type == EnemyTypeSmallFighter)
        e.FireSmallFighterDeathShot();
    else
        e.FireHomingFighterDeathShot();
    CaptureSpawns();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0].kind, c.kind);
    EXPECT_DOUBLE_EQ(Bullets()[0].speed, c.speed);
    EXPECT_DOUBLE_EQ(Bullets()[0].x, x);
    EXPECT_DOUBLE_EQ(Bullets()[0].y, y);
    ExpectAimedFrom(Bullets()[0], x, y, 0);
    EXPECT_EQ(Bullets()[0].owner, e.serial);
    EXPECT_TRUE(RandomDraws().empty());
}

INSTANTIATE_TEST_SUITE_P(Fighters, DeathShotTest,
                         ::testing::Values(DeathShotCase{"SmallFighterStage1", EnemyTypeSmallFighter, 1,
                                                         EnemyBulletKindMediumOrientedA, 3.5},
                                           DeathShotCase{"SmallFighterStage4", EnemyTypeSmallFighter, 4,
                                                         EnemyBulletKindMediumOrientedA, 5.0},
                                           DeathShotCase{"HomingFighterStage1", EnemyTypeHomingFighter, 1,
                                                         EnemyBulletKindMediumOrientedB, 2.5},
                                           DeathShotCase{"HomingFighterStage5", EnemyTypeHomingFighter, 5,
                                                         EnemyBulletKindMediumOrientedB, 2.5}),
                         [](const ::testing::TestParamInfo<DeathShotCase>& info) {
                             return std::string(info.param.name);
                         });

struct KillCase {
    const char* name;
    int32_t type, difficulty;
    double playerDy;   // the player's sprite centre below the enemy's
    double spawnY;     // playfield; -60 keeps it above the screen
    int deathShots;    // bullets of the death shot's kind in the frame of the kill
};

class DeathShotOnKillTest : public BehaviorTest, public ::testing::WithParamInterface<KillCase> {};

// Shot down by the frame's own damage step: its hit points are gone when
// the collision runs.
TEST_P(DeathShotOnKillTest, FiredByTheKillOnHellAndDoomUnlessTooClose) {
    const KillCase& c = GetParam();
    SetDifficulty(c.difficulty);
    Enemy& e = SpawnOne(150, c.spawnY, c.type, 0);
    PlacePlayer(e.posX + e.width / 2, 420);
    RunUpdates(5);
    // The fighters fire one kind and die with the other.
    int32_t deathKind = c.type == EnemyTypeSmallFighter ? EnemyBulletKindMediumOrientedA : EnemyBulletKindMediumOrientedB;
    PlacePlayer(e.centerX, e.centerY + c.playerDy - 4);
    e.hitPoints = 0;
    ClearLogs();
    RunUpdates(1);
    ASSERT_EQ(e.active, 0);
    int shots = 0;
    for (const BulletSpawnRecord& b : Bullets()) {
        if (b.kind != deathKind) continue;
        ++shots;
        EXPECT_DOUBLE_EQ(b.speed, c.type == EnemyTypeSmallFighter ? 3.5 : 2.5);
    }
    EXPECT_EQ(shots, c.deathShots);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, DeathShotOnKillTest,
    ::testing::Values(KillCase{"SmallFighterHell", EnemyTypeSmallFighter, DifficultyHell, 300, 100, 1},
                      KillCase{"SmallFighterDoom", EnemyTypeSmallFighter, DifficultyDoom, 300, 100, 1},
                      KillCase{"SmallFighterHellTooClose", EnemyTypeSmallFighter, DifficultyHell, 40, 100, 0},
                      KillCase{"SmallFighterOriginal", EnemyTypeSmallFighter, DifficultyOriginal, 300, 100, 0},
                      KillCase{"SmallFighterHellNotYetOnScreen", EnemyTypeSmallFighter, DifficultyHell, 300, -100, 0},
                      KillCase{"HomingFighterHell", EnemyTypeHomingFighter, DifficultyHell, 300, 100, 1},
                      KillCase{"HomingFighterHellTooClose", EnemyTypeHomingFighter, DifficultyHell, 63, 100, 0},
                      // It closes in by about 3 px on the player before it measures.
                      KillCase{"HomingFighterHellJustFarEnough", EnemyTypeHomingFighter, DifficultyHell, 68, 100, 1},
                      KillCase{"HomingFighterHeaven", EnemyTypeHomingFighter, DifficultyHeaven, 300, 100, 0}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// ---- SpreadGunship ---------------------------------------------------------

struct SpreadGunshipCase {
    int32_t difficulty;
    int tickPeriod;
    std::vector<int> volley0;  // bullets on each of the eight ticks of the first volley
    std::vector<int> volley1;
};

class SpreadGunshipTest : public BehaviorTest, public ::testing::WithParamInterface<SpreadGunshipCase> {};

// Spawned with its centre just inside the screen: on screen at once, and its
// gate opens when the 5.0 entry has braked to 0 on update 51.
TEST_P(SpreadGunshipTest, VolleysTickByTick) {
    const SpreadGunshipCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(150, -20, EnemyTypeSpreadGunship, 0);
    RunUpdates(50);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(e.moveState, 0);
    RunUpdates(16 * c.tickPeriod);
    std::vector<int> counts = BulletCountsPerUpdate();
    std::vector<int> ticks;
    for (int t = 0; t < 16; ++t) ticks.push_back(counts[50 + t * c.tickPeriod]);
    std::vector<int> expected = c.volley0;
    expected.insert(expected.end(), c.volley1.begin(), c.volley1.end());
    EXPECT_EQ(ticks, expected);
    int total = 0;
    for (int n : counts) total += n;
    int expectedTotal = 0;
    for (int n : expected) expectedTotal += n;
    EXPECT_EQ(total, expectedTotal);  // nothing between the ticks
}

INSTANTIATE_TEST_SUITE_P(Levels, SpreadGunshipTest,
                         ::testing::Values(SpreadGunshipCase{DifficultyHeaven, 6, {1, 1, 1, 0, 9, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0}},
                                           SpreadGunshipCase{DifficultyOriginal, 4, {1, 1, 1, 1, 16, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0}},
                                           SpreadGunshipCase{DifficultyHell, 4, {5, 5, 5, 5, 75, 0, 0, 0}, {5, 5, 5, 5, 5, 0, 0, 0}},
                                           SpreadGunshipCase{DifficultyDoom, 4, {5, 5, 5, 5, 75, 0, 0, 0}, {5, 5, 5, 5, 5, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<SpreadGunshipCase>& info) {
                             return LevelName(info.param.difficulty);
                         });

// The fifth tick of HELL's first volley: the last stream tick from the left
// gun, then the spread of 70 in pairs, aimed from 24 px below the sprite's
// top but leaving 24 px below its centre.
TEST_F(Stage1EnemyTest, TheHellSpreadGunshipVolleyOf75) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(260, 420);
    Enemy& e = SpawnOne(150, -20, EnemyTypeSpreadGunship, 0);
    RunUpdates(51);  // the first tick of the first volley
    double volleyAim = BulletsOfUpdate(51).at(1).angle;
    RunUpdates(15);
    ClearLogs();
    RunUpdates(1);  // its fifth tick
    const std::vector<BulletSpawnRecord>& v = Bullets();
    ASSERT_EQ(v.size(), 75u);

    const double streamOffsets[] = {-50, 0, 50, -60, 60};
    const double streamSpeeds[] = {4.0, 4.0, 4.0, 3.6, 3.6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v[i].kind, EnemyBulletKindMediumOrientedB);
        EXPECT_DOUBLE_EQ(v[i].x, e.centerX - 40);
        EXPECT_DOUBLE_EQ(v[i].y, e.centerY + 16);
        EXPECT_DOUBLE_EQ(v[i].speed, streamSpeeds[i]);
        EXPECT_NEAR(v[i].angle - streamOffsets[i], v[0].angle + 50, 1e-9);
    }
    // The stream keeps the aim of the volley's first tick, though the body has swayed since.
    EXPECT_EQ(v[1].angle, volleyAim);
    EXPECT_NE(volleyAim, GetAngleToPlayer(e.centerX - 40, e.centerY + 16));

    double spreadAim = GetAngleToPlayer(e.centerX, e.posY + 24);
    EXPECT_NE(spreadAim, GetAngleToPlayer(e.centerX, e.centerY + 24));
    int i = 5;
    for (int o = -60; o <= 60; o += 20)
        for (double speed : {3.0, 3.5, 4.0, 4.5, 5.0})
            for (int split : {-2, 2}) {
                const BulletSpawnRecord& b = v[i++];
                EXPECT_EQ(b.kind, EnemyBulletKindMediumA);
                EXPECT_DOUBLE_EQ(b.x, e.centerX);
                EXPECT_DOUBLE_EQ(b.y, e.centerY + 24);
                EXPECT_DOUBLE_EQ(b.speed, speed);
                EXPECT_NEAR(b.angle, spreadAim + o + split, 1e-9) << o << " " << speed << " " << split;
            }
}

TEST_F(Stage1EnemyTest, TheStreamGunTakesTurnsBetweenVolleys) {
    SetDifficulty(DifficultyOriginal);
    SpawnOne(150, -20, EnemyTypeSpreadGunship, 0);  // centre x 320
    RunUpdates(50 + 3 * 32);
    // Volleys of eight 4-call ticks start on updates 51, 83 and 115: left gun,
    // right gun, left gun.
    const int firstTicks[] = {51, 83, 115};
    for (int volley = 0; volley < 3; ++volley) {
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(firstTicks[volley]);
        ASSERT_FALSE(tick.empty()) << volley;
        EXPECT_EQ(tick[0].x > 320, volley % 2 == 1) << volley;
        EXPECT_NEAR(std::fabs(tick[0].x - 320), 40, 20) << volley;
    }
}

struct SpreadGunshipFlightCase {
    int32_t variant, directionSign;
};

class SpreadGunshipFlightTest : public BehaviorTest,
                                public ::testing::WithParamInterface<SpreadGunshipFlightCase> {};

TEST_P(SpreadGunshipFlightTest, BrakesHoversAndClimbsAway) {
    const SpreadGunshipFlightCase& c = GetParam();
    Enemy& e = SpawnOne(150, -20, EnemyTypeSpreadGunship, c.variant);
    std::vector<int> stateFrom(3, 0);
    for (int u = 1; u <= 520; ++u) {
        RunUpdates(1);
        if (!stateFrom[e.moveState]) stateFrom[e.moveState] = u;
        if (e.moveState == 1 && u > 51) {
            EXPECT_NEAR(e.velX, 0.3 * c.directionSign * GetCosDegrees(e.moveTimer - 1), 1e-12);
        }
    }
    EXPECT_EQ(e.directionSign, c.directionSign);
    EXPECT_EQ(stateFrom[1], 51);
    EXPECT_EQ(stateFrom[2], 501);  // moveTimer, counted from the spawn, passes 500
    EXPECT_EQ(e.velY, -1.0);
    if (c.directionSign == 0) {
        EXPECT_EQ(e.velX, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, SpreadGunshipFlightTest,
                         ::testing::Values(SpreadGunshipFlightCase{0, 1}, SpreadGunshipFlightCase{1, -1},
                                           SpreadGunshipFlightCase{2, 0}));

// ---- HomingFighter ---------------------------------------------------------

struct HomingCase {
    int32_t difficulty, stage;
    int period;  // 0: a single shot on the 21st gated frame
    int bulletsPerShot;
    double speed;
};

class HomingFighterTest : public BehaviorTest, public ::testing::WithParamInterface<HomingCase> {};

// Straight above the player it comes down at 3 + 0.3 (s - 1) px a frame,
// gated from update 2 until its top passes screen y 340.
TEST_P(HomingFighterTest, CadenceByStage) {
    const HomingCase& c = GetParam();
    SetDifficulty(c.difficulty);
    SetStage(c.stage);
    PlacePlayer(320, 460);
    SpawnOne(150, 20, EnemyTypeHomingFighter, 0);
    RunUpdates(130);
    std::vector<int> firing = FiringUpdates();
    if (c.period == 0) {
        EXPECT_EQ(firing, std::vector<int>{22});
    } else {
        ASSERT_GE(firing.size(), 2u);
        EXPECT_EQ(firing[0], 2);
        for (size_t i = 1; i < firing.size(); ++i) EXPECT_EQ(firing[i] - firing[i - 1], c.period) << i;
    }
    for (int u : firing) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(u);
        ASSERT_EQ(static_cast<int>(shot.size()), c.bulletsPerShot) << u;
        for (int i = 0; i < c.bulletsPerShot; ++i) {
            double offset = c.bulletsPerShot == 3 ? -2 + 2 * i : 0;
            EXPECT_EQ(shot[i].kind, EnemyBulletKindMediumOrientedA);
            EXPECT_NEAR(shot[i].speed, c.speed, 1e-12);
            ExpectAimedFrom(shot[i], shot[i].x, shot[i].y, offset);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, HomingFighterTest,
    ::testing::Values(HomingCase{DifficultyHeaven, 1, 0, 1, 2.0}, HomingCase{DifficultyHeaven, 5, 0, 1, 2.0},
                      HomingCase{DifficultyOriginal, 1, 80, 1, 4.0}, HomingCase{DifficultyOriginal, 2, 60, 1, 4.5},
                      HomingCase{DifficultyOriginal, 3, 40, 1, 5.0}, HomingCase{DifficultyOriginal, 4, 20, 1, 5.5},
                      // 80 - 80 is 0, which counts as 10.
                      HomingCase{DifficultyOriginal, 5, 10, 1, 6.0}, HomingCase{DifficultyHell, 1, 60, 3, 3.5},
                      HomingCase{DifficultyHell, 2, 50, 3, 3.8}, HomingCase{DifficultyHell, 3, 40, 3, 4.1},
                      HomingCase{DifficultyHell, 4, 30, 3, 4.4}, HomingCase{DifficultyHell, 5, 20, 3, 4.7},
                      HomingCase{DifficultyDoom, 5, 20, 3, 4.7}),
    [](const ::testing::TestParamInfo<HomingCase>& info) {
        return LevelName(info.param.difficulty) + "Stage" + std::to_string(info.param.stage);
    });

TEST_F(Stage1EnemyTest, AHomingFighterSteersAtThePlayerFasterOnLaterStages) {
    SetStage(3);
    PlacePlayer(200, 300);
    Enemy& e = SpawnOne(150, 20, EnemyTypeHomingFighter, 0);
    for (int u = 0; u < 20; ++u) {
        RunUpdates(1);
        double a = GetAngleToPlayer(e.centerX, e.centerY);
        EXPECT_NEAR(e.velX, 2 * GetCosDegrees(a), 1e-12);
        EXPECT_NEAR(e.velY, GetSinDegrees(a) + 2 + 0.6, 1e-12);
    }
}

// ---- BurstCraft ------------------------------------------------------------

struct BurstCase {
    int32_t difficulty;
    std::vector<int> firingCalls;  // gated calls (0 = first) up to call 100
    std::vector<int> bullets;      // on each of them
};

class BurstCraftTest : public BehaviorTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstCraftTest, WaitsThenBurstsByCycle) {
    const BurstCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(150, 20, EnemyTypeBurstCraft, 0);
    RunUpdates(102);  // update 1 is not gated: it comes on screen at its end
    std::vector<int> calls, counts;
    for (int u : FiringUpdates()) {
        calls.push_back(u - 2);
        counts.push_back(static_cast<int>(BulletsOfUpdate(u).size()));
    }
    EXPECT_EQ(calls, c.firingCalls);
    EXPECT_EQ(counts, c.bullets);
    EXPECT_EQ(e.velY, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BurstCraftTest,
    ::testing::Values(BurstCase{DifficultyHeaven, {21, 24, 27, 81, 84, 87}, {1, 1, 1, 1, 1, 1}},
                      BurstCase{DifficultyOriginal, {25, 30, 35, 40, 45, 85, 90, 95, 100}, {5, 1, 1, 1, 1, 5, 1, 1, 1}},
                      BurstCase{DifficultyHell, {25, 30, 35, 40, 45, 85, 90, 95, 100}, {5, 5, 5, 5, 5, 5, 5, 5, 5}}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return LevelName(info.param.difficulty); });

struct BurstBulletCase {
    int32_t difficulty;
    int tick;  // of the first burst
    std::vector<int32_t> kinds;
    std::vector<double> offsets, speeds;
};

class BurstCraftBulletTest : public BehaviorTest, public ::testing::WithParamInterface<BurstBulletCase> {};

// Every tick of a burst keeps the aim of its first, taken from the muzzle
// 20 px above the centre; the player moves in between and is not followed.
TEST_P(BurstCraftBulletTest, BulletsOfABurstTick) {
    const BurstBulletCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(150, 20, EnemyTypeBurstCraft, 0);
    int period = c.difficulty == DifficultyHeaven ? 3 : 5;
    int firstTick = c.difficulty == DifficultyHeaven ? 21 : 25;
    RunUpdates(2 + firstTick);
    double aim = GetAngleToPlayer(e.centerX, e.centerY - 20);
    PlacePlayer(200, 300);
    RunUpdates(period * c.tick);
    std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(2 + firstTick + period * c.tick);
    ASSERT_EQ(shot.size(), c.offsets.size());
    for (size_t i = 0; i < shot.size(); ++i) {
        EXPECT_EQ(shot[i].kind, c.kinds[i]) << i;
        EXPECT_NEAR(shot[i].angle, aim + c.offsets[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ(shot[i].speed, c.speeds[i]) << i;
        EXPECT_DOUBLE_EQ(shot[i].x, e.centerX);
        EXPECT_DOUBLE_EQ(shot[i].y, e.centerY - 20);
    }
}

constexpr int32_t kA = EnemyBulletKindMediumOrientedA;
constexpr int32_t kB = EnemyBulletKindMediumB;
constexpr int32_t kS = EnemyBulletKindSmall;

INSTANTIATE_TEST_SUITE_P(
    Ticks, BurstCraftBulletTest,
    ::testing::Values(BurstBulletCase{DifficultyHeaven, 0, {kA}, {0}, {1.5}},
                      BurstBulletCase{DifficultyHeaven, 2, {kA}, {0}, {1.9}},
                      // Four side shots of kind 3 open the ORIGINAL burst.
                      BurstBulletCase{DifficultyOriginal, 0, {kB, kB, kB, kB, kA}, {-30, -30, 30, 30, 0},
                                      {4.5, 5.0, 4.5, 5.0, 4.5}},
                      BurstBulletCase{DifficultyOriginal, 4, {kA}, {0}, {5.5}},
                      BurstBulletCase{DifficultyHell, 3, {kS, kS, kS, kS, kS}, {-50, -25, 0, 25, 50},
                                      {4.0, 4.0, 4.0, 4.0, 4.0}}),
    [](const ::testing::TestParamInfo<BurstBulletCase>& info) {
        return LevelName(info.param.difficulty) + "Tick" + std::to_string(info.param.tick);
    });

// ---- TriGunCraft -----------------------------------------------------------

struct TriGunCase {
    int32_t difficulty;
    std::vector<int> firingCalls;  // gated calls within the first 100
    int32_t kind;
    double centreSpeed, sideSpeed;  // sideSpeed 0: no side guns
};

class TriGunCraftTest : public BehaviorTest, public ::testing::WithParamInterface<TriGunCase> {};

// The 6.0 drop brakes by 0.2 a frame and the sway starts on update 30,
// which is also its first gated call.
TEST_P(TriGunCraftTest, DropsSwaysAndFiresItsThreeGuns) {
    const TriGunCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(330, 430);
    Enemy& e = SpawnOne(80, 20, EnemyTypeTriGunCraft, 0);
    RunUpdates(29);
    EXPECT_EQ(e.moveState, 0);
    EXPECT_EQ(e.directionSign, 1);  // left of the middle: sways right first
    RunUpdates(1);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.moveTimer, 1);
    RunUpdates(99);
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - 30);
    EXPECT_EQ(calls, c.firingCalls);

    // The first volley, fired where the craft stood on update 30.
    std::vector<BulletSpawnRecord> v = BulletsOfUpdate(30);
    size_t expected = c.sideSpeed > 0 ? 7u : 3u;
    ASSERT_EQ(v.size(), expected);
    double cx = v[1].x, cy = v[1].y - 16;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i].kind, c.kind);
        EXPECT_DOUBLE_EQ(v[i].speed, c.centreSpeed);
        ExpectAimedFrom(v[i], cx, cy + 16, -40 + 40 * i);
    }
    if (c.sideSpeed > 0) {
        // Left then right, for offset -30 and then +30.
        const double dx[] = {-40, 40, -40, 40};
        const double o[] = {-30, -30, 30, 30};
        for (int i = 0; i < 4; ++i) {
            const BulletSpawnRecord& b = v[3 + i];
            EXPECT_EQ(b.kind, c.kind);
            EXPECT_DOUBLE_EQ(b.x, cx + dx[i]);
            EXPECT_DOUBLE_EQ(b.y, cy + 20);
            EXPECT_DOUBLE_EQ(b.speed, c.sideSpeed);
            ExpectAimedFrom(b, cx + dx[i], cy + 20, o[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TriGunCraftTest,
                         ::testing::Values(TriGunCase{DifficultyHeaven, {0, 60}, EnemyBulletKindLargeB, 3.0, 0},
                                           TriGunCase{DifficultyOriginal, {0, 60}, EnemyBulletKindLargeB, 5.0, 4.5},
                                           TriGunCase{DifficultyHell, {0, 3, 6, 90, 93, 96}, EnemyBulletKindLargeOrientedC, 5.0, 4.0}),
                         [](const ::testing::TestParamInfo<TriGunCase>& info) {
                             return LevelName(info.param.difficulty);
                         });

TEST_F(Stage1EnemyTest, ATriGunCraftRightOfTheMiddleSwaysLeftFirst) {
    Enemy& e = SpawnOne(220, 20, EnemyTypeTriGunCraft, 0);
    RunUpdates(31);
    EXPECT_EQ(e.directionSign, -1);
    EXPECT_EQ(e.velY, 0.5);
    EXPECT_NEAR(e.velX, -0.5 * GetCosDegrees(1), 1e-12);
}

// ---- VolleyCraft -----------------------------------------------------------

struct VolleyCase {
    int32_t difficulty;
    std::vector<int> firingUpdates;  // within the first 100; it fires before it is on screen
    std::vector<double> firstSpeeds;  // of each bullet of the first volley
};

class VolleyCraftTest : public BehaviorTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyCraftTest, FansByLevel) {
    const VolleyCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    SpawnOne(150, -100, EnemyTypeVolleyCraft, 1);
    RunUpdates(100);
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    std::vector<BulletSpawnRecord> v = BulletsOfUpdate(1);
    ASSERT_EQ(v.size(), c.firstSpeeds.size());
    const double heavenOffsets[] = {-30, 0, 30};
    const double hellOffsets[] = {-40, -20, 0, 20, 40, -30, -10, 10, 30};
    for (size_t i = 0; i < v.size(); ++i) {
        bool hell = c.difficulty >= DifficultyHell;
        EXPECT_EQ(v[i].kind, hell ? EnemyBulletKindMediumOrientedB : EnemyBulletKindMediumOrientedA);
        EXPECT_DOUBLE_EQ(v[i].speed, c.firstSpeeds[i]);
        ExpectAimedFrom(v[i], v[i].x, v[i].y, hell ? hellOffsets[i] : heavenOffsets[i]);
    }
    // Each firing tick of a cycle is faster by k / 5.
    if (c.difficulty < DifficultyHell) {
        for (size_t k = 1; k < c.firingUpdates.size() && c.firingUpdates[k] < 60; ++k)
            EXPECT_DOUBLE_EQ(BulletsOfUpdate(c.firingUpdates[k])[0].speed, c.firstSpeeds[0] + k / 5.0) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, VolleyCraftTest,
    ::testing::Values(VolleyCase{DifficultyHeaven, {1, 4, 61, 64}, {2.5, 2.5, 2.5}},
                      VolleyCase{DifficultyOriginal, {1, 4, 7, 10, 61, 64, 67, 70}, {4.5, 4.5, 4.5}},
                      VolleyCase{DifficultyHell, {1, 61}, {3.0, 3.0, 3.0, 3.0, 3.0, 2.5, 2.5, 2.5, 2.5}}),
    [](const ::testing::TestParamInfo<VolleyCase>& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage1EnemyTest, VolleyCraftSwayBySignOfItsVariant) {
    Enemy& plus = SpawnOne(100, 200, EnemyTypeVolleyCraft, 1);
    Enemy& minus = SpawnOne(200, 200, EnemyTypeVolleyCraft, 0);
    RunUpdates(1);
    EXPECT_NEAR(plus.velX, 0.5, 1e-12);
    EXPECT_NEAR(minus.velX, -0.5, 1e-12);
    EXPECT_EQ(plus.velY, 1.2);
    RunUpdates(1);
    EXPECT_NEAR(plus.velX, 0.5 * GetCosDegrees(1), 1e-12);
}

// The gate is the centre above screen y 340, on screen or not.
TEST_F(Stage1EnemyTest, VolleyCraftFireOnlyWithTheirCentreAbove340) {
    Enemy& high = SpawnOne(100, 299, EnemyTypeVolleyCraft, 1);  // centre at screen y 339
    Enemy& low = SpawnOne(200, 300, EnemyTypeVolleyCraft, 1);   // 340
    RunUpdates(3);
    ASSERT_FALSE(Bullets().empty());
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.owner, high.serial);
        EXPECT_NE(b.owner, low.serial);
        EXPECT_EQ(b.update, 1);
    }
}

// ---- Ground objects ---------------------------------------------------------

struct GroundCase {
    int32_t type;
    double scrollSpeed;
};

class GroundObjectTest : public BehaviorTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundObjectTest, RidesWithTheScenery) {
    stageState.scrollSpeed = GetParam().scrollSpeed;
    Enemy& e = SpawnOne(150, 50, GetParam().type, 0);
    RunUpdates(1);
    double y = e.posY;
    RunUpdates(5);
    EXPECT_DOUBLE_EQ(e.posY - y, 5 * GetParam().scrollSpeed);
    EXPECT_TRUE(Bullets().empty());
}

// 10 px a frame while the stage-start speed was never lowered.
INSTANTIATE_TEST_SUITE_P(Objects, GroundObjectTest,
                         ::testing::Values(GroundCase{EnemyTypeGroundDecoration, 1.0}, GroundCase{EnemyTypeWreckage, 10.0},
                                           GroundCase{EnemyTypeWreckage, 0.5}));

}  // namespace
