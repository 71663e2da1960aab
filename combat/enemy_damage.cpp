// How the player's shots hurt an enemy, how a mid-boss or boss goes from bar
// to bar, how its time limits run, and what the end of a bar pays.
#include <limits>

#include "combat/bullet_cancels.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"

namespace {

// The phase each bar of a mid-boss or boss leads to when it empties, bar 1
// first; 0 where the type has no such bar. The behaviour itself moves on from
// a break to the next attack; the last bar always leads to the death (8).
struct BarRow {
    int32_t enemyType;
    int32_t phaseAfterBar[4];
};

constexpr BarRow kBarRows[] = {
    {EnemyTypeMidBoss1, {EnemyPhaseDeath}},
    {EnemyTypeMidBoss2, {EnemyPhaseDeath}},
    {EnemyTypeMidBoss3, {EnemyPhaseDeath}},
    {EnemyTypeMidBoss4, {EnemyPhaseBreak1, EnemyPhaseDeath}},
    {EnemyTypeMidBoss5, {EnemyPhaseBreak1, EnemyPhaseDeath}},
    {EnemyTypeBoss1, {EnemyPhaseBreak1, EnemyPhaseDeath}},
    {EnemyTypeBoss5, {EnemyPhaseBreak1, EnemyPhaseDeath}},
    {EnemyTypeBoss2, {EnemyPhaseBreak1, EnemyPhaseBreak2, EnemyPhaseDeath}},
    {EnemyTypeBoss3, {EnemyPhaseBreak1, EnemyPhaseBreak2, EnemyPhaseDeath}},
    {EnemyTypeBoss4, {EnemyPhaseBreak1, EnemyPhaseBreak2, EnemyPhaseDeath}},
    {EnemyTypeBoss6, {EnemyPhaseBreak1, EnemyPhaseBreak2, EnemyPhaseDeath}},
    {EnemyTypeBoss7, {EnemyPhaseBreak1, EnemyPhaseBreak2, EnemyPhaseBreak3, EnemyPhaseDeath}},
};

const BarRow* FindBarRow(int32_t type) {
    for (const BarRow& row : kBarRows)
        if (row.enemyType == type) return &row;
    return nullptr;
}

// The bar fought in an attack phase (1, 3, 5, 7), or -1 in any other phase.
int32_t GetAttackBar(int32_t phase) {
    switch (phase) {
        case EnemyPhaseAttack1: return 0;
        case EnemyPhaseAttack2: return 1;
        case EnemyPhaseAttack3: return 2;
        case EnemyPhaseAttack4: return 3;
        default: return -1;
    }
}

// The bar a break follows (2, 4, 6), or -1.
int32_t GetBrokenBar(int32_t phase) {
    switch (phase) {
        case EnemyPhaseBreak1: return 0;
        case EnemyPhaseBreak2: return 1;
        case EnemyPhaseBreak3: return 2;
        default: return -1;
    }
}

// Frames of the bullet cancels a defeat starts.
constexpr int32_t kDefeatCancelFrames = 60;
constexpr int32_t kSinkingCancelFrames = 120;  // the second one of a battleship
constexpr int32_t kBreakCancelFrames = 90;
constexpr int32_t kDeathCancelFrames = 240;

// The flash of a hit, in frames.
constexpr int32_t kHitFlashFrames = 5;

// The smallest box around some hit boxes; touching it is a quick first test,
// touching none of its boxes (BoxesOverlap) implies touching it.
struct Bounds {
    static constexpr double kFar = std::numeric_limits<double>::infinity();
    double left = kFar, top = kFar, right = -kFar, bottom = -kFar;  // around nothing, touching nothing
    void Take(double l, double t, double r, double b) {
        if (l < left) left = l;
        if (t < top) top = t;
        if (r > right) right = r;
        if (b > bottom) bottom = b;
    }
    bool Touches(double l, double t, double r, double b) const {
        return left < r && l < right && top < b && t < bottom;  // as BoxesOverlap
    }
};

}  // namespace

