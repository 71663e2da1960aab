// Every regular enemy, mid-boss, mid-boss part and boss is one Enemy record,
// living in enemyPool (1000) or, for mid-boss parts, partPool (8).
#pragma once

#include <cstdint>

enum EnemyClass : int32_t {
    EnemyClassRegular = 0,
    EnemyClassMidBoss = 1,
    EnemyClassBoss = 2,
};

enum EnemyScreenState : int32_t {
    EnemyScreenStatePending = 0,   // not yet on screen; takes no damage
    EnemyScreenStateOnScreen = 1,  // a removal now is a kill with rewards
    EnemyScreenStateExited = 2,    // removed on the next update without reward
};

enum EnemyPhase : int32_t {
    EnemyPhaseEntry = 0,
    EnemyPhaseAttack1 = 1,
    EnemyPhaseBreak1 = 2,
    EnemyPhaseAttack2 = 3,
    EnemyPhaseBreak2 = 4,
    EnemyPhaseAttack3 = 5,
    EnemyPhaseBreak3 = 6,
    EnemyPhaseAttack4 = 7,
    EnemyPhaseDeath = 8,
};

// Selects an enemy's stats, slot range, behaviour, hit boxes and picture.
// Value 11 has no name: it has no stats, behaviour, hit box or picture.
enum EnemyType : int32_t {
    EnemyTypeSmallFighter = 0,
    EnemyTypeSpreadGunship = 1,
    EnemyTypeHomingFighter = 2,
    EnemyTypeBurstCraft = 3,
    EnemyTypeTriGunCraft = 4,
    EnemyTypeVolleyCraft = 5,
    EnemyTypeGroundDecoration = 6,
    EnemyTypeWreckage = 7,
    EnemyTypeCrossingFighter = 8,
    EnemyTypeRingGunship = 9,
    EnemyTypeHoverFighter = 10,
    EnemyTypeSpinnerCraft = 12,
    EnemyTypeStage2Battleship = 13,
    EnemyTypePowerCarrier = 14,
    EnemyTypeBombCarrier = 15,
    EnemyTypeTwinGunCraft = 16,
    EnemyTypeSwoopFighter = 17,
    EnemyTypeHeavyTank = 18,
    EnemyTypeStage3Battleship = 19,
    EnemyTypeDropInCraft = 20,
    EnemyTypeBroadsideCraft = 21,
    EnemyTypeGroundCannon = 22,
    EnemyTypeStreamGunship = 23,
    EnemyTypeLightTank = 24,
    EnemyTypeStage4Battleship = 25,
    EnemyTypeMine = 26,
    EnemyTypeWeavingFighter = 27,
    EnemyTypeStage5Battleship = 28,
    EnemyTypeSideSweepCraft = 29,
    EnemyTypeRingCraft = 30,
    EnemyTypeFanCraft = 31,
    EnemyTypeMidBoss1 = 100,
    EnemyTypeMidBoss1LeftPart = 101,
    EnemyTypeMidBoss1RightPart = 102,
    EnemyTypeMidBoss2 = 110,
    EnemyTypeMidBoss2OrbitPart = 111,
    EnemyTypeMidBoss3 = 120,
    EnemyTypeMidBoss3UpperLeftPart = 121,
    EnemyTypeMidBoss3UpperRightPart = 122,
    EnemyTypeMidBoss3MiddleLeftPart = 123,
    EnemyTypeMidBoss3MiddleRightPart = 124,
    EnemyTypeMidBoss3LowerLeftPart = 125,
    EnemyTypeMidBoss3LowerRightPart = 126,
    EnemyTypeMidBoss4 = 130,
    EnemyTypeMidBoss5 = 140,
    EnemyTypeBoss1 = 200,
    EnemyTypeBoss2 = 210,
    EnemyTypeBoss3 = 220,
    EnemyTypeBoss4 = 230,
    EnemyTypeBoss5 = 240,
    EnemyTypeBoss6 = 250,
    EnemyTypeBoss7 = 260,
};

struct Enemy {
    int32_t active;
    int32_t enemyType;
    int32_t variant;
    double posX, posY;
    double centerX, centerY;
    double velX, velY;
    double baseVelX, baseVelY;
    double width, height;
    double coreX, coreY;
    double coreCenterX, coreCenterY;
    double driftVelX, driftVelY;
    double orbitRadiusX, orbitRadiusY;
    double spriteAngle;
    int32_t intangible;
    int32_t enemyClass;
    int32_t slotIndex;
    double hitLeft[6], hitTop[6], hitRight[6], hitBottom[6];
    int32_t hitPoints;
    int32_t phaseHitPoints[4];
    int32_t maxHitPoints;
    int32_t phaseMaxHitPoints[4];
    int32_t serial;
    int32_t animCounter;
    int32_t flashFrame;
    int32_t hitFlashTimer;
    int32_t killScore;
    int32_t phaseBonus[4];
    int32_t dropCount;
    int32_t dropKind;
    int32_t cancelsBullets;
    int32_t shielded;
    int32_t screenState;
    int32_t swayMode;
    int32_t moveState;
    int32_t moveTimer;
    int32_t entryTimer;
    double launchSpeed;
    double heading;
    double homeX, homeY;
    int32_t directionSign;
    int32_t patternLevel;
    int32_t playerTooClose;
    double gunX[20], gunY[20], gunAngle[20];
    int32_t orbitTimer;
    // The pattern work area, cleared between patterns by ResetEnemyPattern.
    double patternSpeedA, patternSpeedB;
    double patternAngleA, patternAngleB;
    int32_t shotCounter, volleyCounter, secondVolleyCounter;
    int32_t patternTimer;
    int32_t cycleCounter;
    double aimAngle[6];
    int32_t patternExtra;
    // End of the pattern work area.
    int32_t bodyForm;
    int32_t visualState;
    int32_t orbitVisible;
    int32_t pulseCounter;
    int32_t alpha;
    int32_t bodyAlpha;
    double scale;
    double auraScale;
    int32_t hasDeathSequence;
    int32_t phase;
    int32_t phaseStep;
    int32_t phaseTimer;
    int32_t timedOut;
    int32_t phaseTimeLimit[4];
    int32_t partsLeft;
    double partOrbitRadius;
    int32_t isPart;
    int32_t parentSlot;

