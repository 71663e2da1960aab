// How loud the game plays (a development tool, not a test): the mix of a
// replay as the player hears it, or each piece of music alone, rendered by
// the platform layer's offline mixer with a real SoundFont.
//
//   sound_levels replay FILE [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--wav OUT.wav] [--events]
//       plays a replay file back headless (REPLAY MODE, virtual clock), 17 ms
//       of sound a frame, and prints the loudness of the mix, its peak, and
//       how many samples and seconds of it stand at full scale;
//       Then the events a player must notice (a miss, a bomb, AUTO GUARD, an
//       extend, a boss's death) against the stretches where only the shots
//       sound: the loudest 400 ms in the 1.5 s after each (6 s for a boss's
//       death, its blasts and the kill), and its peak, over the median of the
//       shot-only stretches; --events lists every one. With
//       --sf2 none the music is silent and what is measured is the effects
//       alone, stage by stage (gated, as a plain mean, and its quietest and
//       loudest 30 s);
//   sound_levels music [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--seconds N] [--wav PREFIX]
//       plays each of the game's fifteen pieces once (at most N seconds,
//       default 300) and prints its loudness and peak, its quietest 30 s,
//       and the spread; --wav writes each to PREFIX and the piece's name;
//   sound_levels effects [--data GAMEFOLDER]
//       reads each sound effect and prints its length, peak, loudness (the
//       loudest 400 ms, played alone at full SE volume on both channels),
//       how much of it lies between 1 and 4 kHz, and for the effects that
//       restart every third frame the loudness of a second of them in a row.
//
// Loudness is integrated loudness in LUFS (K-weighted, gated, as broadcast
// meters measure it); SOUNDFONT defaults to the one the game itself finds.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/sound_table.h"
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
                quarterPeak = std::max(quarterPeak, magnitude);
                double k = filters[c][1].Run(filters[c][0].Run(sample / 32768.0));
                power += k * k;
            }
            quarter += power;
            if (++inQuarter == kRate / 10) {
                // 400 ms blocks a quarter apart, from 100 ms quarters.
                quarters.push_back(quarter / inQuarter);
                quarterPeaks.push_back(quarterPeak);
                quarterPeak = 0;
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
    double Integrated() const { return Integrated(0, blocks.size()); }
    double Integrated(size_t from, size_t to) const {
        double sum = 0.0;
        int n = 0;
        for (size_t i = from; i < to && i < blocks.size(); ++i) {
            double b = blocks[i];
            if (Lufs(b) > -70.0) sum += b, ++n;
        }
        if (n == 0) return -200.0;
        double gate = Lufs(sum / n) - 10.0;
        sum = 0.0;
        n = 0;
        for (size_t i = from; i < to && i < blocks.size(); ++i) {
            double b = blocks[i];
            if (Lufs(b) > -70.0 && Lufs(b) > gate) sum += b, ++n;
        }
        return n ? Lufs(sum / n) : -200.0;
    }

    // The loudest 400 ms block.
    double Momentary() const {
        double best = 0.0;
        for (double b : blocks) best = std::max(best, b);
        return Lufs(best);
    }

    // The quietest span of that many 100 ms quarters, as its plain mean
    // (rests count): its loudness and the quarter it starts at; -1 when the
    // stretch is shorter.
    double Quietest(size_t span, long* at) const {
        *at = -1;
        if (quarters.size() < span) return -200.0;
        double sum = 0.0, best = 1e30;
        for (size_t i = 0; i < quarters.size(); ++i) {
            sum += quarters[i];
            if (i >= span) sum -= quarters[i - span];
            if (i + 1 >= span && sum < best) best = sum, *at = static_cast<long>(i + 1 - span);
        }
        return Lufs(best / span);
    }

    // The loudest span, the same way.
    double Loudest(size_t span) const {
        if (quarters.size() < span) return -200.0;
        double sum = 0.0, best = 0.0;
        for (size_t i = 0; i < quarters.size(); ++i) {
            sum += quarters[i];
            if (i >= span) sum -= quarters[i - span];
            if (i + 1 >= span) best = std::max(best, sum);
        }
        return Lufs(best / span);
    }

    static double Lufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); }

    double PeakDb() const { return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0; }

    Biquad filters[2][2];
    std::vector<double> quarters, blocks;  // block i ends with quarter i + 3
    std::vector<int> quarterPeaks;
    int quarterPeak = 0;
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

