// The pictures the generator leaves in the run folder: every sheet the
// loader cuts is there, decodes, and has the size the picture table gives it;
// the wall frames a clear playfield; every glyph has ink inside its advance;
// the scenery is dark and seamless; bullets, ships and the generator itself
// behave as the game needs.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "generated_sheets.h"
#include "frontend/ending_credits.h"
#include "runtime/picture_sheets.h"

// Beside PictureSheet, where gtest looks for it.
static void PrintTo(const PictureSheet& sheet, std::ostream* os) { *os << sheet.name; }

namespace {

using Picture = GeneratedSheet;
const Picture& Load(const std::string& name) { return LoadGeneratedSheet(name); }
std::string PngFolder() { return std::string(TARN_GAME_DIR) + "/png/"; }

// ---- Every sheet the game loads, at the size its picture table gives it (the
// game checks its cuts against those sizes when it compiles).

class SheetTest : public ::testing::TestWithParam<PictureSheet> {};

TEST_P(SheetTest, ExistsDecodesAtItsTableSizeAndShows) {
    const PictureSheet& c = GetParam();
    std::string path = PngFolder() + c.name + ".g";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const Picture& picture = Load(c.name);
    ASSERT_TRUE(picture.ok) << path << " does not decode as PNG";
    EXPECT_EQ(picture.width, c.width) << c.name;
    EXPECT_EQ(picture.height, c.height) << c.name;
    bool anyInk = false;
    for (int y = 0; y < picture.height && !anyInk; ++y)
        for (int x = 0; x < picture.width && !anyInk; ++x) anyInk = picture.Shows(x, y);
    EXPECT_TRUE(anyInk) << c.name << " shows nothing";
}

// In 16-bit colour these shades become the keyed-out black: a dark pixel
// meant to show would vanish (exact black is the deliberate clear colour).
TEST_P(SheetTest, HasNoNearBlackThatSixteenBitColourWouldKeyOut) {
    const PictureSheet& c = GetParam();
    const Picture& picture = Load(c.name);
    ASSERT_TRUE(picture.ok) << c.name;
    int vanishing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            bool black = (p[0] | p[1] | p[2]) == 0;
            if (p[3] > 0 && !black && p[0] < 8 && p[1] < 4 && p[2] < 8) {
                if (vanishing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    EXPECT_EQ(vanishing, 0) << c.name << ": first at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(EveryLoadedFile, SheetTest, ::testing::ValuesIn(kPictureSheets),
                         // Test names may not start with a digit.
                         [](const auto& info) { return std::string("n") + info.param.name; });

// ---- The wall ----------------------------------------------------------------

TEST(WallPicture, FramesAClearPlayfieldAndHidesEverythingElse) {
    const Picture& wall = Load("wall0");
    ASSERT_TRUE(wall.ok);
    ASSERT_EQ(wall.width, 640);
    ASSERT_EQ(wall.height, 480);
    int leaks = 0, holes = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inside = x >= 170 && x < 470 && y >= 40 && y < 440;
            const uint8_t* p = wall.At(x, y);
            bool clear = p[3] == 0 || (p[0] | p[1] | p[2]) == 0;
            if (inside && !clear) ++leaks;
            if (!inside && (p[3] != 255 || clear)) ++holes;
        }
    EXPECT_EQ(leaks, 0) << "pixels drawn over the playfield";
    EXPECT_EQ(holes, 0) << "frame pixels that are not opaque (or are keyed-out black)";
}

// ---- Sheets drawn enlarged, which the game samples smoothly ---------------------

struct CellGridCase {
    const char* name;
    int cellWidth, cellHeight;
};

void PrintTo(const CellGridCase& c, std::ostream* os) { *os << c.name; }

class SmoothedSheetTest : public ::testing::TestWithParam<CellGridCase> {};

// A renderer that filters the whole sheet reaches half a pixel past a cell:
// only clear pixels may lie there.
TEST_P(SmoothedSheetTest, EveryCellHasAClearEdge) {
    const CellGridCase& c = GetParam();
    const Picture& sheet = Load(c.name);
    ASSERT_TRUE(sheet.ok);
    int shown = 0;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            int cx = x % c.cellWidth, cy = y % c.cellHeight;
            bool edge = cx == 0 || cy == 0 || cx == c.cellWidth - 1 || cy == c.cellHeight - 1;
            if (edge && sheet.Shows(x, y)) ++shown;
        }
    EXPECT_EQ(shown, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Enlarged, SmoothedSheetTest,
                         ::testing::Values(CellGridCase{"mahojin", 84, 40}, CellGridCase{"boss7_3", 84, 40},
                                           CellGridCase{"boss6_3", 96, 48}, CellGridCase{"explo0", 96, 96},
                                           CellGridCase{"explo1", 96, 96}, CellGridCase{"explo2", 96, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The font ------------------------------------------------------------------

struct GlyphCase {
    const char* table;
    char character;
    int x, y;
    int advance;
};

std::vector<GlyphCase> AllGlyphs() {
    std::vector<GlyphCase> cases;
    for (int k = 0; k < 26; ++k) cases.push_back({"text", static_cast<char>('A' + k), 12 * k, 0, 10});
    for (int k = 0; k < 10; ++k) cases.push_back({"text", static_cast<char>('0' + k), 12 * k, 16, 10});
    const char signs[] = "!'*./?";
    for (int k = 0; k < 6; ++k) cases.push_back({"text", signs[k], 120 + 12 * k, 16, 10});
    for (int k = 0; k < 10; ++k) cases.push_back({"digit", static_cast<char>('0' + k), 12 * k, 32, 12});
    for (int k = 0; k < 10; ++k) cases.push_back({"ranking", static_cast<char>('0' + k), 12 * k, 48, 12});
    return cases;
}

void PrintTo(const GlyphCase& g, std::ostream* os) { *os << g.table << " '" << g.character << "'"; }

class GlyphTest : public ::testing::TestWithParam<GlyphCase> {
protected:
    static const Picture& Font() { return Load("font"); }
};

TEST_P(GlyphTest, HasInkThatStaysInsideItsAdvance) {
    const GlyphCase& g = GetParam();
    const Picture& font = Font();
    ASSERT_TRUE(font.ok);
    ASSERT_GE(font.width, g.x + 12);
    ASSERT_GE(font.height, g.y + 16);
    int ink = 0, spill = 0;
    for (int y = g.y; y < g.y + 16; ++y)
        for (int x = g.x; x < g.x + 12; ++x) {
            if (!font.Shows(x, y)) continue;
            ++ink;
            // The next glyph is drawn `advance` pixels on: its cell starts
            // here, so nothing of this one may show there.
            if (x - g.x >= g.advance) ++spill;
        }
    EXPECT_GE(ink, 12) << g.table << " '" << g.character << "' has (almost) no ink";
    EXPECT_EQ(spill, 0) << g.table << " '" << g.character << "' reaches into its neighbour";
}

INSTANTIATE_TEST_SUITE_P(EveryGlyph, GlyphTest, ::testing::ValuesIn(AllGlyphs()), [](const auto& info) {
    return std::string(info.param.table) + "_" + std::to_string(static_cast<int>(info.param.character));
});

// ---- Scenery -------------------------------------------------------------------------

class SceneryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneryTest, IsOpaqueDarkAndTilesTopToBottom) {
    const Picture& back = Load(GetParam());
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.width, 300);
    ASSERT_EQ(back.height, 400);
    double sum = 0;
    int clear = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) {
            if (!back.Shows(x, y) || back.At(x, y)[3] != 255) ++clear;
            sum += back.Luma(x, y) / 255.0;
        }
    EXPECT_EQ(clear, 0) << "see-through pixels in the scenery";
    EXPECT_LE(sum / (300 * 400), 0.45) << "scenery brighter than what moves over it";
    // The seam from the last row back to the first must look like any other
    // step between neighbouring rows.
    auto rowStep = [&](int a, int b) {
        double d = 0;
        for (int x = 0; x < 300; ++x)
            for (int ch = 0; ch < 3; ++ch) d += std::abs(back.At(x, a)[ch] - back.At(x, b)[ch]);
        return d / (300 * 3);
    };
    double typical = 0;
    for (int y = 0; y + 1 < 400; ++y) typical += rowStep(y, y + 1);
    typical /= 399;
    EXPECT_LE(rowStep(399, 0), typical * 3 + 3) << "visible seam where the picture repeats";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SceneryTest,
                         ::testing::Values("stage1_back", "stage2_back", "stage3_back", "stage4_back", "stage5_back",
                                           "stage5_2_back"));

TEST(DarkeningOverlay, CoversTheFieldWithAVisibleDarkColour) {
    const Picture& overlay = Load("cl_back");
    ASSERT_TRUE(overlay.ok);
    int keyed = 0;
    double sum = 0;
    for (int y = 0; y < overlay.height; ++y)
        for (int x = 0; x < overlay.width; ++x) {
            if (!overlay.Shows(x, y) || overlay.At(x, y)[3] != 255) ++keyed;
            sum += overlay.Luma(x, y) / 255.0;
        }
    EXPECT_EQ(keyed, 0) << "pure black or see-through pixels would not darken";
    EXPECT_LE(sum / (overlay.width * overlay.height), 0.2);
}

// ---- Bullets and ships ------------------------------------------------------------------

struct Cell {
    int x, y, w, h;
};

// The 64 cells CutEnemyBulletFrames takes from every colour sheet.
std::vector<Cell> BulletCells() {
    std::vector<Cell> cells;
    auto row = [&](int count, int size, int x0, int y) {
        for (int i = 0; i < count; ++i) cells.push_back({x0 + size * i, y, size, size});
    };
    row(4, 20, 80, 16);  // kind 0
    row(4, 20, 0, 16);   // kind 1
    row(8, 20, 0, 36);   // kind 2
    row(8, 20, 0, 56);   // kind 3
    row(4, 24, 0, 76);   // kind 4
    row(4, 24, 0, 100);  // kind 5
    row(4, 24, 0, 124);  // kind 6
    row(8, 16, 0, 0);    // kind 7
    row(4, 24, 0, 148);  // kind 8
    row(8, 24, 96, 148); // kind 9
    row(8, 24, 0, 172);  // kind 10
    return cells;
}

struct Average {
    double r = 0, g = 0, b = 0;
    int n = 0;
};

class BulletSheetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BulletSheetTest, EveryFrameHasAWhiteHotCoreInAColouredRim) {
    const Picture& sheet = Load(GetParam());
    ASSERT_TRUE(sheet.ok);
    for (const Cell& c : BulletCells()) {
        int white = 0, colored = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) {
                const uint8_t* p = sheet.At(x, y);
                if (p[3] < 250) continue;
                if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
                int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                if (hi > 180 && hi - lo > 90) ++colored;
            }
        EXPECT_GE(white, 2) << GetParam() << " cell at " << c.x << "," << c.y << " has no white core";
        EXPECT_GE(colored, 4) << GetParam() << " cell at " << c.x << "," << c.y << " has no coloured rim";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBulletColor, BulletSheetTest, ::testing::Values("eb", "eb2", "eb3", "eb4"));

Average SaturatedAverage(const Picture& p, int x0, int y0, int w, int h) {
    Average a;
    for (int y = y0; y < y0 + h && y < p.height; ++y)
        for (int x = x0; x < x0 + w && x < p.width; ++x) {
            const uint8_t* q = p.At(x, y);
            int hi = std::max({q[0], q[1], q[2]}), lo = std::min({q[0], q[1], q[2]});
            if (q[3] < 200 || hi - lo < 60) continue;
            a.r += q[0];
            a.g += q[1];
            a.b += q[2];
            ++a.n;
        }
    if (a.n) {
        a.r /= a.n;
        a.g /= a.n;
        a.b /= a.n;
    }
    return a;
}

double Distance(const Average& a, const Average& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

struct ColorSetCase {
    const char* label;
    std::vector<const char*> sheets;
    double minDistance;
};

void PrintTo(const ColorSetCase& c, std::ostream* os) { *os << c.label; }

class ColorSetTest : public ::testing::TestWithParam<ColorSetCase> {};

// Each sheet of a colour set must be told apart by its colour at a glance.
TEST_P(ColorSetTest, SheetsDifferByColour) {
    const ColorSetCase& set = GetParam();
    std::vector<Average> averages;
    for (const char* name : set.sheets) {
        const Picture& p = Load(name);
        ASSERT_TRUE(p.ok) << name;
        averages.push_back(SaturatedAverage(p, 0, 0, p.width, p.height));
        ASSERT_GT(averages.back().n, 50) << name << " has hardly any colour";
    }
    for (size_t i = 0; i < averages.size(); ++i)
        for (size_t j = i + 1; j < averages.size(); ++j)
            EXPECT_GE(Distance(averages[i], averages[j]), set.minDistance)
                << set.sheets[i] << " and " << set.sheets[j] << " look alike";
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ColorSetTest,
    ::testing::Values(ColorSetCase{"bullets", {"eb", "eb2", "eb3", "eb4"}, 50.0},
                      ColorSetCase{"ships", {"mychar", "mychar2", "mychar3", "mychar4", "mychar5"}, 40.0}),
    [](const auto& info) { return std::string(info.param.label); });

class ShipSheetTest : public ::testing::TestWithParam<const char*> {};

// 13 bank columns x 4 rows, the respawn picture and four bombing poses, each
// with a ship in it; neighbouring bank columns must really differ.
TEST_P(ShipSheetTest, EveryFrameShowsTheShipAndEveryBankStepChangesIt) {
    const Picture& sheet = Load(GetParam());
    ASSERT_TRUE(sheet.ok);
    auto inkOf = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 56; ++y)
            for (int x = x0; x < x0 + 48; ++x) n += sheet.Shows(x, y);
        return n;
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 13; ++c) EXPECT_GE(inkOf(48 * c, 56 * r), 300) << "bank " << c << " row " << r;
    for (int i = 0; i < 5; ++i) EXPECT_GE(inkOf(48 * i, 224), 300) << "respawn or bombing pose " << i;
    for (int c = 0; c + 1 < 13; ++c) {
        int changed = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 48; ++x) {
                const uint8_t* a = sheet.At(48 * c + x, y);
                const uint8_t* b = sheet.At(48 * (c + 1) + x, y);
                if (std::abs(a[3] - b[3]) + std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) ++changed;
            }
        EXPECT_GE(changed, 20) << "bank columns " << c << " and " << c + 1 << " look the same";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShipColor, ShipSheetTest,
                         ::testing::Values("mychar", "mychar2", "mychar3", "mychar4", "mychar5"));

