// STAGE SELECT with the hidden stage, the difficulty and the weapon selects,
// driven from process start into the in-game scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/effects.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "menu_run_fixture.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// The inputs of one way through the front end, screen by screen. Frames
// count the pumps since the scene took its value.
struct Route {
    int titleUps = 0;
    int titleDowns = 0;
    int stageDowns = 0;
    int32_t stageHeld = 0;  // held in STAGE SELECT from frame 50 to stageReleaseFrame
    int stageReleaseFrame = 100000;
    int stageShotFrame = 100;
    int32_t stageExtra[400] = {};  // more bits on single frames
    int difficultyUps = 0;
    int difficultyDowns = 0;
    int weaponLefts = 0;
    int weaponRights = 0;
};

int32_t RouteInput(const Route& r, int32_t scene, int frame) {
    switch (scene) {
        case SceneTitle: return TitleMenuInput(frame, r.titleUps, r.titleDowns);
        case SceneStageSelect: {
            int32_t word = Taps(frame, 10, r.stageDowns, InputBitDown);
            if (frame >= 50 && frame < r.stageReleaseFrame) word |= r.stageHeld;
            if (frame >= r.stageShotFrame) word |= kShot;
            if (frame < 400) word |= r.stageExtra[frame];
            return word;
        }
        // The two selects lock for 12 frames: taps 15 apart.
        case SceneDifficultySelect:
            return Taps(frame, 10, r.difficultyUps, InputBitUp, 15) |
                   Taps(frame, 10 + 15 * r.difficultyUps, r.difficultyDowns, InputBitDown, 15) |
                   (frame >= 100 ? kShot : 0);
        case SceneWeaponSelect:
            return Taps(frame, 10, r.weaponLefts, InputBitLeft, 15) |
                   Taps(frame, 10 + 15 * r.weaponLefts, r.weaponRights, InputBitRight, 15) |
                   (frame >= 100 ? kShot : 0);
        default: return 0;
    }
}

class SelectScenesTest : public MenuRunTest {
protected:
    // Runs the route until one frame of the in-game scene has begun.
    void RunRouteIntoTheGame(const Route& route) {
        long gameStart = -1;
        RunFromStart([&](int32_t s, int frame) { return RouteInput(route, s, frame); },
                     [&](long pump) {
                         if (gameStart < 0 && scene == SceneGame) gameStart = pump;
                         return gameStart > 0 && pump > gameStart;
                     });
        ASSERT_GT(gameStart, 0) << "the game never started";
    }

    // The STAGE SELECT cursor row drawn in the frame of a pump, or -1.
    int StageCursorRow(long pump) const {
        std::vector<DrawCall> cursor = SpritesOf(pump, menuCursorImage);
        if (cursor.size() != 1u) return -1;
        return (cursor[0].y - 40 - 138) / 30;
    }

    // What STAGE SELECT shows in a frame: "stages", "HELL", "DOOM" or "".
    std::string StageSelectShows(long pump) const {
        bool stages = ShowsText(pump, "STAGE 1", 115, 130) && ShowsText(pump, "STAGE 5", 115, 250) &&
                      ShowsText(pump, "RETURN", 115, 280);
        bool ready = ShowsText(pump, "ARE YOU READY ?", 75, 130) && ShowsText(pump, "?????", 115, 250);
        if (stages && !ready) return "stages";
        if (ready && !stages && ShowsText(pump, "HELL", 115, 280)) return "HELL";
        if (ready && !stages && ShowsText(pump, "DOOM", 115, 280)) return "DOOM";
        return "";
    }
};

class TrainingStageTest : public SelectScenesTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrainingStageTest, StageSelectStartsTheStageAsATrainingRun) {
    int stage = GetParam();
    Route route;
    route.titleDowns = 1;
    route.stageDowns = stage - 1;
    route.difficultyDowns = 1;  // HELL
    RunRouteIntoTheGame(route);
    long difficulty = FirstPumpOf(SceneDifficultySelect);
    ASSERT_GT(FirstPumpOf(SceneStageSelect), 0);
    ASSERT_GT(difficulty, FirstPumpOf(SceneStageSelect));
    // The difficulty menu was shown and chosen from.
    EXPECT_GT(FirstPumpOf(SceneWeaponSelect) - difficulty, 60);
    EXPECT_EQ(stageState.stage, stage);
    EXPECT_EQ(stageState.trainingMode, 1);
    EXPECT_EQ(stageState.difficulty, DifficultyHell);
    EXPECT_EQ(player.power, stage);  // a training run starts with the stage's power
}

INSTANTIATE_TEST_SUITE_P(Stages, TrainingStageTest, ::testing::Values(1, 2, 3, 4, 5));

