// How shots hurt enemies, how the bars of mid-bosses and bosses empty into
// breaks and deaths, how their time limits run, and what a bar's end pays.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/boss_gauge.h"
#include "combat/bullet_cancels.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "support/combat_fixture.h"

namespace {

// Enemy damage tests use the combat fixture with no extra setup; each test places its own enemies
// and shots.
class EnemyDamageTest : public CombatTest {};

// A SmallFighter at playfield (150, 100): centre (320, 140), box 304..336 x 124..156.
TEST_F(EnemyDamageTest, AShotTouchingTwoBoxesHitsOnce) {
    // The VolleyCraft's two boxes overlap each other, and the shot overlaps both.
    Enemy& e = SpawnOnScreen(150, 100, EnemyTypeVolleyCraft);  // boxes 280..360 x 116..160 and 304..336 x 160..184
    PlayerShot& shot = PlaceShot(320, 160, PlayerShotKindTrace1);  // 312..328 x 144..176: both boxes
    e.CollideEnemyWithShots();
    // A TRACE1 hit takes 13, so 360 becomes 347: one hit, not one per box. It also starts a
    // 5-frame flash and removes the shot.
    EXPECT_EQ(e.hitPoints, 360 - 13);
    EXPECT_EQ(e.hitFlashTimer, 5);
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(player.score, 20);  // the shot's points per hit
}

struct OverlapCase {
    // The shot's box reaches 8 either side of shotX and 16 either side of shotY.
    const char* name;
    double shotX, shotY;  // a TRACE shot, 16 x 32
    bool hits;
};

class StrictOverlapTest : public EnemyDamageTest, public ::testing::WithParamInterface<OverlapCase> {};

// Overlap is strict. A shot at x 296 spans 288..304 and only touches the fighter's left edge of
// 304, so it misses. At 296.5 it reaches 304.5 and hits.
TEST_P(StrictOverlapTest, EdgesThatOnlyTouchDoNotHit) {
    Enemy& e = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);
    PlayerShot& shot = PlaceShot(GetParam().shotX, GetParam().shotY, PlayerShotKindTrace1);
    e.CollideEnemyWithShots();
    EXPECT_EQ(e.hitPoints, GetParam().hits ? 30 - 13 : 30);
    EXPECT_EQ(shot.active, GetParam().hits ? 0 : 1);
}

// The same half-pixel step on each of the four edges; the fighter loses 13 of its 30 hit points on
// a hit.
INSTANTIATE_TEST_SUITE_P(Edges, StrictOverlapTest,
                         ::testing::Values(OverlapCase{"LeftTouching", 296, 140, false},
                                           OverlapCase{"LeftHalfPixelIn", 296.5, 140, true},
                                           OverlapCase{"RightTouching", 344, 140, false},
                                           OverlapCase{"RightHalfPixelIn", 343.5, 140, true},
                                           OverlapCase{"TopTouching", 320, 108, false},
                                           OverlapCase{"TopHalfPixelIn", 320, 108.5, true},
                                           OverlapCase{"BottomTouching", 320, 172, false},
                                           OverlapCase{"BottomHalfPixelIn", 320, 171.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamageTest, AShotEndsOnTheEnemyUpdatedFirst) {
    // Two fighters on one spot, and a part whose box reaches the left shot only.
    Enemy& lower = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);
    Enemy& higher = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);
    ASSERT_LT(lower.slotIndex, higher.slotIndex);
    Enemy& part = SpawnPartOnScreen(100, 100, EnemyTypeMidBoss1LeftPart, higher);  // box 246..318 x 116..148
    // This shot overlaps the part and both fighters.
    PlaceShot(310, 140, PlayerShotKindTrace1);  // 302..318: the part and both fighters
    PlaceShot(330, 140, PlayerShotKindTrace1);  // 322..338: both fighters
    // Parts are updated before the pool, and the pool in slot order.
    UpdateEnemyParts();
    UpdateEnemies();
    // The part, updated first, takes the left shot. The lower slot takes the right one, and the
    // higher fighter is never reached by a live shot.
    EXPECT_EQ(part.hitPoints, 1600 - 13);
    EXPECT_EQ(lower.hitPoints, 30 - 13);
    EXPECT_EQ(higher.hitPoints, 30);
    EXPECT_EQ(CountLiveShots(), 0);
}

