/*
 * Prepares and drives headless runs of the record screens. SetUp writes one solid-colour image for
 * each listed picture into png/ at its sheet's size, and creates a Replay folder. RunFrom wraps
 * RunFromStart: on every pump it turns the current scene into that scene's own frame number,
 * stores it in ownFrames and passes it to the test's input callback. PumpOfFrame reads ownFrames,
 * so it only gives answers about the most recent RunFrom. ScoreFileText and ReplayFileText build
 * the exact file text a test expects to find on disk.
 */
#include "record_scene_fixture.h"

#include <filesystem>
#include <initializer_list>

#include "frontend/replay.h"
#include "platform/headless.h"
#include "runtime/picture_sheets.h"
#include "runtime/scene.h"
#include "support/fixture_files.h"

namespace {

struct StandIn {
    PictureName picture;  // at its size in runtime/picture_sheets.h
    unsigned color;
};

// Each colour's sheet is a file of its own, so a re-cut shows in the handles.
constexpr StandIn kRecordPictures[] = {
    {"ranking_back", 0x223344}, {"game_over", 0xaa2222}, {"char", 0x887766},  {"mychar", 0x2244cc},
    {"mychar2", 0xcc2222},      {"mychar3", 0xee8822},   {"mychar4", 0x333333}, {"mychar5", 0xddbb22},
    {"eb", 0xee66aa},           {"eb2", 0x8844cc},       {"eb3", 0x4466ee},    {"eb4", 0xee3333},
};

}  // namespace

void RecordSceneTest::SetUp() {
    MenuRunTest::SetUp();
    for (const StandIn& standIn : kRecordPictures) {
        const PictureSheet& sheet = *standIn.picture.sheet;
        // The image has the sheet's own width and height and is written to png/ under the sheet's
        // name with a .g extension.
        ASSERT_TRUE(WriteTextFile(std::string("png/") + sheet.name + ".g",
                                  EncodeSolidRleBmp(sheet.width, sheet.height, standIn.color)));
    }
    // The replay saves reached from the record screens need this folder to exist.
    std::filesystem::create_directories("Replay");
}

int RecordSceneTest::RunFrom(int32_t start, const std::function<int32_t(int32_t, int)>& input,
                             const std::function<bool(long)>& stop, long maxPumps) {
    // WinMain reads the global scene at start, so it must be set before the run begins.
    scene = start;
    ownFrames.clear();
    // Starting at -1 makes the first callback always count as a change of scene.
    int32_t last = -1;
    int own = 0;
    return RunFromStart(
        [&](int32_t now, int) {
            if (now != last) {
                // The title after a reset is entered without a pump of the
                // scene loop between; every other scene with one.
                own = last == SceneReset && now == SceneTitle ? 0 : -1;
            } else {
                own += 1;
            }
            last = now;
            // Index pump - 1 holds the frame of that pump, assuming one input call per pump, in
            // order.
            ownFrames.push_back(own);
            return input(now, own);
        },
        [&](long pump) {
            // When recordDrawsAt is unset, recordDraws is left as it was.
            if (recordDrawsAt) platformSeams.recordDraws = recordDrawsAt(pump) ? 1 : 0;
            return stop(pump);
        },
        maxPumps);
}

long RecordSceneTest::PumpOfFrame(int32_t value, int frame, long from) const {
    long first = FirstPumpOf(value, from);
    if (first < 0) return -1;
    // The walk stops with -1 as soon as the visit to the scene ends before reaching the frame.
    for (long pump = first; pump <= static_cast<long>(ownFrames.size()); ++pump) {
        if (SceneAt(pump) != value) return -1;
        if (ownFrames[pump - 1] == frame) return pump;
    }
    return -1;
}

// Each entry becomes score, weapon and stage, each followed by a space, with no newline. Example:
// one entry of 300000, 0, 2 gives "300000 0 2 ".
std::string ScoreFileText(const ScoreTable& table) {
    std::string text;
    for (const ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k)
            text += std::to_string(list.scores[k]) + " " + std::to_string(list.weapons[k]) + " " +
                    std::to_string(list.stages[k]) + " ";
    return text;
}

ScoreTable DefaultScoreTable() {
    ScoreTable table{};
    FillDefaultScores(table);
    return table;
}

std::string ReplayFileText(const ReplayTrailer& t, int32_t firstInput) {
    std::string text;
    text.reserve(kReplayInputCount * 2 + 200);
    text += std::to_string(firstInput) + "\n";
    // Only the first input is non-zero; the remaining kReplayInputCount - 1 lines are all 0.
    for (int32_t i = 1; i < kReplayInputCount; ++i) text += "0\n";
    for (int32_t v : {t.score, t.stage, t.difficulty, t.weapon, t.autoGuard, t.buttons[0], t.buttons[1], t.buttons[2],
                      t.colors[0], t.colors[1], t.misses, t.dateTime[0], t.dateTime[1], t.dateTime[2], t.dateTime[3],
                      t.dateTime[4], t.dateTime[5], t.training})
        text += std::to_string(v) + "\n";
    return text;
}
