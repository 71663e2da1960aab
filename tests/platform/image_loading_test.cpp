// Picture loading: formats found by content, decoded pixels with black made
// transparent, failures as -1, and cuts that show a rectangle of their source.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

// Any pixel that is see-through, or black, leaves this blue showing. So the expected colour for
// such pixels is 0x0000FF, and half-transparent pixels blend toward it.
constexpr uint32_t kBackground = 0x0000FF;  // every picture is drawn over blue

// One pixel to check, at x,y relative to the picture's top-left corner; the test adds its drawing
// offset of 100,50 before reading the frame.
struct ExpectedPixel {
    int x, y;
    uint32_t rgb;  // as seen over the blue background
};

// The bytes function builds the file's content fresh each run; it is written under file, then the
// loaded size and the listed pixels are compared. tolerance is the slack passed to Near, nonzero
// only where alpha blending or JPEG's lossy colours make exact values unlikely.
struct PictureCase {
    const char* name;
    const char* file;  // the extension never decides the format
    std::function<std::string()> bytes;
    int width, height;
    std::vector<ExpectedPixel> pixels;
    int tolerance;
};

// Fills a PngImage for EncodePng. samples holds one value per channel per pixel, row by row, at
// the given bit depth, or palette indices for palette images. Palette and transparency stay empty
// for the caller to set.
PngImage Png(int width, int height, int depth, int colorType, std::vector<uint16_t> samples) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.bitDepth = depth;
    image.colorType = colorType;
    image.samples = std::move(samples);
    return image;
}

std::string RgbaPng() {
    // Four pixels with alpha in the top byte: opaque red, opaque black, white at alpha 0x80, and a
    // fully transparent colour. Over blue they give 0xFF0000, 0x0000FF (black made see-through),
    // about 0x8080FF (half white, half blue) and 0x0000FF.
    return EncodeRgbaPng(4, 1, {0xFFFF0000, 0xFF000000, 0x80FFFFFF, 0x00FF00FF});
}

std::string PalettePng() {
    // Two-bit indices 0 to 3 pick the four three-byte palette entries red, green, black and white.
    // The transparency list gives each entry's alpha, so green at 64 over blue gives green
    // 255*64/255 = 64 and blue 255*191/255 = 191, that is 0x0040BF.
    PngImage image = Png(4, 1, 2, kPngPalette, {0, 1, 2, 3});
    image.palette = {255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255};
    image.transparency = {255, 64, 255, 255};
    return EncodePng(image);
}

std::string PaletteBlackInPng() {
    // Index 1 is the colour 10,20,30 and index 0 is pure black. The first pixel shows 0x0A141E and
    // the second shows the background, with no transparency list at all, hence tolerance 0.
    PngImage image = Png(2, 1, 8, kPngPalette, {1, 0});
    image.palette = {0, 0, 0, 10, 20, 30};
    return EncodePng(image);
}

// Four-bit gray scales by 17: 15 becomes 255 (white), 8 becomes 136 (0x88), and 0 is black, drawn
// see-through.
std::string Gray4Png() { return EncodePng(Png(3, 1, 4, kPngGray, {15, 8, 0})); }

std::string GrayAlpha16Png() {
    // Gray and alpha pairs at 16 bits: opaque white, opaque gray 0x8080 and opaque black. Gray
    // 0x8080 is expected as 0x808080, only its top byte kept.
    return EncodePng(Png(3, 1, 16, kPngGrayAlpha, {0xFFFF, 0xFFFF, 0x8080, 0xFFFF, 0x0000, 0xFFFF}));
}

std::string Rgb16Png() {
    // The second pixel's channels 0x1234, 0x5678 and 0x9ABC reduce to their high bytes 0x12, 0x56
    // and 0x9A, giving the expected 0x12569A rather than a rounded value.
    return EncodePng(Png(2, 1, 16, kPngRgb, {0xFFFF, 0, 0, 0x1234, 0x5678, 0x9ABC}));
}

std::string GrayTrnsPng() {
    // Gray 200 shows as 0xC8C8C8; gray 100 matches the transparency entry and shows blue.
    PngImage image = Png(2, 1, 8, kPngGray, {200, 100});
    image.transparency = {0, 100};  // gray 100 is see-through
    return EncodePng(image);
}

