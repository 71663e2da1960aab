// The ship, its options, muzzle flashes, magic circle and shield, and the
// HUD around the playfield. Both run once every frame of the in-game scene,
// also while it is frozen, and move on the counters that animate them.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

namespace {

// Level column of the ship picture; 13 bank columns in each animation row.
constexpr int32_t kLevelColumn = 6;
constexpr int32_t kBankColumns = 13;

constexpr const char* kDifficultyNames[4] = {"HEAVEN", "ORIGINAL", "HELL", "DOOM"};

int32_t ShipImage(int32_t bankFrame, int32_t animCounter) {
    int32_t index = bankFrame + kLevelColumn + kBankColumns * ((animCounter / 6) % 4);
    return playerImages[std::clamp(index, 0, 51)];
}

// A number right-aligned so that its last digit stays put as it grows.
int DrawCounterNumber(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    int32_t digits = static_cast<int32_t>(std::strlen(text));
    DrawBitmapText(text, 40 + 5 * (digits - 1), 68, 255, 0, BitmapFontDigits);
    return 0;
}

}  // namespace

int Player::DrawPlayer() {
    // The death effect shows the wreck.
    if (alive == 0) return 0;
    const double cx = centerX, cy = centerY;

    // The magic circle grows while bombing and shrinks back after.
    if (bombActive == 1) {
        if (circleScale < 3.0) circleScale += 0.1;
    } else if (circleScale > 1.0) {
        circleScale -= 0.1;
    }
    DrawScreenSprite(cx, cy + 28, circleScale, 0, magicCircleImages[(circleCounter / 4) % 32], 150);
    circleCounter += 1;

    if (bombActive == 0 && drawState == PlayerDrawStateNormal && entered == 1) {
        if (muzzleFlash == 1) {
            int32_t flash = muzzleFlashImages[(muzzleFrame / 2) % 2];
            DrawScreenSprite(cx - 14, cy - 12, 1.0, 0, flash, 255);
            DrawScreenSprite(cx + 14, cy - 12, 1.0, 0, flash, 255);
            muzzleFrame += 1;
        }
        // A flash lasts to the next multiple of 6; a volley every third frame lights it again.
        if (muzzleFrame % 6 == 0) muzzleFlash = 0;
        if (power > 1) {
            int32_t option = optionImages[(animCounter / 2) % 4];
            DrawScreenSprite(option1X, option1Y, 1.5, 0, option, 255);
            DrawScreenSprite(option2X, option2Y, 1.5, 0, option, 255);
        }
    }
    if (bombActive == 1) {
        // The two bomb muzzles, large options over the launch points.
        muzzleFrame += 1;
        int32_t option = optionImages[(muzzleFrame / 2) % 4];
        DrawImageRotated(static_cast<int>(cx - 16), static_cast<int>(cy - 24), 2.0, 0.0, option, 1, 0);
        DrawImageRotated(static_cast<int>(cx + 16), static_cast<int>(cy - 24), 2.0, 0.0, option, 1, 0);
    }

    // Banking follows the keys and levels out one step a frame.
    if (inputLeft == 1 && bankFrame > -6) bankCounter -= 1;
    if (inputRight == 1 && bankFrame < 6) bankCounter += 1;
    if (inputLeft == 0 && inputRight == 0) {
        if (bankCounter > 0) bankCounter -= 1;
        else if (bankCounter < 0) bankCounter += 1;
    }
    if (lives >= 0 && bombActive == 1) drawState = PlayerDrawStateBombing;
    if (respawnTimer > 0) {
        bankCounter = 0;
        bankFrame = 0;
    }
    animCounter += 1;
    bankFrame = (bankCounter / 5) % 7;

    switch (drawState) {
        case PlayerDrawStateNormal:
            DrawScreenSprite(cx, cy, 1.0, 0, ShipImage(bankFrame, animCounter), 255);
            if (slowMode == 1 && entered == 1)
                DrawScreenSprite(hitCenterX, hitCenterY, 1.0, 2.0 * animCounter, hitMarkerImage, 255);
            break;
        case PlayerDrawStateBombing:
            DrawScreenSprite(cx, cy, 1.0, 0, playerBombPoseImages[(animCounter / 4) % 4], 255);
            if (bombActive == 0) drawState = PlayerDrawStateNormal;
            break;
        case PlayerDrawStateRespawning:
            if (respawnZoomX < 1.0) respawnZoomX += 0.04;
            if (respawnZoomY > 1.0) respawnZoomY -= 0.2;
            DrawZoomedSprite(cx, cy, 48, 56, playerRespawnImage, 255, respawnZoomX, respawnZoomY);
            if (respawnZoomX >= 1.0 && respawnZoomY <= 1.0) drawState = PlayerDrawStateRespawned;
            break;
        case PlayerDrawStateRespawned:
            bankFrame = animCounter = bankCounter = 0;
            respawnZoomX = 0.0;
            respawnZoomY = 6.0;
            drawState = PlayerDrawStateNormal;
            if (weapon == WeaponKindTrace) ResetPlayerTrail();
            DrawScreenSprite(cx, cy, 1.0, 0, playerImages[kLevelColumn], 255);
            break;
        default: break;
    }

    // The shield fades out over the last 100 frames of invincibility.
    if (invincibleTimer > 0 && entered == 1)
        DrawScreenSprite(cx, cy, 1.0, 0, shieldImages[(invincibleTimer / 6) % 9], std::min(invincibleTimer, 100));
    return 0;
}

