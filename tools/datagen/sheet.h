// A picture sheet being drawn: a cairo ARGB surface of the size the game's
// picture table gives its file.
// Pure black is the game's transparent colour, so anything dark that must
// show uses kInk-style near-blacks instead (red and blue 8 or more, green 4 or more).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "runtime/picture_sheets.h"

struct Sheet {
    const char* name = nullptr;  // the file png/<name>.g it is saved as
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// A new sheet of the file of that name, fully transparent, at the size the
// picture table gives it.
Sheet MakeSheet(PictureName name);

// Writes the sheet as PNG to <gameFolder>/png/<name>.g and releases it.
// Every pixel that shows at all is lifted off the near-blacks that 16-bit
// colour turns into the transparent black; fully clear pixels are written as
// 0,0,0,0. Returns 0, or non-zero after printing what failed.
int SaveSheet(Sheet& sheet, const std::string& gameFolder);

// The darkest colour that still shows (one step above the transparent black of 16-bit colour).
constexpr double kDarkestVisible = 10.0 / 255.0;

// Straight (not premultiplied) pixel colour, 0..255 per channel.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Direct pixel access for procedural textures; the sheet's cairo drawing must
// be flushed (FlushSheet) before reading and marked dirty (MarkSheetDirty)
// after writing.
void FlushSheet(Sheet& sheet);
void MarkSheetDirty(Sheet& sheet);
Pixel GetSheetPixel(const Sheet& sheet, int x, int y);
// Replaces the pixel (no blending).
void SetSheetPixel(Sheet& sheet, int x, int y, Pixel pixel);
// Blends a straight-alpha colour over the pixel.
void BlendSheetPixel(Sheet& sheet, int x, int y, double r, double g, double b, double a);

// Clears the outermost pixels of every cell of a grid of cellWidth x
// cellHeight: sheets the game draws enlarged are sampled smoothly, and a
// renderer that filters the whole sheet then blends in only clear pixels of
// the next cell.
void ClearCellEdges(Sheet& sheet, int cellWidth, int cellHeight);
