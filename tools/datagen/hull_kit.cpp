/*
 * Shape and paint helpers for machine sprites drawn with cairo. Polygon builders (Sym, Box, Oval)
 * and transforms (Moved, Mirrored, Turned, Scaled) produce Poly values; Path turns a Poly into a
 * cairo path, and painters such as Plate, Round, Flat and Glow fill it with gradients, bevels and
 * outlines. Composite parts (Lens/DrawLens, Core, Gem, Barrel, Flame, Dome, Scorch) are built from
 * those painters. BeginCell/EndCell bracket the drawing of each sprite, and must be called as a
 * pair because they save and restore the cairo state. Raw pixel passes (FlashCopy, ShadowCopy,
 * LiftDarks) then rewrite the finished sheet in place.
 */
#include "hull_kit.h"

#include <algorithm>
#include <cmath>

namespace hull {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * kPi / 180.0; }

struct Bounds {
    double x0, y0, x1, y1;
};
Bounds BoundsOf(const Poly& p) {
    // Starts inverted so the first point sets every side; a point list with nothing in it keeps
    // this inverted box.
    Bounds b{1e9, 1e9, -1e9, -1e9};
    for (const Pt& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

// Takes the colour's straight components and an alpha that defaults to opaque.
void AddStop(cairo_pattern_t* pat, double at, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(pat, at, c.r, c.g, c.b, alpha);
}

// Light and dark inner edges of a plate, clipped to the plate itself.
void Bevel(cairo_t* cr, const Poly& p, double depth) {
    // The save/restore pair undoes both the clip and the line width. Each copy is stroked at twice
    // the depth, so with the clip only a band depth wide shows along the inner edges: the copy
    // shifted down-right lights the top-left edges and the copy shifted up-left darkens the
    // bottom-right ones.
    cairo_save(cr);
    Path(cr, p);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2.0 * depth);
    Path(cr, Moved(p, depth, depth));
    SetColor(cr, kWhite, 0.32);
    cairo_stroke(cr);
    Path(cr, Moved(p, -depth, -depth));
    SetColor(cr, kInk, 0.30);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Outline(cairo_t* cr, const Poly& p, double ink) {
    // A non-positive width skips the outline, which is how Flat's default of 0 draws no edge.
    if (ink <= 0) return;
    Path(cr, p);
    cairo_set_line_width(cr, ink);
    SetColor(cr, kInk);
    cairo_stroke(cr);
}

}  // namespace

// Linear blend. t is not clamped, so a value outside 0..1 extrapolates past a or b.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lit(Rgb c, double k) {
    // Above 1 the excess is the mix amount toward white, capped at full white: 1.32 moves 32% of
    // the way, and 2.0 or more gives white.
    if (k >= 1.0) return Mix(c, kWhite, std::min(1.0, (k - 1.0)));
    Rgb d{c.r * k, c.g * k, c.b * k};
    // Darkened channels never drop below 12/255, so Lit(c, 0.0) still returns a visible dark grey
    // rather than black.
    const double floor = 12.0 / 255.0;
    return {std::max(d.r, floor), std::max(d.g, floor), std::max(d.b, floor)};
}

Poly Sym(std::initializer_list<Pt> rightHalf) {
    Poly p(rightHalf);
    Poly out = p;
    // Walks the half in reverse so the mirrored points continue the outline from bottom back to
    // top. For {0,-5},{3,0},{0,5} only {-3,0} is added, giving a closed four-point diamond.
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        if (it->x == 0.0) continue;  // points on the centre line are not doubled
        out.push_back({-it->x, it->y});
    }
    return out;
}

