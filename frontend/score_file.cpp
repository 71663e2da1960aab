#include "frontend/score_file.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/ranking_steps.h"
#include "frontend/record_file.h"
#include "platform/platform.h"
#include "platform/text_int.h"

namespace {

// score.dat holds 120 short numbers: nothing past its first 64 KB is read,
// so a file of a billion blanks costs no more than the ranking itself.
constexpr long kScoreTextLimit = 1 << 16;

// What rank r (1-10) holds in the default ranking, and what an unreadable
// value of that rank becomes.
constexpr int32_t DefaultScore(int rank) { return 100000 - 10000 * (rank - 1); }
constexpr int32_t DefaultWeapon(int rank) { return (rank - 1) % 2; }
constexpr int32_t kDefaultStage = 1;
constexpr int32_t kUnreadableScore = 10000;

std::string ScoreText(const ScoreTable& table) {
    std::string text;
    for (const ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) {
            AppendRecordInt(text, list.scores[k]);
            AppendRecordInt(text, list.weapons[k]);
            AppendRecordInt(text, list.stages[k]);
        }
    return text;
}

int WriteScoreFile(const ScoreTable& table) { return WriteScoreText(ScoreText(table)); }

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

// Entries 1-10 of every list from score.dat; what OpenRecordFile found, or
// RecordUnreadable after a read error.
int ReadScoreFile(ScoreTable& table) {
    std::FILE* file = nullptr;
    const int opened = OpenRecordFile(kScoreFile, &file);
    if (opened != RecordOpened) return opened;
    // A value that does not parse stays unread, so it and every value after
    // it take their rank's replacement; so do the values past the limit, and
    // one the limit cuts in two.
    LimitedText text{file, kScoreTextLimit};
    for (ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) {
            if (ParseTextInt(text, &list.scores[k]) != 1) list.scores[k] = kUnreadableScore;
            if (ParseTextInt(text, &list.weapons[k]) != 1) list.weapons[k] = DefaultWeapon(k + 1);
            if (ParseTextInt(text, &list.stages[k]) != 1) list.stages[k] = kDefaultStage;
        }
    return CloseRecordFile(file) == 0 ? RecordOpened : RecordUnreadable;
}

// What a step does to the table; a result's rank into *rank.
void ApplyStep(ScoreTable& table, const RankingStep& step, int32_t* rank) {
    if (step.kind == RankingStepReset) FillDefaultScores(table);
    if (step.kind != RankingStepResult) return;
    ScoreList& list = table.lists[ClampRankingDifficulty(step.difficulty)];
    list.scores[kOutOfRank - 1] = step.score;
    list.weapons[kOutOfRank - 1] = step.weapon;
    list.stages[kOutOfRank - 1] = step.stage;
    *rank = kOutOfRank;
    SortScoreTable(table, kScoreListSize, *rank, step.difficulty);
}

// The place of a result another copy entered: its lowest row of the same
// score, weapon and stage (a later equal score ranks below an earlier), or
// out of rank when no row holds it now.
int32_t PlaceOf(const ScoreTable& table, const RankingStep& step) {
    const ScoreList& list = table.lists[ClampRankingDifficulty(step.difficulty)];
    for (int k = kRankingEntryCount - 1; k >= 0; --k)
        if (list.scores[k] == step.score && list.weapons[k] == step.weapon && list.stages[k] == step.stage)
            return k + 1;
    return kOutOfRank;
}

bool HoldsStep(const std::vector<AskedStep>& steps, const AskedStep& step) {
    for (const AskedStep& kept : steps)
        if (kept.process == step.process && kept.number == step.number) return true;
    return false;
}

// This copy's steps that another copy held up, in the order asked: each
// kept in its file where that could be written, else here only (process 0).
std::vector<AskedStep> ownSteps;

// A step of this copy that cannot be taken now: kept in a file of its own,
// so a copy with the folder can enter it should this one quit; here only
// while no file can be written.
AskedStep HoldStep(const AskedStep& step) {
    AskedStep held = step;
    if (step.process == 0 && KeepRankingStep(step.step, &held) != 0) held = step;
    return held;
}

// A step going into the table now: what was asked when, and whose.
constexpr int kOtherCopy = -1;
constexpr int kNewStep = -2;
struct Taken {
    AskedStep asked;
    int own;  // the index in ownSteps, or one of the two above
};

// The ranking's step, by a caller that holds the folder: an entry another
// copy left half made is finished; score.dat is read; the kept steps of
// every copy that may be entered now and this copy's own (its held steps
// and newStep) go into the table in the order they were asked, and the
// whole is written once. A new step that something asked before it still
// waits for is held instead. The table is what score.dat then holds. What
// is returned: kRecordHeldUp while newStep, or (without one) any of this
// copy's steps, is still held; else 0, or -1 when score.dat could not be
// written. *rank gets newStep's rank, or without one that of the last of
// this copy's results entered.
int TakeStepHeld(const AskedStep* newStep, ScoreTable& table, int32_t* rank) {
    FinishInterruptedEntry();
    KeptSteps kept;
    FindKeptSteps(&kept);
    const int read = ReadScoreFile(table);
    if (read != RecordOpened) FillDefaultScores(table);

    std::vector<Taken> order;
    for (const AskedStep& step : kept.ready) {
        int own = kOtherCopy;
        for (size_t i = 0; i < ownSteps.size(); ++i)
            if (ownSteps[i].process == step.process && ownSteps[i].number == step.number) own = static_cast<int>(i);
        order.push_back(Taken{step, own});
    }
    for (size_t i = 0; i < ownSteps.size(); ++i)
        if (ownSteps[i].process == 0 && ownSteps[i].askedAt < kept.readyBefore)
            order.push_back(Taken{ownSteps[i], static_cast<int>(i)});
    const bool newGoes = newStep && newStep->askedAt < kept.readyBefore;
    if (newGoes) order.push_back(Taken{*newStep, kNewStep});
    std::stable_sort(order.begin(), order.end(),
                     [](const Taken& a, const Taken& b) { return a.asked.askedAt < b.asked.askedAt; });

    std::vector<int32_t> ranks(ownSteps.size() + 1, 0);  // 0: not taken now
    int32_t newRank = kOutOfRank;
    for (const Taken& taken : order) {
        int32_t stepRank = kOutOfRank;
        ApplyStep(table, taken.asked.step, &stepRank);
        if (taken.own >= 0) ranks[static_cast<size_t>(taken.own)] = stepRank;
        if (taken.own == kNewStep) newRank = stepRank;
    }

    int written = 0;
    if (read == RecordUnreadable) {
        // A score.dat that cannot be read holds a ranking the table lacks,
        // and keeps it: what went in is shown, not kept.
        DropKeptSteps(kept.ready);
        written = order.empty() ? 0 : -1;
        if (written != 0 && CanReplaceFile(kScoreFile) == kFileIsLink) TellRecordIsLink(kScoreFile);
    } else if (!kept.ready.empty()) {
        written = EnterKeptSteps(kept.ready, ScoreText(table));
    } else if (!order.empty() || read == RecordMissing) {
        written = WriteScoreFile(table);
    }

    // This copy's held steps: taken now, still waiting, or gone (another
    // copy with the folder entered them).
    std::vector<AskedStep> stillHeld;
    int32_t lastRank = 0;
    for (size_t i = 0; i < ownSteps.size(); ++i) {
        const AskedStep& own = ownSteps[i];
        int32_t ownRank = ranks[i];
        if (ownRank == 0 && (own.process == 0 || HoldsStep(kept.waiting, own))) {
            stillHeld.push_back(HoldStep(own));
            continue;
        }
        if (ownRank == 0) ownRank = PlaceOf(table, own.step);
        if (own.step.kind == RankingStepResult) lastRank = ownRank;
    }
    if (newStep && !newGoes) stillHeld.push_back(HoldStep(*newStep));
    ownSteps = stillHeld;

    if (newStep) {
        if (!newGoes) return kRecordHeldUp;
        if (rank) *rank = newRank;
        return written;
    }
    if (rank && lastRank != 0) *rank = lastRank;
    return ownSteps.empty() ? written : kRecordHeldUp;
}

// A new step of this copy: taken now when the folder can be had, else held.
int TakeNewStep(const RankingStep& step, int32_t* rank) {
    const AskedStep asked{AskNow(), 0, 0, step};
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) {
        ownSteps.push_back(HoldStep(asked));
        return kRecordHeldUp;
    }
    ScoreTable table{};
    return TakeStepHeld(&asked, table, rank);
}

}  // namespace

