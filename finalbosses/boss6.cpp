// Boss6, the second form of the stage-5 boss, out of Boss5's core: it flies
// to the top centre of the field, winds up, flashes, starts its music and
// the scroll, and fights three bars: dashes from side to side with aimed
// diamonds (bar 1), dashes and sprays (bar 2), and a ring of twelve gun
// points orbiting it (bar 3). Its death may call the extra boss; otherwise
// the kill clears the stage. Every frame the sway runs first, then the
// movement state, then the action of the phase, so a velocity set here is
// used by the next frame's move.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "finalbosses/boss6_patterns.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Sway and movement ---------------------------------------------------------

enum Boss6SwayMode : int32_t {
    Boss6SwayNone = 0,
    Boss6SwayLine = 1,         // a slanted back-and-forth line, 360 frames a swing
    Boss6SwayFigureEight = 2,  // lying on its side, 720 frames a loop
};

enum Boss6MoveState : int32_t {
    Boss6MoveHome = -1,
    Boss6MoveNone = 0,
    Boss6MoveHold = 1,
    Boss6MoveDashRight = 2,
    Boss6MoveDashLeft = 3,
    Boss6MoveFlyHome = 4,
};

constexpr double kSwayLineX = 0.3;
constexpr double kSwayEightX = 0.5;
constexpr double kSwayY = 0.2;
// A dash loses this much of its speed every frame.
constexpr double kDashBrake = 0.05;
constexpr ReturnFlight kReturnFlight = {1.0, 2.0, 1};

int SwayBoss6(Enemy& e) {
    const int32_t t = e.moveTimer;
    switch (e.swayMode) {
        case Boss6SwayLine:
            e.velX = kSwayLineX * GetCosDegrees(t) + e.baseVelX;
            e.velY = kSwayY * GetCosDegrees(t) + e.baseVelY;
            e.moveTimer += 1;
            break;
        case Boss6SwayFigureEight:
            e.velX = kSwayEightX * GetCosDegrees(t / 2) + e.baseVelX;
            e.velY = kSwayY * GetCosDegrees(t) + e.baseVelY;
            e.moveTimer += 1;
            break;
        default: break;
    }
    return 0;
}

int MoveBoss6(Enemy& e) {
    switch (e.moveState) {
        case Boss6MoveHold: e.baseVelX = e.baseVelY = 0; break;
        // Braked in doubles: a dash speed less its steps of 0.05 leaves a
        // sliver over, so one more step goes a little the other way.
        case Boss6MoveDashRight:
            if (e.baseVelX > 0) e.baseVelX -= kDashBrake;
            else e.baseVelX = 0;
            e.baseVelY = 0;
            break;
        case Boss6MoveDashLeft:
            if (e.baseVelX < 0) e.baseVelX += kDashBrake;
            else e.baseVelX = 0;
            e.baseVelY = 0;
            break;
        case Boss6MoveFlyHome:
            e.swayMode = Boss6SwayNone;
            e.heading = FlyEnemyHome(&e, kReturnFlight);
            break;
        default: break;  // home, or not moving at all
    }
    return 0;
}

int StartBoss6Dash(Enemy& e, double speed) {
    e.moveState = speed > 0 ? Boss6MoveDashRight : Boss6MoveDashLeft;
    e.baseVelX = speed;
    return 0;
}

// ---- Entry ------------------------------------------------------------------

// Home is the top centre of the field: screen point (320, 140).
constexpr double kHomeCenterX = 320;
constexpr double kHomeCenterY = 140;
constexpr int32_t kEntryFlashAt = 20;
constexpr int32_t kEntryEndsAt = 120;

int RunBoss6Entry(Enemy& e) {
    switch (e.phaseStep) {
        case 0:
            e.homeX = kHomeCenterX - e.width / 2;
            e.homeY = kHomeCenterY - e.height / 2;
            e.moveState = Boss6MoveFlyHome;
            e.phaseStep = 1;
            break;
        case 1:
            // The movement of this very frame may just have brought it home.
            if (e.moveState == Boss6MoveHome) e.phaseStep = 2;
            break;
        case 2:
            if (e.phaseTimer == kEntryFlashAt) {
                SpawnEffect(0, 0, EffectKindSlowWhiteFlash, 0, 0);
                e.visualState = 2;
                e.phaseTimer = 0;
                e.phaseStep = 3;
                break;
            }
            if (e.phaseTimer == 0) e.bodyForm = 1;  // the wind-up
            e.phaseTimer += 1;
            break;
        case 3:
            if (e.phaseTimer == kEntryEndsAt) {
                PlayMusicTrack(MusicTrackLostShrine);
                stageState.scrollMode = 1;
                e.moveState = Boss6MoveHold;
                e.swayMode = Boss6SwayLine;
                e.phase = EnemyPhaseAttack1;
                e.phaseStep = 0;
                e.phaseTimer = 0;
                break;
            }
            e.phaseTimer += 1;
            break;
        default: break;
    }
    return 0;
}

