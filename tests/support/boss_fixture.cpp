/*
 * Extends the one-enemy fixture to follow a single boss body and the sounds it plays. SetUp saves
 * the sound-effect handle table, writes 7100 + slot into each slot and turns on the platform's
 * sound record; TearDown undoes this in reverse order. Run and RunSteps advance one frame at a
 * time, snapshot the followed body's position, phase and moveState, and fold recorded play and
 * music-stop calls into soundLog tagged with updatesRun, so BodyAfter and SoundUpdates share one
 * update numbering. body points into the enemy pool and must be set by SpawnBoss before either
 * runs.
 */
#include "support/boss_fixture.h"

#include <cmath>

#include "combat/bullet_cancels.h"
#include "combat/items.h"
#include "combat/player_shots.h"
#include "platform/headless.h"
#include "runtime/sound.h"

namespace {

// Base of the distinct handles written into the sound table; a recorded handle minus this base
// gives back its slot.
constexpr int32_t kFakeSoundBase = 7100;

}  // namespace

void BossBehaviorTest::SetUp() {
    BehaviorTest::SetUp();
    // Copied before any slot is overwritten, so TearDown can restore the table exactly.
    savedHandles.assign(soundEffectHandles, soundEffectHandles + kSoundEffectCount);
    for (int slot = 0; slot < kSoundEffectCount; ++slot) soundEffectHandles[slot] = kFakeSoundBase + slot;
    platformSeams.sounds.clear();
    platformSeams.recordSounds = 1;
}

void BossBehaviorTest::TearDown() {
    platformSeams.recordSounds = 0;
    platformSeams.sounds.clear();
    // Restored before the base TearDown runs, mirroring the order of SetUp.
    for (int slot = 0; slot < kSoundEffectCount; ++slot) soundEffectHandles[slot] = savedHandles[slot];
    BehaviorTest::TearDown();
}

Enemy& BossBehaviorTest::SpawnBoss(double x, double y, int32_t type) {
    body = &SpawnOne(x, y, type);
    return *body;
}

void BossBehaviorTest::Run(int n) {
    for (int i = 0; i < n; ++i) {
        RunUpdates(1);
        const Enemy& e = *body;
        // One entry per frame in update order, which is what lets BodyAfter(u) read index u - 1.
        bodies.push_back({e.centerX, e.centerY, e.posX, e.posY, e.phase, e.moveState});
        CaptureSounds();
    }
}

void BossBehaviorTest::RunSteps(int n, const std::function<void(Enemy&)>& step) {
    for (int i = 0; i < n; ++i) {
        // Counted here because step replaces RunUpdates; CaptureSpawns then tags this frame's
        // spawns with the new count.
        ++updatesRun;
        step(*body);
        CaptureSpawns();
        const Enemy& e = *body;
        bodies.push_back({e.centerX, e.centerY, e.posX, e.posY, e.phase, e.moveState});
        CaptureSounds();
    }
}

void BossBehaviorTest::CaptureSounds() {
    // Only play and music-stop calls are kept; the record is cleared every frame so no call is
    // logged twice.
    for (const SoundCall& call : platformSeams.sounds)
        if (call.op == SoundOpPlay || call.op == SoundOpMusicStop) soundLog.push_back({updatesRun, call.op, call.handle});
    platformSeams.sounds.clear();
}

std::vector<int> BossBehaviorTest::SoundUpdates(int32_t slot) const {
    std::vector<int> updates;
    for (const SoundRecord& r : soundLog)
        if (r.op == SoundOpPlay && r.handle == kFakeSoundBase + slot) updates.push_back(r.update);
    return updates;
}

std::vector<int> BossBehaviorTest::MusicStopUpdates() const {
    std::vector<int> updates;
    for (const SoundRecord& r : soundLog)
        if (r.op == SoundOpMusicStop) updates.push_back(r.update);
    return updates;
}

int BossBehaviorTest::CountEffects(int32_t kind, int firstUpdate, int lastUpdate) const {
    int n = 0;
    // Each comparison adds 0 or 1 to the count.
    for (const EffectSpawnRecord& fx : Effects()) n += fx.kind == kind && fx.update >= firstUpdate && fx.update <= lastUpdate;
    return n;
}

int BossBehaviorTest::CountLiveItems(int32_t kind) const {
    int n = 0;
    for (const Item& item : itemPool) n += item.active == 1 && (kind < 0 || item.itemKind == kind);
    return n;
}

int BossBehaviorTest::CountLiveCancels(int32_t frames) const {
    int n = 0;
    for (const BulletCancel& c : bulletCancels) n += c.active == 1 && (frames < 0 || c.framesLeft == frames);
    return n;
}

// Angle 270 with speed 0 keeps the shot still; it is checked in the first free slot, and -1 comes
// back when the pool is full or that slot did not become active.
int BossBehaviorTest::PlaceStillShot(double x, double y) {
    for (int i = 0; i < kPlayerShotPoolSize; ++i) {
        if (playerShotPool[i].active == 1) continue;
        SpawnPlayerShot(x, y, PlayerShotKindTrace1, 270, 0);
        if (playerShotPool[i].active != 1) return -1;
        // The hit box is computed now so the next update's collisions already see it.
        playerShotPool[i].UpdatePlayerShotHitBox();
        return i;
    }
    return -1;
}

void BossBehaviorTest::ExpectDeathScatter(int t0, int32_t kind, int count, int lastT, double speed, int32_t spreadX,
                                          int32_t spreadY) const {
    int explosions = 0;
    for (const EffectSpawnRecord& fx : Effects()) {
        if (fx.kind != kind || fx.update < t0 || fx.update > t0 + lastT) continue;
        const int t = fx.update - t0;
        ++explosions;
        // Explosions may only fall on even frames after t0, e.g. update t0 + 4 gives T 4.
        EXPECT_EQ(t % 2, 0) << "an explosion at T " << t;
        EXPECT_NEAR(std::hypot(fx.velX, fx.velY), speed, 1e-9);
        EXPECT_LT(std::fabs(fx.x - BodyAfter(fx.update).centerX), spreadX);
        EXPECT_LT(std::fabs(fx.y - BodyAfter(fx.update).centerY), spreadY);
    }
    EXPECT_EQ(explosions, count);
    const std::vector<int32_t>& draws = RandomDraws();
    // Exactly five draws per explosion and nothing else: spreadX twice, spreadY twice, then 360;
    // e.g. count 3 needs 15 draws, so the logs must be cleared before t0.
    ASSERT_EQ(draws.size(), 5u * count);
    const int32_t each[] = {spreadX, spreadX, spreadY, spreadY, 360};
    for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i], each[i % 5]) << "draw " << i;
}
