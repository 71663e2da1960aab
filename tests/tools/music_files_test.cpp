// The music the generator made: every piece a standard MIDI file the player
// can read, with a band of several channels, no note left sounding when it
// loops, a length that suits where it plays, and well inside what the player
// takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/midi_file.h"

namespace {

constexpr int kDrumChannel = 9;
// How far a piece's quietest 30 s may fall under the piece as a whole.
constexpr double kQuietestHalfMinuteDb = 6.0;

// A note as it sounds: its channel, when it starts and stops, how hard it is struck.
struct TimedNote {
    int channel, key;
    long start, end;
    int velocity;
};

// A channel's volume (7) or expression (11) set at a tick.
struct LevelChange {
    long tick;
    int channel, controller, value;  // controller -1: a program change
};

// What a reading of a whole file found.
struct MidiReading {
    std::string error; // empty when the file read cleanly to the end
    int format = -1;
    int declaredTracks = 0;
    int tracks = 0;
    int division = 0;
    long endTick = 0;
    double seconds = 0;
    int beatsPerBar = 4;
    int beatUnit = 4;
    std::set<int> noteChannels;
    std::set<int> programs;             // every program change, of any channel but the drums
    std::set<int> channelsWithoutVoice; // a channel whose first note came before any program change
    int hangingNotes = 0;               // still on at the end of their track
    int strayNoteOffs = 0;              // off with no note on
    int doubledNoteOns = 0;             // a key struck again on its channel while still on
    std::vector<TimedNote> notes;
    std::vector<LevelChange> levels;
    std::map<long, long> tempos;        // microseconds a beat from each tick on
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MidiReader {
public:
    explicit MidiReader(const std::vector<uint8_t>& bytes) : data(bytes) {}

    MidiReading Read() {
        MidiReading r;
        if (!Expect("MThd") || Take32() != 6) return Fail(r, "no MThd header of length 6");
        r.format = Take16();
        r.declaredTracks = Take16();
        r.division = Take16();
        if (r.division & 0x8000) return Fail(r, "SMPTE time division");
        std::map<long, long> tempos{{0, 500000}};
        while (at < data.size() && r.error.empty()) {
            if (!Expect("MTrk")) return Fail(r, "a chunk that is not MTrk");
            size_t length = Take32();
            if (at + length > data.size()) return Fail(r, "a track past the end of the file");
            ReadTrack(r, at + length, tempos);
            ++r.tracks;
        }
        if (!r.error.empty()) return r;
        // The length in seconds from the tempo map.
        long tick = 0;
        long microsPerBeat = 500000;
        double seconds = 0;
        for (auto [change, micros] : tempos) {
            if (change >= r.endTick) break;
            seconds += static_cast<double>(change - tick) * microsPerBeat / 1e6 / r.division;
            tick = change;
            microsPerBeat = micros;
        }
        r.seconds = seconds + static_cast<double>(r.endTick - tick) * microsPerBeat / 1e6 / r.division;
        r.tempos = tempos;
        return r;
    }

private:
    const std::vector<uint8_t>& data;
    size_t at = 0;

    static MidiReading& Fail(MidiReading& r, const std::string& why) {
        if (r.error.empty()) r.error = why;
        return r;
    }
    bool Expect(const char* tag) {
        if (at + 4 > data.size() || std::string(data.begin() + at, data.begin() + at + 4) != tag) return false;
        at += 4;
        return true;
    }
    uint32_t Take32() {
        uint32_t v = 0;
        for (int i = 0; i < 4 && at < data.size(); ++i) v = (v << 8) | data[at++];
        return v;
    }
    int Take16() {
        int v = 0;
        for (int i = 0; i < 2 && at < data.size(); ++i) v = (v << 8) | data[at++];
        return v;
    }
    bool TakeVariable(size_t end, uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= end) return false;
            uint8_t b = data[at++];
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }

    void ReadTrack(MidiReading& r, size_t end, std::map<long, long>& tempos) {
        long tick = 0;
        int status = -1;
        bool ended = false;
        std::map<int, int> sounding;
        std::map<int, std::vector<std::pair<long, int>>> struck;  // per slot: start and velocity
        std::set<int> voiced;
        while (at < end) {
            if (ended) {
                Fail(r, "events after the end of track");
                return;
            }
            uint32_t delta;
            if (!TakeVariable(end, delta)) {
                Fail(r, "a broken delta time");
                return;
            }
            tick += delta;
            if (at >= end) {
                Fail(r, "a delta time with no event");
                return;
            }
            uint8_t first = data[at];
            if (first == 0xFF) {
                if (at + 2 > end) {
                    Fail(r, "a cut meta event");
                    return;
                }
                uint8_t type = data[at + 1];
                at += 2;
                uint32_t length;
                if (!TakeVariable(end, length) || at + length > end) {
                    Fail(r, "a meta event past its track");
                    return;
                }
                const uint8_t* meta = data.data() + at;
                if (type == 0x2F) ended = true;
                if (type == 0x51 && length == 3) tempos[tick] = (meta[0] << 16) | (meta[1] << 8) | meta[2];
                if (type == 0x58 && length >= 2 && tick == 0) {
                    r.beatsPerBar = meta[0];
                    r.beatUnit = 1 << meta[1];
                }
                at += length;
                status = -1;
                continue;
            }
            if (first == 0xF0 || first == 0xF7) {
                ++at;
                uint32_t length;
                if (!TakeVariable(end, length) || at + length > end) {
                    Fail(r, "a system exclusive event past its track");
                    return;
                }
                at += length;
                status = -1;
                continue;
            }
            if (first & 0x80) {
                status = first;
                ++at;
            } else if (status < 0) {
                Fail(r, "data with no running status");
                return;
            } // else the running status carries on
            const int kind = status & 0xF0;
            const int channel = status & 0x0F;
            const size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (at + dataBytes > end || (data[at] & 0x80) || (dataBytes == 2 && (data[at + 1] & 0x80))) {
                Fail(r, "a cut channel message");
                return;
            }
            const int a = data[at];
            const int b = dataBytes == 2 ? data[at + 1] : 0;
            at += dataBytes;
            const int slot = channel * 128 + a;
            if (kind == 0xB0 && (a == 7 || a == 11)) r.levels.push_back({tick, channel, a, b});
            if (kind == 0xC0) {
                r.levels.push_back({tick, channel, -1, a});
                voiced.insert(channel);
                if (channel != kDrumChannel) r.programs.insert(a);
            } else if (kind == 0x90 && b > 0) {
                if (sounding[slot] > 0) ++r.doubledNoteOns;
                ++sounding[slot];
                struck[slot].push_back({tick, b});
                r.noteChannels.insert(channel);
                if (!voiced.count(channel) && channel != kDrumChannel) r.channelsWithoutVoice.insert(channel);
            } else if (kind == 0x80 || kind == 0x90) {
                if (sounding[slot] > 0) {
                    --sounding[slot];
                    auto [start, velocity] = struck[slot].front();
                    struck[slot].erase(struck[slot].begin());
                    r.notes.push_back({channel, a, start, tick, velocity});
                } else
                    ++r.strayNoteOffs;
            }
        }
        if (!ended) {
            Fail(r, "a track without its end-of-track event");
            return;
        }
        for (auto [slot, count] : sounding) r.hangingNotes += count;
        r.endTick = std::max(r.endTick, tick);
    }
};

std::string GameFolder() { return TARN_GAME_DIR; }

struct MusicCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
    bool drums;
    bool loops;     // played looped: ends on a bar line
    bool soloPiano; // piano programs only
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.file; }

constexpr MusicCase kPieces[] = {
    {"bgm/foul authority.mid", 60, 150, true, true, false},
    {"bgm/village of senior fisherman.mid", 60, 150, true, true, false},
    {"bgm/skyblue.mid", 60, 150, true, true, false},
    {"bgm/rubber plant.mid", 60, 150, true, true, false},
    {"bgm/religion state.mid", 60, 150, true, true, false},
    {"bgm/powder snow(trance remix).mid", 60, 150, true, true, false},
    {"bgm/look for the peace 2005.mid", 60, 150, true, true, false},
    {"bgm/controlled society.mid", 60, 150, true, true, false},
    {"bgm/emergency.mid", 60, 150, true, true, false},
    {"bgm/underground church.mid", 60, 150, true, true, false},
    {"bgm/lost shrine(battle mix).mid", 60, 150, true, true, false},
    {"bgm/presentiment.mid", 60, 150, true, true, false},
    {"bgm/outside of wall.mid", 60, 150, true, true, false},
    // The stage-clear phrase plays once, between the bonus count and the next stage.
    {"bgm/me-sleeping.mid", 3, 10, true, false, false},
    {"bgm/recapture(pianosolo-remix).mid", 60, 150, false, true, true},
};

