// SCORE RANKING: its page, the rows fading in one after another, SHOT that
// needs a release between presses, the pages under their lock, and what an
// edited score.dat shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/stage_state.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// Runs the RANKING scene with a chosen page and exit target and reads its rows back from the
// recorded draws. Playfield points sit at screen x + 170 and y + 40.
class RankingSceneTest : public RecordSceneTest {
protected:
    void RunRanking(int32_t difficulty, int32_t exitTarget, const std::function<int32_t(int frame)>& input,
                    int frames) {
        // Both globals are set before the run so the scene opens with them. Input reaches only
        // RANKING frames from 0 on, and the run stops once the pump passes frames + 1.
        rankingDifficulty = difficulty;
        rankingExitTarget = exitTarget;
        RunFrom(SceneRanking, [&](int32_t s, int frame) { return s == SceneRanking && frame >= 0 ? input(frame) : 0; },
                [&](long pump) { return pump > frames + 1; });
    }
    long Frame(int frame) const { return PumpOfFrame(SceneRanking, frame); }
    // A score in the ranking digits, right-aligned to playfield x; its alpha or -1.
    int DigitsAlpha(long pump, const std::string& digits, int rightX, int y) const {
        std::vector<DrawCall> draws = FrameDraws(pump);
        // Digits are 12 wide and end at rightX: "10000" at 168 starts at 108, with glyphs at
        // screen x 278, 290 and on to 326. No match ends the inner search, so the alpha is that of
        // the last digit's last matching draw.
        const int left = rightX - 12 * static_cast<int>(digits.size());
        int alpha = -1;
        for (size_t i = 0; i < digits.size(); ++i) {
            bool found = false;
            for (const DrawCall& d : draws)
                if (d.op == DrawOpImage && d.image == rankingDigitGlyphs[static_cast<int>(digits[i])] &&
                    d.x == 170 + left + 12 * static_cast<int>(i) && d.y == 40 + y) {
                    found = true;
                    alpha = d.alpha;
                }
            if (!found) return -1;
        }
        return alpha;
    }
    // The weapon icon of row k, or -1 when none is drawn there.
    int IconOfRow(long pump, int k) const {
        // Weapon 0 is checked before weapon 1, and an icon counts only at playfield 264, 88 + 32
        // k; row 2, for example, is at screen 434, 192.
        for (int w = 0; w < 2; ++w)
            for (const DrawCall& d : SpritesOf(pump, weaponIconImages[w]))
                if (d.x == 170 + 264 && d.y == 40 + 88 + 32 * k) return w;
        return -1;
    }
};

TEST_F(RankingSceneTest, ShowsThePageOfItsDifficultyWithTheDefaultsWhenScoreDatIsMissing) {
    // Frame 125 is past the whole fade, since row 9 is full at 123. The defaults give row k a
    // score of 100000 - 10000 k, stage 1 and weapon k % 2, and a missing score.dat is written out
    // with them.
    RunRanking(DifficultyHell, 0, [](int) { return 0; }, 130);
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(DefaultScoreTable()));
    const long pump = Frame(125);
    EXPECT_TRUE(ShowsText(pump, "SCORE RANKING", 35, 28));
    EXPECT_TRUE(ShowsText(pump, "SCORE", 108, 56));
    EXPECT_TRUE(ShowsText(pump, "STAGE", 182, 56));
    EXPECT_TRUE(ShowsText(pump, "HELL", 208, 28));
    const char* labels[] = {" 1ST", " 2ND", " 3RD", " 4TH", " 5TH", " 6TH", " 7TH", " 8TH", " 9TH", "10TH"};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(ShowsText(pump, labels[k], 8, 80 + 32 * k));
        EXPECT_EQ(DigitsAlpha(pump, std::to_string(100000 - 10000 * k), 168, 80 + 32 * k), 255);
        EXPECT_TRUE(ShowsText(pump, "1", 202, 80 + 32 * k));
        EXPECT_EQ(IconOfRow(pump, k), k % 2);
    }
    // The background is drawn once, at alpha 100 rather than full.
    ASSERT_EQ(SpritesOf(pump, rankingBackImage).size(), 1u);
    EXPECT_EQ(SpritesOf(pump, rankingBackImage)[0].alpha, 100);
}

