// The CONFIG screen by scripted input: button rows, the value rows under
// their locks, the colour re-cuts, the two resets and RETURN; config.dat
// written on every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// Taps 10 frames apart from frame 10 move the cursor one row each (lock 8).
int32_t RowTaps(int frame, int downs) { return Taps(frame, 10, downs, InputBitDown); }

class ConfigSceneTest : public RecordSceneTest {
protected:
    // Runs CONFIG from its first frame until frame `frames` has run.
    void RunConfig(const std::function<int32_t(int frame)>& input, int frames,
                   const std::function<void(long pump)>& watch = {}) {
        RunFrom(
            SceneConfig, [&](int32_t s, int frame) { return s == SceneConfig && frame >= 0 ? input(frame) : 0; },
            [&](long pump) {
                if (watch) watch(pump);
                return pump > frames + 1;
            });
    }
    // Where the value of a row is drawn.
    bool ShowsValue(long pump, int row, const std::string& text) const {
        return ShowsText(pump, text, 200, 88 + 24 * row);
    }
};

TEST_F(ConfigSceneTest, ShowsTheTwelveRowsWithTheirValues) {
    RunConfig([](int) { return 0; }, 5);
    const long pump = 4;
    EXPECT_TRUE(ShowsText(pump, "CONFIG", 120, 40));
    const char* labels[] = {"SHOT", "BOMB",         "FULL AUTO",    "PAUSE",         "AUTO GUARD", "SE",
                            "BGM",  "PLAYER COLOR", "BULLET COLOR", "RESET CONFIG", "RESET RANKING", "RETURN"};
    for (int row = 0; row < 12; ++row) EXPECT_TRUE(ShowsText(pump, labels[row], 40, 88 + 24 * row)) << labels[row];
    const char* values[] = {"BUTTON 0", "BUTTON 1", "BUTTON 2", "BUTTON 3", "ON", "100", "ON", "BLUE", "PINK"};
    for (int row = 0; row < 9; ++row) EXPECT_TRUE(ShowsValue(pump, row, values[row])) << values[row];
    std::vector<DrawCall> cursor = SpritesOf(pump, menuCursorImage);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, 170 + 24);
    EXPECT_EQ(cursor[0].y, 40 + 96);
    ASSERT_EQ(SpritesOf(pump, titleBackImage).size(), 1u);
    EXPECT_EQ(SpritesOf(pump, titleBackImage)[0].alpha, 100);
}

TEST_F(ConfigSceneTest, ValuesFromAnEditedFileShowWithoutReadingOutsideTheLabels) {
    ASSERT_TRUE(WriteTextFile("config.dat", "48 -16 4096 128 7 -3 5 9 -1 "));
    RunConfig([](int) { return 0; }, 5);
    EXPECT_TRUE(ShowsValue(4, 0, "BUTTON ?"));  // two buttons in one mask
    EXPECT_TRUE(ShowsValue(4, 1, "BUTTON ?"));
    EXPECT_TRUE(ShowsValue(4, 2, "BUTTON ?"));  // the Esc bit
    EXPECT_TRUE(ShowsValue(4, 4, "OFF"));
    EXPECT_TRUE(ShowsValue(4, 6, "OFF"));
    // The file's values stay as they were read until a row changes them.
    EXPECT_EQ(ReadTextFile("config.dat"), "48 -16 4096 128 7 -3 5 9 -1 ");
}

struct ButtonCase {
    const char* name;
    int row;       // 0 SHOT .. 3 PAUSE
    int32_t word;  // pressed on one frame
    const char* file;
};

