// Boss5's six gun-battery patterns on every level, each called as its
// timeline calls it, once per frame for the length of its window, from a
// body held still at its resting point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "finalbosses/boss5_patterns.h"
#include "runtime/game_math.h"
#include "support/pattern_fixture.h"

namespace {

struct Muzzle {
    double dx, dy;
};

// The battery in its firing order: IL, IR, ML, MR, OL, OR.
const Muzzle kBattery[6] = {{-48, -40}, {48, -40}, {-92, -64}, {92, -64}, {-132, -80}, {132, -80}};
const Muzzle kCentre = {0, -24};
const Muzzle kLowerLeft = {-80, 88};
const Muzzle kLowerRight = {80, 88};

class Boss5PatternTest : public PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        SpawnStill(150, 113, EnemyTypeBoss5);
    }
    bool IsAt(const BulletSpawnRecord& b, const Muzzle& m) const {
        return std::fabs(b.x - (boss->centerX + m.dx)) < 1e-9 && std::fabs(b.y - (boss->centerY + m.dy)) < 1e-9;
    }
    double AimOf(const Muzzle& m) const { return AimFrom(m.dx, m.dy); }
    std::vector<BulletSpawnRecord> OfKind(int32_t kind) const {
        std::vector<BulletSpawnRecord> of;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.kind == kind) of.push_back(b);
        return of;
    }
};

EnemyPattern PatternOf(int n) {
    const EnemyPattern patterns[] = {FireBoss5Pattern1, FireBoss5Pattern2, FireBoss5Pattern3,
                                     FireBoss5Pattern4, FireBoss5Pattern5, FireBoss5Pattern6};
    return patterns[n - 1];
}

// ---- Every pattern on every level: how much it fires over its window ----------

class Boss5PatternTotalTest : public Boss5PatternTest, public ::testing::WithParamInterface<PatternWindowCase> {};

