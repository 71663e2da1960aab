// The boss pieces: the stage bosses' alarm, the two forms of the final boss,
// and the extra boss.
#include <string>

#include "music_kit.h"

// Each compose function builds one Piece, lays its parts section by section from a running tick t,
// and returns the bytes from Finish. Every velocity passes through the Piece's jitter, which is
// seeded from the title string, so renaming a piece or inserting a part changes the dynamics of
// every later note.
std::vector<uint8_t> ComposeEmergency() {
    // The arguments are 172 beats per minute, 4/4, and a key signature of two flats in minor,
    // which is G minor under MIDI's convention that negative counts are flats.
    Piece p("emergency", 172, 4, 4, -2, true);
    // After the program come volume, pan, reverb and chorus, all written as controller values at
    // tick 0. Each part needs its own channel because these controllers act on a whole channel.
    MidiTrack& lead = p.Instrument("Lead", 0, gm::CharangLead, 90, 60, 40, 30);
    MidiTrack& strings = p.Instrument("Strings", 1, gm::Strings, 86, 88, 50);
    MidiTrack& brass = p.Instrument("Brass", 2, gm::BrassSection, 88, 42, 50);
    MidiTrack& bass = p.Instrument("Bass", 3, gm::SynthBass1, 104, 64, 10);
    MidiTrack& timpani = p.Instrument("Timpani", 4, gm::Timpani, 100, 64, 50);
    MidiTrack& hits = p.Instrument("Hits", 5, gm::OrchestraHit, 82, 64, 50);
    MidiTrack& guitar = p.Instrument("Guitar", 6, gm::DistortionGuitar, 66, 24, 30);
    // Drums goes to the kit's drum channel with centred pan and no chorus, so only its volume and
    // reverb are set here.
    MidiTrack& drums = p.Drums("Drums", 114, 30);

    // Each row loops through its own cells, and '|' is only a visual divider. The 32-cell snare
    // row therefore repeats half as often as the 16-cell rows, and its closing "xx" pickup sounds
    // only on every second pass. Beat strikes 'X' at 116, 'x' at 96 and 'o' at 70, before jitter.
    const DrumPattern run{{{drum::Kick, "X.x...x.X.x...x."},
                           {drum::Snare, "....X.......X...|....X.......X.xx"},
                           {drum::HatClosed, "xoxoxoxoxoxoxoxo"}}};
    // The 32-cell crash row gives one crash on the first step of every second pass. These crashes
    // come on top of the explicit crash() calls.
    const DrumPattern alarm{{{drum::Kick, "X.X.X.X.X.X.X.X."},
                             {drum::Snare, "....X.......X...|....X..x....X.xx"},
                             {drum::Ride, "x.x.x.x.x.x.x.x."},
                             {drum::Crash, "X...............|................"}}};
    // Each section plays its groove for all but one bar and then plays this once, so the last bar
    // of a section is a tom fill.
    const DrumPattern fill{{{drum::Kick, "X.......X......."},
                            {drum::Snare, "xxxxxxxx........"},
                            {drum::HighTom, "........xx......"},
                            {drum::MidTom, "..........xx...."},
                            {drum::FloorTom, "............XXXX"}}};
    // Crashes written straight through Note bypass Jitter, so they always land at 114. The 240 is
    // their length in ticks.
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 114); };

    // "Cm:2 D:2" last two beats each and share one bar. With six one-bar chords and the final D,
    // the progression runs eight bars, matching tune.
    Progression a = p.Chords("Gm Eb F D Gm Eb Cm:2 D:2 D");
    // Line faults whenever a '|' falls off a bar line, so every bar here must total four beats.
    // Eight eighths make four beats, and so does "q. e q q".
    const char* tune = "v100 G5e A5e Bb5e D6e C6e Bb5e A5e G5e | Bb5q. G5e Eb5q G5q | A5e Bb5e C6e F6e Eb6e D6e C6e A5e |"
                       " F#5h D5h | G5e A5e Bb5e D6e G6e F6e D6e Bb5e | C6q. Bb5e G5q Eb5q |"
                       " Eb6e D6e C6e Bb5e A5e G5e F#5e A5e | F#5w |";
    // broad is also eight bars. The brass use it in B and C, and the lead takes it an octave up in
    // C.
    const char* broad = "v104 Eb5h G5h | F#5h A5h | Bb5h D6h | G5w | C6h Eb6h | D6h. C6q | Bb5h G5h | A5h F#5h |";
    Progression b = p.Chords("Cm D Gm Eb Cm D Eb D");

    // Intro: the alarm: strings racing, hits and timpani.
    long t = 0;
    // With floor 55 (G3), Arpeggio's ladder for Gm or Eb starts G3, Bb3, so "0101…" alternates
    // those two keys. For D it starts A3, D4.
    Progression intro = p.Chords("Gm Gm Eb D");
    p.Arpeggio(strings, t, intro, "0101010101010101", 55, 84, 16, 0.7);
    // A parenthesised group sounds all its keys at once for the duration written after ')'.
    p.Line(hits, t, "v100 (G3Bb3D4)q rq rq (G3Bb3D4)q | rq (G3Bb3D4)q rh | (Eb3G3Bb3)q rq rq (Eb3G3Bb3)q | (D3F#3A3)q (D3F#3A3)q (D3F#3A3)q (D3F#3A3)q |");
    // The timpani copy the hits' rhythm bar for bar, with each chord's root an octave below the
    // lowest hit note.
    p.Line(timpani, t, "v104 G2q rq rq G2q | rq G2q rh | Eb2q rq rq Eb2q | D2q D2q D2q D2q |");
    // Floor 31 is G1. Each R plays the chord's bass at or above it: G1 (31) for Gm, Eb2 (39) for
    // Eb and D2 (38) for D.
    p.Bass(bass, t, intro, "R.R.R.R.R.R.R.R.", 31, 98);
    // t is advanced only after the fill is placed, so both Beat calls count their offsets from the
    // start of the section.
    p.Beat(drums, t, 3, run);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A: the lead's running tune.
    crash(t);
    p.Line(lead, t, tune);
    p.Arpeggio(strings, t, a, "0101010101010101", 55, 74, 16, 0.7);
    // With centre 58 (Bb3) and three voices, Voicing picks G3 Bb3 D4 for Gm. Gate 0.4 cuts each
    // stab to 40% of the steps it holds.
    p.Stabs(brass, t, a, "X.....X.....X...", 58, 3, 84, 16, 0.4);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 31, 100);
    p.Beat(drums, t, 7, run);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': guitars and the strings on the tune an octave down.
    crash(t);
    p.Line(lead, t, tune);
    // A transpose of -12 is added to every key, so the strings play the lead's notes an octave
    // below it.
    p.Line(strings, t, tune, -12);
    // A "5" chord has only a root and a fifth, so a three-voice stab doubles one of them an octave
    // apart.
    p.Stabs(guitar, t, p.Chords("G5 Eb5 F5 D5 G5 Eb5 C5:2 D5:2 D5"), "x.x.x.x.x.x.x.x.", 50, 3, 92, 16, 0.5);
    // 'a' plays a semitone under the next chord's bass, found from floor 31. Where the next chord
    // is F (41), it plays E2 (40). After the last span it wraps round to the first chord, Gm.
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.a.", 31, 100);
    p.Beat(drums, t, 7, run);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the brass in long notes, the drums pounding.
    crash(t);
    p.Line(brass, t, broad);
    // "0123" climbs the first four rungs of the ladder from G3. For Cm these are G3, C4, Eb4, G4.
    p.Arpeggio(strings, t, b, "0123012301230123", 55, 76, 16, 0.7);
    p.Stabs(guitar, t, p.Chords("C5 D5 G5 Eb5 C5 D5 Eb5 D5"), "x.x.x.x.x.x.x.x.", 50, 3, 88, 16, 0.5);
    // Each "q rh." is one beat plus three, so every bar totals four beats and Line's bar-line
    // check passes.
    p.Line(timpani, t, "v100 C3q rh. | D3q rh. | G2q rh. | Eb2q rh. | C3q rh. | D3q rh. | Eb2q rh. | D2q D2q D2q D2q |");
    p.Bass(bass, t, b, "R.R.R.R.R.R.R.R.", 31, 102);
    // All eight bars use the groove and no fill follows, so the section runs straight into the
    // break.
    p.Beat(drums, t, 8, alarm);
    t += p.Bars(8);

    // Break: the drums alone, hits on the turn.
    Progression brk = p.Chords("Gm Gm Eb D");
    p.Bass(bass, t, brk, "R..R..R.R..R..R.", 31, 100);
    // The hits start two bars in, so they fall on brk's Eb and D.
    p.Line(hits, t + p.Bars(2), "v100 (Eb3G3Bb3)q rq (Eb3G3Bb3)q rq | (D3F#3A3)e (D3F#3A3)e rq (D3F#3A3)q rq |");
    p.Beat(drums, t, 3, run);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A'': the tune with brass stabs and guitars together.
    crash(t);
    p.Line(lead, t, tune);
    // The extra X near the end of the grid adds a fourth brass stab to each pass, off the beat.
    p.Stabs(brass, t, a, "X.....X.....X.X.", 58, 3, 88, 16, 0.4);
    p.Stabs(guitar, t, p.Chords("G5 Eb5 F5 D5 G5 Eb5 C5:2 D5:2 D5"), "x.x.x.x.x.x.x.x.", 50, 3, 92, 16, 0.5);
    // Floor 67 starts this ladder at G4, an octave above the A section's arpeggio.
    p.Arpeggio(strings, t, a, "0101010101010101", 67, 72, 16, 0.7);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 31, 100);
    p.Beat(drums, t, 7, run);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // C: the long notes again over everything, then round to the alarm.
    crash(t);
    p.Line(brass, t, broad);
    // With +12 the lead plays broad an octave above the brass.
    p.Line(lead, t, broad, 12);
    p.Arpeggio(strings, t, b, "0123012301230123", 55, 78, 16, 0.7);
    // A single 'X' in sixteen cells gives one stab per pass of the grid.
    p.Stabs(hits, t, b, "X...............", 58, 3, 80, 16, 0.5);
    p.Bass(bass, t, b, "R.R.R.R.R.R.R.R.", 31, 102);
    p.Beat(drums, t, 7, alarm);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);
    // The sections sum to 4+8+8+8+4+8+8 = 48 bars, so Finish's bar-line check holds.
    return p.Finish(t);
}

