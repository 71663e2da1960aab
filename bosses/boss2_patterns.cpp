// Boss2's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires HELL's).
// Every gun is read at the moment of its shot, so the fire follows the body.
#include "bosses/boss2_patterns.h"

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kLowerGun = MakeGun(0, 72);          // C
constexpr Gun kLeftGun = MakeGun(-40, -8);         // L
constexpr Gun kRightGun = MakeGun(40, -8);         // R
constexpr Gun kUpperGun = MakeGun(0, -16);         // U
constexpr Gun kUpperLeftGun = MakeGun(-16, -32);   // UL
constexpr Gun kUpperRightGun = MakeGun(16, -32);   // UR

// Offsets -reach..reach (both ends when the step reaches them).
constexpr OffsetSteps ListSpread(int32_t reach, int32_t step) { return ListOffsets(-reach, reach, step); }

// A fan of bullets at base + o, each direction one bullet per speed.
struct SpeedFan {
    int32_t reach, step;
    int32_t speedCount;
    double speeds[4];
};

int FireBoss2SpeedFan(Enemy& e, const Gun& gun, int32_t kind, double base, const SpeedFan& fan, int32_t aimEach) {
    for (int32_t o : ListSpread(fan.reach, fan.step))
        for (int32_t i = 0; i < fan.speedCount; ++i) {
            // An aim taken for each bullet follows nothing but the player.
            const double aim = aimEach == 1 ? GetGunAim(e, gun) : base;
            FireGun(e, gun, kind, aim + o, fan.speeds[i]);
        }
    return 0;
}

// ---- Pattern 1: widening aimed volleys from the lower gun --------------------

constexpr int32_t kPattern1Tick = 3;
// Volley v fires on its first 2v + 5 ticks and rests 5.
constexpr int32_t kPattern1FiringTicks = 5;
constexpr int32_t kPattern1RestTicks = 5;
constexpr int32_t kPattern1TicksPerVolley = 2;

struct Pattern1Level {
    int32_t aimsEveryTick;  // 0: the aim of the volley's first tick
    int32_t evenReach, evenStep;
    int32_t oddReach, oddStep;
    double speed;           // + v/2
    int32_t turnPerTick;    // HELL: the fan turns, the other way on every other volley
};

constexpr Pattern1Level kPattern1Levels[] = {
    {0, 30, 30, 15, 30, 2.0, 0},     // HEAVEN
    {1, 16, 16, 8, 16, 3.0, 0},      // ORIGINAL
    {0, 120, 20, 120, 20, 2.5, 2},   // HELL: 13 a tick
};

// ---- Pattern 2: twin-gun fans and three small aimed bursts ------------------

constexpr int32_t kPattern2FanTick = 4;

struct Pattern2Level {
    int32_t firingTicks, cycle;
    int32_t reach, step;
    double speed;       // + A
    double speedStep;   // A grows by this at the end of each cycle
    int32_t groupCount;
    SpeedFan bursts[2];
};

constexpr Pattern2Level kPattern2Levels[] = {
    {5, 10, 80, 40, 2.5, 0.5, 1, {{10, 10, 1, {2.0}}}},                                      // HEAVEN
    {5, 10, 80, 20, 4.5, 0.5, 2, {{10, 10, 1, {3.0}}, {5, 10, 1, {2.5}}}},                   // ORIGINAL
    {2, 6, 90, 15, 2.5, 0.0, 2, {{10, 10, 4, {2.0, 2.2, 2.4, 2.6}}, {5, 10, 4, {1.5, 1.7, 1.9, 2.1}}}},  // HELL
};

// At calls 80, 120 and 160 only.
constexpr int32_t kPattern2BurstPeriod = 40;
constexpr int32_t kPattern2BurstAfter = 60;
constexpr int32_t kPattern2Bursts = 3;

// ---- Pattern 3: counter-turning crosses from the side guns, aimed bursts ----

struct Pattern3Level {
    int32_t crossPeriod;
    int32_t crossStep;  // o = 0..360: 0 and 360 lie on one line and both fire
    double crossSpeed;
    int32_t burstPeriod;
    int32_t groupCount;
    SpeedFan bursts[2];
};

constexpr Pattern3Level kPattern3Levels[] = {
    {30, 90, 3.0, 60, 1, {{10, 10, 1, {2.5}}}},                      // HEAVEN: 5 a gun
    {14, 90, 5.0, 40, 2, {{10, 10, 1, {2.5}}, {5, 10, 1, {3.0}}}},   // ORIGINAL
    {14, 30, 3.0, 40, 2, {{10, 10, 1, {2.5}}, {5, 10, 1, {3.0}}}},   // HELL: 13 a gun
};

