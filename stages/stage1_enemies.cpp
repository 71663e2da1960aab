// Stage-1 enemies: the fighters and craft of stage 1 (SmallFighter and
// HomingFighter fly on in later stages, VolleyCraft in stage 2) and the two
// inert ground objects. Each driver sets the velocity for the next frame and
// opens its fire gate; each fire routine counts its own calls in
// patternTimer, so its timings run from the first gated frame, not the spawn.
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "combat/behavior_kit.h"

namespace {

bool IsOnScreen(const Enemy& enemy) { return enemy.screenState == EnemyScreenStateOnScreen; }

// ---- SmallFighter (type 0) -------------------------------------------------

struct SmallFighterLevel {
    int32_t firesOnce;  // 1: one shot only, on the call numbered period
    int32_t period;
    double speed, speedPerStage;
};

constexpr SmallFighterLevel kSmallFighterLevels[] = {
    {1, 40, 1.5, 0.2},  // HEAVEN
    {0, 40, 3.5, 0.5},  // ORIGINAL
    {0, 24, 3.0, 0.5},  // HELL
};

int FireSmallFighterPattern(Enemy& e) {
    const SmallFighterLevel& row = kSmallFighterLevels[GetPatternRow(e.patternLevel)];
    bool fires = row.firesOnce == 1 ? e.patternTimer == row.period : IsEveryNthCall(e.patternTimer, row.period);
    if (fires) {
        // The stage was noted in patternExtra by the driver.
        double speed = row.speed + row.speedPerStage * e.patternExtra;
        FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedB, GetGunAim(e, kCenterGun), speed);
    }
    e.patternTimer += 1;
    return 0;
}

// Variant 2 drops in fast, brakes, hovers until 120 frames after its spawn
// and then dives, drifting toward the player's side. The steps run in order,
// so a state is also worked on the frame it is entered.
constexpr BrakeIn kSmallFighterDiveBrake = {0.1, 1, 0, 0, 6.0};

int RunSmallFighterDive(Enemy& e) {
    if (e.moveState == 0 && BrakeEnemyIn(&e, kSmallFighterDiveBrake) == 1) e.moveState = 1;
    if (e.moveState == 1) {
        e.velY = 0.1;
        if (e.moveTimer == 120) {
            e.moveState = 2;
            e.moveTimer = 0;
        }
        e.moveTimer += 1;
    }
    if (e.moveState == 2) {
        AddUnderCap(&e.velY, 0.1, 3.0);
        e.velX = GetCosDegrees(GetGunAim(e, kCenterGun));
    }
    return 0;
}

// ---- SpreadGunship (type 1) ------------------------------------------------

// moveTimer runs on through the brake.
constexpr BrakeIn kSpreadGunshipBrake = {0.1, 1, 0, 1};

// The stream gun takes turns between volleys: right on odd volleys, left on
// even ones. The spread leaves 24 px below the centre but is aimed from 24 px
// below the sprite's top.
constexpr Gun kSpreadGunshipLeftGun = MakeGun(-40, 16);
constexpr Gun kSpreadGunshipRightGun = MakeGun(40, 16);
constexpr Gun kSpreadGunshipSpreadGun = MakeGunAimedFrom(0, 24, 0, 24, GunAnchorTop);

// Ticks of a volley; the spread comes on the fifth tick of every third volley.
constexpr int32_t kSpreadGunshipVolleyTicks = 8;
constexpr int32_t kSpreadGunshipSpreadTick = 5;
constexpr int32_t kSpreadGunshipSpreadEvery = 3;

struct SpreadGunshipLevel {
    int32_t tickPeriod;
    int32_t streamTicks;      // the first ticks of a volley that fire the stream
    int32_t streamSilent;     // SoundEffectSilent asked for with each stream shot
    int32_t streamCount;      // stream bullets per tick, at aimAngle[0] plus the offsets
    double streamOffsets[5];
    double streamSpeeds[5];
    int32_t spreadSilent;     // SoundEffectSilent asked for with the spread
    int32_t spreadFirst, spreadLast, spreadStep;
    int32_t spreadSpeedCount;  // speeds of each offset, rising
    double spreadSpeeds[5];
    int32_t spreadSplit;       // 0: one bullet per offset and speed; n: two, at offset - n and + n
};

