// The game's sound effects, one recipe per slot that has a file (the files
// and tiers are the game's table, runtime/sound_table.h). How often a
// sound plays sets its length: a shot restarts every third frame (51 ms), the
// small explosion every second frame of a death sequence, the siren every
// 60 frames, the lives bonus every 50.
#include <cstdio>

#include "datagen.h"
#include "explosion_sounds.h"
#include "runtime/sound_table.h"
#include "sound_kit.h"

namespace {

// Loudest 100 ms of every effect, before its own offset: low enough that a
// fight's effects sum with the music well under full scale.
constexpr double kEffectLoudnessDb = -19.0;
constexpr double kPeakCeilingDb = -1.0;

// A brass voice for fanfares: two slightly detuned saws, the filter opening with
// the attack, vibrato coming in late.
void AddBrass(Samples& out, double start, double note, double length, double gain) {
    Oscillator a{Wave::Saw}, b{Wave::Saw};
    b.phase = 0.37;
    Filter tone;
    double hz = NoteHz(note);
    AddAt(out, start, length, [&](double t) {
        double vibrato = 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * LinSweep(t, 0.0, 1.0, 0.3);
        double env = AttackHoldRelease(t, 0.012, length - 0.06, 0.06) * (0.75 + 0.25 * std::exp(-t / 0.08));
        double cutoff = hz * (1.5 + 5.0 * std::exp(-t / 0.12));
        double v = a.Next(hz * vibrato) + b.Next(hz * vibrato * 1.004);
        return gain * 0.5 * env * tone.Low(v, cutoff, 0.8);
    });
}

// Score item: a tiny two-note glint, short because items are collected by the dozen.
Samples RenderScoreItem() {
    Samples s;
    AddBell(s, 0.000, NoteHz(96), 0.060, 0.7, 0.030);
    AddBell(s, 0.028, NoteHz(103), 0.085, 0.6, 0.030);
    return s;
}

// A volley's sound, twenty a second for the whole game: a soft puff of
// noise kept low (a band under 1 kHz, then a steep low-pass, so next to
// nothing reaches the 1-4 kHz the ear is keenest in) over a short sine
// thud that gives it a little pitch. Both rise over a couple of
// milliseconds and are gone well before the next shot restarts it.
struct ShotSound {
    double length;
    uint32_t seed;
    double bandHz, bandQ, topHz, noiseGain, noiseAttack, noiseTau;
    double thudFrom, thudTo, thudSweep, thudGain, thudAttack, thudTau;
};

Samples RenderShot(const ShotSound& r) {
    Samples s;
    NoiseSource noise(r.seed);
    Filter band, top, steeper;
    Oscillator thud{Wave::Sine};
    AddAt(s, 0.0, r.length, [&](double t) {
        double n = steeper.Low(top.Low(band.Band(noise.Next(), r.bandHz, r.bandQ), r.topHz, 0.6), r.topHz, 0.6);
        double v = r.noiseGain * n * AttackDecay(t, r.noiseAttack, r.noiseTau);
        v += r.thudGain * thud.Next(ExpSweep(t, r.thudFrom, r.thudTo, r.thudSweep)) * AttackDecay(t, r.thudAttack, r.thudTau);
        return v;
    });
    return s;
}

// FORMATION volley: the wider, lower puff of the two.
Samples RenderFormationShot() {
    return RenderShot({0.044, 202, 420.0, 0.8, 850.0, 1.6, 0.0025, 0.011, 190.0, 120.0, 0.03, 0.35, 0.003, 0.012});
}

// Power or bomb item: a rising four-note arpeggio.
Samples RenderPowerUp() {
    Samples s;
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        AddNote(s, 0.05 * i, NoteHz(notes[i]), 0.20, 0.45, Wave::Square, 5.0, 0.07);
        AddBell(s, 0.05 * i, NoteHz(notes[i] + 12), 0.12, 0.25, 0.04);
    }
    AddBell(s, 0.20, NoteHz(103), 0.16, 0.3, 0.06);
    return s;
}

