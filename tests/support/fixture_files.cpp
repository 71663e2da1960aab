/*
 * Builds small media files in memory for tests: PNGs from raw samples, damaged or rechunked copies
 * of a PNG, BMPs, a fixed JPEG, WAV files and MIDI files. PNG pixel data goes into a zlib stream
 * of stored blocks, so every output byte is predictable. DamagePng and SplitPngData parse a PNG
 * into chunks with ReadPngChunks and write them out again. The little-endian Put16 and Put32 serve
 * BMP and WAV; the big-endian Put32BigEndian serves PNG and MIDI.
 */
#include "support/fixture_files.h"

#include <cstring>

namespace {

// Most significant byte first: 13 gives 00 00 00 0D.
void Put32BigEndian(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Low byte first; bits above the lowest 16 are dropped.
void Put16(std::string* out, uint32_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Little-endian: 0x11223344 gives 44 33 22 11.
void Put32(std::string* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The reflected CRC-32 that PNG uses, with all-ones start and final XOR; the table is built on the
// first call.
uint32_t Crc32(const std::string& bytes) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// As PNG requires, the checksum covers the type and the data but not the length. `type` must point
// at four bytes.
void PutChunk(std::string* out, const char* type, const std::string& data) {
    Put32BigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out->append(body);
    Put32BigEndian(out, Crc32(body));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
    // The zlib header; 0x7801 (30721) is 31 × 991, which satisfies the format's header check.
    std::string out("\x78\x01", 2);
    size_t offset = 0;
    // A do-while, so an empty input still gets one final block of length 0. Blocks hold at most
    // 65535 bytes: 70000 bytes make a block of 65535 and then a last one of 4465.
    do {
        size_t n = raw.size() - offset < 65535 ? raw.size() - offset : 65535;
        bool last = offset + n == raw.size();
        // The block header byte is 1 on the last block and 0 on the others; the block-type bits
        // are 0 (stored) in both.
        out.push_back(last ? 1 : 0);
        Put16(&out, static_cast<uint32_t>(n));
        // LEN and then NLEN, its one's complement, both little-endian.
        Put16(&out, static_cast<uint32_t>(~n & 0xFFFF));
        out.append(raw, offset, n);
        offset += n;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, appended big-endian. For the single byte 0x01, a = 2 and
    // b = 2, giving 0x00020002.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32BigEndian(&out, b << 16 | a);
    return out;
}

// Samples per pixel for each colour type; any other type, RGBA included, counts as four.
int ChannelsOf(int colorType) {
    switch (colorType) {
        case kPngGray: return 1;
        case kPngRgb: return 3;
        case kPngPalette: return 1;
        case kPngGrayAlpha: return 2;
        default: return 4;
    }
}

}  // namespace

// samples must hold height × width × channels values, and bitDepth must divide 8 or be 16. PLTE
// and tRNS are written only when non-empty and before IDAT, in the order PNG requires.
std::string EncodePng(const PngImage& image) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32BigEndian(&header, static_cast<uint32_t>(image.width));
    Put32BigEndian(&header, static_cast<uint32_t>(image.height));
    header.push_back(static_cast<char>(image.bitDepth));
    header.push_back(static_cast<char>(image.colorType));
    header.append(3, '\0');  // deflate, adaptive filters, no interlace
    PutChunk(&out, "IHDR", header);
    if (!image.palette.empty()) PutChunk(&out, "PLTE", std::string(image.palette.begin(), image.palette.end()));
    if (!image.transparency.empty())
        PutChunk(&out, "tRNS", std::string(image.transparency.begin(), image.transparency.end()));
    // Counts samples per row, not bytes.
    int perRow = image.width * ChannelsOf(image.colorType);
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');  // filter: none
        // 16-bit samples go high byte first.
        if (image.bitDepth == 16) {
            for (int i = 0; i < perRow; ++i) {
                uint16_t s = image.samples[static_cast<size_t>(y) * perRow + i];
                raw.push_back(static_cast<char>(s >> 8));
                raw.push_back(static_cast<char>(s & 0xFF));
            }
        } else {
            // Smaller depths pack the earliest sample into the highest bits, and a row's leftover
            // bits are shifted up with zero padding: width 3 at depth 1 with samples 1 0 1 gives
            // 101, then 10100000 (0xA0).
            uint32_t bits = 0;
            int count = 0;
            for (int i = 0; i < perRow; ++i) {
                bits = bits << image.bitDepth | image.samples[static_cast<size_t>(y) * perRow + i];
                count += image.bitDepth;
                if (count == 8) {
                    raw.push_back(static_cast<char>(bits));
                    bits = 0;
                    count = 0;
                }
            }
            if (count > 0) raw.push_back(static_cast<char>(bits << (8 - count)));
        }
    }
    // All rows go into a single IDAT chunk.
    PutChunk(&out, "IDAT", StoredZlib(raw));
    PutChunk(&out, "IEND", "");
    return out;
}

namespace {

// No bounds check: the caller makes sure four bytes lie at `at`.
uint32_t Get32BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A PNG's chunks, each its type and data (the checksums are made again).
struct PngChunk {
    std::string type;
    std::string data;
    // The checksum as read from the file, written back unchanged for chunks that are left alone.
    uint32_t storedCrc = 0;
};

// Starts after the 8-byte signature. A chunk needs 12 bytes beyond its data (length, type, CRC),
// and the subtraction cannot wrap because the loop condition holds. A length that runs past the
// end stops the walk, so a cut file yields the chunks before the cut.
std::vector<PngChunk> ReadPngChunks(const std::string& png) {
    std::vector<PngChunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Get32BigEndian(png, at);
        if (length > png.size() - at - 12) break;
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length), Get32BigEndian(png, at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// Writes the crc it is given rather than computing one, so the caller decides between the stored
// checksum and a fresh one.
void PutChunkWithCrc(std::string* out, const PngChunk& chunk, uint32_t crc) {
    Put32BigEndian(out, static_cast<uint32_t>(chunk.data.size()));
    out->append(chunk.type + chunk.data);
    Put32BigEndian(out, crc);
}

}  // namespace

// Only IDAT chunks change. Garbage refills each one from a linear congruential sequence and writes
// a correct CRC. A flipped bit (0x10 of the middle byte of the first IDAT) or zeroed data keeps
// the old CRC. The cut returns at the second IDAT, so that chunk, every later one and IEND are
// dropped.
std::string DamagePng(const std::string& png, PngDamage damage) {
    std::vector<PngChunk> chunks = ReadPngChunks(png);
    std::string out = png.substr(0, 8);
    // A fixed seed makes the garbage the same on every run.
    uint32_t noise = 12345;
    bool firstData = true;
    for (PngChunk& chunk : chunks) {
        if (chunk.type != "IDAT") {
            PutChunkWithCrc(&out, chunk, chunk.storedCrc);
            continue;
        }
        uint32_t crc = chunk.storedCrc;
        switch (damage) {
            case PngDataGarbage:
                for (char& byte : chunk.data) {
                    noise = noise * 1103515245u + 12345u;
                    byte = static_cast<char>(noise >> 16);
                }
                crc = Crc32(chunk.type + chunk.data);
                break;
            case PngFlippedDataByte:
                if (firstData) chunk.data[chunk.data.size() / 2] ^= 0x10;
                break;
            // Zeroing keeps each chunk's length.
            case PngEmptyDataChunks: chunk.data.assign(chunk.data.size(), '\0'); break;
            case PngCutAfterFirstDataChunk:
                if (!firstData) return out;
                break;
        }
        PutChunkWithCrc(&out, chunk, crc);
        firstData = false;
    }
    return out;
}

// Collects IDAT data and, at the last IDAT of a run, writes what it collected in chunks of
// chunkBytes with fresh CRCs; 10 bytes at 4 give chunks of 4, 4 and 2. Other chunks keep their
// place and their stored CRC.
std::string SplitPngData(const std::string& png, size_t chunkBytes) {
    std::string data;
    std::string out = png.substr(0, 8);
    std::vector<PngChunk> chunks = ReadPngChunks(png);
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i].type == "IDAT") {
            data += chunks[i].data;
            if (i + 1 < chunks.size() && chunks[i + 1].type == "IDAT") continue;
            for (size_t at = 0; at < data.size(); at += chunkBytes) PutChunk(&out, "IDAT", data.substr(at, chunkBytes));
            continue;
        }
        PutChunkWithCrc(&out, chunks[i], chunks[i].storedCrc);
    }
    return out;
}

