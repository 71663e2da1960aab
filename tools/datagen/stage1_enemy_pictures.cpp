// Stage 1 machines: the fighters and gun craft over the coast, its mid-boss
// with the two pods under its wings, and the stage-1 battleship boss.
// Accent: orange. All face down the field, toward the player.
#include <cmath>

#include "early_boss_kit.h"
#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage1;

// SmallFighter: a little swept-wing fighter, drawn nose down; twin exhausts
// flicker and the wingtip lamps blink over its six frames.
void DrawSmallFighter(cairo_t* cr, int frame) {
    double t = frame / 6.0;
    double flick = 0.5 + 0.5 * std::sin(kTau * t * 2);
    Flame(cr, -6, -19, 9 + 5 * flick, 6, -90, kFlame);
    Flame(cr, 6, -19, 9 + 5 * (1 - flick), 6, -90, kFlame);
    Plate(cr, Sym({{0, -6}, {9, -6}, {27, -17}, {29, -11}, {13, 9}, {0, 12}}), kSteel);
    Flat(cr, Sym({{22, -13}, {27, -17}, {29, -11}, {24, -5}}), kAccent);
    Plate(cr, Sym({{6, -22}, {10, -22}, {12, -14}, {8, -12}}), kSteelDark);
    Round(cr, Sym({{0, -22}, {5, -21}, {7, -8}, {6, 10}, {3, 20}, {0, 26}}), kSteelPale);
    Flat(cr, Sym({{0, 14}, {3, 14}, {2, 20}, {0, 24}}), kAccent);
    Canopy(cr, 0, 4, 3.2, 6, kGlass);
    SeamPair(cr, {{10, -4}, {20, -10}});
    double blink = frame % 3 == 0 ? 1.0 : 0.25;
    Lamp(cr, 26, -12, 1.6, kAccent, blink);
    Lamp(cr, -26, -12, 1.6, kAccent, 1.25 - blink);
}

// SpreadGunship: a broad flying wing; stream guns under the wing at +-40,
// the three-barrel spread cannon under the nose.
void DrawSpreadGunship(cairo_t* cr, int) {
    Flame(cr, -60, -38, 14, 9, -90, kFlame);
    Flame(cr, 60, -38, 14, 9, -90, kFlame);
    Poly wing = Sym({{0, -30}, {30, -30}, {80, -24}, {112, -12}, {116, -2}, {102, 6}, {60, 8}, {30, 20}, {0, 22}});
    Plate(cr, wing, kSteel);
    Flat(cr, Sym({{82, -23}, {112, -12}, {116, -2}, {108, 2}, {84, -14}}), kAccent);
    SeamPair(cr, {{34, -24}, {40, 12}});
    SeamPair(cr, {{70, -20}, {72, 6}});
    SeamPair(cr, {{44, -4}, {100, -4}}, 0.35);
    for (int side = -1; side <= 1; side += 2) {
        Round(cr, Box(side * 60 - 8, -42, side * 60 + 8, -6), kSteelDark);
        Vents(cr, side * 60 - 5, -30, side * 60 + 5, -14, 4);
        Barrel(cr, side * 40, 2, 14, 6, 90);
        Plate(cr, Box(side * 40 - 7, -6, side * 40 + 7, 6), kSteelDark);
        Lamp(cr, side * 110, -6, 2.2, kAccent);
    }
    Barrel(cr, 0, 16, 10, 5, 90 - 28);
    Barrel(cr, 0, 16, 10, 5, 90 + 28);
    Barrel(cr, 0, 16, 12, 6, 90);
    Round(cr, Sym({{0, -50}, {14, -48}, {22, -32}, {24, 8}, {16, 22}, {0, 26}}), kSteelPale);
    Flat(cr, Sym({{0, -50}, {6, -50}, {5, -34}, {0, -32}}), kAccent);
    Canopy(cr, 0, -14, 7, 10, kGlass);
    Rivets(cr, {-14, 4}, {14, 4}, 5);
    Core(cr, 0, 13, 5, kAccent, 0.6);
}

