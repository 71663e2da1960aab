// Figures: the pilot (a hooded mage with a staff) for the difficulty select
// and the ending (char), the shadow of the hidden stage (char2), and the
// two weapon cards of the weapon select (weapon_t, weapon_f).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgb kCloak = Hex(0x2a3a8a);
const Rgb kCloakLight = Hex(0x5a74d0);
const Rgb kRobe = Hex(0xd8dcf0);
const Rgb kSkin = Hex(0xf4d8c8);
const Rgb kHair = Hex(0xd8c8f0);
const Rgb kHairShade = Hex(0x8a78b8);

void Outline(cairo_t* cr, double width) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
}

}  // namespace

void DrawMageFigure(cairo_t* cr, double cx, double cy, double scale, int frame, int layers, double blink) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    double wave = frame % 2 ? 1.0 : -1.0;
    double edge = 2.4;
    if (layers & FigureBody) {
        // Staff behind the right arm: a crescent holding its gem alight.
        cairo_move_to(cr, 30, -70);
        cairo_line_to(cr, 27, 86);
        cairo_set_line_width(cr, 6);
        SetColor(cr, kInk);
        cairo_stroke(cr);
        cairo_move_to(cr, 30, -70);
        cairo_line_to(cr, 27, 86);
        cairo_set_line_width(cr, 3.2);
        cairo_set_source(cr, LinearGradient(26, 0, 32, 0, {{0, Hex(0x6a4a2a)}, {0.5, Hex(0xc89a5a)}, {1, Hex(0x7a5430)}}));
        cairo_pattern_destroy(cairo_get_source(cr));
        cairo_stroke(cr);
        for (int band = 0; band < 3; ++band) {
            cairo_rectangle(cr, 26.6 - band * 0.1, -20 + band * 40, 4.4, 2.4);
            SetColor(cr, Hex(0xe0b860));
            cairo_fill(cr);
        }
        Glow(cr, 30.5, -84, 24, Hex(0x6ae0ff), 0.75);
        cairo_arc(cr, 30.5, -82, 9, kPi * 0.15, kPi * 0.85);
        cairo_arc_negative(cr, 30.5, -86, 7.5, kPi * 0.8, kPi * 0.2);
        cairo_close_path(cr);
        Outline(cr, 1.6);
        FillWithGradient(cr, LinearGradient(22, -80, 39, -74, {{0, Hex(0xfff0b0)}, {1, Hex(0xb08030)}}));
        DiamondPath(cr, 30.5, -84, 5.5, 9);
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(24, -93, 37, -75, {{0, kWhite}, {0.4, Hex(0xa8eaff)}, {1, Hex(0x2a90e8)}}));
        // Cloak flaring to a hem that moves in the wind, its lining showing at the edges.
        auto cloak = [&] {
            cairo_move_to(cr, -14, -44);
            cairo_curve_to(cr, -30, -10, -40 - 4 * wave, 40, -44 - 6 * wave, 82);
            cairo_curve_to(cr, -20, 88 + 3 * wave, 20, 88 - 3 * wave, 44 + 6 * wave, 80);
            cairo_curve_to(cr, 38 + 4 * wave, 40, 28, -10, 14, -44);
            cairo_close_path(cr);
        };
        cloak();
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(-40, 0, 40, 0, {{0, Darken(kCloak, 0.35)}, {0.3, kCloakLight}, {0.62, kCloak}, {1, Darken(kCloak, 0.45)}}));
        cairo_save(cr);
        cloak();
        cairo_clip(cr);
        // Folds falling from the shoulders: a shadow with a lit edge beside it.
        const double folds[4][3] = {{-22, -40, -6}, {-10, -30, 2}, {12, -30, 4}, {24, -40, 8}};
        for (const auto& f : folds) {
            cairo_move_to(cr, f[0] * 0.5, -30);
            cairo_curve_to(cr, f[0] * 0.8, 10, f[0] + f[2] * wave * 0.4, 50, f[0] * 1.25 + f[2] * wave, 88);
            cairo_set_line_width(cr, 3.2);
            SetColor(cr, Darken(kCloak, 0.55), 0.55);
            cairo_stroke(cr);
            cairo_move_to(cr, f[0] * 0.5 + 2.2, -30);
            cairo_curve_to(cr, f[0] * 0.8 + 2.4, 10, f[0] + f[2] * wave * 0.4 + 2.6, 50, f[0] * 1.25 + f[2] * wave + 2.8, 88);
            cairo_set_line_width(cr, 1.2);
            SetColor(cr, Lighten(kCloakLight, 0.35), 0.4);
            cairo_stroke(cr);
        }
        // The lining, crimson, turned out along the hem.
        cairo_move_to(cr, -50, 70 + 3 * wave);
        cairo_curve_to(cr, -20, 80 + 3 * wave, 20, 80 - 3 * wave, 50, 70 - 3 * wave);
        cairo_line_to(cr, 50, 100);
        cairo_line_to(cr, -50, 100);
        cairo_close_path(cr);
        FillWithGradient(cr, LinearGradient(0, 72, 0, 90, {{0, Hex(0x8a1a3a)}, {1, Hex(0x4a0a24)}}));
        // Light from the magic circle below, along the hem.
        cairo_rectangle(cr, -60, -50, 120, 150);
        FillWithGradient(cr, LinearGradient(0, 30, 0, 90, {{0, Hex(0x5ac8ff), 0.0}, {1, Hex(0x8ae8ff), 0.45}}));
        cairo_restore(cr);
        cloak();
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Hex(0xd8b050), 0.9);
        cairo_stroke(cr);
        // Robe down the front with a gold hem and a stitched border.
        auto robe = [&] {
            cairo_move_to(cr, -10, -40);
            cairo_curve_to(cr, -16, 0, -20, 50, -22, 84);
            cairo_line_to(cr, 22, 84);
            cairo_curve_to(cr, 20, 50, 16, 0, 10, -40);
            cairo_close_path(cr);
        };
        robe();
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(-20, 0, 20, 0, {{0, Hex(0x9aa0c8)}, {0.4, kRobe}, {0.7, Hex(0xc8cce8)}, {1, Hex(0x8a90bc)}}));
        cairo_save(cr);
        robe();
        cairo_clip(cr);
        cairo_rectangle(cr, -30, 40, 60, 50);
        FillWithGradient(cr, LinearGradient(0, 40, 0, 86, {{0, Hex(0x5ac8ff), 0.0}, {1, Hex(0x8ae8ff), 0.35}}));
        cairo_restore(cr);
        cairo_rectangle(cr, -22, 76, 44, 5);
        SetColor(cr, Hex(0xd8b050));
        cairo_fill(cr);
        cairo_move_to(cr, 0, -40);
        cairo_line_to(cr, 0, 76);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, Hex(0xd8b050));
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            DiamondPath(cr, 0, 6 + k * 14, 2.6, 3.6);
            SetColor(cr, Hex(0xe8c868));
            cairo_fill(cr);
        }
        // A sash at the waist, knotted at the side, with a gem clasp.
        cairo_move_to(cr, -13, -14);
        cairo_curve_to(cr, -4, -11, 4, -11, 13, -14);
        cairo_line_to(cr, 14, -8);
        cairo_curve_to(cr, 4, -5, -4, -5, -14, -8);
        cairo_close_path(cr);
        Outline(cr, 1.6);
        FillWithGradient(cr, LinearGradient(0, -14, 0, -6, {{0, Hex(0xe8c060)}, {1, Hex(0x9a6a28)}}));
        cairo_move_to(cr, -9, -8);
        cairo_curve_to(cr, -12, 4, -8 + 2 * wave, 16, -11 + 3 * wave, 26);
        cairo_set_line_width(cr, 2.4);
        SetColor(cr, Hex(0xc89a48));
        cairo_stroke(cr);
        cairo_arc(cr, 0, -10, 2.6, 0, 2 * kPi);
        Outline(cr, 1.2);
        SetColor(cr, Hex(0x7ae8ff));
        cairo_fill(cr);
        // A short mantle over the shoulders with a gold trim.
        cairo_move_to(cr, -17, -46);
        cairo_curve_to(cr, -26, -38, -28, -28, -26, -22);
        cairo_curve_to(cr, -12, -18, 12, -18, 26, -22);
        cairo_curve_to(cr, 28, -28, 26, -38, 17, -46);
        cairo_close_path(cr);
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(-26, -46, 26, -22, {{0, Darken(kCloak, 0.2)}, {0.35, Lighten(kCloakLight, 0.15)}, {1, Darken(kCloak, 0.3)}}));
        cairo_move_to(cr, -26, -23);
        cairo_curve_to(cr, -12, -19, 12, -19, 26, -23);
        cairo_set_line_width(cr, 1.8);
        SetColor(cr, Hex(0xd8b050));
        cairo_stroke(cr);
        // Arms in the cloak's sleeves, the right hand on the staff.
        cairo_move_to(cr, 12, -36);
        cairo_curve_to(cr, 20, -24, 25, -10, 28, 0);
        cairo_line_to(cr, 22, 4);
        cairo_curve_to(cr, 22, -8, 14, -18, 8, -26);
        cairo_close_path(cr);
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(10, -30, 28, 0, {{0, Lighten(kCloakLight, 0.1)}, {1, kCloak}}));
        cairo_move_to(cr, 21, 2);
        cairo_line_to(cr, 28.5, -1);
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, Hex(0xd8b050));
        cairo_stroke(cr);
        cairo_arc(cr, 27, 2, 5, 0, 2 * kPi);
        Outline(cr, edge);
        FillWithGradient(cr, RadialGradient(25.5, 0.5, 6, {{0, Hex(0xfff0e8)}, {1, Hex(0xdcae9c)}}));
        // Head: the face, framed by the hood with its inner shadow and trim.
        auto hood = [&] {
            cairo_move_to(cr, -24, -50);
            cairo_curve_to(cr, -30, -84, -12, -98, 0, -98);
            cairo_curve_to(cr, 12, -98, 30, -84, 24, -50);
            cairo_curve_to(cr, 14, -40, -14, -40, -24, -50);
            cairo_close_path(cr);
        };
        hood();
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(-28, 0, 28, 0, {{0, Darken(kCloak, 0.3)}, {0.38, Lighten(kCloakLight, 0.1)}, {1, kCloak}}));
        cairo_save(cr);
        cairo_translate(cr, 0, -58);
        cairo_scale(cr, 18, 20);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        FillWithGradient(cr, RadialGradient(0, -58, 20, {{0, Hex(0x0c1030), 0.9}, {0.8, Hex(0x141a48), 0.8}, {1, Hex(0x141a48), 0.0}}));
        cairo_save(cr);
        cairo_translate(cr, 0, -58);
        cairo_scale(cr, 19.5, 21.5);
        cairo_arc(cr, 0, 0, 1, kPi * 1.08, kPi * 1.92);
        cairo_restore(cr);
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, Hex(0xd8b050), 0.9);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, -58);
        cairo_scale(cr, 15, 17);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Outline(cr, edge);
        FillWithGradient(cr, RadialGradient(-4, -64, 22, {{0, Hex(0xfff0e8)}, {0.7, kSkin}, {1, Hex(0xd8a898)}}));
        // A little colour in the cheeks, and the mouth.
        for (int side = -1; side <= 1; side += 2) Glow(cr, side * 8.5, -49.5, 3.2, Hex(0xff8a8a), 0.35);
        cairo_arc(cr, 0, -47, 2.4, 0.2, kPi - 0.2);
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Hex(0xa04a50));
        cairo_stroke(cr);
    }
    if (layers & FigureEyes) {
        for (int side = -1; side <= 1; side += 2) {
            double ex = side * 5.5, ey = -56;
            double open = 1.0 - blink;
            if (open > 0.15) {
                cairo_save(cr);
                cairo_translate(cr, ex, ey);
                cairo_scale(cr, 3.2, 4.6 * open);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                FillWithGradient(cr, LinearGradient(0, ey - 5, 0, ey + 5, {{0, Hex(0x2a2050)}, {1, Hex(0x6a5ad8)}}));
                cairo_arc(cr, ex - 1.2, ey - 1.8 * open, 1.3, 0, 2 * kPi);
                SetColor(cr, kWhite);
                cairo_fill(cr);
            }
            cairo_move_to(cr, ex - 3.8, ey - 4.6 * open + (open > 0.15 ? 0 : 1));
            cairo_line_to(cr, ex + 3.8, ey - 4.6 * open + (open > 0.15 ? 0 : 1));
            cairo_set_line_width(cr, 1.6);
            SetColor(cr, Hex(0x2a1a30));
            cairo_stroke(cr);
        }
    }
    if (layers & FigureHair) {
        // Fringe and locks, leaving the eyes clear; the locks swing with the frame.
        cairo_move_to(cr, -15, -68);
        cairo_curve_to(cr, -12, -80, 12, -80, 15, -68);
        cairo_curve_to(cr, 10, -64, 6, -66, 3, -62);
        cairo_curve_to(cr, 0, -66, -4, -63, -6, -62);
        cairo_curve_to(cr, -9, -66, -12, -64, -15, -68);
        cairo_close_path(cr);
        Outline(cr, 2.0);
        FillWithGradient(cr, LinearGradient(0, -80, 0, -62, {{0, kWhite}, {1, kHair}}));
        for (int side = -1; side <= 1; side += 2) {
            double sway = side * 3 + wave * 3;
            cairo_move_to(cr, side * 14, -70);
            cairo_curve_to(cr, side * 19, -56, side * 18 + sway, -40, side * 22 + sway * 1.5, -26);
            cairo_curve_to(cr, side * 14 + sway, -36, side * 13, -50, side * 10, -62);
            cairo_close_path(cr);
            Outline(cr, 2.0);
            FillWithGradient(cr, LinearGradient(0, -70, 0, -26, {{0, kHair}, {1, kHairShade}}));
        }
    }
    cairo_restore(cr);
}

