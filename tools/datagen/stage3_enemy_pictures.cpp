// Stage 3 machines: the craft over the holy city, the heavy tanks in its
// courtyards, the mid-boss with its six detachable limbs and the stage-3
// boss with the core that hangs beneath it. Accent: teal, with gold trim.
#include <cmath>

#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage3;

// TwinGunCraft: a flat swept craft with its twin guns at +-28.
void DrawTwinGunCraft(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 14, -26, 12, 8, -90, kFlame);
    Poly wing = Sym({{0, -14}, {40, -18}, {70, -30}, {76, -24}, {68, -6}, {40, 10}, {0, 14}});
    Shadow(cr, wing);
    Plate(cr, wing, kSteel);
    PlatePair(cr, {{58, -24}, {70, -30}, {76, -24}, {72, -16}, {60, -16}}, kAccent, 1.2);
    PlatePair(cr, {{44, -8}, {66, -14}, {62, -6}, {44, 2}}, kGold, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Barrel(cr, side * 28, -6, 12, 6, 90);
        Plate(cr, Oval(side * 28, -8, 8, 7, 16), kSteelDark);
    }
    Poly body = Sym({{0, -30}, {12, -28}, {18, -10}, {16, 20}, {8, 32}, {0, 34}});
    Shadow(cr, body);
    Round(cr, body, kSteelPale);
    Canopy(cr, 0, -10, 6, 9, kGlass);
    Core(cr, 0, 16, 5, kAccent, 0.7);
    SeamPair(cr, {{20, -14}, {40, 4}});
}

// SwoopFighter: a bat-winged fighter that beats its wings over twelve frames.
void DrawSwoopFighter(cairo_t* cr, int frame) {
    double flap = std::sin(kTau * frame / 12.0);
    double span = 1.0 - 0.18 * (0.5 + 0.5 * flap);
    double lift = 6 * flap;
    Flame(cr, 0, -25, 4 + 4 * (0.5 - 0.5 * flap), 7, -90, kFlame);
    Poly wing = Sym({{0, -8}, {8, -10}, {20 * span, -18 - lift}, {34 * span, -14 - lift}, {32 * span, -4 - lift * 0.5},
                     {26 * span, 4 - lift * 0.4}, {20 * span, 0}, {14 * span, 8}, {6, 6}, {0, 8}});
    Shadow(cr, wing, 2, 3, 0.3);
    Plate(cr, wing, kSteelDark, 1.3);
    PlatePair(cr, {{24 * span, -16 - lift}, {34 * span, -14 - lift}, {32 * span, -6 - lift * 0.5}, {26 * span, -8 - lift * 0.6}},
              kAccent, 1.0);
    Stroke(cr, {{6, -6}, {22 * span, -15 - lift}}, kSteelPale, 1.2, 0.7);
    Stroke(cr, {{-6, -6}, {-22 * span, -15 - lift}}, kSteelPale, 1.2, 0.7);
    Round(cr, Sym({{0, -26}, {6, -22}, {8, -4}, {6, 14}, {0, 26}}), kSteelPale);
    PlatePair(cr, {{2, 12}, {6, 10}, {4, 20}, {1, 22}}, kGold, 0.8);
    Canopy(cr, 0, 2, 3.5, 6, kGlass);
    Lamp(cr, 0, -14, 1.8, kAccent, 0.5 + 0.5 * std::cos(kTau * frame / 12.0));
}

