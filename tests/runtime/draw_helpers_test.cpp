// The sprite helpers, the wall and the bitmap text, checked against the draw
// record: where each glyph lands, at which alpha, and what draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/draw_helpers.h"
#include "runtime/picture_sheets.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

// Pi rounded to single precision and widened to double; the sprite test expects the helpers to
// convert degrees with this value, and EXPECT_DOUBLE_EQ accepts only a few units of rounding
// difference from it.
constexpr double kPi = 3.1415927410125732;

// Fixture for all the tests below: it loads solid font and wall sheets and turns on draw
// recording, so each test reads its helper's calls back from platformSeams.draws.
class DrawHelpersTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(StartLibrary(1));
        std::filesystem::create_directory("png");
        // The fixture files are sized from the sheet descriptions, so each glyph cut and the wall
        // fall inside a loaded image.
        static constexpr PictureName kFont = "font", kWall = "wall0";
        ASSERT_TRUE(WriteTextFile("png/font.g", EncodeSolidRleBmp(kFont.sheet->width, kFont.sheet->height, 0xFFFFFF)));
        ASSERT_TRUE(WriteTextFile("png/wall0.g", EncodeSolidRleBmp(kWall.sheet->width, kWall.sheet->height, 0x404040)));
        LoadImages();
        // Recording is switched on last, after LoadImages, so that the record holds the calls made
        // by the test body.
        platformSeams.recordDraws = 1;
    }

    // Keeps only calls of one op that actually reached the screen; a call made at alpha 0 is
    // recorded with drawn cleared and is dropped here.
    std::vector<DrawCall> Drawn(int op) const {
        std::vector<DrawCall> calls;
        for (const DrawCall& call : platformSeams.draws)
            if (call.op == op && call.drawn) calls.push_back(call);
        return calls;
    }

    // The blend alphas set, in order.
    std::vector<int> Blends() const {
        // Blend calls are kept whether or not anything was drawn, so a helper that draws no glyph
        // still shows its alpha set and reset.
        std::vector<int> alphas;
        for (const DrawCall& call : platformSeams.draws)
            if (call.op == DrawOpBlend) alphas.push_back(call.alpha);
        return alphas;
    }
};

struct TextCase {
    const char* name;
    const char* text;
    // anchorLeft 1 puts the first glyph at x; 0 makes the text end at x, so it starts one advance
    // per character to the left.
    int x, y, alpha, anchorLeft, font;
    std::vector<int> glyphX;  // screen x of each glyph drawn
    // Playfield y plus 40, e.g. y 384 lands at 424.
    int screenY;
    // The requested alpha after clamping to 0..255.
    int drawnAlpha;
};

