// MidBoss3: its entry with its six parts placed by slot, its four patterns
// on every level with the body firing for lost parts, its time-out retreat,
// and its death sequence with the extra life for all six parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

constexpr int32_t kPartTypes[] = {EnemyTypeMidBoss3UpperLeftPart,  EnemyTypeMidBoss3UpperRightPart,
                                  EnemyTypeMidBoss3MiddleLeftPart, EnemyTypeMidBoss3MiddleRightPart,
                                  EnemyTypeMidBoss3LowerLeftPart,  EnemyTypeMidBoss3LowerRightPart};

// The entry ends on update 75, and the attack runs phase timer t on update
// 76 + t.
constexpr int kAttackStart = 76;
constexpr int UpdateOfT(int t) { return kAttackStart + t; }

struct Point {
    double x, y;
};

class MidBoss3Test : public BossBehaviorTest {
protected:
    Enemy& SpawnMidBoss3() { return SpawnBoss(150, -150, EnemyTypeMidBoss3); }
    // Updates with the body put back on its spot before each, so its guns and
    // parts stand still while the patterns run.
    void RunHeld(int n) {
        if (!held) {
            held = true;
            heldX = body->posX;
            heldY = body->posY;
        }
        for (int i = 0; i < n; ++i) {
            body->posX = heldX - body->velX;
            body->posY = heldY - body->velY;
            Run(1);
        }
    }
    // Runs to phase timer t (its update done), the body held from the attack's start.
    void RunToT(int t) {
        if (updatesRun < kAttackStart - 1) Run(kAttackStart - 1 - updatesRun);
        RunHeld(UpdateOfT(t) - updatesRun);
    }
    Point Body() const { return {body->centerX, body->centerY}; }
    Point PartCentre(int slot) const { return {partPool[slot].centerX, partPool[slot].centerY}; }
    void ExpectPartsInPlace(const std::string& when) const {
        const double yOffsets[] = {48, 48, 120, 120, 180, 180};
        for (int slot = 0; slot < 6; ++slot) {
            const Enemy& part = partPool[slot];
            if (part.active != 1) continue;
            EXPECT_EQ(part.posX, slot % 2 == 0 ? body->posX : body->posX + 300 - 112) << when << " slot " << slot;
            EXPECT_EQ(part.posY, body->posY + yOffsets[slot]) << when << " slot " << slot;
        }
    }
    // The bullets of a kind spawned in updates first..last.
    std::vector<BulletSpawnRecord> BulletsOfKind(int32_t kind, int first, int last) const {
        std::vector<BulletSpawnRecord> of;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.kind == kind && b.update >= first && b.update <= last) of.push_back(b);
        return of;
    }
    int CountLiveItems(int32_t kind) const {
        int n = 0;
        for (const Item& item : itemPool) n += item.active == 1 && item.itemKind == kind;
        return n;
    }
    bool held = false;
    double heldX = 0, heldY = 0;
};

// ---- Entry and parts --------------------------------------------------------------

TEST_F(MidBoss3Test, BrakesInFor75FramesWithItsSixPartsDownItsSides) {
    Enemy& e = SpawnMidBoss3();
    Run(1);
    EXPECT_NEAR(e.velY, 5.92, 1e-12);
    for (int slot = 0; slot < 6; ++slot) {
        const Enemy& part = partPool[slot];
        ASSERT_EQ(part.active, 1) << slot;
        EXPECT_EQ(part.enemyType, kPartTypes[slot]);
        EXPECT_EQ(part.serial, e.serial);
        EXPECT_EQ(part.parentSlot, e.slotIndex);
        EXPECT_EQ(part.isPart, 1);
    }
    EXPECT_EQ(partPool[6].active, 0);
    ExpectPartsInPlace("update 1");
    for (int u = 2; u <= 74; ++u) {
        Run(1);
        ASSERT_EQ(e.phase, EnemyPhaseEntry) << u;
        ExpectPartsInPlace("update " + std::to_string(u));
    }
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.moveTimer, 0);
    EXPECT_EQ(e.velX, 0);
    EXPECT_EQ(e.velY, 0);
    // 222 px below its spawn point: playfield y 72.
    EXPECT_NEAR(e.centerY - 40, 72, 1e-9);
    EXPECT_EQ(e.centerX, 320);
    // The sway: 0.3 cos t across, 0.2 sin t down.
    Run(40);
    EXPECT_NEAR(e.velX, 0.3 * GetCosDegrees(39), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(39), 1e-12);
    ExpectPartsInPlace("sway");
    EXPECT_TRUE(Bullets().empty());  // nothing before t 101
}

