// Boss7's seven patterns: their cadences, counts, kinds and turns, the same
// bullets on every difficulty, and a burst into a nearly full pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/behavior_kit.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "finalbosses/boss7_patterns.h"
#include "support/boss_fixture.h"

namespace {

// Indexed by pattern number, so slot 0 holds nullptr and patterns 1 to 7 sit at their own numbers;
// every caller here passes only 1 to 7.
constexpr EnemyPattern kPatterns[] = {nullptr,           FireBoss7Pattern1, FireBoss7Pattern2, FireBoss7Pattern3,
                                      FireBoss7Pattern4, FireBoss7Pattern5, FireBoss7Pattern6, FireBoss7Pattern7};

// The patterns are called directly rather than through the boss's update, so the fixture sets the
// pattern level and counts updates itself, with Boss7 at (150, 100) and the player at (320, 400).
class Boss7PatternTest : public BossBehaviorTest {
protected:
    void SetUp() override {
        BossBehaviorTest::SetUp();
        SpawnBoss(150, 100, EnemyTypeBoss7);
        PlacePlayer(320, 400);
    }
    // Calls a pattern `calls` times at a pattern level, logging each call as
    // an update.
    void Fire(int pattern, int calls, int32_t level = 2) {
        // updatesRun is raised before the call, so the first call is logged as update 1 and a
        // pattern's patternTimer t shows up as update t + 1. CaptureSpawns then files the call's
        // bullets under that update.
        for (int i = 0; i < calls; ++i) {
            body->patternLevel = level;
            ++updatesRun;
            kPatterns[pattern](*body, 0);
            CaptureSpawns();
        }
    }
    // Counts the bullets of one kind spawned on one logged update; each matching bullet adds the
    // bool's value of 1.
    int CountOfUpdate(int update, int32_t kind) const {
        int n = 0;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(update)) n += b.kind == kind;
        return n;
    }
};

// ---- Every difficulty alike

class Boss7SameOnEveryLevelTest : public Boss7PatternTest, public ::testing::WithParamInterface<int> {};

// Runs the same pattern 400 times at level 0 and at level 2 from one copied Enemy state. It
// compares kind, angle, speed and x bullet by bullet, in spawn order.
TEST_P(Boss7SameOnEveryLevelTest, HeavenAndHellFireTheSameBullets) {
    const int pattern = GetParam();
    // Pattern 7 fires from the halo ring: put the points somewhere.
    for (int i = 0; i < 18; ++i) body->gunX[i] = 200 + 10 * i, body->gunY[i] = 120;
    // Taken after the gun points are set, so both runs see the same halo ring.
    const Enemy start = *body;
    Fire(pattern, 400, 0);
    const std::vector<BulletSpawnRecord> heaven = Bullets();
    ClearLogs();
    *body = start;
    updatesRun = 0;
    Fire(pattern, 400, 2);
    ASSERT_EQ(Bullets().size(), heaven.size());
    // Makes sure the pattern fires at all within 400 calls, so the equal counts are not two empty
    // lists.
    ASSERT_FALSE(heaven.empty());
    for (size_t i = 0; i < heaven.size(); ++i) {
        EXPECT_EQ(Bullets()[i].kind, heaven[i].kind);
        EXPECT_EQ(Bullets()[i].angle, heaven[i].angle);
        EXPECT_EQ(Bullets()[i].speed, heaven[i].speed);
        EXPECT_EQ(Bullets()[i].x, heaven[i].x);
    }
}

// Range is half-open, so this runs patterns 1 to 7.
INSTANTIATE_TEST_SUITE_P(Patterns, Boss7SameOnEveryLevelTest, ::testing::Range(1, 8));

// ---- Pattern 1

