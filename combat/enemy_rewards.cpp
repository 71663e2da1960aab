// What a destroyed enemy leaves: its items, in a ring, and its explosion,
// which differs by the size of the craft. Every random draw here is part of
// the game's one sequence, so the draws are taken one statement at a time.
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/items.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// The ring the items of one kill start on: wider for more items.
double GetItemRingRadius(int count) {
    if (count <= 3) return 24;
    if (count <= 9) return 48;
    return 80;
}

enum ExplosionGroup : int32_t {
    ExplosionGroupNone,
    ExplosionGroupFighter,     // a burst and three small puffs
    ExplosionGroupGunship,     // a ring of large blasts drifting down
    ExplosionGroupBattleship,  // the same ring, with a second one flung outwards
    ExplosionGroupCraft,       // a large blast and nine explosions spreading
    ExplosionGroupBoss,        // two rings of large blasts
    ExplosionGroupFinalBoss,   // a white flash and a cloud of debris
};

struct ExplosionRow {
    int32_t group;
    int32_t sound;
    int32_t typeCount;
    int32_t types[17];
};

constexpr ExplosionRow kExplosionRows[] = {
    {ExplosionGroupFighter, SoundEffectEnemyExplosion, 8,
     {EnemyTypeSmallFighter, EnemyTypeHomingFighter, EnemyTypeCrossingFighter, EnemyTypeHoverFighter,
      EnemyTypeSwoopFighter, EnemyTypeLightTank, EnemyTypeMine, EnemyTypeWeavingFighter}},
    {ExplosionGroupGunship, SoundEffectLargeExplosion, 11,
     {EnemyTypeSpreadGunship, EnemyTypeRingGunship, EnemyTypeHeavyTank, EnemyTypeStage3Battleship,
      EnemyTypeDropInCraft, EnemyTypeBroadsideCraft, EnemyTypeStreamGunship, EnemyTypeStage4Battleship,
      EnemyTypeSideSweepCraft, EnemyTypeRingCraft, EnemyTypeFanCraft}},
    {ExplosionGroupBattleship, SoundEffectLargeExplosion, 2, {EnemyTypeStage2Battleship, EnemyTypeStage5Battleship}},
    {ExplosionGroupCraft, SoundEffectLargeExplosion, 17,
     {EnemyTypeBurstCraft, EnemyTypeTriGunCraft, EnemyTypeVolleyCraft, EnemyTypeSpinnerCraft, EnemyTypePowerCarrier,
      EnemyTypeBombCarrier, EnemyTypeTwinGunCraft, EnemyTypeGroundCannon, EnemyTypeMidBoss1LeftPart,
      EnemyTypeMidBoss1RightPart, EnemyTypeMidBoss2OrbitPart, EnemyTypeMidBoss3UpperLeftPart,
      EnemyTypeMidBoss3UpperRightPart, EnemyTypeMidBoss3MiddleLeftPart, EnemyTypeMidBoss3MiddleRightPart,
      EnemyTypeMidBoss3LowerLeftPart, EnemyTypeMidBoss3LowerRightPart}},
    {ExplosionGroupBoss, SoundEffectLargeExplosion, 10,
     {EnemyTypeMidBoss1, EnemyTypeMidBoss2, EnemyTypeMidBoss3, EnemyTypeMidBoss4, EnemyTypeMidBoss5, EnemyTypeBoss1,
      EnemyTypeBoss2, EnemyTypeBoss3, EnemyTypeBoss4, EnemyTypeBoss5}},
    {ExplosionGroupFinalBoss, SoundEffectPlayerExplosion, 2, {EnemyTypeBoss6, EnemyTypeBoss7}},
    // The ground decoration, the wreckage and type 11 go without a sound or a blast.
};

const ExplosionRow* FindExplosionRow(int32_t type) {
    for (const ExplosionRow& row : kExplosionRows)
        for (int32_t i = 0; i < row.typeCount; ++i)
            if (row.types[i] == type) return &row;
    return nullptr;
}

void ExplodeFighter(double x, double y) {
    SpawnEffect(x, y, EffectKindExplosion, 0, 0);
    for (int k = 0; k < 3; ++k) {
        int32_t a = GetRandom(60);
        int32_t b = GetRandom(60);
        SpawnEffect(x, y, EffectKindSmallExplosion, 120 * k + a - b, 1);
    }
}

