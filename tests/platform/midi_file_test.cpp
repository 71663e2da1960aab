// What a MIDI file is measured to ask of the synthesizer: its events, the
// densest second of its play and its length, through one tempo map for all
// its tracks.
#include <gtest/gtest.h>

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
    EXPECT_NEAR(measure.seconds, c.seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiMeasureTest,
    ::testing::Values(
        // Tempo, program and note on at the start; the note off and the end a second on.
        MeasureCase{"OneNote", EncodeOneNoteMidi(1.0), 5, 3, 1.0},
        // 192 ticks a second: the first second holds the tempo and 192 notes.
        MeasureCase{"NoteOnEveryTick", EncodeNoteRunMidi(400, 1, 500000), 402, 193, 400.0 / 192},
        // Half a second at 120 beats a minute, then twice as fast: the other
        // track's note off at tick 192 comes at 0.75 s, not at 1 s.
        MeasureCase{"TempoOfAnotherTrack",
                    MidiHeader(1, 2, 96) +
                        MidiChunk("MTrk", TempoAfter(0, 500000) + TempoAfter(0x60, 250000) + kEnd) +
                        MidiChunk("MTrk", ByteString({0x00, 0x90, 0x3C, 0x64, 0x81, 0x40, 0x80, 0x3C, 0x00}) + kEnd),
                    6, 6, 0.75},
        // Two tempos on one tick: the later track's is the one played.
        MeasureCase{"LaterTrackTempoOnTheSameTick",
                    MidiHeader(1, 2, 96) + MidiChunk("MTrk", TempoAfter(0, 1000000) + kEnd) +
                        MidiChunk("MTrk", TempoAfter(0, 250000) +
                                              ByteString({0x60, 0x90, 0x3C, 0x64, 0x00, 0x80, 0x3C, 0x00}) + kEnd),
                    6, 6, 0.25},
        // The reading stops one event past the most a piece may hold.
        MeasureCase{"StopsCountingPastTheMost", EncodeNoteRunMidi(3 * kMaxMusicEvents, 1, 500000),
                    kMaxMusicEvents + 1, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
