/*
 * Sheets are cairo ARGB32 surfaces, whose pixels are native-endian 32-bit words of premultiplied
 * colour. The pixel helpers convert between those words and straight-alpha Pixel values and touch
 * surface memory directly. Cairo must therefore be flushed before they read and marked dirty after
 * they write, as ClearCellEdges does. SaveSheet ends a sheet: it unpremultiplies every pixel into
 * an RGBA buffer and lifts near-blacks. It then encodes PNG in memory through libpng write
 * callbacks, frees the cairo objects and passes the bytes to WriteDataFile.
 */
#include "sheet.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "written_files.h"

Sheet MakeSheet(PictureName name) {
    Sheet sheet;
    sheet.name = name.sheet->name;
    sheet.width = name.sheet->width;
    sheet.height = name.sheet->height;
    sheet.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    sheet.cr = cairo_create(sheet.surface);
    // Painting with CLEAR zeroes every pixel; OVER is restored afterwards so later drawing blends
    // instead of replacing.
    cairo_set_operator(sheet.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(sheet.cr);
    cairo_set_operator(sheet.cr, CAIRO_OPERATOR_OVER);
    return sheet;
}

namespace {

uint32_t* Row(const Sheet& sheet, int y) {
    unsigned char* data = cairo_image_surface_get_data(sheet.surface);
    int stride = cairo_image_surface_get_stride(sheet.surface);
    // Rows are found by the surface's stride, which may exceed width*4. Widening to ptrdiff_t
    // keeps stride*y from overflowing int.
    return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(stride) * y);
}

Pixel Unpremultiply(uint32_t argb) {
    Pixel p;
    p.a = static_cast<uint8_t>(argb >> 24);
    // A zero alpha returns the all-zero pixel, which also avoids dividing by zero below.
    if (p.a == 0) return p;
    auto channel = [&](int shift) {
        int c = static_cast<int>((argb >> shift) & 0xff);
        // Rounded division: with a=128 and c=64, (16320+64)/128 = 128. The min caps a channel
        // stored above its alpha.
        return static_cast<uint8_t>(std::min(255, (c * 255 + p.a / 2) / p.a));
    };
    p.r = channel(16);
    p.g = channel(8);
    p.b = channel(0);
    return p;
}

uint32_t Premultiply(Pixel p) {
    // Rounds to nearest: c=255 and a=128 give (32640+127)/255 = 128, which Unpremultiply maps back
    // to 255.
    auto channel = [&](uint8_t c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
    return (static_cast<uint32_t>(p.a) << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
}

// A colour that 16-bit drawing would turn into the transparent black.
void LiftNearBlack(Pixel& p) {
    // These are exactly the colours whose top five red, six green and five blue bits are all zero.
    // Each channel is raised to at least 10, 8 and 12, so (0,0,0) and (5,2,7) both become
    // (10,8,12), while (9,0,0) stays.
    if (p.r < 8 && p.g < 4 && p.b < 8) {
        p.r = std::max<uint8_t>(p.r, 10);
        p.g = std::max<uint8_t>(p.g, 8);
        p.b = std::max<uint8_t>(p.b, 12);
    }
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// The sheet as a PNG file's bytes; false when libpng fails.
bool EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::vector<unsigned char>* bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // libpng reports errors by jumping back here, so both structs are freed and the caller gets
    // false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // AppendToBytes collects the output in the vector; the flush callback has nothing to do
    // because the bytes are already in memory.
    png_set_write_fn(png, bytes, AppendToBytes, FlushNothing);
    // Fast settings: the whole data set is made on every build. No row
    // filters: the sheets are mostly flat colour and empty space, so they
    // pack as small without them and load in two thirds of the time.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are tightly packed runs of width*4 RGBA bytes; the const_cast only meets libpng's
        // non-const parameter.
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void FlushSheet(Sheet& sheet) { cairo_surface_flush(sheet.surface); }

void ClearCellEdges(Sheet& sheet, int cellWidth, int cellHeight) {
    FlushSheet(sheet);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            // The first and last column and row of each cell are cleared: with cellWidth 48, x =
            // 0, 47, 48, 95 and so on. Both sizes must be non-zero for the modulo.
            int cx = x % cellWidth, cy = y % cellHeight;
            if (cx == 0 || cy == 0 || cx == cellWidth - 1 || cy == cellHeight - 1) SetSheetPixel(sheet, x, y, Pixel{});
        }
    MarkSheetDirty(sheet);
}
void MarkSheetDirty(Sheet& sheet) { cairo_surface_mark_dirty(sheet.surface); }

Pixel GetSheetPixel(const Sheet& sheet, int x, int y) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return Pixel{};
    return Unpremultiply(Row(sheet, y)[x]);
}

void SetSheetPixel(Sheet& sheet, int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
    Row(sheet, y)[x] = Premultiply(pixel);
}

void BlendSheetPixel(Sheet& sheet, int x, int y, double r, double g, double b, double a) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
    a = std::clamp(a, 0.0, 1.0);
    if (a <= 0) return;
    uint32_t& dst = Row(sheet, y)[x];
    // Both the destination channels and r*a are premultiplied, so this is the OVER rule in
    // premultiplied form, and the result is stored premultiplied. For example, white at a=0.5 over
    // a clear pixel stores alpha 128 and red 128, which reads back as red 255.
    double da = (dst >> 24) / 255.0;
    double dr = ((dst >> 16) & 0xff) / 255.0, dg = ((dst >> 8) & 0xff) / 255.0, db = (dst & 0xff) / 255.0;
    double outA = a + da * (1 - a);
    double outR = std::clamp(r, 0.0, 1.0) * a + dr * (1 - a);
    double outG = std::clamp(g, 0.0, 1.0) * a + dg * (1 - a);
    double outB = std::clamp(b, 0.0, 1.0) * a + db * (1 - a);
    auto q = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    dst = (q(outA) << 24) | (q(outR) << 16) | (q(outG) << 8) | q(outB);
}

int SaveSheet(Sheet& sheet, const std::string& gameFolder) {
    std::string path = gameFolder + "/png/" + sheet.name + ".g";
    cairo_surface_flush(sheet.surface);
    // Either error status skips encoding, but the cairo objects are still freed below.
    int failed = cairo_surface_status(sheet.surface) != CAIRO_STATUS_SUCCESS || cairo_status(sheet.cr) != CAIRO_STATUS_SUCCESS;
    std::vector<uint8_t> rgba;
    std::vector<unsigned char> png;
    if (!failed) {
        rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
        for (int y = 0; y < sheet.height; ++y) {
            const uint32_t* row = Row(sheet, y);
            uint8_t* out = rgba.data() + static_cast<size_t>(y) * sheet.width * 4;
            for (int x = 0; x < sheet.width; ++x) {
                Pixel p = Unpremultiply(row[x]);
                // Fully clear pixels skip the lift and are written as 0,0,0,0.
                if (p.a != 0) LiftNearBlack(p);
                out[4 * x] = p.r;
                out[4 * x + 1] = p.g;
                out[4 * x + 2] = p.b;
                out[4 * x + 3] = p.a;
            }
        }
        failed = !EncodePng(sheet.width, sheet.height, rgba, &png);
    }
    cairo_destroy(sheet.cr);
    cairo_surface_destroy(sheet.surface);
    // Resetting leaves no freed pointers in the caller's Sheet; drawing again needs a new
    // MakeSheet.
    sheet = Sheet{};
    if (failed) {
        std::fprintf(stderr, "datagen: cannot make %s\n", path.c_str());
        return 1;
    }
    // Success now depends on WriteDataFile's result.
    return WriteDataFile(path, png);
}
