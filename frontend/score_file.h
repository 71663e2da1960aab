// The ranking: the ten best ARCADE results of each difficulty, kept in
// score.dat as 120 numbers (for each difficulty, for each rank: score,
// weapon, stage).
#pragma once

#include <cstdint>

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

// Entries 1-10 of every list from score.dat; a missing file is written anew
// with the default ranking, an unreadable value gets its rank's default. A
// file that is there but cannot be read gives the default ranking and is
// left as it is.
int LoadScoreTable(ScoreTable& table);
// Entries 1-10 of every list to score.dat, through a temporary file; a
// failed save leaves the old file whole, and a score.dat that cannot be read
// is not replaced. 0, or -1 when it failed.
int SaveScoreTable(const ScoreTable& table);
// score.dat with the default ranking. 0, or -1 when it could not be written.
int ResetScoreFile();
// RESULT's entry of an ARCADE run: score.dat read, the run put into entry 11
// of its difficulty's list and sorted in (rank in/out, as SortScoreTable),
// and entries 1-10 written back. What SaveScoreTable returns.
int EnterRankingResult(int32_t difficulty, int32_t score, int32_t weapon, int32_t stage, int32_t& rank);
// Entries 1-10 of every list: 100000 down to 10000, TRACE on odd ranks,
// FORMATION on even ones, stage 1.
int FillDefaultScores(ScoreTable& table);
// Sorts the first count entries of the difficulty's list by score, highest
// first; equal scores keep their order. Every swap lowers rank by one, so a
// new result put into entry 11 with rank 11 ends with its place.
int SortScoreTable(ScoreTable& table, int32_t count, int32_t& rank, int32_t difficulty);

// A stored difficulty as an index into the table.
int32_t ClampRankingDifficulty(int32_t difficulty);
