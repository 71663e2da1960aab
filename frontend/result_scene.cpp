// RESULT: after every run that is not a playback. An ARCADE run is ranked;
// the run is offered for saving into a replay slot unless a continue or
// PAUSE was used; then on to the ranking (arcade) or STAGE SELECT (training).
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/config.h"
#include "frontend/menu.h"
#include "frontend/record_texts.h"
#include "frontend/replay.h"
#include "frontend/replay_list.h"
#include "frontend/score_file.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

enum ResultStep : int32_t {
    ResultStepChoose = 0,
    ResultStepReport = 1,
    ResultStepLeave = 2,
};

constexpr int32_t kEntryDelay = 30;
constexpr int32_t kReportFrames = 90;

struct ResultScreen {
    int32_t step = ResultStepChoose;
    int32_t frameCount = 0;
    int32_t rank = kOutOfRank;
    // 1 while another copy of the game holds the ranking: the run's entry
    // is asked for again every frame, and its rank is not shown until then.
    int32_t rankHeldUp = 0;
    int32_t noSave = 0;
    int32_t saveResult = 0;
    int32_t shotWasDown = 1;  // a SHOT held on entry is no fresh press
    int32_t status[13] = {};
    ReplayListCursor list;

    int RankArcadeRun();
    int RetryHeldRank();
    int DrawRunValues() const;
    int UpdateSaveChoice(int32_t input);
    int LeaveResult();
};

int ResultScreen::RankArcadeRun() {
    const int entered = EnterRankingResult(stageState.difficulty, player.score, player.weapon, stageState.stage, rank);
    rankHeldUp = entered == kRecordHeldUp ? 1 : 0;
    return 0;
}

// The run is still this copy's last held-up result (nothing else is ranked
// while RESULT runs). Leaving before it is entered keeps it held up: the
// ranking screen, or the next step on the ranking, enters it.
int ResultScreen::RetryHeldRank() {
    if (rankHeldUp == 1 && TakeHeldRankingSteps(&rank) != kRecordHeldUp) rankHeldUp = 0;
    return 0;
}

int ResultScreen::DrawRunValues() const {
    const int32_t training = stageState.trainingMode;
    DrawBitmapText("RESULT", 120, 20, 255, 1, BitmapFontText);
    DrawBitmapText("SCORE", 20, 64, 255, 1, BitmapFontText);
    DrawBitmapText("MODE", 20, 88, 255, 1, BitmapFontText);
    DrawBitmapText("STAGE", 20, 112, 255, 1, BitmapFontText);
    if (training == 0) DrawBitmapText("RANK ", 20, 136, 255, 1, BitmapFontText);

    DrawCenteredNumber(player.score, 240, 64, 255);
    static constexpr int32_t kModeX[4] = {210, 200, 220, 220};
    const int32_t difficulty = stageState.difficulty;
    if (difficulty >= 0 && difficulty <= 3)
        DrawBitmapText(GetDifficultyName(difficulty), kModeX[difficulty], 88, 255, 1, BitmapFontText);

    const int32_t stage = stageState.stage;
    if (training == 0) {
        if (stage < StageNumberAllCleared)
            DrawNumberText(stage, 235, 112, 255, 1, BitmapFontText);
        else if (stage == StageNumberAllCleared)
            DrawBitmapText("ALL", 225, 112, 255, 1, BitmapFontText);
        else if (stage == StageNumberAllClearedExtra)
            DrawBitmapText("ALL!", 225, 112, 255, 1, BitmapFontText);
    } else if (stage < StageNumberAllCleared) {
        DrawBitmapText("ST", 225, 112, 255, 1, BitmapFontText);
        DrawNumberText(stage, 245, 112, 255, 1, BitmapFontText);
    } else {
        DrawBitmapText("???", 225, 112, 255, 1, BitmapFontText);
    }

    if (training != 0 || rankHeldUp == 1) return 0;
    if (rank <= kRankingEntryCount) {
        // Clamped here: a hand-edited, unsorted score.dat moves the rank further.
        const int32_t shown = rank < 1 ? 1 : rank;
        static constexpr const char* kSuffixes[4] = {" ST", " ND", " RD", " TH"};
        DrawNumberText(shown, 235, 136, 255, 0, BitmapFontText);
        DrawBitmapText(kSuffixes[shown < 4 ? shown - 1 : 3], 225, 136, 255, 1, BitmapFontText);
    } else {
        DrawBitmapText("OUT OF RANK", 185, 136, 255, 1, BitmapFontText);
    }
    return 0;
}

