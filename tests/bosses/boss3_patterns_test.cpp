// Boss3's nine patterns on every level, each called as its timeline calls
// it, once per frame for the length of its window, from a body held still
// (pattern 6 from a core left 144 px below it).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss3_patterns.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/pattern_fixture.h"

namespace {

constexpr EnemyPattern kBoss3Patterns[] = {nullptr,           FireBoss3Pattern1, FireBoss3Pattern2, FireBoss3Pattern3,
                                          FireBoss3Pattern4, FireBoss3Pattern5, FireBoss3Pattern6, FireBoss3Pattern7,
                                          FireBoss3Pattern8, FireBoss3Pattern9};

class Boss3PatternTest : public PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        PlacePlayer(280, 430);
        SpawnStill(150, 100, EnemyTypeBoss3);
        // The core left behind, 144 px below the body.
        boss->coreCenterX = boss->centerX;
        boss->coreCenterY = boss->centerY + 144;
        patterns = kBoss3Patterns;
    }
};

// ---- Every pattern on every level: how much it fires over its window -----------------

class Boss3PatternTotalTest : public Boss3PatternTest, public ::testing::WithParamInterface<PatternWindowCase> {};

TEST_P(Boss3PatternTotalTest, FiresItsWholeWindow) {
    const PatternWindowCase& c = GetParam();
    ExpectWholeWindow(patterns[c.pattern], c);
    // Only pattern 3 draws.
    EXPECT_EQ(RandomDraws().empty(), c.pattern != 3);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss3PatternTotalTest,
    ::testing::Values(
        // Pattern 1: volley vc fires 2 vc + 5 of its 2 vc + 15 ticks: 32 firing ticks.
        PatternWindowCase{1, 0, 0, 259, 32 * 2, {0, 4, 8, 12, 16, 60}},
        PatternWindowCase{1, 0, 1, 259, 32 * 6, {0, 4, 8, 12, 16, 60}},
        PatternWindowCase{1, 0, 2, 259, 32 * 40, {0, 4, 8, 12, 16, 60}},
        // Pattern 2: twin fans of nine every 40 or 20 calls; HELL twin rings of 37.
        PatternWindowCase{2, 0, 0, 140, 4 * 18, {0, 40, 80, 120}},
        PatternWindowCase{2, 0, 1, 140, 7 * 22, {0, 20, 40, 60}},
        PatternWindowCase{2, 0, 2, 140, 7 * 74, {0, 20, 40, 60}},
        // Pattern 3: 20 or 30 shots.
        PatternWindowCase{3, 0, 0, 119, 20, {0, 3, 6, 9}},
        PatternWindowCase{3, 0, 1, 119, 60, {0, 2, 4, 6}},
        PatternWindowCase{3, 0, 2, 119, 900, {0, 2, 4, 6}},
        // Pattern 4: four rings in six ticks; HELL 0 to 5 a direction.
        PatternWindowCase{4, 0, 0, 119, 16 * 10, {0, 5, 10, 15, 30}},
        PatternWindowCase{4, 0, 1, 119, 20 * 15, {0, 4, 8, 12, 24}},
        PatternWindowCase{4, 0, 2, 119, 4 * 225, {5, 10, 15, 20, 25, 35}},
        PatternWindowCase{4, 1, 0, 189, 26 * 10, {0, 5, 10, 15, 30}},
        PatternWindowCase{4, 1, 1, 189, 32 * 15, {0, 4, 8, 12, 24}},
        PatternWindowCase{4, 1, 2, 189, 6 * 225 + 15, {5, 10, 15, 20, 25, 35}},
        // Pattern 5: 10 or 20 volleys.
        PatternWindowCase{5, 0, 0, 140, 10 * 5, {0, 5, 10}},
        PatternWindowCase{5, 0, 1, 140, 20 * 4 + 16 * 2, {0, 3, 6}},
        PatternWindowCase{5, 0, 2, 140, 20 * 5, {0, 3, 6}},
        // Pattern 6 over 300 calls: core rings every 4, ellipse streams after 60.
        PatternWindowCase{6, 0, 0, 300, 14 * 12 + 5 * 18, {0, 4, 48, 52, 90}},
        PatternWindowCase{6, 0, 1, 300, 27 * 15 + 9 * 18, {0, 4, 8, 12, 48}},
        PatternWindowCase{6, 0, 2, 300, 26 * 36 + 11 * 18, {0, 4, 24, 28, 48}},
        // Pattern 7: four arrowheads.
        PatternWindowCase{7, 0, 0, 159, 4 * 10, {0, 40, 80, 120}},
        PatternWindowCase{7, 0, 1, 159, 4 * 17, {0, 40, 80, 120}},
        PatternWindowCase{7, 0, 2, 159, 4 * 153, {0, 40, 80, 120}},
        // Pattern 8: m rings and the closing burst.
        PatternWindowCase{8, 0, 0, 59, 5 * 10 + 40, {0, 4, 8, 12, 16}},
        PatternWindowCase{8, 0, 1, 59, 8 * 12 + 96, {0, 4, 8, 12, 16}},
        PatternWindowCase{8, 0, 2, 59, 8 * 30 + 360, {0, 4, 8, 12, 16}},
        // Pattern 9: twin bursts every 4 calls, spirals after 120.
        PatternWindowCase{9, 0, 0, 1299, 63 * 2 + 147 * 4, {0, 4, 8, 64}},
        PatternWindowCase{9, 0, 1, 1299, 245 * 2 + 294 * 4, {0, 4, 8, 12}},
        PatternWindowCase{9, 0, 2, 1299, 325 * 2 + 294 * 16, {0, 4, 8, 12}}),
    [](const auto& info) { return PatternWindowName(info.param); });

