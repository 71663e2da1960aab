// The player's shots: the pool of 400, shared by the weapons and the bomb.
#pragma once

#include <cstdint>

enum PlayerShotKind : int32_t {
    PlayerShotKindFormation1 = 0,
    PlayerShotKindFormation2 = 1,
    PlayerShotKindFormation3 = 2,
    PlayerShotKindFormation4 = 3,
    PlayerShotKindOption1 = 4,
    PlayerShotKindOption2 = 5,
    PlayerShotKindOption3 = 6,
    PlayerShotKindOption4 = 7,
    PlayerShotKindBombMissile = 8,
    PlayerShotKindBombBurst = 9,
    PlayerShotKindTrace1 = 20,
    PlayerShotKindTrace2 = 21,
    PlayerShotKindTrace3 = 22,
    PlayerShotKindTrace4 = 23,
};

// One row per kind: what it is in play and how it looks.
struct PlayerShotKindRow {
    int32_t kind;
    double width, height;  // hit size, also the size used for leaving the playfield
    int32_t damage;        // hit points taken from an enemy per hit
    int32_t pointsPerHit;  // paid when the shot ends on a hit
    int32_t* images;       // picture table
    int32_t frames;        // 1: always the first entry; else animated by animCounter / 2
    int32_t imageIndex;    // entry of the table (for frames 1)
    double drawAngle;      // added to flightAngle when drawn
    int32_t upright;       // 1: drawn upright whatever the flight
};

// The row of a kind, or nullptr for a number that is no kind.
const PlayerShotKindRow* FindPlayerShotKind(int32_t kind);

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

    int MovePlayerShot();
    int CullPlayerShot();
    int UpdatePlayerShotHitBox();
    int DrawPlayerShot();
    int EndPlayerShot();
    int ResetPlayerShot();
    int SpawnShotHitEffectA();
    int SpawnShotHitEffectB();
    int SpawnShotHitEffectC();
    int SpawnShotHitEffectD();
};

constexpr int kPlayerShotPoolSize = 400;
extern PlayerShot playerShotPool[kPlayerShotPoolSize];

// A shot centred on (x, y) into the first free slot; nothing when the pool is
// full or the kind is unknown.
int SpawnPlayerShot(double x, double y, int32_t kind, double angleDegrees, double speed);
int UpdatePlayerShots();