namespace {

// char.g: the ending. The large picture is drawn with its top-left at
// playfield (160, 40), the blink frames at (224, 84) and the hair frames at
// (192, 32), all over the same place: so every cell is drawn from one figure
// laid out in the large picture's pixels and moved by its cell's offset.
// The credit line "THANK YOU FOR PLAYING." ends at playfield (242, 136) and
// the field at x 300: she stands to the right, her head tilted toward the
// line with her eyes at the blink cell's centre, (80, 52) in the large
// picture. In its pixels her body keeps right of x 86 from row 76 to row 100
// (the line with some air) and the whole of her inside x 136 (the picture
// is 144 wide, but the field stops at its x 140).
constexpr double kHeadTilt = -0.30;  // radians; the top of the head leans left
constexpr double kEyeX = 80, kEyeY = 52;

// Enters the head's own frame: its centre at the origin, upright, turned by
// the tilt about the point that puts the eyes' midpoint (-2.5, 2) on the
// blink cell's centre.
void EnterHeadFrame(cairo_t* cr) {
    const double ex = -2.5, ey = 2;
    const double c = std::cos(kHeadTilt), s = std::sin(kHeadTilt);
    cairo_translate(cr, kEyeX - (ex * c - ey * s), kEyeY - (ex * s + ey * c));
    cairo_rotate(cr, kHeadTilt);
}

void HoodPath(cairo_t* cr) {
    cairo_move_to(cr, -19, 17);
    cairo_curve_to(cr, -30, 4, -27, -27, 0, -28);
    cairo_curve_to(cr, 24, -28, 30, -6, 25, 12);
    cairo_curve_to(cr, 16, 24, -8, 25, -19, 17);
    cairo_close_path(cr);
}

void FacePath(cairo_t* cr) {
    cairo_move_to(cr, -17, 0);
    cairo_curve_to(cr, -17, -13, -9, -17, -3, -17);
    cairo_curve_to(cr, 4, -17, 11, -13, 11, 0);
    cairo_curve_to(cr, 11, 9, 3, 18, -4, 20);
    cairo_curve_to(cr, -11, 17, -17, 9, -17, 0);
    cairo_close_path(cr);
}

using Curve = std::array<double, 6>;

// A closed outline of cubic curves from start, each {c1x, c1y, c2x, c2y, x, y}.
void CurvePath(cairo_t* cr, Point start, const std::vector<Curve>& curves) {
    cairo_move_to(cr, start.x, start.y);
    for (const Curve& c : curves) cairo_curve_to(cr, c[0], c[1], c[2], c[3], c[4], c[5]);
    cairo_close_path(cr);
}

// Light motes rising from the magic circle around her, in the large picture.
const Point kMotes[] = {{30, 212}, {14, 262}, {44, 150}, {124, 178}, {112, 246}, {58, 118}, {126, 124}, {22, 186}};

void DrawEndingBody(cairo_t* cr, int frame) {
    const double wave = frame % 2 ? 1.0 : -1.0;
    const double edge = 2.2;
    // Cloak from the shoulders to a hem flaring left in the wind, its
    // crimson lining turned out along the bottom.
    auto cloak = [&] {
        CurvePath(cr, {93, 78}, {{93, 96, 91, 106, 84, 121},
                            {50, 180, 26, 250, 16, 298},
                            {50, 308, 100, 308, 134, 296},
                            {136, 220, 134, 140, 130, 92},
                            {126, 80, 110, 70, 90, 78}});
    };
    cloak();
    Outline(cr, edge);
    FillWithGradient(cr, LinearGradient(20, 0, 136, 0, {{0, Darken(kCloak, 0.4)}, {0.45, kCloakLight}, {0.75, kCloak}, {1, Darken(kCloak, 0.45)}}));
    cairo_save(cr);
    cloak();
    cairo_clip(cr);
    const double folds[4][4] = {{96, 100, 40, 296}, {106, 110, 66, 300}, {122, 120, 112, 300}, {90, 120, 26, 290}};
    for (const auto& f : folds) {
        cairo_move_to(cr, f[0], f[1]);
        cairo_curve_to(cr, f[0] - 6, f[1] + 60, (f[0] + f[2]) / 2, 220, f[2], f[3]);
        cairo_set_line_width(cr, 3.4);
        SetColor(cr, Darken(kCloak, 0.55), 0.5);
        cairo_stroke(cr);
        cairo_move_to(cr, f[0] + 2.4, f[1]);
        cairo_curve_to(cr, f[0] - 3.6, f[1] + 60, (f[0] + f[2]) / 2 + 2.6, 220, f[2] + 2.8, f[3]);
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, Lighten(kCloakLight, 0.35), 0.4);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0, 282);
    cairo_curve_to(cr, 40, 294, 96, 294, 140, 282);
    cairo_line_to(cr, 140, 320);
    cairo_line_to(cr, 0, 320);
    cairo_close_path(cr);
    FillWithGradient(cr, LinearGradient(0, 284, 0, 304, {{0, Hex(0x8a1a3a)}, {1, Hex(0x4a0a24)}}));
    // Light from the magic circle below, along the hem.
    cairo_rectangle(cr, 0, 180, 144, 140);
    FillWithGradient(cr, LinearGradient(0, 200, 0, 304, {{0, Hex(0x5ac8ff), 0.0}, {1, Hex(0x8ae8ff), 0.45}}));
    cairo_restore(cr);
    cloak();
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Hex(0xd8b050), 0.9);
    cairo_stroke(cr);
    // The robe down the front, leaning with her, gold-hemmed and stitched.
    auto robe = [&] {
        cairo_move_to(cr, 100, 96);
        cairo_curve_to(cr, 92, 160, 66, 230, 50, 300);
        cairo_line_to(cr, 104, 301);
        cairo_curve_to(cr, 110, 230, 118, 160, 116, 96);
        cairo_close_path(cr);
    };
    robe();
    Outline(cr, edge);
    FillWithGradient(cr, LinearGradient(60, 0, 116, 0, {{0, Hex(0x9aa0c8)}, {0.45, kRobe}, {0.75, Hex(0xc8cce8)}, {1, Hex(0x8a90bc)}}));
    cairo_save(cr);
    robe();
    cairo_clip(cr);
    cairo_rectangle(cr, 40, 220, 80, 90);
    FillWithGradient(cr, LinearGradient(0, 220, 0, 302, {{0, Hex(0x5ac8ff), 0.0}, {1, Hex(0x8ae8ff), 0.35}}));
    cairo_move_to(cr, 48, 292);
    cairo_line_to(cr, 108, 293);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xd8b050));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 108, 100);
    cairo_curve_to(cr, 104, 170, 90, 230, 78, 292);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Hex(0xd8b050));
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        double t = (k + 1) / 7.0;
        double x = 108 - 30 * t * t - 4 * t, y = 100 + 192 * t;
        DiamondPath(cr, x, y, 2.8, 3.8);
        SetColor(cr, Hex(0xe8c868));
        cairo_fill(cr);
    }
    // A sash at the waist with a gem clasp, its end hanging in the wind.
    cairo_move_to(cr, 84, 140);
    cairo_curve_to(cr, 100, 146, 118, 146, 132, 140);
    cairo_line_to(cr, 133, 148);
    cairo_curve_to(cr, 118, 154, 100, 154, 81, 148);
    cairo_close_path(cr);
    Outline(cr, 1.6);
    FillWithGradient(cr, LinearGradient(0, 140, 0, 152, {{0, Hex(0xe8c060)}, {1, Hex(0x9a6a28)}}));
    cairo_move_to(cr, 96, 150);
    cairo_curve_to(cr, 90, 166, 84 - 3 * wave, 178, 78 - 5 * wave, 194);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xc89a48));
    cairo_stroke(cr);
    cairo_arc(cr, 107, 146, 3.4, 0, 2 * kPi);
    Outline(cr, 1.2);
    SetColor(cr, Hex(0x7ae8ff));
    cairo_fill(cr);
    // The mantle over her shoulders, its gold trim along the bottom.
    auto mantle = [&] {
        CurvePath(cr, {74, 70}, {{84, 71, 90, 73, 92, 80},
                            {93, 90, 93, 96, 93, 100},
                            {105, 108, 122, 108, 134, 100},
                            {134, 88, 130, 74, 118, 64},
                            {110, 58, 100, 58, 96, 60}});
    };
    mantle();
    Outline(cr, edge);
    FillWithGradient(cr, LinearGradient(88, 60, 134, 104, {{0, Darken(kCloak, 0.2)}, {0.4, Lighten(kCloakLight, 0.15)}, {1, Darken(kCloak, 0.3)}}));
    cairo_move_to(cr, 94, 99);
    cairo_curve_to(cr, 105, 106, 122, 106, 133, 99);
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, Hex(0xd8b050));
    cairo_stroke(cr);
    // Her left arm (on the right of the picture) bent up to the staff at her
    // chest; the other hanging in its bell sleeve to the staff below her
    // waist. Each sleeve: its outline, its light, and the gold at its cuff.
    struct Sleeve {
        Point start;
        std::vector<Curve> curves;
        Point lightFrom, lightTo;
        std::vector<ColorStop> light;
        Point cuffFrom;
        double cuff[6];
    };
    const Sleeve sleeves[2] = {
        {{122, 84},
         {{132, 92, 136, 108, 134, 122}, {126, 128, 112, 128, 100, 126}, {98, 120, 97, 114, 99, 108},
          {108, 110, 116, 112, 121, 112}, {118, 104, 116, 94, 122, 84}},
         {110, 90}, {134, 130}, {{0, Lighten(kCloakLight, 0.1)}, {1, kCloak}},
         {99.5, 108.5}, {97.5, 114, 98.5, 120, 100.5, 125.5}},
        {{93, 86},
         {{98, 110, 92, 136, 86, 158}, {80, 172, 76, 178, 66, 184}, {56, 178, 48, 172, 44, 162},
          {58, 158, 68, 140, 76, 118}, {86, 108, 93, 100, 93, 86}},
         {40, 110}, {96, 180}, {{0, Darken(kCloak, 0.25)}, {0.5, kCloakLight}, {1, kCloak}},
         {46, 163}, {52, 174, 58, 180, 66, 183}},
    };
    for (const Sleeve& sleeve : sleeves) {
        CurvePath(cr, sleeve.start, sleeve.curves);
        Outline(cr, edge);
        FillWithGradient(cr, LinearGradient(sleeve.lightFrom.x, sleeve.lightFrom.y, sleeve.lightTo.x, sleeve.lightTo.y, sleeve.light));
        cairo_move_to(cr, sleeve.cuffFrom.x, sleeve.cuffFrom.y);
        const double* c = sleeve.cuff;
        cairo_curve_to(cr, c[0], c[1], c[2], c[3], c[4], c[5]);
        cairo_set_line_width(cr, 1.8);
        SetColor(cr, Hex(0xd8b050));
        cairo_stroke(cr);
    }
    // The staff, held slanting across her: a crescent holding its gem alight.
    const double bottomX = 30, bottomY = 300, topX = 124, topY = 30;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, bottomX, bottomY);
        cairo_line_to(cr, topX, topY);
        cairo_set_line_width(cr, pass == 0 ? 6.4 : 3.4);
        if (pass == 0)
            SetColor(cr, kInk);
        else
            cairo_set_source(cr, LinearGradient(bottomX, bottomY, bottomX + 3, bottomY - 1, {{0, Hex(0x6a4a2a)}, {0.5, Hex(0xc89a5a)}, {1, Hex(0x7a5430)}}));
        cairo_stroke(cr);
        if (pass == 1) cairo_pattern_destroy(cairo_get_source(cr));
    }
    cairo_move_to(cr, bottomX, bottomY);
    cairo_line_to(cr, topX, topY);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0xe8c080), 0.8);
    cairo_stroke(cr);
    for (int band = 0; band < 3; ++band) {
        double t = 0.3 + band * 0.25;
        double x = bottomX + (topX - bottomX) * t, y = bottomY + (topY - bottomY) * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, std::atan2(topY - bottomY, topX - bottomX));
        cairo_rectangle(cr, -1.4, -3, 2.8, 6);
        SetColor(cr, Hex(0xe0b860));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double gemX = topX + 1.5, gemY = topY - 8;
    Glow(cr, gemX, gemY, 11, Hex(0x6ae0ff), 0.75);
    cairo_arc(cr, gemX, gemY + 2, 8.5, kPi * 0.15, kPi * 0.85);
    cairo_arc_negative(cr, gemX, gemY - 2, 7, kPi * 0.8, kPi * 0.2);
    cairo_close_path(cr);
    Outline(cr, 1.6);
    FillWithGradient(cr, LinearGradient(gemX - 8, gemY + 4, gemX + 8, gemY + 10, {{0, Hex(0xfff0b0)}, {1, Hex(0xb08030)}}));
    DiamondPath(cr, gemX, gemY, 5.5, 9);
    Outline(cr, edge);
    FillWithGradient(cr, LinearGradient(gemX - 6, gemY - 9, gemX + 6, gemY + 9, {{0, kWhite}, {0.4, Hex(0xa8eaff)}, {1, Hex(0x2a90e8)}}));
    // Her hands on the staff.
    const Point hands[2] = {{bottomX + (topX - bottomX) * 0.68, bottomY + (topY - bottomY) * 0.68},
                            {bottomX + (topX - bottomX) * 0.44, bottomY + (topY - bottomY) * 0.44}};
    for (const Point& h : hands) {
        cairo_arc(cr, h.x, h.y, 5, 0, 2 * kPi);
        Outline(cr, edge);
        FillWithGradient(cr, RadialGradient(h.x - 1.5, h.y - 1.5, 6, {{0, Hex(0xfff0e8)}, {1, Hex(0xdcae9c)}}));
    }
    // Head: the face, framed by the hood with its inner shadow and trim.
    cairo_save(cr);
    EnterHeadFrame(cr);
    HoodPath(cr);
    Outline(cr, edge);
    FillWithGradient(cr, LinearGradient(-28, 0, 28, 0, {{0, Darken(kCloak, 0.3)}, {0.4, Lighten(kCloakLight, 0.1)}, {1, kCloak}}));
    cairo_save(cr);
    cairo_translate(cr, -3, 0);
    cairo_scale(cr, 19, 21);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillWithGradient(cr, RadialGradient(-3, 0, 21, {{0, Hex(0x0c1030), 0.9}, {0.8, Hex(0x141a48), 0.8}, {1, Hex(0x141a48), 0.0}}));
    cairo_save(cr);
    cairo_translate(cr, -3, 0);
    cairo_scale(cr, 20.5, 22.5);
    cairo_arc(cr, 0, 0, 1, kPi * 1.08, kPi * 1.92);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Hex(0xd8b050), 0.9);
    cairo_stroke(cr);
    FacePath(cr);
    Outline(cr, edge);
    FillWithGradient(cr, RadialGradient(-6, -4, 22, {{0, Hex(0xfff0e8)}, {0.7, kSkin}, {1, Hex(0xd8a898)}}));
    // A little colour in the cheeks, and the smile.
    Glow(cr, -12, 9, 3.4, Hex(0xff8a8a), 0.4);
    Glow(cr, 6, 9, 3.4, Hex(0xff8a8a), 0.4);
    cairo_arc(cr, -3, 11.5, 2.8, 0.25, kPi - 0.25);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Hex(0xa04a50));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The eyes, in the head's frame: the far one a little narrower.
