#include "replay_playback.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "kept_file.h"
#include "platform/headless.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "temporary_folder.h"

#ifndef TARN_GAME_DIR
#define TARN_GAME_DIR ""
#endif

namespace {

// The longest replay file there can be: every value a line of 11 characters
// ("-2147483648") and a CR LF.
constexpr size_t kLongestReplayText = (kReplayInputCount + kReplayTrailerCount) * 13;
// And the longest file that holds one: the text itself, or gzip's packing of
// it, which grows a text that does not pack by well under one part in 64.
constexpr size_t kLongestReplayFile = kLongestReplayText + kLongestReplayText / 64;

// REPLAY MODE takes SHOT on its 31st frame; a file it cannot list never starts.
constexpr long kMenuFrameLimit = 120;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// A file of the scratch folder, new in a folder no one else writes in: every
// write and the close checked (a full disk), no flush to the disk, as it goes
// with the run. False with why.
bool WriteScratchFile(const std::string& path, const std::string& text, std::string* why) {
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) *why = std::strerror(errno);
    return ok;
}

}  // namespace

bool ReadReplayText(const std::string& path, std::string* text, std::string* why) {
    std::string unused;
    if (!why) why = &unused;
    int fd = -1;
    size_t size = 0;
    if (OpenKeptFile(path, kLongestReplayFile, &fd, &size, why) != KeptFileReadWhole) return false;
    // gzread passes a file that is not compressed through as it is.
    gzFile file = gzdopen(fd, "rb");
    if (!file) {
        close(fd);
        *why = "cannot be read";
        return false;
    }
    gzbuffer(file, 1 << 17);
    text->clear();
    char buffer[1 << 16];
    int got = 0;
    // A few kilobytes can unpack to gigabytes: a text longer than any
    // replay file can be is no replay, and the reading stops there.
    while (text->size() <= kLongestReplayText && (got = gzread(file, buffer, sizeof buffer)) > 0)
        text->append(buffer, static_cast<size_t>(got));
    bool ok = got == 0 && text->size() <= kLongestReplayText;
    if (!ok) *why = got < 0 ? "not a whole gzip file" : "longer than any replay file can be";
    gzclose(file);
    return ok;
}

