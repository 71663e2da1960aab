// The continue screen and the pause screen, driven through the in-game scene
// with scripted input: when they freeze the game, what their menus take, how
// a continue restarts the ship, a refusal darkens to the next scene, and on
// which frame play resumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/continue_pause.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "support/flow_fixture.h"

namespace {

constexpr int32_t kShot = 0x10;    // SHOT of the default settings
constexpr int32_t kPause = 0x80;   // PAUSE of the default settings

// Frames from..to (inclusive) hold a word; 0 = never.
struct Hold {
    // A default Hold has from = 0, so On is false in every frame; {99, 200} is on from frame 99
    // through frame 200.
    int from = 0, to = -1;
    bool On(int frame) const { return from > 0 && frame >= from && frame <= to; }
};

// Scripted-input fixture: each frame the callback sets the input word before that frame's updates
// run, and it infers afterwards from the intro counter whether the game moved.
class InGameScreenTest : public FlowScreenTest {
protected:
    // Runs the scene with a word made each frame, noting in which frames the
    // updates ran (the intro counter moves on only then). Returns the frames run.
    int Run(int frames, const std::function<int32_t(int)>& word, const std::function<void(int)>& extra = {}) {
        int32_t lastIntro = stageState.introCounter;
        // The frames + 2 slots let FirstPlayedFrom and CountPlayed index any frame number up to
        // the last one run without a bounds problem.
        played.assign(frames + 2, 0);
        return RunGameFrames(frames, [&](int frame) {
            // The callback of frame f sees what frame f - 1 left, so a change of the intro counter
            // marks played[f - 1]; in frame 1 there is no earlier frame to judge.
            if (frame > 1 && stageState.introCounter != lastIntro) played[frame - 1] = 1;
            lastIntro = stageState.introCounter;
            platformSeams.inputWord = word(frame);
            if (extra) extra(frame);
        });
    }
    // Returns 0 when no frame from the given one onward played.
    int FirstPlayedFrom(int frame) const {
        for (int f = frame; f < static_cast<int>(played.size()); ++f)
            if (played[f]) return f;
        return 0;
    }
    // Counts the frames from..to inclusive in which the updates ran, ignoring frames beyond the
    // recorded range.
    int CountPlayed(int from, int to) const {
        int count = 0;
        for (int f = from; f <= to && f < static_cast<int>(played.size()); ++f) count += played[f];
        return count;
    }
    std::vector<int> played;  // played[f]: the updates ran in frame f
};

// --- Continue screen --------------------------------------------------------

using ContinueTest = InGameScreenTest;

TEST_F(ContinueTest, GameGoesOnFor89FramesAfterTheGameOverThenFreezes) {
    std::vector<int32_t> darkness(200, -1);
    // darkness[f] is the value frame f left behind, because it is read in the callback of frame f
    // + 1.
    Run(180, [](int) { return 0; }, [&](int frame) {
        if (frame == 10) continueScreen.active = 1;  // the last life's loss, in this frame's update
        darkness[frame - 1] = continueScreen.darkness;
    });
    // Frames 11 through 99 make 89 frames in which the game still moves; from frame 100 on nothing
    // moves.
    EXPECT_EQ(CountPlayed(11, 99), 89);
    EXPECT_EQ(FirstPlayedFrom(100), 0);
    EXPECT_EQ(darkness[98], 0);
    EXPECT_EQ(darkness[99], 2);     // after frame 99, the first frozen one
    // The darkness rises by 2 in each of frames 99 to 158, sixty frames in all, reaching 120 and
    // holding there through frame 170.
    EXPECT_EQ(darkness[158], 120);  // 2 a frame up to the menu's darkness
    EXPECT_EQ(darkness[170], 120);
}

TEST_F(ContinueTest, MenuShowsOverTheDarkenedField) {
    Run(100, [](int) { return 0; }, [&](int frame) {
        if (frame == 10) continueScreen.active = 1;
        if (frame == 100) StartDrawRecord();  // the second frozen frame, the last one run
    });
    const struct {
        const char* text;
        int x, y;
    } words[] = {{"CONTINUE", 102, 120}, {"YES", 126, 180}, {"NO", 126, 220}};
    for (const auto& w : words) {
        // The menu's coordinates are field-relative, so each word is looked for at y + 40 and
        // expected at x + 170; the dark box drawn from (170, 40) to (470, 440) marks the same
        // origin.
        const DrawnWord* word = FindWord(w.text, w.y + 40);
        ASSERT_NE(word, nullptr) << w.text;
        EXPECT_EQ(word->x, w.x + 170) << w.text;
        EXPECT_EQ(word->alpha, 255) << w.text;
    }
    std::vector<DrawCall> cursor = DrawsOf(menuCursorImage);
    ASSERT_EQ(cursor.size(), 1u);
    // A single cursor draw at menu position (100, 188), level with YES at 180, shows the cursor
    // starts on the first entry.
    EXPECT_EQ(cursor[0].x, 100 + 170);
    EXPECT_EQ(cursor[0].y, 188 + 40);
    bool box = false;
    for (const DrawCall& call : platformSeams.draws)
        box = box || (call.op == DrawOpRectangle && call.x == 170 && call.y == 40 && call.x2 == 470 &&
                      call.y2 == 440 && call.alpha == 4 && call.color == MakeColor(0, 0, 0));
    EXPECT_TRUE(box);
}

struct ContinueChoiceCase {
    const char* name;
    Hold first, second;  // SHOT held in these frames
    int continuedOn;     // 0: no continue
};

class ContinueChoiceTest : public ContinueTest, public ::testing::WithParamInterface<ContinueChoiceCase> {};

// The game over comes in frame 10 and the menu first shows in frame 99,
// where SHOT is not yet taken.
TEST_P(ContinueChoiceTest, ChoiceNeedsAFreshPressAfterTheMenuShows) {
    const ContinueChoiceCase& c = GetParam();
    int continuedOn = 0;
    // Holding SHOT across both windows gives one word per frame, so a gap between the two windows
    // is a release.
    Run(200, [&](int frame) { return c.first.On(frame) || c.second.On(frame) ? kShot : 0; },
        [&](int frame) {
            if (frame == 10) continueScreen.active = 1;
            // The continue shows up in the callback of the frame after the update that chose it,
            // hence frame - 1.
            if (frame > 10 && continuedOn == 0 && player.continuesUsed == 1) continuedOn = frame - 1;
        });
    EXPECT_EQ(continuedOn, c.continuedOn);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ContinueChoiceTest,
    ::testing::Values(ContinueChoiceCase{"HeldSinceBeforeTheGameOver", {1, 200}, {}, 0},
                      ContinueChoiceCase{"PressedOnTheFirstMenuFrameAndHeld", {99, 200}, {}, 0},
                      ContinueChoiceCase{"TapOnTheSecondMenuFrame", {100, 100}, {}, 100},
                      ContinueChoiceCase{"HeldThenPressedAgain", {50, 120}, {125, 130}, 125},
                      ContinueChoiceCase{"PressDuringThePlayOnIsForgotten", {60, 60}, {140, 140}, 140}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinueTest, YesRestartsTheShipWithItsWeaponAndPowerInTheSameStageFrame) {
    int32_t stageFrameAtChoice = -1;
    Run(130, [](int frame) { return frame == 120 ? kShot : 0; }, [&](int frame) {
        if (frame == 10) {
            player.weapon = WeaponKindFormation;
            player.power = 4;
            player.score = 123456;
            player.lives = 0;
            player.bombs = 0;
            player.missCount = 5;
            player.stageMissCount = 3;
            player.itemCount = 77;
            gameConfig.autoGuard = 0;
            // HitPlayer with no lives left must open the continue screen in the same call, as the
            // assert checks.
            player.HitPlayer();  // the last life lost
            ASSERT_EQ(continueScreen.active, 1);
        }
        if (frame == 50) {  // the explosion plays out
            EXPECT_EQ(player.alive, 0);
        }
        // stageFrame is saved on the choice frame so that frame 121 can show the frozen stage
        // clock did not move.
        if (frame == 120) stageFrameAtChoice = stageState.stageFrame;
        if (frame == 121) {
            EXPECT_EQ(player.alive, 1);
            EXPECT_EQ(player.continuesUsed, 1);
            EXPECT_EQ(player.weapon, WeaponKindFormation);
            EXPECT_EQ(player.power, 4);
            // Score, lives, bombs and the miss and item counts are reset, while weapon and power
            // carry over, and a 240-frame player-hit cancel is started for the restarted ship.
            EXPECT_EQ(player.score, 0);
            EXPECT_EQ(player.lives, 2);
            EXPECT_EQ(player.bombs, 3);
            EXPECT_EQ(player.missCount, 0);
            EXPECT_EQ(player.stageMissCount, 0);
            EXPECT_EQ(player.itemCount, 0);
            EXPECT_EQ(player.entered, 0);  // flies in again
            EXPECT_EQ(player.invincibleTimer, 180);
            EXPECT_EQ(gameFrozen, 0);
            EXPECT_EQ(continueScreen.active, 0);
            EXPECT_EQ(continueScreen.frameCount, 0);
            EXPECT_EQ(stageState.stageFrame, stageFrameAtChoice);
            EXPECT_EQ(bulletCancels[0].active, 1);
            EXPECT_EQ(bulletCancels[0].cancelKind, BulletCancelKindPlayerHit);
            EXPECT_EQ(bulletCancels[0].framesLeft, 240);
        }
    });
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide), 1);
    // Frames 100 to 120 stay frozen, including the frame in which YES was chosen.
    EXPECT_EQ(FirstPlayedFrom(100), 121);  // play goes on from the next frame
}

