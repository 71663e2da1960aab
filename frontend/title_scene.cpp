// The title: "PRESS SHOT BUTTON" with the extend table, then the main menu,
// which hands over to the chosen scene.
#include <cstdlib>

#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// The sub-state also sets the backdrop's alpha in RunTitleScene (255 - 100 * subState: 255 at the
// prompt, 155 at the menu), so renumbering these changes how dim the title is.
enum TitleSubState : int32_t {
    TitleSubStatePrompt = 0,
    TitleSubStateMenu = 1,
    TitleSubStateDispatch = 2,
    TitleSubStateLeave = 3,
};

// The values are the cursor's rows from top to bottom; DispatchTitleMenu switches on them and
// kTitleMenuTexts must list the texts in the same order.
enum TitleMenuRow : int32_t {
    TitleMenuRowArcade = 0,
    TitleMenuRowStageSelect = 1,
    TitleMenuRowRanking = 2,
    TitleMenuRowReplay = 3,
    TitleMenuRowConfig = 4,
    TitleMenuRowExit = 5,
};

// Indexed by row; UpdateTitleMenu draws kTitleMenuRule.rows of these, so that count must not go
// past six.
constexpr const char* kTitleMenuTexts[6] = {"ARCADE", "STAGE SELECT", "RANKING", "REPLAY", "CONFIG", "EXIT"};

// The fields have no initializers: ResetTitleMenu must run before any other method, as
// RunTitleScene does.
struct TitleMenu {
    int32_t menuCursor;
    int32_t frameCount;
    int32_t repeatLock;
    int32_t subState;

    int ResetTitleMenu();
    int UpdateTitlePrompt(int32_t input);
    int UpdateTitleMenu(int32_t input);
    int DispatchTitleMenu();
};

int TitleMenu::ResetTitleMenu() {
    *this = TitleMenu{};
    return 0;
}

int TitleMenu::UpdateTitlePrompt(int32_t input) {
    // Pulses between 55 and 255.
    int32_t pulse = static_cast<int32_t>(100 * GetSinDegrees(4.0 * frameCount)) + 155;
    DrawBitmapText("PRESS SHOT BUTTON", 65, 200, pulse, 1, BitmapFontText);
    DrawBitmapText("EXTEND", 120, 284, 255, 1, BitmapFontText);
    DrawBitmapText("1ST  4000000 PTS", 65, 308, 255, 1, BitmapFontText);
    DrawBitmapText("2ND 10000000 PTS", 65, 332, 255, 1, BitmapFontText);
    if (TakeMenuChoice(input, frameCount, kTitlePromptRule) == 1) {
        subState = TitleSubStateMenu;
        // The menu starts its own frame count, which TakeMenuChoice is given.
        frameCount = 0;
    }
    frameCount += 1;
    return 0;
}

int TitleMenu::UpdateTitleMenu(int32_t input) {
    for (int32_t row = 0; row < kTitleMenuRule.rows; ++row)
        DrawBitmapText(kTitleMenuTexts[row], 114, 240 + 24 * row, 255, 1, BitmapFontText);
    DrawPlayfieldSprite(92, 248 + 24 * menuCursor, 1.0, 0.0, menuCursorImage, 255);

    // Move, count down, then wrap: the move may step one past either end, and the wrap brings the
    // cursor back into 0 to rows - 1 before the choice is read.
    MoveMenuCursor(menuCursor, repeatLock, input, InputBitUp, InputBitDown, kTitleMenuRule.lockFrames);
    CountDownRepeatLock(repeatLock);
    WrapMenuCursor(menuCursor, kTitleMenuRule.rows);

    if (TakeMenuChoice(input, frameCount, kTitleMenuRule) == 1) {
        frameCount = 0;
        repeatLock = 0;
        subState = TitleSubStateDispatch;
    }
    frameCount += 1;
    return 0;
}

// Runs on the frame after the choice; it sets the scene and moves to the leave state, whose frame
// stops the music and returns.
int TitleMenu::DispatchTitleMenu() {
    switch (menuCursor) {
        case TitleMenuRowArcade: scene = SceneDifficultySelect; break;
        case TitleMenuRowStageSelect: scene = SceneStageSelect; break;
        case TitleMenuRowRanking:
            scene = SceneRanking;
            // The ranking opens on ORIGINAL each time it is entered from here.
            rankingDifficulty = DifficultyOriginal;
            rankingExitTarget = 0;  // back to this menu
            break;
        case TitleMenuRowReplay: scene = SceneReplayMenu; break;
        case TitleMenuRowConfig: scene = SceneConfig; break;
        case TitleMenuRowExit:
            // The same way out as Esc: nothing is saved.
            StopMusicPlayback();
            std::exit(1);
        default: break;
    }
    // The title music stops on the next frame, as the scene leaves.
    subState = TitleSubStateLeave;
    return 0;
}

}  // namespace

int RunTitleScene() {
    TitleMenu titleMenu;
    titleMenu.ResetTitleMenu();
    // Set when another screen returns to the title, so the prompt is skipped and the menu shows at
    // once.
    if (returnToTitleMenu == 1) titleMenu.subState = TitleSubStateMenu;
    // Music still playing from a screen that returned here carries on rather than restarting.
    if (IsMusicPlaying() == 0) PlayMusicTrack(MusicTrackFoulAuthority);

    while (PumpMessages() == 0) {
        int32_t input = ReadMenuInput();
        HandleGlobalKeys();
        // Only a reset leaves at once, with the music left playing; every other scene change goes
        // through the leave state.
        if (scene == SceneReset) break;
        // Full strength at the prompt, dimmed behind the menu.
        DrawTitleBackdrop(255 - 100 * titleMenu.subState);
        switch (titleMenu.subState) {
            case TitleSubStatePrompt: titleMenu.UpdateTitlePrompt(input); break;
            case TitleSubStateMenu: titleMenu.UpdateTitleMenu(input); break;
            case TitleSubStateDispatch: titleMenu.DispatchTitleMenu(); break;
            default:
                StopMusicPlayback();
                return 0;
        }
        DrawWall();
        frameClock.EndFrame();
    }
    return 0;
}
