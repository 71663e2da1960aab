#include "finalbosses/midboss5_patterns.h"

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns -----------------------------------------------------------------------

// Points of the body, from its centre. GB aims from its mirror point on the
// right; GC aims from itself in pattern 1 and from 32 px higher in pattern 4;
// the two muzzles of GD aim from the point between them; GS is never aimed.
constexpr Gun kGun0 = MakeGun(0, 20);
constexpr Gun kGunA = MakeGun(40, 56);
constexpr Gun kGunB = MakeGunAimedFrom(-48, -48, 48, -48, GunAnchorCenter);
constexpr Gun kGunC = MakeGun(-80, 16);
constexpr Gun kGunCHigh = MakeGunAimedFrom(-80, 16, -80, -16, GunAnchorCenter);
constexpr Gun kGunD[] = {MakeGunAimedFrom(56, -20, 64, -20, GunAnchorCenter),
                         MakeGunAimedFrom(72, -20, 64, -20, GunAnchorCenter)};
constexpr Gun kGunS = MakeGun(-56, 24);

// ---- Pattern 1: aimed fans from G0 and layered rings from GA, GB and GC ----------

constexpr int32_t kFanPeriod = 4;

struct Pattern1FanLevel {
    int32_t burst;  // the first fans of a cycle that fire
    int32_t cycle;
    OffsetSteps offsets;
    int32_t ringStep;  // 0: the offsets; else a full ring of this step about the aim
    double speed;
};

constexpr Pattern1FanLevel kPattern1Fans[] = {
    {3, 12, ListOffsets(-60, 60, 30), 0, 3.5},  // HEAVEN
    {4, 12, ListOffsets(-60, 60, 15), 0, 5.0},  // ORIGINAL
    {5, 10, {}, 15, 2.0},                       // HELL: a ring of 24
};

// One ring of a layer, laid around its gun's aim: in every direction, one
// bullet per spread, bullets of them at speeds k / speedDivisor + speed
// (+ patternSpeedA), k = 0, 1, ...
struct LayerRing {
    int32_t step;
    int32_t kind;
    int32_t spreadCount;
    int32_t spreads[4];
    int32_t bullets;       // per spread, plus w where the layers grow
    double speed;
    double speedDivisor;
};

struct Pattern1RingLevel {
    int32_t period;
    int32_t grows;  // 1: every third ring, w and patternSpeedA step up until w is 4
    LayerRing rings[3];  // GA, GB, GC
};

constexpr int32_t kRingsFrom = 60;  // the rings wait for the fans' first 60 calls
constexpr int32_t kLayersMax = 4;
constexpr double kLayerSpeedStep = 0.2;

constexpr Pattern1RingLevel kPattern1Rings[] = {
    // HEAVEN
    {40, 1,
     {{36, EnemyBulletKindLargeB, 1, {0}, 1, 1.0, 2},
      {36, EnemyBulletKindLargeB, 1, {0}, 2, 1.5, 2},
      {36, EnemyBulletKindLargeB, 1, {0}, 3, 2.0, 2}}},
    // ORIGINAL
    {30, 1,
     {{18, EnemyBulletKindLargeB, 1, {0}, 1, 4.0, 2},
      {18, EnemyBulletKindLargeB, 1, {0}, 2, 4.5, 2},
      {18, EnemyBulletKindLargeB, 1, {0}, 3, 5.0, 2}}},
    // HELL: 180, 72 and 120 bullets
    {30, 0,
     {{24, EnemyBulletKindLargeB, 4, {-3, -1, 1, 3}, 3, 2.5, 4},
      {5, EnemyBulletKindSmall, 1, {0}, 1, 2.0, 1},
      {12, EnemyBulletKindLargeOrientedC, 1, {0}, 4, 3.0, 5}}},
};

constexpr const Gun* kLayerGuns[] = {&kGunA, &kGunB, &kGunC};

// A ring of n with step d around c: the directions c - 180 + k d, k = 0 to n - 1.
double GetRingDirection(double c, int32_t k, int32_t step) { return c - 180 + k * step; }