std::vector<uint8_t> ComposeUndergroundChurch() {
    // The arguments are 108 beats per minute, 4/4, and four sharps in minor, which is C# minor.
    Piece p("underground church", 108, 4, 4, 4, true);
    MidiTrack& organ = p.Instrument("Organ", 0, gm::ChurchOrgan, 86, 64, 90);
    MidiTrack& choir = p.Instrument("Choir", 1, gm::ChoirAahs, 94, 50, 90);
    MidiTrack& trombones = p.Instrument("Trombones", 2, gm::Trombone, 98, 74, 70);
    MidiTrack& tuba = p.Instrument("Tuba", 3, gm::Tuba, 96, 60, 60);
    MidiTrack& timpani = p.Instrument("Timpani", 4, gm::Timpani, 104, 64, 70);
    MidiTrack& bells = p.Instrument("Bells", 5, gm::TubularBells, 80, 96, 90);
    MidiTrack& strings = p.Instrument("Strings", 6, gm::TremoloStrings, 80, 84, 70);
    MidiTrack& drums = p.Drums("Drums", 104, 60);

    // Because the kick row has 32 cells, its extra kick near the end of the row sounds only on
    // every second pass.
    const DrumPattern doom{{{drum::Kick, "X.......X.......|X.......X...X..."},
                            {drum::Snare, "........X......."},
                            {drum::Ride, "x...x...x...x..."}}};
    const DrumPattern march{{{drum::Kick, "X.....X.X.......|X.....X.X...X.X."},
                             {drum::Snare, "....X.......X...|....X.......X.oo"},
                             {drum::FloorTom, "..x.....x.x....."},
                             {drum::Ride, "x.x.x.x.x.x.x.x."}}};
    const DrumPattern fill{{{drum::Kick, "X.......X......."},
                            {drum::LowTom, "x.x.x.x........."},
                            {drum::FloorTom, "........x.x.XXXX"}}};
    // At 480 ticks these crashes are twice the length of those in the other 172 bpm piece.
    auto crash = [&](long at) { drums.Note(at, 480, drum::Crash, 108); };

    Progression a = p.Chords("C#m A F#m G# C#m A F#m G#7");
    // In an Arpeggio grid the digits 5 down to 2 walk down the ladder. From floor 56 (G#3), C#m
    // gives the ladder G#3 C#4 E4 G#4 C#5 E5, so each group of four steps plays E5, C#5, G#4, E4.
    const char* cascade = "5432543254325432";
    // B#3 is read as B (11) raised to 12 in octave 3, giving key 60, the same key as C4.
    const char* tune = "v100 C#4h. E4q | E4h A3h | F#3q. G#3e A3q C#4q | B#3w | C#4h. G#4q | A4h. E4q |"
                       " F#4q. E4e D#4q C#4q | B#3h G#3h |";

    // Intro: the organ alone, its cascades falling into the dark.
    long t = 0;
    Progression intro = p.Chords("C#m C#m A G#");
    // Gate 0.95 holds each note almost up to the next step.
    p.Arpeggio(organ, t, intro, cascade, 56, 84, 16, 0.95);
    // HeldSteps counts the fifteen '-' cells after the R, so the tuba's root lasts the whole
    // 16-cell grid. Floor 25 is C#1.
    p.Bass(tuba, t, intro, "R---------------", 25, 80);
    // Key 44 (G#2) is struck every 60 ticks across the fourth bar, with velocity rising from 40 to
    // 100 plus jitter.
    p.Roll(timpani, t + p.Bars(3), p.Bars(1), 44, 60, 40, 100);
    t += p.Bars(4);

    // A: the trombones' theme, the choir holding chords above.
    crash(t);
    p.Line(trombones, t, tune);
    p.Arpeggio(organ, t, a, cascade, 56, 76, 16, 0.95);
    // Pad holds a three-voice chord centred near E4 (64) for the full span of each chord, with no
    // gate.
    p.Pad(choir, t, a, 64, 3, 70);
    p.Bass(tuba, t, a, "R-------R-------", 25, 90);
    p.Line(timpani, t, "v100 C#3q rh. | A2q rh. | F#2q rh. | G#2q rh. | C#3q rh. | A2q rh. | F#2q rh. | G#2q G#2q G#2q G#2q |");
    p.Beat(drums, t, 7, doom);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': the choir sings the theme, the trombones chord under it.
    crash(t);
    p.Line(choir, t, tune, 12);
    // Centre 52 (E3) puts the trombone chords an octave under the choir's pad in A.
    p.Pad(trombones, t, a, 52, 3, 82);
    p.Arpeggio(organ, t, a, cascade, 56, 76, 16, 0.95);
    p.Pad(strings, t, a, 68, 3, 62);
    // Each R is held through the three '-' after it, giving four evenly spaced roots per pass of
    // the grid.
    p.Bass(tuba, t, a, "R---R---R---R---", 25, 92);
    p.Beat(drums, t, 7, march);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: a glimpse of E major, grand and brief.
    Progression b = p.Chords("A B G#m C#m A B G#7 G#7");
    crash(t);
    // Each bar totals four beats; "q. e q q" counts as 1.5+0.5+1+1.
    p.Line(trombones, t, "v104 E4h. F#4q | G#4h. D#4q | D#4q. E4e F#4q G#4q | E4w | C#4h. E4q | F#4h. D#4q | B#3q. C#4e D#4q F#4q | G#4w |");
    p.Line(bells, t, "v84 E5w | D#5w | D#5w | C#5w | C#5w | D#5w | B#4w | G#4w |");
    p.Pad(choir, t, b, 66, 4, 80);
    p.Arpeggio(organ, t, b, "0123432101234321", 56, 78, 16, 0.95);
    // '5' adds Chord::Interval(5) to the root. For B the root from floor 25 is B1 (35), so the 5
    // is F#2 (42).
    p.Bass(tuba, t, b, "R-------R---5---", 25, 94);
    p.Beat(drums, t, 7, march);
    // A timpani roll takes the place of a drum fill in the last bar of B.
    p.Roll(timpani, t + p.Bars(7), p.Bars(1), 44, 60, 50, 110);
    t += p.Bars(8);

    // A'': all of it: the choir and trombones together, bells on each phrase.
    crash(t);
    p.Line(trombones, t, tune);
    p.Line(choir, t, tune, 12);
    // The whole-bar rests clear Line's sounding notes, so each bell strikes anew at the start of
    // its own bar.
    p.Line(bells, t, "v90 C#5w | rw | rw | B#4w | C#5w | rw | rw | G#4w |");
    p.Arpeggio(organ, t, a, cascade, 56, 80, 16, 0.95);
    p.Pad(strings, t, a, 68, 3, 66);
    p.Bass(tuba, t, a, "R---R---R---R---", 25, 94);
    p.Line(timpani, t, "v104 C#3q rq C#3q rq | A2q rh. | F#2q rh. | G#2q rh. | C#3q rq C#3q rq | A2q rh. | F#2q rh. | G#2q G#2q G#2e G#2e G#2q |");
    // This adds crashes at the starts of bars 0 and 4 of the section.
    for (int bar = 0; bar < 8; bar += 4) crash(t + p.Bars(bar));
    p.Beat(drums, t, 7, march);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);
    // The sections sum to 4+8+8+8+8 = 36 bars.
    return p.Finish(t);
}

