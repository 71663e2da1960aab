// Stage 5 machines: the fortress craft, the mines, the mid-boss that guards
// the inner gate and the gun platform that carries the figure of the last
// boss in its alcove. Accent: crimson, with gold trim on the darker steel
// of the capital's own guard.
#include <cmath>

#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
const Rgb kAccent = kStage5;
const Rgb kGuardSteel = RgbOf(128, 132, 150);

// Mine: a spiked sphere with a blinking heart; the game pulses its scale.
void DrawMine(cairo_t* cr, int) {
    for (int k = 0; k < 8; ++k) {
        Poly spike = Turned(Sym({{0, -22}, {3, -16}, {4, -10}, {0, -9}}), 45.0 * k + 22.5);
        Plate(cr, spike, k % 2 ? kSteelPale : kSteel, 1.1);
    }
    Plate(cr, Oval(0, 0, 14, 14, 24), kGuardSteel);
    Stroke(cr, {{-14, 0}, {14, 0}}, kGold, 2.5);
    Seam(cr, {{-14, 1.5}, {14, 1.5}}, 0.6);
    Core(cr, 0, 0, 5.5, kAccent, 1.0);
}

// WeavingFighter: a dart over a three-armed gyro rotor that turns a third of
// a circle over its 24 frames; the running lights chase along the wings.
void DrawWeavingFighter(cairo_t* cr, int frame) {
    double t = frame / 24.0;
    Flame(cr, 0, -26, 5 + 2 * std::sin(kTau * t * 4), 7, -90, kFlame);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -2, 24, 0, kTau);
    cairo_set_line_width(cr, 3.4);
    SetColor(cr, kInk, 0.8);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        double a = kTau * (k / 3.0 + t / 3.0);
        Poly arm = Turned(Sym({{0, -4}, {3, -4}, {4, -24}, {0, -27}}), a * 360 / kTau);
        Plate(cr, Moved(arm, 0, -2), kSteel, 1.1);
        Lamp(cr, 24 * std::sin(a), -2 - 24 * std::cos(a), 1.8, kAccent);
    }
    Plate(cr, Sym({{0, -6}, {10, -8}, {28, 6}, {26, 12}, {8, 8}, {0, 10}}), kGuardSteel);
    PlatePair(cr, {{20, 2}, {28, 6}, {26, 12}, {20, 10}}, kAccent, 1.0);
    Round(cr, Sym({{0, -26}, {6, -22}, {8, -4}, {6, 14}, {0, 28}}), kSteelPale);
    PlatePair(cr, {{2, 14}, {6, 12}, {4, 22}, {1, 24}}, kGold, 0.8);
    Canopy(cr, 0, 4, 3.5, 6, RgbOf(170, 60, 80));
    for (int k = 0; k < 3; ++k) {
        double on = (frame / 4 + k) % 3 == 0 ? 1.0 : 0.2;
        Lamp(cr, 12 + 5 * k, 2 + 2.5 * k, 1.2, kAccent, on);
        Lamp(cr, -12 - 5 * k, 2 + 2.5 * k, 1.2, kAccent, on);
    }
}

// Stage5Battleship: a broad deck hull and a long prow with its gun at
// (0, +72); deck guns at +-40, -40 and the bridge gun at (0, -16).
void DrawStage5Battleship(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 50, -66, 8, 11, -90, kFlame);
    Poly deck = Sym({{0, -70}, {60, -68}, {100, -56}, {112, -38}, {104, -12}, {84, 6}, {40, 12}, {0, 12}});
    Shadow(cr, deck, 3, 4, 0.4);
    Plate(cr, deck, kGuardSteel);
    Panels(cr, deck, 16, 0, 0.22);
    PlatePair(cr, {{94, -56}, {112, -38}, {108, -22}, {96, -34}}, kAccent, 1.2);
    PlatePair(cr, {{56, -60}, {92, -50}, {94, -16}, {76, 0}, {56, 4}}, kSteelDark);
    PlatePair(cr, {{60, -44}, {86, -38}, {84, -30}, {60, -34}}, kGold, 1.0);
    Windows(cr, {60, -20}, {84, -14}, 4, kAccent, 1.5);
    Windows(cr, {-60, -20}, {-84, -14}, 4, kAccent, 1.5);
    Poly prow = Sym({{0, -10}, {22, -8}, {20, 40}, {10, 62}, {0, 66}});
    Shadow(cr, prow);
    Round(cr, prow, kSteelPale);
    Barrel(cr, 0, 56, 16, 8, 90);
    PlatePair(cr, {{4, 30}, {16, 28}, {12, 46}, {4, 50}}, kAccent, 1.0);
    Round(cr, Sym({{0, -74}, {24, -70}, {32, -30}, {26, 0}, {0, 6}}), kSteelPale);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 40, -40, 11, 10, 20), kSteelDark);
        Barrel(cr, side * 40, -44, 10, 6, 90);
    }
    Canopy(cr, 0, -48, 9, 9, RgbOf(170, 60, 80));
    Core(cr, 0, -16, 8, kAccent, 0.8);
}

