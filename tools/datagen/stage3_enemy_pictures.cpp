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

// The stage's great machines are built like the city below them: ivory
// stone, gilt and dusk-violet glass, each with a light of its own.
const Rgb kIvory = RgbOf(212, 202, 178);
const Rgb kIvoryDeep = RgbOf(160, 146, 124);
const Rgb kGilt = RgbOf(212, 166, 70);
const Rgb kGiltDeep = RgbOf(146, 104, 42);
const Rgb kDusk = RgbOf(104, 78, 150);
const Rgb kDuskDeep = RgbOf(60, 42, 96);
const Rgb kRoseGlass = RgbOf(214, 110, 236);  // MidBoss3's window
const Rgb kSunfire = RgbOf(255, 178, 72);     // Boss3's relic

// A pointed arch window of dark violet glass, lit from within.
void ArchWindow(cairo_t* cr, double x, double y, double w, double h, Rgb light) {
    Poly arch = {{x - w / 2, y + h / 2}, {x - w / 2, y - h / 6}, {x - w / 4, y - h / 2 + 1},
                 {x, y - h / 2}, {x + w / 4, y - h / 2 + 1}, {x + w / 2, y - h / 6}, {x + w / 2, y + h / 2}};
    Flat(cr, arch, kDuskDeep, 1.0, 1.0);
    GlowOval(cr, x, y + h / 6, w * 0.45, h * 0.4, light, 0.55);
}

// MidBoss3: a flying reliquary. An arched shrine under a gilt dome, its
// heart a rose window whose four small roundels are its gun ports; its six
// limbs (drawn apart) hang under its sides.
void DrawMidBoss3(cairo_t* cr) {
    // The shrine: an arch-topped slab between two buttresses.
    Poly shrine = Sym({{0, -104}, {18, -98}, {36, -82}, {46, -60}, {48, 30}, {40, 44}, {22, 54}, {0, 58}});
    Shadow(cr, shrine, 3, 4, 0.4);
    Plate(cr, shrine, kIvory);
    Panels(cr, shrine, 0, 12, 0.16);
    for (int side = -1; side <= 1; side += 2) {
        Poly buttress = Moved(Sym({{0, -78}, {6, -70}, {8, 34}, {0, 44}}), side * 50, 0);
        Shadow(cr, buttress);
        Round(cr, buttress, kIvoryDeep, 1.3);
        Poly pinnacle = Moved(Sym({{0, -96}, {5, -80}, {7, -72}, {0, -70}}), side * 50, 0);
        Plate(cr, pinnacle, kGilt, 1.0);
        for (int k = 0; k < 4; ++k) Plate(cr, Moved(Box(-6, -2, 6, 2), side * 50, -40 + 22 * k), kGiltDeep, 0.8);
        ArchWindow(cr, side * 38, -58, 8, 18, kRoseGlass);
        ArchWindow(cr, side * 36, 38, 7, 14, kRoseGlass);
    }
    // The dome over it, with its finial.
    Dome(cr, 0, -70, 30, 24, kGilt, 8, kDusk);
    Plate(cr, Sym({{0, -110}, {3, -100}, {2, -92}, {0, -90}}), kGilt, 1.0);
    // The rose window: gilt tracery round panes of violet and rose glass.
    Plate(cr, Oval(0, -2, 46, 46, 40), kIvoryDeep, 1.5);
    Plate(cr, Oval(0, -2, 41, 41, 40), kGiltDeep, 1.2);
    for (int k = 0; k < 12; ++k) {
        Poly pane = Turned(Sym({{0, -39}, {7, -36}, {9, -22}, {0, -17}}), 30 * k, 0, 0);
        Faceted(cr, Moved(pane, 0, -2), {0, -2}, k % 2 ? kDusk : Mix(kDusk, kRoseGlass, 0.45), 0.9);
    }
    for (Pt g : {Pt{-24, -24}, Pt{24, -24}, Pt{-28, 20}, Pt{28, 20}}) {
        Plate(cr, Oval(g.x, g.y, 8.5, 8.5, 16), kGilt, 1.2);
        Jewel(cr, g.x, g.y, 4.2, kRoseGlass);
    }
    Plate(cr, Oval(0, -2, 19, 19, 24), kGilt, 1.3);
    Gem(cr, 0, 0, 13, kRoseGlass, 0.9);
    // Under the window: the hanging lantern of the lower gun.
    Poly lantern = Sym({{0, 36}, {12, 40}, {13, 52}, {6, 62}, {0, 64}});
    Shadow(cr, lantern);
    Plate(cr, lantern, kGilt, 1.2);
    Jewel(cr, 0, 50, 3.4, kRoseGlass);
    Rivets(cr, {-30, 48}, {30, 48}, 2);
}

