// Enemy bullets: spawning, the flight of every bullet, the cull at the field
// border, the 4 x 4 hit box, removal with its vanish effect, and drawing from
// the tables of the configured BULLET COLOR.
#include "combat/enemy_bullets.h"

#include <cstdint>

#include "combat/effects.h"
#include "combat/pool_mark.h"
#include "combat/stage_state.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

// A record is in use while active is 1; ResetEnemyBullet returns it to all zero.
EnemyBullet enemyBulletPool[kEnemyBulletPoolSize];
RingPoints ringPointTable[kEnemyBulletPoolSize];

namespace {

// PlaceBullet takes slots through it, and ResetEnemyBullet gives them back after clearing the
// record.
PoolInUseMark bulletsInUse;

struct BulletSize {
    int32_t kind;
    double width, height;
};

// The sizes SpawnEnemyBullet knows. The side spray has none: it is culled as
// soon as its centre leaves the field. A kind not listed is never spawned.
constexpr BulletSize kPlainBulletSizes[] = {
    {EnemyBulletKindMediumOrientedA, 20, 20}, {EnemyBulletKindMediumOrientedB, 20, 20},
    {EnemyBulletKindMediumA, 20, 20},         {EnemyBulletKindMediumB, 20, 20},
    {EnemyBulletKindLargeOrientedA, 24, 24},  {EnemyBulletKindLargeOrientedB, 24, 24},
    {EnemyBulletKindLargeOrientedC, 24, 24},  {EnemyBulletKindSmall, 16, 16},
    {EnemyBulletKindLargeA, 24, 24},          {EnemyBulletKindLargeOrientedD, 24, 24},
    {EnemyBulletKindLargeB, 24, 24},          {11, 24, 24},
    {EnemyBulletKindSpiral, 24, 24},          {EnemyBulletKindReverseSpiral, 24, 24},
    {EnemyBulletKindBurstShell, 24, 24},      {EnemyBulletKindExitAimer, 20, 20},
    {EnemyBulletKindSideSpray, 0, 0},
};

// The sizes SpawnSpecialEnemyBullet knows.
constexpr BulletSize kSpecialBulletSizes[] = {
    {EnemyBulletKindSpiral, 24, 24},         {EnemyBulletKindReverseSpiral, 24, 24},
    {EnemyBulletKindBurstShell, 24, 24},     {EnemyBulletKindExitAimer, 20, 20},
    {EnemyBulletKindFanShell, 24, 24},       {EnemyBulletKindDelayedAim, 24, 24},
    {EnemyBulletKindReaim, 24, 24},          {EnemyBulletKindSweepEmitter, 24, 24},
    {EnemyBulletKindVolleyEmitter, 24, 24},  {EnemyBulletKindRingCarrier, 24, 24},
    {EnemyBulletKindRingSatellite, 20, 20},
};

// frames holds image ids; DrawEnemyBullet steps through the first frameCount of them, one step
// every 4 frames.
struct BulletPicture {
    int32_t kind;
    const int32_t* frames;
    int32_t frameCount;
    int32_t turned;  // drawn rotated to its flight angle
};

// The ring carrier is missing on purpose: it is never seen.
constexpr BulletPicture kBulletPictures[] = {
    {EnemyBulletKindMediumOrientedA, bulletKind0Images, 4, 1},
    {EnemyBulletKindMediumOrientedB, bulletKind1Images, 4, 1},
    {EnemyBulletKindMediumA, bulletKind2Images, 8, 0},
    {EnemyBulletKindMediumB, bulletKind3Images, 8, 0},
    {EnemyBulletKindLargeOrientedA, bulletKind4Images, 4, 1},
    {EnemyBulletKindLargeOrientedB, bulletKind5Images, 4, 1},
    {EnemyBulletKindLargeOrientedC, bulletKind6Images, 4, 1},
    {EnemyBulletKindSmall, bulletKind7Images, 8, 0},
    {EnemyBulletKindLargeA, bulletKind8Images, 4, 0},
    {EnemyBulletKindLargeOrientedD, bulletKind9Images, 8, 1},
    {EnemyBulletKindLargeB, bulletKind10Images, 8, 0},
    {11, bulletKind11Images, 8, 0},
    {EnemyBulletKindSpiral, bulletKind9Images, 8, 0},
    {EnemyBulletKindReverseSpiral, bulletKind9Images, 8, 0},
    {EnemyBulletKindBurstShell, bulletKind9Images, 8, 0},
    {EnemyBulletKindExitAimer, bulletKind1Images, 4, 1},
    {EnemyBulletKindSideSpray, bulletKind9Images, 8, 0},
    {EnemyBulletKindFanShell, bulletKind10Images, 8, 0},
    {EnemyBulletKindDelayedAim, bulletKind9Images, 8, 0},
    {EnemyBulletKindReaim, bulletKind8Images, 4, 0},
    {EnemyBulletKindSweepEmitter, bulletKind9Images, 8, 0},
    {EnemyBulletKindVolleyEmitter, bulletKind9Images, 8, 0},
    {EnemyBulletKindRingSatellite, bulletKind2Images, 8, 0},
};

// Every bullet's hit box, whatever its picture.
constexpr double kBulletHitSize = 4.0;

// Returns the first row of the kind or nullptr; a nullptr makes PlaceBullet drop the spawn, so the
// table a spawn function searches decides which kinds it can make.
template <std::size_t N>
const BulletSize* FindBulletSize(const BulletSize (&table)[N], int32_t kind) {
    for (const BulletSize& row : table)
        if (row.kind == kind) return &row;
    return nullptr;
}

// Returns the filled record, or nullptr with no slot taken when the size is unknown or the pool is
// full. The hit edges are not set here; UpdateEnemyBulletHitBox sets them in the bullet update.
EnemyBullet* PlaceBullet(const BulletSize* size, double x, double y, int32_t kind, double angleDegrees,
                         double speed, int32_t ownerSerial) {
    if (size == nullptr) return nullptr;
    const int32_t slot = bulletsInUse.TakeFreeSlot(enemyBulletPool);
    if (slot < 0) return nullptr;
    EnemyBullet& b = enemyBulletPool[slot];
    b.width = size->width;
    b.height = size->height;
    b.ownerSerial = ownerSerial;
    b.bulletKind = kind;
    // Storing the top-left and then adding half back gives the centre as passed: x 320 with width
    // 24 gives posX 308 and centerX 320.
    b.posX = x - b.width / 2;
    b.posY = y - b.height / 2;
    b.hitWidth = b.hitHeight = kBulletHitSize;
    b.centerX = b.posX + b.width / 2;
    b.centerY = b.posY + b.height / 2;
    // Angle 90 at speed 3 gives velX about 0 and velY 3; flightAngle and flightSpeed keep the
    // spawn values for the turned picture and the vanish effect.
    b.velX = speed * GetCosDegrees(angleDegrees);
    b.velY = speed * GetSinDegrees(angleDegrees);
    b.flightAngle = angleDegrees;
    b.flightSpeed = speed;
    b.active = 1;
    return &b;
}

}  // namespace

