#include "frontend/backdrops.h"

#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"

namespace {

// Playfield centre of the full 300 x 400 backdrops.
constexpr double kBackdropX = 150;
constexpr double kBackdropY = 200;
// The 144-pixel logo ends above "PRESS SHOT BUTTON" at y 200.
constexpr double kTitleLogoY = 100;
// The logo belongs to the title's prompt and menu. The screens that dim the
// backdrop to this put their own heading and rows where it would stand, and
// the words would run over its letters.
constexpr int32_t kLogoHiddenAlpha = 100;

}  // namespace

int DrawTitleBackdrop(int32_t alpha) {
    DrawPlayfieldSprite(kBackdropX, kBackdropY, 1.0, 0.0, titleBackImage, alpha);
    if (alpha > kLogoHiddenAlpha) DrawPlayfieldSprite(kBackdropX, kTitleLogoY, 1.0, 0.0, titleLogoImage, alpha);
    return 0;
}

int DrawClearBackdrop(int32_t alpha) {
    DrawPlayfieldSprite(kBackdropX, kBackdropY, 1.0, 0.0, clearBackImage, alpha);
    return 0;
}

int DrawRankingBackdrop(int32_t alpha) {
    DrawPlayfieldSprite(kBackdropX, kBackdropY, 1.0, 0.0, rankingBackImage, alpha);
    return 0;
}
