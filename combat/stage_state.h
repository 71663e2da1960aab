// The flow of a run: stage, stage frame, intro, difficulty, training, the
// mid-boss and extra-boss flags, background and scroll state, slow-down.
#pragma once

#include <cstdint>

#include "runtime/game_flags.h"

enum Difficulty : int32_t {
    DifficultyHeaven = 0,
    DifficultyOriginal = 1,
    DifficultyHell = 2,
    DifficultyDoom = 3,
};

// Stage numbers beyond the five stages.
enum StageNumber : int32_t {
    StageNumberAllCleared = 6,
    StageNumberAllClearedExtra = 7,
    StageNumberHidden = 10,
    StageNumberHiddenDoom = 11,
};

struct StageState {
    double backgroundAngle;
    int32_t stage5Part;
    int32_t midBossKilled;
    int32_t stage;
    int32_t stageFrame;
    int32_t introCounter;
    int32_t extraBossSpawned;
    int32_t trainingMode;
    int32_t difficulty;
    int32_t backgroundAlpha;
    int32_t secondLayerAlpha;
    int32_t rotatingLayerAlpha;
    int32_t darkenAlpha;
    int32_t scrollMode;
    int32_t backgroundMode;
    int32_t backgroundModeFrames;
    double scrollSpeed;
    double scrollPosition;
    int32_t slowdownFrames;

    int ResetStageState();
    int StartStage();

    // The stage timelines: each scrolls and draws its background and, unless
    // the game is frozen, spawns the waves due at this stage frame.
    int RunStage1Timeline(int32_t frame);
    int RunStage2Timeline(int32_t frame);
    int RunStage3Timeline(int32_t frame);
    int RunStage4Timeline(int32_t frame);
    int RunStage5Timeline(int32_t frame);
    int RunStage5FirstPartTimeline(int32_t frame);
    int RunStage5SecondPartTimeline(int32_t frame);
    int RunHiddenStageTimeline(int32_t frame);

    // The scrolling backgrounds, run by the timelines first in every frame:
    // they scroll unless the game is frozen and always draw.
    int ScrollStage1Background();
    int ScrollStage2Background();
    int ScrollStage3Background();
    int ScrollStage4Background();
    int ScrollStage5Background();
    int ScrollHiddenStageBackground();
};

extern StageState stageState;

int ResetGame();
