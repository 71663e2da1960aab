// Stage 5 machines: the fortress craft, the mines, the mine-laying gate tower
// that guards the inner gate and the siege bastion that carries the figure of
// the last boss in its heart. Light, weathered steel with rust and warning red,
// lit along its edges, so the craft stand off the dark iron of the fortress
// floor by brightness as well as colour.
#include <cmath>
#include <vector>

#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage5;                    // warning red: lamps, cores, stripes
const Rgb kHull = RgbOf(176, 180, 186);         // the fortress's own pale steel
const Rgb kHullPale = RgbOf(208, 210, 214);
const Rgb kHullMid = RgbOf(154, 156, 162);
const Rgb kHullDark = RgbOf(126, 122, 124);     // warm dark steel, still far above the floor
const Rgb kIron = RgbOf(92, 84, 82);            // sockets and frames
const Rgb kRust = RgbOf(186, 104, 58);
const Rgb kRustDeep = RgbOf(134, 72, 46);
const Rgb kHazard = RgbOf(234, 226, 210);       // the pale band between the red stripes
const Rgb kPaint = RgbOf(196, 58, 48);          // warning red paint on armour
const Rgb kEdgeLight = RgbOf(255, 246, 226);    // the searchlights' glare on the edges
const Rgb kBeam = RgbOf(255, 240, 190);
const Rgb kVisor = RgbOf(170, 60, 80);
// Light pictures need a stronger lift for the hit to show as clearly.
constexpr double kLift = 0.36;

struct Span {
    double x0, y0, x1, y1;
};
Span SpanOf(cairo_t* cr, const Poly& p) {
    Span s;
    Path(cr, p);
    cairo_path_extents(cr, &s.x0, &s.y0, &s.x1, &s.y1);
    cairo_new_path(cr);
    return s;
}

// Light caught along the upper-left edges of a plate.
void LitEdge(cairo_t* cr, const Poly& p, double width = 1.4, double alpha = 0.75) {
    cairo_save(cr);
    Path(cr, p);
    cairo_clip(cr);
    Path(cr, Moved(p, width, width));
    cairo_set_line_width(cr, 2 * width);
    SetColor(cr, kEdgeLight, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A lit plate: the kit's plate with the glare on its edge.
void LitPlate(cairo_t* cr, const Poly& p, Rgb base, double ink = 1.5) {
    Plate(cr, p, base, ink);
    LitEdge(cr, p);
}
void LitRound(cairo_t* cr, const Poly& p, Rgb base, double ink = 1.5) {
    Round(cr, p, base, ink);
    LitEdge(cr, p, 1.2, 0.6);
}
void LitPair(cairo_t* cr, const Poly& right, Rgb base, double ink = 1.5) {
    LitPlate(cr, right, base, ink);
    LitPlate(cr, Mirrored(right), base, ink);
}

// Warning stripes, red on the pale band, slanting across a plate.
void Hazard(cairo_t* cr, const Poly& p, double step = 7.0, double ink = 1.1) {
    Span s = SpanOf(cr, p);
    Plate(cr, p, kHazard, 0);
    cairo_save(cr);
    Path(cr, p);
    cairo_clip(cr);
    double h = s.y1 - s.y0;
    for (double x = s.x0 - h - step; x < s.x1 + step; x += 2 * step) {
        Path(cr, {{x, s.y1}, {x + step, s.y1}, {x + step + h, s.y0}, {x + h, s.y0}});
        SetColor(cr, kAccent, 0.92);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    LitEdge(cr, p, 1.0, 0.5);
    if (ink > 0) {
        Path(cr, p);
        cairo_set_line_width(cr, ink);
        SetColor(cr, kInk);
        cairo_stroke(cr);
    }
}
void HazardPair(cairo_t* cr, const Poly& right, double step = 7.0) {
    Hazard(cr, right, step);
    Hazard(cr, Mirrored(right), step);
}

// Rust running down from bolts and seams, clipped to its plate.
void RustStreaks(cairo_t* cr, Noise& n, const Poly& p, int count, double alpha = 0.55) {
    Span s = SpanOf(cr, p);
    cairo_save(cr);
    Path(cr, p);
    cairo_clip(cr);
    for (int i = 0; i < count; ++i) {
        double x = n.Range(s.x0, s.x1), y = n.Range(s.y0, s.y1), l = n.Range(6, 18), w = n.Range(1.5, 3.5);
        // A patch of flaking rust where the streak starts.
        double r = i % 3 == 0 ? n.Range(3, 7) : w;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.7);
        cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 1.4);
        cairo_pattern_add_color_stop_rgba(spot, 0, kRust.r, kRust.g, kRust.b, alpha * 1.2);
        cairo_pattern_add_color_stop_rgba(spot, 0.6, kRustDeep.r, kRustDeep.g, kRustDeep.b, alpha * 0.8);
        cairo_pattern_add_color_stop_rgba(spot, 1, kRustDeep.r, kRustDeep.g, kRustDeep.b, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.4, 0, kTau);
        cairo_set_source(cr, spot);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
        cairo_restore(cr);
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + l);
        cairo_pattern_add_color_stop_rgba(pat, 0, kRustDeep.r, kRustDeep.g, kRustDeep.b, alpha);
        cairo_pattern_add_color_stop_rgba(pat, 1, kRust.r, kRust.g, kRust.b, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x + w / 2, y);
        cairo_line_to(cr, x + w * 0.2, y + l);
        cairo_line_to(cr, x - w * 0.2, y + l);
        cairo_close_path(cr);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    }
    cairo_restore(cr);
}

