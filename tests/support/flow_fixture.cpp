/*
 * Builds the fixture for the flow-screen tests on top of the headless game scene, then reads back
 * what those screens played and drew. SetUp runs after the base fixture has loaded the pictures.
 * It overwrites every flow picture global with a fresh handle, saving the old values, and gives
 * each sound-effect slot a fixed handle. TearDown puts the saved values back. The readers scan the
 * platform seams' recorded sound and draw calls, and DrawnWords turns glyph draws back into text
 * by looking each image handle up in textGlyphs.
 */
#include "support/flow_fixture.h"

#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "runtime/sound.h"

namespace {

// Stand-in handles, apart from those FakePictureTables gives.
constexpr int32_t kFakeFlowPictureBase = 900000;
constexpr int32_t kFakeSoundBase = 700;

// SetUp and TearDown both walk this list, and savedPictures is indexed by its order, so the order
// has to stay the same between the two calls.
std::vector<int32_t*> FlowPictures() {
    std::vector<int32_t*> pictures = {&stageClearImage, &stageTitleImage, &warningTextImage, &menuCursorImage};
    for (int32_t& image : stageNumberImages) pictures.push_back(&image);
    for (int32_t& image : warningRowImages) pictures.push_back(&image);
    return pictures;
}

}  // namespace

void FlowScreenTest::SetUp() {
    GameSceneTest::SetUp();
    // After the fixture loaded the (missing) pictures, so the stand-ins stay.
    fakeTables.emplace();
    // Handles count up from 900000: stageClearImage gets 900000, stageTitleImage 900001,
    // warningTextImage 900002, menuCursorImage 900003, then the stage number and warning row
    // pictures in turn.
    int32_t next = kFakeFlowPictureBase;
    for (int32_t* image : FlowPictures()) {
        savedPictures.push_back(*image);
        *image = next++;
    }
    // Slot n plays with handle 700 + n, the value SoundHandle gives, which lets CountSoundPlays
    // match recorded calls by handle alone.
    for (int slot = 0; slot < kSoundEffectCount; ++slot) soundEffectHandles[slot] = SoundHandle(slot);
}

void FlowScreenTest::TearDown() {
    std::vector<int32_t*> pictures = FlowPictures();
    // Bounded by savedPictures, so only the globals that SetUp actually saved are restored.
    for (size_t i = 0; i < savedPictures.size(); ++i) *pictures[i] = savedPictures[i];
    fakeTables.reset();
    GameSceneTest::TearDown();
}

int FlowScreenTest::SoundHandle(int32_t slot) { return kFakeSoundBase + slot; }

int FlowScreenTest::CountSoundPlays(int32_t slot) const {
    int plays = 0;
    for (const SoundCall& call : platformSeams.sounds) plays += call.op == SoundOpPlay && call.handle == SoundHandle(slot);
    return plays;
}

std::vector<std::string> FlowScreenTest::MusicStarted() const {
    std::vector<std::string> files;
    for (const SoundCall& call : platformSeams.sounds)
        if (call.op == SoundOpMusicPlay) files.push_back(call.file);
    return files;
}

int FlowScreenTest::CountMusicStops() const {
    int stops = 0;
    for (const SoundCall& call : platformSeams.sounds) stops += call.op == SoundOpMusicStop;
    return stops;
}

void FlowScreenTest::StartDrawRecord() {
    platformSeams.recordDraws = 1;
    platformSeams.draws.clear();
}

std::vector<DrawnWord> FlowScreenTest::DrawnWords() const {
    std::vector<DrawnWord> found;
    for (const DrawCall& call : platformSeams.draws) {
        if (call.op != DrawOpImage) continue;
        char c = 0;
        // Finds the lowest glyph code from 1 to 99 whose handle matches the drawn image. A draw of
        // any other picture leaves c at 0 and is skipped.
        for (int code = 1; code < 100 && c == 0; ++code)
            if (textGlyphs[code] == call.image) c = static_cast<char>(code);
        if (c == 0) continue;
        DrawnWord* last = found.empty() ? nullptr : &found.back();
        // A glyph extends the previous word only on the same y and exactly 10 pixels per letter
        // past its start. For example, "AB" at x 100 continues with a glyph at x 120. The word
        // keeps the alpha of its first glyph.
        if (last && last->y == call.y && call.x == last->x + 10 * static_cast<int>(last->text.size())) {
            last->text += c;
        } else {
            found.push_back(DrawnWord{std::string(1, c), call.x, call.y, call.alpha});
        }
    }
    return found;
}

const DrawnWord* FlowScreenTest::FindWord(const std::string& text, int y) const {
    // The words go into the mutable member, so the returned pointer stays valid until the next
    // FindWord or the fixture's end.
    words = DrawnWords();
    for (const DrawnWord& word : words)
        if (word.text == text && (y < 0 || word.y == y)) return &word;
    return nullptr;
}

std::vector<DrawCall> FlowScreenTest::DrawsOf(int32_t image) const {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : RecordedPictureDraws())
        if (call.image == image) calls.push_back(call);
    return calls;
}
