/*
 * Seven bullet patterns for one boss, each run once per call: it bumps patternTimer at the end and
 * fires only on call counts chosen by IsEveryNthCall or IsEveryNthCallAfter. Between calls each
 * pattern keeps its state in the enemy's work fields (shotCounter, volleyCounter, aimAngle,
 * patternAngleA/B, patternSpeedA, orbitRadiusX, gunX/gunY). Most volleys leave from guns on the
 * body. Patterns 2 and 3 compute their own spawn points, and patterns 4 and 7 fire from the
 * gunX/gunY points. Pattern 4 moves its twelve points before it fires each frame.
 */
#include "finalbosses/boss7_patterns.h"

#include <cmath>

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "runtime/game_math.h"

namespace {

// Spawns at an arbitrary point rather than a gun, tagging the bullet with the enemy's serial; the
// spawner's result is passed straight back.
int FireFrom(const Enemy& e, double x, double y, int32_t kind, double angle, double speed) {
    return SpawnEnemyBullet(x, y, kind, angle, speed, e.serial);
}

// param1 is forwarded and the last special argument is always 0.
int FireSpecialFrom(const Enemy& e, double x, double y, int32_t kind, double angle, double speed, double param1) {
    return SpawnSpecialEnemyBullet(x, y, kind, angle, speed, e.serial, param1, 0);
}

// ---- Pattern 1: five turning rings and a ring of small bullets, every 36 frames

constexpr Gun kPattern1Gun = MakeGun(0, -20);
// Rings fire on shot counts 0 to 4 and the small ring on 8; the count runs through a cycle of 12
// ticks, which at one tick every third call gives the 36 frames.
constexpr int32_t kPattern1Rings = 5;
constexpr int32_t kPattern1SmallRingAt = 8;
constexpr int32_t kPattern1Cycle = 12;

}  // namespace

