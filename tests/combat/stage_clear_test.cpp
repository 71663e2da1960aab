// The stage clear: its bonuses, the item count, the timing of its steps, the
// pay-out, the lives bonus, where it leaves to, its panel, and a stage 1
// played to its clear and on into stage 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/image_tables.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "support/flow_fixture.h"

namespace {

// Fixture over FlowScreenTest that drives the stage clear directly through stageClearPanel. The
// same stageState, player and stageClearPanel objects are read and set by every test below.
class StageClearTest : public FlowScreenTest {
protected:
    // Resets the panel before raising stageClear, so each run starts in the Wait step with no sums
    // left over from an earlier case. The stage is set first because the sums, the background and
    // the leave path all depend on it.
    void StartClear(int32_t stage) {
        stageState.stage = stage;
        stageClearPanel.ResetStageClearPanel();
        stageClearPanel.stageClear = 1;  // what the boss's kill does
    }
    // Updates until the sequence is in `step`; returns the frames it took.
    int UpdateUntilStep(int32_t step, int limit = 2000) {
        int frames = 0;
        // The limit ends the loop when a step is never reached, instead of hanging. The result is
        // 0 when the sequence is already in `step`, and the update that enters the step is
        // included in the count.
        while (stageClearPanel.clearStep != step && frames < limit) {
            stageClearPanel.UpdateStageClear();
            ++frames;
        }
        return frames;
    }
};

// One row of expected sums. Going by the cases, shield is 150000 less 50000 a miss, the multiplier
// is 50 times (stage + 1), the stage bonus is 100000 a stage, and total is shield + items *
// multiplier + stage bonus.
struct BonusCase {
    const char* name;
    int32_t stage;
    int32_t misses;
    int32_t items;
    int32_t shield, multiplier, stageBonus, total;
};

class StageClearBonusTest : public StageClearTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(StageClearBonusTest, SumsAreTakenOnTheFirstFrame) {
    const BonusCase& c = GetParam();
    StartClear(c.stage);
    player.stageMissCount = c.misses;
    player.itemCount = c.items;
    // A single update in the Wait step is enough for all four sums to be taken from the miss and
    // item counts.
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.shieldBonus, c.shield);
    EXPECT_EQ(stageClearPanel.itemMultiplier, c.multiplier);
    EXPECT_EQ(stageClearPanel.stageBonus, c.stageBonus);
    EXPECT_EQ(stageClearPanel.totalBonus, c.total);
    // Taken once: what happens later in the wait does not change them.
    player.itemCount += 50;
    player.stageMissCount += 1;
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.totalBonus, c.total);
}

