// Game benchmark (a development tool, not a test): prints how long the game
// takes to start, a frame of play with the pools full, checking a replay,
// the heaviest frame of each golden run and loading the twelve replay
// slots, and the peak memory of each, on one core. Each measurement runs in
// a process of its own (a fork), so it starts from the game's
// start-of-process state.
//
//   bench_game [--data GAMEFOLDER] [--replays FOLDER] [--runs N] [--cpu N]
//              [--only startup|frame|replays|heaviest|slots] [--drawing NAME]
//              [--frame-hashes FILE] [--every-pixel] [--no-instructions]
//
// GAMEFOLDER holds the generated png/, se/ and bgm/ (default: this build's);
// FOLDER the golden replays (default: tests/replays of the sources). With
// DISPLAY set, the window renderers are measured too (run it under Xvfb).
// --only runs one part, --drawing only the drawings whose name starts with
// NAME ("null", "software", "opengl", ...), for a profiler.
//
// Beside its times, a frame of play reports the instructions it ran: from the
// processor's counter where the machine lets a process read it, else from a
// run of a few such frames under callgrind (valgrind), which counts the same
// on a loaded machine as on an idle one (it runs itself again under valgrind
// with --callgrind-frames DRAWING N). --no-instructions leaves them out.
// --frame-hashes writes a hash of every presented picture of the full-pool
// run to FILE, one line a frame, so two builds can be shown to draw the same;
// --every-pixel makes the CPU drawing draw hidden pixels too.
#include <linux/perf_event.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TARN_HAVE_CALLGRIND 1
#endif

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "platform/headless.h"
#include "replay_playback.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "temporary_folder.h"

#ifndef TARN_SOURCE_DIR
#define TARN_SOURCE_DIR "."
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What a measuring process hands back.
struct Report {
    int ok;
    double values[8];
    long peakKilobytes;
    char text[200];
};