TEST_F(ContinueTest, ASecondContinueStillCountsAsOne) {
    // With a continue already used and the menu past its play-on, one SHOT press on the default
    // cursor accepts; continuesUsed stays 1, so it is set rather than incremented.
    player.continuesUsed = 1;
    continueScreen.active = 1;
    continueScreen.frameCount = 95;
    platformSeams.inputWord = kShot;
    continueScreen.UpdateContinueScreen();
    EXPECT_EQ(player.continuesUsed, 1);
    EXPECT_EQ(continueScreen.active, 0);
}

TEST_F(ContinueTest, NoDarkensToBlackThenGoesToTheGameOver) {
    int ran = Run(400,
                  [](int frame) {
                      // Down in frame 160 moves the cursor to NO (the single cursor sound below)
                      // and SHOT in frame 170 confirms it.
                      if (frame == 160) return static_cast<int32_t>(InputBitDown);
                      return frame == 170 ? kShot : 0;
                  },
                  [&](int frame) {
                      if (frame == 10) continueScreen.active = 1;
                      if (frame == 171) {
                          EXPECT_EQ(continueScreen.declined, 1);
                          // The refusal keeps the menu darkness of 120 as the starting point of
                          // the fade to black.
                          EXPECT_EQ(continueScreen.darkness, 120);
                          StartDrawRecord();
                      }
                      // Draws are recorded only for frames 171 and 172, enough for FindWord to
                      // show the menu text is no longer drawn.
                      if (frame == 173) platformSeams.recordDraws = 0;
                  });
    // From 120 at 1 a frame: black, and the scene left, 135 frames later.
    EXPECT_EQ(ran, 170 + 135);
    EXPECT_EQ(scene, SceneGameOver);
    EXPECT_EQ(gameFrozen, 0);
    EXPECT_EQ(continueScreen.active, 0);
    EXPECT_EQ(player.continuesUsed, 0);
    EXPECT_EQ(MusicStarted().back(), "bgm/recapture(pianosolo-remix).mid");
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor), 1);
    EXPECT_EQ(FindWord("CONTINUE"), nullptr);  // the menu is gone once refused
}