// ---- Pattern 1 --------------------------------------------------------------------------

// Each volley's aims are taken 8 px below the muzzles its bullets leave.
TEST_F(Boss3PatternTest, Pattern1AimsFromLAndRButFiresFromAbove) {
    CallPattern(1, 0, DifficultyOriginal, 1);
    std::vector<BulletSpawnRecord> tick = OfCall(0);
    ASSERT_EQ(tick.size(), 6u);
    const double left = AimFrom(-80, -40), right = AimFrom(80, -40);
    EXPECT_NE(left, AimFrom(-80, -48));
    const double offsets[] = {10, 0, -10};
    const double speeds[] = {4.0, 3.0, 4.0};
    for (int i = 0; i < 6; ++i) {
        const bool l = i < 3;
        EXPECT_EQ(tick[i].kind, EnemyBulletKindLargeA);
        EXPECT_DOUBLE_EQ(tick[i].x, MuzzleX(l ? -80 : 80));
        EXPECT_DOUBLE_EQ(tick[i].y, MuzzleY(-48));
        EXPECT_NEAR(tick[i].angle, (l ? left : right) + offsets[i % 3], 1e-9);
        EXPECT_DOUBLE_EQ(tick[i].speed, speeds[i % 3]);
    }
}

// HELL: 20 a gun, the outer pair opening by 5 degrees a tick, the volley's aim kept.
TEST_F(Boss3PatternTest, Pattern1HellKeepsItsAimAndOpens) {
    const double alpha = AimFrom(-80, -40);
    CallPattern(1, 0, DifficultyHell, 9, [&](int p) {
        if (p == 1) PlacePlayer(380, 430);
    });
    std::vector<BulletSpawnRecord> tick = OfCall(8);  // sc = 2
    ASSERT_EQ(tick.size(), 40u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(tick[5 * i].angle, alpha + 15 + 10, 1e-9);
        EXPECT_DOUBLE_EQ(tick[5 * i].speed, 3.0 + i / 2.0);
        EXPECT_NEAR(tick[5 * i + 1].angle, alpha - 4, 1e-9);
        EXPECT_DOUBLE_EQ(tick[5 * i + 1].speed, 2.0 + (2 + i) / 2.0);
        EXPECT_NEAR(tick[5 * i + 4].angle, alpha - 15 - 10, 1e-9);
    }
    EXPECT_DOUBLE_EQ(tick[20].x, MuzzleX(80));
}

// ---- Pattern 2 --------------------------------------------------------------------------

// Aimed once, at its first volley; its offset swings -8 on the first, +8 on the next.
TEST_F(Boss3PatternTest, Pattern2AimsOnceAndSwingsItsFans) {
    CallPattern(2, 0, DifficultyOriginal, 21, [&](int p) {
        if (p == 1) PlacePlayer(200, 430);
    });
    PlacePlayer(280, 430);
    const double alpha = AimFrom(80, -40);
    for (int v = 0; v < 2; ++v) {
        std::vector<BulletSpawnRecord> volley = OfCall(20 * v);
        ASSERT_EQ(volley.size(), 22u);
        const int swing = v == 0 ? -8 : 8;
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(volley[2 * k].angle, alpha - 16 + 4 * k + 25 + swing, 1e-9);
            EXPECT_NEAR(volley[2 * k + 1].angle, alpha - 16 + 4 * k - 25 + swing, 1e-9);
            EXPECT_EQ(volley[2 * k].kind, EnemyBulletKindLargeB);
            EXPECT_DOUBLE_EQ(volley[2 * k].speed, 4.0);
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(volley[18 + i].kind, EnemyBulletKindLargeOrientedA);
            EXPECT_NEAR(volley[18 + i].angle, alpha + i + (v == 0 ? -10 : 10), 1e-9);
            EXPECT_DOUBLE_EQ(volley[18 + i].speed, 4.0 + i / 5.0);
        }
    }
}

