// Drawing the ship and the HUD, and the state they move on while drawing:
// the muzzle flash, the bank, the respawn zoom, the slides and the item cap.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <vector>

#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "support/player_fixture.h"

namespace {

// One degree in radians, used to rebuild the alpha the HUD pulse is expected to reach.
constexpr double kDegree = 0.017453293005625408;

// Every table the ship and the HUD draw from, given handles of their own so
// a recorded draw tells which picture it showed.
struct FakeTable {
    // Global image table whose entries are overwritten for the test.
    int32_t* table;
    // Number of entries overwritten, starting at entry 0.
    int count;
    int32_t first;  // handle of entry 0
};

// Swaps every image table for distinct handles and records each draw, so a test can tell which
// picture was drawn, where, and with what alpha, scale and angle.
class PlayerDrawTest : public PlayerTest {
protected:
    // The base fixture runs first. The tables are then overwritten, draw recording is switched on
    // and the stage-clear panel is reset, so its step does not trigger the item-counter slide.
    void SetUp() override {
        PlayerTest::SetUp();
        // Handle ranges start 100 apart so no two tables overlap. The player table takes
        // 1000..1051, the muzzle flash 2000..2001, and the glyph tables 4000..4099 and 5000..5099.
        // The glyph for a character c is therefore 4000 + c.
        tables = {{playerImages, 52, 1000},       {muzzleFlashImages, 2, 2000}, {optionImages, 4, 2100},
                  {magicCircleImages, 32, 2200},  {shieldImages, 9, 2300},      {&hitMarkerImage, 1, 2400},
                  {playerBombPoseImages, 4, 2500}, {&playerRespawnImage, 1, 2600}, {&lifeIconImage, 1, 2700},
                  {&bombIconImage, 1, 2800},      {scoreItemImages, 12, 2900},  {&chainLabelImage, 1, 3000},
                  {&chainGaugeColumnImage, 1, 3100}, {&chainGaugeFrameImage, 1, 3200},
                  {&hellCountLabelImage, 1, 3300}, {textGlyphs, 100, 4000},     {digitGlyphs, 100, 5000}};
        for (const FakeTable& t : tables) {
            // The original entries are copied before they are overwritten. saved[i] lines up with
            // tables[i] for TearDown.
            saved.emplace_back(t.table, t.table + t.count);
            for (int i = 0; i < t.count; ++i) t.table[i] = t.first + i;
        }
        platformSeams.recordDraws = 1;
        stageClearPanel = StageClearPanel{};
    }
    void TearDown() override {
        // Restores each table in the same order before the base teardown runs, so fake handles
        // never leak into other tests.
        for (size_t i = 0; i < tables.size(); ++i) std::copy(saved[i].begin(), saved[i].end(), tables[i].table);
        PlayerTest::TearDown();
    }

    // Clears the log first so only this frame's draws come back. Each call is also one frame for
    // the ship's counters: animCounter, the bank, the flash and the zoom all move.
    std::vector<DrawCall> DrawShip() {
        platformSeams.draws.clear();
        player.DrawPlayer();
        return Images();
    }
    // Same as DrawShip for the HUD. Each call also advances hudCounter and both slides.
    std::vector<DrawCall> DrawHud() {
        platformSeams.draws.clear();
        player.DrawPlayerHud();
        return Images();
    }
    // The picture draws, without the blend changes between them.
    static std::vector<DrawCall> Images() {
        // Blend changes are dropped so indexes count only pictures.
        std::vector<DrawCall> calls;
        for (const DrawCall& call : platformSeams.draws)
            if (call.op != DrawOpBlend) calls.push_back(call);
        return calls;
    }
    // Keeps draws whose handle lies in the half-open range [first, first + count). For example,
    // Of(calls, 2000, 2) picks both flash pictures. The default count selects a single handle.
    static std::vector<DrawCall> Of(const std::vector<DrawCall>& calls, int32_t first, int count = 1) {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls)
            if (call.image >= first && call.image < first + count) found.push_back(call);
        return found;
    }

    std::vector<FakeTable> tables;
    std::vector<std::vector<int32_t>> saved;
};

// A dead ship draws nothing and leaves every counter alone, so a pending flash is still pending
// later.
TEST_F(PlayerDrawTest, ADeadShipDrawsAndCountsNothing) {
    player.alive = 0;
    player.muzzleFlash = 1;
    EXPECT_TRUE(DrawShip().empty());
    EXPECT_EQ(player.animCounter, 0);
    EXPECT_EQ(player.circleCounter, 0);
    EXPECT_EQ(player.muzzleFlash, 1);
}

