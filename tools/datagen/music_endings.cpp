// The pieces around the end of play: the ending, the stage-clear phrase and
// the piano that plays when a continue is refused.
#include <string>

#include "music_kit.h"

std::vector<uint8_t> ComposeOutsideOfWall() {
    // The arguments are 88 beats per minute, 4/4, one flat, and major, which is F major.
    Piece p("outside of wall", 88, 4, 4, -1, false);
    MidiTrack& piano = p.Instrument("Piano", 0, gm::AcousticGrand, 120, 58, 60);
    MidiTrack& strings = p.Instrument("Strings", 1, gm::SlowStrings, 80, 80, 80);
    MidiTrack& horn = p.Instrument("Horn", 2, gm::FrenchHorn, 92, 44, 70);
    MidiTrack& guitar = p.Instrument("Guitar", 3, gm::SteelGuitar, 70, 30, 50);
    MidiTrack& bass = p.Instrument("Bass", 4, gm::FretlessBass, 92, 64, 40);
    MidiTrack& flute = p.Instrument("Flute", 5, gm::Flute, 90, 72, 70);
    MidiTrack& harp = p.Instrument("Harp", 6, gm::Harp, 70, 96, 70);
    MidiTrack& drums = p.Drums("Drums", 84, 50);

    const DrumPattern soft{{{drum::Kick, "X.......x.......|X.......x.....o."},
                            {drum::SideStick, "....x.......x..."},
                            {drum::Ride, "o.o.o.o.o.o.o.o."}}};
    const DrumPattern open{{{drum::Kick, "X.......x.x.....|X.......x.....o."},
                            {drum::Snare, "....x.......x..."},
                            {drum::Ride, "x.o.x.o.x.o.x.o."},
                            {drum::Tambourine, "....o.......o..."}}};
    const DrumPattern fill{{{drum::Kick, "X..............."},
                            {drum::Snare, "........o.o.x.xx"},
                            {drum::MidTom, "....o.o........."}}};

    const char* tune = "v104 A4q. C5e F5q E5q | E5q. D5e C5h | D5q. E5e F5q A5q | G5h. F5q |"
                       " F5q. G5e A5q C6q | Bb5q. A5e G5h | F5q. E5e D5q F5q | E5h. C5q |";
    Progression a = p.Chords("F C/E Dm Bb F C Bb C");

    // Intro: piano and strings, the gate open.
    long t = 0;
    Progression intro = p.Chords("Bb C F F");
    // Gate 1.8 lets each note ring past the next step. From floor 53 (F3), the Bb ladder is F3 Bb3
    // D4 F4 Bb4 D5, so "0124" plays F3, Bb3, D4, Bb4.
    p.Arpeggio(piano, t, intro, "0124542102124542", 53, 70, 16, 1.8);
    p.Pad(strings, t, intro, 62, 4, 62);
    p.Bass(bass, t, intro, "R---------------", 29, 80);
    // Eight sixteenths and a half rest fill exactly the last bar of the intro.
    p.Line(harp, t + p.Bars(3), "v70 F4s A4s C5s F5s A5s C6s F6s A6s rh |");
    t += p.Bars(4);

    // A: the piano's tune.
    p.Line(piano, t, tune);
    // The '.' cells are skipped, so notes fall on every second step. Floor 41 (F2) keeps this
    // accompaniment below the tune on the same piano track.
    p.Arpeggio(piano, t, a, "0.2.4.2.0.2.4.2.", 41, 58, 16, 1.6);
    p.Pad(strings, t, a, 60, 3, 58);
    p.Bass(bass, t, a, "R-------5-------", 29, 84);
    // The drums come in halfway through A, for three bars, before the one-bar fill.
    p.Beat(drums, t + p.Bars(4), 3, soft);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // B: the horn, over strummed guitar, under open sky.
    Progression b = p.Chords("Bb C Am Dm Gm C F F");
    p.Line(horn, t, "v96 D5h. C5q | E5h. G4q | C5q. D5e E5q A4q | A4h. F4q | Bb4q. C5e D5q G4q | G4h. E4q | F4q. G4e A4q C5q | C5w |");
    // Gate 1.0 makes each strum last exactly the steps it holds.
    p.Stabs(guitar, t, b, "x..x..x.x.x.x...", 55, 4, 78, 16, 1.0);
    p.Pad(strings, t, b, 64, 4, 64);
    p.Arpeggio(harp, t, b, "0123432101234321", 60, 56, 16, 1.5);
    // '3' adds Chord::Interval(3). For Am the root from floor 29 is A1 (33), and the minor third
    // gives C2 (36).
    p.Bass(bass, t, b, "R-----5-R---3---", 29, 88);
    p.Beat(drums, t, 7, open);
    p.Beat(drums, t + p.Bars(7), 1, fill);
    t += p.Bars(8);

    // A': the flute sings the tune, the low strings an octave under it.
    p.Line(flute, t, tune);
    p.Line(strings, t, tune, -12);
    p.Line(horn, t, "v80 F4w | E4w | F4w | F4w | A4w | G4w | F4w | G4w |");
    p.Stabs(guitar, t, a, "x..x..x.x.x.x...", 55, 4, 74, 16, 1.0);
    p.Arpeggio(piano, t, a, "0124542102124542", 53, 64, 16, 1.6);
    p.Bass(bass, t, a, "R-----5-R---3---", 29, 88);
    // The open groove runs all eight bars with no fill before the outro.
    p.Beat(drums, t, 8, open);
    t += p.Bars(8);

    // Outro: slowing into the intro's chords.
    Progression outro = p.Chords("Bb C Dm C");
    p.Line(piano, t, "v86 D5h. F5q | E5h. G5q | F5h. A5q | G5w |");
    p.Arpeggio(piano, t, outro, "0.2.4.2.0.2.4.2.", 41, 58, 16, 1.6);
    p.Pad(strings, t, outro, 62, 4, 62);
    p.Bass(bass, t, outro, "R---------------", 29, 82);
    p.Beat(drums, t, 3, soft);
    t += p.Bars(4);
    // The sections sum to 4+8+8+8+4 = 32 bars.
    return p.Finish(t);
}

