// The full reset and the stage start.
#include <gtest/gtest.h>

#include "combat/boss_gauge.h"
#include "combat/bullet_cancels.h"
#include "combat/continue_pause.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/popups.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/scene.h"

namespace {

// Fields are given non-default values, so the reset checks can show both what ResetGame clears and
// what it leaves untouched.
void DirtyEverything() {
    gameFrozen = replayPlayback = pauseUsed = rankingDifficulty = returnToTitleMenu = 1;
    rankingExitTarget = 1;
    scene = SceneGame;
    randomSeed = 1234;
    nextEnemySerial = 777;
    player.score = 5000;
    player.lives = 0;
    player.bombs = 9;
    player.power = 5;
    player.weapon = WeaponKindFormation;
    player.posX = 10;
    player.missCount = 4;
    player.livesBonusFrame = 33;
    player.chainActive = 1;
    for (Enemy& e : enemyPool) {
        e.active = 1;
        e.hitPoints = 5;
        e.launchSpeed = 2.5;
        e.heading = 90;
        e.phaseBonus[1] = 11;
        e.phaseBonus[3] = 12;
        e.phaseTimeLimit[2] = 13;
        e.phaseTimeLimit[0] = 14;
        // slotIndex, launchSpeed, heading, phaseBonus[3] and phaseTimeLimit[2] are among the
        // fields the enemy reset is expected to keep.
        e.slotIndex = 99;
    }
    for (Enemy& e : partPool) e.active = 1;
    for (EnemyBullet& b : enemyBulletPool) b.active = 1;
    for (Item& i : itemPool) i.active = 1;
    for (Effect& e : effectPool) e.active = 1;
    for (Popup& p : popupPool) p.active = 1;
    for (PlayerShot& s : playerShotPool) s.active = 1;
    for (BulletCancel& c : bulletCancels) c.active = 1;
    bossGauge.active = 1;
    stageState.stage = 4;
    stageState.trainingMode = 1;
    stageState.difficulty = DifficultyDoom;
    stageState.stage5Part = 1;
    stageState.introCounter = 100;
    stageState.stageFrame = 321;
    stageState.scrollSpeed = 3.0;
    stageState.scrollPosition = 123.5;
    stageState.backgroundAngle = 45.0;
    stageState.slowdownFrames = 20;
    warningBanner.active = 1;
    warningBanner.rowAlpha[5] = 255;
    stageTitleBanner.active = 1;
    stageClearPanel.stageClear = 1;
    continueScreen.active = 1;
    pauseScreen.active = 1;
    screenFade.alpha = 200;
}

template <typename T, size_t N>
int CountActive(const T (&pool)[N]) {
    // The sum counts live entries only while active holds 0 or 1, which is how the pools are set
    // here.
    int live = 0;
    for (const T& item : pool) live += item.active;
    return live;
}

TEST(ResetGameTest, ReturnsADirtyGameToTheNewGameState) {
    DirtyEverything();
    ResetGame();
    EXPECT_EQ(gameFrozen + replayPlayback + pauseUsed + rankingDifficulty + returnToTitleMenu, 0);
    // All eight pools must come back with no active entry.
    EXPECT_EQ(CountActive(enemyPool) + CountActive(partPool) + CountActive(enemyBulletPool) +
                  CountActive(itemPool) + CountActive(effectPool) + CountActive(popupPool) +
                  CountActive(playerShotPool) + CountActive(bulletCancels),
              0);
    EXPECT_EQ(bossGauge.active, 0);
    EXPECT_EQ(warningBanner.active, 0);
    EXPECT_EQ(stageTitleBanner.active, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(continueScreen.active, 0);
    EXPECT_EQ(pauseScreen.active, 0);
    EXPECT_EQ(screenFade.alpha, 0);
    // The WARNING rows start below zero, one step of -2 per row.
    EXPECT_EQ(warningBanner.rowAlpha[0], 0);
    EXPECT_EQ(warningBanner.rowAlpha[5], -10);
    EXPECT_EQ(warningBanner.rowAlpha[119], -238);

    // The new-game ship, below the playfield.
    EXPECT_EQ(player.posX, 296.0);
    EXPECT_EQ(player.posY, 520.0);
    EXPECT_EQ(player.hitCenterX, 320.0);
    EXPECT_EQ(player.hitCenterY, 544.0);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(player.bombs, 3);
    EXPECT_EQ(player.power, 1);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.missCount, 0);
    EXPECT_EQ(player.weapon, WeaponKindTrace);
    EXPECT_EQ(player.alive, 1);
    EXPECT_EQ(player.livesBonusFrame, 0);
    EXPECT_EQ(player.respawnZoomY, 6.0);
    // The trail is filled with the hit-centre x, 320, all the way to entry 99.
    EXPECT_EQ(player.trailX[99], 320.0);

    EXPECT_EQ(stageState.stage, 0);
    EXPECT_EQ(stageState.trainingMode, 0);
    EXPECT_EQ(stageState.stage5Part, 0);
    EXPECT_EQ(stageState.introCounter, 0);
    EXPECT_EQ(stageState.slowdownFrames, 0);
}

TEST(ResetGameTest, LeavesWhatCarriesOverFromRunToRun) {
    DirtyEverything();
    ResetGame();
    // The scene, random seed, serial counter, difficulty and stage timing survive the reset with
    // the values set above.
    EXPECT_EQ(scene, SceneGame);
    EXPECT_EQ(rankingExitTarget, 1);
    EXPECT_EQ(randomSeed, 1234);
    EXPECT_EQ(nextEnemySerial, 777);
    EXPECT_EQ(stageState.difficulty, DifficultyDoom);
    EXPECT_EQ(stageState.stageFrame, 321);
    EXPECT_EQ(stageState.scrollSpeed, 3.0);
    EXPECT_EQ(stageState.scrollPosition, 123.5);
    EXPECT_EQ(stageState.backgroundAngle, 45.0);
}

TEST(ResetGameTest, EnemyResetKeepsItsFewFields) {
    DirtyEverything();
    ResetGame();
    // Entry 7 stands for any pool entry, since every entry was dirtied the same way.
    const Enemy& e = enemyPool[7];
    EXPECT_EQ(e.hitPoints, 0);
    EXPECT_EQ(e.phaseBonus[1], 0);
    EXPECT_EQ(e.phaseTimeLimit[0], 0);
    // The enemy reset clears hitPoints, phaseBonus[1] and phaseTimeLimit[0] but keeps the slot
    // index, launch speed, heading, phaseBonus[3] and phaseTimeLimit[2].
    EXPECT_EQ(e.slotIndex, 99);
    EXPECT_EQ(e.launchSpeed, 2.5);
    EXPECT_EQ(e.heading, 90.0);
    EXPECT_EQ(e.phaseBonus[3], 12);
    EXPECT_EQ(e.phaseTimeLimit[2], 13);
}

TEST(ResetGameTest, ChainActiveIsNotPartOfTheNewGameReset) {
    player.chainActive = 1;
    player.chain = 40;
    player.ResetPlayerForNewGame();
    EXPECT_EQ(player.chain, 0);
    // ResetPlayerForNewGame clears the chain count but leaves chainActive as it was.
    EXPECT_EQ(player.chainActive, 1);
}

TEST(StartStageTest, PreparesTheFlyInAndKeepsTheField) {
    DirtyEverything();
    ResetGame();
    enemyPool[3].active = 1;
    itemPool[2].active = 1;
    playerShotPool[1].active = 1;
    player.entered = 1;
    player.lives = 1;
    player.power = 4;
    player.hitCenterX = 250;
    stageState.stageFrame = 900;
    stageState.scrollSpeed = 0.5;
    stageState.midBossKilled = 1;
    stageState.stage5Part = 1;
    // StartStage keeps lives, power, live enemies and items, but clears player shots, restarts the
    // stage frame and midBossKilled, and sets scrolling to 10.
    stageState.StartStage();
    EXPECT_EQ(stageState.stageFrame, 0);
    EXPECT_EQ(stageState.midBossKilled, 0);
    EXPECT_EQ(stageState.scrollSpeed, 10.0);
    EXPECT_EQ(stageState.stage5Part, 1);
    EXPECT_EQ(player.entered, 0);
    EXPECT_EQ(player.posX, 296.0);
    EXPECT_EQ(player.posY, 520.0);
    // The ship restarts below the playfield at 296, 520 with an upward speed of 6, and with 180
    // frames of invincibility.
    EXPECT_EQ(player.velY, -6.0);
    EXPECT_EQ(player.invincibleTimer, 180);
    EXPECT_EQ(player.lives, 1);
    EXPECT_EQ(player.power, 4);
    EXPECT_EQ(player.hitCenterX, 250.0);  // the hit centre waits for the first move
    EXPECT_EQ(playerShotPool[1].active, 0);
    EXPECT_EQ(enemyPool[3].active, 1);
    EXPECT_EQ(itemPool[2].active, 1);
    EXPECT_EQ(screenFade.fadeInRequested, 1);
    EXPECT_EQ(stageTitleBanner.active, 1);
}

struct RespawnBombCase {
    int before;
    int after;
};

class RespawnBombsTest : public ::testing::TestWithParam<RespawnBombCase> {};

// The bomb stock becomes the larger of the stock before and 3: 0 and 2 rise to 3, while 5 stays 5.
TEST_P(RespawnBombsTest, TopsUpToThreeAndKeepsALargerStock) {
    player.bombs = GetParam().before;
    player.FinishPlayerRespawn();
    EXPECT_EQ(player.bombs, GetParam().after);
    EXPECT_EQ(player.invincibleTimer, 180);
    EXPECT_EQ(player.alive, 1);
}

INSTANTIATE_TEST_SUITE_P(Stocks, RespawnBombsTest,
                         ::testing::Values(RespawnBombCase{0, 3}, RespawnBombCase{2, 3}, RespawnBombCase{3, 3},
                                           RespawnBombCase{5, 5}));

}  // namespace
