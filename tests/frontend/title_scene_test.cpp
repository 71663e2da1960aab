// The title prompt, the main menu and its dispatch, driven from process start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "menu_run_fixture.h"
#include "platform/platform.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

class TitleSceneTest : public MenuRunTest {};

// Pump 1 is the scene loop's own; the title's frames start at pump 2.
constexpr long kFirstTitlePump = 2;

TEST_F(TitleSceneTest, ShotHeldFromTheStartReachesStageOneOnOriginalWithTrace) {
    long gameStart = -1;
    RunFromStart([](int32_t, int) { return kShot; },
                 [&](long pump) {
                     if (gameStart < 0 && scene == SceneGame) gameStart = pump;
                     return gameStart > 0 && pump > gameStart;  // one frame into the game
                 });
    // The prompt takes SHOT on its frame 30; the menu counts from 1 on the next
    // frame and takes it at 31 (title frame 61); the dispatch frame 62 changes
    // the scene and frame 63 leaves.
    long difficulty = FirstPumpOf(SceneDifficultySelect);
    EXPECT_EQ(difficulty, kFirstTitlePump + 63);
    // The leave frame and the loop's pump, then 62 difficulty frames: SHOT is
    // taken at frame count 61.
    long weapon = FirstPumpOf(SceneWeaponSelect);
    EXPECT_EQ(weapon, difficulty + 2 + 62);
    // The loop's pump, then 61 weapon frames: the count is raised before the test.
    EXPECT_EQ(FirstPumpOf(SceneGame), weapon + 1 + 61);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(stageState.difficulty, DifficultyOriginal);
    EXPECT_EQ(stageState.trainingMode, 0);
    EXPECT_EQ(player.weapon, WeaponKindTrace);
}

TEST_F(TitleSceneTest, PromptRefusesShotBeforeFrameThirtyAndShowsItsTexts) {
    // SHOT on every frame but 30 onwards: the prompt stays.
    RunFromStart([](int32_t, int frame) { return frame < 30 ? kShot : 0; }, [](long pump) { return pump > 80; });
    EXPECT_EQ(FirstPumpOf(SceneDifficultySelect), -1);
    long pump = kFirstTitlePump + 45;
    EXPECT_TRUE(ShowsText(pump, "PRESS SHOT BUTTON", 65, 200));
    EXPECT_TRUE(ShowsText(pump, "EXTEND", 120, 284));
    EXPECT_TRUE(ShowsText(pump, "1ST  4000000 PTS", 65, 308));
    EXPECT_TRUE(ShowsText(pump, "2ND 10000000 PTS", 65, 332));
    EXPECT_FALSE(ShowsText(pump, "ARCADE", 114, 240));
    // Pulsing: 155 at frame 0, 100 sin 88 truncated + 155 at frame 22; the rest stays opaque.
    EXPECT_EQ(TextAlpha(kFirstTitlePump, "PRESS SHOT BUTTON", 65, 200), 155);
    EXPECT_EQ(TextAlpha(kFirstTitlePump + 22, "PRESS SHOT BUTTON", 65, 200), 254);
    EXPECT_EQ(TextAlpha(kFirstTitlePump + 23, "EXTEND", 120, 284), 255);
}

TEST_F(TitleSceneTest, MenuShowsItsSixRowsOverTheDimmedBackdrop) {
    RunFromStart([](int32_t, int frame) { return frame == 30 ? kShot : 0; }, [](long pump) { return pump > 60; });
    long pump = kFirstTitlePump + 40;
    const char* rows[] = {"ARCADE", "STAGE SELECT", "RANKING", "REPLAY", "CONFIG", "EXIT"};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(ShowsText(pump, rows[k], 114, 240 + 24 * k)) << rows[k];
    EXPECT_FALSE(ShowsText(pump, "PRESS SHOT BUTTON", 65, 200));
    // The backdrop at 255 at the prompt, 155 behind the menu.
    ASSERT_EQ(SpritesOf(kFirstTitlePump + 10, titleBackImage).size(), 1u);
    EXPECT_EQ(SpritesOf(kFirstTitlePump + 10, titleBackImage)[0].alpha, 255);
    ASSERT_EQ(SpritesOf(pump, titleBackImage).size(), 1u);
    EXPECT_EQ(SpritesOf(pump, titleBackImage)[0].alpha, 155);
    ASSERT_EQ(SpritesOf(pump, titleLogoImage).size(), 1u);
    EXPECT_EQ(SpritesOf(pump, titleLogoImage)[0].alpha, 155);
}

struct CursorCase {
    const char* name;
    int32_t word;   // held from the first menu frame
    int frames;     // menu frames held
    int sounds;     // cursor sounds
    int row;        // cursor row afterwards
};

