// MidBoss5: its fade-in, the loop of attack 1 with its drift, stand and
// flight home, its four patterns on every level with the Mines' arcs, the
// break that leaves it alone in the field, the bars' own time limits, and
// the death that stops the music and starts the second part of stage 5.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/boss_fixture.h"

namespace {

std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// The fade-in ends on update 85; attack 1's phase timer t runs on update 86 + t.
constexpr int kFadeUpdates = 85;
constexpr int UpdateOfAttack1(int t) { return kFadeUpdates + 1 + t; }

struct Point {
    double x, y;
};

class MidBoss5Test : public BossBehaviorTest {
protected:
    Enemy& SpawnMidBoss5(double x = 150, double y = 60) {
        Enemy& e = SpawnBoss(x, y, EnemyTypeMidBoss5);
        serial = e.serial;
        return e;
    }
    // Runs until update u has run.
    void RunTo(int u) { Run(u - updatesRun); }
    // MidBoss5's own bullets of an update (Mines fire rings of their own).
    std::vector<BulletSpawnRecord> OwnBullets(int update) const {
        std::vector<BulletSpawnRecord> own;
        for (const BulletSpawnRecord& b : BulletsOfUpdate(update))
            if (b.owner == serial) own.push_back(b);
        return own;
    }
    std::vector<int> OwnFiringUpdates(int first, int last) const {
        std::vector<int> firing;
        for (const BulletSpawnRecord& b : Bullets())
            if (b.owner == serial && b.update >= first && b.update <= last &&
                (firing.empty() || firing.back() != b.update))
                firing.push_back(b.update);
        return firing;
    }
    Point Centre(int update) const { return {BodyAfter(update).centerX, BodyAfter(update).centerY}; }
    // Empties bar 1 and runs until attack 2 begins; returns the update it
    // began on (its phase timer 0 runs on the next).
    int BreakBar1(bool byTimeLimit) {
        if (byTimeLimit) body->phaseTimeLimit[0] = 0;
        else body->phaseHitPoints[0] = 0;
        int at = RunUntil([&] { return body->phase == EnemyPhaseAttack2; }, 300);
        EXPECT_GT(at, 0) << "attack 2 never began";
        return at;
    }
    int CountLiveItems(int32_t kind) const {
        int n = 0;
        for (const Item& item : itemPool) n += item.active == 1 && item.itemKind == kind;
        return n;
    }
    int32_t serial = -1;
};

int CountLiveEnemies() {
    int n = 0;
    for (const Enemy& e : enemyPool) n += e.active == 1;
    return n;
}

// Running bullet cancels, of a length (-1: any). The fixture runs no cancel
// on, so each keeps the length it was started with.
// ---- Fade-in -------------------------------------------------------------------

struct FadeCase {
    const char* name;
    double x, y;
};

class MidBoss5FadeTest : public MidBoss5Test, public ::testing::WithParamInterface<FadeCase> {};

// 3 alpha a frame from 0: 85 frames from wherever it is spawned. Meanwhile
// it is intangible: shots pass through it, neither hurting nor ending.
TEST_P(MidBoss5FadeTest, FadesInFor85FramesWhileShotsPassThrough) {
    const FadeCase& c = GetParam();
    Enemy& e = SpawnMidBoss5(c.x, c.y);
    const double homeX = e.posX, homeY = e.posY;
    SpawnPlayerShot(e.posX + 180, e.posY + 180, PlayerShotKindTrace1, 270, 0);
    PlayerShot& shot = playerShotPool[0];
    ASSERT_EQ(shot.active, 1);
    for (int u = 1; u < kFadeUpdates; ++u) {
        Run(1);
        shot.centerX = e.centerX;
        shot.centerY = e.centerY;
        shot.UpdatePlayerShotHitBox();
        ASSERT_EQ(e.alpha, 3 * u);
        ASSERT_EQ(e.intangible, 1);
        ASSERT_EQ(e.phase, EnemyPhaseEntry);
        ASSERT_EQ(shot.active, 1) << "update " << u;
        ASSERT_EQ(e.phaseHitPoints[0], 34000);
        // It does not move while it fades in.
        ASSERT_EQ(e.posX, homeX);
        ASSERT_EQ(e.posY, homeY);
    }
    Run(1);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(e.intangible, 0);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.homeX, homeX);
    EXPECT_EQ(e.homeY, homeY);
    // Tangible from the last frame of the fade on: that frame's shot hurts.
    EXPECT_EQ(shot.active, 0);
    EXPECT_LT(e.phaseHitPoints[0], 34000);
    // The bar's clock starts with attack 1.
    EXPECT_EQ(e.phaseTimeLimit[0], 3199);
}

