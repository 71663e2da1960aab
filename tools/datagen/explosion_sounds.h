// The five explosion sounds (explosion_sounds.cpp), rendered before the
// clean-up every effect gets.
#pragma once

#include "sound_kit.h"

Samples RenderEnemyExplosion();
Samples RenderLargeExplosion();
Samples RenderBombBlast();
Samples RenderPlayerExplosion();
Samples RenderBossExplosion();
