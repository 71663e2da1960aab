// The pickups: score coins (score_item, also the HUD item counter),
// small glints from bullet cancels (score_item2), the large gem (score_item3), the
// power and bomb badges (item_pow, item_bomb) and the extra life (item_1up).
// Each glows and spins across its frames; power, bomb and extra life carry
// their letters so they read at a glance.
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A gold coin turning about its upright axis: frame k of 12 shows it at k x 30 degrees.
void Coin(cairo_t* cr, double cx, double cy, double radius, int frame) {
    double angle = frame * kPi / 6;
    double squeeze = std::cos(angle);
    double w = std::max(0.12, std::fabs(squeeze));
    Rgb gold = Hex(kScoreColor);
    Glow(cr, cx, cy, radius * 1.55, gold, 0.5);
    // The rim seen edge-on as the coin turns.
    double rim = 2.6 * std::sin(angle);
    cairo_save(cr);
    cairo_translate(cr, cx + rim * 0.5, cy);
    cairo_scale(cr, w * radius + std::fabs(rim) * 0.5, radius);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, Hex(0x9a5a08));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - rim * 0.5, cy);
    cairo_scale(cr, w, 1.0);
    cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
    cairo_restore(cr);
    FillWithGradient(cr, LinearGradient(cx - radius, cy - radius, cx + radius, cy + radius,
                                        {{0, Hex(0xfffbe0)}, {0.35, gold}, {0.7, Hex(0xe08a10)}, {1, Hex(0xffd860)}}));
    cairo_save(cr);
    cairo_translate(cr, cx - rim * 0.5, cy);
    cairo_scale(cr, w, 1.0);
    Ring(cr, 0, 0, radius * 0.78, 1.4, Hex(0xa86410), 0.8);
    StarPath(cr, 0, 0, radius * 0.58, radius * 0.25, 5, 0);
    cairo_restore(cr);
    SetColor(cr, squeeze >= 0 ? Hex(0xfff6c8) : Hex(0xffe090));
    cairo_fill(cr);
    // A twinkle that runs round the coin.
    double ta = frame * kPi / 3;
    Glow(cr, cx + radius * 0.6 * std::cos(ta) * w, cy - radius * 0.6 * std::sin(ta), 5, kWhite, 0.9);
}

// A round badge with its letter: a coloured jewel in a light setting.
void Badge(cairo_t* cr, double cx, double cy, double radius, Rgb color, const char* letter, int frame, int frames) {
    double phase = frame * 2 * kPi / frames;
    double pulse = 0.5 + 0.5 * std::cos(phase);
    Glow(cr, cx, cy, radius * 1.6, color, 0.45 + 0.3 * pulse);
    // Eight-sided setting, turning slowly.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, phase / 8);
    StarPath(cr, 0, 0, radius * 1.1, radius * 0.98, 8, 0);
    cairo_restore(cr);
    FillWithGradient(cr, LinearGradient(cx - radius, cy - radius, cx + radius, cy + radius,
                                        {{0, Hex(0xffffff)}, {0.5, Hex(0xb8c4dc)}, {1, Hex(0x5a6480)}}));
    cairo_arc(cr, cx, cy, radius * 0.86, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(cx - radius * 0.3, cy - radius * 0.35, radius * 1.3,
                                        {{0, Lighten(color, 0.7)}, {0.45, color}, {1, Darken(color, 0.55)}}));
    TextStyle s;
    s.height = radius * 1.0;
    s.weight = 1.35;
    s.outline = 1.6;
    s.outlineColor = Darken(color, 0.75);
    s.top = kWhite;
    s.middle = Lighten(color, 0.8);
    s.bottom = Lighten(color, 0.55);
    s.shine = 0.2;
    DrawStrokeTextCentered(cr, letter, cx, cy, s);
    // A glint sweeping over the jewel.
    double gx = cx - radius + 2 * radius * (frame % frames) / (frames - 1.0);
    Glow(cr, gx, cy - radius * 0.45, radius * 0.35, kWhite, 0.55);
}