// HomingFighter: a needle dart with a seeker eye at the nose and a ducted fan
// that spins over its twelve frames; drawn nose right, the way it is turned.
void DrawHomingFighter(cairo_t* cr, int frame) {
    NoseRight(cr);
    double t = frame / 12.0;
    Flame(cr, 0, -23, 6 + 2 * std::sin(kTau * t * 3), 6, -90, kFlame);
    Plate(cr, Sym({{0, -12}, {17, -24}, {18, -17}, {6, -2}, {0, -2}}), kSteelDark);
    Flat(cr, Sym({{13, -21}, {17, -24}, {18, -17}, {15, -15}}), kAccent);
    Plate(cr, Sym({{0, 6}, {11, 2}, {12, 7}, {4, 14}, {0, 14}}), kSteel);
    Round(cr, Sym({{0, -24}, {4, -22}, {6, -6}, {5, 10}, {0, 26}}), kSteelPale);
    // The fan: three blades turning inside their duct.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -12, 7.5, 0, kTau);
    SetColor(cr, kSteelDeep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        double a = kTau * (k / 3.0 + t / 3.0);
        Stroke(cr, {{0, -12}, {6.5 * std::cos(a), -12 + 6.5 * std::sin(a)}}, kSteelPale, 2.2);
    }
    double pulse = 0.5 + 0.5 * std::cos(kTau * t);
    Glow(cr, 0, 20, 9, kStage5, 0.3 + 0.5 * pulse);
    Lamp(cr, 0, 19, 2.6, Mix(kAccent, kStage5, pulse));
}

// BurstCraft: an armoured saucer with its burst turret high up, at (0, -20).
void DrawBurstCraft(cairo_t* cr, int) {
    Flame(cr, -22, -44, 10, 7, -100, kFlame);
    Flame(cr, 22, -44, 10, 7, -80, kFlame);
    Plate(cr, Sym({{24, -8}, {50, 10}, {46, 34}, {34, 28}, {26, 10}}), kSteelDark);
    Plate(cr, Oval(0, -8, 44, 38, 8), kSteel);
    Plate(cr, Oval(0, -8, 33, 28, 8), kSteelPale, 1.0);
    for (int k = 0; k < 8; ++k) {
        double a = kTau * (k + 0.5) / 8;
        Rivets(cr, {38 * std::cos(a), -8 + 33 * std::sin(a)}, {38 * std::cos(a), -8 + 33 * std::sin(a)}, 1, 1.3);
    }
    Flat(cr, Sym({{0, 16}, {14, 14}, {20, 24}, {0, 30}}), kAccent, 1.0, 1.2);
    Vents(cr, -12, 2, 12, 12, 3);
    Plate(cr, Oval(0, -20, 16, 15, 24), kSteelDark);
    Core(cr, 0, -20, 8, kAccent, 0.8);
    Lamp(cr, -40, 6, 1.8, kAccent);
    Lamp(cr, 40, 6, 1.8, kAccent);
}

// TriGunCraft: an arrowhead with a centre gun and two gun sponsons.
void DrawTriGunCraft(cairo_t* cr, int) {
    Flame(cr, -10, -30, 9, 6, -90, kFlame);
    Flame(cr, 10, -30, 9, 6, -90, kFlame);
    for (int side = -1; side <= 1; side += 2) {
        Barrel(cr, side * 40, 8, 12, 5, 90);
        Plate(cr, Moved(Sym({{0, -14}, {8, -12}, {9, 10}, {0, 12}}), side * 40, 0), kSteelDark);
        Lamp(cr, side * 40, -6, 1.7, kAccent);
    }
    Plate(cr, Sym({{0, -30}, {14, -30}, {36, -10}, {48, -4}, {48, 4}, {30, 6}, {14, 12}, {0, 14}}), kSteel);
    Flat(cr, Sym({{34, -8}, {48, -4}, {48, 2}, {36, 2}}), kAccent);
    Barrel(cr, 0, 2, 14, 6, 90);
    Round(cr, Sym({{0, -34}, {8, -32}, {12, -12}, {10, 4}, {0, 8}}), kSteelPale);
    Canopy(cr, 0, -14, 5, 8, kGlass);
    SeamPair(cr, {{16, -24}, {24, 4}});
}

