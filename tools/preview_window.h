// The start-up of the preview tools: a real window, the generated pictures
// and sounds, the music off and the default settings, then the in-game scene
// of stage 1 on ORIGINAL, as the game itself would reach it.
#pragma once

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/frame_clock.h"
#include "runtime/scene.h"

// False when the window cannot be opened.
inline bool OpenPreviewGame(int frameCap, int weapon, int power) {
    frameClock.windowMode = 1;
    frameClock.frameCapEnabled = frameCap;
    ChangeWindowMode(1);
    SetWindowTitle("Tarn's Hollow");
    if (InitLibrary() == -1) return false;
    SetScreenMode(640, 480, 16, -1);
    SetDrawTarget(-2);
    SelectMusicBackEnd(1);
    gameConfig = kDefaultConfig;
    gameConfig.bgmEnabled = 0;
    LoadImages();
    LoadSoundEffects();
    InitMusicTable();

    ResetGame();
    stageState.difficulty = DifficultyOriginal;
    player.weapon = weapon;
    player.power = power;
    scene = SceneGame;
    return true;
}
