// Enemy drawing: which picture each type shows, and the state the drawing
// moves on (animation, hit flash, boss turns, shrinks, pulses and fades).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/headless.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "support/enemy_fixture.h"
#include "support/fake_pictures.h"

namespace {

// Tests check the pictures Enemy::DrawEnemy and DrawEnemyLifeGauge draw for each enemy type and
// the state they leave behind. The fixture records every picture draw through platformSeams and
// returns them as DrawCall values (image, position, scale, angle, alpha, mirror). Each test places
// an enemy at (300, 200) and sets the fields the drawing reads. It calls Draw once or several
// times, then compares the calls with image table entries and reads back counters, scales, angles,
// alphas and forms. Parameterised suites cover the hit flash timing, the picture per sprite type
// and the heavy tank variants. kRadians turns degrees into radians with kGamePi, so expected
// angles match the drawn angles.
constexpr double kRadians = kGamePi / 180.0;

class EnemyDrawTest : public EnemyTest {
protected:
    // The base SetUp runs first, and only then is recording switched on; without recordDraws set,
    // platformSeams.draws stays empty and every picture check fails.
    void SetUp() override {
        EnemyTest::SetUp();
        platformSeams.recordDraws = 1;
    }

    // An enemy of the type at screen centre (300, 200), as after its first update.
    Enemy& Place(int32_t type, int32_t variant = 0) {
        // The spawn position is overwritten so every expected coordinate can be written from 300
        // and 200, such as the tank shadow at 308 or the Boss5 core at 364.
        Enemy& e = Spawn(130, 160, type, variant);
        e.centerX = 300;
        e.centerY = 200;
        return e;
    }

    // The pictures one DrawEnemy draws.
    std::vector<DrawCall> Draw(Enemy& e) {
        // Cleared first so the result holds only the calls of this one DrawEnemy, and never those
        // of an earlier draw or an earlier Place.
        platformSeams.draws.clear();
        e.DrawEnemy();
        return RecordedPictureDraws();
    }

