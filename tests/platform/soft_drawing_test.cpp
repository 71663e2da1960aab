// The CPU drawing used with SDL's software renderer: where a turned picture
// lands, how a half-clear pixel blends, what happens at and far beyond the
// screen's edges, and quads on shapes that are not rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

constexpr double kPi = 3.1415927410125732;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;

class SoftDrawingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(StartLibrary(0));
        ASSERT_EQ(RendererName(), "software");
        ClearDrawTarget();
    }

    int Load(int width, int height, const std::vector<uint32_t>& argb) {
        std::string name = "picture" + std::to_string(++loaded) + ".g";
        EXPECT_TRUE(WriteTextFile(name, EncodeRgbaPng(width, height, argb)));
        int image = LoadImageFile(name.c_str());
        EXPECT_GT(image, 0);
        return image;
    }

    int Solid(int width, int height, uint32_t argb = kWhite) {
        return Load(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
    }

    struct Footprint {
        int count = 0;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    };
    static Footprint Lit(const std::vector<uint32_t>& pixels) {
        Footprint f;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (At(pixels, x, y) & 0xFFFFFF) {
                    ++f.count;
                    f.left = std::min(f.left, x);
                    f.right = std::max(f.right, x);
                    f.top = std::min(f.top, y);
                    f.bottom = std::max(f.bottom, y);
                }
        return f;
    }

    int loaded = 0;
};

struct TurnCase {
    const char* name;
    double degrees;
    int mirror;
    int left, top, right, bottom;  // of the lit pixels, within one pixel
    int markX, markY;              // where the red right-hand end lands
};

class TurnedFootprintTest : public SoftDrawingTest, public ::testing::WithParamInterface<TurnCase> {};

