// The enemies' frame update: movement, pattern level, hit boxes and the
// screen states that decide when an enemy can be hurt and when it goes.
#include <gtest/gtest.h>

#include <vector>

#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "runtime/image_tables.h"
#include "support/enemy_fixture.h"

namespace {

// Fixture for the single-frame update checks; all setup comes from EnemyTest, including Spawn,
// SpawnEnemyPart, partPool and the update calls.
class EnemyUpdateTest : public EnemyTest {};

TEST_F(EnemyUpdateTest, MovesByItsVelocityThenWorksOutItsCentre) {
    // The spawn arguments are not the resulting position, so the test reads posX and posY back
    // after spawning instead of assuming 150 and 100.
    Enemy& e = Spawn(150, 100, EnemyTypeTriGunCraft);  // 112 x 80
    e.velX = 3;
    e.velY = -2.5;
    // The starting position is captured after the velocities are set, so each expectation is the
    // exact sum of one frame's move.
    double x = e.posX, y = e.posY;
    UpdateEnemies();
    EXPECT_EQ(e.posX, x + 3);
    EXPECT_EQ(e.posY, y - 2.5);
    // The centre is the moved position plus half the 112 x 80 size: x + 3 + 56 and y - 2.5 + 40.
    EXPECT_EQ(e.centerX, x + 3 + 56);
    EXPECT_EQ(e.centerY, y - 2.5 + 40);
    // The hit box is placed on the moved centre in the same frame.
    EXPECT_EQ(e.hitLeft[0], e.centerX - 32);
    // Box A of the tri-gun craft runs from 32 left of the centre to 12 below it, so it can only
    // match if the boxes are placed after the move.
    EXPECT_EQ(e.hitBottom[0], e.centerY + 12);
}

struct PatternLevelCase {
    int32_t difficulty;
    int32_t patternLevel;
};

class PatternLevelTest : public EnemyTest, public ::testing::WithParamInterface<PatternLevelCase> {};

TEST_P(PatternLevelTest, PatternsSeeDoomAsHell) {
    // Difficulty is set before the spawns so that all three records, regular enemy, boss and part,
    // are updated under the same setting.
    stageState.difficulty = GetParam().difficulty;
    Enemy& regular = Spawn(150, 100, EnemyTypeSmallFighter);
    Enemy& boss = Spawn(150, 100, EnemyTypeBoss3);
    SpawnEnemyPart(150, 100, EnemyTypeMidBoss2OrbitPart, 0, boss.serial, boss.slotIndex);
    // A value of 9 fits no case in the table, so each expectation proves the update overwrote
    // patternLevel rather than leaving the spawn value.
    regular.patternLevel = boss.patternLevel = partPool[0].patternLevel = 9;
    // Parts are updated in their own pass, so the part's level is checked after UpdateEnemyParts
    // and the two enemies after UpdateEnemies.
    UpdateEnemyParts();
    UpdateEnemies();
    EXPECT_EQ(regular.patternLevel, GetParam().patternLevel);
    EXPECT_EQ(boss.patternLevel, GetParam().patternLevel);
    EXPECT_EQ(partPool[0].patternLevel, GetParam().patternLevel);
}

// Heaven gives 0, Original 1, and both Hell and Doom give 2; the two values outside the enum show
// that anything above the range behaves like 2 and anything below like 0.
INSTANTIATE_TEST_SUITE_P(Difficulties, PatternLevelTest,
                         ::testing::Values(PatternLevelCase{DifficultyHeaven, 0}, PatternLevelCase{DifficultyOriginal, 1},
                                           PatternLevelCase{DifficultyHell, 2}, PatternLevelCase{DifficultyDoom, 2},
                                           // Never used as an index as it stands.
                                           PatternLevelCase{7, 2}, PatternLevelCase{-4, 0}));

// One screen-state step on a body box.
struct ScreenStateCase {
    const char* name;
    int32_t type;
    int32_t stateBefore;
    // The expectations treat the centre as position plus half the square's side; for the fighter,
    // posX 138 gives 138 + 32 = 170, exactly on the left edge.
    double posX, posY;  // SmallFighter and MidBoss2 are squares, 64 and 120
    int32_t stateAfter;
    int32_t timedOut;
};

class ScreenStateTest : public EnemyTest, public ::testing::WithParamInterface<ScreenStateCase> {};

TEST_P(ScreenStateTest, MovesOnAtTheBordersOfTheArea) {
    const ScreenStateCase& c = GetParam();
    // Spawn only supplies a live record of the right type; the state and position are then
    // overwritten, so the spawn point has no effect on the step.
    Enemy& e = Spawn(150, 100, c.type);
    e.screenState = c.stateBefore;
    e.posX = c.posX;
    e.posY = c.posY;
    e.UpdateEnemyScreenState();
    // Even a step that ends in Exited leaves the enemy active; the removal is left to the
    // following call.
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.screenState, c.stateAfter);
    // timedOut is set only in the mid-boss exit case; the boss and fighter exits leave it 0.
    EXPECT_EQ(e.timedOut, c.timedOut);
}

