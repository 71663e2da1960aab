/*
 * Records a playback's state as digests, writes it to text and reads it back, and finds where two
 * recordings first differ. StatesRecorder::Frame runs once a frame and folds the state left by the
 * frame before into running_, which holds one 64-bit FNV-style accumulator per part. On each
 * multiple of the interval, Close turns every accumulator into a 32-bit digest, stores it in a
 * StatesLine and resets it. Finish closes the tail and stores the end totals. FormatStates and
 * ParseStates turn a RecordedStates into text and back, and CompareStates walks two of them line
 * by line.
 */
#include "replay_states.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "combat/player.h"
#include "combat/stage_state.h"

namespace {

// Xors the high half onto the low half so both reach the digest: 0x0000000100000002 gives 3.
uint32_t Fold(uint64_t value) { return static_cast<uint32_t>(value ^ (value >> 32)); }

}  // namespace

// Frames are expected to go up by one. The first call only remembers its frame, because lastFrame_
// starts at 0, so frame 1's state is folded by the call for frame 2.
void StatesRecorder::Frame(long frame) {
    // The state as the frame before left it: fold it into the frame before's interval.
    if (lastFrame_ > 0) {
        // With stride 4, frames 4, 8, 12… fold every part. Other frames fold only the stage and
        // the player, and leave the pool accumulators as they were.
        const bool pools = lastFrame_ % states_.poolStride == 0;
        for (int part = 0; part < kStatePartCount; ++part)
            if (pools || part == StatePartStage || part == StatePartPlayer)
                running_[part] = (running_[part] ^ HashStatePart(part)) * 1099511628211ull;
        // These are copied every frame, so the line closed below shows the score and stage that
        // lastFrame_ left.
        score_ = player.score;
        stage_ = stageState.stage;
        // With interval 300, Frame(301) closes frame 300, and the line covers frames 1..300
        // because Close reset the accumulators at the line before.
        if (lastFrame_ % states_.interval == 0) Close(lastFrame_);
    }
    lastFrame_ = frame;
}

// Because running_ is zeroed here, each digest holds only the frames since the previous Close.
// lastClosed_ lets Finish skip a frame that is already closed.
void StatesRecorder::Close(long frame) {
    StatesLine line;
    line.frame = frame;
    line.score = score_;
    line.stage = stage_;
    for (int part = 0; part < kStatePartCount; ++part) {
        line.digests[part] = Fold(running_[part]);
        running_[part] = 0;
    }
    states_.lines.push_back(line);
    lastClosed_ = frame;
}

void StatesRecorder::Finish(long frames, int32_t playFrames, int32_t score, int32_t stage) {
    // The last frame's state is the one the playback ended with (the game
    // may be reset inside it: what it left is not part of the run).
    if (lastFrame_ - 1 > lastClosed_) Close(lastFrame_ - 1);
    states_.frames = frames;
    states_.playFrames = playFrames;
    states_.score = score;
    states_.stage = stage;
}

std::string StatesPathFor(const std::string& replayPath) {
    std::string base = replayPath;
    // .gz is stripped before .dat, so run.dat.gz becomes run and then run.states. A name that is
    // only the suffix is kept, because the size must exceed n.
    for (const char* suffix : {".gz", ".dat"}) {
        const size_t n = std::strlen(suffix);
        if (base.size() > n && base.compare(base.size() - n, n, suffix) == 0) base.resize(base.size() - n);
    }
    return base + ".states";
}

std::string FormatStates(const RecordedStates& states) {
    std::string text =
        "# The game state of this replay's playback (replay_check --write-states writes it).\n"
        "# A line every `every` frames of the game scene: the frame, the score, the stage, then for each\n"
        "# part (stage player enemies bullets shots items effects) a digest of its state over the\n"
        "# frames since the line before (the pools' every `pools` frames). end: frames, frames of\n"
        "# play, score and stage at the end.\n";
    // A row is three decimal numbers and eight hex digits plus a space per part, well within 256.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "every %ld\npools %ld\n", states.interval, states.poolStride);
    text += buffer;
    for (const StatesLine& line : states.lines) {
        int n = std::snprintf(buffer, sizeof buffer, "%ld %d %d", line.frame, line.score, line.stage);
        for (uint32_t digest : line.digests)
            n += std::snprintf(buffer + n, sizeof buffer - n, " %08" PRIx32, digest);
        text.append(buffer, n);
        text += '\n';
    }
    std::snprintf(buffer, sizeof buffer, "end %ld %d %d %d\n", states.frames, states.playFrames, states.score,
                  states.stage);
    text += buffer;
    return text;
}