// A searchlight: a heavy housing, a pale lens and a faint cone of light
// along the angle (degrees, 0 right, 90 down); a broken one is dark and cracked.
void Searchlight(cairo_t* cr, double x, double y, double r, double degrees, double reach, bool broken = false) {
    if (!broken && reach > 0) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, degrees * kTau / 360);
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, reach, 0);
        cairo_pattern_add_color_stop_rgba(pat, 0, kBeam.r, kBeam.g, kBeam.b, 0.34);
        cairo_pattern_add_color_stop_rgba(pat, 1, kBeam.r, kBeam.g, kBeam.b, 0.0);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -r * 0.8);
        cairo_line_to(cr, reach, -r * 0.8 - reach * 0.3);
        cairo_line_to(cr, reach, r * 0.8 + reach * 0.3);
        cairo_line_to(cr, 0, r * 0.8);
        cairo_close_path(cr);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
        cairo_restore(cr);
    }
    Plate(cr, Oval(x, y, r + 3.5, r + 3.5, 24), kHullDark, 1.3);
    if (broken) {
        Plate(cr, Oval(x, y, r, r, 20), kIron, 1.0);
        Stroke(cr, {{x - r * 0.7, y - r * 0.3}, {x, y + r * 0.1}, {x + r * 0.5, y - r * 0.6}}, kHullPale, 1.0, 0.8);
        Stroke(cr, {{x, y + r * 0.1}, {x + r * 0.2, y + r * 0.8}}, kHullPale, 1.0, 0.8);
        return;
    }
    Glow(cr, x, y, r * 1.8, kBeam, 0.45);
    cairo_pattern_t* pat = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 0.96, 1);
    cairo_pattern_add_color_stop_rgba(pat, 0.6, kBeam.r, kBeam.g, kBeam.b, 1);
    cairo_pattern_add_color_stop_rgba(pat, 1, kRust.r, kRust.g, kRust.b, 1);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, kTau);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    for (int k = -1; k <= 1; ++k) Stroke(cr, {{x + k * r * 0.45, y - r * 0.85}, {x + k * r * 0.45, y + r * 0.85}}, kIron, 0.9, 0.6);
}

// A furnace heart behind a grille: the energy glows between heavy bars,
// bolted into a rusty ring. A broken grille leaves the heart bare.
void FurnaceHeart(cairo_t* cr, double x, double y, double r, bool broken) {
    Plate(cr, Oval(x, y, r + 12, r + 12, 40), kRustDeep, 1.6);
    LitEdge(cr, Oval(x, y, r + 12, r + 12, 40), 1.6, 0.7);
    for (int k = 0; k < 10; ++k) {
        double a = kTau * (k + 0.5) / 10;
        Lamp(cr, x + (r + 6) * std::cos(a), y + (r + 6) * std::sin(a), 1.8, kHullPale, 0.0);
    }
    Core(cr, x, y, r, kAccent, broken ? 1.0 : 0.75);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 1.1, 0, kTau);
    cairo_clip(cr);
    for (int k = -2; k <= 2; ++k) {
        double bx = x + k * r * 0.42;
        if (broken && (k == 0 || k == 1)) {
            // Torn away: only stubs at the rim remain.
            Stroke(cr, {{bx, y - r * 1.2}, {bx + 2, y - r * 0.7}}, kIron, 3.4);
            Stroke(cr, {{bx, y + r * 1.2}, {bx - 3, y + r * 0.8}}, kIron, 3.4);
            continue;
        }
        Stroke(cr, {{bx, y - r * 1.2}, {bx, y + r * 1.2}}, kInk, 4.4, 0.9);
        Stroke(cr, {{bx, y - r * 1.2}, {bx, y + r * 1.2}}, kHullDark, 2.6);
        Stroke(cr, {{bx - 0.6, y - r * 1.2}, {bx - 0.6, y + r * 1.2}}, kHullPale, 0.8, 0.8);
    }
    cairo_restore(cr);
}

// A small round turret with its barrel pointing down.
void Turret(cairo_t* cr, double x, double y, double r, double barrel, double width, Rgb base = kHullMid) {
    Shadow(cr, Oval(x, y + 2, r, r, 20), 2, 3, 0.35);
    LitPlate(cr, Oval(x, y - 3, r, r * 0.92, 20), base, 1.3);
    Barrel(cr, x, y, barrel, width, 90, kHullDark);
    Lamp(cr, x, y - 5, 1.6, kAccent, 0.6);
}

// A spiked sea-mine shape; also the mines racked in the mine layer.
void MineBody(cairo_t* cr, double x, double y, double s, double heart) {
    for (int k = 0; k < 8; ++k) {
        Poly spike = Turned(Sym({{0, -22}, {3, -16}, {4, -10}, {0, -9}}), 45.0 * k + 22.5);
        LitPlate(cr, Moved(Scaled(spike, s, s), x, y), k % 2 ? kHullPale : kHull, 1.1);
    }
    Poly ball = Oval(x, y, 14 * s, 14 * s, 24);
    LitPlate(cr, ball, kHull);
    cairo_save(cr);
    Path(cr, ball);
    cairo_clip(cr);
    Hazard(cr, Box(x - 15 * s, y - 3 * s, x + 15 * s, y + 3 * s), 3.5 * s, 0.8);
    cairo_restore(cr);
    Core(cr, x, y, 5.5 * s, kAccent, heart);
}

