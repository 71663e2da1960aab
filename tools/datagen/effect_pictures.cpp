// Explosions (explo0-2), the effects atlas (effect), the bullet vanish
// (eb_effect), the bomb burst hit (mb_effect), the shield break (sh_break)
// and the unused shot_ef. Every animation is drawn frame by frame in the
// order the game plays it.
#include <cmath>
#include <string>
#include <vector>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct FirePalette {
    Rgb hot, yellow, orange, red, smoke;
};

const FirePalette kFire = {Hex(0xfffff0), Hex(0xffe070), Hex(0xff8a1e), Hex(0xc8301a), Hex(0x4a3a3c)};
const FirePalette kHotFire = {Hex(0xffffff), Hex(0xfff0a0), Hex(0xffb040), Hex(0xe05020), Hex(0x5a4448)};

Rgb FireColor(const FirePalette& p, double heat) {
    if (heat > 0.85) return Mix(p.yellow, p.hot, SmoothStep(0.85, 1.0, heat));
    if (heat > 0.6) return Mix(p.orange, p.yellow, SmoothStep(0.6, 0.85, heat));
    if (heat > 0.35) return Mix(p.red, p.orange, SmoothStep(0.35, 0.6, heat));
    return Mix(p.smoke, p.red, SmoothStep(0.1, 0.35, heat));
}

struct Blast {
    double grow = 0.9;       // final radius, fraction of the half cell
    double lumpiness = 0.55; // how ragged the edge is
    double burnOut = 1.0;    // how strongly the middle hollows out late on
    double ring = 0.0;       // strength of a shock ring
    uint32_t seed = 1;
};

// One frame of a fireball of the given cell size at time t (0 first frame, 1 gone).
void PaintBlast(Sheet& sheet, int x0, int y0, int size, double t, const Blast& b, const FirePalette& p) {
    double half = size / 2.0;
    double radius = half * b.grow * (0.42 + 0.58 * (1 - std::pow(1 - t, 2.4)));
    double fade = 1 - SmoothStep(0.72, 1.0, t);
    double ringRadius = half * (0.25 + 0.72 * std::sqrt(t));
    PaintPixels(sheet, x0, y0, size, size, [&](double x, double y, double* r, double* g, double* bl, double* a) {
        double dx = x - x0 - half, dy = y - y0 - half;
        double d = std::sqrt(dx * dx + dy * dy);
        // Nothing of the ball reaches this far out (the lumps stay within 1.4 radii).
        if (d > radius * 1.45 && (b.ring <= 0 || std::fabs(d - ringRadius) > 10)) return;
        // The turbulence is sampled in coordinates that grow with the ball,
        // so its lumps swell outward from frame to frame.
        double u = dx / radius * 2.6 + 20, v = dy / radius * 2.6 + 20;
        double n = FractalNoise(u + t * 1.2, v - t * 0.9, 0, 0, 4, b.seed);
        double lit = FractalNoise(u + t * 1.2 - 0.18, v - t * 0.9 - 0.18, 0, 0, 4, b.seed) - n;
        double rr = d / radius + (n - 0.5) * b.lumpiness;
        double density = 1 - SmoothStep(0.68, 1.0, rr);
        double hole = SmoothStep(0.45, 1.0, t) * b.burnOut * (1 - SmoothStep(0.0, 0.85, rr + (n - 0.5) * 0.8 - (t - 0.45)));
        density *= 1 - Clamp01(hole);
        double heat = (1.2 - rr) * (1.3 - t * 1.1) + (n - 0.5) * 0.55;
        Rgb c = FireColor(p, Clamp01(heat));
        // Billows: lumps lit from the upper left, shadowed below right.
        c = Scale(c, 0.95 + 2.2 * std::max(-0.08, std::min(0.1, lit)));
        double alpha = density * fade * (0.55 + 0.45 * SmoothStep(0.1, 0.5, heat + 0.2));
        if (b.ring > 0) {
            double ring = std::exp(-std::pow((d - ringRadius) / (1.2 + 1.6 * t), 2)) * b.ring * (1 - t) * (1 - t);
            c = Mix(c, Hex(0xfff8e0), Clamp01(ring / std::max(0.01, alpha + ring)));
            alpha = std::max(alpha, ring);
        }
        *r = c.r;
        *g = c.g;
        *bl = c.b;
        *a = Clamp01(alpha);
    });
}