// WARNING siren: one second of two-tone wail, sounding again every 60 frames;
// it starts low and ends low so one cycle runs into the next.
Samples RenderWarning() {
    Samples s;
    Oscillator lead{Wave::Square}, body{Wave::Saw}, sub{Wave::Sine};
    Filter tone;
    AddAt(s, 0.0, 1.0, [&](double t) {
        double hz;
        if (t < 0.12) hz = ExpSweep(t, 600.0, 900.0, 0.12);
        else if (t < 0.45) hz = 900.0;
        else if (t < 0.57) hz = ExpSweep(t - 0.45, 900.0, 600.0, 0.12);
        else hz = 600.0;
        hz *= 1.0 + 0.012 * std::sin(kTwoPi * 7.0 * t);
        double v = 0.5 * lead.Next(hz) + 0.4 * body.Next(hz * 1.003) + 0.5 * sub.Next(hz * 0.5);
        return 0.6 * tone.Low(v, 2800.0, 0.9) * AttackHoldRelease(t, 0.015, 0.95, 0.05);
    });
    return s;
}

// Extra life: a short fanfare, three pickups and a held major chord.
Samples RenderExtend() {
    Samples s;
    for (int i = 0; i < 3; ++i) AddBrass(s, 0.1 * i, 79, 0.09, 0.5);
    for (double note : {72.0, 84.0, 88.0, 91.0}) AddBrass(s, 0.30, note, 0.90, note == 72.0 ? 0.3 : 0.4);
    AddBell(s, 0.30, NoteHz(96), 0.50, 0.35, 0.12);
    AddBell(s, 0.38, NoteHz(100), 0.50, 0.3, 0.12);
    AddBell(s, 0.46, NoteHz(103), 0.60, 0.3, 0.15);
    return s;
}

// Menu cursor: a dry tick.
Samples RenderCursor() {
    Samples s;
    NoiseSource noise(808);
    Oscillator tick{Wave::Sine}, body{Wave::Triangle};
    Filter click;
    AddAt(s, 0.0, 0.045, [&](double t) {
        double v = 0.7 * tick.Next(ExpSweep(t, 2600.0, 1800.0, 0.02)) * AttackDecay(t, 0.001, 0.009);
        v += 0.3 * body.Next(1300.0) * AttackDecay(t, 0.001, 0.012);
        v += 0.4 * click.Band(noise.Next(), 5000.0, 1.2) * AttackDecay(t, 0.0005, 0.003);
        return v;
    });
    return s;
}

// Menu choice: a bright strummed major chord.
Samples RenderDecide() {
    Samples s;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        AddBell(s, 0.012 * i, NoteHz(notes[i]), 0.40, 0.45, 0.12);
        AddNote(s, 0.012 * i, NoteHz(notes[i]), 0.36, 0.25, Wave::Triangle, 3.0, 0.12);
    }
    return s;
}

// Bomb missile launch, every third frame for the whole sweep: a short airy whoosh.
Samples RenderBombLaunch() {
    Samples s;
    NoiseSource noise(1313);
    Filter hiss, soft;
    Oscillator kick{Wave::Sine};
    AddAt(s, 0.0, 0.048, [&](double t) {
        double n = soft.Low(hiss.Band(noise.Next(), ExpSweep(t, 1200.0, 3400.0, 0.045), 1.3), 4500.0, 0.7);
        double v = 0.9 * n * AttackDecay(t, 0.004, 0.016);
        v += 0.35 * kick.Next(ExpSweep(t, 240.0, 110.0, 0.03)) * AttackDecay(t, 0.002, 0.012);
        return v;
    });
    return s;
}

// Stage-1 boss: its engines spooling up, heard as it arrives, between its
// attacks and at its death.
Samples RenderBoss1() {
    Samples s;
    Oscillator a{Wave::Saw}, b{Wave::Saw}, c{Wave::Square};
    Filter tone, hiss;
    NoiseSource noise(1414);
    AddAt(s, 0.0, 1.1, [&](double t) {
        double hz = ExpSweep(t, 48.0, 110.0, 0.8);
        double throb = 0.8 + 0.2 * std::sin(kTwoPi * ExpSweep(t, 8.0, 22.0, 0.8) * t);
        double v = a.Next(hz) + b.Next(hz * 1.012) + 0.5 * c.Next(hz * 2.0);
        double cutoff = ExpSweep(t, 180.0, 2400.0, 0.75);
        v = 0.5 * tone.Low(v, cutoff, 1.8) * throb;
        v += 0.35 * hiss.Band(noise.Next(), ExpSweep(t, 600.0, 4000.0, 0.8), 2.0) * LinSweep(t, 0.2, 1.0, 0.8);
        return v * AttackHoldRelease(t, 0.18, 0.72, 0.38);
    });
    Saturate(s, 1.5);
    return s;
}

