/*
 * Carries out the shared enemy-behaviour helpers that the stage enemies, mid-bosses and bosses
 * call once per frame. Counters, accumulators and movement helpers change state that the caller
 * owns, through pointers. Gun helpers work out the muzzle and aim point from the enemy's current
 * centre, then pass each bullet to the bullet spawner tagged with the enemy's serial. The
 * attack-timeline and death-sequence runners step phaseTimer themselves, so a caller must not step
 * it again. Part placement looks parts up by partPool slot and skips empty slots.
 */
#include "combat/behavior_kit.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

// With cycleLength 3 and the counter at 0, three calls give 1, 2, then 3, which is reset to 0 and
// returns 1. So one call in three returns 1.
int32_t AdvanceCycleCounter(int32_t* counter, int32_t cycleLength) {
    *counter += 1;
    if (*counter < cycleLength) return 0;
    *counter = 0;
    return 1;
}

int32_t GetAlternateSign(int32_t v) { return GetSign(v % 2); }

int AddUnderCap(double* value, double step, double cap) {
    if (*value < cap) *value += step;
    return 0;
}

int AddUnderCap(int32_t* value, int32_t step, int32_t cap) {
    if (*value < cap) *value += step;
    return 0;
}

// Clamps into 0..2: for example, -1 gives 0 and 5 gives 2.
int32_t GetPatternRow(int32_t patternLevel) {
    if (patternLevel < 0) return 0;
    return patternLevel > 2 ? 2 : patternLevel;
}

// The test is strict, so a player exactly at reach counts as not too close.
int32_t IsPlayerTooClose(double x, double y, double reach) {
    return GetDistance(player.centerX, player.centerY, x, y) < reach ? 1 : 0;
}

int UpdatePlayerTooClose(Enemy* enemy) {
    enemy->playerTooClose = IsPlayerTooClose(enemy->centerX, enemy->centerY, enemy->width);
    return 0;
}

GunPoint GetGunMuzzle(const Enemy& enemy, const Gun& gun) {
    return {enemy.centerX + gun.muzzleX, enemy.centerY + gun.muzzleY};
}

GunPoint GetGunAimPoint(const Enemy& enemy, const Gun& gun) {
    // Any anchor value other than GunAnchorTop measures y from centerY.
    double fromY = gun.aimAnchor == GunAnchorTop ? enemy.posY : enemy.centerY;
    return {enemy.centerX + gun.aimX, fromY + gun.aimY};
}

double GetGunAim(const Enemy& enemy, const Gun& gun) {
    GunPoint from = GetGunAimPoint(enemy, gun);
    return GetAngleToPlayer(from.x, from.y);
}

double GetSnappedGunAim(const Enemy& enemy, const Gun& gun, int32_t step) {
    GunPoint from = GetGunAimPoint(enemy, gun);
    return GetSnappedAngleToPlayer(from.x, from.y, step);
}

int FireGun(const Enemy& enemy, const Gun& gun, int32_t kind, double angle, double speed) {
    GunPoint at = GetGunMuzzle(enemy, gun);
    SpawnEnemyBullet(at.x, at.y, kind, angle, speed, enemy.serial);
    return 0;
}

int FireFromPoint(const Enemy& enemy, const GunPoint& at, int32_t kind, double angle, double speed) {
    SpawnEnemyBullet(at.x, at.y, kind, angle, speed, enemy.serial);
    return 0;
}

int FireSpecialGun(const Enemy& enemy, const Gun& gun, int32_t kind, double angle, double speed,
                   double param1, double param2) {
    GunPoint at = GetGunMuzzle(enemy, gun);
    SpawnSpecialEnemyBullet(at.x, at.y, kind, angle, speed, enemy.serial, param1, param2);
    return 0;
}

int FireGunFan(const Enemy& enemy, const Gun& gun, int32_t kind, double baseAngle, OffsetSteps offsets,
               double speed) {
    // Each offset is added to the base as a whole number, so a fan keeps the base's fractional
    // part.
    for (int32_t o : offsets) FireGun(enemy, gun, kind, baseAngle + o, speed);
    return 0;
}

int SpawnExplosionRingPairs(double x, double y, int32_t kind) {
    for (int32_t a : ListOffsets(0, 320, 40)) {
        int32_t r = GetRandom(30);
        // The pair's drift angle is a itself, without r, so the drift direction ignores the bend
        // in y.
        SpawnEffect(x + 80 * GetCosDegrees(a), y + 80 * GetSinDegrees(a + r), kind, 0, 0);
        SpawnEffect(x + 120 * GetCosDegrees(a), y + 120 * GetSinDegrees(a + r), kind, a, 1.0);
    }
    return 0;
}