// HeavyTank: a crawling tank, its hull turned along its heading (variant 0
// goes up and to the right); variant 1 is its mirror image.
void DrawHeavyTank(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -120.0 * kTau / 360.0);
    // Drawn nose down along +y: treads, hull, engine deck.
    for (int side = -1; side <= 1; side += 2) {
        Poly tread = Box(side * 46 - 12, -74, side * 46 + 12, 74);
        Shadow(cr, tread);
        Plate(cr, tread, kSteelDeep, 1.5);
        for (int k = 0; k < 15; ++k) Seam(cr, {{side * 46 - 11.0, -70.0 + 10 * k}, {side * 46 + 11.0, -70.0 + 10 * k}}, 0.7, 1.6);
        Stroke(cr, {{side * 46.0, -72}, {side * 46.0, 72}}, kSteelDark, 2.0, 0.8);
    }
    Poly hull = Sym({{0, -70}, {34, -68}, {40, -50}, {40, 56}, {30, 70}, {0, 74}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Panels(cr, hull, 0, 18, 0.2);
    PlatePair(cr, {{14, 48}, {34, 48}, {30, 66}, {12, 68}}, kAccent, 1.2);
    Vents(cr, -26, -62, 26, -40, 5);
    Rivets(cr, {-34, -30}, {-34, 40}, 6);
    Rivets(cr, {34, -30}, {34, 40}, 6);
    PlatePair(cr, {{10, -34}, {30, -34}, {30, -14}, {10, -14}}, kSteelDark, 1.2);
    cairo_restore(cr);
    // Side guns at (80, -16) and (48, -80), the main turret at (-8, -56).
    for (Pt g : {Pt{80, -16}, Pt{48, -80}}) {
        Plate(cr, Oval(g.x, g.y, 10, 10, 16), kSteelDark);
        Barrel(cr, g.x, g.y, 10, 5, 90);
        Lamp(cr, g.x, g.y, 2.2, kAccent);
    }
    Plate(cr, Oval(-8, -48, 30, 28, 10), kSteelDark);
    Barrel(cr, -8, -48, 42, 9, 90);
    Round(cr, Oval(-8, -52, 22, 20, 8), kSteelPale);
    Plate(cr, Box(-20, -60, 4, -54), kGold, 1.0);
    Core(cr, -8, -46, 7, kAccent, 0.6);
}

// Stage3Battleship: a broad hull with two hanging gun pods (+-56, +64) and
// two deck turrets (+-32, -48).
void DrawStage3Battleship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 60, -60, 16, 10, -90, kFlame);
    Poly hull = Sym({{0, -66}, {60, -64}, {100, -50}, {116, -30}, {110, 0}, {90, 30}, {50, 40}, {16, 44}, {0, 46}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Panels(cr, hull, 16, 0, 0.2);
    PlatePair(cr, {{96, -48}, {116, -30}, {112, -10}, {98, -22}}, kAccent, 1.2);
    PlatePair(cr, {{40, -54}, {84, -48}, {92, -10}, {70, 16}, {44, 20}}, kSteelDark);
    Windows(cr, {52, -36}, {82, -26}, 5, kAccent, 1.5);
    Windows(cr, {-52, -36}, {-82, -26}, 5, kAccent, 1.5);
    for (int side = -1; side <= 1; side += 2) {
        Poly pod = Moved(Sym({{0, -26}, {14, -24}, {16, 12}, {8, 22}, {0, 24}}), side * 56, 34);
        Shadow(cr, pod);
        Barrel(cr, side * 56, 52, 12, 8, 90);
        Round(cr, pod, kSteelPale);
        PlatePair(cr, Moved(Box(6, -6, 14, 4), side * 56, 34), kGold, 1.0);
        Core(cr, side * 56, 40, 5, kAccent, 0.7);
    }
    Poly keel = Sym({{0, 20}, {14, 22}, {14, 56}, {0, 66}});
    Plate(cr, keel, kSteelDark);
    Round(cr, Sym({{0, -70}, {26, -66}, {36, -20}, {30, 26}, {0, 34}}), kSteelPale);
    PlatePair(cr, {{4, -64}, {16, -62}, {12, -44}, {4, -44}}, kGold, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 32, -48, 11, 10, 20), kSteelDark);
        Barrel(cr, side * 32, -52, 10, 6, 90);
    }
    Canopy(cr, 0, -22, 10, 8, kGlass);
    Plate(cr, Oval(0, 8, 15, 14, 12), kSteelDark);
    Core(cr, 0, 8, 10, kAccent, 0.8);
}

// DropInCraft: a lander on four struts; its retro-rockets brake its drop.
void DrawDropInCraft(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) {
        Flame(cr, side * 40, 34, 12, 7, 90, kFlame);
        Stroke(cr, {{side * 30.0, -16}, {side * 48.0, -36}}, kInk, 5.0);
        Stroke(cr, {{side * 30.0, -16}, {side * 48.0, -36}}, kSteelDark, 3.0);
        Stroke(cr, {{side * 30.0, 14}, {side * 48.0, 34}}, kInk, 5.0);
        Stroke(cr, {{side * 30.0, 14}, {side * 48.0, 34}}, kSteelDark, 3.0);
        Plate(cr, Oval(side * 48, -36, 6, 5, 12), kSteel, 1.2);
        Plate(cr, Oval(side * 48, 30, 6, 5, 12), kSteel, 1.2);
    }
    Poly hull = Oval(0, 0, 42, 28, 6);
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Plate(cr, Oval(0, -2, 30, 18, 6), kSteelPale, 1.2);
    PlatePair(cr, {{30, -6}, {40, -2}, {40, 4}, {30, 6}}, kAccent, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Barrel(cr, side * 28, -4, 14, 6, 90);
        Plate(cr, Oval(side * 28, -4, 7, 7, 14), kSteelDark);
    }
    Canopy(cr, 0, -6, 10, 8, kGlass);
    PlatePair(cr, {{4, 12}, {16, 10}, {12, 18}, {4, 20}}, kGold, 1.0);
}

