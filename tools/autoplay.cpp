// The autoplayer (a development tool, not part of the game): finds a real
// run through a stage, or a whole ARCADE game, by searching the game itself,
// and saves it as an ordinary replay file through the RESULT screen, exactly
// as a player's run is saved.
//
// Each attempt is a fresh process playing from process start through the
// front end, headless, with null drawing and no frame cap; in the game it
// replays the words found so far and then searches on (autoplay_search.h).
// When the search finds itself cornered (every choice without a bomb is hit
// within its look-ahead), the attempt stops and the next one starts a little
// earlier, searching harder there; after a few such retries the best way
// through (a bomb, or the hit) is taken and the search goes on.
//
//   autoplay RUN OPTIONS [SEARCH OPTIONS] --out FILE
//   autoplay --list FOLDER        the runs of FOLDER/autoplay-runs.txt
//   autoplay --all FOLDER [NAME...] [--parallel N] [SEARCH OPTIONS]
//                                 finds those runs (or the named ones) into FOLDER/NAME.dat.gz,
//                                 N of them at a time
//
// Run options: --stage N (a training run of stage 1-5 from STAGE SELECT),
// --hidden (the hidden stage; with --difficulty hell or doom), --arcade
// (ARCADE from stage 1), --end-stage N (ARCADE: give up on reaching stage
// N; without it the run plays to the ending), --continue (ARCADE: YES on the
// continue screen; such a run cannot be saved), --difficulty
// heaven|original|hell|doom, --weapon trace|formation, --auto-guard on|off,
// --ship-color N (0-4), --bullet-color N (0-3), --buttons S,B,F (the SHOT,
// BOMB and FULL AUTO buttons, 0-7 but 3, which stays PAUSE).
// Search options: --seed N, --tries N (seeds N, N+1, ... until one finds
// the run), --copy snapshot|fork (how a branch copies the game: an
// in-memory snapshot, the default, or a fork), --jobs N (forked branches at
// a time; more than 1 means forks), --step N and --horizon N (frames of play
// a decision holds and looks ahead), --retries N (at a cornered stretch),
// --max-attempts N, --max-play-frames N, --data GAMEFOLDER.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay_branches.h"
#include "autoplay_pilot.h"
#include "autoplay_route.h"
#include "autoplay_search.h"
#include "autoplay_snapshot.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "platform/headless.h"
#include "replay_playback.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "support/state_hash.h"
#include "temporary_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Processor time of this process and every process it has waited for.
double ProcessorSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                 usage.ru_stime.tv_usec * 1e-6;
    }
    return total;
}

// --- What is asked for ---------------------------------------------------------------

struct RunSpec {
    RunOptions run;
    SearchSettings search;
    int tries = 1;
    int retries = 6;
    int maxAttempts = 2000;
    int maxPlayFrames = 0;  // 0: by the run (a stage, or a whole game)
    int copy = -1;          // how branches copy the game: -1 snapshots, or forks with --jobs
    std::string data;
    std::string out;
};

const char* const kDifficultyNames[4] = {"heaven", "original", "hell", "doom"};
const char* const kWeaponNames[2] = {"trace", "formation"};

int IndexOf(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == names[i]) return i;
    return -1;
}

bool ParseInt(const std::string& text, int low, int high, int* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) return false;
    *value = static_cast<int>(parsed);
    return true;
}

