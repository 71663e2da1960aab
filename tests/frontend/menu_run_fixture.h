// The real game run headless from process start through the front end, with
// stand-in pictures (so every sprite and glyph has a handle of its own and
// can be found among the recorded draws), the cursor and decide sounds and
// the title and difficulty-select music.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/headless_game.h"

class MenuRunTest : public WorkFolderTest {
protected:
    void SetUp() override;

    // Runs WinMain from the start. input(scene, frame) gives the input word
    // of each pump; frame counts the pumps since `scene` took its value, 0
    // first (it may also set platformSeams.spaceDown). stop(pump) returning
    // true closes the window at that pump. Returns WinMain's result.
    int RunFromStart(const std::function<int32_t(int32_t scene, int frame)>& input,
                     const std::function<bool(long pump)>& stop, long maxPumps = 4000);

    // The first pump at which `scene` held the value, or -1.
    long FirstPumpOf(int32_t value, long from = 1) const;
    int32_t SceneAt(long pump) const;
    // The pump that closed the window; its frame never ran.
    long LastPump() const { return static_cast<long>(sceneAtPump.size()); }

    // What the frame that began at a pump drew.
    std::vector<DrawCall> FrameDraws(long pump) const;
    // Every non-blank character of the text drawn as a text glyph, left-aligned
    // at the playfield point.
    bool ShowsText(long pump, const std::string& text, int x, int y) const;
    int TextAlpha(long pump, const std::string& text, int x, int y) const;  // -1 when not shown
    // Sprites drawn with the handle in that frame.
    std::vector<DrawCall> SpritesOf(long pump, int32_t image) const;

    // Plays of a sound-effect slot during the pumps first..last.
    int CountSoundPlays(int32_t slot, long first, long last) const;
    // The music operations so far: "play <file>" or "stop".
    std::vector<std::string> MusicOps(long untilPump = -1) const;

private:
    std::vector<int32_t> sceneAtPump;
    std::vector<size_t> drawStart;
    std::vector<size_t> soundStart;
};

// An input bit on frames first, first + spacing, ... (count taps); a spacing
// longer than the screen's lock makes every tap one move.
int32_t Taps(int frame, int first, int count, int32_t bit, int spacing = 10);

// The title: SHOT on frame 30 passes the prompt, then `ups` taps of UP and
// `downs` taps of DOWN from frame 40, and SHOT from frame 120 on takes the row.
int32_t TitleMenuInput(int frame, int ups, int downs);

constexpr int32_t kShot = 0x10;  // the default SHOT button, Z
