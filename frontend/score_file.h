// The ranking: the ten best ARCADE results of each difficulty, kept in
// score.dat as 120 numbers (for each difficulty, for each rank: score,
// weapon, stage).
#pragma once

#include <cstdint>

#include "frontend/record_file.h"

constexpr int kRankingDifficultyCount = 4;
constexpr int kRankingEntryCount = 10;
// Entry 11 holds a new result before it is sorted in.
constexpr int kScoreListSize = kRankingEntryCount + 1;
// The rank of a result below all ten.
constexpr int32_t kOutOfRank = 11;

struct ScoreList {
    int32_t scores[kScoreListSize];
    int32_t weapons[kScoreListSize];
    int32_t stages[kScoreListSize];
};

// One list per difficulty: HEAVEN, ORIGINAL, HELL, DOOM.
struct ScoreTable {
    ScoreList lists[kRankingDifficultyCount];
};

// Each of these is one step under the lock of score.dat's folder, so copies
// of the game started in the same folder never undo each other's results.
// None waits for it: while another copy holds the folder they return
// kRecordHeldUp (record_file.h). A result or a reset so held up is kept in a
// file of its own beside score.dat (ranking_steps.h), so that it outlives
// this copy, and the next ranking step of any copy that has the lock enters
// it, with the steps every copy kept, in the order they were asked, before
// its own. This copy asks again each frame the screen that took it runs
// (TakeHeldRankingSteps); the others are simply asked again.

// Entries 1-10 of every list from score.dat; a missing file is written anew
// with the default ranking, an unreadable value gets its rank's default, and
// nothing past the first 64 KB is read. A file that is there but cannot be
// read gives the default ranking and is left as it is. While held up, the
// table is left as it was.
int LoadScoreTable(ScoreTable& table);
// Entries 1-10 of every list to score.dat, through a temporary file; a
// failed save leaves the old file whole, and a score.dat that cannot be read
// is not replaced. 0, or -1 when it failed.
int SaveScoreTable(const ScoreTable& table);
// score.dat with the default ranking. 0, or -1 when it could not be written.
int ResetScoreFile();
// RESULT's entry of an ARCADE run: score.dat read, the run put into entry 11
// of its difficulty's list and sorted in (rank in/out, as SortScoreTable),
// and entries 1-10 written back. What SaveScoreTable returns. Held up, rank
// is 11 until TakeHeldRankingSteps enters the run.
int EnterRankingResult(int32_t difficulty, int32_t score, int32_t weapon, int32_t stage, int32_t& rank);
// The ranking steps held up so far, taken now if the lock can be had: 0 (or
// -1 when score.dat could not be written) with *lastRank, when not null, the
// rank of the last result entered (by this copy, or found in the ranking
// when another copy entered it); kRecordHeldUp while the folder is still
// held. 0 at once when nothing is held up. Another copy's hold is waited
// out for waitMilliseconds (only on the way out: a step of its own in
// progress ends in a few milliseconds).
int TakeHeldRankingSteps(int32_t* lastRank, int waitMilliseconds = 0);
// 1 while a result or a reset of this copy waits for the lock.
int HasHeldRankingSteps();
// The steps every copy kept for the folder, entered if the lock can be had
// now (at start-up). EnterKeptRankingStepsHeld: by a caller that holds it
// (the CONFIG save).
int EnterKeptRankingSteps();
int EnterKeptRankingStepsHeld();
// Entries 1-10 of every list: 100000 down to 10000, TRACE on odd ranks,
// FORMATION on even ones, stage 1.
int FillDefaultScores(ScoreTable& table);
// Sorts the first count entries of the difficulty's list by score, highest
// first; equal scores keep their order. Every swap lowers rank by one, so a
// new result put into entry 11 with rank 11 ends with its place.
int SortScoreTable(ScoreTable& table, int32_t count, int32_t& rank, int32_t difficulty);

// A stored difficulty as an index into the table.
int32_t ClampRankingDifficulty(int32_t difficulty);
