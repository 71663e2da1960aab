/*
 * Turns tracks of note records and pre-encoded channel and meta events into a type 1 standard MIDI
 * file. The MidiTrack methods append events tagged with an order rank, and notes stay as records
 * until encoding so overlaps can be settled per key. MidiSong keeps tracks[0] for tempo, meter and
 * key meta events. Encode writes the header with the track count and kTicksPerBeat, then each
 * track through EncodeTrack. That function merges the name, the in-range events and the notes from
 * NoteEvents, sorts by tick then rank, and writes delta times with running status up to an
 * end-of-track at endTick.
 */
#include "music_midi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// The tie-break within one tick. Meta, program and controller changes go out before notes, and a
// note's off goes before a note-on, so a note ending exactly where the next of its key starts
// cannot cut the new one.
enum EventOrder { OrderMeta = 0, OrderProgram = 1, OrderControl = 2, OrderNoteOff = 3, OrderNoteOn = 4 };

int Clamp7(int value) { return std::clamp(value, 0, 127); }

// MIDI variable-length quantity: 7-bit groups, most significant first, with the top bit set on all
// but the last byte. For example 480 = 0x1E0 gives groups 0x60 and 0x03, written as 0x83 0x60.
// Five groups cover any 32-bit value.
void PutVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Writes the low `bytes` bytes of value, most significant first, as the file header and chunk
// lengths need.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Notes cut at the end and at the next note of the same key, as on and off events.
std::vector<MidiEvent> NoteEvents(const MidiTrack& track, long endTick) {
    // A std::map keeps keys in ascending order, so event order and file bytes come out the same on
    // every run.
    std::map<int, std::vector<MidiNote>> byKey;
    for (const MidiNote& note : track.notes) {
        // Notes that start outside [0, endTick) or have no length are dropped before any overlap
        // is resolved.
        if (note.start < 0 || note.start >= endTick || note.length <= 0) continue;
        byKey[Clamp7(note.key)].push_back(note);
    }
    std::vector<MidiEvent> events;
    const uint8_t channel = static_cast<uint8_t>(track.channel & 0x0F);
    for (auto& [key, notes] : byKey) {
        std::stable_sort(notes.begin(), notes.end(),
                         [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
        for (size_t i = 0; i < notes.size(); ++i) {
            // The end is the earliest of the note's own end, endTick and the next start of the
            // same key. For example, notes at 0 (length 960) and at 480 make the first end at 480.
            long end = std::min(notes[i].start + notes[i].length, endTick);
            if (i + 1 < notes.size()) end = std::min(end, notes[i + 1].start);
            // When two notes of a key share a start, the earlier one gets end == start and is
            // skipped, so only the last written of them sounds.
            if (end <= notes[i].start) continue;
            // Velocity is held to at least 1 because a note-on of velocity 0 would read as a
            // note-off.
            const uint8_t velocity = static_cast<uint8_t>(std::clamp(notes[i].velocity, 1, 127));
            events.push_back({notes[i].start, OrderNoteOn,
                              {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), velocity}});
            // A note-on of velocity 0 ends the note and keeps the running status.
            events.push_back({end, OrderNoteOff, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), 0}});
        }
    }
    return events;
}