constexpr SpreadGunshipLevel kSpreadGunshipLevels[] = {
    // HEAVEN: 9 bullets in the spread
    {6, 3, 0, 1, {0}, {2.0}, 1, -48, 48, 48, 3, {2.4, 2.9, 3.4}, 0},
    // ORIGINAL: 15
    {4, 5, 1, 1, {0}, {5.0}, 1, -48, 48, 24, 3, {4.0, 4.5, 5.0}, 0},
    // HELL: 70
    {4, 5, 0, 5, {-50, 0, 50, -60, 60}, {4.0, 4.0, 4.0, 3.6, 3.6}, 0, -60, 60, 20, 5, {3.0, 3.5, 4.0, 4.5, 5.0}, 2},
};

int FireSpreadGunshipSpread(Enemy& e, const SpreadGunshipLevel& row) {
    e.aimAngle[1] = GetGunAim(e, kSpreadGunshipSpreadGun);
    if (row.spreadSilent == 1) PlaySoundEffect(SoundEffectSilent);
    for (int32_t o : ListOffsets(row.spreadFirst, row.spreadLast, row.spreadStep)) {
        for (int32_t i = 0; i < row.spreadSpeedCount; ++i) {
            double speed = row.spreadSpeeds[i];
            if (row.spreadSplit == 0) {
                FireGun(e, kSpreadGunshipSpreadGun, EnemyBulletKindMediumA, e.aimAngle[1] + o, speed);
            } else {
                FireGun(e, kSpreadGunshipSpreadGun, EnemyBulletKindMediumA, e.aimAngle[1] + o - row.spreadSplit, speed);
                FireGun(e, kSpreadGunshipSpreadGun, EnemyBulletKindMediumA, e.aimAngle[1] + o + row.spreadSplit, speed);
            }
        }
    }
    return 0;
}

