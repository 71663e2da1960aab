// A small synthesis kit for the sound effects: oscillators, filtered noise,
// envelopes and pitch sweeps, the clean-up every effect gets (no DC, no click
// at either end, one loudness) and a RIFF WAVE writer.
// Everything is plain arithmetic on doubles with a noise generator of our
// own, so the same recipe gives the same bytes on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSoundRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// A mono sound, full scale +-1.
using Samples = std::vector<double>;

inline int SamplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSoundRate)); }

// Fixed-seed white noise in [-1, 1), the only random source of the sounds.
struct NoiseSource {
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
    // 0 <= value < 1
    double NextUnit() { return 0.5 * (Next() + 1.0); }
};

enum class Wave { Sine, Triangle, Square, Saw };

// A phase-accumulating oscillator; the square and saw are band-limited at
// their edges so high sweeps do not alias into a hiss.
struct Oscillator {
    Wave wave = Wave::Sine;
    double phase = 0.0; // 0..1
    double pulseWidth = 0.5;
    double Next(double frequency);
};

// State-variable filter (trapezoidal), stable while the cutoff moves every sample.
struct Filter {
    double ic1 = 0.0;
    double ic2 = 0.0;
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;
    void Run(double in, double cutoff, double q);
    double Low(double in, double cutoff, double q) { Run(in, cutoff, q); return low; }
    double Band(double in, double cutoff, double q) { Run(in, cutoff, q); return band; }
    double High(double in, double cutoff, double q) { Run(in, cutoff, q); return high; }
};

// Envelopes and sweeps, all of time in seconds.
// Rises over attack (a raised cosine), then falls by e every tau seconds.
double AttackDecay(double t, double attack, double tau);
// Rises over attack, holds at 1 until release begins, falls to 0 over release.
double AttackHoldRelease(double t, double attack, double releaseStart, double release);
// From a to b over duration along an exponential (for pitch and cutoff), holding b after.
double ExpSweep(double t, double a, double b, double duration);
// From a to b over duration in a straight line, holding b after.
double LinSweep(double t, double a, double b, double duration);
// Musical note number (69 = A 440) to Hz.
double NoteHz(double note);

// Adds length seconds of f(t) into out from start seconds on, growing out as
// needed. The last 5 ms fade out, so a layer that is cut off mid-decay never clicks.
template <class F>
void AddAt(Samples& out, double start, double length, F&& f) {
    int from = SamplesFor(start);
    int count = SamplesFor(length);
    int fade = std::min(count, SamplesFor(0.005));
    if (out.size() < static_cast<size_t>(from + count)) out.resize(from + count, 0.0);
    for (int i = 0; i < count; ++i) {
        double v = f(static_cast<double>(i) / kSoundRate);
        int left = count - 1 - i;
        if (left < fade) v *= 0.5 - 0.5 * std::cos(3.141592653589793 * left / fade);
        out[from + i] += v;
    }
}

// A bell-like partial stack: a decaying tone with a few inharmonic overtones.
void AddBell(Samples& out, double start, double frequency, double length, double gain, double tau);
// A plucked or blown note of the given wave, low-passed, with an attack and a decay.
void AddNote(Samples& out, double start, double frequency, double length, double gain, Wave wave, double brightness,
             double tau);

// Clean-up: removes DC, gives the ends fades of fadeIn and fadeOut seconds.
void FinishEdges(Samples& s, double fadeIn, double fadeOut);
// tanh saturation at drive, for weight without hard clipping.
void Saturate(Samples& s, double drive);

// Loudness as the ear takes it: the loudest 100 ms of the sound (all of a
// shorter one), weighted toward the presence range, as RMS in dBFS.
double LoudnessOf(const Samples& s);
double PeakOf(const Samples& s);
// Scales to the target loudness, or less so the peak stays under peakCeilingDb.
void NormalizeLoudness(Samples& s, double targetDb, double peakCeilingDb);

// Writes 16-bit PCM mono at kSoundRate. Returns 0, or non-zero after printing what failed.
int WriteWaveFile(const std::string& path, const Samples& s);
