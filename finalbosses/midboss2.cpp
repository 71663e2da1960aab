// MidBoss2: brakes down into the field with four parts on a ring about its
// centre, sways in a figure eight and fires fans from its own gun and aimed
// shots from each live part; with the parts gone it fires turning double
// rings. The ring widens to 80 px and turns faster for every part lost.
// 1200 frames after its spawn it blows up what is left of its parts and
// climbs away unless it is shot down first.
//
// patternAngleA is the angle of the ring and also the turn of the rings it
// fires: every part that goes clears the work area, and the ring with it.
#include "combat/behavior_kit.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"
#include "runtime/sound.h"

namespace {

// ---- Guns and parts ------------------------------------------------------------

constexpr Gun kBodyGun = MakeGun(0, 40);
constexpr int32_t kPartCount = 4;
constexpr double kPartHalfSize = 36;  // a part's top-left lies this far up and left of its place on the ring
constexpr double kRingRadius = 80;
// The ring turns by this less the parts left, in degrees a frame: 2 with all
// four, 6 with none.
constexpr int32_t kRingTurnBase = 6;

int32_t CountLostParts(const Enemy& e) { return kPartCount - e.partsLeft; }

// ---- Movement ------------------------------------------------------------------

enum MidBoss2MoveState : int32_t {
    MidBoss2MoveEntry = 0,
    MidBoss2MoveSway = 1,
};

constexpr double kEntryDropSpeed = 5.5;
// Its sway counts from 1.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 0};
constexpr double kLeaveClimb = 1.0;  // taken off the sway's velY each frame once time is up

int MoveMidBoss2(Enemy& e) {
    switch (e.moveState) {
        case MidBoss2MoveEntry:
            if (e.moveTimer == 0) {
                e.velY = kEntryDropSpeed;
                // Put on the ring later in this same frame.
                for (int32_t i = 0; i < kPartCount; ++i)
                    SpawnEnemyPart(e.centerX, e.centerY, EnemyTypeMidBoss2OrbitPart, i, e.serial, e.slotIndex);
            }
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) {
                // Shots hurt it only from now on.
                e.phase = EnemyPhaseAttack1;
                e.moveState = MidBoss2MoveSway;
            }
            break;
        case MidBoss2MoveSway:
            e.velX = 0.8 * GetCosDegrees(e.moveTimer);
            e.velY = 0.2 * GetSinDegrees(2 * e.moveTimer);
            e.moveTimer += 1;
            break;
        default:
            break;
    }
    return 0;
}

// By slot, not by type: a destroyed part leaves a gap in the ring.
int PlaceMidBoss2Parts(const Enemy& e) {
    for (int32_t i = 0; i < kPartCount; ++i) {
        const double angle = 90 * i + e.patternAngleA;
        PlaceEnemyPart(i, GetCosDegrees(angle) * e.partOrbitRadius + e.centerX - kPartHalfSize,
                       GetSinDegrees(angle) * e.partOrbitRadius + e.centerY - kPartHalfSize);
    }
    return 0;
}

// ---- Pattern 1: fans from the body gun and aimed shots from the parts ----------

struct Pattern1Level {
    int32_t fanPeriod;      // the fan fires when patternTimer mod this is 10 d
    int32_t fanFirst, fanStep;
    int32_t extraBullets;   // bullets per direction: d plus this
    double fanSpeed;        // + d/5 + k/2 for the k-th bullet of a direction
    int32_t partPeriod;
    int32_t partVolleys;    // v below this fires
    int32_t partCycle;      // v returns to 0 here
    int32_t partFanned;     // 1: each part fires at aim - 40, aim, aim + 40
    double partSpeed;       // + v/5
};

constexpr Pattern1Level kPattern1Levels[] = {
    {60, -100, 25, 0, 2.0, 3, 4, 30, 0, 2.6},   // HEAVEN: no fan while all four parts live
    {40, -100, 20, 1, 3.0, 3, 4, 20, 1, 4.6},   // ORIGINAL
    {0, 0, 0, 0, 0.0, 2, 16, 30, 1, 3.0},       // HELL: rings in place of the fan
};

constexpr int32_t kPartShotsAfter = 60;
constexpr int32_t kFanStepPerLostPart = 10;

