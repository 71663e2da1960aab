// Boss5: the ride down with the scenery and the stop, the untouchable entry,
// the two attack timelines and their restarts, the one-frame break that sets
// the scenery scrolling again and starts the sway, and the death sequence
// that brings Boss6 out of the core and never clears the stage.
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
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

class Boss5Test : public BossBehaviorTest {
protected:
    void SetUp() override {
        BossBehaviorTest::SetUp();
        SetStage(5);
        // As Boss5 finds the second part: the scroll eased down to 1 px a frame.
        stageState.scrollMode = 0;
        stageState.scrollSpeed = 1.0;
    }
    Enemy& SpawnBoss5() { return SpawnBoss(150, -148, EnemyTypeBoss5); }
    // Frames in the in-game order: the stage-5 background first, then the enemies.
    void Frames(int n) {
        RunSteps(n, [](Enemy&) {
            stageState.ScrollStage5Background();
            UpdateEnemyParts();
            UpdateEnemies();
        });
    }
    template <typename Predicate>
    int FramesUntil(Predicate holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (holds()) return updatesRun;
        }
        return -1;
    }
    // Runs the entry; returns the update whose attack 1 ran its phase timer 0.
    int RunEntry() {
        int ended = FramesUntil([&] { return body->phase == EnemyPhaseAttack1; }, 400);
        EXPECT_GT(ended, 0) << "the entry never ended";
        return ended + 1;
    }
    // Empties a bar (by shots or by its limit) and runs until the next phase;
    // returns the update that runs its phase timer 0.
    int EmptyBar(int bar, bool byTimeLimit, int32_t nextPhase) {
        if (byTimeLimit) body->phaseTimeLimit[bar] = 0;
        else body->phaseHitPoints[bar] = 0;
        int at = FramesUntil([&] { return body->phase == nextPhase; }, 5);
        EXPECT_GT(at, 0) << "phase " << nextPhase << " never came";
        return at + 1;
    }
    // The one-frame break, then attack 2.
    int BreakBar1(bool byTimeLimit) { return EmptyBar(0, byTimeLimit, EnemyPhaseAttack2); }
    int EndBar2(bool byTimeLimit) { return EmptyBar(1, byTimeLimit, EnemyPhaseDeath); }
    static const Enemy* FindBoss6() {
        for (const Enemy& e : enemyPool)
            if (e.active == 1 && e.enemyType == EnemyTypeBoss6) return &e;
        return nullptr;
    }
};

std::string DifficultyName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

bool IsInsideAWindow(int t, const std::vector<std::pair<int, int>>& windows) {
    for (const auto& w : windows)
        if (t >= w.first && t <= w.second) return true;
    return false;
}

// ---- Entry ------------------------------------------------------------------------