struct HiddenCase {
    const char* name;
    int shotFrame;  // RIGHT is held on STAGE 5 from frame 50
    int32_t difficulty;
};

class HiddenStageTest : public SelectScenesTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenStageTest, StartsAfterAPauseWithoutTheDifficultyMenu) {
    const HiddenCase& c = GetParam();
    Route route;
    route.titleDowns = 1;
    route.stageDowns = 4;
    route.stageHeld = InputBitRight;
    route.stageShotFrame = c.shotFrame;
    route.weaponRights = 1;
    RunRouteIntoTheGame(route);
    EXPECT_EQ(stageState.stage, StageNumberHidden);
    EXPECT_EQ(stageState.difficulty, c.difficulty);
    EXPECT_EQ(stageState.trainingMode, 1);
    EXPECT_EQ(player.weapon, WeaponKindFormation);
    EXPECT_EQ(std::count(platformSeams.waits.begin(), platformSeams.waits.end(), 1000), 1);
    // The difficulty select returns in its first frame: the pump of the scene
    // loop and that frame, then the weapon select.
    long difficulty = FirstPumpOf(SceneDifficultySelect);
    EXPECT_EQ(FirstPumpOf(SceneWeaponSelect), difficulty + 2);
    EXPECT_TRUE(SpritesOf(difficulty + 1, modeSelectTitleImage).empty());
    // It still starts its music on the way, carried into the stage.
    std::vector<std::string> music = MusicOps(FirstPumpOf(SceneGame));
    std::vector<std::string> expected = {"play bgm/foul authority.mid", "stop",
                                         "play bgm/village of senior fisherman.mid"};
    EXPECT_EQ(music, expected);
}

// Frame 50 is the first with RIGHT on STAGE 5, so the 30th is frame 79; HELL
// shows from frame 80, DOOM 35 frames later.
INSTANTIATE_TEST_SUITE_P(Modes, HiddenStageTest,
                         ::testing::Values(HiddenCase{"Hell", 90, DifficultyHell},
                                           HiddenCase{"Doom", 125, DifficultyDoom},
                                           HiddenCase{"HellAgain", 160, DifficultyHell}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectScenesTest, HoldingRightOnStageFiveTogglesHellAndDoomUntilReleased) {
    Route route;
    route.titleDowns = 1;
    route.stageDowns = 4;
    route.stageHeld = InputBitRight;
    route.stageReleaseFrame = 160;
    route.stageShotFrame = 100000;
    // UP and DOWN on frames the lock is 0 while the hidden stage shows.
    route.stageExtra[114] = InputBitUp;
    route.stageExtra[149] = InputBitDown;
    RunFromStart([&](int32_t s, int frame) { return RouteInput(route, s, frame); },
                 [&](long pump) { return FirstPumpOf(SceneStageSelect) > 0 && pump > FirstPumpOf(SceneStageSelect) + 200; });
    long start = FirstPumpOf(SceneStageSelect);
    ASSERT_GT(start, 0);
    struct Seen {
        int frame;
        const char* shows;
    };
    // Released at frame 160: the lock set at frame 149 runs out at 184.
    const Seen seen[] = {{60, "stages"}, {79, "stages"}, {80, "HELL"}, {114, "HELL"}, {115, "DOOM"},
                         {149, "DOOM"},  {150, "HELL"},  {184, "HELL"}, {185, "stages"}, {195, "stages"}};
    for (const Seen& s : seen) {
        EXPECT_EQ(StageSelectShows(start + s.frame), s.shows) << "frame " << s.frame;
        EXPECT_EQ(StageCursorRow(start + s.frame), 4) << "frame " << s.frame;
    }
    // The boss-only stage shows its picture and the other circle.
    EXPECT_EQ(SpritesOf(start + 100, stageSelectCharImage).size(), 1u);
    EXPECT_TRUE(SpritesOf(start + 60, stageSelectCharImage).empty());
    // A cursor sound for each of the four moves down and each of the three steps.
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, start, start + 200), 4 + 3);
}

TEST_F(SelectScenesTest, StageSelectDimsTheTitlePictureAndLeavesOutTheLogo) {
    Route route;
    route.titleDowns = 1;
    route.stageShotFrame = 100000;
    RunFromStart([&](int32_t s, int frame) { return RouteInput(route, s, frame); },
                 [&](long pump) { return FirstPumpOf(SceneStageSelect) > 0 && pump > FirstPumpOf(SceneStageSelect) + 20; });
    long pump = FirstPumpOf(SceneStageSelect) + 10;
    std::vector<DrawCall> back = SpritesOf(pump, titleBackImage);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].alpha, 100);
    EXPECT_EQ(back[0].x, 170 + 150);
    EXPECT_EQ(back[0].y, 40 + 200);
    // Its heading and rows stand where the logo would.
    EXPECT_TRUE(SpritesOf(pump, titleLogoImage).empty());
    EXPECT_TRUE(ShowsText(pump, "STAGE SELECT", 90, 70));
}

