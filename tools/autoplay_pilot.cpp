/*
 * Steers the ship of a headless game from the live player, enemy and bullet pools. GatherHazards
 * must run first each frame: it keeps the bullets and enemy hit boxes that could reach the ship
 * within the look-ahead. Dangers then flies every move for kLookAhead frames with StepShip, moves
 * each hazard along its velocity, and scores how near each flight comes. ChooseMove adds a pull
 * under the target enemy and toward the rest height, and ShipWatch counts misses, bombs and guards
 * from frame to frame once Start has set its baseline.
 */
#include "autoplay_pilot.h"

#include <cmath>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "runtime/input.h"

namespace {

// Looked ahead this many frames; nearer frames weigh more.
constexpr int kLookAhead = 12;
// Gaps under this many pixels cost more the smaller they are.
constexpr double kComfortGap = 14;
// The ship's two speeds, and the frames of SHOT that make it slow.
constexpr double kFastSpeed = 4.0, kSlowSpeed = 2.0;
// Holding SHOT for 20 frames or more means the slow speed, as SpeedAfter assumes.
constexpr int kSlowAfter = 20;
// Where the ship waits when nothing is in its way: low in the field.
constexpr double kRestY = 390;
// Bodies this near the ship count as harm close by.
constexpr double kNearBody = 120;

// Ground vehicles are left out of every hazard and harm check here.
bool IsGroundVehicle(int32_t type) {
    return type == EnemyTypeHeavyTank || type == EnemyTypeGroundCannon || type == EnemyTypeLightTank;
}

// Each frame of the look-ahead at the speed the ship will have then.
double SpeedAfter(int frames, bool shotHeld) {
    // A bomb in progress keeps the ship slow for the whole look-ahead.
    if (player.bombActive == 1) return kSlowSpeed;
    // Example: with SHOT already held 15 frames, frame 5 of the look-ahead reaches 20 and is flown
    // at 2 instead of 4.
    return shotHeld && player.shotHeldFrames + frames >= kSlowAfter ? kSlowSpeed : kFastSpeed;
}

// Where the hit centre is after each of the look-ahead's frames of holding each move.
struct Flights {
    // Index 0 is never written; frames run 1 .. kLookAhead.
    double x[kMoveCount][kLookAhead + 1], y[kMoveCount][kLookAhead + 1];
};

void Fly(bool shotHeld, Flights* flights) {
    for (int move = 0; move < kMoveCount; ++move) {
        const int dx = MoveDx(move), dy = MoveDy(move);
        double px = player.posX, py = player.posY;
        for (int k = 1; k <= kLookAhead; ++k) {
            StepShip(dx, dy, SpeedAfter(k, shotHeld), &px, &py);
            // The hit centre sits at the sprite's middle, 4 pixels up; Dangers measures gaps from
            // this point.
            flights->x[move][k] = px + player.width / 2;
            flights->y[move][k] = py + player.height / 2 - 4;
        }
    }
}

// The enemy to line up under: a boss or mid-boss first, else the nearest above.
double TargetX() {
    // With no enemy to aim at, the ship steers to x 320.
    double best = 320, bestScore = -1e9;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.screenState != EnemyScreenStateOnScreen || e.intangible != 0) continue;
        // Only enemies at least 60 pixels above the ship's centre count.
        if (e.centerY > player.centerY - 60) continue;
        // A larger centerY is lower on screen, so the nearest enemy above scores highest; the
        // 10000 bonus puts any non-regular class ahead of every regular one.
        const double score = e.centerY + (e.enemyClass != EnemyClassRegular ? 10000 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = e.centerX;
        }
    }
    return best;
}

}  // namespace

void StepShip(int dx, int dy, double speed, double* px, double* py) {
    double vx = 0, vy = 0;
    // Each axis gets zero velocity once the bound, less an 8-pixel vertical or 12-pixel horizontal
    // margin, is reached; the step itself is not clamped, so one step may end up to speed pixels
    // past that margin.
    if (dy < 0) vy = *py + 8 <= kPlayerBoundTop ? 0 : -speed;
    if (dy > 0) vy = *py + player.height - 8 >= kPlayerBoundBottom ? 0 : speed;
    if (dx < 0) vx = *px + 12 <= kPlayerBoundLeft ? 0 : -speed;
    if (dx > 0) vx = *px + player.width - 12 >= kPlayerBoundRight ? 0 : speed;
    *px += vx;
    *py += vy;
}

