// REPLAY MODE: the slot list and its scrolling window, BOMB to RETURN, the
// details panel, NO DATA slots, and the start of a playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// The BOMB bit of the input word, used beside the named InputBit constants.
constexpr int32_t kBomb = 0x20;

class ReplayMenuTest : public RecordSceneTest {
protected:
    // The slot is zero-based and the file name one-based: slot 0 is written to Replay/replay1.dat.
    // firstInput goes into the file text as the record's first input word, and a failed write ends
    // only this helper through ASSERT_TRUE.
    void WriteSlot(int slot, const ReplayTrailer& trailer, int32_t firstInput = 0) {
        ASSERT_TRUE(WriteTextFile("Replay/replay" + std::to_string(slot + 1) + ".dat",
                                  ReplayFileText(trailer, firstInput)));
    }
    // Input reaches the game only while the scene is REPLAY MODE and the frame is not negative.
    // The run stops after frames + 1 pumps, or once, past pump 2, the previous pump was in another
    // scene; for example, frames 10 stops at pump 12.
    void RunMenu(const std::function<int32_t(int frame)>& input, int frames) {
        RunFrom(SceneReplayMenu,
                [&](int32_t s, int frame) { return s == SceneReplayMenu && frame >= 0 ? input(frame) : 0; },
                [&](long pump) { return pump > frames + 1 || (pump > 2 && SceneAt(pump - 1) != SceneReplayMenu); });
    }
    // Maps a frame counted within REPLAY MODE to the pump on which it was drawn.
    long Frame(int frame) const { return PumpOfFrame(SceneReplayMenu, frame); }
    // The list cursor's visible row, or -1.
    int CursorRow(long pump) const {
        std::vector<DrawCall> cursor = SpritesOf(pump, listCursorImage);
        if (cursor.size() != 1u) return -1;
        // The cursor's drawn y, less the 40 offset and 103, divided by the 24-pixel row pitch. For
        // example, y 143 gives row 0 and y 287 gives row 6.
        return (cursor[0].y - 40 - 103) / 24;
    }
    // The slot numbers shown in the list, top to bottom (13 for RETURN).
    std::vector<int> ShownEntries(long pump) const {
        std::vector<int> shown;
        // Numbers are tried from 12 down, so a two-digit number is tested before a one-digit one,
        // and the first match ends the row.
        for (int row = 0; row < 7; ++row)
            for (int n = 12; n >= 1; --n) {
                std::string number = std::to_string(n);
                // Slot numbers are right-aligned at 10 pixels a character: "1" starts at x 22 and
                // "12" at x 12.
                if (ShowsText(pump, number, 32 - 10 * static_cast<int>(number.size()), 95 + 24 * row)) {
                    shown.push_back(n);
                    break;
                }
            }
        // RETURN sits at y 239, the seventh row (95 + 24 * 6), and is reported as 13.
        if (ShowsText(pump, "RETURN", 40, 239)) shown.push_back(13);
        return shown;
    }
};

