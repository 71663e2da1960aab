// Shows one composed scene of the generated pictures in a real window, drawn
// through the game's own platform layer, for looking at (and screenshots):
// the title, the difficulty select, or a stage with the ship, its shots,
// enemies, bullets, items, an explosion and the HUD under the frame.
//   scene_preview GAME_FOLDER title|select|stage1..stage5|sanctum|banners|ships|weapon|ending|clear|ranking [seconds]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "frontend/ending_credits.h"
#include "platform/platform.h"
#include "runtime/picture_sheets.h"

namespace {

// Load builds paths from this folder, so main sets it before the first Load.
std::string folder;

// Pictures and cuts are made once and kept, as the game does.
int Load(PictureName name) {
    // The cache is keyed by name.index and lasts the whole run. Each sheet is loaded once, however
    // often a scene asks for it.
    static std::map<int, int> loaded;
    auto it = loaded.find(name.index);
    if (it != loaded.end()) return it->second;
    // Reads folder/png/<sheet name>.g.
    return loaded[name.index] = LoadImageFile((folder + "/png/" + name.sheet->name + ".g").c_str());
}

int Cut(int x, int y, int w, int h, int source) {
    // The scene functions call Cut every frame. This cache, keyed by all five values, gives back
    // the same handle instead of cutting a new sub-image each time.
    static std::map<std::tuple<int, int, int, int, int>, int> cuts;
    auto key = std::make_tuple(x, y, w, h, source);
    auto it = cuts.find(key);
    if (it != cuts.end()) return it->second;
    return cuts[key] = CutSubImage(x, y, w, h, source);
}

// A sheet drawn whole, at the size the game's picture table gives it.
int Whole(PictureName name) { return Cut(0, 0, name.sheet->width, name.sheet->height, Load(name)); }

// Coordinates are truncated to int and degrees turned to radians. Alpha is reset to 255
// afterwards, so a later DrawImage in blend mode 1 is not faded.
void Sprite(double x, double y, double scale, double degrees, int image, int alpha = 255) {
    SetBlendMode(1, alpha);
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, degrees * 3.1415927410125732 / 180, image, 1, 0);
    SetBlendMode(1, 255);
}

int font = -1;
// Indexed by character code. A 0 entry means no glyph, so Text skips that character.
int glyphs[128] = {};

// Letters come from the first 16-pixel row in 12-pixel cells and digits from the second. The six
// signs follow the digits at x=120, so '?', the sixth, is cut at 180. These cuts bypass the Cut
// cache and are made once.
void CutFont() {
    font = Load("font");
    for (int k = 0; k < 26; ++k) glyphs['A' + k] = CutSubImage(12 * k, 0, 12, 16, font);
    for (int k = 0; k < 10; ++k) glyphs['0' + k] = CutSubImage(12 * k, 16, 12, 16, font);
    const char signs[] = "!'*./?";
    for (int k = 0; k < 6; ++k) glyphs[static_cast<int>(signs[k])] = CutSubImage(120 + 12 * k, 16, 12, 16, font);
}

// Text in playfield coordinates, 10 pixels per letter, as the game writes it.
void Text(int x, int y, const char* text, int alpha = 255) {
    // Each letter advances 10 pixels although a glyph is 12 wide. A character without a glyph
    // still advances, leaving a gap. The 170 and 40 offsets place the text in the playfield.
    SetBlendMode(1, alpha);
    for (int i = 0; text[i]; ++i) {
        int c = static_cast<unsigned char>(text[i]);
        // Lowercase letters and codes of 128 and above have no cut here and are skipped.
        if (c < 128 && glyphs[c]) DrawImage(x + 170 + 10 * i, y + 40, glyphs[c], 1);
    }
    SetBlendMode(1, 255);
}

// main draws this after each scene, over it.
void Wall(int wall) { DrawImage(0, 0, wall, 1); }

