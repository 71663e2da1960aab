// The HUD and menu atlas (etc), the frame round the playfield (wall0) and
// the panel frame of the difficulty select and the replay menu (mode_waku).
#include <cmath>
#include <string>
#include <vector>

#include "interface_parts.h"
#include "pixel_font.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TextStyle LabelStyle(double height, Rgb top, Rgb bottom) {
    TextStyle s;
    s.height = height;
    s.weight = 1.25;
    s.spacing = 0.8;
    s.widthScale = 0.9;
    s.outline = 1.3;
    s.top = kWhite;
    s.middle = top;
    s.bottom = bottom;
    s.shine = 0.0;
    return s;
}

// ---- etc.g ------------------------------------------------------------------------

// Boss gauge bar, 300 x 16: the fill shows through the window at x 32..271.
void GaugeBar(cairo_t* cr) {
    Rgb steel = Hex(0x8a94b0);
    RoundedRectPath(cr, 0.5, 0.5, 299, 15, 4);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 32, 2, 240, 12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillWithGradient(cr, LinearGradient(0, 0, 0, 16, {{0, Hex(0xe0e6f4)}, {0.5, steel}, {1, Hex(0x3a4058)}}));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 31.5, 1.5, 241, 13);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, Hex(0x1a1e30));
    cairo_stroke(cr);
    cairo_rectangle(cr, 2, 2, 28, 12);
    SetColor(cr, Hex(0x601020));
    cairo_fill(cr);
    TextStyle s = LabelStyle(7, Hex(0xffd0d0), Hex(0xff6a6a));
    s.outline = 1.0;
    DrawStrokeTextCentered(cr, "BOSS", 16, 8, s, 27);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 279 + k * 7, 8, 2, 0, 2 * kPi);
        SetColor(cr, Hex(0x2a3048));
        cairo_fill(cr);
    }
}

void GaugeMark(cairo_t* cr) {
    cairo_rectangle(cr, 7, 1, 2, 14);
    SetColor(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, 7.5, 2, 1, 12);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    for (int end = 0; end < 2; ++end) {
        DiamondPath(cr, 8, end ? 13 : 3, 3, 2.5);
        SetColor(cr, Hex(0xffd860));
        cairo_fill(cr);
    }
}

// One column of the boss gauge's fill; frame k runs a bright glint down it.
void GaugeFill(Sheet& sheet, int x, int y, int k) {
    PaintPixels(sheet, x, y, 1, 16, [&](double, double py, double* r, double* g, double* b, double* a) {
        double row = py - y;
        Rgb c = Mix(Hex(0xffb040), Hex(0xd02020), std::fabs(row - 7.5) / 7.5);
        double glint = std::exp(-std::pow(std::fmod(row - k + 16.0, 16.0) - 0.0, 2) / 3.0);
        c = Mix(c, Hex(0xfff0c0), 0.6 * glint);
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = 1.0;
    });
}

void BombIcon(cairo_t* cr) {
    Rgb c = Hex(kBombColor);
    Glow(cr, 12, 12, 12, c, 0.5);
    cairo_arc(cr, 12, 12, 8.5, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Darken(c, 0.75));
    cairo_stroke_preserve(cr);
    FillWithGradient(cr, RadialGradient(10, 9, 11, {{0, Lighten(c, 0.7)}, {0.5, c}, {1, Darken(c, 0.5)}}));
    StarPath(cr, 12, 12, 5.5, 2.3, 4, 45);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// A small ship for the lives in reserve.
void LifeIcon(cairo_t* cr) {
    MirroredHullPath(cr, 8, 0, {{0, 1}, {1.5, 4}, {2, 7}, {7, 11}, {7, 13}, {2.5, 12}, {2, 15}, {0, 14}});
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    FillWithGradient(cr, LinearGradient(0, 0, 0, 16, {{0, Hex(0xffffff)}, {0.6, Hex(0x9ad8ff)}, {1, Hex(0x3a80e0)}}));
    cairo_arc(cr, 8, 6, 1.2, 0, 2 * kPi);
    SetColor(cr, Hex(0xffc24a));
    cairo_fill(cr);
}

void MenuCursor(cairo_t* cr) {
    Glow(cr, 8, 8, 8, Hex(0x5ad8ff), 0.6);
    PolygonPath(cr, {{2, 2}, {14, 8}, {2, 14}, {5, 8}});
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    FillWithGradient(cr, LinearGradient(0, 2, 0, 14, {{0, kWhite}, {1, Hex(0x5ab8ff)}}));
}

// A bracket frame with a clear window for the gauge columns between x0 and x1.
void BracketFrame(cairo_t* cr, double w, double h, double x0, double x1, Rgb color) {
    cairo_set_line_width(cr, 1.5);
    for (int side = 0; side < 2; ++side) {
        // Arms point inward, holding the window between them.
        double x = side ? x1 + 1 : x0 - 1, dir = side ? -1 : 1;
        cairo_move_to(cr, x + dir * 4, 1.5);
        cairo_line_to(cr, x, 1.5);
        cairo_line_to(cr, x, h - 1.5);
        cairo_line_to(cr, x + dir * 4, h - 1.5);
    }
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, color);
    cairo_stroke(cr);
    cairo_move_to(cr, 1, h / 2);
    cairo_line_to(cr, x0 - 4, h / 2);
    cairo_move_to(cr, x1 + 4, h / 2);
    cairo_line_to(cr, w - 1, h / 2);
    SetColor(cr, color, 0.6);
    cairo_stroke(cr);
}

