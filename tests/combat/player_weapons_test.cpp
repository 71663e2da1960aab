// The two weapons: the cadence of volleys, the row of every weapon and power
// level, the DOOM swap, and the shots' kinds, flight, culling and endings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/effects.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/input.h"
#include "support/player_fixture.h"

namespace {

// Radians per degree, used to turn the test angles into expected velocities; the checks at 1e-12
// and exact equality only hold if the shot code converts with this same factor.
constexpr double kDegree = 0.017453293005625408;

// Frames (1-based) on which a volley left, over a script of input words.
std::vector<int> VolleyFrames(const std::vector<int32_t>& words) {
    // Counts live shots before and after each player update and records a frame whenever the count
    // rose, so it sees net growth in the pool and not the number of shots added.
    std::vector<int> frames;
    int before = 0;
    for (const PlayerShot& shot : playerShotPool) before += shot.active;
    for (size_t i = 0; i < words.size(); ++i) {
        // The input word is set before each update so that UpdatePlayer reads it as that frame's
        // input.
        platformSeams.inputWord = words[i];
        player.UpdatePlayer();
        int now = 0;
        for (const PlayerShot& shot : playerShotPool) now += shot.active;
        // Frames are reported 1-based: index 2 is written as frame 3, the first volley of a fresh
        // tap.
        if (now > before) frames.push_back(static_cast<int>(i) + 1);
        before = now;
    }
    return frames;
}

// Builds a script of `frames` words in which only the first `pressedFrames` carry `word`; a
// negative count presses it throughout, so Script(40, kShotWord, 1) is one pressed frame followed
// by 39 empty ones.
std::vector<int32_t> Script(int frames, int32_t word, int pressedFrames = -1) {
    std::vector<int32_t> words(frames, 0);
    for (int i = 0; i < frames && (pressedFrames < 0 || i < pressedFrames); ++i) words[i] = word;
    return words;
}

// One pressed frame keeps SHOT held for 17 more frames, through frame 18. That gives volleys on 3,
// 6, …, 18, and at two shots a volley the pool ends with 12 shots.
TEST_F(PlayerTest, ATapOfShotFiresSixVolleys) {
    EXPECT_EQ(VolleyFrames(Script(40, kShotWord, 1)), (std::vector<int>{3, 6, 9, 12, 15, 18}));
    EXPECT_EQ(player.shotHold, 0);
    EXPECT_EQ(LiveShots().size(), 12u);
}

// Ten pressed frames hold through frame 27, which is 10 plus 17, so the every-third-frame cadence
// adds three volleys to the tap's six.
TEST_F(PlayerTest, HeldShotFiresEveryThirdFrameAndSeventeenFramesMore) {
    EXPECT_EQ(VolleyFrames(Script(50, kShotWord, 10)), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27}));
}

// SHOT takes priority: while it fires, the FULL AUTO timer stays at 0 and never adds a second
// volley in the same frame.
TEST_F(PlayerTest, ShotAndFullAutoTogetherFireAtTheShotRate) {
    std::vector<int> frames = VolleyFrames(Script(30, kShotWord | kFullAutoWord));
    EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    EXPECT_EQ(LiveShots().size(), 20u);  // one volley a time, never two in a frame
    EXPECT_EQ(player.fullAutoTimer, 0);
}

// The FULL AUTO volleys after the hold come on 20, 23, 26 and 29, off the SHOT cadence of
// multiples of three, because the FULL AUTO timer only starts once the hold ends.
TEST_F(PlayerTest, FullAutoFiresOnlyOnceTheShotHoldIsOver) {
    std::vector<int32_t> words = Script(12, kFullAutoWord);
    words[0] = kShotWord;  // a tap first: 17 frames of hold hide FULL AUTO
    // resize fills indices 12 to 29 with FULL AUTO, so every frame after the first tap asks for
    // FULL AUTO.
    words.resize(30, kFullAutoWord);
    // The hold runs out on frame 18, and FULL AUTO counts from that same frame.
    EXPECT_EQ(VolleyFrames(words), (std::vector<int>{3, 6, 9, 12, 15, 18, 20, 23, 26, 29}));
    EXPECT_EQ(player.fullAutoTimer, 1);
}

