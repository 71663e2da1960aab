// Enemies without a window: fresh pools and game state for each test, and a
// log of what has been spawned, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "combat/enemy.h"

// Every game global back to a new game on ORIGINAL, the enemy pools as at
// program start, nextEnemySerial 0 and the random seed 10, as at the start
// of an in-game scene.
void ResetEnemyWorld();

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Spawns through SpawnEnemy and fails the test when nothing was spawned.
    Enemy& Spawn(double x, double y, int32_t type, int32_t variant = 0);
};

// One enemy as first seen: (x, y) is its centre in playfield coordinates,
// the point SpawnEnemy was given as long as it has not been updated yet.
struct SpawnRecord {
    int frame = 0;
    int slot = 0;
    int32_t enemyType = 0;
    int32_t variant = 0;
    int32_t serial = 0;
    double x = 0, y = 0;
};

// Call Capture after each step that may spawn (a timeline call, a frame):
// every live enemyPool record not seen before is logged once, in slot order.
class SpawnLog {
public:
    void Capture(int frame);
    const std::vector<SpawnRecord>& Records() const { return records; }
    void Clear();

private:
    std::set<std::pair<int, int32_t>> seen;  // slot, serial
    std::vector<SpawnRecord> records;
};
