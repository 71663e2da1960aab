// The five explosions, each with a recipe of its own so that a player can
// tell by ear what blew up: a small machine's crunch, a large one's chain of
// blasts, the bomb's magic burst, the ship's glassy shatter and the final
// boss's implosion and detonation.
#include "explosion_sounds.h"

#include <cmath>

namespace {

// A sine thump whose pitch falls from `from` to `to` Hz.
void AddThump(Samples& out, double start, double length, double from, double to, double sweep, double tau,
              double gain) {
    Oscillator thump{Wave::Sine};
    AddAt(out, start, length, [&](double t) {
        return gain * thump.Next(ExpSweep(t, from, to, sweep)) * AttackDecay(t, 0.002, tau);
    });
}

// Noise through a low-pass that closes from cutFrom to cutTo as it dies.
void AddRoar(Samples& out, double start, double length, double cutFrom, double cutTo, double tau, double gain,
             uint32_t seed) {
    NoiseSource noise(seed);
    Filter roar, soft;
    AddAt(out, start, length, [&](double t) {
        double cutoff = ExpSweep(t, cutFrom, cutTo, length);
        return gain * soft.Low(roar.Low(noise.Next(), cutoff, 0.9), cutoff * 1.5, 0.7) * AttackDecay(t, 0.003, tau);
    });
}

// The low rumble under a big blast: noise twice low-passed.
void AddRumble(Samples& out, double start, double length, double tau, double gain, uint32_t seed) {
    NoiseSource noise(seed);
    Filter first, second;
    AddAt(out, start, length, [&](double t) {
        return gain * 3.0 * second.Low(first.Low(noise.Next(), 170.0, 0.7), 110.0, 0.7) * AttackDecay(t, 0.01, tau);
    });
}

// Debris: single impulses ringing a band filter, perSecond of them, dying away.
void AddDebris(Samples& out, double start, double length, double perSecond, double lowHz, double highHz,
               double tau, double gain, uint32_t seed) {
    NoiseSource noise(seed);
    Filter ring, top;
    double centre = lowHz;
    AddAt(out, start, length, [&](double t) {
        double pop = 0.0;
        if (noise.NextUnit() < perSecond / kSoundRate) {
            pop = 6.0 * noise.Next();
            centre = lowHz + (highHz - lowHz) * noise.NextUnit();
        }
        return gain * top.Low(ring.Band(pop, centre, 3.0), 4000.0, 0.7) * AttackDecay(t, 0.0, tau);
    });
}

// Struck sheet metal: a few inharmonic partials that die fast, the higher faster.
void AddClang(Samples& out, double start, double base, double tau, double gain) {
    constexpr double kRatio[] = {1.0, 2.29, 3.47, 5.12};
    constexpr double kLevel[] = {1.0, 0.7, 0.45, 0.2};
    Oscillator partial[4];
    for (int p = 0; p < 4; ++p) partial[p].phase = 0.19 * p;
    AddAt(out, start, tau * 5.0, [&](double t) {
        double v = 0.0;
        for (int p = 0; p < 4; ++p) v += kLevel[p] * partial[p].Next(base * kRatio[p]) * AttackDecay(t, 0.001, tau / (1.0 + 0.5 * p));
        return gain * 0.4 * v;
    });
}

} // namespace

// Small enemy: a dry crunch of metal and a short thump, 0.34 s. In a boss's
// death sequence it restarts every second frame, so the first 34 ms carry it.
Samples RenderEnemyExplosion() {
    Samples s;
    NoiseSource noise(101);
    Filter crunch, closing;
    AddAt(s, 0.0, 0.20, [&](double t) {
        double n = closing.Low(crunch.Band(noise.Next(), 1400.0, 1.1), ExpSweep(t, 6000.0, 1300.0, 0.1), 0.8);
        return 1.3 * n * AttackDecay(t, 0.001, 0.028);
    });
    AddThump(s, 0.0, 0.25, 170.0, 70.0, 0.07, 0.045, 0.85);
    AddClang(s, 0.004, 520.0, 0.05, 0.5);
    AddRumble(s, 0.0, 0.34, 0.08, 0.35, 102);
    Saturate(s, 1.4);
    return s;
}

// Large enemy or boss part: a chain of three blasts, each lower and softer
// than the one before, over a long rumble and falling debris, 1.1 s.
Samples RenderLargeExplosion() {
    Samples s;
    struct Burst {
        double at, thumpFrom, thumpTo, gain;
        uint32_t seed;
    };
    constexpr Burst kChain[] = {{0.0, 120.0, 40.0, 1.0, 501}, {0.11, 85.0, 34.0, 0.75, 502}, {0.26, 65.0, 30.0, 0.6, 503}};
    for (const Burst& b : kChain) {
        AddThump(s, b.at, 0.7, b.thumpFrom, b.thumpTo, 0.25, 0.17, b.gain);
        AddRoar(s, b.at, 0.8, 4200.0, 180.0, 0.16, 0.9 * b.gain, b.seed);
    }
    AddRumble(s, 0.0, 1.1, 0.35, 0.8, 504);
    AddDebris(s, 0.05, 1.0, 170.0, 700.0, 2400.0, 0.3, 0.5, 505);
    Saturate(s, 1.8);
    // The first blast's punch, over the saturation so it keeps its edge: a
    // boss's last blast must jump out of the mix, not only swell.
    AddThump(s, 0.0, 0.2, 140.0, 55.0, 0.05, 0.035, 0.9);
    return s;
}