void ModeCursor(cairo_t* cr) {
    RoundedRectPath(cr, 4, 4, 216, 40, 8);
    FillWithGradient(cr, LinearGradient(0, 4, 0, 44, {{0, Hex(0x8ad8ff), 0.28}, {0.5, Hex(0x5ab8ff), 0.12}, {1, Hex(0x8ad8ff), 0.28}}));
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner % 2 ? 220 : 4, y = corner / 2 ? 44 : 4;
        double dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
        cairo_move_to(cr, x + dx * 16, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy * 12);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x3ab0ff), 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, kWhite);
    cairo_stroke(cr);
}

void BannerPlate(cairo_t* cr) {
    RoundedRectPath(cr, 2, 6, 108, 36, 10);
    cairo_path_t* path = cairo_copy_path(cr);
    FillWithGradient(cr, LinearGradient(0, 6, 0, 42, {{0, Hex(0x2a2a5a), 0.75}, {0.5, Hex(0x10102a), 0.7}, {1, Hex(0x2a2a5a), 0.75}}));
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xc8d4ff), 0.85);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// A beacon on the ground, its lamp on in one frame and off in the other.
void GroundBeacon(cairo_t* cr, int frame) {
    cairo_arc(cr, 21, 22, 15, 0, 2 * kPi);
    SetColor(cr, Hex(0x1a1a22), 0.5);
    cairo_fill(cr);
    cairo_arc(cr, 20, 20, 14, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(16, 16, 18, {{0, Hex(0x8a909c)}, {1, Hex(0x3a3e48)}}));
    Ring(cr, 20, 20, 9, 1.5, Hex(0x2a2e36));
    if (frame == 0) Glow(cr, 20, 20, 12, Hex(0xff5030), 0.8);
    cairo_arc(cr, 20, 20, 4, 0, 2 * kPi);
    SetColor(cr, frame == 0 ? Hex(0xffd0a0) : Hex(0x6a2a20));
    cairo_fill(cr);
}

// TRACE: three parallel shots; FORMATION: three shots fanning out.
void WeaponIcon(cairo_t* cr, int weapon) {
    RoundedRectPath(cr, 1, 1, 34, 18, 4);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x9ac8ff));
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x141a3a), 0.9);
    cairo_fill(cr);
    Rgb shot = weapon == 0 ? Hex(0xbfeaff) : Hex(0xffd890);
    for (int k = -1; k <= 1; ++k) {
        double angle = weapon == 0 ? 0 : k * 0.55;
        double bx = weapon == 0 ? 18 + k * 8 : 18 + k * 2.5, by = 16;
        double tx = bx + 11 * std::sin(angle), ty = by - 11 * std::cos(angle);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, tx, ty);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, shot, 0.8);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_rotate(cr, angle);
        PolygonPath(cr, {{0, -2.5}, {2.4, 2}, {-2.4, 2}});
        cairo_restore(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
}

