// A boss or mid-boss under test: the one-enemy fixture, plus stand-in sound
// handles so every effect it plays is recorded, and a log of where the body
// was and what it played after each update.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "support/behavior_fixture.h"

class BossBehaviorTest : public BehaviorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Spawns at playfield (x, y) and follows that enemy.
    Enemy& SpawnBoss(double x, double y, int32_t type);
    // n updates, one by one, logging the followed body after each.
    void Run(int n);
    // n frames in which step stands in for the enemy updates (a shared piece
    // of boss behaviour tested alone), logged like updates.
    void RunSteps(int n, const std::function<void(Enemy&)>& step);
    // Updates until the predicate holds after one, at most `limit`; returns
    // the update (counted as updatesRun counts) it held on, or -1.
    template <typename Predicate>
    int RunUntil(Predicate holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            Run(1);
            if (holds()) return updatesRun;
        }
        return -1;
    }

    struct BodyRecord {
        double centerX, centerY;
        double posX, posY;
        int32_t phase, moveState;
    };
    // After update u (1-based, counted as updatesRun counts).
    const BodyRecord& BodyAfter(int update) const { return bodies.at(update - 1); }

    // The updates on which a sound-effect slot was played, in order (an
    // update twice when it played twice).
    std::vector<int> SoundUpdates(int32_t slot) const;
    // The updates on which the music was stopped.
    std::vector<int> MusicStopUpdates() const;

    // Effects of a kind logged on the updates first to last, both included.
    int CountEffects(int32_t kind, int firstUpdate, int lastUpdate) const;
    // What is live in the item pool (of one kind, or of any with -1) and
    // among the bullet cancels now.
    int CountLiveItems(int32_t kind = -1) const;
    // A cancel of frames frames left, or any with -1.
    int CountLiveCancels(int32_t frames = -1) const;
    // The scattered explosions of a death sequence whose phase timer 0 ran
    // on update t0: count of them of kind, on its even frames up to lastT,
    // at speed, within spreadX and spreadY of the centre, each drawing
    // x, x, y, y and its angle from the random sequence and nothing else
    // drawn meanwhile (the logs cleared before t0).
    void ExpectDeathScatter(int t0, int32_t kind, int count, int lastT, double speed, int32_t spreadX,
                            int32_t spreadY) const;
    // A still player shot centred on (x, y), with its hit box, for the next
    // update's collisions; returns its slot or -1.
    int PlaceStillShot(double x, double y);

    Enemy* body = nullptr;

private:
    struct SoundRecord {
        int update;
        int op;
        int handle;
    };
    void CaptureSounds();
    std::vector<BodyRecord> bodies;
    std::vector<SoundRecord> soundLog;
    std::vector<int32_t> savedHandles;
};