// HELL: two rings of 37, whose first and last bullets lie on one line.
TEST_F(Boss3PatternTest, Pattern2HellRingsOf37) {
    CallPattern(2, 0, DifficultyHell, 41);
    const double alpha = AimFrom(80, -40);
    std::vector<BulletSpawnRecord> volley = OfCall(40);  // sc = 2
    ASSERT_EQ(volley.size(), 74u);
    for (int k = 0; k < 37; ++k) {
        EXPECT_NEAR(volley[2 * k].angle, alpha - 180 + 10 * k + 4, 1e-9);
        EXPECT_NEAR(volley[2 * k + 1].angle, alpha - 180 + 10 * k - 4, 1e-9);
    }
    const BulletSpawnRecord& first = volley[0];
    const BulletSpawnRecord& last = volley[72];
    EXPECT_NEAR(GetCosDegrees(first.angle), GetCosDegrees(last.angle), 1e-6);
    EXPECT_NEAR(GetSinDegrees(first.angle), GetSinDegrees(last.angle), 1e-6);
    EXPECT_EQ(first.speed, last.speed);
    EXPECT_EQ(first.x, last.x);
}

// ---- Pattern 3 --------------------------------------------------------------------------

struct Pattern3Case {
    int32_t level;
    std::vector<int32_t> drawsPerShot;
    int shots;
};

class Boss3Pattern3Test : public Boss3PatternTest, public ::testing::WithParamInterface<Pattern3Case> {};

