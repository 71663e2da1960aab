/*
 * Sets up bullet, item, effect and cancel tests with no enemies in play. BulletFieldTest::SetUp
 * resets all four pools, the stage state and the player, seeds the random generator with 10 and
 * parks the ship's hit centre at (320, 400); TearDown clears the pools again. Spawn, SpawnSpecial
 * and StepBullets find what a call added by snapshotting each slot's active flag before it and
 * comparing after. PoolDrawTest adds a headless platform with draw recording and lets a test
 * overwrite picture tables, keeping copies that TearDown writes back. The free functions count or
 * find live records and check whether one is wholly zero.
 */
#include "support/bullet_fixture.h"

#include <algorithm>
#include <initializer_list>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "support/ship_placement.h"

void BulletFieldTest::SetUp() {
    WorkFolderTest::SetUp();
    for (EnemyBullet& b : enemyBulletPool) b.ResetEnemyBullet();
    for (Item& i : itemPool) i.ResetItem();
    for (Effect& e : effectPool) e.ResetEffect();
    for (BulletCancel& c : bulletCancels) c.ResetBulletCancel();
    stageState = StageState{};
    stageState.difficulty = DifficultyOriginal;
    player = Player{};
    // A fixed seed makes the random draws repeat from run to run.
    randomSeed = 10;
    PlaceShip(320, 400);
}

void BulletFieldTest::TearDown() {
    for (EnemyBullet& b : enemyBulletPool) b.ResetEnemyBullet();
    for (Item& i : itemPool) i.ResetItem();
    for (Effect& e : effectPool) e.ResetEffect();
    for (BulletCancel& c : bulletCancels) c.ResetBulletCancel();
    WorkFolderTest::TearDown();
}

void PoolDrawTest::SetUp() {
    BulletFieldTest::SetUp();
    PrepareHeadless(HeadlessRun{});
    platformSeams.recordDraws = 1;
    // ASSERT ends SetUp at once if the library does not initialise to 0.
    ASSERT_EQ(InitLibrary(), 0);
}

void PoolDrawTest::TearDown() {
    // Restored newest first, so a table stood in twice ends with the values it had before the
    // first StandIn.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        std::copy(it->values.begin(), it->values.end(), it->table);
    saved.clear();
    BulletFieldTest::TearDown();
}

void PoolDrawTest::StandIn(int32_t* table, int count, int32_t first) {
    // Originals are copied before being overwritten; e.g. first 500 and count 3 write 500, 501,
    // 502.
    saved.push_back(Saved{table, std::vector<int32_t>(table, table + count)});
    for (int i = 0; i < count; ++i) table[i] = first + i;
}

std::vector<DrawCall> PoolDrawTest::RotatedDraws() const {
    std::vector<DrawCall> draws;
    for (const DrawCall& call : platformSeams.draws)
        if (call.op == DrawOpRotated) draws.push_back(call);
    return draws;
}

void BulletFieldTest::PlaceShip(double x, double y) { PlaceShipAt(x, y, ShipAnchorHitCenter); }

namespace {

// The lowest slot whose flag went from off to on; nullptr when the call activated nothing.
EnemyBullet* LowestNewSlot(const std::vector<int>& wasActive) {
    for (int i = 0; i < kEnemyBulletPoolSize; ++i)
        if (!wasActive[i] && enemyBulletPool[i].active) return &enemyBulletPool[i];
    return nullptr;
}

std::vector<int> ActiveFlags() {
    std::vector<int> flags(kEnemyBulletPoolSize);
    for (int i = 0; i < kEnemyBulletPoolSize; ++i) flags[i] = enemyBulletPool[i].active;
    return flags;
}

}  // namespace

EnemyBullet& BulletFieldTest::Spawn(double x, double y, int32_t kind, double angle, double speed) {
    std::vector<int> before = ActiveFlags();
    // 77 is passed as the owner serial of every bullet spawned this way.
    SpawnEnemyBullet(x, y, kind, angle, speed, 77);
    EnemyBullet* b = LowestNewSlot(before);
    EXPECT_NE(b, nullptr) << "kind " << kind << " was not spawned";
    // On failure the test is already failed and the last slot is returned, so callers keep a valid
    // reference.
    return b ? *b : enemyBulletPool[kEnemyBulletPoolSize - 1];
}

