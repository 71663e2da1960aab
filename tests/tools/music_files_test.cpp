// The music the generator made: every piece a standard MIDI file the player
// can read, with a band of several channels, no note left sounding when it
// loops, and a length that suits where it plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDrumChannel = 9;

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
            if (kind == 0xC0) {
                voiced.insert(channel);
                if (channel != kDrumChannel) r.programs.insert(a);
            } else if (kind == 0x90 && b > 0) {
                if (sounding[slot] > 0) ++r.doubledNoteOns;
                ++sounding[slot];
                r.noteChannels.insert(channel);
                if (!voiced.count(channel) && channel != kDrumChannel) r.channelsWithoutVoice.insert(channel);
            } else if (kind == 0x80 || kind == 0x90) {
                if (sounding[slot] > 0)
                    --sounding[slot];
                else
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
