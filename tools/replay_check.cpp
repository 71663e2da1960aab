// Replay checker (a development tool, not part of the game): plays a replay
// file back headless through REPLAY MODE and the game scene, with null
// drawing and no frame cap, and compares where the playback ended with the
// score and stage in the file's trailer.
//
//   replay_check FILE [--data GAMEFOLDER] [--max-frames N]
//
// FILE is a replay file as the game saves it, or the same gzip-compressed.
// GAMEFOLDER holds the generated png/, se/ and bgm/ (default: this build's).
// N bounds the frames of the game scene the playback may take (default
// 300000: the 200000 recorded words and more).
// Exit code: 0 the playback ends where the trailer says, 1 it ends
// elsewhere, 2 the file cannot be read or REPLAY MODE shows it as NO DATA,
// 3 the playback never came back to REPLAY MODE.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "replay_playback.h"

namespace {

const char* DifficultyName(int32_t difficulty) {
    static const char* const kNames[4] = {"HEAVEN", "ORIGINAL", "HELL", "DOOM"};
    return difficulty >= 0 && difficulty < 4 ? kNames[difficulty] : "?";
}

const char* WeaponName(int32_t weapon) { return weapon == 0 ? "TRACE" : weapon == 1 ? "FORMATION" : "?"; }

}  // namespace

int main(int argc, char** argv) {
    std::string file, data = DefaultGameFolder();
    long maxFrames = kPlaybackFrameLimit;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--max-frames") && i + 1 < argc) maxFrames = std::atol(argv[++i]);
        else if (file.empty() && argv[i][0] != '-') file = argv[i];
        else usage = true;
    }
    if (usage || file.empty() || maxFrames <= 0) {
        std::fprintf(stderr, "usage: %s FILE [--data GAMEFOLDER] [--max-frames N]\n", argv[0]);
        return 2;
    }
    std::string text;
    if (!ReadReplayText(file, &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", file.c_str());
        return 2;
    }

    PlaybackResult result;
    PlaybackOptions options;
    options.maxFrames = maxFrames;
    const int played = PlayBackReplay(text, data, &result, options);
    std::printf("%s\n", file.c_str());
    if (result.listed == 0) {
        std::printf("  REPLAY MODE shows it as NO DATA: not a replay it can play\n");
        return 2;
    }
    std::printf("  trailer:  score %d, stage %d (%s, %s, %s)\n", result.trailerScore, result.trailerStage,
                DifficultyName(result.trailerDifficulty), WeaponName(result.trailerWeapon),
                result.trailerTraining == 1 ? "training" : "arcade");
    const double fps = result.seconds > 0 ? result.frames / result.seconds : 0;
    const double cpuFps = result.cpuSeconds > 0 ? result.frames / result.cpuSeconds : 0;
    std::printf("  frames:   %ld played (%d of play) in %.3f s, %.0f frames per second (%.0f a processor second)\n",
                result.frames, result.playFrames, result.seconds, fps, cpuFps);
    if (played != 0) {
        std::printf("  the playback never came back to REPLAY MODE\n");
        return 3;
    }
    std::printf("  playback: score %d, stage %d\n", result.score, result.stage);
    if (result.score != result.trailerScore || result.stage != result.trailerStage) {
        std::printf("  DIFFERENT: the playback does not end where the run ended\n");
        return 1;
    }
    std::printf("  OK\n");
    return 0;
}