int FireBoss7Pattern1(Enemy& e, int32_t) {
    if (IsEveryNthCall(e.patternTimer, 3)) {
        const int32_t s = e.shotCounter;
        // Aim is taken only at the cycle's first shot, so all five rings and the small ring share
        // one direction.
        if (s == 0) e.aimAngle[0] = GetGunAim(e, kPattern1Gun);
        if (s < kPattern1Rings) {
            // Each ring turns 0, 1, 2, 3 and then 4 degrees more than the one before, and the sign
            // from volleyCounter makes successive cycles twist opposite ways.
            const int32_t turn = s * GetAlternateSign(e.volleyCounter);
            for (int32_t o : ListOffsetsBefore(0, 360, 6))
                FireGun(e, kPattern1Gun, EnemyBulletKindMediumOrientedA, e.aimAngle[0] + o + turn, 2.5);
        }
        if (s == kPattern1SmallRingAt)
            for (int32_t o : ListOffsetsBefore(0, 360, 6))
                FireGun(e, kPattern1Gun, EnemyBulletKindSmall, e.aimAngle[0] + o, 2.5);
        // volleyCounter moves on only when AdvanceCycleCounter returns 1, which flips the next
        // cycle's twist.
        if (AdvanceCycleCounter(&e.shotCounter, kPattern1Cycle) == 1) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 2: volley emitters left and right, and twelve twisted bundles

int FireBoss7Pattern2(Enemy& e, int32_t) {
    if (IsEveryNthCall(e.patternTimer, 70)) {
        // Left of the centre first, then right and left in turn.
        FireSpecialFrom(e, e.centerX + 64 * GetAlternateSign(e.shotCounter), e.centerY, EnemyBulletKindVolleyEmitter, 90,
                        0.3, 0);
        e.shotCounter += 1;
    }
    // Period 95, starting after call 60; the aim is taken afresh for each set of bundles.
    if (IsEveryNthCallAfter(e.patternTimer, 95, 60)) {
        e.aimAngle[0] = GetGunAim(e, kCenterGun);
        const int32_t s = GetAlternateSign(e.volleyCounter);
        // A 30-degree ring step gives twelve bundle origins on a circle of radius 48 around the
        // centre.
        for (int32_t o : ListRingOffsets(30)) {
            const double x = e.centerX + 48 * GetCosDegrees(o);
            const double y = e.centerY + 48 * GetSinDegrees(o);
            // Ten speed steps of 0.25 per bundle line; at k = 9 the B bullet flies at 3.55, turned
            // 18 degrees one way, and the A bullet at 3.65, turned 18 the other way.
            for (int32_t k = 0; k < 10; ++k) {
                for (int32_t d : ListOffsets(-10, 10, 10)) {
                    FireFrom(e, x, y, EnemyBulletKindMediumOrientedB, e.aimAngle[0] + o + d + 2 * k * s, 1.3 + k / 4.0);
                    FireFrom(e, x, y, EnemyBulletKindMediumOrientedA, e.aimAngle[0] + o + d - 2 * k * s, 1.4 + k / 4.0);
                }
            }
        }
        e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 3: two mirrored turning ellipses beside the body, and re-aiming rings

int FireBoss7Pattern3(Enemy& e, int32_t) {
    if (IsEveryNthCall(e.patternTimer, 30)) {
        const int32_t s = e.shotCounter;
        for (int32_t o : ListOffsetsBefore(0, 360, 12)) {
            // The spawn points move 20 degrees along an ellipse 60 wide and 30 high for each
            // volley, mirrored about the centre, pushed 64 px out and lifted 32 px.
            const int32_t a = o + 20 * s;
            const double leftX = e.centerX - 60 * GetCosDegrees(a) - 64;
            const double rightX = e.centerX + 60 * GetCosDegrees(a) + 64;
            const double y = e.centerY + 30 * GetSinDegrees(a) - 32;
            // Odd volleys turn every direction by 10 degrees, and each direction leaves as a pair
            // 4 degrees apart.
            const int32_t q = o + 10 * (s % 2);
            FireFrom(e, leftX, y, EnemyBulletKindMediumOrientedA, q - 2, 2.0);
            FireFrom(e, rightX, y, EnemyBulletKindMediumOrientedA, q - 2, 2.0);
            FireFrom(e, leftX, y, EnemyBulletKindMediumOrientedA, q + 2, 2.0);
            FireFrom(e, rightX, y, EnemyBulletKindMediumOrientedA, q + 2, 2.0);
        }
        e.shotCounter += 1;
    }
    // Period 90 after call 120: three concentric ellipses of re-aiming bullets, each pointing
    // outward along its own angle.
    if (IsEveryNthCallAfter(e.patternTimer, 90, 120)) {
        for (int32_t o : ListOffsetsBefore(0, 360, 10)) {
            const double c = GetCosDegrees(o), s = GetSinDegrees(o);
            FireSpecialFrom(e, e.centerX + 40 * c, e.centerY + 20 * s, EnemyBulletKindReaim, o, 1.0, 0);
            FireSpecialFrom(e, e.centerX + 50 * c, e.centerY + 30 * s, EnemyBulletKindReaim, o, 1.0, 0);
            FireSpecialFrom(e, e.centerX + 60 * c, e.centerY + 40 * s, EnemyBulletKindReaim, o, 1.0, 0);
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 4: two counter-turning hexagons around the middle of the field

namespace {

constexpr double kFieldCenterX = 320;
constexpr double kFieldCenterY = 240;
constexpr double kHexagonRadius = 132;

// Hexagon 1 is gun points 0-5, hexagon 2 points 6-11.
int PlaceBoss7Hexagons(Enemy& e) {
    // The radius grows 2 a call; from 0 it reaches 132 after 66 calls and then stays there.
    if (e.orbitRadiusX < kHexagonRadius) e.orbitRadiusX += 2;
    const double r = e.orbitRadiusX;
    for (int32_t i = 0; i < 6; ++i) {
        // Hexagon 1 turns with +patternAngleA and hexagon 2 with its negative, so the two
        // counter-turn about the field centre.
        e.gunX[i] = kFieldCenterX + r * GetCosDegrees(60 * i + e.patternAngleA);
        e.gunY[i] = kFieldCenterY + r * GetSinDegrees(60 * i + e.patternAngleA);
        e.gunX[6 + i] = kFieldCenterX + r * GetCosDegrees(60 * i - e.patternAngleA);
        e.gunY[6 + i] = kFieldCenterY + r * GetSinDegrees(60 * i - e.patternAngleA);
    }
    return 0;
}

}  // namespace

int FireBoss7Pattern4(Enemy& e, int32_t) {
    // Placed first so this frame's bullets leave from this frame's corners.
    PlaceBoss7Hexagons(e);
    // Both angles are read before the tick raises them, so one tick's bullets all share the old
    // values.
    const double a = e.patternAngleA;
    const double b = e.patternAngleB;
    if (IsEveryNthCallAfter(e.patternTimer, 3, 120)) {
        const double speed = 1.5 + e.patternSpeedA;
        for (int32_t i = 0; i < 6; ++i) {
            FireFrom(e, e.gunX[i], e.gunY[i], EnemyBulletKindLargeOrientedC, 60 * i + a + b, speed);
            FireFrom(e, e.gunX[i], e.gunY[i], EnemyBulletKindLargeOrientedC, 60 * i + a - b, speed);
            // Exit aimers leave only on the first three ticks of each 20-tick cycle, and only
            // after call 300.
            if (e.shotCounter < 3 && e.patternTimer > 300)
                FireFrom(e, e.gunX[i], e.gunY[i], EnemyBulletKindExitAimer, 60 * i + a, 4.0);
        }
        // The second hexagon joins after call 200, its pairs spread by volleyCounter, which
        // AddUnderCap is given a cap of 150 for.
        if (e.patternTimer > 200) {
            const int32_t v = e.volleyCounter;
            for (int32_t i = 0; i < 6; ++i) {
                FireFrom(e, e.gunX[6 + i], e.gunY[6 + i], EnemyBulletKindMediumOrientedB, 60 * i - a + v, speed);
                FireFrom(e, e.gunX[6 + i], e.gunY[6 + i], EnemyBulletKindMediumOrientedB, 60 * i - a - v, speed);
            }
            AddUnderCap(&e.volleyCounter, 1, 150);
        }
        AdvanceCycleCounter(&e.shotCounter, 20);
        // This same angle also spins both hexagons in PlaceBoss7Hexagons.
        e.patternAngleA += 2;
        AddUnderCap(&e.patternAngleB, 1.0, 150.0);
        AddUnderCap(&e.patternSpeedA, 0.02, 5.0);
    }
    // Period 120 after call 200: a 30-degree ring from each of the twelve corners.
    if (IsEveryNthCallAfter(e.patternTimer, 120, 200)) {
        for (int32_t i = 0; i < 6; ++i) {
            for (int32_t o : ListOffsetsBefore(0, 360, 30)) {
                FireFrom(e, e.gunX[i], e.gunY[i], EnemyBulletKindSmall, o, 1.5);
                FireFrom(e, e.gunX[6 + i], e.gunY[6 + i], EnemyBulletKindSmall, o, 1.5);
            }
        }
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 5: rings that fill in, wobbling, and a ring that turns and turns back

namespace {

struct RingStepRow {
    int32_t fromShot;
    int32_t step;
};

// Rows are ordered by falling fromShot, and the first row the count reaches wins; for 95, rows
// 180, 150 and 120 fail and 90 gives a step of 20.
constexpr RingStepRow kPattern5Steps[] = {{180, 5}, {150, 10}, {120, 15}, {90, 20}, {60, 30}, {30, 45}, {0, 90}};

}  // namespace

int32_t GetBoss7RingStep(int32_t shotCounter) {
    for (const RingStepRow& row : kPattern5Steps)
        if (shotCounter >= row.fromShot) return row.step;
    // This is reached only for a negative count, since the last row starts at 0, and it gives 90.
    return kPattern5Steps[6].step;
}

int FireBoss7Pattern5(Enemy& e, int32_t) {
    // Worked out on every call, so no ring is ever fired with a step of 0.
    e.patternAngleA = GetBoss7RingStep(e.shotCounter);
    if (IsEveryNthCall(e.patternTimer, 3)) {
        // The wobble swings up to 12 degrees either side and repeats every 180 shots.
        const double wobble = 12 * GetSinDegrees(2 * e.shotCounter);
        for (int32_t o : ListRingOffsets(static_cast<int32_t>(e.patternAngleA)))
            FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedB, o + wobble, 1.0 + e.patternSpeedA);
        AddUnderCap(&e.patternSpeedA, 0.1, 5.0);
        e.shotCounter += 1;
    }
    if (IsEveryNthCall(e.patternTimer, 8)) {
        // Each ring turns a further 4 degrees per tick; when floor(patternAngleB) hits a multiple
        // of 30, volleyCounter flips the sign, so a turn of 116 at 29 becomes -120 at 30.
        const double turn = 4 * GetAlternateSign(e.volleyCounter) * e.patternAngleB;
        for (int32_t o : ListRingOffsets(30)) FireGun(e, kCenterGun, EnemyBulletKindMediumOrientedA, o + turn, 1.0);
        e.patternAngleB += 1;
        if (static_cast<int64_t>(std::floor(e.patternAngleB)) % 30 == 0) e.volleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 6: sweep emitters from alternate sides, aimed from the left

constexpr Gun kPattern6AimGun = MakeGun(-64, 0);

int FireBoss7Pattern6(Enemy& e, int32_t) {
    if (IsEveryNthCall(e.patternTimer, 90)) {
        // The 0 or 1 reaches each sweep emitter as param1.
        const int32_t mirrored = e.shotCounter % 2;
        // Right of the centre on even volleys, left on odd ones.
        const double x = e.centerX - 64 * GetAlternateSign(e.shotCounter);
        const double aim = GetGunAim(e, kPattern6AimGun);
        for (int32_t o : ListOffsetsBefore(-180, 180, 20))
            FireSpecialFrom(e, x, e.centerY, EnemyBulletKindSweepEmitter, aim + o, 3.0, mirrored);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 7: curtains from the halo ring, and ring carriers up and down

constexpr Gun kPattern7CarrierGun = MakeGun(0, -48);

int FireBoss7Pattern7(Enemy& e, int32_t) {
    if (IsEveryNthCallAfter(e.patternTimer, 30, 90)) {
        // The aim swings up to 20 degrees either side, its phase moving 13 degrees a volley.
        const double aim = GetGunAim(e, kCenterGun) + 20 * GetSinDegrees(13 * e.patternAngleA);
        // Three directions, 30 degrees apart, leave from each of gun points 0 to 17 as they stand.
        for (int32_t o : ListOffsets(-30, 30, 30))
            for (int32_t i = 0; i < 18; ++i)
                FireFrom(e, e.gunX[i], e.gunY[i], EnemyBulletKindLargeOrientedC, aim + o, 2.0);
        e.patternAngleA += 1;
    }
    if (IsEveryNthCall(e.patternTimer, 150)) {
        // The turning flag flips every volley; each volley fires six carriers up and six down at
        // 1.0 to 3.5 in steps of 0.5.
        const int32_t turning = e.shotCounter % 2;
        for (int32_t k = 0; k < 6; ++k) {
            FireSpecialGun(e, kPattern7CarrierGun, EnemyBulletKindRingCarrier, -90, 1.0 + k / 2.0, turning, 0);
            FireSpecialGun(e, kPattern7CarrierGun, EnemyBulletKindRingCarrier, 90, 1.0 + k / 2.0, turning, 0);
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}
