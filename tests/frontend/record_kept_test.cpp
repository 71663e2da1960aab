// A ranking step held up by another copy of the game outlives the copy that
// asked it: a result finished while another copy held the folder is entered
// once, after that copy lets go, though the player quit at once; held steps
// of different copies go in in the order they were asked; and a copy that
// dies anywhere in an entry neither loses a step nor enters one twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/ranking_steps.h"
#include "frontend/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "record_held_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"

namespace {

// What the folder holds besides score.dat once every step is in: nothing.
std::string LeftBehind() {
    std::string left = KeptStepFiles() + NamesEndingWith(".", ".tmp");
    if (FileExists("score.dat.entering")) left += " score.dat.entering";
    return left;
}

enum Quit { QuitByEsc, QuitByClosingTheWindow };
enum Holder {
    HolderRankingStoppedInItsStep,  // a copy on RANKING stopped just after it took the folder
    HolderConfigStoppedInItsSave,   // a copy on CONFIG stopped so in the save of a change
    HolderTestThenNextCopy,         // the test holds it; a copy started afterwards enters the result
};

struct QuitCase {
    const char* name;
    Quit quit;
    Holder holder;
};

class QuitWhileHeldTest : public RecordHeldTest, public ::testing::WithParamInterface<QuitCase> {};

// A HELL run of 3000000 (first); the player quits RESULT at its frame 40,
// its rank still blank, while the folder is held.
TEST_P(QuitWhileHeldTest, TheResultIsEnteredOnceAfterTheOtherCopyLetsGo) {
    const QuitCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
    CopyPipe inItsStep, goOn;
    pid_t holder = -1;
    if (c.holder != HolderTestThenNextCopy) {
        const int32_t screen = c.holder == HolderRankingStoppedInItsStep ? SceneRanking : SceneConfig;
        holder = StartCopy([&] {
            recordDrawsAt = [](long) { return false; };
            bool stopped = false;
            // The screen's own step: not the start's, before the first pump.
            platformSeams.onFolderLocked = [&] {
                if (stopped || scene != screen || platformSeams.pumpCount == 0) return;
                stopped = true;
                inItsStep.Send();
                goOn.Wait();
            };
            // On CONFIG, SE stepped down at frame 70 (five DOWN taps to its row).
            RunFrom(
                screen,
                [](int32_t s, int frame) {
                    return s == SceneConfig && frame >= 0 ? Taps(frame, 10, 5, InputBitDown) | (frame == 70 ? InputBitLeft : 0)
                                                          : 0;
                },
                [&](long pump) { return pump > 90; });
            if (!stopped) inItsStep.Send();  // never held the folder: the test fails, not hangs
            return stopped ? 0 : 1;
        });
        ASSERT_TRUE(inItsStep.Wait());
    } else {
        Hold();
    }

    const pid_t player = StartCopy([&] {
        recordDrawsAt = [](long) { return false; };
        RunFrom(
            SceneResult,
            [&](int32_t s, int frame) -> int32_t {
                if (s == SceneResult && frame == -1) FinishArcadeRun(3000000, WeaponKindTrace, DifficultyHell, 6);
                if (s == SceneResult && frame == 40 && c.quit == QuitByEsc) platformSeams.escDown = 1;
                return 0;
            },
            [&](long pump) { return c.quit == QuitByClosingTheWindow && pump > FirstPumpOf(SceneResult) + 41; });
        // Esc ends the process on its own; the close comes back here.
        return HasHeldRankingSteps() == 1 ? 20 : 21;
    });
    EXPECT_EQ(WaitForCopy(player), c.quit == QuitByEsc ? 1 : 20);
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(DefaultScoreTable())) << "written while held";
    EXPECT_NE(KeptStepFiles(), "") << "the held result was kept nowhere";