// VolleyCraft: a heavy gunboat with ammunition drums and a three-barrel chin turret.
void DrawVolleyCraft(cairo_t* cr, int) {
    Flame(cr, -24, -36, 12, 8, -90, kFlame);
    Flame(cr, 24, -36, 12, 8, -90, kFlame);
    for (int side = -1; side <= 1; side += 2) {
        Round(cr, Box(side * 48 - 10, -26, side * 48 + 10, 22), kSteelDark);
        for (int k = 0; k < 4; ++k) Seam(cr, {{side * 48 - 9.0, -16.0 + 11 * k}, {side * 48 + 9.0, -16.0 + 11 * k}});
        Flat(cr, Box(side * 48 - 10, -4, side * 48 + 10, 2), kAccent, 1.0, 1.0);
    }
    Plate(cr, Sym({{0, -38}, {30, -36}, {42, -24}, {42, 18}, {30, 26}, {0, 28}}), kSteel);
    Plate(cr, Sym({{0, -30}, {18, -28}, {22, -10}, {18, 6}, {0, 8}}), kSteelPale, 1.0);
    Canopy(cr, 0, -16, 8, 8, kGlass);
    Rivets(cr, {-30, 16}, {30, 16}, 7);
    for (int a = -30; a <= 30; a += 30) Barrel(cr, 0, 34, 12, 5, 90 + a);
    Plate(cr, Oval(0, 32, 17, 13, 24), kSteelDark);
    Core(cr, 0, 32, 6, kAccent, 0.7);
}

// The stage-1 mid-boss and boss are painted in the coast's own colours
// rather than the capital's grey: sea teal, sky blue, foam white and sand.
const Rgb kSky = RgbOf(112, 178, 226);
const Rgb kSea = RgbOf(34, 146, 146);
const Rgb kSeaDeep = RgbOf(20, 84, 96);
const Rgb kFoam = RgbOf(200, 210, 212);
const Rgb kSand = RgbOf(212, 182, 126);
const Rgb kSandDeep = RgbOf(150, 116, 72);
const Rgb kCoral = RgbOf(255, 118, 84);
const Rgb kSun = RgbOf(255, 194, 80);