constexpr int32_t Fighter = EnemyTypeSmallFighter;  // 64 x 64
constexpr int32_t Mid = EnemyTypeMidBoss2;          // 120 x 120
constexpr int32_t Pending = EnemyScreenStatePending;
constexpr int32_t On = EnemyScreenStateOnScreen;
constexpr int32_t Exited = EnemyScreenStateExited;

// The area is x 170..470 by y 0..440; a 64-pixel fighter at posY -32 has its centre at 0, while at
// -31.5 the centre is 0.5 and inside. On screen, posY -64 puts the bottom at exactly 0 and the box
// still counts as in, while -64.5 puts the bottom at -0.5 and the fighter exits. For the 120-pixel
// mid-boss, posY 441 puts the top at 441, past 440, and posY -59 puts the centre at 1.
INSTANTIATE_TEST_SUITE_P(
    Borders, ScreenStateTest,
    ::testing::Values(
        // Pending: the centre must be strictly inside x 170..470, y 0..440.
        ScreenStateCase{"CentreOnTopEdge", Fighter, Pending, 288, -32, Pending, 0},
        ScreenStateCase{"CentreJustBelowTopEdge", Fighter, Pending, 288, -31.5, On, 0},
        ScreenStateCase{"CentreOnBottomEdge", Fighter, Pending, 288, 408, Pending, 0},
        ScreenStateCase{"CentreJustAboveBottomEdge", Fighter, Pending, 288, 407.5, On, 0},
        ScreenStateCase{"CentreOnLeftEdge", Fighter, Pending, 138, 168, Pending, 0},
        ScreenStateCase{"CentreJustInsideLeftEdge", Fighter, Pending, 138.5, 168, On, 0},
        ScreenStateCase{"CentreOnRightEdge", Fighter, Pending, 438, 168, Pending, 0},
        ScreenStateCase{"CentreJustInsideRightEdge", Fighter, Pending, 437.5, 168, On, 0},
        ScreenStateCase{"CentreFarOutside", Fighter, Pending, 600, 600, Pending, 0},
        // On screen: gone only once the whole box is outside; touching counts as in.
        ScreenStateCase{"BottomTouchesTop", Fighter, On, 288, -64, On, 0},
        ScreenStateCase{"BottomAboveTop", Fighter, On, 288, -64.5, Exited, 0},
        ScreenStateCase{"TopTouchesBottom", Fighter, On, 288, 440, On, 0},
        ScreenStateCase{"TopBelowBottom", Fighter, On, 288, 440.5, Exited, 0},
        ScreenStateCase{"RightTouchesLeft", Fighter, On, 106, 168, On, 0},
        ScreenStateCase{"RightLeftOfLeft", Fighter, On, 105.5, 168, Exited, 0},
        ScreenStateCase{"LeftTouchesRight", Fighter, On, 470, 168, On, 0},
        ScreenStateCase{"LeftRightOfRight", Fighter, On, 470.5, 168, Exited, 0},
        // A mid-boss that flies off leaves without items or bonus; inside it stays as it was.
        ScreenStateCase{"MidBossExits", Mid, On, 260, 441, Exited, 1},
        ScreenStateCase{"MidBossInside", Mid, On, 260, 200, On, 0},
        ScreenStateCase{"MidBossEnters", Mid, Pending, 260, -59, On, 0},
        ScreenStateCase{"BossExitsWithoutTimeOut", EnemyTypeBoss1, On, 260, -300, Exited, 0}),
    [](const ::testing::TestParamInfo<ScreenStateCase>& info) { return std::string(info.param.name); });

