// The player's shots (mybullet) and the enemy bullets in their four colour
// sheets (eb, eb2, eb3, eb4). Player shots are pale, thin and partly see-
// through; enemy bullets are the brightest things on screen: a white core in
// a saturated rim, with the kinds told apart by shape.
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgb kShotPale = Hex(0xbfeaff);
const Rgb kShotEdge = Hex(0x5ab4ff);
const Rgb kOptionPale = Hex(0xd6ffe6);
const Rgb kOptionEdge = Hex(0x4ad8a0);

// ---- Player shots ------------------------------------------------------------

// An upward energy dart: a pointed lens with a bright spine, w x h, centred.
void Dart(cairo_t* cr, double cx, double cy, double w, double h, Rgb pale, Rgb edge, double alpha) {
    Glow(cr, cx, cy, std::max(w, h) * 0.55, edge, 0.35 * alpha);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.5, cy - h * 0.1, cx + w * 0.45, cy + h * 0.3, cx, cy + h / 2);
    cairo_curve_to(cr, cx - w * 0.45, cy + h * 0.3, cx - w * 0.5, cy - h * 0.1, cx, cy - h / 2);
    cairo_close_path(cr);
    FillWithGradient(cr, LinearGradient(cx - w / 2, 0, cx + w / 2, 0,
                                        {{0, edge, 0.55 * alpha}, {0.5, pale, 0.9 * alpha}, {1, edge, 0.55 * alpha}}));
    cairo_move_to(cr, cx, cy - h / 2 + 1);
    cairo_line_to(cr, cx, cy + h / 2 - 2);
    cairo_set_line_width(cr, std::max(1.0, w * 0.14));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kWhite, 0.9 * alpha);
    cairo_stroke(cr);
}

// FORMATION shots: chevron darts that widen with the power level.
void FormationShot(cairo_t* cr, double w, double h, int level) {
    double cx = w / 2, cy = h / 2;
    if (level >= 2) {
        // Side vanes for the upper levels.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx + side * 2, cy - h * 0.05);
            cairo_line_to(cr, cx + side * (w / 2 - 1), cy + h * 0.32);
            cairo_line_to(cr, cx + side * (w / 2 - 3), cy + h * 0.45);
            cairo_line_to(cr, cx + side * 2, cy + h * 0.2);
            cairo_close_path(cr);
        }
        SetColor(cr, kShotEdge, 0.55);
        cairo_fill(cr);
    }
    double dartW = w * (level >= 2 ? 0.5 : 0.7);
    Dart(cr, cx, cy, dartW, h - 2, kShotPale, kShotEdge, 0.95);
    if (level == 3) {
        Dart(cr, cx - w * 0.3, cy + 3, w * 0.22, h * 0.6, kShotPale, kShotEdge, 0.7);
        Dart(cr, cx + w * 0.3, cy + 3, w * 0.22, h * 0.6, kShotPale, kShotEdge, 0.7);
    }
}

// TRACE shots: long thin needles of light, drawn upright.
void TraceShot(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2);
    cairo_scale(cr, w * 0.26, h * 0.5 - 1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillWithGradient(cr, LinearGradient(0, 0, w, 0, {{0.2, kShotEdge, 0}, {0.38, kShotEdge, 0.4}, {0.5, kShotPale, 0.75}, {0.62, kShotEdge, 0.4}, {0.8, kShotEdge, 0}}));
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, cx, h - 2);
    cairo_set_line_width(cr, std::max(1.2, w * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_pattern_t* core = LinearGradient(0, 0, 0, h, {{0, kWhite, 1.0}, {0.7, kWhite, 0.85}, {1, kShotPale, 0.2}});
    cairo_set_source(cr, core);
    cairo_stroke(cr);
    cairo_pattern_destroy(core);
}

// Option shots 0-1 are drawn turned half round, so they are the same both ways up.
void OptionShotSymmetric(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.32, h * 0.46);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillWithGradient(cr, RadialGradient(w / 2, h / 2, h * 0.5, {{0, kWhite, 0.95}, {0.45, kOptionPale, 0.85}, {1, kOptionEdge, 0.3}}));
}

void OptionShotPointed(cairo_t* cr, double w, double h) { Dart(cr, w / 2, h / 2, w * 0.5, h - 2, kOptionPale, kOptionEdge, 0.9); }

// The bomb's missiles wear the player's white and cyan, like the shots, and
// come by the hundred: slim darts with a trail that fades behind them, no
// warm colour and no coloured rim like an enemy bullet's.
const Rgb kMissileCyan = Hex(0x5ad8ff);
const Rgb kMissilePale = Hex(0xd8f6ff);

