// Boss2's eight patterns on every level, each called as its timeline calls
// it, once per frame for the length of its window, from a body held still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss2_patterns.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "runtime/game_math.h"
#include "support/pattern_fixture.h"

namespace {

// Indexed by pattern number, so entry n is FireBoss2PatternN and slot 0 is left empty; the fixture
// hands this table to `patterns`, and `patterns[c.pattern]` with c.pattern from 1 to 8 picks the
// function under test.
constexpr EnemyPattern kBoss2Patterns[] = {nullptr,           FireBoss2Pattern1, FireBoss2Pattern2,
                                           FireBoss2Pattern3, FireBoss2Pattern4, FireBoss2Pattern5,
                                           FireBoss2Pattern6, FireBoss2Pattern7, FireBoss2Pattern8};

// Every test starts from the same scene: the player at (280, 420) and a Boss2 body held still at
// (150, 100). The angles the tests build with AimFrom therefore hold only while a test leaves
// these points alone or moves the player itself.
class Boss2PatternTest : public PatternTest {
protected:
    void SetUp() override {
        // The base fixture's own SetUp runs first; the player and the body are placed after it.
        PatternTest::SetUp();
        PlacePlayer(280, 420);
        SpawnStill(150, 100, EnemyTypeBoss2);
        patterns = kBoss2Patterns;
    }
    // Compares exactly, not within a tolerance, so a bullet must start at the very point MuzzleX
    // and MuzzleY give for the offset (dx, dy).
    void ExpectFrom(const BulletSpawnRecord& b, double dx, double dy) const {
        EXPECT_DOUBLE_EQ(b.x, MuzzleX(dx));
        EXPECT_DOUBLE_EQ(b.y, MuzzleY(dy));
    }
};

// ---- Every pattern on every level: how much it fires over its window ----------

class Boss2PatternTotalTest : public Boss2PatternTest, public ::testing::WithParamInterface<PatternWindowCase> {};

TEST_P(Boss2PatternTotalTest, FiresItsWholeWindow) {
    const PatternWindowCase& c = GetParam();
    // Worked example for pattern 1 on HELL: 5 + 7 + 9 + 11 + 13 + 15 = 60 firing ticks of 13
    // bullets each gives the listed 60 * 13.
    ExpectWholeWindow(patterns[c.pattern], c);
    // No Boss2 pattern draws a random number.
    EXPECT_TRUE(RandomDraws().empty());
}

// Each case gives pattern, mode, level, the number of calls, the bullet total and the first firing
// calls. On HEAVEN and ORIGINAL, pattern 1's volleys alternate 3 and 2 bullets: 5*3 + 7*2 + 9*3 +
// 11*2 + 13*3 + 15*2 = 15 + 14 + 27 + 22 + 39 + 30. Its calls {0, 3, 6, 9, 12, 30} are volley 0's
// five ticks, then volley 1, which starts after 10 ticks, or 30 calls.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss2PatternTotalTest,
    ::testing::Values(
        // Pattern 1: volleys of 5, 7, 9 ... firing ticks every 3 calls, 5 ticks of rest between.
        PatternWindowCase{1, 0, 0, 259, 15 + 14 + 27 + 22 + 39 + 30, {0, 3, 6, 9, 12, 30}},
        PatternWindowCase{1, 0, 1, 259, 15 + 14 + 27 + 22 + 39 + 30, {0, 3, 6, 9, 12, 30}},
        PatternWindowCase{1, 0, 2, 259, 60 * 13, {0, 3, 6, 9, 12, 30}},
        // Pattern 2: side fans on 5 of 10 ticks (HELL 2 of 6), bursts on 80, 120 and 160.
        PatternWindowCase{2, 0, 0, 199, 25 * 10 + 3 * 3, {0, 4, 8, 12, 16, 40}},
        PatternWindowCase{2, 0, 1, 199, 25 * 18 + 3 * 5, {0, 4, 8, 12, 16, 40}},
        PatternWindowCase{2, 0, 2, 199, 18 * 26 + 3 * 20, {0, 4, 24, 28, 48}},
        // Pattern 3: crosses every 30 or 14 calls, aimed bursts after 180.
        PatternWindowCase{3, 0, 0, 1739, 58 * 10 + 25 * 3, {0, 30, 60}},
        PatternWindowCase{3, 0, 1, 1739, 125 * 10 + 39 * 5, {0, 14, 28}},
        PatternWindowCase{3, 0, 2, 1739, 125 * 26 + 39 * 5, {0, 14, 28}},
        // Pattern 4: crossing fans every 15 or 10 calls, the stream every 4.
        PatternWindowCase{4, 0, 0, 139, 10 * 4 + 35 * 3, {0, 4, 8, 12, 15}},
        PatternWindowCase{4, 0, 1, 139, 14 * 4 + 35 * 3, {0, 4, 8, 10, 12}},
        PatternWindowCase{4, 0, 2, 139, 14 * 48 + 35 * 3, {0, 4, 8, 10, 12}},
        // Pattern 5: rings every 40 or 25 calls, the star from call 120.
        PatternWindowCase{5, 0, 0, 239, 6 * 12 + 7 * 8, {0, 40, 80, 120, 128}},
        PatternWindowCase{5, 2, 0, 239, 6 * 24 + 5 * 16, {0, 40, 80, 120, 144}},
        PatternWindowCase{5, 0, 1, 239, 10 * 18 + 15 * 8, {0, 25, 50, 75, 100, 120, 125}},
        PatternWindowCase{5, 1, 1, 239, 10 * 18 + 15 * 8, {0, 25, 50, 75, 100, 120, 125}},
        PatternWindowCase{5, 2, 1, 239, 10 * 36 + 10 * 16, {0, 25, 50, 75, 100, 120, 125}},
        PatternWindowCase{5, 0, 2, 239, 10 * 54 + 15 * 40, {0, 25, 50, 75, 100, 120, 125}},
        PatternWindowCase{5, 2, 2, 239, 10 * 108 + 10 * 80, {0, 25, 50, 75, 100, 120, 125}},
        // Pattern 6: every 2 calls while the shots last.
        PatternWindowCase{6, 0, 0, 100, 10, {0, 2, 4}}, PatternWindowCase{6, 1, 0, 99, 20 * 3, {0, 2, 4}},
        PatternWindowCase{6, 0, 1, 100, 30, {0, 2, 4}}, PatternWindowCase{6, 1, 1, 99, 40 * 3, {0, 2, 4}},
        PatternWindowCase{6, 0, 2, 100, 30 * 12, {0, 2, 4}}, PatternWindowCase{6, 1, 2, 99, 40 * 15, {0, 2, 4}},
        // Pattern 7: double fans, the upper fans from call 180 (HELL 184).
        PatternWindowCase{7, 0, 0, 499, 6 * 13 + 23 * 15, {0, 90, 180, 183, 186, 225}},
        PatternWindowCase{7, 0, 1, 499, 9 * 13 + 36 * 24, {0, 60, 120, 180, 183, 186, 207}},
        PatternWindowCase{7, 0, 2, 499, 10 * 25 + 40 * 24, {0, 50, 100, 150, 184, 192, 200}},
        // Pattern 8: double fans every 45 or 18 calls, half-rings after 90; HELL sprays and late fans.
        PatternWindowCase{8, 0, 0, 899, 20 * 13 + 33 * 5, {0, 45, 90, 95, 100, 105, 110, 135}},
        PatternWindowCase{8, 0, 1, 899, 50 * 13 + 81 * 6, {0, 18, 36, 54, 72, 90, 95, 100}},
        PatternWindowCase{8, 0, 2, 899, 20 * 25 + 50 * 2, {0, 18, 36, 54}}),
    [](const auto& info) { return PatternWindowName(info.param); });