// Reads run and search options; false (with a message) on anything else.
bool ParseOptions(const std::vector<std::string>& args, RunSpec* spec, std::string* error) {
    RunOptions& run = spec->run;
    SearchSettings& search = spec->search;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : "";
        auto number = [&](int low, int high, int* out) {
            if (!hasValue || !ParseInt(value, low, high, out)) {
                *error = a + " wants a number from " + std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--stage") {
            run.training = 1;
            if (!number(1, 5, &run.stage)) return false;
        } else if (a == "--hidden") {
            run.training = 1;
            run.stage = StageNumberHidden;
        } else if (a == "--arcade") {
            run.training = 0;
        } else if (a == "--end-stage") {
            if (!number(1, 5, &run.endStage)) return false;
        } else if (a == "--continue") {
            run.continues = 1;
        } else if (a == "--difficulty" && hasValue && IndexOf(kDifficultyNames, 4, value) >= 0) {
            run.difficulty = IndexOf(kDifficultyNames, 4, value);
            ++i;
        } else if (a == "--weapon" && hasValue && IndexOf(kWeaponNames, 2, value) >= 0) {
            run.weapon = IndexOf(kWeaponNames, 2, value);
            ++i;
        } else if (a == "--auto-guard" && hasValue && (value == "on" || value == "off")) {
            run.autoGuard = value == "on" ? 1 : 0;
            ++i;
        } else if (a == "--ship-color") {
            if (!number(0, 4, &run.colors[0])) return false;
        } else if (a == "--bullet-color") {
            if (!number(0, 3, &run.colors[1])) return false;
        } else if (a == "--buttons" && hasValue) {
            int b[3];
            if (std::sscanf(value.c_str(), "%d,%d,%d", &b[0], &b[1], &b[2]) != 3 || b[0] == b[1] || b[0] == b[2] ||
                b[1] == b[2]) {
                *error = "--buttons wants three different buttons 0-7, e.g. 1,0,2";
                return false;
            }
            for (int k = 0; k < 3; ++k) {
                // PAUSE stays on button 3: a paused run cannot be saved.
                if (b[k] < 0 || b[k] > 7 || b[k] == 3) {
                    *error = "--buttons: buttons 0-7 other than 3 (PAUSE)";
                    return false;
                }
                run.buttons[k] = 0x10 << b[k];
            }
            ++i;
        } else if (a == "--seed") {
            int seed;
            if (!number(0, 1 << 30, &seed)) return false;
            search.seed = static_cast<uint64_t>(seed);
        } else if (a == "--tries") {
            if (!number(1, 1000, &spec->tries)) return false;
        } else if (a == "--jobs") {
            if (!number(1, 64, &search.jobs)) return false;
        } else if (a == "--step") {
            if (!number(1, 60, &search.step)) return false;
        } else if (a == "--horizon") {
            if (!number(4, 600, &search.horizon)) return false;
        } else if (a == "--retries") {
            if (!number(0, 50, &spec->retries)) return false;
        } else if (a == "--max-attempts") {
            if (!number(1, 100000, &spec->maxAttempts)) return false;
        } else if (a == "--max-play-frames") {
            if (!number(1, kReplayInputCount, &spec->maxPlayFrames)) return false;
        } else if (a == "--copy" && hasValue && (value == "fork" || value == "snapshot")) {
            spec->copy = value == "fork" ? BranchCopyFork : BranchCopySnapshot;
            ++i;
        } else if (a == "--data" && hasValue) {
            spec->data = value;
            ++i;
        } else if (a == "--out" && hasValue) {
            spec->out = value;
            ++i;
        } else {
            *error = "unknown option or value: " + a;
            return false;
        }
    }
    if (run.stage == StageNumberHidden && run.difficulty < DifficultyHell) {
        *error = "--hidden is played on HELL or DOOM (--difficulty hell|doom)";
        return false;
    }
    if (run.training == 1 && (run.endStage != 0 || run.continues != 0)) {
        *error = "--end-stage and --continue are for --arcade runs";
        return false;
    }
    if (spec->copy < 0) spec->copy = search.jobs > 1 ? BranchCopyFork : BranchCopySnapshot;
    search.shotButton = run.buttons[0];
    search.bombButton = run.buttons[1];
    search.fullAutoButton = run.buttons[2];
    return true;
}