// The bomb's missile, nose right, in a 24 x 24 cell at (x0, y0): a thin
// white body with a pale nose and two cyan fins, and a cyan exhaust trail
// thinning to nothing toward the cell's left edge; the trail flickers per frame.
void Missile(Sheet& sheet, int x0, int y0, int frame) {
    const double cy = 12, tail = 12.0, nose = 22.5;
    const double flicker[4] = {1.0, 0.88, 1.08, 0.94};
    // The trail: light, not a solid shape, brightest at the exhaust.
    PaintPixels(sheet, x0, y0, 24, 24, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double dx = x - x0, dy = y - y0 - cy;
        if (dx > tail + 1) return;
        double along = SmoothStep(tail - 11.5 * flicker[frame], tail, dx);  // 0 far behind, 1 at the exhaust
        double width = 0.45 + 1.1 * along;
        double alpha = 0.9 * std::pow(along, 1.5) * std::exp(-std::pow(dy / width, 2));
        if (alpha < 0.01) return;
        Rgb c = Mix(kMissileCyan, kWhite, Clamp01(along * along * 0.9));
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = Clamp01(alpha);
    });
    cairo_t* cr = sheet.cr;
    InCell(cr, x0, y0, 24, 24, [&] {
        Glow(cr, tail + 5, cy, 6.0, kMissileCyan, 0.35);
        // Two small swept fins at the tail.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, tail + 1, cy + side * 1.0);
            cairo_line_to(cr, tail - 0.5, cy + side * 3.4);
            cairo_line_to(cr, tail + 2.2, cy + side * 3.4);
            cairo_line_to(cr, tail + 4.5, cy + side * 1.0);
            cairo_close_path(cr);
        }
        SetColor(cr, kMissileCyan, 0.95);
        cairo_fill(cr);
        // The body: a thin white dart, pale cyan along its lower side.
        cairo_move_to(cr, tail, cy - 1.3);
        cairo_line_to(cr, nose - 3.5, cy - 1.3);
        cairo_curve_to(cr, nose - 1.5, cy - 1.3, nose, cy - 0.5, nose, cy);
        cairo_curve_to(cr, nose, cy + 0.5, nose - 1.5, cy + 1.3, nose - 3.5, cy + 1.3);
        cairo_line_to(cr, tail, cy + 1.3);
        cairo_close_path(cr);
        FillWithGradient(cr, LinearGradient(0, cy - 1.3, 0, cy + 1.3, {{0, kWhite}, {0.55, kMissilePale}, {1, Hex(0x8ad8f0)}}));
        // The exhaust's white heart.
        cairo_arc(cr, tail, cy, 1.1, 0, 2 * kPi);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    });
}

// The bomb's burst shot, nose right, in a 32 x 32 cell at (x0, y0): a soft
// streak of white-gold light, brightest at its head and thinning to nothing
// behind, with no edge anywhere. Hundreds fly at once, and every enemy
// bullet is a solid shape with a coloured rim, so the burst must read as the
// bomb's blast light, never as a curtain to dodge. The four frames flicker
// in length and brightness.
void BurstShot(Sheet& sheet, int x0, int y0, int frame) {
    const Rgb gold = Hex(0xffd890), hot = Hex(0xfffbf0);
    const double flicker[4] = {1.0, 0.9, 1.06, 0.94};
    const double head = 26.0, cy = 16.0;
    double length = 24.0 * flicker[frame];
    PaintPixels(sheet, x0, y0, 32, 32, [&](double x, double y, double* r, double* g, double* b, double* a) {
        double dx = x - x0, dy = y - y0 - cy;
        // Along the streak: 0 at its tail, 1 at the head, and a soft round nose.
        double along = dx <= head ? SmoothStep(head - length, head, dx) : std::exp(-std::pow((dx - head) / 3.4, 2));
        double width = 0.8 + 1.8 * along;
        double body = along * std::exp(-std::pow(dy / width, 2));
        double glow = 0.5 * std::exp(-(std::pow((dx - head) / 6.0, 2) + std::pow(dy / 3.2, 2))) * flicker[frame];
        double alpha = Clamp01(0.82 * body + glow);
        if (alpha < 0.01) return;
        Rgb c = Mix(gold, hot, Clamp01(body * 1.15));
        *r = c.r;
        *g = c.g;
        *b = c.b;
        *a = alpha;
    });
}