// Removal clears both active and enemyType in a single UpdateEnemyScreenState call on an Exited
// record.
TEST_F(EnemyUpdateTest, AnExitedEnemyIsRemovedOnItsNextUpdate) {
    Enemy& e = Spawn(150, 100, EnemyTypeSmallFighter);
    e.screenState = EnemyScreenStateExited;
    e.UpdateEnemyScreenState();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.enemyType, 0);
}

TEST_F(EnemyUpdateTest, AFighterComesOnScreenFliesThroughAndIsRemoved) {
    // Centre starts 40 above the screen top; 4 pixels a frame.
    Enemy& e = Spawn(150, -80, EnemyTypeSmallFighter);
    // The fighter appears 8 pixels lower than the spawn y, so later frame numbers are worked from
    // -72 rather than -80.
    ASSERT_EQ(e.posY, -72);
    std::vector<int32_t> states;
    // The loop stops as soon as the fighter is removed, so the recorded history ends on the
    // removal frame; 135 is only a limit against running forever.
    for (int frame = 1; frame <= 135 && e.active == 1; ++frame) {
        // The velocity is set before every update so each frame moves exactly 4 and update n
        // leaves posY at -72 + 4n.
        e.velY = 4;  // held against the fighter's own flight
        UpdateEnemies();
        // -1 marks a frame after which the record is no longer active.
        states.push_back(e.active == 1 ? e.screenState : -1);
    }
    // Update 10 leaves the centre exactly on y 0, still pending.
    ASSERT_EQ(states.size(), 130u);
    EXPECT_EQ(states[9], Pending);
    EXPECT_EQ(states[10], On);       // update 11
    EXPECT_EQ(states[127], On);      // update 128: top at 440, touching
    EXPECT_EQ(states[128], Exited);  // update 129
    EXPECT_EQ(states[129], -1);      // removed on update 130
    EXPECT_EQ(e.active, 0);
    // The freed slot is a plain reset record: no step ran on it after the removal.
    EXPECT_EQ(e.hitLeft[0], 0.0);
    EXPECT_EQ(e.posY, 0.0);
    EXPECT_EQ(e.patternLevel, 0);
    EXPECT_EQ(e.slotIndex, 800);
}

TEST_F(EnemyUpdateTest, AnEnemyThatNeverComesOnStaysPending) {
    // The spawn x of -200 keeps the centre left of the area's x range however far it drifts down,
    // so it never meets the strictly-inside test.
    Enemy& e = Spawn(-200, 100, EnemyTypeHoverFighter);
    e.velY = 1;
    // A thousand updates show that a pending enemy has no time-out and is never removed while it
    // stays pending.
    for (int frame = 0; frame < 1000; ++frame) UpdateEnemies();
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.screenState, Pending);
}

