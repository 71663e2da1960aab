// The last two bosses are not machines: small luminous figures in robes,
// with wings of light (drawn by the game as one-pixel strips that wave)
// and turning seals under them. The first wears crimson and gold, the
// hidden one violet and silver.
#include <algorithm>
#include <cmath>
#include <vector>

#include "hull_kit.h"
#include "machine_sheets.h"

using namespace hull;

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPi = kTau / 2;

struct Vestment {
    Rgb robe, robeDark, trim, glow, lining, face;
};
const Vestment kCrimson{RgbOf(196, 36, 62), RgbOf(104, 18, 42), RgbOf(240, 200, 96), RgbOf(255, 176, 86),
                        RgbOf(255, 236, 190), RgbOf(255, 242, 226)};
const Vestment kViolet{RgbOf(124, 66, 214), RgbOf(56, 28, 118), RgbOf(214, 222, 240), RgbOf(176, 136, 255),
                       RgbOf(228, 236, 255), RgbOf(238, 242, 255)};

// How a figure stands in one picture.
struct Stance {
    double armLeft = 18, armRight = 18;  // degrees out from hanging straight down
    double flare = 0.3;                  // how far the hem spreads
    double wave = 0;                     // phase of the hem's ripple, 0..1
    double glow = 0.6;                   // 0 dim .. 1 blazing
    double orb = 0;                      // radius of the light gathered in the hands
    double motes = -1;                   // phase of the motes gathering into it (-1: none)
    double flames = -1;                  // phase of the flames rising from the hem (-1: none)
    bool open = false;                   // robe thrown open on the blazing lining
    bool fallen = false;                 // defeated: bowed, dim, cracked
    bool crown = false;                  // the hidden one's crown of blades
};

// A smooth closed shape through the points (Catmull-Rom turned into Beziers).
void Curve(cairo_t* cr, const std::vector<Pt>& p) {
    size_t n = p.size();
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        Pt p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Fills the current path with a top-to-bottom gradient, then inks it.
void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double ink) {
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pat);
    if (ink > 0) {
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, ink);
        SetColor(cr, kInk, 0.9);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pat);
}

Pt HandOf(int side, double angle) {
    double a = (90 - side * angle) * kPi / 180;
    return {side * 8.0 + std::cos(a) * 22.5, -15.0 + std::sin(a) * 22.5};
}

// One sleeve from the shoulder, the given angle out from hanging down.
void DrawArm(cairo_t* cr, const Vestment& v, const Stance& st, int side, double angle) {
    double a = (90 - side * angle) * kPi / 180;
    double sx = side * 8.0, sy = -15.0, len = 19;
    double ex = sx + std::cos(a) * len, ey = sy + std::sin(a) * len;
    double nx = -std::sin(a), ny = std::cos(a);
    Curve(cr, {{sx + nx * 3, sy + ny * 3}, {ex + nx * 5, ey + ny * 5}, {ex + std::cos(a) * 1.5, ey + std::sin(a) * 1.5},
               {ex - nx * 5, ey - ny * 5}, {sx - nx * 3, sy - ny * 3}});
    FillShaded(cr, Lit(v.robe, 1.1), v.robeDark, std::min(sy, ey) - 5, std::max(sy, ey) + 5, 1.1);
    Stroke(cr, {{ex + nx * 4.2, ey + ny * 4.2}, {ex - nx * 4.2, ey - ny * 4.2}}, v.trim, 1.3);
    Pt h = HandOf(side, angle);
    Glow(cr, h.x, h.y, 4 + 3 * st.glow, v.glow, 0.35 + 0.45 * st.glow);
    cairo_new_path(cr);
    cairo_arc(cr, h.x, h.y, 2.0, 0, kTau);
    SetColor(cr, v.face);
    cairo_fill(cr);
}

