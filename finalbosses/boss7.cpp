// Boss7, the extra last boss: a small figure that stands still through a
// 503-frame entry, then fights four bars, each with its own time limit,
// swaying by its sway mode and flying home for every break. While the player
// bombs or is invincible its shield takes every shot without harm. It is the
// same on every difficulty.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "finalbosses/boss7_patterns.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Sway and movement --------------------------------------------------------

enum Boss7SwayMode : int32_t {
    Boss7SwayStill = 0,
    Boss7SwayRocking = 1,  // a slow diagonal rocking
    Boss7SwayWide = 2,     // about 115 px either side
};

enum Boss7MoveState : int32_t {
    Boss7MoveArrived = -1,
    Boss7MoveNone = 0,
    Boss7MoveReturnHome = 1,
    Boss7MoveSway = 2,
    Boss7MoveSwayAlso = 3,
};

constexpr ReturnFlight kReturnFlight = {1.0, 2.0, 1};

struct SwayRow {
    double x, y;
};
constexpr SwayRow kSways[] = {{0, 0}, {0.3, 0.2}, {2.0, 0.24}};

int SwayBoss7(Enemy& e) {
    if (e.swayMode == Boss7SwayStill) {
        e.velX = e.velY = 0;
        return 0;
    }
    if (e.swayMode != Boss7SwayRocking && e.swayMode != Boss7SwayWide) return 0;
    const SwayRow& row = kSways[e.swayMode];
    e.velX = row.x * GetCosDegrees(e.moveTimer) + e.baseVelX;
    e.velY = row.y * GetCosDegrees(e.moveTimer) + e.baseVelY;
    e.moveTimer += 1;
    return 0;
}

int MoveBoss7(Enemy& e) {
    switch (e.moveState) {
        case Boss7MoveReturnHome:
            e.swayMode = Boss7SwayStill;
            e.heading = FlyEnemyHome(&e, kReturnFlight);
            break;
        case Boss7MoveSway:
        case Boss7MoveSwayAlso: e.baseVelX = e.baseVelY = 0; break;
        default: break;
    }
    return 0;
}

// ---- Entry --------------------------------------------------------------------

constexpr int32_t kDarkenAt = 180;        // step 0: the background turns to its seal
constexpr int32_t kRedColumnAt = 180;     // step 1
constexpr int32_t kMusicAt = 200;         // step 1: the music, the body and its wings
constexpr int32_t kEntryEndsAt = 120;     // step 2

int NextBoss7EntryStep(Enemy& e) {
    e.phaseStep += 1;
    e.phaseTimer = 0;
    return 0;
}

int RunBoss7Entry(Enemy& e) {
    switch (e.phaseStep) {
        case 0:
            e.intangible = 1;
            e.homeX = e.posX;
            e.homeY = e.posY;
            if (e.phaseTimer == kDarkenAt) {
                stageState.backgroundMode = 3;
                return NextBoss7EntryStep(e);
            }
            break;
        case 1:
            if (e.phaseTimer == 0) e.visualState = 1;
            if (e.phaseTimer == kRedColumnAt) SpawnEffect(e.centerX, e.centerY, EffectKindRedColumn, 0, 0);
            if (e.phaseTimer == kMusicAt) {
                PlayMusicTrack(MusicTrackPresentiment);
                e.visualState = 2;
                e.bodyForm = 1;
                return NextBoss7EntryStep(e);
            }
            break;
        case 2:
            if (e.phaseTimer == kEntryEndsAt) {
                e.intangible = 0;
                e.moveState = Boss7MoveSway;
                e.swayMode = Boss7SwayRocking;
                e.phase = EnemyPhaseAttack1;
                e.phaseTimer = 0;
                return 0;
            }
            break;
        default: break;
    }
    e.phaseTimer += 1;
    return 0;
}

// ---- Attacks --------------------------------------------------------------------

// Once home again: the sway of the next window.
int SwayWideOnceHome(Enemy& e, int32_t) {
    if (e.moveState == Boss7MoveArrived) {
        e.swayMode = Boss7SwayWide;
        e.moveState = Boss7MoveSway;
    }
    return 0;
}

int RockOnceHome(Enemy& e, int32_t) {
    if (e.moveState == Boss7MoveArrived) {
        e.swayMode = Boss7SwayRocking;
        e.moveState = Boss7MoveSway;
    }
    return 0;
}

// Pattern 3 is skipped while it flies home and goes on where it was after.
int FirePattern3WhileSwaying(Enemy& e, int32_t mode) {
    return e.moveState == Boss7MoveSway ? FireBoss7Pattern3(e, mode) : 0;
}

constexpr AttackStep kAttack1Steps[] = {
    FireDuring(101, 299, FireBoss7Pattern1),
    ResetPatternAt(300),
    MoveDuring(300, 300, Boss7MoveReturnHome),
    FireDuring(301, 959, SwayWideOnceHome),
    FireDuring(421, 959, FireBoss7Pattern2),
    MoveDuring(960, 960, Boss7MoveReturnHome),
    ResetPatternAt(960),
    FireDuring(961, 1999, RockOnceHome),
    FireDuring(1101, 1999, FirePattern3WhileSwaying),
};
// Every pass holds phaseTimer 0 to 2100.
constexpr AttackTimeline kAttack1 = MakeAttackTimeline(kAttack1Steps, 2101, AttackLoopRestartsAfterStep);

// The hexagons, for as long as the bar lasts.
constexpr AttackStep kAttack2Steps[] = {FireDuring(101, 0x7fffffff, FireBoss7Pattern4)};
constexpr AttackTimeline kAttack2 = MakeAttackTimeline(kAttack2Steps, 0, AttackLoopNever);

