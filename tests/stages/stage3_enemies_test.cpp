// The stage-3 enemies: their flight, their fire gates and every fire
// pattern on HEAVEN, ORIGINAL and HELL (DOOM firing HELL's), the
// SwoopFighter's death shot and the battleship's death sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/effects.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "support/behavior_fixture.h"
#include "support/enemy_fixture.h"

namespace {

// The difficulty is used directly as an index, so this array's order has to follow the values of
// the Difficulty constants, Heaven first.
std::string LevelName(int32_t difficulty) {
    const char* names[] = {"Heaven", "Original", "Hell", "Doom"};
    return names[difficulty];
}

// Plain coordinates: a recorded centre of the body, or a gun position worked out from one.
struct Point {
    double x, y;
};

// One enemy followed update by update: where its centre was after each,
// which is where its guns fired from in that update.
class Stage3EnemyTest : public BehaviorTest {
protected:
    // Keeps a pointer to the new enemy in body. Run, Hold and the recorders all follow that one
    // enemy, so Spawn must come before any of them.
    Enemy& Spawn(double x, double y, int32_t type, int32_t variant = 0) {
        body = &SpawnOne(x, y, type, variant);
        return *body;
    }
    // Records are cumulative over every call, so update numbers count from the first Run after
    // Spawn. Entry u - 1 holds the state after update u.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            if (held) {
                // Put back where it was, so that its move lands it on the same spot.
                body->posX = heldX - body->velX;
                body->posY = heldY - body->velY;
            }
            // Runs a single update at a time, so that the hold correction and the recording fall
            // between every pair of updates.
            RunUpdates(1);
            // Recorded after the update, so CentreAt(u) is where the guns fired from during update
            // u.
            centres.push_back({body->centerX, body->centerY});
            moveTimers.push_back(body->moveTimer);
        }
    }
    // Keeps the body on its present spot from the next update on.
    void Hold() {
        // Takes effect in the next Run iteration. It stays on until held is cleared by hand, as
        // the screen-y-340 test does.
        held = true;
        heldX = body->posX;
        heldY = body->posY;
    }
    // Both lookups take a 1-based update number. at() throws for update 0 or for one not yet run,
    // so a bad index fails the test loudly.
    Point CentreAt(int update) const { return centres.at(update - 1); }
    int MoveTimerAfter(int update) const { return moveTimers.at(update - 1); }
    int CountBullets(int32_t kind) const {
        int n = 0;
        for (const BulletSpawnRecord& b : Bullets()) n += b.kind == kind;
        return n;
    }
    // Counts only items active right now. It is a snapshot, so the death test takes the difference
    // across one update to get that frame's drops.
    int CountLiveItems(int32_t kind) const {
        int n = 0;
        for (const Item& item : itemPool) n += item.active == 1 && item.itemKind == kind;
        return n;
    }
    // Null until Spawn.
    Enemy* body = nullptr;
    // Grows by one entry per update. See CentreAt for how it is indexed.
    std::vector<Point> centres;
    std::vector<int> moveTimers;
    // With held set, Run rewinds the position by one velocity step before each update.
    bool held = false;
    double heldX = 0, heldY = 0;
};

// Position and speed must match exactly. The angle gets a 1e-9 tolerance because it is an aim plus
// offsets, and the sum can round differently. `what` labels the failing bullet.
void ExpectBullet(const BulletSpawnRecord& b, int32_t kind, double x, double y, double angle, double speed,
                  const std::string& what) {
    EXPECT_EQ(b.kind, kind) << what;
    EXPECT_DOUBLE_EQ(b.x, x) << what;
    EXPECT_DOUBLE_EQ(b.y, y) << what;
    EXPECT_NEAR(b.angle, angle, 1e-9) << what;
    EXPECT_DOUBLE_EQ(b.speed, speed) << what;
}

// ---- TwinGunCraft ------------------------------------------------------------------

struct TwinGunCase {
    int32_t difficulty;
    // shots is how many ticks of a volley fire; volleyTicks is the volley's full length in ticks,
    // silent ones included. Ticks fall 5 updates apart.
    int shots, volleyTicks;
    int fan;                        // bullets per gun and tick, in both kinds of volley
    // Sweep bullets leave at sweepSpeed + sweepPerShot·s. Example: ORIGINAL's shot 4 is 4.0 +
    // 0.5·4 = 6.0.
    double sweepSpeed, sweepPerShot;
    double aimSpeed;                // + s/2
    // The cadence is every 5 updates from 3. 143 = 3 + 5·28 is ORIGINAL's last tick of its fourth
    // volley (ticks 24–28); HEAVEN's 158 = 3 + 5·31 is its second tick of volley 3 (ticks 30–32).
    int lastFiringUpdate;           // of the craft flying freely from playfield y -40
};

class TwinGunCraftTest : public Stage3EnemyTest, public ::testing::WithParamInterface<TwinGunCase> {};

// Its own flight ends its fire long before the eighth volley: only its
// gate, screen y 190, stops it. On screen from update 2, it calls its
// pattern from update 3.
TEST_P(TwinGunCraftTest, FiresUntilItsCentrePassesScreenY190) {
    const TwinGunCase& c = GetParam();
    SetDifficulty(c.difficulty);
    Enemy& e = Spawn(170, -40, EnemyTypeTwinGunCraft);
    // 300 updates run far past every lastFiringUpdate, so back() also shows that no later fire
    // occurs.
    Run(300);
    ASSERT_FALSE(Bullets().empty());
    EXPECT_EQ(FiringUpdates().front(), 3);
    EXPECT_EQ(FiringUpdates().back(), c.lastFiringUpdate);
    // Its vertical speed is unchanged after 300 updates, exactly 1.2, and it has no sideways
    // motion.
    EXPECT_EQ(e.velY, 1.2);
    EXPECT_EQ(e.velX, 0);
}

