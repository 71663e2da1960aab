// The scrolling scenery of the five stages, 300 x 400 each and seamless top
// to bottom (the noise wraps every 400 rows and every object near an edge is
// drawn again 400 pixels away). All of it stays under about half brightness
// so that ships, bullets and items stand out.
//   stage1_back   sky over a blue coast and islands, drifting clouds
//   stage3_back   jungle canopy, a river and a great greenhouse (stage 2)
//   stage2_back   a holy city of domes and courtyards (stage 3)
//   stage4_back   snowfield, frozen lakes and pine forests
//   stage5_back   fortress walls and machinery
//   stage5_2_back the inner sanctum
#include <algorithm>
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every stage background is the size of the first in the picture table; the
// noise and the objects near an edge wrap at its height.
constexpr int kW = PictureName("stage1_back").sheet->width;
constexpr int kH = PictureName("stage1_back").sheet->height;
constexpr bool BackgroundsShareOneSize() {
    for (PictureName name : {PictureName("stage2_back"), PictureName("stage3_back"), PictureName("stage4_back"),
                             PictureName("stage5_back"), PictureName("stage5_2_back")})
        if (name.sheet->width != kW || name.sheet->height != kH) return false;
    return true;
}
static_assert(BackgroundsShareOneSize(), "the stage backgrounds are drawn at one size");

// Draws an object at its place and again one picture height above and
// below, so what crosses the top or bottom edge comes back on the other.
template <typename Draw>
void Wrapped(cairo_t* cr, Draw draw) {
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 0, k * kH);
        draw();
        cairo_restore(cr);
    }
}

void Put(double* r, double* g, double* b, double* a, Rgb c) {
    *r = c.r;
    *g = c.g;
    *b = c.b;
    *a = 1.0;
}

// ---- Stage 1: coast and islands -------------------------------------------------

// The land's height: large islands and scattered islets from two scales of
// noise, both wrapping every 400 rows.
double CoastHeight(double x, double y) {
    double large = FractalNoise(x / 60, y / 50, 5, 8, 5, 101);
    double islets = FractalNoise(x / 22, y / 25, 14, 16, 3, 121);
    return large - 0.57 + 0.22 * SmoothStep(0.62, 0.9, islets) * (1 - SmoothStep(0.5, 0.6, large));
}

int DrawCoast(const std::string& folder) {
    Sheet sheet = MakeSheet("stage1_back");
    const Rgb trench = Hex(0x081c40), deep = Hex(0x0c2a52), sea = Hex(0x14507c), shallow = Hex(0x1c7888),
              lagoon = Hex(0x2a9098);
    const Rgb sand = Hex(0x9a8a62), grass = Hex(0x2e6a34), forest = Hex(0x1a4626), rock = Hex(0x4a5046),
              snowcap = Hex(0x8a8e90);
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double e = CoastHeight(x, y);
        // Light from the upper left: slopes facing it lit, the far sides in shade.
        double slope = CoastHeight(x - 1.5, y - 1.5) - CoastHeight(x + 1.5, y + 1.5);
        double ripple = FractalNoise(x / 12.5, y / 10, 24, 40, 2, 103);
        double swell = FractalNoise(x / 40, y / 25, 8, 16, 3, 131);
        Rgb c;
        if (e < -0.05) {
            c = Mix(deep, sea, SmoothStep(-0.25, -0.05, e));
            // Deep channels between the islands, darker and cold.
            c = Mix(c, trench, SmoothStep(-0.2, -0.34, e) * 0.8);
        } else if (e < 0) {
            c = Mix(shallow, lagoon, SmoothStep(-0.05, 0, e));
            // Reefs: pale patches in the shallows.
            double reef = SmoothStep(0.6, 0.75, FractalNoise(x / 6, y / 6.25, 50, 64, 2, 133));
            c = Mix(c, Hex(0x4a9a90), reef * 0.45);
        } else if (e < 0.018) {
            c = sand;
        } else {
            double f = FractalNoise(x / 15, y / 12.5, 20, 32, 3, 107);
            c = Mix(grass, forest, SmoothStep(0.4, 0.65, f));
            // Fields in the lowlands, in rows.
            double field = SmoothStep(0.55, 0.6, FractalNoise(x / 18, y / 20, 17, 20, 2, 137));
            if (e < 0.07) c = Mix(c, Mix(Hex(0x5a7030), Hex(0x6a6a34), HashUnit(int(x / 9), int(y / 7), 139)), field * 0.7);
            if (e > 0.14) c = Mix(c, rock, SmoothStep(0.14, 0.2, e));
            if (e > 0.24) c = Mix(c, snowcap, SmoothStep(0.24, 0.3, e));
            c = Scale(c, std::clamp(0.9 + 6.0 * slope, 0.72, 1.12));
        }
        if (e < 0) {
            c = Scale(c, 0.85 + 0.3 * ripple);
            // Long swells: faint lighter bands on the open sea.
            c = Scale(c, 0.93 + 0.14 * swell);
            // Slopes under the water show a little too, so the sea floor has depth.
            c = Scale(c, std::clamp(0.97 + 3.0 * slope, 0.85, 1.06));
        }
        // Surf where the sea meets the sand.
        double surf = std::exp(-std::pow((e + 0.006) / 0.006, 2));
        c = Mix(c, Hex(0x8ab8c0), surf * 0.6);
        // Two layers of cloud: thin high haze, and banks of low cloud with
        // their shadows cast down-right on the land and sea.
        double haze = SmoothStep(0.55, 0.85, FractalNoise(x / 35, y / 20, 9, 20, 3, 117));
        c = Mix(c, Hex(0x6a7890), haze * 0.22);
        double cloud = SmoothStep(0.6, 0.78, FractalNoise(x / 50, y / 50, 6, 8, 4, 113));
        double shade = SmoothStep(0.6, 0.78, FractalNoise((x - 14) / 50, (y - 20) / 50, 6, 8, 4, 113));
        double puff = FractalNoise(x / 8, y / 8, 38, 50, 2, 119);
        c = Scale(c, 1 - 0.3 * shade);
        c = Mix(c, Scale(Hex(0x8a94a4), 0.85 + 0.3 * puff), cloud * 0.7);
        // A little greyer and darker than the raw colours, so the ship and the bullets lead.
        c = Scale(Mix(c, Rgb{Luma(c), Luma(c), Luma(c)}, 0.18), 0.86);
        Put(r, g, b, a, c);
    });
    cairo_t* cr = sheet.cr;
    // Boats on the open sea, each with its wake behind it.
    KitRandom rnd(141);
    for (int k = 0; k < 40; ++k) {
        double x = rnd.Range(8, kW - 8), y = rnd.Range(0, kH), heading = rnd.Range(-0.6, 0.6);
        if (CoastHeight(x, y) > -0.08 || CoastHeight(x, y - 14) > -0.05) continue;
        Wrapped(cr, [&] {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, heading);
            cairo_move_to(cr, 0, 1);
            cairo_line_to(cr, -4, 16);
            cairo_line_to(cr, 4, 16);
            cairo_close_path(cr);
            FillWithGradient(cr, LinearGradient(0, 0, 0, 16, {{0, Hex(0x9ab8c8), 0.45}, {1, Hex(0x9ab8c8), 0.0}}));
            cairo_rectangle(cr, -1.2, -3, 2.4, 5);
            SetColor(cr, Hex(0xa89a80), 0.85);
            cairo_fill(cr);
            cairo_restore(cr);
        });
    }
    // Villages: a few warm roofs on the lowlands.
    for (int k = 0; k < 160; ++k) {
        double x = rnd.Range(4, kW - 4), y = rnd.Range(0, kH);
        double e = CoastHeight(x, y);
        if (e < 0.03 || e > 0.1 || HashUnit(int(x / 30), int(y / 30), 143) < 0.55) continue;
        Wrapped(cr, [&] {
            cairo_rectangle(cr, x, y, 2.2, 1.8);
            SetColor(cr, Hex(0x8a5a40), 0.8);
            cairo_fill(cr);
        });
    }
    return SaveSheet(sheet, folder);
}