// Sparks thrown out of a blast, drawn with cairo over the fireball.
void BlastSparks(cairo_t* cr, double cx, double cy, double reach, double t, int count, uint32_t seed, Rgb color) {
    KitRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        double a = rnd.Range(0, 2 * kPi);
        double speed = rnd.Range(0.6, 1.0);
        double d = reach * speed * std::sqrt(t);
        double alpha = (1 - t) * rnd.Range(0.6, 1.0);
        if (alpha <= 0.02) continue;
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 3 * std::cos(a), y - 3 * std::sin(a));
        cairo_set_line_width(cr, 1.3);
        SetColor(cr, color, alpha);
        cairo_stroke(cr);
        Glow(cr, x, y, 2.2, kWhite, alpha);
    }
}

// The life of a fireball, t from 0 (the first frame) to 1 (gone): a
// white-hot core that flashes and shrinks, a lumpy ball of fire that cools
// from yellow through orange to red as it swells and tears open, and the
// smoke it leaves, dark and see-through, rising and thinning with embers
// glowing in it. Much of every frame stays clear, so a crowd of them reads as
// a blast of light, fire and smoke over the field and not as one flat colour.
struct Fireball {
    double grow = 0.8;        // the ball's widest radius, fraction of the half cell
    double lumpiness = 0.6;   // how ragged its edge is
    double core = 1.0;        // strength of the white-hot flash at the start
    double cooling = 1.0;     // how soon the fire turns to smoke (1: by three quarters of its life)
    double smoke = 0.7;       // the smoke's strongest opacity
    double ring = 0.0;        // strength of a shock ring
    uint32_t seed = 1;
};

const Rgb kSmokeDark = Hex(0x2c2426);
const Rgb kSmokeLit = Hex(0x6a5c58);