// Corners run top-left, top-right, bottom-right, bottom-left.
Poly Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Poly Oval(double cx, double cy, double rx, double ry, int points) {
    Poly p;
    // Points are evenly spaced from angle 0, the rightmost point. A count of 0 or less gives an
    // outline with no points.
    for (int i = 0; i < points; ++i) {
        double a = 2.0 * kPi * i / points;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Poly Moved(Poly p, double dx, double dy) {
    for (Pt& q : p) {
        q.x += dx;
        q.y += dy;
    }
    return p;
}

Poly Mirrored(Poly p) {
    for (Pt& q : p) q.x = -q.x;
    // Reversing after negating x keeps the outline's winding direction the same as the original's.
    std::reverse(p.begin(), p.end());
    return p;
}

Poly Turned(Poly p, double degrees, double cx, double cy) {
    // Rotation about (cx, cy). Because cairo's y axis points down, positive degrees turn clockwise
    // on screen.
    double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    for (Pt& q : p) {
        double x = q.x - cx, y = q.y - cy;
        q = {cx + x * c - y * s, cy + x * s + y * c};
    }
    return p;
}

Poly Scaled(Poly p, double sx, double sy) {
    for (Pt& q : p) {
        q.x *= sx;
        q.y *= sy;
    }
    return p;
}

void Path(cairo_t* cr, const Poly& p) {
    cairo_new_path(cr);
    for (size_t i = 0; i < p.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, p[i].x, p[i].y);
        else
            cairo_line_to(cr, p[i].x, p[i].y);
    }
    // Closing joins the last point back to the first, so Poly outlines never repeat their starting
    // point.
    cairo_close_path(cr);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Plate(cairo_t* cr, const Poly& p, Rgb base, double ink) {
    Bounds b = BoundsOf(p);
    // The gradient runs from the top-left corner to a point 45% across the bottom edge, so shading
    // falls diagonally from the upper left.
    cairo_pattern_t* pat = cairo_pattern_create_linear(b.x0, b.y0, b.x0 + (b.x1 - b.x0) * 0.45, b.y1);
    AddStop(pat, 0.0, Lit(base, 1.32));
    AddStop(pat, 0.45, base);
    AddStop(pat, 1.0, Lit(base, 0.62));
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so the pattern can be destroyed right
    // after the fill.
    cairo_pattern_destroy(pat);
    // Bevel depth grows with the smaller side and is capped at 1.4. A side of 5 gives 0.12*5+0.3 =
    // 0.9, and a side of 10 would give 1.5 and so gets 1.4.
    Bevel(cr, p, std::min(1.4, 0.12 * std::min(b.x1 - b.x0, b.y1 - b.y0) + 0.3));
    Outline(cr, p, ink);
}

void Round(cairo_t* cr, const Poly& p, Rgb base, double ink) {
    Bounds b = BoundsOf(p);
    // A horizontal gradient. The brightest stop at 32% of the width puts the highlight left of the
    // middle, with dark edges on both sides.
    cairo_pattern_t* pat = cairo_pattern_create_linear(b.x0, 0, b.x1, 0);
    AddStop(pat, 0.0, Lit(base, 0.58));
    AddStop(pat, 0.32, Lit(base, 1.30));
    AddStop(pat, 0.55, base);
    AddStop(pat, 1.0, Lit(base, 0.50));
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    // Darker toward the tail, so the hull has depth along its length too.
    pat = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
    AddStop(pat, 0.0, kWhite, 0.10);
    AddStop(pat, 0.5, kWhite, 0.0);
    AddStop(pat, 1.0, kInk, 0.22);
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    Outline(cr, p, ink);
}

void PlatePair(cairo_t* cr, const Poly& right, Rgb base, double ink) {
    Plate(cr, right, base, ink);
    // Mirrored flips about x = 0, which is the cell centre once BeginCell has moved the origin.
    Plate(cr, Mirrored(right), base, ink);
}

void RoundPair(cairo_t* cr, const Poly& right, Rgb base, double ink) {
    Round(cr, right, base, ink);
    Round(cr, Mirrored(right), base, ink);
}

void Shadow(cairo_t* cr, const Poly& p, double dx, double dy, double alpha) {
    // Two overlapping copies, at the full offset and at half of it, each at 0.6 of alpha. Their
    // overlap comes out darker, so the shadow is deepest near the plate.
    Flat(cr, Moved(p, dx, dy), kInk, alpha * 0.6);
    Flat(cr, Moved(p, dx * 0.5, dy * 0.5), kInk, alpha * 0.6);
}

void Panels(cairo_t* cr, const Poly& p, double spacingX, double spacingY, double alpha) {
    Bounds b = BoundsOf(p);
    cairo_save(cr);
    Path(cr, p);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_new_path(cr);
    if (spacingX > 0)
        for (double x = std::floor(b.x0 / spacingX) * spacingX; x <= b.x1; x += spacingX) {
            // The half-pixel offset centres each 1-pixel line on a pixel, so it stays crisp when
            // the origin is on whole pixels.
            cairo_move_to(cr, x + 0.5, b.y0);
            cairo_line_to(cr, x + 0.5, b.y1);
        }
    if (spacingY > 0)
        for (double y = std::floor(b.y0 / spacingY) * spacingY; y <= b.y1; y += spacingY) {
            cairo_move_to(cr, b.x0, y + 0.5);
            cairo_line_to(cr, b.x1, y + 0.5);
        }
    SetColor(cr, kInk, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Windows(cairo_t* cr, Pt a, Pt b, int count, Rgb c, double size) {
    for (int i = 0; i < count; ++i) {
        // Spreads the windows evenly from a to b inclusive: 3 windows sit at t = 0, 0.5 and 1, and
        // a single one sits at the midpoint.
        double t = count == 1 ? 0.5 : double(i) / (count - 1);
        double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        Glow(cr, x, y, size * 2.5, c, 0.35);
        // Each window is a square of the given size over a halo 2.5 times its size, in a colour
        // lifted 40% toward white.
        Flat(cr, Box(x - size / 2, y - size / 2, x + size / 2, y + size / 2), Lit(c, 1.4));
    }
}

void Flat(cairo_t* cr, const Poly& p, Rgb c, double alpha, double ink) {
    Path(cr, p);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
    Outline(cr, p, ink);
}

void Stroke(cairo_t* cr, std::initializer_list<Pt> line, Rgb c, double width, double alpha) {
    cairo_new_path(cr);
    bool first = true;
    // An empty list leaves an empty path, so nothing is stroked.
    for (const Pt& q : line) {
        if (first)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
        first = false;
    }
    cairo_set_line_width(cr, width);
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
}

void Seam(cairo_t* cr, std::initializer_list<Pt> line, double alpha, double width) {
    Stroke(cr, line, kInk, width, alpha);
}

void SeamPair(cairo_t* cr, std::initializer_list<Pt> rightLine, double alpha, double width) {
    Stroke(cr, rightLine, kInk, width, alpha);
    cairo_save(cr);
    // Mirrors about x = 0 of the current origin. The second stroke reuses the same right-side
    // points, and a negative x scale leaves the line width unchanged.
    cairo_scale(cr, -1, 1);
    Stroke(cr, rightLine, kInk, width, alpha);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    // A non-positive radius or alpha draws nothing.
    if (r <= 0 || alpha <= 0) return;
    cairo_pattern_t* pat = cairo_pattern_create_radial(x, y, 0, x, y, r);
    AddStop(pat, 0.0, c, alpha);
    AddStop(pat, 0.35, c, alpha * 0.55);
    // Alpha falls to 55% by 35% of the radius and to zero at the edge.
    AddStop(pat, 1.0, c, 0.0);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

void GlowOval(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Scaling y by ry/rx turns the circle of radius rx into an ellipse. For rx = 10 and ry = 5 the
    // scale is 0.5.
    cairo_scale(cr, 1.0, ry / rx);
    Glow(cr, 0, 0, rx, c, alpha);
    cairo_restore(cr);
}

void Lens(cairo_t* cr, double x, double y, double r, double lean, std::initializer_list<LensStop> stops, double rim) {
    // The rim is a filled ink disc rim wider than the lens, drawn first so the lens covers all of
    // it but a ring.
    if (rim > 0) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r + rim, 0, 2 * kPi);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
    // The inner circle sits r*lean up and left of the centre, which moves the bright focus toward
    // the upper left.
    cairo_pattern_t* pat = cairo_pattern_create_radial(x - r * lean, y - r * lean, 0, x, y, r);
    for (const LensStop& s : stops) AddStop(pat, s.at, s.c);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

void Lamp(cairo_t* cr, double x, double y, double r, Rgb c, double glow) {
    Glow(cr, x, y, r * 3.2, c, 0.55 * glow);
    // The first stop is white, so the lens centre is white and the rim is 0.8 wide.
    Lens(cr, x, y, r, 0.3, {{0.0, kWhite}, {0.45, Lit(c, 1.25)}, {1.0, Lit(c, 0.7)}}, 0.8);
}

namespace {

// A lit lens in a dark rim, with a glint on its glass: the energy cores of
// the machines and the bosses' gem hearts differ only in these.
struct LensLook {
    // The initialisers below list these fields in the order they are declared.
    double glowReach, glowAlpha, glowPulse;  // the halo: radius over r, alpha and its pulse
    double rimReach;                         // the rim's radius over r
    double midStop, midLift, edgeLift;       // where the bright middle ends, and the lifts
    double glintSquash, glintReach, glintAlpha;
};

void DrawLens(cairo_t* cr, double x, double y, double r, Rgb c, double pulse, const LensLook& look, Rgb rim,
              Rgb centre) {
    // pulse raises the halo's alpha linearly and pushes the bright middle stop outward by up to
    // 0.15 of the radius.
    Glow(cr, x, y, r * look.glowReach, c, look.glowAlpha + look.glowPulse * pulse);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * look.rimReach, 0, 2 * kPi);
    SetColor(cr, rim);
    // fill_preserve keeps the rim circle so the same path can be stroked in ink.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    cairo_pattern_t* pat = cairo_pattern_create_radial(x, y, 0, x, y, r);
    AddStop(pat, 0.0, centre);
    AddStop(pat, look.midStop + 0.15 * pulse, Lit(c, look.midLift));
    AddStop(pat, 0.75, c);
    AddStop(pat, 1.0, Lit(c, look.edgeLift));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    // The glass over the energy catches the light.
    cairo_save(cr);
    // The glint is built under a squashing scale and the state is restored before the fill. Cairo
    // keeps the path as it was built, so the fill covers the squashed ellipse and the source is
    // set in the unscaled state.
    cairo_translate(cr, x - r * 0.35, y - r * 0.42);
    cairo_scale(cr, 1.0, look.glintSquash);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * look.glintReach, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, kWhite, look.glintAlpha);
    cairo_fill(cr);
}

constexpr LensLook kCoreLook{2.4, 0.30, 0.35, 1.18, 0.25, 1.45, 0.45, 0.55, 0.38, 0.55};
constexpr LensLook kGemLook{2.2, 0.22, 0.30, 1.2, 0.30, 1.22, 0.42, 0.5, 0.34, 0.30};

}  // namespace

void Core(cairo_t* cr, double x, double y, double r, Rgb c, double pulse) {
    // A dark steel socket and a white centre.
    DrawLens(cr, x, y, r, c, pulse, kCoreLook, kSteelDeep, kWhite);
}

void Canopy(cairo_t* cr, double x, double y, double rx, double ry, Rgb tint) {
    Poly p = Oval(x, y, rx, ry, 32);
    cairo_pattern_t* pat = cairo_pattern_create_linear(x - rx, y - ry, x + rx * 0.6, y + ry);
    AddStop(pat, 0.0, Lit(tint, 1.5));
    AddStop(pat, 0.4, tint);
    AddStop(pat, 1.0, Lit(tint, 0.35));
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    Outline(cr, p, 1.2);
    cairo_save(cr);
    cairo_translate(cr, x - rx * 0.3, y - ry * 0.35);
    // Scaling a unit circle draws the highlight ellipse, 0.35 of rx by 0.3 of ry, up and left of
    // the centre.
    cairo_scale(cr, rx * 0.35, ry * 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, kWhite, 0.7);
    cairo_fill(cr);
}

void Barrel(cairo_t* cr, double x, double y, double length, double width, double degrees, Rgb base) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // At 0 degrees the rotation is -90, which maps the +y drawing onto +x. At 90 degrees there is
    // no rotation, so the barrel points down.
    cairo_rotate(cr, Rad(degrees - 90.0));  // drawn along +y, then turned to the angle
    Round(cr, Box(-width / 2, 0, width / 2, length), base, 1.2);
    // The muzzle ring is wider than the barrel and at least 3 long. A barrel 4 wide gets a ring
    // 7.2 across and max(3, 2.4) = 3 long.
    double m = width * 0.65 + 1.0;
    Round(cr, Box(-m, length - std::max(3.0, width * 0.6), m, length), Lit(base, 0.8), 1.2);
    cairo_restore(cr);
}

void Flame(cairo_t* cr, double x, double y, double length, double width, double degrees, Rgb c) {
    // The halo sits a quarter of the way along the flame's direction.
    Glow(cr, x + std::cos(Rad(degrees)) * length * 0.25, y + std::sin(Rad(degrees)) * length * 0.25,
         width * 1.4, c, 0.45);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(degrees));
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, length, 0);
    AddStop(pat, 0.0, kWhite, 1.0);
    AddStop(pat, 0.2, Lit(c, 1.35), 0.95);
    AddStop(pat, 0.55, c, 0.8);
    AddStop(pat, 1.0, Lit(c, 0.8), 0.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -width / 2);
    // Two Bézier curves taper from full width at the root to a point at (length, 0). The gradient
    // fades the colour from white at the root to transparent at the tip.
    cairo_curve_to(cr, length * 0.4, -width / 2, length * 0.7, -width * 0.2, length, 0);
    cairo_curve_to(cr, length * 0.7, width * 0.2, length * 0.4, width / 2, 0, width / 2);
    cairo_close_path(cr);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

void Rivets(cairo_t* cr, Pt a, Pt b, int count, double r) {
    for (int i = 0; i < count; ++i) {
        double t = count == 1 ? 0.5 : double(i) / (count - 1);
        double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        cairo_new_path(cr);
        // A dark disc shifted down-right by half a pixel acts as the rivet's shadow. A smaller
        // pale disc shifted up-left acts as its lit top.
        cairo_arc(cr, x + 0.5, y + 0.5, r, 0, 2 * kPi);
        SetColor(cr, kInk, 0.6);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x - 0.2, y - 0.2, r * 0.8, 0, 2 * kPi);
        SetColor(cr, kSteelPale, 0.9);
        cairo_fill(cr);
    }
}