    FakePictureTables pictures;
};

// The hit flash over a run of frames: 1 = a hit this frame (before the draw).
struct FlashCase {
    const char* name;
    // One entry per frame, with the same length as flashPictureShown; a 1 sets hitFlashTimer to 5
    // before that frame's draw.
    std::vector<int> hits;
    // Each value indexes emy7Images: 0 for the normal picture, 1 for the flash picture.
    std::vector<int> flashPictureShown;  // per draw
};

class HitFlashTest : public EnemyDrawTest, public ::testing::WithParamInterface<FlashCase> {};

// The flash lags one draw behind the hit. In OneHit the hit before draw 1 gives the normal picture
// on draw 1 and the flash on draw 2. In HitEveryFrame hits on frames 1 to 4 show the flash on
// draws 2 to 5, and draw 6 is normal again.
TEST_P(HitFlashTest, FlashShowsOnTheDrawAfterTheHit) {
    const FlashCase& c = GetParam();
    Enemy& e = Place(EnemyTypeRingGunship);  // emy7Images: 0 normal, 1 flash
    for (size_t frame = 0; frame < c.hits.size(); ++frame) {
        if (c.hits[frame]) e.hitFlashTimer = 5;
        std::vector<DrawCall> draws = Draw(e);
        ASSERT_EQ(draws.size(), 1u);
        // Frames are numbered from 1 in the failure message so they match the draw counts used in
        // the case descriptions.
        EXPECT_EQ(draws[0].image, emy7Images[c.flashPictureShown[frame]]) << "draw " << frame + 1;
    }
}

// Test names come from each case's name field, so the names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Hits, HitFlashTest,
    ::testing::Values(FlashCase{"OneHit", {1, 0, 0, 0}, {0, 1, 0, 0}},
                      FlashCase{"HitEveryFrame", {1, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 1, 0}},
                      FlashCase{"TwoHitsApart", {1, 0, 1, 0, 0}, {0, 1, 0, 1, 0}},
                      FlashCase{"NoHit", {0, 0, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

// One draw with the timer at 5 raises flashFrame and leaves the timer at 1. The next draw clears
// both. animCounter rises by one on each draw, from 0 to 2.
TEST_F(EnemyDrawTest, OneHitLeavesTheTimerRunningDownAsItDraws) {
    Enemy& e = Place(EnemyTypeSmallFighter);
    e.hitFlashTimer = 5;
    Draw(e);
    EXPECT_EQ(e.flashFrame, 1);
    EXPECT_EQ(e.hitFlashTimer, 1);
    Draw(e);
    EXPECT_EQ(e.flashFrame, 0);
    EXPECT_EQ(e.hitFlashTimer, 0);
    EXPECT_EQ(e.animCounter, 2);
}

// The picture of a sprite type at an animation count and flash frame.
struct SpriteCase {
    const char* name;
    int32_t type;
    int32_t animCounter;
    int32_t flashFrame;
    // table and index name the expected picture. animCounter and flashFrame are the values set
    // before the draw.
    int32_t* table;
    int index;
};

class SpritePictureTest : public EnemyDrawTest, public ::testing::WithParamInterface<SpriteCase> {};

// Besides the picture, each sprite is drawn at the enemy centre with full alpha, and one draw adds
// exactly 1 to animCounter.
TEST_P(SpritePictureTest, PicksTheAnimationFrameAndFlashPicture) {
    const SpriteCase& c = GetParam();
    Enemy& e = Place(c.type);
    e.animCounter = c.animCounter;
    e.flashFrame = c.flashFrame;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, c.table[c.index]);
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[0].y, 200);
    EXPECT_EQ(draws[0].alpha, 255);
    EXPECT_EQ(e.animCounter, c.animCounter + 1);
}

// Examples: SmallFighter at count 29 with no flash shows emy0Images[5], and at count 30 with a
// flash shows entry 6. Stage5Battleship, RingCraft and MidBoss1 at count 0 show entry 1 when
// flashing. GroundDecoration and Wreckage keep their plain picture even with flashFrame 1.
INSTANTIATE_TEST_SUITE_P(
    Types, SpritePictureTest,
    ::testing::Values(SpriteCase{"SmallFighterLastFrame", EnemyTypeSmallFighter, 29, 0, emy0Images, 5},
                      SpriteCase{"SmallFighterFlashWraps", EnemyTypeSmallFighter, 30, 1, emy0Images, 6},
                      SpriteCase{"HomingFighter", EnemyTypeHomingFighter, 35, 1, emy2Images, 23},
                      SpriteCase{"CrossingFighter", EnemyTypeCrossingFighter, 47, 0, emy6Images, 11},
                      SpriteCase{"HoverFighterFlash", EnemyTypeHoverFighter, 9, 1, emy8Images, 1},
                      SpriteCase{"GroundDecorationNoFlash", EnemyTypeGroundDecoration, 4, 1, groundDecorationImages, 1},
                      SpriteCase{"WreckageNoFlash", EnemyTypeWreckage, 8, 1, wreckageImages, 0},
                      SpriteCase{"SpinnerCraft", EnemyTypeSpinnerCraft, 47, 1, emy10Images, 11},
                      SpriteCase{"SwoopFighter", EnemyTypeSwoopFighter, 25, 0, emy15Images, 0},
                      SpriteCase{"WeavingFighter", EnemyTypeWeavingFighter, 100, 1, emy25Images, 25},
                      SpriteCase{"FanCraft", EnemyTypeFanCraft, 33, 1, emy29Images, 8},
                      SpriteCase{"SpreadGunship", EnemyTypeSpreadGunship, 5, 1, emy1Images, 1},
                      SpriteCase{"StreamGunship", EnemyTypeStreamGunship, 5, 0, emy21Images, 0},
                      SpriteCase{"Stage5Battleship", EnemyTypeStage5Battleship, 0, 1, emy26Images, 1},
                      SpriteCase{"RingCraft", EnemyTypeRingCraft, 0, 1, emy28Images, 1},
                      SpriteCase{"MidBoss1", EnemyTypeMidBoss1, 0, 1, mboss1Images, 1},
                      SpriteCase{"MidBoss1RightPart", EnemyTypeMidBoss1RightPart, 0, 1, mboss1RightPartImages, 1},
                      SpriteCase{"MidBoss2OrbitPart", EnemyTypeMidBoss2OrbitPart, 9, 1, emy9Images, 14},
                      SpriteCase{"MidBoss3", EnemyTypeMidBoss3, 0, 0, mboss4Images, 0},
                      SpriteCase{"MidBoss3MiddleLeftPart", EnemyTypeMidBoss3MiddleLeftPart, 0, 1, mboss4PartImages, 5},
                      SpriteCase{"MidBoss3UpperRightPart", EnemyTypeMidBoss3UpperRightPart, 0, 0, mboss4PartImages, 2},
                      SpriteCase{"MidBoss3LowerRightPart", EnemyTypeMidBoss3LowerRightPart, 0, 1, mboss4TallPartImages, 3}),
    [](const ::testing::TestParamInfo<SpriteCase>& info) { return std::string(info.param.name); });

// From (300, 200) to the player at (400, 300.5) is dx 100, dy 100.5. The SmallFighter stores 45 in
// spriteAngle but draws at 45 - 90 degrees. The HomingFighter, placed at the same spot, draws at
// 45 with no offset.
TEST_F(EnemyDrawTest, FightersTurnTowardThePlayerInWholeDegrees) {
    // The player 100 right and 100.5 down: 45.14 degrees, drawn as 45.
    player.centerX = 400;
    player.centerY = 300.5;
    Enemy& fighter = Place(EnemyTypeSmallFighter);
    std::vector<DrawCall> draws = Draw(fighter);
    EXPECT_EQ(fighter.spriteAngle, 45.0);
    EXPECT_DOUBLE_EQ(draws[0].angle, (45 - 90) * kRadians);  // its pictures face down
    Enemy& homing = Place(EnemyTypeHomingFighter);
    draws = Draw(homing);
    EXPECT_DOUBLE_EQ(draws[0].angle, 45 * kRadians);
}

TEST_F(EnemyDrawTest, CrossingFighterFacesTheWayItFlies) {
    // With velocity (-2, 2) the heading is atan2(2, -2) = 135 degrees. The drawn angle is that
    // stored angle in radians, with no offset.
    Enemy& e = Place(EnemyTypeCrossingFighter);
    e.velX = -2;
    e.velY = 2;
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_NEAR(e.spriteAngle, 135.0, 1e-4);  // degrees of the game's pi
    EXPECT_DOUBLE_EQ(draws[0].angle, e.spriteAngle * kRadians);
}

struct TankCase {
    int32_t variant;
    int32_t flashFrame;
    // Variants 0 and 1 draw two pictures each. Variants 2 and -1 draw none, which the empty list
    // stands for.
    std::vector<int> shadowThenBody;  // emy16Images entries; empty: nothing drawn
};

class HeavyTankDrawTest : public EnemyDrawTest, public ::testing::WithParamInterface<TankCase> {};

// The shadow comes first, shifted by 8 on both axes to (308, 208), and the body is drawn on the
// centre x.
TEST_P(HeavyTankDrawTest, ShadowThenBodyByVariant) {
    const TankCase& c = GetParam();
    Enemy& e = Place(EnemyTypeHeavyTank, c.variant);
    e.flashFrame = c.flashFrame;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), c.shadowThenBody.size());
    // Returns early so cases with nothing drawn never index into the empty draw list.
    if (draws.empty()) return;
    EXPECT_EQ(draws[0].image, emy16Images[c.shadowThenBody[0]]);
    EXPECT_EQ(draws[0].x, 308);
    EXPECT_EQ(draws[0].y, 208);
    EXPECT_EQ(draws[1].image, emy16Images[c.shadowThenBody[1]]);
    EXPECT_EQ(draws[1].x, 300);
}

