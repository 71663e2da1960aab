#include "frontend/score_file.h"

#include <cstdio>

#include "frontend/record_file.h"

namespace {

constexpr const char* kScoreFile = "score.dat";

// What rank r (1-10) holds in the default ranking, and what an unreadable
// value of that rank becomes.
constexpr int32_t DefaultScore(int rank) { return 100000 - 10000 * (rank - 1); }
constexpr int32_t DefaultWeapon(int rank) { return (rank - 1) % 2; }
constexpr int32_t kDefaultStage = 1;
constexpr int32_t kUnreadableScore = 10000;

int WriteScoreFile(const ScoreTable& table) {
    AtomicFile out;
    if (out.Open(kScoreFile) != 0) return -1;
    for (const ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) {
            out.WriteInt(list.scores[k], " ");
            out.WriteInt(list.weapons[k], " ");
            out.WriteInt(list.stages[k], " ");
        }
    return out.Commit();
}

}  // namespace

int32_t ClampRankingDifficulty(int32_t difficulty) {
    if (difficulty < 0) return 0;
    if (difficulty >= kRankingDifficultyCount) return kRankingDifficultyCount - 1;
    return difficulty;
}

int FillDefaultScores(ScoreTable& table) {
    for (ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) {
            list.scores[k] = DefaultScore(k + 1);
            list.weapons[k] = DefaultWeapon(k + 1);
            list.stages[k] = kDefaultStage;
        }
    return 0;
}

namespace {

int WriteDefaultScores() {
    ScoreTable defaults{};
    FillDefaultScores(defaults);
    return WriteScoreFile(defaults);
}

// Entries 1-10 of every list from score.dat; what OpenRecordFile found, or
// RecordUnreadable after a read error.
int ReadScoreFile(ScoreTable& table) {
    std::FILE* file = nullptr;
    const int opened = OpenRecordFile(kScoreFile, &file);
    if (opened != RecordOpened) return opened;
    // A value that does not parse stays unread, so it and every value after
    // it take their rank's replacement.
    for (ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) {
            if (ReadRecordInt(file, &list.scores[k]) != 1) list.scores[k] = kUnreadableScore;
            if (ReadRecordInt(file, &list.weapons[k]) != 1) list.weapons[k] = DefaultWeapon(k + 1);
            if (ReadRecordInt(file, &list.stages[k]) != 1) list.stages[k] = kDefaultStage;
        }
    return CloseRecordFile(file) == 0 ? RecordOpened : RecordUnreadable;
}

// SaveScoreTable's step, by a caller that holds the ranking's lock.
int SaveScoreTableHeld(const ScoreTable& table) {
    // A table is read from score.dat before a result goes in: a score.dat
    // that cannot be read holds a ranking the table lacks, and keeps it.
    ScoreTable stored{};
    if (ReadScoreFile(stored) == RecordUnreadable) return -1;
    return WriteScoreFile(table);
}

// LoadScoreTable's step, by a caller that holds the ranking's lock.
int LoadScoreTableHeld(ScoreTable& table) {
    const int read = ReadScoreFile(table);
    if (read == RecordMissing) WriteDefaultScores();  // a failure only means the defaults are not kept
    // A score.dat that cannot be read is shown as the default ranking and
    // left as it is: the ranking in it is not lost.
    if (read != RecordOpened) FillDefaultScores(table);
    return 0;
}

}  // namespace

int ResetScoreFile() {
    RecordFolderLock lock(kScoreFile);
    return WriteDefaultScores();
}

int SaveScoreTable(const ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    return SaveScoreTableHeld(table);
}

// Read under the lock too: a missing score.dat is written with the defaults
// only while it is still missing, never over a result another copy of the
// game has just entered.
int LoadScoreTable(ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    return LoadScoreTableHeld(table);
}

int EnterRankingResult(int32_t difficulty, int32_t score, int32_t weapon, int32_t stage, int32_t& rank) {
    // Read, insert and write as one step: two copies of the game in one
    // folder finishing their runs together each find the other's result.
    RecordFolderLock lock(kScoreFile);
    ScoreTable table{};
    LoadScoreTableHeld(table);
    ScoreList& list = table.lists[ClampRankingDifficulty(difficulty)];
    list.scores[kOutOfRank - 1] = score;
    list.weapons[kOutOfRank - 1] = weapon;
    list.stages[kOutOfRank - 1] = stage;
    SortScoreTable(table, kScoreListSize, rank, difficulty);
    return SaveScoreTableHeld(table);  // entries 1-10: a result ranked 11th is dropped
}

int SortScoreTable(ScoreTable& table, int32_t count, int32_t& rank, int32_t difficulty) {
    ScoreList& list = table.lists[ClampRankingDifficulty(difficulty)];
    if (count > kScoreListSize) count = kScoreListSize;
    for (int32_t pass = 0; pass < count - 1; ++pass)
        for (int32_t j = 0; j < count - 1; ++j) {
            // Strictly smaller only: a new score equal to a stored one stays below it.
            if (list.scores[j] >= list.scores[j + 1]) continue;
            int32_t score = list.scores[j], weapon = list.weapons[j], stage = list.stages[j];
            list.scores[j] = list.scores[j + 1];
            list.weapons[j] = list.weapons[j + 1];
            list.stages[j] = list.stages[j + 1];
            list.scores[j + 1] = score;
            list.weapons[j + 1] = weapon;
            list.stages[j + 1] = stage;
            rank -= 1;
        }
    return 0;
}
