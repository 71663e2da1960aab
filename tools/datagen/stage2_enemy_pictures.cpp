// Stage 2 machines: the craft over the jungle and its great greenhouse, the
// two item carriers that fly in every stage, the orbiting mid-boss and the
// winged stage-2 boss. Accent: magenta.
#include <algorithm>
#include <cmath>

#include "early_boss_kit.h"
#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage2;
// Cargo glows in the colours of the items the carriers drop.
const Rgb kPowerCargo = RgbOf(255, 80, 60);
const Rgb kBombCargo = RgbOf(90, 230, 110);

// CrossingFighter: a forward-swept jet that crosses the field; afterburners
// and a beacon cycle over twelve frames. Drawn nose right.
void DrawCrossingFighter(cairo_t* cr, int frame) {
    NoseRight(cr);
    double t = frame / 12.0;
    double f = 0.5 + 0.5 * std::sin(kTau * t * 3);
    Flame(cr, -4, -28, 4 + 4 * f, 6, -90, kFlame);
    Flame(cr, 4, -28, 4 + 4 * (1 - f), 6, -90, kFlame);
    Plate(cr, Sym({{0, -10}, {8, -10}, {30, 10}, {31, 17}, {10, 12}, {0, 12}}), kSteel);
    PlatePair(cr, {{24, 5}, {30, 10}, {31, 17}, {25, 15}}, kAccent, 1.0);
    PlatePair(cr, {{6, -26}, {14, -34}, {17, -30}, {10, -16}}, kSteelDark);
    RoundPair(cr, Box(6, -12, 12, 8), kSteelDark, 1.2);
    Round(cr, Sym({{0, -30}, {6, -28}, {8, -10}, {7, 14}, {3, 26}, {0, 32}}), kSteelPale);
    Flat(cr, Sym({{0, 22}, {3, 20}, {2, 27}, {0, 30}}), kAccent);
    Canopy(cr, 0, 8, 3.5, 7, kGlass);
    double beacon = 0.5 + 0.5 * std::cos(kTau * t);
    Lamp(cr, 0, -14, 1.8, kAccent, beacon);
    Lamp(cr, 29, 14, 1.4, kWhite, frame % 4 == 0 ? 1.0 : 0.2);
    Lamp(cr, -29, 14, 1.4, kWhite, frame % 4 == 2 ? 1.0 : 0.2);
}

// RingGunship: a heavy hull around the great ring-gun lens at (0, +48),
// with its bridge tower on top and engine pods on swept wings.
void DrawRingGunship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) {
        Flame(cr, side * 86, -42, 16, 10, -90, kFlame);
    }
    Poly wing = Sym({{0, -24}, {70, -30}, {100, -22}, {106, -10}, {96, 4}, {60, 16}, {0, 20}});
    Shadow(cr, wing);
    Plate(cr, wing, kSteelDark);
    Panels(cr, wing, 16, 0, 0.22);
    PlatePair(cr, {{80, -26}, {100, -22}, {106, -10}, {100, -4}, {82, -14}}, kAccent, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Round(cr, Box(side * 86 - 9, -44, side * 86 + 9, 4), kSteel);
        Vents(cr, side * 86 - 6, -30, side * 86 + 6, -12, 4);
    }
    Poly ring = Oval(0, 26, 62, 46, 48);
    Shadow(cr, ring, 3, 4, 0.4);
    Plate(cr, ring, kSteel);
    Panels(cr, ring, 0, 12, 0.18);
    Windows(cr, {-40, 0}, {40, 0}, 9, kAccent, 1.5);
    Poly tower = Sym({{0, -72}, {16, -70}, {30, -52}, {32, -14}, {0, -8}});
    Shadow(cr, tower);
    Plate(cr, tower, kSteelPale);
    Canopy(cr, 0, -50, 10, 7, kGlass);
    Vents(cr, -14, -34, 14, -20, 4);
    Stroke(cr, {{-24, -60}, {-34, -78}}, kSteelDark, 2.0);
    Stroke(cr, {{24, -60}, {34, -78}}, kSteelDark, 2.0);
    Lamp(cr, -34, -78, 1.8, kAccent);
    Lamp(cr, 34, -78, 1.8, kAccent);
    // The lens: concentric rings around a hot heart.
    Plate(cr, Oval(0, 46, 30, 24, 32), kSteelDark);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 46);
        cairo_scale(cr, 1.0, 0.8);
        cairo_arc(cr, 0, 0, 25 - 6 * k, 0, kTau);
        cairo_restore(cr);
        SetColor(cr, Lit(kAccent, 0.7 + 0.25 * k));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    Core(cr, 0, 46, 9, kAccent, 0.9);
}

