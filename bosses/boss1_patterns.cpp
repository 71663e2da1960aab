// Boss1's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires HELL's).
// Every gun is read at the moment of its shot, so the fire follows the body;
// only the HELL curtain of pattern 7 draws random numbers.
#include "bosses/boss1_patterns.h"

#include "combat/enemy_bullets.h"
#include "runtime/game_math.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kCoreGun = MakeGun(0, 0);          // O
constexpr Gun kUpperGun = MakeGun(0, -16);       // C
constexpr Gun kLowerGun = MakeGun(0, 16);        // D, the HELL curtain
constexpr Gun kTwinGunLeft = MakeGun(-72, -28);  // L
constexpr Gun kTwinGunRight = MakeGun(72, -28);  // R
constexpr Gun kCannonLeft = MakeGun(-84, 12);    // CL
constexpr Gun kCannonRight = MakeGun(84, 12);    // CR
constexpr Gun kWingGunLeft = MakeGun(-96, -56);  // WL
constexpr Gun kWingGunRight = MakeGun(96, -56);  // WR

// Pattern 3 fires one bullet from each in this order.
constexpr const Gun* kLowerBodyGuns[] = {&kUpperGun, &kTwinGunLeft, &kTwinGunRight, &kCannonLeft, &kCannonRight};

// ---- Pattern 1: aimed fans of rising speed from the upper gun ---------------

struct Pattern1Fan {
    int32_t offsetStep;     // o = -60..60
    int32_t speedCount;
    double speeds[4];       // one bullet per speed, each + sc
    int32_t risingBullets;  // HELL: 2.0 + i/5 + (sc div 2) for i below this, then one slow small bullet
};

struct Pattern1Level {
    int32_t period;
    Pattern1Fan modes[2];
};

constexpr Pattern1Level kPattern1Levels[] = {
    {60, {{30, 3, {1.5, 2.0, 2.5}, 0}, {15, 4, {1.8, 2.3, 2.8, 3.3}, 0}}},  // HEAVEN: 15 and 36
    {40, {{20, 3, {3.5, 4.0, 4.5}, 0}, {15, 4, {3.8, 4.3, 4.8, 5.3}, 0}}},  // ORIGINAL: 21 and 36
    {40, {{15, 0, {}, 5}, {12, 0, {}, 8}}},                                 // HELL: 54 and 99
};

constexpr int32_t kPattern1Reach = 60;
constexpr double kPattern1RisingSpeed = 2.0;
constexpr double kPattern1SlowSpeed = 2.0;

// ---- Pattern 2: double rings from the side cannons, then aimed twin rings ---

struct Pattern2Level {
    int32_t cannonRingStep;  // each direction also fires half a step further on
    int32_t cannonLayers;    // speeds rising by 1/5 per layer
    double rightSpeeds[2];   // CR on call 30: the direction, then the half step
    double leftSpeeds[2];    // CL on call 60
    int32_t twinTicks;       // ticks of the twin guns that fire
    int32_t twinRingStep;
    double twinSpeed;        // + sc/2
    int32_t twinInnerRing;   // HELL: a slower second ring, turned by 10 degrees
};

constexpr Pattern2Level kPattern2Levels[] = {
    {30, 1, {2.5, 2.0}, {2.5, 2.0}, 4, 45, 3.0, 0},    // HEAVEN
    {20, 1, {4.5, 4.0}, {5.5, 5.0}, 8, 30, 5.0, 0},    // ORIGINAL
    {24, 10, {3.0, 2.5}, {3.5, 3.0}, 8, 20, 4.0, 1},   // HELL: 300 from each cannon, 72 a twin tick
};

constexpr int32_t kPattern2RightCannonCall = 30;
constexpr int32_t kPattern2LeftCannonCall = 60;
constexpr int32_t kPattern2TwinFrom = 120;
constexpr int32_t kPattern2TwinPeriod = 3;
constexpr int32_t kPattern2InnerTurn = 10;
constexpr double kPattern2InnerSpeed = 2.0;

// ---- Pattern 3: aimed fans from all five lower-body guns --------------------

struct Pattern3Level {
    int32_t period;
    int32_t volleyTicks;  // ticks that fire
    int32_t aimPerGun;    // 1: each gun aims for itself; 0: all take the upper gun's aim
    int32_t reach[2], step[2];  // offsets -reach..reach, by mode
    double speed;               // + sc/2
};

