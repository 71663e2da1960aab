// Another copy of the game holding the records' folder (stopped inside its
// own step: suspended, in a debugger, swapped out) never stops this copy's
// frames: RESULT, RANKING and CONFIG go on drawing, write nothing while it
// is held, and take their steps once it is let go, losing no result. The
// test itself holds the folder: each lock is a holder of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "record_scene_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame in which the game stands frozen: far longer than any frame of the
// game, even on a machine loaded many times past its cores, and shorter
// than a wait on the lock, which the old saves gave ten seconds a step. A
// wait for the lock itself would never end: this process holds the folder
// until a later frame.
constexpr long kSlowFrameMilliseconds = 5000;

// The longest gap between two pumps of a run.
class FrameGaps {
public:
    void Pump() {
        const Clock::time_point now = Clock::now();
        if (pumps++ > 0) {
            const long gap = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
            if (gap > longest) longest = gap;
        }
        last = now;
    }
    long longest = 0;
    long pumps = 0;

private:
    Clock::time_point last{};
};

// The arcade run RESULT is entered with, continued once.
void FinishArcadeRun(int32_t score, int32_t weapon, int32_t difficulty, int32_t stage) {
    player.score = score;
    player.weapon = weapon;
    player.continuesUsed = 1;
    stageState.difficulty = difficulty;
    stageState.stage = stage;
    stageState.trainingMode = 0;
}

class RecordHeldTest : public RecordSceneTest {
protected:
    void TearDown() override {
        UnlockFolder(held);
        RecordSceneTest::TearDown();
    }
    void Hold() {
        held = LockFolderOf("score.dat");
        ASSERT_GE(held, 0);
    }
    void LetGo() {
        UnlockFolder(held);
        held = -1;
    }
    int held = -1;
};

ScoreTable WithResult(int32_t difficulty, int rank, int32_t score, int32_t weapon, int32_t stage) {
    ScoreTable table = DefaultScoreTable();
    ScoreList& list = table.lists[difficulty];
    for (int k = kRankingEntryCount - 1; k > rank - 1; --k) {
        list.scores[k] = list.scores[k - 1];
        list.weapons[k] = list.weapons[k - 1];
        list.stages[k] = list.stages[k - 1];
    }
    list.scores[rank - 1] = score;
    list.weapons[rank - 1] = weapon;
    list.stages[rank - 1] = stage;
    return table;
}

struct ResultHeldCase {
    const char* name;
    int32_t letGoIn;  // the scene in which the folder is let go
    int letGoAt;      // at that scene's frame
};

class ResultHeldTest : public RecordHeldTest, public ::testing::WithParamInterface<ResultHeldCase> {};

// An ORIGINAL run of 55000 (6th); the player goes on at RESULT's frame 40
// (no save offered after a continue), the ranking is left at its frame 150.
TEST_P(ResultHeldTest, TheScreensGoOnAndTheRunIsEnteredOnceTheFolderIsLetGo) {
    const ResultHeldCase& c = GetParam();
    const std::string before = ScoreFileText(DefaultScoreTable());
    ASSERT_TRUE(WriteTextFile("score.dat", before));
    Hold();
    FrameGaps gaps;
    std::string whileHeld;
    recordDrawsAt = [](long) { return true; };
    RunFrom(
        SceneResult,
        [&](int32_t s, int frame) -> int32_t {
            if (s == SceneResult && frame == -1) {
                FinishArcadeRun(55000, WeaponKindFormation, DifficultyOriginal, 3);
            }
            if (s == c.letGoIn && frame == c.letGoAt) {
                whileHeld = ReadTextFile("score.dat");
                LetGo();
            }
            if (s == SceneResult && frame == 40) return kShot;
            if (s == SceneRanking && frame == 150) return kShot;
            return 0;
        },
        [&](long pump) {
            gaps.Pump();
            const long title = FirstPumpOf(SceneTitle);
            return title > 0 && pump > title + 2;
        });
    ASSERT_GT(FirstPumpOf(SceneTitle), 0) << "the screens stopped";
    EXPECT_LT(gaps.longest, kSlowFrameMilliseconds);
    EXPECT_EQ(whileHeld, before) << "written while another copy held the folder";
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(WithResult(DifficultyOriginal, 6, 55000, 1, 3)));

    // RESULT shows the rank only once the run is in; RANKING its rows only once read.
    const long resultHeld = PumpOfFrame(SceneResult, 20);
    EXPECT_TRUE(ShowsText(resultHeld, "RANK", 20, 136));
    EXPECT_FALSE(ShowsText(resultHeld, "6", 225, 136));
    EXPECT_FALSE(ShowsText(resultHeld, "OUT OF RANK", 185, 136));
    const bool rankedOnResult = c.letGoIn == SceneResult;
    EXPECT_EQ(ShowsText(PumpOfFrame(SceneResult, 39), "6", 225, 136), rankedOnResult);
    const long rankingStart = PumpOfFrame(SceneRanking, 5);
    EXPECT_TRUE(ShowsText(rankingStart, "SCORE RANKING", 35, 28));
    EXPECT_EQ(ShowsText(rankingStart, " 1ST", 8, 80), rankedOnResult);
    EXPECT_TRUE(ShowsText(PumpOfFrame(SceneRanking, 149), " 6TH", 8, 240));
}

