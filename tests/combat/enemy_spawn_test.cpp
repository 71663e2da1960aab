// Spawning enemies and parts: slot ranges, full ranges, the spawn point,
// serial numbers and the stats each spawn starts with.
#include <gtest/gtest.h>

#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/items.h"
#include "support/enemy_fixture.h"

namespace {

// An enemy type and the first and last slots of its band in enemyPool.
struct RangeCase {
    int32_t type;
    int firstSlot;
    int lastSlot;
};

class EnemySlotRangeTest : public EnemyTest, public ::testing::WithParamInterface<RangeCase> {};

// SpawnEnemy returns the slot it filled, or -1, and records that index in slotIndex. It always
// takes the lowest free slot of the type's band.
TEST_P(EnemySlotRangeTest, SpawnTakesTheFirstFreeSlotOfItsRange) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(SpawnEnemy(150, 100, c.type, 0), c.firstSlot);
    EXPECT_EQ(enemyPool[c.firstSlot].slotIndex, c.firstSlot);
    // With the first slot taken the next spawn goes one up; a slot freed
    // below is taken again first.
    EXPECT_EQ(SpawnEnemy(150, 100, c.type, 0), c.firstSlot + 1);
    // ResetEnemy frees the slot, so the next spawn takes it again before higher slots.
    enemyPool[c.firstSlot].ResetEnemy();
    EXPECT_EQ(SpawnEnemy(150, 100, c.type, 0), c.firstSlot);
    // The last slot of the range is used, the one beyond it never.
    for (int i = c.firstSlot; i < c.lastSlot; ++i) enemyPool[i].active = 1;
    EXPECT_EQ(SpawnEnemy(150, 100, c.type, 0), c.lastSlot);
    // Slots above the band are free, yet the spawn fails instead of spilling into them.
    EXPECT_EQ(SpawnEnemy(150, 100, c.type, 0), -1);
}

// The bands run in hundreds: 0 for crossing fighters and wreckage, 100 for tanks and cannons, 300
// for mines and parts, 400 for mid-bosses and bosses, 800 for small fighters, and so on. Types 11,
// 57 and -3, Boss7 and ground decoration search all of slots 0 to 999.
INSTANTIATE_TEST_SUITE_P(
    Types, EnemySlotRangeTest,
    ::testing::Values(RangeCase{EnemyTypeWreckage, 0, 99}, RangeCase{EnemyTypeCrossingFighter, 0, 99},
                      RangeCase{EnemyTypeHeavyTank, 100, 199}, RangeCase{EnemyTypeGroundCannon, 100, 199},
                      RangeCase{EnemyTypeLightTank, 100, 199}, RangeCase{EnemyTypeBurstCraft, 200, 299},
                      RangeCase{EnemyTypeSpinnerCraft, 200, 299}, RangeCase{EnemyTypeBroadsideCraft, 200, 299},
                      RangeCase{EnemyTypeMine, 300, 399}, RangeCase{EnemyTypeMidBoss1LeftPart, 300, 399},
                      RangeCase{EnemyTypeMidBoss3LowerRightPart, 300, 399},
                      RangeCase{EnemyTypeMidBoss1, 400, 499}, RangeCase{EnemyTypeMidBoss5, 400, 499},
                      RangeCase{EnemyTypeBoss1, 400, 499}, RangeCase{EnemyTypeBoss6, 400, 499},
                      RangeCase{EnemyTypeStage2Battleship, 500, 599},
                      RangeCase{EnemyTypeStage5Battleship, 500, 599},
                      RangeCase{EnemyTypeSpreadGunship, 600, 699}, RangeCase{EnemyTypeRingGunship, 600, 699},
                      RangeCase{EnemyTypeStreamGunship, 600, 699}, RangeCase{EnemyTypeRingCraft, 600, 699},
                      RangeCase{EnemyTypeFanCraft, 600, 699}, RangeCase{EnemyTypeTriGunCraft, 700, 799},
                      RangeCase{EnemyTypeVolleyCraft, 700, 799}, RangeCase{EnemyTypePowerCarrier, 700, 799},
                      RangeCase{EnemyTypeBombCarrier, 700, 799}, RangeCase{EnemyTypeTwinGunCraft, 700, 799},
                      RangeCase{EnemyTypeDropInCraft, 700, 799}, RangeCase{EnemyTypeSideSweepCraft, 700, 799},
                      RangeCase{EnemyTypeSmallFighter, 800, 899}, RangeCase{EnemyTypeHomingFighter, 800, 899},
                      RangeCase{EnemyTypeHoverFighter, 800, 899}, RangeCase{EnemyTypeSwoopFighter, 800, 899},
                      RangeCase{EnemyTypeWeavingFighter, 800, 899},
                      // Everything else takes the first free slot of the whole pool.
                      RangeCase{EnemyTypeBoss7, 0, 999}, RangeCase{EnemyTypeGroundDecoration, 0, 999},
                      RangeCase{11, 0, 999}, RangeCase{57, 0, 999}, RangeCase{-3, 0, 999}));

