// Stage-5 enemies: the Mines MidBoss5 throws, the weaving fighters, the
// side-sweeping, ring and fan craft. The battleship lives in
// stage5_battleship.cpp. Each driver sets the velocity for the next frame and
// opens its fire gate; each fire routine counts its own calls in
// patternTimer, so its timings run from the first gated frame.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

bool IsOnScreen(const Enemy& enemy) { return enemy.screenState == EnemyScreenStateOnScreen; }

// The craft hold their fire once they are this low (screen y of the centre).
constexpr double kWeavingFighterFireLine = 240;
constexpr double kCraftFireLine = 280;

// ---- Mine (type 26) ----------------------------------------------------------

enum MineMoveState : int32_t {
    MineMoveLaunch = 0,
    MineMoveBrake = 1,
    MineMoveWait = 2,
};

constexpr double kMineLaunchSpeed = 3.0;
constexpr double kMineBrake = 0.03;  // about 100 frames to a stop
constexpr int32_t kMineFuse = 20;    // frames it waits, stopped, before it goes off

struct MineRingLevel {
    int32_t directions;  // 0: no ring
    double speed;
};

constexpr MineRingLevel kMineRingLevels[] = {
    {0, 0.0},   // HEAVEN: only the blast
    {12, 3.5},  // ORIGINAL
    {15, 2.0},  // HELL
};

// A Mine that goes off by itself pays nothing: it counts as gone from the
// screen before it is removed.
int ExplodeMine(Enemy& e) {
    e.screenState = EnemyScreenStateExited;
    PlaySoundEffect(SoundEffectEnemyExplosion);
    SpawnEffect(e.centerX, e.centerY, EffectKindExplosion, 0, 0);
    const MineRingLevel& row = kMineRingLevels[GetPatternRow(e.patternLevel)];
    if (row.directions > 0)
        FireGunFan(e, kCenterGun, EnemyBulletKindMediumOrientedA, GetGunAim(e, kCenterGun),
                   ListRingDirections(row.directions), row.speed);
    e.KillEnemy();
    return 0;
}

// ---- WeavingFighter (type 27) --------------------------------------------------

// Its aim is cut down to a multiple of 12 degrees.
constexpr int32_t kWeavingFighterAimStep = 12;

struct WeavingFighterLevel {
    int32_t period;
    double speed;
};

constexpr WeavingFighterLevel kWeavingFighterLevels[] = {
    {40, 3.0},  // HEAVEN
    {18, 6.0},  // ORIGINAL
    {12, 3.0},  // HELL
};

int FireWeavingFighterPattern(Enemy& e) {
    const WeavingFighterLevel& row = kWeavingFighterLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.period))
        FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedB, GetSnappedGunAim(e, kCenterGun, kWeavingFighterAimStep),
                row.speed);
    e.patternTimer += 1;
    return 0;
}

// ---- SideSweepCraft (type 29) ----------------------------------------------------

constexpr double kSideSweepEntrySpeed = 5.5;
constexpr double kSideSweepTurn = 0.04;  // it turns back after about 137 frames
constexpr double kSideSweepDrift = 0.5;
constexpr int32_t kSideSweepWarmUp = 20;  // frames of the sweep before it opens fire
constexpr int32_t kSideSweepTickPeriod = 3;

// The side fans leave the centre down and to each side; the aimed stream
// leaves, and is aimed from, 16 px below it.
constexpr Gun kSideSweepStreamGun = MakeGun(0, 16);
constexpr double kSideSweepLeftFan = 130;
constexpr double kSideSweepRightFan = 50;

struct SideSweepLevel {
    int32_t fanFirst, fanLast, fanStep;
    int32_t fanSpeeds;                 // k = 0, 1, ...
    double fanSpeed, fanSpeedDivisor;  // fanSpeed + k / fanSpeedDivisor
    int32_t streamTicks;            // the first ticks of a volley that fire the stream
    int32_t streamSpread;           // 0: one bullet at the aim; n: three, at aim - n, aim, aim + n
    double streamSpeed, sideSpeed;  // + s/2 (one bullet) or + s/6 (three; the middle one at streamSpeed)
    double streamSpeedDivisor;
    int32_t volleyTicks;
};

constexpr SideSweepLevel kSideSweepLevels[] = {
    {-20, 20, 20, 2, 2.0, 5, 3, 0, 3.0, 0.0, 2, 20},  // HEAVEN
    {-20, 20, 20, 3, 4.0, 5, 5, 0, 4.5, 0.0, 2, 15},  // ORIGINAL
    {-60, 60, 15, 3, 2.0, 6, 5, 4, 2.8, 2.5, 6, 15},  // HELL
};

