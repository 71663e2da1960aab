// Effects are animated and ended by their drawing, also while the game is frozen.
#include "combat/effects.h"

#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_config.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/sound.h"

namespace {

// Kinds drawn straight with the platform's rotated draw, at the opacity left
// behind by the last drawing function.
void DrawDirect(const Effect& e, int32_t image, double scale) {
    // The centre is cut to whole pixels here, while DrawSprite passes the doubles through
    // unchanged.
    DrawImageRotated(static_cast<int>(e.centerX), static_cast<int>(e.centerY), scale, 0.0, image, 1, 0);
}

void DrawSprite(const Effect& e, int32_t image, double scale, int32_t alpha) {
    DrawScreenSprite(e.centerX, e.centerY, scale, 0.0, image, alpha);
}

int32_t BulletColorInUse() {
    int32_t color = replayPlayback == 1 ? replayConfig.bulletColor : gameConfig.bulletColor;
    // Any configured colour outside 0..3 falls back to 0, which keeps the first index into
    // bulletVanishImages in range; a playback uses the recorded colour instead of the live one.
    return color >= 0 && color <= 3 ? color : 0;
}

}  // namespace

// Each kind takes its picture from frameCount and ends either on one set frame or when its alpha
// or scale runs out; frameCount only advances while the game is not frozen.
int Effect::DrawEffect() {
    if (active == 0) return 0;
    int32_t f = frameCount;
    int ends = 0;
    switch (effectKind) {
        case EffectKindShotHitA:
            // Ending at frame 13 shows each of the 14 pictures exactly once.
            DrawDirect(*this, hitFlashImages[f % 14], scale);
            ends = f == 13;
            break;
        case EffectKindShotHitB:
        case EffectKindShotHitC:
        case EffectKindShotHitD: {
            double flashScale = effectKind == EffectKindShotHitB ? 1.4 : effectKind == EffectKindShotHitC ? 1.6 : 1.8;
            DrawSprite(*this, hitFlashImages[f % 14], flashScale, 255);
            ends = f == 13;
            break;
        }
        case EffectKindSpark:
            // With pictures changing every 6 frames, frames 0..5 show picture 0, 6..11 picture 1,
            // 12..17 picture 2, and frame 18, the last, shows picture 3 for a single frame.
            DrawSprite(*this, smallSparkImages[(f / 6) % 4], 1.0, 255);
            ends = f == 18;
            break;
        case EffectKindSparkAlt:
            DrawSprite(*this, smallSparkAltImages[(f / 6) % 4], 1.0, 255);
            ends = f == 18;
            break;
        case EffectKindMissileHit:
            // Frame 14, the last, is the first frame of picture 7, so that picture is shown for
            // only one frame.
            DrawSprite(*this, missileHitImages[(f / 2) % 8], 1.0, 255);
            ends = f == 14;
            break;
        case EffectKindBurstHit:
            DrawSprite(*this, burstHitImages[(f / 4) % 8], 1.0, 255);
            ends = f == 28;
            break;
        case EffectKindFadingExplosion:
            if (f == 0) alpha = 255;
            alpha -= 2;  // before drawing: the first draw shows 253
            DrawSprite(*this, explo2Images[(f / 6) % 12], 1.8, alpha);
            ends = f == 66;
            break;
        case EffectKindExplosion:
            DrawSprite(*this, explo0Images[(f / 5) % 12], scale, 255);
            ends = f == 55;
            break;
        case EffectKindLargeExplosion:
            DrawSprite(*this, explo1Images[(f / 4) % 12], 2.0, 255);
            ends = f == 44;
            break;
        case EffectKindSmallExplosion:
            DrawSprite(*this, explosionPuffImages[(f / 6) % 6], 1.0, 255);
            ends = f == 30;
            break;
        case EffectKindRedColumn: {
            if (f == 0) alpha = 255;
            int x = static_cast<int>(centerX);
            // The column widens by 10 pixels on each side per frame. From frame 31 it fades by 5
            // per draw, so its alpha reaches 0 after 51 draws and it ends at frame 81, last drawn
            // at 5.
            DrawOverlayBox(x - 10 * f, 40, x + 10 * f, 440, MakeColor(255, 0, 0), alpha);
            if (f > 30) alpha -= 5;
            ends = alpha < 1;
            break;
        }
        case EffectKindWhiteFlash:
        case EffectKindSlowWhiteFlash:
            if (f == 0) alpha = 255;
            DrawOverlayBox(170, 40, 640, 440, MakeColor(255, 255, 255), alpha);
            // From 255, the quick flash ends after 51 draws and the slow one after 255.
            alpha -= effectKind == EffectKindWhiteFlash ? 5 : 1;
            ends = alpha < 1;
            break;
        case EffectKindBulletVanish:
            DrawDirect(*this, bulletVanishImages[BulletColorInUse()][(f / 6) % 8], 1.0);
            ends = f == 42;
            break;
        case EffectKindPlayerDeath:
            DrawDirect(*this, playerRespawnImage, scale);
            // The sound plays on the ending frame, and EndEffect then throws the debris.
            if (f == 10) {
                PlaySoundEffect(SoundEffectPlayerExplosion);
                ends = 1;
            }
            break;
        case EffectKindDebris:
            if (f == 0) scale = 2.0;
            DrawSprite(*this, playerDebrisImage, scale, 255);
            // Shrinking 0.02 per unfrozen frame from 2.0, a piece lasts about 100 frames; unlike
            // the alpha fades, it holds its size while frozen.
            if (gameFrozen == 0) scale -= 0.02;
            ends = scale <= 0;
            break;
        default:
            break;
    }
    if (ends) EndEffect();
    if (gameFrozen == 0) frameCount += 1;
    return 0;
}

int Effect::EndEffect() {
    if (effectKind == EffectKindPlayerDeath) {
        // 72 pieces of the ship, thrown in 36 directions: 144 draws of the random sequence.
        for (int d = 0; d <= 350; d += 10) {
            // The four draws run in this order for each direction: r1 and r3 go to the fifth
            // argument and r2 and r4 to the direction offset, so reordering them would change
            // every later value of the sequence.
            int32_t r1 = GetRandom(20);
            int32_t r2 = GetRandom(20);
            SpawnEffect(centerX, centerY, EffectKindDebris, d + r2, r1 / 10.0 + 3);
            int32_t r3 = GetRandom(20);
            int32_t r4 = GetRandom(20);
            SpawnEffect(centerX, centerY, EffectKindDebris, d + r4, r3 / 10.0 + 2);
        }
    }
    // This frees the slot for reuse.
    ResetEffect();
    return 0;
}