// The still move sets no bits; a diagonal sets one horizontal and one vertical bit.
int MoveBits(int move) {
    int bits = 0;
    if (MoveDx(move) < 0) bits |= InputBitLeft;
    if (MoveDx(move) > 0) bits |= InputBitRight;
    if (MoveDy(move) < 0) bits |= InputBitUp;
    if (MoveDy(move) > 0) bits |= InputBitDown;
    return bits;
}

void Pilot::GatherHazards() {
    // Rebuilt from nothing each call; hazards beyond kMaxHazards are dropped without notice.
    hazardCount = 0;
    const double sx = player.hitCenterX, sy = player.hitCenterY;
    auto add = [&](double left, double top, double right, double bottom, double vx, double vy) {
        // Only what can come near within the look-ahead.
        const double gapX = std::fmax(left - sx, sx - right), gapY = std::fmax(top - sy, sy - bottom);
        // The farthest the gap can close within the look-ahead, plus the comfort gap and slack.
        // Example: a bullet at 3 pixels per frame gives 12 * (3 + 4) + 14 + 4 = 102 pixels.
        const double reach = kLookAhead * (std::fmax(std::fabs(vx), std::fabs(vy)) + kFastSpeed) + kComfortGap + 4;
        if (std::fmax(gapX, gapY) > reach || hazardCount >= kMaxHazards) return;
        hazards[hazardCount++] = {left, top, right, bottom, vx, vy};
    };
    for (const EnemyBullet& b : enemyBulletPool) {
        // Ring carriers never count as hazards.
        if (b.active != 1 || b.bulletKind == EnemyBulletKindRingCarrier) continue;
        add(b.hitLeft, b.hitTop, b.hitRight, b.hitBottom, b.velX, b.velY);
    }
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.intangible != 0 || IsGroundVehicle(e.enemyType)) continue;
        for (int box = 0; box < 4; ++box) {
            // Empty or inverted boxes are unused slots.
            if (e.hitRight[box] <= e.hitLeft[box] || e.hitBottom[box] <= e.hitTop[box]) continue;
            add(e.hitLeft[box], e.hitTop[box], e.hitRight[box], e.hitBottom[box], e.velX, e.velY);
        }
    }
}

void Pilot::Dangers(bool shotHeld, double danger[kMoveCount]) const {
    Flights flights;
    Fly(shotHeld, &flights);
    double nearest[kMoveCount][kLookAhead + 1];
    for (int move = 0; move < kMoveCount; ++move)
        for (int k = 1; k <= kLookAhead; ++k) nearest[move][k] = 1e9;
    for (int h = 0; h < hazardCount; ++h) {
        const Hazard& z = hazards[h];
        for (int k = 1; k <= kLookAhead; ++k) {
            const double t = k - 1;  // the bullets move after the ship's test
            // Each box moves in a straight line by its velocity for t frames and is widened by one
            // pixel on each side.
            const double left = z.left + z.velX * t - 1, right = z.right + z.velX * t + 1;
            const double top = z.top + z.velY * t - 1, bottom = z.bottom + z.velY * t + 1;
            for (int move = 0; move < kMoveCount; ++move) {
                const double x = flights.x[move][k], y = flights.y[move][k];
                // Signed gap from the hit centre to the box: the larger axis distance when
                // outside, zero or negative inside.
                const double gap = std::fmax(std::fmax(left - x, x - right), std::fmax(top - y, y - bottom));
                nearest[move][k] = std::fmin(nearest[move][k], gap);
            }
        }
    }
    for (int move = 0; move < kMoveCount; ++move) {
        double cost = 0;
        for (int k = 1; k <= kLookAhead; ++k) {
            const double gap = nearest[move][k];
            // A gap of 0.5 or less counts as a hit, worth 1e6 / k so sooner hits weigh more; a
            // near miss costs the squared shortfall over k. Example: gap 4 at frame 2 costs (14 -
            // 4)^2 / 2 = 50.
            if (gap <= 0.5) cost += 1e6 / k;
            else if (gap < kComfortGap) cost += (kComfortGap - gap) * (kComfortGap - gap) / k;
        }
        danger[move] = cost;
    }
}

int Pilot::ChooseMove(bool shotHeld) const {
    const double aimX = TargetX();
    double danger[kMoveCount];
    Dangers(shotHeld, danger);
    Flights flights;
    // Flown again here for the end positions the steering terms use.
    Fly(shotHeld, &flights);
    int best = kStill;
    double bestCost = 1e18;
    for (int move = 0; move < kMoveCount; ++move) {
        // The steering terms stay small beside danger: 640 pixels off target adds 12.8, while one
        // hit at frame 12 alone adds over 83000, so aiming only decides among moves of like
        // danger.
        const double cost = danger[move] + 0.02 * std::fabs(flights.x[move][kLookAhead] - aimX) +
                            0.01 * std::fabs(flights.y[move][kLookAhead] - kRestY);
        // Strict less keeps the lower move index on a tie.
        if (cost < bestCost) {
            bestCost = cost;
            best = move;
        }
    }
    return best;
}