// ---- Attack 1: aimed bursts, three dashes with diamonds, spiral rings ---------

int FireBoss6Diamond0(Enemy& e, int32_t) { return FireBoss6Pattern2(e, 0); }
int FireBoss6Diamond1(Enemy& e, int32_t) { return FireBoss6Pattern2(e, 1); }
int FireBoss6Diamond2(Enemy& e, int32_t) { return FireBoss6Pattern2(e, 2); }

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 599, FireBoss6Pattern1),
    ResetPatternAt(600),
    FireDuring(730, 730, FireBoss6Diamond0),
    FireDuring(810, 810, FireBoss6Diamond1),
    FireDuring(900, 900, FireBoss6Diamond2),
    FireDuring(1101, 2199, FireBoss6Pattern3),
};
// Once past 2200 it waits to be home before it starts over.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 0, AttackLoopNever);

// A dash: its frame, its speed (rightward when positive).
struct DashRow {
    int32_t t;
    double speed;
};

constexpr DashRow kAttack1Dashes[] = {{660, 3.0}, {740, -4.5}, {830, 4.5}};
constexpr int32_t kAttack1WindUps[] = {710, 790, 880};
constexpr int32_t kAttack1FliesHomeAt = 940;
constexpr int32_t kAttack1RingsFrom = 1101, kAttack1RingsTo = 2199;
constexpr int32_t kAttack1EndsAt = 2200;

int RunBoss6Dashes(Enemy& e, const DashRow* dashes, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (e.phaseTimer == dashes[i].t) StartBoss6Dash(e, dashes[i].speed);
    return 0;
}

int RunBoss6Attack1(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (t > kAttack1EndsAt) {
        if (e.moveState == Boss6MoveHome) {
            e.ResetEnemyPattern();
            e.moveState = Boss6MoveHold;
            e.swayMode = Boss6SwayLine;
            e.phaseTimer = 0;
        } else {
            e.phaseTimer += 1;
        }
        return 0;
    }
    RunBoss6Dashes(e, kAttack1Dashes, 3);
    for (int32_t w : kAttack1WindUps)
        if (t == w) e.bodyForm = 1;
    if (t == kAttack1FliesHomeAt) e.moveState = Boss6MoveFlyHome;
    if (t >= kAttack1RingsFrom && t <= kAttack1RingsTo) {
        // The figure eight starts once it is home; the rings do not wait.
        if (e.moveState == Boss6MoveHome) {
            e.swayMode = Boss6SwayFigureEight;
            e.moveState = Boss6MoveHold;
        }
        e.bodyForm = 2;
    }
    if (t == kAttack1EndsAt) {
        e.bodyForm = 0;
        e.moveState = Boss6MoveFlyHome;
    }
    return RunAttackTimeline(&e, kAttack1);
}

// ---- Breaks -------------------------------------------------------------------

// Frame 0 pays the bar and bursts; then it flies home, and the next attack
// begins on the frame after it arrives.
int RunBoss6Break(Enemy& e, int32_t nextPhase) {
    if (e.phaseTimer == 0) {
        if (nextPhase == EnemyPhaseAttack2) e.bodyForm = 0;
        PlaySoundEffect(SoundEffectBossExplosion);
        e.EndEnemyPhase();
        SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindFadingExplosion);
        if (nextPhase == EnemyPhaseAttack2) e.swayMode = Boss6SwayNone;
        e.moveState = Boss6MoveFlyHome;
    }
    if (e.phaseTimer > 0 && e.moveState == Boss6MoveHome) {
        e.swayMode = Boss6SwayLine;
        e.moveState = Boss6MoveHold;
        e.phase = nextPhase;
        e.phaseTimer = 0;
        return 0;
    }
    e.phaseTimer += 1;
    return 0;
}

int RunBoss6Break1(Enemy& e) { return RunBoss6Break(e, EnemyPhaseAttack2); }
// As the first, but the figure keeps its form and the flight home ends its sway itself.
int RunBoss6Break2(Enemy& e) { return RunBoss6Break(e, EnemyPhaseAttack3); }

// ---- Attack 2: twin rings and dashes, then alternating fans --------------------

constexpr AttackStep kAttack2Steps[] = {
    FireDuring(101, 659, FireBoss6Pattern4),
    ResetPatternAt(700),
    FireDuring(801, 1799, FireBoss6Pattern5),
};
// The pass ends at 1860 with a cleared work area and starts again at 0.
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 1861, AttackLoopRestartsAfterStep);

constexpr DashRow kAttack2Dashes[] = {{200, -3.4}, {320, 4.8}, {420, -4.8}};
constexpr int32_t kAttack2FliesHomeAt = 540;