// ---- Stage 2: jungle ---------------------------------------------------------------

// The river winds down the left half, wider and narrower by turns; the trail
// runs down the right half and bends through the greenhouse's doors. Both
// repeat every 400 rows.
double RiverX(double y) { return 92 + 40 * std::sin(2 * kPi * y / kH) + 16 * std::sin(4 * kPi * y / kH + 1.3); }
double RiverHalfWidth(double y) { return 12 + 4 * std::sin(6 * kPi * y / kH + 0.5); }

// The greenhouse: a glass nave along the trail, a transept across it and a
// dome where they meet.
constexpr double kHouseX = 232, kHouseY = 200;
constexpr double kNaveW = 60, kNaveH = 150, kTransW = 96, kTransH = 42, kDomeR = 27;
constexpr double kWallH = 7;  // the south walls seen below the roofs

double TrailX(double y) {
    double free = 238 + 22 * std::sin(2 * kPi * y / kH + 2.2) + 7 * std::sin(6 * kPi * y / kH + 0.4);
    double pull = SmoothStep(kHouseY - kNaveH / 2 - 40, kHouseY - kNaveH / 2 - 4, y) *
                  SmoothStep(kHouseY + kNaveH / 2 + 44, kHouseY + kNaveH / 2 + 8, y);
    return free + (kHouseX - free) * pull;
}

// Clearings in the canopy, each with what stands in it.
struct Clearing {
    double x, y, radius;
    int kind;  // 0 a ring of standing stones, 1 a camp with lamps, 2 a rocky outcrop, 3 a pool
};
const Clearing kClearings[] = {{56, 56, 27, 0}, {256, 342, 25, 1}, {146, 300, 21, 2}, {200, 40, 16, 3}, {30, 182, 14, 2}};

// Distance across the seam: rows 400 apart are the same place.
double WrappedDy(double dy) { return dy - kH * std::round(dy / kH); }

double ClearingDepth(double x, double y) {
    double depth = 0;
    for (const Clearing& c : kClearings) {
        double wobble = 1 + 0.18 * (FractalNoise(x / 9, y / 10, 0, 40, 2, 231) - 0.5);
        double d = std::hypot(x - c.x, WrappedDy(y - c.y)) / (c.radius * wobble);
        depth = std::max(depth, SmoothStep(1.0, 0.75, d));
    }
    return depth;
}

bool InHouse(double x, double y, double margin) {
    bool nave = std::fabs(x - kHouseX) < kNaveW / 2 + margin && std::fabs(y - kHouseY) < kNaveH / 2 + kWallH + margin;
    bool transept = std::fabs(x - kHouseX) < kTransW / 2 + margin && std::fabs(y - kHouseY) < kTransH / 2 + kWallH + margin;
    return nave || transept;
}

// A tree crown seen from above: lobes round a centre, lit from the upper
// left, its shadow cast down-right.
void Crown(cairo_t* cr, double x, double y, double radius, Rgb leaf, int lobes, double turn) {
    cairo_arc(cr, x + radius * 0.35, y + radius * 0.45, radius * 1.05, 0, 2 * kPi);
    SetColor(cr, Hex(0x040e06), 0.55);
    cairo_fill(cr);
    for (int k = 0; k < lobes; ++k) {
        double a = turn + k * 2 * kPi / lobes;
        cairo_arc(cr, x + radius * 0.45 * std::cos(a), y + radius * 0.45 * std::sin(a), radius * 0.62, 0, 2 * kPi);
    }
    cairo_arc(cr, x, y, radius * 0.7, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(x - radius * 0.45, y - radius * 0.5, radius * 1.6,
                                        {{0, Lighten(leaf, 0.18)}, {0.45, leaf}, {1, Darken(leaf, 0.6)}}));
    for (int k = 0; k < lobes; ++k) {
        double a = turn + k * 2 * kPi / lobes;
        double lx = x + radius * 0.45 * std::cos(a) - radius * 0.12, ly = y + radius * 0.45 * std::sin(a) - radius * 0.14;
        cairo_arc(cr, lx, ly, radius * 0.3, 0, 2 * kPi);
        SetColor(cr, Lighten(leaf, 0.1), 0.35 * (1 - 0.5 * std::cos(a + 2.4)));
        cairo_fill(cr);
    }
}

// A palm by the water: fronds spread from its crown.
void Palm(cairo_t* cr, double x, double y, double radius, double turn) {
    for (int pass = 0; pass < 2; ++pass) {
        double ox = pass == 0 ? radius * 0.3 : 0, oy = pass == 0 ? radius * 0.4 : 0;
        for (int k = 0; k < 7; ++k) {
            double a = turn + k * 2 * kPi / 7;
            double tx = x + ox + radius * std::cos(a), ty = y + oy + radius * std::sin(a);
            cairo_move_to(cr, x + ox, y + oy);
            cairo_curve_to(cr, x + ox + radius * 0.5 * std::cos(a - 0.35), y + oy + radius * 0.5 * std::sin(a - 0.35),
                           tx, ty, tx, ty);
            cairo_curve_to(cr, tx, ty, x + ox + radius * 0.5 * std::cos(a + 0.35),
                           y + oy + radius * 0.5 * std::sin(a + 0.35), x + ox, y + oy);
        }
        if (pass == 0) {
            SetColor(cr, Hex(0x040e06), 0.5);
            cairo_fill(cr);
        } else {
            FillWithGradient(cr, RadialGradient(x - radius * 0.3, y - radius * 0.3, radius * 1.3,
                                                {{0, Hex(0x5a7a2a)}, {0.6, Hex(0x2e5a20)}, {1, Hex(0x183a14)}}));
        }
    }
    cairo_arc(cr, x, y, radius * 0.14, 0, 2 * kPi);
    SetColor(cr, Hex(0x5a4a24));
    cairo_fill(cr);
}

// A boulder: dark mossy stone, lit on its upper left.
void Boulder(cairo_t* cr, double x, double y, double radius, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, 1.0, 0.72);
    cairo_arc(cr, radius * 0.3, radius * 0.5, radius, 0, 2 * kPi);
    SetColor(cr, Hex(0x060e08), 0.55);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
    cairo_restore(cr);
    FillWithGradient(cr, RadialGradient(x - radius * 0.4, y - radius * 0.4, radius * 1.5,
                                        {{0, Hex(0x6a6a58)}, {0.5, Hex(0x42463a)}, {1, Hex(0x1e2420)}}));
    cairo_arc(cr, x + radius * 0.2, y + radius * 0.15, radius * 0.4, 0, 2 * kPi);
    SetColor(cr, Hex(0x2e4a22), 0.55);
    cairo_fill(cr);
}

