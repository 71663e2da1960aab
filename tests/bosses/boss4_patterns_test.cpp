// Boss4's eight patterns on every level, each called as its timeline calls
// it, once per frame for the length of its window, from a body held still.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss4_patterns.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"
#include "support/ship_placement.h"

namespace {

std::string LevelName(int32_t level) {
    const char* names[] = {"Heaven", "Original", "Hell"};
    return names[level];
}

using Pattern = int (*)(Enemy&, int32_t);
constexpr Pattern kPatterns[] = {FireBoss4Pattern1, FireBoss4Pattern2, FireBoss4Pattern3, FireBoss4Pattern4,
                                 FireBoss4Pattern5, FireBoss4Pattern6, FireBoss4Pattern7, FireBoss4Pattern8};

class Boss4PatternTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        PlacePlayer(260, 420);
        boss = &SpawnOne(150, 80, EnemyTypeBoss4);
        boss->centerX = boss->posX + boss->width / 2;
        boss->centerY = boss->posY + boss->height / 2;
    }
    // Call p of the pattern is logged as update p + 1.
    void CallPattern(int pattern, int32_t level, int calls, const std::function<void(int call)>& before = {}) {
        boss->patternLevel = level;
        for (int p = 0; p < calls; ++p) {
            if (before) before(p);
            ++updatesRun;
            kPatterns[pattern - 1](*boss, 0);
            CaptureSpawns();
        }
    }
    std::vector<BulletSpawnRecord> OfCall(int p) const { return BulletsOfUpdate(p + 1); }
    std::vector<int> FiringCalls() const {
        std::vector<int> calls;
        for (int u : FiringUpdates()) calls.push_back(u - 1);
        return calls;
    }
    double Dx(const BulletSpawnRecord& b) const { return b.x - boss->centerX; }
    double Dy(const BulletSpawnRecord& b) const { return b.y - boss->centerY; }
    double AimFrom(double dx, double dy) const { return GetAngleToPlayer(boss->centerX + dx, boss->centerY + dy); }
    Enemy* boss = nullptr;
};

// ---- Every pattern on every level: how much it fires over its window ---------

struct TotalCase {
    int pattern;
    int32_t level;
    int calls;  // the length of its window in the timeline
    int bullets;
    int draws;  // GetRandom calls
};