// Mine: a spiked sphere with a warning band and a blinking heart; the game
// pulses its scale.
void DrawMine(cairo_t* cr, int) { MineBody(cr, 0, 0, 1.0, 1.0); }

// WeavingFighter: a dart over a three-armed gyro rotor that turns a third of
// a circle over its 24 frames; the running lights chase along the wings.
void DrawWeavingFighter(cairo_t* cr, int frame) {
    double t = frame / 24.0;
    Flame(cr, 0, -26, 5 + 2 * std::sin(kTau * t * 4), 7, -90, kFlame);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -2, 24, 0, kTau);
    cairo_set_line_width(cr, 3.4);
    SetColor(cr, kRustDeep, 0.9);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        double a = kTau * (k / 3.0 + t / 3.0);
        Poly arm = Turned(Sym({{0, -4}, {3, -4}, {4, -24}, {0, -27}}), a * 360 / kTau);
        LitPlate(cr, Moved(arm, 0, -2), kHullPale, 1.1);
        Lamp(cr, 24 * std::sin(a), -2 - 24 * std::cos(a), 1.8, kAccent);
    }
    Poly wing = Sym({{0, -6}, {10, -8}, {28, 6}, {26, 12}, {8, 8}, {0, 10}});
    LitPlate(cr, wing, kHull);
    LitPair(cr, {{8, -4}, {16, -2}, {18, 6}, {8, 6}}, kPaint, 0.8);
    HazardPair(cr, {{20, 2}, {28, 6}, {26, 12}, {20, 10}}, 2.5);
    Poly body = Sym({{0, -26}, {6, -22}, {8, -4}, {6, 14}, {0, 28}});
    LitRound(cr, body, kHullPale);
    LitPair(cr, {{2, 14}, {6, 12}, {4, 22}, {1, 24}}, kRust, 0.8);
    Canopy(cr, 0, 4, 3.5, 6, kVisor);
    for (int k = 0; k < 3; ++k) {
        double on = (frame / 4 + k) % 3 == 0 ? 1.0 : 0.2;
        Lamp(cr, 12 + 5 * k, 2 + 2.5 * k, 1.2, kAccent, on);
        Lamp(cr, -12 - 5 * k, 2 + 2.5 * k, 1.2, kAccent, on);
    }
}

// Stage5Battleship: a broad deck hull and a long prow with its gun at
// (0, +72); deck guns at +-40, -40 and the bridge gun at (0, -16).
void DrawStage5Battleship(cairo_t* cr, int) {
    Noise n{526u};
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 50, -66, 8, 11, -90, kFlame);
    Poly deck = Sym({{0, -70}, {60, -68}, {100, -56}, {112, -38}, {104, -12}, {84, 6}, {40, 12}, {0, 12}});
    Shadow(cr, deck, 3, 4, 0.4);
    LitPlate(cr, deck, kHull);
    Panels(cr, deck, 16, 0, 0.2);
    RustStreaks(cr, n, deck, 14);
    HazardPair(cr, {{94, -56}, {112, -38}, {108, -22}, {96, -34}}, 4);
    LitPair(cr, {{56, -60}, {92, -50}, {94, -16}, {76, 0}, {56, 4}}, kPaint);
    LitPair(cr, {{60, -44}, {86, -38}, {84, -30}, {60, -34}}, kRust, 1.0);
    Windows(cr, {60, -20}, {84, -14}, 4, kBeam, 1.5);
    Windows(cr, {-60, -20}, {-84, -14}, 4, kBeam, 1.5);
    Poly prow = Sym({{0, -10}, {22, -8}, {20, 40}, {10, 62}, {0, 66}});
    Shadow(cr, prow);
    LitRound(cr, prow, kHullPale);
    Barrel(cr, 0, 56, 16, 8, 90, kHullDark);
    HazardPair(cr, {{4, 30}, {16, 28}, {12, 46}, {4, 50}}, 3);
    LitRound(cr, Sym({{0, -74}, {24, -70}, {32, -30}, {26, 0}, {0, 6}}), kHullPale);
    for (int side = -1; side <= 1; side += 2) Turret(cr, side * 40, -40, 11, 10, 6, kHullMid);
    Canopy(cr, 0, -48, 9, 9, kVisor);
    Core(cr, 0, -16, 8, kAccent, 0.8);
}

