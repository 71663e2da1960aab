// Boss1: the descent, the two attack timelines and their restarts, the
// break and the flight home, and the death sequence with its explosions,
// flash, scroll change and stage clear.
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
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

class Boss1Test : public BossBehaviorTest {
protected:
    Enemy& SpawnBoss1() { return SpawnBoss(150, -160, EnemyTypeBoss1); }
    // Runs the descent; returns the update on which attack 1 began (its
    // phase timer 0).
    int RunEntry() {
        int start = RunUntil([&] { return body->phase == EnemyPhaseAttack1; }, 200);
        EXPECT_GT(start, 0) << "the descent never ended";
        return start;
    }
    // Empties bar 1, by shots or by its time limit, and runs to the break;
    // returns the update the break ran on.
    int BreakBar1(bool byTimeLimit) {
        if (byTimeLimit) body->phaseTimeLimit[0] = 0;
        else body->phaseHitPoints[0] = 0;
        int at = RunUntil([&] { return body->phase == EnemyPhaseAttack2; }, 5);
        EXPECT_GT(at, 0) << "no break";
        return at;
    }
    // The same for bar 2: returns the update on which the death sequence ran
    // its phase timer 0.
    int EndBar2(bool byTimeLimit) {
        if (byTimeLimit) body->phaseTimeLimit[1] = 0;
        else body->phaseHitPoints[1] = 0;
        int at = RunUntil([&] { return body->phase == EnemyPhaseDeath; }, 5);
        EXPECT_GT(at, 0) << "no death";
        Run(1);
        return at + 1;
    }
};

// ---- Descent ----------------------------------------------------------------------

TEST_F(Boss1Test, DescendsBrakingFromSevenAndStartsAttack1WhereItStops) {
    Enemy& e = SpawnBoss1();
    Run(1);
    EXPECT_NEAR(e.velY, 6.9, 1e-12);
    const int start = RunEntry();
    // 7.0 less 0.1 a frame: about 70 frames, about 242 px down.
    EXPECT_GE(start, 70);
    EXPECT_LE(start, 71);
    for (int u = 1; u < start; ++u) {
        EXPECT_EQ(BodyAfter(u).phase, EnemyPhaseEntry) << u;
        EXPECT_EQ(BodyAfter(u).moveState, 0) << u;
    }
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_EQ(e.homeX, e.posX);
    EXPECT_EQ(e.homeY, e.posY);
    EXPECT_NEAR(e.centerY - 40, 82, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(SoundUpdates(SoundEffectBoss1), std::vector<int>{start});
    // The hover: 0.2 cos(2t) across, 0.3 sin(t) down.
    Run(50);
    EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees(2 * (e.moveTimer - 1)), 1e-12);
    EXPECT_NEAR(e.velY, 0.3 * GetSinDegrees(e.moveTimer - 1), 1e-12);
}

// ---- Attack timelines ---------------------------------------------------------------

struct WindowCase {
    const char* name;
    int firstT;         // phase timer of the window's first bullet
    double muzzleX, muzzleY;
    int32_t kind;
};

bool IsInsideAWindow(int t, const std::vector<std::pair<int, int>>& windows) {
    for (const auto& w : windows)
        if (t >= w.first && t <= w.second) return true;
    return false;
}

