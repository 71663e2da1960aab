#include "combat/effects.h"

#include <cstdint>

#include "runtime/game_math.h"

Effect effectPool[kEffectPoolSize];

namespace {

// Every effect below this slot is in use: a spawn takes the first free slot,
// and with the pool full a spawn need not look at all 2000 of them. Only
// ResetEffect frees a slot, and it moves this down.
int32_t effectsInUseBelow = 0;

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
    for (int32_t slot = effectsInUseBelow; slot < kEffectPoolSize; ++slot) {
        Effect& e = effectPool[slot];
        if (e.active != 0) continue;
        effectsInUseBelow = slot + 1;
        e.effectKind = kind;
        e.scale = 1.0;
        e.width = e.height = 0;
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
    effectsInUseBelow = kEffectPoolSize;
    return 0;
}

int UpdateEffects() {
    for (Effect& e : effectPool)
        if (e.active == 1) e.MoveEffect();
    return 0;
}

int Effect::MoveEffect() {
    posX += velX;
    posY += velY;
    centerX = width / 2 + posX;
    centerY = height / 2 + posY;
    return 0;
}

int Effect::ResetEffect() {
    *this = Effect{};
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(this) - reinterpret_cast<std::uintptr_t>(effectPool);
    const std::uintptr_t slot = offset / sizeof(Effect);
    if (offset < sizeof effectPool && slot < static_cast<std::uintptr_t>(effectsInUseBelow)) effectsInUseBelow = static_cast<int32_t>(slot);
    return 0;
}

