// Pop-ups: item banners, item values, GUARD!! and the counting bonuses.
#pragma once

#include <cstdint>

enum PopupKind : int32_t {
    PopupKindPowerUp = 0,
    PopupKindItemScore = 1,
    PopupKindBombUp = 2,
    PopupKindExtend = 3,
    PopupKindPowerMax = 4,
    PopupKindGuard = 5,
    PopupKindChainBonus = 6,
    PopupKindBulletBonus = 7,
};

struct Popup {
    int32_t active;
    int32_t popupKind;
    double posX, posY;
    double centerX, centerY;
    double velX, velY;
    double width, height;
    double zoom;
    double textScale;
    int32_t value;
    int32_t countedValue;
    int32_t frameCount;
    int32_t pictureIndex;
    int32_t alpha;
    int32_t countState;

    int MovePopup();
    int DrawPopup();
    int ResetPopup();
};

constexpr int kPopupPoolSize = 1000;
extern Popup popupPool[kPopupPoolSize];

// A pop-up centred on screen point (x, y), moving at speed pixels per frame
// in the direction angleDegrees. A full pool ignores the request.
int SpawnPopup(double x, double y, int32_t kind, int32_t value, double angleDegrees, double speed);
int UpdatePopups();