TEST_F(PlayerTest, ANewPressContinuesTheOldCadence) {
    // Two frames of SHOT hold 19 frames: the cadence stops one frame into its next cycle.
    VolleyFrames(Script(30, kShotWord, 2));
    // The cadence timer is not reset when the hold ends, so it keeps the 1 it reached on frame 19.
    EXPECT_EQ(player.shotTimer, 1);
    // Starting from shotTimer 1, the next press fires on its second frame instead of its third,
    // and then every three frames.
    EXPECT_EQ(VolleyFrames(Script(10, kShotWord, 1)), (std::vector<int>{2, 5, 8}));
}

// Each case names a state (dead, still reappearing, bomb active) in which shooting must be held
// off.
struct HeldOffCase {
    const char* name;
    int32_t alive, respawnTimer, bombActive;
};

class HeldOffTest : public PlayerTest, public ::testing::WithParamInterface<HeldOffCase> {};

// Both inputs are set for ten calls. Besides firing nothing, the hold counter must stay 0, so a
// held-off press does not carry a hold into later frames.
TEST_P(HeldOffTest, NoVolleys) {
    player.alive = GetParam().alive;
    player.respawnTimer = GetParam().respawnTimer;
    player.bombActive = GetParam().bombActive;
    player.inputShot = 1;
    player.inputFullAuto = 1;
    for (int i = 0; i < 10; ++i) player.UpdatePlayerShooting();
    EXPECT_EQ(LiveShots().size(), 0u);
    EXPECT_EQ(player.shotHold, 0);
}

