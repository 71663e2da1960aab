#include "autoplay_route.h"

#include "combat/continue_pause.h"
#include "runtime/input.h"
#include "runtime/scene.h"

namespace {

constexpr int kHiddenStage = 10;
constexpr int kStageFiveRow = 4;
// RIGHT held on STAGE 5 from frame 50 shows HELL from frame 79 and DOOM from
// frame 114 (35 frames a step): SHOT in the middle of each.
constexpr int kHiddenRightFrom = 50;
constexpr int kHiddenHellShot = 95, kHiddenDoomShot = 130;

}  // namespace

int Taps(int frame, int first, int count, int bit, int spacing) {
    if (frame < first || count <= 0) return 0;
    const int offset = frame - first;
    return offset % spacing == 0 && offset / spacing < count ? bit : 0;
}

int SceneFrames::Next(int32_t now) {
    // The title after a reset is entered without a pump of the scene loop between.
    if (now != lastScene) ownFrame = lastScene == SceneReset && now == SceneTitle ? 0 : -1;
    else ownFrame += 1;
    lastScene = now;
    return ownFrame;
}

int FrontEndRoute::Input(int32_t now, int* play) {
    *play = 0;
    const int f = frames.Next(now);
    const int shot = run->buttons[0];
    if (f < 0) return 0;
    const bool hidden = run->training == 1 && run->stage == kHiddenStage;
    switch (now) {
        case SceneTitle:
            // Past the prompt, down to STAGE SELECT for training, then SHOT.
            return (f == 30 || f >= 120 ? shot : 0) | Taps(f, 40, run->training, InputBitDown);
        case SceneStageSelect:
            if (hidden) {
                const int shotFrame = run->difficulty >= 3 ? kHiddenDoomShot : kHiddenHellShot;
                return Taps(f, 10, kStageFiveRow, InputBitDown) | (f >= kHiddenRightFrom ? InputBitRight : 0) |
                       (f == shotFrame ? shot : 0);
            }
            return Taps(f, 10, run->stage - 1, InputBitDown) | (f >= 100 ? shot : 0);
        case SceneDifficultySelect: {
            // The cursor starts on ORIGINAL.
            const int rows = run->difficulty - 1;
            return Taps(f, 10, rows < 0 ? -rows : rows, rows < 0 ? InputBitUp : InputBitDown, 15) |
                   (f >= 100 ? shot : 0);
        }
        case SceneWeaponSelect: return Taps(f, 10, run->weapon, InputBitRight, 15) | (f >= 100 ? shot : 0);
        case SceneGame:
            if (continueScreen.active == 1 && continueScreen.frameCount >= 90) {
                // Released, then YES where the cursor starts, or DOWN to NO, by a fresh SHOT.
                const int shown = continueScreen.frameCount - 90;
                const bool refuse = giveUp || run->continues == 0;
                if (shown == 10 && refuse) return InputBitDown;
                if (shown >= 30 && shown < 33) return shot;
                return 0;
            }
            *play = 1;
            return 0;
        // The credits take SHOT after 90 frames, GAME OVER once its picture is in.
        case SceneEnding: return f >= 100 && f < 110 ? shot : 0;
        case SceneGameOver: return f == 125 ? shot : 0;
        // The first slot, where the cursor starts, with a fresh SHOT.
        case SceneResult: resultSeen = 1; return f == 150 ? shot : 0;
        default: return 0;
    }
}