// HELL: rings of ten on every fifth call, six to a volley; each volley turns
// the other way, and the volleys come closer as parts go.
constexpr int32_t kHellRingTick = 5;
constexpr int32_t kHellRingsPerVolley = 6;
constexpr int32_t kHellRingCycle = 16;
constexpr int32_t kHellRingCyclePerLostPart = 2;
constexpr double kHellRingSpeed = 3.0;

int FireMidBoss2Fan(Enemy& e, const Pattern1Level& row, int32_t d) {
    if (e.patternTimer % row.fanPeriod != kFanStepPerLostPart * d) return 0;
    for (int32_t a : ListOffsets(row.fanFirst, -row.fanFirst, row.fanStep))
        for (int32_t k = 0; k < d + row.extraBullets; ++k)
            FireGun(e, kBodyGun, EnemyBulletKindLargeOrientedB, a + 90, row.fanSpeed + d / 5.0 + k / 2.0);
    return 0;
}

int FireMidBoss2HellRing(Enemy& e, int32_t d) {
    if (!IsEveryNthCall(e.patternTimer, kHellRingTick)) return 0;
    if (e.shotCounter < kHellRingsPerVolley) {
        const double turn = GetAlternateSign(e.secondVolleyCounter) * (d + 1) * e.patternAngleA;
        for (int32_t a : ListOffsets(-180, 180, 40))
            FireGun(e, kBodyGun, EnemyBulletKindSmall, a + 90 + turn, kHellRingSpeed + d / 5.0);
    }
    if (AdvanceCycleCounter(&e.shotCounter, kHellRingCycle - kHellRingCyclePerLostPart * d) == 1) {
        e.patternAngleA += 1;
        e.secondVolleyCounter += 1;
    }
    return 0;
}

int FireMidBoss2PartShots(Enemy& e, const Pattern1Level& row) {
    if (!IsEveryNthCallAfter(e.patternTimer, row.partPeriod, kPartShotsAfter)) return 0;
    const int32_t v = e.volleyCounter;
    if (v < row.partVolleys) {
        const double speed = row.partSpeed + v / 5.0;
        const OffsetSteps offsets = row.partFanned == 1 ? ListOffsets(-40, 40, 40) : ListOffsets(0, 0, 1);
        for (int32_t o : offsets) {
            for (int32_t i = 0; i < kPartCount; ++i) {
                const Enemy* part = GetLiveEnemyPart(i);
                if (part == nullptr) continue;
                SpawnEnemyBullet(part->centerX, part->centerY, EnemyBulletKindLargeA,
                                 GetAngleToPlayer(part->centerX, part->centerY) + o, speed, e.serial);
            }
        }
    }
    AdvanceCycleCounter(&e.volleyCounter, row.partCycle);
    return 0;
}

int FireMidBoss2Pattern1(Enemy& e) {
    const int32_t level = GetPatternRow(e.patternLevel);
    const Pattern1Level& row = kPattern1Levels[level];
    const int32_t d = CountLostParts(e);
    if (level == DifficultyHell)
        FireMidBoss2HellRing(e, d);
    else
        FireMidBoss2Fan(e, row, d);
    // The part shots see the new count.
    e.patternTimer += 1;
    FireMidBoss2PartShots(e, row);
    return 0;
}

// ---- Pattern 2: turning double rings once every part is gone -------------------

struct Pattern2Level {
    int32_t tick;
    int32_t rings;      // s below this fires
    int32_t ringStep;
    double fastSpeed, slowSpeed;
    int32_t quickens;   // 1: both speeds + s/5
    int32_t turnScale;  // m: the rings turn by m times patternAngleA
    int32_t turnsEveryTick;  // 1: patternAngleA + 1 on every tick; 0: once a volley
    int32_t volleyTicks;
};

constexpr Pattern2Level kPattern2Levels[] = {
    {5, 3, 40, 3.0, 2.5, 0, 5, 0, 12},   // HEAVEN
    {5, 6, 40, 5.0, 4.5, 0, 5, 0, 8},    // ORIGINAL
    {3, 6, 30, 3.0, 2.5, 1, 10, 1, 8},   // HELL
};

constexpr int32_t kPattern2After = 90;