// The decoder stops after the pixels: a lost IEND does not matter.
std::string PngWithoutEnd() {
    std::string png = RgbaPng();
    // The last 12 bytes are the IEND chunk: a 4-byte zero length, the 4-byte type and a 4-byte
    // CRC, with no data between.
    return png.substr(0, png.size() - 12);
}

// A broken ancillary chunk is skipped, as the decoder skips it.
std::string PngWithBrokenText() {
    std::string png = RgbaPng();
    // A tEXt chunk claiming 5 data bytes ("a", a zero, "bcd") followed by four zero bytes as its
    // CRC, which cannot match. That makes 4 + 4 + 5 + 4 = 17 bytes.
    std::string text("\0\0\0\5tEXta\0bcd\0\0\0\0", 17);
    // Offset 33 is just past the 8-byte signature and the 25-byte IHDR chunk (length, type, 13
    // data bytes, CRC). The bad chunk thus sits between the header and the pixel data.
    return png.substr(0, 33) + text + png.substr(33);
}

// The pixel data in several chunks, as an encoder writes a large sheet.
std::string ChunkedPng() { return SplitPngData(RgbaPng(), 8); }

// Three by two pixels, top row first, as the expected pixels read them; the black one at 1,0 is
// expected as blue.
std::string Bmp() { return EncodeBmp24(3, 2, {0xFF0000, 0x000000, 0x00FF00, 0x102030, 0xFFFFFF, 0x808080}); }

// Most files end in ".g". The three mismatched names (a PNG as .jpg, a BMP as .png, a JPEG as
// .bmp) must decode the same as their correctly named cases.
const PictureCase kPictures[] = {
    {"RgbaPng", "a.g", RgbaPng, 4, 1, {{0, 0, 0xFF0000}, {1, 0, 0x0000FF}, {2, 0, 0x8080FF}, {3, 0, 0x0000FF}}, 2},
    {"PalettePngWithTrns", "b.g", PalettePng, 4, 1,
     {{0, 0, 0xFF0000}, {1, 0, 0x0040BF}, {2, 0, 0x0000FF}, {3, 0, 0xFFFFFF}}, 2},
    {"PaletteBlackEntry", "c.g", PaletteBlackInPng, 2, 1, {{0, 0, 0x0A141E}, {1, 0, 0x0000FF}}, 0},
    {"Gray4Png", "d.g", Gray4Png, 3, 1, {{0, 0, 0xFFFFFF}, {1, 0, 0x888888}, {2, 0, 0x0000FF}}, 0},
    {"GrayAlpha16Png", "e.g", GrayAlpha16Png, 3, 1, {{0, 0, 0xFFFFFF}, {1, 0, 0x808080}, {2, 0, 0x0000FF}}, 0},
    {"Rgb16PngKeepsHighBytes", "f.g", Rgb16Png, 2, 1, {{0, 0, 0xFF0000}, {1, 0, 0x12569A}}, 0},
    {"GrayPngWithTrns", "g.g", GrayTrnsPng, 2, 1, {{0, 0, 0xC8C8C8}, {1, 0, 0x0000FF}}, 0},
    {"Bmp24", "h.g", Bmp, 3, 2,
     {{0, 0, 0xFF0000}, {1, 0, 0x0000FF}, {2, 0, 0x00FF00}, {0, 1, 0x102030}, {1, 1, 0xFFFFFF}, {2, 1, 0x808080}}, 0},
    {"Jpeg", "i.g", FixtureJpeg, 24, 8, {{4, 4, 0xFF0000}, {12, 4, 0x0000FF}, {20, 4, 0x0000FF}, {3, 3, 0xFF0000}}, 3},
    {"PngNamedJpg", "picture.jpg", RgbaPng, 4, 1, {{0, 0, 0xFF0000}}, 2},
    {"PngWithoutEnd", "j.g", PngWithoutEnd, 4, 1, {{0, 0, 0xFF0000}, {1, 0, 0x0000FF}}, 2},
    {"PngWithBrokenTextChunk", "k.g", PngWithBrokenText, 4, 1, {{0, 0, 0xFF0000}}, 2},
    {"PngInSeveralDataChunks", "l.g", ChunkedPng, 4, 1, {{0, 0, 0xFF0000}, {2, 0, 0x8080FF}}, 2},
    {"BmpNamedPng", "picture.png", Bmp, 3, 2, {{0, 0, 0xFF0000}}, 0},
    {"JpegNamedBmp", "picture.bmp", FixtureJpeg, 24, 8, {{4, 4, 0xFF0000}}, 3},
};