// ---- Pattern 1 -------------------------------------------------------------------

struct Pattern1Case {
    int32_t level;
    // Only volley 0's speed is given; the test adds 1/2 for each later volley.
    double speed;  // of volley 0
};

class Boss2Pattern1Test : public Boss2PatternTest, public ::testing::WithParamInterface<Pattern1Case> {};

// In its 259 calls (87 ticks) it fires five whole volleys and all 15 firing
// ticks of the sixth, the last on call 252; each volley is faster by 1/2.
TEST_P(Boss2Pattern1Test, FiveWholeVolleysAndFifteenTicksOfTheSixth) {
    const Pattern1Case& c = GetParam();
    // Worked end state: 259 calls are ticks on calls 0, 3, ..., 258, which makes 87 ticks. Volleys
    // 0 to 4 last 10 + 12 + 14 + 16 + 18 = 70 ticks, or 210 calls. Volley 5 then starts at call
    // 210 and fires its 15 ticks up to call 210 + 3 * 14 = 252.
    CallPattern(1, 0, c.level, 259);
    std::vector<int> firing = FiringCalls();
    EXPECT_EQ(firing.size(), 5u + 7 + 9 + 11 + 13 + 15);
    EXPECT_EQ(firing.back(), 252);
    // Volley 5 has run for 87 - 70 = 17 ticks: its 15 firing ticks plus 2 of rest.
    EXPECT_EQ(boss->volleyCounter, 5);
    EXPECT_EQ(boss->shotCounter, 15 + 2);
    int volley = 0, start = 0;
    for (int n : firing) {
        // Volley v fires 2v + 5 ticks and lasts 2v + 10.
        while ((n - start) / 3 >= 2 * volley + 10) {
            start += 3 * (2 * volley + 10);
            volley += 1;
        }
        for (const BulletSpawnRecord& b : OfCall(n)) {
            // On ORIGINAL, volley 4 is expected at 3.0 + 4/2 = 5.0.
            EXPECT_DOUBLE_EQ(b.speed, c.speed + volley / 2.0) << n;
            EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
        }
    }
    EXPECT_EQ(volley, 5);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss2Pattern1Test,
                         ::testing::Values(Pattern1Case{0, 2.0}, Pattern1Case{1, 3.0}, Pattern1Case{2, 2.5}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

TEST_F(Boss2PatternTest, Pattern1KeepsAVolleysAimOnHeavenAndReaimsEveryTickOnOriginal) {
    for (int32_t level : {0, 1}) {
        ClearLogs();
        // Both counters are cleared between levels so the second level's call numbers, its logs
        // and the pattern's state start again from zero.
        updatesRun = 0;
        boss->ResetEnemyPattern();
        PlacePlayer(280, 420);
        const double first = AimFrom(0, 72);
        CallPattern(1, 0, level, 40, [&](int n) {
            // The player moves before call 3, the next firing tick. So tick1 shows whether the
            // volley kept its first aim (HEAVEN) or re-aimed (ORIGINAL).
            if (n == 1) PlacePlayer(360, 420);  // moved after the first tick
        });
        const double moved = AimFrom(0, 72);
        const double aim3 = level == 0 ? first : moved;
        std::vector<BulletSpawnRecord> tick0 = OfCall(0), tick1 = OfCall(3), odd = OfCall(30);
        ASSERT_EQ(tick0.size(), 3u);
        // The fan's half-width: three bullets at aim - reach, aim and aim + reach.
        const double reach = level == 0 ? 30 : 16;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(tick0[i].angle, first - reach + reach * i, 1e-9);
            EXPECT_NEAR(tick1[i].angle, aim3 - reach + reach * i, 1e-9);
            ExpectFrom(tick0[i], 0, 72);
        }
        // Odd volleys fire two, either side of the aim.
        ASSERT_EQ(odd.size(), 2u);
        // Call 30 opens volley 1. On both levels its two bullets straddle the moved player's aim,
        // because a new volley takes a fresh aim.
        EXPECT_NEAR(odd[1].angle - odd[0].angle, level == 0 ? 30 : 16, 1e-9);
        EXPECT_NEAR((odd[0].angle + odd[1].angle) / 2, moved, 1e-9);
    }
}

TEST_F(Boss2PatternTest, Pattern1OnHellTurnsTwoDegreesATickTheOtherWayOnOddVolleys) {
    // The player never moves, so one aim serves every tick checked.
    CallPattern(1, 0, 2, 40);
    const double aim = AimFrom(0, 72);
    // Volley 0 (g = -1) on ticks 0-4, volley 1 (g = +1) from tick 10, call 30.
    const struct {
        int call;
        double turn;
    } ticks[] = {{0, 0}, {3, -2}, {12, -8}, {30, 0}, {33, 2}};
    for (const auto& t : ticks) {
        std::vector<BulletSpawnRecord> v = OfCall(t.call);
        ASSERT_EQ(v.size(), 13u) << t.call;
        // Thirteen bullets 20 degrees apart span aim - 120 to aim + 120.
        for (int i = 0; i < 13; ++i) EXPECT_NEAR(v[i].angle, aim - 120 + 20 * i + t.turn, 1e-9) << t.call;
    }
}

// ---- Pattern 2 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern2TwinFansFromTheSideGunsAndQuickeningCycles) {
    CallPattern(2, 0, 1, 199);
    std::vector<BulletSpawnRecord> tick = OfCall(0);
    // Nine bullets from each side gun, alternating right, left, each fan centred on that gun's own
    // aim.
    ASSERT_EQ(tick.size(), 18u);
    const double right = AimFrom(40, -8), left = AimFrom(-40, -8);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(tick[2 * i].angle, right - 80 + 20 * i, 1e-9);
        EXPECT_NEAR(tick[2 * i + 1].angle, left - 80 + 20 * i, 1e-9);
        ExpectFrom(tick[2 * i], 40, -8);
        ExpectFrom(tick[2 * i + 1], -40, -8);
        EXPECT_EQ(tick[2 * i].kind, EnemyBulletKindLargeOrientedC);
    }
    // Each cycle of 10 ticks (40 calls) is half a pixel faster.
    EXPECT_DOUBLE_EQ(OfCall(0)[0].speed, 4.5);
    EXPECT_DOUBLE_EQ(OfCall(40)[0].speed, 5.0);
    // Call 160 is in cycle 4: 4.5 + 4 * 0.5 = 6.5.
    EXPECT_DOUBLE_EQ(OfCall(160)[0].speed, 6.5);
    // The centre bursts at 80, 120 and 160 fly at their own 3.0 and 2.5.
    for (int n : {80, 120, 160}) {
        std::vector<BulletSpawnRecord> small;
        for (const BulletSpawnRecord& b : OfCall(n))
            if (b.kind == EnemyBulletKindSmall) small.push_back(b);
        ASSERT_EQ(small.size(), 5u) << n;
        const double speeds[] = {3.0, 3.0, 3.0, 2.5, 2.5};
        const double offsets[] = {-10, 0, 10, -5, 5};
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(small[i].speed, speeds[i]);
            // The three 3.0 bullets sit at -10, 0 and +10 from the aim out of (0, 72), and the two
            // 2.5 bullets at -5 and +5.
            EXPECT_NEAR(small[i].angle, AimFrom(0, 72) + offsets[i], 1e-9);
        }
    }
}