// A burnt patch of ground where a tank died, still smouldering (two flicker
// frames). A HeavyTank leaves nineteen of these overlapping in two rings, so
// each is soft-edged and low in contrast: piled up they read as one dark
// scorch with charred plates and a few embers, not as many separate things.
void WreckageScorch(Sheet& sheet, int x0, int y0) {
    PaintPixels(sheet, x0, y0, 64, 64, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double u = x - x0 - 32, v = y - y0 - 32;
        double n = FractalNoise((x - x0) / 10, (y - y0) / 10, 0, 0, 3, 1207);
        double d = std::sqrt(u * u + v * v) / 29 + 0.3 * (n - 0.5);
        double cover = 1 - SmoothStep(0.4, 1.0, d);
        if (std::sqrt(u * u + v * v) > 30) cover = 0;
        // Ash flecks lighten the soot a little here and there.
        double fleck = HashUnit(static_cast<int>(x), static_cast<int>(y), 1209) > 0.93 ? 0.35 : 0.0;
        Rgb c = Mix(Hex(0x120e0c), Hex(0x2a2018), n);
        c = Mix(c, Hex(0x4a4038), fleck);
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = 0.85 * cover;
    });
}

void WreckageDebris(cairo_t* cr, int frame) {
    // Charred plates: small, flat and blunt, darker than the ground around them.
    KitRandom rnd(1201);
    for (int i = 0; i < 3; ++i) {
        double a = rnd.Range(0, 2 * kPi), d = rnd.Range(2, 12);
        double x = 32 + d * std::cos(a), y = 32 + d * std::sin(a);
        double size = rnd.Range(4.5, 7);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rnd.Range(0, kPi));
        std::vector<Point> corners;
        for (int k = 0; k < 4; ++k) {
            double t = (k + 0.5) * kPi / 2 + rnd.Range(-0.25, 0.25), rr = size * rnd.Range(0.75, 1.0);
            corners.push_back({rr * std::cos(t), rr * 0.75 * std::sin(t)});
        }
        PolygonPath(cr, corners);
        cairo_restore(cr);
        cairo_path_t* path = cairo_copy_path(cr);
        SetColor(cr, Mix(Hex(0x1e1a18), Hex(0x2e2824), rnd.Unit()), 0.8);
        cairo_fill(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 0.8);
        SetColor(cr, Hex(0x4a3e34), 0.3);
        cairo_stroke(cr);
        cairo_path_destroy(path);
    }
    // Embers: dull glows under the soot, the two frames swapping which one wakes.
    const double embers[2][2] = {{28, 34}, {36, 28}};
    for (int i = 0; i < 2; ++i) {
        bool bright = (i + frame) % 2 == 0;
        Glow(cr, embers[i][0], embers[i][1], bright ? 5 : 4, Hex(0xa03a10), bright ? 0.35 : 0.18);
        cairo_arc(cr, embers[i][0], embers[i][1], 0.7, 0, 2 * kPi);
        SetColor(cr, Hex(0xd07030), bright ? 0.6 : 0.3);
        cairo_fill(cr);
    }
}

// Behind the "GUARD!!" text: a shield of light, see-through so the words read over it.
void GuardEmblem(cairo_t* cr) {
    Glow(cr, 16, 20, 18, Hex(0x60c8ff), 0.5);
    cairo_move_to(cr, 16, 3);
    cairo_line_to(cr, 29, 8);
    cairo_curve_to(cr, 29, 22, 24, 31, 16, 37);
    cairo_curve_to(cr, 8, 31, 3, 22, 3, 8);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    FillWithGradient(cr, LinearGradient(0, 3, 0, 37, {{0, Hex(0xa8e0ff), 0.55}, {1, Hex(0x2a60c0), 0.35}}));
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, Hex(0xe0f4ff));
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void ListCursor(cairo_t* cr) {
    cairo_rectangle(cr, 0, 2, 300, 20);
    FillWithGradient(cr, LinearGradient(0, 0, 300, 0, {{0, Hex(0x3a90ff), 0}, {0.15, Hex(0x3a90ff), 0.55}, {0.85, Hex(0x3a90ff), 0.55}, {1, Hex(0x3a90ff), 0}}));
    for (int edge = 0; edge < 2; ++edge) {
        cairo_rectangle(cr, 0, edge ? 21 : 2, 300, 1);
        FillWithGradient(cr, LinearGradient(0, 0, 300, 0, {{0, kWhite, 0}, {0.2, kWhite, 0.9}, {0.8, kWhite, 0.9}, {1, kWhite, 0}}));
    }
}

