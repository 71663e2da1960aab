// MidBoss5: fades in where it is spawned, fights its first bar on a loop of
// 2060 frames (sway at home, drift up and right, stand, fly home), breaks by
// destroying every other enemy, fights its second bar swaying at home, and
// dies with the stage music. Each bar has a time limit of its own. However it
// goes, stage 5 goes on with its second part (KillEnemy sees to that).
// Every frame the sway runs first, then the movement state, then the phase.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "finalbosses/midboss5_patterns.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum MidBoss5MoveState : int32_t {
    MidBoss5MoveHome = -1,
    MidBoss5MoveEntry = 0,
    MidBoss5MoveReturnHome = 1,
    MidBoss5MoveSway = 2,
    MidBoss5MoveDrift = 3,
    MidBoss5MoveFrozen = 4,
};

constexpr ReturnFlight kReturnFlight = {2.0, 3.0, 0};
// Up and to the right at 2 px a frame; over the 80 frames of the drift it
// carries the craft about 137 px right and 79 px up.
constexpr double kDriftHeading = 330;
constexpr double kDriftSpeed = 2.0;

int MoveMidBoss5(Enemy& e) {
    if (e.moveState == MidBoss5MoveSway || e.moveState == MidBoss5MoveDrift) {
        e.velX = 0.3 * GetCosDegrees(e.moveTimer / 2) + e.baseVelX;
        e.velY = 0.2 * GetSinDegrees(e.moveTimer) + e.baseVelY;
        e.moveTimer += 1;
    }
    switch (e.moveState) {
        case MidBoss5MoveReturnHome: e.aimAngle[0] = FlyEnemyHome(&e, kReturnFlight); break;
        case MidBoss5MoveSway: e.baseVelX = e.baseVelY = 0; break;
        case MidBoss5MoveDrift:
            e.heading = kDriftHeading;
            e.baseVelX = kDriftSpeed * GetCosDegrees(kDriftHeading);
            e.baseVelY = kDriftSpeed * GetSinDegrees(kDriftHeading);
            break;
        case MidBoss5MoveFrozen:
            e.baseVelX = e.baseVelY = e.velX = e.velY = 0;
            e.moveTimer = 0;
            break;
        default: break;  // the entry, and home: the velocity is left as it is
    }
    return 0;
}

// ---- Phases -----------------------------------------------------------------

constexpr int32_t kFadeStep = 3;  // 85 frames from clear to opaque

// An attack begins swaying at home, its phase timer from 0.
int BeginMidBoss5Attack(Enemy& e, int32_t phase) {
    e.moveState = MidBoss5MoveSway;
    e.phase = phase;
    e.phaseTimer = 0;
    return 0;
}

int RunMidBoss5Entry(Enemy& e) {
    if (e.phaseTimer == 0) {
        e.alpha = 0;
        e.homeX = e.posX;
        e.homeY = e.posY;
    }
    if (e.alpha < 255) {
        e.alpha += kFadeStep;
        e.intangible = 1;
    }
    if (e.alpha >= 255) {
        e.intangible = 0;
        BeginMidBoss5Attack(e, EnemyPhaseAttack1);
    } else {
        e.phaseTimer += 1;
    }
    return 0;
}

constexpr int32_t kHomeAgainFrom = 1600;

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 719, FireMidBoss5Pattern1),
    ResetPatternAt(720),
    MoveDuring(720, 720, MidBoss5MoveDrift),
    MoveDuring(800, 800, MidBoss5MoveFrozen),
    FireDuring(861, 1599, FireMidBoss5Pattern2),
    ResetPatternAt(kHomeAgainFrom),
    MoveDuring(kHomeAgainFrom, kHomeAgainFrom, MidBoss5MoveReturnHome),
    FireDuring(1761, 1999, FireMidBoss5Pattern3),
};
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2060, AttackLoopRestartsAfterStep);

int RunMidBoss5Attack1(Enemy& e) {
    // Back home from its stand, it sways again.
    if (e.phaseTimer > kHomeAgainFrom && e.moveState == MidBoss5MoveHome) e.moveState = MidBoss5MoveSway;
    RunAttackTimeline(&e, kAttack1);
    return 0;
}

// Where the lower left pod blows off: 80 px left of and 64 px below the centre.
constexpr double kPodX = -80;
constexpr double kPodY = 64;

int RunMidBoss5Break1(Enemy& e) {
    if (e.phaseTimer == 0) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        KillOtherEnemies(e.slotIndex);
        e.EndEnemyPhase();
        SpawnEffect(e.centerX, e.centerY, EffectKindShotHitD, 0, 0);
        SpawnExplosionRingPairs(e.centerX, e.centerY, EffectKindLargeExplosion);
        SpawnEffect(e.centerX + kPodX, e.centerY + kPodY, EffectKindLargeExplosion, 0, 0);
        e.pulseCounter = 0;
        e.bodyForm = 1;  // wounded, without its lower pods
        e.moveState = MidBoss5MoveReturnHome;
    }
    if (e.moveState == MidBoss5MoveHome) {
        BeginMidBoss5Attack(e, EnemyPhaseAttack2);
    } else {
        e.phaseTimer += 1;
    }
    return 0;
}

constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, INT32_MAX - 1, FireMidBoss5Pattern4),
};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 0, AttackLoopNever);

// 80 explosions on the even frames 0-158, a silent flash at 180, the kill at 200.
constexpr DeathSequence kDeathSequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, -1, 200};

int RunMidBoss5DeathSequence(Enemy& e) {
    e.moveState = MidBoss5MoveFrozen;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateMidBoss5() {
    MoveMidBoss5(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunMidBoss5Entry(*this); break;
        case EnemyPhaseAttack1: RunMidBoss5Attack1(*this); break;
        case EnemyPhaseBreak1: RunMidBoss5Break1(*this); break;
        case EnemyPhaseAttack2: RunAttackTimeline(this, kAttack2); break;
        case EnemyPhaseDeath: RunMidBoss5DeathSequence(*this); break;
        default: break;
    }
    return 0;
}
