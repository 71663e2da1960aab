// The twelve scenes. Each scene function runs its own frame loop and returns
// as soon as `scene` no longer holds its own value.
#pragma once

#include <cstdint>

enum Scene : int32_t {
    SceneReset = 0,
    SceneTitle = 1,
    SceneStageSelect = 2,
    SceneReplayMenu = 3,
    SceneConfig = 4,
    SceneDifficultySelect = 5,
    SceneWeaponSelect = 6,
    SceneGame = 7,
    SceneEnding = 8,
    SceneGameOver = 9,
    SceneResult = 10,
    SceneRanking = 11,
};

extern int32_t scene;

int RunTitleScene();
int RunStageSelectScene();
int RunReplayMenuScene();
int RunConfigScene();
int RunDifficultySelectScene();
int RunWeaponSelectScene();
int RunGameScene();
int RunEndingScene();
int RunGameOverScene();
int RunResultScene();
int RunRankingScene();

// What start-up and scene 0 call in the floors above: the settings are read
// from config.dat before the pictures are cut in their colours, and scene 0
// puts the whole game back to a new game.
int LoadConfig();
int ResetGame();
// The temporary files of saves that an earlier run did not finish (killed,
// or the power lost) are removed at start-up, before any record is read.
int RemoveLeftoverSaves();
// Then the ranking's steps that copies of the game could not take while
// another held the folder, kept beside score.dat, are entered (when the
// folder can be had at once).
int EnterKeptRankingSteps();
// On the way out (Esc, the window closed): the record steps another copy of
// the game held up (a result, a reset of the ranking, a CONFIG change) are
// tried once more, waiting a moment for another copy's step in progress; a
// ranking step still held stays kept beside score.dat for the next copy.
int TakeHeldRecordSteps();