// SideSweepCraft: a T-shaped sweeper, the wide bar above and the gun stem
// below with its muzzle at (0, +16).
void DrawSideSweepCraft(cairo_t* cr, int) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 40, -44, 14, 9, -90, kFlame);
    Poly bar = Sym({{0, -44}, {60, -42}, {90, -34}, {96, -24}, {88, -12}, {56, -8}, {0, -8}});
    Shadow(cr, bar, 3, 4, 0.4);
    Plate(cr, bar, kGuardSteel);
    PlatePair(cr, {{74, -38}, {90, -34}, {96, -24}, {90, -18}, {76, -26}}, kAccent, 1.2);
    PlatePair(cr, {{30, -40}, {60, -38}, {62, -14}, {30, -12}}, kSteelDark);
    Windows(cr, {34, -26}, {58, -26}, 4, kAccent, 1.4);
    Windows(cr, {-34, -26}, {-58, -26}, 4, kAccent, 1.4);
    Poly stem = Sym({{0, -24}, {16, -20}, {16, 24}, {8, 36}, {0, 40}});
    Shadow(cr, stem);
    Round(cr, stem, kSteelPale);
    PlatePair(cr, {{2, 22}, {12, 20}, {8, 32}, {2, 34}}, kGold, 0.9);
    Barrel(cr, 0, 10, 14, 6, 90);
    Plate(cr, Oval(0, 0, 10, 10, 16), kSteelDark);
    Core(cr, 0, 0, 6, kAccent, 0.8);
    Canopy(cr, 0, -30, 8, 6, RgbOf(170, 60, 80));
}

// RingCraft: a craft held inside a great ring of ports.
void DrawRingCraft(cairo_t* cr, int) {
    // The ring: a thick band with its ports.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 44.0 / 65.0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 65, 0, kTau);
        cairo_restore(cr);
        cairo_set_line_width(cr, pass == 0 ? 14.0 : 10.0);
        if (pass == 0)
            SetColor(cr, kInk);
        else
            SetColor(cr, kSteelPale);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.0, 44.0 / 65.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 62, 0.2 * kTau, 0.55 * kTau);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, kSteelDark, 0.7);
    cairo_stroke(cr);
    for (int k = 0; k < 16; ++k) {
        double a = kTau * k / 16;
        Lamp(cr, 65 * std::cos(a), 44 * std::sin(a), 2.2, k % 2 ? kGold : kAccent, 0.8);
    }
    for (int side = -1; side <= 1; side += 2) {
        Stroke(cr, {{side * 30.0, 0}, {side * 60.0, 0}}, kInk, 6.0);
        Stroke(cr, {{side * 30.0, 0}, {side * 60.0, 0}}, kSteelDark, 4.0);
    }
    Flame(cr, 0, -26, 12, 8, -90, kFlame);
    Poly body = Sym({{0, -28}, {22, -24}, {40, -6}, {40, 10}, {22, 24}, {0, 28}});
    Shadow(cr, body);
    Plate(cr, body, kSteelPale);
    PlatePair(cr, {{28, -8}, {40, -4}, {40, 8}, {28, 6}}, kAccent, 1.0);
    Plate(cr, Oval(0, 0, 15, 15, 16), kSteelDark);
    Core(cr, 0, 0, 10, kAccent, 0.9);
}

