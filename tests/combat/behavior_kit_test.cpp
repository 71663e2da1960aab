// The shared behaviour toolkit: counters, offset lists and rings, signs,
// capped accumulators, guns, explosion rings, death scatters, the flight
// home and part placement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "runtime/game_math.h"
#include "combat/behavior_kit.h"
#include "support/behavior_fixture.h"

namespace {

// Drains an OffsetSteps range into a vector, so a case can check its count, both ends and the
// spacing between neighbours.
std::vector<int32_t> Collect(OffsetSteps steps) {
    std::vector<int32_t> values;
    for (int32_t o : steps) values.push_back(o);
    return values;
}

// ---- Counters

struct EveryNthCase {
    // The call count being tested, the period n and the threshold q for the "after" form. The two
    // flags are the expected answers of IsEveryNthCall and IsEveryNthCallAfter.
    int32_t count, n, q;
    bool every, everyAfter;
};

class EveryNthCallTest : public ::testing::TestWithParam<EveryNthCase> {};

// The cases show that a count fires when it is a multiple of n, zero included. The "after" form
// also needs the count to be strictly above q, and a period of 0 fires in neither form.
TEST_P(EveryNthCallTest, FirstCallIncludedAndAfterIsStrict) {
    const EveryNthCase& c = GetParam();
    EXPECT_EQ(IsEveryNthCall(c.count, c.n), c.every);
    // For example, 185 is a multiple of 5 and above 180, so it fires. 180 is a multiple of 5 but
    // not above 180, so it does not.
    EXPECT_EQ(IsEveryNthCallAfter(c.count, c.n, c.q), c.everyAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, EveryNthCallTest,
                         ::testing::Values(EveryNthCase{0, 40, 0, true, false},    // the first call fires
                                           EveryNthCase{39, 40, 0, false, false},
                                           EveryNthCase{40, 40, 0, true, true},
                                           EveryNthCase{180, 5, 180, true, false},  // "after 180" is strict
                                           EveryNthCase{185, 5, 180, true, true},
                                           EveryNthCase{184, 4, 180, true, true},
                                           EveryNthCase{7, 0, 0, false, false}));   // no period never fires

// The counter is advanced in place before it is read. The call that brings it back to 0 returns 1,
// and every other call returns 0.
TEST(CycleCounterTest, WrapsAtTheCycleLengthAndSaysSo) {
    int32_t k = 0;
    std::vector<int32_t> seen, wraps;
    for (int i = 0; i < 8; ++i) {
        // With a length of 3, k goes 1, 2, 0, and the return value is 1 only on the step that
        // reaches 0.
        int32_t wrapped = AdvanceCycleCounter(&k, 3);
        seen.push_back(k);
        wraps.push_back(wrapped);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(wraps, (std::vector<int32_t>{0, 0, 1, 0, 0, 1, 0, 0}));
}

// ---- Offset lists and rings

struct OffsetCase {
    // The name becomes the gtest case name. The expected count, first value and last value are
    // checked against what the range yields.
    const char* name;
    OffsetSteps steps;
    int32_t count, first, last;
};

class OffsetListTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetListTest, CountsAndEnds) {
    const OffsetCase& c = GetParam();
    std::vector<int32_t> values = Collect(c.steps);
    ASSERT_EQ(static_cast<int32_t>(values.size()), c.count);
    // An empty range has no ends, so the first and last fields of empty cases are never read.
    if (values.empty()) return;
    EXPECT_EQ(values.front(), c.first);
    EXPECT_EQ(values.back(), c.last);
    // Every gap between neighbours must equal the range's own step, which the OffsetSteps object
    // exposes as step.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i] - values[i - 1], c.steps.step);
}

// ListOffsets includes its end only when a step lands on it: -75 to 80 in steps of 30 stops at 75
// after 6 values. Both ring forms start at -180 and leave out +180: ListRingOffsets(16) runs to
// 172, since 188 would pass 180. ListRingDirections(n) spaces n directions by 360 / n, so 9
// directions end at 140. ListOffsetsBefore leaves out its end.
INSTANTIATE_TEST_SUITE_P(
    Lists, OffsetListTest,
    ::testing::Values(
        OffsetCase{"InclusiveFan", ListOffsets(-60, 60, 30), 5, -60, 60},
        OffsetCase{"FifteenDegreeFan", ListOffsets(-60, 60, 15), 9, -60, 60},
        OffsetCase{"UnevenEndStopsShort", ListOffsets(-75, 80, 30), 6, -75, 75},
        OffsetCase{"WholeCircleCarriesTheDuplicate", ListOffsets(-180, 180, 30), 13, -180, 180},
        OffsetCase{"TwentyDegreeCircleDuplicate", ListOffsets(-180, 180, 20), 19, -180, 180},
        OffsetCase{"ZeroTo360Duplicate", ListOffsets(0, 360, 90), 5, 0, 360},
        OffsetCase{"SingleOffset", ListOffsets(0, 0, 20), 1, 0, 0},
        OffsetCase{"BackwardsIsEmpty", ListOffsets(10, 0, 5), 0, 0, 0},
        OffsetCase{"NoStepIsEmpty", ListOffsets(-10, 10, 0), 0, 0, 0},
        OffsetCase{"RingOfStep30", ListRingOffsets(30), 12, -180, 150},
        OffsetCase{"RingOfStep24", ListRingOffsets(24), 15, -180, 156},
        OffsetCase{"RingOfStep45", ListRingOffsets(45), 8, -180, 135},
        OffsetCase{"RingWithUnevenStep", ListRingOffsets(16), 23, -180, 172},
        OffsetCase{"RingOf9Directions", ListRingDirections(9), 9, -180, 140},
        OffsetCase{"RingOf10Directions", ListRingDirections(10), 10, -180, 144},
        OffsetCase{"RingOf24Directions", ListRingDirections(24), 24, -180, 165},
        OffsetCase{"RingOfNoDirections", ListRingDirections(0), 0, 0, 0},
        OffsetCase{"BeforeEnd", ListOffsetsBefore(0, 360, 60), 6, 0, 300}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// ---- Signs and accumulators

TEST(AlternateSignTest, OddIsPlusEvenIsMinus) {
    // Index 0 gives -1, and the signs alternate from there.
    const int32_t expected[] = {-1, 1, -1, 1, -1};
    for (int32_t v = 0; v < 5; ++v) EXPECT_EQ(GetAlternateSign(v), expected[v]) << v;
}

// Start value, step and cap, the value expected after 100 calls, and how many of those calls
// changed the value.
struct CapCase {
    double start, step, cap;
    double end;
    int additions;
};

class AddUnderCapTest : public ::testing::TestWithParam<CapCase> {};

// The cap is compared before each add, so the last add can pass it. With steps of 0.4 and a cap of
// 3.0, the value is 2.8 after seven adds, which is below 3.0, so an eighth add gives 3.2. A start
// already above the cap, such as 5.0 against 4.0, is never changed.
TEST_P(AddUnderCapTest, TestsTheCapBeforeAdding) {
    const CapCase& c = GetParam();
    double value = c.start;
    int additions = 0;
    for (int i = 0; i < 100; ++i) {
        double before = value;
        AddUnderCap(&value, c.step, c.cap);
        // Adding the bool counts a call only if it changed the value.
        additions += value != before;
    }
    EXPECT_NEAR(value, c.end, 1e-9);
    EXPECT_EQ(additions, c.additions);
}

// Ten 0.2 steps stay just below 2.0, so an eleventh is added.
INSTANTIATE_TEST_SUITE_P(Accumulators, AddUnderCapTest,
                         ::testing::Values(CapCase{0.0, 0.2, 2.0, 2.2, 11}, CapCase{0.0, 0.4, 3.0, 3.2, 8},
                                           CapCase{0.0, 0.2, 4.0, 4.0, 20}, CapCase{0.0, 0.2, 6.0, 6.0, 30},
                                           CapCase{5.0, 0.5, 4.0, 5.0, 0}));

// The integer form lands exactly on the cap, because whole steps of 1 reach 6 and the next check
// stops them.
TEST(AddUnderCapTest, WholeCountersStopAtTheirCap) {
    int32_t v = 0;
    for (int i = 0; i < 20; ++i) AddUnderCap(&v, 1, 6);
    EXPECT_EQ(v, 6);
}

// Levels at or below 0 map to row 0, and levels of 2 or more map to row 2, so every value indexes
// a row of the table.
TEST(PatternRowTest, DoomAndStrayValuesStayInTheTable) {
    const int32_t levels[] = {-3, 0, 1, 2, 3, 99};
    const int32_t rows[] = {0, 0, 1, 2, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GetPatternRow(levels[i]), rows[i]) << levels[i];
}

// ---- The player, guns and aims

class KitFieldTest : public BehaviorTest {
protected:
    // The body's centre (300, 200) is its position plus half its 120 px size. Serial 42 is checked
    // as the owner of the bullets it fires.
    Enemy body{};
    void SetUp() override {
        BehaviorTest::SetUp();
        body.centerX = 300;
        body.centerY = 200;
        body.posX = 240;
        body.posY = 140;
        body.width = 120;
        body.height = 120;
        body.serial = 42;
    }
};

// Player offset from (300, 200), the reach passed in, and the expected result.
struct TooCloseCase {
    double dx, dy, reach;
    int32_t tooClose;
};

class PlayerTooCloseTest : public KitFieldTest, public ::testing::WithParamInterface<TooCloseCase> {};

// Measured from the ship's sprite centre, 4 px below its hit centre.
TEST_P(PlayerTooCloseTest, StrictlyInsideTheReach) {
    const TooCloseCase& c = GetParam();
    // Subtracting 4 puts the ship's sprite centre exactly (dx, dy) from (300, 200).
    PlacePlayer(300 + c.dx, 200 + c.dy - 4);
    EXPECT_EQ(IsPlayerTooClose(300, 200, c.reach), c.tooClose);
}

// 63.9 is inside a reach of 64, but exactly 64 is not. (48, 48) is about 67.9 away, so it is
// outside, while (-40, 40) is about 56.6 away, so it is inside. A distance of 0 is not below a
// reach of 0.
INSTANTIATE_TEST_SUITE_P(Distances, PlayerTooCloseTest,
                         ::testing::Values(TooCloseCase{0, 63.9, 64, 1}, TooCloseCase{0, 64, 64, 0},
                                           TooCloseCase{48, 48, 64, 0}, TooCloseCase{-40, 40, 64, 1},
                                           TooCloseCase{0, 0, 0, 0}));

// UpdatePlayerTooClose uses the body's own centre and width. The ship sits 100 px below, which is
// inside 120 but not strictly inside 100.
TEST_F(KitFieldTest, TheEnemysOwnWidthIsItsReach) {
    PlacePlayer(300, 200 + 100 - 4);
    UpdatePlayerTooClose(&body);
    EXPECT_EQ(body.playerTooClose, 1);
    body.width = 100;
    UpdatePlayerTooClose(&body);
    EXPECT_EQ(body.playerTooClose, 0);
}

// The first pair of MakeGunAimedFrom arguments gives the muzzle relative to the centre. The second
// pair gives the aim point, measured here from the top edge: posY 140 + 24 = 164.
TEST_F(KitFieldTest, AGunAimsFromItsOwnPointAndFiresFromItsMuzzle) {
    PlacePlayer(420, 330);
    // Aimed from 24 px below the sprite's top, leaving from 24 px below the centre.
    Gun spread = MakeGunAimedFrom(0, 24, 0, 24, GunAnchorTop);
    GunPoint muzzle = GetGunMuzzle(body, spread);
    GunPoint aimFrom = GetGunAimPoint(body, spread);
    EXPECT_DOUBLE_EQ(muzzle.x, 300);
    EXPECT_DOUBLE_EQ(muzzle.y, 224);
    EXPECT_DOUBLE_EQ(aimFrom.x, 300);
    EXPECT_DOUBLE_EQ(aimFrom.y, 164);
    // The aim is taken from the aim point, not from the muzzle, so the two angles differ.
    EXPECT_DOUBLE_EQ(GetGunAim(body, spread), GetAngleToPlayer(300, 164));
    EXPECT_NE(GetGunAim(body, spread), GetAngleToPlayer(300, 224));

    // A gun 10 px beside its aim point.
    Gun right = MakeGunAimedFrom(110, -10, 100, -10, GunAnchorCenter);
    // With a centre anchor, the aim point is the centre plus (100, -10), which is (400, 190).
    EXPECT_DOUBLE_EQ(GetGunAim(body, right), GetAngleToPlayer(400, 190));

    // FireGun fires a single bullet from the muzzle, at the given angle and speed. CaptureSpawns
    // then copies the spawn records into Bullets().
    FireGun(body, spread, EnemyBulletKindMediumA, 33.0, 2.5);
    CaptureSpawns();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_DOUBLE_EQ(Bullets()[0].x, 300);
    EXPECT_DOUBLE_EQ(Bullets()[0].y, 224);
    EXPECT_DOUBLE_EQ(Bullets()[0].angle, 33.0);
    EXPECT_DOUBLE_EQ(Bullets()[0].speed, 2.5);
    EXPECT_EQ(Bullets()[0].owner, 42);
}

TEST_F(KitFieldTest, APointOffTheBodyFiresAsTheBodysOwn) {
    // The point is absolute, not relative to the body, yet the bullet still carries serial 42 as
    // its owner.
    FireFromPoint(body, {412.5, 88}, EnemyBulletKindLargeA, -30.0, 3.5);
    CaptureSpawns();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_DOUBLE_EQ(Bullets()[0].x, 412.5);
    EXPECT_DOUBLE_EQ(Bullets()[0].y, 88);
    EXPECT_EQ(Bullets()[0].kind, EnemyBulletKindLargeA);
    EXPECT_DOUBLE_EQ(Bullets()[0].angle, -30.0);
    EXPECT_DOUBLE_EQ(Bullets()[0].speed, 3.5);
    EXPECT_EQ(Bullets()[0].owner, 42);
}

TEST_F(KitFieldTest, SnappedAimsTruncateTowardZero) {
    // The true direction is about -100.7 degrees: step 45 gives -90, not -135.
    PlacePlayer(300 - 18.7, 200 - 100);
    // -100.7 / 45 is about -2.24, which truncates to -2 and gives -90. -100.7 / 10 truncates to
    // -10 and gives -100.
    EXPECT_DOUBLE_EQ(GetSnappedGunAim(body, kCenterGun, 45), -90.0);
    EXPECT_DOUBLE_EQ(GetSnappedGunAim(body, kCenterGun, 10), -100.0);
}

TEST_F(KitFieldTest, AFanFiresEveryOffsetInOrder) {
    // The muzzle is the centre plus (-40, 16), which is (260, 216), for every bullet. Each offset
    // is added to the base angle of 90, in list order: 40, 90, 140.
    FireGunFan(body, MakeGun(-40, 16), EnemyBulletKindMediumOrientedB, 90.0, ListOffsets(-50, 50, 50), 4.0);
    CaptureSpawns();
    ASSERT_EQ(Bullets().size(), 3u);
    const double angles[] = {40, 90, 140};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(Bullets()[i].angle, angles[i]);
        EXPECT_DOUBLE_EQ(Bullets()[i].x, 260);
        EXPECT_DOUBLE_EQ(Bullets()[i].y, 216);
    }
}

// ---- Explosions

TEST_F(KitFieldTest, TheBreakRingIsNineteenExplosionsWithOneDrawPerPair) {
    // Records the nine values the seed will give, then reseeds, so the ring draws the same
    // sequence. ClearLogs empties the draw and spawn logs first.
    randomSeed = 1234;
    std::vector<int32_t> r;
    for (int i = 0; i < 9; ++i) r.push_back(GetRandom(30));
    randomSeed = 1234;
    ClearLogs();

    // One effect goes at the centre, then nine pairs at 40 degree steps. The inner effect of each
    // pair, at radius 80, stands still. The outer one, at 120, moves outward at unit speed. Each
    // pair takes one GetRandom(30) draw, which shifts only the angle used for y.
    SpawnBreakExplosionRing(300, 200, EffectKindLargeExplosion);
    CaptureSpawns();
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(9, 30));
    ASSERT_EQ(Effects().size(), 19u);
    EXPECT_DOUBLE_EQ(Effects()[0].x, 300);
    EXPECT_DOUBLE_EQ(Effects()[0].y, 200);
    for (int k = 0; k < 9; ++k) {
        const EffectSpawnRecord& inner = Effects()[1 + 2 * k];
        const EffectSpawnRecord& outer = Effects()[2 + 2 * k];
        double a = 40.0 * k;
        // Integer halves of the 96 px picture put the point back exactly.
        EXPECT_NEAR(inner.x, 300 + 80 * GetCosDegrees(a), 1e-9) << k;
        EXPECT_NEAR(inner.y, 200 + 80 * GetSinDegrees(a + r[k]), 1e-9) << k;
        EXPECT_NEAR(outer.x, 300 + 120 * GetCosDegrees(a), 1e-9) << k;
        EXPECT_NEAR(outer.y, 200 + 120 * GetSinDegrees(a + r[k]), 1e-9) << k;
        EXPECT_EQ(inner.velX, 0);
        EXPECT_EQ(inner.velY, 0);
        // The outer velocity uses the plain angle a, without the random shift applied to y.
        EXPECT_NEAR(outer.velX, GetCosDegrees(a), 1e-12) << k;
        EXPECT_NEAR(outer.velY, GetSinDegrees(a), 1e-12) << k;
    }
    for (const EffectSpawnRecord& e : Effects()) EXPECT_EQ(e.kind, EffectKindLargeExplosion);
}

TEST_F(KitFieldTest, TheRingPairsAloneLeaveTheCentreToTheCaller) {
    // Without the centre effect there are 18 effects, but it still takes the same nine draws.
    SpawnExplosionRingPairs(300, 200, EffectKindFadingExplosion);
    CaptureSpawns();
    EXPECT_EQ(Effects().size(), 18u);
    EXPECT_EQ(RandomDraws().size(), 9u);
}

struct SpreadCase {
    // Picture size, the margin taken off, and the expected scatter reach.
    double size;
    int32_t margin, spread;
};

class ScatterSpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ScatterSpreadTest, IntegerHalfLessTheMargin) {
    // An odd size loses its half pixel: 121 gives 60, and 60 - 40 = 20.
    EXPECT_EQ(GetScatterSpread(GetParam().size, GetParam().margin), GetParam().spread);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScatterSpreadTest,
                         ::testing::Values(SpreadCase{320, 80, 80}, SpreadCase{240, 30, 90}, SpreadCase{300, 40, 110},
                                           SpreadCase{176, 30, 58}, SpreadCase{121, 40, 20}));

// The reaches 80 and 90 match the first two GetRandom calls. The position is the centre plus the
// difference of two draws on each axis. The velocity is 2.0 along the fifth draw, an angle under
// 360.
TEST_F(KitFieldTest, ADeathScatterDrawsXXYYAngleInThatOrder) {
    randomSeed = 77;
    int32_t x1 = GetRandom(80), x2 = GetRandom(80), y1 = GetRandom(90), y2 = GetRandom(90), ang = GetRandom(360);
    randomSeed = 77;
    ClearLogs();

    SpawnDeathScatterExplosion(body, 80, 90, EffectKindLargeExplosion, 2.0);
    CaptureSpawns();
    EXPECT_EQ(RandomDraws(), (std::vector<int32_t>{80, 80, 90, 90, 360}));
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_DOUBLE_EQ(Effects()[0].x, 300 + (x1 - x2));
    EXPECT_DOUBLE_EQ(Effects()[0].y, 200 + (y1 - y2));
    EXPECT_NEAR(Effects()[0].velX, 2.0 * GetCosDegrees(ang), 1e-12);
    EXPECT_NEAR(Effects()[0].velY, 2.0 * GetSinDegrees(ang), 1e-12);
}

// ---- The flight home

struct FlightCase {
    // Used as the gtest case name.
    const char* name;
    ReturnFlight flight;
    double startDx, startDy;  // from home
    int arrivalFrame;         // frames of move-then-steer until moveState is -1
};

class ReturnFlightTest : public ::testing::TestWithParam<FlightCase> {};

// Each loop pass is one frame: the body moves by its velocity, then FlyEnemyHome steers it. A
// moveState of -1 means it has arrived, and the 1000 frame limit ends the test if it never does.
TEST_P(ReturnFlightTest, FliesStraightHomeAndSnapsOnto) {
    const FlightCase& c = GetParam();
    Enemy e{};
    e.homeX = 250;
    e.homeY = 100;
    e.posX = e.homeX + c.startDx;
    e.posY = e.homeY + c.startDy;
    // A non-zero state and timer are set so the test can see that arrival resets the timer to 0
    // and sets the state to -1.
    e.moveState = 2;
    e.moveTimer = 77;
    int frame = 0;
    double firstHeading = 0;
    while (e.moveState != -1 && frame < 1000) {
        ++frame;
        e.posX += e.velX;
        e.posY += e.velY;
        // On the first frame the velocity starts at zero, so this call only sets a velocity of
        // length flight.speed and returns its heading.
        double heading = FlyEnemyHome(&e, c.flight);
        if (frame == 1) {
            firstHeading = heading;
            EXPECT_NEAR(std::hypot(e.velX, e.velY), c.flight.speed, 1e-12);
        }
    }
    EXPECT_EQ(frame, c.arrivalFrame);
    // The heading reported on the first frame equals GetAngleToward called with home first and the
    // start point second.
    EXPECT_NEAR(firstHeading, GetAngleToward(e.homeX, e.homeY, e.homeX + c.startDx, e.homeY + c.startDy), 1e-12);
    // Arrival puts the position exactly on home, not merely near it.
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.moveTimer, 0);
    if (c.flight.stopsOnArrival) {
        EXPECT_EQ(e.velX, 0);
        EXPECT_EQ(e.velY, 0);
    } else {
        // Left as it was: the body drifts on by one more step.
        EXPECT_NEAR(std::hypot(e.velX, e.velY), c.flight.speed, 1e-12);
    }
}

