// Plays a replay file back through REPLAY MODE in a real window, uncapped,
// up to moments of the run, and holds each (the game frozen, drawing going
// on, the frame cap on) for looking at it and for screenshots:
//   replay_preview GAME_FOLDER FILE MOMENT[,MOMENT...] [seconds] [SHOT_PREFIX]
// A MOMENT is a frame of the game scene, "boss+N": N frames after the first
// boss came on screen, "break+N": N frames after its first bar broke, or
// "clear+N": N frames after the boss's death started the stage clear. It
// prints "holding K" while it holds the Kth, then plays on to the next. A
// hold lets drawing-driven boss states run on, so after the first the run
// may part from the recorded one; pop-ups go on fading while it holds, so
// with SHOT_PREFIX the first frame of the Kth hold is also saved, exactly as
// the window shows it, as SHOT_PREFIX-K.ppm.
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "platform/headless.h"
#include "replay_playback.h"
#include "runtime/frame_clock.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"

namespace {

// The boss on screen, or nullptr.
const Enemy* Boss() {
    for (const Enemy& e : enemyPool)
        if (e.active && e.enemyClass == 2 && e.screenState == 1) return &e;
    return nullptr;
}

enum MomentFrom { FromStart, FromBoss, FromBreak, FromClear, FromEnding, FromGameOver };

// The back buffer as a binary PPM: the frame the window shows, before the
// next one is drawn into it.
void SaveShownFrame(const std::string& path) {
    std::vector<uint32_t> pixels;
    if (ReadBackBuffer(&pixels) != 0) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n640 480\n255\n";
    for (uint32_t p : pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: replay_preview GAME_FOLDER FILE MOMENT[,MOMENT...] [seconds] [SHOT_PREFIX]\n");
        return 2;
    }
    std::string text;
    if (!ReadReplayText(argv[2], &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[2]);
        return 2;
    }
    struct Moment {
        MomentFrom from;
        long frame;
    };
    std::vector<Moment> moments;
    for (std::string list = argv[3]; !list.empty();) {
        size_t comma = list.find(',');
        std::string one = list.substr(0, comma);
        list = comma == std::string::npos ? "" : list.substr(comma + 1);
        MomentFrom from = one.rfind("boss+", 0) == 0      ? FromBoss
                          : one.rfind("break+", 0) == 0   ? FromBreak
                          : one.rfind("clear+", 0) == 0   ? FromClear
                          : one.rfind("ending+", 0) == 0  ? FromEnding
                          : one.rfind("gameover+", 0) == 0 ? FromGameOver
                                                           : FromStart;
        moments.push_back({from, std::atol(one.c_str() + one.find('+') + 1)});
    }
    const long holdFrames = static_cast<long>((argc > 4 ? std::atof(argv[4]) : 10.0) * 58.8);
    const std::string shotPrefix = argc > 5 ? std::filesystem::absolute(argv[5]).string() : "";
    const std::string folder = MakeScratchFolder(argv[1]);
    if (folder.empty() || chdir(folder.c_str()) != 0) return 2;
    std::ofstream("Replay/replay1.dat", std::ios::binary) << text;

    platformSeams.scriptedInput = 1;
    long gameFrames = 0, played = 0, bossFrame = 0, breakFrame = 0, clearFrame = 0, heldSince = 0, menuFrames = 0;
    size_t next = 0;
    long endingFrames = 0, gameOverFrames = 0;
    int32_t clearedStage = 0;  // the stage number a clear of stage 5 leads to, while it runs
    ScreenFade fadeAtClear{};
    // The frame is cleared after its present: a hold's first frame is saved as it is presented.
    bool shotDue = false;
    size_t shots = 0;
    platformSeams.onPresent = [&]() {
        if (!shotDue) return;
        shotDue = false;
        SaveShownFrame(shotPrefix + "-" + std::to_string(++shots) + ".ppm");
    };
    platformSeams.onPump = [&]() -> int {
        // Playback stops (and the game resets) at the last clear; a player's
        // run goes on to the ending, which this one now does.
        if (scene == SceneReplayMenu && clearedStage != 0) {
            stageState.stage = clearedStage;
            screenFade = fadeAtClear;  // the field faded out, as the clear left it
            clearedStage = 0;
            scene = SceneEnding;
        }
        if (scene == SceneEnding || scene == SceneGameOver) {
            platformSeams.inputWord = 0;
            long& frames = scene == SceneEnding ? endingFrames : gameOverFrames;
            ++frames;
            if (next == moments.size()) return 1;
            const Moment& m = moments[next];
            const MomentFrom here = scene == SceneEnding ? FromEnding : FromGameOver;
            // The pump before frame N+1: frame N is what the window shows.
            if (m.from == here && frames == m.frame + 1) {
                std::printf("holding %zu\n", next + 1);
                std::fflush(stdout);
                std::this_thread::sleep_for(std::chrono::milliseconds(holdFrames * 1000 / 59));
                if (++next == moments.size()) return 1;
            }
            return 0;
        }
        if (scene != SceneGame) {
            // SHOT on the first slot of REPLAY MODE, where the cursor starts.
            platformSeams.inputWord = scene == SceneReplayMenu && ++menuFrames > 40 ? gameConfig.shotButton : 0;
            return gameFrames > 0 ? 1 : 0;  // the playback ended
        }
        // The viewer's pad: no fast-forward, unless only moments after the game are left.
        const bool afterGame = moments[next].from == FromEnding || moments[next].from == FromGameOver;
        platformSeams.inputWord = afterGame ? gameConfig.shotButton : 0;
        ++gameFrames;
        if (heldSince == 0) ++played;
        const Enemy* boss = Boss();
        if (bossFrame == 0 && boss) bossFrame = played;
        if (breakFrame == 0 && boss && boss->phase == 2) breakFrame = played;
        if (clearFrame == 0 && stageClearPanel.stageClear == 1) clearFrame = played;
        clearedStage = stageState.stage == 5 && stageState.trainingMode == 0 && stageClearPanel.stageClear == 1
                           ? (stageState.extraBossSpawned == 1 && player.continuesUsed == 0 ? StageNumberAllClearedExtra
                                                                                           : StageNumberAllCleared)
                           : 0;
        fadeAtClear = screenFade;
        if (heldSince != 0) {
            if (gameFrames - heldSince <= holdFrames) return 0;
            // On to the next moment, uncapped.
            heldSince = 0;
            gameFrozen = 0;
            frameClock.frameCapEnabled = 0;
            if (++next == moments.size()) return 1;
        }
        const Moment& m = moments[next];
        long since = m.from == FromBoss ? bossFrame : m.from == FromBreak ? breakFrame : m.from == FromClear ? clearFrame : 0;
        long at = m.from == FromStart ? played : since ? played - since : -1;
        if (at == m.frame) {
            heldSince = gameFrames;
            gameFrozen = 1;
            frameClock.frameCapEnabled = 1;
            shotDue = !shotPrefix.empty();
            std::printf("holding %zu\n", next + 1);
            std::fflush(stdout);
        }
        return 0;
    };
    ResetGame();
    scene = SceneReplayMenu;
    int result = WinMain();
    RemoveScratchFolder(folder);
    return result;
}
