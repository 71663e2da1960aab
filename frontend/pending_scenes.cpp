// Scenes of the front end that are not built yet. Each moves to a file of its
// own when it is built.
#include "runtime/placeholder_scene.h"
#include "runtime/scene.h"

int RunTitleScene() { return RunPlaceholderScene(SceneTitle); }
int RunStageSelectScene() { return RunPlaceholderScene(SceneStageSelect); }
int RunReplayMenuScene() { return RunPlaceholderScene(SceneReplayMenu); }
int RunConfigScene() { return RunPlaceholderScene(SceneConfig); }
int RunDifficultySelectScene() { return RunPlaceholderScene(SceneDifficultySelect); }
int RunWeaponSelectScene() { return RunPlaceholderScene(SceneWeaponSelect); }
int RunEndingScene() { return RunPlaceholderScene(SceneEnding); }
int RunGameOverScene() { return RunPlaceholderScene(SceneGameOver); }
int RunResultScene() { return RunPlaceholderScene(SceneResult); }
int RunRankingScene() { return RunPlaceholderScene(SceneRanking); }