// SideSweepCraft: a T-shaped sweeper, the wide bar above and the gun stem
// below with its muzzle at (0, +16).
void DrawSideSweepCraft(cairo_t* cr, int) {
    Noise n{527u};
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 40, -44, 14, 9, -90, kFlame);
    Poly bar = Sym({{0, -44}, {60, -42}, {90, -34}, {96, -24}, {88, -12}, {56, -8}, {0, -8}});
    Shadow(cr, bar, 3, 4, 0.4);
    LitPlate(cr, bar, kHull);
    RustStreaks(cr, n, bar, 10);
    HazardPair(cr, {{74, -38}, {90, -34}, {96, -24}, {90, -18}, {76, -26}}, 3.5);
    LitPair(cr, {{30, -40}, {60, -38}, {62, -14}, {30, -12}}, kPaint);
    Windows(cr, {34, -26}, {58, -26}, 4, kBeam, 1.4);
    Windows(cr, {-34, -26}, {-58, -26}, 4, kBeam, 1.4);
    Poly stem = Sym({{0, -24}, {16, -20}, {16, 24}, {8, 36}, {0, 40}});
    Shadow(cr, stem);
    LitRound(cr, stem, kHullPale);
    LitPair(cr, {{2, 22}, {12, 20}, {8, 32}, {2, 34}}, kRust, 0.9);
    Barrel(cr, 0, 10, 14, 6, 90, kHullDark);
    Plate(cr, Oval(0, 0, 10, 10, 16), kHullDark);
    Core(cr, 0, 0, 6, kAccent, 0.8);
    Canopy(cr, 0, -30, 8, 6, kVisor);
}

// RingCraft: a craft held inside a great ring of ports.
void DrawRingCraft(cairo_t* cr, int) {
    // The ring: a thick band with its ports, lit along its upper rim.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 44.0 / 65.0);
        cairo_new_path(cr);
        if (pass < 2)
            cairo_arc(cr, 0, 0, 65, 0, kTau);
        else
            cairo_arc(cr, 0, 0, 63, 0.55 * kTau, 0.95 * kTau);
        cairo_restore(cr);
        cairo_set_line_width(cr, pass == 0 ? 14.0 : pass == 1 ? 10.0 : 2.5);
        SetColor(cr, pass == 0 ? kInk : pass == 1 ? kHull : kEdgeLight, pass == 2 ? 0.8 : 1.0);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.0, 44.0 / 65.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 66, 0.1 * kTau, 0.4 * kTau);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, kRust, 0.8);
    cairo_stroke(cr);
    for (int k = 0; k < 16; ++k) {
        double a = kTau * k / 16;
        Lamp(cr, 65 * std::cos(a), 44 * std::sin(a), 2.2, k % 2 ? kHazard : kAccent, 0.8);
    }
    for (int side = -1; side <= 1; side += 2) {
        Stroke(cr, {{side * 30.0, 0}, {side * 60.0, 0}}, kInk, 6.0);
        Stroke(cr, {{side * 30.0, 0}, {side * 60.0, 0}}, kHullDark, 4.0);
    }
    Flame(cr, 0, -26, 12, 8, -90, kFlame);
    Poly body = Sym({{0, -28}, {22, -24}, {40, -6}, {40, 10}, {22, 24}, {0, 28}});
    Shadow(cr, body);
    LitPlate(cr, body, kHullPale);
    HazardPair(cr, {{28, -8}, {40, -4}, {40, 8}, {28, 6}}, 3);
    Plate(cr, Oval(0, 0, 15, 15, 16), kRustDeep);
    Core(cr, 0, 0, 10, kAccent, 0.9);
}

// FanCraft: a body with a fan of five blades beneath, which sweeps from side
// to side over the five poses (0 centred, 1-2 to one side, 3-4 to the other).
void DrawFanCraft(cairo_t* cr, int pose) {
    Noise n{529u};
    const double sweep[5] = {0, 10, 20, -10, -20};
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 30, -32, 12, 8, -90, kFlame);
    for (int k = -2; k <= 2; ++k) {
        double a = 90 + 22 * k + sweep[pose];
        Poly blade = Turned(Sym({{0, 0}, {5, 6}, {6, 34}, {0, 40}}), a - 90);
        LitPlate(cr, Moved(blade, 0, 6), k == 0 ? kHullPale : kHull, 1.2);
        double ra = a * kTau / 360;
        Lamp(cr, 36 * std::cos(ra), 6 + 36 * std::sin(ra), 2.0, kAccent);
    }
    Poly wing = Sym({{0, -30}, {50, -30}, {82, -20}, {86, -8}, {68, 4}, {40, 10}, {0, 14}});
    Shadow(cr, wing, 3, 4, 0.4);
    LitPlate(cr, wing, kHull);
    RustStreaks(cr, n, wing, 10);
    HazardPair(cr, {{68, -24}, {82, -20}, {86, -8}, {78, -4}, {68, -14}}, 3.5);
    LitPair(cr, {{36, -26}, {62, -22}, {60, -4}, {38, 2}}, kPaint);
    Poly body = Sym({{0, -44}, {20, -40}, {32, -20}, {30, 4}, {16, 14}, {0, 16}});
    Shadow(cr, body);
    LitRound(cr, body, kHullPale);
    LitPair(cr, {{4, -40}, {14, -38}, {12, -26}, {4, -26}}, kRust, 1.0);
    Canopy(cr, 0, -24, 7, 7, kVisor);
    Plate(cr, Oval(0, 4, 12, 11, 16), kRustDeep);
    Core(cr, 0, 4, 7, kAccent, 0.6 + 0.1 * pose);
}

