// The in-game scene run headless: a new game on ORIGINAL, stage 1, with
// scripted input and every sound call recorded.
#pragma once

#include <functional>

#include "support/headless_game.h"

class GameSceneTest : public WorkFolderTest {
protected:
    void SetUp() override;

    // Runs RunGameScene for `frames` passes of its loop, then closes the
    // window. perFrame(frame) runs at the start of each frame (frame 1 first),
    // before the timeline: set platformSeams.inputWord there. Returns the
    // number of frames that ran (fewer when the scene left on its own).
    int RunGameFrames(int frames, const std::function<void(int frame)>& perFrame = {});

    // Number of recorded music starts so far.
    int CountMusicStarts() const;
};
