// The life gauge of a mid-boss or boss, and the score display it pushes up.
#pragma once

#include <cstdint>

enum BossGaugeState : int32_t {
    BossGaugeStateSlidingIn = 0,
    BossGaugeStateFilling = 1,
    BossGaugeStateFollowing = 2,  // follows the hit points
    BossGaugeStateSlidingOut = 3,
};

struct BossGauge {
    int32_t barLength;    // how far the bar has slid in, 0..300
    int32_t fillLength;   // pixels of fill drawn, 0..240
    int32_t animCounter;
    int32_t gaugeState;
    int32_t scoreSlide;   // how far the score display is moved up, 0..16
    int32_t active;

    // Animates and draws the gauge for the hit points left of those in full.
    int UpdateBossGauge(int32_t hitPoints, int32_t maxHitPoints, int32_t enemyType);
    int DrawScoreDisplay();
    int ResetBossGauge();
};

extern BossGauge bossGauge;

// The score never shows or grows past this.
constexpr int32_t kScoreDisplayMax = 999999990;
