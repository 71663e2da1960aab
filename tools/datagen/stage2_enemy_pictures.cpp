// Stage 2 machines: the craft over the jungle and its great greenhouse, the
// two item carriers that fly in every stage, the orbiting mid-boss and the
// winged stage-2 boss. Accent: magenta.
#include <algorithm>
#include <cmath>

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

// MidBoss2: a compact armoured core ship; its four satellites circle it.
void DrawMidBoss2(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) Flame(cr, side * 20, -44, 12, 8, -90, kFlame);
    Poly wings = Sym({{0, -30}, {38, -30}, {54, -16}, {56, 10}, {44, 26}, {0, 30}});
    Shadow(cr, wings, 3, 4, 0.4);
    Plate(cr, wings, kSteelDark);
    PlatePair(cr, {{44, -22}, {54, -14}, {56, 8}, {48, 12}}, kAccent, 1.2);
    Poly body = Oval(0, 0, 36, 34, 12);
    Shadow(cr, body);
    Plate(cr, body, kSteel);
    Panels(cr, body, 12, 12, 0.18);
    Poly nose = Sym({{0, 18}, {20, 20}, {22, 34}, {12, 44}, {0, 48}});
    Plate(cr, nose, kSteelPale);
    Barrel(cr, 0, 34, 14, 8, 90);
    for (int k = 0; k < 8; ++k) {
        double a = kTau * k / 8;
        Lamp(cr, 30 * std::cos(a), 28 * std::sin(a), 1.5, kAccent, 0.7);
    }
    Plate(cr, Oval(0, -4, 21, 21, 12), kSteelDark);
    Core(cr, 0, -4, 15, kAccent, 0.9);
}

// The orbiting satellite: a gun orb inside a turning ring of four spikes
// (a quarter turn over twelve frames); nose right, turned at the player.
void DrawOrbitPart(cairo_t* cr, int frame) {
    NoseRight(cr);
    double a = 7.5 * frame;
    for (int k = 0; k < 4; ++k) {
        Poly spike = Turned(Sym({{0, -32}, {4, -26}, {7, -14}, {0, -12}}), a + 90 * k + 45);
        Plate(cr, spike, kSteelDark, 1.2);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 20, 0, kTau);
    cairo_set_line_width(cr, 4.0);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 20, 0, kTau);
    cairo_set_line_width(cr, 2.4);
    SetColor(cr, kSteel);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double ra = (a + 90 * k) * kTau / 360;
        Lamp(cr, 20 * std::cos(ra), 20 * std::sin(ra), 1.6, kAccent, 0.8);
    }
    Barrel(cr, 0, 6, 14, 6, 90);
    Plate(cr, Oval(0, 0, 13, 13, 20), kSteel);
    Core(cr, 0, 0, 7, kAccent, 0.5 + 0.5 * std::cos(kTau * frame / 12.0));
}

// Boss2: a manta battleship whose long wings beat slowly. Poses: 0 level,
// 1 and 2 raised, 3 and 4 lowered; the sheet plays them back and forth.
Poly Bent(Poly p, double k) {
    for (Pt& q : p) {
        double u = std::max(0.0, (std::fabs(q.x) - 30.0) / 140.0);
        q.y += k * 10.0 * u * u;
        q.x -= (q.x > 0 ? 1 : -1) * std::fabs(k) * 2.0 * u;
    }
    return p;
}