int Player::DrawPlayerHud() {
    const int32_t pulse = static_cast<int32_t>(100 * GetSinDegrees(4.0 * hudCounter)) + 155;
    if (stageState.trainingMode == 1) DrawBitmapText("TRAINING", 110, 0, pulse, 1, BitmapFontText);
    if (replayPlayback == 1) DrawBitmapText("REPLAY MODE", 95, 32, pulse, 1, BitmapFontText);
    const int32_t difficulty = std::clamp(stageState.difficulty, 0, 3);
    DrawBitmapText(kDifficultyNames[difficulty], 200, 0, 255, 1, BitmapFontText);

    for (int32_t i = 0; i < lives; ++i) DrawPlayfieldSprite(12 + 16 * i, 40, 1.0, 0, lifeIconImage, 255);
    for (int32_t i = 0; i < bombs; ++i) DrawImage(170 + 24 * i, 416 + bombRowSlide, bombIconImage, 1);

    // The item counter slides up out of the stage-clear panel's way.
    if (stageClearPanel.clearStep >= 1) {
        if (itemCounterSlide < 24) itemCounterSlide += 1;
    } else if (itemCounterSlide > 0) {
        itemCounterSlide -= 1;
    }
    // The stored count is held down too, which bounds the ITEM BONUS.
    if (itemCount > 99999) itemCount = 99999;
    DrawImageRotated(450, 104 - itemCounterSlide, 1.0, 0.0, scoreItemImages[(hudCounter / 6) % 12], 1, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", itemCount);
    DrawBitmapText(text, 290, 72 - itemCounterSlide, 255, 0, BitmapFontText);

    if (stageState.difficulty != DifficultyHell && chainTimer > 0) {
        DrawPlayfieldSprite(32, 56, 1.0, 0, chainLabelImage, 255);
        DrawCounterNumber(chain);
        for (int32_t i = 0; i < chainTimer / 2; ++i) DrawPlayfieldSprite(16 + i, 95, 1.0, 0, chainGaugeColumnImage, 255);
        DrawPlayfieldSprite(32, 96, 1.0, 0, chainGaugeFrameImage, 255);
    }
    if (stageState.difficulty == DifficultyHell && shownBulletCount > 0) {
        DrawPlayfieldSprite(32, 56, 1.0, 0, hellCountLabelImage, 255);
        DrawCounterNumber(shownBulletCount);
    }

    // The bomb row moves down out of the ship's way near the bottom.
    if (alive == 1 && centerY > 440 - height) {
        if (bombRowSlide < 12) bombRowSlide += 1;
    } else if (bombRowSlide > 0) {
        bombRowSlide -= 1;
    }
    hudCounter += 1;
    return 0;
}
