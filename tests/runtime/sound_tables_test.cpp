// The sound-effect slots and music names, and how PlaySoundEffect and
// PlayMusicTrack drive the platform's sound and music operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/sound.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

// Pairs a slot index with the path from its table row; only rows whose file is non-null become a
// SlotFile.
struct SlotFile {
    int slot;
    const char* file;
};

// The slots with a file and those without, from the game's table.
std::vector<SlotFile> SlotFiles() {
    std::vector<SlotFile> files;
    for (const SoundEffectRow& row : kSoundEffectTable)
        if (row.file) files.push_back({row.slot, row.file});
    return files;
}
// Slots whose row has no file; after loading, the tests expect their handle to stay 0, unlike the
// -1 of a file that fails to load.
std::vector<int> EmptySlots() {
    std::vector<int> slots;
    for (const SoundEffectRow& row : kSoundEffectTable)
        if (!row.file) slots.push_back(row.slot);
    return slots;
}
// Both lists are built once, in table order. FilesAreLoadedInSlotOrder compares the recorded loads
// against this order index by index.
const std::vector<SlotFile> kSlotFiles = SlotFiles();
const std::vector<int> kEmptySlots = EmptySlots();

// SetUp resets gameConfig to kDefaultConfig, so a volume or bgm change made by one test never
// carries into the next.
class SoundTablesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platformSeams.soundFont = "none";
        ASSERT_TRUE(StartLibrary(1));
        gameConfig = kDefaultConfig;
    }

    // Each slot's file lasts as many frames as 10 x (slot + 1), so the
    // sound a slot plays tells which file it holds; all hold 8000, so that
    // two together stay under the mixer's limiter.
    void MakeSoundFiles() {
        // The files are written at the table's own paths; the generated-data test below finds
        // those paths under se/, so this folder must exist first.
        std::filesystem::create_directory("se");
        for (const SlotFile& s : kSlotFiles)
            ASSERT_TRUE(WriteTextFile(s.file, EncodeWave(kAudioSampleRate, 1,
                                                         std::vector<int16_t>(10 * (s.slot + 1), 8000))));
    }

    // Renders 1000 frames and returns one past the last frame whose first sample is non-zero,
    // stepping by 2 over the interleaved pairs. A 30-frame sound is non-zero at i = 0..58, giving
    // 58 / 2 + 1 = 30. This works because every sample is 8000, so no zero falls inside a sound.
    static int PlayedFrames() {
        std::vector<int16_t> samples;
        RenderAudioOffline(1000, &samples);
        int frames = 0;
        for (size_t i = 0; i < samples.size(); i += 2)
            if (samples[i] != 0) frames = static_cast<int>(i / 2) + 1;
        return frames;
    }

    // Keeps the recorded calls of one op, in the order they were recorded.
    static std::vector<SoundCall> Calls(int op) {
        std::vector<SoundCall> calls;
        for (const SoundCall& call : platformSeams.sounds)
            if (call.op == op) calls.push_back(call);
        return calls;
    }
};

// Each play is rendered to its end before the next slot plays, so lengths never mix as long as 10
// x (slot + 1) stays within the 1000 rendered frames.
TEST_F(SoundTablesTest, EachSlotHoldsItsFile) {
    MakeSoundFiles();
    LoadSoundEffects();
    for (const SlotFile& s : kSlotFiles) {
        ASSERT_GT(soundEffectHandles[s.slot], 0) << s.file;
        PlaySoundEffect(s.slot);
        EXPECT_EQ(PlayedFrames(), 10 * (s.slot + 1)) << "slot " << s.slot;
    }
    for (int empty : kEmptySlots) EXPECT_EQ(soundEffectHandles[empty], 0) << "slot " << empty;
}

