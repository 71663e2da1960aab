// Stage-2 enemies: the craft that stage 2 brings in (the CrossingFighter, the
// RingGunship, the HoverFighter, which comes back in stage 4, the
// SpinnerCraft and the first battleship) and the two carriers that bring the
// power and bomb items into every stage. Each driver sets the velocity for
// the next frame and opens its fire gate; each fire routine counts its own
// calls in patternTimer, so its timings run from the first gated frame.
#include "combat/behavior_kit.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"

namespace {

bool IsOnScreen(const Enemy& enemy) { return enemy.screenState == EnemyScreenStateOnScreen; }

// ---- CrossingFighter (type 8) ------------------------------------------------

// Variant 0 crosses leftward from right of the field, 1 rightward from its left.
constexpr double kCrossingFighterSpeed = 4.0;
// Its shots fly at the player's direction cut down to whole tens of degrees.
constexpr int32_t kCrossingFighterAimStep = 10;

struct CrossingFighterLevel {
    int32_t firesOnce;  // 1: one shot only, on the call numbered period
    int32_t period;
    double speed;
};

constexpr CrossingFighterLevel kCrossingFighterLevels[] = {
    {1, 60, 2.5},  // HEAVEN
    {0, 30, 5.0},  // ORIGINAL
    {0, 15, 3.5},  // HELL
};

int FireCrossingFighterPattern(Enemy& e) {
    const CrossingFighterLevel& row = kCrossingFighterLevels[GetPatternRow(e.patternLevel)];
    bool fires = row.firesOnce == 1 ? e.patternTimer == row.period : IsEveryNthCall(e.patternTimer, row.period);
    if (fires)
        FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, GetSnappedGunAim(e, kCenterGun, kCrossingFighterAimStep),
                row.speed);
    e.patternTimer += 1;
    return 0;
}

// ---- RingGunship (type 9) ------------------------------------------------------

constexpr Gun kRingGunshipGun = MakeGun(0, 48);
// It fires only while its top is above this screen line.
constexpr double kRingGunshipGateY = 240;

// The blocks of a level, in the order they fire within a call: jittered
// aimed shots, an aimed ring of pairs, a fixed ring of triples. A period
// of 0 is a block the level does not have.
struct RingGunshipLevel {
    int32_t shotPeriod;
    int32_t shotKind;
    int32_t shotJitter;       // aim + GetRandom(n) - GetRandom(n)
    double shotSpeed;
    int32_t shotsPerCycle;    // HELL: a stream of six shots in every twelve ticks
    int32_t shotCycle;
    int32_t ringPeriod;
    int32_t ringStep;         // -180..180, both ends: one line carries two pairs
    int32_t ringTurn;
    double smallSpeed, largeSpeed;
    int32_t fixedRingPeriod;
};

constexpr RingGunshipLevel kRingGunshipLevels[] = {
    {0, 0, 0, 0.0, 0, 0, 60, 30, 15, 2.5, 2.0, 0},                               // HEAVEN: 26 a ring
    {20, EnemyBulletKindLargeOrientedC, 20, 3.5, 1, 1, 45, 24, 12, 4.5, 5.0, 0},  // ORIGINAL: 32
    {5, EnemyBulletKindSmall, 5, 3.0, 6, 12, 0, 0, 0, 0.0, 0.0, 24},             // HELL: 39 a fixed ring
};

// HELL's fixed ring of triples shifts by 15 degrees on every other volley.
constexpr int32_t kRingGunshipFixedRingStep = 30;
constexpr int32_t kRingGunshipOddRingShift = 15;

int FireRingGunshipAimedRing(Enemy& e, const RingGunshipLevel& row) {
    const double aim = GetGunAim(e, kRingGunshipGun);
    for (int32_t a : ListOffsets(-180, 180, row.ringStep)) {
        FireGun(e, kRingGunshipGun, EnemyBulletKindSmall, aim + a + row.ringTurn, row.smallSpeed);
        FireGun(e, kRingGunshipGun, EnemyBulletKindLargeB, aim + a + row.ringTurn, row.largeSpeed);
    }
    return 0;
}

