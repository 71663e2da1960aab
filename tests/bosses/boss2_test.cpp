// Boss2: the descent, the three attack timelines with their movements and
// loops, the breaks with the flight home, and the death sequence with its
// explosions, shrink, flash and stage clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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

class Boss2Test : public BossBehaviorTest {
protected:
    Enemy& SpawnBoss2() { return SpawnBoss(150, -172, EnemyTypeBoss2); }
    // Runs the descent; returns the update on which attack 1 ran its phase timer 0.
    int RunEntry() {
        int start = RunUntil([&] { return body->phase == EnemyPhaseAttack1; }, 200);
        EXPECT_GT(start, 0) << "the descent never ended";
        return start;
    }
    // Empties the running bar, by shots or by its time limit, and runs to the
    // next attack; returns the update on which that attack ran its phase timer 0.
    int EndBar(int bar, bool byTimeLimit) {
        const int32_t next = bar == 0 ? EnemyPhaseAttack2 : EnemyPhaseAttack3;
        if (byTimeLimit)
            body->phaseTimeLimit[bar] = 0;
        else
            body->phaseHitPoints[bar] = 0;
        int broke = RunUntil([&] { return body->phase == next; }, 5);
        EXPECT_GT(broke, 0) << "no break";
        Run(1);
        return broke + 1;
    }
    // Empties bar 3; returns the update of death frame 0.
    int EndBar3(bool byTimeLimit) {
        if (byTimeLimit)
            body->phaseTimeLimit[2] = 0;
        else
            body->phaseHitPoints[2] = 0;
        int at = RunUntil([&] { return body->phase == EnemyPhaseDeath; }, 5);
        EXPECT_GT(at, 0) << "no death";
        Run(1);
        return at + 1;
    }
    // The phase timers of the updates from start on that spawned bullets.
    std::vector<int> FiringTimers(int start) const {
        std::vector<int> t;
        for (int u : FiringUpdates())
            if (u >= start) t.push_back(u - start);
        return t;
    }
};

bool IsInsideAWindow(int t, const std::vector<std::pair<int, int>>& windows) {
    for (const auto& w : windows)
        if (t >= w.first && t <= w.second) return true;
    return false;
}

// Every window fires on its first frame and no frame outside the windows fires.
void ExpectWindows(const std::vector<int>& timers, const std::vector<std::pair<int, int>>& windows, int loop) {
    for (int t : timers) EXPECT_TRUE(IsInsideAWindow(t % loop, windows)) << "a bullet at phase timer " << t;
    for (const auto& w : windows)
        EXPECT_NE(std::find(timers.begin(), timers.end(), w.first), timers.end()) << "window " << w.first;
}

// ---- Descent ------------------------------------------------------------------------

TEST_F(Boss2Test, SettlesOnItsSeventyFirstUpdateWithItsTopLeftAt140By23AndAHalf) {
    Enemy& e = SpawnBoss2();
    Run(1);
    EXPECT_NEAR(e.velY, 6.9, 1e-12);
    const int start = RunEntry();
    EXPECT_EQ(start, 71);
    for (int u = 1; u < start; ++u) {
        EXPECT_EQ(BodyAfter(u).phase, EnemyPhaseEntry) << u;
        EXPECT_EQ(BodyAfter(u).moveState, 0) << u;
    }
    EXPECT_NEAR(e.posX, 140, 1e-9);
    EXPECT_NEAR(e.posY, 23.5, 1e-6);
    EXPECT_NEAR(e.centerX, 320, 1e-9);
    EXPECT_NEAR(e.centerY, 109.5, 1e-6);
    EXPECT_EQ(e.homeX, e.posX);
    EXPECT_EQ(e.homeY, e.posY);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_EQ(e.moveState, 1);
    // Reset and counted on the arrival frame: the hover starts at 1.
    EXPECT_EQ(e.moveTimer, 1);
    EXPECT_EQ(e.phaseTimer, 1);
    Run(1);
    EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees(2), 1e-12);
    EXPECT_NEAR(e.velY, 0.3 * GetSinDegrees(1), 1e-12);
    EXPECT_TRUE(SoundUpdates(SoundEffectBoss1).empty());
}

// ---- Attack timelines ---------------------------------------------------------------

TEST_F(Boss2Test, Attack1FiresOnlyInItsWindowsHoveringAndLoopsAt2400) {
    PlacePlayer(300, 420);
    Enemy& e = SpawnBoss2();
    const int start = RunEntry();
    Run(2400 + 110);
    ExpectWindows(FiringTimers(start), {{101, 359}, {401, 599}, {661, 2399}}, 2400);
    // The second pass starts at phase timer 0, with pattern 1 again at 101.
    std::vector<int> t = FiringTimers(start);
    EXPECT_NE(std::find(t.begin(), t.end(), 2400 + 101), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), 2400 + 100), t.end());
    for (int u = start; u <= updatesRun; ++u) EXPECT_EQ(BodyAfter(u).moveState, 1) << u;
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
}

