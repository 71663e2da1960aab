// The twelve replay files: the text format, the NO DATA rules and saves
// that either replace the file whole or leave the old one alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config.h"
#include "frontend/replay.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"

namespace {

// The 18 trailer values of a run in file order.
using Trailer = std::vector<int32_t>;

// score, stage, difficulty, weapon, autoGuard, shot, bomb, full auto,
// player colour, bullet colour, misses, date and time, training
Trailer SampleTrailer() { return {123450, 4, 2, 1, 0, 32, 16, 128, 3, 2, 5, 2026, 12, 16, 8, 30, 59, 0}; }

// Every button and direction bit, and a few words no pad gives.
int32_t SampleInput(int32_t frame) { return (frame * 37 + frame / 7) % 4096 - 100; }

// A replay file as the game writes it: one value a line.
std::string ReplayText(const Trailer& trailer, int inputCount = kReplayInputCount) {
    std::string text;
    // Reserved up front so the roughly 200000 short lines don't keep growing the string.
    text.reserve(1400000);
    // 16 bytes is enough for any int32 with its sign, the newline and the terminator.
    char line[16];
    // Passing a smaller inputCount makes a file that is too short, with the trailer where inputs
    // are expected.
    for (int32_t i = 0; i < inputCount; ++i) {
        std::snprintf(line, sizeof line, "%d\n", SampleInput(i));
        text += line;
    }
    for (int32_t value : trailer) {
        std::snprintf(line, sizeof line, "%d\n", value);
        text += line;
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final '\n' adds no empty last line, and empty text gives no lines at all; "a\n\nb" gives
    // "a", "", "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class ReplayFileTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        std::filesystem::create_directory("Replay");
        std::memset(&currentReplay, 0, sizeof currentReplay);
        std::memset(replaySlots, 0, sizeof replaySlots);
        // Every status entry starts at -7, so a slot the load never touched can be told apart from
        // one it set.
        for (int32_t& s : status) s = -7;
    }

    int32_t Load(int32_t slot) {
        // Slots are counted from 0 but file names from 1: slot 3 reads Replay/replay4.dat.
        LoadReplayFile(status, slot);
        return status[slot];
    }

    // There are 13 entries so that slot 12, which is out of range, can still be checked as
    // untouched.
    int32_t status[13];
};

TEST_F(ReplayFileTest, SaveWritesEveryInputThenTheTrailerOneValueALine) {
    for (int32_t i = 0; i < kReplayInputCount; ++i) currentReplay.inputs[i] = SampleInput(i);
    // The trailer takes its shot, bomb and full-auto buttons and its two colours from gameConfig;
    // these match SampleTrailer's 32, 16, 128, 3 and 2.
    gameConfig = GameConfig{32, 16, 128, 256, 0, 80, 1, 3, 2};
    // The clock is read before and after the save, so the date written must lie within that range.
    std::time_t before = std::time(nullptr);
    // The arguments are score, stage, difficulty, weapon, autoGuard, misses, training and slot;
    // slot 2 goes to replay3.dat.
    ASSERT_EQ(SaveReplayFile(123450, 4, 2, 1, 0, 5, 0, 2), 0);
    std::time_t after = std::time(nullptr);

    std::string written = ReadTextFile("Replay/replay3.dat");
    std::vector<std::string> lines = SplitLines(written);
    // The count is 200000 input lines plus the 18 trailer values.
    ASSERT_EQ(lines.size(), 200018u);
    ASSERT_EQ(written.back(), '\n');
    // The date and time of saving, as the local clock gave them.
    std::tm local{};
    bool matched = false;
    // Each second in the range is tried, because the clock can tick over during the save.
    for (std::time_t t = before; t <= after && !matched; ++t) {
        localtime_r(&t, &local);
        int32_t expected[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour,        local.tm_min,     local.tm_sec};
        matched = true;
        for (int i = 0; i < 6; ++i) matched = matched && lines[200011 + i] == std::to_string(expected[i]);
    }
    EXPECT_TRUE(matched) << lines[200011] << "-" << lines[200012] << "-" << lines[200013];

    Trailer trailer = SampleTrailer();
    // The written date is copied into the expected trailer so that the whole-file comparison is
    // exact.
    for (int i = 0; i < 6; ++i) trailer[11 + i] = std::stoi(lines[200011 + i]);
    std::string expected = ReplayText(trailer);
    EXPECT_EQ(written, expected);
    // A successful save leaves no temporary file behind.
    EXPECT_EQ(NamesEndingWith("Replay", ".tmp"), "");
}

TEST_F(ReplayFileTest, LoadReadsBackWhatWasSaved) {
    for (int32_t i = 0; i < kReplayInputCount; ++i) currentReplay.inputs[i] = SampleInput(i);
    gameConfig = GameConfig{32, 16, 128, 256, 0, 80, 1, 3, 2};
    ASSERT_EQ(SaveReplayFile(9876540, 10, 3, 0, 1, 2, 1, 11), 0);
    ASSERT_EQ(Load(11), ReplaySlotStatusData);
    const ReplayRecord& r = replaySlots[11];
    EXPECT_EQ(std::memcmp(r.inputs, currentReplay.inputs, sizeof r.inputs), 0);
    EXPECT_EQ(r.replayScore, 9876540);
    EXPECT_EQ(r.replayStage, 10);
    EXPECT_EQ(r.replayDifficulty, 3);
    EXPECT_EQ(r.replayWeapon, 0);
    EXPECT_EQ(r.replayAutoGuard, 1);
    EXPECT_EQ(r.replayShotButton, 32);
    EXPECT_EQ(r.replayBombButton, 16);
    EXPECT_EQ(r.replayFullAutoButton, 128);
    EXPECT_EQ(r.replayPlayerColor, 3);
    EXPECT_EQ(r.replayBulletColor, 2);
    EXPECT_EQ(r.replayMisses, 2);
    // The date is only checked for plausibility here; its exact value is covered by the save test.
    EXPECT_GE(r.replayDateTime[0], 2000);
    EXPECT_EQ(r.replayTraining, 1);
    // Only the slot asked for is touched.
    for (int slot = 0; slot < 13; ++slot) EXPECT_EQ(status[slot], slot == 11 ? ReplaySlotStatusData : -7) << slot;
}

TEST_F(ReplayFileTest, FileWithoutTheTrainingValuePlaysAsAnArcadeRun) {
    Trailer trailer = SampleTrailer();
    // Dropping the last value leaves 17 trailer values, with the training value missing.
    trailer.pop_back();
    ASSERT_TRUE(WriteTextFile("Replay/replay1.dat", ReplayText(trailer)));
    // Set to 1 beforehand to show that the load resets it to 0.
    replaySlots[0].replayTraining = 1;
    EXPECT_EQ(Load(0), ReplaySlotStatusData);
    EXPECT_EQ(replaySlots[0].replayTraining, 0);
    EXPECT_EQ(replaySlots[0].replayDateTime[5], 59);
    EXPECT_EQ(replaySlots[0].inputs[199999], SampleInput(199999));
}

TEST_F(ReplayFileTest, AnyWhitespaceSeparatesTheValues) {
    std::string text = ReplayText(SampleTrailer());
    for (size_t i = 0; i < text.size(); i += 3)
        if (text[i] == '\n') text[i] = i % 2 ? ' ' : '\t';
    text.insert(0, "  \r\n");
    ASSERT_TRUE(WriteTextFile("Replay/replay4.dat", text));
    EXPECT_EQ(Load(3), ReplaySlotStatusData);
    EXPECT_EQ(replaySlots[3].inputs[1234], SampleInput(1234));
    EXPECT_EQ(replaySlots[3].replayScore, 123450);
}

// The files are read in blocks of 64 KB: with lines of seven bytes values
// straddle the blocks' seams, and a letter can sit on a block's first byte.
TEST_F(ReplayFileTest, ReadingCarriesOnAcrossTheReadBlocks) {
    std::string text;
    char line[16];
    for (int32_t i = 0; i < kReplayInputCount; ++i) {
        // "%6d" pads every input to seven bytes, so input i's line starts at byte 7 * i and values
        // fall across the 65536 and 131072 block seams.
        std::snprintf(line, sizeof line, "%6d\n", SampleInput(i));
        text += line;
    }
    for (int32_t value : SampleTrailer()) text += std::to_string(value) + "\n";
    ASSERT_TRUE(WriteTextFile("Replay/replay5.dat", text));
    EXPECT_EQ(Load(4), ReplaySlotStatusData);
    // Inputs 9361, 9362 and 18724 sit next to block seams; 199999 is the last input.
    for (int32_t frame : {9361, 9362, 18724, 199999}) EXPECT_EQ(replaySlots[4].inputs[frame], SampleInput(frame)) << frame;
    EXPECT_EQ(replaySlots[4].replayDateTime[5], 59);

    // Input 9362's line starts at byte 65534, two spaces before its digits.
    ASSERT_EQ(text.substr(65534, 2), "  ");
    // Byte 65536 is both the first digit of input 9362 and the first byte of the second block.
    text[65536] = 'x';
    ASSERT_TRUE(WriteTextFile("Replay/replay6.dat", text));
    EXPECT_EQ(Load(5), ReplaySlotStatusNoData);
    // Input 9361 was read before the fault and stays; the broken value is not stored.
    EXPECT_EQ(replaySlots[5].inputs[9361], SampleInput(9361));
    EXPECT_EQ(replaySlots[5].inputs[9362], 0);
}

TEST_F(ReplayFileTest, MissingFileIsNoData) {
    EXPECT_EQ(Load(6), ReplaySlotStatusNoData);
    // With no Replay folder at all, the slot is NO DATA as well.
    std::filesystem::remove("Replay");
    EXPECT_EQ(Load(7), ReplaySlotStatusNoData);
}

// Files that are broken somewhere: each is NO DATA, and what was read before
// the fault stays in the slot.
struct BrokenFileCase {
    const char* name;
    std::string (*make)();
    int32_t lastGoodInput;  // an input frame that was read before the fault; -1 none
};

std::string LetterAmongTheInputs() {
    std::string text = ReplayText(SampleTrailer());
    size_t at = 0;
    // After 1000 newlines, at points to the start of input 1000's line, so inputs 0 to 999 are
    // read before the letter.
    for (int i = 0; i < 1000; ++i) at = text.find('\n', at) + 1;
    text.insert(at, "x");
    return text;
}
// The trailer is read where the inputs should go on: the file ends before the 200000th value.
std::string CutShort() { return ReplayText(SampleTrailer(), 150000); }
std::string TrailerCutAfterTheDate() {
    Trailer t = SampleTrailer();
    t.resize(16);  // the seconds and the training value missing
    return ReplayText(t);
}
std::string LetterInTheTrailer() {
    std::string text = ReplayText(SampleTrailer());
    // The last line reading 5 is the misses value; no later trailer value is 5.
    size_t at = text.rfind("\n5\n");  // the misses
    text.replace(at + 1, 1, "five");
    return text;
}
std::string EmptyFile() { return ""; }

class BrokenReplayFileTest : public ReplayFileTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenReplayFileTest, LoadsAsNoData) {
    ASSERT_TRUE(WriteTextFile("Replay/replay2.dat", GetParam().make()));
    EXPECT_EQ(Load(1), ReplaySlotStatusNoData);
    const int32_t frame = GetParam().lastGoodInput;
    if (frame >= 0) {
        EXPECT_EQ(replaySlots[1].inputs[frame], SampleInput(frame));
    }
}