// A 20 x 10 picture, white with a red 2-pixel right-hand end, centred on (100, 100).
TEST_P(TurnedFootprintTest, CoversItsTurnedRectangleOnce) {
    const TurnCase& c = GetParam();
    std::vector<uint32_t> argb(200, kWhite);
    for (int y = 0; y < 10; ++y) argb[y * 20 + 18] = argb[y * 20 + 19] = kRed;
    DrawImageRotated(100, 100, 1.0, c.degrees * kPi / 180, Load(20, 10, argb), 1, c.mirror);
    std::vector<uint32_t> pixels = ReadPixels();
    Footprint f = Lit(pixels);
    EXPECT_NEAR(f.left, c.left, 1);
    EXPECT_NEAR(f.top, c.top, 1);
    EXPECT_NEAR(f.right, c.right, 1);
    EXPECT_NEAR(f.bottom, c.bottom, 1);
    // The pixel centres inside: the area itself when upright, and at 45
    // degrees the 218 centres that fall within it.
    EXPECT_EQ(f.count, c.degrees == 45 ? 218 : 200);
    EXPECT_EQ(At(pixels, c.markX, c.markY), kRed);
    EXPECT_EQ(At(pixels, 100, 100), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedFootprintTest,
    ::testing::Values(TurnCase{"Upright", 0, 0, 90, 95, 109, 104, 109, 100},
                      TurnCase{"UprightMirrored", 0, 1, 90, 95, 109, 104, 90, 100},
                      TurnCase{"QuarterClockwise", 90, 0, 95, 90, 104, 109, 100, 109},
                      TurnCase{"QuarterMirrored", 90, 1, 95, 90, 104, 109, 100, 90},
                      TurnCase{"HalfTurn", 180, 0, 90, 95, 109, 104, 90, 100},
                      TurnCase{"Diagonal", 45, 0, 90, 90, 110, 110, 106, 106}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture whose rows are long clear, opaque and half-clear stretches, then
// a row of pixels that change every few, then a wholly opaque row; drawn
// plainly or upright through the turned draw, at full and half alpha,
// mirrored, and cut off by either side of the screen. Every pixel must come
// out as blending that picture pixel alone over the screen would make it.
struct StretchCase {
    const char* name;
    int op;  // 0 DrawImage, 1 upright turned draw
    int x;   // DrawImage's left edge, or the turned draw's centre
    int alpha;
    int mirror;
};

class StretchesTest : public SoftDrawingTest, public ::testing::WithParamInterface<StretchCase> {
protected:
    static constexpr int kW = 100, kH = 3;

    static uint32_t PictureAt(int x, int y) {
        uint32_t rgb = 0x010101u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(40 + y * 80) << 8 |
                       static_cast<uint32_t>(250 - x * 2);
        uint32_t a = 255;
        if (y == 0) {
            // clear 20, opaque 30, half 25, opaque 3, clear 5, half 17
            a = x < 20 ? 0 : x < 50 ? 255 : x < 75 ? 0x80 : x < 78 ? 255 : x < 83 ? 0 : 0x40;
        } else if (y == 1) {
            const uint32_t cycle[3] = {0, 255, 0xC0};
            a = cycle[(x / 3) % 3];
        }
        return a == 0 ? 0 : a << 24 | rgb;
    }
    // The screen before: stripes of different colours every 7 pixels.
    static uint32_t BackgroundAt(int x) { return 0xFF000000u | static_cast<uint32_t>((x * 37) % 256) << 16 | 0x3000u | static_cast<uint32_t>((x * 11) % 256); }

    static uint32_t Over(uint32_t src, uint32_t dst, int alpha) {
        uint32_t a = ((src >> 24) * static_cast<uint32_t>(alpha) + 127) / 255;
        if (a == 0) return dst;
        uint32_t out = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
            out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
        }
        return out;
    }
};

TEST_P(StretchesTest, EveryPixelIsItsOwnBlend) {
    const StretchCase& c = GetParam();
    std::vector<uint32_t> argb;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) argb.push_back(PictureAt(x, y));
    int image = Load(kW, kH, argb);
    SetBlendMode(1, 255);
    for (int x = 0; x < 640; ++x) DrawRectangle(x, 0, x + 1, 480, BackgroundAt(x), 1);
    SetBlendMode(1, c.alpha);
    int left = c.x, top = 50;
    if (c.op == 0) {
        DrawImage(c.x, top, image, 1);
    } else {
        DrawImageRotated(c.x, top + 1, 1.0, 0.0, image, 1, c.mirror);
        left = c.x - (kW + 1) / 2;
        top = top + 1 - (kH + 1) / 2;
    }
    SetBlendMode(1, 255);
    std::vector<uint32_t> pixels = ReadPixels();
    int wrong = 0;
    for (int y = top - 1; y <= top + kH; ++y)
        for (int x = 0; x < 640; ++x) {
            uint32_t expected = BackgroundAt(x);
            int px = x - left, py = y - top;
            if (px >= 0 && px < kW && py >= 0 && py < kH)
                expected = Over(PictureAt(c.mirror ? kW - 1 - px : px, py), expected, c.alpha);
            if (At(pixels, x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << Hex(At(pixels, x, y)) << " instead of " << Hex(expected);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StretchesTest,
    ::testing::Values(StretchCase{"Plain", 0, 200, 255, 0}, StretchCase{"PlainHalfAlpha", 0, 200, 128, 0},
                      StretchCase{"PlainCutLeft", 0, -37, 255, 0}, StretchCase{"PlainCutRight", 0, 583, 255, 0},
                      StretchCase{"PlainCutRightHalfAlpha", 0, 589, 128, 0},
                      StretchCase{"Upright", 1, 300, 255, 0}, StretchCase{"UprightCutLeftHalfAlpha", 1, 11, 128, 0},
                      StretchCase{"UprightCutRight", 1, 620, 255, 0}, StretchCase{"Mirrored", 1, 300, 255, 1},
                      StretchCase{"MirroredCutLeftHalfAlpha", 1, 5, 128, 1}, StretchCase{"MirroredCutRight", 1, 633, 255, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The room of released pictures holds the next ones: what was worked out
// about the old pictures' clear and opaque stretches must not stick to them.
TEST_F(SoftDrawingTest, PictureLoadedAfterARestartDrawsItsOwnStretches) {
    std::vector<uint32_t> halfClear(64 * 4, kRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x) halfClear[y * 64 + x] = 0;
    DrawImage(10, 10, Load(64, 4, halfClear), 1);
    ASSERT_EQ(ShutDownLibrary(), 0);
    ASSERT_TRUE(StartLibrary(0));
    ClearDrawTarget();
    DrawImage(10, 10, Solid(64, 4, kWhite), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 20, 11), kWhite);
    EXPECT_EQ(At(pixels, 50, 11), kWhite);
    EXPECT_EQ(Lit(pixels).count, 64 * 4);
}

TEST_F(SoftDrawingTest, NegativeScaleIsAHalfTurn) {
    std::vector<uint32_t> argb(200, kWhite);
    for (int y = 0; y < 10; ++y) argb[y * 20 + 19] = kRed;
    DrawImageRotated(100, 100, -2.0, 0.0, Load(20, 10, argb), 1, 0);
    std::vector<uint32_t> pixels = ReadPixels();
    Footprint f = Lit(pixels);
    EXPECT_EQ(f.count, 800);
    EXPECT_EQ(At(pixels, f.left, 100), kRed);
    EXPECT_EQ(At(pixels, f.right, 100), kWhite);
}

struct BlendCase {
    const char* name;
    uint32_t source;  // 0xAARRGGBB of the picture's one pixel
    int alpha;        // blend alpha
    uint32_t expected;
};

class PixelBlendTest : public SoftDrawingTest, public ::testing::WithParamInterface<BlendCase> {};

// Over opaque blue, through every kind of draw.
TEST_P(PixelBlendTest, SourceAlphaTimesBlendAlpha) {
    const BlendCase& c = GetParam();
    SetBlendMode(1, 255);
    DrawRectangle(0, 0, 640, 480, MakeColor(0, 0, 255), 1);
    int image = Solid(4, 4, c.source);
    SetBlendMode(1, c.alpha);
    DrawImage(10, 10, image, 1);
    DrawImageRotated(32, 12, 1.0, 0.0, image, 1, 0);
    DrawImageRotated(52, 12, 1.0, 0.3, image, 1, 0);
    DrawImageQuad(70, 10, 74, 10, 74, 14, 70, 14, image, 1);
    DrawImageQuad(90, 10, 96, 11, 95, 16, 89, 15, image, 1);
    SetBlendMode(1, 255);
    std::vector<uint32_t> pixels = ReadPixels();
    for (int x : {11, 31, 52, 72, 92}) EXPECT_TRUE(Near(At(pixels, x, 12), c.expected, 1)) << x << " " << Hex(At(pixels, x, 12));
}

INSTANTIATE_TEST_SUITE_P(Blends, PixelBlendTest,
                         ::testing::Values(BlendCase{"Opaque", 0xFFFF0000u, 255, 0xFF0000},
                                           BlendCase{"HalfClearPixel", 0x80FF0000u, 255, 0x80007F},
                                           BlendCase{"HalfAlpha", 0xFFFF0000u, 128, 0x80007F},
                                           BlendCase{"HalfClearAtHalfAlpha", 0x80FF0000u, 128, 0x4000BF},
                                           BlendCase{"ClearPixel", 0x00FF0000u, 255, 0x0000FF}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    int op;  // 0 DrawImage, 1 turned, 2 quad, 3 rectangle
    int x, y;
    double scale;
    int lit;  // pixels drawn
};

class ScreenEdgeTest : public SoftDrawingTest, public ::testing::WithParamInterface<EdgeCase> {};

// Only what lies on the screen is drawn; nothing far off it is drawn or crashes.
TEST_P(ScreenEdgeTest, DrawsOnlyWhatIsOnScreen) {
    const EdgeCase& c = GetParam();
    int image = Solid(10, 10);
    switch (c.op) {
    case 0: DrawImage(c.x, c.y, image, 1); break;
    case 1: DrawImageRotated(c.x, c.y, c.scale, 0.4, image, 1, 0); break;
    case 2: DrawImageQuad(c.x, c.y, c.x + 10, c.y + 2, c.x + 12, c.y + 12, c.x + 1, c.y + 10, image, 1); break;
    default: DrawRectangle(c.x, c.y, c.x + 10, c.y + 10, MakeColor(255, 255, 255), 1); break;
    }
    std::vector<uint32_t> pixels = ReadPixels();
    if (c.lit >= 0) EXPECT_EQ(Lit(pixels).count, c.lit);
    else EXPECT_GT(Lit(pixels).count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ScreenEdgeTest,
    ::testing::Values(EdgeCase{"ImageOverTopLeft", 0, -5, -5, 1, 25}, EdgeCase{"ImageOverBottomRight", 0, 635, 476, 1, 20},
                      EdgeCase{"ImageFarLeft", 0, INT_MIN, 10, 1, 0}, EdgeCase{"ImageFarRight", 0, INT_MAX, INT_MAX, 1, 0},
                      EdgeCase{"TurnedFarOff", 1, INT_MIN, INT_MAX, 1, 0},
                      EdgeCase{"TurnedHugeCoversScreen", 1, 320, 240, 1e9, 640 * 480},
                      EdgeCase{"TurnedTiny", 1, 320, 240, 1e-12, 0},
                      EdgeCase{"TurnedAcrossCorner", 1, 0, 0, 3, -1},
                      EdgeCase{"QuadFarOff", 2, INT_MIN, INT_MIN, 1, 0},
                      EdgeCase{"QuadAcrossCorner", 2, 635, 475, 1, -1},
                      EdgeCase{"RectangleOverRight", 3, 636, 100, 1, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftDrawingTest, QuadWithCornersFarApartStaysOnTheScreen) {
    DrawImageQuad(-100000000, -5, 100000000, -5, 700, 300, -60, 300, Solid(8, 8), 1);
    Footprint f = Lit(ReadPixels());
    EXPECT_GT(f.count, 0);
    EXPECT_GE(f.left, 0);
    EXPECT_LE(f.bottom, 299);
}

class SkewedQuadTest : public SoftDrawingTest {
protected:
    // 16 x 16 quarters: red, green on top; white, blue below.
    int Quarters() {
        std::vector<uint32_t> argb;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                argb.push_back(y < 8 ? (x < 8 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 8 ? 0xFFFFFFFFu : 0xFF0000FFu));
        return Load(16, 16, argb);
    }
};

// A parallelogram leaning right: each quarter follows the slant.
TEST_F(SkewedQuadTest, PictureFollowsAParallelogram) {
    DrawImageQuad(100, 100, 140, 100, 180, 140, 140, 140, Quarters(), 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 110, 105), 0xFFFF0000u);
    EXPECT_EQ(At(pixels, 135, 105), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 150, 135), 0xFFFFFFFFu);
    EXPECT_EQ(At(pixels, 170, 135), 0xFF0000FFu);
    // Left of the slanted left edge and right of the slanted right one.
    EXPECT_EQ(At(pixels, 115, 130) & 0xFFFFFF, 0u);
    EXPECT_EQ(At(pixels, 165, 110) & 0xFFFFFF, 0u);
    EXPECT_EQ(Lit(pixels).count, 40 * 40);
}

// The two triangles share a diagonal; at half alpha a pixel drawn by both
// would show as a darker seam.
TEST_F(SkewedQuadTest, SharedDiagonalIsDrawnOnce) {
    SetBlendMode(1, 128);
    DrawImageQuad(200, 100, 260, 110, 250, 170, 190, 150, Solid(16, 16), 1);
    SetBlendMode(1, 255);
    std::vector<uint32_t> pixels = ReadPixels();
    int lit = 0;
    for (uint32_t p : pixels)
        if (p & 0xFFFFFF) {
            ++lit;
            ASSERT_TRUE(Near(p, 0x808080, 0)) << Hex(p);
        }
    EXPECT_GT(lit, 2500);
}

TEST_F(SoftDrawingTest, OutlineAtHalfAlphaDrawsEachPixelOnce) {
    SetBlendMode(1, 128);
    DrawRectangle(10, 10, 20, 16, MakeColor(255, 255, 255), 0);
    SetBlendMode(1, 255);
    std::vector<uint32_t> pixels = ReadPixels();
    Footprint f = Lit(pixels);
    EXPECT_EQ(f.count, 2 * 10 + 2 * 4);
    for (int corner : {At(pixels, 10, 10), At(pixels, 19, 15)}) EXPECT_TRUE(Near(corner, 0x808080, 0));
    EXPECT_EQ(At(pixels, 15, 13) & 0xFFFFFF, 0u);
}

// Clearing and presenting keep to the array: what was presented stays until cleared.
TEST_F(SoftDrawingTest, BackBufferPersistsUntilCleared) {
    DrawRectangle(0, 0, 4, 4, MakeColor(255, 0, 0), 1);
    PresentBackBuffer();
    EXPECT_EQ(At(ReadPixels(), 1, 1), kRed);
    ClearDrawTarget();
    EXPECT_EQ(Lit(ReadPixels()).count, 0);
}


// A busy picture drawn twice, once skipping the pixels later opaque ones
// cover and once drawing every pixel: the same to the bit. Pictures with
// holes, half-clear edges and opaque middles, turned, scaled, mirrored,
// stretched and skewed, rectangles and outlines, at full and partial alpha,
// across the screen's edges, with a present and a clear in between.
class HiddenPixelsTest : public SoftDrawingTest, public ::testing::WithParamInterface<bool> {
protected:
    uint32_t seed = 12345;
    int Next(int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    }
    // Opaque in the middle, half-clear round the edge, clear holes here and there.
    int Patchy(int width, int height, uint32_t rgb) {
        std::vector<uint32_t> argb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
                bool hole = (x * 7 + y * 3) % 23 == 0;
                uint32_t a = hole ? 0 : edge ? 96 + (x + y) % 100 : 255;
                argb.push_back(a << 24 | (rgb ^ static_cast<uint32_t>(x * 5 + y * 9)));
            }
        return Load(width, height, argb);
    }
    void DrawScene(const std::vector<int>& pictures) {
        seed = 12345;
        for (int i = 0; i < 400; ++i) {
            if (i == 150) PresentBackBuffer();
            if (i == 250) ClearDrawTarget();
            int picture = pictures[Next(static_cast<int>(pictures.size()))];
            int x = Next(760) - 60, y = Next(600) - 60;
            SetBlendMode(1, Next(4) == 0 ? 40 + Next(200) : 255);
            switch (Next(6)) {
                case 0: DrawImage(x, y, picture, 1); break;
                case 1: DrawImageRotated(x, y, 1.0, 0.0, picture, 1, Next(2)); break;
                case 2: {
                    constexpr double kScales[] = {1.0, 0.5, 1.7, -1.0, 2.25};
                    DrawImageRotated(x, y, kScales[Next(5)], Next(4) == 0 ? 0.0 : Next(360) * kPi / 180, picture, 1,
                                     Next(2));
                    break;
                }
                case 3: {
                    int w = Next(120) - 40, h = Next(90) - 30;
                    DrawImageQuad(x, y, x + w, y, x + w, y + h, x, y + h, picture, 1);
                    break;
                }
                case 4: DrawImageQuad(x, y, x + 50, y + 10, x + 40, y + 60, x - 10, y + 45, picture, 1); break;
                default:
                    DrawRectangle(x, y, x + Next(150), y + Next(100), MakeColor(Next(256), Next(256), Next(256)),
                                  Next(3) != 0);
                    break;
            }
        }
        SetBlendMode(1, 255);
    }
};

TEST_P(HiddenPixelsTest, SkippingHiddenPixelsDrawsTheSamePicture) {
    const std::vector<int> pictures = {Patchy(40, 30, 0x3060C0), Patchy(200, 150, 0xC08020), Patchy(6, 6, 0x20C040),
                                       Patchy(24, 24, 0x808080), Solid(64, 16, 0xFFE0E0E0), Solid(3, 40, 0x80FF00FF),
                                       Solid(1, 16, 0xFF40A0FF)};
    // Smoothed pictures sample between their pixels and so cover nothing
    // when enlarged or turned.
    if (GetParam()) {
        ASSERT_EQ(SetImageSmoothing(pictures[1], 1), 0);
        ASSERT_EQ(SetImageSmoothing(pictures[4], 1), 0);
    }
    platformSeams.drawEveryPixel = 1;
    DrawScene(pictures);
    std::vector<uint32_t> every = ReadPixels();
    platformSeams.drawEveryPixel = 0;
    ClearDrawTarget();
    DrawScene(pictures);
    std::vector<uint32_t> skipping = ReadPixels();
    ASSERT_EQ(every.size(), skipping.size());
    int different = 0;
    for (size_t i = 0; i < every.size(); ++i) different += every[i] != skipping[i];
    EXPECT_EQ(different, 0);
    EXPECT_GT(Lit(every).count, 100000);  // the scene draws over most of the screen
}

INSTANTIATE_TEST_SUITE_P(Pictures, HiddenPixelsTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SomeSmoothed" : "AllBlocky"); });

// The boss gauge's fill: a one-pixel column stretched over n columns is the
// same as the column drawn n times side by side.
TEST_F(SoftDrawingTest, ColumnStretchedAcrossIsTheColumnDrawnAtEachX) {
    std::vector<uint32_t> argb;
    for (int y = 0; y < 16; ++y) argb.push_back(static_cast<uint32_t>(y * 16) << 24 | 0x40A0FF);
    int column = Load(1, 16, argb);
    SetBlendMode(1, 200);
    DrawRectangle(150, 50, 500, 80, MakeColor(90, 30, 10), 1);
    for (int i = 0; i < 137; ++i) DrawImage(202 + i, 56, column, 1);
    std::vector<uint32_t> columns = ReadPixels();
    ClearDrawTarget();
    DrawRectangle(150, 50, 500, 80, MakeColor(90, 30, 10), 1);
    DrawImageQuad(202, 56, 339, 56, 339, 72, 202, 72, column, 1);
    SetBlendMode(1, 255);
    EXPECT_EQ(ReadPixels(), columns);
}

}  // namespace

// ---- Smoothed pictures: sampled between their pixels when enlarged.

constexpr uint32_t kBlue = 0xFF0000FFu;

// The distinct colours drawn along row y from x0 to x1.
std::vector<uint32_t> RowColours(const std::vector<uint32_t>& pixels, int y, int x0, int x1) {
    std::vector<uint32_t> colours;
    for (int x = x0; x < x1; ++x) {
        uint32_t c = pixels[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
        if (colours.empty() || colours.back() != c) colours.push_back(c);
    }
    return colours;
}

struct SmoothDraw {
    const char* name;
    int kind;  // 0 scaled, 1 turned a little, 2 stretched onto a quad
};

class SmoothedPictureTest : public SoftDrawingTest, public ::testing::WithParamInterface<SmoothDraw> {
protected:
    // Red left half, blue right half, 4 x 4, enlarged eight times about (200, 200).
    void DrawHalves(int smooth) {
        std::vector<uint32_t> argb(16);
        for (int i = 0; i < 16; ++i) argb[i] = i % 4 < 2 ? kRed : kBlue;
        int image = Load(4, 4, argb);
        ASSERT_EQ(SetImageSmoothing(image, smooth), 0);
        switch (GetParam().kind) {
            case 0: DrawImageRotated(200, 200, 8.0, 0.0, image, 1, 0); break;
            case 1: DrawImageRotated(200, 200, 8.0, 0.01, image, 1, 0); break;
            default: DrawImageQuad(184, 184, 216, 184, 216, 216, 184, 216, image, 1); break;
        }
    }
};

TEST_P(SmoothedPictureTest, BlendsBetweenItsPixelsWhileOthersKeepTheirBlocks) {
    DrawHalves(1);
    std::vector<uint32_t> smooth = RowColours(ReadPixels(), 200, 186, 214);
    EXPECT_GT(smooth.size(), 4u) << "no blend between red and blue";
    EXPECT_EQ(smooth.front(), 0xFF0000u);
    EXPECT_EQ(smooth.back(), 0x0000FFu);
    ClearDrawTarget();
    DrawHalves(0);
    EXPECT_EQ(RowColours(ReadPixels(), 200, 186, 214), (std::vector<uint32_t>{0xFF0000u, 0x0000FFu}));
}

INSTANTIATE_TEST_SUITE_P(Draws, SmoothedPictureTest,
                         ::testing::Values(SmoothDraw{"Scaled", 0}, SmoothDraw{"Turned", 1}, SmoothDraw{"Quad", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The smoothed colour at a point, worked out the plain way: 64-bit sums and a
// division for each channel.
uint32_t ReferenceSample(const std::vector<uint32_t>& argb, int width, int height, long long u, long long v) {
    long long su = u - 32768, sv = v - 32768;
    auto clampTo = [](long long i, int size) { return static_cast<int>(i < 0 ? 0 : i >= size ? size - 1 : i); };
    const int xa = clampTo(su >> 16, width), xb = clampTo((su >> 16) + 1, width);
    const int ya = clampTo(sv >> 16, height), yb = clampTo((sv >> 16) + 1, height);
    const uint64_t fx = (su >> 8) & 0xFF, fy = (sv >> 8) & 0xFF;
    const uint32_t texels[4] = {argb[ya * width + xa], argb[ya * width + xb], argb[yb * width + xa], argb[yb * width + xb]};
    const uint64_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint64_t alpha = 0, sums[3] = {};
    for (int k = 0; k < 4; ++k) {
        uint64_t wa = weights[k] * (texels[k] >> 24);
        alpha += wa;
        for (int c = 0; c < 3; ++c) sums[c] += wa * ((texels[k] >> (16 - 8 * c)) & 0xFF);
    }
    const uint32_t a = static_cast<uint32_t>((alpha + 32768) >> 16);
    if (a == 0) return 0;
    uint32_t pixel = a << 24;
    for (int c = 0; c < 3; ++c) pixel |= static_cast<uint32_t>((sums[c] + alpha / 2) / alpha) << (16 - 8 * c);
    return pixel;
}

// Every smoothed sample is the plain one to the bit, in the rows sampled
// eight at a time as in the rest: a smoothed picture stretched over a
// patterned ground shows exactly what its samples, worked out the plain way
// and drawn as a picture of their own, show.
struct SampledPicture {
    const char* name;
    int width, height, target;  // stretched to target x target
    uint32_t (*pixel)(int x, int y, uint32_t random);
};

// No channel under 16: no sample comes out black, which a picture file keys out.
uint32_t RandomTranslucent(int, int, uint32_t r) {
    static const uint32_t kAlphas[] = {0, 1, 40, 128, 254, 255, 255};
    return kAlphas[(r >> 8) % 7] << 24 | (16 + (r >> 12) % 240) << 16 | (16 + (r >> 20) % 240) << 8 |
           (16 + (r >> 2) % 240);
}
class SmoothedSampleTest : public SoftDrawingTest, public ::testing::WithParamInterface<SampledPicture> {};

TEST_P(SmoothedSampleTest, AreThePlainOnesToTheBit) {
    const SampledPicture& c = GetParam();
    uint32_t seed = 12345;
    std::vector<uint32_t> argb(static_cast<size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) argb[y * c.width + x] = c.pixel(x, y, seed = seed * 1103515245u + 12345u);
    std::vector<uint32_t> samples(static_cast<size_t>(c.target) * c.target);
    for (int y = 0; y < c.target; ++y)
        for (int x = 0; x < c.target; ++x)
            samples[y * c.target + x] = ReferenceSample(argb, c.width, c.height, (x * 2 + 1) * c.width * 32768LL / c.target,
                                                        (y * 2 + 1) * c.height * 32768LL / c.target);
    const int smoothed = Load(c.width, c.height, argb), plain = Load(c.target, c.target, samples);
    ASSERT_EQ(SetImageSmoothing(smoothed, 1), 0);
    auto drawOn = [&](auto draw) {
        ClearDrawTarget();
        for (int band = 0; band < 8; ++band)
            DrawRectangle(90, 90 + band * 45, 420, 135 + band * 45, MakeColor(30 * band, 200 - 20 * band, 90), 1);
        draw();
        return ReadPixels();
    };
    const int end = 100 + c.target;
    std::vector<uint32_t> drawn = drawOn([&] { DrawImageQuad(100, 100, end, 100, end, end, 100, end, smoothed, 1); });
    std::vector<uint32_t> expected = drawOn([&] { DrawImage(100, 100, plain, 1); });
    for (int y = 100; y < end; ++y)
        for (int x = 100; x < end; ++x) ASSERT_EQ(At(drawn, x, y), At(expected, x, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, SmoothedSampleTest,
                         ::testing::Values(SampledPicture{"Enlarged", 5, 4, 67, RandomTranslucent},
                                           SampledPicture{"EnlargedFar", 7, 6, 301, RandomTranslucent},
                                           SampledPicture{"Shrunk", 200, 150, 97, RandomTranslucent}),
                         [](const auto& info) { return std::string(info.param.name); });

// A smoothed cut of a sheet shows nothing of its neighbours, and its clear
// edge fades out in its own colour rather than through a dark fringe.
TEST_F(SoftDrawingTest, SmoothedCutStaysInsideItsCell) {
    // Three 4 x 4 cells side by side: blue, red framed by clear pixels, blue.
    std::vector<uint32_t> argb(12 * 4, kBlue);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) argb[y * 12 + x] = (x == 4 || x == 7 || y == 0 || y == 3) ? 0 : kRed;
    int sheet = Load(12, 4, argb);
    ASSERT_EQ(SetImageSmoothing(sheet, 1), 0);
    int cut = CutSubImage(4, 0, 4, 4, sheet);
    DrawImageRotated(300, 200, 10.0, 0.3, cut, 1, 0);
    DrawImageQuad(100, 100, 150, 100, 150, 150, 100, 150, cut, 1);
    std::vector<uint32_t> pixels = ReadPixels();
    int lit = 0;
    for (uint32_t p : pixels) {
        uint32_t c = p & 0xFFFFFF;
        if (c == 0) continue;
        ++lit;
        // Only red, at any strength over the black: never blue, never darkened toward grey.
        ASSERT_EQ(c & 0x00FFFF, 0u) << std::hex << c;
    }
    EXPECT_GT(lit, 400);
}
