/*
 * Plays from process start through the menus to a stage with one input script. The headless run
 * calls the script once per message pump. The script counts frames within the current scene, and
 * each scene's branch sets the input word from that count. In play it calls the observer first,
 * then steers under the pilot's target with SHOT held.
 */
#include "support/stage_pilot.h"

#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/headless_game.h"

namespace {

constexpr int32_t kShot = InputBitButton0;  // the default SHOT button

// Sets bit on frames first, first + spacing, and so on, count times: Taps(f, 10, 2, DOWN, 10) sets
// DOWN on frames 10 and 20 only.
int32_t Taps(int frame, int first, int count, int32_t bit, int spacing) {
    if (frame < first || count <= 0) return 0;
    int offset = frame - first;
    return offset % spacing == 0 && offset / spacing < count ? bit : 0;
}

// The difficulty select opens on ORIGINAL.
int DifficultyUps(int32_t difficulty) { return difficulty == DifficultyHeaven ? 1 : 0; }
// Gives one DOWN tap for each step past ORIGINAL; ORIGINAL itself needs none.
int DifficultyDowns(int32_t difficulty) { return difficulty > DifficultyOriginal ? difficulty - 1 : 0; }

int32_t StageSelectInput(const TrainingRun& run, int frame) {
    if (run.stage != StageNumberHidden) {
        // STAGE n takes n - 1 DOWN taps from frame 10, then SHOT is held from frame 100. For stage
        // 3 the taps fall on frames 10 and 20.
        return Taps(frame, 10, run.stage - 1, InputBitDown, 10) | (frame >= 100 ? kShot : 0);
    }
    // RIGHT held on STAGE 5 from frame 50 shows HELL at 80 and DOOM at 115.
    const int shotFrame = run.difficulty == DifficultyDoom ? 125 : 90;
    // Four DOWN taps reach STAGE 5 by frame 40, before RIGHT is held.
    int32_t word = Taps(frame, 10, 4, InputBitDown, 10);
    if (frame >= 50) word |= InputBitRight;
    if (frame >= shotFrame) word |= kShot;
    return word;
}

void ClearBulletsNearShip() {
    for (EnemyBullet& b : enemyBulletPool)
        if (b.active == 1 && GetDistance(b.centerX, b.centerY, player.hitCenterX, player.hitCenterY) < 48)
            b.ResetEnemyBullet();
}

}  // namespace

long RunTrainingStage(const TrainingRun& run) {
    int32_t lastScene = -1;
    int frame = 0;
    long gameFrames = 0;
    bool stopping = false;
    HeadlessRun headless;
    headless.script = [&](long pump) {
        // Returning 1 closes the window. That happens once the observer has asked to stop, or
        // after pumpLimit is passed.
        if (stopping || pump > run.pumpLimit) return 1;
        // frame restarts at 0 on the first pump of each new scene.
        frame = scene == lastScene ? frame + 1 : 0;
        lastScene = scene;
        int32_t word = 0;
        switch (scene) {
            // SHOT passes the prompt; one step down is STAGE SELECT.
            case SceneTitle: word = (frame == 30 || frame >= 120 ? kShot : 0) | Taps(frame, 40, 1, InputBitDown, 10); break;
            case SceneStageSelect: word = StageSelectInput(run, frame); break;
            // The two selects lock for 12 frames: taps 15 apart.
            case SceneDifficultySelect:
                word = Taps(frame, 10, DifficultyUps(run.difficulty), InputBitUp, 15) |
                       Taps(frame, 10, DifficultyDowns(run.difficulty), InputBitDown, 15) | (frame >= 100 ? kShot : 0);
                break;
            case SceneWeaponSelect: word = Taps(frame, 10, run.weapon, InputBitRight, 15) | (frame >= 100 ? kShot : 0); break;
            case SceneGame: {
                // The scene loop's own pump comes first; then one pump a
                // frame, which sees what the frame before it did.
                const long f = gameFrames - 1;
                gameFrames += 1;
                if (f < 0) break;
                // The timer is set before the observer runs, every frame, so it never runs down.
                if (run.untouchable) player.invincibleTimer = 1000;
                if (run.clearsBulletsNearShip) ClearBulletsNearShip();
                if (run.observe && run.observe(f)) {
                    // The word stays 0 and the next pump closes the window.
                    stopping = true;
                    break;
                }
                // SHOT is always held, with LEFT or RIGHT toward the target; steer may replace the
                // whole word.
                word = kShot | SteerShipUnder(PickPilotTargetX());
                if (run.steer) word = run.steer(f, word);
                break;
            }
            default: break;
        }
        platformSeams.inputWord = word;
        return 0;
    };
    RunWinMainHeadless(headless);
    return gameFrames;
}