TEST_F(ContinueTest, PlaybackNeverContinuesAndReturnsToTheReplayMenuInSilence) {
    replayPlayback = 1;
    int stopsBeforeEnd = 0;
    // SHOT is held from frame 101 on, so a continue would have been taken if playback offered one.
    int ran = Run(500, [](int frame) { return frame > 100 ? kShot : 0; }, [&](int frame) {
        if (frame == 10) continueScreen.active = 1;
        if (frame == 100) StartDrawRecord();
        if (frame == 102) platformSeams.recordDraws = 0;  // two frames tell
        stopsBeforeEnd = CountMusicStops();
    });
    // Dark by 2 on the first frozen frame, then by 1 up to 255.
    EXPECT_EQ(ran, 99 + 253);
    EXPECT_EQ(scene, SceneReplayMenu);
    EXPECT_EQ(FindWord("CONTINUE"), nullptr);
    EXPECT_EQ(player.continuesUsed, 0);
    // stopsBeforeEnd is updated until the last callback, so this compares the stops after the
    // final frame with those before it.
    EXPECT_GT(CountMusicStops(), stopsBeforeEnd);
    for (const std::string& file : MusicStarted()) EXPECT_NE(file, "bgm/recapture(pianosolo-remix).mid");
}

// Outside the game scene an active continue screen neither counts frames nor freezes the game.
TEST_F(ContinueTest, DoesNothingOutsideTheGameScene) {
    continueScreen.active = 1;
    scene = SceneEnding;
    for (int i = 0; i < 100; ++i) continueScreen.UpdateContinueScreen();
    EXPECT_EQ(continueScreen.frameCount, 0);
    EXPECT_EQ(gameFrozen, 0);
}

// --- Menu cursors of both screens ---------------------------------------------

struct CursorCase {
    const char* name;
    int32_t word;
    int frames;  // held this long
    int32_t cursor;
    int sounds;
};

