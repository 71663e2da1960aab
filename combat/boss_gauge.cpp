// The boss gauge and the score display. Their drawing is not built yet.
#include "combat/boss_gauge.h"

BossGauge bossGauge;

int BossGauge::DrawScoreDisplay() { return 0; }

int BossGauge::ResetBossGauge() {
    *this = BossGauge{};
    return 0;
}
