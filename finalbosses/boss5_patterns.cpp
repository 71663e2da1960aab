// Boss5's gun-battery patterns on HEAVEN, ORIGINAL and HELL (DOOM fires
// HELL's). Every gun is read at the moment of its shot, so the fire follows
// the swaying body; a battery volley always fires its six guns inner pair
// first, then the middle and the outer pair, left before right. Only HELL's
// centre fans of pattern 3 draw random numbers; no pattern plays a sound.
#include "finalbosses/boss5_patterns.h"

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kInnerLeft = MakeGun(-48, -40);     // IL
constexpr Gun kInnerRight = MakeGun(48, -40);     // IR
constexpr Gun kMiddleLeft = MakeGun(-92, -64);    // ML
constexpr Gun kMiddleRight = MakeGun(92, -64);    // MR
constexpr Gun kOuterLeft = MakeGun(-132, -80);    // OL
constexpr Gun kOuterRight = MakeGun(132, -80);    // OR
constexpr Gun kCentreGun = MakeGun(0, -24);       // C
constexpr Gun kLowerLeft = MakeGun(-80, 88);      // LL, pattern 1 only
constexpr Gun kLowerRight = MakeGun(80, 88);      // LR

constexpr int32_t kBatteryGuns = 6;
constexpr const Gun* kBattery[kBatteryGuns] = {&kInnerLeft, &kInnerRight, &kMiddleLeft,
                                               &kMiddleRight, &kOuterLeft, &kOuterRight};

// Every battery gun at one angle.
int FireBattery(const Enemy& e, int32_t kind, double angle, double speed) {
    for (const Gun* gun : kBattery) FireGun(e, *gun, kind, angle, speed);
    return 0;
}

// Every battery gun at its own aim plus an offset.
int FireBatteryAimed(const Enemy& e, int32_t kind, double offset, double speed) {
    for (const Gun* gun : kBattery) FireGun(e, *gun, kind, GetGunAim(e, *gun) + offset, speed);
    return 0;
}

constexpr OffsetSteps kNoOffset = ListOffsets(0, 0, 1);

// ---- Pattern 1: lower fans, a centre fan and aimed battery bursts -----------

// One layer of a fan: a bullet per offset, or one per speed at each offset.
struct FanLayer {
    OffsetSteps offsets;
    int32_t kind;
    int32_t speedCount;
    double speeds[2];
};

struct Pattern1Level {
    int32_t lowerPeriod;
    OffsetSteps lowerOffsets;
    int32_t lowerKind;
    double lowerSpeed;
    int32_t centrePeriod;
    int32_t centreLayerCount;
    FanLayer centreLayers[3];
    int32_t burstShots;  // shots of a burst, then empty slots to the end of its cycle
    int32_t burstCycle;
    OffsetSteps burstOffsets;
    double burstSpeed;
};

constexpr Pattern1Level kPattern1Levels[] = {
    // HEAVEN
    {80, ListOffsets(-5, 5, 5), EnemyBulletKindLargeOrientedC, 2.0,
     90, 1, {{ListOffsets(-9, 9, 3), EnemyBulletKindLargeOrientedA, 1, {2.5}}},
     3, 12, kNoOffset, 3.5},
    // ORIGINAL
    {50, ListOffsets(-30, 30, 30), EnemyBulletKindLargeOrientedC, 3.0,
     80, 1, {{ListOffsets(-12, 12, 3), EnemyBulletKindLargeOrientedA, 1, {3.5}}},
     5, 12, kNoOffset, 5.5},
    // HELL: a curtain of small bullets in two layers under a wide fan
    {50, ListOffsets(-9, 9, 3), EnemyBulletKindMediumB, 1.6,
     80, 3, {{ListOffsets(-96, 96, 8), EnemyBulletKindSmall, 2, {1.6, 1.2}},
             {ListOffsets(-92, 92, 8), EnemyBulletKindSmall, 1, {1.4}},
             {ListOffsets(-120, 120, 10), EnemyBulletKindLargeOrientedA, 1, {2.0}}},
     5, 18, ListOffsets(-2, 2, 2), 2.5},
};