// Small glint of the bullet cancels, twinkling over 12 frames: a white-hot
// point with four rays along the axes, pale gold into gold at their tips,
// that swell and shrink. A cancel throws them by the dozen over the ship and
// over everything else alight, so each is small, all light, and opaque with
// no halo: a crowd of them twinkles instead of heaping into one yellow mass,
// and what it hides is not drawn at all.
void SmallStar(cairo_t* cr, int frame) {
    const Rgb gold = Hex(0xffe08c), pale = Hex(0xfff6dc);
    const double cx = 16, cy = 16;
    double pulse = 0.5 + 0.5 * std::cos(frame * kPi / 6);
    double reach = 8.0 + 1.5 * pulse;
    StarPath(cr, cx, cy, reach, 3.6, 4, 0);
    FillWithGradient(cr, RadialGradient(cx, cy, reach, {{0, kWhite}, {0.4, pale}, {0.8, gold}, {1, gold}}));
    cairo_arc(cr, cx, cy, 2.5 + 0.5 * pulse, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// The large gem: a small cut stone whose facets light up in turn as it
// turns. A boss scatters forty of them in a ring about 14 pixels from
// neighbour to neighbour, so the stone is 10 pixels across with only a faint
// glow close round it: the dark of the field shows between every two. It
// sits in a square dark setting that shows only at its cut corners, so the
// whole square is opaque and what lies under a ring of them is not drawn.
void LargeGem(cairo_t* cr, int frame) {
    const double cx = 28, cy = 28, r = 5, cut = 2.0;
    const Rgb setting = Hex(0x103050);
    Glow(cr, cx, cy, 7.0, Hex(0x80dcff), 0.4);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    SetColor(cr, setting);
    cairo_fill(cr);
    // The stone: the square with its corners cut.
    const std::vector<Point> stone = {{cx - r + cut, cy - r}, {cx + r - cut, cy - r}, {cx + r, cy - r + cut}, {cx + r, cy + r - cut},
                                      {cx + r - cut, cy + r}, {cx - r + cut, cy + r}, {cx - r, cy + r - cut}, {cx - r, cy - r + cut}};
    cairo_save(cr);
    PolygonPath(cr, stone);
    cairo_clip(cr);
    // Four facets from the table out to the sides, lit from the upper left;
    // one after another flashes white over the first four frames.
    const Point corner[4] = {{cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy + r}, {cx - r, cy + r}};
    const double ri = 2.2;
    const Point table[4] = {{cx - ri, cy - ri}, {cx + ri, cy - ri}, {cx + ri, cy + ri}, {cx - ri, cy + ri}};
    const Rgb facets[4] = {Hex(0x9adcff), Hex(0x3a90e0), Hex(0x1a52a0), Hex(0x4ca8f0)};  // top, right, bottom, left
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        PolygonPath(cr, {corner[i], corner[j], table[j], table[i]});
        SetColor(cr, i == frame && frame < 4 ? Hex(0xeaf8ff) : facets[i]);
        cairo_fill(cr);
    }
    PolygonPath(cr, {table[0], table[1], table[2], table[3]});
    FillWithGradient(cr, LinearGradient(cx - ri, cy - ri, cx + ri, cy + ri, {{0, kWhite}, {0.5, Hex(0x9ae0ff)}, {1, Hex(0x3aa0f0)}}));
    cairo_restore(cr);
    // A dark edge keeps the stone's outline sharp against its neighbours' glow.
    PolygonPath(cr, stone);
    cairo_set_line_width(cr, 0.9);
    SetColor(cr, setting);
    cairo_stroke(cr);
    Glow(cr, cx - 1.2, cy - 1.4, 1.8, kWhite, 0.9);
}

// The extra life: a winged 1UP plate whose wings beat over 4 frames.
void ExtendPlate(cairo_t* cr, int frame) {
    Rgb c = Hex(kExtendColor);
    double cx = 48, cy = 24;
    double beat = std::sin(frame * kPi / 2);
    Glow(cr, cx, cy, 40, c, 0.45);
    for (int side = -1; side <= 1; side += 2) {
        for (int feather = 0; feather < 3; ++feather) {
            double lift = (feather * 5 + 2) * (0.7 + 0.3 * beat);
            double x0 = cx + side * 20, y0 = cy - 2 + feather * 4;
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + side * 10, y0 - lift, x0 + side * 18, y0 - lift - 2, x0 + side * (25 - feather * 3), y0 - lift + 6);
            cairo_curve_to(cr, x0 + side * 14, y0 - lift * 0.3 + 6, x0 + side * 6, y0 + 5, x0, y0 + 6);
            cairo_close_path(cr);
        }
    }
    cairo_path_t* wings = cairo_copy_path(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Darken(c, 0.7));
    cairo_stroke(cr);
    cairo_append_path(cr, wings);
    FillWithGradient(cr, LinearGradient(0, cy - 20, 0, cy + 10, {{0, kWhite}, {1, Lighten(c, 0.55)}}));
    cairo_path_destroy(wings);
    RoundedRectPath(cr, cx - 22, cy - 13, 44, 26, 9);
    cairo_path_t* plate = cairo_copy_path(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Darken(c, 0.75));
    cairo_stroke(cr);
    cairo_append_path(cr, plate);
    FillWithGradient(cr, LinearGradient(0, cy - 13, 0, cy + 13, {{0, Lighten(c, 0.5)}, {0.5, c}, {1, Darken(c, 0.4)}}));
    cairo_path_destroy(plate);
    TextStyle s;
    s.height = 13;
    s.weight = 1.3;
    s.spacing = 0.6;
    s.outline = 1.8;
    s.outlineColor = Darken(c, 0.8);
    s.top = kWhite;
    s.middle = kWhite;
    s.bottom = Lighten(c, 0.6);
    s.shine = 0.2;
    DrawStrokeTextCentered(cr, "1UP", cx, cy, s);
    Glow(cr, cx - 18 + frame * 12, cy - 8, 5, kWhite, 0.7);
}

