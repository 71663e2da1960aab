// The PowerCarrier of stage 1 in the real scene: from the title as a
// training run, the ship shoots it down under it, and once its power item is
// out the ship flies to it and catches it: the power rises by one.
#include <gtest/gtest.h>

#include "combat/enemy.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/input.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

const Item* FindLiveItem(int32_t kind) {
    for (const Item& item : itemPool)
        if (item.active == 1 && item.itemKind == kind) return &item;
    return nullptr;
}

// Toward the item on both axes, within 4 px.
int32_t SteerToward(double x, double y) {
    int32_t word = 0;
    if (x > player.centerX + 4) word |= InputBitRight;
    if (x < player.centerX - 4) word |= InputBitLeft;
    if (y > player.centerY + 4) word |= InputBitDown;
    if (y < player.centerY - 4) word |= InputBitUp;
    return word;
}

using PowerCarrierRunTest = WorkFolderTest;

TEST_F(PowerCarrierRunTest, ShotDownInStage1ItDropsAPowerItemThatRaisesThePowerWhenCaught) {
    TrainingRun run;
    run.stage = 1;
    run.difficulty = DifficultyOriginal;
    long carrierSeen = -1, carrierOnScreen = -1, itemSeen = -1, caught = -1;
    int32_t powerBefore = -1, powerAfter = -1;
    double itemX = 0, itemY = 0;
    run.observe = [&](long f) {
        const Enemy* carrier = FindLiveEnemy(EnemyTypePowerCarrier);
        if (carrier != nullptr && carrierSeen < 0) carrierSeen = f;
        if (carrier != nullptr && carrier->screenState == EnemyScreenStateOnScreen && carrierOnScreen < 0)
            carrierOnScreen = f;
        const Item* item = FindLiveItem(ItemKindPower);
        if (item != nullptr) {
            if (itemSeen < 0) {
                itemSeen = f;
                powerBefore = player.power;
                // Shot down, not flown off: the carrier is gone in the frame its item appears.
                EXPECT_EQ(carrier, nullptr);
            }
            itemX = item->centerX;
            itemY = item->centerY;
        } else if (itemSeen >= 0 && caught < 0) {
            caught = f;
            powerAfter = player.power;
        }
        return caught >= 0 || f > 181 + 1400;
    };
    run.steer = [&](long, int32_t word) {
        if (itemSeen < 0 || caught >= 0) return word;
        return (word & InputBitButton0) | SteerToward(itemX, itemY);
    };
    RunTrainingStage(run);
    // Spawned at stage frame 800, above the field.
    EXPECT_EQ(carrierSeen, 181 + 800);
    EXPECT_GT(carrierOnScreen, carrierSeen);
    ASSERT_GT(itemSeen, carrierOnScreen) << "the carrier was never shot down";
    ASSERT_GT(caught, itemSeen) << "the power item was never caught";
    EXPECT_EQ(powerAfter, powerBefore + 1);
}

}  // namespace
