// MidBoss3: a broad body with six side parts, three down each side. It
// brakes into the field, sways while it runs a 2000-frame loop of four
// patterns, and rises away once its time is up unless it is shot down
// first. Its parts are guns too: the middle ones fire aimed volleys, the
// lower ones downward fans, and when one is gone the body fires in its
// place. Shooting off all six before the body earns an extra life.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns -----------------------------------------------------------------------

// Fixed points of the body.
constexpr Gun kB0 = MakeGun(0, 0);
constexpr Gun kB1 = MakeGun(-24, -24);
constexpr Gun kB2 = MakeGun(24, -24);
constexpr Gun kB3 = MakeGun(-28, 20);
constexpr Gun kB4 = MakeGun(28, 20);
constexpr const Gun* kBodyGuns[] = {&kB0, &kB1, &kB2, &kB3, &kB4};

// The part slots, which are also their places on the body.
enum MidBoss3PartSlot : int32_t {
    PartSlotUpperLeft = 0,
    PartSlotUpperRight = 1,
    PartSlotMiddleLeft = 2,
    PartSlotMiddleRight = 3,
    PartSlotLowerLeft = 4,
    PartSlotLowerRight = 5,
};

// A gun on a part, as an offset from the part's centre, and the body's gun
// that fires in its place once the part is gone.
struct PartGun {
    int32_t slot;
    double dx, dy;
    const Gun* fallback;
};

constexpr PartGun kMiddleLeftGun = {PartSlotMiddleLeft, -20, 8, &kB3};   // ML
constexpr PartGun kMiddleRightGun = {PartSlotMiddleRight, 20, 8, &kB4};  // MR
constexpr PartGun kLowerLeftGun = {PartSlotLowerLeft, 16, 32, &kB1};     // LL
constexpr PartGun kLowerRightGun = {PartSlotLowerRight, -16, 32, &kB2};  // LR

struct PartGunShot {
    GunPoint at;
    int32_t onPart;  // 1 while the part carries the gun
};

// The part's centre as its own update left it at the start of the frame.
PartGunShot GetPartGunMuzzle(const Enemy& body, const PartGun& gun) {
    if (const Enemy* part = GetLiveEnemyPart(gun.slot)) return {{part->centerX + gun.dx, part->centerY + gun.dy}, 1};
    return {GetGunMuzzle(body, *gun.fallback), 0};
}

// ---- Movement ---------------------------------------------------------------------

enum MidBoss3MoveState : int32_t {
    MidBoss3MoveArrived = -1,
    MidBoss3MoveEntry = 0,
    MidBoss3MoveSway = 2,
    MidBoss3MoveFrozen = 3,
    MidBoss3MoveLeave = 4,
};

constexpr double kEntryDropSpeed = 6;
// 75 frames and 222 px down; the timer counts before the test, so it is 0 on arrival.
constexpr BrakeIn kEntryBrake = {0.08, 1, 1, 1, kEntryDropSpeed};
constexpr double kSwayX = 0.3, kSwayY = 0.2;
constexpr double kLeaveClimbSpeed = -1;

// The parts' tops below the body's top, by row.
constexpr double kUpperPartsY = 48, kMiddlePartsY = 120, kLowerPartsY = 180;

constexpr int32_t kPartTypes[] = {EnemyTypeMidBoss3UpperLeftPart,   EnemyTypeMidBoss3UpperRightPart,
                                  EnemyTypeMidBoss3MiddleLeftPart,  EnemyTypeMidBoss3MiddleRightPart,
                                  EnemyTypeMidBoss3LowerLeftPart,   EnemyTypeMidBoss3LowerRightPart};

int MoveMidBoss3(Enemy& e) {
    if (e.moveState == MidBoss3MoveSway || e.moveState == MidBoss3MoveLeave) {
        e.velX = kSwayX * GetCosDegrees(e.moveTimer) + e.baseVelX;
        e.velY = kSwayY * GetSinDegrees(e.moveTimer) + e.baseVelY;
        e.moveTimer += 1;
    }
    switch (e.moveState) {
        case MidBoss3MoveEntry:
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                e.velX = 0;
                e.baseVelX = e.baseVelY = 0;
                e.moveState = MidBoss3MoveArrived;
            }
            break;
        case MidBoss3MoveSway: e.baseVelX = e.baseVelY = 0; break;
        case MidBoss3MoveFrozen:
            e.baseVelX = e.baseVelY = 0;
            e.velX = e.velY = 0;
            break;
        case MidBoss3MoveLeave:
            e.baseVelX = 0;
            e.baseVelY = kLeaveClimbSpeed;
            break;
        default: break;  // arrived: the entry phase moves it on in this same frame
    }
    return 0;
}