// It rides down exactly as the scenery scrolls, stops with it at 260 and
// rests, its centre on playfield (150, 113), untouchable until 300.
TEST_F(Boss5Test, RidesInWithTheScrollAndRestsAt150x113) {
    Enemy& e = SpawnBoss5();
    Frames(100);
    // A still shot where its upper box will come to rest, waiting out the entry.
    const int shot = PlaceStillShot(320, 113);
    ASSERT_GE(shot, 0);
    Frames(200);  // phase timer up to 299
    EXPECT_EQ(e.phase, EnemyPhaseEntry);
    EXPECT_EQ(playerShotPool[shot].active, 1);
    EXPECT_EQ(e.phaseHitPoints[0], 36000);
    // Phase timer 300 ends the entry, and the same frame's collisions hit.
    Frames(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(playerShotPool[shot].active, 0);
    EXPECT_EQ(e.phaseHitPoints[0], 36000 - 13);
    for (int u = 1; u <= 300; ++u) {
        EXPECT_EQ(BodyAfter(u).phase, EnemyPhaseEntry) << u;
        // Down at the scroll speed of the frame before, and at rest from the stop.
        if (u >= 2 && u <= 262) {
            EXPECT_DOUBLE_EQ(BodyAfter(u).centerY - BodyAfter(u - 1).centerY, 1.0) << u;
        }
        if (u >= 263) {
            EXPECT_DOUBLE_EQ(BodyAfter(u).centerY, BodyAfter(u - 1).centerY) << u;
        }
    }
    EXPECT_EQ(e.intangible, 0);
    EXPECT_EQ(stageState.scrollMode, 2);
    EXPECT_EQ(stageState.scrollSpeed, 0.0);
    EXPECT_DOUBLE_EQ(e.centerX - 170, 150);
    EXPECT_DOUBLE_EQ(e.centerY - 40, 113);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(Boss5Test, EntryIsUntouchableAndStopsTheScrollAt260) {
    Enemy& e = SpawnBoss5();
    Frames(1);
    EXPECT_EQ(e.intangible, 1);
    Frames(259);  // phase timer 0..259
    EXPECT_EQ(stageState.scrollMode, 0);
    EXPECT_EQ(e.intangible, 1);
    Frames(1);  // 260
    EXPECT_EQ(stageState.scrollMode, 2);
    EXPECT_EQ(e.velY, 1.0);  // the speed of this frame, before the stop
    Frames(39);  // 261..299
    EXPECT_EQ(e.phase, EnemyPhaseEntry);
    EXPECT_EQ(e.intangible, 1);
    Frames(1);  // 300: no step of the timer
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.intangible, 0);
}

// ---- Attack timelines -------------------------------------------------------------

struct WindowCase {
    const char* name;
    int firstT;  // phase timer of the window's first bullet
    double muzzleX, muzzleY;
    int32_t kind;
};

class Boss5Attack1Test : public Boss5Test, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Boss5Attack1Test, EachWindowOpensWithItsPattern) {
    const WindowCase& c = GetParam();
    PlacePlayer(300, 420);
    SpawnBoss5();
    const int start = RunEntry();
    ClearLogs();
    Frames(c.firstT + 1);
    std::vector<int> firing = FiringUpdates();
    ASSERT_FALSE(firing.empty());
    int first = -1;
    for (int u : firing)
        if (u - start >= c.firstT - 1 && first < 0) first = u;
    ASSERT_EQ(first - start, c.firstT);
    const BulletSpawnRecord b = BulletsOfUpdate(first).front();
    EXPECT_DOUBLE_EQ(b.x - BodyAfter(first).centerX, c.muzzleX);
    EXPECT_DOUBLE_EQ(b.y - BodyAfter(first).centerY, c.muzzleY);
    EXPECT_EQ(b.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Windows, Boss5Attack1Test,
                         ::testing::Values(WindowCase{"Pattern1", 101, -80, 88, EnemyBulletKindLargeOrientedC},
                                           WindowCase{"Pattern2", 901, -48, -40, EnemyBulletKindLargeA},
                                           WindowCase{"Pattern3", 1101, -48, -40, EnemyBulletKindMediumOrientedB}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pass is t 0..2000; the next starts from 0 with a cleared work area.
TEST_F(Boss5Test, Attack1FiresOnlyInItsWindowsAndStartsOverAtZero) {
    PlacePlayer(260, 420);
    Enemy& e = SpawnBoss5();
    const int start = RunEntry();
    Frames(2001 + 120);
    const std::vector<std::pair<int, int>> windows = {{101, 759}, {901, 959}, {1101, 1999}};
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        const int t = u - start;
        if (t > 2000) {
            if (secondPass < 0) secondPass = t;
            continue;
        }
        EXPECT_TRUE(IsInsideAWindow(t, windows)) << "a bullet at phase timer " << t;
    }
    EXPECT_EQ(secondPass, 2001 + 101);
    // Still all the while, and no sound of its own.
    EXPECT_EQ(BodyAfter(start + 2100).centerX, BodyAfter(start).centerX);
    EXPECT_EQ(BodyAfter(start + 2100).centerY, BodyAfter(start).centerY);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_TRUE(SoundUpdates(SoundEffectEnemyExplosion).empty());
}

class Boss5Attack2Test : public Boss5Test, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Boss5Attack2Test, EachWindowOpensWithItsPattern) {
    const WindowCase& c = GetParam();
    PlacePlayer(280, 420);
    SpawnBoss5();
    RunEntry();
    Frames(30);
    const int start = BreakBar1(false);
    ClearLogs();
    Frames(c.firstT + 1);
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
    Windows, Boss5Attack2Test,
    ::testing::Values(WindowCase{"Pattern4Side0", 101, -48, -40, EnemyBulletKindLargeA},
                      WindowCase{"Pattern4Side1", 161, -48, -40, EnemyBulletKindLargeA},
                      // The outer pair's ring, its left gun first on side 0 and its right on side 1.
                      WindowCase{"Pattern5Side0", 301, -132, -80, EnemyBulletKindMediumA},
                      WindowCase{"Pattern5Side1", 421, 132, -80, EnemyBulletKindMediumA},
                      WindowCase{"Pattern6", 591, 0, -24, EnemyBulletKindLargeOrientedB}),
    [](const auto& info) { return std::string(info.param.name); });

// 1850 frames a pass, swaying on a 360-frame loop.
TEST_F(Boss5Test, Attack2SwaysAndStartsOverAtZero) {
    PlacePlayer(240, 420);
    Enemy& e = SpawnBoss5();
    RunEntry();
    const int start = BreakBar1(false);
    Frames(1850 + 120);
    const std::vector<std::pair<int, int>> windows = {{101, 139}, {161, 199}, {301, 359}, {421, 479}, {591, 1849}};
    int secondPass = -1;
    for (int u : FiringUpdates()) {
        const int t = u - start;
        if (t >= 1850) {
            if (secondPass < 0) secondPass = t;
            continue;
        }
        EXPECT_TRUE(IsInsideAWindow(t, windows)) << "a bullet at phase timer " << t;
    }
    EXPECT_EQ(secondPass, 1850 + 101);
    // 0.3 cos and 0.2 sin of the loop's frame, which the move uses a frame later.
    const BodyRecord& a = BodyAfter(start + 10);
    const BodyRecord& b = BodyAfter(start + 11);
    EXPECT_NEAR(b.posX - a.posX, 0.3 * GetCosDegrees(10), 1e-9);
    EXPECT_NEAR(b.posY - a.posY, 0.2 * GetSinDegrees(10), 1e-9);
    // Closed but for the game's single-precision pi: a few millionths a loop.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(BodyAfter(start + 360 * k).posX, BodyAfter(start).posX, 1e-4);
        EXPECT_NEAR(BodyAfter(start + 360 * k).posY, BodyAfter(start).posY, 1e-4);
    }
    EXPECT_GT(std::fabs(BodyAfter(start + 90).posX - BodyAfter(start).posX), 10);
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
}

