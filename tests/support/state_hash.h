// A hash of the game state that a run changes frame by frame, field by field
// (never raw bytes: struct padding is not part of the state).
#pragma once

#include <cstdint>

uint64_t HashGameState();

// The same state cut into parts, so a difference says where it is. The
// parts, in this order, are everything HashGameState hashes and nothing more.
enum StatePart : int {
    StatePartStage,    // the random seed, the frame of play, the stage's progress and scrolling
    StatePartPlayer,   // the ship, its options, lives, bombs, power, score and chain
    StatePartEnemies,  // the enemies and their parts
    StatePartBullets,  // the enemies' bullets
    StatePartShots,    // the player's shots
    StatePartItems,    // the items
    StatePartEffects,  // effects, popups, the bullet cancels' timers and the boss gauge
    kStatePartCount
};

// A short lower-case name of the part ("stage", "player", ...).
const char* StatePartName(int part);
// The hash of one part alone.
uint64_t HashStatePart(int part);