// MidBoss1: a gull-winged flying boat. The long white hull carries the
// coral heart amidships and the ring turret at (0, -40) that fires its nose
// rings; the wing guns sit under the engine nacelles at +-110. Its two shell
// pods (drawn apart) hang under the wings in the open lower corners.
void DrawMidBoss1(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) boss::Jet(cr, side * 110, -64, 18, 10, -90, kSky);
    Poly wing = Sym({{0, -50}, {36, -56}, {88, -64}, {124, -56}, {140, -40}, {138, -24}, {122, -8}, {104, 2},
                     {70, 4}, {36, -2}, {0, 0}});
    Shadow(cr, wing, 3, 5, 0.4);
    Plate(cr, wing, kFoam);
    // Past the gull kink the wing bends down: sea teal, in its own light.
    PlatePair(cr, {{88, -64}, {124, -56}, {140, -40}, {138, -24}, {122, -8}, {104, 2}, {86, 3}}, kSea);
    PlatePair(cr, {{92, -8}, {120, -12}, {134, -28}, {138, -24}, {122, -6}, {104, 3}, {90, 3}}, kSky, 0.8);
    PlatePair(cr, {{42, -46}, {84, -55}, {84, -45}, {42, -37}}, kSand, 0.8);
    SeamPair(cr, {{60, -58}, {62, 2}});
    SeamPair(cr, {{42, -22}, {84, -26}}, 0.35);
    SeamPair(cr, {{92, -56}, {126, -48}}, 0.4);
    // The coast's roundel on each wing, and the flap lines along its rear edge.
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 72, -33, 9, 7, 20), kSea, 1.0);
        Flat(cr, Oval(side * 72, -33, 5, 3.8, 16), kSand);
        Flat(cr, Oval(side * 72, -33, 2, 1.5, 12), kCoral);
    }
    SeamPair(cr, {{40, -50}, {86, -58}}, 0.3);
    Windows(cr, {50, -14}, {80, -16}, 4, kSky, 1.6);
    Windows(cr, {-50, -14}, {-80, -16}, 4, kSky, 1.6);
    for (int side = -1; side <= 1; side += 2) {
        Poly nacelle = Moved(Sym({{0, -68}, {8, -66}, {11, -48}, {11, -20}, {7, -12}, {0, -9}}), side * 110, 0);
        Shadow(cr, nacelle);
        Barrel(cr, side * 110, -16, 9, 6, 90, kSeaDeep);
        Round(cr, nacelle, kFoam);
        Flat(cr, Box(side * 110 - 11, -44, side * 110 + 11, -39), kSeaDeep, 0.9);
        Flat(cr, Oval(side * 110, -64, 5, 2.5, 12), kSeaDeep);
        boss::Light(cr, side * 139, -32, 2.0, kCoral);
    }
    Poly hull = Sym({{0, -80}, {12, -78}, {22, -60}, {36, -34}, {46, -6}, {46, 18}, {38, 40}, {24, 58}, {10, 68}, {0, 70}});
    Shadow(cr, hull, 3, 4, 0.4);
    Round(cr, hull, kFoam);
    // The waterline: a teal band along each flank, portholes above it.
    PlatePair(cr, {{34, -34}, {44, -8}, {44, 18}, {37, 38}, {30, 34}, {37, 16}, {37, -8}, {28, -30}}, kSea, 1.0);
    for (int y = -18; y <= 30; y += 12)
        for (int side = -1; side <= 1; side += 2)
            boss::Glass(cr, Oval(side * 24.0, y, 2.8, 2.8, 12), kSky, 1.0, kInk, 0.8);
    Plate(cr, Sym({{0, -72}, {9, -68}, {13, -50}, {13, -24}, {0, -20}}), kSand, 1.0);
    Rivets(cr, {0, -66}, {0, -54}, 3);
    // The T-tail over the stern.
    Plate(cr, Sym({{0, -86}, {36, -87}, {46, -81}, {42, -74}, {12, -71}, {0, -71}}), kSea);
    Round(cr, Sym({{0, -88}, {3, -86}, {4, -68}, {0, -64}}), kFoam, 1.0);
    // The ring turret.
    Barrel(cr, -4, -40, 16, 4, 90, kSeaDeep);
    Barrel(cr, 4, -40, 16, 4, 90, kSeaDeep);
    Plate(cr, Oval(0, -40, 13, 11, 24), kSky);
    Plate(cr, Oval(-1, -42, 6, 5, 16), Lit(kSky, 1.15), 0.8);
    // The heart in its sand-coloured frame.
    Plate(cr, Oval(0, 6, 23, 22, 16), kSand);
    for (int k = 0; k < 8; ++k) {
        double a = kTau * (k + 0.5) / 8;
        Rivets(cr, {19 * std::cos(a), 6 + 18 * std::sin(a)}, {19 * std::cos(a), 6 + 18 * std::sin(a)}, 1, 1.3);
    }
    boss::Heart(cr, 0, 6, 15, kCoral, 0.9);
    // The bow: a sky-glass cockpit and a coral tip.
    boss::Glass(cr, boss::Smooth({{0, 32}, {10, 38}, {11, 50}, {0, 60}, {-11, 50}, {-10, 38}}), kSky, 1.0, kInk);
    Stroke(cr, {{-6, 38}, {-8, 48}}, kWhite, 1.4, 0.45);
    Flat(cr, Sym({{0, 63}, {8, 62}, {4, 68}, {0, 70}}), kCoral, 1.0, 1.0);
}

