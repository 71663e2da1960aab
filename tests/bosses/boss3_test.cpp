// Boss3: the entry, the core that hangs below it and then stays behind, the
// drifts and returns of attack 1 and its restart once home, the two breaks,
// attack 2's rise and attack 3's picture, and the death sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

// The entry ends on update 89, whose phase function already runs attack 1's t 0.
constexpr int kArrival = 89;

class Boss3Test : public BossBehaviorTest {
protected:
    Enemy& SpawnBoss3() { return SpawnBoss(150, -112, EnemyTypeBoss3); }
    // Runs to the end of the entry.
    void RunEntry() {
        const int at = RunUntil([&] { return body->phase == EnemyPhaseAttack1; }, 200);
        EXPECT_EQ(at, kArrival);
    }
    // Empties the bar of the phase it is in (or runs its time out) and runs
    // until the phase has moved on; returns the update the new phase first ran.
    int EndBar(int bar, bool byTimeLimit) {
        const int32_t phase = body->phase;
        if (byTimeLimit) body->phaseTimeLimit[bar] = 0;
        else body->phaseHitPoints[bar] = 0;
        const int at = RunUntil([&] { return body->phase != phase; }, 5);
        EXPECT_GT(at, 0) << "the bar never ended";
        return at + 1;
    }
    // Runs a break's flight home; returns the update the next attack ran t 0.
    int RunBreak(int32_t nextPhase) {
        const int at = RunUntil([&] { return body->phase == nextPhase; }, 600);
        EXPECT_GT(at, 0) << "it never came home";
        return at + 1;
    }
    int CountEffects(int32_t kind, int first, int last) const {
        int n = 0;
        for (const EffectSpawnRecord& fx : Effects()) n += fx.kind == kind && fx.update >= first && fx.update <= last;
        return n;
    }
    int CountLiveCancels() const {
        int n = 0;
        for (const BulletCancel& c : bulletCancels) n += c.active == 1;
        return n;
    }
    // A small player shot sitting on (x, y), for one collision test.
    void PlaceShotAt(double x, double y, int32_t damage) {
        PlayerShot& shot = playerShotPool[0];
        shot.ResetPlayerShot();
        shot.active = 1;
        shot.damage = damage;
        shot.hitLeft = x - 2;
        shot.hitRight = x + 2;
        shot.hitTop = y - 2;
        shot.hitBottom = y + 2;
    }
    void TearDown() override {
        for (PlayerShot& shot : playerShotPool) shot.ResetPlayerShot();
        BossBehaviorTest::TearDown();
    }
};

// ---- Entry and the core -------------------------------------------------------------------

TEST_F(Boss3Test, BrakesInFor89UpdatesWithItsCoreBelowIt) {
    Enemy& e = SpawnBoss3();
    Run(1);
    EXPECT_NEAR(e.velY, 4.35, 1e-12);
    RunEntry();
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.velY, 0);
    EXPECT_NEAR(e.centerX, 320, 1e-9);
    EXPECT_NEAR(e.centerY, 119.4, 1e-9);
    EXPECT_NEAR(e.posX, 170, 1e-9);
    EXPECT_NEAR(e.posY, 31.4, 1e-9);
    EXPECT_EQ(e.homeX, e.posX);
    EXPECT_EQ(e.homeY, e.posY);
    // On the arrival frame the core is put on the body's centre ...
    EXPECT_EQ(e.coreCenterX, e.centerX);
    EXPECT_EQ(e.coreCenterY, e.centerY);
    // ... and its count is not restarted, so the sway goes on from it.
    EXPECT_EQ(e.moveTimer, kArrival);
    EXPECT_EQ(e.phaseTimer, 1);
    Run(1);
    EXPECT_NEAR(e.coreCenterX, 320, 1e-9);
    EXPECT_NEAR(e.coreCenterY, 183.4, 1e-9);
    EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees(kArrival / 2), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(kArrival), 1e-12);
    // It hangs 64 px below the body as the body sways.
    for (int u = 0; u < 300; ++u) {
        Run(1);
        ASSERT_EQ(e.coreCenterX, e.centerX);
        ASSERT_EQ(e.coreCenterY, e.centerY + 64);
    }
}

// ---- Attack 1 -----------------------------------------------------------------------------

