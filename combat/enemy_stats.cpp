// What each enemy type is at its spawn: size, class, hit points or bars,
// time limits, items and whether its death cancels the bullets.
#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/items.h"

namespace {

constexpr int32_t Score = ItemKindScore;
constexpr int32_t Large = ItemKindLargeScore;

// type, width, height, class, hit points or bars, time limit per bar,
// drop count, drop kind, cancels bullets
constexpr EnemyStats kEnemyStats[] = {
    {EnemyTypeSmallFighter, 64, 64, 0, {30}, {}, 1, Score, 0},
    {EnemyTypeSpreadGunship, 240, 120, 0, {1300}, {}, 10, Large, 1},
    {EnemyTypeHomingFighter, 64, 64, 0, {30}, {}, 1, Score, 0},
    {EnemyTypeBurstCraft, 120, 120, 0, {300}, {}, 6, Score, 0},
    {EnemyTypeTriGunCraft, 112, 80, 0, {240}, {}, 4, Score, 0},
    {EnemyTypeVolleyCraft, 120, 112, 0, {360}, {}, 4, Score, 0},
    {EnemyTypeGroundDecoration, 40, 40, 0, {9999}, {}, 0, 0, 0},
    {EnemyTypeWreckage, 64, 64, 0, {9999}, {}, 0, 0, 0},
    {EnemyTypeCrossingFighter, 72, 72, 0, {50}, {}, 1, Score, 0},
    {EnemyTypeRingGunship, 224, 176, 0, {1400}, {}, 16, Large, 1},
    {EnemyTypeHoverFighter, 56, 56, 0, {60}, {}, 1, Score, 0},
    {EnemyTypeSpinnerCraft, 120, 160, 0, {960}, {}, 12, Score, 0},
    {EnemyTypeStage2Battleship, 240, 160, 0, {4400}, {}, 20, Large, 1},
    {EnemyTypePowerCarrier, 96, 96, 0, {240}, {}, 5, Score, 0},
    {EnemyTypeBombCarrier, 96, 96, 0, {240}, {}, 5, Score, 0},
    {EnemyTypeTwinGunCraft, 160, 80, 0, {560}, {}, 8, Score, 0},
    {EnemyTypeSwoopFighter, 72, 72, 0, {80}, {}, 2, Score, 0},
    {EnemyTypeHeavyTank, 200, 192, 0, {2480}, {}, 12, Large, 1},
    {EnemyTypeStage3Battleship, 240, 192, 0, {8680}, {}, 20, Large, 1},
    {EnemyTypeDropInCraft, 120, 120, 0, {720}, {}, 6, Score, 0},
    {EnemyTypeBroadsideCraft, 160, 160, 0, {1600}, {}, 12, Large, 0},
    {EnemyTypeGroundCannon, 96, 120, 0, {480}, {}, 4, Score, 0},
    {EnemyTypeStreamGunship, 240, 176, 0, {2500}, {}, 8, Large, 1},
    {EnemyTypeLightTank, 80, 80, 0, {160}, {}, 3, Score, 0},
    {EnemyTypeStage4Battleship, 240, 200, 0, {9600}, {}, 24, Large, 1},
    {EnemyTypeMine, 48, 48, 0, {160}, {}, 1, Large, 0},
    {EnemyTypeWeavingFighter, 72, 72, 0, {200}, {}, 4, Score, 0},
    {EnemyTypeStage5Battleship, 240, 160, 0, {7200}, {}, 16, Large, 1},
    {EnemyTypeSideSweepCraft, 200, 160, 0, {640}, {}, 6, Score, 0},
    {EnemyTypeRingCraft, 160, 200, 0, {1800}, {}, 8, Score, 0},
    {EnemyTypeFanCraft, 180, 200, 0, {1200}, {}, 8, Score, 0},
    {EnemyTypeMidBoss1, 300, 176, 1, {7200}, {1000}, 32, Large, 0},
    {EnemyTypeMidBoss1LeftPart, 102, 64, 0, {1600}, {}, 12, Score, 1},
    {EnemyTypeMidBoss1RightPart, 102, 64, 0, {1600}, {}, 12, Score, 1},
    {EnemyTypeMidBoss2, 120, 120, 1, {8400}, {1200}, 32, Large, 0},
    {EnemyTypeMidBoss2OrbitPart, 72, 72, 0, {800}, {}, 10, Score, 0},
    {EnemyTypeMidBoss3, 300, 300, 1, {24000}, {2200}, 32, Large, 0},
    {EnemyTypeMidBoss3UpperLeftPart, 112, 72, 0, {1200}, {}, 6, Score, 1},
    {EnemyTypeMidBoss3UpperRightPart, 112, 72, 0, {1200}, {}, 6, Score, 1},
    {EnemyTypeMidBoss3MiddleLeftPart, 112, 72, 0, {1200}, {}, 6, Score, 0},
    {EnemyTypeMidBoss3MiddleRightPart, 112, 72, 0, {1200}, {}, 6, Score, 0},
    {EnemyTypeMidBoss3LowerLeftPart, 112, 96, 0, {1600}, {}, 6, Score, 0},
    {EnemyTypeMidBoss3LowerRightPart, 112, 96, 0, {1600}, {}, 6, Score, 0},
    // MidBoss4's one limit serves both of its bars.
    {EnemyTypeMidBoss4, 320, 240, 1, {26000, 10000}, {3200}, 32, Large, 0},
    {EnemyTypeMidBoss5, 360, 360, 1, {34000, 24000}, {3200, 3200}, 32, Large, 0},
    {EnemyTypeBoss1, 320, 240, 2, {24000, 19000}, {4800, 4800}, 40, Large, 0},
    {EnemyTypeBoss2, 360, 172, 2, {26000, 24000, 20000}, {4800, 4800, 4800}, 40, Large, 0},
    {EnemyTypeBoss3, 300, 176, 2, {26000, 24000, 28000}, {4800, 4800, 4800}, 40, Large, 0},
    {EnemyTypeBoss4, 320, 240, 2, {30000, 34000, 28000}, {5600, 5600, 5600}, 40, Large, 0},
    {EnemyTypeBoss5, 360, 296, 2, {36000, 30000}, {5600, 5600}, 40, Large, 0},
    {EnemyTypeBoss6, 64, 96, 2, {36000, 27000, 32000}, {5600, 5600, 5600}, 40, Large, 0},
    {EnemyTypeBoss7, 48, 80, 2, {40000, 32000, 36000, 32000}, {7200, 7200, 7200, 7200}, 40, Large, 0},
};

// Detachable parts a mid-boss starts with.
struct MidBossParts {
    int32_t enemyType;
    int32_t partsLeft;
};
constexpr MidBossParts kMidBossParts[] = {
    {EnemyTypeMidBoss1, 2},
    {EnemyTypeMidBoss2, 4},
    {EnemyTypeMidBoss3, 6},
};

// The four battleships sink through a death sequence instead of vanishing.
constexpr int32_t kDeathSequenceTypes[] = {
    EnemyTypeStage2Battleship, EnemyTypeStage3Battleship, EnemyTypeStage4Battleship,
    EnemyTypeStage5Battleship,
};

}  // namespace