// ---- The ending figure ------------------------------------------------------------------

// A picture of char.g and where the ending centres it on the playfield.
struct PlacedCell {
    const char* label;
    int x, y, w, h;
    int centreX, centreY;
};

const PlacedCell kEndingCells[] = {
    {"large figure", 192, 0, 144, 320, 232, 200}, {"hair 0", 0, 0, 96, 96, 240, 80},   {"hair 1", 96, 0, 96, 96, 240, 80},
    {"blink 0", 0, 96, 32, 16, 240, 92},         {"blink 1", 32, 96, 32, 16, 240, 92}, {"blink 2", 64, 96, 32, 16, 240, 92},
    {"blink 3", 96, 96, 32, 16, 240, 92},        {"blink 4", 128, 96, 32, 16, 240, 92}, {"blink 5", 160, 96, 32, 16, 240, 92},
};

// The ending's credit lines over her are 12 x 16 glyphs 10 pixels apart
// from their top-left; a trailing blank draws nothing.
int ShownGlyphs(const CreditLine& line) {
    const std::string text = line.text;
    return static_cast<int>(text.find_last_not_of(' ') + 1);
}

TEST(EndingFigure, LargePictureHasAClearMarginOnEverySide) {
    const Picture& sheet = Load("char");
    ASSERT_TRUE(sheet.ok);
    const PlacedCell& c = kEndingCells[0];
    int shown = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            bool border = x == c.x || y == c.y || x == c.x + c.w - 1 || y == c.y + c.h - 1;
            if (border && sheet.Shows(x, y)) ++shown;
        }
    EXPECT_EQ(shown, 0) << "the figure is cut by its cell";
}

