// Boss6: the flight home from Boss5's core and the untouchable entry, the
// dashes and their brakes, attack 1's diamonds and spiral rings and its
// wait to be home, the breaks, the orbiting gun ring of attack 3 with its
// late hit box, and the death that calls the extra boss or clears the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_config.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class Boss6Test : public BossBehaviorTest {
protected:
    void SetUp() override {
        BossBehaviorTest::SetUp();
        SetStage(5);
    }
    // Out of the core of a Boss5 resting at playfield (150, 113).
    Enemy& SpawnBoss6() { return SpawnBoss(214, 29, EnemyTypeBoss6); }
    // Runs until the phase is reached; returns the update that ran its phase timer 0.
    int RunTo(int32_t phase, int limit) {
        int at = RunUntil([&] { return body->phase == phase; }, limit);
        EXPECT_GT(at, 0) << "phase " << phase << " never came";
        return at + 1;
    }
    int RunEntry() { return RunTo(EnemyPhaseAttack1, 400); }
    // Empties the bar of the current attack phase and runs its break.
    int BreakBar(int bar, int32_t nextPhase) {
        body->phaseHitPoints[bar] = 0;
        return RunTo(nextPhase, 400);
    }
    int RunToAttack3() {
        RunEntry();
        Run(10);
        BreakBar(0, EnemyPhaseAttack2);
        Run(10);
        return BreakBar(1, EnemyPhaseAttack3);
    }
    // A still shot kept at (x, y), re-placed before each update.
    void Run1WithShotAt(int slot, double x, double y) {
        PlayerShot& shot = playerShotPool[slot];
        if (shot.active == 1) {
            shot.posX = x - shot.width / 2;
            shot.posY = y - shot.height / 2;
            shot.centerX = x;
            shot.centerY = y;
            shot.UpdatePlayerShotHitBox();
        }
        Run(1);
    }
};

// ---- Entry ------------------------------------------------------------------------

TEST_F(Boss6Test, FliesHomeWindsUpFlashesAndStartsItsAttackUntouched) {
    Enemy& e = SpawnBoss6();
    Run(1);
    EXPECT_EQ(e.moveState, 4);
    EXPECT_EQ(e.homeX, 320 - 32);
    EXPECT_EQ(e.homeY, 140 - 48);
    const int home = RunUntil([&] { return e.moveState == -1; }, 200);
    ASSERT_GT(home, 0);
    // 96 px at 1 a frame, snapped on once closer than 2.
    EXPECT_GE(home, 95);
    EXPECT_LE(home, 97);
    for (int u = 3; u < home; ++u) {
        const BodyRecord& a = BodyAfter(u - 1);
        const BodyRecord& b = BodyAfter(u);
        EXPECT_NEAR(GetDistance(a.posX, a.posY, b.posX, b.posY), 1.0, 1e-9) << u;
    }
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.velX, 0.0);
    EXPECT_EQ(e.phaseStep, 2);  // on the frame it arrived
    // A shot waiting where its box will be.
    const int shot = PlaceStillShot(320, 116);
    ASSERT_GE(shot, 0);
    Run(1);
    EXPECT_EQ(e.bodyForm, 1);
    Run(20);  // the flash on the wind-up's 21st frame
    EXPECT_EQ(CountEffects(EffectKindSlowWhiteFlash, home + 21, home + 21), 1);
    EXPECT_EQ(CountEffects(EffectKindSlowWhiteFlash, 1, home + 20), 0);
    EXPECT_EQ(e.visualState, 2);
    Run(120);
    EXPECT_EQ(e.phase, EnemyPhaseEntry);
    EXPECT_EQ(playerShotPool[shot].active, 1);
    EXPECT_EQ(stageState.scrollMode, 0);
    // 121 frames after the flash: the music, the scroll, and the bar open to shots.
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.swayMode, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(playerShotPool[shot].active, 0);
    EXPECT_EQ(e.phaseHitPoints[0], 36000 - 13);
    EXPECT_TRUE(Bullets().empty());
}

// ---- Dashes -----------------------------------------------------------------------

struct DashCase {
    const char* name;
    int attack;  // 1 or 2
    int t;
    double speed;
    int brakes;  // steps of 0.05 until the speed is no longer on its side
};

class Boss6DashTest : public Boss6Test, public ::testing::WithParamInterface<DashCase> {};

