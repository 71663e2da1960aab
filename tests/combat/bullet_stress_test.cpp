// The in-game scene run for thousands of frames with the enemy-bullet and
// item pools kept full: every plain and special kind, cancels of each kind,
// on DOOM, where bullets speed up. Nothing may break, the pools must refuse
// what does not fit, and every freed record must be left all zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "combat/bullet_cancels.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "support/bullet_fixture.h"
#include "support/game_scene_fixture.h"

namespace {

// A random source of the test's own, so the game's sequence is not disturbed.
struct TestRandom {
    uint32_t state = 12345;
    uint32_t Next(uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
};

constexpr int32_t kPlainKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23, 24};
constexpr int32_t kSpecialKinds[] = {25, 26, 27, 28, 29, 30};

struct StressStats {
    int maxBullets = 0;
    int maxItems = 0;
    int fullBulletFrames = 0;
    int fullItemFrames = 0;
    int dirtyFreeBullets = 0;
    int dirtyFreeItems = 0;
    int unknownKinds = 0;
};

void FillBullets(TestRandom& random) {
    // A few more than fit: the extra spawns must be dropped.
    int wanted = kEnemyBulletPoolSize - CountLiveBullets() + 3;
    for (int i = 0; i < wanted; ++i) {
        double x = 180 + random.Next(280), y = 10 + random.Next(400);
        double angle = random.Next(360), speed = random.Next(30) / 10.0;
        if (random.Next(16) == 0) {
            int32_t kind = kSpecialKinds[random.Next(std::size(kSpecialKinds))];
            SpawnSpecialEnemyBullet(x, y, kind, angle, speed, 1, random.Next(3), random.Next(40));
        } else {
            SpawnEnemyBullet(x, y, kPlainKinds[random.Next(std::size(kPlainKinds))], angle, speed, 1);
        }
    }
}

void FillItems(TestRandom& random) {
    int wanted = kItemPoolSize - CountLiveItems() + 3;
    for (int i = 0; i < wanted; ++i)
        SpawnItem(180 + random.Next(280), 50 + random.Next(300), static_cast<int32_t>(random.Next(6)),
                  random.Next(360), random.Next(4));
}

void CheckPools(StressStats& stats) {
    for (const EnemyBullet& b : enemyBulletPool) {
        if (b.active == 0) {
            stats.dirtyFreeBullets += !IsClearBullet(b);
            continue;
        }
        bool known = std::find(std::begin(kPlainKinds), std::end(kPlainKinds), b.bulletKind) != std::end(kPlainKinds) ||
                     (b.bulletKind >= 25 && b.bulletKind <= 31);
        stats.unknownKinds += !known;
    }
    for (const Item& item : itemPool)
        if (item.active == 0) stats.dirtyFreeItems += !IsClearItem(item);
}

class BulletStressTest : public GameSceneTest {};

TEST_F(BulletStressTest, FullPoolsForThousandsOfFramesOnDoom) {
    stageState.difficulty = DifficultyDoom;
    TestRandom random;
    StressStats stats;
    const int frames = 2000;
    int ran = RunGameFrames(frames, [&](int frame) {
        // What the frame before left behind.
        stats.maxBullets = std::max(stats.maxBullets, CountLiveBullets());
        stats.maxItems = std::max(stats.maxItems, CountLiveItems());
        if (frame % 100 == 0) CheckPools(stats);
        // Keep the ship in play so items keep homing and the cancels keep coming.
        player.invincibleTimer = 10;
        if (frame % 400 == 200) StartBulletCancel(static_cast<int32_t>(random.Next(3)), 1 + random.Next(2));
        FillBullets(random);
        FillItems(random);
        // The frame's updates start from full pools.
        stats.fullBulletFrames += CountLiveBullets() == kEnemyBulletPoolSize;
        stats.fullItemFrames += CountLiveItems() == kItemPoolSize;
    });
    EXPECT_EQ(ran, frames);
    EXPECT_LE(stats.maxBullets, kEnemyBulletPoolSize);
    EXPECT_LE(stats.maxItems, kItemPoolSize);
    EXPECT_EQ(stats.fullBulletFrames, frames);
    EXPECT_EQ(stats.fullItemFrames, frames);
    EXPECT_EQ(stats.dirtyFreeBullets, 0);
    EXPECT_EQ(stats.dirtyFreeItems, 0);
    EXPECT_EQ(stats.unknownKinds, 0);
}

}  // namespace
