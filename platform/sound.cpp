// Sound effects and music. The audio callback mixes one voice per loaded
// sound with a FluidSynth synthesizer playing the MIDI piece. The game thread
// changes what the callback reads only under the audio lock.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_read.h"
#include "platform/fluid_library.h"
#include "platform/headless.h"
#include "platform/midi_file.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kSampleRate = kAudioSampleRate;
constexpr int kChannels = 2;
constexpr int kCallbackFrames = 1024;
constexpr int kMaxSounds = 512;
// What a sound may be: the game's longest effect is under 3 seconds. A
// header claiming a rate outside these, a sound longer than this, or more
// samples than this many seconds of stereo at 48 kHz hold, is refused before
// the samples are made: a few bytes never cost more than a few megabytes.
constexpr int kMinSoundRate = 4000;
constexpr int kMaxSoundRate = 384000;
constexpr uint64_t kMaxSoundSeconds = 30;
constexpr uint64_t kMaxSoundSamples = kMaxSoundSeconds * 48000 * 2;
// No sound file needs more than those samples at four bytes each and room
// for its headers: a larger one is refused unread.
constexpr size_t kMaxSoundFileBytes = kMaxSoundSamples * 4 + (1u << 20);
constexpr int kPlayLooped = 3;
constexpr int kLoaderNice = 10;  // a tenth of the core while the game thread is busy

// A sound as its file holds it.
struct PcmSound {
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    std::vector<Uint8> data;
};
bool ConvertToDevice(const PcmSound& pcm, std::vector<int16_t>* samples);

struct Voice {
    std::vector<int16_t> samples;  // interleaved stereo at the device rate
    // Without a device, a sound goes to the device format the first time it
    // is mixed: a headless run that never mixes never converts.
    PcmSound unconverted;
    int converted = 1;
    size_t position = 0;           // next sample (not frame) to play
    int playing = 0;
    float gain = 1.0f;
    int volume = 10000;  // as last set, clamped
};

// Sound handle h is voices[h - 1].
Voice voices[kMaxSounds];
int voiceCount = 0;

struct Music {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    int ready = 0;                       // the loader has finished (synth may still be nullptr)
    int playing = 0;                     // what IsMusicPlaying says
    std::vector<unsigned char> pending;  // a piece asked for while the SoundFont loads
    int pendingLoop = 0;
    int once = 0;                        // the piece playing ends rather than loops
    std::vector<unsigned char> piece;    // the one playing, for its next time round
    int blockEvents = 0;                 // sent to the synthesizer in this audio block
    int eventsDropped = 0;               // past kMaxMusicEventsPerSecond in this block
    MusicBlockLoad busiest;              // for the tests
    std::string soundFont;               // the file the synthesizer plays with, "" for none
};
Music music;

const FluidLibrary* fluid = nullptr;  // opened with the first synthesizer
SDL_AudioDeviceID device = 0;
int audioSubsystem = 0;
std::mutex offlineMutex;  // the audio lock while no device plays
std::thread loader;
// Between the loader and the end of the audio: a shutdown that comes while
// the SoundFont still loads does not wait for it (on a loaded machine, at the
// loader's low priority, that can be many seconds); the loader, when it is
// done, finds itself left and throws its synthesizer away.
struct LoaderHandoff {
    std::mutex mutex;
    bool left = false;       // the audio ended without it
    bool finished = false;   // past the point where it hands its synthesizer over
};
std::shared_ptr<LoaderHandoff> loaderHandoff;
int synthesizerRequested = 0;
int synthesizerDeferred = 0;  // headless, no SoundFont: made at the first offline mix
std::vector<float> mixBuffer;