class ConfigButtonTest : public ConfigSceneTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ConfigButtonTest, TakesTheLowestButtonDownAtOnce) {
    const ButtonCase& c = GetParam();
    const int pressFrame = 80;
    recordDrawsAt = [](long) { return false; };
    RunConfig([&](int frame) { return RowTaps(frame, c.row) | (frame == pressFrame ? c.word : 0); }, pressFrame + 1);
    // Written in the frame of the press, without a sound.
    EXPECT_EQ(ReadTextFile("config.dat"), c.file);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, LastPump()), 0);
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, 1, LastPump()), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigButtonTest,
    ::testing::Values(ButtonCase{"ShotZAndXTogetherIsButtonZero", 0, 0x30, "16 32 64 128 1 100 1 0 0 "},
                      ButtonCase{"ShotToX", 0, 0x20, "32 32 64 128 1 100 1 0 0 "},
                      ButtonCase{"BombSharesShotsButton", 1, 0x10, "16 16 64 128 1 100 1 0 0 "},
                      ButtonCase{"FullAutoToW", 2, 0x800, "16 32 2048 128 1 100 1 0 0 "},
                      ButtonCase{"PauseToDOverW", 3, 0xa00 | InputBitLeft, "16 32 64 512 1 100 1 0 0 "},
                      ButtonCase{"DirectionsAreNoButtons", 0, InputBitLeft | InputBitRight,
                                 "16 32 64 128 1 100 1 0 0 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    int row;
    const char* startFile;
    int32_t bit;     // held from frame 100
    int frames;      // frames held
    int32_t value;   // afterwards
    int sounds;      // cursor sounds while held
};

class ConfigValueTest : public ConfigSceneTest, public ::testing::WithParamInterface<ValueCase> {};

int32_t ConfigValueOfRow(int row) {
    switch (row) {
        case 4: return gameConfig.autoGuard;
        case 5: return gameConfig.seVolume;
        case 6: return gameConfig.bgmEnabled;
        case 7: return gameConfig.playerColor;
        default: return gameConfig.bulletColor;
    }
}

TEST_P(ConfigValueTest, StepsUnderItsLock) {
    const ValueCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("config.dat", c.startFile));
    const int holdFrom = 100;
    recordDrawsAt = [](long) { return false; };
    RunConfig([&](int frame) {
        return RowTaps(frame, c.row) | (frame >= holdFrom && frame < holdFrom + c.frames ? c.bit : 0);
    }, holdFrom + c.frames + 2);
    EXPECT_EQ(ConfigValueOfRow(c.row), c.value);
    const long holdPump = PumpOfFrame(SceneConfig, holdFrom);
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, holdPump, LastPump()), c.sounds);
    std::string saved = ReadTextFile("config.dat");
    EXPECT_NE(saved.find(" " + std::to_string(c.value) + " "), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigValueTest,
    ::testing::Values(
        // Held RIGHT on SE: one step every 4 frames, with a sound each, none at 100.
        ValueCase{"SeRightHeldToTheTop", 5, "16 32 64 128 1 90 1 0 0 ", InputBitRight, 60, 100, 10},
        ValueCase{"SeRightNineFrames", 5, "16 32 64 128 1 0 1 0 0 ", InputBitRight, 9, 3, 3},
        ValueCase{"SeRightAtTheTopIsSilent", 5, "16 32 64 128 1 100 1 0 0 ", InputBitRight, 12, 100, 0},
        ValueCase{"SeLeftToZeroThenSilent", 5, "16 32 64 128 1 2 1 0 0 ", InputBitLeft, 20, 0, 2},
        ValueCase{"SeFromAnEditedFileIsPulledIn", 5, "16 32 64 128 1 250 1 0 0 ", InputBitLeft, 1, 100, 1},
        // The switches wrap and lock for 20 frames.
        ValueCase{"AutoGuardRightWrapsToOff", 4, "16 32 64 128 1 100 1 0 0 ", InputBitRight, 1, 0, 1},
        ValueCase{"AutoGuardHeldTwentyOneFrames", 4, "16 32 64 128 1 100 1 0 0 ", InputBitLeft, 21, 1, 2},
        ValueCase{"BgmLeftToOff", 6, "16 32 64 128 1 100 1 0 0 ", InputBitLeft, 1, 0, 1},
        // The colours wrap within their lists and lock for 16 frames.
        ValueCase{"PlayerColorLeftWrapsToGold", 7, "16 32 64 128 1 100 1 0 0 ", InputBitLeft, 1, 4, 1},
        ValueCase{"PlayerColorHeldThreeSteps", 7, "16 32 64 128 1 100 1 3 0 ", InputBitRight, 33, 1, 3},
        ValueCase{"BulletColorRightWrapsToPink", 8, "16 32 64 128 1 100 1 0 3 ", InputBitRight, 1, 0, 1},
        ValueCase{"BothKeysStepTwiceAndCancel", 8, "16 32 64 128 1 100 1 0 2 ", InputBitLeft | InputBitRight, 1, 2,
                  2},
        // Values at the 32-bit limits, from an edited file, step back into
        // their ranges: none overflows.
        ValueCase{"SeRightAtTheUpperLimit", 5, "16 32 64 128 1 2147483647 1 0 0 ", InputBitRight, 1, 100, 0},
        ValueCase{"SeLeftAtTheUpperLimit", 5, "16 32 64 128 1 2147483647 1 0 0 ", InputBitLeft, 1, 100, 1},
        ValueCase{"SeLeftAtTheLowerLimit", 5, "16 32 64 128 1 -2147483648 1 0 0 ", InputBitLeft, 1, 0, 0},
        ValueCase{"AutoGuardRightAtTheUpperLimit", 4, "16 32 64 128 2147483647 100 1 0 0 ", InputBitRight, 1, 0, 1},
        ValueCase{"AutoGuardLeftAtTheLowerLimit", 4, "16 32 64 128 -2147483648 100 1 0 0 ", InputBitLeft, 1, 1, 1},
        ValueCase{"BgmRightAtTheUpperLimit", 6, "16 32 64 128 1 100 2147483647 0 0 ", InputBitRight, 1, 0, 1},
        ValueCase{"BgmLeftAtTheLowerLimit", 6, "16 32 64 128 1 100 -2147483648 0 0 ", InputBitLeft, 1, 1, 1},
        ValueCase{"PlayerColorRightAtTheUpperLimit", 7, "16 32 64 128 1 100 1 2147483647 0 ", InputBitRight, 1, 0, 1},
        ValueCase{"PlayerColorLeftAtTheLowerLimit", 7, "16 32 64 128 1 100 1 -2147483648 0 ", InputBitLeft, 1, 4, 1},
        ValueCase{"BulletColorRightAtTheUpperLimit", 8, "16 32 64 128 1 100 1 0 2147483647 ", InputBitRight, 1, 0, 1},
        ValueCase{"BulletColorLeftAtTheLowerLimit", 8, "16 32 64 128 1 100 1 0 -2147483648 ", InputBitLeft, 1, 3,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// What the first ship frame and the first bullet frame are cut from.
std::string SheetOf(int32_t handle) {
    ImageInfo info;
    if (GetImageInfo(handle, &info) != 0) return "none";
    ImageInfo whole;
    if (GetImageInfo(info.source, &whole) != 0) return "none";
    return std::filesystem::path(whole.file).stem().string();
}

TEST_F(ConfigSceneTest, ColourChangesRecutFromTheirSheetsWithoutNewHandlesOnceEachIsCut) {
    // Twelve RIGHT taps on PLAYER COLOR, then twelve on BULLET COLOR, then
    // RESET CONFIG; taps 20 frames apart outlast the 16-frame lock.
    const int first = 80;
    auto input = [&](int frame) -> int32_t {
        int32_t word = RowTaps(frame, 7) | Taps(frame, first, 12, InputBitRight, 20);
        word |= Taps(frame, first + 250, 1, InputBitDown, 20) | Taps(frame, first + 270, 12, InputBitRight, 20);
        word |= Taps(frame, first + 520, 1, InputBitDown, 20) | (frame == first + 560 ? kShot : 0);
        return word;
    };
    std::vector<std::string> shipSheets, bulletSheets;
    std::vector<int> handleCounts;
    std::string shipAfterReset, bulletAfterReset;
    int countAfterReset = -1;
    recordDrawsAt = [&](long pump) { return pump >= first + 550; };
    RunConfig(input, first + 570, [&](long pump) {
        // Each tap's frame is over at the pump of the frame after it; CONFIG's
        // frame f begins at pump f + 2.
        const long frame = pump - 2;
        for (int k = 0; k < 12; ++k) {
            if (frame == first + 20 * k + 1) {
                shipSheets.push_back(SheetOf(playerImages[0]));
                handleCounts.push_back(CountImageHandles());
            }
            if (frame == first + 270 + 20 * k + 1) {
                bulletSheets.push_back(SheetOf(bulletKind0Images[0]));
                handleCounts.push_back(CountImageHandles());
            }
        }
        if (frame == first + 561) {
            shipAfterReset = SheetOf(playerImages[0]);
            bulletAfterReset = SheetOf(bulletKind0Images[0]);
            countAfterReset = CountImageHandles();
        }
    });
    const std::vector<std::string> ships = {"mychar2", "mychar3", "mychar4", "mychar5", "mychar", "mychar2",
                                            "mychar3", "mychar4", "mychar5", "mychar", "mychar2", "mychar3"};
    const std::vector<std::string> bullets = {"eb2", "eb3", "eb4", "eb", "eb2", "eb3",
                                              "eb4", "eb", "eb2", "eb3", "eb4", "eb"};
    EXPECT_EQ(shipSheets, ships);
    EXPECT_EQ(bulletSheets, bullets);
    ASSERT_EQ(handleCounts.size(), 24u);
    // Once every colour has been cut (the fourth ship tap, the third bullet
    // tap), going round again makes no handle.
    for (int k = 3; k < 12; ++k) EXPECT_EQ(handleCounts[k], handleCounts[3]) << "ship tap " << k;
    for (int k = 14; k < 24; ++k) EXPECT_EQ(handleCounts[k], handleCounts[14]) << "bullet tap " << k - 12;
    EXPECT_GT(handleCounts[14], handleCounts[11]);  // the bullet colours were new
    // RESET CONFIG: the default colours from the default sheets, with "OK" for 60 frames.
    EXPECT_EQ(shipAfterReset, "mychar");
    EXPECT_EQ(bulletAfterReset, "eb");
    EXPECT_EQ(countAfterReset, handleCounts[23]);
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 561), 9, "OK"));
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 569), 9, "OK"));
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
}