class Boss4PatternTotalTest : public Boss4PatternTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(Boss4PatternTotalTest, FiresItsWholeWindow) {
    const TotalCase& c = GetParam();
    CallPattern(c.pattern, c.level, c.calls);
    EXPECT_EQ(static_cast<int>(Bullets().size()), c.bullets);
    EXPECT_EQ(static_cast<int>(RandomDraws().size()), c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss4PatternTotalTest,
    ::testing::Values(
        // Pattern 1: 11 centre fans, 55 side-burst ticks of which 39 (HELL all) fire.
        TotalCase{1, 0, 219, 61 + 39 * 2, 0}, TotalCase{1, 1, 219, 116 + 39 * 3, 0}, TotalCase{1, 2, 219, 221 + 55 * 9, 0},
        // Pattern 2: 32 ticks; two draws per fan bullet.
        TotalCase{2, 0, 159, 50 + 5 * 9, 5 * 9 * 2}, TotalCase{2, 1, 159, 80 + 9 * 11, 9 * 11 * 2},
        TotalCase{2, 2, 159, 80 + 21 * 13, 21 * 13 * 2},
        // Pattern 3: 440 walking ticks; 17, 26 and 30 wing fans.
        TotalCase{3, 0, 879, 125 + 17 * 12, 0}, TotalCase{3, 1, 879, 254 + 26 * 20, 0},
        TotalCase{3, 2, 879, 254 * 7 + 30 * 32, 0},
        // Pattern 4: 48 ticks (HELL 80), the second spiral on 29 of them.
        TotalCase{4, 0, 239, 48 * 3 + 29 * 3, 0}, TotalCase{4, 1, 239, 48 * 5 + 29 * 5, 0}, TotalCase{4, 2, 239, 80 * 20, 0},
        // Pattern 5: two draws per bullet before call 180, four from then on.
        TotalCase{5, 0, 479, 36 + 60, 36 * 2 + 60 * 4}, TotalCase{5, 1, 479, 72 + 120, 72 * 2 + 120 * 4},
        TotalCase{5, 2, 479, 144 + 300, 144 * 2 + 300 * 4},
        // Pattern 6: the double star throughout, aimed rings after 90 calls.
        TotalCase{6, 0, 760, 76 * 8 + 14 * 15, 0}, TotalCase{6, 1, 760, 127 * 8 + 16 * 18, 0},
        TotalCase{6, 2, 760, 190 * 12 + 28 * 54, 0},
        // Pattern 7: aimed fans throughout, downward fans after 30 calls.
        TotalCase{7, 0, 299, 19 * 5 + 4 * 13 + 4 * 11, 0}, TotalCase{7, 1, 299, 25 * 9 + 4 * 13 + 4 * 11, 0},
        TotalCase{7, 2, 299, 25 * 9 + 4 * 6 * 10 + 4 * 6 * 9 + 3 * 10, 0},
        // Pattern 8: the waving stream after 90 calls, the pair after 180, the side streams throughout.
        TotalCase{8, 0, 1199, 222 + 33 * 2 + 400 * 4, 0}, TotalCase{8, 1, 1199, 222 + 101 * 4 + 400 * 4, 0},
        TotalCase{8, 2, 1199, 94 * 5 + 101 * 6 + 400 * 16, 0}),
    [](const auto& info) { return "Pattern" + std::to_string(info.param.pattern) + LevelName(info.param.level); });

// ---- Pattern 1 -------------------------------------------------------------------

// HEAVEN's odd fans are not symmetric: 32 degrees apart from -72, so they end at 56.
TEST_F(Boss4PatternTest, HeavenPattern1OddFansEndShortOfTheirReach) {
    CallPattern(1, 0, 219, [&](int p) { PlacePlayer(200 + p, 420); });
    for (int sc = 0; sc < 11; ++sc) {
        std::vector<BulletSpawnRecord> fan;
        for (const BulletSpawnRecord& b : OfCall(20 * sc))
            if (b.kind == EnemyBulletKindMediumA) fan.push_back(b);
        const std::vector<int> offsets =
            sc % 2 == 0 ? std::vector<int>{-80, -48, -16, 16, 48, 80} : std::vector<int>{-72, -40, -8, 24, 56};
        ASSERT_EQ(fan.size(), offsets.size()) << sc;
        PlacePlayer(200 + 20 * sc, 420);
        const double aim = AimFrom(0, 0);
        for (size_t i = 0; i < fan.size(); ++i) {
            EXPECT_NEAR(fan[i].angle, aim + offsets[i], 1e-9) << sc;
            // 2.0 + A, A 0.5 more a fan up to 3.0.
            EXPECT_DOUBLE_EQ(fan[i].speed, 2.0 + (sc < 6 ? 0.5 * sc : 3.0));
            EXPECT_DOUBLE_EQ(Dx(fan[i]), 0);
        }
    }
}

// HELL's odd fans keep the aim of the even one before; its side bursts are
// clusters of nine from a gun that changes every twelve ticks.
TEST_F(Boss4PatternTest, HellPattern1ReusesItsAimAndSwitchesGuns) {
    CallPattern(1, 2, 219, [&](int p) { PlacePlayer(200 + p, 420); });
    std::vector<BulletSpawnRecord> even, odd;
    for (const BulletSpawnRecord& b : OfCall(0))
        if (b.kind == EnemyBulletKindMediumA) even.push_back(b);
    for (const BulletSpawnRecord& b : OfCall(20))
        if (b.kind == EnemyBulletKindMediumA) odd.push_back(b);
    ASSERT_EQ(even.size(), 21u);
    ASSERT_EQ(odd.size(), 19u);
    EXPECT_NEAR(odd[0].angle + 72, even[0].angle + 80, 1e-9);
    for (int tick = 0; tick < 55; ++tick) {
        std::vector<BulletSpawnRecord> burst;
        for (const BulletSpawnRecord& b : OfCall(4 * tick))
            if (b.kind == EnemyBulletKindMediumOrientedB) burst.push_back(b);
        ASSERT_EQ(burst.size(), 9u) << tick;
        const int w = tick / 12, vc = tick % 12;
        EXPECT_DOUBLE_EQ(Dx(burst[0]), w % 2 == 0 ? 72 : -72) << tick;
        EXPECT_DOUBLE_EQ(Dy(burst[0]), 80);
        EXPECT_DOUBLE_EQ(burst[0].speed, 2.0 + vc / 4.0);
        EXPECT_NEAR(burst[8].angle - burst[0].angle, 72 + 10, 1e-9);
    }
}

// ---- Pattern 2 -------------------------------------------------------------------

struct Pattern2Case {
    int32_t level;
    int lastStreamTick;
    int firstFanTick, lastFanTick;
};

class Boss4Pattern2Test : public Boss4PatternTest, public ::testing::WithParamInterface<Pattern2Case> {};

TEST_P(Boss4Pattern2Test, StreamsThenJitteredFans) {
    const Pattern2Case& c = GetParam();
    CallPattern(2, c.level, 159);
    for (int tick = 0; tick < 32; ++tick) {
        int streams = 0, fans = 0;
        for (const BulletSpawnRecord& b : OfCall(5 * tick)) {
            if (Dy(b) == 80) ++streams;
            if (Dy(b) == 0) ++fans;
        }
        EXPECT_EQ(streams > 0, tick <= c.lastStreamTick) << tick;
        EXPECT_EQ(fans > 0, tick >= c.firstFanTick && tick <= c.lastFanTick) << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss4Pattern2Test,
                         ::testing::Values(Pattern2Case{0, 4, 11, 15}, Pattern2Case{1, 7, 11, 19},
                                           Pattern2Case{2, 7, 11, 31}),
                         [](const auto& info) { return LevelName(info.param.level); });

// HELL: nine exit aimers and one plain bullet a side-stream tick, the plain
// one straight down from the right gun.
TEST_F(Boss4PatternTest, HellPattern2SideStreamsAreMostlyExitAimers) {
    CallPattern(2, 2, 1);
    const std::vector<BulletSpawnRecord> tick = OfCall(0);
    ASSERT_EQ(tick.size(), 10u);
    const double angles[] = {90, 82, 98, 74, 106};
    const double speeds[] = {5.0, 4.5, 4.5, 4.0, 4.0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(Dx(tick[i]), i < 5 ? -72 : 72);
        EXPECT_DOUBLE_EQ(tick[i].angle, angles[i % 5]);
        EXPECT_DOUBLE_EQ(tick[i].speed, speeds[i % 5]);
        EXPECT_EQ(tick[i].kind, i == 5 ? EnemyBulletKindMediumOrientedB : EnemyBulletKindExitAimer) << i;
    }
}

// ---- Pattern 3 -------------------------------------------------------------------

// The wing fans' divisor shrinks by one after every fan, so a fan fires
// whenever the call is a multiple of the divisor then current.
TEST_F(Boss4PatternTest, HeavenPattern3WingFansQuicken) {
    CallPattern(3, 0, 879);
    std::vector<int> fans;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindMediumOrientedA && (fans.empty() || fans.back() != b.update - 1))
            fans.push_back(b.update - 1);
    ASSERT_GE(fans.size(), 8u);
    fans.resize(8);
    EXPECT_EQ(fans, (std::vector<int>{0, 69, 136, 201, 264, 325, 384, 441}));
    // Each fan from both wing guns, the faster pair first, 0.2 faster each fan.
    std::vector<BulletSpawnRecord> first;
    for (const BulletSpawnRecord& b : OfCall(69))
        if (b.kind == EnemyBulletKindMediumOrientedA) first.push_back(b);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_DOUBLE_EQ(Dx(first[0]), -72);
    EXPECT_DOUBLE_EQ(Dx(first[1]), 72);
    EXPECT_DOUBLE_EQ(Dy(first[0]), 20);
    EXPECT_NEAR(first[0].speed, 2.2, 1e-12);
    EXPECT_NEAR(first[2].speed, 1.7, 1e-12);
    EXPECT_NEAR(first[0].angle, AimFrom(0, 0) - 40, 1e-9);
}

// The walking gun steps out along a diagonal, one step a shot, then takes
// the next diagonal; each walk is faster than the last, up to +1.8.
TEST_F(Boss4PatternTest, HeavenPattern3GunWalksTheDiagonals) {
    CallPattern(3, 0, 879);
    std::vector<BulletSpawnRecord> walk;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindLargeA) walk.push_back(b);
    ASSERT_EQ(walk.size(), 125u);
    const double signX[] = {-1, 1, 1, -1}, stepY[] = {-4, -4, 2, 2};
    for (size_t i = 0; i < walk.size(); ++i) {
        const int vc = static_cast<int>(i) / 5, sc = static_cast<int>(i) % 5;
        EXPECT_EQ(walk[i].update - 1, 36 * vc + 2 * sc) << i;
        EXPECT_DOUBLE_EQ(Dx(walk[i]), signX[vc % 4] * (20 + 12 * sc)) << i;
        EXPECT_DOUBLE_EQ(Dy(walk[i]), -20 + stepY[vc % 4] * sc) << i;
        EXPECT_NEAR(walk[i].angle, AimFrom(Dx(walk[i]), Dy(walk[i])), 1e-9);
        const double b = vc < 9 ? 0.2 * vc : 1.8;
        EXPECT_NEAR(walk[i].speed, 2.0 + b + sc / 5.0, 1e-9) << i;
    }
}