// A fortress wall's outline: a crenellated top from x0 to x1 (merlons of
// width mw with gaps gw, notched nh deep) over a plain foot at yFoot.
Poly Battlements(double x0, double x1, double yTop, double yFoot, double mw, double gw, double nh) {
    Poly p = {{x0, yFoot}, {x0, yTop}};
    for (double x = x0 + mw; x + gw + mw <= x1 + 0.01; x += mw + gw) {
        p.push_back({x, yTop});
        p.push_back({x, yTop + nh});
        p.push_back({x + gw, yTop + nh});
        p.push_back({x + gw, yTop});
    }
    p.push_back({x1, yTop});
    p.push_back({x1, yFoot});
    return p;
}

// A stretch of wall plate: blocks, rust and lit edges.
void WallPlate(cairo_t* cr, Noise& n, const Poly& p, Rgb base, int streaks) {
    Shadow(cr, p, 3, 4, 0.45);
    Plate(cr, p, base);
    Panels(cr, p, 18, 12, 0.22);
    RustStreaks(cr, n, p, streaks);
    LitEdge(cr, p);
}

// A glowing power line from the heart to a gun.
void Conduit(cairo_t* cr, Pt a, Pt m, Pt b, double glow) {
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
        cairo_set_line_width(cr, pass == 0 ? 5.0 : pass == 1 ? 2.6 : 1.0);
        if (pass == 0)
            SetColor(cr, kIron);
        else if (pass == 1)
            SetColor(cr, kAccent, glow);
        else
            SetColor(cr, Mix(kAccent, kWhite, 0.5), glow);
        cairo_stroke(cr);
    }
}