std::vector<uint8_t> ComposeMeSleeping() {
    // Played once after a stage: a rising phrase and a ringing chord.
    Piece p("me-sleeping", 120, 4, 4, -3, false);
    MidiTrack& trumpet = p.Instrument("Trumpet", 0, gm::Trumpet, 104, 60, 60);
    MidiTrack& brass = p.Instrument("Brass", 1, gm::BrassSection, 90, 44, 60);
    MidiTrack& strings = p.Instrument("Strings", 2, gm::Strings, 86, 84, 70);
    MidiTrack& harp = p.Instrument("Harp", 3, gm::Harp, 80, 96, 70);
    MidiTrack& glock = p.Instrument("Glockenspiel", 4, gm::Glockenspiel, 76, 72, 70);
    MidiTrack& timpani = p.Instrument("Timpani", 5, gm::Timpani, 100, 64, 60);
    MidiTrack& bass = p.Instrument("Bass", 6, gm::Contrabass, 96, 64, 50);
    MidiTrack& drums = p.Drums("Drums", 104, 50);

    // Four two-beat chords fill two bars and the final Eb adds a third, so chords lasts three
    // bars.
    Progression chords = p.Chords("Eb:2 Ab:2 Fm:2 Bb:2 Eb");
    const char* phrase = "v104 Bb4e Eb5e G5e Bb5e C6q. Ab5e | Ab5e G5e F5e Ab5e D6q. Bb5e | Eb6w |";
    p.Line(trumpet, 0, phrase);
    p.Line(glock, 0, phrase);
    // The last row's single X is held through fifteen '-' cells at gate 0.8 under the final chord.
    p.Stabs(brass, 0, chords, "X...x...X...x...|X...x...X...x...|X---------------", 58, 4, 88, 16, 0.8);
    p.Pad(strings, 0, chords, 62, 4, 80);
    // The run starts halfway through the second bar, so it leads straight into the chord at bar 3.
    p.Line(harp, p.Bars(1) + p.Beats(2), "v80 Bb3s D4s F4s Bb4s D5s F5s Bb5s D6s |");
    p.Line(harp, p.Bars(2), "v86 (Eb3G3Bb3Eb4G4)w |");
    p.Bass(bass, 0, chords, "R...R...R...R...|R...R...R...R...|R---------------", 27, 90);
    // The timpani roll on key 46 (Bb2), the snare roll and the harp run all cover the same two
    // beats.
    p.Roll(timpani, p.Bars(1) + p.Beats(2), p.Beats(2), 46, 40, 50, 100);
    p.Line(timpani, p.Bars(2), "v110 Eb2h rh |");
    p.Roll(drums, p.Bars(1) + p.Beats(2), p.Beats(2), drum::Snare, 40, 50, 100);
    drums.Note(0, 240, drum::Crash, 90);
    drums.Note(p.Bars(2), 480, drum::Crash, 116);
    drums.Note(p.Bars(2), 240, drum::Kick, 110);
    // A beat more than the phrase, so the last chord is heard out before it stops.
    return p.Finish(p.Bars(3) + p.Bars(1));
}

