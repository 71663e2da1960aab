// The stage-2 enemies and the two carriers: their flight, their fire gates
// and every fire pattern on HEAVEN, ORIGINAL and HELL, DOOM firing HELL's,
// the CrossingFighter's death shot and the battleship's life and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"
#include "support/enemy_fixture.h"

namespace {

// Turns a difficulty into the suffix that names each parameterized case; the difficulty must lie
// in 0 to 3 to index the four names.
std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// Every bullet was aimed at the player from (x, y) plus an offset.
void ExpectAimedFrom(const BulletSpawnRecord& b, double fromX, double fromY, double offset) {
    // The expected angle is the player angle from the given point plus the offset, compared within
    // 1e-9 so that rounding in the addition cannot fail the check.
    EXPECT_NEAR(b.angle, GetAngleToPlayer(fromX, fromY) + offset, 1e-9);
}

// Adding each comparison as 0 or 1 counts only active items of the given kind; inactive pool slots
// with a stale kind are skipped.
int CountLiveItems(int32_t kind) {
    int n = 0;
    for (const Item& item : itemPool) n += item.active == 1 && item.itemKind == kind;
    return n;
}

using Stage2EnemyTest = BehaviorTest;

// ---- CrossingFighter ---------------------------------------------------------

struct CrossingCase {
    int32_t difficulty;
    std::vector<int> firingUpdates;  // over its whole crossing
    double speed;
};

// Each CrossingCase gives the updates it fires on and its bullet speed for one difficulty; DOOM's
// case repeats HELL's numbers.
class CrossingFighterTest : public BehaviorTest, public ::testing::WithParamInterface<CrossingCase> {};

// Spawned right of the field, it fires from its first update on, before it
// is on screen, and is gone once it has crossed: 95 updates.
TEST_P(CrossingFighterTest, FiresFromItsSpawnOnAtTheAimCutToTensOfDegrees) {
    const CrossingCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 420);
    // Playfield x 336 becomes screen x 170 + 336, right of the field, which is why it stays
    // pending after its first update.
    Enemy& e = SpawnOne(336, 100, EnemyTypeCrossingFighter, 0);
    const int32_t serial = e.serial;
    RunUpdates(1);
    EXPECT_EQ(e.velX, -4.0);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_EQ(e.screenState, EnemyScreenStatePending);
    // 120 updates in all, well past the 95 it needs. The serial check keeps a new enemy reusing
    // the same pool slot from passing as the fighter.
    RunUpdates(119);
    EXPECT_FALSE(e.active == 1 && e.serial == serial) << "it never left";
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    for (const BulletSpawnRecord& b : Bullets()) {
        EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedA);
        EXPECT_DOUBLE_EQ(b.speed, c.speed);
        // The angle must equal the 10-degree snapped aim, be a whole multiple of 10 and differ
        // from the raw aim; player (250, 420) is placed so that the raw and snapped angles differ.
        EXPECT_EQ(b.angle, GetSnappedAngleToPlayer(b.x, b.y, 10));
        EXPECT_EQ(std::fmod(b.angle, 10.0), 0.0);
        EXPECT_NE(b.angle, GetAngleToPlayer(b.x, b.y));
    }
    EXPECT_EQ(Bullets().size(), c.firingUpdates.size());
    // The first shot leaves from its spawn point beside the field.
    if (c.firingUpdates.front() == 1) {
        // Only when it fires on update 1 is the first bullet still at the spawn point: screen x
        // 170 + 336 = 506.
        EXPECT_DOUBLE_EQ(Bullets().front().x, 170 + 336);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CrossingFighterTest,
                         ::testing::Values(CrossingCase{DifficultyHeaven, {61}, 2.5},
                                           CrossingCase{DifficultyOriginal, {1, 31, 61, 91}, 5.0},
                                           CrossingCase{DifficultyHell, {1, 16, 31, 46, 61, 76, 91}, 3.5},
                                           CrossingCase{DifficultyDoom, {1, 16, 31, 46, 61, 76, 91}, 3.5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage2EnemyTest, ACrossingFighterOfVariantOneCrossesRightward) {
    // Variant 1 starts left of the field at playfield x -36 and takes +4 instead of -4.
    Enemy& e = SpawnOne(-36, 40, EnemyTypeCrossingFighter, 1);
    RunUpdates(2);
    EXPECT_EQ(e.velX, 4.0);
    // After two updates the centre has moved by one 4-pixel step only: 170 - 36 + 4 = 138.
    EXPECT_DOUBLE_EQ(e.centerX, 170 - 36 + 4);
}

struct CrossingKillCase {
    const char* name;
    int32_t difficulty;
    int deathShots;
};

class CrossingFighterKillTest : public BehaviorTest, public ::testing::WithParamInterface<CrossingKillCase> {};

// Shot down on screen: on HELL and DOOM two slow bullets of kind 1, 10
// degrees either side of the player.
TEST_P(CrossingFighterKillTest, ItsDeathShotIsTwoBulletsBesideTheAim) {
    const CrossingKillCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 420);
    Enemy& e = SpawnOne(250, 100, EnemyTypeCrossingFighter, 0);
    RunUpdates(3);
    // Zeroing hit points after three updates makes the next update the kill; ClearLogs leaves only
    // that update's spawns to inspect.
    e.hitPoints = 0;
    ClearLogs();
    // The death shot leaves from where that update's move puts it, one -4 step left of the current
    // centre.
    const double x = e.centerX - 4, y = e.centerY;  // where the next update moves it
    RunUpdates(1);
    ASSERT_EQ(e.active, 0);
    std::vector<BulletSpawnRecord> shots;
    // Its regular fire uses MediumOrientedA, so keeping only MediumOrientedB leaves just the death
    // shot.
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindMediumOrientedB) shots.push_back(b);
    ASSERT_EQ(static_cast<int>(shots.size()), c.deathShots);
    for (int i = 0; i < c.deathShots; ++i) {
        EXPECT_DOUBLE_EQ(shots[i].speed, 1.5);
        EXPECT_DOUBLE_EQ(shots[i].x, x);
        // The first death bullet is 10 degrees below the aim and the second 10 above, both from
        // the moved position.
        ExpectAimedFrom(shots[i], x, y, i == 0 ? -10 : 10);
    }
}