void DrawTitle(int frame) {
    int back = Whole("title_back");
    int logo = Whole("title_logo");
    Sprite(320, 240, 1, 0, back);
    Sprite(320, 40 + 100, 1, 0, logo);
    // Alpha swings between 55 and 255. 0.0174533 turns degrees into radians, and 4 degrees a frame
    // gives a 90-frame cycle.
    Text(65, 200, "PRESS SHOT BUTTON", static_cast<int>(100 * std::sin(4 * frame * 0.0174533)) + 155);
    Text(120, 284, "EXTEND");
    Text(65, 308, "1ST  4000000 PTS");
    Text(65, 332, "2ND 10000000 PTS");
}

void DrawSelect(int frame) {
    int clear = Whole("cl_back");
    // A new cell every 6 frames walks 8 columns of 84 pixels, then 4 rows of 40. Frame 60 is cell
    // 10, cut at (168, 40), and the cycle repeats after 192 frames.
    int circle = Cut(84 * ((frame / 6) % 8), 40 * (((frame / 6) / 8) % 4), 84, 40, Load("mahojin"));
    int banner = Whole("mode_select");
    int names = Load("mode_font");
    int frameImage = Whole("mode_waku");
    int panels = Load("mode_font2");
    int etc = Load("etc");
    int cursor = Cut(56, 32, 224, 48, etc);
    int figure = Cut(48 * ((frame / 8) % 2), 128, 48, 96, etc);
    Sprite(320, 240, 1, 0, clear, 100);
    Sprite(320, 240, 4, 0, circle, 100);
    Sprite(320, 88, 1, 0, banner);
    // The middle name steps through four rows of 48 pixels every 8 frames. The others stay on row
    // 0.
    for (int d = 0; d < 3; ++d) Sprite(320, 160 + 56 * d, 1, 0, Cut(200 * d, 48 * (d == 1 ? (frame / 8) % 4 : 0), 200, 48, names));
    Sprite(320, 360, 1, 0, frameImage);
    Sprite(320, 360, 1, 0, Cut(0, 128, 300, 128, panels));
    Sprite(320, 160 + 56, 1, 0, cursor);
    // The figure bobs 6 pixels up and down over 360 frames.
    Sprite(440, 204 + 6 * std::sin(frame * 0.0174533), 1, 0, figure);
}

