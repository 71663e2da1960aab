// The three records that frame a stage, and their resets. The stage clear
// runs in combat/stage_clear.cpp, the title banner and the WARNING in
// combat/stage_banners.cpp.
#include "combat/stage_flow.h"

StageClearPanel stageClearPanel;
StageTitleBanner stageTitleBanner;
WarningBanner warningBanner;

int StageClearPanel::ResetStageClearPanel() {
    *this = StageClearPanel{};
    return 0;
}

int StageTitleBanner::ResetStageTitleBanner() {
    *this = StageTitleBanner{};
    return 0;
}

int WarningBanner::ResetWarningBanner() {
    *this = WarningBanner{};
    // The rows start below zero so they fade in one after another from the top.
    for (int i = 0; i < kWarningRowCount; ++i) rowAlpha[i] = -2 * i;
    return 0;
}
