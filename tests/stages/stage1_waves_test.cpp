// Stage 1's waves played headless up to the mid-boss on every difficulty by
// an invincible ship that weaves along the bottom with SHOT held: every
// stage-1 type fires, harder levels fire more, the bullet pool never fills
// and the waves are shot down.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/game_scene_fixture.h"

namespace {

// The mid-boss comes on stage frame 1500, after the 181 intro frames.
constexpr int kMidBossFrame = 181 + 1500;

struct WaveTally {
    std::map<int32_t, int> bulletsByType;
    int totalBullets = 0;
    int maxLiveBullets = 0;
    int shotDown = 0;  // gone while their centre was inside the field
    int midBossSeen = 0;
};

class Stage1WavesTest : public GameSceneTest {
protected:
    // A new game on the difficulty, from the start of stage 1.
    WaveTally PlayToMidBoss(int32_t difficulty) {
        ResetGame();
        scene = SceneGame;
        stageState.difficulty = difficulty;
        WaveTally tally;
        std::map<int32_t, int32_t> typeOfSerial;
        std::map<int32_t, std::pair<double, double>> lastCentre;
        std::vector<int32_t> wasActive(kEnemyBulletPoolSize, 0);
        std::vector<double> lastAngle(kEnemyBulletPoolSize, 0);
        // One frame more: the hook sees what the frame before it spawned.
        RunGameFrames(kMidBossFrame + 1, [&](int frame) {
            player.invincibleTimer = 1000;
            // Weave along the bottom, two seconds each way, SHOT held.
            int word = InputBitButton0 | InputBitDown;
            word |= (frame / 120) % 2 == 0 ? InputBitLeft : InputBitRight;
            platformSeams.inputWord = word;

            std::map<int32_t, std::pair<double, double>> live;
            for (const Enemy& e : enemyPool) {
                if (e.active != 1) continue;
                typeOfSerial[e.serial] = e.enemyType;
                live[e.serial] = {e.centerX, e.centerY};
                if (e.enemyType == EnemyTypeMidBoss1 && !tally.midBossSeen) tally.midBossSeen = frame - 1;
            }
            for (const auto& [serial, centre] : lastCentre) {
                if (live.count(serial)) continue;
                bool inside = centre.first > 170 && centre.first < 470 && centre.second > 40 && centre.second < 440;
                tally.shotDown += inside;
            }
            lastCentre = live;

            int liveBullets = 0;
            for (int i = 0; i < kEnemyBulletPoolSize; ++i) {
                const EnemyBullet& b = enemyBulletPool[i];
                liveBullets += b.active == 1;
                bool fresh = b.active == 1 && (!wasActive[i] || lastAngle[i] != b.flightAngle);
                if (fresh) {
                    tally.bulletsByType[typeOfSerial.count(b.ownerSerial) ? typeOfSerial[b.ownerSerial] : -1] += 1;
                    tally.totalBullets += 1;
                }
                wasActive[i] = b.active;
                lastAngle[i] = b.flightAngle;
            }
            if (liveBullets > tally.maxLiveBullets) tally.maxLiveBullets = liveBullets;
        });
        return tally;
    }
};

TEST_F(Stage1WavesTest, EveryWaveFiresAndIsShotDownAndHarderLevelsFireMore) {
    const char* names[] = {"HEAVEN", "ORIGINAL", "HELL", "DOOM"};
    std::vector<int> totals;
    for (int32_t difficulty : {DifficultyHeaven, DifficultyOriginal, DifficultyHell, DifficultyDoom}) {
        SCOPED_TRACE(names[difficulty]);
        WaveTally tally = PlayToMidBoss(difficulty);
        EXPECT_EQ(tally.midBossSeen, kMidBossFrame);
        for (int32_t type : {EnemyTypeSmallFighter, EnemyTypeSpreadGunship, EnemyTypeHomingFighter,
                             EnemyTypeBurstCraft})
            EXPECT_GT(tally.bulletsByType[type], 0) << "type " << type;
        EXPECT_LT(tally.maxLiveBullets, kEnemyBulletPoolSize);
        EXPECT_GT(tally.shotDown, 10);
        EXPECT_EQ(player.missCount, 0);
        EXPECT_GT(player.score, 0);
        totals.push_back(tally.totalBullets);
    }
    // HEAVEN's single shots, ORIGINAL's streams, HELL's volleys over the same waves.
    EXPECT_LT(totals[0], totals[1]);
    EXPECT_LT(totals[1], totals[2]);
}

}  // namespace