constexpr int32_t kPattern1BurstPeriod = 4;
constexpr int32_t kPattern1BurstAfter = 240;

int FireFanLayer(const Enemy& e, const Gun& gun, const FanLayer& layer, double aim) {
    for (int32_t o : layer.offsets)
        for (int32_t i = 0; i < layer.speedCount; ++i) FireGun(e, gun, layer.kind, aim + o, layer.speeds[i]);
    return 0;
}

// ---- Pattern 2: accelerating aimed volleys and a closing fan ----------------

struct Pattern2Level {
    int32_t volleys;
    OffsetSteps volleyOffsets;
    double speedStep;  // added to patternSpeedA after each volley
    int32_t fans;      // 1: the fan comes with the twentieth volley
    OffsetSteps fanOffsets;
    int32_t fanLayers;  // one bullet per layer and gun, each layer half a pixel faster
    double fanSpeed;
};

constexpr Pattern2Level kPattern2Levels[] = {
    {15, kNoOffset, 0.5, 0, kNoOffset, 0, 0.0},                           // HEAVEN: speeds 3.0 to 10.0
    {20, kNoOffset, 0.5, 1, ListOffsets(-70, 70, 20), 1, 5.0},            // ORIGINAL
    {20, ListOffsets(-10, 10, 10), 0.2, 1, ListOffsets(-80, 80, 20), 5, 1.5},  // HELL
};

constexpr int32_t kPattern2Period = 3;
constexpr int32_t kPattern2FanVolley = 19;
constexpr double kPattern2VolleySpeed = 3.0;

// ---- Pattern 3: a zig-zag battery stream and centre fans that speed up ------

struct Pattern3Level {
    int32_t streamShots;
    int32_t streamCycle;
    OffsetSteps streamOffsets;
    double streamSpeed;
    int32_t fanPeriod;
    int32_t jittered;  // HELL: one bullet, turned by two random draws, in place of the fan
    OffsetSteps fanOffsets;
    int32_t fanKind;
    int32_t fanSpeedCount;
    double fanSpeeds[2];  // each + patternSpeedA
    double speedStep, speedCap;
};

constexpr Pattern3Level kPattern3Levels[] = {
    {3, 9, kNoOffset, 2.5, 60, 0, ListOffsets(-80, 80, 40), EnemyBulletKindLargeOrientedB, 2, {2.0, 2.5}, 0.2, 2.0},
    {5, 9, kNoOffset, 4.5, 40, 0, ListOffsets(-80, 80, 20), EnemyBulletKindLargeOrientedB, 2, {3.0, 3.5}, 0.4, 3.0},
    {3, 5, ListOffsets(-30, 30, 30), 2.5, 16, 1, kNoOffset, EnemyBulletKindLargeB, 1, {2.0}, 0.1, 2.0},
};

constexpr int32_t kPattern3StreamPeriod = 4;
constexpr int32_t kPattern3FanAfter = 60;
constexpr int32_t kPattern3Down = 90;
constexpr int32_t kPattern3SwingDegrees = 15;
constexpr int32_t kPattern3SwingStep = 20;  // degrees of sin per volley
constexpr int32_t kPattern3JitterRange = 10;

// ---- Pattern 4: a turning double spiral and a counter-turning centre fan ----

struct Pattern4Level {
    OffsetSteps batteryOffsets;
    double batterySpeed;
    OffsetSteps centreOffsets;
    double centreSpeed;
};

constexpr Pattern4Level kPattern4Levels[] = {
    {kNoOffset, 3.0, ListOffsets(-20, 20, 40), 2.0},                  // HEAVEN
    {kNoOffset, 4.0, ListOffsets(-20, 20, 20), 3.4},                  // ORIGINAL
    {ListOffsets(-20, 20, 20), 3.0, ListOffsets(-40, 40, 20), 3.0},   // HELL
};

struct Pattern4Side {
    int32_t base;
    int32_t turn;  // d: -1 turns the battery counter-clockwise on the screen
};

constexpr Pattern4Side kPattern4Sides[] = {{180, -1}, {0, 1}};

