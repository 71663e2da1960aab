/*
 * Shared test support: it wipes the game's process-wide state, gives each test its own temporary
 * working folder, offers small file helpers, and puts the platform layer into headless mode with a
 * virtual clock. It can also install an optional scripted pump hook before the library or WinMain
 * starts.
 */
#include "support/headless_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/record_file.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "runtime/game_math.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "support/picture_files.h"

// Shuts the library down before zeroing the globals and clears the platform seams last. It runs in
// both SetUp and TearDown, so a test never inherits the previous test's state.
void ResetProcessState() {
    ShutDownLibrary();
    scene = SceneReset;
    debugOverlayEnabled = 0;
    frameClock = FrameClock{};
    gameConfig = GameConfig{};
    savedConfig = SavedConfig{};
    replayConfig = GameConfig{};
    stageState = StageState{};
    player = Player{};
    randomSeed = 0;
    gameFrozen = replayPlayback = pauseUsed = rankingDifficulty = returnToTitleMenu = rankingExitTarget = 0;
    recordLinksTold.clear();
    ResetPlatformSeams();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // True only when the stream is still good after the write, so an unopenable path gives false.
    return static_cast<bool>(out);
}

// A missing or unreadable file yields an empty string.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

void WorkFolderTest::SetUp() {
    previousFolder = std::filesystem::current_path().string();
    // mkdtemp rewrites the Xs in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/tarn-test-XXXXXX";
    char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder = made;
    std::filesystem::current_path(folder);
    // Reset happens after the change of folder, so any files it touches land in the new folder.
    ResetProcessState();
}

void WorkFolderTest::TearDown() {
    ResetProcessState();
    std::filesystem::current_path(previousFolder);
    std::error_code ignored;
    // Gives the owner back full rights first, so remove_all can enter folders a test made
    // unreadable. Errors are ignored.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void PrepareHeadless(const HeadlessRun& run) {
    platformSeams.headless = 1;
    platformSeams.nullDrawing = run.nullDrawing;
    platformSeams.virtualClock = 1;
    platformSeams.clockStep = 1;
    if (run.script) {
        std::function<int(long)> script = run.script;
        // The script is copied into the hook so it outlives run, and it receives the current pump
        // count.
        platformSeams.onPump = [script]() { return script(platformSeams.pumpCount); };
    }
}

void StartHeadlessLibrary() {
    PrepareHeadless(HeadlessRun{});
    // A failing assert returns only from this function.
    ASSERT_EQ(InitLibrary(), 0);
}

int RunWinMainHeadless(const HeadlessRun& run) {
    PrepareHeadless(run);
    // The game starts only in a game folder with a picture it can read; a
    // test without pictures of its own gets a png/ holding only the sheet
    // that is loaded and never drawn, so each picture drawn is missing as a
    // single file.
    std::error_code ignored;
    if (!std::filesystem::exists("png", ignored)) {
        std::filesystem::create_directory("png", ignored);
        WriteSolidBmp("png/shot_ef.g", 16, 16, 255, 255, 255);
    }
    return WinMain();
}
