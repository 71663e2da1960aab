// Replay checker (a development tool, not part of the game): plays a replay
// file back headless through REPLAY MODE and the game scene, with null
// drawing and no frame cap, and compares where the playback ended with the
// score and stage in the file's trailer; when the replay has recorded states
// beside it (NAME.states, replay_states.h), the whole playback with them.
//
//   replay_check FILE [--data GAMEFOLDER] [--max-frames N] [--states STATES] [--write-states]
//
// FILE is a replay file as the game saves it, or the same gzip-compressed.
// GAMEFOLDER holds the generated png/, se/ and bgm/ (default: this build's).
// N bounds the frames of the game scene the playback may take (default
// 300000: the 200000 recorded words and more).
// STATES names the states file, which must then be there (default: the
// NAME.states beside FILE, when there is one; a player's own replay has none
// and is checked by its trailer alone).
// --write-states writes the playback's states into that file instead of
// comparing with it, and says whether and from which frames they changed;
// a playback that does not end where the trailer says writes nothing.
// Exit code: 0 the playback ends where the trailer says (and agrees with its
// states), 1 it ends elsewhere or its states differ, 2 the file or its
// states cannot be read or written, its playback cannot be set up (the
// scratch folder), or REPLAY MODE shows it as NO DATA, 3 the playback never
// came back to REPLAY MODE.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kept_file.h"
#include "replay_playback.h"
#include "replay_states.h"

namespace {

const char* DifficultyName(int32_t difficulty) {
    static const char* const kNames[4] = {"HEAVEN", "ORIGINAL", "HELL", "DOOM"};
    return difficulty >= 0 && difficulty < 4 ? kNames[difficulty] : "?";
}

const char* WeaponName(int32_t weapon) { return weapon == 0 ? "TRACE" : weapon == 1 ? "FORMATION" : "?"; }

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) fails as on a full disk and
    // is said, rather than ending the run half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string file, data = DefaultGameFolder(), statesPath;
    long maxFrames = kPlaybackFrameLimit;
    bool usage = false, writeStates = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--max-frames") && i + 1 < argc) maxFrames = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--states") && i + 1 < argc) statesPath = argv[++i];
        else if (!std::strcmp(argv[i], "--write-states")) writeStates = true;
        else if (file.empty() && argv[i][0] != '-') file = argv[i];
        else usage = true;
    }
    if (usage || file.empty() || maxFrames <= 0) {
        std::fprintf(stderr, "usage: %s FILE [--data GAMEFOLDER] [--max-frames N] [--states STATES] [--write-states]\n",
                     argv[0]);
        return 2;
    }
    std::string text, why;
    if (!ReadReplayText(file, &text, &why)) {
        std::fprintf(stderr, "%s: cannot read the file (%s)\n", file.c_str(), why.c_str());
        return 2;
    }

    // The recorded states, when there are any to compare with.
    const bool statesNamed = !statesPath.empty();
    if (!statesNamed) statesPath = StatesPathFor(file);
    RecordedStates recorded;
    bool haveRecorded = false;
    std::string statesText;
    const KeptFileRead read = ReadKeptFile(statesPath, kLongestStatesFile, &statesText, &why);
    if (read == KeptFileReadWhole) {
        std::string error;
        if (!ParseStates(statesText, &recorded, &error)) {
            if (!writeStates) {
                std::fprintf(stderr, "%s: not a states file (%s)\n", statesPath.c_str(), error.c_str());
                return 2;
            }
        } else {
            haveRecorded = true;
        }
    } else if (read == KeptFileRefused || (statesNamed && !writeStates)) {
        // Not waited on, not read past its bound, and not written over.
        std::fprintf(stderr, "%s: cannot read the states (%s)\n", statesPath.c_str(), why.c_str());
        return 2;
    }
    const bool recordStates = haveRecorded || writeStates;

    StatesRecorder recorder(haveRecorded && !writeStates ? recorded.interval : kStatesInterval,
                            haveRecorded && !writeStates ? recorded.poolStride : kStatesPoolStride);
    PlaybackResult result;
    PlaybackOptions options;
    options.maxFrames = maxFrames;
    if (recordStates) options.onFrame = [&recorder](long frame) { recorder.Frame(frame); };
    const int played = PlayBackReplay(text, data, &result, options);
    if (!result.problem.empty()) {
        std::fprintf(stderr, "%s: cannot play it back: %s\n", file.c_str(), result.problem.c_str());
        return 2;
    }
    if (writeStates) std::printf("%s: ", file.c_str());
    else std::printf("%s\n", file.c_str());
    if (result.listed == 0) {
        std::printf("  REPLAY MODE shows it as NO DATA: not a replay it can play\n");
        return 2;
    }
    recorder.Finish(result.frames, result.playFrames, result.score, result.stage);
    StatesDifference difference;
    if (haveRecorded) difference = CompareStates(recorded, recorder.states());
    const bool endsAsSaved = played == 0 && result.score == result.trailerScore && result.stage == result.trailerStage;

    // One line a replay, so a rewrite of them all reads as a list of what changed.
    if (writeStates) {
        if (!endsAsSaved) {
            std::printf("the playback does not end where the run ended (score %d, stage %d; the trailer says %d, %d):"
                        " no states written, the run must be recorded again\n",
                        result.score, result.stage, result.trailerScore, result.trailerStage);
            return played != 0 ? 3 : 1;
        }
        if (haveRecorded && difference.same) {
            std::printf("states unchanged\n");
            return 0;
        }
        if (!WriteKeptFile(statesPath, FormatStates(recorder.states()), &why)) {
            std::printf("cannot write %s (%s): the states are as they were\n", statesPath.c_str(), why.c_str());
            return 2;
        }
        if (haveRecorded)
            std::printf("states CHANGED from frame %ld (frames %ld to %ld differ first, in: %s), written to %s\n",
                        difference.firstFrame, difference.firstFrame, difference.lastFrame, difference.parts.c_str(),
                        statesPath.c_str());
        else
            std::printf("states new, written to %s\n", statesPath.c_str());
        return 0;
    }

    std::printf("  trailer:  score %d, stage %d (%s, %s, %s)\n", result.trailerScore, result.trailerStage,
                DifficultyName(result.trailerDifficulty), WeaponName(result.trailerWeapon),
                result.trailerTraining == 1 ? "training" : "arcade");
    const double fps = result.seconds > 0 ? result.frames / result.seconds : 0;
    const double cpuFps = result.cpuSeconds > 0 ? result.frames / result.cpuSeconds : 0;
    std::printf("  frames:   %ld played (%d of play) in %.3f s, %.0f frames per second (%.0f a processor second)\n",
                result.frames, result.playFrames, result.seconds, fps, cpuFps);
    int status = 0;
    if (haveRecorded) {
        if (difference.same) {
            std::printf("  states:   as recorded, %zu lines to frame %ld\n", recorded.lines.size(), recorded.frames);
        } else {
            std::printf("  DIFFERENT: %s\n", difference.message.c_str());
            status = 1;
        }
    }
    if (played != 0) {
        std::printf("  the playback never came back to REPLAY MODE\n");
        return 3;
    }
    std::printf("  playback: score %d, stage %d\n", result.score, result.stage);
    if (!endsAsSaved) {
        std::printf("  DIFFERENT: the playback does not end where the run ended\n");
        return 1;
    }
    if (status == 0) std::printf("  OK\n");
    return status;
}
