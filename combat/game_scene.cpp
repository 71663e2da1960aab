/*
 * Runs the game scene. It sets up the stage from training or replay settings, then loops frame by
 * frame: it calls the stage's timeline, updates every pool and banner unless the game is frozen,
 * draws, and handles the continue and pause screens and the global keys, until the message pump or
 * a scene change ends it. A stage table supplies each timeline, its music and a training run's
 * starting power, and DrawFrame's fixed order sets the layers on screen.
 */
#include "combat/game_scene.h"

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
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/game_config.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/replay_record.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "runtime/win_main.h"

namespace {

// One row per stage: the timeline is called each frame with stageFrame, the track starts while
// introCounter is 0, and trainingPower is the power a training run on that stage begins with.
struct StageRow {
    int32_t stage;
    int (StageState::*timeline)(int32_t);
    int32_t music;         // -1: none at the start of the stage
    int32_t trainingPower;
};

constexpr StageRow kStageRows[] = {
    {1, &StageState::RunStage1Timeline, MusicTrackSkyblue, 1},
    {2, &StageState::RunStage2Timeline, MusicTrackRubberPlant, 2},
    {3, &StageState::RunStage3Timeline, MusicTrackReligionState, 3},
    {4, &StageState::RunStage4Timeline, MusicTrackPowderSnow, 4},
    {5, &StageState::RunStage5Timeline, MusicTrackLookForThePeace, 5},
    {StageNumberHidden, &StageState::RunHiddenStageTimeline, -1, 5},  // the extra boss starts its own music
};

// Linear search. An unlisted stage gives nullptr, so the loop runs no timeline or music for it,
// and GetTrainingStartPower returns 0, which callers take as leaving the power unchanged.
const StageRow* FindStageRow(int32_t stage) {
    for (const StageRow& row : kStageRows)
        if (row.stage == stage) return &row;
    return nullptr;
}

// A playback runs under the settings stored with the replay.
void StartPlayback() {
    // Only a training replay sets the stage and power; any other replay keeps the stage
    // RunGameScene chose.
    stageState.difficulty = currentReplay.replayDifficulty;
    player.weapon = currentReplay.replayWeapon;
    if (currentReplay.replayTraining == 1) {
        stageState.stage = currentReplay.replayStage;
        int32_t power = GetTrainingStartPower(stageState.stage);
        if (power != 0) player.power = power;
    }
    replayConfig.shotButton = currentReplay.replayShotButton;
    replayConfig.bombButton = currentReplay.replayBombButton;
    replayConfig.fullAutoButton = currentReplay.replayFullAutoButton;
    replayConfig.autoGuard = currentReplay.replayAutoGuard;
    replayConfig.playerColor = currentReplay.replayPlayerColor;
    replayConfig.bulletColor = currentReplay.replayBulletColor;
    // The sprite frames are recut for the replay's colours; RunGameScene cuts them again from
    // gameConfig when the playback ends.
    CutPlayerFrames(replayConfig.playerColor);
    CutEnemyBulletFrames(replayConfig.bulletColor);
}

// The parts go first because they draw themselves during their update, ahead of DrawFrame.
// ApplySlowdown comes last, so it counts the bullets left by this frame's updates.
void RunUpdates() {
    UpdateEnemyParts();  // also draws the parts, under everything else
    UpdateEnemies();
    UpdatePlayerShots();
    UpdateEffects();
    UpdateItems();
    UpdatePopups();
    player.UpdatePlayer();
    UpdateBulletCancels();
    UpdateEnemyBullets();
    stageTitleBanner.UpdateStageTitleBanner();
    stageClearPanel.UpdateStageClear();
    warningBanner.UpdateWarningBanner();
    screenFade.UpdateScreenFade();
    ApplySlowdown();
}

}  // namespace

int32_t GetTrainingStartPower(int32_t stage) {
    const StageRow* row = FindStageRow(stage);
    return row ? row->trainingPower : 0;
}