// The brake is worked in doubles: the dash speed less its steps of 0.05
// leaves a sliver over, so one step more goes about 0.05 the other way for a
// frame, and then the base speed is set to 0.
TEST_P(Boss6DashTest, TheBrakeTakesOneExtraStepPastZero) {
    const DashCase& c = GetParam();
    Enemy& e = SpawnBoss6();
    int start = RunEntry();
    if (c.attack == 2) {
        Run(10);
        start = BreakBar(0, EnemyPhaseAttack2);
    }
    Run(c.t - (updatesRun - start));  // through phase timer t
    ASSERT_EQ(e.phaseTimer, c.t + 1);
    EXPECT_EQ(e.baseVelX, c.speed);
    const double side = c.speed > 0 ? 1 : -1;
    std::vector<double> base;
    std::vector<double> vel;
    for (int k = 1; k <= c.brakes + 2; ++k) {
        Run(1);
        base.push_back(e.baseVelX);
        vel.push_back(e.velX);
    }
    for (int k = 1; k < c.brakes; ++k) EXPECT_GT(base[k - 1] * side, 0) << "brake " << k;
    // The last regular step leaves a tiny remainder on its side...
    EXPECT_GT(base[c.brakes - 2] * side, 0);
    EXPECT_LT(base[c.brakes - 2] * side, 1e-12);
    // ...so one more step goes past zero,
    EXPECT_NEAR(base[c.brakes - 1], -0.05 * side, 1e-12);
    // and the sway carries it for one frame before the base speed is 0.
    EXPECT_NEAR(vel[c.brakes] - 0.3 * GetCosDegrees(e.moveTimer - 2), -0.05 * side, 1e-12);
    EXPECT_EQ(base[c.brakes], 0.0);
    EXPECT_EQ(base[c.brakes + 1], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Dashes, Boss6DashTest,
                         ::testing::Values(DashCase{"Attack1Right", 1, 660, 3.0, 61},
                                           DashCase{"Attack2Left", 2, 200, -3.4, 69},
                                           DashCase{"Attack2Right", 2, 320, 4.8, 97}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Attack 1 ------------------------------------------------------------------------

struct Attack1Case {
    int32_t difficulty;
    int rings;
    int diamonds[3];  // kind 5 bullets at t 730, 810, 900
};

class Boss6Attack1Test : public Boss6Test, public ::testing::WithParamInterface<Attack1Case> {};

// Aimed bursts, three dashes each with a diamond, home, then the spiral rings
// (from the left first, on the window's first frame) under the figure eight;
// once home again past 2200 it starts over from 0.
TEST_P(Boss6Attack1Test, DiamondsRingsAndTheWaitToBeHome) {
    const Attack1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 420);
    Enemy& e = SpawnBoss6();
    const int start = RunEntry();
    Run(1101);  // t 0..1100
    EXPECT_EQ(e.moveState, -1);  // home since its flight from 940
    EXPECT_EQ(e.swayMode, 0);
    Run(1);  // t 1101
    EXPECT_EQ(e.swayMode, 2);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.bodyForm, 2);
    Run(1099);  // t 1102..2200
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(e.moveState, 4);
    const int restarted = RunUntil([&] { return e.phaseTimer == 0; }, 300);
    ASSERT_GT(restarted, 0);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.swayMode, 1);
    Run(102);

    int diamonds[3] = {0, 0, 0};
    int rings = 0;
    int firstRing = -1;
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        const int t = u - start;
        const std::vector<BulletSpawnRecord> shots = BulletsOfUpdate(u);
        if (u > restarted) {
            if (secondPass < 0) secondPass = u - restarted - 1;
            continue;
        }
        EXPECT_TRUE((t >= 101 && t <= 599) || t == 730 || t == 810 || t == 900 || (t >= 1101 && t <= 2199))
            << "a bullet at phase timer " << t;
        const int diamondAt[3] = {730, 810, 900};
        for (int k = 0; k < 3; ++k) {
            if (t != diamondAt[k]) continue;
            for (const BulletSpawnRecord& b : shots) diamonds[k] += b.kind == EnemyBulletKindLargeOrientedB;
        }
        if (shots.front().kind == EnemyBulletKindReverseSpiral || shots.front().kind == EnemyBulletKindSpiral) {
            if (firstRing < 0) {
                firstRing = t;
                EXPECT_EQ(shots.front().kind, EnemyBulletKindReverseSpiral);
                EXPECT_DOUBLE_EQ(shots.front().x - BodyAfter(u).centerX, -56);
            }
            ++rings;
        }
    }
    EXPECT_EQ(firstRing, 1101);
    EXPECT_EQ(rings, c.rings);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(diamonds[k], c.diamonds[k]) << "diamond " << k;
    EXPECT_EQ(secondPass, 101);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Boss6Attack1Test,
                         ::testing::Values(Attack1Case{DifficultyHeaven, 11, {16, 25, 36}},
                                           Attack1Case{DifficultyOriginal, 13, {16, 25, 36}},
                                           Attack1Case{DifficultyHell, 13, {0, 0, 0}}),
                         [](const auto& info) { return DifficultyName(info.param.difficulty); });