INSTANTIATE_TEST_SUITE_P(Spawns, MidBoss5FadeTest,
                         ::testing::Values(FadeCase{"TimelinePoint", 150, 60}, FadeCase{"LowLeft", 90, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Movement in attack 1 ----------------------------------------------------

// Sways at home, drifts up and to the right during phase timer 720-799
// (about 137 px right and 79 px up, with the sway on top), stands there
// until 1600, then flies home at 2 px a frame and sways again.
TEST_F(MidBoss5Test, DriftsUpAndRightStandsAndFliesHome) {
    Enemy& e = SpawnMidBoss5();
    const double homeX = e.posX, homeY = e.posY;
    RunTo(UpdateOfAttack1(719));
    EXPECT_EQ(e.moveState, 2);
    // Swaying about home, never far.
    for (int t = 0; t < 719; t += 37) {
        EXPECT_LT(GetDistance(BodyAfter(UpdateOfAttack1(t)).posX, BodyAfter(UpdateOfAttack1(t)).posY, homeX, homeY), 50);
    }
    const double startX = e.posX, startY = e.posY;
    Run(1);  // 720
    EXPECT_EQ(e.moveState, 3);
    double driftX = 0, driftY = 0;
    for (int t = 721; t <= 800; ++t) {
        const double mt = e.moveTimer;
        Run(1);
        if (t < 800) {
            ASSERT_EQ(e.moveState, 3) << t;
        }
        // The velocity each frame: the sway, plus the drift once a drift
        // frame has set it (the sway runs first, so not on the first).
        const double baseX = t == 721 ? 0 : e.baseVelX, baseY = t == 721 ? 0 : e.baseVelY;
        EXPECT_NEAR(e.velX, 0.3 * GetCosDegrees(static_cast<int>(mt) / 2) + baseX, 1e-12);
        EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(mt) + baseY, 1e-12);
        EXPECT_NEAR(e.baseVelX, 2 * GetCosDegrees(330), 1e-12);
        // About (1.73, -1.0): the game's pi is the single-precision one.
        EXPECT_NEAR(e.baseVelY, 2 * GetSinDegrees(330), 1e-12);
        if (t > 721) {
            driftX += e.baseVelX;
            driftY += e.baseVelY;
        }
    }
    Run(1);  // 801: the last drift velocity moved it, then it froze
    EXPECT_EQ(e.moveState, 4);
    EXPECT_EQ(e.velX, 0.0);
    EXPECT_EQ(e.velY, 0.0);
    // 79 frames of the drift's own velocity.
    EXPECT_NEAR(driftX, 136.8, 0.1);
    EXPECT_NEAR(driftY, -79.0, 1e-4);
    const double dx = e.posX - startX, dy = e.posY - startY;
    EXPECT_NEAR(dx, 137, 25);
    EXPECT_NEAR(dy, -79, 12);
    const double standX = e.posX, standY = e.posY;
    RunTo(UpdateOfAttack1(1600));
    EXPECT_EQ(e.posX, standX);
    EXPECT_EQ(e.posY, standY);
    EXPECT_EQ(e.moveState, 1);
    // Home at 2 px a frame, snapped on once within 3 px.
    const int flightStart = updatesRun;
    const int home = RunUntil([&] { return e.posX == homeX && e.posY == homeY; }, 200);
    ASSERT_GT(home, 0);
    for (int u = flightStart + 2; u < home; ++u) {
        const BodyRecord& a = BodyAfter(u - 1);
        const BodyRecord& b = BodyAfter(u);
        EXPECT_NEAR(GetDistance(a.posX, a.posY, b.posX, b.posY), 2.0, 1e-9) << u;
    }
    EXPECT_NEAR(home - flightStart, GetDistance(standX, standY, homeX, homeY) / 2, 2);
    // Back to its sway on the same frame, after one more step of the flight.
    EXPECT_EQ(e.moveState, 2);
    const double vx = e.velX, vy = e.velY;
    Run(1);
    EXPECT_DOUBLE_EQ(e.posX, homeX + vx);
    EXPECT_DOUBLE_EQ(e.posY, homeY + vy);
    EXPECT_EQ(e.baseVelX, 0.0);
    // The loop of 2060 frames starts over with its sway.
    RunTo(UpdateOfAttack1(2059));
    EXPECT_EQ(e.phaseTimer, 0);
    EXPECT_EQ(e.moveState, 2);
}

// ---- Pattern 1 -------------------------------------------------------------

// One ring of a layer as the tables give it: every direction, each spread,
// bullets at k / speedDivisor + speed (+ the layer's speed).
struct LayerRingRow {
    double muzzleX, muzzleY, aimX, aimY;
    int32_t kind;
    int step;
    std::vector<int> spreads;
    int bullets;  // per spread (plus w on HEAVEN and ORIGINAL)
    double speed, speedDivisor;
};

const LayerRingRow kGunARow = {40, 56, 40, 56, EnemyBulletKindLargeB, 0, {0}, 1, 0, 2};

struct Pattern1Case {
    int32_t difficulty;
    int fanBurst, fanCycle, fanBullets;
    double fanStep, fanFirst, fanSpeed;
    int ringPeriod;
    int grows;
    LayerRingRow rings[3];
};

class MidBoss5Pattern1Test : public MidBoss5Test, public ::testing::WithParamInterface<Pattern1Case> {};

TEST_P(MidBoss5Pattern1Test, AimedFansFromG0AndLayeredRingsByTurns) {
    const Pattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 430);
    SpawnMidBoss5();
    RunTo(UpdateOfAttack1(720));
    const int first = UpdateOfAttack1(101);
    std::vector<int> firing = OwnFiringUpdates(0, updatesRun);
    ASSERT_FALSE(firing.empty());
    EXPECT_EQ(firing.front(), first);
    EXPECT_LE(firing.back(), UpdateOfAttack1(719));

    int fanTicks = 0, rings = 0;
    double fanAim = 0;
    for (int call = 0; call <= 618; ++call) {
        const int u = first + call;
        std::vector<BulletSpawnRecord> shot = OwnBullets(u);
        std::vector<BulletSpawnRecord> fan, ring;
        for (const BulletSpawnRecord& b : shot) (b.kind == EnemyBulletKindMediumOrientedA ? fan : ring).push_back(b);
        const Point at = Centre(u);
        // Fans on every 4th call, the first `burst` of each cycle, aimed at its first.
        const bool fanTick = call % 4 == 0;
        const bool fanFires = fanTick && fanTicks % c.fanCycle < c.fanBurst;
        ASSERT_EQ(static_cast<int>(fan.size()), fanFires ? c.fanBullets : 0) << "call " << call;
        if (fanTick && fanTicks % c.fanCycle == 0) fanAim = GetAngleToPlayer(at.x, at.y + 20);
        if (fanFires) {
            for (int i = 0; i < c.fanBullets; ++i) {
                EXPECT_DOUBLE_EQ(fan[i].x, at.x);
                EXPECT_DOUBLE_EQ(fan[i].y, at.y + 20);
                // HELL's is a ring about the aim, c - 180 + k d; the others aim + o.
                const double expected = c.fanFirst == -180 ? fanAim - 180 + c.fanStep * i
                                                           : fanAim + (c.fanFirst + c.fanStep * i);
                EXPECT_EQ(fan[i].angle, expected);
                EXPECT_EQ(fan[i].speed, c.fanSpeed);
            }
        }
        if (fanTick) fanTicks += 1;
        // The rings, once the pattern is 60 calls old.
        const bool ringCall = call > 60 && call % c.ringPeriod == 0;
        if (!ringCall) {
            ASSERT_TRUE(ring.empty()) << "call " << call;
            continue;
        }
        const int g = rings % 3;
        const int w = c.grows == 1 ? std::min(rings / 3, 4) : 0;
        const double layerSpeed = 0.2 * w;
        const LayerRingRow& row = c.rings[g];
        const int perSpread = row.bullets + w;
        const int perDirection = perSpread * static_cast<int>(row.spreads.size());
        ASSERT_EQ(static_cast<int>(ring.size()), (360 / row.step) * perDirection) << "ring " << rings;
        const double aim = GetAngleToPlayer(at.x + row.aimX, at.y + row.aimY);
        for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
            const BulletSpawnRecord& b = ring[i];
            const int direction = i / perDirection;
            const int spread = row.spreads[(i % perDirection) / perSpread];
            const int k = i % perSpread;
            EXPECT_EQ(b.kind, row.kind);
            EXPECT_DOUBLE_EQ(b.x, at.x + row.muzzleX);
            EXPECT_DOUBLE_EQ(b.y, at.y + row.muzzleY);
            // c - 180 + k d, in that order, to the bit.
            EXPECT_EQ(b.angle, aim - 180 + row.step * direction + spread) << "ring " << rings << " bullet " << i;
            EXPECT_NEAR(b.speed, k / row.speedDivisor + row.speed + layerSpeed, 1e-9) << "ring " << rings << " bullet " << i;
        }
        rings += 1;
    }
    EXPECT_EQ(rings, c.ringPeriod == 40 ? 14 : 18);
}