class PictureDecodeTest : public PlatformTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureDecodeTest, DecodesPixelsWithBlackTransparent) {
    const PictureCase& c = GetParam();
    // Mode 0 is software drawing, whose frame ReadPixels can read back; the null-drawing test
    // below starts with 1.
    ASSERT_TRUE(StartLibrary(0));
    ASSERT_TRUE(WriteTextFile(c.file, c.bytes()));
    int image = LoadImageFile(c.file);
    // Handles are positive; a failed load gives -1, as the broken cases below expect.
    ASSERT_GT(image, 0);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(image, &info), 0);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    Fill(kBackground);
    // Drawn at 100,50 so that the pixels just left and just right of the picture lie inside the
    // frame and can be checked against the background.
    DrawImage(100, 50, image, 1);
    std::vector<uint32_t> pixels = ReadPixels();
    for (const ExpectedPixel& p : c.pixels) {
        uint32_t seen = At(pixels, 100 + p.x, 50 + p.y);
        EXPECT_TRUE(Near(seen, p.rgb, c.tolerance)) << "at " << p.x << "," << p.y << ": " << Hex(seen) << " not "
                                                    << Hex(p.rgb);
    }
    // Nothing outside the picture.
    EXPECT_EQ(At(pixels, 100 + c.width, 50) & 0xFFFFFF, kBackground);
    // Together with the check before, this tests one column on each side of the first row. A
    // picture drawn wider or shifted would leave its colour here instead of blue.
    EXPECT_EQ(At(pixels, 99, 50) & 0xFFFFFF, kBackground);
}

// Null drawing makes no textures, but the same handles with the same sizes.
TEST_P(PictureDecodeTest, NullDrawingGivesTheSameHandleAndSize) {
    const PictureCase& c = GetParam();
    // Null drawing makes no textures, yet the handle and ImageInfo sizes must match the software
    // path for every format case.
    ASSERT_TRUE(StartLibrary(1));
    ASSERT_TRUE(WriteTextFile(c.file, c.bytes()));
    int image = LoadImageFile(c.file);
    ASSERT_GT(image, 0);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(image, &info), 0);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureDecodeTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    // For nullptr the test writes nothing, so "broken.g" does not exist.
    std::function<std::string()> bytes;  // nullptr: no file at all
    // Damaged only inside its compressed rows, which null drawing's loader
    // measures but never inflates: it loads there, and only the start-up's
    // check, which decodes, refuses it.
    bool damagedInItsRows = false;
};

// substr clamps, so a keep past the end returns the whole string.
std::string Truncated(const std::string& whole, size_t keep) { return whole.substr(0, keep); }