// The limbs of MidBoss3, drawn for the left side (the right ones are
// mirrored); each is joined to the body at its inner (+x) edge:
// 0 an upper gilt wing, 1 a middle censer arm (gun at (-20, +8)),
// 2 a lower bell tower (its gun at (+16, +32)).
void DrawMidBoss3Limb(cairo_t* cr, int kind, int side) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    if (kind == 0) {
        // Five feathers fanned out and up from the root.
        const Pt tips[] = {{-50, -30}, {-52, -16}, {-46, -2}, {-36, 10}, {-22, 18}};
        for (int k = 0; k < 5; ++k) {
            Pt t = tips[k];
            double nx = -(t.y - 4) * 0.16, ny = (t.x - 40) * 0.16;  // across the feather
            Poly feather = {{40, -2}, {t.x * 0.4 + 24 + nx, t.y * 0.6 + ny}, t, {t.x * 0.4 + 24 - nx, t.y * 0.6 - ny}, {40, 8}};
            Shadow(cr, feather, 2, 3, 0.3);
            Plate(cr, feather, k % 2 ? kIvory : Mix(kIvory, kGilt, 0.35), 1.1);
            Stroke(cr, {{36, 3}, {t.x + 6, t.y + 1}}, kGiltDeep, 1.0, 0.7);
        }
        Poly root = Sym({{-6, -10}, {12, -12}, {20, 0}, {12, 14}, {-6, 14}});
        Plate(cr, Moved(Scaled(root, 1, 1), 28, 2), kGilt, 1.2);
        Plate(cr, Box(-4, -8, 14, 14), kIvoryDeep, 1.2);
        Jewel(cr, 4, 3, 4.5, kRoseGlass);
    } else if (kind == 1) {
        // A gilt arm out to a censer whose mouth looks out and down.
        Poly arm = {{56, -12}, {30, -14}, {4, -8}, {4, 8}, {30, 4}, {56, 6}};
        Shadow(cr, arm);
        Plate(cr, arm, kGiltDeep, 1.2);
        Rivets(cr, {12, -2}, {48, -3}, 4);
        Barrel(cr, -16, 6, 14, 9, 140, kGiltDeep);
        Poly censer = Oval(-6, 0, 20, 18, 12);
        Shadow(cr, censer);
        Plate(cr, censer, kIvoryDeep, 1.4);
        Dome(cr, -6, -1, 15, 13, kDusk, 6, kGilt, 1.2);
        for (int k = 0; k < 6; ++k) {
            double a = kTau * (k + 0.5) / 6;
            Jewel(cr, -6 + 17 * std::cos(a), 17 * std::sin(a), 1.6, kRoseGlass, 0.6);
        }
        Jewel(cr, -20, 8, 3.0, kRoseGlass);
    } else {
        // A bracket from the body and the bell tower hanging from it.
        Poly bracket = {{56, -44}, {20, -44}, {14, -34}, {22, -30}, {56, -34}};
        Shadow(cr, bracket);
        Plate(cr, bracket, kGiltDeep, 1.2);
        Poly tower = {{6, -36}, {26, -36}, {28, -26}, {28, 14}, {24, 22}, {8, 22}, {4, 14}, {4, -26}};
        Shadow(cr, tower, 3, 4, 0.4);
        Round(cr, tower, kIvory, 1.4);
        for (int k = 0; k < 3; ++k) ArchWindow(cr, 16, -20 + 13 * k, 6, 10, kRoseGlass);
        Plate(cr, Box(3, -30, 29, -26), kGilt, 1.0);
        Plate(cr, Box(3, 10, 29, 14), kGilt, 1.0);
        // The bell that is its gun.
        Poly bell = {{8, 20}, {24, 20}, {27, 30}, {30, 34}, {2, 34}, {5, 30}};
        Plate(cr, bell, kGilt, 1.2);
        Jewel(cr, 16, 32, 3.0, kRoseGlass);
        cairo_save(cr);
        cairo_translate(cr, 16, 0);
        Plate(cr, Sym({{0, -46}, {6, -38}, {8, -36}, {0, -36}}), kGilt, 0.9);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Boss3: a flying basilica. A nave under a great dome, between two wings
// that rise at their ends into horns crowned with cupolas; spires hang
// from the wings like the city's towers. In forms 0 and 1 the apse is an
// open cradle over the relic that hangs under it (drawn first, under the
// body); in form 2 the relic is gone and the cradle is shut with a gun.
void DrawBoss3(cairo_t* cr, bool secondForm) {
    Noise n{313u};
    // Spires hanging from the wings, outer ones first.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            double x = side * (52 + 22 * k), top = -10, bottom = 34 - 8 * k;
            Poly spire = {{x - 6, top}, {x + 6, top}, {x + 5, bottom - 14}, {x, bottom}, {x - 5, bottom - 14}};
            Shadow(cr, spire);
            Plate(cr, spire, k == 1 ? kGilt : kIvoryDeep, 1.2);
            Jewel(cr, x, bottom - 14, 1.8, kSunfire, 0.7);
        }
    }
    // The wings: a crescent whose horns rise to the cupolas.
    Poly wings = Sym({{0, -50}, {50, -54}, {86, -56}, {104, -64}, {114, -80}, {126, -78}, {126, -56},
                      {118, -30}, {102, -8}, {80, -2}, {40, -2}, {0, 0}});
    Shadow(cr, wings, 3, 4, 0.4);
    Plate(cr, wings, kIvory);
    Panels(cr, wings, 14, 0, 0.16);
    PlatePair(cr, {{44, -48}, {86, -50}, {100, -56}, {106, -40}, {96, -18}, {80, -10}, {44, -10}}, kDusk, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        // An arcade of lit arches along the wing.
        for (int k = 0; k < 4; ++k) ArchWindow(cr, side * (50 + 11 * k), -24, 7, 13, kSunfire);
        Plate(cr, Moved(Box(-2, -6, 2, 6), side * 96, -34), kGilt, 0.8);
        // The cupolas on the horns and the gun domes at L and R.
        Dome(cr, side * 118, -70, 11, 10, kGilt, 6, kDuskDeep, 1.2);
        Plate(cr, Moved(Sym({{0, -88}, {2, -82}, {2, -78}, {0, -78}}), side * 118, 0), kGilt, 0.8);
        Barrel(cr, side * 80, -38, 12, 7, 90, kGiltDeep);
        Dome(cr, side * 80, -42, 12, 11, kGilt, 8, kDuskDeep, 1.3);
        Jewel(cr, side * 80, -42, 2.6, kSunfire);
    }
    // The nave, with its transept, the dome at the crossing and the apse.
    Poly nave = Sym({{0, -84}, {10, -80}, {20, -64}, {22, -44}, {34, -40}, {36, -4}, {26, 0}, {26, 40},
                     {20, 50}, {0, 54}});
    Shadow(cr, nave, 3, 4, 0.4);
    Round(cr, nave, kIvory);
    PlatePair(cr, {{4, -78}, {10, -74}, {16, -60}, {4, -58}}, kGilt, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        ArchWindow(cr, side * 10, -54, 5, 10, kSunfire);
        ArchWindow(cr, side * 18, 22, 5, 10, kSunfire);
    }
    Dome(cr, 0, -16, 27, 25, kIvoryDeep, 12, kGilt, 1.5);
    for (int side = -1; side <= 1; side += 2) {
        Plate(cr, Oval(side * 12, -20, 5, 5, 12), kGiltDeep, 1.0);
        Jewel(cr, side * 12, -20, 2.6, kSunfire);
    }
    Gem(cr, 0, -12, 7, kSunfire, 0.8);
    if (!secondForm) {
        // The open cradle: two gilt arms reaching round the relic below.
        for (int side = -1; side <= 1; side += 2) {
            Poly arm = {{side * 14.0, 36}, {side * 26.0, 38}, {side * 36.0, 56}, {side * 34.0, 76},
                        {side * 26.0, 86}, {side * 26.0, 72}, {side * 22.0, 54}, {side * 12.0, 46}};
            Shadow(cr, arm);
            Plate(cr, arm, kGilt, 1.2);
            Jewel(cr, side * 30, 66, 2.2, kSunfire, 0.8);
        }
        Flat(cr, Sym({{0, 32}, {14, 34}, {14, 46}, {0, 50}}), kDuskDeep, 1.0, 1.2);
        GlowOval(cr, 0, 48, 18, 7, kSunfire, 0.7);
    } else {
        // The cradle shut over the empty socket, with a gun in it.
        for (int side = -1; side <= 1; side += 2) {
            Poly arm = {{side * 14.0, 36}, {side * 28.0, 38}, {side * 30.0, 52}, {side * 16.0, 60}, {side * 10.0, 50}};
            Plate(cr, arm, kGiltDeep, 1.2);
        }
        Barrel(cr, 0, 34, 16, 11, 90, kGiltDeep);
        Plate(cr, Oval(0, 32, 13, 11, 16), kDusk, 1.2);
        Gem(cr, 0, 32, 7, kSunfire, 1.0);
        Scorch(cr, n, -110, -60, 110, 0, 9, kSunfire);
    }
}