TEST_F(EnemyDamageTest, APendingEnemyEatsShotsAndFlashesButLosesNothing) {
    Enemy& e = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);
    // A pending enemy is still on the field but its hit points are not touched.
    e.screenState = EnemyScreenStatePending;
    PlayerShot& shot = PlaceShot(320, 140, PlayerShotKindTrace1);
    // Even so, the shot is used up, the flash starts and the player is paid 20.
    e.CollideEnemyWithShots();
    EXPECT_EQ(e.hitPoints, 30);
    EXPECT_EQ(e.hitFlashTimer, 5);
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(player.score, 20);
}

TEST_F(EnemyDamageTest, AnIntangibleEnemyIsPassedThroughAndNotKilled) {
    Enemy& e = SpawnOnScreen(150, 100, EnemyTypeSmallFighter);
    // An intangible enemy with 0 hit points is set up to show that the collision does not kill it.
    e.intangible = 1;
    e.hitPoints = 0;
    PlayerShot& shot = PlaceShot(320, 140, PlayerShotKindTrace1);
    e.CollideEnemyWithShots();
    // The shot stays live: it passes through the enemy.
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(e.hitFlashTimer, 0);
    EXPECT_EQ(e.active, 1);
}

struct BarDamageCase {
    // One bar-damage case: the enemy type, its phase, whether it is shielded, and the bar expected
    // to lose 13 (-1 when none does).
    const char* name;
    int32_t type;
    int32_t phase;
    int32_t shielded;
    int32_t barHit;  // -1: no bar loses anything
};

class BarDamageTest : public EnemyDamageTest, public ::testing::WithParamInterface<BarDamageCase> {};

TEST_P(BarDamageTest, DamageLandsOnlyOnTheBarOfAnAttackPhase) {
    const BarDamageCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.phase = c.phase;
    e.shielded = c.shielded;
    // The shot sits on the enemy's centre, so it always overlaps.
    PlaceShot(e.centerX, e.centerY, PlayerShotKindTrace1);
    int32_t before[4];
    for (int k = 0; k < 4; ++k) before[k] = e.phaseHitPoints[k];
    e.CollideEnemyWithShots();
    // The flash starts and the shot is used up in every case, including those where no bar loses
    // anything.
    EXPECT_EQ(e.hitFlashTimer, 5);
    // Only the bar of the current attack phase drops: (phase - 1) / 2, which is bar 0 for phase 1
    // and bar 3 for phase 7.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e.phaseHitPoints[k], before[k] - (k == c.barHit ? 13 : 0)) << "bar " << k;
    EXPECT_EQ(CountLiveShots(), 0);
}