// MidBoss3: a reliquary machine; its six limbs (drawn apart) hang at its
// sides under it. Five muzzles on the body: the heart and four ports.
void DrawMidBoss3(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 30, -112, 18, 12, -90, kFlame);
    Poly back = Sym({{0, -120}, {40, -114}, {70, -90}, {76, -20}, {70, 40}, {46, 80}, {0, 96}});
    Shadow(cr, back, 3, 4, 0.4);
    Plate(cr, back, kSteelDark);
    Panels(cr, back, 0, 14, 0.22);
    Poly body = Sym({{0, -108}, {30, -102}, {52, -74}, {56, 10}, {44, 42}, {18, 62}, {0, 70}});
    Shadow(cr, body);
    Round(cr, body, kSteel);
    PlatePair(cr, {{24, -96}, {44, -76}, {48, -40}, {30, -46}}, kGold, 1.2);
    PlatePair(cr, {{40, -30}, {54, -10}, {50, 24}, {36, 8}}, kSteelPale);
    Windows(cr, {-30, 48}, {30, 48}, 7, kAccent, 1.6);
    Poly keel = Sym({{0, 40}, {12, 40}, {14, 58}, {0, 72}});
    Plate(cr, keel, kSteelPale, 1.2);
    Canopy(cr, 0, -78, 10, 12, kGlass);
    // The rosette around the heart, with its four gun ports.
    Plate(cr, Oval(0, -2, 46, 44, 16), kSteelDark);
    for (int k = 0; k < 8; ++k) {
        Poly petal = Turned(Sym({{0, -44}, {8, -38}, {10, -26}, {0, -22}}), 22.5 + 45 * k, 0, 0);
        Plate(cr, Moved(petal, 0, -2), k % 2 ? kGold : kSteelPale, 1.0);
    }
    for (Pt g : {Pt{-24, -24}, Pt{24, -24}, Pt{-28, 20}, Pt{28, 20}}) {
        Plate(cr, Oval(g.x, g.y, 8, 8, 16), kSteelDeep);
        Lamp(cr, g.x, g.y, 3.2, kAccent);
    }
    Core(cr, 0, 0, 16, kAccent, 0.9);
}

// The limbs of MidBoss3, drawn for the left side (the right ones are mirrored):
// 0 an upper wing blade, 1 a middle gun arm (gun at (-20, +8)),
// 2 a lower talon (gun at (+16, +32)).
void DrawMidBoss3Limb(cairo_t* cr, int kind, int side) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    if (kind == 0) {
        Poly blade = {{50, -6}, {10, -20}, {-30, -34}, {-54, -34}, {-40, -20}, {-20, 4}, {10, 16}, {50, 14}};
        Shadow(cr, blade);
        Plate(cr, blade, kSteel);
        Plate(cr, {{-30, -32}, {-54, -34}, {-44, -24}, {-24, -22}}, kAccent, 1.0);
        Plate(cr, {{-8, -14}, {24, -6}, {24, 4}, {-4, 0}}, kGold, 1.0);
        Seam(cr, {{-36, -24}, {40, 4}});
        Core(cr, 0, 0, 6, kAccent, 0.6);
    } else if (kind == 1) {
        Poly arm = {{52, -14}, {10, -22}, {-24, -18}, {-38, -4}, {-36, 14}, {-16, 18}, {20, 12}, {52, 10}};
        Shadow(cr, arm);
        Plate(cr, arm, kSteelDark);
        Plate(cr, {{6, -16}, {40, -10}, {40, 4}, {6, 6}}, kSteel, 1.2);
        Barrel(cr, -20, 4, 14, 8, 135);
        Plate(cr, Oval(-20, 2, 11, 10, 16), kSteel);
        Core(cr, -20, 2, 5, kAccent, 0.8);
        Rivets(cr, {0, 10}, {40, 8}, 5);
    } else {
        Poly talon = {{48, -44}, {20, -46}, {-6, -36}, {-20, -10}, {-14, 22}, {4, 40}, {20, 44}, {28, 30}, {48, 10}};
        Shadow(cr, talon);
        Plate(cr, talon, kSteel);
        Plate(cr, {{-6, -30}, {16, -38}, {20, -10}, {-4, -6}}, kSteelDark, 1.2);
        Plate(cr, {{-16, 4}, {-4, 0}, {2, 22}, {-6, 26}}, kAccent, 1.0);
        Barrel(cr, 16, 22, 12, 8, 90);
        Plate(cr, Oval(16, 20, 9, 8, 16), kSteelDark);
        Lamp(cr, 16, 20, 2.4, kAccent);
        Plate(cr, {{28, -40}, {46, -40}, {44, -24}, {30, -26}}, kGold, 1.0);
    }
    cairo_restore(cr);
}