void Vents(cairo_t* cr, double x0, double y0, double x1, double y1, int count) {
    Flat(cr, Box(x0, y0, x1, y1), kSteelDeep, 1.0, 1.0);
    // Each slat sits centred in its own band. A box 12 tall with 4 slats gives a step of 3, slats
    // at y0+1.5, 4.5, 7.5 and 10.5, and a width of max(0.8, 1.05) = 1.05.
    double step = (y1 - y0) / count;
    for (int i = 0; i < count; ++i) {
        double y = y0 + step * (i + 0.5);
        Stroke(cr, {{x0 + 1.5, y}, {x1 - 1.5, y}}, kSteelPale, std::max(0.8, step * 0.35), 0.55);
    }
}

void Gem(cairo_t* cr, double x, double y, double r, Rgb c, double pulse) {
    // No white centre: the heart stays below a bullet's core.
    DrawLens(cr, x, y, r, c, pulse, kGemLook, Lit(c, 0.22), Lit(c, 1.50 + 0.12 * pulse));
}

void Jewel(cairo_t* cr, double x, double y, double r, Rgb c, double glow) {
    // A pale tint at its heart, never white.
    Glow(cr, x, y, r * 3.0, c, 0.5 * glow);
    Lens(cr, x, y, r, 0.3, {{0.0, Lit(c, 1.45)}, {0.5, c}, {1.0, Lit(c, 0.6)}}, 0.8);
}

