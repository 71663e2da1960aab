// Boss6's seven patterns on every level, each called as its timeline calls
// it, from a body held still at its home point; patterns 6 and 7 fire from
// a ring of gun points placed by the test as the boss would place them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "finalbosses/boss6_patterns.h"
#include "runtime/game_math.h"
#include "support/pattern_fixture.h"

namespace {

struct Muzzle {
    double dx, dy;
};

const Muzzle kLeftArm = {-56, -24};
const Muzzle kRightArm = {56, -24};
const Muzzle kUpperGun = {0, -24};
const Muzzle kDiamondGun = {0, -20};
const Muzzle kCoreGun = {0, 0};
const Muzzle kShellGun = {0, -16};

class Boss6PatternTest : public PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        SpawnStill(150, 100, EnemyTypeBoss6);
        PlaceRing(0);
    }
    // The twelve gun points on the full 90 x 60 ellipse, turned by base degrees.
    void PlaceRing(int32_t base) {
        for (int i = 0; i < kBoss6OrbitGuns; ++i) {
            boss->gunAngle[i] = base + 30 * i;
            boss->gunX[i] = boss->centerX + 90 * GetCosDegrees(boss->gunAngle[i]);
            boss->gunY[i] = boss->centerY + 60 * GetSinDegrees(boss->gunAngle[i]);
        }
    }
    bool IsAt(const BulletSpawnRecord& b, const Muzzle& m) const {
        return std::fabs(b.x - (boss->centerX + m.dx)) < 1e-9 && std::fabs(b.y - (boss->centerY + m.dy)) < 1e-9;
    }
    bool IsAtGun(const BulletSpawnRecord& b, int i) const { return b.x == boss->gunX[i] && b.y == boss->gunY[i]; }
    double AimOf(const Muzzle& m) const { return AimFrom(m.dx, m.dy); }
    double AimOfGun(int i) const { return GetAngleToPlayer(boss->gunX[i], boss->gunY[i]); }
    std::vector<BulletSpawnRecord> OfKind(int32_t kind) const {
        std::vector<BulletSpawnRecord> of;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.kind == kind) of.push_back(b);
        return of;
    }
};

EnemyPattern PatternOf(int n) {
    const EnemyPattern patterns[] = {FireBoss6Pattern1, FireBoss6Pattern2, FireBoss6Pattern3, FireBoss6Pattern4,
                                     FireBoss6Pattern5, FireBoss6Pattern6, FireBoss6Pattern7};
    return patterns[n - 1];
}

// ---- Every pattern on every level: how much it fires over its window ----------

class Boss6PatternTotalTest : public Boss6PatternTest, public ::testing::WithParamInterface<PatternWindowCase> {};

