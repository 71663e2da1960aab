// Sound effects and music, heard through the offline mixer: the decibel
// volume law, one restarting voice per sound, the limiter after the sum,
// the decoders, and MIDI pieces rendered by the synthesizer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/midi_file.h"
#include "platform/platform.h"
#include "support/child_process.h"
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
    int sound = Constant("tone.wav", 15000);  // under the limiter's knee: passed as it is
    ASSERT_GT(sound, 0);
    ASSERT_EQ(SetSoundVolume(c.volume, sound), 0);
    EXPECT_NEAR(GetSoundGain(sound), c.gain, c.gain * 1e-5);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> samples = Render(256);
    EXPECT_NEAR(samples[0], 15000 * c.gain, 1.0);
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

// The worst the game can sum: every effect slot at full volume, each a
// full-scale square in step with the others, 18 times full scale.
TEST_F(SoundTest, SummedWorstCaseNeverReachesFullScale) {
    constexpr int kVoices = 18;
    constexpr int kFrames = 4410;
    std::vector<int16_t> square(kFrames);
    for (int i = 0; i < kFrames; ++i) square[i] = (i / 100) % 2 ? -32768 : 32767;
    std::vector<int> sounds;
    for (int v = 0; v < kVoices; ++v) {
        std::string name = "square" + std::to_string(v) + ".wav";
        ASSERT_TRUE(WriteTextFile(name, EncodeWave(kAudioSampleRate, 1, square)));
        sounds.push_back(LoadSoundFile(name.c_str()));
        ASSERT_GT(sounds.back(), 0);
    }
    for (int sound : sounds) PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> out = Render(kFrames);
    EXPECT_LT(Peak(out), 32767);
    EXPECT_LE(Peak(out), 31000);  // the ceiling, half a decibel under full scale
    for (int i = 0; i < kFrames; ++i) {
        // Turned down, never wrapped round: each half-wave keeps its sign.
        ASSERT_EQ(out[2 * i] > 0, square[i] > 0) << "frame " << i;
        ASSERT_EQ(out[2 * i], out[2 * i + 1]);
    }
    // Let go within a second: a quiet sound afterwards is heard as it is.
    Render(kAudioSampleRate);
    int quiet = Constant("quiet.wav", 5000);
    PlaySoundHandle(quiet, 1, 1);
    EXPECT_EQ(Render(64)[10], 5000);
}