class EnemySpawnTest : public EnemyTest {};

// Wreckage and crossing fighters share slots 0 to 99. The 101st spawn fails without touching slot
// 100 and without taking a serial.
TEST_F(EnemySpawnTest, CrossingFightersAndWreckageShareOneHundredSlots) {
    for (int i = 0; i < 60; ++i) ASSERT_EQ(SpawnEnemy(10, 10, EnemyTypeWreckage, 0), i);
    for (int i = 60; i < 100; ++i) ASSERT_EQ(SpawnEnemy(10, 10, EnemyTypeCrossingFighter, 0), i);
    int32_t serialBefore = nextEnemySerial;
    EXPECT_EQ(SpawnEnemy(10, 10, EnemyTypeCrossingFighter, 0), -1);
    EXPECT_EQ(enemyPool[100].active, 0);
    EXPECT_EQ(nextEnemySerial, serialBefore);  // a dropped spawn takes no serial
}

// Boss7 searches the whole pool, so it takes slot 2, the first gap below the tank in slot 100.
TEST_F(EnemySpawnTest, TheExtraBossLandsUnderTheOtherEnemies) {
    // Wreckage in 0 and 1, a tank in 100: Boss7 takes slot 2 of the whole pool.
    Spawn(0, 0, EnemyTypeWreckage);
    Spawn(0, 0, EnemyTypeWreckage);
    Spawn(0, 0, EnemyTypeHeavyTank);
    EXPECT_EQ(SpawnEnemy(150, 100, EnemyTypeBoss7, 0), 2);
}

// A whole-pool type gets -1 once all slots are active.
TEST_F(EnemySpawnTest, AFullPoolDropsAWholePoolSpawn) {
    for (Enemy& e : enemyPool) e.active = 1;
    EXPECT_EQ(SpawnEnemy(150, 100, EnemyTypeGroundDecoration, 0), -1);
}

struct PositionCase {
    int32_t type;
    double x, y;
    double posX, posY;
};

class EnemySpawnPositionTest : public EnemyTest, public ::testing::WithParamInterface<PositionCase> {};

// posX and posY are the spawn point plus (170, 40) minus half the size. For Boss7 (48 x 80) that
// gives 150 + 170 - 24 = 296 and 100 + 40 - 40 = 100. The variant is kept and scale starts at 1.
TEST_P(EnemySpawnPositionTest, SpawnPointIsTheCentreInPlayfieldCoordinates) {
    const PositionCase& c = GetParam();
    Enemy& e = Spawn(c.x, c.y, c.type, 3);
    EXPECT_EQ(e.posX, c.posX);
    EXPECT_EQ(e.posY, c.posY);
    EXPECT_EQ(e.variant, 3);
    EXPECT_EQ(e.scale, 1.0);
    EXPECT_EQ(e.active, 1);
    // The centre is left to the first update.
    EXPECT_EQ(e.centerX, 0.0);
    EXPECT_EQ(e.centerY, 0.0);
}

// FanCraft gives -20.5 + 170 - 90 = 59.5 and -100 + 40 - 100 = -160. Type 57 has no size, so only
// the offset applies: (180, 60).
INSTANTIATE_TEST_SUITE_P(
    Spawns, EnemySpawnPositionTest,
    ::testing::Values(PositionCase{EnemyTypeBoss7, 150, 100, 296, 100},            // 48 x 80
                      PositionCase{EnemyTypeSmallFighter, 0, 0, 138, 8},           // 64 x 64
                      PositionCase{EnemyTypeFanCraft, -20.5, -100, 59.5, -160},    // 180 x 200
                      PositionCase{EnemyTypeBoss2, 150, -172, 140, -218},          // 360 x 172
                      PositionCase{EnemyTypeHoverFighter, 301.25, 7.5, 443.25, 19.5},  // 56 x 56
                      PositionCase{57, 10, 20, 180, 60}));                         // no size