// ---- Pattern 3 -------------------------------------------------------------------

struct CrossCase {
    int32_t level;
    // Bullets per gun in one cross, and the angle step between them.
    int perGun;
    int step;
};

class Boss2CrossTest : public Boss2PatternTest, public ::testing::WithParamInterface<CrossCase> {};

// Both ends of 0..360 fire: two bullets on one line with one velocity.
TEST_P(Boss2CrossTest, Pattern3CrossesCountBothEndsAndTurnAfter120Calls) {
    const CrossCase& c = GetParam();
    const int period = c.level == 0 ? 30 : 14;
    CallPattern(3, 0, c.level, 300);
    int lastTurn = 0;
    for (int n = 0; n < 300; n += period) {
        std::vector<BulletSpawnRecord> cross;
        for (const BulletSpawnRecord& b : OfCall(n))
            if (b.kind == EnemyBulletKindLargeB) cross.push_back(b);
        // Only LargeB bullets are crosses; the aimed bursts after call 180 come in other kinds and
        // are skipped.
        ASSERT_EQ(static_cast<int>(cross.size()), 2 * c.perGun) << n;
        // The turn so far: 4 degrees for every cross fired after call 120.
        const int turn = lastTurn;
        for (int i = 0; i < c.perGun; ++i) {
            // The left gun at (-40, -8) turns by +turn and the right gun at (40, 8 up) by -turn,
            // so the two crosses turn against each other.
            EXPECT_EQ(cross[i].angle, c.step * i + turn) << n;
            EXPECT_EQ(cross[c.perGun + i].angle, c.step * i - turn) << n;
            ExpectFrom(cross[i], -40, -8);
            ExpectFrom(cross[c.perGun + i], 40, -8);
        }
        EXPECT_EQ(cross[0].speed, cross[c.perGun - 1].speed);
        // Both 0 and 360 are fired, so each cross holds two bullets on one line. For example,
        // perGun 5 with step 90 gives 0, 90, 180, 270, 360.
        EXPECT_EQ(cross[c.perGun - 1].angle - cross[0].angle, 360);
        // Added after the check, so a cross is fired with the turn of the earlier crosses only.
        // With period 30: call 150 has turn 0, call 180 has turn 4, call 210 has turn 8.
        if (n > 120) lastTurn += 4;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss2CrossTest,
                         ::testing::Values(CrossCase{0, 5, 90}, CrossCase{1, 5, 90}, CrossCase{2, 13, 30}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 4 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern4OnHellSends48BulletsAVolleyClosingIn15Degrees) {
    // 21 calls cover the fan volleys on calls 0, 10 and 20.
    CallPattern(4, 0, 2, 21);
    for (int volley = 0; volley < 3; ++volley) {
        std::vector<BulletSpawnRecord> fan;
        for (const BulletSpawnRecord& b : OfCall(10 * volley))
            if (b.kind == EnemyBulletKindLargeOrientedA) fan.push_back(b);
        // 48 = 2 offsets * 12 speeds * 2 guns, interleaved as left gun then right gun.
        ASSERT_EQ(fan.size(), 48u) << volley;
        int k = 0;
        for (int o : {-10, 10})
            for (int i = 0; i < 12; ++i) {
                const double speed = 1.0 + volley / 4.0 + i / 8.0;
                EXPECT_EQ(fan[k].angle, 20 + 15 * volley + o);
                EXPECT_DOUBLE_EQ(fan[k].speed, speed);
                ExpectFrom(fan[k], -16, -32);
                EXPECT_EQ(fan[k + 1].angle, 160 - 15 * volley + o);
                ExpectFrom(fan[k + 1], 16, -32);
                k += 2;
            }
    }
    // The stream from U: exit aimers straight down, quickening with the fans so far.
    std::vector<BulletSpawnRecord> stream;
    for (const BulletSpawnRecord& b : OfCall(20))
        if (b.kind == EnemyBulletKindExitAimer) stream.push_back(b);
    ASSERT_EQ(stream.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stream[i].angle, 86 + 4 * i);
        // The 3 matches the three fan volleys fired by call 20.
        EXPECT_DOUBLE_EQ(stream[i].speed, 4.0 + 3 / 2.0);
        ExpectFrom(stream[i], 0, -16);
    }
}

// ---- Pattern 5 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern5RingsTurnAgainstEachOtherFromBothGuns) {
    // 26 calls reach the second ring, on call 25.
    CallPattern(5, 2, 2, 26);
    for (int ring = 0; ring < 2; ++ring) {
        std::vector<BulletSpawnRecord> v = OfCall(25 * ring);
        // 18 directions 20 degrees apart, with 3 bullets from each gun for each direction.
        ASSERT_EQ(v.size(), 18u * 6) << ring;
        for (int d = 0; d < 18; ++d) {
            const int o = -180 + 20 * d;
            for (int i = 0; i < 3; ++i) {
                const BulletSpawnRecord& r = v[6 * d + i];
                const BulletSpawnRecord& l = v[6 * d + 3 + i];
                EXPECT_EQ(r.angle, o - 4 + 4 * i + 4 * ring);
                EXPECT_EQ(l.angle, o - 4 + 4 * i - 4 * ring);
                // The middle bullet of each triple is the fast one at 4.0; its flanks fly at 3.5.
                EXPECT_DOUBLE_EQ(r.speed, i == 1 ? 4.0 : 3.5);
                ExpectFrom(r, 40, -8);
                ExpectFrom(l, -40, -8);
                EXPECT_EQ(r.kind, EnemyBulletKindMediumOrientedA);
            }
        }
    }
}

