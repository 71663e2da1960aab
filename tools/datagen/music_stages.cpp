// The first three stages: a bright sky over the coast, the jungle and its
// greenhouse, and the holy city.
#include "music_kit.h"

// Each section writes every part from tick t and then advances t by whole bars. The sections run
// intro 4, A 8, B 8, chorus 8, A' 8, chorus 8 and break 4, so Finish receives 48 bars, which is a
// bar line as it requires.
std::vector<uint8_t> ComposeSkyblue() {
    // 145 bpm in 4/4, with a major key signature of three sharps (A major).
    Piece p("skyblue", 145, 4, 4, 3, false);
    // Arguments after the program are volume, pan, reverb and chorus. Melodic tracks take channels
    // 0-6, and Drums supplies the drum channel.
    MidiTrack& lead = p.Instrument("Lead", 0, gm::SquareLead, 92, 60, 40, 30);
    MidiTrack& piano = p.Instrument("Piano", 1, gm::BrightPiano, 82, 80, 40);
    MidiTrack& pad = p.Instrument("Synth strings", 2, gm::SynthStrings1, 70, 50, 60);
    MidiTrack& bass = p.Instrument("Bass", 3, gm::PickBass, 100, 64, 20);
    MidiTrack& guitar = p.Instrument("Guitar", 4, gm::CleanGuitar, 70, 30, 40, 40);
    MidiTrack& glock = p.Instrument("Glockenspiel", 5, gm::Glockenspiel, 64, 96, 60);
    MidiTrack& brass = p.Instrument("Synth brass", 6, gm::SynthBrass1, 78, 70, 40);
    MidiTrack& drums = p.Drums("Drums", 108);

    // Only the kick line is two bars long. The shorter snare and hat grids repeat to fill the
    // span, one bar each.
    const DrumPattern verse{{{drum::Kick, "X.......X.x.....|X.......X.x...x."},
                             {drum::Snare, "....X.......X..."},
                             {drum::HatClosed, "x.x.x.x.x.x.x..."},
                             {drum::HatOpen, "..............x."}}};
    const DrumPattern chorus{{{drum::Kick, "X.....x.X.x.....|X.....x.X.x...x."},
                              {drum::Snare, "....X.......X...|....X.......X.oo"},
                              {drum::HatClosed, "xoxoxoxoxoxoxoxo"},
                              {drum::Tambourine, "....x.......x..."}}};
    const DrumPattern fill{{{drum::Kick, "X..............."},
                            {drum::Snare, "....x.x.xoxoXxXx"},
                            {drum::HatClosed, "x.x............."}}};
    // The tom lines are four bars with three empty ones, so within the four-bar Beat at the break
    // the toms play only in its last bar.
    const DrumPattern breakBeat{{{drum::Kick, "X..x..x...X..x..|X..x..x...X....."},
                                 {drum::Snare, "....X.......X...|....X.......XxXx"},
                                 {drum::HighTom, "................|................|................|X.x............."},
                                 {drum::MidTom, "................|................|................|....X.x........."},
                                 {drum::FloorTom, "................|................|................|........X.x.X.X."}}};
    // 240 ticks is an eighth note at 480 ticks per beat.
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 110); };

    // Intro: the hook over a ringing guitar.
    long t = 0;
    Progression intro = p.Chords("A E/G# F#m D");
    // Each bar must total the meter. In the first bar, e e q q e e = 0.5 + 0.5 + 1 + 1 + 0.5 + 0.5
    // = 4 beats.
    p.Line(lead, t, "v96 A5e B5e C#6q E6q C#6e B5e | B5h. G#5q | A5e B5e C#6q F#6q E6e C#6e | D6h. C#6e B5e |");
    p.Arpeggio(guitar, t, intro, "0213021302130213", 57, 76);
    p.Pad(pad, t, intro, 64, 4, 66);
    p.Bass(bass, t, intro, "R.......R...R...", 35, 90);
    // Three bars of groove plus one of fill exactly cover the four intro bars, and the verse and
    // chorus sections split the same way as 7 + 1.
    p.Beat(drums, t, 3, verse);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A: the verse.
    Progression a = p.Chords("A E F#m D A E D E");
    // Six bars only. Each A section appends its own last two bars, so both versions run eight bars
    // to match the progression.
    const char* verseTune = "v94 E5q C#5e E5e A5q E5q | G#5q. F#5e E5h | F#5q A5q C#6q. B5e | A5h F#5h |"
                            " E5q C#5e E5e A5q B5q | B5q. G#5e E5h |";
    crash(t);
    // The appended std::string is a temporary that lives until the end of the statement, so the
    // string_view Line receives stays valid for the call.
    p.Line(lead, t, std::string(verseTune).append(" F#5q A5e F#5e E5q D5q | E5h. rq |"));
    p.Stabs(piano, t, a, "x..x..x...x..x..", 64, 4, 78);
    p.Pad(pad, t, a, 62, 3, 56);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 35, 96);
    p.Beat(drums, t, 7, verse);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: climbing to the chorus.
    Progression b = p.Chords("Bm C#m D E Bm C#m D E");
    crash(t);
    p.Line(lead, t, "v92 re B4e D5e F#5e A5q F#5q | G#5q. E5e C#5h | re A4e D5e F#5e A5q D6q | B5h. G#5q |"
                    " re B4e D5e F#5e B5q A5q | G#5q E5q C#5q E5q | F#5q A5q D6q F#6q | E6h. rq |");
    p.Arpeggio(guitar, t, b, "0213021302130213", 57, 72);
    p.Stabs(piano, t, b, "x.......x.......", 64, 4, 74);
    p.Bass(bass, t, b, "R..R..R.R..R..R.", 35, 96);
    // Controller 11 (expression) swells the strings from 80 to 127 over B's second half, leading
    // into the chorus.
    p.Ramp(pad, t + p.Bars(4), p.Bars(4), 11, 80, 127);
    p.Pad(pad, t, b, 64, 4, 64);
    p.Beat(drums, t, 7, verse);
    // Strokes every 60 ticks, a thirty-second note, rise from velocity 50 to 110 across the last
    // bar in place of a fill.
    p.Roll(drums, t + p.Bars(7), p.Bars(1), drum::Snare, 60, 50, 110);
    t += p.Bars(8);

    // Chorus: the tune opens out, glockenspiel with it.
    Progression c = p.Chords("D E C#m F#m Bm C#m D E");
    const char* chorusTune = "v100 F#5q. E5e F#5q A5q | G#5q. F#5e E5h | E5q. C#5e E5q G#5q | A5h. C#6q |"
                             " B5q. A5e F#5q D5q | E5q. F#5e G#5h | A5q B5q C#6q D6q | B5h. rq |";
    crash(t);
    p.Line(lead, t, chorusTune);
    // The same tune on the glockenspiel's own track doubles the lead in unison.
    p.Line(glock, t, chorusTune);
    p.Pad(pad, t, c, 64, 4, 70);
    // A gate of 0.5 cuts each eighth-note stab to half its step.
    p.Stabs(piano, t, c, "x.x.x.x.x.x.x.x.", 62, 4, 70, 16, 0.5);
    p.Bass(bass, t, c, "R.8.R.8.R.8.R.8.", 35, 98);
    // Crashes fall at bars 0 and 4. The bar-0 stroke lands on the same tick as crash(t) above, and
    // the writer keeps one note per key and tick.
    for (int bar = 0; bar < 8; bar += 4) crash(t + p.Bars(bar));
    p.Beat(drums, t, 7, chorus);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': the verse again, guitar and brass answering.
    crash(t);
    p.Line(lead, t, std::string(verseTune).append(" F#5q A5e B5e C#6q B5q | G#5h. E5q |"));
    // This two-bar grid repeats across all eight bars, so the brass answers at the end of each bar
    // pair.
    p.Stabs(brass, t, a, "..........x.x...|..............x.", 64, 3, 80, 16, 0.5);
    p.Arpeggio(guitar, t, a, "0213021302130213", 57, 70);
    p.Stabs(piano, t, a, "x..x..x...x..x..", 64, 4, 74);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.5.", 35, 96);
    p.Beat(drums, t, 7, verse);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // Chorus again, brass under it.
    crash(t);
    p.Line(lead, t, chorusTune);
    p.Line(glock, t, chorusTune);
    p.Pad(brass, t, c, 60, 3, 70);
    p.Pad(pad, t, c, 67, 4, 70);
    p.Stabs(piano, t, c, "x.x.x.x.x.x.x.x.", 62, 4, 70, 16, 0.5);
    p.Bass(bass, t, c, "R.8.R.8.R.8.R.8.", 35, 100);
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    // A full eight bars with no fill, because the break follows straight on.
    p.Beat(drums, t, 8, chorus);
    t += p.Bars(8);

    // Break: the band stops short, the drums carry it round to the hook.
    Progression brk = p.Chords("D E F#m E");
    p.Stabs(piano, t, brk, "X.....X.....X...", 64, 4, 88, 16, 0.4);
    p.Stabs(brass, t, brk, "X.....X.....X...", 60, 3, 84, 16, 0.4);
    // The 'a' on the last bar's fourteenth step walks up by step toward the next chord's root.
    p.Bass(bass, t, brk, "R.....R.....R.a.", 35, 100);
    p.Beat(drums, t, 4, breakBeat);
    t += p.Bars(4);
    return p.Finish(t);
}

