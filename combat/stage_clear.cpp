// The stage clear: from the boss's death the bonus panel zooms in, its rows
// show and the items are counted onto it, the total is paid, after the last
// stage the remaining lives are paid out, the field fades to white and the
// run goes on with the next stage or ends.
#include <cstdint>
#include <cstdio>

#include "combat/effects.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// Frames of the wait before the panel: the boss's explosion plays out.
constexpr int32_t kClearMusicFrame = 180;
constexpr int32_t kClearPanelFrame = 320;
// Frames of the pay step before the total is paid and the panel fades.
constexpr int32_t kClearPayFrame = 90;
// Frames of the fade to white before the stage is left.
constexpr int32_t kClearLeaveFrame = 120;

constexpr int32_t kRowAlphaStep = 3;
// The second row of a pair starts once the first is this far in.
constexpr int32_t kSecondRowStart = 100;

// Stage 5 and the hidden stage end a run: the lives are paid out and the
// background takes its last-stage clear mode.
int32_t IsFinalStage(int32_t stage) { return stage == 5 || stage == StageNumberHidden ? 1 : 0; }

// The sum is kept inside 32 bits so no item count can wrap it.
int32_t SumClearBonus(int32_t multiplier, int32_t items, int32_t shield, int32_t stageBonus) {
    int64_t sum = static_cast<int64_t>(multiplier) * items + shield + stageBonus;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Two rows fade in one after the other; 1 once the second is fully shown.
int32_t ShowRowPair(int32_t& first, int32_t& second) {
    if (first < 255) first += kRowAlphaStep;
    if (second < 255 && first > kSecondRowStart) second += kRowAlphaStep;
    return second == 255 ? 1 : 0;
}

void FadeRow(int32_t& alpha) {
    if (alpha > 0) alpha -= kRowAlphaStep;
}

// Moves `count` items from the player onto the panel when more than `above`
// remain.
void CountItemsOver(int32_t above, int32_t count, int32_t& counted) {
    if (player.itemCount > above) {
        player.itemCount -= count;
        counted += count;
    }
}

// A training run, and every run played back, ends at its stage's clear.
void EndTrainingRun() {
    stageState.stage -= 1;  // back to the stage played
    if (replayPlayback == 1) {
        StopMusicPlayback();
        ResetGame();
        scene = SceneReplayMenu;
        return;
    }
    scene = SceneResult;
}

void LeaveClearedStage() {
    stageState.stage += 1;
    stageState.StartStage();
    stageClearPanel.ResetStageClearPanel();
    if (stageState.stage == StageNumberAllCleared) {
        if (stageState.trainingMode == 1) {
            // Stage 5 trained with the extra boss still returns to stage 5.
            EndTrainingRun();
            return;
        }
        if (stageState.extraBossSpawned == 1 && player.continuesUsed == 0)
            stageState.stage = StageNumberAllClearedExtra;
        scene = replayPlayback == 1 ? SceneReplayMenu : SceneEnding;
        return;
    }
    if (stageState.trainingMode == 1) EndTrainingRun();
    // An arcade run flies on into the next stage that StartStage prepared.
}

// Text drawn so that it ends at playfield x.
void DrawNumberEndingAt(int32_t value, int32_t x, int32_t y, int32_t alpha) {
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d", value);
    DrawBitmapText(text, x - 10 * length, y, alpha, 1, BitmapFontText);
}

int32_t CountDigits(int32_t value) {
    char text[16];
    return std::snprintf(text, sizeof text, "%d", value);
}

}  // namespace