// The crosses start turning after 120 calls, 4 degrees a cross.
constexpr int32_t kPattern3TurnAfter = 120;
constexpr int32_t kPattern3Turn = 4;
constexpr int32_t kPattern3BurstAfter = 180;

// ---- Pattern 4: crossing fans from the upper pair, a stream from U ----------

// UL starts at 20 degrees (down and right), UR at 160 (down and left); both
// close in by the turn on every fan.
constexpr int32_t kPattern4LeftStart = 20;
constexpr int32_t kPattern4RightStart = 160;
constexpr int32_t kPattern4StreamTick = 4;
constexpr int32_t kPattern4Down = 90;

struct Pattern4Level {
    int32_t fanPeriod;
    int32_t turn;
    int32_t layers;     // HELL: twelve of each bullet, 1/8 faster each
    double fanSpeed;    // + sc/4 + i/8
    int32_t streamKind;
    int32_t streamReach;
    double streamSpeed;  // + sc/2
};

constexpr Pattern4Level kPattern4Levels[] = {
    {15, 12, 1, 1.5, EnemyBulletKindMediumOrientedB, 2, 2.0},   // HEAVEN
    {10, 12, 1, 3.0, EnemyBulletKindMediumOrientedB, 4, 4.0},   // ORIGINAL
    {10, 15, 12, 1.0, EnemyBulletKindExitAimer, 4, 4.0},        // HELL: 48 a fan
};

// ---- Pattern 5: turning rings and a slow turning star from the side guns ----

enum Pattern5Guns : int32_t {
    Pattern5RightGun = 0,
    Pattern5LeftGun = 1,
    Pattern5BothGuns = 2,
};

struct Pattern5Level {
    int32_t ringPeriod;
    int32_t ringStep;     // -180 up to but not including 180
    int32_t splitCount;   // HELL: a triple on each direction, before the turn
    int32_t splits[3];
    double ringSpeeds[3];
    int32_t starPeriodBoth, starPeriodOne;  // with both guns, or one
    int32_t starTurn;
    int32_t starKind;
    int32_t starSpeedCount;
    double starSpeeds[5];
};

constexpr Pattern5Level kPattern5Levels[] = {
    {40, 30, 1, {0}, {2.0}, 24, 16, 30, EnemyBulletKindLargeA, 1, {1.5}},                                     // HEAVEN
    {25, 20, 1, {0}, {4.0}, 12, 8, 20, EnemyBulletKindLargeA, 1, {4.5}},                                      // ORIGINAL
    {25, 20, 3, {-4, 0, 4}, {3.5, 4.0, 3.5}, 12, 8, 15, EnemyBulletKindMediumOrientedB, 5, {2.5, 2.6, 2.7, 2.8, 2.9}},  // HELL
};

constexpr int32_t kPattern5RingTurn = 4;  // degrees per ring, times a
constexpr int32_t kPattern5StarFrom = 120;
constexpr int32_t kPattern5StarVolleys = 18;

// ---- Pattern 6: an accelerating aimed stream from the lower gun -------------

constexpr int32_t kPattern6Tick = 2;

struct Pattern6Variant {
    int32_t shots;  // sc below this fires
    int32_t first, last, step;
    double speed;
    int32_t shotsPerSpeedStep;  // + sc / this
};

constexpr Pattern6Variant kPattern6Levels[][2] = {
    {{10, 0, 0, 1, 1.0, 5}, {20, -40, 40, 40, 1.0, 5}},           // HEAVEN
    {{30, 0, 0, 1, 2.0, 5}, {40, -40, 40, 40, 2.0, 5}},           // ORIGINAL
    {{30, -180, 150, 30, 2.0, 10}, {40, -180, 156, 24, 2.0, 10}}, // HELL: rings of 12 and 15
};

// ---- Patterns 7 and 8: double fans, fixed fans, half-rings, side sprays -----

// One fan of kind 0, then one of kind 8 (HELL pattern 8: both kind 0).
struct DoubleFan {
    int32_t period;
    int32_t after;  // -1: from the first call
    int32_t innerReach, innerStep;
    double innerSpeed;
    int32_t outerKind;
    int32_t outerReach, outerStep;
    double outerSpeed;
};