TEST_F(Boss7PatternTest, Pattern1FiresFiveTurningRingsThenSmallOnesEvery36Frames) {
    // 72 calls cover two 36-frame cycles. Each cycle has five rings 3 frames apart (updates 1 to
    // 13), then one small ring 24 frames after the first ring (update 25), and the next cycle
    // starts at 37.
    Fire(1, 72);
    std::vector<int> firing = FiringUpdates();
    EXPECT_EQ(firing, (std::vector<int>{1, 4, 7, 10, 13, 25, 37, 40, 43, 46, 49, 61}));
    EXPECT_EQ(CountOfUpdate(1, EnemyBulletKindMediumOrientedA), 60);
    EXPECT_EQ(CountOfUpdate(25, EnemyBulletKindSmall), 60);
    // Even cycles turn by -1 a ring, odd ones by +1, from the aim of ring 0.
    const double aim = BulletsOfUpdate(1)[0].angle;
    // Ring k fires on update 1 + 3k. In the first cycle it turns by -k, so update 13 is ring 4 at
    // aim - 4.
    EXPECT_DOUBLE_EQ(BulletsOfUpdate(4)[0].angle, aim - 1);
    EXPECT_DOUBLE_EQ(BulletsOfUpdate(13)[0].angle, aim - 4);
    const double aim2 = BulletsOfUpdate(37)[0].angle;
    EXPECT_DOUBLE_EQ(BulletsOfUpdate(40)[0].angle, aim2 + 1);
    EXPECT_NEAR(BulletsOfUpdate(1)[0].y, body->centerY - 20, 1e-9);
}

// ---- Pattern 2

TEST_F(Boss7PatternTest, Pattern2AlternatesItsEmittersAndFires720InOneFrame) {
    Fire(2, 200);
    // Offsets of each emitter from the body's centre, in spawn order.
    std::vector<double> emitterX;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindVolleyEmitter) emitterX.push_back(b.x - body->centerX);
    EXPECT_EQ(emitterX, (std::vector<double>{-64, 64, -64}));  // patternTimer 0, 70, 140
    EXPECT_EQ(BulletsOfUpdate(96).size(), 720u);               // patternTimer 95
    EXPECT_EQ(BulletsOfUpdate(191).size(), 720u);              // 190
    EXPECT_EQ(body->volleyCounter, 2);
}

// Fills the pool to 500 free slots and sets patternTimer to 95, so a single call is the 720-bullet
// burst. Only 500 of its bullets find a slot; ownerSerial separates them from the filler. The
// volley counter and timer still advance as on a full burst.
TEST_F(Boss7PatternTest, Pattern2IntoANearlyFullPoolLosesOnlyWhatFindsNoSlot) {
    for (int i = 0; i < kEnemyBulletPoolSize - 500; ++i) SpawnEnemyBullet(320, 240, EnemyBulletKindSmall, 90, 0, 1);
    body->patternTimer = 95;
    FireBoss7Pattern2(*body, 0);
    int live = 0, ours = 0;
    for (const EnemyBullet& b : enemyBulletPool) {
        live += b.active == 1;
        ours += b.active == 1 && b.ownerSerial == body->serial;
    }
    EXPECT_EQ(live, kEnemyBulletPoolSize);
    EXPECT_EQ(ours, 500);
    EXPECT_EQ(body->volleyCounter, 1);
    EXPECT_EQ(body->patternTimer, 96);
}

// ---- Pattern 3

TEST_F(Boss7PatternTest, Pattern3FiresMirroredEllipsesEvery30AndReaimingRingsFrom180) {
    // 271 calls reach patternTimer 270. Ellipses fire at every multiple of 30, and re-aiming
    // bullets only from 180, every 90 frames.
    Fire(3, 271);
    EXPECT_EQ(BulletsOfUpdate(1).size(), 120u);  // 30 directions, four each
    EXPECT_EQ(BulletsOfUpdate(31).size(), 120u);
    // patternTimer 180 and 270: the ellipses and 108 re-aiming bullets.
    EXPECT_EQ(CountOfUpdate(181, EnemyBulletKindReaim), 108);
    EXPECT_EQ(CountOfUpdate(271, EnemyBulletKindReaim), 108);
    EXPECT_EQ(CountOfUpdate(91, EnemyBulletKindReaim), 0);
    // The two ellipses mirror each other about the body's centre line.
    const std::vector<BulletSpawnRecord> first = BulletsOfUpdate(31);
    // Offsets from the centre line are equal and opposite, at the same height.
    EXPECT_NEAR(first[0].x - body->centerX, -(first[1].x - body->centerX), 1e-9);
    EXPECT_EQ(first[0].y, first[1].y);
}

