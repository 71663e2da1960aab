// The input word of each frame of play: decoded with the player's own
// buttons or the replay's, recorded while live, and read back in playback.
#include <gtest/gtest.h>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "support/player_fixture.h"

namespace {

// One row of the decode table: the raw input word, the shot, bomb and full-auto masks in force,
// and the seven flags that word should set. The directions come from fixed low bits: the cases
// show 0x8 as up, 0x2 as left, 0x4 as right and 0x1 as down.
struct DecodeCase {
    const char* name;
    int32_t word;
    int32_t shotMask, bombMask, fullAutoMask;
    int up, down, left, right, shot, bomb, fullAuto;
};

// Each row runs twice: once as a live word decoded with gameConfig, and once as a recorded word
// decoded with replayConfig. Both runs end in the same checks.
class DecodeTest : public PlayerTest, public ::testing::WithParamInterface<DecodeCase> {
protected:
    void Check() {
        const DecodeCase& c = GetParam();
        // A single call decodes one frame, so every flag below comes from the one word the test
        // set up.
        player.ReadPlayerInput();
        EXPECT_EQ(player.inputUp, c.up);
        EXPECT_EQ(player.inputDown, c.down);
        EXPECT_EQ(player.inputLeft, c.left);
        EXPECT_EQ(player.inputRight, c.right);
        EXPECT_EQ(player.inputShot, c.shot);
        EXPECT_EQ(player.inputBomb, c.bomb);
        EXPECT_EQ(player.inputFullAuto, c.fullAuto);
    }
};

TEST_P(DecodeTest, LiveWordWithTheGameConfig) {
    const DecodeCase& c = GetParam();
    gameConfig.shotButton = c.shotMask;
    gameConfig.bombButton = c.bombMask;
    gameConfig.fullAutoButton = c.fullAutoMask;
    // The mask 0x800 is part of the 0xfff word in MaskZeroNeverDown. If the live path read
    // replayConfig, that row would show shot, bomb and full-auto as down instead of zero.
    replayConfig = GameConfig{0x800, 0x800, 0x800, 0, 0, 0, 0, 0, 0};  // not read while live
    platformSeams.inputWord = c.word;
    Check();
}

TEST_P(DecodeTest, RecordedWordWithTheReplayConfig) {
    const DecodeCase& c = GetParam();
    replayPlayback = 1;
    replayConfig.shotButton = c.shotMask;
    replayConfig.bombButton = c.bombMask;
    replayConfig.fullAutoButton = c.fullAutoMask;
    // The mask 0xff0 covers every button bit in the table. A decode through gameConfig would turn
    // the expected zeros into ones.
    gameConfig = GameConfig{0xff0, 0xff0, 0xff0, 0, 0, 0, 0, 0, 0};  // the live settings play no part
    // Index 4321 is away from 0, so the word has to be fetched at frameIndex and not from the
    // start of the record.
    currentReplay.frameIndex = 4321;
    currentReplay.inputs[4321] = c.word;
    // A pad word of 0xfff would set all four directions. The Nothing row expects none, which shows
    // the pad is not read.
    platformSeams.inputWord = 0xfff;  // nor does the live pad
    Check();
}

// A button is down when its mask and the word share any bit. In AnyBitOfAWideMask, 0x200 & 0x300
// is nonzero, so shot is down. In SwappedButtons, 0x14 hits the bomb mask 0x10 and the right bit
// 0x4. A zero mask can never match, so with 0xfff only the four directions come out.
INSTANTIATE_TEST_SUITE_P(
    Words, DecodeTest,
    ::testing::Values(DecodeCase{"Nothing", 0, 0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0, 0},
                      DecodeCase{"Directions", 0xf, 0x10, 0x20, 0x40, 1, 1, 1, 1, 0, 0, 0},
                      DecodeCase{"UpLeft", 0xa, 0x10, 0x20, 0x40, 1, 0, 1, 0, 0, 0, 0},
                      DecodeCase{"DefaultButtons", 0x70, 0x10, 0x20, 0x40, 0, 0, 0, 0, 1, 1, 1},
                      DecodeCase{"PauseIsNotDecoded", 0x80, 0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0, 0},
                      DecodeCase{"SwappedButtons", 0x14, 0x20, 0x10, 0x800, 0, 0, 0, 1, 0, 1, 0},
                      DecodeCase{"AnyBitOfAWideMask", 0x200, 0x300, 0x20, 0x40, 0, 0, 0, 0, 1, 0, 0},
                      DecodeCase{"MaskZeroNeverDown", 0xfff, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0},
                      DecodeCase{"EscAndSpaceBitsAreNoButtons", 0x3000, 0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The word 0xabc also holds bits that no mask or direction reads. Recording keeps them anyway,
// then moves frameIndex one on.
TEST_F(PlayerTest, LivePlayRecordsTheWholeWordAtTheFrameIndex) {
    currentReplay.frameIndex = 7;
    platformSeams.inputWord = 0xabc;
    player.ReadPlayerInput();
    EXPECT_EQ(currentReplay.inputs[7], 0xabc);  // unused buttons too
    EXPECT_EQ(currentReplay.frameIndex, 8);
}

// The first frame stores 0x11 at index 0. After pauseUsed is set, five more frames advance
// frameIndex to 6 but leave slots 1 to 5 at zero. The live word 0x24 is still decoded, and its 0x4
// bit gives right.
TEST_F(PlayerTest, NothingIsRecordedAfterAPauseButTheFramesCountOn) {
    platformSeams.inputWord = 0x11;
    player.ReadPlayerInput();
    pauseUsed = 1;
    platformSeams.inputWord = 0x24;
    for (int i = 0; i < 5; ++i) player.ReadPlayerInput();
    EXPECT_EQ(currentReplay.frameIndex, 6);
    EXPECT_EQ(currentReplay.inputs[0], 0x11);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(currentReplay.inputs[i], 0) << i;
    EXPECT_EQ(player.inputRight, 1);  // the ship still obeys the pad
}

// The stored 0x8 decodes as up under the default replay masks. The pad's 0x11 would have set shot.
// The record stays as it was, yet frameIndex still advances.
TEST_F(PlayerTest, PlaybackNeitherRecordsNorReadsThePad) {
    replayPlayback = 1;
    replayConfig = kDefaultConfig;
    currentReplay.inputs[0] = 0x8;
    platformSeams.inputWord = 0x11;
    player.ReadPlayerInput();
    EXPECT_EQ(currentReplay.inputs[0], 0x8);
    EXPECT_EQ(player.inputUp, 1);
    EXPECT_EQ(player.inputShot, 0);
    EXPECT_EQ(currentReplay.frameIndex, 1);
}

// Runs past the 200000 stored words keep counting, record nothing and play back as 0.
struct LongRunCase {
    // The frame index before the single ReadPlayerInput call.
    int32_t frameIndex;
    // Nonzero runs the frame as playback from the record; zero runs it live from the pad.
    int32_t playback;
    int32_t storedAt;  // index expected to hold the word; -1 none
    int32_t up;
};

class LongRunTest : public PlayerTest, public ::testing::WithParamInterface<LongRunCase> {};

TEST_P(LongRunTest, StopsAtTheEndOfTheRecord) {
    const LongRunCase& c = GetParam();
    replayPlayback = c.playback;
    replayConfig = kDefaultConfig;
    // The last stored slot holds up only in playback. A playback read there gives up, while a read
    // past the end gives 0.
    currentReplay.inputs[kReplayInputCount - 1] = c.playback ? 0x8 : 0;
    // The field is cleared so that any nonzero value after the call shows a stray write.
    currentReplay.replayScore = 0;
    currentReplay.frameIndex = c.frameIndex;
    platformSeams.inputWord = 0x8;
    player.ReadPlayerInput();
    EXPECT_EQ(player.inputUp, c.up);
    EXPECT_EQ(currentReplay.frameIndex, c.frameIndex + 1);
    if (c.storedAt >= 0) {
        EXPECT_EQ(currentReplay.inputs[c.storedAt], 0x8);
    }
    EXPECT_EQ(currentReplay.replayScore, 0);  // nothing written past the words
}

// Live at 199999, the pad word is stored in the last slot. Live at 200000 or 250000, up still
// comes from the pad but nothing is stored. In playback, 199999 reads the last slot as up, while
// 200000 and 300000 read 0, so up is off.
INSTANTIATE_TEST_SUITE_P(Frames, LongRunTest,
                         ::testing::Values(LongRunCase{199999, 0, 199999, 1}, LongRunCase{200000, 0, -1, 1},
                                           LongRunCase{250000, 0, -1, 1}, LongRunCase{199999, 1, -1, 1},
                                           LongRunCase{200000, 1, -1, 0}, LongRunCase{300000, 1, -1, 0}));

// The first argument is the word and the second the index. The indices kReplayInputCount and -1
// are both dropped, and only index 0 takes its word.
TEST_F(PlayerTest, RecordIgnoresFramesOutsideTheRecord) {
    player.RecordPlayerInput(5, kReplayInputCount);
    player.RecordPlayerInput(5, -1);
    player.RecordPlayerInput(9, 0);
    EXPECT_EQ(currentReplay.inputs[0], 9);
    EXPECT_EQ(currentReplay.replayScore, 0);
}

// The fly-in reads nothing: the first word of a run is that of its first
// frame in play, and frozen frames (no UpdatePlayer) read nothing either.
TEST_F(PlayerTest, FlyInFramesAreNotFramesOfPlay) {
    // Resetting the stage and clearing entered starts the fly-in. The loop is capped at 100 frames
    // so a fly-in that never ends fails the test instead of hanging.
    player.ResetPlayerForStage();
    player.entered = 0;
    platformSeams.inputWord = 0x1;
    int flyIn = 0;
    while (player.entered == 0 && flyIn < 100) {
        player.UpdatePlayer();
        ++flyIn;
    }
    // The frame that ends the fly-in already plays.
    EXPECT_EQ(currentReplay.frameIndex, 1);
    // Each of the four frames of play adds exactly one word, taking the index from 1 to 5.
    Steps(4, 0x1);
    EXPECT_EQ(currentReplay.frameIndex, 5);
}

}  // namespace
