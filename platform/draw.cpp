// Drawing into the persistent 640 x 480 back buffer.
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/soft_draw.h"

namespace {

constexpr double kPi = 3.1415927410125732;  // the single-precision pi the game's angles use

DrawCall* Record(int op, int x, int y, int image, const ImageView* view, int drawn) {
    if (!platformSeams.recordDraws) return nullptr;
    DrawCall call;
    call.op = op;
    call.x = x;
    call.y = y;
    call.image = image;
    if (view) {
        call.width = view->rect.w;
        call.height = view->rect.h;
    }
    call.alpha = platformState.blendAlpha;
    call.drawn = drawn;
    platformSeams.draws.push_back(call);
    return &platformSeams.draws.back();
}

// Far beyond the screen, and near enough that differences never overflow.
int Clip(int v) { return v < -16384 ? -16384 : v > 16384 ? 16384 : v; }

// The picture of a handle, when there is one to draw at the current alpha.
bool Drawable(int image, ImageView* view) { return LookUpImage(image, view) == 0; }

// No renderer (null drawing) and nothing recorded: a draw only answers
// whether its handle is a picture. Replays check by the thousand frames a
// second this way.
bool DrawsNothing() { return !platformState.renderer && !platformSeams.recordDraws; }
int NoDraw(int image) { return IsImageHandle(image) ? 0 : -1; }

void UseAlpha(const ImageView& view, int alpha) {
    SDL_SetTextureAlphaMod(view.texture, static_cast<Uint8>(alpha));
}

// A tiny 3 x 5 font for the debug overlay: one bit per pixel, rows top down.
struct OverlayGlyph {
    char c;
    unsigned short bits;
};
constexpr OverlayGlyph kOverlayFont[] = {
    {'0', 0x7B6F}, {'1', 0x2C97}, {'2', 0x73E7}, {'3', 0x72CF}, {'4', 0x5BC9}, {'5', 0x79CF}, {'6', 0x79EF},
    {'7', 0x7249}, {'8', 0x7BEF}, {'9', 0x7BCF}, {'A', 0x2BED}, {'B', 0x6BAE}, {'C', 0x7927}, {'D', 0x6B6E},
    {'E', 0x79A7}, {'F', 0x79A4}, {'G', 0x796F}, {'H', 0x5BED}, {'I', 0x7497}, {'J', 0x126A}, {'K', 0x5BAD},
    {'L', 0x4927}, {'M', 0x5FED}, {'N', 0x6B6D}, {'O', 0x2B6A}, {'P', 0x6BA4}, {'Q', 0x2B7B}, {'R', 0x6BAD},
    {'S', 0x388E}, {'T', 0x7492}, {'U', 0x5B6F}, {'V', 0x5B6A}, {'W', 0x5BFD}, {'X', 0x5AAD}, {'Y', 0x5A92},
    {'Z', 0x72A7}, {':', 0x0410}, {'.', 0x0002}, {'-', 0x01C0}, {'/', 0x12A4}, {'%', 0x52A5}, {'=', 0x0E38},
};

unsigned short OverlayBits(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const OverlayGlyph& glyph : kOverlayFont)
        if (glyph.c == c) return glyph.bits;
    return 0;
}

// What the GL renderer draws with, as the driver names it ("" for renderers
// that are not GL, or when it cannot be asked).
std::string GlRendererString(const SDL_RendererInfo& info) {
    if (!info.name) return "";
    const std::string name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return "";
    // The renderer made its context current when it was created.
    using GetStringFunction = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A GPU renderer that is really the processor drawing triangles (a virtual
// machine, a machine without its graphics driver): the game's own CPU drawing
// is several times faster than it.
bool OnlySoftwareAcceleration(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.name && std::string(info.name) == "software") return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    return IsSoftwareRasterizer(GlRendererString(info).c_str()) == 1;
}

// SDL_RENDER_DRIVER (or a tool's renderDriver) names the renderer on purpose.
bool RenderDriverNamed() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return named && *named;
}

