// Stage 1 played as a player meets it: from process start through the title,
// ARCADE and the two selects, then the whole stage with SHOT held and the
// ship steered under its target, MidBoss1 and Boss1 fought (the ship kept
// untouchable), through the stage clear into stage 2 — on every difficulty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/headless_game.h"
#include "support/pilot_steering.h"

namespace {

constexpr int32_t kShot = InputBitButton0;  // the default SHOT button

// An input bit on frames first, first + spacing, ... (count taps).
int32_t Taps(int frame, int first, int count, int32_t bit, int spacing) {
    if (frame < first || count <= 0) return 0;
    int offset = frame - first;
    return offset % spacing == 0 && offset / spacing < count ? bit : 0;
}

struct PlayCase {
    int32_t difficulty;
    int ups, downs;  // from ORIGINAL, where the difficulty select opens
};

struct PlayRecord {
    int midBossSeen = 0;
    int midBossKilled = 0;     // shot down (1) or flown away (0)
    int bossSeen = 0;
    int bossDeathFrame = 0;    // in-game frame its death sequence began
    int bossTimedOut = -1;     // its last bar ran out of time
    int clearFrame = 0;        // in-game frame the stage clear began
    int stage2Frame = 0;
    int32_t difficulty = -1;
    int32_t misses = -1;
    long gameFrames = 0;
};

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class Stage1PlaythroughTest : public WorkFolderTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(Stage1PlaythroughTest, FromTheTitleThroughTheStageClearIntoStage2) {
    const PlayCase& c = GetParam();
    PlayRecord record;
    int32_t lastScene = -1;
    int frame = 0;
    bool stopping = false;
    HeadlessRun run;
    run.script = [&](long pump) {
        if (stopping || pump > 40000) return 1;
        frame = scene == lastScene ? frame + 1 : 0;
        lastScene = scene;
        int32_t word = 0;
        switch (scene) {
            case SceneTitle:
                // SHOT passes the prompt, then takes ARCADE.
                word = frame == 30 || frame >= 120 ? kShot : 0;
                break;
            case SceneDifficultySelect:
                word = Taps(frame, 10, c.ups, InputBitUp, 15) | Taps(frame, 10 + 15 * c.ups, c.downs, InputBitDown, 15) |
                       (frame >= 100 ? kShot : 0);
                break;
            case SceneWeaponSelect: word = frame >= 100 ? kShot : 0; break;
            case SceneGame: {
                // The scene loop's own pump comes first; then one pump per
                // frame, which sees what the frame before it did.
                record.gameFrames += 1;
                const long f = record.gameFrames - 2;
                player.invincibleTimer = 1000;
                if (stageState.stage == 1) {
                    record.difficulty = stageState.difficulty;
                    const Enemy* mid = FindLiveEnemy(EnemyTypeMidBoss1);
                    if (mid != nullptr && record.midBossSeen == 0) record.midBossSeen = static_cast<int>(f);
                    if (stageState.midBossKilled == 1) record.midBossKilled = 1;
                    const Enemy* boss = FindLiveEnemy(EnemyTypeBoss1);
                    if (boss != nullptr && record.bossSeen == 0) record.bossSeen = static_cast<int>(f);
                    if (boss != nullptr && boss->phase == EnemyPhaseDeath && record.bossDeathFrame == 0) {
                        record.bossDeathFrame = static_cast<int>(f);
                        record.bossTimedOut = boss->timedOut;
                    }
                    if (stageClearPanel.stageClear == 1 && record.clearFrame == 0) record.clearFrame = static_cast<int>(f);
                    record.misses = player.missCount;
                }
                if (stageState.stage == 2 && record.stage2Frame == 0) {
                    record.stage2Frame = static_cast<int>(f);
                    stopping = true;
                }
                word = kShot | SteerShipUnder(PickPilotTargetX());
                break;
            }
            default: break;
        }
        platformSeams.inputWord = word;
        return 0;
    };
    RunWinMainHeadless(run);

    EXPECT_EQ(record.difficulty, c.difficulty);
    // The stage's own clock: 181 intro frames, then MidBoss1 at 1500 and
    // Boss1 at 4400, whatever happened in between.
    EXPECT_EQ(record.midBossSeen, 181 + 1500);
    EXPECT_EQ(record.bossSeen, 181 + 4400);
    ASSERT_GT(record.bossDeathFrame, record.bossSeen);
    // Its death begins in the frame its last bar empties; the sequence runs
    // from the next frame for 241 frames, and its last is the kill that clears the stage.
    EXPECT_EQ(record.clearFrame - record.bossDeathFrame, 241);
    ASSERT_GT(record.stage2Frame, record.clearFrame) << "stage 2 was never reached";
    EXPECT_EQ(record.misses, 0);
    RecordProperty("midBossShotDown", record.midBossKilled);
    RecordProperty("bossTimedOut", record.bossTimedOut);
    RecordProperty("bossDeathFrame", record.bossDeathFrame);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Stage1PlaythroughTest,
                         ::testing::Values(PlayCase{DifficultyHeaven, 1, 0}, PlayCase{DifficultyOriginal, 0, 0},
                                           PlayCase{DifficultyHell, 0, 1}, PlayCase{DifficultyDoom, 0, 2}),
                         [](const auto& info) { return DifficultyName(info.param.difficulty); });

}  // namespace
