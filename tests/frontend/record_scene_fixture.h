// The record screens run headless from a chosen scene (or from the title)
// with the stand-in pictures of the menu runs, plus stand-ins for the
// ranking backdrop, the GAME OVER picture, the ending figure and the ship
// and bullet sheets of every colour, and a Replay folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/score_file.h"
#include "menu_run_fixture.h"

class RecordSceneTest : public MenuRunTest {
protected:
    void SetUp() override;

    // Runs WinMain with `scene` set to start (SceneReset: from the title),
    // until stop. input(scene, frame) gets the scene's own frame count: 0 at
    // the first pump of the scene's own loop, -1 at the scene loop's pump
    // before it.
    int RunFrom(int32_t start, const std::function<int32_t(int32_t scene, int frame)>& input,
                const std::function<bool(long pump)>& stop, long maxPumps = 6000);

    // When set, only the frames of the pumps it picks record their draws:
    // long runs stay quick.
    std::function<bool(long pump)> recordDrawsAt;

    // The pump at which frame `frame` of the first visit to the scene at or
    // after `from` began; -1 when there was none.
    long PumpOfFrame(int32_t value, int frame, long from = 1) const;

private:
    std::vector<int> ownFrames;  // by pump - 1
};

// score.dat as the game writes it.
std::string ScoreFileText(const ScoreTable& table);
ScoreTable DefaultScoreTable();

// A replay file of `frames` input words (the rest 0) and a trailer.
struct ReplayTrailer {
    int32_t score = 123450;
    int32_t stage = 3;
    int32_t difficulty = 1;
    int32_t weapon = 0;
    int32_t autoGuard = 1;
    int32_t buttons[3] = {16, 32, 64};
    int32_t colors[2] = {0, 0};
    int32_t misses = 2;
    int32_t dateTime[6] = {2024, 3, 5, 14, 7, 9};
    int32_t training = 0;
};
std::string ReplayFileText(const ReplayTrailer& trailer, int32_t firstInput = 0);