// The command line that finds the run again.
std::string DescribeOptions(const RunSpec& spec) {
    const RunOptions& r = spec.run;
    std::string text;
    if (r.training == 0) text += "--arcade";
    else if (r.stage == StageNumberHidden) text += "--hidden";
    else text += "--stage " + std::to_string(r.stage);
    if (r.endStage) text += " --end-stage " + std::to_string(r.endStage);
    if (r.continues) text += " --continue";
    text += std::string(" --difficulty ") + kDifficultyNames[r.difficulty] + " --weapon " + kWeaponNames[r.weapon];
    if (r.autoGuard == 0) text += " --auto-guard off";
    if (r.colors[0]) text += " --ship-color " + std::to_string(r.colors[0]);
    if (r.colors[1]) text += " --bullet-color " + std::to_string(r.colors[1]);
    if (r.buttons[0] != 0x10 || r.buttons[1] != 0x20 || r.buttons[2] != 0x40) {
        auto button = [](int mask) { return std::to_string(__builtin_ctz(mask) - 4); };
        text += " --buttons " + button(r.buttons[0]) + "," + button(r.buttons[1]) + "," + button(r.buttons[2]);
    }
    const SearchSettings& s = spec.search;
    if (s.step != SearchSettings{}.step) text += " --step " + std::to_string(s.step);
    if (s.horizon != SearchSettings{}.horizon) text += " --horizon " + std::to_string(s.horizon);
    if (spec.retries != RunSpec{}.retries) text += " --retries " + std::to_string(spec.retries);
    text += " --seed " + std::to_string(s.seed);
    return text;
}

// --- One attempt, in a process of its own ----------------------------------------------

constexpr int kPlanLimit = kReplayInputCount + 64;
constexpr int kMaxStageMarks = 32;

enum AttemptStatus : int32_t {
    AttemptRunning = 0,
    AttemptFinished = 1,  // through the RESULT screen
    AttemptCornered = 2,  // stopped where the search was cornered; the plan holds its best way on
    AttemptFailed = 3,    // the run went wrong (see the message)
};

struct StageMark {
    int32_t stage, frameIndex;
    double seconds;  // into the attempt
};

// Shared between the finder and its attempt.
struct AttemptShared {
    int32_t status;
    int32_t corneredAt;
    int32_t planLength;
    int64_t gameFrames, branchFrames, branches, decisions, forkedDecisions, corneredDecisions;
    int32_t score;       // as the last frame of the game began: what a playback reads
    int32_t savedScore;  // as RESULT saved it
    int32_t stage, misses, guards, bombsLaunched, continuesUsed, clears, playFrames, saved, difficulty,
        weapon, training;
    int32_t markCount;
    StageMark marks[kMaxStageMarks];
    double seconds;
    char message[256];
    char bosses[1024];  // how the bosses' bars went
    int32_t plan[kPlanLimit];
    uint8_t effort[kPlanLimit];
};

const char* StageName(int stage) {
    static char text[24];
    if (stage == StageNumberHidden) return "hidden stage";
    std::snprintf(text, sizeof text, "stage %d", stage);
    return text;
}

constexpr int32_t kLastStage = 5;

// An ARCADE run giving up that has not lost every life in this many frames of play never will.
constexpr int kGiveUpFrames = 20000;

// Frames of play between two progress lines.
constexpr int kProgressEvery = 1000;

int PlayFrameLimit(const RunSpec& spec) {
    if (spec.maxPlayFrames > 0) return spec.maxPlayFrames;
    // A stage with its boss's every bar timed out lasts well under this; a
    // whole game fits in the replay.
    return spec.run.training == 1 ? 40000 : kReplayInputCount;
}

// How the branches copy the game, for the progress lines.
std::string CopyDescription() {
    if (GetBranchCopy() != BranchCopySnapshot) return ", forked";
    char text[64];
    std::snprintf(text, sizeof text, ", snapshots of %.1f MB", SnapshotBytes() / 1048576.0);
    return text;
}

void WriteConfig(const RunOptions& run) {
    std::ofstream("config.dat") << run.buttons[0] << " " << run.buttons[1] << " " << run.buttons[2] << " " << 128
                                << " " << run.autoGuard << " 100 1 " << run.colors[0] << " " << run.colors[1] << " ";
}

void Fail(AttemptShared* shared, const std::string& message) {
    shared->status = AttemptFailed;
    std::snprintf(shared->message, sizeof shared->message, "%s", message.c_str());
}

