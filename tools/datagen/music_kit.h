// The composition kit the pieces are written with: a piece with its meter and
// instruments, lines of notes written as text, chord progressions realised
// as pads, stabs, arpeggios and bass lines, and drum patterns as step grids.
//
// Lines of notes, e.g. "E5q D5e C5e | >G4h. r q":
//   C4 is middle C (key 60); '#' and 'b' raise and lower; "(C4E4G4)" is a chord;
//   'r' a rest; '_' holds the notes before it on by the duration;
//   durations w h q e s (whole to sixteenth), '.' dotted, 't' triplet, kept
//   until the next one; '*' short, '~' held to the next note;
//   '>' accented, '<' soft; "v80" sets the velocity; '|' must fall on a bar line.
// Chord progressions, e.g. "Am F*2 C:2 G:2": a bar each, "*2" two bars,
//   ":2" two beats; qualities m 7 maj7 m7 sus2 sus4 dim aug 5 add9 6 m6 9 m9 7sus4,
//   "/E" a bass note.
// Step grids ("x..x|..x."): 'X' accent, 'x' hit, 'o' soft, 'g' ghost, '-' held,
//   '.' rest; '|' and spaces only for reading. A grid shorter than the span it
//   fills repeats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "music_midi.h"

// General MIDI programs, numbered from 0.
namespace gm {
enum Program : int {
    AcousticGrand = 0, BrightPiano = 1, ElectricGrand = 2, EPiano1 = 4, EPiano2 = 5, Harpsichord = 6,
    Clavinet = 7, Celesta = 8, Glockenspiel = 9, MusicBox = 10, Vibraphone = 11, Marimba = 12, Xylophone = 13,
    TubularBells = 14, Dulcimer = 15, DrawbarOrgan = 16, PercussiveOrgan = 17, RockOrgan = 18, ChurchOrgan = 19,
    ReedOrgan = 20, Accordion = 21, NylonGuitar = 24, SteelGuitar = 25, JazzGuitar = 26, CleanGuitar = 27,
    MutedGuitar = 28, OverdrivenGuitar = 29, DistortionGuitar = 30, AcousticBass = 32, FingerBass = 33,
    PickBass = 34, FretlessBass = 35, SlapBass = 36, SynthBass1 = 38, SynthBass2 = 39, Violin = 40, Viola = 41,
    Cello = 42, Contrabass = 43, TremoloStrings = 44, PizzicatoStrings = 45, Harp = 46, Timpani = 47,
    Strings = 48, SlowStrings = 49, SynthStrings1 = 50, SynthStrings2 = 51, ChoirAahs = 52, VoiceOohs = 53,
    SynthVoice = 54, OrchestraHit = 55, Trumpet = 56, Trombone = 57, Tuba = 58, MutedTrumpet = 59,
    FrenchHorn = 60, BrassSection = 61, SynthBrass1 = 62, SynthBrass2 = 63, AltoSax = 65, Oboe = 68,
    EnglishHorn = 69, Bassoon = 70, Clarinet = 71, Piccolo = 72, Flute = 73, Recorder = 74, PanFlute = 75,
    Shakuhachi = 77, Whistle = 78, Ocarina = 79, SquareLead = 80, SawLead = 81, CalliopeLead = 82,
    ChiffLead = 83, CharangLead = 84, VoiceLead = 85, FifthsLead = 86, BassLead = 87, NewAgePad = 88,
    WarmPad = 89, PolysynthPad = 90, ChoirPad = 91, BowedPad = 92, MetallicPad = 93, HaloPad = 94,
    SweepPad = 95, CrystalFx = 98, AtmosphereFx = 99, BrightnessFx = 100, GoblinsFx = 101, EchoesFx = 102,
    Sitar = 104, Koto = 107, Kalimba = 108, TinkleBell = 112, Agogo = 113, SteelDrums = 114, Woodblock = 115,
    TaikoDrum = 116, MelodicTom = 117, SynthDrum = 118, ReverseCymbal = 119,
};
} // namespace gm

// General MIDI drum keys on channel 10.
namespace drum {
enum Key : int {
    Kick = 36, SideStick = 37, Snare = 38, Clap = 39, SnareRim = 40, FloorTom = 41, HatClosed = 42,
    LowTom = 45, HatPedal = 44, HatOpen = 46, MidTom = 47, HighTom = 50, Crash = 49, Ride = 51, China = 52,
    RideBell = 53, Tambourine = 54, Splash = 55, Cowbell = 56, Crash2 = 57, BongoHigh = 60, BongoLow = 61,
    CongaMute = 62, CongaHigh = 63, CongaLow = 64, TimbaleHigh = 65, TimbaleLow = 66, AgogoHigh = 67,
    AgogoLow = 68, Cabasa = 69, Maracas = 70, Claves = 75, WoodblockHigh = 76, WoodblockLow = 77,
    Triangle = 81, TriangleMute = 80, Shaker = 82, BellTree = 84,
};
} // namespace drum