void DrawFigure(cairo_t* cr, const Vestment& v, const Stance& st) {
    cairo_save(cr);
    if (st.fallen) {
        cairo_translate(cr, 0, 2);
        cairo_rotate(cr, 0.14);
        cairo_scale(cr, 0.94, 0.94);
    }
    double glow = st.glow;
    GlowOval(cr, 0, -4, 28, 38, v.glow, 0.16 + 0.3 * glow);
    // The halo behind the head, or the crown of blades.
    if (st.crown) {
        for (int k = -3; k <= 3; ++k) {
            double a = (-90 + 24 * k) * kPi / 180, r = 11.5 - 1.0 * std::abs(k);
            double ca = std::cos(a), sa = std::sin(a);
            Glow(cr, ca * 10, -27 + sa * 10, 4, v.glow, 0.25 + 0.35 * glow);
            Flat(cr, {{ca * 7 - sa * 2, -27 + sa * 7 + ca * 2}, {ca * r, -27 + sa * r}, {ca * 7 + sa * 2, -27 + sa * 7 - ca * 2}},
                 v.trim, 1.0, 1.0);
        }
    } else if (!st.fallen) {
        for (double w : {3.2, 1.2}) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -27, 10, 0, kTau);
            cairo_set_line_width(cr, w);
            if (w > 2)
                SetColor(cr, v.glow, 0.3 + 0.35 * glow);
            else
                SetColor(cr, v.trim);
            cairo_stroke(cr);
        }
    }
    // The cloak behind, its hem rippling.
    double hem = 15 + 10 * st.flare;
    std::vector<Pt> back{{-9, -18}, {9, -18}};
    for (int k = 0; k <= 8; ++k) {
        double u = k / 8.0;
        back.push_back({hem + 2 - (2 * hem + 4) * u, 35 + 2.2 * std::sin(kTau * (u * 1.5 + st.wave))});
    }
    Path(cr, back);
    FillShaded(cr, Lit(v.robeDark, 1.15), Lit(v.robeDark, 0.75), -18, 37, 1.3);
    if (st.flames >= 0) {
        for (int k = 0; k < 7; ++k) {
            double x = -hem + 2 * hem * k / 6.0;
            double h = 10 + 6 * std::sin(kTau * (st.flames + k * 0.37));
            Flame(cr, x, 34, h, 6, -90 + 8 * std::sin(k * 1.7 + st.flames * kTau), v.glow);
        }
    }
    // The robe in front.
    double front = 11 + 7 * st.flare;
    std::vector<Pt> robe{{0, -22}, {5, -21}, {9, -16}, {7, -2}};
    for (int k = 0; k <= 8; ++k) {
        double u = k / 8.0;
        robe.push_back({front - 2 * front * u, 32 + 2.0 * std::sin(kTau * (u * 1.2 + st.wave + 0.3))});
    }
    robe.push_back({-7, -2});
    robe.push_back({-9, -16});
    robe.push_back({-5, -21});
    Path(cr, robe);
    FillShaded(cr, Lit(v.robe, 1.15), Lit(v.robe, 0.65), -22, 34, 1.3);
    if (st.open) {
        double w = 6 + 7 * st.flare;
        std::vector<Pt> lining{{0, -14}, {3, -8}, {w, 32}, {-w, 32}, {-3, -8}};
        Path(cr, lining);
        FillShaded(cr, kWhite, v.lining, -14, 32, 0);
        GlowOval(cr, 0, 10, w + 4, 20, v.glow, 0.5 + 0.4 * glow);
    } else {
        Stroke(cr, {{0, -14}, {0, 32}}, v.trim, 1.6);
    }
    Stroke(cr, {{-front + 1, 31}, {front - 1, 31}}, v.trim, 1.2, 0.9);
    Stroke(cr, {{-7, -3}, {7, -3}}, v.trim, 1.8);
    DrawArm(cr, v, st, -1, st.armLeft);
    DrawArm(cr, v, st, 1, st.armRight);
    // The gem at the breast, brightest when the figure blazes.
    Glow(cr, 0, -11, 7 + 5 * glow, v.glow, 0.5 + 0.4 * glow);
    Lamp(cr, 0, -11, 2.4 + glow, Mix(v.glow, kWhite, 0.3), glow);
    // The hooded head with its shining face.
    Curve(cr, {{-7, -23}, {-6.5, -31}, {0, -35.5}, {6.5, -31}, {7, -23}, {3.5, -20}, {-3.5, -20}});
    FillShaded(cr, Lit(v.robe, 1.2), v.robeDark, -35, -20, 1.2);
    Glow(cr, 0, -26, 7, v.glow, 0.5 * glow + 0.2);
    Curve(cr, {{-3.6, -26}, {0, -30.5}, {3.6, -26}, {0, -21.5}});
    FillShaded(cr, kWhite, v.face, -30, -22, 0);
    Stroke(cr, {{-2.4, -26.2}, {-0.8, -25.6}}, v.robeDark, 1.0);
    Stroke(cr, {{2.4, -26.2}, {0.8, -25.6}}, v.robeDark, 1.0);
    if (st.fallen) {
        Stroke(cr, {{-6, -6}, {-2, 4}, {-4, 14}}, v.glow, 1.2, 0.9);
        Stroke(cr, {{5, 2}, {2, 12}, {5, 22}}, v.glow, 1.2, 0.9);
    }
    if (st.orb > 0) {
        Glow(cr, 0, 2, st.orb * 2.4, v.glow, 0.8);
        Glow(cr, 0, 2, st.orb, kWhite, 1.0);
    }
    if (st.motes >= 0) {
        for (int k = 0; k < 10; ++k) {
            double a = kTau * (k / 10.0 + st.motes * 0.25), r = 26 - 8 * std::fmod(st.motes + k * 0.3, 1.0);
            double x = std::cos(a) * r * 0.8, y = -4 + std::sin(a) * r;
            Glow(cr, x, y, 3.5, v.glow, 0.8);
            Glow(cr, x, y, 1.4, kWhite, 1.0);
        }
    }
    cairo_restore(cr);
}