// HoverFighter: a round hover drone with vanes and a gun eye; nose right.
void DrawHoverFighter(cairo_t* cr, int) {
    NoseRight(cr);
    Flame(cr, 0, -17, 9, 7, -90, kFlame);
    for (int k = 0; k < 4; ++k) {
        Poly vane = Turned(Sym({{0, -26}, {5, -24}, {6, -12}, {0, -10}}), 45 + 90 * k);
        Plate(cr, vane, k < 2 ? kSteelDark : kSteel, 1.2);
    }
    Plate(cr, Oval(0, 0, 16, 16, 24), kSteel);
    Plate(cr, Oval(0, 0, 11, 11, 20), kSteelPale, 1.0);
    Barrel(cr, 0, 8, 12, 5, 90);
    Core(cr, 0, 2, 5.5, kAccent, 0.8);
    Lamp(cr, -10, -8, 1.3, kAccent, 0.6);
    Lamp(cr, 10, -8, 1.3, kAccent, 0.6);
}

// SpinnerCraft: a broad hull and a mast that carries the turning cross at
// (0, -64); the cross turns a quarter over its six frames.
void DrawSpinnerCraft(cairo_t* cr, int frame) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 40, 4, 12, 8, -90, kFlame);
    Poly base = Sym({{0, 2}, {30, 4}, {48, 14}, {52, 30}, {40, 42}, {16, 48}, {0, 50}});
    Shadow(cr, base);
    Plate(cr, base, kSteel);
    PlatePair(cr, {{30, 8}, {46, 16}, {50, 28}, {40, 36}, {32, 24}}, kSteelDark);
    PlatePair(cr, {{42, 30}, {50, 30}, {42, 40}, {36, 38}}, kAccent, 1.0);
    Windows(cr, {-20, 38}, {20, 38}, 5, kAccent, 1.4);
    Canopy(cr, 0, 24, 8, 8, kGlass);
    Poly mast = Sym({{0, -58}, {6, -56}, {12, -24}, {14, 8}, {0, 10}});
    Shadow(cr, mast);
    Round(cr, mast, kSteelPale);
    Rivets(cr, {0, -40}, {0, -6}, 5);
    // The cross of four emitter arms on its turntable.
    double a = 15.0 * frame;
    Plate(cr, Oval(0, -64, 11, 11, 20), kSteelDark, 1.2);
    for (int k = 0; k < 4; ++k) {
        Poly arm = Turned(Sym({{0, -2}, {5, -2}, {6, -11}, {3, -14}, {0, -14}}), a + 90 * k);
        Plate(cr, Moved(arm, 0, -64), kSteelPale, 1.2);
        double ra = (a + 90 * k - 90) * kTau / 360;
        Lamp(cr, 10.5 * std::cos(ra), -64 + 10.5 * std::sin(ra), 2.2, kAccent);
    }
    Core(cr, 0, -64, 6, kAccent, 0.8);
}