int SpawnBreakExplosionRing(double x, double y, int32_t kind) {
    SpawnEffect(x, y, kind, 0, 0);
    return SpawnExplosionRingPairs(x, y, kind);
}

// The integer cast truncates before halving: a width of 101.7 with a margin of 40 gives 101 / 2 -
// 40 = 10.
int32_t GetScatterSpread(double size, int32_t margin) { return static_cast<int32_t>(size) / 2 - margin; }

ScatterOffset DrawScatterOffset(int32_t spreadX, int32_t spreadY) {
    // Each draw is its own statement: the order of the random sequence is
    // part of every replay.
    int32_t x1 = GetRandom(spreadX);
    // Taking one draw from another centres each axis on 0, so the scatter leans neither way.
    int32_t x2 = GetRandom(spreadX);
    int32_t y1 = GetRandom(spreadY);
    int32_t y2 = GetRandom(spreadY);
    return {static_cast<double>(x1 - x2), static_cast<double>(y1 - y2)};
}

int SpawnDeathScatterExplosion(const Enemy& enemy, int32_t spreadX, int32_t spreadY, int32_t kind,
                               double speed) {
    ScatterOffset offset = DrawScatterOffset(spreadX, spreadY);
    int32_t angle = GetRandom(360);
    SpawnEffect(enemy.centerX + offset.dx, enemy.centerY + offset.dy, kind, angle, speed);
    return 0;
}

double FlyEnemyHome(Enemy* enemy, const ReturnFlight& flight) {
    // The velocity is set before the snap test, so on arrival it still holds this frame's heading
    // unless stopsOnArrival clears it.
    double heading = GetAngleToward(enemy->homeX, enemy->homeY, enemy->posX, enemy->posY);
    enemy->velX = flight.speed * GetCosDegrees(heading);
    enemy->velY = flight.speed * GetSinDegrees(heading);
    if (GetDistance(enemy->posX, enemy->posY, enemy->homeX, enemy->homeY) < flight.snapDistance) {
        enemy->posX = enemy->homeX;
        enemy->posY = enemy->homeY;
        if (flight.stopsOnArrival == 1) enemy->velX = enemy->velY = 0;
        enemy->moveState = -1;
        enemy->moveTimer = 0;
    }
    return heading;
}

int32_t BrakeEnemyIn(Enemy* enemy, const BrakeIn& brake) {
    // The moveTimer test reads the timer before either increment, so the drop speed is applied
    // only on the first frame of the drop.
    if (enemy->moveTimer == 0 && brake.dropSpeed != 0) enemy->velY = brake.dropSpeed;
    enemy->velY -= brake.brake;
    if (brake.countsBeforeTest == 1) enemy->moveTimer += 1;
    // With dropSpeed 3 and brake 1, velY goes 2, 1, 0, and the third frame is the arrival.
    int32_t arrived = enemy->velY <= 0 ? 1 : 0;
    if (arrived == 1) {
        if (brake.zeroesSpeed == 1) enemy->velY = 0;
        if (brake.restartsTimer == 1) enemy->moveTimer = 0;
    }
    if (brake.countsBeforeTest == 0) enemy->moveTimer += 1;
    return arrived;
}

int RunAttackTimeline(Enemy* enemy, const AttackTimeline& timeline) {
    for (int32_t i = 0; i < timeline.stepCount; ++i) {
        const AttackStep& step = timeline.steps[i];
        // A row is skipped unless phaseTimer lies within its window, both ends included. Every row
        // is checked every frame, so overlapping windows all run.
        if (enemy->phaseTimer < step.first || enemy->phaseTimer > step.last) continue;
        switch (step.kind) {
            case AttackStepPattern: step.pattern(*enemy, step.value); break;
            case AttackStepReset: enemy->ResetEnemyPattern(); break;
            case AttackStepResetWithSound:
                enemy->ResetEnemyPattern();
                PlaySoundEffect(step.value);
                break;
            case AttackStepMove: enemy->moveState = step.value; break;
            default: break;
        }
    }
    // With loopLength 100, the rows for frame 100 still run, then the timer goes to 0 and steps to
    // 1.
    if (timeline.loopRule == AttackLoopRestartsBeforeStep && enemy->phaseTimer == timeline.loopLength) {
        enemy->ResetEnemyPattern();
        enemy->phaseTimer = 0;
    }
    enemy->phaseTimer += 1;
    // With loopLength 100, the frame-99 rows run, the step reaches 100, and the reset leaves 0 for
    // the next frame. AttackLoopNever matches neither rule, so the timer keeps counting.
    if (timeline.loopRule == AttackLoopRestartsAfterStep && enemy->phaseTimer == timeline.loopLength) {
        enemy->ResetEnemyPattern();
        enemy->phaseTimer = 0;
    }
    return 0;
}

