// The removal of an enemy: what a kill on screen pays and leaves behind, the
// stage-5 switch, the parts that go with their parent, the gauge, the stage
// clear, and the extra boss.
#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"

namespace {

// The revenge shot a type fires on HELL and DOOM when it is shot down.
struct DeathShotRow {
    int32_t enemyType;
    int (Enemy::*deathShot)();
};

constexpr DeathShotRow kDeathShots[] = {
    {EnemyTypeSmallFighter, &Enemy::FireSmallFighterDeathShot},
    {EnemyTypeHomingFighter, &Enemy::FireHomingFighterDeathShot},
    {EnemyTypeCrossingFighter, &Enemy::FireCrossingFighterDeathShot},
    {EnemyTypeSwoopFighter, &Enemy::FireSwoopFighterDeathShot},
    {EnemyTypeGroundCannon, &Enemy::FireGroundCannonDeathShot},
    {EnemyTypeWeavingFighter, &Enemy::FireWeavingFighterDeathShot},
};

// When a boss's death clears the stage. Boss5 hands the stage on to Boss6;
// on HELL and DOOM Boss6 hands it on to the extra boss when that one came.
enum StageClearRule : int32_t {
    StageClearRuleClears,
    StageClearRuleNever,
    StageClearRuleUnlessExtraBoss,
};

struct BossClearRow {
    int32_t enemyType;
    int32_t onHeavenAndOriginal;
    int32_t onHellAndDoom;
};

constexpr BossClearRow kBossClearRows[] = {
    {EnemyTypeBoss1, StageClearRuleClears, StageClearRuleClears},
    {EnemyTypeBoss2, StageClearRuleClears, StageClearRuleClears},
    {EnemyTypeBoss3, StageClearRuleClears, StageClearRuleClears},
    {EnemyTypeBoss4, StageClearRuleClears, StageClearRuleClears},
    {EnemyTypeBoss5, StageClearRuleNever, StageClearRuleNever},
    {EnemyTypeBoss6, StageClearRuleClears, StageClearRuleUnlessExtraBoss},
    {EnemyTypeBoss7, StageClearRuleClears, StageClearRuleClears},
};

bool BossClearsStage(int32_t type) {
    const bool hard = stageState.difficulty == DifficultyHell || stageState.difficulty == DifficultyDoom;
    int32_t rule = StageClearRuleClears;
    for (const BossClearRow& row : kBossClearRows)
        if (row.enemyType == type) rule = hard ? row.onHellAndDoom : row.onHeavenAndOriginal;
    switch (rule) {
        case StageClearRuleNever: return false;
        case StageClearRuleUnlessExtraBoss: return stageState.extraBossSpawned == 0;
        default: return true;
    }
}

bool IsHellOrDoom() {
    return stageState.difficulty == DifficultyHell || stageState.difficulty == DifficultyDoom;
}

// A carrier throws its item up and away from the ship: to the lower right
// when the ship is high up, else to the upper right.
constexpr double kCarrierThrowSpeed = 3;
constexpr double kShipHighLine = 150;

// The HeavyTank's wreckage: two rings of nine and one in the middle.
constexpr double kWreckageOuterRadius = 64;
constexpr double kWreckageInnerRadius = 32;

int SpawnWreckage(double screenX, double screenY) {
    return SpawnEnemy(screenX - kPlayfieldLeft, screenY - kPlayfieldTop, EnemyTypeWreckage, 0);
}

// Invincibility after a mid-boss or boss goes down.
constexpr int32_t kBossKillInvincibility = 180;

}  // namespace

