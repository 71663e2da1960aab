/*
 * Starts the platform layer with the headless and virtual-clock seams set before InitLibrary, then
 * reads or clears the 640 x 480 back buffer for pixel checks.
 */
#include "support/platform_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless.h"
#include "platform/platform.h"

bool PlatformTest::StartLibrary(int nullDrawing) {
    platformSeams.headless = 1;
    platformSeams.nullDrawing = nullDrawing;
    platformSeams.virtualClock = 1;
    if (InitLibrary() != 0) return false;
    SetDrawTarget(-2);
    return true;
}

std::vector<uint32_t> PlatformTest::ReadPixels() {
    std::vector<uint32_t> pixels;
    // A failed read is recorded but the test goes on; the resize keeps At in range whatever came
    // back.
    EXPECT_EQ(ReadBackBuffer(&pixels), 0);
    pixels.resize(640 * 480);
    return pixels;
}

void PlatformTest::Fill(uint32_t rgb) {
    SetBlendMode(1, 255);
    // The alpha byte is forced to FF, so the fill is opaque whatever rgb holds.
    DrawRectangle(0, 0, 640, 480, 0xFF000000u | rgb, 1);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

std::string Hex(uint32_t p) {
    char text[16];
    // Only the low 24 bits are printed, as six upper-case digits: 0xFF12AB34 gives "12AB34".
    std::snprintf(text, sizeof text, "%06X", p & 0xFFFFFF);
    return text;
}
