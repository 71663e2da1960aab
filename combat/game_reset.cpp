/*
 * Returns one game's state to its start. The run flags are cleared, then the player, every record
 * of each pool and each banner, panel and screen object are reset through their own reset methods,
 * so the next RunGameScene begins a new game.
 */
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

// Everything back to a new game. scene, rankingExitTarget, randomSeed, the
// replays, the settings, the frame clock and nextEnemySerial carry on.
int ResetGame() {
    gameFrozen = 0;
    replayPlayback = 0;
    pauseUsed = 0;
    rankingDifficulty = 0;
    returnToTitleMenu = 0;
    player.ResetPlayerForNewGame();
    for (PlayerShot& shot : playerShotPool) shot.ResetPlayerShot();
    // ResetEnemy clears the whole record except slotIndex, launchSpeed, heading and the bar 3 and
    // 4 bonuses and time limits, so those values outlive a new game.
    for (Enemy& enemy : enemyPool) enemy.ResetEnemy();
    for (Enemy& part : partPool) part.ResetEnemy();
    for (EnemyBullet& bullet : enemyBulletPool) bullet.ResetEnemyBullet();
    for (Item& item : itemPool) item.ResetItem();
    for (Effect& effect : effectPool) effect.ResetEffect();
    for (Popup& popup : popupPool) popup.ResetPopup();
    for (BulletCancel& cancel : bulletCancels) cancel.ResetBulletCancel();
    bossGauge.ResetBossGauge();
    stageState.ResetStageState();
    warningBanner.ResetWarningBanner();
    stageTitleBanner.ResetStageTitleBanner();
    stageClearPanel.ResetStageClearPanel();
    continueScreen.ResetContinueScreen();
    pauseScreen.ResetPauseScreen();
    screenFade.ResetScreenFade();
    return 0;
}
