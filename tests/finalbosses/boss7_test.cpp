// Boss7: the long still entry, the four attacks and their breaks home, the
// shield that takes shots without harm, the halo ring of attack 4 and the
// death sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

class Boss7Test : public BossBehaviorTest {
protected:
    void SetUp() override {
        BossBehaviorTest::SetUp();
        SetDifficulty(DifficultyHell);
    }
    Enemy& SpawnBoss7() {
        Enemy& e = SpawnBoss(150, 100, EnemyTypeBoss7);
        e.screenState = EnemyScreenStateOnScreen;
        return e;
    }
    // Runs the entry; returns the update on which attack 1 began.
    int RunEntry() {
        int at = RunUntil([&] { return body->phase == EnemyPhaseAttack1; }, 600);
        EXPECT_GT(at, 0) << "the entry never ended";
        return at;
    }
    // Empties the bar of the current attack and runs until the next phase
    // has begun; returns the update of the break.
    int EndBar(bool byTimeLimit, int32_t bar) {
        if (byTimeLimit) body->phaseTimeLimit[bar] = 0;
        else body->phaseHitPoints[bar] = 0;
        int at = RunUntil([&] { return body->phase % 2 == 0; }, 5);
        EXPECT_GT(at, 0) << "no break";
        return at;
    }
    int RunHome() {
        int at = RunUntil([&] { return body->phase % 2 == 1; }, 2000);
        EXPECT_GT(at, 0) << "never home";
        return at;
    }
};

// ---- Entry --------------------------------------------------------------------

TEST_F(Boss7Test, StandsStillAndIntangibleThroughItsEntryAndFiresFirstAtAttackFrame101) {
    Enemy& e = SpawnBoss7();
    const double x = e.posX, y = e.posY;
    bool alwaysIntangible = true;
    for (int u = 1; u < 503; ++u) {
        Run(1);
        alwaysIntangible = alwaysIntangible && e.intangible == 1;
    }
    EXPECT_TRUE(alwaysIntangible);
    EXPECT_EQ(e.posX, x);
    EXPECT_EQ(e.posY, y);
    EXPECT_EQ(e.phase, EnemyPhaseEntry);
    Run(1);
    EXPECT_EQ(updatesRun, 503);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.intangible, 0);
    EXPECT_EQ(e.homeX, x);
    EXPECT_EQ(e.homeY, y);
    EXPECT_TRUE(Bullets().empty());
    // Attack 1 counts from 0 on update 504: its phaseTimer 101 is update 605.
    Run(102);
    ASSERT_FALSE(Bullets().empty());
    EXPECT_EQ(Bullets().front().update, 605);
}

TEST_F(Boss7Test, TheEntryTurnsTheBackgroundThenShowsTheBodyAndStartsItsMusic) {
    Enemy& e = SpawnBoss7();
    std::vector<int32_t> visual;
    int background = 0;
    for (int u = 1; u <= 503; ++u) {
        Run(1);
        visual.push_back(e.visualState);
        if (background == 0 && stageState.backgroundMode == 3) background = u;
    }
    EXPECT_EQ(background, 181);  // step 0: phaseTimer 0-180
    EXPECT_EQ(visual[180], 0);
    EXPECT_EQ(visual[181], 1);  // update 182: step 1, phaseTimer 0
    EXPECT_EQ(visual[380], 1);
    EXPECT_EQ(visual[381], 2);  // update 382: step 1, phaseTimer 200
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(CountEffects(EffectKindRedColumn, 362, 362), 1);
    EXPECT_EQ(CountEffects(EffectKindRedColumn, 1, 503), 1);
}

// ---- The shield ---------------------------------------------------------------

struct ShieldCase {
    const char* name;
    int32_t bombActive;
    int32_t invincibleTimer;
    int32_t shielded;
};

class Boss7ShieldTest : public Boss7Test, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(Boss7ShieldTest, ShotsEndAndScoreButTakeNoHitPointsWhileShielded) {
    const ShieldCase& c = GetParam();
    Enemy& e = SpawnBoss7();
    RunEntry();
    player.bombActive = c.bombActive;
    player.invincibleTimer = c.invincibleTimer;
    Run(1);
    EXPECT_EQ(e.shielded, c.shielded);
    const int32_t hitPoints = e.phaseHitPoints[0];
    const int32_t score = player.score;
    const int shotSlot = PlaceStillShot(e.centerX, e.centerY - 20);
    ASSERT_GE(shotSlot, 0);
    Run(1);
    EXPECT_EQ(playerShotPool[shotSlot].active, 0);  // the shot ends either way
    EXPECT_GT(player.score, score);                 // and scores its points
    if (c.shielded == 1) EXPECT_EQ(e.phaseHitPoints[0], hitPoints);
    else EXPECT_LT(e.phaseHitPoints[0], hitPoints);
    // Re-evaluated every frame.
    player.bombActive = 0;
    player.invincibleTimer = 0;
    Run(1);
    EXPECT_EQ(e.shielded, 0);
}

