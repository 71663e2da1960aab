// Boss4: the descent, the attack-1 timeline with its drift and its restart
// once home, the breaks and their flights home, the upside-down attack 2
// that the drawing turns over, attack 3 waiting for the drawing to turn it
// back, and the death sequence.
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
#include "support/bullet_fixture.h"
#include "support/death_checks.h"

namespace {

// The descent ends on update 81, which already runs attack 1's phase timer 0.
constexpr int kAttack1From = 81;

class Boss4Test : public BossBehaviorTest {
protected:
    Enemy& SpawnBoss4() { return SpawnBoss(150, -120, EnemyTypeBoss4); }
    // n frames as the game runs them: the updates, then the drawing, which
    // turns the boss over and back.
    void RunDrawn(int n) {
        for (int i = 0; i < n; ++i) {
            Run(1);
            if (body->active == 1) body->DrawEnemy();
        }
    }
    template <typename Predicate>
    int RunDrawnUntil(Predicate holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            RunDrawn(1);
            if (holds()) return updatesRun;
        }
        return -1;
    }
    // Empties the bar of the attack it is in and runs the break through;
    // returns the update of the break's first frame.
    int BreakBar(int bar) {
        body->phaseHitPoints[bar] = 0;
        RunDrawn(1);
        EXPECT_EQ(body->phase, bar == 0 ? EnemyPhaseBreak1 : EnemyPhaseBreak2);
        const int first = updatesRun + 1;
        const int32_t next = bar == 0 ? EnemyPhaseAttack2 : EnemyPhaseAttack3;
        EXPECT_GT(RunDrawnUntil([&] { return body->phase == next; }, 400), 0) << "the break never ended";
        return first;
    }
    std::vector<int> FiringBetween(int first, int last) const {
        std::vector<int> updates;
        for (int u : FiringUpdates())
            if (u >= first && u <= last) updates.push_back(u);
        return updates;
    }
    int CountLiveCancels() const {
        int n = 0;
        for (const BulletCancel& c : bulletCancels) n += c.active == 1;
        return n;
    }
};

// ---- Descent -----------------------------------------------------------------------

TEST_F(Boss4Test, TheDescentEndsOnThe81stUpdateWithItsUpperHalfAboveTheField) {
    Enemy& e = SpawnBoss4();
    Run(1);
    EXPECT_NEAR(e.velY, 3.95, 1e-12);
    Run(79);
    EXPECT_EQ(e.phase, EnemyPhaseEntry);
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_NEAR(e.posX, 160, 1e-9);
    EXPECT_NEAR(e.posY, -42, 1e-6);
    EXPECT_NEAR(e.centerX, 320, 1e-9);
    EXPECT_NEAR(e.centerY, 78, 1e-6);
    EXPECT_EQ(e.homeX, e.posX);
    EXPECT_EQ(e.homeY, e.posY);
    EXPECT_EQ(SoundUpdates(SoundEffectBoss4), std::vector<int>{kAttack1From});
    EXPECT_EQ(e.phaseTimer, 1);
    // The sway from moveTimer 0: (0.3, 0) first.
    EXPECT_EQ(e.moveTimer, 0);
    Run(1);
    EXPECT_NEAR(e.velX, 0.3, 1e-12);
    EXPECT_NEAR(e.velY, 0.0, 1e-12);
    Run(1);
    EXPECT_NEAR(e.velX, 0.3 * GetCosDegrees(1), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(1), 1e-12);
}

// ---- Attack 1 ---------------------------------------------------------------------------

bool InsideAttack1Window(int t) { return (t >= 101 && t <= 319) || (t >= 401 && t <= 559) || (t >= 681 && t <= 1559); }