// Variant 0 uses shadow 2 and body 0, or body 1 when flashing. Variant 1 uses shadow 5 and body 3,
// or body 4 when flashing.
INSTANTIATE_TEST_SUITE_P(Variants, HeavyTankDrawTest,
                         ::testing::Values(TankCase{0, 0, {2, 0}}, TankCase{0, 1, {2, 1}}, TankCase{1, 0, {5, 3}},
                                           TankCase{1, 1, {5, 4}}, TankCase{2, 0, {}}, TankCase{-1, 1, {}}));

// At count 9 the breathing scale is 1.02, and the shadow (entry 11, shifted 4 to x 304) is scaled
// with the body (entry 6 on a flash).
TEST_F(EnemyDrawTest, GroundCannonBreathesWithItsShadow) {
    Enemy& e = Place(EnemyTypeGroundCannon);
    e.animCounter = 9;  // 1 + 0.02 sin 90
    e.flashFrame = 1;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, emy20Images[11]);
    EXPECT_EQ(draws[0].x, 304);
    EXPECT_DOUBLE_EQ(draws[0].scale, 1.02);
    EXPECT_EQ(draws[1].image, emy20Images[6]);
    EXPECT_DOUBLE_EQ(draws[1].scale, 1.02);
}

// spriteAngle is set by hand because the drawing only reads it and does not work it out. The
// shadow emy22Images[2] at x + 4 and the body emy22Images[0] both turn by 30 degrees.
TEST_F(EnemyDrawTest, LightTankTurnsByItsBehavioursAngle) {
    Enemy& e = Place(EnemyTypeLightTank);
    e.spriteAngle = 30;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, emy22Images[2]);
    EXPECT_EQ(draws[0].x, 304);
    EXPECT_DOUBLE_EQ(draws[0].angle, 30 * kRadians);
    EXPECT_EQ(draws[1].image, emy22Images[0]);
    EXPECT_DOUBLE_EQ(draws[1].angle, 30 * kRadians);
}

