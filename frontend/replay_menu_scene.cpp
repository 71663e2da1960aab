// REPLAY MODE: the twelve replay slots with the details of the one under the
// cursor; SHOT on a slot with data plays it back.
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/backdrops.h"
#include "frontend/config.h"
#include "frontend/menu.h"
#include "frontend/record_texts.h"
#include "frontend/replay.h"
#include "frontend/replay_list.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/sound.h"

namespace {

// Neither the cursor nor SHOT is taken until the frame counter is above this.
constexpr int32_t kEntryDelay = 30;

// The labels of the details lie under the panel, which dims them.
int DrawReplayDetailLabels() {
    // The labels sit 24 apart, at the same y values DrawReplayDetails uses for their values.
    DrawBitmapText("DATE", 32, 276, 255, 1, BitmapFontText);
    DrawBitmapText("MISS ", 32, 300, 255, 1, BitmapFontText);
    DrawBitmapText("WEAPON", 32, 324, 255, 1, BitmapFontText);
    DrawBitmapText("AUTO GUARD", 32, 348, 255, 1, BitmapFontText);
    return 0;
}

// The values, over the panel.
int DrawReplayDetails(const ReplayRecord& record) {
    // Year, month and day as they were saved, without leading zeros.
    DrawNumberText(record.replayDateTime[0], 210, 276, 255, 0, BitmapFontText);
    DrawBitmapText("/", 210, 276, 255, 1, BitmapFontText);
    DrawNumberText(record.replayDateTime[1], 240, 276, 255, 0, BitmapFontText);
    DrawBitmapText("/", 240, 276, 255, 1, BitmapFontText);
    DrawNumberText(record.replayDateTime[2], 270, 276, 255, 0, BitmapFontText);

    // A miss count of zero or below shows NO MISS!.
    if (record.replayMisses <= 0)
        DrawBitmapText("NO MISS!", 180, 300, 255, 1, BitmapFontText);
    else
        DrawCenteredNumber(record.replayMisses, 220, 300, 255);

    // A weapon other than the two kinds shows NO DATA.
    if (record.replayWeapon == WeaponKindTrace)
        DrawBitmapText("TRACE", 195, 324, 255, 1, BitmapFontText);
    else if (record.replayWeapon == WeaponKindFormation)
        DrawBitmapText("FORMATION", 175, 324, 255, 1, BitmapFontText);
    else
        DrawBitmapText("NO DATA", 185, 324, 255, 1, BitmapFontText);

    if (record.replayAutoGuard == 0)
        DrawBitmapText("OFF", 205, 348, 255, 1, BitmapFontText);
    else if (record.replayAutoGuard == 1)
        DrawBitmapText("ON", 210, 348, 255, 1, BitmapFontText);
    else
        DrawBitmapText("NO DATA", 185, 348, 255, 1, BitmapFontText);
    return 0;
}

}  // namespace

// LoadReplayFile fills only entries 0-11, so status[12] stays 0. The files are read once each time
// the scene starts, not on every frame.
int RunReplayMenuScene() {
    int32_t status[13] = {};
    for (int32_t slot = 0; slot < kReplaySlotCount; ++slot) LoadReplayFile(status, slot);
    StopMusicPlayback();
    ReplayListCursor list;
    int32_t frameCount = 0;

    while (PumpMessages() == 0) {
        const int32_t input = ReadMenuInput();
        DrawTitleBackdrop(100);
        DrawBitmapText("REPLAY MODE", 95, 28, 255, 1, BitmapFontText);
        // onSlot is false only on the last row. It keeps status and replaySlots from being indexed
        // with 12.
        const bool onSlot = list.slot < kReplaySlotCount;
        const bool hasData = onSlot && status[list.slot] == ReplaySlotStatusData;
        if (hasData) DrawReplayDetailLabels();
        DrawPlayfieldSprite(150, 320, 1.0, 0.0, modeFrameImage, 255);
        DrawBitmapText("MODE", 60, 60, 255, 1, BitmapFontText);
        DrawBitmapText("SCORE", 164, 60, 255, 1, BitmapFontText);
        DrawBitmapText("STAGE", 236, 60, 255, 1, BitmapFontText);
        // The cursor is drawn 8 pixels below the row's text y: 103 + 24 * row against 95 + 24 *
        // row.
        DrawPlayfieldSprite(150, 103 + 24 * list.row, 1.0, 0.0, listCursorImage, 155);
        for (int32_t i = list.top; i < list.top + kReplayListVisibleRows; ++i)
            DrawReplayRows(i, i < kReplaySlotCount ? status[i] : ReplaySlotStatusData, list.top);
        if (hasData)
            DrawReplayDetails(replaySlots[list.slot]);
        else if (onSlot)
            DrawBitmapText("NO DATA", 115, 308, 255, 1, BitmapFontText);

        // This check runs before frameCount goes up, so the cursor first moves on the 32nd frame.
        // The SHOT test below runs after the increment and first fires on the 31st.
        list.MoveReplayListCursor(input, gameConfig.bombButton, frameCount > kEntryDelay ? 1 : 0);

        frameCount += 1;
        // SHOT on a slot with no data does nothing.
        if (IsShotDown(input) == 1 && frameCount > kEntryDelay) {
            if (list.slot == kReplayListLastEntry) {
                PlaySoundEffect(SoundEffectDecide);
                returnToTitleMenu = 1;
                scene = SceneTitle;
            } else if (status[list.slot] == ReplaySlotStatusData) {
                PlaySoundEffect(SoundEffectDecide);
                // The training flag is set from the record before playback starts. currentReplay
                // receives the whole record, inputs included, which the playback then reads.
                stageState.trainingMode = replaySlots[list.slot].replayTraining == 1 ? 1 : 0;
                replayPlayback = 1;
                currentReplay = replaySlots[list.slot];
                scene = SceneGame;
            }
        }
        DrawWall();
        HandleGlobalKeys();
        // The loop leaves before EndFrame as soon as a scene change is set, whether by SHOT or by
        // HandleGlobalKeys.
        if (scene != SceneReplayMenu) break;
        frameClock.EndFrame();
    }
    return 0;
}
