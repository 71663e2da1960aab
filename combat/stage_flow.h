// The screens that frame a stage: its title banner, the WARNING before the
// boss and the stage-clear panel with its bonuses.
#pragma once

#include <cstdint>

// Lines of the striped warning picture, each faded in on its own.
constexpr int kWarningRowCount = 120;

enum StageClearStep : int32_t {
    StageClearStepWait = 0,
    StageClearStepZoomIn = 1,
    StageClearStepShowUpperRows = 2,
    StageClearStepCountItems = 3,
    StageClearStepShowLowerRows = 4,
    StageClearStepPay = 5,
    StageClearStepLivesBonus = 6,
    StageClearStepLeave = 7,
};

struct StageClearPanel {
    int32_t frameCount;
    int32_t panelAlpha;
    int32_t shieldRowAlpha, itemRowAlpha, stageRowAlpha, totalRowAlpha;
    int32_t countedItems;
    int32_t shieldBonus;
    int32_t itemMultiplier;
    int32_t stageBonus;
    int32_t totalBonus;
    double zoomX, zoomY;
    int32_t livesBonusRunning;
    int32_t clearStep;
    int32_t stageClear;  // 1 from the boss's death until the sequence ends

    int UpdateStageClear();
    int DrawStageClearPanel();
    int ResetStageClearPanel();
};

struct StageTitleBanner {
    int32_t alpha;
    double zoomX;
    double zoomY;
    int32_t frameCount;
    int32_t step;
    int32_t active;

    int UpdateStageTitleBanner();
    int DrawStageTitleBanner();
    int ResetStageTitleBanner();
};

struct WarningBanner {
    int32_t barScroll;
    int32_t frameCount;
    int32_t rowAlpha[kWarningRowCount];
    int32_t barAlpha;
    int32_t step;
    int32_t sirenCounter;
    int32_t active;

    int UpdateWarningBanner();
    int DrawWarningBanner();
    int ResetWarningBanner();
};

extern StageClearPanel stageClearPanel;
extern StageTitleBanner stageTitleBanner;
extern WarningBanner warningBanner;