LayerRingRow Ring(double mx, double my, double ax, double ay, int32_t kind, int step, std::vector<int> spreads,
                  int bullets, double speed, double divisor) {
    return {mx, my, ax, ay, kind, step, std::move(spreads), bullets, speed, divisor};
}

Pattern1Case HeavenOrOriginal(int32_t difficulty) {
    const bool heaven = difficulty == DifficultyHeaven;
    const int step = heaven ? 36 : 18;
    const double base = heaven ? 1.0 : 4.0;
    return {difficulty,
            heaven ? 3 : 4,
            12,
            heaven ? 5 : 9,
            heaven ? 30.0 : 15.0,
            -60,
            heaven ? 3.5 : 5.0,
            heaven ? 40 : 30,
            1,
            {Ring(40, 56, 40, 56, EnemyBulletKindLargeB, step, {0}, 1, base, 2),
             Ring(-48, -48, 48, -48, EnemyBulletKindLargeB, step, {0}, 2, base + 0.5, 2),
             Ring(-80, 16, -80, 16, EnemyBulletKindLargeB, step, {0}, 3, base + 1.0, 2)}};
}

Pattern1Case Hell(int32_t difficulty) {
    return {difficulty,
            5,
            10,
            24,
            15.0,
            -180,
            2.0,
            30,
            0,
            {Ring(40, 56, 40, 56, EnemyBulletKindLargeB, 24, {-3, -1, 1, 3}, 3, 2.5, 4),
             Ring(-48, -48, 48, -48, EnemyBulletKindSmall, 5, {0}, 1, 2.0, 1),
             Ring(-80, 16, -80, 16, EnemyBulletKindLargeOrientedC, 12, {0}, 4, 3.0, 5)}};
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss5Pattern1Test,
                         ::testing::Values(HeavenOrOriginal(DifficultyHeaven), HeavenOrOriginal(DifficultyOriginal),
                                           Hell(DifficultyHell), Hell(DifficultyDoom)),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// ---- Pattern 2 ----------------------------------------------------------------

struct Pattern2Case {
    int32_t difficulty;
    int fanPeriod;
    double fanSpeed;
    int split;  // small bullets this far either side of each fan bullet; 0: none
    int minePeriod;
    std::vector<int> mineOffsets;
    int launchTurn;
};

class MidBoss5Pattern2Test : public MidBoss5Test, public ::testing::WithParamInterface<Pattern2Case> {};

// Standing where the drift left it: a fan from GC swinging about 110
// degrees, and arcs of Mines about a point 80 px left of and 64 px below
// the centre, their middle turning between 135 and 160 degrees.
TEST_P(MidBoss5Pattern2Test, ASwingingFanAndArcsOfMines) {
    const Pattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 430);
    SpawnMidBoss5();
    RunTo(UpdateOfAttack1(860));
    const int first = UpdateOfAttack1(861);
    std::set<int32_t> seenMines;
    for (Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == EnemyTypeMine) seenMines.insert(e.serial);
    int fans = 0, arcs = 0;
    for (int call = 0; call <= 738; ++call) {
        Run(1);
        const int u = first + call;
        const Point at = Centre(u);
        std::vector<BulletSpawnRecord> fan = OwnBullets(u);
        const bool fanCall = call % c.fanPeriod == 0;
        ASSERT_EQ(static_cast<int>(fan.size()), fanCall ? (c.split > 0 ? 15 : 5) : 0) << "call " << call;
        if (fanCall) {
            const double swing = 30 * GetSinDegrees(15 * fans);
            for (size_t i = 0; i < fan.size(); ++i) {
                const int o = -40 + 20 * static_cast<int>(c.split > 0 ? i / 3 : i);
                const int side = c.split > 0 ? static_cast<int>(i % 3) - 1 : 0;
                EXPECT_EQ(fan[i].kind, side == 0 ? EnemyBulletKindLargeB : EnemyBulletKindSmall);
                EXPECT_DOUBLE_EQ(fan[i].x, at.x - 80);
                EXPECT_DOUBLE_EQ(fan[i].y, at.y + 16);
                EXPECT_EQ(fan[i].angle, 110 + o + swing + c.split * side) << "fan " << fans << " bullet " << i;
                EXPECT_EQ(fan[i].speed, c.fanSpeed);
            }
            fans += 1;
        }
        // The Mines of this frame, in slot order, not yet updated (their
        // slots lie below the mid-boss's).
        std::vector<const Enemy*> mines;
        for (const Enemy& e : enemyPool)
            if (e.active == 1 && e.enemyType == EnemyTypeMine && seenMines.insert(e.serial).second) mines.push_back(&e);
        const bool mineCall = call % c.minePeriod == 0;
        ASSERT_EQ(mines.size(), mineCall ? c.mineOffsets.size() : 0u) << "call " << call;
        if (!mineCall) continue;
        for (size_t i = 0; i < mines.size(); ++i) {
            const int a = 135 + c.mineOffsets[i] + 25 * (arcs % 2);
            EXPECT_EQ(mines[i]->variant, a + c.launchTurn) << "arc " << arcs;
            EXPECT_NEAR(mines[i]->posX + 24, at.x - 80 + 64 * GetCosDegrees(a), 1e-9);
            EXPECT_NEAR(mines[i]->posY + 24, at.y + 64 + 64 * GetSinDegrees(a), 1e-9);
            EXPECT_EQ(mines[i]->moveState, 0);
        }
        arcs += 1;
    }
    EXPECT_EQ(arcs, 720 / c.minePeriod + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss5Pattern2Test,
    ::testing::Values(Pattern2Case{DifficultyHeaven, 40, 3.0, 0, 120, {-30, 0, 30}, 0},
                      Pattern2Case{DifficultyOriginal, 20, 5.0, 0, 90, {-30, -15, 0, 15, 30}, 0},
                      Pattern2Case{DifficultyHell, 20, 2.5, 5, 90, {-30, -15, 0, 15, 30}, 10},
                      // DOOM too: each Mine heads 10 degrees past its place on the arc.
                      Pattern2Case{DifficultyDoom, 20, 2.5, 5, 90, {-30, -15, 0, 15, 30}, 10}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// A Mine launched on HELL flies out on its heading, 10 degrees past the
// direction of its place from the arc's centre.
TEST_F(MidBoss5Test, HellMinesFlyTenDegreesPastTheirPlaceOnTheArc) {
    SetDifficulty(DifficultyDoom);
    SpawnMidBoss5();
    RunTo(UpdateOfAttack1(861));
    std::vector<Enemy*> mines;
    for (Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == EnemyTypeMine) mines.push_back(&e);
    ASSERT_EQ(mines.size(), 5u);
    const Point arcCentre = {body->centerX - 80, body->centerY + 64};
    std::vector<Point> start;
    for (Enemy* m : mines) start.push_back({m->posX, m->posY});
    Run(30);
    for (size_t i = 0; i < mines.size(); ++i) {
        const double place = GetAngleToward(start[i].x + 24, start[i].y + 24, arcCentre.x, arcCentre.y);
        const double flight = GetAngleToward(mines[i]->posX, mines[i]->posY, start[i].x, start[i].y);
        EXPECT_NEAR(GetDifference(flight, place), 10, 1e-6) << "mine " << i;
    }
}

// ---- Pattern 3 ----------------------------------------------------------------

struct Pattern3Case {
    int32_t difficulty;
    int directions, turn;
    std::vector<double> speeds;  // per direction, + shotCounter / divisor
    double divisor;
};

class MidBoss5Pattern3Test : public MidBoss5Test, public ::testing::WithParamInterface<Pattern3Case> {};

// Back home: turning rings from GS every 4th call, three in every five.
TEST_P(MidBoss5Pattern3Test, TurningRingsFromGS) {
    const Pattern3Case& c = GetParam();
    SetDifficulty(c.difficulty);
    SpawnMidBoss5();
    RunTo(UpdateOfAttack1(2000));
    const int first = UpdateOfAttack1(1761);
    std::vector<int> expected;
    for (int call = 0; call <= 238; call += 4)
        if (call / 4 % 5 < 3) expected.push_back(first + call);
    ASSERT_EQ(OwnFiringUpdates(first - 100, updatesRun), expected);
    for (int u : expected) {
        const int frame = (u - first) / 4;  // firing frames so far, A
        const int s = frame % 5;
        std::vector<BulletSpawnRecord> ring = OwnBullets(u);
        const int perDirection = static_cast<int>(c.speeds.size());
        ASSERT_EQ(static_cast<int>(ring.size()), c.directions * perDirection);
        const Point at = Centre(u);
        for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
            EXPECT_EQ(ring[i].kind, EnemyBulletKindMediumOrientedB);
            EXPECT_DOUBLE_EQ(ring[i].x, at.x - 56);
            EXPECT_DOUBLE_EQ(ring[i].y, at.y + 24);
            EXPECT_NEAR(ring[i].angle, -180 + (360 / c.directions) * (i / perDirection) + c.turn * frame, 1e-9);
            EXPECT_DOUBLE_EQ(ring[i].speed, s / c.divisor + c.speeds[i % perDirection]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MidBoss5Pattern3Test,
                         ::testing::Values(Pattern3Case{DifficultyHeaven, 12, 5, {2.8}, 2},
                                           Pattern3Case{DifficultyOriginal, 18, 5, {4.8}, 2},
                                           Pattern3Case{DifficultyHell, 18, 3, {3.0, 2.6}, 5},
                                           Pattern3Case{DifficultyDoom, 18, 3, {3.0, 2.6}, 5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// ---- The break -------------------------------------------------------------------

// On its first frame everything else in enemyPool goes with its rewards (the
// Mines, and a craft not yet on screen too), the bar's bonus is paid, the
// explosions go up and the craft takes its wounded form; home again, attack
// 2 begins.
TEST_F(MidBoss5Test, TheBreakLeavesItAloneInTheFieldAndFliesHome) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(100, 430);
    Enemy& e = SpawnMidBoss5();
    RunTo(UpdateOfAttack1(870));  // its first arc of Mines is out
    int mines = 0;
    for (const Enemy& m : enemyPool) mines += m.active == 1 && m.enemyType == EnemyTypeMine;
    ASSERT_EQ(mines, 5);
    SpawnOne(150, 200, EnemyTypeWeavingFighter);
    SpawnOne(400, 20, EnemyTypeSideSweepCraft, 1);  // still off the field
    Run(2);
    const int32_t scoreBefore = player.score;
    const double homeX = e.homeX, homeY = e.homeY;
    e.phaseHitPoints[0] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseBreak1);
    ClearLogs();
    Run(1);
    EXPECT_EQ(CountLiveEnemies(), 1);
    EXPECT_EQ(enemyPool[e.slotIndex].active, 1);
    EXPECT_EQ(e.bodyForm, 1);
    EXPECT_EQ(e.moveState, 1);
    // Items: 5 x 1 large from the Mines, 4 from the fighter, 6 from the craft.
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 5);
    EXPECT_EQ(CountLiveItems(ItemKindScore), 4 + 6);
    EXPECT_EQ(player.score, scoreBefore + 5 * 480 + 600 + 1920 + 34000 * 3);
    // The fighter's death shot on HELL, the only bullets of the frame.
    EXPECT_EQ(Bullets().size(), 3u);
    EXPECT_EQ(SoundUpdates(SoundEffectEnemyExplosion).back(), updatesRun);
    // The break's own explosions come last: a flash, the nine pairs (one
    // GetRandom(30) each) and the pod.
    ASSERT_GE(RandomDraws().size(), 9u);
    EXPECT_EQ(std::vector<int32_t>(RandomDraws().end() - 9, RandomDraws().end()), std::vector<int32_t>(9, 30));
    std::vector<EffectSpawnRecord> own(Effects().end() - 20, Effects().end());
    EXPECT_EQ(own[0].kind, EffectKindShotHitD);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(own[i].kind, EffectKindLargeExplosion);
    EXPECT_NEAR(own[19].x, e.centerX - 80, 1e-9);
    EXPECT_NEAR(own[19].y, e.centerY + 64, 1e-9);
    // Home again, it goes on to attack 2 on the frame it arrives.
    const int attack2 = RunUntil([&] { return e.phase == EnemyPhaseAttack2; }, 300);
    ASSERT_GT(attack2, 0);
    EXPECT_EQ(e.posX, homeX);
    EXPECT_EQ(e.posY, homeY);
    EXPECT_EQ(e.moveState, 2);
    EXPECT_EQ(e.phaseTimer, 0);
}

// ---- Time limits ---------------------------------------------------------------

// Each bar has 3200 frames; one that runs out still breaks or kills, but
// pays no bonus, starts no cancel and, after the second, drops no items; the
// stage goes on with its second part all the same.
TEST_F(MidBoss5Test, BarsThatRunOutPayNothingAndStillSwitchTheStage) {
    Enemy& e = SpawnMidBoss5();
    stageState.stage = 5;
    const int32_t scoreBefore = player.score;
    RunTo(kFadeUpdates + 3199);
    EXPECT_EQ(e.phaseHitPoints[0], 34000);
    EXPECT_EQ(e.timedOut, 0);
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    EXPECT_EQ(e.phaseHitPoints[0], 0);
    EXPECT_EQ(e.timedOut, 1);
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseBreak1);
    // The Mines still out go with the break and pay as usual; the bar does not.
    int mines = 0;
    for (const Enemy& m : enemyPool) mines += m.active == 1 && m.enemyType == EnemyTypeMine;
    EXPECT_GT(mines, 0);
    Run(1);  // the break's first frame
    EXPECT_EQ(e.timedOut, 0);
    EXPECT_EQ(CountLiveCancels(), 0);
    EXPECT_EQ(player.score, scoreBefore + mines * 160 * 3);
    const int32_t scoreAfterBreak = player.score;
    const int itemsAfterBreak = CountLiveItems(ItemKindLargeScore);
    const int attack2 = RunUntil([&] { return e.phase == EnemyPhaseAttack2; }, 300);
    ASSERT_GT(attack2, 0);
    RunTo(attack2 + 3199);
    EXPECT_EQ(e.phaseHitPoints[1], 24000);
    Run(1);
    EXPECT_EQ(e.phase, EnemyPhaseAttack2);
    EXPECT_EQ(e.phaseHitPoints[1], 0);
    Run(2);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    EXPECT_EQ(e.timedOut, 1);
    const int killed = RunUntil([&] { return e.active == 0; }, 300);
    ASSERT_GT(killed, 0);
    EXPECT_EQ(player.score, scoreAfterBreak);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), itemsAfterBreak);
    EXPECT_EQ(CountLiveCancels(), 0);
    EXPECT_EQ(stageState.stage5Part, 1);
    EXPECT_EQ(stageState.stageFrame, 0);
    EXPECT_EQ(stageState.backgroundMode, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
    EXPECT_EQ(stageState.midBossKilled, 0);
}

// ---- Death ------------------------------------------------------------------------

// Frozen where it is: the music stops, the last bar's bonus is paid, 80
// explosions on the even frames below 160, a flash at 180 and the kill at
// 200 with its 32 items (33 on the ring), and stage 5 goes on with its
// second part.
TEST_F(MidBoss5Test, DiesFrozenWithTheMusicStoppedAndStartsTheSecondPart) {
    SetDifficulty(DifficultyOriginal);
    Enemy& e = SpawnMidBoss5();
    RunTo(200);
    BreakBar1(false);
    Run(50);
    e.phaseHitPoints[1] = 0;
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    const int32_t scoreBefore = player.score;
    ClearLogs();
    const int death = updatesRun + 1;  // its phase timer 0
    Run(1);
    EXPECT_EQ(MusicStopUpdates(), std::vector<int>{death});
    EXPECT_EQ(e.intangible, 1);
    EXPECT_EQ(player.score, scoreBefore + 24000 * 3);
    EXPECT_EQ(CountLiveCancels(240), 1);
    Run(1);
    const double x = e.posX, y = e.posY;
    const int killed = RunUntil([&] { return e.active == 0; }, 300);
    EXPECT_EQ(killed, death + 200);
    for (int u = death + 1; u < killed; ++u) {
        EXPECT_EQ(BodyAfter(u).posX, x);
        EXPECT_EQ(BodyAfter(u).posY, y);
    }
    // The scatter reaches 100 px across and 150 down: five draws an explosion.
    std::vector<int32_t> expectedDraws;
    for (int k = 0; k < 80; ++k) expectedDraws.insert(expectedDraws.end(), {100, 100, 150, 150, 360});
    std::vector<int32_t> draws(RandomDraws().begin(), RandomDraws().begin() + std::min<size_t>(400, RandomDraws().size()));
    EXPECT_EQ(draws, expectedDraws);
    int large = 0, flash = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.update >= killed) continue;
        large += fx.kind == EffectKindLargeExplosion;
        if (fx.kind == EffectKindWhiteFlash) {
            flash += 1;
            EXPECT_EQ(fx.update, death + 180);
        }
    }
    EXPECT_EQ(large, 80);
    EXPECT_EQ(flash, 1);
    std::vector<int> booms;
    for (int u : SoundUpdates(SoundEffectEnemyExplosion))
        if (u >= death && u < killed) booms.push_back(u);
    EXPECT_EQ(booms.size(), 80u);
    EXPECT_EQ(booms.back(), death + 158);
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 33);
    EXPECT_EQ(stageState.stage5Part, 1);
    EXPECT_EQ(stageState.stageFrame, 0);
    EXPECT_EQ(stageState.backgroundMode, 1);
    EXPECT_EQ(stageState.scrollMode, 1);
}

