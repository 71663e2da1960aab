// Boss4: brakes down until only its lower half shows, floats with a gentle
// sway and fights three bars. For its second it turns upside down (the
// drawing turns the sprite; the boss is intangible while it goes over), and
// for its third it turns back, waiting for the drawing to have it upright
// before it fires again. Each break flies it home at 1 px a frame; the first
// speeds the scroll up for the rest of the stage. Every frame the sway runs
// first, then the movement state, then the action of the phase, so a
// velocity set here is used by the next frame's move.
#include "bosses/boss4_patterns.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum Boss4MoveState : int32_t {
    Boss4MoveArrived = -1,
    Boss4MoveEntry = 0,
    Boss4MoveSway = 1,
    Boss4MoveDriftDown = 2,
    Boss4MoveReturnHome = 3,
    Boss4MoveDriftUp = 4,
    Boss4MoveDying = 6,  // the sway goes on with the drift last set
};

// 81 frames, 158 px down: home is the top-left corner at (160, -42).
constexpr double kEntryDropSpeed = 4.0;
constexpr double kEntryBrake = 0.05;
// Slow, and it stops dead on home.
constexpr ReturnFlight kReturnFlight = {1.0, 2.0, 1};
constexpr double kDriftSpeed = 1.0;

// The sway is wider in attack 3.
constexpr double kSwayX = 0.3, kWideSwayX = 1.0, kSwayY = 0.2;

int SwayBoss4(Enemy& e) {
    if (e.moveState == Boss4MoveEntry || e.moveState == Boss4MoveReturnHome) return 0;
    const double k = e.phase == EnemyPhaseAttack3 ? kWideSwayX : kSwayX;
    e.velX = k * GetCosDegrees(e.moveTimer) + e.baseVelX;
    e.velY = kSwayY * GetSinDegrees(e.moveTimer) + e.baseVelY;
    e.moveTimer += 1;
    return 0;
}

int MoveBoss4(Enemy& e) {
    switch (e.moveState) {
        case Boss4MoveEntry:
            // Counted in entryTimer: moveTimer is the sway's, from 0 after the entry.
            if (e.entryTimer == 0) e.velY = kEntryDropSpeed;
            e.velY -= kEntryBrake;
            if (e.velY <= 0) {
                e.velY = 0;
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.phase = EnemyPhaseAttack1;
                e.moveState = Boss4MoveSway;
                e.entryTimer = 0;
                PlaySoundEffect(SoundEffectBoss4);
            }
            e.entryTimer += 1;
            break;
        case Boss4MoveSway: e.baseVelX = e.baseVelY = 0; break;
        case Boss4MoveDriftDown:
            e.baseVelX = 0;
            e.baseVelY = kDriftSpeed;
            break;
        case Boss4MoveReturnHome: e.heading = FlyEnemyHome(&e, kReturnFlight); break;
        case Boss4MoveDriftUp:
            e.baseVelX = 0;
            e.baseVelY = -kDriftSpeed;
            break;
        default: break;  // arrived, dying: the sway goes on with the drift last set
    }
    return 0;
}

// ---- Attack timelines --------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 319, FireBoss4Pattern1),
    ResetPatternAt(320),
    FireDuring(401, 559, FireBoss4Pattern2),
    ResetPatternAt(580),
    MoveDuring(580, 580, Boss4MoveDriftDown),
    MoveDuring(630, 630, Boss4MoveSway),
    FireDuring(681, 1559, FireBoss4Pattern3),
    MoveDuring(1560, 1560, Boss4MoveReturnHome),
};
// It starts over only once it is home again, however long the flight took.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 0, AttackLoopNever);
constexpr int32_t kAttack1FlightFrom = 1560;

// Upside down; the loop runs from 60 to 1799 and does not turn it again.
constexpr AttackStep kAttack2Steps[] = {
    MoveDuring(0, 0, Boss4MoveDriftUp),
    MoveDuring(30, 30, Boss4MoveSway),
    FireDuring(61, 299, FireBoss4Pattern4),
    ResetPatternAt(300),
    FireDuring(361, 839, FireBoss4Pattern5),
    ResetPatternAt(840),
    FireDuring(960, 1719, FireBoss4Pattern6),
};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 0, AttackLoopNever);
constexpr int32_t kAttack2Tangible = 60;  // intangible while it turns over
constexpr int32_t kAttack2LoopLength = 1800;
constexpr int32_t kAttack2LoopFrom = 60;