// ---- Attack 2 ------------------------------------------------------------------------

// Twin rings through three dashes, home at 540 to sway again, the fans from
// 801, and a pass of 1861 frames that starts over from 0.
TEST_F(Boss6Test, Attack2DashesFliesHomeAndStartsOverAfter1860) {
    PlacePlayer(330, 420);
    Enemy& e = SpawnBoss6();
    RunEntry();
    Run(10);
    const int start = BreakBar(0, EnemyPhaseAttack2);
    Run(541);  // t 0..540
    EXPECT_EQ(e.moveState, 4);
    const int home = RunUntil([&] { return e.moveState == 1; }, 400);
    ASSERT_GT(home, 0);
    EXPECT_EQ(e.swayMode, 1);
    EXPECT_EQ(BodyAfter(home).posX, e.homeX);
    EXPECT_EQ(BodyAfter(home).posY, e.homeY);
    Run(1861 + 102 - (updatesRun - start));  // to t 101 of the second pass
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        const int t = u - start;
        if (t >= 1861) {
            if (secondPass < 0) secondPass = t - 1861;
            continue;
        }
        EXPECT_TRUE((t >= 101 && t <= 659) || (t >= 801 && t <= 1799)) << "a bullet at phase timer " << t;
    }
    EXPECT_EQ(secondPass, 101);
    EXPECT_EQ(BulletsOfUpdate(start + 801).front().kind, EnemyBulletKindSmall);
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
}

// ---- Breaks ---------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    int at;          // attack 1's phase timer when bar 1 empties
    int minFrames, maxFrames;
};

class Boss6BreakTest : public Boss6Test, public ::testing::WithParamInterface<BreakCase> {};

// The break pays the bar, bursts, puts the figure back to its normal form
// and flies home from wherever it is; attack 2 begins once it is there.
TEST_P(Boss6BreakTest, FliesHomeFromWhereverItIs) {
    const BreakCase& c = GetParam();
    Enemy& e = SpawnBoss6();
    const int start = RunEntry();
    Run(c.at - (updatesRun - start));
    ClearLogs();
    const int32_t scoreBefore = player.score;
    e.phaseHitPoints[0] = 0;
    Run(1);  // the bar empties
    ASSERT_EQ(e.phase, EnemyPhaseBreak1);
    const int broke = updatesRun + 1;
    const int next = RunTo(EnemyPhaseAttack2, 400);
    EXPECT_GE(next - broke, c.minFrames);
    EXPECT_LE(next - broke, c.maxFrames);
    EXPECT_EQ(player.score - scoreBefore, 3 * 36000);
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.swayMode, 1);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(CountEffects(EffectKindFadingExplosion, broke, broke), 19);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(9, 30));
    EXPECT_EQ(SoundUpdates(SoundEffectBossExplosion), std::vector<int>{broke});
    for (int u = broke; u < next - 1; ++u) EXPECT_EQ(BodyAfter(u).phase, EnemyPhaseBreak1) << u;
}

INSTANTIATE_TEST_SUITE_P(When, Boss6BreakTest,
                         ::testing::Values(
                             // Mid-dash and winding up, far from home.
                             BreakCase{"InTheWindUp", 715, 40, 200},
                             // Home already: the shortest break, two frames.
                             BreakCase{"AtHome", 1050, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Attack 3 --------------------------------------------------------------------------

// The gun points sit on the centre until frame 100, open 3 and 2 px a frame
// to the full 90 x 60 ellipse at 129, turn 4 degrees a frame and reverse
// every 360 frames without a jump.
TEST_F(Boss6Test, TheGunRingOpensAtFrame100AndTurns) {
    Enemy& e = SpawnBoss6();
    const int start = RunToAttack3();
    Run(100);  // t 0..99
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(e.gunX[i], e.centerX);
        EXPECT_EQ(e.gunY[i], e.centerY);
    }
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, start, start + 99), 0);
    Run(1);  // t 100
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, start + 100, start + 100), 1);
    EXPECT_EQ(e.bodyForm, 2);
    EXPECT_EQ(e.visualState, 1);
    EXPECT_EQ(e.orbitRadiusX, 3);
    EXPECT_EQ(e.orbitRadiusY, 2);
    Run(28);  // t 128
    EXPECT_EQ(e.orbitRadiusX, 87);
    EXPECT_EQ(e.orbitRadiusY, 58);
    Run(1);  // t 129
    EXPECT_EQ(e.orbitRadiusX, 90);
    EXPECT_EQ(e.orbitRadiusY, 60);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(e.gunAngle[i], 4 * 129 + 30 * i);
        EXPECT_DOUBLE_EQ(e.gunX[i], e.centerX + 90 * GetCosDegrees(4 * 129 + 30 * i));
        EXPECT_DOUBLE_EQ(e.gunY[i], e.centerY + 60 * GetSinDegrees(4 * 129 + 30 * i));
    }
    // Clockwise on the screen for 360 frames, then back, from the same point.
    Run(359 - 129);  // t 359
    EXPECT_EQ(e.gunAngle[0], 4 * 359);
    const double x = e.gunX[0] - e.centerX, y = e.gunY[0] - e.centerY;
    Run(1);  // t 360
    EXPECT_EQ(e.gunAngle[0], -4 * 360);
    EXPECT_LT(GetDistance(x, y, e.gunX[0] - e.centerX, e.gunY[0] - e.centerY), 8);
    Run(1);
    EXPECT_EQ(e.gunAngle[0], -4 * 361);
}