constexpr Pattern3Level kPattern3Levels[] = {
    {5, 3, 0, {100, 80}, {50, 40}, 2.6},  // HEAVEN
    {5, 6, 0, {80, 90}, {40, 30}, 5.6},   // ORIGINAL
    {3, 12, 1, {72, 80}, {24, 16}, 3.0},  // HELL
};

// ---- Pattern 4: a turning cross from the side guns and an aimed stream ------

struct Pattern4Level {
    int32_t crossPeriod;
    int32_t crossFirst, crossLast, crossStep;  // the offsets o
    int32_t crossKind;
    double crossSpeed;
    int32_t crossTurn;         // added to patternAngleA after each tick
    double mirrorSpeed;        // HELL: the cross turned half round, faster; 0: none
    int32_t crossFiringTicks;  // HELL: the first ticks of each cycle that fire; 0: every tick
    int32_t crossCycle;
    int32_t streamPeriod;
    int32_t streamCount;
    int32_t streamOffsets[3];
    double streamSpeeds[3];
    int32_t streamQuickens;    // 1: + w/5, w counting the stream's cycles up to 8
};

constexpr Pattern4Level kPattern4Levels[] = {
    {30, -30, 30, 30, EnemyBulletKindMediumB, 1.5, 20, 0.0, 0, 0, 5, 1, {0}, {2.0}, 0},  // HEAVEN
    {10, -30, 30, 60, EnemyBulletKindMediumB, 3.5, 20, 0.0, 0, 0, 4, 1, {0}, {4.0}, 1},  // ORIGINAL
    {4, -30, 30, 60, EnemyBulletKindLargeOrientedC, 2.4, 3, 2.8, 2, 5,                   // HELL
     4, 3, {-3, 0, 3}, {4.0, 4.4, 4.0}, 1},
};

constexpr int32_t kPattern4StreamAfter = 180;
constexpr int32_t kPattern4StreamTicks = 6;   // then as many ticks of rest
constexpr int32_t kPattern4StreamCycle = 12;
constexpr int32_t kPattern4StreamCycles = 8;  // w stops counting here

// ---- Pattern 5: two sweeps of fans turning against each other ---------------

struct Pattern5Level {
    int32_t period;
    int32_t fanStep;           // o = -40..40
    int32_t tripled;           // HELL: each bullet becomes three, 2 degrees apart
    double speedA, speedB;
};

constexpr Pattern5Level kPattern5Levels[] = {
    {10, 40, 0, 3.0, 4.0},  // HEAVEN
    {10, 20, 0, 5.0, 6.0},  // ORIGINAL
    {8, 20, 1, 3.0, 4.0},   // HELL
};

constexpr int32_t kPattern5Fans = 16;           // fans of each sweep
constexpr int32_t kPattern5SweepBAfter = 10;    // sweep B joins on the eleventh tick
constexpr int32_t kPattern5SweepTurn = 15;
constexpr int32_t kPattern5SweepAStart = 180;   // pointing left
constexpr int32_t kPattern5SweepBStart = 0;     // pointing right
constexpr int32_t kPattern5FanReach = 40;

// ---- Pattern 6: aimed rings, every second one shifted half a step -----------

struct Pattern6Level {
    int32_t period;
    int32_t ringStep;
    int32_t oddShift;
    double speed;
    int32_t ringsPerSpeedStep;  // + sc / this
};

constexpr Pattern6Level kPattern6Levels[] = {
    {20, 40, 20, 2.5, 4},  // HEAVEN: 9 a ring
    {10, 30, 15, 5.0, 4},  // ORIGINAL: 12
    {10, 18, 9, 2.0, 5},   // HELL: 20
};

// ---- Pattern 7: an upward curtain, slow rings and wing-gun bursts ----------

struct Pattern7Level {
    // The curtain: HEAVEN and ORIGINAL sway it by the ring count; HELL jitters it.
    int32_t curtainPeriod;
    int32_t curtainSway;   // degrees, times sin(10 w)
    int32_t curtainStep;   // o = -150..150
    double curtainCap;     // A grows by 0.2 while below this
    int32_t jittered;      // HELL: eight bullets from the lower gun, turned by GetRandom(5)
    // The ring, after 120 calls.
    int32_t ringPeriod;
    int32_t ringShift;     // times (w mod 2)
    int32_t ringStep;      // o = -180..180, both ends
    double ringSpeed;
    int32_t ringLayers;    // HELL: five, turning 2 g(w) degrees and 1/8 faster each
    // The wing guns, every 3 calls after 300.
    int32_t wingTicks;     // the first ticks of each burst that fire
    int32_t wingCycle;
    int32_t wingGrows;     // 1: vc counts the bursts, up to 10
    int32_t wingBullets;   // from each gun per tick, at its aim plus the offsets
    int32_t wingOffsets[3];
    double wingSpeeds[3];
    int32_t wingTicksPerSpeedStep;   // + sc / this
    int32_t wingBurstsPerSpeedStep;  // + (vc div this); 0: none
};