// The pods of MidBoss1: great sand scallop shells on a short pylon under
// the wing, with a pearl lamp at the hinge. Drawn for the left side, the
// right pod is its mirror image; the shell leans toward the body.
void DrawMidBoss1Pod(cairo_t* cr, int side) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    const double hx = 12, hy = -22;
    Round(cr, Box(6, -34, 18, -16), kSeaDeep, 1.2);
    constexpr int kRibs = 9, kSteps = 36;
    auto rim = [&](int k) {
        double t = double(k) / kSteps;
        double a = (4 + 172 * t) * kTau / 360;
        double r = 1 - 0.07 * (1 - std::fabs(std::cos(kTau / 2 * kRibs * t)));
        return Pt{hx + 38 * r * std::cos(a), hy + 34 * r * std::sin(a)};
    };
    Poly shell{{hx + 14, hy - 5}};
    for (int k = 0; k <= kSteps; ++k) shell.push_back(rim(k));
    shell.push_back({hx - 14, hy - 5});
    Shadow(cr, shell);
    Plate(cr, shell, kSand);
    // Every second rib in shade, the growth lines across them.
    for (int i = 0; i < kRibs; i += 2) {
        Poly wedge{{hx, hy}};
        for (int k = i * kSteps / kRibs; k <= (i + 1) * kSteps / kRibs; ++k) wedge.push_back(rim(k));
        Flat(cr, wedge, kSandDeep, 0.35);
    }
    for (int k = 0; k <= kSteps; k += kSteps / kRibs) {
        Pt p = rim(k);
        Stroke(cr, {{hx, hy}, p}, kSandDeep, 1.0, 0.6);
    }
    for (double f : {0.45, 0.7, 0.9}) {
        cairo_save(cr);
        Path(cr, shell);
        cairo_clip(cr);
        Poly ring = boss::Arc(hx, hy, 38 * f, 34 * f, 0, 180, 24);
        cairo_new_path(cr);
        for (size_t i = 0; i < ring.size(); ++i)
            (i == 0 ? cairo_move_to : cairo_line_to)(cr, ring[i].x, ring[i].y);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, Lit(kSand, 1.2), 0.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Path(cr, shell);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    Plate(cr, Box(hx - 14, hy - 6, hx + 14, hy + 3), kSandDeep, 1.2);
    boss::Light(cr, hx, hy + 4, 3.4, kSky);
    boss::Light(cr, hx - 30, hy + 12, 1.6, kCoral, 0.7);
    boss::Light(cr, hx + 30, hy + 12, 1.6, kCoral, 0.7);
    cairo_restore(cr);
}

