// The replay checker against altered copies of a golden replay: the copy as
// saved passes, and every change to what the run was (its trailer, its
// settings, its input words) or to the file's form fails it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "replay_playback.h"
#include "support/headless_game.h"

namespace {

// The shortest golden run: ORIGINAL, TRACE, AUTO GUARD off, its BOMB on
// frames 600 to 602, over at about frame 2200.
const std::string kGolden = std::string(TARN_SOURCE_DIR) + "/tests/replays/arcade-original-guard-off.dat.gz";
constexpr int kInputLines = 200000;
constexpr int kScoreLine = kInputLines, kStageLine = kInputLines + 1, kDifficultyLine = kInputLines + 2,
              kWeaponLine = kInputLines + 3, kShotButtonLine = kInputLines + 5;

using Lines = std::vector<std::string>;

struct AlterationCase {
    const char* name;
    std::function<void(Lines&)> alter;
    std::vector<int> exitCodes;  // what the checker may answer
    bool plain = false;          // written as the game writes it, not compressed
};

void ClearBits(Lines& lines, int first, int last, int bits) {
    for (int i = first; i <= last; ++i) lines[i] = std::to_string(std::stoi(lines[i]) & ~bits);
}

const AlterationCase kCases[] = {
    {"AsSaved", [](Lines&) {}, {0}},
    {"AsSavedUncompressed", [](Lines&) {}, {0}, true},
    // The trailer says where the run ended.
    {"ScoreOneHigher", [](Lines& l) { l[kScoreLine] = std::to_string(std::stoi(l[kScoreLine]) + 1); }, {1}},
    {"ScoreOneLower", [](Lines& l) { l[kScoreLine] = std::to_string(std::stoi(l[kScoreLine]) - 1); }, {1}},
    {"StageTwo", [](Lines& l) { l[kStageLine] = "2"; }, {1}},
    // The trailer's settings make another run of the same words: it ends
    // elsewhere, or never.
    {"PlayedOnHeaven", [](Lines& l) { l[kDifficultyLine] = "0"; }, {1, 3}},
    {"PlayedWithFormation", [](Lines& l) { l[kWeaponLine] = "1"; }, {1, 3}},
    {"ShotOnAnotherButton", [](Lines& l) { l[kShotButtonLine] = "128"; }, {1, 3}},
    // Input words: the fire held back for a while, the bomb never pressed.
    {"NoFireForTwoHundredFrames", [](Lines& l) { ClearBits(l, 300, 499, 0x10 | 0x40); }, {1, 3}},
    {"BombNotPressed", [](Lines& l) { ClearBits(l, 600, 602, 0x20); }, {1, 3}},
    // Files REPLAY MODE shows as NO DATA.
    {"LetterAmongTheInputs", [](Lines& l) { l[1000] = "x"; }, {2}},
    {"TrailerCut", [](Lines& l) { l.resize(kInputLines + 10); }, {2}},
    {"DifficultyOutOfRange", [](Lines& l) { l[kDifficultyLine] = "4"; }, {2}},
    // Longer than any replay file can be (a gzip file of a few kilobytes can
    // unpack to gigabytes): not read past that length.
    {"LongerThanAnyReplayFile", [](Lines& l) { l.back() += std::string(3000000, ' '); }, {2}},
};

class ReplayCheckTest : public WorkFolderTest, public ::testing::WithParamInterface<AlterationCase> {};

Lines SplitLines(const std::string& text) {
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_P(ReplayCheckTest, AnAlteredRunFailsTheCheck) {
    const AlterationCase& c = GetParam();
    std::string text;
    ASSERT_TRUE(ReadReplayText(kGolden, &text)) << kGolden;
    Lines lines = SplitLines(text);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kInputLines + 18));
    c.alter(lines);
    if (c.plain) ASSERT_TRUE(WriteTextFile("altered.dat.gz", JoinLines(lines)));
    else ASSERT_TRUE(WriteCompressedText("altered.dat.gz", JoinLines(lines)));

    // Bounded: an altered run that never ends still fails, and quickly.
    const std::string command = std::string(TARN_REPLAY_CHECK) + " altered.dat.gz --data " + TARN_GAME_DIR +
                                " --max-frames 12000 > check.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    bool expected = false;
    for (int allowed : c.exitCodes) expected = expected || code == allowed;
    EXPECT_TRUE(expected) << "exit code " << code << "\n" << ReadTextFile("check.txt");
}

INSTANTIATE_TEST_SUITE_P(Alterations, ReplayCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
