// CONFIG: the buttons, AUTO GUARD, the sound-effect volume, the music, the
// ship and bullet colours, and the two resets. config.dat is written on
// every frame the screen runs.
#include <initializer_list>

#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/config.h"
#include "frontend/menu.h"
#include "frontend/record_texts.h"
#include "frontend/score_file.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

enum ConfigRow : int32_t {
    ConfigRowShot = 0,
    ConfigRowBomb = 1,
    ConfigRowFullAuto = 2,
    ConfigRowPause = 3,
    ConfigRowAutoGuard = 4,
    ConfigRowSe = 5,
    ConfigRowBgm = 6,
    ConfigRowPlayerColor = 7,
    ConfigRowBulletColor = 8,
    ConfigRowResetConfig = 9,
    ConfigRowResetRanking = 10,
    ConfigRowReturn = 11,
};

constexpr int32_t kConfigRows = 12;
constexpr int32_t kCursorLock = 8;
constexpr const char* kRowLabels[kConfigRows] = {
    "SHOT", "BOMB", "FULL AUTO", "PAUSE", "AUTO GUARD", "SE", "BGM", "PLAYER COLOR", "BULLET COLOR",
    "RESET CONFIG", "RESET RANKING", "RETURN",
};
constexpr const char* kButtonLabels[8] = {"BUTTON 0", "BUTTON 1", "BUTTON 2", "BUTTON 3",
                                          "BUTTON 4", "BUTTON 5", "BUTTON 6", "BUTTON 7"};
constexpr const char* kPlayerColorNames[5] = {"BLUE", "RED", "ORANGE", "BLACK", "GOLD"};
constexpr const char* kBulletColorNames[4] = {"PINK", "VIOLET", "BLUE", "RED"};
constexpr int32_t kButtonBits = 0xff0;

// How each value row steps: the lock after a step and the range it keeps to.
struct ValueRow {
    int32_t lock;
    int32_t lowest, highest;
    int32_t wraps;  // 1: past one end to the other; 0: held at the ends
};
constexpr ValueRow kAutoGuardRow = {20, 0, 1, 1};
constexpr ValueRow kSeRow = {4, 0, 100, 0};
constexpr ValueRow kBgmRow = {20, 0, 1, 1};
constexpr ValueRow kPlayerColorRow = {16, 0, 4, 1};
constexpr ValueRow kBulletColorRow = {16, 0, 3, 1};

constexpr int32_t kResetConfigLock = 30;
// SHOT held this many frames on RESET RANKING resets it.
constexpr int32_t kResetRankingHold = 100;
constexpr int32_t kResetRankingLock = 60;
constexpr int32_t kOkFrames = 60;
// RETURN takes SHOT once the frame counter is above this.
constexpr int32_t kReturnAfterFrame = 29;

// The label of a button mask; an edited config.dat may hold a mask that is
// no single button, which has no label of its own.
const char* GetButtonLabel(int32_t mask) {
    for (int n = 0; n < 8; ++n)
        if (mask == (InputBitButton0 << n)) return kButtonLabels[n];
    return "BUTTON ?";
}

const char* GetNameOrBlank(const char* const* names, int32_t count, int32_t value) {
    return value >= 0 && value < count ? names[value] : "";
}

struct ConfigScreen {
    int32_t frameCount = 0;
    int32_t cursor = ConfigRowShot;
    int32_t repeatLock = 0;
    int32_t resetRankingHold = 0;
    int32_t configOkFrames = 0;
    int32_t rankingOkFrames = 0;
    // 1 while another copy of the game holds the ranking after RESET
    // RANKING: the reset is taken on the first frame it can, then "OK".
    int32_t rankingResetHeldUp = 0;

    int DrawConfigScreen();
    int StepValue(int32_t& value, int32_t input, const ValueRow& rule);
    int UpdateConfigRow(int32_t input);
};

int ConfigScreen::DrawConfigScreen() {
    DrawTitleBackdrop(100);
    DrawBitmapText("CONFIG", 120, 40, 255, 1, BitmapFontText);
    for (int32_t row = 0; row < kConfigRows; ++row)
        DrawBitmapText(kRowLabels[row], 40, 88 + 24 * row, 255, 1, BitmapFontText);
    auto value = [](int32_t row, const char* text) {
        DrawBitmapText(text, 200, 88 + 24 * row, 255, 1, BitmapFontText);
    };
    value(ConfigRowShot, GetButtonLabel(gameConfig.shotButton));
    value(ConfigRowBomb, GetButtonLabel(gameConfig.bombButton));
    value(ConfigRowFullAuto, GetButtonLabel(gameConfig.fullAutoButton));
    value(ConfigRowPause, GetButtonLabel(gameConfig.pauseButton));
    value(ConfigRowAutoGuard, gameConfig.autoGuard == 1 ? "ON" : "OFF");
    DrawNumberText(gameConfig.seVolume, 200, 88 + 24 * ConfigRowSe, 255, 1, BitmapFontText);
    value(ConfigRowBgm, gameConfig.bgmEnabled == 1 ? "ON" : "OFF");
    value(ConfigRowPlayerColor, GetNameOrBlank(kPlayerColorNames, 5, gameConfig.playerColor));
    value(ConfigRowBulletColor, GetNameOrBlank(kBulletColorNames, 4, gameConfig.bulletColor));
    // Each "OK" shows on the 60 frames after its reset.
    if (configOkFrames > 0) {
        value(ConfigRowResetConfig, "OK");
        configOkFrames -= 1;
    }
    if (rankingOkFrames > 0) {
        value(ConfigRowResetRanking, "OK");
        rankingOkFrames -= 1;
    }
    if (resetRankingHold > 0)
        DrawNumberText(resetRankingHold, 200, 88 + 24 * ConfigRowResetRanking, 255, 1, BitmapFontText);
    DrawPlayfieldSprite(24, 96 + 24 * cursor, 1.0, 0.0, menuCursorImage, 255);
    return 0;
}