INSTANTIATE_TEST_SUITE_P(LetGo, ResultHeldTest,
                         ::testing::Values(ResultHeldCase{"OnResult", SceneResult, 30},
                                           ResultHeldCase{"OnTheRankingAfterResultWasLeft", SceneRanking, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordHeldTest, AResultStillHeldWhenItsScreensAreLeftIsEnteredOnTheWayOut) {
    // The copy plays out RESULT and RANKING while the test holds the folder,
    // and ends with Esc on the title once the test has let it go.
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
    Hold();
    CopyPipe onTitle, letGo;
    const pid_t copy = StartCopy([&] {
        recordDrawsAt = [](long) { return false; };
        // Sent once: whether the run was still held up on the title (-1: never got there).
        int32_t stillHeld = -1;
        RunFrom(
            SceneResult,
            [&](int32_t s, int frame) -> int32_t {
                if (s == SceneResult && frame == -1) {
                    FinishArcadeRun(3000000, WeaponKindTrace, DifficultyHell, 6);
                }
                if (s == SceneTitle && frame == 5) {
                    stillHeld = HasHeldRankingSteps();
                    onTitle.Write(&stillHeld, sizeof stillHeld);
                    letGo.Wait();
                    platformSeams.escDown = 1;
                }
                return (s == SceneResult && frame == 40) || (s == SceneRanking && frame == 150) ? kShot : 0;
            },
            [](long pump) { return pump > 600; });
        if (stillHeld == -1) onTitle.Write(&stillHeld, sizeof stillHeld);
        return 0;  // Esc never came
    });
    int32_t stillHeld = 0;
    ASSERT_TRUE(onTitle.Read(&stillHeld, sizeof stillHeld));
    EXPECT_EQ(stillHeld, 1) << "-1: the copy never reached the title";
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(DefaultScoreTable()));
    LetGo();
    letGo.Send();
    EXPECT_EQ(WaitForCopy(copy), 1) << "the copy did not end by Esc";
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(WithResult(DifficultyHell, 1, 3000000, 0, 6)));
}

