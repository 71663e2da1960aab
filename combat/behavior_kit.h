// What the behaviours of every stage enemy, mid-boss and boss share, written
// once: call counters, offset lists and rings, alternating signs, capped
// accumulators, the player-too-close test, guns with their own aim points,
// the break explosion ring and the death scatter, the flight home and the
// placing of mid-boss parts by their part-pool slot.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

// ---- Counting calls -------------------------------------------------------

// A block that runs "every n calls" runs when the count is a multiple of n,
// the very first call (count 0) included.
constexpr bool IsEveryNthCall(int32_t count, int32_t n) { return n > 0 && count % n == 0; }

// "Every n calls after q": as above, and only once the count is past q.
constexpr bool IsEveryNthCallAfter(int32_t count, int32_t n, int32_t q) {
    return count > q && IsEveryNthCall(count, n);
}

// A burst counter one step on; back to 0 when it reaches the cycle length.
// Returns 1 on the step that wrapped it, so the caller can start a new volley.
int32_t AdvanceCycleCounter(int32_t* counter, int32_t cycleLength);

// ---- Offsets and rings ----------------------------------------------------

// Whole-degree offsets first, first + step, ... in integer steps, so a list
// ends exactly where it says and never one bullet short or long.
struct OffsetSteps {
    int32_t first;
    int32_t step;
    int32_t count;

    struct Iterator {
        int32_t first, step, index;
        constexpr int32_t operator*() const { return first + step * index; }
        constexpr Iterator& operator++() {
            ++index;
            return *this;
        }
        constexpr bool operator!=(const Iterator& other) const { return index != other.index; }
    };
    constexpr Iterator begin() const { return {first, step, 0}; }
    constexpr Iterator end() const { return {first, step, count}; }
};

// "a..b step s": both ends, the last one only when it is reached exactly.
// A list of -180..180 puts two bullets on one line, and counts both.
constexpr OffsetSteps ListOffsets(int32_t first, int32_t last, int32_t step) {
    if (step <= 0 || last < first) return {first, step, 0};
    return {first, step, (last - first) / step + 1};
}

// From first up to but not including end.
constexpr OffsetSteps ListOffsetsBefore(int32_t first, int32_t end, int32_t step) {
    if (step <= 0 || end <= first) return {first, step, 0};
    return {first, step, (end - first + step - 1) / step};
}

// "A ring of step s": -180 up to but not including 180.
constexpr OffsetSteps ListRingOffsets(int32_t step) { return ListOffsetsBefore(-180, 180, step); }

// "A ring of n": n directions from -180, 360 / n apart.
constexpr OffsetSteps ListRingDirections(int32_t directions) {
    return directions > 0 ? ListRingOffsets(360 / directions) : OffsetSteps{-180, 0, 0};
}

// ---- Signs and accumulators -----------------------------------------------

// g(v): +1 when v is odd, -1 when it is even, so volleys turn alternately.
int32_t GetAlternateSign(int32_t v);

// Adds step only while the value is still below the cap, tested before the
// addition: 0.2 steps toward 2.0 end at 2.2, 0.4 steps toward 3.0 at 3.2.
int AddUnderCap(double* value, double step, double cap);
int AddUnderCap(int32_t* value, int32_t step, int32_t cap);

// The difficulty as a row of a three-row pattern table (HEAVEN, ORIGINAL,
// HELL), held inside the table whatever the field says.
int32_t GetPatternRow(int32_t patternLevel);

// ---- The player ---------------------------------------------------------

// Whether the player's sprite centre is closer to (x, y) than reach.
int32_t IsPlayerTooClose(double x, double y, double reach);
// playerTooClose for an enemy whose reach is its own width.
int UpdatePlayerTooClose(Enemy* enemy);

// ---- Guns -----------------------------------------------------------------

// What a gun's aim point is measured from: the body's centre, or its centre
// column at the sprite's top edge (x from centerX, y from posY).
enum GunAnchor : int32_t {
    GunAnchorCenter = 0,
    GunAnchorTop = 1,
};

// A muzzle, as an offset from the centre in screen pixels, and the point
// the gun aims from, which is usually the muzzle itself.
struct Gun {
    double muzzleX, muzzleY;
    double aimX, aimY;
    int32_t aimAnchor;
};

constexpr Gun MakeGun(double x, double y) { return {x, y, x, y, GunAnchorCenter}; }
constexpr Gun MakeGunAimedFrom(double x, double y, double aimX, double aimY, int32_t aimAnchor) {
    return {x, y, aimX, aimY, aimAnchor};
}
constexpr Gun kCenterGun = MakeGun(0, 0);

