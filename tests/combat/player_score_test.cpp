// The score's side rules: extends, the item chain and its bonus, the HELL
// bullet bonuses, the lives bonus, and which AUTO GUARD setting counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "combat/bullet_cancels.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/popups.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "runtime/sound.h"
#include "support/combat_fixture.h"

namespace {

class PlayerScoreTest : public CombatTest {};

// 2147483000 + 5000 would pass the int32 limit; the score stops at INT32_MAX instead.
TEST_F(PlayerScoreTest, TheScoreNeverWrapsPastItsLargestValue) {
    player.score = 2147483000;
    player.AddPlayerScore(5000);
    EXPECT_EQ(player.score, INT32_MAX);
}

// ----- extends -----

struct ExtendCase {
    const char* name;
    int32_t score;
    int32_t awardedBefore;
    int32_t livesBonusRunning;
    int32_t livesGained;
    int32_t awardedAfter;
};

class ExtendTest : public PlayerScoreTest, public ::testing::WithParamInterface<ExtendCase> {};

// Lives come at 4,000,000 and 10,000,000, and extendsAwarded counts those already given. Each call
// gives at most one life, which is why 12,000,000 from zero gives only the first. No life is given
// while the lives bonus is running.
TEST_P(ExtendTest, ExtraLivesAtFourAndTenMillion) {
    const ExtendCase& c = GetParam();
    player.score = c.score;
    player.extendsAwarded = c.awardedBefore;
    stageClearPanel.livesBonusRunning = c.livesBonusRunning;
    player.AwardPlayerExtends();
    EXPECT_EQ(player.lives, 2 + c.livesGained);
    EXPECT_EQ(player.extendsAwarded, c.awardedAfter);
    EXPECT_EQ(CountSoundPlays(SoundEffectExtend), c.livesGained);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ExtendTest,
    ::testing::Values(ExtendCase{"JustShort", 3999999, 0, 0, 0, 0}, ExtendCase{"First", 4000000, 0, 0, 1, 1},
                      ExtendCase{"FirstAlreadyGiven", 9999999, 1, 0, 0, 1},
                      ExtendCase{"Second", 10000000, 1, 0, 1, 2},
                      ExtendCase{"PastBothGivesOneAFrame", 12000000, 0, 0, 1, 1},
                      ExtendCase{"BothGiven", 99000000, 2, 0, 0, 2},
                      ExtendCase{"NotDuringTheLivesBonus", 4000000, 0, 1, 0, 0},
                      ExtendCase{"NorTheSecond", 10000000, 1, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call gives the 4,000,000 life and the second call gives the 10,000,000 one. A third
// call finds both given.
TEST_F(PlayerScoreTest, AScoreJumpingPastBothGivesTheSecondLifeOnTheNextFrame) {
    player.AddPlayerScore(11000000);
    player.AwardPlayerExtends();
    EXPECT_EQ(player.lives, 3);
    player.AwardPlayerExtends();
    EXPECT_EQ(player.lives, 4);
    player.AwardPlayerExtends();
    EXPECT_EQ(player.lives, 4);
}

// Paying the single life adds 5,000,000 and takes 3,000,000 to 8,000,000, past the first
// threshold. Because the lives bonus is running, no extend is given.
TEST_F(PlayerScoreTest, TheLivesBonusCrossingAThresholdGivesNoLife) {
    player.score = 3000000;
    player.lives = 1;
    stageClearPanel.livesBonusRunning = 1;
    for (int frame = 0; frame <= 101; ++frame) {
        player.PayPlayerLivesBonus();
        player.AwardPlayerExtends();
    }
    EXPECT_EQ(player.score, 8000000);
    EXPECT_EQ(player.lives, 0);
    EXPECT_EQ(player.extendsAwarded, 0);
}

// ----- the chain -----

struct ChainBonusCase {
    int32_t chain;
    int32_t bonus;
};

class ChainBonusTest : public PlayerScoreTest, public ::testing::WithParamInterface<ChainBonusCase> {};

// The bonus is chain² × 10, at most 9,999,990: 999 gives 9,980,010, and 1000 would give
// 10,000,000, so it is held. The pop-up is centred 40 above the ship's centre.
TEST_P(ChainBonusTest, AChainPaysItsSquareTimesTenWhenItRunsOut) {
    player.chain = GetParam().chain;
    player.chainTimer = 1;
    player.chainActive = 1;
    player.UpdatePlayerChain();
    EXPECT_EQ(player.score, GetParam().bonus);
    EXPECT_EQ(player.chain, 0);
    EXPECT_EQ(player.chainActive, 0);
    const Popup* popup = FindLivePopup(PopupKindChainBonus);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->value, GetParam().bonus);
    EXPECT_DOUBLE_EQ(popup->posX + popup->width / 2, 320);
    EXPECT_DOUBLE_EQ(popup->posY + popup->height / 2, 400 - 40);
    EXPECT_LT(popup->velX, 0);  // up and to the left from the middle of the field
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainBonusTest,
                         ::testing::Values(ChainBonusCase{1, 10}, ChainBonusCase{2, 40}, ChainBonusCase{100, 100000},
                                           ChainBonusCase{999, 9980010}, ChainBonusCase{1000, 9999990},
                                           ChainBonusCase{9999, 9999990}),
                         [](const auto& info) { return "Chain" + std::to_string(info.param.chain); });

// A first pickup sets the chain to 1 and its timer to 64. Sixty-three updates pay nothing; the
// 64th pays 1² × 10.
TEST_F(PlayerScoreTest, AChainPaysSixtyFourFramesAfterItsLastPickup) {
    player.AddPlayerChain();
    EXPECT_EQ(player.chain, 1);
    EXPECT_EQ(player.chainTimer, 64);
    for (int frame = 1; frame <= 63; ++frame) {
        player.UpdatePlayerChain();
        ASSERT_EQ(player.score, 0) << "frame " << frame;
    }
    EXPECT_EQ(player.chainActive, 1);
    player.UpdatePlayerChain();
    EXPECT_EQ(player.score, 10);
}

// While a bomb is running, three hundred updates leave the timer at 64. Once the bomb is off, the
// usual 64 frames pay the bonus.
TEST_F(PlayerScoreTest, TheChainTimerStandsStillWhileABombRuns) {
    player.AddPlayerChain();
    player.bombActive = 1;
    for (int frame = 0; frame < 300; ++frame) player.UpdatePlayerChain();
    EXPECT_EQ(player.chainTimer, 64);
    EXPECT_EQ(player.score, 0);
    player.bombActive = 0;
    for (int frame = 0; frame < 64; ++frame) player.UpdatePlayerChain();
    EXPECT_EQ(player.score, 10);
}

// A pickup raises the timer to 64 only when it is below that, so 70 stays. The chain is held at
// 9999.
TEST_F(PlayerScoreTest, APickupRaisesTheTimerOnlyUpToSixtyFourAndTheChainOnlyTo9999) {
    player.chainTimer = 70;
    player.chain = 9999;
    player.AddPlayerChain();
    EXPECT_EQ(player.chainTimer, 70);
    EXPECT_EQ(player.chain, 9999);
    player.chainTimer = 3;
    player.AddPlayerChain();
    EXPECT_EQ(player.chainTimer, 64);
}

// On HELL the update pays nothing and does not count the timer down.
TEST_F(PlayerScoreTest, HellHasNoChainToPay) {
    stageState.difficulty = DifficultyHell;
    player.chain = 30;
    player.chainTimer = 1;
    player.chainActive = 1;
    player.UpdatePlayerChain();
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.chainTimer, 1);
}

// With the timer at 0 and the chain not active, the chain is cleared without any payout.
TEST_F(PlayerScoreTest, AChainWithoutTimeLeftIsDroppedUnpaid) {
    player.chain = 25;
    player.chainTimer = 0;
    player.chainActive = 0;
    player.UpdatePlayerChain();
    EXPECT_EQ(player.chain, 0);
    EXPECT_EQ(player.score, 0);
}

// The chain is paid before the pickups of the same frame are made: an item
// caught as the timer runs out starts a new chain instead of saving the old.
TEST_F(PlayerScoreTest, AnItemOnTheChainsLastFrameComesAfterThePayout) {
    player.chain = 4;
    player.chainTimer = 1;
    player.chainActive = 1;
    PlaceItem(320, 396, ItemKindScore);
    platformSeams.inputWord = 0;
    player.UpdatePlayer();
    EXPECT_EQ(player.score, 4 * 4 * 10 + 200);
    EXPECT_EQ(player.chain, 1);
    EXPECT_EQ(player.chainTimer, 64);
}

// ----- the HELL bullet bonuses -----

struct BulletBonusCase {
    const char* name;
    int bullets;
    int32_t cancelKind;  // -1: no cancel running
    int32_t heldBefore;
    int32_t held, itemBonus, killBonus, shown, cancelRunning;
};

class BulletBonusTest : public PlayerScoreTest, public ::testing::WithParamInterface<BulletBonusCase> {};

// With no cancel, the held count drops to 0. The kill bonus is bullets × 100, and the item bonus
// is the count rounded down to tens: 57 gives 50, 9 gives 0. A bomb cancel counts the held number
// down by one per call and bases both bonuses on it. An enemy-defeat cancel keeps the held number.
// A player-hit cancel zeroes everything.
TEST_P(BulletBonusTest, TheBonusesFollowTheBulletsOrTheCountACancelHolds) {
    const BulletBonusCase& c = GetParam();
    stageState.difficulty = DifficultyHell;
    for (int i = 0; i < c.bullets; ++i) PlaceEnemyBullet(180 + i, 100, EnemyBulletKindSmall);
    if (c.cancelKind >= 0) {
        bulletCancels[3].active = 1;
        bulletCancels[3].cancelKind = c.cancelKind;
        bulletCancels[3].framesLeft = 100;
    }
    player.heldBulletCount = c.heldBefore;
    player.UpdatePlayerBulletBonus();
    EXPECT_EQ(player.bulletCount, c.bullets);
    EXPECT_EQ(player.cancelRunning, c.cancelRunning);
    EXPECT_EQ(player.heldBulletCount, c.held);
    EXPECT_EQ(player.itemBulletBonus, c.itemBonus);
    EXPECT_EQ(player.killBulletBonus, c.killBonus);
    EXPECT_EQ(player.shownBulletCount, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, BulletBonusTest,
    ::testing::Values(BulletBonusCase{"NoCancel", 57, -1, 33, 0, 50, 5700, 57, 0},
                      BulletBonusCase{"FewBullets", 9, -1, 0, 0, 0, 900, 9, 0},
                      BulletBonusCase{"NoBullets", 0, -1, 0, 0, 0, 0, 0, 0},
                      BulletBonusCase{"BombMeltsTheHeldCount", 5, BulletCancelKindBomb, 60, 59, 50, 5900, 59, 1},
                      BulletBonusCase{"BombAtZero", 5, BulletCancelKindBomb, 0, 0, 0, 0, 0, 1},
                      BulletBonusCase{"EnemyDefeatHoldsIt", 5, BulletCancelKindEnemyDefeat, 60, 60, 60, 6000, 60, 1},
                      BulletBonusCase{"PlayerHitPaysNothing", 5, BulletCancelKindPlayerHit, 60, 0, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries 1 and 2 both run. Entry 1, a player hit, is found first, so the enemy-defeat cancel
// after it pays nothing.
TEST_F(PlayerScoreTest, TheFirstRunningCancelInEntryOrderDecides) {
    stageState.difficulty = DifficultyHell;
    bulletCancels[1] = BulletCancel{1, 100, 0, BulletCancelKindPlayerHit};
    bulletCancels[2] = BulletCancel{1, 100, 0, BulletCancelKindEnemyDefeat};
    player.heldBulletCount = 80;
    player.UpdatePlayerBulletBonus();
    EXPECT_EQ(player.killBulletBonus, 0);
    EXPECT_EQ(player.heldBulletCount, 0);
}

// The fixture's difficulty is not HELL, so twenty bullets leave the count and the bonus at 0.
TEST_F(PlayerScoreTest, TheBulletBonusesAreCountedOnHellOnly) {
    for (int i = 0; i < 20; ++i) PlaceEnemyBullet(180 + i, 100, EnemyBulletKindSmall);
    player.UpdatePlayerBulletBonus();
    EXPECT_EQ(player.bulletCount, 0);
    EXPECT_EQ(player.killBulletBonus, 0);
}

// ----- the lives bonus -----

struct LivesBonusCase {
    int32_t lives;
    int32_t extraBossSpawned;
    int doneOnCall;  // counted from 0
    int32_t score;
};

class LivesBonusTest : public PlayerScoreTest, public ::testing::WithParamInterface<LivesBonusCase> {};

// Each call is one frame. A life is paid on calls 100, 150, 200 and so on, and the call after the
// last payment reports done: for 3 lives that is call 201. Each life is worth 5,000,000, or
// 7,500,000 once the extra boss has spawned. With zero or negative lives the run is done on call
// 0.
TEST_P(LivesBonusTest, OneLifeEveryFiftyFramesFromTheHundredth) {
    const LivesBonusCase& c = GetParam();
    player.lives = c.lives;
    stageState.extraBossSpawned = c.extraBossSpawned;
    int done = -1;
    for (int call = 0; call < 400 && done < 0; ++call) {
        const int32_t livesBefore = player.lives;
        if (player.PayPlayerLivesBonus() == 1) done = call;
        const bool payFrame = call >= 100 && call % 50 == 0;
        if (done < 0) {
            EXPECT_EQ(player.lives, payFrame ? livesBefore - 1 : livesBefore) << "call " << call;
        }
    }
    EXPECT_EQ(done, c.doneOnCall);
    EXPECT_EQ(player.score, c.score);
    EXPECT_EQ(CountSoundPlays(SoundEffectLivesBonus), c.lives > 0 ? c.lives : 0);
    EXPECT_EQ(player.livesBonusFrame, 0);  // ready for the next run
}

INSTANTIATE_TEST_SUITE_P(Lives, LivesBonusTest,
                         ::testing::Values(LivesBonusCase{3, 0, 201, 15000000}, LivesBonusCase{3, 1, 201, 22500000},
                                           LivesBonusCase{1, 0, 101, 5000000}, LivesBonusCase{0, 0, 0, 0},
                                           LivesBonusCase{-1, 0, 0, 0}));

// ----- the AUTO GUARD in force -----

struct GuardSettingCase {
    int32_t playback;
    int32_t ownSetting;
    int32_t replaySetting;
    int32_t inForce;
};

class AutoGuardSettingTest : public PlayerScoreTest, public ::testing::WithParamInterface<GuardSettingCase> {};

// In playback the replay's recorded setting is in force; live, the player's own setting is.
TEST_P(AutoGuardSettingTest, AReplayPlaysUnderTheSettingItWasRecordedWith) {
    replayPlayback = GetParam().playback;
    gameConfig.autoGuard = GetParam().ownSetting;
    replayConfig.autoGuard = GetParam().replaySetting;
    EXPECT_EQ(player.GetPlayerAutoGuard(), GetParam().inForce);
}

INSTANTIATE_TEST_SUITE_P(Settings, AutoGuardSettingTest,
                         ::testing::Values(GuardSettingCase{0, 1, 0, 1}, GuardSettingCase{0, 0, 1, 0},
                                           GuardSettingCase{1, 1, 0, 0}, GuardSettingCase{1, 0, 1, 1}));

}  // namespace