int FireSideSweepCraftPattern(Enemy& e) {
    const SideSweepLevel& row = kSideSweepLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kSideSweepTickPeriod)) {
        const int32_t s = e.shotCounter;
        if (s == 0) {
            e.aimAngle[0] = GetGunAim(e, kSideSweepStreamGun);
            for (int32_t o : ListOffsets(row.fanFirst, row.fanLast, row.fanStep)) {
                for (int32_t k = 0; k < row.fanSpeeds; ++k) {
                    const double speed = row.fanSpeed + k / row.fanSpeedDivisor;
                    FireGun(e, kCenterGun, EnemyBulletKindLargeOrientedC, kSideSweepLeftFan + o, speed);
                    FireGun(e, kCenterGun, EnemyBulletKindLargeOrientedC, kSideSweepRightFan + o, speed);
                }
            }
        }
        if (s < row.streamTicks) {
            const double rise = s / row.streamSpeedDivisor;
            if (row.streamSpread == 0) {
                FireGun(e, kSideSweepStreamGun, EnemyBulletKindLargeB, e.aimAngle[0], row.streamSpeed + rise);
            } else {
                FireGun(e, kSideSweepStreamGun, EnemyBulletKindLargeB, e.aimAngle[0] - row.streamSpread,
                        row.sideSpeed + rise);
                FireGun(e, kSideSweepStreamGun, EnemyBulletKindLargeB, e.aimAngle[0], row.streamSpeed + rise);
                FireGun(e, kSideSweepStreamGun, EnemyBulletKindLargeB, e.aimAngle[0] + row.streamSpread,
                        row.sideSpeed + rise);
            }
        }
        AdvanceCycleCounter(&e.shotCounter, row.volleyTicks);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- RingCraft (type 30) ---------------------------------------------------------

struct RingCraftLevel {
    int32_t directions;
    int32_t oddTurn;  // every second ring is turned by this
    int32_t rings;    // the first ticks of a volley that fire
    double speed;
};

// HEAVEN and ORIGINAL: volleys of aimed rings.
constexpr int32_t kRingCraftTickPeriod = 6;
constexpr int32_t kRingCraftVolleyTicks = 9;
constexpr RingCraftLevel kRingCraftLevels[] = {
    {12, 15, 3, 3.0},  // HEAVEN
    {15, 12, 6, 4.5},  // ORIGINAL
};

// HELL: a swaying fan that spares the 60 degrees about straight down, and a
// full ring aimed from 16 px above the muzzle; both ends of the ring are on
// one line, so it carries 37 bullets.
constexpr int32_t kRingCraftHellFanPeriod = 18;
constexpr double kRingCraftHellFanSpeed = 2.0;
constexpr int32_t kRingCraftHellRingPeriod = 30;
constexpr double kRingCraftHellRingSpeed = 3.0;
constexpr int32_t kRingCraftHellOddTurn = 5;
constexpr Gun kRingCraftHellRingGun = MakeGunAimedFrom(0, 0, 0, -16, GunAnchorCenter);

int FireRingCraftPattern(Enemy& e) {
    const int32_t level = GetPatternRow(e.patternLevel);
    if (level == DifficultyHell) {
        if (IsEveryNthCall(e.patternTimer, kRingCraftHellFanPeriod)) {
            const double sway = 10 * GetSinDegrees(10 * e.shotCounter);
            for (int32_t a : ListOffsets(-150, 150, 20))
                FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedB, 270 + a + sway, kRingCraftHellFanSpeed);
            e.shotCounter += 1;
        }
        if (IsEveryNthCall(e.patternTimer, kRingCraftHellRingPeriod)) {
            const double aim = GetGunAim(e, kRingCraftHellRingGun);
            const int32_t turn = kRingCraftHellOddTurn * (e.secondVolleyCounter % 2);
            for (int32_t a : ListOffsets(-180, 180, 10))
                FireGun(e, kRingCraftHellRingGun, EnemyBulletKindLargeOrientedA, aim + a + turn, kRingCraftHellRingSpeed);
            e.secondVolleyCounter += 1;
        }
    } else if (IsEveryNthCall(e.patternTimer, kRingCraftTickPeriod)) {
        const RingCraftLevel& row = kRingCraftLevels[level];
        const int32_t s = e.shotCounter;
        if (s == 0) e.aimAngle[0] = GetGunAim(e, kCenterGun);
        if (s < row.rings)
            for (int32_t a : ListRingDirections(row.directions))
                FireGun(e, kCenterGun, EnemyBulletKindSmall, e.aimAngle[0] + a + row.oddTurn * (s % 2), row.speed);
        AdvanceCycleCounter(&e.shotCounter, kRingCraftVolleyTicks);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- FanCraft (type 31) ------------------------------------------------------------

constexpr Gun kFanCraftGun = MakeGun(0, 40);
// HELL's wide fans leave the muzzle but are aimed from 32 px below it.
constexpr Gun kFanCraftHellGun = MakeGunAimedFrom(0, 40, 0, 72, GunAnchorCenter);

int FireFanCraftPattern(Enemy& e) {
    switch (GetPatternRow(e.patternLevel)) {
        case DifficultyHeaven:
            if (IsEveryNthCall(e.patternTimer, 60))
                FireGunFan(e, kFanCraftGun, EnemyBulletKindMediumOrientedA, GetGunAim(e, kFanCraftGun),
                           ListOffsets(-10, 10, 10), 3.0);
            break;
        case DifficultyOriginal:
            if (IsEveryNthCall(e.patternTimer, 30)) {
                const double aim = GetGunAim(e, kFanCraftGun);
                FireGunFan(e, kFanCraftGun, EnemyBulletKindMediumOrientedA, aim, ListOffsets(-10, 10, 10), 4.0);
                FireGunFan(e, kFanCraftGun, EnemyBulletKindMediumOrientedA, aim, ListOffsets(-5, 5, 10), 3.5);
            }
            break;
        default:
            if (IsEveryNthCall(e.patternTimer, 60)) {
                const double aim = GetGunAim(e, kFanCraftHellGun);
                FireGunFan(e, kFanCraftHellGun, EnemyBulletKindMediumOrientedA, aim, ListOffsets(-88, 88, 16), 2.2);
                FireGunFan(e, kFanCraftHellGun, EnemyBulletKindLargeA, aim, ListOffsets(-96, 96, 16), 2.4);
            }
            break;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- The two craft that come down swaying --------------------------------------------

constexpr double kCraftDescent = 1.0;
constexpr double kRingCraftSway = 0.2;
constexpr double kFanCraftSway = 0.4;

int DescendSwaying(Enemy& e, double sway, int (*pattern)(Enemy&)) {
    e.velY = kCraftDescent;
    e.velX = sway * GetCosDegrees(e.moveTimer);
    e.moveTimer += 1;
    if (IsOnScreen(e) && e.centerY < kCraftFireLine) pattern(e);
    return 0;
}

}  // namespace

int Enemy::UpdateMine() {
    switch (moveState) {
        case MineMoveLaunch:
            launchSpeed = kMineLaunchSpeed;
            moveState = MineMoveBrake;
            break;
        case MineMoveBrake:
            // Tested before the step, so the speed dips just below 0 for a
            // frame before it is held at 0.
            if (launchSpeed > 0) {
                launchSpeed -= kMineBrake;
                moveTimer += 1;
            } else {
                launchSpeed = 0;
                moveState = MineMoveWait;
                moveTimer = 0;
            }
            break;
        case MineMoveWait:
            if (moveTimer == kMineFuse) {
                ExplodeMine(*this);
                return 0;  // the record is cleared
            }
            moveTimer += 1;
            break;
        default:
            break;
    }
    velX = GetCosDegrees(variant) * launchSpeed;
    velY = GetSinDegrees(variant) * launchSpeed;
    return 0;
}

// A Mine shot down on screen fires nothing: only the one that goes off by
// itself leaves a ring.
int Enemy::HandleMineKill() { return 0; }

int Enemy::UpdateWeavingFighter() {
    UpdatePlayerTooClose(this);
    velX = 2 * GetCosDegrees(5 * moveTimer);
    velY = 1.0;
    moveTimer += 1;
    if (IsOnScreen(*this) && centerY < kWeavingFighterFireLine && playerTooClose == 0)
        FireWeavingFighterPattern(*this);
    return 0;
}

int Enemy::FireWeavingFighterDeathShot() {
    FireGunFan(*this, kCenterGun, EnemyBulletKindMediumOrientedA,
               GetSnappedGunAim(*this, kCenterGun, kWeavingFighterAimStep), ListOffsets(-3, 3, 3), 2.0);
    return 0;
}

int Enemy::UpdateSideSweepCraft() {
    // Variant 0 comes in from the left, variant 1 from the right; each
    // sweeps across, turns and leaves on the side it came from.
    const double side = variant == 0 ? 1 : -1;
    switch (moveState) {
        case 0:
            velY = kSideSweepDrift;
            velX = side * kSideSweepEntrySpeed;
            moveState = 1;
            break;
        case 1:
            velX -= side * kSideSweepTurn;
            if (IsOnScreen(*this) && moveTimer > kSideSweepWarmUp) FireSideSweepCraftPattern(*this);
            moveTimer += 1;
            break;
        default:
            break;
    }
    return 0;
}

int Enemy::UpdateRingCraft() { return DescendSwaying(*this, kRingCraftSway, FireRingCraftPattern); }

int Enemy::UpdateFanCraft() { return DescendSwaying(*this, kFanCraftSway, FireFanCraftPattern); }
