// Drawing read back from the software renderer: alpha clamping, rectangle
// edges, rotation direction, quad corner order and nearest sampling of cuts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr double kPi = 3.1415927410125732;

// Every test starts from a black screen, so CountNot with background 0 counts exactly the pixels a
// test drew. A fatal failure while starting the library stops the test before its body runs.
class DrawingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(StartLibrary(0));
        Fill(0x000000);
    }

    // Loads an image by encoding ARGB pixels as a PNG, writing them under the given name and
    // loading that file. Failures are only EXPECTed, so the returned handle may still be used
    // after a failed load; a good handle is above 0.
    int Load(const char* name, int width, int height, const std::vector<uint32_t>& argb) {
        EXPECT_TRUE(WriteTextFile(name, EncodeRgbaPng(width, height, argb)));
        int image = LoadImageFile(name);
        EXPECT_GT(image, 0);
        return image;
    }

    // Builds an opaque white image. The pixel count is taken in size_t, so the int product of
    // width and height is never formed.
    int White(int width, int height) {
        return Load("white.g", width, height,
                    std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xFF000000u | kWhite));
    }

    // Pixels that are not the background, and whether they all have one colour.
    static int CountNot(const std::vector<uint32_t>& pixels, uint32_t background) {
        // Only the low 24 bits are compared, so the alpha byte a pixel carries never makes it
        // count as drawn.
        int n = 0;
        for (uint32_t p : pixels)
            if ((p & 0xFFFFFF) != background) ++n;
        return n;
    }
};

struct AlphaCase {
    const char* name;
    int alpha;
    int expected;  // grey level of white drawn over black
};

class BlendAlphaTest : public DrawingTest, public ::testing::WithParamInterface<AlphaCase> {};

// The same clamped alpha is applied to four kinds of draw. Each probe at y 14 falls inside one of
// them: the image at 10..17, the rotated image centred on 44 (40..47), the quad at 60..68 and the
// rectangle at 80..87. White over black at alpha a gives grey a, within 1.
TEST_P(BlendAlphaTest, ImagesAndRectanglesUseTheClampedAlpha) {
    const AlphaCase& c = GetParam();
    int image = White(8, 8);
    SetBlendMode(1, c.alpha);
    DrawImage(10, 10, image, 1);
    DrawImageRotated(44, 14, 1.0, 0.0, image, 1, 0);
    DrawImageQuad(60, 10, 68, 10, 68, 18, 60, 18, image, 1);
    DrawRectangle(80, 10, 88, 18, MakeColor(255, 255, 255), 1);
    SetBlendMode(1, 255);
    std::vector<uint32_t> pixels = ReadPixels();
    for (int x : {12, 42, 64, 84}) {
        uint32_t p = At(pixels, x, 14);
        EXPECT_NEAR(RedOf(p), c.expected, 1) << "at x " << x;
        EXPECT_NEAR(BlueOf(p), c.expected, 1) << "at x " << x;
    }
}

// An overlay at -100 must not wrap round to 156 and darken the screen.
INSTANTIATE_TEST_SUITE_P(Alphas, BlendAlphaTest,
                         ::testing::Values(AlphaCase{"MinusHundred", -100, 0}, AlphaCase{"Zero", 0, 0},
                                           AlphaCase{"Half", 128, 128}, AlphaCase{"Opaque", 255, 255},
                                           AlphaCase{"ThreeHundred", 300, 255}, AlphaCase{"Huge", 511, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rectangle covers x 100..109 and y 50..53, which is 10 × 4 = 40 pixels. The zero-width and
// upside-down rectangles add nothing, so the count stays at 40.
TEST_F(DrawingTest, RectangleCoversX1ToX2MinusOneByY1ToY2MinusOne) {
    DrawRectangle(100, 50, 110, 54, MakeColor(255, 0, 0), 1);
    DrawRectangle(200, 50, 200, 60, MakeColor(0, 255, 0), 1);  // no width
    DrawRectangle(220, 60, 230, 50, MakeColor(0, 255, 0), 1);  // upside down
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 100, 50) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 109, 53) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 110, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 100, 54) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 99, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(CountNot(pixels, 0), 40);
}