std::vector<uint8_t> ComposeLostShrine() {
    // The arguments are 160 beats per minute, 4/4, and six flats in minor, which is Eb minor.
    Piece p("lost shrine (battle mix)", 160, 4, 4, -6, true);
    MidiTrack& choir = p.Instrument("Choir", 0, gm::ChoirAahs, 100, 56, 80);
    MidiTrack& strings = p.Instrument("Tremolo strings", 1, gm::TremoloStrings, 84, 88, 60);
    MidiTrack& brass = p.Instrument("Brass", 2, gm::BrassSection, 92, 40, 60);
    MidiTrack& guitar = p.Instrument("Guitar", 3, gm::DistortionGuitar, 70, 28, 30);
    MidiTrack& timpani = p.Instrument("Timpani", 4, gm::Timpani, 104, 64, 60);
    MidiTrack& bass = p.Instrument("Bass", 5, gm::PickBass, 104, 64, 20);
    MidiTrack& piano = p.Instrument("Piano", 6, gm::AcousticGrand, 86, 72, 50);
    MidiTrack& taiko = p.Instrument("Taiko", 7, gm::TaikoDrum, 100, 64, 60);
    MidiTrack& bells = p.Instrument("Bells", 8, gm::TubularBells, 76, 100, 80);
    MidiTrack& drums = p.Drums("Drums", 112, 40);

    const DrumPattern battle{{{drum::Kick, "X.X...X.X.X...X.|X.X...X.X.X.X.X."},
                              {drum::Snare, "....X.......X...|....X.......X.xx"},
                              {drum::HatClosed, "x.x.x.x.x.x.x.x."}}};
    // The kick row strikes every step of the bar.
    const DrumPattern storm{{{drum::Kick, "XXXXXXXXXXXXXXXX"},
                             {drum::Snare, "....X.......X..."},
                             {drum::China, "x...x...x...x..."}}};
    const DrumPattern fill{{{drum::Kick, "X..............."},
                            {drum::Snare, "x.x.x.x.xxxx...."},
                            {drum::FloorTom, "............XXXX"}}};
    auto crash = [&](long at) { drums.Note(at, 480, drum::Crash, 112); };

    Progression a = p.Chords("Ebm Cb Db Bb Ebm Cb Db Bb");
    // These are the power-chord forms of a, used for the guitar stabs. They keep the same spans,
    // so the guitar chords change together with a.
    Progression aPower = p.Chords("Eb5 Cb5 Db5 Bb5 Eb5 Cb5 Db5 Bb5");
    const char* tune = "v104 Eb5h. Gb5q | Gb5q. F5e Eb5h | F5h. Ab5q | D5w | Eb5h. Gb5q | Bb5q. Ab5e Gb5h | F5q Gb5q Ab5q F5q | D5h Bb4h |";
    const char* brassTune = "v100 Eb5q. Gb5e F5q Eb5q | F5q. Ab5e Gb5h | Gb5q. Bb5e Ab5q Gb5q | Eb5w |"
                            " Eb5q F5q Gb5q Ab5q | F5h D5h | Eb5q. Gb5e Eb5q Cb5q | D5w |";
    Progression b = p.Chords("Cb Db Ebm Ebm Ab Bb Cb Bb");

    // Intro: taiko and trembling strings.
    long t = 0;
    Progression intro = p.Chords("Ebm Ebm Cb Bb");
    p.Pad(strings, t, intro, 58, 4, 80);
    p.Line(taiko, t, "v110 Eb2q rq Eb2e Eb2e rq | Eb2q rq Eb2e Eb2e Eb2q | Eb2q rq Eb2e Eb2e rq | Eb2e Eb2e Eb2e Eb2e Eb2q Eb2q |");
    p.Bass(bass, t, intro, "R...R...R...R.R.", 27, 90);
    // Cb2 is read as C lowered to -1 in octave 2, giving key 35, the same key as B1.
    p.Line(piano, t, "v100 Eb2e Eb2e Eb3q rh | Eb2e Eb2e Eb3q rh | Cb2e Cb2e Cb3q rh | Bb1e Bb1e Bb2q Bb1q Bb2q |");
    t += p.Bars(4);

    // A: the choir's theme over the battle.
    crash(t);
    p.Line(choir, t, tune);
    p.Pad(strings, t, a, 60, 4, 72);
    // The power chords voiced near centre 48 (C3) stay under the choir.
    p.Stabs(guitar, t, aPower, "x.x.x.x.x.x.x.x.", 48, 3, 90, 16, 0.5);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 27, 100);
    p.Beat(drums, t, 7, battle);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the brass answers, the piano hammering.
    crash(t);
    p.Line(brass, t, brassTune);
    p.Pad(choir, t, b, 62, 3, 72);
    p.Stabs(piano, t, b, "X.x.X.x.X.x.X.x.", 50, 3, 84, 16, 0.4);
    p.Bass(bass, t, b, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.a.", 27, 100);
    // B2 and Cb3 are both key 47, so the timpani's B2 sounds the root of the Cb chord.
    p.Line(timpani, t, "v100 B2q rh. | Db3q rh. | Eb2q rh. | Eb2q rh. | Ab2q rh. | Bb2q rh. | B2q rh. | Bb2q Bb2q Bb2q Bb2q |");
    p.Beat(drums, t, 7, battle);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': choir and brass together, the guitars driving.
    crash(t);
    p.Line(choir, t, tune);
    p.Line(brass, t, tune, -12);
    p.Stabs(guitar, t, aPower, "x.x.x.x.x.x.x.x.", 48, 3, 92, 16, 0.5);
    // This ladder starts at floor 63 (Eb4).
    p.Arpeggio(strings, t, a, "0123012301230123", 63, 74, 16, 0.7);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 27, 100);
    p.Beat(drums, t, 7, storm);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // C: the shrine's bells over running strings, in the subdominant.
    Progression c = p.Chords("Abm Ebm Cb Bb Abm Ebm Cb Bb");
    crash(t);
    p.Line(bells, t, "v92 Eb5h Cb5h | Bb4h Gb4h | Eb5h Gb5h | F5w | Eb5h Cb5h | Bb4h Gb4h | Cb5h Eb5h | D5w |");
    p.Arpeggio(strings, t, c, "0123432101234321", 58, 80, 16, 0.7);
    p.Pad(choir, t, c, 60, 3, 66);
    p.Bass(bass, t, c, "R..R..R.R..R..R.", 27, 98);
    p.Line(taiko, t, "v100 Eb2q rh. | Eb2q rh. | Eb2q rh. | Eb2q Eb2q Eb2q Eb2q | Eb2q rh. | Eb2q rh. | Eb2q rh. | Eb2e Eb2e Eb2e Eb2e Eb2q Eb2q |");
    // All eight bars are groove with no fill, so the break follows straight on.
    p.Beat(drums, t, 8, battle);
    t += p.Bars(8);

    // Break: taiko, timpani and the bass, no melody.
    Progression brk = p.Chords("Ebm Ebm Cb Bb");
    // The first three bars of the break have no Beat call, so only the taiko, timpani and bass
    // sound until the fill.
    p.Bass(bass, t, brk, "R.....R.....R...", 27, 100);
    p.Line(taiko, t, "v110 Eb2e Eb2e rq Eb2e Eb2e rq | Eb2e Eb2e rq Eb2e Eb2e Eb2q | Eb2e Eb2e rq Eb2e Eb2e rq | Eb2e Eb2e Eb2e Eb2e Eb2e Eb2e Eb2e Eb2e |");
    p.Line(timpani, t, "v100 Eb2q rh. | Eb2q rh. | B2q rh. | Bb2q Bb2q Bb2q Bb2q |");
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A'': the whole battle, the theme an octave higher in the brass.
    crash(t);
    p.Line(choir, t, tune);
    // With no transpose, the brass now play the tune at the choir's pitch, twelve keys above their
    // line in A'.
    p.Line(brass, t, tune);
    p.Pad(strings, t, a, 64, 4, 76);
    p.Stabs(guitar, t, aPower, "x.x.x.x.x.x.x.x.", 48, 3, 92, 16, 0.5);
    p.Stabs(piano, t, a, "X.x.X.x.X.x.X.x.", 50, 3, 80, 16, 0.4);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 27, 100);
    // This puts a crash on the first tick of every second bar of the section.
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    p.Beat(drums, t, 7, storm);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);
    // The sections sum to 4+8+8+8+8+4+8 = 48 bars.
    return p.Finish(t);
}