// The movement state the timeline leaves at each t of attack 1, outside
// the flight home after t 580.
int32_t ExpectedAttack1State(int t, int32_t previous) {
    if (t >= 401 && t <= 429) return 2;
    if (t >= 440 && t <= 579) return 1;
    if (t == 580) return 4;
    if (t >= 730 && t <= 769) return 5;
    if (t == 770) return 1;
    if (t >= 891 && t <= 959) return 3;
    if (t >= 960 && t <= 1099) return 1;
    if (t >= 1101 && t <= 1149) return 2;  // on to 1150
    if (t >= 1151 && t <= 1339) return 1;
    if (t == 1350) return 4;
    return previous;
}

TEST_F(Boss3Test, Attack1DriftsAndReturnsAsItsTimelineSays) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss3();
    RunEntry();
    int32_t expected = 1;
    int homeAt = 0;
    int32_t drift = 1;  // the state whose drift the sway adds this update
    for (int t = 1; t <= 1350; ++t) {
        // A drift state set by the timeline gives its drift to the movement
        // step of the next update, and the sway adds it from the one after.
        const int32_t before = drift;
        drift = e.moveState;
        Run(1);
        if (t >= 581 && t <= 699) {
            // Flying home from 580; arrived, it sways again in the same update.
            if (homeAt == 0 && e.moveState != 4) homeAt = t;
            ASSERT_EQ(e.moveState, homeAt == 0 ? 4 : 1) << "t " << t;
            expected = e.moveState;
            continue;
        }
        expected = ExpectedAttack1State(t, expected);
        ASSERT_EQ(e.moveState, expected) << "t " << t;
        // A drift adds 1 px a frame to the sway, on one axis.
        if (before == 2) {
            EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees((e.moveTimer - 1) / 2) - 1, 1e-12) << t;
        }
        if (before == 5) {
            EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(e.moveTimer - 1) - 1, 1e-12) << t;
        }
        if (before == 3) {
            EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees((e.moveTimer - 1) / 2) + 1, 1e-12) << t;
        }
    }
    // Some 40 px of drift and the sway to fly back at 1 px a frame.
    EXPECT_GT(homeAt, 600);
}

struct WindowCase {
    const char* name;
    int firstT;
    int32_t kind;
    double muzzleX, muzzleY;
};

class Boss3Attack1WindowTest : public Boss3Test, public ::testing::WithParamInterface<WindowCase> {};

// ORIGINAL: the first bullet of each window, its gun and kind.
TEST_P(Boss3Attack1WindowTest, EachWindowOpensWithItsPattern) {
    const WindowCase& c = GetParam();
    PlacePlayer(300, 430);
    SpawnBoss3();
    RunEntry();
    Run(1340);
    int first = -1;
    for (int u : FiringUpdates())
        if (u - kArrival >= c.firstT - 1 && first < 0) first = u;
    ASSERT_EQ(first - kArrival, c.firstT);
    const BulletSpawnRecord b = BulletsOfUpdate(first).front();
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_DOUBLE_EQ(b.x - BodyAfter(first).centerX, c.muzzleX);
    EXPECT_DOUBLE_EQ(b.y - BodyAfter(first).centerY, c.muzzleY);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Boss3Attack1WindowTest,
    ::testing::Values(WindowCase{"Pattern1", 101, EnemyBulletKindLargeA, -80, -48},
                      WindowCase{"Pattern2", 440, EnemyBulletKindLargeB, 80, -40},
                      WindowCase{"Pattern3", 581, EnemyBulletKindMediumOrientedA, -80, -40},
                      WindowCase{"Pattern4Mode0", 771, EnemyBulletKindMediumB, 0, 32},
                      WindowCase{"Pattern5", 960, EnemyBulletKindMediumA, -80, -40},
                      WindowCase{"Pattern4Mode1", 1151, EnemyBulletKindMediumB, 0, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// After t 1350 it waits for its flight home, and starts over at t 1 once there.
TEST_F(Boss3Test, Attack1StartsOverAtT1OnceHomeAfter1350) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss3();
    RunEntry();
    Run(1350);
    ASSERT_EQ(e.moveState, 4);
    const int home = RunUntil([&] { return e.phaseTimer == 1; }, 300);
    ASSERT_GT(home, 0);
    // Home: put on the corner exactly and standing still.
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.velX, 0);
    EXPECT_EQ(e.velY, 0);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.moveTimer, 0);
    EXPECT_GT(home - kArrival, 1351);
    // The snap: the step before was 2 px or more from home.
    const BodyRecord& before = BodyAfter(home - 1);
    EXPECT_GE(GetDistance(before.posX, before.posY, e.homeX, e.homeY), 2.0);
    ClearLogs();
    Run(101);
    EXPECT_EQ(FiringUpdates().front(), home + 101);
    EXPECT_EQ(e.phaseTimer, 102);
}

