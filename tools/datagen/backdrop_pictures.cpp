// Backdrops: the title night (title_back), the ranking crest (ranking_back),
// the darkening overlay (cl_back) and the turning seal of the last fights
// (stage5_3_back, 500 x 500, a disc that covers the field at any angle).
#include <algorithm>
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void Put(double* r, double* g, double* b, double* a, Rgb c, double alpha = 1.0) {
    *r = c.r;
    *g = c.g;
    *b = c.b;
    *a = alpha;
}

// A night over the tarn: stars, the moon, mountains round the hollow, the
// lake, and the walled capital on the near shore with its lights. The title,
// its menu and the screens dimmed over it (CONFIG, REPLAY MODE, RESULT,
// STAGE SELECT) write their rows from y 20 to 376 across nearly the whole
// width, so everything bright keeps out of that: the moon stands in the top
// right corner, over the logo's end and beside the headings, the lit windows
// along the bottom edge, and the stars behind the rows are faint.
constexpr int kPromptTop = 200;  // the prompt's glyph rows on the backdrop
constexpr int kPromptHeight = 16;
constexpr int kRowsTop = 16;      // the first glyph row of any screen, less some air
constexpr int kRowsBottom = 380;  // below the last one (EXIT ends at 376)

// Where the rows leave room for bright stars: the top strip and the corner
// beside the headings (the headers of REPLAY MODE start at y 60).
bool IsClearOfRows(double x, double y) { return y < kRowsTop || (x > 200 && y < 54) || y > kRowsBottom; }

