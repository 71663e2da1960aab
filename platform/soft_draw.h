// The back buffer drawn on the CPU. SDL's software renderer makes, turns and
// blits a temporary surface for every turned sprite, which a frame of
// thousands of bullets cannot afford; when it is the renderer in use, the
// game's picture is drawn here into a 640 x 480 array of 0xAARRGGBB and
// handed to SDL once a frame, to be scaled to the window. The draws are
// kept as they come and drawn when the picture is needed (SoftUpload,
// SoftRead), each only where no later opaque pixel covers it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform_state.h"

// Whether the CPU drawing is in use (set up by StartDrawing).
bool SoftDrawingOn();
void StartSoftDrawing();
void StopSoftDrawing();

// What the drawing worked out about the pictures goes with them: their
// pixels' room is used again for the next ones.
void SoftForgetPictures();

void SoftClear();
// The array into the back-buffer texture, before it goes to the window.
void SoftUpload(SDL_Texture* backBuffer);
void SoftRead(std::vector<uint32_t>* pixels);

// alpha is the blend alpha, 1..255; pixels of source alpha 0 are never drawn.
void SoftDrawImage(const PixelView& picture, int x, int y, int alpha);
// Centred on (x, y); radians turn clockwise on screen; scale may be negative.
void SoftDrawTurned(const PixelView& picture, int x, int y, double scale, double radians, int mirror, int alpha);
// corners: TL, TR, BR, BL as x, y pairs.
void SoftDrawQuad(const PixelView& picture, const int corners[8], int alpha);
// x1..x2-1 by y1..y2-1, filled or its 1-pixel outline.
void SoftDrawRectangle(int x1, int y1, int x2, int y2, uint32_t color, int fill, int alpha);
