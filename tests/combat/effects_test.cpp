// Effects: spawning, their life lengths as their drawing counts them, and
// the destroyed ship's debris with its random draws.
#include <gtest/gtest.h>

#include <string>

#include "combat/effects.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/platform.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/headless_game.h"

namespace {

// Every test starts from a new work folder and a headless run that records sounds. The library is
// initialised and the default config loaded, and every effect slot is reset, so the first spawn of
// a test lands in slot 0.
class EffectTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        PrepareHeadless(HeadlessRun{});
        // Recording is switched on so that the debris test can count the play calls in
        // platformSeams.sounds.
        platformSeams.recordSounds = 1;
        platformSeams.soundFont = "none";
        // An ASSERT here stops the test, so no test runs on a library that failed to start.
        ASSERT_EQ(InitLibrary(), 0);
        gameConfig = kDefaultConfig;
        // Clearing every slot keeps effects left by an earlier test from taking slots or being
        // counted.
        for (Effect& e : effectPool) e.ResetEffect();
    }

    // Draws the effect in slot 0 until it ends; returns the number of draws.
    static int DrawsUntilEnd(int limit = 1000) {
        // The count starts at 1, so the result is the number of the draw after which slot 0 went
        // inactive. A life of 14 means the 14th draw ended it. The result is -1 if the effect is
        // still active after limit draws; the default of 1000 is well above the longest case, 255.
        for (int draws = 1; draws <= limit; ++draws) {
            effectPool[0].DrawEffect();
            if (!effectPool[0].active) return draws;
        }
        return -1;
    }
};

// One row per effect kind: name becomes the test name suffix, and draws is the number of draws
// DrawsUntilEnd must report.
struct LifeCase {
    const char* name;
    int kind;
    int draws;
};