TEST_F(EnemyUpdateTest, PartsAreDrawnInsideTheirUpdateAndEnemiesAreNot) {
    // Both table entries are saved and set to marker image numbers, so a recorded draw shows which
    // table it came from; they are restored at the end.
    int32_t saved[2] = {mboss1LeftPartImages[0], emy0Images[0]};
    mboss1LeftPartImages[0] = 4101;
    emy0Images[0] = 4000;
    // A parent that neither spawns nor places parts of its own, so the one
    // part stays where the test puts it.
    Enemy& parent = Spawn(150, 60, EnemyTypeGroundDecoration);
    Spawn(150, 200, EnemyTypeSmallFighter);
    SpawnEnemyPart(100, 150, EnemyTypeMidBoss1LeftPart, 0, parent.serial, parent.slotIndex);
    partPool[0].velX = 2;
    // Draw recording starts only now, so any draw seen must come from the updates below.
    platformSeams.recordDraws = 1;
    UpdateEnemies();
    // UpdateEnemies records no draw at all, even with a live fighter on the field.
    EXPECT_TRUE(platformSeams.draws.empty());
    UpdateEnemyParts();
    std::vector<DrawCall> images;
    for (const DrawCall& call : platformSeams.draws)
        if (call.op == DrawOpRotated) images.push_back(call);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, 4101);
    // Drawn after its move, at its new centre.
    EXPECT_EQ(images[0].x, static_cast<int>(partPool[0].centerX));
    // The expected centre is the spawn x of 100, plus 170, plus the velocity of 2 from one move.
    EXPECT_EQ(partPool[0].centerX, 100 + 170 + 2);
    // One part update advances the animation counter from 0 to 1.
    EXPECT_EQ(partPool[0].animCounter, 1);
    mboss1LeftPartImages[0] = saved[0];
    emy0Images[0] = saved[1];
}

// Hit boxes relative to the centre (or, for Boss3's D, to the core).
enum BoxUse : int32_t { Unused, Off, Body, Core };

// Offsets are added to the centre, or to the core centre for a Core box, to give the absolute
// edges.
struct Box {
    int32_t use;
    double left, top, right, bottom;
};

struct HitBoxCase {
    const char* name;
    int32_t type;
    int32_t variant, phase, bodyForm;
    // Entries map to slots 0 to 3, labelled A to D in the failure trace; slots 4 and 5 are checked
    // separately as never written.
    Box boxes[4];
};

class HitBoxTest : public EnemyTest, public ::testing::WithParamInterface<HitBoxCase> {};

TEST_P(HitBoxTest, BoxesFollowTypeVariantPhaseAndForm) {
    const HitBoxCase& c = GetParam();
    Enemy& e = Spawn(150, 100, c.type, c.variant);
    e.phase = c.phase;
    e.bodyForm = c.bodyForm;
    // The centre and the core centre are set apart, so a box placed on the wrong one shows up as a
    // mismatch.
    e.centerX = 300;
    e.centerY = 200;
    e.coreCenterX = 250.5;
    e.coreCenterY = 150;
    // 777 is a marker in all six slots: any slot still holding it was left alone by
    // UpdateEnemyHitBoxes.
    for (int k = 0; k < 6; ++k) e.hitLeft[k] = e.hitTop[k] = e.hitRight[k] = e.hitBottom[k] = 777;
    e.UpdateEnemyHitBoxes();
    for (int k = 0; k < 4; ++k) {
        const Box& b = c.boxes[k];
        SCOPED_TRACE(testing::Message() << "box " << "ABCD"[k]);
        // For a Core box the offsets are added to the core centre, for example 250.5 - 32 = 218.5
        // on the left edge of Boss3's box D.
        double x = b.use == Core ? 250.5 : 300, y = b.use == Core ? 150 : 200;
        switch (b.use) {
            case Unused:  // never written: what was there stays
                EXPECT_EQ(e.hitLeft[k], 777);
                EXPECT_EQ(e.hitBottom[k], 777);
                break;
            case Off:
                // An Off slot is written with all four edges at zero, unlike an Unused slot, which
                // is not written at all.
                EXPECT_EQ(e.hitLeft[k], 0);
                EXPECT_EQ(e.hitTop[k], 0);
                EXPECT_EQ(e.hitRight[k], 0);
                EXPECT_EQ(e.hitBottom[k], 0);
                break;
            default:
                EXPECT_EQ(e.hitLeft[k], x + b.left);
                EXPECT_EQ(e.hitTop[k], y + b.top);
                EXPECT_EQ(e.hitRight[k], x + b.right);
                EXPECT_EQ(e.hitBottom[k], y + b.bottom);
        }
    }
    // No type in the table writes slots 4 or 5.
    EXPECT_EQ(e.hitLeft[4], 777);
    EXPECT_EQ(e.hitLeft[5], 777);
}