int ResultScreen::UpdateSaveChoice(int32_t input) {
    const bool offerSave = noSave == 0 && pauseUsed == 0;
    if (!offerSave) {
        DrawBitmapText("PRESS SHOT BUTTON", 65, 200, 255, 1, BitmapFontText);
    } else {
        DrawPlayfieldSprite(150, 212 + 24 * list.row, 1.0, 0.0, listCursorImage, 155);
        DrawBitmapText("SCORE", 164, 180, 255, 1, BitmapFontText);
        DrawBitmapText("MODE", 60, 180, 255, 1, BitmapFontText);
        DrawBitmapText("STAGE", 236, 180, 255, 1, BitmapFontText);
        for (int32_t i = list.top; i < list.top + kReplayListVisibleRows; ++i)
            DrawSaveListRows(i, i < kReplaySlotCount ? status[i] : ReplaySlotStatusData, list.top);
        list.MoveReplayListCursor(input, gameConfig.bombButton, 1);
    }

    frameCount += 1;
    const int32_t shotDown = IsShotDown(input);
    const int32_t freshShot = shotDown == 1 && shotWasDown == 0;
    shotWasDown = shotDown;
    if (frameCount <= kEntryDelay || shotDown == 0) return 0;
    if (!offerSave || list.slot == kReplayListLastEntry) {
        PlaySoundEffect(SoundEffectDecide);
        step = ResultStepLeave;
        frameCount = 0;
        return 0;
    }
    // Saving overwrites a slot: it takes a fresh press, so a SHOT held on
    // from the game over cannot save by itself.
    if (freshShot == 0) return 0;
    PlaySoundEffect(SoundEffectDecide);
    ClearReplaySlot(list.slot);
    saveResult = SaveReplayFile(player.score, stageState.stage, stageState.difficulty, player.weapon,
                                gameConfig.autoGuard, player.missCount, stageState.trainingMode, list.slot);
    step = ResultStepReport;
    frameCount = 0;
    return 0;
}

int ResultScreen::LeaveResult() {
    if (stageState.trainingMode == 0) {
        rankingDifficulty = stageState.difficulty;
        rankingExitTarget = 1;
        scene = SceneRanking;
    } else {
        ResetGame();
        scene = SceneStageSelect;
    }
    return 0;
}

}  // namespace

int RunResultScene() {
    // Playbacks end in the replay menu; should one come here, it goes back there.
    if (replayPlayback == 1) {
        scene = SceneReplayMenu;
        return 0;
    }
    ResultScreen result;
    result.noSave = player.continuesUsed > 0 ? 1 : 0;
    if (stageState.trainingMode == 0) result.RankArcadeRun();
    for (int32_t slot = 0; slot < kReplaySlotCount; ++slot) LoadReplayFile(result.status, slot);

    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        result.RetryHeldRank();
        DrawTitleBackdrop(100);
        result.DrawRunValues();
        switch (result.step) {
            case ResultStepChoose: result.UpdateSaveChoice(input); break;
            case ResultStepReport:
                DrawBitmapText(result.saveResult == 0 ? "SAVED" : "NOT SAVED", result.saveResult == 0 ? 125 : 105,
                               260, 255, 1, BitmapFontText);
                result.frameCount += 1;
                if (result.frameCount >= kReportFrames) result.step = ResultStepLeave;
                break;
            default: result.LeaveResult(); break;
        }
        DrawWall();
        HandleGlobalKeys();
        if (scene != SceneResult) break;
        frameClock.EndFrame();
    }
    StopMusicPlayback();
    return 0;
}
