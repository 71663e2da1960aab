// Boss5, the first form of the stage-5 boss: a gun platform that rides down
// with the scenery, stops it, and fights two bars, the first standing still,
// the second swaying on a small loop. Its death never clears the stage: 200
// frames in, the second form, Boss6, comes out of the core it carries, and
// the platform is gone in the same frame. Every frame the movement state
// runs first and then the action of the phase, so a velocity set here is used
// by the next frame's move.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "finalbosses/boss5_patterns.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Movement ---------------------------------------------------------------

enum Boss5MoveState : int32_t {
    Boss5MoveRide = 0,   // down with the scenery, exactly as fast as it scrolls
    Boss5MoveStill = 1,
    Boss5MoveSway = 2,   // a closed loop of 360 frames
};

constexpr double kSwayX = 0.3;
constexpr double kSwayY = 0.2;

int MoveBoss5(Enemy& e) {
    switch (e.moveState) {
        case Boss5MoveRide: e.velY = stageState.scrollSpeed; break;
        case Boss5MoveStill:
            e.velX = e.velY = 0;
            e.moveTimer = 0;
            break;
        case Boss5MoveSway:
            e.velX = kSwayX * GetCosDegrees(e.moveTimer);
            e.velY = kSwayY * GetSinDegrees(e.moveTimer);
            e.moveTimer += 1;
            break;
        default: break;
    }
    return 0;
}

// ---- Entry ------------------------------------------------------------------

// It rides in untouchable; the scroll, and with it the body, stops at 260.
constexpr int32_t kEntryStopsScrollAt = 260;
constexpr int32_t kEntryEndsAt = 300;

int RunBoss5Entry(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (t == 0) e.intangible = 1;
    if (t == kEntryStopsScrollAt) {
        PlayMusicTrack(MusicTrackUndergroundChurch);
        stageState.scrollMode = 2;
    }
    if (t == kEntryEndsAt) {
        e.moveState = Boss5MoveStill;
        e.intangible = 0;
        e.phase = EnemyPhaseAttack1;
        e.phaseTimer = 0;
        return 0;
    }
    e.phaseTimer += 1;
    return 0;
}

// ---- Attack timelines --------------------------------------------------------

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 759, FireBoss5Pattern1),
    ResetPatternAt(800),
    FireDuring(901, 959, FireBoss5Pattern2),
    ResetPatternAt(960),
    FireDuring(1101, 1999, FireBoss5Pattern3),
};
// The pass ends at 2000 with a cleared work area and starts again at 0.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2001, AttackLoopRestartsAfterStep);

constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, 139, FireBoss5Pattern4, 0),
    ResetPatternAt(160),
    FireDuring(161, 199, FireBoss5Pattern4, 1),
    ResetPatternAt(220),
    FireDuring(301, 359, FireBoss5Pattern5, 0),
    ResetPatternAt(360),
    FireDuring(421, 479, FireBoss5Pattern5, 1),
    ResetPatternAt(480),
    FireDuring(591, 1849, FireBoss5Pattern6),
};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 1850, AttackLoopRestartsAfterStep);

// ---- Phases ------------------------------------------------------------------

int RunBoss5Attack1(Enemy& e) { return RunAttackTimeline(&e, kAttack1); }

// One frame: the bar is paid, the platform bursts into its damaged form, the
// scenery scrolls again and the body sways from where it stood.
int RunBoss5Break1(Enemy& e) {
    PlaySoundEffect(SoundEffectEnemyExplosion);
    e.EndEnemyPhase();
    SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindLargeExplosion);
    e.bodyForm = 1;
    stageState.scrollMode = 0;
    e.moveState = Boss5MoveSway;
    e.phase = EnemyPhaseAttack2;
    e.phaseTimer = 0;
    return 0;
}

int RunBoss5Attack2(Enemy& e) { return RunAttackTimeline(&e, kAttack2); }

// Where the core, and the second form that comes out of it, sits.
constexpr double kCoreOffsetX = 64;
constexpr double kCoreOffsetY = -84;

// 80 explosions on the even frames 0-158, the flash at 180, and at 200 the
// second form comes out of the core as the platform goes.
constexpr DeathSequence kDeathSequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, -1, 200};

int RunBoss5DeathSequence(Enemy& e) {
    // The sway of this frame still moves the body once more.
    e.moveState = Boss5MoveStill;
    if (e.phaseTimer == kDeathSequence.killAt)
        SpawnEnemy(e.centerX + kCoreOffsetX - kPlayfieldLeft, e.centerY + kCoreOffsetY - kPlayfieldTop,
                   EnemyTypeBoss6, 0);
    RunEnemyDeathSequence(&e, kDeathSequence);
    return 0;
}

}  // namespace

int Enemy::UpdateBoss5() {
    MoveBoss5(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss5Entry(*this); break;
        case EnemyPhaseAttack1: RunBoss5Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss5Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss5Attack2(*this); break;
        case EnemyPhaseDeath: RunBoss5DeathSequence(*this); break;
        default: break;  // phases 4 to 7 are never reached
    }
    return 0;
}
