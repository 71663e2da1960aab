/*
 * Sets the fight up for each test and hands out pool records already placed where a test wants
 * them. SetUp resets the enemy world, turns on headless mode with sound recording and loads the
 * default config. It then swaps every sound-effect handle for kFakeSoundHandleBase plus its slot
 * and places the ship. TearDown puts the real handles back before resetting again, so the swap
 * ends with the test. Each Place and Spawn helper takes the first inactive record of its pool,
 * calls the game's own spawner and checks that this very record turned live; the free Count and
 * Find functions read the pools as they stand.
 */
#include "support/combat_fixture.h"

#include <gtest/gtest.h>

#include "combat/bullet_cancels.h"
#include "combat/player.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"
#include "support/enemy_fixture.h"
#include "support/ship_placement.h"

namespace {

// The real handles, kept by SetUp for TearDown; there is one set only, so a second SetUp before a
// TearDown would overwrite them.
int32_t savedSoundHandles[kSoundEffectCount];

// Does what an enemy's first update would: its centre is its top-left plus half its size (posX
// 100, width 32: centreX 116), and the hit boxes are rebuilt only after the centre and screen
// state are set.
void PlaceOnScreen(Enemy& e) {
    e.centerX = e.posX + e.width / 2;
    e.centerY = e.posY + e.height / 2;
    e.screenState = EnemyScreenStateOnScreen;
    e.UpdateEnemyHitBoxes();
}

}  // namespace

// The base class's SetUp comes first. Every setting here follows ResetEnemyWorld, so each is what
// the test starts with.
void CombatTest::SetUp() {
    WorkFolderTest::SetUp();
    ResetEnemyWorld();
    platformSeams.headless = 1;
    platformSeams.recordSounds = 1;
    gameConfig = kDefaultConfig;
    // Slot s plays under 7000 + s, so CountSoundPlays can tell the slots apart by the recorded
    // handle alone.
    for (int slot = 0; slot < kSoundEffectCount; ++slot) {
        savedSoundHandles[slot] = soundEffectHandles[slot];
        soundEffectHandles[slot] = kFakeSoundHandleBase + slot;
    }
    PlaceShip(320, 400);
}

// Undoes SetUp in reverse: the real handles go back first, then the world is reset, then the base
// class tears down.
void CombatTest::TearDown() {
    for (int slot = 0; slot < kSoundEffectCount; ++slot) soundEffectHandles[slot] = savedSoundHandles[slot];
    ResetEnemyWorld();
    WorkFolderTest::TearDown();
}

void CombatTest::PlaceShip(double x, double y) { PlaceShipAt(x, y, ShipAnchorCenter); }

// When SpawnEnemy returns a negative slot, the test is marked failed but goes on, and slot 0 is
// returned so that the reference stays valid.
Enemy& CombatTest::SpawnOnScreen(double x, double y, int32_t type, int32_t variant) {
    int slot = SpawnEnemy(x, y, type, variant);
    EXPECT_GE(slot, 0) << "type " << type << " was not spawned";
    Enemy& e = enemyPool[slot < 0 ? 0 : slot];
    PlaceOnScreen(e);
    return e;
}

// Takes the first inactive part record and expects SpawnEnemyPart to fill that one; if the spawner
// chose another slot, the check fails. The parent is linked by its serial and slotIndex.
Enemy& CombatTest::SpawnPartOnScreen(double x, double y, int32_t type, const Enemy& parent) {
    for (Enemy& part : partPool) {
        if (part.active != 0) continue;
        SpawnEnemyPart(x, y, type, 0, parent.serial, parent.slotIndex);
        EXPECT_EQ(part.active, 1) << "part " << type << " was not spawned";
        PlaceOnScreen(part);
        return part;
    }
    // partPool[0] is returned only so that the caller still has a reference after the failure.
    ADD_FAILURE() << "partPool is full";
    return partPool[0];
}

