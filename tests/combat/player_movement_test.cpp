// The ship's flight: the fly-in, the two speeds and the bounds, the TRACE
// trail and the FORMATION fan, the respawn countdown and invincibility.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/continue_pause.h"
#include "combat/player.h"
#include "frontend/config.h"
#include "runtime/input.h"
#include "support/player_fixture.h"

namespace {

// Left and shot are held the whole time, yet for 61 frames the ship only rises: x stays at 296 and
// no shot appears. The loop cap of 100 turns a fly-in that never ends into a failure.
TEST_F(PlayerTest, FlyInRisesFor62FramesAndTakesNoInput) {
    player.ResetPlayerForStage();
    player.entered = 0;
    // The hit centre and power are set to marker values, so any update during the fly-in would
    // show up.
    player.hitCenterX = 11;
    player.hitCenterY = 22;
    player.power = 3;
    int frames = 0;
    while (player.entered == 0 && frames < 100) {
        Step(InputBitLeft | kShotWord);
        ++frames;
        if (player.entered == 0) {
            EXPECT_EQ(player.posX, 296);
            EXPECT_EQ(player.hitCenterX, 11) << "frame " << frames;  // the hit centre waits for the first move
            EXPECT_EQ(player.hitCenterY, 22);
            EXPECT_EQ(player.option1X, player.centerX);  // the TRACE options sit on the ship
            EXPECT_EQ(player.option1Y, player.centerY);
        }
    }
    EXPECT_EQ(frames, 62);
    EXPECT_NEAR(player.posY, 337.1, 1e-9);
    EXPECT_EQ(player.velY, 0);
    EXPECT_EQ(LiveShots().size(), 0u);
    // The 62nd frame is the first of play: it read the pad and moved left.
    EXPECT_EQ(player.posX, 292);
    EXPECT_NEAR(player.hitCenterY, 337.1 + 28 - 4, 1e-9);
}

// One step from a position with a set of keys.
struct MoveCase {
    const char* name;
    double x, y;
    int32_t word;
    double expectedX, expectedY;
};

class MoveTest : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

// Besides the position, each step keeps the derived geometry in line: the centre is the position
// plus (24, 28), the hit centre is 4 above the centre, the hit box is 1 pixel each way, and both
// velocities end at zero.
TEST_P(MoveTest, OneStep) {
    const MoveCase& c = GetParam();
    PlaceShip(c.x, c.y);
    Step(c.word);
    EXPECT_EQ(player.posX, c.expectedX);
    EXPECT_EQ(player.posY, c.expectedY);
    EXPECT_EQ(player.centerX, c.expectedX + 24);
    EXPECT_EQ(player.centerY, c.expectedY + 28);
    EXPECT_EQ(player.hitCenterX, player.centerX);
    EXPECT_EQ(player.hitCenterY, player.centerY - 4);
    EXPECT_EQ(player.hitLeft, player.hitCenterX - 1);
    EXPECT_EQ(player.hitRight, player.hitCenterX + 1);
    EXPECT_EQ(player.hitTop, player.hitCenterY - 1);
    EXPECT_EQ(player.hitBottom, player.hitCenterY + 1);
    EXPECT_EQ(player.velX, 0);
    EXPECT_EQ(player.velY, 0);
}

// A key moves the ship only while it is strictly inside the bound for that key: y above 32 for up,
// below 392 for down, x above 158 for left, below 434 for right. From 33 the ship goes up a full 4
// pixels to 29; from 32 it stays. When both keys of a pair are held, the later one (down or right)
// decides, not their sum.
INSTANTIATE_TEST_SUITE_P(
    Steps, MoveTest,
    ::testing::Values(MoveCase{"Up", 200, 200, InputBitUp, 200, 196}, MoveCase{"Down", 200, 200, InputBitDown, 200, 204},
                      MoveCase{"Left", 200, 200, InputBitLeft, 196, 200},
                      MoveCase{"Right", 200, 200, InputBitRight, 204, 200},
                      MoveCase{"Diagonal", 200, 200, InputBitUp | InputBitRight, 204, 196},
                      MoveCase{"UpAndDownMovesDown", 200, 200, InputBitUp | InputBitDown, 200, 204},
                      MoveCase{"LeftAndRightMovesRight", 200, 200, InputBitLeft | InputBitRight, 204, 200},
                      // posY + 8 = 41: one more full step, ending 3 past the line.
                      MoveCase{"TopBoundOvershoots", 200, 33, InputBitUp, 200, 29},
                      MoveCase{"TopBoundStops", 200, 32, InputBitUp, 200, 32},
                      MoveCase{"BottomBoundOvershoots", 200, 391, InputBitDown, 200, 395},
                      MoveCase{"BottomBoundStops", 200, 392, InputBitDown, 200, 392},
                      MoveCase{"LeftBoundOvershoots", 159, 200, InputBitLeft, 155, 200},
                      MoveCase{"LeftBoundStops", 158, 200, InputBitLeft, 158, 200},
                      MoveCase{"RightBoundOvershoots", 433, 200, InputBitRight, 437, 200},
                      MoveCase{"RightBoundStops", 434, 200, InputBitRight, 434, 200},
                      // Down comes after up: at the bottom both keys stop the ship.
                      MoveCase{"BothAtTheBottomStops", 200, 392, InputBitUp | InputBitDown, 200, 392},
                      MoveCase{"BothAtTheRightStops", 434, 200, InputBitLeft | InputBitRight, 434, 200},
                      MoveCase{"CornerDiagonal", 158, 32, InputBitUp | InputBitLeft, 158, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// shotHeldFrames counts up to 20 and stays there. From the 20th frame slowMode is on and each step
// is 2 pixels instead of 4. Releasing shot clears both the count and the mode on that same frame.
TEST_F(PlayerTest, SlowModeFromThe20thFrameOfShotUntilItIsReleased) {
    PlaceShip(200, 300);
    for (int frame = 1; frame <= 22; ++frame) {
        double before = player.posX;
        Step(kShotWord | InputBitRight);
        EXPECT_EQ(player.shotHeldFrames, frame < 20 ? frame : 20);
        EXPECT_EQ(player.slowMode, frame >= 20 ? 1 : 0) << frame;
        EXPECT_EQ(player.posX - before, frame >= 20 ? 2.0 : 4.0) << frame;
    }
    double before = player.posX;
    Step(InputBitRight);
    EXPECT_EQ(player.slowMode, 0);
    EXPECT_EQ(player.shotHeldFrames, 0);
    EXPECT_EQ(player.posX - before, 4.0);
}

// Thirty frames of full auto never turn on slow mode. A running bomb turns it on even without
// shot, so up moves only 2 pixels.
TEST_F(PlayerTest, FullAutoNeverSlowsAndABombAlwaysDoes) {
    PlaceShip(200, 300);
    Steps(30, kFullAutoWord);
    EXPECT_EQ(player.slowMode, 0);
    player.bombActive = 1;
    double before = player.posY;
    Step(InputBitUp);
    EXPECT_EQ(player.slowMode, 1);
    EXPECT_EQ(before - player.posY, 2.0);
}

// While the ship is down, the held keys neither move it nor count toward shotHeldFrames.
TEST_F(PlayerTest, AShipInTheMissSequenceStaysWhereItWasHit) {
    PlaceShip(200, 300);
    player.alive = 0;
    player.respawnTimer = 60;
    player.shotHeldFrames = 7;
    Step(InputBitUp | kShotWord);
    EXPECT_EQ(player.posY, 300);
    EXPECT_EQ(player.shotHeldFrames, 7);
}

// TRACE: the options are the trail points 20 and 40 slots behind the write
// index of the ring, so each follows the ship's own path.
struct TraceCase {
    const char* name;
    int frames;  // moving right at 4 pixels a frame
    int32_t startIndex;  // where in the ring the recording starts
    // The distance along x from the ship's centre to each option, expected after the run.
    double option1Behind, option2Behind;
};

class TraceTest : public PlayerTest, public ::testing::WithParamInterface<TraceCase> {};

// A point is recorded after each move, and the slots before the run hold the start point. With
// Twenty, after 20 moves the slot 20 behind holds the first recorded point, start + 4, which is 80
// - 4 = 76 behind; the slot 40 behind still holds the start, 80 behind. With Fifty, the slot 40
// behind holds the point after 11 moves, so it is 200 - 44 = 156 behind. Starting at 90 wraps the
// ring and gives the same distances.
TEST_P(TraceTest, OptionsFollowThePath) {
    const TraceCase& c = GetParam();
    player.power = 2;
    PlaceShip(170, 300);
    player.trailIndex = c.startIndex;
    const double start = player.centerX;
    Steps(c.frames, InputBitRight);
    ASSERT_EQ(player.centerX, start + 4 * c.frames);
    EXPECT_EQ(player.centerX - player.option1X, c.option1Behind);
    EXPECT_EQ(player.centerX - player.option2X, c.option2Behind);
    EXPECT_EQ(player.option1Y, player.centerY);
    // Standing still records nothing: the options stay put.
    double option1 = player.option1X, option2 = player.option2X;
    // Five frames with no keys neither move the ship nor write the trail.
    Steps(5, 0);
    EXPECT_EQ(player.option1X, option1);
    EXPECT_EQ(player.option2X, option2);
}

INSTANTIATE_TEST_SUITE_P(Paths, TraceTest,
                         ::testing::Values(TraceCase{"Short", 10, 0, 40, 40},   // still on the start point
                                           TraceCase{"Twenty", 20, 0, 76, 80},  // option 1 has left the start
                                           TraceCase{"Fifty", 50, 0, 76, 156},
                                           TraceCase{"AcrossTheRingEnd", 50, 90, 76, 156}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once shot has been held 10 frames, the offsets of the options from the ship are fixed. Fifteen
// frames of moving diagonally leave them unchanged.
TEST_F(PlayerTest, TraceOptionsMoveRigidlyOnceShotIsHeld10Frames) {
    player.power = 3;
    PlaceShip(200, 300);
    Steps(50, InputBitRight);
    Steps(10, kShotWord);  // standing, SHOT held 10 frames
    const double dx1 = player.option1X - player.centerX, dy1 = player.option1Y - player.centerY;
    const double dx2 = player.option2X - player.centerX;
    Steps(15, kShotWord | InputBitUp | InputBitLeft);
    EXPECT_EQ(player.option1X - player.centerX, dx1);
    EXPECT_EQ(player.option1Y - player.centerY, dy1);
    EXPECT_EQ(player.option2X - player.centerX, dx2);
}

// With power at 1 the options are never placed: forty moves to the left leave both where they
// began.
TEST_F(PlayerTest, TraceAtPower1PlacesNoOptions) {
    player.power = 1;
    PlaceShip(200, 300);
    const double x = player.option1X;
    Steps(40, InputBitLeft);
    EXPECT_EQ(player.option1X, x);
    EXPECT_EQ(player.option2X, x);
}

// FORMATION: the fan grows out after a reset and, in slow mode, swings over
// in 18 frames to the other sides, closer in and higher up.
struct FormationCase {
    // The number of slow SHOT frames, then the angle, spread and y offset expected after them.
    int slowFrames;
    double angle;
    int spread, offsetY;
};

class FormationTest : public PlayerTest, public ::testing::WithParamInterface<FormationCase> {};

// Thirty idle frames let the spread grow to 36. Each slow frame then adds 10 to the angle up to
// 180, takes 2 from the spread down to 24 (reached in 6 frames), and takes 2 from the y offset
// down to -32 (reached in 16 frames). Option 1 sits at angle 180 minus the angle and option 2 at
// the angle, both measured in degrees from the centre.
TEST_P(FormationTest, SwingsOverInSlowMode) {
    const FormationCase& c = GetParam();
    player.weapon = WeaponKindFormation;
    PlaceShip(200, 300);
    Steps(30, 0);
    ASSERT_EQ(player.formationSpread, 36);
    player.shotHeldFrames = 19;  // the next SHOT frame is slow
    for (int i = 0; i < c.slowFrames; ++i) Step(kShotWord);
    EXPECT_EQ(player.formationAngle, c.angle);
    EXPECT_EQ(player.formationSpread, c.spread);
    EXPECT_EQ(player.formationOffsetY, c.offsetY);
    const double cx = player.centerX;
    EXPECT_NEAR(player.option1X, cx + c.spread * std::cos((180 - c.angle) * 0.017453293005625408), 1e-9);
    EXPECT_NEAR(player.option2X, cx + c.spread * std::cos(c.angle * 0.017453293005625408), 1e-9);
    EXPECT_EQ(player.option1Y, player.centerY + c.offsetY);
    EXPECT_EQ(player.option2Y, player.centerY + c.offsetY);
}

INSTANTIATE_TEST_SUITE_P(Frames, FormationTest,
                         ::testing::Values(FormationCase{0, 0, 36, 0}, FormationCase{1, 10, 34, -2},
                                           FormationCase{6, 60, 24, -12}, FormationCase{17, 170, 24, -32},
                                           FormationCase{18, 180, 24, -32}, FormationCase{40, 180, 24, -32}));

// At angle 0, option 1 is at the cosine of 180, that is 36 to the left. At angle 180 it is 24 to
// the right, and option 2 is 24 to the left. Eighteen frames without shot undo the angle at 10 a
// frame, and the spread and offset return well within that time.
TEST_F(PlayerTest, FormationCrossesOverToTheOtherSides) {
    player.weapon = WeaponKindFormation;
    PlaceShip(200, 300);
    Steps(30, 0);
    EXPECT_NEAR(player.option1X, player.centerX - 36, 1e-9);  // left
    EXPECT_NEAR(player.option2X, player.centerX + 36, 1e-9);
    player.shotHeldFrames = 19;
    Steps(18, kShotWord);
    EXPECT_NEAR(player.option1X, player.centerX + 24, 1e-9);  // crossed over
    EXPECT_NEAR(player.option2X, player.centerX - 24, 1e-9);
    EXPECT_EQ(player.option1Y, player.centerY - 32);
    // Released, it swings back at the same pace.
    Steps(18, 0);
    EXPECT_EQ(player.formationAngle, 0);
    EXPECT_EQ(player.formationSpread, 36);
    EXPECT_EQ(player.formationOffsetY, 0);
}

// After PlaceShip the spread grows by 2 a frame and stops at 36 on frame 18.
TEST_F(PlayerTest, FormationSpreadGrowsBackAfterAReset) {
    player.weapon = WeaponKindFormation;
    PlaceShip(200, 300);
    for (int frame = 1; frame <= 20; ++frame) {
        Step(0);
        EXPECT_EQ(player.formationSpread, frame < 18 ? 2 * frame : 36) << frame;
    }
}

// The timer drops by one each frame. The ship stays at y 300 although up and shot are held. After
// 60 frames it is back with 180 frames of invincibility, 3 bombs, shotTimer cleared and no shots
// fired.
TEST_F(PlayerTest, RespawnCountdownBringsTheShipBack) {
    PlaceShip(200, 300);
    player.alive = 0;
    player.respawnTimer = 60;
    player.bombs = 1;
    player.shotTimer = 2;
    for (int frame = 1; frame <= 60; ++frame) {
        Step(InputBitUp | kShotWord);
        // Alive again from the frame the timer stands at 25, still held in place.
        EXPECT_EQ(player.alive, frame >= 36 ? 1 : 0) << frame;
        EXPECT_EQ(player.respawnTimer, 60 - frame);
        EXPECT_EQ(player.posY, 300) << frame;
    }
    EXPECT_EQ(player.drawState, PlayerDrawStateRespawning);
    EXPECT_EQ(player.invincibleTimer, 180);
    EXPECT_EQ(player.bombs, 3);
    EXPECT_EQ(player.shotTimer, 0);
    EXPECT_EQ(LiveShots().size(), 0u);
}

// While the continue screen is up, ten frames leave the respawn timer where it was.
TEST_F(PlayerTest, RespawnWaitsWhileTheContinueScreenIsUp) {
    player.alive = 0;
    player.respawnTimer = 30;
    continueScreen.active = 1;
    Steps(10, 0);
    EXPECT_EQ(player.respawnTimer, 30);
    continueScreen.active = 0;
}

// The ship is down throughout, and the timer of 3 still runs out within the five frames. It stops
// at 0 instead of going negative.
TEST_F(PlayerTest, InvincibilityCountsDownToZeroAlsoInTheMissSequence) {
    player.invincibleTimer = 3;
    player.alive = 0;
    player.respawnTimer = 50;
    Steps(5, 0);
    EXPECT_EQ(player.invincibleTimer, 0);
}

struct ExtendCase {
    int32_t timer, frames, expected;
};

class ExtendInvincibilityTest : public PlayerTest, public ::testing::WithParamInterface<ExtendCase> {};

// The timer becomes the larger of its current value and the given frames. A call never shortens
// it: 300 stays 300 when 180 is asked.
TEST_P(ExtendInvincibilityTest, RaisesToAtLeast) {
    player.invincibleTimer = GetParam().timer;
    player.ExtendPlayerInvincibility(GetParam().frames);
    EXPECT_EQ(player.invincibleTimer, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Timers, ExtendInvincibilityTest,
                         ::testing::Values(ExtendCase{0, 180, 180}, ExtendCase{100, 360, 360},
                                           ExtendCase{300, 180, 300}, ExtendCase{180, 180, 180}));

}  // namespace
