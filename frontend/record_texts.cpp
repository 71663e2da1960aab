/*
 * Gives the difficulty names and draws numbers and texts in the bitmap fonts, each number first
 * printed to decimal text.
 */
#include "frontend/record_texts.h"

#include <cstdio>
#include <cstring>

#include "runtime/draw_helpers.h"

namespace {

constexpr const char* kDifficultyNames[4] = {"HEAVEN", "ORIGINAL", "HELL", "DOOM"};
// Letters of the text font are 10 pixels apart.
constexpr int32_t kTextAdvance = 10;

}  // namespace

const char* GetDifficultyName(int32_t difficulty) {
    // A value outside 0 to 3 gets the empty text and never indexes the table.
    if (difficulty < 0 || difficulty > 3) return "";
    return kDifficultyNames[difficulty];
}

int DrawNumberText(int32_t value, int32_t x, int32_t y, int32_t alpha, int32_t anchorLeft, int32_t font) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawBitmapText(text, x, y, alpha, anchorLeft, font);
    return 0;
}

int DrawCenteredText(const char* text, int32_t x, int32_t y, int32_t alpha) {
    // For example, "HELL" is 4 letters times 10, 40 pixels wide, so it is drawn from x - 20.
    int32_t width = static_cast<int32_t>(std::strlen(text)) * kTextAdvance;
    DrawBitmapText(text, x - width / 2, y, alpha, 1, BitmapFontText);
    return 0;
}

int DrawCenteredNumber(int32_t value, int32_t x, int32_t y, int32_t alpha) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawCenteredText(text, x, y, alpha);
    return 0;
}
