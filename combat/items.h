// Score, power, bomb and extra-life items.
#pragma once

#include <cstdint>

enum ItemKind : int32_t {
    ItemKindSmallScore = 0,
    ItemKindScore = 1,
    ItemKindLargeScore = 2,
    ItemKindPower = 3,
    ItemKindBomb = 4,
    ItemKindExtend = 5,
};

struct Item {
    int32_t active;
    int32_t itemKind;
    double posX, posY;
    double velX, velY;
    double centerX, centerY;
    int32_t width, height;
    int32_t animCounter;
    int32_t motionCounter;
    int32_t homing;
    int32_t itemValue;

    int DrawItem();
    int ResetItem();
};

constexpr int kItemPoolSize = 1600;
extern Item itemPool[kItemPoolSize];

int UpdateItems();