int Enemy::CollideEnemyWithShots() {
    if (intangible == 1) return 0;
    // A shot can touch a box only if it touches the box around all of them:
    // one test for most shots instead of four. Boxes that are no area (the
    // unused ones are all 0) go in a box of their own, so that they do not
    // stretch the first one out to the screen's corner. A coordinate that
    // is not a number touches nothing and is left out.
    Bounds around, aroundEmpty;
    for (int box = 0; box < 4; ++box) {
        Bounds& into = hitLeft[box] < hitRight[box] && hitTop[box] < hitBottom[box] ? around : aroundEmpty;
        into.Take(hitLeft[box], hitTop[box], hitRight[box], hitBottom[box]);
    }
    for (int i = 0; i < kPlayerShotPoolSize; ++i) {
        PlayerShot& shot = playerShotPool[i];
        if (shot.active != 1) continue;
        if (!around.Touches(shot.hitLeft, shot.hitTop, shot.hitRight, shot.hitBottom) &&
            !aroundEmpty.Touches(shot.hitLeft, shot.hitTop, shot.hitRight, shot.hitBottom))
            continue;
        // The first box that touches takes the hit; one hit per shot.
        for (int box = 0; box < 4; ++box) {
            if (!BoxesOverlap(hitLeft[box], hitTop[box], hitRight[box], hitBottom[box], shot.hitLeft, shot.hitTop,
                          shot.hitRight, shot.hitBottom))
                continue;
            DamageEnemy(i, shot.shotKind);
            shot.EndPlayerShot();
            break;
        }
    }

    if (enemyClass == EnemyClassRegular) {
        if (hitPoints > 0) return 0;
        if (stageState.difficulty == DifficultyHell) AwardEnemyBulletBonus();
        if (cancelsBullets == 1) StartBulletCancel(BulletCancelKindEnemyDefeat, kDefeatCancelFrames);
        if (hasDeathSequence == 0) {
            KillEnemy();
        } else {
            // A battleship sinks first; its behaviour makes it intangible and ends with the kill.
            if (cancelsBullets == 1) StartBulletCancel(BulletCancelKindEnemyDefeat, kSinkingCancelFrames);
            phase = EnemyPhaseDeath;
            phaseTimer = 0;
        }
        return 0;
    }

    if (enemyClass != EnemyClassMidBoss && enemyClass != EnemyClassBoss) return 0;
    // Every frame, hit or not: a bar emptied by its time limit ends here too.
    int32_t bar = GetAttackBar(phase);
    const BarRow* row = FindBarRow(enemyType);
    if (bar < 0 || row == nullptr || row->phaseAfterBar[bar] == 0) return 0;
    if (phaseHitPoints[bar] > 0) return 0;
    phase = row->phaseAfterBar[bar];
    phaseTimer = 0;
    return 0;
}

int Enemy::DamageEnemy(int shotSlot, int) {
    hitFlashTimer = kHitFlashFrames;  // every hit flashes, even one that does no harm
    if (screenState == EnemyScreenStatePending) return 0;
    if (shotSlot < 0 || shotSlot >= kPlayerShotPoolSize) return 0;
    const int32_t damage = playerShotPool[shotSlot].damage;
    if (enemyClass == EnemyClassRegular) {
        hitPoints -= damage;
        return 0;
    }
    if (enemyClass != EnemyClassMidBoss && enemyClass != EnemyClassBoss) return 0;
    if (shielded == 1) return 0;
    // A bar may go below 0: the excess is lost, not carried to the next bar.
    int32_t bar = GetAttackBar(phase);
    if (bar >= 0) phaseHitPoints[bar] -= damage;
    return 0;
}

int Enemy::TickEnemyPhaseTimer() {
    if (enemyClass == EnemyClassRegular) return 0;
    if (enemyType == EnemyTypeMidBoss5 || enemyClass == EnemyClassBoss) {
        // One limit per bar: a bar that runs out is emptied and pays nothing.
        int32_t bar = GetAttackBar(phase);
        if (enemyType == EnemyTypeMidBoss5 && bar > 1) bar = -1;
        if (bar < 0) return 0;
        if (phaseTimeLimit[bar] > 0) {
            phaseTimeLimit[bar] -= 1;
        } else {
            phaseHitPoints[bar] = 0;
            timedOut = 1;
        }
        return 0;
    }
    if (enemyClass == EnemyClassMidBoss) {
        // One limit from the spawn; the behaviour leaves the field once it is out.
        if (phaseTimeLimit[0] > 0) phaseTimeLimit[0] -= 1;
    }
    return 0;
}

int Enemy::EndEnemyPhase() {
    ResetEnemyPattern();
    if (timedOut == 1) {
        // A death by time-out keeps the flag, so that the kill drops no items.
        if (phase != EnemyPhaseDeath) timedOut = 0;
        return 0;
    }
    int32_t bar = -1;
    int32_t cancelFrames = 0;
    if (phase == EnemyPhaseDeath) {
        const BarRow* row = FindBarRow(enemyType);
        if (row == nullptr) return 0;
        for (int k = 0; k < 4; ++k)
            if (row->phaseAfterBar[k] == EnemyPhaseDeath) bar = k;
        cancelFrames = kDeathCancelFrames;
    } else {
        bar = GetBrokenBar(phase);
        cancelFrames = kBreakCancelFrames;
    }
    if (bar < 0) return 0;
    if (stageState.difficulty == DifficultyHell) AwardEnemyBulletBonus();
    StartBulletCancel(BulletCancelKindEnemyDefeat, cancelFrames);
    player.AddPlayerScore(phaseBonus[bar]);
    return 0;
}

// HELL pays for the bullets in the air at every kill and bar end.
int Enemy::AwardEnemyBulletBonus() {
    const int32_t bonus = player.killBulletBonus;
    if (bonus <= 0) return 0;
    player.AddPlayerScore(bonus);
    SpawnPopup(centerX, centerY, PopupKindBulletBonus, bonus, 270, 0.5);
    return 0;
}
