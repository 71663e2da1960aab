// MidBoss4's five patterns on every level, each called as its timeline calls
// it, once per frame, from a body held still.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "finalbosses/midboss4_patterns.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"

namespace {

// Maps the three pattern levels, 0, 1 and 2, to the names used in the parameterized test names;
// only those three levels are ever passed in.
std::string LevelName(int32_t level) {
    const char* names[] = {"Heaven", "Original", "Hell"};
    return names[level];
}

// Places the player at (250, 420) and one MidBoss4 at (150, 80), then sets the body's centre from
// its position and half its size, because every offset and aim below is measured from centerX and
// centerY and the body is never moved afterwards.
class MidBoss4PatternTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        PlacePlayer(250, 420);
        boss = &SpawnOne(150, 80, EnemyTypeMidBoss4);
        boss->centerX = boss->posX + boss->width / 2;
        boss->centerY = boss->posY + boss->height / 2;
    }
    // Call p of the pattern is logged as update p + 1.
    void CallPattern(int pattern, int32_t mode, int32_t level, int calls) {
        // The level is set once before the loop, so every call in the run takes that level's
        // branch of the pattern.
        boss->patternLevel = level;
        for (int p = 0; p < calls; ++p) {
            ++updatesRun;
            switch (pattern) {
                case 1: FireMidBoss4Pattern1(*boss, mode); break;
                case 2: FireMidBoss4Pattern2(*boss, mode); break;
                case 3: FireMidBoss4Pattern3(*boss, mode); break;
                case 4: FireMidBoss4Pattern4(*boss, mode); break;
                case 5: FireMidBoss4Pattern5(*boss, mode); break;
                // Unknown pattern numbers fire nothing but still use up an update, so call
                // numbering stays the same.
                default: break;
            }
            // Capturing after every single call is what lets BulletsOfUpdate split the spawns call
            // by call.
            CaptureSpawns();
        }
    }
    // Keeps the bullets of one kind from call p in the order they were logged, which the tests
    // rely on when they index fan[0], fan.back() and so on.
    std::vector<BulletSpawnRecord> OfCall(int p, int32_t kind) const {
        std::vector<BulletSpawnRecord> of;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(p + 1))
            if (b.kind == kind) of.push_back(b);
        return of;
    }
    // Lists each call that spawned this kind, once; a call is only skipped when it equals the last
    // one pushed, so it relies on one call's records being adjacent, e.g. records at updates 1, 1,
    // 1, 31 give calls {0, 30}.
    std::vector<int> CallsOfKind(int32_t kind) const {
        std::vector<int> calls;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.kind == kind && (calls.empty() || calls.back() != b.update - 1)) calls.push_back(b.update - 1);
        return calls;
    }
    double Dx(const BulletSpawnRecord& b) const { return b.x - boss->centerX; }
    double Dy(const BulletSpawnRecord& b) const { return b.y - boss->centerY; }
    // The angle GetAngleToPlayer gives from a gun at (dx, dy) off the centre, used as the expected
    // heading of aimed shots.
    double AimFrom(double dx, double dy) const { return GetAngleToPlayer(boss->centerX + dx, boss->centerY + dy); }
    Enemy* boss = nullptr;
};

// ---- Pattern 1 -----------------------------------------------------------------

struct Pattern1Case {
    // Side 1 gives s = 1 in the test, putting the near gun at -110 (left) and the far gun at +110;
    // any other side mirrors them.
    int32_t level, side;
    int interval;
    // Angle offsets of the near gun's fan; each fan has one more bullet than this, the far gun's
    // shot, which comes last.
    std::vector<int> nearOffsets;
    double speed;
    // Spacing in calls between aimed shots from the bottom gun.
    int aimedPeriod;
};

class MidBoss4Pattern1Test : public MidBoss4PatternTest, public ::testing::WithParamInterface<Pattern1Case> {};