void DrawEndingEyes(cairo_t* cr, double blink) {
    cairo_save(cr);
    EnterHeadFrame(cr);
    for (int side = 0; side < 2; ++side) {
        double ex = side == 0 ? -9 : 4, ey = 2;
        double rx = side == 0 ? 2.9 : 3.3;
        double open = 1.0 - blink;
        if (open > 0.15) {
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            cairo_scale(cr, rx, 4.4 * open);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            FillWithGradient(cr, LinearGradient(0, ey - 5, 0, ey + 5, {{0, Hex(0x2a2050)}, {1, Hex(0x6a5ad8)}}));
            cairo_arc(cr, ex - 1.1, ey - 1.7 * open, 1.2, 0, 2 * kPi);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
        double lid = ey - 4.4 * open + (open > 0.15 ? 0 : 1);
        cairo_move_to(cr, ex - rx - 0.8, lid + 0.4);
        cairo_curve_to(cr, ex - 1, lid - 0.8, ex + 1, lid - 0.8, ex + rx + 0.8, lid + 0.4);
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, Hex(0x2a1a30));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Fringe and locks in the hood's opening; the locks swing with the frame.
void DrawEndingHair(cairo_t* cr, int frame) {
    const double wave = frame % 2 ? 1.0 : -1.0;
    cairo_save(cr);
    EnterHeadFrame(cr);
    cairo_move_to(cr, -18, -6);
    cairo_curve_to(cr, -16, -21, 10, -22, 12, -6);
    cairo_curve_to(cr, 8, -9, 5, -9, 2, -4);
    cairo_curve_to(cr, -1, -9, -5, -8, -7, -3);
    cairo_curve_to(cr, -10, -8, -14, -8, -18, -6);
    cairo_close_path(cr);
    Outline(cr, 2.0);
    FillWithGradient(cr, LinearGradient(0, -22, 0, -4, {{0, kWhite}, {1, kHair}}));
    for (int side = -1; side <= 1; side += 2) {
        double x0 = side < 0 ? -17 : 11, sway = wave * 1.5;
        cairo_move_to(cr, x0, -10);
        cairo_curve_to(cr, x0 + side * 4, 0, x0 + side * 3 + sway, 8, x0 + side * 4 + sway * 1.5, 16);
        cairo_curve_to(cr, x0 + side * 0.5 + sway, 8, x0 - side * 1.5, 0, x0 - side * 2, -6);
        cairo_close_path(cr);
        Outline(cr, 1.8);
        FillWithGradient(cr, LinearGradient(0, -10, 0, 16, {{0, kHair}, {1, kHairShade}}));
    }
    cairo_restore(cr);
}

// How far (u, v) lies outside the rectangle [x0, x1] x [y0, y1].
double DistanceOutside(double u, double v, double x0, double y0, double x1, double y1) {
    double dx = std::max({x0 - u, 0.0, u - x1}), dy = std::max({y0 - v, 0.0, v - y1});
    return std::sqrt(dx * dx + dy * dy);
}

// A soft light rising from the magic circle behind her and a halo about her
// head, kept off the credit line, off the blink cell (its frames copy that
// part of the picture) and off the picture's edges.
void DrawEndingGlow(Sheet& sheet, int x0, int y0) {
    const Rgb light = Hex(0x6a7ee8), halo = Hex(0x9a8ae8);
    PaintPixels(sheet, x0, y0, 144, 320, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double u = x - x0, v = y - y0;
        double dx = (u - 86) / 50, dy = (v - 240) / 130;
        double column = 0.6 * std::exp(-(dx * dx + dy * dy) * 1.4);
        double hx = (u - 86) / 46, hy = (v - 46) / 46;
        double ring = 0.4 * std::exp(-(hx * hx + hy * hy) * 2.2);
        double keep = SmoothStep(0, 14, DistanceOutside(u, v, -100, 68, 92, 108)) *
                      SmoothStep(0, 4, DistanceOutside(u, v, 62, 42, 98, 62)) * SmoothStep(4, 20, u) *
                      SmoothStep(134, 118, u) * SmoothStep(4, 20, v) * SmoothStep(312, 292, v);
        Rgb c = Mix(light, halo, ring / (ring + column + 1e-9));
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = std::min(1.0, column + ring) * keep;
    });
}

int DrawEndingCharacter(const std::string& folder) {
    Sheet sheet = MakeSheet("char");
    cairo_t* cr = sheet.cr;
    DrawEndingGlow(sheet, 192, 0);
    InCell(cr, 192, 0, 144, 320, [&] {
        for (const Point& m : kMotes) {
            Glow(cr, m.x, m.y, 6, Hex(0x8ae8ff), 0.55);
            DiamondPath(cr, m.x, m.y, 1.4, 3.2);
            SetColor(cr, Hex(0xe8fbff));
            cairo_fill(cr);
        }
        DrawEndingBody(cr, 0);
        DrawEndingEyes(cr, 0.0);
    });
    // Hair frames: their top-left is (32, -8) in the large picture.
    for (int f = 0; f < 2; ++f)
        InCell(cr, 96 * f, 0, 96, 96, [&] {
            cairo_translate(cr, -32, 8);
            DrawEndingHair(cr, f);
        });
    // Blink frames at (64, 44): open, closing, shut, shut, opening, open.
    // The face behind the eyes too, so the shut frames cover the open eyes
    // of the large picture and the open ones change nothing.
    const double blink[6] = {0.0, 0.5, 1.0, 1.0, 0.5, 0.0};
    for (int f = 0; f < 6; ++f)
        InCell(cr, 32 * f, 96, 32, 16, [&] {
            cairo_translate(cr, -64, -44);
            DrawEndingBody(cr, 0);
            DrawEndingEyes(cr, blink[f]);
        });
    return SaveSheet(sheet, folder);
}

// char2.g: the shadow that waits in the hidden stage, drawn large and faint.
int DrawHiddenFigure(const std::string& folder) {
    Sheet sheet = MakeSheet("char2");
    cairo_t* cr = sheet.cr;
    Glow(cr, 40, 60, 44, Hex(0xc01838), 0.45);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 40 + side * 8, 40);
        cairo_curve_to(cr, 40 + side * 30, 20, 40 + side * 38, 40, 40 + side * 39, 70);
        cairo_curve_to(cr, 40 + side * 30, 60, 40 + side * 24, 64, 40 + side * 14, 70);
        cairo_close_path(cr);
    }
    Outline(cr, 2);
    SetColor(cr, Hex(0x3a1030));
    cairo_fill(cr);
    cairo_move_to(cr, 40, 22);
    cairo_curve_to(cr, 54, 24, 56, 60, 62, 112);
    cairo_line_to(cr, 18, 112);
    cairo_curve_to(cr, 24, 60, 26, 24, 40, 22);
    cairo_close_path(cr);
    Outline(cr, 2);
    FillWithGradient(cr, LinearGradient(18, 0, 62, 0, {{0, Hex(0x1a0c24)}, {0.5, Hex(0x4a1a40)}, {1, Hex(0x1a0c24)}}));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 40 + side * 5, 20);
        cairo_curve_to(cr, 40 + side * 10, 10, 40 + side * 16, 8, 40 + side * 18, 2);
        cairo_curve_to(cr, 40 + side * 12, 12, 40 + side * 9, 16, 40 + side * 9, 24);
        cairo_close_path(cr);
    }
    Outline(cr, 1.6);
    SetColor(cr, Hex(0xc8b890));
    cairo_fill(cr);
    cairo_arc(cr, 40, 30, 10, 0, 2 * kPi);
    Outline(cr, 2);
    SetColor(cr, Hex(0x200a1c));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        Glow(cr, 40 + side * 4, 30, 6, Hex(0xff2040), 0.9);
        cairo_arc(cr, 40 + side * 4, 30, 1.6, 0, 2 * kPi);
        SetColor(cr, Hex(0xffd0d0));
        cairo_fill(cr);
    }
    return SaveSheet(sheet, folder);
}

