// Drawing toolkit shared by the picture generators: colours, a seeded random
// source, tileable noise, gradients, glows, rings, stars, mirrored hulls and
// an outlined stroke lettering for the text pictures. Everything here is
// deterministic: the same calls give the same pixels on every run.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "sheet.h"

// ---- Colours -------------------------------------------------------------

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb kWhite{1, 1, 1};
// The darkest ink that still shows after the loader keys out black.
constexpr Rgb kInk{12 / 255.0, 10 / 255.0, 26 / 255.0};

Rgb Hex(uint32_t rgb);                 // 0xRRGGBB
Rgb Mix(Rgb a, Rgb b, double t);       // a at t = 0, b at t = 1
Rgb Lighten(Rgb c, double t);          // toward white
Rgb Darken(Rgb c, double t);           // toward black (never below kInk)
Rgb Scale(Rgb c, double factor);       // brightness factor, clamped to 0..1
Rgb Hsv(double hueDegrees, double saturation, double value);
double Luma(Rgb c);                    // 0..1 perceived brightness

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// ---- Random and noise ------------------------------------------------------

// A small seeded generator (SplitMix64); never the game's own random source.
struct KitRandom {
    explicit KitRandom(uint64_t seed) : state(seed) {}
    uint64_t state;
    uint32_t Next();
    double Unit();                         // [0, 1)
    double Range(double low, double high); // [low, high)
    int Int(int n);                        // 0..n-1
};

// Hash of integer coordinates and a seed, in [0, 1).
double HashUnit(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1) on a lattice of one cell per unit, wrapping
// every periodX cells across and periodY cells down (0: no wrap), so a
// picture made from it tiles when its size is a whole number of periods.
double ValueNoise(double x, double y, int periodX, int periodY, uint32_t seed);

// Sum of octaves of ValueNoise, each twice as fine and half as strong, in
// [0, 1). The periods are those of the first octave, doubled per octave.
double FractalNoise(double x, double y, int periodX, int periodY, int octaves, uint32_t seed);

double SmoothStep(double edge0, double edge1, double x);
double Clamp01(double v);

// ---- Gradients and glows ---------------------------------------------------

struct ColorStop {
    double offset;
    Rgb color;
    double alpha = 1.0;
};

// Patterns to set as a source; the caller destroys them (cairo_pattern_destroy).
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, const std::vector<ColorStop>& stops);
cairo_pattern_t* RadialGradient(double cx, double cy, double radius, const std::vector<ColorStop>& stops);

// Fills the current path with a gradient and keeps nothing (the path is consumed).
void FillWithGradient(cairo_t* cr, cairo_pattern_t* pattern);

// A soft round light: color at the centre fading smoothly to nothing at radius.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha = 1.0);

// A bright orb as enemy bullets and pickups use: soft outer glow, solid
// coloured rim, white-hot core. coreFraction is the white part of radius.
void GlowOrb(cairo_t* cr, double cx, double cy, double radius, Rgb rim, double coreFraction = 0.55,
             double glowAlpha = 0.45);

// A stroked circle.
void Ring(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color, double alpha = 1.0);

// A glowing ring: a wide faint stroke under a thin bright one.
void GlowRing(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color, double alpha = 1.0);

// ---- Paths -------------------------------------------------------------------

struct Point {
    double x = 0, y = 0;
};

void PolygonPath(cairo_t* cr, const std::vector<Point>& points);
// The same points, not closed.
void PolylinePath(cairo_t* cr, const std::vector<Point>& points);
// The right half of a symmetric outline from top to bottom (x >= 0, relative
// to the axis cx), mirrored into a closed outline.
void MirroredHullPath(cairo_t* cr, double cx, double cy, const std::vector<Point>& rightHalf);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDegrees);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// A diamond (rhombus) centred on (cx, cy).
void DiamondPath(cairo_t* cr, double cx, double cy, double halfWidth, double halfHeight);

// Bevelled panel: a filled rounded rectangle with a light top-left edge and a
// dark bottom-right edge.
void BevelPanel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, Rgb light,
                Rgb shade, double edge);

// ---- Pixels ------------------------------------------------------------------

// Calls shade(x, y, &r, &g, &b, &a) for every pixel of the rectangle (pixel
// centres at +0.5) and blends the straight-alpha result over the sheet.
// Flushes cairo before and marks the surface dirty after.
template <typename Shader>
void PaintPixels(Sheet& sheet, int x0, int y0, int w, int h, Shader shade) {
    FlushSheet(sheet);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            shade(x + 0.5, y + 0.5, &r, &g, &b, &a);
            if (a > 0) BlendSheetPixel(sheet, x, y, r, g, b, a);
        }
    }
    MarkSheetDirty(sheet);
}

// Makes the nearly opaque pixels of the rectangle wholly opaque (alpha at
// least opaqueFrom, 0..1) and the nearly clear ones wholly clear (below
// clearBelow). The game's drawing skips what a wholly opaque pixel hides and
// blends every other one, so a picture thrown by the hundred over a busy
// field costs less the more of it is wholly opaque or wholly clear.
void FirmAlpha(Sheet& sheet, int x0, int y0, int w, int h, double clearBelow, double opaqueFrom);

// ---- Lettering -----------------------------------------------------------------

// The stroke lettering: upper-case letters, digits and ! ' * . / ? - : , &
// drawn as thick chamfered strokes on a 6-unit-high grid.
struct TextStyle {
    double height = 24;            // cap height in pixels
    double weight = 0.95;          // stroke width in grid units (a unit is height / 6)
    double spacing = 0.9;          // extra gap between letters, grid units
    double widthScale = 1.0;       // < 1 condenses the letters
    double slant = 0.0;            // x shift per pixel of height (italic)
    double outline = 2.0;          // dark edge around the strokes, pixels
    Rgb outlineColor = kInk;
    Rgb top = kWhite;              // fill gradient, top to bottom
    Rgb middle = kWhite;
    Rgb bottom = kWhite;
    double glow = 0.0;             // halo radius in pixels (0: none)
    Rgb glowColor = kWhite;
    double glowAlpha = 0.5;
    double shine = 0.35;           // strength of the thin light line along the strokes
};

// Width in pixels of the text as DrawStrokeText lays it out.
double StrokeTextWidth(const char* text, const TextStyle& style);
// Draws the text with its top-left corner (of the letter grid) at (x, y).
void DrawStrokeText(cairo_t* cr, const char* text, double x, double y, const TextStyle& style);
// Centred on (cx, cy); the height is reduced when the text would be wider than maxWidth (> 0).
void DrawStrokeTextCentered(cairo_t* cr, const char* text, double cx, double cy, TextStyle style,
                            double maxWidth = 0);
