// A MIDI file read through once before the synthesizer sees it, as the
// picture and sound loaders read a header before they decode: whether the
// player can load and loop it without retrying for ever, and what playing it
// asks of the synthesizer. Only platform/ includes this.
#pragma once

#include <cstddef>
#include <vector>

// What one piece may ask of the synthesizer. The game's own fifteen pieces
// hold at most 6,311 events and 20,182 bytes, put at most 173 events in any
// one second of one time through and 209 in any second round the loop, and
// the shortest lasts 8 seconds: these leave them ample room.
// A piece over within one audio block, loaded again and again, or one that
// sends thousands of notes at once, would hold the audio lock, and the game
// thread with it, for seconds at a time.
constexpr size_t kMaxMusicFileBytes = 1u << 20;
constexpr long kMaxMusicEvents = 100000;
constexpr long kMaxMusicEventsPerSecond = 2000;
constexpr double kMinMusicSeconds = 0.1;

struct MidiMeasure {
    long events = 0;         // of every kind, in every track, the ends of the tracks too
    long densestSecond = 0;  // the most events that fall within one second of play
    // The same of the piece looped as the player loops it: the whole piece
    // begun again at its end, so a second can hold the end of one time round
    // and the start of the next, and a piece shorter than a second all its
    // times round within it. Measured only for a piece whose measure is
    // whole and that lasts kMinMusicSeconds or more (no other is played);
    // LONG_MAX for any other.
    long densestLoopedSecond = 0;
    double seconds = 0;      // from the start to the last event the player keeps
};

// Reads the whole file; false when the player could not load it cleanly or
// would find it over by its first tick. The measure is whole only when the
// events stayed within kMaxMusicEvents: the reading stops past them.
bool MeasureMidiFile(const std::vector<unsigned char>& bytes, MidiMeasure* measure);

// Whether a piece so measured is one the game plays, looped or once.
bool MusicWithinBounds(const MidiMeasure& measure, bool looped);