// A jittered stream from L, aimed anew every shot, its draws in the order written.
TEST_P(Boss3Pattern3Test, JitteredStreamDrawsInOrder) {
    const Pattern3Case& c = GetParam();
    const int32_t seed = randomSeed;
    CallPattern(3, 0, c.level, 119);
    std::vector<int32_t> expected;
    for (int s = 0; s < c.shots; ++s) expected.insert(expected.end(), c.drawsPerShot.begin(), c.drawsPerShot.end());
    EXPECT_EQ(RandomDraws(), expected);
    // Replay the draws to check the first shot's angles.
    randomSeed = seed;
    const double aim = AimFrom(-80, -40);
    std::vector<BulletSpawnRecord> shot = OfCall(0);
    if (c.level == DifficultyHeaven) {
        const int32_t r1 = GetRandom(10);
        const int32_t r2 = GetRandom(10);
        ASSERT_EQ(shot.size(), 1u);
        EXPECT_NEAR(shot[0].angle, aim + r1 - r2, 1e-9);
        EXPECT_DOUBLE_EQ(shot[0].speed, 1.0);
    } else {
        const size_t directions = c.level == DifficultyHell ? 15 : 1;
        ASSERT_EQ(shot.size(), 2 * directions);
        for (size_t k = 0; k < directions; ++k) {
            const double o = c.level == DifficultyHell ? 24.0 * k : 0;
            const int32_t r = GetRandom(10);
            EXPECT_NEAR(shot[2 * k].angle, aim + o + 3 + r, 1e-9);
            const int32_t r1 = GetRandom(20);
            const int32_t r2 = GetRandom(20);
            EXPECT_NEAR(shot[2 * k + 1].angle, aim + o + r1 - r2, 1e-9);
            EXPECT_EQ(shot[2 * k].kind, EnemyBulletKindMediumOrientedA);
            EXPECT_DOUBLE_EQ(shot[2 * k].speed, c.level == DifficultyHell ? 1.0 : 3.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss3Pattern3Test,
                         ::testing::Values(Pattern3Case{DifficultyHeaven, {10, 10}, 20},
                                           Pattern3Case{DifficultyOriginal, {10, 20, 20}, 30},
                                           Pattern3Case{DifficultyHell,
                                                        {10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20,
                                                         10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20,
                                                         10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20},
                                                        30}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 4 --------------------------------------------------------------------------

// HELL: nothing on the first tick of every six, then one more bullet a
// direction each tick: 75 on the last.
TEST_F(Boss3PatternTest, Pattern4HellGrowsFromNothingTo75) {
    CallPattern(4, 0, DifficultyHell, 60);
    const int expected[] = {0, 15, 30, 45, 60, 75, 0, 15, 30, 45, 60, 75};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(static_cast<int>(OfCall(5 * k).size()), expected[k]) << "tick " << k;
    std::vector<BulletSpawnRecord> last = OfCall(25);
    for (int o = 0; o < 15; ++o)
        for (int i = 0; i < 5; ++i) {
            const BulletSpawnRecord& b = last[5 * o + i];
            EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedC);
            EXPECT_DOUBLE_EQ(b.x, MuzzleX(0));
            EXPECT_DOUBLE_EQ(b.y, MuzzleY(32));
            // Mode 0 turns 3 degrees a tick counter-clockwise.
            EXPECT_NEAR(b.angle, 24 * o - 3 * 5, 1e-9);
            EXPECT_DOUBLE_EQ(b.speed, 2.4 + i / 5.0);
        }
}

struct Pattern4TurnCase {
    int32_t mode, level;
    int tick;              // the ring looked at
    double turn;           // its angle offset
    double speed;
};

class Boss3Pattern4TurnTest : public Boss3PatternTest, public ::testing::WithParamInterface<Pattern4TurnCase> {};

// Mode 0 turns counter-clockwise, mode 1 clockwise and a pixel a frame faster;
// HEAVEN and ORIGINAL turn only with the rings they fire.
TEST_P(Boss3Pattern4TurnTest, RingsTurnByMode) {
    const Pattern4TurnCase& c = GetParam();
    const int period = c.level == DifficultyOriginal ? 4 : 5;
    CallPattern(4, c.mode, c.level, period * c.tick + 1);
    std::vector<BulletSpawnRecord> ring = OfCall(period * c.tick);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring[0].kind, c.level == DifficultyHell ? EnemyBulletKindLargeOrientedC : EnemyBulletKindMediumB);
    EXPECT_NEAR(ring[0].angle, c.turn, 1e-9);
    EXPECT_DOUBLE_EQ(ring[0].speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Boss3Pattern4TurnTest,
    ::testing::Values(
        // Tick 6 is the first ring of the second cycle, after four rings.
        Pattern4TurnCase{0, DifficultyHeaven, 6, -5 * 4, 2.0}, Pattern4TurnCase{1, DifficultyHeaven, 6, 5 * 4, 3.0},
        Pattern4TurnCase{0, DifficultyOriginal, 6, -5 * 4, 4.0}, Pattern4TurnCase{1, DifficultyOriginal, 7, 5 * 5, 5.0},
        // HELL turns on every tick.
        Pattern4TurnCase{1, DifficultyHell, 7, 3 * 7, 3.4}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode) + PatternLevelName(info.param.level); });

// ---- Pattern 5 --------------------------------------------------------------------------

// HELL: arms closing in on a fast middle stream; the arms' speed-up stops at
// 5.2 after 13 additions.
TEST_F(Boss3PatternTest, Pattern5HellClosesInAndCapsItsSpeed) {
    CallPattern(5, 0, DifficultyHell, 140, [&](int p) {
        if (p == 1) PlacePlayer(380, 430);
    });
    PlacePlayer(280, 430);
    const double alpha = AimFrom(-80, -40);
    double speedA = 0;
    for (int sc = 0; sc < 20; ++sc) {
        std::vector<BulletSpawnRecord> v = OfCall(3 * sc);
        ASSERT_EQ(v.size(), 5u);
        const double offsets[] = {84.0 - 4 * sc, 42.0 - 2 * sc, 0, -42.0 + 2 * sc, -84.0 + 4 * sc};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(v[i].kind, EnemyBulletKindLargeOrientedC);
            EXPECT_NEAR(v[i].angle, alpha + offsets[i], 1e-9);
            EXPECT_NEAR(v[i].speed, i == 2 ? 6.0 : 2.0 + speedA, 1e-12) << sc;
        }
        if (speedA < 5.0) speedA += 0.4;
    }
    EXPECT_NEAR(boss->patternSpeedA, 5.2, 1e-9);
}

// ---- Pattern 6 --------------------------------------------------------------------------

struct Pattern6Case {
    int32_t level;
    int firstStreamCall;
    double streamSpread;
    double centreSpeed, sideSpeed;
};

class Boss3Pattern6Test : public Boss3PatternTest, public ::testing::WithParamInterface<Pattern6Case> {};

// The core rings from the first call on; the first streams leave six points
// on an ellipse around the core on call 90, 75 or 80.
TEST_P(Boss3Pattern6Test, RingsFromTheCoreAndStreamsFromAroundIt) {
    const Pattern6Case& c = GetParam();
    CallPattern(6, 0, c.level, c.firstStreamCall + 1);
    const double kx = boss->coreCenterX, ky = boss->coreCenterY;
    std::vector<BulletSpawnRecord> ring = OfCall(0);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring[0].kind, EnemyBulletKindMediumOrientedB);
    EXPECT_DOUBLE_EQ(ring[0].x, kx);
    EXPECT_DOUBLE_EQ(ring[0].y, ky);
    std::vector<BulletSpawnRecord> streams;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindMediumOrientedA) streams.push_back(b);
    ASSERT_EQ(streams.size(), 18u);
    EXPECT_EQ(streams[0].update, c.firstStreamCall + 1);
    for (int k = 0; k < 6; ++k)
        for (int d = 0; d < 3; ++d) {
            const BulletSpawnRecord& b = streams[3 * k + d];
            EXPECT_NEAR(b.x, kx + 48 * GetCosDegrees(60 * k), 1e-9);
            EXPECT_NEAR(b.y, ky + 12 + 24 * GetSinDegrees(60 * k), 1e-9);
            EXPECT_NEAR(b.angle, 60 * k + (d - 1) * c.streamSpread, 1e-9);
            EXPECT_NEAR(b.speed, d == 1 ? c.centreSpeed : c.sideSpeed, 1e-12);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Boss3Pattern6Test,
    // One cycle of twelve ring ticks ended on call 44: the streams share the rings' 0.1.
    ::testing::Values(Pattern6Case{DifficultyHeaven, 90, 30, 2.4 + 0.1, 2.0 + 0.1},
                      Pattern6Case{DifficultyOriginal, 75, 10, 3.4 + 0.1, 3.0 + 0.1},
                      Pattern6Case{DifficultyHell, 80, 10, 2.4, 2.0}),
    [](const auto& info) { return PatternLevelName(info.param.level); });

// The points turn 8 degrees a volley and the streams 4, the streams' turn
// reversing every 30 volleys.
TEST_F(Boss3PatternTest, Pattern6StreamsTurnBackEvery30Volleys) {
    CallPattern(6, 0, DifficultyHell, 80 + 20 * 32 + 1);
    std::vector<BulletSpawnRecord> streams;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindMediumOrientedA) streams.push_back(b);
    ASSERT_EQ(streams.size(), 33u * 18u);
    const double kx = boss->coreCenterX, ky = boss->coreCenterY;
    for (int vc : {1, 29, 30, 31, 32}) {
        const BulletSpawnRecord& b = streams[18 * vc + 3 * 2 + 1];  // point 2, its middle stream
        const int g = vc < 30 ? -1 : 1;
        EXPECT_NEAR(b.angle, 120 - 4 * vc * g, 1e-9) << vc;
        EXPECT_NEAR(b.x, kx + 48 * GetCosDegrees(120 - 8 * vc), 1e-9) << vc;
        EXPECT_NEAR(b.y, ky + 12 + 24 * GetSinDegrees(120 - 8 * vc), 1e-9) << vc;
    }
}