void RunAttempt(const RunSpec& spec, AttemptShared* shared) {
    const Clock::time_point start = Clock::now();
    SetBranchCopy(spec.copy);
    if (GetBranchCopy() == BranchCopySnapshot) PrepareSnapshots();
    const std::string folder = MakeScratchFolder(spec.data);
    if (folder.empty()) return Fail(shared, "cannot make a scratch folder");
    std::filesystem::current_path(folder);
    WriteConfig(spec.run);

    platformSeams.headless = 1;
    platformSeams.nullDrawing = 1;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = "none";

    static FrontEndRoute route;
    route.run = &spec.run;
    static std::vector<int32_t> plan;
    plan.assign(shared->plan, shared->plan + shared->planLength);
    const int frameLimit = PlayFrameLimit(spec);
    int32_t lastStage = -1, lastClear = 0;
    uint64_t expectedHash = 0;
    int hashIndex = -1;
    long pumps = 0;
    ShipWatch watch;
    int watching = 0, checkedSelects = 0, giveUpFrom = -1;
    // The phase each boss and mid-boss was in, by serial: what became of its bars.
    std::map<int32_t, int32_t> bossPhases;
    int lastProgress = static_cast<int>(plan.size()) / kProgressEvery;

    platformSeams.onPump = [&]() -> int {
        if (InBranch()) {
            PumpBranch();
            return 0;
        }
        if (++pumps > 4L * kPlanLimit) {
            Fail(shared, "the run never ended");
            return 1;
        }
        // Saved and gone on: to the ranking after ARCADE, to STAGE SELECT after training.
        if (route.resultSeen && scene != SceneResult) {
            shared->status = AttemptFinished;
            return 1;
        }
        int play = 0;
        int word = route.Input(scene, &play);
        if (scene == SceneGame) {
            shared->gameFrames += 1;
            // Each stage as it begins (RunGameScene sets the first one after its first pump).
            if (stageState.stage != lastStage && stageState.stage != 0 && shared->markCount < kMaxStageMarks) {
                shared->marks[shared->markCount++] = {stageState.stage, currentReplay.frameIndex, SecondsSince(start)};
                lastStage = stageState.stage;
            }
            if (stageClearPanel.stageClear == 1 && lastClear == 0) shared->clears += 1;
            if (!watching) watch.Start();
            watching = 1;
            watch.Update();
            for (const Enemy& e : enemyPool) {
                if (e.active != 1 || e.enemyClass == EnemyClassRegular) continue;
                auto known = bossPhases.find(e.serial);
                if (known != bossPhases.end() && known->second == e.phase) continue;
                if (known != bossPhases.end() || e.phase != EnemyPhaseEntry) {
                    const size_t used = std::strlen(shared->bosses);
                    std::snprintf(shared->bosses + used, sizeof shared->bosses - used, " %d:%d%s@%d", e.enemyType,
                                  e.phase, e.timedOut ? "(timed out)" : "", currentReplay.frameIndex);
                }
                bossPhases[e.serial] = e.phase;
            }
            shared->guards = watch.guards;
            shared->bombsLaunched = watch.bombsLaunched;
            lastClear = stageClearPanel.stageClear;
            shared->score = player.score;
            shared->stage = stageState.stage;
            shared->misses = player.missCount;
            shared->continuesUsed = player.continuesUsed;
            shared->playFrames = currentReplay.frameIndex;
            shared->difficulty = stageState.difficulty;
            shared->weapon = player.weapon;
            shared->training = stageState.trainingMode;
        }
        // The last stage's clear sets the stage reached (6, or 7 after the extra boss) as it leaves the game.
        if (scene == SceneEnding || scene == SceneGameOver) shared->stage = stageState.stage;
        if (scene == SceneResult) shared->savedScore = player.score;
        if (play && !checkedSelects) {
            // The selects must have chosen the run asked for.
            checkedSelects = 1;
            const int32_t wantStage = spec.run.training == 1 ? spec.run.stage : 1;
            if (stageState.stage != wantStage || stageState.difficulty != spec.run.difficulty ||
                player.weapon != spec.run.weapon || stageState.trainingMode != spec.run.training) {
                Fail(shared, "the selects chose " + std::string(StageName(stageState.stage)) + ", difficulty " +
                                 std::to_string(stageState.difficulty) + ", weapon " + std::to_string(player.weapon) +
                                 ", training " + std::to_string(stageState.trainingMode));
                return 1;
            }
        }
        if (play) {
            const int index = currentReplay.frameIndex;
            if (index == hashIndex) {
                // The run must be where its chosen branch was.
                if (HashGameState() != expectedHash) {
                    Fail(shared, "frame " + std::to_string(index) + ": the run left the branch it chose");
                    return 1;
                }
                hashIndex = -1;
            }
            if (index >= frameLimit) {
                Fail(shared, "no end after " + std::to_string(frameLimit) + " frames of play");
                return 1;
            }
            const bool giveUp = spec.run.training == 0 && spec.run.endStage > 0 &&
                                stageState.stage >= spec.run.endStage && stageState.stage <= 5;
            route.giveUp = giveUp ? 1 : 0;
            if (giveUp && giveUpFrom < 0) giveUpFrom = index;
            if (giveUp && index - giveUpFrom > kGiveUpFrames) {
                Fail(shared, "nothing in " + std::string(StageName(stageState.stage)) + " could end the run");
                return 1;
            }
            // The last clear of the run ends on a frame whose score no playback can read
            // (the game is reset in it, or leaves for the ending): nothing may score then.
            const bool lastClear = stageClearPanel.stageClear == 1 &&
                                   (spec.run.training == 1 || stageState.stage == kLastStage);
            if (static_cast<size_t>(index) >= plan.size()) {
                if (giveUp || lastClear) {
                    plan.push_back(PilotWord(spec.search, giveUp, lastClear));
                } else {
                    DecisionInfo info;
                    if (DecideWords(spec.search, shared->effort[index], &plan, &info)) return 0;  // a branch
                    shared->decisions += 1;
                    shared->forkedDecisions += info.forked;
                    shared->branches += info.branches;
                    shared->branchFrames += info.branchFrames;
                    if (info.hashIndex >= 0) {
                        expectedHash = info.expectedHash;
                        hashIndex = info.hashIndex;
                    }
                    if (index / kProgressEvery != lastProgress) {
                        lastProgress = index / kProgressEvery;
                        std::fprintf(stderr, "    frame %6d, %s, score %9d, misses %d, bombs %d: %.0f s (%.0f s of"
                                     " processor), %" PRId64 " branches%s\n", index, StageName(stageState.stage),
                                     player.score, player.missCount, player.bombs, SecondsSince(start),
                                     ProcessorSeconds(), shared->branches, CopyDescription().c_str());
                    }
                    if (info.cornered) {
                        shared->corneredDecisions += 1;
                        shared->corneredAt = index;
                        shared->status = AttemptCornered;
                        return 1;
                    }
                }
            }
            word = plan[index];
        }
        platformSeams.inputWord = word;
        return 0;
    };
    WinMain();
    if (InBranch()) _exit(0);  // never: a branch ends in FinishBranch

    const size_t length = std::min(plan.size(), static_cast<size_t>(kPlanLimit));
    std::copy(plan.begin(), plan.begin() + length, shared->plan);
    shared->planLength = static_cast<int32_t>(length);
    if (shared->status == AttemptFinished) {
        std::string text;
        if (ReadReplayText("Replay/replay1.dat", &text)) {
            shared->saved = 1;
            if (!WriteCompressedText(spec.out + ".part", text)) Fail(shared, "cannot write " + spec.out + ".part");
        }
    }
    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    shared->seconds = SecondsSince(start);
}

