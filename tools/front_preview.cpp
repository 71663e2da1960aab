// Runs one front-end scene in a real window with scripted input, to look at
// (and screenshot) as a player would see it:
//   front_preview GAME_FOLDER title|menu|config|result|difficulty|weapon|stage|hidden|ending|replay [seconds]
// title: the prompt; menu: the title's menu, as a screen returning to it opens it.
// hidden: the stage select with its cursor walked down to STAGE 5 and RIGHT
// held there, so the hidden stage's decoration shows.
// replay: REPLAY MODE over the replay files in GAME_FOLDER/Replay.
// result: an arcade run ended on stage 3 of ORIGINAL, its save list open.
// config and result save config.dat and score.dat in GAME_FOLDER.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "preview_window.h"
#include "runtime/game_flags.h"
#include "runtime/input.h"

int main(int argc, char** argv) {
    const std::string which = argc > 2 ? argv[2] : "";
    struct Row {
        const char* name;
        Scene scene;
        int (*run)();
    };
    static constexpr Row kRows[] = {{"title", SceneTitle, RunTitleScene},
                                    {"menu", SceneTitle, RunTitleScene},
                                    {"config", SceneConfig, RunConfigScene},
                                    {"result", SceneResult, RunResultScene},
                                    {"difficulty", SceneDifficultySelect, RunDifficultySelectScene},
                                    {"weapon", SceneWeaponSelect, RunWeaponSelectScene},
                                    {"stage", SceneStageSelect, RunStageSelectScene},
                                    {"hidden", SceneStageSelect, RunStageSelectScene},
                                    {"ending", SceneEnding, RunEndingScene},
                                    {"replay", SceneReplayMenu, RunReplayMenuScene}};
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (which == r.name) row = &r;
    if (!row) {
        std::fprintf(stderr,
                     "usage: front_preview GAME_FOLDER title|menu|config|result|difficulty|weapon|stage|hidden|ending|replay "
                     "[seconds]\n");
        return 2;
    }
    const long frames = static_cast<long>((argc > 3 ? std::atof(argv[3]) : 10.0) * 58.8);
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    if (!OpenPreviewGame(1, WeaponKindTrace, 1)) return 1;
    scene = row->scene;
    if (which == "menu") returnToTitleMenu = 1;
    if (which == "result") {
        stageState.stage = 3;
        stageState.trainingMode = 0;
        player.score = 12345670;
    }
    platformSeams.scriptedInput = 1;
    long frame = 0;
    const bool hidden = which == "hidden";
    platformSeams.onPump = [&]() {
        ++frame;
        // Four taps of DOWN a third of a second apart, then RIGHT held.
        int word = 0;
        if (hidden && frame < 100 && frame % 20 == 0) word = InputBitDown;
        if (hidden && frame >= 110) word = InputBitRight;
        platformSeams.inputWord = word;
        return frame > frames ? 1 : 0;
    };
    row->run();
    ShutDownLibrary();
    return 0;
}
