// Items touching the ship: what each kind gives, how score items are valued
// with the chain or the HELL bullet bonus, and their pop-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "combat/items.h"
#include "combat/player.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "runtime/sound.h"
#include "support/bullet_fixture.h"
#include "support/combat_fixture.h"

namespace {

// The ship's centre is (320, 400); its hit centre (320, 396).
constexpr double kHitX = 320, kHitY = 396;

// Items and pop-ups are placed into the shared pools of CombatTest. The ship's centre stays at
// (320, 400) unless a test moves it.
class PlayerPickupTest : public CombatTest {};

// One item kind, the power before pickup, and what the pickup should give: stats, pop-up kind,
// sound and invincibility.
struct PickupCase {
    const char* name;
    int32_t kind;
    int32_t powerBefore;
    int32_t powerAfter, bombsAfter, livesAfter, score, itemCount;
    int32_t popup;
    int32_t sound;
    int32_t invincibility;
};

class PickupKindTest : public PlayerPickupTest, public ::testing::WithParamInterface<PickupCase> {};

// Bombs start at 9 so the bomb row shows the count going to 10 without a cap. A score item's value
// is its base plus 10 times the chain before it; the chain starts at 0 here, so the values are 50,
// 200 and 500. A power item at full power gives 5000 points and a power-max pop-up instead. The
// pop-up is centred 32 above the ship's centre.
TEST_P(PickupKindTest, EachKindGivesWhatItCarries) {
    const PickupCase& c = GetParam();
    player.power = c.powerBefore;
    player.bombs = 9;
    Item& item = PlaceItem(kHitX, kHitY, c.kind);
    player.CollectPlayerItems();
    EXPECT_EQ(item.active, 0);
    EXPECT_EQ(player.power, c.powerAfter);
    EXPECT_EQ(player.bombs, c.bombsAfter);
    EXPECT_EQ(player.lives, c.livesAfter);
    EXPECT_EQ(player.score, c.score);
    EXPECT_EQ(player.itemCount, c.itemCount);
    EXPECT_EQ(player.pickupCount, c.itemCount > 0 ? 1 : 0);
    EXPECT_EQ(player.invincibleTimer, c.invincibility);
    EXPECT_EQ(player.chain, 1);  // every kind adds to the chain on ORIGINAL
    EXPECT_EQ(CountSoundPlays(c.sound), 1);
    const Popup* popup = FindLivePopup(c.popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CountLivePopups(), 1);
    EXPECT_EQ(popup->value, c.popup == PopupKindItemScore ? c.score : 0);
    EXPECT_DOUBLE_EQ(popup->posX + popup->width / 2, 320);
    EXPECT_DOUBLE_EQ(popup->posY + popup->height / 2, 400 - 32);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupKindTest,
    ::testing::Values(
        PickupCase{"Power", ItemKindPower, 3, 4, 9, 2, 0, 0, PopupKindPowerUp, SoundEffectPowerUp, 180},
        PickupCase{"PowerAtFull", ItemKindPower, 5, 5, 9, 2, 5000, 0, PopupKindPowerMax, SoundEffectPowerUp, 180},
        PickupCase{"BombWithoutLimit", ItemKindBomb, 1, 1, 10, 2, 0, 0, PopupKindBombUp, SoundEffectPowerUp, 0},
        PickupCase{"Extend", ItemKindExtend, 1, 1, 9, 3, 0, 0, PopupKindExtend, SoundEffectExtend, 0},
        PickupCase{"SmallScore", ItemKindSmallScore, 1, 1, 9, 2, 50, 1, PopupKindItemScore, SoundEffectScoreItem, 0},
        PickupCase{"Score", ItemKindScore, 1, 1, 9, 2, 200, 2, PopupKindItemScore, SoundEffectScoreItem, 0},
        PickupCase{"LargeScore", ItemKindLargeScore, 1, 1, 9, 2, 500, 3, PopupKindItemScore, SoundEffectScoreItem,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// Reaching power 2 on TRACE restarts the ring at index 0 and fills it with the ship's centre. Both
// the first option and the last slot of the ring show that centre.
TEST_F(PlayerPickupTest, TraceReachingPowerTwoPutsTheOptionsOnTheShip) {
    player.weapon = WeaponKindTrace;
    player.power = 1;
    player.trailIndex = 37;
    player.option1X = 100;
    PlaceItem(kHitX, kHitY, ItemKindPower);
    player.CollectPlayerItems();
    EXPECT_EQ(player.power, 2);
    EXPECT_EQ(player.trailIndex, 0);
    EXPECT_EQ(player.option1X, 320);
    EXPECT_EQ(player.trailY[99], 400);
}

struct DriftCase {
    double shipX;
    double angle;
};

class BannerDriftTest : public PlayerPickupTest, public ::testing::WithParamInterface<DriftCase> {};

// The bomb pop-up moves at speed 1.5 along the given angle. With the ship at x 320 or 400 the
// angle is 225, left and up; at 319.5 or 200 it is 315, right and up.
TEST_P(BannerDriftTest, BannersDriftUpAndAwayFromTheMiddle) {
    PlaceShip(GetParam().shipX, 400);
    PlaceItem(GetParam().shipX, kHitY, ItemKindBomb);
    player.CollectPlayerItems();
    const Popup* popup = FindLivePopup(PopupKindBombUp);
    ASSERT_NE(popup, nullptr);
    EXPECT_NEAR(popup->velX, 1.5 * std::cos(GetParam().angle * 0.017453293005625408), 1e-9);
    EXPECT_NEAR(popup->velY, 1.5 * std::sin(GetParam().angle * 0.017453293005625408), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sides, BannerDriftTest,
                         ::testing::Values(DriftCase{320, 225}, DriftCase{400, 225}, DriftCase{319.5, 315},
                                           DriftCase{200, 315}));

// Each pickup adds to the chain before the next item is valued: 200 + 10·0, then 200 + 10·1, then
// 200 + 10·2. Each score item counts 2 toward itemCount, so three give 6.
TEST_F(PlayerPickupTest, SeveralItemsInOneFrameEachJoinTheChainBeforeTheNextIsValued) {
    for (int i = 0; i < 3; ++i) PlaceItem(kHitX, kHitY, ItemKindScore);
    player.CollectPlayerItems();
    EXPECT_EQ(player.score, 200 + 210 + 220);
    EXPECT_EQ(player.chain, 3);
    EXPECT_EQ(player.chainTimer, 64);
    EXPECT_EQ(player.itemCount, 6);
    EXPECT_EQ(player.pickupCount, 3);
    // Their pop-ups drift to alternate sides: 225 on an even count, 315 on an odd one.
    int values[3] = {}, n = 0;
    for (const Popup& p : popupPool) {
        if (p.active != 1) continue;
        ASSERT_LT(n, 3);
        values[n] = p.value;
        EXPECT_EQ(p.velX < 0, n % 2 == 0) << "pop-up " << n;
        n += 1;
    }
    EXPECT_EQ(values[0], 200);
    EXPECT_EQ(values[1], 210);
    EXPECT_EQ(values[2], 220);
}

// 500 + 9999·10 = 100490, which is held to 99990. The chain, already at 9999, does not rise.
TEST_F(PlayerPickupTest, AChainedItemIsWorthNoMoreThan99990) {
    player.chain = 9999;
    PlaceItem(kHitX, kHitY, ItemKindLargeScore);
    player.CollectPlayerItems();
    EXPECT_EQ(player.score, 99990);
    EXPECT_EQ(player.chain, 9999);
}

struct HellItemCase {
    int32_t itemBulletBonus;
    int32_t points;
};

class HellItemTest : public PlayerPickupTest, public ::testing::WithParamInterface<HellItemCase> {};

// On HELL a score item is worth its base plus itemBulletBonus, and the chain and its timer are
// left alone. The bomb item in the same frame still gives its bomb, so 9 becomes 4 here only
// because the fixture starts with 3.
TEST_P(HellItemTest, OnHellAScoreItemIsWorthItsValueAndTheBulletBonusWithoutAChain) {
    stageState.difficulty = DifficultyHell;
    player.chain = 40;  // not counted on HELL
    player.itemBulletBonus = GetParam().itemBulletBonus;
    PlaceItem(kHitX, kHitY, ItemKindScore);
    PlaceItem(kHitX, kHitY, ItemKindBomb);
    player.CollectPlayerItems();
    EXPECT_EQ(player.score, GetParam().points);
    EXPECT_EQ(player.chain, 40);
    EXPECT_EQ(player.chainTimer, 0);
    EXPECT_EQ(player.bombs, 4);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, HellItemTest,
                         ::testing::Values(HellItemCase{0, 200}, HellItemCase{130, 330},
                                           HellItemCase{200000, 200200}));  // no cap on HELL

class ChainDifficultyTest : public PlayerPickupTest, public ::testing::WithParamInterface<int32_t> {};

// The extend raises the chain from 4 to 5 before the small item is valued, so that item is worth
// 50 + 5·10. The chain ends at 6.
TEST_P(ChainDifficultyTest, HeavenOriginalAndDoomCountEveryPickupIntoTheChain) {
    stageState.difficulty = GetParam();
    player.chain = 4;
    PlaceItem(kHitX, kHitY, ItemKindExtend);
    PlaceItem(kHitX, kHitY, ItemKindSmallScore);
    player.CollectPlayerItems();
    EXPECT_EQ(player.chain, 6);
    EXPECT_EQ(player.score, 50 + 5 * 10);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ChainDifficultyTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyDoom));

struct ReachCase {
    const char* name;
    // The item's x is its centre and its half-width is 24. At 345 its left edge is 321, which only
    // touches the ship's box and is not collected; at 344.5 the edges overlap by half a pixel.
    double itemX;  // a 48 x 48 score item; the ship's box is 319..321 across
    bool collected;
};

class ItemReachTest : public PlayerPickupTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ItemReachTest, AnItemIsCollectedOnlyWhenItsBoxOverlapsTheShipsStrictly) {
    Item& item = PlaceItem(GetParam().itemX, kHitY, ItemKindScore);
    player.CollectPlayerItems();
    EXPECT_EQ(item.active, GetParam().collected ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, ItemReachTest,
                         ::testing::Values(ReachCase{"LeftEdgeOnTheBoxRight", 345, false},
                                           ReachCase{"HalfPixelOver", 344.5, true},
                                           ReachCase{"RightEdgeOnTheBoxLeft", 295, false},
                                           ReachCase{"HalfPixelOverLeft", 295.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DownCase {
    const char* name;
    int32_t alive, respawnTimer;
};

class ShipDownPickupTest : public PlayerPickupTest, public ::testing::WithParamInterface<DownCase> {};

// A ship that is down, or back alive while respawnTimer is still running, leaves every item in
// place.
TEST_P(ShipDownPickupTest, NothingIsCollectedDuringTheMissSequence) {
    player.alive = GetParam().alive;
    player.respawnTimer = GetParam().respawnTimer;
    Item& item = PlaceItem(kHitX, kHitY, ItemKindScore);
    player.CollectPlayerItems();
    EXPECT_EQ(item.active, 1);
    EXPECT_EQ(player.score, 0);
}

INSTANTIATE_TEST_SUITE_P(States, ShipDownPickupTest,
                         ::testing::Values(DownCase{"Down", 0, 40}, DownCase{"Reappearing", 1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
