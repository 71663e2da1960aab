// Stage title banner, WARNING and stage clear. Their sequences are not built
// yet; the records and their resets are.
#include "combat/stage_flow.h"

StageClearPanel stageClearPanel;
StageTitleBanner stageTitleBanner;
WarningBanner warningBanner;

int StageClearPanel::UpdateStageClear() { return 0; }
int StageClearPanel::DrawStageClearPanel() { return 0; }

int StageClearPanel::ResetStageClearPanel() {
    *this = StageClearPanel{};
    return 0;
}

int StageTitleBanner::UpdateStageTitleBanner() { return 0; }
int StageTitleBanner::DrawStageTitleBanner() { return 0; }

int StageTitleBanner::ResetStageTitleBanner() {
    *this = StageTitleBanner{};
    return 0;
}

int WarningBanner::UpdateWarningBanner() { return 0; }
int WarningBanner::DrawWarningBanner() { return 0; }

int WarningBanner::ResetWarningBanner() {
    *this = WarningBanner{};
    // The rows start below zero so they fade in one after another from the top.
    for (int i = 0; i < 120; ++i) rowAlpha[i] = -2 * i;
    return 0;
}