class AudioLock {
public:
    AudioLock() {
        if (device) SDL_LockAudioDevice(device);
        else offlineMutex.lock();
        locked = device;
    }
    ~AudioLock() {
        if (locked) SDL_UnlockAudioDevice(locked);
        else offlineMutex.unlock();
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID locked = 0;
};

void RecordSound(int op, int handle, const char* file = nullptr) {
    if (!platformSeams.recordSounds) return;
    SoundCall call;
    call.op = op;
    call.handle = handle;
    if (file) call.file = file;
    platformSeams.sounds.push_back(call);
}

// --- The mixer (audio lock held) -------------------------------------------

// After the sum: a soft limiter. Below kKnee (-6 dBFS) the mix passes
// untouched, so every sound keeps its volume law; above it the level of
// both channels together is bent smoothly towards kCeiling (-0.5 dBFS),
// which it never reaches, so the sum of a boss fight never clips or wraps.
// The level follows each peak at once and lets go over about a tenth of a
// second, so the gain changes slowly and a loud moment is turned down
// rather than squared off.
class SoftLimiter {
public:
    void Reset() { envelope = 0.0f; }

    void Run(float* stereo, int frames) {
        for (int f = 0; f < frames; ++f) {
            float* frame = stereo + 2 * f;
            float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
            // A NaN from a broken piece is silence, not a stuck limiter.
            if (!(peak == peak)) {
                frame[0] = frame[1] = 0.0f;
                continue;
            }
            envelope = std::max(peak, envelope * kRelease);
            if (envelope <= kKnee) continue;
            float gain = Bend(envelope) / envelope;
            frame[0] *= gain;
            frame[1] *= gain;
        }
    }

    // The level a level above the knee is brought to: rises as it does at
    // the knee, and flattens out just under the ceiling.
    static float Bend(float level) {
        return kKnee + (kCeiling - kKnee) * std::tanh((level - kKnee) / (kCeiling - kKnee));
    }