double Db(double v) { return v > 0 ? 20.0 * std::log10(v / 32768.0) : -200.0; }

// What a replay's events are told apart by.
enum EventKind { EventMiss, EventBomb, EventAutoGuard, EventExtend, EventBossDeath, EventWarning, kEventKinds };
const char* const kEventNames[kEventKinds] = {"miss", "bomb blast", "AUTO GUARD", "extend", "boss death",
                                              "WARNING"};

struct Event {
    int kind;
    size_t quarter;  // the 100 ms quarter it starts in
};

// The effects a shot-only stretch may hold.
bool IsShot(int slot) { return slot == SoundEffectTraceShot || slot == SoundEffectFormationShot; }

double Median(std::vector<double> v) {
    if (v.empty()) return -200.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int MeasureReplay(const std::string& file, const std::string& data, const std::string& soundFont,
                  const std::string& wav, bool listEvents) {
    std::string text;
    if (!ReadReplayText(file, &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", file.c_str());
        return 2;
    }
    Meter meter;
    std::vector<int16_t> all, chunk;
    bool waited = false;
    // Which slot each handle plays, and what started in every quarter.
    std::map<int, int> handleSlots;
    std::vector<uint8_t> shotsIn, othersIn;  // per quarter: shots, anything else started
    std::vector<int> stageOf;                // per quarter
    std::vector<Event> events;
    int wasAlive = -1;
    std::vector<int> inDeath(kEnemyPoolSize, 0);
    long rendered = 0;
    platformSeams.recordSounds = 1;
    PlaybackOptions options;
    options.soundFont = soundFont;
    options.onFrame = [&](long frame) {
        // The SoundFont loads in the background: the clock stands still until it is in.
        if (!waited && IsMusicPlaying() == 1) {
            WaitForMusicReady();
            waited = true;
        }
        // What the frame before this one started is heard from this chunk on.
        const size_t quarter = static_cast<size_t>(rendered / (kRate / 10));
        if (shotsIn.size() <= quarter + 1) {
            shotsIn.resize(quarter + 2, 0), othersIn.resize(quarter + 2, 0);
            stageOf.resize(quarter + 2, stageState.stage);
        }
        for (const SoundCall& call : platformSeams.sounds) {
            if (call.op == SoundOpLoad) handleSlots[call.handle] = FindSoundEffectSlot(call.file);
            if (call.op != SoundOpPlay || call.volume == 0) continue;
            auto known = handleSlots.find(call.handle);
            const int played = known == handleSlots.end() ? -1 : known->second;
            (IsShot(played) ? shotsIn : othersIn)[quarter] = 1;
            if (played == SoundEffectBombBlast) events.push_back({EventBomb, quarter});
            if (played == SoundEffectAutoGuard) events.push_back({EventAutoGuard, quarter});
            if (played == SoundEffectExtend) events.push_back({EventExtend, quarter});
            if (played == SoundEffectWarning && (events.empty() || events.back().kind != EventWarning ||
                                                 quarter > events.back().quarter + 100))
                events.push_back({EventWarning, quarter});
        }
        platformSeams.sounds.clear();
        if (wasAlive == 1 && player.alive == 0) events.push_back({EventMiss, quarter});
        wasAlive = player.alive;
        for (int i = 0; i < kEnemyPoolSize; ++i) {
            const Enemy& e = enemyPool[i];
            int dying = e.active == 1 && e.enemyType >= EnemyTypeBoss1 && e.phase == EnemyPhaseDeath;
            if (dying && !inDeath[i]) events.push_back({EventBossDeath, quarter});
            inDeath[i] = dying;
        }
        // 17 ms of sound a frame, as the capped game plays.
        long due = frame * kRate * 17 / 1000 - (frame - 1) * kRate * 17 / 1000;
        RenderAudioOffline(static_cast<int>(due), &chunk);
        rendered += due;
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

    const std::vector<double>& blocks = meter.blocks;
    const std::vector<int>& peaks = meter.quarterPeaks;
    shotsIn.resize(std::max(shotsIn.size(), peaks.size()), 0);
    othersIn.resize(shotsIn.size(), 0);
    stageOf.resize(shotsIn.size(), stageOf.empty() ? 0 : stageOf.back());

    // Each stage's loudness (with --sf2 none: the effects alone).
    std::map<int, std::pair<size_t, size_t>> stageBlocks;
    for (size_t b = 0; b < blocks.size(); ++b) {
        auto [it, fresh] = stageBlocks.try_emplace(stageOf[b + 3], b, b + 1);
        if (!fresh) it->second.second = b + 1;
    }
    for (auto [stage, span] : stageBlocks) {
        long at = 0;
        Meter part;
        part.quarters.assign(meter.quarters.begin() + span.first, meter.quarters.begin() + span.second + 3);
        double quiet30 = part.Quietest(300, &at);
        double mean = 0.0;
        for (double q : part.quarters) mean += q;
        mean /= std::max<size_t>(part.quarters.size(), 1);
        std::printf("stage %d: %6.1f LUFS over %5.1f s (mean %6.1f), 30 s at the quietest %6.1f, loudest %6.1f LUFS\n",
                    stage, meter.Integrated(span.first, span.second), (span.second - span.first) / 10.0,
                    Meter::Lufs(mean), quiet30, part.Loudest(300));
    }

    // The shot-only stretches: a 400 ms block with shots in it, and nothing
    // else started in it or in the 2 s before.
    std::vector<double> shotLoudness, shotPeaks;
    for (size_t b = 20; b < blocks.size(); ++b) {
        bool shots = false, others = false;
        int peak = 0;
        for (size_t q = b + 3 - 23; q <= b + 3; ++q) others |= othersIn[q] != 0;
        for (size_t q = b; q <= b + 3; ++q) shots |= shotsIn[q] != 0, peak = std::max(peak, peaks[q]);
        if (shots && !others) {
            shotLoudness.push_back(Meter::Lufs(blocks[b]));
            shotPeaks.push_back(Db(peak));
        }
    }
    const double shotLufs = Median(shotLoudness), shotPeak = Median(shotPeaks);
    std::printf("shot-only stretches: %zu blocks, median %.1f LUFS, peak %.1f dBFS\n", shotLoudness.size(), shotLufs,
                shotPeak);
    if (shotLoudness.empty()) return played == 0 ? 0 : 3;

    // Each event: the loudest block and the highest peak in the 1.5 s after
    // it; a boss's death over 6 s, as its blasts run 2 to 4 s before the
    // kill and its last blast.
    std::vector<double> rise[kEventKinds], peakRise[kEventKinds];
    for (const Event& e : events) {
        double best = 0.0;
        int peak = 0;
        const size_t span = e.kind == EventBossDeath ? 60 : 15;
        for (size_t q = e.quarter; q < e.quarter + span && q < peaks.size(); ++q) {
            peak = std::max(peak, peaks[q]);
            if (q >= 3 && q - 3 < blocks.size()) best = std::max(best, blocks[q - 3]);
        }
        rise[e.kind].push_back(Meter::Lufs(best) - shotLufs);
        peakRise[e.kind].push_back(Db(peak) - shotPeak);
        if (listEvents)
            std::printf("  %7.1f s stage %d %-11s %+5.1f LU  peak %+5.1f dB\n", e.quarter / 10.0, stageOf[e.quarter],
                        kEventNames[e.kind], rise[e.kind].back(), peakRise[e.kind].back());
    }
    for (int k = 0; k < kEventKinds; ++k) {
        if (rise[k].empty()) continue;
        std::printf("%-11s x%-3zu over the shots: loudness median %+5.1f LU (least %+5.1f), peak median %+5.1f dB "
                    "(least %+5.1f)\n",
                    kEventNames[k], rise[k].size(), Median(rise[k]), *std::min_element(rise[k].begin(), rise[k].end()),
                    Median(peakRise[k]), *std::min_element(peakRise[k].begin(), peakRise[k].end()));
    }
    return played == 0 ? 0 : 3;
}

const char* const kPieces[] = {
    "bgm/foul authority.mid",          "bgm/village of senior fisherman.mid", "bgm/skyblue.mid",
    "bgm/rubber plant.mid",            "bgm/religion state.mid",              "bgm/powder snow(trance remix).mid",
    "bgm/look for the peace 2005.mid", "bgm/controlled society.mid",          "bgm/emergency.mid",
    "bgm/underground church.mid",      "bgm/lost shrine(battle mix).mid",     "bgm/presentiment.mid",
    "bgm/outside of wall.mid",         "bgm/me-sleeping.mid",                 "bgm/recapture(pianosolo-remix).mid",
};

int MeasureMusic(const std::string& data, const std::string& soundFont, double seconds, const std::string& wav) {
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
        std::vector<int16_t> all;
        for (long done = 0; IsMusicPlaying() == 1 && done < static_cast<long>(seconds * kRate); done += 4410) {
            RenderAudioOffline(4410, &chunk);
            meter.Add(chunk);
            if (!wav.empty()) all.insert(all.end(), chunk.begin(), chunk.end());
        }
        if (!wav.empty()) WriteWave(wav + (piece + 4) + ".wav", all);
        StopMusicPlayback();
        PrintMeter(piece + 4, meter);
        long at = 0;
        double quiet = meter.Quietest(300, &at);
        if (at >= 0)
            std::printf("%-38s quietest 30 s %6.1f LUFS from %ld:%04.1f, %4.1f LU under the piece\n", "", quiet,
                        at / 600, (at % 600) / 10.0, meter.Integrated() - quiet);
        quietest = std::min(quietest, meter.Integrated());
        loudest = std::max(loudest, meter.Integrated());
    }
    std::printf("spread %.1f LU (%.1f to %.1f LUFS), SoundFont %s\n", loudest - quietest, quietest, loudest,
                WaitForMusicReady().c_str());
    ShutDownLibrary();
    return 0;
}


// The samples of a 16-bit PCM mono or stereo WAVE file, mixed to mono; empty when it is not one.
std::vector<int16_t> ReadMonoWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
        return v;
    };
    int channels = 0, bits = 0;
    std::vector<int16_t> out;
    for (size_t at = 12; b.size() >= 12 && at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        size_t size = le(at + 4, 4), body = at + 8;
        if (size > b.size() - body) break;
        if (id == "fmt ") channels = static_cast<int>(le(body + 2, 2)), bits = static_cast<int>(le(body + 14, 2));
        if (id == "data" && bits == 16 && channels > 0) {
            for (size_t f = body; f + 2 * channels <= body + size; f += 2 * channels) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(le(f + 2 * c, 2));
                out.push_back(static_cast<int16_t>(sum / channels));
            }
            break;
        }
        at = body + size + (size & 1);
    }
    return out;
}

