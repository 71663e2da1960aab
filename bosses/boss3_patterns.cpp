// Boss3's bullet patterns on HEAVEN, ORIGINAL and HELL (DOOM fires HELL's).
// Every gun is read at the moment of its shot, so the fire follows the body;
// pattern 6 fires from the core instead, wherever the body left it. Only
// pattern 3 draws random numbers, and none plays a sound.
#include "bosses/boss3_patterns.h"

#include "combat/behavior_kit.h"
#include "combat/enemy_bullets.h"
#include "combat/stage_state.h"
#include "runtime/game_math.h"

namespace {

// ---- Guns ---------------------------------------------------------------------

constexpr Gun kLeftGun = MakeGun(-80, -40);    // L
constexpr Gun kRightGun = MakeGun(80, -40);    // R
// Pattern 1's twin streams leave 8 px above the guns they aim from (L', R').
constexpr Gun kLeftStreamGun = MakeGunAimedFrom(-80, -48, -80, -40, GunAnchorCenter);
constexpr Gun kRightStreamGun = MakeGunAimedFrom(80, -48, 80, -40, GunAnchorCenter);
constexpr Gun kBottomGun = MakeGun(0, 32);     // B
constexpr Gun kTopLeftGun = MakeGun(-12, -20);  // TL
constexpr Gun kTopRightGun = MakeGun(12, -20);  // TR

int32_t Level(const Enemy& e) { return GetPatternRow(e.patternLevel); }

// ---- Pattern 1: twin aimed streams that widen and speed up -------------------------

constexpr int32_t kPattern1Tick = 4;
constexpr int32_t kPattern1FiringBase = 5;   // volley vc fires 2 vc + 5 ticks,
constexpr int32_t kPattern1VolleyBase = 15;  // then rests, 2 vc + 15 ticks in all

int FireBoss3Pattern1Gun(const Enemy& e, const Gun& gun, double alpha, int32_t level) {
    const int32_t sc = e.shotCounter;
    const int32_t vc = e.volleyCounter;
    switch (level) {
        case DifficultyHeaven: FireGun(e, gun, EnemyBulletKindLargeA, alpha, 2.0 + (vc + sc) / 2.0); break;
        case DifficultyOriginal:
            FireGun(e, gun, EnemyBulletKindLargeA, alpha + 10 + 5 * sc, 4.0 + vc / 2.0);
            FireGun(e, gun, EnemyBulletKindLargeA, alpha, 3.0 + (vc + sc) / 2.0);
            FireGun(e, gun, EnemyBulletKindLargeA, alpha - 10 - 5 * sc, 4.0 + vc / 2.0);
            break;
        default:
            // The outer pair opens with every tick; the middle three get faster with it.
            for (int32_t i = 0; i < 4; ++i) {
                FireGun(e, gun, EnemyBulletKindLargeA, alpha + 15 + 5 * sc, 3.0 + (vc + i) / 2.0);
                FireGun(e, gun, EnemyBulletKindLargeA, alpha - 4, 2.0 + (vc + sc + i) / 2.0);
                FireGun(e, gun, EnemyBulletKindLargeA, alpha, 3.0 + (vc + sc + i) / 2.0);
                FireGun(e, gun, EnemyBulletKindLargeA, alpha + 4, 2.0 + (vc + sc + i) / 2.0);
                FireGun(e, gun, EnemyBulletKindLargeA, alpha - 15 - 5 * sc, 3.0 + (vc + i) / 2.0);
            }
            break;
    }
    return 0;
}

// ---- Pattern 2: twin fans from R, their offset swinging back and forth -----------

constexpr int32_t kPattern2Periods[] = {40, 20, 20};
constexpr int32_t kPattern2FanReach = 16, kPattern2FanStep = 4;
constexpr int32_t kPattern2FanApart = 25;  // each fan this far to either side of the aim
constexpr int32_t kPattern2Swing = 8;      // times g(sc)
constexpr double kPattern2FanSpeeds[] = {2.0, 4.0};
// ORIGINAL: a short line of faster bullets after the fans.
constexpr int32_t kPattern2LineSwing = 10;
constexpr double kPattern2LineSpeed = 4.0;
// HELL: two rings of 37 (both ends of -180..180), opening by 2 degrees a volley.
constexpr int32_t kPattern2RingStep = 10;
constexpr int32_t kPattern2RingOpening = 2;
constexpr double kPattern2RingSpeed = 3.0;

// Patterns 3 and 5: a stream from L, so many shots at a period.
struct Boss3StreamLevel {
    int32_t period;
    int32_t shots;
};

// ---- Pattern 3: a jittered aimed stream from L -------------------------------------

constexpr Boss3StreamLevel kPattern3Levels[] = {{3, 20}, {2, 30}, {2, 30}};

// ---- Pattern 4: turning rings from B --------------------------------------------------

struct Boss3Pattern4Level {
    int32_t period;
    int32_t ringTicks;  // the first ticks of each 6 that fire a ring; 0: HELL's growing ring
    int32_t ringStep;   // o = 0, step, ... below 360
    int32_t turnRate;   // degrees per turn step, times the direction
    double speed;       // + 1.0 in mode 1
};

constexpr Boss3Pattern4Level kPattern4Levels[] = {
    {5, 4, 36, 5, 2.0},  // HEAVEN
    {4, 4, 24, 5, 4.0},  // ORIGINAL
    {5, 0, 24, 3, 2.4},  // HELL: sc bullets a direction, 0 to 5
};
constexpr int32_t kPattern4Cycle = 6;

// ---- Pattern 5: a closing fan from L -------------------------------------------------

constexpr Boss3StreamLevel kPattern5Levels[] = {{5, 10}, {3, 20}, {3, 20}};

// ---- Pattern 6: rings from the core and triple streams from six points around it -----

struct Boss3Pattern6Level {
    int32_t ringTicks;   // the first ticks of a cycle that fire a ring
    int32_t ringCycle;
    int32_t ringStep;    // o = 0, step, ... below 360
    int32_t ringTurn;    // degrees per turn step
    int32_t mirrored;    // HELL: each direction twice, turning both ways
    double ringSpeed;    // + A
    int32_t quickens;    // 1: A grows by 0.1 each cycle while below 1.5
    int32_t streamPeriod;
    int32_t streamSpread;  // d = -spread, 0, +spread
    double streamCentreSpeed, streamSideSpeed;  // + A
};

constexpr Boss3Pattern6Level kPattern6Levels[] = {
    {2, 12, 30, 6, 0, 1.0, 1, 45, 30, 2.4, 2.0},  // HEAVEN
    {4, 12, 24, 6, 0, 3.0, 1, 25, 10, 3.4, 3.0},  // ORIGINAL
    {2, 6, 20, 3, 1, 2.0, 0, 20, 10, 2.4, 2.0},   // HELL
};

constexpr int32_t kPattern6RingTick = 4;
constexpr int32_t kPattern6StreamsAfter = 60;
constexpr double kPattern6Quickening = 0.1;
constexpr double kPattern6QuickeningCap = 1.5;
// The ellipse the streams leave from, around a point 12 px below the core.
constexpr double kPattern6EllipseX = 48, kPattern6EllipseY = 24, kPattern6EllipseDrop = 12;
constexpr int32_t kPattern6Points = 6;
constexpr int32_t kPattern6PointTurn = 8;   // the points turn 8 degrees a volley
constexpr int32_t kPattern6StreamTurn = 4;  // the streams 4, one way or the other
constexpr int32_t kPattern6TurnBackEvery = 30;

// ---- Pattern 7: aimed arrowheads, alternately from R and L -----------------------------

struct ArrowRow {
    OffsetSteps offsets;
    double speed;
};

struct Boss3Pattern7Level {
    int32_t rowCount;
    ArrowRow rows[5];  // outer first
    int32_t heads;     // arrowheads a volley, 30 degrees apart
    int32_t layers;    // each head again, 1/5 faster each time
};

constexpr OffsetSteps kArrowWide = ListOffsets(-30, 30, 10);
constexpr OffsetSteps kArrowFour = ListOffsets(-9, 9, 6);
constexpr OffsetSteps kArrowThree = ListOffsets(-6, 6, 6);
constexpr OffsetSteps kArrowTwo = ListOffsets(-3, 3, 6);
constexpr OffsetSteps kArrowTip = ListOffsets(0, 0, 1);

constexpr Boss3Pattern7Level kPattern7Levels[] = {
    {4, {{kArrowFour, 4.0}, {kArrowThree, 3.5}, {kArrowTwo, 3.0}, {kArrowTip, 3.5}}, 1, 1},  // HEAVEN
    {5, {{kArrowWide, 5.5}, {kArrowFour, 5.0}, {kArrowThree, 4.5}, {kArrowTwo, 4.0}, {kArrowTip, 3.5}}, 1, 1},
    {5, {{kArrowWide, 4.5}, {kArrowFour, 4.0}, {kArrowThree, 3.5}, {kArrowTwo, 3.0}, {kArrowTip, 2.5}}, 3, 3},  // HELL
};

constexpr int32_t kPattern7Period = 40;
constexpr int32_t kPattern7HeadsApart = 30;
constexpr double kPattern7LayerStep = 0.2;

// ---- Pattern 8: fixed rings from B, then a closing burst ----------------------------

struct BurstBullet {
    int32_t offset;
    double speed;  // + i times the layer step
};

struct Boss3Pattern8Level {
    int32_t rings;     // m
    int32_t ringStep;  // o = 0, step, ... below 360
    int32_t split;     // 0: one bullet per o; n: two, at o - n and o + n
    double ringSpeed;  // + sc/2
    int32_t burstLayers;
    double burstLayerStep;
    int32_t burstCount;
    BurstBullet burst[3];
};

constexpr Boss3Pattern8Level kPattern8Levels[] = {
    {5, 36, 0, 2.0, 4, 0.5, 1, {{18, 2.0}}},                        // HEAVEN
    {8, 30, 0, 4.0, 8, 0.5, 1, {{15, 5.0}}},                        // ORIGINAL
    {8, 24, 2, 3.0, 8, 0.2, 3, {{9, 3.0}, {12, 3.5}, {15, 3.0}}},   // HELL: 30 a ring, 360 in the burst
};

constexpr int32_t kPattern8Tick = 4;

// ---- Pattern 9: aimed twin bursts from the top guns, spirals from the side guns ----------

struct Boss3Pattern9Level {
    int32_t burstShots;    // m
    int32_t burstCycle;
    double burstSpeed;
    double burstSpeedDivisor;  // + sc / this
    int32_t spiralPeriod;
    double spiralSpeed;     // kind 6
    double counterSpeed;    // kind 10, + m2/2
};

constexpr Boss3Pattern9Level kPattern9Levels[] = {
    {3, 16, 2.0, 2.0, 8, 2.5, 2.0},   // HEAVEN
    {6, 8, 4.0, 2.0, 4, 4.5, 3.0},    // ORIGINAL
    {30, 30, 4.0, 5.0, 4, 2.5, 2.0},  // HELL: a continuous stream, aimed anew every 30 shots
};

constexpr int32_t kPattern9BurstTick = 4;
constexpr int32_t kPattern9SpiralsAfter = 120;
constexpr int32_t kPattern9SpiralTurn = 10;
// HELL: six arms from each side gun turning 8 degrees a step, and two counter-turning.
constexpr int32_t kPattern9HellArmStep = 60;
constexpr int32_t kPattern9HellArmTurn = 8;

}  // namespace