// One aimed shot jittered by the difference of two draws, each draw its own
// statement: the order of the random sequence is part of every replay.
int FireRingGunshipJitteredShot(Enemy& e, const RingGunshipLevel& row) {
    const double aim = GetGunAim(e, kRingGunshipGun);
    const int32_t r1 = GetRandom(row.shotJitter);
    const int32_t r2 = GetRandom(row.shotJitter);
    FireGun(e, kRingGunshipGun, row.shotKind, aim + r1 - r2, row.shotSpeed);
    return 0;
}

int FireRingGunshipFixedRing(Enemy& e) {
    e.patternAngleA = kRingGunshipOddRingShift * (e.volleyCounter % 2);
    const double c = e.patternAngleA;
    for (int32_t a : ListOffsets(-180, 180, kRingGunshipFixedRingStep)) {
        FireGun(e, kRingGunshipGun, EnemyBulletKindLargeOrientedC, a + c - 4, 3.5);
        FireGun(e, kRingGunshipGun, EnemyBulletKindLargeOrientedC, a + c, 4.0);
        FireGun(e, kRingGunshipGun, EnemyBulletKindLargeOrientedC, a + c + 4, 3.5);
    }
    e.volleyCounter += 1;
    return 0;
}

int FireRingGunshipPattern(Enemy& e) {
    const RingGunshipLevel& row = kRingGunshipLevels[GetPatternRow(e.patternLevel)];
    const int32_t p = e.patternTimer;
    if (IsEveryNthCall(p, row.shotPeriod)) {
        if (e.shotCounter < row.shotsPerCycle) FireRingGunshipJitteredShot(e, row);
        AdvanceCycleCounter(&e.shotCounter, row.shotCycle);
    }
    if (IsEveryNthCall(p, row.ringPeriod)) FireRingGunshipAimedRing(e, row);
    if (IsEveryNthCall(p, row.fixedRingPeriod)) FireRingGunshipFixedRing(e);
    e.patternTimer += 1;
    return 0;
}

// ---- HoverFighter (type 10) ----------------------------------------------------

enum HoverFighterMoveState : int32_t {
    HoverFighterMoveDrop = 0,
    HoverFighterMoveBrake = 1,
    HoverFighterMoveHover = 2,
    HoverFighterMoveLeave = 3,
};

constexpr double kHoverFighterDropSpeed = 3.0;
constexpr double kHoverFighterBrake = 0.03;
constexpr int32_t kHoverFighterHoverFrames = 90;
constexpr double kHoverFighterClimb = 0.1;  // taken off velY every frame: it speeds up as it leaves

// Its gun wakes after 20 gated calls and then fires on every 60th.
constexpr int32_t kHoverFighterPeriod = 60;
constexpr int32_t kHoverFighterWarmUp = 20;

struct HoverFighterLevel {
    int32_t kind;
    int32_t count;
    double offsets[3];
    double speeds[3];
    double speedPerStage;  // added once for each stage after the first
};

constexpr HoverFighterLevel kHoverFighterLevels[] = {
    {EnemyBulletKindMediumOrientedB, 2, {0, 1}, {2.0, 2.5}, 0.0},                // HEAVEN
    {EnemyBulletKindMediumOrientedB, 3, {0, 1, 2}, {4.0, 4.5, 5.0}, 0.5},        // ORIGINAL
    {EnemyBulletKindMediumOrientedA, 3, {-4, 0, 4}, {4.0, 4.5, 4.0}, 0.0},       // HELL
};