std::vector<uint8_t> ComposeRubberPlant() {
    // 130 bpm in 4/4, with a minor key signature of one sharp (E minor). The sections total 4 + 8
    // + 8 + 8 + 4 + 8 + 4 = 44 bars.
    Piece p("rubber plant", 130, 4, 4, 1, true);
    MidiTrack& flute = p.Instrument("Pan flute", 0, gm::PanFlute, 100, 58, 60);
    MidiTrack& marimba = p.Instrument("Marimba", 1, gm::Marimba, 92, 80, 40);
    MidiTrack& bass = p.Instrument("Slap bass", 2, gm::SlapBass, 100, 64, 20);
    MidiTrack& guitar = p.Instrument("Muted guitar", 3, gm::MutedGuitar, 78, 36, 30);
    MidiTrack& clav = p.Instrument("Clavinet", 4, gm::Clavinet, 72, 92, 30);
    MidiTrack& trumpet = p.Instrument("Muted trumpet", 5, gm::MutedTrumpet, 90, 52, 50);
    MidiTrack& pad = p.Instrument("Pad", 6, gm::WarmPad, 64, 64, 70);
    MidiTrack& drums = p.Drums("Drums and congas", 104, 30);

    const DrumPattern groove{{{drum::Kick, "X..x..x...X..x..|X..x..x...X....x"},
                              {drum::Snare, "....X..o.o..X..o"},
                              {drum::HatClosed, "xoxoxoxoxoxoxoxo"},
                              {drum::CongaHigh, "..o.x..o..o.x.o.|..o.x..o..oxx.o."},
                              {drum::CongaLow, "x.....x.....x..."},
                              {drum::Shaker, "gogogogogogogogo"}}};
    const DrumPattern jungle{{{drum::Kick, "X..x..x...X..x..|X..x..x...X..x.x"},
                              {drum::Snare, "....X..o.o..X..o"},
                              {drum::HatOpen, "..x...x...x...x."},
                              {drum::AgogoHigh, "x.x..x.x..x.x..."},
                              {drum::AgogoLow, "..........x....x"},
                              {drum::BongoHigh, "..xo..xo..xo..xo"},
                              {drum::CongaLow, "x.....x.....x..."}}};
    const DrumPattern percussion{{{drum::CongaHigh, "x.oxx.o.x.oxx.o.|x.oxx.o.x.ox.xxX"},
                                  {drum::CongaLow, "..x...x...x...x."},
                                  {drum::BongoHigh, ".x..x.x..x..x.x.|.x..x.x..x......"},
                                  {drum::Shaker, "xoxoxoxoxoxoxoxo"},
                                  {drum::Claves, "x..x..x...x.x..."},
                                  {drum::Kick, "X.......X.......|X.......X....XXX"}}};
    const DrumPattern fill{{{drum::Kick, "X.....x........."},
                            {drum::Snare, "....x.xox.xoXxXx"},
                            {drum::CongaHigh, "xx..xx..........."}}};

    // The marimba's riff, moved onto each chord.
    auto riff = [&](long at, const char* roots) {
        // One bar of 4/4: four sixteenths, two eighths, four sixteenths and two eighths.
        const char* kRiff = "E5s rs G5s A5s re B5e rs A5s G5s E5s re D5e";
        // Writes one riff bar per letter of roots, stopping at the terminating null.
        for (int bar = 0; roots[bar]; ++bar) {
            // Semitones from E to the bar's root: A +5, C -4, D -2, any other letter -5. With the
            // extra -12, 'C' moves E5 (76) down 16 to C4 (60).
            int shift = roots[bar] == 'E' ? 0 : roots[bar] == 'A' ? 5 : roots[bar] == 'C' ? -4 : roots[bar] == 'D' ? -2 : -5;
            p.Line(marimba, at + p.Bars(bar), kRiff, shift - 12, 0.6);
        }
    };

    // Six bars. Each A section appends two bars of its own to reach eight.
    const char* tuneA = "v98 re B5e rs B5s A5e G5q E5q | rs A5s C6e D6e E6e D6q. B5e | E6e. D6s B5e A5e B5q rq |"
                        " re G5e A5e B5e D6e B5e A5e G5e | E5q. G5e B5q A5e G5e | A5q. F#5e D5q E5e F#5e |";
    Progression a = p.Chords("Em7 Am7 Em7 Am7 Cmaj7 D Em7 Em7");

    // Intro: congas and the marimba.
    long t = 0;
    riff(t, "EAEA");
    // The bass enters two bars in, with its own two-chord progression lined up under the riff's
    // last two bars.
    p.Bass(bass, t + p.Bars(2), p.Chords("Em7 Am7"), "R..R..8.R.r.8..5", 28, 96);
    p.Beat(drums, t, 4, percussion);
    t += p.Bars(4);

    // A: the pan flute's tune over the groove.
    p.Line(flute, t, std::string(tuneA).append(" G5e E5e rs D5s E5e B4h | re E5e G5e A5e B5e D6e E6q |"));
    riff(t, "EAEACDEE");
    // The two-bar grid repeats over eight bars, so its 'a' leads up to the next chord at the end
    // of every second bar.
    p.Bass(bass, t, a, "R..R..8.R.r.8..5|R..R..8.R.r.8.a.", 28, 98);
    p.Arpeggio(guitar, t, a, "0.0.1.0.2.0.1.0.", 52, 78, 16, 0.4);
    p.Beat(drums, t, 7, groove);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': again with the clavinet, the flute's last bars answered higher.
    p.Line(flute, t, std::string(tuneA).append(" G5e E5e rs D5s E5e G5q A5q | B5h. rq |"));
    riff(t, "EAEACDEE");
    // A gate of 0.35 keeps the clavinet stabs clipped against the marimba.
    p.Stabs(clav, t, a, "..x...x...x.x...|..x...x.x...x.x.", 64, 3, 82, 16, 0.35);
    p.Bass(bass, t, a, "R..R..8.R.r.8..5", 28, 100);
    p.Arpeggio(guitar, t, a, "0.0.1.0.2.0.1.0.", 52, 76, 16, 0.4);
    p.Beat(drums, t, 7, groove);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: into the greenhouse: the trumpet's line, agogo and bongos.
    Progression b = p.Chords("Cmaj7 D Bm7 Em7 Cmaj7 D B7sus4 B7");
    p.Line(trumpet, t, "v94 E5q. D5e E5e G5q. | F#5q. E5e D5h | D5e F#5e A5e B5e rs A5s B5e D6q | B5w |"
                       " E5q. D5e E5e G5q. | A5q. G5e F#5q D5q | E5e F#5e A5e B5e re A5e rq | D#5h F#5h |");
    p.Pad(pad, t, b, 64, 4, 66);
    p.Stabs(clav, t, b, "..x...x...x.x...", 64, 3, 78, 16, 0.35);
    // Here 'b' leads down by step into each following chord's root instead.
    p.Bass(bass, t, b, "R..R..8.R.r.8..5|R..R..8.R.r.8.b.", 28, 98);
    p.Beat(drums, t, 8, jungle);
    t += p.Bars(8);

    // Drum break: the band drops out under the congas.
    Progression brk = p.Chords("Em7 Em7 Am7 B7");
    // Only percussion and bass play at first; the riff returns in bars three and four on A and C.
    p.Beat(drums, t, 4, percussion);
    p.Bass(bass, t, brk, "R.....R.....R...", 28, 90);
    riff(t + p.Bars(2), "AC");
    t += p.Bars(4);

    // A'': all together, the trumpet an octave under the flute.
    p.Line(flute, t, std::string(tuneA).append(" G5e E5e rs D5s E5e B4h | re E5e G5e A5e B5e D6e E6q |"));
    // The same text with transpose -12 puts the trumpet an octave under the flute.
    p.Line(trumpet, t, std::string(tuneA).append(" G5e E5e rs D5s E5e B4h | re E5e G5e A5e B5e D6e E6q |"), -12);
    riff(t, "EAEACDEE");
    p.Pad(pad, t, a, 62, 4, 58);
    p.Stabs(clav, t, a, "..x...x...x.x...", 64, 3, 80, 16, 0.35);
    p.Bass(bass, t, a, "R..R..8.R.r.8..5", 28, 100);
    p.Arpeggio(guitar, t, a, "0.0.1.0.2.0.1.0.", 52, 76, 16, 0.4);
    p.Beat(drums, t, 8, jungle);
    t += p.Bars(8);

    // Outro: the riff alone with the bass, back to the start.
    Progression outro = p.Chords("Em7 Am7 Em7 D");
    riff(t, "EAED");
    // All four bars are spelled out. Only the last differs, with straight roots and an 'a' leading
    // on.
    p.Bass(bass, t, outro, "R..R..8.R.r.8..5|R..R..8.R.r.8..5|R..R..8.R.r.8..5|R..R..R.R.R.a...", 28, 96);
    p.Beat(drums, t, 3, groove);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);
    return p.Finish(t);
}