// A GPU that a GL driver could draw with shows up as a device file: a DRM
// render node, or the device of a vendor's own kernel driver (NVIDIA's,
// WSL's, those of ARM boards). Without one, every GL renderer here would be
// the processor drawing triangles, and the game's own drawing is taken
// without first making a renderer only to refuse it (half the start).
bool MayHaveGpu() {
    namespace fs = std::filesystem;
    const fs::path devices = platformSeams.deviceFolder.empty() ? fs::path("/dev") : fs::path(platformSeams.deviceFolder);
    std::error_code error;
    for (fs::directory_iterator entry(devices / "dri", error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename().string().starts_with("renderD")) return true;
    static constexpr const char* kVendorDevices[] = {"nvidiactl", "dxg", "mali0", "galcore", "kgsl-3d0"};
    for (const char* device : kVendorDevices)
        if (fs::exists(devices / device, error)) return true;
    return false;
}

}  // namespace

int IsSoftwareRasterizer(const char* glRenderer) {
    if (!glRenderer) return 0;
    std::string name = glRenderer;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's rasterizers (llvmpipe, softpipe, the old swrast, which names
    // itself "Software Rasterizer") and Windows' fallback under WSL.
    static constexpr const char* kSoftwareRasterizers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                           "basic render driver"};
    for (const char* rasterizer : kSoftwareRasterizers)
        if (name.find(rasterizer) != std::string::npos) return 1;
    return 0;
}

