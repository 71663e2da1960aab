// The stage-5 enemies: the Mine's flight and its explosion that pays
// nothing, the weaving fighter with its snapped aim and death shot, the
// battleship's entry, bob, two patterns and sinking, and the side-sweeping,
// ring and fan craft on every level, DOOM firing HELL's.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

int CountLiveItems(int32_t kind) {
    int n = 0;
    for (const Item& item : itemPool) n += item.active == 1 && item.itemKind == kind;
    return n;
}

// Every bullet of the list is one kind, from one point, at one speed.
void ExpectFrom(const std::vector<BulletSpawnRecord>& shot, int32_t kind, double x, double y) {
    for (const BulletSpawnRecord& b : shot) {
        EXPECT_EQ(b.kind, kind);
        EXPECT_DOUBLE_EQ(b.x, x);
        EXPECT_DOUBLE_EQ(b.y, y);
    }
}

// The bullets of a ring of n directions about an aim: aim + a (+ turn) for
// a = -180, -180 + 360 / n, ..., to the bit, in the order the sum is written.
void ExpectRing(const std::vector<BulletSpawnRecord>& shot, double aim, double turn, int directions,
                int perDirection) {
    ASSERT_EQ(static_cast<int>(shot.size()), directions * perDirection);
    for (int i = 0; i < static_cast<int>(shot.size()); ++i) {
        const int a = -180 + (i / perDirection) * (360 / directions);
        EXPECT_EQ(shot[i].angle, aim + a + turn) << "bullet " << i;
    }
}

using Stage5EnemyTest = BehaviorTest;

// ---- Mine --------------------------------------------------------------------------

// Launched at 3.0 on its heading, it loses 0.03 a frame; the speed dips just
// below 0 on the 101st brake, is held at 0 on the next update, and the Mine
// goes off 20 updates after that.
TEST_F(Stage5EnemyTest, AMineBrakesToAStopAndWaits20FramesBeforeItGoesOff) {
    SetDifficulty(DifficultyHeaven);
    Enemy& mine = SpawnOne(150, 100, EnemyTypeMine, 150);
    int stopped = 0, negative = 0, exploded = 0;
    double travelled = 0;
    double lastX = 0, lastY = 0;
    for (int u = 1; u <= 200 && exploded == 0; ++u) {
        RunUpdates(1);
        if (mine.active != 1) {
            exploded = u;
            break;
        }
        if (u == 1) {
            EXPECT_EQ(mine.launchSpeed, 3.0);
            EXPECT_NEAR(mine.velX, 3.0 * GetCosDegrees(150), 1e-12);
            EXPECT_NEAR(mine.velY, 3.0 * GetSinDegrees(150), 1e-12);
            lastX = mine.posX;
            lastY = mine.posY;
        } else {
            travelled += GetDistance(lastX, lastY, mine.posX, mine.posY);
            lastX = mine.posX;
            lastY = mine.posY;
        }
        if (mine.launchSpeed < 0) negative += 1;
        if (stopped == 0 && mine.moveState == 2) {
            stopped = u;
            EXPECT_EQ(mine.launchSpeed, 0.0);
            EXPECT_EQ(mine.velX, 0.0);
        }
    }
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(stopped, 103);
    EXPECT_EQ(exploded, stopped + 21);
    // Along its heading, about 150 px: 3.0 down to 0 in steps of 0.03.
    EXPECT_NEAR(travelled, 151.5, 0.1);
}

struct MineRingCase {
    int32_t difficulty;
    int bullets;
    double speed;
};

class MineExplosionTest : public BehaviorTest, public ::testing::WithParamInterface<MineRingCase> {};