// Boss3: a cathedral ship. Its cradle is open underneath, where the core
// hangs (drawn first, under the body); form 2 has closed it with a gun.
void DrawBoss3(cairo_t* cr, bool secondForm) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 60, -70, 14, 10, -90, kFlame);
    Poly blades = Sym({{0, -60}, {90, -70}, {138, -82}, {146, -74}, {128, -40}, {100, -8}, {60, 6}, {0, 0}});
    Shadow(cr, blades, 3, 4, 0.4);
    Plate(cr, blades, kSteelDark);
    Panels(cr, blades, 16, 0, 0.22);
    PlatePair(cr, {{118, -76}, {138, -82}, {146, -74}, {138, -58}, {120, -64}}, kAccent, 1.2);
    PlatePair(cr, {{96, -50}, {126, -56}, {112, -30}, {98, -22}}, kGold, 1.0);
    // Pinnacles hanging from the blades, like the spires of the city.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
            double x = side * (112 + 22 * k), top = -60 - 10 * k, bottom = 40 - 24 * k;
            Poly spike = {{x - 6, top}, {x + 6, top}, {x + 5, bottom - 14}, {x, bottom}, {x - 5, bottom - 14}};
            Shadow(cr, spike);
            Plate(cr, spike, k == 0 ? kSteelPale : kSteel, 1.3);
            Lamp(cr, x, bottom - 12, 2.0, kAccent, 0.8);
        }
    }
    Poly wings = Sym({{0, -52}, {60, -54}, {98, -48}, {100, -4}, {70, 6}, {0, 4}});
    Shadow(cr, wings);
    Plate(cr, wings, kSteel);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 80, -40, 12, 11, 20), kSteelDark);
        Barrel(cr, side * 80, -44, 10, 7, 90);
        Windows(cr, {side * 44.0, -16}, {side * 92.0, -18}, 6, kAccent, 1.5);
        // The cradle arms that hold the core.
        Poly arm = Moved(Sym({{0, -4}, {8, -2}, {8, 40}, {2, 56}, {0, 54}}), side * 30, 20);
        if (secondForm) arm = Moved(arm, side * -6, -8);
        Shadow(cr, arm);
        Plate(cr, arm, kSteelPale, 1.3);
        Lamp(cr, side * 30, 66 - (secondForm ? 8 : 0), 2.2, kAccent);
    }
    Poly spire = Sym({{0, -86}, {14, -80}, {32, -52}, {34, 24}, {24, 34}, {0, 36}});
    Shadow(cr, spire, 3, 4, 0.4);
    Round(cr, spire, kSteelPale);
    PlatePair(cr, {{4, -78}, {12, -74}, {16, -56}, {4, -56}}, kGold, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 12, -20, 5, 5, 12), kSteelDeep);
        Lamp(cr, side * 12, -20, 2.4, kAccent);
    }
    Canopy(cr, 0, -44, 8, 11, kGlass);
    Rivets(cr, {-24, 10}, {24, 10}, 7);
    if (!secondForm) {
        // The empty cradle: dark with a glow from the core below.
        Plate(cr, Sym({{0, 18}, {20, 20}, {22, 36}, {0, 40}}), kSteelDeep, 1.2);
        GlowOval(cr, 0, 36, 20, 8, kAccent, 0.7);
    } else {
        Noise n{313u};
        Plate(cr, Sym({{0, 14}, {22, 16}, {24, 30}, {14, 40}, {0, 42}}), kSteelDark);
        Barrel(cr, 0, 28, 12, 10, 90);
        Core(cr, 0, 22, 9, kAccent, 1.0);
        Scorch(cr, n, -100, -60, 100, 10, 8, kAccent);
    }
}