int CountPngDataChunks(const std::string& png) {
    int count = 0;
    for (const PngChunk& chunk : ReadPngChunks(png)) count += chunk.type == "IDAT";
    return count;
}

// Each pixel is 0xAARRGGBB and is written as R, G, B, A; depth and colour type stay at PngImage's
// defaults.
std::string EncodeRgbaPng(int width, int height, const std::vector<uint32_t>& pixels) {
    PngImage image;
    image.width = width;
    image.height = height;
    for (uint32_t p : pixels) {
        image.samples.push_back((p >> 16) & 0xFF);
        image.samples.push_back((p >> 8) & 0xFF);
        image.samples.push_back(p & 0xFF);
        image.samples.push_back(p >> 24);
    }
    return EncodePng(image);
}

namespace {

std::string BmpHeaders(int width, int height, int bits, int compression, uint32_t dataSize, int paletteCount) {
    // A 14-byte file header, a 40-byte info header, then 4 bytes per palette entry before the
    // pixels: one palette entry puts the pixels at offset 58.
    uint32_t offset = 14 + 40 + 4 * paletteCount;
    std::string out = "BM";
    Put32(&out, offset + dataSize);
    Put32(&out, 0);
    Put32(&out, offset);
    Put32(&out, 40);
    Put32(&out, static_cast<uint32_t>(width));
    Put32(&out, static_cast<uint32_t>(height));  // bottom-up
    Put16(&out, 1);
    Put16(&out, static_cast<uint32_t>(bits));
    Put32(&out, static_cast<uint32_t>(compression));
    Put32(&out, dataSize);
    Put32(&out, 2835);
    Put32(&out, 2835);
    Put32(&out, static_cast<uint32_t>(paletteCount));
    Put32(&out, 0);
    return out;
}

}  // namespace

