// What the removal of an enemy pays and leaves: items, thrown carriers'
// items, wreckage, explosions with their random draws, score, the flags of
// the stage, the parts of a mid-boss, the gauge, and the extra boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/bullet_fixture.h"
#include "support/combat_fixture.h"

namespace {

// Every kill test below derives from this empty fixture, so they all share CombatTest's setup.
class EnemyKillTest : public CombatTest {};

// Counts each recorded sound call whose op is a play, of any sound; the comparison adds 1 or 0.
// Tests use it to prove that exactly one sound played, or none.
int CountSoundPlaysOfAnyKind() {
    int plays = 0;
    for (const SoundCall& call : platformSeams.sounds) plays += call.op == SoundOpPlay;
    return plays;
}

// Collects pointers to items whose active flag is exactly 1, in pool order. The scatter test
// relies on that order to pair items[k] with the k-th ring angle.
std::vector<const Item*> LiveItems() {
    std::vector<const Item*> items;
    for (const Item& item : itemPool)
        if (item.active == 1) items.push_back(&item);
    return items;
}

// Collects pointers to live effects in pool order. The explosion tests rely on that order to pair
// effects[k] with the k-th replayed random draw.
std::vector<const Effect*> LiveEffects() {
    std::vector<const Effect*> effects;
    for (const Effect& effect : effectPool)
        if (effect.active == 1) effects.push_back(&effect);
    return effects;
}

// A small fighter is 64 x 64 with 30 hit points, so its centre sits at (150 + 170, 100 + 40) =
// (320, 140), the same playfield offset the spawn tests show. Its kill leaves one score item on
// that centre, one explosion with three small ones, one explosion sound, and a killScore of 3 x 30
// = 90.
TEST_F(EnemyKillTest, AKillOnScreenPaysItsItemExplosionAndScore) {
    Enemy& e = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);  // centre (320, 140)
    e.KillEnemy();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.enemyType, 0);  // the record is cleared
    EXPECT_EQ(e.screenState, 0);
    std::vector<const Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemKind, ItemKindScore);
    EXPECT_DOUBLE_EQ(items[0]->centerX, 320);
    EXPECT_DOUBLE_EQ(items[0]->centerY, 140);
    EXPECT_EQ(CountLiveEffects(EffectKindExplosion), 1);
    EXPECT_EQ(CountLiveEffects(EffectKindSmallExplosion), 3);
    EXPECT_EQ(CountSoundPlays(SoundEffectEnemyExplosion), 1);
    EXPECT_EQ(player.score, 90);  // three points per hit point
}

class OffScreenRemovalTest : public EnemyKillTest, public ::testing::WithParamInterface<int32_t> {};

// An enemy that is still pending or has already exited is removed without pay: no item, effect,
// sound or score. Its record is still cleared exactly as on a paid kill.
TEST_P(OffScreenRemovalTest, PaysNothingAndClearsTheRecord) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeSpreadGunship);
    // Overriding screenState after an on-screen spawn is what selects the unpaid path.
    e.screenState = GetParam();
    e.KillEnemy();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.enemyType, 0);
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(CountSoundPlaysOfAnyKind(), 0);
    EXPECT_EQ(player.score, 0);
}

INSTANTIATE_TEST_SUITE_P(States, OffScreenRemovalTest,
                         ::testing::Values(EnemyScreenStatePending, EnemyScreenStateExited));

// One carrier kill: the carrier type, the ship's Y, the kind of item the carrier throws, and the
// throw angle in degrees.
struct CarrierCase {
    const char* name;
    int32_t type;
    double shipY;
    int32_t kind;
    double angle;
};

class CarrierTest : public EnemyKillTest, public ::testing::WithParamInterface<CarrierCase> {};

// Each carrier leaves five score items plus one power or bomb item. That item starts on the
// enemy's centre and moves at speed 3. A ship Y of 149 or 60 gives 45 degrees, and 150 or 400
// gives 135. Both angles give the same velY, while velX changes sign.
TEST_P(CarrierTest, ThrowsItsItemAwayFromTheShip) {
    const CarrierCase& c = GetParam();
    // The ship's X of 320 is the same as the item's X, so only the ship's Y decides the angle.
    PlaceShip(320, c.shipY);
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.KillEnemy();
    EXPECT_EQ(CountLiveItems(ItemKindScore), 5);
    ASSERT_EQ(CountLiveItems(c.kind), 1);
    for (const Item* item : LiveItems()) {
        if (item->itemKind != c.kind) continue;
        // The factor is pi/180 at single precision and turns degrees into radians. At 45 degrees,
        // velX = velY = 3 x 0.7071, about 2.1213.
        EXPECT_NEAR(item->velX, 3 * std::cos(c.angle * 0.017453293005625408), 1e-9);
        EXPECT_NEAR(item->velY, 3 * std::sin(c.angle * 0.017453293005625408), 1e-9);
        EXPECT_DOUBLE_EQ(item->centerX, 320);
        EXPECT_DOUBLE_EQ(item->centerY, 190);
    }
}