struct StarCase {
    int32_t mode;
    int32_t level;
    // The first star calls expected in order; the test separately requires 18 in all.
    std::vector<int> firstStars;
};

class Boss2StarTest : public Boss2PatternTest, public ::testing::WithParamInterface<StarCase> {};

// The star starts on call 120 for periods 24, 12 and 8, on 128 for 16, and
// stops after 18 volleys.
TEST_P(Boss2StarTest, Pattern5StarVolleysStartOnTheirCallAndStopAfter18) {
    const StarCase& c = GetParam();
    CallPattern(5, c.mode, c.level, 800);
    // The star bullet's kind depends on the level, and it is what tells star calls from ring
    // calls.
    const int32_t starKind = c.level == 2 ? EnemyBulletKindMediumOrientedB : EnemyBulletKindLargeA;
    std::vector<int> stars;
    for (int n = 0; n < 800; ++n)
        for (const BulletSpawnRecord& b : OfCall(n))
            if (b.kind == starKind) {
                stars.push_back(n);
                // One entry per call, however many star bullets that call fires.
                break;
            }
    ASSERT_EQ(stars.size(), 18u);
    // The gap between the first two entries is the star period, for example 144 - 120 = 24 for
    // mode 2 on HEAVEN.
    EXPECT_EQ(std::vector<int>(stars.begin(), stars.begin() + c.firstStars.size()), c.firstStars);
}