// Entry (0), the breaks (2, 4, 6), death (8) and a shield each protect every bar.
INSTANTIATE_TEST_SUITE_P(
    Phases, BarDamageTest,
    ::testing::Values(BarDamageCase{"Entry", EnemyTypeBoss7, 0, 0, -1}, BarDamageCase{"Attack1", EnemyTypeBoss7, 1, 0, 0},
                      BarDamageCase{"Break1", EnemyTypeBoss7, 2, 0, -1}, BarDamageCase{"Attack2", EnemyTypeBoss7, 3, 0, 1},
                      BarDamageCase{"Break2", EnemyTypeBoss7, 4, 0, -1}, BarDamageCase{"Attack3", EnemyTypeBoss7, 5, 0, 2},
                      BarDamageCase{"Break3", EnemyTypeBoss7, 6, 0, -1}, BarDamageCase{"Attack4", EnemyTypeBoss7, 7, 0, 3},
                      BarDamageCase{"Death", EnemyTypeBoss7, 8, 0, -1},
                      BarDamageCase{"Shielded", EnemyTypeBoss7, 1, 1, -1},
                      BarDamageCase{"MidBoss", EnemyTypeMidBoss2, 1, 0, 0},
                      BarDamageCase{"ShieldedMidBoss", EnemyTypeMidBoss2, 1, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamageTest, BarOvershootIsLostToTheNextBarButCountsInTheGaugeSum) {
    Enemy& boss = SpawnOnScreen(150, 150, EnemyTypeBoss1);  // bars 24000 and 19000
    boss.phase = EnemyPhaseAttack1;
    boss.phaseHitPoints[0] = 5;
    PlaceShot(boss.centerX, boss.centerY, PlayerShotKindTrace4);  // 19 damage
    boss.CollideEnemyWithShots();
    // The 19 damage takes bar 0 from 5 to -14. The 14 of overshoot is not carried over into bar 1.
    EXPECT_EQ(boss.phaseHitPoints[0], -14);
    EXPECT_EQ(boss.phaseHitPoints[1], 19000);
    EXPECT_EQ(boss.phase, EnemyPhaseBreak1);  // emptied in the same call
    // The gauge follows the sum of the bars, the overshoot included:
    // (19000 - 14) x 100 / (43000 x 100 / 240) is 105 pixels; 19000 alone would be 106.
    bossGauge.gaugeState = BossGaugeStateFollowing;
    boss.DrawEnemyLifeGauge();
    EXPECT_EQ(bossGauge.fillLength, 105);
}

struct PhaseJumpCase {
    // One bar-end case: the enemy type, the attack phase to empty, and the phase expected
    // afterwards.
    int32_t type;
    int32_t attackPhase;
    int32_t phaseAfter;  // the attack phase itself where the type has no such bar
};

class PhaseJumpTest : public EnemyDamageTest, public ::testing::WithParamInterface<PhaseJumpCase> {};

TEST_P(PhaseJumpTest, AnEmptyBarLeadsToItsBreakOrTheDeathWithoutAHit) {
    const PhaseJumpCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.phase = c.attackPhase;
    // A nonzero phaseTimer shows whether the phase change reset it.
    e.phaseTimer = 33;
    // (attackPhase - 1) / 2 is the bar of that attack phase.
    e.phaseHitPoints[(c.attackPhase - 1) / 2] = 0;
    // No shots are placed: an empty bar alone triggers the change.
    e.CollideEnemyWithShots();
    EXPECT_EQ(e.phase, c.phaseAfter);
    // A change of phase resets phaseTimer to 0. Where the type has no such bar, the phase and
    // timer are left as they were.
    EXPECT_EQ(e.phaseTimer, c.phaseAfter == c.attackPhase ? 33 : 0);
    EXPECT_EQ(e.active, 1);
}

TEST_P(PhaseJumpTest, ABarWithHitPointsLeftGoesOn) {
    const PhaseJumpCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.phase = c.attackPhase;
    e.phaseHitPoints[(c.attackPhase - 1) / 2] = 1;
    e.CollideEnemyWithShots();
    // A bar with 1 hit point left keeps the attack phase.
    EXPECT_EQ(e.phase, c.attackPhase);
}

// Each type's last bar leads to death (8) and its earlier bars lead to their breaks. MidBoss1 to 3
// jump from their first attack straight to 8. Boss1 jumps from phase 3 to 8 and stays put in phase
// 5, since it has only two bars.
INSTANTIATE_TEST_SUITE_P(
    BossTypes, PhaseJumpTest,
    ::testing::Values(PhaseJumpCase{EnemyTypeMidBoss1, 1, 8}, PhaseJumpCase{EnemyTypeMidBoss2, 1, 8},
                      PhaseJumpCase{EnemyTypeMidBoss3, 1, 8}, PhaseJumpCase{EnemyTypeMidBoss3, 3, 3},
                      PhaseJumpCase{EnemyTypeMidBoss4, 1, 2}, PhaseJumpCase{EnemyTypeMidBoss4, 3, 8},
                      PhaseJumpCase{EnemyTypeMidBoss5, 1, 2}, PhaseJumpCase{EnemyTypeMidBoss5, 3, 8},
                      PhaseJumpCase{EnemyTypeBoss1, 1, 2}, PhaseJumpCase{EnemyTypeBoss1, 3, 8},
                      PhaseJumpCase{EnemyTypeBoss1, 5, 5}, PhaseJumpCase{EnemyTypeBoss5, 1, 2},
                      PhaseJumpCase{EnemyTypeBoss5, 3, 8}, PhaseJumpCase{EnemyTypeBoss2, 1, 2},
                      PhaseJumpCase{EnemyTypeBoss2, 3, 4}, PhaseJumpCase{EnemyTypeBoss2, 5, 8},
                      PhaseJumpCase{EnemyTypeBoss3, 1, 2}, PhaseJumpCase{EnemyTypeBoss3, 3, 4},
                      PhaseJumpCase{EnemyTypeBoss3, 5, 8}, PhaseJumpCase{EnemyTypeBoss4, 1, 2},
                      PhaseJumpCase{EnemyTypeBoss4, 3, 4}, PhaseJumpCase{EnemyTypeBoss4, 5, 8},
                      PhaseJumpCase{EnemyTypeBoss6, 1, 2}, PhaseJumpCase{EnemyTypeBoss6, 3, 4},
                      PhaseJumpCase{EnemyTypeBoss6, 5, 8}, PhaseJumpCase{EnemyTypeBoss6, 7, 7},
                      PhaseJumpCase{EnemyTypeBoss7, 1, 2}, PhaseJumpCase{EnemyTypeBoss7, 3, 4},
                      PhaseJumpCase{EnemyTypeBoss7, 5, 6}, PhaseJumpCase{EnemyTypeBoss7, 7, 8}),
    [](const auto& info) {
        // The test name is built from the type and phase numbers, since the cases have no name
        // field.
        return "Type" + std::to_string(info.param.type) + "Phase" + std::to_string(info.param.attackPhase);
    });

struct DefeatCase {
    // One defeat case: the enemy type, the difficulty and kill bullet bonus to set, and the
    // outcome. The outcome is whether the slot stays active, how many defeat cancels of 60 and of
    // 120 frames start, and the score.
    const char* name;
    int32_t type;
    int32_t difficulty;
    int32_t killBulletBonus;
    int32_t stillActive;   // a battleship sinks first
    int32_t cancels60, cancels120;
    int32_t score;
};

class RegularDefeatTest : public EnemyDamageTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(RegularDefeatTest, NoHitPointsLeftKillsOrSinks) {
    const DefeatCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    player.killBulletBonus = c.killBulletBonus;
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    // The slot is kept so that the slot itself is checked after the collision, whatever the kill
    // does to it.
    const int32_t slot = e.slotIndex;
    e.hitPoints = 0;
    // No shots are needed: 0 hit points alone is enough for the collision to kill or sink the
    // enemy.
    e.CollideEnemyWithShots();
    EXPECT_EQ(enemyPool[slot].active, c.stillActive);
    if (c.stillActive == 1) {
        // A battleship stays active, entering the death phase with its timer at 0.
        EXPECT_EQ(enemyPool[slot].phase, EnemyPhaseDeath);
        EXPECT_EQ(enemyPool[slot].phaseTimer, 0);
    }
    EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat, 60), c.cancels60);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat, 120), c.cancels120);
    EXPECT_EQ(player.score, c.score);
    // Only Hell pays the kill bullet bonus, and a pop-up goes with it.
    EXPECT_EQ(CountLivePopups(PopupKindBulletBonus), c.killBulletBonus > 0 && c.difficulty == DifficultyHell ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RegularDefeatTest,
    ::testing::Values(
        DefeatCase{"SmallFighter", EnemyTypeSmallFighter, DifficultyOriginal, 500, 0, 0, 0, 90},
        DefeatCase{"SmallFighterOnHell", EnemyTypeSmallFighter, DifficultyHell, 500, 0, 0, 0, 90 + 500},
        DefeatCase{"SmallFighterOnDoomHasNoBulletBonus", EnemyTypeSmallFighter, DifficultyDoom, 500, 0, 0, 0, 90},
        DefeatCase{"GunshipCancels", EnemyTypeSpreadGunship, DifficultyOriginal, 0, 0, 1, 0, 3900},
        // The battleship's two cancels at 0 hit points; its score waits for the end of its sinking.
        DefeatCase{"BattleshipSinks", EnemyTypeStage2Battleship, DifficultyOriginal, 0, 1, 1, 1, 0},
        DefeatCase{"BattleshipOnHell", EnemyTypeStage3Battleship, DifficultyHell, 300, 1, 1, 1, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- time limits -----

struct LimitCase {
    // One time-limit case: the enemy type, an attack phase, and the bar whose limit runs.
    const char* name;
    int32_t type;
    int32_t phase;
    int32_t bar;
};

class BarTimeLimitTest : public EnemyDamageTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BarTimeLimitTest, ALimitThatRunsOutEmptiesTheBarAndTheNextCollisionEndsIt) {
    const LimitCase& c = GetParam();
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    e.phase = c.phase;
    // The limit counts down one per tick and runs out on the tick after it reaches 0. A limit of 2
    // therefore takes three ticks.
    e.phaseTimeLimit[c.bar] = 2;
    const int32_t full = e.phaseHitPoints[c.bar];
    e.TickEnemyPhaseTimer();
    e.TickEnemyPhaseTimer();
    EXPECT_EQ(e.phaseTimeLimit[c.bar], 0);
    EXPECT_EQ(e.phaseHitPoints[c.bar], full);
    EXPECT_EQ(e.timedOut, 0);
    e.TickEnemyPhaseTimer();  // out of time
    EXPECT_EQ(e.phaseHitPoints[c.bar], 0);
    EXPECT_EQ(e.timedOut, 1);
    EXPECT_EQ(e.phase, c.phase);
    // Once the bar is emptied by the time limit, the next collision moves the phase on and resets
    // the timer.
    e.CollideEnemyWithShots();
    EXPECT_NE(e.phase, c.phase);
    EXPECT_EQ(e.phaseTimer, 0);
}

INSTANTIATE_TEST_SUITE_P(Bars, BarTimeLimitTest,
                         ::testing::Values(LimitCase{"Boss1Bar1", EnemyTypeBoss1, 1, 0},
                                           LimitCase{"Boss2Bar3", EnemyTypeBoss2, 5, 2},
                                           LimitCase{"Boss7Bar4", EnemyTypeBoss7, 7, 3},
                                           LimitCase{"MidBoss5Bar1", EnemyTypeMidBoss5, 1, 0},
                                           LimitCase{"MidBoss5Bar2", EnemyTypeMidBoss5, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StandingLimitCase {
    // One standing case: the enemy type and a phase in which no bar limit counts.
    const char* name;
    int32_t type;
    int32_t phase;
};

class StandingLimitTest : public EnemyDamageTest, public ::testing::WithParamInterface<StandingLimitCase> {};

TEST_P(StandingLimitTest, NoLimitRunsOutsideTheAttackPhases) {
    Enemy& e = SpawnOnScreen(150, 150, GetParam().type);
    e.phase = GetParam().phase;
    // Each limit is set to 0, so a single counted tick would empty a bar.
    for (int k = 0; k < 4; ++k) e.phaseTimeLimit[k] = 0;  // would run out at once if counted
    int32_t bars[4];
    for (int k = 0; k < 4; ++k) bars[k] = e.phaseHitPoints[k];
    e.TickEnemyPhaseTimer();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e.phaseHitPoints[k], bars[k]);
    EXPECT_EQ(e.timedOut, 0);
}

// MidBoss5 has two bars, so its phase 5 is outside the phases where a bar limit counts.
INSTANTIATE_TEST_SUITE_P(Phases, StandingLimitTest,
                         ::testing::Values(StandingLimitCase{"BossEntry", EnemyTypeBoss3, 0},
                                           StandingLimitCase{"BossBreak", EnemyTypeBoss3, 2},
                                           StandingLimitCase{"BossDeath", EnemyTypeBoss3, 8},
                                           StandingLimitCase{"MidBoss5ThirdAttack", EnemyTypeMidBoss5, 5},
                                           StandingLimitCase{"MidBoss5Break", EnemyTypeMidBoss5, 2},
                                           StandingLimitCase{"RegularEnemy", EnemyTypeSmallFighter, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class MidBossLimitTest : public EnemyDamageTest, public ::testing::WithParamInterface<StandingLimitCase> {};

TEST_P(MidBossLimitTest, OneLimitFromTheSpawnCountsInEveryPhaseAndStopsAtZero) {
    Enemy& e = SpawnOnScreen(150, 150, GetParam().type);
    e.phase = GetParam().phase;
    // Only limit 0 is used by these mid-bosses.
    e.phaseTimeLimit[0] = 2;
    const int32_t bar = e.phaseHitPoints[0];
    // Five ticks from 2: the count stops at 0 and does not go below it.
    for (int i = 0; i < 5; ++i) e.TickEnemyPhaseTimer();
    EXPECT_EQ(e.phaseTimeLimit[0], 0);
    // Running out is the behaviour's business: it leaves the field.
    EXPECT_EQ(e.phaseHitPoints[0], bar);
    EXPECT_EQ(e.timedOut, 0);
}

INSTANTIATE_TEST_SUITE_P(MidBosses, MidBossLimitTest,
                         ::testing::Values(StandingLimitCase{"MidBoss1Entry", EnemyTypeMidBoss1, 0},
                                           StandingLimitCase{"MidBoss2Attack", EnemyTypeMidBoss2, 1},
                                           StandingLimitCase{"MidBoss3Death", EnemyTypeMidBoss3, 8},
                                           StandingLimitCase{"MidBoss4Break", EnemyTypeMidBoss4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- the end of a bar -----

struct PhaseEndCase {
    // One bar-end case: the enemy type, the phase being ended, the difficulty, which bar's bonus
    // is paid (-1 for none), and the cancel length in frames (0 for none).
    const char* name;
    int32_t type;
    int32_t phase;
    int32_t difficulty;
    int32_t bonusBar;      // -1: nothing is paid
    int32_t cancelFrames;  // 0: no cancel
};

class PhaseEndTest : public EnemyDamageTest, public ::testing::WithParamInterface<PhaseEndCase> {};

TEST_P(PhaseEndTest, PaysTheBarJustEndedAndStartsTheCancel) {
    const PhaseEndCase& c = GetParam();
    stageState.difficulty = c.difficulty;
    player.killBulletBonus = 700;
    Enemy& e = SpawnOnScreen(150, 150, c.type);
    // The bonuses are 1000, 2000, 3000 and 4000, so the score shows which bar was paid.
    for (int k = 0; k < 4; ++k) e.phaseBonus[k] = 1000 * (k + 1);
    e.phase = c.phase;
    // Nonzero work values show that ending the phase clears them.
    e.shotCounter = 9;
    e.patternTimer = 40;
    e.EndEnemyPhase();
    EXPECT_EQ(e.shotCounter, 0);  // the next pattern starts from a cleared work area
    EXPECT_EQ(e.patternTimer, 0);
    const int32_t hellBonus = c.bonusBar >= 0 && c.difficulty == DifficultyHell ? 700 : 0;
    // The score is the paid bar's bonus, plus the 700 kill bullet bonus on Hell only.
    EXPECT_EQ(player.score, (c.bonusBar >= 0 ? 1000 * (c.bonusBar + 1) : 0) + hellBonus);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat), c.cancelFrames > 0 ? 1 : 0);
    if (c.cancelFrames > 0) {
        EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat, c.cancelFrames), 1);
    }
    EXPECT_EQ(CountLivePopups(PopupKindBulletBonus), hellBonus > 0 ? 1 : 0);
}

// Break k pays bar k - 1 and starts a 90-frame cancel. Death pays the type's last bar (bar 0 for
// MidBoss1, bar 3 for Boss7) and starts a 240-frame cancel. An attack phase or a battleship's
// death pays nothing and starts no cancel.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseEndTest,
    ::testing::Values(PhaseEndCase{"Break1", EnemyTypeBoss2, 2, DifficultyOriginal, 0, 90},
                      PhaseEndCase{"Break2", EnemyTypeBoss2, 4, DifficultyOriginal, 1, 90},
                      PhaseEndCase{"Break3", EnemyTypeBoss7, 6, DifficultyOriginal, 2, 90},
                      PhaseEndCase{"Break1OnHell", EnemyTypeBoss1, 2, DifficultyHell, 0, 90},
                      PhaseEndCase{"Break1OnDoom", EnemyTypeBoss1, 2, DifficultyDoom, 0, 90},
                      PhaseEndCase{"DeathMidBoss1", EnemyTypeMidBoss1, 8, DifficultyOriginal, 0, 240},
                      PhaseEndCase{"DeathMidBoss3", EnemyTypeMidBoss3, 8, DifficultyOriginal, 0, 240},
                      PhaseEndCase{"DeathMidBoss4", EnemyTypeMidBoss4, 8, DifficultyOriginal, 1, 240},
                      PhaseEndCase{"DeathMidBoss5", EnemyTypeMidBoss5, 8, DifficultyOriginal, 1, 240},
                      PhaseEndCase{"DeathBoss1", EnemyTypeBoss1, 8, DifficultyOriginal, 1, 240},
                      PhaseEndCase{"DeathBoss5", EnemyTypeBoss5, 8, DifficultyOriginal, 1, 240},
                      PhaseEndCase{"DeathBoss3", EnemyTypeBoss3, 8, DifficultyOriginal, 2, 240},
                      PhaseEndCase{"DeathBoss6OnHell", EnemyTypeBoss6, 8, DifficultyHell, 2, 240},
                      PhaseEndCase{"DeathBoss7", EnemyTypeBoss7, 8, DifficultyOriginal, 3, 240},
                      PhaseEndCase{"AttackPhasePaysNothing", EnemyTypeBoss2, 3, DifficultyHell, -1, 0},
                      PhaseEndCase{"BattleshipDeathPaysNothing", EnemyTypeStage2Battleship, 8, DifficultyHell, -1,
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamageTest, ABreakAfterATimeOutPaysNothingAndClearsTheFlag) {
    stageState.difficulty = DifficultyHell;
    player.killBulletBonus = 700;
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeBoss2);
    e.phase = EnemyPhaseBreak1;
    // The break follows a bar emptied by its time limit.
    e.timedOut = 1;
    e.shotCounter = 4;
    e.EndEnemyPhase();
    // The flag is cleared, so the next bar is paid normally.
    EXPECT_EQ(e.timedOut, 0);
    EXPECT_EQ(e.shotCounter, 0);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat), 0);
    EXPECT_EQ(CountLivePopups(), 0);
}

TEST_F(EnemyDamageTest, ADeathByTimeOutPaysNothingAndKeepsTheFlagForTheKill) {
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeBoss1);
    e.phase = EnemyPhaseDeath;
    e.timedOut = 1;
    e.EndEnemyPhase();
    // The flag survives the death, so the kill that follows can still see it.
    EXPECT_EQ(e.timedOut, 1);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindEnemyDefeat), 0);
}

TEST_F(EnemyDamageTest, TheHellKillBonusPaysTheBulletsInTheAirWithAPopUp) {
    // Pays the enemy directly: the score and the pop-up come from this call alone.
    Enemy& e = SpawnOnScreen(150, 150, EnemyTypeSmallFighter);  // centre (320, 190)
    player.killBulletBonus = 1200;
    e.AwardEnemyBulletBonus();
    EXPECT_EQ(player.score, 1200);
    const Popup* popup = FindLivePopup(PopupKindBulletBonus);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->value, 1200);
    // The pop-up is centred on the enemy's centre, (320, 190).
    EXPECT_DOUBLE_EQ(popup->posX + popup->width / 2, 320);
    EXPECT_DOUBLE_EQ(popup->posY + popup->height / 2, 190);
    // The pop-up rises half a pixel per frame.
    EXPECT_NEAR(popup->velY, -0.5, 1e-9);  // rising
    player.killBulletBonus = 0;
    // A bonus of 0 pays nothing and makes no second pop-up.
    e.AwardEnemyBulletBonus();
    EXPECT_EQ(player.score, 1200);
    EXPECT_EQ(CountLivePopups(), 1);
}

}  // namespace