    int ResetEnemy();
    int ResetEnemyPattern();
    int InitEnemyStats();

    // The frame update.
    int UpdateEnemy();
    int UpdateEnemyHitBoxes();
    int UpdateEnemyScreenState();

    // Damage, bar time limits and removal.
    int CollideEnemyWithShots();
    int DamageEnemy(int shotSlot, int shotKind);
    int TickEnemyPhaseTimer();
    int EndEnemyPhase();
    int KillEnemy();
    // The record it is called on plays no role: the parts of serial go.
    int KillEnemyParts(int withExplosion, int serial);
    int ScatterEnemyItems(int count, int itemKind);
    int DropEnemyItem(int itemKind);
    int ExplodeEnemy();
    int AwardEnemyBulletBonus();
    int TrySpawnExtraBoss();

    int DrawEnemy();
    int DrawEnemyLifeGauge();

    // Behaviours, one per type, called by UpdateEnemy after the move.
    // Stage 1
    int UpdateSmallFighter();
    int UpdateSpreadGunship();
    int UpdateHomingFighter();
    int UpdateBurstCraft();
    int UpdateTriGunCraft();
    int UpdateVolleyCraft();
    int UpdateGroundDecoration();
    int UpdateWreckage();
    // Stage 2
    int UpdateCrossingFighter();
    int UpdateRingGunship();
    int UpdateHoverFighter();
    int UpdateSpinnerCraft();
    int UpdateStage2Battleship();
    int UpdatePowerCarrier();
    int UpdateBombCarrier();
    // Stage 3
    int UpdateTwinGunCraft();
    int UpdateSwoopFighter();
    int UpdateHeavyTank();
    int UpdateStage3Battleship();
    int UpdateDropInCraft();
    // Stage 4
    int UpdateBroadsideCraft();
    int UpdateGroundCannon();
    int UpdateStreamGunship();
    int UpdateLightTank();
    int UpdateStage4Battleship();
    // Stage 5
    int UpdateMine();
    int UpdateWeavingFighter();
    int UpdateStage5Battleship();
    int UpdateSideSweepCraft();
    int UpdateRingCraft();
    int UpdateFanCraft();
    // Mid-bosses
    int UpdateMidBoss1();
    int UpdateMidBoss2();
    int UpdateMidBoss3();
    int UpdateMidBoss4();
    int UpdateMidBoss5();
    // Bosses
    int UpdateBoss1();
    int UpdateBoss2();
    int UpdateBoss3();
    int UpdateBoss4();
    int UpdateBoss5();
    int UpdateBoss6();
    int UpdateBoss7();

    // Death shots, fired by KillEnemy on HELL and DOOM for an enemy shot down
    // on screen while the player was not too close.
    int FireSmallFighterDeathShot();
    int FireHomingFighterDeathShot();
    int FireCrossingFighterDeathShot();
    int FireSwoopFighterDeathShot();
    int FireGroundCannonDeathShot();
    int FireWeavingFighterDeathShot();
    // A Mine shot down on screen: a hook that fires nothing.
    int HandleMineKill();
};

constexpr int kEnemyPoolSize = 1000;
constexpr int kPartPoolSize = 8;

extern Enemy enemyPool[kEnemyPoolSize];
extern Enemy partPool[kPartPoolSize];
extern int32_t nextEnemySerial;

// Spawns an enemy centred on playfield (x, y) into the first free slot of its
// type's range; returns that slot, or -1 when the range is full.
int SpawnEnemy(double x, double y, int32_t type, int32_t variant);
// Spawns a mid-boss part into the first free partPool slot; the fourth
// argument is not used. A full partPool drops the spawn.
int SpawnEnemyPart(double x, double y, int32_t type, int32_t ignored, int32_t parentSerial, int32_t parentSlot);

// The slots of enemyPool a type is spawned into, both ends included.
struct EnemySlotRange {
    int32_t firstSlot;
    int32_t lastSlot;
};
EnemySlotRange GetEnemySlotRange(int32_t type);

// One row of the per-type stats. Regular enemies and parts use
// hitPoints[0] only; mid-bosses and bosses one entry per bar.
struct EnemyStats {
    int32_t enemyType;
    double width, height;
    int32_t enemyClass;
    int32_t hitPoints[4];
    int32_t timeLimits[4];
    int32_t dropCount;
    int32_t dropKind;
    int32_t cancelsBullets;
};
// The row of a type, or nullptr for a type without stats.
const EnemyStats* FindEnemyStats(int32_t type);

int UpdateEnemyParts();
int UpdateEnemies();
// Every live enemyPool enemy but the one in keepSlot is destroyed as if shot
// down on screen, rewards and all.
int KillOtherEnemies(int keepSlot);
