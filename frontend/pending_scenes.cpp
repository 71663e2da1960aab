// Scenes of the front end that are not built yet. Each moves to a file of its
// own when it is built.
#include "runtime/placeholder_scene.h"
#include "runtime/scene.h"

int RunReplayMenuScene() { return RunPlaceholderScene(SceneReplayMenu); }
int RunConfigScene() { return RunPlaceholderScene(SceneConfig); }
int RunEndingScene() { return RunPlaceholderScene(SceneEnding); }
int RunGameOverScene() { return RunPlaceholderScene(SceneGameOver); }
int RunResultScene() { return RunPlaceholderScene(SceneResult); }
int RunRankingScene() { return RunPlaceholderScene(SceneRanking); }