EnemyBullet& BulletFieldTest::SpawnSpecial(double x, double y, int32_t kind, double angle, double speed,
                                           double param1, double param2) {
    std::vector<int> before = ActiveFlags();
    SpawnSpecialEnemyBullet(x, y, kind, angle, speed, 77, param1, param2);
    EnemyBullet* b = LowestNewSlot(before);
    EXPECT_NE(b, nullptr) << "kind " << kind << " was not spawned";
    return b ? *b : enemyBulletPool[kEnemyBulletPoolSize - 1];
}

std::vector<EnemyBullet> BulletFieldTest::StepBullets() {
    std::vector<int> before = ActiveFlags();
    // Only slots inactive before and active after count, so a slot freed and refilled within this
    // update is not reported.
    UpdateEnemyBullets();
    std::vector<EnemyBullet> fired;
    for (int i = 0; i < kEnemyBulletPoolSize; ++i)
        if (!before[i] && enemyBulletPool[i].active) fired.push_back(enemyBulletPool[i]);
    return fired;
}

std::vector<int> BulletFieldTest::FiredPerUpdate(int updates) {
    std::vector<int> counts;
    // One StepBullets per entry, e.g. FiredPerUpdate(3) could give {0, 2, 0}.
    for (int i = 0; i < updates; ++i) counts.push_back(static_cast<int>(StepBullets().size()));
    return counts;
}

int CountLiveBullets(int32_t kind) {
    int live = 0;
    // A negative kind matches every kind; each comparison adds 0 or 1.
    for (const EnemyBullet& b : enemyBulletPool) live += b.active == 1 && (kind < 0 || b.bulletKind == kind);
    return live;
}

int CountLiveItems(int32_t kind) {
    int live = 0;
    for (const Item& i : itemPool) live += i.active == 1 && (kind < 0 || i.itemKind == kind);
    return live;
}

int CountLiveEffects(int32_t kind) {
    int live = 0;
    for (const Effect& e : effectPool) live += e.active == 1 && (kind < 0 || e.effectKind == kind);
    return live;
}

EnemyBullet* FindLiveBullet(int32_t kind) {
    for (EnemyBullet& b : enemyBulletPool)
        if (b.active == 1 && b.bulletKind == kind) return &b;
    return nullptr;
}

bool IsClearBullet(const EnemyBullet& b) {
    // Ring points are read only for a record that sits inside the pool, so a copy, such as those
    // StepBullets returns, is judged on its plain fields alone.
    if (&b >= enemyBulletPool && &b < enemyBulletPool + kEnemyBulletPoolSize)
        for (int i = 0; i < kRingSatelliteCount; ++i)
            if (b.GetRingPoints().ringPointX[i] != 0 || b.GetRingPoints().ringPointY[i] != 0) return false;
    // Every listed integer field, then every double, must be zero; a single nonzero value makes
    // the record not clear.
    for (int32_t v : {b.shellTimer, b.behaviorTimer, b.emitCounter, b.active, b.bulletKind, b.slotIndex,
                      b.volleysFired, b.silent, b.animCounter, b.ownerSerial, b.patternLevel})
        if (v != 0) return false;
    for (double v : {b.posX, b.posY, b.centerX, b.centerY, b.velX, b.velY, b.width, b.height, b.flightAngle,
                     b.savedAimAngle, b.flightSpeed, b.sprayBoost, b.hitLeft, b.hitTop, b.hitRight, b.hitBottom,
                     b.hitWidth, b.hitHeight, b.param1, b.param2})
        if (v != 0) return false;
    return true;
}

bool IsClearItem(const Item& i) {
    // The same all-zero test for items, which carry no ring data.
    for (int32_t v : {i.active, i.itemKind, i.width, i.height, i.animCounter, i.motionCounter, i.homing, i.itemValue})
        if (v != 0) return false;
    for (double v : {i.posX, i.posY, i.velX, i.velY, i.centerX, i.centerY})
        if (v != 0) return false;
    return true;
}
