// MidBoss4: its brake and sway, the attack-1 loop with pattern 1 mirrored
// between its two runs, the one-frame break and the flight home at 2 px a
// frame, the wide swing of attack 2, its time limit and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"
#include "support/bullet_fixture.h"
#include "support/death_checks.h"

namespace {

// The entry ends on update 61, which already runs attack 1's phase timer 0.
constexpr int kAttack1From = 61;

class MidBoss4Test : public BossBehaviorTest {
protected:
    Enemy& SpawnMidBoss4() { return SpawnBoss(150, -120, EnemyTypeMidBoss4); }
    // Empties bar 1 and runs the break; returns the update of the break.
    int BreakBar1() {
        body->phaseHitPoints[0] = 0;
        const int at = RunUntil([&] { return body->phase == EnemyPhaseAttack2; }, 3);
        EXPECT_GT(at, 0) << "no break";
        return at;
    }
    int CountLiveCancels() const {
        int n = 0;
        for (const BulletCancel& c : bulletCancels) n += c.active == 1;
        return n;
    }
};

TEST_F(MidBoss4Test, BrakesInFor61FramesAndSwaysFromThere) {
    Enemy& e = SpawnMidBoss4();
    Run(1);
    EXPECT_NEAR(e.velY, 5.9, 1e-12);
    const int arrived = RunUntil([&] { return e.phase == EnemyPhaseAttack1; }, 100);
    EXPECT_EQ(arrived, kAttack1From);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.velY, 0.0);
    // 177 px below its spawn: centre at playfield y 57.
    EXPECT_NEAR(e.centerY - 40, 57, 1e-6);
    EXPECT_EQ(e.homeX, e.posX);
    EXPECT_EQ(e.homeY, e.posY);
    EXPECT_EQ(e.moveTimer, 1);
    EXPECT_EQ(e.phaseTimer, 1);  // attack 1 ran its phase timer 0 on the arrival frame
    Run(30);
    const int t = e.moveTimer - 1;
    EXPECT_NEAR(e.velX, 0.4 * GetCosDegrees(-0.4 * t), 1e-12);
    EXPECT_NEAR(e.velY, 0.1 * GetSinDegrees(2 * t), 1e-12);
}

bool InsideAttack1Window(int t) { return (t >= 61 && t <= 539) || (t >= 661 && t <= 1099) || (t >= 1161 && t <= 1399); }

// A loop of 1461 frames: phase timer 1460 is followed by 0.
TEST_F(MidBoss4Test, Attack1LoopsItsThreePatterns) {
    PlacePlayer(280, 430);
    SpawnMidBoss4();
    Run(kAttack1From - 1);
    Run(1461 + 100);
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        const int t = u - kAttack1From;
        if (t >= 1461) {
            if (secondPass < 0) secondPass = t;
            continue;
        }
        EXPECT_TRUE(InsideAttack1Window(t)) << "a bullet at phase timer " << t;
    }
    EXPECT_EQ(secondPass, 1461 + 61);
    EXPECT_EQ(FiringUpdates().front() - kAttack1From, 61);
}

struct MirrorCase {
    int32_t difficulty;
    int firstT;   // phase timer of the run's first fan
    double nearX;
};

class MidBoss4MirrorTest : public MidBoss4Test, public ::testing::WithParamInterface<MirrorCase> {};

// Its first run fans from the left gun, its second (after the reset at 300)
// from the right one.
TEST_P(MidBoss4MirrorTest, Pattern1FansFromOneSideThenTheOther) {
    const MirrorCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 430);
    SpawnMidBoss4();
    Run(kAttack1From + c.firstT);
    const int u = kAttack1From + c.firstT;
    std::vector<BulletSpawnRecord> fan;
    for (const BulletSpawnRecord& b : BulletsOfUpdate(u))
        if (b.kind == EnemyBulletKindLargeA) fan.push_back(b);
    ASSERT_FALSE(fan.empty());
    EXPECT_DOUBLE_EQ(fan.front().x - BodyAfter(u).centerX, c.nearX);
    EXPECT_DOUBLE_EQ(fan.front().y - BodyAfter(u).centerY, 64);
}

INSTANTIATE_TEST_SUITE_P(Runs, MidBoss4MirrorTest,
                         ::testing::Values(MirrorCase{DifficultyHeaven, 61, -110}, MirrorCase{DifficultyHeaven, 300, 110},
                                           MirrorCase{DifficultyHell, 61, -110}, MirrorCase{DifficultyHell, 300, 110}),
                         [](const auto& info) {
                             return std::string(info.param.difficulty == DifficultyHell ? "Hell" : "Heaven") + "From" +
                                    std::to_string(info.param.firstT);
                         });

// ---- Break and attack 2 -------------------------------------------------------------

