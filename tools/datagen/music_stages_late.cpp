// The last stages: the snowfield, the fortress walls, and the inner sanctum.
#include <string>

#include "music_kit.h"

std::vector<uint8_t> ComposePowderSnow() {
    // p is created first because every track below is obtained from it, and p.Finish closes the
    // piece at the end; each section adds all of its parts from the same starting tick t.
    Piece p("powder snow (trance remix)", 138, 4, 4, 3, true);
    MidiTrack& lead = p.Instrument("Saw lead", 0, gm::SawLead, 88, 60, 60, 50);
    MidiTrack& arp = p.Instrument("Arpeggio", 1, gm::SquareLead, 64, 84, 70, 20);
    MidiTrack& pad = p.Instrument("Pad", 2, gm::PolysynthPad, 74, 40, 80, 40);
    MidiTrack& bass = p.Instrument("Bass", 3, gm::SynthBass2, 100, 64, 10);
    MidiTrack& celesta = p.Instrument("Celesta", 4, gm::Celesta, 90, 72, 90);
    MidiTrack& choir = p.Instrument("Choir", 5, gm::ChoirPad, 76, 64, 90);
    MidiTrack& strings = p.Instrument("Strings", 6, gm::SynthStrings2, 70, 90, 70);
    MidiTrack& drums = p.Drums("Drums", 112, 30);

    // Each pattern row is a sixteen-character string, or several such segments joined by '|';
    // pulse uses single segments only.
    const DrumPattern pulse{{{drum::Kick, "X...X...X...X..."},
                             {drum::HatOpen, "..x...x...x...x."},
                             {drum::HatClosed, "g.g.g.g.g.g.g.g."}}};
    // drop adds a clap row and a denser hat row; its ride row has four segments, and only the
    // fourth holds hits, near its end.
    const DrumPattern drop{{{drum::Kick, "X...X...X...X..."},
                            {drum::Clap, "....X.......X..."},
                            {drum::HatOpen, "..x...x...x...x."},
                            {drum::HatClosed, "gogogogogogogogo"},
                            {drum::Ride, "................|................|................|............o.o."}}};
    const DrumPattern airy{{{drum::HatClosed, "g...g...g...g..."}, {drum::Shaker, "..o...o...o...o."}}};
    // Captures drums by reference and calls drums.Note with the fixed arguments 480, drum::Crash
    // and 112, so every section change gets the same hit.
    auto crash = [&](long at) { drums.Note(at, 480, drum::Crash, 112); };

    // Eight chords, matching the eight-bar sections that pass loop whole to Pad, Bass and
    // Arpeggio.
    Progression loop = p.Chords("F#m D A E F#m D A E");
    // The single grid shared by the Arpeggio calls on arp; the build section spells out the same
    // sixteen digits as a literal.
    const char* arpGrid = "0314031403140314";
    // Kept apart so the last drop can reuse these four bars after its own higher first half.
    const std::string dropSecondHalf = "v100 C#6e. C#6s B5e A5e rs A5s B5e C#6q | F#6e. E6s D6e C#6e re A5e D6q |"
                                       " E6e. C#6s A5e E6e re F#6e E6q | G#6q. F#6e E6e D6e C#6e B5e |";
    // The adjacent literals join first, and adding the std::string dropSecondHalf makes the sum a
    // std::string; the result has eight '|'-ended bars, matching the eight-bar drop sections.
    const std::string dropTune = "v100 C#6e. C#6s B5e A5e rs A5s B5e C#6q | D6e. C#6s A5e F#5e re F#5e A5q |"
                                 " E6e. C#6s A5e E5e re A5e C#6q | B5e. G#5s E5e B5e rs E6s D6e C#6e B5e | " +
                                 dropSecondHalf;

    // Intro: the pulse and the arpeggio, opening up over pad and strings; already
    // full enough to be heard over the first wave's gunfire.
    long t = 0;
    // Spans exactly p.Bars(8), the length of the intro, with its values going from 100 up to 127.
    p.Ramp(arp, t, p.Bars(8), 11, 100, 127);
    p.Arpeggio(arp, t, loop, arpGrid, 66, 104, 16, 0.5);
    p.Pad(pad, t, loop, 64, 4, 88);
    p.Pad(strings, t, loop, 57, 3, 88);
    // The intro bass is two four-bar calls over the first four chords of loop, the second starting
    // at t + p.Bars(4) with its last argument raised from 92 to 104.
    p.Bass(bass, t, p.Chords("F#m D A E"), "..R...R...R...R.", 30, 92);
    p.Bass(bass, t + p.Bars(4), p.Chords("F#m D A E"), "..R...R...R...R.", 30, 104);
    p.Beat(drums, t, 8, pulse);
    // Each section ends by adding its own length, so the breakdown starts at bar 8, the build at
    // 16, the drop at 20, the second drop at 28, the bridge at 36 and the last drop at 40.
    t += p.Bars(8);

    // Breakdown: no kick, the celesta's theme falling like snow over the
    // choir, the strings and held roots.
    crash(t);
    p.Line(celesta, t, "v112 C#6h A5h | D6h F#5h | E6h C#6h | B5h. G#5q | C#6h A5h | F#6h D6h | E6h A6h | G#6h. E6q |");
    p.Pad(pad, t, loop, 64, 4, 92);
    p.Pad(choir, t, loop, 62, 3, 90);
    p.Pad(strings, t, loop, 57, 3, 92);
    // Only one R in the row, at its start, where the other sections use four or eight.
    p.Bass(bass, t, loop, "R...............", 30, 104, 16, 0.95);
    p.Arpeggio(arp, t, loop, arpGrid, 66, 94, 16, 0.5);
    p.Beat(drums, t, 8, airy);
    t += p.Bars(8);

    // Build: a snare roll tightening, the lead's first notes.
    Progression build = p.Chords("D E F#m E");
    p.Ramp(pad, t, p.Bars(4), 11, 70, 127);
    p.Pad(pad, t, build, 64, 4, 78);
    p.Arpeggio(arp, t, build, "0314031403140314", 66, 76, 16, 0.5);
    // The three rolls are laid end to end over the four-bar build: bars 0 to 1, then bar 2, then
    // bar 3. The fifth argument halves from 120 to 60 to 30, and the last pair rises from 40–80 to
    // 80–100 to 100–124.
    p.Roll(drums, t, p.Bars(2), drum::Snare, 120, 40, 80);
    p.Roll(drums, t + p.Bars(2), p.Bars(1), drum::Snare, 60, 80, 100);
    p.Roll(drums, t + p.Bars(3), p.Bars(1), drum::Snare, 30, 100, 124);
    // Two bars of whole rests delay the lead, so its first notes fall in the build's third bar.
    p.Line(lead, t, "v80 rw | rw | C#6h B5h | G#5h. rq |");
    t += p.Bars(4);

    // Drop: the full tune.
    crash(t);
    p.Line(lead, t, dropTune);
    p.Pad(pad, t, loop, 64, 4, 70);
    p.Arpeggio(arp, t, loop, arpGrid, 66, 70, 16, 0.5);
    p.Bass(bass, t, loop, "..R...R...R...R.", 30, 100);
    p.Beat(drums, t, 8, drop);
    t += p.Bars(8);

    // Drop again: the choir and strings under it, the celesta an octave over.
    crash(t);
    p.Line(lead, t, dropTune);
    // The same string as the lead at the same tick, with a last argument of 12 applied to the
    // celesta copy.
    p.Line(celesta, t, dropTune, 12);
    p.Pad(choir, t, loop, 62, 3, 74);
    // Eight whole-note bars, one for each bar of the section.
    p.Line(strings, t, "v84 A5w | A5w | A5w | G#5w | A5w | A5w | C#6w | B5w |");
    p.Arpeggio(arp, t, loop, arpGrid, 66, 70, 16, 0.5);
    p.Bass(bass, t, loop, ".RR..RR..RR..RR.", 30, 98);
    p.Beat(drums, t, 8, drop);
    t += p.Bars(8);

    // Bridge: the kick drops out over new chords.
    Progression bridge = p.Chords("Bm D E E");
    p.Pad(pad, t, bridge, 64, 4, 80);
    p.Pad(choir, t, bridge, 60, 3, 70);
    p.Line(celesta, t, "v86 D6q F#6q B6q F#6q | A6q F#6q D6q A5q | B5q E6q G#6q B6q | G#6h E6h |");
    p.Arpeggio(arp, t, bridge, arpGrid, 66, 72, 16, 0.5);
    // The roll takes bar 3 of the bridge, which is why the airy beat below is given only three
    // bars.
    p.Roll(drums, t + p.Bars(3), p.Bars(1), drum::Snare, 60, 50, 120);
    p.Beat(drums, t, 3, airy);
    t += p.Bars(4);

    // Last drop: the tune higher and the strings running, then back to the pulse.
    crash(t);
    // A new four-bar first half; the leading space is part of the text passed to Line.
    p.Line(lead, t, " v104 F#6e. F#6s E6e C#6e rs C#6s E6e F#6q | F#6e. E6s D6e A5e re D6e F#6q |"
                    " E6e. C#6s A5e E6e re A6e G#6q | E6e. D6s C#6e B5e rs E6s D6e C#6e B5e |");
    // Starts four bars in, where the line above ends, so the two calls together fill the eight-bar
    // section.
    p.Line(lead, t + p.Bars(4), dropSecondHalf);
    p.Pad(pad, t, loop, 66, 4, 72);
    // The strings switch from pads to an arpeggio here, with a 0123 grid in place of arpGrid.
    p.Arpeggio(strings, t, loop, "0123012301230123", 54, 70, 16, 0.7);
    p.Arpeggio(arp, t, loop, arpGrid, 66, 70, 16, 0.5);
    p.Bass(bass, t, loop, "..R...R...R...R.", 30, 100);
    p.Beat(drums, t, 8, drop);
    t += p.Bars(8);
    // t is the sum of p.Bars over the 8, 8, 4, 8, 8, 4 and 8-bar sections, 48 bars in all.
    return p.Finish(t);
}