int DrawTitleBack(const std::string& folder) {
    Sheet sheet = MakeSheet("title_back");
    const double horizon = 250;
    PaintPixels(sheet, 0, 0, 300, 400, [&](double x, double y, double* r, double* g, double* b, double* a) {
        Rgb c;
        if (y < horizon) {
            double t = y / horizon;
            c = Mix(Hex(0x0a0c2a), Hex(0x3a2458), t * t);
            double n = FractalNoise(x / 40, y / 40, 0, 0, 4, 701);
            c = Mix(c, Hex(0x4a3a7a), SmoothStep(0.55, 0.8, n) * 0.35 * (1 - t));
        } else {
            double t = (y - horizon) / (400 - horizon);
            c = Mix(Hex(0x1a1434), Hex(0x0c0c1e), t);
            double ripple = FractalNoise(x / 30, y / 4, 0, 0, 2, 703);
            c = Scale(c, 0.85 + 0.3 * ripple);
        }
        Put(r, g, b, a, c);
    });
    cairo_t* cr = sheet.cr;
    KitRandom rnd(705);
    for (int i = 0; i < 140; ++i) {
        double x = rnd.Range(0, 300), y = rnd.Range(0, horizon - 40);
        double s = rnd.Unit();
        const bool clear = IsClearOfRows(x, y);
        if (clear && s > 0.93) Glow(cr, x, y, 3.5, Hex(0xd8e0ff), 0.9);
        cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
        SetColor(cr, Hex(0xc8d0ff), clear ? 0.35 + 0.55 * s : 0.12 + 0.2 * s);
        cairo_fill(cr);
    }
    // The moon, high in the top right corner.
    const double moonX = 264, moonY = 24;
    Glow(cr, moonX, moonY, 26, Hex(0x8a90d8), 0.35);
    cairo_arc(cr, moonX, moonY, 11, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(moonX - 4, moonY - 4, 14, {{0, Hex(0xf4f2e0)}, {0.7, Hex(0xd8d6c8)}, {1, Hex(0xa8a8b8)}}));
    cairo_arc(cr, moonX - 4, moonY + 4, 2.3, 0, 2 * kPi);
    cairo_arc(cr, moonX + 5, moonY - 4, 1.6, 0, 2 * kPi);
    SetColor(cr, Hex(0xb8b6a8), 0.6);
    cairo_fill(cr);
    // Mountains ringing the hollow, far range paler.
    for (int range = 0; range < 2; ++range) {
        KitRandom m(707 + range);
        cairo_move_to(cr, 0, 400);
        double base = range == 0 ? 205 : 232;
        for (int i = 0; i <= 30; ++i) {
            double x = i * 10;
            double peak = (range == 0 ? 42 : 26) * (0.5 + 0.5 * std::sin(i * 0.7 + range * 2)) + m.Range(0, 12);
            cairo_line_to(cr, x, base - peak);
        }
        cairo_line_to(cr, 300, horizon);
        cairo_line_to(cr, 0, horizon);
        cairo_close_path(cr);
        SetColor(cr, range == 0 ? Hex(0x241c40) : Hex(0x181430));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, horizon - 8, 300, 8);
    SetColor(cr, Hex(0x120e26));
    cairo_fill(cr);
    // The capital on the near shore: roofs and towers below the last row,
    // dark against the warm haze of its own lights, lit windows and lamps
    // along its wall.
    const double quay = 390;
    PaintPixels(sheet, 0, kRowsBottom, 300, 400 - kRowsBottom, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double n = FractalNoise(x / 25, 0, 0, 0, 2, 713);
        Put(r, g, b, a, Mix(Hex(0x3a2040), Hex(0x6a3a38), n), SmoothStep(kRowsBottom, quay, y) * 0.9);
    });
    KitRandom c(709);
    for (int i = 0; i < 19; ++i) {
        double x = -6 + i * 17 + c.Range(-3, 3), w = c.Range(9, 15), h = c.Range(3, 8);
        if (i == 9) h = 9;
        const double top = std::max(quay - h, kRowsBottom + 2.0);
        cairo_rectangle(cr, x, top, w, 400 - top);
        SetColor(cr, Hex(0x100c22));
        cairo_fill(cr);
        cairo_move_to(cr, x - 1, top);
        cairo_line_to(cr, x + w / 2, top - 2.5);
        cairo_line_to(cr, x + w + 1, top);
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) {
            double wx = x + c.Range(2, w - 3), wy = c.Range(std::max(top + 2, 385.0), 396);
            cairo_rectangle(cr, wx, wy, 1.5, 2);
            SetColor(cr, Hex(0xffc870), 0.85);
            cairo_fill(cr);
            Glow(cr, wx + 0.7, wy + 1, 3, Hex(0xffb050), 0.3);
        }
    }
    cairo_rectangle(cr, 0, quay + 3, 300, 400 - quay - 3);
    SetColor(cr, Hex(0x120e26));
    cairo_fill(cr);
    for (int k = 0; k < 9; ++k) {
        double lx = 14 + 34 * k + c.Range(-4, 4);
        Glow(cr, lx, quay + 4, 3.5, Hex(0xffb050), 0.45);
        cairo_rectangle(cr, std::floor(lx), quay + 3, 1, 2);
        SetColor(cr, Hex(0xffd890), 0.9);
        cairo_fill(cr);
    }
    // A bank of dark mist lies in the hollow where "PRESS SHOT BUTTON" is
    // written (rows 200 to 215), so the pale letters stand on a calm dark
    // ground instead of on peaks, towers and the moon's glow.
    PaintPixels(sheet, 0, kPromptTop - 20, 300, kPromptHeight + 40, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double w = SmoothStep(kPromptTop - 20, kPromptTop - 7, y) * (1 - SmoothStep(kPromptTop + kPromptHeight + 7, kPromptTop + kPromptHeight + 20, y));
        double n = FractalNoise(x / 60, y / 12, 0, 0, 2, 711);
        Put(r, g, b, a, Mix(Hex(0x0b0a1c), Hex(0x16122c), n), w * (0.96 - 0.1 * n));
    });
    return SaveSheet(sheet, folder);
}

// Drawn at alpha 100 under the ranking: a wreath round a star.
int DrawRankingBack(const std::string& folder) {
    Sheet sheet = MakeSheet("ranking_back");
    PaintPixels(sheet, 0, 0, 300, 400, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double d = std::hypot(x - 150, y - 200) / 250;
        double n = FractalNoise(x / 50, y / 50, 0, 0, 4, 801);
        Put(r, g, b, a, Mix(Mix(Hex(0x2a2a6a), Hex(0x0e0e2a), d), Hex(0x3a3a8a), n * 0.3));
    });
    cairo_t* cr = sheet.cr;
    Glow(cr, 150, 200, 140, Hex(0x6a6ad8), 0.35);
    StarPath(cr, 150, 200, 70, 28, 5, 0);
    SetColor(cr, Hex(0x4a4aa0), 0.8);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 11; ++k) {
            double a = kPi / 2 + side * (0.35 + k * 0.23);
            double x = 150 + 110 * std::cos(a), y = 200 + 130 * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + side * 0.9);
            cairo_scale(cr, 12, 5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetColor(cr, Hex(0x8a8a40), 0.75);
            cairo_fill(cr);
        }
    }
    Ring(cr, 150, 200, 100, 1.5, Hex(0x8a8ad8), 0.6);
    return SaveSheet(sheet, folder);
}