// FanCraft: a body with a fan of five blades beneath, which sweeps from side
// to side over the five poses (0 centred, 1-2 to one side, 3-4 to the other).
void DrawFanCraft(cairo_t* cr, int pose) {
    const double sweep[5] = {0, 10, 20, -10, -20};
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 30, -32, 12, 8, -90, kFlame);
    for (int k = -2; k <= 2; ++k) {
        double a = 90 + 22 * k + sweep[pose];
        Poly blade = Turned(Sym({{0, 0}, {5, 6}, {6, 34}, {0, 40}}), a - 90);
        Plate(cr, Moved(blade, 0, 6), k == 0 ? kSteelPale : kSteel, 1.2);
        double ra = a * kTau / 360;
        Lamp(cr, 36 * std::cos(ra), 6 + 36 * std::sin(ra), 2.0, kAccent);
    }
    Poly wing = Sym({{0, -30}, {50, -30}, {82, -20}, {86, -8}, {68, 4}, {40, 10}, {0, 14}});
    Shadow(cr, wing, 3, 4, 0.4);
    Plate(cr, wing, kGuardSteel);
    PlatePair(cr, {{68, -24}, {82, -20}, {86, -8}, {78, -4}, {68, -14}}, kAccent, 1.2);
    PlatePair(cr, {{36, -26}, {62, -22}, {60, -4}, {38, 2}}, kSteelDark);
    Poly body = Sym({{0, -44}, {20, -40}, {32, -20}, {30, 4}, {16, 14}, {0, 16}});
    Shadow(cr, body);
    Round(cr, body, kSteelPale);
    PlatePair(cr, {{4, -40}, {14, -38}, {12, -26}, {4, -26}}, kGold, 1.0);
    Canopy(cr, 0, -24, 7, 7, RgbOf(170, 60, 80));
    Plate(cr, Oval(0, 4, 12, 11, 16), kSteelDark);
    Core(cr, 0, 4, 7, kAccent, 0.6 + 0.1 * pose);
}

// MidBoss5: the gate guard, a lopsided armoured crab of the fortress. Its
// arms carry the mine launcher (lower left) and a gun pod (lower right);
// guns sit where they fire. Form 1 has lost both arms and burns.
void DrawMidBoss5(cairo_t* cr, bool broken) {
    Noise n{broken ? 555u : 554u};
    for (int x : {-70, -30, 40}) Flame(cr, x, -112, 20, 12, -90, kFlame);
    Poly mantle = {{-168, -30}, {-130, -92}, {-50, -118}, {40, -118}, {124, -94}, {166, -34}, {146, 12},
                   {96, -8}, {0, -20}, {-96, -8}, {-150, 14}};
    Shadow(cr, mantle, 4, 5, 0.45);
    Plate(cr, mantle, kSteelDark);
    Panels(cr, mantle, 22, 0, 0.22);
    Plate(cr, {{-168, -30}, {-130, -92}, {-104, -100}, {-128, -52}, {-150, 14}}, kAccent, 1.3);
    Plate(cr, {{166, -34}, {124, -94}, {100, -102}, {124, -52}, {146, 12}}, kAccent, 1.3);
    Plate(cr, {{-120, -80}, {-50, -106}, {-40, -80}, {-100, -60}}, kGuardSteel, 1.2);
    Plate(cr, {{116, -80}, {40, -106}, {30, -80}, {96, -60}}, kGuardSteel, 1.2);
    for (int k = -1; k <= 1; ++k) {
        double x = -6 + 30 * k, h = k == 0 ? 40 : 26;
        Poly spike = {{x - 9, -112}, {x, -112 - h}, {x + 9, -112}};
        Plate(cr, spike, k == 0 ? kGold : kSteelPale, 1.2);
    }
    if (!broken) {
        // The arms, shoulder to pod.
        Poly armL = {{-100, -20}, {-80, -6}, {-94, 60}, {-118, 66}};
        Poly armR = {{84, -20}, {100, -8}, {108, 60}, {86, 62}};
        Shadow(cr, armL);
        Shadow(cr, armR);
        Round(cr, armL, kGuardSteel);
        Round(cr, armR, kGuardSteel);
        Rivets(cr, {-92, 0}, {-104, 50}, 4);
        Rivets(cr, {94, 0}, {98, 50}, 4);
        Poly drum = {{-140, 54}, {-112, 46}, {-76, 54}, {-68, 84}, {-84, 112}, {-124, 114}, {-144, 92}};
        Shadow(cr, drum, 3, 4, 0.4);
        Plate(cr, drum, kSteelPale);
        Plate(cr, {{-134, 58}, {-112, 52}, {-84, 58}, {-90, 66}, {-130, 68}}, kGold, 1.0);
        for (int k = 0; k < 3; ++k) {
            double x = -122 + 18 * k, y = 88 + 4 * (k == 1);
            Plate(cr, Oval(x, y, 7.5, 7.5, 14), kSteelDeep);
            Glow(cr, x, y, 5.5, kAccent, 0.9);
        }
        Poly pod = {{68, 56}, {104, 48}, {128, 62}, {126, 98}, {100, 110}, {72, 100}};
        Shadow(cr, pod, 3, 4, 0.4);
        Barrel(cr, 98, 98, 14, 8, 90);
        Round(cr, pod, kSteelPale);
        Plate(cr, Box(80, 62, 118, 70), kGold, 1.0);
        Core(cr, 98, 84, 8, kAccent, 0.8);
    } else {
        for (Pt stump : {Pt{-92, 0}, Pt{92, 0}}) {
            Plate(cr, Moved(Sym({{0, -14}, {12, -10}, {8, 2}, {14, 12}, {0, 8}}), stump.x, stump.y), kSteelDeep);
            Hole(cr, n, stump.x, stump.y + 2, 11, kFlame);
        }
    }
    // The body, lopsided toward the left, where the guns cluster.
    Poly hull = {{-100, -66}, {-44, -90}, {30, -88}, {78, -62}, {90, -10}, {78, 42}, {42, 64}, {0, 70},
                 {-52, 62}, {-98, 36}, {-112, -10}};
    Shadow(cr, hull, 3, 4, 0.4);
    Round(cr, hull, kGuardSteel);
    Panels(cr, hull, 0, 18, 0.18);
    Plate(cr, {{-96, -58}, {-46, -80}, {-32, -58}, {-72, -38}, {-102, -18}}, kSteelPale, 1.3);
    Plate(cr, {{22, -80}, {70, -56}, {80, -28}, {40, -42}}, kSteelDark, 1.3);
    Plate(cr, {{-94, 30}, {-52, 54}, {-30, 44}, {-70, 20}}, kSteelDark, 1.2);
    Windows(cr, {-40, 58}, {40, 58}, 9, kAccent, 1.6);
    // Guns: GB (-48, -48), GC (-80, +16), GD pair (+56/+72, -20), GS (-56, +24),
    // G0 (0, +20) under the core and GA (+40, +56).
    Plate(cr, Oval(-48, -44, 12, 11, 20), kSteelDark);
    Barrel(cr, -48, -52, 10, 7, 90);
    Plate(cr, Oval(-80, 10, 12, 12, 20), kSteelDark);
    Barrel(cr, -80, 8, 10, 7, 90);
    Plate(cr, Box(48, -34, 80, -18), kSteelDark);
    Barrel(cr, 56, -28, 10, 5, 90);
    Barrel(cr, 72, -28, 10, 5, 90);
    Lamp(cr, -56, 24, 3.2, kAccent);
    Plate(cr, Oval(40, 50, 10, 9, 16), kSteelDark);
    Barrel(cr, 40, 48, 10, 6, 90);
    Canopy(cr, -10, -66, 13, 9, RgbOf(170, 60, 80));
    Plate(cr, Oval(0, -4, 40, 36, 14), kSteelDark);
    for (int k = 0; k < 6; ++k) Plate(cr, Turned(Box(-5, -42, 5, -30), 30 + 60 * k, 0, 0), kGold, 1.0);
    Core(cr, 0, -4, 26, kAccent, broken ? 1.0 : 0.8);
    Barrel(cr, 0, 12, 10, 8, 90);
    if (broken) Scorch(cr, n, -150, -100, 150, 60, 16, kFlame);
}