struct GunPoint {
    double x, y;
};

// Read at the moment of the shot, so a gun follows the body.
GunPoint GetGunMuzzle(const Enemy& enemy, const Gun& gun);
GunPoint GetGunAimPoint(const Enemy& enemy, const Gun& gun);
// The direction from the gun's aim point to the player's hit centre.
double GetGunAim(const Enemy& enemy, const Gun& gun);
// The same, truncated toward zero to a multiple of step degrees.
double GetSnappedGunAim(const Enemy& enemy, const Gun& gun, int32_t step);

// One bullet from the muzzle, owned by the enemy's serial.
int FireGun(const Enemy& enemy, const Gun& gun, int32_t kind, double angle, double speed);
int FireSpecialGun(const Enemy& enemy, const Gun& gun, int32_t kind, double angle, double speed,
                   double param1, double param2);
// One bullet at base + o for every offset, in order.
int FireGunFan(const Enemy& enemy, const Gun& gun, int32_t kind, double baseAngle, OffsetSteps offsets,
               double speed);

// ---- Explosions -----------------------------------------------------------

// Nine pairs around (x, y), 40 degrees apart: one still at radius 80, one at
// 120 drifting outward at 1 px per frame. One GetRandom(30) per pair bends
// only the y of both.
int SpawnExplosionRingPairs(double x, double y, int32_t kind);
// The break explosion ring of the stage bosses: one explosion at (x, y),
// then the nine pairs, all of one kind (19 explosions).
int SpawnBreakExplosionRing(double x, double y, int32_t kind);

// How far a death scatter reaches on one axis: the integer half of the size,
// less a margin.
int32_t GetScatterSpread(double size, int32_t margin);

struct ScatterOffset {
    double dx, dy;
};
// dx = GetRandom(spreadX) - GetRandom(spreadX), then dy likewise: four draws
// in this order.
ScatterOffset DrawScatterOffset(int32_t spreadX, int32_t spreadY);
// One explosion of a death sequence: the offset, then GetRandom(360) for its
// angle (five draws in this order), spawned at the centre plus the offset.
int SpawnDeathScatterExplosion(const Enemy& enemy, int32_t spreadX, int32_t spreadY, int32_t kind,
                               double speed);

// ---- The flight home ------------------------------------------------------

// How a mid-boss or boss flies back to its home corner.
struct ReturnFlight {
    double speed;             // pixels per frame
    double snapDistance;      // arrived once closer than this
    int32_t stopsOnArrival;   // 1: the velocity is zeroed on arrival; 0: it is left, so the body drifts on a frame
};

constexpr ReturnFlight kBoss1ReturnFlight = {2.0, 3.0, 0};
constexpr ReturnFlight kBoss2ReturnFlight = {2.0, 3.0, 0};
constexpr ReturnFlight kBoss3ReturnFlight = {1.0, 2.0, 1};
constexpr ReturnFlight kBoss4ReturnFlight = {1.0, 2.0, 1};
constexpr ReturnFlight kBoss6ReturnFlight = {1.0, 2.0, 1};
constexpr ReturnFlight kBoss7ReturnFlight = {1.0, 2.0, 1};
constexpr ReturnFlight kMidBoss4ReturnFlight = {2.0, 3.0, 0};
constexpr ReturnFlight kMidBoss5ReturnFlight = {2.0, 3.0, 0};

// One frame of the flight: steers the top-left corner straight at
// (homeX, homeY); once closer than the snap distance it is put on home,
// moveState becomes -1 (which the phase code waits for) and moveTimer 0.
// Returns the heading, for the behaviours that keep it somewhere.
double FlyEnemyHome(Enemy* enemy, const ReturnFlight& flight);

// ---- Mid-boss parts -------------------------------------------------------

// The part in a partPool slot, or nullptr when the slot is empty: parents
// place and fire through their parts by slot, not by type.
Enemy* GetLiveEnemyPart(int32_t slot);
// Sets a live part's top-left corner; an empty slot is left alone.
int PlaceEnemyPart(int32_t slot, double x, double y);
// A live part flush with the body's left side (side < 0) or right side
// (side > 0), its top at y.
int PlaceEnemyPartAtSide(const Enemy& body, int32_t slot, int32_t side, double y);
// A live part in a lower corner of the body, its lower side lift pixels
// above the body's lower side.
int PlaceEnemyPartAtBottomCorner(const Enemy& body, int32_t slot, int32_t side, double lift);