void Faceted(cairo_t* cr, const Poly& p, Pt apex, Rgb base, double ink) {
    // The modulo wraps the last edge back to the first point, so every edge gets a facet.
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        // The facet faces outward across the edge a-b; light comes from the upper left.
        double nx = b.y - a.y, ny = a.x - b.x;
        double len = std::hypot(nx, ny);
        // facing is the cosine between the edge normal and the unit diagonal (0.7071, 0.7071),
        // from -1 to 1, or 0 for a zero-length edge. The facet's lift therefore ranges from Lit
        // 0.72 to Lit 1.28.
        double facing = len > 0 ? -(nx * -0.7071 + ny * -0.7071) / len : 0;
        Poly tri = {apex, a, b};
        Flat(cr, tri, Lit(base, 1.0 + 0.28 * facing));
        // A faint light ridge runs from the apex to each vertex. The outline after the loop covers
        // the outer edges.
        Stroke(cr, {apex, a}, Lit(base, 1.35), 0.8, 0.5);
    }
    Outline(cr, p, ink);
}

void Dome(cairo_t* cr, double x, double y, double rx, double ry, Rgb base, int ribs, Rgb rib, double ink) {
    Poly p = Oval(x, y, rx, ry, 48);
    cairo_pattern_t* pat =
        cairo_pattern_create_radial(x - rx * 0.35, y - ry * 0.4, 0, x - rx * 0.1, y - ry * 0.1, std::max(rx, ry) * 1.15);
    AddStop(pat, 0.0, Lit(base, 1.30));
    AddStop(pat, 0.45, base);
    AddStop(pat, 1.0, Lit(base, 0.52));
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    // The ribs are radial strokes from 22% to 96% of the radius, evenly spaced from angle 0. A rib
    // count of 0 draws none.
    for (int k = 0; k < ribs; ++k) {
        double a = 2 * kPi * k / ribs;
        Stroke(cr, {{x + rx * 0.22 * std::cos(a), y + ry * 0.22 * std::sin(a)},
                    {x + rx * 0.96 * std::cos(a), y + ry * 0.96 * std::sin(a)}},
               rib, 1.3, 0.85);
    }
    Outline(cr, p, ink);
    Poly lantern = Oval(x, y, rx * 0.24, ry * 0.24, 16);
    // The lantern is a small plate 24% of the dome's size, in the rib colour.
    Plate(cr, lantern, rib, 1.0);
}