// Power 2 draws two options. The expected order is circle, options, ship. The fixture's ship
// centre is (320, 328), and the circle sits 28 pixels below it at alpha 150.
TEST_F(PlayerDrawTest, ShipInPlayDrawsCircleShipAndOptionsInOrder) {
    player.power = 2;
    player.option1X = 250;
    player.option1Y = 330;
    player.option2X = 350;
    player.option2Y = 331;
    std::vector<DrawCall> calls = DrawShip();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].image, 2200);  // magic circle under the ship
    EXPECT_EQ(calls[0].x, 320);
    EXPECT_EQ(calls[0].y, 328 + 28);
    EXPECT_EQ(calls[0].alpha, 150);
    EXPECT_EQ(calls[1].image, 2100);
    EXPECT_EQ(calls[1].x, 250);
    EXPECT_EQ(calls[1].scale, 1.5);
    EXPECT_EQ(calls[2].x, 350);
    // Column 6 of the 13 bank columns is the level pose. animCounter 0 selects row 0.
    EXPECT_EQ(calls[3].image, 1000 + 6);  // level, first row
    EXPECT_EQ(calls[3].x, 320);
    EXPECT_EQ(calls[3].y, 328);
    EXPECT_EQ(player.animCounter, 1);
}

// muzzleFrame counts up from 0 and the flash ends on the frame it reaches 6. Pictures are still
// drawn on that last frame.
TEST_F(PlayerDrawTest, MuzzleFlashLastsToTheNextMultipleOfSix) {
    player.muzzleFlash = 1;
    player.muzzleFrame = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        std::vector<DrawCall> flashes = Of(DrawShip(), 2000, 2);
        EXPECT_EQ(flashes.size(), frame <= 6 ? 2u : 0u) << frame;
        if (frame <= 6) {
            // The picture alternates every two frames. Frames 1 and 2 give 2000, frames 3 and 4
            // give 2001, and frames 5 and 6 give 2000.
            EXPECT_EQ(flashes[0].image, 2000 + ((frame - 1) / 2) % 2);
            EXPECT_EQ(flashes[0].x, 320 - 14);
            EXPECT_EQ(flashes[1].x, 320 + 14);
            EXPECT_EQ(flashes[0].y, 328 - 12);
        }
        // The flag is already cleared during frame 6, even though that frame still shows the
        // flash.
        EXPECT_EQ(player.muzzleFlash, frame < 6 ? 1 : 0) << frame;
    }
    EXPECT_EQ(player.muzzleFrame, 6);
}

// Frames with left held, then frames with right held, and the bank values expected afterwards.
struct BankCase {
    const char* name;
    int left, right;  // frames held, one after the other
    int32_t bankCounter, bankFrame;
};

class BankTest : public PlayerDrawTest, public ::testing::WithParamInterface<BankCase> {};

// bankFrame runs from -6 to 6 and selects column bankFrame + 6. Each animation row holds 13
// columns, and four rows make the 52 pictures.
TEST_P(BankTest, ShipColumnFollowsTheKeys) {
    const BankCase& c = GetParam();
    std::vector<DrawCall> calls;
    player.inputLeft = 1;
    for (int i = 0; i < c.left; ++i) calls = DrawShip();
    player.inputLeft = 0;
    player.inputRight = 1;
    for (int i = 0; i < c.right; ++i) calls = DrawShip();
    EXPECT_EQ(player.bankCounter, c.bankCounter);
    EXPECT_EQ(player.bankFrame, c.bankFrame);
    // The row moves every 6 frames and wraps after 4 rows.
    int32_t row = (player.animCounter / 6) % 4;
    EXPECT_EQ(Of(calls, 1000, 52).at(0).image, 1000 + c.bankFrame + 6 + 13 * row);
}