struct ResetRankingCase {
    const char* name;
    std::vector<int> holds;  // SHOT held this many frames, then released one frame, in turn
    int resets;
};

class ConfigResetRankingTest : public ConfigSceneTest, public ::testing::WithParamInterface<ResetRankingCase> {};

TEST_P(ConfigResetRankingTest, NeedsSHOTHeldForOneHundredFrames) {
    const ResetRankingCase& c = GetParam();
    ScoreTable edited = DefaultScoreTable();
    edited.lists[1].scores[0] = 7777777;
    const std::string editedText = ScoreFileText(edited);
    ASSERT_TRUE(WriteTextFile("score.dat", editedText));
    // Two UP taps: RETURN, then RESET RANKING.
    const int first = 40;
    std::vector<char> held;
    for (int h : c.holds) {
        held.insert(held.end(), h, 1);
        held.push_back(0);
    }
    recordDrawsAt = [](long) { return false; };
    RunConfig(
        [&](int frame) -> int32_t {
            int32_t word = Taps(frame, 10, 2, InputBitUp);
            int k = frame - first;
            if (k >= 0 && k < static_cast<int>(held.size()) && held[k]) word |= kShot;
            return word;
        },
        first + static_cast<int>(held.size()) + 1);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, LastPump()), c.resets);
    EXPECT_EQ(ReadTextFile("score.dat"), c.resets > 0 ? ScoreFileText(DefaultScoreTable()) : editedText);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ConfigResetRankingTest,
    ::testing::Values(ResetRankingCase{"NinetyNineFrames", {99}, 0},
                      ResetRankingCase{"OneHundredFrames", {100}, 1},
                      ResetRankingCase{"ReleasedBetweenTwoHalves", {60, 60}, 0},
                      // After a reset the lock holds the count at 0 for 59
                      // more frames; then it counts from 1 again.
                      ResetRankingCase{"HeldOnJustShortOfASecondReset", {258}, 1},
                      ResetRankingCase{"HeldOnToASecondReset", {259}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigSceneTest, ResetRankingShowsTheHoldCountThenOk) {
    const int first = 40;
    recordDrawsAt = [&](long pump) { return pump <= first + 5 || pump >= first + 90; };
    RunConfig([&](int frame) -> int32_t {
        return Taps(frame, 10, 2, InputBitUp) | (frame >= first && frame < first + 100 ? kShot : 0);
    }, first + 170);
    const int row = 10;
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 1), row, "1"));
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 99), row, "99"));
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 100), row, "OK"));
    EXPECT_FALSE(ShowsValue(PumpOfFrame(SceneConfig, first + 100), row, "100"));
    EXPECT_TRUE(ShowsValue(PumpOfFrame(SceneConfig, first + 159), row, "OK"));
    EXPECT_FALSE(ShowsValue(PumpOfFrame(SceneConfig, first + 160), row, "OK"));
    EXPECT_FALSE(ShowsValue(PumpOfFrame(SceneConfig, first + 99), row, "OK"));
}