// Over the knee the gain moves slowly: four voices of one tone, twice full
// scale together, come out as the same tone turned down, not squared off.
TEST_F(SoundTest, LoudToneIsTurnedDownNotClipped) {
    constexpr int kFrames = 8820;
    std::vector<int16_t> sine(kFrames);
    for (int i = 0; i < kFrames; ++i)
        sine[i] = static_cast<int16_t>(std::lround(16000 * std::sin(2 * 3.141592653589793 * 220 * i / 44100.0)));
    for (int v = 0; v < 4; ++v) {
        std::string name = "sine" + std::to_string(v) + ".wav";
        ASSERT_TRUE(WriteTextFile(name, EncodeWave(kAudioSampleRate, 1, sine)));
        PlaySoundHandle(LoadSoundFile(name.c_str()), 1, 1);
    }
    std::vector<int16_t> out = Render(kFrames);
    EXPECT_LT(Peak(out), 32767);
    double lowest = 1e9, highest = 0;
    for (int i = 441; i < kFrames; ++i) {
        if (std::abs(sine[i]) < 8000) continue;
        double gain = static_cast<double>(out[2 * i]) / (4.0 * sine[i]);
        lowest = std::min(lowest, gain);
        highest = std::max(highest, gain);
    }
    EXPECT_GT(lowest, 0.4);
    EXPECT_LT(highest / lowest, 1.03) << "the gain changed within a wave";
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

// Sounds whose data holds not one whole frame: silent sounds, that play and end at once.
class EmptySoundTest : public SoundTest, public ::testing::WithParamInterface<BrokenSoundCase> {};

TEST_P(EmptySoundTest, LoadsAsASilentSound) {
    ASSERT_TRUE(WriteTextFile("empty.wav", GetParam().bytes));
    int sound = LoadSoundFile("empty.wav");
    ASSERT_GT(sound, 0);
    EXPECT_EQ(PlaySoundHandle(sound, 1, 1), 0);
    EXPECT_EQ(Peak(Render(256)), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, EmptySoundTest,
                         ::testing::Values(BrokenSoundCase{"NoSamples", EncodeWave(44100, 1, {})},
                                           BrokenSoundCase{"HalfAStereoFrame", EncodeWave(44100, 2, {5})},
                                           BrokenSoundCase{"HalfAFrameAt22050", EncodeWave(22050, 2, {5})}),
                         [](const auto& info) { return std::string(info.param.name); });

// The address space of the test process held to a gigabyte more than it
// uses, while it lives. AddressSanitizer reserves terabytes: there it is left alone.
#if defined(__SANITIZE_ADDRESS__)
#define TARN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_ADDRESS_SANITIZER 1
#endif
#endif

class AddressSpaceBudget {
public:
    AddressSpaceBudget() {
#ifndef TARN_ADDRESS_SANITIZER
        unsigned long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm) return;
        bool read = std::fscanf(statm, "%lu", &pages) == 1;
        std::fclose(statm);
        if (!read || getrlimit(RLIMIT_AS, &previous) != 0) return;
        rlimit budget = previous;
        budget.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ul << 30);
        if (previous.rlim_max != RLIM_INFINITY && budget.rlim_cur > previous.rlim_max) return;
        active = setrlimit(RLIMIT_AS, &budget) == 0;
#endif
    }
    ~AddressSpaceBudget() {
        if (active) setrlimit(RLIMIT_AS, &previous);
    }
    AddressSpaceBudget(const AddressSpaceBudget&) = delete;
    AddressSpaceBudget& operator=(const AddressSpaceBudget&) = delete;

private:
    rlimit previous{};
    bool active = false;
};

// SDL sets aside a chunk's whole declared length: a short file whose data
// chunk claims four gigabytes loads the frames it holds, and nothing more is asked for.
TEST_F(SoundTest, DataChunkClaimingGigabytesLoadsTheFramesItHolds) {
    std::string wave = EncodeWave(kAudioSampleRate, 1, std::vector<int16_t>(4410, 8000));
    size_t data = wave.find("data");
    ASSERT_NE(data, std::string::npos);
    wave.replace(data + 4, 4, "\xF0\xFF\xFF\xFF", 4);
    ASSERT_TRUE(WriteTextFile("claims.wav", wave));
    int sound = -1;
    {
        AddressSpaceBudget budget;
        sound = LoadSoundFile("claims.wav");
    }
    ASSERT_GT(sound, 0);
    PlaySoundHandle(sound, 1, 1);
    std::vector<int16_t> out = Render(4410 + 400);
    int lastLoud = -1;
    for (int i = 0; i < static_cast<int>(out.size()) / 2; ++i)
        if (std::abs(out[2 * i]) > 4000) lastLoud = i;
    EXPECT_EQ(lastLoud + 1, 4410);
}

std::string SeedFile(const char* name) {
    return ReadTextFile(std::string(TARN_SOURCE_DIR) + "/tests/fuzz/sound/" + name);
}

struct SoundLimitCase {
    const char* name;
    std::function<std::string()> bytes;
    bool loads;
};

class SoundLimitTest : public SoundTest, public ::testing::WithParamInterface<SoundLimitCase> {};