int FireHoverFighterPattern(Enemy& e) {
    const HoverFighterLevel& row = kHoverFighterLevels[GetPatternRow(e.patternLevel)];
    // Rewritten on every call, so a HoverFighter of stage 4 shoots faster.
    e.patternSpeedA = row.speedPerStage * (stageState.stage - 1);
    if (IsEveryNthCallAfter(e.patternTimer, kHoverFighterPeriod, kHoverFighterWarmUp)) {
        for (int32_t i = 0; i < row.count; ++i)
            FireGun(e, kCenterGun, row.kind, GetGunAim(e, kCenterGun) + row.offsets[i], row.speeds[i] + e.patternSpeedA);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- SpinnerCraft (type 12) ----------------------------------------------------

constexpr Gun kSpinnerCraftGun = MakeGun(0, -64);
// The cross turns by this much on every tick, the way that sweeps toward the
// middle of the field: clockwise while the craft is left of screen x 320.
constexpr int32_t kSpinnerCraftTurn = 4;
constexpr double kFieldMiddleX = 320;

struct SpinnerCraftLevel {
    int32_t tickPeriod;
    int32_t burstTicks;  // the first ticks of a cycle that fire
    int32_t cycle;
    int32_t kind;
    int32_t speedCount;  // bullets per arm, one at each speed
    double speeds[3];
    int32_t splitArms;   // 1: each arm a triple, 2 degrees apart, at the first speed
};

constexpr SpinnerCraftLevel kSpinnerCraftLevels[] = {
    {10, 3, 10, EnemyBulletKindMediumA, 2, {2.0, 2.5}, 0},        // HEAVEN
    {5, 3, 8, EnemyBulletKindMediumA, 3, {4.0, 4.5, 5.0}, 0},     // ORIGINAL
    {3, 5, 9, EnemyBulletKindLargeOrientedB, 1, {4.0}, 1},        // HELL
};

int FireSpinnerCraftPattern(Enemy& e) {
    const SpinnerCraftLevel& row = kSpinnerCraftLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        if (e.shotCounter < row.burstTicks) {
            const int32_t d = e.centerX < kFieldMiddleX ? 1 : -1;
            const double turn = kSpinnerCraftTurn * d * e.patternAngleA;
            // Five arms: 0 and 360 lie on one line, so that arm fires twice.
            for (int32_t o : ListOffsets(0, 360, 90)) {
                if (row.splitArms == 1) {
                    FireGunFan(e, kSpinnerCraftGun, row.kind, o + turn, ListOffsets(-2, 2, 2), row.speeds[0]);
                    continue;
                }
                for (int32_t i = 0; i < row.speedCount; ++i)
                    FireGun(e, kSpinnerCraftGun, row.kind, o + turn, row.speeds[i]);
            }
        }
        e.patternAngleA += 1;
        AdvanceCycleCounter(&e.shotCounter, row.cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Stage2Battleship (type 13) ------------------------------------------------

enum Stage2BattleshipMoveState : int32_t {
    Stage2BattleshipMoveEntry = 0,
    Stage2BattleshipMoveSway = 1,
    Stage2BattleshipMoveLeave = 2,
};

constexpr double kStage2BattleshipDropSpeed = 3.8;
// Its timer runs on from the spawn through the whole life.
constexpr BrakeIn kStage2BattleshipBrake = {0.05, 1, 0, 1, kStage2BattleshipDropSpeed};
// It leaves 800 frames after its spawn and holds fire for its first 60.
constexpr int32_t kStage2BattleshipSwayUntil = 800;
constexpr int32_t kStage2BattleshipHoldFireUntil = 60;
constexpr double kStage2BattleshipLeaveSpeed = -1.0;
// Its death lasts one frame longer than the other battleships': the kill is
// tested before the count.
constexpr int32_t kStage2BattleshipDeathFrames = 91;

constexpr Gun kStage2BattleshipFanGun = MakeGun(0, 64);
constexpr Gun kStage2BattleshipAimedGun = MakeGun(0, 24);
constexpr int32_t kStage2BattleshipFanTick = 4;

// An aimed fan of offsets -reach..reach.
struct AimedFan {
    int32_t reach, step;
    double speed;
};

struct Stage2BattleshipLevel {
    int32_t burstTicks;  // fixed fans, the first ticks of each cycle
    int32_t cycle;
    int32_t fanKind;
    double fanSpeed;
    int32_t aimedPeriod;
    int32_t aimedAfter;
    int32_t aimedKind;   // HELL: delayed aimers
    int32_t aimedFanCount;
    AimedFan aimedFans[2];
};

constexpr Stage2BattleshipLevel kStage2BattleshipLevels[] = {
    {3, 30, EnemyBulletKindLargeOrientedC, 2.5, 40, 60, EnemyBulletKindLargeB, 1, {{64, 32, 3.0}}},  // HEAVEN
    {5, 12, EnemyBulletKindLargeOrientedC, 4.5, 40, 60, EnemyBulletKindLargeB, 1, {{64, 16, 5.0}}},  // ORIGINAL
    {5, 6, EnemyBulletKindSmall, 2.0, 24, 30, EnemyBulletKindDelayedAim, 2,                           // HELL
     {{50, 20, 2.0}, {60, 20, 2.5}}},
};

int FireStage2BattleshipAimedFans(Enemy& e, const Stage2BattleshipLevel& row) {
    const double aim = GetGunAim(e, kStage2BattleshipAimedGun);
    for (int32_t i = 0; i < row.aimedFanCount; ++i) {
        const AimedFan& fan = row.aimedFans[i];
        for (int32_t o : ListOffsets(-fan.reach, fan.reach, fan.step)) {
            if (row.aimedKind == EnemyBulletKindDelayedAim)
                FireSpecialGun(e, kStage2BattleshipAimedGun, row.aimedKind, aim + o, fan.speed, 0, 0);
            else
                FireGun(e, kStage2BattleshipAimedGun, row.aimedKind, aim + o, fan.speed);
        }
    }
    return 0;
}

int FireStage2BattleshipPattern(Enemy& e) {
    const Stage2BattleshipLevel& row = kStage2BattleshipLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kStage2BattleshipFanTick)) {
        if (e.shotCounter < row.burstTicks) {
            // Straight down, seven bullets on even volleys and six between them on odd ones.
            OffsetSteps fan = e.volleyCounter % 2 == 0 ? ListOffsets(0, 180, 30) : ListOffsets(15, 165, 30);
            FireGunFan(e, kStage2BattleshipFanGun, row.fanKind, 0, fan, row.fanSpeed);
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.cycle) == 1) e.volleyCounter += 1;
    }
    // Counted between the two blocks: the aimed fan sees the new count.
    e.patternTimer += 1;
    if (IsEveryNthCallAfter(e.patternTimer, row.aimedPeriod, row.aimedAfter)) FireStage2BattleshipAimedFans(e, row);
    return 0;
}

int RunStage2BattleshipBehavior(Enemy& e) {
    switch (e.moveState) {
        case Stage2BattleshipMoveEntry:
            if (BrakeEnemyIn(&e, kStage2BattleshipBrake) == 1) e.moveState = Stage2BattleshipMoveSway;
            break;
        case Stage2BattleshipMoveSway: {
            const int32_t t = e.moveTimer;
            e.velY = 0.3 * GetSinDegrees(2 * t);
            e.velX = 0.4 * GetSign(e.variant) + 0.2 * GetSinDegrees(t);
            if (t > kStage2BattleshipSwayUntil) e.moveState = Stage2BattleshipMoveLeave;
            e.moveTimer += 1;
            if (e.moveTimer > kStage2BattleshipHoldFireUntil) FireStage2BattleshipPattern(e);
            break;
        }
        case Stage2BattleshipMoveLeave:
            e.velY = kStage2BattleshipLeaveSpeed;  // velX keeps its last sway
            break;
        default:
            break;
    }
    return 0;
}

int RunStage2BattleshipDeathSequence(Enemy& e) {
    RunBattleshipDeathSequence(&e, kStage2BattleshipDeathFrames);
    return 0;
}

// ---- PowerCarrier and BombCarrier (types 14 and 15) ---------------------------

constexpr double kCarrierDropSpeed = 4.5;
constexpr double kCarrierBrake = 0.1;
constexpr double kCarrierCruiseSpeed = 0.5;

struct PowerCarrierLevel {
    int32_t period;
    int32_t firstReach, firstStep;
    double firstSpeed;
    int32_t secondReach, secondStep;  // a second fan between the first's bullets; reach 0: none
    double secondSpeed;
};

constexpr PowerCarrierLevel kPowerCarrierLevels[] = {
    {120, 30, 30, 2.5, 0, 0, 0.0},   // HEAVEN
    {90, 30, 30, 5.5, 15, 30, 4.5},  // ORIGINAL
    {90, 40, 20, 3.5, 30, 20, 2.5},  // HELL
};

int FirePowerCarrierFan(Enemy& e, int32_t reach, int32_t step, double speed) {
    for (int32_t o : ListOffsets(-reach, reach, step))
        FireGun(e, kCenterGun, EnemyBulletKindLargeOrientedC, GetGunAim(e, kCenterGun) + o, speed);
    return 0;
}

int FirePowerCarrierPattern(Enemy& e) {
    const PowerCarrierLevel& row = kPowerCarrierLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        FirePowerCarrierFan(e, row.firstReach, row.firstStep, row.firstSpeed);
        if (row.secondReach > 0) FirePowerCarrierFan(e, row.secondReach, row.secondStep, row.secondSpeed);
    }
    e.patternTimer += 1;
    return 0;
}

