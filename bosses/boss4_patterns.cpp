// Boss4's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires HELL's).
// Every gun is read at the moment of its shot, so the fire follows the body.
// Pattern 2 jitters its aimed fans and pattern 5 scatters its rain with
// random numbers; pattern 8 looks where the ship is.
#include "bosses/boss4_patterns.h"

#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kBodyGun = MakeGun(0, 0);          // Z
constexpr Gun kChinGun = MakeGun(0, 80);         // D
constexpr Gun kUnderGun = MakeGun(0, 96);        // G, under the upside-down body
constexpr Gun kSideGunLeft = MakeGun(-72, 80);   // SL
constexpr Gun kSideGunRight = MakeGun(72, 80);   // SR
constexpr Gun kWingGunLeft = MakeGun(-72, 20);   // WL
constexpr Gun kWingGunRight = MakeGun(72, 20);   // WR

// Four diagonals out from the body, one per quarter: up-left, up-right,
// down-right, down-left. A gun walks out along one a step at a time (x by
// 12, y by 4 going up or 2 going down).
struct Diagonal {
    double signX;
    double stepY;
};
constexpr Diagonal kDiagonals[] = {{-1, -4}, {1, -4}, {1, 2}, {-1, 2}};
constexpr double kDiagonalStart = 20;
constexpr double kDiagonalStepX = 12;

Gun MakeDiagonalGun(int32_t q, double step, double centreY) {
    const Diagonal& d = kDiagonals[q % 4];
    return MakeGun(d.signX * (kDiagonalStart + kDiagonalStepX * step), centreY + d.stepY * step);
}

// ---- Pattern 1: aimed fans from the body, aimed bursts from one side gun ----

struct Pattern1Level {
    int32_t fanStep;          // o = -80..80 on even fans, -72..72 on odd ones
    int32_t keepsOddAim;      // 1: odd fans reuse the aim of the even one before
    double fanSpeed;          // + A
    double fanSpeedStep;      // A grows by this after every fan while below the cap
    double fanSpeedCap;
    int32_t burstTicks;       // n: the first ticks of a 12-tick burst that fire
    int32_t burstCluster;     // 1: HELL's nine-bullet clusters from a stored aim
    int32_t burstReach, burstStep;
    double burstSpeed;        // HELL: + vc / 4
};

constexpr Pattern1Level kPattern1Levels[] = {
    {32, 0, 2.0, 0.5, 3.0, 8, 0, 24, 48, 2.5},  // HEAVEN: 6 and 5 a fan
    {16, 0, 3.0, 0.5, 4.0, 8, 0, 24, 24, 4.5},  // ORIGINAL: 11 and 10
    {8, 1, 3.0, 0.0, 0.0, 12, 1, 0, 0, 2.0},    // HELL: 21 and 19
};

constexpr int32_t kPattern1FanPeriod = 20;
constexpr int32_t kPattern1EvenReach = 80;
constexpr int32_t kPattern1OddReach = 72;
constexpr int32_t kPattern1BurstPeriod = 4;
constexpr int32_t kPattern1BurstCycle = 12;
constexpr double kPattern1SideGunX = 72, kPattern1SideGunY = 80;

int FirePattern1Fan(Enemy& e, const Pattern1Level& row) {
    const bool even = e.shotCounter % 2 == 0;
    if (row.keepsOddAim == 0 || even) e.aimAngle[0] = GetGunAim(e, kBodyGun);
    const int32_t reach = even ? kPattern1EvenReach : kPattern1OddReach;
    FireGunFan(e, kBodyGun, EnemyBulletKindMediumA, e.aimAngle[0], ListOffsets(-reach, reach, row.fanStep),
               row.fanSpeed + e.patternSpeedA);
    if (row.fanSpeedStep > 0) AddUnderCap(&e.patternSpeedA, row.fanSpeedStep, row.fanSpeedCap);
    e.shotCounter += 1;
    return 0;
}

