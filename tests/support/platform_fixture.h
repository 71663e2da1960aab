// The platform layer started headless for tests of drawing, pictures and
// sound: the software renderer when pixels matter, null drawing otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless_game.h"

class PlatformTest : public WorkFolderTest {
protected:
    // Starts the library; false when it could not start.
    bool StartLibrary(int nullDrawing);
    // The back buffer after everything drawn so far.
    std::vector<uint32_t> ReadPixels();
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 640 + x]; }
    // Clears the back buffer to one opaque colour.
    void Fill(uint32_t rgb);
};

// Colour channels of 0xAARRGGBB.
inline int RedOf(uint32_t p) { return (p >> 16) & 0xFF; }
inline int GreenOf(uint32_t p) { return (p >> 8) & 0xFF; }
inline int BlueOf(uint32_t p) { return p & 0xFF; }

// Whether two colours differ by at most tolerance in every channel.
bool Near(uint32_t a, uint32_t b, int tolerance);
std::string Hex(uint32_t p);
