// The stage title banner, which zooms the stage word and its number in at
// the start of a stage, and the WARNING before the boss: striped rows, eight
// sliding bands, a siren every second and the boss music once it is over.
#include <cstdint>

#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "runtime/sound.h"

namespace {

// Title banner: the frames before it shows, and how long it holds.
constexpr int32_t kBannerDelayFrames = 60;
constexpr int32_t kBannerHoldFrames = 120;

// WARNING: the frames of its fade-in and of its fade-out, and the siren's period.
constexpr int32_t kWarningShowFrames = 240;
constexpr int32_t kWarningFadeFrames = 120;
constexpr int32_t kWarningSirenPeriod = 60;
constexpr int32_t kWarningAlphaStep = 3;
constexpr int32_t kWarningScrollWrap = 400;

// The banner stands still until its frame count reaches 120.
void HoldStageTitleBanner(StageTitleBanner& banner) {
    if (banner.frameCount == kBannerHoldFrames) {
        banner.frameCount = 0;
        banner.step = 4;
    }
    banner.frameCount += 1;
}

}  // namespace

int StageTitleBanner::UpdateStageTitleBanner() {
    if (active != 1) return 0;
    switch (step) {
    case 0:
        zoomX = zoomY = 0;
        alpha = 0;
        frameCount += 1;
        if (frameCount == kBannerDelayFrames) step = 1;
        break;
    case 1:
        // The word arrives wide and flat, the digit narrow and tall.
        frameCount = 0;
        zoomX = 4.0;
        zoomY = 0;
        alpha = 255;
        step = 2;
        break;
    case 2:
        if (zoomX > 1.0) zoomX -= 0.2;
        if (zoomY < 1.0) zoomY += 0.04;
        if (zoomX <= 1.0 && zoomY >= 1.0) {
            zoomX = zoomY = 1.0;
            step = 3;
            HoldStageTitleBanner(*this);  // the hold starts in this same frame
        }
        break;
    case 3:
        HoldStageTitleBanner(*this);
        break;
    case 4:
        if (zoomX < 4.0) zoomX += 0.2;
        if (zoomY > 0) zoomY -= 0.04;
        alpha -= 5;
        if (zoomX >= 4.0 && zoomY <= 0 && alpha <= 0) ResetStageTitleBanner();
        break;
    default:
        break;
    }
    return 0;
}

int StageTitleBanner::DrawStageTitleBanner() {
    // The hidden stage shows 5; a stage below 1 shows 1 rather than reading
    // before the table.
    int32_t number = stageState.stage;
    if (number > 5) number = 5;
    if (number < 1) number = 1;
    DrawZoomedSprite(420, 180, 80, 112, stageNumberImages[number - 1], alpha, zoomY, zoomX);
    DrawZoomedSprite(320, 180, 300, 112, stageTitleImage, alpha, zoomX, zoomY);
    return 0;
}

int WarningBanner::UpdateWarningBanner() {
    if (active != 1) return 0;
    StopMusicPlayback();  // every frame, so the stage music stays off
    if (sirenCounter % kWarningSirenPeriod == 0) PlaySoundEffect(SoundEffectWarning);
    sirenCounter += 1;
    switch (step) {
    case 0:
        step = 1;
        break;
    case 1:
        if (barAlpha < 255) barAlpha += kWarningAlphaStep;
        for (int32_t& row : rowAlpha) {
            if (row < 255) row += kWarningAlphaStep;
            if (row > 255) row = 255;
        }
        frameCount += 1;
        if (frameCount == kWarningShowFrames) {
            frameCount = 0;
            step = 2;
        }
        break;
    case 2:
        if (barAlpha > 0) barAlpha -= kWarningAlphaStep;
        for (int32_t& row : rowAlpha) {
            if (row > 0) row -= kWarningAlphaStep;
            if (row < 0) row = 0;
        }
        frameCount += 1;
        if (frameCount == kWarningFadeFrames) {
            // In the second part of stage 5 the next boss starts its own music.
            if (stageState.stage5Part != 1) PlayMusicTrack(MusicTrackEmergency);
            active = 0;
            ResetWarningBanner();
        }
        break;
    default:
        break;
    }
    barScroll += 1;
    if (barScroll > kWarningScrollWrap) barScroll -= kWarningScrollWrap;
    return 0;
}

int WarningBanner::DrawWarningBanner() {
    if (active != 1) return 0;
    for (int i = 0; i < kWarningRowCount; ++i)
        DrawPlayfieldSprite(150, 80 + i, 1.0, 0, warningRowImages[i], rowAlpha[i] < 0 ? 0 : rowAlpha[i]);
    // Two bands run right across the top, two left across the middle; the
    // side bands slide in from the edges as they fade in, one running down
    // the left and one up the right.
    const double scroll = barScroll;
    const double side = barAlpha * 40 / 255;
    DrawPlayfieldSprite(scroll - 200, 60, 1.0, 0, warningTextImage, barAlpha);
    DrawPlayfieldSprite(scroll + 200, 60, 1.0, 0, warningTextImage, barAlpha);
    DrawPlayfieldSprite(200 - scroll, 220, 1.0, 0, warningTextImage, barAlpha);
    DrawPlayfieldSprite(600 - scroll, 220, 1.0, 0, warningTextImage, barAlpha);
    DrawPlayfieldSprite(side, scroll + 200, 1.0, 270, warningTextImage, barAlpha);
    DrawPlayfieldSprite(side, scroll - 200, 1.0, 270, warningTextImage, barAlpha);
    DrawPlayfieldSprite(300 - side, 200 - scroll, 1.0, 90, warningTextImage, barAlpha);
    DrawPlayfieldSprite(300 - side, 600 - scroll, 1.0, 90, warningTextImage, barAlpha);
    return 0;
}