// --- Finding a run ----------------------------------------------------------------------

struct Totals {
    int attempts = 0;
    int64_t frames = 0, branches = 0;
    double seconds = 0;
};

bool GoalMet(const RunSpec& spec, const AttemptShared& a, std::string* why) {
    if (a.difficulty != spec.run.difficulty || a.weapon != spec.run.weapon || a.training != spec.run.training) {
        *why = "the selects chose another run";
        return false;
    }
    if (a.continuesUsed > 0) {
        *why = "the run took a continue: the RESULT screen saves no replay of it";
        return false;
    }
    if (a.saved != 1) {
        *why = "the RESULT screen saved nothing";
        return false;
    }
    if (a.savedScore != a.score) {
        *why = "points were scored in the run's last frame, where no playback can read them";
        return false;
    }
    if (spec.run.training == 1 && a.clears < 1) {
        *why = "the stage was not cleared";
        return false;
    }
    if (spec.run.training == 0 && spec.run.endStage > 0 && a.stage < spec.run.endStage) {
        *why = "the run ended before stage " + std::to_string(spec.run.endStage);
        return false;
    }
    if (spec.run.training == 0 && spec.run.endStage == 0 && a.stage < StageNumberAllCleared) {
        *why = "the run ended before the ending";
        return false;
    }
    return true;
}