int RunBoss6Attack2(Enemy& e) {
    const int32_t t = e.phaseTimer;
    RunBoss6Dashes(e, kAttack2Dashes, 3);
    if (t == kAttack2FliesHomeAt) e.moveState = Boss6MoveFlyHome;
    if (t > kAttack2FliesHomeAt && e.moveState == Boss6MoveHome) {
        e.swayMode = Boss6SwayLine;
        e.moveState = Boss6MoveHold;
    }
    return RunAttackTimeline(&e, kAttack2);
}

// ---- Attack 3: the orbiting gun ring ------------------------------------------

// The ring opens to a 90 x 60 ellipse, 3 and 2 pixels a frame, and turns 4
// degrees a frame, reversing every 360 frames (four whole turns, no jump).
constexpr double kOrbitRadiusX = 90, kOrbitGrowX = 3;
constexpr double kOrbitRadiusY = 60, kOrbitGrowY = 2;
constexpr int32_t kOrbitTurn = 4;
constexpr int32_t kOrbitReverseEvery = 360;
constexpr int32_t kOrbitSpacing = 30;

int PlaceBoss6OrbitGuns(Enemy& e) {
    if (e.visualState == 1) {
        if (e.orbitRadiusX < kOrbitRadiusX) e.orbitRadiusX += kOrbitGrowX;
        else e.orbitRadiusX = kOrbitRadiusX;
        if (e.orbitRadiusY < kOrbitRadiusY) e.orbitRadiusY += kOrbitGrowY;
        else e.orbitRadiusY = kOrbitRadiusY;
    }
    if (e.orbitTimer % kOrbitReverseEvery == 0) e.directionSign += 1;
    for (int32_t i = 0; i < kBoss6OrbitGuns; ++i) {
        const int32_t angle = e.orbitTimer * kOrbitTurn * GetAlternateSign(e.directionSign) + kOrbitSpacing * i;
        e.gunAngle[i] = angle;
        e.gunX[i] = e.centerX + e.orbitRadiusX * GetCosDegrees(angle);
        e.gunY[i] = e.centerY + e.orbitRadiusY * GetSinDegrees(angle);
    }
    e.orbitTimer += 1;
    return 0;
}

constexpr AttackStep kAttack3Steps[] = {
    FireDuring(201, 899, FireBoss6Pattern6),
    ResetPatternAt(900),
    FireDuring(1001, 2299, FireBoss6Pattern7),
};
constexpr AttackTimeline kAttack3 = MakeAttackTimeline(kAttack3Steps, 2300, AttackLoopRestartsAfterStep);
// The ring opens with a flash, and from then on the wide body can be hit.
constexpr int32_t kAttack3OpensAt = 100;

int RunBoss6Attack3(Enemy& e) {
    if (e.phaseTimer == kAttack3OpensAt) {
        SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
        e.bodyForm = 2;
        e.visualState = 1;
    }
    // After the move and before the patterns fire from the points.
    PlaceBoss6OrbitGuns(e);
    return RunAttackTimeline(&e, kAttack3);
}

// ---- Death --------------------------------------------------------------------

constexpr int32_t kDeathExplosionsBefore = 160;
constexpr double kDeathExplosionSpeed = 3.0;
constexpr int32_t kDeathFlashAt = 180;
constexpr int32_t kDeathKillAt = 240;

// The sway goes on to the end; the gun points are no longer placed.
int RunBoss6DeathSequence(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (t == 0) {
        SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
        e.visualState = -1;
        e.bodyForm = 3;
        StopMusicPlayback();
        e.intangible = 1;
        e.EndEnemyPhase();
        stageState.scrollMode = 0;
    }
    if (t % 2 == 0 && t < kDeathExplosionsBefore) {
        int32_t angle = GetRandom(360);
        SpawnEffect(e.centerX, e.centerY, EffectKindFadingExplosion, angle, kDeathExplosionSpeed);
    }
    if (t == kDeathFlashAt) SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
    if (t == kDeathKillAt) {
        // The extra boss first: the kill clears the stage only if it did not come.
        e.TrySpawnExtraBoss();
        e.KillEnemy();
        return 0;
    }
    e.phaseTimer += 1;
    return 0;
}

}  // namespace

int Enemy::UpdateBoss6() {
    SwayBoss6(*this);
    MoveBoss6(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss6Entry(*this); break;
        case EnemyPhaseAttack1: RunBoss6Attack1(*this); break;
        case EnemyPhaseBreak1: RunBoss6Break1(*this); break;
        case EnemyPhaseAttack2: RunBoss6Attack2(*this); break;
        case EnemyPhaseBreak2: RunBoss6Break2(*this); break;
        case EnemyPhaseAttack3: RunBoss6Attack3(*this); break;
        case EnemyPhaseDeath: RunBoss6DeathSequence(*this); break;
        default: break;  // phases 6 and 7 are never reached
    }
    return 0;
}
