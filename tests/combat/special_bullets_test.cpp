// The special enemy bullets: what each fires, when, where and how fast, and
// how each ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/bullet_fixture.h"

namespace {

// Updates (1 = the first) on which something was fired.
std::vector<int> FiringUpdates(const std::vector<int>& fired) {
    // Turns per-update shot counts into the 1-based numbers of the updates that fired at least
    // once; for example, {0, 2, 0, 1} gives {2, 4}.
    std::vector<int> updates;
    for (size_t i = 0; i < fired.size(); ++i)
        if (fired[i] > 0) updates.push_back(static_cast<int>(i) + 1);
    return updates;
}

// Sums the shots over all updates, which FiringUpdates cannot do because it does not tell one shot
// from fifteen.
int Total(const std::vector<int>& fired) {
    int total = 0;
    for (int n : fired) total += n;
    return total;
}

// Describes one emitter kind on one difficulty. Arm n is expected on update 1 + n × interval, at
// headingSign × 30 + step × n degrees and at the given speed, with shots arms in all.
struct SpiralCase {
    const char* name;
    int32_t kind;
    int32_t difficulty;
    int interval;
    int shots;  // in 100 updates
    double headingSign, step, speed;
};

class SpiralTest : public BulletFieldTest, public ::testing::WithParamInterface<SpiralCase> {};

// The emitter is spawned heading 30 degrees with speed 0. The base angle of each arm is that 30,
// given the row's sign.
TEST_P(SpiralTest, FiresArmsOnItsIntervalAtTheAnglesOfItsLevel) {
    const SpiralCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    EnemyBullet& emitter = Spawn(320, 100, c.kind, 30, 0);
    std::vector<EnemyBullet> arms;
    std::vector<int> updates;
    for (int u = 1; u <= 100; ++u) {
        std::vector<EnemyBullet> fired = StepBullets();
        // No update may fire more than one arm, and an update that fires none adds nothing to
        // either list.
        ASSERT_LE(fired.size(), 1u);
        if (!fired.empty()) {
            arms.push_back(fired[0]);
            updates.push_back(u);
        }
    }
    ASSERT_EQ(static_cast<int>(arms.size()), c.shots);
    for (int n = 0; n < c.shots; ++n) {
        // For example, Heaven's interval of 15 gives arms on updates 1, 16, …, 91, which is 7 arms
        // in 100 updates. Hell's interval of 4 would give 25, but it stops at 20, the last on
        // update 77.
        EXPECT_EQ(updates[n], 1 + n * c.interval) << "shot " << n;
        EXPECT_EQ(arms[n].bulletKind, EnemyBulletKindMediumOrientedB);
        // The Hell rows start from −30: the plain spiral goes −30, −34, −38…, and the reverse goes
        // −30, −26, −22…. Doom's row is identical to Hell's.
        EXPECT_DOUBLE_EQ(arms[n].flightAngle, c.headingSign * 30 + c.step * n) << "shot " << n;
        EXPECT_EQ(arms[n].flightSpeed, c.speed);
        EXPECT_EQ(arms[n].ownerSerial, 77);
    }
    EXPECT_EQ(emitter.active, 1);  // it flies on
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpiralTest,
    ::testing::Values(SpiralCase{"HeavenSpiral", 20, DifficultyHeaven, 15, 7, 1, 15, 1.5},
                      SpiralCase{"HeavenReverse", 21, DifficultyHeaven, 15, 7, 1, -15, 1.5},
                      SpiralCase{"OriginalSpiral", 20, DifficultyOriginal, 10, 10, 1, 15, 2.5},
                      SpiralCase{"OriginalReverse", 21, DifficultyOriginal, 10, 10, 1, -10, 2.5},
                      // Twenty arms on updates 1, 5, ..., 77, then it only flies.
                      SpiralCase{"HellSpiralStopsAtTwenty", 20, DifficultyHell, 4, 20, -1, -4, 1.5},
                      SpiralCase{"HellReverse", 21, DifficultyHell, 4, 20, -1, 4, 1.5},
                      SpiralCase{"DoomUsesHell", 20, DifficultyDoom, 4, 20, -1, -4, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Offsets are degrees added to the aim at the ship, in the order the fan's bullets come out; speed
// applies to every fan bullet.
struct BurstCase {
    const char* name;
    int32_t difficulty;
    std::vector<double> offsets;
    double speed;
};

class BurstShellTest : public BulletFieldTest, public ::testing::WithParamInterface<BurstCase> {};

// The shell is spawned heading 90 at speed 2, with the ship to its lower left. It fires nothing
// for 90 updates and bursts on the 91st.
TEST_P(BurstShellTest, BrakesThenBurstsIntoAnAimedFanOnItsNinetyFirstUpdate) {
    const BurstCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    PlaceShip(200, 420);
    EnemyBullet& shell = Spawn(320, 60, EnemyBulletKindBurstShell, 90, 2);
    for (int u = 1; u <= 90; ++u) ASSERT_TRUE(StepBullets().empty()) << "update " << u;
    ASSERT_EQ(shell.active, 1);
    // Where the shell stands when it bursts: one more move.
    double x = shell.centerX + shell.velX, y = shell.centerY + shell.velY;
    // The aim is taken from where the shell stands after that update's move, which is why x and y
    // add one velocity step before the burst update runs.
    std::vector<EnemyBullet> fan = StepBullets();
    // Once it has burst, no burst shell is left live.
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindBurstShell), 0);
    EXPECT_EQ(CountLiveEffects(), 0);  // the shell itself goes silently
    ASSERT_EQ(fan.size(), c.offsets.size());
    double aim = GetAngleToPlayer(x, y);
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_EQ(fan[i].bulletKind, EnemyBulletKindLargeOrientedC);
        EXPECT_NEAR(fan[i].flightAngle, aim + c.offsets[i], 1e-9);
        EXPECT_EQ(fan[i].flightSpeed, c.speed);
    }
}

// Heaven and Original each fire three bullets: ±40 degrees at speed 3 and ±32 degrees at speed 5
// respectively. Hell and Doom share one five-way fan, 32 degrees apart, at speed 3.
INSTANTIATE_TEST_SUITE_P(Levels, BurstShellTest,
                         ::testing::Values(BurstCase{"Heaven", DifficultyHeaven, {-40, 0, 40}, 3},
                                           BurstCase{"Original", DifficultyOriginal, {-32, 0, 32}, 5},
                                           BurstCase{"Hell", DifficultyHell, {-64, -32, 0, 32, 64}, 3},
                                           BurstCase{"Doom", DifficultyDoom, {-64, -32, 0, 32, 64}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

using SpecialBulletTest = BulletFieldTest;

// The shell is spawned heading 0 at speed 2, so velX carries the whole speed. On Doom each update
// first grows it by 2% and then brakes it by 3%, a net factor of about 0.9894, which gives about
// 1.896 after five updates.
TEST_F(SpecialBulletTest, BurstShellOnDoomBrakesOnTopOfTheSpeedUp) {
    stageState.difficulty = DifficultyDoom;
    EnemyBullet& shell = Spawn(320, 60, EnemyBulletKindBurstShell, 0, 2);
    double v = shell.velX;
    for (int u = 0; u < 5; ++u) {
        StepBullets();
        // The expected value repeats the same two operations in the same order, so exact double
        // equality holds. After the first update, 2 grows to 2.04 and then brakes to 1.9788.
        v += v * 0.02;
        v -= 0.03 * v;
        EXPECT_EQ(shell.velX, v);
    }
    EXPECT_LT(shell.velX, 2);
}

// Describes one border to cross: a start point and heading that put the bullet's box 5 px inside
// that border.
struct BorderCase {
    const char* name;
    double x, y, angle;  // 2 px per update toward the border, the third update crosses it
};

class ExitAimerTest : public BulletFieldTest, public ::testing::WithParamInterface<BorderCase> {};

// Spawned at speed 2 toward a border, the aimer fires nothing while inside. On the third update
// its box passes the border, so it is removed with a vanish effect and fires one bullet at the
// ship at speed 1.5.
TEST_P(ExitAimerTest, FiresAtTheShipAndVanishesAtAnyBorder) {
    const BorderCase& c = GetParam();
    EnemyBullet& aimer = Spawn(c.x, c.y, EnemyBulletKindExitAimer, c.angle, 2);
    EXPECT_TRUE(StepBullets().empty());
    EXPECT_TRUE(StepBullets().empty());
    // The aim is checked from the position after the crossing move. For example, in the Left case
    // the box's left edge goes 175, 173, 171, 169, and only the third move passes a border at 170.
    double x = aimer.centerX + aimer.velX, y = aimer.centerY + aimer.velY;
    std::vector<EnemyBullet> fired = StepBullets();
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindExitAimer), 0);
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), 1);  // not a silent removal
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].bulletKind, EnemyBulletKindMediumOrientedA);
    EXPECT_NEAR(fired[0].flightAngle, GetAngleToPlayer(x, y), 1e-9);
    EXPECT_EQ(fired[0].flightSpeed, 1.5);
}