std::vector<uint8_t> ComposeRecapture() {
    // Piano alone, slow: the two hands on their own channels.
    Piece p("recapture (piano solo remix)", 66, 4, 4, -5, true);
    // Both hands use the same program on channels 0 and 1, so each hand keeps its own volume and
    // pan.
    MidiTrack& right = p.Instrument("Piano right hand", 0, gm::AcousticGrand, 127, 70, 70);
    MidiTrack& left = p.Instrument("Piano left hand", 1, gm::AcousticGrand, 120, 54, 70);

    const char* tuneA = "v108 F5q. Db5e Bb4h | Bb4q. Db5e Gb5h | F5q. Eb5e Db5q Ab4q | Eb5h C5h |"
                        " Db5q. C5e Bb4q F5q | Gb5h. F5e Eb5e | Eb5q. F5e Gb5q Bb4q | A4h. C5q |";
    const char* tuneB = "v114 Db5q. Eb5e F5q Gb5q | Eb5h. C5q | F5q. Ab5e C6q Ab5q | F5w |"
                        " Gb5q. F5e Eb5q Db5q | C5q. Db5e Eb5q Ab5q | A5h. G5e F5e | C5h A4h |";
    Progression a = p.Chords("Bbm Gb Db Ab Bbm Gb Ebm F");
    Progression b = p.Chords("Gb Ab Fm Bbm Gb Ab F F");

    long t = 0;
    p.Line(right, t, tuneA);
    // With eight steps per bar and gate 2.0, each eighth rings into the next one. From floor 34
    // (Bb1), the Bbm ladder is Bb1 Db2 F2 Bb2 Db3.
    p.Arpeggio(left, t, a, "01234321", 34, 84, 8, 2.0);
    t += p.Bars(8);

    p.Line(right, t, tuneB);
    p.Arpeggio(left, t, b, "01234321", 34, 88, 8, 2.0);
    t += p.Bars(8);

    // The tune again, high and thin, the left hand only holding the chords.
    p.Line(right, t, tuneA, 12);
    // This second Line on the same track also starts at t, so its quiet held Bb4 and A4 sound
    // under the raised tune from bar 5.
    p.Line(right, t, "v76 rw | rw | rw | rw | Bb4w | Bb4w | Bb4w | A4w |");
    // Each digit is held through three '-' cells, giving one chord tone per beat.
    p.Arpeggio(left, t, a, "0---2---3---2---", 34, 80, 16, 1.0);
    t += p.Bars(8);
    // The three sections sum to 24 bars.
    return p.Finish(t);
}