int StageClearPanel::UpdateStageClear() {
    if (stageClear != 1) return 0;
    switch (clearStep) {
    case StageClearStepWait:
        if (frameCount == 0) {
            shieldBonus = (3 - player.stageMissCount) * 50000;  // negative after four misses
            itemMultiplier = (stageState.stage - 1) * 50 + 100;
            stageBonus = stageState.stage * 100000;
            totalBonus = SumClearBonus(itemMultiplier, player.itemCount, shieldBonus, stageBonus);
        }
        if (frameCount == kClearMusicFrame) PlayMusicTrackWithLoop(MusicTrackMeSleeping, 0);
        if (frameCount == kClearPanelFrame) {
            zoomX = 4.0;
            zoomY = 0;
            panelAlpha = 255;
            frameCount = 0;
            clearStep = StageClearStepZoomIn;
        } else {
            frameCount += 1;
        }
        break;
    case StageClearStepZoomIn:
        stageState.backgroundMode = IsFinalStage(stageState.stage) == 1 ? 2 : 1;
        if (zoomX > 1.0) zoomX -= 0.2;
        if (zoomY < 1.0) zoomY += 0.04;
        if (zoomX <= 1.0 && zoomY >= 1.0) clearStep = StageClearStepShowUpperRows;
        break;
    case StageClearStepShowUpperRows:
        if (ShowRowPair(shieldRowAlpha, itemRowAlpha) == 1) clearStep = StageClearStepCountItems;
        break;
    case StageClearStepCountItems:
        // 1, 10 and 100 a frame: a big haul counts down quickly.
        CountItemsOver(0, 1, countedItems);
        CountItemsOver(10, 10, countedItems);
        CountItemsOver(100, 100, countedItems);
        if (player.itemCount <= 0) clearStep = StageClearStepShowLowerRows;
        break;
    case StageClearStepShowLowerRows:
        if (ShowRowPair(stageRowAlpha, totalRowAlpha) == 1) clearStep = StageClearStepPay;
        break;
    case StageClearStepPay:
        if (frameCount == kClearPayFrame) {
            player.AddPlayerScore(totalBonus);
            totalBonus = 0;  // the TOTAL row shows 0 while the panel fades
        }
        if (frameCount >= kClearPayFrame) {
            FadeRow(panelAlpha);
            FadeRow(shieldRowAlpha);
            FadeRow(itemRowAlpha);
            FadeRow(stageRowAlpha);
            FadeRow(totalRowAlpha);
        }
        if (frameCount >= kClearPayFrame && totalRowAlpha <= 0) {
            frameCount = 0;
            clearStep = StageClearStepLivesBonus;
        } else {
            frameCount += 1;
        }
        break;
    case StageClearStepLivesBonus:
        if (IsFinalStage(stageState.stage) == 0) {
            clearStep = StageClearStepLeave;
            break;
        }
        livesBonusRunning = 1;  // no extra life is given from here on
        if (player.PayPlayerLivesBonus() == 1) clearStep = StageClearStepLeave;
        break;
    case StageClearStepLeave:
        if (frameCount == 0) screenFade.fadeOutRequested = 1;
        if (frameCount == kClearLeaveFrame) {
            LeaveClearedStage();
        } else {
            frameCount += 1;
        }
        break;
    default:
        break;
    }
    return 0;
}

int StageClearPanel::DrawStageClearPanel() {
    DrawZoomedSprite(320, 130, 300, 80, stageClearImage, panelAlpha, zoomX, zoomY);
    // Rows at alpha 0 show nothing; they are not drawn at all.
    if (shieldRowAlpha > 0) {
        DrawBitmapText("SHIELD BONUS", 30, 140, shieldRowAlpha, 1, BitmapFontText);
        DrawNumberEndingAt(shieldBonus, 270, 140, shieldRowAlpha);
    }
    if (itemRowAlpha > 0) {
        DrawBitmapText("ITEM BONUS", 30, 180, itemRowAlpha, 1, BitmapFontText);
        DrawNumberEndingAt(countedItems, 200, 180, itemRowAlpha);
        DrawBitmapText("*", 240 - 10 * CountDigits(itemMultiplier), 180, itemRowAlpha, 1, BitmapFontText);
        DrawNumberEndingAt(itemMultiplier, 270, 180, itemRowAlpha);
    }
    if (stageRowAlpha > 0) {
        DrawBitmapText("STAGE BONUS", 30, 220, stageRowAlpha, 1, BitmapFontText);
        DrawNumberEndingAt(stageBonus, 270, 220, stageRowAlpha);
    }
    if (totalRowAlpha > 0) {
        DrawBitmapText("TOTAL BONUS", 30, 280, totalRowAlpha, 1, BitmapFontText);
        DrawNumberEndingAt(totalBonus, 270, 280, totalRowAlpha);
    }
    return 0;
}
