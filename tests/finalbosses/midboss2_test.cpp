// MidBoss2: its entry with the four parts on their ring, the ring's growth
// and turn per parts left, both patterns on every level with the part shots
// by slot, the time-out retreat and the death sequence.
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

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

class MidBoss2Test : public BossBehaviorTest {
protected:
    Enemy& SpawnMidBoss2() { return SpawnBoss(150, -88, EnemyTypeMidBoss2); }
    // Runs the brake; returns the update on which the attack phase began.
    int RunEntry() {
        int at = RunUntil([&] { return body->phase == EnemyPhaseAttack1; }, 100);
        EXPECT_GT(at, 0) << "the brake never ended";
        return at;
    }
    // The update on which the pattern's call n runs: the pattern starts once
    // the phase timer has passed 100.
    static int UpdateOfCall(int attackFrom, int n) { return attackFrom + 101 + n; }
    // A part shot down on screen by the frame's own damage step.
    void DestroyPart(int slot) {
        ASSERT_EQ(partPool[slot].active, 1) << slot;
        partPool[slot].hitPoints = 0;
        Run(1);
        ASSERT_EQ(partPool[slot].active, 0) << slot;
    }
    double PartCentreX(int slot) const { return partPool[slot].posX + 36; }
    double PartCentreY(int slot) const { return partPool[slot].posY + 36; }
};

// ---- Entry and ring -------------------------------------------------------------

TEST_F(MidBoss2Test, BrakesIn148AndAHalfPixelsWithFourPartsOnAWideningTurningRing) {
    Enemy& e = SpawnMidBoss2();
    Run(1);
    EXPECT_NEAR(e.velY, 5.4, 1e-12);
    for (int slot = 0; slot < 4; ++slot) {
        const Enemy& part = partPool[slot];
        ASSERT_EQ(part.active, 1) << slot;
        EXPECT_EQ(part.enemyType, EnemyTypeMidBoss2OrbitPart);
        EXPECT_EQ(part.serial, e.serial);
        EXPECT_EQ(part.parentSlot, e.slotIndex);
        // Put on the ring, of radius 0 so far, in the spawn frame.
        EXPECT_DOUBLE_EQ(PartCentreX(slot), e.centerX);
        EXPECT_DOUBLE_EQ(PartCentreY(slot), e.centerY);
    }
    EXPECT_EQ(partPool[4].active, 0);
    const int attackFrom = RunEntry();
    EXPECT_GE(attackFrom, 55);
    EXPECT_LE(attackFrom, 56);
    for (int u = 1; u < attackFrom; ++u) EXPECT_EQ(BodyAfter(u).phase, EnemyPhaseEntry) << u;
    EXPECT_EQ(e.velY, 0.0);
    EXPECT_EQ(e.moveState, 1);
    // The attack phase ran on the frame the brake ended, and the sway starts at 1.
    EXPECT_EQ(e.phaseTimer, 1);
    EXPECT_EQ(e.moveTimer, 1);
    EXPECT_NEAR(e.centerY - 40, 60.5, 1e-9);
    // The ring: 2 degrees a frame with four parts, one pixel wider a frame up to 80.
    Run(100 - attackFrom);
    for (int i = 0; i < 40; ++i) {
        Run(1);
        const int u = updatesRun;
        const double radius = std::min(u - 1, 80);
        for (int slot = 0; slot < 4; ++slot) {
            const double angle = 90 * slot + 2 * u;
            EXPECT_NEAR(PartCentreX(slot), e.centerX + radius * GetCosDegrees(angle), 1e-9) << u << " " << slot;
            EXPECT_NEAR(PartCentreY(slot), e.centerY + radius * GetSinDegrees(angle), 1e-9) << u << " " << slot;
        }
    }
    EXPECT_EQ(e.partOrbitRadius, 80);
    EXPECT_NEAR(e.velX, 0.8 * GetCosDegrees(e.moveTimer - 1), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(2 * (e.moveTimer - 1)), 1e-12);
}