// ---- Pattern 4 ----------------------------------------------------------------

struct Pattern4Case {
    int32_t difficulty;
    int fanPeriod;
    std::vector<int> fanOffsets;
    int fanBackwards;
    double fanSpeed;
    int spokePeriod;
    int spokesPerFrame;  // 3 turning by 9 a frame, or HELL's 9 on four of six
    double spokeSpeed;
    int noseBullets, pairBullets, sideBullets;
};

class MidBoss5Pattern4Test : public MidBoss5Test, public ::testing::WithParamInterface<Pattern4Case> {};

// Attack 2 from its phase timer 101: turning fans from GA, spokes from GB
// after 120 calls and aimed volleys after 240, the gun turning G0, GD, GC
// every twelve firing frames.
TEST_P(MidBoss5Pattern4Test, FansSpokesAndVolleysByTurns) {
    const Pattern4Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(230, 430);
    SpawnMidBoss5();
    RunTo(200);
    const int first = BreakBar1(false) + 1 + 101;
    ClearLogs();
    RunTo(first + 400);
    int fans = 0, spokeFrames = 0, volleyFrames = 0;
    for (int call = 0; call < 400; ++call) {
        const int u = first + call;
        const Point at = Centre(u);
        std::vector<BulletSpawnRecord> fan, spokes, volley;
        for (const BulletSpawnRecord& b : OwnBullets(u)) {
            if (b.kind == EnemyBulletKindMediumB) fan.push_back(b);
            else if (b.kind == EnemyBulletKindLargeB) spokes.push_back(b);
            else volley.push_back(b);
        }
        // Fans from GA, turning 8 degrees a fan.
        const bool fanCall = call % c.fanPeriod == 0;
        ASSERT_EQ(fan.size(), fanCall ? c.fanOffsets.size() * (1 + c.fanBackwards) : 0u) << "call " << call;
        if (fanCall) {
            for (size_t i = 0; i < fan.size(); ++i) {
                const int o = c.fanOffsets[i / (1 + c.fanBackwards)];
                const double back = c.fanBackwards == 1 && i % 2 == 1 ? 180 : 0;
                EXPECT_DOUBLE_EQ(fan[i].x, at.x + 40);
                EXPECT_DOUBLE_EQ(fan[i].y, at.y + 56);
                EXPECT_NEAR(fan[i].angle, o + back + 8 * fans, 1e-9);
                EXPECT_EQ(fan[i].speed, c.fanSpeed);
            }
            fans += 1;
        }
        // Spokes from GB.
        const bool spokeCall = call > 120 && call % c.spokePeriod == 0;
        if (!spokeCall) {
            ASSERT_TRUE(spokes.empty()) << "call " << call;
        } else {
            if (c.spokesPerFrame == 3) {
                ASSERT_EQ(spokes.size(), 3u);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(spokes[k].angle, 120 * k + 9 * spokeFrames, 1e-9);
            } else {
                const bool fires = spokeFrames % 6 < 4;
                ASSERT_EQ(spokes.size(), fires ? 9u : 0u) << "call " << call;
                for (size_t k = 0; k < spokes.size(); ++k)
                    EXPECT_NEAR(spokes[k].angle, 40 * static_cast<int>(k) + 3 * spokeFrames, 1e-9);
            }
            for (const BulletSpawnRecord& b : spokes) {
                EXPECT_DOUBLE_EQ(b.x, at.x - 48);
                EXPECT_DOUBLE_EQ(b.y, at.y - 48);
                EXPECT_EQ(b.speed, c.spokeSpeed);
            }
            spokeFrames += 1;
        }
        // Volleys: the gun turns every twelve firing frames; five of them fire.
        const bool volleyCall = call > 240 && call % 4 == 0;
        if (!volleyCall) {
            ASSERT_TRUE(volley.empty()) << "call " << call;
            continue;
        }
        const int gun = volleyFrames / 12 % 3;
        const int v = volleyFrames % 12;
        const int expectedCount = v >= 5 ? 0 : gun == 0 ? c.noseBullets : gun == 1 ? c.pairBullets : c.sideBullets;
        ASSERT_EQ(static_cast<int>(volley.size()), expectedCount) << "call " << call;
        for (const BulletSpawnRecord& b : volley) {
            switch (gun) {
                case 0:
                    EXPECT_EQ(b.kind, EnemyBulletKindLargeOrientedA);
                    EXPECT_DOUBLE_EQ(b.x, at.x);
                    EXPECT_DOUBLE_EQ(b.y, at.y + 20);
                    break;
                case 1:
                    EXPECT_EQ(b.kind, EnemyBulletKindMediumOrientedB);
                    EXPECT_TRUE(b.x == at.x + 56 || b.x == at.x + 72);
                    EXPECT_DOUBLE_EQ(b.y, at.y - 20);
                    break;
                default:
                    EXPECT_EQ(b.kind, EnemyBulletKindLargeA);
                    EXPECT_DOUBLE_EQ(b.x, at.x - 80);
                    EXPECT_DOUBLE_EQ(b.y, at.y + 16);
                    break;
            }
        }
        volleyFrames += 1;
    }
    EXPECT_GE(volleyFrames, 36);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MidBoss5Pattern4Test,
    ::testing::Values(Pattern4Case{DifficultyHeaven, 20, {-60, -30, 0, 30}, 0, 2.2, 15, 3, 3.6, 1, 2, 3},
                      Pattern4Case{DifficultyOriginal, 10, {-60, -40, -20, 0, 20, 40}, 0, 4.2, 8, 3, 5.6, 1, 2, 3},
                      Pattern4Case{DifficultyHell, 10, {-60, -48, -36, -24, -12, 0, 12, 24, 36, 48}, 1, 3.0, 3, 9, 3.4,
                                   9, 6, 5},
                      Pattern4Case{DifficultyDoom, 10, {-60, -48, -36, -24, -12, 0, 12, 24, 36, 48}, 1, 3.0, 3, 9, 3.4,
                                   9, 6, 5}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

// The volleys' aims and speeds on HELL: G0 two fans, GD three pairs, GC a
// fan whose speed rises with each firing frame; each gun aims once, at the
// first frame of its turn, from its own aim point.
TEST_F(MidBoss5Test, HellVolleysAimOnceATurnFromEachGunsAimPoint) {
    SetDifficulty(DifficultyHell);
    PlacePlayer(230, 430);
    SpawnMidBoss5();
    RunTo(200);
    const int first = BreakBar1(false) + 1 + 101;
    ClearLogs();
    RunTo(first + 245 + 4 * 36);
    struct Turn {
        int gun;
        double aimX, aimY;
    };
    for (Turn turn : {Turn{0, 0, 20}, Turn{1, 64, -20}, Turn{2, -80, -16}}) {
        const int start = first + 244 + 4 * 12 * turn.gun;
        const Point at = Centre(start);
        const double aim = GetAngleToPlayer(at.x + turn.aimX, at.y + turn.aimY);
        for (int v = 0; v < 5; ++v) {
            std::vector<BulletSpawnRecord> volley;
            for (const BulletSpawnRecord& b : OwnBullets(start + 4 * v))
                if (b.kind != EnemyBulletKindMediumB && b.kind != EnemyBulletKindLargeB) volley.push_back(b);
            std::vector<double> offsets, speeds;
            switch (turn.gun) {
                case 0:
                    offsets = {-40, -20, 0, 20, 40, -30, -10, 10, 30};
                    speeds = {3.5, 3.5, 3.5, 3.5, 3.5, 3.2, 3.2, 3.2, 3.2};
                    break;
                case 1:
                    offsets = {-3, -3, 0, 0, 3, 3};
                    speeds = std::vector<double>(6, 4.0);
                    break;
                default:
                    offsets = {-30, -15, 0, 15, 30};
                    speeds = std::vector<double>(5, v / 2.0 + 3.5);
                    break;
            }
            ASSERT_EQ(volley.size(), offsets.size()) << "gun " << turn.gun << " frame " << v;
            for (size_t i = 0; i < volley.size(); ++i) {
                EXPECT_NEAR(volley[i].angle, aim + offsets[i], 1e-9) << "gun " << turn.gun << " frame " << v;
                EXPECT_DOUBLE_EQ(volley[i].speed, speeds[i]);
            }
        }
    }
}

}  // namespace
