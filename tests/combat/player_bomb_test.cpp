// The bomb: when it is refused, its missile fans, its burst, how long it
// runs, its cancel and invincibility, and a held BOMB chaining bombs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "combat/bullet_cancels.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_flow.h"
#include "platform/headless.h"
#include "runtime/game_math.h"
#include "runtime/input.h"
#include "runtime/sound.h"
#include "support/combat_fixture.h"

namespace {

constexpr int32_t kBombButton = 0x20;  // the default BOMB

// Frame plays one step: the ship is updated with the given input, then the shots. It returns
// copies of the shots whose slots turned active during the ship's step, read before the shot
// update moves or removes them.
class PlayerBombTest : public CombatTest {
protected:
    // One frame of play: the ship's step, then the shots fly and leave the
    // field as they do in the scene. Returns the shots the ship spawned.
    std::vector<PlayerShot> Frame(int32_t word) {
        std::vector<int> wasActive(kPlayerShotPoolSize);
        for (int i = 0; i < kPlayerShotPoolSize; ++i) wasActive[i] = playerShotPool[i].active;
        platformSeams.inputWord = word;
        player.UpdatePlayer();
        std::vector<PlayerShot> spawned;
        for (int i = 0; i < kPlayerShotPoolSize; ++i)
            if (!wasActive[i] && playerShotPool[i].active) spawned.push_back(playerShotPool[i]);
        UpdatePlayerShots();
        return spawned;
    }
};

struct RefusalCase {
    const char* name;
    int32_t alive, bombCooldown, respawnTimer, entered, stageClear, bombActive, bombs, inputBomb;
    bool starts;
};

class BombRefusalTest : public PlayerBombTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case blocks the bomb with one condition. A bomb that starts takes one bomb, adds one bomb
// cancel of 300, gives 360 frames of invincibility and restarts the sweep from 0; a refused bomb
// changes none of these.
TEST_P(BombRefusalTest, StartsOnlyWhenEverythingAllows) {
    const RefusalCase& c = GetParam();
    player.alive = c.alive;
    player.bombCooldown = c.bombCooldown;
    player.respawnTimer = c.respawnTimer;
    player.entered = c.entered;
    stageClearPanel.stageClear = c.stageClear;
    player.bombActive = c.bombActive;
    player.bombs = c.bombs;
    player.inputBomb = c.inputBomb;
    // The sweep is preset to 4 so that restarting it at 0 is visible.
    player.sweepCounter = 4;
    player.TriggerPlayerBomb();
    EXPECT_EQ(player.bombs, c.starts ? c.bombs - 1 : c.bombs);
    EXPECT_EQ(CountLiveCancels(BulletCancelKindBomb, 300), c.starts ? 1 : 0);
    EXPECT_EQ(player.invincibleTimer, c.starts ? 360 : 0);
    if (c.starts) {
        EXPECT_EQ(player.bombActive, 1);
        EXPECT_EQ(player.sweepCounter, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, BombRefusalTest,
    ::testing::Values(RefusalCase{"Allowed", 1, 0, 0, 1, 0, 0, 3, 1, true},
                      RefusalCase{"NotPressed", 1, 0, 0, 1, 0, 0, 3, 0, false},
                      RefusalCase{"NoBombs", 1, 0, 0, 1, 0, 0, 0, 1, false},
                      RefusalCase{"MissSequence", 0, 0, 40, 1, 0, 0, 3, 1, false},
                      RefusalCase{"Reappearing", 1, 0, 10, 1, 0, 0, 3, 1, false},
                      RefusalCase{"FlyIn", 1, 0, 0, 0, 0, 0, 3, 1, false},
                      RefusalCase{"StageClear", 1, 0, 0, 1, 1, 0, 3, 1, false},
                      RefusalCase{"AfterAGuard", 1, 2, 0, 1, 0, 0, 3, 1, false},
                      // The cooldown counts down first: its last frame lets the bomb go.
                      RefusalCase{"LastCooldownFrame", 1, 1, 0, 1, 0, 0, 3, 1, true},
                      RefusalCase{"AlreadyBombing", 1, 0, 0, 1, 0, 1, 3, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SequenceCase {
    // The frame numbers count the trigger frame as 1.
    int32_t startTimer;  // the volley cadence the bomb starts from
    int firstLaunchFrame, burstFrame, lastFrame;  // frames counted from the trigger's, 1
};

class BombSequenceTest : public PlayerBombTest, public ::testing::WithParamInterface<SequenceCase> {};

// After the trigger frame the bomb fires 57 launches of 14 missiles and a single burst of 260
// shots, one blast sound, then ends. Each step of the starting timer moves the first launch, the
// burst and the end one frame earlier. lastFrame is the frame on which the bomb switched off.
TEST_P(BombSequenceTest, FiftySevenLaunchesOneBurstAndTheEndAfterFrame229) {
    const SequenceCase& c = GetParam();
    player.shotTimer = c.startTimer;
    int launches = 0, missiles = 0, bursts = 0;
    int firstLaunch = 0, burstFrame = 0, lastFrame = 0;
    Frame(kBombButton);
    ASSERT_EQ(player.bombActive, 1);
    // The bomb is checked before each frame, so the loop stops right after the frame that ended
    // it.
    for (int frame = 2; frame <= 300 && player.bombActive == 1; ++frame) {
        std::vector<PlayerShot> spawned = Frame(0);
        int m = 0, b = 0;
        for (const PlayerShot& shot : spawned) {
            m += shot.shotKind == PlayerShotKindBombMissile;
            b += shot.shotKind == PlayerShotKindBombBurst;
        }
        if (m > 0) {
            EXPECT_EQ(m, 14) << "frame " << frame;
            launches += 1;
            if (firstLaunch == 0) firstLaunch = frame;
        }
        if (b > 0) {
            EXPECT_EQ(burstFrame, 0) << "a second burst on frame " << frame;
            burstFrame = frame;
        }
        missiles += m;
        bursts += b;
        lastFrame = frame;
    }
    EXPECT_EQ(launches, 57);
    EXPECT_EQ(missiles, 57 * 14);
    EXPECT_EQ(bursts, 260);
    EXPECT_EQ(firstLaunch, c.firstLaunchFrame);
    EXPECT_EQ(burstFrame, c.burstFrame);
    EXPECT_EQ(lastFrame, c.lastFrame);
    EXPECT_EQ(CountSoundPlays(SoundEffectBombLaunch), 57);
    EXPECT_EQ(CountSoundPlays(SoundEffectBombBlast), 1);
    EXPECT_EQ(player.bombActive, 0);
    // The volley timer, hold and sweep are all cleared when the bomb ends.
    EXPECT_EQ(player.shotTimer, 0);
    EXPECT_EQ(player.shotHold, 0);
    EXPECT_EQ(player.sweepCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Cadences, BombSequenceTest,
                         ::testing::Values(SequenceCase{0, 32, 222, 231}, SequenceCase{1, 31, 221, 230},
                                           SequenceCase{2, 30, 220, 229}));

// Seven pairs of missiles mirror each other at 10-degree steps, 300 − 10i on the left and 240 +
// 10i on the right. All of them are offset by 20 × sin of the sweep. The sweep counter is 2 at the
// first launch and 4 at the next, so the sway advances by 2 per launch.
TEST_F(PlayerBombTest, TheMissileFansCrossAndSwayWithTheSweep) {
    Frame(kBombButton);
    std::vector<PlayerShot> launch;
    for (int frame = 2; launch.empty(); ++frame) launch = Frame(0);
    ASSERT_EQ(launch.size(), 14u);
    EXPECT_EQ(player.sweepCounter, 2);
    // Ship centre (320, 400): the muzzles are 16 px to either side and 24 px up.
    for (int i = 0; i < 7; ++i) {
        const PlayerShot& left = launch[2 * i];
        const PlayerShot& right = launch[2 * i + 1];
        EXPECT_DOUBLE_EQ(left.posX + left.width / 2, 304);
        EXPECT_DOUBLE_EQ(right.posX + right.width / 2, 336);
        EXPECT_DOUBLE_EQ(left.posY + left.height / 2, 376);
        EXPECT_DOUBLE_EQ(left.flightAngle, 300 - 10 * i + 20 * GetSinDegrees(2)) << i;
        EXPECT_DOUBLE_EQ(right.flightAngle, 240 + 10 * i + 20 * GetSinDegrees(-2)) << i;
        EXPECT_EQ(left.flightSpeed, 15);
    }
    // The next launch sways further.
    std::vector<PlayerShot> next;
    while (next.empty()) next = Frame(0);
    EXPECT_DOUBLE_EQ(next[0].flightAngle, 300 + 20 * GetSinDegrees(4));
}

// Offsets −54 to 54 in steps of 9 give 13 directions, times 10 speeds from 4 to 13, from each
// muzzle: 130 per side, 260 in all. Both sides are sorted so only the set of angle and speed pairs
// is compared, not their order.
TEST_F(PlayerBombTest, TheBurstFansThirteenDirectionsAtTenSpeedsFromBothMuzzles) {
    Frame(kBombButton);
    std::vector<PlayerShot> burst;
    for (int frame = 2; frame <= 300 && burst.empty(); ++frame)
        for (const PlayerShot& shot : Frame(0))
            if (shot.shotKind == PlayerShotKindBombBurst) burst.push_back(shot);
    std::vector<std::pair<double, double>> left, right, wantLeft, wantRight;
    for (const PlayerShot& shot : burst)
        (shot.posX + shot.width / 2 < 320 ? left : right).push_back({shot.flightAngle, shot.flightSpeed});
    for (int offset = -54; offset <= 54; offset += 9)
        for (int i = 0; i < 10; ++i) {
            wantLeft.push_back({300.0 + offset, 4.0 + i});
            wantRight.push_back({240.0 + offset, 4.0 + i});
        }
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    std::sort(wantLeft.begin(), wantLeft.end());
    std::sort(wantRight.begin(), wantRight.end());
    EXPECT_EQ(left, wantLeft);
    EXPECT_EQ(right, wantRight);
}

// With BOMB held, the first bomb starts on frame 1, leaving 2 bombs. On frame 231, the frame it
// ends, the next one starts at once, leaving 1, so bombActive is never seen at 0.
TEST_F(PlayerBombTest, AHeldBombStartsTheNextOnTheFrameThePreviousEnds) {
    player.bombs = 3;
    for (int frame = 1; frame <= 240; ++frame) {
        Frame(kBombButton);
        EXPECT_EQ(player.bombActive, 1) << "frame " << frame;
        EXPECT_EQ(player.bombs, frame < 231 ? 2 : 1) << "frame " << frame;
    }
}

// Holding the input from frame 2 to 29 spawns no shots. The ship moves at 2 px a frame in slow
// mode, so 28 frames move it 56 px.
TEST_F(PlayerBombTest, TheShipFiresNoVolleysAndFliesSlowWhileBombing) {
    Frame(kBombButton);
    const double x = player.posX;
    for (int frame = 2; frame <= 29; ++frame)
        EXPECT_TRUE(Frame(0x10 | InputBitRight).empty()) << "frame " << frame;
    EXPECT_EQ(player.slowMode, 1);
    EXPECT_DOUBLE_EQ(player.posX, x + 28 * 2.0);
}

}  // namespace
