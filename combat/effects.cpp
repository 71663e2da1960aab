/*
 * Effects sit in effectPool, whose slots effectsInUse hands out and takes back. SpawnEffect takes
 * a free slot, sizes the effect from kEffectSizes, places it so (x, y) is its middle and sets its
 * velocity from angle and speed. UpdateEffects moves each active record every frame, and
 * ResetEffect clears a record before giving its slot back.
 */
#include "combat/effects.h"

#include <cstdint>

#include "combat/pool_mark.h"
#include "combat/sprite_motion.h"
#include "runtime/game_math.h"

Effect effectPool[kEffectPoolSize];

namespace {

PoolInUseMark effectsInUse;

struct EffectSize {
    int32_t kind;
    int32_t width, height;
};

constexpr EffectSize kEffectSizes[] = {
    {EffectKindShotHitA, 24, 24},        {EffectKindShotHitB, 24, 24},     {EffectKindShotHitC, 24, 24},
    {EffectKindShotHitD, 24, 24},        {EffectKindSpark, 8, 8},          {EffectKindMissileHit, 20, 20},
    {EffectKindBurstHit, 32, 32},        {EffectKindFadingExplosion, 96, 96}, {EffectKindExplosion, 96, 96},
    {EffectKindLargeExplosion, 96, 96},  {EffectKindSmallExplosion, 48, 48}, {EffectKindRedColumn, 0, 0},
    {EffectKindWhiteFlash, 0, 0},        {EffectKindBulletVanish, 32, 32}, {EffectKindPlayerDeath, 48, 56},
    {EffectKindDebris, 32, 32},          {EffectKindSlowWhiteFlash, 0, 0}, {EffectKindSparkAlt, 8, 8},
};

}  // namespace

int SpawnEffect(double x, double y, int32_t kind, double angleDegrees, double speed) {
    const int32_t slot = effectsInUse.TakeFreeSlot(effectPool);
    // A full pool drops the effect; the return is 0 either way.
    if (slot < 0) return 0;
    Effect& e = effectPool[slot];
    e.effectKind = kind;
    e.scale = 1.0;
    e.width = e.height = 0;
    // A kind missing from the table keeps 0 x 0, so (x, y) becomes its top-left corner; an
    // Explosion spawned at x 300 gets posX 300 - 96 / 2 = 252.
    for (const EffectSize& size : kEffectSizes)
        if (size.kind == kind) {
            e.width = size.width;
            e.height = size.height;
        }
    e.posX = x - e.width / 2;
    e.posY = y - e.height / 2;
    e.velX = GetCosDegrees(angleDegrees) * speed;
    e.velY = speed * GetSinDegrees(angleDegrees);
    // The centre stays at 0 until the first move: an effect spawned after
    // the effect update shows once at the screen origin, under the wall.
    e.frameCount = 0;
    e.active = 1;
    return 0;
}

int UpdateEffects() {
    for (Effect& e : effectPool)
        if (e.active == 1) e.MoveEffect();
    return 0;
}

int Effect::MoveEffect() { return MoveSpriteByVelocity(*this); }

int Effect::ResetEffect() {
    *this = Effect{};
    effectsInUse.NoteFreed(effectPool, this);
    return 0;
}