// Each part lost clears the work area, the ring's angle with it, and the
// ring turns one degree a frame faster.
TEST_F(MidBoss2Test, TheRingStartsOverAndTurnsFasterForEveryPartLost) {
    Enemy& e = SpawnMidBoss2();
    RunEntry();
    Run(20);
    std::vector<double> turns;
    for (int slot = 0; slot < 4; ++slot) {
        DestroyPart(slot);
        EXPECT_EQ(e.partsLeft, 3 - slot);
        // Cleared in the part's kill, then turned once in the mid-boss's frame.
        EXPECT_EQ(e.patternAngleA, 3 + slot);
        const double before = e.patternAngleA;
        Run(1);
        turns.push_back(e.patternAngleA - before);
    }
    EXPECT_EQ(turns, (std::vector<double>{3, 4, 5, 6}));
    EXPECT_EQ(e.partsLeft, 0);
    // The parts were shot down on screen: each paid its score and ten items.
    EXPECT_EQ(CountLiveItems(), 4 * 10);
}

TEST_F(MidBoss2Test, APartKeepsItsSlotsAngleWhenTheSlotsBeforeItAreGone) {
    Enemy& e = SpawnMidBoss2();
    RunEntry();
    Run(90);
    DestroyPart(0);
    DestroyPart(1);
    Run(10);
    EXPECT_EQ(partPool[0].active, 0);
    EXPECT_EQ(partPool[1].active, 0);
    for (int slot : {2, 3}) {
        const double angle = 90 * slot + e.patternAngleA;
        EXPECT_NEAR(PartCentreX(slot), e.centerX + 80 * GetCosDegrees(angle), 1e-9);
        EXPECT_NEAR(PartCentreY(slot), e.centerY + 80 * GetSinDegrees(angle), 1e-9);
    }
}

// ---- Pattern 1 ------------------------------------------------------------------

struct PartShotCase {
    int32_t difficulty;
    std::vector<int> volleyCalls;  // calls with part shots, within 160
    int bulletsPerPart;            // per volley
    double firstSpeed;
};

class MidBoss2PartShotTest : public MidBoss2Test, public ::testing::WithParamInterface<PartShotCase> {};