// ---- Patterns 4 to 6, under the upside-down body ---------------------------------

TEST_F(Boss4PatternTest, HellPattern4SpiralsTurnApartFromStraightUp) {
    CallPattern(4, 2, 239);
    for (int a = 0; a < 80; ++a) {
        const std::vector<BulletSpawnRecord> tick = OfCall(3 * a);
        ASSERT_EQ(tick.size(), 20u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_DOUBLE_EQ(tick[2 * i].angle, 270 + 8 * a);
            EXPECT_DOUBLE_EQ(tick[2 * i + 1].angle, 270 - 8 * a);
            EXPECT_DOUBLE_EQ(tick[2 * i].speed, 2.5 + i / 5.0);
            EXPECT_DOUBLE_EQ(Dy(tick[2 * i]), 96);
        }
    }
}

struct Pattern5DrawCase {
    int32_t level;
    int earlyPeriod, latePeriod;
    int lateSpread;  // bullets per point and tick after call 180
};

class Boss4Pattern5Test : public Boss4PatternTest, public ::testing::WithParamInterface<Pattern5DrawCase> {};

// Every bullet comes from a random point on one of the four lower diagonals
// in turn; from call 180 on its angle is scattered too, drawn before its point.
TEST_P(Boss4Pattern5Test, RainFromRandomPointsOnTheLowerDiagonals) {
    const Pattern5DrawCase& c = GetParam();
    CallPattern(5, c.level, 479);
    const std::vector<int32_t>& draws = RandomDraws();
    size_t d = 0;
    const double signX[] = {-1, 1, 1, -1}, stepY[] = {-4, -4, 2, 2};
    for (int p : FiringCalls()) {
        const bool late = p >= 180;
        EXPECT_EQ(p % (late ? c.latePeriod : c.earlyPeriod), 0) << p;
        const std::vector<BulletSpawnRecord> tick = OfCall(p);
        ASSERT_EQ(static_cast<int>(tick.size()), 4 * (late ? c.lateSpread : 1)) << p;
        for (size_t i = 0; i < tick.size(); ++i) {
            const BulletSpawnRecord& b = tick[i];
            const int q = static_cast<int>(i) % 4;
            if (late) {
                ASSERT_EQ(draws.at(d), 20);
                ASSERT_EQ(draws.at(d + 1), 20);
                d += 2;
            }
            ASSERT_EQ(draws.at(d), 10);
            ASSERT_EQ(draws.at(d + 1), 10);
            d += 2;
            // ry steps along y, rx along x, both 0..9.
            const double rx = (std::fabs(Dx(b)) - 20) / 12;
            const double ry = (Dy(b) - 40) / stepY[q];
            EXPECT_EQ(Dx(b) > 0, signX[q] > 0) << p;
            EXPECT_NEAR(rx, std::round(rx), 1e-9);
            EXPECT_NEAR(ry, std::round(ry), 1e-9);
            EXPECT_GE(rx, 0);
            EXPECT_LE(rx, 9);
            EXPECT_GE(ry, 0);
            EXPECT_LE(ry, 9);
            if (!late) {
                EXPECT_DOUBLE_EQ(b.angle, 90);
            }
            EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedA);
        }
    }
    EXPECT_EQ(d, draws.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss4Pattern5Test,
                         ::testing::Values(Pattern5DrawCase{0, 20, 20, 1}, Pattern5DrawCase{1, 10, 10, 1},
                                           Pattern5DrawCase{2, 5, 12, 3}),
                         [](const auto& info) { return LevelName(info.param.level); });

