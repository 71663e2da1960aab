// Stage 1 machines: the fighters and gun craft over the coast, its mid-boss
// with the two pods under its wings, and the stage-1 battleship boss.
// Accent: orange. All face down the field, toward the player.
#include <cmath>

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

// MidBoss1: a winged carrier. Its two pods (drawn apart, under it) hang in
// the open lower corners; guns on the wings at +-110 and a top turret.
void DrawMidBoss1(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        Flame(cr, side * 70, -62, 16, 10, -90, kFlame);
        Flame(cr, side * 30, -78, 6, 8, -90, kFlame);
    }
    Poly wing = Sym({{0, -58}, {80, -60}, {140, -40}, {148, -28}, {146, -14}, {120, 2}, {60, 4}, {0, 0}});
    Plate(cr, wing, kSteel);
    Flat(cr, Sym({{112, -48}, {140, -40}, {148, -28}, {146, -22}, {114, -36}}), kAccent);
    SeamPair(cr, {{60, -56}, {64, 2}});
    SeamPair(cr, {{96, -52}, {100, 2}});
    SeamPair(cr, {{64, -22}, {140, -22}}, 0.35);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Moved(Box(-12, -12, 12, 6), side * 110, -14), kSteelDark);
        Barrel(cr, side * 110, -12, 12, 7, 90);
        Lamp(cr, side * 140, -30, 2.4, kAccent);
        // Shoulder blocks with their vents.
        Plate(cr, Moved(Sym({{0, -30}, {24, -28}, {26, 22}, {0, 26}}), side * 72, -32), kSteelDark);
        Vents(cr, side * 72 - 12, -50, side * 72 + 12, -24, 4);
    }
    Round(cr, Sym({{0, -84}, {26, -80}, {44, -58}, {50, -10}, {46, 36}, {28, 58}, {0, 66}}), kSteelPale);
    Flat(cr, Sym({{0, 40}, {20, 36}, {12, 56}, {0, 60}}), kAccent, 1.0, 1.2);
    SeamPair(cr, {{28, -70}, {40, -14}});
    SeamPair(cr, {{40, 10}, {22, 50}});
    Rivets(cr, {-30, 28}, {30, 28}, 7);
    Plate(cr, Oval(0, -40, 16, 14, 24), kSteelDark);
    Barrel(cr, 0, -40, 14, 6, 90);
    Canopy(cr, 0, -62, 9, 7, kGlass);
    Core(cr, 0, 6, 17, kAccent, 0.9);
}

// The pods of MidBoss1: armoured gun pods on a pylon, hanging under the
// wing, drawn for the left side; the right pod is its mirror image.
void DrawMidBoss1Pod(cairo_t* cr, int side) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    Plate(cr, Box(4, -32, 20, -16), kSteelDark, 1.2);
    Poly pod = Sym({{0, -26}, {26, -24}, {38, -12}, {38, 6}, {28, 18}, {0, 22}});
    pod = Moved(pod, 12, 0);
    Shadow(cr, pod);
    for (int x : {-8, 32}) Barrel(cr, x, 10, 14, 6, 90);
    Round(cr, pod, kSteel);
    Plate(cr, Moved(Sym({{0, -18}, {16, -16}, {20, -4}, {0, -2}}), 12, 0), kSteelPale, 1.0);
    Plate(cr, {{40, -10}, {49, -6}, {49, 6}, {40, 10}}, kAccent, 1.2);
    Plate(cr, {{-16, -10}, {-25, -6}, {-25, 6}, {-16, 10}}, kAccent, 1.2);
    Flat(cr, Moved(Box(-24, 8, 24, 13), 12, 0), kAccent, 1.0, 1.0);
    Vents(cr, -2, -20, 26, -12, 3);
    Core(cr, 12, 0, 7, kAccent, 0.8);
    Windows(cr, {-14, 16}, {38, 16}, 6, kFlame, 1.3);
    cairo_restore(cr);
}