// It drifts down for 50 frames, fires its three patterns, flies home from
// 1560, and the frame after its arrival runs attack 1 from phase timer 0.
TEST_F(Boss4Test, Attack1DriftsDownFliesHomeAndStartsOver) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss4();
    Run(kAttack1From);
    Run(580);  // t 1 .. 580: moveState 2 from 580
    // The drift is added to the sway from the frame after the state took it
    // up until the frame after it was set back: 50 frames of 1 px.
    for (int t = 581; t <= 640; ++t) {
        Run(1);
        const double drift = e.velY - 0.2 * GetSinDegrees(e.moveTimer - 1);
        EXPECT_NEAR(drift, t >= 582 && t <= 631 ? 1.0 : 0.0, 1e-12) << t;
    }
    EXPECT_EQ(e.moveState, 1);
    Run(1560 - 641 + 1);  // to t 1560
    EXPECT_EQ(e.moveState, 3);
    const int arrived = RunUntil([&] { return e.phaseTimer == 0; }, 400);
    ASSERT_GT(arrived, 0);
    EXPECT_EQ(e.posY, e.homeY);
    EXPECT_EQ(e.posX, e.homeX);
    EXPECT_EQ(e.velX, 0.0);
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_EQ(e.moveState, 1);
    // 1 px a frame all the way.
    for (int u = kAttack1From + 1562; u < arrived; ++u) {
        EXPECT_NEAR(GetDistance(BodyAfter(u).posX, BodyAfter(u).posY, BodyAfter(u - 1).posX, BodyAfter(u - 1).posY), 1.0,
                    1e-9)
            << u;
    }
    for (int u : FiringBetween(kAttack1From, arrived))
        EXPECT_TRUE(InsideAttack1Window(u - kAttack1From)) << "a bullet at phase timer " << u - kAttack1From;
    Run(200);
    const std::vector<int> again = FiringBetween(arrived + 1, updatesRun);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front() - (arrived + 1), 101);
}

// ---- Breaks ---------------------------------------------------------------------------

struct Break1Case {
    const char* name;
    double awayX, awayY;  // how far from home it is when bar 1 empties
    int breakFrames;
    int endsHome;         // 1: it has just arrived; 0: it swayed at home while it waited
};

class Boss4Break1Test : public Boss4Test, public ::testing::WithParamInterface<Break1Case> {};

