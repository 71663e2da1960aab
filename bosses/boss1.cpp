// Boss1: descends into the field, fights two bars with one attack timeline
// each, breaks for a single frame between them and flies home, then dies in
// a 241-frame death sequence whose kill clears the stage. Every frame the
// movement state runs first and then the action of the phase, so a velocity
// set here is used by the next frame's move.
#include "bosses/boss1_patterns.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "combat/behavior_kit.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum Boss1MoveState : int32_t {
    Boss1MoveArrived = -1,
    Boss1MoveEntry = 0,
    Boss1MoveHover = 1,
    Boss1MoveReturnHome = 2,
    Boss1MoveWideHover = 3,
    Boss1MoveStopped = 4,
};

constexpr double kEntryDropSpeed = 7.0;
// Its hover counts on from 1.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 0, kEntryDropSpeed};
constexpr ReturnFlight kReturnFlight = {2.0, 3.0, 0};

struct HoverSway {
    double x, y;  // x sways at twice the angle of y
};
constexpr HoverSway kHover = {0.2, 0.3};
constexpr HoverSway kWideHover = {0.6, 0.5};

int SwayBoss1(Enemy& e, const HoverSway& sway) {
    e.velX = sway.x * GetCosDegrees(2 * e.moveTimer);
    e.velY = sway.y * GetSinDegrees(e.moveTimer);
    e.moveTimer += 1;
    return 0;
}

int MoveBoss1(Enemy& e) {
    switch (e.moveState) {
        case Boss1MoveEntry:
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                // Where it comes to rest is home for the flight back after the break.
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.moveState = Boss1MoveHover;
                e.phase = EnemyPhaseAttack1;
                stageState.scrollMode = 1;
                PlaySoundEffect(SoundEffectBoss1);
            }
            break;
        case Boss1MoveHover: SwayBoss1(e, kHover); break;
        case Boss1MoveReturnHome: FlyEnemyHome(&e, kReturnFlight); break;
        case Boss1MoveArrived: break;  // the velocity stays as it was until attack 2 takes over
        case Boss1MoveWideHover: SwayBoss1(e, kWideHover); break;
        case Boss1MoveStopped: e.velX = e.velY = 0; break;
        default: break;
    }
    return 0;
}

// ---- Attack timelines --------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 439, FireBoss1Pattern1, 0),
    ResetPatternAt(440),
    FireDuring(500, 649, FireBoss1Pattern2),
    ResetPatternAt(650),
    FireDuring(700, 759, FireBoss1Pattern3, 0),
    ResetPatternWithSoundAt(760, SoundEffectBoss1),
    FireDuring(801, 1139, FireBoss1Pattern1, 1),
    ResetPatternAt(1140),
    FireDuring(1201, 1259, FireBoss1Pattern3, 1),
    ResetPatternAt(1260),
    FireDuring(1301, 2259, FireBoss1Pattern4),
};
// Back to 0 at 2260, before the timer's step: later passes start at 1.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2260, AttackLoopRestartsBeforeStep);

constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, 439, FireBoss1Pattern5),
    ResetPatternAt(440),
    FireDuring(441, 539, FireBoss1Pattern6),
    ResetPatternWithSoundAt(540, SoundEffectBoss1),
    FireDuring(641, 1939, FireBoss1Pattern7),
};
// Frames 1940-2039 are a pause.
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 2040, AttackLoopRestartsAfterStep);

// ---- Phases ------------------------------------------------------------------

int RunBoss1Entry(Enemy&) { return 0; }  // the descent is movement state 0

int RunBoss1Attack1(Enemy& e) { return RunAttackTimeline(&e, kAttack1); }

int RunBoss1Break1(Enemy& e) {
    PlaySoundEffect(SoundEffectEnemyExplosion);
    PlaySoundEffect(SoundEffectBoss1);
    e.EndEnemyPhase();
    SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
    // Damaged: another picture and fewer hit boxes; it flies home for attack 2.
    e.bodyForm = 1;
    e.moveState = Boss1MoveReturnHome;
    e.phase = EnemyPhaseAttack2;
    return 0;
}

int RunBoss1Attack2(Enemy& e) {
    // Attack 2 begins while it is still flying home.
    if (e.moveState == Boss1MoveArrived) e.moveState = Boss1MoveWideHover;
    return RunAttackTimeline(&e, kAttack2);
}

// 80 explosions on the even frames 0-158, the flash with the boss's cry.
constexpr DeathSequence kDeathSequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, SoundEffectBoss1, 240};

int RunBoss1DeathSequence(Enemy& e) {
    e.moveState = Boss1MoveStopped;
    // The scroll eases back only now; the kill clears the stage.
    if (e.phaseTimer == kDeathSequence.killAt) stageState.scrollMode = 0;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateBoss1() {
    MoveBoss1(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss1Entry(*this); break;
        case EnemyPhaseAttack1: RunBoss1Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss1Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss1Attack2(*this); break;
        case EnemyPhaseDeath: RunBoss1DeathSequence(*this); break;
        default: break;  // phases 4 to 7 are never reached
    }
    return 0;
}