// Going off by itself it counts as gone from the screen: no item, no score,
// no death explosion (and so no random draw), only its blast and its ring.
TEST_P(MineExplosionTest, GoesOffWithItsRingAndPaysNothing) {
    const MineRingCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 420);
    Enemy& mine = SpawnOne(150, 100, EnemyTypeMine, 90);
    const int32_t serial = mine.serial;
    int32_t scoreBefore = player.score;
    RunUpdatesUntil([&] { return mine.moveState == 2 && mine.moveTimer == 20; }, 200);
    const double x = mine.centerX, y = mine.centerY;
    ClearLogs();
    RunUpdates(1);
    EXPECT_EQ(mine.active, 0);
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 0);
    EXPECT_TRUE(RandomDraws().empty());
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0].kind, EffectKindExplosion);
    EXPECT_DOUBLE_EQ(Effects()[0].x, x);
    EXPECT_DOUBLE_EQ(Effects()[0].y, y);
    ASSERT_EQ(static_cast<int>(Bullets().size()), c.bullets);
    if (c.bullets == 0) return;
    ExpectFrom(Bullets(), EnemyBulletKindMediumOrientedA, x, y);
    ExpectRing(Bullets(), GetAngleToPlayer(x, y), 0, c.bullets, 1);
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.speed, c.speed);
        EXPECT_EQ(b.owner, serial);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MineExplosionTest,
                         ::testing::Values(MineRingCase{DifficultyHeaven, 0, 0}, MineRingCase{DifficultyOriginal, 12, 3.5},
                                           MineRingCase{DifficultyHell, 15, 2.0}, MineRingCase{DifficultyDoom, 15, 2.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// Shot down before it goes off: a normal kill with its one item and score, no ring.
TEST_F(Stage5EnemyTest, AMineShotDownPaysItsItemAndFiresNoRing) {
    SetDifficulty(DifficultyHell);
    Enemy& mine = SpawnOne(150, 100, EnemyTypeMine, 0);
    RunUpdates(30);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    mine.hitPoints = 0;
    RunUpdates(1);
    EXPECT_EQ(mine.active, 0);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 1);
    EXPECT_EQ(player.score, scoreBefore + 160 * 3);
}

// ---- WeavingFighter ----------------------------------------------------------------

struct WeavingCase {
    int32_t difficulty;
    std::vector<int> firingUpdates;
    double speed;
};

class WeavingFighterTest : public BehaviorTest, public ::testing::WithParamInterface<WeavingCase> {};

// On screen after its first update; its gate closes once its centre is 240
// px down (update 101, 100 px below where it started).
TEST_P(WeavingFighterTest, FiresOneSnappedShotOnItsCalls) {
    const WeavingCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 430);
    Enemy& e = SpawnOne(150, 100, EnemyTypeWeavingFighter);
    for (int u = 0; u < 200; ++u) {
        RunUpdates(1);
        EXPECT_NEAR(e.velX, 2 * GetCosDegrees(5 * u), 1e-12);
        EXPECT_EQ(e.velY, 1.0);
    }
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    ASSERT_EQ(Bullets().size(), c.firingUpdates.size());
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
        EXPECT_EQ(b.speed, c.speed);
        // A multiple of 12 degrees, cut toward zero from the true aim.
        const double aim = GetAngleToPlayer(b.x, b.y);
        EXPECT_EQ(std::fmod(b.angle, 12.0), 0.0) << b.angle;
        EXPECT_LE(std::fabs(b.angle), std::fabs(aim));
        EXPECT_LT(std::fabs(aim - b.angle), 12.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WeavingFighterTest,
                         ::testing::Values(WeavingCase{DifficultyHeaven, {2, 42, 82}, 3.0},
                                           WeavingCase{DifficultyOriginal, {2, 20, 38, 56, 74, 92}, 6.0},
                                           WeavingCase{DifficultyHell, {2, 14, 26, 38, 50, 62, 74, 86, 98}, 3.0},
                                           WeavingCase{DifficultyDoom, {2, 14, 26, 38, 50, 62, 74, 86, 98}, 3.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

struct WeavingDeathCase {
    const char* name;
    int32_t difficulty;
    int tooClose;
    int bullets;
};

class WeavingFighterDeathTest : public BehaviorTest, public ::testing::WithParamInterface<WeavingDeathCase> {};

TEST_P(WeavingFighterDeathTest, LeavesThreeSnappedShotsOnHellUnlessThePlayerIsTooClose) {
    const WeavingDeathCase& c = GetParam();
    SetDifficulty(c.difficulty);
    Enemy& e = SpawnOne(150, 60, EnemyTypeWeavingFighter);
    if (c.tooClose == 1) {
        // Closer than its width, 72 px: it holds its fire as well.
        RunUpdates(1);
        for (int u = 0; u < 60; ++u) {
            PlacePlayer(e.centerX + 10, e.centerY + 50);
            RunUpdates(1);
        }
        EXPECT_EQ(e.playerTooClose, 1);
        EXPECT_TRUE(Bullets().empty());
    } else {
        PlacePlayer(200, 430);
        RunUpdates(5);
    }
    ClearLogs();
    e.hitPoints = 0;
    RunUpdates(1);
    ASSERT_EQ(e.active, 0);
    ASSERT_EQ(static_cast<int>(Bullets().size()), c.bullets);
    if (c.bullets == 0) return;
    const double snapped = GetSnappedAngleToPlayer(Bullets()[0].x, Bullets()[0].y, 12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bullets()[i].kind, EnemyBulletKindMediumOrientedA);
        EXPECT_EQ(Bullets()[i].speed, 2.0);
        EXPECT_EQ(Bullets()[i].angle, snapped - 3 + 3 * i);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WeavingFighterDeathTest,
                         ::testing::Values(WeavingDeathCase{"Original", DifficultyOriginal, 0, 0},
                                           WeavingDeathCase{"Hell", DifficultyHell, 0, 3},
                                           WeavingDeathCase{"Doom", DifficultyDoom, 0, 3},
                                           WeavingDeathCase{"HellTooClose", DifficultyHell, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stage5Battleship -----------------------------------------------------------------

class Stage5BattleshipTest : public BehaviorTest {
protected:
    // Spawns where the timeline does and runs its entry; returns the first
    // update of its bob (phaseTimer 0).
    int SpawnAndEnter(double x) {
        ship = &SpawnOne(x, -80, EnemyTypeStage5Battleship);
        int arrived = RunUpdatesUntil([&] { return ship->moveState == 1; }, 100);
        return arrived + 1;
    }
    // Updates one at a time, keeping where the centre was after each.
    void RunLogging(int n) {
        for (int i = 0; i < n; ++i) {
            RunUpdates(1);
            centreX[updatesRun] = ship->centerX;
        }
    }
    Enemy* ship = nullptr;
    std::map<int, double> centreX;
};

// Phase 0 becomes 1 on the first update; the drop from 6.0 brakes by 0.1 for
// 61 frames, 177 px, and the bob is mirrored between the two halves.
TEST_F(Stage5BattleshipTest, BrakesInAndBobsMirroredByItsHalfOfTheField) {
    Enemy& left = SpawnOne(80, -80, EnemyTypeStage5Battleship);
    Enemy& right = SpawnOne(220, -80, EnemyTypeStage5Battleship);
    RunUpdates(1);
    EXPECT_EQ(left.phase, EnemyPhaseAttack1);
    EXPECT_EQ(left.velY, 0.0);
    const int arrived = RunUpdatesUntil([&] { return left.moveState == 1; }, 100);
    EXPECT_EQ(arrived, 61);
    EXPECT_EQ(right.moveState, 1);
    EXPECT_EQ(left.heading, 1);
    EXPECT_EQ(right.heading, -1);
    // The last brake's velocity moves it on the next update.
    RunUpdates(1);
    EXPECT_NEAR(left.centerY, 40 - 80 + 177, 1e-9);
    for (int t = 1; t <= 600; ++t) {
        RunUpdates(1);
        EXPECT_NEAR(left.velX, 0.4 * GetCosDegrees(t), 1e-12);
        const double climb = t - 1 > 500 ? -1.0 : 0.0;
        EXPECT_NEAR(left.velY, 0.2 * GetSinDegrees(t) + climb, 1e-12) << t;
        EXPECT_NEAR(right.velY, 0.2 * GetSinDegrees(-t) + climb, 1e-12) << t;
    }
}

struct BattleshipStreamCase {
    int32_t difficulty;
    int perTick;
    double speed;  // of the first bullet of each gun
};

class Stage5BattleshipStreamTest : public Stage5BattleshipTest,
                                   public ::testing::WithParamInterface<BattleshipStreamCase> {};

// Pattern 1: ticks of 3 calls, the first 20 fire; both streams start
// straight up and turn apart by 18 (12 on HELL) degrees a tick.
TEST_P(Stage5BattleshipStreamTest, TwoStreamsTurnApartFromStraightUp) {
    const BattleshipStreamCase& c = GetParam();
    SetDifficulty(c.difficulty);
    const int first = SpawnAndEnter(150);
    ClearLogs();
    RunUpdates(121);
    std::vector<int> firing = FiringUpdates();
    ASSERT_EQ(firing.size(), 20u);
    for (int n = 0; n < 20; ++n) {
        ASSERT_EQ(firing[n], first + 3 * n);
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(firing[n]);
        ASSERT_EQ(static_cast<int>(shot.size()), c.perTick);
        const double cx = (shot[0].x + shot[1].x) / 2;
        for (int i = 0; i < c.perTick; ++i) {
            const BulletSpawnRecord& b = shot[i];
            const bool rightGun = i % 2 == 0;
            EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
            EXPECT_DOUBLE_EQ(b.x, cx + (rightGun ? 40 : -40));
            if (c.perTick == 4) {
                const double o = i < 2 ? -10 : 10;
                EXPECT_NEAR(b.angle, rightGun ? o - 18 * n - 90 : o + 180 + 18 * n + 90, 1e-9);
                EXPECT_EQ(b.speed, c.speed);
            } else {
                EXPECT_NEAR(b.angle, rightGun ? -12 * n - 90 : 12 * n + 270, 1e-9);
                EXPECT_DOUBLE_EQ(b.speed, c.speed + (i / 2) / 8.0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Stage5BattleshipStreamTest,
                         ::testing::Values(BattleshipStreamCase{DifficultyHeaven, 4, 2.5},
                                           BattleshipStreamCase{DifficultyOriginal, 4, 5.0},
                                           BattleshipStreamCase{DifficultyHell, 30, 3.5},
                                           BattleshipStreamCase{DifficultyDoom, 30, 3.5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

struct BattleshipRingCase {
    int32_t difficulty;
    int directions;
    std::vector<double> ringSpeeds;  // the two speeds of each ring in turn
};

class Stage5BattleshipRingTest : public Stage5BattleshipTest,
                                 public ::testing::WithParamInterface<BattleshipRingCase> {};

// Pattern 2 on HEAVEN and ORIGINAL: every 20th call from phase timer 121 a
// ring, each direction twice, aimed from the gun it leaves, the guns by turns.
TEST_P(Stage5BattleshipRingTest, RingsByTurnsFromTheTwoGuns) {
    const BattleshipRingCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(200, 430);
    const int first = SpawnAndEnter(150);
    RunUpdates(121);
    ClearLogs();
    const int rings = static_cast<int>(c.ringSpeeds.size()) / 2;
    RunLogging(20 * rings);
    std::vector<int> firing = FiringUpdates();
    ASSERT_EQ(static_cast<int>(firing.size()), rings);
    for (int r = 0; r < rings; ++r) {
        EXPECT_EQ(firing[r], first + 121 + 20 * r);
        std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(firing[r]);
        EXPECT_DOUBLE_EQ(ring[0].x, centreX[firing[r]] + (r % 2 == 0 ? 40 : -40));
        ExpectFrom(ring, EnemyBulletKindLargeOrientedB, ring[0].x, ring[0].y);
        ExpectRing(ring, GetAngleToPlayer(ring[0].x, ring[0].y), 0, c.directions, 2);
        for (int i = 0; i < static_cast<int>(ring.size()); ++i)
            EXPECT_DOUBLE_EQ(ring[i].speed, c.ringSpeeds[2 * r + i % 2]) << "ring " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Stage5BattleshipRingTest,
    ::testing::Values(BattleshipRingCase{DifficultyHeaven, 12, {3.5, 4.5, 3.5, 4.5, 3.5, 4.5}},
                      // 7.5 and 8.5 from the sixth ring on.
                      BattleshipRingCase{DifficultyOriginal, 20,
                                         {5.0, 6.0, 5.5, 6.5, 6.0, 7.0, 6.5, 7.5, 7.0, 8.0, 7.5, 8.5, 7.5, 8.5}}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// HELL: spokes every 6th call and a ring of 30 (every direction twice on one
// line) every 20th, the two sharing one counter, so the ring's gun follows
// from how many spoke volleys came before it.
TEST_F(Stage5BattleshipTest, HellSpokesAndRingsShareOneCounter) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(200, 430);
    const int first = SpawnAndEnter(150) + 121;
    RunUpdates(121);
    ClearLogs();
    RunLogging(61);
    // Calls 0 (both), 6, 12, 18, 20, 24, 30, 36, 40, 42, 48, 54, 60 (both).
    std::vector<int> expected;
    for (int call : {0, 6, 12, 18, 20, 24, 30, 36, 40, 42, 48, 54, 60}) expected.push_back(first + call);
    ASSERT_EQ(FiringUpdates(), expected);
    struct RingAt {
        int call;
        int side;  // +1 right gun, -1 left
    };
    for (RingAt ring : {RingAt{0, -1}, RingAt{20, -1}, RingAt{40, -1}, RingAt{60, +1}}) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(first + ring.call);
        const bool withSpokes = ring.call % 6 == 0;
        ASSERT_EQ(shot.size(), withSpokes ? 84u : 60u) << ring.call;
        std::vector<BulletSpawnRecord> rings(shot.begin() + (withSpokes ? 24 : 0), shot.end());
        EXPECT_DOUBLE_EQ(rings[0].x, centreX[first + ring.call] + 40 * ring.side) << ring.call;
        ExpectFrom(rings, EnemyBulletKindLargeOrientedB, rings[0].x, rings[0].y);
        ExpectRing(rings, GetAngleToPlayer(rings[0].x, rings[0].y), 0, 30, 2);
        for (const BulletSpawnRecord& b : rings) EXPECT_EQ(b.speed, 3.0);
    }
    // The spokes: R at a - 4n + 10g, L at 180 + a + 4n - 10g, g -1 on even counts.
    struct SpokesAt {
        int call;
        int n;
        int g;
    };
    for (SpokesAt s : {SpokesAt{0, 0, -1}, SpokesAt{6, 1, -1}, SpokesAt{12, 2, 1}, SpokesAt{18, 3, -1}, SpokesAt{24, 4, -1}}) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(first + s.call);
        for (int k = 0; k < 12; ++k) {
            const BulletSpawnRecord& r = shot[2 * k];
            const BulletSpawnRecord& l = shot[2 * k + 1];
            EXPECT_EQ(r.kind, EnemyBulletKindLargeOrientedC);
            EXPECT_EQ(r.speed, 2.5);
            EXPECT_DOUBLE_EQ(r.x - l.x, 80);
            EXPECT_NEAR(r.angle, 30 * k - 4 * s.n + 10 * s.g, 1e-9) << s.call;
            EXPECT_NEAR(l.angle, 180 + 30 * k + 4 * s.n - 10 * s.g, 1e-9) << s.call;
        }
    }
}

// Shot down, it is intangible and sinks for 90 frames, dropping a score item
// every 4th and exploding on the even frames below 60, then goes with its
// rewards.
TEST_F(Stage5BattleshipTest, SinksFor90FramesBeforeItsKill) {
    SpawnAndEnter(150);
    RunUpdates(10);
    const double x = ship->centerX;
    ship->hitPoints = 0;
    RunUpdates(1);
    ASSERT_EQ(ship->phase, EnemyPhaseDeath);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int frames = RunUpdatesUntil([&] { return ship->active == 0; }, 200);
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(player.score, scoreBefore + 7200 * 3);
    // The scatter reaches 80 px across and 50 down: five draws an explosion.
    ASSERT_GE(RandomDraws().size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(RandomDraws().begin(), RandomDraws().begin() + 5),
              (std::vector<int32_t>{80, 80, 50, 50, 360}));
    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.update <= updatesRun - 1) {
            explosions += 1;
            EXPECT_LE(std::fabs(fx.x - x), 80);
        }
    EXPECT_EQ(explosions, 30);
    EXPECT_EQ(CountLiveItems(ItemKindScore), 23);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 17);  // 16 in a ring of 22-degree steps
}

// ---- SideSweepCraft --------------------------------------------------------------------

struct SideSweepCase {
    int32_t difficulty;
    int openingBullets;  // the two side fans and the first stream shot
    std::vector<double> streamSpeeds;  // the middle shot of each firing tick
    int perStreamTick;
    int volleyTicks;
};

class SideSweepCraftTest : public BehaviorTest, public ::testing::WithParamInterface<SideSweepCase> {};

// From the right (variant 1): in from 570 at 5.5 px a frame, turning 0.04 a
// frame; it opens fire on its 22nd sweeping frame, on ticks of 3.
TEST_P(SideSweepCraftTest, SideFansAndAnAimedStreamOnEachVolley) {
    const SideSweepCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(230, 430);
    Enemy& e = SpawnOne(400, 20, EnemyTypeSideSweepCraft, 1);
    std::vector<double> centreX, centreY;
    for (int u = 1; u <= 3 * c.volleyTicks + 30; ++u) {
        RunUpdates(1);
        centreX.push_back(e.centerX);
        centreY.push_back(e.centerY);
    }
    EXPECT_EQ(e.velY, 0.5);
    std::vector<int> firing = FiringUpdates();
    const int streamTicks = static_cast<int>(c.streamSpeeds.size());
    ASSERT_GE(static_cast<int>(firing.size()), streamTicks + 1);
    EXPECT_EQ(firing[0], 23);
    for (int s = 0; s < streamTicks; ++s) EXPECT_EQ(firing[s], 23 + 3 * s);
    EXPECT_EQ(firing[streamTicks], 23 + 3 * c.volleyTicks);  // the next volley

    std::vector<BulletSpawnRecord> opening = BulletsOfUpdate(23);
    ASSERT_EQ(static_cast<int>(opening.size()), c.openingBullets);
    const int fanBullets = c.openingBullets - c.perStreamTick;
    const double cx = centreX[23 - 1];
    for (int i = 0; i < fanBullets; ++i) {
        const BulletSpawnRecord& b = opening[i];
        EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedC);
        EXPECT_DOUBLE_EQ(b.x, cx);
        // By pairs: down and left first, then down and right.
        if (i % 2 == 1) {
            EXPECT_NEAR(opening[i - 1].angle - b.angle, 80, 1e-9);
        }
    }
    // Aimed from the stream's muzzle, 16 px below the centre.
    const double aim = GetAngleToPlayer(opening[fanBullets].x, opening[fanBullets].y);
    for (int s = 0; s < streamTicks; ++s) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(23 + 3 * s);
        std::vector<BulletSpawnRecord> stream(shot.end() - c.perStreamTick, shot.end());
        const int middle = c.perStreamTick / 2;
        EXPECT_DOUBLE_EQ(stream[middle].speed, c.streamSpeeds[s]) << s;
        for (int i = 0; i < c.perStreamTick; ++i) {
            EXPECT_EQ(stream[i].kind, EnemyBulletKindLargeB);
            EXPECT_DOUBLE_EQ(stream[i].y, centreY[23 + 3 * s - 1] + 16);
            // The aim of the volley's first tick, kept.
            EXPECT_NEAR(stream[i].angle, aim + 4 * (i - middle), 1e-9);
            if (i != middle) {
                EXPECT_NEAR(stream[i].speed, c.streamSpeeds[s] - 0.3, 1e-12);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SideSweepCraftTest,
    ::testing::Values(SideSweepCase{DifficultyHeaven, 13, {3.0, 3.5, 4.0}, 1, 20},
                      SideSweepCase{DifficultyOriginal, 19, {4.5, 5.0, 5.5, 6.0, 6.5}, 1, 15},
                      SideSweepCase{DifficultyHell, 57, {2.8, 2.8 + 1 / 6.0, 2.8 + 2 / 6.0, 2.8 + 3 / 6.0, 2.8 + 4 / 6.0}, 3, 15},
                      SideSweepCase{DifficultyDoom, 57, {2.8, 2.8 + 1 / 6.0, 2.8 + 2 / 6.0, 2.8 + 3 / 6.0, 2.8 + 4 / 6.0}, 3, 15}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// The fans' directions: 130 + o and 50 + o for each o and each speed in turn.
TEST_F(Stage5EnemyTest, SideSweepFansOnHellSpanNineDirectionsAtThreeSpeeds) {
    SetDifficulty(DifficultyHell);
    SpawnOne(400, 20, EnemyTypeSideSweepCraft, 1);
    RunUpdates(23);
    std::vector<BulletSpawnRecord> opening = BulletsOfUpdate(23);
    ASSERT_EQ(opening.size(), 57u);
    int i = 0;
    for (int o = -60; o <= 60; o += 15) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(opening[i].angle, 130 + o);
            EXPECT_EQ(opening[i + 1].angle, 50 + o);
            EXPECT_DOUBLE_EQ(opening[i].speed, 2 + k / 6.0);
            EXPECT_DOUBLE_EQ(opening[i + 1].speed, 2 + k / 6.0);
            i += 2;
        }
    }
}

// Variant 0 from the left and variant 1 from the right: each sweeps across,
// turns after about 137 frames and leaves on the side it came from.
TEST_F(Stage5EnemyTest, SideSweepCraftTurnBackAfterAbout137Frames) {
    Enemy& fromLeft = SpawnOne(-100, 20, EnemyTypeSideSweepCraft, 0);
    Enemy& fromRight = SpawnOne(400, 20, EnemyTypeSideSweepCraft, 1);
    RunUpdates(1);
    EXPECT_EQ(fromLeft.velX, 5.5);
    EXPECT_EQ(fromRight.velX, -5.5);
    int turnedLeft = 0, turnedRight = 0;
    for (int u = 2; u <= 300; ++u) {
        RunUpdates(1);
        if (turnedLeft == 0 && fromLeft.velX < 0) turnedLeft = u;
        if (turnedRight == 0 && fromRight.velX > 0) turnedRight = u;
    }
    EXPECT_EQ(turnedLeft, 139);  // 5.5 less 0.04 on the updates 2, 3, ...
    EXPECT_EQ(turnedRight, 139);
}

// ---- RingCraft ---------------------------------------------------------------------------

struct RingCraftCase {
    int32_t difficulty;
    std::vector<int> firingCalls;  // the first calls that fire
    int directions;
    int oddTurn;
    double speed;
};

class RingCraftTest : public BehaviorTest, public ::testing::WithParamInterface<RingCraftCase> {};

// On screen from its 22nd update, so its first gated call is update 23.
TEST_P(RingCraftTest, VolleysOfAimedRingsTurnedOnOddRings) {
    const RingCraftCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(200, 430);
    SpawnOne(150, -60, EnemyTypeRingCraft);
    RunUpdates(23 + 60);
    std::vector<int> expected;
    for (int call : c.firingCalls) expected.push_back(23 + call);
    std::vector<int> firing = FiringUpdates();
    ASSERT_GE(firing.size(), expected.size());
    EXPECT_EQ(std::vector<int>(firing.begin(), firing.begin() + expected.size()), expected);
    const std::vector<BulletSpawnRecord> first = BulletsOfUpdate(expected[0]);
    const double aim = GetAngleToPlayer(first[0].x, first[0].y);
    // The last listed call opens the next volley, aimed afresh.
    for (size_t s = 0; s < expected.size(); ++s) {
        std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(expected[s]);
        const bool nextVolley = s + 1 == expected.size();
        ExpectFrom(ring, EnemyBulletKindSmall, ring[0].x, ring[0].y);
        ExpectRing(ring, nextVolley ? GetAngleToPlayer(ring[0].x, ring[0].y) : aim, nextVolley ? 0 : c.oddTurn * (s % 2),
                   c.directions, 1);
        for (const BulletSpawnRecord& b : ring) EXPECT_EQ(b.speed, c.speed);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RingCraftTest,
                         ::testing::Values(RingCraftCase{DifficultyHeaven, {0, 6, 12, 54}, 12, 15, 3.0},
                                           RingCraftCase{DifficultyOriginal, {0, 6, 12, 18, 24, 30, 54}, 15, 12, 4.5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

class RingCraftHellTest : public BehaviorTest, public ::testing::WithParamInterface<int32_t> {};

// HELL (and DOOM): a swaying fan of 16 every 18th call, and every 30th a ring
// of 37 aimed from 16 px above the centre, two of its bullets on one line.
TEST_P(RingCraftHellTest, SwaysItsFanAndFiresRingsOf37) {
    SetDifficulty(GetParam());
    PlacePlayer(200, 430);
    SpawnOne(150, -60, EnemyTypeRingCraft);
    RunUpdates(23 + 90);
    std::vector<int> expected;
    for (int call : {0, 18, 30, 36, 54, 60, 72, 90}) expected.push_back(23 + call);
    ASSERT_EQ(FiringUpdates(), expected);
    int fans = 0, rings = 0;
    for (int call : {0, 18, 30, 36, 54, 60, 72, 90}) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(23 + call);
        const bool fan = call % 18 == 0, ring = call % 30 == 0;
        ASSERT_EQ(static_cast<int>(shot.size()), (fan ? 16 : 0) + (ring ? 37 : 0)) << call;
        if (fan) {
            const double sway = 10 * GetSinDegrees(10 * fans);
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(shot[i].kind, EnemyBulletKindMediumOrientedB);
                EXPECT_EQ(shot[i].speed, 2.0);
                EXPECT_EQ(shot[i].angle, 270 + (-150 + 20 * i) + sway);
            }
            fans += 1;
        }
        if (ring) {
            std::vector<BulletSpawnRecord> r(shot.end() - 37, shot.end());
            const double aim = GetAngleToPlayer(r[0].x, r[0].y - 16);
            for (int i = 0; i < 37; ++i) {
                EXPECT_EQ(r[i].kind, EnemyBulletKindLargeOrientedA);
                EXPECT_EQ(r[i].speed, 3.0);
                EXPECT_EQ(r[i].angle, aim + (-180 + 10 * i) + 5 * (rings % 2));
            }
            // Both ends of -180..180: one line carries two bullets.
            EXPECT_NEAR(r[36].angle - r[0].angle, 360, 1e-9);
            rings += 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RingCraftHellTest, ::testing::Values(DifficultyHell, DifficultyDoom),
                         [](const auto& info) { return LevelName(info.param); });

// ---- FanCraft ---------------------------------------------------------------------------

struct FanCraftCase {
    int32_t difficulty;
    int period;
    double aimBelow;  // the aim point below the muzzle
    // Each bullet of a fan: its kind, offset from the aim and speed.
    struct Bullet {
        int32_t kind;
        double offset, speed;
    };
    std::vector<Bullet> fan;
};

class FanCraftTest : public BehaviorTest, public ::testing::WithParamInterface<FanCraftCase> {};

// On screen from its 12th update; the muzzle is 40 px below the centre.
TEST_P(FanCraftTest, AimedFansFromItsMuzzle) {
    const FanCraftCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(200, 430);
    Enemy& e = SpawnOne(230, -50, EnemyTypeFanCraft);
    std::vector<double> centreY;
    for (int u = 0; u < 300; ++u) {
        RunUpdates(1);
        centreY.push_back(e.centerY);
        EXPECT_NEAR(e.velX, 0.4 * GetCosDegrees(u), 1e-12);
    }
    std::vector<int> expected;
    // The gate closes once the centre is 280 px down: update 290.
    for (int u = 13; u <= 290; u += c.period) expected.push_back(u);
    ASSERT_EQ(FiringUpdates(), expected);
    for (int u : expected) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(u);
        ASSERT_EQ(shot.size(), c.fan.size());
        EXPECT_DOUBLE_EQ(shot[0].y, centreY[u - 1] + 40);
        const double aim = GetAngleToPlayer(shot[0].x, shot[0].y + c.aimBelow);
        for (size_t i = 0; i < shot.size(); ++i) {
            EXPECT_EQ(shot[i].kind, c.fan[i].kind) << i;
            EXPECT_NEAR(shot[i].angle, aim + c.fan[i].offset, 1e-9) << i;
            EXPECT_EQ(shot[i].speed, c.fan[i].speed) << i;
        }
    }
}

std::vector<FanCraftCase::Bullet> HellFan() {
    std::vector<FanCraftCase::Bullet> fan;
    for (int o = -88; o <= 88; o += 16) fan.push_back({EnemyBulletKindMediumOrientedA, static_cast<double>(o), 2.2});
    for (int o = -96; o <= 96; o += 16) fan.push_back({EnemyBulletKindLargeA, static_cast<double>(o), 2.4});
    return fan;
}

constexpr int32_t kA = EnemyBulletKindMediumOrientedA;

INSTANTIATE_TEST_SUITE_P(
    Levels, FanCraftTest,
    ::testing::Values(FanCraftCase{DifficultyHeaven, 60, 0, {{kA, -10, 3.0}, {kA, 0, 3.0}, {kA, 10, 3.0}}},
                      FanCraftCase{DifficultyOriginal, 30, 0,
                                   {{kA, -10, 4.0}, {kA, 0, 4.0}, {kA, 10, 4.0}, {kA, -5, 3.5}, {kA, 5, 3.5}}},
                      FanCraftCase{DifficultyHell, 60, 32, HellFan()}, FanCraftCase{DifficultyDoom, 60, 32, HellFan()}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

}  // namespace
