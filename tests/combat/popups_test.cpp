// Pop-ups: spawning and motion, the banners' open, animate and fade, the
// item numbers, GUARD!!, and the counting bonuses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/game_scene.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "runtime/image_tables.h"
#include "support/enemy_fixture.h"
#include "support/fake_pictures.h"
#include "support/game_scene_fixture.h"

namespace {

class PopupTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        platformSeams.recordDraws = 1;
    }

    // Draws the pop-up until it ends; returns the number of draws.
    int DrawUntilGone(Popup& p, int limit = 2000) {
        int draws = 0;
        while (p.active == 1 && draws < limit) {
            p.DrawPopup();
            ++draws;
        }
        return draws;
    }

    std::vector<DrawCall> Draw(Popup& p) {
        platformSeams.draws.clear();
        p.DrawPopup();
        return RecordedPictureDraws();
    }

    FakePictureTables pictures;
};

struct SpawnCase {
    int32_t kind;
    double width, height;
};

class PopupSpawnTest : public PopupTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(PopupSpawnTest, CentredOnTheSpawnPointWithTheSizeOfItsKind) {
    const SpawnCase& c = GetParam();
    SpawnPopup(300, 200, c.kind, 1234, 270, 0.5);
    const Popup& p = popupPool[0];
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.popupKind, c.kind);
    EXPECT_EQ(p.value, 1234);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.posX, 300 - c.width / 2);
    EXPECT_EQ(p.posY, 200 - c.height / 2);
    EXPECT_NEAR(p.velX, 0.0, 1e-7);
    EXPECT_NEAR(p.velY, -0.5, 1e-12);
    EXPECT_EQ(p.frameCount, 0);
    // The centre, zoom, alpha and scale start at 0: only a move sets the centre.
    EXPECT_EQ(p.centerX, 0.0);
    EXPECT_EQ(p.alpha, 0);
    EXPECT_EQ(p.zoom, 0.0);
    EXPECT_EQ(p.textScale, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PopupSpawnTest,
                         ::testing::Values(SpawnCase{PopupKindPowerUp, 120, 48}, SpawnCase{PopupKindItemScore, 0, 0},
                                           SpawnCase{PopupKindBombUp, 120, 48}, SpawnCase{PopupKindExtend, 120, 48},
                                           SpawnCase{PopupKindPowerMax, 120, 48}, SpawnCase{PopupKindGuard, 0, 0},
                                           SpawnCase{PopupKindChainBonus, 0, 0},
                                           SpawnCase{PopupKindBulletBonus, 0, 0}, SpawnCase{12, 0, 0}));

TEST_F(PopupTest, SpawnTakesTheFirstFreeSlotAndAFullPoolIgnoresIt) {
    SpawnPopup(10, 10, PopupKindGuard, 0, 0, 0);
    SpawnPopup(20, 10, PopupKindGuard, 0, 0, 0);
    popupPool[0].ResetPopup();
    SpawnPopup(30, 10, PopupKindItemScore, 5, 0, 0);
    EXPECT_EQ(popupPool[0].popupKind, PopupKindItemScore);
    EXPECT_EQ(popupPool[1].posX, 20);
    for (Popup& p : popupPool) p.active = 1;
    popupPool[999].value = 77;
    SpawnPopup(40, 10, PopupKindItemScore, 5, 0, 0);
    EXPECT_EQ(popupPool[999].value, 77);
}

TEST_F(PopupTest, UpdateMovesAndCentresOnlyLivePopups) {
    SpawnPopup(300, 200, PopupKindPowerUp, 0, 0, 2);
    popupPool[5].velX = 9;  // free: left alone
    UpdatePopups();
    const Popup& p = popupPool[0];
    EXPECT_EQ(p.posX, 242);
    EXPECT_EQ(p.centerX, 302);
    EXPECT_EQ(p.centerY, 200);
    EXPECT_EQ(popupPool[5].posX, 0.0);
}

struct BannerCase {
    int32_t kind;
    int firstPicture;
};

