// Soak run (a development tool, not a test): the whole game from start-up
// with the generated pictures, sounds and music, played headless by a
// script for a long time: through the title and the selects into ARCADE
// runs of random play, continues and game overs, the result screen saving a
// replay, the ranking, and round again. It prints the memory at the start,
// along the way and at the end, and the image handles alive, so growth
// shows; built with the sanitizers, every fault and leak is reported.
//
//   tarn_soak [--data GAMEFOLDER] [--frames N] [--drawing null|software]
//
// GAMEFOLDER holds the generated png/, se/ and bgm/ (default: this build's);
// N frames of the scene loop (default 200000, about an hour of play).
// Exit code: 0 when it ran its frames, 1 when the game left on its own, 2
// when it could not start.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "combat/continue_pause.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay_playback.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"

namespace {

constexpr long kReportEvery = 20000;
constexpr int32_t kDown = 0x1;
// Directions, SHOT, BOMB and FULL AUTO: never PAUSE.
constexpr int32_t kPlayBits = 0x7F;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct Soak {
    long frames = 0;
    long limit = 200000;
    int gameOvers = 0;        // result screens reached
    int continuesOffered = 0;
    int continuesTaken = 0;
    int runs = 0;             // ARCADE runs begun
    int32_t lastScene = -1;
    int continueWasActive = 0;
    uint32_t random = 2024;
    int32_t playWord = 0;
    double startMegabytes = 0, endMegabytes = 0;
    int startHandles = 0, endHandles = -1;

    void Report(const char* when) const {
        std::printf("%-7s frame %7ld: %7.1f MB resident (peak %7.1f), %4d image handles; %d runs, %d game overs, "
                    "%d of %d continues taken\n",
                    when, frames, ResidentMegabytes(), PeakMegabytes(), CountImageHandles(), runs, gameOvers,
                    continuesTaken, continuesOffered);
        std::fflush(stdout);
    }

    // Menus take a fresh SHOT every ten frames; the run plays at random;
    // every third continue is taken, the others refused.
    int32_t Input() {
        const int32_t shot = gameConfig.shotButton;
        const int32_t pulse = frames % 10 == 0 ? shot : 0;
        if (scene != SceneGame) return pulse;
        if (continueScreen.active) {
            if (!continueWasActive) ++continuesOffered;
            continueWasActive = 1;
            const int32_t wanted = continuesOffered % 3 == 0 ? 0 : 1;  // 0 YES, 1 NO
            if (continueScreen.menuCursor != wanted) return frames % 16 == 0 ? kDown : 0;
            return pulse;
        }
        // Still in the run after the continue screen: it was taken.
        if (continueWasActive && continueScreen.declined == 0) ++continuesTaken;
        continueWasActive = 0;
        // Held for a while, then changed: moving, shooting most of the time, a bomb now and then.
        if (frames % 16 == 0) {
            random = random * 1103515245u + 12345u;
            playWord = static_cast<int32_t>(random >> 16) & kPlayBits;
            if ((random >> 8) % 4 != 0) playWord |= shot;
            if ((random >> 12) % 16 != 0) playWord &= ~gameConfig.bombButton;
        }
        return playWord;
    }

    int Pump() {
        if (frames == 1) {
            startMegabytes = ResidentMegabytes();
            startHandles = CountImageHandles();
            Report("start");
        }
        if (scene != SceneGame) continueWasActive = 0;  // refused: the run is over
        if (scene != lastScene) {
            if (scene == SceneResult) ++gameOvers;
            if (scene == SceneGame) ++runs;
            lastScene = scene;
        }
        if (frames >= limit) {
            if (endHandles < 0) {
                endMegabytes = ResidentMegabytes();
                endHandles = CountImageHandles();
                Report("end");
            }
            return 1;
        }
        if (frames > 0 && frames % kReportEvery == 0) Report("");
        ++frames;
        platformSeams.inputWord = Input();
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string data = DefaultGameFolder();
    std::string drawing = "null";
    Soak soak;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) soak.limit = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--drawing") && i + 1 < argc) drawing = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--data GAMEFOLDER] [--frames N] [--drawing null|software]\n", argv[0]);
            return 2;
        }
    }
    const std::string folder = MakeScratchFolder(std::filesystem::absolute(data).string());
    if (folder.empty() || soak.limit <= 0) return 2;
    std::filesystem::current_path(folder);

    platformSeams.headless = 1;
    platformSeams.nullDrawing = drawing == "software" ? 0 : 1;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = "none";
    platformSeams.onPump = [&soak]() { return soak.Pump(); };
    std::printf("Soak: %ld frames, %s drawing, game data from %s\n", soak.limit, drawing.c_str(), data.c_str());
    const int result = WinMain();
    std::printf("grew    %+.1f MB resident, %+d image handles over %ld frames; %.1f MB after the shut-down\n",
                soak.endMegabytes - soak.startMegabytes, soak.endHandles - soak.startHandles, soak.frames,
                ResidentMegabytes());

    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    return soak.frames >= soak.limit && result == 0 ? 0 : 1;
}
