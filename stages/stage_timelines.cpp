// One timeline call per in-game frame, frozen or not: the background first,
// the bottom layer of the frame, then the schedule, which stands still while
// the game is frozen (a frozen frame postpones its rows, it never skips them).
#include "combat/stage_state.h"
#include "stages/timeline_engine.h"

int StageState::RunStage1Timeline(int32_t frame) {
    ScrollStage1Background();
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage1Timeline, *this, frame);
    return 0;
}

int StageState::RunStage2Timeline(int32_t frame) {
    ScrollStage2Background();
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage2Timeline, *this, frame);
    return 0;
}

int StageState::RunStage3Timeline(int32_t frame) {
    ScrollStage3Background();
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage3Timeline, *this, frame);
    return 0;
}

int StageState::RunStage4Timeline(int32_t frame) {
    ScrollStage4Background();
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage4Timeline, *this, frame);
    return 0;
}

// The removal of MidBoss5 switches to the second part and restarts the
// stage frame from 0, without a new intro.
int StageState::RunStage5Timeline(int32_t frame) {
    ScrollStage5Background();
    if (stage5Part == 0) RunStage5FirstPartTimeline(frame);
    else if (stage5Part == 1) RunStage5SecondPartTimeline(frame);
    return 0;
}

int StageState::RunStage5FirstPartTimeline(int32_t frame) {
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage5FirstPartTimeline, *this, frame);
    return 0;
}

int StageState::RunStage5SecondPartTimeline(int32_t frame) {
    if (gameFrozen == 1) return 0;
    RunTimelineRows(stage5SecondPartTimeline, *this, frame);
    return 0;
}

int StageState::RunHiddenStageTimeline(int32_t frame) {
    // On every intro frame, frozen or not, and before the background runs, so
    // the second picture is up from the very first frame.
    if (frame == 0) backgroundMode = 1;
    ScrollHiddenStageBackground();
    if (gameFrozen == 1) return 0;
    RunTimelineRows(hiddenStageTimeline, *this, frame);
    return 0;
}