// Everything of her, where the ending draws it, stays inside the field and
// leaves some air around every credit line.
TEST(EndingFigure, StaysInsideThePlayfieldAndOffTheCredits) {
    const Picture& sheet = Load("char");
    ASSERT_TRUE(sheet.ok);
    constexpr int kAir = 4;
    for (const PlacedCell& c : kEndingCells) {
        const int left = c.centreX - c.w / 2, top = c.centreY - c.h / 2;
        int outside = 0, onText = 0, ink = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!sheet.Shows(c.x + x, c.y + y)) continue;
                ++ink;
                const int px = left + x, py = top + y;
                if (px < 0 || px >= 300 || py < 0 || py >= 400) ++outside;
                for (const CreditLine& line : kEndingCredits) {
                    const int n = ShownGlyphs(line);
                    const int right = line.x + 10 * (n - 1) + 12, bottom = line.y + 16;
                    if (px >= line.x - kAir && px < right + kAir && py >= line.y - kAir && py < bottom + kAir) ++onText;
                }
            }
        EXPECT_GT(ink, 0) << c.label << " is empty";
        EXPECT_EQ(outside, 0) << c.label << " reaches past the playfield";
        EXPECT_EQ(onText, 0) << c.label << " runs into a credit line";
    }
}

// The open blink frame is drawn over the large figure between blinks: it
// must be that part of the figure, pixel for pixel.
TEST(EndingFigure, OpenEyesFrameMatchesTheLargeFigureBeneath) {
    const Picture& sheet = Load("char");
    ASSERT_TRUE(sheet.ok);
    const PlacedCell& large = kEndingCells[0];
    for (const PlacedCell* open : {&kEndingCells[3], &kEndingCells[8]}) {
        const int dx = (open->centreX - open->w / 2) - (large.centreX - large.w / 2);
        const int dy = (open->centreY - open->h / 2) - (large.centreY - large.h / 2);
        int differ = 0;
        for (int y = 0; y < open->h; ++y)
            for (int x = 0; x < open->w; ++x) {
                const uint8_t* a = sheet.At(open->x + x, open->y + y);
                const uint8_t* b = sheet.At(large.x + dx + x, large.y + dy + y);
                int d = 0;
                for (int ch = 0; ch < 4; ++ch) d = std::max(d, std::abs(a[ch] - b[ch]));
                if (d > 2 && (a[3] > 0 || b[3] > 0)) ++differ;
            }
        EXPECT_EQ(differ, 0) << open->label << " differs from the figure under it";
    }
}

