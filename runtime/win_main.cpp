// Process entry: start-up, the scene loop and the global keys.
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/text_int.h"
#include "runtime/assets.h"
#include "runtime/frame_clock.h"
#include "runtime/game_flags.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"

int32_t scene;
int32_t debugOverlayEnabled;

namespace {

// screen.txt holds two short numbers: nothing past its first 64 KB is read,
// so a file of a billion digits costs no more than one of two.
constexpr long kScreenTextLimit = 1 << 16;

// screen.txt: window mode, then frame cap. A value that is not a number reads
// as 0 and stops the reading, so the values after it read as 0 too. Anything
// there that is not a file to read (a FIFO, a folder) counts as no file.
void ReadScreenSettings() {
    std::FILE* file = nullptr;
    if (OpenFileForReading("screen.txt", &file) != 0) {
        frameClock.windowMode = 0;
        frameClock.frameCapEnabled = 1;
        return;
    }
    LimitedText text{file, kScreenTextLimit};
    int values[2] = {0, 0};
    for (int& value : values)
        if (ParseTextInt(text, &value) != 1) {
            value = 0;
            break;
        }
    std::fclose(file);
    frameClock.windowMode = values[0];
    frameClock.frameCapEnabled = values[1];
}

// The game's pictures, sounds and music lie beside it in png/, se/ and bgm/.
// Started from elsewhere (the build's top folder, say) it would open a
// blank screen and leave a config.dat there: it says where it looked instead.
bool FindGameData() {
    if (IsFolder("png") == 1) return true;
    char working[4096] = "";
    char program[4096] = "";
    if (GetWorkingFolder(working, sizeof working) != 0) std::snprintf(working, sizeof working, "%s", "this folder");
    if (GetProgramFolder(program, sizeof program) != 0) std::snprintf(program, sizeof program, "%s", "build/game");
    std::fprintf(stderr,
                 "Tarn's Hollow cannot start: no game data in %s (it has no png/ folder); "
                 "start the game in its own folder, %s, or with scripts/play\n",
                 working, program);
    return false;
}

// A png/ from which not one picture can be read (empty, the player may not
// read it or its files, or every one of them is damaged) would open a black
// window: no start either. Single pictures missing or damaged are only missing.
bool FindPictures() {
    if (HasLoadablePicture() == 1) return true;
    char working[4096] = "";
    if (GetWorkingFolder(working, sizeof working) != 0) std::snprintf(working, sizeof working, "%s", ".");
    std::fprintf(stderr,
                 "Tarn's Hollow cannot start: not one picture in %s/png/ can be read "
                 "(the folder is empty, the game may not read it or its files, or they are damaged or no pictures)\n",
                 working);
    return false;
}

void RunScene() {
    switch (scene) {
        case SceneReset:
            ResetGame();
            scene = SceneTitle;
            RunTitleScene();
            break;
        case SceneTitle: RunTitleScene(); break;
        case SceneStageSelect: RunStageSelectScene(); break;
        case SceneReplayMenu: RunReplayMenuScene(); break;
        case SceneConfig: RunConfigScene(); break;
        case SceneDifficultySelect: RunDifficultySelectScene(); break;
        case SceneWeaponSelect: RunWeaponSelectScene(); break;
        case SceneGame: RunGameScene(); break;
        case SceneEnding: RunEndingScene(); break;
        case SceneGameOver: RunGameOverScene(); break;
        case SceneResult: RunResultScene(); break;
        case SceneRanking: RunRankingScene(); break;
        default: scene = SceneReset; break;  // the reset runs on the next pass
    }
}

}  // namespace

int WinMain() {
    ReadScreenSettings();
    ChangeWindowMode(frameClock.windowMode);
    SetWindowTitle("Tarn's Hollow");
    SetWayOutSteps(TakeHeldRecordSteps);
    if (!FindGameData() || !FindPictures() || InitLibrary() == -1) return -1;
    SetScreenMode(640, 480, 16, -1);
    SetDrawTarget(-2);
    SelectMusicBackEnd(1);
    debugOverlayEnabled = 0;

    RemoveLeftoverSaves();
    EnterKeptRankingSteps();
    LoadConfig();
    LoadImages();  // after LoadConfig: it cuts the ship and bullets in the configured colours
    LoadSoundEffects();
    InitMusicTable();

    while (PumpMessages() == 0) RunScene();

    TakeHeldRecordSteps();
    ShutDownLibrary();
    return 0;
}

void LeaveOnEscape() {
    if (IsKeyDown(kScanCodeEscape) != 1) return;
    StopMusicPlayback();
    TakeHeldRecordSteps();
    std::exit(1);  // nothing else is saved on the way out
}

int HandleGlobalKeys() {
    LeaveOnEscape();
    if (IsKeyDown(kScanCodeSpace) == 1) {
        StopMusicPlayback();
        scene = SceneReset;
        returnToTitleMenu = 0;
    }
    return 0;
}
