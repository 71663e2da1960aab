// Stage 5's last fight played headless as a training run from the title:
// the second part into Boss5, its death into Boss6 at its core, and Boss6's
// death into the stage clear on HEAVEN and ORIGINAL and into the extra
// boss's entry on HELL; and, once the first part's mid-boss is built, the
// whole stage from its first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "support/headless_game.h"
#include "support/stage_pilot.h"

namespace {

constexpr long kIntroFrames = 181;
constexpr long kBoss5StageFrame = 3260;

// What the run saw, in in-game frames (0 for the first).
struct FinaleRecord {
    long boss5Seen = 0;
    long boss5Attack = 0;
    double boss5RestX = 0, boss5RestY = 0;  // playfield centre as attack 1 begins
    long boss5Death = 0;
    double boss5CoreX = 0, boss5CoreY = 0;  // where its core was as it went
    long boss6Seen = 0;
    double boss6SpawnX = 0, boss6SpawnY = 0;
    int32_t clearWhileBoss6 = 0;
    long boss6Death = 0;
    long clear = 0;
    long boss7Seen = 0;
    int32_t boss7Phase = -1;
    int32_t extraBossSpawned = 0;
    int32_t scrollModeAfter = -1;
    std::vector<std::string> music;
};

// Watches one frame; returns true once the run has shown what it must.
bool WatchFinale(long f, FinaleRecord& r) {
    for (const SoundCall& call : platformSeams.sounds)
        if (call.op == SoundOpMusicPlay) r.music.push_back(call.file);
    platformSeams.sounds.clear();
    const Enemy* boss5 = FindLiveEnemy(EnemyTypeBoss5);
    const Enemy* boss6 = FindLiveEnemy(EnemyTypeBoss6);
    const Enemy* boss7 = FindLiveEnemy(EnemyTypeBoss7);
    if (boss5 != nullptr) {
        if (r.boss5Seen == 0) r.boss5Seen = f;
        if (r.boss5Attack == 0 && boss5->phase == EnemyPhaseAttack1) {
            r.boss5Attack = f;
            r.boss5RestX = boss5->centerX - 170;
            r.boss5RestY = boss5->centerY - 40;
        }
        if (r.boss5Death == 0 && boss5->phase == EnemyPhaseDeath) r.boss5Death = f;
        r.boss5CoreX = boss5->centerX + 64;
        r.boss5CoreY = boss5->centerY - 84;
    }
    if (boss6 != nullptr) {
        if (r.boss6Seen == 0) {
            r.boss6Seen = f;
            r.boss6SpawnX = boss6->posX + boss6->width / 2;
            r.boss6SpawnY = boss6->posY + boss6->height / 2;
        }
        if (stageClearPanel.stageClear == 1) r.clearWhileBoss6 = 1;
        if (r.boss6Death == 0 && boss6->phase == EnemyPhaseDeath) r.boss6Death = f;
    }
    if (r.clear == 0 && stageClearPanel.stageClear == 1) {
        r.clear = f;
        r.scrollModeAfter = stageState.scrollMode;
    }
    if (boss7 != nullptr && r.boss7Seen == 0) {
        r.boss7Seen = f;
        r.extraBossSpawned = stageState.extraBossSpawned;
        r.scrollModeAfter = stageState.scrollMode;
    }
    if (boss7 != nullptr) r.boss7Phase = boss7->phase;
    // A minute of the extra boss's entry is enough to see the stage go on.
    return r.clear > 0 || (r.boss7Seen > 0 && f >= r.boss7Seen + 60);
}

// As MidBoss5's removal does: the second part from its frame 0.
void StartSecondPart() {
    stageState.stage5Part = 1;
    stageState.stageFrame = 0;
    stageState.backgroundMode = 1;
    stageState.scrollMode = 1;
}

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class Stage5FinaleRunTest : public WorkFolderTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(Stage5FinaleRunTest, SecondPartIntoBoss5ThenBoss6ThenTheClearOrTheExtraBoss) {
    const int32_t difficulty = GetParam();
    const bool extraBoss = difficulty >= DifficultyHell;
    FinaleRecord r;
    TrainingRun run;
    run.stage = 5;
    run.difficulty = difficulty;
    run.pumpLimit = 40000;
    run.observe = [&](long f) {
        if (f == 0) {
            // The first part's mid-boss is another piece of work: start where its removal leads.
            StartSecondPart();
            platformSeams.sounds.clear();
            platformSeams.recordSounds = 1;
        }
        return WatchFinale(f, r);
    };
    RunTrainingStage(run);
    platformSeams.recordSounds = 0;

    // The second part counts from the intro's end, like a stage start.
    EXPECT_EQ(r.boss5Seen, kIntroFrames + kBoss5StageFrame);
    // Ridden down with the scenery, it stops with it and rests at (150, 113).
    EXPECT_EQ(r.boss5Attack, r.boss5Seen + 300);
    EXPECT_EQ(r.boss5RestX, 150);
    EXPECT_EQ(r.boss5RestY, 113);
    ASSERT_GT(r.boss5Death, r.boss5Attack) << "Boss5 never died";
    // Its death sequence's frame 200 brings Boss6 out of the core.
    EXPECT_EQ(r.boss6Seen, r.boss5Death + 201);
    EXPECT_EQ(r.boss6SpawnX, r.boss5CoreX);
    EXPECT_EQ(r.boss6SpawnY, r.boss5CoreY);
    EXPECT_EQ(r.clearWhileBoss6, 0);
    ASSERT_GT(r.boss6Death, r.boss6Seen) << "Boss6 never died";
    // The music of each form as its entry starts it.
    ASSERT_GE(r.music.size(), 3u);
    EXPECT_EQ(r.music[r.music.size() - 2], "bgm/underground church.mid");
    EXPECT_EQ(r.music.back(), "bgm/lost shrine(battle mix).mid");
    // Its death sequence runs 241 frames and ends with the extra boss's call.
    if (extraBoss) {
        EXPECT_EQ(r.boss7Seen, r.boss6Death + 241);
        EXPECT_EQ(r.extraBossSpawned, 1);
        EXPECT_EQ(r.clear, 0);
        EXPECT_EQ(r.boss7Phase, EnemyPhaseEntry);
    } else {
        EXPECT_EQ(r.clear, r.boss6Death + 241);
        EXPECT_EQ(r.boss7Seen, 0);
    }
    EXPECT_EQ(r.scrollModeAfter, 0);
    EXPECT_EQ(player.missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage5FinaleRunTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyHell),
                         [](const auto& info) { return DifficultyName(info.param); });

using Stage5WholeRunTest = WorkFolderTest;

// The whole stage from the title, its first part and mid-boss included.
TEST_F(Stage5WholeRunTest, FromTheTitleThroughBothPartsToTheClear) {
    FinaleRecord r;
    long midBossSeen = 0, secondPart = 0;
    bool standIn = false;
    TrainingRun run;
    run.stage = 5;
    run.difficulty = DifficultyOriginal;
    run.pumpLimit = 60000;
    run.observe = [&](long f) {
        if (f == 0) {
            platformSeams.sounds.clear();
            platformSeams.recordSounds = 1;
        }
        const Enemy* mid = FindLiveEnemy(EnemyTypeMidBoss5);
        if (mid != nullptr && midBossSeen == 0) midBossSeen = f;
        // A mid-boss that never leaves its entry is the stand-in of a branch
        // that does not have it yet: nothing past it can be played.
        if (mid != nullptr && mid->phase == EnemyPhaseEntry && f > midBossSeen + 400) {
            standIn = true;
            return true;
        }
        if (secondPart == 0 && stageState.stage5Part == 1) secondPart = f;
        return WatchFinale(f, r);
    };
    RunTrainingStage(run);
    platformSeams.recordSounds = 0;
    if (standIn) GTEST_SKIP() << "MidBoss5 is still a stand-in here";

    EXPECT_EQ(midBossSeen, kIntroFrames + 3660);
    ASSERT_GT(secondPart, midBossSeen) << "the second part never began";
    // The second part counts from MidBoss5's removal, without a new intro:
    // its stage frame 0 runs in the frame after the removal (the first one
    // seen in the second part), and a spawn is seen in the frame after it.
    EXPECT_EQ(r.boss5Seen, secondPart + kBoss5StageFrame + 1);
    EXPECT_EQ(r.boss5RestX, 150);
    EXPECT_EQ(r.boss5RestY, 113);
    EXPECT_EQ(r.boss6Seen, r.boss5Death + 201);
    EXPECT_EQ(r.clearWhileBoss6, 0);
    EXPECT_EQ(r.clear, r.boss6Death + 241);
    EXPECT_EQ(player.missCount, 0);
}

}  // namespace