constexpr int32_t kPattern4Period = 4;
constexpr int32_t kPattern4Volleys = 20;  // more than a window holds: ten volleys come
constexpr int32_t kPattern4Cycle = 12;
constexpr int32_t kPattern4BatteryTurn = 8;
constexpr int32_t kPattern4CentreTurn = 10;

// ---- Pattern 5: full rings from one pair of battery guns --------------------

struct Pattern5Level {
    int32_t ringStep;
    int32_t kind;
    double sideSpeeds[2];  // v on side 0 and side 1
    int32_t speedCount;    // v, v + step, ...
    double speedStep;
};

constexpr Pattern5Level kPattern5Levels[] = {
    {30, EnemyBulletKindMediumA, {3.0, 4.0}, 2, 0.25},   // HEAVEN: 48 a ring
    {15, EnemyBulletKindMediumA, {4.0, 5.0}, 2, 0.25},   // ORIGINAL: 96
    {15, EnemyBulletKindMediumB, {1.5, 2.0}, 5, 0.125},  // HELL: 240
};

constexpr int32_t kPattern5Period = 20;
constexpr int32_t kPattern5Rings = 5;

struct GunPair {
    const Gun* left;
    const Gun* right;
};

// The pair of each ring, outside in and back out; a window holds the first three.
constexpr GunPair kPattern5Pairs[kPattern5Rings] = {{&kOuterLeft, &kOuterRight},
                                                    {&kMiddleLeft, &kMiddleRight},
                                                    {&kInnerLeft, &kInnerRight},
                                                    {&kMiddleLeft, &kMiddleRight},
                                                    {&kOuterLeft, &kOuterRight}};

// ---- Pattern 6: centre crosses or aimed fans, and battery waves -------------

struct Pattern6Level {
    int32_t centrePeriod;
    int32_t aimedFans;        // HELL: aimed fans in bursts in place of the cross
    OffsetSteps crossOffsets;
    double crossSpeed;
    int32_t wavePeriod;
    int32_t waveGate;         // waves fire while svc is below this; 0: always
    double waveSpeed;
    int32_t counterWaves;     // HELL: a second pair of waves swinging the other way, twice as fast
};

constexpr Pattern6Level kPattern6Levels[] = {
    {50, 0, ListOffsets(-6, 6, 4), 2.5, 24, 4, 2.5, 0},  // HEAVEN: 16 a cross
    {25, 0, ListOffsets(-8, 8, 4), 3.5, 12, 4, 4.5, 0},  // ORIGINAL: 20
    {3, 1, kNoOffset, 0.0, 15, 0, 2.0, 1},               // HELL
};

constexpr int32_t kPattern6Arms[] = {0, 90, 180, 270};
constexpr int32_t kPattern6CrossTurn = 20;
constexpr int32_t kPattern6CrossShift = 45;       // every other cross
constexpr int32_t kPattern6CrossesPerTurn = 6;    // then the turning flips
constexpr int32_t kPattern6Fans = 8;              // fans of a burst, then quiet frames to 16
constexpr int32_t kPattern6FanCycle = 16;
constexpr OffsetSteps kPattern6OuterFan = ListOffsets(-90, 60, 30);
constexpr OffsetSteps kPattern6InnerFan = ListOffsets(-75, 45, 30);
constexpr double kPattern6OuterFanSpeed = 3.5;
constexpr double kPattern6InnerFanSpeed = 3.0;
constexpr int32_t kPattern6WaveAfter = 90;
constexpr int32_t kPattern6WaveCycle = 5;          // svc 0..4
constexpr int32_t kPattern6WaveSwing = 30;
constexpr int32_t kPattern6WaveStep = 10;
constexpr double kPattern6CounterWaveSpeed = 2.0;

}  // namespace

