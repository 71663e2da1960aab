// Stage-3 enemies: the twin-gunned craft, the looping swoop fighters, the
// heavy tanks crawling over the scrolling ground, the battleship and the
// craft that drop in, stop to fire and drift away. Each driver sets the
// velocity for the next frame and opens its fire gate; each fire routine
// counts its own calls in patternTimer, so its timings run from the first
// gated call.
#include "combat/behavior_kit.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"

namespace {

bool IsOnScreen(const Enemy& enemy) { return enemy.screenState == EnemyScreenStateOnScreen; }

// ---- TwinGunCraft (type 16) ----------------------------------------------------

constexpr Gun kTwinGunLeft = MakeGun(-28, 0);
constexpr Gun kTwinGunRight = MakeGun(28, 0);
constexpr int32_t kTwinGunTickPeriod = 5;
constexpr int32_t kTwinGunVolleys = 8;  // then it falls silent
// It fires only while its centre is above playfield y 150.
constexpr double kTwinGunFireLine = 190;
constexpr double kTwinGunSpeed = 1.2;

// Even volleys sweep the two guns across each other, odd volleys aim.
constexpr int32_t kTwinGunSweepLeft = 85;
constexpr int32_t kTwinGunSweepRight = 95;
constexpr int32_t kTwinGunSweepTurn = 12;  // per shot: the left gun turns one way, the right the other
constexpr int32_t kTwinGunSweepStep = 12;
constexpr int32_t kTwinGunAimStep = 20;

struct TwinGunCraftLevel {
    int32_t shots;        // the first ticks of a volley that fire
    int32_t volleyTicks;
    int32_t sweepReach;   // sweep offsets -reach..reach; 0: one bullet per gun
    double sweepSpeed, sweepSpeedPerShot;
    int32_t aimReach;     // aimed offsets -reach..reach; 0: one bullet per gun
    double aimSpeed;      // + s/2
};

constexpr TwinGunCraftLevel kTwinGunCraftLevels[] = {
    {3, 10, 0, 2.0, 0.5, 0, 3.0},    // HEAVEN
    {5, 8, 0, 4.0, 0.5, 0, 5.0},     // ORIGINAL
    {5, 8, 24, 3.2, 0.25, 40, 3.0},  // HELL: fans of five from each gun
};

int FireTwinGunCraftPattern(Enemy& e) {
    if (e.volleyCounter >= kTwinGunVolleys) return 0;
    const TwinGunCraftLevel& row = kTwinGunCraftLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kTwinGunTickPeriod)) {
        const int32_t s = e.shotCounter;
        if (s == 0) {
            e.aimAngle[0] = GetGunAim(e, kTwinGunLeft);
            e.aimAngle[1] = GetGunAim(e, kTwinGunRight);
        }
        if (s < row.shots) {
            if (e.volleyCounter % 2 == 0) {
                const double speed = row.sweepSpeed + row.sweepSpeedPerShot * s;
                for (int32_t o : ListOffsets(-row.sweepReach, row.sweepReach, kTwinGunSweepStep)) {
                    FireGun(e, kTwinGunLeft, EnemyBulletKindLargeOrientedA, kTwinGunSweepLeft + kTwinGunSweepTurn * s + o,
                            speed);
                    FireGun(e, kTwinGunRight, EnemyBulletKindLargeOrientedA,
                            kTwinGunSweepRight - kTwinGunSweepTurn * s + o, speed);
                }
            } else {
                const double speed = row.aimSpeed + s / 2.0;
                for (int32_t o : ListOffsets(-row.aimReach, row.aimReach, kTwinGunAimStep)) {
                    FireGun(e, kTwinGunLeft, EnemyBulletKindMediumOrientedB, e.aimAngle[0] + o, speed);
                    FireGun(e, kTwinGunRight, EnemyBulletKindMediumOrientedB, e.aimAngle[1] + o, speed);
                }
            }
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.volleyTicks) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- SwoopFighter (type 17) ------------------------------------------------------

constexpr double kSwoopSpeed = 3;
constexpr double kSwoopStartHeading = 90;  // straight down
constexpr int32_t kSwoopStraightFrames = 30;  // then it turns a degree a frame, for good

struct SwoopFighterLevel {
    int32_t tickPeriod;
    int32_t volleyTicks;  // 1: every tick aims anew
    int32_t shots;        // the first ticks of a volley that fire
    int32_t spread;       // 0: one bullet; n: a faster one at the aim between two at aim -n and +n
    double speed, sideSpeed;
};

constexpr SwoopFighterLevel kSwoopFighterLevels[] = {
    {5, 20, 2, 0, 2.5, 0.0},  // HEAVEN: two shots every 100 frames
    {5, 12, 2, 0, 5.5, 0.0},  // ORIGINAL: two every 60
    {40, 1, 1, 3, 2.5, 2.0},  // HELL: three every 40
};

int FireSwoopFighterPattern(Enemy& e) {
    const SwoopFighterLevel& row = kSwoopFighterLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kCenterGun);
        if (e.shotCounter < row.shots) {
            const double aim = e.aimAngle[0];
            if (row.spread == 0) {
                FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, aim, row.speed);
            } else {
                FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, aim - row.spread, row.sideSpeed);
                FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, aim, row.speed);
                FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, aim + row.spread, row.sideSpeed);
            }
        }
        AdvanceCycleCounter(&e.shotCounter, row.volleyTicks);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- HeavyTank (type 18) -----------------------------------------------------------