constexpr int32_t kBombCarrierTick = 4;

struct BombCarrierLevel {
    int32_t firingTicks;  // the first ticks of each cycle that fire
    int32_t cycle;
    double speed;
    int32_t quickens;     // 1: each firing tick k is k / 4 faster
};

constexpr BombCarrierLevel kBombCarrierLevels[] = {
    {3, 40, 2.5, 0},  // HEAVEN
    {3, 20, 5.0, 0},  // ORIGINAL
    {7, 16, 3.0, 1},  // HELL
};

int FireBombCarrierPattern(Enemy& e) {
    const BombCarrierLevel& row = kBombCarrierLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kBombCarrierTick)) {
        if (e.shotCounter < row.firingTicks) {
            const double speed = row.quickens == 1 ? row.speed + e.shotCounter / 4.0 : row.speed;
            FireGun(e, kCenterGun, EnemyBulletKindLargeOrientedC, GetGunAim(e, kCenterGun), speed);
        }
        AdvanceCycleCounter(&e.shotCounter, row.cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// Both carriers drop in, brake to a slow cruise and weave down the field,
// firing from the first cruising frame, on screen or not. The steps run in
// order, so a state is also worked on the frame it is entered.
int FlyCarrier(Enemy& e, int (*fire)(Enemy&)) {
    if (e.moveState == 0) {
        e.velY = kCarrierDropSpeed;
        e.moveState = 1;
    }
    if (e.moveState == 1) {
        if (e.velY > kCarrierCruiseSpeed) e.velY -= kCarrierBrake;
        if (e.velY <= kCarrierCruiseSpeed) {
            e.velY = kCarrierCruiseSpeed;
            e.moveState = 2;
        }
    }
    if (e.moveState == 2) {
        e.velX = kCarrierCruiseSpeed * GetCosDegrees(e.moveTimer);
        e.velY = kCarrierCruiseSpeed;
        fire(e);
        e.moveTimer += 1;
    }
    return 0;
}

}  // namespace

int Enemy::UpdateCrossingFighter() {
    velX = variant == 0 ? -kCrossingFighterSpeed : kCrossingFighterSpeed;
    velY = 0;
    // No gate: it fires from its spawn point beside the field.
    FireCrossingFighterPattern(*this);
    return 0;
}

int Enemy::UpdateRingGunship() {
    velY = 1.0;
    velX = 0.2 * GetSinDegrees(2 * moveTimer);
    moveTimer += 1;
    if (posY < kRingGunshipGateY) FireRingGunshipPattern(*this);
    return 0;
}

int Enemy::UpdateHoverFighter() {
    switch (moveState) {
        case HoverFighterMoveDrop:
            velY = kHoverFighterDropSpeed;
            moveState = HoverFighterMoveBrake;
            break;
        case HoverFighterMoveBrake:
            velY -= kHoverFighterBrake;
            if (velY <= 0) {
                velY = 0;
                moveState = HoverFighterMoveHover;
            }
            break;
        case HoverFighterMoveHover:
            moveTimer += 1;
            if (moveTimer == kHoverFighterHoverFrames) moveState = HoverFighterMoveLeave;
            break;
        case HoverFighterMoveLeave:
            velY -= kHoverFighterClimb;
            break;
        default:
            break;
    }
    if (IsOnScreen(*this)) FireHoverFighterPattern(*this);
    return 0;
}

int Enemy::UpdateSpinnerCraft() {
    velX = 0;
    velY = 0.5 + 0.2 * GetSinDegrees(2 * moveTimer);
    moveTimer += 1;
    if (IsOnScreen(*this)) FireSpinnerCraftPattern(*this);
    return 0;
}

int Enemy::UpdateStage2Battleship() {
    return RunBattleshipLifeState(this, RunStage2BattleshipBehavior, RunStage2BattleshipDeathSequence);
}

int Enemy::UpdatePowerCarrier() { return FlyCarrier(*this, FirePowerCarrierPattern); }

int Enemy::UpdateBombCarrier() { return FlyCarrier(*this, FireBombCarrierPattern); }

int Enemy::FireCrossingFighterDeathShot() {
    const double aim = GetGunAim(*this, kCenterGun);
    FireGun(*this, kCenterGun, EnemyBulletKindMediumOrientedB, aim - 10, 1.5);
    FireGun(*this, kCenterGun, EnemyBulletKindMediumOrientedB, aim + 10, 1.5);
    return 0;
}