INSTANTIATE_TEST_SUITE_P(States, HeldOffTest,
                         ::testing::Values(HeldOffCase{"Dead", 0, 0, 0}, HeldOffCase{"Reappearing", 1, 20, 0},
                                           HeldOffCase{"Bombing", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One shot of a volley, as an offset from the ship's centre (ship shots) or
// at an option centre (option 1 or 2).
struct ExpectedShot {
    // For option shots dx and dy are unused: the shot is centred exactly on that option.
    int option;  // 0 ship, 1 or 2 option
    double dx, dy;
    int32_t kind;
    double angle;
};

struct VolleyCase {
    const char* name;
    int32_t weapon, power, difficulty, slowMode;
    std::vector<ExpectedShot> shots;
};

class VolleyTest : public PlayerTest, public ::testing::WithParamInterface<VolleyCase> {};

// shotTimer 2 makes this single call fire at once and wrap the timer to 0. sweepCounter 2 fixes
// the FORMATION option fan at ±6 degrees.
TEST_P(VolleyTest, RowOfShots) {
    const VolleyCase& c = GetParam();
    player.weapon = c.weapon;
    player.power = c.power;
    player.slowMode = c.slowMode;
    stageState.difficulty = c.difficulty;
    player.centerX = 300;
    player.centerY = 350;
    player.option1X = 250;
    player.option1Y = 370;
    player.option2X = 350;
    player.option2Y = 372;
    player.sweepCounter = 2;
    player.shotTimer = 2;
    player.inputShot = 1;
    player.UpdatePlayerShooting();
    std::vector<PlayerShot> shots = LiveShots();
    ASSERT_EQ(shots.size(), c.shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
        const ExpectedShot& e = c.shots[i];
        const PlayerShot& s = shots[i];
        // Expected centre: the ship offset added to (300, 350), or the option's own centre. For
        // example, TraceLow's left shot sits at (288, 342).
        double x = e.option == 0 ? 300 + e.dx : (e.option == 1 ? 250 : 350);
        double y = e.option == 0 ? 350 + e.dy : (e.option == 1 ? 370 : 372);
        EXPECT_EQ(s.shotKind, e.kind) << "shot " << i;
        EXPECT_EQ(s.flightAngle, e.angle) << "shot " << i;
        EXPECT_EQ(s.flightSpeed, 13);
        // Shots are spawned centred, so the top-left corner plus half the size must give back the
        // expected centre exactly.
        EXPECT_EQ(s.posX + s.width / 2, x) << "shot " << i;
        EXPECT_EQ(s.posY + s.height / 2, y) << "shot " << i;
        // Every shot flies at speed 13 along its angle, with y growing downward: at 270 degrees
        // velX is about 0 and velY is -13, straight up.
        EXPECT_NEAR(s.velX, 13 * std::cos(e.angle * kDegree), 1e-12);
        EXPECT_NEAR(s.velY, 13 * std::sin(e.angle * kDegree), 1e-12);
    }
    EXPECT_EQ(player.muzzleFlash, 1);
    EXPECT_EQ(player.shotTimer, 0);
}

// The TRACE options fire straight up, the FORMATION options fan out by 3
// degrees a sweep step (sweepCounter 2 here).
std::vector<ExpectedShot> Join(std::vector<ExpectedShot> a, const std::vector<ExpectedShot>& b) {
    // Ship rows come first in a volley and option shots after them, which matches the pool order
    // the test compares index by index.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Kinds 4 to 7 in the cases are option shots. Their power tier picks the kind while the weapon
// picks the angle.
std::vector<ExpectedShot> TraceOptions(int32_t kind) { return {{1, 0, 0, kind, 270}, {2, 0, 0, kind, 270}}; }
// 264 and 276 are 270 minus and plus 3 degrees times sweepCounter 2.
std::vector<ExpectedShot> FormationOptions(int32_t kind) { return {{1, 0, 0, kind, 264}, {2, 0, 0, kind, 276}}; }
std::vector<ExpectedShot> TraceLow(int32_t kind) { return {{0, -12, -8, kind, 270}, {0, 12, -8, kind, 270}}; }
std::vector<ExpectedShot> TraceHigh(int32_t kind) {
    return {{0, -18, -8, kind, 270}, {0, 0, -12, kind, 270}, {0, 18, -8, kind, 270}};
}
std::vector<ExpectedShot> FormationLow(int32_t kind) {
    return {{0, -14, -8, kind, 265}, {0, 0, -8, kind, 270}, {0, 14, -8, kind, 275}};
}
// At power 3 and above FORMATION fires four ship shots: two straight up at ±14 and two more from
// the same points fanned out to 262 and 278.
std::vector<ExpectedShot> FormationHigh(int32_t kind) {
    return {{0, -14, -8, kind, 262}, {0, -14, -8, kind, 270}, {0, 14, -8, kind, 270}, {0, 14, -8, kind, 278}};
}

// Short names keep the case table below readable.
constexpr int32_t T = WeaponKindTrace, F = WeaponKindFormation;
constexpr int32_t kOriginal = DifficultyOriginal, kDoom = DifficultyDoom;

// Ship kinds rise with power: TRACE from 20 to 23, FORMATION from 0 to 3, with power 1 and 2
// sharing the lowest kind. slowMode 1 on ORIGINAL (Trace4, Formation5) changes neither the row nor
// the option angles.
INSTANTIATE_TEST_SUITE_P(
    Weapons, VolleyTest,
    ::testing::Values(
        VolleyCase{"Trace1", T, 1, kOriginal, 0, TraceLow(20)},
        VolleyCase{"Trace2", T, 2, kOriginal, 0, Join(TraceLow(20), TraceOptions(4))},
        VolleyCase{"Trace3", T, 3, kOriginal, 0, Join(TraceHigh(21), TraceOptions(5))},
        VolleyCase{"Trace4", T, 4, kOriginal, 1, Join(TraceHigh(22), TraceOptions(6))},
        VolleyCase{"Trace5", T, 5, kOriginal, 0, Join(TraceHigh(23), TraceOptions(7))},
        VolleyCase{"Formation1", F, 1, kOriginal, 0, FormationLow(0)},
        VolleyCase{"Formation2", F, 2, kOriginal, 0, Join(FormationLow(0), FormationOptions(4))},
        VolleyCase{"Formation3", F, 3, kOriginal, 0, Join(FormationHigh(1), FormationOptions(5))},
        VolleyCase{"Formation4", F, 4, kOriginal, 0, Join(FormationHigh(2), FormationOptions(6))},
        VolleyCase{"Formation5", F, 5, kOriginal, 1, Join(FormationHigh(3), FormationOptions(7))},
        // DOOM: in slow mode the ship fires the other weapon's row; the options keep their own.
        VolleyCase{"DoomTraceFast", T, 3, kDoom, 0, Join(TraceHigh(21), TraceOptions(5))},
        VolleyCase{"DoomTraceSlow1", T, 1, kDoom, 1, FormationLow(0)},
        VolleyCase{"DoomTraceSlow3", T, 3, kDoom, 1, Join(FormationHigh(1), TraceOptions(5))},
        VolleyCase{"DoomTraceSlow5", T, 5, kDoom, 1, Join(FormationHigh(3), TraceOptions(7))},
        VolleyCase{"DoomFormationFast", F, 2, kDoom, 0, Join(FormationLow(0), FormationOptions(4))},
        VolleyCase{"DoomFormationSlow2", F, 2, kDoom, 1, Join(TraceLow(20), FormationOptions(4))},
        VolleyCase{"DoomFormationSlow4", F, 4, kDoom, 1, Join(TraceHigh(22), FormationOptions(6))},
        // A power read from a record file outside 1..5 fires the nearest row.
        VolleyCase{"PowerAboveFive", T, 9, kOriginal, 0, Join(TraceHigh(23), TraceOptions(7))}),
    [](const auto& info) { return std::string(info.param.name); });

// On DOOM, slow mode alone would swap a SHOT volley to FORMATION. A FULL AUTO volley still fires
// the two TRACE1 shots, so the swap applies only to SHOT.
TEST_F(PlayerTest, FullAutoOnDoomKeepsTheRealWeaponInSlowMode) {
    stageState.difficulty = DifficultyDoom;
    player.slowMode = 1;
    player.fullAutoTimer = 2;
    player.inputFullAuto = 1;
    player.UpdatePlayerShooting();
    std::vector<PlayerShot> shots = LiveShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].shotKind, PlayerShotKindTrace1);
}

// Each FORMATION volley advances the fan step through 1 to 5 and then back to 0. One volley in
// slow mode forces it to 0, which closes the fan.
TEST_F(PlayerTest, FormationFanStepsZeroToFiveAndClosesInSlowMode) {
    player.weapon = WeaponKindFormation;
    player.power = 2;
    std::vector<int32_t> steps;
    for (int i = 0; i < 8; ++i) {
        player.FirePlayerVolley();
        steps.push_back(player.sweepCounter);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1, 2}));
    player.slowMode = 1;
    player.FirePlayerVolley();
    EXPECT_EQ(player.sweepCounter, 0);
}

