// MidBoss4's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires
// HELL's). Every gun is read at the moment of its shot, so the fire follows
// the swaying body; none of them draws a random number.
#include "finalbosses/midboss4_patterns.h"

#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kLeftGun = MakeGun(-110, 64);   // LG
constexpr Gun kRightGun = MakeGun(110, 64);   // RG
constexpr Gun kTopGun = MakeGun(0, -32);      // TG
constexpr double kSideGunX = 110, kSideGunY = 64;
// The bottom gun never aims from itself: pattern 1 aims from 16 px above
// it, pattern 4 from the top gun.
constexpr Gun kBottomGunPattern1 = MakeGunAimedFrom(0, 48, 0, 32, GunAnchorCenter);
constexpr Gun kBottomGunPattern4 = MakeGunAimedFrom(0, 48, 0, -32, GunAnchorCenter);

// g(A): +1 while the whole part of an angle counter is odd, -1 while even.
int32_t GetCounterSign(double counter) { return GetAlternateSign(static_cast<int32_t>(counter)); }

// ---- Pattern 1: fans turning from one side gun, a rocking shot from the other

struct Pattern1Level {
    int32_t interval;
    double speed;
    int32_t nearOffsetCount;
    int32_t nearOffsets[5];
    int32_t aimedPeriod;   // the aimed shot from the bottom gun; 0: none
};

constexpr Pattern1Level kPattern1Levels[] = {
    {30, 3.5, 3, {-16, 0, 16}, 18},           // HEAVEN
    {12, 4.5, 5, {-16, 0, 16, -60, 60}, 16},  // ORIGINAL
    {6, 3.5, 0, {}, 0},                       // HELL: two turning rings
};

constexpr int32_t kPattern1FanTurn = 8;        // degrees per step of A, away from the near side
constexpr int32_t kPattern1RockSwing = 5;      // the far gun's shot rocks 5 degrees either way
constexpr int32_t kPattern1TurnsAfter = 120;
constexpr int32_t kPattern1AimedAfter = 60;
constexpr double kPattern1AimedSpeed = 3.5;
// HELL: a large ring that turns one step every second tick, and a small
// ring that turns with every tick.
constexpr int32_t kPattern1RingTurn = 12;
constexpr int32_t kPattern1TicksPerTurn = 2;
constexpr int32_t kPattern1SmallRingShift = 30;
constexpr int32_t kPattern1SmallRingTurn = 11;
constexpr double kPattern1SmallRingSpeed = 1.8;

}  // namespace

int FireMidBoss4Pattern1(Enemy& e, int32_t side) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    const int32_t s = GetSign(side);
    // With side 1 the fans come from the left gun, with side 0 from the right.
    const Gun nearGun = MakeGun(-kSideGunX * s, kSideGunY);
    const Gun farGun = MakeGun(kSideGunX * s, kSideGunY);
    if (IsEveryNthCall(e.patternTimer, row.interval)) {
        if (row.nearOffsetCount > 0) {
            const double turn = kPattern1FanTurn * s * e.patternAngleA;
            for (int32_t i = 0; i < row.nearOffsetCount; ++i)
                FireGun(e, nearGun, EnemyBulletKindLargeA, 90 + row.nearOffsets[i] - turn, row.speed);
            FireGun(e, farGun, EnemyBulletKindLargeA, 90 + kPattern1RockSwing * GetCounterSign(e.patternAngleA),
                    row.speed);
            if (e.patternTimer > kPattern1TurnsAfter) e.patternAngleA += 1;
        } else {
            const double turn = kPattern1RingTurn * s * e.patternAngleA;
            for (int32_t o : ListRingDirections(6)) FireGun(e, nearGun, EnemyBulletKindLargeA, o - turn, row.speed);
            if (AdvanceCycleCounter(&e.shotCounter, kPattern1TicksPerTurn) == 1) e.patternAngleA += 1;
            const int32_t shift = kPattern1SmallRingShift + kPattern1SmallRingTurn * s * e.volleyCounter;
            for (int32_t o : ListRingDirections(6))
                FireGun(e, nearGun, EnemyBulletKindSmall, o + shift, kPattern1SmallRingSpeed);
            e.volleyCounter += 1;
        }
    }
    if (row.aimedPeriod > 0 && IsEveryNthCallAfter(e.patternTimer, row.aimedPeriod, kPattern1AimedAfter))
        FireGun(e, kBottomGunPattern1, EnemyBulletKindMediumOrientedA, GetGunAim(e, kBottomGunPattern1),
                kPattern1AimedSpeed);
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 2: quickening fans from both side guns, streams from the top ----