// Held inside its gate it fires its eight volleys, sweeps and aimed pairs
// by turns, and falls silent.
TEST_P(TwinGunCraftTest, EightVolleysOfSweepsAndAimedShotsThenSilence) {
    const TwinGunCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 420);
    Spawn(150, 60, EnemyTypeTwinGunCraft);
    // One free update first; Hold then pins it, so every centre from update 2 on is the same
    // point.
    Run(1);
    Hold();
    // Eight volleys of volleyTicks ticks, 5 updates each, plus 100 updates to show silence.
    // ORIGINAL: 8·8·5 + 100 = 420 updates.
    Run(8 * c.volleyTicks * 5 + 100);
    const Point at = CentreAt(2);
    // The guns sit 28 px either side of the centre. Neither the craft nor the player moves, so one
    // aim per gun serves every aimed volley.
    const double leftAim = GetAngleToPlayer(at.x - 28, at.y);
    const double rightAim = GetAngleToPlayer(at.x + 28, at.y);
    std::vector<int> expected;
    for (int v = 0; v < 8; ++v)
        for (int s = 0; s < c.shots; ++s) expected.push_back(2 + 5 * (v * c.volleyTicks + s));
    ASSERT_EQ(FiringUpdates(), expected);
    for (int u : expected) {
        // Inverts that formula: k is the tick index, v the volley and s the shot within it.
        const int k = (u - 2) / 5, v = k / c.volleyTicks, s = k % c.volleyTicks;
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(u);
        // fan bullets from each gun per tick, in the order left, right, left, right.
        ASSERT_EQ(static_cast<int>(tick.size()), 2 * c.fan) << u;
        for (int i = 0; i < 2 * c.fan; ++i) {
            const bool left = i % 2 == 0;
            // The fan spreads 12 degrees in sweep volleys and 20 in aimed ones.
            const int step = v % 2 == 0 ? 12 : 20;
            // Centres the fan on the gun's direction. With fan 5 and step 12 the offsets are -24,
            // -12, 0, 12, 24; with fan 1 the offset is 0.
            const double o = (i / 2 - c.fan / 2) * step;
            const std::string what = "volley " + std::to_string(v) + " shot " + std::to_string(s) + " bullet " +
                                     std::to_string(i);
            if (v % 2 == 0) {
                // In even volleys the left gun sweeps from 85 and the right from 95, turning 12
                // degrees toward each other per shot. At shot 2 they point at 109 and 71.
                ExpectBullet(tick[i], EnemyBulletKindLargeOrientedA, at.x + (left ? -28 : 28), at.y,
                             (left ? 85 + 12 * s : 95 - 12 * s) + o, c.sweepSpeed + c.sweepPerShot * s, what);
            } else {
                // Odd volleys aim from each gun and speed up by half per shot. HELL's shot 4
                // leaves at 3.0 + 2.0 = 5.0.
                ExpectBullet(tick[i], EnemyBulletKindMediumOrientedB, at.x + (left ? -28 : 28), at.y,
                             (left ? leftAim : rightAim) + o, c.aimSpeed + s / 2.0, what);
            }
        }
    }
}