// Only kinds in kPlainBulletSizes spawn here; the special kinds listed there get no slotIndex or
// params, which keep the record's values, zero after a reset.
int SpawnEnemyBullet(double x, double y, int32_t kind, double angleDegrees, double speed, int32_t ownerSerial) {
    PlaceBullet(FindBulletSize(kPlainBulletSizes, kind), x, y, kind, angleDegrees, speed, ownerSerial);
    return 0;
}

// Only kinds in kSpecialBulletSizes spawn here, so the side spray, listed only in the plain table,
// is dropped. slotIndex is the record's place in the pool.
int SpawnSpecialEnemyBullet(double x, double y, int32_t kind, double angleDegrees, double speed,
                            int32_t ownerSerial, double param1, double param2) {
    EnemyBullet* b =
        PlaceBullet(FindBulletSize(kSpecialBulletSizes, kind), x, y, kind, angleDegrees, speed, ownerSerial);
    if (b == nullptr) return 0;
    b->slotIndex = static_cast<int32_t>(b - enemyBulletPool);
    b->param1 = param1;
    b->param2 = param2;
    return 0;
}

// A bullet spawned during this pass is updated in the same pass if its slot lies further on,
// otherwise from the next frame.
int UpdateEnemyBullets() {
    for (EnemyBullet& b : enemyBulletPool) {
        if (b.active != 1) continue;
        b.UpdateEnemyBullet();
        // A bullet removed in its update stays an all-zero record.
        if (b.active == 1) b.UpdateEnemyBulletHitBox();
    }
    return 0;
}