TEST_F(Boss4PatternTest, HellPattern6RingsAreFlankedBySmallBullets) {
    CallPattern(6, 2, 97);
    std::vector<BulletSpawnRecord> ring;
    for (const BulletSpawnRecord& b : OfCall(96))
        if (b.kind != EnemyBulletKindMediumOrientedB) ring.push_back(b);
    ASSERT_EQ(ring.size(), 54u);
    const double aim = AimFrom(0, 96);
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(ring[3 * k].kind, EnemyBulletKindSmall);
        EXPECT_EQ(ring[3 * k + 1].kind, EnemyBulletKindLargeB);
        EXPECT_NEAR(ring[3 * k + 1].angle, aim - 180 + 20 * k, 1e-9);
        EXPECT_NEAR(ring[3 * k].angle, aim - 180 + 20 * k - 4, 1e-9);
        EXPECT_NEAR(ring[3 * k + 2].angle, aim - 180 + 20 * k + 4, 1e-9);
        EXPECT_DOUBLE_EQ(ring[3 * k].speed, 2.8);
        EXPECT_DOUBLE_EQ(ring[3 * k + 1].speed, 3.0);
    }
}

// ---- Patterns 7 and 8 --------------------------------------------------------------

TEST_F(Boss4PatternTest, OriginalPattern7AimedFansQuickenFromTheChin) {
    CallPattern(7, 1, 299);
    for (int k = 0; 12 * k < 299; ++k) {
        std::vector<BulletSpawnRecord> fan;
        for (const BulletSpawnRecord& b : OfCall(12 * k))
            if (b.kind == EnemyBulletKindLargeOrientedC) fan.push_back(b);
        ASSERT_EQ(fan.size(), 9u) << k;
        EXPECT_DOUBLE_EQ(Dy(fan[0]), 80);
        EXPECT_NEAR(fan[0].angle, AimFrom(0, 80) - 80, 1e-9);
        // 0.2 a fan tested against 4.0: 20 additions, just above 4.0.
        EXPECT_NEAR(fan[0].speed, 3.0 + 0.2 * (k < 20 ? k : 20), 1e-9) << k;
    }
}