// The counter turns into 8 degrees per count: 45 gives 360 and 34 gives 272. Scale 1 + 0.1 sin is
// written into e.scale and the draw uses it. At 360 it is only near 1, since sin with the game's
// pi need not give exactly 0.
TEST_F(EnemyDrawTest, MineThrobsAndKeepsItsScale) {
    Enemy& e = Place(EnemyTypeMine);
    e.animCounter = 45;  // sin 360
    Draw(e);
    EXPECT_NEAR(e.scale, 1.0, 1e-6);
    e.animCounter = 34;  // sin 272
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_DOUBLE_EQ(e.scale, 1 + 0.1 * GetSinDegrees(272));
    EXPECT_DOUBLE_EQ(draws[0].scale, e.scale);
}

// The x of 300.9 is drawn at 300. spriteAngle 40 is ignored, and nothing is mirrored.
TEST_F(EnemyDrawTest, MidBoss2IsDrawnOnWholePixelsUnturned) {
    Enemy& e = Place(EnemyTypeMidBoss2);
    e.centerX = 300.9;
    e.flashFrame = 1;
    e.spriteAngle = 40;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, mboss2Images[1]);
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[0].angle, 0.0);
    EXPECT_EQ(draws[0].mirror, 0);
}

// flashFrame is set again on each pass because a draw can clear it. Phases 0 and 1 flash with
// mboss3Images[1], and phases 2 to 8 flash with entry 3.
TEST_F(EnemyDrawTest, MidBoss4LosesItsPodsFromItsBreak) {
    Enemy& e = Place(EnemyTypeMidBoss4);
    for (int32_t phase : {0, 1, 2, 3, 8}) {
        e.phase = phase;
        e.flashFrame = 1;
        EXPECT_EQ(Draw(e)[0].image, mboss3Images[phase < 2 ? 1 : 3]) << "phase " << phase;
    }
}

// Form 0 pulses 4 degrees per count, draws with e.alpha and adds 1 to pulseCounter. Form 1 uses
// another sheet and 20 degrees per count. Form 2 draws nothing but still moves the counter from 24
// to 25.
TEST_F(EnemyDrawTest, MidBoss5PulsesFasterInItsSecondForm) {
    Enemy& e = Place(EnemyTypeMidBoss5);
    e.alpha = 120;
    e.pulseCounter = 22;  // 4 x 22 = 88 degrees
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(draws[0].image, mboss5Images[0]);
    EXPECT_DOUBLE_EQ(e.scale, 1 + 0.02 * GetSinDegrees(88));
    EXPECT_EQ(draws[0].alpha, 120);
    EXPECT_EQ(e.pulseCounter, 23);
    e.bodyForm = 1;
    draws = Draw(e);
    EXPECT_EQ(draws[0].image, mboss5Sheet2Images[0]);
    EXPECT_DOUBLE_EQ(e.scale, 1 + 0.02 * GetSinDegrees(20 * 23));
    e.bodyForm = 2;
    EXPECT_TRUE(Draw(e).empty());
    EXPECT_EQ(e.pulseCounter, 25);
}

