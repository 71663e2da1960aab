// Stage timelines run alone, frame by frame, without the rest of the in-game
// frame: every newly spawned enemy is logged (in serial order) and freed at
// once, so slot ranges never fill; the WARNING, music and scroll-mode writes
// are logged as events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/enemy_fixture.h"

// The schedules: the stages, the two parts of stage 5 and the hidden stage.
enum Schedule : int {
    ScheduleStage1,
    ScheduleStage2,
    ScheduleStage3,
    ScheduleStage4,
    ScheduleStage5FirstPart,
    ScheduleStage5SecondPart,
    ScheduleHidden,
};
const char* ScheduleName(int schedule);

// Sets stage (and stage5Part) for a schedule.
void SelectSchedule(int schedule);
// One call of the schedule's timeline, as RunGameScene makes it.
int RunScheduleTimeline(int schedule, int32_t frame);

struct TimelineEvent {
    int frame = 0;
    std::string what;  // "WARNING", "scrollMode N", "music FILE"
};

class TimelineRecorder {
public:
    // Calls the timeline once with this frame and logs what it did.
    void Step(int schedule, int32_t frame);
    const std::vector<SpawnRecord>& Spawns() const { return spawns; }
    const std::vector<TimelineEvent>& Events() const { return events; }

private:
    SpawnLog log;
    std::vector<SpawnRecord> spawns;
    std::vector<TimelineEvent> events;
};

// A fresh new game on ORIGINAL with music on and the music names in place;
// sound calls are recorded.
class TimelineTest : public EnemyTest {
protected:
    void SetUp() override;
};