    static constexpr float kKnee = 0.5f;
    static constexpr float kCeiling = 0.944f;

private:
    static constexpr float kRelease = 0.99977f;  // e^(-1 / 0.1 s of 44100 frames)
    float envelope = 0.0f;
};
SoftLimiter limiter;

void RenderMusic(int frames);

void Mix(int16_t* out, int frames) {
    size_t count = static_cast<size_t>(frames) * kChannels;
    mixBuffer.assign(count, 0.0f);
    if (music.synth) RenderMusic(frames);
    for (int v = 0; v < voiceCount; ++v) {
        Voice& voice = voices[v];
        if (!voice.playing) continue;
        if (!voice.converted) {
            ConvertToDevice(voice.unconverted, &voice.samples);
            voice.unconverted = PcmSound{};
            voice.converted = 1;
        }
        size_t left = voice.samples.size() - std::min(voice.position, voice.samples.size());
        size_t n = std::min(left, count);
        const int16_t* from = voice.samples.data() + voice.position;
        float gain = voice.gain / 32768.0f;
        for (size_t i = 0; i < n; ++i) mixBuffer[i] += static_cast<float>(from[i]) * gain;
        voice.position += n;
        if (voice.position >= voice.samples.size()) voice.playing = 0;
    }
    limiter.Run(mixBuffer.data(), frames);
    for (size_t i = 0; i < count; ++i) {
        float sample = std::clamp(mixBuffer[i] * 32768.0f, -32767.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(sample));
    }
}

void AudioCallback(void*, Uint8* stream, int length) {
    Mix(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(kChannels * sizeof(int16_t)));
}

// --- Music (audio lock held) -------------------------------------------------

// Every event the player sends passes here. However a piece bunches its
// notes (a fast tempo can carry thousands of ticks into one look at the
// clock), a block sends no more than a second of the densest piece may hold.
int SendBoundedEvent(void* synth, fluid_midi_event_t* event) {
    if (music.blockEvents >= kMaxMusicEventsPerSecond) {
        music.eventsDropped = 1;
        return FLUID_OK;
    }
    ++music.blockEvents;
    return fluid->fluid_synth_handle_midi_event(synth, event);
}

// The player plays the piece once; a looped piece is begun again by the
// mixer (RenderMusic), which FluidSynth would otherwise do inside one look
// at the clock for as long as the piece keeps ending.
void PlayPieceOnce() {
    fluid_player_t* player = fluid->new_fluid_player(music.synth);
    if (!player) return;
    fluid->fluid_player_set_playback_callback(player, SendBoundedEvent, music.synth);
    fluid->fluid_player_add_mem(player, music.piece.data(), music.piece.size());
    fluid->fluid_player_set_loop(player, 1);
    fluid->fluid_player_play(player);
    music.player = player;
}

void StartPiece(std::vector<unsigned char> midi, int loop) {
    if (!music.synth) return;
    // A piece starts from default controllers and programs, whatever the
    // last one left behind; channel 10 stays the drum kit.
    for (int channel = 0; channel < 16; ++channel) {
        fluid->fluid_synth_cc(music.synth, channel, 121, 0);
        if (channel != 9) fluid->fluid_synth_program_change(music.synth, channel, 0);
    }
    music.piece = std::move(midi);
    music.once = !loop;
    PlayPieceOnce();
}

void DropPlayer() {
    if (!music.player) return;
    fluid->fluid_player_stop(music.player);
    fluid->delete_fluid_player(music.player);
    music.player = nullptr;
}

// The player has sent the last event of its piece (or could not load it).
bool PlayerAtItsEnd() {
    fluid_player_t* player = music.player;
    if (fluid->fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
    int total = fluid->fluid_player_get_total_ticks(player);
    return total > 0 && fluid->fluid_player_get_current_tick(player) >= total;
}

// In steps of the synthesizer's own block, so a looped piece begins again
// as soon after its end as FluidSynth would begin it; but at most once an
// audio block, so no piece can cost more than one load of itself a block.
void RenderMusic(int frames) {
    constexpr int kStep = 64;
    music.blockEvents = 0;
    int begunAgain = 0;
    for (int done = 0; done < frames; done += kStep) {
        int n = std::min(kStep, frames - done);
        float* at = mixBuffer.data() + static_cast<size_t>(done) * kChannels;
        // The synthesizer runs on after a stop so its voices and echoes die
        // away, but is heard only while a piece is on.
        fluid->fluid_synth_write_float(music.synth, n, at, 0, 2, at, 1, 2);
        if (!music.player) std::fill(at, at + static_cast<size_t>(n) * kChannels, 0.0f);
        if (music.player && !music.once && !begunAgain && PlayerAtItsEnd()) {
            // The old piece's last notes ring on into the new start, as in a loop.
            DropPlayer();
            PlayPieceOnce();
            begunAgain = 1;
        }
    }
    // Notes whose ends were dropped would sound for ever.
    if (music.eventsDropped) fluid->fluid_synth_all_notes_off(music.synth, -1);
    music.eventsDropped = 0;
    music.busiest.events = std::max(music.busiest.events, music.blockEvents);
    music.busiest.restarts = std::max(music.busiest.restarts, begunAgain);
}

// Stops at once: no note of the old piece sounds in the next callback.
void StopPiece() {
    music.pending.clear();
    music.piece.clear();
    music.playing = 0;
    DropPlayer();
    if (music.synth) fluid->fluid_synth_all_sounds_off(music.synth, -1);
}

// A piece played once has ended at its last tick; FluidSynth itself waits
// two seconds more before it calls the player done.
bool PieceEnded() {
    // A looped piece is begun again by the mixer.
    return music.player && music.once && PlayerAtItsEnd();
}

// --- The SoundFont ------------------------------------------------------------

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A General MIDI SoundFont from the Debian packages: the full ones first,
// then the small one the tests use, then whatever else is there.
std::string FindSoundFont() {
    const std::string& chosen = platformSeams.soundFont;
    if (chosen == "none" || (chosen.empty() && platformSeams.headless)) return "";
    if (!chosen.empty() && chosen != "search") return chosen;
    static const char* const kFolders[] = {"/usr/share/sounds/sf2", "/usr/share/soundfonts", "/usr/share/sounds/sf3"};
    static const char* const kPreferred[] = {"FluidR3_GM.sf2", "MuseScore_General.sf3", "MuseScore_General.sf2",
                                             "TimGM6mb.sf2"};
    for (const char* name : kPreferred)
        for (const char* folder : kFolders)
            if (IsFile(std::filesystem::path(folder) / name)) return (std::filesystem::path(folder) / name).string();
    for (const char* folder : kFolders) {
        std::error_code error;
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::string extension = entry.path().extension().string();
            if ((extension == ".sf2" || extension == ".sf3") && IsFile(entry.path())) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) return found.front();
    }
    return "";
}

// Runs on the loader thread: a large SoundFont takes most of a second, and
// the first frame does not wait for it.
void LoadSynthesizer(const std::string& soundFont, LoaderHandoff& handoff,
                     const std::function<void()>& beforeLoading = {}) {
    // The same library every time (opened once); the global is set only
    // while no other loader can be handing over.
    const FluidLibrary* library = OpenFluidLibrary();
    fluid_settings_t* settings = library ? library->new_fluid_settings() : nullptr;
    fluid_synth_t* synth = nullptr;
    if (settings) {
        library->fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
        library->fluid_settings_setstr(settings, "player.timing-source", "sample");
        library->fluid_settings_setint(settings, "player.reset-synth", 0);
        library->fluid_settings_setint(settings, "synth.lock-memory", 0);
        library->fluid_settings_setint(settings, "synth.cpu-cores", 1);
        library->fluid_settings_setnum(settings, "synth.gain", 0.5);
        synth = library->new_fluid_synth(settings);
    }
    std::string loaded;
    if (beforeLoading) beforeLoading();
    if (synth && !soundFont.empty() && library->fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED)
        loaded = soundFont;
    {
        std::lock_guard<std::mutex> handing(handoff.mutex);
        handoff.finished = !handoff.left;
    }
    if (!handoff.finished) {
        if (synth) library->delete_fluid_synth(synth);
        if (settings) library->delete_fluid_settings(settings);
        return;
    }
    if (!fluid) fluid = library;
    AudioLock lock;
    music.settings = settings;
    music.synth = synth;
    music.soundFont = loaded;
    music.ready = 1;
    if (!music.pending.empty()) {
        StartPiece(std::move(music.pending), music.pendingLoop);
        music.pending.clear();
    }
}

// Music sounds only through a device or the offline mixer of headless runs.
void RequestSynthesizer() {
    if (synthesizerRequested || (!device && !platformSeams.headless)) return;
    synthesizerRequested = 1;
    std::string soundFont = FindSoundFont();
    if (soundFont.empty() && !device) {
        // Silent, but a piece still runs its time when the tests mix
        // offline: made at the first offline mix. A replay check never
        // mixes, and never pays for a synthesizer.
        synthesizerDeferred = 1;
        return;
    }
    loaderHandoff = std::make_shared<LoaderHandoff>();
    loader = std::thread([soundFont, handoff = loaderHandoff, hold = platformSeams.beforeSoundFontLoads] {
        // Below the game thread: on a single core the title's first frames
        // come first, and the loading fills the time each frame waits.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLoaderNice);
        LoadSynthesizer(soundFont, *handoff, hold);
    });
}

// --- Decoding ------------------------------------------------------------------

// A sound of this many frames at this rate is one the game can play.
bool SoundLengthAcceptable(long rate, int channels, uint64_t frames) {
    if (rate < kMinSoundRate || rate > kMaxSoundRate || channels < 1 || channels > 8) return false;
    return frames <= kMaxSoundSeconds * static_cast<uint64_t>(rate) &&
           frames * static_cast<uint64_t>(channels) <= kMaxSoundSamples;
}

// Whether a decoded sound can go to the device format, and how.
bool BuildConversion(const PcmSound& pcm, SDL_AudioCVT* convert, size_t* length) {
    *length = pcm.data.size();
    if (pcm.channels < 1 || pcm.channels > 8 || *length > static_cast<size_t>(INT32_MAX / 16)) return false;
    size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(pcm.format) / 8) * static_cast<size_t>(pcm.channels);
    if (frameBytes == 0 || !SoundLengthAcceptable(pcm.rate, pcm.channels, *length / frameBytes)) return false;
    if (SDL_BuildAudioCVT(convert, pcm.format, static_cast<Uint8>(pcm.channels), pcm.rate, AUDIO_S16SYS, kChannels,
                          kSampleRate) < 0)
        return false;
    *length -= *length % frameBytes;
    return true;
}

