// Aiming at the ship: enemies aim at its hit centre; the items that home in
// steer at its sprite centre.
#include <cmath>

#include "combat/player.h"
#include "runtime/game_math.h"

double GetAngleToPlayer(double x, double y) {
    return std::atan2(player.hitCenterY - y, player.hitCenterX - x) * 180.0 / kGamePi;
}

double GetSnappedAngleToPlayer(double x, double y, int32_t step) {
    if (step == 0) step = 1;
    int32_t angle = static_cast<int32_t>(GetAngleToPlayer(x, y));  // toward zero
    return static_cast<double>(step * (angle / step));
}

double GetAngleToPlayerCenter(double x, double y) {
    double angle = std::atan2(player.centerY - y, player.centerX - x) * 180.0 / kGamePi;
    return angle < 0.0 ? angle + 360.0 : angle;
}
