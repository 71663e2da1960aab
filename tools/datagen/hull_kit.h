// Drawing helpers for the machines of the capital: enemies, mid-bosses,
// boss parts and bosses. Everything is drawn in cell coordinates centred on
// the cell, the way the game draws a sprite around its centre.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "sheet.h"

namespace hull {

struct Rgb {
    double r, g, b;
};
constexpr Rgb RgbOf(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);
// k > 1 lightens toward white, k < 1 darkens (never below the darkest colour that shows).
Rgb Lit(Rgb c, double k);

// The capital's colours: grey steel with one accent per stage.
inline constexpr Rgb kInk = RgbOf(18, 20, 30);  // outlines: dark, never the transparent black
inline constexpr Rgb kSteel = RgbOf(150, 158, 172);
inline constexpr Rgb kSteelDark = RgbOf(92, 98, 114);
inline constexpr Rgb kSteelDeep = RgbOf(56, 60, 74);
inline constexpr Rgb kSteelPale = RgbOf(200, 206, 216);
inline constexpr Rgb kGlass = RgbOf(70, 150, 210);
inline constexpr Rgb kWhite = RgbOf(255, 255, 255);
inline constexpr Rgb kFlame = RgbOf(255, 150, 40);
inline constexpr Rgb kGold = RgbOf(230, 186, 80);
inline constexpr Rgb kStage1 = RgbOf(255, 136, 40);   // orange over the blue coast
inline constexpr Rgb kStage2 = RgbOf(236, 66, 140);   // magenta over the green canopy
inline constexpr Rgb kStage3 = RgbOf(40, 206, 196);   // teal over ivory and gold
inline constexpr Rgb kStage4 = RgbOf(150, 92, 240);   // violet over snow and ice
inline constexpr Rgb kStage5 = RgbOf(232, 44, 56);    // crimson in the fortress

struct Pt {
    double x, y;
};
using Poly = std::vector<Pt>;

// A left-right symmetric outline from the right half, listed from the top
// of the centre line to its bottom.
Poly Sym(std::initializer_list<Pt> rightHalf);
Poly Box(double x0, double y0, double x1, double y1);
Poly Oval(double cx, double cy, double rx, double ry, int points = 40);
Poly Moved(Poly p, double dx, double dy);
Poly Mirrored(Poly p);  // x -> -x
Poly Turned(Poly p, double degrees, double cx = 0, double cy = 0);
Poly Scaled(Poly p, double sx, double sy);

void Path(cairo_t* cr, const Poly& p);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A hull plate: steel shading lit from the upper left, a bevel and an ink outline.
void Plate(cairo_t* cr, const Poly& p, Rgb base, double ink = 1.5);
// A plate shaded across its width like a rounded hull (bright along the middle).
void Round(cairo_t* cr, const Poly& p, Rgb base, double ink = 1.5);
// The same plate at x and mirrored at -x (p drawn for the right side).
void PlatePair(cairo_t* cr, const Poly& right, Rgb base, double ink = 1.5);
void RoundPair(cairo_t* cr, const Poly& right, Rgb base, double ink = 1.5);
// A soft drop shadow of a raised plate, cast down and to the right.
void Shadow(cairo_t* cr, const Poly& p, double dx = 2.5, double dy = 3.5, double alpha = 0.35);
// Faint panel lines across a plate, clipped to it.
void Panels(cairo_t* cr, const Poly& p, double spacingX, double spacingY, double alpha = 0.28);
// A row of lit windows from a to b.
void Windows(cairo_t* cr, Pt a, Pt b, int count, Rgb c, double size = 1.6);
// A flat fill without shading, optionally outlined.
void Flat(cairo_t* cr, const Poly& p, Rgb c, double alpha = 1.0, double ink = 0.0);
// Thin dark panel line through the points.
void Seam(cairo_t* cr, std::initializer_list<Pt> line, double alpha = 0.5, double width = 1.0);
void Stroke(cairo_t* cr, std::initializer_list<Pt> line, Rgb c, double width, double alpha = 1.0);
// Mirror pairs: draws the same seam at x and -x.
void SeamPair(cairo_t* cr, std::initializer_list<Pt> rightLine, double alpha = 0.5, double width = 1.0);

// Soft light: colour at the centre fading out at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
void GlowOval(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha = 1.0);
// A small lamp: ink rim, coloured lens with a white spark, and a halo.
// A stop of a lens's gradient.
struct LensStop {
    double at;
    Rgb c;
};
// A disc of light: a radial gradient through the stops, its focus toward the
// upper left by `lean` of the radius, inside an ink rim `rim` wide (none at 0).
void Lens(cairo_t* cr, double x, double y, double r, double lean, std::initializer_list<LensStop> stops, double rim);
void Lamp(cairo_t* cr, double x, double y, double r, Rgb c, double glow = 1.0);
// A glowing core: dark socket, coloured energy, white heart; pulse 0..1 brightens it.
void Core(cairo_t* cr, double x, double y, double r, Rgb c, double pulse);
// A cockpit canopy or sensor window.
void Canopy(cairo_t* cr, double x, double y, double rx, double ry, Rgb tint);
// A gun barrel from (x, y) pointing at the angle (degrees, 0 right, 90 down), with a muzzle ring.
void Barrel(cairo_t* cr, double x, double y, double length, double width, double degrees,
            Rgb base = kSteelDark);
// Exhaust flame from (x, y) along the angle; length varies per frame for the flicker.
void Flame(cairo_t* cr, double x, double y, double length, double width, double degrees, Rgb c);
// Rivets along a line.
void Rivets(cairo_t* cr, Pt a, Pt b, int count, double r = 1.0);
// Vent slats in a box, across its width.
void Vents(cairo_t* cr, double x0, double y0, double x1, double y1, int count);

// The boss pieces: lit like the rest but never as white as a bullet's core.
// A boss heart: a socket, energy brightening to a pale tint of c (not white)
// at its middle and a soft catch of light on its glass; pulse 0..1.
void Gem(cairo_t* cr, double x, double y, double r, Rgb c, double pulse);
// A small lens of colour c with its halo and no white spark.
void Jewel(cairo_t* cr, double x, double y, double r, Rgb c, double glow = 1.0);
// A cut crystal or a pane of glass: the outline split into facets from apex,
// each lit by how it faces the light from the upper left.
void Faceted(cairo_t* cr, const Poly& p, Pt apex, Rgb base, double ink = 1.2);
// A dome seen from above: lit from the upper left, ribbed, a lantern on top.
void Dome(cairo_t* cr, double x, double y, double rx, double ry, Rgb base, int ribs, Rgb rib, double ink = 1.4);

// Deterministic pseudo-random numbers for scratches, sparks and scorch marks.
struct Noise {
    uint32_t seed;
    double Next();  // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
};
// Scorch marks, torn holes and cracks with hot metal glowing in them (damaged forms).
void Scorch(cairo_t* cr, Noise& n, double x0, double y0, double x1, double y1, int marks, Rgb glow);
// One torn hole with a glowing rim.
void Hole(cairo_t* cr, Noise& n, double x, double y, double r, Rgb glow);

// A cell of a sheet: its rectangle. BeginCell clips to it and moves the
// origin to its centre, so nothing drawn can spill into a neighbour.
struct Cell {
    int x, y, w, h;
};
void BeginCell(Sheet& s, Cell c);
void EndCell(Sheet& s);
// How strongly a hit flash lights a picture up (see FlashCopy).
constexpr double kFlashLift = 0.5;

// The cell of entry i of a grid cut row by row.
Cell GridCell(int i, int cols, int w, int h, int x0 = 0, int y0 = 0);

// The hit-flash copy of a drawn cell: the same picture lit up, each colour
// raised to the power `lift` (under 1) and warmed a little, so the shading and
// the highlights stay and a boss under fire glows rather than turns white.
void FlashCopy(Sheet& s, Cell from, Cell to, double lift = kFlashLift);
// A shadow copy: the silhouette in a dark translucent tone.
void ShadowCopy(Sheet& s, Cell from, Cell to, double alpha = 0.45);
// Lifts every visible pixel that 16-bit colour would turn into the transparent black.
void LiftDarks(Sheet& s);
// LiftDarks, then SaveSheet.
int SaveMachineSheet(Sheet& s, const std::string& gameFolder);

// Draws `frames` pictures into a grid cut row by row (`cols` columns of w x h),
// then their hit-flash copies in the entries that follow them.
// draw(cr, frame) draws one picture around the origin.
template <class Draw>
void FramesWithFlash(Sheet& s, int w, int h, int cols, int frames, Draw draw, double lift = kFlashLift) {
    for (int i = 0; i < frames; ++i) {
        BeginCell(s, GridCell(i, cols, w, h));
        draw(s.cr, i);
        EndCell(s);
    }
    for (int i = 0; i < frames; ++i) FlashCopy(s, GridCell(i, cols, w, h), GridCell(i + frames, cols, w, h), lift);
}

// Turns the drawing so that a picture drawn nose down (+y) points right (+x),
// for the types the game turns toward a direction.
inline void NoseRight(cairo_t* cr) { cairo_rotate(cr, -1.5707963267948966); }

}  // namespace hull
