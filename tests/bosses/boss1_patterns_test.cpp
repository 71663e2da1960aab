// Boss1's seven patterns on every level, each called as its timeline calls
// it, once per frame for the length of its window, from a body held still.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss1_patterns.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/pattern_fixture.h"

namespace {

// Slot 0 is empty so that a pattern number from 1 to 7 indexes its function directly, as
// patterns[c.pattern] does in the window test.
constexpr EnemyPattern kBoss1Patterns[] = {nullptr,           FireBoss1Pattern1, FireBoss1Pattern2, FireBoss1Pattern3,
                                          FireBoss1Pattern4, FireBoss1Pattern5, FireBoss1Pattern6, FireBoss1Pattern7};

// Every test below starts with a Boss1 spawned still at (150, 100) and with patterns pointing at
// the table above. The muzzle and aim helpers measure their offsets from that body.
class Boss1PatternTest : public PatternTest {
protected:
    void SetUp() override {
        // The base fixture's SetUp runs before the boss is spawned.
        PatternTest::SetUp();
        SpawnStill(150, 100, EnemyTypeBoss1);
        patterns = kBoss1Patterns;
    }
};

// ---- Every pattern on every level: how much it fires over its window ----------

class Boss1PatternTotalTest : public Boss1PatternTest, public ::testing::WithParamInterface<PatternWindowCase> {};

// The pattern 1 rows of the list below line up with Pattern1Case when read as pattern, mode,
// level, number of calls, total bullets and first firing calls. ExpectWholeWindow checks the case
// against one run of the pattern.
TEST_P(Boss1PatternTotalTest, FiresItsWholeWindow) {
    const PatternWindowCase& c = GetParam();
    ExpectWholeWindow(patterns[c.pattern], c);
}

// Worked totals: pattern 1 HEAVEN mode 0 is 6 volleys, each of 5 offsets (-60 to 60 by 30) times 3
// speeds, giving 6 * 15. Pattern 6 HEAVEN fires rings at 0, 20, 40, 60 and 80, each of 360 / 40 =
// 9 bullets. In pattern 4 ORIGINAL the stream ticks every 4 calls from 184 to 956, which is 194
// ticks: 16 full cycles of six fired ticks plus two more, giving 98.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Boss1PatternTotalTest,
    ::testing::Values(
        // Pattern 1: volleys every 60 (HEAVEN) or 40 calls.
        PatternWindowCase{1, 0, 0, 339, 6 * 15, {0, 60, 120, 180}}, PatternWindowCase{1, 1, 0, 339, 6 * 36, {0, 60, 120, 180}},
        PatternWindowCase{1, 0, 1, 339, 9 * 21, {0, 40, 80, 120}}, PatternWindowCase{1, 1, 1, 339, 9 * 36, {0, 40, 80, 120}},
        PatternWindowCase{1, 0, 2, 339, 9 * 54, {0, 40, 80, 120}}, PatternWindowCase{1, 1, 2, 339, 9 * 99, {0, 40, 80, 120}},
        // Pattern 2: the right cannon, the left, then the first twin ticks.
        PatternWindowCase{2, 0, 0, 150, 24 + 24 + 4 * 16, {30, 60, 120, 123}},
        PatternWindowCase{2, 0, 1, 150, 36 + 36 + 8 * 24, {30, 60, 120, 123}},
        PatternWindowCase{2, 0, 2, 150, 300 + 300 + 8 * 72, {30, 60, 120, 123}},
        // Pattern 3: the first N ticks of the window only.
        PatternWindowCase{3, 0, 0, 60, 3 * 25, {0, 5, 10}}, PatternWindowCase{3, 1, 0, 59, 3 * 25, {0, 5, 10}},
        PatternWindowCase{3, 0, 1, 60, 6 * 25, {0, 5, 10, 15}}, PatternWindowCase{3, 1, 1, 59, 6 * 35, {0, 5, 10, 15}},
        PatternWindowCase{3, 0, 2, 60, 12 * 35, {0, 3, 6, 9}}, PatternWindowCase{3, 1, 2, 59, 12 * 55, {0, 3, 6, 9}},
        // Pattern 4: the cross all through, the stream after 180 calls, 6 ticks on and 6 off.
        PatternWindowCase{4, 0, 0, 959, 32 * 12 + 78, {0, 30, 60, 90}},
        PatternWindowCase{4, 0, 1, 959, 96 * 8 + 98, {0, 10, 20, 30}},
        PatternWindowCase{4, 0, 2, 959, 96 * 16 + 98 * 3, {0, 4, 20, 24}},
        // Pattern 5: 16 fans in each sweep.
        PatternWindowCase{5, 0, 0, 339, 32 * 3, {0, 10, 20, 30}}, PatternWindowCase{5, 0, 1, 339, 32 * 5, {0, 10, 20, 30}},
        PatternWindowCase{5, 0, 2, 339, 32 * 15, {0, 8, 16, 24}},
        // Pattern 6: a ring every 20 or 10 calls.
        PatternWindowCase{6, 0, 0, 99, 5 * 9, {0, 20, 40, 60}}, PatternWindowCase{6, 0, 1, 99, 10 * 12, {0, 10, 20, 30}},
        PatternWindowCase{6, 0, 2, 99, 10 * 20, {0, 10, 20, 30}},
        // Pattern 7: curtain, rings after 120 calls, wing bursts after 300.
        PatternWindowCase{7, 0, 0, 1299, 44 * 11 + 25 * 13 + 56 * 2, {0, 30, 60, 90}},
        PatternWindowCase{7, 0, 1, 1299, 73 * 16 + 29 * 19 + 95 * 2, {0, 18, 36, 54}},
        PatternWindowCase{7, 0, 2, 1299, 650 * 8 + 37 * 95 + 85 * 6, {0, 2, 4, 6}}),
    [](const auto& info) { return PatternWindowName(info.param); });

