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
    int DrawEnemy();
    int DrawEnemyLifeGauge();
};

constexpr int kEnemyPoolSize = 1000;
constexpr int kPartPoolSize = 8;

extern Enemy enemyPool[kEnemyPoolSize];
extern Enemy partPool[kPartPoolSize];
extern int32_t nextEnemySerial;

int UpdateEnemyParts();
int UpdateEnemies();
