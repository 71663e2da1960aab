// The autoplayer's quick pilot and its watch on the ship (a development
// tool). The pilot reads the game state and picks a move for the next frame
// by a straight-line look at what is coming: it dodges the bullets and
// bodies near the ship and lines up under its target. It plays the frames
// of a branch after the branch's own steps, and the calm frames of the run
// where no branch is worth playing. It only ever yields input words.
#pragma once

#include <cstdint>

// The nine moves: index = (dy + 1) * 3 + (dx + 1); 4 is standing still.
constexpr int kMoveCount = 9;
constexpr int kStill = 4;
inline int MoveDx(int move) { return move % 3 - 1; }
inline int MoveDy(int move) { return move / 3 - 1; }
int MoveBits(int move);  // the direction bits of the input word

// One frame of the ship's move (dx, dy in -1..1) at a speed, from the top-left
// corner (px, py), with the ship's own bounds rule: the bounds are tested
// before the step.
void StepShip(int dx, int dy, double speed, double* px, double* py);

struct Hazard {
    double left, top, right, bottom, velX, velY;
};

struct Pilot {
    static constexpr int kMaxHazards = 3200;
    Hazard hazards[kMaxHazards];
    int hazardCount = 0;

    // The bullets and tangible bodies that could reach the ship soon.
    void GatherHazards();
    // The cost of holding each move for the pilot's look-ahead: huge when
    // the ship would be hit, growing as the gaps around it shrink.
    void Dangers(bool shotHeld, double danger[kMoveCount]) const;
    // The move for the next frame (after GatherHazards), holding SHOT or not.
    int ChooseMove(bool shotHeld) const;
    // How hard the ship's spot is to stay alive in: the least danger of any move.
    double LeastDanger(bool shotHeld) const;
    // Giving up: toward the nearest harm, never away.
    int ChooseMoveIntoHarm() const;
};

// 1 when something can harm the ship soon: a live enemy bullet anywhere, or
// a tangible body near the ship.
int AnyHarmNear();

// Watches the ship frame by frame for hits: a miss, or an AUTO GUARD spending
// a bomb in place of a life.
struct ShipWatch {
    int32_t missCount = 0, bombs = 0, bombActive = 0;
    int hits = 0, misses = 0, guards = 0, bombsLaunched = 0;

    void Start();
    // After a frame: 1 when the ship was hit in it.
    int Update();
};