// Serial 100000 is still handed out; only the counter moving past it wraps to 0.
TEST_F(EnemySpawnTest, SerialsCountUpAndWrapAfterOneHundredThousand) {
    nextEnemySerial = 99999;
    EXPECT_EQ(Spawn(0, 0, EnemyTypeSmallFighter).serial, 99999);
    EXPECT_EQ(nextEnemySerial, 100000);
    EXPECT_EQ(Spawn(0, 0, EnemyTypeSmallFighter).serial, 100000);
    EXPECT_EQ(nextEnemySerial, 0);
    EXPECT_EQ(Spawn(0, 0, EnemyTypeSmallFighter).serial, 0);
    EXPECT_EQ(nextEnemySerial, 1);
}

// A part goes into partPool, carries the parent's serial and slot (400, the first mid-boss slot),
// takes no serial, drops the variant argument and starts at 1600 hit points. Its position follows
// the same rule as an enemy's: 0 + 170 - 102 / 2 and -88 + 40 - 64 / 2.
TEST_F(EnemySpawnTest, PartsTakeTheParentsSerialAndSlot) {
    nextEnemySerial = 500;
    Enemy& parent = Spawn(150, 60, EnemyTypeMidBoss1);
    ASSERT_EQ(parent.serial, 500);
    parent.variant = 9;
    SpawnEnemyPart(0, -88, EnemyTypeMidBoss1LeftPart, 7, parent.serial, parent.slotIndex);
    SpawnEnemyPart(10, 20, EnemyTypeMidBoss1RightPart, 0, parent.serial, parent.slotIndex);
    EXPECT_EQ(nextEnemySerial, 501);  // parts take no serial of their own
    const Enemy& left = partPool[0];
    EXPECT_EQ(left.active, 1);
    EXPECT_EQ(left.isPart, 1);
    EXPECT_EQ(left.serial, 500);
    EXPECT_EQ(left.parentSlot, 400);
    EXPECT_EQ(left.enemyType, EnemyTypeMidBoss1LeftPart);
    EXPECT_EQ(left.variant, 0);  // the fourth argument is not kept
    EXPECT_EQ(left.slotIndex, 0);
    EXPECT_EQ(left.posX, 0 + 170 - 51);
    EXPECT_EQ(left.posY, -88 + 40 - 32);
    EXPECT_EQ(left.scale, 1.0);
    EXPECT_EQ(left.maxHitPoints, 1600);
    EXPECT_EQ(partPool[1].enemyType, EnemyTypeMidBoss1RightPart);
    EXPECT_EQ(partPool[1].posX, 10 + 170 - 51);
    // No enemyPool slot is used for a part.
    for (int i = 0; i < kEnemyPoolSize; ++i)
        if (i != 400) {
            EXPECT_EQ(enemyPool[i].active, 0) << "slot " << i;
        }
}

// Once partPool is full, a further part is dropped and every earlier part keeps its type and
// distinct serial 40 + i.
TEST_F(EnemySpawnTest, AFullPartPoolDropsThePart) {
    for (int i = 0; i < kPartPoolSize; ++i) SpawnEnemyPart(0, 0, EnemyTypeMidBoss2OrbitPart, i, 40 + i, 400);
    SpawnEnemyPart(0, 0, EnemyTypeMidBoss3UpperLeftPart, 0, 99, 401);
    for (int i = 0; i < kPartPoolSize; ++i) {
        EXPECT_EQ(partPool[i].enemyType, EnemyTypeMidBoss2OrbitPart);
        EXPECT_EQ(partPool[i].serial, 40 + i);
    }
}

// What a spawn starts with, derived values included.
struct StatsCase {
    int32_t type;
    double width, height;
    int32_t enemyClass;
    // For regular enemies and parts, the hit points that both maxHitPoints and hitPoints start at.
    int32_t hitPoints;           // regular enemies and parts
    // One hit-point bar per phase, for mid-bosses and bosses; unused bars are 0.
    int32_t bars[4];             // mid-bosses and bosses
    int32_t limits[4];
    int32_t dropCount, dropKind, cancelsBullets;
    int32_t killScore;
    int32_t bonuses[4];
    int32_t partsLeft;
    int32_t hasDeathSequence;
};

