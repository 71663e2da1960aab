// The sheets the generator leaves in the run folder, decoded once per test
// program with straight alpha, for the tests that look at their pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GeneratedSheet {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha

    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    // What the game shows: pure black is keyed out at load like a clear pixel.
    bool Shows(int x, int y) const {
        const uint8_t* p = At(x, y);
        return p[3] > 0 && (p[0] | p[1] | p[2]) != 0;
    }
    // Brightness from 0 to 255.
    double Luma(int x, int y) const {
        const uint8_t* p = At(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
};

// png/<name>.g of the run folder; ok is false when it is missing or broken.
const GeneratedSheet& LoadGeneratedSheet(const std::string& name);

// The folder of a second run of the generator, for the tests that look at
// what a run makes: run once per test program, into a folder of its own that
// goes when the program ends. Empty when the generator failed.
const std::string& SecondGeneratorRun();