// Boss1: the first battleship. Form 0 with its two wing pods and wing guns;
// form 1 (damaged) has lost them and shows torn plates and fire.
void DrawBoss1(cairo_t* cr, bool damaged) {
    // Engine block and its four nozzles.
    Plate(cr, Box(-56, -114, 56, -92), kSteelDark);
    for (int x : {-42, -16, 16, 42}) Round(cr, Box(x - 7, -118, x + 7, -104), kSteelDeep, 1.2);
    Poly wing = Sym({{0, -84}, {96, -100}, {146, -112}, {157, -104}, {152, -70}, {128, -34}, {90, -12}, {0, -4}});
    Shadow(cr, wing);
    Plate(cr, wing, kSteelDark);
    PlatePair(cr, {{70, -90}, {140, -106}, {150, -100}, {144, -74}, {96, -58}, {76, -58}}, kSteel);
    Panels(cr, wing, 18, 0, 0.25);
    PlatePair(cr, {{128, -104}, {146, -110}, {154, -102}, {150, -84}, {132, -92}}, kAccent, 1.2);
    PlatePair(cr, {{96, -54}, {130, -62}, {122, -36}, {92, -18}}, kSteel);
    Windows(cr, {100, -46}, {118, -50}, 4, kFlame, 1.4);
    Windows(cr, {-100, -46}, {-118, -50}, 4, kFlame, 1.4);
    if (!damaged) {
        for (int side = -1; side <= 1; side += 2) {
            Poly pod = Moved(Sym({{0, -30}, {16, -28}, {24, -8}, {22, 14}, {12, 24}, {0, 28}}), side * 104, -56);
            Shadow(cr, pod);
            Barrel(cr, side * 96, -66, 12, 8, 90);
            Round(cr, pod, kSteel);
            Flat(cr, Moved(Box(-22, -14, 22, -9), side * 104, -56), kAccent, 1.0, 1.0);
            Vents(cr, side * 104 - 8, -84, side * 104 + 8, -74, 3);
            Core(cr, side * 104, -48, 7, kAccent, 0.7);
        }
    } else {
        Noise n{77u};
        for (int side = -1; side <= 1; side += 2) {
            // Torn pylons where the pods were.
            Plate(cr, Moved(Sym({{0, -16}, {12, -12}, {8, -2}, {15, 8}, {4, 5}, {0, 12}}), side * 104, -62), kSteelDeep);
            Hole(cr, n, side * 104, -54, 9, kFlame);
        }
        Scorch(cr, n, -150, -100, 150, -30, 9, kFlame);
    }
    // Hull: a broad armoured body with a raised spine and a prow toward the player.
    Poly hull = Sym({{0, -108}, {36, -104}, {66, -84}, {84, -56}, {88, 18}, {72, 40}, {46, 50}, {28, 82}, {0, 98}});
    Shadow(cr, hull, 3, 4, 0.4);
    Plate(cr, hull, kSteel);
    Panels(cr, hull, 0, 16, 0.18);
    PlatePair(cr, {{44, -86}, {64, -76}, {80, -50}, {82, 14}, {66, 32}, {50, 34}, {42, -40}}, kSteelDark);
    PlatePair(cr, {{50, -68}, {62, -62}, {72, -44}, {54, -40}}, kSteel, 1.0);
    Windows(cr, {60, -28}, {60, 22}, 6, kFlame, 1.5);
    Windows(cr, {-60, -28}, {-60, 22}, 6, kFlame, 1.5);
    Round(cr, Sym({{0, -104}, {18, -100}, {26, -40}, {24, 40}, {14, 78}, {0, 92}}), kSteelPale);
    PlatePair(cr, {{6, 56}, {22, 48}, {16, 72}, {4, 80}}, kAccent, 1.0);
    PlatePair(cr, {{6, 64}, {30, 56}, {26, 62}, {6, 72}}, kSteelDark, 0.8);
    Rivets(cr, {-36, 42}, {36, 42}, 9);
    Vents(cr, -14, -96, 14, -80, 4);
    // Side cannons, twin guns, the bridge and the core.
    for (int side = -1; side <= 1; side += 2) {
        Poly sponson = Moved(Sym({{0, -20}, {13, -18}, {15, 4}, {9, 10}, {0, 10}}), side * 84, -12);
        Shadow(cr, sponson);
        Barrel(cr, side * 84, -6, 18, 9, 90);
        Plate(cr, sponson, kSteelDark);
        Lamp(cr, side * 84, -20, 2.2, kAccent);
        Plate(cr, Oval(side * 72, -40, 11, 10, 20), kSteelDark);
        Barrel(cr, side * 72, -40, 12, 6, 90);
    }
    Canopy(cr, 0, -70, 13, 9, kGlass);
    Windows(cr, {-8, -56}, {8, -56}, 3, kGlass, 1.4);
    Plate(cr, Oval(0, 0, 36, 32, 12), kSteelDark);
    for (int k = 0; k < 4; ++k) {
        Poly clamp = Turned(Box(-5, -36, 5, -24), 45 + 90 * k);
        Plate(cr, clamp, kSteelPale, 1.0);
    }
    Core(cr, 0, 0, 22, kAccent, damaged ? 1.0 : 0.7);
    Lamp(cr, 0, -24, 3, kWhite, 0.8);
    Barrel(cr, 0, 24, 8, 7, 90);
    if (damaged) {
        Noise n{991u};
        Scorch(cr, n, -76, -90, 76, 60, 10, kFlame);
    }
}

}  // namespace

int DrawStage1Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet(384, 128);
        FramesWithFlash(s, 64, 64, 6, 6, DrawSmallFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy0");
    }
    {
        Sheet s = MakeSheet(240, 240);
        FramesWithFlash(s, 240, 120, 1, 1, DrawSpreadGunship);
        failed |= SaveMachineSheet(s, gameFolder, "emy1");
    }
    {
        Sheet s = MakeSheet(384, 256);
        FramesWithFlash(s, 64, 64, 6, 12, DrawHomingFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy2");
    }
    {
        Sheet s = MakeSheet(240, 120);
        FramesWithFlash(s, 120, 120, 2, 1, DrawBurstCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy3");
    }
    {
        Sheet s = MakeSheet(112, 160);
        FramesWithFlash(s, 112, 80, 1, 1, DrawTriGunCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy4");
    }
    {
        Sheet s = MakeSheet(240, 112);
        FramesWithFlash(s, 120, 112, 2, 1, DrawVolleyCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy5");
    }
    {
        Sheet s = MakeSheet(600, 240);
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
        failed |= SaveMachineSheet(s, gameFolder, "mboss1");
    }
    {
        // Column by column: body, its flash overlay, damaged body, its overlay.
        Sheet s = MakeSheet(640, 480);
        BeginCell(s, {0, 0, 320, 240});
        DrawBoss1(s.cr, false);
        EndCell(s);
        BeginCell(s, {320, 0, 320, 240});
        DrawBoss1(s.cr, true);
        EndCell(s);
        FlashCopy(s, {0, 0, 320, 240}, {0, 240, 320, 240}, 0.45);
        FlashCopy(s, {320, 0, 320, 240}, {320, 240, 320, 240}, 0.45);
        failed |= SaveMachineSheet(s, gameFolder, "boss1");
    }
    return failed;
}
