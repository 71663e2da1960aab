// The in-game scene: its run set-up, the fixed frame order and DrawFrame.
#pragma once

#include <cstdint>

int DrawFrame();
int DrawDebugOverlay();
int ApplySlowdown();

// Power a training run starts with on each stage; 0 leaves the power alone.
int32_t GetTrainingStartPower(int32_t stage);

// Bullets live at once from which every frame waits a little longer.
constexpr int kSlowdownBulletCount = 200;
