// Boss3: a body with a core hanging below it. It brakes into the field and
// fights three bars: attack 1 drifts and sways through five patterns; after
// break 1 it flies home and rises away, leaving the core behind as a gun and
// a target of its own; after break 2 the core is gone and attack 3 runs
// with the body's second picture; then a 201-frame death sequence whose kill
// clears the stage. Every frame the sway runs first, then the core follows
// the body, then the movement state and last the phase, so a velocity or
// state set here acts from the next frame.
#include "bosses/boss3_patterns.h"
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum Boss3MoveState : int32_t {
    Boss3MoveArrived = -1,
    Boss3MoveEntry = 0,
    Boss3MoveSway = 1,
    Boss3MoveDriftLeft = 2,
    Boss3MoveDriftRight = 3,
    Boss3MoveReturnHome = 4,
    Boss3MoveDriftUp = 5,
    Boss3MoveHold = 6,
    Boss3MoveRise = 7,
};

constexpr double kEntryDropSpeed = 4.4;
// 89 updates; moveTimer runs on, so the sway continues from the entry's count.
constexpr BrakeIn kEntryBrake = {0.05, 1, 0, 0, kEntryDropSpeed};
// Slow, so it stops dead on arrival.
constexpr ReturnFlight kReturnFlight = {1.0, 2.0, 1};
constexpr double kCoreBelowBody = 64;

constexpr double kSwayX = 0.2, kSwayY = 0.2;
constexpr double kWideSwayX = 0.5;  // attack 2, without the core
constexpr double kDriftSpeed = 1.0;
constexpr double kRiseSpeed = -1.0;

bool Sways(int32_t moveState) {
    return moveState >= Boss3MoveSway && moveState != Boss3MoveReturnHome && moveState != Boss3MoveHold &&
           moveState != Boss3MoveRise;
}

int SwayBoss3(Enemy& e) {
    if (!Sways(e.moveState)) return 0;
    // Across at half the angle of the up and down.
    const int32_t h = e.moveTimer / 2;
    if (e.phase == EnemyPhaseAttack2) {
        e.velX = kWideSwayX * GetCosDegrees(h);
        e.velY = kSwayY * GetSinDegrees(e.moveTimer);
    } else {
        e.velX = kSwayX * GetCosDegrees(h) + e.baseVelX;
        e.velY = kSwayY * GetSinDegrees(e.moveTimer) + e.baseVelY;
    }
    e.moveTimer += 1;
    return 0;
}

int MoveBoss3(Enemy& e) {
    switch (e.moveState) {
        case Boss3MoveEntry:
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                // Where it comes to rest is home for the flights back.
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.coreCenterX = e.centerX;
                e.coreCenterY = e.centerY;
                e.phase = EnemyPhaseAttack1;
                e.moveState = Boss3MoveSway;
            }
            break;
        case Boss3MoveSway: e.baseVelX = e.baseVelY = 0; break;
        // The drifts set one component and leave the other.
        case Boss3MoveDriftLeft: e.baseVelX = -kDriftSpeed; break;
        case Boss3MoveDriftRight: e.baseVelX = kDriftSpeed; break;
        case Boss3MoveDriftUp: e.baseVelY = -kDriftSpeed; break;
        case Boss3MoveReturnHome: e.heading = FlyEnemyHome(&e, kReturnFlight); break;
        case Boss3MoveHold: e.baseVelX = e.baseVelY = 0; break;  // the velocity keeps its value
        case Boss3MoveRise:
            e.baseVelX = 0;
            e.velY = kRiseSpeed;
            e.moveTimer = 0;
            break;
        default: break;  // arrived home: the phase code moves it on
    }
    return 0;
}

// ---- Attack timelines ----------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 359, FireBoss3Pattern1),
    ResetPatternAt(360),
    MoveDuring(401, 429, Boss3MoveDriftLeft),  // until the sway at 440
    MoveDuring(440, 579, Boss3MoveSway),
    FireDuring(440, 579, FireBoss3Pattern2),
    ResetPatternAt(580),
    MoveDuring(580, 580, Boss3MoveReturnHome),
    FireDuring(581, 699, FireBoss3Pattern3),
    ResetPatternAt(700),
    MoveDuring(730, 769, Boss3MoveDriftUp),
    MoveDuring(770, 770, Boss3MoveSway),
    FireDuring(771, 889, FireBoss3Pattern4, 0),
    ResetPatternAt(890),
    MoveDuring(891, 959, Boss3MoveDriftRight),
    MoveDuring(960, 1099, Boss3MoveSway),
    FireDuring(960, 1099, FireBoss3Pattern5),
    ResetPatternAt(1100),
    MoveDuring(1101, 1149, Boss3MoveDriftLeft),  // until the sway at 1151
    MoveDuring(1151, 1339, Boss3MoveSway),
    FireDuring(1151, 1339, FireBoss3Pattern4, 1),
    MoveDuring(1350, 1350, Boss3MoveReturnHome),
};
// It starts over only once it is home again after 1350, however long that takes.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 0, AttackLoopNever);
constexpr int32_t kAttack1HomeWindowFirst = 581, kAttack1HomeWindowLast = 699;
constexpr int32_t kAttack1RestartAfter = 1350;