// Boss5: the gun platform. Six battery guns across the upper deck, the
// centre gun, two lower guns on struts, and at (+64, -84) the alcove where
// the last boss's figure rides (drawn over it by the game).
void DrawBoss5(cairo_t* cr, bool damaged) {
    Noise n{damaged ? 7777u : 7776u};
    // The deck rises toward its ends like a pair of wings, one battery step
    // higher per gun pair.
    Poly deck = Sym({{0, -66}, {36, -58}, {70, -72}, {110, -90}, {148, -108}, {166, -104}, {172, -84},
                     {156, -52}, {116, -28}, {60, -14}, {0, -10}});
    Shadow(cr, deck, 4, 5, 0.45);
    Plate(cr, deck, kGuardSteel);
    Panels(cr, deck, 20, 0, 0.2);
    PlatePair(cr, {{148, -104}, {166, -104}, {172, -84}, {162, -70}, {150, -86}}, kAccent, 1.3);
    PlatePair(cr, {{40, -50}, {70, -64}, {110, -82}, {140, -94}, {150, -62}, {110, -38}, {56, -24}}, kSteelDark);
    for (int side = -1; side <= 1; side += 2) {
        Stroke(cr, {{side * 40.0, -46}, {side * 150.0, -98}}, kGold, 2.0, 0.9);
        Windows(cr, {side * 60.0, -30}, {side * 140.0, -58}, 7, kAccent, 1.5);
    }
    Poly lower = Sym({{0, -30}, {70, -26}, {96, 0}, {100, 40}, {80, 70}, {40, 86}, {0, 90}});
    Shadow(cr, lower, 4, 5, 0.45);
    Plate(cr, lower, kSteelDark);
    Panels(cr, lower, 0, 16, 0.2);
    PlatePair(cr, {{20, -20}, {70, -18}, {88, 4}, {84, 36}, {30, 40}}, kGuardSteel);
    Windows(cr, {-60, 56}, {60, 56}, 13, kAccent, 1.6);
    for (int side = -1; side <= 1; side += 2) {
        // The strut and lower gun at +-80, +88.
        Poly strut = Moved(Sym({{0, -20}, {10, -16}, {10, 20}, {0, 26}}), side * 80, 62);
        Shadow(cr, strut);
        Barrel(cr, side * 80, 76, 14, 8, 90);
        Round(cr, strut, kSteelPale);
        Lamp(cr, side * 80, 60, 2.6, kAccent);
        // The battery: inner, middle and outer guns.
        for (Pt g : {Pt{48, -40}, Pt{92, -64}, Pt{132, -80}}) {
            Plate(cr, Oval(side * g.x, g.y + 6, 12, 11, 20), kSteelDark);
            Barrel(cr, side * g.x, g.y - 4, 10, 7, 90);
            Lamp(cr, side * g.x, g.y + 8, 2.0, kAccent, 0.7);
        }
    }
    // The alcove of the figure, gold-rimmed, glowing.
    Plate(cr, Oval(64, -84, 30, 42, 24), kGold);
    Plate(cr, Oval(64, -84, 24, 36, 24), kSteelDeep, 1.2);
    GlowOval(cr, 64, -84, 26, 38, kAccent, 0.6);
    GlowOval(cr, 64, -84, 12, 20, kWhite, 0.35);
    // The centre gun and the heart.
    Round(cr, Sym({{0, -96}, {16, -92}, {22, -40}, {18, 20}, {0, 30}}), kSteelPale);
    Plate(cr, Oval(0, -24, 14, 13, 20), kSteelDark);
    Barrel(cr, 0, -28, 10, 8, 90);
    Plate(cr, Oval(0, 18, 30, 26, 12), kSteelDark);
    Core(cr, 0, 18, 20, kAccent, damaged ? 1.0 : 0.7);
    Canopy(cr, -40, -78, 10, 8, RgbOf(170, 60, 80));
    if (damaged) Scorch(cr, n, -160, -100, 160, 80, 18, kFlame);
}

}  // namespace

