/*
 * Gives each behaviour test one enemy in a known world and a record of what it spawns. SetUp
 * resets the enemy world and the bullet and effect pools, fixes stage 1 on DifficultyOriginal,
 * puts the player's hit centre at (320, 400) and hooks every random draw into this fixture's log.
 * RunUpdates counts a frame, runs the part and enemy updates, then CaptureSpawns moves each active
 * bullet and effect into the logs and resets its slot, so the pools are empty between frames. The
 * query methods read only those logs; TearDown unhooks and resets again.
 */
#include "support/behavior_fixture.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/enemy_fixture.h"
#include "support/ship_placement.h"

namespace {

// Points at the running fixture's randomDraws between SetUp and TearDown; null otherwise, so draws
// outside a test are dropped.
std::vector<int32_t>* activeRandomLog = nullptr;

void LogRandomDraw(int32_t n) {
    if (activeRandomLog != nullptr) activeRandomLog->push_back(n);
}

void ClearSpawnPools() {
    for (EnemyBullet& b : enemyBulletPool) b.ResetEnemyBullet();
    for (Effect& e : effectPool) e.ResetEffect();
}

}  // namespace

void BehaviorTest::SetUp() {
    ResetEnemyWorld();
    ClearSpawnPools();
    stageState.stage = 1;
    stageState.difficulty = DifficultyOriginal;
    PlacePlayer(320, 400);
    // Set before the observer is hooked, so the very first draw already has a log to land in.
    activeRandomLog = &randomDraws;
    randomDrawObserver = LogRandomDraw;
}

void BehaviorTest::TearDown() {
    // Unhooked first, so any draws made by the resets below are not logged.
    randomDrawObserver = nullptr;
    activeRandomLog = nullptr;
    ClearSpawnPools();
    ResetEnemyWorld();
}

void BehaviorTest::SetDifficulty(int32_t difficulty) { stageState.difficulty = difficulty; }

void BehaviorTest::SetStage(int32_t stage) { stageState.stage = stage; }

void BehaviorTest::PlacePlayer(double hitX, double hitY) { PlaceShipAt(hitX, hitY, ShipAnchorHitCenter); }

Enemy& BehaviorTest::SpawnOne(double x, double y, int32_t type, int32_t variant) {
    int slot = SpawnEnemy(x, y, type, variant);
    EXPECT_GE(slot, 0) << "type " << type << " was not spawned";
    // After a failed spawn the test is already marked failed; slot 0 is returned so the caller
    // still gets a valid reference instead of indexing with -1.
    return enemyPool[slot < 0 ? 0 : slot];
}

void BehaviorTest::RunUpdates(int n) {
    for (int i = 0; i < n; ++i) {
        // Counted before the updates run, so spawns of the first update carry 1 and anything
        // captured before any update carries 0.
        ++updatesRun;
        UpdateEnemyParts();
        UpdateEnemies();
        CaptureSpawns();
    }
}

void BehaviorTest::CaptureSpawns() {
    for (EnemyBullet& b : enemyBulletPool) {
        if (b.active != 1) continue;
        BulletSpawnRecord r;
        r.update = updatesRun;
        r.kind = b.bulletKind;
        r.x = b.centerX;
        r.y = b.centerY;
        r.angle = b.flightAngle;
        r.speed = b.flightSpeed;
        r.owner = b.ownerSerial;
        bullets.push_back(r);
        b.ResetEnemyBullet();
    }
    for (Effect& e : effectPool) {
        if (e.active != 1) continue;
        EffectSpawnRecord r;
        r.update = updatesRun;
        r.kind = e.effectKind;
        // Effects keep their top-left corner; adding half the size logs the centre, e.g. posX 100
        // and width 16 give x 108.
        r.x = e.posX + e.width / 2;
        r.y = e.posY + e.height / 2;
        r.velX = e.velX;
        r.velY = e.velY;
        effects.push_back(r);
        e.ResetEffect();
    }
}

std::vector<BulletSpawnRecord> BehaviorTest::BulletsOfUpdate(int update) const {
    std::vector<BulletSpawnRecord> of;
    for (const BulletSpawnRecord& r : bullets)
        if (r.update == update) of.push_back(r);
    return of;
}

std::vector<int> BehaviorTest::BulletCountsPerUpdate() const {
    // Index update - 1; records with update 0 fall outside the range check and are skipped.
    std::vector<int> counts(updatesRun, 0);
    for (const BulletSpawnRecord& r : bullets)
        if (r.update >= 1 && r.update <= updatesRun) counts[r.update - 1] += 1;
    return counts;
}

std::vector<int> BehaviorTest::FiringUpdates() const {
    std::vector<int> firing;
    for (const BulletSpawnRecord& r : bullets)
        if (firing.empty() || firing.back() != r.update) firing.push_back(r.update);
    return firing;
}

void BehaviorTest::ClearLogs() {
    bullets.clear();
    effects.clear();
    // updatesRun is left as it is, so later records keep numbering on from the current count.
    randomDraws.clear();
}