int FireBoss2DoubleFan(Enemy& e, double base, const DoubleFan& fan) {
    e.aimAngle[0] = base;
    FireGunFan(e, kLowerGun, EnemyBulletKindMediumOrientedA, e.aimAngle[0], ListSpread(fan.innerReach, fan.innerStep),
               fan.innerSpeed);
    FireGunFan(e, kLowerGun, fan.outerKind, e.aimAngle[0], ListSpread(fan.outerReach, fan.outerStep), fan.outerSpeed);
    return 0;
}

constexpr int32_t kStraightDown = 90;

struct Pattern7Level {
    DoubleFan fan;
    int32_t upperPeriod;
    int32_t upperTicks;  // the first ticks of each cycle that fire; 0: every tick (HELL)
    int32_t upperCycle;
    int32_t upperLast, upperStep;  // o = 0..last
    int32_t upperKind;
    double upperSpeed;
};

constexpr Pattern7Level kPattern7Levels[] = {
    {{90, -1, 75, 30, 2.0, EnemyBulletKindLargeA, 90, 30, 3.0}, 3, 3, 15, 144, 36, EnemyBulletKindMediumOrientedB, 2.5},  // HEAVEN
    {{60, -1, 75, 30, 3.0, EnemyBulletKindLargeA, 90, 30, 4.0}, 3, 3, 9, 168, 24, EnemyBulletKindMediumOrientedB, 5.5},   // ORIGINAL
    {{50, -1, 88, 16, 3.0, EnemyBulletKindLargeA, 96, 16, 4.0}, 8, 0, 0, 168, 24, EnemyBulletKindLargeOrientedC, 2.5},    // HELL
};

// The double fan goes straight down at first and aims after 240 calls; the
// upper guns join from call 180.
constexpr int32_t kPattern7AimAfter = 240;
constexpr int32_t kPattern7UpperFrom = 180;
// HELL: the three upper fans lie 120 degrees apart and turn 4 degrees a
// tick, the other way every 20 ticks.
constexpr int32_t kPattern7SpreadApart = 120;
constexpr int32_t kPattern7SpreadTurn = 4;
constexpr int32_t kPattern7TurnsPerSense = 20;

struct Pattern8Level {
    DoubleFan fan;
    int32_t aimed;  // 0: straight down
    int32_t halfRingLast;  // half-rings at 0..this; 0: none
    int32_t halfRingStep;
    double halfRingSpeed;
    int32_t halfRingCycle;
    int32_t sideSprays;
};

constexpr Pattern8Level kPattern8Levels[] = {
    {{45, -1, 75, 30, 2.0, EnemyBulletKindLargeA, 90, 30, 3.0}, 1, 180, 45, 2.5, 20, 0},                // HEAVEN
    {{18, -1, 75, 30, 3.0, EnemyBulletKindLargeA, 90, 30, 4.0}, 1, 180, 36, 4.5, 8, 0},                 // ORIGINAL
    {{35, 180, 88, 16, 1.5, EnemyBulletKindMediumOrientedA, 96, 16, 2.0}, 0, 0, 0, 0.0, 0, 1},          // HELL
};

constexpr int32_t kPattern8HalfRingTick = 5;
constexpr int32_t kPattern8HalfRingAfter = 90;
constexpr int32_t kPattern8HalfRings = 4;  // of each cycle
constexpr int32_t kPattern8SprayPeriod = 18;
constexpr double kPattern8SpraySpeed = 4.0;

}  // namespace