TEST_F(RecordHeldTest, ResultsHeldUpInTurnAreAllEnteredInTheirOrder) {
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
    Hold();
    int32_t rank = 0;
    // Equal scores: the earlier result ranks above the later one.
    EXPECT_EQ(EnterRankingResult(DifficultyDoom, 70000, 0, 2, rank), kRecordHeldUp);
    EXPECT_EQ(rank, kOutOfRank);
    EXPECT_EQ(EnterRankingResult(DifficultyDoom, 70000, 1, 4, rank), kRecordHeldUp);
    ScoreTable untouched{};
    EXPECT_EQ(LoadScoreTable(untouched), kRecordHeldUp);
    EXPECT_EQ(TakeHeldRankingSteps(&rank), kRecordHeldUp);
    LetGo();
    EXPECT_EQ(TakeHeldRankingSteps(&rank), 0);
    EXPECT_EQ(rank, 6);  // the later one, below the stored 70000 (4th) and the earlier (5th)
    EXPECT_EQ(HasHeldRankingSteps(), 0);
    ScoreTable expected = WithResult(DifficultyDoom, 5, 70000, 0, 2);
    ScoreList& list = expected.lists[DifficultyDoom];
    for (int k = kRankingEntryCount - 1; k > 5; --k) {
        list.scores[k] = list.scores[k - 1];
        list.weapons[k] = list.weapons[k - 1];
        list.stages[k] = list.stages[k - 1];
    }
    list.scores[5] = 70000;
    list.weapons[5] = 1;
    list.stages[5] = 4;
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected));
}

TEST_F(RecordHeldTest, OfManyHeldResultsTheTenBestOfADifficultyAreKept) {
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
    Hold();
    int32_t rank = 0;
    // Twelve results above the whole ranking, the lowest two in the middle.
    const int32_t scores[12] = {500, 900, 1100, 1200, 300, 400, 1300, 1400, 1500, 1600, 1700, 1800};
    for (int32_t score : scores) EnterRankingResult(DifficultyHeaven, score * 1000, 0, 1, rank);
    EXPECT_EQ(rank, kOutOfRank);
    LetGo();
    EXPECT_EQ(TakeHeldRankingSteps(&rank), 0);
    ScoreTable expected = DefaultScoreTable();
    const int32_t kept[10] = {1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 900, 500};
    for (int k = 0; k < 10; ++k) {
        expected.lists[DifficultyHeaven].scores[k] = kept[k] * 1000;
        expected.lists[DifficultyHeaven].weapons[k] = 0;
        expected.lists[DifficultyHeaven].stages[k] = 1;
    }
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected));
}

TEST_F(RecordHeldTest, ResetRankingHeldUpShowsOkOnlyOnceTheRankingIsReset) {
    const std::string placed = ScoreFileText(WithResult(DifficultyOriginal, 1, 9000000, 0, 6));
    ASSERT_TRUE(WriteTextFile("score.dat", placed));
    Hold();
    const int first = 40, letGo = 200;
    const int row = 10;
    FrameGaps gaps;
    std::string whileHeld;
    recordDrawsAt = [](long) { return true; };
    RunFrom(
        SceneConfig,
        [&](int32_t s, int frame) -> int32_t {
            if (s != SceneConfig || frame < 0) return 0;
            if (frame == letGo) {
                whileHeld = ReadTextFile("score.dat");
                LetGo();
            }
            return Taps(frame, 10, 2, InputBitUp) | (frame >= first && frame < first + 100 ? kShot : 0);
        },
        [&](long pump) {
            gaps.Pump();
            return pump > letGo + 10;
        });
    EXPECT_LT(gaps.longest, kSlowFrameMilliseconds);
    EXPECT_EQ(whileHeld, placed);
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(DefaultScoreTable()));
    auto showsOk = [&](int frame) { return ShowsText(PumpOfFrame(SceneConfig, frame), "OK", 200, 88 + 24 * row); };
    EXPECT_FALSE(showsOk(first + 100));
    EXPECT_FALSE(showsOk(letGo - 1));
    EXPECT_TRUE(showsOk(letGo + 1));
}

struct ConfigFaultCase {
    const char* name;
    bool folderHeld;
    bool diskFull;
};

class ConfigHeldTest : public RecordHeldTest, public ::testing::WithParamInterface<ConfigFaultCase> {};