// Stage2Battleship: superstructure over a wide beam, a keel with the fan
// emitter at (0, +64); turrets along the beam.
void DrawStage2Battleship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 30, -62, 16, 10, -90, kFlame);
    Poly beam = Sym({{0, 2}, {70, 0}, {108, 10}, {112, 24}, {96, 38}, {60, 44}, {0, 44}});
    Shadow(cr, beam, 3, 4, 0.4);
    Plate(cr, beam, kSteelDark);
    Panels(cr, beam, 14, 0, 0.22);
    PlatePair(cr, {{90, 8}, {108, 10}, {112, 24}, {104, 30}, {92, 20}}, kAccent, 1.2);
    PlatePair(cr, {{46, 10}, {84, 12}, {84, 34}, {48, 38}}, kSteel);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 66, 23, 9, 8, 16), kSteelDark);
        Barrel(cr, side * 66, 23, 12, 5, 90);
    }
    Poly keel = Sym({{0, 30}, {40, 34}, {46, 56}, {30, 70}, {0, 76}});
    Shadow(cr, keel);
    Plate(cr, keel, kSteel);
    Windows(cr, {-30, 46}, {30, 46}, 7, kAccent, 1.4);
    Poly top = Sym({{0, -68}, {30, -64}, {48, -46}, {50, 4}, {0, 10}});
    Shadow(cr, top, 3, 4, 0.4);
    Round(cr, top, kSteelPale);
    PlatePair(cr, {{22, -54}, {40, -44}, {42, -6}, {26, -4}}, kSteel);
    Canopy(cr, 0, -40, 12, 8, kGlass);
    Vents(cr, -16, -24, 16, -8, 4);
    Rivets(cr, {-40, 0}, {40, 0}, 9);
    Plate(cr, Oval(0, 24, 12, 10, 20), kSteelDark);
    Core(cr, 0, 24, 6, kAccent, 0.6);
    Plate(cr, Oval(0, 62, 16, 12, 24), kSteelDark);
    for (int k = -3; k <= 3; ++k) Barrel(cr, 0, 64, 9, 3, 90 + 28 * k);
    Core(cr, 0, 62, 7, kAccent, 0.9);
}

// The two carriers share a frame: twin booms around the glowing cargo.
void DrawPowerCarrier(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 30, -38, 7, 8, -90, kFlame);
    Poly wing = Sym({{0, -16}, {40, -18}, {46, -8}, {44, 8}, {0, 12}});
    Plate(cr, wing, kSteelDark);
    PlatePair(cr, {{36, -16}, {44, -12}, {46, 0}, {38, 2}}, kAccent, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Poly boom = Moved(Sym({{0, -38}, {7, -36}, {8, 26}, {0, 34}}), side * 30, 0);
        Shadow(cr, boom);
        Round(cr, boom, kSteel);
        Lamp(cr, side * 30, 24, 1.8, kAccent);
    }
    // The cargo: a capsule held in clamps.
    Plate(cr, Oval(0, 0, 20, 26, 28), kSteelDeep);
    GlowOval(cr, 0, 0, 26, 30, kPowerCargo, 0.5);
    Poly capsule = Oval(0, 0, 13, 20, 28);
    Plate(cr, capsule, kPowerCargo, 1.2);
    Glow(cr, 0, -2, 10, kWhite, 0.8);
    PlatePair(cr, Box(10, -6, 22, 6), kSteelPale, 1.0);
    Barrel(cr, 0, 22, 8, 6, 90);
}

