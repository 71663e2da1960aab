// Sound effects and music, heard through the offline mixer: the decibel
// volume law, one restarting voice per sound, saturation, the decoders, and
// MIDI pieces rendered by the synthesizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

class SoundTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platformSeams.soundFont = "none";
        ASSERT_TRUE(StartLibrary(1));
    }

    // A mono 44.1 kHz sound holding one value throughout.
    int Constant(const char* name, int16_t value, int frames = 4410) {
        EXPECT_TRUE(WriteTextFile(name, EncodeWave(kAudioSampleRate, 1, std::vector<int16_t>(frames, value))));
        return LoadSoundFile(name);
    }

    static std::vector<int16_t> Render(int frames) {
        std::vector<int16_t> samples;
        EXPECT_EQ(RenderAudioOffline(frames, &samples), frames);
        return samples;
    }

    static int Peak(const std::vector<int16_t>& samples) {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

struct VolumeCase {
    const char* name;
    int volume;
    double gain;
};

class VolumeLawTest : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeLawTest, AttenuatesByHundredthsOfADecibel) {
    const VolumeCase& c = GetParam();
    int sound = Constant("tone.wav", 20000);
    ASSERT_GT(sound, 0);
    ASSERT_EQ(SetSoundVolume(c.volume, sound), 0);
    EXPECT_NEAR(GetSoundGain(sound), c.gain, c.gain * 1e-5);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> samples = Render(256);
    EXPECT_NEAR(samples[0], 20000 * c.gain, 1.0);
    EXPECT_EQ(samples[0], samples[1]);  // mono plays on both sides
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeLawTest,
                         ::testing::Values(VolumeCase{"Full", 10000, 1.0}, VolumeCase{"TwentyDecibels", 8000, 0.1},
                                           VolumeCase{"FiveDecibels", 9000, 0.31622776601683794},
                                           VolumeCase{"Silent", 0, 1e-5}, VolumeCase{"AboveRange", 12000, 1.0},
                                           VolumeCase{"BelowRange", -300, 1e-5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, ReplayRestartsTheOneVoiceOfItsSound) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < 2000; ++i) ramp.push_back(static_cast<int16_t>(100 + i));
    ASSERT_TRUE(WriteTextFile("ramp.wav", EncodeWave(kAudioSampleRate, 1, ramp)));
    int sound = LoadSoundFile("ramp.wav");
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> first = Render(300);
    EXPECT_EQ(first[0], 100);
    EXPECT_EQ(first[2 * 299], 399);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> again = Render(10);
    EXPECT_EQ(again[0], 100);  // from the start, and not on top of the first play
    EXPECT_EQ(again[2 * 9], 109);
}

TEST_F(SoundTest, DifferentSoundsOverlap) {
    int a = Constant("a.wav", 1000);
    int b = Constant("b.wav", 2500);
    PlaySoundHandle(a, 1, 1);
    PlaySoundHandle(b, 1, 1);
    EXPECT_EQ(Render(64)[10], 3500);
}

TEST_F(SoundTest, LoudMixSaturatesInsteadOfWrapping) {
    int a = Constant("a.wav", 30000, 16);
    int b = Constant("b.wav", 30000, 16);
    int c = Constant("c.wav", -30000, 16);
    int d = Constant("d.wav", -30000, 16);
    PlaySoundHandle(a, 1, 1);
    PlaySoundHandle(b, 1, 1);
    EXPECT_EQ(Render(16)[0], 32767);
    PlaySoundHandle(c, 1, 1);
    PlaySoundHandle(d, 1, 1);
    EXPECT_EQ(Render(16)[0], -32768);
}

