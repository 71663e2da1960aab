// The first joypad in the input word: which pad it is as pads come and go,
// and what its buttons, hat, sticks and d-pad set, on SDL's virtual pads.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_game.h"

namespace {

constexpr int kKeyboardAndPad = 0x1001;

// SDL's controller layout: the d-pad is buttons 11-14, and there is no hat.
constexpr TestPad kControllerPad = {6, 15, 0, 1};
constexpr TestPad kPlainPad = {2, 12, 1, 0};

class JoypadTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        platformSeams.testPads = 1;
        StartHeadlessLibrary();
    }
    // The word of the next frame: the pump sees pads come and go and their controls move.
    int NextWord() {
        EXPECT_EQ(PumpMessages(), 0);
        return GetInputMask(kKeyboardAndPad);
    }
    int Attach(const TestPad& pad) {
        int id = AttachTestPad(pad);
        EXPECT_GE(id, 0);
        return id;
    }
};

enum Control { Button, Axis, Hat };

struct ControlCase {
    const char* name;
    TestPad pad;
    Control control;
    int index;
    int value;
    int word;  // the input word with only that control moved
};

class JoypadControlTest : public JoypadTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(JoypadControlTest, SetsTheWordsBits) {
    const ControlCase& c = GetParam();
    int id = Attach(c.pad);
    EXPECT_EQ(NextWord(), 0) << "a pad at rest sets nothing";
    switch (c.control) {
        case Button: ASSERT_EQ(SetTestPadButton(id, c.index, c.value), 0); break;
        case Axis: ASSERT_EQ(SetTestPadAxis(id, c.index, c.value), 0); break;
        case Hat: ASSERT_EQ(SetTestPadHat(id, c.index, c.value), 0); break;
    }
    EXPECT_EQ(NextWord(), c.word);
}

