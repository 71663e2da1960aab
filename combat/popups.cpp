// Pop-ups. They move in the update, but count, fade and end in their
// drawing, so they go on counting and fading while the game is paused.
#include "combat/popups.h"

#include <cmath>
#include <cstdio>

#include "combat/sprite_motion.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

Popup popupPool[kPopupPoolSize];

namespace {

// The banners: the plate they sit on, 112 x 48, and the first of their four
// animation pictures in itemBannerImages.
constexpr double kBannerWidth = 120;
constexpr double kBannerHeight = 48;
constexpr double kPlateWidth = 112;
constexpr double kPlateHeight = 48;

struct BannerRow {
    int32_t popupKind;
    int32_t firstPicture;
};
constexpr BannerRow kBanners[] = {
    {PopupKindPowerUp, 0},
    {PopupKindBombUp, 4},
    {PopupKindExtend, 8},
    {PopupKindPowerMax, 12},
};

const BannerRow* FindBanner(int32_t kind) {
    for (const BannerRow& row : kBanners)
        if (row.popupKind == kind) return &row;
    return nullptr;
}

// The counting kinds: how far the number grows and whether the count takes
// its biggest step.
struct CounterRow {
    int32_t popupKind;
    double maxTextScale;
    int32_t hasLabel;      // the "CHAIN BONUS" picture above the number
    int32_t fastestStep;   // 50000 a draw after 180 frames
};
constexpr CounterRow kCounters[] = {
    {PopupKindChainBonus, 1.2, 1, 1},
    {PopupKindBulletBonus, 1.5, 0, 0},
};

const CounterRow* FindCounter(int32_t kind) {
    for (const CounterRow& row : kCounters)
        if (row.popupKind == kind) return &row;
    return nullptr;
}

void DrawNumber(int32_t value, double x, double y, int32_t alpha, double scale) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawScaledBitmapText(text, static_cast<int32_t>(x), static_cast<int32_t>(y), alpha, 0, BitmapFontDigits, scale);
}

}  // namespace

int SpawnPopup(double x, double y, int32_t kind, int32_t value, double angleDegrees, double speed) {
    for (Popup& p : popupPool) {
        if (p.active != 0) continue;
        p.popupKind = kind;
        p.value = value;
        if (FindBanner(kind)) {
            p.width = kBannerWidth;
            p.height = kBannerHeight;
        } else {
            p.width = 0;
            p.height = 0;
        }
        p.posX = x - p.width / 2;
        p.posY = y - p.height / 2;
        p.velX = std::cos(angleDegrees * kRadiansPerDegree) * speed;
        p.velY = speed * std::sin(angleDegrees * kRadiansPerDegree);
        p.frameCount = 0;
        p.active = 1;
        return 0;
    }
    return 0;
}

int Popup::MovePopup() { return MoveSpriteByVelocity(*this); }

int UpdatePopups() {
    for (Popup& p : popupPool)
        if (p.active == 1) p.MovePopup();
    return 0;
}

int Popup::DrawPopup() {
    if (active != 1) return 0;
    const int32_t f = frameCount;
    if (const BannerRow* banner = FindBanner(popupKind)) {
        // The plate opens sideways under the banner, drawn before this
        // draw's fade step; the first draw shows the banner picture only.
        DrawZoomedSprite(centerX, centerY, kPlateWidth, kPlateHeight, bannerPlateImage, alpha, zoom, 1.0);
        if (zoom < 1) zoom += 0.05;
        if (f == 0) alpha = 255;
        if (f > 40) alpha -= 5;
        if (f >= 30) pictureIndex = 3;
        else if (f >= 25) pictureIndex = 2;
        else if (f >= 20) pictureIndex = 1;
        else pictureIndex = 0;
        DrawScreenSprite(centerX, centerY, 1.0, 0.0, itemBannerImages[banner->firstPicture + pictureIndex], alpha);
    } else if (popupKind == PopupKindItemScore) {
        if (f == 0) {
            textScale = 0.5;
            alpha = 255;
        } else if (textScale < 1.5) {
            textScale += 0.02;
        }
        alpha -= 5;
        DrawNumber(value, posX, posY, alpha, textScale);
    } else if (popupKind == PopupKindGuard) {
        if (f == 0) alpha = 255;
        if (f > 30) alpha -= 5;
        DrawScreenSprite(centerX, centerY, 1.0, 0.0, guardPopupImage, alpha);
        DrawScaledBitmapText("GUARD!!", static_cast<int32_t>(centerX - 30), static_cast<int32_t>(centerY), alpha, 1,
                             BitmapFontText, 1.0);
    } else if (const CounterRow* counter = FindCounter(popupKind)) {
        switch (countState) {
            case 0:
                alpha = 200;
                countState = 1;
                textScale = 1.0;
                break;
            case 1:
                // The count speeds up the longer it runs.
                if (countedValue < value) {
                    int64_t step = 1 + 10;
                    if (f > 30) step += 100;
                    if (f > 60) step += 1000;
                    if (f > 90) step += 10000;
                    if (counter->fastestStep == 1 && f > 180) step += 50000;
                    // Cut back to the value below, so a value near the top of
                    // the int range cannot overflow the count.
                    int64_t counted = countedValue + step;
                    countedValue = counted >= value ? value : static_cast<int32_t>(counted);
                }
                frameCount += 1;
                if (countedValue >= value) {
                    countedValue = value;
                    countState = 2;
                    frameCount = 0;
                }
                break;
            case 2:
                // Held for 60 frames, then faded out.
                frameCount += 1;
                if (f > 60) alpha -= 5;
                break;
            default:
                break;
        }
        if (textScale < counter->maxTextScale) textScale += 0.01;
        DrawNumber(countedValue, posX, posY, alpha, textScale);
        if (counter->hasLabel == 1)
            DrawScreenSprite(centerX, centerY - 20 * textScale, textScale, 0.0, chainBonusLabelImage, alpha);
    }
    // Other kinds draw nothing and, with no alpha, end at once.
    if (alpha <= 0) {
        // Freed records stay all zero.
        ResetPopup();
        return 0;
    }
    frameCount += 1;
    return 0;
}

int Popup::ResetPopup() {
    *this = Popup{};
    return 0;
}
