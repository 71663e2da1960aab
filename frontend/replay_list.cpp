/*
 * Draws the rows of the replay slot list and moves a cursor through a seven-row window over
 * thirteen entries (twelve slots and a last row). MoveReplayListCursor shifts slot and row
 * together by one, or jumps to the last entry. ScrollReplayListWindow then pulls row back into 0-6
 * by moving top, wrapping at either end. DrawReplayRows and DrawSaveListRows place an entry by its
 * distance from top and share DrawSlotRow for the twelve slots.
 */
#include "frontend/replay_list.h"

#include "combat/stage_state.h"
#include "frontend/record_texts.h"
#include "frontend/replay.h"
#include "runtime/draw_helpers.h"
#include "runtime/input.h"
#include "runtime/sound.h"

namespace {

// The slot's record is read only when its status is not NO DATA.
int DrawSlotRow(int32_t index, int32_t status, int32_t y) {
    DrawNumberText(index + 1, 32, y, 255, 0, BitmapFontText);
    if (status == ReplaySlotStatusNoData) {
        DrawBitmapText("........NO DATA........", 35, y, 255, 1, BitmapFontText);
        return 0;
    }
    const ReplayRecord& record = replaySlots[index];
    DrawNumberText(record.replayScore, 220, y, 255, 0, BitmapFontText);
    DrawBitmapText(GetDifficultyName(record.replayDifficulty), 40, y, 255, 1, BitmapFontText);
    const int32_t stage = record.replayStage;
    if (record.replayTraining != 1) {
        if (stage == StageNumberAllCleared)
            DrawBitmapText("ALL", 245, y, 255, 1, BitmapFontText);
        else if (stage == StageNumberAllClearedExtra)
            DrawBitmapText("ALL!", 245, y, 255, 1, BitmapFontText);
        else
            DrawNumberText(stage, 255, y, 255, 1, BitmapFontText);
    } else if (stage < 6) {
        DrawBitmapText("ST", 245, y, 255, 1, BitmapFontText);
        DrawNumberText(stage, 265, y, 255, 1, BitmapFontText);
    } else {
        DrawBitmapText("???", 245, y, 255, 1, BitmapFontText);  // the hidden stage
    }
    return 0;
}

}  // namespace

// Example: with slot 6, row 6 and top 0, DOWN makes slot 7 and row 7. ScrollReplayListWindow then
// sets row back to 6 and top to 1.
int ReplayListCursor::MoveReplayListCursor(int32_t input, int32_t bombButton, int32_t accepting) {
    if (repeatLock == 0 && accepting != 0) {
        if ((input & InputBitUp) != 0) {
            row -= 1;
            slot -= 1;
            repeatLock = kReplayListLock;
            PlaySoundEffect(SoundEffectCursor);
        } else if ((input & InputBitDown) != 0) {
            row += 1;
            slot += 1;
            repeatLock = kReplayListLock;
            PlaySoundEffect(SoundEffectCursor);
        } else if ((input & bombButton) != 0) {
            if (slot != kReplayListLastEntry) PlaySoundEffect(SoundEffectCursor);
            slot = kReplayListLastEntry;
            row = kReplayListVisibleRows - 1;
            top = kReplayListEntries - kReplayListVisibleRows;
            repeatLock = kReplayListLock;
        }
    }
    // The lock counts down every frame, even while input is not accepted. A held direction moves
    // once every 8 frames: the lock is set to 8, this line makes it 7, and the eighth frame after
    // the move finds it at 0.
    if (repeatLock > 0) repeatLock -= 1;
    ScrollReplayListWindow();
    return 0;
}

int ReplayListCursor::ScrollReplayListWindow() {
    const int32_t lastRow = kReplayListVisibleRows - 1;
    const int32_t lastTop = kReplayListEntries - kReplayListVisibleRows;
    // A negative slot here means UP from slot 0. The cursor wraps to entry 12, on row 6 with top
    // 6.
    if (row < 0) {
        if (slot < 0) {
            row = lastRow;  // wrapped round to the last row
            top = lastTop;
        } else {
            row = 0;
            top -= 1;
        }
    }
    // A slot of 13 here means DOWN from the last entry, so the list goes back to slot 0 at the
    // top.
    if (row > lastRow) {
        if (slot <= kReplayListLastEntry) {
            row = lastRow;
            top += 1;
        } else {
            row = 0;  // past the last row, back to slot 1
            top = 0;
        }
    }
    // The slot wraps only after row and top are set, because the checks above need the
    // out-of-range slot to tell a wrap from a scroll.
    if (slot > kReplayListLastEntry) slot = 0;
    if (slot < 0) slot = kReplayListLastEntry;
    return 0;
}

// The last entry is visible only when top is 6, so its row is 6 and its y is 95 + 24 * 6 = 239.
// Example: entry 3 with top 1 is drawn at y 143.
int DrawReplayRows(int32_t index, int32_t status, int32_t top) {
    if (index == kReplayListLastEntry) {
        DrawBitmapText("RETURN                  ", 40, 239, 255, 1, BitmapFontText);
        return 0;
    }
    // Indices outside 0-11 draw nothing.
    if (index < 0 || index > kReplayListLastEntry) return 0;
    return DrawSlotRow(index, status, 95 + 24 * (index - top));
}

// As in REPLAY MODE, the last entry sits on row 6, at y 204 + 24 * 6 = 348.
int DrawSaveListRows(int32_t index, int32_t status, int32_t top) {
    if (index == kReplayListLastEntry) {
        DrawBitmapText("NO SAVE ", 40, 348, 255, 1, BitmapFontText);
        return 0;
    }
    if (index < 0 || index > kReplayListLastEntry) return 0;
    return DrawSlotRow(index, status, 204 + 24 * (index - top));
}