// Boss1: a twin-hulled sky fortress. Two white hulls run down its flanks,
// each with an engine pair at the stern, a twin turret at +-72 and a cannon
// sponson at +-84, and their bows leave an open bay between them; the sand
// deck slung between the hulls carries the bridge and the great sun lens at
// its heart (the core gun, with the upper and lower muzzles on its ring).
// Two rotor discs ride outriggers at the upper corners, their hub guns firing
// from +-96. Damaged, it has lost the rotors: torn outriggers, the bare hub
// guns, a scorched and holed deck.
void DrawBoss1(cairo_t* cr, bool damaged) {
    for (int side = -1; side <= 1; side += 2) {
        for (int x : {64, 84}) boss::Jet(cr, side * x, -90, 20, 10, -90, kSky);
        Poly arm = damaged ? Poly{{90, -70}, {98, -69}, {101, -62}, {96, -58}, {100, -52}, {90, -48}}
                           : Poly{{90, -70}, {104, -66}, {106, -50}, {90, -47}};
        if (side < 0) arm = Mirrored(arm);
        Shadow(cr, arm);
        Plate(cr, arm, damaged ? Lit(kFoam, 0.6) : kFoam);
    }
    // The deck slung between the hulls.
    Poly deck = Sym({{0, -66}, {60, -66}, {60, 36}, {34, 38}, {14, 44}, {0, 46}});
    Shadow(cr, deck, 3, 4, 0.4);
    Plate(cr, deck, kSand);
    Panels(cr, deck, 7, 0, 0.10);
    Panels(cr, deck, 0, 21, 0.16);
    PlatePair(cr, {{60, 30}, {60, 36}, {34, 38}, {14, 44}, {0, 46}, {0, 40}, {14, 38}, {34, 32}}, kSea, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Poly hull = {{58, -86}, {82, -86}, {92, -70}, {96, -30}, {96, 22}, {90, 46}, {80, 62}, {70, 70}, {62, 60}, {56, 36}, {54, -40}};
        if (side < 0) hull = Mirrored(hull);
        Shadow(cr, hull, 3, 4, 0.4);
        Round(cr, hull, kFoam);
        // Waterline, portholes and the sand walkway along its top.
        Poly stripe = {{92, -40}, {95, -30}, {95, 22}, {89, 46}, {79, 62}, {76, 58}, {86, 42}, {90, 20}, {90, -30}};
        Poly walk = {{64, -78}, {78, -78}, {80, -46}, {64, -46}};
        if (side < 0) {
            stripe = Mirrored(stripe);
            walk = Mirrored(walk);
        }
        Plate(cr, stripe, kSea, 0.8);
        Plate(cr, walk, kSand, 0.8);
        for (int y = -6; y <= 40; y += 11) boss::Glass(cr, Oval(side * 64.0, y, 2.6, 2.6, 12), kSky, 1.0, kInk, 0.8);
        for (int x : {64, 84}) Round(cr, Box(side * x - 7, -92, side * x + 7, -82), kSeaDeep, 1.2);
        Flat(cr, {{side * 66.0, 60}, {side * 72.0, 66}, {side * 70.0, 70}, {side * 64.0, 62}}, kCoral, 1.0, 0.8);
        boss::Light(cr, side * 70, 56, 2.0, kSun);
        // Cannon sponson and twin turret.
        Poly sponson = Oval(side * 90, 10, 12, 13, 20);
        Shadow(cr, sponson);
        Barrel(cr, side * 86, 12, 26, 9, 90, kSeaDeep);
        Plate(cr, sponson, kFoam);
        Plate(cr, Oval(side * 89, 9, 6.5, 6.5, 16), kSea, 1.0);
        Barrel(cr, side * 72 - 4, -28, 20, 4, 90, kSeaDeep);
        Barrel(cr, side * 72 + 4, -28, 20, 4, 90, kSeaDeep);
        Plate(cr, Oval(side * 72, -30, 11, 10, 20), kFoam);
        Plate(cr, Oval(side * 72, -31, 5, 4.5, 12), kSky, 0.8);
        Stroke(cr, {{side * 62.0, -80}, {side * 56.0, -96}}, kSeaDeep, 2.0);
        boss::Light(cr, side * 56, -96, 1.8, kCoral, 0.8);
        // Gantries from the hull to the lens.
        Plate(cr, side < 0 ? Mirrored(Box(30, -10, 56, -4)) : Box(30, -10, 56, -4), Lit(kFoam, 0.85), 1.0);
        Plate(cr, side < 0 ? Mirrored(Box(30, 6, 56, 12)) : Box(30, 6, 56, 12), Lit(kFoam, 0.85), 1.0);
        Vents(cr, side * 44 - 7, 20, side * 44 + 7, 30, 3);
    }
    Poly bridge = Sym({{0, -66}, {30, -64}, {38, -52}, {34, -38}, {0, -36}});
    Shadow(cr, bridge);
    Round(cr, bridge, kFoam);
    for (int i = -3; i <= 3; ++i) boss::Glass(cr, Box(i * 8 - 3, -58, i * 8 + 3, -51), kSky, 1.0, kInk, 0.8);
    boss::Light(cr, 0, -63, 2.2, kCoral);
    // The sun lens: shutters folded open round a sand ring, the heart within.
    Plate(cr, Oval(0, 0, 35, 33, 24), kSeaDeep);
    for (int k = 0; k < 8; ++k) Plate(cr, Turned(Sym({{0, -35}, {7, -33}, {5, -23}, {0, -22}}), 22.5 + 45 * k), kFoam, 1.0);
    Plate(cr, Oval(0, 0, 24, 24, 32), kSand);
    boss::Heart(cr, 0, 0, 14, kSun, damaged ? 1.0 : 0.7);
    for (int y : {-19, 19}) {
        Plate(cr, Oval(0, y, 5.5, 4.5, 12), kSeaDeep, 1.0);
        Flat(cr, Oval(0, y, 2.4, 2.0, 10), kInk);
    }
    Noise n{77u};
    for (int side = -1; side <= 1; side += 2) {
        double cx = side * 106, cy = -58;
        if (damaged) {
            Barrel(cr, side * 96, -58, 10, 5, 90, kSeaDeep);
            Hole(cr, n, side * 96, -62, 7, kFlame);
            continue;
        }
        Plate(cr, Oval(cx, cy, 13, 13, 20), kSea);
        Barrel(cr, side * 96, -56, 12, 5, 90, kSeaDeep);
        // The rotor: a blur of three blades over a faint disc.
        boss::Glass(cr, Oval(cx, cy, 30, 30, 48), kSky, 0.3, Lit(kFoam, 0.9), 2.0);
        for (int k = 0; k < 3; ++k) {
            Poly blade = Moved(Turned(Poly{{0, -3}, {29, -4.5}, {29, 1.5}, {0, 3}}, side * (25 + 120 * k)), cx, cy);
            Flat(cr, blade, kFoam, 0.65);
            Poly blur = Moved(Turned(Poly{{4, 3}, {29, 1.5}, {27, 9}, {4, 6}}, side * (25 + 120 * k)), cx, cy);
            Flat(cr, blur, kFoam, 0.25);
        }
        Plate(cr, Oval(cx, cy, 6, 6, 12), kFoam, 1.2);
        boss::Light(cr, cx, cy, 2.2, kCoral);
    }
    if (damaged) {
        // Soot over the decks, then the holes and cracks.
        Noise m{991u};
        for (int k = 0; k < 7; ++k) GlowOval(cr, m.Range(-80, 80), m.Range(-70, 36), m.Range(14, 24), m.Range(8, 14), kInk, 0.45);
        Scorch(cr, m, -90, -74, 90, 50, 14, kFlame);
    }
}

}  // namespace

