// The pieces every boss and mid-boss is made of: the attack timeline with
// its loop rules, the brake into the field and the death sequence.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

// ---- Attack timelines

// What the marker patterns saw: (phaseTimer, mode) of every call, and the
// pattern work area at the call, to see where a reset came.
struct PatternCall {
    int32_t pattern;
    int32_t t;
    int32_t mode;
    int32_t patternTimer;
};
std::vector<PatternCall> patternCalls;

int MarkPatternA(Enemy& e, int32_t mode) {
    patternCalls.push_back({1, e.phaseTimer, mode, e.patternTimer});
    e.patternTimer += 1;
    return 0;
}

int MarkPatternB(Enemy& e, int32_t mode) {
    patternCalls.push_back({2, e.phaseTimer, mode, e.patternTimer});
    e.patternTimer += 1;
    return 0;
}

std::vector<int32_t> TimesOf(int32_t pattern) {
    std::vector<int32_t> times;
    for (const PatternCall& c : patternCalls)
        if (c.pattern == pattern) times.push_back(c.t);
    return times;
}

class AttackTimelineTest : public BossBehaviorTest {
protected:
    void SetUp() override {
        BossBehaviorTest::SetUp();
        patternCalls.clear();
        SpawnBoss(150, 100, EnemyTypeBoss1);
    }
    void RunTimeline(const AttackTimeline& timeline, int frames) {
        RunSteps(frames, [&](Enemy& e) { RunAttackTimeline(&e, timeline); });
    }
};

constexpr AttackStep kEveryFrameSteps[] = {FireDuring(0, 100, MarkPatternA)};

struct LoopCase {
    const char* name;
    int32_t loopRule;
    int32_t loopLength;
    int frames;
    std::vector<int32_t> timesSeen;  // phaseTimer at each frame
};

class AttackLoopTest : public AttackTimelineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AttackLoopTest, StartsOverByItsRule) {
    const LoopCase& c = GetParam();
    const AttackTimeline timeline = {kEveryFrameSteps, 1, c.loopLength, c.loopRule};
    RunTimeline(timeline, c.frames);
    EXPECT_EQ(TimesOf(1), c.timesSeen);
}

