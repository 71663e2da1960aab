// Plays a scripted run of the in-game scene headless and prints a hash of
// the game state every 60 frames and at the end. Two builds that print the
// same lines play the game the same (scripts/test compares the normal and
// the sanitizer build, which differ in optimisation).
//   tarn_state_trace [frames] [difficulty] [weapon]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/scene.h"
#include "support/state_hash.h"
#include "temporary_folder.h"

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::atol(argv[1]) : 3000;
    int difficulty = argc > 2 ? std::atoi(argv[2]) : DifficultyHell;
    int weapon = argc > 3 ? std::atoi(argv[3]) : WeaponKindTrace;

    // A folder of its own, so no config.dat of anyone else's is read or
    // written; gone however the run ends.
    const std::string folder = MakeTemporaryFolder("tarn-trace");
    if (folder.empty()) return 2;
    std::filesystem::current_path(folder);

    platformSeams.headless = 1;
    platformSeams.nullDrawing = 1;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = "none";
    if (InitLibrary() != 0) return 2;
    LoadConfig();
    LoadImages();
    LoadSoundEffects();
    InitMusicTable();
    ResetGame();
    stageState.difficulty = difficulty;
    player.weapon = weapon;
    scene = SceneGame;

    uint32_t lcg = 2024;
    long frame = 0;
    platformSeams.onPump = [&]() {
        if (frame > 0 && (frame % 60 == 0 || frame == frames))
            std::printf("%ld %016" PRIx64 "\n", frame, HashGameState());
        if (frame == frames) return 1;
        ++frame;
        // Held for a while, then changed: moving, shooting, bombing now and then.
        if (frame % 16 == 1) lcg = lcg * 1103515245u + 12345u;
        platformSeams.inputWord = static_cast<int>((lcg >> 16) & 0x3F);
        return 0;
    };
    RunGameScene();
    ShutDownLibrary();
    RemoveTemporaryFolder(folder);
    return 0;
}
