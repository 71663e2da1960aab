// Picture loading: PNG, JPEG and BMP, recognised by their content. Every
// picture becomes one texture; a cut is a rectangle of its picture's texture,
// so cutting a sheet into hundreds of frames copies no pixels.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <zlib.h>

#include "platform/file_read.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/soft_draw.h"

namespace {

// Whole pictures and cuts share one table; handle h is slot h - 1. The game
// makes about 1600 handles at start and at most 541 more for the colours.
constexpr int kMaxImages = 8192;
constexpr int kMaxPictureSide = 16384;
// What one picture may cost: the largest sheet of the game (1800 x 1280) and
// plenty of room. A header claiming more is refused before any pixel is made.
constexpr unsigned long kMaxPicturePixels = 1ul << 23;
// What all the pictures together may cost: the game's own sheets hold
// about 13 million pixels in under 10 MB of files. Five times the pixels and
// thirteen times the bytes leave ample room; past them a picture is refused
// as a damaged one is, so a folder of hostile files costs a bounded
// start-up, not gigabytes and minutes.
constexpr uint64_t kMaxTotalPicturePixels = 1ull << 26;
constexpr uint64_t kMaxTotalPictureFileBytes = 128ull << 20;
// Besides its pixels, what a picture file may hold: palettes, text, colour
// profiles, markers.
constexpr uint64_t kPictureFileOverheadBytes = 1ull << 20;
// Where a JPEG's frame header must come by.
constexpr size_t kJpegHeaderSearchBytes = 1u << 20;
constexpr long kMaxJpegWorkBytes = 256L << 20;  // a progressive 6000 x 6000 picture in full colour

struct ImageSlot {
    int root = 0;                    // slot of the whole picture (its own for a whole picture)
    SDL_Rect rect{};                 // in the whole picture's pixels
    SDL_Texture* texture = nullptr;  // whole pictures with a renderer only
    const uint32_t* pixels = nullptr;  // whole pictures, when the software drawing keeps them
    int width = 0, height = 0;       // of the whole picture
    std::string file;                // whole pictures: the name loaded, for tests
    int smooth = 0;                  // whole pictures: sampled between pixels when scaled or turned
};

ImageSlot slots[kMaxImages];
int slotCount = 0;

const ImageSlot* SlotOf(int handle) {
    if (handle < 1 || handle > slotCount) return nullptr;
    return &slots[handle - 1];
}

// Decoded pixels, 0xAARRGGBB row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool SizeAcceptable(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// Where the decoders put a picture's rows: into its pixels, or, when only
// whether it decodes is wanted, all into one row that is written over.
std::vector<uint32_t> scratchRow;

void PointRows(Picture* picture, bool keepPixels, std::vector<unsigned char*>* rows) {
    size_t width = static_cast<size_t>(picture->width);
    rows->resize(static_cast<size_t>(picture->height));
    if (!keepPixels) {
        scratchRow.resize(width);
        for (unsigned char*& row : *rows) row = reinterpret_cast<unsigned char*>(scratchRow.data());
        return;
    }
    picture->pixels.resize(width * static_cast<size_t>(picture->height));
    for (size_t y = 0; y < rows->size(); ++y)
        (*rows)[y] = reinterpret_cast<unsigned char*>(picture->pixels.data() + y * width);
}

uint32_t BigEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// --- PNG -------------------------------------------------------------------
// libpng reports errors by longjmp, so the parts that may jump hold nothing
// with a destructor; the buffers are made between them.

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void PngRead(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

bool PngReadHeader(png_structp png, png_infop info, int* width, int* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
    // To 8-bit blue, green, red, alpha: 16-bit channels stripped, palettes
    // and gray expanded, a tRNS chunk turned into alpha.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!SizeAcceptable(w, h) || png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool PngReadRows(png_structp png, unsigned char** rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

bool DecodePng(std::span<const unsigned char> bytes, bool keepPixels, Picture* picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{bytes.data(), bytes.size(), 0};
    std::vector<unsigned char*> rows;
    bool ok = info != nullptr;
    if (ok) {
        png_set_read_fn(png, &source, PngRead);
        ok = PngReadHeader(png, info, &picture->width, &picture->height);
    }
    if (ok) {
        PointRows(picture, keepPixels, &rows);
        ok = PngReadRows(png, rows.data());
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// Deflate packs at most 1032 bytes into one: a file whose pixel data could
// not hold its rows has been cut short, and is refused before its rows are made.
bool PngDataCanHoldRows(std::span<const unsigned char> bytes) {
    if (bytes.size() < 33) return false;
    uint64_t width = BigEndian32(&bytes[16]), height = BigEndian32(&bytes[20]);
    if (!SizeAcceptable(width, height)) return false;
    int colorType = bytes[25];
    uint64_t channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    uint64_t rowBytes = 1 + (width * channels * bytes[24] + 7) / 8;  // with its filter byte
    uint64_t data = 0;
    for (size_t offset = 8; offset <= bytes.size() && bytes.size() - offset >= 8;) {
        uint64_t length = BigEndian32(&bytes[offset]);
        uint64_t there = std::min<uint64_t>(length, bytes.size() - offset - 8);
        if (std::memcmp(&bytes[offset + 4], "IDAT", 4) == 0) data += there;
        if (there < length) break;
        offset += static_cast<size_t>(12 + length);
    }
    return data * 1032 + 64 >= height * rowBytes;
}

bool PngDepthAllowed(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Null drawing: the chunks of a PNG checked as the decoder reads them, without
// inflating the pixels. Critical chunks up to the last IDAT must be whole
// with good checksums (ancillary ones may be broken: the decoder skips
// them), and what follows the pixels is never read by the decoder either.
// The pixel chunks themselves are only measured, not summed: their checksums
// are most of a sheet's bytes, and pixels are never shown here.
bool CheckPng(std::span<const unsigned char> bytes, Picture* picture) {
    size_t offset = 8;
    bool header = false, palette = false, pixels = false;
    int colorType = 0;
    while (true) {
        if (bytes.size() - offset < 12) return pixels;
        uint32_t length = BigEndian32(&bytes[offset]);
        const unsigned char* type = &bytes[offset + 4];
        bool isPixels = std::memcmp(type, "IDAT", 4) == 0;
        if (pixels && !isPixels) return true;
        if (length > 0x7FFFFFFFu || bytes.size() - offset - 12 < length) return false;
        bool critical = (type[0] & 0x20) == 0;
        if (critical && !isPixels &&
            static_cast<uint32_t>(crc32(0, type, length + 4)) != BigEndian32(&bytes[offset + 8 + length]))
            return false;
        const unsigned char* data = type + 4;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            uint32_t width = BigEndian32(data), height = BigEndian32(data + 4);
            colorType = data[9];
            if (!SizeAcceptable(width, height) || !PngDepthAllowed(colorType, data[8]) || data[10] != 0 ||
                data[11] != 0 || data[12] > 1)
                return false;
            picture->width = static_cast<int>(width);
            picture->height = static_cast<int>(height);
            header = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = true;
        } else if (isPixels) {
            if (colorType == 3 && !palette) return false;
            pixels = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return false;  // no pixels at all
        }
        offset += 12 + length;
    }
}

// --- JPEG ------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer is also ours
    jmp_buf jump;
};

void JpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// A file that ends early would decode as grey filler: refuse it instead.
void JpegMessage(j_common_ptr info, int level) {
    int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

bool JpegReadHeader(jpeg_decompress_struct* jpeg, JpegErrors* errors, std::span<const unsigned char> bytes,
                    int* width, int* height) {
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(jpeg, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(jpeg, TRUE);
    // A progressive picture is held whole before its first row comes out:
    // the size is checked before that buffer is made, and the buffer has a ceiling.
    if (!SizeAcceptable(jpeg->image_width, jpeg->image_height)) return false;
    jpeg->mem->max_memory_to_use = kMaxJpegWorkBytes;
    jpeg->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(jpeg);
    if (!SizeAcceptable(jpeg->output_width, jpeg->output_height) || jpeg->output_components != 4) return false;
    *width = static_cast<int>(jpeg->output_width);
    *height = static_cast<int>(jpeg->output_height);
    return true;
}

// Rows are made as they come: a file that ends early costs only what it held.
bool JpegReadRows(jpeg_decompress_struct* jpeg, JpegErrors* errors, bool keepPixels, Picture* picture) {
    if (setjmp(errors->jump)) return false;
    const size_t width = static_cast<size_t>(picture->width);
    if (keepPixels) picture->pixels.reserve(width * static_cast<size_t>(picture->height));
    else scratchRow.resize(width);
    while (jpeg->output_scanline < jpeg->output_height) {
        uint32_t* into = scratchRow.data();
        if (keepPixels) {
            picture->pixels.resize((jpeg->output_scanline + 1) * width);
            into = picture->pixels.data() + jpeg->output_scanline * width;
        }
        JSAMPROW row = reinterpret_cast<JSAMPROW>(into);
        if (jpeg_read_scanlines(jpeg, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(jpeg);
    return true;
}

bool DecodeJpeg(std::span<const unsigned char> bytes, bool keepPixels, Picture* picture) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegError;
    errors.manager.emit_message = JpegMessage;
    jpeg_create_decompress(&jpeg);
    bool ok = JpegReadHeader(&jpeg, &errors, bytes, &picture->width, &picture->height) &&
              JpegReadRows(&jpeg, &errors, keepPixels, picture);
    jpeg_destroy_decompress(&jpeg);
    return ok;
}

// Null drawing: the header as the decoder reads it, and the end-of-picture
// marker after the first scan, which a file cut short has lost (the
// entropy-coded data never holds FF D9).
bool CheckJpeg(std::span<const unsigned char> bytes, Picture* picture) {
    if (!DecodeJpeg(bytes, false, picture)) return false;
    size_t scan = 0;
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
            scan = i;
            break;
        }
    if (scan == 0) return false;
    for (size_t i = bytes.size() - 1; i > scan + 1; --i)
        if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9) return true;
    return false;
}

// --- BMP -------------------------------------------------------------------

uint32_t LittleEndian16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t LittleEndian32(const unsigned char* p) { return LittleEndian16(p) | LittleEndian16(p + 2) << 16; }

// SDL makes the whole surface before it reads a pixel, so the size in the
// header is checked first: a few bytes cannot ask for gigabytes.
bool BmpHeaderSizeAcceptable(std::span<const unsigned char> bytes) {
    if (bytes.size() < 26) return false;
    uint32_t headerSize = LittleEndian32(&bytes[14]);
    int64_t width = 0, height = 0;
    if (headerSize == 12) {
        width = LittleEndian16(&bytes[18]);
        height = LittleEndian16(&bytes[20]);
    } else {
        width = static_cast<int32_t>(LittleEndian32(&bytes[18]));
        height = static_cast<int32_t>(LittleEndian32(&bytes[22]));
    }
    if (height < 0) height = -height;  // rows stored from the top
    return width > 0 && height > 0 &&
           SizeAcceptable(static_cast<unsigned long>(width), static_cast<unsigned long>(height));
}

bool DecodeBmp(std::span<const unsigned char> bytes, bool keepPixels, Picture* picture) {
    if (!BmpHeaderSizeAcceptable(bytes)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    SDL_Surface* surface = SDL_LoadBMP_RW(stream, 1);
    if (!surface) return false;
    bool ok = SizeAcceptable(static_cast<unsigned long>(surface->w), static_cast<unsigned long>(surface->h));
    picture->width = surface->w;
    picture->height = surface->h;
    if (ok && keepPixels) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        ok = argb != nullptr;
        if (ok) {
            picture->pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(picture->pixels.data() + static_cast<size_t>(y) * argb->w,
                            static_cast<const unsigned char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                            static_cast<size_t>(argb->w) * 4);
            SDL_FreeSurface(argb);
        }
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool StartsWith(std::span<const unsigned char> bytes, const char* magic, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// Without keepPixels only the size is wanted, and whether the picture
// decodes: it is decoded all the same, to the last row, into one row
// written over.
bool DecodePicture(std::span<const unsigned char> bytes, bool keepPixels, Picture* picture) {
    bool ok = false;
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        ok = PngDataCanHoldRows(bytes) && DecodePng(bytes, keepPixels, picture);
    else if (StartsWith(bytes, "\xff\xd8\xff", 3))
        ok = DecodeJpeg(bytes, keepPixels, picture);
    else if (StartsWith(bytes, "BM", 2)) ok = DecodeBmp(bytes, keepPixels, picture);
    if (!ok) return false;
    // Pure black is the transparent colour of every picture of the game.
    if (keepPixels)
        for (uint32_t& pixel : picture->pixels)
            if ((pixel & 0x00FFFFFFu) == 0) pixel = 0;
    return true;
}

// Null drawing's loader: the file checked as cheaply as each format allows
// (a PNG's chunks as the decoder reads them, its pixels measured but not
// inflated; a JPEG's headers and end marker). The start-up's check decodes
// its picture to the last row instead (CanLoadImageFile).
bool CheckPicture(std::span<const unsigned char> bytes, Picture* picture) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return PngDataCanHoldRows(bytes) && CheckPng(bytes, picture);
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return CheckJpeg(bytes, picture);
    if (StartsWith(bytes, "BM", 2)) return DecodeBmp(bytes, false, picture);
    return false;
}

// Null drawing keeps no pixels and, within a process, checks each file once
// (and the start-up's check decodes it once): test suites start the game
// many times over the same pictures.
struct CheckedFile {
    long long size;
    long long modified;
    int ok;
    int width, height;
};
std::map<std::string, CheckedFile> checkedFiles;
std::map<std::string, CheckedFile> decodedFiles;

// What the check of a PNG reads, read from the file into a buffer of the
// file's size: the signature and header, every chunk's length and type, and
// the whole of every chunk but the pixel ones. The pixels, most of a sheet,
// are never read, and the buffer's pages under them are never touched.
bool ReadPngOutline(int fd, size_t size, unsigned char* into) {
    auto readAt = [&](size_t at, uint64_t count) {
        return ReadFileAt(fd, at, static_cast<size_t>(std::min<uint64_t>(count, size - at)), into + at);
    };
    if (!readAt(0, 33)) return false;
    for (size_t offset = 8; offset <= size && size - offset >= 8;) {
        if (!readAt(offset, 8)) return false;
        uint64_t length = BigEndian32(into + offset);
        bool pixels = std::memcmp(into + offset + 4, "IDAT", 4) == 0;
        if (!pixels && !readAt(offset + 8, length + 4)) return false;
        if (length + 4 > size - offset - 8) break;  // cut short: nothing follows
        offset += static_cast<size_t>(12 + length);
    }
    return true;
}

// What a picture file's header says: its size in pixels and the most bytes
// a file of that picture can need (its rows stored without compression,
// twice over, and room for everything else). The file is refused unread when
// it is larger: a header on a sparse file of hundreds of megabytes costs
// a few reads, not the reading of the whole.
struct PictureHeader {
    uint64_t width = 0, height = 0;
    uint64_t maxFileBytes = 0;
};

bool BoundPicture(uint64_t width, uint64_t height, uint64_t rowBytes, PictureHeader* header) {
    if (!SizeAcceptable(width, height)) return false;
    header->width = width;
    header->height = height;
    header->maxFileBytes = 2 * height * rowBytes + kPictureFileOverheadBytes;
    return true;
}

// A JPEG's frame header, found by walking its marker segments.
bool ReadJpegHeader(int fd, size_t size, PictureHeader* header) {
    size_t at = 2;
    while (at < kJpegHeaderSearchBytes && size - at >= 4) {
        unsigned char marker[4];
        if (!ReadFileAt(fd, at, 4, marker) || marker[0] != 0xFF) return false;
        if (marker[1] == 0xFF) {  // fill byte
            at += 1;
            continue;
        }
        const int code = marker[1];
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {  // markers without a segment
            at += 2;
            continue;
        }
        const size_t length = static_cast<size_t>(marker[2]) << 8 | marker[3];
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            unsigned char sof[6];
            if (length < 8 || size - at < 10 || !ReadFileAt(fd, at + 4, 6, sof)) return false;
            const uint64_t height = static_cast<uint64_t>(sof[1]) << 8 | sof[2];
            const uint64_t width = static_cast<uint64_t>(sof[3]) << 8 | sof[4];
            return BoundPicture(width, height, width * std::max<uint64_t>(sof[5], 1), header);
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool ReadPictureHeader(int fd, size_t size, PictureHeader* header) {
    unsigned char head[30] = {};
    if (!ReadFileAt(fd, 0, std::min<size_t>(size, sizeof head), head)) return false;
    std::span<const unsigned char> bytes(head, std::min<size_t>(size, sizeof head));
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) {
        if (bytes.size() < 26) return false;
        const uint64_t width = BigEndian32(&head[16]), height = BigEndian32(&head[20]);
        const int colorType = head[25];
        const uint64_t channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
        return BoundPicture(width, height, 1 + (width * channels * head[24] + 7) / 8, header);
    }
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return ReadJpegHeader(fd, size, header);
    if (StartsWith(bytes, "BM", 2)) {
        if (bytes.size() < 26) return false;
        uint64_t width = 0, height = 0;
        if (LittleEndian32(&head[14]) == 12) {
            width = LittleEndian16(&head[18]);
            height = LittleEndian16(&head[20]);
        } else {
            const int32_t w = static_cast<int32_t>(LittleEndian32(&head[18]));
            const int32_t h = static_cast<int32_t>(LittleEndian32(&head[22]));
            if (w <= 0 || h == 0 || h == INT32_MIN) return false;
            width = static_cast<uint64_t>(w);
            height = static_cast<uint64_t>(h < 0 ? -h : h);  // rows stored from the top
        }
        return BoundPicture(width, height, 4 * width, header);
    }
    return false;
}

// What the pictures loaded so far have cost, against the bounds of them all.
uint64_t picturePixelsTaken = 0;
uint64_t pictureBytesTaken = 0;

// Null drawing checks a file as the decoder would read it (see CheckPng),
// a PNG from its outline alone.
bool CheckFileOnly(int fd, size_t size, Picture* picture) {
    unsigned char signature[8] = {};
    const bool png =
        size >= 8 && ReadFileAt(fd, 0, 8, signature) && std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0;
    // Left uninitialised: only what is read is looked at.
    static std::unique_ptr<unsigned char[]> buffer;
    static size_t room = 0;
    if (room < size) {
        room = std::max<size_t>(size, 1 << 20);
        buffer.reset(new unsigned char[room]);
    }
    const bool read = png ? ReadPngOutline(fd, size, buffer.get()) : ReadFileAt(fd, 0, size, buffer.get());
    return read && CheckPicture(std::span<const unsigned char>(buffer.get(), size), picture);
}

// The whole file into one buffer for every picture, and decoded from there.
bool ReadAndDecode(int fd, size_t size, bool keepPixels, Picture* picture) {
    static std::vector<unsigned char> bytes;
    bytes.resize(size);
    return ReadFileAt(fd, 0, size, bytes.data()) && DecodePicture(bytes, keepPixels, picture);
}

// `decode`: to the last row, as a renderer would; else checked only.
bool CheckPictureFile(const char* name, int fd, size_t size, bool decode, Picture* picture) {
    struct stat status {};
    char full[PATH_MAX];
    if (fstat(fd, &status) != 0 || !realpath(name, full)) return false;
    long long modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    std::map<std::string, CheckedFile>& files = decode ? decodedFiles : checkedFiles;
    auto found = files.find(full);
    if (found != files.end() && found->second.size == static_cast<long long>(size) &&
        found->second.modified == modified) {
        picture->width = found->second.width;
        picture->height = found->second.height;
        return found->second.ok != 0;
    }
    bool ok = decode ? ReadAndDecode(fd, size, false, picture) : CheckFileOnly(fd, size, picture);
    files[full] = CheckedFile{static_cast<long long>(size), modified, ok ? 1 : 0, picture->width, picture->height};
    return ok;
}

SDL_Texture* MakeTexture(const Picture& picture) {
    SDL_Texture* texture = SDL_CreateTexture(platformState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest sampling: a scaled or turned 1-pixel cut never shows its neighbours.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

int LoadImageFile(const char* fileName) {
    if (!fileName || slotCount >= kMaxImages) return -1;
    // The start loads picture after picture: a window closed meanwhile will
    // never show them, and the game ends at its next pump.
    if (WindowClosedMeanwhile()) return -1;
    int fd = -1;
    size_t size = 0;
    if (OpenRegularFile(fileName, &fd, &size) != FileOpened) return -1;
    // One decoding buffer for every picture: fresh memory for each sheet
    // cost more in page faults than decoding it.
    static Picture picture;
    picture.width = picture.height = 0;
    SDL_Texture* texture = nullptr;
    uint32_t* kept = nullptr;
    // Measured from its header before a byte more is read: a file larger
    // than its picture can need, or one past what all the pictures may cost.
    PictureHeader header;
    bool ok = ReadPictureHeader(fd, size, &header) && size <= header.maxFileBytes &&
              header.width * header.height <= kMaxTotalPicturePixels - picturePixelsTaken &&
              size <= kMaxTotalPictureFileBytes - pictureBytesTaken;
    if (ok && platformState.renderer) {
        ok = ReadAndDecode(fd, size, true, &picture);
        if (ok && platformState.keepPixels) {
            kept = TakePixelBlock(picture.pixels.size());
            ok = kept != nullptr;
            if (ok) std::memcpy(kept, picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
        } else if (ok) {
            texture = MakeTexture(picture);
            ok = texture != nullptr;
        }
    } else if (ok) {
        ok = CheckPictureFile(fileName, fd, size, false, &picture);
    }
    close(fd);
    if (!ok) return -1;
    picturePixelsTaken += static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height);
    pictureBytesTaken += size;
    int index = slotCount++;
    ImageSlot& slot = slots[index];
    slot.root = index;
    slot.pixels = kept;
    slot.rect = SDL_Rect{0, 0, picture.width, picture.height};
    slot.texture = texture;
    slot.width = picture.width;
    slot.height = picture.height;
    slot.file = fileName;
    return index + 1;
}

int CanLoadImageFile(const char* fileName) {
    int fd = -1;
    size_t size = 0;
    if (!fileName || OpenRegularFile(fileName, &fd, &size) != FileOpened) return 0;
    // Decoded as a renderer decodes it, to the last row, its pixels not kept:
    // a picture damaged anywhere is no picture here either.
    Picture picture;
    PictureHeader header;
    const bool ok = ReadPictureHeader(fd, size, &header) && size <= header.maxFileBytes &&
                    CheckPictureFile(fileName, fd, size, true, &picture);
    close(fd);
    return ok ? 1 : 0;
}

int CutSubImage(int x, int y, int width, int height, int source) {
    const ImageSlot* from = SlotOf(source);
    if (!from || slotCount >= kMaxImages) return -1;
    // Only rectangles wholly inside the source: nothing outside a sheet is shown.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > from->rect.w - x || height > from->rect.h - y)
        return -1;
    int index = slotCount++;
    ImageSlot& slot = slots[index];
    slot.root = from->root;
    slot.rect = SDL_Rect{from->rect.x + x, from->rect.y + y, width, height};
    slot.texture = nullptr;
    slot.width = slots[from->root].width;
    slot.height = slots[from->root].height;
    return index + 1;
}

void ReleaseImages() {
    for (int i = 0; i < slotCount; ++i) {
        if (slots[i].texture) SDL_DestroyTexture(slots[i].texture);
        slots[i] = ImageSlot{};
    }
    slotCount = 0;
    picturePixelsTaken = pictureBytesTaken = 0;
    SoftForgetPictures();
    ReleasePixelBlocks();
}

int LookUpImage(int handle, ImageView* view) {
    const ImageSlot* slot = SlotOf(handle);
    if (!slot) return -1;
    const ImageSlot& root = slots[slot->root];
    view->texture = root.texture;
    view->rect = slot->rect;
    view->textureWidth = root.width;
    view->textureHeight = root.height;
    return 0;
}

int IsImageHandle(int handle) { return SlotOf(handle) ? 1 : 0; }

int LookUpPixels(int handle, PixelView* view) {
    const ImageSlot* slot = SlotOf(handle);
    if (!slot || !slots[slot->root].pixels) return -1;
    const ImageSlot& root = slots[slot->root];
    view->pixels = root.pixels;
    view->pitch = root.width;
    view->rect = slot->rect;
    view->smooth = root.smooth;
    return 0;
}

int SetImageSmoothing(int image, int smooth) {
    const ImageSlot* slot = SlotOf(image);
    if (!slot) return -1;
    ImageSlot& root = slots[slot->root];
    root.smooth = smooth ? 1 : 0;
    // The renderer filters the whole texture: the sheet's cells keep a clear
    // edge, so a neighbour's pixels never blend in.
    if (root.texture)
        SDL_SetTextureScaleMode(root.texture, root.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return 0;
}

int GetImageInfo(int handle, ImageInfo* info) {
    const ImageSlot* slot = SlotOf(handle);
    if (!slot) return -1;
    info->source = slot->root + 1;
    info->x = slot->rect.x;
    info->y = slot->rect.y;
    info->width = slot->rect.w;
    info->height = slot->rect.h;
    info->file = slots[slot->root].file;
    return 0;
}

int CountImageHandles() { return slotCount; }
