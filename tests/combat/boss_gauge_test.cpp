// The boss gauge: sliding in, filling, following the hit points, sliding
// out; its ticks; and the score display it pushes up, with its cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/headless.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "support/enemy_fixture.h"
#include "support/fake_pictures.h"

namespace {

// Turns the gauge on and records draws. Update clears the draw log, runs one UpdateBossGauge and
// returns only the picture draws made during that call.
class BossGaugeTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        bossGauge.active = 1;
        platformSeams.recordDraws = 1;
    }

    std::vector<DrawCall> Update(int32_t hitPoints, int32_t maxHitPoints, int32_t type = EnemyTypeBoss1) {
        platformSeams.draws.clear();
        bossGauge.UpdateBossGauge(hitPoints, maxHitPoints, type);
        return RecordedPictureDraws();
    }

    FakePictureTables pictures;
};

// The gauge moves through its states in order. SlidingIn grows barLength by 10 until it reaches
// 300, then Filling grows fillLength by 10 until it reaches the target. Following sets the fill
// straight to the target. A target of 0 starts SlidingOut, and a bar length of 0 then turns the
// gauge off and sets the state back to SlidingIn.
TEST_F(BossGaugeTest, SlidesInFillsFollowsAndSlidesOut) {
    // Slides in 10 pixels a draw: at 300 on the 30th draw it starts filling.
    for (int i = 1; i <= 29; ++i) Update(1000, 1000);
    EXPECT_EQ(bossGauge.barLength, 290);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateSlidingIn);
    Update(1000, 1000);
    EXPECT_EQ(bossGauge.barLength, 300);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFilling);
    // Fills 10 a draw up to the hit points: 235 is reached on the 24th draw.
    for (int i = 1; i <= 23; ++i) Update(979, 1000);
    EXPECT_EQ(bossGauge.fillLength, 230);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFilling);
    // The step is 1000 * 100 / 240, which truncates to 416, and 97900 / 416 truncates to 235. The
    // 24th step would reach 240, but it is held at the target of 235.
    Update(979, 1000);  // 97900 / 416
    EXPECT_EQ(bossGauge.fillLength, 235);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFollowing);
    // Follows at once, both ways.
    Update(500, 1000);
    EXPECT_EQ(bossGauge.fillLength, 120);
    // A negative hit point count gives a target of 0. Reaching 0 starts the slide out in that same
    // draw.
    Update(-14, 1000);  // an overshot bar counts as none left
    EXPECT_EQ(bossGauge.fillLength, 0);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateSlidingOut);
    // Each draw shortens the bar by 10, so 300 takes 30 draws to reach 0. The gauge turns off only
    // on the draw that reaches 0.
    for (int i = 1; i <= 29; ++i) Update(0, 1000);
    EXPECT_EQ(bossGauge.barLength, 10);
    EXPECT_EQ(bossGauge.active, 1);
    Update(0, 1000);
    EXPECT_EQ(bossGauge.barLength, 0);
    EXPECT_EQ(bossGauge.active, 0);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateSlidingIn);
}

struct TargetCase {
    // Current and maximum hit points, and the expected fill in pixels.
    int32_t hitPoints, maxHitPoints;
    int32_t fill;  // pixels
};

class GaugeFillTest : public BossGaugeTest, public ::testing::WithParamInterface<TargetCase> {};

// The divisor is maxHitPoints * 100 / 240 in whole numbers, and the fill is hitPoints * 100 over
// that divisor. For Boss1 the divisor is 4300000 / 240, truncated to 17916, and 4300000 / 17916
// truncates to 240.
TEST_P(GaugeFillTest, FillIsHitPointsOverAStepOfWholeHitPoints) {
    const TargetCase& c = GetParam();
    bossGauge.gaugeState = BossGaugeStateFollowing;
    bossGauge.barLength = 300;
    Update(c.hitPoints, c.maxHitPoints);
    EXPECT_EQ(bossGauge.fillLength, c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    HitPoints, GaugeFillTest,
    ::testing::Values(TargetCase{1000, 1000, 240},         // 100000 / 416
                      TargetCase{500, 1000, 120},          // 50000 / 416
                      TargetCase{43000, 43000, 240},       // Boss1 full: 4300000 / 17916
                      TargetCase{18986, 43000, 105},       // 1898600 / 17916
                      TargetCase{140000, 140000, 240},     // Boss7 full
                      TargetCase{1, 3, 100},               // 100 / (300 / 240): steps of whole hit points
                      TargetCase{0, 43000, 0}, TargetCase{-500, 43000, 0}));

struct NoGaugeCase {
    int32_t maxHitPoints;
};

class NoGaugeTest : public BossGaugeTest, public ::testing::WithParamInterface<NoGaugeCase> {};

// When the divisor truncates to 0, the update returns before any draw. It leaves fillLength,
// animCounter and gaugeState as they were, so there is no division by zero.
TEST_P(NoGaugeTest, ADivisorOfZeroShowsNoGaugeAtAll) {
    bossGauge.gaugeState = BossGaugeStateFollowing;
    bossGauge.fillLength = 50;
    std::vector<DrawCall> draws = Update(10, GetParam().maxHitPoints);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(bossGauge.fillLength, 50);
    EXPECT_EQ(bossGauge.animCounter, 0);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFollowing);
}

