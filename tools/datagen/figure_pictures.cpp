// Figures: the pilot (a hooded mage with a staff) for the difficulty select
// and the ending (char), the shadow of the hidden stage (char2), and the
// two weapon cards of the weapon select (weapon_t, weapon_f).
#include <cmath>
#include <string>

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

// char.g: the ending. The large figure is drawn at (232, 200), its eyes at
// (240, 92) and the hair frames at (240, 80) over them, so all three are
// laid out from one figure placed with its eyes at the blink cell's centre.
int DrawEndingCharacter(const std::string& folder) {
    Sheet sheet = MakeSheet(336, 320);
    cairo_t* cr = sheet.cr;
    const double scale = 1.6;
    const double eyeRow = -56;
    // In the large picture (origin at playfield (160, 40)) the eyes sit at (80, 52).
    double figureX = 80, figureY = 52 - eyeRow * scale;
    InCell(cr, 192, 0, 144, 320, [&] {
        Glow(cr, 80, 180, 90, Hex(0x5a6ad8), 0.3);
        DrawMageFigure(cr, figureX, figureY, scale, 0, FigureBody);
    });
    // Hair frames: origin at large (32, -8).
    for (int f = 0; f < 2; ++f)
        InCell(cr, 96 * f, 0, 96, 96, [&] { DrawMageFigure(cr, figureX - 32, figureY + 8, scale, f, FigureHair); });
    // Blink frames: origin at large (64, 44); open, closing, shut, shut, opening, open.
    const double blink[6] = {0.0, 0.5, 1.0, 1.0, 0.5, 0.0};
    for (int f = 0; f < 6; ++f)
        InCell(cr, 32 * f, 96, 32, 16, [&] {
            // The face behind the eyes too, so the shut frames cover the open eyes of the large figure.
            DrawMageFigure(cr, figureX - 64, figureY - 44, scale, 0, FigureBody | FigureEyes, blink[f]);
        });
    // The large figure keeps its eyes too, for frames between blinks.
    InCell(cr, 192, 0, 144, 320, [&] { DrawMageFigure(cr, figureX, figureY, scale, 0, FigureEyes); });
    return SaveSheet(sheet, folder, "char");
}

// char2.g: the shadow that waits in the hidden stage, drawn large and faint.
int DrawHiddenFigure(const std::string& folder) {
    Sheet sheet = MakeSheet(80, 120);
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
    return SaveSheet(sheet, folder, "char2");
}

// A weapon card: the ship at the bottom and its shots climbing the card.
int DrawWeaponCard(const std::string& folder, const char* name, const char* word, int weapon) {
    Sheet sheet = MakeSheet(120, 160);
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
    return SaveSheet(sheet, folder, name);
}

}  // namespace

int DrawFigurePictures(const std::string& folder) {
    int failed = DrawEndingCharacter(folder);
    failed |= DrawHiddenFigure(folder);
    failed |= DrawWeaponCard(folder, "weapon_t", "TRACE", 0);
    failed |= DrawWeaponCard(folder, "weapon_f", "FORMATION", 1);
    return failed;
}
