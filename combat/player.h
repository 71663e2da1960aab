// The one player ship. Positions are screen pixels, y growing downwards.
#pragma once

#include <cstdint>

enum WeaponKind : int32_t {
    WeaponKindTrace = 0,
    WeaponKindFormation = 1,
};

// How DrawPlayer shows the ship.
enum PlayerDrawState : int32_t {
    PlayerDrawStateRespawned = -1,  // the zoom-in has finished: one frame of clean-up
    PlayerDrawStateNormal = 0,
    PlayerDrawStateBombing = 1,
    PlayerDrawStateRespawning = 2,
};

// The edges of the playfield the ship moves in, in screen pixels.
constexpr double kPlayerBoundTop = 40;
constexpr double kPlayerBoundBottom = 440;
constexpr double kPlayerBoundLeft = 170;
constexpr double kPlayerBoundRight = 470;

struct Player {
    double width, height;
    double hitLeft, hitTop, hitRight, hitBottom;
    double option1X, option1Y, option2X, option2Y;
    double trailX[100], trailY[100];
    double formationAngle;
    int32_t formationSpread;
    int32_t formationOffsetY;
    int32_t trailIndex;
    int32_t lives;
    int32_t livesBonusFrame;
    int32_t inputUp, inputDown, inputLeft, inputRight;
    int32_t inputShot, inputBomb, inputFullAuto;
    int32_t shotTimer;
    int32_t fullAutoTimer;
    int32_t shotHold;
    int32_t sweepCounter;
    int32_t drawState;
    int32_t bankFrame;
    int32_t bankCounter;
    int32_t animCounter;
    double circleScale;
    int32_t circleCounter;
    double respawnZoomX, respawnZoomY;
    int32_t pickupCount;
    int32_t muzzleFlash;
    int32_t muzzleFrame;
    int32_t shotHeldFrames;
    int32_t bombRowSlide;
    int32_t itemCounterSlide;
    int32_t hudCounter;
    int32_t extendsAwarded;
    int32_t alive;
    double posX, posY;
    double velX, velY;
    double centerX, centerY;
    double hitCenterX, hitCenterY;
    int32_t weapon;
    int32_t power;
    int32_t slowMode;
    int32_t bombs;
    int32_t bombActive;
    int32_t bombCooldown;
    int32_t respawnTimer;
    int32_t entered;
    int32_t score;
    int32_t itemCount;
    int32_t chainActive;
    int32_t chain;
    int32_t chainTimer;
    int32_t cancelRunning;
    int32_t bulletCount;
    int32_t heldBulletCount;
    int32_t itemBulletBonus;
    int32_t killBulletBonus;
    int32_t shownBulletCount;
    int32_t continuesUsed;
    int32_t missCount;
    int32_t stageMissCount;
    int32_t invincibleTimer;

    // Resets and the input word.
    int ResetPlayerForNewGame();
    int ResetPlayerForStage();
    int FinishPlayerRespawn();
    int ClearPlayerInput();
    int ResetPlayerTrail();
    int ReadPlayerInput();
    int RecordPlayerInput(int32_t word, int32_t frameIndex);

    // The frame step, movement and options.
    int UpdatePlayer();
    int UpdatePlayerEntry();
    int MovePlayer();
    int UpdatePlayerTraceOptions(int32_t moving);
    int UpdatePlayerFormationOptions();
    int UpdatePlayerRespawn();
    int TickPlayerInvincibility();
    int ExtendPlayerInvincibility(int32_t frames);

    // Weapons.
    int UpdatePlayerShooting();
    int FirePlayerVolley();
    int FirePlayerVolleyDoom();

    // Bomb, pickups, hits, miss and AUTO GUARD.
    int TriggerPlayerBomb();
    int UpdatePlayerBomb();
    int CollectPlayerItems();
    int CollidePlayerWithBullets();
    int CollidePlayerWithEnemies();
    int HitPlayer();
    int TriggerPlayerAutoGuard();
    int StartPlayerGameOver();

    // Score, extends and bonuses.
    int AddPlayerScore(int32_t points);
    int AwardPlayerExtends();
    int AddPlayerChain();
    int UpdatePlayerChain();
    int UpdatePlayerBulletBonus();
    int PayPlayerLivesBonus();
    int GetPlayerAutoGuard();

    // Drawing, which also moves a few counters on.
    int DrawPlayer();
    int DrawPlayerHud();
};

extern Player player;

// The direction in degrees from (x, y) to the ship's hit centre, which every
// enemy aims at; the same truncated toward zero to a multiple of step degrees
// (a step of 0 counts as 1); and the direction, 0 to 360, to the sprite
// centre, which the homing items steer at.
double GetAngleToPlayer(double x, double y);
double GetSnappedAngleToPlayer(double x, double y, int32_t step);
double GetAngleToPlayerCenter(double x, double y);
