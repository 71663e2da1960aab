// Stage 4 machines: the craft over the snowfields, the cannons and light
// tanks dug into them, the pod-carrying mid-boss and the stage-4 boss that
// turns itself over. Accent: violet.
#include <cmath>

#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage4;

// BroadsideCraft: a boxy frigate with cannon batteries on both flanks
// (+-64, -24 and +32), twin keel guns at +-24 and two deck guns.
void DrawBroadsideCraft(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 24, -64, 14, 9, -90, kFlame);
    for (int side = -1; side <= 1; side += 2) {
        for (int y : {-24, 32}) {
            Barrel(cr, side * 50, y, 14, 8, side > 0 ? 0 : 180);
            Plate(cr, Moved(Box(-10, -11, 10, 11), side * 46, y), kSteelDark);
            Lamp(cr, side * 46, y, 2.0, kAccent);
        }
        Barrel(cr, side * 24, 56, 16, 7, 90);
    }
    Poly keel = Sym({{0, 40}, {32, 42}, {32, 62}, {20, 70}, {0, 72}});
    Shadow(cr, keel);
    Plate(cr, keel, kSteelDark);
    Poly hull = Sym({{0, -66}, {30, -64}, {42, -52}, {44, 44}, {34, 54}, {0, 56}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Panels(cr, hull, 0, 14, 0.2);
    PlatePair(cr, {{30, -60}, {40, -50}, {40, -30}, {30, -36}}, kAccent, 1.2);
    PlatePair(cr, {{14, -56}, {28, -54}, {30, 40}, {16, 44}}, kSteelPale);
    Round(cr, Sym({{0, -60}, {12, -56}, {14, 30}, {0, 40}}), kSteelDark);
    Canopy(cr, 0, -40, 7, 9, kGlass);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 28, 0, 8, 8, 16), kSteelDark);
        Barrel(cr, side * 28, 0, 8, 4, 90);
    }
    Core(cr, 0, 14, 8, kAccent, 0.8);
    Windows(cr, {-20, 66}, {20, 66}, 5, kAccent, 1.4);
}

// GroundCannon: an emplacement in the snow with a heavy gun (muzzle at
// (0, +32)); its charge lamp and radar turn over its five frames.
void DrawGroundCannon(cairo_t* cr, int frame) {
    double t = frame / 5.0;
    Poly base = Oval(0, -4, 40, 50, 8);
    Plate(cr, Turned(base, 22.5, 0, -4), kSteelDark);
    Plate(cr, Turned(Oval(0, -4, 32, 40, 8), 22.5, 0, -4), kSteel, 1.2);
    Rivets(cr, {-26, -36}, {26, -36}, 6);
    Rivets(cr, {-26, 28}, {26, 28}, 6);
    Barrel(cr, 0, 0, 38, 12, 90, kSteel);
    Plate(cr, Oval(0, -4, 20, 20, 10), kSteelPale);
    PlatePair(cr, {{6, -20}, {16, -14}, {14, -8}, {6, -10}}, kAccent, 1.0);
    Core(cr, 0, -4, 8, kAccent, 0.5 + 0.5 * std::sin(kTau * t));
    // Charge lamps around the turret light up one after another.
    for (int k = 0; k < 5; ++k) {
        double a = kTau * (k / 5.0) - kTau / 4;
        Lamp(cr, 26 * std::cos(a), -4 + 32 * std::sin(a), 2.0, kAccent, k == frame ? 1.0 : 0.1);
    }
    // The radar dish turns around its mast.
    double a = kTau * t;
    Stroke(cr, {{0, -38}, {10 * std::cos(a), -38 + 4 * std::sin(a)}}, kSteelPale, 3.0);
    Plate(cr, Oval(0, -38, 5, 5, 12), kSteelDark, 1.0);
    Glow(cr, 0, 30, 10, kAccent, 0.25 + 0.45 * t);
}

