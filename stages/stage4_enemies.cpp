// Stage-4 enemies: the broadside craft with its three streams, the ground
// cannon and the light tank that ride the snowfield, the stream gunship that
// brakes in and sinks away, and the stage-4 battleship. Each driver sets the
// velocity for the next frame and opens its fire gate; each fire routine
// counts its own calls in patternTimer.
#include <iterator>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "combat/behavior_kit.h"

namespace {

bool IsOnScreen(const Enemy& enemy) { return enemy.screenState == EnemyScreenStateOnScreen; }

// ---- BroadsideCraft (type 21) ------------------------------------------------

// The bottom guns take turns by volley: left on even volleys, right on odd.
constexpr double kBroadsideBottomGunX = 24;
constexpr double kBroadsideBottomGunY = 72;
// The side cannons fire straight out to either side, the right pair first.
constexpr Gun kBroadsideCannons[] = {MakeGun(64, -24), MakeGun(64, 32), MakeGun(-64, -24), MakeGun(-64, 32)};
constexpr double kBroadsideCannonAngles[] = {0, 0, 180, 180};
constexpr Gun kBroadsideLeftGun = MakeGun(-28, 0);
constexpr Gun kBroadsideRightGun = MakeGun(28, 0);
// The aimed bursts start after 60 calls and stop once the craft is low.
constexpr int32_t kBroadsideBurstTick = 3;
constexpr int32_t kBroadsideBurstAfter = 60;
constexpr double kBroadsideBurstLowest = 340;
constexpr int32_t kBroadsideJitter = 4;  // GetRandom(4) - GetRandom(4): -3 to +3

struct BroadsideCraftLevel {
    int32_t bottomTick;
    int32_t bottomVolley;       // ticks of a volley; the first two fire
    int32_t bottomFan;          // 1: one straight down; 3: at 60, 90 and 120
    double bottomSpeed;
    int32_t cannonPeriod;
    double cannonSpeed;
    int32_t burstFiringCalls;   // n = 0.. this - 1 fire
    int32_t burstLength;
    int32_t burstTriple;        // 1: three bullets per gun, 3 degrees apart
    double burstSpeed;
};

constexpr BroadsideCraftLevel kBroadsideCraftLevels[] = {
    {20, 5, 1, 2.0, 32, 2.0, 3, 40, 0, 3.2},  // HEAVEN
    {12, 3, 1, 4.0, 16, 3.0, 5, 24, 0, 5.2},  // ORIGINAL
    {6, 3, 3, 2.5, 10, 3.0, 5, 24, 1, 2.5},   // HELL
};

constexpr int32_t kBroadsideBottomFiringTicks = 2;

int FireBroadsideBottomGuns(Enemy& e, const BroadsideCraftLevel& row) {
    if (!IsEveryNthCall(e.patternTimer, row.bottomTick)) return 0;
    if (e.shotCounter < kBroadsideBottomFiringTicks) {
        const Gun gun = MakeGun(kBroadsideBottomGunX * GetAlternateSign(e.volleyCounter), kBroadsideBottomGunY);
        if (row.bottomFan == 1)
            FireGun(e, gun, EnemyBulletKindLargeOrientedC, 90, row.bottomSpeed);
        else
            FireGunFan(e, gun, EnemyBulletKindLargeOrientedC, 90, ListOffsets(-30, 30, 30), row.bottomSpeed);
    }
    if (AdvanceCycleCounter(&e.shotCounter, row.bottomVolley) == 1) e.volleyCounter += 1;
    return 0;
}

int FireBroadsideCannons(Enemy& e, const BroadsideCraftLevel& row) {
    if (!IsEveryNthCall(e.patternTimer, row.cannonPeriod)) return 0;
    for (int i = 0; i < 4; ++i)
        FireGun(e, kBroadsideCannons[i], EnemyBulletKindLargeB, kBroadsideCannonAngles[i], row.cannonSpeed);
    return 0;
}

int FireBroadsideBurstGun(Enemy& e, const Gun& gun, double aim, const BroadsideCraftLevel& row) {
    if (row.burstTriple == 1)
        FireGunFan(e, gun, EnemyBulletKindSmall, aim, ListOffsets(-3, 3, 3), row.burstSpeed);
    else
        FireGun(e, gun, EnemyBulletKindSmall, aim, row.burstSpeed);
    return 0;
}

int FireBroadsideBursts(Enemy& e, const BroadsideCraftLevel& row) {
    if (!IsEveryNthCallAfter(e.patternTimer, kBroadsideBurstTick, kBroadsideBurstAfter)) return 0;
    if (e.centerY >= kBroadsideBurstLowest) return 0;
    const int32_t n = e.secondVolleyCounter;
    if (n == 0) {
        e.aimAngle[0] = GetGunAim(e, kBroadsideLeftGun);
        e.aimAngle[1] = GetGunAim(e, kBroadsideRightGun);
    }
    if (n < row.burstFiringCalls) {
        // Two draws on every firing call whatever the level: the random
        // sequence of a run depends on how many crafts fire.
        int32_t r1 = GetRandom(kBroadsideJitter);
        int32_t r2 = GetRandom(kBroadsideJitter);
        const int32_t r = r1 - r2;
        FireBroadsideBurstGun(e, kBroadsideLeftGun, e.aimAngle[0] + r, row);
        FireBroadsideBurstGun(e, kBroadsideRightGun, e.aimAngle[1] + r, row);
    }
    AdvanceCycleCounter(&e.secondVolleyCounter, row.burstLength);
    return 0;
}

int FireBroadsideCraftPattern(Enemy& e) {
    const BroadsideCraftLevel& row = kBroadsideCraftLevels[GetPatternRow(e.patternLevel)];
    FireBroadsideBottomGuns(e, row);
    FireBroadsideCannons(e, row);
    FireBroadsideBursts(e, row);
    e.patternTimer += 1;
    return 0;
}

// ---- GroundCannon (type 22) ----------------------------------------------------

// It fires from its muzzle and aims from there too.
constexpr Gun kGroundCannonGun = MakeGun(0, 32);
constexpr double kGroundCannonSpeed = 1.2;
constexpr double kGroundCannonLowest = 280;

struct GroundCannonLevel {
    int32_t period;
    int32_t offsetCount;
    int32_t offsets[4];
    int32_t speedCount;  // one bullet per speed on each offset
    double speeds[2];
};

constexpr GroundCannonLevel kGroundCannonLevels[] = {
    {40, 1, {0}, 1, {2.3}},                       // HEAVEN
    {40, 3, {-3, 0, 3}, 1, {4.3}},                // ORIGINAL
    {60, 4, {-36, -12, 12, 36}, 2, {3.5, 3.0}},   // HELL
};

int FireGroundCannonPattern(Enemy& e) {
    const GroundCannonLevel& row = kGroundCannonLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        const double aim = GetGunAim(e, kGroundCannonGun);
        for (int32_t i = 0; i < row.offsetCount; ++i)
            for (int32_t k = 0; k < row.speedCount; ++k)
                FireGun(e, kGroundCannonGun, EnemyBulletKindMediumOrientedA, aim + row.offsets[i], row.speeds[k]);
    }
    e.patternTimer += 1;
    return 0;
}

