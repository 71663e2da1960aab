// Texts the record screens share: difficulty names, stage texts and numbers
// drawn right-aligned or centred in the bitmap fonts.
#pragma once

#include <cstdint>

// "HEAVEN", "ORIGINAL", "HELL", "DOOM"; "" for a value no run can have.
const char* GetDifficultyName(int32_t difficulty);

// A number in decimal, left- or right-anchored at the playfield point.
int DrawNumberText(int32_t value, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft, int32_t font);
// Text in the text font whose middle falls on x.
int DrawCenteredText(const char* text, int32_t x, int32_t y, int32_t alpha);
int DrawCenteredNumber(int32_t value, int32_t x, int32_t y, int32_t alpha);