void PutLittleEndian(std::string* bytes, size_t at, uint32_t value, int count) {
    // Writes the low count bytes of value, least significant first: value 26 with count 4 writes
    // 1A 00 00 00. at + count must stay within the string, since operator[] does no bounds check.
    for (int i = 0; i < count; ++i) (*bytes)[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A 24-bit BMP of one pixel whose header claims another size.
std::string BmpClaiming(int32_t width, int32_t height) {
    // The encoded file is patched rather than rebuilt, so it still holds one pixel's data whatever
    // size it claims.
    std::string bmp = EncodeBmp24(1, 1, {0x808080});
    // Offsets 18 and 22 hold the 32-bit width and height of the info header that follows the
    // 14-byte file header. A negative height, as in TopDownBmpPastTheLimit, marks rows stored top
    // first.
    PutLittleEndian(&bmp, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(&bmp, 22, static_cast<uint32_t>(height), 4);
    return bmp;
}

// The old 12-byte core header, with 16-bit sizes.
std::string CoreBmpClaiming(uint16_t width, uint16_t height) {
    // 14 bytes of file header, 12 of core header and 4 of pixel data make 30 bytes. That is enough
    // for one 24-bit pixel padded to four bytes, while the header claims up to 65535 by 65535.
    std::string bmp(30, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLittleEndian(&bmp, 2, 30, 4);
    // Pixel data begins at 26 = 14 + 12, right after both headers. Offset 14 holds the core
    // header's own size, 12, which is how a reader tells it from longer headers.
    PutLittleEndian(&bmp, 10, 26, 4);
    PutLittleEndian(&bmp, 14, 12, 4);
    PutLittleEndian(&bmp, 18, width, 2);
    PutLittleEndian(&bmp, 20, height, 2);
    // One colour plane, as the format requires, and 24 bits per pixel.
    PutLittleEndian(&bmp, 22, 1, 2);
    PutLittleEndian(&bmp, 24, 24, 2);
    return bmp;
}

// Every case must load as -1 in both drawing modes. The exception is cases flagged as damaged in
// their rows, which under null drawing are checked only through CanLoadImageFile.
const BrokenCase kBroken[] = {
    {"Missing", nullptr},
    {"Empty", [] { return std::string(); }},
    {"Text", [] { return std::string("not a picture at all"); }},
    {"PngSignatureOnly", [] { return Truncated(RgbaPng(), 8); }},
    {"PngCutInItsPixels", [] { return Truncated(EncodeRgbaPng(16, 16, std::vector<uint32_t>(256, 0xFF808080)), 300); }},
    {"PngBadChecksum",
     [] {
         std::string png = RgbaPng();
         // Byte 20 lies within IHDR's 13 data bytes (16 to 28), so the stored CRC no longer
         // matches and the header chunk must be refused.
         png[20] ^= 0x55;  // inside IHDR
         return png;
     }},
    {"PngWithoutPixels",
     [] {
         std::string png = RgbaPng();
         // Steps back over the 4-byte length so the whole chunk, from length to CRC, is cut. What
         // remains is the signature, IHDR and the 12-byte IEND.
         size_t idat = png.find("IDAT") - 4;
         return png.substr(0, idat) + png.substr(png.size() - 12);
     }},
    {"PaletteWithoutPlte",
     [] {
         // A palette image with no PLTE chunk, so its indices name no colours.
         PngImage image = Png(2, 1, 8, kPngPalette, {0, 1});
         return EncodePng(image);
     }},
    {"RgbOfFourBits", [] { return EncodePng(Png(1, 1, 4, kPngRgb, {1, 2, 3})); }},
    {"PngCutInItsLastChunk", [] { return Truncated(PngWithoutEnd(), PngWithoutEnd().size() - 2); }},
    // Damaged past a whole header: no picture to a renderer or to the start-up's check.
    {"PngDataGarbage", [] { return DamagePng(ChunkedPng(), PngDataGarbage); }, true},
    {"PngFlippedDataByte", [] { return DamagePng(ChunkedPng(), PngFlippedDataByte); }, true},
    {"PngEmptyDataChunks", [] { return DamagePng(ChunkedPng(), PngEmptyDataChunks); }, true},
    {"PngCutAfterFirstDataChunk", [] { return DamagePng(ChunkedPng(), PngCutAfterFirstDataChunk); }, true},
    {"JpegDataGarbage",
     [] {
         std::string jpeg = FixtureJpeg();
         const size_t scan = jpeg.find("\xFF\xDA");
         // From 14 bytes past the scan marker up to the last two bytes, every byte becomes 0xFF.
         // The file's final two bytes, its end marker, stay in place, so a loader reading only
         // headers and end marker sees nothing wrong.
         for (size_t i = scan + 14; i < jpeg.size() - 2; ++i) jpeg[i] = static_cast<char>(0xFF);
         return jpeg;
     },
     true},
    {"JpegCutShort", [] { return Truncated(FixtureJpeg(), 200); }},
    {"JpegWithoutEnd", [] { return Truncated(FixtureJpeg(), FixtureJpeg().size() - 2); }},
    {"JpegHeaderOnly", [] { return Truncated(FixtureJpeg(), 20); }},
    {"BmpCutInItsPixels",
     [] { return Truncated(EncodeBmp24(32, 32, std::vector<uint32_t>(1024, 0x808080)), 54 + 100); }},
    {"BmpHeaderOnly", [] { return Truncated(Bmp(), 10); }},
    // A few bytes that claim gigabytes are refused before anything is made for them.
    {"BmpClaimingHugeSize", [] { return BmpClaiming(196608, 131072); }},
    {"BmpClaimingHugeWidth", [] { return BmpClaiming(0x7D0000, 3); }},
    {"TopDownBmpPastTheLimit", [] { return BmpClaiming(4, -20000); }},
    {"CoreBmpClaimingTheLargestSize", [] { return CoreBmpClaiming(65535, 65535); }},
};

// Each broken case runs with start mode 0 (software) and 1 (null drawing).
class BrokenPictureTest : public PlatformTest, public ::testing::WithParamInterface<std::tuple<BrokenCase, int>> {};

TEST_P(BrokenPictureTest, LoadsAsMinusOneAndItsCutsAreNoPictures) {
    const BrokenCase& c = std::get<0>(GetParam());
    ASSERT_TRUE(StartLibrary(std::get<1>(GetParam())));
    if (c.bytes) {
        ASSERT_TRUE(WriteTextFile("broken.g", c.bytes()));
    }
    // CanLoadImageFile answers 0 in both modes, including the row-damaged cases that null
    // drawing's LoadImageFile would still accept.
    EXPECT_EQ(CanLoadImageFile("broken.g"), 0);
    // Under null drawing those cases do load, so the -1 checks below apply to them only in
    // software mode.
    if (c.damagedInItsRows && std::get<1>(GetParam())) return;
    // From here each draw call is recorded with whether it drew, so draws of the failed handle can
    // be counted.
    platformSeams.recordDraws = 1;
    int image = LoadImageFile("broken.g");
    EXPECT_EQ(image, -1);
    // A -1 handle is no source: cutting from it also gives -1 rather than a new handle.
    EXPECT_EQ(CutSubImage(0, 0, 1, 1, image), -1);
    DrawImage(0, 0, image, 1);
    DrawImageRotated(10, 10, 1.0, 0.5, image, 1, 0);
    // Only the two calls made after recordDraws was set are recorded, and neither may draw.
    ASSERT_EQ(platformSeams.draws.size(), 2u);
    EXPECT_EQ(platformSeams.draws[0].drawn, 0);
    EXPECT_EQ(platformSeams.draws[1].drawn, 0);
    // A failed load must leave no handle behind in the table.
    EXPECT_EQ(CountImageHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kBroken), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // Each test name joins the case name and the mode, e.g.
                             // "Empty_NullDrawing".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_NullDrawing" : "_Software");
                         });

// The fixture JPEG made a progressive one of another size: its frame header
// says the size, and its scan becomes the first scan of the DC values.
std::string ProgressiveJpegClaiming(int width, int height) {
    std::string jpeg = FixtureJpeg();
    size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 1] = '\xC2';
    // After the 2-byte marker, 2-byte length and 1-byte precision come the height at frame + 5..6
    // and the width at frame + 7..8, both big-endian. For example, 16000 becomes 0x3E 0x80.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    size_t scan = jpeg.find("\xFF\xDA");
    // The byte at scan + 4 counts the scan's components, each taking two bytes after it. Skipping
    // those and the spectral start lands on the spectral end, set to 0 so the scan covers
    // coefficient 0 only.
    int components = static_cast<unsigned char>(jpeg[scan + 4]);
    jpeg[scan + 6 + 2 * components] = '\0';  // the scan ends at coefficient 0
    return jpeg;
}

// ru_maxrss is the peak resident size, in kilobytes on Linux. A difference of two readings shows
// only how far a step raised the peak above any earlier peak.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG stores after each
// chunk. (0u - (crc & 1u)) is all ones when the low bit is set and zero otherwise, so the
// polynomial is XORed in only then.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The fixture PNG with a whole, well-formed header that claims another size.
std::string PngClaiming(int width, int height) {
    std::string png = RgbaPng();
    // Bytes 12 to 28 are IHDR's type and 13 data bytes, exactly what the chunk CRC covers; the
    // length at 8 to 11 is kept unchanged.
    std::string header = png.substr(12, 17);  // "IHDR" and its 13 bytes
    for (int i = 0; i < 4; ++i) {
        // Width and height are big-endian: 16384 = 0x00004000 gives the bytes 00 00 40 00 at 4 to
        // 7.
        header[4 + i] = static_cast<char>(static_cast<uint32_t>(width) >> (24 - 8 * i) & 0xFF);
        header[8 + i] = static_cast<char>(static_cast<uint32_t>(height) >> (24 - 8 * i) & 0xFF);
    }
    // Recomputing the CRC keeps the header well-formed, so only the claimed size, not a checksum
    // mismatch, can make the loader refuse it.
    uint32_t crc = Crc32(header);
    std::string stored;
    for (int i = 0; i < 4; ++i) stored.push_back(static_cast<char>(crc >> (24 - 8 * i) & 0xFF));
    // Signature and length, the new header and its CRC, then everything after the old 33-byte
    // prefix. The file thus keeps its original small pixel data.
    return png.substr(0, 12) + header + stored + png.substr(33);
}

// The fixture JPEG, its frame header claiming another size.
std::string JpegClaiming(int width, int height) {
    // Unlike ProgressiveJpegClaiming, the frame marker and the scan stay untouched; only the size
    // in the frame header changes.
    std::string jpeg = FixtureJpeg();
    size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// A crafted file of the picture fuzz targets' seeds.
std::string SeedPicture(const char* name) {
    // Reads the seed from the source tree named by TARN_SOURCE_DIR, so the test depends on those
    // files being present there.
    return ReadTextFile(std::string(TARN_SOURCE_DIR) + "/tests/fuzz/picture_renderer/" + name);
}

struct HugeClaimCase {
    const char* name;
    std::function<std::string()> bytes;
    // When false, the test still checks memory under null drawing but accepts whatever handle the
    // load returns.
    bool nullDrawingRefuses;  // null drawing reads only a JPEG's headers and its end marker
};

class HugeClaimTest : public PlatformTest, public ::testing::WithParamInterface<std::tuple<HugeClaimCase, int>> {};

// A few hundred bytes that claim a huge picture are refused before its rows
// are made: they took up to half a minute and two gigabytes, and a JPEG
// whose data ended early was even taken as a grey 16384 x 16384 picture.
TEST_P(HugeClaimTest, IsRefusedAndCostsNoMemory) {
    const HugeClaimCase& c = std::get<0>(GetParam());
    int nullDrawing = std::get<1>(GetParam());
    ASSERT_TRUE(StartLibrary(nullDrawing));
    ASSERT_TRUE(WriteTextFile("huge.g", c.bytes()));
    // Read right before the load, so only what this load adds to the peak counts. 256 * 1024
    // kilobytes is 256 MB.
    long before = PeakKilobytes();
    int image = LoadImageFile("huge.g");
    EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
    // Software drawing must always refuse; null drawing must refuse only the cases marked so.
    if (!nullDrawing || c.nullDrawingRefuses) {
        EXPECT_EQ(image, -1);
    }
}

// Each claim runs in both modes. 16384 x 16384 is 268435456 pixels, and 26581 x 25297 exceeds
// 16384 on both sides; 16000 x 16000 stays within the side limit yet must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Files, HugeClaimTest,
    ::testing::Combine(
        ::testing::Values(
            HugeClaimCase{"Png", [] { return PngClaiming(16384, 16384); }, true},
            HugeClaimCase{"Jpeg", [] { return JpegClaiming(16384, 16384); }, false},
            HugeClaimCase{"ProgressiveJpegPastTheSideLimit", [] { return ProgressiveJpegClaiming(26581, 25297); },
                          true},
            HugeClaimCase{"ProgressiveJpegWithinTheSideLimit", [] { return ProgressiveJpegClaiming(16000, 16000); },
                          true},
            // Within the side limit, far past what any picture of the game
            // needs: 62 bytes, and 32 KB of zeros that do hold every row.
            HugeClaimCase{"BmpAtTheLargestSides", [] { return SeedPicture("bmp-at-the-largest-sides.bmp"); }, true},
            HugeClaimCase{"PngOfZerosAtTheLargestSides",
                          [] { return SeedPicture("png-of-zeros-at-the-largest-sides.png"); }, true}),
        ::testing::Values(0, 1)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_NullDrawing" : "_Software");
    });

struct BmpSizeCase {
    const char* name;
    int width, height;
    bool loads;
};

class BmpSizeLimitTest : public PlatformTest, public ::testing::WithParamInterface<std::tuple<BmpSizeCase, int>> {};

// Up to 16384 pixels a side, and 8388608 (4096 x 2048) in all, whatever its shape.
TEST_P(BmpSizeLimitTest, LoadsWithinTheSizeLimits) {
    const BmpSizeCase& c = std::get<0>(GetParam());
    ASSERT_TRUE(StartLibrary(std::get<1>(GetParam())));
    // The sheet is one colour, 0x336699, so only its size decides whether it loads.
    ASSERT_TRUE(WriteTextFile("sheet.g", EncodeSolidRleBmp(c.width, c.height, 0x336699)));
    int image = LoadImageFile("sheet.g");
    if (!c.loads) {
        EXPECT_EQ(image, -1);
        return;
    }
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(image, &info), 0);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
}

// Worked limits: 4096 x 2048 = 8388608 is the most allowed, while 4096 x 2049 = 8392704 and 2049 x
// 4096 exceed it. 16384 x 512 = 8388608 fits, but 16384 x 513 = 8404992 does not. 16385 on either
// side fails the side limit even though 16385 x 2 pixels is small.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpSizeLimitTest,
                         ::testing::Combine(::testing::Values(BmpSizeCase{"WidestRow", 16384, 2, true},
                                                              BmpSizeCase{"TallestColumn", 2, 16384, true},
                                                              BmpSizeCase{"OnePixelTooWide", 16385, 2, false},
                                                              BmpSizeCase{"OnePixelTooTall", 2, 16385, false},
                                                              BmpSizeCase{"OneRowPastThePixelLimit", 4096, 2049, false},
                                                              BmpSizeCase{"WideAtThePixelLimit", 4096, 2048, true},
                                                              BmpSizeCase{"TallAtThePixelLimit", 2048, 4096, true},
                                                              BmpSizeCase{"OneColumnPastThePixelLimit", 2049, 4096, false},
                                                              BmpSizeCase{"WidestAtThePixelLimit", 16384, 512, true},
                                                              BmpSizeCase{"WidestOneRowPastIt", 16384, 513, false}),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_NullDrawing" : "_Software");
                         });