// ---- What is drawn at every boss ---------------------------------------------------------

// The WARNING's rows (the top 120 of warn.g) are drawn across the whole
// field while the side bands slide in to stand centred on x 40 and 260,
// 16 wide: the word keeps to x 50..250 of the rows, so no band crosses a
// letter. Beside it only the see-through red field (at most half opaque)
// may show between the hazard stripes.
TEST(WarningPicture, TheWordStandsBetweenTheSideBands) {
    const Picture& warn = Load("warn");
    ASSERT_TRUE(warn.ok);
    ASSERT_GE(warn.width, 300);
    constexpr int kFieldTop = 14, kFieldBottom = 106, kWordLeft = 50, kWordRight = 250;
    constexpr int kFieldAlpha = 130;
    int outside = 0, firstX = -1, firstY = -1, letters = 0;
    for (int y = kFieldTop; y < kFieldBottom; ++y)
        for (int x = 0; x < 300; ++x) {
            const uint8_t* p = warn.At(x, y);
            const bool beside = x < kWordLeft || x >= kWordRight;
            if (beside && p[3] > kFieldAlpha) {
                if (outside++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
            if (!beside && p[3] == 255 && warn.Luma(x, y) > 200) ++letters;
        }
    EXPECT_EQ(outside, 0) << "the word reaches under a side band, first at " << firstX << "," << firstY;
    EXPECT_GE(letters, 800) << "the word is (almost) gone";
}

// Font 1 draws the value of every score item collected: a stream of items
// taken at once lands its numbers a pixel or two apart, six to twelve deep.
// Solid faces with dark edges piled up into bricks, so each digit is a light
// face: a stroke one pixel wide (no two by two block of it) with its shade
// and glow see-through (nothing else more than two thirds opaque), little
// ink in all, almost nothing dark, and the insides of 0, 6, 8 and 9 clear.
TEST(PopupDigits, AreAThinLightStrokeInASoftGlowWithAClearInside) {
    const Picture& font = Load("font");
    ASSERT_TRUE(font.ok);
    constexpr int kTop = 32, kCellWidth = 12, kCellHeight = 16;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("digit " + std::to_string(k));
        const int x0 = kCellWidth * k;
        auto alpha = [&](int x, int y) { return font.Shows(x0 + x, kTop + y) ? font.At(x0 + x, kTop + y)[3] : 0; };
        auto stroke = [&](int x, int y) { return alpha(x, y) == 255 && font.Luma(x0 + x, kTop + y) >= 200; };
        int strokes = 0, blocks = 0, hard = 0;
        double ink = 0, dark = 0;
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x) {
                const double a = alpha(x, y) / 255.0;
                ink += a;
                if (font.Luma(x0 + x, kTop + y) < 64) dark += a;
                if (stroke(x, y)) ++strokes;
                else if (alpha(x, y) > 170) ++hard;
                if (x + 1 < kCellWidth && y + 1 < kCellHeight && stroke(x, y) && stroke(x + 1, y) && stroke(x, y + 1) &&
                    stroke(x + 1, y + 1))
                    ++blocks;
            }
        ASSERT_GE(strokes, 14) << "hardly a stroke";
        EXPECT_EQ(blocks, 0) << "the stroke is not thin";
        EXPECT_EQ(hard, 0) << "more than the stroke is nearly opaque";
        EXPECT_LE(ink / (kCellWidth * kCellHeight), 0.4) << "too much ink: copies pile up into a block";
        EXPECT_LE(dark, 0.02 * ink) << "dark ink piles up into a dark block";
        if (k != 0 && k != 6 && k != 8 && k != 9) continue;
        // The inside: what a flood from the cell's border round the stroke does not reach.
        std::vector<int> outside(kCellWidth * kCellHeight, 0);
        std::vector<int> stack;
        for (int i = 0; i < kCellWidth * kCellHeight; ++i) {
            const int x = i % kCellWidth, y = i / kCellWidth;
            if ((x == 0 || y == 0 || x == kCellWidth - 1 || y == kCellHeight - 1) && !stroke(x, y)) {
                outside[i] = 1;
                stack.push_back(i);
            }
        }
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % kCellWidth, y = i / kCellWidth;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= kCellWidth || n[1] >= kCellHeight) continue;
                const int j = n[1] * kCellWidth + n[0];
                if (outside[j] || stroke(n[0], n[1])) continue;
                outside[j] = 1;
                stack.push_back(j);
            }
        }
        int clearInside = 0;
        for (int i = 0; i < kCellWidth * kCellHeight; ++i)
            clearInside += !outside[i] && alpha(i % kCellWidth, i / kCellWidth) == 0;
        EXPECT_GE(clearInside, 2) << "the inside is not clear";
    }
}