// LEFT one down, RIGHT one up, each with its own cursor sound; a held end of
// the volume plays none.
int ConfigScreen::StepValue(int32_t& value, int32_t input, const ValueRow& rule) {
    if (repeatLock != 0) return 0;
    const int32_t before = value;
    for (int32_t step : {-1, 1}) {
        if ((input & (step < 0 ? InputBitLeft : InputBitRight)) == 0) continue;
        const int32_t start = value;
        // Stepped wide: a value at the 32-bit limits from an edited
        // config.dat steps back into the range instead of overflowing.
        int64_t next = int64_t{value} + step;
        if (rule.wraps == 1) {
            if (next < rule.lowest) next = rule.highest;
            if (next > rule.highest) next = rule.lowest;
        } else {
            if (next < rule.lowest) next = rule.lowest;
            if (next > rule.highest) next = rule.highest;
        }
        value = static_cast<int32_t>(next);
        repeatLock = rule.lock;
        const bool atEnd =
            rule.wraps == 0 && ((step < 0 && start <= rule.lowest) || (step > 0 && start >= rule.highest));
        if (!atEnd) PlaySoundEffect(SoundEffectCursor);
    }
    return value != before ? 1 : 0;
}

int ConfigScreen::UpdateConfigRow(int32_t input) {
    if (cursor != ConfigRowResetRanking) resetRankingHold = 0;
    // A button row takes the lowest button that is down, at once.
    const int32_t buttons = input & kButtonBits;
    const int32_t lowestButton = buttons & -buttons;
    switch (cursor) {
        case ConfigRowShot: if (lowestButton != 0) gameConfig.shotButton = lowestButton; break;
        case ConfigRowBomb: if (lowestButton != 0) gameConfig.bombButton = lowestButton; break;
        case ConfigRowFullAuto: if (lowestButton != 0) gameConfig.fullAutoButton = lowestButton; break;
        case ConfigRowPause: if (lowestButton != 0) gameConfig.pauseButton = lowestButton; break;
        case ConfigRowAutoGuard: StepValue(gameConfig.autoGuard, input, kAutoGuardRow); break;
        case ConfigRowSe: StepValue(gameConfig.seVolume, input, kSeRow); break;
        case ConfigRowBgm: StepValue(gameConfig.bgmEnabled, input, kBgmRow); break;
        case ConfigRowPlayerColor:
            if (StepValue(gameConfig.playerColor, input, kPlayerColorRow) == 1) CutPlayerFrames(gameConfig.playerColor);
            break;
        case ConfigRowBulletColor:
            if (StepValue(gameConfig.bulletColor, input, kBulletColorRow) == 1)
                CutEnemyBulletFrames(gameConfig.bulletColor);
            break;
        case ConfigRowResetConfig:
            if (repeatLock == 0 && IsShotDown(input) == 1) {
                repeatLock = kResetConfigLock;
                PlaySoundEffect(SoundEffectDecide);
                ResetConfig();
                CutPlayerFrames(gameConfig.playerColor);
                CutEnemyBulletFrames(gameConfig.bulletColor);
                configOkFrames = kOkFrames;
            }
            break;
        case ConfigRowResetRanking:
            if (IsShotDown(input) == 0) {
                resetRankingHold = 0;
            } else if (repeatLock == 0) {
                resetRankingHold += 1;
                if (resetRankingHold >= kResetRankingHold) {
                    PlaySoundEffect(SoundEffectDecide);
                    rankingResetHeldUp = ResetScoreFile() == kRecordHeldUp ? 1 : 0;
                    resetRankingHold = 0;
                    repeatLock = kResetRankingLock;
                    if (rankingResetHeldUp == 0) rankingOkFrames = kOkFrames;
                }
            }
            break;
        case ConfigRowReturn:
            if (IsShotDown(input) == 1 && frameCount > kReturnAfterFrame) {
                PlaySoundEffect(SoundEffectDecide);
                returnToTitleMenu = 1;
                scene = SceneTitle;
            }
            break;
        default: break;
    }
    return 0;
}

}  // namespace

int RunConfigScene() {
    ConfigScreen config;
    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        if (config.rankingResetHeldUp == 1 && TakeHeldRankingSteps(nullptr) != kRecordHeldUp) {
            config.rankingResetHeldUp = 0;
            config.rankingOkFrames = kOkFrames;
        }
        config.DrawConfigScreen();
        if (gameConfig.bgmEnabled == 0 && IsMusicPlaying() == 1) StopMusicPlayback();

        MoveMenuCursor(config.cursor, config.repeatLock, input, InputBitUp, InputBitDown, kCursorLock);
        WrapMenuCursor(config.cursor, kConfigRows);
        config.UpdateConfigRow(input);
        if (scene != SceneConfig) return 0;

        CountDownRepeatLock(config.repeatLock);
        config.frameCount += 1;

        // Written before the keys are read: Esc still leaves this frame's settings kept.
        SaveConfig();
        HandleGlobalKeys();
        if (scene != SceneConfig) break;
        DrawWall();
        frameClock.EndFrame();
    }
    return 0;
}