// With no se folder every load fails. Playing all kSoundEffectCount slots, failed and empty alike,
// must leave the render silent.
TEST_F(SoundTablesTest, MissingFilesLeaveMinusOneAndSilence) {
    LoadSoundEffects();
    for (const SlotFile& s : kSlotFiles) EXPECT_EQ(soundEffectHandles[s.slot], -1) << s.file;
    for (int empty : kEmptySlots) EXPECT_EQ(soundEffectHandles[empty], 0) << "slot " << empty;
    for (int slot = 0; slot < kSoundEffectCount; ++slot) PlaySoundEffect(slot);
    EXPECT_EQ(PlayedFrames(), 0);
}

// Recording is switched on before the load so that the load calls themselves are captured.
TEST_F(SoundTablesTest, FilesAreLoadedInSlotOrder) {
    MakeSoundFiles();
    platformSeams.recordSounds = 1;
    LoadSoundEffects();
    std::vector<SoundCall> loads = Calls(SoundOpLoad);
    ASSERT_EQ(loads.size(), kSlotFiles.size());
    for (size_t i = 0; i < loads.size(); ++i) EXPECT_EQ(loads[i].file, kSlotFiles[i].file);
}

// Recording starts after the load, so any recorded call could only come from this play.
TEST_F(SoundTablesTest, SlotFifteenDoesNothingAtAll) {
    MakeSoundFiles();
    LoadSoundEffects();
    platformSeams.recordSounds = 1;
    PlaySoundEffect(SoundEffectSilent);
    EXPECT_TRUE(platformSeams.sounds.empty());  // not even a volume change
}

// -1 and kSoundEffectCount lie just outside the valid range 0..kSoundEffectCount-1.
TEST_F(SoundTablesTest, SlotsOutsideTheTableDoNothing) {
    platformSeams.recordSounds = 1;
    PlaySoundEffect(-1);
    PlaySoundEffect(kSoundEffectCount);
    EXPECT_TRUE(platformSeams.sounds.empty());
}

// One row per configured volume: the value set, the volume call expected, and the first rendered
// sample.
struct SeVolumeCase {
    const char* name;
    int seVolume;
    int volume;    // passed to SetSoundVolume
    int amplitude;  // of an 8000 sample as heard
};

class SeVolumeTest : public SoundTablesTest, public ::testing::WithParamInterface<SeVolumeCase> {};

// The volume is seVolume x 100. For 80 that is 8000, a 20 dB cut, so the 8000 sample comes out as
// 8000 / 10 = 800.
TEST_P(SeVolumeTest, ConfiguredVolumeSetsTheAttenuation) {
    const SeVolumeCase& c = GetParam();
    MakeSoundFiles();
    LoadSoundEffects();
    gameConfig.seVolume = c.seVolume;
    platformSeams.recordSounds = 1;
    PlaySoundEffect(SoundEffectCursor);
    std::vector<SoundCall> volumes = Calls(SoundOpVolume);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].volume, c.volume);
    EXPECT_EQ(volumes[0].handle, soundEffectHandles[SoundEffectCursor]);
    std::vector<SoundCall> plays = Calls(SoundOpPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].playType, 1);
    EXPECT_EQ(plays[0].fromStart, 1);
    // The volume call carries the raw product, while the play records it clamped, e.g. 15000
    // becomes 10000 and -2000 becomes 0.
    EXPECT_EQ(plays[0].volume, std::clamp(c.volume, 0, 10000));
    std::vector<int16_t> samples;
    RenderAudioOffline(8, &samples);
    EXPECT_NEAR(samples[0], c.amplitude, 1);
}