bool Convertible(const PcmSound& pcm) {
    SDL_AudioCVT convert;
    size_t length = 0;
    return BuildConversion(pcm, &convert, &length);
}

// Once, to the device format: the mixer only adds.
bool ConvertToDevice(const PcmSound& pcm, std::vector<int16_t>* samples) {
    SDL_AudioCVT convert;
    size_t length = 0;
    if (!BuildConversion(pcm, &convert, &length)) return false;
    convert.len = static_cast<int>(length);
    std::vector<Uint8> buffer(length * static_cast<size_t>(convert.len_mult) + 16);
    if (length > 0) std::memcpy(buffer.data(), pcm.data.data(), length);
    convert.buf = buffer.data();
    if (convert.needed && length > 0 && SDL_ConvertAudio(&convert) != 0) return false;
    size_t produced = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
    samples->resize(produced / sizeof(int16_t));
    if (!samples->empty()) std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(int16_t));
    return true;
}

// SDL allocates a chunk's declared length before it reads the chunk: the first
// chunk that claims more than the file holds is cut to what it holds, so a
// few bytes cannot ask for gigabytes, and the file loads as a cut-short one does.
const std::vector<unsigned char>& WithChunksInside(const std::vector<unsigned char>& bytes,
                                                   std::vector<unsigned char>* cut) {
    for (size_t at = 12; at <= bytes.size() && bytes.size() - at >= 8;) {
        const unsigned char* size = &bytes[at + 4];
        uint32_t length = size[0] | size[1] << 8 | size[2] << 16 | static_cast<uint32_t>(size[3]) << 24;
        size_t room = bytes.size() - at - 8;
        if (length > room) {
            *cut = bytes;
            for (int i = 0; i < 4; ++i) (*cut)[at + 4 + i] = static_cast<unsigned char>(room >> (8 * i));
            return *cut;
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
    }
    return bytes;
}

bool DecodeWave(const std::vector<unsigned char>& file, PcmSound* pcm) {
    std::vector<unsigned char> cut;
    const std::vector<unsigned char>& bytes = WithChunksInside(file, &cut);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length)) return false;
    pcm->format = spec.format;
    pcm->channels = spec.channels;
    pcm->rate = spec.freq;
    pcm->data.assign(data, data + length);
    SDL_FreeWAV(data);
    return true;
}

