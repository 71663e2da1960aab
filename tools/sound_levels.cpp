// How loud the game plays (a development tool, not a test): the mix of a
// replay as the player hears it, or each piece of music alone, rendered by
// the platform layer's offline mixer with a real SoundFont.
//
//   sound_levels replay FILE [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--wav OUT.wav]
//       plays a replay file back headless (REPLAY MODE, virtual clock), 17 ms
//       of sound a frame, and prints the loudness of the mix, its peak, and
//       how many samples and seconds of it stand at full scale;
//   sound_levels music [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--seconds N]
//       plays each of the game's fifteen pieces once (at most N seconds,
//       default 300) and prints its loudness and peak, and the spread.
//
// Loudness is integrated loudness in LUFS (K-weighted, gated, as broadcast
// meters measure it); SOUNDFONT defaults to the one the game itself finds.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "replay_playback.h"

namespace {

constexpr int kRate = kAudioSampleRate;

// One biquad of the K-weighting, run on one channel.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf for the head, a high-pass
// under 40 Hz), worked out for the mixer's rate.
Biquad Shelf() {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(3.141592653589793 * f0 / kRate);
    double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(3.141592653589793 * f0 / kRate);
    double a0 = 1.0 + k / q + k * k;
    return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Everything measured of a stretch of stereo sound fed in pieces.
class Meter {
public:
    Meter() : filters{{Shelf(), HighPass()}, {Shelf(), HighPass()}} {}

    void Add(const std::vector<int16_t>& stereo) {
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
            double power = 0.0;
            for (int c = 0; c < 2; ++c) {
                int16_t sample = stereo[i + c];
                int magnitude = std::abs(static_cast<int>(sample));
                peak = std::max(peak, magnitude);
                if (magnitude >= 32767) {
                    ++fullScale;
                    secondClipped = true;
                }
                if (magnitude > 16384) ++overKnee;
                double k = filters[c][1].Run(filters[c][0].Run(sample / 32768.0));
                power += k * k;
            }
            quarter += power;
            if (++inQuarter == kRate / 10) {
                // 400 ms blocks a quarter apart, from 100 ms quarters.
                quarters.push_back(quarter / inQuarter);
                quarter = 0.0;
                inQuarter = 0;
                if (quarters.size() >= 4) {
                    size_t n = quarters.size();
                    blocks.push_back((quarters[n - 1] + quarters[n - 2] + quarters[n - 3] + quarters[n - 4]) / 4);
                }
            }
            if (++inSecond == kRate) {
                if (secondClipped) ++secondsClipped;
                secondClipped = false;
                inSecond = 0;
                ++seconds;
            }
            ++frames;
        }
    }

    // Gated integrated loudness: blocks under -70 LUFS left out, then those
    // 10 LU under the mean of the rest.
    double Integrated() const {
        auto loudness = [](double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); };
        double sum = 0.0;
        int n = 0;
        for (double b : blocks)
            if (loudness(b) > -70.0) sum += b, ++n;
        if (n == 0) return -200.0;
        double gate = loudness(sum / n) - 10.0;
        sum = 0.0;
        n = 0;
        for (double b : blocks)
            if (loudness(b) > -70.0 && loudness(b) > gate) sum += b, ++n;
        return n ? loudness(sum / n) : -200.0;
    }

    double PeakDb() const { return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0; }

    Biquad filters[2][2];
    std::vector<double> quarters, blocks;
    double quarter = 0.0;
    int inQuarter = 0, inSecond = 0;
    bool secondClipped = false;
    int peak = 0;
    long fullScale = 0, overKnee = 0, frames = 0, seconds = 0, secondsClipped = 0;
};

void WriteWave(const std::string& path, const std::vector<int16_t>& stereo) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return;
    }
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>(v >> (8 * i) & 0xFF), out);
    };
    uint32_t data = static_cast<uint32_t>(stereo.size() * 2);
    std::fputs("RIFF", out);
    put(36 + data, 4);
    std::fputs("WAVEfmt ", out);
    put(16, 4), put(1, 2), put(2, 2), put(kRate, 4), put(kRate * 4, 4), put(4, 2), put(16, 2);
    std::fputs("data", out);
    put(data, 4);
    for (int16_t s : stereo) put(static_cast<uint16_t>(s), 2);
    std::fclose(out);
}

void PrintMeter(const char* what, const Meter& m) {
    std::printf("%-38s %7.1f LUFS  peak %6.1f dBFS  full-scale samples %ld in %ld of %ld s  over -6 dBFS %.2f %%\n",
                what, m.Integrated(), m.PeakDb(), m.fullScale, m.secondsClipped, m.seconds,
                m.frames ? 100.0 * m.overKnee / (2.0 * m.frames) : 0.0);
}

