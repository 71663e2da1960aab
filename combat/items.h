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

    int UpdateItem();
    int CullItem();
    int HomeItem();
    int UpdateSmallScoreItem();
    int UpdateScoreItem();
    int BounceItem();
    int UpdateExtendItem();
    int DrawItem();
    int RemoveItem();
    int ResetItem();
};

constexpr int kItemPoolSize = 1600;
extern Item itemPool[kItemPoolSize];

// (x, y) is the centre; the item starts at speed along the angle. A full pool drops it.
int SpawnItem(double x, double y, int32_t kind, double angleDegrees, double speed);
int UpdateItems();