// ---- Break 1 and attack 2 ------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int cancels;
};

class Boss3Break1Test : public Boss3Test, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Boss3Break1Test, ExplodesFliesHomeWithTheCoreAndRisesAwayFromIt) {
    const BreakCase& c = GetParam();
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss3();
    RunEntry();
    Run(420);  // drifting left
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int broke = EndBar(0, c.byTimeLimit);
    ASSERT_EQ(e.phase, EnemyPhaseBreak1);
    Run(1);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(CountLiveCancels(), c.cancels);
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion), std::vector<int>{broke});
    EXPECT_EQ(CountEffects(EffectKindLargeExplosion, broke, broke), 19);
    EXPECT_EQ(e.moveState, 4);
    // 1 px a frame home, the core following.
    Run(1);
    EXPECT_NEAR(std::hypot(e.velX, e.velY), 1.0, 1e-12);
    EXPECT_NEAR(e.heading, GetAngleToward(e.homeX, e.homeY, BodyAfter(broke + 1).posX, BodyAfter(broke + 1).posY),
                1e-9);
    EXPECT_EQ(e.coreCenterY, e.centerY + 64);
    const int attack2 = RunBreak(EnemyPhaseAttack2);
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.moveState, 6);
    EXPECT_EQ(e.phaseTimer, 0);
    // The core was last moved before the snap onto home, less than 2 px away.
    const double coreX = e.coreCenterX, coreY = e.coreCenterY;
    EXPECT_NEAR(coreX, e.homeX + 150, 2);
    EXPECT_NEAR(coreY, e.homeY + 88 + 64, 2);
    // Attack 2: it rises 80 px straight up and sways wider, the core staying.
    Run(80);
    EXPECT_EQ(e.moveState, 7);
    Run(1);
    EXPECT_EQ(e.moveState, 1);
    Run(1);
    EXPECT_NEAR(e.posY, e.homeY - 80, 1e-9);
    EXPECT_NEAR(e.posX, e.homeX, 1e-9);
    EXPECT_EQ(e.coreCenterX, coreX);
    EXPECT_EQ(e.coreCenterY, coreY);
    EXPECT_NEAR(e.coreCenterY - e.centerY, 144, 2);
    Run(1);
    EXPECT_NEAR(e.velX, 0.5 * GetCosDegrees((e.moveTimer - 1) / 2), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(e.moveTimer - 1), 1e-12);
    EXPECT_EQ(attack2 + 82, updatesRun);
}

