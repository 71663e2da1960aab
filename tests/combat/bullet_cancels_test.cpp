// Bullet cancels: the ten entries, the sweep of every frame, the items of the
// first sweep, and the HELL count a cancel holds.
#include <gtest/gtest.h>

#include <string>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "support/bullet_fixture.h"

namespace {

class CancelTest : public BulletFieldTest {
protected:
    // Bullets standing still in the middle of the field.
    static void PlaceBullets(int count) {
        // Bullet i sits at x = 200 + 2·(i mod 100), y = 100 + 10·(i / 100), in rows of 100 spaced
        // 10 apart (i = 150 gives 300, 110), and with zero speed so no bullet leaves the field
        // between sweeps.
        for (int i = 0; i < count; ++i)
            SpawnEnemyBullet(200 + i % 100 * 2, 100 + i / 100 * 10, EnemyBulletKindMediumA, 0, 0, 0);
    }
};

TEST_F(CancelTest, AnEleventhStartIsIgnoredAndTakesNoCount) {
    stageState.difficulty = DifficultyHell;
    // The loop fills every entry; on HELL each start overwrites heldBulletCount with the current
    // bulletCount, so after the loop it holds the last accepted value, 100 + 9.
    for (int i = 0; i < kBulletCancelCount; ++i) {
        player.bulletCount = 100 + i;
        StartBulletCancel(BulletCancelKindEnemyDefeat, 10 + i);
        EXPECT_EQ(bulletCancels[i].framesLeft, 10 + i);
    }
    EXPECT_EQ(player.heldBulletCount, 109);
    // With every entry busy, this start must neither copy 555 into the held count nor overwrite
    // any entry's kind or frame count.
    player.bulletCount = 555;
    StartBulletCancel(BulletCancelKindBomb, 300);
    EXPECT_EQ(player.heldBulletCount, 109);
    for (int i = 0; i < kBulletCancelCount; ++i) {
        EXPECT_EQ(bulletCancels[i].cancelKind, BulletCancelKindEnemyDefeat);
        EXPECT_EQ(bulletCancels[i].framesLeft, 10 + i);
    }
}

TEST_F(CancelTest, AStartTakesTheLowestFreeEntry) {
    // The three starts take entries 0, 1 and 2; the one-frame start in entry 1 is the only one
    // that runs out on the next update, leaving a gap below the never-used entry 3.
    StartBulletCancel(BulletCancelKindBomb, 5);
    StartBulletCancel(BulletCancelKindBomb, 1);
    StartBulletCancel(BulletCancelKindBomb, 5);
    UpdateBulletCancels();  // the second ends
    StartBulletCancel(BulletCancelKindPlayerHit, 7);
    EXPECT_EQ(bulletCancels[1].active, 1);
    EXPECT_EQ(bulletCancels[1].cancelKind, BulletCancelKindPlayerHit);
    EXPECT_EQ(bulletCancels[1].framesLeft, 7);
    // The new start filled the gap at 1 instead of appending at 3.
    EXPECT_EQ(bulletCancels[3].active, 0);
}

struct KindCase {
    const char* name;
    int32_t kind;
    int32_t difficulty;
    bool makesItems;
    // Holds the expected count, or 7 where the difficulty leaves it untouched.
    int32_t heldCount;  // player.heldBulletCount after the start (it was 7)
};

class CancelKindTest : public CancelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CancelKindTest, FirstSweepTurnsBulletsIntoItemsUnlessTheShipWasHit) {
    const KindCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    player.bulletCount = 40;
    player.heldBulletCount = 7;
    PlaceBullets(40);
    StartBulletCancel(c.kind, 300);
    // On HELL a bomb or enemy-defeat cancel holds the 40 live bullets and a player-hit cancel
    // holds 0; the other difficulties leave 7.
    EXPECT_EQ(player.heldBulletCount, c.heldCount);
    EXPECT_EQ(bulletCancels[0].makesItems, c.makesItems ? 1 : 0);