int FirePattern1Burst(Enemy& e, const Pattern1Level& row) {
    // The right gun in even bursts, the left in odd ones.
    const Gun gun = MakeGun(-kPattern1SideGunX * GetAlternateSign(e.secondVolleyCounter), kPattern1SideGunY);
    if (e.volleyCounter < row.burstTicks) {
        if (row.burstCluster == 1) {
            if (e.volleyCounter == 0) e.aimAngle[1] = GetGunAim(e, gun);
            const double speed = row.burstSpeed + e.volleyCounter / 4.0;
            for (int32_t c : ListOffsets(-36, 36, 36))
                for (int32_t d : ListOffsets(-5, 5, 5))
                    FireGun(e, gun, EnemyBulletKindMediumOrientedB, e.aimAngle[1] + d + c, speed);
        } else {
            FireGunFan(e, gun, EnemyBulletKindMediumOrientedB, GetGunAim(e, gun),
                       ListOffsets(-row.burstReach, row.burstReach, row.burstStep), row.burstSpeed);
        }
    }
    if (AdvanceCycleCounter(&e.volleyCounter, kPattern1BurstCycle) == 1) e.secondVolleyCounter += 1;
    return 0;
}

}  // namespace

int FireBoss4Pattern1(Enemy& e, int32_t) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern1FanPeriod)) FirePattern1Fan(e, row);
    if (IsEveryNthCall(e.patternTimer, kPattern1BurstPeriod)) FirePattern1Burst(e, row);
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 2: triple streams straight down, then jittered aimed fans ------

struct StreamBullet {
    int32_t angle;
    double speed;
};

struct Pattern2Level {
    int32_t streamTicks;       // m
    StreamBullet stream[5];
    int32_t exitAimers;        // HELL: the bullets turn into aimers at the field's edge, SR's middle one aside
    int32_t fanUntil;          // u: the fans fire while 10 < sc < u; 0: to the end
    int32_t fanReach, fanStep;
    int32_t fanKind;
    double fanSpeed;
};

constexpr Pattern2Level kPattern2Levels[] = {
    {5, {{90, 3.5}, {86, 3.0}, {94, 3.0}, {82, 2.5}, {98, 2.5}}, 0, 16, 80, 20, EnemyBulletKindMediumOrientedA, 3.5},
    {8, {{90, 5.0}, {82, 4.5}, {98, 4.5}, {74, 4.0}, {106, 4.0}}, 0, 20, 80, 16, EnemyBulletKindMediumOrientedA, 6.5},
    {8, {{90, 5.0}, {82, 4.5}, {98, 4.5}, {74, 4.0}, {106, 4.0}}, 1, 0, 96, 16, EnemyBulletKindSmall, 4.0},
};

constexpr int32_t kPattern2Period = 5;
constexpr int32_t kPattern2FanAfter = 10;
constexpr int32_t kPattern2Jitter = 4;  // GetRandom(4) - GetRandom(4) on every bullet

int FirePattern2Stream(Enemy& e, const Gun& gun, const Pattern2Level& row, bool keepsMiddle) {
    for (int i = 0; i < 5; ++i) {
        const bool aimer = row.exitAimers == 1 && !(keepsMiddle && i == 0);
        FireGun(e, gun, aimer ? EnemyBulletKindExitAimer : EnemyBulletKindMediumOrientedB, row.stream[i].angle,
                row.stream[i].speed);
    }
    return 0;
}

int FirePattern2Fan(Enemy& e, const Pattern2Level& row) {
    e.aimAngle[0] = GetGunAim(e, kBodyGun);
    for (int32_t o : ListOffsets(-row.fanReach, row.fanReach, row.fanStep)) {
        int32_t r1 = GetRandom(kPattern2Jitter);
        int32_t r2 = GetRandom(kPattern2Jitter);
        FireGun(e, kBodyGun, row.fanKind, e.aimAngle[0] + o + r1 - r2, row.fanSpeed);
    }
    return 0;
}

}  // namespace