// The tuple's first value picks the screen: 0 the continue menu, 1 the pause menu.
class InGameCursorTest : public InGameScreenTest, public ::testing::WithParamInterface<std::tuple<int, CursorCase>> {};

// A move locks the cursor for 12 frames; up is tried before down.
TEST_P(InGameCursorTest, MovesUnderTheLockAndWraps) {
    const bool pause = std::get<0>(GetParam()) == 1;
    const CursorCase& c = std::get<1>(GetParam());
    if (pause) {
        pauseScreen.active = 1;
    } else {
        continueScreen.active = 1;
        // Setting frameCount to 100 puts the continue menu past its play-on, so it takes input on
        // the first call.
        continueScreen.frameCount = 100;
    }
    platformSeams.inputWord = c.word;
    for (int frame = 0; frame < c.frames; ++frame) {
        // Both updates run every frame; only the active screen may move, otherwise the sound
        // counts would be doubled.
        continueScreen.UpdateContinueScreen();
        pauseScreen.UpdatePauseScreen();
    }
    EXPECT_EQ(pause ? pauseScreen.menuCursor : continueScreen.menuCursor, c.cursor);
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, InGameCursorTest,
    ::testing::Combine(::testing::Values(0, 1),
                       ::testing::Values(CursorCase{"DownOnce", InputBitDown, 1, 1, 1},
                                         CursorCase{"DownHeld12", InputBitDown, 12, 1, 1},
                                         CursorCase{"DownHeld13WrapsToTheTop", InputBitDown, 13, 0, 2},
                                         CursorCase{"DownHeld25", InputBitDown, 25, 1, 3},
                                         CursorCase{"UpWrapsToTheBottom", InputBitUp, 1, 1, 1},
                                         CursorCase{"UpAndDownTogetherTakeUp", InputBitUp | InputBitDown, 1, 1, 1},
                                         CursorCase{"SidewaysDoNothing", InputBitLeft | InputBitRight, 30, 0, 0})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == 1 ? "Pause" : "Continue") + std::get<1>(info.param).name;
    });

// --- Pause screen -------------------------------------------------------------

using PauseTest = InGameScreenTest;

TEST_F(PauseTest, PauseFreezesTheGameAndShowsItsMenu) {
    // PAUSE in frame 20 is taken during that frame's update, so frame 20 still moves and frame 21
    // is the first frozen frame.
    Run(40, [](int frame) { return frame == 20 ? kPause : 0; }, [&](int frame) {
        if (frame == 21) {
            EXPECT_EQ(pauseUsed, 1);
            EXPECT_EQ(gameFrozen, 1);
            StartDrawRecord();
        }
    });
    EXPECT_EQ(CountPlayed(1, 20), 20);
    EXPECT_EQ(CountPlayed(21, 39), 0);
    const struct {
        const char* text;
        int x, y;
    } words[] = {{"PAUSE", 125, 120}, {"RETURN", 120, 180}, {"GO TO TITLE", 120, 220}};
    for (const auto& w : words) {
        const DrawnWord* word = FindWord(w.text, w.y + 40);
        ASSERT_NE(word, nullptr) << w.text;
        EXPECT_EQ(word->x, w.x + 170) << w.text;
    }
    std::vector<DrawCall> cursor = DrawsOf(menuCursorImage);
    ASSERT_FALSE(cursor.empty());
    EXPECT_EQ(cursor[0].y, 188 + 40);
    EXPECT_EQ(pauseScreen.darkness, 42);  // 2 a frame over frames 20 to 40
}

struct ResumeCase {
    const char* name;
    Hold pause;
    Hold shot, shot2;
    int firstPlay;   // first frame after frame 20 in which the game moves again
    int playFrames;  // frames of play in 21..130
};

class PauseResumeTest : public PauseTest, public ::testing::WithParamInterface<ResumeCase> {};

