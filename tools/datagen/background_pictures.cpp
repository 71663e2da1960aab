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

int DrawCoast(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    const Rgb deep = Hex(0x0c2a52), sea = Hex(0x14507c), shallow = Hex(0x1c7888), lagoon = Hex(0x2a9098);
    const Rgb sand = Hex(0x9a8a62), grass = Hex(0x2e6a34), forest = Hex(0x1a4626), rock = Hex(0x4a5046);
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 60, y / 50, 5, 8, 5, 101);
        double e = n - 0.57;
        double ripple = FractalNoise(x / 12.5, y / 10, 24, 40, 2, 103);
        Rgb c;
        if (e < -0.05) c = Mix(deep, sea, SmoothStep(-0.25, -0.05, e));
        else if (e < 0) c = Mix(shallow, lagoon, SmoothStep(-0.05, 0, e));
        else if (e < 0.018) c = sand;
        else {
            double f = FractalNoise(x / 15, y / 12.5, 20, 32, 3, 107);
            c = Mix(grass, forest, SmoothStep(0.4, 0.65, f));
            if (e > 0.14) c = Mix(c, rock, SmoothStep(0.14, 0.2, e));
        }
        if (e < 0) c = Scale(c, 0.85 + 0.3 * ripple);
        // Surf where the sea meets the sand.
        double surf = std::exp(-std::pow((e + 0.006) / 0.006, 2));
        c = Mix(c, Hex(0x8ab8c0), surf * 0.6);
        // Clouds drifting over, with their shadows cast down-right on the land and sea.
        // Scattered banks of cloud, their shadows cast down-right.
        double cloud = SmoothStep(0.6, 0.78, FractalNoise(x / 50, y / 50, 6, 8, 4, 113));
        double shade = SmoothStep(0.6, 0.78, FractalNoise((x - 14) / 50, (y - 20) / 50, 6, 8, 4, 113));
        c = Scale(c, 1 - 0.3 * shade);
        c = Mix(c, Hex(0x8a94a4), cloud * 0.7);
        // A little greyer and darker than the raw colours, so the ship and the bullets lead.
        c = Scale(Mix(c, Rgb{Luma(c), Luma(c), Luma(c)}, 0.18), 0.86);
        Put(r, g, b, a, c);
    });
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