// Boss3's relic: a sun in a gilt monstrance, its rays turning, with six
// lanterns (its guns) circling it on an ellipse, a sixth of a turn over its
// 24 frames; rays of power join them to the sun.
void DrawBoss3Core(cairo_t* cr, int frame) {
    double turn = 60.0 * frame / 24.0;
    double pulse = 0.5 + 0.5 * std::sin(kTau * frame / 24.0 * 2);
    GlowOval(cr, 0, 10, 80, 42, kSunfire, 0.18 + 0.12 * pulse);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // The rays, long and short, turning the other way.
            for (int k = 0; k < 16; ++k) {
                double len = k % 2 ? 38 : 50;
                Poly ray = Turned(Sym({{0, -len}, {3.5, -len + 10}, {5, -26}, {0, -24}}), 22.5 * k - 22.5 * frame / 24.0);
                Plate(cr, ray, k % 2 ? kGiltDeep : kGilt, 1.0);
            }
            Plate(cr, Oval(0, 0, 29, 29, 32), kIvory, 1.4);
            for (int k = 0; k < 8; ++k) {
                double a = kTau * k / 8 + kTau * frame / 24.0 / 8;
                Jewel(cr, 25 * std::cos(a), 25 * std::sin(a), 1.7, kDusk, 0.6);
            }
            Plate(cr, Oval(0, 0, 23, 23, 32), kGiltDeep, 1.2);
            Gem(cr, 0, 0, 18, kSunfire, pulse);
        }
        for (int k = 0; k < 6; ++k) {
            double a = (60.0 * k - turn) * kTau / 360;
            bool front = std::sin(a) >= 0;
            if (front != (pass == 1)) continue;
            double x = 48 * std::cos(a), y = 12 + 24 * std::sin(a);
            double depth = 0.8 + 0.2 * std::sin(a);
            Stroke(cr, {{0, 0}, {x, y}}, kSunfire, 2.0, 0.35 * depth);
            Poly lantern = Moved(Scaled(Sym({{0, -11}, {6, -7}, {7, 5}, {4, 9}, {0, 10}}), depth, depth), x, y);
            Plate(cr, lantern, front ? kIvory : kIvoryDeep, 1.1);
            Plate(cr, Moved(Scaled(Sym({{0, -14}, {4, -9}, {5, -6}, {0, -6}}), depth, depth), x, y), kGilt, 0.8);
            Jewel(cr, x, y + 1, 3.2 * depth, kSunfire, depth);
        }
    }
}

}  // namespace

