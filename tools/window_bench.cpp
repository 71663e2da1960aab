// Window benchmark (a development tool, not a test): the game in a real
// window with the frame cap on, as a player runs it, and the renderer it
// chose (SDL_RENDER_DRIVER names one). Run it with a display: under Xvfb the
// GL renderers are Mesa's llvmpipe.
//
//   window_bench title [SECONDS] [--data GAMEFOLDER]
//   window_bench fastforward REPLAY [SECONDS] [--data GAMEFOLDER]
//
// title: the processor time the title takes, all the process's threads,
// over SECONDS (default 10) after its first second. fastforward: REPLAY
// played back from REPLAY MODE with SHOT held from the start: the frames of
// play a second from the 31st frame on (where the fast-forward begins),
// over SECONDS or to the end of the run. The music is off in both, so the
// figures are the drawing's and the game's.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/config.h"
#include "platform/headless.h"
#include "replay_playback.h"
#include "runtime/frame_clock.h"
#include "runtime/game_flags.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kNormalFramesPerSecond = 1000.0 / 17.0;  // the frame cap
constexpr long kFastForwardFrom = 31;                    // frames of SHOT held before frames are skipped

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Span {
    Clock::time_point start;
    double cpuStart = 0;
    long frames = 0;
    bool running = false;
    std::string renderer;  // read while the window is open

    void Begin() {
        renderer = RendererName();
        start = Clock::now();
        cpuStart = ProcessCpuSeconds();
        frames = 0;
        running = true;
    }
};

int MeasureTitle(double seconds) {
    Span span;
    const Clock::time_point opened = Clock::now();
    double wall = 0, cpu = 0;
    platformSeams.onPump = [&]() -> int {
        if (!span.running) {
            if (SecondsSince(opened) >= 1.0) span.Begin();
            return 0;
        }
        ++span.frames;
        if (SecondsSince(span.start) < seconds) return 0;
        wall = SecondsSince(span.start);
        cpu = ProcessCpuSeconds() - span.cpuStart;
        return 1;
    };
    WinMain();
    if (wall <= 0) return 1;
    std::printf("renderer %s: title %.1f s, %.1f frames a second, %.3f s of processor a second (%.0f%% of a core)\n",
                span.renderer.c_str(), wall, span.frames / wall, cpu / wall, 100 * cpu / wall);
    return 0;
}

int MeasureFastForward(const std::string& replayFile, double seconds) {
    std::string text;
    if (!ReadReplayText(replayFile, &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", replayFile.c_str());
        return 2;
    }
    std::ofstream("Replay/replay1.dat", std::ios::binary) << text;
    Span span;
    long playFrames = 0;
    double wall = 0, cpu = 0;
    long menuFrames = 0;
    platformSeams.onPump = [&]() -> int {
        // SHOT held throughout: it picks the first slot in REPLAY MODE and
        // then fast-forwards the playback.
        platformSeams.inputWord = gameConfig.shotButton;
        if (scene != SceneGame || replayPlayback != 1) {
            if (playFrames > 0 || ++menuFrames > 600) {
                if (span.running) {
                    wall = SecondsSince(span.start);
                    cpu = ProcessCpuSeconds() - span.cpuStart;
                }
                return 1;
            }
            return 0;
        }
        ++playFrames;
        if (playFrames == kFastForwardFrom) span.Begin();
        if (!span.running) return 0;
        ++span.frames;
        if (SecondsSince(span.start) < seconds) return 0;
        wall = SecondsSince(span.start);
        cpu = ProcessCpuSeconds() - span.cpuStart;
        return 1;
    };
    ResetGame();
    scene = SceneReplayMenu;  // as the title leaves it
    WinMain();
    if (wall <= 0) {
        std::fprintf(stderr, "the playback did not start or ended before the fast-forward\n");
        return 1;
    }
    const double rate = span.frames / wall;
    std::printf("renderer %s: fast-forward %ld frames in %.1f s, %.0f frames a second, %.2f times normal speed, "
                "%.2f s of processor a second\n",
                span.renderer.c_str(), span.frames, wall, rate, rate / kNormalFramesPerSecond, cpu / wall);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = DefaultGameFolder();
    std::string mode, replayFile;
    double seconds = 10;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            data = argv[++i];
        } else if (positional == 0) {
            mode = argv[i];
            ++positional;
        } else if (mode == "fastforward" && replayFile.empty()) {
            replayFile = argv[i];
        } else {
            seconds = std::atof(argv[i]);
        }
    }
    if ((mode != "title" && mode != "fastforward") || (mode == "fastforward" && replayFile.empty()) || seconds <= 0) {
        std::fprintf(stderr,
                     "usage: %s title [SECONDS] [--data GAMEFOLDER]\n"
                     "       %s fastforward REPLAY [SECONDS] [--data GAMEFOLDER]\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (!replayFile.empty()) replayFile = std::filesystem::absolute(replayFile).string();
    const std::string folder = MakeScratchFolder(std::filesystem::absolute(data).string());
    if (folder.empty() || chdir(folder.c_str()) != 0) return 2;
    std::ofstream("screen.txt") << "1 1\n";  // a window, the frame cap on

    platformSeams.scriptedInput = 1;
    platformSeams.soundFont = "none";
    const int result = mode == "title" ? MeasureTitle(seconds) : MeasureFastForward(replayFile, seconds);
    platformSeams.onPump = nullptr;
    if (chdir("/") != 0) return 2;
    RemoveScratchFolder(folder);
    return result;
}