// ---- Pattern 4

TEST_F(Boss7PatternTest, Pattern4GrowsTwoHexagonsAboutTheFieldCentreAndRingsEachPointEvery120From240) {
    // Moving the body shows that the hexagons centre on the field point (320, 240), not on the
    // body.
    body->posX += 60;  // wherever the body is
    Fire(4, 481);
    EXPECT_EQ(body->orbitRadiusX, 132);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(std::hypot(body->gunX[i] - 320, body->gunY[i] - 240), 132, 1e-9);
    // Rings of 144 small bullets come at patternTimer 240, 360 and 480, and none at 120 or 200.
    for (int update : {241, 361, 481}) EXPECT_EQ(CountOfUpdate(update, EnemyBulletKindSmall), 144) << update;
    EXPECT_EQ(CountOfUpdate(121, EnemyBulletKindSmall), 0);
    EXPECT_EQ(CountOfUpdate(201, EnemyBulletKindSmall), 0);
    // From 123 every 3 frames: hexagon 1's pairs; from 201 hexagon 2's too;
    // from 301 the exit aimers while the shot count is below 3.
    EXPECT_EQ(BulletsOfUpdate(124).size(), 12u);
    EXPECT_EQ(BulletsOfUpdate(202).size(), 24u);
    // Shot counts 0-2 of each 20 ticks, once past 300: patternTimer 303-309.
    EXPECT_EQ(CountOfUpdate(301, EnemyBulletKindExitAimer), 0);
    EXPECT_EQ(CountOfUpdate(304, EnemyBulletKindExitAimer), 6);
    EXPECT_EQ(CountOfUpdate(310, EnemyBulletKindExitAimer), 6);
    EXPECT_EQ(CountOfUpdate(313, EnemyBulletKindExitAimer), 0);
}

// The radius grows by 2 a call: 130 after 65 calls, 132 on the 66th, and it then holds at 132.
TEST_F(Boss7PatternTest, Pattern4StartsFromTheRadiusItHasAndReaches132After66Frames) {
    Fire(4, 65);
    EXPECT_EQ(body->orbitRadiusX, 130);
    Fire(4, 1);
    EXPECT_EQ(body->orbitRadiusX, 132);
    Fire(4, 1);
    EXPECT_EQ(body->orbitRadiusX, 132);
}

// ---- Pattern 5

struct RingStepCase {
    // Input to GetBoss7RingStep; step is the expected spacing in degrees.
    int32_t shotCounter;
    int32_t step;
};

class Boss7RingStepTest : public ::testing::TestWithParam<RingStepCase> {};

// Each cut-over count (30, 60, 90, 120, 150, 180) is checked, with the count just below it where
// given and a large count past the last one.
TEST_P(Boss7RingStepTest, ChangesOnlyOnItsShotCounts) { EXPECT_EQ(GetBoss7RingStep(GetParam().shotCounter), GetParam().step); }

INSTANTIATE_TEST_SUITE_P(Counts, Boss7RingStepTest,
                         ::testing::Values(RingStepCase{0, 90}, RingStepCase{29, 90}, RingStepCase{30, 45},
                                           RingStepCase{59, 45}, RingStepCase{60, 30}, RingStepCase{90, 20},
                                           RingStepCase{120, 15}, RingStepCase{149, 15}, RingStepCase{150, 10},
                                           RingStepCase{179, 10}, RingStepCase{180, 5}, RingStepCase{5000, 5}));

