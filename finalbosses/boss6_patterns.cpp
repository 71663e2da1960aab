// Boss6's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires HELL's).
// The arm and centre guns are read at the moment of each shot, so the fire
// follows the dashing body; patterns 6 and 7 fire from the twelve gun points
// the boss placed on its orbit earlier in the same frame. Pattern 2's fan
// shells, pattern 3's spiral emitters and pattern 5's burst shells are
// special kinds with a life of their own. No pattern plays a sound or draws
// a random number.
#include "finalbosses/boss6_patterns.h"

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns -------------------------------------------------------------------

constexpr Gun kLeftArm = MakeGun(-56, -24);    // L
constexpr Gun kRightArm = MakeGun(56, -24);    // R
constexpr Gun kUpperGun = MakeGun(0, -24);     // C, pattern 1
constexpr Gun kDiamondGun = MakeGun(0, -20);   // C20, pattern 2
constexpr Gun kCoreGun = MakeGun(0, 0);        // C0, pattern 4
constexpr Gun kShellGun = MakeGun(0, -16);     // C16, pattern 5

constexpr OffsetSteps kNoOffset = ListOffsets(0, 0, 1);

// One bullet from orbit gun point i.
int FireOrbitGun(const Enemy& e, int32_t i, int32_t kind, double angle, double speed) {
    SpawnEnemyBullet(e.gunX[i], e.gunY[i], kind, angle, speed, e.serial);
    return 0;
}

double GetOrbitGunAim(const Enemy& e, int32_t i) { return GetAngleToPlayer(e.gunX[i], e.gunY[i]); }

// ---- Pattern 1: swinging arm fans and aimed double fans from the centre -----

struct Pattern1Level {
    int32_t armPeriod;
    OffsetSteps armOffsets;
    double armSpeed;
    int32_t armTurn;        // added to patternAngleA after each pair of fans
    int32_t centrePeriod;
    int32_t centreBursts;   // HELL: two fans 4 frames apart every 32, turned before the aim
    OffsetSteps centreOffsets;
    int32_t centreKind;
    double centreSpeed;
};

constexpr Pattern1Level kPattern1Levels[] = {
    {30, ListOffsets(-40, 40, 40), 3.0, 20, 50, 0, ListOffsets(-30, 30, 30), EnemyBulletKindLargeB, 2.0},  // HEAVEN
    {20, ListOffsets(-40, 40, 20), 4.0, 20, 40, 0, ListOffsets(-30, 30, 20), EnemyBulletKindLargeB, 3.0},  // ORIGINAL
    {14, ListOffsets(-80, 80, 16), 1.6, 12, 4, 1, ListOffsets(-90, 90, 15), EnemyBulletKindSmall, 1.5},    // HELL
};

constexpr int32_t kPattern1Down = 90;
constexpr int32_t kPattern1ArmSwing = 40;
constexpr int32_t kPattern1CentreAfter = 90;
constexpr int32_t kPattern1CentreSwing = 20;
constexpr int32_t kPattern1CentreTurn = 20;
constexpr int32_t kPattern1BurstTurn = 7;
constexpr int32_t kPattern1BurstFans = 2;
constexpr int32_t kPattern1BurstCycle = 8;

// ---- Pattern 2: an aimed diamond of rows ------------------------------------

struct Pattern2Level {
    double firstSpeeds[3];  // of the first row, by size; each row 0.5 faster
    int32_t sideFans;       // ORIGINAL: two aimed side fans
    double sideSpeeds[3];   // by size, + j
    int32_t fanShells;      // HELL: 90 fan shells in place of the diamond
};

constexpr Pattern2Level kPattern2Levels[] = {
    {{2.0, 1.5, 0.5}, 0, {}, 0},                 // HEAVEN
    {{3.0, 2.5, 1.5}, 1, {3.0, 3.5, 4.0}, 0},    // ORIGINAL
    {{}, 0, {}, 1},                              // HELL
};

constexpr int32_t kPattern2WidestRows[] = {4, 5, 6};  // rows grow to this and shrink back to 1
constexpr int32_t kPattern2RowSpacing = 8;
constexpr double kPattern2RowQuickens = 0.5;
constexpr OffsetSteps kPattern2SideOffsets = ListOffsets(-30, 30, 10);
constexpr int32_t kPattern2SideAngle = 60;
constexpr int32_t kPattern2SideLayers = 3;
constexpr OffsetSteps kPattern2ShellOffsets = ListOffsets(-90, 84, 6);
constexpr int32_t kPattern2ShellLayers = 3;
constexpr double kPattern2ShellSpeed = 2.0;