// The chain counter is drawn with the same digits at the top left of the
// field over every stage's scenery as it scrolls by: on the palest patch of
// each and on the darkest, the face stands off its own glow.
TEST(PopupDigits, TheChainCounterReadsOnThePalestAndDarkestPatchOfEveryStage) {
    const Picture& font = Load("font");
    ASSERT_TRUE(font.ok);
    for (const char* stage : {"stage1_back", "stage2_back", "stage3_back", "stage4_back", "stage5_back", "stage5_2_back"}) {
        SCOPED_TRACE(stage);
        const Picture& back = Load(stage);
        ASSERT_TRUE(back.ok);
        // The palest and darkest 12 x 16 patches, by their mean brightness (from running sums).
        const int w = back.width, h = back.height;
        std::vector<double> sums(static_cast<size_t>(w + 1) * (h + 1), 0.0);
        auto at = [&](int x, int y) -> double& { return sums[static_cast<size_t>(y) * (w + 1) + x]; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x + 1, y + 1) = back.Luma(x, y) + at(x, y + 1) + at(x + 1, y) - at(x, y);
        double palest = 0, darkest = 255;
        for (int y0 = 0; y0 + 16 <= h; ++y0)
            for (int x0 = 0; x0 + 12 <= w; ++x0) {
                const double mean = (at(x0 + 12, y0 + 16) - at(x0, y0 + 16) - at(x0 + 12, y0) + at(x0, y0)) / (12 * 16);
                palest = std::max(palest, mean);
                darkest = std::min(darkest, mean);
            }
        for (double ground : {palest, darkest})
            for (int k = 0; k < 10; ++k) {
                double face = 0, edge = 0;
                int faces = 0, edges = 0;
                for (int y = 32; y < 48; ++y)
                    for (int x = 12 * k; x < 12 * k + 12; ++x) {
                        if (!font.Shows(x, y)) continue;
                        const double a = font.At(x, y)[3] / 255.0;
                        const double shown = font.Luma(x, y) * a + ground * (1 - a);
                        if (font.At(x, y)[3] == 255 && font.Luma(x, y) >= 150) {
                            face += shown;
                            ++faces;
                        } else {
                            edge += shown;
                            ++edges;
                        }
                    }
                ASSERT_GT(faces, 0);
                ASSERT_GT(edges, 0);
                EXPECT_GE(face / faces - edge / edges, 40) << "digit " << k << " melts into a ground of " << ground;
            }
    }
}