// The first figure sealed in crystal, as it rides in the gun platform.
void DrawSealedFigure(cairo_t* cr, int frame) {
    Stance st;
    st.armLeft = st.armRight = -26;
    st.glow = 0.35;
    st.flare = 0.1;
    cairo_save(cr);
    cairo_scale(cr, 0.8, 0.8);
    DrawFigure(cr, kCrimson, st);
    cairo_restore(cr);
    Poly crystal = {{0, -39}, {18, -26}, {20, 22}, {0, 39}, {-20, 22}, {-18, -26}};
    Flat(cr, crystal, RgbOf(255, 210, 220), 0.22);
    // A glint that runs down the facets over the four frames.
    cairo_save(cr);
    Path(cr, crystal);
    cairo_clip(cr);
    double y = -40 + 26 * frame;
    Flat(cr, {{-22, y}, {22, y - 14}, {22, y - 4}, {-22, y + 10}}, kWhite, 0.35);
    cairo_restore(cr);
    Stroke(cr, {{0, -39}, {0, 39}}, kWhite, 1.0, 0.45);
    Stroke(cr, {{-18, -26}, {0, -12}, {18, -26}}, kWhite, 1.0, 0.45);
    Stroke(cr, {{-20, 22}, {0, 10}, {20, 22}}, kWhite, 1.0, 0.45);
    Path(cr, crystal);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, kCrimson.trim);
    cairo_stroke(cr);
}

// Wings of light for the aura sheets, w x h, left wing in the left half with
// its tip at x 0, right wing mirrored; the root sits on the middle row.
void DrawLightWings(Sheet& s, int w, int h, const Vestment& v) {
    cairo_t* cr = s.cr;
    double half = w / 2.0, mid = h / 2.0;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_rectangle(cr, side < 0 ? 0 : half, 0, half, h);
        cairo_clip(cr);
        cairo_translate(cr, half, mid);
        cairo_scale(cr, side * half / 100.0, h / 96.0);
        GlowOval(cr, 50, -6, 56, 34, v.glow, 0.45);
        for (int k = 0; k < 7; ++k) {
            double a = (-24 + 8 * k) * kPi / 180, len = 96 - 4 * k;
            double ca = std::cos(a), sa = std::sin(a);
            double rx = 4 + ca * len, ry = -6 + 2.5 * k + sa * len;
            double nx = -sa, ny = ca, wide = 7 - 0.4 * k;
            Curve(cr, {{4 + nx * 2, -6 + 2.5 * k + ny * 2}, {4 + ca * len * 0.55 + nx * wide, -6 + 2.5 * k + sa * len * 0.55 + ny * wide},
                       {rx, ry}, {4 + ca * len * 0.55 - nx * wide * 0.6, -6 + 2.5 * k + sa * len * 0.55 - ny * wide * 0.6},
                       {4 - nx * 2, -6 + 2.5 * k - ny * 2}});
            cairo_pattern_t* pat = cairo_pattern_create_linear(4, 0, 4 + len, 0);
            cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(pat, 0.35, v.lining.r, v.lining.g, v.lining.b, 0.85);
            cairo_pattern_add_color_stop_rgba(pat, 0.75, v.glow.r, v.glow.g, v.glow.b, 0.6);
            cairo_pattern_add_color_stop_rgba(pat, 1, v.glow.r, v.glow.g, v.glow.b, 0.0);
            cairo_set_source(cr, pat);
            cairo_fill(cr);
            cairo_pattern_destroy(pat);
            Stroke(cr, {{6, -6 + 2.5 * k}, {4 + ca * len * 0.8, -6 + 2.5 * k + sa * len * 0.8}}, kWhite, 1.0, 0.7);
        }
        cairo_restore(cr);
    }
}