void DrawStage(PictureName backName, int frame, bool sanctum) {
    int back = Whole(backName);
    // The two copies 400 pixels apart move down a pixel a frame. When scroll wraps from 399 to 0,
    // the lower copy lands where the upper one just was, one pixel further down.
    double scroll = std::fmod(frame * 1.0, 400.0);
    Sprite(320, 40 + scroll + 200, 1, 0, back);
    Sprite(320, 40 + scroll - 200, 1, 0, back);
    // An extra layer turns half a degree a frame.
    if (sanctum) Sprite(320, 240, 1, frame * 0.5, Whole("stage5_3_back"));

    // Enemies (drawn whatever the enemy sheets hold).
    int emy0 = Load("emy0"), emy2 = Load("emy2"), emy1 = Load("emy1");
    // Both cuts step through a 6-cell strip every 4 frames, and show the same cell because they
    // share the frame.
    Sprite(250, 110, 1, 0, Cut(64 * ((frame / 4) % 6), 0, 64, 64, emy0));
    Sprite(400, 140, 1, 0, Cut(64 * ((frame / 4) % 6), 0, 64, 64, emy0));
    Sprite(320, 120, 1, 0, Cut(0, 0, 240, 120, emy1));
    Sprite(210, 230, 1, 30, Cut(0, 0, 64, 64, emy2));

    // Explosions and effects.
    int explo = Load("explo0");
    Sprite(420, 250, 1, 0, Cut(96 * 3, 0, 96, 96, explo));
    int effect = Load("effect");
    Sprite(330, 180, 1.4, 0, Cut(112 + 24 * 2, 40, 24, 24, effect));

    // Items.
    Sprite(260, 320, 1, 0, Cut(48 * 2, 0, 48, 48, Load("score_item")));
    Sprite(390, 330, 1, 0, Cut(0, 0, 48, 48, Load("item_pow")));
    Sprite(440, 360, 1, 0, Cut(0, 0, 48, 48, Load("item_bomb")));
    int smalls = Load("score_item2");
    // Each of the four is one cell ahead of the last in a 12-cell strip stepping every 2 frames,
    // so they animate out of step.
    for (int i = 0; i < 4; ++i) Sprite(300 + 12 * i, 300 - 10 * i, 1, 0, Cut(32 * ((frame / 2 + i) % 12), 0, 32, 32, smalls));

    // The ship, its circle, options and shots.
    double sx = 320, sy = 380;
    int mahojin = Load("mahojin");
    // The cell steps every 4 frames across row 0 only, drawn at alpha 150.
    Sprite(sx, sy + 28, 1, 0, Cut(84 * ((frame / 4) % 8), 0, 84, 40, mahojin), 150);
    int shots = Load("mybullet");
    int trace = Cut(76, 40, 24, 48, shots);
    // Three columns, four rows 45 pixels apart, with the middle one raised 4 pixels.
    for (int k = 0; k < 4; ++k) {
        double y = sy - 40 - k * 45;
        Sprite(sx - 18, y, 1, 0, trace);
        Sprite(sx, y - 4, 1, 0, trace);
        Sprite(sx + 18, y, 1, 0, trace);
    }
    int option = Cut(28, 28, 24, 36, shots);
    for (int k = 0; k < 3; ++k) {
        Sprite(sx - 28, sy - 30 - k * 50, 1, 0, option);
        Sprite(sx + 28, sy - 30 - k * 50, 1, 0, option);
    }
    int ship = Load("mychar");
    // Column 8 at x=384, with the row cycling through 4 cells every 6 frames.
    Sprite(sx, sy, 1, 0, Cut(48 * 8, 56 * ((frame / 6) % 4), 48, 56, ship));
    // effect returns the handle Load cached above.
    int pod = Cut(20 * ((frame / 2) % 4), 0, 20, 20, effect);
    Sprite(sx - 28, sy + 6, 1.5, 0, pod);
    Sprite(sx + 28, sy + 6, 1.5, 0, pod);

    // Enemy bullets above everything that moves.
    int eb = Load("eb");
    // 24 bullets 15 degrees apart close a ring of radius 60 around (320, 120). The ring turns a
    // degree a frame.
    for (int i = 0; i < 24; ++i) {
        double a = i * 15 + frame;
        double r = 60 + 0.0 * i;
        Sprite(320 + r * std::cos(a * 0.0174533), 120 + r * std::sin(a * 0.0174533), 1, 0,
               Cut(20 * ((frame / 4) % 8), 36, 20, 20, eb));
    }
    // Seven bullets turned from 70 to 112 degrees, spreading from (250, 140) further with each i.
    for (int i = 0; i < 7; ++i) {
        double a = 70 + i * 7;
        Sprite(250 + 18 * i * std::cos(a * 0.0174533), 140 + 30 * i * std::sin(a * 0.0174533), 1, a,
               Cut(80 + 20 * (frame / 4 % 4), 16, 20, 20, eb));
    }
    int eb3 = Load("eb3");
    for (int i = 0; i < 10; ++i) Sprite(400 - 14 * i, 170 + 22 * i, 1, 0, Cut(16 * ((frame / 4) % 8), 0, 16, 16, eb3));
    int eb4 = Load("eb4");
    for (int i = 0; i < 5; ++i) Sprite(200 + 18 * i, 300 + 8 * i, 1, 0, Cut(24 * (i % 4), 148, 24, 24, eb4));
    int eb2 = Load("eb2");
    for (int i = 0; i < 6; ++i) Sprite(430 - 8 * i, 70 + 30 * i, 1, 110, Cut(0, 100, 24, 24, eb2));

    // HUD.
    Text(40, 0, "SCORE");
    Text(8, 16, "0012345670");
    Text(200, 0, "ORIGINAL");
    int etc = Load("etc");
    int life = Cut(0, 32, 16, 16, etc);
    // The two life icons sit at x 182 and 198.
    for (int i = 0; i < 2; ++i) Sprite(170 + 12 + 16 * i, 40 + 40, 1, 0, life);
    int bomb = Cut(32, 16, 24, 24, etc);
    // DrawImage uses whatever alpha was set last, which is 255 after Sprite and Text.
    for (int i = 0; i < 3; ++i) DrawImage(170 + 24 * i, 416, bomb, 1);
    Sprite(450, 104, 1, 0, Cut(0, 0, 48, 48, Load("score_item")));
    Text(250, 72, "123");
}