// The last shot: a ring 12 degrees apart with both ends, so the direction
// away from the player carries two bullets.
constexpr double kGroundCannonDeathShotSpeed = 1.5;

// ---- StreamGunship (type 23) ---------------------------------------------------

enum StreamGunshipMoveState : int32_t {
    StreamGunshipMoveEnter = 0,
    StreamGunshipMoveBrake = 1,
    StreamGunshipMoveHover = 2,
};

constexpr double kStreamGunshipDropSpeed = 5.8;
constexpr double kStreamGunshipBrake = 0.15;
constexpr int32_t kStreamGunshipFiringFrames = 400;
constexpr double kStreamGunshipSinkSpeed = 1.0;

// The side streams; the centre gun fires 8 px below the point it aims from.
constexpr Gun kStreamGunshipLeftGun = MakeGun(-48, 8);
constexpr Gun kStreamGunshipRightGun = MakeGun(48, 8);
constexpr Gun kStreamGunshipCentreGun = MakeGunAimedFrom(0, 16, 0, 8, GunAnchorCenter);
constexpr int32_t kStreamGunshipTick = 6;
constexpr int32_t kStreamGunshipVolley = 20;

struct StreamGunshipLevel {
    int32_t streamTicks;     // s = 0.. this - 1 fire the side streams
    int32_t kind;
    int32_t sweepStep;       // the streams turn inward by this per tick from 100 degrees out
    int32_t spreadCount;     // streams per gun, 30 degrees apart
    int32_t speedCount;
    double speeds[2];
    int32_t burstTick;
    int32_t burstFirst, burstLast, burstStep;  // centre burst directions about the aim
    int32_t burstSplit;      // each direction also at -split and +split (0: no split)
    double burstSpeed;       // of the direction itself; split bullets at the side speed
    double burstSideSpeed;
};