struct OggSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

size_t OggRead(void* out, size_t size, size_t count, void* from) {
    auto* source = static_cast<OggSource*>(from);
    if (size == 0) return 0;
    size_t n = std::min(count, (source->size - source->offset) / size);
    std::memcpy(out, source->data + source->offset, n * size);
    source->offset += n * size;
    return n;
}

int OggSeek(void* from, ogg_int64_t offset, int whence) {
    auto* source = static_cast<OggSource*>(from);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source->offset)
                                                                    : static_cast<ogg_int64_t>(source->size);
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(source->size)) return -1;
    source->offset = static_cast<size_t>(target);
    return 0;
}

long OggTell(void* from) { return static_cast<long>(static_cast<OggSource*>(from)->offset); }

bool DecodeVorbis(const std::vector<unsigned char>& bytes, PcmSound* pcm) {
    OggSource source{bytes.data(), bytes.size(), 0};
    ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return false;
    vorbis_info* info = ov_info(&file, -1);
    bool ok = info != nullptr;
    int channels = ok ? info->channels : 0;
    long rate = ok ? info->rate : 0;
    ok = ok && SoundLengthAcceptable(rate, channels, 0);
    pcm->format = AUDIO_S16LSB;
    pcm->channels = channels;
    pcm->rate = static_cast<int>(rate);
    char chunk[8192];
    while (ok) {
        int section = 0;
        long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;
        // A few bytes of Vorbis can stand for minutes of silence: the
        // decoding stops once the sound is longer than any the game plays.
        size_t frames = (pcm->data.size() + static_cast<size_t>(got)) / (2 * static_cast<size_t>(channels));
        if (got < 0 || !SoundLengthAcceptable(rate, channels, frames)) ok = false;
        else pcm->data.insert(pcm->data.end(), chunk, chunk + got);
    }
    ov_clear(&file);
    return ok;
}