class EffectLifeTest : public EffectTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(EffectLifeTest, EndsOnTheDrawItsKindGives) {
    // Spawned with angle 0 and speed 0, so only the draw count, not movement, can end the effect.
    SpawnEffect(300, 200, GetParam().kind, 0, 0);
    EXPECT_EQ(DrawsUntilEnd(), GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectLifeTest,
    ::testing::Values(LifeCase{"ShotHitA", EffectKindShotHitA, 14}, LifeCase{"ShotHitD", EffectKindShotHitD, 14},
                      LifeCase{"Spark", EffectKindSpark, 19}, LifeCase{"MissileHit", EffectKindMissileHit, 15},
                      LifeCase{"BurstHit", EffectKindBurstHit, 29},
                      LifeCase{"FadingExplosion", EffectKindFadingExplosion, 67},
                      LifeCase{"Explosion", EffectKindExplosion, 56},
                      LifeCase{"LargeExplosion", EffectKindLargeExplosion, 45},
                      LifeCase{"SmallExplosion", EffectKindSmallExplosion, 31},
                      // 31 draws at full strength, then 5 less per draw.
                      LifeCase{"RedColumn", EffectKindRedColumn, 82},
                      LifeCase{"WhiteFlash", EffectKindWhiteFlash, 51},
                      LifeCase{"SlowWhiteFlash", EffectKindSlowWhiteFlash, 255},
                      LifeCase{"BulletVanish", EffectKindBulletVanish, 43},
                      LifeCase{"PlayerDeath", EffectKindPlayerDeath, 11},
                      LifeCase{"Debris", EffectKindDebris, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, SpawnCentresBySizeAndLeavesTheCentreForTheFirstMove) {
    // A PlayerDeath effect is 48 x 56. Spawning it centred on (101, 200) puts its top-left at 101
    // - 24 = 77 and 200 - 28 = 172. Angle 90 with speed 2 gives velY 2.
    SpawnEffect(101, 200, EffectKindPlayerDeath, 90, 2);
    const Effect& e = effectPool[0];
    EXPECT_EQ(e.width, 48);
    EXPECT_EQ(e.height, 56);
    EXPECT_EQ(e.posX, 77.0);
    EXPECT_EQ(e.posY, 172.0);
    // The centre stays 0 until the first MoveEffect. That move sets it to the spawn point plus one
    // step: (101, 200 + 2).
    EXPECT_EQ(e.centerX, 0.0);
    EXPECT_NEAR(e.velY, 2.0, 1e-12);
    EXPECT_EQ(e.scale, 1.0);
    effectPool[0].MoveEffect();
    // The game's pi is the single-precision one: straight down drifts a hair sideways.
    EXPECT_NEAR(e.centerX, 101.0, 1e-6);
    // Pins the tiny sideways drift, so a change to the value of pi would show here.
    EXPECT_NE(e.centerX, 101.0);
    EXPECT_NEAR(e.centerY, 202.0, 1e-12);
}

TEST_F(EffectTest, FadingExplosionDrawsItsFirstFrameAt253) {
    // Only one draw is made, so alpha holds the value of the first frame.
    SpawnEffect(300, 200, EffectKindFadingExplosion, 0, 0);
    effectPool[0].DrawEffect();
    EXPECT_EQ(effectPool[0].alpha, 253);
}

TEST_F(EffectTest, AFullPoolIgnoresTheRequest) {
    // Every slot is filled with sparks before the extra request.
    for (int i = 0; i < kEffectPoolSize; ++i) SpawnEffect(10, 10, EffectKindSpark, 0, 0);
    effectPool[kEffectPoolSize - 1].effectKind = EffectKindExplosion;
    SpawnEffect(10, 10, EffectKindLargeExplosion, 0, 0);
    // Any slot holding the requested kind would mean the spawn overwrote a live effect.
    for (const Effect& e : effectPool) EXPECT_NE(e.effectKind, EffectKindLargeExplosion);
}

TEST_F(EffectTest, DestroyedShipThrows72DebrisWith144RandomDraws) {
    // Seeding with 10 lets the test replay the same random sequence below.
    randomSeed = 10;
    SpawnEffect(300, 300, EffectKindPlayerDeath, 0, 0);
    effectPool[0].MoveEffect();
    // Eleven draws is the PlayerDeath life from the table above; the debris appears within these
    // draws.
    for (int draw = 0; draw < 11; ++draw) effectPool[0].DrawEffect();

    int debris = 0;
    for (const Effect& e : effectPool) debris += e.active && e.effectKind == EffectKindDebris;
    EXPECT_EQ(debris, 72);

    // Replays the generator from seed 10. It lands on the same seed after exactly 144 calls of
    // GetRandom(20), so the throw made two draws per piece (72 x 2). The first two draws, r1 and
    // r2, belong to the first piece.
    int32_t seed = randomSeed;
    randomSeed = 10;
    int32_t r1 = GetRandom(20), r2 = GetRandom(20);
    for (int i = 2; i < 144; ++i) GetRandom(20);
    EXPECT_EQ(randomSeed, seed);
    // The first piece (slot 1: the ship's own slot is taken while it throws):
    // direction 0 turned by r2, speed r1 / 10 + 3, from the centre.
    const Effect& first = effectPool[1];
    EXPECT_EQ(first.effectKind, EffectKindDebris);
    // The piece's top-left sits 16 left of the ship's centre x of 300.
    EXPECT_EQ(first.posX, 300.0 - 16);
    EXPECT_DOUBLE_EQ(first.velX, GetCosDegrees(r2) * (r1 / 10.0 + 3));

    int explosions = 0;
    // Exactly one play of the player-explosion sound, however many pieces are thrown.
    for (const SoundCall& call : platformSeams.sounds)
        explosions += call.op == SoundOpPlay && call.handle == soundEffectHandles[SoundEffectPlayerExplosion];
    EXPECT_EQ(explosions, 1);
}

TEST_F(EffectTest, DestroyedShipInAFullPoolThrowsOnlyWhatFits) {
    // Slow white flashes live 255 draws, so none of them ends during the 11 draws below. Only
    // slots 100 to 109 and slot 0 are freed.
    for (int i = 0; i < kEffectPoolSize; ++i) SpawnEffect(10, 10, EffectKindSlowWhiteFlash, 0, 0);
    for (int i = 0; i < 10; ++i) effectPool[100 + i].ResetEffect();
    effectPool[0].ResetEffect();
    // The ship takes slot 0, the lowest free slot, which leaves exactly the ten freed slots for
    // debris.
    SpawnEffect(300, 300, EffectKindPlayerDeath, 0, 0);
    // The seed is set after the spawn; only the count of debris is checked here.
    randomSeed = 10;
    for (int draw = 0; draw < 11; ++draw) effectPool[0].DrawEffect();
    int debris = 0;
    for (const Effect& e : effectPool) debris += e.active && e.effectKind == EffectKindDebris;
    // Its own slot is still taken while it throws them: only the ten free slots fill.
    EXPECT_EQ(debris, 10);
}

TEST_F(EffectTest, DebrisShrinksOnlyOnUnfrozenDraws) {
    // A single draw takes the scale to 1.98 and frameCount to 1.
    SpawnEffect(300, 300, EffectKindDebris, 0, 0);
    effectPool[0].DrawEffect();
    EXPECT_DOUBLE_EQ(effectPool[0].scale, 1.98);
    gameFrozen = 1;
    // Five frozen draws change neither the scale nor frameCount.
    for (int i = 0; i < 5; ++i) effectPool[0].DrawEffect();
    EXPECT_DOUBLE_EQ(effectPool[0].scale, 1.98);
    EXPECT_EQ(effectPool[0].frameCount, 1);
    // gameFrozen is a global set by this test, so it is put back to 0 before the test ends.
    gameFrozen = 0;
}

}  // namespace