// Slot 5 is never written and slot 6 has an unplayable weapon, so both show NO DATA.
TEST_F(ReplayMenuTest, ListsEachSlotWithItsScoreModeAndStageOrNoData) {
    ReplayTrailer arcade;  // ORIGINAL, stage 3
    WriteSlot(0, arcade);
    ReplayTrailer cleared;
    cleared.difficulty = 2;
    cleared.stage = 6;
    // Scores are right-aligned to x 220: the default 123450 (6 characters) starts at 160 and
    // 98765430 (8 characters) at 140.
    cleared.score = 98765430;
    WriteSlot(1, cleared);
    ReplayTrailer extra = cleared;
    extra.difficulty = 3;
    extra.stage = 7;
    WriteSlot(2, extra);
    ReplayTrailer training;
    training.training = 1;
    training.stage = 4;
    training.difficulty = 0;
    WriteSlot(3, training);
    ReplayTrailer hidden = training;
    hidden.stage = 10;
    WriteSlot(4, hidden);
    ReplayTrailer broken = arcade;
    broken.weapon = 5;  // cannot be played back
    WriteSlot(6, broken);
    // No input is given, so the cursor stays on slot 1 and only the list is checked.
    RunMenu([](int) { return 0; }, 10);
    const long pump = Frame(5);
    EXPECT_TRUE(ShowsText(pump, "REPLAY MODE", 95, 28));
    EXPECT_TRUE(ShowsText(pump, "MODE", 60, 60));
    EXPECT_TRUE(ShowsText(pump, "SCORE", 164, 60));
    EXPECT_TRUE(ShowsText(pump, "STAGE", 236, 60));
    auto rowY = [](int row) { return 95 + 24 * row; };
    EXPECT_TRUE(ShowsText(pump, "1", 22, rowY(0)));
    EXPECT_TRUE(ShowsText(pump, "123450", 160, rowY(0)));
    EXPECT_TRUE(ShowsText(pump, "ORIGINAL", 40, rowY(0)));
    EXPECT_TRUE(ShowsText(pump, "3", 255, rowY(0)));
    EXPECT_TRUE(ShowsText(pump, "98765430", 140, rowY(1)));
    EXPECT_TRUE(ShowsText(pump, "HELL", 40, rowY(1)));
    EXPECT_TRUE(ShowsText(pump, "ALL", 245, rowY(1)));
    EXPECT_TRUE(ShowsText(pump, "DOOM", 40, rowY(2)));
    EXPECT_TRUE(ShowsText(pump, "ALL!", 245, rowY(2)));
    EXPECT_TRUE(ShowsText(pump, "HEAVEN", 40, rowY(3)));
    EXPECT_TRUE(ShowsText(pump, "ST", 245, rowY(3)));
    EXPECT_TRUE(ShowsText(pump, "4", 265, rowY(3)));
    EXPECT_TRUE(ShowsText(pump, "???", 245, rowY(4)));
    for (int row : {5, 6}) {
        EXPECT_TRUE(ShowsText(pump, std::to_string(row + 1), 22, rowY(row)));
        EXPECT_TRUE(ShowsText(pump, "........NO DATA........", 35, rowY(row))) << "row " << row;
    }
    // A written, playable slot must not also show the NO DATA line.
    EXPECT_FALSE(ShowsText(pump, "........NO DATA........", 35, rowY(0)));
    // The playback menu is silent.
    EXPECT_EQ(MusicOps(), std::vector<std::string>{"stop"});
}