// The centre is then set to (x, y) and the hit box rebuilt from it, whatever position the spawner
// gave the shot.
PlayerShot& CombatTest::PlaceShot(double x, double y, int32_t kind) {
    for (PlayerShot& shot : playerShotPool) {
        if (shot.active != 0) continue;
        SpawnPlayerShot(x, y, kind, 270, 0);
        EXPECT_EQ(shot.active, 1) << "kind " << kind << " was not spawned";
        shot.centerX = x;
        shot.centerY = y;
        shot.UpdatePlayerShotHitBox();
        return shot;
    }
    ADD_FAILURE() << "the shot pool is full";
    return playerShotPool[0];
}

EnemyBullet& CombatTest::PlaceEnemyBullet(double x, double y, int32_t kind) {
    for (EnemyBullet& bullet : enemyBulletPool) {
        if (bullet.active != 0) continue;
        // Kinds at or past EnemyBulletKindSpiral go through the special spawner; the rest go
        // through the plain one.
        if (kind >= EnemyBulletKindSpiral)
            SpawnSpecialEnemyBullet(x, y, kind, 90, 0, 77, 0, 0);
        else
            SpawnEnemyBullet(x, y, kind, 90, 0, 77);
        EXPECT_EQ(bullet.active, 1) << "bullet kind " << kind << " was not spawned";
        bullet.UpdateEnemyBulletHitBox();
        return bullet;
    }
    ADD_FAILURE() << "the bullet pool is full";
    return enemyBulletPool[0];
}

// Unlike the other helpers, no hit box is set here.
Item& CombatTest::PlaceItem(double x, double y, int32_t kind) {
    for (Item& item : itemPool) {
        if (item.active != 0) continue;
        SpawnItem(x, y, kind, 0, 0);
        EXPECT_EQ(item.active, 1) << "item kind " << kind << " was not spawned";
        return item;
    }
    ADD_FAILURE() << "the item pool is full";
    return itemPool[0];
}

// Counts play operations under the slot's fake handle only; any other operation or handle is
// ignored, so a handle changed after SetUp counts 0.
int CombatTest::CountSoundPlays(int32_t slot) const {
    int plays = 0;
    for (const SoundCall& call : platformSeams.sounds)
        plays += call.op == SoundOpPlay && call.handle == kFakeSoundHandleBase + slot;
    return plays;
}

// A negative kind counts every live shot. Only an active value of exactly 1 counts as live, here
// and in the counters below.
int CountLiveShots(int32_t kind) {
    int live = 0;
    for (const PlayerShot& s : playerShotPool) live += s.active == 1 && (kind < 0 || s.shotKind == kind);
    return live;
}

int CountLiveEnemies(int32_t type) {
    int live = 0;
    for (const Enemy& e : enemyPool) live += e.active == 1 && (type < 0 || e.enemyType == type);
    return live;
}

int CountLivePopups(int32_t kind) {
    int live = 0;
    for (const Popup& p : popupPool) live += p.active == 1 && (kind < 0 || p.popupKind == kind);
    return live;
}

const Popup* FindLivePopup(int32_t kind) {
    for (const Popup& p : popupPool)
        if (p.active == 1 && p.popupKind == kind) return &p;
    return nullptr;
}

// The kind must match; a frames value below 0 matches any remaining length.
int CountLiveCancels(int32_t kind, int32_t frames) {
    int live = 0;
    for (const BulletCancel& c : bulletCancels)
        live += c.active == 1 && c.cancelKind == kind && (frames < 0 || c.framesLeft == frames);
    return live;
}

// Makes `draws` calls of GetRandom(2) from seed and returns the seed they leave, then puts
// randomSeed back so the game's stream is untouched. A test compares the result with randomSeed
// after a step to count that step's draws; draws 0 returns seed itself.
int32_t AdvanceSeed(int32_t seed, int draws) {
    const int32_t saved = randomSeed;
    randomSeed = seed;
    for (int i = 0; i < draws; ++i) GetRandom(2);
    const int32_t after = randomSeed;
    randomSeed = saved;
    return after;
}
