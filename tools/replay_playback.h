// Replay files played back headless through the real scenes, for the
// replay checker and the game benchmark: REPLAY MODE lists the file in its
// first slot and plays it back, the scene loop runs with null drawing, a
// virtual clock and no frame cap until the playback is back in REPLAY MODE.
// Everything it writes goes into a scratch folder of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A whole file, gzip-compressed or plain; false, with why in *why when
// given, when it is no regular file, cannot be read, or holds more than a
// replay file can (every value a line of 11 characters, "-2147483648", and
// a CR LF).
bool ReadReplayText(const std::string& path, std::string* text, std::string* why = nullptr);
// Writes text gzip-compressed (no name or time in the header, so the same
// text always gives the same bytes); false when it cannot be written.
bool WriteCompressedText(const std::string& path, const std::string& text);

// A fresh working folder under TMPDIR (or /tmp): screen.txt with the frame cap off, an
// empty Replay folder, and png/, se/ and bgm/ linked from the game folder
// dataFolder (when it has them). Returns "" when it cannot be made, with
// what failed in *why when given. Removed however the process ends
// (temporary_folder.h), or by RemoveScratchFolder.
std::string MakeScratchFolder(const std::string& dataFolder, std::string* why = nullptr);
void RemoveScratchFolder(const std::string& folder);

// The game folder of this build (where the generator put the pictures).
std::string DefaultGameFolder();

struct PlaybackResult {
    int listed = 0;         // REPLAY MODE read the file as a slot with data
    int started = 0;        // the playback began
    int ended = 0;          // and came back to REPLAY MODE
    long frames = 0;        // frames of the game scene the playback ran
    int32_t playFrames = 0; // input words it read (frames of play)
    int32_t score = 0, stage = 0;  // where it ended
    int32_t trailerScore = 0, trailerStage = 0, trailerDifficulty = 0, trailerWeapon = 0, trailerTraining = 0;
    double seconds = 0;     // wall time of the playback alone
    double cpuSeconds = 0;  // and the processor time it took (steadier on a busy machine)
    std::string problem;    // why the playback could not be set up at all (its scratch folder)
};

// What one frame of the game scene cost: the processor time from its pump
// to the next (time the process was not running is not counted), its frame
// of play and the enemy bullets live as it began.
struct FrameCost {
    float milliseconds;
    int32_t playFrame;
    int32_t bullets;
};

// A playback reads 0 past the last recorded word; one that has not ended
// this many frames of the game scene in never will.
constexpr long kPlaybackFrameLimit = 300000;

struct PlaybackOptions {
    long maxFrames = kPlaybackFrameLimit;  // frames of the game scene at most
    int softwareDrawing = 0;               // SDL's software renderer offscreen, not null drawing
    FrameCost* frameCosts = nullptr;       // when set: every frame's cost, room for maxFrames
    // Runs once before each frame of the playback (frame counted from 1).
    std::function<void(long frame)> onFrame;
    // The SoundFont the music plays with ("none": silent, as the checker
    // wants; "search": the game's own choice; or a file).
    std::string soundFont = "none";
};

// Plays the replay text back. Call once per process: the game's globals
// must be as at process start. Returns 0 when the playback came back to
// REPLAY MODE, 2 when the file is NO DATA or, with result->problem saying
// why, the playback could not be set up, 3 when the playback did not end.
int PlayBackReplay(const std::string& replayText, const std::string& dataFolder, PlaybackResult* result,
                   const PlaybackOptions& options = PlaybackOptions{});