// The overlays of a stage: the title banner, an item banner, the boss
// gauge, GUARD, the WARNING band and the stage-clear panel.
void DrawBanners(int frame) {
    int back = Whole("stage4_back");
    Sprite(320, 240, 1, 0, back);
    int etc = Load("etc");
    // 240 one-pixel columns, each cut from x 16..31 of etc. The source shifts one pixel every 2
    // frames, so the strip scrolls.
    for (int i = 0; i < 240; ++i) DrawImage(202 + i, 56, Cut(16 + (frame / 2) % 16, 16, 1, 16, etc), 1);
    DrawImage(170, 56, Cut(0, 0, 300, 16, etc), 1);
    Sprite(170 + 137, 40 + 24, 1, 0, Cut(0, 16, 16, 16, etc));
    // Title banner.
    Sprite(420, 130, 1, 0, Cut(0, 0, 80, 112, Load("12345_font")));
    Sprite(320, 130, 1, 0, Whole("stage_font"));
    // WARNING rows (the picture) and its bands.
    int warn = Load("warn");
    // The picture is drawn as 120 one-pixel rows, at y 240 to 359.
    for (int i = 0; i < 120; ++i) Sprite(320, 40 + 200 + i, 1, 0, Cut(0, i, 300, 1, warn));
    int band = Cut(0, 120, 400, 16, warn);
    // Two copies 400 pixels apart per band. The upper band moves right and the lower moves left,
    // both looping every 400 frames.
    int scroll = frame % 400;
    Sprite(170 + scroll - 200, 40 + 180, 1, 0, band);
    Sprite(170 + scroll + 200, 40 + 180, 1, 0, band);
    Sprite(170 + 200 - scroll, 40 + 340, 1, 0, band);
    Sprite(170 + 600 - scroll, 40 + 340, 1, 0, band);
    // An item banner over its plate, and GUARD.
    DrawImageQuad(264, 380, 376, 380, 376, 428, 264, 428, Cut(0, 80, 112, 48, etc), 1);
    Sprite(320, 404, 1, 0, Cut(120 * 3, 48 * 3, 120, 48, Load("item_hyoji")));
    Sprite(420, 400, 1, 0, Cut(96, 128, 32, 40, etc));
    Text(220, 356, "GUARD!!");
    // Chain gauge.
    DrawImage(170 + 32 - 20, 40 + 56 - 8, Cut(0, 64, 40, 16, etc), 1);
    // 24 one-pixel slices side by side.
    for (int i = 0; i < 24; ++i) Sprite(170 + 16 + i, 40 + 95, 1, 0, Cut(0, 48, 1, 16, etc));
    Sprite(170 + 32, 40 + 96, 1, 0, Cut(112, 16, 64, 16, etc));
}

