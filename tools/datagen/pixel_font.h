// The game's small bitmap lettering: bold 7 x 11 pixel glyphs (upper-case
// letters, digits and ! ' * . / ? - :), drawn with a one-pixel dark edge so
// they read over any scenery. The font sheet and the small panel texts use it.
#pragma once

#include "draw_kit.h"
#include "sheet.h"

constexpr int kPixelGlyphWidth = 7;
constexpr int kPixelGlyphHeight = 11;

// The 11 rows of a glyph ('#' ink, '.' clear), or nullptr when there is none.
const char* const* PixelGlyphRows(char ch);

struct PixelTextStyle {
    Rgb top = kWhite;        // ink colour at the top row
    Rgb bottom = kWhite;     // ink colour at the bottom row
    Rgb outline = kInk;      // the one-pixel edge
    int scale = 1;           // each glyph pixel drawn as scale x scale
    double alpha = 1.0;
    bool wide = false;       // 9 pixels wide: the inner stem columns doubled (score digits)
    bool shadow = false;     // a second dark edge one pixel down and right, for numbers that pile up
    double edgeAlpha = 1.0;  // the edge's opacity against the ink's
};

// Draws one glyph with the top-left of its ink at (x, y); the edge lies one
// (scaled) pixel outside. Returns 1 when the character has a glyph.
int DrawPixelGlyph(Sheet& sheet, int x, int y, char ch, const PixelTextStyle& style);
// Draws a line of text, one glyph every `advance` pixels (before scaling).
void DrawPixelText(Sheet& sheet, int x, int y, const char* text, int advance, const PixelTextStyle& style);
// Width in pixels DrawPixelText covers with its ink.
int PixelTextWidth(const char* text, int advance, int scale);

// The light face of the score numbers: digits drawn as one-pixel strokes on
// a grid of kLightDigitWidth x kPixelGlyphHeight, each shaded on its lower
// right, rimmed more faintly on its upper left and in a one-pixel glow, their
// insides clear. Copies drawn over each other add up to a glow instead of a
// solid block.
constexpr int kLightDigitWidth = 8;

struct LightFaceStyle {
    Rgb top = kWhite;        // the stroke at the top row
    Rgb bottom = kWhite;     // and at the bottom row
    Rgb shade = kWhite;      // the pixel right of and below the stroke
    double shadeAlpha = 0.6;
    double rimAlpha = 0;     // the shade's colour left of and above the stroke
    Rgb glow = kWhite;       // the pixels touching the stroke, its shade and rim
    double glowAlpha = 0.35;
};

// Draws a digit with the top-left of its stroke grid at (x, y); shade and
// glow reach two pixels right of and below it and one above and left.
// Returns 1 when ch is a digit.
int DrawLightDigit(Sheet& sheet, int x, int y, char ch, const LightFaceStyle& style);