// StreamGunship: an armoured hull between two engine nacelles on broad wings;
// side guns on the nacelles (+-48, +8) and the centre gun (0, +16).
void DrawStreamGunship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 52, -40, 18, 12, -90, kFlame);
    Poly wing = Sym({{0, -30}, {70, -36}, {110, -30}, {116, -18}, {102, -4}, {70, 10}, {0, 14}});
    Shadow(cr, wing, 3, 4, 0.4);
    Plate(cr, wing, kSteelDark);
    Panels(cr, wing, 18, 0, 0.22);
    PlatePair(cr, {{90, -32}, {110, -30}, {116, -18}, {108, -12}, {92, -20}}, kAccent, 1.2);
    PlatePair(cr, {{70, -28}, {96, -24}, {92, -8}, {70, 0}}, kSteel);
    for (int side = -1; side <= 1; side += 2) {
        Poly nacelle = Moved(Sym({{0, -34}, {10, -32}, {13, 0}, {10, 22}, {0, 26}}), side * 52, 0);
        Shadow(cr, nacelle);
        Round(cr, nacelle, kSteel);
        Barrel(cr, side * 48, 10, 10, 6, 90);
        Vents(cr, side * 52 - 6, -22, side * 52 + 6, -8, 3);
    }
    Poly hull = Sym({{0, -64}, {26, -60}, {40, -36}, {42, 30}, {30, 42}, {0, 46}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteelPale);
    PlatePair(cr, {{22, -50}, {36, -32}, {36, 20}, {24, 28}}, kSteel);
    PlatePair(cr, {{4, 28}, {22, 26}, {18, 38}, {4, 42}}, kAccent, 1.0);
    Canopy(cr, 0, -38, 9, 10, kGlass);
    Barrel(cr, 0, 12, 14, 8, 90);
    Plate(cr, Oval(0, 4, 17, 15, 12), kSteelDark);
    Core(cr, 0, 4, 10, kAccent, 0.8);
    Rivets(cr, {-30, -14}, {30, -14}, 7);
}

// LightTank: a small tank with its turret forward; drawn nose right, the way
// its heading turns it.
void DrawLightTank(cairo_t* cr, int) {
    NoseRight(cr);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Box(side * 18 - 6, -26, side * 18 + 6, 26), kSteelDeep);
        for (int k = 0; k < 9; ++k) Seam(cr, {{side * 18 - 5.0, -22.0 + 5.5 * k}, {side * 18 + 5.0, -22.0 + 5.5 * k}}, 0.7, 1.3);
    }
    Plate(cr, Sym({{0, -24}, {12, -22}, {14, 20}, {8, 26}, {0, 26}}), kSteel);
    PlatePair(cr, {{4, 16}, {12, 16}, {10, 24}, {4, 24}}, kAccent, 1.0);
    Vents(cr, -8, -20, 8, -12, 3);
    Barrel(cr, 0, 2, 24, 5, 90);
    Round(cr, Oval(0, 0, 10, 11, 12), kSteelPale);
    Lamp(cr, 0, 0, 2.4, kAccent);
}

