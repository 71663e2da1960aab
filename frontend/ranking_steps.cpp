#include "frontend/ranking_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "frontend/record_file.h"
#include "platform/platform.h"
#include "platform/text_int.h"

namespace {

constexpr const char* kKeptPrefix = "score.dat.";
constexpr const char* kKeptSuffix = ".held";
constexpr const char* kEntryNote = "score.dat.entering";
// score.dat's 120 numbers: for each difficulty, for each rank, three.
constexpr int kScoreValueCount = 4 * 10 * 3;
// A kept step's file holds seven short numbers, a note at most the steps of
// one entry and score.dat's numbers: nothing past these is read.
constexpr long kKeptTextLimit = 256;
constexpr long kNoteTextLimit = 1 << 16;
// The most steps one entry takes: the rest wait for the next.
constexpr int kMostEntered = 64;
// No save takes this long. One begun earlier and still there belongs to a
// stopped process (or to a number another process has since been given):
// the steps asked after it do not wait for it.
constexpr int64_t kLongestSave = 10'000'000'000LL;
// A time on file as two numbers of 31 bits.
constexpr int kTimeHalfBits = 31;
constexpr int64_t kTimeHalfMask = (int64_t{1} << kTimeHalfBits) - 1;

std::string KeptPath(int32_t process, int32_t number) {
    return kKeptPrefix + std::to_string(process) + "-" + std::to_string(number) + kKeptSuffix;
}

// The process and number of a kept step's file name; false for any other name.
bool ParseKeptName(const char* name, int32_t* process, int32_t* number) {
    const char* at = name + std::strlen(kKeptPrefix);
    int64_t parts[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        int digits = 0;
        for (; IsTextDigit(*at) && digits < 10; ++at, ++digits) parts[part] = parts[part] * 10 + (*at - '0');
        if (digits == 0 || parts[part] > INT32_MAX) return false;
        if (part == 0 && *at++ != '-') return false;
    }
    if (std::strcmp(at, kKeptSuffix) != 0) return false;
    *process = static_cast<int32_t>(parts[0]);
    *number = static_cast<int32_t>(parts[1]);
    return true;
}

// Up to `count` numbers of a file, read no further than limit: how many.
int ReadNumbers(const char* path, long limit, int32_t* values, int count, int* opened) {
    std::FILE* file = nullptr;
    *opened = OpenRecordFile(path, &file);
    if (*opened != RecordOpened) return 0;
    LimitedText text{file, limit};
    int read = 0;
    while (read < count && ParseTextInt(text, &values[read])) read += 1;
    if (CloseRecordFile(file) != 0) *opened = RecordUnreadable;
    return read;
}

struct KeepContext {
    const RankingStep* step;
    int64_t askedAt;
};

// The text of a kept step. Asked only once its file has been begun: a copy
// that lists the steps sees the file being made, and knows that this step
// is asked no earlier than the making began (see FindKeptSteps).
int MakeKeptText(void* context, char* text, int room) {
    KeepContext& keep = *static_cast<KeepContext*>(context);
    keep.askedAt = AskNow();
    const RankingStep& step = *keep.step;
    return std::snprintf(text, static_cast<size_t>(room), "%d %d %d %d %d %d %d ", step.kind,
                         static_cast<int32_t>(keep.askedAt >> kTimeHalfBits),
                         static_cast<int32_t>(keep.askedAt & kTimeHalfMask), step.difficulty, step.score, step.weapon,
                         step.stage);
}

// A kept step's file as found: false for one that cannot be read or is not
// the game's whole text (the game writes its own whole), which is no step
// and is left as it is.
bool ReadKeptStep(const char* name, AskedStep* kept) {
    int32_t values[8] = {};
    int opened = RecordMissing;
    if (ReadNumbers(name, kKeptTextLimit, values, 8, &opened) != 7 || opened != RecordOpened) return false;
    if ((values[0] != RankingStepResult && values[0] != RankingStepReset) || values[1] < 0 || values[2] < 0)
        return false;
    kept->askedAt = (int64_t{values[1]} << kTimeHalfBits) | values[2];
    kept->step = RankingStep{values[0], values[3], values[4], values[5], values[6]};
    return true;
}

int TakeKeptName(void* context, const char* name) {
    AskedStep kept;
    if (ParseKeptName(name, &kept.process, &kept.number) && ReadKeptStep(name, &kept))
        static_cast<std::vector<AskedStep>*>(context)->push_back(kept);
    return 0;
}

bool AskedEarlier(const AskedStep& a, const AskedStep& b) {
    if (a.askedAt != b.askedAt) return a.askedAt < b.askedAt;
    if (a.process != b.process) return a.process < b.process;
    return a.number < b.number;
}

}  // namespace

int64_t AskNow() {
    static int64_t last = 0;
    const int64_t now = GetWallClockNanoseconds();
    last = now > last ? now : last + 1;
    return last;
}