bool ParseStates(const std::string& text, RecordedStates* states, std::string* error) {
    *states = RecordedStates{};
    std::istringstream in(text);
    std::string row;
    int number = 0;
    bool ended = false, interval = false, pools = false;
    // Blank and # lines still raise number, so the error names the line as it is counted in the
    // file.
    auto fail = [&](const char* why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, row)) {
        ++number;
        if (row.empty() || row[0] == '#') continue;
        // Only blank or # lines may follow `end`.
        if (ended) return fail("a line after `end`");
        std::istringstream fields(row);
        std::string first;
        fields >> first;
        if (first == "every") {
            // The interval must be positive, as the recorder's constructor also requires.
            if (!(fields >> states->interval) || states->interval <= 0) return fail("not a number of frames");
            interval = true;
        } else if (first == "pools") {
            if (!(fields >> states->poolStride) || states->poolStride <= 0) return fail("not a number of frames");
            pools = true;
        } else if (first == "end") {
            if (!(fields >> states->frames >> states->playFrames >> states->score >> states->stage))
                return fail("`end` wants four numbers");
            ended = true;
        } else {
            StatesLine line;
            std::istringstream numbers(row);
            if (!(numbers >> line.frame >> line.score >> line.stage)) return fail("not a line of states");
            for (uint32_t& digest : line.digests)
                if (!(numbers >> std::hex >> digest)) return fail("a digest is missing");
            // Frames must rise strictly, so a repeated frame is refused too.
            if (!states->lines.empty() && line.frame <= states->lines.back().frame)
                return fail("the frames do not go up");
            states->lines.push_back(line);
        }
    }
    // These checks run after the loop, so the error names the last line counted.
    if (!interval) return fail("no `every` line");
    if (!pools) return fail("no `pools` line");
    if (!ended) return fail("no `end` line");
    return true;
}

StatesDifference CompareStates(const RecordedStates& recorded, const RecordedStates& played) {
    StatesDifference d;
    // Lines are compared by index up to the shorter list. A line equal in every field moves agreed
    // to its frame.
    const size_t common = std::min(recorded.lines.size(), played.lines.size());
    long agreed = 0;  // the last frame both agree at
    char buffer[512];
    for (size_t i = 0; i < common; ++i) {
        const StatesLine& want = recorded.lines[i];
        const StatesLine& got = played.lines[i];
        if (want == got) {
            agreed = want.frame;
            continue;
        }
        // Only a run's last line falls between the intervals: one run ended first.
        if (want.frame != got.frame) break;
        d.same = false;
        // With lines at 300 agreeing and 600 differing, the difference window is frames 301 to
        // 600.
        d.firstFrame = agreed + 1;
        d.lastFrame = want.frame;
        for (int part = 0; part < kStatePartCount; ++part) {
            if (want.digests[part] == got.digests[part]) continue;
            if (!d.parts.empty()) d.parts += ", ";
            d.parts += StatePartName(part);
        }
        // The lines differ but every digest matches, so only the score or stage fields can differ.
        if (d.parts.empty()) d.parts = "score or stage";
        std::snprintf(buffer, sizeof buffer,
                      "the state first differs in frames %ld to %ld, in: %s (at frame %ld the playback has score "
                      "%d, stage %d; recorded score %d, stage %d)",
                      d.firstFrame, d.lastFrame, d.parts.c_str(), d.lastFrame, got.score, got.stage, want.score,
                      want.stage);
        d.message = buffer;
        return d;
    }
    // This is reached when every common line agrees or frames parted. Any difference in line count
    // or end totals then reads as the runs ending apart, reported up to the later end frame.
    if (recorded.lines.size() != played.lines.size() || recorded.frames != played.frames ||
        recorded.playFrames != played.playFrames || recorded.score != played.score ||
        recorded.stage != played.stage) {
        d.same = false;
        d.firstFrame = agreed + 1;
        d.lastFrame = std::max(recorded.frames, played.frames);
        d.parts = "the end of the run";
        std::snprintf(buffer, sizeof buffer,
                      "the state agrees to frame %ld, then the run ends elsewhere: the playback ends after %ld frames "
                      "(%d of play) with score %d, stage %d; recorded %ld frames (%d of play), score %d, stage %d",
                      agreed, played.frames, played.playFrames, played.score, played.stage, recorded.frames,
                      recorded.playFrames, recorded.score, recorded.stage);
        d.message = buffer;
    }
    return d;
}