INSTANTIATE_TEST_SUITE_P(Periods, Boss2StarTest,
                         ::testing::Values(StarCase{2, 0, {120, 144}}, StarCase{0, 0, {128, 144}},
                                           StarCase{2, 1, {120, 132}}, StarCase{1, 1, {120, 128}},
                                           StarCase{0, 2, {120, 128}}),
                         [](const auto& info) {
                             return "Mode" + std::to_string(info.param.mode) + PatternLevelName(info.param.level);
                         });

TEST_F(Boss2PatternTest, Pattern5StarTurnsThirtyDegreesAVolleyOnHeaven) {
    CallPattern(5, 0, 0, 145);
    // Call 128 is not a ring call on this 40-call period (0, 40, 80, 120, 160), so it holds the 8
    // star bullets alone.
    std::vector<BulletSpawnRecord> first = OfCall(128), second = OfCall(144);
    ASSERT_EQ(first.size(), 8u);
    std::vector<BulletSpawnRecord> star;
    for (const BulletSpawnRecord& b : second)
        if (b.kind == EnemyBulletKindLargeA) star.push_back(b);
    ASSERT_EQ(star.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(first[i].angle, -180 + 45 * i);
        EXPECT_EQ(star[i].angle, -180 + 45 * i + 30);
        EXPECT_DOUBLE_EQ(star[i].speed, 1.5);
    }
}