// With all four parts there is no fan on HEAVEN and ORIGINAL; the part shots
// start once the pattern's own count passes 60.
TEST_P(MidBoss2PartShotTest, EveryLivePartFiresAimedShots) {
    const PartShotCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 420);
    SpawnMidBoss2();
    const int attackFrom = RunEntry();
    Run(100 + 160);
    std::vector<int> volleys;
    for (int n = 0; n < 160; ++n) {
        int fromParts = 0;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(UpdateOfCall(attackFrom, n)))
            fromParts += b.kind == EnemyBulletKindLargeA;
        if (fromParts == 0) continue;
        volleys.push_back(n);
        EXPECT_EQ(fromParts, 4 * c.bulletsPerPart) << n;
    }
    EXPECT_EQ(volleys, c.volleyCalls);
    // The first volley, part by part (for each offset in turn), aimed from each part.
    std::vector<BulletSpawnRecord> first;
    for (const BulletSpawnRecord& b : BulletsOfUpdate(UpdateOfCall(attackFrom, c.volleyCalls[0])))
        if (b.kind == EnemyBulletKindLargeA) first.push_back(b);
    for (size_t i = 0; i < first.size(); ++i) {
        const double o = c.bulletsPerPart == 1 ? 0 : -40 + 40 * static_cast<int>(i / 4);
        EXPECT_DOUBLE_EQ(first[i].speed, c.firstSpeed);
        EXPECT_NEAR(first[i].angle, GetAngleToPlayer(first[i].x, first[i].y) + o, 1e-9) << i;
    }
    // ORIGINAL fires a fan of single bullets even with all four parts.
    if (c.difficulty == DifficultyHeaven) {
        for (const BulletSpawnRecord& b : Bullets()) EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss2PartShotTest,
    ::testing::Values(
        // New count 63, 66, 69, 72 (calls 62 to 71), again 90 later.
        PartShotCase{DifficultyHeaven, {62, 65, 68, 71, 152, 155, 158}, 1, 2.6},
        // v returns to 0 after 20 volleys: 60 calls later.
        PartShotCase{DifficultyOriginal, {62, 65, 68, 71, 122, 125, 128, 131}, 3, 4.6},
        // Every 2 calls, 16 of 30.
        PartShotCase{DifficultyHell, {61, 63, 65, 67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91, 121, 123, 125, 127,
                                      129, 131, 133, 135, 137, 139, 141, 143, 145, 147, 149, 151},
                     3, 3.0}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(MidBoss2Test, ThePartShotsSkipTheSlotOfADestroyedPart) {
    SetDifficulty(DifficultyHeaven);
    PlacePlayer(280, 420);
    SpawnMidBoss2();
    RunEntry();
    Run(110);
    DestroyPart(1);
    ClearLogs();
    // The loss restarted the pattern: its part shots come 63 calls on, each
    // from where its part stood at the start of that frame.
    std::vector<BulletSpawnRecord> volley;
    double startX[4] = {}, startY[4] = {};
    for (int u = 0; u < 80 && volley.empty(); ++u) {
        for (int slot = 0; slot < 4; ++slot) {
            startX[slot] = PartCentreX(slot);
            startY[slot] = PartCentreY(slot);
        }
        Run(1);
        for (const BulletSpawnRecord& b : BulletsOfUpdate(updatesRun))
            if (b.kind == EnemyBulletKindLargeA) volley.push_back(b);
    }
    ASSERT_EQ(volley.size(), 3u);
    const int slots[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(volley[i].x, startX[slots[i]]) << i;
        EXPECT_DOUBLE_EQ(volley[i].y, startY[slots[i]]) << i;
        EXPECT_NEAR(volley[i].angle, GetAngleToPlayer(volley[i].x, volley[i].y), 1e-9);
    }
}

struct FanCase {
    int32_t difficulty;
    int lost;                // parts destroyed before the pattern starts again
    int fanCall;             // the first call with the fan
    int directions, perDirection;
    double firstSpeed;
};

class MidBoss2FanTest : public MidBoss2Test, public ::testing::WithParamInterface<FanCase> {};

TEST_P(MidBoss2FanTest, TheBodyGunFanGrowsWithThePartsLost) {
    const FanCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 420);
    Enemy& e = SpawnMidBoss2();
    RunEntry();
    Run(110);  // the pattern is running
    for (int slot = 0; slot < c.lost; ++slot) DestroyPart(slot);
    // The last loss restarted the pattern in its own frame: that was call 0.
    ClearLogs();
    const int restart = updatesRun;
    Run(c.fanCall);
    std::vector<BulletSpawnRecord> fan;
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindLargeOrientedB) fan.push_back(b);
    ASSERT_EQ(static_cast<int>(fan.size()), c.directions * c.perDirection);
    for (const BulletSpawnRecord& b : fan) EXPECT_EQ(b.update, restart + c.fanCall);
    const int step = 200 / (c.directions - 1);
    for (int i = 0; i < c.directions; ++i)
        for (int k = 0; k < c.perDirection; ++k) {
            const BulletSpawnRecord& b = fan[i * c.perDirection + k];
            EXPECT_EQ(b.angle, -100 + step * i + 90);
            EXPECT_DOUBLE_EQ(b.speed, c.firstSpeed + k / 2.0);
            EXPECT_DOUBLE_EQ(b.y, e.centerY + 40);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss2FanTest,
    ::testing::Values(
        // HEAVEN: the first part lost starts a 9-way fan of single bullets at call 10.
        FanCase{DifficultyHeaven, 1, 10, 9, 1, 2.2}, FanCase{DifficultyHeaven, 3, 30, 9, 3, 2.6},
        FanCase{DifficultyOriginal, 1, 10, 11, 2, 3.2}, FanCase{DifficultyOriginal, 2, 20, 11, 3, 3.4}),
    [](const auto& info) {
        return LevelName(info.param.difficulty) + "Lost" + std::to_string(info.param.lost);
    });

TEST_F(MidBoss2Test, HeavenWithAllFourPartsFiresNoFan) {
    SetDifficulty(DifficultyHeaven);
    SpawnMidBoss2();
    RunEntry();
    Run(400);
    for (const BulletSpawnRecord& b : Bullets()) EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
    EXPECT_FALSE(Bullets().empty());
}

// HELL: rings of ten from the body gun every 5 calls, six to a volley of
// 16 - 2d ticks, each volley turning the other way by (d + 1) times the ring angle.
TEST_F(MidBoss2Test, TheHellRingsTurnEachVolleyTheOtherWay) {
    SetDifficulty(DifficultyHell);
    Enemy& e = SpawnMidBoss2();
    const int attackFrom = RunEntry();
    Run(100);
    std::vector<double> angleAt;
    for (int n = 0; n < 85; ++n) {
        angleAt.push_back(e.patternAngleA);
        Run(1);
    }
    std::vector<int> ringCalls;
    for (int n = 0; n < 85; ++n) {
        std::vector<BulletSpawnRecord> ring;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(UpdateOfCall(attackFrom, n)))
            if (b.kind == EnemyBulletKindSmall) ring.push_back(b);
        if (ring.empty()) continue;
        ringCalls.push_back(n);
        ASSERT_EQ(ring.size(), 10u) << n;
        // The volley count g: -1 for the first volley, +1 for the second.
        const double g = n < 80 ? -1 : 1;
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(ring[i].angle, -180 + 40 * i + 90 + g * 1 * angleAt[n], 1e-9) << n << " " << i;
            EXPECT_DOUBLE_EQ(ring[i].speed, 3.0);
        }
    }
    // Ticks 0-5 of 16, then the next volley from tick 16 (call 80).
    EXPECT_EQ(ringCalls, (std::vector<int>{0, 5, 10, 15, 20, 25, 80}));
}

