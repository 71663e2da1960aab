// MidBoss1: brakes down into the field, sways in a figure eight for up to
// 1000 frames while it runs its one attack timeline of three patterns, then
// climbs away unless it is shot down first. Its two parts ride its lower
// corners, placed by their part-pool slot every frame.
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Guns -------------------------------------------------------------------

// Fixed points of the body: they fire whether or not the parts still live.
constexpr Gun kLeftGun = MakeGun(-110, -10);
// Pattern 1's right gun takes its aim 10 px left of its muzzle.
constexpr Gun kRightGunPattern1 = MakeGunAimedFrom(110, -10, 100, -10, GunAnchorCenter);
constexpr Gun kRightGun = MakeGun(110, -10);
// Pattern 2's nose gun aims from 40 px above the sprite's top, 88 px above the muzzle.
constexpr Gun kNoseGunPattern2 = MakeGunAimedFrom(0, -40, 0, -40, GunAnchorTop);
constexpr Gun kNoseGun = MakeGun(0, -40);

// ---- Movement ---------------------------------------------------------------

enum MidBoss1MoveState : int32_t {
    MidBoss1MoveEntry = 0,
    MidBoss1MoveSway = 1,
    MidBoss1MoveLeave = 2,
};

constexpr double kEntryDropSpeed = 6.0;
// Its sway counts from 0.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 1};
constexpr double kLeaveClimbSpeed = -1.0;
// Each part's lower side sits this far above the body's lower side.
constexpr double kPartLift = 24;

// ---- Pattern 1: aimed volleys from the two side guns --------------------------

constexpr int32_t kPattern1TickPeriod = 3;

struct Pattern1Level {
    int32_t volleyGrows;   // 1: volley v fires v more shots and lasts v more ticks
    int32_t lastShot;      // the last s of a volley that fires, volley 0
    int32_t volleyTicks;   // ticks of a volley, volley 0
    double speed;          // + s/2
    int32_t fanned;        // 1: three fans of three from each gun, at their own speeds
};

constexpr Pattern1Level kPattern1Levels[] = {
    {0, 2, 12, 2.3, 0},  // HEAVEN: 3 shots, then 27 frames of rest
    {1, 2, 11, 4.3, 0},  // ORIGINAL
    {1, 2, 11, 0.0, 1},  // HELL: 18 bullets a tick
};

// HELL: three fans, 50 degrees apart; each fan's middle bullet is the faster one.
constexpr int32_t kPattern1FanCentres[] = {-50, 0, 50};
struct FanBullet {
    int32_t offset;
    double speed;  // + s/2
};
constexpr FanBullet kPattern1Fan[] = {{-6, 4.0}, {0, 4.4}, {6, 4.0}};