int FireLayerRing(Enemy& e, const Gun& gun, const LayerRing& ring, int32_t extraBullets) {
    const double aim = GetGunAim(e, gun);
    for (int32_t k = 0; k < 360 / ring.step; ++k)
        for (int32_t i = 0; i < ring.spreadCount; ++i)
            for (int32_t j = 0; j < ring.bullets + extraBullets; ++j)
                FireGun(e, gun, ring.kind, GetRingDirection(aim, k, ring.step) + ring.spreads[i],
                        j / ring.speedDivisor + ring.speed + e.patternSpeedA);
    return 0;
}

}  // namespace

int FireMidBoss5Pattern1(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    const Pattern1FanLevel& fan = kPattern1Fans[level];
    if (IsEveryNthCall(e.patternTimer, kFanPeriod)) {
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kGun0);
        if (e.shotCounter < fan.burst) {
            if (fan.ringStep == 0) {
                FireGunFan(e, kGun0, EnemyBulletKindMediumOrientedA, e.aimAngle[0], fan.offsets, fan.speed);
            } else {
                for (int32_t k = 0; k < 360 / fan.ringStep; ++k)
                    FireGun(e, kGun0, EnemyBulletKindMediumOrientedA, GetRingDirection(e.aimAngle[0], k, fan.ringStep),
                            fan.speed);
            }
        }
        AdvanceCycleCounter(&e.shotCounter, fan.cycle);
    }
    const Pattern1RingLevel& layers = kPattern1Rings[level];
    if (IsEveryNthCallAfter(e.patternTimer, layers.period, kRingsFrom)) {
        const int32_t g = e.volleyCounter;
        const int32_t w = layers.grows == 1 ? e.secondVolleyCounter : 0;
        FireLayerRing(e, *kLayerGuns[g], layers.rings[g], w);
        if (AdvanceCycleCounter(&e.volleyCounter, 3) == 1 && layers.grows == 1 && e.secondVolleyCounter < kLayersMax) {
            e.secondVolleyCounter += 1;
            e.patternSpeedA += kLayerSpeedStep;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 2: a swinging fan from GC and arcs of Mines ---------------------------

namespace {

struct Pattern2Level {
    int32_t fanPeriod;
    double fanSpeed;
    int32_t fanSplit;  // 0: one bullet per direction; n: a small one n degrees to each side
    int32_t minePeriod;
    OffsetSteps mineOffsets;
    int32_t launchTurn;  // the Mines head this much past their place on the arc
};

constexpr Pattern2Level kPattern2Levels[] = {
    {40, 3.0, 0, 120, ListOffsets(-30, 30, 30), 0},  // HEAVEN
    {20, 5.0, 0, 90, ListOffsets(-30, 30, 15), 0},   // ORIGINAL
    {20, 2.5, 5, 90, ListOffsets(-30, 30, 15), 10},  // HELL
};

// The fan swings about 110 degrees, down and to the left.
constexpr double kFanMiddle = 110;
constexpr double kFanSwing = 30;

// Each arc of Mines lies on a circle of 64 px about a point 80 px left of and
// 64 px below the body's centre; its middle turns between 135 and 160 degrees
// from one arc to the next.
constexpr double kArcCentreX = -80;
constexpr double kArcCentreY = 64;
constexpr double kArcRadius = 64;
constexpr int32_t kArcMiddle = 135;
constexpr int32_t kArcTurn = 25;

int LaunchMidBoss5Mines(Enemy& e, const Pattern2Level& row) {
    for (int32_t o : row.mineOffsets) {
        const int32_t a = kArcMiddle + o + kArcTurn * (e.shotCounter % 2);
        SpawnEnemy(e.centerX - kPlayfieldLeft + kArcCentreX + kArcRadius * GetCosDegrees(a),
                   e.centerY - kPlayfieldTop + kArcCentreY + kArcRadius * GetSinDegrees(a), EnemyTypeMine,
                   a + row.launchTurn);
    }
    e.shotCounter += 1;
    return 0;
}

}  // namespace

int FireMidBoss5Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.fanPeriod)) {
        const double swing = kFanSwing * GetSinDegrees(15 * e.patternAngleA);
        for (int32_t o : ListOffsets(-40, 40, 20)) {
            const double angle = kFanMiddle + o + swing;
            if (row.fanSplit == 0) {
                FireGun(e, kGunC, EnemyBulletKindLargeB, angle, row.fanSpeed);
            } else {
                FireGun(e, kGunC, EnemyBulletKindSmall, angle - row.fanSplit, row.fanSpeed);
                FireGun(e, kGunC, EnemyBulletKindLargeB, angle, row.fanSpeed);
                FireGun(e, kGunC, EnemyBulletKindSmall, angle + row.fanSplit, row.fanSpeed);
            }
        }
        e.patternAngleA += 1;
    }
    if (IsEveryNthCall(e.patternTimer, row.minePeriod)) LaunchMidBoss5Mines(e, row);
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 3: turning rings from GS ----------------------------------------------