// The extreme corners must be clipped to the screen, not overflow, so even the far pixels (0,0)
// and (639,479) are filled.
TEST_F(DrawingTest, RectangleBeyondEveryEdgeFillsTheScreen) {
    DrawRectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, MakeColor(0, 255, 0), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 0, 0) & 0xFFFFFF, kGreen);
    EXPECT_EQ(At(pixels, 639, 479) & 0xFFFFFF, kGreen);
}

// Red at 128 over blue: red is 255·128/255 = 0x80 and blue is 255·127/255 = 0x7F, within 1 per
// channel.
TEST_F(DrawingTest, HalfAlphaRectangleBlendsWithWhatIsBelow) {
    Fill(kBlue);
    SetBlendMode(1, 128);
    DrawRectangle(0, 0, 10, 10, MakeColor(255, 0, 0), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_TRUE(Near(At(pixels, 5, 5), 0x80007F, 1)) << Hex(At(pixels, 5, 5));
}

class SpriteTest : public DrawingTest {
protected:
    // 20 x 20, white, with a red 4 x 4 mark at its right edge, centred vertically.
    int MarkedSprite() {
        // 400 is 20 × 20. The mark fills columns 16..19 of rows 8..11, in row-major order.
        std::vector<uint32_t> argb(400, 0xFF000000u | kWhite);
        for (int y = 8; y < 12; ++y)
            for (int x = 16; x < 20; ++x) argb[y * 20 + x] = 0xFF000000u | kRed;
        return Load("marked.g", 20, 20, argb);
    }
};

// Centred on (100,100), the 20-pixel sprite spans 90..109. The mark's columns 16..19 land on
// 106..109, so x 108 is red and x 89 and 110 are bare.
TEST_F(SpriteTest, RotatedSpriteIsCentredOnItsPoint) {
    DrawImageRotated(100, 100, 1.0, 0.0, MarkedSprite(), 1, 0);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 90, 90) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 109, 109) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 89, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 110, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 108, 100) & 0xFFFFFF, kRed);
}

// Doubled, the sprite spans 80..119 and the mark spans 112..119. The probes stay a pixel or two in
// from each edge, so rounding at the border does not matter.
TEST_F(SpriteTest, ScaleGrowsAboutTheCentre) {
    DrawImageRotated(100, 100, 2.0, 0.0, MarkedSprite(), 1, 0);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 81, 81) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 118, 118) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 78, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 121, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 116, 100) & 0xFFFFFF, kRed);
}

struct TurnCase {
    const char* name;
    double radians;
    int markX, markY;  // where the red mark ends up
};

class TurnTest : public SpriteTest, public ::testing::WithParamInterface<TurnCase> {};

// y grows downward, so a positive quarter turn moves the mark from the right (x 108) to below the
// centre (y 108), which reads as clockwise on screen. The centre pixel stays white at every angle.
TEST_P(TurnTest, PositiveAnglesTurnClockwise) {
    const TurnCase& c = GetParam();
    DrawImageRotated(100, 100, 1.0, c.radians, MarkedSprite(), 1, 0);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, c.markX, c.markY) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 100, 100) & 0xFFFFFF, kWhite);
}

// A half turn maps the mark's columns 106..109 to 90..93, hence x 91. The quarter turns give 108
// below and 91 above the centre.
INSTANTIATE_TEST_SUITE_P(Angles, TurnTest,
                         ::testing::Values(TurnCase{"None", 0.0, 108, 100}, TurnCase{"QuarterDown", kPi / 2, 100, 108},
                                           TurnCase{"Half", kPi, 91, 100}, TurnCase{"QuarterUp", -kPi / 2, 100, 91}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the mirror flag set, the mark moves from columns 106..109 to 90..93.
TEST_F(SpriteTest, MirrorFlipsLeftAndRight) {
    DrawImageRotated(100, 100, 1.0, 0.0, MarkedSprite(), 1, 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 91, 100) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 108, 100) & 0xFFFFFF, kWhite);
}

// At zero scale nothing is drawn, whatever the angle.
TEST_F(SpriteTest, ZeroScaleDrawsNothing) {
    DrawImageRotated(100, 100, 0.0, 0.3, MarkedSprite(), 1, 0);
    EXPECT_EQ(CountNot(ReadPixels(), 0), 0);
}