class BitmapTextTest : public DrawHelpersTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BitmapTextTest, PlacesGlyphsByAnchorAndAdvance) {
    const TextCase& c = GetParam();
    DrawBitmapText(c.text, c.x, c.y, c.alpha, c.anchorLeft, c.font);
    std::vector<DrawCall> glyphs = Drawn(DrawOpImage);
    // The count only includes glyphs that have a cut in their font's table; blanks, unknown codes
    // and characters missing from the font still use up one advance each.
    ASSERT_EQ(glyphs.size(), c.glyphX.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].x, c.glyphX[i]) << "glyph " << i;
        EXPECT_EQ(glyphs[i].y, c.screenY);
        // Every cut is 12 by 16 wide, even in the text font, whose advance is only 10.
        EXPECT_EQ(glyphs[i].width, 12);
        EXPECT_EQ(glyphs[i].height, 16);
        EXPECT_EQ(glyphs[i].alpha, c.drawnAlpha);
    }
    std::vector<int> blends = Blends();
    // Exactly one alpha set and one reset, even for empty text or an unknown font, where both are
    // 255.
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0], c.drawnAlpha);
    EXPECT_EQ(blends[1], 255);  // opaque blending left behind
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BitmapTextTest,
    ::testing::Values(
        // The FPS meter: the trailing blank takes its advance and draws nothing.
        TextCase{"FpsMeter", "FPS ", 308, 384, 255, 1, BitmapFontText, {478, 488, 498}, 424, 255},
        // Right-anchored text ends at x: "SCORE" at 100 starts at playfield 50.
        TextCase{"RightAnchored", "SCORE", 100, 0, 255, 0, BitmapFontText, {220, 230, 240, 250, 260}, 40, 255},
        TextCase{"DigitsAdvanceTwelve", "907", 0, 10, 255, 1, BitmapFontDigits, {170, 182, 194}, 50, 255},
        TextCase{"RankingDigitsRightAnchored", "12", 50, 0, 255, 0, BitmapFontRankingDigits, {196, 208}, 40, 255},
        TextCase{"DigitFontHasNoLetters", "A1", 0, 0, 255, 1, BitmapFontDigits, {182}, 40, 255},
        TextCase{"AlphaAboveRangeIsOpaque", "AB", 0, 0, 300, 1, BitmapFontText, {170, 180}, 40, 255},
        TextCase{"NegativeAlphaIsTransparent", "AB", 0, 0, -20, 1, BitmapFontText, {}, 40, 0},
        TextCase{"Signs", "!'*./?", 0, 0, 128, 1, BitmapFontText, {170, 180, 190, 200, 210, 220}, 40, 128},
        TextCase{"LowerCaseAndDashHaveNoGlyph", "a-Z", 0, 0, 255, 1, BitmapFontText, {190}, 40, 255},
        TextCase{"CodesOfHundredAndAbove", "d\x7f\xe9Q", 0, 0, 255, 1, BitmapFontText, {200}, 40, 255},
        TextCase{"UnknownFontDrawsNothing", "ABC", 0, 0, 255, 1, 3, {}, 40, 255},
        TextCase{"NegativeFontDrawsNothing", "ABC", 0, 0, 255, 1, -1, {}, 40, 255},
        TextCase{"EmptyText", "", 0, 0, 255, 1, BitmapFontText, {}, 40, 255}),
    [](const auto& info) { return std::string(info.param.name); });

// Only codes below 100 are scanned; the three tables together must hold 62 nonzero image ids, and
// 0 marks a character without a cut.
TEST_F(DrawHelpersTest, GlyphTablesHoldOnlyTheSixtyTwoCuts) {
    int filled = 0;
    for (int code = 0; code < 100; ++code) {
        filled += textGlyphs[code] > 0;
        filled += digitGlyphs[code] > 0;
        filled += rankingDigitGlyphs[code] > 0;
    }
    EXPECT_EQ(filled, 62);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(textGlyphs['Z'], &info), 0);
    // Cuts are 12 pixels apart along a row, so 'Z', the 26th letter, sits at 25 x 12 = 300.
    EXPECT_EQ(info.x, 300);
    EXPECT_EQ(info.y, 0);
    ASSERT_EQ(GetImageInfo(textGlyphs['?'], &info), 0);
    EXPECT_EQ(info.x, 180);
    EXPECT_EQ(info.y, 16);
    ASSERT_EQ(GetImageInfo(digitGlyphs['5'], &info), 0);
    // Digit '5' at 5 x 12 = 60 on the 32 row; ranking digit '9' below at 9 x 12 = 108 on row 48.
    EXPECT_EQ(info.x, 60);
    EXPECT_EQ(info.y, 32);
    ASSERT_EQ(GetImageInfo(rankingDigitGlyphs['9'], &info), 0);
    EXPECT_EQ(info.x, 108);
    EXPECT_EQ(info.y, 48);
    EXPECT_EQ(textGlyphs[' '], 0);
    EXPECT_EQ(textGlyphs['a'], 0);
    EXPECT_EQ(digitGlyphs['A'], 0);
}