// Clips to the union of the plates, so damage stays on the machine.
void ClipToPlates(cairo_t* cr, const std::vector<Poly>& plates) {
    std::vector<cairo_path_t*> outlines;
    for (const Poly& p : plates) {
        double area = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const Pt& a = p[i];
            const Pt& b = p[(i + 1) % p.size()];
            area += a.x * b.y - b.x * a.y;
        }
        // All one way round, so overlaps add up instead of cancelling.
        Path(cr, area < 0 ? Poly(p.rbegin(), p.rend()) : p);
        outlines.push_back(cairo_copy_path(cr));
    }
    cairo_new_path(cr);
    for (cairo_path_t* outline : outlines) {
        cairo_append_path(cr, outline);
        cairo_path_destroy(outline);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

// A furnace vent: slats over the red heat of the machine.
void HotVent(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double heat) {
    Flat(cr, Box(x0, y0, x1, y1), RgbOf(52, 22, 24), 1.0, 1.2);
    cairo_save(cr);
    Path(cr, Box(x0, y0, x1, y1));
    cairo_clip(cr);
    GlowOval(cr, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.6, (y1 - y0) * 0.8, kAccent, heat);
    double step = (y1 - y0) / count;
    for (int i = 0; i < count; ++i) {
        double y = y0 + step * (i + 0.5);
        Stroke(cr, {{x0, y}, {x1, y}}, kHullDark, step * 0.4);
        Stroke(cr, {{x0, y - step * 0.2}, {x1, y - step * 0.2}}, kHullPale, 0.8, 0.7);
    }
    cairo_restore(cr);
}

// MidBoss5: the gate tower of the inner wall, walking on its own. A
// crenellated rampart between two searchlight towers, the keep with its
// furnace heart behind a grille, the mine layer on the left arm (its tube
// aimed down and left, where the mines are laid in arcs) and the gun pod on
// the right. Guns sit where they fire. Form 1 has lost both arms and burns.
void DrawMidBoss5(cairo_t* cr, bool broken) {
    Noise n{broken ? 555u : 554u};
    // Two exhaust stacks behind the rampart.
    for (int x : {-50, 50}) {
        Flame(cr, x, -124, 16, 10, -90, kFlame);
        LitRound(cr, Box(x - 8, -124, x + 8, -96), kHullDark, 1.3);
        Hazard(cr, Box(x - 8, -124, x + 8, -119), 3, 1.0);
    }
    WallPlate(cr, n, Battlements(-134, 134, -102, -36, 14, 10, 10), kHullMid, 24);
    Hazard(cr, Box(-134, -44, 134, -36), 6);
    for (int side = -1; side <= 1; side += 2) {
        double x = side * 112;
        Poly tower = {{x - 16, -118}, {x + 16, -118}, {x + 18, -20}, {x - 18, -20}};
        Shadow(cr, tower, 3, 4, 0.45);
        LitRound(cr, tower, kHull);
        RustStreaks(cr, n, tower, 8);
        LitPlate(cr, Battlements(x - 20, x + 20, -128, -112, 8, 6, 6), kHullPale, 1.3);
        Rivets(cr, {x - 12, -100}, {x - 12, -28}, 6);
        Rivets(cr, {x + 12, -100}, {x + 12, -28}, 6);
        Lamp(cr, x, -86, 2.6, kAccent);
        Searchlight(cr, x, -48, 7, side < 0 ? 118 : 62, 58, broken && side < 0);
    }
    if (!broken) {
        // The arms, tower to pod.
        Poly armL = {{-122, -24}, {-100, -24}, {-92, 62}, {-114, 66}};
        Poly armR = {{100, -24}, {122, -24}, {110, 62}, {88, 60}};
        for (const Poly& arm : {armL, armR}) {
            Shadow(cr, arm);
            LitRound(cr, arm, kHullDark);
        }
        Rivets(cr, {-110, -10}, {-104, 52}, 5);
        Rivets(cr, {110, -10}, {100, 52}, 5);
        // The mine layer: a six-sided magazine with its mines racked in the
        // windows and the launch tube toward where they are laid.
        Barrel(cr, -104, 84, 42, 14, 147, kHullDark);
        Hazard(cr, Moved(Turned(Box(-7, 27, 7, 33), 57), -104, 84), 3, 1.0);
        Poly drum = Oval(-104, 84, 30, 25, 6);
        Shadow(cr, drum, 3, 4, 0.4);
        LitPlate(cr, drum, kHull);
        cairo_save(cr);
        Path(cr, drum);
        cairo_clip(cr);
        Hazard(cr, Box(-136, 60, -72, 66), 5);
        cairo_restore(cr);
        for (Pt m : {Pt{-118, 84}, Pt{-102, 94}, Pt{-88, 80}}) {
            Plate(cr, Oval(m.x, m.y, 9.5, 9.5, 16), kIron, 1.2);
            MineBody(cr, m.x, m.y, 0.4, 0.6);
        }
        // The gun pod: twin barrels and a warning lamp.
        Poly pod = {{70, 62}, {108, 56}, {126, 68}, {124, 100}, {104, 110}, {72, 102}};
        Shadow(cr, pod, 3, 4, 0.4);
        LitPlate(cr, pod, kHull);
        RustStreaks(cr, n, pod, 6);
        cairo_save(cr);
        Path(cr, pod);
        cairo_clip(cr);
        Hazard(cr, Box(66, 56, 130, 68), 5);
        cairo_restore(cr);
        Plate(cr, Oval(98, 84, 10, 9, 16), kRustDeep);
        Core(cr, 98, 84, 6, kAccent, 0.8);
        Barrel(cr, 86, 98, 10, 7, 90, kHullDark);
        Barrel(cr, 110, 96, 10, 7, 90, kHullDark);
    } else {
        for (int side = -1; side <= 1; side += 2) {
            Pt stump{side * 111.0, -20};
            Plate(cr, Moved(Sym({{0, -8}, {16, -6}, {12, 6}, {18, 12}, {0, 8}}), stump.x, stump.y), kIron);
            Hole(cr, n, stump.x, stump.y + 2, 12, kFlame);
        }
    }
    // The keep, its plates lopsided toward the left, where the guns cluster.
    Poly keep = {{-98, -62}, {-60, -78}, {56, -78}, {86, -62}, {92, -14}, {86, 38}, {56, 60}, {0, 66},
                 {-60, 60}, {-96, 40}, {-106, -14}};
    Shadow(cr, keep, 4, 5, 0.5);
    Round(cr, keep, kHullMid);
    Panels(cr, keep, 0, 18, 0.18);
    RustStreaks(cr, n, keep, 26);
    LitEdge(cr, keep, 1.8, 0.8);
    cairo_save(cr);
    Path(cr, keep);
    cairo_clip(cr);
    Hazard(cr, Box(-110, 46, 100, 56), 6);
    cairo_restore(cr);
    LitPlate(cr, {{-94, -56}, {-58, -70}, {-30, -66}, {-36, -40}, {-72, -34}, {-100, -18}}, kHullPale, 1.3);
    LitPlate(cr, {{30, -70}, {56, -70}, {80, -56}, {84, -28}, {40, -40}}, kPaint, 1.3);
    LitPlate(cr, {{44, -8}, {88, -12}, {84, 34}, {60, 48}, {52, 20}}, kHull, 1.3);
    Rivets(cr, {50, -4}, {82, -8}, 5);
    Rivets(cr, {-24, -72}, {24, -72}, 7);
    LitPlate(cr, {{-100, 0}, {-68, -4}, {-40, 34}, {-56, 50}, {-90, 36}}, kRust, 1.2);
    Windows(cr, {-44, 62}, {44, 62}, 9, kAccent, 1.6);
    // Guns: GB (-48, -48), GC (-80, +16), GD pair (+56/+72, -20), GS (-56, +24),
    // G0 (0, +20) under the heart and GA (+40, +56).
    Turret(cr, -48, -58, 11, 10, 7);
    Turret(cr, -80, 6, 11, 10, 7, kHullPale);
    LitPlate(cr, Box(46, -38, 82, -24), kHullDark, 1.3);
    Barrel(cr, 56, -30, 10, 5, 90, kHullDark);
    Barrel(cr, 72, -30, 10, 5, 90, kHullDark);
    Plate(cr, Oval(-56, 24, 8, 8, 16), kIron, 1.3);
    Lamp(cr, -56, 24, 4, kAccent);
    Turret(cr, 40, 46, 9, 10, 6);
    Canopy(cr, -8, -68, 14, 6, kVisor);
    FurnaceHeart(cr, 0, -10, 22, broken);
    LitPlate(cr, Box(-8, 12, 8, 18), kHullDark, 1.2);
    Barrel(cr, 0, 14, 8, 7, 90, kHullDark);
    if (broken) {
        cairo_save(cr);
        ClipToPlates(cr, {keep, Battlements(-134, 134, -102, -36, 14, 10, 10), Box(-130, -118, -94, -20),
                          Box(94, -118, 130, -20)});
        Scorch(cr, n, -130, -100, 130, 60, 18, kFlame);
        cairo_restore(cr);
    }
}

// Boss5: the siege bastion. A crenellated rampart with its six battery
// guns in casemates that step down toward the middle, the centre gun on the
// face, the two lower guns on braced sponsons; to the left a searchlight
// tower, and to the right, at (+64, -84), the six-sided cradle where the
// figure of the last boss rides (drawn over it by the game), the heart
// whose power runs to every gun.
void DrawBoss5(cairo_t* cr, bool damaged) {
    Noise n{damaged ? 7777u : 7776u};
    const Pt heart{64, -84};
    // Back: the lower sponsons on their braces.
    for (int side = -1; side <= 1; side += 2) {
        double s = side;
        Poly brace = {{s * 30, -4}, {s * 54, -10}, {s * 92, 66}, {s * 70, 74}};
        Shadow(cr, brace);
        LitRound(cr, brace, kHullDark);
        Stroke(cr, {{s * 44, 0}, {s * 82, 66}}, kIron, 1.4, 0.7);
        for (double t : {0.25, 0.5, 0.75})
            Stroke(cr, {{s * (30 + 40 * t), -4 + 78 * t}, {s * (54 + 38 * t), -10 + 76 * t}}, kIron, 1.2, 0.7);
        Poly pod = Oval(s * 80, 74, 15, 13, 20);
        Shadow(cr, pod, 3, 4, 0.4);
        Barrel(cr, s * 80, 78, 10, 8, 90, kHullDark);
        LitPlate(cr, pod, kHull);
        Hazard(cr, Box(s * 80 - 12, 64, s * 80 + 12, 69), 4, 0.8);
        Lamp(cr, s * 80, 76, 2.4, kAccent);
    }
    // The keel with its ram.
    Poly keel = Sym({{0, 10}, {22, 14}, {18, 58}, {0, 76}});
    Shadow(cr, keel);
    LitRound(cr, keel, kHullMid);
    Hazard(cr, Sym({{0, 56}, {17, 52}, {14, 62}, {0, 76}}), 4);
    // The rampart and the gun deck below it.
    Poly rampart = Battlements(-158, 158, -118, -60, 16, 10, 10);
    WallPlate(cr, n, rampart, kHullMid, 30);
    Poly deck = Sym({{0, -66}, {154, -66}, {150, -26}, {132, -12}, {80, -10}, {0, -8}});
    WallPlate(cr, n, deck, kHull, 30);
    for (int side = -1; side <= 1; side += 2) {
        HotVent(cr, side * 118 - 14, -52, side * 118 + 14, -38, 3, 0.7);
        Rivets(cr, {side * 96.0, -30}, {side * 144.0, -30}, 6);
        Hazard(cr, side < 0 ? Poly{{-152, -34}, {-136, -34}, {-130, -14}, {-146, -22}}
                            : Poly{{136, -34}, {152, -34}, {146, -22}, {130, -14}}, 3.5);
    }
    Hazard(cr, Box(-154, -68, 154, -61), 7);
    // The searchlight tower.
    Poly tower = {{-90, -132}, {-38, -132}, {-34, -54}, {-94, -54}};
    Shadow(cr, tower, 3, 4, 0.45);
    LitRound(cr, tower, kHull);
    RustStreaks(cr, n, tower, 10);
    LitPlate(cr, Battlements(-96, -32, -140, -124, 10, 8, 7), kHullPale, 1.3);
    Vents(cr, -80, -72, -48, -60, 4);
    Searchlight(cr, -64, -98, 13, 104, 76, damaged);
    Lamp(cr, -86, -118, 2.4, kAccent);
    Lamp(cr, -42, -118, 2.4, kAccent);
    // The heart's cradle: a tower of its own, the socket lit from within,
    // clamped at its corners, with power lines out to the battery.
    Poly cradle = {{36, -138}, {92, -138}, {98, -50}, {30, -50}};
    Shadow(cr, cradle, 3, 4, 0.45);
    LitRound(cr, cradle, kHullDark);
    Poly socket = {{64, -130}, {90, -110}, {90, -58}, {64, -38}, {38, -58}, {38, -110}};
    Plate(cr, socket, kRust, 2.0);
    LitEdge(cr, socket, 1.8, 0.8);
    Poly well = Scaled(Moved(socket, -64, 84), 0.82, 0.86);
    well = Moved(well, 64, -84);
    Flat(cr, well, RgbOf(40, 16, 26), 1.0, 1.4);
    GlowOval(cr, heart.x, heart.y, 26, 42, kAccent, damaged ? 0.9 : 0.7);
    GlowOval(cr, heart.x, heart.y, 14, 26, Mix(kAccent, kWhite, 0.4), 0.45);
    for (Pt c : {Pt{64, -130}, Pt{90, -110}, Pt{90, -58}, Pt{64, -38}, Pt{38, -58}, Pt{38, -110}}) {
        LitPlate(cr, Oval(c.x, c.y, 5, 5, 12), kHullPale, 1.2);
        Lamp(cr, c.x, c.y, 1.4, kAccent, 0.4);
    }
    // The battery: outer, middle and inner casemates with their muzzles at
    // (+-132, -80), (+-92, -64) and (+-48, -40); the inner pair are low
    // turrets on the face, clear of the heart.
    const Pt guns[3] = {{132, -80}, {92, -64}, {48, -40}};
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k) {
            double x = side * guns[k].x, y = guns[k].y;
            Poly house = {{x - 15, y - 30}, {x + 15, y - 30}, {x + 13, y - 10}, {x - 13, y - 10}};
            Shadow(cr, house, 2.5, 3.5, 0.4);
            Barrel(cr, x, y - 13, 13, 8, 90, kHullDark);
            LitPlate(cr, house, k == 0 ? kHullPale : kHull, 1.3);
            Hazard(cr, Box(x - 15, y - 34, x + 15, y - 28), 4, 1.0);
            Plate(cr, Box(x - 9, y - 22, x + 9, y - 14), kIron, 1.0);
            Lamp(cr, x, y - 18, 2.2, kAccent, 0.8);
        }
    // Power cables, heavy and sagging, from the heart out along the battery.
    double glow = damaged ? 0.95 : 0.75;
    Conduit(cr, {92, -96}, {112, -80}, {132, -106}, glow);
    Conduit(cr, {92, -72}, {96, -60}, {96, -88}, glow);
    Conduit(cr, {36, -96}, {-8, -80}, {-36, -96}, glow);
    Conduit(cr, {-92, -88}, {-112, -70}, {-132, -106}, glow);
    Conduit(cr, {36, -66}, {0, -50}, {-30, -64}, glow);
    // The face, with the centre gun at (0, -24) and the inner turrets.
    Poly face = Sym({{0, -56}, {30, -54}, {78, -34}, {86, -8}, {76, 14}, {40, 24}, {0, 28}});
    Shadow(cr, face, 4, 5, 0.5);
    Round(cr, face, kHullMid);
    Panels(cr, face, 0, 12, 0.16);
    RustStreaks(cr, n, face, 16);
    LitEdge(cr, face, 1.8, 0.8);
    LitPair(cr, {{28, -48}, {62, -36}, {56, -26}, {26, -36}}, kHull, 1.2);
    LitPair(cr, {{56, -22}, {80, -24}, {84, -8}, {76, 10}, {56, 4}}, kPaint, 1.2);
    HazardPair(cr, {{58, 8}, {76, 12}, {66, 18}, {46, 22}}, 3.5);
    Rivets(cr, {-40, -48}, {40, -48}, 9);
    HotVent(cr, -26, -6, 26, 12, 4, damaged ? 1.0 : 0.85);
    Windows(cr, {-50, -12}, {-30, -8}, 3, kAccent, 1.5);
    Windows(cr, {50, -12}, {30, -8}, 3, kAccent, 1.5);
    for (int side = -1; side <= 1; side += 2) Turret(cr, side * guns[2].x, -50, 10, 10, 7, kHullPale);
    LitPlate(cr, Oval(0, -36, 16, 12, 24), kPaint, 1.4);
    Turret(cr, 0, -36, 11, 12, 9, kHullPale);
    LitPlate(cr, Box(-16, 16, 16, 24), kRust, 1.2);
    if (damaged) {
        cairo_save(cr);
        ClipToPlates(cr, {rampart, deck, face, tower, cradle});
        Scorch(cr, n, -150, -110, 150, 30, 22, kFlame);
        cairo_restore(cr);
        Hole(cr, n, -110, -92, 9, kFlame);
        Hole(cr, n, 120, -40, 8, kFlame);
    }
}

}  // namespace