    // The first sweep gives each of the 40 bullets a vanish effect, and an item only when the
    // entry's makesItems was set.
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), 40);
    EXPECT_EQ(CountLiveItems(ItemKindSmallScore), c.makesItems ? 40 : 0);
    if (c.makesItems) {
        // Each item centred where its bullet was, at rest.
        const Item& first = itemPool[0];
        EXPECT_EQ(first.centerX, 200);
        EXPECT_EQ(first.centerY, 100);
        EXPECT_EQ(first.velX, 0);
        EXPECT_EQ(first.velY, 0);
    }

    // The 299 sweeps after the first remove bullets without items.
    for (int frame = 2; frame <= 300; ++frame) {
        PlaceBullets(3);
        UpdateBulletCancels();
        ASSERT_EQ(CountLiveBullets(), 0) << "frame " << frame;
    }
    EXPECT_EQ(CountLiveItems(), c.makesItems ? 40 : 0);
    EXPECT_EQ(bulletCancels[0].active, 0);
    // After 300 updates the entry is free, so bullets placed now outlive the update.
    PlaceBullets(3);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 3);  // over after its 300 frames
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CancelKindTest,
    ::testing::Values(KindCase{"BombOnHell", BulletCancelKindBomb, DifficultyHell, true, 40},
                      KindCase{"PlayerHitOnHell", BulletCancelKindPlayerHit, DifficultyHell, false, 0},
                      KindCase{"EnemyDefeatOnHell", BulletCancelKindEnemyDefeat, DifficultyHell, true, 40},
                      // Only HELL holds a count.
                      KindCase{"BombOnOriginal", BulletCancelKindBomb, DifficultyOriginal, true, 7},
                      KindCase{"PlayerHitOnDoom", BulletCancelKindPlayerHit, DifficultyDoom, false, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Both entries sweep in the same update, but the first one clears the field, so all 25 items and
// effects come from it.
TEST_F(CancelTest, TwoCancelsStartedInOneFrameBothSweepButOnlyTheFirstFindsBullets) {
    PlaceBullets(25);
    StartBulletCancel(BulletCancelKindEnemyDefeat, 60);
    StartBulletCancel(BulletCancelKindBomb, 300);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveItems(), 25);
    EXPECT_EQ(CountLiveEffects(), 25);
    // makesItems is cleared after its first sweep even on the entry that found nothing to turn
    // into items.
    EXPECT_EQ(bulletCancels[0].makesItems, 0);
    EXPECT_EQ(bulletCancels[1].makesItems, 0);
    // Each active entry loses exactly one frame per update: 60 to 59, 300 to 299.
    EXPECT_EQ(bulletCancels[0].framesLeft, 59);
    EXPECT_EQ(bulletCancels[1].framesLeft, 299);
}

// A pool filled with plain score items cannot take the small score items the bomb would make; the
// spawns are refused, the full pool is left as it was, and the bullets are still removed.
TEST_F(CancelTest, AFullItemPoolDropsTheItemsButTheBulletsStillGo) {
    for (int i = 0; i < kItemPoolSize; ++i) SpawnItem(300, 200, ItemKindScore, 0, 0);
    PlaceBullets(10);
    StartBulletCancel(BulletCancelKindBomb, 300);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveItems(ItemKindScore), kItemPoolSize);
    EXPECT_EQ(CountLiveItems(ItemKindSmallScore), 0);
}

// Every slot of the bullet pool is filled; the sweep gives each bullet its vanish effect but makes
// only as many items as the item pool holds, and the rest are dropped.
TEST_F(CancelTest, AFullBulletPoolIntoAnEmptyItemPoolMakes1600Items) {
    PlaceBullets(kEnemyBulletPoolSize);
    ASSERT_EQ(CountLiveBullets(), kEnemyBulletPoolSize);
    StartBulletCancel(BulletCancelKindEnemyDefeat, 90);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveItems(ItemKindSmallScore), kItemPoolSize);
    EXPECT_EQ(CountLiveEffects(EffectKindBulletVanish), kEnemyBulletPoolSize);
}

// The special spawn call with the ring carrier kind is removed by the sweep without a vanish
// effect, yet it still leaves one item.
TEST_F(CancelTest, RingCarrierIsSweptWithoutAVanishButStillMakesItsItem) {
    SpawnSpecialEnemyBullet(300, 200, EnemyBulletKindRingCarrier, 0, 0, 0, 1, 0);
    StartBulletCancel(BulletCancelKindBomb, 1);
    UpdateBulletCancels();
    EXPECT_EQ(CountLiveBullets(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(CountLiveItems(), 1);
}

struct LengthCase {
    const char* name;
    int32_t frames;
    int sweeps;
};

class CancelLengthTest : public CancelTest, public ::testing::WithParamInterface<LengthCase> {};

// Over the expected number of sweeps plus 20 frames, a frame counts as a sweep when the single
// bullet placed that frame is gone after the update; the 20 extra frames would catch a cancel that
// runs long.
TEST_P(CancelLengthTest, SweepsOnAsManyFramesAsItWasStartedFor) {
    const LengthCase& c = GetParam();
    StartBulletCancel(BulletCancelKindPlayerHit, c.frames);
    int sweeps = 0;
    for (int frame = 0; frame < c.sweeps + 20; ++frame) {
        PlaceBullets(1);
        UpdateBulletCancels();
        sweeps += CountLiveBullets() == 0;
        // Every record is cleared after each frame, so a bullet left over by a frame without a
        // sweep cannot affect the next frame's count.
        for (EnemyBullet& b : enemyBulletPool) b.ResetEnemyBullet();
    }
    EXPECT_EQ(sweeps, c.sweeps);
    EXPECT_EQ(bulletCancels[0].active, 0);
    // framesLeft ends at 0 even when the start asked for -5.
    EXPECT_EQ(bulletCancels[0].framesLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CancelLengthTest,
                         ::testing::Values(LengthCase{"OneFrame", 1, 1}, LengthCase{"AutoGuard", 150, 150},
                                           LengthCase{"Miss", 240, 240},
                                           // A start for no frames still ends after one sweep.
                                           LengthCase{"NoFrames", 0, 1}, LengthCase{"NegativeFrames", -5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