std::vector<uint8_t> ComposeReligionState() {
    // 126 bpm in 4/4, with a minor key signature of three flats (C minor). The sections total 8 +
    // 8 + 8 + 8 + 8 + 4 = 44 bars.
    Piece p("religion state", 126, 4, 4, -3, true);
    MidiTrack& organ = p.Instrument("Organ", 0, gm::ChurchOrgan, 84, 64, 80);
    MidiTrack& choir = p.Instrument("Choir", 1, gm::ChoirAahs, 92, 54, 80);
    MidiTrack& strings = p.Instrument("Strings", 2, gm::Strings, 84, 84, 60);
    MidiTrack& violin = p.Instrument("Violin", 3, gm::Violin, 100, 70, 60);
    MidiTrack& brass = p.Instrument("Brass", 4, gm::BrassSection, 90, 44, 60);
    MidiTrack& bells = p.Instrument("Bells", 5, gm::TubularBells, 80, 96, 80);
    MidiTrack& bass = p.Instrument("Bass", 6, gm::FingerBass, 100, 64, 30);
    MidiTrack& timpani = p.Instrument("Timpani", 7, gm::Timpani, 100, 64, 60);
    MidiTrack& drums = p.Drums("Drums", 104, 40);

    const DrumPattern drive{{{drum::Kick, "X...X...X...X.x.|X...X...X.x.X..."},
                             {drum::Snare, "....X.......X...|....X.......X.oo"},
                             {drum::HatClosed, "x.x.x.x.x.x.x.x."}}};
    const DrumPattern march{{{drum::Kick, "X.......X.......|X.......X...X..."},
                             {drum::Snare, "....X.......X...|....X..o.o..X..."},
                             {drum::Ride, "x.x.x.x.x.x.x.x."},
                             {drum::FloorTom, "x..x..x.x..x..x."}}};
    const DrumPattern fill{{{drum::Kick, "X.......X......."},
                            {drum::Snare, "x.x.x.x.xoxoXxXx"},
                            {drum::FloorTom, "........x...x..."}}};
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 110); };

    // The chorale: organ and choir, a bell at each phrase.
    long t = 0;
    Progression chorale = p.Chords("Cm Ab Fm G Cm Ab Bb G");
    p.Pad(organ, t, chorale, 58, 4, 80);
    p.Pad(choir, t, chorale, 64, 3, 70);
    // The organ's track holds both its chords and this top line. Transpose -12 sounds the written
    // G5 as G4.
    p.Line(organ, t, "v84 G5h Eb5h | C6h Ab5h | F5h Ab5h | G5w | G5h C6h | Eb6h C6h | D6h Bb5h | B5w |", -12);
    // The '-' steps hold the root for the whole bar.
    p.Bass(bass, t, chorale, "R---------------", 31, 70);
    p.Line(bells, t, "v90 C5w | rw | rw | rw | C5w | rw | rw | G4w |");
    // Key 43 on the timpani's melodic channel is the pitch G2. Strokes every 60 ticks rise from
    // velocity 30 to 96 in the last bar.
    p.Roll(timpani, t + p.Bars(7), p.Bars(1), 43, 60, 30, 96);
    t += p.Bars(8);

    // Drive: the city wakes; the violin's tune over running strings.
    Progression a = p.Chords("Cm Cm Ab Ab Fm G Cm G");
    const char* tune = "v100 C5q. D5e Eb5q G5q | F5e Eb5e D5e Eb5e C5h | Ab5q. G5e F5q Eb5q | Eb5h C5h |"
                       " F5q. G5e Ab5q C6q | B5q. Ab5e G5h | G5e F5e Eb5e D5e Eb5q C5q | D5h B4h |";
    crash(t);
    p.Line(violin, t, tune);
    // At 8 steps per bar each step is an eighth note, so "01210121" fills exactly one bar.
    p.Arpeggio(strings, t, a, "01210121", 55, 80, 8, 0.8);
    p.Pad(organ, t, a, 60, 3, 62);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 31, 98);
    p.Beat(drums, t, 7, drive);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // Drive again: the brass takes the tune, the choir behind.
    crash(t);
    p.Line(brass, t, tune);
    p.Line(violin, t, "v84 G5w | Ab5w | C6w | Ab5w | Ab5w | D6w | C6w | B5w |");
    p.Pad(choir, t, a, 62, 3, 74);
    p.Arpeggio(strings, t, a, "01210121", 55, 80, 8, 0.8);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.a.", 31, 100);
    // Timpani hit each phrase's root on beat one, then G2 on every beat of the last bar.
    p.Line(timpani, t, "v96 C3q rh. | rw | Ab2q rh. | rw | F2q rh. | G2q rh. | C3q rh. | G2q G2q G2q G2q |");
    p.Beat(drums, t, 7, drive);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: into the major, the choir chanting over a march.
    Progression b = p.Chords("Ab Bb Gm Cm Fm Bb Eb G");
    crash(t);
    p.Line(choir, t, "v96 Eb5h C5h | D5h Bb4h | Bb4h D5h | G5w | Ab5h F5h | D5h F5h | G5h Eb5h | D5h B4h |");
    p.Pad(organ, t, b, 58, 4, 70);
    p.Stabs(brass, t, b, "X.......X...X...", 58, 3, 80, 16, 0.5);
    // The four-step grid repeats twice per bar at 8 steps per bar.
    p.Arpeggio(strings, t, b, "0123", 55, 76, 8, 0.8);
    p.Bass(bass, t, b, "R..R..R.R..R..R.", 31, 98);
    p.Beat(drums, t, 7, march);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // Drive, the last time: all of it, the bells with the tune.
    crash(t);
    p.Line(violin, t, tune);
    p.Line(brass, t, tune, -12);
    p.Line(bells, t, "v80 C5w | rw | Ab4w | rw | F4w | G4w | C5w | G4w |");
    p.Pad(choir, t, a, 64, 4, 80);
    p.Arpeggio(strings, t, a, "01210121", 55, 82, 8, 0.8);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 31, 100);
    // A crash every two bars.
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    p.Beat(drums, t, 8, drive);
    t += p.Bars(8);

    // The close: held chords, the timpani, the tempo easing back into the chorale.
    Progression close = p.Chords("Fm Ab G G");
    crash(t);
    p.Pad(organ, t, close, 60, 4, 84);
    p.Pad(choir, t, close, 64, 3, 82);
    p.Line(brass, t, "v92 C5h. Ab4q | Eb5h. C5q | D5w | B4h. rq |");
    // The root is struck on steps 0 and 8 and held a half bar each time.
    p.Bass(bass, t, close, "R-------R-------", 31, 90);
    p.Line(timpani, t, "v100 F2q rh. | Ab2q rh. | G2q rh. | rw |");
    // Two bars less a beat, so the roll stops one beat before the piece ends.
    p.Roll(timpani, t + p.Bars(2), p.Bars(2) - p.Beats(1), 43, 60, 50, 100);
    // Drums for only the first two bars of the close; the last two are left to the held chords.
    p.Beat(drums, t, 2, march);
    // The tempo steps down to 118 at the last bar and to 108 two beats later.
    p.Tempo(t + p.Bars(3), 118);
    p.Tempo(t + p.Bars(3) + p.Beats(2), 108);
    t += p.Bars(4);
    // 44 bars in all, ending on a bar line.
    return p.Finish(t);
}