struct Pattern8Case {
    const char* name;
    double shipY;  // the ship's sprite centre, screen y
    double heading;
};

class Boss4Pattern8Test : public Boss4PatternTest, public ::testing::WithParamInterface<Pattern8Case> {};

// The waving streams go up while the ship is above screen y 160 and down
// otherwise; the side streams speed up from 3.0 to just above 6.0 over 30
// ticks and stay there.
TEST_P(Boss4Pattern8Test, StreamsTowardTheShipsSide) {
    const Pattern8Case& c = GetParam();
    PlaceShipAt(320, c.shipY, ShipAnchorCenter);
    CallPattern(8, 0, 1199);
    std::vector<BulletSpawnRecord> wave;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindLargeOrientedC) wave.push_back(b);
    ASSERT_EQ(wave.size(), 222u);
    EXPECT_EQ(wave.front().update - 1, 93);
    for (const BulletSpawnRecord& b : wave) {
        EXPECT_DOUBLE_EQ(Dy(b), 80);
        EXPECT_LE(std::fabs(b.angle - c.heading), 20 + 1e-9);
    }
    for (int tick = 0; tick < 400; ++tick) {
        std::vector<BulletSpawnRecord> side;
        for (const BulletSpawnRecord& b : OfCall(3 * tick))
            if (b.kind == EnemyBulletKindMediumOrientedB) side.push_back(b);
        ASSERT_EQ(side.size(), 4u);
        EXPECT_DOUBLE_EQ(side[0].angle, 40);
        EXPECT_DOUBLE_EQ(side[1].angle, 80);
        EXPECT_DOUBLE_EQ(side[2].angle, 100);
        EXPECT_DOUBLE_EQ(side[3].angle, 140);
        EXPECT_DOUBLE_EQ(Dx(side[0]), -72);
        EXPECT_DOUBLE_EQ(Dx(side[1]), 72);
        EXPECT_NEAR(side[0].speed, 3.0 + 0.1 * (tick < 30 ? tick : 30), 1e-9) << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Ship, Boss4Pattern8Test,
                         ::testing::Values(Pattern8Case{"High", 159, -90}, Pattern8Case{"Low", 160, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
