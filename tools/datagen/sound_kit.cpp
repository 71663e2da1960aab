/*
 * Implements the synthesis kit declared in sound_kit.h. Sounds are built by mixing layers into a
 * Samples buffer, then cleaned up with FinishEdges, levelled with NormalizeLoudness and written by
 * WriteWaveFile. Oscillator and Filter keep their state between calls, so each voice needs its own
 * instance, called exactly once per sample in time order.
 */
#include "sound_kit.h"

#include <algorithm>
#include <cstdio>

#include "written_files.h"

namespace {

// Smooths the jump of a square or saw edge over one sample either side.
double PolyBlep(double t, double dt) {
    // Here t is the phase (0..1) and dt the phase step per sample. Just after the jump the
    // correction rises from -1 at t=0 to 0 at t=dt. Just before it, the correction climbs from 0
    // at t=1-dt to 1 at t=1, which rounds off the step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Writes the lowest byte first, the little-endian order that RIFF uses.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

} // namespace

double Oscillator::Next(double frequency) {
    // dt is the phase advance per sample; for example, 441 Hz gives 0.01, or 100 samples per
    // cycle. The clamp caps dt at half a cycle, and a negative frequency gives 0, which freezes
    // the phase.
    double dt = std::clamp(frequency / kSoundRate, 0.0, 0.5);
    double value = 0.0;
    switch (wave) {
    case Wave::Sine:
        value = std::sin(kTwoPi * phase);
        break;
    case Wave::Triangle:
        value = 1.0 - 4.0 * std::fabs(phase - 0.5);
        break;
    case Wave::Square: {
        value = phase < pulseWidth ? 1.0 : -1.0;
        value += PolyBlep(phase, dt);
        // The falling edge sits at pulseWidth; shifting and wrapping moves it to phase 0 so
        // PolyBlep can round it. With pulseWidth 0.5 and phase 0.5, shifted is 1.0, which wraps to
        // 0.
        double shifted = phase + 1.0 - pulseWidth;
        value -= PolyBlep(shifted - std::floor(shifted), dt);
        break;
    }
    case Wave::Saw:
        value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    return value;
}

void Filter::Run(double in, double cutoff, double q) {
    // The cutoff is kept below 0.45 of the rate because tan grows without bound near half the
    // rate. Clamping q at 0.05 caps the damping k at 20. Each call advances ic1 and ic2, so
    // reading two outputs through Low, Band or High on one sample steps the filter twice.
    double fc = std::clamp(cutoff, 10.0, 0.45 * kSoundRate);
    double g = std::tan(3.141592653589793 * fc / kSoundRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = in - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    low = v2;
    band = v1;
    high = in - k * v1 - v2;
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // With attack 0, this branch never runs for t >= 0, so there is no division by zero.
    if (t < attack) return 0.5 - 0.5 * std::cos(3.141592653589793 * t / attack);
    return std::exp(-(t - attack) / tau);
}

double AttackHoldRelease(double t, double attack, double releaseStart, double release) {
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(3.141592653589793 * t / attack);
    if (t < releaseStart) return 1.0;
    if (t < releaseStart + release) return 0.5 + 0.5 * std::cos(3.141592653589793 * (t - releaseStart) / release);
    return 0.0;
}

double ExpSweep(double t, double a, double b, double duration) {
    if (t >= duration) return b;
    if (t <= 0.0) return a;
    // Interpolates geometrically, so a must be non-zero. For 600 to 900 Hz over 0.12 s, t = 0.06
    // gives 600·√1.5 ≈ 735 Hz.
    return a * std::pow(b / a, t / duration);
}

double LinSweep(double t, double a, double b, double duration) {
    if (t >= duration) return b;
    if (t <= 0.0) return a;
    return a + (b - a) * t / duration;
}

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void AddBell(Samples& out, double start, double frequency, double length, double gain, double tau) {
    // Ratios of a small struck bar: bright but short-lived upper partials.
    constexpr double kRatio[] = {1.0, 2.0, 2.76, 5.40};
    constexpr double kLevel[] = {1.0, 0.45, 0.30, 0.12};
    constexpr double kLife[] = {1.0, 0.6, 0.4, 0.25};
    double phase[4] = {0.0, 0.25, 0.5, 0.125};
    AddAt(out, start, length, [&](double t) {
        double v = 0.0;
        for (int p = 0; p < 4; ++p) {
            double f = frequency * kRatio[p];
            // At NoteHz(103) ≈ 3136 Hz, the 5.40 partial would be about 16.9 kHz, so it is
            // dropped.
            if (f > 12000.0) continue; // higher partials only shrill
            v += kLevel[p] * std::sin(kTwoPi * phase[p]) * AttackDecay(t, 0.002, tau * kLife[p]);
            phase[p] += f / kSoundRate;
            phase[p] -= std::floor(phase[p]);
        }
        return gain * 0.5 * v * AttackHoldRelease(t, 0.0, length - 0.01, 0.01);
    });
}

void AddNote(Samples& out, double start, double frequency, double length, double gain, Wave wave, double brightness,
             double tau) {
    Oscillator osc{wave};
    Filter tone;
    AddAt(out, start, length, [&](double t) {
        double env = AttackDecay(t, 0.004, tau) * AttackHoldRelease(t, 0.0, length - 0.015, 0.015);
        // The cutoff follows the envelope, so the note darkens as it fades; brightness 5 starts
        // the cutoff at 6 times the frequency and it falls to 1 times.
        double cutoff = frequency * (1.0 + brightness * env);
        return gain * env * tone.Low(osc.Next(frequency), cutoff, 0.7);
    });
}

void FinishEdges(Samples& s, double fadeIn, double fadeOut) {
    // DC first: a fade cannot hide an offset that sits under the whole sound.
    Filter dc;
    for (double& v : s) v = dc.High(v, 20.0, 0.707);
    int n = static_cast<int>(s.size());
    // Fades are capped at the sound's length, and an empty sound skips both loops. The first and
    // last samples are multiplied by 0.
    int in = std::min(SamplesFor(fadeIn), n);
    int out = std::min(SamplesFor(fadeOut), n);
    for (int i = 0; i < in; ++i) s[i] *= 0.5 - 0.5 * std::cos(3.141592653589793 * i / in);
    for (int i = 0; i < out; ++i) s[n - 1 - i] *= 0.5 - 0.5 * std::cos(3.141592653589793 * i / out);
}

void Saturate(Samples& s, double drive) {
    // Dividing by tanh(drive) keeps an input of ±1 at ±1.
    double norm = std::tanh(drive);
    for (double& v : s) v = std::tanh(drive * v) / norm;
}

double LoudnessOf(const Samples& s) {
    if (s.empty()) return -200.0;
    // Weighted the way broadcast loudness is: a +4 dB shelf over 1.5 kHz,
    // where the ear is keenest, and nothing below 40 Hz.
    Filter shelf, rumble;
    // These are prefix sums of the squared, weighted samples, so the energy of any window is
    // sum[i+window] - sum[i].
    std::vector<double> sum(s.size() + 1, 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        // A high-passed part scaled by 0.585 lifts the highs to 1.585 times, about +4 dB.
        double v = s[i] + 0.585 * shelf.High(s[i], 1500.0, 0.707);
        v = rumble.High(v, 40.0, 0.5);
        sum[i + 1] = sum[i] + v * v;
    }
    size_t window = std::min<size_t>(SamplesFor(0.1), s.size());
    double best = 0.0;
    for (size_t i = 0; i + window <= s.size(); i += 64) best = std::max(best, sum[i + window] - sum[i]);
    // The 64-sample stride can step past the final window, so that window is measured on its own.
    best = std::max(best, sum[s.size()] - sum[s.size() - window]);
    double rms = std::sqrt(best / window);
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

double PeakOf(const Samples& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void NormalizeLoudness(Samples& s, double targetDb, double peakCeilingDb) {
    double loudness = LoudnessOf(s);
    double peak = PeakOf(s);
    // The -200 result for silence falls below -150, so silent or empty sounds are left untouched.
    if (loudness < -150.0 || peak <= 0.0) return;
    double gain = std::pow(10.0, (targetDb - loudness) / 20.0);
    // The peak limit wins when it asks for less gain; for example, a peak of 0.5 with a -1 dB
    // ceiling (0.891) allows at most 1.78.
    gain = std::min(gain, std::pow(10.0, peakCeilingDb / 20.0) / peak);
    for (double& v : s) v *= gain;
}

int WriteWaveFile(const std::string& path, const Samples& s) {
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<unsigned char> file;
    file.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own 8 header bytes: the remaining 36 header bytes
    // plus the data.
    PutLe(file, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(file, 16, 4);
    PutLe(file, 1, 2); // PCM
    PutLe(file, 1, 2); // mono
    PutLe(file, kSoundRate, 4);
    PutLe(file, kSoundRate * 2, 4);
    PutLe(file, 2, 2);
    PutLe(file, 16, 2);
    tag("data");
    PutLe(file, dataBytes, 4);
    for (double v : s) {
        // The int16 cast followed by the mask stores two's-complement bytes; for example, -1.0
        // becomes -32767, written as 0x8001.
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLe(file, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
    }
    return WriteDataFile(path, file);
}
