// The font sheet and the in-game text pictures: the stage title and digits,
// STAGE CLEAR, GAME OVER, WARNING, the item banners and the title logo.
#include <cmath>
#include <cstdio>
#include <string>

#include "interface_parts.h"
#include "pixel_font.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// font.g: 12 x 16 cells. Row 0 'A'-'Z'; row 1 '0'-'9' then ! ' * . / ?;
// row 2 the HUD digits; row 3 the ranking digits.
int DrawFontSheet(const std::string& folder) {
    Sheet sheet = MakeSheet("font");
    PixelTextStyle text;
    text.top = Hex(0xffffff);
    text.bottom = Hex(0xb4cff5);
    text.outline = Hex(0x0e0c24);
    // The ink sits two pixels into the cell: with the 10-pixel advance the
    // edges of neighbours touch but their ink never does.
    for (int k = 0; k < 26; ++k) DrawPixelGlyph(sheet, 12 * k + 2, 2, static_cast<char>('A' + k), text);
    for (int k = 0; k < 10; ++k) DrawPixelGlyph(sheet, 12 * k + 2, 18, static_cast<char>('0' + k), text);
    const char signs[] = "!'*./?";
    for (int k = 0; k < 6; ++k) DrawPixelGlyph(sheet, 120 + 12 * k + 2, 18, signs[k], text);

    // The HUD and pop-up digits: a light face, a one-pixel stroke of white
    // into pale gold, shaded dark amber on its lower right and rimmed more
    // faintly on its upper left, in a soft amber glow, clear inside. A stream
    // of items taken at once lands its numbers a pixel or two apart, six to
    // twelve deep: their glows add up to a glow the field shows through and
    // their strokes stay thin lines, where solid faces with dark edges piled
    // up into bricks. The shade, the rim and the glow are darker than the
    // stroke and edge it all round, so the chain counter still reads over
    // pale scenery and over the light of a break.
    LightFaceStyle hud;
    hud.top = Hex(0xffffff);
    hud.bottom = Hex(0xffe6a0);
    hud.shade = Hex(0xa84a10);
    hud.shadeAlpha = 0.66;
    hud.rimAlpha = 0.4;
    hud.glow = Hex(0xc0601a);
    hud.glowAlpha = 0.3;
    for (int k = 0; k < 10; ++k) DrawLightDigit(sheet, 12 * k + 1, 33, static_cast<char>('0' + k), hud);

    PixelTextStyle ranking;
    ranking.top = Hex(0xeefcff);
    ranking.bottom = Hex(0x44b4ff);
    ranking.outline = Hex(0x0a1030);
    ranking.wide = true;
    for (int k = 0; k < 10; ++k) DrawPixelGlyph(sheet, 12 * k + 1, 50, static_cast<char>('0' + k), ranking);
    return SaveSheet(sheet, folder);
}

