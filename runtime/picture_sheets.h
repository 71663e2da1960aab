// Every picture file of the game, in the order LoadImages loads them, with
// the size the generator draws it at. The loader, the generator, the previews
// and the tests all read this one table, so a sheet is named and sized here
// and nowhere else; the cuts of each sheet (assets.cpp) are checked against
// its size when the game compiles.
#pragma once

#include <iterator>
#include <string_view>

struct PictureSheet {
    const char* name;  // the file png/<name>.g
    int width;
    int height;
};

inline constexpr PictureSheet kPictureSheets[] = {
    {"wall0", 640, 480},       {"mychar", 624, 280},      {"mybullet", 232, 120},    {"stage1_back", 300, 400},
    {"etc", 300, 248},         {"mahojin", 672, 160},     {"shield", 1080, 120},     {"stage2_back", 300, 400},
    {"font", 312, 64},         {"stage_font", 300, 112},  {"explo0", 576, 192},      {"shot_ef", 16, 16},
    {"effect", 288, 140},      {"explo1", 576, 192},      {"sh_break", 480, 40},     {"eb_effect", 256, 128},
    {"mb_effect", 256, 32},    {"eb", 288, 196},          {"score_item", 288, 96},   {"item_pow", 288, 96},
    {"score_item2", 384, 32},  {"score_item3", 336, 56},  {"item_bomb", 288, 96},    {"item_1up", 384, 48},
    {"title_back", 300, 400},  {"warn", 400, 136},        {"title_logo", 300, 144},  {"game_over", 300, 280},
    {"item_hyoji", 480, 192},  {"mode_select", 300, 64},  {"mode_font", 600, 192},   {"mode_waku", 300, 128},
    {"mode_font2", 300, 512},  {"atari", 32, 32},         {"emy0", 384, 128},        {"emy1", 240, 240},
    {"emy2", 384, 256},        {"emy3", 240, 120},        {"emy4", 112, 160},        {"emy5", 240, 112},
    {"mboss1", 600, 240},      {"boss1", 640, 480},       {"emy6", 432, 288},        {"emy7", 224, 352},
    {"emy8", 112, 56},         {"mboss2", 240, 120},      {"emy9", 432, 288},        {"stage4_back", 300, 400},
    {"stage3_back", 300, 400}, {"stage5_back", 300, 400}, {"emy10", 720, 320},       {"emy11", 240, 320},
    {"emy12", 192, 96},        {"12345_font", 400, 112},  {"st_clear", 300, 80},     {"boss2", 720, 1000},
    {"cl_back", 300, 400},     {"weapon_select", 300, 64}, {"weapon_t", 120, 160},    {"char", 336, 320},
    {"cursor", 72, 72},        {"emy13", 192, 96},        {"emy14", 160, 160},       {"emy15", 432, 288},
    {"emy16", 400, 576},       {"emy17", 240, 384},       {"mboss3", 640, 480},      {"emy18", 120, 240},
    {"boss3", 600, 352},       {"boss3_2", 1800, 1280},   {"emy19", 160, 320},       {"emy20", 480, 360},
    {"boss4", 640, 480},       {"ranking_back", 300, 400}, {"emy21", 240, 352},       {"emy22", 80, 240},
    {"emy23", 240, 400},       {"mboss5", 360, 720},      {"emy24", 48, 96},         {"mboss5_2", 360, 720},
    {"stage5_2_back", 300, 400}, {"emy25", 432, 576},       {"emy26", 240, 320},       {"emy27", 200, 320},
    {"emy28", 160, 240},       {"emy29", 360, 500},       {"mboss4", 300, 600},      {"mboss4_2", 224, 480},
    {"boss5", 720, 296},       {"boss6", 384, 560},       {"boss6_2", 200, 96},      {"boss5_2", 720, 296},
    {"stage5_3_back", 500, 500}, {"boss7", 320, 480},       {"boss7_2", 240, 128},     {"explo2", 576, 192},
    {"boss6_3", 768, 192},     {"eb2", 288, 196},         {"eb3", 288, 196},         {"boss7_3", 672, 160},
    {"weapon_f", 120, 160},    {"eb4", 288, 196},         {"mychar2", 624, 280},     {"mychar3", 624, 280},
    {"mychar4", 624, 280},     {"mychar5", 624, 280},     {"char2", 80, 120},
};
inline constexpr int kPictureSheetCount = static_cast<int>(std::size(kPictureSheets));

// The index of the file of that name in kPictureSheets, or -1.
constexpr int FindPictureSheet(std::string_view name) {
    for (int i = 0; i < kPictureSheetCount; ++i)
        if (name == kPictureSheets[i].name) return i;
    return -1;
}

constexpr bool PictureNamesAreUnique() {
    for (int i = 0; i < kPictureSheetCount; ++i)
        if (FindPictureSheet(kPictureSheets[i].name) != i) return false;
    return true;
}
static_assert(PictureNamesAreUnique(), "two picture files of one name");

// A picture file named in code. The name is looked up when the code
// compiles: a file the table does not hold does not build.
struct PictureName {
    consteval PictureName(const char* name) : index(FindPictureSheet(name)), sheet(nullptr) {
        if (index < 0) throw "the game loads no picture file of that name";
        sheet = &kPictureSheets[index];
    }
    int index;
    const PictureSheet* sheet;
};