constexpr StreamGunshipLevel kStreamGunshipLevels[] = {
    // HEAVEN: four bullets of rising speed at the aim
    {12, EnemyBulletKindMediumOrientedA, 20, 1, 1, {2.6}, 13, 0, 0, 1, 0, 2.0, 2.0},
    // ORIGINAL: the same at aim - 6, aim and aim + 6
    {12, EnemyBulletKindMediumOrientedA, 20, 1, 2, {3.6, 4.6}, 13, 0, 0, 1, 6, 4.5, 4.0},
    // HELL: nine such clusters, 30 degrees apart
    {15, EnemyBulletKindMediumOrientedB, 16, 3, 2, {3.0, 3.5}, 15, -120, 120, 30, 6, 3.5, 2.5},
};

constexpr int32_t kStreamGunshipSweepStart = 100;
constexpr int32_t kStreamGunshipSpreadStep = 30;
constexpr int32_t kStreamGunshipBurstSpeeds = 4;  // each + k/5

int FireStreamGunshipStreams(Enemy& e, const StreamGunshipLevel& row) {
    const int32_t sweep = kStreamGunshipSweepStart - row.sweepStep * e.shotCounter;
    const int32_t spreadReach = kStreamGunshipSpreadStep * (row.spreadCount / 2);
    for (int32_t o : ListOffsets(-spreadReach, spreadReach, kStreamGunshipSpreadStep)) {
        for (int32_t k = 0; k < row.speedCount; ++k) {
            FireGun(e, kStreamGunshipLeftGun, row.kind, e.aimAngle[0] + o + sweep, row.speeds[k]);
            FireGun(e, kStreamGunshipRightGun, row.kind, e.aimAngle[0] + o - sweep, row.speeds[k]);
        }
    }
    return 0;
}

int FireStreamGunshipBurst(Enemy& e, const StreamGunshipLevel& row) {
    for (int32_t a : ListOffsets(row.burstFirst, row.burstLast, row.burstStep)) {
        for (int32_t o : ListOffsets(-row.burstSplit, row.burstSplit, row.burstSplit > 0 ? row.burstSplit : 1)) {
            const double base = o == 0 ? row.burstSpeed : row.burstSideSpeed;
            for (int32_t k = 0; k < kStreamGunshipBurstSpeeds; ++k) {
                // Aimed afresh for every bullet, from 8 px above the muzzle.
                const double aim = GetGunAim(e, kStreamGunshipCentreGun);
                FireGun(e, kStreamGunshipCentreGun, EnemyBulletKindLargeB, aim + a + o, base + k / 5.0);
            }
        }
    }
    return 0;
}

