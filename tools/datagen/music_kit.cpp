/*
 * Turns the short text notation of the compose functions into notes and controller events on a
 * Piece's song. Chords parses chord symbols into a Progression of back-to-back spans. Line reads
 * note tokens, while Pad, Stabs, Arpeggio and Bass lay a progression against a cell grid that
 * repeats as long as the progression lasts. Beat, Roll and Ramp produce drum grooves, graded
 * strokes and controller sweeps. Every note velocity except those written straight through Note
 * goes through Jitter, whose state is seeded from the title, so the output is repeatable but
 * depends on the order of calls. Errors go to Fault, which prints and flags instead of throwing,
 * and Finish applies the shared level and encodes.
 */
#include "music_kit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Set by any Piece's Fault and never cleared here, so a single check after all pieces have been
// built reports whether any of them went wrong.
bool Piece::faulty = false;
// Shared by every Piece and read only in Finish, so it must be set before the pieces are finished.
double Piece::levelDb = 0.0;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Runs of spaces, newlines or tabs yield no empty tokens. A bar line must stand apart from notes
// to become its own "|" token.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// A pitch class (before wrapping: Cb is -1) from a letter and its accidentals
// at text[at]; advances at. False when there is no letter.
bool ReadPitchClass(std::string_view text, size_t& at, int& pitch) {
    // These are semitones above C, indexed by the letter minus 'A'. Only uppercase letters name a
    // note, which leaves 'b' free to mean flat.
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (at >= text.size() || text[at] < 'A' || text[at] > 'G') return false;
    pitch = kLetters[text[at] - 'A'];
    ++at;
    // Any run of accidentals counts, so "Ebb" gives 2 and "Cb" gives -1. Callers wrap the result
    // when they need a class from 0 to 11.
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        pitch += text[at] == '#' ? 1 : -1;
        ++at;
    }
    return true;
}

// A key from a pitch name with its octave ("F#4"); -1 when none.
int ReadKey(std::string_view text, size_t& at) {
    int pitch = 0;
    if (!ReadPitchClass(text, at, pitch)) return -1;
    // An octave digit is required, so a bare "A" fails and Line faults on it.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    int octave = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) octave = octave * 10 + (text[at++] - '0');
    // C4 gives 60 and Bb5 gives 12*6+10 = 82. Octave -1 cannot be written.
    return 12 * (octave + 1) + pitch;
}

// This drops '|' and whitespace so a grid can be laid out in bars. The returned view points into
// storage and is valid only while storage lives unchanged.
std::string_view Cells(std::string_view grid, std::string& storage) {
    storage.clear();
    for (char c : grid)
        if (c != '|' && !IsSpace(c)) storage.push_back(c);
    return storage;
}

// The base velocity plus these offsets can pass 127; Jitter clamps it later. Any other cell gives
// 0, which Stabs skips and Beat treats as a fault.
int HitVelocity(char cell, int velocity) {
    switch (cell) {
    case 'X': return velocity + 20;
    case 'x': return velocity;
    case 'o': return velocity - 26;
    case 'g': return velocity - 46;
    default: return 0;
    }
}

// Tones are reduced mod 12 and duplicates dropped, so add9's 14 becomes 2 and a "5" chord gives
// only two classes.
std::vector<int> PitchClasses(const Chord& chord) {
    std::vector<int> classes;
    for (int tone : chord.tones) {
        int pc = (chord.root + tone) % 12;
        if (std::find(classes.begin(), classes.end(), pc) == classes.end()) classes.push_back(pc);
    }
    return classes;
}

