// Degree trigonometry, distances, boxes and the game's one random
// generator. Angles are degrees, 0 to the right and 90 downwards (screen y grows down).
#pragma once

#include <cstdint>

// The game's pi is the single-precision one, held as a double.
constexpr double kGamePi = 3.1415927410125732;
constexpr double kRadiansPerDegree = 0.017453293005625408;

extern int32_t randomSeed;
// A test seam: when set, GetRandom tells it every argument before it draws.
extern void (*randomDrawObserver)(int32_t n);

double GetCosDegrees(double degrees);
double GetSinDegrees(double degrees);
double GetVectorAngle(double dx, double dy);
double GetVectorAngle360(double dx, double dy);
double GetAngleToward(double toX, double toY, double fromX, double fromY);
double GetDistance(double x1, double y1, double x2, double y2);
double GetDifference(double a, double b);
// Whether two boxes share an area (touching edges do not). TestBoxOverlap
// also counts a box with an edge at 0 as no box.
bool BoxesOverlap(double left1, double top1, double right1, double bottom1, double left2, double top2,
                  double right2, double bottom2);
int32_t TestBoxOverlap(double left1, double top1, double right1, double bottom1, double left2,
                       double top2, double right2, double bottom2);
int32_t GetSign(int32_t v);
int32_t GetRandom(int32_t n);
