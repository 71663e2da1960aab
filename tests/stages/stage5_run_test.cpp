// Stage 5's first part played as a training run from the title on every
// difficulty: the waves, the WARNING and MidBoss5 at their frames, MidBoss5
// fought through its break (which leaves it alone in the field) and its death
// or time-out, and the second part starting from its own frame 0, its first
// fighters at 260.
#include <gtest/gtest.h>

#include <string>

#include "combat/enemy.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/input.h"
#include "support/stage_pilot.h"
#include "support/headless_game.h"

namespace {

// The intro's 181 frames come before stage frame 1.
constexpr long kIntroFrames = 181;

struct Stage5Record {
    long warningFrame = 0;
    long midBossSeen = 0;
    long breakFrame = 0;
    int enemiesAtBreak = -1;  // live enemies on the frame after the break began
    long deathFrame = 0;
    int timedOut = -1;        // at the start of the death sequence
    long switchFrame = 0;     // first frame of the second part
    int32_t backgroundMode = -1, scrollMode = -1;
    long firstSecondPartFighter = 0;  // second-part frame of its first spawn
    int32_t stageAtEnd = -1;
    int sawMine = 0;
};

int CountLiveEnemies() {
    int n = 0;
    for (const Enemy& e : enemyPool) n += e.active == 1;
    return n;
}

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class Stage5RunTest : public WorkFolderTest, public ::testing::WithParamInterface<int32_t> {};
using Stage5TimeOutRunTest = WorkFolderTest;

TEST_P(Stage5RunTest, TheFirstPartEndsWithMidBoss5AndTheSecondBeginsAtItsFrame0) {
    TrainingRun run;
    run.stage = 5;
    run.difficulty = GetParam();
    run.pumpLimit = 20000;
    Stage5Record r;
    int32_t lastPhase = -1;
    run.observe = [&](long f) {
        if (r.warningFrame == 0 && warningBanner.active == 1) r.warningFrame = f;
        const Enemy* mid = FindLiveEnemy(EnemyTypeMidBoss5);
        if (FindLiveEnemy(EnemyTypeMine) != nullptr) r.sawMine = 1;
        if (mid != nullptr) {
            if (r.midBossSeen == 0) r.midBossSeen = f;
            if (lastPhase == EnemyPhaseBreak1 && r.enemiesAtBreak < 0) r.enemiesAtBreak = CountLiveEnemies();
            if (mid->phase == EnemyPhaseBreak1 && r.breakFrame == 0) r.breakFrame = f;
            if (mid->phase == EnemyPhaseDeath && r.deathFrame == 0) {
                r.deathFrame = f;
                r.timedOut = mid->timedOut;
            }
            lastPhase = mid->phase;
        }
        if (r.switchFrame == 0 && stageState.stage5Part == 1) {
            r.switchFrame = f;
            r.backgroundMode = stageState.backgroundMode;
            r.scrollMode = stageState.scrollMode;
            EXPECT_EQ(stageState.stageFrame, 0);
        }
        // Seen after the frame that spawned it, whose step has moved the stage frame on.
        if (r.switchFrame > 0 && r.firstSecondPartFighter == 0 && FindLiveEnemy(EnemyTypeWeavingFighter) != nullptr)
            r.firstSecondPartFighter = stageState.stageFrame - 1;
        r.stageAtEnd = stageState.stage;
        return r.firstSecondPartFighter > 0;
    };
    RunTrainingStage(run);

    EXPECT_EQ(r.warningFrame, kIntroFrames + 3300);
    EXPECT_EQ(r.midBossSeen, kIntroFrames + 3660);
    EXPECT_GT(r.sawMine, 0);
    // The fade-in takes 85 frames and the first bar lasts at most 3200.
    ASSERT_GT(r.breakFrame, r.midBossSeen + 85);
    EXPECT_LE(r.breakFrame, r.midBossSeen + 85 + 3200 + 1);
    // The break destroyed everything else, the Mines and the stragglers.
    EXPECT_EQ(r.enemiesAtBreak, 1);
    ASSERT_GT(r.deathFrame, r.breakFrame);
    // Dead after its 200-frame death sequence; the part switch is seen on the
    // next frame's observation.
    EXPECT_EQ(r.switchFrame, r.deathFrame + 201);
    EXPECT_EQ(r.backgroundMode, 1);
    EXPECT_EQ(r.scrollMode, 1);
    EXPECT_EQ(r.firstSecondPartFighter, 260);
    EXPECT_EQ(r.stageAtEnd, 5);
    std::printf("[ %s ] MidBoss5 at %ld, break %ld, death %ld (timed out %d), second part from %ld\n",
                DifficultyName(GetParam()).c_str(), r.midBossSeen, r.breakFrame, r.deathFrame, r.timedOut,
                r.switchFrame);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage5RunTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyHell, DifficultyDoom),
                         [](const auto& info) { return DifficultyName(info.param); });

// The ship holds its fire while MidBoss5 is there: both bars run out of
// time, the break and the death still play, and the stage still goes on.
TEST_F(Stage5TimeOutRunTest, BothBarsRunOutAndTheSecondPartStillBegins) {
    TrainingRun run;
    run.stage = 5;
    run.difficulty = DifficultyHell;
    run.pumpLimit = 20000;
    Stage5Record r;
    run.steer = [](long, int32_t word) {
        return FindLiveEnemy(EnemyTypeMidBoss5) != nullptr ? word & ~InputBitButton0 : word;
    };
    run.observe = [&](long f) {
        const Enemy* mid = FindLiveEnemy(EnemyTypeMidBoss5);
        if (mid != nullptr) {
            if (r.midBossSeen == 0) r.midBossSeen = f;
            if (mid->phase == EnemyPhaseBreak1 && r.breakFrame == 0) r.breakFrame = f;
            if (mid->phase == EnemyPhaseDeath && r.deathFrame == 0) {
                r.deathFrame = f;
                r.timedOut = mid->timedOut;
            }
        }
        if (r.switchFrame == 0 && stageState.stage5Part == 1) r.switchFrame = f;
        return r.switchFrame > 0;
    };
    RunTrainingStage(run);
    ASSERT_EQ(r.midBossSeen, kIntroFrames + 3660);
    // 85 frames of fade-in, then 3200 of the first bar; its last frame
    // empties the bar and the next one breaks.
    EXPECT_EQ(r.breakFrame - r.midBossSeen, 85 + 3200);
    ASSERT_GT(r.deathFrame, r.breakFrame);
    EXPECT_EQ(r.timedOut, 1);
    EXPECT_EQ(r.switchFrame, r.deathFrame + 201);
}

}  // namespace
