// The autoplayer's search (a development tool): at each decision it plays a
// handful of input choices a few dozen frames ahead, each from a copy of the
// whole game (autoplay_branches.h), and keeps the best: the ship unhurt
// first, then progress (score, which counts every hit on an enemy and every
// bonus, hit points taken off boss bars, power and bombs gained) and a safe
// spot at the end. It plays only through input words and reads the game
// state to judge what a branch did.
#pragma once

#include <cstdint>
#include <vector>

struct SearchSettings {
    int step = 8;        // frames of play a decision holds its choice
    int horizon = 40;    // frames of play each branch looks ahead
    int jobs = 1;        // branches played at a time
    uint64_t seed = 1;   // breaks ties between equal choices
    int shotButton = 0x10, bombButton = 0x20, fullAutoButton = 0x40;
};

// What a decision did, for the run's report and its retries.
struct DecisionInfo {
    int forked = 0;       // 0: calm, the quick pilot chose alone
    int branches = 0;
    int cornered = 0;     // every choice without a bomb was hit within the look-ahead
    int bombed = 0;       // the choice launches a bomb
    long branchFrames = 0;  // frames the branches played, all together
    uint64_t expectedHash = 0;  // the state hash the run must have after the chosen step
    int hashIndex = -1;         // at this frame index; -1 none
};

// One step of a branch: a move held for the step's frames, SHOT held (slow
// mode after 20 frames, DOOM's stronger volley) or only FULL AUTO, and BOMB.
struct BranchStep {
    int move;
    int shot;
    int bomb;
};

// A branch: its steps, then the quick pilot (or the last step held, or
// standing still) for the rest of the look-ahead.
enum BranchTail : int { BranchTailPilot = 0, BranchTailHold = 1, BranchTailStill = 2 };

constexpr int kMaxBranchSteps = 4;
struct BranchPlan {
    BranchStep steps[kMaxBranchSteps];
    int stepCount = 1;
    int tail = BranchTailPilot;
    int horizon = 40;
};

// What a branch reports.
struct BranchOutcome {
    int32_t played = 0;        // frames of play it ran
    int32_t frames = 0;        // frames of the game scene it ran
    int32_t hitAt = -1;        // frames of play before the ship was hit; -1 never
    int32_t lifeLost = 0;      // that hit cost a life (else AUTO GUARD spent a bomb)
    int32_t scoreGain = 0;
    int32_t barDamage = 0;     // hit points taken off the bars of bosses and mid-bosses
    int32_t powerGain = 0;
    int32_t bombsGain = 0;     // bombs at the end less bombs at the start
    int32_t stageGain = 0;     // stages begun in it (an arcade run going on)
    int32_t leftScene = 0;     // the game scene ended in it (a training stage cleared)
    int32_t stageCleared = 0;  // the stage's boss died in it
    double endDanger = 0;      // how hard the last spot is to stay alive in
    uint64_t stepHash = 0;     // the state hash after the first step
    int32_t stepHashed = 0;
};

// The words of a step.
int StepWord(const BranchStep& step, const SearchSettings& settings);

// In a branch: starts playing plan from this frame (sets this frame's input
// word). Then PumpBranch at every later pump of the branch plays it on and,
// at its end, reports and ends the branch.
void BeginBranch(const BranchPlan& plan, const SearchSettings& settings);
void PumpBranch();

// Decides the next words of the run at the game's present frame: appends
// them to words. effort 0 is the plain search; higher efforts look further
// and try more (each a different draw of ties). Returns 1 in a branch (the
// caller returns from its pump callback at once), else 0.
int DecideWords(const SearchSettings& settings, int effort, std::vector<int32_t>* words, DecisionInfo* info);

// The quick pilot's word for one frame, for calm stretches; giveUp flies
// into harm (an arcade run ending where it was told to); holdFire fires
// nothing.
int PilotWord(const SearchSettings& settings, bool giveUp, bool holdFire = false);
