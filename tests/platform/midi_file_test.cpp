// What a MIDI file is measured to ask of the synthesizer: its events, the
// densest second of its play, once and looped, and its length, through one
// tempo map for all its tracks.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/midi_file.h"
#include "support/fixture_files.h"

namespace {

const std::string kEnd = ByteString({0x00, 0xFF, 0x2F, 0x00});

// A tempo meta event after a delta.
std::string TempoAfter(int delta, uint32_t microseconds) {
    return ByteString({delta, 0xFF, 0x51, 0x03, static_cast<int>(microseconds >> 16),
                       static_cast<int>(microseconds >> 8 & 0xFF), static_cast<int>(microseconds & 0xFF)});
}

struct MeasureCase {
    const char* name;
    std::string bytes;
    long events;
    long densestSecond;
    // Looped, the piece begins again at its end: a second may hold the end
    // of one time round and the start of the next, or many times round.
    long densestLoopedSecond;
    double seconds;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MidiMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MidiMeasureTest, CountsEveryEventAndTimesItByTheOneTempoMap) {
    const MeasureCase& c = GetParam();
    std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
    MidiMeasure measure;
    ASSERT_TRUE(MeasureMidiFile(bytes, &measure));
    EXPECT_EQ(measure.events, c.events);
    EXPECT_EQ(measure.densestSecond, c.densestSecond);
    EXPECT_EQ(measure.densestLoopedSecond, c.densestLoopedSecond);
    EXPECT_NEAR(measure.seconds, c.seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiMeasureTest,
    ::testing::Values(
        // Tempo, program and note on at the start; the note off and the end a
        // second on, where the next time round starts with three more.
        MeasureCase{"OneNote", EncodeOneNoteMidi(1.0), 5, 3, 5, 1.0},
        // 192 ticks a second: the first second holds the tempo and 192 notes;
        // round the loop, a second holds 192 notes, an end and a tempo.
        MeasureCase{"NoteOnEveryTick", EncodeNoteRunMidi(400, 1, 500000), 402, 193, 194, 400.0 / 192},
        // Half a second at 120 beats a minute, then twice as fast: the other
        // track's note off at tick 192 comes at 0.75 s, not at 1 s. Looped,
        // a second from one end holds it, the next two events at 0.5 s and
        // the next end, with four events at each end.
        MeasureCase{"TempoOfAnotherTrack",
                    MidiHeader(1, 2, 96) +
                        MidiChunk("MTrk", TempoAfter(0, 500000) + TempoAfter(0x60, 250000) + kEnd) +
                        MidiChunk("MTrk", ByteString({0x00, 0x90, 0x3C, 0x64, 0x81, 0x40, 0x80, 0x3C, 0x00}) + kEnd),
                    6, 6, 10, 0.75},
        // Two tempos on one tick: the later track's is the one played. A
        // quarter of a second long: four times round a second, six events
        // at each of its ends.
        MeasureCase{"LaterTrackTempoOnTheSameTick",
                    MidiHeader(1, 2, 96) + MidiChunk("MTrk", TempoAfter(0, 1000000) + kEnd) +
                        MidiChunk("MTrk", TempoAfter(0, 250000) +
                                              ByteString({0x60, 0x90, 0x3C, 0x64, 0x00, 0x80, 0x3C, 0x00}) + kEnd),
                    6, 6, 24, 0.25},
        // Eleven events at each end, two seconds apart, that meet round the loop.
        MeasureCase{"ChordsMeetRoundTheLoop", EncodeChordMidi(10, 384), 22, 11, 22, 2.0},
        // 1990 ticks at 19,900 a second, a note on each: a tenth of a second
        // ten times round a second, with a tempo and an end each time round.
        MeasureCase{"TenTimesRoundASecond", EncodeNoteRunMidi(1990, 1, 500000, 9950), 1992, 1992, 19920, 0.1},
        // 250 ticks round at 1984 and 1986 a second: a second holds eight ends
        // of the piece, three events at each, and one note at each other tick.
        MeasureCase{"EightTimesRoundJustInsideTheDensestSecond", EncodeNoteRunMidi(250, 1, 500000, 992), 252, 252,
                    kMaxMusicEventsPerSecond, 250.0 / 1984},
        MeasureCase{"EightTimesRoundJustPastTheDensestSecond", EncodeNoteRunMidi(250, 1, 500000, 993), 252, 252,
                    kMaxMusicEventsPerSecond + 2, 250.0 / 1986},
        // 18 ticks at 192 a second: too short to be played, so not measured round the loop.
        MeasureCase{"ShorterThanATenthOfASecond", EncodeNoteRunMidi(2, 9, 500000), 4, 4, LONG_MAX, 18.0 / 192},
        // The reading stops one event past the most a piece may hold.
        MeasureCase{"StopsCountingPastTheMost", EncodeNoteRunMidi(3 * kMaxMusicEvents, 1, 500000),
                    kMaxMusicEvents + 1, 0, LONG_MAX, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