// Attack 1 on ORIGINAL: the first bullet of each window, its gun and kind.
class Boss1Attack1Test : public Boss1Test, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Boss1Attack1Test, EachWindowOpensWithItsPattern) {
    const WindowCase& c = GetParam();
    PlacePlayer(300, 420);
    SpawnBoss1();
    const int start = RunEntry();
    Run(1400);
    int first = -1;
    for (int u : FiringUpdates())
        if (u - start >= c.firstT - 1 && first < 0) first = u;
    ASSERT_EQ(first - start, c.firstT);
    const BulletSpawnRecord b = BulletsOfUpdate(first).front();
    EXPECT_DOUBLE_EQ(b.x - BodyAfter(first).centerX, c.muzzleX);
    EXPECT_DOUBLE_EQ(b.y - BodyAfter(first).centerY, c.muzzleY);
    EXPECT_EQ(b.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Boss1Attack1Test,
    ::testing::Values(WindowCase{"Pattern1Mode0", 101, 0, -16, EnemyBulletKindLargeOrientedB},
                      // The first double ring comes from the right cannon on call 30.
                      WindowCase{"Pattern2", 530, 84, 12, EnemyBulletKindLargeOrientedA},
                      WindowCase{"Pattern3Mode0", 700, 0, -16, EnemyBulletKindMediumOrientedB},
                      WindowCase{"Pattern1Mode1", 801, 0, -16, EnemyBulletKindLargeOrientedB},
                      WindowCase{"Pattern3Mode1", 1201, 0, -16, EnemyBulletKindMediumOrientedB},
                      WindowCase{"Pattern4", 1301, -72, -28, EnemyBulletKindMediumB}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pass starts at phase timer 0 and lasts 2261 frames; every later
// pass restarts at 1.
TEST_F(Boss1Test, Attack1FiresOnlyInItsWindowsAndRestartsAtOne) {
    PlacePlayer(200, 420);
    SpawnBoss1();
    const int start = RunEntry();
    Run(2261 + 120);
    const std::vector<std::pair<int, int>> windows = {{101, 439}, {500, 649},  {700, 759},
                                                      {801, 1139}, {1201, 1259}, {1301, 2259}};
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        int t = u - start;
        if (t > 2260) {
            if (secondPass < 0) secondPass = u;
            continue;
        }
        EXPECT_TRUE(IsInsideAWindow(t, windows)) << "a bullet at phase timer " << t;
    }
    EXPECT_EQ(secondPass - start, 2260 + 101);
    // The cry on its arrival, before the second use of pattern 1, and again
    // in the second pass.
    std::vector<int> cries = SoundUpdates(SoundEffectBoss1);
    ASSERT_GE(cries.size(), 2u);
    EXPECT_EQ(cries[0], start);
    EXPECT_EQ(cries[1], start + 760);
}

class Boss1Attack2Test : public Boss1Test, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Boss1Attack2Test, EachWindowOpensWithItsPattern) {
    const WindowCase& c = GetParam();
    PlacePlayer(280, 420);
    SpawnBoss1();
    RunEntry();
    Run(30);
    const int broke = BreakBar1(false);
    ClearLogs();
    Run(1000);
    // The break ran the attack's phase timer 0 on the next update.
    const int start = broke + 1;
    ASSERT_FALSE(FiringUpdates().empty());
    int first = -1;
    for (int u : FiringUpdates())
        if (u - start >= c.firstT - 1 && first < 0) first = u;
    ASSERT_EQ(first - start, c.firstT);
    const BulletSpawnRecord b = BulletsOfUpdate(first).front();
    EXPECT_DOUBLE_EQ(b.x - BodyAfter(first).centerX, c.muzzleX);
    EXPECT_DOUBLE_EQ(b.y - BodyAfter(first).centerY, c.muzzleY);
    EXPECT_EQ(b.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Windows, Boss1Attack2Test,
                         ::testing::Values(WindowCase{"Pattern5", 101, 0, 0, EnemyBulletKindMediumOrientedA},
                                           WindowCase{"Pattern6", 441, 0, 0, EnemyBulletKindMediumB},
                                           WindowCase{"Pattern7", 641, 0, 0, EnemyBulletKindMediumOrientedB}),
                         [](const auto& info) { return std::string(info.param.name); });

// 2040 frames, the last 100 a pause, then the loop again from phase timer 0.
TEST_F(Boss1Test, Attack2PausesAndRestartsAtZero) {
    PlacePlayer(250, 420);
    SpawnBoss1();
    RunEntry();
    const int start = BreakBar1(false) + 1;
    Run(2040 + 120);
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        int t = u - start;
        EXPECT_FALSE(t >= 1940 && t < 2040 + 101) << "a bullet at phase timer " << t;
        if (t >= 2040 && secondPass < 0) secondPass = t;
    }
    EXPECT_EQ(secondPass, 2040 + 101);
    // The break cries once; attack 2 once before pattern 7.
    std::vector<int> cries = SoundUpdates(SoundEffectBoss1);
    ASSERT_GE(cries.size(), 3u);
    EXPECT_EQ(cries[1], start - 1);
    EXPECT_EQ(cries[2], start + 540);
}

// ---- Break ---------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int cancels;
};

class Boss1BreakTest : public Boss1Test, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Boss1BreakTest, ExplodesInARingAndTurnsToItsDamagedForm) {
    const BreakCase& c = GetParam();
    Enemy& e = SpawnBoss1();
    RunEntry();
    Run(200);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int broke = BreakBar1(c.byTimeLimit);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(CountLiveCancels(), c.cancels);
    EXPECT_EQ(e.timedOut, 0);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.phaseTimer, 0);
    // One explosion at the centre, then nine pairs: one draw of 30 per pair.
    EXPECT_EQ(CountEffects(EffectKindLargeExplosion, broke, broke), 19);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(9, 30));
    const BodyRecord& at = BodyAfter(broke);
    std::vector<EffectSpawnRecord> ring;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.update == broke) ring.push_back(fx);
    ASSERT_EQ(ring.size(), 19u);
    EXPECT_DOUBLE_EQ(ring[0].x, at.centerX);
    EXPECT_DOUBLE_EQ(ring[0].y, at.centerY);
    for (int k = 0; k < 9; ++k) {
        // The random offset bends only the y of each pair.
        EXPECT_NEAR(ring[1 + 2 * k].x, at.centerX + 80 * GetCosDegrees(40 * k), 1e-9);
        EXPECT_NEAR(ring[2 + 2 * k].x, at.centerX + 120 * GetCosDegrees(40 * k), 1e-9);
        EXPECT_EQ(ring[1 + 2 * k].velX, 0.0);
        EXPECT_NEAR(ring[2 + 2 * k].velX, GetCosDegrees(40 * k), 1e-9);
    }
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion), std::vector<int>{broke});
}