std::vector<uint8_t> ComposePresentiment() {
    // Starts slow and hushed; the tempo doubles when the boss shows its hand.
    Piece p("presentiment", 84, 4, 4, 0, true);
    MidiTrack& musicBox = p.Instrument("Music box", 0, gm::MusicBox, 96, 70, 100);
    MidiTrack& pad = p.Instrument("Bowed pad", 1, gm::BowedPad, 80, 50, 100);
    MidiTrack& goblins = p.Instrument("Goblins", 2, gm::GoblinsFx, 60, 90, 100);
    MidiTrack& lead = p.Instrument("Lead", 3, gm::BassLead, 90, 60, 40);
    MidiTrack& strings = p.Instrument("Strings", 4, gm::Strings, 84, 86, 60);
    MidiTrack& harpsichord = p.Instrument("Harpsichord", 5, gm::Harpsichord, 74, 30, 40);
    MidiTrack& bass = p.Instrument("Bass", 6, gm::SynthBass2, 100, 64, 20);
    MidiTrack& choir = p.Instrument("Choir", 7, gm::ChoirAahs, 84, 64, 80);
    MidiTrack& hits = p.Instrument("Hits", 8, gm::OrchestraHit, 80, 64, 60);
    MidiTrack& cymbal = p.Instrument("Reverse cymbal", 10, gm::ReverseCymbal, 80, 64, 60);
    MidiTrack& drums = p.Drums("Drums", 112, 40);

    // Eerie: a music box that is not quite in tune with itself, and a heartbeat.
    long t = 0;
    // A slash bass only changes chord.bass, which only Bass reads. Pad voices the chord's own
    // tones, so the A under Fm and Eb is not sounded here.
    Progression eerie = p.Chords("Am Fm/A Am Eb/A Am Fm/A Dm/A E");
    p.Line(musicBox, t, "v90 E5h. rq | Eb5h C5h | A4h. B4q | Bb4w | E5q. F5e E5q Eb5q | C5w | D5h F5h | G#4h B4h |");
    p.Pad(pad, t, eerie, 60, 3, 70);
    // The goblins sound only twice, in bars 2 and 4; every other bar is a whole rest.
    p.Line(goblins, t, "v70 rw | A3w | rw | Eb3w | rw | rw | rw | rw |");
    // Only the first four cells sound: a kick at 116 and a softer one at 70. The rest of each pass
    // is silent.
    const DrumPattern heartbeat{{{drum::Kick, "X..o............"}}};
    p.Beat(drums, t, 7, heartbeat);
    // The reverse cymbal fills the section's last bar, under the snare roll that follows.
    p.Line(cymbal, t + p.Bars(7), "v100 C5w |");
    // The snare is struck every 40 ticks over the last two beats of the bar, rising from 40 to
    // 110.
    p.Roll(drums, t + p.Bars(7) + p.Beats(2), p.Beats(2), drum::Snare, 40, 40, 110);
    t += p.Bars(8);

    // Frantic.
    p.Tempo(t, 176);
    const DrumPattern frantic{{{drum::Kick, "X.x.X.x.X.x.X.x."},
                               {drum::Snare, "....X.......X...|....X.......X.xx"},
                               {drum::HatClosed, "xoxoxoxoxoxoxoxo"}}};
    const DrumPattern blast{{{drum::Kick, "XxXxXxXxXxXxXxXx"},
                             {drum::Snare, "x.x.x.x.x.x.x.x."},
                             {drum::Ride, "x.x.x.x.x.x.x.x."}}};
    // The 8 after the rows is this pattern's steps per bar, so each 8-cell row fills exactly one
    // bar in eighth-note steps.
    const DrumPattern fill{{{drum::Kick, "X......."},
                            {drum::Snare, "xxxx...."},
                            {drum::HighTom, "....xx.."},
                            {drum::FloorTom, "......XX"}},
                           8};
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 112); };

    Progression a = p.Chords("Am F Dm E Am F Bb E");
    const char* tune = "v100 A5e B5e C6e E6e D6e C6e B5e G#5e | A5q. C6e F6q E6q | D6e E6e F6e A6e G#6e F6e E6e D6e |"
                       " E6h G#5h | A5e C6e E6e A6e G#6e E6e C6e A5e | F6q. E6e D6q C6q |"
                       " Bb5e C6e D6e F6e E6e D6e C6e Bb5e | G#5h B5h |";

    crash(t);
    p.Line(lead, t, tune);
    p.Arpeggio(harpsichord, t, a, "0123432101234321", 57, 80, 16, 0.7);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 33, 100);
    p.Beat(drums, t, 7, frantic);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    crash(t);
    p.Line(lead, t, tune);
    p.Line(strings, t, tune, -12);
    p.Pad(choir, t, a, 62, 3, 70);
    p.Arpeggio(harpsichord, t, a, "0123432101234321", 57, 76, 16, 0.7);
    // Each '8' plays the root an octave up, alternating with the R notes.
    p.Bass(bass, t, a, "R.8.R.8.R.8.R.8.", 33, 100);
    p.Beat(drums, t, 7, frantic);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the choir and hits lurch through the chords.
    Progression b = p.Chords("Dm E Am F Dm E F E");
    crash(t);
    p.Line(choir, t, "v100 F5h A5h | G#5h B5h | A5h E5h | F5h C6h | D6h A5h | B5h G#5h | A5h C6h | B5h G#5h |");
    p.Stabs(hits, t, b, "X.....X.....X...", 58, 3, 86, 16, 0.4);
    p.Arpeggio(strings, t, b, "0101010101010101", 57, 80, 16, 0.7);
    p.Bass(bass, t, b, "R.R.R.R.R.R.R.R.", 33, 100);
    p.Beat(drums, t, 7, blast);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A'': the tune in octaves with everything.
    crash(t);
    p.Line(lead, t, tune);
    p.Line(strings, t, tune);
    p.Line(musicBox, t, tune);
    p.Pad(choir, t, a, 62, 4, 76);
    // The six-argument call takes Stabs' default step count and gate.
    p.Stabs(hits, t, a, "X...............", 58, 3, 80);
    p.Bass(bass, t, a, "R.8.R.8.R.8.R.8.", 33, 100);
    p.Beat(drums, t, 7, blast);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // The last turn: a crash of chords, then back to the hush.
    Progression close = p.Chords("Am F Bb E E E E E");
    crash(t);
    // With 16 steps per bar, each '|' row here is one bar and nothing repeats. The hits play three
    // stabs a bar for three bars, stab every other step in bar 4, strike once in bar 5, and then
    // stop.
    p.Stabs(hits, t, close, "X.....X.....X...|X.....X.....X...|X.....X.....X...|X.X.X.X.X.X.X.X.|X...............|................|................|................", 58, 3, 90, 16, 0.4);
    p.Pad(choir, t, close, 62, 4, 80);
    p.Arpeggio(harpsichord, t, close, "0123432101234321", 57, 78, 16, 0.7);
    p.Bass(bass, t, close, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.R.|R---------------|................|................|................", 33, 100);
    p.Beat(drums, t, 4, frantic);
    crash(t + p.Bars(4));
    // Controller 11 (expression) on the choir falls from 127 to 0 over the last three bars. The
    // tick-0 value Instrument wrote is what brings the choir back on a replay.
    p.Ramp(choir, t + p.Bars(5), p.Bars(3), 11, 127, 0);
    p.Ramp(pad, t + p.Bars(4), p.Bars(4), 11, 0, 100);
    p.Pad(pad, t + p.Bars(4), p.Chords("E*4"), 60, 3, 60);
    t += p.Bars(8);
    // The sections sum to 8+8+8+8+8+8 = 48 bars.
    return p.Finish(t);
}