void PaintFireball(Sheet& sheet, int x0, int y0, int size, double t, const Fireball& b, const FirePalette& p) {
    double half = size / 2.0;
    double radius = half * b.grow * (0.38 + 0.62 * (1 - std::pow(1 - t, 2.2)));
    double coreRadius = half * (0.14 + 0.16 * t);
    double coreStrength = b.core * Clamp01(1 - t / 0.26);
    // The fire's heat falls away over the frames; what has cooled is smoke.
    double warmth = 1.4 - 1.5 * t * b.cooling;
    // The smoke billows out round the fire once it has caught, then thins away.
    double smokeFade = SmoothStep(0.1, 0.4, t) * (1 - SmoothStep(0.6, 1.0, t));
    double rise = half * 0.16 * t;  // and drifts up as it goes
    double ringRadius = half * (0.25 + 0.72 * std::sqrt(t));
    PaintPixels(sheet, x0, y0, size, size, [&](double x, double y, double* r, double* g, double* bl, double* a) {
        double dx = x - x0 - half, dy = y - y0 - half;
        double d = std::sqrt(dx * dx + dy * dy);
        double ds = std::sqrt(dx * dx + (dy + rise) * (dy + rise));
        bool nearRing = b.ring > 0 && std::fabs(d - ringRadius) < 10;
        if (d > radius * 1.5 && ds > radius * 1.75 && !nearRing) return;
        double u = dx / radius * 2.4 + 20, v = dy / radius * 2.4 + 20;
        double n = FractalNoise(u + t * 1.3, v - t * 1.1, 0, 0, 4, b.seed);
        double lit = FractalNoise(u + t * 1.3 - 0.2, v - t * 1.1 - 0.2, 0, 0, 4, b.seed) - n;
        double tear = FractalNoise(u * 0.7 - 9, v * 0.7 + 4, 0, 0, 3, b.seed + 5);
        double rr = d / radius + (n - 0.5) * b.lumpiness;
        double density = 1 - SmoothStep(0.6, 1.0, rr);
        // The ball tears open from the middle as it burns out.
        double torn = 1 - SmoothStep(0.3, 0.85, t) * (1 - SmoothStep(0.35 + 0.3 * t, 0.6 + 0.3 * t, tear + rr * 0.35));
        double heat = Clamp01((1.1 - rr) * warmth + (n - 0.5) * 0.6);
        double fireAlpha = density * torn * SmoothStep(0.2, 0.42, heat) * (0.35 + 0.65 * SmoothStep(0.42, 0.75, heat));
        Rgb fire = Scale(FireColor(p, heat), 0.95 + 2.0 * std::max(-0.08, std::min(0.1, lit)));
        double rs = ds / (radius * 1.2) + (n - 0.5) * b.lumpiness;
        double smokeAlpha = (1 - SmoothStep(0.55, 1.0, rs)) * (0.45 + 0.55 * torn) * b.smoke * smokeFade * (0.55 + 0.45 * n);
        Rgb smoke = Mix(kSmokeDark, kSmokeLit, Clamp01(0.5 + lit * 6));
        smoke = Mix(smoke, p.red, SmoothStep(0.1, 0.3, heat) * 0.5);  // lit from below by the fire
        double alpha = fireAlpha + smokeAlpha * (1 - fireAlpha);
        Rgb c = Mix(smoke, fire, Clamp01(fireAlpha / std::max(0.001, alpha)));
        if (coreStrength > 0) {
            double core = std::exp(-std::pow(d / coreRadius, 2)) * coreStrength;
            c = Mix(c, p.hot, Clamp01(core / std::max(0.01, alpha * 0.5 + core)));
            alpha = std::max(alpha, core);
        }
        if (b.ring > 0) {
            double ring = std::exp(-std::pow((d - ringRadius) / (1.2 + 1.6 * t), 2)) * b.ring * (1 - t) * (1 - t);
            c = Mix(c, Hex(0xfff8e0), Clamp01(ring / std::max(0.01, alpha + ring)));
            alpha = std::max(alpha, ring);
        }
        *r = c.r;
        *g = c.g;
        *bl = c.b;
        *a = Clamp01(alpha);
    });
}

// Sparks and embers thrown out of a fireball: white-hot streaks at first,
// then yellow and orange, and late on slow red embers that sink and fade.
void FireSparks(cairo_t* cr, double cx, double cy, double reach, double t, int count, uint32_t seed,
                const FirePalette& p) {
    KitRandom rnd(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double a = rnd.Range(0, 2 * kPi);
        double speed = rnd.Range(0.45, 1.0);
        double life = rnd.Range(0.55, 1.0);  // when this one has burnt out
        if (t >= life) continue;
        double age = t / life;
        double d = reach * speed * (1 - std::pow(1 - t, 1.8));
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a) + reach * 0.18 * t * t;
        Rgb color = age < 0.3 ? Mix(p.hot, p.yellow, age / 0.3) : age < 0.65 ? Mix(p.yellow, p.orange, (age - 0.3) / 0.35)
                                                                             : Mix(p.orange, p.red, (age - 0.65) / 0.35);
        double alpha = 1 - SmoothStep(0.6, 1.0, age);
        double tail = 5.5 * (1 - age) * speed + 0.6;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - tail * std::cos(a), y - tail * std::sin(a));
        cairo_set_line_width(cr, 1.4 - 0.5 * age);
        SetColor(cr, color, alpha);
        cairo_stroke(cr);
        Glow(cr, x, y, 2.6 - age, Lighten(color, 0.4), alpha);
    }
}

