/*
 * Supplies the cairo drawing helpers that the picture generator paints with: colour arithmetic, a
 * seeded random stream and tileable value noise, gradient fills and glows, path builders, and
 * stroke lettering from a built-in glyph table. Most helpers only add to the current path or set
 * the source, while FillWithGradient, the glow and ring helpers and the text drawers paint at
 * once. FillWithGradient takes ownership of the pattern it is given and destroys it. Text flows
 * from the glyph table through GlyphPath and TextPath into DrawStrokeText, which copies the path
 * once and strokes it again for glow, outline, gradient body and shine. FirmAlpha edits a Sheet's
 * pixels directly, between FlushSheet and MarkSheetDirty.
 */
#include "draw_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// ---- Colours -------------------------------------------------------------

Rgb Hex(uint32_t rgb) {
    // Unpacks 0xRRGGBB into 0..1 channels, for example 0xff8000 becomes (1, 0.502, 0); any bits
    // above the low 24 are ignored.
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighten(Rgb c, double t) { return Mix(c, kWhite, t); }

Rgb Darken(Rgb c, double t) {
    Rgb d = Mix(c, Rgb{0, 0, 0}, t);
    // Each channel is floored at kInk's, so even Darken(c, 1) yields kInk rather than pure black.
    return Rgb{std::max(d.r, kInk.r), std::max(d.g, kInk.g), std::max(d.b, kInk.b)};
}

Rgb Scale(Rgb c, double factor) {
    // Clamping lets a factor above 1 brighten a colour until its channels saturate at 1.
    return Rgb{Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor)};
}

Rgb Hsv(double hue, double s, double v) {
    // The hue is wrapped into [0, 360) first, so -30 is treated as 330. Example: Hsv(120, 1, 1)
    // gives h = 2, c = 1, x = 0, takes the h < 3 branch and returns pure green.
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360.0;
    double c = v * s;
    double h = hue / 60.0;
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    Rgb out;
    if (h < 1) out = {c, x, 0};
    else if (h < 2) out = {x, c, 0};
    else if (h < 3) out = {0, c, x};
    else if (h < 4) out = {0, x, c};
    else if (h < 5) out = {x, 0, c};
    else out = {c, 0, x};
    double m = v - c;
    return Rgb{out.r + m, out.g + m, out.b + m};
}

// Perceived brightness using the BT.601 weights; it stays in 0..1 for in-range colours.
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// ---- Random and noise ------------------------------------------------------

uint32_t KitRandom::Next() {
    // Advances the 64-bit state by a fixed step, mixes it with xor-shifts and multiplies, and
    // returns the top 32 bits. The same starting state therefore always yields the same sequence.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Dividing by 2^32 keeps the result in [0, 1), never reaching 1.
double KitRandom::Unit() { return Next() / 4294967296.0; }
double KitRandom::Range(double low, double high) { return low + (high - low) * Unit(); }
// Returns a value in 0..n-1, and 0 when n is zero or negative.
int KitRandom::Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// A stateless hash of a lattice point and a seed into [0, 1), so the same inputs give the same
// value on every run and in any call order.
double HashUnit(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0xc2b2ae35u;
    h ^= h >> 15;
    return h / 4294967296.0;
}

namespace {
// A true modulo: Wrap(-1, 8) is 7 where % alone would give -1. A non-positive period disables
// wrapping.
int Wrap(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    return m < 0 ? m + period : m;
}
}  // namespace

// Hashes the four surrounding lattice corners and blends them bilinearly with smoothstep weights.
// Corners are wrapped by the periods, so the noise tiles every periodX by periodY units. Example:
// x = 2.25 gives ix = 2, tx = 0.25 and sx = 0.15625.
double ValueNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    double a = HashUnit(x0, y0, seed), b = HashUnit(x1, y0, seed);
    double c = HashUnit(x0, y1, seed), d = HashUnit(x1, y1, seed);
    double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

double FractalNoise(double x, double y, int periodX, int periodY, int octaves, uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers do not repeat one another's pattern.
        sum += ValueNoise(x, y, periodX, periodY, seed + 101u * static_cast<uint32_t>(i)) * weight;
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
        // The periods double along with the frequency, so every octave still tiles over the same
        // span as the first.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1. With three octaves the weights are
    // 1, 0.5 and 0.25, for a total of 1.75.
    return sum / total;
}

double SmoothStep(double edge0, double edge1, double x) {
    // The ramp is clamped, so x below edge0 gives 0 and x above edge1 gives 1.
    double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// ---- Gradients and glows ---------------------------------------------------

namespace {
void AddStops(cairo_pattern_t* pattern, const std::vector<ColorStop>& stops) {
    for (const ColorStop& s : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.alpha);
    }
}
}  // namespace

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, const std::vector<ColorStop>& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(pattern, stops);
    return pattern;
}

