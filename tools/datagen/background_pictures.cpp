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
constexpr int kW = 300;
constexpr int kH = 400;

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
    Sheet sheet = MakeSheet(kW, kH);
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
    return SaveSheet(sheet, folder, "stage1_back");
}

// ---- Stage 2: jungle ---------------------------------------------------------------

double RiverX(double y) { return 110 + 45 * std::sin(2 * kPi * y / kH) + 18 * std::sin(4 * kPi * y / kH + 1.3); }

int DrawJungle(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 30, y / 25, 10, 16, 4, 201);
        Rgb c = Mix(Hex(0x0e2a14), Hex(0x24502a), n);
        double d = std::fabs(x - RiverX(y));
        if (d < 17) {
            double shimmer = FractalNoise(x / 6, y / 20, 50, 20, 2, 203);
            c = Mix(Hex(0x1a4a50), Hex(0x2a6a6a), shimmer);
            c = Mix(c, Hex(0x6a9a70), 0.35 * std::exp(-std::pow((d - 15) / 2.0, 2)));
        } else if (d < 21) {
            c = Mix(Hex(0x4a3c22), c, (d - 17) / 4);
        }
        Put(r, g, b, a, c);
    });
    cairo_t* cr = sheet.cr;
    // Tree crowns on a jittered grid, clear of the river and the greenhouse.
    KitRandom rnd(205);
    for (int gy = 0; gy < 20; ++gy) {
        for (int gx = 0; gx < 15; ++gx) {
            double x = gx * 20 + rnd.Range(2, 18), y = gy * 20 + rnd.Range(2, 18);
            double radius = rnd.Range(8, 14);
            double tint = rnd.Unit();
            if (std::fabs(x - RiverX(y)) < 20 + radius * 0.6) continue;
            if (x > 178 && x < 278 && y > 118 && y < 262) continue;
            Rgb leaf = Mix(Hex(0x1e4a22), Hex(0x3a6a26), tint);
            Wrapped(cr, [&] {
                cairo_arc(cr, x + 2, y + 3, radius, 0, 2 * kPi);
                SetColor(cr, Hex(0x081a0c), 0.5);
                cairo_fill(cr);
                cairo_arc(cr, x, y, radius, 0, 2 * kPi);
                FillWithGradient(cr, RadialGradient(x - radius * 0.35, y - radius * 0.4, radius * 1.3,
                                                    {{0, Lighten(leaf, 0.25)}, {0.5, leaf}, {1, Darken(leaf, 0.5)}}));
                for (int k = 0; k < 4; ++k) {
                    double a = k * kPi / 2 + tint * 3;
                    cairo_arc(cr, x + radius * 0.5 * std::cos(a), y + radius * 0.5 * std::sin(a), radius * 0.35, 0, 2 * kPi);
                    SetColor(cr, Lighten(leaf, 0.12), 0.5);
                    cairo_fill(cr);
                }
            });
        }
    }
    // The greenhouse: a long glass hall with a domed middle, lit amber inside.
    double hx = 186, hy = 126, hw = 86, hh = 128;
    RoundedRectPath(cr, hx, hy, hw, hh, 10);
    FillWithGradient(cr, LinearGradient(hx, hy, hx + hw, hy + hh, {{0, Hex(0x2a5a48)}, {0.5, Hex(0x406a40)}, {1, Hex(0x24483a)}}));
    for (int k = 0; k < 9; ++k) {
        KitRandom plants(220 + k);
        cairo_arc(cr, hx + 12 + plants.Range(0, hw - 24), hy + 12 + plants.Range(0, hh - 24), plants.Range(5, 9), 0, 2 * kPi);
        SetColor(cr, Hex(0x2e6a2a), 0.9);
        cairo_fill(cr);
    }
    Glow(cr, hx + hw / 2, hy + hh / 2, 60, Hex(0xd0a040), 0.25);
    cairo_arc(cr, hx + hw / 2, hy + hh / 2, 30, 0, 2 * kPi);
    SetColor(cr, Hex(0x5a8a78), 0.45);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, Hex(0x9ac0a8), 0.55);
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, hx + i * hw / 6, hy + 2);
        cairo_line_to(cr, hx + i * hw / 6, hy + hh - 2);
    }
    for (int j = 1; j < 8; ++j) {
        cairo_move_to(cr, hx + 2, hy + j * hh / 8);
        cairo_line_to(cr, hx + hw - 2, hy + j * hh / 8);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_move_to(cr, hx + hw / 2, hy + hh / 2);
        cairo_line_to(cr, hx + hw / 2 + 30 * std::cos(a), hy + hh / 2 + 30 * std::sin(a));
    }
    Ring(cr, hx + hw / 2, hy + hh / 2, 30, 1.6, Hex(0xb0d0b8), 0.6);
    Ring(cr, hx + hw / 2, hy + hh / 2, 15, 1.0, Hex(0xb0d0b8), 0.5);
    SetColor(cr, Hex(0x9ac0a8), 0.5);
    cairo_stroke(cr);
    RoundedRectPath(cr, hx, hy, hw, hh, 10);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x8aa890), 0.8);
    cairo_stroke(cr);
    return SaveSheet(sheet, folder, "stage3_back");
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
    Sheet sheet = MakeSheet(kW, kH);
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
    return SaveSheet(sheet, folder, "stage2_back");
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
    Sheet sheet = MakeSheet(kW, kH);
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
    return SaveSheet(sheet, folder, "stage4_back");
}