// The ship in its five colours, banking, bombing, respawning, shielded and in slow mode.
void DrawShips(int frame) {
    Sprite(320, 240, 1, 0, Whole("stage1_back"));
    constexpr PictureName sheets[5] = {"mychar", "mychar2", "mychar3", "mychar4", "mychar5"};
    for (int c = 0; c < 5; ++c) {
        int sheet = Load(sheets[c]);
        for (int b = 0; b < 5; ++b)
            Sprite(200 + 60 * b, 80 + 64 * c, 1, 0, Cut(48 * (b * 3), 56 * ((frame / 6) % 4), 48, 56, sheet));
    }
    int ship = Load("mychar");
    Sprite(200, 400, 1, 0, Cut(0, 224, 48, 56, ship));
    Sprite(260, 400, 1, 0, Cut(48 + 48 * ((frame / 4) % 4), 224, 48, 56, ship));
    Sprite(320, 400, 1, 0, Cut(48 * 6, 0, 48, 56, ship));
    // A 9-cell strip stepping every 6 frames, drawn at alpha 100 over the ship at the same place.
    Sprite(320, 400, 1, 0, Cut(120 * ((frame / 6) % 9), 0, 120, 120, Load("shield")), 100);
    Sprite(380, 400, 1, 0, Cut(48 * 6, 0, 48, 56, ship));
    // Turns 2 degrees a frame over the ship at 380.
    Sprite(380, 396, 1, frame * 2, Whole("atari"));
    Sprite(440, 400, 2, 0, Cut(80, 0, 32, 32, Load("effect")));
}

void DrawWeaponSelect(int frame) {
    Sprite(320, 240, 1, 0, Whole("cl_back"), 100);
    // (frame/48)%4 equals ((frame/6)/8)%4, so this walks the same 32-cell cycle as DrawSelect.
    Sprite(170 + 150, 40 + 352, 4, 0, Cut(84 * ((frame / 6) % 8), 40 * ((frame / 48) % 4), 84, 40, Load("mahojin")), 100);
    Sprite(320, 88, 1, 0, Whole("weapon_select"));
    int cursor = Whole("cursor");
    double x = 170 + 80, y = 40 + 300;
    Sprite(x, y, 1, frame + 120, cursor, 200);
    // Two cursors swing 32 pixels either side of x in opposite phase, with a 180-frame cycle at 2
    // degrees a frame.
    Sprite(x + 32 * std::cos(2 * frame * 0.0174533), y, 1, frame + 240, cursor, 150);
    Sprite(x + 32 * std::cos((2 * frame + 180) * 0.0174533), y, 1, frame, cursor, 150);
    Sprite(170 + 80, 40 + 180, 1, 0, Whole("weapon_t"));
    Sprite(170 + 220, 40 + 180, 1, 0, Whole("weapon_f"), 100);
    Text(55, 292, "TRACE");
    Text(175, 292, "FORMATION", 100);
    int etc = Load("etc");
    Sprite(170 + 80, 40 + 276, 1, 0, Cut(192, 80, 36, 20, etc));
    Sprite(170 + 220, 40 + 276, 1, 0, Cut(228, 80, 36, 20, etc), 100);
}

void DrawEnding(int frame) {
    int chars = Load("char");
    Sprite(170 + 240, 40 + 350, 4, 0, Cut(84 * ((frame / 6) % 8), 40 * ((frame / 48) % 4), 84, 40, Load("mahojin")));
    Sprite(170 + 232, 40 + 200, 1, 0, Cut(192, 0, 144, 320, chars));
    // During the first 12 frames of every 180, blink counts 0..11 and walks 6 cells two frames
    // each. Otherwise it stays on cell 0.
    int blink = (frame % 180) < 12 ? (frame % 180) : 0;
    Sprite(170 + 240, 40 + 92, 1, 0, Cut(32 * ((blink / 2) % 6), 96, 32, 16, chars));
    Sprite(170 + 240, 40 + 80, 1, 0, Cut(96 * ((frame / 8) % 2), 0, 96, 96, chars));
    for (const CreditLine& line : kEndingCredits) Text(line.x, line.y, line.text);
}