class RightElsewhereTest : public SelectScenesTest, public ::testing::WithParamInterface<int> {};

TEST_P(RightElsewhereTest, DoesNothingOffStageFive) {
    int row = GetParam();
    Route route;
    route.titleDowns = 1;
    route.stageDowns = row;
    route.stageHeld = InputBitRight;
    route.stageShotFrame = 100000;
    RunFromStart([&](int32_t s, int frame) { return RouteInput(route, s, frame); },
                 [&](long pump) { return FirstPumpOf(SceneStageSelect) > 0 && pump > FirstPumpOf(SceneStageSelect) + 150; });
    long start = FirstPumpOf(SceneStageSelect);
    for (int frame = 60; frame <= 150; frame += 15) EXPECT_EQ(StageSelectShows(start + frame), "stages") << frame;
    EXPECT_EQ(StageCursorRow(start + 150), row);
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, start, start + 150), row);
}

INSTANTIATE_TEST_SUITE_P(Rows, RightElsewhereTest, ::testing::Values(0, 1, 2, 3, 5));

TEST_F(SelectScenesTest, ShotHeldFromTheMenuTakesStageOneOnFrameThirtyOne) {
    RunFromStart(
        [](int32_t s, int frame) {
            if (s == SceneTitle) return TitleMenuInput(frame, 0, 1);
            return kShot;
        },
        [&](long pump) { return FirstPumpOf(SceneDifficultySelect) > 0 && pump > FirstPumpOf(SceneDifficultySelect); });
    // The title's leave frame and the loop's pump, then frame counts 0 to 31.
    EXPECT_EQ(FirstPumpOf(SceneDifficultySelect), FirstPumpOf(SceneStageSelect) + 2 + 32);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(stageState.trainingMode, 1);
}

TEST_F(SelectScenesTest, ReturnOpensTheTitleMenuWithItsMusic) {
    Route route;
    route.titleDowns = 1;
    route.stageDowns = 5;
    RunFromStart([&](int32_t s, int frame) { return RouteInput(route, s, frame); },
                 [&](long pump) {
                     long back = FirstPumpOf(SceneTitle, std::max(FirstPumpOf(SceneStageSelect), 1L));
                     return FirstPumpOf(SceneStageSelect) > 0 && back > 0 && pump > back + 40;
                 });
    long stageSelect = FirstPumpOf(SceneStageSelect);
    long back = FirstPumpOf(SceneTitle, stageSelect);
    ASSERT_GT(back, stageSelect);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(stageState.trainingMode, 0);
    EXPECT_EQ(returnToTitleMenu, 1);
    // The menu at once, no prompt; the cursor back on ARCADE.
    EXPECT_TRUE(ShowsText(back + 1, "ARCADE", 114, 240));
    EXPECT_FALSE(ShowsText(back + 1, "PRESS SHOT BUTTON", 65, 200));
    EXPECT_EQ(SpritesOf(back + 1, menuCursorImage).at(0).y, 40 + 248);
    // STAGE SELECT was silent; the title music starts again from its beginning.
    std::vector<std::string> expected = {"play bgm/foul authority.mid", "stop", "play bgm/foul authority.mid"};
    EXPECT_EQ(MusicOps(back + 2), expected);
    EXPECT_EQ(MusicOps(back), std::vector<std::string>(expected.begin(), expected.begin() + 2));
}

TEST_F(SelectScenesTest, SpaceAfterAReturnOpensThePromptAgain) {
    // STAGE SELECT, RETURN, STAGE SELECT again, then Space.
    int stageVisits = 0;
    Route toReturn;
    toReturn.titleDowns = 1;
    toReturn.stageDowns = 5;
    RunFromStart(
        [&](int32_t s, int frame) {
            platformSeams.spaceDown = 0;
            if (s == SceneStageSelect && frame == 0) stageVisits += 1;
            if (s == SceneStageSelect && stageVisits == 2) {
                platformSeams.spaceDown = frame == 20;
                return 0;
            }
            return RouteInput(toReturn, s, frame);
        },
        [&](long pump) { return FirstPumpOf(SceneReset, 2) > 0 && pump > FirstPumpOf(SceneReset, 2) + 40; });
    long reset = FirstPumpOf(SceneReset, 2);
    ASSERT_GT(reset, 0);
    EXPECT_EQ(stageVisits, 2);
    EXPECT_EQ(SceneAt(reset - 1), SceneStageSelect);
    EXPECT_EQ(returnToTitleMenu, 0);
    EXPECT_TRUE(ShowsText(reset + 2, "PRESS SHOT BUTTON", 65, 200));
    EXPECT_FALSE(ShowsText(reset + 2, "ARCADE", 114, 240));
}

