// The title menu played with a joypad alone, plugged in after the start:
// a pad in SDL's controller layout steers with its d-pad buttons, a plain
// pad with its hat, and button 0 is SHOT on both.
#include <gtest/gtest.h>

#include <string>

#include "menu_run_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

struct PadMenuCase {
    const char* name;
    TestPad pad;
    int ups;
    int downs;
    int32_t scene;  // the scene the chosen row opens
};

class JoypadMenuTest : public MenuRunTest, public ::testing::WithParamInterface<PadMenuCase> {};

// Puts the pad's controls where the word asks: SHOT is button 0; the
// directions are the d-pad buttons (up 11, down 12) or the hat.
void HoldOnPad(int pad, const TestPad& shape, int32_t word) {
    SetTestPadButton(pad, 0, (word & kShot) != 0);
    int up = (word & InputBitUp) != 0;
    int down = (word & InputBitDown) != 0;
    if (shape.controller) {
        SetTestPadButton(pad, 11, up);
        SetTestPadButton(pad, 12, down);
    } else {
        SetTestPadHat(pad, 0, up * 1 | down * 4);
    }
}

TEST_P(JoypadMenuTest, PadAloneChoosesTheRow) {
    const PadMenuCase& c = GetParam();
    platformSeams.testPads = 1;
    int pad = -1;
    long left = -1;
    RunFromStart(
        [&](int32_t s, int frame) {
            if (pad < 0) pad = AttachTestPad(c.pad);
            if (s == SceneTitle) HoldOnPad(pad, c.pad, TitleMenuInput(frame, c.ups, c.downs));
            return 0;  // nothing on the keyboard
        },
        [&](long pump) {
            if (left < 0 && scene != SceneTitle && scene != SceneReset) left = pump;
            return left > 0;
        });
    ASSERT_GE(pad, 0);
    EXPECT_EQ(SceneAt(left), c.scene);
    // One cursor sound a tap, and the decide sound for the prompt and the row.
    EXPECT_EQ(CountSoundPlays(SoundEffectCursor, 1, left), c.ups + c.downs);
    EXPECT_EQ(CountSoundPlays(SoundEffectDecide, 1, left), 2);
}

constexpr TestPad kControllerPad = {6, 15, 0, 1};
constexpr TestPad kHatPad = {2, 12, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Pads, JoypadMenuTest,
    ::testing::Values(PadMenuCase{"ControllerDpadDownToStageSelect", kControllerPad, 0, 1, SceneStageSelect},
                      PadMenuCase{"ControllerDpadUpWrapsToConfig", kControllerPad, 2, 0, SceneConfig},
                      PadMenuCase{"HatDownToRanking", kHatPad, 0, 2, SceneRanking}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
