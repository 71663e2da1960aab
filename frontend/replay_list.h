// The list of the twelve replay slots and a last row (RETURN in REPLAY
// MODE, NO SAVE on the result screen), seven rows at a time in a window
// that scrolls with the cursor.
#pragma once

#include <cstdint>

constexpr int32_t kReplayListEntries = 13;  // twelve slots and the last row
constexpr int32_t kReplayListLastEntry = 12;
constexpr int32_t kReplayListVisibleRows = 7;
constexpr int32_t kReplayListLock = 8;

struct ReplayListCursor {
    int32_t slot = 0;  // 0-11, or 12 for the last row
    int32_t row = 0;   // visible row 0-6
    int32_t top = 0;   // first entry shown, 0-6
    int32_t repeatLock = 0;

    // UP first, then DOWN, then BOMB: only the first that is down, and only
    // while the lock is 0 and `accepting`; BOMB jumps to the last row, with
    // the cursor sound unless the cursor is there already. Then the lock
    // runs down and the window follows the cursor.
    int MoveReplayListCursor(int32_t input, int32_t bombButton, int32_t accepting);
    int ScrollReplayListWindow();
};

// One row of REPLAY MODE, from y 95: the slot number, then its score,
// difficulty and stage, or "NO DATA"; entry 12 is RETURN.
int DrawReplayRows(int32_t index, int32_t status, int32_t top);
// One row of the result screen's save list: the same from y 204, and its
// last entry is NO SAVE.
int DrawSaveListRows(int32_t index, int32_t status, int32_t top);