// 0: no maximum; 1 and 2: maximum x 100 / 240 is 0.
INSTANTIATE_TEST_SUITE_P(Maxima, NoGaugeTest, ::testing::Values(NoGaugeCase{0}, NoGaugeCase{1}, NoGaugeCase{2}));

// The fill's one-pixel columns 202..202 + fill - 1 go in one draw: the
// column picture stretched over them, 16 rows high.
TEST_F(BossGaugeTest, DrawsTheFillColumnsThenTheBar) {
    // The fill of 120 (50000 / 416) covers columns 202 to 321, so the quad spans x 202 to 322 and
    // rows 56 to 72.
    bossGauge.gaugeState = BossGaugeStateFollowing;
    bossGauge.barLength = 300;
    bossGauge.animCounter = 37;  // picture (37 / 2) mod 16 = 2
    std::vector<DrawCall> draws = Update(500, 1000, EnemyTypeMidBoss2);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].op, DrawOpQuad);
    EXPECT_EQ(draws[0].image, bossGaugeFillImages[2]);
    const int corners[8] = {202, 56, 322, 56, 322, 72, 202, 72};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(draws[0].corners[i], corners[i]) << "corner value " << i;
    EXPECT_EQ(draws[1].image, bossGaugeBarImage);
    // With the bar at its full 300, it is drawn at the playfield's left offset of 170, and
    // animCounter goes up by one on each draw.
    EXPECT_EQ(draws[1].x, 170);
    EXPECT_EQ(bossGauge.animCounter, 38);
}

TEST_F(BossGaugeTest, BarSlidesInFromTheRightEdge) {
    // On the first slide-in draw the bar is 10 long, so it is drawn at 170 + 300 - 10 = 460.
    std::vector<DrawCall> draws = Update(1000, 1000);
    ASSERT_EQ(draws.size(), 1u);  // nothing filled yet
    EXPECT_EQ(draws[0].x, 460);
}

struct TickCase {
    // Enemy type, and the playfield x of each expected tick, in draw order. An empty list means no
    // ticks.
    int32_t type;
    std::vector<int> x;  // playfield x of the ticks
};

class GaugeTickTest : public BossGaugeTest, public ::testing::WithParamInterface<TickCase> {};

// Ticks are drawn only while Following. Each one goes at its playfield x plus 170, and at y 24
// plus the 40 px vertical offset.
TEST_P(GaugeTickTest, TicksStandAtTheBordersOfTheBarsWhileFollowing) {
    const TickCase& c = GetParam();
    bossGauge.gaugeState = BossGaugeStateFollowing;
    bossGauge.barLength = 300;
    std::vector<DrawCall> ticks;
    for (const DrawCall& call : Update(500, 1000, c.type))
        if (call.image == bossGaugeMarkImage) ticks.push_back(call);
    ASSERT_EQ(ticks.size(), c.x.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].x, c.x[i] + 170);
        EXPECT_EQ(ticks[i].y, 24 + 40);
    }
    // The draw that finds the hit points gone already slides out: no ticks.
    for (const DrawCall& call : Update(0, 1000, c.type)) EXPECT_NE(call.image, bossGaugeMarkImage);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateSlidingOut);
}

INSTANTIATE_TEST_SUITE_P(Types, GaugeTickTest,
                         ::testing::Values(TickCase{EnemyTypeMidBoss4, {97}}, TickCase{EnemyTypeMidBoss5, {130}},
                                           TickCase{EnemyTypeBoss1, {137}}, TickCase{EnemyTypeBoss2, {181, 99}},
                                           TickCase{EnemyTypeBoss3, {191, 117}}, TickCase{EnemyTypeBoss4, {194, 104}},
                                           TickCase{EnemyTypeBoss5, {140}}, TickCase{EnemyTypeBoss6, {180, 111}},
                                           TickCase{EnemyTypeBoss7, {202, 147, 87}},
                                           TickCase{EnemyTypeMidBoss1, {}}, TickCase{EnemyTypeMidBoss3, {}},
                                           TickCase{EnemyTypeSmallFighter, {}}));

