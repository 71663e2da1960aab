// The pictures behind the front-end screens, each drawn centred on the
// playfield at the alpha the screen asks for.
#pragma once

#include <cstdint>

// The title picture, with the logo over its upper part on the title itself
// (alpha above 100); the other menus draw it at 100 without the logo.
int DrawTitleBackdrop(int32_t alpha);
// The dark veil of the difficulty and weapon selects.
int DrawClearBackdrop(int32_t alpha);
// Behind SCORE RANKING.
int DrawRankingBackdrop(int32_t alpha);
