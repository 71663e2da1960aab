// The ranking's steps (a result, a reset) that a copy of the game could not
// take while another copy held the record folder. Each is kept in a small
// file of its own beside score.dat, "score.dat.<process>-<number>.held",
// until a copy that has the folder enters it: a copy that quits, or is
// killed, loses none. The files hold when each step was asked, and the
// steps of every copy are entered in that order.
//
// An entry is made whole across a crash at any moment by a note of it,
// "score.dat.entering", written before anything else: the steps it enters
// and the whole of the score.dat they make. Only after the note is on disk
// are the steps' files removed and score.dat written, and only then is the
// note removed. A copy that finds a note finishes it before anything else
// (FinishInterruptedEntry): the note's removals and its score.dat are the
// same however often they are made, so no step is lost, and none entered
// twice, wherever the crash came. score.dat itself keeps its 120 numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kScoreFile = "score.dat";

enum RankingStepKind : int32_t {
    RankingStepNone = 0,
    RankingStepResult = 1,  // an ARCADE run, to be sorted in
    RankingStepReset = 2,   // RESET RANKING: the default ranking, over every result before it
};

struct RankingStep {
    int32_t kind = RankingStepNone;
    int32_t difficulty = 0, score = 0, weapon = 0, stage = 0;
};

// A step with when it was asked (GetWallClockNanoseconds) and, once it is
// kept, the process and number its file is named by (process 0: not kept).
struct AskedStep {
    int64_t askedAt = 0;
    int32_t process = 0, number = 0;
    RankingStep step;
};

// Now, on the clock steps are ordered by; later with every call in one process.
int64_t AskNow();

// The step kept in a file of its own, asked when the file has been begun:
// 0 with *kept set, or -1 when the file could not be written.
int KeepRankingStep(const RankingStep& step, AskedStep* kept);

// The rest only by a copy that holds the folder.

// An entry that a copy ended in the middle of, finished. 0, or -1 while
// score.dat cannot be written (the note is left for a later step).
int FinishInterruptedEntry();

// The kept steps of every copy, oldest first: those that may be entered
// now, and those that wait. A step may be entered only when no step asked
// before it can still appear: every step that is not among `ready` (kept,
// or being kept now by another copy) was asked at readyBefore or later.
struct KeptSteps {
    std::vector<AskedStep> ready;
    std::vector<AskedStep> waiting;
    int64_t readyBefore = 0;
};
int FindKeptSteps(KeptSteps* found);
// 1 when a step is kept, or an entry was left unfinished.
int HasKeptSteps();

// The steps entered, score.dat then holding scoreText: 0; -1 with the steps
// still kept when the note could not be written, or with the note left to
// finish when score.dat could not be. A score.dat that is not to be written
// (a link, a file the game may not read or write) keeps what it holds: the
// steps are dropped, as a result is when score.dat cannot be written.
int EnterKeptSteps(const std::vector<AskedStep>& entered, const std::string& scoreText);
// The kept steps' files removed, nothing entered.
int DropKeptSteps(const std::vector<AskedStep>& steps);

// score.dat written with the text, saying once when it is a link.
int WriteScoreText(const std::string& text);
