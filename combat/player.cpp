#include "combat/player.h"

#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/game_config.h"
#include "runtime/input.h"
#include "runtime/replay_record.h"

Player player;

namespace {

void PlaceFromPosition(Player& p) {
    p.centerX = p.posX + p.width / 2;
    p.centerY = p.posY + p.height / 2;
}

// The HELL counters and the chain start again at every stage, respawn and new game.
void ClearChainAndBulletBonus(Player& p) {
    p.chainActive = 0;
    p.chain = 0;
    p.chainTimer = 0;
    p.cancelRunning = 0;
    p.bulletCount = 0;
    p.heldBulletCount = 0;
    p.itemBulletBonus = 0;
    p.killBulletBonus = 0;
    p.shownBulletCount = 0;
}

}  // namespace

int Player::ResetPlayerForNewGame() {
    ClearPlayerInput();
    alive = 1;
    entered = 0;
    width = 48;
    height = 56;
    posX = 320 - width / 2;
    posY = 520;
    velX = 0;
    velY = 0;
    PlaceFromPosition(*this);
    hitCenterX = centerX;
    hitCenterY = centerY - 4;
    lives = 2;
    bombs = 3;
    power = 1;
    invincibleTimer = respawnTimer = itemCount = score = 0;
    fullAutoTimer = shotTimer = shotHold = bombActive = drawState = sweepCounter = 0;
    circleScale = 1.0;
    animCounter = circleCounter = stageMissCount = itemCounterSlide = bombRowSlide = hudCounter = 0;
    ResetPlayerTrail();
    respawnZoomX = 0.0;
    respawnZoomY = 6.0;
    pickupCount = 0;
    weapon = WeaponKindTrace;
    formationAngle = 0;
    formationSpread = 0;
    formationOffsetY = 0;
    shotHeldFrames = muzzleFlash = muzzleFrame = extendsAwarded = missCount = continuesUsed = 0;
    chain = chainTimer = bombCooldown = 0;
    cancelRunning = bulletCount = heldBulletCount = itemBulletBonus = killBulletBonus = shownBulletCount = 0;
    // A lives bonus cut short by a reset must not carry its count into the next run.
    livesBonusFrame = 0;
    return 0;
}

int Player::ResetPlayerForStage() {
    bombActive = shotTimer = fullAutoTimer = sweepCounter = shotHold = 0;
    invincibleTimer = 180;
    bombCooldown = 0;
    stageMissCount = 0;
    velY = -6.0;  // the fly-in; velX is 0 after any move
    // Below the playfield, centred across it.
    posX = 150 - width / 2 + 170;
    posY = 520;
    PlaceFromPosition(*this);
    shotHeldFrames = bankFrame = animCounter = bankCounter = 0;
    respawnZoomX = 0.0;
    respawnZoomY = 6.0;
    drawState = 0;
    ClearChainAndBulletBonus(*this);
    return 0;
}

int Player::FinishPlayerRespawn() {
    alive = 1;
    if (bombs <= 3) bombs = 3;
    bombActive = shotTimer = fullAutoTimer = sweepCounter = shotHold = muzzleFrame = muzzleFlash = 0;
    invincibleTimer = 180;
    shotHeldFrames = 0;
    if (weapon == WeaponKindTrace) ResetPlayerTrail();
    ClearChainAndBulletBonus(*this);
    return 0;
}

int Player::ClearPlayerInput() {
    inputUp = inputDown = inputLeft = inputRight = 0;
    inputShot = inputBomb = inputFullAuto = 0;
    return 0;
}

int Player::ResetPlayerTrail() {
    for (int i = 0; i < 100; ++i) {
        trailX[i] = centerX;
        trailY[i] = centerY;
    }
    // The FORMATION options grow out from the ship again.
    formationAngle = 0;
    formationSpread = 0;
    formationOffsetY = 0;
    option1X = option2X = centerX;
    option1Y = option2Y = centerY;
    trailIndex = 0;
    return 0;
}

// One input word a frame of play: the live devices, or the word recorded at
// this frame when a replay plays. The record counts on in every mode, so a
// playback reads back exactly the frames that were recorded.
int Player::ReadPlayerInput() {
    int32_t word = 0;
    if (replayPlayback == 0)
        word = GetInputMask(kInputKeyboardAndPad);
    else if (currentReplay.frameIndex >= 0 && currentReplay.frameIndex < kReplayInputCount)
        word = currentReplay.inputs[currentReplay.frameIndex];
    inputUp = (word & InputBitUp) != 0;
    inputDown = (word & InputBitDown) != 0;
    inputLeft = (word & InputBitLeft) != 0;
    inputRight = (word & InputBitRight) != 0;
    // A replay decodes its buttons with the settings it was recorded under.
    const GameConfig& config = replayPlayback == 0 ? gameConfig : replayConfig;
    inputShot = (word & config.shotButton) != 0;
    inputBomb = (word & config.bombButton) != 0;
    inputFullAuto = (word & config.fullAutoButton) != 0;
    // After a pause the run can no longer be replayed: nothing more is recorded.
    if (replayPlayback == 0 && pauseUsed == 0) RecordPlayerInput(word, currentReplay.frameIndex);
    currentReplay.frameIndex += 1;
    return 0;
}

int Player::RecordPlayerInput(int32_t word, int32_t frameIndex) {
    if (frameIndex >= 0 && frameIndex < kReplayInputCount) currentReplay.inputs[frameIndex] = word;
    return 0;
}
