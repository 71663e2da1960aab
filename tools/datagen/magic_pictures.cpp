// The magic of the ship: the flat turning circle under it (mahojin), the
// shield bubble (shield), the hit marker of slow mode (atari) and the glow
// of the weapon-select cursor (cursor).
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A little rune: three strokes picked by its number, inside a box of size s.
void Rune(cairo_t* cr, int n, double s) {
    static const double strokes[6][6] = {
        {-1, -1, 1, 1, 0, -1}, {-1, 1, 0, -1, 1, 1}, {-1, 0, 1, 0, 0, 1},
        {0, -1, 0, 1, 1, -1}, {-1, -1, 1, -1, -1, 1}, {1, 1, -1, 0, 1, -1},
    };
    const double* p = strokes[n % 6];
    cairo_move_to(cr, p[0] * s, p[1] * s);
    cairo_line_to(cr, p[2] * s, p[3] * s);
    cairo_line_to(cr, p[4] * s, p[5] * s);
}

// The seal seen from above, radius 42, its outer band turned by outerTurn and
// its star by innerTurn (radians). Origin at the centre.
void MagicSeal(cairo_t* cr, double outerTurn, double innerTurn, Rgb color) {
    Rgb bright = Lighten(color, 0.6);
    Glow(cr, 0, 0, 44, color, 0.35);
    Ring(cr, 0, 0, 40.5, 2.4, color, 0.9);
    Ring(cr, 0, 0, 40.5, 0.9, kWhite, 0.9);
    Ring(cr, 0, 0, 33.5, 1.6, color, 0.9);
    cairo_save(cr);
    cairo_rotate(cr, outerTurn);
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 6);
        cairo_translate(cr, 0, -37);
        Rune(cr, i, 2.2);
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 1.1);
    SetColor(cr, bright);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rotate(cr, innerTurn);
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i) {
            double a = k * kPi / 3 + i * 2 * kPi / 3 - kPi / 2;
            double x = 32 * std::cos(a), y = 32 * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, color, 0.95);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    SetColor(cr, kWhite);
    cairo_stroke(cr);
    cairo_restore(cr);
    Ring(cr, 0, 0, 15, 1.4, color, 0.9);
    Ring(cr, 0, 0, 8, 1.0, bright, 0.8);
    Glow(cr, 0, 0, 10, bright, 0.6);
}

int DrawMagicCircle(const std::string& folder) {
    Sheet sheet = MakeSheet("mahojin");
    for (int f = 0; f < 32; ++f) {
        InCell(sheet.cr, 84 * (f % 8), 40 * (f / 8), 84, 40, [&] {
            cairo_translate(sheet.cr, 42, 20);
            // The circle lies flat under the ship: seen at a slant it is an
            // ellipse, a little inside its cell so its edge stays clear.
            cairo_scale(sheet.cr, 0.95, 0.95 * 40.0 / 88.0);
            // The band has 12 runes and the star 6 points, so turning them by
            // 30 and 60 degrees over the 32 frames loops without a jump.
            MagicSeal(sheet.cr, f * (kPi / 6) / 32, -f * (kPi / 3) / 32, Hex(0x5ac8ff));
        });
    }
    ClearCellEdges(sheet, 84, 40);
    return SaveSheet(sheet, folder);
}

