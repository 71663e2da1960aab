// MidBoss4: brakes down into the field and sways about that point while it
// fights its first bar in a loop of three patterns; a one-frame break sends
// it home at 2 px a frame, and it fights its second bar in a wide swing. Its
// one time limit runs from the spawn over both bars: once it is out, the
// craft rises away, still firing, and leaves without items or bonus. Every
// frame the movement runs first, then the time limit, then the phase.
#include <cstdint>
#include <limits>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "finalbosses/midboss4_patterns.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum MidBoss4MoveState : int32_t {
    MidBoss4MoveHome = -1,
    MidBoss4MoveEntry = 0,
    MidBoss4MoveSway = 1,
    MidBoss4MoveReturnHome = 2,
    MidBoss4MoveWideSwing = 3,
};

constexpr double kEntryDropSpeed = 6.0;
// 61 frames, 177 px down; its sway counts from 1.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 0, kEntryDropSpeed};
// It keeps the flight's velocity for one more frame after it snaps home.
constexpr ReturnFlight kReturnFlight = {2.0, 3.0, 0};
constexpr double kOutOfTimeClimb = -1.0;

int MoveMidBoss4(Enemy& e) {
    const int32_t t = e.moveTimer;
    switch (e.moveState) {
        case MidBoss4MoveEntry:
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.phase = EnemyPhaseAttack1;
                e.moveState = MidBoss4MoveSway;
            }
            break;
        case MidBoss4MoveSway:
            e.velX = 0.4 * GetCosDegrees(-0.4 * t);
            e.velY = 0.1 * GetSinDegrees(2 * t) + e.baseVelY;
            e.moveTimer += 1;
            break;
        case MidBoss4MoveReturnHome: e.aimAngle[0] = FlyEnemyHome(&e, kReturnFlight); break;
        case MidBoss4MoveWideSwing:
            e.velX = 2.5 * GetCosDegrees(2 * t) + e.baseVelX;
            e.velY = 0.3 * GetSinDegrees(t) + e.baseVelY;
            e.baseVelX = 0.8 * GetCosDegrees(t);
            e.moveTimer += 1;
            break;
        default: break;  // home: attack 2 starts the wide swing
    }
    return 0;
}

// ---- Phases -----------------------------------------------------------------

// The fans of pattern 1 come from the left gun in its first run and from the
// right gun in its second.
constexpr int32_t kFansFromLeft = 1;
constexpr int32_t kFansFromRight = 0;

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(61, 299, FireMidBoss4Pattern1, kFansFromLeft),
    ResetPatternAt(300),
    FireDuring(300, 539, FireMidBoss4Pattern1, kFansFromRight),
    ResetPatternAt(540),
    FireDuring(661, 1099, FireMidBoss4Pattern2),
    ResetPatternAt(1160),
    FireDuring(1161, 1399, FireMidBoss4Pattern3),
};
// From 1460 straight back to 0: a loop of 1461 frames.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 1461, AttackLoopRestartsAfterStep);

constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, 299, FireMidBoss4Pattern4),
    ResetPatternAt(300),
    // The last pattern runs for as long as the bar lasts.
    FireDuring(361, std::numeric_limits<int32_t>::max(), FireMidBoss4Pattern5),
};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 0, AttackLoopNever);

int RunMidBoss4Entry(Enemy&) { return 0; }  // the entry is movement state 0

int RunMidBoss4Attack1(Enemy& e) { return RunAttackTimeline(&e, kAttack1); }

int RunMidBoss4Break1(Enemy& e) {
    PlaySoundEffect(SoundEffectEnemyExplosion);
    e.EndEnemyPhase();
    SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
    // Without its side pods it flies home; attack 2 starts at phase timer 0.
    e.moveState = MidBoss4MoveReturnHome;
    e.phase = EnemyPhaseAttack2;
    return 0;
}

int RunMidBoss4Attack2(Enemy& e) {
    if (e.moveState == MidBoss4MoveHome) e.moveState = MidBoss4MoveWideSwing;
    return RunAttackTimeline(&e, kAttack2);
}

// 55 explosions on the even frames 0-108, a silent flash at 110, the kill at 130.
constexpr DeathSequence kDeathSequence = {0, 0, 110, EffectKindExplosion, 40, 30, 2.0, 110, -1, 130};
constexpr double kDeathSinkSpeed = 0.5;

int RunMidBoss4DeathSequence(Enemy& e) {
    e.velX = 0;
    e.velY = kDeathSinkSpeed;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateMidBoss4() {
    MoveMidBoss4(*this);
    // Out of time it rises a pixel a frame, whatever it sways in; the flight
    // home is not touched.
    if (phaseTimeLimit[0] == 0) baseVelY = kOutOfTimeClimb;
    switch (phase) {
        case EnemyPhaseEntry: RunMidBoss4Entry(*this); break;
        case EnemyPhaseAttack1: RunMidBoss4Attack1(*this); break;
        case EnemyPhaseBreak1: RunMidBoss4Break1(*this); break;
        case EnemyPhaseAttack2: RunMidBoss4Attack2(*this); break;
        case EnemyPhaseDeath: RunMidBoss4DeathSequence(*this); break;
        default: break;
    }
    return 0;
}