cairo_pattern_t* RadialGradient(double cx, double cy, double radius, const std::vector<ColorStop>& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStops(pattern, stops);
    return pattern;
}

// Fills and clears the current path, then drops the caller's reference to the pattern, so callers
// pass a freshly created pattern and must not use it afterwards.
void FillWithGradient(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha) {
    if (radius <= 0) return;
    // A smooth (roughly Gaussian) falloff reads as light, a linear one as a disc.
    std::vector<ColorStop> stops;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // Alpha falls from full at the centre, to about 0.18 of it at t = 0.5, to exactly 0 at the
        // edge, so the glow has no visible rim.
        double fall = std::exp(-4.0 * t * t) * (1 - t);
        stops.push_back({t, color, alpha * fall});
    }
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    FillWithGradient(cr, RadialGradient(cx, cy, radius, stops));
}

void GlowOrb(cairo_t* cr, double cx, double cy, double radius, Rgb rim, double coreFraction, double glowAlpha) {
    // The halo is painted first, out to 1.45 times the radius, so the solid body lies on top of
    // it.
    Glow(cr, cx, cy, radius * 1.45, rim, glowAlpha);
    Rgb edge = Scale(rim, 0.75);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    // With coreFraction 0.4 the stops fall at 0, 0.32, 0.4, 0.6 and 1. The min keeps the fourth
    // stop below the last one even when coreFraction is near 1.
    FillWithGradient(cr, RadialGradient(cx, cy, radius,
                                        {{0.0, kWhite},
                                         {coreFraction * 0.8, kWhite},
                                         {coreFraction, Lighten(rim, 0.55)},
                                         {std::min(0.98, coreFraction + 0.2), rim},
                                         {1.0, edge}}));
}

void Ring(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color, double alpha) {
    // Starting a new sub-path stops cairo from drawing a line from the previous current point to
    // the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_line_width(cr, width);
    SetColor(cr, color, alpha);
    cairo_stroke(cr);
}

void GlowRing(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color, double alpha) {
    // The widest, faintest stroke is drawn first and the thin white one last, so each pass lies
    // over the wider one before it.
    Ring(cr, cx, cy, radius, width * 3.0, color, alpha * 0.18);
    Ring(cr, cx, cy, radius, width * 1.8, color, alpha * 0.35);
    Ring(cr, cx, cy, radius, width, Lighten(color, 0.4), alpha);
    Ring(cr, cx, cy, radius, width * 0.4, kWhite, alpha * 0.8);
}

// ---- Paths -------------------------------------------------------------------

void PolygonPath(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    PolylinePath(cr, points);
    cairo_close_path(cr);
}

void PolylinePath(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
}