// Finds the run with one seed; 0 when it was found and saved into spec.out.
int FindWithSeed(const RunSpec& spec, Totals* totals, Clock::time_point started) {
    void* memory = mmap(nullptr, sizeof(AttemptShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return 2;
    AttemptShared* shared = static_cast<AttemptShared*>(memory);
    std::vector<int32_t> plan;
    std::vector<uint8_t> effort(kPlanLimit, 0);
    int regionRetries = 0, regionEnd = -1;
    // When each stage was first reached, for the wall time per stage.
    std::map<int, double> reachedAt;
    int result = 1;

    for (int attempt = 1; attempt <= spec.maxAttempts; ++attempt) {
        std::memset(shared, 0, offsetof(AttemptShared, plan));
        std::copy(plan.begin(), plan.end(), shared->plan);
        shared->planLength = static_cast<int32_t>(plan.size());
        std::copy(effort.begin(), effort.end(), shared->effort);
        std::fflush(nullptr);
        const double attemptStart = SecondsSince(started);
        const pid_t finder = getpid();
        const pid_t child = fork();
        if (child < 0) break;
        if (child == 0) {
            // An attempt never outlives the search that started it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != finder) _exit(1);
            RunAttempt(spec, shared);
            std::fflush(nullptr);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        totals->attempts += 1;
        totals->frames += shared->gameFrames + shared->branchFrames;
        totals->branches += shared->branches;
        // A stage's time runs from when the search first reached it (its
        // attempt's own frames of replaying the words found are counted in).
        for (int m = 0; m < shared->markCount; ++m)
            if (!reachedAt.count(shared->marks[m].stage))
                reachedAt[shared->marks[m].stage] = attemptStart + shared->marks[m].seconds;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "  attempt %d ended abnormally\n", attempt);
            break;
        }
        const AttemptShared& a = *shared;
        if (a.status == AttemptCornered) {
            const int at = a.corneredAt;
            if (at > regionEnd) regionRetries = 0;
            regionRetries += 1;
            if (regionRetries <= spec.retries) {
                // Back a little further each time, and search harder from there.
                const int back = std::min(spec.search.step * 4 * regionRetries, 320);
                const int from = std::max(at - back, 0);
                plan.assign(a.plan, a.plan + std::min(from, a.planLength));
                const int until = std::min(at + spec.search.horizon, kPlanLimit);
                for (int f = from; f < until; ++f)
                    effort[f] = static_cast<uint8_t>(std::max<int>(effort[f], regionRetries));
                regionEnd = std::max(regionEnd, until);
                std::fprintf(stderr, "  attempt %d: cornered at frame %d (%s, score %d); retry %d from frame %d\n",
                             attempt, at, StageName(a.stage), a.score, regionRetries, from);
            } else {
                // No way round: take the best way through and go on.
                plan.assign(a.plan, a.plan + a.planLength);
                std::fprintf(stderr, "  attempt %d: cornered at frame %d (%s) after %d retries: taking it\n", attempt,
                             at, StageName(a.stage), spec.retries);
                regionRetries = 0;
                regionEnd = -1;
            }
            continue;
        }
        if (a.status == AttemptFinished) {
            std::string why;
            if (GoalMet(spec, a, &why)) {
                std::error_code error;
                std::filesystem::rename(spec.out + ".part", spec.out, error);
                if (error) {
                    std::fprintf(stderr, "  cannot write %s\n", spec.out.c_str());
                    break;
                }
                reachedAt[1000] = SecondsSince(started);
                std::printf("found: %s\n", DescribeOptions(spec).c_str());
                std::printf("  %d frames of play, score %d, %s, misses %d, bombs %d, AUTO GUARD %d; saved as %s\n",
                            a.playFrames, a.score,
                            a.training == 1 ? StageName(a.stage) : ("ARCADE to " + std::string(StageName(a.stage))).c_str(),
                            a.misses, a.bombsLaunched, a.guards, spec.out.c_str());
                std::printf("  bosses (type:phase@frame):%s\n", a.bosses);
                std::printf("  %" PRId64 " decisions (%" PRId64 " with branches, %" PRId64 " cornered) in the last attempt\n",
                            a.decisions, a.forkedDecisions, a.corneredDecisions);
                std::printf("  wall time per stage:");
                for (auto it = reachedAt.begin(); it != reachedAt.end(); ++it) {
                    auto next = std::next(it);
                    if (next == reachedAt.end()) break;
                    std::printf(" %s %.1f s;", StageName(it->first), next->second - it->second);
                }
                std::printf("\n");
                result = 0;
            } else {
                std::fprintf(stderr, "  attempt %d: %s (score %d, %s)\n", attempt, why.c_str(), a.score,
                             StageName(a.stage));
            }
            std::remove((spec.out + ".part").c_str());
            break;
        }
        std::fprintf(stderr, "  attempt %d failed: %s\n", attempt, a.message);
        break;
    }
    munmap(memory, sizeof(AttemptShared));
    return result;
}

int Find(RunSpec spec) {
    const Clock::time_point started = Clock::now();
    Totals totals;
    int result = 1;
    const uint64_t firstSeed = spec.search.seed;
    for (int t = 0; t < spec.tries && result != 0; ++t) {
        spec.search.seed = firstSeed + t;
        std::fprintf(stderr, "searching: %s\n", DescribeOptions(spec).c_str());
        result = FindWithSeed(spec, &totals, started);
    }
    totals.seconds = SecondsSince(started);
    const double processor = ProcessorSeconds();
    std::printf("  %d attempts, %" PRId64 " branches, %" PRId64 " frames simulated in %.1f s (%.1f s of processor):"
                " %.0f frames per second\n",
                totals.attempts, totals.branches, totals.frames, totals.seconds, processor,
                totals.seconds > 0 ? totals.frames / totals.seconds : 0);
    if (result != 0) std::printf("not found: %s\n", DescribeOptions(spec).c_str());
    return result;
}

// --- The runs kept in a folder ---------------------------------------------------------------

struct NamedRun {
    std::string name;
    std::vector<std::string> args;
};

// FOLDER/autoplay-runs.txt: a run a line, its name and then its options; # starts a comment.
bool ReadRunTable(const std::string& folder, std::vector<NamedRun>* runs) {
    std::ifstream in(folder + "/autoplay-runs.txt");
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        NamedRun run;
        if (!(words >> run.name)) continue;
        std::string word;
        while (words >> word) run.args.push_back(word);
        runs->push_back(run);
    }
    return true;
}