// PAUSE comes in frame 20. SHOT is taken from frame 51 (the pause's frame
// count above 30); RETURN chosen in frame C leaves the game frozen through
// frame C + 28 and it plays again from C + 29.
TEST_P(PauseResumeTest, PlayResumesOnTheFrameTheResumeCountGives) {
    const ResumeCase& c = GetParam();
    // The word merges PAUSE and SHOT per frame, so a case can hold both at once.
    Run(131, [&](int frame) {
        int32_t word = 0;
        if (c.pause.On(frame)) word |= kPause;
        if (c.shot.On(frame) || c.shot2.On(frame)) word |= kShot;
        return word;
    });
    EXPECT_EQ(FirstPlayedFrom(21), c.firstPlay);
    EXPECT_EQ(CountPlayed(21, 130), c.playFrames);
    EXPECT_EQ(pauseUsed, 1);
    // The pause and resume never stop the music themselves.
    EXPECT_EQ(CountMusicStops(), 1);  // only the scene's own stop at its start
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PauseResumeTest,
    ::testing::Values(ResumeCase{"ReturnOnFrame51", {20, 20}, {51, 51}, {}, 80, 51},
                      ResumeCase{"ShotOnFrame50IsTooEarly", {20, 20}, {50, 50}, {}, 0, 0},
                      ResumeCase{"EarlyShotThenAnother", {20, 20}, {40, 40}, {60, 60}, 89, 42},
                      ResumeCase{"ShotHeldOverFrame51NeedsARelease", {20, 20}, {45, 70}, {75, 75}, 104, 27},
                      ResumeCase{"PauseHeldThroughTheResumeOpensItAgain", {20, 100}, {51, 51}, {}, 80, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, SecondPauseWhileResumingStillEndsOnTime) {
    Run(131, [](int frame) {
        if (frame == 20 || frame == 60) return kPause;
        return frame == 51 ? kShot : 0;
    }, [&](int frame) {
        // pauseUsed is cleared just before the second PAUSE press so that press is not ignored;
        // the resume begun by SHOT in frame 51 still lets play start in frame 80.
        if (frame == 59) pauseUsed = 0;
    });
    EXPECT_EQ(FirstPlayedFrom(21), 80);
    EXPECT_EQ(pauseUsed, 1);  // set again by the second press
}

TEST_F(PauseTest, GoToTitleResetsTheGame) {
    int ran = Run(200, [](int frame) {
        // Down in frame 25 moves the cursor to GO TO TITLE and SHOT in frame 51 picks it; the run
        // ends in that frame with the reset scene.
        if (frame == 20) return kPause;
        if (frame == 25) return static_cast<int32_t>(InputBitDown);
        return frame == 51 ? kShot : 0;
    });
    EXPECT_EQ(ran, 51);
    EXPECT_EQ(scene, SceneReset);
    // The scene's own stop at its start plus the one made by choosing the title.
    EXPECT_EQ(CountMusicStops(), 2);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide), 1);
}

TEST_F(PauseTest, PlaybackTakesNoPause) {
    replayPlayback = 1;
    int32_t pausedDuring = 0, frozenDuring = 0;
    // In playback, PAUSE held through frames 20 to 40 never opens the pause screen or freezes the
    // game, so all 59 frames move.
    Run(60, [](int frame) { return frame >= 20 && frame <= 40 ? kPause : 0; }, [&](int) {
        pausedDuring |= pauseUsed | pauseScreen.active;
        frozenDuring |= gameFrozen;
    });
    EXPECT_EQ(pausedDuring, 0);
    EXPECT_EQ(frozenDuring, 0);
    EXPECT_EQ(CountPlayed(1, 59), 59);
}

TEST_F(PauseTest, NoPauseDuringTheGameOver) {
    Run(60, [](int frame) { return frame == 20 ? kPause : 0; }, [&](int frame) {
        // Once the continue screen is up, the PAUSE press in frame 20 is ignored.
        if (frame == 5) continueScreen.active = 1;
    });
    EXPECT_EQ(pauseUsed, 0);
    EXPECT_EQ(pauseScreen.active, 0);
}

TEST_F(PauseTest, PausedFieldStandsStillButStaysDrawn) {
    int32_t scrollAtPause = -1, bannerCountAtPause = -1;
    size_t bandsBefore = 0;
    // A warning banner starts in frame 10, and the pause taken in frame 20 should hold its scroll
    // and the stage title's frame count steady through frame 59.
    Run(60, [](int frame) { return frame == 20 ? kPause : 0; }, [&](int frame) {
        if (frame == 10) warningBanner.active = 1;
        if (frame == 21) {
            scrollAtPause = warningBanner.barScroll;
            bannerCountAtPause = stageTitleBanner.frameCount;
            StartDrawRecord();
        }
        if (frame == 31) {
            bandsBefore = DrawsOf(warningTextImage).size();
            platformSeams.recordDraws = 0;
        }
    });
    EXPECT_EQ(warningBanner.barScroll, scrollAtPause);
    EXPECT_EQ(stageTitleBanner.frameCount, bannerCountAtPause);
    // Draws recorded from frame 21 through frame 30 make ten frozen frames, and each frame still
    // draws all eight warning bands.
    EXPECT_EQ(bandsBefore, 10u * 8u);  // eight bands a frame, frozen or not
}

}  // namespace