// Frame 20 shows slot 1, frame 35 slot 2, frame 45 slot 3 and frame 55 the empty slot 4.
TEST_F(ReplayMenuTest, DetailsShowTheDateMissesWeaponAndAutoGuardOfTheSlot) {
    ReplayTrailer first;  // saved on 2024/3/5, 2 misses, TRACE, AUTO GUARD on
    WriteSlot(0, first);
    ReplayTrailer second;
    second.misses = 0;
    second.weapon = 1;
    second.autoGuard = 0;
    second.dateTime[0] = 2031;
    second.dateTime[1] = 12;
    second.dateTime[2] = 25;
    WriteSlot(1, second);
    ReplayTrailer odd;
    odd.autoGuard = 4;
    odd.misses = 17;
    WriteSlot(2, odd);
    // DOWN on frames 31, 41 and 51.
    RunMenu([](int frame) { return Taps(frame, 31, 3, InputBitDown); }, 60);
    // Month and year are right-aligned to x 240 and the day to x 270: "3" and "12" both end at
    // 240, "5" and "25" both end at 270.
    long pump = Frame(20);
    EXPECT_TRUE(ShowsText(pump, "DATE", 32, 276));
    EXPECT_TRUE(ShowsText(pump, "MISS", 32, 300));
    EXPECT_TRUE(ShowsText(pump, "WEAPON", 32, 324));
    EXPECT_TRUE(ShowsText(pump, "AUTO GUARD", 32, 348));
    EXPECT_TRUE(ShowsText(pump, "2024", 170, 276));
    EXPECT_TRUE(ShowsText(pump, "/", 210, 276));
    EXPECT_TRUE(ShowsText(pump, "3", 230, 276));  // no leading zeros
    EXPECT_TRUE(ShowsText(pump, "/", 240, 276));
    EXPECT_TRUE(ShowsText(pump, "5", 260, 276));
    // MISS values are centred on 220: "2" at 215, "17" at 210, and the eight characters of "NO
    // MISS!" at 180.
    EXPECT_TRUE(ShowsText(pump, "2", 215, 300));  // centred on 220
    EXPECT_TRUE(ShowsText(pump, "TRACE", 195, 324));
    EXPECT_TRUE(ShowsText(pump, "ON", 210, 348));
    ASSERT_EQ(SpritesOf(pump, modeFrameImage).size(), 1u);
    // The panel lies over the labels, which it dims, and under the values.
    const std::vector<DrawCall> draws = FrameDraws(pump);
    // Returns the index, in draw order, of the first image draw at the text position, shifted by
    // 170 in x and 40 in y; the result is -1 if there is no such draw.
    auto drawnAt = [&](int x, int y) {
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].op == DrawOpImage && draws[i].x == 170 + x && draws[i].y == 40 + y)
                return static_cast<long>(i);
        return -1L;
    };
    // The last draw of the panel image; the earlier assertion allows only one.
    long panel = -1;
    for (size_t i = 0; i < draws.size(); ++i)
        if (draws[i].image == modeFrameImage) panel = static_cast<long>(i);
    // Labels must be drawn before the panel and values after it, so the panel covers the labels
    // and sits under the values.
    for (auto [x, y] : {std::pair{32, 276}, {32, 300}, {32, 324}, {32, 348}}) {
        EXPECT_GE(drawnAt(x, y), 0) << "label at y " << y;
        EXPECT_LT(drawnAt(x, y), panel) << "label at y " << y;
    }
    for (auto [x, y] : {std::pair{210, 276}, {195, 324}, {210, 348}})
        EXPECT_GT(drawnAt(x, y), panel) << "value at y " << y;

    pump = Frame(35);
    EXPECT_TRUE(ShowsText(pump, "2031", 170, 276));
    EXPECT_TRUE(ShowsText(pump, "12", 220, 276));
    EXPECT_TRUE(ShowsText(pump, "25", 250, 276));
    EXPECT_TRUE(ShowsText(pump, "NO MISS!", 180, 300));
    EXPECT_TRUE(ShowsText(pump, "FORMATION", 175, 324));
    EXPECT_TRUE(ShowsText(pump, "OFF", 205, 348));

    pump = Frame(45);
    EXPECT_TRUE(ShowsText(pump, "17", 210, 300));
    // An AUTO GUARD value of 4 is not one the panel names, so that line reads NO DATA.
    EXPECT_TRUE(ShowsText(pump, "NO DATA", 185, 348));

    // Slot 4 holds nothing: no details, "NO DATA" in the panel.
    pump = Frame(55);
    EXPECT_TRUE(ShowsText(pump, "NO DATA", 115, 308));
    EXPECT_FALSE(ShowsText(pump, "DATE", 32, 276));
}

struct CursorCase {
    const char* name;
    std::vector<std::pair<int, int32_t>> presses;  // (frame, bits)
    int row;                   // visible row afterwards
    std::vector<int> shown;    // entries listed (13 for RETURN)
    // The number of cursor sounds heard over the whole run.
    int sounds;
};

class ReplayMenuCursorTest : public ReplayMenuTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ReplayMenuCursorTest, MovesAndScrollsTheWindow) {
    const CursorCase& c = GetParam();
    RunMenu([&](int frame) -> int32_t {
        for (const auto& [f, bits] : c.presses)
            if (f == frame) return bits;
        return 0;
    }, 250);
    // Frame 245 comes after every scripted press has been handled.
    const long pump = Frame(245);
    EXPECT_EQ(CursorRow(pump), c.row);
    EXPECT_EQ(ShownEntries(pump), c.shown);
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, 1, LastPump()), c.sounds);
}