// ORIGINAL is included to show that no death shot is fired below HELL.
INSTANTIATE_TEST_SUITE_P(Kills, CrossingFighterKillTest,
                         ::testing::Values(CrossingKillCase{"Hell", DifficultyHell, 2},
                                           CrossingKillCase{"Doom", DifficultyDoom, 2},
                                           CrossingKillCase{"Original", DifficultyOriginal, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- RingGunship -------------------------------------------------------------

struct RingGunshipCase {
    int32_t difficulty;
    std::vector<int> firingUpdates;
    // The first update's volley size: HEAVEN 13 pairs = 26, ORIGINAL 1 shot + 32 = 33, HELL 1
    // stream shot + 39 = 40.
    int firstUpdateBullets;
    // The bounds passed to the random draws made in the first update; HEAVEN draws nothing.
    std::vector<int32_t> firstUpdateDraws;
};

class RingGunshipTest : public BehaviorTest, public ::testing::WithParamInterface<RingGunshipCase> {};

// Its top starts at screen y 2 and sinks 1 px a frame from the second
// update: the gate (top above y 240) closes after update 238.
TEST_P(RingGunshipTest, FiresItsBlocksWhileItsTopIsAboveTheLine) {
    const RingGunshipCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(150, 50, EnemyTypeRingGunship, 0);
    RunUpdates(1);
    EXPECT_EQ(RandomDraws(), c.firstUpdateDraws);
    RunUpdates(299);
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    EXPECT_EQ(static_cast<int>(BulletsOfUpdate(1).size()), c.firstUpdateBullets);
    // After 300 updates it still sinks at 1 px per frame, and its side sway is 0.2 times the sine
    // of twice the 299 behaviour frames.
    EXPECT_EQ(e.velY, 1.0);
    EXPECT_NEAR(e.velX, 0.2 * GetSinDegrees(2 * 299), 1e-12);
}

// Every value from first to last inclusive in steps of step; Every(1, 238, 45) gives 1, 46, 91,
// 136, 181, 226, and first > last gives an empty list.
std::vector<int> Every(int first, int last, int step) {
    std::vector<int> v;
    for (int u = first; u <= last; u += step) v.push_back(u);
    return v;
}

// Union of two update lists, sorted and without duplicates, since an update where both patterns
// fire counts once; Every(1, 238, 20) and Every(1, 238, 45) share 1 and 181.
std::vector<int> Merge(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// HELL's stream fires on six of every twelve 5-call ticks.
std::vector<int> HellStreamUpdates() {
    std::vector<int> v;
    for (int k = 0; 1 + 5 * k <= 238; ++k)
        if (k % 12 < 6) v.push_back(1 + 5 * k);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RingGunshipTest,
    ::testing::Values(RingGunshipCase{DifficultyHeaven, {1, 61, 121, 181}, 26, {}},
                      // A single shot every 20 calls and a ring of 32 every 45.
                      RingGunshipCase{DifficultyOriginal, Merge(Every(1, 238, 20), Every(1, 238, 45)), 33, {20, 20}},
                      // The stream and the fixed ring of 39 every 24 calls.
                      RingGunshipCase{DifficultyHell, Merge(HellStreamUpdates(), Every(1, 238, 24)), 40, {5, 5}}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage2EnemyTest, TheHeavenRingGunshipRingHasTwoPairsOnOneLine) {
    SetDifficulty(DifficultyHeaven);
    PlacePlayer(280, 420);
    Enemy& e = SpawnOne(150, 50, EnemyTypeRingGunship, 0);
    RunUpdates(1);
    const std::vector<BulletSpawnRecord>& v = Bullets();
    ASSERT_EQ(v.size(), 26u);
    // The ring is aimed from 48 px below the centre, where every bullet also starts.
    const double aim = GetAngleToPlayer(e.centerX, e.centerY + 48);
    for (int i = 0; i < 13; ++i) {
        const BulletSpawnRecord& small = v[2 * i];
        const BulletSpawnRecord& large = v[2 * i + 1];
        EXPECT_EQ(small.kind, EnemyBulletKindSmall);
        EXPECT_EQ(large.kind, EnemyBulletKindLargeB);
        EXPECT_DOUBLE_EQ(small.speed, 2.5);
        EXPECT_DOUBLE_EQ(large.speed, 2.0);
        // Pair i lies at aim - 165 + 30i. Thirteen pairs span 360 degrees, so the last pair runs
        // along the first pair's line.
        EXPECT_NEAR(small.angle, aim + (-180 + 30 * i) + 15, 1e-9);
        EXPECT_EQ(small.angle, large.angle);
        EXPECT_DOUBLE_EQ(small.y, e.centerY + 48);
    }
    // -180 and +180 are one line.
    EXPECT_NEAR(v[24].angle - v[0].angle, 360, 1e-9);
}

TEST_F(Stage2EnemyTest, TheOriginalRingGunshipJittersItsSingleShotByTwoDraws) {
    SetDifficulty(DifficultyOriginal);
    PlacePlayer(280, 420);
    Enemy& e = SpawnOne(150, 50, EnemyTypeRingGunship, 0);
    // The two draws the shot will use, taken ahead and put back.
    const int32_t seed = randomSeed;
    const int32_t r1 = GetRandom(20);
    const int32_t r2 = GetRandom(20);
    randomSeed = seed;
    ClearLogs();
    RunUpdates(1);
    const std::vector<BulletSpawnRecord>& v = Bullets();
    ASSERT_EQ(v.size(), 33u);
    EXPECT_EQ(v[0].kind, EnemyBulletKindLargeOrientedC);
    EXPECT_DOUBLE_EQ(v[0].speed, 3.5);
    const double aim = GetAngleToPlayer(e.centerX, e.centerY + 48);
    // The single shot is the aim moved by the first draw less the second, r1 - r2.
    EXPECT_NEAR(v[0].angle, aim + r1 - r2, 1e-9);
    // Then the ring of 16 pairs, 24 degrees apart from aim - 168.
    for (int i = 0; i < 16; ++i) {
        // Pair i: the 4.5 bullet at aim - 168 + 24i, and the 5.0 bullet after it.
        EXPECT_NEAR(v[1 + 2 * i].angle, aim - 180 + 24 * i + 12, 1e-9);
        EXPECT_DOUBLE_EQ(v[1 + 2 * i].speed, 4.5);
        EXPECT_DOUBLE_EQ(v[2 + 2 * i].speed, 5.0);
    }
}

TEST_F(Stage2EnemyTest, TheHellRingGunshipFixedRingShiftsOnEveryOtherVolley) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(280, 420);
    SpawnOne(150, 50, EnemyTypeRingGunship, 0);
    RunUpdates(49);
    // The fixed ring fires every 24 calls; only the middle volley (update 25) is turned by 15
    // degrees.
    for (int update : {1, 25, 49}) {
        std::vector<BulletSpawnRecord> ring;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(update))
            if (b.kind == EnemyBulletKindLargeOrientedC) ring.push_back(b);
        ASSERT_EQ(ring.size(), 39u) << update;
        const double c = update == 25 ? 15 : 0;
        for (int i = 0; i < 13; ++i) {
            const double a = -180 + 30 * i;
            // Exact equality shows the ring ignores the player: each of the 13 directions gets a
            // triple at -4, 0 and +4 degrees, the middle one faster.
            EXPECT_EQ(ring[3 * i].angle, a + c - 4);
            EXPECT_EQ(ring[3 * i + 1].angle, a + c);
            EXPECT_EQ(ring[3 * i + 2].angle, a + c + 4);
            EXPECT_EQ(ring[3 * i].speed, 3.5);
            EXPECT_EQ(ring[3 * i + 1].speed, 4.0);
            EXPECT_EQ(ring[3 * i + 2].speed, 3.5);
        }
    }
    // Two draws of 5 for each stream shot, and nothing else.
    int streamShots = 0;
    for (const BulletSpawnRecord& b : Bullets()) streamShots += b.kind == EnemyBulletKindSmall;
    EXPECT_EQ(streamShots, 6);  // ticks 0-5; ticks 6-9 rest
    // Twelve draws with bound 5 are the six stream shots times two, so the ring makes no draws.
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(12, 5));
}

// ---- HoverFighter ------------------------------------------------------------

TEST_F(Stage2EnemyTest, AHoverFighterDropsBrakesHovers90FramesAndLeavesUpward) {
    Enemy& e = SpawnOne(150, 50, EnemyTypeHoverFighter, 0);
    RunUpdates(1);
    // On its first update it takes a 3.0 dive and enters move state 1.
    EXPECT_EQ(e.velY, 3.0);
    EXPECT_EQ(e.moveState, 1);
    // The result plus the one update already run gives the update where hovering starts; braking
    // 3.0 by 0.03 per frame takes about 100 frames.
    int hoverFrom = RunUpdatesUntil([&] { return e.moveState == 2; }, 200) + 1;
    // 3.0 less 0.03 a frame: about a hundred frames.
    EXPECT_GE(hoverFrom, 100);
    EXPECT_LE(hoverFrom, 102);
    EXPECT_EQ(e.velY, 0.0);
    int leaveAfter = RunUpdatesUntil([&] { return e.moveState == 3; }, 200);
    // The hover lasts exactly 90 updates in move state 2 before state 3.
    EXPECT_EQ(leaveAfter, 90);
    RunUpdates(10);
    EXPECT_NEAR(e.velY, -1.0, 1e-9);  // it climbs ever faster
}

struct HoverCase {
    int32_t difficulty, stage;
    int32_t kind;
    // Per-bullet angle offsets from the aim, and speeds, for the volley on update 62.
    std::vector<double> offsets, speeds;
};

class HoverFighterTest : public BehaviorTest, public ::testing::WithParamInterface<HoverCase> {};

// On screen from the end of its first update: gated calls start on update 2,
// and it fires on calls 60 and 120.
TEST_P(HoverFighterTest, FiresEvery60GatedCallsFromThe61st) {
    const HoverCase& c = GetParam();
    SetDifficulty(c.difficulty);
    SetStage(c.stage);
    PlacePlayer(250, 420);
    SpawnOne(150, 50, EnemyTypeHoverFighter, 0);
    RunUpdates(150);
    // Gated calls start on update 2, so call 60 falls on update 61 + 1 = 62, and call 120 falls on
    // update 122.
    EXPECT_EQ(FiringUpdates(), (std::vector<int>{62, 122}));
    std::vector<BulletSpawnRecord> v = BulletsOfUpdate(62);
    ASSERT_EQ(v.size(), c.offsets.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].kind, c.kind);
        EXPECT_DOUBLE_EQ(v[i].speed, c.speeds[i]) << i;
        // Each bullet is checked against the aim from its own spawn point; HELL's three bullets
        // sit at -4, 0 and +4 degrees.
        ExpectAimedFrom(v[i], v[i].x, v[i].y, c.offsets[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HoverFighterTest,
    ::testing::Values(HoverCase{DifficultyHeaven, 2, EnemyBulletKindMediumOrientedB, {0, 1}, {2.0, 2.5}},
                      HoverCase{DifficultyOriginal, 2, EnemyBulletKindMediumOrientedB, {0, 1, 2}, {4.5, 5.0, 5.5}},
                      // Stage 4: 1.5 faster than on stage 1.
                      HoverCase{DifficultyOriginal, 4, EnemyBulletKindMediumOrientedB, {0, 1, 2}, {5.5, 6.0, 6.5}},
                      HoverCase{DifficultyHell, 4, EnemyBulletKindMediumOrientedA, {-4, 0, 4}, {4.0, 4.5, 4.0}}),
    [](const auto& info) { return LevelName(info.param.difficulty) + "Stage" + std::to_string(info.param.stage); });

TEST_F(Stage2EnemyTest, AHoverFighterHoldsFireUntilItIsOnScreen) {
    PlacePlayer(250, 420);
    // Spawned 100 px above the field, it counts no gated calls until its screen state turns on
    // screen.
    Enemy& e = SpawnOne(150, -100, EnemyTypeHoverFighter, 0);
    const int onScreen = RunUpdatesUntil([&] { return e.screenState == EnemyScreenStateOnScreen; }, 100);
    RunUpdates(100);
    ASSERT_FALSE(FiringUpdates().empty());
    // The first shot comes 61 updates after it appears on screen, the same gap as the 1 + 61 = 62
    // in the test above.
    EXPECT_EQ(FiringUpdates().front(), onScreen + 61);
}

// ---- SpinnerCraft ------------------------------------------------------------

struct SpinnerCase {
    int32_t difficulty;
    std::vector<int> firingUpdates;  // within 60 updates
    // 15 bullets per tick on ORIGINAL and HELL is five arms of three; HEAVEN fires 10.
    int bulletsPerTick;
};

class SpinnerCraftTest : public BehaviorTest, public ::testing::WithParamInterface<SpinnerCase> {};

TEST_P(SpinnerCraftTest, FiresItsCrossOnTheBurstTicks) {
    const SpinnerCase& c = GetParam();
    SetDifficulty(c.difficulty);
    SpawnOne(150, 60, EnemyTypeSpinnerCraft, 0);
    RunUpdates(60);
    EXPECT_EQ(FiringUpdates(), c.firingUpdates);
    for (int u : c.firingUpdates) EXPECT_EQ(static_cast<int>(BulletsOfUpdate(u).size()), c.bulletsPerTick) << u;
}

// Gated calls start on update 2.
INSTANTIATE_TEST_SUITE_P(Levels, SpinnerCraftTest,
                         ::testing::Values(SpinnerCase{DifficultyHeaven, {2, 12, 22}, 10},
                                           SpinnerCase{DifficultyOriginal, {2, 7, 12, 42, 47, 52}, 15},
                                           SpinnerCase{DifficultyHell, {2, 5, 8, 11, 14, 29, 32, 35, 38, 41, 56, 59}, 15}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

struct SpinSenseCase {
    const char* name;
    double playfieldX;
    int sense;
};

class SpinnerSenseTest : public BehaviorTest, public ::testing::WithParamInterface<SpinSenseCase> {};

// The cross turns 4 degrees a tick, clockwise left of screen x 320 and
// counter-clockwise from 320 on; each arm fires at o + 4 d a.
TEST_P(SpinnerSenseTest, TheCrossTurnsTowardTheMiddle) {
    const SpinSenseCase& c = GetParam();
    SetDifficulty(DifficultyHell);
    Enemy& e = SpawnOne(c.playfieldX, 60, EnemyTypeSpinnerCraft, 0);
    // The second tick is tick 1, so the cross has turned once by 4 times its sense.
    RunUpdates(5);  // ticks on updates 2 and 5
    std::vector<BulletSpawnRecord> second = BulletsOfUpdate(5);
    ASSERT_EQ(second.size(), 15u);
    // The 0 and 360 arms share one direction, yet both fire.
    const int arms[] = {0, 90, 180, 270, 360};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            const BulletSpawnRecord& b = second[3 * i + j];
            EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedB);
            EXPECT_DOUBLE_EQ(b.speed, 4.0);
            // Playfield x 150 is screen x 320, which gives sense -1; x 149 gives +1. Each arm's
            // three bullets sit 2 degrees apart around the turned arm, fired from 64 px above the
            // centre.
            EXPECT_EQ(b.angle, arms[i] + 4 * c.sense * 1 - 2 + 2 * j);
            EXPECT_DOUBLE_EQ(b.y, e.centerY - 64);
        }
}

INSTANTIATE_TEST_SUITE_P(Sides, SpinnerSenseTest,
                         ::testing::Values(SpinSenseCase{"AtTheMiddle", 150, -1}, SpinSenseCase{"LeftOfIt", 149, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stage2Battleship --------------------------------------------------------

struct BattleshipFireCase {
    int32_t difficulty;
    // Calls count from its first sway frame as 0, and only the first this many fans are compared.
    std::vector<int> fixedFanCalls;  // calls of the pattern (0 = first) within 80
    std::vector<int> fixedFanSizes;
    int aimedCall;                   // the first aimed fan
    int aimedBullets;
    int32_t aimedKind;
};

class Stage2BattleshipFireTest : public BehaviorTest, public ::testing::WithParamInterface<BattleshipFireCase> {};

// It takes phase 1 on update 1, drops in from update 2 at 3.8 braking by
// 0.05, and sways and fires from its first sway frame.
TEST_P(Stage2BattleshipFireTest, FixedFansDownAndAimedFans) {
    const BattleshipFireCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(220, -80, EnemyTypeStage2Battleship, 0);
    RunUpdates(1);
    // Update 1 only sets phase 1; its drop speed is still zero.
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.velY, 0.0);
    // An entry of 3.8 braking by 0.05 lasts 3.8 / 0.05 = 76 frames, hence a sway start of 77 to
    // 79.
    const int swayFrom = RunUpdatesUntil([&] { return e.moveState == 1; }, 200) + 2;
    // About 76 frames of entry.
    EXPECT_GE(swayFrom, 77);
    EXPECT_LE(swayFrom, 79);
    EXPECT_TRUE(Bullets().empty());
    // Running aimedCall + 1 more updates includes the update of the aimed call itself.
    RunUpdates(c.aimedCall + 1);
    std::vector<int> fanCalls, fanSizes;
    int aimedBullets = 0;
    for (int u : FiringUpdates()) {
        int fixed = 0;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(u)) {
            if (b.kind == c.aimedKind) {
                aimedBullets += 1;
                EXPECT_EQ(u - swayFrom, c.aimedCall);
                // Aimed bullets must come on the aimed call and share the y of the update's last
                // bullet; all other bullets in the update count toward that update's fixed fan.
                EXPECT_DOUBLE_EQ(b.y, BulletsOfUpdate(u).back().y);
                continue;
            }
            fixed += 1;
        }
        if (fixed > 0) {
            fanCalls.push_back(u - swayFrom);
            fanSizes.push_back(fixed);
        }
    }
    // The real fan lists are cut to the expected length. resize then also pads fanSizes with zeros
    // if fewer fans fired, which fails the comparison.
    std::vector<int> firstFans(fanCalls.begin(), fanCalls.begin() + std::min(fanCalls.size(), c.fixedFanCalls.size()));
    EXPECT_EQ(firstFans, c.fixedFanCalls);
    fanSizes.resize(c.fixedFanSizes.size());
    EXPECT_EQ(fanSizes, c.fixedFanSizes);
    EXPECT_EQ(aimedBullets, c.aimedBullets);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Stage2BattleshipFireTest,
    ::testing::Values(
        // Three ticks of 4 calls in a cycle of 30: seven bullets, then six on the next volley.
        BattleshipFireCase{DifficultyHeaven, {0, 4, 8}, {7, 7, 7}, 79, 5, EnemyBulletKindLargeB},
        BattleshipFireCase{DifficultyOriginal, {0, 4, 8, 12, 16, 48, 52}, {7, 7, 7, 7, 7, 6, 6}, 79, 9,
                           EnemyBulletKindLargeB},
        // Delayed aimers every 24 calls once past 30: six, then seven.
        BattleshipFireCase{DifficultyHell, {0, 4, 8, 12, 16, 24, 28}, {7, 7, 7, 7, 7, 6, 6}, 47, 13,
                           EnemyBulletKindDelayedAim}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(Stage2EnemyTest, TheBattleshipFansPointDownAndItsAimedFanLeavesItsUpperGun) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(300, 420);
    Enemy& e = SpawnOne(220, -80, EnemyTypeStage2Battleship, 0);
    RunUpdatesUntil([&] { return e.moveState == 1; }, 200);
    ClearLogs();
    RunUpdates(1);
    std::vector<BulletSpawnRecord> fan = Bullets();
    ASSERT_EQ(fan.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The first fan points straight down the field: seven small bullets at 0, 30, ..., 180
        // degrees, 64 px below the centre.
        EXPECT_EQ(fan[i].angle, 30 * i);
        EXPECT_EQ(fan[i].kind, EnemyBulletKindSmall);
        EXPECT_DOUBLE_EQ(fan[i].speed, 2.0);
        EXPECT_DOUBLE_EQ(fan[i].y, e.centerY + 64);
    }
    RunUpdates(24);  // calls 1-24: the fifth tick rests, the next volley starts on call 24
    fan = Bullets();
    // Five fans of seven and the first fan of the next volley (six bullets) give 41.
    ASSERT_EQ(fan.size(), 7u * 5 + 6);
    // The six-bullet fan falls between the seven-bullet directions, at 15, 45, ..., 165.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fan[35 + i].angle, 15 + 30 * i);
    ClearLogs();
    RunUpdates(23);  // call 47: the pattern timer becomes 48
    std::vector<BulletSpawnRecord> aimed;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindDelayedAim) aimed.push_back(b);
    EXPECT_EQ(aimed.front().update, updatesRun);
    ASSERT_EQ(aimed.size(), 13u);
    const double aim = GetAngleToPlayer(e.centerX, e.centerY + 24);
    for (int i = 0; i < 13; ++i) {
        const bool first = i < 6;
        EXPECT_EQ(aimed[i].kind, EnemyBulletKindDelayedAim);
        EXPECT_DOUBLE_EQ(aimed[i].speed, first ? 2.0 : 2.5);
        // Thirteen delayed aimers from the upper gun, 24 px below the centre: six at 2.0 spread
        // from -50 to +50 in steps of 20, then seven at 2.5 from -60 to +60.
        EXPECT_NEAR(aimed[i].angle, aim + (first ? -50 + 20 * i : -60 + 20 * (i - 6)), 1e-9);
        EXPECT_DOUBLE_EQ(aimed[i].y, e.centerY + 24);
    }
}

TEST_F(Stage2EnemyTest, ABattleshipNeverHitLeavesUpward800FramesAfterItsSpawnWithoutFiringAgain) {
    PlacePlayer(300, 420);
    // Variant 1, spawned near the left edge at playfield x 80.
    Enemy& e = SpawnOne(80, -80, EnemyTypeStage2Battleship, 1);
    const int32_t serial = e.serial;
    RunUpdatesUntil([&] { return e.moveState == 1; }, 200);
    RunUpdates(1);
    // Variant 1 drifts right.
    EXPECT_GT(e.velX, 0.2);
    const int leaveAt = RunUpdatesUntil([&] { return e.moveState == 2; }, 900) + updatesRun - updatesRun;
    (void)leaveAt;
    // moveTimer counts from its first behaviour frame, the second update.
    EXPECT_EQ(updatesRun, 803);
    const int lastFire = FiringUpdates().back();
    EXPECT_LE(lastFire, 803);
    RunUpdates(1);
    EXPECT_EQ(e.velY, -1.0);
    const double driftX = e.velX;
    RunUpdatesUntil([&] { return !(e.active == 1 && e.serial == serial); }, 400);
    EXPECT_FALSE(e.active == 1 && e.serial == serial) << "it never left";
    // Once it climbs away no further firing update is logged, and having left unharmed it drops no
    // score items.
    EXPECT_EQ(FiringUpdates().back(), lastFire);
    EXPECT_NE(driftX, 0.0);
    EXPECT_EQ(CountLiveItems(ItemKindScore) + CountLiveItems(ItemKindLargeScore), 0);
}

struct BattleshipDeathCase {
    const char* name;
    // Both hit times must give the same death, showing the death does not depend on the move
    // state.
    int updatesBeforeHit;  // 10: still braking in; 120: swaying
};

class Stage2BattleshipDeathTest : public BehaviorTest, public ::testing::WithParamInterface<BattleshipDeathCase> {};

// Its hit points run out: two cancels, then 91 frames of sinking with a
// score item every 4 and an explosion every 2 for the first 60, and the kill
// with its 20 large items and its explosion on the last.
TEST_P(Stage2BattleshipDeathTest, SinksFor91FramesThenIsKilledWithItsRewards) {
    SetDifficulty(DifficultyOriginal);
    PlacePlayer(300, 420);
    // Spawned at y 0 so that it is already on screen by update 10.
    Enemy& e = SpawnOne(150, 0, EnemyTypeStage2Battleship, 0);
    const int32_t serial = e.serial;
    RunUpdates(GetParam().updatesBeforeHit);
    ASSERT_EQ(e.screenState, EnemyScreenStateOnScreen);
    const int32_t moveState = e.moveState;
    e.hitPoints = 0;
    RunUpdates(1);  // the collision step starts the death
    EXPECT_EQ(e.phase, EnemyPhaseDeath);
    EXPECT_EQ(e.phaseTimer, 0);
    int cancels = 0;
    // The death's first update activates exactly two bullet cancels.
    for (const BulletCancel& c : bulletCancels) cancels += c.active == 1;
    EXPECT_EQ(cancels, 2);
    ClearLogs();
    const double sinkFrom = e.posY;
    // On the first death frame it still moves by its old velocity, and only on later frames by
    // 0.5.
    const double lastVelY = e.velY;  // its first death frame still moves by it
    double lastY = sinkFrom;
    int killedOn = 0;
    for (int t = 0; t <= 95 && killedOn == 0; ++t) {
        RunUpdates(1);
        if (!(e.active == 1 && e.serial == serial)) {
            killedOn = t;
            break;
        }
        lastY = e.posY;
        EXPECT_EQ(e.intangible, 1);
        EXPECT_EQ(e.moveState, moveState);  // the behaviour no longer runs
        EXPECT_EQ(e.velX, 0.0);
        EXPECT_EQ(e.velY, 0.5);
        // Score items come on T 0, 4, 8, ..., so T 7 shows 7 / 4 + 1 = 2 of them.
        EXPECT_EQ(CountLiveItems(ItemKindScore), t / 4 + 1) << t;
    }
    EXPECT_EQ(killedOn, 90);  // T 0-90
    // lastY is taken on T 89: one move at the old speed and 89 moves at 0.5.
    EXPECT_NEAR(lastY - sinkFrom, lastVelY + 0.5 * 89, 1e-6);
    // Items on T 0 to 88 in steps of 4 make 23.
    EXPECT_EQ(CountLiveItems(ItemKindScore), 23);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 20);
    int explosions = 0, large = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        explosions += fx.kind == EffectKindExplosion;
        large += fx.kind == EffectKindLargeExplosion;
    }
    // An explosion every 2 frames for the first 60 frames makes 30.
    EXPECT_EQ(explosions, 30);
    EXPECT_EQ(large, 19);  // its kill: nine pairs and one in the middle
    // Five draws each explosion (80 = 240/2 - 40, 50 = 160/2 - 30), then the kill's nine.
    ASSERT_EQ(RandomDraws().size(), 30u * 5 + 9);
    // The first explosion's five draws, compared against the bounds derived in the comment above.
    EXPECT_EQ(std::vector<int32_t>(RandomDraws().begin(), RandomDraws().begin() + 5),
              (std::vector<int32_t>{80, 80, 50, 50, 360}));
    EXPECT_TRUE(Bullets().empty());
}

INSTANTIATE_TEST_SUITE_P(When, Stage2BattleshipDeathTest,
                         ::testing::Values(BattleshipDeathCase{"BeforeItsSway", 10},
                                           BattleshipDeathCase{"WhileItSways", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- PowerCarrier and BombCarrier -------------------------------------------

TEST_F(Stage2EnemyTest, ACarrierBrakesToACruiseAndWeavesDownTheField) {
    Enemy& e = SpawnOne(190, -48, EnemyTypePowerCarrier, 0);
    RunUpdates(1);
    EXPECT_EQ(e.moveState, 1);
    // 4.5 less one brake of 0.1 in the first frame gives 4.4. Braking on to the 0.5 cruise takes
    // about 40 frames.
    EXPECT_NEAR(e.velY, 4.4, 1e-12);  // 4.5 and the first brake in one frame
    const int cruiseFrom = RunUpdatesUntil([&] { return e.moveState == 2; }, 100) + 1;
    EXPECT_GE(cruiseFrom, 40);
    EXPECT_LE(cruiseFrom, 41);
    for (int u = 0; u < 30; ++u) {
        RunUpdates(1);
        EXPECT_EQ(e.velY, 0.5);
        // moveTimer has already advanced past the value the sway used, hence the cosine of
        // moveTimer - 1.
        EXPECT_NEAR(e.velX, 0.5 * GetCosDegrees(e.moveTimer - 1), 1e-12);
    }
}

struct CarrierFireCase {
    const char* name;
    int32_t type, difficulty;
    std::vector<int> firingCalls;  // calls from its first cruising frame, within 170
    std::vector<double> firstOffsets, firstSpeeds;
};

class CarrierFireTest : public BehaviorTest, public ::testing::WithParamInterface<CarrierFireCase> {};

// It fires from its first cruising frame, still above the screen.
TEST_P(CarrierFireTest, FiresFromItsFirstCruisingFrame) {
    const CarrierFireCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 420);
    // Spawned at y -160, it is still pending when it starts cruising, so its fire is not gated on
    // being on screen.
    Enemy& e = SpawnOne(150, -160, c.type, 0);
    const int cruiseFrom = RunUpdatesUntil([&] { return e.moveState == 2; }, 100);
    EXPECT_EQ(e.screenState, EnemyScreenStatePending);
    RunUpdates(170 - 1);
    std::vector<int> calls;
    // The first cruising update is call 0.
    for (int u : FiringUpdates()) calls.push_back(u - cruiseFrom);
    EXPECT_EQ(calls, c.firingCalls);
    std::vector<BulletSpawnRecord> first = BulletsOfUpdate(cruiseFrom);
    ASSERT_EQ(first.size(), c.firstOffsets.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, EnemyBulletKindLargeOrientedC);
        EXPECT_DOUBLE_EQ(first[i].speed, c.firstSpeeds[i]) << i;
        ExpectAimedFrom(first[i], first[i].x, first[i].y, c.firstOffsets[i]);
    }
    // HELL's bomb carrier quickens tick by tick: 3 + k/4.
    if (c.type == EnemyTypeBombCarrier && c.difficulty == DifficultyHell) {
        // HELL's first seven bomb ticks fall 4 calls apart (calls 0 to 24), at speeds 3.0, 3.25,
        // ..., 4.5.
        for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(BulletsOfUpdate(cruiseFrom + 4 * k).at(0).speed, 3 + k / 4.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, CarrierFireTest,
    ::testing::Values(
        CarrierFireCase{"PowerHeaven", EnemyTypePowerCarrier, DifficultyHeaven, {0, 120}, {-30, 0, 30}, {2.5, 2.5, 2.5}},
        CarrierFireCase{"PowerOriginal", EnemyTypePowerCarrier, DifficultyOriginal, {0, 90}, {-30, 0, 30, -15, 15},
                        {5.5, 5.5, 5.5, 4.5, 4.5}},
        CarrierFireCase{"PowerHell", EnemyTypePowerCarrier, DifficultyHell, {0, 90},
                        {-40, -20, 0, 20, 40, -30, -10, 10, 30}, {3.5, 3.5, 3.5, 3.5, 3.5, 2.5, 2.5, 2.5, 2.5}},
        CarrierFireCase{"BombHeaven", EnemyTypeBombCarrier, DifficultyHeaven, {0, 4, 8, 160, 164, 168}, {0}, {2.5}},
        CarrierFireCase{"BombOriginal", EnemyTypeBombCarrier, DifficultyOriginal, {0, 4, 8, 80, 84, 88, 160, 164, 168},
                        {0}, {5.0}},
        CarrierFireCase{"BombHell", EnemyTypeBombCarrier, DifficultyHell,
                        {0, 4, 8, 12, 16, 20, 24, 64, 68, 72, 76, 80, 84, 88, 128, 132, 136, 140, 144, 148, 152},
                        {0}, {3.0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