// A hut of the camp: a thatched square roof with its ridge and a lamp.
void Hut(cairo_t* cr, double x, double y, double side, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_rectangle(cr, -side / 2 + 3, -side / 2 + 4, side, side);
    SetColor(cr, Hex(0x060e08), 0.55);
    cairo_fill(cr);
    for (int q = 0; q < 4; ++q) {
        cairo_save(cr);
        cairo_rotate(cr, q * kPi / 2);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -side / 2, -side / 2);
        cairo_line_to(cr, side / 2, -side / 2);
        cairo_close_path(cr);
        const Rgb faces[] = {Hex(0x7a6a3a), Hex(0x5a4a2a), Hex(0x3e3220), Hex(0x6a5a32)};
        SetColor(cr, faces[q]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    Glow(cr, x + side * 0.7, y + side * 0.5, 8, Hex(0xffb040), 0.5);
    cairo_arc(cr, x + side * 0.7, y + side * 0.5, 1.2, 0, 2 * kPi);
    SetColor(cr, Hex(0xffd080));
    cairo_fill(cr);
}

// The greenhouse roofs, pane by pane: glass over the plants inside, tinted
// by the vault's slope to the light, some panes catching the amber sun, all
// in a dark iron frame.
void GreenhouseRoofPixel(double x, double y, double* r, double* g, double* b, double* a) {
    auto insideRect = [&](double cx, double cy, double w, double h) {
        return std::fabs(x - cx) < w / 2 && std::fabs(y - cy) < h / 2;
    };
    double dome = std::hypot(x - kHouseX, y - kHouseY - 2) / kDomeR;
    bool nave = insideRect(kHouseX, kHouseY, kNaveW, kNaveH);
    bool transept = insideRect(kHouseX, kHouseY, kTransW, kTransH);
    if (!nave && !transept && dome > 1) return;
    const Rgb glass = Hex(0x3a6a5e), dark = Hex(0x12302c), lit = Hex(0x7aa68c), amber = Hex(0xd8a040), iron = Hex(0x1c1a14);
    double plants = FractalNoise(x / 5, y / 5, 0, 80, 2, 241);
    Rgb inside = Mix(Hex(0x16361a), Hex(0x2e5a24), plants);
    Rgb c;
    double frame = 0;
    if (dome <= 1) {
        // A glass dome: meridians and rings of panes, the light from the upper left.
        double nz = std::sqrt(std::max(0.0, 1 - dome * dome));
        double nx = (x - kHouseX) / kDomeR, ny = (y - kHouseY - 2) / kDomeR;
        double light = Clamp01(0.15 + 0.85 * (-0.55 * nx - 0.6 * ny + 0.55 * nz));
        double angle = std::atan2(ny, nx);
        double seg = angle / (2 * kPi / 12);
        double ring = dome * 3 + 0.2;
        double edgeA = std::fabs(seg - std::round(seg)) * (2 * kPi / 12) * dome * kDomeR;
        double edgeR = std::fabs(ring - std::round(ring)) * kDomeR / 3;
        frame = std::max(SmoothStep(0.9, 0.2, edgeA) * SmoothStep(0.2, 0.35, dome), SmoothStep(0.8, 0.2, edgeR) * 0.7);
        frame *= 0.55 + 0.45 * light;
        if (dome > 0.92) frame = 1;
        c = Mix(dark, lit, light);
        c = Mix(c, inside, 0.3 * nz);
        int pane = int(std::floor(seg)) * 7 + int(std::floor(ring));
        double catchSun = HashUnit(pane, 3, 243);
        double spec = std::exp(-std::pow((nx + 0.4) / 0.3, 2) - std::pow((ny + 0.45) / 0.3, 2));
        c = Mix(c, amber, std::max(spec * 0.8, catchSun > 0.8 ? 0.35 * light : 0.0));
        if (dome < 0.16) c = Mix(Hex(0x8a6a34), Hex(0xe8c070), light);  // the lantern
    } else {
        // A barrel vault: the nave runs down, the transept across.
        bool acrossVault = transept && !(nave && std::fabs(x - kHouseX) < kNaveW / 2 - 1);
        double u = acrossVault ? (y - (kHouseY - kTransH / 2)) / kTransH : (x - (kHouseX - kNaveW / 2)) / kNaveW;
        double v = acrossVault ? x : y;
        double slope = (u - 0.5) * 2;
        double nz = std::sqrt(std::max(0.0, 1 - slope * slope * 0.8));
        double light = acrossVault ? Clamp01(0.4 - 0.55 * slope + 0.15 * nz) : Clamp01(0.45 - 0.6 * slope + 0.1 * nz);
        double paneU = u * 6, paneV = v / 9;
        double edgeU = std::fabs(paneU - std::round(paneU)) * (acrossVault ? kTransH : kNaveW) / 6;
        double edgeV = std::fabs(paneV - std::round(paneV)) * 9;
        frame = std::max(SmoothStep(0.9, 0.2, edgeU), SmoothStep(0.9, 0.2, edgeV));
        c = Mix(dark, Mix(glass, lit, light), 0.35 + 0.65 * light);
        c = Mix(c, inside, 0.3 * nz);
        int pane = int(std::floor(paneU)) * 131 + int(std::floor(paneV));
        double catchSun = HashUnit(pane, acrossVault ? 5 : 7, 245);
        // The low sun sweeps a band of amber across the left slopes.
        double band = SmoothStep(0.55, 0.2, u) * (0.5 + 0.5 * std::sin(v / 17 + 1.0));
        c = Mix(c, amber, std::max(band * 0.35, catchSun > 0.8 ? 0.45 : 0.0) * (0.4 + 0.6 * light));
        // The ridge caps and the heavier ribs every third pane.
        if (std::fabs(u - 0.5) * (acrossVault ? kTransH : kNaveW) < 1.2) frame = 0.0, c = Mix(Hex(0x6a6650), Hex(0xa89868), light);
        if (u < 0.03 || u > 0.97) frame = 1;
    }
    c = Mix(c, iron, frame * 0.85);
    Put(r, g, b, a, Scale(c, 0.86));
}

int DrawJungle(const std::string& folder) {
    Sheet sheet = MakeSheet("stage3_back");
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 30, y / 25, 10, 16, 4, 201);
        double fine = FractalNoise(x / 6, y / 6.25, 50, 64, 2, 207);
        Rgb c = Mix(Hex(0x0a1e10), Hex(0x1c3c1c), 0.6 * n + 0.4 * fine);
        // Clearings: moss and bare earth, and the trail's packed mud.
        double open = ClearingDepth(x, y);
        if (open > 0) {
            Rgb ground = Mix(Hex(0x2a3a1a), Hex(0x3e4222), fine);
            ground = Mix(ground, Hex(0x3a3020), SmoothStep(0.55, 0.75, n) * 0.7);
            c = Mix(c, ground, open);
        }
        double trail = std::fabs(x - TrailX(y));
        c = Mix(c, Mix(Hex(0x3a3020), Hex(0x4a3c26), fine), SmoothStep(4.5, 2.5, trail));
        // The river: deep in the middle, shallow and sandy at its banks.
        double half = RiverHalfWidth(y), d = std::fabs(x - RiverX(y));
        if (d < half + 4) {
            double depth = Clamp01(1 - d / half);
            double shimmer = FractalNoise(x / 6, y / 20, 50, 20, 2, 203);
            Rgb water = Mix(Hex(0x1e4a46), Hex(0x0e2c30), std::sqrt(depth));
            water = Scale(water, 0.85 + 0.3 * shimmer);
            // Amber glints where the current breaks.
            water = Mix(water, Hex(0x9a8a48), SmoothStep(0.74, 0.86, shimmer) * 0.45 * depth);
            Rgb bank = Mix(Hex(0x4a3c22), Hex(0x3a3a24), fine);
            c = Mix(c, bank, SmoothStep(half + 4, half + 1.5, d));
            c = Mix(c, water, SmoothStep(half + 0.5, half - 1, d));
            c = Mix(c, Hex(0x5a7a64), 0.3 * std::exp(-std::pow((d - half + 1.2) / 1.0, 2)));
        }
        Put(r, g, b, a, c);
    });
    cairo_t* cr = sheet.cr;
    // Stones and huts in the clearings, boulders in the river's bends.
    KitRandom rocks(233);
    for (const Clearing& c : kClearings) {
        if (c.kind == 0) {
            for (int k = 0; k < 9; ++k) {
                double a = k * 2 * kPi / 9 + 0.3;
                Boulder(cr, c.x + c.radius * 0.55 * std::cos(a), c.y + c.radius * 0.55 * std::sin(a), 2.8, a);
            }
            Boulder(cr, c.x, c.y, 5.5, 0.4);
        } else if (c.kind == 1) {
            Glow(cr, c.x, c.y, c.radius * 0.8, Hex(0xc08030), 0.18);
            Hut(cr, c.x - 9, c.y - 7, 11, 0.2);
            Hut(cr, c.x + 8, c.y - 9, 9, -0.3);
            Hut(cr, c.x + 3, c.y + 10, 10, 0.5);
            Glow(cr, c.x - 1, c.y + 1, 6, Hex(0xff9a30), 0.7);  // the fire
        } else if (c.kind == 2) {
            for (int k = 0; k < 6; ++k)
                Boulder(cr, c.x + rocks.Range(-c.radius * 0.5, c.radius * 0.5), c.y + rocks.Range(-c.radius * 0.5, c.radius * 0.5),
                        rocks.Range(3, 7), rocks.Range(0, kPi));
        } else {
            cairo_arc(cr, c.x, c.y, c.radius * 0.55, 0, 2 * kPi);
            FillWithGradient(cr, RadialGradient(c.x - 3, c.y - 3, c.radius * 0.6, {{0, Hex(0x2a5a56)}, {1, Hex(0x0e2a2e)}}));
            Ring(cr, c.x, c.y, c.radius * 0.55, 1.2, Hex(0x5a7a60), 0.45);
        }
    }
    for (double t : {40.0, 128.0, 205.0, 268.0, 372.0}) {
        double side = HashUnit(int(t), 1, 235) < 0.5 ? -1 : 1;
        Wrapped(cr, [&] {
            Boulder(cr, RiverX(t) + side * (RiverHalfWidth(t) - 2), t, 4.5, t);
            Boulder(cr, RiverX(t + 6) + side * (RiverHalfWidth(t) - 6), t + 7, 3, t + 1);
        });
        Wrapped(cr, [&] {
            cairo_move_to(cr, RiverX(t + 10) + side * (RiverHalfWidth(t) - 4), t + 10);
            cairo_line_to(cr, RiverX(t + 22) + side * (RiverHalfWidth(t) - 8), t + 22);
            cairo_set_line_width(cr, 1.2);
            SetColor(cr, Hex(0x7a9a88), 0.35);
            cairo_stroke(cr);
        });
    }
    // The canopy: dense and small-leaved in places, broad emergent crowns in
    // others, palms along the water, a few trees in amber flower.
    KitRandom rnd(205);
    for (int gy = 0; gy < 29; ++gy) {
        for (int gx = 0; gx < 22; ++gx) {
            double x = gx * 14 + rnd.Range(0, 14), y = gy * 14 + rnd.Range(0, 14);
            double big = FractalNoise(x / 60, y / 50, 5, 8, 2, 209);
            double radius = rnd.Range(6, 9) + 8 * SmoothStep(0.55, 0.8, big) * rnd.Unit();
            double tint = rnd.Unit(), turn = rnd.Range(0, 2 * kPi), pick = rnd.Unit();
            double riverGap = std::fabs(x - RiverX(y)) - RiverHalfWidth(y);
            if (riverGap < radius * 0.3 - 2) continue;
            if (ClearingDepth(x, y) > 0.2) continue;
            if (InHouse(x, y, 14 + radius * 0.5)) continue;
            if (std::fabs(x - TrailX(y)) < 3 + radius * 0.4 && pick < 0.8) continue;
            if (riverGap < 14 && pick < 0.45) {
                Wrapped(cr, [&] { Palm(cr, x, y, radius * 0.9, turn); });
                continue;
            }
            Rgb leaf = Mix(Hex(0x183c1c), Hex(0x2e5a22), tint);
            if (tint > 0.8) leaf = Mix(leaf, Hex(0x4a5a20), 0.6);  // moss-gold
            if (pick > 0.99) leaf = Hex(0x5e4a22);                   // in flower
            Wrapped(cr, [&] { Crown(cr, x, y, radius, leaf, 5 + int(tint * 3), turn); });
        }
    }
    // The greenhouse: its shadow on the trees first, then a terrace of pale
    // flags round it, its south walls, lit from inside, and its glass roofs.
    auto footprint = [&](double ox, double oy, double grow) {
        cairo_rectangle(cr, kHouseX - kNaveW / 2 - grow + ox, kHouseY - kNaveH / 2 - grow + oy, kNaveW + 2 * grow,
                        kNaveH + kWallH + 2 * grow);
        cairo_rectangle(cr, kHouseX - kTransW / 2 - grow + ox, kHouseY - kTransH / 2 - grow + oy, kTransW + 2 * grow,
                        kTransH + kWallH + 2 * grow);
    };
    Glow(cr, kHouseX, kHouseY, 95, Hex(0xc08a30), 0.16);
    footprint(0, 0, 6);
    SetColor(cr, Hex(0x3a3a2c));
    cairo_fill(cr);
    footprint(0, 0, 5);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, Hex(0x22241a));
    cairo_stroke(cr);
    footprint(11, 14, 0);
    SetColor(cr, Hex(0x040c06), 0.6);
    cairo_fill(cr);
    for (int part = 0; part < 2; ++part) {
        double w = part ? kTransW : kNaveW, h = part ? kTransH : kNaveH;
        double x0 = kHouseX - w / 2, y1 = kHouseY + h / 2;
        cairo_rectangle(cr, x0, y1, w, kWallH);
        FillWithGradient(cr, LinearGradient(0, y1, 0, y1 + kWallH, {{0, Hex(0x2e3a2c)}, {1, Hex(0x1a2218)}}));
        for (double wx = x0 + 3; wx < x0 + w - 3; wx += 6) {
            cairo_rectangle(cr, wx, y1 + 1.5, 3.6, kWallH - 3);
            SetColor(cr, Mix(Hex(0x8a6a2a), Hex(0xd8a048), HashUnit(int(wx), part, 247)), 0.8);
            cairo_fill(cr);
        }
    }
    // Lit doors at both ends of the nave, where the trail comes in.
    for (int end = 0; end < 2; ++end) {
        double dy = end ? kHouseY + kNaveH / 2 + kWallH : kHouseY - kNaveH / 2;
        Glow(cr, kHouseX, dy, 14, Hex(0xffb040), 0.45);
    }
    PaintPixels(sheet, int(kHouseX - kTransW / 2), int(kHouseY - kNaveH / 2), int(kTransW) + 1, int(kNaveH) + 1,
                GreenhouseRoofPixel);
    return SaveSheet(sheet, folder);
}

