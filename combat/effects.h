// Effects: hit flashes, sparks, explosions, bullet vanishes, the destroyed
// ship and its debris, full-field flashes. They move in the update and are
// animated and ended by their drawing.
#pragma once

#include <cstdint>

enum EffectKind : int32_t {
    EffectKindShotHitA = 0,
    EffectKindShotHitB = 1,
    EffectKindShotHitC = 2,
    EffectKindShotHitD = 3,
    EffectKindSpark = 10,
    EffectKindMissileHit = 20,
    EffectKindBurstHit = 21,
    EffectKindFadingExplosion = 50,
    EffectKindExplosion = 60,
    EffectKindLargeExplosion = 61,
    EffectKindSmallExplosion = 62,
    EffectKindRedColumn = 100,
    EffectKindWhiteFlash = 101,
    EffectKindBulletVanish = 102,
    EffectKindPlayerDeath = 103,
    EffectKindDebris = 104,
    EffectKindSlowWhiteFlash = 105,
    EffectKindSparkAlt = 106,
};

struct Effect {
    int32_t active;
    int32_t effectKind;
    double posX, posY;
    double centerX, centerY;
    double velX, velY;
    double scale;
    int32_t alpha;
    int32_t width, height;
    int32_t frameCount;

    int DrawEffect();
    int EndEffect();
    int ResetEffect();
    int MoveEffect();
};

constexpr int kEffectPoolSize = 2000;
extern Effect effectPool[kEffectPoolSize];

int SpawnEffect(double x, double y, int32_t kind, double angleDegrees, double speed);
int UpdateEffects();

// The one white fade over the playfield.
struct ScreenFade {
    int32_t frameCount;
    int32_t alpha;
    int32_t fadeOutRequested;
    int32_t fadeInRequested;

    int UpdateScreenFade();
    int DrawScreenFade();
    int ResetScreenFade();
};

extern ScreenFade screenFade;

// A filled rectangle over x1..x2-1, y1..y2-1 at an opacity, leaving opaque
// blending behind: the fade, the flashes and the darkened pause field.
int DrawOverlayBox(int x1, int y1, int x2, int y2, unsigned color, int32_t alpha);