// It climbs the ground at 60 degrees off straight up, toward the middle.
constexpr double kHeavyTankUp = 270;
constexpr double kHeavyTankSlant = 60;
constexpr int32_t kHeavyTankTurretTick = 4;
constexpr double kHeavyTankSalvoSpeedPerLayer = 0.2;

struct HeavyTankLevel {
    int32_t turretShots;   // the first ticks of a turret volley that fire
    int32_t turretVolleyTicks;
    int32_t turretStep;    // directions 0, step, ... below 360
    int32_t turretTurn;    // the directions turn by this every volley
    double turretSpeed;
    int32_t salvoPeriod;
    int32_t salvoBullets;  // at the side gun's aim plus each offset, at its speed
    int32_t salvoOffsets[3];
    double salvoSpeeds[3];
    int32_t salvoLayers;   // each bullet again, 1/5 faster each time
};

constexpr HeavyTankLevel kHeavyTankLevels[] = {
    {3, 8, 90, 30, 5.0, 60, 2, {-5, 5}, {1.0, 1.0}, 1},               // HEAVEN
    {4, 5, 90, 30, 5.0, 35, 3, {-5, 0, 5}, {3.0, 3.5, 3.0}, 1},       // ORIGINAL
    {4, 5, 30, 10, 3.0, 30, 3, {-5, 0, 5}, {2.0, 2.5, 2.0}, 4},       // HELL
};