// ---- Pattern 7 --------------------------------------------------------------------------

// Arrowheads from R on even volleys and L on odd ones, each aimed from its gun.
TEST_F(Boss3PatternTest, Pattern7ArrowheadsFromAlternateGuns) {
    CallPattern(7, 0, DifficultyHell, 41);
    for (int v = 0; v < 2; ++v) {
        std::vector<BulletSpawnRecord> head = OfCall(40 * v);
        ASSERT_EQ(head.size(), 153u);
        const double dx = v == 0 ? 80 : -80;
        const double alpha = AimFrom(dx, -40);
        EXPECT_DOUBLE_EQ(head[0].x, MuzzleX(dx));
        EXPECT_DOUBLE_EQ(head[0].y, MuzzleY(-40));
        EXPECT_EQ(head[0].kind, EnemyBulletKindMediumA);
        // c = -30 first, its outer row first; the last is the tip of c = 30, j = 2.
        EXPECT_NEAR(head[0].angle, alpha - 30 - 30, 1e-9);
        EXPECT_DOUBLE_EQ(head[0].speed, 4.5);
        EXPECT_NEAR(head[152].angle, alpha + 30, 1e-9);
        EXPECT_DOUBLE_EQ(head[152].speed, 2.5 + 2 / 5.0);
    }
}

