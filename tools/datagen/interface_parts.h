// The interface half of the picture set, one maker per group of sheets.
// Each writes its sheets under <gameFolder>/png and returns 0, or non-zero
// after printing what failed.
#pragma once

#include <string>

#include "draw_kit.h"

int DrawTextPictures(const std::string& gameFolder);        // text_pictures.cpp: font, banners, titles
int DrawMenuTextPictures(const std::string& gameFolder);    // menu_text_pictures.cpp: difficulty and weapon words
int DrawShipPictures(const std::string& gameFolder);        // ship_pictures.cpp: mychar*
int DrawShotPictures(const std::string& gameFolder);        // shot_pictures.cpp: mybullet, eb*
int DrawEffectPictures(const std::string& gameFolder);      // effect_pictures.cpp: explosions, sparks, flashes
int DrawMagicPictures(const std::string& gameFolder);       // magic_pictures.cpp: circle, shield, markers
int DrawItemPictures(const std::string& gameFolder);        // item_pictures.cpp: score, power, bomb, extend
int DrawBackgroundPictures(const std::string& gameFolder);  // background_pictures.cpp: stage scenery
int DrawBackdropPictures(const std::string& gameFolder);    // backdrop_pictures.cpp: title, ranking, seal, overlay
int DrawHudPictures(const std::string& gameFolder);         // hud_pictures.cpp: etc, wall0, mode_waku
int DrawFigurePictures(const std::string& gameFolder);      // figure_pictures.cpp: weapon pictures, characters

// The pilot, a small hooded mage with a staff, centred on (cx, cy) at the
// given scale (1: about 180 pixels tall); frame 0 or 1 moves the cloak and
// hair. layers picks what is drawn (the ending draws eyes and hair apart),
// blink closes the eyes (0 open, 1 shut).
enum FigureLayer { FigureBody = 1, FigureEyes = 2, FigureHair = 4, FigureAll = 7 };
void DrawMageFigure(cairo_t* cr, double cx, double cy, double scale, int frame, int layers = FigureAll,
                    double blink = 0.0);

// The player's ship in the colour of the sheet index (0 blue .. 4 gold),
// level, centred on (cx, cy) at the given scale.
void DrawPlayerShip(cairo_t* cr, double cx, double cy, double scale, int color);

// The look shared by the big text pictures: bright gradient letters with a
// dark edge and a halo of the given colour.
TextStyle TitleStyle(double height, Rgb top, Rgb middle, Rgb bottom, Rgb glow);

// The colours of the pickups, shared by the items, their banners and the HUD icons.
constexpr uint32_t kPowerColor = 0xff5a2a;
constexpr uint32_t kBombColor = 0x3ee07a;
constexpr uint32_t kExtendColor = 0xff5ad2;
constexpr uint32_t kScoreColor = 0xffc830;

// The enemy bullet colours, in BULLET COLOR order: pink, violet, blue, red.
constexpr uint32_t kBulletColors[4] = {0xff3aa8, 0xa850ff, 0x3a8cff, 0xff2e2e};

// Runs draw with the cairo origin at the top-left of the cell and drawing
// clipped to it, so nothing bleeds into a neighbouring cut.
template <typename Draw>
void InCell(cairo_t* cr, double x, double y, double w, double h, Draw draw) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    draw();
    cairo_restore(cr);
}
