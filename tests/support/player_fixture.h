// The ship on its own: a new game on ORIGINAL with the fly-in over, driven
// frame by frame with scripted input words and no drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/player_shots.h"
#include "support/headless_game.h"

class PlayerTest : public WorkFolderTest {
protected:
    void SetUp() override;

    // Puts the ship in play with its top-left corner at (x, y): entered, no
    // invincibility, the trail and options on its centre.
    void PlaceShip(double x, double y);

    // One UpdatePlayer with this input word on the pad (default buttons:
    // SHOT 0x10, BOMB 0x20, FULL AUTO 0x40).
    void Step(int32_t word);
    void Steps(int count, int32_t word);

    // The live shots in slot order.
    std::vector<PlayerShot> LiveShots() const;
};

constexpr int32_t kShotWord = 0x10;
constexpr int32_t kBombWord = 0x20;
constexpr int32_t kFullAutoWord = 0x40;