// Attack 2's narrow box, no box in attack 3 until the ring opens, then the wide one.
TEST_F(Boss6Test, TheWideBoxComesOnlyWithTheRing) {
    Enemy& e = SpawnBoss6();
    RunEntry();
    Run(10);
    BreakBar(0, EnemyPhaseAttack2);
    const int shot = PlaceStillShot(e.centerX + 100, e.centerY - 24);
    ASSERT_GE(shot, 0);
    for (int k = 0; k < 30; ++k) Run1WithShotAt(shot, e.centerX + 100, e.centerY - 24);
    EXPECT_EQ(playerShotPool[shot].active, 1);  // beyond the narrow box
    playerShotPool[shot].ResetPlayerShot();
    e.phaseHitPoints[1] = 0;
    RunTo(EnemyPhaseAttack3, 400);
    const int32_t bar3 = e.phaseHitPoints[2];
    PlaceStillShot(e.centerX + 100, e.centerY - 24);
    // In the middle of the body too: there is no box at all before frame 100.
    const int centreShot = PlaceStillShot(e.centerX, e.centerY - 24);
    for (int t = 0; t < 100; ++t) {
        Run1WithShotAt(shot, e.centerX + 100, e.centerY - 24);
        if (playerShotPool[centreShot].active == 1) {
            PlayerShot& s = playerShotPool[centreShot];
            s.posX = e.centerX - s.width / 2;
            s.posY = e.centerY - 24 - s.height / 2;
            s.UpdatePlayerShotHitBox();
        }
    }
    EXPECT_EQ(playerShotPool[shot].active, 1);
    EXPECT_EQ(playerShotPool[centreShot].active, 1);
    EXPECT_EQ(e.phaseHitPoints[2], bar3);
    Run1WithShotAt(shot, e.centerX + 100, e.centerY - 24);  // t 100
    EXPECT_EQ(playerShotPool[shot].active, 0);
    EXPECT_EQ(playerShotPool[centreShot].active, 0);
    EXPECT_EQ(e.phaseHitPoints[2], bar3 - 2 * 13);
}

// Patterns 6 and 7 fire from the gun points placed the same frame.
TEST_F(Boss6Test, Attack3FiresFromTheRingAndLoopsEvery2300Frames) {
    PlacePlayer(250, 420);
    Enemy& e = SpawnBoss6();
    const int start = RunToAttack3();
    Run(202);  // t 0..201
    std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    EXPECT_EQ(firing.front() - start, 201);
    const std::vector<BulletSpawnRecord> first = BulletsOfUpdate(firing.front());
    ASSERT_EQ(first.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(first[i].x, e.gunX[i]);
        EXPECT_EQ(first[i].y, e.gunY[i]);
        EXPECT_EQ(first[i].angle, e.gunAngle[i]);
    }
    Run(2300 + 101 - 202);  // to t 100 of the second pass
    int pattern7 = -1;
    for (int u : FiringUpdates()) {
        const int t = u - start;
        EXPECT_TRUE((t >= 201 && t <= 899) || (t >= 1001 && t <= 2299)) << "a bullet at phase timer " << t;
        if (pattern7 < 0 && t > 899) pattern7 = t;
    }
    EXPECT_EQ(pattern7, 1001);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, start + 2300 + 100, start + 2300 + 100), 1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack3);
    EXPECT_EQ(e.swayMode, 1);
}