constexpr int kDrumChannel = 9;

struct Chord {
    int root = 0;             // pitch class 0-11, C = 0
    int bass = 0;             // pitch class of the lowest note
    std::vector<int> tones;   // semitones above the root, the root first
    // The chord's interval nearest to a wanted degree: 3 the third, 5 the fifth, 7 the seventh.
    int Interval(int degree) const;
};

struct ChordSpan {
    long start = 0; // from the start of the progression
    long length = 0;
    Chord chord;
};

struct Progression {
    std::vector<ChordSpan> spans;
    long length = 0;
    const Chord& At(long offset) const; // the chord sounding at an offset
};

struct DrumLine {
    int key;
    const char* steps;
};

struct DrumPattern {
    std::vector<DrumLine> lines;
    int stepsPerBar = 16;
};

class Piece {
public:
    Piece(const char* title, double beatsPerMinute, int beatsPerBar, int beatUnit, int keySharps, bool minor);

    long barTicks;
    long Bars(double count) const { return static_cast<long>(count * static_cast<double>(barTicks)); }
    long Beats(double count) const { return static_cast<long>(count * kTicksPerBeat); }

    void Tempo(long tick, double beatsPerMinute) { song.Tempo(tick, beatsPerMinute); }

    // A melodic instrument on its own channel, set up at the start of the piece.
    MidiTrack& Instrument(const char* name, int channel, int program, int volume, int pan, int reverb = 40,
                          int chorus = 0);
    MidiTrack& Drums(const char* name, int volume, int reverb = 30);

    // Writes a line of notes from start; returns the tick after it.
    long Line(MidiTrack& track, long start, std::string_view text, int transpose = 0, double gate = 0.9);

    Progression Chords(std::string_view text);

    // Held chords of the given number of voices around a centre key.
    void Pad(MidiTrack& track, long start, const Progression& chords, int centre, int voices, int velocity);
    // Chords struck on the hits of a step grid.
    void Stabs(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int centre,
               int voices, int velocity, int stepsPerBar = 16, double gate = 0.85);
    // Chord tones on a step grid: '0'-'9' pick the chord tones upward from the floor key.
    void Arpeggio(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int floor,
                  int velocity, int stepsPerBar = 16, double gate = 0.9);
    // A bass line on a step grid: 'R' root, '3' '5' '7' the chord's third, fifth and seventh,
    // '8' the root an octave up, 'a' a step up to the next chord's root, 'b' a step down to it.
    void Bass(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int floor,
              int velocity, int stepsPerBar = 16, double gate = 0.85);
    // A drum pattern repeated over a number of bars.
    void Beat(MidiTrack& track, long start, double bars, const DrumPattern& pattern);
    // Even repeated strokes growing from one velocity to another (rolls, risers).
    void Roll(MidiTrack& track, long start, long length, int key, long every, int fromVelocity, int toVelocity);
    // A controller moving smoothly between two values (swells and fades).
    void Ramp(MidiTrack& track, long start, long length, int controller, int from, int to);

    // The finished file; the piece ends at endTick, which must be a bar line.
    std::vector<uint8_t> Finish(long endTick);

    // Set when a line, grid or chord could not be read; the message says where.
    static bool faulty;
    // Decibels the piece being written is played up or down by, so that all
    // fifteen sound about as loud through the SoundFont (set before composing).
    static double levelDb;

private:
    MidiSong song;
    std::string title;
    uint32_t jitterState = 1;
    int Jitter(int velocity); // a little life in repeated velocities, the same on every run
    void Fault(const std::string& message);
};

// Each piece, composed; the file bytes.
std::vector<uint8_t> ComposeFoulAuthority();
std::vector<uint8_t> ComposeVillageOfSeniorFisherman();
std::vector<uint8_t> ComposeSkyblue();
std::vector<uint8_t> ComposeRubberPlant();
std::vector<uint8_t> ComposeReligionState();
std::vector<uint8_t> ComposePowderSnow();
std::vector<uint8_t> ComposeLookForThePeace();
std::vector<uint8_t> ComposeControlledSociety();
std::vector<uint8_t> ComposeEmergency();
std::vector<uint8_t> ComposeUndergroundChurch();
std::vector<uint8_t> ComposeLostShrine();
std::vector<uint8_t> ComposePresentiment();
std::vector<uint8_t> ComposeOutsideOfWall();
std::vector<uint8_t> ComposeMeSleeping();
std::vector<uint8_t> ComposeRecapture();
