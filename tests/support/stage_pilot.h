// A stage played from process start as a training run: the title, STAGE
// SELECT (the hidden stage by holding RIGHT on STAGE 5), the difficulty and
// weapon selects, then the stage with SHOT held and the ship steered under
// its target, kept untouchable unless asked otherwise. An observer sees
// every frame of play; the run stops when it says so or at the pump limit.
#pragma once

#include <cstdint>
#include <functional>

#include "combat/enemy.h"
#include "support/pilot_steering.h"

struct TrainingRun {
    int32_t stage = 1;        // 1-5, or 10 for the hidden stage
    int32_t difficulty = 1;   // the hidden stage: HELL or DOOM
    int32_t weapon = 0;
    bool untouchable = true;  // the invincibility timer held up every frame
    // Untouchable without invincibility (which shields Boss7): every enemy
    // bullet that comes within 48 px of the ship is taken away.
    bool clearsBulletsNearShip = false;
    long pumpLimit = 60000;
    // Called once a frame of play, after the frame before it ran, with the
    // in-game frame counted from the scene's first (0 for the first frame);
    // returns true to stop the run. Runs before the pilot picks its input.
    std::function<bool(long gameFrame)> observe;
    // Replaces the pilot's word for the in-game frame when set.
    std::function<int32_t(long gameFrame, int32_t pilotWord)> steer;
};

// Runs the whole game headless with null drawing; returns the in-game
// frames played.
long RunTrainingStage(const TrainingRun& run);