class MusicFile : public ::testing::TestWithParam<MusicCase> {
protected:
    MidiReading Reading() {
        std::vector<uint8_t> bytes = ReadBytes(GameFolder() + "/" + GetParam().file);
        MidiReading missing;
        missing.error = "missing or empty";
        if (bytes.empty()) return missing;
        return MidiReader(bytes).Read();
    }
};

TEST_P(MusicFile, ReadsAsAStandardMidiFile) {
    MidiReading r = Reading();
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.format == 0 || r.format == 1) << r.format;
    EXPECT_EQ(r.tracks, r.declaredTracks);
    EXPECT_GT(r.division, 0);
    if (r.format == 0) {
        EXPECT_EQ(r.tracks, 1);
    }
}

TEST_P(MusicFile, EveryNoteEndsBeforeThePieceDoes) {
    MidiReading r = Reading();
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.hangingNotes, 0);
    EXPECT_EQ(r.strayNoteOffs, 0);
    EXPECT_EQ(r.doubledNoteOns, 0);
}

TEST_P(MusicFile, PlaysABandOfInstruments) {
    const MusicCase& c = GetParam();
    MidiReading r = Reading();
    ASSERT_EQ(r.error, "");
    EXPECT_GE(r.noteChannels.size(), 2u);
    EXPECT_EQ(r.noteChannels.count(kDrumChannel) == 1, c.drums);
    EXPECT_TRUE(r.channelsWithoutVoice.empty()) << "a channel plays before its instrument is chosen";
    if (c.soloPiano) {
        for (int program : r.programs) EXPECT_LE(program, 7) << "not a piano";
    } else {
        // Several melodic instruments besides the drums.
        EXPECT_GE(r.programs.size(), 3u);
    }
}

TEST_P(MusicFile, LastsAsLongAsItsPlaceInTheGame) {
    const MusicCase& c = GetParam();
    MidiReading r = Reading();
    ASSERT_EQ(r.error, "");
    EXPECT_GE(r.seconds, c.minSeconds);
    EXPECT_LE(r.seconds, c.maxSeconds);
    if (c.loops) {
        const long bar = static_cast<long>(r.division) * 4 * r.beatsPerBar / r.beatUnit;
        EXPECT_EQ(r.endTick % bar, 0) << "a looped piece ends on a bar line";
    }
}

// How loud each second of a piece is, as a synthesizer plays it: a note's
// amplitude goes with the square of its velocity, of its channel's volume
// and of its expression, so its power with the fourth power of each; a
// note counts for as long as it lasts, up to a second (most decay by then),
// a struck or plucked one up to 0.3 s.
// The drums are left out: they keep time, but the tune and its chords are
// what carries a piece over the gunfire.
std::vector<double> PowerBySecond(const MidiReading& r) {
    auto secondsAt = [&](long tick) {
        double seconds = 0;
        long from = 0, micros = 500000;
        for (auto [change, perBeat] : r.tempos) {
            if (change >= tick) break;
            seconds += static_cast<double>(change - from) * micros / 1e6 / r.division;
            from = change, micros = perBeat;
        }
        return seconds + static_cast<double>(tick - from) * micros / 1e6 / r.division;
    };
    auto valueAt = [&](int channel, int controller, long tick) {
        int value = controller == 7 ? 100 : controller == 11 ? 127 : 0;
        for (const LevelChange& c : r.levels)
            if (c.channel == channel && c.controller == controller && c.tick <= tick) value = c.value;
        return value;
    };
    auto levelAt = [&](int channel, int controller, long tick) { return valueAt(channel, controller, tick) / 127.0; };
    // Struck and plucked voices (pianos, bells, guitars, basses, harp, timpani,
    // ethnic and percussive programs) die away within a few tenths of a second.
    auto struckVoice = [](int program) {
        return program < 16 || (program >= 24 && program < 40) || (program >= 45 && program < 48) || program >= 104;
    };
    // A loudness meter, like the ear, makes little of the bass under C3.
    constexpr int kLowKey = 48;
    constexpr double kLowWeight = 0.1;
    std::vector<double> power(static_cast<size_t>(std::ceil(r.seconds)) + 1, 0.0);
    for (const TimedNote& n : r.notes) {
        // The drums keep time but the tune and its chords carry the loudness.
        if (n.channel == kDrumChannel) continue;
        double amplitude = std::pow(n.velocity / 127.0 * levelAt(n.channel, 7, n.start) * levelAt(n.channel, 11, n.start), 2);
        double from = secondsAt(n.start), to = secondsAt(n.end);
        to = std::min(to, from + (struckVoice(valueAt(n.channel, -1, n.start)) ? 0.3 : 1.0));
        for (double at = from; at < to;) {
            size_t second = static_cast<size_t>(at);
            double until = std::min(to, std::floor(at) + 1.0);
            if (second < power.size()) power[second] += amplitude * amplitude * (until - at) * (n.key < kLowKey ? kLowWeight : 1.0);
            at = until;
        }
    }
    power.resize(static_cast<size_t>(r.seconds));
    return power;
}