// The DOOM row equals HELL's. Each test name is the level name.
INSTANTIATE_TEST_SUITE_P(Levels, TwinGunCraftTest,
                         ::testing::Values(TwinGunCase{DifficultyHeaven, 3, 10, 1, 2.0, 0.5, 3.0, 158},
                                           TwinGunCase{DifficultyOriginal, 5, 8, 1, 4.0, 0.5, 5.0, 143},
                                           TwinGunCase{DifficultyHell, 5, 8, 5, 3.2, 0.25, 3.0, 143},
                                           TwinGunCase{DifficultyDoom, 5, 8, 5, 3.2, 0.25, 3.0, 143}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// Each volley aims where the player was at its first tick.
TEST_F(Stage3EnemyTest, TheTwinGunCraftsAimedVolleyKeepsTheAimOfItsFirstTick) {
    PlacePlayer(200, 420);
    Spawn(150, 60, EnemyTypeTwinGunCraft);
    // One free update, then pinned. Run(41) brings the total to update 42, the first tick of
    // volley 1, which fires with the player still at x 200.
    Run(1);
    Hold();
    // Volley 1 starts on the ORIGINAL craft's ninth tick, update 42.
    Run(41);
    const Point at = CentreAt(2);
    const double aim = GetAngleToPlayer(at.x - 28, at.y);
    // Moved before the next tick. Update 47 is volley 1's second tick.
    PlacePlayer(400, 420);
    Run(5);
    // A fan of 1 gives one bullet per gun; index 0 is the left gun's.
    ASSERT_EQ(BulletsOfUpdate(47).size(), 2u);
    EXPECT_NEAR(BulletsOfUpdate(42).at(0).angle, aim, 1e-9);
    EXPECT_NEAR(BulletsOfUpdate(47).at(0).angle, aim, 1e-9);
}

// ---- SwoopFighter -----------------------------------------------------------------

struct SwoopFlightCase {
    int32_t variant;
    // Heading is 90 + sign·(moveTimer − 30) once moveTimer exceeds 30.
    int sign;  // its turn after the first 30 frames: +1 to the left, -1 to the right
};

class SwoopFighterFlightTest : public Stage3EnemyTest, public ::testing::WithParamInterface<SwoopFlightCase> {};

TEST_P(SwoopFighterFlightTest, DivesFor31FramesThenLoopsForGood) {
    const SwoopFlightCase& c = GetParam();
    Enemy& e = Spawn(150, 40, EnemyTypeSwoopFighter, c.variant);
    // It leaves the field after about 125 frames.
    for (int u = 1; u <= 120; ++u) {
        Run(1);
        // ASSERT stops the loop at once if it has left, rather than checking a removed enemy.
        ASSERT_EQ(e.active, 1) << u;
        // moveTimer was u - 1 during update u.
        const double heading = 90 + c.sign * std::max(0, u - 1 - 30);
        ASSERT_EQ(e.heading, heading) << u;
        EXPECT_NEAR(e.velX, 3 * GetCosDegrees(heading), 1e-12) << u;
        EXPECT_NEAR(e.velY, 3 * GetSinDegrees(heading), 1e-12) << u;
    }
}

// Variant 0 turns right, variant 1 turns left.
INSTANTIATE_TEST_SUITE_P(Variants, SwoopFighterFlightTest,
                         ::testing::Values(SwoopFlightCase{0, -1}, SwoopFlightCase{1, 1}));

struct SwoopFireCase {
    int32_t difficulty;
    // Call numbers are update − 2, since the calls begin on update 2.
    std::vector<int> firingCalls;  // in its first 250 calls
    int bulletsPerShot;
    // Used only for single shots. The three-bullet fan has fixed speeds, which is why HELL and
    // DOOM carry 0.
    double speed;
};

class SwoopFighterFireTest : public Stage3EnemyTest, public ::testing::WithParamInterface<SwoopFireCase> {};

// Held still and far from the player, its calls run from update 2.
TEST_P(SwoopFighterFireTest, AimedShotsFromTheCentre) {
    const SwoopFireCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(320, 430);
    Spawn(150, 60, EnemyTypeSwoopFighter);
    Run(1);
    Hold();
    // Updates 2 to 251, which are calls 0 to 249.
    Run(250);
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - 2);
    EXPECT_EQ(calls, c.firingCalls);
    const Point at = CentreAt(2);
    // Both bodies are still, so one aim covers every shot.
    const double aim = GetAngleToPlayer(at.x, at.y);
    for (int u : FiringUpdates()) {
        std::vector<BulletSpawnRecord> shot = BulletsOfUpdate(u);
        ASSERT_EQ(static_cast<int>(shot.size()), c.bulletsPerShot);
        if (c.bulletsPerShot == 1) {
            ExpectBullet(shot[0], EnemyBulletKindMediumOrientedA, at.x, at.y, aim, c.speed, "one");
        } else {
            // Three bullets: the outer pair 3 degrees either side at 2.0, the middle one at 2.5.
            ExpectBullet(shot[0], EnemyBulletKindMediumOrientedA, at.x, at.y, aim - 3, 2.0, "left");
            ExpectBullet(shot[1], EnemyBulletKindMediumOrientedA, at.x, at.y, aim, 2.5, "middle");
            ExpectBullet(shot[2], EnemyBulletKindMediumOrientedA, at.x, at.y, aim + 3, 2.0, "right");
        }
    }
}

// HEAVEN fires pairs 5 calls apart every 100 calls, ORIGINAL every 60. HELL and DOOM fire a single
// three-bullet fan every 40 calls.
INSTANTIATE_TEST_SUITE_P(Levels, SwoopFighterFireTest,
                         ::testing::Values(SwoopFireCase{DifficultyHeaven, {0, 5, 100, 105, 200, 205}, 1, 2.5},
                                           SwoopFireCase{DifficultyOriginal, {0, 5, 60, 65, 120, 125, 180, 185, 240, 245},
                                                         1, 5.5},
                                           SwoopFireCase{DifficultyHell, {0, 40, 80, 120, 160, 200, 240}, 3, 0},
                                           SwoopFireCase{DifficultyDoom, {0, 40, 80, 120, 160, 200, 240}, 3, 0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// The second shot of a pair goes where the first went.
TEST_F(Stage3EnemyTest, TheSwoopFightersPairKeepsItsFirstAim) {
    PlacePlayer(320, 430);
    Spawn(150, 60, EnemyTypeSwoopFighter);
    Run(1);
    Hold();
    // Update 2 fires the pair's first shot with the player at x 320.
    Run(1);
    PlacePlayer(200, 430);
    // Through update 7, which is call 5, the pair's second shot.
    Run(5);
    ASSERT_EQ(FiringUpdates(), (std::vector<int>{2, 7}));
    // Exact equality: the second shot must carry the very same angle, not a fresh aim.
    EXPECT_EQ(BulletsOfUpdate(7).at(0).angle, BulletsOfUpdate(2).at(0).angle);
}

struct SwoopKillCase {
    const char* name;
    int32_t difficulty;
    double playerDistance;  // the player's sprite centre straight below its centre
    int deathShots;
};

class SwoopFighterKillTest : public Stage3EnemyTest, public ::testing::WithParamInterface<SwoopKillCase> {};

// Within 72 px (its width) it holds its fire, and its death shot too.
TEST_P(SwoopFighterKillTest, FiresItsDeathShotOnHellAndDoomUnlessThePlayerIsWithin72Px) {
    const SwoopKillCase& c = GetParam();
    SetDifficulty(c.difficulty);
    Enemy& e = Spawn(150, 60, EnemyTypeSwoopFighter);
    Run(1);
    Hold();
    // The sprite centre sits 4 px below the hit centre the fixture places.
    PlacePlayer(e.centerX, e.centerY + c.playerDistance - 4);
    // 100 updates is enough to set playerTooClose and to show fire or silence.
    Run(100);
    // The cases 71 and 73 bracket the 72 px threshold. 72 itself is not tested.
    const bool tooClose = c.playerDistance < 72;
    EXPECT_EQ(e.playerTooClose, tooClose ? 1 : 0);
    EXPECT_EQ(Bullets().empty(), tooClose);
    // The death shots leave from where it stood and aim at the player, so both are taken before
    // the kill.
    const Point at = {e.centerX, e.centerY};
    const double aim = GetAngleToPlayer(at.x, at.y);
    // Clears the logs so that only the kill update's records remain.
    ClearLogs();
    e.hitPoints = 0;
    Run(1);
    // Unlike the battleship, it is gone within the same update.
    ASSERT_EQ(e.active, 0);
    std::vector<BulletSpawnRecord> shots;
    // Keeps only the Small bullets, since its ordinary shots are MediumOrientedA.
    for (const BulletSpawnRecord& b : Bullets())
        if (b.kind == EnemyBulletKindSmall) shots.push_back(b);
    ASSERT_EQ(static_cast<int>(shots.size()), c.deathShots);
    for (int i = 0; i < c.deathShots; ++i)
        ExpectBullet(shots[i], EnemyBulletKindSmall, at.x, at.y, aim - 10 + 10 * i, 2.0, "death shot");
}

// OriginalFar shows the death shot belongs to HELL and DOOM only, even at 200 px.
INSTANTIATE_TEST_SUITE_P(Kills, SwoopFighterKillTest,
                         ::testing::Values(SwoopKillCase{"HellFar", DifficultyHell, 200, 3},
                                           SwoopKillCase{"DoomFar", DifficultyDoom, 200, 3},
                                           SwoopKillCase{"HellJustOutOfReach", DifficultyHell, 73, 3},
                                           SwoopKillCase{"HellWithin72", DifficultyHell, 71, 0},
                                           SwoopKillCase{"DoomClose", DifficultyDoom, 30, 0},
                                           SwoopKillCase{"OriginalFar", DifficultyOriginal, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- HeavyTank ------------------------------------------------------------------------

struct TankFlightCase {
    int32_t variant;
    // Crawl direction in degrees. At 330 it moves right and up by 0.5 against the ground; at 210
    // it moves left.
    double heading;
};

class HeavyTankFlightTest : public Stage3EnemyTest, public ::testing::WithParamInterface<TankFlightCase> {};

// It crawls at 1 px a frame over the ground, whose scroll it takes on in
// the frame the scroll changes.
TEST_P(HeavyTankFlightTest, ItsVerticalSpeedFollowsTheScrollInTheSameFrame) {
    const TankFlightCase& c = GetParam();
    Enemy& e = Spawn(150, 100, EnemyTypeHeavyTank, c.variant);
    // The scroll both rises and falls, and each value is checked after a single update.
    for (double scroll : {0.0, 0.5, 1.5, 0.25, 3.0}) {
        stageState.scrollSpeed = scroll;
        Run(1);
        EXPECT_EQ(e.driftVelY, scroll);
        EXPECT_NEAR(e.velX, GetCosDegrees(c.heading), 1e-12);
        // Crawl plus scroll. Variant 0 at scroll 1.5: −0.5 + 1.5 = 1.0.
        EXPECT_NEAR(e.velY, GetSinDegrees(c.heading) + scroll, 1e-12) << scroll;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, HeavyTankFlightTest,
                         ::testing::Values(TankFlightCase{0, 330}, TankFlightCase{1, 210}));

struct TankFireCase {
    int32_t difficulty, variant;
    // The turret fires on turretShots of every turretTicks ticks, one tick every 4 calls. A ring
    // has directions bullets and turns by turn degrees each turret volley.
    int turretShots, turretTicks, directions, turn;
    double turretSpeed;
    // Calls between side-gun salvos.
    int salvoPeriod;
    std::vector<double> salvoOffsets, salvoSpeeds;  // one bullet each, per layer
    // Each offset's bullet is repeated once per layer, each copy 0.2 faster than the last.
    int layers;
};

class HeavyTankFireTest : public Stage3EnemyTest, public ::testing::WithParamInterface<TankFireCase> {};

TEST_P(HeavyTankFireTest, TurretRingsAndSideGunSalvosByTurns) {
    const TankFireCase& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(300, 430);
    // Spawned on screen, so its fire is not held back the way the pending tank's is.
    Spawn(150, 150, EnemyTypeHeavyTank, c.variant);
    Run(1);
    Hold();
    // Covers calls 0, salvoPeriod and 2·salvoPeriod: three salvos. ORIGINAL runs 71 calls, with
    // salvos on 0, 35 and 70.
    const int calls = 2 * c.salvoPeriod + 1;
    Run(calls);
    // Mirrors the x offsets of the turret and the guns: variant 0 uses −1, variant 1 uses +1.
    const int g = c.variant == 0 ? -1 : 1;
    const Point at = CentreAt(2);
    int salvos = 0;
    for (int call = 0; call < calls; ++call) {
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(call + 2);
        std::vector<BulletSpawnRecord> turret, salvo;
        // Every bullet that is not MediumB counts toward the salvo.
        for (const BulletSpawnRecord& b : tick) (b.kind == EnemyBulletKindMediumB ? turret : salvo).push_back(b);
        // The turret.
        const int k = call / 4, v = k / c.turretTicks, s = k % c.turretTicks;
        const bool turretFires = call % 4 == 0 && s < c.turretShots;
        ASSERT_EQ(static_cast<int>(turret.size()), turretFires ? c.directions : 0) << "call " << call;
        for (int i = 0; i < static_cast<int>(turret.size()); ++i)
            ExpectBullet(turret[i], EnemyBulletKindMediumB, at.x + 8 * g, at.y - 56, 360.0 / c.directions * i + c.turn * v,
                         c.turretSpeed, "turret call " + std::to_string(call));
        // The side guns, A and B by turns, each aiming from itself.
        if (call % c.salvoPeriod != 0) {
            EXPECT_TRUE(salvo.empty()) << call;
            continue;
        }
        // Gun A fires first, then gun B, alternating.
        const Point gun = salvos % 2 == 0 ? Point{at.x - 80 * g, at.y - 16} : Point{at.x - 48 * g, at.y - 80};
        const double aim = GetAngleToPlayer(gun.x, gun.y);
        // HELL: 3 offsets × 4 layers = 12 bullets.
        ASSERT_EQ(salvo.size(), c.salvoOffsets.size() * c.layers) << call;
        int i = 0;
        // The offset is the outer loop and the layer the inner one. HELL's middle offset at layer
        // 3 goes 2.5 + 0.6 = 3.1.
        for (size_t o = 0; o < c.salvoOffsets.size(); ++o)
            for (int layer = 0; layer < c.layers; ++layer)
                ExpectBullet(salvo[i++], EnemyBulletKindMediumA, gun.x, gun.y, aim + c.salvoOffsets[o],
                             c.salvoSpeeds[o] + layer * 0.2, "salvo " + std::to_string(salvos));
        ++salvos;
    }
    EXPECT_EQ(salvos, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HeavyTankFireTest,
    ::testing::Values(TankFireCase{DifficultyHeaven, 0, 3, 8, 4, 30, 5.0, 60, {-5, 5}, {1.0, 1.0}, 1},
                      TankFireCase{DifficultyOriginal, 0, 4, 5, 4, 30, 5.0, 35, {-5, 0, 5}, {3.0, 3.5, 3.0}, 1},
                      TankFireCase{DifficultyOriginal, 1, 4, 5, 4, 30, 5.0, 35, {-5, 0, 5}, {3.0, 3.5, 3.0}, 1},
                      TankFireCase{DifficultyHell, 0, 4, 5, 12, 10, 3.0, 30, {-5, 0, 5}, {2.0, 2.5, 2.0}, 4},
                      TankFireCase{DifficultyDoom, 1, 4, 5, 12, 10, 3.0, 30, {-5, 0, 5}, {2.0, 2.5, 2.0}, 4}),
    [](const auto& info) { return LevelName(info.param.difficulty) + "Variant" + std::to_string(info.param.variant); });

TEST_F(Stage3EnemyTest, TheHeavyTankHoldsFireUntilOnScreen) {
    // The tank rides the scroll down from y −150, and 40 updates are not enough for it to appear.
    stageState.scrollSpeed = 1.0;
    Enemy& e = Spawn(150, -150, EnemyTypeHeavyTank, 0);
    Run(40);
    EXPECT_EQ(e.screenState, EnemyScreenStatePending);
    EXPECT_TRUE(Bullets().empty());
}

// ---- Stage3Battleship ----------------------------------------------------------------

class Stage3BattleshipTest : public Stage3EnemyTest {
protected:
    // Runs its entry; returns the update on which it began to sway (t = 0
    // then, so the sway's t is counted from the next update).
    int RunEntry(int32_t variant) {
        // It starts at y −96, at x 300 for variant 0 and x 0 for variant 1.
        Spawn(variant == 0 ? 300 : 0, -96, EnemyTypeStage3Battleship, variant);
        int arrived = 0;
        // The loop stops on the arrival update, so the update count stays equal to arrived.
        for (int u = 1; u <= 100 && arrived == 0; ++u) {
            Run(1);
            if (body->moveState == 2) arrived = u;
        }
        // If it never arrives, the test fails and 0 comes back.
        EXPECT_GT(arrived, 0) << "it never stopped";
        return arrived;
    }
};

class Stage3BattleshipEntryTest : public Stage3BattleshipTest, public ::testing::WithParamInterface<int32_t> {};

// Its first frame only takes it from phase 0 to 1; then the diagonal brake
// takes 60 frames and lowers it 171.1 px, and brings it about 183 px in
// from its side.
TEST_P(Stage3BattleshipEntryTest, EntersDiagonallyAndSwaysFromT1) {
    const int32_t variant = GetParam();
    const int arrived = RunEntry(variant);
    const Enemy& e = *body;
    // One update for phase 0 → 1, then 60 updates of braking.
    EXPECT_EQ(arrived, 61);
    EXPECT_EQ(e.velX, 0);
    // After update 1 its timer is still 0, and after update u it reads u − 1. This is why the
    // brake's steps run from update 2 to 60.
    EXPECT_EQ(MoveTimerAfter(1), 0);
    EXPECT_EQ(MoveTimerAfter(arrived - 1), arrived - 2);
    // The last step of the brake is left in its speed for one more move.
    EXPECT_NEAR(e.velY, -0.1, 1e-9);
    EXPECT_EQ(e.moveTimer, 1);  // t = 0 on arrival, then its step
    EXPECT_EQ(e.phase, EnemyPhaseAttack1);
    // The starting centre is 40 below the spawn y.
    EXPECT_NEAR(e.centerY - (-96 + 40), 171.1, 1e-9);
    // The starting centre x is 470 for variant 0 and 170 for variant 1. Variant 0 moves 182.9 px
    // left, variant 1 182.9 px right.
    EXPECT_NEAR((variant == 0 ? 470 : 170) - e.centerX, (variant == 0 ? 1 : -1) * 182.9, 1e-9);
    Run(1);
    // The sway's t = 1 gives speed 0.2 at 2·t = 2 degrees.
    EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees(2), 1e-12);
    EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(2), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Variants, Stage3BattleshipEntryTest, ::testing::Values(0, 1));

struct BattleshipPattern1Case {
    int32_t difficulty;
    int32_t kind;
    // 2 guns × offsets × speeds. ORIGINAL's 10, 30 and 50 mean 1, 3 and 5 speeds of 5 offsets.
    std::vector<int> bullets;  // of the three volleys
    std::vector<std::vector<double>> angles;  // per volley, the offsets of one gun's bullets of one speed
    std::vector<double> firstSpeeds;          // per volley, the first speed
};

class Stage3BattleshipPattern1Test : public Stage3BattleshipTest,
                                     public ::testing::WithParamInterface<BattleshipPattern1Case> {};

// Called from t 61 to 199, it fires on t 61, 101 and 141 only, each gun
// aiming from itself.
TEST_P(Stage3BattleshipPattern1Test, ExactlyThreeVolleysIn139Calls) {
    const BattleshipPattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 430);
    // t counts from the arrival update.
    const int start = RunEntry(0);
    Run(200);
    std::vector<int> firing;
    for (int u : FiringUpdates())
        if (u - start <= 200) firing.push_back(u - start);
    ASSERT_EQ(firing, (std::vector<int>{61, 101, 141}));
    for (int v = 0; v < 3; ++v) {
        const int u = start + firing[v];
        std::vector<BulletSpawnRecord> volley = BulletsOfUpdate(u);
        ASSERT_EQ(static_cast<int>(volley.size()), c.bullets[v]) << v;
        // The sway moves it, so each volley fires from its own centre. The guns sit ±56 px across
        // and 64 below the centre.
        const Point at = CentreAt(u);
        const double leftAim = GetAngleToPlayer(at.x - 56, at.y + 64);
        const double rightAim = GetAngleToPlayer(at.x + 56, at.y + 64);
        const std::vector<double>& offsets = c.angles[v];
        // Bullets come speed by speed. Within each speed come the offsets, and within each offset
        // the left gun, then the right.
        const int perSpeed = 2 * static_cast<int>(offsets.size());
        for (int i = 0; i < static_cast<int>(volley.size()); ++i) {
            const bool left = i % 2 == 0;
            const double o = offsets[(i % perSpeed) / 2];
            // Each speed group goes 0.5 faster. HEAVEN volley 1 has 18 bullets, 6 per speed, at
            // 1.83, 2.33 and 2.83.
            const double speed = c.firstSpeeds[v] + (i / perSpeed) / 2.0;
            ExpectBullet(volley[i], c.kind, at.x + (left ? -56 : 56), at.y + 64, (left ? leftAim : rightAim) + o, speed,
                         "volley " + std::to_string(v) + " bullet " + std::to_string(i));
        }
    }
}

// Five centres 30 degrees apart, each with 7 offsets 2 degrees apart: 35 offsets in all, from −66
// to 66. With two guns and one speed that makes HELL's 70.
std::vector<double> HellGrid() {
    std::vector<double> grid;
    for (int a = -60; a <= 60; a += 30)
        for (int b = -6; b <= 6; b += 2) grid.push_back(a + b);
    return grid;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Stage3BattleshipPattern1Test,
    ::testing::Values(
        BattleshipPattern1Case{DifficultyHeaven,
                               EnemyBulletKindLargeOrientedC,
                               {6, 18, 30},
                               {{-6, 0, 6}, {-40, 0, 40}, {-60, 0, 60}},
                               {1.5, 1.5 + 1.0 / 3, 1.5 + 2.0 / 3}},
        BattleshipPattern1Case{DifficultyOriginal,
                               EnemyBulletKindLargeOrientedC,
                               {10, 30, 50},
                               {{-6, -3, 0, 3, 6}, {-40, -20, 0, 20, 40}, {-60, -30, 0, 30, 60}},
                               {2.5, 3.0, 3.5}},
        BattleshipPattern1Case{DifficultyHell, EnemyBulletKindLargeOrientedA, {70, 70, 70},
                               {HellGrid(), HellGrid(), HellGrid()}, {2.5, 3.0, 3.5}},
        BattleshipPattern1Case{DifficultyDoom, EnemyBulletKindLargeOrientedA, {70, 70, 70},
                               {HellGrid(), HellGrid(), HellGrid()}, {2.5, 3.0, 3.5}}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

struct BattleshipPattern2Case {
    int32_t difficulty;
    // The aimed ring replaces the ring on its tick.
    int ringShots, ringBullets, aimedBullets;  // per gun
    double ringSpeed, aimedSpeed;
};

class Stage3BattleshipPattern2Test : public Stage3BattleshipTest,
                                     public ::testing::WithParamInterface<BattleshipPattern2Case> {};

// From t 201 to 799, ticks of 4 in volleys of 10: rings from both upper
// guns, every second volley turned by 10, and an aimed ring on the 7th tick.
TEST_P(Stage3BattleshipPattern2Test, RingsAndAnAimedRingEveryVolley) {
    const BattleshipPattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(280, 430);
    // Variant 1 here, whereas pattern 1 used variant 0.
    const int start = RunEntry(1);
    Run(850);
    int lastFiring = 0;
    for (int t = 201; t <= 850; ++t) {
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(start + t);
        // call counts from t 201. There is a tick every 4 calls, with 10 ticks to a volley.
        const int call = t - 201, k = call / 4, v = k / 10, s = k % 10;
        int expected = 0;
        if (t < 800 && call % 4 == 0 && s < c.ringShots) expected = 2 * c.ringBullets;
        // Set after the ring count, so s == 6 always yields the aimed count. For both rows that
        // tick is past the rings anyway.
        if (t < 800 && call % 4 == 0 && s == 6) expected = 2 * c.aimedBullets;
        ASSERT_EQ(static_cast<int>(tick.size()), expected) << "t " << t;
        if (expected == 0) continue;
        lastFiring = t;
        const Point at = CentreAt(start + t);
        const bool aimed = s == 6;
        const int n = aimed ? c.aimedBullets : c.ringBullets;
        for (int i = 0; i < 2 * n; ++i) {
            const bool left = i % 2 == 0;
            // The upper guns sit ±32 px across and 48 above the centre.
            const Point gun = {at.x + (left ? -32 : 32), at.y - 48};
            // Evenly spaced from −180: HEAVEN's 10-bullet ring is 36 degrees apart.
            const double a = -180 + 360.0 / n * (i / 2);
            // Only plain rings turn by 10, and only on odd volleys. The aimed ring is centred on
            // each gun's own aim.
            const double angle = aimed ? GetAngleToPlayer(gun.x, gun.y) + a : a + 10 * (v % 2);
            ExpectBullet(tick[i], aimed ? EnemyBulletKindLargeA : EnemyBulletKindMediumOrientedB, gun.x, gun.y, angle,
                         aimed ? c.aimedSpeed : c.ringSpeed, "t " + std::to_string(t));
        }
    }
    // t 799 is call 598, not a tick. The last aimed tick is call 584 (k 146, s 6), which is t 785.
    EXPECT_GT(lastFiring, 780);
}

// Only HEAVEN and ORIGINAL fire this ring pattern.
INSTANTIATE_TEST_SUITE_P(Levels, Stage3BattleshipPattern2Test,
                         ::testing::Values(BattleshipPattern2Case{DifficultyHeaven, 3, 10, 15, 3.0, 2.5},
                                           BattleshipPattern2Case{DifficultyOriginal, 5, 12, 18, 5.0, 5.5}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// HELL: every third call nine from each gun, the two streams turning apart
// by 15 degrees a tick.
TEST_F(Stage3BattleshipTest, TheHellPattern2StreamsTurnAgainstEachOther) {
    SetDifficulty(DifficultyHell);
    const int start = RunEntry(0);
    Run(850);
    const double offsets[] = {-10, -8, -6, -4, 0, 4, 6, 8, 10};
    // Symmetric: the fastest bullet, at 4.0, sits in the middle of each gun's nine.
    const double speeds[] = {2.0, 2.5, 3.0, 3.5, 4.0, 3.5, 3.0, 2.5, 2.0};
    int ticks = 0;
    for (int t = 201; t <= 850; ++t) {
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(start + t);
        const int call = t - 201;
        // Calls 0, 3, …, 597.
        const bool fires = t < 800 && call % 3 == 0;
        ASSERT_EQ(static_cast<int>(tick.size()), fires ? 18 : 0) << t;
        if (!fires) continue;
        const Point at = CentreAt(start + t);
        // theta is not wrapped to 360: at tick 199 it is 2985, so the expected angles are
        // unwrapped too.
        const double theta = 15.0 * ticks;
        for (int i = 0; i < 18; ++i) {
            const bool left = i % 2 == 0;
            ExpectBullet(tick[i], EnemyBulletKindLargeA, at.x + (left ? -32 : 32), at.y - 48,
                         (left ? -theta : theta) + offsets[i / 2], speeds[i / 2], "t " + std::to_string(t));
        }
        ++ticks;
    }
    EXPECT_EQ(ticks, 200);  // calls 0..597 of its 599
}

struct BattleshipDriftCase {
    int32_t variant;
    // It is added to velX from t 602 on.
    double drift;
};

class Stage3BattleshipDriftTest : public Stage3BattleshipTest, public ::testing::WithParamInterface<BattleshipDriftCase> {};

// After 600 frames of sway it drifts on the way it came in.
TEST_P(Stage3BattleshipDriftTest, DriftsOffAfterT600) {
    const BattleshipDriftCase& c = GetParam();
    const int start = RunEntry(c.variant);
    Enemy& e = *body;
    for (int t = 1; t <= 700; ++t) {
        Run(1);
        // Arrival leaves the timer at 1, so after t more updates it reads t + 1.
        ASSERT_EQ(MoveTimerAfter(start + t), t + 1);
        const double drift = t > 601 ? c.drift : 0.0;
        // The sway alone turns by 2 degrees per t.
        EXPECT_NEAR(e.velX, 0.2 * GetCosDegrees(2 * t) + drift, 1e-12) << t;
        EXPECT_NEAR(e.velY, 0.2 * GetSinDegrees(2 * t), 1e-12) << t;
    }
    // Variant 0 drifts at −0.5, the same way it braked in from x 300.
    EXPECT_EQ(e.driftVelX, c.drift);
}

INSTANTIATE_TEST_SUITE_P(Variants, Stage3BattleshipDriftTest,
                         ::testing::Values(BattleshipDriftCase{0, -0.5}, BattleshipDriftCase{1, 0.5}));

struct BattleshipDeathCase {
    const char* name;
    // It is placed directly on screen without RunEntry, so this count includes the entry's first
    // frames.
    int killedAfter;  // updates after its spawn
};

class Stage3BattleshipDeathTest : public Stage3BattleshipTest,
                                  public ::testing::WithParamInterface<BattleshipDeathCase> {};

// Killed before t 61 it never fires; the sinking runs whatever its
// movement: 90 frames, an item every 4th, an explosion every 2nd below 60.
TEST_P(Stage3BattleshipDeathTest, SinksFor90FramesAndNeverFiresWhenKilledBeforeT61) {
    SetDifficulty(DifficultyHell);
    // With no scroll, the 0.5 sinking speed is its own.
    stageState.scrollSpeed = 0;
    Enemy& e = Spawn(300, 100, EnemyTypeStage3Battleship, 0);
    Run(GetParam().killedAfter);
    const int32_t state = e.moveState;
    e.hitPoints = 0;
    // This update begins the death phase. No bullet is logged from spawn through the kill.
    Run(1);
    ASSERT_EQ(e.phase, EnemyPhaseDeath);
    EXPECT_TRUE(Bullets().empty());
    // Clears the logs so that everything after this point belongs to the sinking.
    ClearLogs();
    int killedOn = 0;
    int items = 0;
    // t is the death frame, starting from 0.
    for (int t = 0; t < 100 && killedOn == 0; ++t) {
        // Snapshots before the update, giving this frame's drops and draws by difference.
        const int itemsBefore = CountLiveItems(ItemKindScore);
        const int drawsBefore = static_cast<int>(RandomDraws().size());
        Run(1);
        if (e.active != 1) {
            killedOn = t;
            break;
        }
        EXPECT_EQ(e.intangible, 1);
        EXPECT_EQ(e.velX, 0);
        // Exact values: a fixed downward sink with no sideways motion.
        EXPECT_EQ(e.velY, 0.5);
        const int dropped = CountLiveItems(ItemKindScore) - itemsBefore;
        EXPECT_EQ(dropped, t % 4 == 0 ? 1 : 0) << t;
        items += dropped;
        // Only the draws made during this update.
        const std::vector<int32_t> draws(RandomDraws().begin() + drawsBefore, RandomDraws().end());
        if (t % 2 == 0 && t < 60) {
            // Each even frame below 60 makes exactly these five draws in this order; every other
            // frame makes none.
            EXPECT_EQ(draws, (std::vector<int32_t>{80, 80, 66, 66, 360})) << t;
        } else {
            EXPECT_TRUE(draws.empty()) << t;
        }
    }
    EXPECT_EQ(killedOn, 89);  // the 90th frame
    EXPECT_EQ(items, 23);     // t 0, 4, ..., 88
    // Large score items still active once the sinking has ended.
    EXPECT_EQ(CountLiveItems(ItemKindLargeScore), 20);
    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) explosions += fx.kind == EffectKindExplosion;
    // At least one per even frame from t 0 to 58: 30 frames.
    EXPECT_GE(explosions, 30);
    // Still no fire while it sinks.
    EXPECT_TRUE(Bullets().empty());
    RecordProperty("moveStateWhenKilled", state);
}

INSTANTIATE_TEST_SUITE_P(Moments, Stage3BattleshipDeathTest,
                         ::testing::Values(BattleshipDeathCase{"WhileBraking", 10}, BattleshipDeathCase{"AtT30", 90},
                                           BattleshipDeathCase{"AtT60", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- DropInCraft -----------------------------------------------------------------------

TEST_F(Stage3EnemyTest, TheDropInCraftDropsStandsForTwentyFramesAndDrifts) {
    PlacePlayer(320, 430);
    Enemy& e = Spawn(150, -80, EnemyTypeDropInCraft);
    int stand = 0, drift = 0;
    // Records the first update of each state: 1 is the stand, 2 the drift.
    for (int u = 1; u <= 200; ++u) {
        Run(1);
        if (stand == 0 && e.moveState == 1) stand = u;
        if (drift == 0 && e.moveState == 2) drift = u;
    }
    EXPECT_EQ(stand, 67);
    EXPECT_EQ(drift, 87);
    // 131 px down; it stands still where it stopped.
    EXPECT_NEAR(CentreAt(68).y - (-80 + 40), 131.34, 1e-6);
    // It does not move during the stand, from 68 to 87.
    EXPECT_EQ(CentreAt(68).y, CentreAt(87).y);
    // Pattern 1 on every frame of the stand: ticks of 3 from update 68.
    std::vector<int> firing = FiringUpdates();
    ASSERT_GE(firing.size(), 3u);
    EXPECT_EQ(firing[0], 68);
    EXPECT_EQ(firing[1], 71);
}

TEST_F(Stage3EnemyTest, TheDropInCraftsDriftStartsWithoutTheDrift) {
    Enemy& e = Spawn(150, -80, EnemyTypeDropInCraft);
    Run(88);  // the first drift frame is update 88
    // moveTimer continued from 1.
    EXPECT_NEAR(e.velX, 0.5 * GetCosDegrees(1), 1e-12);
    EXPECT_NEAR(e.velY, 0.1 * GetSinDegrees(1), 1e-12);
    Run(1);
    // The vertical drift of 0.5 joins on the second drift update.
    EXPECT_NEAR(e.velY, 0.1 * GetSinDegrees(2) + 0.5, 1e-12);
}

struct DropInPattern1Case {
    int32_t difficulty;
    int shots;
    // Offsets are listed gun by gun: index i/2 is shared by bullet i of the left gun and bullet i
    // of the right.
    std::vector<double> offsets;  // of one gun's bullets on shot s = 0, after its aim
    int flankGrows;               // 1: the outer pairs open by one degree a shot
    double speed;
};

class DropInCraftPattern1Test : public Stage3EnemyTest, public ::testing::WithParamInterface<DropInPattern1Case> {};

// Ticks of 3 over the 20 frames of the stand, aimed at the first tick.
TEST_P(DropInCraftPattern1Test, AimedFansFromBothGunsWhileItStands) {
    const DropInPattern1Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 430);
    Spawn(150, -80, EnemyTypeDropInCraft);
    // Through update 68, its first tick, with the player at x 250.
    Run(68);
    const Point at = CentreAt(68);
    const double leftAim = GetAngleToPlayer(at.x - 28, at.y);
    const double rightAim = GetAngleToPlayer(at.x + 28, at.y);
    PlacePlayer(400, 430);  // the later ticks keep the first aim
    // Through update 87, the last frame of the stand.
    Run(19);
    std::vector<int> expected;
    // Every 3 updates from 68. ORIGINAL fires on 68, 71, 74, 77 and 80.
    for (int s = 0; s < c.shots; ++s) expected.push_back(68 + 3 * s);
    ASSERT_EQ(FiringUpdates(), expected);
    for (int s = 0; s < c.shots; ++s) {
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(68 + 3 * s);
        ASSERT_EQ(tick.size(), 2 * c.offsets.size());
        for (size_t i = 0; i < tick.size(); ++i) {
            const bool left = i % 2 == 0;
            double o = c.offsets[i / 2];
            // HELL: each group's outer two open by s.
            if (c.flankGrows == 1) o += (i / 2 % 3 == 0 ? -s : i / 2 % 3 == 2 ? s : 0);
            ExpectBullet(tick[i], EnemyBulletKindLargeOrientedC, at.x + (left ? -28 : 28), at.y,
                         (left ? leftAim : rightAim) + o, c.speed, "shot " + std::to_string(s));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DropInCraftPattern1Test,
    ::testing::Values(DropInPattern1Case{DifficultyHeaven, 3, {0}, 0, 3.0},
                      DropInPattern1Case{DifficultyOriginal, 5, {-20, 0, 20}, 0, 5.0},
                      DropInPattern1Case{DifficultyHell, 5, {-35, -30, -25, -5, 0, 5, 25, 30, 35}, 1, 3.0},
                      DropInPattern1Case{DifficultyDoom, 5, {-35, -30, -25, -5, 0, 5, 25, 30, 35}, 1, 3.0}),
    [](const auto& info) { return LevelName(info.param.difficulty); });

struct DropInPattern2Case {
    int32_t difficulty;
    // A tick every 4 calls. shots of every volleyTicks ticks fire.
    int shots, volleyTicks;
    std::vector<double> offsets;
    double speed;
};

class DropInCraftPattern2Test : public Stage3EnemyTest, public ::testing::WithParamInterface<DropInPattern2Case> {};

// From the drift's 61st frame, one gun a volley, the right one first.
TEST_P(DropInCraftPattern2Test, VolleysFromOneGunAtATime) {
    const DropInPattern2Case& c = GetParam();
    SetDifficulty(c.difficulty);
    PlacePlayer(250, 430);
    Spawn(150, -80, EnemyTypeDropInCraft);
    Run(87);
    // Clears pattern 1's records, so that only pattern 2 is counted.
    ClearLogs();
    Run(1);
    // Pinned after update 88, so the sway cannot carry it below screen y 340.
    Hold();
    // Updates 89 to 248.
    Run(160);
    // moveTimer passes 60 on the drift's 60th update, 87 + 60.
    const int first = 87 + 60;
    std::vector<int> expected;
    // Calls 0 to 101, that is updates 147 to 248. HEAVEN fires 3 ticks of every 8, ORIGINAL and
    // HELL every tick.
    for (int call = 0; call <= 88 + 160 - first; ++call) {
        const int k = call / 4, s = k % c.volleyTicks;
        if (call % 4 == 0 && s < c.shots) expected.push_back(first + call);
    }
    ASSERT_EQ(FiringUpdates(), expected);
    for (int u : expected) {
        const int k = (u - first) / 4, v = k / c.volleyTicks;
        const Point at = CentreAt(u);
        // Even volleys come from the right gun (+28), odd ones from the left.
        const Point gun = {at.x + (v % 2 == 0 ? 28 : -28), at.y};
        std::vector<BulletSpawnRecord> tick = BulletsOfUpdate(u);
        ASSERT_EQ(tick.size(), c.offsets.size());
        // Aims afresh from the firing gun on every tick.
        const double aim = GetAngleToPlayer(gun.x, gun.y);
        for (size_t i = 0; i < tick.size(); ++i)
            ExpectBullet(tick[i], EnemyBulletKindSmall, gun.x, gun.y, aim + c.offsets[i], c.speed,
                         "update " + std::to_string(u));
    }
}

// There is no DOOM row for this pattern.
INSTANTIATE_TEST_SUITE_P(Levels, DropInCraftPattern2Test,
                         ::testing::Values(DropInPattern2Case{DifficultyHeaven, 3, 8, {0}, 3.5},
                                           DropInPattern2Case{DifficultyOriginal, 5, 5, {0}, 5.0},
                                           DropInPattern2Case{DifficultyHell, 5, 5, {-20, 0, 20}, 3.0}),
                         [](const auto& info) { return LevelName(info.param.difficulty); });

// Pattern 2 stops while the centre is at or below screen y 340 and goes on
// if it rises above again.
TEST_F(Stage3EnemyTest, TheDropInCraftsPattern2StopsAtScreenY340) {
    PlacePlayer(250, 430);
    Enemy& e = Spawn(150, -80, EnemyTypeDropInCraft);
    // By update 170 it has fired, since the first shot falls on 147.
    Run(170);
    ASSERT_FALSE(Bullets().empty());
    // Its centre on 340 exactly: silent.
    e.posY = 340 - e.height / 2 - e.velY;
    Run(1);
    Hold();
    ClearLogs();
    Run(60);
    // On the line exactly, and the gate counts 340 itself as below.
    EXPECT_EQ(e.centerY, 340);
    EXPECT_TRUE(Bullets().empty());
    // A pixel higher, it fires again.
    held = false;
    e.posY = 339 - e.height / 2 - e.velY;
    Run(1);
    Hold();
    Run(40);
    EXPECT_FALSE(Bullets().empty());
}

}  // namespace