int32_t RunEnemyDeathSequence(Enemy* enemy, const DeathSequence& sequence) {
    const int32_t t = enemy->phaseTimer;
    // On frame 0 the order is the music, then intangibility, then the parts, then EndEnemyPhase.
    if (t == 0) {
        if (sequence.stopsMusic == 1) StopMusicPlayback();
        enemy->intangible = 1;
        if (sequence.killsParts == 1) enemy->KillEnemyParts(1, enemy->serial);
        enemy->EndEnemyPhase();
    }
    // With explosionsBefore 60, frames 0, 2, ..., 58 each give one explosion, 30 in all.
    if (t % 2 == 0 && t < sequence.explosionsBefore) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        SpawnDeathScatterExplosion(*enemy, GetScatterSpread(enemy->width, sequence.marginX),
                                   GetScatterSpread(enemy->height, sequence.marginY), sequence.explosionKind,
                                   sequence.explosionSpeed);
    }
    // The flash is tested before the kill, so a flashAt equal to killAt still flashes.
    if (t == sequence.flashAt) {
        SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
        if (sequence.flashSound >= 0) PlaySoundEffect(sequence.flashSound);
    }
    // The kill frame returns before the step, so phaseTimer stays at killAt.
    if (t == sequence.killAt) {
        enemy->KillEnemy();
        return 1;
    }
    enemy->phaseTimer += 1;
    return 0;
}

// Phases other than these three do nothing, and the return values of behavior and deathSequence
// are ignored.
int RunBattleshipLifeState(Enemy* enemy, int (*behavior)(Enemy&), int (*deathSequence)(Enemy&)) {
    switch (enemy->phase) {
        case EnemyPhaseEntry: enemy->phase = EnemyPhaseAttack1; break;
        case EnemyPhaseAttack1: behavior(*enemy); break;
        case EnemyPhaseDeath: deathSequence(*enemy); break;
        default: break;
    }
    return 0;
}

namespace {

constexpr int32_t kBattleshipItemEvery = 4;
constexpr int32_t kBattleshipExplosionsBefore = 60;
constexpr int32_t kBattleshipScatterMarginX = 40;
constexpr int32_t kBattleshipScatterMarginY = 30;
constexpr double kBattleshipSinkSpeed = 0.5;

}  // namespace

int32_t RunBattleshipDeathSequence(Enemy* enemy, int32_t frames) {
    const int32_t t = enemy->phaseTimer;
    if (t == 0) enemy->intangible = 1;
    // The velocity is rewritten every frame, so any movement the behaviour left behind is
    // overridden while the ship sinks.
    enemy->velX = 0;
    enemy->velY = kBattleshipSinkSpeed;
    if (t % kBattleshipItemEvery == 0) enemy->DropEnemyItem(ItemKindScore);
    if (t % 2 == 0 && t < kBattleshipExplosionsBefore) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        SpawnDeathScatterExplosion(*enemy, GetScatterSpread(enemy->width, kBattleshipScatterMarginX),
                                   GetScatterSpread(enemy->height, kBattleshipScatterMarginY), EffectKindExplosion,
                                   2.0);
    }
    // With frames 90, the kill comes at phaseTimer 89, after 90 calls counting frame 0.
    if (t == frames - 1) {
        enemy->KillEnemy();
        return 1;
    }
    enemy->phaseTimer += 1;
    return 0;
}

Enemy* GetLiveEnemyPart(int32_t slot) {
    // The bounds are checked before partPool is indexed, so a slot out of range returns nullptr
    // without being read.
    if (slot < 0 || slot >= kPartPoolSize || partPool[slot].active != 1) return nullptr;
    return &partPool[slot];
}

int PlaceEnemyPart(int32_t slot, double x, double y) {
    Enemy* part = GetLiveEnemyPart(slot);
    if (part == nullptr) return 0;
    part->posX = x;
    part->posY = y;
    return 0;
}

int PlaceEnemyPartAtSide(const Enemy& body, int32_t slot, int32_t side, double y) {
    Enemy* part = GetLiveEnemyPart(slot);
    if (part == nullptr) return 0;
    // Any side that is not positive, 0 included, puts the part at the body's left edge.
    part->posX = side > 0 ? body.posX + body.width - part->width : body.posX;
    part->posY = y;
    return 0;
}

int PlaceEnemyPartAtBottomCorner(const Enemy& body, int32_t slot, int32_t side, double lift) {
    Enemy* part = GetLiveEnemyPart(slot);
    if (part == nullptr) return 0;
    // With the body at posY 10, a height of 100, a part height of 20 and a lift of 5, the part's
    // top goes to 85.
    return PlaceEnemyPartAtSide(body, slot, side, body.posY + body.height - part->height - lift);
}
