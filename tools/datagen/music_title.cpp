// The title and the difficulty select: an anthem in D minor and a calm
// waterside tune in G major.
#include "music_kit.h"

// Builds the title anthem one section at a time on a single Piece, with t holding the start of the
// next section. The sections run 4, 8, 8, 8, 8 and 4 bars, so Finish receives a 40-bar length.
std::vector<uint8_t> ComposeFoulAuthority() {
    Piece p("foul authority", 120, 4, 4, -1, true);
    MidiTrack& trumpet = p.Instrument("Trumpet", 0, gm::Trumpet, 100, 58, 50);
    MidiTrack& brass = p.Instrument("Brass", 1, gm::BrassSection, 84, 76, 50);
    MidiTrack& horns = p.Instrument("Horns", 2, gm::FrenchHorn, 96, 46, 60);
    MidiTrack& strings = p.Instrument("Strings", 3, gm::Strings, 88, 86, 60);
    MidiTrack& timpani = p.Instrument("Timpani", 4, gm::Timpani, 104, 64, 50);
    MidiTrack& bass = p.Instrument("Bass", 5, gm::PickBass, 100, 64, 20);
    MidiTrack& guitar = p.Instrument("Guitar", 6, gm::OverdrivenGuitar, 64, 36, 30);
    MidiTrack& choir = p.Instrument("Choir", 7, gm::ChoirAahs, 80, 64, 70);
    MidiTrack& drums = p.Drums("Drums", 110);

    // Each pattern row gives sixteen steps per '|'-separated bar. rock and ride share the snare on
    // steps 5 and 13, and differ in their kick figure and in closed hat against ride cymbal.
    const DrumPattern rock{{{drum::Kick, "X.....x.X.......|X.....x.X.....x."},
                            {drum::Snare, "....X.......X...|....X.......X..o"},
                            {drum::HatClosed, "x.o.x.o.x.o.x.o."}}};
    const DrumPattern ride{{{drum::Kick, "X.x.....X.x.....|X.x.....X.x...x."},
                            {drum::Snare, "....X.......X...|....X..o....X..."},
                            {drum::Ride, "x.o.x.o.x.o.x.o."}}};
    // The fill's kick sounds only on the first step, and its high tom and crash rows are all
    // rests, so the snare row carries the bar, rising to capitals in its last steps.
    const DrumPattern fill{{{drum::Kick, "X...............|"},
                            {drum::Snare, "x.o.x.o.xoxoXxXx"},
                            {drum::HighTom, "................"},
                            {drum::Crash, "................"}}};
    // tomFill steps down from high to mid to floor tom across its bar; it closes A' and the coda
    // in place of fill.
    const DrumPattern tomFill{{{drum::Kick, "X.......X...X.X."},
                               {drum::HighTom, "X.x.x.x........."},
                               {drum::MidTom, "........X.x....."},
                               {drum::FloorTom, "............X.XX"}}};
    // Every crash has the same length of 240 and level of 112. The lambda captures drums by
    // reference, so its notes go into the Piece's drum track.
    auto crash = [&](long at) { drums.Note(at, 240, drum::Crash, 112); };

    // Intro: the fanfare over a swelling string chord and a timpani roll.
    long t = 0;
    // Four chords for the four-bar intro; the horn line below also has four '|'-separated bars to
    // match.
    Progression intro = p.Chords("Dm Dm/C Bb A");
    p.Ramp(strings, 0, p.Bars(2), 11, 50, 127);
    p.Pad(strings, t, intro, 62, 4, 72);
    p.Bass(bass, t, intro, "R---------------", 33, 80);
    p.Line(horns, t, "v92 A3q. D4e D4q F4q | A4h. G4e F4e | Bb4q. A4e G4q D4q | E4h C#4h |");
    // The timpani rolls through bars 0 and 1, then plays written notes from bar 2; that line holds
    // the intro's remaining two bars.
    p.Roll(timpani, t, p.Bars(2), 38, 60, 40, 104);
    p.Line(timpani, t + p.Bars(2), "v100 Bb2q rq Bb2q rq | A2q rq A2e A2e A2q |");
    // The ride roll covers the same first two bars. The drums then get a crash at bar 2 and a
    // one-bar fill at bar 3, which leads into the crash that opens A.
    p.Roll(drums, t, p.Bars(2), drum::Ride, 60, 30, 80);
    crash(p.Bars(2));
    p.Beat(drums, t + p.Bars(3), 1, fill);
    t += p.Bars(4);

    // A: the anthem's melody, the band comes in.
    const char* melody =
        "v100 D5q. E5e F5q A5q | Bb5h. A5e G5e | A5q. G5e F5q C5q | E5h. C5q |"
        " D5q. E5e F5q A5q | D6h. C6e Bb5e | Bb5q. A5e G5q F5q | E5h A4h |";
    // Eight chords for eight bars; both this progression and the melody are reused unchanged in
    // A''.
    Progression a = p.Chords("Dm Bb F C Dm Bb Gm A");
    crash(t);
    p.Line(trumpet, t, melody);
    p.Pad(strings, t, a, 64, 4, 70);
    p.Stabs(brass, t, a, "X.....x.....x...", 58, 3, 80);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.5.", 33, 96);
    // Seven bars of groove plus a one-bar fill placed at bar 7 together cover the eight-bar
    // section. The coda uses the same split over four bars, with three plus one.
    p.Beat(drums, t, 7, rock);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': the melody again, strings with it, horns singing against it, and guitars.
    Progression a2 = p.Chords("Dm Bb F C Dm Bb Gm:2 A7:2 Dm");
    // a2Power follows a2 chord for chord, including the ':2' marks, so the guitar's stabs change
    // exactly where the bass does.
    Progression a2Power = p.Chords("D5 Bb5 F5 C5 D5 Bb5 G5:2 A5:2 D5");
    crash(t);
    // This trumpet line matches melody except in its last two bars. The strings double it with an
    // extra -12 argument.
    p.Line(trumpet, t,
           "v104 D5q. E5e F5q A5q | Bb5h. A5e G5e | A5q. G5e F5q C5q | E5h. C5q |"
           " D5q. E5e F5q A5q | D6h. C6e Bb5e | Bb5q. A5e G5q E5q | D5w |");
    p.Line(strings, t,
           "v84 D5q. E5e F5q A5q | Bb5h. A5e G5e | A5q. G5e F5q C5q | E5h. C5q |"
           " D5q. E5e F5q A5q | D6h. C6e Bb5e | Bb5q. A5e G5q E5q | D5w |",
           -12);
    p.Line(horns, t, "v88 A4w | Bb4w | A4h C5h | G4w | A4w | F4h Bb4h | Bb4h A4h | A4w |", -12);
    p.Stabs(guitar, t, a2Power, "x.x.x.x.x.x.x.x.", 50, 3, 88, 16, 0.6);
    p.Bass(bass, t, a2, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.5.a.", 33, 100);
    p.Beat(drums, t, 7, rock);
    // A' closes on the tom fill, where the other sections use fill.
    p.Beat(drums, t + p.Bars(7), 1, tomFill);
    t += p.Bars(8);

    // B: the lift into the major, strings running under a broader tune.
    Progression b = p.Chords("Bb C F Dm Gm C Bb A");
    crash(t);
    p.Line(trumpet, t,
           "v100 F5h D5h | E5h. G5q | A5q. Bb5e A5q F5q | D5h. A4q |"
           " Bb4q. C5e D5q G5q | E5q. F5e G5q C6q | D6h. C6q | A5h. rq |");
    p.Line(horns, t, "v84 D4w | E4w | F4w | F4w | D4w | E4w | F4w | E4h C#4h |");
    // The arpeggio pattern has sixteen characters, matching the 16 passed after it, as the Stabs
    // patterns do.
    p.Arpeggio(strings, t, b, "0.1.2.3.4.3.2.1.", 55, 70, 16, 0.8);
    p.Pad(brass, t, b, 60, 3, 60);
    p.Bass(bass, t, b, "R..R..R.R..R..5.", 33, 98);
    // B swaps the rock groove for ride and keeps fill for its last bar.
    p.Beat(drums, t, 7, ride);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A'': everything, with the choir and timpani.
    crash(t);
    p.Line(trumpet, t, melody);
    p.Line(strings, t, melody);
    p.Pad(choir, t, a, 62, 4, 78);
    p.Stabs(brass, t, a, "X.....x.....x.x.", 58, 3, 88);
    // The inline progression holds the power-chord names of a's eight chords, one per bar.
    p.Stabs(guitar, t, p.Chords("D5 Bb5 F5 C5 D5 Bb5 G5 A5"), "x.x.x.x.x.x.x.x.", 50, 3, 90, 16, 0.6);
    p.Bass(bass, t, a, "R.R.R.R.R.R.R.R.", 33, 100);
    // One timpani hit opens each bar on the root of that bar's chord in a (D, Bb, F, C, D, Bb, G,
    // A); the last bar repeats A four times.
    p.Line(timpani, t, "v104 D3q rh. | Bb2q rh. | F2q rh. | C3q rh. | D3q rh. | Bb2q rh. | G2q rh. | A2q A2q A2q A2q |");
    // Adds crashes at bars 0, 2, 4 and 6 of the section; bar 0 also gets the crash just above.
    for (int bar = 0; bar < 8; bar += 2) crash(t + p.Bars(bar));
    p.Beat(drums, t, 7, rock);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // Coda: a turn through Bb and C to the dominant, the drums breaking back to the intro.
    Progression coda = p.Chords("Bb C Bb:2 C:2 A");
    crash(t);
    p.Line(trumpet, t, "v104 D5h. F5q | E5h. G5q | F5q G5q A5q Bb5q | >A5h. rq |");
    p.Line(horns, t, "v90 F4w | G4w | F4h G4h | E4h. rq |");
    p.Pad(strings, t, coda, 62, 4, 78);
    p.Pad(choir, t, coda, 60, 3, 70);
    p.Stabs(brass, t, coda, "X.......X.......", 58, 3, 90, 16, 0.5);
    // The bass pattern spells four bars, and the last has only two roots under the trumpet's held
    // final note.
    p.Bass(bass, t, coda, "R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.R.|R.R.R.R.R.R.R.R.|R.......R.......", 33, 100);
    p.Line(timpani, t, "v100 Bb2q rh. | C3q rh. | Bb2q r C3q r | A2e A2e A2e A2e A2q r |");
    // Three bars of rock and the tom fill at bar 3 fill the four-bar coda; t then reaches 40 bars
    // for Finish.
    p.Beat(drums, t, 3, rock);
    p.Beat(drums, t + p.Bars(3), 1, tomFill);
    t += p.Bars(4);
    return p.Finish(t);
}

// Builds the difficulty-select tune the same way, with sections again totalling 40 bars (4 + 8 + 8
// + 8 + 8 + 4).
std::vector<uint8_t> ComposeVillageOfSeniorFisherman() {
    // Six-eight, a slow rocking boat.
    Piece p("village of senior fisherman", 96, 6, 8, 1, false);
    MidiTrack& flute = p.Instrument("Flute", 0, gm::Flute, 112, 56, 60);
    MidiTrack& oboe = p.Instrument("Oboe", 1, gm::Oboe, 100, 76, 60);
    MidiTrack& guitar = p.Instrument("Guitar", 2, gm::NylonGuitar, 116, 44, 50);
    MidiTrack& harp = p.Instrument("Harp", 3, gm::Harp, 78, 88, 60);
    MidiTrack& strings = p.Instrument("Strings", 4, gm::SlowStrings, 70, 64, 70);
    MidiTrack& bass = p.Instrument("Bass", 5, gm::AcousticBass, 110, 64, 30);
    MidiTrack& drums = p.Drums("Percussion", 80, 40);

    // Rows here have six steps per bar, matching the trailing 6. lilt's rows repeat over one, two
    // and four bars, so the whole lilt comes round every four bars.
    const DrumPattern shaker{{{drum::Shaker, "xooxoo"}}, 6};
    const DrumPattern lilt{{{drum::Shaker, "xooxoo"},
                            {drum::Kick, "o.....|o....g"},
                            {drum::SideStick, "...o..|...o.o"},
                            {drum::Triangle, "o.....|......|......|......"}},
                           6};
    const DrumPattern turn{{{drum::Shaker, "xooxoo"}, {drum::CongaHigh, "...oxo"}, {drum::CongaLow, "o....."}}, 6};

    // The guitar's six-step pick serves every section except B, which uses "024342".
    const char* pick = "034543";
    Progression a = p.Chords("G D/F# Em C G C D G");
    Progression b = p.Chords("C D Bm Em Am D7 G D");
    // tuneA is the shared first four bars. endA ends the phrase on G5, and endA2, used in A',
    // turns down to G4.
    const char* tuneA = "v92 B4q D5e G5q. | F#5q E5e D5q. | E5q G5e B5q A5e | G5q. E5q. |";
    const char* endA = " D5q B4e D5q G5e | E5q. C5e D5e E5e | F#5q A5e G5q F#5e | G5h. |";
    const char* endA2 = " D5q B4e D5q G5e | A5q. G5e E5e C5e | B4q D5e A4q F#4e | G4h. |";
    const char* tuneB = "v86 E5q. D5q C5e | D5q A4e F#4q. | F#4q B4e D5q F#5e | E5h. |"
                        " C5q. E5q A5e | F#5q E5e D5q C5e | B4q. D5q G5e | F#5q. A4q. |";

    // Intro: the guitar alone by the water.
    long t = 0;
    Progression intro = p.Chords("G Cadd9 G D");
    p.Arpeggio(guitar, t, intro, pick, 43, 80, 6, 1.6);
    p.Bass(bass, t, intro, "R-----", 36, 70, 6);
    // The shaker enters at bar 2 for two bars, completing the four-bar intro.
    p.Beat(drums, t + p.Bars(2), 2, shaker);
    t += p.Bars(4);

    // A: the flute's tune.
    p.Line(flute, t, std::string(tuneA).append(endA));
    p.Arpeggio(guitar, t, a, pick, 43, 84, 6, 1.6);
    p.Bass(bass, t, a, "R--5--", 36, 84, 6);
    p.Beat(drums, t, 8, lilt);
    t += p.Bars(8);

    // A': the oboe joins under it and the harp ripples.
    p.Line(flute, t, std::string(tuneA).append(endA2));
    p.Line(oboe, t, "v74 G4h. | A4h. | B4h. | C5q. G4q. | B4h. | C5h. | C5q. A4q. | B4h. |");
    p.Arpeggio(guitar, t, a, pick, 43, 80, 6, 1.6);
    // The harp pattern has twelve characters with 12 passed, as the guitar's six-character pick
    // goes with 6.
    p.Arpeggio(harp, t, a, "0.2.4.5.4.2.", 55, 60, 12, 2.0);
    p.Bass(bass, t, a, "R--5-3", 36, 84, 6);
    p.Beat(drums, t, 8, lilt);
    t += p.Bars(8);

    // B: the oboe takes the tune up the hill, the strings come in.
    p.Line(oboe, t, tuneB);
    p.Line(flute, t, "v70 G5h. | F#5h. | F#5h. | G5q. B5q. | A5h. | A5h. | G5h. | A5q. F#5q. |");
    p.Pad(strings, t, b, 62, 3, 58);
    p.Arpeggio(guitar, t, b, "024342", 43, 76, 6, 1.6);
    p.Bass(bass, t, b, "R--5--|R--R-5", 36, 84, 6);
    // lilt for seven bars, then turn for the eighth.
    p.Beat(drums, t, 7, lilt);
    p.Beat(drums, t + p.Bars(7), 1, turn);
    t += p.Bars(8);

    // A'': all together, flute and oboe in thirds.
    p.Line(flute, t, std::string(tuneA).append(endA));
    // The oboe shadows the flute's tuneA plus endA, mostly a third below; the first bar has G4 B4
    // D5 under B4 D5 G5.
    p.Line(oboe, t, "v72 G4q B4e D5q. | D5q C5e B4q. | B4q E5e G5q F#5e | E5q. C5q. |"
                    " B4q G4e B4q D5e | C5q. A4e B4e C5e | D5q F#5e E5q D5e | B4h. |");
    p.Pad(strings, t, a, 64, 3, 62);
    p.Arpeggio(guitar, t, a, pick, 43, 82, 6, 1.6);
    p.Arpeggio(harp, t, a, "0.2.4.5.4.2.", 55, 58, 12, 2.0);
    p.Bass(bass, t, a, "R--5--", 36, 88, 6);
    p.Beat(drums, t, 8, lilt);
    t += p.Bars(8);

    // Outro: long notes back down to the guitar of the start.
    Progression outro = p.Chords("G C G D");
    p.Line(flute, t, "v80 D5h. | E5h. | D5h. | F#5q. A4q. |");
    p.Pad(strings, t, outro, 62, 3, 54);
    p.Arpeggio(guitar, t, outro, pick, 43, 78, 6, 1.6);
    p.Bass(bass, t, outro, "R-----", 36, 76, 6);
    // The shaker plays all four outro bars, and t then totals 40 bars.
    p.Beat(drums, t, 4, shaker);
    t += p.Bars(4);
    return p.Finish(t);
}