// The 149 and 150 pair pins the boundary for the power carrier.
INSTANTIATE_TEST_SUITE_P(Carriers, CarrierTest,
                         ::testing::Values(CarrierCase{"PowerShipHigh", EnemyTypePowerCarrier, 149, ItemKindPower, 45},
                                           CarrierCase{"PowerShipLow", EnemyTypePowerCarrier, 150, ItemKindPower, 135},
                                           CarrierCase{"BombShipHigh", EnemyTypeBombCarrier, 60, ItemKindBomb, 45},
                                           CarrierCase{"BombShipLow", EnemyTypeBombCarrier, 400, ItemKindBomb, 135}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ground vehicle's type and the number of wreckage pieces its death should leave.
struct WreckageCase {
    int32_t type;
    int pieces;
};

class WreckageTest : public EnemyKillTest, public ::testing::WithParamInterface<WreckageCase> {};

// A heavy tank leaves 19 wreckage pieces: one on its centre, plus two rings of radius 64 and 32 at
// 0, 40, ..., 320 degrees (9 angles x 2 = 18). A ground cannon or light tank leaves one piece on
// its centre, and a burst craft leaves none.
TEST_P(WreckageTest, GroundVehiclesLeaveWreckageWhereTheyDie) {
    Enemy& e = SpawnOnScreen(150, 150, GetParam().type);  // centre (320, 190)
    e.KillEnemy();
    std::vector<std::pair<double, double>> found, wanted;
    // Each piece's centre is worked out from its position and size, because a spawn leaves centerX
    // and centerY at zero until its first update.
    for (const Enemy& w : enemyPool)
        if (w.active == 1 && w.enemyType == EnemyTypeWreckage)
            found.push_back({w.posX + w.width / 2, w.posY + w.height / 2});
    ASSERT_EQ(static_cast<int>(found.size()), GetParam().pieces);
    // Only the heavy tank's case builds the rings; a steps from 0 to 320 in 40s, giving 9 angles.
    if (GetParam().pieces == 19) {
        for (int a = 0; a <= 320; a += 40)
            for (double r : {64.0, 32.0}) wanted.push_back({320 + r * GetCosDegrees(a), 190 + r * GetSinDegrees(a)});
    }
    if (GetParam().pieces > 0) wanted.push_back({320, 190});
    // Sorting both lists makes the match independent of which slots the pieces took.
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].first, wanted[i].first, 1e-9);
        EXPECT_NEAR(found[i].second, wanted[i].second, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, WreckageTest,
                         ::testing::Values(WreckageCase{EnemyTypeHeavyTank, 19}, WreckageCase{EnemyTypeGroundCannon, 1},
                                           WreckageCase{EnemyTypeLightTank, 1}, WreckageCase{EnemyTypeBurstCraft, 0}));

struct MidBossFlagCase {
    int32_t type;
    int32_t midBossKilled;
};

class MidBossFlagTest : public EnemyKillTest, public ::testing::WithParamInterface<MidBossFlagCase> {};

// Only MidBoss1 to MidBoss4 set midBossKilled to 1. MidBoss5, a boss and an ordinary enemy leave
// it at 0.
TEST_P(MidBossFlagTest, TheFirstFourMidBossesMarkTheirKill) {
    Enemy& e = SpawnOnScreen(150, 150, GetParam().type);
    e.KillEnemy();
    EXPECT_EQ(stageState.midBossKilled, GetParam().midBossKilled);
}

INSTANTIATE_TEST_SUITE_P(Types, MidBossFlagTest,
                         ::testing::Values(MidBossFlagCase{EnemyTypeMidBoss1, 1}, MidBossFlagCase{EnemyTypeMidBoss2, 1},
                                           MidBossFlagCase{EnemyTypeMidBoss3, 1}, MidBossFlagCase{EnemyTypeMidBoss4, 1},
                                           MidBossFlagCase{EnemyTypeMidBoss5, 0}, MidBossFlagCase{EnemyTypeBoss1, 0},
                                           MidBossFlagCase{EnemyTypeSpreadGunship, 0}));

struct InvincibilityCase {
    int32_t type;
    int32_t before, after;
};

class KillInvincibilityTest : public EnemyKillTest, public ::testing::WithParamInterface<InvincibilityCase> {};

// A mid-boss or boss kill raises the ship's invincibleTimer to 180 when it is lower: 0 becomes 180
// and 10 becomes 180. A timer of 300 stays at 300, and an ordinary kill leaves 0 alone.
TEST_P(KillInvincibilityTest, BringingDownAMidBossOrBossShieldsTheShip) {
    // The timer is set before the spawn, so only the kill can change it.
    player.invincibleTimer = GetParam().before;
    Enemy& e = SpawnOnScreen(150, 150, GetParam().type);
    e.KillEnemy();
    EXPECT_EQ(player.invincibleTimer, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Types, KillInvincibilityTest,
                         ::testing::Values(InvincibilityCase{EnemyTypeMidBoss2, 0, 180},
                                           InvincibilityCase{EnemyTypeBoss3, 10, 180},
                                           InvincibilityCase{EnemyTypeBoss3, 300, 300},
                                           InvincibilityCase{EnemyTypeSpreadGunship, 0, 0}));

class MidBoss5RemovalTest : public EnemyKillTest, public ::testing::WithParamInterface<int32_t> {};

// Removing MidBoss5 in any screen state starts the second part of stage five. That includes
// pending and exited, which pay nothing elsewhere. The removal sets stage5Part, backgroundMode and
// scrollMode to 1, restarts stageFrame at 0 and turns the boss gauge off.
TEST_P(MidBoss5RemovalTest, AnyRemovalStartsTheSecondPartOfStageFive) {
    stageState.stage = 5;
    // A non-zero frame makes the restart at 0 visible.
    stageState.stageFrame = 2345;
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeMidBoss5);
    e.screenState = GetParam();
    e.KillEnemy();
    EXPECT_EQ(stageState.stage5Part, 1);
    EXPECT_EQ(stageState.stageFrame, 0);
    EXPECT_EQ(stageState.backgroundMode, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(bossGauge.active, 0);
}

INSTANTIATE_TEST_SUITE_P(States, MidBoss5RemovalTest,
                         ::testing::Values(EnemyScreenStatePending, EnemyScreenStateOnScreen, EnemyScreenStateExited));

// Killing MidBoss1 also removes both of its parts. The parts pay no items and make no explosions
// of their own. The only explosion is the mid-boss's group of 19 large blasts, with one
// large-explosion sound. The kill also turns the gauge off.
TEST_F(EnemyKillTest, AMidBossTakesItsPartsWithItSilently) {
    Enemy& boss = SpawnOnScreen(150, 150, EnemyTypeMidBoss1);  // 32 large score items, on 33 places
    Enemy& left = SpawnPartOnScreen(100, 150, EnemyTypeMidBoss1LeftPart, boss);
    Enemy& right = SpawnPartOnScreen(200, 150, EnemyTypeMidBoss1RightPart, boss);
    boss.KillEnemy();
    EXPECT_EQ(left.active, 0);
    EXPECT_EQ(right.active, 0);
    // A request for 32 items steps 360 / 32 = 11 degrees, and 0, 11, ..., 352 gives 33 places.
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 33);
    EXPECT_EQ(CountLiveItems(ItemKindScore), 0);  // the parts' own items
    EXPECT_EQ(CountLiveEffects(), 19);            // the mid-boss's explosion only
    EXPECT_EQ(CountSoundPlays(SoundEffectLargeExplosion), 1);
    EXPECT_EQ(bossGauge.active, 0);
}

struct PartKillCase {
    const char* name;
    int32_t parentType;
    int32_t partType;
    int32_t partsLeftBefore;
    bool staleParent;  // the parent's slot holds another enemy by now
    int32_t partsLeftAfter;
    int32_t parentShotCounter;  // after the kill; 5 before
};

class PartKillTest : public EnemyKillTest, public ::testing::WithParamInterface<PartKillCase> {};

// A part that is shot down takes one from its parent's partsLeft, but only while the parent's slot
// still holds the same serial. Zero stays zero. An orbit part also zeroes the parent's
// shotCounter, which restarts its pattern. The part pays its own items and the gauge stays on.
TEST_P(PartKillTest, APartShotDownCountsDownItsParent) {
    const PartKillCase& c = GetParam();
    Enemy& parent = SpawnOnScreen(150, 100, c.parentType);
    Enemy& part = SpawnPartOnScreen(150, 200, c.partType, parent);
    parent.partsLeft = c.partsLeftBefore;
    parent.shotCounter = 5;
    // Bumping the serial stands for the parent's slot now holding another enemy, so the part must
    // leave that enemy untouched.
    if (c.staleParent) parent.serial += 1;
    // dropCount is read before the kill clears the part's record.
    const int32_t items = part.dropCount;
    part.KillEnemy();
    EXPECT_EQ(part.active, 0);
    EXPECT_EQ(parent.active, 1);
    EXPECT_EQ(parent.partsLeft, c.partsLeftAfter);
    EXPECT_EQ(parent.shotCounter, c.parentShotCounter);
    EXPECT_EQ(CountLiveItems(), items);  // paid like any enemy shot down
    EXPECT_EQ(bossGauge.active, 1);      // the mid-boss's gauge stays
}

// NoneLeft shows that partsLeft does not go below zero. StaleParent shows that neither counter
// changes when the serial no longer matches.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartKillTest,
    ::testing::Values(PartKillCase{"SidePart", EnemyTypeMidBoss1, EnemyTypeMidBoss1LeftPart, 2, false, 1, 5},
                      PartKillCase{"OrbitPartRestartsThePattern", EnemyTypeMidBoss2, EnemyTypeMidBoss2OrbitPart, 4,
                                   false, 3, 0},
                      PartKillCase{"LastPart", EnemyTypeMidBoss3, EnemyTypeMidBoss3LowerRightPart, 1, false, 0, 5},
                      PartKillCase{"NoneLeft", EnemyTypeMidBoss3, EnemyTypeMidBoss3LowerRightPart, 0, false, 0, 5},
                      PartKillCase{"StaleParent", EnemyTypeMidBoss2, EnemyTypeMidBoss2OrbitPart, 4, true, 4, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// KillEnemyParts removes every part carrying the given serial and leaves other parents' parts
// alone. Removed parts pay no items or score. With a first argument of 1 each part explodes as
// craft do, so two parts give 2 x 10 = 20 effects. With 0 the parts go silently.
TEST_F(EnemyKillTest, KillEnemyPartsRemovesOnlyThatSerialWithOrWithoutExplosions) {
    Enemy& a = SpawnOnScreen(100, 100, EnemyTypeMidBoss3);
    Enemy& b = SpawnOnScreen(200, 100, EnemyTypeMidBoss3);
    Enemy& a1 = SpawnPartOnScreen(80, 100, EnemyTypeMidBoss3UpperLeftPart, a);
    Enemy& a2 = SpawnPartOnScreen(120, 100, EnemyTypeMidBoss3UpperRightPart, a);
    Enemy& b1 = SpawnPartOnScreen(200, 100, EnemyTypeMidBoss3UpperLeftPart, b);
    a.KillEnemyParts(1, a.serial);
    EXPECT_EQ(a1.active, 0);
    EXPECT_EQ(a2.active, 0);
    EXPECT_EQ(b1.active, 1);
    EXPECT_EQ(CountLiveEffects(), 20);  // a large blast and nine explosions each
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(player.score, 0);
    // Argument 0 removes b1 without adding any effect, so the count stays at 20.
    b.KillEnemyParts(0, b.serial);
    EXPECT_EQ(b1.active, 0);
    EXPECT_EQ(CountLiveEffects(), 20);
}

// KillOtherEnemies pays every enemy except the one in the keeper's slot, even one still pending.
// The small fighter gives 1 score item and 90 points. The gunship gives 10 large score items and 3
// x 1300 = 3900 points. The keeper stays active.
TEST_F(EnemyKillTest, KillOtherEnemiesPaysEveryOneButTheKeeperInFull) {
    Enemy& keeper = SpawnOnScreen(150, 50, EnemyTypeMidBoss5);
    Enemy& pending = SpawnOnScreen(100, 150, EnemyTypeSmallFighter);
    pending.screenState = EnemyScreenStatePending;  // not yet on screen, paid all the same
    Enemy& gunship = SpawnOnScreen(150, 250, EnemyTypeSpreadGunship);
    KillOtherEnemies(keeper.slotIndex);
    EXPECT_EQ(keeper.active, 1);
    EXPECT_EQ(pending.active, 0);
    EXPECT_EQ(gunship.active, 0);
    EXPECT_EQ(CountLiveItems(ItemKindScore), 1);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 10);
    EXPECT_EQ(player.score, 90 + 3900);
}

struct StageClearCase {
    const char* name;
    int32_t type;
    int32_t difficulty;
    int32_t extraBossSpawned;
    int32_t screenState;
    int32_t stageClear;
};

class StageClearRuleTest : public EnemyKillTest, public ::testing::WithParamInterface<StageClearCase> {};

// Boss1 to Boss4 clear the stage on any difficulty tested, and Boss5 never does. Boss6 clears
// except on Hell or Doom once the extra boss has spawned, and Boss7 clears. Boss1 clears even when
// it exits unpaid. A mid-boss or an ordinary enemy never clears the stage.
TEST_P(StageClearRuleTest, ABossKillClearsTheStageByItsType) {
    const StageClearCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    stageState.extraBossSpawned = c.extraBossSpawned;
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.screenState = c.screenState;
    e.KillEnemy();
    EXPECT_EQ(stageClearPanel.stageClear, c.stageClear);
}

// Short alias that keeps the table rows narrow.
constexpr int32_t On = EnemyScreenStateOnScreen;

INSTANTIATE_TEST_SUITE_P(
    Bosses, StageClearRuleTest,
    ::testing::Values(StageClearCase{"Boss1Heaven", EnemyTypeBoss1, DifficultyHeaven, 0, On, 1},
                      StageClearCase{"Boss2Original", EnemyTypeBoss2, DifficultyOriginal, 0, On, 1},
                      StageClearCase{"Boss3Hell", EnemyTypeBoss3, DifficultyHell, 0, On, 1},
                      StageClearCase{"Boss4Doom", EnemyTypeBoss4, DifficultyDoom, 0, On, 1},
                      StageClearCase{"Boss5Original", EnemyTypeBoss5, DifficultyOriginal, 0, On, 0},
                      StageClearCase{"Boss5Doom", EnemyTypeBoss5, DifficultyDoom, 0, On, 0},
                      StageClearCase{"Boss6OriginalEvenWithTheFlag", EnemyTypeBoss6, DifficultyOriginal, 1, On, 1},
                      StageClearCase{"Boss6HellAlone", EnemyTypeBoss6, DifficultyHell, 0, On, 1},
                      StageClearCase{"Boss6HellExtraBossCame", EnemyTypeBoss6, DifficultyHell, 1, On, 0},
                      StageClearCase{"Boss6DoomExtraBossCame", EnemyTypeBoss6, DifficultyDoom, 1, On, 0},
                      StageClearCase{"Boss7Hell", EnemyTypeBoss7, DifficultyHell, 1, On, 1},
                      StageClearCase{"Boss1LeavingUnpaid", EnemyTypeBoss1, DifficultyOriginal, 0,
                                     EnemyScreenStateExited, 1},
                      StageClearCase{"MidBoss1", EnemyTypeMidBoss1, DifficultyOriginal, 0, On, 0},
                      StageClearCase{"Gunship", EnemyTypeSpreadGunship, DifficultyOriginal, 0, On, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A boss killed by its time limit scatters no items but still explodes with 19 large blasts and
// clears the stage. Unlike a mid-boss, its removal leaves the gauge on.
TEST_F(EnemyKillTest, ABossDeadByTimeOutDropsNothingButExplodesAndClears) {
    Enemy& boss = SpawnOnScreen(150, 150, EnemyTypeBoss1);
    boss.timedOut = 1;
    boss.KillEnemy();
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(CountLiveEffects(EffectKindLargeExplosion), 19);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    EXPECT_EQ(bossGauge.active, 1);  // a boss's removal leaves the gauge on
}

// ----- items in a ring -----

struct ScatterCase {
    // Number of items asked of ScatterEnemyItems; zero or negative asks for nothing.
    int count;
    // Number of items actually placed, which can exceed the request because the whole-degree step
    // fills the circle.
    int items;
    // Ring radius expected for that count.
    double radius;
};

class ScatterTest : public EnemyKillTest, public ::testing::WithParamInterface<ScatterCase> {};

// Items are placed at rest on a ring around the centre, every max(1, 360 / count) whole degrees
// from 0 until the circle is full. The radius grows with the count: 0 for one item, 24 for 2 or 3,
// 48 for 4 to 9, and 80 from 10 up. For example, 7 items step 51 degrees, and 0..357 gives 8
// places.
TEST_P(ScatterTest, ItemsStartOnARingAtWholeDegreeSteps) {
    const ScatterCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeSmallFighter);  // centre (320, 190)
    e.ScatterEnemyItems(c.count, ItemKindSmallScore);
    std::vector<const Item*> items = LiveItems();
    ASSERT_EQ(static_cast<int>(items.size()), c.items);
    // Integer division, as in the placement. A single item uses step 0, so it lies on the centre
    // at radius 0.
    const int step = c.count > 1 ? std::max(1, 360 / c.count) : 0;
    for (size_t k = 0; k < items.size(); ++k) {
        // The k-th live item is expected at the k-th step, so items must land in pool order by
        // angle.
        const double a = static_cast<double>(step) * static_cast<double>(k);
        EXPECT_NEAR(items[k]->centerX, 320 + c.radius * GetCosDegrees(a), 1e-9) << "item " << k;
        EXPECT_NEAR(items[k]->centerY, 190 + c.radius * GetSinDegrees(a), 1e-9) << "item " << k;
        EXPECT_EQ(items[k]->velX, 0);
        EXPECT_EQ(items[k]->velY, 0);
        EXPECT_EQ(items[k]->itemKind, ItemKindSmallScore);
    }
}

// 16 steps 22 degrees to give 17 places, and 40 steps 9 degrees to give exactly 40. For 500, 360 /
// 500 is 0, which is raised to 1, so 360 places.
INSTANTIATE_TEST_SUITE_P(Counts, ScatterTest,
                         ::testing::Values(ScatterCase{-2, 0, 0}, ScatterCase{0, 0, 0}, ScatterCase{1, 1, 0},
                                           ScatterCase{2, 2, 24}, ScatterCase{3, 3, 24}, ScatterCase{4, 4, 48},
                                           ScatterCase{7, 8, 48}, ScatterCase{9, 9, 48}, ScatterCase{10, 10, 80},
                                           ScatterCase{16, 17, 80}, ScatterCase{32, 33, 80}, ScatterCase{40, 40, 80},
                                           // More than 360 still steps a degree at a time instead of hanging.
                                           ScatterCase{500, 360, 80}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -2 becomes Minus2.
                             int n = info.param.count;
                             return n < 0 ? "Minus" + std::to_string(-n) : "Count" + std::to_string(n);
                         });

// A timed-out enemy scatters nothing, even when asked for 32 large score items.
TEST_F(EnemyKillTest, ATimedOutEnemyScattersNothing) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeMidBoss4);
    e.timedOut = 1;
    e.ScatterEnemyItems(32, ItemKindLargeScore);
    EXPECT_EQ(CountLiveItems(), 0);
}

// DropEnemyItem places exactly one item of the given kind, at rest on the enemy's centre.
TEST_F(EnemyKillTest, DropEnemyItemLeavesOneItemAtRestOnTheCentre) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeStage4Battleship);
    e.DropEnemyItem(ItemKindLargeScore);
    std::vector<const Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemKind, ItemKindLargeScore);
    EXPECT_DOUBLE_EQ(items[0]->centerX, 320);
    EXPECT_DOUBLE_EQ(items[0]->centerY, 190);
    EXPECT_EQ(items[0]->velY, 0);
}