double Noise::Next() {
    // A xorshift step with shifts 13, 17 and 5 updates seed in place, so the same seed always
    // yields the same sequence.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // The low 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1, so Range stays
    // below hi.
    return (seed & 0xFFFFFF) / double(0x1000000);
}

void Hole(cairo_t* cr, Noise& n, double x, double y, double r, Rgb glow) {
    Glow(cr, x, y, r * 2.0, kInk, 0.6);
    Poly hole;
    // Each hole uses nine Next calls, so every later draw from the same Noise depends on these.
    for (int k = 0; k < 9; ++k) {
        // The radii are jittered between 0.55 and 1.1 of r, making a ragged nine-sided hole.
        double a = 2 * kPi * k / 9, rr = r * n.Range(0.55, 1.1);
        hole.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
    }
    Flat(cr, hole, kSteelDeep, 1.0);
    // Layered light over the steel fill: a hot glow in the glow colour, then a small white centre.
    // The rim is stroked last in the glow colour darkened to 60%.
    Glow(cr, x, y, r * 0.9, glow, 0.95);
    Glow(cr, x, y, r * 0.35, kWhite, 0.8);
    Path(cr, hole);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Lit(glow, 0.6));
    cairo_stroke(cr);
}

void Scorch(cairo_t* cr, Noise& n, double x0, double y0, double x1, double y1, int marks, Rgb glow) {
    for (int i = 0; i < marks; ++i) {
        double x = n.Range(x0, x1), y = n.Range(y0, y1), r = n.Range(4, 9);
        // Marks 0, 3, 6 and so on become holes and the rest become cracks. Each mark draws its
        // position and size from n first, in a fixed order.
        if (i % 3 == 0) {
            Hole(cr, n, x, y, r, glow);
            continue;
        }
        Glow(cr, x, y, r * 2.2, kInk, 0.5);
        // A crack with hot metal glowing in it.
        double a = n.Range(0, 2 * kPi), l = r * n.Range(1.2, 2.0);
        double mx = x + n.Range(-3, 3), my = y + n.Range(-3, 3);
        // The same three-point crack is stroked twice: wide in a darkened glow colour, then thin
        // in the full colour on top.
        Stroke(cr, {{x - std::cos(a) * l, y - std::sin(a) * l}, {mx, my}, {x + std::cos(a) * l, y + std::sin(a) * l}},
               Lit(glow, 0.5), 2.4, 0.9);
        Stroke(cr, {{x - std::cos(a) * l, y - std::sin(a) * l}, {mx, my}, {x + std::cos(a) * l, y + std::sin(a) * l}},
               glow, 1.0, 1.0);
    }
}

