// Enemy bullets: the pool of 2000 and its plain and special kinds.
#pragma once

#include <cstdint>

struct EnemyBullet {
    int32_t shellTimer;
    int32_t behaviorTimer;
    int32_t emitCounter;
    int32_t active;
    int32_t bulletKind;
    int32_t slotIndex;
    double posX, posY;
    double centerX, centerY;
    double velX, velY;
    double ringPointX[100], ringPointY[100];
    double width, height;
    double flightAngle;
    double savedAimAngle;
    double flightSpeed;
    double sprayBoost;
    double hitLeft, hitTop, hitRight, hitBottom;
    double hitWidth, hitHeight;
    double param1, param2;
    int32_t volleysFired;
    int32_t silent;
    int32_t animCounter;
    int32_t ownerSerial;
    int32_t patternLevel;

    int DrawEnemyBullet();
    int ResetEnemyBullet();
};

constexpr int kEnemyBulletPoolSize = 2000;
extern EnemyBullet enemyBulletPool[kEnemyBulletPoolSize];

int UpdateEnemyBullets();