class QuadTest : public DrawingTest {
protected:
    // Quarters: red, green on top; white, blue below.
    int Corners(int size = 2) {
        // The image is split into quarters at size / 2, so the default 2 × 2 image has one pixel
        // per colour.
        std::vector<uint32_t> argb;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                bool left = x < size / 2, top = y < size / 2;
                argb.push_back(0xFF000000u | (top ? (left ? kRed : kGreen) : (left ? kWhite : kBlue)));
            }
        return Load("corners.g", size, size, argb);
    }
};

// The corners are given top-left, top-right, bottom-right, bottom-left. Each probe sits 5 pixels
// in from a corner of the 100..140 square; x 141 and y 141 lie outside it.
TEST_F(QuadTest, CornersMapTopLeftTopRightBottomRightBottomLeft) {
    DrawImageQuad(100, 100, 140, 100, 140, 140, 100, 140, Corners(), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 105, 105) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 135, 105) & 0xFFFFFF, kGreen);
    EXPECT_EQ(At(pixels, 135, 135) & 0xFFFFFF, kBlue);
    EXPECT_EQ(At(pixels, 105, 135) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 141, 120) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 120, 141) & 0xFFFFFF, 0u);
}

// The first quad swaps the left and right x values, which mirrors the picture sideways. The second
// swaps top and bottom, so red ends up bottom-left and white top-left.
TEST_F(QuadTest, SwappedCornersMirrorThePicture) {
    DrawImageQuad(140, 100, 100, 100, 100, 140, 140, 140, Corners(), 1);
    DrawImageQuad(200, 140, 240, 140, 240, 100, 200, 100, Corners(), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 135, 105) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 105, 105) & 0xFFFFFF, kGreen);
    EXPECT_EQ(At(pixels, 105, 135) & 0xFFFFFF, kBlue);
    EXPECT_EQ(At(pixels, 205, 135) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 205, 105) & 0xFFFFFF, kWhite);
}

TEST_F(QuadTest, TiltedQuadFollowsItsCorners) {
    // A diamond: the picture's top-left corner at the top point. (SDL's
    // software triangles smear pictures under 8 pixels; the game's are larger.)
    DrawImageQuad(120, 100, 140, 120, 120, 140, 100, 120, Corners(16), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    // Each probe lies 6 pixels in from a point of the diamond towards its centre at (120,120). The
    // probe (102,102) is 36 city-block steps from the centre, which is beyond the diamond's 20, so
    // it must stay black.
    EXPECT_EQ(At(pixels, 120, 106) & 0xFFFFFF, kRed);
    EXPECT_EQ(At(pixels, 134, 120) & 0xFFFFFF, kGreen);
    EXPECT_EQ(At(pixels, 120, 134) & 0xFFFFFF, kBlue);
    EXPECT_EQ(At(pixels, 106, 120) & 0xFFFFFF, kWhite);
    EXPECT_EQ(At(pixels, 102, 102) & 0xFFFFFF, 0u);
}

// A 1-pixel cut scaled up or turned shows only its own column.
class NoBleedTest : public DrawingTest {
protected:
    // The cut takes only the green column 2 of a 5 × 8 sheet whose other columns are red. Any red
    // drawn would mean sampling strayed outside the cut.
    int StripeCut() {
        std::vector<uint32_t> argb;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) argb.push_back(0xFF000000u | (x == 2 ? kGreen : kRed));
        int sheet = Load("stripes.g", 5, 8, argb);
        return CutSubImage(2, 0, 1, 8, sheet);
    }
    // Every pixel must be green or black. At least 50 green pixels are required, so an empty draw
    // cannot pass. The ASSERT inside the loop returns from this helper at the first stray pixel.
    void ExpectOnlyGreen() {
        std::vector<uint32_t> pixels = ReadPixels();
        int green = 0;
        for (uint32_t p : pixels) {
            uint32_t rgb = p & 0xFFFFFF;
            if (rgb == kGreen) ++green;
            else ASSERT_EQ(rgb, 0u) << Hex(rgb);
        }
        EXPECT_GT(green, 50);
    }
};

TEST_F(NoBleedTest, ScaledAndTurned) {
    DrawImageRotated(200, 200, 12.0, 0.7, StripeCut(), 1, 0);
    ExpectOnlyGreen();
}

TEST_F(NoBleedTest, StretchedOntoAQuad) {
    DrawImageQuad(100, 100, 160, 100, 160, 140, 100, 140, StripeCut(), 1);
    ExpectOnlyGreen();
}