std::vector<uint8_t> EncodeTrack(const MidiTrack& track, long endTick) {
    std::vector<MidiEvent> events;
    if (!track.name.empty())
        events.push_back({0, OrderMeta, [&] {
                              std::vector<uint8_t> bytes{0xFF, 0x03};
                              bytes.insert(bytes.end(), track.name.begin(), track.name.end());
                              return bytes;
                          }()});
    for (const MidiEvent& event : track.events)
        if (event.tick >= 0 && event.tick < endTick) events.push_back(event);
    std::vector<MidiEvent> notes = NoteEvents(track, endTick);
    events.insert(events.end(), notes.begin(), notes.end());
    // The sort is stable, so events with equal tick and rank keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<uint8_t> body;
    long last = 0;
    int runningStatus = -1;
    for (const MidiEvent& event : events) {
        // Deltas are never negative because events are sorted by tick.
        PutVariableLength(body, static_cast<uint32_t>(event.tick - last));
        last = event.tick;
        if (event.bytes[0] == 0xFF) {
            body.push_back(0xFF);
            body.push_back(event.bytes[1]);
            // Meta data length is itself a variable-length quantity.
            PutVariableLength(body, static_cast<uint32_t>(event.bytes.size() - 2));
            body.insert(body.end(), event.bytes.begin() + 2, event.bytes.end());
            runningStatus = -1; // a meta event cancels the running status
            continue;
        }
        // The status byte is omitted when it repeats the previous one. Note-offs written as 0x90
        // with velocity 0 share status with note-ons for this reason.
        if (event.bytes[0] != runningStatus) body.push_back(event.bytes[0]);
        runningStatus = event.bytes[0];
        body.insert(body.end(), event.bytes.begin() + 1, event.bytes.end());
    }
    // The end-of-track sits at endTick, so every track has the same length whatever its last
    // event.
    PutVariableLength(body, static_cast<uint32_t>(endTick - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
    PutBigEndian(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

} // namespace

void MidiTrack::Note(long start, long length, int key, int velocity) {
    notes.push_back({start, length, key, velocity});
}

// Program and controller values are clamped to 0-127, and the channel is masked to its low four
// bits.
void MidiTrack::Program(long tick, int program) {
    events.push_back({tick, OrderProgram,
                      {static_cast<uint8_t>(0xC0 | (channel & 0x0F)), static_cast<uint8_t>(Clamp7(program))}});
}

void MidiTrack::Control(long tick, int controller, int value) {
    events.push_back({tick, OrderControl,
                      {static_cast<uint8_t>(0xB0 | (channel & 0x0F)), static_cast<uint8_t>(Clamp7(controller)),
                       static_cast<uint8_t>(Clamp7(value))}});
}

void MidiTrack::PitchBend(long tick, int value) {
    // The value is centred on 8192 and split as 7-bit LSB then MSB. For example, 0 gives 8192,
    // written as 0x00 0x40.
    const int raw = std::clamp(value, -8192, 8191) + 8192;
    events.push_back({tick, OrderControl,
                      {static_cast<uint8_t>(0xE0 | (channel & 0x0F)), static_cast<uint8_t>(raw & 0x7F),
                       static_cast<uint8_t>(raw >> 7)}});
}

void MidiTrack::Meta(long tick, int type, const std::vector<uint8_t>& data) {
    MidiEvent event{tick, OrderMeta, {0xFF, static_cast<uint8_t>(type)}};
    event.bytes.insert(event.bytes.end(), data.begin(), data.end());
    events.push_back(std::move(event));
}

// Creates the conductor track up front, so Tempo, Meter and KeySignature can always write to
// tracks[0].
MidiSong::MidiSong() { tracks.emplace_back(); }

void MidiSong::Tempo(long tick, double beatsPerMinute) {
    // The tempo is stored as microseconds per quarter in three bytes. At 145 bpm, 60000000 / 145
    // rounds to 413793.
    const auto micros = static_cast<uint32_t>(std::lround(60000000.0 / beatsPerMinute));
    tracks[0].Meta(tick, 0x51,
                   {static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8), static_cast<uint8_t>(micros)});
}

void MidiSong::Meter(long tick, int beatsPerBar, int beatUnit) {
    // power is the smallest value with 2^power ≥ beatUnit, so a unit of 4 gives 2 and 8 gives 3; a
    // unit that is not a power of two rounds up.
    uint8_t power = 0;
    while ((1 << power) < beatUnit) ++power;
    // Metronome every quarter; eight 32nds to the quarter.
    tracks[0].Meta(tick, 0x58, {static_cast<uint8_t>(beatsPerBar), power, 24, 8});
}

void MidiSong::KeySignature(long tick, int sharps, bool minor) {
    // Flats go through int8_t, so -3 is stored as 0xFD.
    tracks[0].Meta(tick, 0x59, {static_cast<uint8_t>(static_cast<int8_t>(sharps)), static_cast<uint8_t>(minor ? 1 : 0)});
}

std::vector<uint8_t> MidiSong::Encode(long endTick) const {
    // Header: 'MThd', length 6, format 1; the track count and ticks per quarter follow.
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBigEndian(file, static_cast<uint32_t>(tracks.size()), 2);
    PutBigEndian(file, kTicksPerBeat, 2);
    for (const MidiTrack& track : tracks) {
        std::vector<uint8_t> chunk = EncodeTrack(track, endTick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}
