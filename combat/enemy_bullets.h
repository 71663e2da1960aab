// Enemy bullets: the pool of 2000 and its plain and special kinds.
#pragma once

#include <cstdint>

enum EnemyBulletKind : int32_t {
    EnemyBulletKindMediumOrientedA = 0,
    EnemyBulletKindMediumOrientedB = 1,
    EnemyBulletKindMediumA = 2,
    EnemyBulletKindMediumB = 3,
    EnemyBulletKindLargeOrientedA = 4,
    EnemyBulletKindLargeOrientedB = 5,
    EnemyBulletKindLargeOrientedC = 6,
    EnemyBulletKindSmall = 7,
    EnemyBulletKindLargeA = 8,
    EnemyBulletKindLargeOrientedD = 9,
    EnemyBulletKindLargeB = 10,
    // Bullets with a behaviour of their own (combat/special_bullets.cpp).
    EnemyBulletKindSpiral = 20,
    EnemyBulletKindReverseSpiral = 21,
    EnemyBulletKindBurstShell = 22,
    EnemyBulletKindExitAimer = 23,
    EnemyBulletKindSideSpray = 24,
    EnemyBulletKindFanShell = 25,
    EnemyBulletKindDelayedAim = 26,
    EnemyBulletKindReaim = 27,
    EnemyBulletKindSweepEmitter = 28,
    EnemyBulletKindVolleyEmitter = 29,
    EnemyBulletKindRingCarrier = 30,  // invisible, harmless: carries the ring
    EnemyBulletKindRingSatellite = 31,
};

// The field a bullet lives in: the playfield's sides, the screen's top.
constexpr double kBulletFieldLeft = 170, kBulletFieldRight = 470, kBulletFieldTop = 0, kBulletFieldBottom = 440;

// Ring points a ring carrier works out every frame.
constexpr int kRingSatelliteCount = 18;

// The ring points of a ring carrier. Only carriers have them, so they live
// in a table beside the pool, by the carrier's slot, rather than in every
// record: a record stays small to clear and to fault in. A slot's entry is
// all zero unless a ring carrier in that slot has worked its ring out.
struct RingPoints {
    double ringPointX[kRingSatelliteCount], ringPointY[kRingSatelliteCount];
};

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

    int UpdateEnemyBullet();
    int UpdateEnemyBulletHitBox();
    int CullEnemyBullet();
    int DrawEnemyBullet();
    int RemoveEnemyBullet();
    int ResetEnemyBullet();
    // The ring points of the carrier in this record's pool slot.
    RingPoints& GetRingPoints();
    const RingPoints& GetRingPoints() const;

    // The special kinds, one behaviour each.
    int UpdateSpiralBullet();
    int FireSpiralBullet();
    int UpdateReverseSpiralBullet();
    int FireReverseSpiralBullet();
    int UpdateBurstShellBullet();
    int FireBurstShellBullet();
    int UpdateExitAimerBullet();
    int UpdateSideSprayBullet();
    int UpdateFanShellBullet();
    int UpdateDelayedAimBullet();
    int UpdateReaimBullet();
    int UpdateSweepEmitterBullet();
    int UpdateVolleyEmitterBullet();
    int UpdateRingCarrierBullet();
    int UpdateRingSatelliteBullet();
};

constexpr int kEnemyBulletPoolSize = 2000;
extern EnemyBullet enemyBulletPool[kEnemyBulletPoolSize];
extern RingPoints ringPointTable[kEnemyBulletPoolSize];

// (x, y) is the centre; angle 0 is to the right, 90 downwards. A full pool
// or a kind without a size drops the bullet.
int SpawnEnemyBullet(double x, double y, int32_t kind, double angleDegrees, double speed, int32_t ownerSerial);
int SpawnSpecialEnemyBullet(double x, double y, int32_t kind, double angleDegrees, double speed,
                            int32_t ownerSerial, double param1, double param2);
int UpdateEnemyBullets();