TEST_F(DrawingTest, DebugTextDrawsInItsColour) {
    // Green pixels are counted only inside the 50 × 10 box at (10,10). Since the count over the
    // whole screen equals that count, every drawn pixel is green and inside the box.
    DrawFormattedText(10, 10, MakeColor(0, 255, 0), "FPS %d", 60);
    std::vector<uint32_t> pixels = ReadPixels();
    int lit = 0;
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 60; ++x)
            if ((At(pixels, x, y) & 0xFFFFFF) == kGreen) ++lit;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(CountNot(pixels, 0), lit);
}

// With recording on, SetBlendMode, the rotated draw and the second SetBlendMode leave three
// records. The first blend record already holds 300 clamped to 255. The width and height are the
// image's own 6 × 4, not scaled by 1.5.
TEST_F(DrawingTest, RecordKeepsWhatEachDrawAskedFor) {
    int image = White(6, 4);
    platformSeams.recordDraws = 1;
    SetBlendMode(1, 300);
    DrawImageRotated(30, 40, 1.5, 0.25, image, 1, 0);
    SetBlendMode(1, 255);
    ASSERT_EQ(platformSeams.draws.size(), 3u);
    const DrawCall& blend = platformSeams.draws[0];
    EXPECT_EQ(blend.op, DrawOpBlend);
    EXPECT_EQ(blend.alpha, 255);
    const DrawCall& call = platformSeams.draws[1];
    EXPECT_EQ(call.op, DrawOpRotated);
    EXPECT_EQ(call.x, 30);
    EXPECT_EQ(call.y, 40);
    EXPECT_EQ(call.width, 6);
    EXPECT_EQ(call.height, 4);
    EXPECT_DOUBLE_EQ(call.scale, 1.5);
    EXPECT_DOUBLE_EQ(call.angle, 0.25);
    EXPECT_EQ(call.drawn, 1);
}

using SeamRecordTest = PlatformTest;

// The record of presents and waits keeps what the tests of pacing read, the
// first frames, and stops growing: a run of millions of frames once grew
// it by megabytes.
TEST_F(SeamRecordTest, KeepsOnlyTheFirstPresentsAndWaits) {
    // The virtual clock is switched on before the library starts, so waits advance time exactly
    // and present times can be compared to the millisecond.
    platformSeams.virtualClock = 1;
    ASSERT_TRUE(StartLibrary(1));
    // 1000 frames more than the record keeps show that the record stops growing while presentCount
    // still counts every frame.
    const size_t frames = kSeamRecordLimit + 1000;
    for (size_t i = 0; i < frames; ++i) {
        // The waits cycle through 0..16 ms, so waits[16] is 16. Frame 1 waits 1 ms before its
        // present, so the first two present times differ by 1.
        WaitMilliseconds(static_cast<int>(i % 17));
        PresentBackBuffer();
    }
    EXPECT_EQ(platformSeams.presentCount, static_cast<long>(frames));
    ASSERT_EQ(platformSeams.presentTimes.size(), kSeamRecordLimit);
    ASSERT_EQ(platformSeams.waits.size(), kSeamRecordLimit);
    EXPECT_EQ(platformSeams.waits[16], 16);
    EXPECT_EQ(platformSeams.presentTimes[1] - platformSeams.presentTimes[0], 1u);  // the wait of frame 1
    // Capacity may exceed the limit, but by no more than a factor of two.
    EXPECT_LE(platformSeams.presentTimes.capacity(), 2 * kSeamRecordLimit);
}

}  // namespace

struct LetterboxCase {
    const char* name;
    int windowWidth, windowHeight;
    ScreenRect expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// A resized or maximised window shows the picture at 4:3 with bars, as full screen does.
TEST_P(LetterboxTest, KeepsFourByThreeBetweenBars) {
    // The letterbox rectangle must match the expected one field by field.
    const LetterboxCase& c = GetParam();
    ScreenRect r = LetterboxRect(c.windowWidth, c.windowHeight);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(LetterboxCase{"OwnSize", 640, 480, {0, 0, 640, 480}},
                      LetterboxCase{"MaximisedUnderATitleBar", 1024, 749, {13, 0, 998, 749}},
                      LetterboxCase{"Wide", 1920, 1080, {240, 0, 1440, 1080}},
                      LetterboxCase{"Tall", 700, 900, {0, 187, 700, 525}},
                      LetterboxCase{"Tiny", 3, 3, {0, 0, 3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });
