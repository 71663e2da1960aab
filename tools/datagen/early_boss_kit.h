// Drawing helpers for the first two stages' mid-bosses and bosses: soft
// curves for their organic outlines, glass, and lights that glow without
// ever turning as white as the core of an enemy bullet.
#pragma once

#include "hull_kit.h"

namespace boss {

using hull::Poly;
using hull::Pt;
using hull::Rgb;

// A closed smooth outline through the points (a Catmull-Rom curve), `steps`
// points for every span between two of them.
Poly Smooth(const Poly& through, int steps = 6);
// Points on an ellipse arc from a0 to a1 degrees (0 right, 90 down).
Poly Arc(double cx, double cy, double rx, double ry, double a0, double a1, int points);

// A lit heart: a dark socket, the coloured energy and a pale (not white) centre.
void Heart(cairo_t* cr, double x, double y, double r, Rgb c, double pulse);
// A small running light: an ink rim and a lens in its colour, with a halo.
void Light(cairo_t* cr, double x, double y, double r, Rgb c, double glow = 1.0);
// A translucent pane: tinted glass shading from the upper left, a thin frame.
void Glass(cairo_t* cr, const Poly& p, Rgb tint, double alpha, Rgb frame, double frameWidth = 1.2);
// A jet's glow from (x, y) along the angle, in its colour to its root.
void Jet(cairo_t* cr, double x, double y, double length, double width, double degrees, Rgb c);
// Lines clipped to a shape (glazing bars, veins, deck stripes).
void ClippedLines(cairo_t* cr, const Poly& clip, const std::vector<std::pair<Pt, Pt>>& lines, Rgb c,
                  double width, double alpha = 1.0);

}  // namespace boss
