// Boss1: descends into the field, fights two bars with one attack timeline
// each, breaks for a single frame between them and flies home, then dies in
// a 241-frame death sequence whose kill clears the stage. Every frame the
// movement state runs first and then the action of the phase, so a velocity
// set here is used by the next frame's move.
#include <cstddef>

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
constexpr double kEntryBrake = 0.1;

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
            if (e.moveTimer == 0) e.velY = kEntryDropSpeed;
            e.velY -= kEntryBrake;
            if (e.velY <= 0) {
                // Where it comes to rest is home for the flight back after the break.
                e.homeX = e.posX;
                e.homeY = e.posY;
                e.velY = 0;
                e.moveState = Boss1MoveHover;
                e.moveTimer = 0;
                e.phase = EnemyPhaseAttack1;
                stageState.scrollMode = 1;
                PlaySoundEffect(SoundEffectBoss1);
            }
            e.moveTimer += 1;
            break;
        case Boss1MoveHover: SwayBoss1(e, kHover); break;
        case Boss1MoveReturnHome: FlyEnemyHome(&e, kBoss1ReturnFlight); break;
        case Boss1MoveArrived: break;  // the velocity stays as it was until attack 2 takes over
        case Boss1MoveWideHover: SwayBoss1(e, kWideHover); break;
        case Boss1MoveStopped: e.velX = e.velY = 0; break;
        default: break;
    }
    return 0;
}

// ---- Attack timelines --------------------------------------------------------

enum TimelineAction : int32_t {
    TimelineFire,
    TimelineReset,
    TimelineResetWithCry,  // a new pattern, announced by the boss's cry
};

struct TimelineWindow {
    int32_t first, last;  // phase timer values, both included
    int32_t action;
    int (*fire)(Enemy&, int32_t mode);
    int32_t mode;
};

int FirePattern1(Enemy& e, int32_t mode) { return FireBoss1Pattern1(e, mode); }
int FirePattern2(Enemy& e, int32_t) { return FireBoss1Pattern2(e); }
int FirePattern3(Enemy& e, int32_t mode) { return FireBoss1Pattern3(e, mode); }
int FirePattern4(Enemy& e, int32_t) { return FireBoss1Pattern4(e); }
int FirePattern5(Enemy& e, int32_t) { return FireBoss1Pattern5(e); }
int FirePattern6(Enemy& e, int32_t) { return FireBoss1Pattern6(e); }
int FirePattern7(Enemy& e, int32_t) { return FireBoss1Pattern7(e); }

constexpr TimelineWindow kAttack1Timeline[] = {
    {101, 439, TimelineFire, FirePattern1, 0},
    {440, 440, TimelineReset, nullptr, 0},
    {500, 649, TimelineFire, FirePattern2, 0},
    {650, 650, TimelineReset, nullptr, 0},
    {700, 759, TimelineFire, FirePattern3, 0},
    {760, 760, TimelineResetWithCry, nullptr, 0},
    {801, 1139, TimelineFire, FirePattern1, 1},
    {1140, 1140, TimelineReset, nullptr, 0},
    {1201, 1259, TimelineFire, FirePattern3, 1},
    {1260, 1260, TimelineReset, nullptr, 0},
    {1301, 2259, TimelineFire, FirePattern4, 0},
};
// Reset and back to 0 here, before the timer's step: later passes start at 1.
constexpr int32_t kAttack1Restart = 2260;

constexpr TimelineWindow kAttack2Timeline[] = {
    {101, 439, TimelineFire, FirePattern5, 0},
    {440, 440, TimelineReset, nullptr, 0},
    {441, 539, TimelineFire, FirePattern6, 0},
    {540, 540, TimelineResetWithCry, nullptr, 0},
    {641, 1939, TimelineFire, FirePattern7, 0},
};
// Reset and back to 0 once the timer has reached this: frames 1940-2039 are a pause.
constexpr int32_t kAttack2Length = 2040;

template <std::size_t N>
int RunBoss1Timeline(Enemy& e, const TimelineWindow (&timeline)[N]) {
    for (const TimelineWindow& w : timeline) {
        if (e.phaseTimer < w.first || e.phaseTimer > w.last) continue;
        switch (w.action) {
            case TimelineFire: w.fire(e, w.mode); break;
            case TimelineReset: e.ResetEnemyPattern(); break;
            case TimelineResetWithCry:
                e.ResetEnemyPattern();
                PlaySoundEffect(SoundEffectBoss1);
                break;
            default: break;
        }
    }
    return 0;
}

// ---- Phases ------------------------------------------------------------------

int RunBoss1Entry(Enemy&) { return 0; }  // the descent is movement state 0

int RunBoss1Attack1(Enemy& e) {
    RunBoss1Timeline(e, kAttack1Timeline);
    if (e.phaseTimer == kAttack1Restart) {
        e.ResetEnemyPattern();
        e.phaseTimer = 0;
    }
    e.phaseTimer += 1;
    return 0;
}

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
    RunBoss1Timeline(e, kAttack2Timeline);
    e.phaseTimer += 1;
    if (e.phaseTimer == kAttack2Length) {
        e.ResetEnemyPattern();
        e.phaseTimer = 0;
    }
    return 0;
}

constexpr int32_t kLastExplosionAt = 158;
constexpr int32_t kFlashAt = 180;
constexpr int32_t kKillAt = 240;
constexpr int32_t kScatterMarginX = 80;
constexpr int32_t kScatterMarginY = 30;
constexpr double kScatterSpeed = 2.0;

int RunBoss1DeathSequence(Enemy& e) {
    e.moveState = Boss1MoveStopped;
    const int32_t t = e.phaseTimer;
    if (t == 0) {
        StopMusicPlayback();
        e.intangible = 1;
        e.EndEnemyPhase();
    }
    if (t % 2 == 0 && t <= kLastExplosionAt) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        SpawnDeathScatterExplosion(e, GetScatterSpread(e.width, kScatterMarginX),
                                   GetScatterSpread(e.height, kScatterMarginY), EffectKindLargeExplosion,
                                   kScatterSpeed);
    }
    if (t == kFlashAt) {
        SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
        PlaySoundEffect(SoundEffectBoss1);
    }
    if (t == kKillAt) {
        // The scroll eases back only now; the kill clears the stage.
        stageState.scrollMode = 0;
        e.KillEnemy();
        return 0;
    }
    e.phaseTimer += 1;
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
