// Two or more copies of the game started in one folder: results finished at
// the same moment all enter the ranking, and copies on CONFIG at once keep
// each its own changes. Each copy is a child process of the test.
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <vector>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/score_file.h"
#include "record_scene_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"

namespace {

class RecordCopiesTest : public RecordSceneTest {};

// More frames than any copy plays while the other takes its turn at the
// folder, however slow the disk: a copy that never gets there is ended by
// its alarm.
constexpr long kManyPumps = 1000000;

struct RunResult {
    int32_t score, weapon, stage;
};

TEST_F(RecordCopiesTest, ResultsFinishedTogetherBothEnterTheRanking) {
    const RunResult runs[2] = {{5000000, 0, 2}, {4000000, 1, 3}};
    CopyPipe ready, go;
    std::vector<pid_t> copies;
    for (const RunResult& run : runs) {
        copies.push_back(StartCopy([&] {
            recordDrawsAt = [](long) { return false; };
            // RESULT of an ORIGINAL run: BOMB to NO SAVE, SHOT to the ranking.
            const int closed = RunFrom(
                SceneResult,
                [&](int32_t s, int frame) -> int32_t {
                    if (s == SceneResult && frame == -1) {
                        player.score = run.score;
                        player.weapon = run.weapon;
                        stageState.difficulty = DifficultyOriginal;
                        stageState.stage = run.stage;
                        // Both enter their results on the frame they are let go together.
                        ready.Send();
                        go.Wait();
                    }
                    if (s != SceneResult || frame < 0) return 0;
                    return frame == 5 ? gameConfig.bombButton : frame == 40 ? gameConfig.shotButton : 0;
                },
                // On the ranking until the run is in: a copy that left while the
                // other held the folder (its save slow on a busy disk) would leave
                // the run to its way out, which waits only a moment for the folder
                // (RecordHeldTest tries that way out).
                [&](long pump) {
                    const long ranking = FirstPumpOf(SceneRanking);
                    return ranking > 0 && pump > ranking + 2 && HasHeldRankingSteps() == 0;
                },
                kManyPumps);
            return closed == 0 && FirstPumpOf(SceneRanking) > 0 ? 0 : 1;
        }));
    }
    ASSERT_TRUE(ready.Wait(2));
    go.Send(2);
    for (pid_t copy : copies) EXPECT_EQ(WaitForCopy(copy), 0);

    ScoreTable expected = DefaultScoreTable();
    ScoreList& list = expected.lists[DifficultyOriginal];
    for (int k = 9; k >= 2; --k) {
        list.scores[k] = list.scores[k - 2];
        list.weapons[k] = list.weapons[k - 2];
        list.stages[k] = list.stages[k - 2];
    }
    for (int k = 0; k < 2; ++k) {
        list.scores[k] = runs[k].score;
        list.weapons[k] = runs[k].weapon;
        list.stages[k] = runs[k].stage;
    }
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected));
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

TEST_F(RecordCopiesTest, EightCopiesEnteringResultsAtOnceLoseNone) {
    // Copy p enters five results into the list of difficulty p mod 4, all
    // above the default ranking: each list ends with exactly the ten results
    // of its two copies. The score.dat they start from is missing.
    constexpr int kCopies = 8;
    constexpr int kResults = 5;
    auto score = [](int p, int k) { return 200000 + 1000 * p + k; };
    CopyPipe ready, go;
    std::vector<pid_t> copies;
    for (int p = 0; p < kCopies; ++p) {
        copies.push_back(StartCopy([&, p] {
            ready.Send();
            go.Wait();
            for (int k = 0; k < kResults; ++k) {
                int32_t rank = kOutOfRank;
                // Held up by another copy, the result is entered on a later try.
                int entered = EnterRankingResult(p % 4, score(p, k), k % 2, k + 1, rank);
                while (entered == kRecordHeldUp) {
                    sched_yield();
                    entered = TakeHeldRankingSteps(&rank);
                }
                if (entered != 0) return 1;
                if (rank > kRankingEntryCount) return 2;  // every one of them ranks
            }
            return 0;
        }));
    }
    ASSERT_TRUE(ready.Wait(kCopies));
    go.Send(kCopies);
    for (pid_t copy : copies) EXPECT_EQ(WaitForCopy(copy), 0);

    ScoreTable expected{};
    for (int d = 0; d < 4; ++d) {
        // The later copy's scores are the higher ones, each copy's last result its highest.
        int at = 0;
        for (int p : {d + 4, d})
            for (int k = kResults - 1; k >= 0; --k, ++at) {
                expected.lists[d].scores[at] = score(p, k);
                expected.lists[d].weapons[at] = k % 2;
                expected.lists[d].stages[at] = k + 1;
            }
    }
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected));
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

// The settings a copy left CONFIG with.
struct LeftSettings {
    int copy;  // 0 A, 1 B
    GameConfig settings;
};

TEST_F(RecordCopiesTest, TwoCopiesOnConfigKeepEachItsOwnChanges) {
    ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 1 100 1 2 3 "));
    // Copy A makes X its SHOT button; after that copy B steps SE down. Each
    // then stays on CONFIG for a while after the other's change.
    CopyPipe ready, go, aChanged, bChanged, settings;
    auto runCopy = [&](bool isA) {
        return StartCopy([&, isA] {
            recordDrawsAt = [](long) { return false; };
            const int last = isA ? 90 : 130;
            const int closed = RunFrom(
                SceneConfig,
                [&](int32_t s, int frame) -> int32_t {
                    if (s != SceneConfig || frame < 0) return 0;
                    if (frame == 0) {
                        ready.Send();
                        go.Wait();
                    }
                    if (isA) {
                        if (frame == 21) aChanged.Send();  // frame 20 saved its change
                        if (frame == 30) bChanged.Wait();
                        return frame == 20 ? 0x20 : 0;
                    }
                    if (frame == 5) aChanged.Wait();
                    if (frame == 71) bChanged.Send();
                    return Taps(frame, 10, 5, InputBitDown) | (frame == 70 ? InputBitLeft : 0);
                },
                [&](long pump) { return pump > last; });
            const LeftSettings own{isA ? 0 : 1, gameConfig};
            settings.Write(&own, sizeof own);
            return closed;
        });
    };
    const pid_t a = runCopy(true);
    const pid_t b = runCopy(false);
    ASSERT_TRUE(ready.Wait(2));
    go.Send(2);
    GameConfig left[2] = {};
    for (int k = 0; k < 2; ++k) {
        LeftSettings own{};
        ASSERT_TRUE(settings.Read(&own, sizeof own));
        ASSERT_TRUE(own.copy == 0 || own.copy == 1);
        left[own.copy] = own.settings;
    }
    EXPECT_EQ(WaitForCopy(a), 0);
    EXPECT_EQ(WaitForCopy(b), 0);

    // Each in memory with only its own change, config.dat with both.
    EXPECT_EQ(left[0].shotButton, 0x20);
    EXPECT_EQ(left[0].seVolume, 100);
    EXPECT_EQ(left[1].shotButton, 0x10);
    EXPECT_EQ(left[1].seVolume, 99);
    EXPECT_EQ(ReadTextFile("config.dat"), "32 32 64 128 1 99 1 2 3 ");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

}  // namespace