class SpaceFromSelectTest : public SelectScenesTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SpaceFromSelectTest, ReturnsToTheTitlePromptWithTheTitleMusic) {
    int32_t from = GetParam();
    Route route;
    route.titleDowns = from == SceneStageSelect ? 1 : 0;
    route.stageShotFrame = 100000;
    RunFromStart(
        [&](int32_t s, int frame) {
            platformSeams.spaceDown = s == from && frame == 20;
            // Nothing confirmed on the screen Space leaves.
            return s == from ? 0 : RouteInput(route, s, frame);
        },
        [&](long pump) { return FirstPumpOf(SceneReset, 2) > 0 && pump > FirstPumpOf(SceneReset, 2) + 40; });
    long reset = FirstPumpOf(SceneReset, 2);
    ASSERT_GT(reset, 0);
    EXPECT_EQ(SceneAt(reset - 1), from);
    EXPECT_EQ(SceneAt(reset + 1), SceneTitle);
    EXPECT_TRUE(ShowsText(reset + 2, "PRESS SHOT BUTTON", 65, 200));
    EXPECT_EQ(stageState.stage, 0);
    EXPECT_EQ(stageState.trainingMode, 0);
    // Whatever played stops, and the title starts its own piece.
    std::vector<std::string> music = MusicOps(reset + 3);
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[music.size() - 2], "stop");
    EXPECT_EQ(music.back(), "play bgm/foul authority.mid");
}

INSTANTIATE_TEST_SUITE_P(Screens, SpaceFromSelectTest,
                         ::testing::Values(SceneStageSelect, SceneDifficultySelect, SceneWeaponSelect),
                         [](const auto& info) {
                             switch (info.param) {
                                 case SceneStageSelect: return std::string("StageSelect");
                                 case SceneDifficultySelect: return std::string("DifficultySelect");
                                 default: return std::string("WeaponSelect");
                             }
                         });

struct DifficultyCase {
    const char* name;
    int ups;
    int downs;
    int32_t difficulty;
};

class DifficultyChoiceTest : public SelectScenesTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyChoiceTest, SetsTheDifficultyOfTheRun) {
    const DifficultyCase& c = GetParam();
    Route route;
    route.difficultyUps = c.ups;
    route.difficultyDowns = c.downs;
    RunRouteIntoTheGame(route);
    EXPECT_EQ(stageState.difficulty, c.difficulty);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(stageState.trainingMode, 0);
    // The frame before the choice: the chosen panel, and the cursor beside its
    // row unless the choice is DOOM, which has no row picture.
    long last = FirstPumpOf(SceneWeaponSelect) - 2;
    std::vector<DrawCall> panel = SpritesOf(last, modeDescriptionImages[c.difficulty]);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].y, 40 + 320);
    std::vector<DrawCall> cursor = SpritesOf(last, modeCursorImage);
    if (c.difficulty == DifficultyDoom) {
        EXPECT_TRUE(cursor.empty());
    } else {
        ASSERT_EQ(cursor.size(), 1u);
        EXPECT_EQ(cursor[0].y, 40 + 120 + 56 * c.difficulty);
    }
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, FirstPumpOf(SceneDifficultySelect), last), c.ups + c.downs);
}