// Stage4Battleship: a wide flat hull with a ring of fan ports around its
// heart (the 40 x 16 ellipse) and four deck turrets.
void DrawStage4Battleship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 40, -66, 18, 12, -90, kFlame);
    Poly hull = Sym({{0, -62}, {60, -60}, {104, -48}, {116, -30}, {110, 0}, {92, 22}, {50, 30}, {0, 30}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Panels(cr, hull, 16, 0, 0.2);
    PlatePair(cr, {{98, -46}, {116, -30}, {112, -10}, {100, -24}}, kAccent, 1.2);
    PlatePair(cr, {{56, -56}, {96, -46}, {100, -6}, {80, 16}, {56, 20}}, kSteelDark);
    Windows(cr, {64, -20}, {92, -12}, 5, kAccent, 1.5);
    Windows(cr, {-64, -20}, {-92, -12}, 5, kAccent, 1.5);
    Poly keel = Sym({{0, 16}, {42, 18}, {44, 40}, {26, 52}, {0, 56}});
    Shadow(cr, keel);
    Plate(cr, keel, kSteelPale);
    PlatePair(cr, {{6, 36}, {30, 34}, {24, 46}, {6, 50}}, kAccent, 1.0);
    Round(cr, Sym({{0, -70}, {24, -66}, {34, -30}, {30, 14}, {0, 18}}), kSteelPale);
    for (Pt g : {Pt{-48, -48}, Pt{48, -48}, Pt{-88, -40}, Pt{88, -40}}) {
        Plate(cr, Oval(g.x, g.y + 4, 11, 10, 20), kSteelDark);
        Barrel(cr, g.x, g.y, 10, 6, 90);
    }
    Canopy(cr, 0, -46, 10, 9, kGlass);
    // The ring of ports around the heart.
    Plate(cr, Oval(0, 0, 50, 24, 32), kSteelDark);
    for (int k = 0; k < 12; ++k) {
        double a = kTau * k / 12;
        Lamp(cr, 40 * std::cos(a), 16 * std::sin(a), 2.4, kAccent, 0.8);
    }
    Core(cr, 0, 0, 12, kAccent, 0.9);
}

// The stage's great machines wear the colours of the snowfield: slate
// armour under white rime, ice-blue crystal, and each its own cold light.
const Rgb kSnow = RgbOf(208, 218, 230);
const Rgb kSlate = RgbOf(86, 98, 122);
const Rgb kSlateDeep = RgbOf(52, 60, 82);
const Rgb kSlatePale = RgbOf(134, 150, 176);  // lighter than the snowfield under it
const Rgb kFrost = RgbOf(156, 174, 200);
const Rgb kIce = RgbOf(122, 190, 232);
const Rgb kAurora = RgbOf(84, 232, 178);   // MidBoss4's crystals
const Rgb kGlacier = RgbOf(150, 220, 255); // Boss4's heart

// A crystal standing on its long axis: a six-sided prism, faceted.
Poly Prism(double x, double y, double halfWidth, double halfLength) {
    return {{x, y - halfLength}, {x + halfWidth, y - halfLength + halfWidth}, {x + halfWidth, y + halfLength - halfWidth},
            {x, y + halfLength}, {x - halfWidth, y + halfLength - halfWidth}, {x - halfWidth, y - halfLength + halfWidth}};
}

// MidBoss4: a frost sentinel. A compact armoured hull with a hexagonal
// aurora crystal at its heart and a prism gun on top, holding out two
// crystal pods on braced outriggers (side guns at +-110, +64); without the
// pods the outriggers end in shattered ice.
void DrawMidBoss4(cairo_t* cr, bool podsGone) {
    Noise n{4242u};
    // The tail fins, swept back in a V.
    Poly fins = Sym({{0, -56}, {26, -74}, {50, -104}, {60, -100}, {48, -66}, {30, -40}, {0, -34}});
    Shadow(cr, fins, 3, 4, 0.4);
    Plate(cr, fins, kSlatePale);
    PlatePair(cr, {{26, -74}, {50, -104}, {60, -100}, {54, -86}, {32, -66}}, kSnow, 1.1);
    for (int side = -1; side <= 1; side += 2) {
        // The outrigger: a beam and its brace.
        double reach = podsGone ? 64 : 100;
        Poly beam = {{side * 34.0, -16}, {side * reach, -12}, {side * reach, 4}, {side * 34.0, 8}};
        Poly brace = {{side * 34.0, 16}, {side * (reach - 8), 26}, {side * (reach - 10), 34}, {side * 34.0, 26}};
        for (const Poly& p : {brace, beam}) {
            Shadow(cr, p);
            Plate(cr, p, kSlate, 1.3);
        }
        Plate(cr, {{side * 36.0, -16}, {side * reach, -12}, {side * reach, -8}, {side * 36.0, -11}}, kSnow, 0.8);
        Rivets(cr, {side * 42.0, 0}, {side * (reach - 6), 0}, 5);
        if (!podsGone) {
            Poly shell = Moved(Sym({{0, -46}, {16, -40}, {24, -24}, {24, 34}, {16, 48}, {0, 52}}), side * 104, 0);
            Shadow(cr, shell, 3, 4, 0.4);
            Barrel(cr, side * 110, 44, 20, 9, 90, kSlateDeep);
            Round(cr, shell, kSlatePale, 1.5);
            Plate(cr, Moved(Sym({{0, -46}, {16, -40}, {22, -28}, {0, -32}}), side * 104, 0), kSnow, 1.1);
            Faceted(cr, Prism(side * 104, 4, 11, 30), {side * 104.0, 4}, kAurora, 1.1);
            Gem(cr, side * 104, 4, 6, kAurora, 0.7);
            Vents(cr, side * 104 - 9, 38, side * 104 + 9, 46, 3);
        } else {
            // Shards of crystal left in the broken socket.
            for (int k = 0; k < 3; ++k) {
                double a = -40 + 40 * k;
                Poly shard = Turned(Prism(side * (reach + 8), -4, 4, 10 + 3 * k), side * a, side * reach, -4);
                Faceted(cr, shard, {side * (reach + 6), -4}, kIce, 1.0);
            }
            Hole(cr, n, side * reach, -4, 8, kAurora);
        }
    }
    // The hull, rimed with snow on its shoulders.
    Poly hull = Sym({{0, -62}, {22, -58}, {40, -44}, {46, -16}, {46, 20}, {36, 36}, {16, 44}, {0, 46}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSlatePale);
    Panels(cr, hull, 0, 12, 0.18);
    PlatePair(cr, {{8, -58}, {22, -58}, {40, -44}, {44, -24}, {30, -32}, {8, -46}}, kSnow, 1.2);
    PlatePair(cr, {{34, -12}, {46, -14}, {46, 20}, {36, 32}, {32, 14}}, kSlateDeep, 1.2);
    Windows(cr, {38, -6}, {38, 18}, 4, kIce, 1.5);
    Windows(cr, {-38, -6}, {-38, 18}, 4, kIce, 1.5);
    // The prow and its gun.
    Poly prow = Sym({{0, 30}, {14, 34}, {12, 54}, {0, 66}});
    Shadow(cr, prow);
    Plate(cr, prow, kSnow, 1.3);
    Barrel(cr, 0, 46, 12, 7, 90, kSlateDeep);
    // The prism gun on top.
    Faceted(cr, {{0, -50}, {9, -38}, {9, -28}, {0, -18}, {-9, -28}, {-9, -38}}, {0, -33}, kIce, 1.2);
    Jewel(cr, 0, -32, 3.0, kAurora);
    // The heart: an aurora crystal in a hexagonal collar.
    Plate(cr, Turned(Oval(0, 6, 28, 26, 6), 30, 0, 6), kSlateDeep, 1.4);
    Faceted(cr, Turned(Oval(0, 6, 22, 20, 6), 30, 0, 6), {0, 6}, Mix(kAurora, kIce, 0.4), 1.2);
    Gem(cr, 0, 6, 11, kAurora, podsGone ? 1.0 : 0.75);
    if (podsGone) Scorch(cr, n, -44, -40, 44, 30, 5, kAurora);
}

// Boss4: an ice warship. A long spine tiered like a pine from its heart out
// to both ends (so it reads the same once it has turned itself over),
// broad slate wings fringed with icicles and tipped with crystals, and two
// icicle lances hanging from them with the side guns (+-72, +80) at their
// points and the wing guns (+-72, +20) in their collars. The prow gun is at
// (0, +80), the dorsal gun at (0, -96) points down once it has turned over,
// and a walking gun runs out along the four grooves from the heart. Two
// frames: the lights along the grooves and the crystals alternate.
void DrawBoss4(cairo_t* cr, int frame) {
    double on = frame == 0 ? 1.0 : 0.35;
    for (int side = -1; side <= 1; side += 2) {
        // The lance, its gun and its collar.
        Barrel(cr, side * 72, 68, 14, 8, 90, kSlateDeep);
        Poly lance = {{side * 72.0, -8}, {side * 80.0, -2}, {side * 81.0, 40}, {side * 77.0, 64},
                      {side * 72.0, 72}, {side * 67.0, 64}, {side * 63.0, 40}, {side * 64.0, -2}};
        Shadow(cr, lance);
        Faceted(cr, lance, {side * 72.0, 34}, kIce, 1.2);
        Jewel(cr, side * 72, 62, 2.4, kGlacier, 1.35 - on);
    }
    // The wings, the trailing edge hung with icicles.
    Poly wing = {{12, -54}, {70, -54}, {116, -50}, {128, -40}, {124, -22}, {116, -4}};
    for (int k = 0; k < 8; ++k) {
        double x = 112 - 11.5 * k;
        wing.push_back({x - 3, 2});
        wing.push_back({x - 6.5, 14.0 - 3 * (k % 2)});
    }
    wing.push_back({18, 4});
    for (int side = -1; side <= 1; side += 2) {
        Poly w = side > 0 ? wing : Mirrored(wing);
        Shadow(cr, w, 3, 5, 0.4);
        Plate(cr, w, kFrost);
        Panels(cr, w, 14, 0, 0.2);
        Poly rime = {{16, -54}, {70, -54}, {116, -50}, {126, -41}, {108, -40}, {70, -44}, {18, -42}};
        Plate(cr, side > 0 ? rime : Mirrored(rime), kSnow, 1.1);
        // The wingtip crystal.
        Faceted(cr, Turned(Prism(side * 124, -34, 6, 16), side * 20.0, side * 124, -34), {side * 124.0, -34}, kIce, 1.1);
        Jewel(cr, side * 124, -34, 2.2, kGlacier, on);
        Plate(cr, Oval(side * 72, 20, 12, 10, 16), kSlateDeep, 1.3);
        Jewel(cr, side * 72, 20, 3.0, kGlacier, on);
    }
    // The four grooves the walking gun runs along, with its eight stations each.
    for (int q = 0; q < 4; ++q) {
        double sx = (q == 0 || q == 3) ? -1 : 1, dy = q < 2 ? -4 : 2;
        Pt from{sx * 20, -20}, to{sx * (20 + 12 * 7), -20 + dy * 7};
        Stroke(cr, {from, to}, kSlateDeep, 5.0);
        Stroke(cr, {from, to}, kIce, 1.6, 0.35 + 0.45 * on);
        for (int s = 1; s < 8; ++s) {
            bool lit = (s + q + frame) % 2 == 0;
            Jewel(cr, sx * (20 + 12 * s), -20 + dy * s, 1.4, kGlacier, lit ? 0.9 : 0.2);
        }
    }
    // Swept crystal fins by the dorsal gun, answering the lances below it.
    for (int side = -1; side <= 1; side += 2) {
        Poly fin = {{side * 14.0, -62}, {side * 30.0, -78}, {side * 46.0, -92}, {side * 50.0, -86},
                    {side * 40.0, -70}, {side * 22.0, -50}};
        Shadow(cr, fin);
        Faceted(cr, fin, {side * 30.0, -70}, kIce, 1.2);
        Jewel(cr, side * 44, -86, 2.0, kGlacier, 1.35 - on);
    }
    // The spine, tiered out from the heart toward both ends.
    Poly spine = Sym({{0, -104}, {10, -98}, {20, -74}, {22, -40}, {22, 50}, {18, 70}, {0, 84}});
    Shadow(cr, spine, 3, 4, 0.4);
    Round(cr, spine, kSnow);
    Barrel(cr, 0, 70, 14, 9, 90, kSlateDeep);
    Barrel(cr, 0, -88, 12, 8, -90, kSlateDeep);
    for (int k = 0; k < 3; ++k) {
        for (int dir = -1; dir <= 1; dir += 2) {
            double y = -14 + dir * (36 + 16 * k), w = 26 - 4 * k;
            // A tier points away from the heart.
            Poly tier = Sym({{0, y + dir * 10}, {w, y - dir * 4}, {w - 4, y - dir * 8}, {0, y + dir * 2}});
            Plate(cr, tier, k == 1 ? kIce : kSlate, 1.1);
        }
    }
    Plate(cr, Oval(0, -88, 9, 8, 16), kSlateDeep, 1.2);
    Plate(cr, Oval(0, 66, 9, 8, 16), kSlateDeep, 1.2);
    // The heart: a glacier crystal in a collar, a ring of lights turning round it.
    Plate(cr, Turned(Oval(0, -14, 26, 26, 6), 30, 0, -14), kSlateDeep, 1.4);
    Faceted(cr, Turned(Oval(0, -14, 20, 20, 6), 30, 0, -14), {0, -14}, Mix(kIce, kGlacier, 0.5), 1.2);
    for (int k = 0; k < 6; ++k) {
        double a = (60 * k + 30 * frame) * kTau / 360;
        Jewel(cr, 23 * std::cos(a), -14 + 23 * std::sin(a), 1.6, kGlacier, 0.9);
    }
    Gem(cr, 0, -14, 10, kGlacier, 0.6 + 0.3 * on);
}

}  // namespace

int DrawStage4Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet("emy19");
        FramesWithFlash(s, 160, 160, 1, 1, DrawBroadsideCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Row 0 five frames, row 1 their flash, row 2 their shadows.
        Sheet s = MakeSheet("emy20");
        FramesWithFlash(s, 96, 120, 5, 5, DrawGroundCannon);
        for (int i = 0; i < 5; ++i) ShadowCopy(s, GridCell(i, 5, 96, 120), GridCell(i + 10, 5, 96, 120));
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy21");
        FramesWithFlash(s, 240, 176, 1, 1, DrawStreamGunship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy22");
        FramesWithFlash(s, 80, 80, 1, 1, DrawLightTank);
        ShadowCopy(s, {0, 0, 80, 80}, {0, 160, 80, 80});
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy23");
        FramesWithFlash(s, 240, 200, 1, 1, DrawStage4Battleship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Column by column: with pods normal and flash, pods gone normal and flash.
        Sheet s = MakeSheet("mboss3");
        for (int form = 0; form < 2; ++form) {
            Cell body{320 * form, 0, 320, 240};
            BeginCell(s, body);
            DrawMidBoss4(s.cr, form == 1);
            EndCell(s);
            FlashCopy(s, body, {320 * form, 240, 320, 240});
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Row by row: two frames, then their flash copies.
        Sheet s = MakeSheet("boss4");
        FramesWithFlash(s, 320, 240, 2, 2, DrawBoss4);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