// top is the zero-based first slot in view. Window(6) gives 7 to 12 plus 13 for RETURN.
std::vector<int> Window(int top) {
    std::vector<int> shown;
    for (int i = top; i < top + 7; ++i) shown.push_back(i + 1);
    return shown;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReplayMenuCursorTest,
    ::testing::Values(
        CursorCase{"Start", {}, 0, Window(0), 0},
        // UP on slot 1 wraps to RETURN, the window showing slots 7-12.
        CursorCase{"UpOnSlotOneIsReturn", {{40, InputBitUp}}, 6, Window(6), 1},
        CursorCase{"DownOnReturnIsSlotOneAtTheTop", {{40, InputBitUp}, {50, InputBitDown}}, 0, Window(0), 2},
        CursorCase{"SevenDownsScrollOne",
                   {{40, InputBitDown}, {50, InputBitDown}, {60, InputBitDown}, {70, InputBitDown},
                    {80, InputBitDown}, {90, InputBitDown}, {100, InputBitDown}},
                   6, Window(1), 7},
        CursorCase{"BackUpAfterScrolling",
                   {{40, InputBitUp}, {50, InputBitUp}, {60, InputBitUp}, {70, InputBitUp}, {80, InputBitUp},
                    {90, InputBitUp}, {100, InputBitUp}, {110, InputBitUp}},
                   0, Window(5), 8},
        CursorCase{"BombJumpsToReturn", {{40, InputBitDown}, {50, kBomb}}, 6, Window(6), 2},
        CursorCase{"BombOnReturnIsSilent", {{40, kBomb}, {50, kBomb}}, 6, Window(6), 1},
        // UP first, then DOWN, then BOMB: only the first that is down.
        CursorCase{"UpWinsOverDownAndBomb", {{40, InputBitUp | InputBitDown | kBomb}}, 6, Window(6), 1},
        CursorCase{"DownWinsOverBomb", {{40, InputBitDown | kBomb}}, 1, Window(0), 1},
        // Nothing moves before frame 31; a press inside the lock is lost.
        CursorCase{"HeldBackForThirtyFrames", {{30, InputBitDown}, {31, InputBitDown}}, 1, Window(0), 1},
        CursorCase{"InsideTheLock", {{40, InputBitDown}, {47, InputBitDown}, {48, InputBitDown}}, 2, Window(0), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// SHOT on an empty slot plays nothing and stays. BOMB then moves to RETURN, where SHOT opens the
// title on the pump after frame 70 with one decide sound and without starting playback.
TEST_F(ReplayMenuTest, ShotOnNoDataDoesNothingAndOnReturnOpensTheTitleMenu) {
    RunMenu([](int frame) -> int32_t {
        if (frame >= 31 && frame < 60) return kShot;  // slot 1, no data
        if (frame == 60) return kBomb;
        return frame >= 70 ? kShot : 0;
    }, 200);
    const long title = FirstPumpOf(SceneTitle, 2);
    EXPECT_EQ(title, Frame(70) + 1);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, LastPump()), 1);
    EXPECT_EQ(returnToTitleMenu, 1);
    EXPECT_EQ(replayPlayback, 0);
}

struct PlaybackCase {
    const char* name;
    int32_t training;
    int32_t stage;
};

class ReplayMenuPlaybackTest : public ReplayMenuTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(ReplayMenuPlaybackTest, ShotOnASlotWithDataStartsItsPlayback) {
    const PlaybackCase& c = GetParam();
    ReplayTrailer trailer;
    trailer.training = c.training;
    trailer.stage = c.stage;
    trailer.score = 4242;
    // The third slot is written with 0x13 as its first input, so the first input read at playback
    // can be told from zero.
    WriteSlot(2, trailer, 0x13);
    // trainingMode starts opposite to the slot, so a matching value shows that playback set it
    // from the slot.
    stageState.trainingMode = 1 - c.training;  // whatever it was, the slot decides
    int32_t firstInput = -1, training = -1, playback = -1, score = -1;
    RunFrom(SceneReplayMenu,
            [&](int32_t s, int frame) -> int32_t {
                // Frame -1 of the game scene is its first pump, before playback reads input, so
                // the loaded record and flags are captured there.
                if (s == SceneGame && frame == -1) {
                    // The scene loop's pump before the playback starts.
                    firstInput = currentReplay.inputs[0];
                    training = stageState.trainingMode;
                    playback = replayPlayback;
                    score = currentReplay.replayScore;
                }
                if (s != SceneReplayMenu) return 0;
                // Two DOWNs from frame 31 reach the third slot, and SHOT from frame 60 starts it.
                return Taps(frame, 31, 2, InputBitDown) | (frame >= 60 ? kShot : 0);
            },
            [&](long pump) { return SceneAt(pump - 1) == SceneGame; });
    EXPECT_EQ(FirstPumpOf(SceneGame, 2), Frame(60) + 1);
    EXPECT_EQ(playback, 1);
    EXPECT_EQ(training, c.training);
    EXPECT_EQ(firstInput, 0x13);
    EXPECT_EQ(score, 4242);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, LastPump()), 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, ReplayMenuPlaybackTest,
                         ::testing::Values(PlaybackCase{"Arcade", 0, 4}, PlaybackCase{"Training", 1, 2},
                                           PlaybackCase{"HiddenStage", 1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
