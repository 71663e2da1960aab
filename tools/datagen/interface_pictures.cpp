/*
 * Builds the shared title lettering style and runs every interface picture drawer in turn, folding
 * their results into one.
 */
#include "interface_parts.h"
#include "pictures.h"

TextStyle TitleStyle(double height, Rgb top, Rgb middle, Rgb bottom, Rgb glow) {
    TextStyle s;
    s.height = height;
    s.weight = 1.15;
    s.spacing = 0.85;
    // Outline and glow grow with height: at height 28 the outline is 3 and the glow is 5.6.
    s.outline = height / 14.0 + 1.0;
    s.top = top;
    s.middle = middle;
    s.bottom = bottom;
    s.glow = height / 5.0;
    s.glowColor = glow;
    s.glowAlpha = 0.55;
    s.shine = 0.45;
    return s;
}

int GenerateInterfacePictures(const std::string& gameFolder) {
    int failed = 0;
    // ORing keeps the result non-zero once any drawer fails, yet every later drawer still runs.
    failed |= DrawTextPictures(gameFolder);
    failed |= DrawMenuTextPictures(gameFolder);
    failed |= DrawShipPictures(gameFolder);
    failed |= DrawShotPictures(gameFolder);
    failed |= DrawEffectPictures(gameFolder);
    failed |= DrawMagicPictures(gameFolder);
    failed |= DrawItemPictures(gameFolder);
    failed |= DrawBackgroundPictures(gameFolder);
    failed |= DrawBackdropPictures(gameFolder);
    failed |= DrawHudPictures(gameFolder);
    failed |= DrawFigurePictures(gameFolder);
    return failed;
}