// ----- explosions -----

struct ExplosionCase {
    const char* name;
    int32_t type;
    // The one sound ExplodeEnemy should play.
    int32_t sound;  // -1: none
    // How many random draws the explosion uses, checked by advancing the seed.
    int draws;
    int explosions, largeExplosions, smallExplosions, debris, flashes;
};

class ExplosionTest : public EnemyKillTest, public ::testing::WithParamInterface<ExplosionCase> {};

// Each explosion group makes a fixed mix of effect kinds, plays one sound and uses a fixed number
// of random draws. A fighter's 6 draws are 3 puffs x 2. A craft's 27 are 9 blasts x 3. A ring's 9
// are one per step. Boss6 and Boss7 use 144 = 36 pairs x 2 pieces x 2 draws.
TEST_P(ExplosionTest, EachGroupHasItsSoundEffectsAndRandomDraws) {
    const ExplosionCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    // The seed is taken after the spawn, so only ExplodeEnemy's draws are counted.
    const int32_t seed = randomSeed;
    e.ExplodeEnemy();
    EXPECT_EQ(randomSeed, AdvanceSeed(seed, c.draws));
    EXPECT_EQ(CountLiveEffects(EffectKindExplosion), c.explosions);
    EXPECT_EQ(CountLiveEffects(EffectKindLargeExplosion), c.largeExplosions);
    EXPECT_EQ(CountLiveEffects(EffectKindSmallExplosion), c.smallExplosions);
    EXPECT_EQ(CountLiveEffects(EffectKindDebris), c.debris);
    EXPECT_EQ(CountLiveEffects(EffectKindSlowWhiteFlash), c.flashes);
    // The total must equal the sum of the five kinds, so no other kind of effect appears.
    EXPECT_EQ(CountLiveEffects(), c.explosions + c.largeExplosions + c.smallExplosions + c.debris + c.flashes);
    // At most one sound of any kind; Wreckage and GroundDecoration play none.
    EXPECT_EQ(CountSoundPlaysOfAnyKind(), c.sound >= 0 ? 1 : 0);
    if (c.sound >= 0) {
        EXPECT_EQ(CountSoundPlays(c.sound), 1);
    }
}