void DrawBoss2(cairo_t* cr, int pose) {
    const double flex[5] = {0, -1, -2, 1, 2};
    double k = flex[pose];
    // The trailing blades under the wings beat twice as far as the wings.
    for (int side = -1; side <= 1; side += 2) {
        for (int b = 0; b < 3; ++b) {
            double x = side * (70 + 30 * b);
            Poly blade = Bent(Turned(Moved(Sym({{0, -6}, {8, -2}, {6, 38}, {0, 52}}), x, 4), side * (10 + 8 * b), x, 4), 2 * k);
            Shadow(cr, blade);
            Plate(cr, blade, b == 1 ? kSteel : kSteelDark, 1.2);
        }
    }
    Poly wing = Bent(Sym({{0, -42}, {60, -44}, {120, -36}, {168, -20}, {176, -6}, {160, 6}, {120, 18}, {70, 24}, {0, 20}}), k);
    Shadow(cr, wing, 3, 5, 0.4);
    Plate(cr, wing, kSteelDark);
    Panels(cr, wing, 20, 0, 0.22);
    PlatePair(cr, Bent({{40, -38}, {120, -32}, {150, -18}, {120, 4}, {46, 10}}, k), kSteel);
    PlatePair(cr, Bent({{150, -22}, {168, -18}, {176, -6}, {166, 0}, {152, -8}}, k), kAccent, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Pt e = Bent({{side * 84.0, -30.0}}, k)[0];
        Flame(cr, e.x, e.y - 22, 16, 10, -90, kFlame);
        Poly engine = Moved(Sym({{0, -26}, {10, -24}, {12, 10}, {8, 20}, {0, 22}}), e.x, e.y + 4);
        Shadow(cr, engine);
        Round(cr, engine, kSteel);
        Vents(cr, e.x - 7, e.y - 14, e.x + 7, e.y + 2, 4);
        Lamp(cr, e.x, e.y + 16, 2.2, kAccent);
        Poly fin = Bent(Moved(Sym({{0, -12}, {6, -10}, {6, 20}, {0, 28}}), side * 124, 8), k);
        Plate(cr, fin, kSteelPale, 1.2);
        Pt w1 = Bent({{side * 100.0, -30.0}}, k)[0], w2 = Bent({{side * 160.0, -16.0}}, k)[0];
        Windows(cr, w1, w2, 6, kAccent, 1.5);
        Pt tip = Bent({{side * 168.0, -12.0}}, k)[0];
        Lamp(cr, tip.x, tip.y, 2.4, kAccent, pose == 0 ? 1.0 : 0.6);
    }
    // Hull with the prow gun C at (0, +72), side guns at +-40, the upper trio.
    for (int side = -1; side <= 1; side += 2) {
        Poly sponson = Moved(Sym({{0, -30}, {12, -26}, {16, 6}, {12, 30}, {0, 36}}), side * 38, 0);
        Shadow(cr, sponson);
        Plate(cr, sponson, kSteel);
        Rivets(cr, {side * 38.0, -20}, {side * 38.0, 24}, 5);
    }
    Poly hull = Sym({{0, -92}, {22, -88}, {34, -60}, {36, 30}, {28, 56}, {14, 68}, {0, 74}});
    Shadow(cr, hull, 3, 4, 0.4);
    Round(cr, hull, kSteelPale);
    PlatePair(cr, {{20, -74}, {30, -58}, {32, 20}, {24, 40}, {16, -20}}, kSteel);
    Plate(cr, Sym({{0, -84}, {8, -80}, {10, -50}, {0, -46}}), kAccent, 1.0);
    Barrel(cr, 0, 58, 14, 9, 90);
    PlatePair(cr, {{4, 36}, {22, 30}, {18, 50}, {4, 58}}, kAccent, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 40, -8, 11, 10, 20), kSteelDark);
        Barrel(cr, side * 40, -8, 10, 6, 90);
        Plate(cr, Oval(side * 16, -34, 6, 6, 12), kSteelDark);
        Lamp(cr, side * 16, -34, 2.0, kAccent);
    }
    Canopy(cr, 0, -64, 9, 11, kGlass);
    Plate(cr, Oval(0, 4, 25, 27, 12), kSteelDark);
    Core(cr, 0, 4, 17, kAccent, 0.85);
    Lamp(cr, 0, -16, 3.0, kWhite, 0.8);
}

}  // namespace

int DrawStage2Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet(432, 288);
        FramesWithFlash(s, 72, 72, 6, 12, DrawCrossingFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy6");
    }
    {
        Sheet s = MakeSheet(224, 352);
        FramesWithFlash(s, 224, 176, 1, 1, DrawRingGunship);
        failed |= SaveMachineSheet(s, gameFolder, "emy7");
    }
    {
        Sheet s = MakeSheet(112, 56);
        FramesWithFlash(s, 56, 56, 2, 1, DrawHoverFighter);
        failed |= SaveMachineSheet(s, gameFolder, "emy8");
    }
    {
        Sheet s = MakeSheet(240, 120);
        BeginCell(s, {0, 0, 120, 120});
        DrawMidBoss2(s.cr);
        EndCell(s);
        FlashCopy(s, {0, 0, 120, 120}, {120, 0, 120, 120});
        failed |= SaveMachineSheet(s, gameFolder, "mboss2");
    }
    {
        Sheet s = MakeSheet(432, 288);
        FramesWithFlash(s, 72, 72, 6, 12, DrawOrbitPart);
        failed |= SaveMachineSheet(s, gameFolder, "emy9");
    }
    {
        Sheet s = MakeSheet(720, 320);
        FramesWithFlash(s, 120, 160, 6, 6, DrawSpinnerCraft);
        failed |= SaveMachineSheet(s, gameFolder, "emy10");
    }
    {
        Sheet s = MakeSheet(240, 320);
        FramesWithFlash(s, 240, 160, 1, 1, DrawStage2Battleship);
        failed |= SaveMachineSheet(s, gameFolder, "emy11");
    }
    {
        Sheet s = MakeSheet(192, 96);
        FramesWithFlash(s, 96, 96, 2, 1, DrawPowerCarrier);
        failed |= SaveMachineSheet(s, gameFolder, "emy12");
    }
    {
        Sheet s = MakeSheet(192, 96);
        FramesWithFlash(s, 96, 96, 2, 1, DrawBombCarrier);
        failed |= SaveMachineSheet(s, gameFolder, "emy13");
    }
    {
        // Five poses in the left column, their flash copies in the right one.
        Sheet s = MakeSheet(720, 1000);
        for (int pose = 0; pose < 5; ++pose) {
            BeginCell(s, {0, 200 * pose, 360, 200});
            DrawBoss2(s.cr, pose);
            EndCell(s);
            FlashCopy(s, {0, 200 * pose, 360, 200}, {360, 200 * pose, 360, 200});
        }
        failed |= SaveMachineSheet(s, gameFolder, "boss2");
    }
    return failed;
}