// How loud a stretch of mono sound is when played on both channels, padded
// with silence to at least 400 ms and to whole quarters.
Meter MeterOf(const std::vector<int16_t>& mono) {
    size_t frames = std::max<size_t>(mono.size(), 4 * kRate / 10);
    frames = (frames + kRate / 10 - 1) / (kRate / 10) * (kRate / 10);
    std::vector<int16_t> stereo(2 * frames, 0);
    for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    Meter m;
    m.Add(stereo);
    return m;
}

// The share of a sound's power between 1 and 4 kHz, in dB: an RBJ band of
// second-order high- and low-passes run twice each.
double PresenceShareDb(const std::vector<int16_t>& mono) {
    auto pass = [](std::vector<double> s, double hz, bool high) {
        const double w = 2 * 3.141592653589793 * hz / kRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
        const double a0 = 1 + alpha;
        const double b0 = (high ? (1 + c) : (1 - c)) / 2 / a0, b1 = (high ? -(1 + c) : (1 - c)) / a0;
        const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
        for (int round = 0; round < 2; ++round) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (double& v : s) {
                double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
                x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
            }
        }
        return s;
    };
    std::vector<double> s(mono.begin(), mono.end());
    double total = 0.0, band = 0.0;
    for (double v : s) total += v * v;
    for (double v : pass(pass(s, 1000.0, true), 4000.0, false)) band += v * v;
    return total > 0 && band > 0 ? 10.0 * std::log10(band / total) : -200.0;
}

