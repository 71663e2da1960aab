#include "runtime/draw_helpers.h"

#include <cstring>

#include "platform/platform.h"
#include "runtime/game_math.h"

int32_t textGlyphs[100];
int32_t digitGlyphs[100];
int32_t rankingDigitGlyphs[100];
int32_t wallImage;

namespace {

int32_t ClampAlpha(int32_t alpha) { return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha; }

// Truncation toward zero, as a cast does, but defined for any double: a
// sprite flung far off the screen still lands far off the screen.
int Truncate(double v) {
    constexpr double kFar = 1e9;
    if (v != v) return 0;
    if (v < -kFar) return -1000000000;
    if (v > kFar) return 1000000000;
    return static_cast<int>(v);
}

// The glyph of a character, or 0: codes outside the 100-entry tables (bytes
// read as negative values included) have none.
int32_t GlyphOf(int32_t font, char c) {
    int code = static_cast<signed char>(c);
    if (code < 0 || code >= 100) return 0;
    switch (font) {
        case BitmapFontText: return textGlyphs[code];
        case BitmapFontDigits: return digitGlyphs[code];
        case BitmapFontRankingDigits: return rankingDigitGlyphs[code];
        default: return 0;
    }
}

}  // namespace

int DrawPlayfieldSprite(double x, double y, double scale, double angleDegrees, int32_t image, int32_t alpha) {
    if (DrawsAreDiscarded()) return SetBlendMode(1, 255);
    SetBlendMode(1, alpha);
    // Truncated toward zero before the offset: x -0.5 lands on screen x 170.
    DrawImageRotated(Truncate(x) + kPlayfieldLeft, Truncate(y) + kPlayfieldTop, scale, angleDegrees * kGamePi / 180.0,
                     image, 1, 0);
    SetBlendMode(1, 255);
    return 0;
}

int DrawScreenSprite(double x, double y, double scale, double angleDegrees, int32_t image, double alpha) {
    // Thousands a frame: a replay check draws nothing, and leaves the blend as a draw would.
    if (DrawsAreDiscarded()) return SetBlendMode(1, 255);
    SetBlendMode(1, Truncate(alpha));
    DrawImageRotated(Truncate(x), Truncate(y), scale, angleDegrees * kGamePi / 180.0, image, 1, 0);
    SetBlendMode(1, 255);
    return 0;
}

int DrawZoomedSprite(double centerX, double centerY, double width, double height, int32_t image,
                     int32_t alpha, double zoomX, double zoomY) {
    if (zoomX == 0.0 || zoomY == 0.0) return 0;
    SetBlendMode(1, alpha);
    double hw = width / 2 * zoomX;
    double hh = height / 2 * zoomY;
    int left = Truncate(centerX - hw);
    int right = Truncate(centerX + hw);
    int top = Truncate(centerY - hh);
    int bottom = Truncate(centerY + hh);
    DrawImageQuad(left, top, right, top, right, bottom, left, bottom, image, 1);
    SetBlendMode(1, 255);
    return 0;
}

int DrawWall() {
    DrawImage(0, 0, wallImage, 1);
    return 0;
}

int DrawBitmapText(const char* text, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft, int32_t font) {
    int32_t n = static_cast<int32_t>(std::strlen(text));
    alpha = ClampAlpha(alpha);
    int32_t advance = font == BitmapFontText ? 10 : 12;
    int32_t shift = anchorLeft != 0 ? 0 : n * advance;
    SetBlendMode(1, alpha);
    for (int32_t i = 0; i < n; ++i) {
        int32_t glyph = GlyphOf(font, text[i]);
        if (glyph != 0) DrawImage(x + kPlayfieldLeft + i * advance - shift, y + kPlayfieldTop, glyph, 1);
    }
    SetBlendMode(1, 255);
    return 0;
}

int DrawScaledBitmapText(const char* text, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft,
                         int32_t font, double scale) {
    int32_t n = static_cast<int32_t>(std::strlen(text));
    alpha = ClampAlpha(alpha);
    double offset = 0.0;
    if (anchorLeft == 0) offset = font == BitmapFontText ? n * 10.0 : (n - 1) * 12 * scale / 2;
    for (int32_t i = 0; i < n; ++i) {
        int32_t glyph = GlyphOf(font, text[i]);
        if (font == BitmapFontText)
            DrawScreenSprite(x + 10 * scale * i - offset * scale, y, scale, 0.0, glyph, alpha);
        else
            DrawScreenSprite(x + 12 * scale * i - offset, y, scale, 0.0, glyph, alpha);
    }
    return 0;
}