TEST_F(BossGaugeTest, ABossInFrontOfItsGaugeRunsItOncePerFrame) {
    // Spawned: the gauge is on; drawn through DrawEnemyLifeGauge.
    bossGauge.active = 0;
    // Spawning the boss turns the gauge on. Each DrawEnemyLifeGauge runs one update: 30 draws
    // slide the bar in, and 24 more fill it to 240. animCounter counts all 54 of those draws, the
    // slide-in ones included.
    Enemy& boss = Spawn(150, 100, EnemyTypeBoss3);
    for (int i = 0; i < 30; ++i) boss.DrawEnemyLifeGauge();
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFilling);
    for (int i = 0; i < 24; ++i) boss.DrawEnemyLifeGauge();
    EXPECT_EQ(bossGauge.fillLength, 240);
    EXPECT_EQ(bossGauge.gaugeState, BossGaugeStateFollowing);
    EXPECT_EQ(bossGauge.animCounter, 54);
}

// The score display.
class ScoreDisplayTest : public BossGaugeTest {
protected:
    // The glyph draws of one DrawScoreDisplay, and the text they spell.
    std::string Draw(std::vector<DrawCall>* calls) {
        // Clears the draw log so that only this frame's glyph draws are read.
        platformSeams.draws.clear();
        bossGauge.DrawScoreDisplay();
        *calls = RecordedPictureDraws();
        std::string text;
        // Each draw is turned back into a character by finding its picture in textGlyphs, for
        // codes 0 to 99.
        for (const DrawCall& call : *calls)
            for (int c = 0; c < 100; ++c)
                if (textGlyphs[c] == call.image) text += static_cast<char>(c);
        return text;
    }
};

// scoreSlide rises by 1 each draw while the gauge is on, up to 16, and falls by 1 each draw once
// it is off, down to 0. The label is drawn at playfield (40, -scoreSlide) and the digits at y 16 -
// scoreSlide. The digits are 10 px wide and end at x 88, so "4560" starts at 48.
TEST_F(ScoreDisplayTest, SlidesUpWhileAGaugeIsShownAndBackAfter) {
    std::vector<DrawCall> calls;
    player.score = 4560;
    EXPECT_EQ(Draw(&calls), "SCORE4560");
    EXPECT_EQ(bossGauge.scoreSlide, 1);
    EXPECT_EQ(calls[0].x, 40 + 170);
    EXPECT_EQ(calls[0].y, 40 - 1);
    EXPECT_EQ(calls[5].x, 88 - 40 + 170);  // the number ends at playfield x 88
    EXPECT_EQ(calls[5].y, 16 - 1 + 40);
    for (int i = 0; i < 20; ++i) Draw(&calls);
    EXPECT_EQ(bossGauge.scoreSlide, 16);
    EXPECT_EQ(calls[0].y, 40 - 16);
    bossGauge.active = 0;
    Draw(&calls);
    EXPECT_EQ(bossGauge.scoreSlide, 15);
    for (int i = 0; i < 20; ++i) Draw(&calls);
    EXPECT_EQ(bossGauge.scoreSlide, 0);
}

struct ScoreCase {
    int32_t score;
    int32_t shown;
};

class ScoreClampTest : public ScoreDisplayTest, public ::testing::WithParamInterface<ScoreCase> {};

// The cap is written back into player.score, not just applied to the text. The first digit then
// starts at 88 - 10 * digits, plus 170.
TEST_P(ScoreClampTest, ScoreIsHeldAtItsCapBeforeItIsDrawn) {
    player.score = GetParam().score;
    std::vector<DrawCall> calls;
    std::string text = Draw(&calls);
    EXPECT_EQ(player.score, GetParam().shown);
    EXPECT_EQ(text, "SCORE" + std::to_string(GetParam().shown));
    const DrawCall& first = calls[5];
    int digits = static_cast<int>(std::to_string(GetParam().shown).size());
    EXPECT_EQ(first.x, 88 - 10 * digits + 170);
}

// Scores above 999999990, including the largest int32_t, are shown as 999999990. A score of 0 is
// drawn as the single digit 0.
INSTANTIATE_TEST_SUITE_P(Scores, ScoreClampTest,
                         ::testing::Values(ScoreCase{0, 0}, ScoreCase{999999990, 999999990},
                                           ScoreCase{999999995, 999999990}, ScoreCase{2147483647, 999999990},
                                           ScoreCase{123456789, 123456789}));

}  // namespace