class TitleCursorTest : public MenuRunTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(TitleCursorTest, MovesUnderItsLockAndWraps) {
    const CursorCase& c = GetParam();
    // The menu's first frame is title frame 31.
    RunFromStart(
        [&](int32_t, int frame) {
            if (frame == 30) return kShot;
            return frame >= 31 && frame < 31 + c.frames ? c.word : 0;
        },
        [&](long pump) { return pump > kFirstTitlePump + 31 + c.frames + 2; });
    long firstMenuPump = kFirstTitlePump + 31;
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, firstMenuPump, LastPump()), c.sounds);
    std::vector<DrawCall> cursor = SpritesOf(LastPump() - 1, menuCursorImage);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, 170 + 92);
    EXPECT_EQ(cursor[0].y, 40 + 248 + 24 * c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TitleCursorTest,
    ::testing::Values(CursorCase{"UpFromArcadeIsExit", InputBitUp, 1, 1, 5},
                      CursorCase{"DownOnce", InputBitDown, 1, 1, 1},
                      // Held: a move on frames 0, 8, 16, ... of the hold.
                      CursorCase{"DownHeldEightFrames", InputBitDown, 8, 1, 1},
                      CursorCase{"DownHeldNineFrames", InputBitDown, 9, 2, 2},
                      CursorCase{"DownHeldPastExitWrapsToArcade", InputBitDown, 41, 6, 0},
                      CursorCase{"UpHeldTwiceRound", InputBitUp, 89, 12, 0},
                      // Both keys: two sounds, and the cursor stays.
                      CursorCase{"UpAndDownTogether", InputBitUp | InputBitDown, 1, 2, 0},
                      CursorCase{"NoKey", 0, 20, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DispatchCase {
    const char* name;
    int ups;
    int downs;
    int32_t scene;
};

class TitleDispatchTest : public MenuRunTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(TitleDispatchTest, OpensTheChosenSceneAndStopsTheTitleMusic) {
    const DispatchCase& c = GetParam();
    rankingExitTarget = 1;  // the reset keeps it; only RANKING sets it
    long shotPump = -1;
    RunFromStart([&](int32_t, int frame) { return TitleMenuInput(frame, c.ups, c.downs); },
                 [&](long pump) {
                     if (shotPump < 0 && scene != SceneTitle && scene != SceneReset) shotPump = pump;
                     return shotPump > 0 && pump > shotPump + 3;
                 });
    long left = FirstPumpOf(c.scene);
    ASSERT_GT(left, 0);
    // SHOT is taken on title frame 120; the dispatch runs on the next frame.
    EXPECT_EQ(left, kFirstTitlePump + 122);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, left), 2);  // the prompt and the row
    std::vector<std::string> expected = {"play bgm/foul authority.mid", "stop"};
    EXPECT_EQ(MusicOps(left + 1), expected);  // stopped as the title leaves, a frame later
    EXPECT_EQ(MusicOps(left), std::vector<std::string>{"play bgm/foul authority.mid"});
    if (c.scene == SceneRanking) {
        EXPECT_EQ(rankingDifficulty, DifficultyOriginal);
        EXPECT_EQ(rankingExitTarget, 0);
    } else {
        EXPECT_EQ(rankingExitTarget, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TitleDispatchTest,
    ::testing::Values(DispatchCase{"Arcade", 0, 0, SceneDifficultySelect},
                      DispatchCase{"StageSelect", 0, 1, SceneStageSelect},
                      DispatchCase{"Ranking", 0, 2, SceneRanking},
                      DispatchCase{"Replay", 0, 3, SceneReplayMenu},
                      DispatchCase{"Config", 0, 4, SceneConfig},
                      DispatchCase{"ConfigByWrappingUp", 2, 0, SceneConfig},
                      DispatchCase{"ArcadeByWrappingDown", 0, 6, SceneDifficultySelect}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleSceneTest, ExitEndsTheProcessWithExitCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RunFromStart([](int32_t, int frame) { return TitleMenuInput(frame, 1, 0); },
                         [](long pump) { return pump > 400; });
            std::exit(7);  // never reached
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(TitleSceneTest, MusicAlreadyPlayingIsNotRestarted) {
    RunFromStart([](int32_t, int) { return 0; },
                 [](long pump) {
                     // Before the scene loop first runs the title.
                     if (pump == 1) PlayMusicFile("bgm/village of senior fisherman.mid", 3);
                     return pump > 10;
                 });
    EXPECT_EQ(MusicOps(10), std::vector<std::string>{"play bgm/village of senior fisherman.mid"});
}

TEST_F(TitleSceneTest, SpaceAtTheMenuRestartsThePromptAndTheMusic) {
    RunFromStart(
        [](int32_t, int frame) {
            platformSeams.spaceDown = frame == 50;
            return frame == 30 ? kShot : 0;
        },
        [](long pump) { return pump > 120; });
    long reset = FirstPumpOf(SceneReset, 3);
    EXPECT_EQ(reset, kFirstTitlePump + 51);  // Space is read in the title's frame 50
    EXPECT_TRUE(ShowsText(reset + 20, "PRESS SHOT BUTTON", 65, 200));
    std::vector<std::string> expected = {"play bgm/foul authority.mid", "stop", "play bgm/foul authority.mid"};
    EXPECT_EQ(MusicOps(reset + 5), expected);
}

}  // namespace
