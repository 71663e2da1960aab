// The input word: the keyboard and the first joypad as one bit word per frame.
#pragma once

#include <cstdint>

enum InputBit : int32_t {
    InputBitDown = 0x1,
    InputBitLeft = 0x2,
    InputBitRight = 0x4,
    InputBitUp = 0x8,
    InputBitButton0 = 0x10,   // Z
    InputBitButton1 = 0x20,   // X
    InputBitButton2 = 0x40,   // C
    InputBitButton3 = 0x80,   // A
    InputBitButton4 = 0x100,  // S
    InputBitButton5 = 0x200,  // D
    InputBitButton6 = 0x400,  // Q
    InputBitButton7 = 0x800,  // W
    InputBitEscape = 0x1000,  // never tested in the word: Esc and Space are read as keys
    InputBitSpace = 0x2000,
};

// GetInputMask's argument for the keyboard and the first joypad together.
constexpr int kInputKeyboardAndPad = 0x1001;

// PC set-1 scan codes of the two global keys.
constexpr int kScanCodeEscape = 1;
constexpr int kScanCodeSpace = 57;

int HandleGlobalKeys();
// Esc's half of it: while Esc is down, the game ends at once with exit code 1.
// Also asked between the pictures of the start's load, which takes seconds
// on a loaded machine.
void LeaveOnEscape();