int FireMidBoss2Pattern2(Enemy& e) {
    const Pattern2Level& row = kPattern2Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCallAfter(e.patternTimer, row.tick, kPattern2After)) {
        const int32_t s = e.shotCounter;
        if (s < row.rings) {
            const double turn = GetAlternateSign(e.secondVolleyCounter) * row.turnScale * e.patternAngleA;
            const double quicken = row.quickens == 1 ? s / 5.0 : 0.0;
            // Both ends of -180..180: one line carries two pairs.
            for (int32_t a : ListOffsets(-180, 180, row.ringStep)) {
                FireGun(e, kBodyGun, EnemyBulletKindLargeOrientedC, a + 90 + turn, row.fastSpeed + quicken);
                FireGun(e, kBodyGun, EnemyBulletKindLargeOrientedC, a + 90 + turn, row.slowSpeed + quicken);
            }
        }
        if (row.turnsEveryTick == 1) e.patternAngleA += 1;
        if (AdvanceCycleCounter(&e.shotCounter, row.volleyTicks) == 1) {
            if (row.turnsEveryTick == 0) e.patternAngleA += 1;
            e.secondVolleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Phases --------------------------------------------------------------------

constexpr int32_t kPatternsAfter = 100;

int RunMidBoss2Attack1(Enemy& e) {
    if (e.phaseTimer > kPatternsAfter) {
        if (e.partsLeft > 0)
            FireMidBoss2Pattern1(e);
        else
            FireMidBoss2Pattern2(e);
    }
    e.phaseTimer += 1;
    // Out of time: what is left of the ring goes up, and the craft climbs
    // away about a pixel a frame over its sway.
    if (e.phaseTimeLimit[0] == 0) {
        e.KillEnemyParts(1, e.serial);
        e.velY -= kLeaveClimb;
    }
    return 0;
}

// 55 bursts on the even frames 0-108, each five explosions flying out of one
// point at 2 to 10 px a frame; a silent flash at 110 and the kill at 130.
constexpr int32_t kDeathBurstsBefore = 110;
constexpr int32_t kDeathBurstExplosions = 5;
constexpr int32_t kDeathScatterMarginX = 40;
constexpr int32_t kDeathScatterMarginY = 30;
constexpr int32_t kDeathFlashAt = 110;
constexpr int32_t kDeathKillAt = 130;
constexpr double kDeathSinkSpeed = 0.2;

int RunMidBoss2DeathSequence(Enemy& e) {
    const int32_t t = e.phaseTimer;
    if (t == 0) {
        e.intangible = 1;
        e.KillEnemyParts(1, e.serial);
        e.EndEnemyPhase();
    }
    // Over whatever the sway has just set.
    e.velX = 0;
    e.velY = kDeathSinkSpeed;
    if (t % 2 == 0 && t < kDeathBurstsBefore) {
        PlaySoundEffect(SoundEffectEnemyExplosion);
        const ScatterOffset at = DrawScatterOffset(GetScatterSpread(e.width, kDeathScatterMarginX),
                                                   GetScatterSpread(e.height, kDeathScatterMarginY));
        for (int32_t k = 0; k < kDeathBurstExplosions; ++k)
            SpawnEffect(e.centerX + at.dx, e.centerY + at.dy, EffectKindExplosion, GetRandom(360), 2 + 2 * k);
    }
    if (t == kDeathFlashAt) SpawnEffect(0, 0, EffectKindWhiteFlash, 0, 0);
    if (t == kDeathKillAt) {
        e.KillEnemy();
        return 1;
    }
    e.phaseTimer += 1;
    return 0;
}

}  // namespace

int Enemy::UpdateMidBoss2() {
    MoveMidBoss2(*this);
    switch (phase) {
        case EnemyPhaseAttack1: RunMidBoss2Attack1(*this); break;
        case EnemyPhaseDeath: RunMidBoss2DeathSequence(*this); break;
        default: break;
    }
    // The kill at the end of the death sequence has cleared the record.
    if (active != 1) return 0;
    patternAngleA += kRingTurnBase - partsLeft;
    PlaceMidBoss2Parts(*this);
    if (partOrbitRadius < kRingRadius) partOrbitRadius += 1;
    return 0;
}