int FireStreamGunshipPattern(Enemy& e) {
    const StreamGunshipLevel& row = kStreamGunshipLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kStreamGunshipTick)) {
        // A volley's streams sweep across where the player was at its start.
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kCenterGun);
        if (e.shotCounter < row.streamTicks) FireStreamGunshipStreams(e, row);
        if (e.shotCounter == row.burstTick) FireStreamGunshipBurst(e, row);
        if (AdvanceCycleCounter(&e.shotCounter, kStreamGunshipVolley) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- LightTank (type 24) -----------------------------------------------------

struct LightTankTurn {
    double startHeading;
    int32_t turnsAfter;   // moveTimer it must exceed
    double turn;          // degrees a frame
    double endHeading;
};

constexpr LightTankTurn kLightTankTurns[] = {
    {90, 30, 1.0, 180},    // down, then left
    {90, 24, 0.5, 180},    // down, then left, wider
    {0, 30, -0.5, -40},    // right, then up and right
    {180, 60, 1.0, 270},   // left, then up
    {180, 60, 0.5, 270},   // left, then up, wider
};

constexpr double kLightTankSpeed = 1.8;
constexpr int32_t kLightTankAimSnap = 15;

struct LightTankLevel {
    int32_t period;
    double speed;
};

constexpr LightTankLevel kLightTankLevels[] = {{40, 3.0}, {24, 5.0}, {5, 3.0}};

int TurnLightTank(Enemy& e) {
    if (e.variant < 0 || e.variant >= static_cast<int32_t>(std::size(kLightTankTurns))) return 0;
    const LightTankTurn& turn = kLightTankTurns[e.variant];
    if (e.moveTimer == 0) e.spriteAngle = turn.startHeading;
    if (e.moveTimer > turn.turnsAfter) {
        // The steps are exact in binary, so it ends on the heading itself.
        const bool turning = turn.turn > 0 ? e.spriteAngle < turn.endHeading : e.spriteAngle > turn.endHeading;
        if (turning) e.spriteAngle += turn.turn;
    }
    return 0;
}

int FireLightTankPattern(Enemy& e) {
    const LightTankLevel& row = kLightTankLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period))
        FireGun(e, kCenterGun, EnemyBulletKindSmall, GetSnappedGunAim(e, kCenterGun, kLightTankAimSnap), row.speed);
    e.patternTimer += 1;
    return 0;
}

// ---- Stage4Battleship (type 25) -----------------------------------------------

enum Stage4BattleshipMoveState : int32_t {
    Stage4BattleshipMoveEntry = 0,
    Stage4BattleshipMoveSway = 1,
};

constexpr double kBattleshipDropSpeed = 5.0;
// 63 frames, 153.76 px down; the sway counts from 0.
constexpr BrakeIn kBattleshipBrake = {0.08, 1, 1, 1, kBattleshipDropSpeed};

// Its timeline in phaseTimer, counted from the end of the brake.
constexpr int32_t kBattleshipPattern1After = 20;
constexpr int32_t kBattleshipPattern2From = 120;
constexpr int32_t kBattleshipPattern2Before = 840;
constexpr double kBattleshipClimbSpeed = -1.0;
constexpr int32_t kBattleshipDeathFrames = 90;

// Pattern 1: three volleys of fans from the rim of an ellipse round the
// centre; volley v fires 3v + 5 fans over 8v + 8 ticks.
constexpr int32_t kPattern1Tick = 3;
constexpr int32_t kPattern1Volleys = 3;
constexpr double kPattern1RimX = 40, kPattern1RimY = 16;

struct Pattern1Level {
    int32_t reach, step;  // fan offsets -reach..reach
    int32_t tripled;      // HELL: each offset as three bullets, 3 degrees apart
    double speed;         // + v; HELL: the outer two of each three
    double middleSpeed;   // HELL: the middle one, + v
};

constexpr Pattern1Level kBattleshipPattern1Levels[] = {
    {30, 30, 0, 2.0, 2.0},  // HEAVEN
    {30, 15, 0, 5.0, 5.0},  // ORIGINAL
    {40, 20, 1, 4.0, 4.4},  // HELL
};