// ---- Break -------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int cancels;
};

class Boss5BreakTest : public Boss5Test, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Boss5BreakTest, OneFrameBurstsTheDamagedFormAndRestartsTheScroll) {
    const BreakCase& c = GetParam();
    Enemy& e = SpawnBoss5();
    RunEntry();
    Frames(200);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int start = BreakBar1(c.byTimeLimit);
    const int broke = start - 1;
    // The bar emptied one frame, the break ran alone on the next.
    EXPECT_EQ(BodyAfter(broke - 1).phase, EnemyPhaseBreak1);
    EXPECT_EQ(BodyAfter(broke).phase, EnemyPhaseAttack2);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(CountLiveCancels(), c.cancels);
    EXPECT_EQ(e.timedOut, 0);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(stageState.scrollMode, 0);
    // One explosion at the centre and nine pairs, one draw of 30 a pair.
    EXPECT_EQ(CountEffects(EffectKindLargeExplosion, broke, broke), 19);
    EXPECT_EQ(RandomDraws(), std::vector<int32_t>(9, 30));
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion), std::vector<int>{broke});
    // The scenery scrolls again at once at 1 px a frame, and attack 2 starts at 0.
    Frames(1);
    EXPECT_EQ(stageState.scrollSpeed, 1.0);
    EXPECT_EQ(e.phaseTimer, 1);
    EXPECT_NEAR(e.velX, 0.3, 1e-12);
    EXPECT_NEAR(e.velY, 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(How, Boss5BreakTest,
                         ::testing::Values(BreakCase{"ShotDown", false, 3 * 36000, 1},
                                           // Out of time: the break still plays but pays nothing.
                                           BreakCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Death -------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool byTimeLimit;
    int32_t bonus;
    int items;
};

class Boss5DeathTest : public Boss5Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Boss5DeathTest, EightyExplosionsAFlashAndBoss6OutOfTheCoreAt200) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss5();
    RunEntry();
    BreakBar1(false);
    Frames(300);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int t0 = EndBar2(c.byTimeLimit);
    Frames(1);  // T 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(player.score - scoreBefore, c.bonus);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{t0});
    Frames(199);  // T 1 .. 199
    ASSERT_EQ(e.active, 1);
    EXPECT_EQ(FindBoss6(), nullptr);
    // The sway moves it once more, then it stands still.
    EXPECT_NE(BodyAfter(t0 + 1).posX, BodyAfter(t0).posX);
    EXPECT_EQ(BodyAfter(t0 + 199).posX, BodyAfter(t0 + 1).posX);
    EXPECT_EQ(BodyAfter(t0 + 199).posY, BodyAfter(t0 + 1).posY);

    // 80 on the even frames to T 158, drawing x, x, y, y and the angle each.
    ExpectDeathScatter(t0, EffectKindLargeExplosion, 80, 199, 2.0, 100, 118);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0, t0 + 199), 1);
    EXPECT_EQ(CountEffects(EffectKindWhiteFlash, t0 + 180, t0 + 180), 1);
    int sounds = 0;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion)) sounds += u >= t0;
    EXPECT_EQ(sounds, 80);

    const double coreX = BodyAfter(t0 + 199).centerX + 64;
    const double coreY = BodyAfter(t0 + 199).centerY - 84;
    Frames(1);  // T 200
    EXPECT_EQ(e.active, 0);
    const Enemy* boss6 = FindBoss6();
    ASSERT_NE(boss6, nullptr);
    EXPECT_DOUBLE_EQ(boss6->posX + boss6->width / 2, coreX);
    EXPECT_DOUBLE_EQ(boss6->posY + boss6->height / 2, coreY);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(CountLiveItems(), c.items);
}

INSTANTIATE_TEST_SUITE_P(How, Boss5DeathTest,
                         ::testing::Values(DeathCase{"ShotDown", false, 3 * 30000, 40},
                                           // Out of time: no bonus and no items, and Boss6 all the same.
                                           DeathCase{"OutOfTime", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class Boss5HandOverTest : public Boss5Test, public ::testing::WithParamInterface<int32_t> {};

// Whatever the difficulty, the platform's kill hands the stage on to Boss6.
TEST_P(Boss5HandOverTest, Boss6IsLiveAndTheStageNotClearedAfterTheDeath) {
    SetDifficulty(GetParam());
    Enemy& e = SpawnBoss5();
    RunEntry();
    BreakBar1(false);
    EndBar2(false);
    Frames(201);
    EXPECT_EQ(e.active, 0);
    const Enemy* boss6 = FindBoss6();
    ASSERT_NE(boss6, nullptr);
    EXPECT_EQ(boss6->phase, EnemyPhaseEntry);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(stageState.extraBossSpawned, 0);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Boss5HandOverTest,
                         ::testing::Values(DifficultyHeaven, DifficultyOriginal, DifficultyHell, DifficultyDoom),
                         [](const auto& info) { return DifficultyName(info.param); });

}  // namespace