struct ReturnCase {
    const char* name;
    int shotFrom;    // SHOT held from this frame on
    int leaveFrame;  // the frame that leaves
};

class ConfigReturnTest : public ConfigSceneTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ConfigReturnTest, ReturnsToTheTitleMenuOnceTheFrameCounterIsAboveTwentyNine) {
    const ReturnCase& c = GetParam();
    // UP from SHOT wraps to RETURN on frame 0.
    RunFrom(SceneConfig,
            [&](int32_t s, int frame) -> int32_t {
                if (s != SceneConfig) return 0;
                return (frame == 0 ? InputBitUp : 0) | (frame >= c.shotFrom ? kShot : 0);
            },
            [&](long pump) {
                long title = FirstPumpOf(SceneTitle);
                return title > 0 && pump > title + 3;
            });
    const long title = FirstPumpOf(SceneTitle);
    ASSERT_GT(title, 0);
    EXPECT_EQ(title, PumpOfFrame(SceneConfig, c.leaveFrame) + 1);
    EXPECT_EQ(returnToTitleMenu, 1);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, title), 1);
    // The title opens at its menu.
    EXPECT_TRUE(ShowsText(title + 1, "ARCADE", 114, 240));
}

INSTANTIATE_TEST_SUITE_P(Shots, ConfigReturnTest,
                         ::testing::Values(ReturnCase{"HeldFromTheStart", 0, 30}, ReturnCase{"PressedLater", 45, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigSceneTest, ConfigDatIsWrittenEveryFrame) {
    std::vector<bool> rewritten;
    RunConfig([](int) { return 0; }, 12, [&](long pump) {
        if (pump >= 4) rewritten.push_back(FileExists("config.dat"));
        std::filesystem::remove("config.dat");
    });
    ASSERT_FALSE(rewritten.empty());
    for (size_t i = 0; i < rewritten.size(); ++i) EXPECT_TRUE(rewritten[i]) << "frame " << i;
}

}  // namespace