// A 6 x 2 sheet of 12 frames of 96 x 96.
// flashReach is the radius of the blast's first light and sparkReach how far
// its sparks fly, in pixels of the cell.
int DrawExplosionSheet(const std::string& folder, PictureName name, const Fireball& ball, const FirePalette& p,
                       int sparks, double flash, double flashReach = 30, double sparkReach = 44) {
    Sheet sheet = MakeSheet(name);
    for (int f = 0; f < 12; ++f) {
        int x = 96 * (f % 6), y = 96 * (f / 6);
        double t = f / 11.5;
        if (flash > 0 && f < 3) {
            // The light of the blast, a soft pale glow that is gone by the fourth frame.
            InCell(sheet.cr, x, y, 96, 96, [&] {
                Glow(sheet.cr, 48, 48, flashReach + 8 * f * (flashReach / 30), p.yellow, 0.55 * flash * (1 - f / 3.0));
            });
        }
        // One turbulence field for all frames, drifting with t, so the fire flows.
        PaintFireball(sheet, x, y, 96, t, ball, p);
        InCell(sheet.cr, x, y, 96, 96, [&] { FireSparks(sheet.cr, 48, 48, sparkReach, t, sparks, ball.seed + 7, p); });
    }
    ClearCellEdges(sheet, 96, 96);
    return SaveSheet(sheet, folder);
}

// ---- The fading explosion of the last two figures ------------------------------------

// The light of the seal they fight over: pale gold, violet and crimson.
struct SealLight {
    Rgb gold, violet, crimson;
};
const SealLight kSealLight = {Hex(0xffe6a8), Hex(0xb08aff), Hex(0xe02c5c)};

// A ring whose light swells and dims along it, so that rings crossing each
// other do not read as one stamp.
void ShimmeringRing(cairo_t* cr, double c, double radius, double width, Rgb color, double alpha, uint32_t seed) {
    constexpr int kArcs = 48;
    cairo_set_line_width(cr, width);
    for (int i = 0; i < kArcs; ++i) {
        double a0 = i * 2 * kPi / kArcs, a1 = (i + 1) * 2 * kPi / kArcs;
        double swell = ValueNoise(i * 6.0 / kArcs, 0.5, 6, 0, seed);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, radius, a0, a1 + 0.02);
        SetColor(cr, color, alpha * (0.55 + 0.45 * swell));
        cairo_stroke(cr);
    }
}

// One picture of the fading explosion, f from 0 to 11. It is drawn 1.8 times
// its size, nineteen at once round the figure when a bar breaks and one every
// other frame at its death, fading as it goes: a small white core with a
// breath of pale gold fire that is gone by the fourth picture, and a thin
// ring of the seal's light (pale gold, then violet, then a crimson fringe)
// that widens and fades with nothing inside it. A crowd of them is a lace of
// thin rings the figure shows through, never a sheet of fire.
void FadingBurst(cairo_t* cr, int f, const SealLight& light) {
    const double c = 48, t = f / 11.0;
    const double fire = Clamp01(1 - f / 3.0);
    if (fire > 0) {
        Glow(cr, c, c, 5 + 3 * f, light.gold, 0.35 * fire);
        Glow(cr, c, c, 4 - 1.1 * f, kWhite, 0.8 * fire);
        cairo_arc(cr, c, c, 2 - 0.6 * f, 0, 2 * kPi);
        SetColor(cr, kWhite, fire);
        cairo_fill(cr);
    }
    const double radius = 8 + 33 * std::sqrt(t);
    // The ring gathers its light as it leaves the figure, then fades.
    const double strength = f <= 3 ? 0.55 + 0.15 * f : std::pow(1 - (f - 3) / 8.5, 1.4);
    const double width = 1.5 - 0.5 * t;
    Ring(cr, c, c, radius + 2.2, 3.2 * width, light.crimson, 0.22 * strength);
    ShimmeringRing(cr, c, radius + 1.1, 1.2 * width, light.violet, 0.8 * strength, 61);
    ShimmeringRing(cr, c, radius, width, light.gold, strength, 67);
    if (f < 4) Ring(cr, c, c, radius - 0.3, 0.6, kWhite, strength * (1 - f / 4.0));
    // Motes of gold thrown off the ring, each a little further out.
    KitRandom rnd(53);
    for (int i = 0; i < 7; ++i) {
        double a = rnd.Range(0, 2 * kPi), lead = rnd.Range(1, 4) * (0.4 + t);
        Glow(cr, c + (radius + lead) * std::cos(a), c + (radius + lead) * std::sin(a), 1.8, light.gold, 0.9 * strength);
    }
}