// Close-position voicings stacked upward from each chord tone near the centre;
// the one whose middle lies nearest the centre.
std::vector<int> Voicing(const Chord& chord, int centre, int voices) {
    std::vector<int> classes = PitchClasses(chord);
    std::vector<int> best;
    double bestDistance = 1e9;
    // Candidate lowest keys run from 14 below the centre to 2 above. For Gm with centre 58 and
    // three voices, 55 gives 55 58 62 with middle 58.5, the nearest, so the voicing is G3 Bb3 D4.
    for (int low = centre - 14; low <= centre + 2; ++low) {
        if (std::find(classes.begin(), classes.end(), ((low % 12) + 12) % 12) == classes.end()) continue;
        std::vector<int> keys{low};
        // When voices exceeds the number of classes, the stack carries on into the next octave,
        // doubling tones.
        for (int key = low + 1; static_cast<int>(keys.size()) < voices; ++key)
            if (std::find(classes.begin(), classes.end(), key % 12) != classes.end()) keys.push_back(key);
        double middle = 0.5 * (keys.front() + keys.back());
        double distance = std::fabs(middle - centre);
        // Strict < keeps the lowest candidate when two are equally near the centre.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = keys;
        }
    }
    return best;
}

// Returns the lowest key at or above floor with that class. KeyAtOrAbove(5, 31) is 31 + 10 = 41.
int KeyAtOrAbove(int pitchClass, int floor) { return floor + (((pitchClass - floor) % 12) + 12) % 12; }

// Steps a cell holds: itself and the '-' cells after it.
int HeldSteps(std::string_view cells, long step, long totalSteps) {
    // The lookup wraps with the grid, so a '-' at the start of the grid extends a note struck at
    // its end. The count stops at totalSteps, so no note runs past the progression.
    int held = 1;
    while (step + held < totalSteps && cells[(step + held) % cells.size()] == '-') ++held;
    return held;
}

} // namespace

// Returns the interval standing for the degree among the chord's tones. For 3 it tries 4, then 3,
// 5 and 2, so Gm gives 3 and sus4 gives 5; a degree it cannot find falls back to the plain
// interval, and any other degree gives 0.
int Chord::Interval(int degree) const {
    auto has = [&](int interval) { return std::find(tones.begin(), tones.end(), interval) != tones.end(); };
    switch (degree) {
    case 3:
        for (int i : {4, 3, 5, 2}) if (has(i)) return i;
        return 4;
    case 5:
        for (int i : {7, 6, 8}) if (has(i)) return i;
        return 7;
    case 7:
        for (int i : {10, 11, 9}) if (has(i)) return i;
        return 10;
    default: return 0;
    }
}

const Chord& Progression::At(long offset) const {
    // An empty progression yields this single C.
    static const Chord kNone{0, 0, {0}};
    if (spans.empty()) return kNone;
    // Wraps the offset into the progression, so a pass of a grid past its end reads from the start
    // again. With an eight-bar progression, an offset of nine bars reads bar 1.
    if (length > 0) offset = ((offset % length) + length) % length;
    for (const ChordSpan& span : spans)
        if (offset < span.start + span.length) return span.chord;
    return spans.back().chord;
}

Piece::Piece(const char* title, double beatsPerMinute, int beatsPerBar, int beatUnit, int keySharps, bool minor)
    : barTicks(static_cast<long>(beatsPerBar) * kTicksPerBeat * 4 / beatUnit), title(title) {
    song.tracks[0].name = title;
    song.Meter(0, beatsPerBar, beatUnit);
    song.KeySignature(0, keySharps, minor);
    song.Tempo(0, beatsPerMinute);
    // The title is hashed by xor and multiply, so equal titles get equal jitter sequences.
    for (const char* c = title; *c; ++c) jitterState = (jitterState ^ static_cast<uint8_t>(*c)) * 16777619u;
    // A zero xorshift state would stay zero forever.
    if (!jitterState) jitterState = 1;
}

// Fault only reports and flags. Each caller decides whether to skip the token, return early or go
// on.
void Piece::Fault(const std::string& message) {
    std::fprintf(stderr, "music \"%s\": %s\n", title.c_str(), message.c_str());
    faulty = true;
}

// This is a 13/17/5 xorshift step. It adds -3 to +3 to the velocity and clamps to 1..127. Each
// call consumes state, so a note's velocity depends on every Jitter call before it.
int Piece::Jitter(int velocity) {
    jitterState ^= jitterState << 13;
    jitterState ^= jitterState >> 17;
    jitterState ^= jitterState << 5;
    return std::clamp(velocity + static_cast<int>(jitterState % 7) - 3, 1, 127);
}