// In form 1 a flash draws the body at full alpha, then the flash picture over it at alpha 155. The
// flash is gone by the next draw, and form 2 draws nothing.
TEST_F(EnemyDrawTest, Boss1FlashIsALighterPictureLaidOver) {
    Enemy& e = Place(EnemyTypeBoss1);
    e.bodyForm = 1;
    e.flashFrame = 1;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, boss1Images[2]);
    EXPECT_EQ(draws[0].alpha, 255);
    EXPECT_EQ(draws[1].image, boss1Images[3]);
    EXPECT_EQ(draws[1].alpha, 155);
    EXPECT_EQ(Draw(e).size(), 1u);  // no flash now
    e.bodyForm = 2;
    EXPECT_TRUE(Draw(e).empty());
}

// Form 0 draws at the scale it finds and then sets it back to 1. Form 1 freezes pulseCounter and,
// over ten draws, takes the scale from 1.0 down by 0.005 per draw to 0.95 and turns the angle 1
// degree per draw to 10. At scale 0 the shrinking stops but the turning goes on.
TEST_F(EnemyDrawTest, Boss2AnimatesThenShrinksAndTurnsWhenDying) {
    Enemy& e = Place(EnemyTypeBoss2);
    e.pulseCounter = 12;
    e.scale = 0.7;  // form 0 puts its scale back after the draw
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(draws[0].image, boss2Images[3]);
    EXPECT_DOUBLE_EQ(draws[0].scale, 0.7);
    EXPECT_EQ(e.scale, 1.0);
    EXPECT_EQ(e.pulseCounter, 13);
    e.bodyForm = 1;
    e.flashFrame = 1;
    for (int i = 0; i < 10; ++i) Draw(e);
    EXPECT_EQ(e.pulseCounter, 13);  // it stops animating
    EXPECT_NEAR(e.scale, 0.95, 1e-12);
    EXPECT_EQ(e.spriteAngle, 10.0);
    // Once shrunk to nothing it stays there and turns on.
    e.scale = 0.0;
    Draw(e);
    EXPECT_EQ(e.scale, 0.0);
    EXPECT_EQ(e.spriteAngle, 11.0);
}

// In form 0 the core picture at count 9 is drawn first at coreCenterX and coreCenterY (280, 230),
// and the flashed body over it. In form 2 only one body picture is drawn.
TEST_F(EnemyDrawTest, Boss3DrawsItsCoreUnderTheBodyInItsFirstForm) {
    Enemy& e = Place(EnemyTypeBoss3);
    e.coreCenterX = 280;
    e.coreCenterY = 230;
    e.animCounter = 9;
    e.flashFrame = 1;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, boss3Sheet2Images[26]);
    EXPECT_EQ(draws[0].x, 280);
    EXPECT_EQ(draws[0].y, 230);
    EXPECT_EQ(draws[1].image, boss3Images[1]);
    e.bodyForm = 2;
    draws = Draw(e);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, boss3Images[2]);
}

// Form 2 turns back 5 degrees per draw, so 180 reaches 0 in 36 draws and the form stays 2. The
// 37th draw, finding the angle already 0, sets form 0 and draws unturned.
TEST_F(EnemyDrawTest, Boss4TurnsBackInThirtySixDrawsAndSettlesOnTheThirtySeventh) {
    Enemy& e = Place(EnemyTypeBoss4);
    e.bodyForm = 2;
    e.spriteAngle = 180;
    for (int i = 0; i < 36; ++i) Draw(e);
    EXPECT_EQ(e.spriteAngle, 0.0);
    EXPECT_EQ(e.bodyForm, 2);
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(e.spriteAngle, 0.0);
    EXPECT_EQ(draws[0].angle, 0.0);
}

// Form 1 turns 5 degrees per draw, from 0 to 180 in 36 draws. The turn is made before the picture
// is drawn, and after that the angle and the form hold. With a flash at count 3 the picture is
// boss4Images[3].
TEST_F(EnemyDrawTest, Boss4TurnsOverInThirtySixDrawsAndStays) {
    Enemy& e = Place(EnemyTypeBoss4);
    e.bodyForm = 1;
    std::vector<DrawCall> draws;
    for (int i = 0; i < 36; ++i) draws = Draw(e);
    EXPECT_EQ(e.spriteAngle, 180.0);
    EXPECT_DOUBLE_EQ(draws[0].angle, 180 * kRadians);  // drawn after the turn step
    for (int i = 0; i < 5; ++i) Draw(e);
    EXPECT_EQ(e.spriteAngle, 180.0);
    EXPECT_EQ(e.bodyForm, 1);
    e.flashFrame = 1;
    e.animCounter = 3;
    EXPECT_EQ(Draw(e)[0].image, boss4Images[3]);
}