// ---- Pattern 3: rings of spiral emitters from each arm in turn --------------

struct Pattern3Level {
    int32_t period;
    int32_t ringStep;  // 360 / n
    double speed;
};

constexpr Pattern3Level kPattern3Levels[] = {
    {100, 30, 5.0},  // HEAVEN: 12 a ring
    {90, 20, 5.0},   // ORIGINAL: 18
    {90, 18, 2.0},   // HELL: 20
};

// ---- Pattern 4: twin rings from the arms and aimed centre bursts ------------

struct Pattern4Level {
    int32_t ringPeriod;
    int32_t ringStep;
    double ringSpeed;
    OffsetSteps burstOffsets;
    OffsetSteps burstSpread;  // HELL: five bullets 2 degrees apart round each direction
    double burstSpeed;
};

constexpr Pattern4Level kPattern4Levels[] = {
    {30, 30, 3.5, kNoOffset, kNoOffset, 2.5},                                     // HEAVEN
    {20, 24, 5.0, ListOffsets(-30, 30, 30), kNoOffset, 4.5},                      // ORIGINAL
    {10, 20, 2.5, ListOffsets(-30, 30, 30), ListOffsets(-4, 4, 2), 3.0},          // HELL
};

constexpr int32_t kPattern4BurstPeriod = 4;
constexpr int32_t kPattern4BurstAfter = 90;
constexpr int32_t kPattern4BurstShots = 5;
constexpr int32_t kPattern4BurstCycle = 8;

// ---- Pattern 5: alternating arm fans, and burst shells or rings -------------

struct Pattern5Level {
    int32_t fanCycle;
    OffsetSteps evenFan;  // kind 7
    OffsetSteps oddFan;   // kind 0
    double fanSpeed;
    int32_t shellPeriod;
    int32_t ringsOfRings;  // HELL: rings of 12 from 18 points on a turning circle in place of the shells
};

constexpr Pattern5Level kPattern5Levels[] = {
    {10, ListOffsets(-100, 100, 40), ListOffsets(-80, 80, 40), 3.0, 90, 0},  // HEAVEN
    {7, ListOffsets(-70, 70, 20), ListOffsets(-60, 60, 20), 5.0, 60, 0},     // ORIGINAL
    {7, ListOffsets(-66, 66, 12), ListOffsets(-60, 60, 12), 2.5, 60, 1},     // HELL
};

constexpr int32_t kPattern5FanPeriod = 4;
constexpr int32_t kPattern5FanShots = 2;
constexpr int32_t kPattern5After = 120;
constexpr OffsetSteps kPattern5ShellOffsets = ListOffsets(-60, 60, 15);
constexpr double kPattern5ShellSpeed = 2.5;
constexpr OffsetSteps kPattern5RingDirections = ListOffsets(0, 330, 30);
constexpr double kPattern5RingRadius = 60;
constexpr double kPattern5RingLift = 16;
constexpr int32_t kPattern5RingTurn = 13;
constexpr double kPattern5RingSpeed = 3.0;

// ---- Pattern 6: radial volleys from the gun ring, aimed volleys from each point

struct Pattern6Level {
    int32_t radialPeriod;
    OffsetSteps radialSpread;  // round each point's own angle
    double radialSpeed;
    int32_t radialQuickens;    // 1: + S, which climbs by 0.2 and falls back to 0 past 2.0
    int32_t aimedEvery;        // radial volleys
    OffsetSteps aimedOffsets;
    int32_t aimedLayers;
    double aimedSpeed;         // + j / aimedLayerDivisor for layer j
    double aimedLayerDivisor;
    int32_t aimedQuickens;     // 1: + T, which climbs by 0.4 while below 2.0
};

constexpr Pattern6Level kPattern6Levels[] = {
    {12, kNoOffset, 2.0, 1, 16, kNoOffset, 1, 3.0, 1.0, 0},                          // HEAVEN
    {6, kNoOffset, 4.0, 1, 12, kNoOffset, 2, 3.0, 1.0, 1},                           // ORIGINAL
    {6, ListOffsets(-50, 50, 50), 2.5, 0, 12, ListOffsets(-180, 150, 30), 6, 2.0, 6.0, 0},  // HELL: 864
};