int DrawStage5Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet("emy24");
        FramesWithFlash(s, 48, 48, 1, 1, DrawMine, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy25");
        FramesWithFlash(s, 72, 72, 6, 24, DrawWeavingFighter, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy26");
        FramesWithFlash(s, 240, 160, 1, 1, DrawStage5Battleship, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy27");
        FramesWithFlash(s, 200, 160, 1, 1, DrawSideSweepCraft, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy28");
        FramesWithFlash(s, 160, 120, 1, 1, DrawRingCraft, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Five poses down the left column, flash copies in the right one.
        Sheet s = MakeSheet("emy29");
        for (int pose = 0; pose < 5; ++pose) {
            BeginCell(s, {0, 100 * pose, 180, 100});
            DrawFanCraft(s.cr, pose);
            EndCell(s);
            FlashCopy(s, {0, 100 * pose, 180, 100}, {180, 100 * pose, 180, 100}, kLift);
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    for (int form = 0; form < 2; ++form) {
        Sheet s = MakeSheet(form == 0 ? PictureName("mboss5") : PictureName("mboss5_2"));
        BeginCell(s, {0, 0, 360, 360});
        DrawMidBoss5(s.cr, form == 1);
        EndCell(s);
        FlashCopy(s, {0, 0, 360, 360}, {0, 360, 360, 360}, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    for (int form = 0; form < 2; ++form) {
        Sheet s = MakeSheet(form == 0 ? PictureName("boss5") : PictureName("boss5_2"));
        BeginCell(s, {0, 0, 360, 296});
        DrawBoss5(s.cr, form == 1);
        EndCell(s);
        FlashCopy(s, {0, 0, 360, 296}, {360, 0, 360, 296}, kLift);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
