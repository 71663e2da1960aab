#include "combat/stage_state.h"

// The full reset back to a new game. The object pools and screens join it as
// they are built; so far the game has only its flags and stage state.
int ResetGame() {
    gameFrozen = 0;
    replayPlayback = 0;
    pauseUsed = 0;
    rankingDifficulty = 0;
    returnToTitleMenu = 0;
    stageState.ResetStageState();
    return 0;
}