TEST_P(Boss5PatternTotalTest, FiresItsWholeWindow) { ExpectWholeWindow(PatternOf(GetParam().pattern), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss5PatternTotalTest,
    ::testing::Values(
        // Pattern 1: lower fans, centre fans, and 104 burst ticks from p 244.
        PatternWindowCase{1, 0, 0, 659, 9 * 6 + 8 * 7 + 27 * 6, {0, 80, 90, 160}},
        PatternWindowCase{1, 0, 1, 659, 14 * 6 + 9 * 9 + 45 * 6, {0, 50, 80, 100}},
        PatternWindowCase{1, 0, 2, 659, 14 * 14 + 9 * 99 + 30 * 18, {0, 50, 80, 100}},
        // Pattern 2: a volley every 3 frames; the fan with the twentieth.
        PatternWindowCase{2, 0, 0, 59, 15 * 6, {0, 3, 6, 9}},
        PatternWindowCase{2, 0, 1, 59, 20 * 6 + 8 * 7, {0, 3, 6, 9}},
        PatternWindowCase{2, 0, 2, 59, 20 * 18 + 9 * 5 * 7, {0, 3, 6, 9}},
        // Pattern 3: 225 stream ticks, and the centre fans after p 60.
        PatternWindowCase{3, 0, 0, 899, 75 * 6 + 13 * 10, {0, 4, 8, 36}},
        PatternWindowCase{3, 0, 1, 899, 125 * 6 + 21 * 18, {0, 4, 8, 12}},
        PatternWindowCase{3, 0, 2, 899, 135 * 18 + 53, {0, 4, 8, 20}},
        // Pattern 4: ten volleys a side.
        PatternWindowCase{4, 0, 0, 39, 10 * 16, {0, 4, 8, 12}}, PatternWindowCase{4, 1, 0, 39, 10 * 16, {0, 4, 8, 12}},
        PatternWindowCase{4, 0, 1, 39, 10 * 18, {0, 4, 8, 12}}, PatternWindowCase{4, 1, 2, 39, 10 * 46, {0, 4, 8, 12}},
        // Pattern 5: three rings a side.
        PatternWindowCase{5, 0, 0, 59, 3 * 48, {0, 20, 40}}, PatternWindowCase{5, 1, 1, 59, 3 * 96, {0, 20, 40}},
        PatternWindowCase{5, 0, 2, 59, 3 * 240, {0, 20, 40}}, PatternWindowCase{5, 1, 2, 59, 3 * 240, {0, 20, 40}},
        // Pattern 6: crosses or aimed fans, and the battery waves after p 90.
        PatternWindowCase{6, 0, 0, 1259, 26 * 16 + 40 * 12, {0, 50, 96, 100}},
        PatternWindowCase{6, 0, 1, 1259, 51 * 20 + 78 * 12, {0, 25, 50, 75}},
        PatternWindowCase{6, 0, 2, 1259, 212 * 11 + 77 * 24, {0, 3, 6, 9}}),
    [](const auto& info) { return PatternWindowName(info.param); });

// ---- Pattern 1 ----------------------------------------------------------------------

struct BurstCase {
    int32_t level;
    int shots, cycle;
    std::vector<int> offsets;
    double speed;
};

class Boss5Pattern1Test : public Boss5PatternTest, public ::testing::WithParamInterface<BurstCase> {};

// The battery bursts begin at p 244 and every shot of a burst goes where the
// player was at its first shot, however the player moves meanwhile.
TEST_P(Boss5Pattern1Test, BatteryBurstsKeepTheAimOfTheirFirstShot) {
    const BurstCase& c = GetParam();
    std::vector<double> playerX;
    CallPattern(FireBoss5Pattern1, 0, c.level, 659, [&](int p) {
        PlacePlayer(180 + 0.4 * p, 420 - 0.1 * p);
        playerX.push_back(180 + 0.4 * p);
    });
    std::vector<BulletSpawnRecord> battery = OfKind(EnemyBulletKindMediumOrientedB);
    ASSERT_FALSE(battery.empty());
    EXPECT_EQ(battery.front().update - 1, 244);
    const int perShot = 6 * static_cast<int>(c.offsets.size());
    ASSERT_EQ(battery.size() % perShot, 0u);
    int checkedShots = 0;
    for (size_t i = 0; i < battery.size(); i += perShot) {
        const int p = battery[i].update - 1;
        const int tick = (p - 244) / 4;
        const int slot = tick % c.cycle;
        ASSERT_LT(slot, c.shots) << "a shot outside the burst at p " << p;
        // Where the player was at the burst's first shot.
        const int first = p - 4 * slot;
        PlacePlayer(playerX[first], 420 - 0.1 * first);
        for (size_t k = 0; k < c.offsets.size(); ++k) {
            for (int g = 0; g < 6; ++g) {
                const BulletSpawnRecord& b = battery[i + 6 * k + g];
                EXPECT_TRUE(IsAt(b, kBattery[g])) << "gun " << g << " at p " << p;
                EXPECT_NEAR(b.angle, AimOf(kBattery[g]) + c.offsets[k], 1e-9) << "gun " << g << " at p " << p;
                EXPECT_EQ(b.speed, c.speed);
            }
        }
        ++checkedShots;
    }
    EXPECT_GT(checkedShots, 2 * c.shots);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss5Pattern1Test,
                         ::testing::Values(BurstCase{0, 3, 12, {0}, 3.5}, BurstCase{1, 5, 12, {0}, 5.5},
                                           BurstCase{2, 5, 18, {-2, 0, 2}, 2.5}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

TEST_F(Boss5PatternTest, Pattern1LowerGunsFanInTurnAndHellLayersItsCentreCurtain) {
    PlacePlayer(250, 430);
    CallPattern(FireBoss5Pattern1, 0, 2, 1);
    const std::vector<BulletSpawnRecord> shots = OfCall(0);
    // Lower guns: LL then LR at each offset -9..9; then the centre's three layers.
    ASSERT_EQ(shots.size(), 14u + 99u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(IsAt(shots[2 * k], kLowerLeft));
        EXPECT_TRUE(IsAt(shots[2 * k + 1], kLowerRight));
        EXPECT_NEAR(shots[2 * k].angle, AimOf(kLowerLeft) - 9 + 3 * k, 1e-9);
        EXPECT_NEAR(shots[2 * k + 1].angle, AimOf(kLowerRight) - 9 + 3 * k, 1e-9);
        EXPECT_EQ(shots[2 * k].kind, EnemyBulletKindMediumB);
        EXPECT_EQ(shots[2 * k].speed, 1.6);
    }
    const double aim = AimOf(kCentre);
    // Two small bullets at each of -96..96, 1.6 then 1.2.
    for (int k = 0; k < 25; ++k) {
        const BulletSpawnRecord& a = shots[14 + 2 * k];
        const BulletSpawnRecord& b = shots[15 + 2 * k];
        EXPECT_TRUE(IsAt(a, kCentre));
        EXPECT_EQ(a.kind, EnemyBulletKindSmall);
        EXPECT_NEAR(a.angle, aim - 96 + 8 * k, 1e-9);
        EXPECT_NEAR(b.angle, aim - 96 + 8 * k, 1e-9);
        EXPECT_EQ(a.speed, 1.6);
        EXPECT_EQ(b.speed, 1.2);
    }
    EXPECT_NEAR(shots[64].angle, aim - 92, 1e-9);
    EXPECT_EQ(shots[64].speed, 1.4);
    EXPECT_EQ(shots[88].kind, EnemyBulletKindLargeOrientedA);
    EXPECT_NEAR(shots[88].angle, aim - 120, 1e-9);
    EXPECT_NEAR(shots.back().angle, aim + 120, 1e-9);
    EXPECT_EQ(shots.back().speed, 2.0);
}

// ---- Pattern 2 ----------------------------------------------------------------------

TEST_F(Boss5PatternTest, Pattern2OnHeavenFiresFifteenAcceleratingVolleysAndNoFan) {
    PlacePlayer(290, 410);
    CallPattern(FireBoss5Pattern2, 0, 0, 59);
    std::vector<int> expected;
    for (int p = 0; p <= 42; p += 3) expected.push_back(p);
    EXPECT_EQ(FiringCalls(), expected);
    for (int v = 0; v < 15; ++v) {
        const std::vector<BulletSpawnRecord> volley = OfCall(3 * v);
        ASSERT_EQ(volley.size(), 6u);
        for (int g = 0; g < 6; ++g) {
            EXPECT_TRUE(IsAt(volley[g], kBattery[g]));
            EXPECT_EQ(volley[g].kind, EnemyBulletKindLargeA);
            EXPECT_NEAR(volley[g].angle, AimOf(kBattery[g]), 1e-9);
            EXPECT_DOUBLE_EQ(volley[g].speed, 3.0 + 0.5 * v);
        }
    }
    EXPECT_DOUBLE_EQ(OfCall(42).front().speed, 10.0);
}

struct FanCase {
    int32_t level;
    int volleyBullets;
    int fanOffsets, fanLayers;
    double firstFanSpeed, lastFanSpeed;
};

class Boss5Pattern2FanTest : public Boss5PatternTest, public ::testing::WithParamInterface<FanCase> {};

// The closing fan comes with the twentieth volley at p 57, the centre gun
// aiming along the inner-left gun's line.
TEST_P(Boss5Pattern2FanTest, TheFanComesWithTheTwentiethVolley) {
    const FanCase& c = GetParam();
    PlacePlayer(210, 420);
    CallPattern(FireBoss5Pattern2, 0, c.level, 59);
    std::vector<BulletSpawnRecord> fan = OfKind(EnemyBulletKindLargeOrientedA);
    ASSERT_EQ(static_cast<int>(fan.size()), c.fanOffsets * c.fanLayers * 7);
    for (const BulletSpawnRecord& b : fan) EXPECT_EQ(b.update - 1, 57);
    EXPECT_EQ(static_cast<int>(OfCall(57).size()), c.volleyBullets + static_cast<int>(fan.size()));
    const int reach = (c.fanOffsets - 1) * 10;
    // The first of the fan: the centre gun at the inner-left gun's aim, then the battery.
    EXPECT_TRUE(IsAt(fan[0], kCentre));
    EXPECT_NEAR(fan[0].angle, AimOf(kBattery[0]) - reach, 1e-9);
    for (int g = 0; g < 6; ++g) {
        EXPECT_TRUE(IsAt(fan[1 + g], kBattery[g]));
        EXPECT_NEAR(fan[1 + g].angle, AimOf(kBattery[g]) - reach, 1e-9);
    }
    EXPECT_DOUBLE_EQ(fan.front().speed, c.firstFanSpeed);
    EXPECT_DOUBLE_EQ(fan.back().speed, c.lastFanSpeed);
    EXPECT_NEAR(fan.back().angle, AimOf(kBattery[5]) + reach, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss5Pattern2FanTest,
                         ::testing::Values(FanCase{1, 6, 8, 1, 5.0, 5.0}, FanCase{2, 18, 9, 5, 1.5, 3.5}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 3 ----------------------------------------------------------------------

// A copy of the game's generator, to know what the draws will be.
int32_t NextRandom(int32_t* seed, int32_t n) {
    *seed = static_cast<int32_t>(static_cast<uint32_t>(*seed) * 48828125u + 1u);
    return std::abs(*seed % n);
}

TEST_F(Boss5PatternTest, Pattern3OnHellTurnsEachCentreShotByTwoDrawsTheAddedOneFirst) {
    PlacePlayer(330, 400);
    randomSeed = 12345;
    CallPattern(FireBoss5Pattern3, 0, 2, 899);
    std::vector<BulletSpawnRecord> shots = OfKind(EnemyBulletKindLargeB);
    ASSERT_EQ(shots.size(), 53u);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(2 * 53, 10));
    int32_t seed = 12345;
    double a = 0;
    int differing = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].update - 1, 64 + 16 * static_cast<int>(i));
        const int32_t r1 = NextRandom(&seed, 10);
        const int32_t r2 = NextRandom(&seed, 10);
        differing += r1 != r2;
        EXPECT_NEAR(shots[i].angle, AimOf(kCentre) + r1 - r2, 1e-9) << "shot " << i;
        EXPECT_DOUBLE_EQ(shots[i].speed, 2.0 + a);
        if (a < 2.0) a += 0.1;
    }
    EXPECT_GT(differing, 10);
    // Twenty additions of 0.1: just above 2.0, then no more.
    EXPECT_GT(boss->patternSpeedA, 2.0);
    EXPECT_LT(boss->patternSpeedA, 2.0 + 1e-9);
}

// The stream zig-zags round straight down: 90 + 15 g(vc) sin(20 vc).
TEST_F(Boss5PatternTest, Pattern3StreamSwingsToEitherSideVolleyByVolley) {
    CallPattern(FireBoss5Pattern3, 0, 1, 899);
    std::vector<BulletSpawnRecord> stream = OfKind(EnemyBulletKindMediumOrientedB);
    ASSERT_EQ(stream.size(), 125u * 6);
    for (size_t i = 0; i < stream.size(); i += 6) {
        const int p = stream[i].update - 1;
        const int tick = p / 4;
        const int vc = tick / 9;
        EXPECT_LT(tick % 9, 5);
        const double sign = vc % 2 == 0 ? -1 : 1;
        EXPECT_NEAR(stream[i].angle, 90 + 15 * sign * GetSinDegrees(20 * vc), 1e-9) << "p " << p;
        EXPECT_EQ(stream[i].speed, 4.5);
    }
    // The centre fans speed up 0.4 at a time until they pass 3.0.
    std::vector<BulletSpawnRecord> fans = OfKind(EnemyBulletKindLargeOrientedB);
    EXPECT_DOUBLE_EQ(fans.front().speed, 3.0);
    EXPECT_NEAR(fans.back().speed, 3.5 + 3.2, 1e-9);
}

// ---- Pattern 4 ----------------------------------------------------------------------

struct SpiralCase {
    int32_t side;
    int base, turn;
};

class Boss5Pattern4Test : public Boss5PatternTest, public ::testing::WithParamInterface<SpiralCase> {};

// The battery turns 8 degrees a volley one way, the centre fan 10 the other.
TEST_P(Boss5Pattern4Test, TheSpiralAndTheCentreFanTurnAgainstEachOther) {
    const SpiralCase& c = GetParam();
    CallPattern(FireBoss5Pattern4, c.side, 1, 39);
    for (int v = 0; v < 10; ++v) {
        const std::vector<BulletSpawnRecord> volley = OfCall(4 * v);
        ASSERT_EQ(volley.size(), 18u);
        for (int g = 0; g < 6; ++g) {
            EXPECT_TRUE(IsAt(volley[g], kBattery[g]));
            EXPECT_DOUBLE_EQ(volley[g].angle, c.base + c.turn * 8 * v);
            EXPECT_DOUBLE_EQ(volley[6 + g].angle, c.base + 180 + c.turn * 8 * v);
            EXPECT_EQ(volley[g].speed, 4.0);
        }
        // Centre: -20, 0, 20, each with its opposite.
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(IsAt(volley[12 + 2 * k], kCentre));
            EXPECT_EQ(volley[12 + 2 * k].kind, EnemyBulletKindLargeB);
            EXPECT_DOUBLE_EQ(volley[12 + 2 * k].angle, -20 + 20 * k - 10 * v * c.turn);
            EXPECT_DOUBLE_EQ(volley[13 + 2 * k].angle, -20 + 20 * k + 180 - 10 * v * c.turn);
            EXPECT_EQ(volley[12 + 2 * k].speed, 3.4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, Boss5Pattern4Test, ::testing::Values(SpiralCase{0, 180, -1}, SpiralCase{1, 0, 1}),
                         [](const auto& info) { return "Side" + std::to_string(info.param.side); });

// ---- Pattern 5 ----------------------------------------------------------------------

struct RingCase {
    int32_t level, side;
    int directions;
    std::vector<double> speeds;
    int32_t kind;
};

class Boss5Pattern5Test : public Boss5PatternTest, public ::testing::WithParamInterface<RingCase> {};

// Three rings a window, at p 0, 20 and 40: the outer pair, the middle pair,
// the inner pair; side 0 fires each pair's left gun first, side 1 its right.
TEST_P(Boss5Pattern5Test, OuterMiddleAndInnerRings) {
    const RingCase& c = GetParam();
    CallPattern(FireBoss5Pattern5, c.side, c.level, 59);
    EXPECT_EQ(FiringCalls(), (std::vector<int>{0, 20, 40}));
    const int pairs[3] = {4, 2, 0};  // index of the pair's left gun in the battery
    const int step = 360 / c.directions;
    for (int ring = 0; ring < 3; ++ring) {
        const std::vector<BulletSpawnRecord> shots = OfCall(20 * ring);
        ASSERT_EQ(shots.size(), static_cast<size_t>(c.directions) * c.speeds.size() * 2);
        const Muzzle& first = kBattery[pairs[ring] + c.side];
        const Muzzle& second = kBattery[pairs[ring] + 1 - c.side];
        size_t i = 0;
        for (int d = 0; d < c.directions; ++d) {
            for (double speed : c.speeds) {
                for (const Muzzle* m : {&first, &second}) {
                    const BulletSpawnRecord& b = shots[i++];
                    EXPECT_TRUE(IsAt(b, *m)) << "ring " << ring << " bullet " << i - 1;
                    EXPECT_EQ(b.angle, step * d);
                    EXPECT_DOUBLE_EQ(b.speed, speed);
                    EXPECT_EQ(b.kind, c.kind);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Boss5Pattern5Test,
    ::testing::Values(RingCase{0, 0, 12, {3.0, 3.25}, EnemyBulletKindMediumA},
                      RingCase{0, 1, 12, {4.0, 4.25}, EnemyBulletKindMediumA},
                      RingCase{1, 0, 24, {4.0, 4.25}, EnemyBulletKindMediumA},
                      RingCase{2, 1, 24, {2.0, 2.125, 2.25, 2.375, 2.5}, EnemyBulletKindMediumB}),
    [](const auto& info) { return PatternLevelName(info.param.level) + "Side" + std::to_string(info.param.side); });

// ---- Pattern 6 ----------------------------------------------------------------------

// On HEAVEN the cross turns 20 degrees a cross, every other one is set 45
// further, and the turning flips every six crosses.
TEST_F(Boss5PatternTest, Pattern6CrossTurnsShiftsAndFlips) {
    CallPattern(FireBoss5Pattern6, 0, 0, 1259);
    std::vector<BulletSpawnRecord> crosses = OfKind(EnemyBulletKindLargeOrientedB);
    ASSERT_EQ(crosses.size(), 26u * 16);
    for (int k = 0; k < 26; ++k) {
        const int vc = k / 6;
        const int s = vc % 2 == 0 ? -1 : 1;
        const BulletSpawnRecord& first = crosses[16 * k];
        EXPECT_EQ(first.update - 1, 50 * k);
        EXPECT_TRUE(IsAt(first, kCentre));
        EXPECT_DOUBLE_EQ(first.angle, s * 20.0 * k - 6 + 45 * (k % 2)) << "cross " << k;
        // Arm 270, offset +6 closes the cross.
        EXPECT_DOUBLE_EQ(crosses[16 * k + 15].angle, s * 20.0 * k + 270 + 6 + 45 * (k % 2));
    }
    // The waves: four of every five wave frames fire, swinging by 30 sin(B).
    std::vector<BulletSpawnRecord> waves = OfKind(EnemyBulletKindLargeA);
    ASSERT_EQ(waves.size(), 40u * 12);
    std::vector<int> waveCalls;
    for (size_t i = 0; i < waves.size(); i += 12) waveCalls.push_back(waves[i].update - 1);
    EXPECT_EQ(std::vector<int>(waveCalls.begin(), waveCalls.begin() + 6), (std::vector<int>{96, 120, 144, 168, 216, 240}));
    EXPECT_NEAR(waves[12].angle, 90 + 30 * GetSinDegrees(10), 1e-9);
    EXPECT_NEAR(waves[12 + 6].angle, 270 + 30 * GetSinDegrees(10), 1e-9);
    EXPECT_NEAR(waves[48].angle, 90 + 30 * GetSinDegrees(50), 1e-9);
}

TEST_F(Boss5PatternTest, Pattern6OnHellFiresAimedFanBurstsAndCounterWaves) {
    CallPattern(FireBoss5Pattern6, 0, 2, 120, [&](int p) { PlacePlayer(200 + 2 * p, 420); });
    std::vector<BulletSpawnRecord> fans = OfKind(EnemyBulletKindLargeOrientedC);
    // Eight fans 3 frames apart, then 24 quiet frames, the aim kept from the first.
    std::vector<int> fanCalls;
    for (size_t i = 0; i < fans.size(); i += 11) fanCalls.push_back(fans[i].update - 1);
    EXPECT_EQ(fanCalls, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 48, 51, 54, 57, 60, 63, 66, 69, 96, 99, 102, 105,
                                          108, 111, 114, 117}));
    PlacePlayer(200, 420);
    EXPECT_NEAR(fans[11 * 7].angle, AimOf(kCentre) - 90, 1e-9);
    EXPECT_NEAR(fans[11 * 7 + 5].angle, AimOf(kCentre) + 60, 1e-9);
    EXPECT_NEAR(fans[11 * 7 + 6].angle, AimOf(kCentre) - 75, 1e-9);
    EXPECT_EQ(fans[11 * 7 + 6].speed, 3.0);
    PlacePlayer(200 + 2 * 48, 420);
    EXPECT_NEAR(fans[11 * 8].angle, AimOf(kCentre) - 90, 1e-9);
    // The waves from p 105, every 15: kind 8 both ways, then kind 2 swinging back twice as fast.
    std::vector<BulletSpawnRecord> wave = OfCall(105);
    std::vector<BulletSpawnRecord> counter;
    for (const BulletSpawnRecord& b : wave)
        if (b.kind == EnemyBulletKindMediumA) counter.push_back(b);
    ASSERT_EQ(counter.size(), 12u);
    EXPECT_NEAR(counter[0].angle, 90, 1e-9);  // B is 0 at the first wave
    EXPECT_EQ(counter[0].speed, 2.0);
}

}  // namespace
