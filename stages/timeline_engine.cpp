#include "stages/timeline_engine.h"

#include "combat/enemy.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/sound.h"

namespace {

// The values a row takes on its occurrence-th frame: all of an at-each list,
// or the one an in-turn list has come round to.
struct ValuePick {
    int32_t first, count;
};

ValuePick PickValues(const SpawnValues& list, int32_t occurrence) {
    if (list.count <= 0) return {0, 0};
    if (list.use == ValueUseAtEach) return {0, list.count};
    return {occurrence % list.count, 1};
}

void SpawnRow(const TimelineRow& row, int32_t occurrence) {
    ValuePick xs = PickValues(row.x, occurrence);
    ValuePick ys = PickValues(row.y, occurrence);
    for (int32_t i = 0; i < xs.count; ++i)
        for (int32_t j = 0; j < ys.count; ++j)
            // A full slot range drops the spawn; the schedule goes on.
            SpawnEnemy(row.x.values[xs.first + i], row.y.values[ys.first + j], row.enemyType, row.variant);
}

}  // namespace

int32_t FrameSet::FindOccurrence(int32_t frame) const {
    switch (test) {
        case FrameTestPeriodic:
            return low < frame && frame < high && period > 0 && frame % period == remainder ? 0 : -1;
        case FrameTestAfter:
            return frame > low ? 0 : -1;
        default: {
            int32_t before = 0;
            for (int32_t i = 0; i < spanCount; ++i) {
                const FrameSpan& span = spans[i];
                int32_t step = span.step > 0 ? span.step : 1;
                if (frame >= span.first && frame <= span.last && (frame - span.first) % step == 0)
                    return before + (frame - span.first) / step;
                before += span.last >= span.first ? (span.last - span.first) / step + 1 : 0;
            }
            return -1;
        }
    }
}

int RunTimelineRows(const TimelineTable& table, StageState& state, int32_t frame) {
    int32_t inMidBossBlock = 0;
    for (size_t i = 0; i < table.rowCount; ++i) {
        const TimelineRow& row = table.rows[i];
        if (row.action == TimelineActionMidBossBlockBegins) {
            inMidBossBlock = 1;
            continue;
        }
        if (row.action == TimelineActionMidBossBlockEnds) {
            inMidBossBlock = 0;
            continue;
        }
        // Tested row by row: a mid-boss destroyed inside its block brings the
        // block's later rows only.
        if (inMidBossBlock == 1 && state.midBossKilled != 1) continue;
        int32_t occurrence = row.frames.FindOccurrence(frame);
        if (occurrence < 0) continue;
        switch (row.action) {
            case TimelineActionSpawn: SpawnRow(row, occurrence); break;
            case TimelineActionWarning: warningBanner.active = 1; break;
            case TimelineActionMusicIfSilent:
                // A piece that still plays is left alone.
                if (IsMusicPlaying() == 0) PlayMusicTrack(row.argument);
                break;
            case TimelineActionScrollMode: state.scrollMode = row.argument; break;
            case TimelineActionClearMidBossKilled:
                if (state.midBossKilled == 1) state.midBossKilled = 0;
                break;
            default: break;
        }
    }
    return 0;
}