std::vector<uint8_t> ComposeLookForThePeace() {
    Piece p("look for the peace 2005", 150, 4, 4, 2, true);
    // The second arguments run from 0 to 6 with no repeats, one for each named instrument; the
    // drums get their own Drums call.
    MidiTrack& lead = p.Instrument("Lead guitar", 0, gm::DistortionGuitar, 84, 58, 50);
    MidiTrack& rhythm = p.Instrument("Rhythm guitar", 1, gm::OverdrivenGuitar, 72, 30, 30);
    MidiTrack& strings = p.Instrument("Strings", 2, gm::Strings, 84, 90, 60);
    MidiTrack& brass = p.Instrument("Brass", 3, gm::BrassSection, 86, 76, 50);
    MidiTrack& bass = p.Instrument("Bass", 4, gm::FingerBass, 104, 64, 20);
    MidiTrack& hits = p.Instrument("Hits", 5, gm::OrchestraHit, 80, 64, 60);
    MidiTrack& choir = p.Instrument("Choir", 6, gm::ChoirAahs, 74, 50, 80);
    MidiTrack& drums = p.Drums("Drums", 112);

    // The snare's second segment ends with an extra o hit that the first segment lacks.
    const DrumPattern verse{{{drum::Kick, "X.x...x.X.x...x."},
                             {drum::Snare, "....X.......X...|....X.......X..o"},
                             {drum::HatClosed, "x.x.x.x.x.x.x.x."}}};
    // The kick hits every other step, and its second segment closes with four hits in a row; the
    // china sounds only in the fourth segment.
    const DrumPattern charge{{{drum::Kick, "X.X.X.X.X.X.X.X.|X.X.X.X.X.X.XXXX"},
                              {drum::Snare, "....X.......X..."},
                              {drum::Ride, "x.x.x.x.x.x.x.x."},
                              {drum::China, "................|................|................|............x..."}}};
    // Played only as a single bar, at the end of the intro or of a section.
    const DrumPattern fill{{{drum::Kick, "X.....X........."},
                            {drum::Snare, "x.x.xxx........."},
                            {drum::HighTom, "........xx......"},
                            {drum::MidTom, "..........xx...."},
                            {drum::FloorTom, "............xxXX"}}};
    const DrumPattern breakBeat{{{drum::Kick, "X.....X...X.....|X.....X...X..XXX"},
                                 {drum::Snare, "....X..o.o..X...|....X..o.o..XxXx"},
                                 {drum::HatClosed, "x.x.x.x.xxx.x.x."}}};
    // Same shape as the other pieces' crash lambda, but with 240 as the second argument to
    // drums.Note.
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 112); };

    // a and aPower share roots chord for chord, so strings and bass on a move with the rhythm
    // guitar on aPower.
    Progression a = p.Chords("Bm G A F# Bm G A F#");
    Progression aPower = p.Chords("B5 G5 A5 F#5 B5 G5 A5 F#5");
    const char* tuneA = "v100 F#5q. E5e D5q C#5q | D5e E5e B4q. rs B4s D5e E5e | E5q. F#5e G5q A5q | A#5h F#5h |"
                        " F#5q. E5e D5q F#5q | B5q. A5e G5q D5q | E5e F#5e G5e A5e G5q E5q | F#5w |";
    // tuneC has only seven bars; each chorus copies it into a std::string and appends its own
    // eighth bar, which leaves tuneC unchanged for later use.
    const char* tuneC = "v104 B5h. D6q | C#6h. E6q | D6q. C#6e B5q F#5q | B5h F#5h |"
                        " G5q. A5e B5q D6q | E6q. D6e C#6q A5q | A#5h. C#6q |";
    // cPower follows c, with the slash chord Bm/A matched by A5.
    Progression c = p.Chords("G A Bm Bm/A G A F# F#");
    Progression cPower = p.Chords("G5 A5 B5 A5 G5 A5 F#5 F#5");

    // Intro: strings racing, orchestra hits on the off-beats.
    long t = 0;
    Progression intro = p.Chords("Bm Bm G F#");
    p.Arpeggio(strings, t, intro, "0101010101010101", 59, 82, 16, 0.7);
    // Four bars of parenthesised note groups, filling the four-bar intro.
    p.Line(hits, t, "v96 (B3D4F#4)q rh. | rq rq re (B3D4F#4)e rq | (G3B3D4)q rh. | (F#3A#3C#4)q (F#3A#3C#4)q (F#3A#3C#4)q rq |");
    p.Bass(bass, t, intro, "R.R.R.R.R.R.R.R.", 35, 96);
    // A floor tom roll for bars 0 to 2, then the one-bar fill in bar 3, together matching the
    // intro's p.Bars(4).
    p.Roll(drums, t, p.Bars(3), drum::FloorTom, 240, 60, 100);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A: the guitar's tune over the push of the band.
    crash(t);
    p.Line(lead, t, tuneA);
    p.Stabs(rhythm, t, aPower, "x.x.x.x.x.x.x.x.", 50, 3, 90, 16, 0.5);
    p.Arpeggio(strings, t, a, "0101010101010101", 59, 70, 16, 0.7);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 35, 100);
    // Seven bars of verse plus the fill at bar 7 make up the eight-bar section; later sections
    // repeat this split.
    p.Beat(drums, t, 7, verse);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the tension climbs, brass stabs under it.
    Progression b = p.Chords("Em F#m G A Em F#m G A");
    crash(t);
    p.Line(lead, t, "v96 G5q. F#5e E5q B4q | C#5q. D5e E5h | D5q. E5e F#5q G5q | A5h E5h |"
                    " G5q. F#5e E5q G5q | A5q. G5e F#5h | B5q. A5e G5q F#5q | E5h C#5h |");
    p.Stabs(brass, t, b, "X.....x.....x...", 60, 3, 86, 16, 0.5);
    p.Pad(choir, t, b, 62, 3, 66);
    p.Stabs(rhythm, t, p.Chords("E5 F#5 G5 A5 E5 F#5 G5 A5"), "x...x...x...x.x.", 50, 3, 86, 16, 0.5);
    p.Bass(bass, t, b, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.a.", 35, 100);
    p.Beat(drums, t, 7, verse);
    // A one-bar snare roll takes the fill's place in bar 7.
    p.Roll(drums, t + p.Bars(7), p.Bars(1), drum::Snare, 60, 60, 120);
    t += p.Bars(8);

    // C: the heroic chorus, double kick.
    crash(t);
    p.Line(lead, t, std::string(tuneC).append(" F#6w |"));
    p.Line(brass, t, "v90 D5w | E5w | F#5w | F#5w | D5w | E5w | F#5w | F#5w |");
    p.Arpeggio(strings, t, c, "0123012301230123", 59, 74, 16, 0.7);
    p.Stabs(rhythm, t, cPower, "x.x.x.x.x.x.x.x.", 50, 3, 92, 16, 0.6);
    p.Bass(bass, t, c, "R.R.R.R.R.R.R.R.", 35, 102);
    // Crashes on bars 0, 2, 4 and 6; bar 0 falls on the same tick as the crash called just before.
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    p.Beat(drums, t, 8, charge);
    t += p.Bars(8);

    // Break: the drums alone with the bass, hits on the turn.
    Progression brk = p.Chords("Bm Bm G F#");
    p.Bass(bass, t, brk, "R..R..R...R.R...", 35, 100);
    // The hits wait until bar 3, the last of the four-bar break.
    p.Line(hits, t + p.Bars(3), "v100 (F#3A#3C#4)q (F#3A#3C#4)q (F#3A#3C#4)q (F#3A#3C#4)q |");
    p.Beat(drums, t, 4, breakBeat);
    t += p.Bars(4);

    // A': the tune again, the strings in octaves with it.
    crash(t);
    p.Line(lead, t, tuneA);
    p.Line(strings, t, tuneA, -12);
    p.Pad(choir, t, a, 62, 3, 60);
    p.Stabs(rhythm, t, aPower, "x.x.x.x.x.x.x.x.", 50, 3, 90, 16, 0.5);
    p.Stabs(brass, t, a, "..........X.X...", 60, 3, 80, 16, 0.5);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 35, 100);
    p.Beat(drums, t, 7, verse);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // C': the chorus to its end, turning back to the intro's B minor.
    crash(t);
    p.Line(lead, t, std::string(tuneC).append(" A#5q C#6q E6q F#6q |"));
    // The brass takes tuneC with no appended bar, so its line covers only the first seven of the
    // eight bars.
    p.Line(brass, t, tuneC, -12);
    p.Pad(choir, t, c, 64, 4, 72);
    p.Arpeggio(strings, t, c, "0123012301230123", 59, 74, 16, 0.7);
    p.Stabs(rhythm, t, cPower, "x.x.x.x.x.x.x.x.", 50, 3, 92, 16, 0.6);
    p.Bass(bass, t, c, "R.R.R.R.R.R.R.R.", 35, 102);
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    // Seven bars of charge and a closing fill, where the first chorus ran charge for all eight.
    p.Beat(drums, t, 7, charge);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);
    // t is the sum of the 4, 8, 8, 8, 4, 8 and 8-bar sections, 48 bars.
    return p.Finish(t);
}