struct Pattern2Fan {
    int32_t reach, step;  // offsets -reach..reach
    double speed;         // + patternExtra / speedDivisor
};

struct Pattern2Level {
    int32_t fanCount;
    Pattern2Fan fans[3];
    double speedDivisor;
    int32_t streamPeriod;
    int32_t streamReach;      // streams at o = -reach..reach step 25 (0: one)
    double streamSpeeds[2];   // the turning pair, at each speed
    double laterSpeeds[2];    // the pair turning the other way, after 120 frames
};

constexpr Pattern2Level kPattern2Levels[] = {
    {1, {{12, 12, 2.0}}, 2, 16, 0, {2.5, 3.5}, {3.0, 3.5}},                           // HEAVEN
    {1, {{12, 6, 3.0}}, 2, 8, 0, {5.0, 6.5}, {5.0, 6.5}},                             // ORIGINAL
    {3, {{8, 4, 2.2}, {10, 4, 2.6}, {12, 4, 3.0}}, 5, 8, 50, {2.5, 3.5}, {2.5, 3.5}},  // HELL
};

// 50, 45, 40, 35, 30, 25 and then 20 frames between fans, each interval for
// three fans.
constexpr int32_t kPattern2FirstInterval = 50;
constexpr int32_t kPattern2IntervalStep = 5;
constexpr int32_t kPattern2FansPerInterval = 3;
constexpr int32_t kPattern2Quickenings = 6;
constexpr int32_t kPattern2FanSwing = 20;
constexpr int32_t kPattern2StreamTurn = 12;
constexpr int32_t kPattern2StreamStep = 25;
constexpr int32_t kPattern2LaterAfter = 120;

int FirePattern2Fans(Enemy& e, const Pattern2Level& row) {
    const int32_t interval = kPattern2FirstInterval - kPattern2IntervalStep * e.patternExtra;
    if (!IsEveryNthCall(e.patternTimer, interval)) return 0;
    const double angle = 90 + kPattern2FanSwing * GetCounterSign(e.patternAngleA);
    for (int32_t i = 0; i < row.fanCount; ++i) {
        const Pattern2Fan& fan = row.fans[i];
        const double speed = fan.speed + e.patternExtra / row.speedDivisor;
        for (int32_t o : ListOffsets(-fan.reach, fan.reach, fan.step)) {
            FireGun(e, kLeftGun, EnemyBulletKindLargeA, angle + o, speed);
            FireGun(e, kRightGun, EnemyBulletKindLargeA, angle + o, speed);
        }
    }
    e.patternAngleA += 1;
    if (AdvanceCycleCounter(&e.shotCounter, kPattern2FansPerInterval) == 1) {
        AddUnderCap(&e.patternExtra, 1, kPattern2Quickenings);
        // The frame's own step makes it 1, so the next gap is the whole new interval.
        e.patternTimer = 0;
    }
    return 0;
}

int FirePattern2StreamPair(Enemy& e, double turn, const double (&speeds)[2], int32_t reach) {
    for (int32_t o : ListOffsets(-reach, reach, kPattern2StreamStep)) {
        for (double speed : speeds) {
            FireGun(e, kTopGun, EnemyBulletKindLargeOrientedB, 180 + o + turn, speed);
            FireGun(e, kTopGun, EnemyBulletKindLargeOrientedB, o + turn, speed);
        }
    }
    return 0;
}

int FirePattern2Streams(Enemy& e, const Pattern2Level& row) {
    if (!IsEveryNthCall(e.cycleCounter, row.streamPeriod)) return 0;
    FirePattern2StreamPair(e, -kPattern2StreamTurn * e.volleyCounter, row.streamSpeeds, row.streamReach);
    if (e.cycleCounter > kPattern2LaterAfter) {
        FirePattern2StreamPair(e, kPattern2StreamTurn * e.secondVolleyCounter, row.laterSpeeds, row.streamReach);
        e.secondVolleyCounter += 1;
    }
    e.volleyCounter += 1;
    return 0;
}

}  // namespace