// A weapon card: the ship at the bottom and its shots climbing the card.
int DrawWeaponCard(const std::string& folder, PictureName name, const char* word, int weapon) {
    Sheet sheet = MakeSheet(name);
    cairo_t* cr = sheet.cr;
    Rgb accent = weapon == 0 ? Hex(0x5ab8ff) : Hex(0xffb040);
    RoundedRectPath(cr, 3, 3, 114, 154, 10);
    FillWithGradient(cr, LinearGradient(0, 3, 0, 157, {{0, Hex(0x141a40)}, {1, Hex(0x2a2a5a)}}));
    RoundedRectPath(cr, 3, 3, 114, 154, 10);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Lighten(accent, 0.3));
    cairo_stroke(cr);
    double sx = 60, sy = 128;
    for (int row = 0; row < 5; ++row) {
        double y = sy - 34 - row * 19;
        for (int k = -1; k <= 1; ++k) {
            double x = weapon == 0 ? sx + k * 16 : sx + k * (6 + row * 7);
            double angle = weapon == 0 ? 0 : k * (0.12 + row * 0.0);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, angle);
            if (weapon == 0) {
                cairo_move_to(cr, 0, -7);
                cairo_line_to(cr, 0, 7);
                cairo_set_line_width(cr, 2.4);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                SetColor(cr, Hex(0x8ad0ff), 0.6);
                cairo_stroke(cr);
                cairo_move_to(cr, 0, -7);
                cairo_line_to(cr, 0, 7);
                cairo_set_line_width(cr, 1.0);
                SetColor(cr, kWhite);
                cairo_stroke(cr);
            } else {
                PolygonPath(cr, {{0, -6}, {3.5, 4}, {0, 2}, {-3.5, 4}});
                SetColor(cr, Hex(0xfff0c8));
                cairo_fill(cr);
                Glow(cr, 0, 0, 6, accent, 0.5);
            }
            cairo_restore(cr);
        }
    }
    DrawPlayerShip(cr, sx, sy, 1.2, 0);
    TextStyle s = TitleStyle(13, kWhite, Lighten(accent, 0.5), accent, accent);
    s.glow = 3;
    DrawStrokeTextCentered(cr, word, 60, 16, s, 108);
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawFigurePictures(const std::string& folder) {
    int failed = DrawEndingCharacter(folder);
    failed |= DrawHiddenFigure(folder);
    failed |= DrawWeaponCard(folder, "weapon_t", "TRACE", 0);
    failed |= DrawWeaponCard(folder, "weapon_f", "FORMATION", 1);
    return failed;
}
