// Drawing into the persistent 640 x 480 back buffer.
#include <cstdarg>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

int StartDrawing() {
    Uint32 flags = platformSeams.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    platformState.renderer = SDL_CreateRenderer(platformState.window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!platformState.renderer)
        platformState.renderer = SDL_CreateRenderer(platformState.window, -1, SDL_RENDERER_SOFTWARE);
    if (!platformState.renderer) return -1;
    SDL_RenderSetLogicalSize(platformState.renderer, kScreenWidth, kScreenHeight);
    platformState.backBuffer = SDL_CreateTexture(platformState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (!platformState.backBuffer) return -1;
    SDL_SetTextureBlendMode(platformState.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(platformState.renderer, platformState.backBuffer);
    SDL_SetRenderDrawColor(platformState.renderer, 0, 0, 0, 255);
    SDL_RenderClear(platformState.renderer);
    return 0;
}

void StopDrawing() {
    if (platformState.backBuffer) SDL_DestroyTexture(platformState.backBuffer);
    if (platformState.renderer) SDL_DestroyRenderer(platformState.renderer);
    platformState.backBuffer = nullptr;
    platformState.renderer = nullptr;
}

// The sprite, rectangle and text operations arrive with the picture loader.
int DrawImage(int, int, int, int) { return 0; }
int DrawImageRotated(int, int, double, double, int, int, int) { return 0; }
int DrawImageQuad(int, int, int, int, int, int, int, int, int, int) { return 0; }
int DrawRectangle(int, int, int, int, unsigned, int) { return 0; }
int DrawFormattedText(int, int, unsigned, const char*, ...) { return 0; }

int SetBlendMode(int, int alpha) {
    platformState.blendAlpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    return 0;
}

unsigned MakeColor(int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}