int DrawPlayerShots(const std::string& folder) {
    Sheet sheet = MakeSheet("mybullet");
    cairo_t* cr = sheet.cr;
    struct Cell {
        int x, y, w, h;
    };
    const Cell formation[4] = {{0, 0, 16, 20}, {16, 0, 24, 24}, {40, 0, 28, 28}, {68, 0, 36, 40}};
    for (int i = 0; i < 4; ++i)
        InCell(cr, formation[i].x, formation[i].y, formation[i].w, formation[i].h, [&] { FormationShot(cr, formation[i].w, formation[i].h, i); });
    const Cell option[4] = {{0, 20, 12, 20}, {12, 24, 16, 24}, {28, 28, 24, 36}, {52, 40, 24, 40}};
    for (int i = 0; i < 4; ++i)
        InCell(cr, option[i].x, option[i].y, option[i].w, option[i].h, [&] {
            if (i < 2) OptionShotSymmetric(cr, option[i].w, option[i].h);
            else OptionShotPointed(cr, option[i].w, option[i].h);
        });
    for (int i = 0; i < 4; ++i) Missile(sheet, 104 + 24 * i, 32, i);
    for (int i = 0; i < 4; ++i) BurstShot(sheet, 104 + 32 * i, 0, i);
    const Cell trace[4] = {{12, 48, 16, 32}, {28, 64, 20, 40}, {76, 40, 24, 48}, {100, 56, 24, 64}};
    for (int i = 0; i < 4; ++i) InCell(cr, trace[i].x, trace[i].y, trace[i].w, trace[i].h, [&] { TraceShot(cr, trace[i].w, trace[i].h); });
    return SaveSheet(sheet, folder);
}

// ---- Enemy bullets -------------------------------------------------------------

// Fills the current path as a bullet body: a thin dark edge, the rim colour,
// and a white core drawn by the caller's core path.
void RimFill(cairo_t* cr, Rgb rim, double edge = 1.2) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, edge * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Scale(rim, 0.45), 0.9);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    SetColor(cr, rim);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

void CoreFill(cairo_t* cr, Rgb rim) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Lighten(rim, 0.55));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Small round pellet (kind 7), its rim pulsing over 8 frames.
void SmallPellet(cairo_t* cr, Rgb c, int frame) {
    double pulse = 0.5 + 0.5 * std::cos(frame * kPi / 4);
    Glow(cr, 8, 8, 8, c, 0.35 + 0.3 * pulse);
    cairo_arc(cr, 8, 8, 4.8 + 0.5 * pulse, 0, 2 * kPi);
    RimFill(cr, c, 0.9);
    cairo_arc(cr, 8, 8, 2.8, 0, 2 * kPi);
    CoreFill(cr, c);
}

// Rice grain (kind 0): an oval needle, nose right.
void RiceGrain(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 10, 10, 10, c, 0.4);
    Ellipse(cr, 10, 10, 8.4, 4.2);
    RimFill(cr, c);
    Ellipse(cr, 10.5 + 0.4 * (frame % 2), 10, 5.6, 2.0);
    CoreFill(cr, c);
}

// Arrowhead (kind 1 and the exit aimer), nose right.
void Arrowhead(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 10, 10, 10, c, 0.4);
    PolygonPath(cr, {{18.5, 10}, {2.5, 3.2}, {6.5, 10}, {2.5, 16.8}});
    RimFill(cr, c);
    PolygonPath(cr, {{15.6, 10}, {6.5, 6.6}, {8.6, 10}, {6.5, 13.4}});
    CoreFill(cr, c);
    Glow(cr, 15, 10, 2.5 + 0.8 * (frame % 2), kWhite, 0.8);
}

// Medium orb (kind 2 and ring satellites) with a turning glint.
void MediumOrb(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 10, 10, 10, c, 0.45);
    cairo_arc(cr, 10, 10, 7.2, 0, 2 * kPi);
    RimFill(cr, c);
    cairo_arc(cr, 10, 10, 4.3, 0, 2 * kPi);
    CoreFill(cr, c);
    double a = frame * kPi / 4;
    Glow(cr, 10 + 5.6 * std::cos(a), 10 + 5.6 * std::sin(a), 2.6, kWhite, 0.9);
}

// Four-point star (kind 3), spinning a quarter turn over 8 frames.
void SpinStar(cairo_t* cr, Rgb c, int frame, int points, double cx, double outer, double inner, double step) {
    Glow(cr, cx, cx, cx, c, 0.45);
    StarPath(cr, cx, cx, outer, inner, points, frame * step);
    RimFill(cr, c, 1.0);
    StarPath(cr, cx, cx, outer * 0.55, inner * 0.62, points, frame * step);
    CoreFill(cr, c);
    cairo_arc(cr, cx, cx, inner * 0.55, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// Long needle (kind 4), nose right.
void Needle(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 12, 12, 11, c, 0.35);
    Ellipse(cr, 12, 12, 11.2, 3.0);
    RimFill(cr, c, 1.0);
    Ellipse(cr, 13, 12, 8.0, 1.2);
    CoreFill(cr, c);
    Glow(cr, 20 - frame % 2, 12, 3, kWhite, 0.7);
}

// Comet (kind 5): a round head with a tapering tail, nose right.
void Comet(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 15, 12, 11, c, 0.45);
    cairo_move_to(cr, 1.5, 12);
    cairo_curve_to(cr, 6, 8.5, 10, 5.6, 15, 5.6);
    cairo_arc(cr, 15, 12, 6.4, -kPi / 2, kPi / 2);
    cairo_curve_to(cr, 10, 18.4, 6, 15.5, 1.5, 12);
    cairo_close_path(cr);
    RimFill(cr, c);
    cairo_arc(cr, 15.5, 12, 3.8 + 0.3 * (frame % 2), 0, 2 * kPi);
    CoreFill(cr, c);
}

// Crescent (kind 6): a blade curved forward, nose right.
void Crescent(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 13, 12, 11, c, 0.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 9, 12, 11, -1.05, 1.05);
    cairo_arc_negative(cr, 5, 12, 10.2, 0.95, -0.95);
    cairo_close_path(cr);
    RimFill(cr, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 9, 12, 9.4, -0.72, 0.72);
    cairo_arc_negative(cr, 6.2, 12, 8.4, 0.62, -0.62);
    cairo_close_path(cr);
    CoreFill(cr, c);
    Glow(cr, 19.6, 12, 2.4 + 0.6 * (frame % 2), kWhite, 0.8);
}

// Large orb (kind 8 and the re-aimer), breathing over 4 frames.
void LargeOrb(cairo_t* cr, Rgb c, int frame) {
    double pulse = 0.5 + 0.5 * std::cos(frame * kPi / 2);
    Glow(cr, 12, 12, 12, c, 0.4 + 0.25 * pulse);
    cairo_arc(cr, 12, 12, 9.6 + 0.5 * pulse, 0, 2 * kPi);
    RimFill(cr, c, 1.1);
    cairo_arc(cr, 12, 12, 6.2, 0, 2 * kPi);
    CoreFill(cr, c);
    Glow(cr, 9.5, 9.5, 3.2, kWhite, 0.8);
}

// Large ring (kind 10 and the fan shell): a hollow hoop with sparks running round it.
void LargeRing(cairo_t* cr, Rgb c, int frame) {
    Glow(cr, 12, 12, 12, c, 0.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 12, 12, 10.0, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 12, 12, 5.6, 2 * kPi, 0);
    RimFill(cr, c, 0.9);
    Ring(cr, 12, 12, 7.8, 1.8, kWhite);
    cairo_arc(cr, 12, 12, 5.6, 0, 2 * kPi);
    SetColor(cr, Lighten(c, 0.3), 0.35);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
        double a = frame * kPi / 16 + k * kPi / 2;
        Glow(cr, 12 + 7.8 * std::cos(a), 12 + 7.8 * std::sin(a), 2.6, kWhite, 1.0);
    }
}

int DrawBulletSheet(const std::string& folder, PictureName name, Rgb c) {
    Sheet sheet = MakeSheet(name);
    cairo_t* cr = sheet.cr;
    for (int i = 0; i < 8; ++i) InCell(cr, 16 * i, 0, 16, 16, [&] { SmallPellet(cr, c, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 20 * i, 16, 20, 20, [&] { Arrowhead(cr, c, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 80 + 20 * i, 16, 20, 20, [&] { RiceGrain(cr, c, i); });
    for (int i = 0; i < 8; ++i) InCell(cr, 20 * i, 36, 20, 20, [&] { MediumOrb(cr, c, i); });
    for (int i = 0; i < 8; ++i) InCell(cr, 20 * i, 56, 20, 20, [&] { SpinStar(cr, c, i, 4, 10, 9.4, 3.4, 90.0 / 8); });
    for (int i = 0; i < 4; ++i) InCell(cr, 24 * i, 76, 24, 24, [&] { Needle(cr, c, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 24 * i, 100, 24, 24, [&] { Comet(cr, c, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 24 * i, 124, 24, 24, [&] { Crescent(cr, c, i); });
    for (int i = 0; i < 4; ++i) InCell(cr, 24 * i, 148, 24, 24, [&] { LargeOrb(cr, c, i); });
    for (int i = 0; i < 8; ++i) InCell(cr, 96 + 24 * i, 148, 24, 24, [&] { SpinStar(cr, c, i, 6, 12, 11.2, 5.0, 60.0 / 8); });
    for (int i = 0; i < 8; ++i) InCell(cr, 24 * i, 172, 24, 24, [&] { LargeRing(cr, c, i); });
    return SaveSheet(sheet, folder);
}

}  // namespace

int DrawShotPictures(const std::string& folder) {
    int failed = DrawPlayerShots(folder);
    constexpr PictureName names[4] = {"eb", "eb2", "eb3", "eb4"};
    for (int i = 0; i < 4; ++i) failed |= DrawBulletSheet(folder, names[i], Hex(kBulletColors[i]));
    return failed;
}