INSTANTIATE_TEST_SUITE_P(Player, Boss7ShieldTest,
                         ::testing::Values(ShieldCase{"Bombing", 1, 0, 1}, ShieldCase{"Invincible", 0, 90, 1},
                                           ShieldCase{"Neither", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Attack 1 -----------------------------------------------------------------

TEST_F(Boss7Test, Attack1FliesHomeAt300AndSwaysWideOnceThere) {
    Enemy& e = SpawnBoss7();
    const int start = RunEntry();
    Run(300);  // phaseTimer 0-299 run: rocking from home
    EXPECT_EQ(e.swayMode, 1);
    Run(1);  // 300: home
    EXPECT_EQ(e.moveState, 1);
    const int home = RunUntil([&] { return e.moveState == 2; }, 200);
    ASSERT_GT(home, 0);
    EXPECT_EQ(e.swayMode, 2);
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_LE(home - start, 302 + 20);  // it had rocked only a little way off
}

TEST_F(Boss7Test, Pattern3WaitsWhileItFliesHomeAndGoesOnAfter) {
    Enemy& e = SpawnBoss7();
    RunEntry();
    Run(961);  // phaseTimer 0-960: the flight home from 960 has begun
    ASSERT_EQ(e.moveState, 1);
    // Put it far down the field, so the flight takes it well past 1101.
    e.posY = e.homeY + 160;
    ClearLogs();
    const int from = updatesRun;
    const int arrived = RunUntil([&] { return e.moveState == 2; }, 400);
    ASSERT_GT(arrived, from + 140);
    for (const BulletSpawnRecord& b : Bullets()) ASSERT_GE(b.update, arrived) << "fired while flying home, kind " << b.kind;
    EXPECT_EQ(e.patternTimer, 1);  // called once, on the arrival frame
    // The first call fires its first ellipses: 30 directions, four bullets each.
    EXPECT_EQ(BulletsOfUpdate(arrived).size(), 120u);
}

// ---- Breaks and the halo ring -------------------------------------------------

TEST_F(Boss7Test, EachBreakExplodesFliesHomeAndOpensTheNextAttack) {
    Enemy& e = SpawnBoss7();
    RunEntry();
    Run(50);
    e.posX += 30;  // off home, so the flight takes a few frames
    const int brk = EndBar(false, 0);
    EXPECT_EQ(e.phase, EnemyPhaseBreak1);
    Run(1);  // the break's first frame
    EXPECT_EQ(CountEffects(EffectKindFadingExplosion, brk + 1, brk + 1), 19);
    EXPECT_EQ(SoundUpdates(SoundEffectBossExplosion).back(), brk + 1);
    EXPECT_EQ(e.moveState, 1);
    RunHome();
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
    EXPECT_EQ(e.orbitVisible, 1);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.swayMode, 1);

    Run(200);  // the hexagons grow to 132 on gun points 0-11
    EXPECT_EQ(e.orbitRadiusX, 132);
    EXPECT_NEAR(std::hypot(e.gunX[3] - 320, e.gunY[3] - 240), 132, 1e-9);
    EndBar(true, 1);
    Run(1);
    EXPECT_EQ(e.orbitVisible, 0);
    EXPECT_EQ(e.gunX[3], 0);
    RunHome();
    EXPECT_EQ(e.phase, EnemyPhaseAttack3);
    EXPECT_EQ(e.orbitVisible, 0);

    Run(10);
    EndBar(false, 2);
    RunHome();
    EXPECT_EQ(e.phase, EnemyPhaseAttack4);
    EXPECT_EQ(e.orbitVisible, 1);
}

TEST_F(Boss7Test, TheHaloRingGrowsTo144AndTurnsBackEvery360Frames) {
    Enemy& e = SpawnBoss7();
    e.phase = EnemyPhaseAttack4;
    e.orbitRadiusX = 132;  // what attack 2 left
    Run(1);
    EXPECT_EQ(e.visualState, 3);
    EXPECT_EQ(e.orbitRadiusX, 134);
    EXPECT_EQ(e.directionSign, 1);  // the first call counts
    EXPECT_EQ(e.gunAngle[0], 0);
    EXPECT_EQ(e.gunAngle[17], 340);
    Run(10);
    EXPECT_EQ(e.orbitRadiusX, 144);
    // The points lie on the 144 x 28.8 ellipse 48 px above the centre.
    const double dx = (e.gunX[5] - e.centerX) / 144;
    const double dy = (e.gunY[5] - (e.centerY - 48)) / 28.8;
    EXPECT_NEAR(dx * dx + dy * dy, 1.0, 1e-9);
    // Turning +1 a frame with directionSign odd, then -1 after 360 frames.
    EXPECT_EQ(e.gunAngle[0], 10);
    Run(349);
    EXPECT_EQ(e.gunAngle[0], 359);
    Run(1);  // orbitTimer 360
    EXPECT_EQ(e.directionSign, 2);
    EXPECT_EQ(e.gunAngle[0], -360);
}

// ---- Death ----------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int items;
};

class Boss7DeathTest : public Boss7Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss7DeathTest, FlashesExplodesForeEightyFramesAndDiesOnItsFrame210) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss7();
    e.phase = EnemyPhaseAttack4;
    const int32_t serial = e.serial;
    Run(5);
    if (c.byTimeLimit) e.phaseTimeLimit[3] = 0;
    else e.phaseHitPoints[3] = 0;
    const int at = RunUntil([&] { return e.phase == EnemyPhaseDeath; }, 5);
    ASSERT_GT(at, 0);
    ClearLogs();
    Run(1);  // death frame 0
    EXPECT_EQ(e.visualState, 4);
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(stageState.backgroundMode, 4);
    EXPECT_EQ(MusicStopUpdates().back(), at + 1);
    Run(209);
    EXPECT_TRUE(e.active == 1 && e.serial == serial);
    Run(1);  // frame 210: the kill
    EXPECT_FALSE(e.active == 1 && e.serial == serial);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, at + 1, at + 1), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, at + 181, at + 181), 1);
    EXPECT_EQ(CountEffects(EffectKindFadingExplosion, at + 1, at + 160), 80);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), c.items);
}

INSTANTIATE_TEST_SUITE_P(Ends, Boss7DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 40}, DeathCase{"OutOfTime", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
