// The enemy bullets with a behaviour of their own: spirals, the burst shell,
// the exit aimer, the side spray, the fan shell, the delayed aim, the re-aim
// chain, the sweep, the volley emitter, and the ring of eighteen carried by an
// invisible centre. Each runs after its bullet has moved and before the cull.
// t is behaviorTimer (the burst shell keeps shellTimer), n is emitCounter.
#include "combat/enemy_bullets.h"

#include "combat/player.h"
#include "runtime/game_math.h"

namespace {

// Pattern levels: 0 HEAVEN, 1 ORIGINAL, 2 HELL and DOOM.
constexpr int kPatternLevels = 3;

int32_t LevelRow(int32_t patternLevel) {
    if (patternLevel < 0) return 0;
    return patternLevel >= kPatternLevels ? kPatternLevels - 1 : patternLevel;
}

// The aim is taken again for every bullet fired.
double AimFrom(const EnemyBullet& b) { return GetAngleToPlayer(b.centerX, b.centerY); }

// Spiral arms: angle = headingSign x flightAngle + step x n.
struct SpiralRow {
    int32_t interval;
    int32_t limit;  // 0: fires for as long as it flies
    double headingSign;
    double step;
    double speed;
};

constexpr SpiralRow kSpiralRows[kPatternLevels] = {
    {15, 0, 1, 15, 1.5},
    {10, 0, 1, 15, 2.5},
    {4, 20, -1, -4, 1.5},
};

constexpr SpiralRow kReverseSpiralRows[kPatternLevels] = {
    {15, 0, 1, -15, 1.5},
    {10, 0, 1, -10, 2.5},
    {4, 20, -1, 4, 1.5},
};

bool SpiralFiresNow(const EnemyBullet& b, const SpiralRow& row) {
    return b.behaviorTimer % row.interval == 0 && (row.limit == 0 || b.emitCounter < row.limit);
}

int FireSpiralArm(EnemyBullet& b, const SpiralRow& row) {
    double angle = row.headingSign * b.flightAngle + row.step * b.emitCounter;
    SpawnEnemyBullet(b.centerX, b.centerY, EnemyBulletKindMediumOrientedB, angle, row.speed, b.ownerSerial);
    b.emitCounter += 1;
    return 0;
}

// The burst shell brakes 3 % a frame and bursts into an aimed fan.
constexpr double kShellBraking = 0.03;
constexpr int32_t kShellBurstFrame = 90;

struct BurstRow {
    int32_t count;
    double offsets[5];  // degrees from the aim
    double speed;
};

constexpr BurstRow kBurstRows[kPatternLevels] = {
    {3, {-40, 0, 40}, 3},
    {3, {-32, 0, 32}, 5},
    {5, {-64, -32, 0, 32, 64}, 3},
};

constexpr double kExitAimerShotSpeed = 1.5;

constexpr double kSideSprayBaseSpeed = 1;
constexpr double kSideSprayBoostStep = 0.4;

// The fan shell: three lines of five toward the ship, snapped to 5 degrees.
constexpr int32_t kFanShellFireFrame = 30;
constexpr double kFanShellDirections[] = {-40, 0, 40};
constexpr double kFanShellSpeeds[] = {3.0, 3.2, 3.4, 3.6, 3.8};

constexpr int32_t kDelayedAimFrame = 30;
constexpr double kDelayedAimSpeed = 1.5;

// The re-aim chain: every 60 frames a new bullet toward the ship, three times.
constexpr int32_t kReaimFrame = 60;
constexpr double kReaimLimit = 3;
constexpr double kReaimSpeed = 1.5;

// The sweep: thirteen steps of 10 degrees on t = 15, 20, ..., 75.
constexpr int32_t kSweepEvery = 5;
constexpr int32_t kSweepAfter = 10, kSweepBefore = 80;

// The volley emitter: twelve volleys of 7 + 8, all at the first aim.
constexpr int32_t kVolleyEvery = 5;
constexpr int32_t kVolleyCount = 12;
struct VolleyRow {
    int32_t firstOffset;
    int32_t count;
    double speed;
};
constexpr VolleyRow kVolleyRows[] = {{-60, 7, 2.5}, {-70, 8, 2.0}};
constexpr int32_t kVolleyOffsetStep = 20;

// The ring: eighteen points on an ellipse 144 wide and 28 high each way.
constexpr int32_t kRingStepDegrees = 20;
constexpr double kRingRadiusX = 144, kRingRadiusY = 28;
constexpr double kRingPointSize = 20;

// An index out of a bullet parameter, or -1 when it is no index at all.
int32_t IndexFrom(double value, int32_t size) {
    if (!(value >= 0 && value < size)) return -1;
    return static_cast<int32_t>(value);
}

}  // namespace