int ResetScoreFile() { return TakeNewStep(RankingStep{RankingStepReset, 0, 0, 0, 0}, nullptr); }

int SaveScoreTable(const ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    FinishInterruptedEntry();
    // A table is read from score.dat before a result goes in: a score.dat
    // that cannot be read holds a ranking the table lacks, and keeps it.
    // Kept steps stay kept, and go in over this table.
    ScoreTable stored{};
    if (ReadScoreFile(stored) == RecordUnreadable) return -1;
    return WriteScoreFile(table);
}

// Read under the lock too: a missing score.dat is written with the defaults
// only while it is still missing, never over a result another copy of the
// game has just entered; and the steps kept for the folder go in first.
int LoadScoreTable(ScoreTable& table) {
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    TakeStepHeld(nullptr, table, nullptr);
    return 0;
}

int EnterRankingResult(int32_t difficulty, int32_t score, int32_t weapon, int32_t stage, int32_t& rank) {
    // Read, insert and write as one step: two copies of the game in one
    // folder finishing their runs together each find the other's result.
    rank = kOutOfRank;
    return TakeNewStep(RankingStep{RankingStepResult, difficulty, score, weapon, stage}, &rank);
}

int TakeHeldRankingSteps(int32_t* lastRank, int waitMilliseconds) {
    if (ownSteps.empty()) return 0;
    RecordFolderLock lock(kScoreFile, waitMilliseconds);
    if (lock.HeldElsewhere()) {
        // Those still here only are kept in files now, if they can be.
        for (AskedStep& own : ownSteps) own = HoldStep(own);
        return kRecordHeldUp;
    }
    ScoreTable table{};
    return TakeStepHeld(nullptr, table, lastRank);
}

int HasHeldRankingSteps() { return ownSteps.empty() ? 0 : 1; }

int EnterKeptRankingStepsHeld() {
    FinishInterruptedEntry();
    if (HasKeptSteps() == 0) return 0;
    ScoreTable table{};
    TakeStepHeld(nullptr, table, nullptr);
    return 0;
}

int EnterKeptRankingSteps() {
    RecordFolderLock lock(kScoreFile);
    if (lock.HeldElsewhere()) return kRecordHeldUp;
    return EnterKeptRankingStepsHeld();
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