TEST_F(RankingSceneTest, RowsFadeInEightFramesApart) {
    RunRanking(DifficultyOriginal, 0, [](int) { return 0; }, 130);
    auto rowAlpha = [&](int frame, int k) { return TextAlpha(Frame(frame), k == 9 ? "10TH" : " 1ST", 8, 80 + 32 * k); };
    // Row k starts at -40 k and gains 5 a frame; below 0 it draws as 0.
    EXPECT_EQ(rowAlpha(0, 0), 0);
    EXPECT_EQ(rowAlpha(10, 0), 50);
    EXPECT_EQ(rowAlpha(51, 0), 255);
    EXPECT_EQ(rowAlpha(72, 9), 0);
    EXPECT_EQ(rowAlpha(73, 9), 5);
    EXPECT_EQ(rowAlpha(122, 9), 250);
    EXPECT_EQ(rowAlpha(123, 9), 255);
    // The digits follow the same fade: row 9 at frame 100 is 5 * 100 - 40 * 9 = 140.
    EXPECT_EQ(DigitsAlpha(Frame(100), "10000", 168, 80 + 32 * 9), 140);
}

struct RankingShotCase {
    const char* name;
    int32_t exitTarget;
    std::vector<std::pair<int, int>> shots;  // SHOT held over frames [first, last]
    int showAllFrame;                        // the frame whose SHOT showed every row (-1: none)
    int leaveFrame;                          // the frame that leaves (-1: stays)
};

class RankingShotTest : public RankingSceneTest, public ::testing::WithParamInterface<RankingShotCase> {};

TEST_P(RankingShotTest, NeedsAReleaseBetweenPresses) {
    const RankingShotCase& c = GetParam();
    RunRanking(DifficultyOriginal, c.exitTarget, [&](int frame) -> int32_t {
        for (const auto& [first, last] : c.shots)
            if (frame >= first && frame <= last) return kShot;
        return 0;
    }, 200);
    // An exit target of 1 leads to SceneReset and any other value to SceneTitle; the search starts
    // at pump 2.
    const int32_t target = c.exitTarget == 1 ? SceneReset : SceneTitle;
    const long left = FirstPumpOf(target, 2);
    if (c.leaveFrame < 0) {
        EXPECT_EQ(left, -1);
    } else {
        // The scene changes on the pump after the SHOT frame, with exactly one decide sound up to
        // that pump.
        EXPECT_EQ(left, Frame(c.leaveFrame) + 1);
        EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, left), 1);
        EXPECT_EQ(returnToTitleMenu, c.exitTarget == 1 ? 0 : 1);  // the reset clears it
    }
    if (c.showAllFrame >= 0) {
        // y 368 is row 9 (80 + 32 * 9): it is still 0 on the SHOT frame and full on the next.
        EXPECT_EQ(TextAlpha(Frame(c.showAllFrame), "10TH", 8, 368), 0);
        EXPECT_EQ(TextAlpha(Frame(c.showAllFrame + 1), "10TH", 8, 368), 255);
    }
}

// From frame 20 on, SHOT during the fade shows every row, even if held since earlier. A later
// press leaves only after a release, and once the fade is done a single press leaves.
INSTANTIATE_TEST_SUITE_P(
    Shots, RankingShotTest,
    ::testing::Values(
        // Held from the result screen: every row shows on frame 21, and no more.
        RankingShotCase{"HeldFromTheStart", 0, {{0, 199}}, 20, -1},
        RankingShotCase{"BeforeFrameTwentyIsIgnored", 0, {{19, 19}}, -1, -1},
        RankingShotCase{"ReleasedAndPressedAgainLeaves", 0, {{0, 30}, {40, 40}}, 20, 40},
        RankingShotCase{"AfterTheFadeLeavesAtOnce", 0, {{130, 130}}, -1, 130},
        RankingShotCase{"AfterARunTheGameResets", 1, {{20, 20}, {22, 22}}, 20, 22}),
    [](const auto& info) { return std::string(info.param.name); });

// start is the page the scene opens on, frames is how long bit is held, and sounds counts the
// cursor plays over the whole run.
struct PageCase {
    const char* name;
    int32_t start;
    int32_t bit;     // held from frame 10
    int frames;
    const char* shown;  // the page afterwards
    int sounds;
};