int FireBoss3Pattern1(Enemy& e, int32_t) {
    if (IsEveryNthCall(e.patternTimer, kPattern1Tick)) {
        const int32_t vc = e.volleyCounter;
        if (e.shotCounter == 0) {
            e.aimAngle[0] = GetGunAim(e, kLeftStreamGun);
            e.aimAngle[1] = GetGunAim(e, kRightStreamGun);
        }
        if (e.shotCounter < 2 * vc + kPattern1FiringBase) {
            FireBoss3Pattern1Gun(e, kLeftStreamGun, e.aimAngle[0], Level(e));
            FireBoss3Pattern1Gun(e, kRightStreamGun, e.aimAngle[1], Level(e));
        }
        e.shotCounter += 1;
        if (e.shotCounter == 2 * vc + kPattern1VolleyBase) {
            e.shotCounter = 0;
            e.volleyCounter += 1;
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern2(Enemy& e, int32_t) {
    const int32_t level = Level(e);
    if (IsEveryNthCall(e.patternTimer, kPattern2Periods[level])) {
        const int32_t sc = e.shotCounter;
        // Aimed once, at the first volley: the rest go the same way.
        if (sc == 0) e.aimAngle[0] = GetGunAim(e, kRightGun);
        const double alpha = e.aimAngle[0];
        if (level == DifficultyHell) {
            for (int32_t o : ListOffsets(-180, 180, kPattern2RingStep)) {
                FireGun(e, kRightGun, EnemyBulletKindLargeB, alpha + o + kPattern2RingOpening * sc, kPattern2RingSpeed);
                FireGun(e, kRightGun, EnemyBulletKindLargeB, alpha + o - kPattern2RingOpening * sc, kPattern2RingSpeed);
            }
        } else {
            const int32_t swing = kPattern2Swing * GetAlternateSign(sc);
            for (int32_t o : ListOffsets(-kPattern2FanReach, kPattern2FanReach, kPattern2FanStep)) {
                FireGun(e, kRightGun, EnemyBulletKindLargeB, alpha + o + kPattern2FanApart + swing,
                        kPattern2FanSpeeds[level]);
                FireGun(e, kRightGun, EnemyBulletKindLargeB, alpha + o - kPattern2FanApart + swing,
                        kPattern2FanSpeeds[level]);
            }
            if (level == DifficultyOriginal) {
                for (int32_t i = 0; i < 4; ++i)
                    FireGun(e, kRightGun, EnemyBulletKindLargeOrientedA,
                            alpha + i + kPattern2LineSwing * GetAlternateSign(sc), kPattern2LineSpeed + i / 5.0);
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern3(Enemy& e, int32_t) {
    const int32_t level = Level(e);
    const Boss3StreamLevel& row = kPattern3Levels[level];
    if (IsEveryNthCall(e.patternTimer, row.period) && e.shotCounter < row.shots) {
        const int32_t sc = e.shotCounter;
        e.aimAngle[0] = GetGunAim(e, kLeftGun);
        const double aim = e.aimAngle[0];
        // Each draw in its own statement: their order is part of every replay.
        if (level == DifficultyHeaven) {
            const int32_t r1 = GetRandom(10);
            const int32_t r2 = GetRandom(10);
            FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedA, aim + r1 - r2, 1.0 + sc / 5.0);
        } else if (level == DifficultyOriginal) {
            const double speed = 3.0 + sc / 5.0;
            const int32_t r = GetRandom(10);
            FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedA, aim + 3 + r, speed);
            const int32_t r1 = GetRandom(20);
            const int32_t r2 = GetRandom(20);
            FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedA, aim + r1 - r2, speed);
        } else {
            const double speed = 1.0 + sc / 10.0;
            for (int32_t o : ListOffsets(0, 336, 24)) {
                const int32_t r = GetRandom(10);
                FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedA, aim + o + 3 + r, speed);
                const int32_t r1 = GetRandom(20);
                const int32_t r2 = GetRandom(20);
                FireGun(e, kLeftGun, EnemyBulletKindMediumOrientedA, aim + o + r1 - r2, speed);
            }
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern4(Enemy& e, int32_t mode) {
    const Boss3Pattern4Level& row = kPattern4Levels[Level(e)];
    // Mode 0 turns counter-clockwise, mode 1 clockwise and a pixel a frame faster.
    const double quicker = mode == 1 ? 1.0 : 0.0;
    const int32_t d = GetSign(mode);
    if (IsEveryNthCall(e.patternTimer, row.period)) {
        const int32_t sc = e.shotCounter;
        const double turn = row.turnRate * e.patternAngleA * d;
        if (row.ringTicks == 0) {
            // Nothing on the first tick of each six, then one more bullet a direction each tick.
            for (int32_t o : ListOffsetsBefore(0, 360, row.ringStep))
                for (int32_t i = 0; i < sc; ++i)
                    FireGun(e, kBottomGun, EnemyBulletKindLargeOrientedC, o + turn, row.speed + quicker + i / 5.0);
            e.patternAngleA += 1;
        } else if (sc < row.ringTicks) {
            FireGunFan(e, kBottomGun, EnemyBulletKindMediumB, turn, ListOffsetsBefore(0, 360, row.ringStep),
                       row.speed + quicker);
            e.patternAngleA += 1;
        }
        AdvanceCycleCounter(&e.shotCounter, kPattern4Cycle);
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern5(Enemy& e, int32_t) {
    const int32_t level = Level(e);
    const Boss3StreamLevel& row = kPattern5Levels[level];
    if (IsEveryNthCall(e.patternTimer, row.period) && e.shotCounter < row.shots) {
        const int32_t sc = e.shotCounter;
        // Aimed once, at the first volley.
        if (sc == 0) e.aimAngle[0] = GetGunAim(e, kLeftGun);
        const double alpha = e.aimAngle[0];
        if (level == DifficultyHeaven) {
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha - 16, 3.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha + 16, 3.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha - 25, 4.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha + 25, 4.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha, 3.0);
        } else if (level == DifficultyOriginal) {
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha - 16, 5.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha + 16, 5.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha - 25, 6.0 + sc / 2.0);
            FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha + 25, 6.0 + sc / 2.0);
            if (sc < 16) {
                FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha + sc, 5.0);
                FireGun(e, kLeftGun, EnemyBulletKindMediumA, alpha - sc, 5.0);
            }
        } else {
            // Four arms closing in on a fast middle stream, the arms getting faster.
            const double arms = 2.0 + e.patternSpeedA;
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, alpha + 84 - 4 * sc, arms);
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, alpha + 42 - 2 * sc, arms);
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, alpha, 6.0);
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, alpha - 42 + 2 * sc, arms);
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, alpha - 84 + 4 * sc, arms);
            AddUnderCap(&e.patternSpeedA, 0.4, 5.0);
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern6(Enemy& e, int32_t) {
    const Boss3Pattern6Level& row = kPattern6Levels[Level(e)];
    const double kx = e.coreCenterX, ky = e.coreCenterY;
    if (IsEveryNthCall(e.patternTimer, kPattern6RingTick)) {
        if (e.shotCounter < row.ringTicks) {
            const double turn = row.ringTurn * e.patternAngleA;
            const double speed = row.ringSpeed + e.patternSpeedA;
            for (int32_t o : ListOffsetsBefore(0, 360, row.ringStep)) {
                FireFromPoint(e, {kx, ky}, EnemyBulletKindMediumOrientedB, o + turn, speed);
                if (row.mirrored == 1) FireFromPoint(e, {kx, ky}, EnemyBulletKindMediumOrientedB, o - turn, speed);
            }
        }
        if (AdvanceCycleCounter(&e.shotCounter, row.ringCycle) == 1) {
            if (row.quickens == 1) AddUnderCap(&e.patternSpeedA, kPattern6Quickening, kPattern6QuickeningCap);
            e.patternAngleA += 1;
        }
    }
    if (IsEveryNthCallAfter(e.patternTimer, row.streamPeriod, kPattern6StreamsAfter)) {
        const int32_t vc = e.volleyCounter;
        const int32_t streamTurn = kPattern6StreamTurn * vc * GetAlternateSign(e.secondVolleyCounter);
        for (int32_t k = 0; k < kPattern6Points; ++k) {
            const double theta = 60 * k - kPattern6PointTurn * vc;
            const double x = kx + kPattern6EllipseX * GetCosDegrees(theta);
            const double y = ky + kPattern6EllipseDrop + kPattern6EllipseY * GetSinDegrees(theta);
            for (int32_t d : ListOffsets(-row.streamSpread, row.streamSpread, row.streamSpread)) {
                const double speed = (d == 0 ? row.streamCentreSpeed : row.streamSideSpeed) + e.patternSpeedA;
                FireFromPoint(e, {x, y}, EnemyBulletKindMediumOrientedA, 60 * k - streamTurn + d, speed);
            }
        }
        e.volleyCounter += 1;
        if (IsEveryNthCall(e.volleyCounter, kPattern6TurnBackEvery)) e.secondVolleyCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern7(Enemy& e, int32_t) {
    const Boss3Pattern7Level& row = kPattern7Levels[Level(e)];
    if (IsEveryNthCall(e.patternTimer, kPattern7Period)) {
        // R on even volleys, L on odd ones.
        const Gun gun = MakeGun(-80 * GetAlternateSign(e.shotCounter), -40);
        e.aimAngle[0] = GetGunAim(e, gun);
        const double alpha = e.aimAngle[0];
        const int32_t firstHead = -(row.heads / 2) * kPattern7HeadsApart;
        for (int32_t h = 0; h < row.heads; ++h) {
            const int32_t c = firstHead + h * kPattern7HeadsApart;
            for (int32_t j = 0; j < row.layers; ++j)
                for (int32_t r = 0; r < row.rowCount; ++r)
                    FireGunFan(e, gun, EnemyBulletKindMediumA, alpha + c, row.rows[r].offsets,
                               row.rows[r].speed + j * kPattern7LayerStep);
        }
        e.shotCounter += 1;
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern8(Enemy& e, int32_t) {
    const Boss3Pattern8Level& row = kPattern8Levels[Level(e)];
    if (IsEveryNthCall(e.patternTimer, kPattern8Tick)) {
        const int32_t sc = e.shotCounter;
        if (sc < row.rings) {
            const double speed = row.ringSpeed + sc / 2.0;
            for (int32_t o : ListOffsetsBefore(0, 360, row.ringStep)) {
                if (row.split == 0) {
                    FireGun(e, kBottomGun, EnemyBulletKindLargeA, o, speed);
                } else {
                    FireGun(e, kBottomGun, EnemyBulletKindLargeA, o - row.split, speed);
                    FireGun(e, kBottomGun, EnemyBulletKindLargeA, o + row.split, speed);
                }
            }
        }
        e.shotCounter += 1;
        // The last ring is followed at once by the burst; then nothing more.
        if (e.shotCounter == row.rings) {
            for (int32_t o : ListOffsetsBefore(0, 360, row.ringStep))
                for (int32_t i = 0; i < row.burstLayers; ++i)
                    for (int32_t b = 0; b < row.burstCount; ++b)
                        FireGun(e, kBottomGun, EnemyBulletKindLargeA, o + row.burst[b].offset,
                                row.burst[b].speed + i * row.burstLayerStep);
        }
    }
    e.patternTimer += 1;
    return 0;
}

int FireBoss3Pattern9(Enemy& e, int32_t) {
    const int32_t level = Level(e);
    const Boss3Pattern9Level& row = kPattern9Levels[level];
    if (IsEveryNthCall(e.patternTimer, kPattern9BurstTick)) {
        const int32_t sc = e.shotCounter;
        if (sc == 0) {
            e.aimAngle[0] = GetGunAim(e, kTopLeftGun);
            e.aimAngle[1] = GetGunAim(e, kTopRightGun);
        }
        if (sc < row.burstShots) {
            const double speed = row.burstSpeed + sc / row.burstSpeedDivisor;
            FireGun(e, kTopLeftGun, EnemyBulletKindMediumOrientedB, e.aimAngle[0], speed);
            FireGun(e, kTopRightGun, EnemyBulletKindMediumOrientedB, e.aimAngle[1], speed);
        }
        AdvanceCycleCounter(&e.shotCounter, row.burstCycle);
    }
    if (IsEveryNthCallAfter(e.patternTimer, row.spiralPeriod, kPattern9SpiralsAfter)) {
        const double a = e.patternAngleA;
        const int32_t m2 = static_cast<int32_t>(a) % 2;
        const double counterSpeed = row.counterSpeed + m2 / 2.0;
        if (level == DifficultyHell) {
            for (int32_t o : ListOffsets(0, 300, kPattern9HellArmStep)) {
                FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, o + 180 + kPattern9HellArmTurn * a, row.spiralSpeed);
                FireGun(e, kRightGun, EnemyBulletKindLargeOrientedC, o - kPattern9HellArmTurn * a, row.spiralSpeed);
            }
            for (int32_t o : ListOffsets(0, 180, 180)) {
                FireGun(e, kLeftGun, EnemyBulletKindLargeB, o + 180 - kPattern9SpiralTurn * a, counterSpeed);
                FireGun(e, kRightGun, EnemyBulletKindLargeB, o + kPattern9SpiralTurn * a, counterSpeed);
            }
        } else {
            FireGun(e, kLeftGun, EnemyBulletKindLargeOrientedC, 180 + kPattern9SpiralTurn * a, row.spiralSpeed);
            FireGun(e, kRightGun, EnemyBulletKindLargeOrientedC, -kPattern9SpiralTurn * a, row.spiralSpeed);
            FireGun(e, kLeftGun, EnemyBulletKindLargeB, 180 - kPattern9SpiralTurn * a, counterSpeed);
            FireGun(e, kRightGun, EnemyBulletKindLargeB, kPattern9SpiralTurn * a, counterSpeed);
        }
        e.patternAngleA += 1;
    }
    e.patternTimer += 1;
    return 0;
}