void DrawBombCarrier(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 16, -40, 6, 8, -90, kFlame);
    Poly hull = Sym({{0, -40}, {22, -38}, {36, -24}, {44, -2}, {38, 22}, {20, 34}, {0, 38}});
    Shadow(cr, hull);
    Plate(cr, hull, kSteel);
    PlatePair(cr, {{30, -22}, {40, -6}, {34, 0}, {26, -14}}, kAccent, 1.0);
    // Four cargo racks around the bomb.
    for (int k = 0; k < 4; ++k) {
        double x = k < 2 ? -26 : 26, y = k % 2 == 0 ? -14 : 14;
        Round(cr, Box(x - 7, y - 8, x + 7, y + 8), kSteelDark, 1.2);
        Lamp(cr, x, y, 2.2, kBombCargo, 0.6);
    }
    // The cargo: a finned bomb in its cradle.
    Plate(cr, Oval(0, 0, 18, 24, 8), kSteelDeep);
    GlowOval(cr, 0, 0, 24, 28, kBombCargo, 0.45);
    PlatePair(cr, {{4, -14}, {11, -20}, {11, -12}, {6, -8}}, Lit(kBombCargo, 0.7), 1.0);
    Plate(cr, Oval(0, 2, 10, 16, 24), kBombCargo, 1.2);
    Stroke(cr, {{-9, -2}, {9, -2}}, Lit(kBombCargo, 0.5), 1.6);
    Glow(cr, -2, 4, 7, kWhite, 0.8);
    Barrel(cr, 0, 30, 8, 6, 90);
}

// The stage-2 mid-boss and boss are grown rather than built: deep greens,
// moss, brass glazing bars and amber light, like the greenhouse below them.
const Rgb kLeaf = RgbOf(44, 112, 66);
const Rgb kLeafDeep = RgbOf(20, 62, 42);
const Rgb kMoss = RgbOf(124, 152, 64);
const Rgb kAmber = RgbOf(255, 168, 48);
const Rgb kBrass = RgbOf(182, 144, 76);
const Rgb kPane = RgbOf(140, 206, 160);
// Lighter armour, so that the machines stand clear of the dark canopy.
const Rgb kJade = RgbOf(86, 156, 108);
const Rgb kLime = RgbOf(164, 190, 86);

// A leaf from its base to its tip, with a midrib and side veins.
void Leaf(cairo_t* cr, Pt base, Pt tip, double width, Rgb c) {
    double dx = tip.x - base.x, dy = tip.y - base.y, l = std::hypot(dx, dy);
    double ux = dx / l, uy = dy / l;
    auto at = [&](double u, double v) { return Pt{base.x + ux * u - uy * v, base.y + uy * u + ux * v}; };
    Poly leaf = boss::Smooth({at(0, 0), at(0.3 * l, -width), at(0.72 * l, -0.75 * width), at(l, 0),
                              at(0.72 * l, 0.75 * width), at(0.3 * l, width)},
                             5);
    Shadow(cr, leaf);
    Plate(cr, leaf, c, 1.2);
    Stroke(cr, {at(0.05 * l, 0), at(0.9 * l, 0)}, Lit(c, 1.35), 1.2, 0.8);
    for (double u : {0.3, 0.5, 0.7}) {
        Stroke(cr, {at(u * l, 0), at((u + 0.16) * l, -0.55 * width)}, Lit(c, 1.25), 0.8, 0.55);
        Stroke(cr, {at(u * l, 0), at((u + 0.16) * l, 0.55 * width)}, Lit(c, 1.25), 0.8, 0.55);
    }
}