std::string EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels) {
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets a pitch of 16.
    int pitch = (width * 3 + 3) / 4 * 4;
    std::string data;
    // Bottom row first, as a positive height requires; each 0xRRGGBB pixel is written B, G, R.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            data.push_back(static_cast<char>(p & 0xFF));
            data.push_back(static_cast<char>((p >> 8) & 0xFF));
            data.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        data.append(static_cast<size_t>(pitch - width * 3), '\0');
    }
    return BmpHeaders(width, height, 24, 0, static_cast<uint32_t>(data.size()), 0) + data;
}

// 8-bit RLE, with each row made of runs of at most 255 pixels of palette entry 0: width 600 gives
// runs of 255, 255 and 90, then the end-of-line marker.
std::string EncodeSolidRleBmp(int width, int height, uint32_t rgb) {
    std::string data;
    for (int y = 0; y < height; ++y) {
        for (int left = width; left > 0; left -= 255) {
            data.push_back(static_cast<char>(left < 255 ? left : 255));
            data.push_back('\0');  // palette entry 0
        }
        data.append("\0\0", 2);  // end of line
    }
    data.append("\0\1", 2);  // end of picture
    std::string palette;
    // The single palette entry must be B, G, R and a zero byte, which little-endian 0x00RRGGBB
    // yields.
    Put32(&palette, rgb & 0xFFFFFF);
    return BmpHeaders(width, height, 8, 1, static_cast<uint32_t>(data.size()), 1) + palette + data;
}

std::string FixtureJpeg() {
    static const unsigned char kBytes[] = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x01, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x18, 0x03,
  0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x08, 0xff, 0xc4, 0x00, 0x14,
  0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x17, 0x01, 0x00,
  0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x08, 0x0a, 0x0b, 0x09, 0xff, 0xc4, 0x00, 0x14, 0x11,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00,
  0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x17, 0xd9, 0x4e, 0x7f, 0x81,
  0x0e, 0xaa, 0x82, 0x6b, 0xe8, 0x5c, 0x80, 0xe2, 0xa1, 0xff, 0xd9
    };
    // The fixed bytes are copied into a new string on each call.
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

