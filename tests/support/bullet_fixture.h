// Enemy bullets, cancels and items without a scene: fresh pools for each
// test, the ship parked in play, and bullets spawned directly. StepBullets
// runs one UpdateEnemyBullets and tells what it fired.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "platform/headless.h"
#include "support/headless_game.h"

class BulletFieldTest : public WorkFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The ship's hit centre at (x, y), alive and in play; its box centre 4 px below.
    void PlaceShip(double x, double y);

    // Spawns and returns the new bullet; fails the test when none was spawned.
    EnemyBullet& Spawn(double x, double y, int32_t kind, double angle, double speed);
    EnemyBullet& SpawnSpecial(double x, double y, int32_t kind, double angle, double speed, double param1,
                              double param2);

    // One UpdateEnemyBullets; returns the bullets it spawned, in slot order,
    // as they stand after the update.
    std::vector<EnemyBullet> StepBullets();
    // Updates until `updates` have run; returns, per update (index 0 = the
    // first), how many bullets were fired.
    std::vector<int> FiredPerUpdate(int updates);
};

// Drawing with the draw record on: StandIn fills a picture table with
// distinct handles first, first + 1, ... (put back when the test ends), so
// the record shows which frame was passed.
class PoolDrawTest : public BulletFieldTest {
protected:
    void SetUp() override;
    void TearDown() override;
    template <size_t N>
    void StandIn(int32_t (&table)[N], int32_t first) {
        StandIn(table, static_cast<int>(N), first);
    }
    void StandIn(int32_t* table, int count, int32_t first);
    // The rotated draws recorded so far.
    std::vector<DrawCall> RotatedDraws() const;

private:
    struct Saved {
        int32_t* table;
        std::vector<int32_t> values;
    };
    std::vector<Saved> saved;
};

// Live records, of one kind or (kind -1) of all.
int CountLiveBullets(int32_t kind = -1);
int CountLiveItems(int32_t kind = -1);
int CountLiveEffects(int32_t kind = -1);

// The first live bullet of a kind, or nullptr.
EnemyBullet* FindLiveBullet(int32_t kind);

// Whether a record is wholly zero (a removed or never used slot).
bool IsClearBullet(const EnemyBullet& bullet);
bool IsClearItem(const Item& item);
