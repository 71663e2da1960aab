// score.dat: the default ranking byte for byte, reading value by value with
// replacements, the atomic save, and the sort that places a new result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/score_file.h"
#include "record_scene_fixture.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"

namespace {

using ScoreFileTest = WorkFolderTest;

// The default score.dat: for each difficulty, ranks 1-10 with 100000 down
// to 10000, TRACE (0) on odd ranks, FORMATION (1) on even ones, stage 1.
std::string DefaultFileText() {
    std::string one;
    for (int r = 1; r <= 10; ++r)
        one += std::to_string(100000 - 10000 * (r - 1)) + " " + std::to_string((r - 1) % 2) + " 1 ";
    return one + one + one + one;
}

TEST_F(ScoreFileTest, DefaultFileIsExactAndWrittenWhenMissing) {
    EXPECT_EQ(DefaultFileText().substr(0, 29), "100000 0 1 90000 1 1 80000 0 ");
    ScoreTable table{};
    LoadScoreTable(table);
    EXPECT_EQ(ReadTextFile("score.dat"), DefaultFileText());
    for (const ScoreList& list : table.lists) {
        EXPECT_EQ(list.scores[0], 100000);
        EXPECT_EQ(list.scores[9], 10000);
        EXPECT_EQ(list.weapons[0], 0);
        EXPECT_EQ(list.weapons[1], 1);
        EXPECT_EQ(list.stages[9], 1);
    }
    ASSERT_EQ(ResetScoreFile(), 0);
    EXPECT_EQ(ReadTextFile("score.dat"), DefaultFileText());
}

TEST_F(ScoreFileTest, SaveWritesTheFirstTenEntriesAndLoadReadsThemBack) {
    ScoreTable table = DefaultScoreTable();
    table.lists[2].scores[0] = 4567890;
    table.lists[2].weapons[0] = 1;
    table.lists[2].stages[0] = 7;
    table.lists[3].scores[10] = 999999999;  // entry 11 is never written
    ASSERT_EQ(SaveScoreTable(table), 0);
    std::string text = ReadTextFile("score.dat");
    EXPECT_EQ(text, ScoreFileText(table));
    EXPECT_EQ(text.size(), DefaultFileText().size() + 1);  // one more digit
    EXPECT_EQ(text.find("999999999"), std::string::npos);
    ScoreTable back{};
    LoadScoreTable(back);
    EXPECT_EQ(back.lists[2].scores[0], 4567890);
    EXPECT_EQ(back.lists[2].weapons[0], 1);
    EXPECT_EQ(back.lists[2].stages[0], 7);
    EXPECT_EQ(ScoreFileText(back), text);
}

TEST_F(ScoreFileTest, FailedSaveLeavesTheOldFileWhole) {
    ScoreTable table = DefaultScoreTable();
    table.lists[0].scores[0] = 1;
    ASSERT_EQ(SaveScoreTable(table), 0);
    const std::string before = ReadTextFile("score.dat");
    for (int attempt = 0; attempt < 2; ++attempt) {
        int result = 0;
        {
            FullDisk full;
            StartHeadlessLibrary();
            result = attempt == 0 ? SaveScoreTable(DefaultScoreTable()) : ResetScoreFile();
        }
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ReadTextFile("score.dat"), before);
        EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
    }
}

struct BrokenFileCase {
    const char* name;
    std::string text;
    // Expected: HEAVEN rank 1 and rank 2, ORIGINAL rank 1, DOOM rank 10.
    int32_t heaven1[3];
    int32_t heaven2[3];
    int32_t original1[3];
    int32_t doom10[3];
};