int KeepRankingStep(const RankingStep& step, AskedStep* kept) {
    static uint32_t count = 0;
    const int32_t process = GetProcessNumber();
    // The number only has to be new among this process's files: the
    // clock and a count make it so, and a file of an earlier process of the
    // same number is never replaced.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t mix = static_cast<uint32_t>(GetWallClockNanoseconds()) ^ (++count * 2654435761u);
        const int32_t number = static_cast<int32_t>(mix & 0x7fffffff);
        KeepContext keep{&step, 0};
        if (CreateFileWhole(KeptPath(process, number).c_str(), kScoreFile, MakeKeptText, &keep) == 0) {
            *kept = AskedStep{keep.askedAt, process, number, step};
            return 0;
        }
    }
    return -1;
}

int FindKeptSteps(KeptSteps* found) {
    *found = KeptSteps{};
    // A step being kept now was asked after the making of its file began:
    // those asked since the oldest such making may not all be here yet, and
    // wait. The saves in progress are looked for before the kept files, so
    // one that ends in between is found as a kept file.
    const int64_t listedAt = GetWallClockNanoseconds();
    const int64_t beingKept = OldestSaveInProgress(kScoreFile, listedAt - kLongestSave);
    int64_t bound = std::min(listedAt, beingKept);
    std::vector<AskedStep> all;
    ListFolderFiles(".", kKeptPrefix, kKeptSuffix, TakeKeptName, &all);
    std::sort(all.begin(), all.end(), AskedEarlier);
    for (const AskedStep& kept : all) {
        if (kept.askedAt < bound && static_cast<int>(found->ready.size()) < kMostEntered) {
            found->ready.push_back(kept);
            continue;
        }
        bound = std::min(bound, kept.askedAt);
        found->waiting.push_back(kept);
    }
    found->readyBefore = bound;
    return 0;
}

int HasKeptSteps() {
    std::FILE* note = nullptr;
    if (OpenRecordFile(kEntryNote, &note) == RecordOpened) {
        std::fclose(note);
        return 1;
    }
    std::vector<AskedStep> all;
    ListFolderFiles(".", kKeptPrefix, kKeptSuffix, TakeKeptName, &all);
    return all.empty() ? 0 : 1;
}

int WriteScoreText(const std::string& text) {
    if (CanReplaceFile(kScoreFile) == kFileIsLink) TellRecordIsLink(kScoreFile);
    return ReplaceFileWhole(kScoreFile, text.data(), text.size());
}

int DropKeptSteps(const std::vector<AskedStep>& steps) {
    for (const AskedStep& kept : steps) RemoveFile(KeptPath(kept.process, kept.number).c_str());
    return 0;
}

int EnterKeptSteps(const std::vector<AskedStep>& entered, const std::string& scoreText) {
    const int target = CanReplaceFile(kScoreFile);
    if (target < 0) {
        if (target == kFileIsLink) TellRecordIsLink(kScoreFile);
        DropKeptSteps(entered);
        return -1;
    }
    std::string note;
    AppendRecordInt(note, static_cast<int32_t>(entered.size()));
    for (const AskedStep& kept : entered) {
        AppendRecordInt(note, kept.process);
        AppendRecordInt(note, kept.number);
    }
    note += scoreText;
    // Named as a save of score.dat: a note half written by a killed copy is
    // no note, and goes with the start-up's clean-up.
    if (ReplaceFileWholeAs(kEntryNote, kScoreFile, note.data(), note.size()) != 0) return -1;
    DropKeptSteps(entered);
    if (WriteScoreText(scoreText) != 0) return -1;
    RemoveFile(kEntryNote);
    return 0;
}

int FinishInterruptedEntry() {
    int32_t values[1 + 2 * kMostEntered + kScoreValueCount + 1] = {};
    int opened = RecordMissing;
    const int read = ReadNumbers(kEntryNote, kNoteTextLimit, values, static_cast<int>(std::size(values)), &opened);
    if (opened == RecordMissing) return 0;
    // Something else in its place (a folder, a FIFO) is left alone, as is
    // a note that cannot be read now.
    if (opened != RecordOpened) return 0;
    const int32_t count = values[0];
    // Not what the game writes (it writes its notes whole): nothing to
    // finish, and the next entry's note takes its place.
    if (count < 0 || count > kMostEntered || read != 1 + 2 * count + kScoreValueCount) return 0;
    for (int32_t k = 0; k < count; ++k) RemoveFile(KeptPath(values[1 + 2 * k], values[2 + 2 * k]).c_str());
    std::string scoreText;
    for (int k = 0; k < kScoreValueCount; ++k) AppendRecordInt(scoreText, values[1 + 2 * count + k]);
    // A score.dat that is not to be written keeps what it holds, as on any save.
    if (CanReplaceFile(kScoreFile) >= 0 && WriteScoreText(scoreText) != 0) return -1;
    if (CanReplaceFile(kScoreFile) == kFileIsLink) TellRecordIsLink(kScoreFile);
    return RemoveFile(kEntryNote);
}