int FireFromRim(Enemy& e, double rimAngle, double angle, double speed) {
    SpawnEnemyBullet(e.centerX + kPattern1RimX * GetCosDegrees(rimAngle), e.centerY + kPattern1RimY * GetSinDegrees(rimAngle),
                     EnemyBulletKindLargeA, angle, speed, e.serial);
    return 0;
}

int FireStage4BattleshipPattern1(Enemy& e) {
    const Pattern1Level& row = kBattleshipPattern1Levels[GetPatternRow(e.patternLevel)];
    const int32_t v = e.volleyCounter;
    if (v < kPattern1Volleys && IsEveryNthCall(e.patternTimer, kPattern1Tick)) {
        e.aimAngle[0] = GetGunAim(e, kCenterGun);
        if (e.shotCounter < 3 * v + 5) {
            for (int32_t o : ListOffsets(-row.reach, row.reach, row.step)) {
                const double a = e.aimAngle[0] + o;
                if (row.tripled == 1) {
                    FireFromRim(e, a, a - 3, v + row.speed);
                    FireFromRim(e, a, a, v + row.middleSpeed);
                    FireFromRim(e, a, a + 3, v + row.speed);
                } else {
                    FireFromRim(e, a, a, v + row.speed);
                }
            }
        }
        e.shotCounter += 1;
        if (e.shotCounter == 8 * v + 8) {
            e.shotCounter = 0;
            e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// Pattern 2: four guns on the upper deck, each aimed at the start of a
// volley; the left and right guns turn in mirror, the other way every volley.
constexpr Gun kBattleshipDeckGuns[] = {MakeGun(-48, -48), MakeGun(48, -48), MakeGun(-88, -40), MakeGun(88, -40)};
constexpr int32_t kBattleshipDeckGunTurn[] = {-1, 1, -1, 1};
constexpr int32_t kPattern2Tick = 4;

struct Pattern2Level {
    int32_t firingTicks;
    int32_t ring;           // 1: a ring of 12; 0: -72, 0 and 72
    int32_t turn;           // c, degrees a tick
    double speed;
    int32_t speedRises;     // 1: + patternSpeedA
    int32_t volleyTicks;
    double speedStep;       // added to patternSpeedA after each volley while below 2
};

constexpr Pattern2Level kBattleshipPattern2Levels[] = {
    {3, 0, 4, 2.0, 1, 15, 0.2},  // HEAVEN: 2.0 up to 4.2
    {3, 0, 4, 5.0, 1, 8, 0.5},   // ORIGINAL: 5.0 up to 7.0
    {6, 1, 2, 3.0, 0, 8, 0.5},   // HELL
};

constexpr double kPattern2SpeedCap = 2.0;

int FireStage4BattleshipPattern2(Enemy& e) {
    const Pattern2Level& row = kBattleshipPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern2Tick)) {
        if (e.shotCounter == 0)
            for (int i = 0; i < 4; ++i) e.aimAngle[i] = GetGunAim(e, kBattleshipDeckGuns[i]);
        if (e.shotCounter < row.firingTicks) {
            const int32_t turn = row.turn * e.shotCounter * GetAlternateSign(e.volleyCounter);
            const double speed = row.speed + (row.speedRises == 1 ? e.patternSpeedA : 0.0);
            const OffsetSteps directions = row.ring == 1 ? ListRingDirections(12) : ListOffsets(-72, 72, 72);
            for (int32_t o : directions)
                for (int i = 0; i < 4; ++i)
                    FireGun(e, kBattleshipDeckGuns[i], EnemyBulletKindMediumOrientedB,
                            e.aimAngle[i] + o + kBattleshipDeckGunTurn[i] * turn, speed);
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.volleyTicks) == 1) {
            e.volleyCounter += 1;
            AddUnderCap(&e.patternSpeedA, row.speedStep, kPattern2SpeedCap);
        }
    }
    e.patternTimer += 1;
    return 0;
}

