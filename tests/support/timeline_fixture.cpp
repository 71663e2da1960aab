/*
 * Runs one schedule's stage timeline alone for a frame and records what it did. SelectSchedule
 * sets the stage first, and RunScheduleTimeline picks the timeline for the schedule.
 * TimelineRecorder::Step wraps one call: it logs scroll-mode writes, the WARNING banner and music
 * starts as events. It then captures new spawns through the spawn log and frees every active
 * enemy.
 */
#include "support/timeline_fixture.h"

#include <algorithm>

#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "runtime/assets.h"
#include "runtime/sound.h"

const char* ScheduleName(int schedule) {
    switch (schedule) {
        case ScheduleStage1: return "Stage1";
        case ScheduleStage2: return "Stage2";
        case ScheduleStage3: return "Stage3";
        case ScheduleStage4: return "Stage4";
        case ScheduleStage5FirstPart: return "Stage5FirstPart";
        case ScheduleStage5SecondPart: return "Stage5SecondPart";
        case ScheduleHidden: return "HiddenStage";
        default: return "Unknown";
    }
}

void SelectSchedule(int schedule) {
    switch (schedule) {
        case ScheduleStage5FirstPart: stageState.stage = 5; stageState.stage5Part = 0; break;
        case ScheduleStage5SecondPart: stageState.stage = 5; stageState.stage5Part = 1; break;
        case ScheduleHidden: stageState.stage = StageNumberHidden; break;
        // Stages 1 to 4 map in order, so ScheduleStage3 gives stage 3; unknown values also take
        // this branch.
        default: stageState.stage = schedule - ScheduleStage1 + 1; break;
    }
}

int RunScheduleTimeline(int schedule, int32_t frame) {
    switch (schedule) {
        case ScheduleStage1: return stageState.RunStage1Timeline(frame);
        case ScheduleStage2: return stageState.RunStage2Timeline(frame);
        case ScheduleStage3: return stageState.RunStage3Timeline(frame);
        case ScheduleStage4: return stageState.RunStage4Timeline(frame);
        case ScheduleStage5FirstPart:
        // Both parts share one timeline; in this code only stage5Part, set by SelectSchedule,
        // tells them apart.
        case ScheduleStage5SecondPart: return stageState.RunStage5Timeline(frame);
        case ScheduleHidden: return stageState.RunHiddenStageTimeline(frame);
        // Unknown schedules run nothing and return 0.
        default: return 0;
    }
}

void TimelineRecorder::Step(int schedule, int32_t frame) {
    const int32_t serialBefore = nextEnemySerial;
    const size_t soundsBefore = platformSeams.sounds.size();
    // A value no timeline writes, so that any write shows.
    const int32_t modeBefore = stageState.scrollMode;
    stageState.scrollMode = -7;
    // The banner is cleared both before and after the call, so a WARNING is logged only on the
    // frame the timeline raises it.
    warningBanner.active = 0;

    RunScheduleTimeline(schedule, frame);

    if (warningBanner.active == 1) events.push_back({frame, "WARNING"});
    warningBanner.active = 0;
    // A write is logged and kept. Otherwise the earlier mode is put back, so -7 never carries into
    // the next step.
    if (stageState.scrollMode != -7) events.push_back({frame, "scrollMode " + std::to_string(stageState.scrollMode)});
    else stageState.scrollMode = modeBefore;
    // Only sounds recorded during this call are read, and of those only music starts become
    // events.
    for (size_t i = soundsBefore; i < platformSeams.sounds.size(); ++i)
        if (platformSeams.sounds[i].op == SoundOpMusicPlay)
            events.push_back({frame, "music " + platformSeams.sounds[i].file});

    // No new serial means no spawn. The events are already logged, and the spawn log is not
    // captured.
    if (nextEnemySerial == serialBefore) return;
    const size_t logged = log.Records().size();
    log.Capture(frame);
    const size_t first = spawns.size();
    spawns.insert(spawns.end(), log.Records().begin() + static_cast<long>(logged), log.Records().end());
    // Only this frame's batch is sorted by serial; earlier batches keep their order.
    std::sort(spawns.begin() + static_cast<long>(first), spawns.end(),
              [](const SpawnRecord& a, const SpawnRecord& b) { return a.serial < b.serial; });
    // Freed at once: nothing here moves them off the field, and a full
    // range would drop later spawns.
    for (Enemy& e : enemyPool)
        if (e.active == 1) e.ResetEnemy();
}

void TimelineTest::SetUp() {
    // EnemyTest's resets run first. recordSounds makes platformSeams.sounds fill, which Step reads
    // for music.
    EnemyTest::SetUp();
    gameConfig = kDefaultConfig;
    InitMusicTable();
    platformSeams.recordSounds = 1;
}
