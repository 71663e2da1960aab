// The GAME OVER picture and the ending with its credits. Both draw through
// DrawFrame, which outside play draws only the screen fade and the wall.
#include "combat/effects.h"
#include "combat/game_scene.h"
#include "combat/stage_state.h"
#include "frontend/ending_credits.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

enum GameOverPhase : int32_t {
    GameOverPhaseFadeIn = 0,
    GameOverPhaseShown = 1,
    GameOverPhaseLeave = 2,
};

constexpr int32_t kFadeStep = 3;
// Once the picture is fully in, SHOT is taken after this many frames, and
// the screen goes on by itself after the longer wait (about three seconds).
constexpr int32_t kGameOverShotAfter = 30;
constexpr int32_t kGameOverWait = 180;

// After the last line, the credits stay this long before the ending closes.
constexpr int32_t kCreditsEndFrames = 800;
// SHOT ends the credits once the frame counter is above this.
constexpr int32_t kEndingShotAfter = 90;
// A blink of the figure every this many frames, 12 frames long.
constexpr int32_t kBlinkEvery = 180;
constexpr int32_t kBlinkFrames = 12;
// The fade to white runs this long before the GAME OVER picture.
constexpr int32_t kEndingLeaveFrames = 120;

struct EndingScreen {
    int32_t frameCount = 0;
    int32_t holdCount = 0;
    int32_t leaveCount = 0;
    int32_t blinking = 0;
    int32_t blinkCounter = 0;
    int32_t done = 0;
    int32_t creditStep = 0;
    int32_t creditAlphas[kEndingCreditCount] = {};

    int DrawEndingPicture();
    int UpdateCredits();
};

int EndingScreen::DrawEndingPicture() {
    if (frameCount % kBlinkEvery == 0) blinking = 1;
    if (blinking == 1) {
        blinkCounter += 1;
        if (blinkCounter > kBlinkFrames) {
            blinking = 0;
            blinkCounter = 0;
        }
    }
    DrawPlayfieldSprite(240, 350, 4.0, 0.0, magicCircleImages[(frameCount / 6) % 32], 255);
    DrawPlayfieldSprite(232, 200, 1.0, 0.0, endingCharLargeImage, 255);
    DrawPlayfieldSprite(240, 92, 1.0, 0.0, endingCharPartImages[(blinkCounter / 2) % 6], 255);
    DrawPlayfieldSprite(240, 80, 1.0, 0.0, endingCharImages[(frameCount / 8) % 2], 255);
    for (int i = 0; i < kEndingCreditCount; ++i) {
        const CreditLine& line = kEndingCredits[i];
        DrawBitmapText(line.text, line.x, line.y, creditAlphas[i], 1, BitmapFontText);
    }
    return 0;
}

// One line at a time fades in by 3 a frame, then holds; each step ends in
// the frame its last fade or hold frame runs. After the last line, the long
// wait.
int EndingScreen::UpdateCredits() {
    if (done == 1) return 0;
    if (creditStep == kEndingCreditCount) {
        holdCount += 1;
        if (holdCount >= kCreditsEndFrames) done = 1;
        return 0;
    }
    int32_t& alpha = creditAlphas[creditStep];
    const int32_t holdFrames = kEndingCredits[creditStep].holdFrames;
    if (alpha < 255) {
        alpha = alpha + kFadeStep > 255 ? 255 : alpha + kFadeStep;
        if (alpha < 255 || holdFrames > 0) return 0;
    } else {
        holdCount += 1;
        if (holdCount < holdFrames) return 0;
    }
    holdCount = 0;
    creditStep += 1;
    return 0;
}

}  // namespace

int RunGameOverScene() {
    int32_t pictureAlpha = 0;
    int32_t phase = GameOverPhaseFadeIn;
    int32_t holdCount = 0;
    // After the ending the field stands white: that fade is run here so the
    // picture comes out of it. After a refused continue nothing fades.
    const int32_t runFade = screenFade.alpha > 0 ? 1 : 0;
    screenFade.fadeInRequested = 1;

    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        if (replayPlayback == 1) {
            scene = SceneReplayMenu;
            return 0;
        }
        if (phase == GameOverPhaseFadeIn) {
            pictureAlpha += kFadeStep;
            if (pictureAlpha >= 255) {
                pictureAlpha = 255;
                phase = GameOverPhaseShown;
            }
        } else if (phase == GameOverPhaseShown) {
            if (holdCount > kGameOverShotAfter && IsShotDown(input) == 1) {
                phase = GameOverPhaseLeave;
            } else {
                holdCount += 1;
                if (holdCount > kGameOverWait) phase = GameOverPhaseLeave;
            }
        } else {
            scene = SceneResult;
        }
        if (runFade == 1) screenFade.UpdateScreenFade();
        DrawPlayfieldSprite(150, 140, 1.0, 0.0, gameOverImage, pictureAlpha);
        DrawFrame();
        HandleGlobalKeys();
        if (scene != SceneGameOver) break;
        frameClock.EndFrame();
    }
    return 0;
}

int RunEndingScene() {
    EndingScreen ending;
    PlayMusicTrack(MusicTrackOutsideOfWall);
    screenFade.fadeInRequested = 1;

    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        ending.DrawEndingPicture();
        ending.UpdateCredits();
        ending.frameCount += 1;
        if (ending.frameCount > kEndingShotAfter && ending.done == 0 && IsShotDown(input) == 1) ending.done = 1;
        if (ending.done == 1) {
            screenFade.fadeOutRequested = 1;
            ending.leaveCount += 1;
            if (ending.leaveCount >= kEndingLeaveFrames) {
                StopMusicPlayback();
                scene = SceneGameOver;
            }
        }
        screenFade.UpdateScreenFade();
        DrawFrame();
        HandleGlobalKeys();
        frameClock.EndFrame();
        if (scene != SceneEnding) break;
    }
    return 0;
}