constexpr int32_t kPattern6AimedAfter = 180;
constexpr double kPattern6RadialStep = 0.2;
constexpr double kPattern6RadialTop = 2.0;
constexpr double kPattern6AimedStep = 0.4;
constexpr double kPattern6AimedCap = 2.0;

// ---- Pattern 7: aimed swaying rings from one point, or turning threes from all

struct Pattern7Level {
    int32_t fromAllPoints;  // HELL: turning threes from every point, in two layers
    int32_t ringPeriod;
    OffsetSteps ringOffsets;
    double ringSpeed;       // + S
};

constexpr Pattern7Level kPattern7Levels[] = {
    {0, 8, ListOffsets(0, 324, 36), 2.0},  // HEAVEN
    {0, 5, ListOffsets(0, 336, 24), 3.0},  // ORIGINAL
    {1, 0, kNoOffset, 0.0},                // HELL
};

constexpr int32_t kPattern7Sway = 8;
constexpr int32_t kPattern7SwayRate = 10;
constexpr double kPattern7SpeedStep = 0.2;
constexpr double kPattern7SpeedCap = 2.0;
constexpr OffsetSteps kPattern7Threes = ListOffsets(0, 240, 120);
constexpr int32_t kPattern7LargePeriod = 12;
constexpr int32_t kPattern7LargeTurn = 12;
constexpr double kPattern7LargeSpeed = 2.0;
constexpr int32_t kPattern7SmallPeriod = 20;
constexpr int32_t kPattern7SmallTurn = -15;
constexpr double kPattern7SmallSpeed = 1.6;

}  // namespace

namespace {

// Two fans round the stored aim, swung apart by sin B.
int FireBoss6CentreFans(Enemy& e, const Pattern1Level& row) {
    const double swing = kPattern1CentreSwing * GetSinDegrees(e.patternAngleB);
    for (int32_t o : row.centreOffsets) FireGun(e, kUpperGun, row.centreKind, e.aimAngle[0] + o + swing, row.centreSpeed);
    for (int32_t o : row.centreOffsets) FireGun(e, kUpperGun, row.centreKind, e.aimAngle[0] + o - swing, row.centreSpeed);
    return 0;
}

}  // namespace

int FireBoss6Pattern1(Enemy& e, int32_t) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.armPeriod)) {
        const double swing = kPattern1ArmSwing * GetSinDegrees(e.patternAngleA);
        for (int32_t o : row.armOffsets)
            FireGun(e, kLeftArm, EnemyBulletKindMediumOrientedB, kPattern1Down + o + swing, row.armSpeed);
        for (int32_t o : row.armOffsets)
            FireGun(e, kRightArm, EnemyBulletKindMediumOrientedB, kPattern1Down + o - swing, row.armSpeed);
        e.patternAngleA += row.armTurn;
    }
    if (IsEveryNthCallAfter(p, row.centrePeriod, kPattern1CentreAfter)) {
        if (row.centreBursts == 0) {
            e.aimAngle[0] = GetGunAim(e, kUpperGun);
            FireBoss6CentreFans(e, row);
            e.patternAngleB += kPattern1CentreTurn;
        } else {
            if (e.shotCounter == 0) {
                e.patternAngleB += kPattern1BurstTurn;
                e.aimAngle[0] = GetGunAim(e, kUpperGun);
            }
            if (e.shotCounter < kPattern1BurstFans) FireBoss6CentreFans(e, row);
            AdvanceCycleCounter(&e.shotCounter, kPattern1BurstCycle);
        }
    }
    e.patternTimer += 1;
    return 0;
}