int FireMidBoss4Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    FirePattern2Fans(e, row);
    FirePattern2Streams(e, row);
    e.cycleCounter += 1;
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 3: aimed fans from the top gun that sweep and speed up along --

struct Pattern3Level {
    int32_t interval;
    int32_t step;            // offsets -60..60
    double speedStep;        // patternSpeedA grows by this before every offset
    int32_t fansSpeedUp;     // 1: each fan is faster by its number (shotCounter)
};

constexpr Pattern3Level kPattern3Levels[] = {
    {60, 15, 0.1, 1},  // HEAVEN
    {30, 12, 0.3, 1},  // ORIGINAL
    {24, 8, 0.1, 0},   // HELL
};

constexpr int32_t kPattern3Reach = 60;
constexpr double kPattern3SlowSpeed = 1.0;
constexpr double kPattern3FastSpeed = 3.0;

}  // namespace

int FireMidBoss4Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.interval)) {
        e.aimAngle[0] = GetGunAim(e, kTopGun);
        // Left to right on even fans, right to left on odd ones.
        const int32_t direction = e.shotCounter % 2 == 0 ? 1 : -1;
        const double lift = row.fansSpeedUp == 1 ? e.shotCounter : 0;
        for (int32_t o : ListOffsets(-kPattern3Reach, kPattern3Reach, row.step)) {
            const double angle = e.aimAngle[0] + direction * o;
            e.patternSpeedA += row.speedStep;
            FireGun(e, kTopGun, EnemyBulletKindMediumOrientedA, angle, lift + kPattern3SlowSpeed + e.patternSpeedA);
            FireGun(e, kTopGun, EnemyBulletKindMediumB, angle, lift + kPattern3FastSpeed + e.patternSpeedA);
        }
        e.patternSpeedA = 0;
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 4: a turning star with aimed bursts, or (HELL) two aimed sweeps -

struct Pattern4Level {
    double starSpeed;
    int32_t burstPeriod;
    double burstSideSpeed;
    double burstSpeeds[3];
};

constexpr Pattern4Level kPattern4Levels[] = {
    {3.0, 60, 1.5, {2.5, 2.7, 2.9}},  // HEAVEN
    {5.0, 40, 3.5, {4.5, 4.7, 4.9}},  // ORIGINAL
};

constexpr int32_t kPattern4StarTick = 3;
constexpr int32_t kPattern4StarTurn = 3;
constexpr int32_t kPattern4StarOnTicks = 4;   // then as many off
constexpr int32_t kPattern4StarCycle = 8;
constexpr int32_t kPattern4StarReverse = 20;  // the star turns back every 20 ticks
constexpr int32_t kPattern4BurstAfter = 30;
constexpr int32_t kPattern4BurstSplit = 15;
constexpr int32_t kPattern4HellTick = 6;
constexpr int32_t kPattern4HellTurn = 10;
constexpr double kPattern4HellSpeed = 2.5;

int FirePattern4Star(Enemy& e, const Pattern4Level& row) {
    if (!IsEveryNthCall(e.patternTimer, kPattern4StarTick)) return 0;
    const int32_t d = GetAlternateSign(e.shotCounter);
    if (e.volleyCounter < kPattern4StarOnTicks)
        FireGunFan(e, kTopGun, EnemyBulletKindLargeA, kPattern4StarTurn * e.patternAngleA * d, ListOffsets(0, 300, 60),
                   row.starSpeed);
    e.patternAngleA += 1;
    if (static_cast<int32_t>(e.patternAngleA) % kPattern4StarReverse == 0) e.shotCounter += 1;
    AdvanceCycleCounter(&e.volleyCounter, kPattern4StarCycle);
    return 0;
}

int FirePattern4Bursts(Enemy& e, const Pattern4Level& row) {
    if (!IsEveryNthCallAfter(e.patternTimer, row.burstPeriod, kPattern4BurstAfter)) return 0;
    for (int32_t o : ListOffsets(-8, 4, 4)) {
        FireGun(e, kBottomGunPattern4, EnemyBulletKindLargeB, GetGunAim(e, kBottomGunPattern4) + o + kPattern4BurstSplit,
                row.burstSideSpeed);
        FireGun(e, kBottomGunPattern4, EnemyBulletKindLargeB, GetGunAim(e, kBottomGunPattern4) + o - kPattern4BurstSplit,
                row.burstSideSpeed);
    }
    for (double speed : row.burstSpeeds)
        FireGun(e, kBottomGunPattern4, EnemyBulletKindLargeB, GetGunAim(e, kBottomGunPattern4), speed);
    return 0;
}

int FirePattern4HellSweeps(Enemy& e) {
    if (!IsEveryNthCall(e.patternTimer, kPattern4HellTick)) return 0;
    const double turn = kPattern4HellTurn * e.patternAngleA;
    for (int32_t o : ListOffsets(-75, 75, 15)) {
        FireGun(e, kTopGun, EnemyBulletKindSmall, GetGunAim(e, kTopGun) + o + turn, kPattern4HellSpeed);
        FireGun(e, kTopGun, EnemyBulletKindSmall, GetGunAim(e, kTopGun) + 180 - o + turn, kPattern4HellSpeed);
    }
    e.patternAngleA += 1;
    return 0;
}

}  // namespace