int FireBoss4Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern2Period)) {
        const int32_t sc = e.shotCounter;
        if (sc < row.streamTicks) {
            FirePattern2Stream(e, kSideGunLeft, row, false);
            FirePattern2Stream(e, kSideGunRight, row, true);
        }
        if (sc > kPattern2FanAfter && (row.fanUntil == 0 || sc < row.fanUntil)) FirePattern2Fan(e, row);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 3: a gun walking out along the diagonals, quickening wing fans --

struct Pattern3Level {
    int32_t walkTicks;        // m: steps of a walk that fire
    int32_t walkCycle;        // ticks before the next diagonal
    int32_t walkReach;        // HELL: a fan of -60..60 step 20; 0: one bullet
    double walkSpeed;         // + B + sc / 5 (HELL: + sc / 5)
    double walkSpeedStep;     // B grows by this after every walk while below the cap
    double walkSpeedCap;
    int32_t wingDivisor;      // a fan on calls with p mod (divisor - w) = 0
    int32_t wingQuickens;     // 1: w counts the fans, up to 30
    int32_t wingReach, wingStep;
    double wingSpeeds[2];     // the first from both guns, then the second; + A
    double wingSpeedStep;
    double wingSpeedCap;
};

constexpr Pattern3Level kPattern3Levels[] = {
    {5, 18, 0, 2.0, 0.2, 1.6, 70, 1, 40, 40, {2.0, 1.5}, 0.2, 2.0},   // HEAVEN
    {8, 14, 0, 3.0, 0.2, 3.6, 60, 1, 40, 20, {3.0, 2.5}, 0.2, 3.0},   // ORIGINAL
    {8, 14, 60, 3.0, 0.0, 0.0, 30, 0, 70, 20, {2.0, 2.5}, 0.0, 0.0},  // HELL
};

constexpr int32_t kPattern3WalkPeriod = 2;
constexpr double kPattern3WalkCentreY = -20;
constexpr int32_t kPattern3WalkFanStep = 20;
constexpr int32_t kPattern3WingFans = 30;

int FirePattern3Walk(Enemy& e, const Pattern3Level& row) {
    const int32_t sc = e.shotCounter;
    if (sc < row.walkTicks) {
        const Gun gun = MakeDiagonalGun(e.volleyCounter, sc, kPattern3WalkCentreY);
        e.aimAngle[0] = GetGunAim(e, gun);
        const double speed = row.walkSpeed + e.patternSpeedB + sc / 5.0;
        FireGunFan(e, gun, EnemyBulletKindLargeA, e.aimAngle[0],
                   ListOffsets(-row.walkReach, row.walkReach, row.walkReach > 0 ? kPattern3WalkFanStep : 1), speed);
    }
    if (AdvanceCycleCounter(&e.shotCounter, row.walkCycle) == 1) {
        e.volleyCounter += 1;
        if (row.walkSpeedStep > 0) AddUnderCap(&e.patternSpeedB, row.walkSpeedStep, row.walkSpeedCap);
    }
    return 0;
}

int FirePattern3Wings(Enemy& e, const Pattern3Level& row) {
    const int32_t divisor = row.wingDivisor - (row.wingQuickens == 1 ? e.secondVolleyCounter : 0);
    if (!IsEveryNthCall(e.patternTimer, divisor)) return 0;
    e.aimAngle[1] = GetGunAim(e, kBodyGun);
    for (int32_t o : ListOffsets(-row.wingReach, row.wingReach, row.wingStep)) {
        for (double speed : row.wingSpeeds) {
            FireGun(e, kWingGunLeft, EnemyBulletKindMediumOrientedA, e.aimAngle[1] + o, speed + e.patternSpeedA);
            FireGun(e, kWingGunRight, EnemyBulletKindMediumOrientedA, e.aimAngle[1] + o, speed + e.patternSpeedA);
        }
    }
    if (row.wingSpeedStep > 0) AddUnderCap(&e.patternSpeedA, row.wingSpeedStep, row.wingSpeedCap);
    AddUnderCap(&e.secondVolleyCounter, 1, kPattern3WingFans);
    return 0;
}

}  // namespace

int FireBoss4Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern3WalkPeriod)) FirePattern3Walk(e, row);
    FirePattern3Wings(e, row);
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 4: spirals from under the upside-down body ----------------------

struct Pattern4Level {
    int32_t period;
    int32_t layers;         // bullets per direction, i = 0.. layers - 1
    double speed;           // + i * layerSpeed
    double layerSpeed;
    int32_t hellSpirals;    // 1: two spirals turning 8 degrees apart from straight up
};

constexpr Pattern4Level kPattern4Levels[] = {
    {5, 3, 2.5, 0.5, 0},   // HEAVEN
    {5, 5, 3.5, 0.5, 0},   // ORIGINAL
    {3, 10, 2.5, 0.2, 1},  // HELL
};

constexpr int32_t kPattern4Turn = 15;
constexpr int32_t kPattern4SecondAfter = 90;
constexpr int32_t kPattern4SecondTurn = 12;
constexpr int32_t kPattern4HellTurn = 8;

}  // namespace