TEST_P(Boss6PatternTotalTest, FiresItsWholeWindow) { ExpectWholeWindow(PatternOf(GetParam().pattern), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss6PatternTotalTest,
    ::testing::Values(
        // Pattern 1: arm fans all through, centre fans after p 90.
        PatternWindowCase{1, 0, 0, 499, 17 * 6 + 8 * 6, {0, 30, 60, 90}},
        PatternWindowCase{1, 0, 1, 499, 25 * 10 + 10 * 8, {0, 20, 40, 60}},
        PatternWindowCase{1, 0, 2, 499, 36 * 22 + 26 * 26, {0, 14, 28, 42}},
        // Pattern 2, one call of each size.
        PatternWindowCase{2, 0, 0, 1, 16, {0}}, PatternWindowCase{2, 1, 0, 1, 25, {0}}, PatternWindowCase{2, 2, 0, 1, 36, {0}},
        PatternWindowCase{2, 0, 1, 1, 16 + 42, {0}}, PatternWindowCase{2, 1, 1, 1, 25 + 42, {0}},
        PatternWindowCase{2, 2, 1, 1, 36 + 42, {0}},
        PatternWindowCase{2, 0, 2, 1, 90, {0}}, PatternWindowCase{2, 1, 2, 1, 90, {0}}, PatternWindowCase{2, 2, 2, 1, 90, {0}},
        // Pattern 3: 11 rings on HEAVEN, 13 on ORIGINAL and HELL, the first on p 0.
        PatternWindowCase{3, 0, 0, 1099, 11 * 12, {0, 100, 200}}, PatternWindowCase{3, 0, 1, 1099, 13 * 18, {0, 90, 180}},
        PatternWindowCase{3, 0, 2, 1099, 13 * 20, {0, 90, 180}},
        // Pattern 4: arm rings, and five of every eight burst ticks after p 90.
        PatternWindowCase{4, 0, 0, 559, 19 * 24 + 75, {0, 30, 60, 90}},
        PatternWindowCase{4, 0, 1, 559, 28 * 30 + 75 * 3, {0, 20, 40, 60}},
        PatternWindowCase{4, 0, 2, 559, 56 * 36 + 75 * 15, {0, 10, 20, 30}},
        // Pattern 5: arm fans (even lists until the first cycle past p 120), shells or rings after 120.
        PatternWindowCase{5, 0, 0, 999, 14 * 2 * 12 + 11 * 2 * 10 + 10 * 18, {0, 4, 40, 44}},
        PatternWindowCase{5, 0, 1, 999, 20 * 2 * 16 + 16 * 2 * 14 + 14 * 18, {0, 4, 28, 32}},
        PatternWindowCase{5, 0, 2, 999, 20 * 2 * 24 + 16 * 2 * 22 + 14 * 216, {0, 4, 28, 32}},
        // Pattern 6: radial volleys, and the aimed ones past p 180.
        PatternWindowCase{6, 0, 0, 699, 59 * 12 + 2 * 12, {0, 12, 24, 36}},
        PatternWindowCase{6, 0, 1, 699, 117 * 12 + 7 * 24, {0, 6, 12, 18}},
        PatternWindowCase{6, 0, 2, 699, 117 * 36 + 7 * 864, {0, 6, 12, 18}},
        // Pattern 7.
        PatternWindowCase{7, 0, 0, 1299, 163 * 10, {0, 8, 16, 24}}, PatternWindowCase{7, 0, 1, 1299, 260 * 15, {0, 5, 10, 15}},
        PatternWindowCase{7, 0, 2, 1299, 109 * 36 + 65 * 36, {0, 12, 20, 24}}),
    [](const auto& info) { return PatternWindowName(info.param); });

// ---- Pattern 1 ----------------------------------------------------------------------

// The arm fans swing 40 sin(A) to either side, A turning 20 a fan on HEAVEN.
TEST_F(Boss6PatternTest, Pattern1ArmFansSwingAgainstEachOther) {
    CallPattern(FireBoss6Pattern1, 0, 0, 91);
    for (int k = 0; k < 4; ++k) {
        const std::vector<BulletSpawnRecord> fans = OfCall(30 * k);
        ASSERT_EQ(fans.size(), 6u);
        const double swing = 40 * GetSinDegrees(20 * k);
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(IsAt(fans[j], kLeftArm));
            EXPECT_TRUE(IsAt(fans[3 + j], kRightArm));
            EXPECT_NEAR(fans[j].angle, 90 - 40 + 40 * j + swing, 1e-9);
            EXPECT_NEAR(fans[3 + j].angle, 90 - 40 + 40 * j - swing, 1e-9);
            EXPECT_EQ(fans[j].kind, EnemyBulletKindMediumOrientedB);
            EXPECT_EQ(fans[j].speed, 3.0);
        }
    }
}