// seVolume 0..100 attenuates by (100 - seVolume) decibels; values out of
// range from config.dat, up to the 32-bit limits, are clamped by the platform.
INSTANTIATE_TEST_SUITE_P(Volumes, SeVolumeTest,
                         ::testing::Values(SeVolumeCase{"Full", 100, 10000, 8000},
                                           SeVolumeCase{"EightyIsTwentyDecibelsDown", 80, 8000, 800},
                                           SeVolumeCase{"ZeroIsSilent", 0, 0, 0},
                                           SeVolumeCase{"AboveHundred", 150, 15000, 8000},
                                           SeVolumeCase{"Negative", -20, -2000, 0},
                                           // The product saturates at the 32-bit limits.
                                           SeVolumeCase{"PastTheProductsRange", 21474837, INT32_MAX, 8000},
                                           SeVolumeCase{"UpperLimit", INT32_MAX, INT32_MAX, 8000},
                                           SeVolumeCase{"LowerLimit", INT32_MIN, INT32_MIN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// AutoGuard lasts 210 frames and ScoreItem 10. The indices below count from the start of the
// second render, which shows the replay starting over rather than going on from frame 100.
TEST_F(SoundTablesTest, SameEffectRestartsAndDifferentEffectsOverlap) {
    MakeSoundFiles();
    LoadSoundEffects();
    PlaySoundEffect(SoundEffectAutoGuard);  // 210 frames
    std::vector<int16_t> samples;
    RenderAudioOffline(100, &samples);
    PlaySoundEffect(SoundEffectAutoGuard);  // the next frame: from the start again
    PlaySoundEffect(SoundEffectScoreItem);  // 10 frames, on top
    RenderAudioOffline(300, &samples);
    // Both sounds at once: 8000 + 8000 = 16000, held under the limiter by the choice of 8000.
    EXPECT_EQ(samples[0], 16000);
    EXPECT_EQ(samples[2 * 10], 8000);
    EXPECT_NEAR(samples[2 * 209], 8000, 1);
    // Frame 210 is past the restarted 210-frame sound, so it must be silent.
    EXPECT_EQ(samples[2 * 210], 0);
}

// Every name must begin with bgm/ and end with .mid; the exact names below pin the unusual
// spellings.
TEST_F(SoundTablesTest, MusicNamesAreTheFifteenPieces) {
    InitMusicTable();
    for (int track = 0; track < kMusicTrackCount; ++track) {
        ASSERT_NE(musicFileNames[track], nullptr);
        std::string name = musicFileNames[track];
        EXPECT_EQ(name.rfind("bgm/", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".mid") << name;
    }
    // Spaces and brackets are part of the names.
    EXPECT_STREQ(musicFileNames[MusicTrackFoulAuthority], "bgm/foul authority.mid");
    EXPECT_STREQ(musicFileNames[MusicTrackPowderSnow], "bgm/powder snow(trance remix).mid");
    EXPECT_STREQ(musicFileNames[MusicTrackLostShrine], "bgm/lost shrine(battle mix).mid");
    EXPECT_STREQ(musicFileNames[MusicTrackMeSleeping], "bgm/me-sleeping.mid");
    EXPECT_STREQ(musicFileNames[MusicTrackRecapture], "bgm/recapture(pianosolo-remix).mid");
}

// Each track gets a one-note MIDI file with its own length argument. Recording starts after the
// files are written, so each test begins with an empty call list.
class MusicTrackTest : public SoundTablesTest {
protected:
    void SetUp() override {
        SoundTablesTest::SetUp();
        InitMusicTable();
        std::filesystem::create_directory("bgm");
        for (int track = 0; track < kMusicTrackCount; ++track)
            ASSERT_TRUE(WriteTextFile(musicFileNames[track], EncodeOneNoteMidi(0.2 + 0.1 * track)));
        platformSeams.recordSounds = 1;
    }
};

// With bgm off, neither play variant records a call or leaves music playing, but StopMusicPlayback
// still records its stop.
TEST_F(MusicTrackTest, BgmOffNeverStartsAPiece) {
    gameConfig.bgmEnabled = 0;
    PlayMusicTrack(MusicTrackSkyblue);
    PlayMusicTrackWithLoop(MusicTrackMeSleeping, 0);
    EXPECT_TRUE(platformSeams.sounds.empty());
    EXPECT_EQ(IsMusicPlaying(), 0);
    StopMusicPlayback();  // the callers' own stops still happen
    EXPECT_EQ(Calls(SoundOpMusicStop).size(), 1u);
}

// Playing a second piece records play, stop, play: what plays is stopped before the new piece
// starts, and PlayMusicTrack passes loop 1.
TEST_F(MusicTrackTest, TrackPlaysLoopedAfterStoppingWhatPlays) {
    PlayMusicTrack(MusicTrackSkyblue);
    EXPECT_EQ(IsMusicPlaying(), 1);
    PlayMusicTrack(MusicTrackEmergency);
    ASSERT_EQ(platformSeams.sounds.size(), 3u);
    EXPECT_EQ(platformSeams.sounds[0].op, SoundOpMusicPlay);
    EXPECT_EQ(platformSeams.sounds[0].file, "bgm/skyblue.mid");
    EXPECT_EQ(platformSeams.sounds[0].loop, 1);
    EXPECT_EQ(platformSeams.sounds[1].op, SoundOpMusicStop);
    EXPECT_EQ(platformSeams.sounds[2].op, SoundOpMusicPlay);
    EXPECT_EQ(platformSeams.sounds[2].file, "bgm/emergency.mid");
    EXPECT_EQ(IsMusicPlaying(), 1);
}

// Loop 0 plays the piece once. The render runs at most 40 steps of 4410 frames and stops early
// once the music reports it has ended.
TEST_F(MusicTrackTest, StageClearPlaysOnceAndEnds) {
    PlayMusicTrackWithLoop(MusicTrackMeSleeping, 0);
    ASSERT_EQ(platformSeams.sounds.size(), 1u);
    EXPECT_EQ(platformSeams.sounds[0].loop, 0);
    EXPECT_EQ(IsMusicPlaying(), 1);
    WaitForMusicReady();
    std::vector<int16_t> samples;
    for (int step = 0; step < 40 && IsMusicPlaying(); ++step) RenderAudioOffline(4410, &samples);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// Skyblue is playing when the play of the removed file fails. Nothing plays afterwards, so the
// stop ran even though the new piece never started.
TEST_F(MusicTrackTest, MissingPieceLeavesMusicStopped) {
    std::filesystem::remove(musicFileNames[MusicTrackPresentiment]);
    PlayMusicTrack(MusicTrackSkyblue);
    PlayMusicTrack(MusicTrackPresentiment);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// -1 and kMusicTrackCount are just past either end of the track table, and neither records a call.
TEST_F(MusicTrackTest, TracksOutsideTheTableDoNothing) {
    PlayMusicTrack(-1);
    PlayMusicTrack(kMusicTrackCount);
    EXPECT_TRUE(platformSeams.sounds.empty());
}

#ifdef TARN_GAME_DIR
// The generator's sounds decode into every slot, and every piece is MIDI.
TEST_F(SoundTablesTest, GeneratedGameDataFillsEverySlotAndTrack) {
    // Skipped until the generated data exists. Its se and bgm folders are linked into the work
    // folder so the table's relative paths resolve.
    std::string game = TARN_GAME_DIR;
    if (!std::filesystem::exists(game + "/se/cursor.wav")) GTEST_SKIP() << "the game data is not made yet";
    std::filesystem::create_directory_symlink(game + "/se", "se");
    std::filesystem::create_directory_symlink(game + "/bgm", "bgm");
    LoadSoundEffects();
    for (const SlotFile& s : kSlotFiles) EXPECT_GT(soundEffectHandles[s.slot], 0) << s.file;
    InitMusicTable();
    for (int track = 0; track < kMusicTrackCount; ++track) {
        // Each generated piece must be accepted by PlayMusicFile with 0 and leave music playing;
        // the last one is stopped after the loop.
        EXPECT_EQ(PlayMusicFile(musicFileNames[track], 3), 0) << musicFileNames[track];
        EXPECT_EQ(IsMusicPlaying(), 1);
    }
    StopMusicPlayback();
}
#endif

}  // namespace