INSTANTIATE_TEST_SUITE_P(How, Boss1BreakTest,
                         ::testing::Values(BreakCase{"ShotDown", false, 3 * 24000, 1},
                                           // Out of time: the break still plays but pays nothing.
                                           BreakCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boss1Test, FliesHomeAtTwoPixelsAFrameAndSnapsOnIt) {
    Enemy& e = SpawnBoss1();
    RunEntry();
    Run(100);
    const double homeX = e.homeX, homeY = e.homeY;
    // Pushed off its station, wherever the hover had taken it.
    e.posX = homeX + 60;
    e.posY = homeY + 40;
    const int broke = BreakBar1(false);
    const int arrived = RunUntil([&] { return e.moveState != 2; }, 100);
    ASSERT_GT(arrived, 0);
    // 72 px at 2 a frame.
    EXPECT_GE(arrived - broke, 35);
    EXPECT_LE(arrived - broke, 37);
    for (int u = broke + 2; u < arrived; ++u) {
        const BodyRecord& a = BodyAfter(u - 1);
        const BodyRecord& b = BodyAfter(u);
        EXPECT_NEAR(GetDistance(a.posX, a.posY, b.posX, b.posY), 2.0, 1e-9) << u;
    }
    // Snapped onto home, and attack 2 turned the wait into the wide hover at once.
    EXPECT_EQ(e.posX, homeX);
    EXPECT_EQ(e.posY, homeY);
    EXPECT_EQ(e.moveState, 3);
    // The flight's velocity carries it on for one more frame.
    Run(1);
    double past = GetDistance(e.posX, e.posY, homeX, homeY);
    EXPECT_GT(past, 0.0);
    EXPECT_LE(past, 2.0 + 1e-9);
    EXPECT_NEAR(e.velX, 0.6 * GetCosDegrees(0), 1e-12);
    EXPECT_NEAR(e.velY, 0.0, 1e-12);
}

// ---- Death -------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int items;
};

class Boss1DeathTest : public Boss1Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss1DeathTest, EightyExplosionsAFlashAndTheKillOnFrame240) {
    const DeathCase& c = GetParam();
    SetDifficulty(DifficultyOriginal);
    Enemy& e = SpawnBoss1();
    RunEntry();
    BreakBar1(false);
    Run(300);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int t0 = EndBar2(c.byTimeLimit);
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{t0});
    Run(239);  // T 1 .. 239
    ASSERT_EQ(e.active, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    // Stopped from its second frame on.
    EXPECT_EQ(BodyAfter(t0 + 2).posX, e.posX);
    EXPECT_EQ(BodyAfter(t0 + 2).posY, e.posY);

    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.kind != EffectKindLargeExplosion) continue;
        const int t = fx.update - t0;
        ++explosions;
        EXPECT_EQ(t % 2, 0);
        EXPECT_LE(t, 158);
        EXPECT_NEAR(std::hypot(fx.velX, fx.velY), 2.0, 1e-9);
        EXPECT_LE(std::fabs(fx.x - BodyAfter(fx.update).centerX), 80);
        EXPECT_LE(std::fabs(fx.y - BodyAfter(fx.update).centerY), 90);
    }
    EXPECT_EQ(explosions, 80);
    // x, x, y, y, angle for each: 400 draws, none after T 158.
    const std::vector<int32_t>& draws = RandomDraws();
    ASSERT_EQ(draws.size(), 400u);
    const int32_t each[] = {80, 80, 90, 90, 360};
    for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i], each[i % 5]) << "draw " << i;
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0, t0 + 239), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0 + 180, t0 + 180), 1);
    auto since = [&](std::vector<int> updates) {
        std::vector<int> kept;
        for (int u : updates)
            if (u >= t0) kept.push_back(u);
        return kept;
    };
    EXPECT_EQ(since(SoundUpdates(SoundEffectBoss1)), std::vector<int>{t0 + 180});
    EXPECT_EQ(since(SoundUpdates(SoundEffectEnemyExplosion)).size(), 80u);

    Run(1);  // T 240
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageState.scrollMode, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    // 40 large score items on a circle, 9 degrees apart.
    EXPECT_EQ(CountLiveItems(), c.items);
}

INSTANTIATE_TEST_SUITE_P(How, Boss1DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 3 * 19000, 40},
                                           // Out of time: no bonus and no items, but still the clear.
                                           DeathCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
