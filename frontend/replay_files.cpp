// The twelve replay files: 200000 input words, then the 18 trailer values,
// one decimal integer a line.
#include <cstdio>
#include <cstring>

#include "frontend/config.h"
#include "frontend/record_file.h"
#include "frontend/replay.h"
#include "platform/platform.h"

namespace {

// A slot of the twelve, or not.
bool IsReplaySlot(int32_t slot) { return slot >= 0 && slot < kReplaySlotCount; }

// The first 17 trailer values in file order; the 18th, training, is read on its own.
int32_t* TrailerValue(ReplayRecord& record, int index) {
    int32_t* values[kReplayTrailerCount - 1] = {
        &record.replayScore,          &record.replayStage,        &record.replayDifficulty,
        &record.replayWeapon,         &record.replayAutoGuard,    &record.replayShotButton,
        &record.replayBombButton,     &record.replayFullAutoButton, &record.replayPlayerColor,
        &record.replayBulletColor,    &record.replayMisses,       &record.replayDateTime[0],
        &record.replayDateTime[1],    &record.replayDateTime[2],  &record.replayDateTime[3],
        &record.replayDateTime[4],    &record.replayDateTime[5],
    };
    return values[index];
}

// A playback starts from what the trailer says: a difficulty or weapon out
// of range, or a training stage that has no timeline, cannot be played.
bool CanPlayBack(const ReplayRecord& record) {
    if (record.replayDifficulty < 0 || record.replayDifficulty > 3) return false;
    if (record.replayWeapon < 0 || record.replayWeapon > 1) return false;
    if (record.replayTraining == 1) {
        int32_t stage = record.replayStage;
        if (!((stage >= 1 && stage <= 5) || stage == 10)) return false;
    }
    return true;
}

}  // namespace

int GetReplayFilePath(int32_t slot, char* path, int size) {
    if (!IsReplaySlot(slot)) return -1;
    std::snprintf(path, size, "Replay/replay%d.dat", slot + 1);
    return 0;
}

int SaveReplayFile(int32_t score, int32_t stage, int32_t difficulty, int32_t weapon, int32_t autoGuard,
                   int32_t misses, int32_t training, int32_t slot) {
    if (slot < 0) return 0;
    char path[64];
    if (GetReplayFilePath(slot, path, sizeof path) != 0) return -1;
    int dateTime[6] = {};
    GetLocalDateTime(dateTime);

    AtomicFile out;
    if (out.Open(path) != 0) {
        if (out.isLink == 1) TellRecordIsLink(path);
        return -1;
    }
    for (int32_t i = 0; i < kReplayInputCount; ++i) out.WriteInt(currentReplay.inputs[i], "\n");
    const int32_t trailer[kReplayTrailerCount] = {
        score,
        stage,
        difficulty,
        weapon,
        autoGuard,
        gameConfig.shotButton,
        gameConfig.bombButton,
        gameConfig.fullAutoButton,
        gameConfig.playerColor,
        gameConfig.bulletColor,
        misses,
        dateTime[0],
        dateTime[1],
        dateTime[2],
        dateTime[3],
        dateTime[4],
        dateTime[5],
        training,
    };
    for (int32_t value : trailer) out.WriteInt(value, "\n");
    return out.Commit();
}

int LoadReplayFile(int32_t status[13], int32_t slot) {
    if (!IsReplaySlot(slot)) return 0;
    // The slots are 9.6 MB that REPLAY MODE fills at once: lent huge pages
    // (the whole 2 MB pages inside them) before the first load touches them.
    static const int slotsLent = (LendHugePages(replaySlots, sizeof replaySlots), 1);
    (void)slotsLent;
    char path[64];
    GetReplayFilePath(slot, path, sizeof path);
    std::FILE* file = nullptr;
    if (OpenRecordFile(path, &file) != RecordOpened) {
        status[slot] = ReplaySlotStatusNoData;
        return 0;
    }
    RecordReader reader(file);
    ReplayRecord& record = replaySlots[slot];
    status[slot] = ReplaySlotStatusData;

    // A value that does not parse stays unread, so nothing after it reads
    // either: the values before it stay in the slot, the rest keep what was there.
    bool readable = true;
    for (int32_t i = 0; i < kReplayInputCount && readable; ++i)
        readable = reader.ReadInt(&record.inputs[i]) == 1;
    if (!readable) status[slot] = ReplaySlotStatusNoData;
    for (int i = 0; i < kReplayTrailerCount - 1 && readable; ++i)
        readable = reader.ReadInt(TrailerValue(record, i)) == 1;
    if (!readable) status[slot] = ReplaySlotStatusNoData;
    // Files from before the training value play as arcade runs.
    if (!readable || reader.ReadInt(&record.replayTraining) != 1) record.replayTraining = 0;
    if (CloseRecordFile(file) != 0) status[slot] = ReplaySlotStatusNoData;

    if (status[slot] == ReplaySlotStatusData && !CanPlayBack(record)) status[slot] = ReplaySlotStatusNoData;
    return 0;
}

int ClearReplaySlot(int32_t slot) {
    if (!IsReplaySlot(slot)) return -1;
    std::memset(&replaySlots[slot], 0, sizeof replaySlots[slot]);
    return 0;
}