MidiTrack& Piece::Instrument(const char* name, int channel, int program, int volume, int pan, int reverb,
                             int chorus) {
    // ApplyLevel takes song.tracks as a std::deque, and emplace_back on a deque keeps earlier
    // references valid, so the tracks returned here stay valid as more are added.
    MidiTrack& track = song.tracks.emplace_back();
    track.name = name;
    track.channel = channel;
    // Every controller back to its start value, so a looped piece starts as it first did.
    track.Control(0, 121, 0);
    // The controllers are the standard MIDI numbers: 7 volume, 10 pan, 11 expression, 91 reverb,
    // 93 chorus.
    track.Program(0, program);
    track.Control(0, 7, volume);
    track.Control(0, 10, pan);
    track.Control(0, 11, 127);
    track.Control(0, 91, reverb);
    track.Control(0, 93, chorus);
    return track;
}

MidiTrack& Piece::Drums(const char* name, int volume, int reverb) {
    return Instrument(name, kDrumChannel, 0, volume, 64, reverb, 0);
}

// Duration starts at one beat and velocity at 96, and both persist from token to token until
// changed. The returned cursor is where the line ended, or the failing token's tick if it stopped
// on an error.
long Piece::Line(MidiTrack& track, long start, std::string_view text, int transpose, double gate) {
    long cursor = start;
    long duration = kTicksPerBeat;
    int velocity = 96;
    std::vector<size_t> sounding; // the notes a '_' holds on
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            // A mismatch faults but parsing goes on. Every bar line after a short bar will also
            // report.
            if (cursor % barTicks != 0)
                Fault("bar line off the bar at tick " + std::to_string(cursor) + " (bar " +
                      std::to_string(cursor / barTicks + 1) + ", " + std::to_string(cursor % barTicks) +
                      " ticks in) in \"" + std::string(text.substr(0, 40)) + "...\"");
            continue;
        }
        // "v104" sets the velocity for all following notes. A bare "v" falls through and is parsed
        // as a note, which fails.
        if (token[0] == 'v' && token.size() > 1) {
            velocity = std::atoi(std::string(token.substr(1)).c_str());
            continue;
        }
        size_t at = 0;
        int accent = 0;
        while (at < token.size() && (token[at] == '>' || token[at] == '<')) accent += token[at++] == '>' ? 20 : -22;
        std::vector<int> keys;
        bool rest = false, tie = false;
        if (at < token.size() && token[at] == 'r') {
            rest = true;
            ++at;
        } else if (at < token.size() && token[at] == '_') {
            tie = true;
            ++at;
        } else if (at < token.size() && token[at] == '(') {
            ++at;
            while (at < token.size() && token[at] != ')') {
                int key = ReadKey(token, at);
                if (key < 0) break;
                keys.push_back(key);
            }
            // On a bad chord or note Line returns early, so the notes after it are never written.
            if (at >= token.size() || token[at] != ')' || keys.empty()) {
                Fault("bad chord \"" + std::string(token) + "\"");
                return cursor;
            }
            ++at;
        } else {
            int key = ReadKey(token, at);
            if (key < 0) {
                Fault("bad note \"" + std::string(token) + "\"");
                return cursor;
            }
            keys.push_back(key);
        }
        double noteGate = gate;
        bool sized = false;
        double base = 0;
        while (at < token.size()) {
            char c = token[at];
            if (c == 'w' || c == 'h' || c == 'q' || c == 'e' || c == 's') {
                // Values are in beats. '.' multiplies by 1.5 and 't' by 2/3, but only after a
                // letter, so "q." is 1.5 beats and "et" is 1/3.
                base = c == 'w' ? 4 : c == 'h' ? 2 : c == 'q' ? 1 : c == 'e' ? 0.5 : 0.25;
                sized = true;
            } else if (c == '.' && sized) {
                base *= 1.5;
            } else if (c == 't' && sized) {
                base *= 2.0 / 3.0;
            } else if (c == '*') {
                noteGate = 0.5;
            } else if (c == '~') {
                noteGate = 1.0;
            } else {
                Fault("bad token \"" + std::string(token) + "\"");
                return cursor;
            }
            ++at;
        }
        // An unsized token reuses the previous duration: in "C4q D4 E4", all three are quarters.
        if (sized) duration = std::lround(base * kTicksPerBeat);
        // Gate trims what sounds, never the cursor step, and a note always sounds at least one
        // tick.
        const long sounded = std::max(1L, std::lround(static_cast<double>(duration) * noteGate));
        if (tie) {
            // Each note still sounding is stretched to end where this token's sounded part ends. A
            // tie after a rest stretches nothing, because the rest cleared the list.
            for (size_t index : sounding) track.notes[index].length = cursor + sounded - track.notes[index].start;
        } else if (rest) {
            sounding.clear();
        } else {
            sounding.clear();
            for (int key : keys) {
                sounding.push_back(track.notes.size());
                track.Note(cursor, sounded, key + transpose, Jitter(velocity + accent));
            }
        }
        cursor += duration;
    }
    return cursor;
}

