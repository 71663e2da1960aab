// Degree math and the random generator: the values replays depend on.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/player.h"
#include "runtime/game_math.h"

namespace {

// Seed 10 steps to 488281251, and 488281251 % 100 gives the first draw, 51; each later draw comes
// from the next step the same way.
TEST(GetRandomTest, SixDrawsFromSeedTen) {
    randomSeed = 10;
    const int expected[] = {51, 36, 47, 6, 43, 68};
    for (int value : expected) EXPECT_EQ(GetRandom(100), value);
}

TEST(GetRandomTest, SeedWrapsAsThirtyTwoBitArithmetic) {
    randomSeed = 10;
    GetRandom(100);
    // One step is seed * 48828125 + 1 taken modulo 2^32 and read back as a signed 32-bit value, so
    // 10 becomes 488281251.
    EXPECT_EQ(randomSeed, 488281251);
    GetRandom(100);
    EXPECT_EQ(randomSeed, static_cast<int32_t>(static_cast<uint32_t>(488281251) * 48828125u + 1u));
}

struct RandomArgumentCase {
    int n;
    int expected;
    // Whether the call is expected to move randomSeed away from 10.
    bool advances;
};

class GetRandomArgumentTest : public ::testing::TestWithParam<RandomArgumentCase> {};

TEST_P(GetRandomArgumentTest, ZeroAndNegativeLeaveTheSeedAlone) {
    const RandomArgumentCase& c = GetParam();
    randomSeed = 10;
    EXPECT_EQ(GetRandom(c.n), c.expected);
    EXPECT_EQ(randomSeed != 10, c.advances);
}

// A bound of zero or below returns 0 and leaves the seed alone, while a bound of 1 also returns 0
// but still steps the seed.
INSTANTIATE_TEST_SUITE_P(Arguments, GetRandomArgumentTest,
                         ::testing::Values(RandomArgumentCase{0, 0, false}, RandomArgumentCase{-5, 0, false},
                                           RandomArgumentCase{1, 0, true}, RandomArgumentCase{100, 51, true}));

TEST(GetRandomTest, NegativeSeedsGiveTheAbsoluteRemainder) {
    randomSeed = -7;
    // The stepped seed can be negative, and C++ % keeps the dividend's sign, so the expected value
    // takes the absolute remainder.
    int32_t next = static_cast<int32_t>(static_cast<uint32_t>(-7) * 48828125u + 1u);
    EXPECT_EQ(GetRandom(1000), std::abs(next % 1000));
}

// Angle helpers that aim at the player read these hit-centre fields, so the tests place the target
// there.
void PlaceHitCenter(double x, double y) {
    player.hitCenterX = x;
    player.hitCenterY = y;
}

struct SnapCase {
    double targetAngle;  // true direction from the origin to the hit centre
    int step;
    double expected;
};

class SnappedAngleTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnappedAngleTest, TruncatesTowardZero) {
    const SnapCase& c = GetParam();
    double radians = c.targetAngle * 3.14159265358979323846 / 180.0;
    // Puts the hit centre 100 units from the origin at the case's exact angle.
    PlaceHitCenter(100.0 * std::cos(radians), 100.0 * std::sin(radians));
    EXPECT_EQ(GetSnappedAngleToPlayer(0.0, 0.0, c.step), c.expected);
}

// With step 45, -100.7 / 45 = -2.24 truncates to -2, giving -90 rather than -135. Step 0 and step
// 1 both truncate to whole degrees, giving -100.
INSTANTIATE_TEST_SUITE_P(Steps, SnappedAngleTest,
                         ::testing::Values(SnapCase{-100.7, 45, -90.0}, SnapCase{-100.7, 0, -100.0},
                                           SnapCase{100.7, 45, 90.0}, SnapCase{44.9, 45, 0.0},
                                           SnapCase{135.2, 45, 135.0}, SnapCase{-100.7, 1, -100.0}));

struct AngleSignCase {
    double toX, toY;  // target relative to the point (0, 0)
    bool playerAngleNegative;
};

class AngleSignTest : public ::testing::TestWithParam<AngleSignCase> {};

// The expected sign is recorded per case; the general and centre angles must stay within [0, 360)
// for every case.
TEST_P(AngleSignTest, OnlyTheAngleToThePlayerGoesNegative) {
    const AngleSignCase& c = GetParam();
    PlaceHitCenter(c.toX, c.toY);
    player.centerX = c.toX;
    player.centerY = c.toY;
    EXPECT_EQ(GetAngleToPlayer(0.0, 0.0) < 0.0, c.playerAngleNegative);
    EXPECT_GE(GetAngleToward(c.toX, c.toY, 0.0, 0.0), 0.0);
    EXPECT_LT(GetAngleToward(c.toX, c.toY, 0.0, 0.0), 360.0);
    EXPECT_GE(GetAngleToPlayerCenter(0.0, 0.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Targets, AngleSignTest,
                         ::testing::Values(AngleSignCase{10, -10, true}, AngleSignCase{-10, -1, true},
                                           AngleSignCase{10, 10, false}, AngleSignCase{-10, 0, false},
                                           AngleSignCase{0, 0, false}));

TEST(AngleTest, UsesTheSinglePrecisionPi) {
    // The conversion factor is compared exactly, and sine and cosine must use it rather than the
    // exact pi.
    EXPECT_EQ(kRadiansPerDegree, 0.017453293005625408);
    EXPECT_EQ(GetCosDegrees(60.0), std::cos(60.0 * 0.017453293005625408));
    EXPECT_EQ(GetSinDegrees(-30.0), std::sin(-30.0 * 0.017453293005625408));
    // Straight left never quite reaches 180 with this pi.
    double left = GetVectorAngle(-1.0, 0.0);
    EXPECT_LT(left, 180.0);
    EXPECT_GT(left, 179.9999);
    EXPECT_EQ(GetVectorAngle(0.0, 0.0), 0.0);
    // Up is a negative angle, so the 360 form adds a full turn to it.
    EXPECT_DOUBLE_EQ(GetVectorAngle360(0.0, -1.0), 360.0 + GetVectorAngle(0.0, -1.0));
}

TEST(GetSignTest, ZeroIsNegative) {
    // Zero counts as negative here.
    EXPECT_EQ(GetSign(0), -1);
    EXPECT_EQ(GetSign(5), 1);
    EXPECT_EQ(GetSign(-3), -1);
}

TEST(GetDistanceTest, RoundsEachDifferenceFirst) {
    // Differences of 3 and 4 give a distance of 5.
    EXPECT_EQ(GetDistance(1.0, 2.0, 4.0, 6.0), 5.0);
    EXPECT_EQ(GetDifference(3.0, 5.0), -2.0);
}

TEST(TestBoxOverlapTest, AnyZeroValueMeansNoOverlap) {
    EXPECT_EQ(TestBoxOverlap(1, 1, 10, 10, 5, 5, 15, 15), 1);
    EXPECT_EQ(TestBoxOverlap(0, 1, 10, 10, 5, 5, 15, 15), 0);
    // A box ending at 4 stays clear of one starting at 5.
    EXPECT_EQ(TestBoxOverlap(1, 1, 4, 4, 5, 5, 15, 15), 0);
}

}  // namespace