// The near gun's fan turns away from its side once the pattern is past 120
// calls; the far gun rocks 5 degrees either way as A goes odd and even; an
// aimed shot from the bottom gun is aimed from 16 px above it.
TEST_P(MidBoss4Pattern1Test, FansFromTheNearGunAndARockingShotFromTheFar) {
    const Pattern1Case& c = GetParam();
    CallPattern(1, c.side, c.level, 240);
    const int s = c.side == 1 ? 1 : -1;
    const std::vector<int> fanCalls = CallsOfKind(EnemyBulletKindLargeA);
    // Fans fire at 0, interval, 2·interval… up to call 239, so there are 239 / interval + 1 of
    // them: interval 30 gives 8 (calls 0 to 210), interval 12 gives 20 (calls 0 to 228).
    ASSERT_EQ(static_cast<int>(fanCalls.size()), (239 + c.interval) / c.interval);
    // Models the pattern's counter A: it only grows for fans past call 120, and only after that
    // fan is checked.
    double a = 0;
    for (int p : fanCalls) {
        ASSERT_EQ(p % c.interval, 0);
        const std::vector<BulletSpawnRecord> fan = OfCall(p, EnemyBulletKindLargeA);
        ASSERT_EQ(fan.size(), c.nearOffsets.size() + 1) << p;
        for (size_t i = 0; i < c.nearOffsets.size(); ++i) {
            EXPECT_DOUBLE_EQ(Dx(fan[i]), -110 * s);
            EXPECT_DOUBLE_EQ(Dy(fan[i]), 64);
            // For example, at side 1 with a = 2, the offset-0 bullet heads 90 - 16 = 74.
            EXPECT_DOUBLE_EQ(fan[i].angle, 90 + c.nearOffsets[i] - 8 * s * a) << p;
            EXPECT_DOUBLE_EQ(fan[i].speed, c.speed);
        }
        const BulletSpawnRecord& far = fan.back();
        EXPECT_DOUBLE_EQ(Dx(far), 110 * s);
        EXPECT_DOUBLE_EQ(far.angle, static_cast<int>(a) % 2 == 1 ? 95 : 85) << p;
        // With interval 30, the fan at 150 still uses a = 0 and the first turned fan is the one at
        // 180.
        if (p > 120) a += 1;
    }
    const std::vector<int> aimedCalls = CallsOfKind(EnemyBulletKindMediumOrientedA);
    ASSERT_FALSE(aimedCalls.empty());
    // The first aimed shot comes on the first multiple of the period after call 60: 60 / 18 + 1 =
    // 4, giving 72, and 60 / 16 + 1 = 4, giving 64.
    EXPECT_EQ(aimedCalls.front(), (60 / c.aimedPeriod + 1) * c.aimedPeriod);
    for (int p : aimedCalls) {
        EXPECT_EQ(p % c.aimedPeriod, 0);
        const BulletSpawnRecord b = OfCall(p, EnemyBulletKindMediumOrientedA).front();
        EXPECT_DOUBLE_EQ(Dx(b), 0);
        // Spawned 48 px below the centre but aimed from 32 px below; the next check shows these
        // two origins give different angles, so the test can tell them apart.
        EXPECT_DOUBLE_EQ(Dy(b), 48);
        EXPECT_DOUBLE_EQ(b.angle, AimFrom(0, 32));
        EXPECT_NE(b.angle, AimFrom(0, 48));
        EXPECT_DOUBLE_EQ(b.speed, 3.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss4Pattern1Test,
    ::testing::Values(Pattern1Case{0, 1, 30, {-16, 0, 16}, 3.5, 18}, Pattern1Case{0, 0, 30, {-16, 0, 16}, 3.5, 18},
                      Pattern1Case{1, 1, 12, {-16, 0, 16, -60, 60}, 4.5, 16},
                      Pattern1Case{1, 0, 12, {-16, 0, 16, -60, 60}, 4.5, 16}),
    [](const auto& info) { return LevelName(info.param.level) + "Side" + std::to_string(info.param.side); });

// HELL: every 6 calls a ring of six large bullets turning 12 degrees every
// second tick, and a ring of six small ones turning 11 degrees every tick.
TEST_F(MidBoss4PatternTest, HellPattern1TurnsTwoRings) {
    CallPattern(1, 0, 2, 240);
    // 240 calls every 6 gives 40 ticks of 6 large and 6 small bullets, so nothing else may fire.
    EXPECT_EQ(static_cast<int>(Bullets().size()), 40 * 12);
    for (int tick = 0; tick < 40; ++tick) {
        const int p = 6 * tick;
        const std::vector<BulletSpawnRecord> large = OfCall(p, EnemyBulletKindLargeA);
        const std::vector<BulletSpawnRecord> small = OfCall(p, EnemyBulletKindSmall);
        ASSERT_EQ(large.size(), 6u);
        ASSERT_EQ(small.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            // Side 0: the right gun, s = -1.
            EXPECT_DOUBLE_EQ(Dx(large[k]), 110);
            // The large ring turns once per two ticks: at tick 5 it has turned 12 · 2 = 24
            // degrees.
            EXPECT_DOUBLE_EQ(large[k].angle, -180 + 60 * k + 12 * (tick / 2)) << tick;
            // The small ring starts 30 degrees off the large one and turns the other way each
            // tick: at tick 3, bullet 0 heads -180 + 30 - 33 = -183.
            EXPECT_DOUBLE_EQ(small[k].angle, -180 + 60 * k + 30 - 11 * tick) << tick;
            EXPECT_DOUBLE_EQ(small[k].speed, 1.8);
        }
    }
    EXPECT_TRUE(CallsOfKind(EnemyBulletKindMediumOrientedA).empty());
}

// ---- Pattern 2 -----------------------------------------------------------------

// Three fans at each interval, from 50 down by 5 to 20; the counter is put
// back to 0 on the third, so each new interval is whole.
TEST_F(MidBoss4PatternTest, Pattern2FansQuickenThreeAtATime) {
    CallPattern(2, 0, 0, 800);
    const std::vector<int> fans = CallsOfKind(EnemyBulletKindLargeA);
    // The gaps run 50, 50, 45, 45, 45, 40… down to 20; fans 0, 50 and 100 are the three at
    // interval 50, and every gap after 625 stays at 20.
    const std::vector<int> expected = {0,   50,  100, 145, 190, 235, 275, 315, 355, 390, 425, 460,
                                       490, 520, 550, 575, 600, 625, 645, 665, 685, 705, 725, 745, 765, 785};
    EXPECT_EQ(fans, expected);
    for (size_t i = 0; i < fans.size(); ++i) {
        const std::vector<BulletSpawnRecord> fan = OfCall(fans[i], EnemyBulletKindLargeA);
        ASSERT_EQ(fan.size(), 6u);
        // Speed gains 0.5 for each finished group of three fans, capped at 6 groups: fan 4 gives
        // 2.5 and fan 20 or later gives 5.0.
        const int extra = static_cast<int>(i) / 3 < 6 ? static_cast<int>(i) / 3 : 6;
        // 70 + o while A is even, 110 + o while odd; A counts the fans.
        const double heading = i % 2 == 0 ? 70 : 110;
        for (int k = 0; k < 3; ++k) {
            // Bullets come in left-gun/right-gun pairs that share an angle, at heading - 12,
            // heading and heading + 12.
            EXPECT_DOUBLE_EQ(Dx(fan[2 * k]), -110);
            EXPECT_DOUBLE_EQ(Dx(fan[2 * k + 1]), 110);
            EXPECT_DOUBLE_EQ(fan[2 * k].angle, heading - 12 + 12 * k);
            EXPECT_DOUBLE_EQ(fan[2 * k + 1].angle, heading - 12 + 12 * k);
            EXPECT_DOUBLE_EQ(fan[2 * k].speed, 2.0 + extra / 2.0) << i;
        }
    }
}

struct StreamCase {
    int32_t level;
    int period;
    // Bullets per tick from the first stream, and bullets added to each tick once the later stream
    // starts after call 120.
    int perTick, perLaterTick;
    double firstSpeeds[2];
};

class MidBoss4StreamTest : public MidBoss4PatternTest, public ::testing::WithParamInterface<StreamCase> {};

// Pairs from the top gun turning 12 degrees a tick, and after 120 frames a
// second pair turning the other way.
TEST_P(MidBoss4StreamTest, Pattern2StreamsTurnAgainstEachOther) {
    const StreamCase& c = GetParam();
    CallPattern(2, 0, c.level, 400);
    const std::vector<int> ticks = CallsOfKind(EnemyBulletKindLargeOrientedB);
    // Ticks fall on every multiple of the period up to 399: period 16 gives 24 + 1 = 25 ticks,
    // period 8 gives 50.
    ASSERT_EQ(static_cast<int>(ticks.size()), (399 + c.period) / c.period);
    for (size_t v = 0; v < ticks.size(); ++v) {
        const int p = ticks[v];
        EXPECT_EQ(p, static_cast<int>(v) * c.period);
        const std::vector<BulletSpawnRecord> tick = OfCall(p, EnemyBulletKindLargeOrientedB);
        ASSERT_EQ(static_cast<int>(tick.size()), c.perTick + (p > 120 ? c.perLaterTick : 0)) << p;
        for (const BulletSpawnRecord& b : tick) {
            EXPECT_DOUBLE_EQ(Dx(b), 0);
            EXPECT_DOUBLE_EQ(Dy(b), -32);
        }
        // The first pair: 180 - 12 v and -12 v (HELL: from the -50 stream).
        const double o = c.perTick == 20 ? -50 : 0;
        // At tick 3 the first pair heads 180 - 36 = 144 and -36.
        EXPECT_DOUBLE_EQ(tick[0].angle, 180 + o - 12.0 * v);
        EXPECT_DOUBLE_EQ(tick[1].angle, o - 12.0 * v);
        EXPECT_DOUBLE_EQ(tick[0].speed, c.firstSpeeds[0]);
        EXPECT_DOUBLE_EQ(tick[2].speed, c.firstSpeeds[1]);
    }
    // The later pair turns the other way from its own count.
    const int firstLater = (120 / c.period + 1) * c.period;
    // The tick after that one, where the later pair's own count has moved once; its bullets follow
    // the first stream's, at perTick and perTick + 1.
    const std::vector<BulletSpawnRecord> later = OfCall(firstLater + c.period, EnemyBulletKindLargeOrientedB);
    const double o = c.perTick == 20 ? -50 : 0;
    EXPECT_DOUBLE_EQ(later[c.perTick].angle, 180 + o + 12);
    EXPECT_DOUBLE_EQ(later[c.perTick + 1].angle, o + 12);
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss4StreamTest,
                         ::testing::Values(StreamCase{0, 16, 4, 4, {2.5, 3.5}}, StreamCase{1, 8, 4, 4, {5.0, 6.5}},
                                           StreamCase{2, 8, 20, 20, {2.5, 3.5}}),
                         [](const auto& info) { return LevelName(info.param.level); });

TEST_F(MidBoss4PatternTest, HellPattern2FiresThreeFansOfRisingSpeed) {
    CallPattern(2, 0, 2, 1);
    const std::vector<BulletSpawnRecord> fan = OfCall(0, EnemyBulletKindLargeA);
    // One call gives two guns' worth each of a 5-, 6- and 7-bullet fan, all 4 degrees apart: the
    // 5-fan from -8, the 6-fan (from index 10) from -10, the 7-fan (from index 22) from -12.
    ASSERT_EQ(fan.size(), 2u * (5 + 6 + 7));
    EXPECT_DOUBLE_EQ(fan[0].angle, 70 - 8);
    EXPECT_DOUBLE_EQ(fan[0].speed, 2.2);
    EXPECT_DOUBLE_EQ(fan[10].angle, 70 - 10);
    EXPECT_DOUBLE_EQ(fan[10].speed, 2.6);
    EXPECT_DOUBLE_EQ(fan[22].angle, 70 - 12);
    EXPECT_DOUBLE_EQ(fan.back().angle, 70 + 12);
    EXPECT_DOUBLE_EQ(fan.back().speed, 3.0);
}

// ---- Pattern 3 -----------------------------------------------------------------

struct Pattern3Case {
    int32_t level;
    int interval, step;
    double speedStep;
    // A value of 1 adds the fan's index to every speed in it; 0 keeps each fan at the same speeds.
    int fansSpeedUp;
};

class MidBoss4Pattern3Test : public MidBoss4PatternTest, public ::testing::WithParamInterface<Pattern3Case> {};

// Aimed from the top gun, left to right and then right to left, each pair
// faster than the one before along the fan.
TEST_P(MidBoss4Pattern3Test, SweepingFansSpeedUpAlong) {
    const Pattern3Case& c = GetParam();
    CallPattern(3, 0, c.level, 239);
    // Pairs span -60 to +60 in steps: step 15 gives 9 pairs, 12 gives 11, and 8 gives 16.
    const int n = 120 / c.step + 1;
    // Body and player never move, so one aim serves every fan.
    const double aim = AimFrom(0, -32);
    for (int sc = 0; sc * c.interval < 239; ++sc) {
        // The whole update is taken, since each pair mixes two bullet kinds.
        const std::vector<BulletSpawnRecord> fan = BulletsOfUpdate(sc * c.interval + 1);
        ASSERT_EQ(static_cast<int>(fan.size()), 2 * n) << sc;
        for (int i = 0; i < n; ++i) {
            const BulletSpawnRecord& slow = fan[2 * i];
            const BulletSpawnRecord& fast = fan[2 * i + 1];
            const int o = sc % 2 == 0 ? -60 + c.step * i : 60 - c.step * i;
            EXPECT_EQ(slow.kind, EnemyBulletKindMediumOrientedA);
            EXPECT_EQ(fast.kind, EnemyBulletKindMediumB);
            EXPECT_NEAR(slow.angle, aim + o, 1e-9);
            EXPECT_DOUBLE_EQ(fast.angle, slow.angle);
            EXPECT_DOUBLE_EQ(Dy(slow), -32);
            const double lift = c.fansSpeedUp == 1 ? sc : 0;
            // For example, at level 1, fan 2, pair 0: 2 + 1 + 0.3 = 3.3, with its fast partner at
            // 5.3.
            EXPECT_NEAR(slow.speed, lift + 1.0 + c.speedStep * (i + 1), 1e-9) << sc << " " << i;
            EXPECT_NEAR(fast.speed - slow.speed, 2.0, 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss4Pattern3Test,
                         ::testing::Values(Pattern3Case{0, 60, 15, 0.1, 1}, Pattern3Case{1, 30, 12, 0.3, 1},
                                           Pattern3Case{2, 24, 8, 0.1, 0}),
                         [](const auto& info) { return LevelName(info.param.level); });

// ---- Pattern 4 -----------------------------------------------------------------

struct Pattern4Case {
    int32_t level;
    double starSpeed;
    int burstPeriod;
    double sideSpeed;
    double speeds[3];
};

class MidBoss4Pattern4Test : public MidBoss4PatternTest, public ::testing::WithParamInterface<Pattern4Case> {};

// A six-pointed star every 3 calls, four ticks on and four off, turning 3
// degrees a tick and back the other way every 20 ticks; bursts from the
// bottom gun aimed from the top gun.
TEST_P(MidBoss4Pattern4Test, AStarAndAimedBursts) {
    const Pattern4Case& c = GetParam();
    CallPattern(4, 0, c.level, 199);
    // a counts every tick, silent or not; each 20 ticks sc steps on and flips d, and even sc turns
    // the star negatively.
    double a = 0;
    int sc = 0;
    for (int tick = 0; 3 * tick < 199; ++tick) {
        const std::vector<BulletSpawnRecord> star = OfCall(3 * tick, EnemyBulletKindLargeA);
        const int d = sc % 2 == 1 ? 1 : -1;
        if (tick % 8 < 4) {
            ASSERT_EQ(star.size(), 6u) << tick;
            for (int k = 0; k < 6; ++k) {
                // At tick 2 (a = 2, d = -1) point 1 heads 60 - 6 = 54; when d flips, the whole 3·a
                // term changes sign, not just the turning step.
                EXPECT_DOUBLE_EQ(star[k].angle, 60 * k + 3 * a * d) << tick;
                EXPECT_DOUBLE_EQ(star[k].speed, c.starSpeed);
                EXPECT_DOUBLE_EQ(Dy(star[k]), -32);
            }
        } else {
            EXPECT_TRUE(star.empty()) << tick;
        }
        a += 1;
        if (static_cast<int>(a) % 20 == 0) ++sc;
    }
    const std::vector<int> bursts = CallsOfKind(EnemyBulletKindLargeB);
    // One fewer burst than the multiples of the period in 0 to 198: period 60 allows 4 and expects
    // 3.
    ASSERT_EQ(bursts.size(), 198u / c.burstPeriod);
    const double aim = AimFrom(0, -32);
    for (int p : bursts) {
        EXPECT_EQ(p % c.burstPeriod, 0);
        const std::vector<BulletSpawnRecord> burst = OfCall(p, EnemyBulletKindLargeB);
        ASSERT_EQ(burst.size(), 11u);
        int i = 0;
        // Four aimed offsets, each split 15 degrees either way: o = -8 gives aim + 7 and aim - 23.
        for (int o : {-8, -4, 0, 4})
            for (int split : {15, -15}) {
                EXPECT_DOUBLE_EQ(Dy(burst[i]), 48);
                EXPECT_NEAR(burst[i].angle, aim + o + split, 1e-9);
                EXPECT_DOUBLE_EQ(burst[i].speed, c.sideSpeed);
                ++i;
            }
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(burst[8 + k].angle, aim);
            EXPECT_DOUBLE_EQ(burst[8 + k].speed, c.speeds[k]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss4Pattern4Test,
                         ::testing::Values(Pattern4Case{0, 3.0, 60, 1.5, {2.5, 2.7, 2.9}},
                                           Pattern4Case{1, 5.0, 40, 3.5, {4.5, 4.7, 4.9}}),
                         [](const auto& info) { return LevelName(info.param.level); });

TEST_F(MidBoss4PatternTest, HellPattern4SweepsTwoAimedFansApart) {
    CallPattern(4, 0, 2, 199);
    // 199 calls every 6 give ticks 0 to 33, that is 34 ticks of 22 bullets, and nothing else.
    EXPECT_EQ(static_cast<int>(Bullets().size()), 34 * 22);
    const double aim = AimFrom(0, -32);
    for (int tick = 0; tick < 34; ++tick) {
        const std::vector<BulletSpawnRecord> fan = BulletsOfUpdate(6 * tick + 1);
        ASSERT_EQ(fan.size(), 22u);
        for (int i = 0; i < 11; ++i) {
            const int o = -75 + 15 * i;
            EXPECT_NEAR(fan[2 * i].angle, aim + o + 10 * tick, 1e-9);
            // The second fan mirrors the first through 180 - o and turns the same way: at tick 1,
            // i = 0 gives aim - 65 and aim + 265.
            EXPECT_NEAR(fan[2 * i + 1].angle, aim + 180 - o + 10 * tick, 1e-9);
            EXPECT_EQ(fan[2 * i].kind, EnemyBulletKindSmall);
        }
    }
}

// ---- Pattern 5 -----------------------------------------------------------------

struct Pattern5Case {
    int32_t level;
    // Each volley is volleyTicks shots 5 calls apart, of which only the first firingTicks fire;
    // fan is the number of bullets per shot.
    int firingTicks, volleyTicks, fan;
    double speed;
};

class MidBoss4Pattern5Test : public MidBoss4PatternTest, public ::testing::WithParamInterface<Pattern5Case> {};

// Volleys of aimed fans every 5 calls, each volley half a pixel faster, up
// to six times.
TEST_P(MidBoss4Pattern5Test, AimedVolleysQuickenSixTimes) {
    const Pattern5Case& c = GetParam();
    // Level 0 gives 75 calls per volley and level 1 gives 50; nine volleys are run.
    const int volleyCalls = 5 * c.volleyTicks;
    CallPattern(5, 0, c.level, 9 * volleyCalls);
    EXPECT_EQ(static_cast<int>(Bullets().size()), 9 * c.firingTicks * c.fan);
    for (int v = 0; v < 9; ++v) {
        // Volley 8 at level 0 is capped at 2.0 + 6 / 2 = 5.0.
        const double speed = c.speed + (v < 6 ? v : 6) / 2.0;
        for (int s = 0; s < c.volleyTicks; ++s) {
            const std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(v * volleyCalls + 5 * s + 1);
            ASSERT_EQ(static_cast<int>(shot.size()), s < c.firingTicks ? c.fan : 0) << v << " " << s;
            for (const BulletSpawnRecord& b : shot) {
                EXPECT_EQ(b.kind, EnemyBulletKindLargeB);
                EXPECT_DOUBLE_EQ(b.speed, speed);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss4Pattern5Test,
                         ::testing::Values(Pattern5Case{0, 5, 15, 5, 2.0}, Pattern5Case{1, 8, 10, 7, 3.0}),
                         [](const auto& info) { return LevelName(info.param.level); });

// HELL: 33 bullets every 12 calls, aimed afresh; the middle of each three
// gains 0.1 every fifth fan, 20 times.
TEST_F(MidBoss4PatternTest, HellPattern5MiddleBulletsSpeedUp) {
    CallPattern(5, 0, 2, 12 * 120);
    for (int k = 0; k < 120; ++k) {
        const std::vector<BulletSpawnRecord> fan = BulletsOfUpdate(12 * k + 1);
        ASSERT_EQ(fan.size(), 33u);
        // Gains 0.1 for each finished five fans, capped at 20: fan 37 gives 0.7, and every fan
        // from 100 on gives 2.0.
        const double gained = 0.1 * (k / 5 < 20 ? k / 5 : 20);
        EXPECT_NEAR(fan[1].speed, 2.0 + gained, 1e-9) << k;
        EXPECT_DOUBLE_EQ(fan[0].speed, 2.0);
        EXPECT_DOUBLE_EQ(fan[2].speed, 2.0);
        EXPECT_EQ(fan[1].kind, EnemyBulletKindMediumOrientedB);
    }
    // After 120 fans the boss's patternSpeedA reads 2.0, the same value as the capped gain.
    EXPECT_NEAR(boss->patternSpeedA, 2.0, 1e-9);
}

}  // namespace