void BeginCell(Sheet& s, Cell c) {
    cairo_t* cr = s.cr;
    cairo_save(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    // The translate comes after the clip, so the clip stays on the cell rectangle in sheet
    // coordinates. Everything saved here, including the round joins and caps, lasts until the
    // matching EndCell.
    cairo_translate(cr, c.x + c.w / 2.0, c.y + c.h / 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void EndCell(Sheet& s) { cairo_restore(s.cr); }

Cell GridCell(int i, int cols, int w, int h, int x0, int y0) {
    // Row-major placement. For i = 7, cols = 4 and a 32×48 cell the result is x = 3*32 = 96 and y
    // = 1*48 = 48.
    return {x0 + (i % cols) * w, y0 + (i / cols) * h, w, h};
}

namespace {

// Runs f(srcPixel, dstPixel) over two equal cells of the sheet's pixels.
template <class F>
void EachPixel(Sheet& s, Cell from, Cell to, F f) {
    // cairo needs a flush before its pixels are read directly and mark_dirty after they are
    // written, or it may use stale data.
    cairo_surface_flush(s.surface);
    unsigned char* data = cairo_image_surface_get_data(s.surface);
    int stride = cairo_image_surface_get_stride(s.surface);
    for (int y = 0; y < from.h; ++y) {
        // Rows and columns that would fall outside the sheet for either cell are skipped, and the
        // size of from is used for both cells.
        if (from.y + y >= s.height || to.y + y >= s.height) break;
        auto* src = reinterpret_cast<uint32_t*>(data + (from.y + y) * stride) + from.x;
        auto* dst = reinterpret_cast<uint32_t*>(data + (to.y + y) * stride) + to.x;
        for (int x = 0; x < from.w && from.x + x < s.width && to.x + x < s.width; ++x) dst[x] = f(src[x]);
    }
    cairo_surface_mark_dirty(s.surface);
}

}  // namespace

void FlashCopy(Sheet& s, Cell from, Cell to, double lift) {
    // Per channel value 0..255, worked out once: blue, green, red.
    constexpr double kWarmth[3] = {0.90, 0.97, 1.0};
    uint8_t table[3][256];
    for (int ch = 0; ch < 3; ++ch)
        for (int v = 0; v < 256; ++v)
            table[ch][v] = static_cast<uint8_t>(std::lround(255.0 * kWarmth[ch] * std::pow(v / 255.0, lift)));
    EachPixel(s, from, to, [&table](uint32_t p) {
        uint32_t a = p >> 24;
        // Fully transparent pixels stay zero.
        if (a == 0) return 0u;
        uint32_t out = a << 24;
        for (int ch = 0; ch < 3; ++ch) {
            // Premultiplied: the colour is lit as it shows, then multiplied back.
            uint32_t c = std::min((p >> (8 * ch)) & 0xFF, a);
            // Rounded un-premultiplying. For a = 128 and c = 32: (8160+64)/128 = 64.
            uint32_t straight = (c * 255 + a / 2) / a;
            // Taking the maximum means the warmth factor can never darken a channel. Blue at 255
            // would map to 230, so it stays 255.
            uint32_t lit = std::max<uint32_t>(table[ch][straight], straight);
            // Multiplying back, continuing the example (green 124 at alpha 128): (124*128+127)/255
            // = 62.
            out |= ((lit * a + 127) / 255) << (8 * ch);
        }
        return out;
    });
}

void ShadowCopy(Sheet& s, Cell from, Cell to, double alpha) {
    const int tone[3] = {26, 16, 14};  // blue, green, red of a cool dark shadow
    EachPixel(s, from, to, [&](uint32_t p) {
        // Only the source alpha is kept, scaled by alpha. An opaque pixel at 0.45 becomes alpha
        // 114.75, which rounds to 115.
        double a = (p >> 24) * alpha;
        uint32_t out = uint32_t(std::lround(a)) << 24;
        // The fixed tone is premultiplied by the new alpha. Continuing the example, 26*114.75/255
        // rounds to 12.
        for (int i = 0; i < 3; ++i) out |= uint32_t(std::lround(tone[i] * a / 255.0)) << (8 * i);
        return out;
    });
}

void LiftDarks(Sheet& s) {
    cairo_surface_flush(s.surface);
    unsigned char* data = cairo_image_surface_get_data(s.surface);
    int stride = cairo_image_surface_get_stride(s.surface);
    for (int y = 0; y < s.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < s.width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Pixels with alpha below 8 are left alone.
            if (a < 8) continue;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Stored colours are the premultiplied ones divided by alpha.
            if (r * 255 < 8 * a && g * 255 < 4 * a && b * 255 < 8 * a) {
                // (v*a + 254)/255 is ceil(v*a/255), so the replacement straight colour is at least
                // 10, 10, 14. For alpha 255 it is exactly those values.
                uint32_t lr = (10 * a + 254) / 255, lg = (10 * a + 254) / 255, lb = (14 * a + 254) / 255;
                row[x] = (a << 24) | (lr << 16) | (lg << 8) | lb;
            }
        }
    }
    cairo_surface_mark_dirty(s.surface);
}

int SaveMachineSheet(Sheet& s, const std::string& gameFolder) {
    // The sheet's pixels are changed in place before saving, and SaveSheet's result is returned
    // unchanged.
    LiftDarks(s);
    return SaveSheet(s, gameFolder);
}

}  // namespace hull