int DrawHolyCity(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 15, y / 12.5, 20, 32, 3, 301);
        // Paving: square flags with thin joints.
        double jx = std::fmod(x, 10.0), jy = std::fmod(y, 10.0);
        double joint = (jx < 1 || jy < 1) ? 0.8 : 1.0;
        Put(r, g, b, a, Scale(Mix(Hex(0x4a4050), Hex(0x5a5060), n), joint));
    });
    cairo_t* cr = sheet.cr;
    KitRandom rnd(303);
    // Blocks of 60 x 50: five across, eight down, so the grid repeats every 400 rows.
    for (int by = 0; by < 8; ++by) {
        for (int bx = 0; bx < 5; ++bx) {
            double x = bx * 60 + 6, y = by * 50 + 6, w = 48, h = 38;
            int kind = rnd.Int(4);
            if (bx == 2 && (by == 2 || by == 6)) kind = 4;  // two great domes on the main street
            double cx = x + w / 2, cy = y + h / 2;
            // Walls and roofs, seen from above, with a shadow to the lower right.
            cairo_rectangle(cr, x + 3, y + 4, w, h);
            SetColor(cr, Hex(0x1e1628), 0.6);
            cairo_fill(cr);
            cairo_rectangle(cr, x, y, w, h);
            FillWithGradient(cr, LinearGradient(x, y, x + w, y + h, {{0, Hex(0x8a7e74)}, {1, Hex(0x5a4e58)}}));
            if (kind == 0) {
                // A courtyard with a fountain.
                cairo_rectangle(cr, x + 10, y + 8, w - 20, h - 16);
                SetColor(cr, Hex(0x3e4a3a));
                cairo_fill(cr);
                cairo_arc(cr, cx, cy, 5, 0, 2 * kPi);
                SetColor(cr, Hex(0x3a6a7a));
                cairo_fill(cr);
            } else if (kind == 1 || kind == 4) {
                double radius = kind == 4 ? 22 : 14;
                cairo_arc(cr, cx + 2, cy + 3, radius, 0, 2 * kPi);
                SetColor(cr, Hex(0x1e1628), 0.6);
                cairo_fill(cr);
                cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
                FillWithGradient(cr, RadialGradient(cx - radius * 0.4, cy - radius * 0.45, radius * 1.5,
                                                    {{0, Hex(0xd8b860)}, {0.45, Hex(0x9a7430)}, {1, Hex(0x4a3018)}}));
                for (int k = 0; k < 8; ++k) {
                    double ang = k * kPi / 4;
                    cairo_move_to(cr, cx, cy);
                    cairo_line_to(cr, cx + radius * std::cos(ang), cy + radius * std::sin(ang));
                }
                cairo_set_line_width(cr, 0.8);
                SetColor(cr, Hex(0x5a4020), 0.7);
                cairo_stroke(cr);
                cairo_arc(cr, cx - 1, cy - 1, 2.5, 0, 2 * kPi);
                SetColor(cr, Hex(0xe8d090));
                cairo_fill(cr);
            } else if (kind == 2) {
                // A pitched roof with its ridge.
                cairo_rectangle(cr, x + 2, y + 2, w - 4, h / 2 - 2);
                SetColor(cr, Hex(0x6a4a5a));
                cairo_fill(cr);
                cairo_rectangle(cr, x + 2, y + h / 2, w - 4, h / 2 - 2);
                SetColor(cr, Hex(0x4a3446));
                cairo_fill(cr);
                cairo_rectangle(cr, x + 2, y + h / 2 - 1, w - 4, 2);
                SetColor(cr, Hex(0xa08a60));
                cairo_fill(cr);
            } else {
                // A cloister garden of four beds.
                for (int q = 0; q < 4; ++q) {
                    cairo_rectangle(cr, x + 6 + (q % 2) * 19, y + 5 + (q / 2) * 15, 16, 12);
                    SetColor(cr, Hex(0x2e4a30));
                    cairo_fill(cr);
                }
            }
            // Lamps at the street corners, a warm glint each.
            Wrapped(cr, [&] { Glow(cr, x - 3, y - 3, 6, Hex(0xffc060), 0.45); });
        }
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

int DrawSnowfield(const std::string& folder) {
    Sheet sheet = MakeSheet(kW, kH);
    PaintPixels(sheet, 0, 0, kW, kH, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 50, y / 50, 6, 8, 5, 401);
        double drift = FractalNoise(x / 10, y / 25, 30, 16, 2, 403);
        // Snow in the shade of dusk: bright enough to read as snow, dark enough for the pale shots.
        Rgb c = Mix(Hex(0x4e586c), Hex(0x6c768a), n * 0.7 + drift * 0.3);
        double lake = FractalNoise(x / 75, y / 66.666666666666671, 4, 6, 4, 405);
        if (lake > 0.6) {
            double ice = SmoothStep(0.6, 0.64, lake);
            double crack = std::exp(-std::pow((FractalNoise(x / 25, y / 25, 12, 16, 3, 407) - 0.5) / 0.012, 2));
            Rgb frozen = Mix(Hex(0x284e6e), Hex(0x3a6a8a), SmoothStep(0.64, 0.8, lake));
            frozen = Mix(frozen, Hex(0x8ab0c8), crack * 0.7);
            c = Mix(c, frozen, ice);
            c = Mix(c, Hex(0x9aa8b8), 0.5 * std::exp(-std::pow((lake - 0.605) / 0.008, 2)));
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
            if (forest < 0.56 || lake > 0.57) continue;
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
