#include "combat/stage_state.h"

#include "combat/effects.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_flow.h"

StageState stageState;

int StageState::ResetStageState() {
    // backgroundAngle, stageFrame, difficulty, scrollSpeed and scrollPosition carry on.
    stage5Part = 0;
    midBossKilled = 0;
    stage = 0;
    introCounter = 0;
    extraBossSpawned = 0;
    trainingMode = 0;
    backgroundAlpha = 0;
    secondLayerAlpha = 0;
    rotatingLayerAlpha = 0;
    darkenAlpha = 0;
    scrollMode = 0;
    backgroundMode = 0;
    backgroundModeFrames = 0;
    slowdownFrames = 0;
    return 0;
}

int StageState::StartStage() {
    midBossKilled = 0;
    stageFrame = 0;
    introCounter = 0;
    backgroundMode = 0;
    scrollMode = 0;
    scrollSpeed = 10.0;
    // The ship flies in again and takes no input until it has.
    player.entered = 0;
    player.ResetPlayerForStage();
    for (PlayerShot& shot : playerShotPool) shot.ResetPlayerShot();
    // Enemies, bullets, items, effects and pop-ups carry over into the new stage.
    screenFade.fadeInRequested = 1;
    stageTitleBanner.active = 1;
    return 0;
}