// The bomb's final burst: a rush of air drawn in, a deep blow, and the
// magic spun out as a rising shimmer, 1.9 s.
Samples RenderBombBlast() {
    Samples s;
    NoiseSource noise(606);
    Filter rush;
    AddAt(s, 0.0, 0.09, [&](double t) {
        double rise = t / 0.09;
        return 0.5 * rise * rise * rush.Band(noise.Next(), ExpSweep(t, 400.0, 2600.0, 0.09), 1.5);
    });
    AddThump(s, 0.07, 1.4, 95.0, 27.0, 0.45, 0.38, 1.0);
    AddRoar(s, 0.07, 1.5, 5200.0, 110.0, 0.36, 0.9, 607);
    AddRumble(s, 0.07, 1.8, 0.6, 0.9, 608);
    // The shimmer: five detuned partials gliding up a fifth as they fade.
    Oscillator shimmer[5];
    const double partials[] = {NoteHz(76), NoteHz(83) * 1.003, NoteHz(88) * 0.997, NoteHz(95), NoteHz(100) * 1.004};
    AddAt(s, 0.12, 1.75, [&](double t) {
        double glide = ExpSweep(t, 1.0, 1.5, 1.6);
        double v = 0.0;
        for (int i = 0; i < 5; ++i) v += shimmer[i].Next(partials[i] * glide) * (0.6 + 0.4 * std::sin(kTwoPi * (5.0 + i) * t));
        return 0.06 * v * AttackHoldRelease(t, 0.15, 0.6, 1.1);
    });
    Saturate(s, 2.2);
    return s;
}

// The ship destroyed: a falling zap, glass shattering, a short thud and a
// deep boom, so a miss never sounds like an enemy going down, 1.3 s.
Samples RenderPlayerExplosion() {
    Samples s;
    Oscillator zap{Wave::Square}, zap2{Wave::Square};
    zap2.pulseWidth = 0.3;
    Filter zapTone;
    AddAt(s, 0.0, 0.75, [&](double t) {
        double hz = ExpSweep(t, 1400.0, 70.0, 0.65);
        double v = zap.Next(hz) + 0.6 * zap2.Next(hz * 1.5);
        return 0.5 * zapTone.Low(v, 3200.0, 1.0) * AttackDecay(t, 0.002, 0.24);
    });
    // Shards: short high chimes scattered over the first third of a second.
    NoiseSource pick(1011);
    for (int i = 0; i < 22; ++i) {
        double at = 0.35 * pick.NextUnit() * pick.NextUnit();
        AddBell(s, at, 1700.0 + 2600.0 * pick.NextUnit(), 0.18, 0.22 - 0.006 * i, 0.035);
    }
    AddThump(s, 0.0, 0.5, 130.0, 45.0, 0.2, 0.13, 0.8);
    AddRoar(s, 0.0, 1.3, 3000.0, 150.0, 0.25, 0.5, 1012);
    // A deep boom and rumble under it all: the loss is felt, not only heard.
    AddThump(s, 0.03, 1.2, 80.0, 30.0, 0.5, 0.32, 0.7);
    AddRumble(s, 0.03, 1.25, 0.4, 0.6, 1013);
    Saturate(s, 1.6);
    return s;
}

// The final and extra bosses: the air sucked in, then the biggest blast of
// the game with a ringing chord as the figure's magic breaks apart, 2.7 s.
Samples RenderBossExplosion() {
    Samples s;
    constexpr double kBlast = 0.26;
    Oscillator suck{Wave::Sine};
    NoiseSource noise(1919);
    Filter inrush;
    AddAt(s, 0.0, kBlast, [&](double t) {
        double rise = t / kBlast;
        double v = 0.6 * suck.Next(ExpSweep(t, 35.0, 110.0, kBlast));
        v += 0.5 * inrush.Low(noise.Next(), ExpSweep(t, 200.0, 4000.0, kBlast), 1.2);
        return v * rise * rise * rise;
    });
    AddThump(s, kBlast, 2.0, 105.0, 25.0, 0.6, 0.5, 1.0);
    AddRoar(s, kBlast, 2.2, 9000.0, 90.0, 0.55, 1.0, 1920);
    AddRumble(s, kBlast, 2.4, 0.95, 1.0, 1921);
    AddDebris(s, kBlast, 2.0, 260.0, 900.0, 3000.0, 0.6, 0.5, 1922);
    AddRoar(s, kBlast + 0.38, 1.8, 4500.0, 100.0, 0.4, 0.6, 1923);
    Saturate(s, 2.2);
    // The magic's chord, rung over the blast after the saturation so it stays clear.
    Samples tail;
    Oscillator ring[4];
    const double chord[] = {NoteHz(81), NoteHz(88), NoteHz(93), NoteHz(100)};
    AddAt(tail, kBlast + 0.15, 2.3, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i) v += ring[i].Next(chord[i] * (1.0 + 0.004 * std::sin(kTwoPi * (3.0 + i) * t)));
        return 0.12 * v * AttackHoldRelease(t, 0.3, 0.8, 1.4) * (0.7 + 0.3 * std::sin(kTwoPi * 9.0 * t));
    });
    NoiseSource pick(1924);
    for (int i = 0; i < 10; ++i)
        AddBell(tail, kBlast + 0.2 + 0.16 * i, NoteHz(104.0 - 3.0 * i - 2.0 * pick.NextUnit()), 0.4, 0.2, 0.1);
    if (tail.size() > s.size()) s.resize(tail.size(), 0.0);
    for (size_t i = 0; i < tail.size(); ++i) s[i] += tail[i];
    return s;
}