int FireHeavyTankPattern(Enemy& e) {
    const HeavyTankLevel& row = kHeavyTankLevels[GetPatternRow(e.patternLevel)];
    // Variant 1 is variant 0 mirrored.
    const int32_t g = GetSign(e.variant);
    if (IsEveryNthCall(e.patternTimer, kHeavyTankTurretTick)) {
        const Gun turret = MakeGun(8 * g, -56);
        if (e.shotCounter < row.turretShots) {
            for (int32_t a : ListOffsetsBefore(0, 360, row.turretStep))
                FireGun(e, turret, EnemyBulletKindMediumB, a + row.turretTurn * e.volleyCounter, row.turretSpeed);
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.turretVolleyTicks) == 1) e.volleyCounter += 1;
    }
    if (IsEveryNthCall(e.patternTimer, row.salvoPeriod)) {
        // The two side guns take turns, each aiming from itself.
        const Gun side = e.secondVolleyCounter % 2 == 0 ? MakeGun(-80 * g, -16) : MakeGun(-48 * g, -80);
        const double aim = GetGunAim(e, side);
        for (int32_t i = 0; i < row.salvoBullets; ++i) {
            for (int32_t k = 0; k < row.salvoLayers; ++k)
                FireGun(e, side, EnemyBulletKindMediumA, aim + row.salvoOffsets[i],
                        row.salvoSpeeds[i] + k * kHeavyTankSalvoSpeedPerLayer);
        }
        e.secondVolleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Stage3Battleship (type 19) ------------------------------------------------------

constexpr double kBattleshipEntrySpeedY = 5.8;
constexpr double kBattleshipEntrySpeedX = 6.0;  // toward the middle
// The diagonal brake: 60 frames, 171.1 px down. The moveTimer restarts on
// arrival and is counted after the test, so the sway begins at t = 1.
constexpr BrakeIn kBattleshipBrake = {0.1, 0, 1, 0};
constexpr double kBattleshipBrakeX = 0.1;
constexpr double kBattleshipSway = 0.2;
constexpr int32_t kBattleshipStaysFor = 600;  // then it drifts away sideways
constexpr double kBattleshipDriftSpeed = 0.5;
constexpr int32_t kBattleshipDeathFrames = 90;

enum Stage3BattleshipMoveState : int32_t {
    BattleshipMoveEnter = 0,
    BattleshipMoveBrake = 1,
    BattleshipMoveSway = 2,
};

// The windows of its two patterns, in moveTimer of the sway.
constexpr int32_t kBattleshipPattern1After = 60;
constexpr int32_t kBattleshipPattern2From = 200;  // the reset between them
constexpr int32_t kBattleshipPattern2Before = 800;

// Pattern 1: three aimed volleys from the lower guns, each wider than the last.
constexpr Gun kBattleshipLowerLeft = MakeGun(-56, 64);
constexpr Gun kBattleshipLowerRight = MakeGun(56, 64);
constexpr int32_t kPattern1Period = 40;
constexpr int32_t kPattern1Volleys = 3;
constexpr int32_t kPattern1Widths[kPattern1Volleys] = {6, 40, 60};

struct BattleshipPattern1Level {
    int32_t kind;
    int32_t fan;             // 3 or 5 angles spread by the volley's width; 0: the HELL grid
    int32_t layered;         // 1: each angle at 2s + 1 speeds, half a pixel apart
    double speed, speedPerVolley;
};

constexpr BattleshipPattern1Level kBattleshipPattern1Levels[] = {
    {EnemyBulletKindLargeOrientedC, 3, 1, 1.5, 1.0 / 3},  // HEAVEN: 6, 18 and 30 bullets
    {EnemyBulletKindLargeOrientedC, 5, 1, 2.5, 0.5},      // ORIGINAL: 10, 30 and 50
    {EnemyBulletKindLargeOrientedA, 0, 0, 2.5, 0.5},      // HELL: 70 each
};

// HELL: five fans of seven, 30 degrees apart.
constexpr int32_t kPattern1GridReach = 60, kPattern1GridStep = 30;
constexpr int32_t kPattern1FanReach = 6, kPattern1FanStep = 2;

int32_t ListBattleshipPattern1Angles(const BattleshipPattern1Level& row, int32_t w, int32_t* angles) {
    int32_t n = 0;
    if (row.fan == 0) {
        for (int32_t a : ListOffsets(-kPattern1GridReach, kPattern1GridReach, kPattern1GridStep))
            for (int32_t b : ListOffsets(-kPattern1FanReach, kPattern1FanReach, kPattern1FanStep)) angles[n++] = a + b;
        return n;
    }
    angles[n++] = -w;
    if (row.fan == 5) angles[n++] = -w / 2;
    angles[n++] = 0;
    if (row.fan == 5) angles[n++] = w / 2;
    angles[n++] = w;
    return n;
}

int FireStage3BattleshipPattern1(Enemy& e) {
    const BattleshipPattern1Level& row = kBattleshipPattern1Levels[GetPatternRow(e.patternLevel)];
    // Called for 139 frames, it fires on calls 0, 40 and 80 only.
    if (IsEveryNthCall(e.patternTimer, kPattern1Period) && e.shotCounter < kPattern1Volleys) {
        const int32_t s = e.shotCounter;
        int32_t angles[35];
        const int32_t count = ListBattleshipPattern1Angles(row, kPattern1Widths[s], angles);
        const double leftAim = GetGunAim(e, kBattleshipLowerLeft);
        const double rightAim = GetGunAim(e, kBattleshipLowerRight);
        const int32_t layers = row.layered == 1 ? 2 * s : 0;
        for (int32_t p = 0; p <= layers; ++p) {
            const double speed = row.speed + row.speedPerVolley * s + p / 2.0;
            for (int32_t i = 0; i < count; ++i) {
                FireGun(e, kBattleshipLowerLeft, row.kind, leftAim + angles[i], speed);
                FireGun(e, kBattleshipLowerRight, row.kind, rightAim + angles[i], speed);
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// Pattern 2: rings from the upper guns, an aimed ring on the seventh tick of
// every volley; on HELL two streams of fans turning against each other.
constexpr Gun kBattleshipUpperLeft = MakeGun(-32, -48);
constexpr Gun kBattleshipUpperRight = MakeGun(32, -48);
constexpr int32_t kPattern2TickPeriod = 4;
constexpr int32_t kPattern2VolleyTicks = 10;
constexpr int32_t kPattern2AimedTick = 6;
constexpr int32_t kPattern2OddTurn = 10;  // every second volley's rings turn by this

struct BattleshipPattern2Level {
    int32_t ringShots;  // the first ticks of a volley that fire a ring from each gun
    int32_t ringDirections;
    double ringSpeed;
    int32_t aimedDirections;
    double aimedSpeed;
};

constexpr BattleshipPattern2Level kBattleshipPattern2Levels[] = {
    {3, 10, 3.0, 15, 2.5},  // HEAVEN
    {5, 12, 5.0, 18, 5.5},  // ORIGINAL
};

// HELL: every third call, nine bullets from each gun.
constexpr int32_t kPattern2HellPeriod = 3;
constexpr int32_t kPattern2HellTurn = 15;
struct StreamBullet {
    int32_t offset;
    double speed;
};
constexpr StreamBullet kPattern2HellFan[] = {{-10, 2.0}, {-8, 2.5}, {-6, 3.0}, {-4, 3.5}, {0, 4.0},
                                             {4, 3.5},   {6, 3.0},  {8, 2.5},  {10, 2.0}};

int FireStage3BattleshipPattern2(Enemy& e) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (level == DifficultyHell) {
        if (IsEveryNthCall(e.patternTimer, kPattern2HellPeriod)) {
            const double theta = e.patternAngleA;
            for (const StreamBullet& b : kPattern2HellFan) {
                FireGun(e, kBattleshipUpperLeft, EnemyBulletKindLargeA, -theta + b.offset, b.speed);
                FireGun(e, kBattleshipUpperRight, EnemyBulletKindLargeA, theta + b.offset, b.speed);
            }
            e.patternAngleA += kPattern2HellTurn;
        }
        e.patternTimer += 1;
        return 0;
    }
    const BattleshipPattern2Level& row = kBattleshipPattern2Levels[level];
    if (IsEveryNthCall(e.patternTimer, kPattern2TickPeriod)) {
        const int32_t s = e.shotCounter;
        if (s < row.ringShots) {
            const int32_t turn = kPattern2OddTurn * (e.volleyCounter % 2);
            for (int32_t a : ListRingDirections(row.ringDirections)) {
                FireGun(e, kBattleshipUpperLeft, EnemyBulletKindMediumOrientedB, a + turn, row.ringSpeed);
                FireGun(e, kBattleshipUpperRight, EnemyBulletKindMediumOrientedB, a + turn, row.ringSpeed);
            }
        }
        if (s == kPattern2AimedTick) {
            const double leftAim = GetGunAim(e, kBattleshipUpperLeft);
            const double rightAim = GetGunAim(e, kBattleshipUpperRight);
            for (int32_t a : ListRingDirections(row.aimedDirections)) {
                FireGun(e, kBattleshipUpperLeft, EnemyBulletKindLargeA, leftAim + a, row.aimedSpeed);
                FireGun(e, kBattleshipUpperRight, EnemyBulletKindLargeA, rightAim + a, row.aimedSpeed);
            }
        }
        if (AdvanceCycleCounter(&e.shotCounter, kPattern2VolleyTicks) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int RunStage3BattleshipBehavior(Enemy& e) {
    // Variant 0 comes in from the upper right, variant 1 from the upper left.
    const int32_t inward = GetSign(e.variant);
    switch (e.moveState) {
        case BattleshipMoveEnter:
            e.velY = kBattleshipEntrySpeedY;
            e.velX = kBattleshipEntrySpeedX * inward;
            e.moveState = BattleshipMoveBrake;
            e.moveTimer += 1;
            break;
        case BattleshipMoveBrake:
            e.velX -= kBattleshipBrakeX * inward;
            if (BrakeEnemyIn(&e, kBattleshipBrake) == 1) {
                e.moveState = BattleshipMoveSway;
                e.velX = 0;
            }
            break;
        case BattleshipMoveSway: {
            const int32_t t = e.moveTimer;
            e.velX = kBattleshipSway * GetCosDegrees(2 * t) + e.driftVelX;
            e.velY = kBattleshipSway * GetSinDegrees(2 * t);
            // It keeps going the way it came in.
            if (t > kBattleshipStaysFor) e.driftVelX = kBattleshipDriftSpeed * inward;
            if (t > kBattleshipPattern1After && t < kBattleshipPattern2From) FireStage3BattleshipPattern1(e);
            if (t == kBattleshipPattern2From) e.ResetEnemyPattern();
            if (t > kBattleshipPattern2From && t < kBattleshipPattern2Before) FireStage3BattleshipPattern2(e);
            e.moveTimer += 1;
            break;
        }
        default:
            e.moveTimer += 1;
            break;
    }
    return 0;
}

int RunStage3BattleshipDeathSequence(Enemy& e) { return RunBattleshipDeathSequence(&e, kBattleshipDeathFrames); }

// ---- DropInCraft (type 20) -------------------------------------------------------------

constexpr double kDropInSpeed = 4.0;
// 67 frames and 131 px down; the timer restarts and is counted after the
// test, so the drift counts on from 1.
constexpr BrakeIn kDropInBrake = {0.06, 1, 1, 0, kDropInSpeed};
constexpr int32_t kDropInStopFrames = 20;  // pattern 1 fires while it stands
constexpr double kDropInSwayX = 0.5, kDropInSwayY = 0.1;
constexpr double kDropInDriftSpeed = 0.5;
constexpr double kDropInFireLine = 340;  // pattern 2 only while its centre is above playfield y 300
constexpr int32_t kDropInPattern2After = 60;

enum DropInCraftMoveState : int32_t {
    DropInMoveDrop = 0,
    DropInMoveStand = 1,
    DropInMoveDrift = 2,
};

constexpr Gun kDropInLeftGun = MakeGun(-28, 0);
constexpr Gun kDropInRightGun = MakeGun(28, 0);

// Pattern 1: aimed fans from both guns while it stands.
constexpr int32_t kDropInPattern1Tick = 3;

struct DropInPattern1Level {
    int32_t shots;
    int32_t reach, step;  // offsets o = -reach..reach
    int32_t flanked;      // 1: each o fires three, the outer two s + 5 degrees off
    double speed;
};

constexpr DropInPattern1Level kDropInPattern1Levels[] = {
    {3, 0, 20, 0, 3.0},   // HEAVEN
    {5, 20, 20, 0, 5.0},  // ORIGINAL
    {5, 30, 30, 1, 3.0},  // HELL
};

constexpr int32_t kDropInFlank = 5;

int FireDropInCraftPattern1(Enemy& e) {
    const DropInPattern1Level& row = kDropInPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kDropInPattern1Tick)) {
        const int32_t s = e.shotCounter;
        if (s == 0) {
            e.aimAngle[0] = GetGunAim(e, kDropInLeftGun);
            e.aimAngle[1] = GetGunAim(e, kDropInRightGun);
        }
        if (s < row.shots) {
            for (int32_t o : ListOffsets(-row.reach, row.reach, row.step)) {
                const int32_t flank = row.flanked == 1 ? kDropInFlank + s : 0;
                const int32_t offsets[] = {o - flank, o, o + flank};
                const int32_t first = row.flanked == 1 ? 0 : 1;
                const int32_t last = row.flanked == 1 ? 2 : 1;
                for (int32_t i = first; i <= last; ++i) {
                    FireGun(e, kDropInLeftGun, EnemyBulletKindLargeOrientedC, e.aimAngle[0] + offsets[i], row.speed);
                    FireGun(e, kDropInRightGun, EnemyBulletKindLargeOrientedC, e.aimAngle[1] + offsets[i], row.speed);
                }
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// Pattern 2: aimed volleys from one gun at a time, the right one first.
constexpr int32_t kDropInPattern2Tick = 4;
constexpr int32_t kDropInPattern2Step = 20;

struct DropInPattern2Level {
    int32_t shots;
    int32_t volleyTicks;
    int32_t reach;  // offsets -reach..reach; 0: one bullet
    double speed;
};

constexpr DropInPattern2Level kDropInPattern2Levels[] = {
    {3, 8, 0, 3.5},   // HEAVEN
    {5, 5, 0, 5.0},   // ORIGINAL
    {5, 5, 20, 3.0},  // HELL
};

int FireDropInCraftPattern2(Enemy& e) {
    const DropInPattern2Level& row = kDropInPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kDropInPattern2Tick)) {
        const Gun& gun = e.volleyCounter % 2 == 0 ? kDropInRightGun : kDropInLeftGun;
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, gun);
        if (e.shotCounter < row.shots)
            FireGunFan(e, gun, EnemyBulletKindSmall, e.aimAngle[0], ListOffsets(-row.reach, row.reach, kDropInPattern2Step),
                       row.speed);
        if (AdvanceCycleCounter(&e.shotCounter, row.volleyTicks) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

}  // namespace

int Enemy::UpdateTwinGunCraft() {
    velY = kTwinGunSpeed;
    if (IsOnScreen(*this) && centerY < kTwinGunFireLine) FireTwinGunCraftPattern(*this);
    return 0;
}

int Enemy::UpdateSwoopFighter() {
    UpdatePlayerTooClose(this);
    if (variant != 0 && variant != 1) return 0;
    if (moveTimer == 0) heading = kSwoopStartHeading;
    // Variant 0 loops to the right, variant 1 to the left, until it leaves the field.
    if (moveTimer > kSwoopStraightFrames) heading += GetSign(variant);
    velX = kSwoopSpeed * GetCosDegrees(heading);
    velY = kSwoopSpeed * GetSinDegrees(heading);
    if (IsOnScreen(*this) && playerTooClose == 0) FireSwoopFighterPattern(*this);
    moveTimer += 1;
    return 0;
}

int Enemy::UpdateHeavyTank() {
    // Set every frame, so a change of the scroll carries it at once.
    driftVelY = stageState.scrollSpeed;
    const double h = kHeavyTankUp - kHeavyTankSlant * GetSign(variant);
    velX = GetCosDegrees(h);
    velY = GetSinDegrees(h) + driftVelY;
    if (IsOnScreen(*this)) FireHeavyTankPattern(*this);
    return 0;
}

int Enemy::UpdateStage3Battleship() {
    return RunBattleshipLifeState(this, RunStage3BattleshipBehavior, RunStage3BattleshipDeathSequence);
}

int Enemy::UpdateDropInCraft() {
    switch (moveState) {
        case DropInMoveDrop:
            if (BrakeEnemyIn(this, kDropInBrake) == 1) moveState = DropInMoveStand;
            break;
        case DropInMoveStand:
            FireDropInCraftPattern1(*this);
            phaseTimer += 1;
            if (phaseTimer == kDropInStopFrames) {
                phaseTimer = 0;
                moveState = DropInMoveDrift;
                ResetEnemyPattern();
            }
            break;
        case DropInMoveDrift:
            velX = kDropInSwayX * GetCosDegrees(moveTimer);
            velY = kDropInSwayY * GetSinDegrees(moveTimer) + driftVelY;
            // Only from here, so the first frame of the drift has none.
            driftVelY = kDropInDriftSpeed;
            moveTimer += 1;
            if (centerY < kDropInFireLine && moveTimer > kDropInPattern2After) FireDropInCraftPattern2(*this);
            break;
        default:
            break;
    }
    return 0;
}

int Enemy::FireSwoopFighterDeathShot() {
    FireGunFan(*this, kCenterGun, EnemyBulletKindSmall, GetGunAim(*this, kCenterGun), ListOffsets(-10, 10, 10), 2.0);
    return 0;
}