// For example, Stage3With1234Items gives 100000 + 1234 * 200 + 300000 = 646800. In the last row,
// 5000000 * 550 is far above the int32 range, and the total is expected to stop at 2147483647
// rather than wrap.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageClearBonusTest,
    ::testing::Values(BonusCase{"Stage1Clean", 1, 0, 0, 150000, 100, 100000, 250000},
                      BonusCase{"FourMissesGoNegative", 1, 4, 0, -50000, 100, 100000, 50000},
                      BonusCase{"SevenMissesCancelTheStageBonus", 2, 7, 0, -200000, 150, 200000, 0},
                      BonusCase{"Stage3With1234Items", 3, 1, 1234, 100000, 200, 300000, 646800},
                      BonusCase{"Stage5ThreeMisses", 5, 3, 10, 0, 300, 500000, 503000},
                      BonusCase{"HiddenStage", 10, 0, 100, 150000, 550, 1000000, 1205000},
                      BonusCase{"HugeHaulStaysInsideTheScore", 10, 0, 5000000, 150000, 550, 1000000, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemCountCase {
    const char* name;
    int32_t items;
    int frames;          // frames spent in the counting step
    int32_t firstMove;   // items moved in its first frame
};

class StageClearItemCountTest : public StageClearTest, public ::testing::WithParamInterface<ItemCountCase> {};

TEST_P(StageClearItemCountTest, MovesOneTenAndAHundredAFrame) {
    const ItemCountCase& c = GetParam();
    StartClear(1);
    // Entering the counting step directly skips the wait and the zoom, so only the count itself is
    // timed.
    stageClearPanel.clearStep = StageClearStepCountItems;
    player.itemCount = c.items;
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.countedItems, c.firstMove);
    // The 1 adds the update made above. The update that leaves the counting step is the last one
    // counted, which is why 0 items gives 1 frame.
    int frames = 1 + UpdateUntilStep(StageClearStepShowLowerRows);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(player.itemCount, 0);
    EXPECT_EQ(stageClearPanel.countedItems, c.items);
}

// Eleven items still go one a frame, while twelve go 11 and then 1. So the ten-a-frame move
// happens only when more than 11 remain.
INSTANTIATE_TEST_SUITE_P(Counts, StageClearItemCountTest,
                         ::testing::Values(ItemCountCase{"NoneSkipsAtOnce", 0, 1, 0},
                                           ItemCountCase{"FiveOneByOne", 5, 5, 1},
                                           ItemCountCase{"ElevenStillOneByOne", 11, 11, 1},
                                           ItemCountCase{"TwelveTakesTwoFrames", 12, 2, 11},
                                           ItemCountCase{"Haul1234At111AFrame", 1234, 14, 111}),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced: 1234 falls by 111 eleven times to 13, then by 11 to 2, then by 1 twice. That is fourteen
// frames, matching the Haul case above.
TEST_F(StageClearTest, Haul1234CountsDown111AFrameWhileOverAHundredRemain) {
    StartClear(1);
    stageClearPanel.clearStep = StageClearStepCountItems;
    player.itemCount = 1234;
    std::vector<int32_t> left;
    // Records what is left after each update until the step moves on, so the last entry is the 0
    // left by the frame that leaves.
    while (stageClearPanel.clearStep == StageClearStepCountItems) {
        stageClearPanel.UpdateStageClear();
        left.push_back(player.itemCount);
    }
    EXPECT_EQ(left, (std::vector<int32_t>{1123, 1012, 901, 790, 679, 568, 457, 346, 235, 124, 13, 2, 1, 0}));
}

// The listed frames add up to 321 + 25 + 118 + 1 + 118 + 175 + 1 + 121 = 880 updates from the
// boss's kill to stage 2.
TEST_F(StageClearTest, StepsTakeTheirFramesFromTheBossDeathToTheNextStage) {
    StartClear(1);
    struct StepFrames {
        int32_t step;
        int frames;
    };
    // Step 0 ends on its 321st frame, the hold of the pay step on its 175th,
    // the fade to white leaves on its 121st.
    const StepFrames expected[] = {{StageClearStepWait, 321},          {StageClearStepZoomIn, 25},
                                   {StageClearStepShowUpperRows, 118}, {StageClearStepCountItems, 1},
                                   {StageClearStepShowLowerRows, 118}, {StageClearStepPay, 175},
                                   {StageClearStepLivesBonus, 1},      {StageClearStepLeave, 121}};
    for (const StepFrames& e : expected) {
        // This is an ASSERT because a step reached out of order would make every later count
        // meaningless.
        ASSERT_EQ(stageClearPanel.clearStep, e.step);
        int frames = 0;
        // The stageClear check ends the last count on the frame the Leave step drops the clear,
        // and 1000 bounds a step that never ends.
        while (stageClearPanel.clearStep == e.step && stageClearPanel.stageClear == 1 && frames < 1000) {
            stageClearPanel.UpdateStageClear();
            ++frames;
        }
        EXPECT_EQ(frames, e.frames) << "step " << e.step;
    }
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(stageState.stage, 2);
}

// Frame 181 falls well inside the 321-frame Wait step.
TEST_F(StageClearTest, ClearMusicPlaysOnceOnFrame181) {
    StartClear(1);
    for (int frame = 1; frame <= 180; ++frame) stageClearPanel.UpdateStageClear();
    EXPECT_TRUE(MusicStarted().empty());
    stageClearPanel.UpdateStageClear();
    ASSERT_EQ(MusicStarted(), (std::vector<std::string>{"bgm/me-sleeping.mid"}));
    // A loop value of 0 is what marks the clear tune as played once.
    EXPECT_EQ(platformSeams.sounds.back().loop, 0);  // once, not looped
    // Running on to the Leave step must not start the tune a second time.
    UpdateUntilStep(StageClearStepLeave);
    EXPECT_EQ(MusicStarted().size(), 1u);
}

TEST_F(StageClearTest, PanelZoomsInFromWideAndFlat) {
    StartClear(1);
    UpdateUntilStep(StageClearStepZoomIn);
    // On entering ZoomIn the panel is four times wide, flat and fully opaque. After its 25 frames
    // both scales sit at 1 within 1e-9, since they are reached by floating-point steps.
    EXPECT_EQ(stageClearPanel.zoomX, 4.0);
    EXPECT_EQ(stageClearPanel.zoomY, 0.0);
    EXPECT_EQ(stageClearPanel.panelAlpha, 255);
    UpdateUntilStep(StageClearStepShowUpperRows);
    EXPECT_NEAR(stageClearPanel.zoomX, 1.0, 1e-9);
    EXPECT_NEAR(stageClearPanel.zoomY, 1.0, 1e-9);
}

TEST_F(StageClearTest, ItemRowFollowsOnceTheShieldRowIsPast100) {
    StartClear(1);
    UpdateUntilStep(StageClearStepShowUpperRows);
    // 33 frames at 3 alpha each give 99, just short of the threshold. The 34th frame lifts the
    // shield row to 102 and starts the item row at 3 on that same frame.
    for (int frame = 1; frame <= 33; ++frame) stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.shieldRowAlpha, 99);
    EXPECT_EQ(stageClearPanel.itemRowAlpha, 0);
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.shieldRowAlpha, 102);
    EXPECT_EQ(stageClearPanel.itemRowAlpha, 3);
}

