// The score and its side rules: the one way points are added, the two
// extends, the item chain and its bonus, the HELL bullet bonuses, the lives
// bonus after the last stage, and which AUTO GUARD setting is in force.
#include "combat/bullet_cancels.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/popups.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "runtime/game_config.h"
#include "runtime/sound.h"

#include <cstdint>

namespace {

constexpr int32_t kFirstExtendScore = 4000000;
constexpr int32_t kSecondExtendScore = 10000000;

// Each pickup keeps the chain alive for at least this many frames.
constexpr int32_t kChainFrames = 64;
constexpr int32_t kChainMax = 9999;
constexpr int64_t kChainBonusCap = 9999990;

// The payout of the lives left: one life every 50 frames, from frame 100 on.
constexpr int32_t kLivesBonusFirstFrame = 60;  // the first payout is the first multiple of 50 above it
constexpr int32_t kLivesBonusEvery = 50;
constexpr int32_t kLivesBonusPoints = 5000000;
constexpr int32_t kLivesBonusPointsWithExtraBoss = 7500000;

}  // namespace

// The one way points reach the score. The score display caps it every frame;
// the sum is kept inside 32 bits so no payout can wrap it.
int Player::AddPlayerScore(int32_t points) {
    int64_t sum = static_cast<int64_t>(score) + points;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    score = static_cast<int32_t>(sum);
    return 0;
}

// At most one extra life a frame; none while the lives bonus is paid.
int Player::AwardPlayerExtends() {
    if (stageClearPanel.livesBonusRunning == 1) return 0;
    if (extendsAwarded == 0 && score >= kFirstExtendScore) {
        PlaySoundEffect(SoundEffectExtend);
        lives += 1;
        extendsAwarded = 1;
    } else if (extendsAwarded == 1 && score >= kSecondExtendScore) {
        PlaySoundEffect(SoundEffectExtend);
        lives += 1;
        extendsAwarded = 2;
    }
    return 0;
}

int Player::AddPlayerChain() {
    if (chain < kChainMax) chain += 1;
    if (chainTimer < kChainFrames) chainTimer = kChainFrames;
    return 0;
}

// The chain pays once 64 frames pass without a pickup; the timer stands
// still while a bomb runs. HELL has no chain.
int Player::UpdatePlayerChain() {
    if (stageState.difficulty == DifficultyHell) return 0;
    if (chainTimer <= 0) {
        chain = 0;
    } else {
        chainActive = 1;
        if (bombActive != 1) chainTimer -= 1;
    }
    if (chainActive == 1 && chainTimer == 0) {
        int64_t bonus = static_cast<int64_t>(chain) * chain * 10;
        if (bonus > kChainBonusCap) bonus = kChainBonusCap;
        AddPlayerScore(static_cast<int32_t>(bonus));
        SpawnPopup(centerX, centerY - 40, PopupKindChainBonus, static_cast<int32_t>(bonus), centerX >= 320 ? 225 : 315,
                   1.0);
        chainActive = 0;
        chain = 0;
    }
    return 0;
}

// HELL pays for the bullets in the air: every score item is worth their
// count in tens more, every kill and bar end 100 a bullet. A running cancel
// holds the count it found, so the bullets it removes are still paid for;
// under a bomb that count melts by one a frame.
int Player::UpdatePlayerBulletBonus() {
    if (stageState.difficulty != DifficultyHell) return 0;
    bulletCount = 0;
    for (const EnemyBullet& bullet : enemyBulletPool) bulletCount += bullet.active == 1;
    const BulletCancel* running = nullptr;
    for (const BulletCancel& cancel : bulletCancels) {
        if (cancel.active != 1) continue;
        running = &cancel;
        break;
    }
    cancelRunning = running != nullptr ? 1 : 0;
    if (running == nullptr) {
        heldBulletCount = 0;
        itemBulletBonus = bulletCount / 10 * 10;
        killBulletBonus = bulletCount * 100;
        shownBulletCount = bulletCount;
        return 0;
    }
    switch (running->cancelKind) {
        case BulletCancelKindBomb:
            if (heldBulletCount > 0) heldBulletCount -= 1;
            itemBulletBonus = heldBulletCount / 10 * 10;
            killBulletBonus = heldBulletCount * 100;
            break;
        case BulletCancelKindPlayerHit:
            heldBulletCount = 0;
            itemBulletBonus = 0;
            killBulletBonus = 0;
            break;
        case BulletCancelKindEnemyDefeat:
            itemBulletBonus = heldBulletCount / 10 * 10;
            killBulletBonus = heldBulletCount * 100;
            break;
        default:
            break;
    }
    shownBulletCount = heldBulletCount;
    return 0;
}

// Called every frame of the lives-bonus step; reports 1 once no life is left.
int Player::PayPlayerLivesBonus() {
    if (lives <= 0) {
        livesBonusFrame = 0;
        return 1;
    }
    if (livesBonusFrame > kLivesBonusFirstFrame && livesBonusFrame % kLivesBonusEvery == 0) {
        lives -= 1;
        AddPlayerScore(stageState.extraBossSpawned == 1 ? kLivesBonusPointsWithExtraBoss : kLivesBonusPoints);
        PlaySoundEffect(SoundEffectLivesBonus);
    }
    livesBonusFrame += 1;
    return 0;
}

// A replay plays under the AUTO GUARD it was recorded with.
int Player::GetPlayerAutoGuard() { return replayPlayback == 1 ? replayConfig.autoGuard : gameConfig.autoGuard; }