// ---- Stage 5: fortress ------------------------------------------------------------------

int DrawFortress(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    cairo_t* cr = sheet.cr;
    SetColor(cr, Hex(0x2a3038));
    cairo_paint(cr);
    // Armour plates, 50 x 50, each bevelled, with rivets at the corners.
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 6; ++px) {
            double x = px * 50, y = py * 50;
            double tone = HashUnit(px, py, 501);
            BevelPanel(cr, x + 1, y + 1, 48, 48, 2, Mix(Hex(0x343c46), Hex(0x424a54), tone), Hex(0x6a7480), Hex(0x141a22), 1.5);
            for (int k = 0; k < 4; ++k) {
                cairo_arc(cr, x + 6 + (k % 2) * 38, y + 6 + (k / 2) * 38, 1.6, 0, 2 * kPi);
                SetColor(cr, Hex(0x7a8490));
                cairo_fill(cr);
            }
        }
    // The wall's walkway down the middle, with hazard edges.
    cairo_rectangle(cr, 112, 0, 76, kH);
    SetColor(cr, Hex(0x262a30));
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 108 : 186;
        cairo_save(cr);
        cairo_rectangle(cr, x, 0, 6, kH);
        cairo_clip(cr);
        SetColor(cr, Hex(0x3a1a14));
        cairo_paint(cr);
        for (int k = 0; k < 42; ++k) {
            cairo_move_to(cr, x, k * 10.0);
            cairo_line_to(cr, x + 6, k * 10.0 - 6);
            cairo_line_to(cr, x + 6, k * 10.0 - 1);
            cairo_line_to(cr, x, k * 10.0 + 5);
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0x8a5a18));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (int k = 0; k < 8; ++k) {
        double y = k * 50 + 25;
        cairo_rectangle(cr, 130, y - 2, 40, 4);
        SetColor(cr, Hex(0x4a525c));
        cairo_fill(cr);
    }
    // Pipes along both sides, with their joints.
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 34 : 256;
        cairo_rectangle(cr, x - 8, 0, 16, kH);
        FillWithGradient(cr, LinearGradient(x - 8, 0, x + 8, 0, {{0, Hex(0x1e242c)}, {0.35, Hex(0x6a727c)}, {1, Hex(0x1a1e24)}}));
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, x - 10, k * 100 + 40, 20, 8);
            FillWithGradient(cr, LinearGradient(x - 10, 0, x + 10, 0, {{0, Hex(0x2a1e18)}, {0.35, Hex(0x8a5a3a)}, {1, Hex(0x2a1a14)}}));
        }
    }
    // Vents and warning lamps.
    for (int k = 0; k < 4; ++k) {
        double x = k % 2 ? 220 : 70, y = k * 100 + 80;
        RoundedRectPath(cr, x - 14, y - 10, 28, 20, 3);
        SetColor(cr, Hex(0x1a1e24));
        cairo_fill(cr);
        for (int s = 0; s < 5; ++s) {
            cairo_rectangle(cr, x - 11, y - 8 + s * 3.6, 22, 1.6);
            SetColor(cr, Hex(0x4a525c));
            cairo_fill(cr);
        }
        Glow(cr, x + 18, y - 12, 8, Hex(0xff3020), 0.6);
        cairo_arc(cr, x + 18, y - 12, 1.8, 0, 2 * kPi);
        SetColor(cr, Hex(0xff8a70));
        cairo_fill(cr);
    }
    // Pools of searchlight on the deck.
    Glow(cr, 150, 130, 46, Hex(0xd8d0a0), 0.18);
    Wrapped(cr, [&] { Glow(cr, 150, 360, 40, Hex(0xd8d0a0), 0.15); });
    // Grime.
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 25, y / 25, 12, 16, 4, 503);
        *r = 0.08;
        *g = 0.06;
        *b = 0.05;
        *a = SmoothStep(0.5, 0.8, n) * 0.45;
    });
    return SaveSheet(sheet, folder, "stage5_back");
}