// Wreckage and ground decoration explode with no effects, sound or draws.
INSTANTIATE_TEST_SUITE_P(
    Groups, ExplosionTest,
    ::testing::Values(
        ExplosionCase{"SmallFighter", EnemyTypeSmallFighter, SoundEffectEnemyExplosion, 6, 1, 0, 3, 0, 0},
        ExplosionCase{"Mine", EnemyTypeMine, SoundEffectEnemyExplosion, 6, 1, 0, 3, 0, 0},
        ExplosionCase{"SpreadGunship", EnemyTypeSpreadGunship, SoundEffectLargeExplosion, 9, 0, 10, 0, 0, 0},
        ExplosionCase{"Stage4Battleship", EnemyTypeStage4Battleship, SoundEffectLargeExplosion, 9, 0, 10, 0, 0, 0},
        ExplosionCase{"Stage2Battleship", EnemyTypeStage2Battleship, SoundEffectLargeExplosion, 9, 0, 19, 0, 0, 0},
        ExplosionCase{"Stage5Battleship", EnemyTypeStage5Battleship, SoundEffectLargeExplosion, 9, 0, 19, 0, 0, 0},
        ExplosionCase{"BurstCraft", EnemyTypeBurstCraft, SoundEffectLargeExplosion, 27, 9, 1, 0, 0, 0},
        ExplosionCase{"GroundCannon", EnemyTypeGroundCannon, SoundEffectLargeExplosion, 27, 9, 1, 0, 0, 0},
        ExplosionCase{"MidBoss1", EnemyTypeMidBoss1, SoundEffectLargeExplosion, 9, 0, 19, 0, 0, 0},
        ExplosionCase{"Boss5", EnemyTypeBoss5, SoundEffectLargeExplosion, 9, 0, 19, 0, 0, 0},
        ExplosionCase{"Boss6", EnemyTypeBoss6, SoundEffectPlayerExplosion, 144, 0, 0, 0, 72, 1},
        ExplosionCase{"Boss7", EnemyTypeBoss7, SoundEffectPlayerExplosion, 144, 0, 0, 0, 72, 1},
        ExplosionCase{"Wreckage", EnemyTypeWreckage, -1, 0, 0, 0, 0, 0, 0},
        ExplosionCase{"GroundDecoration", EnemyTypeGroundDecoration, -1, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A mid-boss part explodes as a craft does: 27 draws and 9 explosions.
TEST_F(EnemyKillTest, PartsExplodeAsCraft) {
    Enemy& boss = SpawnOnScreen(150, 100, EnemyTypeMidBoss3);
    Enemy& part = SpawnPartOnScreen(150, 200, EnemyTypeMidBoss3LowerLeftPart, boss);
    const int32_t seed = randomSeed;
    part.ExplodeEnemy();
    EXPECT_EQ(randomSeed, AdvanceSeed(seed, 27));
    EXPECT_EQ(CountLiveEffects(EffectKindExplosion), 9);
}

// The velocity an effect was given, as its angle in degrees and its speed.
void ExpectHeading(const Effect& effect, double angle, double speed, int k) {
    EXPECT_NEAR(effect.velX, GetCosDegrees(angle) * speed, 1e-9) << "effect " << k;
    EXPECT_NEAR(effect.velY, speed * GetSinDegrees(angle), 1e-9) << "effect " << k;
}

// A homing fighter makes one explosion followed by three puffs. Puff k flies at speed 1 on heading
// 120k + a - b, where a and b are two GetRandom(60) draws taken in that order.
TEST_F(EnemyKillTest, FighterPuffsFlyAtTheirDrawnAngles) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeHomingFighter);
    // The seed is fixed after the spawn so that resetting it to 10 replays exactly the draws
    // ExplodeEnemy made.
    randomSeed = 10;
    e.ExplodeEnemy();
    std::vector<const Effect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_EQ(effects[0]->effectKind, EffectKindExplosion);
    randomSeed = 10;
    for (int k = 0; k < 3; ++k) {
        int32_t a = GetRandom(60);
        int32_t b = GetRandom(60);
        // Offset by one because effects[0] is the explosion.
        ExpectHeading(*effects[k + 1], 120 * k + a - b, 1, k);
    }
}

// Nine blasts lie on a radius-96 ring at 40k plus one GetRandom(30) draw each, all heading 90
// degrees at speed 1. A tenth blast sits on the centre and does not move.
TEST_F(EnemyKillTest, GunshipBlastsLieOnARingAtDrawnAngles) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeRingCraft);  // centre (320, 190)
    randomSeed = 10;
    e.ExplodeEnemy();
    std::vector<const Effect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 10u);
    randomSeed = 10;
    for (int k = 0; k < 9; ++k) {
        double a = 40 * k + GetRandom(30);
        // Effects are centred on their spawn point, 96 x 96.
        EXPECT_NEAR(effects[k]->posX + 48, 320 + 96 * GetCosDegrees(a), 1e-9) << k;
        EXPECT_NEAR(effects[k]->posY + 48, 190 + 96 * GetSinDegrees(a), 1e-9) << k;
        ExpectHeading(*effects[k], 90, 1, k);
    }
    EXPECT_NEAR(effects[9]->posX + 48, 320, 1e-9);
    // Speed 0 means zero velocity, so the heading is only a formality here.
    ExpectHeading(*effects[9], 270, 0, 9);
}