// ---- Pattern 1 -----------------------------------------------------------------------

struct Pattern1Case {
    // level picks HEAVEN, ORIGINAL or HELL (0 to 2). mode is the pattern's mode argument.
    int32_t level, mode;
    // period is the number of calls between volleys. Over 339 calls, 60 gives volleys at 0 through
    // 300 (6 volleys), and 40 gives 0 through 320 (9 volleys).
    int period, volleys;
    // Added to the aim. Each offset carries one bullet for every speed.
    std::vector<int> offsets;
    std::vector<double> speeds;  // of each offset in volley 0, in order; later volleys add sc (HELL sc div 2) to all but the last HELL one
};

class Boss1Pattern1Test : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern1Case> {};

// Each volley is aimed afresh from the upper gun and is faster than the one before.
TEST_P(Boss1Pattern1Test, AimedFansOfRisingSpeed) {
    // The window is 339 calls.
    const Pattern1Case& c = GetParam();
    // The player walks across the bottom: every volley takes a new aim.
    CallPattern(1, c.mode, c.level, 339, [&](int p) { PlacePlayer(180 + p, 420); });
    // Exactly one firing call per volley, with nothing fired in between.
    ASSERT_EQ(static_cast<int>(FiringCalls().size()), c.volleys);
    const bool hell = c.level == 2;
    for (int sc = 0; sc < c.volleys; ++sc) {
        const int p = sc * c.period;
        std::vector<BulletSpawnRecord> volley = OfCall(p);
        // Bullets run offset by offset, and within each offset speed by speed, matching the loop
        // order below.
        ASSERT_EQ(volley.size(), c.offsets.size() * c.speeds.size()) << "volley " << sc;
        // The player is put back where it stood on the volley's call, so AimFrom recomputes the
        // aim that volley used.
        PlacePlayer(180 + p, 420);
        const double aim = AimFrom(0, -16);
        size_t i = 0;
        for (int o : c.offsets) {
            for (size_t k = 0; k < c.speeds.size(); ++k, ++i) {
                const BulletSpawnRecord& b = volley[i];
                // On HELL the last speed in the list is a small bullet that never speeds up.
                const bool slow = hell && k + 1 == c.speeds.size();
                EXPECT_EQ(b.kind, slow ? EnemyBulletKindSmall : EnemyBulletKindLargeOrientedB);
                EXPECT_DOUBLE_EQ(b.x, MuzzleX(0));
                EXPECT_DOUBLE_EQ(b.y, MuzzleY(-16));
                EXPECT_NEAR(b.angle, aim + o, 1e-9);
                // sc / 2 is integer division: HELL volley 5 adds 2 and volley 8 adds 4, while the
                // other levels add the full volley index.
                const double rise = slow ? 0 : hell ? sc / 2 : sc;
                EXPECT_DOUBLE_EQ(b.speed, c.speeds[k] + rise) << "volley " << sc << " offset " << o;
            }
        }
    }
}

// The range includes last when step divides the span: Offsets(-60, 60, 30) gives -60, -30, 0, 30,
// 60. step must be positive.
std::vector<int> Offsets(int first, int last, int step) {
    std::vector<int> list;
    for (int o = first; o <= last; o += step) list.push_back(o);
    return list;
}