int EnemyBullet::UpdateEnemyBullet() {
    // Recomputed every frame, so a difficulty change reaches bullets already in flight; HELL and
    // anything above it give 2.
    patternLevel = stageState.difficulty >= DifficultyHell ? 2 : stageState.difficulty;
    // The move uses last frame's velocity, so DOOM's growth shows a frame later: velX 2 becomes
    // 2.04, then 2.0808, and doubles in about 35 frames.
    posX += velX;
    posY += velY;
    // DOOM: every bullet speeds up 2 % a frame, compounding.
    if (stageState.difficulty == DifficultyDoom) {
        velX += velX * 0.02;
        velY += velY * 0.02;
    }
    // Refreshed after the move, so the behaviour and the later hit box use this frame's centre.
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    switch (bulletKind) {
    case EnemyBulletKindSpiral: UpdateSpiralBullet(); break;
    case EnemyBulletKindReverseSpiral: UpdateReverseSpiralBullet(); break;
    case EnemyBulletKindBurstShell: UpdateBurstShellBullet(); break;
    case EnemyBulletKindExitAimer: UpdateExitAimerBullet(); break;
    case EnemyBulletKindSideSpray: UpdateSideSprayBullet(); break;
    case EnemyBulletKindFanShell: UpdateFanShellBullet(); break;
    case EnemyBulletKindDelayedAim: UpdateDelayedAimBullet(); break;
    case EnemyBulletKindReaim: UpdateReaimBullet(); break;
    case EnemyBulletKindSweepEmitter: UpdateSweepEmitterBullet(); break;
    case EnemyBulletKindVolleyEmitter: UpdateVolleyEmitterBullet(); break;
    case EnemyBulletKindRingCarrier: UpdateRingCarrierBullet(); break;
    case EnemyBulletKindRingSatellite: UpdateRingSatelliteBullet(); break;
    default: break;
    }
    // The ring carrier removes itself once its whole ring has left.
    if (active == 1 && bulletKind != EnemyBulletKindRingCarrier) CullEnemyBullet();
    return 0;
}

// A bullet goes only once its whole box is outside: a 24-wide bullet at posX 145 ends at 169 and
// goes, while one at posX 147 stays. The 0-wide side spray goes as soon as posX passes a border.
int EnemyBullet::CullEnemyBullet() {
    if (posX + width < kBulletFieldLeft || posX > kBulletFieldRight || posY + height < kBulletFieldTop ||
        posY > kBulletFieldBottom) {
        silent = 1;  // leaving the field shows nothing
        RemoveEnemyBullet();
    }
    return 0;
}

// A 4 x 4 box around the centre: centre (320, 200) gives 318 to 322 across and 198 to 202 down.
int EnemyBullet::UpdateEnemyBulletHitBox() {
    hitLeft = centerX - hitWidth / 2;
    hitTop = centerY - hitHeight / 2;
    hitRight = centerX + hitWidth / 2;
    hitBottom = centerY + hitHeight / 2;
    return 0;
}

// The vanish effect takes the centre, angle and speed before ResetEnemyBullet wipes them; a culled
// bullet has set silent first and shows none.
int EnemyBullet::RemoveEnemyBullet() {
    active = 0;
    // The vanish picture drifts on along the spawn heading at the spawn speed.
    if (silent != 1 && bulletKind != EnemyBulletKindRingCarrier)
        SpawnEffect(centerX, centerY, EffectKindBulletVanish, flightAngle, flightSpeed);
    ResetEnemyBullet();
    return 0;
}

int EnemyBullet::DrawEnemyBullet() {
    if (active == 0) return 0;
    // The first picture row of the kind is drawn; a kind without one, such as the ring carrier,
    // draws nothing but still advances animCounter.
    for (const BulletPicture& picture : kBulletPictures) {
        if (picture.kind != bulletKind) continue;
        // With 8 frames and animCounter 37, the index is 37 / 4 % 8 = 1.
        int32_t image = picture.frames[(animCounter / 4) % picture.frameCount];
        DrawScreenSprite(centerX, centerY, 1.0, picture.turned == 1 ? flightAngle : 0.0, image, 255);
        break;
    }
    animCounter += 1;
    return 0;
}

// The ring points are cleared while bulletKind still names a carrier, and the slot is handed back
// last, once the record is all zero.
int EnemyBullet::ResetEnemyBullet() {
    // Only a carrier writes ring points: a cleared record's are all zero.
    if (bulletKind == EnemyBulletKindRingCarrier) GetRingPoints() = RingPoints{};
    *this = EnemyBullet{};
    bulletsInUse.NoteFreed(enemyBulletPool, this);
    return 0;
}

// This record's distance from the pool start is its slot; only records inside enemyBulletPool have
// one.
RingPoints& EnemyBullet::GetRingPoints() { return ringPointTable[this - enemyBulletPool]; }
const RingPoints& EnemyBullet::GetRingPoints() const { return ringPointTable[this - enemyBulletPool]; }