// Attack 2 begins on the frame after the break, still flying home.
TEST_F(Boss2Test, Attack2SwoopsBetweenItsWindowsAndFliesHomeAt1001) {
    PlacePlayer(300, 420);
    Enemy& e = SpawnBoss2();
    RunEntry();
    Run(50);
    const int start = EndBar(0, false);
    Run(1240 + 110 - 1);
    ExpectWindows(FiringTimers(start), {{101, 239}, {321, 559}, {560, 659}, {661, 899}, {901, 999}, {1001, 1239}},
                  1240);
    auto stateAt = [&](int t) { return BodyAfter(start + t).moveState; };
    for (int t = 261; t <= 319; ++t) EXPECT_EQ(stateAt(t), 3) << t;
    EXPECT_EQ(stateAt(320), 1);
    for (int t = 560; t <= 659; ++t) EXPECT_EQ(stateAt(t), 4) << t;
    for (int t = 661; t <= 899; ++t) EXPECT_EQ(stateAt(t), 1) << t;
    for (int t = 901; t <= 999; ++t) EXPECT_EQ(stateAt(t), 5) << t;
    EXPECT_EQ(stateAt(1000), 1);
    EXPECT_EQ(stateAt(1001), 2);
    // Home again within its window, and hovering from the frame it arrives.
    int arrived = -1;
    for (int t = 1002; t < 1240 && arrived < 0; ++t)
        if (stateAt(t) != 2) arrived = t;
    ASSERT_GT(arrived, 0);
    EXPECT_EQ(stateAt(arrived), 1);
    EXPECT_EQ(BodyAfter(start + arrived).posX, e.homeX);
    EXPECT_EQ(BodyAfter(start + arrived).posY, e.homeY);
    // The swoop bends the velocity the hover left, 0.05 a frame leftward,
    // while it comes down 1 px a frame.
    auto stepX = [&](int t) { return BodyAfter(start + t).posX - BodyAfter(start + t - 1).posX; };
    EXPECT_NEAR(stepX(264) - stepX(265), 0.05, 1e-9);
    EXPECT_NEAR(BodyAfter(start + 265).posY - BodyAfter(start + 264).posY, 1.0, 1e-9);
}

TEST_F(Boss2Test, Attack3SwaysWidelyOnlyOnceItIsHome) {
    PlacePlayer(300, 420);
    Enemy& e = SpawnBoss2();
    RunEntry();
    EndBar(0, false);
    Run(300);
    // Pushed far from home: the flight back takes longer than 100 frames.
    e.posX = e.homeX + 120;
    e.posY = e.homeY + 180;
    const int start = EndBar(1, false);
    Run(1600 + 110 - 1);
    ExpectWindows(FiringTimers(start), {{101, 599}, {701, 1599}}, 1600);
    int arrived = -1;
    for (int t = 0; t < 400 && arrived < 0; ++t)
        if (BodyAfter(start + t).moveState != 2) arrived = t;
    ASSERT_GT(arrived, 101);  // the timeline ran on meanwhile
    EXPECT_EQ(BodyAfter(start + arrived).moveState, 6);
    EXPECT_EQ(e.moveState, 6);
    EXPECT_NEAR(e.velX, 1.4 * GetCosDegrees(e.moveTimer - 1), 1e-12);
    EXPECT_NEAR(e.velY, 0.1 * GetSinDegrees(e.moveTimer - 1), 1e-12);
}

// ---- Breaks ------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    int bar;
    bool byTimeLimit;
    int32_t bonus;
    int cancels;
};

class Boss2BreakTest : public Boss2Test, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Boss2BreakTest, OneFrameARingOf19AndTheFlightHome) {
    const BreakCase& c = GetParam();
    Enemy& e = SpawnBoss2();
    RunEntry();
    if (c.bar == 1) EndBar(0, false);
    Run(200);
    ClearLogs();
    for (BulletCancel& cancel : bulletCancels) cancel.ResetBulletCancel();
    const int32_t scoreBefore = player.score;
    const int start = EndBar(c.bar, c.byTimeLimit);
    const int broke = start - 1;
    EXPECT_EQ(BodyAfter(broke - 1).phase, c.bar == 0 ? EnemyPhaseBreak1 : EnemyPhaseBreak2);
    EXPECT_EQ(BodyAfter(broke).phase, c.bar == 0 ? EnemyPhaseAttack2 : EnemyPhaseAttack3);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(CountLiveCancels(), c.cancels);
    EXPECT_EQ(e.timedOut, 0);
    EXPECT_EQ(BodyAfter(broke).moveState, 2);
    // One at the centre and nine pairs, the outer nine drifting outward.
    EXPECT_EQ(CountEffects(EffectKindLargeExplosion, broke, broke), 19);
    int drifting = 0;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.update == broke && (fx.velX != 0 || fx.velY != 0)) drifting += 1;
    EXPECT_EQ(drifting, 9);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(9, 30));
    std::vector<int> sounds;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion))
        if (u > broke - 5) sounds.push_back(u);
    EXPECT_EQ(sounds, std::vector<int>{broke});
}

