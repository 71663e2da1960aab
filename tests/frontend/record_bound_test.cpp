// The game's short text files (screen.txt, config.dat, score.dat) are read
// no further than their first 64 KB, through the real scenes: a score.dat of
// megabytes of blanks costs RESULT and RANKING no more than a small one, and
// a number that the limit cuts in two is no number, whichever file it is in:
// it takes its default, not its first digits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "record_held_fixture.h"
#include "runtime/frame_clock.h"
#include "runtime/input.h"
#include "runtime/scene.h"

namespace {

// The first 64 KB: nothing past it is read.
constexpr size_t kTextLimit = 1 << 16;

// The bytes this process has read so far, from any file.
long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// score.dat as read when every value is missing: each rank's replacement.
ScoreTable UnreadableScoreTable() {
    ScoreTable table = DefaultScoreTable();
    for (ScoreList& list : table.lists)
        for (int k = 0; k < kRankingEntryCount; ++k) list.scores[k] = 10000;
    return table;
}

class RecordBoundTest : public RecordSceneTest {};

// "7777777" and 32 MB of blanks. A HEAVEN run of 5000000 (second) is
// entered, and the ranking shown.
TEST_F(RecordBoundTest, AHugeScoreFileCostsResultAndRankingNoMoreThanASmallOne) {
    {
        std::ofstream out("score.dat", std::ios::binary);
        out << "7777777";
        const std::string blanks(1 << 20, ' ');
        for (int megabyte = 0; megabyte < 32; ++megabyte) out << blanks;
        ASSERT_TRUE(out.good());
    }
    FrameGaps gaps;
    long readBefore = -1, readAfter = -1;
    recordDrawsAt = [](long) { return true; };
    RunFrom(
        SceneResult,
        [&](int32_t s, int frame) -> int32_t {
            if (s == SceneResult && frame == -1) {
                FinishArcadeRun(5000000, WeaponKindTrace, DifficultyHeaven, 3);
                readBefore = BytesRead();
            }
            if (s == SceneRanking && frame == 5) readAfter = BytesRead();
            return s == SceneResult && frame == 40 ? kShot : 0;
        },
        [&](long pump) {
            gaps.Pump();
            const long ranking = FirstPumpOf(SceneRanking);
            return ranking > 0 && pump > ranking + 10;
        });
    ASSERT_GT(readAfter, 0) << "RANKING was never reached";
    // RESULT's entry and RANKING's read, each of one limit's worth at most.
    EXPECT_LT(readAfter - readBefore, 1 << 20);
    EXPECT_LT(gaps.longest, kSlowFrameMilliseconds);
    EXPECT_TRUE(ShowsText(PumpOfFrame(SceneResult, 10), "ND", 235, 136));
    ScoreTable entered = UnreadableScoreTable();
    entered.lists[DifficultyHeaven].scores[0] = 7777777;
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(PutAt(entered, DifficultyHeaven, 2, 5000000, 0, 3)));
}

// A number placed so that its last digit is at byte `lastDigitAt`, after
// `head` and blanks, with `tail` behind it.
std::string NumberEndingAt(const std::string& head, const std::string& number, size_t lastDigitAt,
                           const std::string& tail) {
    const size_t start = lastDigitAt + 1 - number.size();
    return head + std::string(start - head.size(), ' ') + number + tail;
}

enum CutFile { CutConfig, CutScore, CutScreen };

struct CutCase {
    const char* name;
    CutFile file;
    std::string text;
    std::string written;  // config.dat or score.dat after the scene's save
    int32_t frameCap;     // what screen.txt gave
};

class CutValueTest : public RecordSceneTest, public ::testing::WithParamInterface<CutCase> {};

// config.dat: CONFIG turns AUTO GUARD off (four DOWN taps, RIGHT) and saves,
// keeping SE as it was read. score.dat: RESULT enters a HEAVEN run of
// 5000000. screen.txt: the start reads the frame cap.
TEST_P(CutValueTest, ANumberTheLimitCutsTakesItsDefault) {
    const CutCase& c = GetParam();
    const char* const kFiles[] = {"config.dat", "score.dat", "screen.txt"};
    ASSERT_TRUE(WriteTextFile(kFiles[c.file], c.text));
    RunFrom(
        c.file == CutConfig ? SceneConfig : SceneResult,
        [&](int32_t s, int frame) -> int32_t {
            if (s == SceneResult && frame == -1) FinishArcadeRun(5000000, WeaponKindTrace, DifficultyHeaven, 3);
            if (s == SceneConfig && frame >= 0) return Taps(frame, 10, 4, InputBitDown) | (frame == 60 ? InputBitRight : 0);
            return 0;
        },
        [](long pump) { return pump > 70; });
    if (c.file == CutScreen) {
        EXPECT_EQ(frameClock.frameCapEnabled, c.frameCap);
    } else {
        EXPECT_EQ(ReadTextFile(kFiles[c.file]), c.written);
    }
}

std::string ScoreWritten(int32_t firstScoreRead) {
    ScoreTable table = UnreadableScoreTable();
    int rank = 1;
    if (firstScoreRead != 0) {
        table.lists[DifficultyHeaven].scores[0] = firstScoreRead;
        rank = 2;
    }
    return ScoreFileText(PutAt(table, DifficultyHeaven, rank, 5000000, 0, 3));
}

const std::string kConfigHead = "16 32 64 128 1 ";
const size_t kLastByte = kTextLimit - 1;

INSTANTIATE_TEST_SUITE_P(
    Limit, CutValueTest,
    ::testing::Values(
        CutCase{"ConfigValueAcrossTheLimit", CutConfig, NumberEndingAt(kConfigHead, "55", kLastByte + 1, " 1 0 0 "),
                "16 32 64 128 0 100 1 0 0 ", 0},
        CutCase{"ConfigValueEndingAtTheLimitWithTheFile", CutConfig, NumberEndingAt(kConfigHead, "55", kLastByte, ""),
                "16 32 64 128 0 55 1 0 0 ", 0},
        CutCase{"ConfigValueEndingAtTheLimitBeforeABlank", CutConfig,
                NumberEndingAt(kConfigHead, "55", kLastByte, " 0 3 3 "), "16 32 64 128 0 55 1 0 0 ", 0},
        CutCase{"ConfigValueEndingAtTheLimitBeforeMoreDigits", CutConfig,
                NumberEndingAt(kConfigHead, "55", kLastByte, "5 0 3 3 "), "16 32 64 128 0 100 1 0 0 ", 0},
        CutCase{"ScoreAcrossTheLimit", CutScore, NumberEndingAt("", "7654321", kLastByte + 3, " 1 1 "),
                ScoreWritten(0), 0},
        CutCase{"ScoreEndingAtTheLimitWithTheFile", CutScore, NumberEndingAt("", "7654321", kLastByte, ""),
                ScoreWritten(7654321), 0},
        CutCase{"ScreenValueAcrossTheLimit", CutScreen, NumberEndingAt("1", "10", kLastByte + 1, ""), "", 0},
        CutCase{"ScreenValueEndingAtTheLimitWithTheFile", CutScreen, NumberEndingAt("1", "1", kLastByte, ""), "",
                1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
