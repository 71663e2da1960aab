// Items: the spawn and its sizes, the fall and the homing of score items, the
// bounce of power and bomb items, the swaying extra life, the border rules
// and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "combat/items.h"
#include "combat/player.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "support/bullet_fixture.h"

namespace {

// The size and value a spawn of this kind must take.
struct SpawnCase {
    const char* name;
    int32_t kind;
    int32_t width, height, value;
};

class ItemSpawnTest : public BulletFieldTest, public ::testing::WithParamInterface<SpawnCase> {};

// SpawnItem takes the centre, kind, angle in degrees and speed. The box's top-left is the centre
// minus half the size, so 48 wide at x 300.5 gives posX 276.5. The velocity is speed times the
// cosine and sine of the angle.
TEST_P(ItemSpawnTest, TakesTheSizeAndValueOfItsKindCentredOnTheSpawnPoint) {
    const SpawnCase& c = GetParam();
    SpawnItem(300.5, 200.25, c.kind, 90, 2);
    const Item& item = itemPool[0];
    ASSERT_EQ(item.active, 1);
    EXPECT_EQ(item.itemKind, c.kind);
    EXPECT_EQ(item.width, c.width);
    EXPECT_EQ(item.height, c.height);
    EXPECT_EQ(item.itemValue, c.value);
    EXPECT_EQ(item.posX, 300.5 - c.width / 2);
    EXPECT_EQ(item.posY, 200.25 - c.height / 2);
    EXPECT_EQ(item.centerX, 300.5);
    EXPECT_EQ(item.centerY, 200.25);
    EXPECT_DOUBLE_EQ(item.velX, 2 * GetCosDegrees(90));
    EXPECT_DOUBLE_EQ(item.velY, 2 * GetSinDegrees(90));
    EXPECT_EQ(item.homing, 0);
    EXPECT_EQ(item.animCounter, 0);
}

// Kind 9 has no entry: the item still becomes active, with zero size and value.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemSpawnTest,
                         ::testing::Values(SpawnCase{"SmallScore", ItemKindSmallScore, 32, 32, 50},
                                           SpawnCase{"Score", ItemKindScore, 48, 48, 200},
                                           SpawnCase{"LargeScore", ItemKindLargeScore, 56, 56, 500},
                                           SpawnCase{"Power", ItemKindPower, 48, 48, 0},
                                           SpawnCase{"Bomb", ItemKindBomb, 48, 48, 0},
                                           SpawnCase{"Extend", ItemKindExtend, 96, 48, 0},
                                           // Not in the table: no size, no value, but it exists.
                                           SpawnCase{"Unknown", 9, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using ItemTest = BulletFieldTest;

// Filling the pool and spawning once more leaves the pool full of score items, so the extra Extend
// is dropped without replacing one. Freeing slot 900 makes it the only free slot, and the next
// spawn lands there.
TEST_F(ItemTest, The1601stItemIsDroppedAndAFreedSlotIsReusedFirst) {
    for (int i = 0; i < kItemPoolSize; ++i) SpawnItem(300, 200, ItemKindScore, 0, 0);
    SpawnItem(300, 200, ItemKindExtend, 0, 0);
    EXPECT_EQ(CountLiveItems(ItemKindScore), kItemPoolSize);
    itemPool[900].RemoveItem();
    EXPECT_TRUE(IsClearItem(itemPool[900]));
    SpawnItem(300, 200, ItemKindExtend, 0, 0);
    EXPECT_EQ(itemPool[900].itemKind, ItemKindExtend);
}

// homesOn is the update on which homing first turns on.
struct SmallScoreCase {
    const char* name;
    int32_t alive, respawnTimer;
    int homesOn;  // 0: never in 40 updates
};

class SmallScoreTest : public BulletFieldTest, public ::testing::WithParamInterface<SmallScoreCase> {};

// A small score item starting still gains 0.1 per update. With the ship down or still respawning
// it never homes, and its fall reaches 40 × 0.1 = 4.0 after 40 updates.
TEST_P(SmallScoreTest, AcceleratesAndHomesOnceFallingFasterThanTwo) {
    const SmallScoreCase& c = GetParam();
    PlaceShip(300, 420);
    player.alive = c.alive;
    player.respawnTimer = c.respawnTimer;
    SpawnItem(200, 60, ItemKindSmallScore, 0, 0);
    Item& item = itemPool[0];
    int homedOn = 0;
    // Stops on the update homing turns on, so the velocity checked is the one set on that update.
    for (int u = 1; u <= 40 && homedOn == 0; ++u) {
        UpdateItems();
        if (item.homing == 1) homedOn = u;
    }
    EXPECT_EQ(homedOn, c.homesOn);
    if (c.homesOn != 0) {
        // Twenty additions of 0.1 make 2.0000000000000004, just above 2;
        // from then on it flies at 8 straight at the hit centre.
        double angle = GetAngleToPlayer(item.centerX, item.centerY);
        EXPECT_DOUBLE_EQ(item.velX, 8 * GetCosDegrees(angle));
        EXPECT_DOUBLE_EQ(item.velY, 8 * GetSinDegrees(angle));
    } else {
        EXPECT_NEAR(item.velY, 4.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Ship, SmallScoreTest,
                         ::testing::Values(SmallScoreCase{"InPlayHomesOnTwentieth", 1, 0, 20},
                                           SmallScoreCase{"ShipDownNever", 0, 0, 0},
                                           SmallScoreCase{"RespawningNever", 1, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The item spawns 20 px right of the ship's centre and this far above it.
struct ScoreHomingCase {
    const char* name;
    int32_t kind;
    double above;  // px above the ship's centre at the spawn
};

class ScoreHomingTest : public BulletFieldTest, public ::testing::WithParamInterface<ScoreHomingCase> {};

// Before each update the item must be at least 88 px away while not homing, so it never sits
// inside 88 unhomed. Once homing, every update flies exactly 8 px along the angle to the player.
// From 100 px above, the start is √(20² + 100²) ≈ 102 px away.
TEST_P(ScoreHomingTest, FallsUntilWithin88ThenFliesAtEightStraightAtTheShip) {
    const ScoreHomingCase& c = GetParam();
    PlaceShip(320, 400);
    SpawnItem(player.centerX + 20, player.centerY - c.above, c.kind, 0, 0);
    Item& item = itemPool[0];
    int u = 0;
    while (item.homing == 0 && u < 100) {
        double distance = GetDistance(player.centerX, player.centerY, item.centerX, item.centerY);
        ASSERT_GE(distance, 88) << "homing late, update " << u;
        UpdateItems();
        ++u;
    }
    ASSERT_EQ(item.homing, 1);
    EXPECT_LT(GetDistance(player.centerX, player.centerY, item.centerX, item.centerY), 88);
    for (int step = 0; step < 5; ++step) {
        double x = item.centerX, y = item.centerY;
        double angle = GetAngleToPlayer(x, y);
        EXPECT_NEAR(std::hypot(item.velX, item.velY), 8, 1e-9);
        EXPECT_DOUBLE_EQ(item.velX, 8 * GetCosDegrees(angle));
        UpdateItems();
        EXPECT_NEAR(std::hypot(item.centerX - x, item.centerY - y), 8, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScoreHomingTest,
                         ::testing::Values(ScoreHomingCase{"ScoreFrom100Above", ItemKindScore, 100},
                                           ScoreHomingCase{"LargeScoreFrom150Above", ItemKindLargeScore, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// 340 px below and 120 px across keeps the item far outside 88, so after 10 updates it is still
// falling straight with velY 1.0.
TEST_F(ItemTest, ScoreItemsDoNotHomeFromFarAway) {
    PlaceShip(320, 400);
    SpawnItem(200, 60, ItemKindScore, 0, 0);
    for (int u = 0; u < 10; ++u) UpdateItems();
    EXPECT_EQ(itemPool[0].homing, 0);
    EXPECT_NEAR(itemPool[0].velY, 1.0, 1e-9);
}

struct ShipDownCase {
    const char* name;
    int32_t kind;
    double secondVelY;  // the update after the ship went down
};

class ShipDownTest : public BulletFieldTest, public ::testing::WithParamInterface<ShipDownCase> {};

// Homing is forced on so the first update already flies at 8. Losing the ship then drops homing
// and sets the velocity to (0, 1), and the next update moves exactly 1 px.
TEST_P(ShipDownTest, HomingItemsFallStraightAtOnePixelWhenTheShipGoesDown) {
    const ShipDownCase& c = GetParam();
    PlaceShip(320, 400);
    SpawnItem(320, 340, c.kind, 0, 0);
    Item& item = itemPool[0];
    itemPool[0].homing = 1;
    UpdateItems();
    ASSERT_NEAR(std::hypot(item.velX, item.velY), 8, 1e-9);
    player.alive = 0;
    UpdateItems();
    EXPECT_EQ(item.homing, 0);
    EXPECT_EQ(item.velX, 0);
    EXPECT_EQ(item.velY, 1);
    double y = item.posY;
    UpdateItems();
    EXPECT_EQ(item.posY, y + 1);
    EXPECT_DOUBLE_EQ(item.velY, c.secondVelY);
}

// The small score item picks up its 0.1 gain again (1.1). The score item stays at 1.
INSTANTIATE_TEST_SUITE_P(Kinds, ShipDownTest,
                         ::testing::Values(ShipDownCase{"SmallScoreAcceleratesAgain", ItemKindSmallScore, 1.1},
                                           // Near the downed ship it keeps wanting to home and keeps falling at 1.
                                           ShipDownCase{"ScoreNearTheShip", ItemKindScore, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
    const char* name;
    int32_t kind;
    double angle;
};

class BounceTest : public BulletFieldTest, public ::testing::WithParamInterface<BounceCase> {};

// A power or bomb item thrown at speed 3 stays active for 1600 updates, turning back at least six
// times on each axis. After that its velocity is fixed until it leaves the field, within 300
// updates, and its slot is cleared.
TEST_P(BounceTest, BouncesInsideTheFieldFor1600FramesThenDriftsOut) {
    const BounceCase& c = GetParam();
    SpawnItem(320, 240, c.kind, c.angle, 3);
    Item& item = itemPool[0];
    int flipsX = 0, flipsY = 0;
    for (int u = 1; u <= 1600; ++u) {
        double vx = item.velX, vy = item.velY;
        UpdateItems();
        ASSERT_EQ(item.active, 1) << "update " << u;
        flipsX += item.velX != vx;
        flipsY += item.velY != vy;
        // Reflected on the frame it crosses a side; clamped top and bottom.
        ASSERT_GE(item.posX, 170 - 3);
        ASSERT_LE(item.posX + 48, 470 + 3);
        ASSERT_GE(item.posY, 40);
        ASSERT_LE(item.posY + 48, 440);
    }
    EXPECT_GT(flipsX, 5);
    EXPECT_GT(flipsY, 5);
    EXPECT_EQ(item.motionCounter, 1600);
    double vx = item.velX, vy = item.velY;
    int u = 0;
    while (item.active == 1 && u < 300) {
        UpdateItems();
        ++u;
        if (item.active == 1) {
            EXPECT_EQ(item.velX, vx);
            EXPECT_EQ(item.velY, vy);
        }
    }
    EXPECT_EQ(item.active, 0);
    EXPECT_TRUE(IsClearItem(item));
}

INSTANTIATE_TEST_SUITE_P(Throws, BounceTest,
                         ::testing::Values(BounceCase{"PowerAt45", ItemKindPower, 45},
                                           BounceCase{"BombAt135", ItemKindBomb, 135}),
                         [](const auto& info) { return std::string(info.param.name); });

// posX moves by the velocity from before the update, and the new velX is 0.4 × cos(4m). So the
// sway advances 4 degrees per update while the fall stays at 1 px.
TEST_F(ItemTest, ExtraLifeSwaysAsItFallsAtOnePixel) {
    SpawnItem(320, 100, ItemKindExtend, 0, 0);
    Item& item = itemPool[0];
    for (int m = 0; m < 50; ++m) {
        double x = item.posX, vx = item.velX, vy = item.velY;
        UpdateItems();
        EXPECT_EQ(item.posX, x + vx);
        EXPECT_DOUBLE_EQ(item.velX, 0.4 * GetCosDegrees(4 * m));
        EXPECT_EQ(item.velY, 1);
        // The first update is skipped because the spawn velocity is 0, speed 0 being passed to
        // SpawnItem.
        if (m > 0) {
            EXPECT_EQ(vy, 1);
        }
    }
    EXPECT_EQ(item.motionCounter, 50);
}

struct CullCase {
    const char* name;
    int32_t kind;
    double centerX, centerY;
    bool stays;
};

class ItemCullTest : public BulletFieldTest, public ::testing::WithParamInterface<CullCase> {};

// The ship at y 1000 keeps every item from homing, and motionCounter 1600 skips the bouncing. One
// update then shows whether the border rules keep the item. Score items stay far left, far right
// and above the screen. Every kind is removed below a centre of 464, i.e. box top 440. Power, bomb
// and extend items are removed beyond centres 146 and 494 (170 − 24 and 470 + 24) and above centre
// −24.
TEST_P(ItemCullTest, ScoreItemsLeaveOnlyThroughTheBottom) {
    const CullCase& c = GetParam();
    PlaceShip(320, 1000);  // far away: nothing homes
    SpawnItem(c.centerX, c.centerY, c.kind, 0, 0);
    Item& item = itemPool[0];
    item.motionCounter = 1600;  // bouncing over: the border rules alone
    UpdateItems();
    EXPECT_EQ(item.active, c.stays ? 1 : 0);
}

// 48 x 48 items centred at x have their box from x - 24 to x + 24.
INSTANTIATE_TEST_SUITE_P(
    Borders, ItemCullTest,
    ::testing::Values(CullCase{"ScoreFarLeftStays", ItemKindScore, 100, 200, true},
                      CullCase{"ScoreFarRightStays", ItemKindScore, 560, 200, true},
                      CullCase{"SmallScoreAboveTheScreenStays", ItemKindSmallScore, 300, -40, true},
                      CullCase{"ScoreOnTheBottomStays", ItemKindScore, 300, 464, true},
                      CullCase{"ScoreBelowGoes", ItemKindScore, 300, 464.5, false},
                      CullCase{"LargeScoreBelowGoes", ItemKindLargeScore, 300, 470, false},
                      CullCase{"PowerTouchingLeftStays", ItemKindPower, 146, 200, true},
                      CullCase{"PowerLeftGoes", ItemKindPower, 145.5, 200, false},
                      CullCase{"BombRightGoes", ItemKindBomb, 494.5, 200, false},
                      CullCase{"BombTouchingRightStays", ItemKindBomb, 494, 200, true},
                      CullCase{"PowerAboveGoes", ItemKindPower, 300, -24.5, false},
                      CullCase{"ExtendAboveGoes", ItemKindExtend, 300, -24.5, false},
                      CullCase{"ExtendTouchingTopStays", ItemKindExtend, 300, -24, true},
                      CullCase{"ExtendBelowGoes", ItemKindExtend, 300, 464.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawing: the frame of each kind and the turning large score item.
class ItemDrawTest : public PoolDrawTest {
protected:
    // Gives the score and large score picture tables the base handles 200 and 500, so a drawn
    // handle shows both kind and frame, e.g. 202 is the score item's third frame.
    void SetUp() override {
        PoolDrawTest::SetUp();
        StandIn(scoreItemImages, 200);
        StandIn(largeScoreItemImages, 500);
    }
};

struct ItemDrawCase {
    const char* name;
    int32_t kind;
    int32_t animCounter;
    int expectedImage;  // 0: nothing drawn
    double angleDegrees;
};

class ItemPictureTest : public ItemDrawTest, public ::testing::WithParamInterface<ItemDrawCase> {};

// The centre (300.9, 200.6) is drawn at (300, 200), truncated, at scale 1, with the angle
// converted from degrees to radians.
TEST_P(ItemPictureTest, DrawsTheFrameOfItsKindOnTheTruncatedCentre) {
    const ItemDrawCase& c = GetParam();
    SpawnItem(300.9, 200.6, c.kind, 0, 0);
    itemPool[0].animCounter = c.animCounter;
    platformSeams.draws.clear();
    itemPool[0].DrawItem();
    std::vector<DrawCall> draws = RotatedDraws();
    if (c.expectedImage == 0) {
        EXPECT_TRUE(draws.empty());
        return;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, c.expectedImage);
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[0].y, 200);
    EXPECT_EQ(draws[0].scale, 1.0);
    EXPECT_DOUBLE_EQ(draws[0].angle, c.angleDegrees * kGamePi / 180);
}

// A score item changes frame every 6 draws: 17 / 6 = 2 gives 202, and 73 / 6 = 12 wraps back to
// 200. A large score item changes every 2 draws (5 / 2 = 2 gives 502) and turns 4 degrees per draw
// (13 → 52°, 5 → 20°). At 13 draws its frame has wrapped back to 500.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemPictureTest,
    ::testing::Values(ItemDrawCase{"ScoreFirstFrame", ItemKindScore, 0, 200, 0},
                      ItemDrawCase{"ScoreSixDrawsAFrame", ItemKindScore, 17, 202, 0},
                      ItemDrawCase{"ScoreWrapsAfterTwelve", ItemKindScore, 73, 200, 0},
                      ItemDrawCase{"LargeScoreTurnsFourDegreesAFrame", ItemKindLargeScore, 13, 500, 52},
                      ItemDrawCase{"LargeScoreTwoDrawsAFrame", ItemKindLargeScore, 5, 502, 20},
                      ItemDrawCase{"UnknownKindDrawsNothing", 9, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 5 was never spawned, so an inactive slot must draw nothing.
TEST_F(ItemDrawTest, AFreeSlotDrawsNothing) {
    itemPool[5].DrawItem();
    EXPECT_TRUE(RotatedDraws().empty());
}

}  // namespace
