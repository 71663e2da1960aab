/*
 * Compares what a death sequence recorded (effect spawns with their update numbers, and random
 * draws) against the pattern that sequence should follow.
 */
#include "support/death_checks.h"

#include "combat/effects.h"

// Frames count from firstUpdate. With explosionsBefore 10, five explosions are expected, on frames
// 0, 2, 4, 6 and 8, and exactly one flash on flashAt.
void ExpectDeathExplosionsAndFlash(const std::vector<EffectSpawnRecord>& effects, int firstUpdate,
                                   int32_t explosionKind, int explosionsBefore, int flashAt) {
    int explosions = 0, flashes = 0;
    for (const EffectSpawnRecord& fx : effects) {
        const int t = fx.update - firstUpdate;
        if (fx.kind == explosionKind) {
            ++explosions;
            EXPECT_EQ(t % 2, 0) << "an explosion on frame " << t;
            EXPECT_LT(t, explosionsBefore);
        }
        if (fx.kind == EffectKindWhiteFlash) {
            ++flashes;
            EXPECT_EQ(t, flashAt);
        }
    }
    EXPECT_EQ(explosions, explosionsBefore / 2);
    EXPECT_EQ(flashes, 1);
}

void ExpectScatterDraws(const std::vector<int32_t>& draws, size_t first, int count,
                        const std::vector<int32_t>& scatter) {
    // The ASSERT stops the test before anything is read past the end. With first 3, count 2 and
    // five scatter values, at least 13 draws are needed, and explosion k's block begins at first +
    // 5k.
    ASSERT_GE(draws.size(), first + count * scatter.size());
    for (int k = 0; k < count; ++k) {
        const auto from = draws.begin() + static_cast<std::ptrdiff_t>(first + k * scatter.size());
        EXPECT_EQ(std::vector<int32_t>(from, from + static_cast<std::ptrdiff_t>(scatter.size())), scatter)
            << "explosion " << k;
    }
}