    if (c.holder != HolderTestThenNextCopy) {
        goOn.Send();
        EXPECT_EQ(WaitForCopy(holder), 0);
    } else {
        LetGo();
        // A start that writes no config.dat and takes no ranking step of its own.
        ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 1 100 1 0 0 "));
        RunFrom(SceneReset, [](int32_t, int) { return 0; }, [](long pump) { return pump > 2; });
    }
    const std::string entered = ScoreFileText(WithResult(DifficultyHell, 1, 3000000, 0, 6));
    EXPECT_EQ(ReadTextFile("score.dat"), entered);
    EXPECT_EQ(LeftBehind(), "");

    // Once only: the next copy's ranking steps find nothing more to enter.
    ResetProcessState();
    RunFrom(SceneRanking, [](int32_t, int) { return 0; }, [](long pump) { return pump > 5; });
    EXPECT_EQ(ReadTextFile("score.dat"), entered);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, QuitWhileHeldTest,
    ::testing::Values(QuitCase{"EscWhileACopyIsStoppedInItsStep", QuitByEsc, HolderRankingStoppedInItsStep},
                      QuitCase{"WindowClosedWhileACopyIsStoppedInItsStep", QuitByClosingTheWindow,
                               HolderRankingStoppedInItsStep},
                      QuitCase{"EscWhileACopyIsStoppedInItsConfigSave", QuitByEsc, HolderConfigStoppedInItsSave},
                      QuitCase{"EscThenTheNextCopyToStartEntersIt", QuitByEsc, HolderTestThenNextCopy}),
    [](const auto& info) { return std::string(info.param.name); });

// What a copy says when its screens ended before it asked its step.
constexpr int32_t kNeverAsked = -1;

struct OrderCase {
    const char* name;
    bool resetFirst;  // RESET RANKING asked before the run is finished, else after
};

class HeldOrderTest : public RecordHeldTest, public ::testing::WithParamInterface<OrderCase> {};

// While the test holds the folder, copy B holds SHOT on RESET RANKING and
// copy C finishes an ORIGINAL run of 2000000, in the case's order; both
// wait on their screens until the folder is let go, then go on together.
TEST_P(HeldOrderTest, HeldStepsOfTwoCopiesGoInInTheOrderTheyWereAsked) {
    const OrderCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(WithResult(DifficultyOriginal, 1, 9000000, 0, 6))));
    Hold();
    CopyPipe goReset, goRun, asked, letGo;
    // In a copy, once its step is asked: whether it was held up, then the wait.
    auto sayHeldAndWait = [&](bool& said) {
        const int32_t held = HasHeldRankingSteps();
        asked.Write(&held, sizeof held);
        said = true;
        letGo.Wait();
    };
    const pid_t resetter = StartCopy([&] {
        recordDrawsAt = [](long) { return false; };
        bool saidHeld = false;
        RunFrom(
            SceneConfig,
            [&](int32_t s, int frame) -> int32_t {
                if (s != SceneConfig || frame < 0) return 0;
                if (frame == 0) goReset.Wait();
                if (frame == 145) sayHeldAndWait(saidHeld);
                // Two UP taps to RESET RANKING; SHOT held for its hundred frames.
                return Taps(frame, 10, 2, InputBitUp) | (frame >= 40 && frame < 140 ? kShot : 0);
            },
            [&](long pump) { return pump > FirstPumpOf(SceneConfig) + 220; });
        if (!saidHeld) asked.Write(&kNeverAsked, sizeof kNeverAsked);
        return HasHeldRankingSteps();
    });
    const pid_t runner = StartCopy([&] {
        recordDrawsAt = [](long) { return false; };
        bool saidHeld = false;
        RunFrom(
            SceneResult,
            [&](int32_t s, int frame) -> int32_t {
                if (s == SceneResult && frame == -1) {
                    goRun.Wait();
                    FinishArcadeRun(2000000, WeaponKindFormation, DifficultyOriginal, 4);
                }
                if (s == SceneResult && frame == 10) sayHeldAndWait(saidHeld);
                return s == SceneResult && frame == 40 ? kShot : 0;
            },
            [&](long pump) {
                const long ranking = FirstPumpOf(SceneRanking);
                return (ranking > 0 && pump > ranking + 30) || pump > 400;
            });
        if (!saidHeld) asked.Write(&kNeverAsked, sizeof kNeverAsked);
        return HasHeldRankingSteps();
    });
    // Each copy says whether its step was held up, once it has asked it.
    for (CopyPipe* go : {c.resetFirst ? &goReset : &goRun, c.resetFirst ? &goRun : &goReset}) {
        go->Send();
        int32_t held = 0;
        ASSERT_TRUE(asked.Read(&held, sizeof held));
        EXPECT_EQ(held, 1);
    }
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(WithResult(DifficultyOriginal, 1, 9000000, 0, 6)));
    LetGo();
    letGo.Send(2);
    EXPECT_EQ(WaitForCopy(resetter), 0) << "the reset still held at the end";
    EXPECT_EQ(WaitForCopy(runner), 0) << "the run still held at the end";

    const ScoreTable expected =
        c.resetFirst ? WithResult(DifficultyOriginal, 1, 2000000, 1, 4) : DefaultScoreTable();
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected));
    EXPECT_EQ(LeftBehind(), "");
}