Progression Piece::Chords(std::string_view text) {
    struct Quality {
        const char* name;
        std::vector<int> tones;
    };
    // The quality must match a name exactly. An empty name is major, and an unknown one faults and
    // skips the symbol.
    static const std::vector<Quality> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},       {"5", {0, 7}},             {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}},
        {"7sus4", {0, 5, 7, 10}}, {"dim7", {0, 3, 6, 9}},    {"m7b5", {0, 3, 6, 10}},  {"mM7", {0, 3, 7, 11}},
        {"maj9", {0, 4, 7, 11, 14}},
    };
    Progression progression;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") continue;
        size_t at = 0;
        int root = 0;
        if (!ReadPitchClass(token, at, root)) {
            Fault("bad chord symbol \"" + std::string(token) + "\"");
            continue;
        }
        size_t qualityEnd = at;
        // The quality ends at '/', '*' or ':', so "G#7" reads quality "7" and "Fm/A" reads "m".
        while (qualityEnd < token.size() && token[qualityEnd] != '/' && token[qualityEnd] != '*' &&
               token[qualityEnd] != ':')
            ++qualityEnd;
        std::string_view qualityName = token.substr(at, qualityEnd - at);
        auto quality = std::find_if(kQualities.begin(), kQualities.end(),
                                    [&](const Quality& q) { return qualityName == q.name; });
        if (quality == kQualities.end()) {
            Fault("unknown chord quality \"" + std::string(token) + "\"");
            continue;
        }
        // The root is wrapped into 0..11, so Cb becomes 11. The bass is the root unless a slash
        // names another.
        Chord chord{((root % 12) + 12) % 12, 0, quality->tones};
        chord.bass = chord.root;
        at = qualityEnd;
        // A symbol lasts one bar unless ':' or '*' says otherwise.
        long length = barTicks;
        while (at < token.size()) {
            char mark = token[at++];
            if (mark == '/') {
                int bass = 0;
                if (!ReadPitchClass(token, at, bass)) Fault("bad bass note \"" + std::string(token) + "\"");
                chord.bass = ((bass % 12) + 12) % 12;
            } else {
                size_t end = at;
                while (end < token.size() && (std::isdigit(static_cast<unsigned char>(token[end])) || token[end] == '.'))
                    ++end;
                double count = std::atof(std::string(token.substr(at, end - at)).c_str());
                // ':' counts beats and '*' counts bars: "Cm:2" is two beats and "E*4" four bars.
                // Fractions such as "1.5" are read as well.
                length = mark == '*' ? Bars(count) : Beats(count);
                at = end;
            }
        }
        // Spans are laid end to end, so each one starts where the previous ended and length is
        // their sum.
        progression.spans.push_back({progression.length, length, chord});
        progression.length += length;
    }
    return progression;
}

void Piece::Pad(MidiTrack& track, long start, const Progression& chords, int centre, int voices, int velocity) {
    for (const ChordSpan& span : chords.spans)
        for (int key : Voicing(span.chord, centre, voices))
            track.Note(start + span.start, span.length, key, Jitter(velocity));
}

