// The rows of a stage schedule and the small engine that runs them. A stage
// is a flat table of rows tested in order on every unfrozen frame; the rows
// of one frame act in table order, which decides who gets the lower slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Which frames a row fires on: up to eight spans "first-last every step"
// (a lone frame is a span of one), or "every F with low < F < high and
// F mod period = remainder", or every frame after a given one.
struct FrameSpan {
    int32_t first, last, step;
};

enum FrameTest : int32_t {
    FrameTestSpans = 0,
    FrameTestPeriodic = 1,
    FrameTestAfter = 2,
};

struct FrameSet {
    int32_t test = FrameTestSpans;
    FrameSpan spans[8] = {};
    int32_t spanCount = 0;
    int32_t low = 0, high = 0, period = 1, remainder = 0;  // periodic; FrameTestAfter uses low

    // "..., then a-b every s": one more span; its frames count on after the earlier ones.
    constexpr FrameSet Then(int32_t first, int32_t last, int32_t step) const {
        FrameSet more = *this;
        more.spans[more.spanCount++] = {first, last, step};
        return more;
    }
    // "..., and f": one more lone frame.
    constexpr FrameSet And(int32_t frame) const { return Then(frame, frame, 1); }

    // Which of the row's frames this is (0 for the first), or -1 when the
    // row does not fire on it. Periodic and after-rows count 0 on every frame.
    int32_t FindOccurrence(int32_t frame) const;
};

// "a-b every s".
constexpr FrameSet Every(int32_t first, int32_t last, int32_t step) { return FrameSet{}.Then(first, last, step); }

// "a, b, c": each frame listed, in order.
template <typename... Frames>
constexpr FrameSet On(Frames... frames) {
    FrameSet set;
    for (int32_t frame : {static_cast<int32_t>(frames)...}) set = set.And(frame);
    return set;
}

// "every F with low < F < high and F mod period = remainder" (both bounds left out).
constexpr FrameSet Periodic(int32_t low, int32_t high, int32_t period, int32_t remainder) {
    FrameSet set;
    set.test = FrameTestPeriodic;
    set.low = low;
    set.high = high;
    set.period = period;
    set.remainder = remainder;
    return set;
}

// Every frame after the given one.
constexpr FrameSet After(int32_t frame) {
    FrameSet set;
    set.test = FrameTestAfter;
    set.low = frame;
    return set;
}

// The x or y values of a row: one value for every spawn; a list taken in
// turn, one per frame of the row, starting over when the list runs out
// ("alternately", "in turn, twice"); or a list spawned whole on each frame.
enum ValueUse : int32_t {
    ValueUseInTurn = 0,
    ValueUseAtEach = 1,
};

struct SpawnValues {
    double values[10] = {};
    int32_t count = 0;
    int32_t use = ValueUseInTurn;

    constexpr SpawnValues() = default;
    // A single value: the same for every spawn of the row.
    constexpr SpawnValues(double value) : values{value}, count(1) {}
};

template <typename... Values>
constexpr SpawnValues ListValues(int32_t use, Values... listed) {
    SpawnValues list;
    for (double value : {static_cast<double>(listed)...}) list.values[list.count++] = value;
    list.use = use;
    return list;
}

// "x1, x2, x3 in turn", "x1 then x2".
template <typename... Values>
constexpr SpawnValues InTurn(Values... listed) { return ListValues(ValueUseInTurn, listed...); }
// "alternately x1 and x2".
template <typename... Values>
constexpr SpawnValues Alternately(Values... listed) { return ListValues(ValueUseInTurn, listed...); }
// "x1 and x2 at each", "y1 and y2": every value on each frame, in order.
template <typename... Values>
constexpr SpawnValues AtEach(Values... listed) { return ListValues(ValueUseAtEach, listed...); }

enum TimelineAction : int32_t {
    TimelineActionSpawn = 0,
    TimelineActionWarning = 1,               // start the WARNING before the boss
    TimelineActionMusicIfSilent = 2,         // start a piece unless one is playing
    TimelineActionScrollMode = 3,            // set scrollMode
    TimelineActionClearMidBossKilled = 4,    // the block is over: forget the mid-boss kill
    TimelineActionMidBossBlockBegins = 5,    // the rows up to the block's end need the mid-boss destroyed
    TimelineActionMidBossBlockEnds = 6,
};

// One row of a schedule. A spawn row spawns, on each of its frames, one
// enemy per x and y it takes there: x outer, y inner (first y first).
struct TimelineRow {
    FrameSet frames;
    int32_t enemyType = 0;
    int32_t variant = 0;
    SpawnValues x;
    SpawnValues y;
    int32_t action = TimelineActionSpawn;
    int32_t argument = 0;  // the music track or the scroll mode
};

constexpr TimelineRow Warning(FrameSet frames) { return {frames, 0, 0, {}, {}, TimelineActionWarning, 0}; }
constexpr TimelineRow MusicIfSilent(FrameSet frames, int32_t track) {
    return {frames, 0, 0, {}, {}, TimelineActionMusicIfSilent, track};
}
constexpr TimelineRow ScrollMode(FrameSet frames, int32_t mode) {
    return {frames, 0, 0, {}, {}, TimelineActionScrollMode, mode};
}
constexpr TimelineRow ClearMidBossKilled(FrameSet frames) {
    return {frames, 0, 0, {}, {}, TimelineActionClearMidBossKilled, 0};
}
constexpr TimelineRow kMidBossBlockBegins = {{}, 0, 0, {}, {}, TimelineActionMidBossBlockBegins, 0};
constexpr TimelineRow kMidBossBlockEnds = {{}, 0, 0, {}, {}, TimelineActionMidBossBlockEnds, 0};

struct TimelineTable {
    const TimelineRow* rows;
    size_t rowCount;
};

struct StageState;

// Tests every row on this frame, in order, and acts on those that hold.
// The caller has already drawn the background and checked gameFrozen.
int RunTimelineRows(const TimelineTable& table, StageState& state, int32_t frame);

// The schedules, one table per stage and part.
extern const TimelineTable stage1Timeline;
extern const TimelineTable stage2Timeline;
extern const TimelineTable stage3Timeline;
extern const TimelineTable stage4Timeline;
extern const TimelineTable stage5FirstPartTimeline;
extern const TimelineTable stage5SecondPartTimeline;
extern const TimelineTable hiddenStageTimeline;