constexpr Pattern7Level kPattern7Levels[] = {
    {30, 15, 30, 4.0, 0, 48, 15, 30, 2.5, 1, 4, 24, 0, 1, {0}, {3.0}, 5, 0},                      // HEAVEN
    {18, 10, 20, 4.0, 0, 40, 10, 20, 4.0, 1, 5, 18, 1, 1, {0}, {4.0}, 2, 5},                      // ORIGINAL
    {2, 0, 0, 6.0, 1, 32, 10, 20, 3.0, 5, 5, 20, 1, 3, {-1, 0, 1}, {2.5, 2.7, 2.5}, 4, 0},        // HELL
};

constexpr int32_t kPattern7CurtainReach = 150;
constexpr int32_t kPattern7Up = 270;
constexpr int32_t kPattern7Down = 90;
constexpr double kPattern7CurtainSpeed = 2.0;
constexpr double kPattern7CurtainStep = 0.2;
constexpr int32_t kPattern7JitterRange = 5;
constexpr int32_t kPattern7RingAfter = 120;
constexpr int32_t kPattern7WingAfter = 300;
constexpr int32_t kPattern7WingPeriod = 3;
constexpr int32_t kPattern7WingBursts = 10;  // vc stops counting here

}  // namespace

int FireBoss1Pattern1(Enemy& e, int32_t mode) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    const Pattern1Fan& fan = row.modes[mode == 1 ? 1 : 0];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        e.aimAngle[0] = GetGunAim(e, kUpperGun);
        const int32_t sc = e.shotCounter;
        for (int32_t o : ListOffsets(-kPattern1Reach, kPattern1Reach, fan.offsetStep)) {
            for (int32_t i = 0; i < fan.speedCount; ++i)
                FireGun(e, kUpperGun, EnemyBulletKindLargeOrientedB, e.aimAngle[0] + o, fan.speeds[i] + sc);
            if (fan.risingBullets == 0) continue;
            for (int32_t i = 0; i < fan.risingBullets; ++i)
                FireGun(e, kUpperGun, EnemyBulletKindLargeOrientedB, e.aimAngle[0] + o,
                        kPattern1RisingSpeed + i / 5.0 + sc / 2);
            FireGun(e, kUpperGun, EnemyBulletKindSmall, e.aimAngle[0] + o, kPattern1SlowSpeed);
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss1CannonRing(Enemy& e, const Gun& gun, const Pattern2Level& row, const double speeds[2]) {
    const int32_t half = row.cannonRingStep / 2;
    for (int32_t o : ListRingOffsets(row.cannonRingStep)) {
        for (int32_t i = 0; i < row.cannonLayers; ++i) {
            FireGun(e, gun, EnemyBulletKindLargeOrientedA, o, speeds[0] + i / 5.0);
            FireGun(e, gun, EnemyBulletKindLargeOrientedA, o + half, speeds[1] + i / 5.0);
        }
    }
    return 0;
}

}  // namespace

