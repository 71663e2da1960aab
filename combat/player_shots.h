// The player's shots: the pool of 400, shared by the weapons and the bomb.
#pragma once

#include <cstdint>

struct PlayerShot {
    int32_t animCounter;
    int32_t silent;
    double flightAngle;
    double flightSpeed;
    double posX, posY;
    double centerX, centerY;
    double velX, velY;
    double width, height;
    double hitLeft, hitTop, hitRight, hitBottom;
    int32_t active;
    int32_t shotKind;
    int32_t damage;
    int32_t pointsPerHit;

    int DrawPlayerShot();
    int ResetPlayerShot();
};

constexpr int kPlayerShotPoolSize = 400;
extern PlayerShot playerShotPool[kPlayerShotPoolSize];

int UpdatePlayerShots();
