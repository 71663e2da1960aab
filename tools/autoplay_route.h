// The autoplayer's way through the front end (a development tool): from
// process start, the title, STAGE SELECT (a training stage, or the hidden
// stage by holding RIGHT on STAGE 5) or ARCADE, the difficulty and weapon
// selects, the continue screen, the ending, GAME OVER and the RESULT
// screen's save into the first slot, all by input words, each screen's own
// frames counted from its first frame. The frames of play come from the
// search.
#pragma once

#include <cstdint>

struct RunOptions {
    int training = 1;    // 1: one stage from STAGE SELECT; 0: ARCADE from stage 1
    int stage = 1;       // training: 1-5, or 10 for the hidden stage
    int difficulty = 1;  // 0 HEAVEN .. 3 DOOM (the hidden stage: HELL or DOOM)
    int weapon = 0;      // 0 TRACE, 1 FORMATION
    int autoGuard = 1;
    int buttons[3] = {0x10, 0x20, 0x40};  // SHOT, BOMB, FULL AUTO masks
    int colors[2] = {0, 0};               // ship and bullet colour
    int endStage = 0;    // ARCADE: on reaching this stage, give up (lose every life, refuse the continue)
    int continues = 0;   // ARCADE: YES on the continue screen (the run can then not be saved)
};

// Each screen's own frames, from 0 at its first frame of its own loop
// (the scene loop pumps once between two scenes, counted as -1).
struct SceneFrames {
    int32_t lastScene = -1;
    int ownFrame = 0;

    int Next(int32_t now);
};

// An input bit on frames first, first + spacing, ... (count taps).
int Taps(int frame, int first, int count, int bit, int spacing = 10);

struct FrontEndRoute {
    const RunOptions* run = nullptr;
    int giveUp = 0;  // set by the player: the continue screen is refused
    SceneFrames frames;
    int resultSeen = 0;

    // The word for this pump; *play is set when it is a frame of play,
    // whose word the search gives.
    int Input(int32_t now, int* play);
};
