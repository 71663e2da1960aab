#include "menu_run_fixture.h"

#include <filesystem>

#include "runtime/draw_helpers.h"
#include "runtime/input.h"
#include "runtime/picture_sheets.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "support/fixture_files.h"

namespace {

// The sheets the menus draw from, at the size runtime/picture_sheets.h gives
// them, so every cut the loader makes fits (a name the table does not hold
// does not compile).
constexpr PictureName kStandInPictures[] = {
    "font",     "etc",      "mahojin", "title_back", "title_logo", "mode_select", "mode_font", "mode_waku",
    "mode_font2", "cl_back", "weapon_select", "weapon_t", "weapon_f", "cursor", "char2", "boss7_3",
};

}  // namespace

void MenuRunTest::SetUp() {
    WorkFolderTest::SetUp();
    std::filesystem::create_directories("png");
    std::filesystem::create_directories("se");
    std::filesystem::create_directories("bgm");
    // Each sheet becomes a solid-colour RLE bitmap of the sheet's own width and height, written
    // under png/ with the .g ending.
    for (const PictureName& picture : kStandInPictures)
        ASSERT_TRUE(WriteTextFile(std::string("png/") + picture.sheet->name + ".g",
                                  EncodeSolidRleBmp(picture.sheet->width, picture.sheet->height, 0x336699)));
    // Both effect files get the same click: 200 mono samples at amplitude 1000.
    std::vector<int16_t> click(200, 1000);
    ASSERT_TRUE(WriteTextFile("se/cursor.wav", EncodeWave(kAudioSampleRate, 1, click)));
    ASSERT_TRUE(WriteTextFile("se/decide.wav", EncodeWave(kAudioSampleRate, 1, click)));
    // Long enough never to end in a test: nothing renders the music headless anyway.
    ASSERT_TRUE(WriteTextFile("bgm/foul authority.mid", EncodeOneNoteMidi(600)));
    ASSERT_TRUE(WriteTextFile("bgm/village of senior fisherman.mid", EncodeOneNoteMidi(600)));
    platformSeams.soundFont = "none";
    platformSeams.recordSounds = 1;
    platformSeams.recordDraws = 1;
}

int MenuRunTest::RunFromStart(const std::function<int32_t(int32_t, int)>& input,
                              const std::function<bool(long)>& stop, long maxPumps) {
    int32_t lastScene = -1;
    int frame = 0;
    bool stopped = false;
    HeadlessRun run;
    // Returning 1 ends the run. The three vectors are pushed before the stop check, so the
    // stopping pump is recorded too and counts in LastPump.
    run.script = [&](long pump) {
        // Every loop still pumps once on its way out: those pumps are not frames.
        if (stopped) return 1;
        sceneAtPump.push_back(scene);
        drawStart.push_back(platformSeams.draws.size());
        soundStart.push_back(platformSeams.sounds.size());
        if (stop(pump) || pump > maxPumps) {
            stopped = true;
            return 1;
        }
        // frame restarts at 0 on the first pump of a new scene, and on the very first pump, since
        // lastScene starts at -1: a scene seen on pumps 5, 6 and 7 gets frames 0, 1 and 2.
        frame = scene == lastScene ? frame + 1 : 0;
        lastScene = scene;
        platformSeams.inputWord = input(scene, frame);
        return 0;
    };
    return RunWinMainHeadless(run);
}

long MenuRunTest::FirstPumpOf(int32_t value, long from) const {
    // Pump p's scene sits at index p - 1; a from past LastPump finds nothing and gives -1.
    for (long pump = from; pump <= LastPump(); ++pump)
        if (sceneAtPump[pump - 1] == value) return pump;
    return -1;
}

int32_t MenuRunTest::SceneAt(long pump) const {
    return pump >= 1 && pump <= LastPump() ? sceneAtPump[pump - 1] : -1;
}