// After a large blast, nine explosions each take three draws in the order s, a, b. Their speed is
// s / 5 + 1 in integer division, so s = 7 gives 2. Changing the draw order would move every
// heading.
TEST_F(EnemyKillTest, CraftExplosionsSpreadAtWholeNumberSpeeds) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeTwinGunCraft);
    randomSeed = 10;
    e.ExplodeEnemy();
    std::vector<const Effect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 10u);
    EXPECT_EQ(effects[0]->effectKind, EffectKindLargeExplosion);
    randomSeed = 10;
    for (int k = 0; k < 9; ++k) {
        int32_t s = GetRandom(10);
        int32_t a = GetRandom(20);
        int32_t b = GetRandom(20);
        ExpectHeading(*effects[k + 1], 40 * k + a - b, s / 5 + 1, k);
    }
}

// After its first effect, a boss makes nine steps of two blasts, an inner one at radius 80 and an
// outer one at radius 120. Both share one GetRandom(30) draw j. The inner blast stays still, while
// the outer one heads 40k degrees at speed 1.
TEST_F(EnemyKillTest, BossRingsShareOneDrawPerStep) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeBoss2);  // centre (320, 190)
    randomSeed = 10;
    e.ExplodeEnemy();
    std::vector<const Effect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 19u);
    randomSeed = 10;
    for (int k = 0; k < 9; ++k) {
        int32_t j = GetRandom(30);
        const Effect& inner = *effects[1 + 2 * k];
        const Effect& outer = *effects[2 + 2 * k];
        EXPECT_NEAR(inner.posX + 48, 320 + 80 * GetCosDegrees(40 * k), 1e-9) << k;
        EXPECT_NEAR(inner.posY + 48, 190 + 80 * GetSinDegrees(40 * k + j), 1e-9) << k;
        EXPECT_NEAR(outer.posX + 48, 320 + 120 * GetCosDegrees(40 * k), 1e-9) << k;
        EXPECT_NEAR(outer.posY + 48, 190 + 120 * GetSinDegrees(40 * k + j), 1e-9) << k;
        ExpectHeading(inner, 0, 0, k);
        ExpectHeading(outer, 40 * k, 1, k);
    }
}

