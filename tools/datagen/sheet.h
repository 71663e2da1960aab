// A picture sheet being drawn: a cairo ARGB surface of the sheet's size.
// Pure black is the game's transparent colour, so anything dark that must
// show uses kInk-style near-blacks instead (red and blue 8 or more, green 4 or more).
#pragma once

#include <cairo.h>

#include <string>

struct Sheet {
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// A new sheet, fully transparent.
Sheet MakeSheet(int width, int height);

// Writes the sheet as PNG to <gameFolder>/png/<name>.g and releases it.
// Returns 0, or non-zero after printing what failed.
int SaveSheet(Sheet& sheet, const std::string& gameFolder, const char* name);

// The darkest colour that still shows (one step above the transparent black of 16-bit colour).
constexpr double kDarkestVisible = 10.0 / 255.0;