// Finds every run, parallel of them at a time (each in a process of its
// own, its report printed whole when it is done); returns the runs not found.
int FindAll(const std::vector<std::pair<std::string, RunSpec>>& runs, int parallel) {
    int failures = 0;
    if (parallel <= 1) {
        for (const auto& [name, spec] : runs) {
            std::printf("%s\n", name.c_str());
            std::fflush(stdout);
            failures += Find(spec) != 0;
        }
        return failures;
    }
    std::map<pid_t, std::pair<std::string, std::string>> running;  // name, report file
    // The reports wait in a folder gone however the run ends.
    const std::string reports = MakeTemporaryFolder("tarn-autoplay");
    if (reports.empty()) return static_cast<int>(runs.size());
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
            std::string pattern = reports + "/report-XXXXXX";
            const int fd = mkstemp(pattern.data());
            if (fd < 0) {
                failures += static_cast<int>(runs.size() - next);
                next = runs.size();
                break;
            }
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                dup2(fd, 1);
                dup2(fd, 2);
                const int found = Find(runs[next].second);
                std::fflush(nullptr);
                _exit(found == 0 ? 0 : 1);
            }
            close(fd);
            running[child] = {runs[next].first, pattern};
            ++next;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        std::printf("%s\n", it->second.first.c_str());
        std::ifstream report(it->second.second);
        std::string line;
        while (std::getline(report, line)) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        std::remove(it->second.second.c_str());
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        running.erase(it);
    }
    RemoveTemporaryFolder(reports);
    return failures;
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--stage N | --hidden | --arcade [--end-stage N] [--continue]]\n"
                 "          [--difficulty heaven|original|hell|doom] [--weapon trace|formation] [--auto-guard on|off]\n"
                 "          [--ship-color N] [--bullet-color N] [--buttons S,B,F]\n"
                 "          [--seed N] [--tries N] [--jobs N] [--step N] [--horizon N] [--retries N]\n"
                 "          [--data GAMEFOLDER] --out FILE\n"
                 "       %s --list FOLDER\n"
                 "       %s --all FOLDER [NAME...] [--parallel N] [--jobs N] [--data GAMEFOLDER]\n",
                 self, self, self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string data = DefaultGameFolder();
    if (!args.empty() && (args[0] == "--list" || args[0] == "--all")) {
        if (args.size() < 2) return Usage(argv[0]);
        const std::string folder = std::filesystem::absolute(args[1]).string();
        std::vector<NamedRun> runs;
        if (!ReadRunTable(folder, &runs)) {
            std::fprintf(stderr, "cannot read %s/autoplay-runs.txt\n", folder.c_str());
            return 2;
        }
        // The rest: names to find, options for every run (--jobs, --data), and --parallel.
        std::vector<std::string> names, shared;
        int parallel = 1;
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--parallel" && i + 1 < args.size() && ParseInt(args[i + 1], 1, 64, &parallel)) {
                ++i;
            } else if (args[i].starts_with("--")) {
                shared.push_back(args[i]);
                if (i + 1 < args.size()) shared.push_back(args[++i]);
            } else {
                names.push_back(args[i]);
            }
        }
        std::vector<std::pair<std::string, RunSpec>> chosen;
        for (const NamedRun& named : runs) {
            if (!names.empty() && std::find(names.begin(), names.end(), named.name) == names.end()) continue;
            RunSpec spec;
            spec.data = data;
            std::vector<std::string> all = named.args;
            all.insert(all.end(), shared.begin(), shared.end());
            all.push_back("--out");
            all.push_back(folder + "/" + named.name + ".dat.gz");
            std::string error;
            if (!ParseOptions(all, &spec, &error)) {
                std::fprintf(stderr, "%s: %s\n", named.name.c_str(), error.c_str());
                return 2;
            }
            spec.data = std::filesystem::absolute(spec.data).string();
            if (args[0] == "--list") std::printf("%-34s %s\n", named.name.c_str(), DescribeOptions(spec).c_str());
            else chosen.emplace_back(named.name, spec);
        }
        if (args[0] == "--list") return 0;
        const int failures = FindAll(chosen, parallel);
        std::printf("%d runs found, %d not found\n", static_cast<int>(chosen.size()) - failures, failures);
        return failures == 0 ? 0 : 1;
    }
    RunSpec spec;
    spec.data = data;
    std::string error;
    if (!ParseOptions(args, &spec, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return Usage(argv[0]);
    }
    if (spec.out.empty()) return Usage(argv[0]);
    spec.out = std::filesystem::absolute(spec.out).string();
    spec.data = std::filesystem::absolute(spec.data).string();
    return Find(spec);
}