class BannerTest : public PopupTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, OpensAnimatesAndFadesOutAfterNinetyTwoDraws) {
    const BannerCase& c = GetParam();
    SpawnPopup(300, 200, c.kind, 0, 270, 0);
    Popup& p = popupPool[0];
    UpdatePopups();
    // First draw: the plate has zoom 0 and shows nothing; the banner at full alpha.
    std::vector<DrawCall> draws = Draw(p);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, itemBannerImages[c.firstPicture]);
    EXPECT_EQ(draws[0].alpha, 255);
    EXPECT_EQ(draws[0].x, 300);
    // Second draw: the plate opens, 112 x 48 at zoom 0.05, under the banner.
    draws = Draw(p);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].op, DrawOpQuad);
    EXPECT_EQ(draws[0].image, bannerPlateImage);
    EXPECT_EQ(draws[0].corners[0], static_cast<int>(300 - 56 * 0.05));
    EXPECT_EQ(draws[0].corners[1], 176);
    EXPECT_EQ(draws[0].corners[4], static_cast<int>(300 + 56 * 0.05));
    EXPECT_EQ(draws[0].corners[5], 224);
    // The banner's pictures: 0 until f 19, 1 from 20, 2 from 25, 3 from 30.
    std::vector<int> shown(92, -1);
    std::vector<int> alphas(92, -1);
    shown[0] = shown[1] = 0;
    for (int f = 2; f < 92; ++f) {
        ASSERT_EQ(p.active, 1) << "f " << f;
        draws = Draw(p);
        ASSERT_FALSE(draws.empty());
        shown[f] = draws.back().image - itemBannerImages[c.firstPicture];
        alphas[f] = draws.back().alpha;
    }
    EXPECT_EQ(p.active, 0);  // ended on its draw at f = 91
    EXPECT_EQ(shown[19], 0);
    EXPECT_EQ(shown[20], 1);
    EXPECT_EQ(shown[24], 1);
    EXPECT_EQ(shown[25], 2);
    EXPECT_EQ(shown[30], 3);
    EXPECT_EQ(alphas[40], 255);
    EXPECT_EQ(alphas[41], 250);
    EXPECT_EQ(alphas[90], 5);
    EXPECT_EQ(alphas[91], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BannerTest,
                         ::testing::Values(BannerCase{PopupKindPowerUp, 0}, BannerCase{PopupKindBombUp, 4},
                                           BannerCase{PopupKindExtend, 8}, BannerCase{PopupKindPowerMax, 12}));

TEST_F(PopupTest, BannerPlateStopsOpeningAtFullWidth) {
    SpawnPopup(300, 200, PopupKindExtend, 0, 0, 0);
    Popup& p = popupPool[0];
    for (int i = 0; i < 30; ++i) p.DrawPopup();
    EXPECT_GE(p.zoom, 1.0);
    EXPECT_LT(p.zoom, 1.05);
}

TEST_F(PopupTest, ItemScoreRisesInSizeAndFadesOverFiftyOneDraws) {
    SpawnPopup(250.7, 300.2, PopupKindItemScore, 80, 270, 1);
    Popup& p = popupPool[0];
    digitGlyphs['8'] = 908;
    std::vector<DrawCall> draws = Draw(p);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, digitGlyphs['8']);
    EXPECT_EQ(draws[0].alpha, 250);
    EXPECT_DOUBLE_EQ(draws[0].scale, 0.5);
    // Centred on the truncated point: two digits 6 apart at scale 0.5.
    EXPECT_EQ(draws[0].x, 250 - 3);
    EXPECT_EQ(draws[1].x, 250 + 3);
    EXPECT_EQ(draws[0].y, 300);
    draws = Draw(p);
    EXPECT_DOUBLE_EQ(draws[0].scale, 0.52);
    EXPECT_EQ(draws[0].alpha, 245);
    EXPECT_EQ(DrawUntilGone(p), 49);  // 51 draws in all
}

TEST_F(PopupTest, GuardNoticeHoldsThirtyFramesThenFades) {
    SpawnPopup(300, 200, PopupKindGuard, 0, 0, 0);
    Popup& p = popupPool[0];
    UpdatePopups();
    textGlyphs['G'] = 701;
    std::vector<DrawCall> draws = Draw(p);
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, guardPopupImage);
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[1].image, 701);  // "GUARD!!" from 30 left of the centre
    EXPECT_EQ(draws[1].x, 270);
    EXPECT_EQ(draws[1].y, 200);
    for (int f = 1; f <= 30; ++f) p.DrawPopup();
    EXPECT_EQ(p.alpha, 255);
    p.DrawPopup();  // f = 31
    EXPECT_EQ(p.alpha, 250);
    EXPECT_EQ(DrawUntilGone(p), 50);  // ends on its draw at f = 81
}

TEST_F(PopupTest, UnknownKindDrawsNothingAndEndsAtOnce) {
    SpawnPopup(300, 200, 9, 0, 0, 0);
    EXPECT_TRUE(Draw(popupPool[0]).empty());
    EXPECT_EQ(popupPool[0].active, 0);
}

TEST_F(PopupTest, AFreedPopupIsAllZero) {
    SpawnPopup(300, 200, PopupKindItemScore, 10, 45, 3);
    Popup& p = popupPool[0];
    UpdatePopups();
    DrawUntilGone(p);
    EXPECT_EQ(p.frameCount, 0);
    EXPECT_EQ(p.posX, 0.0);
    EXPECT_EQ(p.value, 0);
    p.DrawPopup();  // a free slot is drawn as nothing and stays as it is
    EXPECT_EQ(p.frameCount, 0);
}

TEST_F(PopupTest, ChainBonusOfZeroGoesStraightToHolding) {
    SpawnPopup(300, 200, PopupKindChainBonus, 0, 270, 0.5);
    Popup& p = popupPool[0];
    p.DrawPopup();
    EXPECT_EQ(p.countState, 1);
    EXPECT_EQ(p.alpha, 200);
    p.DrawPopup();
    EXPECT_EQ(p.countState, 2);
    EXPECT_EQ(p.countedValue, 0);
    EXPECT_EQ(p.frameCount, 1);
}