// A one-shot: the whole diamond in the one call, which counts no frames, so
// the spiral rings that follow it in attack 1 open with their first ring.
int FireBoss6Pattern2(Enemy& e, int32_t size) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    const int32_t z = size < 0 ? 0 : (size > 2 ? 2 : size);
    e.aimAngle[0] = GetGunAim(e, kDiamondGun);
    if (row.fanShells == 1) {
        for (int32_t o : kPattern2ShellOffsets)
            for (int32_t j = 0; j < kPattern2ShellLayers; ++j)
                FireSpecialGun(e, kDiamondGun, EnemyBulletKindFanShell, e.aimAngle[0] + o, kPattern2ShellSpeed + j / 2.0,
                               0, 0);
        return 0;
    }
    // Rows of 1, 2, ... up to the widest and back to 1, each row faster.
    const int32_t widest = kPattern2WidestRows[z];
    double speed = row.firstSpeeds[z];
    for (int32_t r = 0; r < 2 * widest - 1; ++r) {
        const int32_t n = r < widest ? r + 1 : 2 * widest - 1 - r;
        const int32_t reach = kPattern2RowSpacing / 2 * (n - 1);
        for (int32_t o : ListOffsets(-reach, reach, kPattern2RowSpacing))
            FireGun(e, kDiamondGun, EnemyBulletKindLargeOrientedB, e.aimAngle[0] + o, speed);
        speed += kPattern2RowQuickens;
    }
    if (row.sideFans == 1) {
        for (int32_t o : kPattern2SideOffsets) {
            for (int32_t j = 0; j < kPattern2SideLayers; ++j) {
                FireGun(e, kDiamondGun, EnemyBulletKindLargeB, e.aimAngle[0] - kPattern2SideAngle + o, j + row.sideSpeeds[z]);
                FireGun(e, kDiamondGun, EnemyBulletKindLargeB, e.aimAngle[0] + kPattern2SideAngle + o, j + row.sideSpeeds[z]);
            }
        }
    }
    return 0;
}

int FireBoss6Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        // The left arm with reverse spirals, then the right with spirals, by turns.
        const bool even = e.shotCounter % 2 == 0;
        const Gun& arm = even ? kLeftArm : kRightArm;
        const int32_t kind = even ? EnemyBulletKindReverseSpiral : EnemyBulletKindSpiral;
        e.aimAngle[0] = GetGunAim(e, arm);
        for (int32_t d : ListOffsetsBefore(0, 360, row.ringStep)) FireGun(e, arm, kind, e.aimAngle[0] + d, row.speed);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss6Pattern4(Enemy& e, int32_t) {
    const Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.ringPeriod)) {
        for (int32_t d : ListOffsetsBefore(0, 360, row.ringStep)) {
            FireGun(e, kLeftArm, EnemyBulletKindMediumOrientedA, d, row.ringSpeed);
            FireGun(e, kRightArm, EnemyBulletKindMediumOrientedA, d, row.ringSpeed);
        }
    }
    if (IsEveryNthCallAfter(p, kPattern4BurstPeriod, kPattern4BurstAfter)) {
        if (e.shotCounter < kPattern4BurstShots) {
            if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kCoreGun);
            for (int32_t o : row.burstOffsets)
                for (int32_t s : row.burstSpread)
                    FireGun(e, kCoreGun, EnemyBulletKindLargeA, e.aimAngle[0] + o + s, row.burstSpeed);
        }
        AdvanceCycleCounter(&e.shotCounter, kPattern4BurstCycle);
    }
    e.patternTimer += 1;
    return 0;
}

namespace {

int FireBoss6ArmFans(Enemy& e, const Pattern5Level& row) {
    if (e.shotCounter < kPattern5FanShots) {
        if (e.shotCounter == 0) {
            e.aimAngle[0] = GetGunAim(e, kLeftArm);
            e.aimAngle[1] = GetGunAim(e, kRightArm);
        }
        const bool even = e.volleyCounter % 2 == 0;
        const OffsetSteps fan = even ? row.evenFan : row.oddFan;
        const int32_t kind = even ? EnemyBulletKindSmall : EnemyBulletKindMediumOrientedA;
        for (int32_t o : fan) {
            FireGun(e, kLeftArm, kind, e.aimAngle[0] + o, row.fanSpeed);
            FireGun(e, kRightArm, kind, e.aimAngle[1] + o, row.fanSpeed);
        }
    }
    // The first cycles all take the even list.
    if (AdvanceCycleCounter(&e.shotCounter, row.fanCycle) == 1 && e.patternTimer > kPattern5After) e.volleyCounter += 1;
    return 0;
}

// HELL: eighteen points on a circle of radius 60, turning 13 degrees a time,
// each firing a ring of twelve.
int FireBoss6RingsOfRings(Enemy& e) {
    const double turn = kPattern5RingTurn * e.patternAngleA;
    const double cy = e.centerY - kPattern5RingLift;
    for (int32_t o : kPattern5ShellOffsets) {
        for (int32_t d : kPattern5RingDirections) {
            const double a1 = o - turn;
            const double a2 = o + 180 - turn;
            SpawnEnemyBullet(e.centerX + kPattern5RingRadius * GetCosDegrees(a1), cy + kPattern5RingRadius * GetSinDegrees(a1),
                             EnemyBulletKindLargeOrientedC, o + d - turn, kPattern5RingSpeed, e.serial);
            SpawnEnemyBullet(e.centerX + kPattern5RingRadius * GetCosDegrees(a2), cy + kPattern5RingRadius * GetSinDegrees(a2),
                             EnemyBulletKindLargeOrientedC, o + d - turn, kPattern5RingSpeed, e.serial);
        }
    }
    e.patternAngleA += 1;
    return 0;
}

}  // namespace