// ---- Stage 3: holy city --------------------------------------------------------------

// A dome seen from above: gilded, its ribs and lantern, lit from the upper left.
void Dome(cairo_t* cr, double cx, double cy, double radius, double height) {
    cairo_arc(cr, cx + height * 0.6, cy + height * 0.8, radius, 0, 2 * kPi);
    SetColor(cr, Hex(0x140e1e), 0.6);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(cx - radius * 0.4, cy - radius * 0.45, radius * 1.5,
                                        {{0, Hex(0xd8b860)}, {0.45, Hex(0x9a7430)}, {1, Hex(0x4a3018)}}));
    int ribs = radius > 16 ? 12 : 8;
    for (int k = 0; k < ribs; ++k) {
        double ang = k * 2 * kPi / ribs;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::cos(ang), cy + radius * std::sin(ang));
    }
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, Hex(0x5a4020), 0.7);
    cairo_stroke(cr);
    cairo_arc(cr, cx - 1, cy - 1, radius * 0.18, 0, 2 * kPi);
    SetColor(cr, Hex(0xe8d090));
    cairo_fill(cr);
}

// A block of the city: walls and a roof of the given kind, its shadow as
// long as it is tall.
void CityBlock(cairo_t* cr, double x, double y, double w, double h, int kind, double height, double tone) {
    cairo_rectangle(cr, x + height * 0.6, y + height * 0.8, w, h);
    SetColor(cr, Hex(0x140e1e), 0.6);
    cairo_fill(cr);
    Rgb wall = Mix(Hex(0x7a6e6a), Hex(0x948478), tone);
    cairo_rectangle(cr, x, y, w, h);
    FillWithGradient(cr, LinearGradient(x, y, x + w, y + h, {{0, wall}, {1, Darken(wall, 0.35)}}));
    double cx = x + w / 2, cy = y + h / 2;
    switch (kind) {
        case 0: {  // a courtyard with a fountain and trees in its corners
            cairo_rectangle(cr, x + 6, y + 6, w - 12, h - 12);
            SetColor(cr, Hex(0x3e4a3a));
            cairo_fill(cr);
            cairo_arc(cr, cx, cy, std::min(w, h) * 0.14, 0, 2 * kPi);
            SetColor(cr, Hex(0x3a6a7a));
            cairo_fill(cr);
            for (int q = 0; q < 4; ++q) {
                cairo_arc(cr, x + 10 + (q % 2) * (w - 20), y + 10 + (q / 2) * (h - 20), 3.2, 0, 2 * kPi);
                SetColor(cr, Hex(0x2a4a2c));
                cairo_fill(cr);
            }
            break;
        }
        case 1:  // a chapel with its dome
            Dome(cr, cx, cy, std::min(w, h) * 0.34, height * 0.5);
            break;
        case 2: {  // a pitched roof, tiled, with its ridge
            bool across = w >= h;
            for (int half = 0; half < 2; ++half) {
                if (across) cairo_rectangle(cr, x + 2, y + 2 + half * (h / 2 - 1), w - 4, h / 2 - 2);
                else cairo_rectangle(cr, x + 2 + half * (w / 2 - 1), y + 2, w / 2 - 2, h - 4);
                SetColor(cr, half ? Hex(0x4a3446) : Hex(0x6a4a5a));
                cairo_fill(cr);
            }
            cairo_set_line_width(cr, 0.6);
            SetColor(cr, Hex(0x2a1a2a), 0.5);
            for (double t = 4; t < (across ? w : h) - 2; t += 4) {
                if (across) cairo_move_to(cr, x + t, y + 3), cairo_line_to(cr, x + t, y + h - 3);
                else cairo_move_to(cr, x + 3, y + t), cairo_line_to(cr, x + w - 3, y + t);
            }
            cairo_stroke(cr);
            if (across) cairo_rectangle(cr, x + 2, y + h / 2 - 1, w - 4, 2);
            else cairo_rectangle(cr, x + w / 2 - 1, y + 2, 2, h - 4);
            SetColor(cr, Hex(0xa08a60));
            cairo_fill(cr);
            break;
        }
        case 3:  // a cloister garden of four beds
            for (int q = 0; q < 4; ++q) {
                cairo_rectangle(cr, x + 5 + (q % 2) * (w / 2 - 2), y + 5 + (q / 2) * (h / 2 - 2), w / 2 - 8, h / 2 - 8);
                SetColor(cr, Hex(0x2e4a30));
                cairo_fill(cr);
            }
            break;
        default: {  // a bell tower, square and tall
            double side = std::min(w, h) * 0.45;
            cairo_rectangle(cr, cx - side / 2 + height * 0.9, cy - side / 2 + height * 1.2, side, side);
            SetColor(cr, Hex(0x140e1e), 0.55);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - side / 2, cy - side / 2, side, side);
            FillWithGradient(cr, LinearGradient(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2,
                                                {{0, Hex(0xa8988a)}, {1, Hex(0x5a4e58)}}));
            DiamondPath(cr, cx, cy, side * 0.35, side * 0.35);
            SetColor(cr, Hex(0xb89a58));
            cairo_fill(cr);
            break;
        }
    }
}

