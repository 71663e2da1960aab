// GAME OVER and the ending: the picture's fade-in and how it is left, the
// credits timeline, SHOT held back for 90 frames, the fade to white and,
// after the ending, the GAME OVER picture coming out of that white.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/stage_state.h"
#include "frontend/ending_credits.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "runtime/image_tables.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

class EndingScenesTest : public RecordSceneTest {
protected:
    // Runs from a scene until `until` has been reached (or maxPumps).
    void RunUntil(int32_t start, const std::function<int32_t(int32_t, int)>& input, int32_t until,
                  long maxPumps = 4000) {
        RunFrom(start, input,
                [&](long pump) {
                    long reached = FirstPumpOf(until, 2);
                    return reached > 0 && pump > reached + 2;
                },
                maxPumps);
    }
    int PictureAlpha(long pump) const {
        std::vector<DrawCall> picture = SpritesOf(pump, gameOverImage);
        return picture.size() == 1u ? picture[0].alpha : -1;
    }
    // The white of the screen fade drawn in that frame, or -1.
    int FadeAlpha(long pump) const {
        for (const DrawCall& d : FrameDraws(pump))
            if (d.op == DrawOpRectangle && d.x == 170 && d.y == 40 && d.drawn) return d.alpha;
        return -1;
    }
};

struct GameOverCase {
    const char* name;
    int shotFrom;    // SHOT held from this frame on (-1: never)
    int leaveFrame;  // the frame in which the scene moves on to the result
};

class GameOverLeaveTest : public EndingScenesTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverLeaveTest, PictureFadesInThenWaitsForShotOrThreeSeconds) {
    const GameOverCase& c = GetParam();
    RunUntil(SceneGameOver,
             [&](int32_t s, int frame) {
                 return s == SceneGameOver && c.shotFrom >= 0 && frame >= c.shotFrom ? kShot : 0;
             },
             SceneResult);
    const long result = FirstPumpOf(SceneResult, 2);
    ASSERT_GT(result, 0);
    EXPECT_EQ(result, PumpOfFrame(SceneGameOver, c.leaveFrame) + 1);
    // 3 more a frame from the first: fully in on frame 84.
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 0)), 3);
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 41)), 126);
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 83)), 252);
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 84)), 255);
    std::vector<DrawCall> picture = SpritesOf(PumpOfFrame(SceneGameOver, 84), gameOverImage);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].x, 170 + 150);
    EXPECT_EQ(picture[0].y, 40 + 140);
    // After a refused continue the field is not white: nothing fades.
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneGameOver, 10)), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, GameOverLeaveTest,
    ::testing::Values(
        // Fully in on frame 84; SHOT counts once the picture has been in for more than 30 frames.
        GameOverCase{"ShotHeldFromTheStart", 0, 117}, GameOverCase{"ShotPressedLate", 150, 151},
        GameOverCase{"NoShotWaitsAbout3Seconds", -1, 266}, GameOverCase{"ShotOnTheLastWaitFrame", 265, 266}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndingScenesTest, GameOverInAPlaybackGoesStraightBackToReplayMode) {
    replayPlayback = 1;
    RunUntil(SceneGameOver, [](int32_t, int) { return 0; }, SceneReplayMenu);
    const long menu = FirstPumpOf(SceneReplayMenu, 2);
    EXPECT_EQ(menu, PumpOfFrame(SceneGameOver, 0) + 1);
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 0)), -1);
}