int DrawStage5Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet(48, 96);
        FramesWithFlash(s, 48, 48, 1, 1, DrawMine);
        failed |= SaveMachineSheet(s, gameFolder, "emy24");
    }
    {
        Sheet s = MakeSheet(432, 576);
        FramesWithFlash(s, 72, 72, 6, 24, DrawWeavingFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy25");
    }
    {
        Sheet s = MakeSheet(240, 320);
        FramesWithFlash(s, 240, 160, 1, 1, DrawStage5Battleship);
        failed |= SaveMachineSheet(s, gameFolder, "emy26");
    }
    {
        Sheet s = MakeSheet(200, 320);
        FramesWithFlash(s, 200, 160, 1, 1, DrawSideSweepCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy27");
    }
    {
        Sheet s = MakeSheet(160, 240);
        // A pale hull: lit a little harder to show the hit.
        FramesWithFlash(s, 160, 120, 1, 1, DrawRingCraft, 0.42);
        failed |= SaveMachineSheet(s, gameFolder, "emy28");
    }
    {
        // Five poses down the left column, flash copies in the right one.
        Sheet s = MakeSheet(360, 500);
        for (int pose = 0; pose < 5; ++pose) {
            BeginCell(s, {0, 100 * pose, 180, 100});
            DrawFanCraft(s.cr, pose);
            EndCell(s);
            FlashCopy(s, {0, 100 * pose, 180, 100}, {180, 100 * pose, 180, 100});
        }
        failed |= SaveMachineSheet(s, gameFolder, "emy29");
    }
    for (int form = 0; form < 2; ++form) {
        Sheet s = MakeSheet(360, 720);
        BeginCell(s, {0, 0, 360, 360});
        DrawMidBoss5(s.cr, form == 1);
        EndCell(s);
        FlashCopy(s, {0, 0, 360, 360}, {0, 360, 360, 360});
        failed |= SaveMachineSheet(s, gameFolder, form == 0 ? "mboss5" : "mboss5_2");
    }
    for (int form = 0; form < 2; ++form) {
        Sheet s = MakeSheet(720, 296);
        BeginCell(s, {0, 0, 360, 296});
        DrawBoss5(s.cr, form == 1);
        EndCell(s);
        FlashCopy(s, {0, 0, 360, 296}, {360, 0, 360, 296});
        failed |= SaveMachineSheet(s, gameFolder, form == 0 ? "boss5" : "boss5_2");
    }
    return failed;
}
