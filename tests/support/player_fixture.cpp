/*
 * Sets up the ship alone on ORIGINAL and advances it one UpdatePlayer at a time, with the scripted
 * input word set just before each call.
 */
#include "support/player_fixture.h"

#include <cstring>

#include "combat/effects.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "support/ship_placement.h"

void PlayerTest::SetUp() {
    // The base SetUp runs first, so the resets below land on freshly reset globals.
    WorkFolderTest::SetUp();
    platformSeams.headless = 1;  // GetInputMask reads the scripted word
    gameConfig = kDefaultConfig;
    stageState.difficulty = DifficultyOriginal;
    std::memset(&currentReplay, 0, sizeof currentReplay);
    for (PlayerShot& shot : playerShotPool) shot.ResetPlayerShot();
    for (Effect& effect : effectPool) effect.ResetEffect();
    // The new-game reset comes before the stage reset, and then the ship is placed in play. Its
    // top-left at (296, 300) puts its centre at (320, 328).
    player.ResetPlayerForNewGame();
    player.ResetPlayerForStage();
    PlaceShip(296, 300);
}

void PlayerTest::PlaceShip(double x, double y) { PlaceShipAt(x, y, ShipAnchorTopLeft); }

void PlayerTest::Step(int32_t word) {
    platformSeams.inputWord = word;
    player.UpdatePlayer();
}

void PlayerTest::Steps(int count, int32_t word) {
    for (int i = 0; i < count; ++i) Step(word);
}

std::vector<PlayerShot> PlayerTest::LiveShots() const {
    std::vector<PlayerShot> shots;
    // Shots are copied in slot order; any shot whose active is other than 1 is left out.
    for (const PlayerShot& shot : playerShotPool)
        if (shot.active == 1) shots.push_back(shot);
    return shots;
}
