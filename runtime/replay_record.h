// The record of a run: one input word per frame of play, and the trailer
// that describes the run.
#pragma once

#include <cstdint>

constexpr int32_t kReplayInputCount = 200000;
constexpr int kReplaySlotCount = 12;
constexpr int kReplayTrailerCount = 18;

struct ReplayRecord {
    int32_t frameIndex;  // frames of play so far; not stored in the file
    int32_t inputs[kReplayInputCount];
    int32_t replayScore;
    int32_t replayStage;
    int32_t replayDifficulty;
    int32_t replayWeapon;
    int32_t replayAutoGuard;
    int32_t replayShotButton, replayBombButton, replayFullAutoButton;
    int32_t replayPlayerColor, replayBulletColor;
    int32_t replayMisses;
    int32_t replayDateTime[6];
    int32_t replayTraining;
};

extern ReplayRecord currentReplay;
extern ReplayRecord replaySlots[kReplaySlotCount];
