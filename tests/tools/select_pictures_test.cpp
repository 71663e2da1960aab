// The front-end pictures against the places their scenes draw them: the
// title prompt stands on a calm dark band of its backdrop, HELL stands clear
// of the difficulty panel's frame, and the weapon cursor's glow leaves the
// TRACE label readable while it turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generated_sheets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rows and columns of a cell that show anything, as a box (empty: first > last).
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Box ShownBox(const GeneratedSheet& sheet, int x0, int y0, int w, int h) {
    Box box;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (sheet.Shows(x, y)) {
                box.left = std::min(box.left, x - x0);
                box.right = std::max(box.right, x - x0);
                box.top = std::min(box.top, y - y0);
                box.bottom = std::max(box.bottom, y - y0);
            }
    return box;
}

// ---- Title: "PRESS SHOT BUTTON" is written at (65, 200), 17 glyphs of the
// 12 x 16 font 10 apart, over title_back drawn with its top-left at (0, 0).

TEST(TitleBackdrop, ThePromptStandsOnACalmDarkBand) {
    const GeneratedSheet& back = LoadGeneratedSheet("title_back");
    ASSERT_TRUE(back.ok);
    const int left = 65, right = 65 + 16 * 10 + 12, top = 200, bottom = 216;
    double sum = 0, squares = 0, brightest = 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            double l = back.Luma(x, y);
            sum += l;
            squares += l * l;
            brightest = std::max(brightest, l);
            ++n;
        }
    double mean = sum / n;
    double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
    // The pale letters (near white, pulsing down to a fifth) need a ground
    // well under them and without peaks, lights or glow to lose them in.
    EXPECT_LT(brightest, 48) << "something bright behind the prompt";
    EXPECT_LT(spread, 4) << "the ground behind the prompt is busy";
}

// ---- The screens written over the title night: every row of text on them
// (12 x 16 glyphs 10 apart, playfield coordinates) and the alpha the
// backdrop is drawn at there. A row that changes with the data (a score, a
// date, a colour name) stands here at its widest.

struct TextRow {
    const char* screen;
    int left, top, right;  // right: one past the last column of ink
    int backdropAlpha;
};

constexpr TextRow Text(const char* screen, int x, int y, int glyphs, int alpha) {
    return {screen, x, y, x + 10 * (glyphs - 1) + 12, alpha};
}
constexpr TextRow Span(const char* screen, int left, int right, int y, int alpha) {
    return {screen, left, y, right, alpha};
}

std::vector<TextRow> RowsOverTheTitleNight() {
    std::vector<TextRow> rows = {
        Text("title", 65, 200, 17, 255),  Text("title", 120, 284, 6, 255), Text("title", 65, 308, 16, 255),
        Text("title", 65, 332, 16, 255),
        Text("CONFIG", 120, 40, 6, 100),
        Text("STAGE SELECT", 90, 70, 12, 100), Text("STAGE SELECT", 75, 130, 15, 100),
        Text("STAGE SELECT", 115, 250, 7, 100), Text("STAGE SELECT", 115, 280, 7, 100),
        Text("REPLAY MODE", 95, 28, 11, 100), Span("REPLAY MODE", 60, 288, 60, 100),
        Text("RESULT", 120, 20, 6, 100), Span("RESULT", 60, 288, 180, 100), Span("RESULT", 40, 112, 348, 100),
    };
    // The menu: ARCADE, STAGE SELECT, RANKING, REPLAY, CONFIG, EXIT.
    const int menuGlyphs[6] = {6, 12, 7, 6, 6, 4};
    for (int k = 0; k < 6; ++k) rows.push_back(Text("title menu", 114, 240 + 24 * k, menuGlyphs[k], 155));
    // Labels from x 40, values from x 200 ("BUTTON 0" the widest).
    for (int r = 0; r < 12; ++r) rows.push_back(Span("CONFIG", 40, 282, 88 + 24 * r, 100));
    for (int r = 0; r < 5; ++r) rows.push_back(Text("STAGE SELECT", 115, 130 + 30 * r, 7, 100));
    // The seven visible slots: the slot number ends at x 32, the stage ("ALL!") at 287.
    for (int k = 0; k < 7; ++k) rows.push_back(Span("REPLAY MODE", 12, 288, 95 + 24 * k, 100));
    for (int k = 0; k < 4; ++k) rows.push_back(Span("REPLAY MODE", 32, 272, 276 + 24 * k, 100));
    // SCORE, MODE, STAGE and RANK ("OUT OF RANK" the widest), then the save list.
    for (int k = 0; k < 4; ++k) rows.push_back(Span("RESULT", 20, 297, 64 + 24 * k, 100));
    for (int k = 0; k < 7; ++k) rows.push_back(Span("RESULT", 12, 288, 204 + 24 * k, 100));
    return rows;
}

// The moon, the stars and the capital's lights are kept off every row, so
// the pale letters stand on a dark, even ground wherever they are written.
TEST(TitleBackdrop, EveryRowOfTheScreensOverItStandsOnACalmGround) {
    const GeneratedSheet& back = LoadGeneratedSheet("title_back");
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.width, 300);
    ASSERT_EQ(back.height, 400);
    constexpr int kAir = 2;  // round the glyphs' edges
    for (const TextRow& row : RowsOverTheTitleNight()) {
        SCOPED_TRACE(std::string(row.screen) + " row at " + std::to_string(row.left) + "," + std::to_string(row.top));
        double sum = 0, squares = 0, brightest = 0;
        int n = 0, brightX = 0, brightY = 0;
        for (int y = std::max(0, row.top - kAir); y < std::min(400, row.top + 16 + kAir); ++y)
            for (int x = std::max(0, row.left - kAir); x < std::min(300, row.right + kAir); ++x) {
                // What the backdrop leaves on the black field at its alpha.
                const double l = back.Luma(x, y) * back.At(x, y)[3] / 255.0 * row.backdropAlpha / 255.0;
                sum += l;
                squares += l * l;
                if (l > brightest) {
                    brightest = l;
                    brightX = x;
                    brightY = y;
                }
                ++n;
            }
        const double mean = sum / n;
        const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
        EXPECT_LT(brightest, 40) << "something bright behind the row at " << brightX << "," << brightY;
        EXPECT_LT(spread, 4) << "the ground behind the row is busy";
    }
}