int DrawFadingExplosion(const std::string& folder) {
    Sheet sheet = MakeSheet("explo2");
    for (int f = 0; f < 12; ++f)
        InCell(sheet.cr, 96 * (f % 6), 96 * (f / 6), 96, 96, [&] { FadingBurst(sheet.cr, f, kSealLight); });
    ClearCellEdges(sheet, 96, 96);
    return SaveSheet(sheet, folder);
}

// ---- Small effects -------------------------------------------------------------

// Shot hit: a pale starburst that flares and shrinks over 14 frames.
void HitFlash(cairo_t* cr, int f) {
    double t = f / 13.0;
    double size = t < 0.2 ? 6 + t * 30 : 12 * (1 - (t - 0.2) / 0.8) + 1;
    double alpha = t < 0.2 ? 1.0 : 1 - (t - 0.2) / 0.85;
    Glow(cr, 12, 12, size + 2, Hex(0x8ad0ff), 0.7 * alpha);
    StarPath(cr, 12, 12, size * 0.9, size * 0.22, 4, f * 11.0);
    SetColor(cr, Hex(0xe8f8ff), alpha);
    cairo_fill(cr);
    cairo_arc(cr, 12, 12, size * 0.25, 0, 2 * kPi);
    SetColor(cr, kWhite, alpha);
    cairo_fill(cr);
}