// Holding SHOT on DOOM turns on slow mode from the 20th frame. The first 18 frames still fire
// TRACE rows.
TEST_F(PlayerTest, DoomTraceHeldTwentyFramesSwitchesTheShipRow) {
    stageState.difficulty = DifficultyDoom;
    player.power = 2;
    PlaceShip(200, 300);
    Steps(18, kShotWord);
    int32_t kindsBefore = LiveShots().front().shotKind;
    // The pool is emptied so that only the volleys fired after slow mode began are counted.
    for (PlayerShot& shot : playerShotPool) shot.ResetPlayerShot();
    Steps(6, kShotWord);  // slow from the 20th frame on
    std::vector<PlayerShot> shots = LiveShots();
    EXPECT_EQ(kindsBefore, PlayerShotKindTrace1);
    // Frames 19 to 24 fire on 21 and 24, both in slow mode. Each volley is three FORMATION1 ship
    // shots plus two options that keep firing TRACE option shots straight up.
    ASSERT_EQ(shots.size(), 10u);  // two volleys of three FORMATION shots and two options
    EXPECT_EQ(shots[0].shotKind, PlayerShotKindFormation1);
    EXPECT_EQ(shots[0].flightAngle, 265);
    EXPECT_EQ(shots[3].shotKind, PlayerShotKindOption1);
    EXPECT_EQ(shots[3].flightAngle, 270);
}

// The kind table: hit size, damage and points, and the flash a hit leaves.
struct KindCase {
    int32_t kind;
    double width, height;
    int32_t damage, points;
    int32_t flash;
    int sparks;
    double flashSpeedDivisor;
};

