// The in-game scene. Not built yet: its frame loop only keeps the scene loop running.
#include "runtime/placeholder_scene.h"
#include "runtime/scene.h"

int RunGameScene() { return RunPlaceholderScene(SceneGame); }
