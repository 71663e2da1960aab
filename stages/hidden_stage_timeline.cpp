// The hidden stage is Boss7 alone, a second after the intro; the timeline
// itself turns the scenery to the second stage-5 picture.
#include "combat/enemy.h"
#include "stages/timeline_engine.h"

namespace {

constexpr TimelineRow kHiddenStageRows[] = {
    // frames   enemy            var  x    y
    {On(60),    EnemyTypeBoss7,  0,   150, 100},
};

}  // namespace

const TimelineTable hiddenStageTimeline = {kHiddenStageRows, sizeof kHiddenStageRows / sizeof kHiddenStageRows[0]};