// A seal seen at a slant, turning: an outer ring of marks turns one way
// (a sixteenth of a turn over the 32 frames), the star within the other.
void DrawSeal(cairo_t* cr, int frame, double rx, double ry, const Vestment& v) {
    double t = frame / 32.0;
    cairo_save(cr);
    cairo_scale(cr, rx / 46.0, ry / 46.0);
    Glow(cr, 0, 0, 46, v.glow, 0.35 + 0.15 * std::sin(kTau * t));
    auto ring = [&](double r, double width, Rgb c, double alpha) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, kTau);
        cairo_set_line_width(cr, width);
        SetColor(cr, c, alpha);
        cairo_stroke(cr);
    };
    ring(43, 3.0, v.glow, 0.6);
    ring(43, 1.2, kWhite, 0.9);
    ring(34, 1.2, v.lining, 0.9);
    double outer = (360.0 / 16) * t;
    for (int k = 0; k < 16; ++k) {
        double a = (outer + 22.5 * k) * kPi / 180;
        double ca = std::cos(a), sa = std::sin(a);
        // A little mark between the rings: a bar and a dot, alternating.
        if (k % 2 == 0)
            Stroke(cr, {{ca * 36 - sa * 2, sa * 36 + ca * 2}, {ca * 41, sa * 41}, {ca * 36 + sa * 2, sa * 36 - ca * 2}},
                   v.lining, 1.4, 0.95);
        else
            Glow(cr, ca * 38.5, sa * 38.5, 2.2, kWhite, 0.9);
    }
    double inner = -45.0 * t;
    for (int k = 0; k < 8; ++k) {
        double a0 = (inner + 45 * k) * kPi / 180, a1 = (inner + 45 * (k + 3)) * kPi / 180;
        Stroke(cr, {{std::cos(a0) * 32, std::sin(a0) * 32}, {std::cos(a1) * 32, std::sin(a1) * 32}}, v.glow, 2.4, 0.55);
        Stroke(cr, {{std::cos(a0) * 32, std::sin(a0) * 32}, {std::cos(a1) * 32, std::sin(a1) * 32}}, kWhite, 0.9, 0.9);
    }
    ring(14, 1.4, v.lining, 0.9);
    Glow(cr, 0, 0, 12, kWhite, 0.5);
    cairo_restore(cr);
}

Stance Boss6Stance(int table, int frame) {
    Stance st;
    double w = frame / 4.0;
    switch (table) {
        case 0:  // floating, the hem rippling
            st.wave = w;
            st.glow = 0.5 + 0.2 * std::sin(kTau * w);
            st.armLeft = st.armRight = 20 + 4 * std::sin(kTau * w);
            break;
        case 1: {  // the wind-up: hands meet, light gathers, and is flung out
            const double arm[6] = {14, -6, -24, -26, -20, 70};
            const double orb[6] = {0, 1.5, 3, 4.5, 6, 3};
            st.armLeft = st.armRight = arm[frame];
            st.orb = orb[frame];
            st.glow = 0.5 + 0.1 * frame;
            st.wave = frame / 6.0;
            st.flare = 0.3 + 0.1 * frame;
            break;
        }
        case 2:  // thrown open, arms spread wide
            st.open = true;
            st.flare = 1.0;
            st.wave = w;
            st.glow = 0.8 + 0.2 * std::sin(kTau * w);
            st.armLeft = st.armRight = 68 + 4 * std::sin(kTau * w);
            break;
        default:  // defeated
            st.fallen = true;
            st.glow = 0.1;
            st.flare = 0.1;
            st.armLeft = 6;
            st.armRight = 10;
            break;
    }
    return st;
}