TEST_F(StageClearTest, TotalIsPaidOnceAndTheRowThenShowsZero) {
    StartClear(2);
    player.itemCount = 40;
    player.score = 1000;
    UpdateUntilStep(StageClearStepPay);
    const int32_t total = stageClearPanel.totalBonus;
    // At stage 2 the multiplier is 150: 40 * 150 + 150000 (no misses) + 200000 = 356000.
    ASSERT_EQ(total, 150 * 40 + 150000 + 200000);
    // The first 90 frames of the Pay step only hold the panel; no score moves yet.
    for (int frame = 1; frame <= 90; ++frame) stageClearPanel.UpdateStageClear();
    EXPECT_EQ(player.score, 1000);
    EXPECT_EQ(stageClearPanel.totalRowAlpha, 255);
    stageClearPanel.UpdateStageClear();  // the 91st frame of the step
    // The whole total is paid on the 91st frame, the row is zeroed, and the panel and row fades
    // both begin at 3 a frame.
    EXPECT_EQ(player.score, 1000 + total);
    EXPECT_EQ(stageClearPanel.totalBonus, 0);
    EXPECT_EQ(stageClearPanel.totalRowAlpha, 252);
    EXPECT_EQ(stageClearPanel.panelAlpha, 252);
    // At 3 a frame, 255 reaches 0 on the step's 175th frame, which is the Pay step length in the
    // timing test.
    UpdateUntilStep(StageClearStepLeave);
    EXPECT_EQ(player.score, 1000 + total);
    EXPECT_EQ(stageClearPanel.panelAlpha, 0);
    EXPECT_EQ(stageClearPanel.shieldRowAlpha, 0);
}

TEST_F(StageClearTest, LeaveStepAsksForTheFadeToWhiteOnItsFirstFrame) {
    StartClear(1);
    UpdateUntilStep(StageClearStepLeave);
    // No fade is requested during any of the earlier steps.
    EXPECT_EQ(screenFade.fadeOutRequested, 0);
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(screenFade.fadeOutRequested, 1);
}

struct FinalStageCase {
    int32_t stage;
    int32_t backgroundMode;
    int32_t livesBonusRunning;
};

class StageClearFinalStageTest : public StageClearTest, public ::testing::WithParamInterface<FinalStageCase> {};

TEST_P(StageClearFinalStageTest, LastStagesPayTheLivesAndTakeTheirOwnBackground) {
    const FinalStageCase& c = GetParam();
    StartClear(c.stage);
    UpdateUntilStep(StageClearStepZoomIn);
    // One update into ZoomIn is enough to set the background mode.
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageState.backgroundMode, c.backgroundMode);
    UpdateUntilStep(StageClearStepLivesBonus);
    // The flag is still clear when the lives-bonus step begins.
    EXPECT_EQ(stageClearPanel.livesBonusRunning, 0);
    UpdateUntilStep(StageClearStepLeave);
    // Kept until the run leaves the clear: no extra life meanwhile.
    EXPECT_EQ(stageClearPanel.livesBonusRunning, c.livesBonusRunning);
}

// Stages 5 and 10 take background mode 2 and raise the flag; stages 1 and 4 keep mode 1 and 0.
INSTANTIATE_TEST_SUITE_P(Stages, StageClearFinalStageTest,
                         ::testing::Values(FinalStageCase{1, 1, 0}, FinalStageCase{4, 1, 0}, FinalStageCase{5, 2, 1},
                                           FinalStageCase{10, 2, 1}));