void Piece::Stabs(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int centre,
                  int voices, int velocity, int stepsPerBar, double gate) {
    std::string storage;
    std::string_view cells = Cells(grid, storage);
    if (cells.empty()) return;
    // A remainder of the progression shorter than one step gets no step.
    const long step = barTicks / stepsPerBar;
    const long steps = chords.length / step;
    for (long i = 0; i < steps; ++i) {
        // The grid repeats as needed; a 16-cell grid over an eight-bar progression at 16 steps per
        // bar is read eight times.
        int hit = HitVelocity(cells[i % cells.size()], velocity);
        if (hit <= 0) continue;
        // A stab lasts the steps it holds times gate: an 'X' followed by three '-' at gate 0.4
        // sounds 1.6 steps.
        long length = std::lround(static_cast<double>(HeldSteps(cells, i, steps) * step) * gate);
        for (int key : Voicing(chords.At(i * step), centre, voices)) track.Note(start + i * step, length, key, Jitter(hit));
    }
}

void Piece::Arpeggio(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int floor,
                     int velocity, int stepsPerBar, double gate) {
    std::string storage;
    std::string_view cells = Cells(grid, storage);
    if (cells.empty()) return;
    const long step = barTicks / stepsPerBar;
    const long steps = chords.length / step;
    for (long i = 0; i < steps; ++i) {
        char cell = cells[i % cells.size()];
        if (!std::isdigit(static_cast<unsigned char>(cell))) continue;
        std::vector<int> classes = PitchClasses(chords.At(i * step));
        std::vector<int> ladder;
        // The ladder lists chord tones upward from floor until it reaches the digit's index, so
        // '5' on a triad reaches into the second octave.
        for (int key = floor; static_cast<int>(ladder.size()) <= cell - '0'; ++key)
            if (std::find(classes.begin(), classes.end(), key % 12) != classes.end()) ladder.push_back(key);
        long length = std::lround(static_cast<double>(HeldSteps(cells, i, steps) * step) * gate);
        // The first step of each quarter of the bar gets 8 more. Below four steps per bar, every
        // step is accented.
        int accent = (i % (stepsPerBar / 4 > 0 ? stepsPerBar / 4 : 1)) == 0 ? 8 : 0;
        track.Note(start + i * step, length, ladder[cell - '0'], Jitter(velocity + accent));
    }
}

void Piece::Bass(MidiTrack& track, long start, const Progression& chords, std::string_view grid, int floor,
                 int velocity, int stepsPerBar, double gate) {
    std::string storage;
    std::string_view cells = Cells(grid, storage);
    if (cells.empty()) return;
    const long step = barTicks / stepsPerBar;
    const long steps = chords.length / step;
    for (long i = 0; i < steps; ++i) {
        char cell = cells[i % cells.size()];
        if (cell == '-' || cell == '.') continue;
        const long offset = i * step;
        const Chord& chord = chords.At(offset);
        // The root comes from chord.bass, so a slash bass moves every degree along with it.
        const int root = KeyAtOrAbove(chord.bass, floor);
        int key;
        switch (cell) {
        case 'R': case 'r': key = root; break;
        case '3': key = root + chord.Interval(3); break;
        case '5': key = root + chord.Interval(5); break;
        case '7': key = root + chord.Interval(7); break;
        case '8': key = root + 12; break;
        case 'a': case 'b': {
            // The loop finds the end of the current span. At the last span that end equals the
            // progression's length, which At wraps back to the first chord.
            long next = offset;
            for (const ChordSpan& span : chords.spans)
                if (offset < span.start + span.length) {
                    next = span.start + span.length;
                    break;
                }
            // The next root where the line will play it, so the step lands on it.
            int target = KeyAtOrAbove(chords.At(next).bass, floor);
            key = cell == 'a' ? target - 1 : target + 1;
            break;
        }
        default:
            Fault(std::string("bad bass cell '") + cell + "'");
            return;
        }
        long length = std::lround(static_cast<double>(HeldSteps(cells, i, steps) * step) * gate);
        // Downbeats of a bar get 10 more, and a lowercase 'r' off the downbeat is played 24
        // softer.
        int accent = (offset % barTicks == 0) ? 10 : (cell == 'r' ? -24 : 0);
        track.Note(start + offset, length, key, Jitter(velocity + accent));
    }
}

