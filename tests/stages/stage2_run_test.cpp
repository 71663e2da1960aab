// Stage 2 played as a training run from the title on every difficulty: the
// waves, MidBoss2 and Boss2 fought by the shared pilot (the ship kept
// untouchable), through Boss2's death to the stage clear.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

struct Stage2Record {
    long midBossSeen = -1;
    long warningSeen = -1;
    long bossSeen = -1;
    long bossDeath = -1;      // the frame its last bar emptied
    int32_t bossTimedOut = -1;
    double bossScale = 1;     // as last seen, on the frame before its kill
    long clear = -1;
    int battleships = 0;      // seen at once on screen at some point: each counted on its first frame
    int32_t stage = -1, difficulty = -1, misses = -1;
};

class Stage2RunTest : public WorkFolderTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Stage2RunTest, FromTheTitleThroughBoss2ToTheStageClear) {
    const int32_t difficulty = GetParam();
    TrainingRun run;
    run.stage = 2;
    run.difficulty = difficulty;
    Stage2Record r;
    int32_t lastBattleshipSerial = -1;
    run.observe = [&](long f) {
        r.stage = stageState.stage;
        r.difficulty = stageState.difficulty;
        r.misses = player.missCount;
        if (r.midBossSeen < 0 && FindLiveEnemy(EnemyTypeMidBoss2) != nullptr) r.midBossSeen = f;
        if (r.warningSeen < 0 && warningBanner.active == 1) r.warningSeen = f;
        if (const Enemy* ship = FindLiveEnemy(EnemyTypeStage2Battleship)) {
            if (ship->serial != lastBattleshipSerial) r.battleships += 1;
            lastBattleshipSerial = ship->serial;
        }
        if (const Enemy* boss = FindLiveEnemy(EnemyTypeBoss2)) {
            if (r.bossSeen < 0) r.bossSeen = f;
            if (boss->phase == EnemyPhaseDeath && r.bossDeath < 0) {
                r.bossDeath = f;
                r.bossTimedOut = boss->timedOut;
            }
            r.bossScale = boss->scale;
        }
        if (stageClearPanel.stageClear == 1 && r.clear < 0) r.clear = f;
        return r.clear >= 0;
    };
    RunTrainingStage(run);

    EXPECT_EQ(r.stage, 2);
    EXPECT_EQ(r.difficulty, difficulty);
    // The stage's own clock: 181 intro frames, then MidBoss2 at 1800, the
    // WARNING at 5800 and Boss2 at 6260, whatever happened in between.
    EXPECT_EQ(r.midBossSeen, 181 + 1800);
    EXPECT_EQ(r.warningSeen, 181 + 5800);
    EXPECT_EQ(r.bossSeen, 181 + 6260);
    EXPECT_EQ(r.battleships, 2);
    ASSERT_GT(r.bossDeath, r.bossSeen) << "Boss2 never died";
    // The death begins in the frame its last bar empties and runs 211 frames
    // from the next; its last is the kill that clears the stage.
    EXPECT_EQ(r.clear - r.bossDeath, 211);
    // Drawn smaller and smaller from its 120th death frame.
    EXPECT_LT(r.bossScale, 0.6);
    EXPECT_GT(r.bossScale, 0.5);
    EXPECT_EQ(r.misses, 0);
    RecordProperty("bossTimedOut", r.bossTimedOut);
    RecordProperty("bossDeathFrame", static_cast<int>(r.bossDeath));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage2RunTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyHell, DifficultyDoom),
                         [](const auto& info) { return DifficultyName(info.param); });

}  // namespace
