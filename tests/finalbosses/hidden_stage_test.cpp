// The hidden stage played from the title: Boss7 alone, on HELL and DOOM,
// fought to its death and the stage clear.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

struct HiddenCase {
    const char* name;
    int32_t difficulty;
};

class HiddenStageRunTest : public WorkFolderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenStageRunTest, Boss7EntersAtItsFrameAndItsDeathClearsTheStage) {
    TrainingRun run;
    run.stage = StageNumberHidden;
    run.difficulty = GetParam().difficulty;
    run.untouchable = false;
    run.clearsBulletsNearShip = true;
    run.pumpLimit = 40000;
    long spawned = 0, attack = 0, death = 0, clear = 0;
    int32_t timedOut = -1, bar = 0;
    run.observe = [&](long f) {
        player.lives = 3;
        const Enemy* boss = FindLiveEnemy(EnemyTypeBoss7);
        if (boss != nullptr) {
            if (spawned == 0) spawned = f;
            if (attack == 0 && boss->phase == EnemyPhaseAttack1) attack = f;
            if (death == 0 && boss->phase == EnemyPhaseDeath) {
                death = f;
                timedOut = boss->timedOut;
            }
            bar = boss->phase;
        }
        if (clear == 0 && stageClearPanel.stageClear == 1) clear = f;
        return clear > 0;
    };
    RunTrainingStage(run);
    // 181 intro frames, then Boss7 at stage frame 60; its first update is in
    // the frame of its spawn, so its 503 entry frames end 502 frames later.
    EXPECT_EQ(spawned, 181 + 60);
    EXPECT_EQ(attack - spawned, 502);
    ASSERT_GT(death, attack) << "it reached phase " << bar;
    EXPECT_EQ(clear - death, 211);
    RecordProperty("deathFrame", static_cast<int>(death));
    RecordProperty("lastBarTimedOut", timedOut);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HiddenStageRunTest,
                         ::testing::Values(HiddenCase{"Hell", DifficultyHell}, HiddenCase{"Doom", DifficultyDoom}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