int FireBoss4Pattern4(Enemy& e, int32_t) {
    const Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        const double a = e.patternAngleA;
        if (row.hellSpirals == 1) {
            for (int32_t i = 0; i < row.layers; ++i) {
                const double speed = row.speed + i * row.layerSpeed;
                FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, 270 + kPattern4HellTurn * a, speed);
                FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, 270 - kPattern4HellTurn * a, speed);
            }
        } else {
            for (int32_t i = 0; i < row.layers; ++i)
                FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, kPattern4Turn * a, row.speed + i * row.layerSpeed);
            if (e.patternTimer > kPattern4SecondAfter)
                for (int32_t i = 0; i < row.layers; ++i)
                    FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, 180 - kPattern4SecondTurn * a,
                            row.speed + i * row.layerSpeed);
        }
        e.patternAngleA += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 5: rain from random points on the four lower diagonals ----------

struct Pattern5Level {
    int32_t earlyPeriod;
    double earlySpeed;
    int32_t latePeriod;
    double lateSpeed;
    int32_t lateSpread;     // HELL: the rain three times, at -10, 0 and +10
};

constexpr Pattern5Level kPattern5Levels[] = {
    {20, 3.5, 20, 3.5, 0},  // HEAVEN
    {10, 5.0, 10, 5.0, 0},  // ORIGINAL
    {5, 3.5, 12, 2.0, 10},  // HELL
};

constexpr int32_t kPattern5LateFrom = 180;
constexpr int32_t kPattern5Scatter = 20;     // the angle: GetRandom(20) - GetRandom(20)
constexpr int32_t kPattern5PointRange = 10;  // how far out along its diagonal, GetRandom(10)
constexpr double kPattern5CentreY = 40;

// One bullet from each diagonal in turn, each from a random point on it.
int FirePattern5Rain(Enemy& e, double angle, double speed, bool scattered) {
    for (int32_t q = 0; q < 4; ++q) {
        double a = angle;
        if (scattered) {
            // The angle's draws come before the point's.
            int32_t rA = GetRandom(kPattern5Scatter);
            int32_t rB = GetRandom(kPattern5Scatter);
            a += rA - rB;
        }
        int32_t ry = GetRandom(kPattern5PointRange);
        int32_t rx = GetRandom(kPattern5PointRange);
        const Diagonal& d = kDiagonals[q];
        const Gun gun = MakeGun(d.signX * (kDiagonalStart + kDiagonalStepX * rx), kPattern5CentreY + d.stepY * ry);
        FireGun(e, gun, EnemyBulletKindMediumOrientedA, a, speed);
    }
    return 0;
}

}  // namespace

