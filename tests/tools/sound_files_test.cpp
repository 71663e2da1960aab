// The sound effects the generator leaves in the run folder: each one a WAVE
// file the sound loader can take, of a length that suits how often the game
// plays it, at a sane and even loudness, with nothing that clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "runtime/sound_table.h"

namespace {

struct WaveSound {
    bool ok = false;
    std::string error;
    int channels = 0;
    int rate = 0;
    std::vector<double> samples; // mono mix, full scale +-1
    std::vector<unsigned char> data;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

uint32_t ReadLe(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// Walks the chunks of a RIFF WAVE file and takes 16-bit PCM at 44100 Hz, mono
// or stereo; anything else is refused with the reason.
WaveSound ParseWave(const std::vector<unsigned char>& b) {
    WaveSound w;
    auto fail = [&](const std::string& why) {
        w.error = why;
        return w;
    };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return fail("no RIFF WAVE header");
    if (ReadLe(b, 4, 4) != b.size() - 8) return fail("RIFF size does not match the file");
    bool haveFormat = false;
    int bits = 0, blockAlign = 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t size = ReadLe(b, at + 4, 4);
        size_t body = at + 8;
        if (size > b.size() - body) return fail("chunk " + id + " runs past the end");
        if (id == "fmt ") {
            if (size < 16) return fail("fmt chunk too short");
            if (ReadLe(b, body, 2) != 1) return fail("not PCM");
            w.channels = static_cast<int>(ReadLe(b, body + 2, 2));
            w.rate = static_cast<int>(ReadLe(b, body + 4, 4));
            byteRate = ReadLe(b, body + 8, 4);
            blockAlign = static_cast<int>(ReadLe(b, body + 12, 2));
            bits = static_cast<int>(ReadLe(b, body + 14, 2));
            if (w.channels < 1 || w.channels > 2) return fail("not mono or stereo");
            if (w.rate != 44100) return fail("not 44100 Hz");
            if (bits != 16) return fail("not 16-bit");
            if (blockAlign != 2 * w.channels || byteRate != static_cast<uint32_t>(w.rate * blockAlign))
                return fail("block align or byte rate inconsistent");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data before fmt");
            if (size % blockAlign != 0) return fail("data not whole frames");
            w.data.assign(b.begin() + body, b.begin() + body + size);
            for (size_t f = 0; f < size / blockAlign; ++f) {
                double sum = 0.0;
                for (int c = 0; c < w.channels; ++c)
                    sum += static_cast<int16_t>(ReadLe(b, body + f * blockAlign + 2 * c, 2)) / 32768.0;
                w.samples.push_back(sum / w.channels);
            }
            w.ok = true;
            return w;
        }
        at = body + size + (size & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

double PeakDb(const std::vector<double>& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return Db(peak);
}

// The loudest 100 ms (all of a shorter sound) as RMS in dBFS.
double LoudestWindowDb(const std::vector<double>& s) {
    size_t window = std::min<size_t>(4410, s.size());
    if (window == 0) return -200.0;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= window) sum -= s[i - window] * s[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return Db(std::sqrt(std::max(best, 0.0) / window));
}

double MaxAbs(const std::vector<double>& s, size_t from, size_t count) {
    double m = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run folder of the build the test belongs to.
std::string GameFolder() { return TARN_GAME_DIR; }

const WaveSound& LoadSound(const std::string& name) {
    static std::map<std::string, WaveSound> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    std::vector<unsigned char> bytes = ReadBytes(GameFolder() + "/" + name);
    WaveSound w;
    if (bytes.empty()) w.error = "missing or empty";
    else w = ParseWave(bytes);
    return cache.emplace(name, std::move(w)).first->second;
}

struct EffectCase {
    const char* file;
    double minSeconds;
    double maxSeconds; // the longest it may be, given how often it restarts
    SoundTier tier;
};

struct LengthRow {
    SoundEffect slot;
    double minSeconds, maxSeconds;
};

// A frame is 17 ms: shots and bomb missiles come every third frame and must be
// over before the next one restarts them; the siren sounds every 60 frames and
// the lives bonus every 50.
constexpr LengthRow kLengths[] = {
    {SoundEffectScoreItem, 0.04, 0.25},     {SoundEffectEnemyExplosion, 0.2, 0.8},
    {SoundEffectFormationShot, 0.02, 0.051}, {SoundEffectPowerUp, 0.15, 0.6},
    {SoundEffectWarning, 0.8, 1.02},         {SoundEffectLargeExplosion, 0.5, 1.6},
    {SoundEffectBombBlast, 1.0, 3.0},        {SoundEffectExtend, 0.6, 2.0},
    {SoundEffectCursor, 0.015, 0.1},         {SoundEffectDecide, 0.15, 0.6},
    {SoundEffectPlayerExplosion, 0.6, 2.0},  {SoundEffectBombLaunch, 0.02, 0.051},
    {SoundEffectBoss1, 0.4, 2.0},            {SoundEffectTraceShot, 0.02, 0.051},
    {SoundEffectBoss4, 0.4, 2.0},            {SoundEffectLivesBonus, 0.2, 0.85},
    {SoundEffectBossExplosion, 1.5, 3.5},    {SoundEffectAutoGuard, 0.3, 1.2},
};

// Every slot with a file in the game's table, with its tier; a slot without a
// row above is held to the widest lengths of its tier.
std::vector<EffectCase> Effects() {
    std::map<SoundTier, std::pair<double, double>> widest;
    for (const LengthRow& l : kLengths) {
        auto [it, fresh] = widest.try_emplace(kSoundEffectTable[l.slot].tier, l.minSeconds, l.maxSeconds);
        it->second = {std::min(it->second.first, l.minSeconds), std::max(it->second.second, l.maxSeconds)};
    }
    std::vector<EffectCase> cases;
    for (const SoundEffectRow& row : kSoundEffectTable) {
        if (!row.file) continue;
        EffectCase c{row.file, widest[row.tier].first, widest[row.tier].second, row.tier};
        for (const LengthRow& l : kLengths)
            if (l.slot == row.slot) c.minSeconds = l.minSeconds, c.maxSeconds = l.maxSeconds;
        cases.push_back(c);
    }
    return cases;
}
const std::vector<EffectCase> kEffects = Effects();

const char* FileOf(SoundEffect slot) { return kSoundEffectTable[slot].file; }

void PrintTo(const EffectCase& e, std::ostream* os) { *os << e.file; }

class SoundEffectFile : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffectFile, IsPcmWaveTheLoaderTakes) {
    const WaveSound& w = LoadSound(GetParam().file);
    ASSERT_TRUE(w.ok) << GetParam().file << ": " << w.error;
    EXPECT_FALSE(w.samples.empty());
}

TEST_P(SoundEffectFile, LastsAsLongAsItsUseAllows) {
    const WaveSound& w = LoadSound(GetParam().file);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_GE(w.Seconds(), GetParam().minSeconds);
    EXPECT_LE(w.Seconds(), GetParam().maxSeconds);
}

TEST_P(SoundEffectFile, IsAudibleAndUnclipped) {
    const WaveSound& w = LoadSound(GetParam().file);
    ASSERT_TRUE(w.ok) << w.error;
    double peak = PeakDb(w.samples);
    EXPECT_LE(peak, -0.5) << "clipped or at full scale";
    EXPECT_GE(peak, -26.0) << "far below the other effects";
    double loud = LoudestWindowDb(w.samples);
    EXPECT_GE(loud, -38.0) << "close to silent";
    EXPECT_LE(loud, -8.0) << "louder than an effect should be";
    double mean = 0.0;
    for (double v : w.samples) mean += v;
    EXPECT_LT(std::fabs(mean / w.samples.size()), 0.005) << "DC offset";
}

TEST_P(SoundEffectFile, StartsAndEndsWithoutAClick) {
    const WaveSound& w = LoadSound(GetParam().file);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_GT(w.samples.size(), 100u);
    // A quarter of a millisecond at either end: a fade keeps it near zero.
    size_t edge = 11;
    EXPECT_LT(std::fabs(w.samples.front()), 0.005);
    EXPECT_LT(std::fabs(w.samples.back()), 0.005);
    EXPECT_LT(MaxAbs(w.samples, 0, edge), 0.05) << "starts with a jump";
    EXPECT_LT(MaxAbs(w.samples, w.samples.size() - edge, edge), 0.05) << "stops mid-sound";
}

INSTANTIATE_TEST_SUITE_P(EverySoundEffect, SoundEffectFile, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             std::string name = info.param.file + 3;
                             name = name.substr(0, name.size() - 4);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

struct LevelMeasure {
    const char* what;
    double (*of)(const std::vector<double>&);
};

// A hierarchy, not one loudness: the quietest event stands 6 dB over the
// loudest of the effects that repeat, by its peak and by its loudness, and
// the bosses' engines and the lives bonus lie between the two; nothing is
// lost altogether.
TEST(SoundEffectSet, EventsStandClearlyAboveTheSteadyEffects) {
    const LevelMeasure kMeasures[] = {{"peak", PeakDb}, {"loudness", LoudestWindowDb}};
    for (const LevelMeasure& m : kMeasures) {
        std::map<SoundTier, std::pair<double, double>> range;  // tier: quietest, loudest
        std::map<SoundTier, std::pair<std::string, std::string>> names;
        for (const EffectCase& e : kEffects) {
            const WaveSound& w = LoadSound(e.file);
            ASSERT_TRUE(w.ok) << e.file << ": " << w.error;
            double level = m.of(w.samples);
            auto [it, fresh] = range.try_emplace(e.tier, level, level);
            names.try_emplace(e.tier, e.file, e.file);
            if (level < it->second.first) it->second.first = level, names[e.tier].first = e.file;
            if (level > it->second.second) it->second.second = level, names[e.tier].second = e.file;
        }
        EXPECT_GE(range[SoundTierEvent].first - range[SoundTierSteady].second, 6.0)
            << m.what << ": " << names[SoundTierEvent].first << " against " << names[SoundTierSteady].second;
        EXPECT_GT(range[SoundTierEvent].first, range[SoundTierLarge].second)
            << m.what << ": " << names[SoundTierEvent].first << " against " << names[SoundTierLarge].second;
        EXPECT_GT(range[SoundTierLarge].first, range[SoundTierSteady].second)
            << m.what << ": " << names[SoundTierLarge].first << " against " << names[SoundTierSteady].second;
        EXPECT_LE(range[SoundTierEvent].second - range[SoundTierSteady].first, 30.0)
            << m.what << ": " << names[SoundTierSteady].first << " lost under " << names[SoundTierEvent].second;
    }
}

TEST(SoundEffectSet, NoTwoEffectsAreTheSame) {
    for (size_t i = 0; i < std::size(kEffects); ++i)
        for (size_t j = i + 1; j < std::size(kEffects); ++j) {
            const WaveSound& a = LoadSound(kEffects[i].file);
            const WaveSound& b = LoadSound(kEffects[j].file);
            ASSERT_TRUE(a.ok && b.ok);
            EXPECT_NE(a.data, b.data) << kEffects[i].file << " and " << kEffects[j].file;
        }
}

// The bigger the thing that blows up, the longer it rumbles.
TEST(SoundEffectSet, LargerBlastsLastLonger) {
    const std::pair<SoundEffect, SoundEffect> kSmallerThan[] = {
        {SoundEffectEnemyExplosion, SoundEffectLargeExplosion},
        {SoundEffectLargeExplosion, SoundEffectBossExplosion},
        {SoundEffectLargeExplosion, SoundEffectBombBlast},
        {SoundEffectEnemyExplosion, SoundEffectPlayerExplosion},
    };
    for (auto [smallSlot, largeSlot] : kSmallerThan) {
        const char *small = FileOf(smallSlot), *large = FileOf(largeSlot);
        const WaveSound& a = LoadSound(small);
        const WaveSound& b = LoadSound(large);
        ASSERT_TRUE(a.ok && b.ok);
        EXPECT_LT(a.Seconds(), b.Seconds()) << small << " against " << large;
    }
}

// What lies above (or below) a frequency: an RBJ high-pass (low-pass) run
// twice, 24 dB an octave.
std::vector<double> Filtered(const std::vector<double>& s, double hz, int rate, bool high) {
    const double w = 2 * 3.141592653589793 * hz / rate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    const double a0 = 1 + alpha, b0 = (high ? 1 + c : 1 - c) / 2 / a0, b1 = (high ? -(1 + c) : 1 - c) / a0, b2 = b0,
                 a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<double> out = s;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : out) {
            double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
        }
    }
    return out;
}
std::vector<double> HighPassed(const std::vector<double>& s, double hz, int rate) {
    return Filtered(s, hz, rate, true);
}
std::vector<double> LowPassed(const std::vector<double>& s, double hz, int rate) {
    return Filtered(s, hz, rate, false);
}

double RmsDb(const std::vector<double>& s) {
    double sum = 0.0;
    for (double v : s) sum += v * v;
    return s.empty() ? -200.0 : Db(std::sqrt(sum / s.size()));
}

// Shots and bomb missiles restart every third frame, twenty a second: what
// they hold above 4 kHz would add up to a hiss over the whole fight.
TEST(SoundEffectSet, RepeatedShotsKeepTheirHighsDown) {
    for (SoundEffect slot : {SoundEffectTraceShot, SoundEffectFormationShot, SoundEffectBombLaunch}) {
        const char* file = FileOf(slot);
        const WaveSound& w = LoadSound(file);
        ASSERT_TRUE(w.ok) << file << ": " << w.error;
        EXPECT_LT(RmsDb(HighPassed(w.samples, 4000.0, w.rate)) - RmsDb(w.samples), -15.0) << file;
    }
}


// The shots play all game long: a soft puff, not a blip in the ear's keenest
// range. Little of it lies between 1 and 4 kHz, it rises over a millisecond
// or more (no click) to its peak within 10 ms, and its last third is faint.
TEST(SoundEffectSet, ShotsArePuffsOutOfTheEarsKeenestRange) {
    for (SoundEffect slot : {SoundEffectTraceShot, SoundEffectFormationShot}) {
        const char* file = FileOf(slot);
        const WaveSound& w = LoadSound(file);
        ASSERT_TRUE(w.ok) << file << ": " << w.error;
        const std::vector<double> presence = LowPassed(HighPassed(w.samples, 1000.0, w.rate), 4000.0, w.rate);
        EXPECT_LT(RmsDb(presence) - RmsDb(w.samples), -15.0) << file;
        const double peak = MaxAbs(w.samples, 0, w.samples.size());
        const size_t millisecond = w.rate / 1000;
        size_t peakAt = 0;
        while (std::fabs(w.samples[peakAt]) < peak) ++peakAt;
        EXPECT_LT(MaxAbs(w.samples, 0, millisecond), 0.5 * peak) << file << ": a click at the start";
        EXPECT_LE(peakAt, 10 * millisecond) << file << ": a slow swell, not a puff";
        const size_t third = w.samples.size() / 3;
        std::vector<double> first(w.samples.begin(), w.samples.begin() + third),
            last(w.samples.end() - third, w.samples.end());
        EXPECT_LT(RmsDb(last) - RmsDb(first), -20.0) << file << ": rings on";
    }
}

// The loud events that can come every few seconds must be heard by their
// weight, not pierce: AUTO GUARD once held over half its power between 1 and
// 4 kHz, 10 to 14 dB over the music there each time it played.
TEST(SoundEffectSet, FrequentEventsStayOutOfTheEarsKeenestRange) {
    const std::pair<SoundEffect, double> kMostPresence[] = {
        {SoundEffectAutoGuard, -10.0},
    };
    for (auto [slot, bound] : kMostPresence) {
        const char* file = FileOf(slot);
        const WaveSound& w = LoadSound(file);
        ASSERT_TRUE(w.ok) << file << ": " << w.error;
        const std::vector<double> presence = LowPassed(HighPassed(w.samples, 1000.0, w.rate), 4000.0, w.rate);
        EXPECT_LT(RmsDb(presence) - RmsDb(w.samples), bound) << file;
    }
}

// The reader above must refuse what the loader could not play, or the checks
// on the real files would prove nothing.
std::vector<unsigned char> MakeWave(int format, int channels, int rate, int bits, int frames) {
    int align = channels * bits / 8;
    uint32_t dataBytes = frames * align;
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * align, 4);
    put(align, 2);
    put(bits, 2);
    tag("data");
    put(dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

struct BrokenWaveCase {
    const char* what;
    std::vector<unsigned char> bytes;
};

std::vector<BrokenWaveCase> BrokenWaves() {
    std::vector<BrokenWaveCase> cases;
    auto good = MakeWave(1, 1, 44100, 16, 100);
    cases.push_back({"float samples", MakeWave(3, 1, 44100, 32, 100)});
    cases.push_back({"8-bit", MakeWave(1, 1, 44100, 8, 100)});
    cases.push_back({"22050 Hz", MakeWave(1, 1, 22050, 16, 100)});
    cases.push_back({"six channels", MakeWave(1, 6, 44100, 16, 100)});
    auto truncated = good;
    truncated.erase(truncated.end() - 10, truncated.end());
    cases.push_back({"truncated", truncated});
    auto notWave = good;
    notWave[8] = 'A';
    cases.push_back({"not WAVE", notWave});
    auto noFmt = good;
    noFmt[12] = 'j', noFmt[13] = 'u', noFmt[14] = 'n', noFmt[15] = 'k';
    cases.push_back({"no fmt chunk", noFmt});
    auto oddData = good;
    oddData[40] = 199; // 199 bytes are not whole 16-bit frames
    oddData.pop_back();
    oddData[4] -= 1;
    cases.push_back({"half a frame", oddData});
    return cases;
}

TEST(SoundWaveReader, TakesAGoodFileAndSkipsUnknownChunks) {
    auto b = MakeWave(1, 2, 44100, 16, 50);
    // A LIST chunk of odd size (padded) between fmt and data.
    std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    b.insert(b.begin() + 36, list.begin(), list.end());
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
    WaveSound w = ParseWave(b);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.samples.size(), 50u);
}

TEST(SoundWaveReader, RefusesWhatTheLoaderCannotPlay) {
    for (const BrokenWaveCase& c : BrokenWaves()) EXPECT_FALSE(ParseWave(c.bytes).ok) << c.what;
}

} // namespace