// By slot, not by type: a destroyed part leaves its slot empty and the
// others keep their places.
int PlaceMidBoss3Parts(const Enemy& e) {
    PlaceEnemyPartAtSide(e, PartSlotUpperLeft, -1, e.posY + kUpperPartsY);
    PlaceEnemyPartAtSide(e, PartSlotUpperRight, +1, e.posY + kUpperPartsY);
    PlaceEnemyPartAtSide(e, PartSlotMiddleLeft, -1, e.posY + kMiddlePartsY);
    PlaceEnemyPartAtSide(e, PartSlotMiddleRight, +1, e.posY + kMiddlePartsY);
    PlaceEnemyPartAtSide(e, PartSlotLowerLeft, -1, e.posY + kLowerPartsY);
    PlaceEnemyPartAtSide(e, PartSlotLowerRight, +1, e.posY + kLowerPartsY);
    return 0;
}

// ---- Pattern 1: downward fans from the lower parts, aimed volleys from the middle ones

constexpr int32_t kPattern1FanFrames = 2;      // fan frames at the start of every eight firing frames
constexpr int32_t kPattern1FanCycle = 8;
constexpr int32_t kPattern1VolleysAfter = 60;
constexpr int32_t kPattern1VolleyCycle = 10;   // firing frames of a volley cycle
constexpr double kDown = 90;

struct MidBoss3Pattern1Level {
    int32_t interval;
    int32_t fanReach, fanStep;  // offsets o = -reach..reach
    int32_t fanSplit;           // 0: one bullet per o; n: two, at o - n and o + n
    double partFanSpeed, bodyFanSpeed;
    int32_t volleyFrames;       // the first frames of a cycle that fire
    int32_t volleyFanned;       // 1: nine bullets in two rows
    double volleySpeed;
};

constexpr MidBoss3Pattern1Level kPattern1Levels[] = {
    {8, 60, 60, 0, 2.0, 3.5, 4, 0, 3.0},  // HEAVEN
    {5, 80, 40, 0, 3.0, 4.5, 8, 0, 5.0},  // ORIGINAL
    {5, 80, 40, 4, 2.0, 3.5, 8, 1, 3.0},  // HELL
};

// HELL's volley: five fast, then four slower between them.
constexpr int32_t kVolleyOuterReach = 80, kVolleyOuterStep = 40;
constexpr int32_t kVolleyInnerReach = 60, kVolleyInnerStep = 40;
constexpr double kVolleyInnerSpeed = 2.5;

int FireMidBoss3FanSide(const Enemy& e, const PartGun& gun, int32_t o, const MidBoss3Pattern1Level& row) {
    const PartGunShot shot = GetPartGunMuzzle(e, gun);
    const int32_t splits = row.fanSplit == 0 ? 1 : 2;
    for (int32_t k = 0; k < splits; ++k) {
        const int32_t split = row.fanSplit == 0 ? 0 : (k == 0 ? -row.fanSplit : row.fanSplit);
        if (shot.onPart == 1) {
            FireFromPoint(e, shot.at, EnemyBulletKindMediumOrientedA, kDown + o + split, row.partFanSpeed);
        } else {
            // The body aims its stand-in fans at the player.
            FireFromPoint(e, shot.at, EnemyBulletKindLargeA, GetAngleToPlayer(shot.at.x, shot.at.y) + o + split,
                     row.bodyFanSpeed);
        }
    }
    return 0;
}

int FireMidBoss3Volley(const Enemy& e, const GunPoint& at, double aim, const MidBoss3Pattern1Level& row) {
    if (row.volleyFanned == 0) return FireFromPoint(e, at, EnemyBulletKindLargeOrientedC, aim, row.volleySpeed);
    for (int32_t o : ListOffsets(-kVolleyOuterReach, kVolleyOuterReach, kVolleyOuterStep))
        FireFromPoint(e, at, EnemyBulletKindLargeOrientedC, aim + o, row.volleySpeed);
    for (int32_t o : ListOffsets(-kVolleyInnerReach, kVolleyInnerReach, kVolleyInnerStep))
        FireFromPoint(e, at, EnemyBulletKindLargeOrientedC, aim + o, kVolleyInnerSpeed);
    return 0;
}