// animCounter is reset on each pass because each draw raises it. The core is always the last call,
// at centre + (64, -84) = (364, 116) with scale 0.8. Forms 0 and 1 draw a body from different
// sheets before it, and form 2 draws only the core.
TEST_F(EnemyDrawTest, Boss5ShowsItsCoreInEveryForm) {
    Enemy& e = Place(EnemyTypeBoss5);
    for (int32_t form : {0, 1, 2}) {
        e.bodyForm = form;
        e.animCounter = 18;
        std::vector<DrawCall> draws = Draw(e);
        ASSERT_EQ(draws.size(), form == 2 ? 1u : 2u) << "form " << form;
        const DrawCall& core = draws.back();
        EXPECT_EQ(core.image, boss6CoreImages[3]);
        EXPECT_EQ(core.x, 364);
        EXPECT_EQ(core.y, 116);
        EXPECT_DOUBLE_EQ(core.scale, 0.8);
        if (form < 2) {
            EXPECT_EQ(draws[0].image, form == 0 ? boss5Images[0] : boss5Sheet2Images[0]);
        }
    }
}

// The first draw makes 202 calls: the circle at y 236 with alpha 155, 200 strips at scale 0, then
// the body.
TEST_F(EnemyDrawTest, Boss6GrowsItsCircleAndStripsWhileItsGunsShow) {
    Enemy& e = Place(EnemyTypeBoss6);
    e.scale = 0.2;
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(e.scale, 1.5);  // held while it enters
    // Circle, 200 strips (of scale 0: a band not yet shown), the body.
    ASSERT_EQ(draws.size(), 202u);
    EXPECT_EQ(draws[0].image, boss6Sheet3Images[0]);
    EXPECT_EQ(draws[0].y, 236);
    EXPECT_EQ(draws[0].alpha, 155);
    EXPECT_EQ(draws[1].scale, 0.0);
    EXPECT_EQ(draws[201].image, boss6ImagesA[0]);

    e.visualState = 1;
    // In visualState 1, thirty draws raise the scale 0.05 per draw from 1.5 to 3.0 and take
    // auraScale to 2.0. Both then hold, and twelve gun points appear after the body.
    for (int i = 0; i < 30; ++i) draws = Draw(e);
    EXPECT_NEAR(e.scale, 3.0, 1e-9);
    EXPECT_NEAR(e.auraScale, 2.0, 1e-9);
    const double scaleAfter = e.scale, auraAfter = e.auraScale;
    draws = Draw(e);
    EXPECT_EQ(e.scale, scaleAfter);
    EXPECT_EQ(e.auraScale, auraAfter);
    // Circle, strips, body, twelve gun points.
    ASSERT_EQ(draws.size(), 214u);
    // The gun picture is worked out from the counter before this draw, which is animCounter - 1
    // after the draw's own increment.
    EXPECT_EQ(draws[202].image, boss6OrbImages[(e.animCounter - 1) / 2 % 4]);
    EXPECT_DOUBLE_EQ(draws[202].scale, 1.5);
}

// Strips alternate A, B from call 1, so strip i of A is call 1 + 2i and strip i of B is call 2 +
// 2i. At count 10 the expected y and alpha follow the same sine terms and are truncated to int as
// the draw stores them. A0 lies at 300 - 100 = 200 and B50 at 300 + 50 = 350.
TEST_F(EnemyDrawTest, Boss6StripBandRipplesOutToBothSides) {
    Enemy& e = Place(EnemyTypeBoss6);
    e.visualState = 2;
    e.animCounter = 10;
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(e.auraScale, 1.0);  // the band appears at full size
    // Strip i of A at x - 100 + i, strip i of B at x + i.
    const DrawCall& a0 = draws[1];
    const DrawCall& b50 = draws[2 + 2 * 50];
    EXPECT_EQ(a0.image, boss6StripImagesA[0]);
    EXPECT_EQ(a0.x, 200);
    EXPECT_EQ(a0.y, static_cast<int>(180 + GetSinDegrees(80) * 100 / 10.0));
    EXPECT_EQ(a0.alpha, static_cast<int>(170 + 85 * GetSinDegrees(40)));
    EXPECT_EQ(b50.image, boss6StripImagesB[50]);
    EXPECT_EQ(b50.x, 350);
    EXPECT_EQ(b50.alpha, static_cast<int>(170 - 85 * GetSinDegrees(100 - 40 + 180)));
}

