// The replay checker against altered copies of golden replays, a scripted
// one and one the autoplayer found: the copy as saved passes, and every
// change to what the run was (its trailer, its settings, its input words)
// or to the file's form fails it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <string>
#include <vector>

#include "replay_playback.h"
#include "support/headless_game.h"

namespace {

// Golden runs to alter: the shortest of the scripted ones and one the
// autoplayer found.
struct Golden {
    const char* name;
    const char* file;
};

const Golden kGoldens[] = {
    // ORIGINAL, TRACE, AUTO GUARD off, its BOMB on frames 600 to 602, over at about frame 2200.
    {"ScriptedArcade", "arcade-original-guard-off.dat.gz"},
    // A training run of stage 1 on HELL with FORMATION, SHOT on X and BOMB on Z, no bomb, cleared at about frame 11100.
    {"FoundTraining", "training1-hell-formation.dat.gz"},
};

constexpr int kInputLines = 200000;
constexpr int kScoreLine = kInputLines, kStageLine = kInputLines + 1, kDifficultyLine = kInputLines + 2,
              kWeaponLine = kInputLines + 3, kShotButtonLine = kInputLines + 5, kBombButtonLine = kInputLines + 6,
              kFullAutoButtonLine = kInputLines + 7, kTrainingLine = kInputLines + 17;

using Lines = std::vector<std::string>;

struct AlterationCase {
    const char* name;
    std::function<void(Lines&)> alter;
    std::vector<int> exitCodes;  // what the checker may answer
    bool plain = false;          // written as the game writes it, not compressed
    bool trainingOnly = false;   // an arcade run of stage 1 plays the same as a training run
};

int LineValue(const Lines& lines, int line) { return std::stoi(lines[line]); }

// The run's own buttons (from its trailer), cleared or set on frames first to last.
void ChangeButtons(Lines& lines, int first, int last, std::initializer_list<int> buttonLines, bool set) {
    int bits = 0;
    for (int line : buttonLines) bits |= LineValue(lines, line);
    for (int i = first; i <= last; ++i) {
        const int word = LineValue(lines, i);
        lines[i] = std::to_string(set ? word | bits : word & ~bits);
    }
}

const AlterationCase kCases[] = {
    {"AsSaved", [](Lines&) {}, {0}},
    {"AsSavedUncompressed", [](Lines&) {}, {0}, true},
    // The trailer says where the run ended.
    {"ScoreOneHigher", [](Lines& l) { l[kScoreLine] = std::to_string(LineValue(l, kScoreLine) + 1); }, {1}},
    {"ScoreOneLower", [](Lines& l) { l[kScoreLine] = std::to_string(LineValue(l, kScoreLine) - 1); }, {1}},
    {"StageTwo", [](Lines& l) { l[kStageLine] = "2"; }, {1, 3}},
    // The trailer's settings make another run of the same words: it ends
    // elsewhere, or never.
    {"PlayedOnAnotherDifficulty", [](Lines& l) { l[kDifficultyLine] = LineValue(l, kDifficultyLine) == 0 ? "1" : "0"; },
     {1, 3}},
    {"PlayedWithTheOtherWeapon", [](Lines& l) { l[kWeaponLine] = std::to_string(1 - LineValue(l, kWeaponLine)); },
     {1, 3}},
    {"ShotOnAnotherButton", [](Lines& l) { l[kShotButtonLine] = "128"; }, {1, 3}},
    {"PlayedAsTheOtherKindOfRun", [](Lines& l) { l[kTrainingLine] = std::to_string(1 - LineValue(l, kTrainingLine)); },
     {1, 3}, false, true},
    // Input words: the fire held back for a while, a bomb taken away or added.
    {"NoFireForTwoHundredFrames",
     [](Lines& l) { ChangeButtons(l, 300, 499, {kShotButtonLine, kFullAutoButtonLine}, false); }, {1, 3}},
    {"BombOnFrame600Changed",
     [](Lines& l) {
         const bool pressed = (LineValue(l, 600) & LineValue(l, kBombButtonLine)) != 0;
         ChangeButtons(l, 600, 602, {kBombButtonLine}, !pressed);
     },
     {1, 3}},
    // Files REPLAY MODE shows as NO DATA.
    {"LetterAmongTheInputs", [](Lines& l) { l[1000] = "x"; }, {2}},
    {"TrailerCut", [](Lines& l) { l.resize(kInputLines + 10); }, {2}},
    {"DifficultyOutOfRange", [](Lines& l) { l[kDifficultyLine] = "4"; }, {2}},
    // Longer than any replay file can be (a gzip file of a few kilobytes can
    // unpack to gigabytes): not read past that length.
    {"LongerThanAnyReplayFile", [](Lines& l) { l.back() += std::string(3000000, ' '); }, {2}},
};

class ReplayCheckTest : public WorkFolderTest,
                        public ::testing::WithParamInterface<std::tuple<Golden, AlterationCase>> {};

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
    const auto& [golden, c] = GetParam();
    const std::string file = std::string(TARN_SOURCE_DIR) + "/tests/replays/" + golden.file;
    std::string text;
    ASSERT_TRUE(ReadReplayText(file, &text)) << file;
    Lines lines = SplitLines(text);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kInputLines + 18));
    if (c.trainingOnly && LineValue(lines, kTrainingLine) != 1) GTEST_SKIP() << "an arcade run of stage 1";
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

INSTANTIATE_TEST_SUITE_P(Alterations, ReplayCheckTest,
                         ::testing::Combine(::testing::ValuesIn(kGoldens), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