class CutTest : public PlatformTest {
protected:
    // 8 x 4 sheet: column x has red x * 30 + 10, row y has green y * 60 + 10.
    int LoadSheet() {
        // Pixels carry alpha 0xFF in the top byte, red x * 30 + 10 (10 to 220), green y * 60 + 10
        // (10 to 190) and blue 0. The +10 keeps every cell off pure black, which would be drawn as
        // transparent.
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) pixels.push_back(0xFF000000u | (x * 30 + 10) << 16 | (y * 60 + 10) << 8);
        EXPECT_TRUE(WriteTextFile("sheet.g", EncodeRgbaPng(8, 4, pixels)));
        return LoadImageFile("sheet.g");
    }
    // The same colour LoadSheet gives a cell, without the alpha byte, for comparison with pixels
    // masked by 0xFFFFFF.
    static uint32_t Cell(int x, int y) { return static_cast<uint32_t>((x * 30 + 10) << 16 | (y * 60 + 10) << 8); }
};

struct CutCase {
    const char* name;
    int x, y, width, height;
    // Whether CutSubImage must return a handle; when false it must return -1.
    bool valid;
};

class CutRectangleTest : public CutTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutRectangleTest, AcceptsOnlyRectanglesInsideTheSource) {
    const CutCase& c = GetParam();
    // Null drawing is enough here, since only ImageInfo is checked, not pixels.
    ASSERT_TRUE(StartLibrary(1));
    int sheet = LoadSheet();
    ASSERT_GT(sheet, 0);
    // A rectangle is valid only with positive size and lying wholly inside the 8 x 4 sheet.
    // PastRight spans columns 7 and 8, one beyond the last.
    int cut = CutSubImage(c.x, c.y, c.width, c.height, sheet);
    if (!c.valid) {
        EXPECT_EQ(cut, -1);
        return;
    }
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(cut, &info), 0);
    // A cut reports its sheet as source and its own rectangle in sheet coordinates.
    EXPECT_EQ(info.source, sheet);
    EXPECT_EQ(info.x, c.x);
    EXPECT_EQ(info.y, c.y);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, CutRectangleTest,
                         ::testing::Values(CutCase{"Whole", 0, 0, 8, 4, true}, CutCase{"OnePixel", 7, 3, 1, 1, true},
                                           CutCase{"Column", 5, 0, 1, 4, true},
                                           CutCase{"PastRight", 7, 0, 2, 1, false},
                                           CutCase{"PastBottom", 0, 3, 1, 2, false},
                                           CutCase{"NegativeX", -1, 0, 1, 1, false},
                                           CutCase{"ZeroWidth", 0, 0, 0, 1, false},
                                           CutCase{"NegativeHeight", 0, 1, 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutTest, CutShowsItsRectangleOfTheSource) {
    ASSERT_TRUE(StartLibrary(0));
    int sheet = LoadSheet();
    // The 3 x 2 cut at 2,1 covers sheet columns 2 to 4 and rows 1 to 2, which the loop compares
    // through Cell.
    int cut = CutSubImage(2, 1, 3, 2, sheet);
    ASSERT_GT(cut, 0);
    Fill(kBackground);
    DrawImage(40, 30, cut, 1);
    std::vector<uint32_t> pixels = ReadPixels();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(pixels, 40 + x, 30 + y) & 0xFFFFFF, Cell(2 + x, 1 + y));
    // 43,30 is one column right of the cut and 40,32 one row below it; both must still be
    // background.
    EXPECT_EQ(At(pixels, 43, 30) & 0xFFFFFF, kBackground);
    EXPECT_EQ(At(pixels, 40, 32) & 0xFFFFFF, kBackground);
}