// Points are offsets from (cx, cy). The path runs forward along the given half, then back along it
// with x negated, and closes into an outline that is symmetric left to right.
void MirroredHullPath(cairo_t* cr, double cx, double cy, const std::vector<Point>& rightHalf) {
    if (rightHalf.empty()) return;
    cairo_move_to(cr, cx + rightHalf[0].x, cy + rightHalf[0].y);
    for (size_t i = 1; i < rightHalf.size(); ++i) cairo_line_to(cr, cx + rightHalf[i].x, cy + rightHalf[i].y);
    for (size_t i = rightHalf.size(); i-- > 0;) cairo_line_to(cr, cx - rightHalf[i].x, cy + rightHalf[i].y);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDegrees) {
    for (int i = 0; i < points * 2; ++i) {
        // Vertices are pi/points apart and alternate between the outer and inner radius. The -90
        // degree offset puts the first tip straight up in y-down space; with 5 points that gives
        // 10 vertices 36 degrees apart.
        double angle = (rotationDegrees - 90.0) * kPi / 180.0 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capping the radius at half the shorter side stops the corner arcs from overlapping.
    radius = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr, double cx, double cy, double hw, double hh) {
    cairo_move_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx - hw, cy);
    cairo_close_path(cr);
}

void BevelPanel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, Rgb light,
                Rgb shade, double edge) {
    RoundedRectPath(cr, x, y, w, h, radius);
    FillWithGradient(cr, LinearGradient(x, y, x, y + h, {{0, Lighten(face, 0.12)}, {1, Darken(face, 0.2)}}));
    cairo_save(cr);
    cairo_set_line_width(cr, edge);
    // The rim path is inset by half the edge width, so the whole stroke stays inside the filled
    // face. save and restore keep the line width change local.
    RoundedRectPath(cr, x + edge / 2, y + edge / 2, w - edge, h - edge, std::max(0.0, radius - edge / 2));
    cairo_pattern_t* rim = LinearGradient(x, y, x + w, y + h, {{0, light}, {0.5, Mix(light, shade, 0.5)}, {1, shade}});
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
}

// ---- Lettering -----------------------------------------------------------------