int FireBoss4Pattern5(Enemy& e, int32_t) {
    const Pattern5Level& row = kPattern5Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (p < kPattern5LateFrom) {
        if (IsEveryNthCall(p, row.earlyPeriod)) FirePattern5Rain(e, 90, row.earlySpeed, false);
    } else if (IsEveryNthCall(p, row.latePeriod)) {
        for (int32_t d : ListOffsets(-row.lateSpread, row.lateSpread, row.lateSpread > 0 ? row.lateSpread : 1))
            FirePattern5Rain(e, 90 + d, row.lateSpeed, true);
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 6: a turning double star and aimed rings from under the body ---

struct Pattern6Level {
    int32_t starPeriod;
    int32_t starStep;
    int32_t starTurn;        // j
    double starSpeed;
    int32_t ringPeriod;
    int32_t ringStep;
    double ringSpeed;
    int32_t ringFlanked;     // HELL: a small bullet 4 degrees either side of each
    double flankSpeed;
};

constexpr Pattern6Level kPattern6Levels[] = {
    {10, 90, 8, 3.5, 50, 24, 2.4, 0, 0.0},  // HEAVEN
    {6, 90, 8, 5.0, 40, 20, 4.4, 0, 0.0},   // ORIGINAL
    {4, 60, 7, 2.0, 24, 20, 3.0, 1, 2.8},   // HELL
};

constexpr int32_t kPattern6RingAfter = 90;
constexpr int32_t kPattern6Flank = 4;

}  // namespace

int FireBoss4Pattern6(Enemy& e, int32_t) {
    const Pattern6Level& row = kPattern6Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.starPeriod)) {
        const double turn = row.starTurn * e.patternAngleA;
        for (int32_t o : ListOffsetsBefore(0, 360, row.starStep)) {
            FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, o + turn, row.starSpeed);
            FireGun(e, kUnderGun, EnemyBulletKindMediumOrientedB, o - turn, row.starSpeed);
        }
        e.patternAngleA += 1;
    }
    if (IsEveryNthCallAfter(p, row.ringPeriod, kPattern6RingAfter)) {
        e.aimAngle[0] = GetGunAim(e, kUnderGun);
        for (int32_t o : ListRingOffsets(row.ringStep)) {
            const double a = e.aimAngle[0] + o;
            if (row.ringFlanked == 1) FireGun(e, kUnderGun, EnemyBulletKindSmall, a - kPattern6Flank, row.flankSpeed);
            FireGun(e, kUnderGun, EnemyBulletKindLargeB, a, row.ringSpeed);
            if (row.ringFlanked == 1) FireGun(e, kUnderGun, EnemyBulletKindSmall, a + kPattern6Flank, row.flankSpeed);
        }
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 7: quickening aimed fans from the chin, fans downward ---------

struct Pattern7Level {
    int32_t fanPeriod;
    int32_t fanStep;          // o = -80..80
    double fanSpeed;          // + A
    double fanSpeedStep;
    double fanSpeedCap;
    int32_t downPeriod;
    int32_t downHell;         // 1: bursts of six ticks that lean by sc, alternately
    double downSpeed;
};

constexpr Pattern7Level kPattern7Levels[] = {
    {16, 40, 2.0, 0.2, 2.0, 30, 0, 3.0},  // HEAVEN
    {12, 20, 3.0, 0.2, 4.0, 30, 0, 4.0},  // ORIGINAL
    {12, 20, 2.0, 0.0, 0.0, 4, 1, 3.0},   // HELL
};

constexpr int32_t kPattern7DownAfter = 30;
constexpr int32_t kPattern7HellBurstTicks = 6;
constexpr int32_t kPattern7HellBurstCycle = 8;

int FirePattern7Down(Enemy& e, const Pattern7Level& row) {
    if (row.downHell == 0) {
        const bool even = e.shotCounter % 2 == 0;
        const OffsetSteps offsets = even ? ListOffsets(-72, 72, 12) : ListOffsets(-64, 56, 12);
        FireGunFan(e, kBodyGun, EnemyBulletKindLargeB, 90, offsets, row.downSpeed);
        e.shotCounter += 1;
        return 0;
    }
    if (e.shotCounter < kPattern7HellBurstTicks) {
        const bool even = e.volleyCounter % 2 == 0;
        const OffsetSteps offsets = even ? ListOffsets(-72, 72, 16) : ListOffsets(-64, 64, 16);
        FireGunFan(e, kBodyGun, EnemyBulletKindLargeB, 90 + e.shotCounter * GetAlternateSign(e.volleyCounter), offsets,
                   row.downSpeed);
    }
    if (AdvanceCycleCounter(&e.shotCounter, kPattern7HellBurstCycle) == 1) e.volleyCounter += 1;
    return 0;
}

}  // namespace

int FireBoss4Pattern7(Enemy& e, int32_t) {
    const Pattern7Level& row = kPattern7Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.fanPeriod)) {
        e.aimAngle[0] = GetGunAim(e, kChinGun);
        FireGunFan(e, kChinGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0], ListOffsets(-80, 80, row.fanStep),
                   row.fanSpeed + e.patternSpeedA);
        if (row.fanSpeedStep > 0) AddUnderCap(&e.patternSpeedA, row.fanSpeedStep, row.fanSpeedCap);
    }
    if (IsEveryNthCallAfter(p, row.downPeriod, kPattern7DownAfter)) FirePattern7Down(e, row);
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 8: waving streams toward the ship's side, fixed side streams --

struct Pattern8Level {
    int32_t wavePeriod;
    int32_t waveTicks;        // m, of every ten
    int32_t waveKind;
    int32_t waveReach;        // HELL: a fan of -60..60 step 30; 0: one bullet
    double waveSpeed;
    int32_t pairPeriod;
    int32_t pairKind;
    int32_t pairReach, pairStep;  // offsets of each of the pair
    double pairSpeed;
    int32_t sideHell;         // 1: four streams a gun, each swaying twice
};