// A form-1 flash ends with boss6ImagesB[6]. After 23 draws pulseCounter is 23, and the 24th draw
// shows entry 23 / 4 % 6 = 5, then drops to form 0 with the counter at 0.
TEST_F(EnemyDrawTest, Boss6ChangesFormOnceAndGoesBackToFormZero) {
    Enemy& e = Place(EnemyTypeBoss6);
    e.bodyForm = 1;
    e.flashFrame = 1;
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(draws.back().image, boss6ImagesB[6]);
    for (int i = 1; i < 23; ++i) Draw(e);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.pulseCounter, 23);
    draws = Draw(e);
    EXPECT_EQ(draws.back().image, boss6ImagesB[5]);  // (23 / 4) mod 6
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(e.pulseCounter, 0);
    // In its wide form the counter is held at 0; in death only the last picture.
    e.bodyForm = 2;
    e.pulseCounter = 7;
    Draw(e);
    EXPECT_EQ(e.pulseCounter, 0);
    e.bodyForm = 3;
    draws = Draw(e);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, boss6ImageD);
}

// In visualState 1 the circle alpha rises by 3 per draw: 3 on the first draw, 153 on the 51st,
// then 156, where it holds. The body alpha starts in that same 52nd draw and rises by 2 per draw,
// reaching 100 on the 101st draw; after 80 more draws it is capped at 255.
TEST_F(EnemyDrawTest, Boss7FadesInItsCircleThenItsBody) {
    Enemy& e = Place(EnemyTypeBoss7);
    e.visualState = 1;
    std::vector<int32_t> alphas, bodyAlphas;
    for (int i = 0; i < 110; ++i) {
        Draw(e);
        alphas.push_back(e.alpha);
        bodyAlphas.push_back(e.bodyAlpha);
    }
    EXPECT_EQ(alphas[0], 3);
    EXPECT_EQ(alphas[50], 153);
    EXPECT_EQ(alphas[51], 156);  // past 155 on the 52nd draw, and held there
    EXPECT_EQ(alphas[109], 156);
    EXPECT_EQ(bodyAlphas[50], 0);
    EXPECT_EQ(bodyAlphas[51], 2);  // the body starts in the same draw
    EXPECT_EQ(bodyAlphas[100], 100);
    for (int i = 0; i < 80; ++i) Draw(e);
    EXPECT_EQ(e.bodyAlpha, 255);
    // The entry body shows at its own alpha, and not at all on a flash draw.
    e.animCounter = 6;
    std::vector<DrawCall> draws = Draw(e);
    ASSERT_EQ(draws.size(), 3u);  // circle, body, shield
    EXPECT_EQ(draws[1].image, boss7ImagesB[1]);
    EXPECT_EQ(draws[1].alpha, 255);
    e.flashFrame = 1;
    EXPECT_EQ(Draw(e).size(), 2u);
    // visualState 4 sets the circle alpha to 0 and draws the death picture second.
    e.visualState = 4;
    draws = Draw(e);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(draws[0].alpha, 0);
    EXPECT_EQ(draws[1].image, boss7ImageD);
}

// While shielded and tangible, auraScale grows to 2.4 in 30 draws. The shield is the last call, at
// alpha 150 and scale auraScale, and its picture comes from the counter before the draw.
TEST_F(EnemyDrawTest, Boss7ShieldGrowsOnlyWhileShieldedAndTangible) {
    Enemy& e = Place(EnemyTypeBoss7);
    e.visualState = 2;
    e.shielded = 1;
    for (int i = 0; i < 30; ++i) Draw(e);
    EXPECT_NEAR(e.auraScale, 2.4, 1e-9);
    std::vector<DrawCall> draws = Draw(e);
    EXPECT_EQ(draws.back().image, shieldImages[(e.animCounter - 1) / 6 % 9]);
    EXPECT_EQ(draws.back().alpha, 150);
    EXPECT_DOUBLE_EQ(draws.back().scale, e.auraScale);
    const double full = e.auraScale;
    e.intangible = 1;  // an intangible entry shrinks it even while shielded
    Draw(e);
    EXPECT_DOUBLE_EQ(e.auraScale, full - 0.1);
    e.intangible = 0;
    e.shielded = 0;
    // Forty draws at 0.1 each would pass well below zero. The checks show the shrinking stops
    // within one step at or under 0.
    for (int i = 0; i < 40; ++i) Draw(e);
    EXPECT_LE(e.auraScale, 0.0);
    EXPECT_GT(e.auraScale, -0.1);
}

