// The in-game scene driven headless: its run set-up, frame order, freeze,
// slow-down and the restore after a playback.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/game_scene.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"
#include "runtime/picture_sheets.h"
#include "runtime/scene.h"
#include "support/game_scene_fixture.h"
#include "support/picture_files.h"
#include "support/state_hash.h"

namespace {

// Own suite name for the frame tests; all set-up comes from GameSceneTest.
class GameSceneFrameTest : public GameSceneTest {};

// The callback samples stageFrame once per frame. 181 zeros, then 1 on frame 182 and 19 on frame
// 200 (200 − 181), mean the stage timeline only starts counting once the intro is over. The intro
// counter then stays at 180 for the remaining frames.
TEST_F(GameSceneFrameTest, TimelineSeesStageFrameZeroForTheWholeIntro) {
    std::vector<int> seen;
    RunGameFrames(200, [&](int) { seen.push_back(stageState.stageFrame); });
    ASSERT_EQ(seen.size(), 200u);
    // seen is zero-based, so frame n is read from index n − 1.
    for (int frame = 1; frame <= 181; ++frame) EXPECT_EQ(seen[frame - 1], 0) << "frame " << frame;
    EXPECT_EQ(seen[181], 1);   // frame 182
    EXPECT_EQ(seen[199], 19);  // frame 200
    EXPECT_EQ(stageState.introCounter, 180);
}

// The seed, replay index and stage are preset to values a fresh run would never have. The seed and
// stage checks then show the run set-up overwrites them rather than keeping them: the seed is 10
// by frame 1 and the stage is 1.
TEST_F(GameSceneFrameTest, RunSetUpSeedsTheRandomSequenceAndTheRecord) {
    randomSeed = 99;
    currentReplay.frameIndex = 500;
    stageState.stage = 4;  // an arcade run starts at stage 1 whatever was there
    int seedSeen = 0;
    RunGameFrames(1, [&](int) { seedSeen = randomSeed; });
    EXPECT_EQ(seedSeen, 10);
    EXPECT_EQ(stageState.stage, 1);
}

// One stage and the music file expected when it starts.
struct StageMusicCase {
    int stage;
    const char* file;  // nullptr: no music at the stage start
};

class StageMusicTest : public GameSceneTest, public ::testing::WithParamInterface<StageMusicCase> {};

// The callback counts music starts while frame 2 runs, so a count of 1 there means the music began
// on frame 1. A final count still at 1 after five frames means it was not restarted.
TEST_P(StageMusicTest, StartsOnTheFirstFrameOfTheStageOnly) {
    const StageMusicCase& c = GetParam();
    // Training mode keeps the chosen stage (see TrainingPowerTest). Without it an arcade run would
    // reset to stage 1 and every case would hear the stage 1 file.
    stageState.trainingMode = 1;
    stageState.stage = c.stage;
    int startsAfterFirstFrame = -1;
    RunGameFrames(5, [&](int frame) {
        if (frame == 2) startsAfterFirstFrame = CountMusicStarts();
    });
    if (c.file == nullptr) {
        EXPECT_EQ(CountMusicStarts(), 0);
        return;
    }
    EXPECT_EQ(startsAfterFirstFrame, 1);
    EXPECT_EQ(CountMusicStarts(), 1);
    // Only the most recent MusicPlay call counts, so a later play of another file would fail the
    // comparison.
    std::string last;
    for (const SoundCall& call : platformSeams.sounds)
        if (call.op == SoundOpMusicPlay) last = call.file;
    EXPECT_EQ(last, c.file);
}

// Stages 1 to 5 each have their own file; stages 8 and 10 start in silence.
INSTANTIATE_TEST_SUITE_P(Stages, StageMusicTest,
                         ::testing::Values(StageMusicCase{1, "bgm/skyblue.mid"},
                                           StageMusicCase{2, "bgm/rubber plant.mid"},
                                           StageMusicCase{3, "bgm/religion state.mid"},
                                           StageMusicCase{4, "bgm/powder snow(trance remix).mid"},
                                           StageMusicCase{5, "bgm/look for the peace 2005.mid"},
                                           StageMusicCase{10, nullptr}, StageMusicCase{8, nullptr}));

// Setting the stage and calling StartStage on frame 10, mid-scene, must start music a second time
// without a new scene, giving two starts in total.
TEST_F(GameSceneFrameTest, NextStageOfAnArcadeRunStartsItsMusicInTheSameScene) {
    RunGameFrames(20, [&](int frame) {
        if (frame == 10) {
            stageState.stage = 2;  // what the stage clear does when it leaves a stage
            stageState.StartStage();
        }
    });
    EXPECT_EQ(CountMusicStarts(), 2);
    // The latest sound call must name a file, so the second start is a real play of a file.
    EXPECT_EQ(platformSeams.sounds.back().file.empty(), false);
}

struct TrainingPowerCase {
    int stage;
    int power;
};

// Each case pairs a training stage with the power the ship must start it at.
class TrainingPowerTest : public GameSceneTest, public ::testing::WithParamInterface<TrainingPowerCase> {};

TEST_P(TrainingPowerTest, TrainingKeepsTheChosenStageAndStartsAtItsPower) {
    stageState.trainingMode = 1;
    stageState.stage = GetParam().stage;
    // Power is preset to 3 so a run that leaves it alone fails every case whose expected power
    // differs.
    player.power = 3;
    RunGameFrames(1);
    EXPECT_EQ(stageState.stage, GetParam().stage);
    EXPECT_EQ(player.power, GetParam().power);
}

// Stages 1 to 5 give power equal to the stage, and stage 10 gives 5. Stage 7 expects 3, the preset
// value, so that case cannot tell a set from an untouched power.
INSTANTIATE_TEST_SUITE_P(Stages, TrainingPowerTest,
                         ::testing::Values(TrainingPowerCase{1, 1}, TrainingPowerCase{2, 2},
                                           TrainingPowerCase{4, 4}, TrainingPowerCase{5, 5},
                                           TrainingPowerCase{10, 5}, TrainingPowerCase{7, 3}));

// After five frozen frames, neither the intro counter nor the replay index has moved. The flash's
// alpha goes 240 → 215, 5 per frame, while its frameCount stays 3, so fading does not run off the
// frame counter.
TEST_F(GameSceneFrameTest, NothingUpdatesWhileFrozenButDrawingGoesOn) {
    gameFrozen = 1;
    // A flash already fading, a piece of debris in flight.
    SpawnEffect(300, 200, EffectKindWhiteFlash, 0, 0);
    Effect& flash = effectPool[0];
    flash.frameCount = 3;
    flash.alpha = 240;
    SpawnEffect(250, 250, EffectKindDebris, 0, 4);
    Effect& debris = effectPool[1];
    debris.frameCount = 2;
    debris.scale = 1.5;
    double debrisX = debris.posX;
    RunGameFrames(5);
    EXPECT_EQ(stageState.introCounter, 0);
    EXPECT_EQ(currentReplay.frameIndex, 0);
    EXPECT_EQ(debris.posX, debrisX);  // not moved
    EXPECT_EQ(debris.scale, 1.5);     // nor shrunk: only unfrozen draws shrink it
    EXPECT_EQ(debris.frameCount, 2);
    EXPECT_EQ(flash.frameCount, 3);
    EXPECT_EQ(flash.alpha, 215);      // a flash keeps fading while the game stands still
    EXPECT_EQ(CountMusicStarts(), 0);
}

// Live bullets in the middle of the field, standing still.
void PlaceBullets(int count) {
    // Every slot is reset first so a smaller count clears earlier bullets; PlaceBullets(0) empties
    // the field.
    for (EnemyBullet& b : enemyBulletPool) b.ResetEnemyBullet();
    for (int i = 0; i < count; ++i) {
        EnemyBullet& b = enemyBulletPool[i];
        b.active = 1;
        // Rows of 50 from (250, 150), so 200 bullets fill rows y 150 to 153 and 2000 fill 40 rows.
        b.posX = 250 + i % 50;
        b.posY = 150 + i / 50;
        b.width = b.height = 16;
    }
}

// Only waits of exactly 12 are counted; any other recorded wait is ignored.
int CountSlowdownWaits() {
    int waits = 0;
    for (int wait : platformSeams.waits) waits += wait == 12;
    return waits;
}

// Bullets live on frames 1 to bulletFrames out of frames run. expectedWaits is the number of 12 ms
// waits those frames must produce.
struct SlowdownCase {
    const char* name;
    int bullets;
    int bulletFrames;  // frames the bullets stay on the field
    int frames;
    int expectedWaits;
};

class SlowdownTest : public GameSceneTest, public ::testing::WithParamInterface<SlowdownCase> {};

TEST_P(SlowdownTest, WaitsTwelveMillisecondsUnderHeavyLoad) {
    const SlowdownCase& c = GetParam();
    RunGameFrames(c.frames, [&](int frame) {
        if (frame == 1) PlaceBullets(c.bullets);
        // Clearing on frame bulletFrames + 1 ends the load. When bulletFrames equals frames this
        // never runs, so the load lasts the whole run.
        if (frame == c.bulletFrames + 1) PlaceBullets(0);
    });
    EXPECT_EQ(CountSlowdownWaits(), c.expectedWaits);
}

// 199 bullets never slow the game; 200 do. One heavy frame gives 30 waits and ten give 39, i.e.
// the heavy frames plus 29 more each time. 2000 bullets kept on give one wait per frame.
INSTANTIATE_TEST_SUITE_P(
    Loads, SlowdownTest,
    ::testing::Values(SlowdownCase{"Bullets199", 199, 100, 100, 0},
                      SlowdownCase{"Bullets200OneFrame", 200, 1, 100, 30},
                      SlowdownCase{"Bullets200TenFrames", 200, 10, 100, 39},
                      SlowdownCase{"Bullets2000Throughout", 2000, 50, 50, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// A single heavy frame would give 30 waits. Losing the ship on frame 5 stops them after 5, the
// waits of frames 1 to 5, and leaves no slowdown frames pending.
TEST_F(GameSceneFrameTest, SlowdownStopsWhenTheShipIsGone) {
    RunGameFrames(40, [&](int frame) {
        if (frame == 1) PlaceBullets(200);
        if (frame == 2) PlaceBullets(0);
        if (frame == 5) player.alive = 0;  // a miss: the wait of that frame still runs
    });
    EXPECT_EQ(CountSlowdownWaits(), 5);
    EXPECT_EQ(stageState.slowdownFrames, 0);
}

// Writes a file for every ship and enemy-bullet sheet, then loads the images. Playback can then
// swap colours by cutting images from real sheets whose handles can be compared.
class PlaybackRestoreTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Sheets of one flat colour each: enough for the loader to cut them.
        std::filesystem::create_directory("png");
        // Each file takes its sheet's own width and height, so the loader finds the size it
        // expects.
        static constexpr PictureName kShips[] = {"mychar", "mychar2", "mychar3", "mychar4", "mychar5"};
        static constexpr PictureName kBullets[] = {"eb", "eb2", "eb3", "eb4"};
        for (const PictureName& name : kShips)
            ASSERT_TRUE(WriteSolidBmp(std::string("png/") + name.sheet->name + ".g", name.sheet->width,
                                      name.sheet->height, 40, 80, 200));
        for (const PictureName& name : kBullets)
            ASSERT_TRUE(WriteSolidBmp(std::string("png/") + name.sheet->name + ".g", name.sheet->width,
                                      name.sheet->height, 200, 80, 40));
        LoadImages();
    }
};

// Gives the sheet an image handle was cut from, or −1 when GetImageInfo reports a failure by a
// non-zero result.
int SourceOf(int handle) {
    ImageInfo info;
    return GetImageInfo(handle, &info) == 0 ? info.source : -1;
}

// The replay's colours, stage, difficulty, weapon and shot button must all be in force on frame 2.
// After RunGameFrames returns, the player's own blue ship and pink bullets are back, playback is
// off and the stage is reset to 0.
TEST_F(PlaybackRestoreTest, PlaybackRunsUnderTheReplaysSettingsAndResetsAfterwards) {
    // Confirms the blue start, so the orange seen during playback can only come from the replay.
    ASSERT_EQ(SourceOf(playerImages[0]), playerSheets[PlayerColorBlue]);
    replayPlayback = 1;
    stageState.trainingMode = 1;
    currentReplay.replayTraining = 1;
    currentReplay.replayStage = 3;
    currentReplay.replayDifficulty = DifficultyHell;
    currentReplay.replayWeapon = WeaponKindFormation;
    currentReplay.replayShotButton = 0x100;
    currentReplay.replayPlayerColor = PlayerColorOrange;
    currentReplay.replayBulletColor = BulletColorRed;
    int sheetDuring = 0, bulletSheetDuring = 0, stageDuring = 0, powerDuring = 0, weaponDuring = 0;
    int difficultyDuring = 0;
    RunGameFrames(3, [&](int frame) {
        if (frame != 2) return;
        sheetDuring = SourceOf(playerImages[0]);
        bulletSheetDuring = SourceOf(bulletKind0Images[0]);
        stageDuring = stageState.stage;
        powerDuring = player.power;
        weaponDuring = player.weapon;
        difficultyDuring = stageState.difficulty;
    });
    EXPECT_EQ(sheetDuring, playerSheets[PlayerColorOrange]);
    EXPECT_EQ(bulletSheetDuring, bulletSheets[BulletColorRed]);
    EXPECT_EQ(stageDuring, 3);
    // Power 3 follows from the training start at stage 3, as in TrainingPowerTest.
    EXPECT_EQ(powerDuring, 3);
    EXPECT_EQ(weaponDuring, WeaponKindFormation);
    EXPECT_EQ(difficultyDuring, DifficultyHell);
    EXPECT_EQ(replayConfig.shotButton, 0x100);
    // Afterwards: the player's own colours and a full reset, however the playback ended.
    EXPECT_EQ(SourceOf(playerImages[0]), playerSheets[PlayerColorBlue]);
    EXPECT_EQ(SourceOf(bulletKind0Images[0]), bulletSheets[BulletColorPink]);
    EXPECT_EQ(replayPlayback, 0);
    EXPECT_EQ(stageState.stage, 0);
}

// Without playback nothing is reset at the end: stage 1 and three intro counts survive for the
// next scene.
TEST_F(PlaybackRestoreTest, ARunThatIsNotAPlaybackLeavesItsStateForTheNextScene) {
    RunGameFrames(3);
    EXPECT_EQ(stageState.stage, 1);
    EXPECT_EQ(stageState.introCounter, 3);
}

// A scripted run from a new game: moving, shooting and bombing at random.
std::vector<uint64_t> RecordScriptedRun(const std::function<int(int, const std::function<void(int)>&)>& run,
                                        int frames) {
    // The state is hashed before each frame's input is chosen. The generator always starts at
    // 12345, so two calls feed the same input sequence.
    std::vector<uint64_t> hashes;
    uint32_t lcg = 12345;
    run(frames, [&](int) {
        hashes.push_back(HashGameState());
        lcg = lcg * 1103515245u + 12345u;
        // Bits 16 to 21 of the generator become the input word; lower bits are skipped.
        platformSeams.inputWord = static_cast<int>((lcg >> 16) & 0x3F);
    });
    return hashes;
}

TEST_F(GameSceneFrameTest, TheSameInputGivesTheSameRunFrameByFrame) {
    // Wraps the fixture's RunGameFrames so RecordScriptedRun can drive it without knowing the
    // fixture.
    auto run = [this](int frames, const std::function<void(int)>& perFrame) {
        return RunGameFrames(frames, perFrame);
    };
    std::vector<uint64_t> first = RecordScriptedRun(run, 1200);
    // The same start as the first run, also for what a reset carries over
    // from run to run (the scroll position, the serial numbers).
    stageState = StageState{};
    nextEnemySerial = 0;
    ResetGame();
    stageState.difficulty = DifficultyOriginal;
    scene = SceneGame;
    std::vector<uint64_t> second = RecordScriptedRun(run, 1200);
    ASSERT_EQ(first.size(), 1200u);
    // Equal hashes on all 1200 frames mean the second run matches the first frame by frame, not
    // only at its end.
    EXPECT_EQ(first, second);
}

}  // namespace