class RankingPageTest : public RankingSceneTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(RankingPageTest, TurnsUnderASixteenFrameLockAndWraps) {
    const PageCase& c = GetParam();
    // Frame 55 is past every turn these holds make: a hold from frame 10 turns at once and again
    // on frame 26, so 16 frames give one turn and 17 give two.
    RunRanking(c.start, 0, [&](int frame) { return frame >= 10 && frame < 10 + c.frames ? c.bit : 0; }, 60);
    EXPECT_TRUE(ShowsText(Frame(55), c.shown, 208, 28));
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, 1, LastPump()), c.sounds);
}

// LEFT from the first page wraps to DOOM. LEFT and RIGHT together turn twice, one sound each, and
// end on the page they started from. A start of 9 opens on DOOM without a sound.
INSTANTIATE_TEST_SUITE_P(Pages, RankingPageTest,
                         ::testing::Values(PageCase{"RightFromOriginal", 1, InputBitRight, 1, "HELL", 1},
                                           PageCase{"LeftFromHeavenWraps", 0, InputBitLeft, 1, "DOOM", 1},
                                           PageCase{"RightHeldSixteenFrames", 1, InputBitRight, 16, "HELL", 1},
                                           PageCase{"RightHeldSeventeenFrames", 1, InputBitRight, 17, "DOOM", 2},
                                           PageCase{"BothTogetherStay", 2, InputBitLeft | InputBitRight, 1, "HELL", 2},
                                           PageCase{"OutOfRangeOpensOnDoom", 9, 0, 0, "DOOM", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankingSceneTest, TurningAPageRestartsTheFade) {
    // After the turn on frame 60, every row restarts from its -40 k start: row 0 is 0 on frame 61
    // and 5 on frame 62, while row 1 is still 0.
    RunRanking(DifficultyOriginal, 0, [](int frame) { return frame == 60 ? InputBitRight : 0; }, 70);
    // The page turns after the rows have been drawn and faded on.
    EXPECT_EQ(TextAlpha(Frame(60), " 1ST", 8, 80), 255);
    EXPECT_EQ(TextAlpha(Frame(61), " 1ST", 8, 80), 0);
    EXPECT_EQ(TextAlpha(Frame(62), " 1ST", 8, 80), 5);
    EXPECT_EQ(TextAlpha(Frame(62), " 2ND", 8, 112), 0);
}

TEST_F(RankingSceneTest, EditedScoreDatShowsOnlyWhatItHasPicturesAndTextsFor) {
    ScoreTable table = DefaultScoreTable();
    ScoreList& list = table.lists[DifficultyDoom];
    // Stages 6 and 7 read as ALL and ALL!, 0 to 5 as their number, and -2, 8 and 10 have no text;
    // weapons other than 0 and 1 draw no icon.
    const int32_t stages[10] = {6, 7, 5, -2, 0, 8, 10, 1, 2, 3};
    const int32_t weapons[10] = {0, 1, 7, -1, 1, 0, 2, 0, 1, 0};
    for (int k = 0; k < 10; ++k) {
        list.stages[k] = stages[k];
        list.weapons[k] = weapons[k];
    }
    list.scores[0] = 5;  // unsorted: shown as it stands
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(table)));
    RunRanking(DifficultyDoom, 0, [](int) { return 0; }, 130);
    const long pump = Frame(125);
    EXPECT_EQ(DigitsAlpha(pump, "5", 168, 80), 255);
    EXPECT_TRUE(ShowsText(pump, "ALL", 192, 80));
    EXPECT_TRUE(ShowsText(pump, "ALL!", 192, 112));
    EXPECT_TRUE(ShowsText(pump, "5", 202, 144));
    EXPECT_TRUE(ShowsText(pump, "0", 202, 80 + 32 * 4));  // a stage of 0 is below 6: its number
    // Rows 2, 3 and 6 hold weapons 7, -1 and 2, so none of them shows an icon.
    const int expectedIcons[10] = {0, 1, -1, -1, 1, 0, -1, 0, 1, 0};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(IconOfRow(pump, k), expectedIcons[k]) << "row " << k;
    // Rows whose stage has no text (negative, 8, 10) draw none: no glyph between x 190 and 240.
    for (int k : {3, 5, 6}) {
        // Row k's text sits at screen y 120 + 32 k, and the stage column spans playfield x 190 to
        // 239.
        for (const DrawCall& d : FrameDraws(pump))
            EXPECT_FALSE(d.op == DrawOpImage && d.y == 40 + 80 + 32 * k && d.x >= 170 + 190 && d.x < 170 + 240)
                << "row " << k;
    }
    // The file is left as it was.
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(table));
}

}  // namespace
