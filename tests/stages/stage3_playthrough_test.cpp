// Stage 3 played as a training run from the title on every difficulty: SHOT
// held, the ship steered under its target and kept untouchable, MidBoss3 and
// Boss3 fought, until the stage clear.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

struct Stage3Record {
    long midBossSeen = 0;
    int32_t midBossShotDown = 0;
    long warningSeen = 0;
    long bossSeen = 0;
    long bossDeath = 0;    // the frame its death sequence began
    int32_t bossTimedOut = -1;
    long clear = 0;
    int32_t stage = -1, difficulty = -1;
    int32_t maxBossPhase = -1;
};

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class Stage3PlaythroughTest : public WorkFolderTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Stage3PlaythroughTest, FromTheTitleToTheStageClear) {
    TrainingRun run;
    run.stage = 3;
    run.difficulty = GetParam();
    run.weapon = GetParam() % 2;
    Stage3Record r;
    run.observe = [&](long f) {
        r.stage = stageState.stage;
        r.difficulty = stageState.difficulty;
        if (r.midBossSeen == 0 && FindLiveEnemy(EnemyTypeMidBoss3) != nullptr) r.midBossSeen = f;
        if (stageState.midBossKilled == 1) r.midBossShotDown = 1;
        if (r.warningSeen == 0 && warningBanner.active == 1) r.warningSeen = f;
        const Enemy* boss = FindLiveEnemy(EnemyTypeBoss3);
        if (boss != nullptr) {
            if (r.bossSeen == 0) r.bossSeen = f;
            if (boss->phase > r.maxBossPhase) r.maxBossPhase = boss->phase;
            if (boss->phase == EnemyPhaseDeath && r.bossDeath == 0) {
                r.bossDeath = f;
                r.bossTimedOut = boss->timedOut;
            }
        }
        if (stageClearPanel.stageClear == 1 && r.clear == 0) r.clear = f;
        return r.clear > 0;
    };
    RunTrainingStage(run);

    EXPECT_EQ(r.stage, 3);
    EXPECT_EQ(r.difficulty, GetParam());
    // The stage's own clock: 181 intro frames, then its key frames.
    EXPECT_EQ(r.midBossSeen, 181 + 2880);
    EXPECT_EQ(r.warningSeen, 181 + 7100);
    EXPECT_EQ(r.bossSeen, 181 + 7460);
    ASSERT_GT(r.bossDeath, r.bossSeen) << "Boss3 never died; furthest phase " << r.maxBossPhase;
    // The death begins in the frame its last bar empties; the sequence runs
    // from the next frame, and its 201st frame is the kill that clears the stage.
    EXPECT_EQ(r.clear - r.bossDeath, 201);
    RecordProperty("midBossShotDown", r.midBossShotDown);
    RecordProperty("bossTimedOut", r.bossTimedOut);
    RecordProperty("clearFrame", static_cast<int>(r.clear));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage3PlaythroughTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyHell, DifficultyDoom),
                         [](const auto& info) { return DifficultyName(info.param); });

}  // namespace
