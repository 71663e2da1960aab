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

// MidBoss4: an armoured craft carrying two gun pods on outriggers (side guns
// at +-110, +64); without the pods the outriggers end in torn stubs.
void DrawMidBoss4(cairo_t* cr, bool podsGone) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 26, -106, 8, 11, -90, kFlame);
    Poly wing = Sym({{0, -70}, {70, -76}, {120, -64}, {132, -50}, {124, -30}, {80, -12}, {0, 0}});
    Shadow(cr, wing, 3, 4, 0.4);
    Plate(cr, wing, kSteelDark);
    Panels(cr, wing, 18, 0, 0.22);
    PlatePair(cr, {{100, -70}, {120, -64}, {132, -50}, {126, -42}, {104, -56}}, kAccent, 1.2);
    Noise n{4242u};
    for (int side = -1; side <= 1; side += 2) {
        // The outrigger that carries the pod.
        Poly rigger = Moved(Sym({{0, -20}, {10, -18}, {12, 14}, {0, 18}}), side * 80, -34);
        Plate(cr, Turned(rigger, side * -60.0, side * 80, -34), kSteel, 1.3);
        if (!podsGone) {
            Poly pod = Moved(Sym({{0, -40}, {20, -36}, {26, -10}, {24, 30}, {14, 44}, {0, 48}}), side * 104, 4);
            Shadow(cr, pod, 3, 4, 0.4);
            Barrel(cr, side * 110, 44, 20, 9, 90);
            Round(cr, pod, kSteelPale);
            PlatePair(cr, Moved(Box(6, -30, 20, -20), side * 104, 4), kAccent, 1.0);
            Vents(cr, side * 104 - 10, 12, side * 104 + 10, 28, 4);
            Core(cr, side * 104, -4, 8, kAccent, 0.8);
        } else {
            Plate(cr, Moved(Sym({{0, -16}, {14, -10}, {8, 0}, {14, 10}, {0, 6}}), side * 104, -18), kSteelDeep);
            Hole(cr, n, side * 102, -16, 8, kFlame);
        }
    }
    Poly hull = Sym({{0, -112}, {28, -106}, {46, -78}, {48, 20}, {38, 40}, {16, 48}, {0, 50}});
    Shadow(cr, hull, 3, 4, 0.4);
    Round(cr, hull, kSteel);
    PlatePair(cr, {{26, -96}, {42, -74}, {44, 10}, {30, 24}, {24, -40}}, kSteelDark);
    Windows(cr, {36, -60}, {38, 0}, 6, kAccent, 1.5);
    Windows(cr, {-36, -60}, {-38, 0}, 6, kAccent, 1.5);
    Poly chin = Sym({{0, 30}, {14, 32}, {14, 56}, {0, 66}});
    Plate(cr, chin, kSteelPale, 1.3);
    Barrel(cr, 0, 46, 14, 7, 90);
    Plate(cr, Oval(0, -32, 12, 11, 20), kSteelDark);
    Lamp(cr, 0, -32, 3.2, kAccent);
    Canopy(cr, 0, -80, 10, 12, kGlass);
    Plate(cr, Oval(0, 2, 26, 24, 10), kSteelDark);
    Core(cr, 0, 2, 17, kAccent, podsGone ? 1.0 : 0.75);
    if (podsGone) Scorch(cr, n, -110, -70, 110, 0, 7, kFlame);
}