std::vector<uint8_t> ComposeControlledSociety() {
    Piece p("controlled society", 112, 4, 4, -4, true);
    MidiTrack& horn = p.Instrument("Horn", 0, gm::FrenchHorn, 104, 56, 70);
    MidiTrack& seq = p.Instrument("Sequence", 1, gm::SynthBass1, 96, 64, 20);
    MidiTrack& bells = p.Instrument("Bells", 2, gm::TubularBells, 82, 90, 80);
    MidiTrack& cellos = p.Instrument("Low strings", 3, gm::Cello, 90, 40, 50);
    MidiTrack& choir = p.Instrument("Choir", 4, gm::ChoirPad, 80, 64, 90);
    MidiTrack& harpsichord = p.Instrument("Harpsichord", 5, gm::Harpsichord, 70, 84, 50);
    MidiTrack& brass = p.Instrument("Synth brass", 6, gm::SynthBrass2, 78, 70, 50);
    MidiTrack& drums = p.Drums("Drums", 110, 40);

    // heavy's two kick segments differ only at their last step, and the cowbell sounds only in the
    // second segment.
    const DrumPattern heavy{{{drum::Kick, "X.....X...X.....|X.....X...X...X."},
                             {drum::Snare, "........X......."},
                             {drum::HatClosed, "x.x.x.x.x.x.x.x."},
                             {drum::Cowbell, "................|..............o."}}};
    // The kick hits steps 0, 3, 6, 8, 11 and 14, and the second segment ends in three straight
    // hits.
    const DrumPattern machine{{{drum::Kick, "X..X..X.X..X..X.|X..X..X.X..X.XXX"},
                               {drum::Snare, "....X.......X..."},
                               {drum::HatClosed, "xxoxxxoxxxoxxxox"},
                               {drum::LowTom, "..............x."}}};
    const DrumPattern fill{{{drum::Kick, "X.......X......."},
                            {drum::Snare, "....X...x.x.xxxx"},
                            {drum::FloorTom, "..x...x.....XXXX"}}};
    // Despite its name, this lambda plays drum::China, not drum::Crash.
    auto crash = [&](long at) { drums.Note(at, 480, drum::China, 104); };

    Progression a = p.Chords("Fm Gb/F Fm Eb Db Eb C C");
    // One row shared by every Bass call on seq in every section; only the progression and the last
    // argument change.
    const char* sequence = "RRR.RR8.RRR.R5R8";
    // Eight bars, reused as is in A and A', and by the brass in A'' with a last argument of 12.
    const char* tune = "v100 F4h. Ab4q | Gb4h F4h | C5q. Db5e C5q Ab4q | Bb4w | Ab4h. F4q | G4h Bb4h | C5q. Bb4e G4h | E4w |";

    // Intro: the sequence and the bells of the capital.
    long t = 0;
    Progression intro = p.Chords("Fm Gb/F Fm C");
    p.Bass(seq, t, intro, sequence, 29, 90);
    p.Line(bells, t, "v96 F5h C5h | Gb5h F5h | Ab5h C5h | E5w |");
    p.Pad(choir, t, intro, 60, 3, 60);
    // The drums enter only in bar 2 of the intro: one bar of heavy, then one bar of fill.
    p.Beat(drums, t + p.Bars(2), 1, heavy);
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A: the horn's slow tune over the machine.
    crash(t);
    p.Line(horn, t, tune);
    p.Bass(seq, t, a, sequence, 29, 96);
    p.Stabs(cellos, t, a, "X.....x.....x...", 48, 2, 90, 16, 0.4);
    p.Pad(choir, t, a, 62, 3, 62);
    p.Beat(drums, t, 7, heavy);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': the harpsichord turning against it.
    crash(t);
    p.Line(horn, t, tune);
    // The grid climbs from 0 to 4 and falls back, twice within sixteen characters; the last
    // section reuses it.
    p.Arpeggio(harpsichord, t, a, "0123432101234321", 65, 80, 16, 0.7);
    p.Bass(seq, t, a, sequence, 29, 96);
    p.Stabs(cellos, t, a, "X.....x.....x...", 48, 2, 90, 16, 0.4);
    p.Beat(drums, t, 7, heavy);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the choir chants, the brass presses.
    Progression b = p.Chords("Db Eb Fm Fm Bbm Db C C");
    crash(t);
    // The choir track, given pads elsewhere, carries a written line here.
    p.Line(choir, t, "v100 Ab4h. Bb4q | C5h. Bb4q | Ab4h G4h | F4w | F4h. Gb4q | Ab4h. F4q | G4h E4h | G4w |");
    p.Stabs(brass, t, b, "X..X..X.........|X..X..X...X.X...", 58, 3, 86, 16, 0.45);
    p.Bass(seq, t, b, sequence, 29, 96);
    // The bells sound only in alternate bars, each whole note followed by a whole rest.
    p.Line(bells, t, "v86 Ab5w | rw | C6w | rw | Bb5w | rw | E5w | rw |");
    p.Beat(drums, t, 7, machine);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // Break: only the machine, then the bells.
    Progression brk = p.Chords("Fm Fm Gb/F C");
    p.Bass(seq, t, brk, sequence, 29, 90);
    p.Beat(drums, t, 4, machine);
    // The bells take the last two of the break's four bars.
    p.Line(bells, t + p.Bars(2), "v90 Gb5h F5h | E5h C5h |");
    t += p.Bars(4);

    // A'': everything, the brass with the horn.
    crash(t);
    p.Line(horn, t, tune);
    p.Line(brass, t, tune, 12);
    p.Arpeggio(harpsichord, t, a, "0123432101234321", 65, 76, 16, 0.7);
    p.Pad(choir, t, a, 64, 4, 72);
    p.Stabs(cellos, t, a, "X.....x.....x...", 48, 2, 94, 16, 0.4);
    p.Bass(seq, t, a, sequence, 29, 98);
    p.Beat(drums, t, 7, machine);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);
    // t now covers the 4-bar intro and break plus four 8-bar sections, 40 bars.
    return p.Finish(t);
}