class ShotKindTest : public PlayerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShotKindTest, SpawnsFliesAndEndsOnAHit) {
    const KindCase& c = GetParam();
    // Kind under test, spawned at centre (300, 200) flying at 250 degrees with speed 12.
    SpawnPlayerShot(300, 200, c.kind, 250, 12);
    std::vector<PlayerShot> shots = LiveShots();
    ASSERT_EQ(shots.size(), 1u);
    PlayerShot& shot = playerShotPool[0];
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.damage, c.damage);
    EXPECT_EQ(shot.pointsPerHit, c.points);
    EXPECT_EQ(shot.posX, 300 - c.width / 2);
    EXPECT_EQ(shot.posY, 200 - c.height / 2);
    // Until its first move the centre and the hit box are still zero.
    EXPECT_EQ(shot.centerX, 0);
    EXPECT_EQ(shot.hitRight, 0);

    // The first move sets the centre to spawn point plus velocity and builds the hit box from the
    // corner and the kind's size.
    UpdatePlayerShots();
    const double vx = 12 * std::cos(250 * kDegree), vy = 12 * std::sin(250 * kDegree);
    EXPECT_DOUBLE_EQ(shot.centerX, 300 + vx);
    EXPECT_DOUBLE_EQ(shot.centerY, 200 + vy);
    EXPECT_EQ(shot.hitLeft, shot.posX);
    EXPECT_EQ(shot.hitBottom, shot.posY + c.height);

    // The spark angles are drawn beforehand from seed 1234 as GetRandom(12)*30, which is a
    // multiple of 30 degrees. The seed is then restored so EndPlayerShot draws the same three
    // values.
    player.score = 1000;
    randomSeed = 1234;
    int32_t angles[3];
    for (int32_t& angle : angles) angle = GetRandom(12) * 30;
    const int32_t seedAfterSparks = randomSeed;
    randomSeed = 1234;
    const double cx = shot.centerX;
    shot.EndPlayerShot();
    EXPECT_EQ(player.score, 1000 + c.points);
    EXPECT_EQ(shot.active, 0);
    // Kinds with sparks draw exactly three random numbers. Missile and burst hits, kinds 8 and 9,
    // draw none.
    EXPECT_EQ(randomSeed, c.sparks ? seedAfterSparks : 1234);  // three draws per spark burst, none else
    std::vector<Effect> effects;
    for (const Effect& e : effectPool)
        if (e.active) effects.push_back(e);
    // A hit leaves one flash, plus three sparks for kinds that have them.
    ASSERT_EQ(effects.size(), c.sparks ? 4u : 1u);
    EXPECT_EQ(effects[0].effectKind, c.flash);
    // For kind 8 the flash moves at 12·cos(250°)/2. Ordinary shots use a divisor of 6.
    EXPECT_DOUBLE_EQ(effects[0].velX, std::cos(250 * kDegree) * 12 / c.flashSpeedDivisor);
    EXPECT_DOUBLE_EQ(effects[0].posX + effects[0].width / 2, cx);
    for (size_t i = 1; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].effectKind, EffectKindSpark);
        // Sparks fly at speed 4 along their random angles.
        EXPECT_DOUBLE_EQ(effects[i].velX, GetCosDegrees(angles[i - 1]) * 4);
        EXPECT_DOUBLE_EQ(effects[i].velY, 4 * GetSinDegrees(angles[i - 1]));
    }
}

// Kinds 0–3 are FORMATION ship shots, 4–7 option shots, 8 and 9 the missile and burst hits, and
// 20–23 TRACE ship shots.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotKindTest,
    ::testing::Values(KindCase{0, 16, 28, 8, 20, EffectKindShotHitA, 1, 6},
                      KindCase{1, 24, 24, 10, 30, EffectKindShotHitB, 1, 6},
                      KindCase{2, 28, 28, 12, 40, EffectKindShotHitC, 1, 6},
                      KindCase{3, 32, 40, 14, 50, EffectKindShotHitD, 1, 6},
                      KindCase{4, 12, 20, 8, 10, EffectKindShotHitA, 1, 6},
                      KindCase{5, 16, 24, 10, 20, EffectKindShotHitA, 1, 6},
                      KindCase{6, 24, 36, 12, 30, EffectKindShotHitA, 1, 6},
                      KindCase{7, 24, 40, 14, 40, EffectKindShotHitA, 1, 6},
                      KindCase{8, 24, 24, 9, 10, EffectKindMissileHit, 0, 2},
                      KindCase{9, 24, 24, 14, 20, EffectKindBurstHit, 0, 2},
                      KindCase{20, 16, 32, 13, 20, EffectKindShotHitA, 1, 6},
                      KindCase{21, 20, 40, 14, 30, EffectKindShotHitB, 1, 6},
                      KindCase{22, 24, 48, 17, 40, EffectKindShotHitC, 1, 6},
                      KindCase{23, 24, 64, 19, 50, EffectKindShotHitD, 1, 6}));