// MidBoss2: a flying glasshouse. An amber heart burns under a wide glass
// dome held in a brass ring; leaves spread from under it and its gun opens
// from a bud at (0, +40). Its four winged seeds circle it.
void DrawMidBoss2(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        Leaf(cr, {side * 22.0, -18}, {side * 42.0, -56}, 9, kLime);
        Leaf(cr, {side * 38.0, 2}, {side * 59.0, 12}, 6, kMoss);
    }
    // The bud under the dome: petals round the muzzle.
    Barrel(cr, 0, 28, 13, 7, 90, kLeafDeep);
    for (int side = -1; side <= 1; side += 2) {
        Leaf(cr, {side * 5.0, 28}, {side * 22.0, 42}, 5, kLime);
        Leaf(cr, {side * 2.0, 30}, {side * 9.0, 46}, 4, Mix(kMoss, kAmber, 0.45));
    }
    Plate(cr, Oval(0, 26, 17, 7, 24), kBrass, 1.2);
    Plate(cr, Oval(0, 0, 52, 30, 48), kBrass);
    Poly dome = Oval(0, 0, 46, 25, 48);
    Plate(cr, dome, kJade, 1.2);
    GlowOval(cr, 0, 0, 40, 22, kAmber, 0.4);
    boss::Heart(cr, 0, 0, 13, kAmber, 0.9);
    // The panes over it, each in its brass bars; the middle left clear.
    cairo_save(cr);
    Path(cr, dome);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 16, 0, kTau);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1.0, 25.0 / 46.0);
    cairo_arc_negative(cr, 0, 0, 46, kTau, 0);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, kPane, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    std::vector<std::pair<Pt, Pt>> bars;
    for (int i = 0; i < 12; ++i) {
        double a = kTau * (i + 0.5) / 12, c = std::cos(a), s = std::sin(a);
        bars.push_back({{17 * c, 17 * s}, {50 * c, 50 * s * 25 / 46}});
    }
    boss::ClippedLines(cr, dome, bars, kBrass, 1.6, 0.9);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1.0, 25.0 / 46.0);
    cairo_arc(cr, 0, 0, 31, 0, kTau);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, kBrass, 0.85);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 16, 0, kTau);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, kBrass);
    cairo_stroke(cr);
    Stroke(cr, {{-34, -12}, {-18, -20}}, kWhite, 1.6, 0.35);
    for (int k = 0; k < 10; ++k) {
        double a = kTau * k / 10;
        boss::Light(cr, 49 * std::cos(a), 27.5 * std::sin(a), 1.4, kAmber, 0.6);
    }
    // The vent cupola on the roof.
    Plate(cr, Oval(0, -27, 11, 5, 20), kBrass, 1.2);
    boss::Light(cr, 0, -29, 2.0, kAmber, 0.8);
}

// The orbiting seed: an armoured pod with a thorn that points at the
// player and three leaf wings that turn a third of the way round over
// twelve frames, so the spin loops; its amber eye breathes.
void DrawOrbitPart(cairo_t* cr, int frame) {
    double a = 10.0 * frame;
    for (int k = 0; k < 3; ++k) {
        double r = (a + 120 * k) * kTau / 360;
        Leaf(cr, {5 * std::cos(r), 5 * std::sin(r)}, {31 * std::cos(r), 31 * std::sin(r)}, 7, k == 0 ? kJade : kLime);
    }
    Plate(cr, {{13, -3.5}, {25, 0}, {13, 3.5}}, kBrass, 1.0);
    Plate(cr, boss::Smooth({{-12, 0}, {-6, -9}, {6, -8}, {16, 0}, {6, 8}, {-6, 9}}), kBrass, 1.4);
    Seam(cr, {{-8, -5}, {-8, 5}}, 0.5);
    boss::Heart(cr, 1, 0, 5.5, kAmber, 0.5 + 0.5 * std::cos(kTau * frame / 12.0));
}