INSTANTIATE_TEST_SUITE_P(Rows, DifficultyChoiceTest,
                         ::testing::Values(DifficultyCase{"OriginalWhereTheCursorStarts", 0, 0, DifficultyOriginal},
                                           DifficultyCase{"Heaven", 1, 0, DifficultyHeaven},
                                           DifficultyCase{"Hell", 0, 1, DifficultyHell},
                                           DifficultyCase{"Doom", 0, 2, DifficultyDoom},
                                           DifficultyCase{"DoomByWrappingUpFromHeaven", 2, 0, DifficultyDoom},
                                           DifficultyCase{"HeavenByWrappingDownFromDoom", 0, 3, DifficultyHeaven}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WeaponCase {
    const char* name;
    int lefts;
    int rights;
    int32_t weapon;
};

class WeaponChoiceTest : public SelectScenesTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponChoiceTest, SetsThePlayersWeapon) {
    const WeaponCase& c = GetParam();
    Route route;
    route.weaponLefts = c.lefts;
    route.weaponRights = c.rights;
    RunRouteIntoTheGame(route);
    EXPECT_EQ(player.weapon, c.weapon);
    EXPECT_EQ(stageState.difficulty, DifficultyOriginal);
    // The frame of the choice: the chosen picture opaque, the other faint, the
    // glow turning about the chosen one.
    long last = FirstPumpOf(SceneGame) - 2;
    std::vector<DrawCall> trace = SpritesOf(last, traceWeaponImage);
    std::vector<DrawCall> formation = SpritesOf(last, formationWeaponImage);
    ASSERT_EQ(trace.size(), 1u);
    ASSERT_EQ(formation.size(), 1u);
    EXPECT_EQ(trace[0].alpha, c.weapon == WeaponKindTrace ? 255 : 100);
    EXPECT_EQ(formation[0].alpha, c.weapon == WeaponKindFormation ? 255 : 100);
    std::vector<DrawCall> glow = SpritesOf(last, weaponCursorImage);
    ASSERT_EQ(glow.size(), 3u);
    EXPECT_EQ(glow[0].x, 170 + 80 + 140 * c.weapon);
    EXPECT_EQ(glow[0].y, 40 + 300);
}

INSTANTIATE_TEST_SUITE_P(Choices, WeaponChoiceTest,
                         ::testing::Values(WeaponCase{"TraceWhereTheCursorStarts", 0, 0, WeaponKindTrace},
                                           WeaponCase{"Formation", 0, 1, WeaponKindFormation},
                                           WeaponCase{"FormationByWrappingLeft", 1, 0, WeaponKindFormation},
                                           WeaponCase{"TraceByGoingRound", 0, 2, WeaponKindTrace}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectScenesTest, DifficultyMusicAndFadeCarryThroughTheWeaponSelect) {
    bool fadeAskedInWeaponSelect = false;
    long gameStart = -1;
    Route route;
    RunFromStart(
        [&](int32_t s, int frame) {
            if (s == SceneWeaponSelect && frame == 30) fadeAskedInWeaponSelect = screenFade.fadeInRequested == 1;
            return RouteInput(route, s, frame);
        },
        [&](long pump) {
            if (gameStart < 0 && scene == SceneGame) gameStart = pump;
            return gameStart > 0 && pump > gameStart;
        });
    EXPECT_TRUE(fadeAskedInWeaponSelect);
    std::vector<std::string> expected = {"play bgm/foul authority.mid", "stop",
                                         "play bgm/village of senior fisherman.mid"};
    // Nothing changes the music from the difficulty select until the game stops it.
    EXPECT_EQ(MusicOps(FirstPumpOf(SceneWeaponSelect)), expected);
    EXPECT_EQ(MusicOps(FirstPumpOf(SceneGame)), expected);
    expected.push_back("stop");
    EXPECT_EQ(MusicOps(gameStart + 1), expected);
}

struct BannerCase {
    const char* name;
    int32_t scene;
    int firstFrameOffset;  // from the pump the scene took its value to its first frame
    int32_t* image;
};

class SelectBannerTest : public SelectScenesTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(SelectBannerTest, GrowsFromAFlatLineToItsSizeInTwentyFiveFrames) {
    const BannerCase& c = GetParam();
    Route route;
    RunRouteIntoTheGame(route);
    long first = FirstPumpOf(c.scene) + c.firstFrameOffset;
    auto quadOf = [&](long pump) {
        std::vector<DrawCall> banner = SpritesOf(pump, *c.image);
        EXPECT_EQ(banner.size(), 1u) << "pump " << pump;
        return banner.empty() ? DrawCall{} : banner[0];
    };
    // First frame: 300 x 5.8 wide, 64 x 0.04 high about screen (320, 88).
    DrawCall flat = quadOf(first);
    EXPECT_EQ(flat.corners[0], -550);
    EXPECT_EQ(flat.corners[2], 1190);
    EXPECT_LE(flat.corners[5] - flat.corners[1], 3);
    for (int frame : {24, 40}) {
        DrawCall full = quadOf(first + frame);
        EXPECT_EQ(full.corners[0], 170) << frame;
        EXPECT_EQ(full.corners[2], 470) << frame;
        EXPECT_NEAR(full.corners[1], 56, 1) << frame;
        EXPECT_EQ(full.corners[5], 120) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SelectBannerTest,
    ::testing::Values(BannerCase{"Difficulty", SceneDifficultySelect, 2, &modeSelectTitleImage},
                      BannerCase{"Weapon", SceneWeaponSelect, 1, &weaponSelectTitleImage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