// ---- Death ----------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int items;
};

class Boss6DeathTest : public Boss6Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss6DeathTest, EightySilentExplosionsTwoFlashesAndTheKillAt240) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss6();
    RunToAttack3();
    Run(150);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    if (c.byTimeLimit) e.phaseTimeLimit[2] = 0;
    else e.phaseHitPoints[2] = 0;
    const int t0 = RunTo(EnemyPhaseDeath, 5);
    const int soundsBefore = static_cast<int>(SoundUpdates(SoundEffectEnemyExplosion).size());
    const int shot = PlaceStillShot(e.centerX, e.centerY - 24);
    Run(1);  // T 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.visualState, -1);
    EXPECT_EQ(e.bodyForm, 3);
    EXPECT_EQ(stageState.scrollMode, 0);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{t0});
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0, t0), 1);
    Run(239);  // T 1..239
    ASSERT_EQ(e.active, 1);
    EXPECT_EQ(playerShotPool[shot].active, 1);
    // It sways on through the death.
    EXPECT_NE(BodyAfter(t0 + 200).posX, BodyAfter(t0 + 100).posX);
    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.kind != EffectKindFadingExplosion) continue;
        ++explosions;
        EXPECT_EQ((fx.update - t0) % 2, 0);
        EXPECT_LE(fx.update - t0, 158);
        EXPECT_NEAR(fx.x, BodyAfter(fx.update).centerX, 1e-9);
        EXPECT_NEAR(std::hypot(fx.velX, fx.velY), 3.0, 1e-9);
    }
    EXPECT_EQ(explosions, 80);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(80, 360));
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0 + 1, t0 + 239), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0 + 180, t0 + 180), 1);
    EXPECT_EQ(static_cast<int>(SoundUpdates(SoundEffectEnemyExplosion).size()), soundsBefore);
    Run(1);  // T 240
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    EXPECT_EQ(CountLiveItems(), c.items);
}

INSTANTIATE_TEST_SUITE_P(How, Boss6DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 3 * 32000, 40},
                                           DeathCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExtraBossCase {
    const char* name;
    int32_t difficulty;
    int32_t continues;
    int32_t autoGuard;
    int32_t misses;
    bool boss7;
};

class Boss6ExtraBossTest : public Boss6Test, public ::testing::WithParamInterface<ExtraBossCase> {};

// The extra boss is called first; the kill clears the stage only when it did
// not come.
TEST_P(Boss6ExtraBossTest, TheKillCallsTheExtraBossOrClearsTheStage) {
    const ExtraBossCase& c = GetParam();
    SetDifficulty(c.difficulty);
    gameConfig.autoGuard = c.autoGuard;
    player.continuesUsed = c.continues;
    player.missCount = c.misses;
    Enemy& e = SpawnBoss6();
    RunToAttack3();
    e.phaseHitPoints[2] = 0;
    RunTo(EnemyPhaseDeath, 5);
    Run(241);
    EXPECT_EQ(e.active, 0);
    const Enemy* boss7 = nullptr;
    for (const Enemy& other : enemyPool)
        if (other.active == 1 && other.enemyType == EnemyTypeBoss7) boss7 = &other;
    EXPECT_EQ(boss7 != nullptr, c.boss7);
    EXPECT_EQ(stageState.extraBossSpawned, c.boss7 ? 1 : 0);
    EXPECT_EQ(stageClearPanel.stageClear, c.boss7 ? 0 : 1);
    if (boss7 != nullptr) {
        EXPECT_DOUBLE_EQ(boss7->posX + boss7->width / 2 - 170, 150);
        EXPECT_DOUBLE_EQ(boss7->posY + boss7->height / 2 - 40, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boss6ExtraBossTest,
    ::testing::Values(ExtraBossCase{"HeavenFlawless", DifficultyHeaven, 0, 1, 0, false},
                      ExtraBossCase{"OriginalFlawless", DifficultyOriginal, 0, 0, 0, false},
                      ExtraBossCase{"HellGuardOneMiss", DifficultyHell, 0, 1, 1, true},
                      ExtraBossCase{"HellGuardTwoMisses", DifficultyHell, 0, 1, 2, false},
                      ExtraBossCase{"HellNoGuardThreeMisses", DifficultyHell, 0, 0, 3, true},
                      ExtraBossCase{"HellNoGuardFourMisses", DifficultyHell, 0, 0, 4, false},
                      ExtraBossCase{"HellContinued", DifficultyHell, 1, 1, 0, false},
                      ExtraBossCase{"DoomContinuedAndMissing", DifficultyDoom, 2, 1, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