std::vector<DrawCall> MenuRunTest::FrameDraws(long pump) const {
    if (pump < 1 || pump > LastPump()) return {};
    size_t begin = drawStart[pump - 1];
    // Example: with drawStart {0, 5, 12} and LastPump 3, pump 2 gives draws 5 to 11 and pump 3
    // gives draws 12 to the end.
    size_t end = pump < LastPump() ? drawStart[pump] : platformSeams.draws.size();
    return std::vector<DrawCall>(platformSeams.draws.begin() + begin, platformSeams.draws.begin() + end);
}

int MenuRunTest::TextAlpha(long pump, const std::string& text, int x, int y) const {
    std::vector<DrawCall> draws = FrameDraws(pump);
    int alpha = -1;
    // Character i must be drawn at screen 170 + x + 10 i, 40 + y. The first missing character
    // makes the result -1; otherwise it is the alpha of the last character checked. Empty or
    // all-blank text never finds a glyph, so it also gives -1.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        int32_t glyph = textGlyphs[static_cast<int>(text[i])];
        EXPECT_GT(glyph, 0) << "no stand-in glyph for '" << text[i] << "'";
        bool found = false;
        for (const DrawCall& d : draws)
            if (d.op == DrawOpImage && d.image == glyph && d.x == x + 170 + 10 * static_cast<int>(i) &&
                d.y == y + 40) {
                found = true;
                alpha = d.alpha;
                break;
            }
        if (!found) return -1;
    }
    return alpha;
}

bool MenuRunTest::ShowsText(long pump, const std::string& text, int x, int y) const {
    return TextAlpha(pump, text, x, y) >= 0;
}

std::vector<DrawCall> MenuRunTest::SpritesOf(long pump, int32_t image) const {
    std::vector<DrawCall> found;
    EXPECT_GT(image, 0) << "the picture has no stand-in";
    for (const DrawCall& d : FrameDraws(pump))
        if ((d.op == DrawOpRotated || d.op == DrawOpQuad) && d.image == image) found.push_back(d);
    return found;
}

int MenuRunTest::CountSoundPlays(int32_t slot, long first, long last) const {
    int32_t handle = soundEffectHandles[slot];
    EXPECT_GT(handle, 0) << "the sound has no stand-in";
    // The range is clamped to the recorded pumps and is inclusive: it ends where pump last + 1
    // began, or at the end of the recording for the last pump.
    if (first < 1) first = 1;
    if (last > LastPump()) last = LastPump();
    if (first > last) return 0;
    size_t begin = soundStart[first - 1];
    size_t end = last < LastPump() ? soundStart[last] : platformSeams.sounds.size();
    int plays = 0;
    for (size_t i = begin; i < end; ++i)
        plays += platformSeams.sounds[i].op == SoundOpPlay && platformSeams.sounds[i].handle == handle;
    return plays;
}

std::vector<std::string> MenuRunTest::MusicOps(long untilPump) const {
    // Only calls recorded before untilPump began are read; a pump out of range, such as the
    // default -1, reads all of them.
    size_t end = untilPump >= 1 && untilPump <= LastPump() ? soundStart[untilPump - 1] : platformSeams.sounds.size();
    std::vector<std::string> ops;
    for (size_t i = 0; i < end; ++i) {
        const SoundCall& call = platformSeams.sounds[i];
        if (call.op == SoundOpMusicPlay) ops.push_back("play " + call.file);
        if (call.op == SoundOpMusicStop) ops.push_back("stop");
    }
    return ops;
}

int32_t Taps(int frame, int first, int count, int32_t bit, int spacing) {
    if (frame < first || count <= 0) return 0;
    int offset = frame - first;
    // Example: first 40, count 2 and spacing 10 give the bit on frames 40 and 50 only; frames 45
    // and 60 give 0.
    return offset % spacing == 0 && offset / spacing < count ? bit : 0;
}

int32_t TitleMenuInput(int frame, int ups, int downs) {
    // The DOWN taps begin in the slot after the last UP tap: ups 2 and downs 1 give UP on frames
    // 40 and 50 and DOWN on frame 60.
    int32_t word = frame == 30 || frame >= 120 ? kShot : 0;
    word |= Taps(frame, 40, ups, InputBitUp);
    word |= Taps(frame, 40 + 10 * ups, downs, InputBitDown);
    return word;
}