// ---- Pattern 2 ------------------------------------------------------------------

struct Pattern2Case {
    int32_t difficulty;
    int firstCall;
    int bulletsPerTick;
    std::vector<int> firstTicks;  // calls
    double fastSpeed, slowSpeed;
};

class MidBoss2Pattern2Test : public MidBoss2Test, public ::testing::WithParamInterface<Pattern2Case> {};

// All four parts gone before the pattern's start: pattern 2 is the first one fired.
TEST_P(MidBoss2Pattern2Test, TurningDoubleRingsOnceThePartsAreGone) {
    const Pattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    SpawnMidBoss2();
    const int attackFrom = RunEntry();
    Run(10);
    for (int slot = 0; slot < 4; ++slot) DestroyPart(slot);
    ClearLogs();
    Run(100 - 14 + 170);
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - attackFrom - 101);
    calls.resize(c.firstTicks.size());
    EXPECT_EQ(calls, c.firstTicks);
    std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(attackFrom + 101 + c.firstCall);
    ASSERT_EQ(static_cast<int>(ring.size()), c.bulletsPerTick);
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(ring[i].kind, EnemyBulletKindLargeOrientedC);
        EXPECT_DOUBLE_EQ(ring[i].speed, i % 2 == 0 ? c.fastSpeed : c.slowSpeed);
    }
    // -180 and +180: one line carries two pairs.
    EXPECT_NEAR(ring.back().angle - ring.front().angle, 360, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss2Pattern2Test,
                         ::testing::Values(Pattern2Case{DifficultyHeaven, 95, 20, {95, 100, 105, 155}, 3.0, 2.5},
                                           Pattern2Case{DifficultyOriginal, 95, 20, {95, 100, 105, 110, 115, 120, 135}, 5.0, 4.5},
                                           Pattern2Case{DifficultyHell, 93, 26, {93, 96, 99, 102, 105, 108, 117}, 3.0, 2.5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// ---- Time limit and death ----------------------------------------------------

TEST_F(MidBoss2Test, OutOfTimeItBlowsUpItsPartsAndClimbsAwayWithoutReward) {
    Enemy& e = SpawnMidBoss2();
    const int32_t serial = e.serial;
    Run(1200);
    ASSERT_EQ(e.phaseTimeLimit[0], 0);
    EXPECT_EQ(partPool[0].active, 1);
    const double scoreBefore = player.score;
    Run(1);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(partPool[slot].active, 0) << slot;
    EXPECT_EQ(e.partsLeft, 0);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(2 * (e.moveTimer - 1)) - 1.0, 1e-12);
    const int gone = RunUntil([&] { return !(e.active == 1 && e.serial == serial); }, 400);
    ASSERT_GT(gone, 0) << "it never left";
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(stageState.midBossKilled, 0);
}

TEST_F(MidBoss2Test, ItsDeathSinksExplodesFlashesAndKillsWithItsRewards) {
    Enemy& e = SpawnMidBoss2();
    const int32_t serial = e.serial;
    RunEntry();
    Run(200);
    e.phaseHitPoints[0] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    ClearLogs();
    const int first = updatesRun + 1;  // death frame 0
    const int32_t scoreBefore = player.score;
    Run(1);
    EXPECT_EQ(e.intangible, 1);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(partPool[slot].active, 0);
    EXPECT_EQ(player.score - scoreBefore, 3 * 8400);
    int cancels = 0;
    for (const BulletCancel& c : bulletCancels) cancels += c.active == 1;
    EXPECT_EQ(cancels, 1);
    const int killedOn = RunUntil([&] { return !(e.active == 1 && e.serial == serial); }, 200);
    EXPECT_EQ(killedOn - first, 130);
    // It sinks 0.2 px a frame whatever its sway, from the frame after the first.
    for (int u = first + 1; u < killedOn; ++u) {
        EXPECT_NEAR(BodyAfter(u).centerY - BodyAfter(u - 1).centerY, 0.2, 1e-9) << u;
        EXPECT_EQ(BodyAfter(u).centerX, BodyAfter(u - 1).centerX) << u;
    }
    // 55 bursts of five on the even frames 0-108, besides the parts' explosions.
    std::vector<int> burstFrames;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.kind != EffectKindExplosion) continue;
        if (burstFrames.empty() || burstFrames.back() != fx.update - first) burstFrames.push_back(fx.update - first);
    }
    std::vector<int> even;
    for (int t = 0; t < 110; t += 2) even.push_back(t);
    EXPECT_EQ(burstFrames, even);
    std::vector<int> flashes;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.kind == EffectKindWhiteFlash) flashes.push_back(fx.update - first);
    EXPECT_EQ(flashes, std::vector<int>{110});
    std::vector<int> sounds;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion)) sounds.push_back(u - first);
    EXPECT_EQ(sounds.size(), 55u);
    // Its 32 large items on a ring of 33, and the flag of a mid-boss shot down.
    EXPECT_EQ(CountLiveItems(), 33);
    EXPECT_EQ(stageState.midBossKilled, 1);
    EXPECT_EQ(bossGauge.active, 0);
    // The ring is not turned or widened on the freed record: the next spawn
    // into the slot starts clean.
    EXPECT_EQ(e.patternAngleA, 0.0);
    EXPECT_EQ(e.partOrbitRadius, 0.0);
}

TEST_F(MidBoss2Test, EachDeathBurstIsFiveExplosionsFromOnePoint) {
    Enemy& e = SpawnMidBoss2();
    RunEntry();
    Run(120);
    for (int slot = 0; slot < 4; ++slot) DestroyPart(slot);
    e.phaseHitPoints[0] = 0;
    Run(1);
    ClearLogs();
    Run(2);  // death frames 0 and 1
    // 20 = 120/2 - 40, 30 = 120/2 - 30; then an angle for each explosion.
    EXPECT_EQ(RandomDraws(), (std::vector<int32_t>{20, 20, 30, 30, 360, 360, 360, 360, 360}));
    std::vector<EffectSpawnRecord> burst;
    for (const EffectSpawnRecord& fx : Effects())
        if (fx.kind == EffectKindExplosion) burst.push_back(fx);
    ASSERT_EQ(burst.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(burst[k].update, burst[0].update);
        EXPECT_NEAR(std::hypot(burst[k].velX, burst[k].velY), 2 + 2 * k, 1e-9);
    }
}

}  // namespace