// ---- Pattern 6 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern6HeavenStreamsTenShotsOfRisingSpeed) {
    CallPattern(6, 0, 0, 100);
    ASSERT_EQ(Bullets().size(), 10u);
    for (int sc = 0; sc < 10; ++sc) {
        const BulletSpawnRecord& b = Bullets()[sc];
        // One shot on every second update; the shots stop after ten, and the rest of the 100 calls
        // fire nothing.
        EXPECT_EQ(b.update, 2 * sc + 1);
        // The tenth shot, sc 9, flies at 1.0 + 9/5 = 2.8.
        EXPECT_DOUBLE_EQ(b.speed, 1.0 + sc / 5.0);
        EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
        EXPECT_NEAR(b.angle, AimFrom(0, 72), 1e-9);
    }
    EXPECT_DOUBLE_EQ(Bullets().back().speed, 2.8);
}

TEST_F(Boss2PatternTest, Pattern6HellVariant1FiresRingsOf15AroundTheAim) {
    CallPattern(6, 1, 2, 5);
    std::vector<BulletSpawnRecord> ring = OfCall(4);
    ASSERT_EQ(ring.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        // A full ring, 15 * 24 = 360 degrees, starting opposite the aim.
        EXPECT_NEAR(ring[i].angle, AimFrom(0, 72) - 180 + 24 * i, 1e-9);
        // 2.2, written as 2.0 + 2/10; call 4 is this variant's third firing call after 0 and 2.
        EXPECT_DOUBLE_EQ(ring[i].speed, 2.0 + 2 / 10.0);
    }
}

// ---- Pattern 7 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern7FiresStraightDownFirstAndAimsOnlyAfterCall240) {
    // 301 calls run just past call 300, the first checked call after 240.
    CallPattern(7, 0, 1, 301);
    const double aim = AimFrom(0, 72);
    for (int n : {0, 240, 300}) {
        std::vector<BulletSpawnRecord> fan;
        for (const BulletSpawnRecord& b : OfCall(n))
            if (b.kind == EnemyBulletKindMediumOrientedA || b.kind == EnemyBulletKindLargeA) fan.push_back(b);
        ASSERT_EQ(fan.size(), 13u) << n;
        // Call 240 itself still fires straight down at 90; only calls after it aim.
        const double base = n > 240 ? aim : 90;
        for (int i = 0; i < 6; ++i) {
            // Six medium bullets 30 degrees apart, set between the seven large ones, which sit 15
            // degrees to each side of them.
            EXPECT_NEAR(fan[i].angle, base - 75 + 30 * i, 1e-9) << n;
            EXPECT_EQ(fan[i].kind, EnemyBulletKindMediumOrientedA);
            EXPECT_DOUBLE_EQ(fan[i].speed, 3.0);
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(fan[6 + i].angle, base - 90 + 30 * i, 1e-9) << n;
            EXPECT_EQ(fan[6 + i].kind, EnemyBulletKindLargeA);
            EXPECT_DOUBLE_EQ(fan[6 + i].speed, 4.0);
        }
    }
}