// One frame of pay-out and explosions, then the flight home at 1 px a frame;
// at least 21 frames, and the faster scroll once attack 2 begins.
TEST_P(Boss4Break1Test, PaysFliesHomeAndSpeedsTheScrollUp) {
    const Break1Case& c = GetParam();
    Enemy& e = SpawnBoss4();
    Run(kAttack1From + 200);
    e.posX = e.homeX + c.awayX;
    e.posY = e.homeY + c.awayY;
    e.velX = e.velY = 0;
    const int32_t scoreBefore = player.score;
    ClearLogs();
    const int first = BreakBar(0);
    const int attack2 = updatesRun;
    EXPECT_EQ(attack2 - first + 1, c.breakFrames);
    EXPECT_EQ(player.score - scoreBefore, 3 * 30000);
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion), std::vector<int>{first});
    int ring = 0;
    for (const EffectSpawnRecord& fx : Effects()) ring += fx.kind == EffectKindLargeExplosion && fx.update == first;
    EXPECT_EQ(ring, 19);
    EXPECT_EQ(CountLiveCancels(), 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(BodyAfter(attack2 - 1).phase, EnemyPhaseBreak1);
    if (c.endsHome == 1) {
        EXPECT_EQ(e.posX, e.homeX);
        EXPECT_EQ(e.posY, e.homeY);
    } else {
        EXPECT_NEAR(GetDistance(e.posX, e.posY, e.homeX, e.homeY), 0, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, Boss4Break1Test,
                         ::testing::Values(Break1Case{"AtHome", 0, 0, 21, 0},
                                           // 1 px a frame, home once within 2 px: 59 frames of flight.
                                           Break1Case{"FarAway", 60, 0, 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Attack 2, upside down ------------------------------------------------------------------

TEST_F(Boss4Test, Attack2TurnsOverOnceIntangibleAndLoopsFrom60) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss4();
    RunDrawn(kAttack1From + 10);
    BreakBar(0);
    const int start = updatesRun + 1;  // attack 2's phase timer 0
    RunDrawn(1);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 4);
    RunDrawn(35);  // 36 draws of 5 degrees
    EXPECT_EQ(e.spriteAngle, 180);
    EXPECT_EQ(e.bodyForm, 1);
    for (int t = 36; t < 60; ++t) {
        RunDrawn(1);
        EXPECT_EQ(e.intangible, 1) << t;
        EXPECT_EQ(e.moveState, t < 30 ? 4 : 1) << t;
    }
    RunDrawn(1);  // t 60
    EXPECT_EQ(e.intangible, 0);
    RunDrawn(1800 - 61 + 200);
    for (int u : FiringBetween(start, start + 1799)) {
        const int t = u - start;
        EXPECT_TRUE((t >= 61 && t <= 299) || (t >= 361 && t <= 839) || (t >= 960 && t <= 1719)) << t;
    }
    // After 1799 comes 60 again: pattern 4 from 61, still upside down and tangible.
    const std::vector<int> again = FiringBetween(start + 1800, updatesRun);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front() - (start + 1800), 1);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.spriteAngle, 180);
    EXPECT_EQ(e.intangible, 0);
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
}

// Break 2 flies it home intangible; attack 3 waits, its phase timer still,
// until the drawing has turned it upright again, while its time limit runs.
TEST_F(Boss4Test, Attack3WaitsForTheDrawingToTurnItBack) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss4();
    RunDrawn(kAttack1From + 10);
    BreakBar(0);
    RunDrawn(100);
    const int32_t scoreBefore = player.score;
    e.phaseHitPoints[1] = 0;
    RunDrawn(1);
    ASSERT_EQ(e.phase, EnemyPhaseBreak2);
    RunDrawn(1);
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 3);
    EXPECT_EQ(player.score - scoreBefore, 3 * 34000);
    ASSERT_GT(RunDrawnUntil([&] { return e.phase == EnemyPhaseAttack3; }, 400), 0);
    EXPECT_EQ(e.bodyForm, 2);
    EXPECT_EQ(e.intangible, 0);
    // Without the drawing it never turns back: nothing happens.
    const int32_t limit = e.phaseTimeLimit[2];
    ClearLogs();
    Run(300);
    EXPECT_EQ(e.bodyForm, 2);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(e.phaseTimeLimit[2], limit - 300);
    // 36 draws turn it back (the first came with the break's last frame),
    // the 37th puts it upright; attack 3 starts the frame after that.
    RunDrawn(35);
    EXPECT_EQ(e.spriteAngle, 0);
    EXPECT_EQ(e.bodyForm, 2);
    RunDrawn(1);
    EXPECT_EQ(e.bodyForm, 0);
    EXPECT_EQ(e.phaseTimer, 0);
    const int start = updatesRun + 1;
    RunDrawn(200);
    ASSERT_FALSE(Bullets().empty());
    EXPECT_EQ(FiringUpdates().front() - start, 101);
    // The wider sway of attack 3.
    EXPECT_NEAR(e.velX - e.baseVelX, 1.0 * GetCosDegrees(e.moveTimer - 1), 1e-12);
}

// ---- Death ---------------------------------------------------------------------------------

TEST_F(Boss4Test, DiesIn201FramesAndClearsTheStage) {
    PlacePlayer(300, 430);
    Enemy& e = SpawnBoss4();
    RunDrawn(kAttack1From + 10);
    BreakBar(0);
    RunDrawn(100);
    BreakBar(1);
    RunDrawnUntil([&] { return e.bodyForm == 0; }, 100);
    RunDrawn(50);
    const int32_t scoreBefore = player.score;
    e.phaseHitPoints[2] = 0;
    RunDrawn(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    ClearLogs();
    const int deathStart = updatesRun + 1;
    RunDrawn(1);  // t 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 6);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{deathStart});
    EXPECT_EQ(player.score - scoreBefore, 3 * 28000);
    RunDrawn(199);  // t 1 .. 199
    ASSERT_EQ(e.active, 1);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    ExpectDeathExplosionsAndFlash(Effects(), deathStart, EffectKindLargeExplosion, 160, 180);
    ASSERT_EQ(RandomDraws().size(), 80u * 5u);
    ExpectScatterDraws(RandomDraws(), 0, 80, {80, 80, 90, 90, 360});
    RunDrawn(1);  // t 200
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageClearPanel.stageClear, 1);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 40);
}

}  // namespace
