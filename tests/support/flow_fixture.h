// The in-game flow screens under test: the headless game scene with
// stand-in handles for the sound effects and for every picture the screens
// draw, and readers for what they played and drew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_pictures.h"
#include "support/game_scene_fixture.h"

// One word of bitmap text as drawn: glyphs 10 pixels apart, in screen pixels.
struct DrawnWord {
    std::string text;
    int x = 0, y = 0;
    int alpha = 0;
};

class FlowScreenTest : public GameSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Handle a sound-effect slot plays with here.
    static int SoundHandle(int32_t slot);
    // How often the slot was played so far.
    int CountSoundPlays(int32_t slot) const;
    // Music files started so far, in order.
    std::vector<std::string> MusicStarted() const;
    int CountMusicStops() const;

    // Starts recording draws afresh.
    void StartDrawRecord();
    // The text drawn since, word by word, in font 0.
    std::vector<DrawnWord> DrawnWords() const;
    // The first word with this text, or nullptr.
    const DrawnWord* FindWord(const std::string& text, int y = -1) const;
    // Picture draws of one handle since the record started.
    std::vector<DrawCall> DrawsOf(int32_t image) const;

private:
    std::optional<FakePictureTables> fakeTables;
    std::vector<int32_t> savedPictures;
    mutable std::vector<DrawnWord> words;
};