INSTANTIATE_TEST_SUITE_P(Ends, Boss3Break1Test,
                         ::testing::Values(BreakCase{"ShotDown", false, 3 * 26000, 1},
                                           BreakCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The core's box is there in break 1 and attack 2 only; in attack 2 a shot
// on the core hurts the boss.
TEST_F(Boss3Test, TheCoreIsATargetInAttack2Only) {
    Enemy& e = SpawnBoss3();
    RunEntry();
    Run(10);
    EXPECT_EQ(e.hitRight[3] - e.hitLeft[3], 0);  // no core box in attack 1
    PlaceShotAt(e.coreCenterX, e.coreCenterY, 40);
    const int32_t bar1 = e.phaseHitPoints[0];
    Run(1);
    EXPECT_EQ(e.phaseHitPoints[0], bar1);
    EXPECT_EQ(playerShotPool[0].active, 1);  // it passed through
    playerShotPool[0].ResetPlayerShot();
    EndBar(0, false);
    RunBreak(EnemyPhaseAttack2);
    Run(100);
    EXPECT_NEAR(e.hitLeft[3], e.coreCenterX - 32, 1e-9);
    EXPECT_NEAR(e.hitRight[3], e.coreCenterX + 32, 1e-9);
    EXPECT_NEAR(e.hitTop[3], e.coreCenterY - 24, 1e-9);
    EXPECT_NEAR(e.hitBottom[3], e.coreCenterY + 24, 1e-9);
    const int32_t bar2 = e.phaseHitPoints[1];
    PlaceShotAt(e.coreCenterX, e.coreCenterY + 20, 40);
    Run(1);
    EXPECT_EQ(e.phaseHitPoints[1], bar2 - 40);
    EXPECT_EQ(playerShotPool[0].active, 0);
}

// Attack 2 has no loop: a bar that runs out of time ends it like an emptied one.
TEST_F(Boss3Test, Attack2EndsWhenItsBarRunsOutOfTime) {
    Enemy& e = SpawnBoss3();
    RunEntry();
    EndBar(0, false);
    RunBreak(EnemyPhaseAttack2);
    Run(2000);
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
    EXPECT_EQ(e.phaseTimer, 2000);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int cancelsBefore = CountLiveCancels();
    EndBar(1, true);
    EXPECT_EQ(e.phase, EnemyPhaseBreak2);
    Run(1);
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(CountLiveCancels(), cancelsBefore);
    EXPECT_EQ(e.bodyForm, 1);
}

// ---- Break 2 and attack 3 ---------------------------------------------------------------------------

TEST_F(Boss3Test, Break2BlowsUpTheCoreAndTheRedColumnMarksItsReturn) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss3();
    RunEntry();
    EndBar(0, false);
    RunBreak(EnemyPhaseAttack2);
    Run(200);
    ClearLogs();
    const double coreX = e.coreCenterX, coreY = e.coreCenterY;
    const int broke = EndBar(1, false);
    Run(1);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.moveState, 4);
    std::vector<EffectSpawnRecord> ring;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.update == broke && fx.kind == EffectKindLargeExplosion) ring.push_back(fx);
    ASSERT_EQ(ring.size(), 19u);
    // Centred on the core, not the body.
    EXPECT_DOUBLE_EQ(ring[0].x, coreX);
    EXPECT_DOUBLE_EQ(ring[0].y, coreY);
    const int attack3 = RunBreak(EnemyPhaseAttack3);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.phaseTimer, 0);
    std::vector<EffectSpawnRecord> columns;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.kind == EffectKindRedColumn) columns.push_back(fx);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].update, attack3 - 1);
    EXPECT_NEAR(columns[0].x, BodyAfter(attack3 - 1).centerX, 1e-9);
    // 80 px home at 1 px a frame.
    EXPECT_NEAR(attack3 - broke, 80, 2);
    // Attack 3 turns to the second picture at t 10, and its windows follow.
    Run(10);
    EXPECT_EQ(e.bodyForm, 1);
    Run(1);
    EXPECT_EQ(e.bodyForm, 2);
    ClearLogs();
    Run(1900 - 11 + 210);
    std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    EXPECT_EQ(firing.front() - attack3, 201);
    for (int u : firing) {
        const int t = (u - attack3) % 1900;
        const bool inWindow = (t >= 201 && t <= 359) || (t >= 421 && t <= 479) || (t >= 601 && t <= 1899);
        EXPECT_TRUE(inWindow) << "t " << t;
    }
    // The loop starts over at 0: pattern 7 again at 201.
    bool secondPass = false;
    for (int u : firing) secondPass |= u - attack3 == 1900 + 201;
    EXPECT_TRUE(secondPass);
}

// ---- Death ------------------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int items;
};

class Boss3DeathTest : public Boss3Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss3DeathTest, ExplodesFor160FramesFlashesAt180AndClearsTheStageAt200) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss3();
    RunEntry();
    EndBar(0, false);
    RunBreak(EnemyPhaseAttack2);
    EndBar(1, false);
    RunBreak(EnemyPhaseAttack3);
    Run(300);
    ClearLogs();
    const int death = EndBar(2, c.byTimeLimit);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    Run(1);  // t 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 6);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{death});
    const double velX = e.velX, velY = e.velY;
    EXPECT_LT(std::fabs(velX), 0.3);
    EXPECT_LT(std::fabs(velY), 0.3);
    Run(199);  // t 1 .. 199
    ASSERT_EQ(e.active, 1);
    // The first death frame's sway carries it on.
    EXPECT_EQ(e.velX, velX);
    EXPECT_EQ(e.velY, velY);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        const int t = fx.update - death;
        if (fx.kind == EffectKindLargeExplosion) {
            ++explosions;
            EXPECT_EQ(t % 2, 0);
            EXPECT_LT(t, 160);
        }
    }
    EXPECT_EQ(explosions, 80);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, death + 180, death + 180), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, death, death + 199), 1);
    const std::vector<int32_t>& draws = RandomDraws();
    ASSERT_EQ(draws.size(), 80u * 5u);
    for (int k = 0; k < 80; ++k)
        EXPECT_EQ(std::vector<int32_t>(draws.begin() + 5 * k, draws.begin() + 5 * k + 5),
                  (std::vector<int32_t>{70, 70, 58, 58, 360}))
            << "explosion " << k;
    Run(1);  // t 200: the kill
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    int items = 0;
    for (const Item& item : itemPool) items += item.active == 1 && item.itemKind == ItemKindLargeScore;
    EXPECT_EQ(items, c.items);
}

INSTANTIATE_TEST_SUITE_P(Ends, Boss3DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 40}, DeathCase{"OutOfTime", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