// Far from home when bar 1 empties: one frame of break, then straight home at
// 2 px a frame, snapped on within 3 px with the velocity kept for one more
// frame, then the wide swing.
TEST_F(MidBoss4Test, AfterBar1ItFliesHomeAt2PxAFrameAndSwingsWide) {
    PlacePlayer(280, 430);
    Enemy& e = SpawnMidBoss4();
    Run(kAttack1From + 200);
    e.posX += 90;
    e.posY += 60;
    // Its side pods can be hit until the break, and not from then on.
    EXPECT_DOUBLE_EQ(e.hitLeft[2], e.centerX - 128);
    EXPECT_DOUBLE_EQ(e.hitRight[3], e.centerX + 128);
    const double distance = GetDistance(e.posX, e.posY, e.homeX, e.homeY);
    ASSERT_GT(distance, 100);
    const int32_t scoreBefore = player.score;
    ClearLogs();
    const int broke = BreakBar1();
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.phaseTimer, 0);
    for (int box = 2; box < 4; ++box) {
        EXPECT_EQ(e.hitLeft[box], 0.0);
        EXPECT_EQ(e.hitRight[box], 0.0);
    }
    EXPECT_NE(e.hitRight[0], 0.0);
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion), std::vector<int>{broke});
    int large = 0;
    for (const EffectSpawnRecord& fx : Effects()) large += fx.kind == EffectKindLargeExplosion && fx.update == broke;
    EXPECT_EQ(large, 19);
    EXPECT_EQ(player.score - scoreBefore, 3 * 26000);
    EXPECT_EQ(CountLiveCancels(), 1);

    const int home = RunUntil([&] { return e.moveState == 3; }, 200);
    ASSERT_GT(home, 0);
    for (int u = broke + 2; u < home; ++u) {
        const double step = GetDistance(BodyAfter(u).posX, BodyAfter(u).posY, BodyAfter(u - 1).posX, BodyAfter(u - 1).posY);
        EXPECT_NEAR(step, 2.0, 1e-9) << u;
    }
    // At 2 a frame; home from the frame it came within 3 px.
    EXPECT_NEAR(home - broke, distance / 2, 2);
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.moveTimer, 0);
    // The flight's velocity is kept: one more step of 2 px past home.
    const double vx = e.velX, vy = e.velY;
    EXPECT_NEAR(std::hypot(vx, vy), 2.0, 1e-9);
    Run(1);
    EXPECT_DOUBLE_EQ(e.posX, e.homeX + vx);
    EXPECT_DOUBLE_EQ(e.posY, e.homeY + vy);
    // The wide swing from moveTimer 0.
    EXPECT_NEAR(e.velX, 2.5, 1e-12);
    EXPECT_NEAR(e.baseVelX, 0.8, 1e-12);
    Run(1);
    EXPECT_NEAR(e.velX, 2.5 * GetCosDegrees(2) + 0.8, 1e-12);

    // Attack 2's first pattern opens at its phase timer 101, counted from the break.
    Run(150);
    int first = -1;
    for (int u : FiringUpdates())
        if (u > broke && first < 0) first = u;
    EXPECT_EQ(first - (broke + 1), 101);
}

// Its time limit runs from the spawn over both bars: once out, it rises a
// pixel a frame in its wide swing, pattern 5 firing on, and leaves without
// items or bonus.
TEST_F(MidBoss4Test, OutOfTimeItRisesAwayStillFiring) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(280, 430);
    Enemy& e = SpawnMidBoss4();
    Run(kAttack1From + 100);
    BreakBar1();
    Run(500);
    ASSERT_EQ(e.moveState, 3);
    e.phaseTimeLimit[0] = 1;
    const int32_t scoreBefore = player.score;
    Run(2);
    EXPECT_EQ(e.baseVelY, -1.0);
    const double topBefore = e.posY;
    ClearLogs();
    const int from = updatesRun;
    const int gone = RunUntil([&] { return e.active != 1; }, 600);
    ASSERT_GT(gone, 0);
    // About a pixel a frame (give or take its swing) until its lower side is
    // above the screen.
    EXPECT_NEAR(gone - from, topBefore + 240, 40);
    EXPECT_FALSE(Bullets().empty());
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(stageState.midBossKilled, 0);
    EXPECT_EQ(bossGauge.active, 0);
}

// ---- Death -------------------------------------------------------------------------

TEST_F(MidBoss4Test, Bar2EndsIn131FramesOfExplosionsAndTheKill) {
    PlacePlayer(280, 430);
    Enemy& e = SpawnMidBoss4();
    Run(kAttack1From + 10);
    BreakBar1();
    Run(200);
    e.phaseHitPoints[1] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int deathStart = updatesRun + 1;
    Run(1);  // t 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(player.score - scoreBefore, 3 * 10000);
    const double yAtStart = e.posY;
    Run(129);  // t 1 .. 129
    ASSERT_EQ(e.active, 1);
    EXPECT_NEAR(e.posY - yAtStart, 129 * 0.5, 1e-9);  // it sinks slowly
    ExpectDeathExplosionsAndFlash(Effects(), deathStart, EffectKindExplosion, 110, 110);
    ASSERT_EQ(RandomDraws().size(), 55u * 5u);
    ExpectScatterDraws(RandomDraws(), 0, 55, {120, 120, 90, 90, 360});
    Run(1);  // t 130
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageState.midBossKilled, 1);
    // 32 large score items, 11 degrees apart: 33.
    EXPECT_EQ(CountLiveItems(), 33);
}

}  // namespace