int MeasureReplay(const std::string& file, const std::string& data, const std::string& soundFont,
                  const std::string& wav) {
    std::string text;
    if (!ReadReplayText(file, &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", file.c_str());
        return 2;
    }
    Meter meter;
    std::vector<int16_t> all, chunk;
    bool waited = false;
    PlaybackOptions options;
    options.soundFont = soundFont;
    options.onFrame = [&](long frame) {
        // The SoundFont loads in the background: the clock stands still until it is in.
        if (!waited && IsMusicPlaying() == 1) {
            WaitForMusicReady();
            waited = true;
        }
        // 17 ms of sound a frame, as the capped game plays.
        long due = frame * kRate * 17 / 1000 - (frame - 1) * kRate * 17 / 1000;
        RenderAudioOffline(static_cast<int>(due), &chunk);
        meter.Add(chunk);
        if (!wav.empty()) all.insert(all.end(), chunk.begin(), chunk.end());
    };
    PlaybackResult result;
    int played = PlayBackReplay(text, data, &result, options);
    if (result.listed == 0) {
        std::fprintf(stderr, "%s: REPLAY MODE shows it as NO DATA\n", file.c_str());
        return 2;
    }
    std::printf("%s: %ld frames, stage %d, score %d\n", file.c_str(), result.frames, result.stage, result.score);
    PrintMeter("the mix", meter);
    if (!wav.empty()) WriteWave(wav, all);
    return played == 0 ? 0 : 3;
}

const char* const kPieces[] = {
    "bgm/foul authority.mid",          "bgm/village of senior fisherman.mid", "bgm/skyblue.mid",
    "bgm/rubber plant.mid",            "bgm/religion state.mid",              "bgm/powder snow(trance remix).mid",
    "bgm/look for the peace 2005.mid", "bgm/controlled society.mid",          "bgm/emergency.mid",
    "bgm/underground church.mid",      "bgm/lost shrine(battle mix).mid",     "bgm/presentiment.mid",
    "bgm/outside of wall.mid",         "bgm/me-sleeping.mid",                 "bgm/recapture(pianosolo-remix).mid",
};

int MeasureMusic(const std::string& data, const std::string& soundFont, double seconds) {
    if (chdir(data.c_str()) != 0) {
        std::perror(data.c_str());
        return 2;
    }
    platformSeams.headless = 1;
    platformSeams.nullDrawing = 1;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = soundFont;
    if (InitLibrary() != 0) return 2;
    double quietest = 1e9, loudest = -1e9;
    std::vector<int16_t> chunk;
    for (const char* piece : kPieces) {
        if (PlayMusicFile(piece, 1) != 0) {
            std::printf("%-38s cannot be played\n", piece + 4);
            continue;
        }
        std::string font = WaitForMusicReady();
        if (font.empty()) {
            std::fprintf(stderr, "no SoundFont: nothing to measure\n");
            ShutDownLibrary();
            return 2;
        }
        Meter meter;
        for (long done = 0; IsMusicPlaying() == 1 && done < static_cast<long>(seconds * kRate); done += 4410) {
            RenderAudioOffline(4410, &chunk);
            meter.Add(chunk);
        }
        StopMusicPlayback();
        PrintMeter(piece + 4, meter);
        quietest = std::min(quietest, meter.Integrated());
        loudest = std::max(loudest, meter.Integrated());
    }
    std::printf("spread %.1f LU (%.1f to %.1f LUFS), SoundFont %s\n", loudest - quietest, quietest, loudest,
                WaitForMusicReady().c_str());
    ShutDownLibrary();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "", file, data = DefaultGameFolder(), soundFont = "search", wav;
    double seconds = 300;
    bool usage = mode != "replay" && mode != "music";
    for (int i = 2; i < argc && !usage; ++i) {
        if (!std::strcmp(argv[i], "--sf2") && i + 1 < argc) soundFont = argv[++i];
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--wav") && i + 1 < argc) wav = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (mode == "replay" && file.empty() && argv[i][0] != '-') file = argv[i];
        else usage = true;
    }
    if (usage || (mode == "replay" && file.empty())) {
        std::fprintf(stderr,
                     "usage: %s replay FILE [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--wav OUT.wav]\n"
                     "       %s music [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--seconds N]\n",
                     argv[0], argv[0]);
        return 2;
    }
    return mode == "replay" ? MeasureReplay(file, data, soundFont, wav) : MeasureMusic(data, soundFont, seconds);
}