const EnemyStats* FindEnemyStats(int32_t type) {
    for (const EnemyStats& row : kEnemyStats)
        if (row.enemyType == type) return &row;
    return nullptr;
}

int Enemy::InitEnemyStats() {
    // A type without a row keeps the cleared record: size 0 and no hit
    // points, so it is removed on its first update.
    if (const EnemyStats* row = FindEnemyStats(enemyType)) {
        width = row->width;
        height = row->height;
        enemyClass = row->enemyClass;
        if (enemyClass == EnemyClassRegular) {
            maxHitPoints = row->hitPoints[0];
        } else {
            for (int k = 0; k < 4; ++k) phaseMaxHitPoints[k] = row->hitPoints[k];
        }
        // Only the limits the type has: the reset keeps those of bars 3 and 4.
        for (int k = 0; k < 4; ++k)
            if (row->timeLimits[k] != 0) phaseTimeLimit[k] = row->timeLimits[k];
        dropCount = row->dropCount;
        dropKind = row->dropKind;
        cancelsBullets = row->cancelsBullets;
    }
    for (const MidBossParts& parts : kMidBossParts)
        if (parts.enemyType == enemyType) partsLeft = parts.partsLeft;

    // Three points per hit point: of the whole enemy when it is destroyed,
    // or of each bar when the bar ends.
    if (enemyClass == EnemyClassRegular) {
        killScore = maxHitPoints * 3;
        if (enemyType == EnemyTypeGroundDecoration || enemyType == EnemyTypeWreckage) killScore = 0;
    } else {
        for (int k = 0; k < 4; ++k) phaseBonus[k] = phaseMaxHitPoints[k] * 3;
    }
    hitPoints = maxHitPoints;
    for (int k = 0; k < 4; ++k) phaseHitPoints[k] = phaseMaxHitPoints[k];
    for (int32_t type : kDeathSequenceTypes)
        if (type == enemyType) hasDeathSequence = 1;
    // The gauge is shown from the spawn, before the enemy is on screen.
    if (enemyClass == EnemyClassMidBoss || enemyClass == EnemyClassBoss) bossGauge.active = 1;
    return 0;
}
