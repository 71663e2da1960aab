// Boss2: descends into the field, fights three bars with one looping attack
// timeline each, breaks for a single frame between them and flies home, then
// dies in a 211-frame death sequence whose kill clears the stage; from its
// 120th death frame the drawing shrinks and turns it away. Every frame the
// movement state runs first and then the action of the phase, so a velocity
// set here is used by the next frame's move.
#include "bosses/boss2_patterns.h"
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum Boss2MoveState : int32_t {
    Boss2MoveArrived = -1,
    Boss2MoveEntry = 0,
    Boss2MoveHover = 1,
    Boss2MoveReturnHome = 2,
    Boss2MoveSwoopDownLeft = 3,
    Boss2MoveSwoopUpRight = 4,
    Boss2MoveDriftDownLeft = 5,
    Boss2MoveWideSway = 6,
    Boss2MoveHalt = 7,
};

constexpr double kEntryDropSpeed = 7.0;
// Its hover counts on from 1.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 0, kEntryDropSpeed};
// The velocity is left as it was on arrival: it drifts one more step.
constexpr ReturnFlight kReturnFlight = {2.0, 3.0, 0};

int MoveBoss2(Enemy& e) {
    switch (e.moveState) {
        case Boss2MoveEntry:
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                // Where it comes to rest is home for the flights back after the breaks.
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.moveState = Boss2MoveHover;
                e.phase = EnemyPhaseAttack1;
            }
            break;
        case Boss2MoveHover:
            e.velX = 0.2 * GetCosDegrees(2 * e.moveTimer);
            e.velY = 0.3 * GetSinDegrees(e.moveTimer);
            e.moveTimer += 1;
            break;
        case Boss2MoveReturnHome: FlyEnemyHome(&e, kReturnFlight); break;
        // The swoops bend whatever velocity the state before left.
        case Boss2MoveSwoopDownLeft:
            e.velX -= 0.05;
            e.velY = 1.0;
            break;
        case Boss2MoveSwoopUpRight:
            e.velX += 0.04;
            e.velY = -0.5;
            break;
        case Boss2MoveDriftDownLeft:
            e.velX -= 0.04;
            e.velY = 0.2;
            break;
        case Boss2MoveWideSway:
            e.velX = 1.4 * GetCosDegrees(e.moveTimer);
            e.velY = 0.1 * GetSinDegrees(e.moveTimer);
            e.moveTimer += 1;
            break;
        case Boss2MoveHalt: e.velX = e.velY = 0; break;
        case Boss2MoveArrived: break;  // the attack timelines replace it
        default: break;
    }
    return 0;
}

// ---- Attack timelines --------------------------------------------------------

// Each timeline loops once its phase timer reaches the loop length, so every
// pass starts at 0.
constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 359, FireBoss2Pattern1),
    ResetPatternAt(360),
    FireDuring(401, 599, FireBoss2Pattern2),
    ResetPatternAt(600),
    FireDuring(661, 2399, FireBoss2Pattern3),
};
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2400, AttackLoopRestartsAfterStep);

// Pattern 5 takes its gun as its mode: 0 right, 1 left, 2 both.
constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, 239, FireBoss2Pattern4),
    ResetPatternAt(240),
    MoveDuring(261, 319, Boss2MoveSwoopDownLeft),
    MoveDuring(320, 320, Boss2MoveHover),
    FireDuring(321, 559, FireBoss2Pattern5, 0),
    ResetPatternAt(560),
    FireDuring(560, 659, FireBoss2Pattern6, 0),
    MoveDuring(560, 659, Boss2MoveSwoopUpRight),
    ResetPatternAt(660),
    FireDuring(661, 899, FireBoss2Pattern5, 1),
    MoveDuring(661, 899, Boss2MoveHover),
    ResetPatternAt(900),
    FireDuring(901, 999, FireBoss2Pattern6, 1),
    MoveDuring(901, 999, Boss2MoveDriftDownLeft),
    ResetPatternAt(1000),
    MoveDuring(1000, 1000, Boss2MoveHover),
    FireDuring(1001, 1239, FireBoss2Pattern5, 2),
    // Home again within the window; it hovers as soon as it arrives.
    MoveDuring(1001, 1001, Boss2MoveReturnHome),
};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 1240, AttackLoopRestartsAfterStep);

constexpr AttackStep kAttack3Steps[] = {
    FireDuring(101, 599, FireBoss2Pattern7),
    ResetPatternAt(600),
    FireDuring(701, 1599, FireBoss2Pattern8),
};
constexpr AttackTimeline kAttack3 = MakeAttackTimeline(kAttack3Steps, 1600, AttackLoopRestartsAfterStep);

// ---- Phases ------------------------------------------------------------------

int RunBoss2Entry(Enemy&) { return 0; }  // the descent is movement state 0

int RunBoss2Attack1(Enemy& e) { return RunAttackTimeline(&e, kAttack1); }

// Attacks 2 and 3 begin while it is still flying home; their timelines count
// from the first frame of the phase all the same.
int RunBoss2Attack2(Enemy& e) {
    if (e.moveState == Boss2MoveArrived) e.moveState = Boss2MoveHover;
    return RunAttackTimeline(&e, kAttack2);
}

int RunBoss2Attack3(Enemy& e) {
    if (e.moveState == Boss2MoveArrived) e.moveState = Boss2MoveWideSway;
    return RunAttackTimeline(&e, kAttack3);
}

// A break lasts one frame: the bar is paid, the ring of 19 explosions, and
// the flight home into the next attack, which starts at phase timer 0.
int RunBoss2Break(Enemy& e, int32_t nextPhase) {
    PlaySoundEffect(SoundEffectEnemyExplosion);
    e.EndEnemyPhase();
    SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
    e.moveState = Boss2MoveReturnHome;
    e.phase = nextPhase;
    return 0;
}

int RunBoss2Break1(Enemy& e) { return RunBoss2Break(e, EnemyPhaseAttack2); }

int RunBoss2Break2(Enemy& e) { return RunBoss2Break(e, EnemyPhaseAttack3); }

// 60 explosions on the even frames 0-118, a silent flash at 190, the kill at 210.
constexpr DeathSequence kDeathSequence = {1, 0, 120, EffectKindLargeExplosion, 80, 30, 2.0, 190, -1, 210};
constexpr int32_t kShrinkFrom = 120;

int RunBoss2DeathSequence(Enemy& e) {
    e.moveState = Boss2MoveHalt;
    // From here the drawing stops its animation and shrinks and turns it.
    if (e.phaseTimer == kShrinkFrom) e.bodyForm = 1;
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateBoss2() {
    MoveBoss2(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss2Entry(*this); break;
        case EnemyPhaseAttack1: RunBoss2Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss2Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss2Attack2(*this); break;
        case EnemyPhaseBreak2: RunBoss2Break2(*this); break;
        case EnemyPhaseAttack3: RunBoss2Attack3(*this); break;
        case EnemyPhaseDeath: RunBoss2DeathSequence(*this); break;
        default: break;  // phases 6 and 7 are never reached
    }
    return 0;
}