int FireBoss1Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (p == kPattern2RightCannonCall) FireBoss1CannonRing(e, kCannonRight, row, row.rightSpeeds);
    if (p == kPattern2LeftCannonCall) FireBoss1CannonRing(e, kCannonLeft, row, row.leftSpeeds);
    if (p >= kPattern2TwinFrom && IsEveryNthCall(p, kPattern2TwinPeriod)) {
        const int32_t sc = e.shotCounter;
        if (sc < row.twinTicks) {
            if (sc == 0) {
                e.aimAngle[0] = GetGunAim(e, kTwinGunLeft);
                e.aimAngle[1] = GetGunAim(e, kTwinGunRight);
            }
            for (int32_t o : ListRingOffsets(row.twinRingStep)) {
                FireGun(e, kTwinGunLeft, EnemyBulletKindLargeA, e.aimAngle[0] + o, row.twinSpeed + sc / 2.0);
                FireGun(e, kTwinGunRight, EnemyBulletKindLargeA, e.aimAngle[1] + o, row.twinSpeed + sc / 2.0);
                if (row.twinInnerRing == 0) continue;
                FireGun(e, kTwinGunLeft, EnemyBulletKindLargeA, e.aimAngle[0] + o + kPattern2InnerTurn,
                        kPattern2InnerSpeed + sc / 2.0);
                FireGun(e, kTwinGunRight, EnemyBulletKindLargeA, e.aimAngle[1] + o + kPattern2InnerTurn,
                        kPattern2InnerSpeed + sc / 2.0);
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss1Pattern3(Enemy& e, int32_t mode) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    const int32_t m = mode == 1 ? 1 : 0;
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        const int32_t sc = e.shotCounter;
        if (sc < row.volleyTicks) {
            // A volley goes where the player was at its first tick.
            if (sc == 0) {
                const int32_t aims = row.aimPerGun == 1 ? 5 : 1;
                for (int32_t g = 0; g < aims; ++g) e.aimAngle[g] = GetGunAim(e, *kLowerBodyGuns[g]);
            }
            for (int32_t o : ListOffsets(-row.reach[m], row.reach[m], row.step[m])) {
                for (int32_t g = 0; g < 5; ++g) {
                    double aim = row.aimPerGun == 1 ? e.aimAngle[g] : e.aimAngle[0];
                    FireGun(e, *kLowerBodyGuns[g], EnemyBulletKindMediumOrientedB, aim + o, row.speed + sc / 2.0);
                }
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss1Pattern4(Enemy& e, int32_t) {
    const Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.crossPeriod)) {
        const double a = e.patternAngleA;
        if (row.crossFiringTicks == 0 || e.shotCounter < row.crossFiringTicks) {
            for (int32_t o : ListOffsets(row.crossFirst, row.crossLast, row.crossStep)) {
                FireGun(e, kTwinGunLeft, row.crossKind, o + a, row.crossSpeed);
                FireGun(e, kTwinGunRight, row.crossKind, o - a + 180, row.crossSpeed);
                FireGun(e, kCannonLeft, row.crossKind, o - a, row.crossSpeed);
                FireGun(e, kCannonRight, row.crossKind, o + a + 180, row.crossSpeed);
                if (row.mirrorSpeed == 0) continue;
                FireGun(e, kTwinGunLeft, row.crossKind, o + a + 180, row.mirrorSpeed);
                FireGun(e, kTwinGunRight, row.crossKind, o - a, row.mirrorSpeed);
                FireGun(e, kCannonLeft, row.crossKind, o - a + 180, row.mirrorSpeed);
                FireGun(e, kCannonRight, row.crossKind, o + a, row.mirrorSpeed);
            }
        }
        e.patternAngleA += row.crossTurn;
        if (row.crossCycle > 0) AdvanceCycleCounter(&e.shotCounter, row.crossCycle);
    }
    if (IsEveryNthCallAfter(p, row.streamPeriod, kPattern4StreamAfter)) {
        if (e.volleyCounter == 0) e.aimAngle[0] = GetGunAim(e, kUpperGun);
        if (e.volleyCounter < kPattern4StreamTicks) {
            const double quicken = row.streamQuickens == 1 ? e.secondVolleyCounter / 5.0 : 0.0;
            for (int32_t i = 0; i < row.streamCount; ++i)
                FireGun(e, kUpperGun, EnemyBulletKindLargeOrientedA, e.aimAngle[0] + row.streamOffsets[i],
                        row.streamSpeeds[i] + quicken);
        }
        if (AdvanceCycleCounter(&e.volleyCounter, kPattern4StreamCycle) == 1)
            AddUnderCap(&e.secondVolleyCounter, 1, kPattern4StreamCycles);
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss1SweepFan(Enemy& e, const Pattern5Level& row, int32_t heading, double speed) {
    for (int32_t o : ListOffsets(-kPattern5FanReach, kPattern5FanReach, row.fanStep)) {
        if (row.tripled == 0) {
            FireGun(e, kCoreGun, EnemyBulletKindMediumOrientedA, heading + o, speed);
            continue;
        }
        for (int32_t d : ListOffsets(-2, 2, 2)) FireGun(e, kCoreGun, EnemyBulletKindMediumOrientedA, heading + o + d, speed);
    }
    return 0;
}

}  // namespace

int FireBoss1Pattern5(Enemy& e, int32_t) {
    const Pattern5Level& row = kPattern5Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        // Sweep A turns from the left through straight down; sweep B, once it
        // joins, from the right through straight down.
        if (e.shotCounter < kPattern5Fans)
            FireBoss1SweepFan(e, row, kPattern5SweepAStart - kPattern5SweepTurn * e.shotCounter, row.speedA);
        e.shotCounter += 1;
        if (e.shotCounter > kPattern5SweepBAfter) {
            if (e.volleyCounter < kPattern5Fans)
                FireBoss1SweepFan(e, row, kPattern5SweepBStart + kPattern5SweepTurn * e.volleyCounter, row.speedB);
            e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss1Pattern6(Enemy& e, int32_t) {
    const Pattern6Level& row = kPattern6Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        e.aimAngle[0] = GetGunAim(e, kCoreGun);
        const int32_t sc = e.shotCounter;
        const double speed = row.speed + static_cast<double>(sc) / row.ringsPerSpeedStep;
        for (int32_t o : ListRingOffsets(row.ringStep))
            FireGun(e, kCoreGun, EnemyBulletKindMediumB, e.aimAngle[0] + o + row.oddShift * (sc % 2), speed);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss1Curtain(Enemy& e, const Pattern7Level& row) {
    const double speed = kPattern7CurtainSpeed + e.patternSpeedA;
    if (row.jittered == 1) {
        int32_t r = GetRandom(kPattern7JitterRange);
        for (int32_t i = 0; i < 4; ++i) {
            FireGun(e, kLowerGun, EnemyBulletKindMediumOrientedB, 210 - 30 * i + r, speed);
            FireGun(e, kLowerGun, EnemyBulletKindMediumOrientedB, 30 * i - 30 + r, speed);
        }
    } else {
        // Straight up, swaying with the ring count: a gap stays open below.
        const double sway = row.curtainSway * GetSinDegrees(10 * e.secondVolleyCounter);
        for (int32_t o : ListOffsets(-kPattern7CurtainReach, kPattern7CurtainReach, row.curtainStep))
            FireGun(e, kCoreGun, EnemyBulletKindMediumOrientedB, kPattern7Up + o + sway, speed);
    }
    AddUnderCap(&e.patternSpeedA, kPattern7CurtainStep, row.curtainCap);
    return 0;
}

int FireBoss1SlowRing(Enemy& e, const Pattern7Level& row) {
    const int32_t w = e.secondVolleyCounter;
    const int32_t g = GetAlternateSign(w);
    // Both ends of the ring: one direction carries two bullets.
    for (int32_t o : ListOffsets(-180, 180, row.ringStep))
        for (int32_t i = 0; i < row.ringLayers; ++i)
            FireGun(e, kUpperGun, EnemyBulletKindLargeOrientedA, kPattern7Down + row.ringShift * (w % 2) + o + 2 * i * g,
                    row.ringSpeed + i / 8.0);
    e.secondVolleyCounter += 1;
    return 0;
}

int FireBoss1WingGuns(Enemy& e, const Pattern7Level& row) {
    const int32_t sc = e.shotCounter;
    if (sc < row.wingTicks) {
        if (sc == 0) {
            e.aimAngle[0] = GetGunAim(e, kWingGunLeft);
            e.aimAngle[1] = GetGunAim(e, kWingGunRight);
        }
        for (int32_t i = 0; i < row.wingBullets; ++i) {
            double speed = row.wingSpeeds[i] + static_cast<double>(sc) / row.wingTicksPerSpeedStep;
            if (row.wingBurstsPerSpeedStep > 0) speed += e.volleyCounter / row.wingBurstsPerSpeedStep;
            FireGun(e, kWingGunLeft, EnemyBulletKindMediumB, e.aimAngle[0] + row.wingOffsets[i], speed);
            FireGun(e, kWingGunRight, EnemyBulletKindMediumB, e.aimAngle[1] + row.wingOffsets[i], speed);
        }
    }
    if (AdvanceCycleCounter(&e.shotCounter, row.wingCycle) == 1 && row.wingGrows == 1)
        AddUnderCap(&e.volleyCounter, 1, kPattern7WingBursts);
    return 0;
}

}  // namespace

int FireBoss1Pattern7(Enemy& e, int32_t) {
    const Pattern7Level& row = kPattern7Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.curtainPeriod)) FireBoss1Curtain(e, row);
    if (IsEveryNthCallAfter(p, row.ringPeriod, kPattern7RingAfter)) FireBoss1SlowRing(e, row);
    if (IsEveryNthCallAfter(p, kPattern7WingPeriod, kPattern7WingAfter)) FireBoss1WingGuns(e, row);
    e.patternTimer += 1;
    return 0;
}
