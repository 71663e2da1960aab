// The real in-game scene played headless with scripted input against
// enemies put in at fixed frames: the shots bring them down, their items are
// collected and the score adds up to what each rule pays; and a last life
// lost hands the run to the continue screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/continue_pause.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "support/game_scene_fixture.h"

namespace {

constexpr int32_t kShot = 0x10;  // the default SHOT

// Stage 1 on HEAVEN sends nothing before stage frame 100 (scene frame 281),
// and its first fighters fire late and slowly: the first 340 frames are the
// script's own.
class ScriptedFightTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        stageState.difficulty = DifficultyHeaven;
    }
};

int CountLiveItemsOfAnyKind() {
    int live = 0;
    for (const Item& item : itemPool) live += item.active == 1;
    return live;
}

TEST_F(ScriptedFightTest, ShotsBringDownAFighterAndAPartAndTheScoreAddsUp) {
    // Once the ship has flown in (TRACE, power 1: two shots of 13 damage and
    // 20 points a volley), a fighter is sent straight at it and a stranded
    // orbit part waits higher up in the same column.
    int spawnFrame = 0, fighterSlot = -1, partSlot = -1;
    int fighterGone = 0, partGone = 0;
    int32_t scoreWhenPartGone = -1;
    std::vector<int> pickupFrames;
    int32_t lastPickups = 0;
    RunGameFrames(340, [&](int frame) {
        // The frame (ended) on which each pickup was made.
        for (; lastPickups < player.pickupCount; ++lastPickups) pickupFrames.push_back(frame - 1);
        if (spawnFrame == 0 && player.entered == 1) {
            spawnFrame = frame;
            const double column = player.centerX - 170;
            fighterSlot = SpawnEnemy(column, 230, EnemyTypeSmallFighter, 0);
            SpawnEnemyPart(column, 100, EnemyTypeMidBoss2OrbitPart, 0, -1, 0);
            partSlot = 0;
        }
        if (fighterSlot >= 0 && fighterGone == 0 && enemyPool[fighterSlot].active == 0) fighterGone = frame;
        if (partSlot >= 0 && partGone == 0 && partPool[partSlot].active == 0) {
            partGone = frame;
            scoreWhenPartGone = player.score;
        }
        // SHOT from the spawn until the part is down.
        platformSeams.inputWord = spawnFrame > 0 && partGone == 0 ? kShot : 0;
    });
    ASSERT_GT(spawnFrame, 0);
    ASSERT_GT(fighterGone, spawnFrame);
    ASSERT_GT(partGone, fighterGone);

    // The fighter (30 hit points) takes two volleys: 4 hits of 20 points and
    // its kill, 90; its score item is caught at once and its chain of one
    // pays 10 before the part goes. The part (800) takes 31 volleys: 62 hits
    // and its kill, 2400.
    const int32_t fighter = 4 * 20 + 90 + 200 + 10;
    const int32_t part = 62 * 20 + 800 * 3;
    EXPECT_EQ(scoreWhenPartGone, fighter + part);

    // Its ten score items fall onto the ship in one chain: 200 + 10 x the
    // chain before each, then the chain of ten pays 10 x 10 x 10.
    ASSERT_EQ(pickupFrames.size(), 11u);
    EXPECT_GT(pickupFrames[1] - pickupFrames[0], 64);  // the fighter's chain has paid by then
    EXPECT_LT(pickupFrames[10] - pickupFrames[1], 64);
    const int32_t items = 10 * 200 + 10 * (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9);
    EXPECT_EQ(player.score, fighter + part + items + 1000);
    EXPECT_EQ(player.itemCount, 11 * 2);
    EXPECT_EQ(player.chain, 0);
    EXPECT_EQ(CountLiveItemsOfAnyKind(), 0);
    EXPECT_EQ(player.missCount, 0);
    EXPECT_EQ(player.lives, 2);
}

TEST_F(ScriptedFightTest, TheLastLifeLostFreezesTheGameForTheContinueScreen) {
    gameConfig.autoGuard = 0;
    player.lives = 0;
    int hitFrame = 0, frozenFrame = 0;
    bool bulletPlaced = false;
    RunGameFrames(400, [&](int frame) {
        // A bullet laid on the ship once its stage-start invincibility is over.
        if (!bulletPlaced && player.entered == 1 && player.invincibleTimer == 0) {
            SpawnEnemyBullet(player.hitCenterX, player.hitCenterY, EnemyBulletKindSmall, 90, 0, 0);
            bulletPlaced = true;
        }
        if (hitFrame == 0 && player.lives < 0) hitFrame = frame - 1;
        if (frozenFrame == 0 && gameFrozen == 1) frozenFrame = frame - 1;
    });
    ASSERT_GT(hitFrame, 0);
    EXPECT_EQ(continueScreen.active, 1);
    EXPECT_EQ(player.alive, 0);
    // The explosion plays out for 89 frames; the 90th freezes the game.
    EXPECT_EQ(frozenFrame, hitFrame + 89);
}

}  // namespace