// To the samples as the file holds them; the conversion to the device comes after.
bool DecodeSound(const std::vector<unsigned char>& bytes, PcmSound* pcm) {
    bool wave = bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
                std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
    if (wave)
        return DecodeWave(bytes, pcm);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeVorbis(bytes, pcm);
    return false;
}

Voice* VoiceOf(int handle) { return handle >= 1 && handle <= voiceCount ? &voices[handle - 1] : nullptr; }

}  // namespace

void StartAudio() {
    mixBuffer.reserve(kCallbackFrames * kChannels * 4);
    limiter.Reset();
    // Headless runs hear nothing: the tests pull the mixer by hand.
    if (platformSeams.headless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioSubsystem = 1;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kCallbackFrames;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return;  // no sound card: the game plays on in silence
    RequestSynthesizer();
    SDL_PauseAudioDevice(device, 0);
}

// A loader still reading its SoundFont is left to end on its own; one that
// is handing its synthesizer over is waited for, which is quick.
void LeaveOrJoinLoader() {
    if (!loader.joinable()) return;
    bool finished;
    {
        std::lock_guard<std::mutex> handing(loaderHandoff->mutex);
        finished = loaderHandoff->finished;
        loaderHandoff->left = !finished;
    }
    if (finished) loader.join();
    else loader.detach();
    loaderHandoff.reset();
}

void StopAudio() {
    LeaveOrJoinLoader();
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem = 0;
    synthesizerRequested = 0;
    synthesizerDeferred = 0;
    DropPlayer();
    if (music.synth) fluid->delete_fluid_synth(music.synth);
    if (music.settings) fluid->delete_fluid_settings(music.settings);
    music = Music{};
    limiter.Reset();
    for (int v = 0; v < voiceCount; ++v) voices[v] = Voice{};
    voiceCount = 0;
}

int LoadSoundFile(const char* fileName) {
    int handle = -1;
    std::vector<unsigned char> bytes;
    PcmSound pcm;
    std::vector<int16_t> samples;
    bool ok = fileName && voiceCount < kMaxSounds && ReadRegularFile(fileName, kMaxSoundFileBytes, &bytes) &&
              DecodeSound(bytes, &pcm);
    const bool now = device != 0;
    ok = ok && (now ? ConvertToDevice(pcm, &samples) : Convertible(pcm));
    if (ok) {
        AudioLock lock;
        Voice& voice = voices[voiceCount];
        voice = Voice{};
        voice.samples = std::move(samples);
        if (!now) {
            voice.unconverted = std::move(pcm);
            voice.converted = 0;
        }
        handle = ++voiceCount;
    }
    RecordSound(SoundOpLoad, handle, fileName);
    return handle;
}

int SetSoundVolume(int volume, int sound) {
    if (platformSeams.recordSounds) {
        RecordSound(SoundOpVolume, sound);
        platformSeams.sounds.back().volume = volume;
    }
    Voice* voice = VoiceOf(sound);
    if (!voice) return -1;
    int v = std::clamp(volume, 0, 10000);
    // (10000 - v) hundredths of a decibel down.
    float gain = static_cast<float>(std::pow(10.0, -(10000 - v) / 2000.0));
    AudioLock lock;
    voice->gain = gain;
    voice->volume = v;
    return 0;
}

int PlaySoundHandle(int sound, int playType, int fromStart) {
    Voice* voice = VoiceOf(sound);
    if (platformSeams.recordSounds) {
        RecordSound(SoundOpPlay, sound);
        platformSeams.sounds.back().volume = voice ? voice->volume : 0;
        platformSeams.sounds.back().playType = playType;
        platformSeams.sounds.back().fromStart = fromStart;
    }
    if (!voice) return -1;
    AudioLock lock;
    // One voice per sound: playing it again starts it over.
    if (fromStart || !voice->playing) voice->position = 0;
    voice->playing = 1;
    return 0;
}

int PlayMusicFile(const char* fileName, int playType) {
    int loop = playType == kPlayLooped ? 1 : 0;
    std::vector<unsigned char> midi;
    // Measured here, on the game thread, so nothing the synthesizer cannot
    // play in bounded time ever reaches the audio callback; a looped piece
    // as it sounds looped, every time round within a second counted.
    MidiMeasure measure;
    bool ok = fileName && ReadRegularFile(fileName, kMaxMusicFileBytes, &midi) && MeasureMidiFile(midi, &measure) &&
              MusicWithinBounds(measure, loop != 0);
    if (platformSeams.recordSounds) {
        RecordSound(SoundOpMusicPlay, ok ? 0 : -1, fileName);
        platformSeams.sounds.back().loop = loop;
    }
    int waiting = 0;
    {
        AudioLock lock;
        StopPiece();  // one piece at a time
        if (ok) {
            music.playing = 1;
            if (music.ready) {
                StartPiece(std::move(midi), loop);
            } else {
                // Starts as soon as the SoundFont is in; it already counts as playing.
                music.pending = std::move(midi);
                music.pendingLoop = loop;
                waiting = 1;
            }
        }
    }
    if (waiting) RequestSynthesizer();
    return ok ? 0 : -1;
}

int StopMusicPlayback() {
    RecordSound(SoundOpMusicStop, 0);
    AudioLock lock;
    StopPiece();
    return 0;
}

int IsMusicPlaying() {
    AudioLock lock;
    if (music.playing && PieceEnded()) music.playing = 0;
    if (music.player && fluid->fluid_player_get_status(music.player) == FLUID_PLAYER_DONE) DropPlayer();
    return music.playing;
}

int SelectMusicBackEnd(int backEnd) {
    RecordSound(SoundOpMusicBackEnd, backEnd);
    return 0;
}

int RenderAudioOffline(int frames, std::vector<int16_t>* samples) {
    samples->assign(static_cast<size_t>(std::max(frames, 0)) * kChannels, 0);
    if (device) return -1;
    if (synthesizerDeferred) {
        synthesizerDeferred = 0;
        LoaderHandoff here;  // made on this thread: nobody to leave it
        LoadSynthesizer("", here);
    }
    AudioLock lock;
    for (int done = 0; done < frames;) {
        int n = std::min(kCallbackFrames, frames - done);
        Mix(samples->data() + static_cast<size_t>(done) * kChannels, n);
        done += n;
    }
    return frames;
}

std::string WaitForMusicReady() {
    if (loader.joinable()) loader.join();
    AudioLock lock;
    return music.soundFont;
}

MusicBlockLoad GetBusiestMusicBlock() {
    AudioLock lock;
    return music.busiest;
}

double GetSoundGain(int handle) {
    Voice* voice = VoiceOf(handle);
    if (!voice) return -1.0;
    AudioLock lock;
    return voice->gain;
}

int IsSoundPlaying(int handle) {
    Voice* voice = VoiceOf(handle);
    if (!voice) return 0;
    AudioLock lock;
    return voice->playing;
}