// Before the step: frame 4 is still seen, so later passes run 1..4 (the
// first 0..4); after it: every pass runs 0..3. A timeline that never loops
// counts on.
INSTANTIATE_TEST_SUITE_P(
    Rules, AttackLoopTest,
    ::testing::Values(LoopCase{"RestartsBeforeStep", AttackLoopRestartsBeforeStep, 4, 11,
                               {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2}},
                      LoopCase{"RestartsAfterStep", AttackLoopRestartsAfterStep, 4, 10,
                               {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
                      LoopCase{"Never", AttackLoopNever, 4, 7, {0, 1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(AttackTimelineTest, TheLoopClearsTheWorkAreaAsItStartsOver) {
    constexpr AttackStep steps[] = {FireDuring(0, 9, MarkPatternA)};
    RunTimeline(MakeAttackTimeline(steps, 3, AttackLoopRestartsAfterStep), 7);
    std::vector<int32_t> counts;
    for (const PatternCall& c : patternCalls) counts.push_back(c.patternTimer);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
}

// Rows whose windows hold the same frame run in their listed order: at 3 the
// work area is cleared, then B fires its first call, then the body moves.
constexpr AttackStep kOrderedSteps[] = {
    FireDuring(1, 3, MarkPatternA, 7),
    ResetPatternAt(3),
    FireDuring(3, 4, MarkPatternB, 2),
    MoveDuring(3, 3, 5),
    ResetPatternWithSoundAt(5, SoundEffectBoss1),
    MoveDuring(6, 6, 1),
};

TEST_F(AttackTimelineTest, RowsRunInTheirOrderWithTheirModes) {
    RunTimeline(MakeAttackTimeline(kOrderedSteps, 100, AttackLoopRestartsAfterStep), 4);
    ASSERT_EQ(patternCalls.size(), 4u);
    EXPECT_EQ(TimesOf(1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(TimesOf(2), (std::vector<int32_t>{3}));
    EXPECT_EQ(patternCalls[2].mode, 7);
    EXPECT_EQ(patternCalls[2].patternTimer, 2);  // A's third call, before the reset
    EXPECT_EQ(patternCalls[3].mode, 2);
    EXPECT_EQ(patternCalls[3].patternTimer, 0);  // B starts from a cleared work area
    EXPECT_EQ(body->moveState, 5);
    EXPECT_TRUE(SoundUpdates(SoundEffectBoss1).empty());
}

TEST_F(AttackTimelineTest, AResetWithSoundAnnouncesTheNextPatternAndAMoveSetsTheState) {
    body->patternTimer = 9;
    RunTimeline(MakeAttackTimeline(kOrderedSteps, 100, AttackLoopRestartsAfterStep), 7);
    EXPECT_EQ(SoundUpdates(SoundEffectBoss1), (std::vector<int>{6}));  // phaseTimer 5
    EXPECT_EQ(body->patternTimer, 0);
    EXPECT_EQ(body->moveState, 1);
    EXPECT_EQ(body->phaseTimer, 7);
}

// ---- The brake into the field

struct BrakeCase {
    const char* name;
    BrakeIn brake;
    double dropSpeed;
    int arrivalFrame;       // the frame BrakeEnemyIn says 1
    int32_t timerAfter;     // moveTimer after that frame
    bool speedExactlyZero;  // velY after it
};

class BrakeInTest : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(BrakeInTest, ComesToRestOnItsFrameWithItsTimer) {
    const BrakeCase& c = GetParam();
    Enemy e{};
    e.velY = c.dropSpeed;
    int arrival = 0;
    for (int frame = 1; frame <= 200 && arrival == 0; ++frame)
        if (BrakeEnemyIn(&e, c.brake) == 1) arrival = frame;
    EXPECT_EQ(arrival, c.arrivalFrame);
    EXPECT_EQ(e.moveTimer, c.timerAfter);
    EXPECT_LE(e.velY, 0.0);
    EXPECT_EQ(e.velY == 0.0, c.speedExactlyZero);
}

// In doubles 7.0 less 0.1 is still just above 0 after 70 frames, so a boss
// dropping at 7.0 comes to rest on its 71st; 6.0 less 0.2 is a hair below 0
// on the 30th. The timer counts every frame up to the arrival unless it
// restarts.
INSTANTIATE_TEST_SUITE_P(
    Enemies, BrakeInTest,
    ::testing::Values(BrakeCase{"BossHoverCountsFromOne", {0.1, 1, 1, 0}, 7.0, 71, 1, true},
                      BrakeCase{"MidBossSwayCountsFromZero", {0.1, 1, 1, 1}, 6.0, 61, 0, true},
                      BrakeCase{"GunshipTimerRunsOn", {0.1, 1, 0, 1}, 5.0, 51, 51, true},
                      BrakeCase{"FighterTimerRunsOn", {0.1, 1, 0, 0}, 6.0, 61, 61, true},
                      BrakeCase{"CraftKeepsItsLastSpeed", {0.2, 0, 1, 0}, 6.0, 30, 1, false},
                      // The brake's own drop speed, set on its first frame.
                      BrakeCase{"DropsAtItsOwnSpeed", {0.1, 1, 1, 0, 7.0}, 0.0, 71, 1, true}),
    [](const ::testing::TestParamInfo<BrakeCase>& info) { return std::string(info.param.name); });

// ---- Death sequences

struct DeathCase {
    const char* name;
    int32_t type;
    DeathSequence sequence;
    int explosions;
    int32_t explosionKind;
    bool stopsMusic;
    int flashSounds;
};

class DeathSequenceTest : public BossBehaviorTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathSequenceTest, ExplodesFlashesAndKillsOnItsFrames) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnBoss(150, 150, c.type);
    e.screenState = EnemyScreenStateOnScreen;
    e.phase = EnemyPhaseDeath;
    const int32_t serial = e.serial;
    std::vector<int> killFrames;
    RunSteps(c.sequence.killAt + 1, [&](Enemy& boss) {
        if (boss.active == 1 && boss.serial == serial && RunEnemyDeathSequence(&boss, c.sequence) == 1)
            killFrames.push_back(updatesRun);
    });

    EXPECT_EQ(killFrames, (std::vector<int>{c.sequence.killAt + 1}));
    EXPECT_FALSE(e.active == 1 && e.serial == serial);
    int explosions = 0, flashes = 0, lastExplosion = 0, flashFrame = 0;
    for (const EffectSpawnRecord& r : Effects()) {
        if (r.update <= c.sequence.killAt && r.kind == c.explosionKind) {
            explosions += 1;
            lastExplosion = r.update;
        }
        if (r.kind == EffectKindWhiteFlash && flashFrame == 0) {
            flashes += 1;
            flashFrame = r.update;
        }
    }
    EXPECT_EQ(explosions, c.explosions);
    EXPECT_EQ(lastExplosion, 2 * (c.explosions - 1) + 1);  // even frames from 0
    EXPECT_EQ(flashFrame, c.sequence.flashAt + 1);
    // One explosion sound per explosion, and no more before the kill.
    int sounds = 0;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion))
        if (u <= c.sequence.killAt) sounds += 1;
    EXPECT_EQ(sounds, c.explosions);
    EXPECT_EQ(MusicStopUpdates(), c.stopsMusic ? std::vector<int>{1} : std::vector<int>{});
    std::vector<int> flashSounds;
    if (c.flashSounds > 0) flashSounds.push_back(c.sequence.flashAt + 1);
    EXPECT_EQ(c.sequence.flashSound >= 0 ? SoundUpdates(c.sequence.flashSound) : std::vector<int>{}, flashSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, DeathSequenceTest,
    ::testing::Values(DeathCase{"Boss1", EnemyTypeBoss1,
                                {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, SoundEffectBoss1, 240},
                                80, EffectKindLargeExplosion, true, 1},
                      DeathCase{"MidBoss1", EnemyTypeMidBoss1,
                                {0, 1, 110, EffectKindExplosion, 40, 30, 2.0, 110, -1, 130},
                                55, EffectKindExplosion, false, 0}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(BossBehaviorTest, TheFirstDeathFrameMakesItIntangibleAndEachExplosionDrawsFive) {
    Enemy& e = SpawnBoss(150, 150, EnemyTypeBoss1);
    e.phase = EnemyPhaseDeath;
    constexpr DeathSequence sequence = {1, 0, 160, EffectKindLargeExplosion, 80, 30, 2.0, 180, -1, 240};
    RunSteps(1, [&](Enemy& boss) { RunEnemyDeathSequence(&boss, sequence); });
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.phaseTimer, 1);
    // Boss1 is 320 wide and 240 high: the scatter reaches 80 and 90.
    EXPECT_EQ(RandomDraws(), (std::vector<int32_t>{80, 80, 90, 90, 360}));
    RunSteps(1, [&](Enemy& boss) { RunEnemyDeathSequence(&boss, sequence); });
    EXPECT_EQ(RandomDraws().size(), 5u);  // odd frames draw nothing
}

// ---- Battleships

struct BattleshipCase {
    const char* name;
    int32_t type;
    int32_t frames;
    std::pair<int32_t, int32_t> spread;  // the scatter's reach across and down
};

class BattleshipDeathTest : public BossBehaviorTest, public ::testing::WithParamInterface<BattleshipCase> {};

TEST_P(BattleshipDeathTest, SinksDropsExplodesAndIsKilledOnItsLastFrame) {
    const BattleshipCase& c = GetParam();
    Enemy& e = SpawnBoss(150, 150, c.type);
    e.screenState = EnemyScreenStateOnScreen;
    e.phase = EnemyPhaseDeath;
    const int32_t serial = e.serial;
    int killFrame = 0;
    RunSteps(c.frames + 5, [&](Enemy& ship) {
        if (ship.active == 1 && ship.serial == serial && RunBattleshipDeathSequence(&ship, c.frames) == 1)
            killFrame = updatesRun;
        if (ship.active == 1 && ship.serial == serial) {
            EXPECT_EQ(ship.intangible, 1);
            EXPECT_EQ(ship.velY, 0.5);
        }
    });
    EXPECT_EQ(killFrame, c.frames);
    int explosions = 0;
    for (const EffectSpawnRecord& r : Effects())
        if (r.update < c.frames && r.kind == EffectKindExplosion) explosions += 1;
    EXPECT_EQ(explosions, 30);  // even frames 0-58
    int sounds = 0;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion))
        if (u < c.frames) sounds += 1;
    EXPECT_EQ(sounds, 30);
    // Five draws an explosion, the offsets first.
    ASSERT_GE(RandomDraws().size(), 5u);
    EXPECT_EQ(RandomDraws()[0], c.spread.first);
    EXPECT_EQ(RandomDraws()[2], c.spread.second);
    EXPECT_EQ(RandomDraws()[4], 360);
}

INSTANTIATE_TEST_SUITE_P(
    Ships, BattleshipDeathTest,
    ::testing::Values(BattleshipCase{"Stage2", EnemyTypeStage2Battleship, 91, {80, 50}},
                      BattleshipCase{"Stage3", EnemyTypeStage3Battleship, 90, {80, 66}},
                      BattleshipCase{"Stage4", EnemyTypeStage4Battleship, 90, {80, 70}},
                      BattleshipCase{"Stage5", EnemyTypeStage5Battleship, 90, {80, 50}}),
    [](const ::testing::TestParamInfo<BattleshipCase>& info) { return std::string(info.param.name); });

int behaviorRuns = 0;
int CountBehavior(Enemy&) { return ++behaviorRuns; }
int deathRuns = 0;
int CountDeath(Enemy&) { return ++deathRuns; }

TEST_F(BossBehaviorTest, ABattleshipEntersItsBehaviourOnTheSecondFrameAndItsDeathWhenPhaseEightIsSet) {
    Enemy& e = SpawnBoss(150, 100, EnemyTypeStage3Battleship);
    behaviorRuns = deathRuns = 0;
    RunSteps(1, [](Enemy& ship) { RunBattleshipLifeState(&ship, CountBehavior, CountDeath); });
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(behaviorRuns, 0);
    RunSteps(3, [](Enemy& ship) { RunBattleshipLifeState(&ship, CountBehavior, CountDeath); });
    EXPECT_EQ(behaviorRuns, 3);
    e.phase = EnemyPhaseDeath;
    RunSteps(2, [](Enemy& ship) { RunBattleshipLifeState(&ship, CountBehavior, CountDeath); });
    EXPECT_EQ(behaviorRuns, 3);
    EXPECT_EQ(deathRuns, 2);
}

}  // namespace