// A boss scatters forty large gems in a ring about 14 pixels from neighbour
// to neighbour: each is a stone about 10 pixels across, and nothing of it or
// its glow reaches 7 pixels from its middle, so the field shows dark between
// every two; and each keeps a clear border in its 56-pixel cell.
TEST(LargeGem, IsASmallStoneWithDarkSpaceToItsNeighbours) {
    const Picture& gems = Load("score_item3");
    ASSERT_TRUE(gems.ok);
    constexpr int kCell = 56, kBorder = 14;
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        int inBorder = 0, solid = 0, reaching = 0;
        int left = kCell, right = -1, top = kCell, bottom = -1;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const uint8_t* p = gems.At(kCell * f + x, y);
                if (!gems.Shows(kCell * f + x, y)) continue;
                const bool border = x < kBorder || y < kBorder || x >= kCell - kBorder || y >= kCell - kBorder;
                if (border) ++inBorder;
                if (p[3] == 255) ++solid;
                if (std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0) > 7 && p[3] >= 40) ++reaching;
                if (p[3] >= 128) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                                 bottom = std::max(bottom, y);
            }
        EXPECT_EQ(inBorder, 0) << "the gem or its glow reaches the cell's border";
        EXPECT_GE(solid, 40) << "the gem is too small to read";
        ASSERT_GE(right, left);
        EXPECT_GE(right - left + 1, 8);
        EXPECT_LE(right - left + 1, 12) << "wider than a 10-pixel stone";
        EXPECT_GE(bottom - top + 1, 8);
        EXPECT_LE(bottom - top + 1, 12) << "taller than a 10-pixel stone";
        EXPECT_EQ(reaching, 0) << "the glow fills the space to the next gem";
    }
}

