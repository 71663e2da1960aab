// Stage 4 played headless as a training run on every difficulty: from the
// title through STAGE SELECT, with SHOT held and the ship steered under its
// target (kept untouchable), MidBoss4 and Boss4 on their frames, through
// Boss4's death to the stage clear.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

struct Stage4RunCase {
    const char* name;
    int32_t difficulty;
    int32_t weapon;
};

class Stage4RunTest : public WorkFolderTest, public ::testing::WithParamInterface<Stage4RunCase> {};

TEST_P(Stage4RunTest, ClearsStage4WithMidBoss4AndBoss4OnTheirFrames) {
    const Stage4RunCase& c = GetParam();
    TrainingRun run;
    run.stage = 4;
    run.difficulty = c.difficulty;
    run.weapon = c.weapon;
    long midBossSeen = 0, bossSeen = 0, clear = 0;
    int32_t bossPhaseMax = 0, upsideDown = 0, scrollModeAtClear = -1;
    run.observe = [&](long f) {
        if (midBossSeen == 0 && FindLiveEnemy(EnemyTypeMidBoss4) != nullptr) midBossSeen = f;
        if (const Enemy* boss = FindLiveEnemy(EnemyTypeBoss4)) {
            if (bossSeen == 0) bossSeen = f;
            if (boss->phase > bossPhaseMax) bossPhaseMax = boss->phase;
            if (boss->spriteAngle == 180) upsideDown = 1;
        }
        if (clear == 0 && stageClearPanel.stageClear == 1) {
            clear = f;
            scrollModeAtClear = stageState.scrollMode;
        }
        return clear > 0;
    };
    RunTrainingStage(run);
    // The frame after the one that spawned it: the 181 intro frames, then one
    // stage frame a frame.
    EXPECT_EQ(midBossSeen, 181 + 2080);
    EXPECT_EQ(bossSeen, 181 + 6860);
    ASSERT_GT(clear, bossSeen) << "no stage clear";
    EXPECT_EQ(bossPhaseMax, EnemyPhaseDeath);
    EXPECT_EQ(upsideDown, 1);
    // Its first break sped the scroll up for the rest of the stage.
    EXPECT_EQ(scrollModeAtClear, 1);
    EXPECT_EQ(stageState.stage, 4);
    // MidBoss4 was shot down, and stage 4 keeps that until the next stage.
    EXPECT_EQ(stageState.midBossKilled, 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage4RunTest,
                         ::testing::Values(Stage4RunCase{"Heaven", DifficultyHeaven, 0},
                                           Stage4RunCase{"Original", DifficultyOriginal, 1},
                                           Stage4RunCase{"Hell", DifficultyHell, 0},
                                           Stage4RunCase{"Doom", DifficultyDoom, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