int FireBoss2Pattern1(Enemy& e, int32_t) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern1Tick)) {
        const int32_t vc = e.volleyCounter;
        if (e.shotCounter < kPattern1TicksPerVolley * vc + kPattern1FiringTicks) {
            if (row.aimsEveryTick == 1 || e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kLowerGun);
            const OffsetSteps fan = vc % 2 == 0 ? ListSpread(row.evenReach, row.evenStep) : ListSpread(row.oddReach, row.oddStep);
            const double turn = GetAlternateSign(vc) * e.patternAngleA;
            for (int32_t o : fan)
                FireGun(e, kLowerGun, EnemyBulletKindMediumOrientedB, e.aimAngle[0] + o + turn, row.speed + vc / 2.0);
        }
        // The turn counts on every tick, firing or not.
        e.patternAngleA += row.turnPerTick;
        e.shotCounter += 1;
        if (e.shotCounter == kPattern1TicksPerVolley * vc + kPattern1FiringTicks + kPattern1RestTicks) {
            e.shotCounter = 0;
            e.volleyCounter += 1;
            e.patternAngleA = 0;
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss2Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, kPattern2FanTick)) {
        if (e.shotCounter < row.firingTicks) {
            // A cycle's fans keep the aims of its first tick.
            if (e.shotCounter == 0) {
                e.aimAngle[0] = GetGunAim(e, kRightGun);
                e.aimAngle[1] = GetGunAim(e, kLeftGun);
            }
            const double speed = row.speed + e.patternSpeedA;
            for (int32_t o : ListSpread(row.reach, row.step)) {
                FireGun(e, kRightGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0] + o, speed);
                FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, e.aimAngle[1] + o, speed);
            }
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.cycle) == 1) e.patternSpeedA += row.speedStep;
    }
    if (IsEveryNthCallAfter(p, kPattern2BurstPeriod, kPattern2BurstAfter) && e.volleyCounter < kPattern2Bursts) {
        e.volleyCounter += 1;
        for (int32_t i = 0; i < row.groupCount; ++i)
            FireBoss2SpeedFan(e, kLowerGun, EnemyBulletKindSmall, 0, row.bursts[i], 1);
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss2Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.crossPeriod)) {
        const double a = e.patternAngleA;
        for (int32_t o : ListOffsets(0, 360, row.crossStep))
            FireGun(e, kLeftGun, EnemyBulletKindLargeB, o + a, row.crossSpeed);
        for (int32_t o : ListOffsets(0, 360, row.crossStep))
            FireGun(e, kRightGun, EnemyBulletKindLargeB, o - a, row.crossSpeed);
        if (p > kPattern3TurnAfter) e.patternAngleA += kPattern3Turn;
    }
    if (IsEveryNthCallAfter(p, row.burstPeriod, kPattern3BurstAfter)) {
        e.aimAngle[0] = GetGunAim(e, kLowerGun);
        for (int32_t i = 0; i < row.groupCount; ++i)
            FireBoss2SpeedFan(e, kLowerGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0], row.bursts[i], 0);
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss2Pattern4(Enemy& e, int32_t) {
    const Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.fanPeriod)) {
        const int32_t sc = e.shotCounter;
        for (int32_t o : ListOffsets(-10, 10, 20)) {
            for (int32_t i = 0; i < row.layers; ++i) {
                const double speed = row.fanSpeed + sc / 4.0 + i / 8.0;
                FireGun(e, kUpperLeftGun, EnemyBulletKindLargeOrientedA, kPattern4LeftStart + row.turn * sc + o, speed);
                FireGun(e, kUpperRightGun, EnemyBulletKindLargeOrientedA, kPattern4RightStart - row.turn * sc + o, speed);
            }
        }
        e.shotCounter += 1;
    }
    // The stream quickens with the fans fired so far, this call's included.
    if (IsEveryNthCall(p, kPattern4StreamTick))
        FireGunFan(e, kUpperGun, row.streamKind, kPattern4Down, ListSpread(row.streamReach, row.streamReach),
                   row.streamSpeed + e.shotCounter / 2.0);
    e.patternTimer += 1;
    return 0;
}

namespace {

// One ring direction o from one side gun, turned by the ring count: the right
// gun turns one way, the left the other.
int FireBoss2Pattern5Ring(Enemy& e, const Pattern5Level& row, const Gun& gun, int32_t sense, int32_t o) {
    for (int32_t i = 0; i < row.splitCount; ++i)
        FireGun(e, gun, EnemyBulletKindMediumOrientedA, o + row.splits[i] + sense * kPattern5RingTurn * e.patternAngleA,
                row.ringSpeeds[i]);
    return 0;
}

int FireBoss2Pattern5Star(Enemy& e, const Pattern5Level& row, const Gun& gun, int32_t sense, int32_t o) {
    for (int32_t i = 0; i < row.starSpeedCount; ++i)
        FireGun(e, gun, row.starKind, o + sense * row.starTurn * e.shotCounter, row.starSpeeds[i]);
    return 0;
}

}  // namespace

int FireBoss2Pattern5(Enemy& e, int32_t mode) {
    const Pattern5Level& row = kPattern5Levels[GetPatternRow(e.patternLevel)];
    const bool right = mode != Pattern5LeftGun;
    const bool left = mode != Pattern5RightGun;
    if (IsEveryNthCall(e.patternTimer, row.ringPeriod)) {
        // For each direction the right gun fires first.
        for (int32_t o : ListRingOffsets(row.ringStep)) {
            if (right) FireBoss2Pattern5Ring(e, row, kRightGun, 1, o);
            if (left) FireBoss2Pattern5Ring(e, row, kLeftGun, -1, o);
        }
        e.patternAngleA += 1;
    }
    e.patternTimer += 1;
    // cycleCounter counts every call, so the star keeps its own beat.
    const int32_t starPeriod = mode == Pattern5BothGuns ? row.starPeriodBoth : row.starPeriodOne;
    if (e.cycleCounter >= kPattern5StarFrom && IsEveryNthCall(e.cycleCounter, starPeriod)) {
        if (e.shotCounter < kPattern5StarVolleys) {
            for (int32_t o : ListOffsets(-180, 135, 45)) {
                if (right) FireBoss2Pattern5Star(e, row, kRightGun, 1, o);
                if (left) FireBoss2Pattern5Star(e, row, kLeftGun, -1, o);
            }
        }
        e.shotCounter += 1;
    }
    e.cycleCounter += 1;
    return 0;
}