struct Point {
    double x, y;
};

// The canal's course, t from 0 at the right edge to 1 at the left; it never
// reaches the top or the bottom, so the picture still tiles.
Point CanalPoint(double t) { return {300 - 300 * t, 190 + 140 * t + 28 * std::sin(kPi * t * 1.5)}; }

// Whether a block would stand in the canal.
bool NearCanal(double x, double y, double w, double h) {
    for (int k = 0; k <= 120; ++k) {
        Point p = CanalPoint(k / 120.0);
        if (p.x > x - 8 && p.x < x + w + 8 && p.y > y - 8 && p.y < y + h + 8) return true;
    }
    return false;
}

int DrawHolyCity(const std::string& folder) {
    Sheet sheet = MakeSheet("stage2_back");
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 15, y / 12.5, 20, 32, 3, 301);
        double wear = FractalNoise(x / 60, y / 50, 5, 8, 3, 305);
        // Paving: square flags with thin joints, worn paler in places.
        double jx = std::fmod(x, 10.0), jy = std::fmod(y, 10.0);
        double joint = (jx < 1 || jy < 1) ? 0.8 : 1.0;
        Rgb c = Mix(Hex(0x4a4050), Hex(0x5a5060), n);
        c = Mix(c, Hex(0x6a6070), SmoothStep(0.55, 0.8, wear) * 0.5);
        Put(r, g, b, a, Scale(c, joint));
    });
    cairo_t* cr = sheet.cr;
    // Rows of blocks of different depths (they add up to 400), each row
    // split into plots of its own widths, so no two streets line up alike.
    const double rows[] = {44, 58, 36, 70, 48, 40, 62, 42};
    KitRandom rnd(303);
    double y = 0;
    for (int row = 0; row < 8; ++row) {
        double depth = rows[row];
        double x = 0;
        while (x < kW - 20) {
            double w = std::min(rnd.Range(34, 78), kW - x);
            if (kW - x - w < 28) w = kW - x;
            double street = rnd.Range(5, 9);
            // The cathedral square: one great dome over a plaza, once in the city.
            if (row == 3 && x < 120 && x + w > 120) {
                double px = x + 4, pw = w + 40 > kW - x ? w : w + 40;
                cairo_rectangle(cr, px, y + 5, pw - street, depth - 10);
                SetColor(cr, Hex(0x5e5466));
                cairo_fill(cr);
                for (int ring = 3; ring >= 1; --ring) Ring(cr, px + (pw - street) / 2, y + depth / 2, ring * 9.0, 0.8, Hex(0x7a6e78), 0.6);
                Dome(cr, px + (pw - street) / 2, y + depth / 2, 25, 8);
                x += pw;
                continue;
            }
            int kind = rnd.Int(5);
            double height = kind == 4 ? rnd.Range(8, 12) : rnd.Range(2, 6);
            // Nothing is built on the canal.
            if (!NearCanal(x + street / 2, y + 4, w - street, depth - 8))
                CityBlock(cr, x + street / 2, y + 4, w - street, depth - 8, kind, height, HashUnit(row, int(x), 307));
            x += w;
        }
        // Lamps along the street below the row, a warm glint each.
        for (double lx = rnd.Range(10, 40); lx < kW; lx += rnd.Range(40, 80))
            Wrapped(cr, [&] { Glow(cr, lx, y + depth - 1, 6, Hex(0xffc060), 0.45); });
        y += depth;
    }
    // The canal, crossing the city from the right edge to the left, with two bridges.
    cairo_move_to(cr, CanalPoint(0).x, CanalPoint(0).y);
    for (int k = 1; k <= 60; ++k) cairo_line_to(cr, CanalPoint(k / 60.0).x, CanalPoint(k / 60.0).y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 14);
    SetColor(cr, Hex(0x2a2a3a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    SetColor(cr, Hex(0x1e4a5a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x4a7a8a), 0.5);
    cairo_stroke(cr);
    for (double t : {0.3, 0.72}) {
        Point at = CanalPoint(t), ahead = CanalPoint(t + 0.01);
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_rotate(cr, std::atan2(ahead.y - at.y, ahead.x - at.x) + kPi / 2);
        cairo_rectangle(cr, -10, -3, 20, 6);
        SetColor(cr, Hex(0x8a7e74));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Dimmed as a whole: gold domes must not compete with the score coins.
    PaintPixels(sheet, 0, 0, kW, kH, [](double, double, double* r, double* g, double* b, double* a) {
        *r = 0.05;
        *g = 0.03;
        *b = 0.1;
        *a = 0.22;
    });
    return SaveSheet(sheet, folder);
}

// ---- Stage 4: snowfield ----------------------------------------------------------------

void Pine(cairo_t* cr, double x, double y, double size) {
    cairo_arc(cr, x + size * 0.4, y + size * 0.5, size * 0.9, 0, 2 * kPi);
    SetColor(cr, Hex(0x2a3448), 0.45);
    cairo_fill(cr);
    StarPath(cr, x, y, size, size * 0.45, 7, 0);
    SetColor(cr, Hex(0x18342c));
    cairo_fill(cr);
    StarPath(cr, x - size * 0.12, y - size * 0.12, size * 0.55, size * 0.25, 7, 20);
    SetColor(cr, Hex(0x8a98a8));
    cairo_fill(cr);
}

// The snow's rolling ground, wrapping every 400 rows.
double SnowHeight(double x, double y) { return FractalNoise(x / 70, y / 66.666666666666671, 5, 6, 4, 421); }

// A frozen stream winding down the field, seamless top to bottom.
double StreamX(double y) { return 205 + 55 * std::sin(2 * kPi * y / kH) + 16 * std::sin(6 * kPi * y / kH + 1.0); }

int DrawSnowfield(const std::string& folder) {
    Sheet sheet = MakeSheet("stage4_back");
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 50, y / 50, 6, 8, 5, 401);
        double drift = FractalNoise(x / 10, y / 25, 30, 16, 2, 403);
        // Snow in the shade of dusk: bright enough to read as snow, dark enough for the pale shots.
        Rgb c = Mix(Hex(0x4e586c), Hex(0x6c768a), n * 0.7 + drift * 0.3);
        // Drifts and hollows lit from the upper left, and wind-cut ridges on the slant.
        double slope = SnowHeight(x - 2, y - 2) - SnowHeight(x + 2, y + 2);
        c = Scale(c, std::clamp(0.96 + 3.5 * slope, 0.82, 1.08));
        double streaks = FractalNoise((x + 0.5 * y) / 4, y / 40, 25, 10, 2, 425);
        c = Scale(c, 0.96 + 0.08 * SmoothStep(0.55, 0.75, streaks));
        double lake = FractalNoise(x / 75, y / 66.666666666666671, 4, 6, 4, 405);
        if (lake > 0.6) {
            double ice = SmoothStep(0.6, 0.64, lake);
            double crack = std::exp(-std::pow((FractalNoise(x / 25, y / 25, 12, 16, 3, 407) - 0.5) / 0.012, 2));
            Rgb frozen = Mix(Hex(0x284e6e), Hex(0x3a6a8a), SmoothStep(0.64, 0.8, lake));
            frozen = Mix(frozen, Hex(0x8ab0c8), crack * 0.7);
            c = Mix(c, frozen, ice);
            c = Mix(c, Hex(0x9aa8b8), 0.5 * std::exp(-std::pow((lake - 0.605) / 0.008, 2)));
        }
        // The stream: dark ice between snowy banks.
        double d = std::fabs(x - StreamX(y));
        if (d < 7) c = Mix(c, Mix(Hex(0x2a4a66), Hex(0x426a88), FractalNoise(x / 5, y / 20, 60, 20, 2, 427)), SmoothStep(7, 4, d));
        c = Mix(c, Hex(0x8a98ac), 0.35 * std::exp(-std::pow((d - 7.5) / 1.5, 2)));
        // Rocks breaking through, snow on their upper sides.
        double rock = FractalNoise(x / 14, y / 12.5, 22, 32, 3, 429);
        if (rock > 0.72 && lake < 0.58 && d > 10) {
            double lit = FractalNoise((x - 1.5) / 14, (y - 1.5) / 12.5, 22, 32, 3, 429) - rock;
            Rgb stone = Mix(Hex(0x3a3e48), Hex(0x8a94a4), SmoothStep(-0.01, 0.03, lit));
            c = Mix(c, stone, SmoothStep(0.72, 0.75, rock));
        }
        Put(r, g, b, a, c);
    });
    cairo_t* cr = sheet.cr;
    KitRandom rnd(409);
    for (int gy = 0; gy < 40; ++gy) {
        for (int gx = 0; gx < 30; ++gx) {
            double x = gx * 10 + rnd.Range(0, 10), y = gy * 10 + rnd.Range(0, 10);
            double size = rnd.Range(4.5, 7.5);
            double forest = FractalNoise(x / 50, y / 50, 6, 8, 3, 411);
            double lake = FractalNoise(x / 75, y / 66.666666666666671, 4, 6, 4, 405);
            if (forest < 0.56 || lake > 0.57 || std::fabs(x - StreamX(y)) < 12) continue;
            Wrapped(cr, [&] { Pine(cr, x, y, size); });
        }
    }
    // Dusk over the whole field: the white and ice-blue machines must stand
    // well above the snow, not only by their outlines.
    PaintPixels(sheet, 0, 0, kW, kH, [](double, double, double* r, double* g, double* b, double* a) {
        *r = 0.03;
        *g = 0.04;
        *b = 0.09;
        *a = 0.33;
    });
    return SaveSheet(sheet, folder);
}