void Piece::Beat(MidiTrack& track, long start, double bars, const DrumPattern& pattern) {
    const long step = barTicks / pattern.stepsPerBar;
    // Fractional bars are rounded to whole steps, and each row of the pattern wraps on its own
    // length.
    const long steps = static_cast<long>(std::lround(bars * pattern.stepsPerBar));
    for (const DrumLine& line : pattern.lines) {
        std::string storage;
        std::string_view cells = Cells(line.steps, storage);
        if (cells.empty()) continue;
        for (long i = 0; i < steps; ++i) {
            char cell = cells[i % cells.size()];
            if (cell == '.' || cell == '-') continue;
            int hit = HitVelocity(cell, 96);
            // An unknown cell faults and returns, which also drops every later row of the pattern.
            if (hit <= 0) {
                Fault(std::string("bad drum cell '") + cell + "'");
                return;
            }
            // Drum notes last half a step, never under 30 ticks.
            track.Note(start + i * step, std::max(step / 2, 30L), line.key, Jitter(hit));
        }
    }
}

void Piece::Roll(MidiTrack& track, long start, long length, int key, long every, int fromVelocity, int toVelocity) {
    // Whole strokes only; a length shorter than every gives no strokes at all.
    const long strokes = length / every;
    for (long i = 0; i < strokes; ++i) {
        // Velocity runs linearly from fromVelocity on the first stroke to toVelocity on the last.
        // A single stroke takes toVelocity.
        double along = strokes > 1 ? static_cast<double>(i) / static_cast<double>(strokes - 1) : 1.0;
        int velocity = static_cast<int>(std::lround(fromVelocity + (toVelocity - fromVelocity) * along));
        track.Note(start + i * every, std::max(every / 2, 20L), key, Jitter(velocity));
    }
}

void Piece::Ramp(MidiTrack& track, long start, long length, int controller, int from, int to) {
    constexpr long kEvery = 40;
    // One value is written every 40 ticks.
    for (long t = 0; t < length; t += kEvery) {
        double along = static_cast<double>(t) / static_cast<double>(length);
        track.Control(start + t, controller, static_cast<int>(std::lround(from + (to - from) * along)));
    }
    // The exact target is written at the end, so the sweep always finishes on to.
    track.Control(start + length, controller, to);
}

namespace {

// A synthesizer takes a channel volume v at (v / 127)^2 of full amplitude,
// and a note's velocity the same way: the piece's level scales every
// channel's volume, and where a volume would pass 127, that channel's notes
// are struck harder for the rest.
void ApplyLevel(std::deque<MidiTrack>& tracks, double db) {
    // Because loudness goes as the square of volume, a scale of 10^(db/40) changes amplitude by db
    // decibels. For +6 dB that is about 1.41, and a volume of 104 asks for 147.
    const double scale = std::pow(10.0, db / 40.0);
    for (MidiTrack& track : tracks) {
        double beyond = 1.0;
        for (MidiEvent& event : track.events) {
            // Only three-byte control changes on controller 7 are rescaled, on any channel.
            if (event.bytes.size() != 3 || (event.bytes[0] & 0xF0) != 0xB0 || event.bytes[1] != 7) continue;
            double volume = event.bytes[2] * scale;
            beyond = std::max(beyond, volume / 127.0);
            event.bytes[2] = static_cast<uint8_t>(std::clamp(std::lround(volume), 0L, 127L));
        }
        // The largest overshoot on the track scales all its notes. For 147 over 127 that is about
        // 1.16, so a velocity of 96 becomes 111.
        if (beyond > 1.0)
            for (MidiNote& note : track.notes)
                note.velocity = static_cast<int>(std::clamp(std::lround(note.velocity * beyond), 1L, 127L));
    }
}

} // namespace

std::vector<uint8_t> Piece::Finish(long endTick) {
    // A bad end only faults; the song is still leveled and encoded.
    if (endTick <= 0 || endTick % barTicks != 0)
        Fault("ends off a bar line at tick " + std::to_string(endTick));
    ApplyLevel(song.tracks, levelDb);
    return song.Encode(endTick);
}