// In these cases bankFrame is bankCounter / 5 truncated toward zero: -9 gives -1, and 4 gives 0.
// bankCounter is held to ±30. In LeftThenRight, 30 frames left give -30, and 34 frames right bring
// it to 4.
INSTANTIATE_TEST_SUITE_P(Keys, BankTest,
                         ::testing::Values(BankCase{"LeftALittle", 5, 0, -5, -1}, BankCase{"LeftNine", 9, 0, -9, -1},
                                           BankCase{"FullLeftIsColumn0", 30, 0, -30, -6},
                                           BankCase{"HeldLongerStaysAtColumn0", 45, 0, -30, -6},
                                           BankCase{"FullRightIsColumn12", 0, 50, 30, 6},
                                           BankCase{"LeftThenRight", 30, 34, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// 40 frames of right reach the cap of 30. After release the counter steps one toward zero per
// frame: 29 frames leave 1 and the 30th leaves 0.
TEST_F(PlayerDrawTest, BankLevelsOutInThirtyFramesAfterTheKeysAreReleased) {
    player.inputRight = 1;
    for (int i = 0; i < 40; ++i) DrawShip();
    player.inputRight = 0;
    for (int i = 0; i < 29; ++i) DrawShip();
    EXPECT_EQ(player.bankCounter, 1);
    DrawShip();
    EXPECT_EQ(player.bankCounter, 0);
    EXPECT_EQ(player.bankFrame, 0);
}

// Timer 24 gives 25 zoom frames. The loop limit of 40 stops the test if the state never leaves
// Respawning. The next draw is the clean-up frame: it resets the counter and zoom and draws the
// level ship in row 0.
TEST_F(PlayerDrawTest, RespawnZoomTakes25FramesThenOneCleanUpFrame) {
    player.drawState = PlayerDrawStateRespawning;
    player.respawnTimer = 24;
    player.animCounter = 17;
    player.power = 2;
    player.centerX = 300;  // the trail is put back on the ship at the end
    int zoomFrames = 0;
    while (player.drawState == PlayerDrawStateRespawning && zoomFrames < 40) {
        std::vector<DrawCall> calls = DrawShip();
        ++zoomFrames;
        ASSERT_EQ(Of(calls, 2600).size(), 1u);
        EXPECT_EQ(Of(calls, 2600)[0].op, DrawOpQuad);
        EXPECT_TRUE(Of(calls, 2100, 4).empty());  // no options while zooming
    }
    EXPECT_EQ(zoomFrames, 25);
    EXPECT_EQ(player.drawState, PlayerDrawStateRespawned);
    // A marker value so the test can see the clean-up overwrite this trail entry with centerX.
    player.trailX[50] = 1;
    std::vector<DrawCall> calls = DrawShip();
    EXPECT_EQ(Of(calls, 1000, 52).at(0).image, 1000 + 6);
    EXPECT_EQ(player.drawState, PlayerDrawStateNormal);
    EXPECT_EQ(player.animCounter, 0);
    EXPECT_EQ(player.respawnZoomX, 0.0);
    EXPECT_EQ(player.respawnZoomY, 6.0);
    EXPECT_EQ(player.trailX[50], 300);
}

// The expected corners use 0.5 and 3.0, the zoom after this draw's step. Half sizes are 24 and 28,
// and the casts truncate as the draw does.
TEST_F(PlayerDrawTest, ZoomStretchesTheRespawnPicture) {
    player.drawState = PlayerDrawStateRespawning;
    player.respawnZoomX = 0.46;
    player.respawnZoomY = 3.2;
    std::vector<DrawCall> quad = Of(DrawShip(), 2600);
    ASSERT_EQ(quad.size(), 1u);
    // 48 x 0.5 by 56 x 3.0 about (320, 328).
    EXPECT_EQ(quad[0].corners[0], static_cast<int>(320 - 24 * 0.5));
    EXPECT_EQ(quad[0].corners[1], static_cast<int>(328 - 28 * 3.0));
    EXPECT_EQ(quad[0].corners[2], static_cast<int>(320 + 24 * 0.5));
}

// After 25 bomb frames the circle has grown to scale 3 and the pose picture replaces the ship. The
// two bomb muzzles use option pictures at scale 2, 16 pixels either side of the ship and 24 above
// it.
TEST_F(PlayerDrawTest, BombingPoseMagicCircleAndBombMuzzles) {
    player.bombActive = 1;
    player.power = 3;
    std::vector<DrawCall> calls;
    for (int i = 0; i < 25; ++i) calls = DrawShip();
    EXPECT_EQ(player.drawState, PlayerDrawStateBombing);
    EXPECT_NEAR(player.circleScale, 3.0, 1e-9);
    EXPECT_EQ(Of(calls, 2200, 32).at(0).scale, player.circleScale);
    std::vector<DrawCall> muzzles = Of(calls, 2100, 4);
    ASSERT_EQ(muzzles.size(), 2u);
    EXPECT_EQ(muzzles[0].scale, 2.0);
    EXPECT_EQ(muzzles[0].x, 320 - 16);
    EXPECT_EQ(muzzles[1].x, 320 + 16);
    EXPECT_EQ(muzzles[0].y, 328 - 24);
    EXPECT_EQ(muzzles[0].image, 2100 + (player.muzzleFrame / 2) % 4);
    EXPECT_EQ(Of(calls, 2500, 4).size(), 1u);
    EXPECT_TRUE(Of(calls, 1000, 52).empty());
    // The pose ends on the first frame without the bomb; the circle shrinks back.
    player.bombActive = 0;
    calls = DrawShip();
    EXPECT_EQ(Of(calls, 2500, 4).size(), 1u);
    EXPECT_EQ(player.drawState, PlayerDrawStateNormal);
    EXPECT_NEAR(player.circleScale, 2.9, 1e-9);
    EXPECT_EQ(Of(DrawShip(), 1000, 52).size(), 1u);
}

// In slow mode the hit marker sits 4 pixels above the ship centre. At animCounter 9 the expected
// angle is 20 degrees.
TEST_F(PlayerDrawTest, HitMarkerTurnsInSlowMode) {
    player.slowMode = 1;
    player.animCounter = 9;
    std::vector<DrawCall> marker = Of(DrawShip(), 2400);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].x, 320);
    EXPECT_EQ(marker[0].y, 324);
    EXPECT_NEAR(marker[0].angle, 20 * 3.1415927410125732 / 180, 1e-12);
}

// timer and entered are the inputs. drawn, image and alpha are what one draw should show.
struct ShieldCase {
    int32_t timer, entered;
    int drawn;
    int32_t image, alpha;
};

class ShieldTest : public PlayerDrawTest, public ::testing::WithParamInterface<ShieldCase> {};

// Alpha stays at 100 down to a timer of 100, then equals the timer. No shield is drawn at 0 or
// before the ship has entered.
TEST_P(ShieldTest, FadesOverTheLastHundredFrames) {
    const ShieldCase& c = GetParam();
    player.invincibleTimer = c.timer;
    player.entered = c.entered;
    std::vector<DrawCall> shield = Of(DrawShip(), 2300, 9);
    ASSERT_EQ(shield.size(), static_cast<size_t>(c.drawn));
    if (c.drawn) {
        EXPECT_EQ(shield[0].image, c.image);
        EXPECT_EQ(shield[0].alpha, c.alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Timers, ShieldTest,
                         ::testing::Values(ShieldCase{360, 1, 1, 2300 + 6, 100}, ShieldCase{180, 1, 1, 2300 + 3, 100},
                                           ShieldCase{100, 1, 1, 2300 + 7, 100}, ShieldCase{99, 1, 1, 2300 + 7, 99},
                                           ShieldCase{1, 1, 1, 2300, 1}, ShieldCase{0, 1, 0, 0, 0},
                                           ShieldCase{180, 0, 0, 0, 0}));  // not during the fly-in

// The playfield origin is (170, 40). Life icons are 16 apart, so the third one lands at 170 + 12 +
// 2 × 16. The bomb row sits at y 416 while its slide is 0.
TEST_F(PlayerDrawTest, HudShowsLivesBombsAndTheDifficulty) {
    player.lives = 3;
    player.bombs = 5;
    stageState.difficulty = DifficultyDoom;
    std::vector<DrawCall> calls = DrawHud();
    std::vector<DrawCall> lives = Of(calls, 2700);
    ASSERT_EQ(lives.size(), 3u);
    EXPECT_EQ(lives[2].x, 170 + 12 + 32);
    EXPECT_EQ(lives[2].y, 40 + 40);
    std::vector<DrawCall> bombs = Of(calls, 2800);
    ASSERT_EQ(bombs.size(), 5u);
    EXPECT_EQ(bombs[4].op, DrawOpImage);
    EXPECT_EQ(bombs[4].x, 170 + 96);
    EXPECT_EQ(bombs[4].y, 416);
    // "DOOM" at playfield (200, 0), left-aligned.
    std::vector<DrawCall> letters = Of(calls, 4000, 100);
    ASSERT_GE(letters.size(), 4u);
    EXPECT_EQ(letters[0].image, 4000 + 'D');
    EXPECT_EQ(letters[0].x, 370);
    EXPECT_EQ(letters[3].image, 4000 + 'M');
    EXPECT_EQ(player.hudCounter, 1);
}

// A hudCounter of 22 is expected as 88 degrees, so the alpha is (int)(99.94) + 155 = 254. The
// replay text starts at glyph 8 and sits 32 rows down.
TEST_F(PlayerDrawTest, TrainingAndReplayTextsPulse) {
    stageState.trainingMode = 1;
    replayPlayback = 1;
    player.hudCounter = 22;  // sin 88 degrees
    std::vector<DrawCall> letters = Of(DrawHud(), 4000, 100);
    ASSERT_GE(letters.size(), 19u);
    EXPECT_EQ(letters[0].image, 4000 + 'T');
    EXPECT_EQ(letters[0].x, 170 + 110);
    EXPECT_EQ(letters[0].alpha, static_cast<int>(100 * std::sin(88 * kDegree)) + 155);
    EXPECT_EQ(letters[8].image, 4000 + 'R');
    EXPECT_EQ(letters[8].y, 40 + 32);
    // 100 × sin 268° is about -99.94, which truncates toward zero to -99, giving an alpha of 56.
    player.hudCounter = 67;  // sin 268 degrees: nearly the lowest
    EXPECT_EQ(Of(DrawHud(), 4000, 100)[0].alpha, static_cast<int>(100 * std::sin(268 * kDegree)) + 155);
}

// The count is clamped in the player itself, not just in the text. Digits are 10 pixels wide, so
// five digits right-aligned to 290 start at 240.
TEST_F(PlayerDrawTest, ItemCountIsHeldTo99999) {
    player.itemCount = 123456;
    std::vector<DrawCall> digits = Of(DrawHud(), 4000 + '0', 10);
    EXPECT_EQ(player.itemCount, 99999);
    ASSERT_EQ(digits.size(), 5u);
    EXPECT_EQ(digits[0].x, 170 + 290 - 50);  // right-aligned to 290
    EXPECT_EQ(digits[0].y, 40 + 72);
}

// Outside Hell, a chainTimer of 64 gives 32 gauge columns, between the label and the frame, and
// the chain is drawn in digit glyphs. In Hell the gauge is gone, and the bullet counter with its
// label shows once shownBulletCount is nonzero.
TEST_F(PlayerDrawTest, ChainGaugeOnlyOutsideHell) {
    player.chainTimer = 64;
    player.chain = 123;
    stageState.difficulty = DifficultyOriginal;
    std::vector<DrawCall> calls = DrawHud();
    EXPECT_EQ(Of(calls, 3000).size(), 1u);
    EXPECT_EQ(Of(calls, 3100).size(), 32u);
    EXPECT_EQ(Of(calls, 3200).size(), 1u);
    std::vector<DrawCall> digits = Of(calls, 5000, 100);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0].image, 5000 + '1');
    stageState.difficulty = DifficultyHell;
    player.shownBulletCount = 0;
    calls = DrawHud();
    // This range covers the chain label, columns and frame, but stops before the Hell label at
    // 3300.
    EXPECT_TRUE(Of(calls, 3000, 300).empty());
    player.shownBulletCount = 250;
    calls = DrawHud();
    EXPECT_EQ(Of(calls, 3300).size(), 1u);
    EXPECT_EQ(Of(calls, 5000, 100).size(), 3u);
}

// With the ship low, the bomb row slides down one pixel per frame up to 12, so it is drawn at 416
// + 12. Once the ship is at y 384 the slide drops one per frame. During the stage-clear zoom-in
// the item counter slides up to 24, and it falls back by one per frame afterwards.
TEST_F(PlayerDrawTest, BombRowAndItemCounterSlideOutOfTheWay) {
    player.centerY = 400;  // near the bottom
    for (int i = 0; i < 20; ++i) DrawHud();
    EXPECT_EQ(player.bombRowSlide, 12);
    EXPECT_EQ(Of(DrawHud(), 2800).at(0).y, 428);
    player.centerY = 384;
    for (int i = 0; i < 5; ++i) DrawHud();
    EXPECT_EQ(player.bombRowSlide, 7);

    stageClearPanel.clearStep = StageClearStepZoomIn;
    for (int i = 0; i < 30; ++i) DrawHud();
    EXPECT_EQ(player.itemCounterSlide, 24);
    std::vector<DrawCall> item = Of(DrawHud(), 2900, 12);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].y, 104 - 24);
    stageClearPanel.clearStep = StageClearStepWait;
    DrawHud();
    EXPECT_EQ(player.itemCounterSlide, 23);
}

}  // namespace
