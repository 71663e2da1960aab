// The record screens while another copy of the game holds the records'
// folder: the test holds it itself (each lock is a holder of its own), or a
// child copy does. What such tests share: the run RESULT is entered with,
// the ranking a result makes, and the longest gap between two frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "record_scene_fixture.h"

// A frame in which the game stands frozen: far longer than any frame of the
// game, even on a machine loaded many times past its cores, and shorter
// than a wait on the lock, which the old saves gave ten seconds a step. A
// wait for the lock itself would never end: this process holds the folder
// until a later frame.
constexpr long kSlowFrameMilliseconds = 5000;

// The longest gap between two pumps of a run.
class FrameGaps {
public:
    void Pump();
    long longest = 0;
    long pumps = 0;

private:
    std::chrono::steady_clock::time_point last{};
};

// The arcade run RESULT is entered with, continued once (so no save is offered).
void FinishArcadeRun(int32_t score, int32_t weapon, int32_t difficulty, int32_t stage);

// The default ranking with one result at `rank` of its difficulty, the rows below moved down.
ScoreTable WithResult(int32_t difficulty, int rank, int32_t score, int32_t weapon, int32_t stage);
// A table with one more result put in at `rank`, the rows below moved down.
ScoreTable PutAt(ScoreTable table, int32_t difficulty, int rank, int32_t score, int32_t weapon, int32_t stage);

class RecordHeldTest : public RecordSceneTest {
protected:
    void TearDown() override;
    void Hold();
    void LetGo();
    int held = -1;
};

// The files of the ranking's held steps in the working folder, joined by blanks.
std::string KeptStepFiles();
