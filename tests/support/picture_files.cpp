/*
 * Builds an uncompressed 24-bit BMP of one solid colour in memory, writing each header field
 * little-endian through Put16 and Put32, then writes the whole file out in one go.
 */
#include "support/picture_files.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteSolidBmp(const std::string& path, int width, int height, int red, int green, int blue) {
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes of pixels and (15 + 3) &
    // ~3 = 18 bytes per row.
    const int rowBytes = (width * 3 + 3) & ~3;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes) * height;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixels start at offset 54
    // and the file is 54 + pixelBytes long.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, pixelBytes);
    // These are the horizontal and vertical resolution fields, in pixels per metre.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // BMP stores each pixel as blue, green, red, which is the reverse of the arguments.
            out.push_back(static_cast<unsigned char>(blue));
            out.push_back(static_cast<unsigned char>(green));
            out.push_back(static_cast<unsigned char>(red));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(file);
}