TEST_F(EndingScenesTest, EndingWithoutShotRunsItsCreditsThenFadesToWhiteAndGameOver) {
    recordDrawsAt = [](long pump) { return pump < 1000 || pump > 1400; };
    RunUntil(SceneEnding, [](int32_t, int) { return 0; }, SceneResult, 6000);
    auto lineAlpha = [&](int frame, const char* text, int x, int y) {
        return TextAlpha(PumpOfFrame(SceneEnding, frame), text, x, y);
    };
    // Line 1 fades in over 85 frames, line 2 over the next 85 and holds 91,
    // line 3 over 85, lines 4 and 5 over 85 and hold 91 each: the first
    // frame of each line's fade. A line added to the ending's table moves
    // these and the end below.
    const int firstFrames[] = {0, 85, 261, 346, 522};
    ASSERT_EQ(std::size(firstFrames), std::size(kEndingCredits)) << "the credits' timeline has changed";
    for (int i = 0; i < kEndingCreditCount; ++i) {
        const CreditLine& line = kEndingCredits[i];
        SCOPED_TRACE(line.text);
        EXPECT_EQ(lineAlpha(firstFrames[i], line.text, line.x, line.y), 0);
        EXPECT_EQ(lineAlpha(firstFrames[i] + 1, line.text, line.x, line.y), 3);
        EXPECT_EQ(lineAlpha(firstFrames[i] + 84, line.text, line.x, line.y), 252);
        EXPECT_EQ(lineAlpha(firstFrames[i] + 85, line.text, line.x, line.y), 255);
    }
    // The lines stay once shown.
    const CreditLine& second = kEndingCredits[1];
    EXPECT_EQ(lineAlpha(522 + 84, second.text, second.x, second.y), 255);
    // Then 800 frames: the fade-out starts on frame 1497 and GAME OVER
    // follows on the 120th frame of it.
    const long gameOver = FirstPumpOf(SceneGameOver, 2);
    ASSERT_GT(gameOver, 0);
    EXPECT_EQ(gameOver, PumpOfFrame(SceneEnding, 1497 + 119) + 1);
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, 1496)), -1);
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, 1497)), 3);
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, 1497 + 119)), 255);
    // Out of the white the GAME OVER picture comes, the fade going as it does.
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneGameOver, 0)), 252);
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneGameOver, 40)), 255 - 3 * 41);
    EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneGameOver, 84)), -1);
    EXPECT_EQ(PictureAlpha(PumpOfFrame(SceneGameOver, 40)), 123);
    // The ending's music plays from its start and stops as GAME OVER begins.
    std::vector<std::string> music = MusicOps();
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[0], "play bgm/outside of wall.mid");
    EXPECT_EQ(music[1], "stop");
    EXPECT_EQ(MusicOps(gameOver - 1), std::vector<std::string>{"play bgm/outside of wall.mid"});
    EXPECT_EQ(MusicOps(gameOver).size(), 2u);
}

struct EndingShotCase {
    const char* name;
    int shotFrame;       // SHOT down on this frame only
    int gameOverFrame;   // the ending's frame that leaves; -1: not within the test
};

class EndingShotTest : public EndingScenesTest, public ::testing::WithParamInterface<EndingShotCase> {};

TEST_P(EndingShotTest, ShotEndsTheCreditsOnlyAfterNinetyFrames) {
    const EndingShotCase& c = GetParam();
    RunFrom(SceneEnding, [&](int32_t s, int frame) { return s == SceneEnding && frame == c.shotFrame ? kShot : 0; },
            [&](long pump) { return pump > 360; });
    const long gameOver = FirstPumpOf(SceneGameOver, 2);
    if (c.gameOverFrame < 0) {
        EXPECT_EQ(gameOver, -1);
        EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, 300)), -1);
    } else {
        EXPECT_EQ(gameOver, PumpOfFrame(SceneEnding, c.gameOverFrame) + 1);
        // The two-second fade to white, 3 a frame from the frame of SHOT.
        EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, c.shotFrame - 1)), -1);
        EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, c.shotFrame)), 3);
        EXPECT_EQ(FadeAlpha(PumpOfFrame(SceneEnding, c.shotFrame + 59)), 180);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, EndingShotTest,
                         ::testing::Values(EndingShotCase{"OnFrameNinetyIsRefused", 89, -1},
                                           EndingShotCase{"OnFrameNinetyOneEndsAtOnce", 90, 209},
                                           EndingShotCase{"DuringTheThirdLine", 140, 259}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndingScenesTest, EndingFigureBlinksEveryThreeSeconds) {
    RunFrom(SceneEnding, [](int32_t, int) { return 0; }, [](long pump) { return pump > 200; });
    auto partFrame = [&](int frame) {
        long pump = PumpOfFrame(SceneEnding, frame);
        for (int k = 0; k < 6; ++k)
            if (!SpritesOf(pump, endingCharPartImages[k]).empty()) return k;
        return -1;
    };
    // A blink plays the six part frames once over 12 frames, every 180 frames.
    const int expected[14] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0, 0};
    for (int f = 0; f < 14; ++f) EXPECT_EQ(partFrame(f), expected[f]) << "frame " << f;
    EXPECT_EQ(partFrame(179), 0);
    EXPECT_EQ(partFrame(181), 1);
    // The figure and its circle.
    long pump = PumpOfFrame(SceneEnding, 8);
    ASSERT_EQ(SpritesOf(pump, endingCharImages[1]).size(), 1u);
    ASSERT_EQ(SpritesOf(pump, endingCharLargeImage).size(), 1u);
    EXPECT_EQ(SpritesOf(pump, endingCharLargeImage)[0].x, 170 + 232);
    std::vector<DrawCall> circle = SpritesOf(pump, magicCircleImages[1]);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0].scale, 4.0);
    EXPECT_EQ(circle[0].y, 40 + 350);
}

}  // namespace