// CutShort's last good input is 149999, the last one actually written before the trailer values
// begin to be read as inputs.
INSTANTIATE_TEST_SUITE_P(Files, BrokenReplayFileTest,
                         ::testing::Values(BrokenFileCase{"LetterAmongTheInputs", LetterAmongTheInputs, 999},
                                           BrokenFileCase{"CutShort", CutShort, 149999},
                                           BrokenFileCase{"TrailerCutAfterTheDate", TrailerCutAfterTheDate, 199999},
                                           BrokenFileCase{"LetterInTheTrailer", LetterInTheTrailer, 199999},
                                           BrokenFileCase{"EmptyFile", EmptyFile, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trailer the game could not start a playback from is NO DATA too.
struct TrailerCase {
    const char* name;
    int index;  // trailer value changed
    int32_t value;
    int32_t training;
    int32_t expected;
};

class ReplayTrailerTest : public ReplayFileTest, public ::testing::WithParamInterface<TrailerCase> {};

TEST_P(ReplayTrailerTest, PlayableOrNoData) {
    const TrailerCase& c = GetParam();
    Trailer trailer = SampleTrailer();
    trailer[c.index] = c.value;
    // Index 17 is the training flag, which decides whether the stage is checked.
    trailer[17] = c.training;
    ASSERT_TRUE(WriteTextFile("Replay/replay5.dat", ReplayText(trailer)));
    EXPECT_EQ(Load(4), c.expected);
    // The values stay as they were read.
    EXPECT_EQ(c.index == 1 ? replaySlots[4].replayStage
                           : (c.index == 2 ? replaySlots[4].replayDifficulty : replaySlots[4].replayWeapon),
              c.value);
}

constexpr int kStage = 1, kDifficulty = 2, kWeapon = 3;
// These cases accept difficulty 0 to 3 and weapon 0 or 1, and a training run must name stage 1 to
// 5 or 10.
INSTANTIATE_TEST_SUITE_P(
    Trailers, ReplayTrailerTest,
    ::testing::Values(TrailerCase{"DifficultyMinus1", kDifficulty, -1, 0, ReplaySlotStatusNoData},
                      TrailerCase{"Difficulty4", kDifficulty, 4, 0, ReplaySlotStatusNoData},
                      TrailerCase{"DifficultyHeaven", kDifficulty, 0, 0, ReplaySlotStatusData},
                      TrailerCase{"DifficultyDoom", kDifficulty, 3, 0, ReplaySlotStatusData},
                      TrailerCase{"WeaponMinus1", kWeapon, -1, 0, ReplaySlotStatusNoData},
                      TrailerCase{"Weapon2", kWeapon, 2, 1, ReplaySlotStatusNoData},
                      TrailerCase{"WeaponFormation", kWeapon, 1, 0, ReplaySlotStatusData},
                      TrailerCase{"TrainingStage0", kStage, 0, 1, ReplaySlotStatusNoData},
                      TrailerCase{"TrainingStage6", kStage, 6, 1, ReplaySlotStatusNoData},
                      TrailerCase{"TrainingStage11", kStage, 11, 1, ReplaySlotStatusNoData},
                      TrailerCase{"TrainingStage1", kStage, 1, 1, ReplaySlotStatusData},
                      TrailerCase{"TrainingStage5", kStage, 5, 1, ReplaySlotStatusData},
                      TrailerCase{"TrainingHiddenStage", kStage, 10, 1, ReplaySlotStatusData},
                      // An arcade run always starts at stage 1: the stage reached is only shown.
                      TrailerCase{"ArcadeAllClearedExtra", kStage, 7, 0, ReplaySlotStatusData},
                      TrailerCase{"ArcadeStage0", kStage, 0, 0, ReplaySlotStatusData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayFileTest, NegativeSlotWritesNothingAndSucceeds) {
    // A negative slot means no save: it reports success and writes nothing, but clearing slot -1
    // fails.
    EXPECT_EQ(SaveReplayFile(1, 1, 1, 0, 1, 0, 0, -1), 0);
    EXPECT_TRUE(std::filesystem::is_empty("Replay"));
    EXPECT_EQ(ClearReplaySlot(-1), -1);
}

TEST_F(ReplayFileTest, SlotsBeyondTheTwelveAreRefused) {
    // Slot 12 is refused by save, clear and load alike; load leaves status[12] at -7.
    EXPECT_EQ(SaveReplayFile(1, 1, 1, 0, 1, 0, 0, 12), -1);
    EXPECT_TRUE(std::filesystem::is_empty("Replay"));
    EXPECT_EQ(ClearReplaySlot(12), -1);
    status[12] = -7;
    LoadReplayFile(status, 12);
    EXPECT_EQ(status[12], -7);
}

TEST_F(ReplayFileTest, ClearZeroesOnlyThatSlotInMemory) {
    ASSERT_TRUE(WriteTextFile("Replay/replay9.dat", ReplayText(SampleTrailer())));
    ASSERT_EQ(Load(8), ReplaySlotStatusData);
    replaySlots[9].replayScore = 77;
    // Clearing only zeroes memory: replay9.dat stays on disk and the neighbouring slot 9 keeps its
    // score.
    EXPECT_EQ(ClearReplaySlot(8), 0);
    EXPECT_EQ(replaySlots[8].replayScore, 0);
    EXPECT_EQ(replaySlots[8].inputs[1], 0);
    EXPECT_EQ(replaySlots[9].replayScore, 77);
    EXPECT_TRUE(FileExists("Replay/replay9.dat"));
}

TEST_F(ReplayFileTest, WithoutAReplayFolderTheSaveFails) {
    std::filesystem::remove("Replay");
    // The save does not create a missing Replay folder.
    EXPECT_EQ(SaveReplayFile(1, 1, 1, 0, 1, 0, 0, 0), -1);
    EXPECT_FALSE(std::filesystem::exists("Replay"));
}

const std::string kOldFile = "old replay\n";

TEST_F(ReplayFileTest, UnwritableFolderLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteTextFile("Replay/replay1.dat", kOldFile));
    // 0555 takes away write permission; the mode is restored afterwards so the work folder can be
    // removed.
    chmod("Replay", 0555);
    int result = 0;
    {
        OrdinaryUser user;  // folder permissions bind only an ordinary user
        result = SaveReplayFile(1, 1, 1, 0, 1, 0, 0, 0);
    }
    chmod("Replay", 0755);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadTextFile("Replay/replay1.dat"), kOldFile);
    EXPECT_EQ(NamesEndingWith("Replay", ".tmp"), "");
}

TEST_F(ReplayFileTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteTextFile("Replay/replay1.dat", kOldFile));
    int result = 0;
    {
        FullDisk full(4096);  // the disk fills a few lines into the file
        StartHeadlessLibrary();
        result = SaveReplayFile(1, 1, 1, 0, 1, 0, 0, 0);
    }
    EXPECT_EQ(result, -1);
    // The old file is unchanged and no temporary file remains, so a failed save never touches the
    // existing file.
    EXPECT_EQ(ReadTextFile("Replay/replay1.dat"), kOldFile);
    EXPECT_EQ(NamesEndingWith("Replay", ".tmp"), "");
}

}  // namespace