INSTANTIATE_TEST_SUITE_P(Order, HeldOrderTest,
                         ::testing::Values(OrderCase{"AResultFinishedAfterAHeldResetStays", true},
                                           OrderCase{"AResultFinishedBeforeAHeldResetGoesWithIt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptStepTest : public RecordHeldTest {
protected:
    // A copy whose step the folder held up, which then ends: its step kept.
    void KeepFromAnotherCopy(RankingStepKind kind, int32_t score) {
        const pid_t copy = StartCopy([&] {
            int32_t rank = 0;
            const int asked = kind == RankingStepReset
                                  ? ResetScoreFile()
                                  : EnterRankingResult(DifficultyOriginal, score, 0, 2, rank);
            return asked == kRecordHeldUp ? 0 : 1;
        });
        ASSERT_EQ(WaitForCopy(copy), 0);
    }
};

// Two results kept by copies that have ended, and a copy entering them
// with a result of its own that dies just before its n-th rename or removal
// of a file, for every n until it no longer dies. The next copy finishes
// what it left: the kept results are in once each, and its own result is
// in once if it died after its entry's note was on the disk (its first
// change), else not at all.
TEST_F(KeptStepTest, ACopyDyingAnywhereInAnEntryNeitherLosesNorDoublesAStep) {
    int crashes = 0;
    for (long n = 1; n < 30; ++n) {
        for (const char* name : {"score.dat", "score.dat.entering"}) std::filesystem::remove(name);
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".held" || entry.path().extension() == ".tmp")
                std::filesystem::remove(entry.path());
        ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
        Hold();
        KeepFromAnotherCopy(RankingStepResult, 300000);
        KeepFromAnotherCopy(RankingStepResult, 200000);
        LetGo();

        const pid_t dying = StartCopy([&] {
            platformSeams.fileChanges = 0;
            platformSeams.endAtFileChange = n;
            int32_t rank = 0;
            return EnterRankingResult(DifficultyOriginal, 250000, 1, 3, rank) == 0 && rank == 2 ? 0 : 1;
        });
        const int ended = WaitForCopy(dying);
        ASSERT_TRUE(ended == 0 || ended == kEndedAtFileChange) << "n " << n << ": " << ended;

        // The next copy's start: the clean-up, then its first ranking step.
        RemoveLeftoverSaves();
        ScoreTable table{};
        ASSERT_EQ(LoadScoreTable(table), 0);
        ScoreTable expected = WithResult(DifficultyOriginal, 1, 300000, 0, 2);
        if (ended == 0 || n > 1) expected = PutAt(expected, DifficultyOriginal, 2, 250000, 1, 3);
        expected = PutAt(expected, DifficultyOriginal, ended == 0 || n > 1 ? 3 : 2, 200000, 0, 2);
        EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(expected)) << "died before change " << n;
        EXPECT_EQ(LeftBehind(), "") << "died before change " << n;
        if (ended == 0) break;
        crashes += 1;
    }
    // The note, two kept files, score.dat and the note again.
    EXPECT_EQ(crashes, 5);
}

