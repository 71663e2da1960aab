// Items. Their spawning, motion and drawing are not built yet.
#include "combat/items.h"

Item itemPool[kItemPoolSize];

int UpdateItems() { return 0; }

int Item::DrawItem() { return 0; }

int Item::ResetItem() {
    *this = Item{};
    return 0;
}