TEST_F(Boss2PatternTest, Pattern7OnHellTurnsItsThreeUpperFansTheOtherWayEvery20Ticks) {
    // Upper fans fire every 8 calls from call 184; 184 + 8*21 + 1 = 353 calls reach tick 21 on
    // call 352.
    CallPattern(7, 0, 2, 184 + 8 * 21 + 1);
    const int ticks[] = {0, 1, 19, 20, 21};
    for (int sc : ticks) {
        std::vector<BulletSpawnRecord> v;
        for (const BulletSpawnRecord& b : OfCall(184 + 8 * sc))
            if (b.kind == EnemyBulletKindLargeOrientedC) v.push_back(b);
        // 8 directions * 3 guns. The guns at (0, -16), (-16, -32) and (16, -32) are 120 degrees
        // apart.
        ASSERT_EQ(v.size(), 24u) << sc;
        // g(vc): -1 for the first 20 ticks, then +1.
        const int turn = 4 * sc * (sc < 20 ? -1 : 1);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(v[3 * i].angle, 24 * i - turn) << sc;
            EXPECT_EQ(v[3 * i + 1].angle, 24 * i + 120 - turn) << sc;
            EXPECT_EQ(v[3 * i + 2].angle, 24 * i + 240 - turn) << sc;
            ExpectFrom(v[3 * i], 0, -16);
            ExpectFrom(v[3 * i + 1], -16, -32);
            ExpectFrom(v[3 * i + 2], 16, -32);
        }
    }
}

// ---- Pattern 8 -------------------------------------------------------------------

TEST_F(Boss2PatternTest, Pattern8OnHellSpraysFromTheFirstCallAndFansDownFromCall210) {
    // 211 calls end on call 210, the first fan call.
    CallPattern(8, 0, 2, 211);
    std::vector<BulletSpawnRecord> spray = OfCall(0);
    ASSERT_EQ(spray.size(), 2u);
    EXPECT_EQ(spray[0].kind, EnemyBulletKindSideSpray);
    EXPECT_EQ(spray[0].angle, 0);
    EXPECT_EQ(spray[1].angle, 180);
    EXPECT_DOUBLE_EQ(spray[1].speed, 4.0);
    // Before call 210, every bullet is a side spray.
    for (int n = 0; n < 210; ++n)
        for (const BulletSpawnRecord& b : OfCall(n)) EXPECT_EQ(b.kind, EnemyBulletKindSideSpray) << n;
    std::vector<BulletSpawnRecord> fan = OfCall(210);
    ASSERT_EQ(fan.size(), 25u);
    for (int i = 0; i < 12; ++i) {
        // Twelve bullets 16 degrees apart from 2 degrees, with 13 more at 2.0 placed between and
        // around them from -6 degrees.
        EXPECT_EQ(fan[i].angle, 90 - 88 + 16 * i);
        EXPECT_DOUBLE_EQ(fan[i].speed, 1.5);
    }
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(fan[12 + i].angle, 90 - 96 + 16 * i);
        EXPECT_EQ(fan[12 + i].kind, EnemyBulletKindMediumOrientedA);
        EXPECT_DOUBLE_EQ(fan[12 + i].speed, 2.0);
    }
}

TEST_F(Boss2PatternTest, Pattern8HalfRingsComeFourToACycle) {
    CallPattern(8, 0, 1, 140);
    std::vector<int> halfRings;
    for (int n = 0; n < 140; ++n) {
        std::vector<BulletSpawnRecord> half;
        for (const BulletSpawnRecord& b : OfCall(n))
            if (b.kind == EnemyBulletKindLargeOrientedB) half.push_back(b);
        // Calls without the LargeOrientedB kind hold no half-ring and are skipped.
        if (half.empty()) continue;
        halfRings.push_back(n);
        ASSERT_EQ(half.size(), 6u);
        // Six bullets 36 degrees apart cover 0 to 180: half a ring.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(half[i].angle, 36 * i);
        EXPECT_DOUBLE_EQ(half[0].speed, 4.5);
    }
    // Ticks every 5 calls after 90, four on of a cycle of eight.
    EXPECT_EQ(halfRings, (std::vector<int>{95, 100, 105, 110, 135}));
}

}  // namespace