// TRACE volley: a tighter, slightly higher puff than FORMATION's.
Samples RenderTraceShot() {
    return RenderShot({0.038, 1616, 560.0, 0.9, 1000.0, 1.5, 0.002, 0.008, 260.0, 170.0, 0.025, 0.3, 0.0025, 0.009});
}

// Stage-4 boss over the snowfield: a deep frozen howl with falling ice.
Samples RenderBoss4() {
    Samples s;
    Oscillator modulator{Wave::Sine};
    double carrierPhase = 0.0;
    Filter wind;
    NoiseSource noise(1717);
    AddAt(s, 0.0, 1.4, [&](double t) {
        double hz = ExpSweep(t, 82.0, 62.0, 1.3);
        // Frequency modulation that fades from a snarl to a hollow tone.
        double depth = 3.0 * std::exp(-t / 0.5) + 0.8;
        double growl = std::sin(kTwoPi * carrierPhase + depth * modulator.Next(hz * 1.41));
        carrierPhase += hz / kSoundRate;
        carrierPhase -= std::floor(carrierPhase);
        double v = 0.7 * growl * AttackHoldRelease(t, 0.05, 0.9, 0.5);
        double windCut = t < 0.5 ? ExpSweep(t, 700.0, 2600.0, 0.5) : ExpSweep(t - 0.5, 2600.0, 500.0, 0.9);
        v += 0.7 * wind.Band(noise.Next(), windCut, 4.0) * AttackHoldRelease(t, 0.2, 0.8, 0.6);
        return v;
    });
    NoiseSource pick(1718);
    for (int i = 0; i < 14; ++i) {
        double note = 108.0 - 2.0 * i - 3.0 * pick.NextUnit();
        AddBell(s, 0.08 + 0.075 * i + 0.02 * pick.NextUnit(), NoteHz(note), 0.25, 0.22, 0.05);
    }
    return s;
}

// Each remaining life paid out: a coin chime, one per 50 frames.
Samples RenderLivesBonus() {
    Samples s;
    AddBell(s, 0.0, NoteHz(83), 0.09, 0.55, 0.05);
    AddNote(s, 0.0, NoteHz(83), 0.08, 0.25, Wave::Square, 3.0, 0.04);
    AddBell(s, 0.075, NoteHz(88), 0.47, 0.6, 0.16);
    AddNote(s, 0.075, NoteHz(88), 0.40, 0.25, Wave::Square, 3.0, 0.10);
    AddBell(s, 0.075, NoteHz(100), 0.30, 0.2, 0.08);
    return s;
}

// AUTO GUARD spends a bomb: the shield bubble struck, a soft blow with a low
// thud in it, then its ring swelling into a rising shimmer. The ring is an
// open chord round 260 to 800 Hz and the blow's air stays under 2 kHz, so
// the event stands over the fight by its weight and its tremolo rather than
// as a whistle in the 1-4 kHz the ear is keenest in, where a hard stretch
// would have it ringing every few seconds. A decibel over its tier
// (see its row) makes up for its few highs, which weigh most in loudness.
Samples RenderAutoGuard() {
    Samples s;
    // C4 under a C major triad an octave up, and a faint C6 for the glint.
    const double voices[] = {NoteHz(60), NoteHz(72) * 0.996, NoteHz(72) * 1.004, NoteHz(76) * 0.997,
                             NoteHz(79) * 1.003, NoteHz(84)};
    const double gains[] = {0.5, 0.6, 0.6, 0.45, 0.55, 0.22};
    Oscillator osc[6];
    for (int i = 0; i < 6; ++i) osc[i].phase = 0.17 * i;
    Oscillator thud{Wave::Sine};
    NoiseSource noise(2020);
    Filter blow, blowTop, swoosh, swooshTop;
    AddAt(s, 0.0, 0.8, [&](double t) {
        double rise = LinSweep(t, 0.94, 1.06, 0.8);
        double v = 0.0;
        for (int i = 0; i < 6; ++i) v += gains[i] * osc[i].Next(voices[i] * rise);
        double tremolo = 0.65 + 0.35 * std::sin(kTwoPi * 17.0 * t);
        v = 0.22 * v * tremolo * AttackHoldRelease(t, 0.03, 0.42, 0.36);
        v += 0.25 * thud.Next(ExpSweep(t, 150.0, 70.0, 0.12)) * AttackDecay(t, 0.003, 0.07);
        double b = blowTop.Low(blow.Band(noise.Next(), 500.0, 0.9), 1400.0, 0.7);
        v += 0.3 * b * AttackDecay(t, 0.003, 0.04);
        double n = swooshTop.Low(swoosh.Band(noise.Next(), ExpSweep(t, 600.0, 1600.0, 0.6), 3.0), 2000.0, 0.7);
        v += 0.25 * n * AttackHoldRelease(t, 0.02, 0.2, 0.4);
        return v;
    });
    AddBell(s, 0.0, NoteHz(72), 0.3, 0.35, 0.07);
    return s;
}