// A thin glowing rule with bright ends, under and over the banner words.
void DrawFlourish(cairo_t* cr, double x0, double x1, double y, Rgb color) {
    cairo_pattern_t* line = LinearGradient(x0, 0, x1, 0,
                                           {{0, color, 0}, {0.2, color, 0.9}, {0.5, kWhite, 1}, {0.8, color, 0.9}, {1, color, 0}});
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_source(cr, line);
    cairo_stroke(cr);
    cairo_pattern_destroy(line);
    DiamondPath(cr, (x0 + x1) / 2, y, 6, 3.5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

int DrawStageTitle(const std::string& folder) {
    // The digit picture stands right of the word (centred 100 pixels right
    // of the word's centre), so the word keeps to the left 210 pixels.
    Sheet sheet = MakeSheet("stage_font");
    TextStyle s = TitleStyle(46, Hex(0xffffff), Hex(0xa6dcff), Hex(0x3a6ee6), Hex(0x3ab0ff));
    s.widthScale = 0.9;
    s.slant = 0.12;
    DrawStrokeTextCentered(sheet.cr, "STAGE", 108, 58, s, 204);
    DrawFlourish(sheet.cr, 14, 204, 92, Hex(0x6ac8ff));
    int failed = SaveSheet(sheet, folder);

    Sheet digits = MakeSheet("12345_font");
    TextStyle d = TitleStyle(84, Hex(0xfffbe6), Hex(0xffd45a), Hex(0xe07a10), Hex(0xffb040));
    d.weight = 1.3;
    d.slant = 0.12;
    for (int i = 0; i < 5; ++i) {
        char text[2] = {static_cast<char>('1' + i), 0};
        DrawStrokeTextCentered(digits.cr, text, 80 * i + 40, 56, d, 76);
    }
    failed |= SaveSheet(digits, folder);
    return failed;
}

int DrawStageClear(const std::string& folder) {
    Sheet sheet = MakeSheet("st_clear");
    DrawFlourish(sheet.cr, 20, 280, 10, Hex(0xffd060));
    TextStyle s = TitleStyle(34, Hex(0xffffff), Hex(0xffe27a), Hex(0xe08a18), Hex(0xffc040));
    s.widthScale = 0.86;
    DrawStrokeTextCentered(sheet.cr, "STAGE CLEAR", 150, 42, s, 292);
    DrawFlourish(sheet.cr, 20, 280, 72, Hex(0xffd060));
    return SaveSheet(sheet, folder);
}

// game_over.g: the title over a dim crimson dusk that fades out toward the
// picture's edges, with a broken, faded magic ring behind the words. It is
// drawn centred at playfield (150, 140), so the field's top 280 rows.
int DrawGameOver(const std::string& folder) {
    constexpr PictureName kFile = "game_over";
    constexpr int kWidth = kFile.sheet->width, kHeight = kFile.sheet->height;
    constexpr double kCx = kWidth / 2.0, kCy = kHeight / 2.0;
    Sheet sheet = MakeSheet(kFile);
    cairo_t* cr = sheet.cr;
    const Rgb dusk = Hex(0x3a1036), ember = Hex(0x6e1a3a), deep = Hex(0x1a0c38);
    PaintPixels(sheet, 0, 0, kWidth, kHeight, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double dx = (x - kCx) / kCx, dy = (y - kCy) / kCy;
        double d = std::sqrt(dx * dx + dy * dy);
        double mist = FractalNoise(x / 40.0, y / 40.0, 0, 0, 3, 0x6a3e);
        // Warmer in a band behind the words, deep violet above and below.
        double band = std::exp(-dy * dy * 9.0);
        Rgb c = Mix(Mix(deep, dusk, 0.35 + 0.65 * mist), ember, band * (0.5 + 0.5 * mist));
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = 0.95 * (1.0 - SmoothStep(0.5, 1.0, d));
    });
    // The ring, its light gone out in places.
    for (int k = 0; k < 9; ++k) {
        double from = k * 2 * kPi / 9 + 0.12, to = from + 2 * kPi / 9 - 0.34 - 0.1 * (k % 3);
        for (int ring = 0; ring < 2; ++ring) {
            double radius = ring == 0 ? 112 : 100;
            cairo_new_path(cr);
            cairo_arc(cr, kCx, kCy, radius, from, to);
            cairo_set_line_width(cr, ring == 0 ? 4 : 1.5);
            SetColor(cr, Hex(0xc02a4a), ring == 0 ? 0.3 : 0.5);
            cairo_stroke(cr);
        }
        double mid = (from + to) / 2;
        DiamondPath(cr, kCx + 106 * std::cos(mid), kCy + 106 * std::sin(mid), 2.6, 2.6);
        SetColor(cr, Hex(0xe05070), 0.6);
        cairo_fill(cr);
    }
    // Embers drifting down.
    KitRandom random(0x60e7);
    for (int i = 0; i < 22; ++i) {
        double angle = random.Range(0, 2 * kPi), reach = random.Range(40, 125);
        double x = kCx + reach * std::cos(angle) * 1.1, y = kCy + reach * std::sin(angle);
        Glow(cr, x, y, random.Range(2.5, 5), Hex(0xff6a5a), random.Range(0.3, 0.55));
    }
    TextStyle s = TitleStyle(44, Hex(0xffe6e6), Hex(0xff5a5a), Hex(0x8a0c1c), Hex(0xff2a3a));
    s.widthScale = 0.86;
    s.outlineColor = Hex(0x1a0610);
    DrawStrokeTextCentered(cr, "GAME OVER", kCx, kCy - 4, s, 292);
    DrawFlourish(cr, 30, 270, kCy + 38, Hex(0xff5060));
    return SaveSheet(sheet, folder);
}

// item_hyoji.g: 120 x 48 banners, column by column (POWER UP, BOMB UP,
// EXTEND, POWER MAX), four frames each: the word arrives white-hot (frame
// 0, shown for 20 frames) and cools to its colour by frame 3.
int DrawItemBanners(const std::string& folder) {
    Sheet sheet = MakeSheet("item_hyoji");
    struct Banner {
        const char* word;
        Rgb color;
    };
    const Banner banners[4] = {
        {"POWER UP", Hex(kPowerColor)},
        {"BOMB UP", Hex(kBombColor)},
        {"EXTEND", Hex(kExtendColor)},
        {"POWER MAX", Hex(0xffd23a)},
    };
    for (int c = 0; c < 4; ++c) {
        for (int f = 0; f < 4; ++f) {
            double heat = 1.0 - f / 3.0;
            Rgb base = banners[c].color;
            Rgb top = Lighten(base, 0.75 + 0.25 * heat);
            Rgb middle = Lighten(base, 0.15 + 0.85 * heat);
            Rgb bottom = Lighten(Darken(base, 0.25), 0.8 * heat);
            TextStyle s = TitleStyle(21, top, middle, bottom, Lighten(base, 0.3 * heat));
            s.widthScale = 0.8;
            s.glow = 4 + 6 * heat;
            s.glowAlpha = 0.4 + 0.5 * heat;
            s.outline = 2.2;
            double cx = 120 * c + 60, cy = 48 * f + 24;
            DrawStrokeTextCentered(sheet.cr, banners[c].word, cx, cy, s, 114);
        }
    }
    return SaveSheet(sheet, folder);
}

// warn.g: a 300 x 120 picture faded in row by row (hazard bands and the
// word), then the 400 x 16 band of scrolling text below it.
int DrawWarning(const std::string& folder) {
    Sheet sheet = MakeSheet("warn");
    cairo_t* cr = sheet.cr;
    // A see-through red field, so the fight stays visible behind the word.
    cairo_rectangle(cr, 0, 14, 300, 92);
    FillWithGradient(cr, LinearGradient(0, 14, 0, 106,
                                        {{0, Hex(0xc01020), 0.5}, {0.5, Hex(0x600818), 0.32}, {1, Hex(0xc01020), 0.5}}));
    for (int band = 0; band < 2; ++band) {
        double y = band == 0 ? 0 : 106;
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, 300, 14);
        cairo_clip(cr);
        SetColor(cr, Hex(0x3a0810), 0.85);
        cairo_paint(cr);
        for (int k = -2; k < 22; ++k) {
            double x = k * 16.0;
            cairo_move_to(cr, x, y + 14);
            cairo_line_to(cr, x + 8, y + 14);
            cairo_line_to(cr, x + 22, y);
            cairo_line_to(cr, x + 14, y);
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xffc020), 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
        SetColor(cr, Hex(0xffe680));
        cairo_rectangle(cr, 0, band == 0 ? 13 : 106, 300, 1);
        cairo_fill(cr);
    }
    // The side bands slide in over these rows to stand centred on x 40 and
    // 260, 16 wide: the word, glow and all, keeps between x 50 and 250 so
    // no band runs through a letter. Condensed, so it stays tall.
    TextStyle s = TitleStyle(50, Hex(0xffffff), Hex(0xff8a8a), Hex(0xd01428), Hex(0xff3040));
    s.widthScale = 0.7;
    s.glow = 5;
    s.outlineColor = Hex(0x200410);
    DrawStrokeTextCentered(cr, "WARNING", 150, 60, s, 184);

    // The band: dark red with the words every 100 pixels, so copies laid
    // 400 apart run on without a seam.
    cairo_rectangle(cr, 0, 120, 400, 16);
    FillWithGradient(cr, LinearGradient(0, 120, 0, 136,
                                        {{0, Hex(0xff4050), 0.9}, {0.15, Hex(0x801020), 0.85}, {0.85, Hex(0x801020), 0.85}, {1, Hex(0xff4050), 0.9}}));
    PixelTextStyle band;
    band.top = Hex(0xffffff);
    band.bottom = Hex(0xffd060);
    band.outline = Hex(0x300610);
    for (int k = 0; k < 4; ++k) {
        int x = 100 * k + (100 - PixelTextWidth("WARNING!!", 9, 1)) / 2;
        DrawPixelText(sheet, x, 122, "WARNING!!", 9, band);
    }
    return SaveSheet(sheet, folder);
}