int FireBoss2Pattern6(Enemy& e, int32_t mode) {
    const Pattern6Variant& row = kPattern6Levels[GetPatternRow(e.patternLevel)][mode == 1 ? 1 : 0];
    if (IsEveryNthCall(e.patternTimer, kPattern6Tick)) {
        e.aimAngle[0] = GetGunAim(e, kLowerGun);
        const int32_t sc = e.shotCounter;
        if (sc < row.shots)
            FireGunFan(e, kLowerGun, EnemyBulletKindLargeA, e.aimAngle[0], ListOffsets(row.first, row.last, row.step),
                       row.speed + static_cast<double>(sc) / row.shotsPerSpeedStep);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss2UpperFans(Enemy& e, const Pattern7Level& row) {
    const OffsetSteps fan = ListOffsets(0, row.upperLast, row.upperStep);
    if (row.upperTicks == 0) {
        // HELL: three fans 120 degrees apart, turning together.
        const int32_t turn = kPattern7SpreadTurn * e.shotCounter * GetAlternateSign(e.volleyCounter);
        for (int32_t o : fan) {
            FireGun(e, kUpperGun, row.upperKind, o - turn, row.upperSpeed);
            FireGun(e, kUpperLeftGun, row.upperKind, o + kPattern7SpreadApart - turn, row.upperSpeed);
            FireGun(e, kUpperRightGun, row.upperKind, o + 2 * kPattern7SpreadApart - turn, row.upperSpeed);
        }
        e.shotCounter += 1;
        if (e.shotCounter % kPattern7TurnsPerSense == 0) e.volleyCounter += 1;
        return 0;
    }
    if (e.shotCounter < row.upperTicks) {
        for (int32_t o : fan) {
            FireGun(e, kUpperGun, row.upperKind, o, row.upperSpeed);
            FireGun(e, kUpperLeftGun, row.upperKind, o, row.upperSpeed);
            FireGun(e, kUpperRightGun, row.upperKind, o, row.upperSpeed);
        }
    }
    AdvanceCycleCounter(&e.shotCounter, row.upperCycle);
    return 0;
}

}  // namespace

int FireBoss2Pattern7(Enemy& e, int32_t) {
    const Pattern7Level& row = kPattern7Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.fan.period)) {
        const double base = e.patternTimer > kPattern7AimAfter ? GetGunAim(e, kLowerGun) : kStraightDown;
        FireBoss2DoubleFan(e, base, row.fan);
    }
    e.patternTimer += 1;
    if (e.cycleCounter >= kPattern7UpperFrom && IsEveryNthCall(e.cycleCounter, row.upperPeriod))
        FireBoss2UpperFans(e, row);
    e.cycleCounter += 1;
    return 0;
}

int FireBoss2Pattern8(Enemy& e, int32_t) {
    const Pattern8Level& row = kPattern8Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCallAfter(p, row.fan.period, row.fan.after))
        FireBoss2DoubleFan(e, row.aimed == 1 ? GetGunAim(e, kLowerGun) : kStraightDown, row.fan);
    if (row.halfRingLast > 0 && IsEveryNthCallAfter(p, kPattern8HalfRingTick, kPattern8HalfRingAfter)) {
        if (e.shotCounter < kPattern8HalfRings)
            FireGunFan(e, kLowerGun, EnemyBulletKindLargeOrientedB, 0, ListOffsets(0, row.halfRingLast, row.halfRingStep),
                       row.halfRingSpeed);
        AdvanceCycleCounter(&e.shotCounter, row.halfRingCycle);
    }
    if (row.sideSprays == 1 && IsEveryNthCall(p, kPattern8SprayPeriod)) {
        FireGun(e, kLowerGun, EnemyBulletKindSideSpray, 0, kPattern8SpraySpeed);
        FireGun(e, kLowerGun, EnemyBulletKindSideSpray, 180, kPattern8SpraySpeed);
    }
    e.patternTimer += 1;
    return 0;
}