struct ScaledCase {
    const char* name;
    const char* text;
    int x, anchorLeft, font;
    double scale;
    // Expected centre x of each glyph, in screen coordinates with no playfield offset.
    std::vector<int> centreX;
};

class ScaledTextTest : public DrawHelpersTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledTextTest, CentresScaledGlyphs) {
    const ScaledCase& c = GetParam();
    // Every case draws at y 200 with alpha 90, so only x, anchoring, font and scale vary.
    DrawScaledBitmapText(c.text, c.x, 200, 90, c.anchorLeft, c.font, c.scale);
    std::vector<DrawCall> glyphs = Drawn(DrawOpRotated);
    ASSERT_EQ(glyphs.size(), c.centreX.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].x, c.centreX[i]) << "glyph " << i;
        EXPECT_EQ(glyphs[i].y, 200);
        EXPECT_DOUBLE_EQ(glyphs[i].scale, c.scale);
        // Scaled glyphs are drawn with the rotated op at angle 0.
        EXPECT_EQ(glyphs[i].angle, 0.0);
        EXPECT_EQ(glyphs[i].alpha, 90);
    }
    // Only the last blend is checked: opaque blending is restored after the glyphs.
    EXPECT_EQ(Blends().back(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScaledTextTest,
    ::testing::Values(
        ScaledCase{"LeftAnchored", "12", 100, 1, BitmapFontDigits, 2.0, {100, 124}},
        // Fonts 1 and 2 centre the string on x: offset (n - 1) x 12 x scale / 2.
        ScaledCase{"DigitsCentred", "123", 100, 0, BitmapFontDigits, 1.5, {82, 100, 118}},
        ScaledCase{"RankingDigitsCentred", "45", 200, 0, BitmapFontRankingDigits, 1.0, {194, 206}},
        // Font 0: offset n x 10, scaled again.
        ScaledCase{"TextRightAnchored", "AB", 100, 0, BitmapFontText, 0.5, {90, 95}},
        ScaledCase{"TextLeftAnchored", "AB", 100, 1, BitmapFontText, 2.0, {100, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawHelpersTest, ScaledTextClampsAlpha) {
    DrawScaledBitmapText("7", 10, 10, 999, 1, BitmapFontDigits, 1.0);
    DrawScaledBitmapText("7", 10, 10, -5, 1, BitmapFontDigits, 1.0);
    std::vector<DrawCall> glyphs;
    // All rotated calls are gathered here, including ones not drawn, so the zero-alpha glyph is
    // still counted.
    for (const DrawCall& call : platformSeams.draws)
        if (call.op == DrawOpRotated) glyphs.push_back(call);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].alpha, 255);
    EXPECT_EQ(glyphs[1].alpha, 0);
    // Clamped to 0, the glyph is recorded but marked not drawn.
    EXPECT_EQ(glyphs[1].drawn, 0);
}

struct ZoomCase {
    const char* name;
    double centerX, centerY, width, height, zoomX, zoomY;
    // Four x,y pairs in the order top-left, top-right, bottom-right, bottom-left.
    std::vector<int> corners;  // empty: nothing at all is drawn
};

class ZoomedSpriteTest : public DrawHelpersTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomedSpriteTest, StretchesOntoTheTruncatedRectangle) {
    const ZoomCase& c = GetParam();
    DrawZoomedSprite(c.centerX, c.centerY, c.width, c.height, textGlyphs['A'], 200, c.zoomX, c.zoomY);
    if (c.corners.empty()) {
        // A zero zoom on either axis returns before any call, so the record stays empty.
        EXPECT_TRUE(platformSeams.draws.empty());  // not even a blend change
        return;
    }
    std::vector<DrawCall> quads = Drawn(DrawOpQuad);
    ASSERT_EQ(quads.size(), 1u);
    // Plain case: half sizes are 40 x 0.5 / 2 = 10 and 20 x 1.5 / 2 = 15, so 100.7 - 10 = 90.7
    // gives 90 and 50.2 - 15 = 35.2 gives 35.
    EXPECT_EQ(std::vector<int>(quads[0].corners, quads[0].corners + 8), c.corners);
    EXPECT_EQ(quads[0].alpha, 200);
    // The blend takes the sprite's alpha 200, then goes back to opaque.
    EXPECT_EQ(Blends(), (std::vector<int>{200, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomedSpriteTest,
    ::testing::Values(ZoomCase{"ZoomYZero", 320, 130, 300, 80, 1.0, 0.0, {}},
                      ZoomCase{"ZoomXZero", 320, 130, 300, 80, 0.0, 1.0, {}},
                      ZoomCase{"Plain", 100.7, 50.2, 40, 20, 0.5, 1.5, {90, 35, 110, 35, 110, 65, 90, 65}},
                      ZoomCase{"NegativeZoomMirrors", 100, 50, 40, 20, -1.0, 1.0, {120, 40, 80, 40, 80, 60, 120, 60}},
                      ZoomCase{"TruncatesTowardZero", -5.5, 3.5, 2, 2, 1.0, 1.0, {-6, 2, -4, 2, -4, 4, -6, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpriteCase {
    const char* name;
    bool playfield;
    double x, y, angleDegrees, alpha;
    int screenX, screenY, drawnAlpha;
};

class SpriteHelperTest : public DrawHelpersTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteHelperTest, TruncatesThePointAndConvertsTheAngle) {
    const SpriteCase& c = GetParam();
    int image = textGlyphs['B'];
    // The playfield helper takes an integer alpha, so only whole alphas are tried on that path.
    if (c.playfield) DrawPlayfieldSprite(c.x, c.y, 1.25, c.angleDegrees, image, static_cast<int32_t>(c.alpha));
    else DrawScreenSprite(c.x, c.y, 1.25, c.angleDegrees, image, c.alpha);
    std::vector<DrawCall> sprites;
    for (const DrawCall& call : platformSeams.draws)
        if (call.op == DrawOpRotated) sprites.push_back(call);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].x, c.screenX);
    EXPECT_EQ(sprites[0].y, c.screenY);
    // The helpers take degrees and draw in radians.
    EXPECT_DOUBLE_EQ(sprites[0].angle, c.angleDegrees * kPi / 180.0);
    EXPECT_DOUBLE_EQ(sprites[0].scale, 1.25);
    EXPECT_EQ(sprites[0].alpha, c.drawnAlpha);
    EXPECT_EQ(Blends(), (std::vector<int>{c.drawnAlpha, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteHelperTest,
    ::testing::Values(SpriteCase{"PlayfieldMinusHalf", true, -0.5, -1.5, 90.0, 255, 170, 39, 255},
                      SpriteCase{"PlayfieldFraction", true, 10.9, 20.99, -45.0, 100, 180, 60, 100},
                      SpriteCase{"ScreenAlphaTruncated", false, 300.7, 200.2, 180.0, 100.9, 300, 200, 100},
                      SpriteCase{"ScreenNegativeAlpha", false, 5.0, 5.0, 0.0, -5.5, 5, 5, 0},
                      SpriteCase{"FlungFarAway", true, 1e12, -1e12, 0.0, 255, 1000000170, -999999960, 255},
                      SpriteCase{"HugeAlpha", false, 1.0, 2.0, 0.0, 1e30, 1, 2, 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawHelpersTest, WallIsDrawnWholeAtTheOrigin) {
    DrawWall();
    std::vector<DrawCall> images = Drawn(DrawOpImage);
    ASSERT_EQ(images.size(), 1u);
    // The wall is one full 640 by 480 image drawn at the screen origin, not shifted to the
    // playfield.
    EXPECT_EQ(images[0].image, wallImage);
    EXPECT_EQ(images[0].x, 0);
    EXPECT_EQ(images[0].y, 0);
    EXPECT_EQ(images[0].width, 640);
    EXPECT_EQ(images[0].height, 480);
}

}  // namespace