// ---- Stage 5: fortress ------------------------------------------------------------------

// Dark rusted deck plate: the grey machines and their red lights must stand
// well above it, so the plates stay in deep slate and rust and only the
// landmarks (gun pits, vents, hazard stripes, searchlight pools) are lit.
void HazardBand(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetColor(cr, Hex(0x1a1008));
    cairo_paint(cr);
    for (double s = -h; s < w + h; s += 8) {
        cairo_move_to(cr, x + s, y + h);
        cairo_line_to(cr, x + s + 4, y + h);
        cairo_line_to(cr, x + s + 4 + h, y);
        cairo_line_to(cr, x + s + h, y);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0x7a5a14), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A sunken gun pit: a ring wall, the hazard ring round its lip, the dark
// barrel of the emplacement and its red ready lamp.
void GunPit(cairo_t* cr, double x, double y, double radius, double aim) {
    cairo_arc(cr, x, y, radius + 5, 0, 2 * kPi);
    SetColor(cr, Hex(0x2e2a26));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, x, y, radius + 4, 0, 2 * kPi);
    cairo_arc_negative(cr, x, y, radius + 1, 2 * kPi, 0);
    cairo_clip(cr);
    for (int k = 0; k < 24; ++k) {
        double a = k * 2 * kPi / 24;
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, radius + 6, a, a + kPi / 24);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0x6a4a12), 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(x + radius * 0.3, y + radius * 0.3, radius * 1.2,
                                        {{0, Hex(0x1e2226)}, {1, Hex(0x0c0e12)}}));
    cairo_arc(cr, x, y, radius * 0.5, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(x - radius * 0.2, y - radius * 0.2, radius * 0.6,
                                        {{0, Hex(0x4a4e52)}, {1, Hex(0x1e2228)}}));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, aim);
    cairo_rectangle(cr, 0, -1.8, radius * 1.05, 3.6);
    SetColor(cr, Hex(0x2a2e34));
    cairo_fill(cr);
    cairo_restore(cr);
    Glow(cr, x - radius * 0.7, y + radius * 0.7, 6, Hex(0xff2a18), 0.55);
    cairo_arc(cr, x - radius * 0.7, y + radius * 0.7, 1.3, 0, 2 * kPi);
    SetColor(cr, Hex(0xd85a40));
    cairo_fill(cr);
}

