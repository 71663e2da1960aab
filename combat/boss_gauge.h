// The life gauge of a mid-boss or boss, and the score display it pushes up.
#pragma once

#include <cstdint>

struct BossGauge {
    int32_t barLength;
    int32_t fillLength;
    int32_t animCounter;
    int32_t gaugeState;
    int32_t scoreSlide;
    int32_t active;

    int DrawScoreDisplay();
    int ResetBossGauge();
};

extern BossGauge bossGauge;