// The two kinds of flight home: the fast one of Boss1, Boss2, MidBoss4 and
// MidBoss5, and the slow one of Boss3, Boss4, Boss6 and Boss7.
constexpr ReturnFlight kFastFlight = {2.0, 3.0, 0};
// The fields are speed, snap distance and whether to stop on arrival. A body snaps home only when
// it is strictly closer than the snap distance: 2.9 snaps at once against a snap distance of 3.0.
constexpr ReturnFlight kSlowFlight = {1.0, 2.0, 1};

// 50 px from home at 2 px a frame, the corner is 2 px away after 24 steps;
// 50.5 px away at 1 px a frame, 1.5 px away after 49. The first frame only
// steers.
INSTANTIATE_TEST_SUITE_P(
    Flights, ReturnFlightTest,
    ::testing::Values(FlightCase{"FastDownRight", kFastFlight, 30, 40, 25},
                      FlightCase{"FastUpLeft", kFastFlight, -40, -30, 25},
                      FlightCase{"FastStraightUp", kFastFlight, 0, 50, 25},
                      FlightCase{"SlowDownRight", kSlowFlight, 30.3, 40.4, 50},
                      FlightCase{"SlowStraightDown", kSlowFlight, 0, -50.5, 50},
                      FlightCase{"SlowLeft", kSlowFlight, -50.5, 0, 50},
                      FlightCase{"SlowUpRight", kSlowFlight, 30.3, -40.4, 50},
                      FlightCase{"AlreadyClose", kFastFlight, 2.9, 0, 1}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// A distance of exactly 3 is not under the fast flight's snap distance. The call only steers,
// setting a velocity of 2 px toward home, and leaves the position where it was.
TEST(ReturnFlightEdgeTest, ExactlyAtTheSnapDistanceIsNotYetHome) {
    Enemy e{};
    e.homeX = 200;
    e.homeY = 100;
    e.posX = 203;
    e.posY = 100;
    e.moveState = 2;
    FlyEnemyHome(&e, kFastFlight);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.posX, 203);
    EXPECT_NEAR(e.velX, -2.0, 1e-12);
    EXPECT_NEAR(e.velY, 0.0, 1e-6);
}

// ---- Parts

class PartPlacementTest : public BehaviorTest {
protected:
    // The body sits at (170, 100) and is 300 by 176. The two parts are spawned into partPool slots
    // 0 and 1, in that order.
    Enemy body{};
    void SetUp() override {
        BehaviorTest::SetUp();
        body.posX = 170;
        body.posY = 100;
        body.width = 300;
        body.height = 176;
        SpawnEnemyPart(0, -88, EnemyTypeMidBoss1LeftPart, 0, 5, 400);
        SpawnEnemyPart(0, -88, EnemyTypeMidBoss1RightPart, 0, 5, 400);
    }
};

TEST_F(PartPlacementTest, LowerCornersBySlot) {
    // A side of -1 puts the part at the body's left edge, x 170. A side of 1 puts it at 170 + 300
    // - 102 = 368. Both parts get y 100 + 176 - 64 - 24 = 188.
    PlaceEnemyPartAtBottomCorner(body, 0, -1, 24);
    PlaceEnemyPartAtBottomCorner(body, 1, 1, 24);
    EXPECT_EQ(partPool[0].posX, 170);
    EXPECT_EQ(partPool[0].posY, 100 + 176 - 64 - 24);
    EXPECT_EQ(partPool[1].posX, 170 + 300 - 102);
    EXPECT_EQ(partPool[1].posY, 100 + 176 - 64 - 24);
}

TEST_F(PartPlacementTest, AnEmptySlotIsLeftAloneAndTheOtherKeepsItsPlace) {
    // After ResetEnemy, slot 0 is empty. GetLiveEnemyPart returns null for an empty slot and for
    // indices outside 0..kPartPoolSize - 1.
    partPool[0].ResetEnemy();
    EXPECT_EQ(GetLiveEnemyPart(0), nullptr);
    EXPECT_EQ(GetLiveEnemyPart(1), &partPool[1]);
    EXPECT_EQ(GetLiveEnemyPart(-1), nullptr);
    EXPECT_EQ(GetLiveEnemyPart(kPartPoolSize), nullptr);
    // The placement calls on empty slot 0 change nothing, so its reset position stays (0, 0).
    // PlaceEnemyPartAtSide uses the same right-edge x of 368 and takes the given y of 148 as it
    // is.
    PlaceEnemyPartAtBottomCorner(body, 0, -1, 24);
    PlaceEnemyPartAtSide(body, 1, 1, 148);
    PlaceEnemyPart(0, 1, 2);
    EXPECT_EQ(partPool[0].posX, 0);
    EXPECT_EQ(partPool[0].posY, 0);
    EXPECT_EQ(partPool[1].posX, 368);
    EXPECT_EQ(partPool[1].posY, 148);
}

}  // namespace