class BrokenScoreFileTest : public WorkFolderTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenScoreFileTest, ReadsWhatItCanAndReplacesTheRest) {
    const BrokenFileCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("score.dat", c.text));
    ScoreTable table{};
    LoadScoreTable(table);
    auto entry = [&](int d, int k) {
        return std::vector<int32_t>{table.lists[d].scores[k], table.lists[d].weapons[k], table.lists[d].stages[k]};
    };
    auto expect = [](const int32_t (&v)[3]) { return std::vector<int32_t>{v[0], v[1], v[2]}; };
    EXPECT_EQ(entry(0, 0), expect(c.heaven1));
    EXPECT_EQ(entry(0, 1), expect(c.heaven2));
    EXPECT_EQ(entry(1, 0), expect(c.original1));
    EXPECT_EQ(entry(3, 9), expect(c.doom10));
    // The broken file is read, not rewritten.
    EXPECT_EQ(ReadTextFile("score.dat"), c.text);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScoreFileTest,
    ::testing::Values(
        // Nothing in it: every value its rank's replacement (score 10000).
        BrokenFileCase{"Empty", "", {10000, 0, 1}, {10000, 1, 1}, {10000, 0, 1}, {10000, 1, 1}},
        // A letter stops the reading: the weapon there and all after it are replaced.
        BrokenFileCase{"LetterInTheFirstEntry", "5000 x 3 4000 1 2", {5000, 0, 1}, {10000, 1, 1}, {10000, 0, 1},
                       {10000, 1, 1}},
        // Only the first two entries are there.
        BrokenFileCase{"Truncated", "7 1 5\n6\t0\t4", {7, 1, 5}, {6, 0, 4}, {10000, 0, 1}, {10000, 1, 1}},
        // Unsorted, negative and out-of-range values are kept as read.
        BrokenFileCase{"UnsortedAndOutOfRange", "-5 9 -2 800000 -1 99 " + Repeat("1 2 3 ", 118),
                       {-5, 9, -2}, {800000, -1, 99}, {1, 2, 3}, {1, 2, 3}},
        // Numbers past 32 bits saturate.
        BrokenFileCase{"HugeNumbers", "99999999999 0 1 -99999999999 1 1", {2147483647, 0, 1},
                       {-2147483647 - 1, 1, 1}, {10000, 0, 1}, {10000, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SortCase {
    const char* name;
    int32_t score;
    int32_t rank;        // the new result's place, 11 when below all ten
    int32_t tenthAfter;  // the 10th entry's score afterwards
};

class ScoreSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(ScoreSortTest, PlacesTheNewResultBelowEqualScores) {
    const SortCase& c = GetParam();
    for (int32_t difficulty = 0; difficulty < 4; ++difficulty) {
        ScoreTable table = DefaultScoreTable();
        ScoreList& list = table.lists[difficulty];
        list.scores[10] = c.score;
        list.weapons[10] = 1;
        list.stages[10] = 6;
        int32_t rank = kOutOfRank;
        SortScoreTable(table, kScoreListSize, rank, difficulty);
        EXPECT_EQ(rank, c.rank) << "difficulty " << difficulty;
        EXPECT_EQ(list.scores[9], c.tenthAfter);
        EXPECT_EQ(list.scores[c.rank - 1], c.score);
        EXPECT_EQ(list.weapons[c.rank - 1], 1);
        EXPECT_EQ(list.stages[c.rank - 1], 6);
        for (int k = 0; k < 10; ++k) EXPECT_GE(list.scores[k], list.scores[k + 1]) << k;
        // The other difficulties are untouched.
        for (int32_t other = 0; other < 4; ++other) {
            if (other == difficulty) continue;
            EXPECT_EQ(table.lists[other].scores[0], 100000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreSortTest,
                         ::testing::Values(SortCase{"NewTopScore", 100001, 1, 20000},
                                           SortCase{"EqualToTheFirst", 100000, 2, 20000},
                                           SortCase{"BetweenThirdAndFourth", 75000, 4, 20000},
                                           SortCase{"EqualToTheTenthIsOutOfRank", 10000, 11, 10000},
                                           SortCase{"JustAboveTheTenth", 10001, 10, 10001},
                                           SortCase{"Zero", 0, 11, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreSortRangeTest, UnsortedListIsSortedAndOutOfRangeArgumentsStayInTheTable) {
    ScoreTable table{};
    ScoreList& list = table.lists[3];
    for (int k = 0; k < 11; ++k) list.scores[k] = k * 10;  // ascending: every pair swaps
    int32_t rank = kOutOfRank;
    SortScoreTable(table, kScoreListSize, rank, 3);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(list.scores[k], 100 - k * 10);
    // Every swap lowers the rank, so an unsorted file drives it below 1:
    // the result screen clamps it where it shows it.
    EXPECT_LT(rank, 1);

    // A difficulty outside the four sorts the nearest list; a count past the
    // eleven entries sorts only those.
    ScoreTable other = DefaultScoreTable();
    other.lists[0].scores[10] = 500000;
    other.lists[3].scores[10] = 400000;
    int32_t low = kOutOfRank, high = kOutOfRank;
    SortScoreTable(other, 50, low, -7);
    SortScoreTable(other, 50, high, 99);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(other.lists[0].scores[0], 500000);
    EXPECT_EQ(other.lists[3].scores[0], 400000);
    EXPECT_EQ(ClampRankingDifficulty(-1), 0);
    EXPECT_EQ(ClampRankingDifficulty(4), 3);
}

}  // namespace