// On HELL the centre turns B by 7 and then takes its aim; two fans 4 frames
// apart share that aim, every 32 frames.
TEST_F(Boss6PatternTest, Pattern1OnHellFiresPairsOfFansOnOneAim) {
    CallPattern(FireBoss6Pattern1, 0, 2, 150, [&](int p) { PlacePlayer(200 + p, 420); });
    std::vector<BulletSpawnRecord> fans = OfKind(EnemyBulletKindSmall);
    ASSERT_EQ(fans.size(), 4u * 26);
    const int calls[] = {92, 96, 124, 128};
    for (int f = 0; f < 4; ++f) {
        const int first = calls[f - f % 2];
        EXPECT_EQ(fans[26 * f].update - 1, calls[f]);
        PlacePlayer(200 + first, 420);
        const double aim = AimOf(kUpperGun);
        const double swing = 20 * GetSinDegrees(7 * (1 + f / 2));
        EXPECT_NEAR(fans[26 * f].angle, aim - 90 + swing, 1e-9) << f;
        EXPECT_NEAR(fans[26 * f + 13].angle, aim - 90 - swing, 1e-9) << f;
        EXPECT_NEAR(fans[26 * f + 25].angle, aim + 90 - swing, 1e-9) << f;
        EXPECT_EQ(fans[26 * f].speed, 1.5);
    }
}

// ---- Pattern 2 ----------------------------------------------------------------------

struct DiamondCase {
    int32_t level, size;
    std::vector<int> rows;
    double firstSpeed;
};

class Boss6Pattern2Test : public Boss6PatternTest, public ::testing::WithParamInterface<DiamondCase> {};

