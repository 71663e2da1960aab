// The recorded states of a replay: beside a golden replay NAME.dat.gz, the
// text file NAME.states holds the game state of its playback at regular
// frames, cut into the parts of tests/support/state_hash.h, so a playback
// that differs anywhere says where it first does and in which part.
//
// Every kStatesInterval frames of the game scene a line holds the frame, the
// score and stage then, and for each part a digest of that part's hash over
// the frames since the line before (so a difference between the lines is
// seen too): the stage and the player every frame, the pools (enemies,
// bullets, shots, items, effects) every kStatesPoolStride-th frame, as
// looking through every slot of every pool each frame would cost a quarter
// of a playback's time, and whatever is in a pool stays there for frames;
// the last line ends the run where it ended, and `end` holds the
// frames played, the frames of play (input words read), the score and the
// stage the playback ended with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/state_hash.h"

constexpr long kStatesInterval = 300;
constexpr long kStatesPoolStride = 4;
// The longest states file read: a playback stops within 300,000 frames
// unless told otherwise, a line every 300 holds at most 94 characters, so
// the longest a run writes is under 100 KB (the golden replays' longest is
// 18 KB). Ten times that leaves room for a longer run and a longer line; a
// file past it is no states file and is not read.
constexpr size_t kLongestStatesFile = 1 << 20;

struct StatesLine {
    long frame = 0;  // frames of the game scene, counted from 1
    int32_t score = 0, stage = 0;
    uint32_t digests[kStatePartCount] = {};
    bool operator==(const StatesLine&) const = default;
};

struct RecordedStates {
    long interval = kStatesInterval;
    long poolStride = kStatesPoolStride;
    std::vector<StatesLine> lines;
    long frames = 0;
    int32_t playFrames = 0, score = 0, stage = 0;
};

// Folds the state into the digests once a frame; call from the playback's
// onFrame hook (state as the frame before left it) and Finish at the end.
class StatesRecorder {
public:
    explicit StatesRecorder(long interval = kStatesInterval, long poolStride = kStatesPoolStride) {
        states_.interval = interval > 0 ? interval : kStatesInterval;
        states_.poolStride = poolStride > 0 ? poolStride : kStatesPoolStride;
    }
    void Frame(long frame);
    void Finish(long frames, int32_t playFrames, int32_t score, int32_t stage);
    const RecordedStates& states() const { return states_; }

private:
    void Close(long frame);
    RecordedStates states_;
    uint64_t running_[kStatePartCount] = {};
    long lastFrame_ = 0, lastClosed_ = 0;
    int32_t score_ = 0, stage_ = 0;
};

// NAME.states for NAME.dat.gz, NAME.dat or NAME.
std::string StatesPathFor(const std::string& replayPath);

std::string FormatStates(const RecordedStates& states);
// False (with why in error) when the text is not a states file.
bool ParseStates(const std::string& text, RecordedStates* states, std::string* error);

// Where two recordings first part. `same` when they agree to the end;
// otherwise the frames firstFrame..lastFrame hold the first difference
// (firstFrame is the frame after the last line that agrees), parts names
// the parts that differ there, and message says it all in a sentence.
struct StatesDifference {
    bool same = true;
    long firstFrame = 0, lastFrame = 0;
    std::string parts;
    std::string message;
};
StatesDifference CompareStates(const RecordedStates& recorded, const RecordedStates& played);
