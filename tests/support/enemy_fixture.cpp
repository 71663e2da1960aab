/*
 * Puts the enemy globals back at a known start for each test and logs enemies as they first turn
 * live. ResetEnemyWorld runs in both SetUp and TearDown, so a test neither inherits nor leaves
 * behind pool contents. SpawnLog remembers (slot, serial) pairs across Capture calls until Clear.
 */
#include "support/enemy_fixture.h"

#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "support/headless_game.h"

void ResetEnemyWorld() {
    ResetProcessState();
    // The pools as at program start: ResetEnemy keeps a few fields that an
    // earlier test may have left.
    for (Enemy& e : enemyPool) e = Enemy{};
    for (Enemy& e : partPool) e = Enemy{};
    // The pools are rebuilt before ResetGame runs, and the serial counter, the seed and the
    // difficulty are set after it, over whatever it left.
    ResetGame();
    nextEnemySerial = 0;
    randomSeed = 10;
    stageState.difficulty = DifficultyOriginal;
}

void EnemyTest::SetUp() { ResetEnemyWorld(); }

void EnemyTest::TearDown() { ResetEnemyWorld(); }

Enemy& EnemyTest::Spawn(double x, double y, int32_t type, int32_t variant) {
    int slot = SpawnEnemy(x, y, type, variant);
    EXPECT_GE(slot, 0) << "type " << type << " was not spawned";
    return enemyPool[slot < 0 ? 0 : slot];
}

// A (slot, serial) pair is logged once. A slot reused by a new enemy carries a new serial and is
// logged again. Position is the centre less the playfield's top-left: posX 100 and width 20 give x
// = 110 - kPlayfieldLeft.
void SpawnLog::Capture(int frame) {
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& e = enemyPool[slot];
        if (e.active != 1 || !seen.insert({slot, e.serial}).second) continue;
        SpawnRecord r;
        r.frame = frame;
        r.slot = slot;
        r.enemyType = e.enemyType;
        r.variant = e.variant;
        r.serial = e.serial;
        r.x = e.posX + e.width / 2 - kPlayfieldLeft;
        r.y = e.posY + e.height / 2 - kPlayfieldTop;
        records.push_back(r);
    }
}

void SpawnLog::Clear() {
    seen.clear();
    records.clear();
}