constexpr AttackStep kAttack3Steps[] = {
    FireDuring(101, 799, FireBoss7Pattern5),
    ResetPatternAt(800),
    FireDuring(961, 2399, FireBoss7Pattern6),
};
// Back to 0 at 2500 before the step: later passes start at 1.
constexpr AttackTimeline kAttack3 = MakeAttackTimeline(kAttack3Steps, 2500, AttackLoopRestartsBeforeStep);

// The halo ring of attack 4: 18 points on a flat ellipse 48 px above the
// centre, growing to 144 by 28.8, turning a degree a frame and reversing
// every 360 frames.
constexpr double kHaloRadius = 144;
constexpr int32_t kHaloReverseEvery = 360;
constexpr double kHaloLift = 48;

int PlaceBoss7OrbitGuns(Enemy& e) {
    e.orbitRadiusX = e.orbitRadiusX < kHaloRadius ? e.orbitRadiusX + 2 : kHaloRadius;
    if (IsEveryNthCall(e.orbitTimer, kHaloReverseEvery)) e.directionSign += 1;
    for (int32_t i = 0; i < 18; ++i) {
        e.gunAngle[i] = e.orbitTimer * GetAlternateSign(e.directionSign) + 20 * i;
        e.gunX[i] = e.centerX + e.orbitRadiusX * GetCosDegrees(e.gunAngle[i]);
        e.gunY[i] = e.centerY - kHaloLift + (e.orbitRadiusX / 5) * GetSinDegrees(e.gunAngle[i]);
    }
    e.orbitTimer += 1;
    return 0;
}

constexpr AttackStep kAttack4Steps[] = {FireDuring(101, 0x7fffffff, FireBoss7Pattern7)};
constexpr AttackTimeline kAttack4 = MakeAttackTimeline(kAttack4Steps, 0, AttackLoopNever);

int RunBoss7Attack4(Enemy& e) {
    e.visualState = 3;
    PlaceBoss7OrbitGuns(e);
    return RunAttackTimeline(&e, kAttack4);
}

// ---- Breaks ---------------------------------------------------------------------

int RunBoss7Break(Enemy& e, int32_t nextPhase) {
    if (e.phaseTimer == 0) {
        if (e.phase == EnemyPhaseBreak2) e.orbitVisible = 0;
        if (e.phase == EnemyPhaseBreak2 || e.phase == EnemyPhaseBreak3)
            for (int32_t i = 0; i < 20; ++i) e.gunX[i] = e.gunY[i] = 0;
        PlaySoundEffect(SoundEffectBossExplosion);
        e.EndEnemyPhase();
        SpawnBreakExplosionRing(e.centerX, e.centerY, EffectKindFadingExplosion);
        e.swayMode = Boss7SwayStill;
        e.moveState = Boss7MoveReturnHome;
    } else if (e.moveState == Boss7MoveArrived) {
        e.swayMode = Boss7SwayRocking;
        e.moveState = Boss7MoveSway;
        e.phaseTimer = 0;
        // The gun ring shows through the hexagons and the halo.
        if (nextPhase == EnemyPhaseAttack2 || nextPhase == EnemyPhaseAttack4) e.orbitVisible = 1;
        e.phase = nextPhase;
        return 0;
    }
    e.phaseTimer += 1;
    return 0;
}

// ---- Death ----------------------------------------------------------------------

constexpr int32_t kExplosionsBefore = 160;
constexpr int32_t kSecondFlashAt = 180;
constexpr int32_t kKillAt = 210;

int RunBoss7DeathSequence(Enemy& e) {
    e.moveState = Boss7MoveSway;
    const int32_t t = e.phaseTimer;
    if (t == 0) {
        SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
        e.orbitVisible = 0;
        e.swayMode = Boss7SwayStill;
        e.bodyForm = 0;
        e.visualState = 4;
        stageState.backgroundMode = 4;
        StopMusicPlayback();
        e.intangible = 1;
        e.EndEnemyPhase();
    }
    if (t % 2 == 0 && t < kExplosionsBefore) {
        const int32_t angle = GetRandom(360);
        SpawnEffect(e.centerX, e.centerY, EffectKindFadingExplosion, angle, 2.0);
    }
    if (t == kSecondFlashAt) SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
    if (t == kKillAt) {
        e.KillEnemy();
        return 0;
    }
    e.phaseTimer += 1;
    return 0;
}

}  // namespace

int Enemy::UpdateBoss7() {
    SwayBoss7(*this);
    MoveBoss7(*this);
    switch (phase) {
        case EnemyPhaseEntry: RunBoss7Entry(*this); break;
        case EnemyPhaseAttack1: RunAttackTimeline(this, kAttack1); break;
        case EnemyPhaseBreak1: RunBoss7Break(*this, EnemyPhaseAttack2); break;
        case EnemyPhaseAttack2: RunAttackTimeline(this, kAttack2); break;
        case EnemyPhaseBreak2: RunBoss7Break(*this, EnemyPhaseAttack3); break;
        case EnemyPhaseAttack3: RunAttackTimeline(this, kAttack3); break;
        case EnemyPhaseBreak3: RunBoss7Break(*this, EnemyPhaseAttack4); break;
        case EnemyPhaseAttack4: RunBoss7Attack4(*this); break;
        case EnemyPhaseDeath: RunBoss7DeathSequence(*this); break;
        default: break;
    }
    // The kill at the end of the death sequence has cleared the record.
    if (active != 1) return 0;
    // Re-evaluated every frame: a bomb or the ship's invincibility shields it.
    shielded = player.bombActive == 1 || player.invincibleTimer > 0 ? 1 : 0;
    return 0;
}
