// One enemy behaviour under a microscope: fresh pools, the player's hit
// centre and the difficulty fixed, the enemy updated as the in-game frame
// updates it, and a log of every bullet and effect it spawns and of every
// GetRandom argument drawn meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/enemy.h"

// A bullet as SpawnEnemyBullet or SpawnSpecialEnemyBullet placed it.
struct BulletSpawnRecord {
    int update = 0;  // 1 for the first update; 0 for spawns before any update
    int32_t kind = 0;
    double x = 0, y = 0;  // centre, screen pixels
    double angle = 0, speed = 0;
    int32_t owner = 0;
};

// An effect as SpawnEffect placed it.
struct EffectSpawnRecord {
    int update = 0;
    int32_t kind = 0;
    double x = 0, y = 0;  // the point it was spawned at
    double velX = 0, velY = 0;
};

class BehaviorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetDifficulty(int32_t difficulty);
    void SetStage(int32_t stage);
    // The hit centre enemies aim at; the sprite centre (the too-close test)
    // sits 4 px below it, as on the ship.
    void PlacePlayer(double hitX, double hitY);

    // Spawns through SpawnEnemy at playfield (x, y); fails the test when
    // nothing was spawned.
    Enemy& SpawnOne(double x, double y, int32_t type, int32_t variant = 0);

    // n frames of the enemy updates: the parts, then the enemies, as the
    // in-game frame runs them, logging what each frame spawned.
    void RunUpdates(int n);
    // Updates until the predicate holds after an update, at most `limit`;
    // returns the updates run.
    template <typename Predicate>
    int RunUpdatesUntil(Predicate holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            RunUpdates(1);
            if (holds()) return i + 1;
        }
        return limit;
    }

    // Logs the bullets and effects spawned since the last capture (a death
    // shot fired directly, say) and frees them, so the pools stay empty and
    // slot order is spawn order.
    void CaptureSpawns();

    const std::vector<BulletSpawnRecord>& Bullets() const { return bullets; }
    std::vector<BulletSpawnRecord> BulletsOfUpdate(int update) const;
    // Bullets per update, index 0 for update 1, over the updates run so far.
    std::vector<int> BulletCountsPerUpdate() const;
    // The updates (1-based) on which at least one bullet was spawned.
    std::vector<int> FiringUpdates() const;
    const std::vector<EffectSpawnRecord>& Effects() const { return effects; }
    const std::vector<int32_t>& RandomDraws() const { return randomDraws; }
    void ClearLogs();

    int updatesRun = 0;

private:
    std::vector<BulletSpawnRecord> bullets;
    std::vector<EffectSpawnRecord> effects;
    std::vector<int32_t> randomDraws;
};