int FireMidBoss1Pattern1(Enemy& e, int32_t) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern1TickPeriod)) {
        const int32_t s = e.shotCounter;
        const int32_t v = row.volleyGrows == 1 ? e.volleyCounter : 0;
        if (s <= row.lastShot + v) {
            e.aimAngle[0] = GetGunAim(e, kLeftGun);
            e.aimAngle[1] = GetGunAim(e, kRightGunPattern1);
            const double speed = row.speed + s / 2.0;
            if (row.fanned == 0) {
                FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedB, e.aimAngle[0], speed);
                FireGun(e, kRightGunPattern1, EnemyBulletKindMediumOrientedB, e.aimAngle[1], speed);
            } else {
                for (int32_t o : kPattern1FanCentres) {
                    for (const FanBullet& b : kPattern1Fan) {
                        FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedB, e.aimAngle[0] + o + b.offset,
                                b.speed + s / 2.0);
                        FireGun(e, kRightGunPattern1, EnemyBulletKindMediumOrientedB, e.aimAngle[1] + o + b.offset,
                                b.speed + s / 2.0);
                    }
                }
            }
        }
        e.shotCounter += 1;
        if (e.shotCounter >= row.volleyTicks + v) {
            e.shotCounter = 0;
            if (row.volleyGrows == 1) e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 2: a ring from each side gun, then a ring with trails from the nose

constexpr int32_t kPattern2LeftCall = 60;
constexpr int32_t kPattern2RightCall = 80;
constexpr int32_t kPattern2NoseCall = 120;

struct Pattern2Level {
    int32_t leftDirections, rightDirections;
    double leftSpeed, rightSpeed;
    int32_t sidePairs;  // 0: one bullet per direction; n: pairs at +j and -j for j = 0..n-1, j/5 slower
    int32_t noseDirections;
    double noseSpeed;             // the large bullet of each direction
    double trailFirstSpeed, trailSpeedStep;
    int32_t trailSpeeds;          // trail steps behind each large bullet
    int32_t trailOffsets[2];      // added to each trail step's direction, in order
    int32_t trailOffsetCount;
};

constexpr Pattern2Level kPattern2Levels[] = {
    {12, 24, 3.4, 3.8, 0, 9, 3.5, 1.5, 0.5, 2, {20}, 1},        // HEAVEN
    {24, 24, 4.4, 4.8, 0, 18, 5.5, 2.5, 0.5, 4, {10}, 1},       // ORIGINAL
    {24, 24, 4.5, 5.0, 5, 18, 6.0, 3.0, 0.25, 8, {8, 12}, 2},   // HELL: 240 from each side gun
};

int FireMidBoss1SideRing(Enemy& e, const Gun& gun, int32_t directions, double speed, int32_t pairs) {
    const double aim = GetGunAim(e, gun);
    for (int32_t a : ListRingDirections(directions)) {
        if (pairs == 0) {
            FireGun(e, gun, EnemyBulletKindMediumA, aim + a, speed);
            continue;
        }
        // j = 0 puts both bullets of the pair on one line.
        for (int32_t j = 0; j < pairs; ++j) {
            FireGun(e, gun, EnemyBulletKindMediumA, aim + a + j, speed - j / 5.0);
            FireGun(e, gun, EnemyBulletKindMediumA, aim + a - j, speed - j / 5.0);
        }
    }
    return 0;
}

int FireMidBoss1NoseRing(Enemy& e, const Pattern2Level& row) {
    const double aim = GetGunAim(e, kNoseGunPattern2);
    for (int32_t a : ListRingDirections(row.noseDirections)) {
        FireGun(e, kNoseGunPattern2, EnemyBulletKindLargeOrientedB, aim + a, row.noseSpeed);
        for (int32_t k = 0; k < row.trailSpeeds; ++k)
            for (int32_t i = 0; i < row.trailOffsetCount; ++i)
                FireGun(e, kNoseGunPattern2, EnemyBulletKindMediumB, aim + a + row.trailOffsets[i],
                        row.trailFirstSpeed + k * row.trailSpeedStep);
    }
    return 0;
}

int FireMidBoss1Pattern2(Enemy& e, int32_t) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    if (e.patternTimer == kPattern2LeftCall)
        FireMidBoss1SideRing(e, kLeftGun, row.leftDirections, row.leftSpeed, row.sidePairs);
    if (e.patternTimer == kPattern2RightCall)
        FireMidBoss1SideRing(e, kRightGun, row.rightDirections, row.rightSpeed, row.sidePairs);
    if (e.patternTimer == kPattern2NoseCall) FireMidBoss1NoseRing(e, row);
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 3: volleys of rings from the nose ------------------------------

struct Pattern3Level {
    int32_t tickPeriod;
    int32_t volleyGrows;   // 1: volley v fires v more rings and lasts v more ticks
    int32_t lastRing;      // the last s that fires, volley 0
    int32_t volleyTicks;   // volley 0
    int32_t volleyCap;     // v stops growing here; -1: never
    int32_t kind;
    int32_t ringStep;
    int32_t oddShift;      // every second ring is turned by this
    double speed;
    int32_t volleysPerSpeedStep;  // + v / this; 0: the speed stays
    int32_t crossRing;            // 1: a second ring, turning, from aimAngle[1]
};

constexpr Pattern3Level kPattern3Levels[] = {
    {5, 1, 2, 12, 6, EnemyBulletKindSmall, 30, 15, 2.0, 4, 0},   // HEAVEN
    {5, 1, 2, 7, 6, EnemyBulletKindLargeB, 36, 18, 4.0, 4, 0},   // ORIGINAL
    {2, 0, 4, 20, -1, EnemyBulletKindSmall, 20, 10, 2.4, 0, 1},  // HELL
};

// HELL's second ring: both ends, so the direction opposite its aim carries two.
constexpr int32_t kCrossRingStep = 30;
constexpr int32_t kCrossRingTurn = 3;
constexpr double kCrossRingSpeed = 3.0;
constexpr int32_t kCrossRingVolleysPerSpeedStep = 5;

double GetVolleySpeed(double speed, int32_t v, int32_t volleysPerStep) {
    return volleysPerStep > 0 ? speed + static_cast<double>(v) / volleysPerStep : speed;
}

int FireMidBoss1Pattern3(Enemy& e, int32_t) {
    const Pattern3Level& row = kPattern3Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        const int32_t s = e.shotCounter;
        const int32_t v = e.volleyCounter;
        const int32_t grown = row.volleyGrows == 1 ? v : 0;
        if (s <= row.lastRing + grown) {
            const double aim = GetGunAim(e, kNoseGun);
            for (int32_t a : ListRingOffsets(row.ringStep))
                FireGun(e, kNoseGun, row.kind, aim + a + row.oddShift * (s % 2),
                        GetVolleySpeed(row.speed, v, row.volleysPerSpeedStep));
            if (row.crossRing == 1) {
                // Kept for the volley's five rings, which turn one way on odd
                // volleys and the other on even ones.
                if (s == 0) e.aimAngle[1] = GetGunAim(e, kNoseGun);
                const int32_t g = GetAlternateSign(v);
                for (int32_t a : ListOffsets(-180, 180, kCrossRingStep))
                    FireGun(e, kNoseGun, EnemyBulletKindLargeOrientedA, e.aimAngle[1] - a + kCrossRingTurn * s * g,
                            GetVolleySpeed(kCrossRingSpeed, v, kCrossRingVolleysPerSpeedStep));
            }
        }
        e.shotCounter += 1;
        if (e.shotCounter >= row.volleyTicks + grown) {
            e.shotCounter = 0;
            if (row.volleyCap < 0 || e.volleyCounter < row.volleyCap) e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Phases -----------------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 339, FireMidBoss1Pattern1),
    ResetPatternAt(340),
    FireDuring(361, 559, FireMidBoss1Pattern2),
    ResetPatternAt(560),
    FireDuring(601, 1099, FireMidBoss1Pattern3),
};
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 1130, AttackLoopRestartsAfterStep);

