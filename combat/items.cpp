// Items: their spawn, the motion of each kind (falling, homing on the ship,
// bouncing, swaying), the removal at the field borders and their drawing.
// Collecting them is the player's business.
#include "combat/items.h"

#include "combat/player.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

Item itemPool[kItemPoolSize];

namespace {

struct ItemRow {
    int32_t kind;
    int32_t width, height;
    int32_t value;           // points before the player's additions
    const int32_t* frames;
    int32_t frameCount;
    int32_t framePeriod;     // animation frames per picture
    int32_t turnDegrees;     // per frame of its life
};

constexpr ItemRow kItemRows[] = {
    {ItemKindSmallScore, 32, 32, 50, smallScoreItemImages, 12, 2, 0},
    {ItemKindScore, 48, 48, 200, scoreItemImages, 12, 6, 0},
    {ItemKindLargeScore, 56, 56, 500, largeScoreItemImages, 6, 2, 4},
    {ItemKindPower, 48, 48, 0, powerItemImages, 12, 4, 0},
    {ItemKindBomb, 48, 48, 0, bombItemImages, 12, 4, 0},
    {ItemKindExtend, 96, 48, 0, extraLifeItemImages, 4, 4, 0},
};

const ItemRow* FindItemRow(int32_t kind) {
    for (const ItemRow& row : kItemRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

// Falling items speed up this much a frame until they home.
constexpr double kItemGravity = 0.1;
// A small score item homes once it falls faster than this.
constexpr double kSmallScoreHomingSpeed = 2;
// A score item homes once its centre is this close to the ship's.
constexpr double kScoreHomingDistance = 88;
constexpr double kHomingSpeed = 8;
// Homing items fall this fast while the ship is down.
constexpr double kShipDownFallSpeed = 1;
// Power and bomb items bounce inside the playfield this many frames, then drift out.
constexpr int32_t kBounceFrames = 1600;
constexpr double kFieldLeft = 170, kFieldRight = 470, kFieldTop = 40, kFieldBottom = 440;
// The extra life sways 0.4 px to each side as it falls at 1 px a frame.
constexpr double kExtendSway = 0.4;
constexpr int32_t kExtendSwayDegrees = 4;
constexpr double kExtendFallSpeed = 1;

bool ShipInPlay() { return player.alive == 1 && player.respawnTimer == 0; }

}  // namespace

int SpawnItem(double x, double y, int32_t kind, double angleDegrees, double speed) {
    for (Item& item : itemPool) {
        if (item.active != 0) continue;
        const ItemRow* row = FindItemRow(kind);
        item.itemKind = kind;
        item.width = row ? row->width : 0;
        item.height = row ? row->height : 0;
        item.itemValue = row ? row->value : 0;
        item.posX = x - item.width / 2;
        item.posY = y - item.height / 2;
        item.centerX = item.posX + item.width / 2;
        item.centerY = item.posY + item.height / 2;
        item.animCounter = 0;
        item.velX = speed * GetCosDegrees(angleDegrees);
        item.velY = speed * GetSinDegrees(angleDegrees);
        item.active = 1;
        return 0;
    }
    return 0;
}

int UpdateItems() {
    for (Item& item : itemPool) {
        if (item.active != 1) continue;
        item.UpdateItem();
        item.CullItem();
    }
    return 0;
}

int Item::UpdateItem() {
    posX += velX;
    posY += velY;
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    switch (itemKind) {
    case ItemKindSmallScore: UpdateSmallScoreItem(); break;
    case ItemKindScore:
    case ItemKindLargeScore: UpdateScoreItem(); break;
    case ItemKindPower:
    case ItemKindBomb: BounceItem(); break;
    case ItemKindExtend: UpdateExtendItem(); break;
    default: break;
    }
    if (homing == 1) HomeItem();
    animCounter += 1;
    return 0;
}

int Item::UpdateSmallScoreItem() {
    if (homing == 1) return 0;
    velY += kItemGravity;
    if (velY > kSmallScoreHomingSpeed && ShipInPlay()) homing = 1;
    return 0;
}

int Item::UpdateScoreItem() {
    if (homing == 1) return HomeItem();
    velY += kItemGravity;
    if (GetDistance(player.centerX, player.centerY, centerX, centerY) < kScoreHomingDistance) homing = 1;
    return 0;
}

int Item::BounceItem() {
    if (motionCounter < kBounceFrames) {
        if (posX < kFieldLeft) velX = -velX;
        if (posX + width > kFieldRight) velX = -velX;
        if (posY < kFieldTop) velY = -velY;
        if (posY + height > kFieldBottom) velY = -velY;
        if (posY < kFieldTop) posY = kFieldTop;
        if (posY + height > kFieldBottom) posY = kFieldBottom - height;
    }
    motionCounter += 1;
    return 0;
}

int Item::UpdateExtendItem() {
    velX = kExtendSway * GetCosDegrees(kExtendSwayDegrees * motionCounter);
    velY = kExtendFallSpeed;
    motionCounter += 1;
    return 0;
}

int Item::HomeItem() {
    // Straight at the ship's hit centre, re-aimed every frame.
    double angle = GetAngleToPlayer(centerX, centerY);
    velX = kHomingSpeed * GetCosDegrees(angle);
    velY = kHomingSpeed * GetSinDegrees(angle);
    // The ship is down: fall on, and a small score item accelerates again.
    if (!ShipInPlay()) {
        velX = 0;
        velY = kShipDownFallSpeed;
        homing = 0;
    }
    return 0;
}

int Item::CullItem() {
    if (posY > kFieldBottom) return RemoveItem();
    // Score items leave only through the bottom.
    if (itemKind == ItemKindPower || itemKind == ItemKindBomb || itemKind == ItemKindExtend) {
        if (posX + width < kFieldLeft || posX > kFieldRight || posY + height < 0) return RemoveItem();
    }
    return 0;
}

int Item::DrawItem() {
    if (active == 0) return 0;
    const ItemRow* row = FindItemRow(itemKind);
    if (row == nullptr) return 0;
    int32_t image = row->frames[(animCounter / row->framePeriod) % row->frameCount];
    double angleDegrees = row->turnDegrees * animCounter;
    DrawImageRotated(static_cast<int>(centerX), static_cast<int>(centerY), 1.0, angleDegrees * kGamePi / 180.0,
                     image, 1, 0);
    return 0;
}

int Item::RemoveItem() { return ResetItem(); }

int Item::ResetItem() {
    *this = Item{};
    return 0;
}