// Boss7 makes a slow white flash and then 36 pairs of debris. Each piece draws s and then a, and
// flies at heading 10k + a. The first piece's speed is s / 10.0 + 3 and the second's is s / 10.0 +
// 2, so s = 7 gives 3.7 for the first.
TEST_F(EnemyKillTest, FinalBossDebrisTakesTenthsOfItsDrawnSpeed) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeBoss7);
    randomSeed = 10;
    e.ExplodeEnemy();
    std::vector<const Effect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 73u);
    EXPECT_EQ(effects[0]->effectKind, EffectKindSlowWhiteFlash);
    randomSeed = 10;
    for (int k = 0; k < 36; ++k) {
        int32_t s = GetRandom(20);
        int32_t a = GetRandom(20);
        ExpectHeading(*effects[1 + 2 * k], 10 * k + a, s / 10.0 + 3, k);
        s = GetRandom(20);
        a = GetRandom(20);
        ExpectHeading(*effects[2 + 2 * k], 10 * k + a, s / 10.0 + 2, k);
    }
}

// ----- the extra boss -----

struct ExtraBossCase {
    const char* name;
    int32_t difficulty;
    int32_t continuesUsed;
    int32_t autoGuard;
    int32_t misses;
    bool comes;
};

class ExtraBossTest : public EnemyKillTest, public ::testing::WithParamInterface<ExtraBossCase> {};

