#include "combat/effects.h"

#include "platform/platform.h"

ScreenFade screenFade;

int DrawOverlayBox(int x1, int y1, int x2, int y2, unsigned color, int32_t alpha) {
    SetBlendMode(1, alpha);
    DrawRectangle(x1, y1, x2, y2, color, 1);
    SetBlendMode(1, 255);
    return 0;
}

int ScreenFade::UpdateScreenFade() {
    if (fadeOutRequested == 1) {
        fadeInRequested = 0;
        if (alpha < 255) alpha += 3;
        if (alpha > 254) {
            alpha = 255;
            fadeOutRequested = 0;  // the field stays white until a fade-in or a reset
        }
    }
    if (fadeInRequested == 1) {
        fadeOutRequested = 0;
        if (frameCount == 0) alpha = 255;
        if (alpha > 0) alpha -= 3;
        if (alpha > 0) {
            frameCount += 1;
        } else {
            fadeInRequested = 0;
            alpha = 0;
            frameCount = 0;
        }
    }
    return 0;
}

int ScreenFade::DrawScreenFade() {
    // The box reaches into the right-hand frame, which the wall then covers.
    if (alpha > 0) DrawOverlayBox(170, 40, 640, 440, MakeColor(255, 255, 255), alpha);
    return 0;
}

int ScreenFade::ResetScreenFade() {
    *this = ScreenFade{};
    return 0;
}