TEST_F(CutTest, CutOfACutIsPlacedWithinItsParent) {
    ASSERT_TRUE(StartLibrary(0));
    int sheet = LoadSheet();
    int parent = CutSubImage(2, 1, 5, 3, sheet);
    // Child offsets add to the parent's: 2 + 1 = 3 and 1 + 1 = 2. The source is the sheet itself,
    // not the parent handle.
    int child = CutSubImage(1, 1, 2, 1, parent);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(child, &info), 0);
    EXPECT_EQ(info.source, sheet);
    EXPECT_EQ(info.x, 3);
    EXPECT_EQ(info.y, 2);
    // The parent is 5 wide, so x 4 with width 2 reaches column 6. In sheet coordinates that is 6
    // to 7, still inside the sheet, yet the cut must fail because the parent bounds it.
    EXPECT_EQ(CutSubImage(4, 0, 2, 1, parent), -1);  // inside the sheet, outside the parent
    Fill(kBackground);
    DrawImage(0, 0, child, 1);
    std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(At(pixels, 0, 0) & 0xFFFFFF, Cell(3, 2));
    EXPECT_EQ(At(pixels, 1, 0) & 0xFFFFFF, Cell(4, 2));
}

TEST_F(CutTest, HandlesZeroAndUnknownAreNoPictures) {
    ASSERT_TRUE(StartLibrary(0));
    LoadSheet();
    // Handle 0 and an unknown handle cannot be cut from.
    EXPECT_EQ(CutSubImage(0, 0, 1, 1, 0), -1);
    EXPECT_EQ(CutSubImage(0, 0, 1, 1, 9999), -1);
    Fill(kBackground);
    platformSeams.recordDraws = 1;
    // Nine draw calls, three kinds for each of 0, -1 and 9999. Each recorded call must report
    // nothing drawn, and the top-left 100 x 100 must stay blue.
    for (int image : {0, -1, 9999}) {
        DrawImage(0, 0, image, 1);
        DrawImageRotated(50, 50, 2.0, 1.0, image, 1, 0);
        DrawImageQuad(0, 0, 40, 0, 40, 40, 0, 40, image, 1);
    }
    for (const DrawCall& call : platformSeams.draws) EXPECT_EQ(call.drawn, 0);
    std::vector<uint32_t> pixels = ReadPixels();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(At(pixels, x, y) & 0xFFFFFF, kBackground) << x << "," << y;
}

// The game makes about 1600 handles at start, more when colours change.
TEST_F(CutTest, TableHoldsThousandsOfCuts) {
    ASSERT_TRUE(StartLibrary(1));
    int sheet = LoadSheet();
    int last = 0;
    // Cuts cycle through the 8 columns of row 0, so repeated rectangles still each get a new
    // handle: 4000 cuts plus the sheet make 4001.
    for (int i = 0; i < 4000; ++i) last = CutSubImage(i % 8, 0, 1, 1, sheet);
    EXPECT_GT(last, 0);
    EXPECT_EQ(CountImageHandles(), 4001);
}

TEST_F(CutTest, ShutdownReleasesEveryHandle) {
    ASSERT_TRUE(StartLibrary(0));
    int sheet = LoadSheet();
    CutSubImage(0, 0, 2, 2, sheet);
    EXPECT_EQ(CountImageHandles(), 2);
    // Shutdown empties the table. The sheet's info then fails with -1, here called with a null
    // info pointer.
    ShutDownLibrary();
    EXPECT_EQ(CountImageHandles(), 0);
    EXPECT_EQ(GetImageInfo(sheet, nullptr), -1);
}

}  // namespace