int EnemyBullet::UpdateSpiralBullet() {
    if (SpiralFiresNow(*this, kSpiralRows[LevelRow(patternLevel)])) FireSpiralBullet();
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::FireSpiralBullet() { return FireSpiralArm(*this, kSpiralRows[LevelRow(patternLevel)]); }

int EnemyBullet::UpdateReverseSpiralBullet() {
    if (SpiralFiresNow(*this, kReverseSpiralRows[LevelRow(patternLevel)])) FireReverseSpiralBullet();
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::FireReverseSpiralBullet() {
    return FireSpiralArm(*this, kReverseSpiralRows[LevelRow(patternLevel)]);
}

int EnemyBullet::UpdateBurstShellBullet() {
    // On top of the DOOM speed-up.
    velX -= kShellBraking * velX;
    velY -= kShellBraking * velY;
    if (shellTimer == kShellBurstFrame) {
        FireBurstShellBullet();
        silent = 1;
        RemoveEnemyBullet();
        return 0;
    }
    shellTimer += 1;
    return 0;
}

int EnemyBullet::FireBurstShellBullet() {
    const BurstRow& row = kBurstRows[LevelRow(patternLevel)];
    for (int32_t i = 0; i < row.count; ++i)
        SpawnEnemyBullet(centerX, centerY, EnemyBulletKindLargeOrientedC, AimFrom(*this) + row.offsets[i], row.speed,
                         ownerSerial);
    return 0;
}

int EnemyBullet::UpdateExitAimerBullet() {
    // Runs before the cull, so it answers at whichever border it reaches.
    if (posX < kBulletFieldLeft || posX + width > kBulletFieldRight || posY < kBulletFieldTop ||
        posY + height > kBulletFieldBottom) {
        SpawnEnemyBullet(centerX, centerY, EnemyBulletKindMediumOrientedA, AimFrom(*this), kExitAimerShotSpeed,
                         ownerSerial);
        RemoveEnemyBullet();
        return 0;
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateSideSprayBullet() {
    if (behaviorTimer > 8 && behaviorTimer % 5 == 0) {
        double heading = GetVectorAngle(velX, velY);
        double speed = kSideSprayBaseSpeed + sprayBoost;
        SpawnEnemyBullet(centerX, centerY, EnemyBulletKindMediumOrientedB, heading + 90, speed, ownerSerial);
        SpawnEnemyBullet(centerX, centerY, EnemyBulletKindMediumOrientedB, heading - 90, speed, ownerSerial);
        sprayBoost += kSideSprayBoostStep;
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateFanShellBullet() {
    if (patternLevel >= 1 && behaviorTimer == kFanShellFireFrame) {
        double aim = GetSnappedAngleToPlayer(centerX, centerY, 5);
        for (double direction : kFanShellDirections)
            for (double speed : kFanShellSpeeds)
                SpawnEnemyBullet(centerX, centerY, EnemyBulletKindLargeA, aim + direction, speed, ownerSerial);
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateDelayedAimBullet() {
    if (behaviorTimer == kDelayedAimFrame)
        SpawnEnemyBullet(centerX, centerY, EnemyBulletKindLargeOrientedC, AimFrom(*this), kDelayedAimSpeed,
                         ownerSerial);
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateReaimBullet() {
    if (behaviorTimer == kReaimFrame && param1 < kReaimLimit) {
        param1 += 1;
        SpawnSpecialEnemyBullet(centerX, centerY, EnemyBulletKindReaim, AimFrom(*this), kReaimSpeed, ownerSerial,
                                param1, 0);
        RemoveEnemyBullet();
        return 0;
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateSweepEmitterBullet() {
    // The sweep ignores the emitter's own heading: 0 to 120, or 180 down to 60.
    if (behaviorTimer % kSweepEvery == 0 && behaviorTimer > kSweepAfter && behaviorTimer < kSweepBefore) {
        double angle = -1;
        if (param1 == 0) angle = 10 * emitCounter;
        if (param1 == 1) angle = 180 - 10 * emitCounter;
        if (param1 == 0 || param1 == 1) {
            SpawnEnemyBullet(centerX, centerY, EnemyBulletKindMediumOrientedB, angle, 1.2, ownerSerial);
            SpawnEnemyBullet(centerX, centerY, EnemyBulletKindLargeOrientedC, angle, 1.5, ownerSerial);
        }
        emitCounter += 1;
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateVolleyEmitterBullet() {
    if (behaviorTimer % kVolleyEvery == 0) {
        if (volleysFired == 0) savedAimAngle = AimFrom(*this);
        if (volleysFired < kVolleyCount) {
            for (const VolleyRow& row : kVolleyRows)
                for (int32_t i = 0; i < row.count; ++i)
                    SpawnEnemyBullet(centerX, centerY, EnemyBulletKindLargeA,
                                     savedAimAngle + (row.firstOffset + kVolleyOffsetStep * i), row.speed,
                                     ownerSerial);
            volleysFired += 1;
            if (volleysFired == kVolleyCount) {
                RemoveEnemyBullet();
                return 0;
            }
        }
    }
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateRingCarrierBullet() {
    // Truncated param1 above 0 turns the ring clockwise, anything else the other way.
    const int32_t turn = param1 >= 1 ? 1 : -1;
    double* ringPointX = GetRingPoints().ringPointX;
    double* ringPointY = GetRingPoints().ringPointY;
    for (int32_t i = 0; i < kRingSatelliteCount; ++i) {
        double angle = kRingStepDegrees * i + (turn * emitCounter) / 2 + param2;
        ringPointX[i] = centerX + kRingRadiusX * GetCosDegrees(angle);
        ringPointY[i] = centerY + kRingRadiusY * GetSinDegrees(angle);
    }
    if (behaviorTimer == 0)
        for (int32_t i = 0; i < kRingSatelliteCount; ++i)
            SpawnSpecialEnemyBullet(ringPointX[i], ringPointY[i], EnemyBulletKindRingSatellite, 0, flightSpeed,
                                    ownerSerial, slotIndex, i);
    bool anyInside = false;
    for (int32_t i = 0; i < kRingSatelliteCount; ++i) {
        double x = ringPointX[i], y = ringPointY[i];
        if (x + kRingPointSize > kBulletFieldLeft && x < kBulletFieldRight && y + kRingPointSize > kBulletFieldTop &&
            y < kBulletFieldBottom)
            anyInside = true;
    }
    if (!anyInside) {
        silent = 1;
        RemoveEnemyBullet();
        return 0;
    }
    emitCounter += 1;
    behaviorTimer += 1;
    return 0;
}

int EnemyBullet::UpdateRingSatelliteBullet() {
    // The centre of this frame was worked out before: the satellite is shown
    // and hit one step behind the ring point it now takes.
    int32_t carrierSlot = IndexFrom(param1, kEnemyBulletPoolSize);
    int32_t point = IndexFrom(param2, kRingSatelliteCount);
    if (carrierSlot < 0 || point < 0 || enemyBulletPool[carrierSlot].active == 0) {
        silent = 1;
        RemoveEnemyBullet();
        return 0;
    }
    posX = ringPointTable[carrierSlot].ringPointX[point];
    posY = ringPointTable[carrierSlot].ringPointY[point];
    flightSpeed = 0;
    flightAngle = 0;
    behaviorTimer += 1;
    return 0;
}