int FireBoss5Pattern1(Enemy& e, int32_t) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.lowerPeriod)) {
        for (int32_t o : row.lowerOffsets) {
            FireGun(e, kLowerLeft, row.lowerKind, GetGunAim(e, kLowerLeft) + o, row.lowerSpeed);
            FireGun(e, kLowerRight, row.lowerKind, GetGunAim(e, kLowerRight) + o, row.lowerSpeed);
        }
    }
    if (IsEveryNthCall(p, row.centrePeriod)) {
        for (int32_t i = 0; i < row.centreLayerCount; ++i)
            FireFanLayer(e, kCentreGun, row.centreLayers[i], GetGunAim(e, kCentreGun));
    }
    if (IsEveryNthCallAfter(p, kPattern1BurstPeriod, kPattern1BurstAfter)) {
        // Every shot of a burst goes where the player was at its first.
        if (e.shotCounter == 0)
            for (int32_t g = 0; g < kBatteryGuns; ++g) e.aimAngle[g] = GetGunAim(e, *kBattery[g]);
        if (e.shotCounter < row.burstShots) {
            for (int32_t o : row.burstOffsets)
                for (int32_t g = 0; g < kBatteryGuns; ++g)
                    FireGun(e, *kBattery[g], EnemyBulletKindMediumOrientedB, e.aimAngle[g] + o, row.burstSpeed);
        }
        AdvanceCycleCounter(&e.shotCounter, row.burstCycle);
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss5Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern2Period) && e.shotCounter < row.volleys) {
        for (int32_t o : row.volleyOffsets)
            FireBatteryAimed(e, EnemyBulletKindLargeA, o, kPattern2VolleySpeed + e.patternSpeedA);
        if (row.fans == 1 && e.shotCounter == kPattern2FanVolley) {
            // The centre gun takes its direction from the inner-left gun's aim.
            for (int32_t o : row.fanOffsets) {
                for (int32_t i = 0; i < row.fanLayers; ++i) {
                    const double speed = row.fanSpeed + i / 2.0;
                    FireGun(e, kCentreGun, EnemyBulletKindLargeOrientedA, GetGunAim(e, kInnerLeft) + o, speed);
                    FireBatteryAimed(e, EnemyBulletKindLargeOrientedA, o, speed);
                }
            }
        }
        e.patternSpeedA += row.speedStep;
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss5Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, kPattern3StreamPeriod)) {
        // Round straight down, to either side by turns.
        const int32_t vc = e.volleyCounter;
        const double theta = kPattern3Down + kPattern3SwingDegrees * GetAlternateSign(vc) *
                                                 GetSinDegrees(kPattern3SwingStep * vc);
        if (e.shotCounter < row.streamShots)
            for (int32_t o : row.streamOffsets) FireBattery(e, EnemyBulletKindMediumOrientedB, theta + o, row.streamSpeed);
        if (AdvanceCycleCounter(&e.shotCounter, row.streamCycle) == 1) e.volleyCounter += 1;
    }
    if (IsEveryNthCallAfter(p, row.fanPeriod, kPattern3FanAfter)) {
        e.aimAngle[0] = GetGunAim(e, kCentreGun);
        if (row.jittered == 1) {
            // The added draw comes first.
            int32_t r1 = GetRandom(kPattern3JitterRange);
            int32_t r2 = GetRandom(kPattern3JitterRange);
            FireGun(e, kCentreGun, row.fanKind, e.aimAngle[0] + r1 - r2, row.fanSpeeds[0] + e.patternSpeedA);
        } else {
            for (int32_t o : row.fanOffsets)
                for (int32_t i = 0; i < row.fanSpeedCount; ++i)
                    FireGun(e, kCentreGun, row.fanKind, e.aimAngle[0] + o, row.fanSpeeds[i] + e.patternSpeedA);
        }
        AddUnderCap(&e.patternSpeedA, row.speedStep, row.speedCap);
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss5Pattern4(Enemy& e, int32_t side) {
    const Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    const Pattern4Side& s = kPattern4Sides[side == 1 ? 1 : 0];
    if (IsEveryNthCall(e.patternTimer, kPattern4Period) && e.shotCounter < kPattern4Volleys) {
        const double angle = s.base + s.turn * e.patternAngleA;
        for (int32_t o : row.batteryOffsets) {
            FireBattery(e, EnemyBulletKindLargeA, angle + o, row.batterySpeed);
            FireBattery(e, EnemyBulletKindLargeA, angle + 180 + o, row.batterySpeed);
        }
        // The centre fan turns the other way, in whole degrees.
        const int32_t centreTurn = kPattern4CentreTurn * e.shotCounter * s.turn;
        for (int32_t o : row.centreOffsets) {
            FireGun(e, kCentreGun, EnemyBulletKindLargeB, o - centreTurn, row.centreSpeed);
            FireGun(e, kCentreGun, EnemyBulletKindLargeB, o + 180 - centreTurn, row.centreSpeed);
        }
        e.patternAngleA += kPattern4BatteryTurn;
        if (AdvanceCycleCounter(&e.shotCounter, kPattern4Cycle) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss5Pattern5(Enemy& e, int32_t side) {
    const Pattern5Level& row = kPattern5Levels[GetPatternRow(e.patternLevel)];
    const int32_t s = side == 1 ? 1 : 0;
    if (IsEveryNthCall(e.patternTimer, kPattern5Period) && e.shotCounter < kPattern5Rings) {
        const GunPair& pair = kPattern5Pairs[e.shotCounter];
        // Side 0 fires the left gun of the pair first, side 1 the right one.
        const Gun& first = s == 0 ? *pair.left : *pair.right;
        const Gun& second = s == 0 ? *pair.right : *pair.left;
        for (int32_t d : ListOffsetsBefore(0, 360, row.ringStep)) {
            for (int32_t k = 0; k < row.speedCount; ++k) {
                const double speed = row.sideSpeeds[s] + k * row.speedStep;
                FireGun(e, first, row.kind, d, speed);
                FireGun(e, second, row.kind, d, speed);
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss5Cross(Enemy& e, const Pattern6Level& row) {
    const int32_t s = GetAlternateSign(e.volleyCounter);
    const int32_t shift = kPattern6CrossShift * (e.shotCounter % 2);
    for (int32_t a : kPattern6Arms)
        for (int32_t o : row.crossOffsets)
            FireGun(e, kCentreGun, EnemyBulletKindLargeOrientedB, s * e.patternAngleA + a + o + shift, row.crossSpeed);
    e.shotCounter += 1;
    if (e.shotCounter % kPattern6CrossesPerTurn == 0) e.volleyCounter += 1;
    e.patternAngleA += kPattern6CrossTurn;
    return 0;
}

int FireBoss5AimedFans(Enemy& e) {
    if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kCentreGun);
    if (e.shotCounter < kPattern6Fans) {
        FireGunFan(e, kCentreGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0], kPattern6OuterFan, kPattern6OuterFanSpeed);
        FireGunFan(e, kCentreGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0], kPattern6InnerFan, kPattern6InnerFanSpeed);
    }
    AdvanceCycleCounter(&e.shotCounter, kPattern6FanCycle);
    return 0;
}

int FireBoss5Waves(Enemy& e, const Pattern6Level& row) {
    if (row.waveGate == 0 || e.secondVolleyCounter < row.waveGate) {
        const double swing = kPattern6WaveSwing * GetSinDegrees(e.patternAngleB);
        FireBattery(e, EnemyBulletKindLargeA, 90 + swing, row.waveSpeed);
        FireBattery(e, EnemyBulletKindLargeA, 270 + swing, row.waveSpeed);
        if (row.counterWaves == 1) {
            const double counter = kPattern6WaveSwing * GetSinDegrees(-2 * e.patternAngleB);
            FireBattery(e, EnemyBulletKindMediumA, 90 + counter, kPattern6CounterWaveSpeed);
            FireBattery(e, EnemyBulletKindMediumA, 270 + counter, kPattern6CounterWaveSpeed);
        }
    }
    AdvanceCycleCounter(&e.secondVolleyCounter, kPattern6WaveCycle);
    e.patternAngleB += kPattern6WaveStep;
    return 0;
}

}  // namespace

int FireBoss5Pattern6(Enemy& e, int32_t) {
    const Pattern6Level& row = kPattern6Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.centrePeriod)) {
        if (row.aimedFans == 1) FireBoss5AimedFans(e);
        else FireBoss5Cross(e, row);
    }
    if (IsEveryNthCallAfter(p, row.wavePeriod, kPattern6WaveAfter)) FireBoss5Waves(e, row);
    e.patternTimer += 1;
    return 0;
}