// ---- Pattern 8 --------------------------------------------------------------------------

// HELL: 30 a ring tick, then 360 in the burst on the eighth; nothing after.
TEST_F(Boss3PatternTest, Pattern8HellRingsAndTheClosingBurst) {
    CallPattern(8, 0, DifficultyHell, 59);
    for (int k = 0; k < 15; ++k) {
        const size_t expected = k < 7 ? 30 : k == 7 ? 30 + 360 : 0;
        ASSERT_EQ(OfCall(4 * k).size(), expected) << "tick " << k;
    }
    std::vector<BulletSpawnRecord> last = OfCall(28);
    EXPECT_NEAR(last[0].angle, -2, 1e-9);
    EXPECT_NEAR(last[1].angle, 2, 1e-9);
    EXPECT_DOUBLE_EQ(last[0].speed, 3.0 + 7 / 2.0);
    // The burst: for each direction, eight layers of three.
    const double offsets[] = {9, 12, 15};
    const double speeds[] = {3.0, 3.5, 3.0};
    for (int o = 0; o < 15; ++o)
        for (int i = 0; i < 8; ++i)
            for (int b = 0; b < 3; ++b) {
                const BulletSpawnRecord& r = last[30 + 24 * o + 3 * i + b];
                EXPECT_NEAR(r.angle, 24 * o + offsets[b], 1e-9);
                EXPECT_DOUBLE_EQ(r.speed, speeds[b] + i * 0.2);
                EXPECT_EQ(r.kind, EnemyBulletKindLargeA);
                EXPECT_DOUBLE_EQ(r.y, MuzzleY(32));
            }
}

// ---- Pattern 9 --------------------------------------------------------------------------

// HELL: a continuous aimed stream from the top guns, aimed anew every 30
// shots, and from call 124 every 4th call twelve arms and four counter-turning.
TEST_F(Boss3PatternTest, Pattern9HellStreamAndSpirals) {
    CallPattern(9, 0, DifficultyHell, 241, [&](int p) {
        if (p == 1) PlacePlayer(380, 430);
    });
    // Aimed at the first tick, kept for 30 ticks (120 calls), then aimed anew.
    std::vector<BulletSpawnRecord> early = OfCall(116), renewed = OfCall(120);
    EXPECT_EQ(early.size(), 2u);
    EXPECT_EQ(renewed.size(), 2u);
    EXPECT_EQ(early[0].angle, OfCall(0)[0].angle);
    EXPECT_NEAR(renewed[0].angle, AimFrom(-12, -20), 1e-9);
    EXPECT_NEAR(renewed[1].angle, AimFrom(12, -20), 1e-9);
    EXPECT_DOUBLE_EQ(renewed[0].speed, 4.0);
    EXPECT_DOUBLE_EQ(early[0].speed, 4.0 + 29 / 5.0);
    std::vector<BulletSpawnRecord> spiral = OfCall(128);  // a = 1
    ASSERT_EQ(spiral.size(), 2u + 16u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(spiral[2 + 2 * k].kind, EnemyBulletKindLargeOrientedC);
        EXPECT_DOUBLE_EQ(spiral[2 + 2 * k].x, MuzzleX(-80));
        EXPECT_NEAR(spiral[2 + 2 * k].angle, 60 * k + 180 + 8, 1e-9);
        EXPECT_NEAR(spiral[3 + 2 * k].angle, 60 * k - 8, 1e-9);
        EXPECT_DOUBLE_EQ(spiral[3 + 2 * k].x, MuzzleX(80));
    }
    EXPECT_EQ(spiral[14].kind, EnemyBulletKindLargeB);
    EXPECT_NEAR(spiral[14].angle, 180 - 10, 1e-9);
    EXPECT_NEAR(spiral[15].angle, 10, 1e-9);
    EXPECT_NEAR(spiral[16].angle, 360 - 10, 1e-9);
    EXPECT_NEAR(spiral[17].angle, 180 + 10, 1e-9);
    // a = 1 is odd: the counter-turning pair half a pixel a frame faster.
    EXPECT_DOUBLE_EQ(spiral[14].speed, 2.5);
    EXPECT_DOUBLE_EQ(OfCall(124)[14].speed, 2.0);
}

}  // namespace