// Boss4: a tall spine between swept wings; gun pylons hang from the wings
// (+-72, +80), the prow gun is at (0, +80) and the dorsal gun at (0, -96)
// points down once the boss has turned itself over. Two frames: the
// running lights and the pylon glows alternate.
void DrawBoss4(cairo_t* cr, int frame) {
    double on = frame == 0 ? 1.0 : 0.35;
    // Canards by the dorsal gun and fins by the prow.
    Poly canard = Sym({{0, -98}, {20, -94}, {62, -102}, {70, -94}, {40, -74}, {0, -70}});
    Shadow(cr, canard);
    Plate(cr, canard, kSteel);
    PlatePair(cr, {{50, -100}, {62, -102}, {70, -94}, {60, -88}}, kAccent, 1.1);
    Poly fins = Sym({{0, 30}, {24, 34}, {50, 64}, {46, 74}, {24, 62}, {0, 58}});
    Shadow(cr, fins);
    Plate(cr, fins, kSteelDark);
    PlatePair(cr, {{38, 56}, {50, 64}, {46, 74}, {38, 68}}, kAccent, 1.0);
    Poly wing = Sym({{0, -60}, {60, -56}, {110, -50}, {124, -40}, {120, -26}, {100, -8}, {60, 4}, {0, 6}});
    Shadow(cr, wing, 3, 5, 0.4);
    Plate(cr, wing, kSteelDark);
    Panels(cr, wing, 16, 0, 0.22);
    PlatePair(cr, {{26, -52}, {100, -46}, {112, -36}, {96, -18}, {30, -14}}, kSteel);
    PlatePair(cr, {{104, -48}, {124, -40}, {120, -26}, {110, -22}, {106, -36}}, kAccent, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Windows(cr, {side * 34.0, -20}, {side * 96.0, -26}, 8, kAccent, 1.5);
        // Gun pylons down to the side guns, and the wing guns at +-72, +20.
        Poly pylon = Moved(Sym({{0, -16}, {9, -12}, {10, 48}, {5, 62}, {0, 64}}), side * 72, 8);
        Shadow(cr, pylon);
        Barrel(cr, side * 72, 60, 20, 8, 90);
        Round(cr, pylon, kSteelPale);
        Plate(cr, Oval(side * 72, 18, 9, 8, 16), kSteelDark);
        Lamp(cr, side * 72, 18, 2.6, kAccent, on);
        Lamp(cr, side * 72, 50, 2.0, kAccent, 1.35 - on);
    }
    Poly spine = Sym({{0, -92}, {12, -88}, {24, -52}, {26, 40}, {18, 62}, {0, 72}});
    Shadow(cr, spine, 3, 4, 0.4);
    Round(cr, spine, kSteelPale);
    PlatePair(cr, {{4, 44}, {20, 40}, {14, 60}, {4, 66}}, kAccent, 1.0);
    Barrel(cr, 0, 62, 20, 9, 90);
    Barrel(cr, 0, -86, 12, 8, -90);
    Plate(cr, Oval(0, -82, 10, 9, 16), kSteelDark);
    Canopy(cr, 0, -60, 7, 10, kGlass);
    // The heart, with the four walking-gun rails along the diagonals.
    for (int k = 0; k < 4; ++k) {
        double sx = (k == 0 || k == 3) ? -1 : 1, down = k >= 2;
        Stroke(cr, {{sx * 20, -20 + (down ? 0 : 0)}, {sx * 104, down ? -6.0 : -48.0}}, kInk, 4.0, 0.5);
        Stroke(cr, {{sx * 20, -20}, {sx * 104, down ? -6.0 : -48.0}}, kAccent, 1.6, 0.5 + 0.4 * on);
    }
    Plate(cr, Oval(0, -14, 20, 24, 12), kSteelDark);
    // A ring of vanes turns around the heart, half a step per frame.
    for (int k = 0; k < 6; ++k) {
        double a = (60 * k + 30 * frame) * kTau / 360;
        Lamp(cr, 15 * std::cos(a), -14 + 18 * std::sin(a), 1.8, kAccent, 0.9);
    }
    Core(cr, 0, -14, 12, kAccent, 0.6 + 0.3 * on);
    Rivets(cr, {0, 14}, {0, 36}, 4);
}

}  // namespace

int DrawStage4Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet(160, 320);
        FramesWithFlash(s, 160, 160, 1, 1, DrawBroadsideCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy19");
    }
    {
        // Row 0 five frames, row 1 their flash, row 2 their shadows.
        Sheet s = MakeSheet(480, 360);
        FramesWithFlash(s, 96, 120, 5, 5, DrawGroundCannon);
        for (int i = 0; i < 5; ++i) ShadowCopy(s, GridCell(i, 5, 96, 120), GridCell(i + 10, 5, 96, 120));
        failed |= SaveMachineSheet(s, gameFolder, "emy20");
    }
    {
        Sheet s = MakeSheet(240, 352);
        FramesWithFlash(s, 240, 176, 1, 1, DrawStreamGunship);
        failed |= SaveMachineSheet(s, gameFolder, "emy21");
    }
    {
        Sheet s = MakeSheet(80, 240);
        FramesWithFlash(s, 80, 80, 1, 1, DrawLightTank);
        ShadowCopy(s, {0, 0, 80, 80}, {0, 160, 80, 80});
        failed |= SaveMachineSheet(s, gameFolder, "emy22");
    }
    {
        Sheet s = MakeSheet(240, 400);
        FramesWithFlash(s, 240, 200, 1, 1, DrawStage4Battleship);
        failed |= SaveMachineSheet(s, gameFolder, "emy23");
    }
    {
        // Column by column: with pods normal and flash, pods gone normal and flash.
        Sheet s = MakeSheet(640, 480);
        for (int form = 0; form < 2; ++form) {
            Cell body{320 * form, 0, 320, 240};
            BeginCell(s, body);
            DrawMidBoss4(s.cr, form == 1);
            EndCell(s);
            FlashCopy(s, body, {320 * form, 240, 320, 240});
        }
        failed |= SaveMachineSheet(s, gameFolder, "mboss3");
    }
    {
        // Row by row: two frames, then their flash copies.
        Sheet s = MakeSheet(640, 480);
        FramesWithFlash(s, 320, 240, 2, 2, DrawBoss4);
        failed |= SaveMachineSheet(s, gameFolder, "boss4");
    }
    return failed;
}