// ---- Stage 5, second part: the inner sanctum ----------------------------------------------

int DrawSanctum(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    cairo_t* cr = sheet.cr;
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 30, y / 25, 10, 16, 4, 601);
        double jx = std::fmod(x, 50.0), jy = std::fmod(y, 50.0);
        double joint = std::min(std::min(jx, 50 - jx), std::min(jy, 50 - jy));
        Rgb c = Mix(Hex(0x1a1024), Hex(0x2a1a36), n);
        // Crimson light runs in the joints between the flags.
        c = Mix(c, Hex(0x8a1030), 0.7 * std::exp(-joint * joint / 1.2));
        Put(r, g, b, a, c);
    });
    // The processional carpet with a pale gold border and runes.
    cairo_rectangle(cr, 118, 0, 64, kH);
    SetColor(cr, Hex(0x4a0c1e));
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        cairo_rectangle(cr, side ? 176 : 120, 0, 4, kH);
        SetColor(cr, Hex(0x9a8450));
        cairo_fill(cr);
    }
    for (int k = 0; k < 8; ++k) {
        double y = k * 50 + 25;
        DiamondPath(cr, 150, y, 14, 18);
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Hex(0xb09a60), 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, 150, y, 4, 0, 2 * kPi);
        SetColor(cr, Hex(0xc82a48), 0.9);
        cairo_fill(cr);
    }
    // Pillars in two rows, lit from the carpet side.
    for (int k = 0; k < 4; ++k) {
        for (int side = 0; side < 2; ++side) {
            double x = side ? 250 : 50, y = k * 100 + 50;
            Glow(cr, x, y, 34, Hex(0xc02040), 0.25);
            cairo_rectangle(cr, x - 13, y - 13 + 4, 30, 30);
            SetColor(cr, Hex(0x0e0816), 0.6);
            cairo_fill(cr);
            cairo_rectangle(cr, x - 15, y - 15, 30, 30);
            FillWithGradient(cr, LinearGradient(x - 15, 0, x + 15, 0,
                                                side ? std::vector<ColorStop>{{0, Hex(0x5a4a6a)}, {1, Hex(0x24182e)}}
                                                     : std::vector<ColorStop>{{0, Hex(0x24182e)}, {1, Hex(0x5a4a6a)}}));
            cairo_arc(cr, x, y, 8, 0, 2 * kPi);
            FillWithGradient(cr, RadialGradient(x - 2, y - 2, 9, {{0, Hex(0xd8c080)}, {1, Hex(0x6a5428)}}));
        }
    }
    return SaveSheet(sheet, folder, "stage5_2_back");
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
