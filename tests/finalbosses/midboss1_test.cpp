// MidBoss1: its entry with the parts on its lower corners, its three
// patterns on every level, its time-out retreat and its death sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// The attack timeline starts on the second update with phase timer 0, so a
// phase timer t falls on update t + 2.
constexpr int UpdateOfPhaseTimer(int t) { return t + 2; }

struct BodyCentre {
    double x, y;
};

class MidBoss1Test : public BehaviorTest {
protected:
    Enemy& SpawnMidBoss1() {
        Enemy& e = SpawnOne(150, -88, EnemyTypeMidBoss1);
        body = &e;
        return e;
    }
    // Updates one at a time, keeping where the body's centre was after each:
    // its guns fire from there.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            RunUpdates(1);
            centres.push_back({body->centerX, body->centerY});
        }
    }
    BodyCentre CentreAt(int update) const { return centres.at(update - 1); }
    void ExpectPartsOnCorners(const char* when) {
        const Enemy& e = *body;
        if (partPool[0].active == 1) {
            EXPECT_EQ(partPool[0].posX, e.posX) << when;
            EXPECT_EQ(partPool[0].posY, e.posY + 176 - 64 - 24) << when;
        }
        if (partPool[1].active == 1) {
            EXPECT_EQ(partPool[1].posX, e.posX + 300 - 102) << when;
            EXPECT_EQ(partPool[1].posY, e.posY + 176 - 64 - 24) << when;
        }
    }
    int CountLiveItems() const {
        int n = 0;
        for (const Item& item : itemPool) n += item.active == 1;
        return n;
    }
    Enemy* body = nullptr;
    std::vector<BodyCentre> centres;
};

// ---- Entry --------------------------------------------------------------------

TEST_F(MidBoss1Test, BrakesInWithItsPartsOnItsLowerCornersAndSwaysFromThe61stUpdate) {
    Enemy& e = SpawnMidBoss1();
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(stageState.scrollMode, 1);
    ASSERT_EQ(partPool[0].active, 1);
    ASSERT_EQ(partPool[1].active, 1);
    EXPECT_EQ(partPool[0].enemyType, EnemyTypeMidBoss1LeftPart);
    EXPECT_EQ(partPool[1].enemyType, EnemyTypeMidBoss1RightPart);
    for (const Enemy& part : {partPool[0], partPool[1]}) {
        EXPECT_EQ(part.serial, e.serial);
        EXPECT_EQ(part.parentSlot, e.slotIndex);
        EXPECT_EQ(part.isPart, 1);
    }
    EXPECT_EQ(partPool[2].active, 0);
    // Placed in the spawn frame itself, over the spawn point they were given.
    ExpectPartsOnCorners("update 1");
    for (int u = 2; u <= 60; ++u) {
        Run(1);
        ASSERT_EQ(e.moveState, 0) << "update " << u;
    }
    Run(1);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(e.velY, 0.0);
    // From playfield y -88 to 89: 177 px.
    EXPECT_NEAR(e.centerY, 89 + 40, 1e-9);
    ExpectPartsOnCorners("update 61");
    // The figure eight follows the placing of the parts.
    for (int u = 62; u <= 400; ++u) {
        Run(1);
        ExpectPartsOnCorners("sway");
    }
    EXPECT_EQ(e.moveState, 1);
    EXPECT_NEAR(e.velX, 0.5 * GetCosDegrees(e.moveTimer - 1), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(2 * (e.moveTimer - 1)), 1e-12);
    // No part is spawned after the first frame.
    EXPECT_EQ(partPool[2].active, 0);
}

struct LostPartCase {
    const char* name;
    int slot;  // the part destroyed
};

class MidBoss1LostPartTest : public MidBoss1Test, public ::testing::WithParamInterface<LostPartCase> {};

// Placed by slot, not by type: the other part keeps its slot and its corner.
TEST_P(MidBoss1LostPartTest, TheOtherPartKeepsItsSlotAndCorner) {
    const int lost = GetParam().slot;
    const int kept = 1 - lost;
    SpawnMidBoss1();
    Run(100);
    const int32_t keptType = partPool[kept].enemyType;
    partPool[lost].KillEnemy();
    Run(200);
    EXPECT_EQ(partPool[lost].active, 0);
    ASSERT_EQ(partPool[kept].active, 1);
    EXPECT_EQ(partPool[kept].enemyType, keptType);
    ExpectPartsOnCorners("after the loss");
}