constexpr AttackStep kAttack3Steps[] = {
    FireDuring(101, 399, FireBoss4Pattern7),
    ResetPatternAt(400),
    FireDuring(501, 1699, FireBoss4Pattern8),
};
constexpr AttackTimeline kAttack3 = MakeAttackTimeline(kAttack3Steps, 1760, AttackLoopRestartsAfterStep);

// Turning over or back, by bodyForm; the drawing turns the sprite and sets
// bodyForm back to 0 once it is upright.
constexpr int32_t kTurnOver = 1;
constexpr int32_t kTurnBack = 2;

// ---- Phases ------------------------------------------------------------------

int RunBoss4Entry(Enemy&) { return 0; }  // the descent is movement state 0

int RunBoss4Attack1(Enemy& e) {
    RunAttackTimeline(&e, kAttack1);
    if (e.phaseTimer > kAttack1FlightFrom && e.moveState == Boss4MoveArrived) {
        e.moveState = Boss4MoveSway;
        e.ResetEnemyPattern();
        e.phaseTimer = 0;
    }
    return 0;
}

int RunBoss4Attack2(Enemy& e) {
    if (e.phaseTimer == 0) {
        e.bodyForm = kTurnOver;
        e.intangible = 1;
    }
    if (e.phaseTimer == kAttack2Tangible) e.intangible = 0;
    RunAttackTimeline(&e, kAttack2);
    if (e.phaseTimer == kAttack2LoopLength) {
        e.ResetEnemyPattern();
        e.phaseTimer = kAttack2LoopFrom;
    }
    return 0;
}

int RunBoss4Attack3(Enemy& e) {
    // Nothing, and no count, until the drawing has it upright again.
    if (e.bodyForm == kTurnBack) return 0;
    return RunAttackTimeline(&e, kAttack3);
}

int StartBoss4Break(Enemy& e) {
    PlaySoundEffect(SoundEffectEnemyExplosion);
    e.EndEnemyPhase();
    SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
    e.moveState = Boss4MoveReturnHome;
    return 0;
}

// At least 21 frames: an early arrival sways at home until then.
constexpr int32_t kBreak1ShortestFrames = 20;

int RunBoss4Break1(Enemy& e) {
    if (e.phaseTimer == 0) StartBoss4Break(e);
    e.phaseTimer += 1;
    if (e.moveState == Boss4MoveArrived && e.phaseTimer > kBreak1ShortestFrames) {
        // The scroll speeds up for the rest of the stage.
        stageState.scrollMode = 1;
        e.moveState = Boss4MoveSway;
        e.phase = EnemyPhaseAttack2;
        e.phaseTimer = 0;
    }
    return 0;
}

int RunBoss4Break2(Enemy& e) {
    if (e.phaseTimer == 0) {
        StartBoss4Break(e);
        e.intangible = 1;
    }
    e.phaseTimer += 1;
    if (e.moveState == Boss4MoveArrived) {
        e.bodyForm = kTurnBack;
        e.moveState = Boss4MoveSway;
        e.intangible = 0;
        e.phase = EnemyPhaseAttack3;
        e.phaseTimer = 0;
    }
    return 0;
}

// 80 explosions on the even frames 0-158, a silent flash at 180, the kill at 200.
constexpr DeathSequence kDeathSequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, -1, 200};

int RunBoss4DeathSequence(Enemy& e) {
    e.moveState = Boss4MoveDying;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateBoss4() {
    SwayBoss4(*this);
    MoveBoss4(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss4Entry(*this); break;
        case EnemyPhaseAttack1: RunBoss4Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss4Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss4Attack2(*this); break;
        case EnemyPhaseBreak2: RunBoss4Break2(*this); break;
        case EnemyPhaseAttack3: RunBoss4Attack3(*this); break;
        case EnemyPhaseDeath: RunBoss4DeathSequence(*this); break;
        default: break;  // phases 6 and 7 are never reached
    }
    return 0;
}
