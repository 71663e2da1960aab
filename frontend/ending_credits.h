// The ending's credit lines: the ending fades them in and holds them from
// this table, and the tests and tools/scene_preview read them from here.
#pragma once

#include <cstdint>
#include <iterator>

struct CreditLine {
    const char* text;    // in the bitmap font; a trailing blank draws nothing
    int32_t x, y;        // playfield top-left of its first glyph
    int32_t holdFrames;  // once fully shown, it stays alone this long before the next begins
};

// In the order they fade in.
inline constexpr CreditLine kEndingCredits[] = {
    {"CONGRATULATIONS !!", 60, 20, 0},
    {"THANK YOU FOR PLAYING.", 20, 120, 91},
    {"TARN'S HOLLOW", 20, 180, 0},
    {"DEVELOPED BY ", 20, 240, 91},
    {"Q.V ", 55, 280, 91},
};
inline constexpr int kEndingCreditCount = static_cast<int>(std::size(kEndingCredits));