constexpr TestPad kOneAxisPad = {1, 4, 0, 0};
constexpr TestPad kFourAxisPad = {4, 12, 0, 0};
constexpr TestPad kManyButtonPad = {2, 26, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Controls, JoypadControlTest,
    ::testing::Values(
        // Raw button n is 0x10 << n, up to button 23.
        ControlCase{"ButtonZeroIsShot", kPlainPad, Button, 0, 1, 0x10},
        ControlCase{"ButtonThree", kPlainPad, Button, 3, 1, 0x80},
        ControlCase{"ButtonNine", kPlainPad, Button, 9, 1, 0x2000},
        ControlCase{"ButtonTwentyThreeIsTheTopBit", kManyButtonPad, Button, 23, 1, 0x10 << 23},
        ControlCase{"ButtonTwentyFourHasNoBit", kManyButtonPad, Button, 24, 1, 0},
        ControlCase{"HatUp", kPlainPad, Hat, 0, 1, 0x8},
        ControlCase{"HatDownLeft", kPlainPad, Hat, 0, 4 | 8, 0x1 | 0x2},
        ControlCase{"HatUpRight", kPlainPad, Hat, 0, 1 | 2, 0x8 | 0x4},
        // The first stick, with its dead zone of 12000 on each axis.
        ControlCase{"StickLeftInsideDeadZone", kPlainPad, Axis, 0, -12000, 0},
        ControlCase{"StickLeftPastDeadZone", kPlainPad, Axis, 0, -12001, 0x2},
        ControlCase{"StickRightFull", kPlainPad, Axis, 0, 32767, 0x4},
        ControlCase{"StickDownFull", kPlainPad, Axis, 1, 32767, 0x1},
        ControlCase{"StickUpFull", kPlainPad, Axis, 1, -32768, 0x8},
        ControlCase{"SecondStickDoesNotSteer", kFourAxisPad, Axis, 2, -32768, 0},
        // A one-axis device steers left and right.
        ControlCase{"OneAxisLeft", kOneAxisPad, Axis, 0, -32768, 0x2},
        ControlCase{"OneAxisRight", kOneAxisPad, Axis, 0, 20000, 0x4},
        ControlCase{"OneAxisInsideDeadZone", kOneAxisPad, Axis, 0, 9000, 0},
        // SDL's controller layout: the d-pad steers and keeps its raw button bit.
        ControlCase{"ControllerDpadUp", kControllerPad, Button, 11, 1, 0x8 | 0x10 << 11},
        ControlCase{"ControllerDpadDown", kControllerPad, Button, 12, 1, 0x1 | 0x10 << 12},
        ControlCase{"ControllerDpadLeft", kControllerPad, Button, 13, 1, 0x2 | 0x10 << 13},
        ControlCase{"ControllerDpadRight", kControllerPad, Button, 14, 1, 0x4 | 0x10 << 14},
        ControlCase{"ControllerFaceButtonIsRaw", kControllerPad, Button, 0, 1, 0x10},
        ControlCase{"ControllerLeftStickLeft", kControllerPad, Axis, 0, -20000, 0x2},
        ControlCase{"ControllerLeftStickDown", kControllerPad, Axis, 1, 20000, 0x1},
        ControlCase{"ControllerLeftStickInsideDeadZone", kControllerPad, Axis, 1, -12000, 0},
        ControlCase{"ControllerRightStickDoesNotSteer", kControllerPad, Axis, 2, -32768, 0},
        ControlCase{"ControllerTriggerDoesNotSteer", kControllerPad, Axis, 4, 32767, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoypadTest, DiagonalStickSetsBothBits) {
    for (const TestPad& pad : {kPlainPad, kControllerPad}) {
        int id = Attach(pad);
        SetTestPadAxis(id, 0, 23170);
        SetTestPadAxis(id, 1, -23170);
        EXPECT_EQ(NextWord(), 0x4 | 0x8) << "controller " << pad.controller;
        DetachTestPad(id);
    }
}

TEST_F(JoypadTest, TheNextAttachedPadTakesOverWhenTheFirstIsPulledOut) {
    EXPECT_EQ(NextWord(), 0);
    // Plugged in after the start: it becomes the first joypad.
    int first = Attach(kPlainPad);
    SetTestPadButton(first, 1, 1);
    EXPECT_EQ(NextWord(), 0x20);
    // A second pad plugged in beside it is not read while the first stays.
    int second = Attach(kControllerPad);
    SetTestPadButton(second, 2, 1);
    SetTestPadButton(second, 12, 1);
    EXPECT_EQ(NextWord(), 0x20);
    // The first goes: the second, still held, steers at once without being plugged in again.
    DetachTestPad(first);
    EXPECT_EQ(NextWord(), 0x40 | 0x1 | 0x10 << 12);
    // The first comes back: the second stays the first joypad.
    int again = Attach(kPlainPad);
    SetTestPadButton(again, 0, 1);
    EXPECT_EQ(NextWord(), 0x40 | 0x1 | 0x10 << 12);
    SetTestPadButton(second, 2, 0);
    SetTestPadButton(second, 12, 0);
    EXPECT_EQ(NextWord(), 0);
    // The second goes too: the one plugged in again takes over.
    DetachTestPad(second);
    EXPECT_EQ(NextWord(), 0x10);
}

TEST_F(JoypadTest, PullingOutAHeldPadClearsTheWord) {
    int id = Attach(kControllerPad);
    SetTestPadButton(id, 0, 1);
    SetTestPadButton(id, 13, 1);
    SetTestPadAxis(id, 1, 32767);
    EXPECT_EQ(NextWord(), 0x10 | 0x2 | 0x1 | 0x10 << 13);
    DetachTestPad(id);
    EXPECT_EQ(NextWord(), 0);
    EXPECT_EQ(NextWord(), 0);
}

TEST_F(JoypadTest, KeyboardWordIsUnchangedByAPadAtRest) {
    // The scripted keyboard word passes through alone, and the pad's bits are merged onto it.
    const int words[] = {0, 0x1, 0x2 | 0x10, 0x8 | 0x4 | 0x80, 0xFFF};
    for (int word : words) {
        platformSeams.inputWord = word;
        EXPECT_EQ(NextWord(), word);
    }
    int id = Attach(kControllerPad);
    for (int word : words) {
        platformSeams.inputWord = word;
        EXPECT_EQ(NextWord(), word);
    }
    SetTestPadButton(id, 11, 1);
    platformSeams.inputWord = 0x2 | 0x10;
    EXPECT_EQ(NextWord(), 0x2 | 0x10 | 0x8 | 0x10 << 11);
    // The keyboard alone leaves the pad out.
    EXPECT_EQ(GetInputMask(0x1000), 0x2 | 0x10);
}

TEST(JoypadSeamTest, HeadlessRunsWithoutTestPadsReadNoPad) {
    ResetProcessState();
    StartHeadlessLibrary();
    EXPECT_EQ(AttachTestPad(kPlainPad), -1);
    platformSeams.inputWord = 0x14;
    EXPECT_EQ(GetInputMask(kKeyboardAndPad), 0x14);
    ResetProcessState();
}

}  // namespace