bool WriteCompressedText(const std::string& path, const std::string& text) {
    // gzopen's header carries neither a file name nor a time.
    gzFile file = gzopen(path.c_str(), "wb9");
    if (!file) return false;
    bool ok = gzwrite(file, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
    return gzclose(file) == Z_OK && ok;
}

std::string MakeScratchFolder(const std::string& dataFolder, std::string* why) {
    std::string unused;
    if (!why) why = &unused;
    const std::string folder = MakeTemporaryFolder("tarn-replay", why);
    if (folder.empty()) return "";
    auto fail = [&](const std::string& what, const std::string& failure) {
        *why = "cannot make " + what + " in the scratch folder " + folder + ": " + failure;
        RemoveTemporaryFolder(folder);
        return std::string();
    };
    std::error_code error;
    std::filesystem::create_directory(folder + "/Replay", error);
    if (error) return fail("Replay/", error.message());
    // Window mode, frame cap off: the loop runs as fast as it can.
    std::string failure;
    if (!WriteScratchFile(folder + "/screen.txt", "1 0\n", &failure)) return fail("screen.txt", failure);
    if (!dataFolder.empty()) {
        for (const char* sub : {"png", "se", "bgm"}) {
            std::filesystem::path from = std::filesystem::absolute(dataFolder) / sub;
            if (!std::filesystem::is_directory(from, error)) continue;
            std::filesystem::create_directory_symlink(from, folder + "/" + sub, error);
            if (error) return fail(std::string(sub) + "/", error.message());
        }
    }
    return folder;
}

void RemoveScratchFolder(const std::string& folder) {
    RemoveTemporaryFolder(folder);  // the links go, not what they point at
}

std::string DefaultGameFolder() { return TARN_GAME_DIR; }

int PlayBackReplay(const std::string& replayText, const std::string& dataFolder, PlaybackResult* result,
                   const PlaybackOptions& options) {
    const long maxFrames = options.maxFrames;
    *result = PlaybackResult{};
    const std::string folder = MakeScratchFolder(dataFolder, &result->problem);
    if (folder.empty()) return 2;
    // The copy REPLAY MODE lists: a copy cut short (a full disk) would show as NO DATA.
    std::string why;
    if (!WriteScratchFile(folder + "/Replay/replay1.dat", replayText, &why)) {
        result->problem = "cannot write the replay into the scratch folder " + folder + ": " + why;
        RemoveScratchFolder(folder);
        return 2;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    // What REPLAY MODE will list in its first slot, and the trailer to compare with.
    int32_t status[13] = {};
    LoadReplayFile(status, 0);
    const ReplayRecord& slot = replaySlots[0];
    result->listed = status[0] == ReplaySlotStatusData ? 1 : 0;
    result->trailerScore = slot.replayScore;
    result->trailerStage = slot.replayStage;
    result->trailerDifficulty = slot.replayDifficulty;
    result->trailerWeapon = slot.replayWeapon;
    result->trailerTraining = slot.replayTraining;
    if (result->listed == 0) {
        std::filesystem::current_path(previous);
        RemoveScratchFolder(folder);
        return 2;
    }

    platformSeams.headless = 1;
    platformSeams.nullDrawing = options.softwareDrawing ? 0 : 1;
    if (options.softwareDrawing) {
        platformSeams.renderDriver = "software";
        platformSeams.noVsync = 1;
    }
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = options.soundFont;

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    double frameStart = 0;
    double cpuStart = 0;
    long menuFrames = 0;
    auto stopTimers = [&]() {
        result->seconds = std::chrono::duration<double>(Clock::now() - start).count();
        result->cpuSeconds = ThreadCpuSeconds() - cpuStart;
    };
    platformSeams.onPump = [&]() -> int {
        if (result->started == 0) {
            if (scene == SceneGame && replayPlayback == 1) {
                // The scene loop's pump before the game scene's own loop.
                result->started = 1;
                platformSeams.inputWord = 0;  // the viewer's pad: no fast-forward
                start = Clock::now();
                cpuStart = ThreadCpuSeconds();
                return 0;
            }
            if (++menuFrames > kMenuFrameLimit) return 1;
            // SHOT on the first slot, where the cursor starts.
            platformSeams.inputWord = scene == SceneReplayMenu ? gameConfig.shotButton : 0;
            return 0;
        }
        if (options.frameCosts && result->frames > 0)
            options.frameCosts[result->frames - 1].milliseconds =
                static_cast<float>((ThreadCpuSeconds() - frameStart) * 1000);
        if (scene != SceneGame) {
            result->ended = scene == SceneReplayMenu ? 1 : 0;
            stopTimers();
            return 1;
        }
        result->frames += 1;
        result->score = player.score;
        result->stage = stageState.stage;
        result->playFrames = currentReplay.frameIndex;
        if (result->frames > maxFrames) {
            stopTimers();
            return 1;
        }
        if (options.onFrame) options.onFrame(result->frames);
        if (options.frameCosts) {
            FrameCost& cost = options.frameCosts[result->frames - 1];
            cost = FrameCost{0, currentReplay.frameIndex, 0};
            for (const EnemyBullet& bullet : enemyBulletPool) cost.bullets += bullet.active == 1;
            frameStart = ThreadCpuSeconds();
        }
        return 0;
    };

    // Read again once each frame has run: the frame that leads to the ending
    // may still score, and the game is reset after it, before the next pump.
    // A training run's clear resets the game inside its last frame: what
    // that frame scored is not seen (the reading before it stands).
    platformSeams.onPresent = [&]() {
        if (result->started == 0 || replayPlayback != 1) return;
        result->score = player.score;
        result->stage = stageState.stage;
    };

    // As the title would leave it: SceneReset's reset, then REPLAY MODE.
    ResetGame();
    scene = SceneReplayMenu;
    WinMain();
    platformSeams.onPump = nullptr;
    platformSeams.onPresent = nullptr;

    std::filesystem::current_path(previous);
    RemoveScratchFolder(folder);
    return result->ended == 1 ? 0 : 3;
}
