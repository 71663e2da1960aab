// The white fade over the playfield.
#include <gtest/gtest.h>

#include "combat/effects.h"

namespace {

// Resets the one screenFade object all these tests share, so a fade left running by one test
// cannot carry into the next.
class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override { screenFade.ResetScreenFade(); }
};

// Fading in steps alpha down by 3 per update from 255. It reads 252 after the first update and 255
// − 3 × 84 = 3 after the 84th. The 85th update reaches 0, and only then are the request and the
// frame count cleared.
TEST_F(ScreenFadeTest, FadeInStartsWhiteAndClearsIn85Frames) {
    screenFade.fadeInRequested = 1;
    screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 252);
    for (int frame = 2; frame <= 84; ++frame) screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 3);
    EXPECT_EQ(screenFade.fadeInRequested, 1);
    screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 0);
    EXPECT_EQ(screenFade.fadeInRequested, 0);
    EXPECT_EQ(screenFade.frameCount, 0);
}

// Fading out climbs by 3 per update from 0. After 84 updates alpha is 252, and the 85th lands on
// 255 and clears the request; alpha then holds at 255.
TEST_F(ScreenFadeTest, FadeOutReachesWhiteAndHoldsIt) {
    screenFade.fadeOutRequested = 1;
    for (int frame = 1; frame <= 84; ++frame) screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 252);
    EXPECT_EQ(screenFade.fadeOutRequested, 1);
    screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 255);
    EXPECT_EQ(screenFade.fadeOutRequested, 0);
    for (int frame = 0; frame < 10; ++frame) screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 255);
}

// Ten fade-out updates leave alpha at 30. On the next update the fade-in request is cleared, and
// the fade out goes on to 33.
TEST_F(ScreenFadeTest, FadeInAskedDuringAFadeOutIsDropped) {
    screenFade.fadeOutRequested = 1;
    for (int frame = 0; frame < 10; ++frame) screenFade.UpdateScreenFade();
    screenFade.fadeInRequested = 1;
    screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.fadeInRequested, 0);
    EXPECT_EQ(screenFade.alpha, 33);
}

// Ten fade-in updates leave 255 − 30 = 225. The fade out then cancels the fade in and climbs from
// that value to 228 instead of starting again at 0.
TEST_F(ScreenFadeTest, FadeOutAskedDuringAFadeInTakesOverFromTheCurrentAlpha) {
    screenFade.fadeInRequested = 1;
    for (int frame = 0; frame < 10; ++frame) screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.alpha, 225);
    screenFade.fadeOutRequested = 1;
    screenFade.UpdateScreenFade();
    EXPECT_EQ(screenFade.fadeInRequested, 0);
    EXPECT_EQ(screenFade.alpha, 228);
}

}  // namespace