// Going by the cases, each life pays 5000000, or 7500000 once the extra boss has spawned. Each
// further life adds 50 frames (102, 152, 202), and with no lives the step leaves on its first
// frame.
struct LivesBonusCase {
    const char* name;
    int32_t stage;
    int32_t lives;
    int32_t extraBoss;
    int frames;        // frames of the lives-bonus step
    int32_t gained;    // points it paid
};

class StageClearLivesBonusTest : public StageClearTest, public ::testing::WithParamInterface<LivesBonusCase> {};

// The payout takes its frames 100, 150, 200 ... and is done on the frame after the last life.
TEST_P(StageClearLivesBonusTest, RemainingLivesArePaidOutAfterTheLastStage) {
    const LivesBonusCase& c = GetParam();
    StartClear(c.stage);
    // The extra-boss flag is set before the step, because the pay rate per life depends on it.
    stageState.extraBossSpawned = c.extraBoss;
    player.lives = c.lives;
    UpdateUntilStep(StageClearStepLivesBonus);
    // The score is read only once the step begins, so the earlier total bonus is kept out of the
    // gain.
    const int32_t scoreBefore = player.score;
    int frames = UpdateUntilStep(StageClearStepLeave);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(player.score - scoreBefore, c.gained);
    // Lives are spent only on stages 5 and 10; stage 4 keeps all three.
    EXPECT_EQ(player.lives, c.stage == 5 || c.stage == 10 ? 0 : c.lives);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, StageClearLivesBonusTest,
    ::testing::Values(LivesBonusCase{"NoLivesLeft", 5, 0, 0, 1, 0},
                      LivesBonusCase{"OneLife", 5, 1, 0, 102, 5000000},
                      LivesBonusCase{"ThreeLives", 5, 3, 0, 202, 15000000},
                      LivesBonusCase{"TwoLivesAfterTheExtraBoss", 5, 2, 1, 152, 15000000},
                      LivesBonusCase{"HiddenStagePaysToo", 10, 1, 1, 102, 7500000},
                      LivesBonusCase{"Stage4KeepsItsLives", 4, 3, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    int32_t stage;
    int32_t training;
    int32_t playback;
    int32_t extraBoss;
    int32_t continues;
    int32_t stageAfter;
    int32_t sceneAfter;
    int32_t resetAfter;  // 1: the whole game was reset
};

class StageClearLeaveTest : public StageClearTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(StageClearLeaveTest, LeavesForTheNextStageOrEndsTheRun) {
    const LeaveCase& c = GetParam();
    StartClear(c.stage);
    stageState.trainingMode = c.training;
    stageState.extraBossSpawned = c.extraBoss;
    replayPlayback = c.playback;
    player.continuesUsed = c.continues;
    // Resetting the banner here means an active banner afterwards can only come from the leave.
    stageTitleBanner.ResetStageTitleBanner();
    stageClearPanel.clearStep = StageClearStepLeave;
    // With 119 stored, the next call is the step's 120th frame and the one after it is the 121st,
    // which leaves.
    stageClearPanel.frameCount = 119;
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(scene, SceneGame);  // not yet: the 121st frame leaves
    // Music stops are counted before the leaving frame, so the reset path can be seen stopping
    // music.
    const int stopsBefore = CountMusicStops();
    stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageState.stage, c.stageAfter);
    EXPECT_EQ(scene, c.sceneAfter);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(stageClearPanel.clearStep, 0);
    if (c.resetAfter == 1) {
        EXPECT_EQ(replayPlayback, 0);
        EXPECT_EQ(stageState.trainingMode, 0);
        EXPECT_GT(CountMusicStops(), stopsBefore);
    } else {
        // The next stage is prepared: its title, the fade from white, the fly-in.
        EXPECT_EQ(stageTitleBanner.active, 1);
        EXPECT_EQ(screenFade.fadeInRequested, 1);
        EXPECT_EQ(player.entered, 0);
        EXPECT_EQ(replayPlayback, c.playback);
    }
}

// In the cases, arcade stage 5 ends with StageNumberAllCleared, or with StageNumberAllClearedExtra
// after the extra boss unless a continue was used. Playback sends the run to the replay menu
// instead of the ending. Training keeps its stage (stage 10 expects StageNumberHidden) and goes to
// the result. Training during playback resets the run to stage 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, StageClearLeaveTest,
    ::testing::Values(
        LeaveCase{"ArcadeStage1GoesOn", 1, 0, 0, 0, 0, 2, SceneGame, 0},
        LeaveCase{"ArcadeStage4GoesOn", 4, 0, 0, 0, 0, 5, SceneGame, 0},
        LeaveCase{"ArcadeStage5ToTheEnding", 5, 0, 0, 0, 0, StageNumberAllCleared, SceneEnding, 0},
        LeaveCase{"ArcadeAfterTheExtraBoss", 5, 0, 0, 1, 0, StageNumberAllClearedExtra, SceneEnding, 0},
        LeaveCase{"ArcadeExtraBossAfterAContinue", 5, 0, 0, 1, 1, StageNumberAllCleared, SceneEnding, 0},
        LeaveCase{"ArcadePlaybackToTheReplayMenu", 5, 0, 1, 1, 0, StageNumberAllClearedExtra, SceneReplayMenu, 0},
        LeaveCase{"ArcadePlaybackGoesOnToStage2", 1, 0, 1, 0, 0, 2, SceneGame, 0},
        LeaveCase{"TrainingStage3ToTheResult", 3, 1, 0, 0, 0, 3, SceneResult, 0},
        LeaveCase{"TrainingStage5ToTheResult", 5, 1, 0, 0, 0, 5, SceneResult, 0},
        LeaveCase{"TrainingStage5WithTheExtraBossStaysStage5", 5, 1, 0, 1, 0, 5, SceneResult, 0},
        LeaveCase{"TrainingHiddenStageToTheResult", 10, 1, 0, 1, 0, StageNumberHidden, SceneResult, 0},
        LeaveCase{"TrainingPlaybackResetsToTheReplayMenu", 2, 1, 1, 0, 0, 0, SceneReplayMenu, 1},
        LeaveCase{"TrainingStage5PlaybackResets", 5, 1, 1, 1, 0, 0, SceneReplayMenu, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Without StartClear, stageClear stays 0 and the update must leave every field untouched.
TEST_F(StageClearTest, NothingRunsWithoutTheBossDeath) {
    stageState.stage = 1;
    for (int frame = 0; frame < 400; ++frame) stageClearPanel.UpdateStageClear();
    EXPECT_EQ(stageClearPanel.frameCount, 0);
    EXPECT_EQ(stageClearPanel.clearStep, 0);
    EXPECT_EQ(stageClearPanel.totalBonus, 0);
}

// The sums are set by hand rather than reached by play, so only the drawing is checked.
TEST_F(StageClearTest, PanelRowsSitWhereTheyBelong) {
    StartClear(1);
    StageClearPanel& panel = stageClearPanel;
    panel.shieldBonus = -50000;
    panel.countedItems = 1234;
    panel.itemMultiplier = 100;
    panel.stageBonus = 100000;
    panel.totalBonus = 50000;
    panel.panelAlpha = 200;
    panel.zoomX = panel.zoomY = 1.0;
    panel.shieldRowAlpha = panel.itemRowAlpha = panel.stageRowAlpha = 255;
    panel.totalRowAlpha = 90;
    StartDrawRecord();
    panel.DrawStageClearPanel();
    struct Row {
        const char* text;
        int x, y;  // playfield
        int alpha;
    };
    // Numbers end at x 270 (the item count at 200); "*" stands before the multiplier.
    const Row rows[] = {{"SHIELD BONUS", 30, 140, 255}, {"-50000", 210, 140, 255}, {"ITEM BONUS", 30, 180, 255},
                        {"1234", 160, 180, 255},        {"*", 210, 180, 255},      {"100", 240, 180, 255},
                        {"STAGE BONUS", 30, 220, 255},  {"100000", 210, 220, 255}, {"TOTAL BONUS", 30, 280, 90},
                        {"50000", 220, 280, 90}};
    for (const Row& row : rows) {
        // Rows are given in playfield coordinates; each drawn word is expected 170 to the right
        // and 40 down on screen.
        const DrawnWord* word = FindWord(row.text, row.y + 40);
        ASSERT_NE(word, nullptr) << row.text;
        EXPECT_EQ(word->x, row.x + 170) << row.text;
        EXPECT_EQ(word->alpha, row.alpha) << row.text;
    }
    // One panel picture is expected, drawn at panelAlpha 200. Its corners run clockwise from
    // (170,90) to (170,170), a 300 by 80 quad on screen.
    std::vector<DrawCall> picture = DrawsOf(stageClearImage);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].alpha, 200);
    EXPECT_EQ(std::vector<int>(picture[0].corners, picture[0].corners + 8),
              (std::vector<int>{170, 90, 470, 90, 470, 170, 170, 170}));
}

TEST_F(StageClearTest, HiddenPanelDrawsNothing) {
    stageClearPanel.ResetStageClearPanel();
    StartDrawRecord();
    stageClearPanel.DrawStageClearPanel();
    EXPECT_TRUE(RecordedPictureDraws().empty());
}

// Only active pool entries count, since the pool holds inactive ones too.
bool AnyEnemyOfType(int32_t type) {
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyType == type) return true;
    return false;
}