int FireBoss6Pattern5(Enemy& e, int32_t) {
    const Pattern5Level& row = kPattern5Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, kPattern5FanPeriod)) FireBoss6ArmFans(e, row);
    if (IsEveryNthCallAfter(p, row.shellPeriod, kPattern5After)) {
        if (row.ringsOfRings == 1) {
            FireBoss6RingsOfRings(e);
        } else {
            // To the right and to the left.
            for (int32_t o : kPattern5ShellOffsets) {
                FireGun(e, kShellGun, EnemyBulletKindBurstShell, o, kPattern5ShellSpeed);
                FireGun(e, kShellGun, EnemyBulletKindBurstShell, o + 180, kPattern5ShellSpeed);
            }
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss6Pattern6(Enemy& e, int32_t) {
    const Pattern6Level& row = kPattern6Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.radialPeriod)) {
        const double speed = row.radialSpeed + (row.radialQuickens == 1 ? e.patternSpeedA : 0.0);
        for (int32_t i = 0; i < kBoss6OrbitGuns; ++i)
            for (int32_t s : row.radialSpread)
                FireOrbitGun(e, i, EnemyBulletKindMediumOrientedB, e.gunAngle[i] + s, speed);
        if (row.radialQuickens == 1) {
            // Ten steps of 0.2 stay just under 2.0; the eleventh goes past it and back to 0.
            e.patternSpeedA += kPattern6RadialStep;
            if (e.patternSpeedA > kPattern6RadialTop) e.patternSpeedA = 0;
        }
        e.shotCounter += 1;
        if (p > kPattern6AimedAfter && e.shotCounter % row.aimedEvery == 0) {
            const double quicken = row.aimedQuickens == 1 ? e.patternSpeedB : 0.0;
            for (int32_t i = 0; i < kBoss6OrbitGuns; ++i)
                for (int32_t o : row.aimedOffsets)
                    for (int32_t j = 0; j < row.aimedLayers; ++j)
                        FireOrbitGun(e, i, EnemyBulletKindLargeB, GetOrbitGunAim(e, i) + o,
                                     row.aimedSpeed + j / row.aimedLayerDivisor + quicken);
            if (row.aimedQuickens == 1) AddUnderCap(&e.patternSpeedB, kPattern6AimedStep, kPattern6AimedCap);
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss6Pattern7(Enemy& e, int32_t) {
    const Pattern7Level& row = kPattern7Levels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (row.fromAllPoints == 0) {
        if (IsEveryNthCall(p, row.ringPeriod)) {
            // From the first gun point, which orbits with the ring.
            const double sway = kPattern7Sway * GetSinDegrees(kPattern7SwayRate * e.patternAngleA);
            for (int32_t o : row.ringOffsets)
                FireOrbitGun(e, 0, EnemyBulletKindLargeA, GetOrbitGunAim(e, 0) + o + sway, row.ringSpeed + e.patternSpeedA);
            e.patternAngleA += 1;
            AddUnderCap(&e.patternSpeedA, kPattern7SpeedStep, kPattern7SpeedCap);
        }
    } else {
        if (IsEveryNthCall(p, kPattern7LargePeriod)) {
            for (int32_t o : kPattern7Threes)
                for (int32_t i = 0; i < kBoss6OrbitGuns; ++i)
                    FireOrbitGun(e, i, EnemyBulletKindLargeA, o + kPattern7LargeTurn * e.patternAngleA, kPattern7LargeSpeed);
            e.patternAngleA += 1;
        }
        if (IsEveryNthCall(p, kPattern7SmallPeriod)) {
            for (int32_t o : kPattern7Threes)
                for (int32_t i = 0; i < kBoss6OrbitGuns; ++i)
                    FireOrbitGun(e, i, EnemyBulletKindMediumOrientedA, o + kPattern7SmallTurn * e.patternAngleA,
                                 kPattern7SmallSpeed);
            e.patternAngleA += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}