// A middle part fires in every other cycle, its own side's parity; once it
// is gone the body fires for it in every cycle.
int FireMidBoss3VolleySide(const Enemy& e, const PartGun& gun, int32_t firesOnParity, double aim,
                           const MidBoss3Pattern1Level& row) {
    const PartGunShot shot = GetPartGunMuzzle(e, gun);
    if (shot.onPart == 1 && e.secondVolleyCounter % 2 != firesOnParity) return 0;
    return FireMidBoss3Volley(e, shot.at, aim, row);
}

int FireMidBoss3Pattern1(Enemy& e, int32_t) {
    const MidBoss3Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.interval)) {
        if (e.shotCounter < kPattern1FanFrames) {
            for (int32_t o : ListOffsets(-row.fanReach, row.fanReach, row.fanStep)) {
                FireMidBoss3FanSide(e, kLowerLeftGun, o, row);
                FireMidBoss3FanSide(e, kLowerRightGun, o, row);
            }
        }
        AdvanceCycleCounter(&e.shotCounter, kPattern1FanCycle);
        if (e.patternTimer > kPattern1VolleysAfter) {
            if (e.volleyCounter == 0) {
                const PartGunShot left = GetPartGunMuzzle(e, kMiddleLeftGun);
                const PartGunShot right = GetPartGunMuzzle(e, kMiddleRightGun);
                e.aimAngle[0] = GetAngleToPlayer(left.at.x, left.at.y);
                e.aimAngle[1] = GetAngleToPlayer(right.at.x, right.at.y);
            }
            if (e.volleyCounter < row.volleyFrames) {
                FireMidBoss3VolleySide(e, kMiddleLeftGun, 0, e.aimAngle[0], row);
                FireMidBoss3VolleySide(e, kMiddleRightGun, 1, e.aimAngle[1], row);
            }
            if (AdvanceCycleCounter(&e.volleyCounter, kPattern1VolleyCycle) == 1) e.secondVolleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 2: a swaying aimed stream from all five body guns --------------------

constexpr int32_t kPattern2AimEvery = 24;  // shots between new aims
constexpr double kPattern2Sway = 90;
constexpr double kPattern2SwayRate = 20;   // degrees of the sway per shot

struct MidBoss3Pattern2Level {
    int32_t interval;
    double speed;
};

constexpr MidBoss3Pattern2Level kPattern2Levels[] = {
    {10, 2.0},  // HEAVEN
    {3, 5.0},   // ORIGINAL
};

// HELL: a swaying downward fan from below the centre, and two streams from
// the five guns that start straight up and close in on straight down.
constexpr int32_t kPattern2HellFanPeriod = 10;
constexpr Gun kPattern2HellFanGun = MakeGun(0, 48);
constexpr int32_t kPattern2HellFanReach = 96, kPattern2HellFanStep = 16;
constexpr double kPattern2HellFanSway = 24;
constexpr double kPattern2HellFanSwayRate = -20;
constexpr double kPattern2HellFanSpeed = 2.0;
constexpr int32_t kPattern2HellStreamPeriod = 3;
constexpr double kPattern2HellStreamStart = 180;
constexpr double kPattern2HellStreamClose = 5;
constexpr double kPattern2HellStreamNarrowest = 20;
constexpr double kPattern2HellStreamSpeed = 5.0;

int FireMidBoss3Pattern2Hell(Enemy& e) {
    if (e.patternTimer == 0) e.patternAngleA = kPattern2HellStreamStart;
    if (IsEveryNthCall(e.patternTimer, kPattern2HellFanPeriod)) {
        const double sway = kPattern2HellFanSway * GetSinDegrees(kPattern2HellFanSwayRate * e.shotCounter);
        FireGunFan(e, kPattern2HellFanGun, EnemyBulletKindMediumB, kDown + sway,
                   ListOffsets(-kPattern2HellFanReach, kPattern2HellFanReach, kPattern2HellFanStep),
                   kPattern2HellFanSpeed);
        e.shotCounter += 1;
    }
    if (IsEveryNthCall(e.patternTimer, kPattern2HellStreamPeriod)) {
        for (const Gun* gun : kBodyGuns)
            FireGun(e, *gun, EnemyBulletKindMediumOrientedB, kDown - e.patternAngleA, kPattern2HellStreamSpeed);
        for (const Gun* gun : kBodyGuns)
            FireGun(e, *gun, EnemyBulletKindMediumOrientedB, kDown + e.patternAngleA, kPattern2HellStreamSpeed);
        if (e.patternAngleA > kPattern2HellStreamNarrowest) e.patternAngleA -= kPattern2HellStreamClose;
    }
    e.patternTimer += 1;
    return 0;
}

int FireMidBoss3Pattern2(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (level == DifficultyHell) return FireMidBoss3Pattern2Hell(e);
    const MidBoss3Pattern2Level& row = kPattern2Levels[level];
    if (IsEveryNthCall(e.patternTimer, row.interval)) {
        if (IsEveryNthCall(e.shotCounter, kPattern2AimEvery)) e.aimAngle[0] = GetGunAim(e, kB0);
        const double a = e.aimAngle[0] + kPattern2Sway * GetSinDegrees(kPattern2SwayRate * e.patternAngleA);
        for (const Gun* gun : kBodyGuns) FireGun(e, *gun, EnemyBulletKindLargeOrientedA, a, row.speed);
        e.patternAngleA += 1;
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 3: bursts that grow longer and faster --------------------------------

constexpr int32_t kPattern3Interval = 4;
constexpr int32_t kPattern3BurstRest = 10;  // a burst of b + ... firing frames lasts 2 vc + 10 in all

struct MidBoss3Pattern3Level {
    int32_t fanReach, fanStep;
    int32_t burstBase;   // firing frames of burst vc: 2 vc + this
    double speed;        // + patternSpeedA + vc
    double quickening;   // added to patternSpeedA every frame, cleared with each burst
};

constexpr MidBoss3Pattern3Level kPattern3Levels[] = {
    {80, 80, 3, 2.0, 0.2},  // HEAVEN
    {80, 40, 5, 4.0, 0.4},  // ORIGINAL
};

// HELL: rings of nine, turning, from one gun after another; each burst a
// little faster than the last.
constexpr int32_t kPattern3HellBurstBase = 5;
constexpr int32_t kPattern3HellRingStep = 40;
constexpr double kPattern3HellSpeed = 2.0;
constexpr double kPattern3HellTurn = 10;
constexpr double kPattern3HellQuickening = 0.2;

int32_t GetBurstLength(int32_t vc) { return 2 * vc + kPattern3BurstRest; }

int FireMidBoss3Pattern3(Enemy& e, int32_t) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (IsEveryNthCall(e.patternTimer, kPattern3Interval)) {
        const int32_t vc = e.volleyCounter;
        if (level == DifficultyHell) {
            if (e.shotCounter < 2 * vc + kPattern3HellBurstBase) {
                const Gun& gun = *kBodyGuns[vc % 5];
                for (int32_t o : ListOffsetsBefore(-180, 180, kPattern3HellRingStep))
                    FireGun(e, gun, EnemyBulletKindLargeA, o + e.patternAngleA, kPattern3HellSpeed + e.patternSpeedA);
            }
            e.patternAngleA += kPattern3HellTurn * GetAlternateSign(vc);
            e.shotCounter += 1;
            if (e.shotCounter == GetBurstLength(vc)) {
                e.shotCounter = 0;
                e.volleyCounter += 1;
                e.patternSpeedA += kPattern3HellQuickening;  // kept from burst to burst
            }
        } else {
            const MidBoss3Pattern3Level& row = kPattern3Levels[level];
            if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kB0);
            if (e.shotCounter < 2 * vc + row.burstBase) {
                const double speed = row.speed + e.patternSpeedA + vc;
                for (int32_t o : ListOffsets(-row.fanReach, row.fanReach, row.fanStep))
                    for (const Gun* gun : kBodyGuns) FireGun(e, *gun, EnemyBulletKindLargeA, e.aimAngle[0] + o, speed);
            }
            e.patternSpeedA += row.quickening;
            e.shotCounter += 1;
            if (e.shotCounter == GetBurstLength(vc)) {
                e.shotCounter = 0;
                e.volleyCounter += 1;
                e.patternSpeedA = 0;
            }
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 4: five turning streams -------------------------------------------------

constexpr int32_t kPattern4FanFrames = 2;
constexpr int32_t kPattern4Cycle = 7;
constexpr double kPattern4Turn = 4;
// The five guns' base angles: 72 degrees apart, every second one turning the other way.
constexpr double kPattern4BaseAngles[] = {0, 72, 144, 216, 288};
constexpr int32_t kPattern4TurnSigns[] = {1, -1, 1, -1, 1};
constexpr double kPattern4Quickening = 0.1;
constexpr double kPattern4QuickeningCap = 2.4;

struct MidBoss3Pattern4Level {
    int32_t interval;
    int32_t kind;
    int32_t bulletStep;  // each gun's bullets at its base angle + 0, step, ... below 360
    double speed;
    int32_t quickens;    // 1: + patternSpeedA, which grows to 2.4
};

constexpr MidBoss3Pattern4Level kPattern4Levels[] = {
    {4, EnemyBulletKindLargeA, 360, 1.5, 1},              // HEAVEN
    {2, EnemyBulletKindLargeA, 120, 3.5, 1},              // ORIGINAL
    {3, EnemyBulletKindMediumOrientedA, 45, 2.0, 0},      // HELL
};

int FireMidBoss3Pattern4(Enemy& e, int32_t) {
    const MidBoss3Pattern4Level& row = kPattern4Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.interval)) {
        if (row.quickens == 1) AddUnderCap(&e.patternSpeedA, kPattern4Quickening, kPattern4QuickeningCap);
        if (e.shotCounter < kPattern4FanFrames) {
            for (int32_t i = 0; i < 5; ++i) {
                const double base = kPattern4BaseAngles[i] + kPattern4TurnSigns[i] * e.patternAngleA;
                for (int32_t o : ListOffsetsBefore(0, 360, row.bulletStep))
                    FireGun(e, *kBodyGuns[i], row.kind, base + o, row.speed + e.patternSpeedA);
            }
        }
        e.patternAngleA += kPattern4Turn;
        AdvanceCycleCounter(&e.shotCounter, kPattern4Cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Phases ---------------------------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 709, FireMidBoss3Pattern1),
    ResetPatternAt(720),
    FireDuring(801, 1099, FireMidBoss3Pattern2),
    ResetPatternAt(1100),
    FireDuring(1161, 1299, FireMidBoss3Pattern3),
    ResetPatternAt(1300),
    FireDuring(1381, 1999, FireMidBoss3Pattern4),
};
// Every pass starts at 0.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2000, AttackLoopRestartsAfterStep);

int RunMidBoss3Entry(Enemy& e) {
    if (e.phaseTimer == 0) {
        // The free part slots are taken in this order, so each slot is a place on the body.
        for (int32_t type : kPartTypes)
            SpawnEnemyPart(e.centerX - kPlayfieldLeft, e.centerY - kPlayfieldTop, type, 0, e.serial, e.slotIndex);
    }
    e.phaseTimer += 1;
    if (e.moveState == MidBoss3MoveArrived) {
        e.moveState = MidBoss3MoveSway;
        e.phase = EnemyPhaseAttack1;
        e.phaseTimer = 0;
    }
    return 0;
}

int RunMidBoss3Attack1(Enemy& e) {
    RunAttackTimeline(&e, kAttack1);
    // Out of time: it rises away, still firing.
    if (e.phaseTimeLimit[0] == 0) e.moveState = MidBoss3MoveLeave;
    return 0;
}

// 70 explosions on the even frames 0-138, a silent flash at 160, the kill at 180.
constexpr DeathSequence kDeathSequence = {0, 1, 140, EffectKindLargeExplosion, 80, 30, 2.0, 160, -1, 180};

int RunMidBoss3DeathSequence(Enemy& e) {
    e.moveState = MidBoss3MoveFrozen;
    // Every part shot off first: an extra life where the body falls.
    if (e.phaseTimer == 0 && e.partsLeft == 0) SpawnItem(e.centerX, e.centerY, ItemKindExtend, 0, 0);
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateMidBoss3() {
    MoveMidBoss3(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunMidBoss3Entry(*this); break;
        case EnemyPhaseAttack1: RunMidBoss3Attack1(*this); break;
        case EnemyPhaseDeath: RunMidBoss3DeathSequence(*this); break;
        default: break;
    }
    // The kill at the end of the death sequence has cleared the record.
    if (active != 1) return 0;
    PlaceMidBoss3Parts(*this);
    return 0;
}