int DrawAtlas(const std::string& folder) {
    Sheet sheet = MakeSheet("etc");
    cairo_t* cr = sheet.cr;
    InCell(cr, 0, 0, 300, 16, [&] { GaugeBar(cr); });
    InCell(cr, 0, 16, 16, 16, [&] { GaugeMark(cr); });
    for (int k = 0; k < 16; ++k) GaugeFill(sheet, 16 + k, 16, k);
    InCell(cr, 32, 16, 24, 24, [&] { BombIcon(cr); });
    // Spare gauge caps, column, tip and fills: cut by the loader, never drawn.
    InCell(cr, 56, 16, 32, 16, [&] {
        RoundedRectPath(cr, 0.5, 2, 31, 12, 5);
        SetColor(cr, Hex(0x8a94b0));
        cairo_fill(cr);
    });
    for (int k = 0; k < 16; ++k) GaugeFill(sheet, 16 + k, 32, (k + 8) % 16);
    InCell(cr, 96, 16, 16, 16, [&] { MenuCursor(cr); });
    InCell(cr, 112, 16, 64, 16, [&] { BracketFrame(cr, 64, 16, 16, 48, Hex(0x8ae0ff)); });
    InCell(cr, 176, 16, 48, 16, [&] { DrawStrokeTextCentered(cr, "BULLET", 24, 8, LabelStyle(8, Hex(0xffa0a0), Hex(0xff4040)), 47); });
    InCell(cr, 0, 32, 16, 16, [&] { LifeIcon(cr); });
    InCell(cr, 56, 32, 224, 48, [&] { ModeCursor(cr); });
    PaintPixels(sheet, 0, 48, 1, 16, [&](double, double y, double* r, double* g, double* b, double* a) {
        Rgb c = Mix(Hex(0xe8fbff), Hex(0x3ac0ff), std::fabs(y - 48 - 8) / 8);
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = 1;
    });
    InCell(cr, 0, 64, 40, 16, [&] { DrawStrokeTextCentered(cr, "CHAIN", 20, 8, LabelStyle(8, Hex(0xa0e8ff), Hex(0x3aa8ff)), 39); });
    InCell(cr, 0, 80, 112, 48, [&] { BannerPlate(cr); });
    for (int i = 0; i < 2; ++i) InCell(cr, 112 + 40 * i, 80, 40, 40, [&] { GroundBeacon(cr, i); });
    for (int i = 0; i < 2; ++i) InCell(cr, 192 + 36 * i, 80, 36, 20, [&] { WeaponIcon(cr, i); });
    InCell(cr, 192, 100, 96, 16, [&] { DrawStrokeTextCentered(cr, "CHAIN BONUS", 48, 8, LabelStyle(8, Hex(0xfff0a0), Hex(0xffa020)), 95); });
    for (int i = 0; i < 2; ++i) {
        WreckageScorch(sheet, 128 + 64 * i, 120);
        InCell(cr, 128 + 64 * i, 120, 64, 64, [&] { WreckageDebris(cr, i); });
    }
    for (int i = 0; i < 2; ++i) InCell(cr, 48 * i, 128, 48, 96, [&] { DrawMageFigure(cr, 24, 50, 0.5, i); });
    InCell(cr, 96, 128, 32, 40, [&] { GuardEmblem(cr); });
    InCell(cr, 0, 224, 300, 24, [&] { ListCursor(cr); });
    return SaveSheet(sheet, folder);
}

// ---- wall0.g ------------------------------------------------------------------------