class EnemyStatsTest : public EnemyTest, public ::testing::WithParamInterface<StatsCase> {};

// Spawn copies the type's row and works out the derived values. hitPoints starts at its maximum.
// killScore is 3 x hit points for enemies that pay, as in 30 to 90 and 1300 to 3900, and each
// bar's bonus is 3 x that bar, as in 7200 to 21600. Scenery pays 0 whatever its hit points.
TEST_P(EnemyStatsTest, SpawnWritesTheRowAndItsDerivedValues) {
    const StatsCase& c = GetParam();
    const Enemy& e = Spawn(150, 100, c.type);
    EXPECT_EQ(e.width, c.width);
    EXPECT_EQ(e.height, c.height);
    EXPECT_EQ(e.enemyClass, c.enemyClass);
    EXPECT_EQ(e.maxHitPoints, c.hitPoints);
    EXPECT_EQ(e.hitPoints, c.hitPoints);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(e.phaseMaxHitPoints[k], c.bars[k]) << "bar " << k;
        EXPECT_EQ(e.phaseHitPoints[k], c.bars[k]) << "bar " << k;
        EXPECT_EQ(e.phaseTimeLimit[k], c.limits[k]) << "bar " << k;
        EXPECT_EQ(e.phaseBonus[k], c.bonuses[k]) << "bar " << k;
    }
    EXPECT_EQ(e.dropCount, c.dropCount);
    EXPECT_EQ(e.dropKind, c.dropKind);
    EXPECT_EQ(e.cancelsBullets, c.cancelsBullets);
    EXPECT_EQ(e.killScore, c.killScore);
    EXPECT_EQ(e.partsLeft, c.partsLeft);
    EXPECT_EQ(e.hasDeathSequence, c.hasDeathSequence);
    // The gauge turns on for class 1 (mid-bosses) and class 2 (bosses) only.
    EXPECT_EQ(bossGauge.active, c.enemyClass != 0 ? 1 : 0);
}

// Short aliases for the item kinds, so each row fits on a line.
constexpr int32_t S = ItemKindScore;
constexpr int32_t L = ItemKindLargeScore;

