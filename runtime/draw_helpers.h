// Sprite drawing, the wall overlay and the bitmap fonts. Every function sets
// its own blend and leaves opaque alpha blending behind.
#pragma once

#include <cstdint>

enum BitmapFont : int32_t {
    BitmapFontText = 0,
    BitmapFontDigits = 1,
    BitmapFontRankingDigits = 2,
};

// Playfield: the screen rectangle (170, 40)-(470, 440).
constexpr int kPlayfieldLeft = 170;
constexpr int kPlayfieldTop = 40;

// Glyph tables indexed by character code, cut from png/font.g; 0 = no glyph.
extern int32_t textGlyphs[100];
extern int32_t digitGlyphs[100];
extern int32_t rankingDigitGlyphs[100];
extern int32_t wallImage;

int DrawPlayfieldSprite(double x, double y, double scale, double angleDegrees, int32_t image, int32_t alpha);
int DrawScreenSprite(double x, double y, double scale, double angleDegrees, int32_t image, double alpha);
int DrawZoomedSprite(double centerX, double centerY, double width, double height, int32_t image,
                     int32_t alpha, double zoomX, double zoomY);
int DrawWall();
int DrawBitmapText(const char* text, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft, int32_t font);
int DrawScaledBitmapText(const char* text, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft,
                         int32_t font, double scale);