// A 20 x 20 box: 5 px from the border, it is past it after three moves of 2.
INSTANTIATE_TEST_SUITE_P(Borders, ExitAimerTest,
                         ::testing::Values(BorderCase{"Left", 185, 200, 180}, BorderCase{"Right", 455, 200, 0},
                                           BorderCase{"Top", 300, 15, 270}, BorderCase{"Bottom", 300, 425, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spawned heading 90 at speed 1, the spray fires its first pair on update 11 and another every 5
// updates. Each pair goes out at right angles to the heading, one bullet to each side, and each
// pair is 0.4 faster than the last.
TEST_F(SpecialBulletTest, SideSprayFiresEverFasterPairsAcrossItsHeading) {
    EnemyBullet& spray = Spawn(300, 100, EnemyBulletKindSideSpray, 90, 1);
    std::vector<std::vector<EnemyBullet>> pairs;
    std::vector<int> updates;
    for (int u = 1; u <= 21; ++u) {
        // The heading is read before the update runs, and the pair fired in that update is checked
        // against it.
        double heading = GetVectorAngle(spray.velX, spray.velY);
        std::vector<EnemyBullet> fired = StepBullets();
        if (fired.empty()) continue;
        updates.push_back(u);
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_DOUBLE_EQ(fired[0].flightAngle, heading + 90);
        EXPECT_DOUBLE_EQ(fired[1].flightAngle, heading - 90);
        pairs.push_back(fired);
    }
    EXPECT_EQ(updates, (std::vector<int>{11, 16, 21}));
    ASSERT_EQ(pairs.size(), 3u);
    double speeds[] = {1, 1.4, 1.8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pairs[i][0].bulletKind, EnemyBulletKindMediumOrientedB);
        EXPECT_DOUBLE_EQ(pairs[i][0].flightSpeed, speeds[i]);
        EXPECT_DOUBLE_EQ(pairs[i][1].flightSpeed, speeds[i]);
    }
}

// Describes one timed shell kind on one difficulty: the single update within 60 on which it fires
// (0 for never), and how many bullets that update gives.
struct TimedShellCase {
    const char* name;
    int32_t kind;
    int32_t difficulty;
    int fireUpdate;  // 0: never
    int shots;
};

class TimedShellTest : public BulletFieldTest, public ::testing::WithParamInterface<TimedShellCase> {};

// The shell is spawned heading 90 at speed 0.5 with both parameters 0. A firing shell must fire on
// exactly one update and still be live after all 60.
TEST_P(TimedShellTest, FiresOnceAtItsFrameAndFliesOn) {
    const TimedShellCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    EnemyBullet& shell = SpawnSpecial(250, 80, c.kind, 90, 0.5, 0, 0);
    std::vector<int> fired = FiredPerUpdate(60);
    if (c.fireUpdate == 0) {
        EXPECT_EQ(Total(fired), 0);
    } else {
        EXPECT_EQ(FiringUpdates(fired), std::vector<int>{c.fireUpdate});
        EXPECT_EQ(Total(fired), c.shots);
    }
    EXPECT_EQ(shell.active, 1);
}

// On Heaven, kind 25 fires nothing while kind 26 still fires. Every row that fires does so on
// update 31.
INSTANTIATE_TEST_SUITE_P(
    Shells, TimedShellTest,
    ::testing::Values(TimedShellCase{"FanShellHeavenFiresNothing", 25, DifficultyHeaven, 0, 0},
                      TimedShellCase{"FanShellOriginal", 25, DifficultyOriginal, 31, 15},
                      TimedShellCase{"FanShellHell", 25, DifficultyHell, 31, 15},
                      TimedShellCase{"DelayedAimHeaven", 26, DifficultyHeaven, 31, 1},
                      TimedShellCase{"DelayedAimDoom", 26, DifficultyDoom, 31, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The shell stands still at (330, 80), so the aim is taken from its spawn point. After 30 quiet
// updates, the 31st fires 15 large bullets.
TEST_F(SpecialBulletTest, FanShellFiresThreeLinesOfFiveAtTheSnappedAim) {
    PlaceShip(200, 420);
    SpawnSpecial(330, 80, EnemyBulletKindFanShell, 90, 0, 0, 0);
    FiredPerUpdate(30);
    // The aim is snapped to a multiple of 5 degrees, which the final check confirms.
    double aim = GetSnappedAngleToPlayer(330, 80, 5);
    std::vector<EnemyBullet> fired = StepBullets();
    ASSERT_EQ(fired.size(), 15u);
    std::vector<std::pair<double, double>> got, want;
    for (const EnemyBullet& b : fired) {
        EXPECT_EQ(b.bulletKind, EnemyBulletKindLargeA);
        got.emplace_back(b.flightAngle, b.flightSpeed);
    }
    // Bullets come out line by line: all five speeds, from 3.0 to 3.8 in steps of 0.2, at aim −
    // 40, then at the aim, then at aim + 40. The pair vectors are compared in exactly that order.
    for (double d : {-40.0, 0.0, 40.0})
        for (double speed : {3.0, 3.2, 3.4, 3.6, 3.8}) want.emplace_back(aim + d, speed);
    EXPECT_EQ(got, want);
    EXPECT_EQ(std::fmod(aim, 5.0), 0.0);
}

// This shell also has speed 0, so its centre stays at its spawn point. The 31st update fires one
// large oriented bullet straight at the ship at speed 1.5.
TEST_F(SpecialBulletTest, DelayedAimFiresALargeBulletAtTheShip) {
    PlaceShip(200, 420);
    EnemyBullet& shell = SpawnSpecial(330, 80, EnemyBulletKindDelayedAim, 90, 0, 0, 0);
    FiredPerUpdate(30);
    std::vector<EnemyBullet> fired = StepBullets();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].bulletKind, EnemyBulletKindLargeOrientedC);
    EXPECT_DOUBLE_EQ(fired[0].flightAngle, GetAngleToPlayer(shell.centerX, shell.centerY));
    EXPECT_EQ(fired[0].flightSpeed, 1.5);
}

// Pairs a starting param1 with the number of times a bullet spawned with it turns toward the ship.
struct ReaimCase {
    const char* name;
    double param1;
    int reaims;
};

class ReaimTest : public BulletFieldTest, public ::testing::WithParamInterface<ReaimCase> {};

// The ship sits straight below the spawn point, so every turn aims at 90 degrees. Each turn
// replaces the bullet with a new reaim bullet, so exactly one stays live throughout.
TEST_P(ReaimTest, TurnsTowardTheShipUntilItsThirdTurn) {
    const ReaimCase& c = GetParam();
    PlaceShip(320, 430);
    SpawnSpecial(320, 30, EnemyBulletKindReaim, 0, 0, c.param1, 0);
    std::vector<int> turns;
    for (int u = 1; u <= 260; ++u) {
        std::vector<EnemyBullet> fired = StepBullets();
        ASSERT_EQ(CountLiveBullets(), 1) << "update " << u;
        if (fired.empty()) continue;
        turns.push_back(u);
        EXPECT_EQ(fired[0].bulletKind, EnemyBulletKindReaim);
        // param1 counts turns up to 3. Starting from 1, the new bullets carry 2 and then 3, and a
        // bullet carrying 3 turns no more, which is why FromThreeNever gets no turns.
        EXPECT_EQ(fired[0].param1, c.param1 + static_cast<double>(turns.size()));
        EXPECT_EQ(fired[0].flightSpeed, 1.5);
        EXPECT_NEAR(fired[0].flightAngle, 90, 1e-4);
    }
    ASSERT_EQ(static_cast<int>(turns.size()), c.reaims);
    // Each turn leaves the old bullet's vanish behind.
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), c.reaims);
    // The first turn comes 60 frames after the spawn; each new bullet counts
    // from the update it first gets (in the same pass when it lands in a
    // later slot, on the next frame when it lands in the freed lower one).
    std::vector<int> expectedTurns = {61, 121, 182};
    // Only the first reaims turns are expected; for example, FromOneTwice expects {61, 121}.
    expectedTurns.resize(c.reaims);
    EXPECT_EQ(turns, expectedTurns);
}

INSTANTIATE_TEST_SUITE_P(Chains, ReaimTest,
                         ::testing::Values(ReaimCase{"FromZeroThreeTimes", 0, 3}, ReaimCase{"FromOneTwice", 1, 2},
                                           ReaimCase{"FromTwoOnce", 2, 1}, ReaimCase{"FromThreeNever", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a param1 with the sweep it should produce: the angle of the first step, the change per
// step, and how many steps fire.
struct SweepCase {
    const char* name;
    double param1;
    double firstAngle, angleStep;
    int steps;  // that fire
};

class SweepTest : public BulletFieldTest, public ::testing::WithParamInterface<SweepCase> {};

// The emitter is spawned heading 45, but its angles do not follow that heading. param1 0 sweeps
// from 0 to 120 and param1 1 from 180 down to 60, 10 degrees a step, while param1 2 fires nothing.
// Each firing step gives a medium bullet at speed 1.2 and a large one at 1.5, both at the step's
// angle.
TEST_P(SweepTest, SweepsThirteenStepsWhateverItsHeading) {
    const SweepCase& c = GetParam();
    EnemyBullet& emitter = SpawnSpecial(320, 100, EnemyBulletKindSweepEmitter, 45, 0, c.param1, 0);
    std::vector<int> updates;
    int step = 0;
    for (int u = 1; u <= 100; ++u) {
        std::vector<EnemyBullet> fired = StepBullets();
        if (fired.empty()) continue;
        updates.push_back(u);
        ASSERT_EQ(fired.size(), 2u);
        double angle = c.firstAngle + c.angleStep * step++;
        EXPECT_EQ(fired[0].bulletKind, EnemyBulletKindMediumOrientedB);
        EXPECT_EQ(fired[0].flightSpeed, 1.2);
        EXPECT_EQ(fired[1].bulletKind, EnemyBulletKindLargeOrientedC);
        EXPECT_EQ(fired[1].flightSpeed, 1.5);
        EXPECT_EQ(fired[0].flightAngle, angle);
        EXPECT_EQ(fired[1].flightAngle, angle);
    }
    EXPECT_EQ(static_cast<int>(updates.size()), c.steps);
    if (c.steps > 0) {
        // Thirteen steps from update 16 to update 76 are 5 updates apart, since 16 + 12 × 5 = 76;
        // the angles likewise end at 0 + 12 × 10 = 120 or 180 − 120 = 60.
        EXPECT_EQ(updates.front(), 16);
        EXPECT_EQ(updates.back(), 76);
    }
    EXPECT_EQ(emitter.emitCounter, 13);  // the steps are counted even when nothing fires
}

INSTANTIATE_TEST_SUITE_P(Directions, SweepTest,
                         ::testing::Values(SweepCase{"ZeroTo120", 0, 0, 10, 13},
                                           SweepCase{"From180DownTo60", 1, 180, -10, 13},
                                           SweepCase{"OtherParameterFiresNothing", 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The emitter stands still and fires on updates 1, 6, …, 56. It then vanishes with one vanish
// effect, leaving 12 × 15 = 180 large bullets.
TEST_F(SpecialBulletTest, VolleyEmitterFiresTwelveVolleysAtItsFirstAimThenVanishes) {
    PlaceShip(320, 420);
    EnemyBullet& emitter = SpawnSpecial(320, 100, EnemyBulletKindVolleyEmitter, 90, 0, 0, 0);
    double aim = GetAngleToPlayer(320, 100);  // the emitter stands still
    std::vector<std::vector<EnemyBullet>> volleys;
    std::vector<int> updates;
    for (int u = 1; u <= 70; ++u) {
        std::vector<EnemyBullet> fired = StepBullets();
        // Moving the ship after the first volley shows that the later volleys keep that first aim
        // instead of aiming again.
        if (u == 1) PlaceShip(180, 300);  // the later volleys keep the first aim
        if (fired.empty()) continue;
        updates.push_back(u);
        volleys.push_back(fired);
    }
    std::vector<int> expectedUpdates;
    for (int v = 0; v < 12; ++v) expectedUpdates.push_back(1 + 5 * v);
    EXPECT_EQ(updates, expectedUpdates);
    EXPECT_EQ(emitter.active, 0);
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), 1);
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindLargeA), 180);

    for (const std::vector<EnemyBullet>& volley : volleys) {
        ASSERT_EQ(volley.size(), 15u);
        for (int i = 0; i < 7; ++i) {
            // Seven bullets at speed 2.5 spread from aim − 60 to aim + 60, 20 degrees apart.
            EXPECT_EQ(volley[i].flightAngle, aim + (-60 + 20 * i));
            EXPECT_EQ(volley[i].flightSpeed, 2.5);
        }
        for (int i = 0; i < 8; ++i) {
            // Eight bullets at speed 2.0 run from aim − 70 to aim + 70, so the slow line sits half
            // a step off the fast one.
            EXPECT_EQ(volley[7 + i].flightAngle, aim + (-70 + 20 * i));
            EXPECT_EQ(volley[7 + i].flightSpeed, 2.0);
        }
    }
}

// Pairs a param1 and a number of updates with the whole degrees by which the ring should have
// turned by then.
struct RingTurnCase {
    const char* name;
    double param1;
    int updates;
    int expectedTurn;  // whole degrees added to every ring point
};

class RingTurnTest : public BulletFieldTest, public ::testing::WithParamInterface<RingTurnCase> {};

TEST_P(RingTurnTest, TurnsHalfADegreeAFrameInTheDirectionOfItsParameter) {
    const RingTurnCase& c = GetParam();
    EnemyBullet& carrier = SpawnSpecial(320, 200, EnemyBulletKindRingCarrier, 0, 0, c.param1, 10);
    for (int u = 0; u < c.updates; ++u) StepBullets();
    for (int i = 0; i < kRingSatelliteCount; ++i) {
        double angle = 20 * i + c.expectedTurn + 10.0;
        EXPECT_EQ(carrier.GetRingPoints().ringPointX[i], carrier.centerX + 144 * GetCosDegrees(angle)) << "point " << i;
        EXPECT_EQ(carrier.GetRingPoints().ringPointY[i], carrier.centerY + 28 * GetSinDegrees(angle)) << "point " << i;
    }
}

// On update u the ring has turned by (s x (u - 1)) / 2, truncated toward zero.
INSTANTIATE_TEST_SUITE_P(Turns, RingTurnTest,
                         ::testing::Values(RingTurnCase{"FirstUpdate", 1, 1, 0},
                                           RingTurnCase{"ClockwiseAfterFour", 1, 4, 1},
                                           RingTurnCase{"ClockwiseAfterSix", 2, 6, 2},
                                           RingTurnCase{"ZeroTurnsBackTruncatingTowardZero", 0, 4, -1},
                                           RingTurnCase{"ZeroAfterSix", 0, 6, -2},
                                           RingTurnCase{"FractionTruncatesToZero", 0.5, 6, -2},
                                           RingTurnCase{"Negative", -1, 6, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first update spawns the 18 satellites. Each one records the carrier's slot 0 in param1 and
// its own point index in param2, takes the carrier's 0.5 px speed as velX, and starts with its
// position on its ring point.
TEST_F(SpecialBulletTest, RingCarrierPlacesEighteenSatellitesOneStepBehindItsRing) {
    EnemyBullet& carrier = SpawnSpecial(320, 200, EnemyBulletKindRingCarrier, 90, 0.5, 1, 0);
    std::vector<EnemyBullet> satellites = StepBullets();
    ASSERT_EQ(satellites.size(), 18u);
    std::vector<double> lastX(18), lastY(18);
    for (int i = 0; i < 18; ++i) {
        const EnemyBullet& s = satellites[i];
        EXPECT_EQ(s.bulletKind, EnemyBulletKindRingSatellite);
        EXPECT_EQ(s.param1, 0);  // the carrier's slot
        EXPECT_EQ(s.param2, i);
        EXPECT_EQ(s.ownerSerial, 77);
        EXPECT_EQ(s.velX, 0.5);  // the carrier's speed, straight right, kept
        EXPECT_EQ(s.velY, 0);
        EXPECT_EQ(s.flightSpeed, 0);
        EXPECT_EQ(s.posX, carrier.GetRingPoints().ringPointX[i]);
        EXPECT_EQ(s.posY, carrier.GetRingPoints().ringPointY[i]);
        lastX[i] = carrier.GetRingPoints().ringPointX[i];
        lastY[i] = carrier.GetRingPoints().ringPointY[i];
    }
    // On each later update a satellite's centre trails by one update: its previous ring point,
    // moved 0.5 by its own velocity, plus 10 on each axis. Meanwhile its position is set to the
    // current ring point.
    for (int u = 0; u < 3; ++u) {
        StepBullets();
        for (int i = 0; i < 18; ++i) {
            // The satellites take slots 1 to 18, after the carrier in slot 0.
            const EnemyBullet& s = enemyBulletPool[1 + i];
            ASSERT_EQ(s.active, 1);
            EXPECT_EQ(s.centerX, lastX[i] + 0.5 + 10);
            EXPECT_EQ(s.centerY, lastY[i] + 10);
            EXPECT_EQ(s.posX, carrier.GetRingPoints().ringPointX[i]);
            lastX[i] = carrier.GetRingPoints().ringPointX[i];
            lastY[i] = carrier.GetRingPoints().ringPointY[i];
        }
    }
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindRingSatellite), 18);
}

// Removing the carrier directly leaves the satellites live until their next update, when all of
// them go without any effect.
TEST_F(SpecialBulletTest, SatellitesOfAGoneCarrierDisappearSilentlyOnTheirNextUpdate) {
    EnemyBullet& carrier = SpawnSpecial(320, 200, EnemyBulletKindRingCarrier, 0, 0, 1, 0);
    StepBullets();
    ASSERT_EQ(CountLiveBullets(EnemyBulletKindRingSatellite), 18);
    carrier.RemoveEnemyBullet();
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindRingSatellite), 18);
    StepBullets();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
}

// The ring points live beside the record: a carrier's removal clears them
// like the rest of it, so a plain bullet that takes the slot has none, and
// the satellites that still follow the slot go to (0, 0), outside the field,
// and are culled there, instead of staying on the old ring.
TEST_F(SpecialBulletTest, ARemovedCarrierLeavesNoRingPointsInItsSlot) {
    EnemyBullet& carrier = SpawnSpecial(320, 200, EnemyBulletKindRingCarrier, 0, 0, 1, 0);
    StepBullets();
    // After one update the first ring point is set, so a later zero can only come from the
    // removal.
    ASSERT_NE(carrier.GetRingPoints().ringPointX[0], 0);
    carrier.RemoveEnemyBullet();
    EXPECT_TRUE(IsClearBullet(carrier));
    EnemyBullet& plain = Spawn(320, 200, EnemyBulletKindSmall, 0, 0);
    // The plain bullet takes the freed slot 0, which the satellites still point at.
    ASSERT_EQ(&plain, &carrier);
    ASSERT_EQ(CountLiveBullets(EnemyBulletKindRingSatellite), 18);
    UpdateEnemyBullets();
    EXPECT_EQ(plain.active, 1);
    EXPECT_EQ(CountLiveBullets(EnemyBulletKindRingSatellite), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
}

// The carrier's centre is at x 100, but ring points up to 144 px to the right reach into the
// field. So over 20 updates neither the carrier nor all of its satellites are culled.
TEST_F(SpecialBulletTest, RingCarrierStaysWhileAnyRingPointIsInsideThoughItsOwnBoxIsOut) {
    // Left of the field itself, but its ring reaches 144 px to the right.
    EnemyBullet& carrier = SpawnSpecial(100, 200, EnemyBulletKindRingCarrier, 0, 0, 1, 0);
    for (int u = 0; u < 20; ++u) StepBullets();
    EXPECT_EQ(carrier.active, 1);
    EXPECT_GT(CountLiveBullets(EnemyBulletKindRingSatellite), 0);
}

// Spawned at y 600, the ring spans roughly y 572 to 628. The first update therefore removes the
// carrier and its satellites, with no effects.
TEST_F(SpecialBulletTest, RingWhollyOutsideGoesSilentlyWithItsSatellites) {
    SpawnSpecial(320, 600, EnemyBulletKindRingCarrier, 0, 0, 1, 0);
    StepBullets();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
}

TEST_F(SpecialBulletTest, RingCarrierLeavesOnceItsRingHasPassedTheBottom) {
    // Falling 4 px a frame from y 300, its highest ring point (28 sin 260 above
    // the centre) passes y 440 when the centre reaches 468, on update 42.
    EnemyBullet& carrier = SpawnSpecial(320, 300, EnemyBulletKindRingCarrier, 90, 4, 1, 0);
    int update = 0;
    // The loop runs until the carrier goes, at most 100 updates, and checks that its highest ring
    // point stays above 440 while it lives. On update 41 the centre is at 464 and that point near
    // 436.4; on update 42 they are 468 and about 440.4, and the carrier goes.
    while (update < 100) {
        StepBullets();
        ++update;
        if (carrier.active == 0) break;
        double top = *std::min_element(carrier.GetRingPoints().ringPointY, carrier.GetRingPoints().ringPointY + kRingSatelliteCount);
        EXPECT_LT(top, 440) << "update " << update;
    }
    EXPECT_EQ(update, 42);
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
}

}  // namespace