// visualState 3 with orbitVisible draws 240 strips, against Boss6's 200. The first strip is at x
// 300 - 120 = 180, and the sway is 120 / 10 = 12 pixels at sin(8 x 12). The body is call 241 and
// the shield call 242. The 18 gun points start at call 243, each at its own gunX and gunY.
TEST_F(EnemyDrawTest, Boss7StripsAndGunPoints) {
    Enemy& e = Place(EnemyTypeBoss7);
    e.visualState = 3;
    e.bodyForm = 1;
    e.orbitVisible = 1;
    e.animCounter = 12;
    for (int i = 0; i < 18; ++i) {
        e.gunX[i] = 200 + i;
        e.gunY[i] = 100;
    }
    std::vector<DrawCall> draws = Draw(e);
    // Circle, 240 strips, body, shield, 18 gun points.
    ASSERT_EQ(draws.size(), 1u + 240 + 1 + 1 + 18);
    EXPECT_EQ(draws[1].image, boss7StripImagesA[0]);
    EXPECT_EQ(draws[1].x, 180);
    // (120 - 0) / 10 is whole: 12 pixels of sway.
    EXPECT_EQ(draws[1].y, static_cast<int>(180 + GetSinDegrees(96) * 12));
    EXPECT_EQ(draws[241].image, boss7ImagesC[2]);
    EXPECT_EQ(draws[243].image, boss7OrbImages[2]);
    EXPECT_EQ(draws[243].x, 200);
    EXPECT_EQ(draws[260].x, 217);
}

// enemyPool[10] is never spawned: nothing is drawn and no counter or timer moves. Type 11 has no
// picture but still counts its animation up to 1.
TEST_F(EnemyDrawTest, NothingForAFreeSlotOrATypeWithoutAPicture) {
    Enemy& free = enemyPool[10];
    free.animCounter = 4;
    free.hitFlashTimer = 5;
    EXPECT_TRUE(Draw(free).empty());
    EXPECT_EQ(free.animCounter, 4);
    EXPECT_EQ(free.hitFlashTimer, 5);
    Enemy& blank = Place(11);
    EXPECT_TRUE(Draw(blank).empty());
    EXPECT_EQ(blank.animCounter, 1);  // still counts
}

// The negative bar value is summed as it stands. With integer division, 43000 x 100 / 240 = 17916,
// and 18986 x 100 / 17916 = 105, so fillLength is 105. Each gauge draw adds 1 to the gauge's
// animCounter; a regular enemy or an inactive gauge leaves it unchanged.
TEST_F(EnemyDrawTest, LifeGaugeSumsTheBarsAsTheyStand) {
    Enemy& e = Place(EnemyTypeBoss1);
    e.phaseHitPoints[0] = -14;  // overshot in its first attack
    bossGauge.gaugeState = BossGaugeStateFollowing;
    bossGauge.barLength = 300;
    e.DrawEnemyLifeGauge();
    // (19000 - 14) x 100 / (43000 x 100 / 240)
    EXPECT_EQ(bossGauge.fillLength, (19000 - 14) * 100 / (43000 * 100 / 240));
    EXPECT_EQ(bossGauge.animCounter, 1);
    // No gauge for a regular enemy, and none once the gauge is off.
    Enemy& fighter = Place(EnemyTypeSmallFighter);
    fighter.DrawEnemyLifeGauge();
    EXPECT_EQ(bossGauge.animCounter, 1);
    bossGauge.active = 0;
    e.DrawEnemyLifeGauge();
    EXPECT_EQ(bossGauge.animCounter, 1);
}

}  // namespace
