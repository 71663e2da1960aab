// DOOM fires HELL's patterns: every regular enemy type that fires, spawned
// alone on both difficulties, sends the same bullets at the same updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/stage_state.h"
#include "support/behavior_fixture.h"
#include "support/enemy_fixture.h"

namespace {

// One enemy spawned alone: its type and variant, where it appears, and how many updates each
// difficulty's run lasts.
struct DoomCase {
    const char* name;
    int32_t type, variant;
    double x, y;
    int updates;
};

class DoomAsHellTest : public BehaviorTest, public ::testing::WithParamInterface<DoomCase> {};

// Runs the same scene twice, HELL first and DOOM second, keeping each run's bullet spawn log, so
// logs[0] is HELL and logs[1] is DOOM.
TEST_P(DoomAsHellTest, TheSameBulletsAsHell) {
    const DoomCase& c = GetParam();
    std::vector<std::vector<BulletSpawnRecord>> logs;
    for (int32_t difficulty : {DifficultyHell, DifficultyDoom}) {
        // The world, the logs and the update counter are reset before each run, so the DOOM run
        // starts from the same state as the HELL one and holds only its own bullets.
        ResetEnemyWorld();
        ClearLogs();
        updatesRun = 0;
        // Both runs use the same stage and player position, so difficulty is the only thing that
        // differs.
        SetStage(2);
        SetDifficulty(difficulty);
        PlacePlayer(280, 420);
        SpawnOne(c.x, c.y, c.type, c.variant);
        RunUpdates(c.updates);
        logs.push_back(Bullets());
    }
    // HELL must have fired at least once; two empty logs would match and pass for an enemy that
    // never shoots.
    ASSERT_FALSE(logs[0].empty());
    ASSERT_EQ(logs[0].size(), logs[1].size());
    // Bullets are matched in spawn order by update, kind, angle and speed, all compared exactly;
    // spawn positions are not checked.
    for (size_t i = 0; i < logs[0].size(); ++i) {
        EXPECT_EQ(logs[0][i].update, logs[1][i].update);
        EXPECT_EQ(logs[0][i].kind, logs[1][i].kind);
        EXPECT_EQ(logs[0][i].angle, logs[1][i].angle);
        EXPECT_EQ(logs[0][i].speed, logs[1][i].speed);
    }
}

// Each case is named after its own name string; a negative y, as for SpreadGunship at -20, spawns
// the enemy above the top edge.
INSTANTIATE_TEST_SUITE_P(Stage1, DoomAsHellTest,
                         ::testing::Values(DoomCase{"SmallFighter", EnemyTypeSmallFighter, 0, 150, 20, 100},
                                           DoomCase{"SpreadGunship", EnemyTypeSpreadGunship, 1, 150, -20, 150},
                                           DoomCase{"HomingFighter", EnemyTypeHomingFighter, 0, 150, 20, 80},
                                           DoomCase{"BurstCraft", EnemyTypeBurstCraft, 0, 150, 20, 100},
                                           DoomCase{"TriGunCraft", EnemyTypeTriGunCraft, 0, 80, 20, 100},
                                           DoomCase{"VolleyCraft", EnemyTypeVolleyCraft, 0, 150, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Stage2, DoomAsHellTest,
                         ::testing::Values(DoomCase{"CrossingFighter", EnemyTypeCrossingFighter, 0, 336, 100, 60},
                                           DoomCase{"RingGunship", EnemyTypeRingGunship, 0, 150, 50, 100},
                                           DoomCase{"HoverFighter", EnemyTypeHoverFighter, 0, 150, 50, 130},
                                           DoomCase{"SpinnerCraft", EnemyTypeSpinnerCraft, 0, 150, 60, 60},
                                           DoomCase{"Stage2Battleship", EnemyTypeStage2Battleship, 0, 220, -80, 160},
                                           DoomCase{"PowerCarrier", EnemyTypePowerCarrier, 0, 150, -48, 140},
                                           DoomCase{"BombCarrier", EnemyTypeBombCarrier, 0, 150, -48, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
