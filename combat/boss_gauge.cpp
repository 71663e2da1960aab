// The boss gauge and the score display. Both animate inside the drawing, so
// they go on moving while the game is paused.
#include "combat/boss_gauge.h"

#include <cstdio>
#include <cstring>

#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"

BossGauge bossGauge;

namespace {

constexpr int32_t kBarLength = 300;    // the bar picture, 300 x 16
constexpr int32_t kFullFill = 240;     // fill pixels of a full gauge
constexpr int32_t kGaugeStep = 10;     // pixels per draw when sliding or filling
constexpr int kBarRight = 470;         // the bar slides in from the playfield's right edge
constexpr int kFillLeft = 202;
constexpr int kGaugeTop = 56;
constexpr int kFillHeight = 16;        // the fill columns are 1 x 16
constexpr double kTickY = 24;          // playfield y of the ticks

// Ticks at the borders between a boss's bars, in playfield x.
struct GaugeTicks {
    int32_t enemyType;
    int32_t count;
    double x[3];
};
constexpr GaugeTicks kGaugeTicks[] = {
    {EnemyTypeMidBoss4, 1, {97}},
    {EnemyTypeMidBoss5, 1, {130}},
    {EnemyTypeBoss1, 1, {137}},
    {EnemyTypeBoss2, 2, {181, 99}},
    {EnemyTypeBoss3, 2, {191, 117}},
    {EnemyTypeBoss4, 2, {194, 104}},
    {EnemyTypeBoss5, 1, {140}},
    {EnemyTypeBoss6, 2, {180, 111}},
    {EnemyTypeBoss7, 3, {202, 147, 87}},
};

constexpr int32_t kScoreSlideMax = 16;

}  // namespace

int BossGauge::UpdateBossGauge(int32_t hitPoints, int32_t maxHitPoints, int32_t enemyType) {
    // Fill pixels are hit points x 100 over (maximum x 100 / 240), both
    // divisions on integers. A divisor of 0 (no maximum, or one too small to
    // measure) shows no gauge at all.
    int64_t divisor = static_cast<int64_t>(maxHitPoints) * 100 / kFullFill;
    if (maxHitPoints == 0 || divisor == 0) return 0;
    int32_t target = 0;
    if (hitPoints <= 0) hitPoints = 0;
    else target = static_cast<int32_t>(static_cast<int64_t>(hitPoints) * 100 / divisor);

    switch (gaugeState) {
        case BossGaugeStateSlidingIn:
            if (barLength < kBarLength) barLength += kGaugeStep;
            if (barLength >= kBarLength) gaugeState = BossGaugeStateFilling;
            break;
        case BossGaugeStateFilling:
            if (fillLength < target) fillLength += kGaugeStep;
            if (fillLength >= target) {
                fillLength = target;
                gaugeState = BossGaugeStateFollowing;
            }
            break;
        case BossGaugeStateFollowing:
            fillLength = target;
            if (hitPoints == 0) gaugeState = BossGaugeStateSlidingOut;
            break;
        case BossGaugeStateSlidingOut:
            if (barLength > 0) barLength -= kGaugeStep;
            if (barLength <= 0) {
                active = 0;
                gaugeState = BossGaugeStateSlidingIn;
            }
            break;
        default:
            break;
    }

    // The fill is fillLength one-pixel columns side by side, all showing the
    // same one of 16 column pictures: drawn as that column stretched across
    // them, the same pixels as one draw a column, one span a row.
    int32_t fill = bossGaugeFillImages[(animCounter / 2) % 16];
    if (fillLength > 0) {
        const int right = kFillLeft + fillLength, bottom = kGaugeTop + kFillHeight;
        DrawImageQuad(kFillLeft, kGaugeTop, right, kGaugeTop, right, bottom, kFillLeft, bottom, fill, 1);
    }
    DrawImage(kBarRight - barLength, kGaugeTop, bossGaugeBarImage, 1);
    if (gaugeState == BossGaugeStateFollowing) {
        for (const GaugeTicks& ticks : kGaugeTicks) {
            if (ticks.enemyType != enemyType) continue;
            for (int32_t i = 0; i < ticks.count; ++i)
                DrawPlayfieldSprite(ticks.x[i], kTickY, 1.0, 0.0, bossGaugeMarkImage, 255);
        }
    }
    animCounter += 1;
    return 0;
}

int BossGauge::DrawScoreDisplay() {
    // Out of the gauge's way while one is shown.
    if (active == 1) {
        if (scoreSlide < kScoreSlideMax) scoreSlide += 1;
    } else {
        if (scoreSlide > 0) scoreSlide -= 1;
    }
    if (player.score > kScoreDisplayMax) player.score = kScoreDisplayMax;
    DrawBitmapText("SCORE", 40, -scoreSlide, 255, 1, BitmapFontText);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", player.score);
    int32_t width = 10 * static_cast<int32_t>(std::strlen(digits));
    DrawBitmapText(digits, 88 - width, 16 - scoreSlide, 255, 1, BitmapFontText);
    return 0;
}

int BossGauge::ResetBossGauge() {
    *this = BossGauge{};
    return 0;
}