Stance Boss7Stance(int table, int frame) {
    Stance st;
    st.crown = true;
    double w = frame / 4.0;
    switch (table) {
        case 0:
            st.wave = w;
            st.glow = 0.55 + 0.2 * std::sin(kTau * w);
            st.armLeft = st.armRight = 28 + 5 * std::sin(kTau * w);
            st.flare = 0.45;
            break;
        case 1:  // appearing: motes of light gather into the figure
            st.wave = w;
            st.glow = 1.0;
            st.motes = w;
            st.armLeft = st.armRight = 40;
            st.flare = 0.5;
            break;
        case 2:  // the last attack: robe open, arms raised, the hem aflame
            st.open = true;
            st.flare = 1.0;
            st.wave = w;
            st.flames = w;
            st.glow = 0.9 + 0.1 * std::sin(kTau * w);
            st.armLeft = st.armRight = 124 + 6 * std::sin(kTau * w);
            break;
        default:
            st.fallen = true;
            st.glow = 0.1;
            st.flare = 0.2;
            st.armLeft = 8;
            st.armRight = 4;
            break;
    }
    return st;
}

void DrawFigureCell(Sheet& s, Cell c, const Vestment& v, const Stance& st) {
    BeginCell(s, c);
    DrawFigure(s.cr, v, st);
    EndCell(s);
}

}  // namespace

int DrawFinalFigures(const std::string& gameFolder) {
    int failed = 0;
    {
        // A: 4 frames at y 0, flash at y 240; B: 6 at y 80, flash at y 320;
        // C: 4 at y 160, flash at y 400; D at (320, 160); the sealed figure
        // in four 48 x 80 frames at y 480.
        Sheet s = MakeSheet("boss6");
        const int rows[3] = {0, 80, 160}, counts[3] = {4, 6, 4};
        for (int table = 0; table < 3; ++table)
            for (int i = 0; i < counts[table]; ++i) {
                Cell c{64 * i, rows[table], 64, 80};
                DrawFigureCell(s, c, kCrimson, Boss6Stance(table, i));
                FlashCopy(s, c, {c.x, c.y + 240, 64, 80}, 0.45);
            }
        DrawFigureCell(s, {320, 160, 64, 80}, kCrimson, Boss6Stance(3, 0));
        for (int i = 0; i < 4; ++i) {
            BeginCell(s, {48 * i, 480, 48, 80});
            DrawSealedFigure(s.cr, i);
            EndCell(s);
        }
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("boss6_2");
        DrawLightWings(s, 200, 96, kCrimson);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("boss6_3");
        for (int i = 0; i < 32; ++i) {
            BeginCell(s, GridCell(i, 8, 96, 48));
            DrawSeal(s.cr, i, 46, 22, kCrimson);
            EndCell(s);
        }
        ClearCellEdges(s, 96, 48);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        // A: 4 at y 0, flash at y 240; B: 4 fade-in frames at y 80 (no flash);
        // C: 4 at y 160, flash at y 400; D at (256, 0).
        Sheet s = MakeSheet("boss7");
        for (int i = 0; i < 4; ++i) {
            Cell a{64 * i, 0, 64, 80}, b{64 * i, 80, 64, 80}, c{64 * i, 160, 64, 80};
            DrawFigureCell(s, a, kViolet, Boss7Stance(0, i));
            FlashCopy(s, a, {a.x, 240, 64, 80});
            DrawFigureCell(s, b, kViolet, Boss7Stance(1, i));
            DrawFigureCell(s, c, kViolet, Boss7Stance(2, i));
            FlashCopy(s, c, {c.x, 400, 64, 80});
        }
        DrawFigureCell(s, {256, 0, 64, 80}, kViolet, Boss7Stance(3, 0));
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("boss7_2");
        DrawLightWings(s, 240, 128, kViolet);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    {
        Sheet s = MakeSheet("boss7_3");
        for (int i = 0; i < 32; ++i) {
            BeginCell(s, GridCell(i, 8, 84, 40));
            DrawSeal(s.cr, i, 40, 18, kViolet);
            EndCell(s);
        }
        ClearCellEdges(s, 84, 40);
        failed |= SaveMachineSheet(s, gameFolder);
    }
    return failed;
}