// None means the slot is not written at all; Gone means it is written as a zero box.
constexpr Box None{Unused, 0, 0, 0, 0};
constexpr Box Gone{Off, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Types, HitBoxTest,
    ::testing::Values(
        HitBoxCase{"SmallFighter", EnemyTypeSmallFighter, 0, 0, 0, {{Body, -16, -16, 16, 16}, None, None, None}},
        HitBoxCase{"VolleyCraft", EnemyTypeVolleyCraft, 0, 0, 0,
                   {{Body, -40, -24, 40, 20}, {Body, -16, 20, 16, 44}, None, None}},
        HitBoxCase{"Stage2Battleship", EnemyTypeStage2Battleship, 0, 8, 0,
                   {{Body, -80, 8, 80, 40}, {Body, -48, -48, 48, 8}, {Body, -48, 40, 48, 72}, None}},
        HitBoxCase{"WreckageHasNone", EnemyTypeWreckage, 0, 0, 0, {None, None, None, None}},
        HitBoxCase{"UnknownTypeHasNone", 11, 0, 0, 0, {None, None, None, None}},
        // The tank's turrets: left and right by variant.
        HitBoxCase{"HeavyTankVariant0", EnemyTypeHeavyTank, 0, 0, 0,
                   {{Body, -56, -48, -24, 48}, {Body, -16, -64, 16, 32}, {Body, 24, -80, 56, 16}, None}},
        HitBoxCase{"HeavyTankNegativeVariant", EnemyTypeHeavyTank, -1, 0, 0,
                   {{Body, -56, -48, -24, 48}, {Body, -16, -64, 16, 32}, {Body, 24, -80, 56, 16}, None}},
        HitBoxCase{"HeavyTankVariant1", EnemyTypeHeavyTank, 1, 0, 0,
                   {{Body, 24, -48, 56, 48}, {Body, -16, -64, 16, 32}, {Body, -56, -80, -24, 16}, None}},
        HitBoxCase{"HeavyTankVariant3", EnemyTypeHeavyTank, 3, 0, 0,
                   {{Body, 24, -48, 56, 48}, {Body, -16, -64, 16, 32}, {Body, -56, -80, -24, 16}, None}},
        HitBoxCase{"MidBoss1RightPart", EnemyTypeMidBoss1RightPart, 0, 0, 0,
                   {{Body, -48, -24, 24, 8}, None, None, None}},
        HitBoxCase{"MidBoss3LowerLeftPart", EnemyTypeMidBoss3LowerLeftPart, 0, 0, 0,
                   {{Body, 4, -32, 28, 8}, None, None, None}},
        HitBoxCase{"MidBoss3MiddleRightPart", EnemyTypeMidBoss3MiddleRightPart, 0, 0, 0,
                   {{Body, 0, -12, 24, 20}, {Body, -16, -20, 0, 12}, None, None}},
        // MidBoss4's side pods go at its break.
        HitBoxCase{"MidBoss4Attack1", EnemyTypeMidBoss4, 0, 1, 0,
                   {{Body, -40, -48, 40, 32}, {Body, -12, 32, 12, 64}, {Body, -128, -32, -80, 48},
                    {Body, 80, -32, 128, 48}}},
        HitBoxCase{"MidBoss4Break", EnemyTypeMidBoss4, 0, 2, 0,
                   {{Body, -40, -48, 40, 32}, {Body, -12, 32, 12, 64}, Gone, Gone}},
        HitBoxCase{"MidBoss5Form0", EnemyTypeMidBoss5, 0, 1, 0,
                   {{Body, -96, -48, 80, 48}, {Body, -132, 64, -76, 104}, {Body, 68, 64, 124, 104}, None}},
        HitBoxCase{"MidBoss5Form1", EnemyTypeMidBoss5, 0, 3, 1, {{Body, -96, -48, 80, 48}, Gone, Gone, None}},
        HitBoxCase{"Boss1Form1", EnemyTypeBoss1, 0, 3, 1, {{Body, -80, -56, 80, 32}, Gone, Gone, None}},
        HitBoxCase{"Boss1Form0", EnemyTypeBoss1, 0, 1, 0,
                   {{Body, -80, -56, 80, 32}, {Body, 80, -80, 128, -32}, {Body, -128, -80, -80, -32}, None}},
        // Boss3's core can be hit in its break and second attack only.
        HitBoxCase{"Boss3Attack1", EnemyTypeBoss3, 0, 1, 0,
                   {{Body, -32, -48, 32, 48}, {Body, -96, -48, -32, 0}, {Body, 32, -48, 96, 0}, Gone}},
        HitBoxCase{"Boss3Break1", EnemyTypeBoss3, 0, 2, 0,
                   {{Body, -32, -48, 32, 48}, {Body, -96, -48, -32, 0}, {Body, 32, -48, 96, 0},
                    {Core, -32, -24, 32, 24}}},
        HitBoxCase{"Boss3Attack2", EnemyTypeBoss3, 0, 3, 0,
                   {{Body, -32, -48, 32, 48}, {Body, -96, -48, -32, 0}, {Body, 32, -48, 96, 0},
                    {Core, -32, -24, 32, 24}}},
        HitBoxCase{"Boss3Break2", EnemyTypeBoss3, 0, 4, 0,
                   {{Body, -32, -48, 32, 48}, {Body, -96, -48, -32, 0}, {Body, 32, -48, 96, 0}, Gone}},
        // Boss4's wings follow its turn.
        HitBoxCase{"Boss4Upright", EnemyTypeBoss4, 0, 1, 0,
                   {{Body, -20, -48, 20, 60}, {Body, 20, -44, 116, 4}, {Body, -116, -44, -20, 4}, None}},
        HitBoxCase{"Boss4TurnedOver", EnemyTypeBoss4, 0, 3, 1,
                   {{Body, -20, -48, 20, 60}, {Body, 20, -4, 116, 44}, {Body, -116, -4, -20, 44}, None}},
        HitBoxCase{"Boss4TurningBack", EnemyTypeBoss4, 0, 3, 2,
                   {{Body, -20, -48, 20, 60}, {Body, 20, -4, 116, 44}, {Body, -116, -4, -20, 44}, None}},
        // Boss6 can be hit only while it fights.
        HitBoxCase{"Boss6Entry", EnemyTypeBoss6, 0, 0, 0, {Gone, None, None, None}},
        HitBoxCase{"Boss6Attack1", EnemyTypeBoss6, 0, 1, 0, {{Body, -64, -40, 64, -8}, None, None, None}},
        HitBoxCase{"Boss6Break2", EnemyTypeBoss6, 0, 4, 1, {{Body, -64, -40, 64, -8}, None, None, None}},
        HitBoxCase{"Boss6Attack3Form2", EnemyTypeBoss6, 0, 5, 2, {{Body, -120, -40, 120, -8}, None, None, None}},
        HitBoxCase{"Boss6Attack3Form0", EnemyTypeBoss6, 0, 5, 0, {Gone, None, None, None}},
        HitBoxCase{"Boss6Death", EnemyTypeBoss6, 0, 8, 2, {Gone, None, None, None}},
        HitBoxCase{"Boss7", EnemyTypeBoss7, 0, 7, 1, {{Body, -96, -40, 96, -8}, None, None, None}}),
    [](const ::testing::TestParamInfo<HitBoxCase>& info) { return std::string(info.param.name); });

}  // namespace