int StartDrawing() {
    if (!platformSeams.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, platformSeams.renderDriver.c_str());
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    // Headless, or a driver without a screen named on purpose: the software
    // renderer on the offscreen window's own framebuffer, without SDL trying
    // a GL context for it first.
    const bool offscreen = platformSeams.headless || VideoDriverHasNoScreen();
    if (offscreen) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        flags |= SDL_RENDERER_SOFTWARE;
    }
    else if (!platformSeams.noVsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    const bool named = RenderDriverNamed();
    bool processorOnly = !offscreen && !named && !MayHaveGpu();
    if (!processorOnly) {
        platformState.renderer = SDL_CreateRenderer(platformState.window, -1, flags);
        if (platformState.renderer && !named && OnlySoftwareAcceleration(platformState.renderer)) {
            SDL_DestroyRenderer(platformState.renderer);
            platformState.renderer = nullptr;
            processorOnly = true;
        }
    }
    // The window's pixels go straight to the window system: SDL would
    // otherwise put them on screen through the same rasterizer.
    if (processorOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!platformState.renderer)
        platformState.renderer = SDL_CreateRenderer(platformState.window, -1, SDL_RENDERER_SOFTWARE);
    if (!platformState.renderer) return -1;
    platformState.backBuffer = SDL_CreateTexture(platformState.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (!platformState.backBuffer) return -1;
    SDL_SetTextureBlendMode(platformState.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(platformState.renderer, platformState.backBuffer);
    SDL_SetRenderDrawColor(platformState.renderer, 0, 0, 0, 255);
    SDL_RenderClear(platformState.renderer);
    // SDL's software renderer turns every sprite through a temporary surface:
    // with it, the picture is drawn here and pictures keep their pixels.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(platformState.renderer, &info) == 0 && info.name &&
        std::string(info.name) == "software") {
        StartSoftDrawing();
        platformState.keepPixels = 1;
    }
    return 0;
}

void StopDrawing() {
    StopSoftDrawing();
    platformState.keepPixels = 0;
    if (platformState.backBuffer) SDL_DestroyTexture(platformState.backBuffer);
    if (platformState.renderer) SDL_DestroyRenderer(platformState.renderer);
    platformState.backBuffer = nullptr;
    platformState.renderer = nullptr;
}

int DrawImage(int x, int y, int image, int) {
    if (DrawsNothing()) return NoDraw(image);
    ImageView view;
    bool ok = Drawable(image, &view);
    int alpha = platformState.blendAlpha;
    Record(DrawOpImage, x, y, image, ok ? &view : nullptr, ok && alpha > 0);
    if (!ok) return -1;
    if (alpha == 0) return 0;
    if (SoftDrawingOn()) {
        PixelView pixels;
        if (LookUpPixels(image, &pixels) == 0) SoftDrawImage(pixels, x, y, alpha);
        return 0;
    }
    if (!view.texture) return 0;
    UseAlpha(view, alpha);
    SDL_Rect target{x, y, view.rect.w, view.rect.h};
    SDL_RenderCopy(platformState.renderer, view.texture, &view.rect, &target);
    return 0;
}

int DrawImageRotated(int x, int y, double scale, double angleRadians, int image, int, int mirror) {
    if (DrawsNothing()) return NoDraw(image);
    ImageView view;
    bool ok = Drawable(image, &view);
    int alpha = platformState.blendAlpha;
    DrawCall* call = Record(DrawOpRotated, x, y, image, ok ? &view : nullptr, ok && alpha > 0 && scale != 0.0);
    if (call) {
        call->scale = scale;
        call->angle = angleRadians;
        call->mirror = mirror;
    }
    if (!ok) return -1;
    if (alpha == 0 || scale == 0.0 || !std::isfinite(scale) || !std::isfinite(angleRadians)) return 0;
    if (SoftDrawingOn()) {
        PixelView pixels;
        if (LookUpPixels(image, &pixels) == 0) SoftDrawTurned(pixels, x, y, scale, angleRadians, mirror, alpha);
        return 0;
    }
    if (!view.texture) return 0;
    double degrees = angleRadians * 180.0 / kPi;
    // A negative scale turns the picture half round, as scaling by -1 does.
    if (scale < 0) {
        scale = -scale;
        degrees += 180.0;
    }
    float width = static_cast<float>(view.rect.w * scale);
    float height = static_cast<float>(view.rect.h * scale);
    SDL_FRect target{static_cast<float>(x) - width / 2, static_cast<float>(y) - height / 2, width, height};
    UseAlpha(view, alpha);
    SDL_RenderCopyExF(platformState.renderer, view.texture, &view.rect, &target, degrees, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return 0;
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int) {
    if (DrawsNothing()) return NoDraw(image);
    ImageView view;
    bool ok = Drawable(image, &view);
    int alpha = platformState.blendAlpha;
    DrawCall* call = Record(DrawOpQuad, x1, y1, image, ok ? &view : nullptr, ok && alpha > 0);
    if (call) {
        int corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
        for (int i = 0; i < 8; ++i) call->corners[i] = corners[i];
    }
    if (!ok) return -1;
    if (alpha == 0) return 0;
    if (SoftDrawingOn()) {
        PixelView pixels;
        int corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
        if (LookUpPixels(image, &pixels) == 0) SoftDrawQuad(pixels, corners, alpha);
        return 0;
    }
    if (!view.texture) return 0;
    if (x1 == x4 && x2 == x3 && y1 == y2 && y3 == y4) {
        x1 = Clip(x1);
        x2 = Clip(x2);
        y1 = Clip(y1);
        y4 = Clip(y4);
        // An upright rectangle, maybe mirrored (a negative zoom): a plain
        // flipped copy, which every renderer draws alike.
        int flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y4 < y1 ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect target{x1 < x2 ? x1 : x2, y1 < y4 ? y1 : y4, x2 > x1 ? x2 - x1 : x1 - x2, y4 > y1 ? y4 - y1 : y1 - y4};
        if (target.w == 0 || target.h == 0) return 0;
        UseAlpha(view, alpha);
        SDL_RenderCopyEx(platformState.renderer, view.texture, &view.rect, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return 0;
    }
    float left = static_cast<float>(view.rect.x) / static_cast<float>(view.textureWidth);
    float right = static_cast<float>(view.rect.x + view.rect.w) / static_cast<float>(view.textureWidth);
    float top = static_cast<float>(view.rect.y) / static_cast<float>(view.textureHeight);
    float bottom = static_cast<float>(view.rect.y + view.rect.h) / static_cast<float>(view.textureHeight);
    SDL_Color color{255, 255, 255, static_cast<Uint8>(alpha)};
    // The picture's corners TL, TR, BR, BL onto the four points, as two triangles.
    SDL_Vertex vertices[4] = {
        {{static_cast<float>(x1), static_cast<float>(y1)}, color, {left, top}},
        {{static_cast<float>(x2), static_cast<float>(y2)}, color, {right, top}},
        {{static_cast<float>(x3), static_cast<float>(y3)}, color, {right, bottom}},
        {{static_cast<float>(x4), static_cast<float>(y4)}, color, {left, bottom}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    UseAlpha(view, 255);  // the vertices carry the alpha
    SDL_RenderGeometry(platformState.renderer, view.texture, vertices, 4, kIndices, 6);
    return 0;
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int fill) {
    if (DrawsNothing()) return 0;
    int alpha = platformState.blendAlpha;
    DrawCall* call = Record(DrawOpRectangle, x1, y1, 0, nullptr, alpha > 0 && x2 > x1 && y2 > y1);
    if (call) {
        call->x2 = x2;
        call->y2 = y2;
        call->color = color;
        call->fill = fill;
    }
    SDL_Renderer* renderer = platformState.renderer;
    if (!renderer || alpha == 0 || x2 <= x1 || y2 <= y1) return 0;
    if (SoftDrawingOn()) {
        SoftDrawRectangle(x1, y1, x2, y2, color, fill, alpha);
        return 0;
    }
    x1 = Clip(x1);
    x2 = Clip(x2);
    y1 = Clip(y1);
    y2 = Clip(y2);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color), static_cast<Uint8>(alpha));
    SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
    if (fill) SDL_RenderFillRect(renderer, &box);
    else SDL_RenderDrawRect(renderer, &box);
    return 0;
}

// The debug overlay only, never part of the game's picture: a plain 3 x 5
// font drawn twice as large.
int DrawFormattedText(int x, int y, unsigned color, const char* format, ...) {
    if (DrawsNothing()) return 0;
    char text[256] = "";
    if (format) {
        va_list values;
        va_start(values, format);
        std::vsnprintf(text, sizeof text, format, values);
        va_end(values);
    }
    int alpha = platformState.blendAlpha;
    DrawCall* call = Record(DrawOpText, x, y, 0, nullptr, alpha > 0 && text[0] != 0);
    if (call) {
        call->color = color;
        call->text = text;
    }
    SDL_Renderer* renderer = platformState.renderer;
    if (!renderer || alpha == 0) return 0;
    if (SoftDrawingOn()) {
        for (int i = 0; text[i]; ++i) {
            unsigned short bits = OverlayBits(text[i]);
            for (int bit = 0; bit < 15; ++bit)
                if (bits & (0x4000 >> bit)) {
                    int dotX = x + i * 8 + (bit % 3) * 2, dotY = y + (bit / 3) * 2;
                    SoftDrawRectangle(dotX, dotY, dotX + 2, dotY + 2, color, 1, alpha);
                }
        }
        return 0;
    }
    std::vector<SDL_Rect> dots;
    for (int i = 0; text[i]; ++i) {
        unsigned short bits = OverlayBits(text[i]);
        for (int bit = 0; bit < 15; ++bit)
            if (bits & (0x4000 >> bit)) dots.push_back(SDL_Rect{x + i * 8 + (bit % 3) * 2, y + (bit / 3) * 2, 2, 2});
    }
    if (dots.empty()) return 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color), static_cast<Uint8>(alpha));
    SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
    return 0;
}

int DrawsAreDiscarded() { return DrawsNothing() ? 1 : 0; }

int SetBlendMode(int mode, int alpha) {
    // Clamped: SDL's 8-bit alpha would wrap -100 round to 156.
    platformState.blendAlpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    if (platformSeams.recordDraws) Record(DrawOpBlend, 0, 0, mode, nullptr, 0);
    return 0;
}

unsigned MakeColor(int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}

int ReadBackBuffer(std::vector<uint32_t>* pixels) {
    SDL_Renderer* renderer = platformState.renderer;
    if (!renderer || !platformState.backBuffer) return -1;
    if (SoftDrawingOn()) {
        SoftRead(pixels);
        return 0;
    }
    pixels->assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, platformState.backBuffer);
    int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), kScreenWidth * 4);
    SDL_SetRenderTarget(renderer, target);
    return result == 0 ? 0 : -1;
}

std::string RendererName() {
    SDL_RendererInfo info;
    if (!platformState.renderer || SDL_GetRendererInfo(platformState.renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

std::vector<std::string> RenderDriverNames() {
    std::vector<std::string> names;
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) names.push_back(info.name);
    }
    return names;
}
