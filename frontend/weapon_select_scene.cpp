// The weapon select, last screen before play: TRACE or FORMATION. The music
// of the difficulty select plays on.
#include "combat/player.h"
#include "frontend/backdrops.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"

namespace {

constexpr int32_t kChosenAlpha = 255;
constexpr int32_t kOtherAlpha = 100;

// The cursor is used both as the weapon kind and as a column: x = 80 + 140 * cursor is 80 for 0
// and 220 for 1, the x of the two pictures.
struct WeaponSelect {
    SelectBanner banner;
    int32_t animation = 0;
    int32_t frameCount = 0;
    int32_t repeatLock = 0;
    int32_t cursor = WeaponKindTrace;
    int32_t traceAlpha = kChosenAlpha;
    int32_t formationAlpha = kOtherAlpha;

    int DrawWeaponSelect();
};

// Called once a frame: it advances the animation, so the glows turn one degree a frame.
int WeaponSelect::DrawWeaponSelect() {
    DrawClearBackdrop(100);
    DrawPlayfieldSprite(150, 352, 4.0, 0.0, magicCircleImages[(animation / 6) % 32], 100);
    animation += 1;

    banner.UpdateSelectBanner();
    banner.DrawSelectBanner(weaponSelectTitleImage);

    // Three glows turning about the chosen weapon, two of them swinging side to side.
    double x = 80 + 140 * cursor;
    DrawPlayfieldSprite(x, 300, 1.0, animation + 120, weaponCursorImage, 200);
    // The two swinging glows use opposite phases, 180 degrees apart, and move up to 32 pixels
    // either side; a full swing takes 180 frames.
    DrawPlayfieldSprite(x + 32 * GetCosDegrees(2.0 * animation), 300, 1.0, animation + 240, weaponCursorImage, 150);
    DrawPlayfieldSprite(x + 32 * GetCosDegrees(2.0 * animation + 180), 300, 1.0, animation, weaponCursorImage, 150);

    // Recomputed from the cursor on every draw, so the alpha fields never lag a move by a frame.
    traceAlpha = cursor == WeaponKindTrace ? kChosenAlpha : kOtherAlpha;
    formationAlpha = cursor == WeaponKindFormation ? kChosenAlpha : kOtherAlpha;
    DrawPlayfieldSprite(80, 180, 1.0, 0.0, traceWeaponImage, traceAlpha);
    DrawPlayfieldSprite(220, 180, 1.0, 0.0, formationWeaponImage, formationAlpha);
    DrawBitmapText("TRACE", 55, 292, 255, 1, BitmapFontText);
    DrawBitmapText("FORMATION", 175, 292, 255, 1, BitmapFontText);
    DrawPlayfieldSprite(80, 276, 1.0, 0.0, weaponIconImages[WeaponKindTrace], traceAlpha);
    DrawPlayfieldSprite(220, 276, 1.0, 0.0, weaponIconImages[WeaponKindFormation], formationAlpha);
    return 0;
}

}  // namespace

int RunWeaponSelectScene() {
    WeaponSelect select;
    while (PumpMessages() == 0) {
        int32_t input = ReadMenuInput();
        select.DrawWeaponSelect();

        // LEFT and RIGHT move this cursor, where the menus use UP and DOWN.
        MoveMenuCursor(select.cursor, select.repeatLock, input, InputBitLeft, InputBitRight,
                       kWeaponSelectRule.lockFrames);
        CountDownRepeatLock(select.repeatLock);
        WrapMenuCursor(select.cursor, kWeaponSelectRule.rows);

        // Counted before the choice is read, where the title counts after it.
        select.frameCount += 1;
        if (TakeMenuChoice(input, select.frameCount, kWeaponSelectRule) == 1) {
            // The weapon is stored before the scene changes, so the game reads the one chosen.
            player.weapon = select.cursor;
            scene = SceneGame;
        }
        DrawWall();
        HandleGlobalKeys();
        // Leaves before EndFrame, so the last frame is not waited out here.
        if (scene != SceneWeaponSelect) break;
        frameClock.EndFrame();
    }
    return 0;
}