// The ring of the gunships; the battleships fling a second ring outwards.
void ExplodeGunship(double x, double y, bool withOuterRing) {
    for (int k = 0; k < 9; ++k) {
        double a = 40 * k + GetRandom(30);
        SpawnEffect(x + 96 * GetCosDegrees(a), y + 96 * GetSinDegrees(a), EffectKindLargeExplosion, 90, 1);
        if (withOuterRing)
            SpawnEffect(x + 96 * GetCosDegrees(40 * k), y + 96 * GetSinDegrees(40 * k), EffectKindLargeExplosion,
                        40 * k, 3);
    }
    SpawnEffect(x, y, EffectKindLargeExplosion, 270, 0);
}

void ExplodeCraft(double x, double y) {
    SpawnEffect(x, y, EffectKindLargeExplosion, 0, 0);
    for (int k = 0; k < 9; ++k) {
        int32_t s = GetRandom(10);
        int32_t a = GetRandom(20);
        int32_t b = GetRandom(20);
        SpawnEffect(x, y, EffectKindExplosion, 40 * k + a - b, s / 5 + 1);
    }
}

void ExplodeBoss(double x, double y) {
    SpawnEffect(x, y, EffectKindLargeExplosion, 0, 0);
    for (int k = 0; k < 9; ++k) {
        int32_t j = GetRandom(30);
        SpawnEffect(x + 80 * GetCosDegrees(40 * k), y + 80 * GetSinDegrees(40 * k + j), EffectKindLargeExplosion, 0,
                    0);
        SpawnEffect(x + 120 * GetCosDegrees(40 * k), y + 120 * GetSinDegrees(40 * k + j), EffectKindLargeExplosion,
                    40 * k, 1);
    }
}

void ExplodeFinalBoss(double x, double y) {
    SpawnEffect(0, 0, EffectKindSlowWhiteFlash, 0, 0);
    for (int k = 0; k < 36; ++k) {
        int32_t s = GetRandom(20);
        int32_t a = GetRandom(20);
        SpawnEffect(x, y, EffectKindDebris, 10 * k + a, s / 10.0 + 3);
        s = GetRandom(20);
        a = GetRandom(20);
        SpawnEffect(x, y, EffectKindDebris, 10 * k + a, s / 10.0 + 2);
    }
}

}  // namespace

int Enemy::ScatterEnemyItems(int count, int itemKind) {
    // A bar lost to the clock drops nothing.
    if (count <= 0 || timedOut == 1) return 0;
    if (count == 1) {
        SpawnItem(centerX, centerY, itemKind, 0, 0);
        return 0;
    }
    // The step is a whole number of degrees, so a count that does not divide
    // 360 gets one item more (16 gives 17). More than 360 items still step
    // by a degree rather than not at all.
    int step = 360 / count;
    if (step < 1) step = 1;
    const double radius = GetItemRingRadius(count);
    for (int a = 0; a < 360; a += step)
        SpawnItem(centerX + radius * GetCosDegrees(a), centerY + radius * GetSinDegrees(a), itemKind, 0, 0);
    return 0;
}

int Enemy::DropEnemyItem(int itemKind) { return SpawnItem(centerX, centerY, itemKind, 0, 0); }

int Enemy::ExplodeEnemy() {
    const ExplosionRow* row = FindExplosionRow(enemyType);
    if (row == nullptr) return 0;
    PlaySoundEffect(row->sound);
    switch (row->group) {
        case ExplosionGroupFighter: ExplodeFighter(centerX, centerY); break;
        case ExplosionGroupGunship: ExplodeGunship(centerX, centerY, false); break;
        case ExplosionGroupBattleship: ExplodeGunship(centerX, centerY, true); break;
        case ExplosionGroupCraft: ExplodeCraft(centerX, centerY); break;
        case ExplosionGroupBoss: ExplodeBoss(centerX, centerY); break;
        case ExplosionGroupFinalBoss: ExplodeFinalBoss(centerX, centerY); break;
        default: break;
    }
    return 0;
}
