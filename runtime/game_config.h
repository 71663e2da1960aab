// The player's settings as the game uses them, and the settings stored with
// the replay being played back. config.dat is read and written by the front
// end; everything from the sound to the ship's colours reads these.
#pragma once

#include <cstdint>

enum PlayerColor : int32_t {
    PlayerColorBlue = 0,
    PlayerColorRed = 1,
    PlayerColorOrange = 2,
    PlayerColorBlack = 3,
    PlayerColorGold = 4,
};

enum BulletColor : int32_t {
    BulletColorPink = 0,
    BulletColorViolet = 1,
    BulletColorBlue = 2,
    BulletColorRed = 3,
};

// Field order is also the order of the values in config.dat.
struct GameConfig {
    int32_t shotButton;
    int32_t bombButton;
    int32_t fullAutoButton;
    int32_t pauseButton;
    int32_t autoGuard;
    int32_t seVolume;
    int32_t bgmEnabled;
    int32_t playerColor;
    int32_t bulletColor;
};

constexpr GameConfig kDefaultConfig = {16, 32, 64, 128, 1, 100, 1, 0, 0};

extern GameConfig gameConfig;    // the player's own settings
extern GameConfig replayConfig;  // the settings stored with the replay being played back
