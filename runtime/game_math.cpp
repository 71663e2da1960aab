/*
 * Degree trigonometry, distances, box overlap and the game's single random generator, whose state
 * is randomSeed. GetVectorAngle returns -180 to 180, while GetVectorAngle360 and GetAngleToward
 * add 360 to negative angles, giving 0 up to 360. GetRandom passes every argument to
 * randomDrawObserver when one is set, before drawing, so each draw of a run can be watched.
 */
#include "runtime/game_math.h"

#include <cmath>
#include <cstdlib>


int32_t randomSeed = 0;
void (*randomDrawObserver)(int32_t n) = nullptr;

double GetCosDegrees(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

double GetSinDegrees(double degrees) { return std::sin(degrees * kRadiansPerDegree); }

double GetVectorAngle(double dx, double dy) { return std::atan2(dy, dx) * 180.0 / kGamePi; }

double GetVectorAngle360(double dx, double dy) {
    double angle = GetVectorAngle(dx, dy);
    return angle < 0.0 ? angle + 360.0 : angle;
}

double GetAngleToward(double toX, double toY, double fromX, double fromY) {
    double angle = std::atan2(toY - fromY, toX - fromX) * 180.0 / kGamePi;
    return angle < 0.0 ? angle + 360.0 : angle;
}

double GetDistance(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double GetDifference(double a, double b) { return a - b; }

int32_t TestBoxOverlap(double left1, double top1, double right1, double bottom1, double left2,
                       double top2, double right2, double bottom2) {
    // Any coordinate exactly 0 makes the pair count as not overlapping, whatever the other box
    // holds.
    if (left1 == 0 || top1 == 0 || right1 == 0 || bottom1 == 0 || left2 == 0 || top2 == 0 ||
        right2 == 0 || bottom2 == 0)
        return 0;
    return BoxesOverlap(left1, top1, right1, bottom1, left2, top2, right2, bottom2) ? 1 : 0;
}

bool BoxesOverlap(double left1, double top1, double right1, double bottom1, double left2, double top2,
                  double right2, double bottom2) {
    return left1 < right2 && left2 < right1 && top1 < bottom2 && top2 < bottom1;
}

int32_t GetSign(int32_t v) { return v > 0 ? 1 : -1; }

int32_t GetRandom(int32_t n) {
    if (randomDrawObserver != nullptr) randomDrawObserver(n);
    // An n of zero or less returns 0 and leaves the seed unchanged.
    if (n <= 0) return 0;
    // 32-bit wrap-around, done unsigned so that it is defined behaviour.
    randomSeed = static_cast<int32_t>(static_cast<uint32_t>(randomSeed) * 48828125u + 1u);
    // The seed is signed, so the remainder may be negative: seed -7 with n 5 gives -2, returned as
    // 2.
    return std::abs(randomSeed % n);
}