void Spark(cairo_t* cr, int f, Rgb color) {
    double size = 3.8 - f * 0.6;
    Glow(cr, 4, 4, 4, color, 0.8);
    StarPath(cr, 4, 4, size, size * 0.3, 4, f * 22.5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void MuzzleFlash(cairo_t* cr, int f) {
    double len = f == 0 ? 13 : 10;
    Glow(cr, 16, 20, 12, Hex(0x8ad0ff), 0.7);
    cairo_move_to(cr, 16 - 5, 22);
    cairo_curve_to(cr, 16 - 4, 14, 16 - 1.5, 22 - len, 16, 22 - len - 4);
    cairo_curve_to(cr, 16 + 1.5, 22 - len, 16 + 4, 14, 16 + 5, 22);
    cairo_close_path(cr);
    FillWithGradient(cr, LinearGradient(0, 22 - len - 4, 0, 24, {{0, Hex(0xbfe8ff), 0.2}, {0.5, Hex(0xe8f8ff), 0.9}, {1, kWhite}}));
    cairo_arc(cr, 16, 21, f == 0 ? 4.5 : 3.6, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// The ship's options: silver shells round a light, the band turning per frame.
void OptionPod(cairo_t* cr, int f) {
    Glow(cr, 10, 10, 10, Hex(0x7ae8ff), 0.55);
    cairo_arc(cr, 10, 10, 6.2, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(8.5, 8.5, 8, {{0, Hex(0xffffff)}, {0.5, Hex(0xc8d8f0)}, {1, Hex(0x4a5a80)}}));
    cairo_save(cr);
    cairo_translate(cr, 10, 10);
    cairo_scale(cr, std::fabs(std::cos(f * kPi / 4)) * 0.9 + 0.1, 1.0);
    cairo_arc(cr, 0, 0, 6.2, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x3aa8ff));
    cairo_stroke(cr);
    cairo_arc(cr, 10, 10, 2.6, 0, 2 * kPi);
    SetColor(cr, Hex(0x9af4ff));
    cairo_fill(cr);
}

// What a miss or the last figures' deaths throw, 72 at a time and drawn up to
// twice its size, all of one picture: a scatter of white-hot shards, each
// rimmed with a thin dark edge, so that they read as light on the dark
// stages, by their edges on the palest hulls and on the white flash of the
// last deaths. The shards differ in size, shape and heat and lie unevenly
// in the cell, so that 72 copies a little apart read as a shower of splinters
// and not as one stamp repeated.
struct Shard {
    std::vector<Point> outline;
    double heat;  // 1 white-hot, less: cooling to gold
};

void Debris(cairo_t* cr) {
    const Rgb edge = Hex(0x2c1e16), hot = Hex(0xfffdf4), warm = Hex(0xffd47a), ember = Hex(0xff8a24);
    const Shard shards[] = {
        {{{7.5, 11}, {13, 9}, {23, 12.5}, {13.5, 15.5}}, 1.0},                // the largest, a long splinter
        {{{21, 18}, {25.5, 19}, {22, 23}}, 1.0},                              // a wedge below right
        {{{8, 18.5}, {11.5, 19.5}, {9.5, 23}}, 0.7},                          // a chip below left, cooler
        {{{24, 7.5}, {26.5, 6.5}, {25.5, 9.5}}, 0.95},                        // a sliver up right
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Shard& shard : shards) {
        // The dark edge: the outline stroked wide under the fill.
        PolygonPath(cr, shard.outline);
        cairo_set_line_width(cr, 2.0);
        SetColor(cr, edge);
        cairo_stroke_preserve(cr);
        SetColor(cr, Mix(warm, hot, Clamp01((shard.heat - 0.6) / 0.3)));
        cairo_fill(cr);
    }
    // A streak of gold heat along the long splinter's torn lower side.
    cairo_move_to(cr, 21, 13.2);
    cairo_line_to(cr, 13.5, 15.5);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, warm);
    cairo_stroke(cr);
    // Sparks flying off.
    const Point sparks[] = {{27.5, 14.5}, {5, 13}, {16, 25.5}};
    for (const Point& q : sparks) {
        Glow(cr, q.x, q.y, 2.4, ember, 0.7);
        cairo_arc(cr, q.x, q.y, 0.8, 0, 2 * kPi);
        SetColor(cr, hot);
        cairo_fill(cr);
    }
}

// Luminous gun orbs of the last two bosses, pulsing over 4 frames.
void GunOrb(cairo_t* cr, int f, Rgb color) {
    double pulse = 0.5 + 0.5 * std::cos(f * kPi / 2);
    Glow(cr, 10, 10, 10, color, 0.6 + 0.3 * pulse);
    cairo_arc(cr, 10, 10, 4.6 + pulse, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(10, 10, 5.6, {{0, kWhite}, {0.5, Lighten(color, 0.5)}, {1, color}}));
    Ring(cr, 10, 10, 7.5 - pulse, 0.8, Lighten(color, 0.4), 0.8);
}

// The first frames of a bomb impact: a white flash and a four-pointed glint
// that are gone by the middle of the blast.
void ImpactFlash(cairo_t* cr, double c, double t, double reach) {
    double flash = Clamp01(1 - 2.2 * t);
    if (flash <= 0) return;
    Glow(cr, c, c, reach, kWhite, 0.9 * flash);
    StarPath(cr, c, c, reach * (0.6 + 0.4 * flash), 1.4, 4, 45.0 * t);
    SetColor(cr, kWhite, flash);
    cairo_fill(cr);
}

// Eight frames of a bomb impact in a row of size x size cells from (x0, y0):
// the hot blast, its opening flash and the sparks thrown out of it.
void PaintBombImpacts(Sheet& sheet, int x0, int y0, int size, const Blast& blast, int sparks) {
    double c = size / 2.0, reach = size * 0.41;
    for (int f = 0; f < 8; ++f) {
        double t = f / 7.5;
        PaintBlast(sheet, x0 + size * f, y0, size, t, blast, kHotFire);
        InCell(sheet.cr, x0 + size * f, y0, size, size, [&] {
            ImpactFlash(sheet.cr, c, t, reach);
            BlastSparks(sheet.cr, c, c, reach, t, sparks, blast.seed + 2, Hex(0xffe070));
        });
    }
}

int DrawEffectAtlas(const std::string& folder) {
    Sheet sheet = MakeSheet("effect");
    cairo_t* cr = sheet.cr;
    for (int i = 0; i < 4; ++i) InCell(cr, 20 * i, 0, 20, 20, [&] { OptionPod(cr, i); });
    InCell(cr, 80, 0, 32, 32, [&] { Debris(cr); });
    // Its dark edge wholly opaque, a crisp line round each shard.
    FirmAlpha(sheet, 80, 0, 32, 32, 0.0, 0.55);
    for (int i = 0; i < 2; ++i) InCell(cr, 32 * i, 20, 32, 32, [&] { MuzzleFlash(cr, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 64 + 8 * i, 32, 8, 8, [&] { Spark(cr, i, Hex(0xffd060)); });
    for (int i = 0; i < 4; ++i) InCell(cr, 64 + 8 * i, 40, 8, 8, [&] { Spark(cr, i, Hex(0x60e0ff)); });
    for (int f = 0; f < 14; ++f) InCell(cr, 112 + 24 * (f % 7), 40 + 24 * (f / 7), 24, 24, [&] { HitFlash(cr, f); });
    for (int i = 0; i < 4; ++i) InCell(cr, 20 * i, 52, 20, 20, [&] { GunOrb(cr, i, Hex(0xff3a5a)); });
    for (int i = 0; i < 4; ++i) InCell(cr, 32 + 20 * i, 72, 20, 20, [&] { GunOrb(cr, i, Hex(0xffd86a)); });
    // Missile hits: small hot blasts that open on a white flash with a shock
    // ring and sparks, so the bomb's impacts read over its own fire; explosion
    // puffs: small fireballs that flash, burn and leave a wisp of smoke.
    Blast small;
    small.grow = 0.95;
    small.ring = 0.8;
    small.seed = 41;
    PaintBombImpacts(sheet, 112, 20, 20, small, 5);
    Fireball puff;
    puff.grow = 0.85;
    puff.seed = 57;
    for (int f = 0; f < 6; ++f) PaintFireball(sheet, 48 * f, 92, 48, f / 5.5, puff, kFire);
    for (int f = 0; f < 6; ++f)
        InCell(cr, 48 * f, 92, 48, 48, [&] { FireSparks(cr, 24, 24, 22, f / 5.5, 6, 91, kFire); });
    return SaveSheet(sheet, folder);
}

// A cancelled bullet dissolving: a soft, see-through haze of its colour that
// spreads and thins, with motes drifting off and dimming. No ring and no
// bright core after the first frames, so it never reads as a live bullet.
void Dissolve(cairo_t* cr, double t, Rgb color, uint32_t seed) {
    double fade = (1 - t) * (1 - t);
    Glow(cr, 16, 16, 8 + 7 * t, Lighten(color, 0.35), 0.65 * fade);
    double core = 3.2 * (1 - t) * (1 - t);
    if (core > 0.3) {
        cairo_arc(cr, 16, 16, core, 0, 2 * kPi);
        SetColor(cr, Lighten(color, 0.7), 0.6 * fade);
        cairo_fill(cr);
    }
    KitRandom rnd(seed);
    for (int k = 0; k < 7; ++k) {
        double a = rnd.Range(0, 2 * kPi), reach = rnd.Range(7, 13), size = rnd.Range(1.1, 1.9);
        double d = 2 + reach * std::sqrt(t);
        // They rise a little as they go, like embers.
        double x = 16 + d * std::cos(a), y = 16 + d * std::sin(a) - 3 * t;
        Glow(cr, x, y, size * (1.7 - t), Lighten(color, 0.55), 0.9 * (1 - t));
    }
}

int DrawBulletVanish(const std::string& folder) {
    Sheet sheet = MakeSheet("eb_effect");
    for (int row = 0; row < 4; ++row)
        for (int f = 0; f < 8; ++f)
            InCell(sheet.cr, 32 * f, 32 * row, 32, 32,
                   [&] { Dissolve(sheet.cr, (f + 0.5) / 8.0, Hex(kBulletColors[row]), 700 + row); });
    return SaveSheet(sheet, folder);
}

int DrawBurstHit(const std::string& folder) {
    Sheet sheet = MakeSheet("mb_effect");
    Blast blast;
    blast.grow = 0.85;
    blast.ring = 1.0;
    blast.seed = 47;
    PaintBombImpacts(sheet, 0, 0, 32, blast, 7);
    return SaveSheet(sheet, folder);
}

// The shield bubble bursting into shards.
int DrawShieldBreak(const std::string& folder) {
    Sheet sheet = MakeSheet("sh_break");
    for (int f = 0; f < 12; ++f)
        InCell(sheet.cr, 40 * f, 0, 40, 40, [&] {
            cairo_t* cr = sheet.cr;
            double t = f / 11.0;
            Ring(cr, 20, 20, 10 + 8 * t, 2.0 * (1 - t) + 0.4, Hex(0x8ae8ff), 1 - t);
            for (int k = 0; k < 8; ++k) {
                double a = k * kPi / 4 + 0.3;
                double d = 10 + 9 * t;
                double x = 20 + d * std::cos(a), y = 20 + d * std::sin(a);
                PolygonPath(cr, {{x + 3 * std::cos(a), y + 3 * std::sin(a)},
                                 {x + 2 * std::cos(a + 1.6), y + 2 * std::sin(a + 1.6)},
                                 {x - 2 * std::cos(a), y - 2 * std::sin(a)}});
                SetColor(cr, Hex(0xd8f8ff), 1 - t);
                cairo_fill(cr);
            }
        });
    return SaveSheet(sheet, folder);
}

int DrawUnusedShotEffect(const std::string& folder) {
    Sheet sheet = MakeSheet("shot_ef");
    Spark(sheet.cr, 0, Hex(0xffd060));
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawEffectPictures(const std::string& folder) {
    Fireball normal;
    normal.grow = 0.85;
    normal.seed = 11;
    int failed = DrawExplosionSheet(folder, "explo0", normal, kFire, 10, 0.8);
    // The large one is drawn at twice its size, nineteen at once and all of an
    // age when a boss's bar breaks or a battleship goes, over the boss itself:
    // a small white-hot core and a tight ball of fire that has burnt out by
    // the fourth of its twelve frames, then a thin smoke the hull shows
    // through, so the crowd is a flash and a haze and never one sheet of fire.
    Fireball large;
    large.seed = 23;
    large.lumpiness = 0.8;
    large.grow = 0.55;
    large.cooling = 2.3;
    large.smoke = 0.4;
    failed |= DrawExplosionSheet(folder, "explo1", large, kHotFire, 7, 0.6, 16, 30);
    failed |= DrawFadingExplosion(folder);
    failed |= DrawEffectAtlas(folder);
    failed |= DrawBulletVanish(folder);
    failed |= DrawBurstHit(folder);
    failed |= DrawShieldBreak(folder);
    failed |= DrawUnusedShotEffect(folder);
    return failed;
}
