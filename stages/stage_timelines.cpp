// The stage timelines. Not built yet: no stage spawns anything or draws a
// background so far.
#include "combat/stage_state.h"

int StageState::RunStage1Timeline(int32_t) { return 0; }
int StageState::RunStage2Timeline(int32_t) { return 0; }
int StageState::RunStage3Timeline(int32_t) { return 0; }
int StageState::RunStage4Timeline(int32_t) { return 0; }
int StageState::RunStage5Timeline(int32_t) { return 0; }
int StageState::RunHiddenStageTimeline(int32_t) { return 0; }