namespace {

// Each glyph: its width in grid units and its strokes, polylines of x,y
// pairs separated by '|'. The grid is 6 units high, y downwards.
struct Glyph {
    char ch;
    double width;
    const char* strokes;
};

// Stroke coordinates may go past the 6-unit grid, as ',' reaching y = 7 does, to hang below the
// baseline. Characters missing from the table are drawn as a space.
constexpr Glyph kGlyphs[] = {
    {'A', 4, "0,6 0,1.2 1.2,0 2.8,0 4,1.2 4,6|0,3.4 4,3.4"},
    {'B', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6"},
    {'C', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    {'D', 4, "0,0 2.6,0 4,1.4 4,4.6 2.6,6 0,6 0,0"},
    {'E', 4, "4,0 0,0 0,6 4,6|0,3 3,3"},
    {'F', 4, "4,0 0,0 0,6|0,3 3,3"},
    {'G', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.3 2.2,3.3"},
    {'H', 4, "0,0 0,6|4,0 4,6|0,3 4,3"},
    {'I', 2, "0,0 2,0|1,0 1,6|0,6 2,6"},
    {'J', 4, "4,0 4,5 3,6 1,6 0,5 0,4.2"},
    {'K', 4, "0,0 0,6|4,0 1.2,3 0,3|1.2,3 4,6"},
    {'L', 4, "0,0 0,6 4,6"},
    {'M', 5, "0,6 0,0 2.5,3.2 5,0 5,6"},
    {'N', 4, "0,6 0,0 4,6 4,0"},
    {'O', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', 4, "0,6 0,0 3,0 4,1 4,2.4 3,3.4 0,3.4"},
    {'Q', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.4,4.4 4.2,6.2"},
    {'R', 4, "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2|2,3.2 4,6"},
    {'S', 4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'T', 4, "0,0 4,0|2,0 2,6"},
    {'U', 4, "0,0 0,5 1,6 3,6 4,5 4,0"},
    {'V', 4, "0,0 2,6 4,0"},
    {'W', 5, "0,0 1.2,6 2.5,2.6 3.8,6 5,0"},
    {'X', 4, "0,0 4,6|4,0 0,6"},
    {'Y', 4, "0,0 2,3 4,0|2,3 2,6"},
    {'Z', 4, "0,0 4,0 0,6 4,6"},
    {'0', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3,1.5 1,4.5"},
    {'1', 3, "0.2,1.2 1.6,0 1.6,6|0.2,6 3,6"},
    {'2', 4, "0,1 1,0 3,0 4,1 4,2.4 0,6 4,6"},
    {'3', 4, "0,1 1,0 3,0 4,1 4,2 3,3 1.4,3|3,3 4,4 4,5 3,6 1,6 0,5"},
    {'4', 4, "3,6 3,0 0,4 4,4"},
    {'5', 4, "4,0 0,0 0,2.8 3,2.8 4,3.8 4,5 3,6 1,6 0,5"},
    {'6', 4, "3.6,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.8 3,2.8 0,2.8"},
    {'7', 4, "0,0 4,0 1.4,6"},
    {'8', 4, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    {'9', 4, "4,3.2 1,3.2 0,2.2 0,1 1,0 3,0 4,1 4,5 3,6 0.4,6"},
    {'!', 1, "0.5,0 0.5,4|0.5,5.7 0.5,6"},
    {'\'', 1, "0.5,0 0.5,1.6"},
    {'.', 1, "0.5,5.7 0.5,6"},
    {',', 1, "0.6,5.5 0.6,6 0.1,7"},
    {':', 1, "0.5,1.7 0.5,2|0.5,5.7 0.5,6"},
    {'?', 4, "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2|2,5.7 2,6"},
    {'*', 4, "2,1 2,5|0.3,2 3.7,4|3.7,2 0.3,4"},
    {'/', 4, "0,6 4,0"},
    {'-', 3, "0.3,3 2.7,3"},
    {'&', 4, "4,6 1,2.4 1,1 1.6,0 2.6,0 3.2,1 3.2,2 0,4.2 0,5 1,6 2.4,6 4,3.6"},
    {' ', 2.2, ""},
};

const Glyph* FindGlyph(char ch) {
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch) return &g;
    }
    return nullptr;
}

// One grid unit in pixels; the glyph grid is 6 units high.
double Unit(const TextStyle& s) { return s.height / 6.0; }

double Advance(const Glyph& g, const TextStyle& s) {
    // Measured in grid units and then scaled. With height 12 (u = 2), glyph width 4, widthScale 1,
    // weight 1 and spacing 1 the advance is (4 + 1 + 1) * 2 = 12.
    return (g.width * s.widthScale + s.weight + s.spacing * s.widthScale) * Unit(s);
}

// Adds the strokes of one glyph to the path, its grid origin at (x, y).
void GlyphPath(cairo_t* cr, const Glyph& g, double x, double y, const TextStyle& s) {
    double u = Unit(s);
    const char* p = g.strokes;
    bool first = true;
    while (*p) {
        if (*p == '|') {
            first = true;
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double gx = std::strtod(p, &end);
        // Parsing stops at the first malformed pair, leaving the strokes added so far.
        if (end == p || *end != ',') break;
        p = end + 1;
        double gy = std::strtod(p, &end);
        if (end == p) break;
        p = end;
        // Shifting by half the weight keeps the stroke's left edge at the pen. The slant term is
        // zero at the baseline (gy = 6) and grows to height * slant at the top, so positive slant
        // leans letters right.
        double px = x + gx * s.widthScale * u + s.weight / 2 * u + (s.height - gy * u) * s.slant;
        double py = y + gy * u;
        if (first) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
        first = false;
    }
}

void TextPath(cairo_t* cr, const char* text, double x, double y, const TextStyle& s) {
    // Any path already in the context is discarded before the text is added.
    cairo_new_path(cr);
    double pen = x;
    for (const char* c = text; *c; ++c) {
        const Glyph* g = FindGlyph(*c);
        if (!g) g = FindGlyph(' ');
        GlyphPath(cr, *g, pen, y, s);
        pen += Advance(*g, s);
    }
}

}  // namespace

double StrokeTextWidth(const char* text, const TextStyle& s) {
    double width = 0;
    for (const char* c = text; *c; ++c) {
        const Glyph* g = FindGlyph(*c);
        if (!g) g = FindGlyph(' ');
        width += Advance(*g, s);
    }
    // The last letter needs no gap after it.
    if (*text) width -= s.spacing * Unit(s) * s.widthScale;
    // An empty string measures as the slant overhang alone.
    return width + s.height * std::fabs(s.slant);
}

void DrawStrokeText(cairo_t* cr, const char* text, double x, double y, const TextStyle& s) {
    double u = Unit(s);
    double stroke = s.weight * u;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 2.2);
    // Miter joins and square caps give the letters sharp corners and square ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    TextPath(cr, text, x, y, s);
    // Each cairo_stroke consumes the path, so it is copied once here and appended again before
    // every pass.
    cairo_path_t* path = cairo_copy_path(cr);

    if (s.glow > 0) {
        // Four passes, from the widest to the narrowest, each at 0.22 of glowAlpha. Where they
        // overlap near the letters the glow builds up, so it is strongest close to the strokes.
        for (int i = 4; i >= 1; --i) {
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            cairo_set_line_width(cr, stroke + 2 * s.outline + s.glow * i / 2.0);
            SetColor(cr, s.glowColor, s.glowAlpha * 0.22);
            cairo_stroke(cr);
        }
    }
    if (s.outline > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, stroke + 2 * s.outline);
        SetColor(cr, s.outlineColor);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, stroke);
    // The gradient spans the stroke's full vertical extent, from half a stroke above the top to
    // half a stroke below the baseline.
    cairo_pattern_t* fill = LinearGradient(0, y - stroke / 2, 0, y + s.height + stroke / 2,
                                           {{0, s.top}, {0.5, s.middle}, {1, s.bottom}});
    cairo_set_source(cr, fill);
    cairo_stroke(cr);
    cairo_pattern_destroy(fill);
    if (s.shine > 0) {
        cairo_new_path(cr);
        // The shine is offset up and to the left. The translation is undone by the cairo_restore
        // below.
        cairo_translate(cr, -stroke * 0.12, -stroke * 0.16);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, std::max(0.8, stroke * 0.28));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, kWhite, s.shine);
        cairo_stroke(cr);
    }
    cairo_path_destroy(path);
    cairo_restore(cr);
}

// style is taken by value, so shrinking it leaves the caller's copy unchanged.
void DrawStrokeTextCentered(cairo_t* cr, const char* text, double cx, double cy, TextStyle style, double maxWidth) {
    double width = StrokeTextWidth(text, style);
    // The full extent counts the outline on both sides plus the glow.
    double full = width + 2 * style.outline + style.glow;
    if (maxWidth > 0 && full > maxWidth) {
        // Example: a full width of 300 with maxWidth 240 gives factor 0.8. Weight and spacing are
        // in grid units, so they shrink with height automatically.
        double factor = maxWidth / full;
        style.height *= factor;
        style.outline *= factor;
        style.glow *= factor;
        width = StrokeTextWidth(text, style);
    }
    double x = cx - width / 2;
    double y = cy - style.height / 2;
    DrawStrokeText(cr, text, x, y, style);
}

// Inside the rectangle, partly transparent pixels whose alpha is below clearBelow * 255 are
// replaced by a default Pixel, and those at or above opaqueFrom * 255 get alpha 255 with their
// colour kept. Values in between are left alone; with 0.2 and 0.8, alpha under 51 is cleared and
// alpha of 204 or more becomes opaque.
void FirmAlpha(Sheet& sheet, int x0, int y0, int w, int h, double clearBelow, double opaqueFrom) {
    FlushSheet(sheet);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Pixel p = GetSheetPixel(sheet, x, y);
            if (p.a == 0 || p.a == 255) continue;
            if (p.a < clearBelow * 255) p = Pixel{};
            else if (p.a >= opaqueFrom * 255) p.a = 255;
            else continue;
            SetSheetPixel(sheet, x, y, p);
        }
    MarkSheetDirty(sheet);
}