// SE stepped down at frame 70 (five DOWN taps to its row) while the fault
// lasts; it ends at frame 120.
TEST_P(ConfigHeldTest, TheFrameGoesOnAndTheChangeIsWrittenOnceItCanBe) {
    const ConfigFaultCase& c = GetParam();
    const std::string before = "16 32 64 128 1 100 1 0 0 ";
    ASSERT_TRUE(WriteTextFile("config.dat", before));
    if (c.folderHeld) Hold();
    // Before start-up, which keeps the signal of a write past the limit from ending the game.
    std::optional<FullDisk> full;
    if (c.diskFull) full.emplace();
    FrameGaps gaps;
    std::string whileFaulty;
    RunFrom(
        SceneConfig,
        [&](int32_t s, int frame) -> int32_t {
            if (s != SceneConfig || frame < 0) return 0;
            if (frame == 120) {
                whileFaulty = ReadTextFile("config.dat");
                full.reset();
                LetGo();
            }
            return Taps(frame, 10, 5, InputBitDown) | (frame == 70 ? InputBitLeft : 0);
        },
        [&](long pump) {
            gaps.Pump();
            return pump > 130;
        });
    full.reset();
    EXPECT_LT(gaps.longest, kSlowFrameMilliseconds);
    EXPECT_GT(gaps.pumps, 130);
    EXPECT_EQ(whileFaulty, before);
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 99 1 0 0 ");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, ConfigHeldTest,
                         ::testing::Values(ConfigFaultCase{"AnotherCopyHoldsTheFolder", true, false},
                                           ConfigFaultCase{"TheDiskIsFull", false, true},
                                           ConfigFaultCase{"BothAtOnce", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordHeldTest, AFileSystemWithoutLocksTakesEveryStepUnlocked) {
    for (int error : {ENOLCK, EOPNOTSUPP}) {
        ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
        platformSeams.lockError = error;
        int32_t rank = 0;
        EXPECT_EQ(EnterRankingResult(DifficultyOriginal, 55000, 1, 3, rank), 0) << error;
        EXPECT_EQ(rank, 6);
        EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(WithResult(DifficultyOriginal, 6, 55000, 1, 3)));
        EXPECT_EQ(ResetScoreFile(), 0);
        EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(DefaultScoreTable()));
        gameConfig = kDefaultConfig;
        gameConfig.seVolume = 40;
        EXPECT_EQ(SaveConfig(), 0);
        EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 40 1 0 0 ");
        platformSeams.lockError = 0;
    }
}

struct ResetConfigCase {
    const char* name;
    bool byAnotherCopy;  // else a hand edit in place
};

class ResetConfigOverTest : public RecordHeldTest, public ::testing::WithParamInterface<ResetConfigCase> {};

// At frame 50 config.dat changes under this copy, which is at the defaults:
// AUTO GUARD off and the bullets blue. RESET CONFIG (three UP taps) at 70.
TEST_P(ResetConfigOverTest, ResetConfigWritesEveryDefaultOverTheFile) {
    const ResetConfigCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 1 100 1 0 0 "));
    std::string changed;
    RunFrom(
        SceneConfig,
        [&](int32_t s, int frame) -> int32_t {
            if (s != SceneConfig || frame < 0) return 0;
            if (frame == 50) {
                if (c.byAnotherCopy) {
                    const pid_t other = StartCopy([] {
                        LoadConfig();
                        gameConfig.autoGuard = 0;
                        gameConfig.bulletColor = 2;
                        SaveConfig();
                        return 0;
                    });
                    EXPECT_EQ(WaitForCopy(other), 0);
                } else {
                    EXPECT_TRUE(WriteTextFile("config.dat", "16 32 64 128 0 100 1 0 2 "));
                }
                changed = ReadTextFile("config.dat");
            }
            return Taps(frame, 10, 3, InputBitUp) | (frame == 70 ? kShot : 0);
        },
        [](long pump) { return pump > 80; });
    EXPECT_EQ(changed, "16 32 64 128 0 100 1 0 2 ");
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
    EXPECT_EQ(gameConfig.autoGuard, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, ResetConfigOverTest,
                         ::testing::Values(ResetConfigCase{"AfterAnotherCopysChange", true},
                                           ResetConfigCase{"AfterAHandEdit", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