int DrawShield(const std::string& folder) {
    Sheet sheet = MakeSheet("shield");
    for (int f = 0; f < 9; ++f) {
        InCell(sheet.cr, 120 * f, 0, 120, 120, [&] {
            cairo_t* cr = sheet.cr;
            double c = 60, r = 50;
            Rgb color = Hex(0x7ae0ff);
            cairo_arc(cr, c, c, r, 0, 2 * kPi);
            FillWithGradient(cr, RadialGradient(c, c, r, {{0, color, 0.18}, {0.7, color, 0.35}, {0.92, color, 0.8}, {1, Lighten(color, 0.5), 1.0}}));
            // A lattice of hexagons drifting round the bubble.
            cairo_save(cr);
            cairo_arc(cr, c, c, r - 1, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, f * (kPi / 3) / 9);
            for (int gy = -5; gy <= 5; ++gy)
                for (int gx = -5; gx <= 5; ++gx) {
                    double hx = gx * 15 + (gy % 2 ? 7.5 : 0), hy = gy * 13;
                    for (int i = 0; i <= 6; ++i) {
                        double a = i * kPi / 3 + kPi / 6;
                        double x = hx + 8.5 * std::cos(a), y = hy + 8.5 * std::sin(a);
                        if (i == 0) cairo_move_to(cr, x, y);
                        else cairo_line_to(cr, x, y);
                    }
                }
            cairo_set_line_width(cr, 1.0);
            SetColor(cr, Lighten(color, 0.5), 0.7);
            cairo_stroke(cr);
            cairo_restore(cr);
            Ring(cr, c, c, r, 4.0, Lighten(color, 0.3), 1.0);
            Ring(cr, c, c, r, 1.6, kWhite, 1.0);
            // A highlight that wanders round the rim.
            double a = -2.3 + f * 2 * kPi / 9;
            cairo_arc(cr, c, c, r - 5, a, a + 0.9);
            cairo_set_line_width(cr, 4.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, kWhite, 1.0);
            cairo_stroke(cr);
            cairo_arc(cr, c - 18, c - 20, 10, 0, 2 * kPi);
            FillWithGradient(cr, RadialGradient(c - 18, c - 20, 10, {{0, kWhite, 0.8}, {1, kWhite, 0}}));
        });
    }
    return SaveSheet(sheet, folder);
}

// The ship's hit centre in slow mode: a white heart in a red ring with
// three ticks, so its turning shows.
int DrawHitMarker(const std::string& folder) {
    Sheet sheet = MakeSheet("atari");
    cairo_t* cr = sheet.cr;
    Glow(cr, 16, 16, 15, Hex(0xff4060), 0.5);
    Ring(cr, 16, 16, 7.5, 3.0, Hex(0x400814), 0.9);
    Ring(cr, 16, 16, 7.5, 1.8, Hex(0xff4a6a));
    for (int i = 0; i < 3; ++i) {
        double a = i * 2 * kPi / 3 - kPi / 2;
        cairo_move_to(cr, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a));
        cairo_line_to(cr, 16 + 14.5 * std::cos(a), 16 + 14.5 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.2);
    SetColor(cr, Hex(0x400814), 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Hex(0xffd0d8));
    cairo_stroke(cr);
    cairo_arc(cr, 16, 16, 3.6, 0, 2 * kPi);
    SetColor(cr, Hex(0x400814));
    cairo_fill(cr);
    cairo_arc(cr, 16, 16, 2.6, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    return SaveSheet(sheet, folder);
}

// Weapon-select cursor: a thin, soft ring of light with three sparks on it.
// The scene turns three copies about the chosen weapon's name, one in place
// and two swinging side to side, with the name written over their middle; the
// ring is open wide enough that the copy turning in place never crosses the
// TRACE label, and it is faint and thin so the swinging ones only brush it.
constexpr double kCursorRingRadius = 32.5;

int DrawWeaponCursor(const std::string& folder) {
    Sheet sheet = MakeSheet("cursor");
    cairo_t* cr = sheet.cr;
    Rgb color = Hex(0x6ad8ff);
    Ring(cr, 36, 36, kCursorRingRadius, 4.5, color, 0.18);
    Ring(cr, 36, 36, kCursorRingRadius, 2.4, color, 0.35);
    cairo_arc(cr, 36, 36, kCursorRingRadius, 0.3, 2 * kPi - 0.9);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Lighten(color, 0.5), 0.75);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        double a = k * 2 * kPi / 3 - kPi / 2;
        double x = 36 + kCursorRingRadius * std::cos(a), y = 36 + kCursorRingRadius * std::sin(a);
        Glow(cr, x, y, 3, Lighten(color, 0.6), 0.8);
    }
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawMagicPictures(const std::string& folder) {
    int failed = DrawMagicCircle(folder);
    failed |= DrawShield(folder);
    failed |= DrawHitMarker(folder);
    failed |= DrawWeaponCursor(folder);
    return failed;
}