int DrawStage1Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet("emy0");
        FramesWithFlash(s, 64, 64, 6, 6, DrawSmallFighter);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy1");
        FramesWithFlash(s, 240, 120, 1, 1, DrawSpreadGunship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy2");
        FramesWithFlash(s, 64, 64, 6, 12, DrawHomingFighter);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy3");
        FramesWithFlash(s, 120, 120, 2, 1, DrawBurstCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy4");
        FramesWithFlash(s, 112, 80, 1, 1, DrawTriGunCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy5");
        FramesWithFlash(s, 120, 112, 2, 1, DrawVolleyCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("mboss1");
        BeginCell(s, {0, 0, 300, 176});
        DrawMidBoss1(s.cr);
        EndCell(s);
        FlashCopy(s, {0, 0, 300, 176}, {300, 0, 300, 176});
        BeginCell(s, {0, 176, 102, 64});
        DrawMidBoss1Pod(s.cr, 1);
        EndCell(s);
        FlashCopy(s, {0, 176, 102, 64}, {102, 176, 102, 64});
        BeginCell(s, {204, 176, 102, 64});
        DrawMidBoss1Pod(s.cr, -1);
        EndCell(s);
        FlashCopy(s, {204, 176, 102, 64}, {306, 176, 102, 64});
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Column by column: body, its flash overlay, damaged body, its overlay.
        Sheet s = MakeSheet("boss1");
        BeginCell(s, {0, 0, 320, 240});
        DrawBoss1(s.cr, false);
        EndCell(s);
        BeginCell(s, {320, 0, 320, 240});
        DrawBoss1(s.cr, true);
        EndCell(s);
        FlashCopy(s, {0, 0, 320, 240}, {0, 240, 320, 240}, 0.45);
        FlashCopy(s, {320, 0, 320, 240}, {320, 240, 320, 240}, 0.45);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
