// A small standard MIDI file writer for the game's music: notes and
// controller events kept as plain records, written as a type 1 file with
// running status. Writing cuts every note at the end of the piece and never
// lets two notes of one key on one channel overlap, so a looped piece starts
// again with no note left sounding.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Ticks per quarter note in every piece.
constexpr int kTicksPerBeat = 480;

struct MidiNote {
    long start = 0;
    long length = 0;
    int key = 60;
    int velocity = 96;
};

// A channel or meta event; bytes hold the status and data, or 0xFF, the meta
// type and the meta data.
struct MidiEvent {
    long tick = 0;
    int order = 0; // among events of one tick: meta, program, control, note off, note on
    std::vector<uint8_t> bytes;
};

struct MidiTrack {
    std::string name;
    int channel = 0; // 0-15; 9 is the General MIDI drum kit
    std::vector<MidiNote> notes;
    std::vector<MidiEvent> events;

    void Note(long start, long length, int key, int velocity);
    void Program(long tick, int program);
    void Control(long tick, int controller, int value);
    void PitchBend(long tick, int value); // -8192..8191
    void Meta(long tick, int type, const std::vector<uint8_t>& data);
};

struct MidiSong {
    // tracks[0] carries the tempo map, meter and key; the others one channel each.
    std::deque<MidiTrack> tracks;

    MidiSong();
    void Tempo(long tick, double beatsPerMinute);
    void Meter(long tick, int beatsPerBar, int beatUnit);
    void KeySignature(long tick, int sharps, bool minor); // flats as negative sharps
    // The whole file, every track ending at endTick.
    std::vector<uint8_t> Encode(long endTick) const;
};
