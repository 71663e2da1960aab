// score.dat as the ranking screens read it: any file fills entries 1-10 of
// every list and leaves entry 11 (the new result's place) alone, and saving
// the table and loading it again gives the same table.
#include <cstring>

#include "frontend/score_file.h"
#include "tools/fuzz/fuzz_files.h"

namespace {

constexpr int32_t kUntouched = -123456789;

void MarkNewResultPlaces(ScoreTable& table) {
    for (ScoreList& list : table.lists) {
        list.scores[kScoreListSize - 1] = kUntouched;
        list.weapons[kScoreListSize - 1] = kUntouched;
        list.stages[kScoreListSize - 1] = kUntouched;
    }
}

bool NewResultPlacesUntouched(const ScoreTable& table) {
    for (const ScoreList& list : table.lists)
        if (list.scores[kScoreListSize - 1] != kUntouched || list.weapons[kScoreListSize - 1] != kUntouched ||
            list.stages[kScoreListSize - 1] != kUntouched)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile("score.dat", data, size);
    ScoreTable loaded{};
    MarkNewResultPlaces(loaded);
    LoadScoreTable(loaded);
    fuzz::Check(NewResultPlacesUntouched(loaded), "loading wrote past the ten ranks");
    fuzz::Check(SaveScoreTable(loaded) == 0, "the table could not be saved");
    ScoreTable again{};
    MarkNewResultPlaces(again);
    LoadScoreTable(again);
    fuzz::Check(std::memcmp(&loaded, &again, sizeof loaded) == 0, "ranking changed on a save and load");
    return 0;
}