// Stage 1 played by an idle, untouchable ship until Boss1 is on the field;
// then the boss goes down and the stage clear takes the run into stage 2.
TEST_F(StageClearTest, Stage1ClearedLeadsIntoStage2WithTheBonusesPaid) {
    int bossFrame = 0, clearFrame = 0, stage2Frame = 0;
    int32_t scoreBeforePay = -1, scoreAfterPay = -1, paid = -1, totalAtStart = -1;
    // This is a frame budget. The ASSERTs after the run catch a run that never reaches the boss,
    // the clear or stage 2.
    const int frames = 181 + 4400 + 200 + 1000;
    RunGameFrames(frames, [&](int frame) {
        // The timer is renewed every frame, so the ship never loses a life; missCount is checked
        // to be 0 at the end.
        player.invincibleTimer = 1000;
        if (bossFrame == 0 && AnyEnemyOfType(EnemyTypeBoss1)) bossFrame = frame;
        // Read one frame after the kill, by which time the clear's first update has taken the
        // sums.
        if (clearFrame != 0 && frame == clearFrame + 1) totalAtStart = stageClearPanel.totalBonus;
        // Two hundred frames after the boss first appears, it is killed directly rather than shot
        // down.
        if (bossFrame != 0 && clearFrame == 0 && frame == bossFrame + 200) {
            // Its bars emptied, the boss's death ends in its kill, which
            // starts the clear.
            for (Enemy& e : enemyPool)
                if (e.active == 1 && e.enemyType == EnemyTypeBoss1) e.KillEnemy();
            ASSERT_EQ(stageClearPanel.stageClear, 1);
            clearFrame = frame;
        }
        // frameCount 90 and 91 of the Pay step bracket the payment, as
        // TotalIsPaidOnceAndTheRowThenShowsZero shows.
        if (stageClearPanel.clearStep == StageClearStepPay && stageClearPanel.frameCount == 90) {
            scoreBeforePay = player.score;
            paid = stageClearPanel.totalBonus;
        }
        if (stageClearPanel.clearStep == StageClearStepPay && stageClearPanel.frameCount == 91)
            scoreAfterPay = player.score;
        if (stage2Frame == 0 && stageState.stage == 2) stage2Frame = frame;
    });
    ASSERT_NE(bossFrame, 0);
    ASSERT_NE(clearFrame, 0);
    ASSERT_NE(stage2Frame, 0) << "stage 2 was never reached";
    // No miss, 100 a item, 100000 for stage 1.
    EXPECT_GE(totalAtStart, 150000 + 100000);
    EXPECT_EQ((totalAtStart - 250000) % 100, 0);
    EXPECT_EQ(paid, totalAtStart);
    EXPECT_EQ(scoreAfterPay - scoreBeforePay, totalAtStart);
    EXPECT_EQ(scene, SceneGame);
    EXPECT_EQ(stageState.stage, 2);
    EXPECT_EQ(stageClearPanel.stageClear, 0);
    EXPECT_EQ(player.missCount, 0);
    // Stage 2 started over: its intro, its title banner and its music.
    EXPECT_LT(stageState.stageFrame, 10);
    EXPECT_EQ(stageTitleBanner.active, 1);
    std::vector<std::string> music = MusicStarted();
    ASSERT_GE(music.size(), 4u);
    EXPECT_EQ(music[0], "bgm/skyblue.mid");
    // The last three music starts are the boss music, the clear tune and stage 2's music.
    EXPECT_EQ(music[music.size() - 3], "bgm/emergency.mid");  // the boss music after the WARNING
    EXPECT_EQ(music[music.size() - 2], "bgm/me-sleeping.mid");
    EXPECT_EQ(music.back(), "bgm/rubber plant.mid");
}

}  // namespace