// ---- Difficulty select: the names are 200 x 48 cells centred at
// (150, 120 + 56 row); the panel frame, 300 x 128, is centred at (150, 320).

TEST(DifficultyNames, HellStandsClearAboveThePanelFrameInEveryFrame) {
    const GeneratedSheet& names = LoadGeneratedSheet("mode_font");
    const GeneratedSheet& panel = LoadGeneratedSheet("mode_waku");
    ASSERT_TRUE(names.ok && panel.ok);
    const int nameTop = 120 + 56 * 2 - 24, nameLeft = 150 - 100;
    const int panelTop = 320 - 64, panelLeft = 150 - 150;
    Box frame = ShownBox(panel, 0, 0, 300, 128);
    ASSERT_GE(frame.bottom, 0) << "the panel frame draws nothing";
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("HELL frame " + std::to_string(f));
        Box name = ShownBox(names, 400, 48 * f, 200, 48);
        ASSERT_GE(name.bottom, 0) << "the name draws nothing";
        // Clear rows round the name inside its own cell: no halo cut off at an edge.
        EXPECT_GE(name.top, 2);
        EXPECT_LE(name.bottom, 45);
        EXPECT_GE(name.left, 2);
        EXPECT_LE(name.right, 197);
        // A gap of clear rows between the word and the frame below it.
        int gap = (panelTop + frame.top) - (nameTop + name.bottom + 1);
        EXPECT_GE(gap, 6) << "HELL sits on the panel's top edge";
        // And the word stands over the frame's width, not beside it.
        EXPECT_GT(nameLeft + name.left, panelLeft + frame.left);
        EXPECT_LT(nameLeft + name.right, panelLeft + frame.right);
    }
}

// ---- Weapon select: three copies of the 72 x 72 cursor at y 300, turned
// about their centres: at x 80, turned by a + 120, alpha 200; and at
// 80 + 32 cos(2a) turned by a + 240, and at 80 + 32 cos(2a + 180) turned by a,
// both alpha 150, where a counts the frames. TRACE is written at (55, 292):
// five glyphs of the 12 x 16 font, 10 apart.

struct LabelCover {
    double steadyPeak = 0;  // the copy turning in place, at its worst pixel and frame
    double meanCover = 0;   // all three copies over the label, averaged over its pixels and a turn
};

LabelCover MeasureTraceLabelCover(const GeneratedSheet& cursor) {
    auto alphaAt = [&](double u, double v) {
        int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        if (i < 0 || j < 0 || i >= cursor.width || j >= cursor.height || !cursor.Shows(i, j)) return 0.0;
        return cursor.At(i, j)[3] / 255.0;
    };
    const int centerX = 80, centerY = 300;
    const int left = 55, right = 55 + 4 * 10 + 12, top = 292, bottom = 308;
    LabelCover cover;
    const int frames = 360;  // the turns and swings repeat every 360 frames
    for (int a = 0; a < frames; ++a) {
        struct Copy {
            double x, degrees, alpha;
        };
        const Copy copies[3] = {{centerX + 0.0, a + 120.0, 200},
                                {centerX + 32 * std::cos(2.0 * a * kPi / 180), a + 240.0, 150},
                                {centerX + 32 * std::cos((2.0 * a + 180) * kPi / 180), a + 0.0, 150}};
        double frameCover = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                double clear = 1;
                for (int k = 0; k < 3; ++k) {
                    // Back from the screen pixel into the turned picture.
                    double rx = x + 0.5 - std::trunc(copies[k].x), ry = y + 0.5 - centerY;
                    double t = -copies[k].degrees * kPi / 180;
                    double u = rx * std::cos(t) - ry * std::sin(t) + 36;
                    double v = rx * std::sin(t) + ry * std::cos(t) + 36;
                    double alpha = alphaAt(u, v) * copies[k].alpha / 255;
                    if (k == 0) cover.steadyPeak = std::max(cover.steadyPeak, alpha);
                    clear *= 1 - alpha;
                }
                frameCover += 1 - clear;
            }
        cover.meanCover += frameCover / ((right - left) * (bottom - top)) / frames;
    }
    return cover;
}

TEST(WeaponCursor, ItsGlowStaysOffTheTraceLabelWhileItTurns) {
    const GeneratedSheet& cursor = LoadGeneratedSheet("cursor");
    ASSERT_TRUE(cursor.ok);
    ASSERT_EQ(cursor.width, 72);
    ASSERT_EQ(cursor.height, 72);
    LabelCover cover = MeasureTraceLabelCover(cursor);
    EXPECT_EQ(cover.steadyPeak, 0) << "the copy turning in place crosses TRACE";
    // The swinging copies must cross the label's row as they go; they may
    // only brush it (a glow over its middle covered half of it).
    EXPECT_LT(cover.meanCover, 0.1);
}

}  // namespace