// The title logo: the name over a turning seal, with a blade-like rule.
int DrawTitleLogo(const std::string& folder) {
    Sheet sheet = MakeSheet("title_logo");
    cairo_t* cr = sheet.cr;
    // Seal behind the letters.
    double cx = 150, cy = 72;
    Glow(cr, cx, cy, 110, Hex(0x3a5aff), 0.45);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.55);
    Ring(cr, 0, 0, 120, 2.0, Hex(0x80b8ff), 0.7);
    Ring(cr, 0, 0, 110, 1.0, Hex(0x80b8ff), 0.5);
    for (int i = 0; i < 24; ++i) {
        double a = i * kPi / 12;
        cairo_move_to(cr, 110 * std::cos(a), 110 * std::sin(a));
        cairo_line_to(cr, 120 * std::cos(a + 0.05), 120 * std::sin(a + 0.05));
    }
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xc0dcff), 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);

    TextStyle top = TitleStyle(34, Hex(0xffffff), Hex(0xbfe4ff), Hex(0x5a8ef0), Hex(0x4aa0ff));
    top.slant = 0.1;
    DrawStrokeTextCentered(cr, "TARN'S", 150, 34, top, 250);
    TextStyle bottom = TitleStyle(50, Hex(0xfffbe8), Hex(0xffdc70), Hex(0xd07818), Hex(0xffa030));
    bottom.slant = 0.1;
    bottom.weight = 1.25;
    DrawStrokeTextCentered(cr, "HOLLOW", 150, 92, bottom, 292);
    DrawFlourish(cr, 10, 290, 130, Hex(0x7ab8ff));
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawTextPictures(const std::string& folder) {
    int failed = DrawFontSheet(folder);
    failed |= DrawStageTitle(folder);
    failed |= DrawStageClear(folder);
    failed |= DrawGameOver(folder);
    failed |= DrawItemBanners(folder);
    failed |= DrawWarning(folder);
    failed |= DrawTitleLogo(folder);
    return failed;
}