constexpr int32_t kAttack2RiseFrames = 80;
constexpr int32_t kForever = 0x7fffffff;
constexpr AttackStep kAttack2Steps[] = {
    MoveDuring(0, kAttack2RiseFrames - 1, Boss3MoveRise),
    MoveDuring(kAttack2RiseFrames, kForever, Boss3MoveSway),
    FireDuring(kAttack2RiseFrames, kForever, FireBoss3Pattern6),
};
// No loop: pattern 6 runs for as long as the bar lasts.
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 0, AttackLoopNever);

constexpr int32_t kAttack3SecondPictureAt = 10;
constexpr AttackStep kAttack3Steps[] = {
    FireDuring(201, 359, FireBoss3Pattern7),
    ResetPatternAt(360),
    FireDuring(421, 479, FireBoss3Pattern8),
    ResetPatternAt(480),
    FireDuring(601, 1899, FireBoss3Pattern9),
};
constexpr AttackTimeline kAttack3 = MakeAttackTimeline(kAttack3Steps, 1900, AttackLoopRestartsAfterStep);

// ---- Phases ------------------------------------------------------------------------

int RunBoss3Attack1(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (e.moveState == Boss3MoveArrived) {
        if (t >= kAttack1HomeWindowFirst && t <= kAttack1HomeWindowLast) e.moveState = Boss3MoveSway;
        if (t > kAttack1RestartAfter) {
            // Home again: the loop starts over, at 1 after the step below.
            e.moveState = Boss3MoveSway;
            e.phaseTimer = 0;
            e.ResetEnemyPattern();
        }
    }
    return RunAttackTimeline(&e, kAttack1);
}

int RunBoss3Break1(Enemy& e) {
    if (e.phaseTimer == 0) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        e.EndEnemyPhase();
        SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
        e.moveState = Boss3MoveReturnHome;
    }
    e.phaseTimer += 1;
    // The break lasts the flight home, the core still hanging below.
    if (e.moveState == Boss3MoveArrived) {
        e.moveState = Boss3MoveHold;
        e.phase = EnemyPhaseAttack2;
        e.phaseTimer = 0;
    }
    return 0;
}

int RunBoss3Attack2(Enemy& e) { return RunAttackTimeline(&e, kAttack2); }

int RunBoss3Break2(Enemy& e) {
    if (e.phaseTimer == 0) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        e.EndEnemyPhase();
        // The core goes up where it was left.
        SpawnBreakExplosionRing(e.coreCenterX, e.coreCenterY, EffectKindLargeExplosion);
        e.bodyForm = 1;
        e.moveState = Boss3MoveReturnHome;
    }
    e.phaseTimer += 1;
    if (e.moveState == Boss3MoveArrived) {
        SpawnEffect(e.centerX, e.centerY, EffectKindRedColumn, 0, 0);
        e.moveState = Boss3MoveSway;
        e.phase = EnemyPhaseAttack3;
        e.phaseTimer = 0;
    }
    return 0;
}

int RunBoss3Attack3(Enemy& e) {
    if (e.phaseTimer == kAttack3SecondPictureAt) e.bodyForm = 2;
    return RunAttackTimeline(&e, kAttack3);
}

// 80 explosions on the even frames 0-158, a silent flash at 180, the kill at 200.
constexpr DeathSequence kDeathSequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, -1, 200};

int RunBoss3DeathSequence(Enemy& e) {
    // No more sway: the last one's velocity carries it slowly on.
    e.moveState = Boss3MoveHold;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateBoss3() {
    SwayBoss3(*this);
    // From attack 2 on the core stays where it was.
    if (phase < EnemyPhaseAttack2) {
        coreCenterX = centerX;
        coreCenterY = centerY + kCoreBelowBody;
    }
    MoveBoss3(*this);
    switch (phase) {
        case EnemyPhaseAttack1: RunBoss3Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss3Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss3Attack2(*this); break;
        case EnemyPhaseBreak2: RunBoss3Break2(*this); break;
        case EnemyPhaseAttack3: RunBoss3Attack3(*this); break;
        case EnemyPhaseDeath: RunBoss3DeathSequence(*this); break;
        default: break;  // the entry is movement state 0; phases 6 and 7 are never reached
    }
    return 0;
}