// Boss2: a great dragonfly of glass and brass. Its four wings are greenhouse
// panes in brass veins; it beats them through five poses (0 level, 1 and 2
// raised, 3 and 4 lowered), raised wings shorter and catching the light.
// The amber heart sits in its thorax between the shoulder guns at +-40, the
// three guns of the back at (0, -16) and (+-16, -32), the jaw gun at (0, +72)
// between its mandibles under the great eyes.
void DrawWing(cairo_t* cr, Pt root, double degrees, double length, double chord, int side, double light) {
    double c = std::cos(degrees * kTau / 360), s = std::sin(degrees * kTau / 360);
    auto at = [&](double u, double v) { return Pt{side * (root.x + u * c - v * s), root.y + u * s + v * c}; };
    const double l = length, w = chord;
    Poly blade = boss::Smooth({at(0, -0.16 * w), at(0.25 * l, -0.42 * w), at(0.65 * l, -0.5 * w), at(0.93 * l, -0.32 * w),
                               at(l, 0), at(0.93 * l, 0.3 * w), at(0.65 * l, 0.44 * w), at(0.25 * l, 0.36 * w),
                               at(0, 0.16 * w)},
                              5);
    Shadow(cr, blade, 5, 8, 0.22);
    boss::Glass(cr, blade, Lit(kPane, light), 0.72, Lit(kBrass, 0.8), 1.4);
    std::vector<std::pair<Pt, Pt>> veins;
    for (double v : {-0.24, 0.0, 0.2}) veins.push_back({at(0.04 * l, v * w), at(0.97 * l, v * w * 0.5)});
    for (double u = 0.1; u < 0.95; u += 0.085) veins.push_back({at(u * l, -0.5 * w), at(u * l + 3, 0.5 * w)});
    boss::ClippedLines(cr, blade, veins, Lit(kBrass, 0.9), 0.9, 0.6);
    Stroke(cr, {at(0, 0.14 * w), at(0.5 * l, 0.34 * w), at(0.92 * l, 0.26 * w)}, kBrass, 2.2);
    Flat(cr, {at(0.82 * l, 0.16 * w), at(0.87 * l, 0.15 * w), at(0.87 * l, 0.27 * w), at(0.82 * l, 0.3 * w)}, Lit(kAmber, 0.8), 0.9, 0.6);
    Plate(cr, Oval(side * root.x, root.y, 6, 7, 12), kLeafDeep, 1.2);
}