// A sound is made at the device rate: a few kilobytes that claim a rate of
// 1 Hz once cost gigabytes and tens of seconds. Rates from 4000 to 384000 Hz,
// sounds of up to 30 seconds and no more samples than 30 seconds of 48 kHz
// stereo load; anything else is refused before its samples are made.
TEST_P(SoundLimitTest, LoadsOnlyRatesAndLengthsTheGameCanPlay) {
    const SoundLimitCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("claims.wav", c.bytes()));
    int sound = -1;
    const auto start = std::chrono::steady_clock::now();
    {
        AddressSpaceBudget budget;
        sound = LoadSoundFile("claims.wav");
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kHangSeconds);
    if (!c.loads) {
        EXPECT_EQ(sound, -1);
        return;
    }
    ASSERT_GT(sound, 0);
    PlaySoundHandle(sound, 1, 1);
    Render(64);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
}

std::vector<int16_t> Loud(int frames) { return std::vector<int16_t>(static_cast<size_t>(frames), 8000); }

INSTANTIATE_TEST_SUITE_P(
    Files, SoundLimitTest,
    ::testing::Values(SoundLimitCase{"OneHertz", [] { return EncodeWave(1, 1, Loud(4096)); }, false},
                      SoundLimitCase{"JustBelowTheLowestRate", [] { return EncodeWave(3999, 1, Loud(400)); }, false},
                      SoundLimitCase{"TheLowestRate", [] { return EncodeWave(4000, 1, Loud(400)); }, true},
                      SoundLimitCase{"TheHighestRate", [] { return EncodeWave(384000, 2, Loud(8000)); }, true},
                      SoundLimitCase{"JustAboveTheHighestRate", [] { return EncodeWave(384001, 2, Loud(8000)); },
                                     false},
                      SoundLimitCase{"ThirtySeconds", [] { return EncodeWave(44100, 1, Loud(30 * 44100)); }, true},
                      SoundLimitCase{"LongerThanThirtySeconds", [] { return EncodeWave(44100, 1, Loud(30 * 44100 + 1)); },
                                     false},
                      SoundLimitCase{"LongerThanThirtySecondsAtTheLowestRate",
                                     [] { return EncodeWave(4000, 1, Loud(30 * 4000 + 1)); }, false},
                      // Four channels at 96 kHz: 7.5 seconds hold as many samples as 30 of 48 kHz stereo.
                      SoundLimitCase{"MoreSamplesThanThirtySecondsOfStereo",
                                     [] { return EncodeWave(96000, 4, Loud(4 * 720001)); }, false},
                      SoundLimitCase{"VorbisAtOneHertz", [] { return SeedFile("vorbis-at-one-hertz.ogg"); }, false},
                      SoundLimitCase{"VorbisAsMade", [] { return SeedFile("vorbis.ogg"); }, true}),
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

// Closing the game while the SoundFont still loads (many seconds at the
// loader's low priority on a busy machine) does not wait for the loading:
// the loader is held before it reads until after the end, so an end that
// waited for it would wait for ever. A watchdog lets the loader go after
// the hang limit, and the end must have come back before that.
TEST_F(MusicTest, TheEndDoesNotWaitForTheSoundFontStillLoading) {
    struct Hold {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false, released = false, done = false;
    };
    auto hold = std::make_shared<Hold>();
    platformSeams.soundFont = std::filesystem::absolute("no.sf2").string();
    platformSeams.beforeSoundFontLoads = [hold] {
        std::unique_lock<std::mutex> lock(hold->mutex);
        hold->reached = true;
        hold->changed.notify_all();
        hold->changed.wait(lock, [&] { return hold->released; });
    };
    WriteNote("note.mid", 0.5);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    {
        std::unique_lock<std::mutex> lock(hold->mutex);
        ASSERT_TRUE(hold->changed.wait_for(lock, std::chrono::duration<double>(kHangSeconds),
                                           [&] { return hold->reached; }));
    }

    std::thread watchdog([hold] {
        std::unique_lock<std::mutex> lock(hold->mutex);
        hold->changed.wait_for(lock, std::chrono::duration<double>(kHangSeconds), [&] { return hold->released; });
        hold->released = true;
        hold->changed.notify_all();
    });
    ShutDownLibrary();
    bool waitedForTheLoader = false;
    {
        std::lock_guard<std::mutex> lock(hold->mutex);
        waitedForTheLoader = hold->released;
        hold->released = true;
    }
    hold->changed.notify_all();
    watchdog.join();
    EXPECT_FALSE(waitedForTheLoader) << "the end came only once the loader was let go";

    // The next start has its music as ever, the left loader or not.
    platformSeams.beforeSoundFontLoads = nullptr;
    platformSeams.soundFont = "none";
    ASSERT_TRUE(StartLibrary(1));
    ASSERT_EQ(PlayMusicFile("note.mid", 1), 0);
    EXPECT_EQ(WaitForMusicReady(), "");
    EXPECT_EQ(IsMusicPlaying(), 1);
}

// A note on, its note off half a second later (at 120 beats a minute, 96 ticks a beat), the end.
const std::string kNoteEvents = ByteString({0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00});
const std::string kEndOfTrack = ByteString({0x00, 0xFF, 0x2F, 0x00});
std::string NoteTrack() { return MidiChunk("MTrk", kNoteEvents + kEndOfTrack); }

std::string NoteMidiWith(const std::string& eventsBeforeTheNote) {
    return MidiHeader(0, 1, 96) + MidiChunk("MTrk", eventsBeforeTheNote + kNoteEvents + kEndOfTrack);
}

struct BadMusicCase {
    const char* name;
    const char* file;
    std::string bytes;  // empty: no file
};

class BadMusicTest : public MusicTest, public ::testing::WithParamInterface<BadMusicCase> {};

// The synthesizer loads a looped piece again at its end, and retries a file
// it cannot load, or a piece over by its first tick, for ever: such a file is
// refused, and the mixer goes on.
TEST_P(BadMusicTest, IsNotPlayingAndStopsTheOldPiece) {
    const BadMusicCase& c = GetParam();
    WriteNote("good.mid", 5.0);
    ASSERT_EQ(PlayMusicFile("good.mid", 3), 0);
    if (!c.bytes.empty()) {
        ASSERT_TRUE(WriteTextFile(c.file, c.bytes));
    }
    ASSERT_EQ(PlayMusicFile(c.file, 3), -1);
    EXPECT_EQ(IsMusicPlaying(), 0);
    WaitForMusicReady();
    Render(4410);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadMusicTest,
    ::testing::Values(
        BadMusicCase{"Missing", "bgm/none.mid", ""},
        BadMusicCase{"WaveNamedMid", "wave.mid", EncodeWave(44100, 1, {1, 2, 3})},
        BadMusicCase{"Text", "text.mid", "MTh"},
        BadMusicCase{"HeaderOnly", "short.mid", "MThd\0\0\0\6"},
        BadMusicCase{"CutInItsTrack", "cut.mid", EncodeOneNoteMidi(0.3).substr(0, EncodeOneNoteMidi(0.3).size() - 6)},
        BadMusicCase{"TrackPastTheEnd", "long.mid",
                     MidiHeader(0, 1, 96) + "MTrk" + ByteString({0x7F, 0xFF, 0xFF, 0xFF}) + kNoteEvents + kEndOfTrack},
        BadMusicCase{"NoTracks", "none.mid", MidiHeader(0, 0, 96)},
        BadMusicCase{"OnlyAnEmptyTrack", "empty.mid", MidiHeader(0, 1, 96) + MidiChunk("MTrk", "")},
        BadMusicCase{"NothingButTheEnd", "end.mid", MidiHeader(0, 1, 96) + MidiChunk("MTrk", kEndOfTrack)},
        BadMusicCase{"AllOnTheFirstTick", "first.mid",
                     MidiHeader(0, 1, 96) +
                         MidiChunk("MTrk", ByteString({0x00, 0xC0, 0x00, 0x00, 0x06}) + kEndOfTrack)},
        BadMusicCase{"OnlyATimeSignatureLater", "later.mid",
                     MidiHeader(0, 1, 96) +
                         MidiChunk("MTrk", ByteString({0x00, 0x90, 0x3C, 0x64, 0x60, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18,
                                              0x08}))},
        BadMusicCase{"FewerTracksThanTheHeaderSays", "few.mid", MidiHeader(1, 2, 96) + NoteTrack()},
        BadMusicCase{"SmpteDivision", "smpte.mid", MidiHeader(0, 1, 0xE728) + NoteTrack()},
        BadMusicCase{"NoTicksPerBeat", "zero.mid", MidiHeader(0, 1, 0) + NoteTrack()},
        BadMusicCase{"FormatThree", "format.mid", MidiHeader(3, 1, 96) + NoteTrack()},
        BadMusicCase{"OtherChunkBeforeTheTrack", "chunk.mid",
                     MidiHeader(0, 1, 96) + MidiChunk("XFIH", "abcd") + NoteTrack()},
        BadMusicCase{"DataBeforeAnyStatus", "data.mid", NoteMidiWith(ByteString({0x00, 0x3C, 0x64}))},
        BadMusicCase{"RunningStatusAfterAMetaEvent", "meta.mid",
                     NoteMidiWith(ByteString({0x00, 0xFF, 0x01, 0x01, 'a', 0x00, 0x3C, 0x64}))},
        BadMusicCase{"FiveByteDelta", "delta.mid",
                     NoteMidiWith(ByteString({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x00}))},
        BadMusicCase{"EndOfTrackWithData", "eot.mid",
                     MidiHeader(0, 1, 96) +
                         MidiChunk("MTrk", kNoteEvents + ByteString({0x00, 0xFF, 0x2F, 0x01, 0x00}))},
        BadMusicCase{"TempoOfTwoBytes", "tempo2.mid", NoteMidiWith(ByteString({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}))},
        BadMusicCase{"TempoZero", "tempo0.mid", NoteMidiWith(ByteString({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}))},
        BadMusicCase{"SystemCommonStatus", "f2.mid", NoteMidiWith(ByteString({0x00, 0xF2, 0x00, 0x00}))},
        BadMusicCase{"MetaPastItsTrack", "metalong.mid",
                     MidiHeader(1, 2, 96) + MidiChunk("MTrk", kNoteEvents + ByteString({0x00, 0xFF, 0x01, 0x40, 'a'})) +
                         NoteTrack()}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoodMusicCase {
    const char* name;
    std::string bytes;
};

class GoodMusicTest : public MusicTest, public ::testing::WithParamInterface<GoodMusicCase> {};

TEST_P(GoodMusicTest, PlaysLooped) {
    ASSERT_TRUE(WriteTextFile("piece.mid", GetParam().bytes));
    ASSERT_EQ(PlayMusicFile("piece.mid", 3), 0);
    WaitForMusicReady();
    Render(44100);
    EXPECT_EQ(IsMusicPlaying(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GoodMusicTest,
    ::testing::Values(
        GoodMusicCase{"OneNote", EncodeOneNoteMidi(0.3)},
        GoodMusicCase{"FormatOneWithATempoTrack",
                      MidiHeader(1, 3, 480) +
                          MidiChunk("MTrk", ByteString({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58,
                                                        0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x03, 0x02, 'h',
                                                        'i'}) + kEndOfTrack) +
                          NoteTrack() +
                          MidiChunk("MTrk", ByteString({0x00, 0x99, 0x24, 0x7F, 0x18, 0x24, 0x00, 0x00, 0x26, 0x60,
                                                        0x18, 0x26, 0x00}) + kEndOfTrack)},
        GoodMusicCase{"SystemExclusiveAndControllers",
                      NoteMidiWith(ByteString({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xB0, 0x07,
                                               0x64, 0x00, 0xE0, 0x00, 0x40, 0x00, 0xD0, 0x40}))},
        GoodMusicCase{"TrackEndingAtItsLength", MidiHeader(0, 1, 96) + MidiChunk("MTrk", kNoteEvents)},
        GoodMusicCase{"LongText", NoteMidiWith(ByteString({0x00, 0xFF, 0x01, 0x82, 0x2C}) + std::string(300, 'x'))},
        GoodMusicCase{"BytesAfterTheLastTrack", EncodeOneNoteMidi(0.3) + "trailing"},
        GoodMusicCase{"ABarOfRest",
                      MidiHeader(0, 1, 96) + MidiChunk("MTrk", ByteString({0x81, 0x00, 0xFF, 0x2F, 0x00}))}),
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

// --- What one piece may ask of the synthesizer ---------------------------------

struct PieceBoundCase {
    const char* name;
    std::function<std::string()> bytes;  // made when the case runs: some are megabytes
    int taken;
};

void PrintTo(const PieceBoundCase& c, std::ostream* os) { *os << c.name; }

// A valid file padded with bytes after its last track to a size.
std::string PaddedTo(size_t size) {
    std::string piece = EncodeOneNoteMidi(1.0);
    return piece + std::string(size - piece.size(), 'x');
}

// A piece let through that should not be could hold the mixer for minutes:
// the run ends instead.
class BoundedMusicTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        alarm(static_cast<unsigned>(2 * kHangSeconds));
    }
    void TearDown() override {
        alarm(0);
        MusicTest::TearDown();
    }
};

class PieceBoundTest : public BoundedMusicTest, public ::testing::WithParamInterface<PieceBoundCase> {};

// Refused as a damaged piece is, and the mixer goes on; each taken one
// plays, and neither the measure nor an audio block of it hangs.
TEST_P(PieceBoundTest, TakesOnlyWhatTheGamesOwnPiecesNeedWithRoom) {
    const PieceBoundCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("piece.mid", c.bytes()));
    WriteNote("good.mid", 5.0);
    ASSERT_EQ(PlayMusicFile("good.mid", 3), 0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point asked = Clock::now();
    EXPECT_EQ(PlayMusicFile("piece.mid", 3), c.taken ? 0 : -1);
    const double checking = std::chrono::duration<double>(Clock::now() - asked).count();
    EXPECT_LT(checking, kHangSeconds);
    EXPECT_EQ(IsMusicPlaying(), c.taken);
    WaitForMusicReady();
    double slowest = 0;
    for (int block = 0; block < 43; ++block) {
        const Clock::time_point start = Clock::now();
        Render(1024);
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    EXPECT_LT(slowest, kHangSeconds) << "seconds for one audio block";
    EXPECT_EQ(IsMusicPlaying(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceBoundTest,
    ::testing::Values(
        // 1000 notes in about ten microseconds.
        PieceBoundCase{"ShorterThanAnAudioBlock", [] { return EncodeNoteRunMidi(1000, 1, 1); }, 0},
        // 18 and 20 ticks at 192 a second.
        PieceBoundCase{"JustShorterThanATenthOfASecond", [] { return EncodeNoteRunMidi(2, 9, 500000); }, 0},
        PieceBoundCase{"JustLongerThanATenthOfASecond", [] { return EncodeNoteRunMidi(2, 10, 500000); }, 1},
        // 4000 ticks a second: 3000 notes in three quarters of one.
        PieceBoundCase{"ThousandsOfNotesInASecond", [] { return EncodeNoteRunMidi(3000, 1, 500000, 2000); }, 0},
        // 2000 ticks a second, a note on each: its first second holds its tempo and 2000 notes.
        PieceBoundCase{"JustPastTheDensestSecond", [] { return EncodeNoteRunMidi(4000, 1, 500000, 1000); }, 0},
        PieceBoundCase{"JustUnderTheDensestSecond", [] { return EncodeNoteRunMidi(4000, 1, 500000, 999); }, 1},
        // A tenth of a second of 1992 events, ten times round a second.
        PieceBoundCase{"ShortPieceTenTimesRoundASecond", [] { return EncodeNoteRunMidi(1990, 1, 500000, 9950); }, 0},
        // Eight times round a second: 2002 events in one, and 2000.
        PieceBoundCase{"ShortPieceRoundJustPastTheDensestSecond",
                       [] { return EncodeNoteRunMidi(250, 1, 500000, 993); }, 0},
        PieceBoundCase{"ShortPieceRoundJustInsideTheDensestSecond",
                       [] { return EncodeNoteRunMidi(250, 1, 500000, 992); }, 1},
        // 1201 events at each end of two seconds: 2402 where one time round meets the next.
        PieceBoundCase{"DenseEndsMeetRoundTheLoop", [] { return EncodeChordMidi(1200, 384); }, 0},
        // Its tempo and end count too.
        PieceBoundCase{"OneEventPastTheMost", [] { return EncodeNoteRunMidi(kMaxMusicEvents - 1, 1, 500000); }, 0},
        PieceBoundCase{"TheMostEvents", [] { return EncodeNoteRunMidi(kMaxMusicEvents - 2, 1, 500000); }, 1},
        PieceBoundCase{"AMillionNotesInAnInstant", [] { return EncodeNoteRunMidi(1000000, 1, 1); }, 0},
        PieceBoundCase{"LargerThanAPieceMayBe", [] { return PaddedTo(kMaxMusicFileBytes + 1); }, 0},
        PieceBoundCase{"AsLargeAsAPieceMayBe", [] { return PaddedTo(kMaxMusicFileBytes); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A piece can pass every measure and still bunch its notes in play: a tempo
// of a microsecond a beat over its first tick carries the player some 96000
// ticks on at its next look at the clock, past all 90000 notes, and the
// piece is over; looped, it would be over again at once.
std::string NotesCarriedAtOnce() {
    std::string track = ByteString({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01, 0x00, 0x90, 0x3C, 0x64});
    track += ByteString({0x01, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x00});
    for (int i = 0; i < 90000; ++i) track += ByteString({0x01, 0x30 + i % 24, i % 2 ? 0x00 : 0x64});
    return MidiHeader(0, 1, 96) + MidiChunk("MTrk", track + kEndOfTrack);
}

TEST_F(BoundedMusicTest, NoAudioBlockSendsMoreThanTheDensestSecondOrBeginsAPieceTwice) {
    ASSERT_TRUE(WriteTextFile("carried.mid", NotesCarriedAtOnce()));
    ASSERT_EQ(PlayMusicFile("carried.mid", 3), 0);
    WaitForMusicReady();
    Render(44100 / 2);
    const MusicBlockLoad busiest = GetBusiestMusicBlock();
    EXPECT_EQ(busiest.events, kMaxMusicEventsPerSecond);
    EXPECT_EQ(busiest.restarts, 1);
    EXPECT_EQ(IsMusicPlaying(), 1);
}

// Played once, a piece is measured once through: one too dense to be looped
// is taken to be played once, and ends.
TEST_F(BoundedMusicTest, APieceTooDenseLoopedIsTakenToPlayOnce) {
    ASSERT_TRUE(WriteTextFile("short.mid", EncodeNoteRunMidi(1990, 1, 500000, 9950)));
    ASSERT_EQ(PlayMusicFile("short.mid", 3), -1);
    ASSERT_EQ(PlayMusicFile("short.mid", 1), 0);
    WaitForMusicReady();
    EXPECT_LT(RenderUntilQuiet(2.0), 1.0);
    EXPECT_EQ(IsMusicPlaying(), 0);
    EXPECT_EQ(GetBusiestMusicBlock().restarts, 0);
}

TEST_F(MusicTest, LoopedPieceIsBegunAgainAtItsEnd) {
    WriteNote("note.mid", 0.3);
    ASSERT_EQ(PlayMusicFile("note.mid", 3), 0);
    WaitForMusicReady();
    Render(44100 / 4);
    EXPECT_EQ(GetBusiestMusicBlock().restarts, 0);
    Render(44100 / 10);
    const MusicBlockLoad busiest = GetBusiestMusicBlock();
    EXPECT_EQ(busiest.restarts, 1);
    EXPECT_LE(busiest.events, 4);  // its tempo, program, note on and off
}

}  // namespace