void DrawStageClearPanel(int frame) {
    Sprite(320, 240, 1, 0, Whole("stage3_back"));
    Sprite(320, 240, 1, 0, Whole("cl_back"), 155);
    Sprite(320, 130, 1, 0, Whole("st_clear"));
    Text(30, 140, "SHIELD BONUS");
    Text(200, 140, "100000");
    Text(30, 180, "ITEM BONUS");
    Text(170, 180, "123");
    Text(220, 180, "*");
    Text(240, 180, "150");
    Text(30, 220, "STAGE BONUS");
    Text(200, 220, "200000");
    Text(30, 280, "TOTAL BONUS");
    Text(200, 280, "318450");
    // Bobs 40 pixels with a period of about 126 frames, from 2π/0.05.
    Sprite(320, 40 + 300 + 40 * std::sin(frame * 0.05), 1, 0, Cut(0, 0, 300, 96, Load("game_over")), 200);
}

// Needs CutFont to have run, as the digits below are cut from font directly.
void DrawRanking(int) {
    Sprite(320, 240, 1, 0, Whole("ranking_back"), 100);
    Text(35, 28, "SCORE RANKING");
    Text(208, 28, "HELL");
    Text(108, 56, "SCORE");
    Text(182, 56, "STAGE");
    int etc = Load("etc");
    const char* ranks[5] = {" 1ST", " 2ND", " 3RD", " 4TH", " 5TH"};
    for (int k = 0; k < 5; ++k) {
        Text(8, 80 + 32 * k, ranks[k]);
        char score[16];
        // The scores run 100000 down to 60000.
        std::snprintf(score, sizeof score, "%d", 100000 - 10000 * k);
        int n = static_cast<int>(std::strlen(score));
        for (int i = 0; i < n; ++i)
            DrawImage(170 + 168 - 12 * n + 12 * i, 40 + 80 + 32 * k, Cut(12 * (score[i] - '0'), 48, 12, 16, font), 1);
        Text(202, 80 + 32 * k, "1");
        // Alternates between two 36-pixel cuts at x 192 and 228.
        Sprite(170 + 264, 40 + 88 + 32 * k, 1, 0, Cut(192 + 36 * (k % 2), 80, 36, 20, etc));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER title|select|stage1..stage5|sanctum|banners|ships|weapon|ending|clear|ranking [seconds]\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    std::string scene = argv[2];
    // Defaults to 3 seconds. A non-numeric argument reads as 0, so the loop stops after its first
    // frame.
    double seconds = argc > 3 ? std::atof(argv[3]) : 3.0;
    ChangeWindowMode(1);
    SetWindowTitle("Tarn's Hollow preview");
    if (InitLibrary() != 0) return 1;
    SetScreenMode(640, 480, 16, 60);
    SetDrawTarget(-2);
    // Must run before any Text call, as the scenes take the glyphs from it.
    CutFont();
    int wall = Load("wall0");
    constexpr PictureName backs[5] = {"stage1_back", "stage3_back", "stage2_back", "stage4_back", "stage5_back"};
    int start = GetMilliseconds(0);
    // Every animation is driven by this counter. The loop stops when PumpMessages returns nonzero
    // or the time runs out.
    for (int frame = 0; PumpMessages() == 0; ++frame) {
        ClearDrawTarget();
        if (scene == "title") DrawTitle(frame);
        else if (scene == "select") DrawSelect(frame);
        else if (scene == "sanctum") DrawStage("stage5_2_back", frame, true);
        else if (scene == "banners") DrawBanners(frame);
        else if (scene == "ships") DrawShips(frame);
        else if (scene == "weapon") DrawWeaponSelect(frame);
        else if (scene == "ending") DrawEnding(frame);
        else if (scene == "clear") DrawStageClearPanel(frame);
        else if (scene == "ranking") DrawRanking(frame);
        else if (scene.rfind("stage", 0) == 0 && scene.size() == 6 && scene[5] >= '1' && scene[5] <= '5')
            DrawStage(backs[scene[5] - '1'], frame, false);
        Wall(wall);
        PresentBackBuffer();
        // About 16 ms per frame. Frames are counted, not timed, so animation speed follows the
        // loop.
        WaitMilliseconds(16);
        if (GetMilliseconds(0) - start > seconds * 1000) break;
    }
    ShutDownLibrary();
    return 0;
}