// Each case is named by its level name plus "Mode" and the mode number.
INSTANTIATE_TEST_SUITE_P(
    Levels, Boss1Pattern1Test,
    ::testing::Values(Pattern1Case{0, 0, 60, 6, Offsets(-60, 60, 30), {1.5, 2.0, 2.5}},
                      Pattern1Case{0, 1, 60, 6, Offsets(-60, 60, 15), {1.8, 2.3, 2.8, 3.3}},
                      // The ninth volley is faster than the first by 8.
                      Pattern1Case{1, 0, 40, 9, Offsets(-60, 60, 20), {3.5, 4.0, 4.5}},
                      Pattern1Case{1, 1, 40, 9, Offsets(-60, 60, 15), {3.8, 4.3, 4.8, 5.3}},
                      Pattern1Case{2, 0, 40, 9, Offsets(-60, 60, 15), {2.0, 2.2, 2.4, 2.6, 2.8, 2.0}},
                      Pattern1Case{2, 1, 40, 9, Offsets(-60, 60, 12), {2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4, 2.0}}),
    [](const auto& info) { return PatternLevelName(info.param.level) + "Mode" + std::to_string(info.param.mode); });

// ---- Pattern 2 on HELL ---------------------------------------------------------------------

TEST_F(Boss1PatternTest, Pattern2OnHellDoubleRingsThenTwinRingsOnTheFirstAim) {
    // The aims of the first twin tick are taken from this position.
    PlacePlayer(250, 420);
    // The player moves after the first twin tick: the later ticks keep its aims.
    CallPattern(2, 0, 2, 150, [&](int p) {
        // The player moves only after call 120. The aims checked further down are computed back at
        // (250, 420), so they pass only if the later ticks reuse the first tick's aims.
        if (p > 120) PlacePlayer(380, 300);
    });
    // 30 and 60 are the two cannons, then eight twin ticks come 3 calls apart, from 120 to 141.
    EXPECT_EQ(FiringCalls(), (std::vector<int>{30, 60, 120, 123, 126, 129, 132, 135, 138, 141}));
    // dx is the cannon's horizontal muzzle offset. fast and slow are the base speeds of the two
    // halves.
    struct Cannon {
        int call;
        double dx;
        double fast, slow;
    };
    // The right cannon (+84) fires at call 30 and the left (-84) at call 60.
    for (const Cannon& cannon : {Cannon{30, 84, 3.0, 2.5}, Cannon{60, -84, 3.5, 3.0}}) {
        std::vector<BulletSpawnRecord> ring = OfCall(cannon.call);
        // 300 is 15 directions (-180 to 156 by 24) times 10 speed steps times 2 halves.
        ASSERT_EQ(ring.size(), 300u);
        size_t n = 0;
        for (int o = -180; o < 180; o += 24) {
            for (int i = 0; i < 10; ++i) {
                for (int half = 0; half < 2; ++half, ++n) {
                    const BulletSpawnRecord& b = ring[n];
                    EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedA);
                    EXPECT_DOUBLE_EQ(b.x, MuzzleX(cannon.dx));
                    EXPECT_DOUBLE_EQ(b.y, MuzzleY(12));
                    // Fixed directions, not aimed.
                    EXPECT_DOUBLE_EQ(b.angle, o + 12 * half);
                    // Half 1 is turned 12 degrees and starts from the slow speed. Step i adds i /
                    // 5, so step 9 adds 1.8.
                    EXPECT_DOUBLE_EQ(b.speed, (half == 0 ? cannon.fast : cannon.slow) + i / 5.0);
                }
            }
        }
    }
    PlacePlayer(250, 420);
    // Both twin guns sit at (±72, -28) and each aims from its own muzzle.
    const double aimL = AimFrom(-72, -28), aimR = AimFrom(72, -28);
    for (int sc = 0; sc < 8; ++sc) {
        std::vector<BulletSpawnRecord> tick = OfCall(120 + 3 * sc);
        // 72 is 18 directions (-180 to 160 by 20) times the four bullets listed per direction.
        ASSERT_EQ(tick.size(), 72u) << "tick " << sc;
        size_t n = 0;
        for (int o = -180; o < 180; o += 20) {
            struct Expect {
                double dx, aim, turn, speed;
            };
            // For each direction the order is left fast, right fast, then left and right turned 10
            // degrees and slower. Speed rises 0.5 a tick, so tick 7 fires at 7.5 and 5.5.
            for (const Expect& x : {Expect{-72, aimL, 0, 4 + sc / 2.0}, Expect{72, aimR, 0, 4 + sc / 2.0},
                                    Expect{-72, aimL, 10, 2 + sc / 2.0}, Expect{72, aimR, 10, 2 + sc / 2.0}}) {
                const BulletSpawnRecord& b = tick[n++];
                EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
                EXPECT_DOUBLE_EQ(b.x, MuzzleX(x.dx));
                EXPECT_DOUBLE_EQ(b.y, MuzzleY(-28));
                EXPECT_NEAR(b.angle, x.aim + o + x.turn, 1e-9) << "tick " << sc;
                EXPECT_DOUBLE_EQ(b.speed, x.speed);
            }
        }
    }
}