int RunGameScene() {
    // Latched now: a reset inside the loop clears replayPlayback.
    const int32_t wasPlayback = replayPlayback;
    StopMusicPlayback();
    // Each run restarts the random sequence from one fixed seed and the replay from its first
    // frame.
    randomSeed = 10;
    currentReplay.frameIndex = 0;
    if (stageState.trainingMode == 1) {
        int32_t power = GetTrainingStartPower(stageState.stage);
        if (power != 0) player.power = power;
    } else {
        stageState.stage = 1;
    }
    // This comes after the training setup, so a playback's difficulty, weapon, and training stage
    // and power take over.
    if (replayPlayback == 1) StartPlayback();
    stageState.StartStage();

    while (PumpMessages() == 0) {
        // Every frame, frozen or not: the background is drawn, and the
        // timeline itself holds the schedule while the game is frozen.
        const StageRow* row = FindStageRow(stageState.stage);
        if (row) (stageState.*(row->timeline))(stageState.stageFrame);
        if (gameFrozen != 1) {
            // The music starts while introCounter is 0. The counter then climbs to 180 and stays
            // there, and stageFrame moves only once it has arrived, so from 0 the timeline sees
            // frame 0 for 181 unfrozen frames.
            if (stageState.introCounter == 0 && row && row->music >= 0) PlayMusicTrack(row->music);
            if (stageState.introCounter == 180) stageState.stageFrame += 1;
            if (stageState.introCounter < 180) stageState.introCounter += 1;
            RunUpdates();
        }
        DrawFrame();
        continueScreen.UpdateContinueScreen();
        pauseScreen.UpdatePauseScreen();
        frameClock.EndFrame();
        HandleGlobalKeys();
        // The frame is drawn, timed and given its keys before this test, so the frame that changes
        // the scene still completes.
        if (scene != SceneGame) break;
    }

    // However a playback ended, the player's own colours come back and the game resets.
    if (wasPlayback == 1) {
        CutPlayerFrames(gameConfig.playerColor);
        CutEnemyBulletFrames(gameConfig.bulletColor);
        ResetGame();
    }
    return 0;
}

// Later draws cover earlier ones, so enemy bullets lie over the player, and the HUD and life
// gauges lie over both. The fade, the wall and the debug overlay are drawn in every scene, on top.
int DrawFrame() {
    if (scene == SceneGame) {
        // Enemies in slot order: the slot ranges of the types are the layers.
        // A free record draws nothing: it is passed over here, not called.
        for (Enemy& enemy : enemyPool)
            if (enemy.active != 0) enemy.DrawEnemy();
        for (PlayerShot& shot : playerShotPool) shot.DrawPlayerShot();  // counts its frames even when free
        for (Effect& effect : effectPool)
            if (effect.active != 0) effect.DrawEffect();
        for (Item& item : itemPool)
            if (item.active != 0) item.DrawItem();
        for (Popup& popup : popupPool)
            if (popup.active == 1) popup.DrawPopup();
        player.DrawPlayer();
        for (EnemyBullet& bullet : enemyBulletPool)
            if (bullet.active != 0) bullet.DrawEnemyBullet();
        player.DrawPlayerHud();
        for (Enemy& enemy : enemyPool) enemy.DrawEnemyLifeGauge();
        stageTitleBanner.DrawStageTitleBanner();
        stageClearPanel.DrawStageClearPanel();
        warningBanner.DrawWarningBanner();
        bossGauge.DrawScoreDisplay();
    }
    screenFade.DrawScreenFade();
    DrawWall();
    DrawDebugOverlay();
    return 0;
}

int DrawDebugOverlay() {
    unsigned white = MakeColor(255, 255, 255);
    if (debugOverlayEnabled != 1) return 0;
    // Each count takes only records whose active is exactly 1.
    int bullets = 0, shots = 0, enemies = 0, effects = 0, popups = 0;
    for (const EnemyBullet& b : enemyBulletPool) bullets += b.active == 1;
    for (const PlayerShot& s : playerShotPool) shots += s.active == 1;
    for (const Enemy& e : enemyPool) enemies += e.active == 1;
    for (const Effect& e : effectPool) effects += e.active == 1;
    for (const Popup& p : popupPool) popups += p.active == 1;
    DrawFormattedText(0, 16, white, "敵弾数 %d", bullets);
    DrawFormattedText(0, 32, white, "自機弾数 %d", shots);
    DrawFormattedText(0, 48, white, "敵数 %d", enemies);
    DrawFormattedText(0, 64, white, "爆発 %d", effects);
    DrawFormattedText(0, 80, white, "爆発 %d", popups);
    DrawFormattedText(0, 340, white, "time %d", stageState.stageFrame);
    return 0;
}

// A frame with at least kSlowdownBulletCount live bullets re-arms 30 frames, and each armed frame
// waits 12 ms and counts down, so the slowdown lasts 30 frames from the last frame at the
// threshold. A dead player's count is cleared only after this frame's wait.
int ApplySlowdown() {
    int live = 0;
    for (const EnemyBullet& bullet : enemyBulletPool) live += bullet.active == 1;
    if (live >= kSlowdownBulletCount) stageState.slowdownFrames = 30;
    // Wall-clock only: nothing in the game state depends on it.
    if (stageState.slowdownFrames > 0) {
        WaitMilliseconds(12);
        stageState.slowdownFrames -= 1;
    }
    if (player.alive == 0) stageState.slowdownFrames = 0;
    return 0;
}