// The darkening overlay: a deep blue, a little lighter in the middle, never black.
int DrawClearBack(const std::string& folder) {
    Sheet sheet = MakeSheet("cl_back");
    PaintPixels(sheet, 0, 0, 300, 400, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double d = std::hypot((x - 150) / 150, (y - 200) / 200);
        Rgb c = Mix(Hex(0x1c1a40), Hex(0x0e0c24), Clamp01(d));
        double grid = (std::fmod(x, 20.0) < 1 || std::fmod(y, 20.0) < 1) ? 1.12 : 1.0;
        Put(r, g, b, a, Scale(c, grid));
    });
    return SaveSheet(sheet, folder);
}

// The seal turning under the last fights: a translucent disc of radius 250
// (it covers the 300 x 400 field at any angle), rings of runes and a star.
// Black-violet, with crimson and pale gold only in thin lines and soft
// glows, so the pink bullets over it keep their rims.
int DrawSeal(const std::string& folder) {
    Sheet sheet = MakeSheet("stage5_3_back");
    PaintPixels(sheet, 0, 0, 500, 500, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double d = std::hypot(x - 250, y - 250);
        if (d > 250) return;
        double n = FractalNoise(x / 31.25, y / 31.25, 16, 16, 4, 901);
        Rgb c = Mix(Hex(0x0c0814), Hex(0x1e0c24), n * (1 - d / 250 * 0.5));
        Put(r, g, b, a, c, 0.85 * SmoothStep(250, 244, d));
    });
    cairo_t* cr = sheet.cr;
    cairo_translate(cr, 250, 250);
    Rgb crimson = Hex(0x8a1432), gold = Hex(0x8a7446);
    Ring(cr, 0, 0, 238, 1.8, gold, 0.6);
    Ring(cr, 0, 0, 226, 1.0, gold, 0.5);
    Ring(cr, 0, 0, 180, 5, crimson, 0.14);
    Ring(cr, 0, 0, 180, 1.4, crimson, 0.8);
    Ring(cr, 0, 0, 120, 1.2, gold, 0.5);
    Ring(cr, 0, 0, 60, 4, crimson, 0.14);
    Ring(cr, 0, 0, 60, 1.2, crimson, 0.8);
    for (int i = 0; i < 36; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 18);
        cairo_translate(cr, 0, -232);
        KitRandom rune(950 + i);
        for (int s = 0; s < 3; ++s) {
            cairo_move_to(cr, rune.Range(-4, 4), rune.Range(-4, 4));
            cairo_line_to(cr, rune.Range(-4, 4), rune.Range(-4, 4));
        }
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, gold, 0.65);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Two interlaced triangles and a seven-pointed star within.
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i) {
            double a = k * kPi / 3 + i * 2 * kPi / 3 - kPi / 2;
            if (i == 0) cairo_move_to(cr, 180 * std::cos(a), 180 * std::sin(a));
            else cairo_line_to(cr, 180 * std::cos(a), 180 * std::sin(a));
        }
        cairo_close_path(cr);
    }
    cairo_set_line_width(cr, 5);
    SetColor(cr, crimson, 0.14);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Lighten(crimson, 0.1), 0.75);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double a0 = i * 2 * kPi / 7 - kPi / 2, a1 = (i + 3) * 2 * kPi / 7 - kPi / 2;
        cairo_move_to(cr, 120 * std::cos(a0), 120 * std::sin(a0));
        cairo_line_to(cr, 120 * std::cos(a1), 120 * std::sin(a1));
    }
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, gold, 0.6);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        Ring(cr, 205 * std::cos(a), 205 * std::sin(a), 16, 1.0, gold, 0.5);
        Glow(cr, 205 * std::cos(a), 205 * std::sin(a), 14, crimson, 0.25);
    }
    Glow(cr, 0, 0, 60, crimson, 0.25);
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawBackdropPictures(const std::string& folder) {
    int failed = DrawTitleBack(folder);
    failed |= DrawRankingBack(folder);
    failed |= DrawClearBack(folder);
    failed |= DrawSeal(folder);
    return failed;
}