// Shot sc fires on update 1 + 3sc. The ring size is 360 over the step, so the steps 90, 45, 30,
// 20, 15, 10 and 5 give 4, 8, 12, 18, 24, 36 and 72 bullets.
TEST_F(Boss7PatternTest, Pattern5RingsFillInFrom4To72) {
    Fire(5, 3 * 190);
    std::vector<int> ringSizes;
    for (int sc : {0, 29, 30, 60, 90, 120, 150, 180, 189}) {
        ringSizes.push_back(CountOfUpdate(1 + 3 * sc, EnemyBulletKindMediumOrientedB));
    }
    EXPECT_EQ(ringSizes, (std::vector<int>{4, 4, 8, 12, 18, 24, 36, 72, 72}));
    EXPECT_NEAR(body->patternSpeedA, 5.1, 1e-9);
    EXPECT_EQ(body->patternAngleA, 5);
    // The turning ring of 12, every 8 frames.
    EXPECT_EQ(CountOfUpdate(1, EnemyBulletKindMediumOrientedA), 12);
    EXPECT_EQ(CountOfUpdate(9, EnemyBulletKindMediumOrientedA), 12);
}

// ---- Pattern 6

TEST_F(Boss7PatternTest, Pattern6AlternatesSidesWhileTheAimStaysLeft) {
    // 181 calls cover volleys at patternTimer 0, 90 and 180. Even volleys come from the right
    // emitter and odd ones from the left.
    Fire(6, 181);
    const std::vector<BulletSpawnRecord> even = BulletsOfUpdate(1), odd = BulletsOfUpdate(91);
    ASSERT_EQ(even.size(), 18u);
    ASSERT_EQ(odd.size(), 18u);
    EXPECT_EQ(even[0].x, body->centerX + 64);
    EXPECT_EQ(odd[0].x, body->centerX - 64);
    // The aim runs from the left emitter to the player at (320, 400), using pi rounded to single
    // precision. Both sides fire at that aim minus 180.
    const double aim = std::atan2(400 - body->centerY, 320 - (body->centerX - 64)) * 180 / 3.1415927410125732;
    EXPECT_NEAR(even[0].angle, aim - 180, 1e-9);
    EXPECT_NEAR(odd[0].angle, aim - 180, 1e-9);
    EXPECT_EQ(BulletsOfUpdate(181).size(), 18u);
}

// ---- Pattern 7

TEST_F(Boss7PatternTest, Pattern7CurtainsFromTheHaloAndTwelveRingCarriers) {
    // Pattern 7 fires its curtains from gun points 0 to 17, so these give them distinct places.
    for (int i = 0; i < 18; ++i) body->gunX[i] = 200 + 10 * i, body->gunY[i] = 120;
    Fire(7, 151);
    EXPECT_EQ(CountOfUpdate(1, EnemyBulletKindRingCarrier), 12);
    EXPECT_EQ(CountOfUpdate(151, EnemyBulletKindRingCarrier), 12);
    EXPECT_EQ(CountOfUpdate(91, EnemyBulletKindLargeOrientedC), 0);  // patternTimer 90 is not above 90
    EXPECT_EQ(CountOfUpdate(121, EnemyBulletKindLargeOrientedC), 54);
    EXPECT_EQ(CountOfUpdate(151, EnemyBulletKindLargeOrientedC), 54);
    // Six up and six down, 1.0 to 3.5 px a frame.
    const std::vector<BulletSpawnRecord> carriers = BulletsOfUpdate(1);
    // Carriers alternate -90 (up) and 90 (down), and each pair is 0.5 px a frame faster than the
    // one before. Index 10 is the sixth pair: 1.0 + 5 × 0.5 = 3.5.
    EXPECT_EQ(carriers[0].angle, -90);
    EXPECT_EQ(carriers[1].angle, 90);
    EXPECT_EQ(carriers[10].speed, 3.5);
}

}  // namespace
