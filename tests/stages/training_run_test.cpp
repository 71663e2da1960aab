// The shared training-run pilot takes the front end into the stage asked
// for, on the difficulty and weapon asked for, and plays it.
#include <gtest/gtest.h>

#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

// One parameterised route: the stage, difficulty and weapon handed to the pilot and expected back
// from the live game state, with name used as the instance's suffix.
struct RouteCase {
    const char* name;
    int32_t stage, difficulty, weapon;
};

class TrainingRouteTest : public WorkFolderTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TrainingRouteTest, ReachesTheStageOnItsDifficultyAndWeapon) {
    const RouteCase& c = GetParam();
    TrainingRun run;
    run.stage = c.stage;
    run.difficulty = c.difficulty;
    run.weapon = c.weapon;
    // These start at -1, so a run in which observe is never called fails every check instead of
    // matching zero defaults.
    int32_t stage = -1, difficulty = -1, weapon = -1, training = -1;
    // Called with the frame number; each call overwrites the samples, so the expectations check
    // what the last call saw.
    run.observe = [&](long) {
        stage = stageState.stage;
        difficulty = stageState.difficulty;
        weapon = player.weapon;
        training = stageState.trainingMode;
        return true;
    };
    RunTrainingStage(run);
    EXPECT_EQ(stage, c.stage);
    EXPECT_EQ(difficulty, c.difficulty);
    EXPECT_EQ(weapon, c.weapon);
    // trainingMode must be exactly 1 on every route, the hidden stage included.
    EXPECT_EQ(training, 1);
}

// The last lambda names each instance from RouteCase::name, e.g.
// Routes/TrainingRouteTest.ReachesTheStageOnItsDifficultyAndWeapon/Stage3Hell.
INSTANTIATE_TEST_SUITE_P(Routes, TrainingRouteTest,
                         ::testing::Values(RouteCase{"Stage1Heaven", 1, DifficultyHeaven, 0},
                                           RouteCase{"Stage3Hell", 3, DifficultyHell, 1},
                                           RouteCase{"Stage5Doom", 5, DifficultyDoom, 0},
                                           RouteCase{"HiddenHell", StageNumberHidden, DifficultyHell, 1},
                                           RouteCase{"HiddenDoom", StageNumberHidden, DifficultyDoom, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using TrainingPilotTest = WorkFolderTest;

TEST_F(TrainingPilotTest, ClearsStage1WithItsBossAtItsFrame) {
    TrainingRun run;
    // Both stay 0 until first seen and are latched once, so later frames never overwrite them.
    long bossSeen = 0, clear = 0;
    // The return becomes true from the frame on which the clear panel is first seen.
    run.observe = [&](long f) {
        if (bossSeen == 0 && FindLiveEnemy(EnemyTypeBoss1) != nullptr) bossSeen = f;
        if (stageClearPanel.stageClear == 1 && clear == 0) clear = f;
        return clear > 0;
    };
    RunTrainingStage(run);
    // The boss must first be live exactly on frame 4581 (181 + 4400), and the clear must come
    // strictly after it.
    EXPECT_EQ(bossSeen, 181 + 4400);
    EXPECT_GT(clear, bossSeen);
}

}  // namespace