struct SoundEffectRecipe {
    SoundEffect slot;
    double loudnessDb; // over or under the level of the slot's tier
    double fadeOut;    // seconds
    Samples (*render)();
};

// Each tier's level relative to kEffectLoudnessDb: the events stand at least
// 6 dB over everything that repeats, the bosses' engines and the lives bonus
// between the two. The shots and missiles sit lowest of the steady ones, as
// twenty a second they add up.
constexpr double TierLevelDb(SoundTier tier) {
    switch (tier) {
    case SoundTierEvent: return 5.0;
    case SoundTierLarge: return -1.0;
    case SoundTierSteady: return -7.0;
    case SoundTierNone: break;
    }
    return 0.0;
}
constexpr double kVolley = -6.5; // the shots and missiles, under the rest of the steady tier

// One recipe for every slot that has a file.
constexpr SoundEffectRecipe kSoundEffectRecipes[] = {
    {SoundEffectScoreItem, -4.0, 0.010, RenderScoreItem},
    {SoundEffectEnemyExplosion, 0.0, 0.030, RenderEnemyExplosion},
    {SoundEffectFormationShot, kVolley, 0.006, RenderFormationShot},
    {SoundEffectPowerUp, 0.0, 0.020, RenderPowerUp},
    {SoundEffectWarning, -1.0, 0.020, RenderWarning},
    {SoundEffectLargeExplosion, 2.0, 0.050, RenderLargeExplosion},
    {SoundEffectBombBlast, 1.0, 0.080, RenderBombBlast},
    {SoundEffectExtend, 0.0, 0.050, RenderExtend},
    {SoundEffectCursor, -2.0, 0.006, RenderCursor},
    {SoundEffectDecide, 0.0, 0.030, RenderDecide},
    {SoundEffectPlayerExplosion, 4.0, 0.050, RenderPlayerExplosion},
    {SoundEffectBombLaunch, kVolley + 4.0, 0.006, RenderBombLaunch},
    {SoundEffectBoss1, 0.0, 0.050, RenderBoss1},
    {SoundEffectTraceShot, kVolley, 0.006, RenderTraceShot},
    {SoundEffectBoss4, 0.0, 0.050, RenderBoss4},
    {SoundEffectLivesBonus, -2.0, 0.030, RenderLivesBonus},
    {SoundEffectBossExplosion, 1.0, 0.100, RenderBossExplosion},
    {SoundEffectAutoGuard, 1.0, 0.040, RenderAutoGuard}, // little over 1.5 kHz, where loudness weighs more
};

constexpr bool EveryFileHasOneRecipe() {
    for (const SoundEffectRow& row : kSoundEffectTable) {
        int recipes = 0;
        for (const SoundEffectRecipe& recipe : kSoundEffectRecipes) recipes += recipe.slot == row.slot;
        if (recipes != (row.file ? 1 : 0)) return false;
    }
    return true;
}
static_assert(EveryFileHasOneRecipe(), "a slot with a file needs one recipe, a slot without none");

} // namespace

int GenerateSoundEffects(const std::string& gameFolder) {
    int failed = 0;
    for (const SoundEffectRecipe& recipe : kSoundEffectRecipes) {
        const SoundEffectRow& row = kSoundEffectTable[recipe.slot];
        Samples s = recipe.render();
        FinishEdges(s, 0.002, recipe.fadeOut);
        NormalizeLoudness(s, kEffectLoudnessDb + (TierLevelDb(row.tier) + recipe.loudnessDb), kPeakCeilingDb);
        failed |= WriteWaveFile(gameFolder + "/" + row.file, s);
    }
    return failed;
}