int FireSpreadGunshipPattern(Enemy& e) {
    const SpreadGunshipLevel& row = kSpreadGunshipLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        const Gun& stream = e.volleyCounter % 2 != 0 ? kSpreadGunshipRightGun : kSpreadGunshipLeftGun;
        // A volley goes where the player was at its first tick.
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, stream);
        if (e.shotCounter < row.streamTicks) {
            if (row.streamSilent == 1) PlaySoundEffect(SoundEffectSilent);
            for (int32_t i = 0; i < row.streamCount; ++i)
                FireGun(e, stream, EnemyBulletKindMediumOrientedB, e.aimAngle[0] + row.streamOffsets[i],
                        row.streamSpeeds[i]);
        }
        e.shotCounter += 1;
        if (e.shotCounter == kSpreadGunshipSpreadTick && e.volleyCounter % kSpreadGunshipSpreadEvery == 0)
            FireSpreadGunshipSpread(e, row);
        if (e.shotCounter == kSpreadGunshipVolleyTicks) {
            e.shotCounter = 0;
            e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- HomingFighter (type 2) ------------------------------------------------

struct HomingFighterLevel {
    int32_t firesOnce;        // 1: one shot only, on the call numbered period
    int32_t period;           // on stage 1; shorter by periodPerStage each stage after
    int32_t periodPerStage;
    int32_t bulletCount;
    double offsets[3];
    double speed, speedPerStage;
};

constexpr HomingFighterLevel kHomingFighterLevels[] = {
    {1, 20, 0, 1, {0}, 2.0, 0.0},           // HEAVEN
    {0, 80, 20, 1, {0}, 4.0, 0.5},          // ORIGINAL: 80, 60, 40, 20, 10 calls
    {0, 60, 10, 3, {-2, 0, 2}, 3.5, 0.3},   // HELL: 60, 50, 40, 30, 20 calls
};

// A period that the stages have worn down to nothing counts as 10.
constexpr int32_t kHomingFighterShortestPeriod = 10;

int32_t GetHomingFighterPeriod(const HomingFighterLevel& row, int32_t stage) {
    int32_t n = row.period - row.periodPerStage * (stage - 1);
    return n <= 0 ? kHomingFighterShortestPeriod : n;
}

int FireHomingFighterPattern(Enemy& e) {
    const HomingFighterLevel& row = kHomingFighterLevels[GetPatternRow(e.patternLevel)];
    int32_t s = stageState.stage;
    bool fires = row.firesOnce == 1 ? e.patternTimer == row.period
                                    : IsEveryNthCall(e.patternTimer, GetHomingFighterPeriod(row, s));
    if (fires) {
        e.aimAngle[0] = GetGunAim(e, kCenterGun);
        double speed = row.speed + row.speedPerStage * (s - 1);
        for (int32_t i = 0; i < row.bulletCount; ++i)
            FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, e.aimAngle[0] + row.offsets[i], speed);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- BurstCraft (type 3) ---------------------------------------------------

constexpr Gun kBurstCraftGun = MakeGun(0, -20);
// The gun is silent for its first 21 gated calls.
constexpr int32_t kBurstCraftWarmUp = 20;

struct BurstCraftLevel {
    int32_t tickPeriod;
    int32_t cycle;        // ticks before the burst starts over
    int32_t firingTicks;  // the first ticks of a cycle that fire
};

constexpr BurstCraftLevel kBurstCraftLevels[] = {
    {3, 20, 3},  // HEAVEN
    {5, 12, 5},  // ORIGINAL
    {5, 12, 5},  // HELL
};

int FireBurstCraftTick(Enemy& e, int32_t level) {
    double aim = e.aimAngle[0];
    int32_t k = e.shotCounter;
    switch (level) {
        case DifficultyHeaven:
            FireGun(e, kBurstCraftGun, EnemyBulletKindMediumOrientedA, aim, 1.5 + k / 5.0);
            break;
        case DifficultyOriginal:
            if (k == 0) {
                // Two pairs of side shots open every burst.
                FireGun(e, kBurstCraftGun, EnemyBulletKindMediumB, aim - 30, 4.5);
                FireGun(e, kBurstCraftGun, EnemyBulletKindMediumB, aim - 30, 5.0);
                FireGun(e, kBurstCraftGun, EnemyBulletKindMediumB, aim + 30, 4.5);
                FireGun(e, kBurstCraftGun, EnemyBulletKindMediumB, aim + 30, 5.0);
            }
            FireGun(e, kBurstCraftGun, EnemyBulletKindMediumOrientedA, aim, 4.5 + k / 4.0);
            break;
        default:
            FireGunFan(e, kBurstCraftGun, EnemyBulletKindSmall, aim, ListOffsets(-50, 50, 25), 4.0);
            break;
    }
    return 0;
}

int FireBurstCraftPattern(Enemy& e) {
    int32_t level = GetPatternRow(e.patternLevel);
    const BurstCraftLevel& row = kBurstCraftLevels[level];
    if (IsEveryNthCallAfter(e.patternTimer, row.tickPeriod, kBurstCraftWarmUp)) {
        if (e.shotCounter == 0) e.aimAngle[0] = GetGunAim(e, kBurstCraftGun);
        if (e.shotCounter < row.firingTicks) FireBurstCraftTick(e, level);
        AdvanceCycleCounter(&e.shotCounter, row.cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- TriGunCraft (type 4) --------------------------------------------------

// It leaves the brake with its last, slightly negative speed, and its sway
// counts from 1.
constexpr BrakeIn kTriGunCraftBrake = {0.2, 0, 1, 0};

constexpr Gun kTriGunCraftCentreGun = MakeGun(0, 16);
constexpr Gun kTriGunCraftLeftGun = MakeGun(-40, 20);
constexpr Gun kTriGunCraftRightGun = MakeGun(40, 20);

struct TriGunCraftLevel {
    int32_t tickPeriod;
    int32_t cycle;        // ticks of a cycle (1: every tick fires)
    int32_t firingTicks;
    int32_t kind;
    double centreSpeed;
    int32_t sideGuns;     // 1: the left and right guns fire too
    double sideSpeed;
};

constexpr TriGunCraftLevel kTriGunCraftLevels[] = {
    {60, 1, 1, EnemyBulletKindLargeB, 3.0, 0, 0.0},        // HEAVEN
    {60, 1, 1, EnemyBulletKindLargeB, 5.0, 1, 4.5},        // ORIGINAL
    {3, 30, 3, EnemyBulletKindLargeOrientedC, 5.0, 1, 4.0},  // HELL
};

int FireTriGunCraftPattern(Enemy& e) {
    const TriGunCraftLevel& row = kTriGunCraftLevels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        // The centre gun re-aims on every tick, the side guns only when they fire.
        e.aimAngle[0] = GetGunAim(e, kTriGunCraftCentreGun);
        if (e.shotCounter < row.firingTicks) {
            FireGunFan(e, kTriGunCraftCentreGun, row.kind, e.aimAngle[0], ListOffsets(-40, 40, 40), row.centreSpeed);
            if (row.sideGuns == 1) {
                e.aimAngle[1] = GetGunAim(e, kTriGunCraftLeftGun);
                e.aimAngle[2] = GetGunAim(e, kTriGunCraftRightGun);
                for (int32_t o : ListOffsets(-30, 30, 60)) {
                    FireGun(e, kTriGunCraftLeftGun, row.kind, e.aimAngle[1] + o, row.sideSpeed);
                    FireGun(e, kTriGunCraftRightGun, row.kind, e.aimAngle[2] + o, row.sideSpeed);
                }
            }
        }
        AdvanceCycleCounter(&e.shotCounter, row.cycle);
    }
    e.patternTimer += 1;
    return 0;
}

// ---- VolleyCraft (type 5) --------------------------------------------------

struct VolleyCraftLevel {
    int32_t tickPeriod;
    int32_t cycle;
    int32_t firingTicks;  // ticks of a cycle that fire, each aimed afresh
    double speed;         // of the first tick; each later one is faster by k / 5
};

constexpr VolleyCraftLevel kVolleyCraftLevels[] = {
    {3, 20, 2, 2.5},  // HEAVEN
    {3, 20, 4, 4.5},  // ORIGINAL
    {60, 1, 1, 3.0},  // HELL: two fans at once
};

int FireVolleyCraftPattern(Enemy& e) {
    int32_t level = GetPatternRow(e.patternLevel);
    const VolleyCraftLevel& row = kVolleyCraftLevels[level];
    if (IsEveryNthCall(e.patternTimer, row.tickPeriod)) {
        if (e.shotCounter < row.firingTicks) {
            double aim = GetGunAim(e, kCenterGun);
            if (level == DifficultyHell) {
                FireGunFan(e, kCenterGun, EnemyBulletKindMediumOrientedB, aim, ListOffsets(-40, 40, 20), row.speed);
                FireGunFan(e, kCenterGun, EnemyBulletKindMediumOrientedB, aim, ListOffsets(-30, 30, 20), 2.5);
            } else {
                FireGunFan(e, kCenterGun, EnemyBulletKindMediumOrientedA, aim, ListOffsets(-30, 30, 30),
                           row.speed + e.shotCounter / 5.0);
            }
        }
        AdvanceCycleCounter(&e.shotCounter, row.cycle);
    }
    e.patternTimer += 1;
    return 0;
}

}  // namespace

int Enemy::UpdateSmallFighter() {
    UpdatePlayerTooClose(this);
    patternExtra = stageState.stage;
    int32_t gate = 0;
    switch (variant) {
        case 0:
            velY = 2.0;
            velX = 2 * GetSinDegrees(4 * moveTimer);
            moveTimer += 1;
            gate = IsOnScreen(*this) && posY < 340;
            break;
        case 1:
            velY = 2.0;
            velX = 2 * GetSinDegrees(-4 * moveTimer);
            moveTimer += 1;
            gate = IsOnScreen(*this) && posY < 290 && playerTooClose == 0;
            break;
        case 2:
            RunSmallFighterDive(*this);
            gate = moveState >= 1 && posY < 340 && playerTooClose == 0;
            break;
        default:
            break;
    }
    if (gate) FireSmallFighterPattern(*this);
    return 0;
}

int Enemy::UpdateSpreadGunship() {
    switch (moveState) {
        case 0:
            if (moveTimer == 0) {
                directionSign = variant == 0 ? 1 : variant == 1 ? -1 : 0;
                velY = 5.0;
            }
            if (BrakeEnemyIn(this, kSpreadGunshipBrake) == 1) moveState = 1;
            break;
        case 1:
            velX = 0.3 * directionSign * GetCosDegrees(moveTimer);
            velY = 0.2 * GetSinDegrees(2 * moveTimer);
            moveTimer += 1;
            // moveTimer runs on from the spawn, so the hover ends 500 frames after it.
            if (moveTimer > 500) moveState = 2;
            break;
        case 2:
            velY = -1.0;  // velX keeps its last sway
            break;
        default:
            break;
    }
    if (IsOnScreen(*this) && moveState >= 1) FireSpreadGunshipPattern(*this);
    return 0;
}

int Enemy::UpdateHomingFighter() {
    UpdatePlayerTooClose(this);
    double aim = GetGunAim(*this, kCenterGun);
    velX = 2 * GetCosDegrees(aim);
    velY = GetSinDegrees(aim) + 2 + 0.3 * (stageState.stage - 1);
    if (IsOnScreen(*this) && posY < 340 && playerTooClose == 0) FireHomingFighterPattern(*this);
    return 0;
}

int Enemy::UpdateBurstCraft() {
    velX = 0;
    velY = 1.5;
    if (IsOnScreen(*this) && posY < 240) FireBurstCraftPattern(*this);
    return 0;
}

int Enemy::UpdateTriGunCraft() {
    if (moveState == 0) {
        if (moveTimer == 0) {
            // It sways toward the middle of the field first.
            directionSign = centerX < 320 ? 1 : -1;
            velY = 6.0;
        }
        if (BrakeEnemyIn(this, kTriGunCraftBrake) == 1) moveState = 1;
    } else if (moveState == 1) {
        velY = 0.5;
        velX = 0.5 * directionSign * GetCosDegrees(moveTimer);
        moveTimer += 1;
    }
    if (moveState == 1 && posY < 240) FireTriGunCraftPattern(*this);
    return 0;
}

int Enemy::UpdateVolleyCraft() {
    velX = 0.5 * GetSign(variant) * GetCosDegrees(moveTimer);
    velY = 1.2;
    if (centerY < 340) FireVolleyCraftPattern(*this);
    moveTimer += 1;
    return 0;
}

// The ground objects ride with the scenery and never fire.
int Enemy::UpdateGroundDecoration() {
    velY = stageState.scrollSpeed;
    return 0;
}

int Enemy::UpdateWreckage() {
    velY = stageState.scrollSpeed;
    return 0;
}

int Enemy::FireSmallFighterDeathShot() {
    FireGun(*this, kCenterGun, EnemyBulletKindMediumOrientedA, GetGunAim(*this, kCenterGun),
            3 + 0.5 * stageState.stage);
    return 0;
}

int Enemy::FireHomingFighterDeathShot() {
    FireGun(*this, kCenterGun, EnemyBulletKindMediumOrientedB, GetGunAim(*this, kCenterGun), 2.5);
    return 0;
}
