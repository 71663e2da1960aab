#include "frontend/score_file.h"

#include <cstddef>
#include <cstdio>
#include <vector>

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

// A result whose entry another copy held up.
struct HeldResult {
    int32_t difficulty, score, weapon, stage;
};

// The ranking's steps this copy could not take yet because another copy
// held the folder, in the order they were taken: a reset of the ranking
// (the results before it are gone with it) and the results after it. The
// next ranking step that has the lock takes them first.
struct HeldRankingSteps {
    int32_t reset = 0;
    // At most ten of each difficulty: past that the one that would rank
    // lowest is left out, as ten others rank above it.
    std::vector<HeldResult> results;
    bool Empty() const { return reset == 0 && results.empty(); }
};
HeldRankingSteps heldSteps;

// The result kept among the held ones; false when it is the one left out.
bool HoldResult(const HeldResult& result) {
    const int32_t difficulty = ClampRankingDifficulty(result.difficulty);
    int count = 0;
    size_t lowest = 0;
    for (size_t i = 0; i < heldSteps.results.size(); ++i) {
        const HeldResult& held = heldSteps.results[i];
        if (ClampRankingDifficulty(held.difficulty) != difficulty) continue;
        // The later of equal scores ranks below the earlier.
        if (count == 0 || held.score <= heldSteps.results[lowest].score) lowest = i;
        count += 1;
    }
    if (count >= kRankingEntryCount) {
        if (result.score <= heldSteps.results[lowest].score) return false;
        heldSteps.results.erase(heldSteps.results.begin() + static_cast<std::ptrdiff_t>(lowest));
    }
    heldSteps.results.push_back(result);
    return true;
}

// The held steps, by a caller that holds the ranking's lock: score.dat read
// (the defaults after a reset), each result put in and sorted in turn, and
// the whole written back once. *lastRank gets the rank of the last result.
int TakeHeldStepsHeld(int32_t* lastRank) {
    if (heldSteps.Empty()) return 0;
    ScoreTable table{};
    if (heldSteps.reset == 1)
        FillDefaultScores(table);
    else
        LoadScoreTableHeld(table);
    int32_t rank = kOutOfRank;
    for (const HeldResult& result : heldSteps.results) {
        ScoreList& list = table.lists[ClampRankingDifficulty(result.difficulty)];
        list.scores[kOutOfRank - 1] = result.score;
        list.weapons[kOutOfRank - 1] = result.weapon;
        list.stages[kOutOfRank - 1] = result.stage;
        rank = kOutOfRank;
        SortScoreTable(table, kScoreListSize, rank, result.difficulty);
    }
    if (lastRank && !heldSteps.results.empty()) *lastRank = rank;
    heldSteps = HeldRankingSteps{};
    // Entries 1-10: a result ranked 11th is dropped. A score.dat that cannot
    // be read keeps its own ranking. The steps are taken once, kept or not.
    return SaveScoreTableHeld(table);
}

}  // namespace

int ResetScoreFile() {
    heldSteps = HeldRankingSteps{};
    heldSteps.reset = 1;
    return TakeHeldRankingSteps(nullptr);
}

int SaveScoreTable(const ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    TakeHeldStepsHeld(nullptr);
    return SaveScoreTableHeld(table);
}

// Read under the lock too: a missing score.dat is written with the defaults
// only while it is still missing, never over a result another copy of the
// game has just entered.
int LoadScoreTable(ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    TakeHeldStepsHeld(nullptr);
    return LoadScoreTableHeld(table);
}

int EnterRankingResult(int32_t difficulty, int32_t score, int32_t weapon, int32_t stage, int32_t& rank) {
    // Read, insert and write as one step: two copies of the game in one
    // folder finishing their runs together each find the other's result.
    rank = kOutOfRank;
    if (!HoldResult(HeldResult{difficulty, score, weapon, stage})) {
        TakeHeldRankingSteps(nullptr);
        return 0;
    }
    return TakeHeldRankingSteps(&rank);
}

int TakeHeldRankingSteps(int32_t* lastRank, int waitMilliseconds) {
    if (heldSteps.Empty()) return 0;
    RecordFolderLock lock(kScoreFile, waitMilliseconds);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    return TakeHeldStepsHeld(lastRank);
}

int HasHeldRankingSteps() { return heldSteps.Empty() ? 0 : 1; }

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