TEST_F(PopupTest, CountStepsGrowTheLongerItCounts) {
    SpawnPopup(300, 200, PopupKindBulletBonus, 1000000, 270, 0.5);
    Popup& p = popupPool[0];
    p.DrawPopup();  // set-up, f 0 -> 1
    std::vector<int32_t> counted;
    while (p.countState == 1) {
        p.DrawPopup();
        counted.push_back(p.countedValue);
    }
    // f advances by two a draw while counting: 1, 3, 5, ...
    EXPECT_EQ(counted[0], 11);
    EXPECT_EQ(counted[14], 15 * 11);                 // f 29
    EXPECT_EQ(counted[15] - counted[14], 111);       // f 31
    EXPECT_EQ(counted[30] - counted[29], 1111);      // f 61
    EXPECT_EQ(counted[45] - counted[44], 11111);     // f 91
    EXPECT_EQ(counted[95] - counted[94], 11111);     // f 191: no 50000 step for this kind
    EXPECT_EQ(counted.back(), 1000000);
}

struct CountCase {
    int32_t kind;
    int32_t value;
};

class CountingTest : public PopupTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountingTest, ReachesTheValueExactlyThenHoldsAndFades) {
    const CountCase& c = GetParam();
    platformSeams.recordDraws = 0;  // long counts: nothing to look at here
    SpawnPopup(300, 200, c.kind, c.value, 270, 0.5);
    Popup& p = popupPool[0];
    p.DrawPopup();
    int draws = 0;
    while (p.countState == 1 && draws < 1000000) {
        p.DrawPopup();
        ++draws;
        ASSERT_LE(p.countedValue, c.value);
    }
    EXPECT_EQ(p.countedValue, c.value);
    EXPECT_EQ(p.frameCount, 1);
    // Held at alpha 200 while f runs 1, 3, ..., 59, then 5 less a draw.
    for (int i = 0; i < 30; ++i) p.DrawPopup();
    EXPECT_EQ(p.alpha, 200);
    p.DrawPopup();  // f 61
    EXPECT_EQ(p.alpha, 195);
    EXPECT_EQ(DrawUntilGone(p), 39);
    EXPECT_EQ(p.active, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, CountingTest,
                         ::testing::Values(CountCase{PopupKindChainBonus, 9999990}, CountCase{PopupKindChainBonus, 30},
                                           // Near the top of the int range the last step is cut back, not wrapped.
                                           CountCase{PopupKindChainBonus, 2147483000},
                                           CountCase{PopupKindBulletBonus, 12345}));

TEST_F(PopupTest, ChainBonusShowsItsLabelAndGrowsToItsOwnSize) {
    SpawnPopup(300, 200, PopupKindChainBonus, 1000000, 270, 0);  // still counting after 100 draws
    Popup& p = popupPool[0];
    UpdatePopups();
    digitGlyphs['0'] = 900;
    std::vector<DrawCall> draws = Draw(p);
    ASSERT_EQ(draws.size(), 2u);  // "0" and the label
    EXPECT_EQ(draws[0].image, 900);
    EXPECT_EQ(draws[0].alpha, 200);
    EXPECT_DOUBLE_EQ(draws[0].scale, 1.01);
    EXPECT_EQ(draws[1].image, chainBonusLabelImage);
    EXPECT_EQ(draws[1].y, static_cast<int>(200 - 20 * 1.01));
    EXPECT_DOUBLE_EQ(draws[1].scale, 1.01);
    for (int i = 0; i < 100; ++i) p.DrawPopup();
    EXPECT_GE(p.textScale, 1.2);
    EXPECT_LT(p.textScale, 1.21);
    // The HELL kill bonus has no label and grows to 1.5.
    SpawnPopup(300, 200, PopupKindBulletBonus, 1000000, 270, 0);
    Popup& q = popupPool[1];
    EXPECT_EQ(Draw(q).size(), 1u);
    for (int i = 0; i < 100; ++i) q.DrawPopup();
    EXPECT_GE(q.textScale, 1.5);
    EXPECT_LT(q.textScale, 1.51);
}

// In the real scene: a pause stops the motion, not the counting and fading.
class PopupSceneTest : public GameSceneTest {};

TEST_F(PopupSceneTest, APausedPopupCountsAndFadesButDoesNotMove) {
    gameFrozen = 1;
    SpawnPopup(300, 200, PopupKindChainBonus, 100, 270, 0.5);
    SpawnPopup(300, 250, PopupKindItemScore, 100, 270, 0.5);
    // Set-up, then 11 a draw: 100 is reached on the 11th draw.
    RunGameFrames(12);
    EXPECT_EQ(popupPool[0].posY, 200.0);
    EXPECT_EQ(popupPool[0].countState, 2);
    EXPECT_EQ(popupPool[0].countedValue, 100);
    EXPECT_EQ(popupPool[1].posY, 250.0);
    EXPECT_EQ(popupPool[1].alpha, 255 - 5 * 12);
    gameFrozen = 0;
    RunGameFrames(1);
    EXPECT_NEAR(popupPool[0].posY, 199.5, 1e-9);
}

}  // namespace