// Alpha thresholds for FirmAlpha: {0, 1} leaves every pixel as drawn.
struct Firmness {
    double clearBelow = 0, opaqueFrom = 1;
};

int DrawGrid(const std::string& folder, PictureName name, int cell, int columns, int frames, const auto& draw,
             Firmness firm = {}) {
    Sheet sheet = MakeSheet(name);
    for (int f = 0; f < frames; ++f)
        InCell(sheet.cr, cell * (f % columns), cell * (f / columns), cell, cell, [&] { draw(sheet.cr, f); });
    if (firm.clearBelow > 0 || firm.opaqueFrom < 1) FirmAlpha(sheet, 0, 0, sheet.width, sheet.height, firm.clearBelow, firm.opaqueFrom);
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawItemPictures(const std::string& folder) {
    int failed = DrawGrid(folder, "score_item", 48, 6, 12, [](cairo_t* cr, int f) { Coin(cr, 24, 24, 14, f); });
    failed |= DrawGrid(folder, "item_pow", 48, 6, 12,
                       [](cairo_t* cr, int f) { Badge(cr, 24, 24, 14, Hex(kPowerColor), "P", f, 12); });
    failed |= DrawGrid(folder, "item_bomb", 48, 6, 12,
                       [](cairo_t* cr, int f) { Badge(cr, 24, 24, 14, Hex(kBombColor), "B", f, 12); });
    failed |= DrawGrid(folder, "score_item2", 32, 12, 12, [](cairo_t* cr, int f) { SmallStar(cr, f); }, {0.4, 0.4});
    failed |= DrawGrid(folder, "score_item3", 56, 6, 6, [](cairo_t* cr, int f) { LargeGem(cr, f); });
    Sheet extend = MakeSheet("item_1up");
    for (int f = 0; f < 4; ++f) InCell(extend.cr, 96 * f, 0, 96, 48, [&] { ExtendPlate(extend.cr, f); });
    failed |= SaveSheet(extend, folder);
    return failed;
}
