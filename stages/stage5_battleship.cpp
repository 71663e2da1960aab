// The stage-5 battleship: it brakes down into the field, bobs there for 500
// frames (mirrored between the two halves of the field) and climbs away,
// firing two turning streams from its twin guns for its first 120 frames and
// then rings that take turns between the guns. Shot down, it sinks for 90
// frames before it goes.
#include "combat/behavior_kit.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"

namespace {

enum Stage5BattleshipMoveState : int32_t {
    Stage5BattleshipMoveEntry = 0,
    Stage5BattleshipMoveBob = 1,
};

constexpr double kEntryDropSpeed = 6.0;
// 61 frames and 177 px down; the bob counts from 0.
constexpr BrakeIn kEntryBrake = {0.1, 1, 1, 1};
constexpr int32_t kBobFrames = 500;
constexpr double kClimbSpeed = -1.0;
constexpr double kFieldMiddle = 320;  // screen x

constexpr int32_t kDeathFrames = 90;

constexpr Gun kRightGun = MakeGun(40, -40);
constexpr Gun kLeftGun = MakeGun(-40, -40);

// The streams run while phaseTimer is below 120; the rings from 121 on.
constexpr int32_t kPatternSwitch = 120;

// ---- Pattern 1: two streams from straight up, turning apart ----------------

constexpr int32_t kPattern1TickPeriod = 3;
constexpr int32_t kPattern1FiringTicks = 20;

struct Pattern1Level {
    int32_t hellStreams;  // 1: fifteen bullets a gun, one line, rising speeds
    double speed;
};

constexpr Pattern1Level kPattern1Levels[] = {
    {0, 2.5},  // HEAVEN: a pair from each gun, 20 degrees apart
    {0, 5.0},  // ORIGINAL
    {1, 3.5},  // HELL: + k/8
};

int FireStage5BattleshipPattern1(Enemy& e) {
    const Pattern1Level& row = kPattern1Levels[GetPatternRow(e.patternLevel)];
    if (IsEveryNthCall(e.patternTimer, kPattern1TickPeriod)) {
        // R turns counter-clockwise, L clockwise.
        const double n = e.patternAngleA;
        if (e.shotCounter < kPattern1FiringTicks) {
            if (row.hellStreams == 0) {
                for (int32_t o : ListOffsets(-10, 10, 20)) {
                    FireGun(e, kRightGun, EnemyBulletKindLargeA, o - 18 * n - 90, row.speed);
                    FireGun(e, kLeftGun, EnemyBulletKindLargeA, o + 180 + 18 * n + 90, row.speed);
                }
            } else {
                for (int32_t k = 0; k < 15; ++k) {
                    FireGun(e, kRightGun, EnemyBulletKindLargeA, -12 * n - 90, row.speed + k / 8.0);
                    FireGun(e, kLeftGun, EnemyBulletKindLargeA, 12 * n + 270, row.speed + k / 8.0);
                }
            }
        }
        e.shotCounter += 1;
        e.patternAngleA += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Pattern 2: rings by turns from the two guns -----------------------------

constexpr int32_t kRingPeriod = 20;

struct Pattern2Level {
    int32_t directions;
    double speeds[2];  // each direction twice, + patternSpeedA
    double speedStep, speedCap;
};

constexpr Pattern2Level kPattern2Levels[] = {
    {12, {3.5, 4.5}, 0.0, 0.0},  // HEAVEN
    {20, {5.0, 6.0}, 0.5, 2.5},  // ORIGINAL: 7.5 and 8.5 from the sixth ring on
    {30, {3.0, 3.0}, 0.0, 0.0},  // HELL: both bullets of a direction on one line
};

// HELL's unaimed spokes, every 6th call, swinging by 10 degrees from one to the next.
constexpr int32_t kSpokePeriod = 6;
constexpr double kSpokeSpeed = 2.5;

int FireStage5BattleshipPattern2(Enemy& e) {
    const int32_t level = GetPatternRow(e.patternLevel);
    const Pattern2Level& row = kPattern2Levels[level];
    if (level == DifficultyHell && IsEveryNthCall(e.patternTimer, kSpokePeriod)) {
        const double n = e.patternAngleA;
        const int32_t g = GetAlternateSign(e.shotCounter);
        for (int32_t a : ListOffsets(0, 330, 30)) {
            FireGun(e, kRightGun, EnemyBulletKindLargeOrientedC, a - 4 * n + 10 * g, kSpokeSpeed);
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, 180 + a + 4 * n - 10 * g, kSpokeSpeed);
        }
        e.shotCounter += 1;
        e.patternAngleA += 1;
    }
    if (IsEveryNthCall(e.patternTimer, kRingPeriod)) {
        const Gun& gun = e.shotCounter % 2 == 0 ? kRightGun : kLeftGun;
        const double aim = GetGunAim(e, gun);
        for (int32_t a : ListRingDirections(row.directions))
            for (double speed : row.speeds) FireGun(e, gun, EnemyBulletKindLargeOrientedB, aim + a, speed + e.patternSpeedA);
        AddUnderCap(&e.patternSpeedA, row.speedStep, row.speedCap);
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

// ---- Life ------------------------------------------------------------------------

int RunStage5BattleshipBehavior(Enemy& e) {
    switch (e.moveState) {
        case Stage5BattleshipMoveEntry:
            if (e.moveTimer == 0) {
                // Its bob is mirrored between the two halves of the field.
                e.heading = e.centerX < kFieldMiddle ? 1 : -1;
                e.velY = kEntryDropSpeed;
            }
            if (BrakeEnemyIn(&e, kEntryBrake) == 1) e.moveState = Stage5BattleshipMoveBob;
            break;
        case Stage5BattleshipMoveBob: {
            const int32_t t = e.moveTimer;
            e.velX = 0.4 * GetCosDegrees(t);
            e.velY = 0.2 * GetSinDegrees(t * e.heading) + e.baseVelY;
            if (t > kBobFrames) e.baseVelY = kClimbSpeed;
            e.moveTimer += 1;
            const int32_t pt = e.phaseTimer;
            if (pt < kPatternSwitch) FireStage5BattleshipPattern1(e);
            if (pt == kPatternSwitch) e.ResetEnemyPattern();
            if (pt > kPatternSwitch) FireStage5BattleshipPattern2(e);
            e.phaseTimer += 1;
            break;
        }
        default:
            break;
    }
    return 0;
}

int RunStage5BattleshipDeathSequence(Enemy& e) {
    RunBattleshipDeathSequence(&e, kDeathFrames);
    return 0;
}

}  // namespace

int Enemy::UpdateStage5Battleship() {
    return RunBattleshipLifeState(this, RunStage5BattleshipBehavior, RunStage5BattleshipDeathSequence);
}