int RunMidBoss1Entry(Enemy& e) {
    stageState.scrollMode = 1;
    e.phase = EnemyPhaseAttack1;
    return 0;
}

int RunMidBoss1Attack1(Enemy& e) {
    RunAttackTimeline(&e, kAttack1);
    // Out of time: the scroll eases back and the craft climbs away, still firing.
    if (e.phaseTimeLimit[0] == 0) {
        stageState.scrollMode = 0;
        e.moveState = MidBoss1MoveLeave;
    }
    return 0;
}

constexpr int32_t kShrinkFrom = 60;
constexpr double kShrinkStep = 0.005;
// 55 explosions on the even frames 0-108, then a silent flash.
constexpr DeathSequence kDeathSequence = {0, 1, 110, EffectKindExplosion, 40, 30, 2.0, 110, -1, 130};

int RunMidBoss1DeathSequence(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (t == 0) stageState.scrollMode = 0;
    if (t > kShrinkFrom) e.scale -= kShrinkStep;
    e.spriteAngle += 1;
    // The sway sets the velocity again after this, so it keeps swaying (or
    // climbing) while it dies.
    e.velX = e.velY = 0;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

int MoveMidBoss1(Enemy& e) {
    if (e.moveState != MidBoss1MoveEntry) {
        e.velX = 0.5 * GetCosDegrees(e.moveTimer) + e.baseVelX;
        e.velY = 0.2 * GetSinDegrees(2 * e.moveTimer) + e.baseVelY;
        e.moveTimer += 1;
    }
    switch (e.moveState) {
        case MidBoss1MoveEntry:
            if (e.moveTimer == 0) {
                // Placed on the corners below, in this same frame.
                SpawnEnemyPart(0, -88, EnemyTypeMidBoss1LeftPart, 0, e.serial, e.slotIndex);
                SpawnEnemyPart(0, -88, EnemyTypeMidBoss1RightPart, 0, e.serial, e.slotIndex);
                e.velY = kEntryDropSpeed;
            }
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) e.moveState = MidBoss1MoveSway;
            break;
        case MidBoss1MoveSway:
            e.baseVelX = e.baseVelY = 0;
            break;
        case MidBoss1MoveLeave:
            e.baseVelX = 0;
            e.baseVelY = kLeaveClimbSpeed;
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

int Enemy::UpdateMidBoss1() {
    switch (phase) {
        case EnemyPhaseEntry: RunMidBoss1Entry(*this); break;
        case EnemyPhaseAttack1: RunMidBoss1Attack1(*this); break;
        case EnemyPhaseDeath: RunMidBoss1DeathSequence(*this); break;
        default: break;
    }
    // The kill at the end of the death sequence has cleared the record.
    if (active != 1) return 0;
    MoveMidBoss1(*this);
    // By slot, not by type: a destroyed part leaves its slot empty.
    PlaceEnemyPartAtBottomCorner(*this, 0, -1, kPartLift);
    PlaceEnemyPartAtBottomCorner(*this, 1, +1, kPartLift);
    return 0;
}