// Boss3's core: a glowing orb held by six emitters that circle it on an
// ellipse, a sixth of a turn over its 24 frames; arcs of power join them.
void DrawBoss3Core(cairo_t* cr, int frame) {
    double turn = 60.0 * frame / 24.0;
    double pulse = 0.5 + 0.5 * std::sin(kTau * frame / 24.0 * 2);
    GlowOval(cr, 0, 12, 84, 44, kAccent, 0.25 + 0.15 * pulse);
    // The emitters behind the orb first, then the orb, then the ones in front.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (int k = 0; k < 6; ++k) {
                Poly fin = Turned(Sym({{0, -42}, {7, -34}, {7, -26}, {0, -24}}), 60 * k + 30);
                Plate(cr, fin, kGold, 1.0);
            }
            Plate(cr, Oval(0, 0, 34, 30, 16), kSteelDark);
            Core(cr, 0, 0, 24, kAccent, pulse);
        }
        for (int k = 0; k < 6; ++k) {
            double a = (60.0 * k - turn) * kTau / 360;
            bool front = std::sin(a) >= 0;
            if (front != (pass == 1)) continue;
            double x = 48 * std::cos(a), y = 12 + 24 * std::sin(a);
            double depth = 0.8 + 0.2 * std::sin(a);
            Stroke(cr, {{0, 0}, {x, y}}, kAccent, 2.4, 0.35 * depth);
            Plate(cr, Oval(x, y, 10 * depth, 9 * depth, 12), front ? kSteel : kSteelDark, 1.2);
            Lamp(cr, x, y, 3.6 * depth, kAccent, depth);
        }
    }
}

}  // namespace

int DrawStage3Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet(160, 160);
        FramesWithFlash(s, 160, 80, 1, 1, DrawTwinGunCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy14");
    }
    {
        Sheet s = MakeSheet(432, 288);
        FramesWithFlash(s, 72, 72, 6, 12, DrawSwoopFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy15");
    }
    {
        // Column by column: variant 0 body, flash, shadow; then variant 1.
        Sheet s = MakeSheet(400, 576);
        for (int v = 0; v < 2; ++v) {
            Cell body{200 * v, 0, 200, 192};
            BeginCell(s, body);
            cairo_scale(s.cr, v == 0 ? 1 : -1, 1);
            DrawHeavyTank(s.cr);
            EndCell(s);
            FlashCopy(s, body, {200 * v, 192, 200, 192});
            ShadowCopy(s, body, {200 * v, 384, 200, 192});
        }
        failed |= SaveMachineSheet(s, gameFolder, "emy16");
    }
    {
        Sheet s = MakeSheet(240, 384);
        FramesWithFlash(s, 240, 192, 1, 1, DrawStage3Battleship);
        failed |= SaveMachineSheet(s, gameFolder, "emy17");
    }
    {
        Sheet s = MakeSheet(120, 240);
        FramesWithFlash(s, 120, 120, 1, 1, DrawDropInCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy18");
    }
    {
        Sheet s = MakeSheet(300, 600);
        BeginCell(s, {0, 0, 300, 300});
        DrawMidBoss3(s.cr);
        EndCell(s);
        FlashCopy(s, {0, 0, 300, 300}, {0, 300, 300, 300});
        failed |= SaveMachineSheet(s, gameFolder, "mboss4");
    }
    {
        // Left limbs at x 0, right at x 112; upper, middle, lower from the
        // top; the flash copies 240 pixels lower.
        Sheet s = MakeSheet(224, 480);
        const int top[3] = {0, 72, 144}, height[3] = {72, 72, 96};
        for (int kind = 0; kind < 3; ++kind)
            for (int side = 0; side < 2; ++side) {
                Cell c{112 * side, top[kind], 112, height[kind]};
                BeginCell(s, c);
                DrawMidBoss3Limb(s.cr, kind, side == 0 ? 1 : -1);
                EndCell(s);
                FlashCopy(s, c, {c.x, c.y + 240, c.w, c.h});
            }
        failed |= SaveMachineSheet(s, gameFolder, "mboss4_2");
    }
    {
        // Column by column: forms 0-1 normal and flash, form 2 normal and flash.
        Sheet s = MakeSheet(600, 352);
        for (int form = 0; form < 2; ++form) {
            Cell body{300 * form, 0, 300, 176};
            BeginCell(s, body);
            DrawBoss3(s.cr, form == 1);
            EndCell(s);
            FlashCopy(s, body, {300 * form, 176, 300, 176});
        }
        failed |= SaveMachineSheet(s, gameFolder, "boss3");
    }
    {
        Sheet s = MakeSheet(1800, 1280);
        FramesWithFlash(s, 300, 160, 6, 24, DrawBoss3Core);
        failed |= SaveMachineSheet(s, gameFolder, "boss3_2");
    }
    return failed;
}