int RunStage4BattleshipBehavior(Enemy& e) {
    switch (e.moveState) {
        case Stage4BattleshipMoveEntry:
            if (BrakeEnemyIn(&e, kBattleshipBrake) == 1) e.moveState = Stage4BattleshipMoveSway;
            break;
        case Stage4BattleshipMoveSway: {
            const int32_t t = e.moveTimer;
            const int32_t pt = e.phaseTimer;
            e.velX = 0.2 * GetCosDegrees(2 * t) + e.baseVelX;
            e.velY = 0.2 * GetSinDegrees(t) + e.baseVelY;
            e.moveTimer += 1;
            if (pt > kBattleshipPattern1After && pt < kBattleshipPattern2From) FireStage4BattleshipPattern1(e);
            if (pt == kBattleshipPattern2From) e.ResetEnemyPattern();
            if (pt > kBattleshipPattern2From && pt < kBattleshipPattern2Before) FireStage4BattleshipPattern2(e);
            if (pt > kBattleshipPattern2Before) e.baseVelY = kBattleshipClimbSpeed;
            e.phaseTimer += 1;
            break;
        }
        default: break;
    }
    return 0;
}

int RunStage4BattleshipDeathSequence(Enemy& e) {
    RunBattleshipDeathSequence(&e, kBattleshipDeathFrames);
    return 0;
}

}  // namespace

int Enemy::UpdateBroadsideCraft() {
    velX = 0.2 * GetCosDegrees(2 * moveTimer);
    velY = 0.6;
    if (IsOnScreen(*this)) FireBroadsideCraftPattern(*this);
    moveTimer += 1;
    return 0;
}

int Enemy::UpdateGroundCannon() {
    UpdatePlayerTooClose(this);
    velY = kGroundCannonSpeed;
    if (IsOnScreen(*this) && centerY < kGroundCannonLowest && playerTooClose == 0) FireGroundCannonPattern(*this);
    return 0;
}

int Enemy::FireGroundCannonDeathShot() {
    const double aim = GetGunAim(*this, kGroundCannonGun);
    FireGunFan(*this, kGroundCannonGun, EnemyBulletKindMediumOrientedA, aim, ListOffsets(-180, 180, 12),
               kGroundCannonDeathShotSpeed);
    return 0;
}

int Enemy::UpdateStreamGunship() {
    switch (moveState) {
        case StreamGunshipMoveEnter:
            velY = kStreamGunshipDropSpeed;
            moveState = StreamGunshipMoveBrake;
            break;
        case StreamGunshipMoveBrake:
            // 40 frames, 115.05 px down.
            velY -= kStreamGunshipBrake;
            if (velY <= 0) {
                velY = 0;
                moveState = StreamGunshipMoveHover;
            }
            break;
        case StreamGunshipMoveHover: {
            const int32_t t = moveTimer;
            if (t < kStreamGunshipFiringFrames) FireStreamGunshipPattern(*this);
            velX = 0.2 * GetCosDegrees(t);
            velY = 0.3 * GetSinDegrees(t) + 0.3 + baseVelY;
            moveTimer += 1;
            if (moveTimer >= kStreamGunshipFiringFrames) baseVelY = kStreamGunshipSinkSpeed;
            break;
        }
        default: break;
    }
    return 0;
}

int Enemy::UpdateLightTank() {
    // Its reach is its own width, 80 px.
    UpdatePlayerTooClose(this);
    TurnLightTank(*this);
    moveTimer += 1;
    velX = kLightTankSpeed * GetCosDegrees(spriteAngle);
    velY = kLightTankSpeed * GetSinDegrees(spriteAngle) + stageState.scrollSpeed;
    // It fires from outside the field too; the bullets are culled there.
    if (playerTooClose == 0) FireLightTankPattern(*this);
    return 0;
}

int Enemy::UpdateStage4Battleship() {
    return RunBattleshipLifeState(this, RunStage4BattleshipBehavior, RunStage4BattleshipDeathSequence);
}
