/*
 * Helpers shared by the held-folder tests. FrameGaps times the wall-clock gap between pumps,
 * FinishArcadeRun sets the player and stage globals that RESULT reads, and PutAt and WithResult
 * build expected score tables. RecordHeldTest takes the lock on the records' folder in Hold and
 * drops it in LetGo or at TearDown.
 */
#include "record_held_fixture.h"

#include <gtest/gtest.h>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "support/disk_faults.h"

void FrameGaps::Pump() {
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    // The first pump only records its time; gaps are measured from the second pump on.
    if (pumps++ > 0) {
        const long gap =
            static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
        if (gap > longest) longest = gap;
    }
    last = now;
}

void FinishArcadeRun(int32_t score, int32_t weapon, int32_t difficulty, int32_t stage) {
    player.score = score;
    player.weapon = weapon;
    player.continuesUsed = 1;
    stageState.difficulty = difficulty;
    stageState.stage = stage;
    stageState.trainingMode = 0;
}

ScoreTable PutAt(ScoreTable table, int32_t difficulty, int rank, int32_t score, int32_t weapon, int32_t stage) {
    ScoreList& list = table.lists[difficulty];
    // Moves rows down from the bottom up to the one-based rank, dropping the last row: for rank 6,
    // rows at indices 5 to 8 move to 6 to 9.
    for (int k = kRankingEntryCount - 1; k > rank - 1; --k) {
        list.scores[k] = list.scores[k - 1];
        list.weapons[k] = list.weapons[k - 1];
        list.stages[k] = list.stages[k - 1];
    }
    list.scores[rank - 1] = score;
    list.weapons[rank - 1] = weapon;
    list.stages[rank - 1] = stage;
    return table;
}

ScoreTable WithResult(int32_t difficulty, int rank, int32_t score, int32_t weapon, int32_t stage) {
    return PutAt(DefaultScoreTable(), difficulty, rank, score, weapon, stage);
}

void RecordHeldTest::TearDown() {
    UnlockFolder(held);
    RecordSceneTest::TearDown();
}

void RecordHeldTest::Hold() {
    held = LockFolderOf("score.dat");
    ASSERT_GE(held, 0);
}

void RecordHeldTest::LetGo() {
    UnlockFolder(held);
    // Cleared so TearDown does not unlock the same handle a second time.
    held = -1;
}

std::string KeptStepFiles() { return NamesEndingWith(".", ".held"); }