// Boss7's first bar of 40000 gives a bonus of 120000. A type without a row gets all zeros,
// including size and hit points.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnemyStatsTest,
    ::testing::Values(
        StatsCase{EnemyTypeSmallFighter, 64, 64, 0, 30, {}, {}, 1, S, 0, 90, {}, 0, 0},
        StatsCase{EnemyTypeSpreadGunship, 240, 120, 0, 1300, {}, {}, 10, L, 1, 3900, {}, 0, 0},
        // Scenery pays nothing however many hit points it has.
        StatsCase{EnemyTypeGroundDecoration, 40, 40, 0, 9999, {}, {}, 0, 0, 0, 0, {}, 0, 0},
        StatsCase{EnemyTypeWreckage, 64, 64, 0, 9999, {}, {}, 0, 0, 0, 0, {}, 0, 0},
        StatsCase{EnemyTypeStage3Battleship, 240, 192, 0, 8680, {}, {}, 20, L, 1, 26040, {}, 0, 1},
        StatsCase{EnemyTypeStage2Battleship, 240, 160, 0, 4400, {}, {}, 20, L, 1, 13200, {}, 0, 1},
        StatsCase{EnemyTypeStage4Battleship, 240, 200, 0, 9600, {}, {}, 24, L, 1, 28800, {}, 0, 1},
        StatsCase{EnemyTypeStage5Battleship, 240, 160, 0, 7200, {}, {}, 16, L, 1, 21600, {}, 0, 1},
        StatsCase{EnemyTypeBroadsideCraft, 160, 160, 0, 1600, {}, {}, 12, L, 0, 4800, {}, 0, 0},
        StatsCase{EnemyTypeMine, 48, 48, 0, 160, {}, {}, 1, L, 0, 480, {}, 0, 0},
        // Mid-bosses: bars, one limit (MidBoss5 one per bar), their parts.
        StatsCase{EnemyTypeMidBoss1, 300, 176, 1, 0, {7200}, {1000}, 32, L, 0, 0, {21600}, 2, 0},
        StatsCase{EnemyTypeMidBoss2, 120, 120, 1, 0, {8400}, {1200}, 32, L, 0, 0, {25200}, 4, 0},
        StatsCase{EnemyTypeMidBoss3, 300, 300, 1, 0, {24000}, {2200}, 32, L, 0, 0, {72000}, 6, 0},
        StatsCase{EnemyTypeMidBoss4, 320, 240, 1, 0, {26000, 10000}, {3200}, 32, L, 0, 0, {78000, 30000}, 0, 0},
        StatsCase{EnemyTypeMidBoss5, 360, 360, 1, 0, {34000, 24000}, {3200, 3200}, 32, L, 0, 0,
                  {102000, 72000}, 0, 0},
        // Bosses.
        StatsCase{EnemyTypeBoss1, 320, 240, 2, 0, {24000, 19000}, {4800, 4800}, 40, L, 0, 0, {72000, 57000}, 0, 0},
        StatsCase{EnemyTypeBoss4, 320, 240, 2, 0, {30000, 34000, 28000}, {5600, 5600, 5600}, 40, L, 0, 0,
                  {90000, 102000, 84000}, 0, 0},
        StatsCase{EnemyTypeBoss6, 64, 96, 2, 0, {36000, 27000, 32000}, {5600, 5600, 5600}, 40, L, 0, 0,
                  {108000, 81000, 96000}, 0, 0},
        StatsCase{EnemyTypeBoss7, 48, 80, 2, 0, {40000, 32000, 36000, 32000}, {7200, 7200, 7200, 7200}, 40, L,
                  0, 0, {120000, 96000, 108000, 96000}, 0, 0},
        // Parts are regular enemies of their own.
        StatsCase{EnemyTypeMidBoss1RightPart, 102, 64, 0, 1600, {}, {}, 12, S, 1, 4800, {}, 0, 0},
        StatsCase{EnemyTypeMidBoss3MiddleLeftPart, 112, 72, 0, 1200, {}, {}, 6, S, 0, 3600, {}, 0, 0},
        StatsCase{EnemyTypeMidBoss3LowerLeftPart, 112, 96, 0, 1600, {}, {}, 6, S, 0, 4800, {}, 0, 0},
        // Without a row: nothing at all, so its first update removes it.
        StatsCase{11, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, {}, 0, 0},
        StatsCase{300, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, {}, 0, 0}));

TEST_F(EnemySpawnTest, AReusedSlotStartsFromItsReset) {
    // A three-bar boss leaves bar-3 values that the reset keeps; a two-bar
    // boss spawned into the same slot still fights only its own bars.
    Enemy& first = Spawn(150, 100, EnemyTypeBoss2);
    first.hitPoints = 12;
    first.bodyForm = 2;
    first.ResetEnemy();
    // The second spawn lands in the same slot, because the reset left it the first free one.
    Enemy& second = Spawn(150, 100, EnemyTypeBoss1);
    ASSERT_EQ(&first, &second);
    EXPECT_EQ(second.bodyForm, 0);
    EXPECT_EQ(second.phaseMaxHitPoints[2], 0);
    EXPECT_EQ(second.phaseHitPoints[2], 0);
    EXPECT_EQ(second.phaseBonus[2], 0);  // every bonus is worked out from its bar
    EXPECT_EQ(second.phaseTimeLimit[2], 4800);  // kept by the reset, never read
}

// The gauge turns on at spawn time, even with the mid-boss far above the field at Y -300.
TEST_F(EnemySpawnTest, AMidBossSpawnTurnsTheGaugeOnBeforeItIsOnScreen) {
    Spawn(150, -300, EnemyTypeMidBoss4);
    EXPECT_EQ(bossGauge.active, 1);
}

// FindEnemyStats returns a row or nullptr; scanning types -1 to 300 finds 52 rows.
TEST_F(EnemySpawnTest, FindEnemyStatsKnowsEveryNamedTypeAndNoOther) {
    int rows = 0;
    // Each non-null result adds 1 to the count.
    for (int32_t type = -1; type <= 300; ++type) rows += FindEnemyStats(type) != nullptr;
    EXPECT_EQ(rows, 52);
    EXPECT_EQ(FindEnemyStats(11), nullptr);
}

}  // namespace