int FireMidBoss4Pattern4(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (level == DifficultyHell) {
        FirePattern4HellSweeps(e);
    } else {
        FirePattern4Star(e, kPattern4Levels[level]);
        FirePattern4Bursts(e, kPattern4Levels[level]);
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

// ---- Pattern 5: aimed fans of rising speed, or (HELL) aimed triple fans ------

struct Pattern5Level {
    int32_t firingTicks;   // of each volley, from the aim at its first tick
    int32_t step;          // offsets -60..60
    double speed;          // + volleyCounter / 2
    int32_t volleyTicks;
};

constexpr Pattern5Level kPattern5Levels[] = {
    {5, 30, 2.0, 15},  // HEAVEN
    {8, 20, 3.0, 10},  // ORIGINAL
};

constexpr int32_t kPattern5Tick = 5;
constexpr int32_t kPattern5Reach = 60;
constexpr int32_t kPattern5Quickenings = 6;
constexpr int32_t kPattern5HellTick = 12;
constexpr double kPattern5HellSpeed = 2.0;
// The middle bullet of each three gains 0.1 every fifth fan, up to 2.0 more.
constexpr int32_t kPattern5HellFansPerStep = 5;
constexpr double kPattern5HellSpeedStep = 0.1;
constexpr double kPattern5HellSpeedCap = 2.0;

int FirePattern5HellFans(Enemy& e) {
    if (!IsEveryNthCall(e.patternTimer, kPattern5HellTick)) return 0;
    for (int32_t o : ListOffsets(-80, 80, 16)) {
        const double aim = GetGunAim(e, kTopGun);
        FireGun(e, kTopGun, EnemyBulletKindMediumOrientedB, aim + o - 3, kPattern5HellSpeed);
        FireGun(e, kTopGun, EnemyBulletKindMediumOrientedB, aim + o, kPattern5HellSpeed + e.patternSpeedA);
        FireGun(e, kTopGun, EnemyBulletKindMediumOrientedB, aim + o + 3, kPattern5HellSpeed);
    }
    e.secondVolleyCounter += 1;
    if (e.secondVolleyCounter % kPattern5HellFansPerStep == 0)
        AddUnderCap(&e.patternSpeedA, kPattern5HellSpeedStep, kPattern5HellSpeedCap);
    return 0;
}

}  // namespace

int FireMidBoss4Pattern5(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (level == DifficultyHell) {
        FirePattern5HellFans(e);
    } else if (IsEveryNthCall(e.patternTimer, kPattern5Tick)) {
        const Pattern5Level& row = kPattern5Levels[level];
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kTopGun);
        if (e.shotCounter < row.firingTicks)
            FireGunFan(e, kTopGun, EnemyBulletKindLargeB, e.aimAngle[0], ListOffsets(-kPattern5Reach, kPattern5Reach, row.step),
                       row.speed + e.volleyCounter / 2.0);
        if (AdvanceCycleCounter(&e.shotCounter, row.volleyTicks) == 1)
            AddUnderCap(&e.volleyCounter, 1, kPattern5Quickenings);
    }
    e.patternTimer += 1;
    return 0;
}
