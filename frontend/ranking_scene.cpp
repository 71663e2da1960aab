// SCORE RANKING: one difficulty a page, the ten rows fading in one after
// another. Opened from the title it returns there; after a run it resets
// the game.
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/menu.h"
#include "frontend/record_texts.h"
#include "frontend/score_file.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

constexpr const char* kRankLabels[kRankingEntryCount] = {" 1ST", " 2ND", " 3RD", " 4TH", " 5TH",
                                                         " 6TH", " 7TH", " 8TH", " 9TH", "10TH"};
constexpr int32_t kPageLock = 16;
// Each row starts this much further below 0, so the rows come 8 frames apart.
constexpr int32_t kRowAlphaStagger = 40;
constexpr int32_t kRowAlphaStep = 5;
constexpr int32_t kFirstShotFrame = 21;

struct RankingScreen {
    ScoreTable table{};
    int32_t page = 0;
    int32_t exitTarget = 0;
    int32_t rowAlphas[kRankingEntryCount] = {};
    int32_t pageLock = 0;
    int32_t frameCount = 0;
    int32_t confirmHeld = 0;
    // 1 while another copy of the game holds the ranking: the screen runs
    // without its rows and reads the table on the first frame it can.
    int32_t tableHeldUp = 0;

    int RestartRowFade();
    int DrawRankingRows() const;
    int TakeRankingShot(int32_t input);
};

int RankingScreen::RestartRowFade() {
    for (int32_t k = 0; k < kRankingEntryCount; ++k) rowAlphas[k] = -kRowAlphaStagger * k;
    return 0;
}

int RankingScreen::DrawRankingRows() const {
    const ScoreList& list = table.lists[ClampRankingDifficulty(page)];
    for (int32_t k = 0; k < kRankingEntryCount; ++k) {
        const int32_t y = 80 + 32 * k;
        const int32_t alpha = rowAlphas[k] < 0 ? 0 : rowAlphas[k];
        DrawBitmapText(kRankLabels[k], 8, y, alpha, 1, BitmapFontText);
        DrawNumberText(list.scores[k], 168, y, alpha, 0, BitmapFontRankingDigits);
        const int32_t stage = list.stages[k];
        // Any stage below 6 shows as its number, 0 too; a negative stage or a
        // weapon outside the two can only come from an edited file: nothing
        // is shown for them.
        if (stage >= 0 && stage < StageNumberAllCleared)
            DrawNumberText(stage, 202, y, alpha, 1, BitmapFontText);
        else if (stage == StageNumberAllCleared)
            DrawBitmapText("ALL", 192, y, alpha, 1, BitmapFontText);
        else if (stage == StageNumberAllClearedExtra)
            DrawBitmapText("ALL!", 192, y, alpha, 1, BitmapFontText);
        const int32_t weapon = list.weapons[k];
        if (weapon == WeaponKindTrace || weapon == WeaponKindFormation)
            DrawPlayfieldSprite(264, 88 + 32 * k, 1.0, 0.0, weaponIconImages[weapon], alpha);
    }
    return 0;
}

// SHOT needs a release between presses: the first press while the rows
// still fade in shows them all, the next one leaves.
int RankingScreen::TakeRankingShot(int32_t input) {
    if (IsShotDown(input) == 0) {
        confirmHeld = 0;
        return 0;
    }
    // Before then SHOT is not looked at: one held on from the result screen
    // counts as a press on the first frame it is taken.
    if (frameCount < kFirstShotFrame) return 0;
    if (confirmHeld == 0) {
        if (rowAlphas[kRankingEntryCount - 1] >= 255) {
            PlaySoundEffect(SoundEffectDecide);
            if (exitTarget == 1) {
                scene = SceneReset;
            } else {
                returnToTitleMenu = 1;
                scene = SceneTitle;
            }
        } else {
            for (int32_t& alpha : rowAlphas) alpha = 255;
        }
    }
    confirmHeld = 1;
    return 0;
}

}  // namespace

int RunRankingScene() {
    RankingScreen ranking;
    ranking.page = ClampRankingDifficulty(rankingDifficulty);
    ranking.exitTarget = rankingExitTarget;
    ranking.tableHeldUp = LoadScoreTable(ranking.table) == kRecordHeldUp ? 1 : 0;
    ranking.RestartRowFade();

    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        if (ranking.tableHeldUp == 1 && LoadScoreTable(ranking.table) != kRecordHeldUp) {
            ranking.tableHeldUp = 0;
            ranking.RestartRowFade();
        }
        DrawRankingBackdrop(100);
        DrawBitmapText("SCORE RANKING", 35, 28, 255, 1, BitmapFontText);
        DrawBitmapText("SCORE", 108, 56, 255, 1, BitmapFontText);
        DrawBitmapText("STAGE", 182, 56, 255, 1, BitmapFontText);
        DrawBitmapText(GetDifficultyName(ranking.page), 208, 28, 255, 1, BitmapFontText);
        if (ranking.tableHeldUp == 0) ranking.DrawRankingRows();

        for (int32_t& alpha : ranking.rowAlphas)
            if (alpha < 255) alpha = alpha + kRowAlphaStep > 255 ? 255 : alpha + kRowAlphaStep;
        ranking.frameCount += 1;

        if (ranking.pageLock == 0) {
            const int32_t before = ranking.page;
            MoveMenuCursor(ranking.page, ranking.pageLock, input, InputBitLeft, InputBitRight, kPageLock);
            WrapMenuCursor(ranking.page, kRankingDifficultyCount);
            if (ranking.pageLock != 0 || ranking.page != before) ranking.RestartRowFade();
        }
        ranking.TakeRankingShot(input);

        if (ranking.pageLock > 0) ranking.pageLock -= 1;
        DrawWall();
        HandleGlobalKeys();
        if (scene != SceneRanking) break;
        frameClock.EndFrame();
    }
    return 0;
}