INSTANTIATE_TEST_SUITE_P(Parts, MidBoss1LostPartTest,
                         ::testing::Values(LostPartCase{"Left", 0}, LostPartCase{"Right", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pattern 1 -------------------------------------------------------------

struct Pattern1Case {
    int32_t difficulty;
    int partsDestroyed;            // the guns fire from the body whether or not the parts live
    std::vector<int> firstFiring;  // the first firing updates
    int firingUpdates;             // in the whole window
    int bulletsPerFiring;
    std::vector<double> volley1Speeds;  // the second volley, one speed per firing tick
};

class MidBoss1Pattern1Test : public MidBoss1Test, public ::testing::WithParamInterface<Pattern1Case> {};

TEST_P(MidBoss1Pattern1Test, VolleysFromBothSideGuns) {
    const Pattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(260, 420);
    SpawnMidBoss1();
    if (c.partsDestroyed == 1) {
        Run(2);
        partPool[0].KillEnemy();
        partPool[1].KillEnemy();
    }
    Run(UpdateOfPhaseTimer(340) - static_cast<int>(centres.size()));
    std::vector<int> firing = FiringUpdates();
    ASSERT_EQ(static_cast<int>(firing.size()), c.firingUpdates);
    EXPECT_EQ(std::vector<int>(firing.begin(), firing.begin() + c.firstFiring.size()), c.firstFiring);
    EXPECT_EQ(firing.front(), UpdateOfPhaseTimer(101));
    EXPECT_LE(firing.back(), UpdateOfPhaseTimer(339));

    const int volley1Start = firing[3];
    for (size_t k = 0; k < c.volley1Speeds.size(); ++k) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(firing[3 + k]);
        ASSERT_EQ(static_cast<int>(shot.size()), c.bulletsPerFiring);
        EXPECT_EQ(firing[3 + k], volley1Start + 3 * static_cast<int>(k));
        // The middle bullet of the HELL fans, or the single shot, carries the tick's speed.
        const BulletSpawnRecord& middle = shot[c.bulletsPerFiring == 2 ? 0 : 8];
        EXPECT_DOUBLE_EQ(middle.speed, c.volley1Speeds[k]) << "tick " << k;
    }

    for (int update : firing) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(update);
        ASSERT_EQ(static_cast<int>(shot.size()), c.bulletsPerFiring) << "update " << update;
        const BodyCentre at = CentreAt(update);
        // Left gun first, then the right: the right one aims from 10 px left of its muzzle.
        const double leftAim = GetAngleToPlayer(at.x - 110, at.y - 10);
        const double rightAim = GetAngleToPlayer(at.x + 100, at.y - 10);
        for (int i = 0; i < c.bulletsPerFiring; ++i) {
            const BulletSpawnRecord& b = shot[i];
            const bool left = i % 2 == 0;
            EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
            EXPECT_DOUBLE_EQ(b.x, at.x + (left ? -110 : 110));
            EXPECT_DOUBLE_EQ(b.y, at.y - 10);
            double offset = 0;
            if (c.bulletsPerFiring == 18) offset = (i / 6 - 1) * 50 + (i / 2 % 3 - 1) * 6;
            EXPECT_NEAR(b.angle, (left ? leftAim : rightAim) + offset, 1e-9) << "bullet " << i;
            if (c.bulletsPerFiring == 18 && i % 6 >= 2 && i % 6 < 4) {
                EXPECT_NEAR(b.speed - shot[0].speed, 0.4, 1e-12);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss1Pattern1Test,
    ::testing::Values(
        // HEAVEN: pairs on 3 ticks, then 27 frames of rest; 7 volleys begin in the window.
        Pattern1Case{DifficultyHeaven, 0, {103, 106, 109, 139, 142, 145}, 21, 2, {2.3, 2.8, 3.3}},
        Pattern1Case{DifficultyHeaven, 1, {103, 106, 109, 139, 142, 145}, 21, 2, {2.3, 2.8, 3.3}},
        // ORIGINAL: volley v is v + 3 shots over v + 11 ticks.
        Pattern1Case{DifficultyOriginal, 0, {103, 106, 109, 136, 139, 142, 145, 172}, 33, 2, {4.3, 4.8, 5.3, 5.8}},
        // HELL: three fans of three from each gun.
        Pattern1Case{DifficultyHell, 0, {103, 106, 109, 136, 139, 142, 145, 172}, 33, 18, {4.4, 4.9, 5.4, 5.9}},
        Pattern1Case{DifficultyDoom, 1, {103, 106, 109, 136, 139, 142, 145, 172}, 33, 18, {4.4, 4.9, 5.4, 5.9}}),
    [](const auto& info) {
        return LevelName(info.param.difficulty) + (info.param.partsDestroyed ? "WithoutParts" : "");
    });

// ---- Pattern 2 -------------------------------------------------------------

struct Pattern2Case {
    int32_t difficulty;
    int leftCount, rightCount, noseCount;
};

class MidBoss1Pattern2Test : public MidBoss1Test, public ::testing::WithParamInterface<Pattern2Case> {};

// Three calls only: the left gun on call 60, the right on 80, the nose on 120.
TEST_P(MidBoss1Pattern2Test, RingsFromTheLeftTheRightAndTheNose) {
    const Pattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(200, 420);
    SpawnMidBoss1();
    Run(UpdateOfPhaseTimer(560));
    std::vector<int> inWindow;
    for (int u : FiringUpdates())
        if (u >= UpdateOfPhaseTimer(361)) inWindow.push_back(u);
    EXPECT_EQ(inWindow, (std::vector<int>{UpdateOfPhaseTimer(421), UpdateOfPhaseTimer(441), UpdateOfPhaseTimer(481)}));
    EXPECT_EQ(static_cast<int>(BulletsOfUpdate(UpdateOfPhaseTimer(421)).size()), c.leftCount);
    EXPECT_EQ(static_cast<int>(BulletsOfUpdate(UpdateOfPhaseTimer(441)).size()), c.rightCount);
    EXPECT_EQ(static_cast<int>(BulletsOfUpdate(UpdateOfPhaseTimer(481)).size()), c.noseCount);
    // The side rings leave from the side guns, aimed from there.
    for (int side : {-1, 1}) {
        int update = UpdateOfPhaseTimer(side < 0 ? 421 : 441);
        const BodyCentre at = CentreAt(update);
        std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(update);
        for (const BulletSpawnRecord& b : ring) {
            EXPECT_EQ(b.kind, EnemyBulletKindMediumA);
            EXPECT_DOUBLE_EQ(b.x, at.x + 110 * side);
            EXPECT_DOUBLE_EQ(b.y, at.y - 10);
        }
        EXPECT_NEAR(ring[0].angle, GetAngleToPlayer(at.x + 110 * side, at.y - 10) - 180, 1e-9);
    }
    // The nose ring is aimed from 88 px above its muzzle; the first bullet of
    // each direction is the large one.
    const BodyCentre at = CentreAt(UpdateOfPhaseTimer(481));
    std::vector<BulletSpawnRecord> nose = BulletsOfUpdate(UpdateOfPhaseTimer(481));
    ASSERT_FALSE(nose.empty());
    EXPECT_EQ(nose[0].kind, EnemyBulletKindLargeOrientedB);
    EXPECT_DOUBLE_EQ(nose[0].x, at.x);
    EXPECT_DOUBLE_EQ(nose[0].y, at.y - 40);
    EXPECT_NEAR(nose[0].angle, GetAngleToPlayer(at.x, at.y - 88 - 40) - 180, 1e-9);
    int large = 0;
    for (const BulletSpawnRecord& b : nose) large += b.kind == EnemyBulletKindLargeOrientedB;
    EXPECT_EQ(large, c.difficulty == DifficultyHeaven ? 9 : 18);
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss1Pattern2Test,
                         ::testing::Values(Pattern2Case{DifficultyHeaven, 12, 24, 27},
                                           Pattern2Case{DifficultyOriginal, 24, 24, 90},
                                           // 24 directions x 5 pairs from each side gun.
                                           Pattern2Case{DifficultyHell, 240, 240, 306},
                                           Pattern2Case{DifficultyDoom, 240, 240, 306}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

TEST_F(MidBoss1Test, HellSideRingsArePairsThatSlowAsTheySpread) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(300, 400);
    SpawnMidBoss1();
    Run(UpdateOfPhaseTimer(441));
    for (int side : {-1, 1}) {
        int update = UpdateOfPhaseTimer(side < 0 ? 421 : 441);
        const BodyCentre at = CentreAt(update);
        const double aim = GetAngleToPlayer(at.x + 110 * side, at.y - 10);
        const double fastest = side < 0 ? 4.5 : 5.0;
        std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(update);
        ASSERT_EQ(ring.size(), 240u);
        for (int d = 0; d < 24; ++d) {
            for (int j = 0; j < 5; ++j) {
                const BulletSpawnRecord& plus = ring[10 * d + 2 * j];
                const BulletSpawnRecord& minus = ring[10 * d + 2 * j + 1];
                EXPECT_NEAR(plus.angle, aim - 180 + 15 * d + j, 1e-9);
                EXPECT_NEAR(minus.angle, aim - 180 + 15 * d - j, 1e-9);
                EXPECT_DOUBLE_EQ(plus.speed, fastest - j / 5.0);
                EXPECT_DOUBLE_EQ(minus.speed, plus.speed);
            }
            // j = 0: both bullets of the pair on one line.
            EXPECT_EQ(ring[10 * d].angle, ring[10 * d + 1].angle);
        }
    }
}

// ---- Pattern 3 -------------------------------------------------------------

struct Pattern3Case {
    int32_t difficulty;
    std::vector<int> firstFiring;
    int bulletsPerRing;
    double volley1Speed;  // of the first ring of the second volley
};

class MidBoss1Pattern3Test : public MidBoss1Test, public ::testing::WithParamInterface<Pattern3Case> {};

TEST_P(MidBoss1Pattern3Test, VolleysOfRingsFromTheNose) {
    const Pattern3Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(220, 400);
    SpawnMidBoss1();
    Run(UpdateOfPhaseTimer(700));
    std::vector<int> firing;
    for (int u : FiringUpdates())
        if (u >= UpdateOfPhaseTimer(601)) firing.push_back(u);
    ASSERT_GE(firing.size(), c.firstFiring.size());
    EXPECT_EQ(std::vector<int>(firing.begin(), firing.begin() + c.firstFiring.size()), c.firstFiring);
    for (size_t k = 0; k < c.firstFiring.size(); ++k) {
        const int update = c.firstFiring[k];
        std::vector<BulletSpawnRecord> ring = BulletsOfUpdate(update);
        ASSERT_EQ(static_cast<int>(ring.size()), c.bulletsPerRing);
        const BodyCentre at = CentreAt(update);
        EXPECT_DOUBLE_EQ(ring[0].x, at.x);
        EXPECT_DOUBLE_EQ(ring[0].y, at.y - 40);
    }
    const int volley1 = static_cast<int>(c.firstFiring.size()) - 1;
    EXPECT_DOUBLE_EQ(BulletsOfUpdate(c.firstFiring[volley1])[0].speed, c.volley1Speed);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss1Pattern3Test,
    ::testing::Values(
        // Volley v: rings on s = 0 .. v + 2, every 5th call; v + 12 ticks (HEAVEN), v + 7 (ORIGINAL).
        Pattern3Case{DifficultyHeaven, {603, 608, 613, 663}, 12, 2.25},
        Pattern3Case{DifficultyOriginal, {603, 608, 613, 638}, 10, 4.25},
        // HELL: five rings every second call, volleys 20 ticks apart; 18 small and 13 large.
        Pattern3Case{DifficultyHell, {603, 605, 607, 609, 611, 643}, 31, 2.4}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// Every small ring is aimed afresh and every second one turned by 10; the
// large ring keeps the volley's first aim and turns 3 degrees a ring, one way
// on even volleys and the other on odd ones.
TEST_F(MidBoss1Test, HellCrossRingsKeepTheirAimAndTurnAlternately) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(320, 380);
    SpawnMidBoss1();
    Run(UpdateOfPhaseTimer(700));
    for (int v = 0; v < 2; ++v) {
        const int g = v % 2 == 1 ? 1 : -1;
        const int first = UpdateOfPhaseTimer(601) + 40 * v;
        const BodyCentre start = CentreAt(first);
        const double aim1 = GetAngleToPlayer(start.x, start.y - 40);
        for (int s = 0; s < 5; ++s) {
            const int update = first + 2 * s;
            std::vector<BulletSpawnRecord> rings = BulletsOfUpdate(update);
            ASSERT_EQ(rings.size(), 31u) << "volley " << v << " ring " << s;
            const BodyCentre at = CentreAt(update);
            EXPECT_NEAR(rings[0].angle, GetAngleToPlayer(at.x, at.y - 40) - 180 + 10 * (s % 2), 1e-9);
            EXPECT_EQ(rings[0].kind, EnemyBulletKindSmall);
            EXPECT_EQ(rings[18].kind, EnemyBulletKindLargeOrientedA);
            // a = -180 first, +180 last: one line, two bullets.
            EXPECT_NEAR(rings[18].angle, aim1 + 180 + 3 * s * g, 1e-9);
            EXPECT_NEAR(rings[30].angle, aim1 - 180 + 3 * s * g, 1e-9);
            EXPECT_DOUBLE_EQ(rings[18].speed, 3 + v / 5.0);
        }
        EXPECT_TRUE(BulletsOfUpdate(first + 10).empty());
    }
}

// ---- Time-out ------------------------------------------------------------------

TEST_F(MidBoss1Test, OutOfTimeItClimbsAwayStillFiringAndPaysNothing) {
    SetDifficulty(DifficultyHell);
    Enemy& e = SpawnMidBoss1();
    Run(1000);
    EXPECT_EQ(e.moveState, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    Run(1);
    // 1000 frames after the spawn, whatever the attack has reached.
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(stageState.scrollMode, 0);
    const int32_t scoreBefore = player.score;
    int gone = RunUpdatesUntil([&] { return e.active != 1; }, 600);
    ASSERT_EQ(e.active, 0);
    // About a pixel a frame, from its rest until its lower side is above the screen.
    EXPECT_GT(gone, 200);
    EXPECT_LT(gone, 240);
    // Pattern 3 ran on while it climbed.
    bool firedWhileClimbing = false;
    for (int u : FiringUpdates()) firedWhileClimbing |= u > 1001;
    EXPECT_TRUE(firedWhileClimbing);
    EXPECT_EQ(player.score, scoreBefore);
    EXPECT_EQ(CountLiveItems(), 0);
    EXPECT_EQ(stageState.midBossKilled, 0);
    EXPECT_EQ(bossGauge.active, 0);
    EXPECT_EQ(partPool[0].active, 0);
    EXPECT_EQ(partPool[1].active, 0);
}

// ---- Death -------------------------------------------------------------------

struct DeathCase {
    const char* name;
    int destroyedOnUpdate;  // the update whose bar check starts the death
    int moveStateInDeath;
    int climbs;             // 1: it climbs on while it dies
};

class MidBoss1DeathTest : public MidBoss1Test, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MidBoss1DeathTest, ExplodesFor131FramesThenPaysItsItems) {
    const DeathCase& c = GetParam();
    Enemy& e = SpawnMidBoss1();
    Run(c.destroyedOnUpdate - 1);
    ASSERT_EQ(e.screenState, EnemyScreenStateOnScreen);
    e.phaseHitPoints[0] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    ClearLogs();
    const int32_t scoreBefore = player.score;
    const int deathStart = updatesRun + 1;

    Run(1);  // t 0
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(stageState.scrollMode, 0);
    EXPECT_EQ(partPool[0].active, 0);
    EXPECT_EQ(partPool[1].active, 0);
    EXPECT_EQ(e.moveState, c.moveStateInDeath);
    // The bar bonus, three times the bar; the parts go without reward.
    EXPECT_EQ(player.score - scoreBefore, 3 * 7200);
    const double topAtStart = e.posY;

    Run(129);  // t 1 .. 129
    ASSERT_EQ(e.active, 1);
    if (c.climbs == 1) {
        EXPECT_LT(e.posY, topAtStart - 100);
    } else {
        EXPECT_NEAR(e.posY, topAtStart, 12);  // the figure eight only
    }
    EXPECT_NEAR(e.scale, 1.0 - 69 * 0.005, 1e-9);
    EXPECT_EQ(e.spriteAngle, 130);

    // The parts exploded on t 0 (27 draws each); from t 2 on, each even frame
    // draws x, x, y, y, angle and spawns one explosion.
    const std::vector<int32_t> scatter = {110, 110, 58, 58, 360};
    int explosions = 0, flashes = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        int t = fx.update - deathStart;
        if (fx.kind == EffectKindExplosion && t > 0) {
            ++explosions;
            EXPECT_EQ(t % 2, 0);
            EXPECT_LT(t, 110);
        }
        if (fx.kind == EffectKindWhiteFlash) {
            ++flashes;
            EXPECT_EQ(t, 110);
        }
    }
    EXPECT_EQ(explosions, 54);
    EXPECT_EQ(flashes, 1);
    const std::vector<int32_t>& draws = RandomDraws();
    ASSERT_EQ(draws.size(), 54u + 55u * 5u);
    for (int k = 0; k < 55; ++k)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(draws[54 + 5 * k + i], scatter[i]) << "explosion " << k;

    Run(1);  // t 130: the kill
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(stageState.midBossKilled, 1);
    EXPECT_EQ(bossGauge.active, 0);
    // 32 large score items on a circle, 11 degrees apart: 33.
    EXPECT_EQ(CountLiveItems(), 33);
    EXPECT_EQ(partPool[2].active, 0);
}

INSTANTIATE_TEST_SUITE_P(
    When, MidBoss1DeathTest,
    ::testing::Values(DeathCase{"InItsSway", 300, 1, 0},
                      // Shot down during its brake: the brake ends at once and it sways.
                      DeathCase{"InItsBrake", 30, 1, 0},
                      // Out of time and climbing: it climbs on while it dies.
                      DeathCase{"WhileClimbing", 1040, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