namespace {

constexpr int32_t kPattern3Period = 4;
constexpr int32_t kPattern3Cycle = 5;
constexpr int32_t kPattern3Rings = 3;  // of every five firing frames

struct Pattern3Level {
    int32_t step;
    int32_t turn;  // degrees per firing frame
    int32_t speedCount;
    double speeds[2];  // + shotCounter / speedDivisor
    double speedDivisor;
};

constexpr Pattern3Level kPattern3Levels[] = {
    {30, 5, 1, {2.8}, 2},       // HEAVEN
    {20, 5, 1, {4.8}, 2},       // ORIGINAL
    {20, 3, 2, {3.0, 2.6}, 5},  // HELL
};

}  // namespace

int FireMidBoss5Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern3Period)) {
        if (e.shotCounter < kPattern3Rings) {
            const double turn = row.turn * e.patternAngleA;
            for (int32_t a : ListRingOffsets(row.step))
                for (int32_t i = 0; i < row.speedCount; ++i)
                    FireGun(e, kGunS, EnemyBulletKindMediumOrientedB, a + turn,
                            e.shotCounter / row.speedDivisor + row.speeds[i]);
        }
        e.patternAngleA += 1;
        AdvanceCycleCounter(&e.shotCounter, kPattern3Cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 4: turning fans from GA, spokes from GB, aimed volleys by turns ---------

namespace {

struct Pattern4FanLevel {
    int32_t period;
    OffsetSteps offsets;
    int32_t backwards;  // 1: each bullet has a twin going the opposite way
    double speed;
};

constexpr Pattern4FanLevel kPattern4Fans[] = {
    {20, ListOffsets(-60, 30, 30), 0, 2.2},  // HEAVEN
    {10, ListOffsets(-60, 40, 20), 0, 4.2},  // ORIGINAL
    {10, ListOffsets(-60, 48, 12), 1, 3.0},  // HELL
};
constexpr int32_t kFanTurn = 8;  // degrees per fan

constexpr int32_t kSpokesFrom = 120;

struct Pattern4SpokeLevel {
    int32_t period;
    int32_t hellSpokes;  // 1: nine spokes on four of every six firing frames, turned by B
    double speed;
};

constexpr Pattern4SpokeLevel kPattern4Spokes[] = {
    {15, 0, 3.6},  // HEAVEN: three spokes, turning 9 degrees a frame
    {8, 0, 5.6},   // ORIGINAL
    {3, 1, 3.4},   // HELL
};
constexpr int32_t kHellSpokeCycle = 6;
constexpr int32_t kHellSpokeFrames = 4;

constexpr int32_t kVolleysFrom = 240;
constexpr int32_t kVolleyPeriod = 4;
constexpr int32_t kVolleyCycle = 12;  // firing frames of one gun's turn
constexpr int32_t kVolleyShots = 5;   // the first of them that fire

// One level's volleys from each gun: G0, GD (both muzzles) and GC.
struct Pattern4VolleyLevel {
    OffsetSteps nose[2];
    double noseSpeeds[2];
    OffsetSteps pair;
    double pairSpeed;
    OffsetSteps side;
    double sideSpeed;  // + volleyCounter / 2
};

constexpr OffsetSteps kNoFan = {0, 0, 0};

constexpr Pattern4VolleyLevel kPattern4Volleys[] = {
    // HEAVEN
    {{ListOffsets(0, 0, 1), kNoFan}, {3.5, 0}, ListOffsets(0, 0, 1), 3.5, ListOffsets(-30, 30, 30), 3.0},
    // ORIGINAL
    {{ListOffsets(0, 0, 1), kNoFan}, {5.0, 0}, ListOffsets(0, 0, 1), 5.5, ListOffsets(-20, 20, 20), 6.0},
    // HELL
    {{ListOffsets(-40, 40, 20), ListOffsets(-30, 30, 20)}, {3.5, 3.2}, ListOffsets(-3, 3, 3), 4.0,
     ListOffsets(-30, 30, 15), 3.5},
};

int FireMidBoss5Volley(Enemy& e, const Pattern4VolleyLevel& row) {
    const int32_t gun = e.secondVolleyCounter % 3;
    const Gun& aimFrom = gun == 0 ? kGun0 : gun == 1 ? kGunD[0] : kGunCHigh;
    if (e.volleyCounter == 0) e.aimAngle[0] = GetGunAim(e, aimFrom);
    const double aim = e.aimAngle[0];
    if (e.volleyCounter < kVolleyShots) {
        switch (gun) {
            case 0:
                for (int32_t i = 0; i < 2; ++i)
                    FireGunFan(e, kGun0, EnemyBulletKindLargeOrientedA, aim, row.nose[i], row.noseSpeeds[i]);
                break;
            case 1:
                for (int32_t o : row.pair)
                    for (const Gun& muzzle : kGunD) FireGun(e, muzzle, EnemyBulletKindMediumOrientedB, aim + o, row.pairSpeed);
                break;
            default:
                FireGunFan(e, kGunCHigh, EnemyBulletKindLargeA, aim, row.side, e.volleyCounter / 2.0 + row.sideSpeed);
                break;
        }
    }
    if (AdvanceCycleCounter(&e.volleyCounter, kVolleyCycle) == 1) e.secondVolleyCounter += 1;
    return 0;
}

}  // namespace

int FireMidBoss5Pattern4(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    const Pattern4FanLevel& fan = kPattern4Fans[level];
    if (IsEveryNthCall(e.patternTimer, fan.period)) {
        const double turn = kFanTurn * e.patternAngleA;
        for (int32_t o : fan.offsets) {
            FireGun(e, kGunA, EnemyBulletKindMediumB, o + turn, fan.speed);
            if (fan.backwards == 1) FireGun(e, kGunA, EnemyBulletKindMediumB, o + 180 + turn, fan.speed);
        }
        e.patternAngleA += 1;
    }
    const Pattern4SpokeLevel& spokes = kPattern4Spokes[level];
    if (IsEveryNthCallAfter(e.patternTimer, spokes.period, kSpokesFrom)) {
        if (spokes.hellSpokes == 0) {
            for (int32_t k = 0; k < 3; ++k)
                FireGun(e, kGunB, EnemyBulletKindLargeB, 120 * k + 9 * e.shotCounter, spokes.speed);
            e.shotCounter += 1;
        } else {
            if (e.shotCounter < kHellSpokeFrames)
                for (int32_t k = 0; k < 9; ++k)
                    FireGun(e, kGunB, EnemyBulletKindLargeB, 40 * k + 3 * e.patternAngleB, spokes.speed);
            e.patternAngleB += 1;
            AdvanceCycleCounter(&e.shotCounter, kHellSpokeCycle);
        }
    }
    if (IsEveryNthCallAfter(e.patternTimer, kVolleyPeriod, kVolleysFrom)) FireMidBoss5Volley(e, kPattern4Volleys[level]);
    e.patternTimer += 1;
    return 0;
}
