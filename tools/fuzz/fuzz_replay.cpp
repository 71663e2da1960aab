// A replay file as the REPLAY MODE screen reads it. Each input is loaded
// twice: as the whole file, and as the last lines of a file whose first
// input words are all there, so that short inputs reach the trailer too.
// Either way the slot is DATA or NO DATA, only its own status is written,
// and a DATA slot can be played back.
#include <string>

#include "frontend/replay.h"
#include "tools/fuzz/fuzz_files.h"

namespace {

constexpr int kTailInputWords = 16;
constexpr int32_t kUntouched = 77;

std::string& FullLengthStart() {
    static std::string start;
    if (start.empty())
        for (int i = 0; i < kReplayInputCount - kTailInputWords; ++i) start += "0\n";
    return start;
}

bool Playable(const ReplayRecord& record) {
    if (record.replayDifficulty < 0 || record.replayDifficulty > 3) return false;
    if (record.replayWeapon < 0 || record.replayWeapon > 1) return false;
    if (record.replayTraining != 1) return true;
    return (record.replayStage >= 1 && record.replayStage <= 5) || record.replayStage == 10;
}

void LoadAndCheck(const std::string& contents) {
    fuzz::WriteFile("Replay/replay1.dat", reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    int32_t status[13];
    for (int32_t& s : status) s = kUntouched;
    LoadReplayFile(status, 0);
    fuzz::Check(status[0] == ReplaySlotStatusData || status[0] == ReplaySlotStatusNoData, "slot status unknown");
    for (int i = 1; i < 13; ++i) fuzz::Check(status[i] == kUntouched, "another slot's status was written");
    if (status[0] == ReplaySlotStatusData) fuzz::Check(Playable(replaySlots[0]), "a DATA slot cannot be played");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterFolder();
    std::filesystem::create_directory("Replay");
    FullLengthStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    LoadAndCheck(input);
    LoadAndCheck(FullLengthStart() + input);
    return 0;
}