// Copy A's RESET RANKING is being kept (its file made, the reset asked, the
// text not yet written: A is stopped there), and copy C's result, asked
// after, is already kept. A step taken now must not enter C's result ahead
// of the reset it has not seen yet: it waits until A's file is there, and
// then both go in, the reset first.
TEST_F(KeptStepTest, AStepStillBeingKeptHoldsBackTheStepsAskedAfterIt) {
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(WithResult(DifficultyOriginal, 1, 9000000, 0, 6))));
    Hold();
    CopyPipe keeping, goOn;
    const pid_t resetter = StartCopy([&] {
        bool stopped = false;
        platformSeams.onNewFileText = [&] {
            stopped = true;
            keeping.Send();
            goOn.Wait();
        };
        const int asked = ResetScoreFile();
        if (!stopped) keeping.Send();  // the test fails, not hangs
        return asked == kRecordHeldUp && stopped ? 0 : 1;
    });
    ASSERT_TRUE(keeping.Wait());
    KeepFromAnotherCopy(RankingStepResult, 2000000);
    LetGo();

    const std::string before = ReadTextFile("score.dat");
    ScoreTable table{};
    ASSERT_EQ(LoadScoreTable(table), 0);
    EXPECT_EQ(ReadTextFile("score.dat"), before) << "a step went in ahead of one asked before it";
    EXPECT_EQ(table.lists[DifficultyOriginal].scores[0], 9000000);

    goOn.Send();
    ASSERT_EQ(WaitForCopy(resetter), 0);
    ASSERT_EQ(LoadScoreTable(table), 0);
    EXPECT_EQ(ReadTextFile("score.dat"), ScoreFileText(WithResult(DifficultyOriginal, 1, 2000000, 0, 2)));
    EXPECT_EQ(LeftBehind(), "");
}

// What ended copies left: a kept result, an unfinished entry's note and a
// half-made save. The start-up's clean-up removes only the last; the start
// then enters the other two.
TEST_F(KeptStepTest, TheStartKeepsAndEntersWhatEndedCopiesKept) {
    ASSERT_TRUE(WriteTextFile("score.dat", ScoreFileText(DefaultScoreTable())));
    Hold();
    KeepFromAnotherCopy(RankingStepResult, 400000);
    LetGo();
    // The note of an entry whose copy died after writing it: a HELL result
    // of 500000 was going in, and nothing else.
    ASSERT_TRUE(WriteTextFile("score.dat.entering",
                              "0 " + ScoreFileText(WithResult(DifficultyHell, 1, 500000, 1, 5))));
    const pid_t ended = StartCopy([] { return 0; });
    ASSERT_EQ(WaitForCopy(ended), 0);
    const std::string halfMade = "score.dat." + std::to_string(ended) + "-0123abcd.tmp";
    ASSERT_TRUE(WriteTextFile(halfMade, "1 2 3"));
    const std::string kept = KeptStepFiles();
    ASSERT_NE(kept, "");

    RemoveLeftoverSaves();
    EXPECT_EQ(KeptStepFiles(), kept);
    EXPECT_TRUE(FileExists("score.dat.entering"));
    EXPECT_FALSE(FileExists(halfMade));

    ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 1 100 1 0 0 "));
    RunFrom(SceneReset, [](int32_t, int) { return 0; }, [](long pump) { return pump > 2; });
    EXPECT_EQ(ReadTextFile("score.dat"),
              ScoreFileText(PutAt(WithResult(DifficultyHell, 1, 500000, 1, 5), DifficultyOriginal, 1, 400000, 0, 2)));
    EXPECT_EQ(LeftBehind(), "");
}

}  // namespace