// ---- Pattern 3 -----------------------------------------------------------------------------

struct Pattern3AimCase {
    int32_t level;
    // True when each gun aims from its own muzzle rather than from the upper gun.
    bool aimPerGun;
};

class Boss1Pattern3Test : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern3AimCase> {};

// HEAVEN and ORIGINAL aim all five guns where the upper gun aims; HELL aims
// each gun for itself. The aims are taken on the first tick only.
TEST_P(Boss1Pattern3Test, FiveGunsFireInTurnOnTheVolleysAims) {
    const Pattern3AimCase& c = GetParam();
    PlacePlayer(200, 420);
    // The guns in firing order: the upper gun (0, -16), the twin guns at (±72, -28), then the
    // cannons at (±84, 12).
    const double dx[] = {0, -72, 72, -84, 84};
    const double dy[] = {-16, -28, -28, 12, 12};
    double aims[5];
    // The aims are computed for (200, 420), where the player stands before the first call.
    for (int g = 0; g < 5; ++g) aims[g] = c.aimPerGun ? AimFrom(dx[g], dy[g]) : AimFrom(0, -16);
    CallPattern(3, 0, c.level, 60, [&](int p) {
        // Moving the player after call 0 makes any later re-aim show up as a wrong angle.
        if (p > 0) PlacePlayer(330, 380);
    });
    for (int call : FiringCalls()) {
        std::vector<BulletSpawnRecord> volley = OfCall(call);
        // Bullets come in groups of five, one per gun, so index i % 5 is the gun.
        ASSERT_EQ(volley.size() % 5, 0u);
        for (size_t i = 0; i < volley.size(); ++i) {
            const int g = static_cast<int>(i % 5);
            EXPECT_DOUBLE_EQ(volley[i].x, MuzzleX(dx[g]));
            EXPECT_DOUBLE_EQ(volley[i].y, MuzzleY(dy[g]));
            EXPECT_EQ(volley[i].kind, EnemyBulletKindMediumOrientedB);
        }
        // The first offset of each level's mode 0 list.
        const double first = c.level == 0 ? -100 : c.level == 1 ? -80 : -72;
        // Only the first group of each volley is checked, against the first offset.
        for (int g = 0; g < 5; ++g) EXPECT_NEAR(volley[g].angle, aims[g] + first, 1e-9) << "gun " << g;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern3Test,
                         ::testing::Values(Pattern3AimCase{0, false}, Pattern3AimCase{1, false},
                                           Pattern3AimCase{2, true}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 4 -----------------------------------------------------------------------------

struct Pattern4StreamCase {
    int32_t level;
    // Level 0's period of 5 gives 185, and the period of 4 gives 184.
    int firstStreamCall;  // the first multiple of its period above 180
    // Calls between stream ticks.
    int period;
    std::vector<double> offsets;
    std::vector<double> speeds;  // first cycle; later cycles 0.2 faster each (not on HEAVEN)
    // HEAVEN's stream never speeds up.
    bool quickens;
};

class Boss1Pattern4StreamTest : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern4StreamCase> {};

// The window is 959 calls.
TEST_P(Boss1Pattern4StreamTest, StreamFiresSixTicksAndRestsSix) {
    const Pattern4StreamCase& c = GetParam();
    PlacePlayer(260, 420);
    CallPattern(4, 0, c.level, 959);
    std::vector<int> streamCalls;
    // Stream bullets are the ones from the upper gun's muzzle. The test takes b.update - 1 as the
    // call that fired a bullet and records each call once.
    for (const BulletSpawnRecord& b : Bullets())
        if (b.x == MuzzleX(0) && b.y == MuzzleY(-16) && (streamCalls.empty() || streamCalls.back() != b.update - 1))
            streamCalls.push_back(b.update - 1);
    ASSERT_FALSE(streamCalls.empty());
    EXPECT_EQ(streamCalls.front(), c.firstStreamCall);
    const double aim = AimFrom(0, -16);
    for (size_t k = 0; k < streamCalls.size(); ++k) {
        // tick counts stream ticks from the first stream call. tick % 12 below 6 means the six
        // fired ticks of each twelve.
        const int tick = (streamCalls[k] - c.firstStreamCall) / c.period;
        EXPECT_LT(tick % 12, 6) << "call " << streamCalls[k];
        int cycle = tick / 12;
        // Cycle 3 adds 0.6. The cap at cycle 8 holds the rise at 1.6.
        double quicken = c.quickens ? (cycle < 8 ? cycle : 8) / 5.0 : 0;
        std::vector<BulletSpawnRecord> stream;
        // Matching x == MuzzleX(0) drops the cross bullets, whose guns sit at ±72 and ±84.
        for (const BulletSpawnRecord& b : OfCall(streamCalls[k]))
            if (b.x == MuzzleX(0)) stream.push_back(b);
        ASSERT_EQ(stream.size(), c.offsets.size());
        for (size_t i = 0; i < stream.size(); ++i) {
            EXPECT_EQ(stream[i].kind, EnemyBulletKindLargeOrientedA);
            EXPECT_NEAR(stream[i].angle, aim + c.offsets[i], 1e-9);
            EXPECT_DOUBLE_EQ(stream[i].speed, c.speeds[i] + quicken) << "cycle " << cycle;
        }
    }
}

// HELL streams three bullets per tick, and the middle one is 0.4 faster.
INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern4StreamTest,
                         ::testing::Values(Pattern4StreamCase{0, 185, 5, {0}, {2.0}, false},
                                           Pattern4StreamCase{1, 184, 4, {0}, {4.0}, true},
                                           Pattern4StreamCase{2, 184, 4, {-3, 0, 3}, {4.0, 4.4, 4.0}, true}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// The cross turns by its step after every tick; L and CR turn one way, R and CL the other.
TEST_F(Boss1PatternTest, Pattern4CrossTurnsOnEveryTickAndHellMirrorsIt) {
    struct Gun {
        double dx, dy;
        // Whether the tick's turn is added to or subtracted from the gun's angle.
        int sign;      // + a or - a
        int opposite;  // + 180
    };
    // The guns in order are L, R, CL, CR, at the muzzle offsets given. R and CR also fire opposite
    // (+180).
    const Gun guns[] = {{-72, -28, 1, 0}, {72, -28, -1, 180}, {-84, 12, -1, 0}, {84, 12, 1, 180}};
    // ORIGINAL ticks at calls 0, 10, 20 and 30 within 40 calls.
    CallPattern(4, 0, 1, 40);
    for (int tick = 0; tick < 4; ++tick) {
        std::vector<BulletSpawnRecord> cross = OfCall(10 * tick);
        // 8 is two offsets (-30, +30) times four guns, with the offset as the outer order.
        ASSERT_EQ(cross.size(), 8u);
        for (int oi = 0; oi < 2; ++oi)
            for (int g = 0; g < 4; ++g) {
                const BulletSpawnRecord& b = cross[4 * oi + g];
                EXPECT_DOUBLE_EQ(b.x, MuzzleX(guns[g].dx));
                // For example, R on tick 2 is 30 - 40 + 180 = 170.
                EXPECT_DOUBLE_EQ(b.angle, (oi == 0 ? -30 : 30) + guns[g].sign * 20 * tick + guns[g].opposite);
                EXPECT_DOUBLE_EQ(b.speed, 3.5);
            }
    }
    // The logs, updatesRun and the boss's pattern state are reset so that the HELL run counts from
    // call 0 again.
    ClearLogs();
    updatesRun = 0;
    boss->ResetEnemyPattern();
    CallPattern(4, 0, 2, 40);
    // HELL: ticks every 4 calls, firing on the first two of every five, 3 degrees a tick.
    EXPECT_EQ(FiringCalls(), (std::vector<int>{0, 4, 20, 24}));
    std::vector<BulletSpawnRecord> third = OfCall(20);
    // 16 is two offsets times two halves times four guns.
    ASSERT_EQ(third.size(), 16u);
    for (int oi = 0; oi < 2; ++oi)
        for (int half = 0; half < 2; ++half)
            for (int g = 0; g < 4; ++g) {
                const BulletSpawnRecord& b = third[8 * oi + 4 * half + g];
                EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedC);
                // The tick at call 20 is the fifth, so the turn is 5 * 3 = 15. Half 1 adds 180 mod
                // 360, which brings R and CR back to 0.
                EXPECT_DOUBLE_EQ(b.angle, (oi == 0 ? -30 : 30) + guns[g].sign * 15 + (guns[g].opposite + 180 * half) % 360);
                // Half 0 is 2.4 and half 1 is 2.8.
                EXPECT_DOUBLE_EQ(b.speed, half == 0 ? 2.4 : 2.8);
            }
}

// ---- Pattern 5 -----------------------------------------------------------------------------

struct Pattern5Case {
    int32_t level;
    int period;
    std::vector<int> fan;  // offsets of one fan
    // The speeds of sweep A and sweep B.
    double speedA, speedB;
};

class Boss1Pattern5Test : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern5Case> {};

// Sweep A from the left through straight down; sweep B, from the eleventh
// tick, from the right through straight down.
TEST_P(Boss1Pattern5Test, TwoSweepsTurnAgainstEachOther) {
    const Pattern5Case& c = GetParam();
    // The window is 339 calls.
    CallPattern(5, 0, c.level, 339);
    const size_t fan = c.fan.size();
    // Ticks 0 to 26 run up to call 260 on a period of 10. Tick 26 must fire nothing.
    for (int tick = 0; tick < 27; ++tick) {
        std::vector<BulletSpawnRecord> shot = OfCall(c.period * tick);
        const bool a = tick < 16;
        const bool b = tick >= 10 && tick < 26;
        // Ticks 10 to 15 carry both sweeps, and sweep A's fan comes first.
        ASSERT_EQ(shot.size(), fan * (a + b)) << "tick " << tick;
        for (size_t i = 0; i < shot.size(); ++i) {
            const bool sweepA = a && i < fan;
            // Sweep A turns from 180 at tick 0 down to -45 at tick 15. Sweep B turns up from 0 at
            // tick 10 to 225 at tick 25.
            const double heading = sweepA ? 180 - 15 * tick : 15 * (tick - 10);
            EXPECT_DOUBLE_EQ(shot[i].angle, heading + c.fan[i % fan]) << "tick " << tick;
            EXPECT_DOUBLE_EQ(shot[i].speed, sweepA ? c.speedA : c.speedB);
            EXPECT_EQ(shot[i].kind, EnemyBulletKindMediumOrientedA);
            EXPECT_DOUBLE_EQ(shot[i].x, MuzzleX(0));
            EXPECT_DOUBLE_EQ(shot[i].y, MuzzleY(0));
        }
    }
}

// Each offset becomes o - 2, o and o + 2, so five offsets give fifteen.
std::vector<int> Tripled(const std::vector<int>& offsets) {
    std::vector<int> list;
    for (int o : offsets)
        for (int d : {-2, 0, 2}) list.push_back(o + d);
    return list;
}

// HELL ticks every 8 calls instead of 10.
INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern5Test,
                         ::testing::Values(Pattern5Case{0, 10, {-40, 0, 40}, 3.0, 4.0},
                                           Pattern5Case{1, 10, Offsets(-40, 40, 20), 5.0, 6.0},
                                           Pattern5Case{2, 8, Tripled(Offsets(-40, 40, 20)), 3.0, 4.0}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 6 -----------------------------------------------------------------------------

struct Pattern6Case {
    int32_t level;
    // step is the angle between the bullets of a ring. shift is added on odd rings.
    int period, step, shift;
    // perRing is a double, so ring 3 on HEAVEN gets 2.5 + 3 / 4 = 3.25.
    double speed, perRing;
};

class Boss1Pattern6Test : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern6Case> {};

TEST_P(Boss1Pattern6Test, AimedRingsShiftHalfAStepEverySecondRing) {
    const Pattern6Case& c = GetParam();
    // The player moves 2 a call, so each ring has a different aim.
    CallPattern(6, 0, c.level, 99, [&](int p) { PlacePlayer(200 + 2 * p, 420); });
    // Rings come while sc * period < 99: on HEAVEN that is 0, 20, 40, 60 and 80.
    for (int sc = 0; sc * c.period < 99; ++sc) {
        const int p = sc * c.period;
        PlacePlayer(200 + 2 * p, 420);
        const double aim = AimFrom(0, 0);
        std::vector<BulletSpawnRecord> ring = OfCall(p);
        // 360 / 40 = 9, 360 / 30 = 12 and 360 / 18 = 20.
        ASSERT_EQ(static_cast<int>(ring.size()), 360 / c.step);
        for (size_t i = 0; i < ring.size(); ++i) {
            // The first bullet points away from the aim at aim - 180, and the ring goes round from
            // there.
            EXPECT_NEAR(ring[i].angle, aim - 180 + c.step * static_cast<int>(i) + c.shift * (sc % 2), 1e-9);
            EXPECT_DOUBLE_EQ(ring[i].speed, c.speed + sc / c.perRing);
            EXPECT_EQ(ring[i].kind, EnemyBulletKindMediumB);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern6Test,
                         ::testing::Values(Pattern6Case{0, 20, 40, 20, 2.5, 4}, Pattern6Case{1, 10, 30, 15, 5, 4},
                                           Pattern6Case{2, 10, 18, 9, 2, 5}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// ---- Pattern 7 -----------------------------------------------------------------------------

// One GetRandom(5) every second call turns the whole HELL curtain; nothing
// else in the window draws.
TEST_F(Boss1PatternTest, Pattern7HellCurtainDrawsEverySecondCall) {
    // The run covers 1299 calls, so curtains fall on calls 0, 2, ..., 1298, which makes 650.
    CallPattern(7, 0, 2, 1299);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(650, 5));
    std::vector<BulletSpawnRecord> curtain = OfCall(0);
    // Call 0's eight bullets are all curtain bullets.
    ASSERT_EQ(curtain.size(), 8u);
    // The jitter is one whole degree 0..4, shared by the eight.
    const double r = curtain[0].angle - 210;
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 4);
    EXPECT_EQ(r, std::floor(r));
    for (int i = 0; i < 4; ++i) {
        // The pairs run 210 and -30, then 180 and 0, up to 120 and 60, each shifted by r.
        EXPECT_DOUBLE_EQ(curtain[2 * i].angle, 210 - 30 * i + r);
        EXPECT_DOUBLE_EQ(curtain[2 * i + 1].angle, 30 * i - 30 + r);
        EXPECT_DOUBLE_EQ(curtain[2 * i].y, MuzzleY(16));
    }
    // The speed accumulator: 0.2 steps tested against 6 before each
    // addition; thirty of them already come out a hair above 6.
    EXPECT_NEAR(OfCall(58)[0].speed, 2 + 29 * 0.2, 1e-9);
    EXPECT_NEAR(OfCall(60)[0].speed, 2 + 6.0, 1e-9);
    EXPECT_NEAR(OfCall(1298)[0].speed, 2 + 6.0, 1e-9);
}

struct Pattern7RingCase {
    int32_t level;
    // firstRingCall is the first multiple of period above 120. layers is the number of bullets per
    // direction.
    int firstRingCall, period, step, shift, layers;
    double speed;
};

class Boss1Pattern7RingTest : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern7RingCase> {};

// Both ends of the ring: one direction carries two bullets.
TEST_P(Boss1Pattern7RingTest, SlowRingsCoverBothEnds) {
    const Pattern7RingCase& c = GetParam();
    CallPattern(7, 0, c.level, 1299);
    // Only the first three rings are checked.
    for (int w = 0; w < 3; ++w) {
        std::vector<BulletSpawnRecord> ring;
        for (const BulletSpawnRecord& b : OfCall(c.firstRingCall + c.period * w))
            if (b.kind == EnemyBulletKindLargeOrientedA) ring.push_back(b);
        // For example, a step of 30 gives 13 directions, from -90 to 270, both included.
        const int directions = 360 / c.step + 1;
        ASSERT_EQ(static_cast<int>(ring.size()), directions * c.layers) << "ring " << w;
        // Layers spread 2 degrees apart, to one side on even rings and to the other on odd rings.
        // A single layer does not spread.
        const int g = w % 2 == 1 ? 1 : -1;
        for (int d = 0; d < directions; ++d)
            for (int i = 0; i < c.layers; ++i) {
                const BulletSpawnRecord& b = ring[d * c.layers + i];
                EXPECT_DOUBLE_EQ(b.angle, 90 + c.shift * (w % 2) - 180 + c.step * d + 2 * i * g * (c.layers > 1));
                // Each layer adds 1/8, so HELL's fifth layer is 0.5 faster.
                EXPECT_DOUBLE_EQ(b.speed, c.speed + i / 8.0);
                EXPECT_DOUBLE_EQ(b.y, MuzzleY(-16));
            }
        // The first and last directions lie a whole turn apart.
        EXPECT_EQ(ring[(directions - 1) * c.layers].angle - ring[0].angle, 360.0);
    }
}

// 144, 160 and 128 are the first multiples of 48, 40 and 32 above 120.
INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern7RingTest,
                         ::testing::Values(Pattern7RingCase{0, 144, 48, 30, 15, 1, 2.5},
                                           Pattern7RingCase{1, 160, 40, 20, 10, 1, 4.0},
                                           Pattern7RingCase{2, 128, 32, 20, 10, 5, 3.0}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

struct Pattern7WingCase {
    int32_t level;
    // A wing tick fires while its place in a cycle of cycle ticks is below burstTicks.
    int burstTicks, cycle;
    std::vector<double> offsets;   // per gun, in order
    std::vector<double> speeds;    // at sc 0
    double perTick;                // + sc / this
    int burstsPerStep;             // + (vc div this); 0: none
};

class Boss1Pattern7WingTest : public Boss1PatternTest, public ::testing::WithParamInterface<Pattern7WingCase> {};

TEST_P(Boss1Pattern7WingTest, WingGunsFireAimedBursts) {
    const Pattern7WingCase& c = GetParam();
    PlacePlayer(240, 420);
    CallPattern(7, 0, c.level, 1299);
    // Each wing gun aims from its own muzzle at (±96, -56).
    const double aimL = AimFrom(-96, -56), aimR = AimFrom(96, -56);
    int ticks = 0;
    // Wing ticks fall every 3 calls, from 303 up to 1296.
    for (int p = 303; p < 1299; p += 3, ++ticks) {
        std::vector<BulletSpawnRecord> wing;
        for (const BulletSpawnRecord& b : OfCall(p))
            if (b.y == MuzzleY(-56)) wing.push_back(b);
        const int sc = ticks % c.cycle;
        // vc counts whole cycles so far, held at 10.
        const int vc = std::min(ticks / c.cycle, 10);
        // HEAVEN fires 4 ticks of every 24 and stays silent for the other 20.
        if (sc >= c.burstTicks) {
            EXPECT_TRUE(wing.empty()) << "call " << p;
            continue;
        }
        // Each offset gives a left and a right bullet, left first.
        ASSERT_EQ(wing.size(), 2 * c.offsets.size()) << "call " << p;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            // vc / burstsPerStep is integer division. ORIGINAL on sc 3 and vc 7 gives 4.0 + 1.5 +
            // 1 = 6.5.
            double speed = c.speeds[i] + sc / c.perTick + (c.burstsPerStep > 0 ? vc / c.burstsPerStep : 0);
            EXPECT_NEAR(wing[2 * i].angle, aimL + c.offsets[i], 1e-9);
            EXPECT_NEAR(wing[2 * i + 1].angle, aimR + c.offsets[i], 1e-9);
            EXPECT_DOUBLE_EQ(wing[2 * i].x, MuzzleX(-96));
            EXPECT_DOUBLE_EQ(wing[2 * i + 1].x, MuzzleX(96));
            EXPECT_DOUBLE_EQ(wing[2 * i].speed, speed) << "call " << p;
            EXPECT_EQ(wing[2 * i].kind, EnemyBulletKindMediumB);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss1Pattern7WingTest,
                         ::testing::Values(Pattern7WingCase{0, 4, 24, {0}, {3.0}, 5, 0},
                                           Pattern7WingCase{1, 5, 18, {0}, {4.0}, 2, 5},
                                           Pattern7WingCase{2, 5, 20, {-1, 0, 1}, {2.5, 2.7, 2.5}, 4, 0}),
                         [](const auto& info) { return PatternLevelName(info.param.level); });

// HEAVEN and ORIGINAL: the curtain opens upward, swaying with the ring count,
// and leaves a gap below the boss.
TEST_F(Boss1PatternTest, Pattern7CurtainSwaysWithTheRingCount) {
    // HEAVEN over the full 1299 calls.
    CallPattern(7, 0, 0, 1299);
    for (int p : {0, 150, 180, 1290}) {
        std::vector<BulletSpawnRecord> curtain;
        for (const BulletSpawnRecord& b : OfCall(p))
            if (b.kind == EnemyBulletKindMediumOrientedB) curtain.push_back(b);
        // Eleven bullets, from -150 to 150 by 30, leave the gap below the boss.
        ASSERT_EQ(curtain.size(), 11u) << "call " << p;
        // Rings so far: one at each multiple of 48 above 120 before this call.
        int w = 0;
        // Counts multiples of 48 from 121 to p - 1. Calls 150 and 180 both follow the ring at 144,
        // so w is 1, while call 0 has w 0.
        for (int q = 121; q < p; ++q) w += q % 48 == 0;
        const double sway = 15 * GetSinDegrees(10 * w);
        int k = 0;
        for (int o = -150; o <= 150; o += 30, ++k) EXPECT_NEAR(curtain[k].angle, 270 + o + sway, 1e-9) << "call " << p;
        // 0.2 a curtain while below 4.
        const int curtains = p / 30;
        EXPECT_NEAR(curtain[0].speed, 2 + std::min(curtains * 0.2, 4.0), 1e-9);
    }
}

}  // namespace