// A quiet opening or bridge is fine; one so quiet that the gunfire of a busy
// stage buries it is not. Looped pieces only: the quietest 30 s, counted
// round the loop, against the whole piece.
TEST_P(MusicFile, HasNoHalfMinuteFarUnderItsOwnLoudness) {
    if (!GetParam().loops) GTEST_SKIP() << "played once";
    MidiReading r = Reading();
    ASSERT_EQ(r.error, "");
    std::vector<double> power = PowerBySecond(r);
    ASSERT_GE(power.size(), 30u);
    double whole = 0.0, quietest = 1e30;
    for (double p : power) whole += p;
    whole /= power.size();
    for (size_t start = 0; start < power.size(); ++start) {
        double window = 0.0;
        for (size_t i = 0; i < 30; ++i) window += power[(start + i) % power.size()];
        quietest = std::min(quietest, window / 30);
    }
    const double under = 10 * std::log10(whole / quietest);
    EXPECT_LT(under, kQuietestHalfMinuteDb) << "the quietest 30 s lie " << under << " dB under the piece";
    RecordProperty("quietest_half_minute_db", std::to_string(under));
}

// The player takes every piece with room to spare: a piece grown close to
// what the player takes would be one more change from being refused.
TEST_P(MusicFile, IsTakenByThePlayerWithRoomToSpare) {
    constexpr long kRoom = 4;
    std::vector<uint8_t> bytes = ReadBytes(GameFolder() + "/" + GetParam().file);
    ASSERT_FALSE(bytes.empty());
    MidiMeasure measure;
    ASSERT_TRUE(MeasureMidiFile(bytes, &measure));
    // Looped or once, whichever way the game plays it; and both, so a piece
    // moved from the one to the other is still taken.
    EXPECT_TRUE(MusicWithinBounds(measure, GetParam().loops));
    EXPECT_TRUE(MusicWithinBounds(measure, !GetParam().loops));
    EXPECT_LE(static_cast<long>(bytes.size()) * kRoom, static_cast<long>(kMaxMusicFileBytes));
    EXPECT_LE(measure.events * kRoom, kMaxMusicEvents);
    EXPECT_LE(measure.densestSecond * kRoom, kMaxMusicEventsPerSecond);
    EXPECT_LE(measure.densestLoopedSecond * kRoom, kMaxMusicEventsPerSecond);
    EXPECT_GE(measure.seconds, kMinMusicSeconds * kRoom);
    RecordProperty("events", std::to_string(measure.events));
    RecordProperty("densest_second", std::to_string(measure.densestSecond));
    RecordProperty("densest_looped_second", std::to_string(measure.densestLoopedSecond));
}

INSTANTIATE_TEST_SUITE_P(Pieces, MusicFile, ::testing::ValuesIn(kPieces), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.file + 4; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(MusicFiles, EveryPieceIsItsOwn) {
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const MusicCase& c : kPieces) {
        std::vector<uint8_t> bytes = ReadBytes(GameFolder() + "/" + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        auto [where, fresh] = seen.emplace(bytes, c.file);
        EXPECT_TRUE(fresh) << c.file << " is the same as " << where->second;
    }
}

} // namespace