struct LostPartCase {
    const char* name;
    std::vector<int> lost;  // slots
};

class MidBoss3LostPartTest : public MidBoss3Test, public ::testing::WithParamInterface<LostPartCase> {};

// By slot, not by type: the others keep their places, the right-hand ones flush with the right side.
TEST_P(MidBoss3LostPartTest, TheOthersKeepTheirSlotsAndPlaces) {
    Enemy& e = SpawnMidBoss3();
    Run(100);
    for (int slot : GetParam().lost) partPool[slot].KillEnemy();
    EXPECT_EQ(e.partsLeft, 6 - static_cast<int>(GetParam().lost.size()));
    Run(300);
    for (int slot = 0; slot < 6; ++slot) {
        bool lost = false;
        for (int l : GetParam().lost) lost |= l == slot;
        ASSERT_EQ(partPool[slot].active, lost ? 0 : 1) << slot;
        if (!lost) {
            EXPECT_EQ(partPool[slot].enemyType, kPartTypes[slot]);
        }
    }
    ExpectPartsInPlace("after the loss");
}

INSTANTIATE_TEST_SUITE_P(Parts, MidBoss3LostPartTest,
                         ::testing::Values(LostPartCase{"UpperLeft", {0}}, LostPartCase{"MiddleRight", {3}},
                                           LostPartCase{"BothLower", {4, 5}}, LostPartCase{"AllButOne", {0, 1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The attack loop ------------------------------------------------------------------

// The windows of the four patterns, by the kinds only each one fires on ORIGINAL.
TEST_F(MidBoss3Test, TheLoopRunsItsFourWindowsAndStartsOverAt2000) {
    SetDifficulty(DifficultyOriginal);
    PlacePlayer(300, 430);
    SpawnMidBoss3();
    RunToT(2000 + 120);
    auto firstAndLast = [&](int32_t kind, int fromT, int toT) {
        std::vector<BulletSpawnRecord> of = BulletsOfKind(kind, UpdateOfT(fromT), UpdateOfT(toT));
        EXPECT_FALSE(of.empty()) << kind;
        return of.empty() ? std::pair<int, int>{-1, -1}
                          : std::pair<int, int>{of.front().update - kAttackStart, of.back().update - kAttackStart};
    };
    // Pattern 1's fans (kind 0) and volleys (kind 6), every 5 frames from t 101.
    EXPECT_EQ(firstAndLast(EnemyBulletKindMediumOrientedA, 0, 1999).first, 101);
    EXPECT_LE(firstAndLast(EnemyBulletKindMediumOrientedA, 0, 1999).second, 709);
    EXPECT_EQ(firstAndLast(EnemyBulletKindLargeOrientedC, 0, 1999).first, 101 + 65);
    // Pattern 2 (kind 4) from t 801 to 1099.
    EXPECT_EQ(firstAndLast(EnemyBulletKindLargeOrientedA, 0, 1999), (std::pair<int, int>{801, 801 + 3 * 99}));
    // Pattern 3 (kind 8) from t 1161, pattern 4 (kind 8 too) from t 1381.
    std::vector<BulletSpawnRecord> large = BulletsOfKind(EnemyBulletKindLargeA, UpdateOfT(0), UpdateOfT(1999));
    ASSERT_FALSE(large.empty());
    EXPECT_EQ(large.front().update - kAttackStart, 1161);
    EXPECT_LE(large.back().update - kAttackStart, 1999);
    EXPECT_TRUE(BulletsOfKind(EnemyBulletKindLargeA, UpdateOfT(1300), UpdateOfT(1380)).empty());
    EXPECT_EQ(BulletsOfKind(EnemyBulletKindLargeA, UpdateOfT(1381), UpdateOfT(1381)).size(), 15u);
    // Nothing between the windows.
    for (std::pair<int, int> gap : {std::pair<int, int>{0, 100}, {710, 800}, {1100, 1160}, {1300, 1380}})
        for (const BulletSpawnRecord& b : Bullets())
            EXPECT_FALSE(b.update >= UpdateOfT(gap.first) && b.update <= UpdateOfT(gap.second))
                << "t " << b.update - kAttackStart;
    // The second pass starts at 0 on the update after t 1999 and fires at 101 again.
    EXPECT_EQ(body->phaseTimer, 121);
    EXPECT_TRUE(BulletsOfKind(EnemyBulletKindMediumOrientedA, UpdateOfT(2000), UpdateOfT(2100)).empty());
    EXPECT_FALSE(BulletsOfKind(EnemyBulletKindMediumOrientedA, UpdateOfT(2101), UpdateOfT(2101)).empty());
}

// ---- Pattern 1 ---------------------------------------------------------------------------

struct Pattern1Case {
    const char* name;
    int32_t difficulty;
    std::vector<int> lost;  // parts shot off before the window
    int partFans, bodyFans, volleyBullets;  // in the whole window
    int fanBulletsPerFrame;
};

class MidBoss3Pattern1Test : public MidBoss3Test, public ::testing::WithParamInterface<Pattern1Case> {};

TEST_P(MidBoss3Pattern1Test, FansFromTheLowerPartsAndVolleysFromTheMiddleOnes) {
    const Pattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 430);
    SpawnMidBoss3();
    RunToT(50);
    for (int slot : c.lost) partPool[slot].KillEnemy();
    ClearLogs();
    RunToT(720);
    const int first = UpdateOfT(101), last = UpdateOfT(709);
    EXPECT_EQ(static_cast<int>(BulletsOfKind(EnemyBulletKindMediumOrientedA, first, last).size()), c.partFans);
    EXPECT_EQ(static_cast<int>(BulletsOfKind(EnemyBulletKindLargeA, first, last).size()), c.bodyFans);
    EXPECT_EQ(static_cast<int>(BulletsOfKind(EnemyBulletKindLargeOrientedC, first, last).size()), c.volleyBullets);
    EXPECT_EQ(Bullets().size(), static_cast<size_t>(c.partFans + c.bodyFans + c.volleyBullets));

    // The first fan frame, t 101: left then right for each offset.
    const Point at = Body();
    const bool lowerLeftLives = partPool[4].active == 1, lowerRightLives = partPool[5].active == 1;
    const Point ll = lowerLeftLives ? Point{PartCentre(4).x + 16, PartCentre(4).y + 32} : Point{at.x - 24, at.y - 24};
    const Point lr = lowerRightLives ? Point{PartCentre(5).x - 16, PartCentre(5).y + 32} : Point{at.x + 24, at.y - 24};
    std::vector<BulletSpawnRecord> fan = BulletsOfUpdate(first);
    ASSERT_EQ(static_cast<int>(fan.size()), c.fanBulletsPerFrame);
    const int splits = c.difficulty >= DifficultyHell ? 2 : 1;
    const int offsets = c.fanBulletsPerFrame / 2 / splits;
    const int step = offsets == 3 ? 60 : 40;
    int i = 0;
    for (int k = 0; k < offsets; ++k) {
        const int o = (k - offsets / 2) * step;
        for (int side = 0; side < 2; ++side) {
            const bool onPart = side == 0 ? lowerLeftLives : lowerRightLives;
            const Point gun = side == 0 ? ll : lr;
            for (int sp = 0; sp < splits; ++sp) {
                const int split = splits == 1 ? 0 : (sp == 0 ? -4 : 4);
                const BulletSpawnRecord& b = fan[i++];
                EXPECT_DOUBLE_EQ(b.x, gun.x);
                EXPECT_DOUBLE_EQ(b.y, gun.y);
                EXPECT_NEAR(b.angle, (onPart ? 90 : GetAngleToPlayer(gun.x, gun.y)) + o + split, 1e-9) << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss3Pattern1Test,
    ::testing::Values(
        // HEAVEN: 77 firing frames, 20 of them fan frames; 28 volley frames, one side each.
        Pattern1Case{"Heaven", DifficultyHeaven, {}, 20 * 6, 0, 28, 6},
        Pattern1Case{"HeavenWithoutLowerParts", DifficultyHeaven, {4, 5}, 0, 20 * 6, 28, 6},
        // Both middle parts gone: both sides fire from the body in every cycle.
        Pattern1Case{"HeavenWithoutMiddleParts", DifficultyHeaven, {2, 3}, 20 * 6, 0, 56, 6},
        // ORIGINAL: 122 firing frames, 32 fan frames; 88 volley frames.
        Pattern1Case{"Original", DifficultyOriginal, {}, 32 * 10, 0, 88, 10},
        Pattern1Case{"OriginalWithoutLowerLeft", DifficultyOriginal, {4}, 32 * 5, 32 * 5, 88, 10},
        Pattern1Case{"Hell", DifficultyHell, {}, 32 * 20, 0, 88 * 9, 20},
        Pattern1Case{"HellWithoutMiddleLeft", DifficultyHell, {2}, 32 * 20, 0, (88 + 40) * 9, 20},
        Pattern1Case{"DoomWithoutLowerRight", DifficultyDoom, {5}, 32 * 10, 32 * 10, 88 * 9, 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct VolleySideCase {
    const char* name;
    int lostMiddle;  // -1: none, else its slot
};

class MidBoss3VolleySideTest : public MidBoss3Test, public ::testing::WithParamInterface<VolleySideCase> {};

// ORIGINAL: cycles of 10 volley frames, 8 of them firing; the middle-left part
// fires in even cycles, the middle-right in odd ones, each with the aim of
// its cycle's first frame; a lost part's side fires from the body in every cycle.
TEST_P(MidBoss3VolleySideTest, EachSideFiresInItsOwnCycles) {
    const VolleySideCase& c = GetParam();
    PlacePlayer(280, 430);
    SpawnMidBoss3();
    RunToT(50);
    if (c.lostMiddle >= 0) partPool[c.lostMiddle].KillEnemy();
    RunToT(700);
    const Point at = Body();
    const Point ml = c.lostMiddle == 2 ? Point{at.x - 28, at.y + 20} : Point{PartCentre(2).x - 20, PartCentre(2).y + 8};
    const Point mr = c.lostMiddle == 3 ? Point{at.x + 28, at.y + 20} : Point{PartCentre(3).x + 20, PartCentre(3).y + 8};
    // Volley frames: firing frames (every 5) with the pattern's count above 60, t 166 on.
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int frame = 0; frame < 10; ++frame) {
            const int t = 166 + 5 * (10 * cycle + frame);
            std::vector<BulletSpawnRecord> volley =
                BulletsOfKind(EnemyBulletKindLargeOrientedC, UpdateOfT(t), UpdateOfT(t));
            const bool leftFires = frame < 8 && (c.lostMiddle == 2 || cycle % 2 == 0);
            const bool rightFires = frame < 8 && (c.lostMiddle == 3 || cycle % 2 == 1);
            ASSERT_EQ(static_cast<int>(volley.size()), leftFires + rightFires) << "cycle " << cycle << " frame " << frame;
            int i = 0;
            for (int side = 0; side < 2; ++side) {
                if (!(side == 0 ? leftFires : rightFires)) continue;
                const Point gun = side == 0 ? ml : mr;
                const BulletSpawnRecord& b = volley[i++];
                EXPECT_DOUBLE_EQ(b.x, gun.x);
                EXPECT_DOUBLE_EQ(b.y, gun.y);
                EXPECT_NEAR(b.angle, GetAngleToPlayer(gun.x, gun.y), 1e-9);
                EXPECT_DOUBLE_EQ(b.speed, 5.0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, MidBoss3VolleySideTest,
                         ::testing::Values(VolleySideCase{"BothParts", -1}, VolleySideCase{"WithoutMiddleLeft", 2},
                                           VolleySideCase{"WithoutMiddleRight", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// HELL: nine bullets a volley, five fast and four slower between them.
TEST_F(MidBoss3Test, HellVolleysAreNineInTwoRows) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(280, 430);
    SpawnMidBoss3();
    RunToT(166);
    const Point gun = {PartCentre(2).x - 20, PartCentre(2).y + 8};
    const double aim = GetAngleToPlayer(gun.x, gun.y);
    std::vector<BulletSpawnRecord> volley = BulletsOfKind(EnemyBulletKindLargeOrientedC, UpdateOfT(166), UpdateOfT(166));
    ASSERT_EQ(volley.size(), 9u);
    const double offsets[] = {-80, -40, 0, 40, 80, -60, -20, 20, 60};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(volley[i].angle, aim + offsets[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ(volley[i].speed, i < 5 ? 3.0 : 2.5);
    }
}

// ---- Pattern 2 ----------------------------------------------------------------------------

struct Pattern2Case {
    int32_t difficulty;
    int interval;
    double speed;
};

class MidBoss3Pattern2Test : public MidBoss3Test, public ::testing::WithParamInterface<Pattern2Case> {};

// One bullet from each of the five body guns, the aim renewed every 24 shots
// and swayed by 90 sin(20 n).
TEST_P(MidBoss3Pattern2Test, ASwayingAimedStreamFromTheFiveBodyGuns) {
    const Pattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 430);
    SpawnMidBoss3();
    RunToT(801);
    const Point at = Body();
    const double aim = GetAngleToPlayer(at.x, at.y);
    PlacePlayer(360, 430);
    const double aim2 = GetAngleToPlayer(at.x, at.y);
    RunToT(1100);
    const Point guns[] = {{0, 0}, {-24, -24}, {24, -24}, {-28, 20}, {28, 20}};
    int shots = 0;
    for (int t = 801; t <= 1099; ++t) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(UpdateOfT(t));
        if ((t - 801) % c.interval != 0) {
            ASSERT_TRUE(shot.empty()) << t;
            continue;
        }
        ASSERT_EQ(shot.size(), 5u) << t;
        const double a = (shots < 24 ? aim : aim2) + 90 * GetSinDegrees(20 * shots);
        for (int g = 0; g < 5; ++g) {
            EXPECT_EQ(shot[g].kind, EnemyBulletKindLargeOrientedA);
            EXPECT_DOUBLE_EQ(shot[g].x, at.x + guns[g].x);
            EXPECT_DOUBLE_EQ(shot[g].y, at.y + guns[g].y);
            EXPECT_NEAR(shot[g].angle, a, 1e-9) << "shot " << shots;
            EXPECT_DOUBLE_EQ(shot[g].speed, c.speed);
        }
        ++shots;
    }
    EXPECT_EQ(shots, 298 / c.interval + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss3Pattern2Test,
                         ::testing::Values(Pattern2Case{DifficultyHeaven, 10, 2.0}, Pattern2Case{DifficultyOriginal, 3, 5.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// HELL: a swaying fan of 13 every 10 frames, and every 3 frames two streams
// from the five guns that start straight up and close in to 20 degrees off
// straight down.
TEST_F(MidBoss3Test, HellPattern2FansAndClosingStreams) {
    SetDifficulty(DifficultyHell);
    SpawnMidBoss3();
    RunToT(1100);
    const Point at = Body();
    int fans = 0, ticks = 0;
    for (int t = 801; t <= 1099; ++t) {
        const int p = t - 801;
        std::vector<BulletSpawnRecord> fan = BulletsOfKind(EnemyBulletKindMediumB, UpdateOfT(t), UpdateOfT(t));
        std::vector<BulletSpawnRecord> streams = BulletsOfKind(EnemyBulletKindMediumOrientedB, UpdateOfT(t), UpdateOfT(t));
        ASSERT_EQ(fan.size(), p % 10 == 0 ? 13u : 0u) << t;
        ASSERT_EQ(streams.size(), p % 3 == 0 ? 10u : 0u) << t;
        if (p % 10 == 0) {
            for (int i = 0; i < 13; ++i) {
                EXPECT_DOUBLE_EQ(fan[i].x, at.x);
                EXPECT_DOUBLE_EQ(fan[i].y, at.y + 48);
                EXPECT_NEAR(fan[i].angle, 90 - 96 + 16 * i + 24 * GetSinDegrees(-20 * fans), 1e-9);
                EXPECT_DOUBLE_EQ(fan[i].speed, 2.0);
            }
            ++fans;
        }
        if (p % 3 == 0) {
            const double a = std::max(180.0 - 5 * ticks, 20.0);
            for (int i = 0; i < 10; ++i) {
                EXPECT_NEAR(streams[i].angle, i < 5 ? 90 - a : 90 + a, 1e-9) << "tick " << ticks;
                EXPECT_DOUBLE_EQ(streams[i].speed, 5.0);
            }
            ++ticks;
        }
    }
    EXPECT_EQ(fans, 30);
    EXPECT_EQ(ticks, 100);
    // The fan comes first when both fall on one frame.
    EXPECT_EQ(BulletsOfUpdate(UpdateOfT(801)).front().kind, EnemyBulletKindMediumB);
}

// ---- Pattern 3 -----------------------------------------------------------------------------

struct Pattern3Case {
    int32_t difficulty;
    std::vector<int> burstFrames;   // firing frames of the bursts 0, 1, 2 in the window
    int bulletsPerFrame;
};

class MidBoss3Pattern3Test : public MidBoss3Test, public ::testing::WithParamInterface<Pattern3Case> {};

// Every 4th frame on every level; burst vc fires its first 2 vc + 3 (HEAVEN)
// or 2 vc + 5 frames of 2 vc + 10.
TEST_P(MidBoss3Pattern3Test, BurstsGrowLongerAndFaster) {
    const Pattern3Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 430);
    SpawnMidBoss3();
    RunToT(1300);
    const Point at = Body();
    const Point guns[] = {{0, 0}, {-24, -24}, {24, -24}, {-28, 20}, {28, 20}};
    std::vector<int> expectedT;
    std::vector<int> burstOf, frameOf;
    int t = 1161;
    for (int vc = 0; vc < 3; ++vc)
        for (int sc = 0; sc < 2 * vc + 10; ++sc, t += 4) {
            if (t > 1299) break;
            if (sc < c.burstFrames[vc]) {
                expectedT.push_back(t);
                burstOf.push_back(vc);
                frameOf.push_back(sc);
            }
        }
    std::vector<int> firingT;
    for (int u : FiringUpdates())
        if (u >= UpdateOfT(1161)) firingT.push_back(u - kAttackStart);
    ASSERT_EQ(firingT, expectedT);
    double ringSpeedA = 0;  // HELL keeps its speed-up from burst to burst
    int lastBurst = 0;
    for (size_t k = 0; k < expectedT.size(); ++k) {
        const int vc = burstOf[k], sc = frameOf[k];
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(UpdateOfT(expectedT[k]));
        ASSERT_EQ(static_cast<int>(shot.size()), c.bulletsPerFrame);
        if (c.difficulty >= DifficultyHell) {
            if (vc != lastBurst) ringSpeedA += 0.2;
            lastBurst = vc;
            const Point gun = guns[vc % 5];
            EXPECT_DOUBLE_EQ(shot[0].x, at.x + gun.x);
            EXPECT_DOUBLE_EQ(shot[0].y, at.y + gun.y);
            EXPECT_EQ(shot[0].kind, EnemyBulletKindLargeA);
            EXPECT_NEAR(shot[0].speed, 2.0 + ringSpeedA, 1e-12);
            EXPECT_NEAR(shot[1].angle - shot[0].angle, 40, 1e-9);
        } else {
            const double step = c.difficulty == DifficultyHeaven ? 0.2 : 0.4;
            const double base = c.difficulty == DifficultyHeaven ? 2.0 : 4.0;
            EXPECT_NEAR(shot[0].speed, base + step * sc + vc, 1e-9) << k;
            EXPECT_NEAR(shot[5].angle - shot[0].angle, c.difficulty == DifficultyHeaven ? 80 : 40, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss3Pattern3Test,
                         ::testing::Values(Pattern3Case{DifficultyHeaven, {3, 5, 7}, 15},
                                           Pattern3Case{DifficultyOriginal, {5, 7, 9}, 25},
                                           Pattern3Case{DifficultyHell, {5, 7, 9}, 9},
                                           Pattern3Case{DifficultyDoom, {5, 7, 9}, 9}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// HELL turns its rings 10 degrees a frame, back and forth by burst.
TEST_F(MidBoss3Test, HellPattern3RingsTurnOneWayThenTheOther) {
    SetDifficulty(DifficultyHell);
    SpawnMidBoss3();
    RunToT(1300);
    double a = 0;
    for (int vc = 0, t = 1161; vc < 2; ++vc)
        for (int sc = 0; sc < 2 * vc + 10; ++sc, t += 4) {
            std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(UpdateOfT(t));
            if (sc < 2 * vc + 5) {
                ASSERT_EQ(ring.size(), 9u);
                EXPECT_NEAR(ring[0].angle, -180 + a, 1e-9) << vc << " " << sc;
            }
            a += vc % 2 == 0 ? -10 : 10;
        }
}

// ---- Pattern 4 -------------------------------------------------------------------------------

struct Pattern4Case {
    int32_t difficulty;
    int interval, bulletsPerGun;
    int32_t kind;
    double firstSpeed, lastSpeed;
};

class MidBoss3Pattern4Test : public MidBoss3Test, public ::testing::WithParamInterface<Pattern4Case> {};

// Five streams turning 4 degrees a firing frame, two fan frames in every
// seven; HEAVEN and ORIGINAL speed up by 0.1 a frame 24 times.
TEST_P(MidBoss3Pattern4Test, FiveTurningStreams) {
    const Pattern4Case& c = GetParam();
    SetDifficulty(c.difficulty);
    SpawnMidBoss3();
    RunToT(1999);
    const Point at = Body();
    const Point guns[] = {{0, 0}, {-24, -24}, {24, -24}, {-28, 20}, {28, 20}};
    const double bases[] = {0, 72, 144, 216, 288};
    const int signs[] = {1, -1, 1, -1, 1};
    int frames = 0;
    double lastSpeed = 0;
    for (int t = 1381; t <= 1999; ++t) {
        const int p = t - 1381;
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(UpdateOfT(t));
        const int n = p / c.interval;
        const bool fires = p % c.interval == 0 && n % 7 < 2;
        ASSERT_EQ(static_cast<int>(shot.size()), fires ? 5 * c.bulletsPerGun : 0) << t;
        if (!fires) continue;
        const double a = 4.0 * n;
        for (int g = 0; g < 5; ++g)
            for (int i = 0; i < c.bulletsPerGun; ++i) {
                const BulletSpawnRecord& b = shot[g * c.bulletsPerGun + i];
                EXPECT_EQ(b.kind, c.kind);
                EXPECT_DOUBLE_EQ(b.x, at.x + guns[g].x);
                EXPECT_DOUBLE_EQ(b.y, at.y + guns[g].y);
                EXPECT_NEAR(b.angle, bases[g] + signs[g] * a + 360.0 / c.bulletsPerGun * i, 1e-9);
            }
        if (frames == 0) {
            EXPECT_NEAR(shot[0].speed, c.firstSpeed, 1e-12);
        }
        lastSpeed = shot[0].speed;
        ++frames;
    }
    EXPECT_NEAR(lastSpeed, c.lastSpeed, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss3Pattern4Test,
                         ::testing::Values(Pattern4Case{DifficultyHeaven, 4, 1, EnemyBulletKindLargeA, 1.6, 3.9},
                                           Pattern4Case{DifficultyOriginal, 2, 3, EnemyBulletKindLargeA, 3.6, 5.9},
                                           Pattern4Case{DifficultyHell, 3, 8, EnemyBulletKindMediumOrientedA, 2.0, 2.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// ---- Time-out -----------------------------------------------------------------------------------

// 2200 frames after its spawn it rises away, the loop in its second pass,
// and leaves without items or bonus, taking its parts with it.
TEST_F(MidBoss3Test, OutOfTimeItRisesAwayStillFiringAndPaysNothing) {
    SetDifficulty(DifficultyOriginal);
    Enemy& e = SpawnMidBoss3();
    Run(2200);
    EXPECT_EQ(e.moveState, 2);
    Run(1);
    EXPECT_EQ(e.moveState, 4);
    EXPECT_EQ(e.phaseTimer, 126);  // t 125 ran in this update
    // Its sway takes the climb on from the next update.
    Run(2);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(e.moveTimer - 1) - 1, 1e-12);
    const int32_t scoreBefore = player.score;
    const int gone = RunUntil([&] { return e.active != 1; }, 600);
    ASSERT_GT(gone, 0);
    // From its rest at screen y 112 until its lower side is above the
    // screen, 262 px give or take what the slow sway adds.
    EXPECT_NEAR(gone - 2203, 262, 25);
    bool firedWhileRising = false;
    for (int u : FiringUpdates()) firedWhileRising |= u > 2203;
    EXPECT_TRUE(firedWhileRising);
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 0);
    EXPECT_EQ(CountLiveItems(ItemKindExtend), 0);
    EXPECT_EQ(stageState.midBossKilled, 0);
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(partPool[slot].active, 0) << slot;
}

// ---- Death ------------------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    std::vector<int> lost;  // parts shot off before the bar empties
    int extends;
};

class MidBoss3DeathTest : public MidBoss3Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MidBoss3DeathTest, ExplodesFor180FramesAndLeavesAnExtraLifeOnlyForAllSixParts) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnMidBoss3();
    Run(300);
    for (int slot : c.lost) partPool[slot].KillEnemy();
    e.phaseHitPoints[0] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int deathStart = updatesRun + 1;

    Run(1);  // t 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(e.moveState, 3);
    EXPECT_EQ(CountLiveItems(ItemKindExtend), c.extends);
    if (c.extends == 1) {
        const Item* extend = nullptr;
        for (const Item& item : itemPool)
            if (item.active == 1 && item.itemKind == ItemKindExtend) extend = &item;
        ASSERT_NE(extend, nullptr);
        EXPECT_NEAR(extend->posX + extend->width / 2, e.centerX, 1e-9);
        EXPECT_NEAR(extend->posY + extend->height / 2, e.centerY, 1e-9);
    }
    // The remaining parts go up without reward; the bar pays three times itself.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(partPool[slot].active, 0) << slot;
    EXPECT_EQ(player.score - scoreBefore, 3 * 24000);
    Run(1);
    // Frozen: no more sway.
    EXPECT_EQ(e.velX, 0);
    EXPECT_EQ(e.velY, 0);

    Run(178);  // t 2 .. 179
    ASSERT_EQ(e.active, 1);
    int explosions = 0, flashes = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        const int t = fx.update - deathStart;
        if (fx.kind == EffectKindWhiteFlash) {
            ++flashes;
            EXPECT_EQ(t, 160);
        }
        if (fx.kind != EffectKindLargeExplosion || t == 0) continue;
        ++explosions;
        EXPECT_EQ(t % 2, 0);
        EXPECT_LT(t, 140);
        EXPECT_LE(std::fabs(fx.x - e.centerX), 70);
        EXPECT_LE(std::fabs(fx.y - e.centerY), 120);
    }
    EXPECT_EQ(explosions, 69);  // and one more on t 0, among the parts' own
    EXPECT_EQ(flashes, 1);
    // Each even frame from t 2 on: x, x, y, y, angle.
    const std::vector<int32_t>& draws = RandomDraws();
    ASSERT_GE(draws.size(), 69u * 5u);
    for (int k = 0; k < 69; ++k) {
        const size_t at = draws.size() - 5 * (69 - k);
        EXPECT_EQ(std::vector<int32_t>(draws.begin() + at, draws.begin() + at + 5),
                  (std::vector<int32_t>{70, 70, 120, 120, 360}))
            << "explosion " << k;
    }
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion).size() >= 70u, true);

    Run(1);  // t 180: the kill
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageState.midBossKilled, 1);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 33);  // 32 on a circle of 11-degree steps
}

INSTANTIATE_TEST_SUITE_P(Parts, MidBoss3DeathTest,
                         ::testing::Values(DeathCase{"AllSixShotOff", {0, 1, 2, 3, 4, 5}, 1},
                                           DeathCase{"OneLeft", {0, 1, 2, 3, 4}, 0}, DeathCase{"NoneShotOff", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