int DrawStage3Machines(const std::string& gameFolder) {
    int failed = 0;
    {
        Sheet s = MakeSheet("emy14");
        FramesWithFlash(s, 160, 80, 1, 1, DrawTwinGunCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy15");
        FramesWithFlash(s, 72, 72, 6, 12, DrawSwoopFighter);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Column by column: variant 0 body, flash, shadow; then variant 1.
        Sheet s = MakeSheet("emy16");
        for (int v = 0; v < 2; ++v) {
            Cell body{200 * v, 0, 200, 192};
            BeginCell(s, body);
            cairo_scale(s.cr, v == 0 ? 1 : -1, 1);
            DrawHeavyTank(s.cr);
            EndCell(s);
            FlashCopy(s, body, {200 * v, 192, 200, 192});
            ShadowCopy(s, body, {200 * v, 384, 200, 192});
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy17");
        FramesWithFlash(s, 240, 192, 1, 1, DrawStage3Battleship);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("emy18");
        FramesWithFlash(s, 120, 120, 1, 1, DrawDropInCraft);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("mboss4");
        BeginCell(s, {0, 0, 300, 300});
        DrawMidBoss3(s.cr);
        EndCell(s);
        FlashCopy(s, {0, 0, 300, 300}, {0, 300, 300, 300});
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Left limbs at x 0, right at x 112; upper, middle, lower from the
        // top; the flash copies 240 pixels lower.
        Sheet s = MakeSheet("mboss4_2");
        const int top[3] = {0, 72, 144}, height[3] = {72, 72, 96};
        for (int kind = 0; kind < 3; ++kind)
            for (int side = 0; side < 2; ++side) {
                Cell c{112 * side, top[kind], 112, height[kind]};
                BeginCell(s, c);
                DrawMidBoss3Limb(s.cr, kind, side == 0 ? 1 : -1);
                EndCell(s);
                FlashCopy(s, c, {c.x, c.y + 240, c.w, c.h});
            }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // Column by column: forms 0-1 normal and flash, form 2 normal and flash.
        Sheet s = MakeSheet("boss3");
        for (int form = 0; form < 2; ++form) {
            Cell body{300 * form, 0, 300, 176};
            BeginCell(s, body);
            DrawBoss3(s.cr, form == 1);
            EndCell(s);
            FlashCopy(s, body, {300 * form, 176, 300, 176});
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("boss3_2");
        FramesWithFlash(s, 300, 160, 6, 24, DrawBoss3Core);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
