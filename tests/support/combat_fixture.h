// The fight without a window: every pool and record as at a new game on
// ORIGINAL with AUTO GUARD on, the random seed 10, the ship in play, and
// every sound effect recorded under a handle of its own.
#pragma once

#include <cstdint>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player_shots.h"
#include "support/headless_game.h"

// The handle a sound-effect slot plays under in these tests.
constexpr int kFakeSoundHandleBase = 7000;

class CombatTest : public WorkFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The ship's sprite centre at screen (x, y), in play: entered, alive, no
    // invincibility, the hit box 2 x 2 around the hit centre 4 px above.
    void PlaceShip(double x, double y);

    // Spawns at playfield (x, y) and puts the enemy on screen with its centre
    // and hit boxes placed, as after its first update. Fails the test when
    // nothing was spawned.
    Enemy& SpawnOnScreen(double x, double y, int32_t type, int32_t variant = 0);
    // A part in partPool under a parent's serial and slot, placed the same way.
    Enemy& SpawnPartOnScreen(double x, double y, int32_t type, const Enemy& parent);

    // A shot of a kind in flight, its centre at screen (x, y), its hit box set.
    PlayerShot& PlaceShot(double x, double y, int32_t kind);

    // An enemy bullet of a kind centred on screen (x, y) with its hit box set,
    // at rest. Fails the test when nothing was spawned.
    EnemyBullet& PlaceEnemyBullet(double x, double y, int32_t kind);
    // An item of a kind centred on screen (x, y), at rest.
    Item& PlaceItem(double x, double y, int32_t kind);

    // How often a sound-effect slot was played so far.
    int CountSoundPlays(int32_t slot) const;
};

// Live records counted by what they are.
int CountLiveShots(int32_t kind = -1);
int CountLiveEnemies(int32_t type = -1);
int CountLivePopups(int32_t kind = -1);
// Running bullet cancels of a kind and length (frames -1: any).
int CountLiveCancels(int32_t kind, int32_t frames = -1);

struct Popup;
// The first live pop-up of a kind, or nullptr.
const Popup* FindLivePopup(int32_t kind);

// The seed after n more draws from seed: how many draws a step took.
int32_t AdvanceSeed(int32_t seed, int draws);