// The frame round the playfield: carved blue-violet stone with gold trim, a
// turning seal engraved on each side and the name on the left. Every pixel
// outside the field is opaque; the field itself is left clear.
int DrawWall(const std::string& folder) {
    Sheet sheet = MakeSheet("wall0");
    cairo_t* cr = sheet.cr;
    auto outside = [](double x, double y) { return !(x >= 170 && x < 470 && y >= 40 && y < 440); };
    PaintPixels(sheet, 0, 0, 640, 480, [&](double x, double y, double* r, double* g, double* b, double* a) {
        if (!outside(x, y)) return;
        double n = FractalNoise(x / 40, y / 40, 0, 0, 5, 1301);
        double grain = HashUnit(static_cast<int>(x), static_cast<int>(y), 1303);
        // Large carved blocks.
        double bx = std::fmod(x + (static_cast<int>(y / 60) % 2) * 40, 80.0), by = std::fmod(y, 60.0);
        double joint = std::min(std::min(bx, 80 - bx), std::min(by, 60 - by));
        Rgb c = Mix(Hex(0x1a1838), Hex(0x2c2852), n);
        c = Scale(c, 0.94 + 0.1 * grain);
        if (joint < 1.5) c = Scale(c, 0.6);
        else if (joint < 3) c = Scale(c, 1.12);
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = 1.0;
    });
    // Engraved seals on the side panels.
    for (int side = 0; side < 2; ++side) {
        double cx = side ? 555 : 85, cy = side ? 170 : 300;
        cairo_save(cr);
        cairo_rectangle(cr, side ? 470 : 0, 0, 170, 480);
        cairo_clip(cr);
        Glow(cr, cx, cy, 90, Hex(0x4a4aa0), 0.35);
        for (int k = 0; k < 3; ++k) Ring(cr, cx, cy, 70 - k * 18, 1.5, Hex(0x6a6ac0), 0.55);
        for (int i = 0; i < 12; ++i) {
            double ang = i * kPi / 6;
            cairo_move_to(cr, cx + 52 * std::cos(ang), cy + 52 * std::sin(ang));
            cairo_line_to(cr, cx + 70 * std::cos(ang + 0.26), cy + 70 * std::sin(ang + 0.26));
        }
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, Hex(0x7a7ad0), 0.5);
        cairo_stroke(cr);
        StarPath(cr, cx, cy, 34, 14, 6, side * 30.0);
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Hex(0x8a80d8), 0.55);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The name, carved in gold down the left panel.
    TextStyle name = TitleStyle(26, Hex(0xfff4d0), Hex(0xe0b860), Hex(0x8a5a18), Hex(0xd09040));
    name.glowAlpha = 0.35;
    DrawStrokeTextCentered(cr, "TARN'S", 85, 96, name, 150);
    DrawStrokeTextCentered(cr, "HOLLOW", 85, 132, name, 150);
    // A plate low on the right panel, where the frame meter is written.
    BevelPanel(cr, 474, 418, 100, 26, 4, Hex(0x141230), Hex(0x6a64a8), Hex(0x0c0a1e), 1.5);
    // Gold trim round the playfield and round the screen.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, 170 - 4, 40 - 4, 300 + 8, 400 + 8);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0x140e20));
    cairo_stroke(cr);
    cairo_rectangle(cr, 170 - 3, 40 - 3, 300 + 6, 400 + 6);
    cairo_set_line_width(cr, 3);
    cairo_pattern_t* trim = LinearGradient(0, 36, 0, 444, {{0, Hex(0xfff0b0)}, {0.5, Hex(0xc89030)}, {1, Hex(0x805010)}});
    cairo_set_source(cr, trim);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2, 2, 636, 476);
    cairo_set_line_width(cr, 3);
    cairo_set_source(cr, trim);
    cairo_stroke(cr);
    cairo_pattern_destroy(trim);
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner % 2 ? 473 : 167, y = corner / 2 ? 443 : 37;
        DiamondPath(cr, x, y, 7, 7);
        SetColor(cr, Hex(0x140e20));
        cairo_fill(cr);
        DiamondPath(cr, x, y, 5, 5);
        SetColor(cr, Hex(0xffe090));
        cairo_fill(cr);
    }
    // Whatever strayed into the playfield is wiped: it must be exactly clear.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 170, 40, 300, 400);
    cairo_fill(cr);
    cairo_restore(cr);
    return SaveSheet(sheet, folder);
}

// ---- mode_waku.g ------------------------------------------------------------------------

// The panel frame: a light border over a faint tint, so texts drawn before
// it (the replay labels) still read through. Its top edge sits a few rows
// down the picture, leaving a clear gap under the name row drawn just above
// it on the difficulty select (HELL) and the last replay row.
constexpr double kPanelFrameTop = 8;

int DrawPanelFrame(const std::string& folder) {
    Sheet sheet = MakeSheet("mode_waku");
    cairo_t* cr = sheet.cr;
    RoundedRectPath(cr, 6, kPanelFrameTop + 2, 288, 116 - kPanelFrameTop + 4, 12);
    SetColor(cr, Hex(0x141a40), 0.35);
    cairo_fill(cr);
    RoundedRectPath(cr, 4, kPanelFrameTop, 292, 124 - kPanelFrameTop, 14);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kInk, 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_pattern_t* rim = LinearGradient(0, kPanelFrameTop, 0, 124, {{0, Hex(0xe8f0ff)}, {0.5, Hex(0x7a9ad8)}, {1, Hex(0x3a4a90)}});
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner % 2 ? 290 : 10, y = corner / 2 ? 118 : kPanelFrameTop + 6;
        DiamondPath(cr, x, y, 6, 6);
        SetColor(cr, Hex(0xffe090));
        cairo_fill(cr);
    }
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawHudPictures(const std::string& folder) {
    int failed = DrawAtlas(folder);
    failed |= DrawWall(folder);
    failed |= DrawPanelFrame(folder);
    return failed;
}