void DrawBoss2(cairo_t* cr, int pose) {
    const double flex[5] = {0, -1, -2, 1, 2};
    const double k = flex[pose];
    const double span = 1 - 0.045 * std::fabs(k), light = 1 - 0.05 * k;
    for (int side = -1; side <= 1; side += 2) {
        DrawWing(cr, {24, -20}, -4 + 3 * k, 146 * span, 34, side, light);
        DrawWing(cr, {26, 0}, 5 + 3 * k, 148 * span, 36, side, light * 1.04);
    }
    // The tail: segments narrowing up the field, amber light between them.
    for (int i = 4; i >= 0; --i) {
        double y = -46 - 8.5 * i, rx = 12 - 1.5 * i;
        Round(cr, Oval(0, y, rx, 6.5, 20), i % 2 == 0 ? kJade : kLime, 1.2);
        Flat(cr, Oval(0, y + 5.5, rx * 0.7, 1.2, 12), kAmber, 0.7);
    }
    for (int side = -1; side <= 1; side += 2) Stroke(cr, {{side * 2.0, -84}, {side * 7.0, -94}}, kBrass, 2.0);
    Poly thorax = boss::Smooth(Sym({{0, -52}, {20, -47}, {32, -30}, {34, -6}, {30, 18}, {20, 34}, {0, 40}}), 5);
    Shadow(cr, thorax, 3, 4, 0.4);
    Round(cr, thorax, kJade);
    PlatePair(cr, {{8, -45}, {22, -40}, {30, -24}, {20, -18}, {8, -30}}, kLime, 1.0);
    PlatePair(cr, {{24, 6}, {31, 14}, {22, 32}, {14, 30}}, kLime, 1.0);
    Rivets(cr, {-24, -8}, {-26, 10}, 3);
    Rivets(cr, {24, -8}, {26, 10}, 3);
    // The guns of its back and shoulders.
    for (int side = -1; side <= 1; side += 2) {
        Barrel(cr, side * 40, -8, 13, 5, 90, kLeafDeep);
        Plate(cr, Oval(side * 38, -10, 9, 9, 16), kBrass);
        boss::Light(cr, side * 38, -11, 2.0, kAmber, 0.8);
        Plate(cr, Oval(side * 16, -32, 5, 5, 12), kMoss, 1.0);
        boss::Light(cr, side * 16, -32, 1.8, kAmber, 0.8);
    }
    Plate(cr, Oval(0, -21, 5, 5, 12), kMoss, 1.0);
    boss::Light(cr, 0, -21, 1.8, kAmber, 0.8);
    // The heart under a brass-barred cupola.
    Plate(cr, Oval(0, 4, 21, 20, 24), kBrass);
    boss::Heart(cr, 0, 4, 15, kAmber, 0.85);
    std::vector<std::pair<Pt, Pt>> bars;
    for (int i = 0; i < 6; ++i) {
        double a = kTau * (i + 0.5) / 6;
        bars.push_back({{7 * std::cos(a), 4 + 7 * std::sin(a)}, {16 * std::cos(a), 4 + 16 * std::sin(a)}});
    }
    boss::ClippedLines(cr, Oval(0, 4, 17, 17, 24), bars, kBrass, 1.3, 0.8);
    // The head: great faceted eyes, the jaw and its gun between the mandibles.
    Barrel(cr, 0, 58, 15, 7, 90, kLeafDeep);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Moved(Poly{{2, 60}, {9, 62}, {11, 72}, {6, 82}, {3, 76}, {5, 68}}, 0, 0), kBrass, 1.2);
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        Plate(cr, {{3, 60}, {10, 62}, {12, 72}, {7, 82}, {4, 76}, {6, 68}}, kBrass, 1.2);
        cairo_restore(cr);
    }
    Plate(cr, Sym({{0, 38}, {10, 40}, {12, 56}, {0, 62}}), kLime);
    for (int side = -1; side <= 1; side += 2) {
        Poly eye = Oval(side * 17, 50, 15, 13, 32);
        Shadow(cr, eye);
        boss::Glass(cr, eye, Mix(kPane, kAmber, 0.35), 1.0, kInk, 1.4);
        std::vector<std::pair<Pt, Pt>> facets;
        for (int j = -3; j <= 3; ++j) {
            facets.push_back({{side * 17.0 + 4 * j - 8, 36}, {side * 17.0 + 4 * j + 8, 64}});
            facets.push_back({{side * 17.0 + 4 * j + 8, 36}, {side * 17.0 + 4 * j - 8, 64}});
        }
        boss::ClippedLines(cr, eye, facets, kLeafDeep, 0.6, 0.45);
        GlowOval(cr, side * 17 - 4, 45, 6, 4, kWhite, 0.35);
    }
}

}  // namespace

int DrawStage2Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet("emy6");
        FramesWithFlash(s, 72, 72, 6, 12, DrawCrossingFighter);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy7");
        FramesWithFlash(s, 224, 176, 1, 1, DrawRingGunship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy8");
        FramesWithFlash(s, 56, 56, 2, 1, DrawHoverFighter);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("mboss2");
        BeginCell(s, {0, 0, 120, 120});
        DrawMidBoss2(s.cr);
        EndCell(s);
        FlashCopy(s, {0, 0, 120, 120}, {120, 0, 120, 120});
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy9");
        FramesWithFlash(s, 72, 72, 6, 12, DrawOrbitPart);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy10");
        FramesWithFlash(s, 120, 160, 6, 6, DrawSpinnerCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy11");
        FramesWithFlash(s, 240, 160, 1, 1, DrawStage2Battleship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy12");
        FramesWithFlash(s, 96, 96, 2, 1, DrawPowerCarrier);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy13");
        FramesWithFlash(s, 96, 96, 2, 1, DrawBombCarrier);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Five poses in the left column, their flash copies in the right one.
        Sheet s = MakeSheet("boss2");
        for (int pose = 0; pose < 5; ++pose) {
            BeginCell(s, {0, 200 * pose, 360, 200});
            DrawBoss2(s.cr, pose);
            EndCell(s);
            FlashCopy(s, {0, 200 * pose, 360, 200}, {360, 200 * pose, 360, 200});
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