// Rows of 1, 2, ... and back, 8 degrees apart round the aim, each 0.5 faster.
TEST_P(Boss6Pattern2Test, AnAimedDiamondOfRows) {
    const DiamondCase& c = GetParam();
    PlacePlayer(250, 430);
    CallPattern(FireBoss6Pattern2, c.size, c.level, 1);
    std::vector<BulletSpawnRecord> diamond = OfKind(EnemyBulletKindLargeOrientedB);
    const double aim = AimOf(kDiamondGun);
    size_t i = 0;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const int n = c.rows[r];
        for (int k = 0; k < n; ++k) {
            ASSERT_LT(i, diamond.size());
            const BulletSpawnRecord& b = diamond[i++];
            EXPECT_TRUE(IsAt(b, kDiamondGun));
            EXPECT_NEAR(b.angle, aim - 4 * (n - 1) + 8 * k, 1e-9) << "row " << r;
            EXPECT_DOUBLE_EQ(b.speed, c.firstSpeed + 0.5 * r);
        }
    }
    EXPECT_EQ(i, diamond.size());
    // The window's one call counts no frame.
    EXPECT_EQ(boss->patternTimer, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Boss6Pattern2Test,
    ::testing::Values(DiamondCase{0, 0, {1, 2, 3, 4, 3, 2, 1}, 2.0}, DiamondCase{0, 1, {1, 2, 3, 4, 5, 4, 3, 2, 1}, 1.5},
                      // The slowest row at half a pixel a frame.
                      DiamondCase{0, 2, {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, 0.5},
                      DiamondCase{1, 0, {1, 2, 3, 4, 3, 2, 1}, 3.0}, DiamondCase{1, 2, {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, 1.5}),
    [](const auto& info) { return PatternLevelName(info.param.level) + "Size" + std::to_string(info.param.size); });

TEST_F(Boss6PatternTest, Pattern2OnOriginalAddsSideFans) {
    PlacePlayer(370, 420);
    CallPattern(FireBoss6Pattern2, 1, 1, 1);
    std::vector<BulletSpawnRecord> side = OfKind(EnemyBulletKindLargeB);
    ASSERT_EQ(side.size(), 42u);
    const double aim = AimOf(kDiamondGun);
    for (int k = 0; k < 7; ++k) {
        for (int j = 0; j < 3; ++j) {
            const BulletSpawnRecord& left = side[6 * k + 2 * j];
            const BulletSpawnRecord& right = side[6 * k + 2 * j + 1];
            EXPECT_NEAR(left.angle, aim - 60 - 30 + 10 * k, 1e-9);
            EXPECT_NEAR(right.angle, aim + 60 - 30 + 10 * k, 1e-9);
            EXPECT_DOUBLE_EQ(left.speed, 3.5 + j);
        }
    }
}

class Boss6Pattern2HellTest : public Boss6PatternTest, public ::testing::WithParamInterface<int32_t> {};

// The same 90 fan shells whatever the size.
TEST_P(Boss6Pattern2HellTest, NinetyFanShellsForEverySize) {
    PlacePlayer(230, 400);
    CallPattern(FireBoss6Pattern2, GetParam(), 2, 1);
    ASSERT_EQ(Bullets().size(), 90u);
    const double aim = AimOf(kDiamondGun);
    for (int k = 0; k < 30; ++k) {
        for (int j = 0; j < 3; ++j) {
            const BulletSpawnRecord& b = Bullets()[3 * k + j];
            EXPECT_EQ(b.kind, EnemyBulletKindFanShell);
            EXPECT_TRUE(IsAt(b, kDiamondGun));
            EXPECT_NEAR(b.angle, aim - 90 + 6 * k, 1e-9);
            EXPECT_DOUBLE_EQ(b.speed, 2.0 + j / 2.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Boss6Pattern2HellTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// ---- Pattern 3 ----------------------------------------------------------------------

struct SpiralRingCase {
    int32_t level;
    int period, ringSize;
    double speed;
    int rings;
};

class Boss6Pattern3Test : public Boss6PatternTest, public ::testing::WithParamInterface<SpiralRingCase> {};

// Rings of emitters aimed from each arm in turn: reverse spirals from the
// left first, spirals from the right.
TEST_P(Boss6Pattern3Test, RingsAlternateLeftReverseAndRightSpirals) {
    const SpiralRingCase& c = GetParam();
    CallPattern(FireBoss6Pattern3, 0, c.level, 1099, [&](int p) { PlacePlayer(180 + 0.2 * p, 420); });
    ASSERT_EQ(static_cast<int>(FiringCalls().size()), c.rings);
    for (int r = 0; r < c.rings; ++r) {
        const int p = c.period * r;
        const std::vector<BulletSpawnRecord> ring = OfCall(p);
        ASSERT_EQ(static_cast<int>(ring.size()), c.ringSize) << "ring " << r;
        const Muzzle& arm = r % 2 == 0 ? kLeftArm : kRightArm;
        PlacePlayer(180 + 0.2 * p, 420);
        const double aim = AimOf(arm);
        for (int k = 0; k < c.ringSize; ++k) {
            EXPECT_TRUE(IsAt(ring[k], arm));
            EXPECT_EQ(ring[k].kind, r % 2 == 0 ? EnemyBulletKindReverseSpiral : EnemyBulletKindSpiral);
            EXPECT_NEAR(ring[k].angle, aim + 360.0 / c.ringSize * k, 1e-9);
            EXPECT_EQ(ring[k].speed, c.speed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss6Pattern3Test,
                         ::testing::Values(SpiralRingCase{0, 100, 12, 5.0, 11}, SpiralRingCase{1, 90, 18, 5.0, 13},
                                           SpiralRingCase{2, 90, 20, 2.0, 13}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 4 ----------------------------------------------------------------------

TEST_F(Boss6PatternTest, Pattern4OnHellFiresTwinRingsAndFivefoldAimedBursts) {
    CallPattern(FireBoss6Pattern4, 0, 2, 130, [&](int p) { PlacePlayer(200 + p, 420); });
    const std::vector<BulletSpawnRecord> ring = OfCall(0);
    ASSERT_EQ(ring.size(), 36u);
    for (int d = 0; d < 18; ++d) {
        EXPECT_TRUE(IsAt(ring[2 * d], kLeftArm));
        EXPECT_TRUE(IsAt(ring[2 * d + 1], kRightArm));
        EXPECT_EQ(ring[2 * d].angle, 20 * d);
        EXPECT_EQ(ring[2 * d + 1].angle, 20 * d);
        EXPECT_EQ(ring[2 * d].kind, EnemyBulletKindMediumOrientedA);
        EXPECT_EQ(ring[2 * d].speed, 2.5);
    }
    // Bursts at p 92..108 on one aim, then quiet until 124.
    std::vector<BulletSpawnRecord> bursts = OfKind(EnemyBulletKindLargeA);
    std::vector<int> calls;
    for (size_t i = 0; i < bursts.size(); i += 15) calls.push_back(bursts[i].update - 1);
    EXPECT_EQ(calls, (std::vector<int>{92, 96, 100, 104, 108, 124, 128}));
    PlacePlayer(200 + 92, 420);
    const double aim = AimOf(kCoreGun);
    for (int shot = 0; shot < 5; ++shot) {
        for (int k = 0; k < 15; ++k) {
            const BulletSpawnRecord& b = bursts[15 * shot + k];
            EXPECT_TRUE(IsAt(b, kCoreGun));
            EXPECT_NEAR(b.angle, aim - 30 + 30 * (k / 5) - 4 + 2 * (k % 5), 1e-9);
            EXPECT_EQ(b.speed, 3.0);
        }
    }
}

// ---- Pattern 5 ----------------------------------------------------------------------

struct ArmFanCase {
    int32_t level;
    int firstOddCall;  // the first call of the first cycle past p 120
    int evenCount, oddCount;
};

class Boss6Pattern5Test : public Boss6PatternTest, public ::testing::WithParamInterface<ArmFanCase> {};

// vc stays 0, the even list only, until the first cycle that ends after p 120.
TEST_P(Boss6Pattern5Test, TheOddListWaitsForTheFirstCyclePast120) {
    const ArmFanCase& c = GetParam();
    CallPattern(FireBoss6Pattern5, 0, c.level, c.firstOddCall + 1);
    const std::vector<BulletSpawnRecord> odd = OfKind(EnemyBulletKindMediumOrientedA);
    ASSERT_EQ(static_cast<int>(odd.size()), 2 * c.oddCount);
    EXPECT_EQ(odd.front().update - 1, c.firstOddCall);
    for (const BulletSpawnRecord& b : Bullets()) {
        if (b.kind != EnemyBulletKindSmall) continue;
        EXPECT_LT(b.update - 1, c.firstOddCall);
    }
    // Each even fan: the left arm at its own aim, then the right at its own.
    const std::vector<BulletSpawnRecord> even = OfCall(0);
    ASSERT_EQ(static_cast<int>(even.size()), 2 * c.evenCount);
    EXPECT_TRUE(IsAt(even[0], kLeftArm));
    EXPECT_TRUE(IsAt(even[1], kRightArm));
    EXPECT_NEAR(even[0].angle - even[2].angle, even[1].angle - even[3].angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss6Pattern5Test,
                         ::testing::Values(ArmFanCase{0, 160, 6, 5}, ArmFanCase{1, 140, 8, 7}, ArmFanCase{2, 140, 12, 11}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

TEST_F(Boss6PatternTest, Pattern5BurstShellsGoToTheRightAndToTheLeft) {
    CallPattern(FireBoss6Pattern5, 0, 1, 181);
    std::vector<BulletSpawnRecord> shells = OfKind(EnemyBulletKindBurstShell);
    ASSERT_EQ(shells.size(), 18u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(shells[2 * k].update - 1, 180);
        EXPECT_TRUE(IsAt(shells[2 * k], kShellGun));
        EXPECT_EQ(shells[2 * k].angle, -60 + 15 * k);
        EXPECT_EQ(shells[2 * k + 1].angle, -60 + 15 * k + 180);
        EXPECT_EQ(shells[2 * k].speed, 2.5);
    }
}

TEST_F(Boss6PatternTest, Pattern5OnHellFiresRingsOfTwelveFromATurningCircle) {
    CallPattern(FireBoss6Pattern5, 0, 2, 241);
    std::vector<BulletSpawnRecord> rings = OfKind(EnemyBulletKindLargeOrientedC);
    ASSERT_EQ(rings.size(), 2u * 216);
    // The second volley of rings is turned 13 degrees back.
    for (int v = 0; v < 2; ++v) {
        const double turn = 13.0 * v;
        const BulletSpawnRecord& a = rings[216 * v];
        const BulletSpawnRecord& b = rings[216 * v + 1];
        EXPECT_EQ(a.update - 1, 180 + 60 * v);
        EXPECT_NEAR(a.x, boss->centerX + 60 * GetCosDegrees(-60 - turn), 1e-9);
        EXPECT_NEAR(a.y, boss->centerY - 16 + 60 * GetSinDegrees(-60 - turn), 1e-9);
        EXPECT_NEAR(b.x, boss->centerX + 60 * GetCosDegrees(120 - turn), 1e-9);
        EXPECT_NEAR(a.angle, -60 - turn, 1e-9);
        EXPECT_NEAR(rings[216 * v + 2].angle, -60 + 30 - turn, 1e-9);
        EXPECT_EQ(a.speed, 3.0);
    }
}

// ---- Pattern 6 ----------------------------------------------------------------------

// S climbs by 0.2: ten additions stay just under 2.0, the eleventh passes it
// and S starts again from 0, so each speed cycle has eleven volleys.
TEST_F(Boss6PatternTest, Pattern6RadialSpeedsStepThroughElevenValues) {
    std::vector<double> s;  // S as each radial volley finds it
    CallPattern(FireBoss6Pattern6, 0, 0, 699, [&](int p) {
        if (p % 12 == 0) s.push_back(boss->patternSpeedA);
    });
    std::vector<BulletSpawnRecord> radial = OfKind(EnemyBulletKindMediumOrientedB);
    ASSERT_EQ(radial.size(), 59u * 12);
    for (int v = 0; v < 59; ++v) {
        const BulletSpawnRecord& first = radial[12 * v];
        EXPECT_EQ(first.update - 1, 12 * v);
        const int inCycle = v % 11;
        EXPECT_NEAR(first.speed, 2.0 + 0.2 * inCycle, 1e-9) << "volley " << v;
        EXPECT_EQ(first.speed, 2.0 + s[v]);
        if (inCycle == 0) {
            EXPECT_EQ(s[v], 0.0);
        }
        if (inCycle == 10) {
            EXPECT_LT(s[v], 2.0);
            EXPECT_GT(s[v], 2.0 - 1e-9);
        }
        for (int i = 0; i < 12; ++i) {
            EXPECT_TRUE(IsAtGun(radial[12 * v + i], i));
            EXPECT_EQ(radial[12 * v + i].angle, 30 * i);
        }
    }
    // The aimed volleys on the 32nd and 48th radial volleys: the 16th comes at p 180, not past it.
    std::vector<BulletSpawnRecord> aimed = OfKind(EnemyBulletKindLargeB);
    ASSERT_EQ(aimed.size(), 24u);
    EXPECT_EQ(aimed.front().update - 1, 12 * 31);
    EXPECT_EQ(aimed.back().update - 1, 12 * 47);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(aimed[i].angle, AimOfGun(i), 1e-9);
}

TEST_F(Boss6PatternTest, Pattern6OnHellAimsAn864BulletVolleyFromEveryPoint) {
    PlacePlayer(260, 420);
    CallPattern(FireBoss6Pattern6, 0, 2, 211);
    std::vector<BulletSpawnRecord> aimed = OfKind(EnemyBulletKindLargeB);
    ASSERT_EQ(aimed.size(), 864u);
    for (const BulletSpawnRecord& b : aimed) EXPECT_EQ(b.update - 1, 210);
    size_t n = 0;
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 12; ++k) {
            for (int j = 0; j < 6; ++j) {
                const BulletSpawnRecord& b = aimed[n++];
                EXPECT_TRUE(IsAtGun(b, i));
                EXPECT_NEAR(b.angle, AimOfGun(i) - 180 + 30 * k, 1e-9);
                EXPECT_DOUBLE_EQ(b.speed, 2.0 + j / 6.0);
            }
        }
    }
    // Three radial bullets a point, 50 degrees apart, on every volley.
    const std::vector<BulletSpawnRecord> radial = OfCall(6);
    ASSERT_EQ(radial.size(), 36u);
    EXPECT_EQ(radial[0].angle, -50);
    EXPECT_EQ(radial[2].angle, 50);
    EXPECT_EQ(radial[3].angle, 30 - 50);
}

// With the bullet pool nearly full, the spawns past its end are dropped and
// the rest of the volley goes on harmlessly.
TEST_F(Boss6PatternTest, Pattern6OnHellDropsTheSpawnsPastAFullPool) {
    for (int i = 0; i < 1500; ++i) SpawnEnemyBullet(320, 200, EnemyBulletKindSmall, 90, 1.0, -1);
    boss->patternLevel = 2;
    boss->patternTimer = 210;
    boss->shotCounter = 35;  // this volley is the 36th
    FireBoss6Pattern6(*boss, 0);
    int live = 0, radial = 0, aimed = 0;
    for (const EnemyBullet& b : enemyBulletPool) {
        if (b.active != 1) continue;
        ++live;
        if (b.ownerSerial != boss->serial) continue;
        radial += b.bulletKind == EnemyBulletKindMediumOrientedB;
        aimed += b.bulletKind == EnemyBulletKindLargeB;
    }
    EXPECT_EQ(live, kEnemyBulletPoolSize);
    EXPECT_EQ(radial, 36);
    EXPECT_EQ(aimed, 500 - 36);
    EXPECT_EQ(boss->shotCounter, 36);
    EXPECT_EQ(boss->patternTimer, 211);
    CaptureSpawns();
}

// ---- Pattern 7 ----------------------------------------------------------------------

TEST_F(Boss6PatternTest, Pattern7OnHeavenSwaysAimedRingsFromTheFirstPoint) {
    PlacePlayer(300, 430);
    CallPattern(FireBoss6Pattern7, 0, 0, 1299);
    for (int k = 0; k < 163; ++k) {
        const std::vector<BulletSpawnRecord> ring = OfCall(8 * k);
        ASSERT_EQ(ring.size(), 10u);
        const double sway = 8 * GetSinDegrees(10 * k);
        for (int o = 0; o < 10; ++o) {
            EXPECT_TRUE(IsAtGun(ring[o], 0));
            EXPECT_NEAR(ring[o].angle, AimOfGun(0) + 36 * o + sway, 1e-9);
            EXPECT_EQ(ring[o].kind, EnemyBulletKindLargeA);
        }
        // 0.2 a ring while below 2.0: eleven additions, to 2.2.
        EXPECT_NEAR(ring[0].speed, 2.0 + 0.2 * (k < 11 ? k : 11), 1e-9) << "ring " << k;
    }
    EXPECT_GT(boss->patternSpeedA, 2.1);
}

TEST_F(Boss6PatternTest, Pattern7OnHellTurnsThreesFromEveryPointBothWays) {
    CallPattern(FireBoss6Pattern7, 0, 2, 61);
    // p 0: the large threes at 12 A with A 0, then the small ones at -15 A with A 1.
    const std::vector<BulletSpawnRecord> first = OfCall(0);
    ASSERT_EQ(first.size(), 72u);
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 12; ++i) {
            const BulletSpawnRecord& large = first[12 * k + i];
            const BulletSpawnRecord& small = first[36 + 12 * k + i];
            EXPECT_TRUE(IsAtGun(large, i));
            EXPECT_EQ(large.kind, EnemyBulletKindLargeA);
            EXPECT_EQ(large.angle, 120 * k);
            EXPECT_EQ(large.speed, 2.0);
            EXPECT_EQ(small.kind, EnemyBulletKindMediumOrientedA);
            EXPECT_EQ(small.angle, 120 * k - 15);
            EXPECT_EQ(small.speed, 1.6);
        }
    }
    // p 12: A is 2; p 20: A is 3.
    EXPECT_EQ(OfCall(12).front().angle, 24);
    EXPECT_EQ(OfCall(20).front().angle, -45);
    EXPECT_EQ(OfCall(60).size(), 72u);
}

}  // namespace