INSTANTIATE_TEST_SUITE_P(How, Boss2BreakTest,
                         ::testing::Values(BreakCase{"Bar1ShotDown", 0, false, 3 * 26000, 1},
                                           BreakCase{"Bar2ShotDown", 1, false, 3 * 24000, 1},
                                           // Out of time: the break still plays but pays nothing.
                                           BreakCase{"Bar1OutOfTime", 0, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boss2Test, FliesHomeAtTwoPixelsAFrameAndDriftsOneStepPastIt) {
    Enemy& e = SpawnBoss2();
    RunEntry();
    Run(100);
    const double homeX = e.homeX, homeY = e.homeY;
    e.posX = homeX - 60;
    e.posY = homeY + 40;
    const int start = EndBar(0, false);
    const int arrived = RunUntil([&] { return e.moveState != 2; }, 100);
    ASSERT_GT(arrived, 0);
    EXPECT_GE(arrived - start, 34);
    EXPECT_LE(arrived - start, 37);
    for (int u = start + 1; u < arrived; ++u)
        EXPECT_NEAR(GetDistance(BodyAfter(u - 1).posX, BodyAfter(u - 1).posY, BodyAfter(u).posX, BodyAfter(u).posY),
                    2.0, 1e-9)
            << u;
    // Snapped under 3 px onto home; attack 2 turned the wait into the hover at once.
    EXPECT_EQ(e.posX, homeX);
    EXPECT_EQ(e.posY, homeY);
    EXPECT_EQ(e.moveState, 1);
    const double lastX = e.velX, lastY = e.velY;
    EXPECT_NEAR(std::hypot(lastX, lastY), 2.0, 1e-9);
    Run(1);
    EXPECT_DOUBLE_EQ(e.posX, homeX + lastX);
    EXPECT_DOUBLE_EQ(e.posY, homeY + lastY);
}

// ---- Death -------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int items;
};

class Boss2DeathTest : public Boss2Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss2DeathTest, SixtyExplosionsTheShrinkTheFlashAndTheKillOnFrame210) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss2();
    RunEntry();
    EndBar(0, false);
    EndBar(1, false);
    Run(200);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int t0 = EndBar3(c.byTimeLimit);
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 7);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{t0});
    Run(119);  // T 1 .. 119
    EXPECT_EQ(e.bodyForm, 0);
    Run(1);
    EXPECT_EQ(e.bodyForm, 1);
    Run(89);  // T 121 .. 209
    ASSERT_EQ(e.active, 1);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    // Halted from its second frame on.
    EXPECT_EQ(BodyAfter(t0 + 2).posX, e.posX);
    EXPECT_EQ(BodyAfter(t0 + 2).posY, e.posY);

    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.kind != EffectKindLargeExplosion || fx.update < t0) continue;
        const int t = fx.update - t0;
        ++explosions;
        EXPECT_EQ(t % 2, 0);
        EXPECT_LE(t, 118);
        EXPECT_NEAR(std::hypot(fx.velX, fx.velY), 2.0, 1e-9);
        EXPECT_LE(std::fabs(fx.x - BodyAfter(fx.update).centerX), 100);
        EXPECT_LE(std::fabs(fx.y - BodyAfter(fx.update).centerY), 56);
    }
    EXPECT_EQ(explosions, 60);
    // The scatter reaches 100 = 360/2 - 80 across and 56 = 172/2 - 30 down.
    std::vector<int32_t> draws;
    for (int32_t d : RandomDraws()) draws.push_back(d);
    ASSERT_EQ(draws.size(), 300u);
    const int32_t each[] = {100, 100, 56, 56, 360};
    for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i], each[i % 5]) << "draw " << i;
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0, t0 + 209), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0 + 190, t0 + 190), 1);
    int sounds = 0;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion)) sounds += u >= t0;
    EXPECT_EQ(sounds, 60);

    Run(1);  // T 210
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    EXPECT_EQ(CountLiveItems(), c.items);
}

INSTANTIATE_TEST_SUITE_P(How, Boss2DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 3 * 20000, 40},
                                           // Out of time: no bonus and no items, but still the clear.
                                           DeathCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