// The danger of the safest move; 0 means some move stays clear of every gathered hazard.
double Pilot::LeastDanger(bool shotHeld) const {
    double danger[kMoveCount];
    Dangers(shotHeld, danger);
    double least = 1e18;
    for (int move = 0; move < kMoveCount; ++move) least = std::fmin(least, danger[move]);
    return least;
}

int Pilot::ChooseMoveIntoHarm() const {
    // With nothing found, the ship heads only vertically, toward y 200.
    double bestX = player.hitCenterX, bestY = 200, best = 1e18;
    for (const EnemyBullet& b : enemyBulletPool) {
        if (b.active != 1 || b.bulletKind == EnemyBulletKindRingCarrier) continue;
        const double d = std::hypot(b.centerX - player.hitCenterX, b.centerY - player.hitCenterY);
        if (d < best) {
            best = d;
            bestX = b.centerX;
            bestY = b.centerY;
        }
    }
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.intangible != 0 || IsGroundVehicle(e.enemyType)) continue;
        for (int box = 0; box < 4; ++box) {
            if (e.hitRight[box] <= e.hitLeft[box] || e.hitBottom[box] <= e.hitTop[box]) continue;
            // Bodies are measured at each box's centre, bullets at their own centre.
            const double cx = (e.hitLeft[box] + e.hitRight[box]) / 2, cy = (e.hitTop[box] + e.hitBottom[box]) / 2;
            const double d = std::hypot(cx - player.hitCenterX, cy - player.hitCenterY);
            if (d < best) {
                best = d;
                bestX = cx;
                bestY = cy;
            }
        }
    }
    // A 1-pixel dead zone per axis keeps the ship still on an axis once aligned.
    const int dx = bestX < player.hitCenterX - 1 ? -1 : bestX > player.hitCenterX + 1 ? 1 : 0;
    const int dy = bestY < player.hitCenterY - 1 ? -1 : bestY > player.hitCenterY + 1 ? 1 : 0;
    // Builds the index as row (dy + 1) and column (dx + 1) of a 3 by 3 grid, dy = -1 giving the
    // first row.
    return (dy + 1) * 3 + (dx + 1);
}

int AnyHarmNear() {
    // Any live bullet anywhere counts, however far; only bodies are held to kNearBody.
    for (const EnemyBullet& b : enemyBulletPool)
        if (b.active == 1 && b.bulletKind != EnemyBulletKindRingCarrier) return 1;
    for (const Enemy& e : enemyPool) {
        if (e.active != 1 || e.intangible != 0 || IsGroundVehicle(e.enemyType)) continue;
        for (int box = 0; box < 4; ++box) {
            if (e.hitRight[box] <= e.hitLeft[box] || e.hitBottom[box] <= e.hitTop[box]) continue;
            const double gapX = std::fmax(e.hitLeft[box] - player.hitCenterX, player.hitCenterX - e.hitRight[box]);
            const double gapY = std::fmax(e.hitTop[box] - player.hitCenterY, player.hitCenterY - e.hitBottom[box]);
            // Both axis gaps must be under 120 pixels for a box to be near.
            if (std::fmax(gapX, gapY) < kNearBody) return 1;
        }
    }
    return 0;
}

// Sets the baseline Update compares against; call it before the first Update.
void ShipWatch::Start() {
    missCount = player.missCount;
    bombs = player.bombs;
    bombActive = player.bombActive;
}

int ShipWatch::Update() {
    int hit = 0;
    if (player.missCount > missCount) {
        // Counts every miss since the last call. Example: missCount going from 2 to 4 adds 2
        // misses but one hit.
        misses += player.missCount - missCount;
        hit = 1;
    }
    if (player.bombs < bombs) {
        // A bomb launched starts its sequence; a bomb gone without one was the guard.
        if (player.bombActive == 1 && bombActive == 0) {
            bombsLaunched += 1;
        } else {
            // Any drop in bombs without bombActive stepping from 0 to 1 is a guard, and counts as
            // a hit.
            guards += 1;
            hit = 1;
        }
    }
    // hits rises by at most 1 per Update, even when a miss and a guard fall on the same frame.
    hits += hit;
    // The baseline moves on each call, so every change is counted once.
    missCount = player.missCount;
    bombs = player.bombs;
    bombActive = player.bombActive;
    return hit;
}
