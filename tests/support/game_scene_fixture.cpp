/*
 * Brings up the in-game scene headless for each test: a work folder, headless platform, recorded
 * sounds, default config, library and assets, then a fresh game. RunGameFrames drives RunGameScene
 * through the platform pump hook.
 */
#include "support/game_scene_fixture.h"

#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/scene.h"

namespace {

void StartLibrary() {
    // A failing ASSERT_EQ returns only from this helper, so the loading below is skipped but the
    // caller carries on.
    ASSERT_EQ(InitLibrary(), 0);
    LoadImages();
    LoadSoundEffects();
    InitMusicTable();
}

}  // namespace

void GameSceneTest::SetUp() {
    WorkFolderTest::SetUp();
    PrepareHeadless(HeadlessRun{});
    platformSeams.recordSounds = 1;
    platformSeams.soundFont = "none";
    gameConfig = kDefaultConfig;
    StartLibrary();
    ResetGame();
    scene = SceneGame;
    stageState.difficulty = DifficultyOriginal;
}

int GameSceneTest::RunGameFrames(int frames, const std::function<void(int frame)>& perFrame) {
    // A nonzero pump while the library is up means an earlier run closed its window.
    if (platformSeams.libraryStarted > platformSeams.libraryShutDown && PumpMessages() != 0) {
        // The window of an earlier run is closed: start again.
        ShutDownLibrary();
        StartLibrary();
    }
    long first = platformSeams.pumpCount;
    int ran = 0;
    platformSeams.onPump = [&]() {
        int frame = static_cast<int>(platformSeams.pumpCount - first);
        // With frames 3, pumps 1 to 3 run perFrame and pump 4 returns 1 to close the window,
        // leaving ran at 3.
        if (frame > frames) return 1;
        ran = frame;
        if (perFrame) perFrame(frame);
        return 0;
    };
    RunGameScene();
    // The hook captures locals by reference, so it must be cleared before they go out of scope.
    platformSeams.onPump = nullptr;
    return ran;
}

int GameSceneTest::CountMusicStarts() const {
    int starts = 0;
    for (const SoundCall& call : platformSeams.sounds) starts += call.op == SoundOpMusicPlay;
    return starts;
}
