// The words of the select screens: the MODE SELECT and WEAPON SELECT
// banners, the difficulty names HEAVEN, ORIGINAL and HELL with their glint
// frames (mode_font), and the four description panels (mode_font2).
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "pixel_font.h"
#include "sheet.h"

namespace {

// A banner: the words over a glowing bar that fades out at both ends.
int DrawSelectBanner(const std::string& folder, PictureName name, const char* words, Rgb color) {
    Sheet sheet = MakeSheet(name);
    cairo_t* cr = sheet.cr;
    cairo_rectangle(cr, 0, 14, 300, 36);
    FillWithGradient(cr, LinearGradient(0, 0, 300, 0, {{0, color, 0}, {0.2, Darken(color, 0.6), 0.75}, {0.8, Darken(color, 0.6), 0.75}, {1, color, 0}}));
    for (int edge = 0; edge < 2; ++edge) {
        cairo_rectangle(cr, 0, edge ? 49 : 14, 300, 1.5);
        FillWithGradient(cr, LinearGradient(0, 0, 300, 0, {{0, kWhite, 0}, {0.25, Lighten(color, 0.6), 1}, {0.75, Lighten(color, 0.6), 1}, {1, kWhite, 0}}));
    }
    TextStyle s = TitleStyle(26, kWhite, Lighten(color, 0.55), color, color);
    s.widthScale = 0.9;
    DrawStrokeTextCentered(cr, words, 150, 32, s, 290);
    return SaveSheet(sheet, folder);
}

struct Difficulty {
    const char* name;
    Rgb top, middle, bottom, glow;
};

const Difficulty kDifficulties[4] = {
    {"HEAVEN", Hex(0xffffff), Hex(0xc8ecff), Hex(0x5ab0ff), Hex(0x8ad8ff)},
    {"ORIGINAL", Hex(0xffffff), Hex(0xfff0a0), Hex(0x50c050), Hex(0xa0f080)},
    {"HELL", Hex(0xffe8d0), Hex(0xff8a40), Hex(0xc01818), Hex(0xff4020)},
    {"DOOM", Hex(0xf0d8ff), Hex(0xb060ff), Hex(0x501070), Hex(0xa030ff)},
};

// mode_font.g: 200 x 48 names, column by column, four frames each; the
// selected row plays them, so frames 1-3 run a glint across the word. The
// rows stand 56 apart and HELL's cell ends where the panel frame begins, so
// each name and its halo keep a few clear rows at the top and bottom of the
// cell: HELL then stands clear above the frame instead of on it.
int DrawDifficultyNames(const std::string& folder) {
    Sheet sheet = MakeSheet("mode_font");
    cairo_t* cr = sheet.cr;
    for (int d = 0; d < 3; ++d) {
        const Difficulty& diff = kDifficulties[d];
        for (int f = 0; f < 4; ++f) {
            InCell(cr, 200 * d, 48 * f, 200, 48, [&] {
                TextStyle s = TitleStyle(25, diff.top, diff.middle, diff.bottom, diff.glow);
                s.slant = 0.12;
                s.glow = 3;
                DrawStrokeTextCentered(cr, diff.name, 100, 24, s, 194);
                if (f > 0) {
                    // The glint: a slanted band of light clipped to the letters' area.
                    double x = 30 + (f - 1) * 70;
                    cairo_save(cr);
                    cairo_move_to(cr, x - 10, 44);
                    cairo_line_to(cr, x + 8, 4);
                    cairo_line_to(cr, x + 22, 4);
                    cairo_line_to(cr, x + 4, 44);
                    cairo_close_path(cr);
                    cairo_clip(cr);
                    TextStyle glint = s;
                    glint.glow = 0;
                    glint.outline = 0;
                    glint.top = glint.middle = glint.bottom = kWhite;
                    DrawStrokeTextCentered(cr, diff.name, 100, 24, glint, 194);
                    cairo_restore(cr);
                }
            });
        }
    }
    return SaveSheet(sheet, folder);
}

// mode_font2.g: a 300 x 128 description per difficulty, drawn inside the
// panel frame: the name, then lines of the bitmap lettering.
int DrawDifficultyPanels(const std::string& folder) {
    Sheet sheet = MakeSheet("mode_font2");
    const char* lines[4][3] = {
        {"FOR NEW PILOTS.", "FEWER AND SLOWER BULLETS.", "KEEP THE CHAIN FOR BONUS."},
        {"THE FLIGHT AS IT WAS MEANT.", "FIERCE BUT FAIR FIRE.", "KEEP THE CHAIN FOR BONUS."},
        {"WALLS OF BULLETS.", "THE MORE ON SCREEN THE", "MORE EACH KILL PAYS."},
        {"HELL AND WORSE: EVERY", "BULLET SPEEDS UP IN FLIGHT.", "ONLY FOR THE FEARLESS."},
    };
    for (int d = 0; d < 4; ++d) {
        const Difficulty& diff = kDifficulties[d];
        double top = 128.0 * d;
        TextStyle s = TitleStyle(18, diff.top, diff.middle, diff.bottom, diff.glow);
        s.glow = 4;
        DrawStrokeTextCentered(sheet.cr, diff.name, 150, top + 26, s, 260);
        PixelTextStyle text;
        text.top = kWhite;
        text.bottom = Lighten(diff.middle, 0.3);
        text.outline = kInk;
        for (int k = 0; k < 3; ++k) {
            int width = PixelTextWidth(lines[d][k], 9, 1);
            DrawPixelText(sheet, 150 - width / 2, static_cast<int>(top) + 48 + 20 * k, lines[d][k], 9, text);
        }
    }
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawMenuTextPictures(const std::string& folder) {
    int failed = DrawSelectBanner(folder, "mode_select", "MODE SELECT", Hex(0x5a8aff));
    failed |= DrawSelectBanner(folder, "weapon_select", "WEAPON SELECT", Hex(0x40c0c0));
    failed |= DrawDifficultyNames(folder);
    failed |= DrawDifficultyPanels(folder);
    return failed;
}
