// How the test pilots and the preview tools fly: under a boss or mid-boss
// while one is there, else under the lowest airborne enemy on screen. Plain
// game-state reading, without GoogleTest, so the tools can use it too.
#pragma once

#include <cstdint>

#include "combat/enemy.h"

// The live enemy of a type, or nullptr.
const Enemy* FindLiveEnemy(int32_t type);
// The live mid-boss or boss (not a part), or nullptr.
const Enemy* FindLiveBoss();
// What the pilot flies under: a boss or mid-boss while one is there, else the
// lowest airborne enemy on screen, else the middle of the field.
double PickPilotTargetX();
// Left or right toward x, still within 6 px.
int32_t SteerShipUnder(double targetX);
