// Stage 1 played headless by an idle, invincible player: the 181 intro
// frames at stage frame 0, then one stage frame per in-game frame, so the
// mid-boss, the WARNING and Boss1 come on fixed in-game frames.
#include <gtest/gtest.h>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "support/game_scene_fixture.h"

namespace {

using Stage1RunTest = GameSceneTest;

bool AnyEnemyOfType(int32_t type) {
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == type) return true;
    return false;
}

TEST_F(Stage1RunTest, Boss1AppearsOnInGameFrame4581) {
    struct KeyFrame {
        const char* what;
        int expected;
        int seen = 0;
    };
    KeyFrame midBoss{"MidBoss1", 181 + 1500};
    KeyFrame warning{"WARNING", 181 + 4000};
    KeyFrame boss{"Boss1", 181 + 4400};
    int bossStageFrame = -1;
    const int frames = boss.expected + 5;
    // The hook runs before each frame's timeline, so it sees what the frame
    // before did.
    int ran = RunGameFrames(frames, [&](int frame) {
        player.invincibleTimer = 1000;
        if (!midBoss.seen && AnyEnemyOfType(EnemyTypeMidBoss1)) midBoss.seen = frame - 1;
        if (!warning.seen && warningBanner.active == 1) warning.seen = frame - 1;
        if (!boss.seen && AnyEnemyOfType(EnemyTypeBoss1)) {
            boss.seen = frame - 1;
            bossStageFrame = stageState.stageFrame;
        }
    });
    ASSERT_EQ(ran, frames);
    for (const KeyFrame* key : {&midBoss, &warning, &boss}) EXPECT_EQ(key->seen, key->expected) << key->what;
    // The boss came on the frame the stage frame was 4400; it has moved on once since.
    EXPECT_EQ(bossStageFrame, 4401);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(player.missCount, 0);
}

}  // namespace