// On Doom the extra boss always comes, even after a continue and nine misses. On Hell it comes
// only with no continue used and at most 1 miss with autoGuard on, or at most 3 misses with it
// off. On Heaven and Original it never comes. When Boss7 comes, it spawns at the playfield point
// (150, 100).
TEST_P(ExtraBossTest, ComesOnDoomAndToAGoodHellRun) {
    const ExtraBossCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    player.continuesUsed = c.continuesUsed;
    player.missCount = c.misses;
    gameConfig.autoGuard = c.autoGuard;
    Enemy& boss6 = SpawnOnScreen(150, 150, EnemyTypeBoss6);
    boss6.TrySpawnExtraBoss();
    EXPECT_EQ(stageState.extraBossSpawned, c.comes ? 1 : 0);
    ASSERT_EQ(CountLiveEnemies(EnemyTypeBoss7), c.comes ? 1 : 0);
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.enemyType != EnemyTypeBoss7) continue;
        // Taking the playfield offset (170, 40) from the centre gives back the spawn point.
        EXPECT_DOUBLE_EQ(e.posX + e.width / 2 - 170, 150);
        EXPECT_DOUBLE_EQ(e.posY + e.height / 2 - 40, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExtraBossTest,
    ::testing::Values(ExtraBossCase{"Heaven", DifficultyHeaven, 0, 1, 0, false},
                      ExtraBossCase{"Original", DifficultyOriginal, 0, 1, 0, false},
                      ExtraBossCase{"HellGuardOnNoMiss", DifficultyHell, 0, 1, 0, true},
                      ExtraBossCase{"HellGuardOnOneMiss", DifficultyHell, 0, 1, 1, true},
                      ExtraBossCase{"HellGuardOnTwoMisses", DifficultyHell, 0, 1, 2, false},
                      ExtraBossCase{"HellGuardOffThreeMisses", DifficultyHell, 0, 0, 3, true},
                      ExtraBossCase{"HellGuardOffFourMisses", DifficultyHell, 0, 0, 4, false},
                      ExtraBossCase{"HellAfterAContinue", DifficultyHell, 1, 1, 0, false},
                      ExtraBossCase{"DoomWhatever", DifficultyDoom, 1, 1, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no enemy slot free the spawn fails, so extraBossSpawned must stay 0.
TEST_F(EnemyKillTest, TheExtraBossIsFlaggedOnlyWhenItWasReallySpawned) {
    stageState.difficulty = DifficultyDoom;
    for (int i = 0; i < kEnemyPoolSize; ++i) enemyPool[i].active = 1;  // no slot left anywhere
    enemyPool[0].TrySpawnExtraBoss();
    EXPECT_EQ(stageState.extraBossSpawned, 0);
}

// ----- wreckage that can never come on -----

struct StrandedCase {
    const char* name;
    double posY;
    int32_t removed;
};

class StrandedWreckageTest : public EnemyKillTest, public ::testing::WithParamInterface<StrandedCase> {};

// A pending wreckage piece whose top is below the field's bottom edge of 440 is removed, and the
// removal pays nothing. A top exactly at 440 keeps it.
TEST_P(StrandedWreckageTest, PendingWreckageWhollyBelowTheFieldGoesUnpaid) {
    Enemy& w = SpawnOnScreen(-100, 0, EnemyTypeWreckage);  // centre left of the field: never on screen
    w.screenState = EnemyScreenStatePending;
    // 440.5 is the first tested height past the edge.
    w.posY = GetParam().posY;
    w.UpdateEnemyScreenState();
    EXPECT_EQ(w.active, GetParam().removed ? 0 : 1);
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(player.score, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, StrandedWreckageTest,
                         ::testing::Values(StrandedCase{"TopOnTheBottomEdge", 440, 0},
                                           StrandedCase{"WhollyBelow", 440.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The removal applies to wreckage only: a pending heavy tank at Y 500 stays.
TEST_F(EnemyKillTest, OtherPendingEnemiesBelowTheFieldStay) {
    Enemy& e = SpawnOnScreen(-100, 0, EnemyTypeHeavyTank);
    e.screenState = EnemyScreenStatePending;
    e.posY = 500;
    e.UpdateEnemyScreenState();
    EXPECT_EQ(e.active, 1);
}

}  // namespace
