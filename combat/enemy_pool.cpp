// The enemy pools, the slot range of each type, spawning and the resets.
#include "combat/enemy.h"

#include "runtime/draw_helpers.h"

Enemy enemyPool[kEnemyPoolSize];
Enemy partPool[kPartPoolSize];
int32_t nextEnemySerial;

namespace {

// Where each type goes in enemyPool. DrawFrame draws the slots in order, so
// a range is also a drawing layer: ground under air, bosses under the small
// fighters. The part types are listed with the Mines but are spawned into
// partPool by their parents.
struct SlotRangeRow {
    int32_t firstSlot, lastSlot;
    int32_t typeCount;
    int32_t types[11];
};

constexpr SlotRangeRow kSlotRanges[] = {
    {0, 99, 2, {EnemyTypeWreckage, EnemyTypeCrossingFighter}},
    {100, 199, 3, {EnemyTypeHeavyTank, EnemyTypeGroundCannon, EnemyTypeLightTank}},
    {200, 299, 3, {EnemyTypeBurstCraft, EnemyTypeSpinnerCraft, EnemyTypeBroadsideCraft}},
    {300, 399, 10,
     {EnemyTypeMine, EnemyTypeMidBoss1LeftPart, EnemyTypeMidBoss1RightPart, EnemyTypeMidBoss2OrbitPart,
      EnemyTypeMidBoss3UpperLeftPart, EnemyTypeMidBoss3UpperRightPart, EnemyTypeMidBoss3MiddleLeftPart,
      EnemyTypeMidBoss3MiddleRightPart, EnemyTypeMidBoss3LowerLeftPart, EnemyTypeMidBoss3LowerRightPart}},
    {400, 499, 11,
     {EnemyTypeMidBoss1, EnemyTypeMidBoss2, EnemyTypeMidBoss3, EnemyTypeMidBoss4, EnemyTypeMidBoss5,
      EnemyTypeBoss1, EnemyTypeBoss2, EnemyTypeBoss3, EnemyTypeBoss4, EnemyTypeBoss5, EnemyTypeBoss6}},
    {500, 599, 4,
     {EnemyTypeStage2Battleship, EnemyTypeStage3Battleship, EnemyTypeStage4Battleship,
      EnemyTypeStage5Battleship}},
    {600, 699, 5,
     {EnemyTypeSpreadGunship, EnemyTypeRingGunship, EnemyTypeStreamGunship, EnemyTypeRingCraft,
      EnemyTypeFanCraft}},
    {700, 799, 7,
     {EnemyTypeTriGunCraft, EnemyTypeVolleyCraft, EnemyTypePowerCarrier, EnemyTypeBombCarrier,
      EnemyTypeTwinGunCraft, EnemyTypeDropInCraft, EnemyTypeSideSweepCraft}},
    {800, 899, 5,
     {EnemyTypeSmallFighter, EnemyTypeHomingFighter, EnemyTypeHoverFighter, EnemyTypeSwoopFighter,
      EnemyTypeWeavingFighter}},
};

// Every other type, Boss7 and GroundDecoration among them, takes the first
// free slot of the whole pool.
constexpr EnemySlotRange kWholePool = {0, kEnemyPoolSize - 1};

// Serials run 0 to 100000 and then start again from 0.
constexpr int32_t kLastEnemySerial = 100000;

}  // namespace

EnemySlotRange GetEnemySlotRange(int32_t type) {
    for (const SlotRangeRow& row : kSlotRanges)
        for (int32_t i = 0; i < row.typeCount; ++i)
            if (row.types[i] == type) return {row.firstSlot, row.lastSlot};
    return kWholePool;
}

int SpawnEnemy(double x, double y, int32_t type, int32_t variant) {
    EnemySlotRange range = GetEnemySlotRange(type);
    for (int32_t i = range.firstSlot; i <= range.lastSlot; ++i) {
        Enemy& enemy = enemyPool[i];
        if (enemy.active != 0) continue;
        // The slot was cleared when it was freed; the spawn writes only what
        // the type needs.
        enemy.enemyType = type;
        enemy.variant = variant;
        enemy.scale = 1.0;
        enemy.slotIndex = i;
        enemy.InitEnemyStats();
        enemy.posX = x + kPlayfieldLeft - enemy.width / 2;
        enemy.posY = y + kPlayfieldTop - enemy.height / 2;
        enemy.active = 1;
        enemy.serial = nextEnemySerial;
        nextEnemySerial += 1;
        if (nextEnemySerial > kLastEnemySerial) nextEnemySerial = 0;
        return i;
    }
    return -1;
}

int SpawnEnemyPart(double x, double y, int32_t type, int32_t, int32_t parentSerial, int32_t parentSlot) {
    for (Enemy& part : partPool) {
        if (part.active != 0) continue;
        part.enemyType = type;
        part.InitEnemyStats();
        part.posX = x + kPlayfieldLeft - part.width / 2;
        part.posY = y + kPlayfieldTop - part.height / 2;
        part.scale = 1.0;
        part.active = 1;
        part.isPart = 1;
        // A part fires and dies under its parent's serial.
        part.serial = parentSerial;
        part.parentSlot = parentSlot;
        return 0;
    }
    return 0;
}

int Enemy::ResetEnemy() {
    // A few fields survive the reset; the spawn and the stats rewrite them
    // before anything reads them, except launchSpeed and heading.
    Enemy kept{};
    kept.slotIndex = slotIndex;
    kept.launchSpeed = launchSpeed;
    kept.heading = heading;
    kept.phaseBonus[2] = phaseBonus[2];
    kept.phaseBonus[3] = phaseBonus[3];
    kept.phaseTimeLimit[2] = phaseTimeLimit[2];
    kept.phaseTimeLimit[3] = phaseTimeLimit[3];
    *this = kept;
    return 0;
}

int Enemy::ResetEnemyPattern() {
    patternSpeedA = patternSpeedB = 0.0;
    patternAngleA = patternAngleB = 0.0;
    shotCounter = volleyCounter = secondVolleyCounter = 0;
    patternTimer = 0;
    cycleCounter = 0;
    for (double& angle : aimAngle) angle = 0.0;
    patternExtra = 0;
    return 0;
}