// A vent grille with the red heat of the machinery showing through its slats.
void Vent(cairo_t* cr, double x, double y, double w, double h, double heat) {
    RoundedRectPath(cr, x - 1.5, y - 1.5, w + 3, h + 3, 2);
    SetColor(cr, Hex(0x34302c));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillWithGradient(cr, RadialGradient(x + w / 2, y + h / 2, std::max(w, h) * 0.6,
                                        {{0, Mix(Hex(0x1a0c0a), Hex(0x8a2210), heat)}, {1, Hex(0x120c0c)}}));
    for (double s = y + 2; s < y + h - 1; s += 3.5) {
        cairo_rectangle(cr, x + 1, s, w - 2, 1.4);
        SetColor(cr, Hex(0x2a2a2c));
        cairo_fill(cr);
    }
}

int DrawFortress(const std::string& folder) {
    Sheet sheet = MakeSheet("stage5_back");
    cairo_t* cr = sheet.cr;
    // Deck plates of uneven widths in each row, deep slate with rust in the
    // seams and stains where water has run.
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 25, y / 25, 12, 16, 4, 503);
        double stain = FractalNoise(x / 12, y / 40, 25, 10, 3, 505);
        int row = int(y / 40);
        double shift = HashUnit(row, 0, 507) * 60;
        double px = std::fmod(x + shift, 60.0), py = std::fmod(y, 40.0);
        double seam = std::min(std::min(px, 60 - px), std::min(py, 40 - py));
        double tone = HashUnit(int((x + shift) / 60), row, 509);
        Rgb c = Mix(Hex(0x1c2026), Hex(0x262a30), tone * 0.6 + n * 0.4);
        c = Mix(c, Hex(0x3a2418), SmoothStep(0.55, 0.8, stain) * 0.55);
        c = Mix(c, Hex(0x2a1810), SmoothStep(0.6, 0.85, n) * 0.5);
        // Plate edges: a lit upper-left lip, a dark lower-right seam.
        if (seam < 1.2) c = Scale(c, 0.55);
        else if (seam < 2.2 && (px < 2.2 || py < 2.2)) c = Scale(c, 1.25);
        Put(r, g, b, a, c);
    });
    // Rivets along the plate rows.
    for (int row = 0; row < 10; ++row) {
        double shift = HashUnit(row, 0, 507) * 60;
        for (double x = std::fmod(60 - shift, 60.0) - 60; x < kW + 60; x += 60)
            for (int k = 0; k < 4; ++k) {
                cairo_arc(cr, x + 5 + (k % 2) * 50, row * 40 + 5 + (k / 2) * 30, 1.1, 0, 2 * kPi);
                SetColor(cr, Hex(0x4a4c50), 0.8);
                cairo_fill(cr);
            }
    }
    // The wall's walkway down the middle, in its shadow, with hazard edges.
    cairo_rectangle(cr, 114, 0, 72, kH);
    SetColor(cr, Hex(0x121418));
    cairo_fill(cr);
    for (int k = 0; k < 20; ++k) {
        cairo_rectangle(cr, 116, k * 20 + 9, 68, 1);
        SetColor(cr, Hex(0x22262c));
        cairo_fill(cr);
    }
    HazardBand(cr, 109, 0, 5, kH, 0.6);
    HazardBand(cr, 186, 0, 5, kH, 0.6);
    // Pipes along both sides, rusted at their flanges; the left one takes a
    // branch off to the gun pit.
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 30 : 262;
        cairo_rectangle(cr, x - 7, 0, 14, kH);
        FillWithGradient(cr, LinearGradient(x - 7, 0, x + 7, 0, {{0, Hex(0x121418)}, {0.35, Hex(0x4a4e54)}, {1, Hex(0x101214)}}));
        for (int k = 0; k < 5; ++k) {
            double fy = k * 80 + (side ? 52 : 18);
            cairo_rectangle(cr, x - 9, fy, 18, 6);
            FillWithGradient(cr, LinearGradient(x - 9, 0, x + 9, 0, {{0, Hex(0x201410)}, {0.35, Hex(0x6a3a22)}, {1, Hex(0x1a100c)}}));
        }
    }
    cairo_rectangle(cr, 37, 96, 26, 10);
    FillWithGradient(cr, LinearGradient(0, 96, 0, 106, {{0, Hex(0x121418)}, {0.35, Hex(0x4a4e54)}, {1, Hex(0x101214)}}));
    // Landmarks, one of each down the tile so the repeat is not seen:
    // a gun pit, a great vent bank, a girder across the walkway, a lift
    // hatch in hazard stripes, and searchlight pools on the deck.
    GunPit(cr, 78, 100, 16, 0.6);
    GunPit(cr, 228, 318, 13, 2.4);
    for (int k = 0; k < 3; ++k) Vent(cr, 206 + k * 17, 120, 13, 34, 0.7 - 0.2 * k);
    Vent(cr, 52, 232, 30, 14, 0.45);
    Vent(cr, 214, 34, 22, 12, 0.3);
    // The girder: a lit steel beam across the whole wall, rust on its flanges.
    cairo_rectangle(cr, 0, 262, kW, 14);
    SetColor(cr, Hex(0x040806), 0.5);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 254, kW, 14);
    FillWithGradient(cr, LinearGradient(0, 254, 0, 268, {{0, Hex(0x4a4e52)}, {0.3, Hex(0x3a3e44)}, {1, Hex(0x1c1e22)}}));
    for (double x = 4; x < kW; x += 12) {
        cairo_move_to(cr, x, 256);
        cairo_line_to(cr, x + 6, 266);
        cairo_line_to(cr, x + 12, 256);
    }
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x16181c));
    cairo_stroke(cr);
    // The lift hatch on the walkway.
    HazardBand(cr, 126, 148, 48, 4, 0.75);
    HazardBand(cr, 126, 196, 48, 4, 0.75);
    cairo_rectangle(cr, 128, 152, 44, 44);
    FillWithGradient(cr, LinearGradient(128, 152, 172, 196, {{0, Hex(0x2a2e34)}, {1, Hex(0x16181c)}}));
    cairo_move_to(cr, 150, 152);
    cairo_line_to(cr, 150, 196);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x0c0e10));
    cairo_stroke(cr);
    // Warning lamps by the walkway.
    for (double ly : {20.0, 118.0, 226.0, 346.0}) {
        for (double lx : {104.0, 196.0}) {
            Glow(cr, lx, ly, 7, Hex(0xff2a18), 0.5);
            cairo_arc(cr, lx, ly, 1.5, 0, 2 * kPi);
            SetColor(cr, Hex(0xd8503a));
            cairo_fill(cr);
        }
    }
    // Pools of searchlight swept over the deck: cold, pale and soft.
    auto pool = [&](double x, double y, double rx, double ry, double alpha) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx / ry, 1.0);
        Glow(cr, 0, 0, ry, Hex(0xa8b0b8), alpha);
        cairo_restore(cr);
    };
    pool(86, 330, 34, 26, 0.2);
    pool(150, 40, 26, 22, 0.13);
    Wrapped(cr, [&] { pool(242, 392, 24, 20, 0.14); });
    return SaveSheet(sheet, folder);
}

