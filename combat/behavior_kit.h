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
// One bullet from a point off the body (a gun on a part, a core left
// behind), owned by the enemy's serial like the body's own.
int FireFromPoint(const Enemy& enemy, const GunPoint& at, int32_t kind, double angle, double speed);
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
// Each boss keeps its own in its file: the slow flights (1 px a frame) snap
// under 2 px and stop, the fast ones (2 px a frame) snap under 3 px and keep
// their velocity for one more step.
struct ReturnFlight {
    double speed;             // pixels per frame
    double snapDistance;      // arrived once closer than this
    int32_t stopsOnArrival;   // 1: the velocity is zeroed on arrival; 0: it is left, so the body drifts on a frame
};

// One frame of the flight: steers the top-left corner straight at
// (homeX, homeY); once closer than the snap distance it is put on home,
// moveState becomes -1 (which the phase code waits for) and moveTimer 0.
// Returns the heading, for the behaviours that keep it somewhere.
double FlyEnemyHome(Enemy* enemy, const ReturnFlight& flight);

// ---- Braking into the field ------------------------------------------------

// A body that drops in and brakes to a stop. Each enemy counts its moveTimer
// and ends the drop in its own order, so those are fields.
struct BrakeIn {
    double brake;              // taken off velY every frame
    int32_t zeroesSpeed;       // 1: velY is set to exactly 0 on arrival; 0: the last, not positive value stays
    int32_t restartsTimer;     // 1: moveTimer goes back to 0 on arrival
    int32_t countsBeforeTest;  // 1: moveTimer counts before the arrival test, so a restarted timer stays 0;
                               // 0: after it, so a restarted timer is 1 once the frame is done
    double dropSpeed = 0;      // velY on its first frame (moveTimer 0); 0: the caller's own
};

// One frame of the brake: the drop speed on the first frame, velY less the
// brake, the arrival test (velY no longer above 0) and the moveTimer count,
// in the enemy's order. Returns 1 on
// the frame it comes to rest, 0 before; what else happens on arrival (the
// next movement state, home, the phase) is the caller's.
int32_t BrakeEnemyIn(Enemy* enemy, const BrakeIn& brake);

// ---- Attack timelines --------------------------------------------------------

// Every pattern takes the enemy and its mode (most patterns have one mode
// and ignore it), so an attack table names patterns directly.
using EnemyPattern = int (*)(Enemy& enemy, int32_t mode);

enum AttackStepKind : int32_t {
    AttackStepPattern = 0,         // the pattern, once per frame of the window, with its mode
    AttackStepReset = 1,           // ResetEnemyPattern
    AttackStepResetWithSound = 2,  // ResetEnemyPattern, then the sound effect in value: a new pattern announced
    AttackStepMove = 3,            // moveState = value
};

// One row of an attack timeline: from phaseTimer first to last, both
// included. Rows run in their order, so rows on the same frame run as listed.
struct AttackStep {
    int32_t first, last;
    int32_t kind;
    EnemyPattern pattern;  // AttackStepPattern only
    int32_t value;         // the pattern's mode, the sound effect or the movement state
};

constexpr AttackStep FireDuring(int32_t first, int32_t last, EnemyPattern pattern, int32_t mode = 0) {
    return {first, last, AttackStepPattern, pattern, mode};
}
constexpr AttackStep ResetPatternAt(int32_t t) { return {t, t, AttackStepReset, nullptr, 0}; }
constexpr AttackStep ResetPatternWithSoundAt(int32_t t, int32_t soundEffect) {
    return {t, t, AttackStepResetWithSound, nullptr, soundEffect};
}
constexpr AttackStep MoveDuring(int32_t first, int32_t last, int32_t moveState) {
    return {first, last, AttackStepMove, nullptr, moveState};
}

// How a timeline starts over: the pattern work area is cleared and
// phaseTimer set back to 0 either before the frame's step of phaseTimer (at
// loopLength, so later passes start at 1) or after it (once the step has
// reached loopLength, so every pass starts at 0).
enum AttackLoopRule : int32_t {
    AttackLoopRestartsBeforeStep = 0,
    AttackLoopRestartsAfterStep = 1,
    AttackLoopNever = 2,  // the last window runs on for as long as the bar lasts
};

struct AttackTimeline {
    const AttackStep* steps;
    int32_t stepCount;
    int32_t loopLength;
    int32_t loopRule;
};

template <int N>
constexpr AttackTimeline MakeAttackTimeline(const AttackStep (&steps)[N], int32_t loopLength, int32_t loopRule) {
    return {steps, N, loopLength, loopRule};
}

// One frame of an attack: the rows whose window holds phaseTimer, in order,
// then phaseTimer's step with the loop rule.
int RunAttackTimeline(Enemy* enemy, const AttackTimeline& timeline);

// ---- Death sequences -------------------------------------------------------

// The death of a mid-boss or boss, counted in phaseTimer from 0: on frame 0
// it becomes intangible and EndEnemyPhase pays the last bar; on even frames
// below explosionsBefore an explosion sound and one scattered explosion; the
// white flash; the kill; and phaseTimer's step last. What a boss does besides
// (its movement state, a shrink, a picture change) is the caller's, before
// the call.
struct DeathSequence {
    int32_t stopsMusic;         // 1: StopMusicPlayback first on frame 0
    int32_t killsParts;         // 1: its parts go up in explosions on frame 0, before the bar is paid
    int32_t explosionsBefore;   // explosions on the even frames below this
    int32_t explosionKind;
    int32_t marginX, marginY;   // the scatter reaches (int)size / 2 less these
    double explosionSpeed;
    int32_t flashAt;
    int32_t flashSound;         // played with the flash; -1 for none
    int32_t killAt;
};

// One frame of the sequence. Returns 1 on the frame of the kill (the record
// is cleared then), 0 before.
int32_t RunEnemyDeathSequence(Enemy* enemy, const DeathSequence& sequence);

// ---- Battleships -------------------------------------------------------------

// The battleships of stages 2 to 5 share one life: phase 0 becomes 1 on the
// first frame and does nothing else; phase 1 runs the behaviour; phase 8,
// which CollideEnemyWithShots sets in place of the kill when the hit points
// run out, runs the death sequence.
int RunBattleshipLifeState(Enemy* enemy, int (*behavior)(Enemy&), int (*deathSequence)(Enemy&));

// The death of a battleship, counted in phaseTimer from 0: intangible from
// frame 0; it sinks at 0.5 px a frame; a still score item at its centre
// every 4th frame; an explosion sound and one scattered explosion on the even
// frames below 60; the kill with its rewards on the last of its frames (91
// for the stage-2 battleship, whose kill is tested before the count; 90 for
// the others). Returns 1 on the frame of the kill.
int32_t RunBattleshipDeathSequence(Enemy* enemy, int32_t frames);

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
