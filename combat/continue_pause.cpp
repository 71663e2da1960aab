// The continue screen after the last life and the pause screen. Both run
// after DrawFrame, read the live input word with the player's own SHOT and
// PAUSE buttons (also during a playback), freeze the game and draw a
// darkened field with a two-row menu over it.
#include "combat/continue_pause.h"

#include <cstdint>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_config.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

ContinueScreen continueScreen;
PauseScreen pauseScreen;

namespace {

// The game goes on this long after the game over, so the explosion plays out.
constexpr int32_t kContinueFreezeFrame = 90;
// The darkness the menu is shown over, and the full black a refusal ends at.
constexpr int32_t kMenuDarkness = 120;
constexpr int32_t kRefusedDarkness = 255;
constexpr int32_t kMenuRepeatFrames = 12;
// SHOT is taken after this many frames of the pause screen.
constexpr int32_t kPauseFirstShotFrame = 30;
// The frame count of the resume at which play goes on.
constexpr int32_t kPauseResumeLastCount = 29;
// The player hit's cancel clears the field for a continue.
constexpr int32_t kContinueCancelFrames = 240;

int DarkenPlayfield(int32_t darkness) {
    DrawOverlayBox(170, 40, 470, 440, MakeColor(0, 0, 0), darkness);
    return 0;
}

// Two rows: up, then down, each only while the lock is 0, wrapping around.
void MoveInGameMenuCursor(int32_t input, int32_t& cursor, int32_t& repeatLock) {
    if ((input & InputBitUp) != 0 && repeatLock == 0) {
        cursor -= 1;
        repeatLock = kMenuRepeatFrames;
        PlaySoundEffect(SoundEffectCursor);
    }
    if ((input & InputBitDown) != 0 && repeatLock == 0) {
        cursor += 1;
        repeatLock = kMenuRepeatFrames;
        PlaySoundEffect(SoundEffectCursor);
    }
    if (repeatLock > 0) repeatLock -= 1;
    if (cursor < 0) cursor = 1;
    if (cursor > 1) cursor = 0;
}

void DrawMenuCursor(int32_t cursor) { DrawPlayfieldSprite(100, 188 + 40 * cursor, 1.0, 0, menuCursorImage, 255); }

// YES: the run goes on in the same stage at the same frame, with the weapon
// and power kept and everything else as at a new game.
void ContinueRun() {
    PlaySoundEffect(SoundEffectDecide);
    const int32_t weapon = player.weapon;
    const int32_t power = player.power;
    player.ResetPlayerForNewGame();
    player.continuesUsed += 1;
    player.weapon = weapon;
    player.power = power;
    player.ResetPlayerForStage();  // flies in again; the SHIELD BONUS counts from here
    StartBulletCancel(BulletCancelKindPlayerHit, kContinueCancelFrames);
    continueScreen.ResetContinueScreen();
    gameFrozen = 0;
}

}  // namespace

int ContinueScreen::UpdateContinueScreen() {
    if (scene != SceneGame) return 0;
    const int32_t input = GetInputMask(kInputKeyboardAndPad);
    if (active != 1) return 0;
    frameCount += 1;
    if (frameCount < kContinueFreezeFrame) {
        darkness = 0;
        return 0;
    }
    gameFrozen = 1;
    if (declined == 0 && darkness < kMenuDarkness) {
        darkness += 2;
    } else if (declined == 1 && darkness < kRefusedDarkness) {
        darkness += 1;
    }
    DarkenPlayfield(darkness);
    if (replayPlayback == 1) declined = 1;  // a playback never continues
    if (declined == 0) {
        DrawBitmapText("CONTINUE", 102, 120, 255, 1, BitmapFontText);
        DrawBitmapText("YES", 126, 180, 255, 1, BitmapFontText);
        DrawBitmapText("NO", 126, 220, 255, 1, BitmapFontText);
        DrawMenuCursor(menuCursor);
        MoveInGameMenuCursor(input, menuCursor, repeatLock);
        if ((input & gameConfig.shotButton) != 0) {
            // A SHOT held from before the menu showed needs a fresh press.
            if (confirmHeld == 0 && frameCount > kContinueFreezeFrame) {
                if (menuCursor == 0) {
                    ContinueRun();
                    return 0;
                }
                PlayMusicTrack(MusicTrackRecapture);
                repeatLock = 0;
                declined = 1;
            }
            confirmHeld = 1;
        } else {
            confirmHeld = 0;
        }
    }
    if (declined == 1 && darkness >= kRefusedDarkness) {
        active = 0;
        gameFrozen = 0;
        if (replayPlayback == 1) {
            StopMusicPlayback();
            scene = SceneReplayMenu;
        } else {
            scene = SceneGameOver;
        }
    }
    return 0;
}

int ContinueScreen::ResetContinueScreen() {
    *this = ContinueScreen{};
    return 0;
}

int PauseScreen::UpdatePauseScreen() {
    if (scene != SceneGame) return 0;
    const int32_t input = GetInputMask(kInputKeyboardAndPad);
    if (continueScreen.active == 1) return 0;  // no pause during the game over
    // A playback never pauses: the boss states that run on in drawing would
    // leave the recorded run behind.
    if ((input & gameConfig.pauseButton) != 0 && replayPlayback != 1) {
        pauseUsed = 1;  // from here the run is no longer recorded
        active = 1;
        gameFrozen = 1;
    }
    if (active != 1) return 0;
    if (darkness < kMenuDarkness) darkness += 2;
    DarkenPlayfield(darkness);
    DrawBitmapText("PAUSE", 125, 120, 255, 1, BitmapFontText);
    DrawBitmapText("RETURN", 120, 180, 255, 1, BitmapFontText);
    DrawBitmapText("GO TO TITLE", 120, 220, 255, 1, BitmapFontText);
    DrawMenuCursor(menuCursor);
    if (resuming == 0) {
        MoveInGameMenuCursor(input, menuCursor, repeatLock);
        if ((input & gameConfig.shotButton) != 0) {
            if (confirmHeld == 0 && frameCount > kPauseFirstShotFrame) {
                PlaySoundEffect(SoundEffectDecide);
                if (menuCursor == 0) {
                    frameCount = 0;
                    resuming = 1;
                } else {
                    StopMusicPlayback();
                    scene = SceneReset;
                }
            }
            confirmHeld = 1;
        } else {
            confirmHeld = 0;
        }
        frameCount += 1;
    }
    if (resuming == 1) {
        const int32_t before = frameCount;
        frameCount += 1;
        if (before == kPauseResumeLastCount) {
            gameFrozen = 0;
            ResetPauseScreen();
        }
    }
    return 0;
}

int PauseScreen::ResetPauseScreen() {
    *this = PauseScreen{};
    return 0;
}