constexpr Pattern8Level kPattern8Levels[] = {
    {3, 6, EnemyBulletKindLargeOrientedC, 0, 3.5, 30, EnemyBulletKindLargeB, 0, 1, 2.5, 0},         // HEAVEN
    {3, 6, EnemyBulletKindLargeOrientedC, 0, 5.0, 10, EnemyBulletKindLargeB, 15, 30, 3.5, 0},       // ORIGINAL
    {6, 5, EnemyBulletKindLargeA, 60, 3.0, 10, EnemyBulletKindLargeOrientedC, 30, 30, 2.0, 1},      // HELL
};

// The ship high up (screen y below 160): the streams go up, else down.
constexpr double kPattern8ShipHighLine = 160;
constexpr int32_t kPattern8WaveAfter = 90;
constexpr int32_t kPattern8WaveCycle = 10;
constexpr int32_t kPattern8WaveFanStep = 30;
constexpr int32_t kPattern8PairAfter = 180;
constexpr int32_t kPattern8SidePeriod = 3;
constexpr double kPattern8SideSpeed = 3.0;  // + A, which grows by 0.1 a tick up to just above 3.0
constexpr double kPattern8SideSpeedStep = 0.1;
constexpr double kPattern8SideSpeedCap = 3.0;
constexpr int32_t kPattern8LeftHeading = 70, kPattern8RightHeading = 110;

int FirePattern8SideStreams(Enemy& e, const Pattern8Level& row) {
    const double speed = kPattern8SideSpeed + e.patternSpeedA;
    if (row.sideHell == 1) {
        const int32_t w = e.secondVolleyCounter;
        const double sway = 10 * GetSinDegrees(4 * w);
        const double lateSway = 10 * GetSinDegrees(4 * w + 90);
        for (int32_t o : ListOffsets(-90, 90, 60)) {
            FireGun(e, kWingGunLeft, EnemyBulletKindMediumOrientedB, kPattern8LeftHeading + o + sway, speed);
            FireGun(e, kWingGunRight, EnemyBulletKindMediumOrientedB, kPattern8RightHeading + o - sway, speed);
            FireGun(e, kWingGunLeft, EnemyBulletKindMediumOrientedB, kPattern8LeftHeading + o + lateSway, speed);
            FireGun(e, kWingGunRight, EnemyBulletKindMediumOrientedB, kPattern8RightHeading + o - lateSway, speed);
        }
    } else {
        for (int32_t o : ListOffsets(-30, 30, 60)) {
            FireGun(e, kWingGunLeft, EnemyBulletKindMediumOrientedB, kPattern8LeftHeading + o, speed);
            FireGun(e, kWingGunRight, EnemyBulletKindMediumOrientedB, kPattern8RightHeading + o, speed);
        }
    }
    AddUnderCap(&e.patternSpeedA, kPattern8SideSpeedStep, kPattern8SideSpeedCap);
    e.secondVolleyCounter += 1;
    return 0;
}

}  // namespace

int FireBoss4Pattern8(Enemy& e, int32_t) {
    const Pattern8Level& row = kPattern8Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    const double heading = player.centerY < kPattern8ShipHighLine ? -90 : 90;
    if (IsEveryNthCallAfter(p, row.wavePeriod, kPattern8WaveAfter)) {
        if (e.shotCounter < row.waveTicks)
            FireGunFan(e, kChinGun, row.waveKind, heading + 20 * GetSinDegrees(8 * e.patternAngleA),
                       ListOffsets(-row.waveReach, row.waveReach, row.waveReach > 0 ? kPattern8WaveFanStep : 1),
                       row.waveSpeed);
        e.patternAngleA += 1;
        AdvanceCycleCounter(&e.shotCounter, kPattern8WaveCycle);
    }
    if (IsEveryNthCallAfter(p, row.pairPeriod, kPattern8PairAfter)) {
        const int32_t vc = e.volleyCounter;
        for (int32_t o : ListOffsets(-row.pairReach, row.pairReach, row.pairStep)) {
            FireGun(e, kSideGunLeft, row.pairKind, heading + 40 * GetSinDegrees(15 * vc) + o, row.pairSpeed);
            FireGun(e, kSideGunRight, row.pairKind, heading + 40 * GetSinDegrees(15 * vc + 90) + o, row.pairSpeed);
        }
        e.volleyCounter += 1;
    }
    if (IsEveryNthCall(p, kPattern8SidePeriod)) FirePattern8SideStreams(e, row);
    e.patternTimer += 1;
    return 0;
}