// Runs measure in a fork pinned to one core; false when it failed.
bool Measure(int cpu, const std::function<bool(Report*)>& measure, Report* out) {
    void* shared = mmap(nullptr, sizeof(Report), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    Report* report = static_cast<Report*>(shared);
    std::memset(report, 0, sizeof *report);
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        report->ok = measure(report) ? 1 : 0;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        report->peakKilobytes = usage.ru_maxrss;
        _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    *out = *report;
    munmap(shared, sizeof(Report));
    return child > 0 && WIFEXITED(status) && out->ok == 1;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- Instructions --------------------------------------------------------------------

// Counts the instructions this process runs between Start and Stop: with the
// processor's counter, or, under callgrind, by having callgrind count them
// and write them out at each Stop (read back by ReadCallgrindDumps).
struct InstructionCounter {
    int fd = -1;
    bool underCallgrind = false;

    bool Open() {
#if defined(TARN_HAVE_CALLGRIND)
        underCallgrind = RUNNING_ON_VALGRIND != 0;
        if (underCallgrind) return true;
#endif
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        return fd >= 0;
    }
    void Start() {
#if defined(TARN_HAVE_CALLGRIND)
        if (underCallgrind) {
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            return;
        }
#endif
        if (fd < 0) return;
        ioctl(fd, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    // The count since Start (0 under callgrind, which writes it out instead).
    double Stop() {
#if defined(TARN_HAVE_CALLGRIND)
        if (underCallgrind) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS;
            return 0;
        }
#endif
        if (fd < 0) return 0;
        ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
        long long count = 0;
        if (read(fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return 0;
        return static_cast<double>(count);
    }
};

bool CountersWork() {
    InstructionCounter counter;
    if (!counter.Open()) return false;
    counter.Start();
    double n = counter.Stop();
    close(counter.fd);
    return n > 0;
}

// The instruction counts of the dumps of a callgrind run whose output went
// to prefix (prefix.1, prefix.2, ...), in order.
std::vector<double> ReadCallgrindDumps(const std::string& prefix) {
    std::vector<double> counts;
    for (int dump = 1;; ++dump) {
        std::ifstream in(prefix + "." + std::to_string(dump));
        if (!in) break;
        std::string line;
        double count = -1;
        while (std::getline(in, line))
            if (line.starts_with("summary:") || line.starts_with("totals:")) count = std::atof(line.c_str() + line.find(':') + 1);
        if (count >= 0) counts.push_back(count);
    }
    return counts;
}

// Sets a seam that older builds of the game may not have.
template <typename Seams>
void DrawEveryPixel(Seams& seams) {
    if constexpr (requires { seams.drawEveryPixel = 1; }) seams.drawEveryPixel = 1;
}

// How a process draws: null drawing, the software renderer offscreen, or a
// window with one of SDL's render drivers.
struct Drawing {
    std::string name;
    int nullDrawing = 0;
    int headless = 1;
    std::string driver;
};

std::vector<Drawing> DrawingsHere(const std::string& only) {
    std::vector<Drawing> all = {{"null drawing", 1, 1, ""}, {"software, offscreen", 0, 1, "software"}};
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        // What a player gets: the game's own choice of drawing, then each of SDL's drivers named.
        all.push_back({"window, game's choice", 0, 0, ""});
        for (const std::string& driver : RenderDriverNames()) all.push_back({driver + ", window", 0, 0, driver});
    }
    std::vector<Drawing> drawings;
    for (const Drawing& drawing : all)
        if (drawing.name.starts_with(only)) drawings.push_back(drawing);
    return drawings;
}

void UseDrawing(const Drawing& drawing) {
    platformSeams.headless = drawing.headless;
    platformSeams.nullDrawing = drawing.nullDrawing;
    platformSeams.renderDriver = drawing.driver;
    platformSeams.noVsync = 1;
}

// --- Start-up -------------------------------------------------------------------

// From the start of the process to the first title frame shown; then until
// the SoundFont has loaded in the background.
bool MeasureStartUp(const std::string& data, const Drawing& drawing, const std::string& soundFont, Report* report) {
    const Clock::time_point start = Clock::now();
    const std::string folder = MakeScratchFolder(data);
    if (folder.empty()) return false;
    std::filesystem::current_path(folder);
    UseDrawing(drawing);
    platformSeams.soundFont = soundFont;
    bool shown = false;
    platformSeams.onPump = [&]() -> int {
        if (shown) return 1;  // the scene may pump again on its way out
        if (scene == SceneTitle && platformSeams.presentCount >= 1) {
            report->values[0] = MillisecondsSince(start);
            const std::string font = WaitForMusicReady();
            report->values[1] = MillisecondsSince(start);
            std::snprintf(report->text, sizeof report->text, "%s", font.empty() ? "no SoundFont" : font.c_str());
            shown = true;
            return 1;
        }
        return 0;
    };
    WinMain();
    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    return shown;
}

// --- A frame of play with the pools full --------------------------------------------

// Each slot range of enemyPool filled with one of its own types, then the
// rest of the pool with a type that takes any slot.
constexpr int32_t kFillTypes[] = {
    EnemyTypeWreckage,         EnemyTypeHeavyTank,    EnemyTypeBurstCraft,  EnemyTypeMine,
    EnemyTypeMidBoss4,         EnemyTypeStage2Battleship, EnemyTypeSpreadGunship, EnemyTypeTriGunCraft,
    EnemyTypeSmallFighter,     EnemyTypeGroundDecoration,
};

uint32_t fillRandom = 12345;
double FillRandom(double range) {
    fillRandom = fillRandom * 1103515245u + 12345u;
    return (fillRandom >> 8) % 100000 / 100000.0 * range;
}

// Tops every pool up to full; the upper part of the field only, so the ship
// at the bottom stays clear.
void FillPools() {
    int32_t spawned = 0;
    for (int32_t type : kFillTypes) {
        while (SpawnEnemy(FillRandom(300), 20 + FillRandom(220), type, 0) >= 0) {
            if (++spawned > kEnemyPoolSize) break;
        }
    }
    constexpr int32_t kShotKinds[] = {PlayerShotKindTrace1, PlayerShotKindTrace4, PlayerShotKindFormation2,
                                      PlayerShotKindOption3};
    for (int i = 0; i < kPlayerShotPoolSize; ++i)
        if (playerShotPool[i].active == 0)
            SpawnPlayerShot(170 + FillRandom(300), 100 + FillRandom(300), kShotKinds[i % 4], 270, 13);
    for (int i = 0; i < kEnemyBulletPoolSize; ++i)
        if (enemyBulletPool[i].active == 0)
            SpawnEnemyBullet(170 + FillRandom(300), 40 + FillRandom(260), i % 11, 90, 0.0, 0);
    for (int i = 0; i < kItemPoolSize; ++i)
        if (itemPool[i].active == 0) SpawnItem(170 + FillRandom(300), 40 + FillRandom(260), i % 3, 270, 0.0);
    constexpr int32_t kEffectKinds[] = {EffectKindExplosion, EffectKindSpark, EffectKindSmallExplosion,
                                        EffectKindShotHitB};
    for (int i = 0; i < kEffectPoolSize; ++i)
        if (effectPool[i].active == 0)
            SpawnEffect(170 + FillRandom(300), 40 + FillRandom(360), kEffectKinds[i % 4], FillRandom(360), 1.0);
}

int CountFull() {
    int full = 0;
    auto all = [](const auto& pool) {
        for (const auto& object : pool)
            if (object.active == 0) return false;
        return true;
    };
    full += all(enemyPool) + all(enemyBulletPool) + all(playerShotPool) + all(itemPool) + all(effectPool);
    return full;
}

// Frames of the real game scene (HELL, stage 1) with every pool topped up
// before each frame; only the frames themselves are timed.
// What else a run of full-pool frames does besides timing them.
struct FrameOptions {
    std::string hashFile;     // a hash of every presented picture, a line each
    bool everyPixel = false;  // the CPU drawing draws hidden pixels too
    bool instructions = false;
};

uint64_t HashPicture(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

bool MeasureFullFrame(const std::string& data, const Drawing& drawing, int frames, const FrameOptions& options,
                      Report* report) {
    const std::string folder = MakeScratchFolder(data);
    if (folder.empty()) return false;
    std::filesystem::current_path(folder);
    UseDrawing(drawing);
    if (options.everyPixel) DrawEveryPixel(platformSeams);
    std::FILE* hashes = options.hashFile.empty() ? nullptr : std::fopen(options.hashFile.c_str(), "w");
    std::vector<uint32_t> picture;
    InstructionCounter counter;
    const bool counting = options.instructions && counter.Open();
    std::vector<double> instructions;
    platformSeams.virtualClock = 1;  // the slow-down's waits cost no real time
    platformSeams.soundFont = "none";
    ResetGame();
    stageState.difficulty = DifficultyHell;
    player.weapon = WeaponKindTrace;
    scene = SceneGame;

    constexpr int kIntroFrames = 200, kWarmUpFrames = 20;
    int frame = 0, fullAtStart = 0;
    std::vector<double> times;
    Clock::time_point frameStart;
    // The picture as it is presented: by the next pump the frame has been
    // cleared, and reading it back then hashes an empty screen.
    if (hashes)
        platformSeams.onPresent = [&]() {
            if (ReadBackBuffer(&picture) == 0)
                std::fprintf(hashes, "%d %016llx\n", frame, static_cast<unsigned long long>(HashPicture(picture)));
        };
    platformSeams.onPump = [&]() -> int {
        const bool timed = frame >= kIntroFrames + kWarmUpFrames;
        if (timed) {
            if (counting) instructions.push_back(counter.Stop());
            times.push_back(MillisecondsSince(frameStart));
        }
        ++frame;
        if (static_cast<int>(times.size()) >= frames) return 1;
        if (frame >= kIntroFrames) {
            FillPools();
            player.invincibleTimer = 2;  // the pools stay full: no hit clears the field
            if (frame >= kIntroFrames + kWarmUpFrames) fullAtStart += CountFull() == 5;
        }
#if defined(TARN_HAVE_CALLGRIND)
        if (counter.underCallgrind && frame == kIntroFrames + kWarmUpFrames - 1) CALLGRIND_START_INSTRUMENTATION;
#endif
        frameStart = Clock::now();
        if (counting && frame >= kIntroFrames + kWarmUpFrames) counter.Start();
        return 0;
    };
    WinMain();
    platformSeams.onPresent = nullptr;
    if (hashes) std::fclose(hashes);
    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    if (times.empty()) return false;
    report->values[5] = instructions.empty() ? 0 : Median(instructions);
    double sum = 0;
    for (double t : times) sum += t;
    report->values[0] = sum / times.size();
    report->values[1] = Median(times);
    report->values[2] = *std::max_element(times.begin(), times.end());
    report->values[3] = fullAtStart;
    report->values[4] = static_cast<double>(times.size());
    return true;
}

// --- Replay checking and the twelve slots -----------------------------------------------

bool MeasureReplayCheck(const std::string& data, const std::string& file, Report* report) {
    std::string text;
    if (!ReadReplayText(file, &text)) return false;
    PlaybackResult result;
    if (PlayBackReplay(text, data, &result) != 0) return false;
    report->values[0] = result.frames / result.seconds;
    report->values[1] = result.frames / result.cpuSeconds;
    report->values[2] = static_cast<double>(result.frames);
    report->values[3] = result.score == result.trailerScore && result.stage == result.trailerStage;
    return true;
}

// The first frames of the game scene touch every pool for the first time and
// start the music: not the frames of play the benchmark looks for.
constexpr int kSettlingFrames = 60;

// A golden run played back, with null drawing or the software renderer
// offscreen, each frame's cost kept in costs (shared with the benchmark).
bool MeasureFrameCosts(const std::string& data, const std::string& file, int software, FrameCost* costs,
                       Report* report) {
    std::string text;
    if (!ReadReplayText(file, &text)) return false;
    PlaybackResult result;
    PlaybackOptions options;
    options.softwareDrawing = software;
    options.frameCosts = costs;
    if (PlayBackReplay(text, data, &result, options) != 0) return false;
    report->values[0] = static_cast<double>(result.frames);
    report->values[1] = result.score == result.trailerScore && result.stage == result.trailerStage;
    return true;
}

// All twelve slots hold a whole run; LoadReplayFile reads them as REPLAY MODE does.
bool MeasureSlotLoading(const std::vector<std::string>& replays, int runs, Report* report) {
    // The whole games (ARCADE runs to the ending) when there are any: the
    // longest files the slots can hold.
    std::vector<std::string> chosen;
    for (const std::string& file : replays)
        if (std::filesystem::path(file).filename().string().rfind("ending-", 0) == 0) chosen.push_back(file);
    if (chosen.empty()) chosen = replays;
    const std::string folder = MakeScratchFolder("");
    if (folder.empty() || chosen.empty()) return false;
    std::filesystem::current_path(folder);
    for (int slot = 0; slot < kReplaySlotCount; ++slot) {
        std::string text;
        if (!ReadReplayText(chosen[slot % chosen.size()], &text)) return false;
        std::ofstream("Replay/replay" + std::to_string(slot + 1) + ".dat", std::ios::binary) << text;
    }
    std::vector<double> times;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        int32_t status[13] = {};
        const Clock::time_point start = Clock::now();
        for (int32_t slot = 0; slot < kReplaySlotCount; ++slot) LoadReplayFile(status, slot);
        times.push_back(MillisecondsSince(start));
        listed = 0;
        for (int32_t slot = 0; slot < kReplaySlotCount; ++slot) listed += status[slot] == ReplaySlotStatusData;
    }
    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    report->values[0] = times.front();
    report->values[1] = Median(times);
    report->values[2] = listed;
    return true;
}

// Instructions per frame from callgrind: this program again under valgrind,
// measuring a few frames of one drawing with a dump after each; the median.
double CallgrindFramesInstructions(const char* self, const std::string& data, const Drawing& drawing, int frames) {
    const std::string scratch = MakeTemporaryFolder("tarn-callgrind");
    if (scratch.empty()) return 0;
    const std::string prefix = scratch + "/frames.out";
    const std::string command = "valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no "
                                "--callgrind-out-file=" + prefix + " '" + std::filesystem::absolute(self).string() +
                                "' --data '" + data + "' --callgrind-frames '" + drawing.name + "' " +
                                std::to_string(frames) + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    std::vector<double> counts = ReadCallgrindDumps(prefix);
    RemoveTemporaryFolder(scratch);
    if (status != 0 || counts.empty()) return 0;
    return Median(counts);
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--data GAMEFOLDER] [--replays FOLDER] [--runs N] [--cpu N] [--only PART] [--drawing NAME]\n"
                 "       [--frame-hashes FILE] [--every-pixel] [--no-instructions]\n",
                 self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = DefaultGameFolder();
    std::string replayFolder = std::string(TARN_SOURCE_DIR) + "/tests/replays";
    std::string only, drawingName, callgrindDrawing;
    FrameOptions frameOptions;
    frameOptions.instructions = true;
    int callgrindFrames = 0;
    int runs = 5;
    int cpu = sched_getcpu();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--replays") && i + 1 < argc) replayFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--cpu") && i + 1 < argc) cpu = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--drawing") && i + 1 < argc) drawingName = argv[++i];
        else if (!std::strcmp(argv[i], "--frame-hashes") && i + 1 < argc) frameOptions.hashFile = argv[++i];
        else if (!std::strcmp(argv[i], "--every-pixel")) frameOptions.everyPixel = true;
        else if (!std::strcmp(argv[i], "--no-instructions")) frameOptions.instructions = false;
        else if (!std::strcmp(argv[i], "--callgrind-frames") && i + 2 < argc) {
            callgrindDrawing = argv[++i];
            callgrindFrames = std::max(1, std::atoi(argv[++i]));
        } else return Usage(argv[0]);
    }
    if (callgrindFrames > 0) {
        // Under callgrind, for CallgrindFramesInstructions: the frames only, in this process.
        for (const Drawing& drawing : DrawingsHere(""))
            if (drawing.name == callgrindDrawing) {
                Report ignored{};
                FrameOptions counted = frameOptions;
                counted.instructions = true;
                return MeasureFullFrame(std::filesystem::absolute(data).string(), drawing, callgrindFrames, counted,
                                        &ignored)
                           ? 0
                           : 1;
            }
        return 1;
    }
    if (cpu < 0) cpu = 0;
    data = std::filesystem::absolute(data).string();
    std::vector<std::string> replays;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(replayFolder, error))
        if (entry.path().string().ends_with(".dat.gz")) replays.push_back(entry.path().string());
    std::sort(replays.begin(), replays.end());

    std::printf("Tarn's Hollow benchmark: one core (cpu %d), medians of %d runs, game data from %s\n\n", cpu, runs,
                data.c_str());
    long peakStartUp = 0, peakFrame = 0, peakCheck = 0, peakSlots = 0;
    Report report;

    const std::vector<Drawing> drawings = DrawingsHere(drawingName);
    auto part = [&](const char* name) { return only.empty() || only == name; };

    if (part("startup")) {
    std::printf("Start-up to the first title frame (target under 300 ms)\n");
    for (const Drawing& drawing : drawings) {
        std::vector<double> shown, music;
        std::string font;
        for (int run = 0; run < runs; ++run) {
            if (!Measure(cpu, [&](Report* r) { return MeasureStartUp(data, drawing, getenv("FONT") ? getenv("FONT") : "search", r); }, &report)) break;
            shown.push_back(report.values[0]);
            music.push_back(report.values[1]);
            font = report.text;
            peakStartUp = std::max(peakStartUp, report.peakKilobytes);
        }
        if (shown.empty()) {
            std::printf("  %-22s could not start\n", drawing.name.c_str());
            continue;
        }
        std::printf("  %-22s %7.1f ms; music ready at %7.1f ms (%s)\n", drawing.name.c_str(), Median(shown),
                    Median(music), font.c_str());
    }

    }

    if (part("frame")) {
    std::printf("\nA frame of play with 1000 enemies, 2000 enemy bullets, 400 shots, 1600 items and 2000 effects\n"
                "(targets under 2 ms with null drawing, under 12 ms with the software renderer)\n");
    const bool counters = frameOptions.instructions && CountersWork();
    if (frameOptions.instructions)
        std::printf("(instructions %s)\n", counters ? "from the processor's counter, median of the frames"
                                                     : "from callgrind, median of a few frames");
    for (const Drawing& drawing : drawings) {
        const int frames = drawing.nullDrawing ? 300 : 100;
        FrameOptions options = frameOptions;
        options.instructions = counters;
        if (!Measure(cpu, [&](Report* r) { return MeasureFullFrame(data, drawing, frames, options, r); }, &report)) {
            std::printf("  %-22s could not start\n", drawing.name.c_str());
            continue;
        }
        peakFrame = std::max(peakFrame, report.peakKilobytes);
        double instructions = report.values[5];
        // Callgrind is some fifty times slower: a few frames, and only for the CPU's own drawings.
        if (frameOptions.instructions && !counters && drawing.headless)
            instructions = CallgrindFramesInstructions(argv[0], data, drawing, drawing.nullDrawing ? 10 : 3);
        std::printf("  %-22s %7.3f ms a frame (median %.3f, slowest %.3f; %d of %d frames began full)", drawing.name.c_str(),
                    report.values[0], report.values[1], report.values[2], static_cast<int>(report.values[3]),
                    static_cast<int>(report.values[4]));
        if (instructions > 0) std::printf("; %.2f M instructions", instructions / 1e6);
        std::printf("\n");
    }

    }

    if (part("replays")) {
    std::printf("\nReplay checking, null drawing, no frame cap (target 20000 frames per second or more)\n");
    double allFrames = 0, allSeconds = 0;
    for (const std::string& file : replays) {
        std::vector<double> fps, cpuFps;
        double frames = 0;
        bool same = true;
        for (int run = 0; run < runs; ++run) {
            if (!Measure(cpu, [&](Report* r) { return MeasureReplayCheck(data, file, r); }, &report)) break;
            fps.push_back(report.values[0]);
            cpuFps.push_back(report.values[1]);
            frames = report.values[2];
            same = same && report.values[3] == 1;
            peakCheck = std::max(peakCheck, report.peakKilobytes);
        }
        const std::string name = std::filesystem::path(file).filename().string();
        if (fps.empty()) {
            std::printf("  %-34s could not be played\n", name.c_str());
            continue;
        }
        allFrames += frames;
        allSeconds += frames / Median(fps);
        std::printf("  %-34s %6.0f frames: %6.0f frames per second (%6.0f a processor second)%s\n", name.c_str(),
                    frames, Median(fps), Median(cpuFps), same ? "" : "  DIFFERENT END");
    }
    if (allSeconds > 0) std::printf("  %-34s %6.0f frames: %6.0f frames per second\n", "all", allFrames, allFrames / allSeconds);
    }

    if (part("heaviest")) {
    // A whole playback with the software renderer takes a while: three are enough for the least.
    const int playbacks = std::min(runs, 3);
    std::printf("\nThe heaviest frame of each golden run played back, after the stage's first %d frames: each frame's\n"
                "processor time, the least of %d playbacks; its frame of play and the enemy bullets live as it\n"
                "began; the mean frame\n", kSettlingFrames, playbacks);
    void* shared = mmap(nullptr, sizeof(FrameCost) * kPlaybackFrameLimit, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    FrameCost* costs = shared == MAP_FAILED ? nullptr : static_cast<FrameCost*>(shared);
    for (const std::string& file : replays) {
        const std::string name = std::filesystem::path(file).filename().string();
        for (int software = 0; software <= 1 && costs; ++software) {
            // The least of the playbacks, frame by frame: what the frame costs, without what else the machine did.
            std::vector<FrameCost> least;
            bool same = true;
            for (int run = 0; run < playbacks; ++run) {
                if (!Measure(cpu, [&](Report* r) { return MeasureFrameCosts(data, file, software, costs, r); },
                             &report))
                    break;
                const size_t frames = static_cast<size_t>(report.values[0]);
                if (least.empty()) least.assign(costs, costs + frames);
                for (size_t f = 0; f < std::min(frames, least.size()); ++f)
                    least[f].milliseconds = std::min(least[f].milliseconds, costs[f].milliseconds);
                same = same && report.values[1] == 1;
            }
            const char* drawing = software ? "software" : "null drawing";
            if (least.empty()) {
                std::printf("  %-40s %-12s could not be played\n", name.c_str(), drawing);
                continue;
            }
            const FrameCost* heaviest = &least[std::min(least.size() - 1, static_cast<size_t>(kSettlingFrames))];
            double sum = 0;
            for (size_t f = 0; f < least.size(); ++f) {
                sum += least[f].milliseconds;
                if (f >= static_cast<size_t>(kSettlingFrames) && least[f].milliseconds > heaviest->milliseconds)
                    heaviest = &least[f];
            }
            std::printf("  %-40s %-12s %7.3f ms at frame %5d (%4d bullets); mean %.3f ms%s\n", name.c_str(), drawing,
                        heaviest->milliseconds, heaviest->playFrame, heaviest->bullets, sum / least.size(),
                        same ? "" : "  DIFFERENT END");
        }
    }
    if (costs) munmap(shared, sizeof(FrameCost) * kPlaybackFrameLimit);
    }

    if (part("slots")) {
    std::printf("\nLoading all twelve replay slots, each a whole game where there are golden ones (target under 150 ms)\n");
    if (Measure(cpu, [&](Report* r) { return MeasureSlotLoading(replays, std::max(runs, 3), r); }, &report)) {
        peakSlots = report.peakKilobytes;
        std::printf("  %.1f ms the first time, %.1f ms median (%d slots with data)\n", report.values[0],
                    report.values[1], static_cast<int>(report.values[2]));
    } else {
        std::printf("  could not be measured (no golden replays in %s)\n", replayFolder.c_str());
    }
    }

    std::printf("\nPeak memory (resident)\n");
    std::printf("  start-up to the title  %6.1f MB\n", peakStartUp / 1024.0);
    std::printf("  full-pool frames       %6.1f MB\n", peakFrame / 1024.0);
    std::printf("  replay checking        %6.1f MB\n", peakCheck / 1024.0);
    std::printf("  twelve slots loaded    %6.1f MB\n", peakSlots / 1024.0);
    return 0;
}