TEST_F(SoundTest, SoundEndsAfterItsLength) {
    int sound = Constant("short.wav", 5000, 100);
    PlaySoundHandle(sound, 1, 1);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    std::vector<int16_t> samples = Render(200);
    EXPECT_EQ(samples[2 * 99], 5000);
    EXPECT_EQ(samples[2 * 100], 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
}

TEST_F(SoundTest, NoSoundHandlesDoNothing) {
    for (int handle : {0, -1, 77}) {
        EXPECT_EQ(SetSoundVolume(5000, handle), -1);
        EXPECT_EQ(PlaySoundHandle(handle, 1, 1), -1);
    }
    EXPECT_EQ(Peak(Render(512)), 0);
}

struct WaveCase {
    const char* name;
    int rate, channels;
    int frames;          // in the file
    int expectedFrames;  // at 44.1 kHz
};

class WaveFormatTest : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveFormatTest, IsConvertedOnceToTheMixersFormat) {
    const WaveCase& c = GetParam();
    std::vector<int16_t> samples(static_cast<size_t>(c.frames) * c.channels, 8000);
    ASSERT_TRUE(WriteTextFile("sound.ogg", EncodeWave(c.rate, c.channels, samples)));  // the name is no guide
    int sound = LoadSoundFile("sound.ogg");
    ASSERT_GT(sound, 0);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> out = Render(c.expectedFrames + 400);
    int lastLoud = -1;
    for (int i = 0; i < static_cast<int>(out.size()) / 2; ++i)
        if (std::abs(out[2 * i]) > 4000) lastLoud = i;
    EXPECT_NEAR(lastLoud + 1, c.expectedFrames, c.expectedFrames / 50 + 2);
    EXPECT_NEAR(out[200], 8000, 200);
    EXPECT_NEAR(out[201], 8000, 200);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveFormatTest,
                         ::testing::Values(WaveCase{"MonoAtDeviceRate", 44100, 1, 4410, 4410},
                                           WaveCase{"StereoAtDeviceRate", 44100, 2, 4410, 4410},
                                           WaveCase{"Mono22050", 22050, 1, 2205, 4410},
                                           WaveCase{"Stereo48000", 48000, 2, 4800, 4410}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenSoundCase {
    const char* name;
    std::string bytes;
};

class BrokenSoundTest : public SoundTest, public ::testing::WithParamInterface<BrokenSoundCase> {};

TEST_P(BrokenSoundTest, LoadsAsMinusOne) {
    ASSERT_TRUE(WriteTextFile("bad.wav", GetParam().bytes));
    EXPECT_EQ(LoadSoundFile("bad.wav"), -1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSoundTest,
                         ::testing::Values(BrokenSoundCase{"Empty", ""}, BrokenSoundCase{"Text", "just some words"},
                                           BrokenSoundCase{"RiffWithoutFormat", "RIFF\x04\0\0\0WAVE"},
                                           BrokenSoundCase{"MidiIsNoSound", EncodeOneNoteMidi(0.1)},
                                           BrokenSoundCase{"OggMagicOnly", "OggS\0\0\0\0\0\0\0\0"},
                                           BrokenSoundCase{"PngIsNoSound", EncodeRgbaPng(1, 1, {0xFFFFFFFF})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, MissingFileLoadsAsMinusOne) { EXPECT_EQ(LoadSoundFile("se/none.wav"), -1); }

// No Vorbis encoder is linked; sox makes the file when it is installed.
TEST_F(SoundTest, OggVorbisSoundPlays) {
    if (std::system("sox -n -r 44100 -c 1 tone.ogg synth 0.2 sine 440 vol 0.5 2>/dev/null") != 0)
        GTEST_SKIP() << "sox with Vorbis is not installed";
    int sound = LoadSoundFile("tone.ogg");
    ASSERT_GT(sound, 0);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> samples = Render(44100 / 10);
    EXPECT_GT(Peak(samples), 8000);
}

TEST_F(SoundTest, RecordShowsEveryCall) {
    platformSeams.recordSounds = 1;
    int sound = Constant("a.wav", 1);
    SetSoundVolume(7000, sound);
    PlaySoundHandle(sound, 1, 1);
    PlayMusicFile("bgm/none.mid", 3);
    StopMusicPlayback();
    SelectMusicBackEnd(1);
    const std::vector<SoundCall>& calls = platformSeams.sounds;
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, SoundOpLoad);
    EXPECT_EQ(calls[0].handle, sound);
    EXPECT_EQ(calls[0].file, "a.wav");
    EXPECT_EQ(calls[1].op, SoundOpVolume);
    EXPECT_EQ(calls[1].volume, 7000);
    EXPECT_EQ(calls[2].op, SoundOpPlay);
    EXPECT_EQ(calls[2].fromStart, 1);
    EXPECT_EQ(calls[3].op, SoundOpMusicPlay);
    EXPECT_EQ(calls[3].file, "bgm/none.mid");
    EXPECT_EQ(calls[3].loop, 1);
    EXPECT_EQ(calls[3].handle, -1);
    EXPECT_EQ(calls[4].op, SoundOpMusicStop);
    EXPECT_EQ(calls[5].op, SoundOpMusicBackEnd);
}

// --- Music -----------------------------------------------------------------

class MusicTest : public SoundTest {
protected:
    // The SoundFont is looked for when the first piece is asked for: the
    // small one the tests install when it is there, else the game's choice.
    static void UseSoundFont() {
        const char* small = "/usr/share/sounds/sf2/TimGM6mb.sf2";
        platformSeams.soundFont = std::filesystem::exists(small) ? small : "search";
    }

    void WriteNote(const char* name, double seconds) {
        ASSERT_TRUE(WriteTextFile(name, EncodeOneNoteMidi(seconds)));
    }

    // Renders in steps until the piece stops or the time is up; seconds rendered.
    static double RenderUntilQuiet(double limitSeconds) {
        double rendered = 0;
        while (IsMusicPlaying() == 1 && rendered < limitSeconds) {
            std::vector<int16_t> samples;
            RenderAudioOffline(4410, &samples);
            rendered += 0.1;
        }
        return rendered;
    }
};

TEST_F(MusicTest, MidiPieceMakesSoundWithTheSoundFontFound) {
    platformSeams.soundFont = "search";  // as the game looks for one
    WriteNote("note.mid", 0.5);
    ASSERT_EQ(PlayMusicFile("note.mid", 1), 0);
    EXPECT_EQ(IsMusicPlaying(), 1);  // already, while the SoundFont may still be loading
    std::string soundFont = WaitForMusicReady();
    if (soundFont.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    std::vector<int16_t> samples = Render(44100 / 4);
    EXPECT_GT(Peak(samples), 1000);
}

TEST_F(MusicTest, OncePlayedPieceEnds) {
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 1), 0);
    WaitForMusicReady();
    double took = RenderUntilQuiet(5.0);
    EXPECT_EQ(IsMusicPlaying(), 0);
    EXPECT_GE(took, 0.3);
    EXPECT_LT(took, 1.0);
}

TEST_F(MusicTest, LoopedPieceGoesOn) {
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    WaitForMusicReady();
    RenderUntilQuiet(2.0);
    EXPECT_EQ(IsMusicPlaying(), 1);
}

TEST_F(MusicTest, LoopedPieceSoundsAgainAfterItsEnd) {
    UseSoundFont();
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    if (WaitForMusicReady().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    Render(44100 * 2);
    EXPECT_GT(Peak(Render(44100)), 1000);
}

TEST_F(MusicTest, StopIsImmediateAndSilent) {
    UseSoundFont();
    WriteNote("long.mid", 5.0);
    ASSERT_EQ(PlayMusicFile("long.mid", 3), 0);
    bool haveSoundFont = !WaitForMusicReady().empty();
    std::vector<int16_t> playing = Render(44100 / 5);
    if (haveSoundFont) {
        EXPECT_GT(Peak(playing), 1000);
    }
    StopMusicPlayback();
    EXPECT_EQ(IsMusicPlaying(), 0);
    EXPECT_EQ(Peak(Render(44100 / 10)), 0);  // not a note, not an echo
}

struct BadMusicCase {
    const char* name;
    const char* file;
    std::string bytes;  // empty: no file
};

class BadMusicTest : public MusicTest, public ::testing::WithParamInterface<BadMusicCase> {};

TEST_P(BadMusicTest, IsNotPlayingAndStopsTheOldPiece) {
    const BadMusicCase& c = GetParam();
    WriteNote("good.mid", 5.0);
    ASSERT_EQ(PlayMusicFile("good.mid", 3), 0);
    if (!c.bytes.empty()) {
        ASSERT_TRUE(WriteTextFile(c.file, c.bytes));
    }
    EXPECT_EQ(PlayMusicFile(c.file, 3), -1);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMusicTest,
                         ::testing::Values(BadMusicCase{"Missing", "bgm/none.mid", ""},
                                           BadMusicCase{"WaveNamedMid", "wave.mid", EncodeWave(44100, 1, {1, 2, 3})},
                                           BadMusicCase{"Text", "text.mid", "MTh"},
                                           BadMusicCase{"HeaderOnly", "short.mid", "MThd\0\0\0\6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, NewPieceReplacesTheOld) {
    WriteNote("a.mid", 5.0);
    WriteNote("b.mid", 0.2);
    ASSERT_EQ(PlayMusicFile("a.mid", 3), 0);
    ASSERT_EQ(PlayMusicFile("b.mid", 1), 0);
    WaitForMusicReady();
    RenderUntilQuiet(3.0);
    EXPECT_EQ(IsMusicPlaying(), 0);  // b ended, and a is gone
}

TEST_F(MusicTest, WithoutSoundFontMusicIsSilentButRuns) {
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 1), 0);
    EXPECT_EQ(WaitForMusicReady(), "");
    EXPECT_EQ(IsMusicPlaying(), 1);
    EXPECT_EQ(Peak(Render(44100 / 5)), 0);
    RenderUntilQuiet(5.0);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// Headless game runs would otherwise load a large SoundFont at every start.
TEST_F(MusicTest, HeadlessRunsLoadNoSoundFontUnlessAsked) {
    platformSeams.soundFont = "";
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    EXPECT_EQ(WaitForMusicReady(), "");
    EXPECT_EQ(IsMusicPlaying(), 1);
}

TEST_F(MusicTest, ShutdownWhileTheSoundFontLoadsIsSafe) {
    UseSoundFont();
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    ShutDownLibrary();
    EXPECT_EQ(IsMusicPlaying(), 0);
}

}  // namespace