int Enemy::KillEnemy() {
    active = 0;
    if (screenState == EnemyScreenStateOnScreen) {
        // Shot down on screen: the rewards, in this order.
        if (enemyType == EnemyTypeMine && playerTooClose == 0) HandleMineKill();
        if (IsHellOrDoom() && playerTooClose == 0) {
            for (const DeathShotRow& row : kDeathShots)
                if (row.enemyType == enemyType) (this->*row.deathShot)();
        }
        ScatterEnemyItems(dropCount, dropKind);
        if (enemyType == EnemyTypePowerCarrier || enemyType == EnemyTypeBombCarrier) {
            double angle = player.centerY < kShipHighLine ? 45 : 135;
            int32_t kind = enemyType == EnemyTypePowerCarrier ? ItemKindPower : ItemKindBomb;
            SpawnItem(centerX, centerY, kind, angle, kCarrierThrowSpeed);
        }
        if (enemyType == EnemyTypeHeavyTank) {
            for (int a = 0; a <= 320; a += 40) {
                SpawnWreckage(centerX + kWreckageOuterRadius * GetCosDegrees(a),
                              centerY + kWreckageOuterRadius * GetSinDegrees(a));
                SpawnWreckage(centerX + kWreckageInnerRadius * GetCosDegrees(a),
                              centerY + kWreckageInnerRadius * GetSinDegrees(a));
            }
            SpawnWreckage(centerX, centerY);
        } else if (enemyType == EnemyTypeGroundCannon || enemyType == EnemyTypeLightTank) {
            SpawnWreckage(centerX, centerY);
        }
        if (enemyType == EnemyTypeMidBoss1 || enemyType == EnemyTypeMidBoss2 || enemyType == EnemyTypeMidBoss3 ||
            enemyType == EnemyTypeMidBoss4)
            stageState.midBossKilled = 1;
        if (enemyClass == EnemyClassMidBoss || enemyClass == EnemyClassBoss)
            player.ExtendPlayerInvincibility(kBossKillInvincibility);
        ExplodeEnemy();
        player.AddPlayerScore(killScore);
    }

    // However MidBoss5 goes, the second part of stage 5 begins.
    if (enemyType == EnemyTypeMidBoss5) {
        stageState.stage5Part = 1;
        stageState.stageFrame = 0;
        stageState.backgroundMode = 1;
        stageState.scrollMode = 1;
    }

    if (isPart == 0) {
        KillEnemyParts(0, serial);  // the parts go with it, silently
    } else if (parentSlot >= 0 && parentSlot < kEnemyPoolSize) {
        // Only while the parent slot still holds the parent.
        Enemy& parent = enemyPool[parentSlot];
        if (parent.serial == serial && parent.partsLeft > 0) {
            parent.partsLeft -= 1;
            if (enemyType == EnemyTypeMidBoss2OrbitPart) parent.ResetEnemyPattern();
        }
    }

    if (enemyClass == EnemyClassMidBoss) bossGauge.active = 0;
    if (enemyClass == EnemyClassBoss && BossClearsStage(enemyType)) stageClearPanel.stageClear = 1;
    ResetEnemy();
    return 0;
}

int Enemy::KillEnemyParts(int withExplosion, int partSerial) {
    for (Enemy& part : partPool) {
        if (part.active != 1 || part.serial != partSerial) continue;
        part.screenState = EnemyScreenStateExited;  // no rewards of its own
        if (withExplosion == 1) part.ExplodeEnemy();
        part.KillEnemy();
    }
    return 0;
}

int KillOtherEnemies(int keepSlot) {
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        Enemy& enemy = enemyPool[slot];
        if (slot == keepSlot || enemy.active != 1) continue;
        // Paid in full wherever it is, even one not yet on screen.
        enemy.screenState = EnemyScreenStateOnScreen;
        enemy.KillEnemy();
    }
    return 0;
}

// The extra boss comes on DOOM always, and on HELL to a player who has not
// continued and has missed little.
int Enemy::TrySpawnExtraBoss() {
    bool comes = false;
    if (stageState.difficulty == DifficultyDoom) {
        comes = true;
    } else if (stageState.difficulty == DifficultyHell && player.continuesUsed == 0) {
        int32_t missesAllowed = player.GetPlayerAutoGuard() == 1 ? 2 : 4;
        comes = player.missCount < missesAllowed;
    }
    if (!comes) return 0;
    // Flagged only when it really came, so that Boss6 still clears the stage otherwise.
    if (SpawnEnemy(150, 100, EnemyTypeBoss7, 0) >= 0) stageState.extraBossSpawned = 1;
    return 0;
}