// ---- Stage 5, second part: the inner sanctum ----------------------------------------------

// Black-violet flags: crimson only as thin light in the joints and in the
// carpet's edge lines, pale gold in small points, so every bullet colour,
// pink above all, stands well above the floor.
int DrawSanctum(const std::string& folder) {
    Sheet sheet = MakeSheet("stage5_2_back");
    cairo_t* cr = sheet.cr;
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 30, y / 25, 10, 16, 4, 601);
        double jx = std::fmod(x, 50.0), jy = std::fmod(y, 50.0);
        double joint = std::min(std::min(jx, 50 - jx), std::min(jy, 50 - jy));
        Rgb c = Mix(Hex(0x0e0a16), Hex(0x18102a), n);
        // A faint crimson line in the joints, brighter here and there.
        double pulse = 0.5 + 0.5 * std::sin((x + y) / 37.0);
        c = Mix(c, Hex(0x6a1030), (0.35 + 0.35 * pulse) * std::exp(-joint * joint / 0.35));
        Put(r, g, b, a, c);
    });
    // The processional carpet: deep violet, edged in thin crimson, its
    // gold runes small.
    cairo_rectangle(cr, 120, 0, 60, kH);
    SetColor(cr, Hex(0x1c0c22));
    cairo_fill(cr);
    for (double ex : {122.5, 177.5}) {
        cairo_move_to(cr, ex, 0);
        cairo_line_to(cr, ex, kH);
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, Hex(0x9a1a3a), 0.8);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 8; ++k) {
        double y = k * 50 + 25;
        DiamondPath(cr, 150, y, 11, 15);
        cairo_set_line_width(cr, 0.9);
        SetColor(cr, Hex(0x7a6a44), 0.7);
        cairo_stroke(cr);
        Glow(cr, 150, y, 8, Hex(0xa01838), 0.35);
        cairo_arc(cr, 150, y, 1.8, 0, 2 * kPi);
        SetColor(cr, Hex(0xb8a060), 0.8);
        cairo_fill(cr);
    }
    // Pillars in two rows, each a little different: dark stone with a
    // crimson glow at its foot and a gold boss.
    for (int k = 0; k < 4; ++k) {
        for (int side = 0; side < 2; ++side) {
            double x = side ? 250 : 50, y = k * 100 + 50 + (side ? 0 : 0);
            double size = 13 + 2 * HashUnit(k, side, 603);
            Glow(cr, x, y, 30, Hex(0x8a1030), 0.16);
            cairo_rectangle(cr, x - size + 3, y - size + 4, 2 * size, 2 * size);
            SetColor(cr, Hex(0x06040a), 0.6);
            cairo_fill(cr);
            cairo_rectangle(cr, x - size, y - size, 2 * size, 2 * size);
            FillWithGradient(cr, LinearGradient(x - size, 0, x + size, 0,
                                                side ? std::vector<ColorStop>{{0, Hex(0x2e2236)}, {1, Hex(0x140c1a)}}
                                                     : std::vector<ColorStop>{{0, Hex(0x140c1a)}, {1, Hex(0x2e2236)}}));
            cairo_rectangle(cr, x - size + 0.5, y - size + 0.5, 2 * size - 1, 2 * size - 1);
            cairo_set_line_width(cr, 1);
            SetColor(cr, Hex(0x6a1430), 0.7);
            cairo_stroke(cr);
            cairo_arc(cr, x, y, 4.5, 0, 2 * kPi);
            FillWithGradient(cr, RadialGradient(x - 1.5, y - 1.5, 5, {{0, Hex(0x9a8450)}, {1, Hex(0x3a2c18)}}));
        }
    }
    // Braziers between the pillars, one row in four, and a crimson sigil
    // inlaid across the floor once in the tile.
    for (double by : {100.0, 300.0})
        for (double bx : {50.0, 250.0}) {
            Glow(cr, bx, by, 12, Hex(0xc02040), 0.35);
            cairo_arc(cr, bx, by, 2.2, 0, 2 * kPi);
            SetColor(cr, Hex(0xd89a60), 0.9);
            cairo_fill(cr);
        }
    for (int side = 0; side < 2; ++side) {
        double cx = side ? 212 : 80, cy = side ? 300 : 200;
        Ring(cr, cx, cy, 17, 0.8, Hex(0x7a1434), 0.7);
        StarPath(cr, cx, cy, 15, 6, 6, side * 30);
        cairo_set_line_width(cr, 0.8);
        SetColor(cr, Hex(0x6a1430), 0.6);
        cairo_stroke(cr);
    }
    // The dais across the carpet, once in the hall: a raised slab with
    // gold-lined steps and a crimson light on its altar stone.
    cairo_rectangle(cr, 104, 194, 96, 26);
    SetColor(cr, Hex(0x06040a), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, 100, 188, 100, 26);
    FillWithGradient(cr, LinearGradient(0, 188, 0, 214, {{0, Hex(0x2a1e34)}, {1, Hex(0x140c1c)}}));
    for (double inset : {1.5, 6.5}) {
        cairo_rectangle(cr, 100 + inset, 188 + inset, 100 - 2 * inset, 26 - 2 * inset);
        cairo_set_line_width(cr, 0.8);
        SetColor(cr, Hex(0x8a7446), 0.6);
        cairo_stroke(cr);
    }
    Glow(cr, 150, 201, 16, Hex(0xb01838), 0.4);
    cairo_rectangle(cr, 143, 197, 14, 8);
    SetColor(cr, Hex(0x3a2a44));
    cairo_fill(cr);
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawBackgroundPictures(const std::string& folder) {
    int failed = DrawCoast(folder);
    failed |= DrawJungle(folder);
    failed |= DrawHolyCity(folder);
    failed |= DrawSnowfield(folder);
    failed |= DrawFortress(folder);
    failed |= DrawSanctum(folder);
    return failed;
}