// A shot whose box has wholly left the playfield ends without points or sparks.
struct CullCase {
    const char* name;
    // A 16 x 32 box: with the centre at x, the box spans x±8, and with the centre at y it spans
    // y±16.
    double x, y;  // centre of a TRACE1 shot (16 x 32) that stands still
    int culled;
};

class CullTest : public PlayerTest, public ::testing::WithParamInterface<CullCase> {};

// Speed 0 keeps the shot in place, so only the cull check decides whether the first update ends
// it.
TEST_P(CullTest, LeavesSilently) {
    const CullCase& c = GetParam();
    SpawnPlayerShot(c.x, c.y, PlayerShotKindTrace1, 270, 0);
    player.score = 0;
    const int32_t seed = randomSeed;
    UpdatePlayerShots();
    EXPECT_EQ(playerShotPool[0].active, c.culled ? 0 : 1);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(randomSeed, seed);
    for (const Effect& e : effectPool) EXPECT_EQ(e.active, 0);
}

// The edges are at x 170 and 470 and y 40 and 440, and a box touching an edge still counts as
// inside. For example, a centre at y 23.9 puts the box's bottom at 39.9, wholly above 40.
INSTANTIATE_TEST_SUITE_P(Edges, CullTest,
                         ::testing::Values(CullCase{"TopInside", 300, 24, 0}, CullCase{"TopOutside", 300, 23.9, 1},
                                           CullCase{"BottomInside", 300, 456, 0},
                                           CullCase{"BottomOutside", 300, 456.1, 1},
                                           CullCase{"LeftInside", 162, 200, 0}, CullCase{"LeftOutside", 161.9, 200, 1},
                                           CullCase{"RightInside", 478, 200, 0},
                                           CullCase{"RightOutside", 478.1, 200, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ShotsFlyUntilTheyLeaveTheTop) {
    SpawnPlayerShot(300, 380, PlayerShotKindTrace1, 270, 13);
    int frames = 0;
    // The 100-frame cap stops the loop if the shot never ends.
    while (playerShotPool[0].active == 1 && frames < 100) {
        UpdatePlayerShots();
        ++frames;
    }
    // Its box (32 high) clears y 40 once its centre is above 24: 27 moves of 13.
    EXPECT_EQ(frames, 28);
}

TEST_F(PlayerTest, AFullPoolAndAnUnknownKindSpawnNothing) {
    // Kinds 15 and -1 are not in the kind table, so both calls leave the pool untouched.
    SpawnPlayerShot(300, 200, 15, 270, 13);
    SpawnPlayerShot(300, 200, -1, 270, 13);
    EXPECT_EQ(LiveShots().size(), 0u);
    // Five spawns beyond the pool size are dropped without replacing any live shot.
    for (int i = 0; i < kPlayerShotPoolSize + 5; ++i) SpawnPlayerShot(300, 200, PlayerShotKindTrace1, 270, 13);
    EXPECT_EQ(LiveShots().size(), static_cast<size_t>(kPlayerShotPoolSize));
    // Freeing slot 17 of a full pool checks that spawning scans for the first inactive slot.
    playerShotPool[17].ResetPlayerShot();
    SpawnPlayerShot(100, 100, PlayerShotKindFormation2, 270, 13);
    EXPECT_EQ(playerShotPool[17].shotKind, PlayerShotKindFormation2);  // the first free slot
}

TEST_F(PlayerTest, ScoreAddsWithoutWrapping) {
    // 2147483000 + 5000 would pass the int32 maximum, so the score is capped at 2147483647 instead
    // of wrapping to a negative value.
    player.score = 2147483000;
    player.AddPlayerScore(5000);
    EXPECT_EQ(player.score, 2147483647);
    player.score = 10;
    player.AddPlayerScore(40);
    EXPECT_EQ(player.score, 50);
}

}  // namespace