// 16-bit PCM. The RIFF size is 36 plus the data bytes, that is, the file's length less 8. The byte
// rate is rate × channels × 2 (22050 Hz stereo gives 88200). Samples are written in the order
// given.
std::string EncodeWave(int rate, int channels, const std::vector<int16_t>& samples) {
    std::string out = "RIFF";
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Put32(&out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(&out, 16);
    Put16(&out, 1);  // PCM
    Put16(&out, static_cast<uint32_t>(channels));
    Put32(&out, static_cast<uint32_t>(rate));
    Put32(&out, static_cast<uint32_t>(rate * channels * 2));
    Put16(&out, static_cast<uint32_t>(channels * 2));
    Put16(&out, 16);
    out += "data";
    Put32(&out, dataBytes);
    for (int16_t s : samples) Put16(&out, static_cast<uint16_t>(s));
    return out;
}

namespace {

// A MIDI variable-length number: seven bits a byte, most significant group first, with the top bit
// set on every byte but the last. 200 gives 0x81 0x48, and five bytes cover any 32-bit value.
void PutVariable(std::string* out, uint32_t v) {
    char bytes[5];
    int n = 0;
    bytes[n++] = static_cast<char>(v & 0x7F);
    while (v >>= 7) bytes[n++] = static_cast<char>(0x80 | (v & 0x7F));
    while (n > 0) out->push_back(bytes[--n]);
}

}  // namespace

// A tempo event, a program change on channel 0, a note on, the note off after the note's length
// and the end of track. Ticks are seconds × 192: 0.5 s gives 96 ticks.
std::string EncodeOneNoteMidi(double seconds, int key, int velocity) {
    constexpr int kTicksPerBeat = 96;  // 120 beats per minute: 192 ticks a second
    std::string track;
    PutVariable(&track, 0);
    track.append("\xFF\x51\x03\x07\xA1\x20", 6);  // 500000 microseconds a beat
    PutVariable(&track, 0);
    track.append("\xC0\x00", 2);
    PutVariable(&track, 0);
    track.push_back('\x90');
    track.push_back(static_cast<char>(key));
    track.push_back(static_cast<char>(velocity));
    PutVariable(&track, static_cast<uint32_t>(seconds * 2 * kTicksPerBeat));
    track.push_back('\x80');
    track.push_back(static_cast<char>(key));
    track.push_back('\0');
    PutVariable(&track, 0);
    track.append("\xFF\x2F\x00", 3);
    std::string out = "MThd";
    Put32BigEndian(&out, 6);
    out.append("\0\0\0\1", 4);  // format 0, one track
    out.push_back('\0');
    out.push_back(static_cast<char>(kTicksPerBeat));
    out += "MTrk";
    Put32BigEndian(&out, static_cast<uint32_t>(track.size()));
    return out + track;
}

// The tempo comes from microsecondsPerBeat, written as three bytes, high byte first. Keys cycle
// from 48 to 71 while velocity alternates between 100 and 0. The first event is at tick 0 and each
// later one ticksApart after it; the end of track comes one more ticksApart later. The division is
// written as two bytes, high first.
std::string EncodeNoteRunMidi(int events, int ticksApart, uint32_t microsecondsPerBeat, int ticksPerBeat) {
    std::string track;
    PutVariable(&track, 0);
    track.append("\xFF\x51\x03", 3);
    for (int shift = 16; shift >= 0; shift -= 8) track.push_back(static_cast<char>(microsecondsPerBeat >> shift));
    // Running status: after the first, each event is its delta and two data bytes.
    for (int i = 0; i < events; ++i) {
        PutVariable(&track, i == 0 ? 0 : static_cast<uint32_t>(ticksApart));
        if (i == 0) track.push_back('\x90');
        track.push_back(static_cast<char>(48 + i % 24));
        track.push_back(i % 2 ? '\0' : '\x64');  // on, then off
    }
    PutVariable(&track, static_cast<uint32_t>(ticksApart));
    track.append("\xFF\x2F\x00", 3);
    std::string out = "MThd";
    Put32BigEndian(&out, 6);
    out.append("\0\0\0\1", 4);
    out.push_back(static_cast<char>(ticksPerBeat >> 8));
    out.push_back(static_cast<char>(ticksPerBeat & 0xFF));
    out += "MTrk";
    Put32BigEndian(&out, static_cast<uint32_t>(track.size()));
    return out + track;
}

// First come `notes` note-ons at tick 0 on keys 0 to notes - 1 (mod 128), then, `ticks` later, the
// matching offs in the same order. The division is 96 (0x60). With notes 0 the track holds only
// the tempo and the end of track.
std::string EncodeChordMidi(int notes, int ticks) {
    std::string track;
    PutVariable(&track, 0);
    track.append("\xFF\x51\x03\x07\xA1\x20", 6);  // 500000 microseconds a beat
    // Running status: after the first, each event is its delta and two data bytes.
    for (int i = 0; i < 2 * notes; ++i) {
        PutVariable(&track, i == notes ? static_cast<uint32_t>(ticks) : 0);
        if (i == 0) track.push_back('\x90');
        track.push_back(static_cast<char>(i % notes % 128));
        track.push_back(i < notes ? '\x64' : '\0');  // on, then off
    }
    PutVariable(&track, 0);
    track.append("\xFF\x2F\x00", 3);
    std::string out = "MThd";
    Put32BigEndian(&out, 6);
    out.append("\0\0\0\1", 4);
    out.append("\0\x60", 2);
    out += "MTrk";
    Put32BigEndian(&out, static_cast<uint32_t>(track.size()));
    return out + track;
}

// Each value is cut to its low byte.
std::string ByteString(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The length follows the id as four bytes, high first; the id should be four characters.
std::string MidiChunk(const char* id, const std::string& body) {
    uint32_t n = static_cast<uint32_t>(body.size());
    return id +
           ByteString({static_cast<int>(n >> 24), static_cast<int>(n >> 16 & 0xFF), static_cast<int>(n >> 8 & 0xFF),
                       static_cast<int>(n & 0xFF)}) +
           body;
}

std::string MidiHeader(int format, int tracks, int division) {
    // The track count and division are 16-bit big-endian; format gets a single byte after a zero,
    // so only its low byte is kept.
    return MidiChunk("MThd", ByteString({0, format, tracks >> 8, tracks & 0xFF, division >> 8, division & 0xFF}));
}