// A cancel throws its small score items by the dozen over the ship: each is
// a small glint of white-gold light, under half the area of a 20-pixel
// star (about 200 pixels with its glow), and pale rather than yellow.
TEST(SmallScoreItem, IsASmallPaleGlint) {
    const Picture& stars = Load("score_item2");
    ASSERT_TRUE(stars.ok);
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        int shown = 0, strong = 0;
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const uint8_t* p = stars.At(32 * f + x, y);
                if (p[3] < 64) continue;
                ++shown;
                if (p[3] < 128) continue;
                ++strong;
                r += p[0], g += p[1], b += p[2];
            }
        EXPECT_GE(shown, 40) << "too small to see";
        EXPECT_LE(shown, 110) << "heaps into a mass by the dozen";
        ASSERT_GT(strong, 0);
        r /= strong, g /= strong, b /= strong;
        EXPECT_GE(0.299 * r + 0.587 * g + 0.114 * b, 210) << "not light";
        EXPECT_GE(b, 0.75 * r) << "yellow, not white-gold";
    }
}

// The game's drawing does not draw what a wholly opaque pixel hides, and
// blends every other pixel over what lies beneath it. Score items come by
// the hundred over everything alight, so the glint is opaque where it is
// drawn (a see-through halo a quarter of it at most), and each upright gem hides a square of what
// it lies on (turned, only its largest opaque rectangle counts).
TEST(ScoreItems, HideWhatTheyLieOn) {
    const Picture& stars = Load("score_item2");
    const Picture& gems = Load("score_item3");
    ASSERT_TRUE(stars.ok);
    ASSERT_TRUE(gems.ok);
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("glint " + std::to_string(f));
        int opaque = 0, translucent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!stars.Shows(32 * f + x, y)) continue;
                const int a = stars.At(32 * f + x, y)[3];
                opaque += a == 255;
                translucent += a < 255;
            }
        EXPECT_GE(opaque, 70) << "too little of it is opaque";
        EXPECT_LT(translucent, opaque / 4) << "a see-through halo";
    }
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("gem " + std::to_string(f));
        // The largest square of wholly opaque pixels, from the sizes of the
        // squares ending at each pixel.
        std::vector<int> side(56 * 56, 0);
        int largest = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                if (!gems.Shows(56 * f + x, y) || gems.At(56 * f + x, y)[3] != 255) continue;
                const int up = y ? side[(y - 1) * 56 + x] : 0, left = x ? side[y * 56 + x - 1] : 0;
                const int diagonal = x && y ? side[(y - 1) * 56 + x - 1] : 0;
                side[y * 56 + x] = 1 + std::min({up, left, diagonal});
                largest = std::max(largest, side[y * 56 + x]);
            }
        EXPECT_GE(largest, 9) << "the gem hides hardly anything";
    }
}

// ---- The generator -------------------------------------------------------------------------

std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(Generator, MakesTheSameBytesOnEveryRun) {
    const std::filesystem::path again = SecondGeneratorRun();
    ASSERT_FALSE(again.empty());
    int compared = 0;
    for (const char* sub : {"png", "se", "bgm"}) {
        for (const auto& entry : std::filesystem::directory_iterator(again / sub)) {
            std::filesystem::path built = std::filesystem::path(TARN_GAME_DIR) / sub / entry.path().filename();
            EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(built)) << entry.path().filename() << " differs between runs";
            ++compared;
        }
    }
    EXPECT_GE(compared, kPictureSheetCount);
}

}  // namespace
