/*
 * Implements the boss drawing helpers: Smooth and Arc build point lists, and the painters layer
 * hull-kit primitives (Glow, Lens, Flat, GlowOval, Path) onto a cairo context in back-to-front
 * order. Glass and ClippedLines take any Poly, such as one from Smooth or Arc. Jet and
 * ClippedLines wrap their drawing in cairo_save and cairo_restore, so their transform or clip does
 * not leak to later calls.
 */
#include "early_boss_kit.h"

#include <algorithm>
#include <cmath>

namespace boss {

using namespace hull;

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * kPi / 180.0; }

void AddStop(cairo_pattern_t* pat, double at, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(pat, at, c.r, c.g, c.b, alpha);
}

}  // namespace

// Each span from point i to i+1 uses the wrapped neighbours i-1 and i+2 and emits points at t =
// s/steps, with t = 0 landing exactly on point i. The result holds n * steps points, so 4 points
// at 6 steps give 24; an empty input or steps of 0 gives an empty Poly.
Poly Smooth(const Poly& through, int steps) {
    Poly out;
    const size_t n = through.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt& p0 = through[(i + n - 1) % n];
        const Pt& p1 = through[i];
        const Pt& p2 = through[(i + 1) % n];
        const Pt& p3 = through[(i + 2) % n];
        for (int s = 0; s < steps; ++s) {
            double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

Poly Arc(double cx, double cy, double rx, double ry, double a0, double a1, int points) {
    Poly p;
    for (int i = 0; i < points; ++i) {
        // The max guards the division when points is 1. Both ends are included: 5 points from 0 to
        // 90 fall at 0, 22.5, 45, 67.5 and 90 degrees.
        double a = Rad(a0 + (a1 - a0) * i / std::max(1, points - 1));
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

void Heart(cairo_t* cr, double x, double y, double r, Rgb c, double pulse) {
    // The pulse brightens the halo from alpha 0.28 up to 0.58 at pulse 1, and moves the second
    // colour stop from 0.3 out to 0.4.
    Glow(cr, x, y, r * 2.3, c, 0.28 + 0.3 * pulse);
    Lens(cr, x, y, r * 1.16 - 0.75, 0, {{0, Lit(c, 0.22)}, {1, Lit(c, 0.22)}}, 1.5);
    Lens(cr, x, y, r, 0.1,
         {{0, Mix(c, kWhite, 0.45 + 0.1 * pulse)}, {0.3 + 0.1 * pulse, Lit(c, 1.2)}, {0.72, c}, {1, Lit(c, 0.42)}}, 0);
    // The glass over it catches the light, faintly.
    Flat(cr, Oval(x - r * 0.34, y - r * 0.44, r * 0.36, r * 0.18, 20), kWhite, 0.3);
}

void Light(cairo_t* cr, double x, double y, double r, Rgb c, double glow) {
    Glow(cr, x, y, r * 3.0, c, 0.5 * glow);
    Lens(cr, x, y, r, 0.3, {{0, Mix(c, kWhite, 0.4)}, {0.5, c}, {1, Lit(c, 0.6)}}, 0.8);
}

void Glass(cairo_t* cr, const Poly& p, Rgb tint, double alpha, Rgb frame, double frameWidth) {
    // The bounding box sets the gradient axis, which runs from its top-left corner to its
    // bottom-right corner.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    cairo_pattern_t* pat = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(pat, 0.0, Lit(tint, 1.35), alpha);
    AddStop(pat, 0.45, tint, alpha);
    AddStop(pat, 1.0, Lit(tint, 0.5), alpha);
    Path(cr, p);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    if (frameWidth > 0) {
        // The path is rebuilt here because cairo_fill consumed it.
        Path(cr, p);
        cairo_set_line_width(cr, frameWidth);
        SetColor(cr, frame);
        cairo_stroke(cr);
    }
}

void Jet(cairo_t* cr, double x, double y, double length, double width, double degrees, Rgb c) {
    Glow(cr, x, y, width * 1.3, c, 0.5);
    // A soft plume along the angle, hotter and narrower near its root.
    cairo_save(cr);
    // Rotating the context puts the plume along +x, so both ovals are laid out along the jet's
    // angle.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(degrees));
    GlowOval(cr, length * 0.45, 0, length * 0.55, width * 0.5, c, 0.85);
    GlowOval(cr, length * 0.2, 0, length * 0.25, width * 0.3, Mix(c, kWhite, 0.4), 0.8);
    cairo_restore(cr);
}

void ClippedLines(cairo_t* cr, const Poly& clip, const std::vector<std::pair<Pt, Pt>>& lines, Rgb c, double width,
                  double alpha) {
    cairo_save(cr);
    Path(cr, clip);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (const auto& [a, b] : lines) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    cairo_set_line_width(cr, width);
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace boss