int MeasureEffects(const std::string& data) {
    std::printf("%-20s %7s %10s %12s %12s %14s\n", "effect", "length", "peak", "loudness", "1-4 kHz", "every 3rd frame");
    for (const SoundEffectRow& row : kSoundEffectTable) {
        if (!row.file) continue;
        const char* name = row.file;
        std::vector<int16_t> mono = ReadMonoWave(data + "/" + name);
        if (mono.empty()) {
            std::printf("%-20s cannot be read\n", name);
            continue;
        }
        int peak = 0;
        for (int16_t v : mono) peak = std::max(peak, std::abs(static_cast<int>(v)));
        std::printf("%-20s %5.3f s %5.1f dBFS %7.1f LUFS %7.1f dB", name + 3, mono.size() / double(kRate), Db(peak),
                    MeterOf(mono).Momentary(), PresenceShareDb(mono));
        if (IsShot(row.slot) || row.slot == SoundEffectBombLaunch) {
            // A second of it restarted every third frame of 17 ms, cut off as the game cuts it.
            const size_t every = 3 * kRate * 17 / 1000;
            std::vector<int16_t> run(kRate * 2, 0);
            for (size_t at = 0; at < run.size(); at += every)
                for (size_t i = 0; i < every && i < mono.size() && at + i < run.size(); ++i) run[at + i] = mono[i];
            std::printf(" %7.1f LUFS", MeterOf(run).Integrated());
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "", file, data = DefaultGameFolder(), soundFont = "search", wav;
    double seconds = 300;
    bool listEvents = false;
    bool usage = mode != "replay" && mode != "music" && mode != "effects";
    for (int i = 2; i < argc && !usage; ++i) {
        if (!std::strcmp(argv[i], "--sf2") && i + 1 < argc) soundFont = argv[++i];
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--wav") && i + 1 < argc) wav = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--events") && mode == "replay") listEvents = true;
        else if (mode == "replay" && file.empty() && argv[i][0] != '-') file = argv[i];
        else usage = true;
    }
    if (usage || (mode == "replay" && file.empty())) {
        std::fprintf(stderr,
                     "usage: %s replay FILE [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--wav OUT.wav] [--events]\n"
                     "       %s music [--sf2 SOUNDFONT] [--data GAMEFOLDER] [--seconds N] [--wav PREFIX]\n"
                     "       %s effects [--data GAMEFOLDER]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    if (mode == "effects") return MeasureEffects(data);
    return mode == "replay" ? MeasureReplay(file, data, soundFont, wav, listEvents)
                            : MeasureMusic(data, soundFont, seconds, wav);
}
