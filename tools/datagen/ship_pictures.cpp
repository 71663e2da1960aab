// The player's ship in its five colours (mychar, mychar2-5): 13 banking
// columns (column 6 level, 0 hard left, 12 hard right) by 4 engine
// animation rows of 48 x 56, then the respawn picture and four bombing poses.
//
// The ship is a small 3-D model seen from above: every point has a height,
// and a bank rolls the model about its long axis, so the far wing shortens
// and darkens, the near one catches the light and the canopy slides over.
#include <cmath>
#include <string>
#include <vector>

#include "interface_parts.h"
#include "sheet.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCellW = 48;
constexpr int kCellH = 56;

struct ShipPalette {
    PictureName file;
    Rgb body, light, dark;  // hull shades
    Rgb trim;               // wing stripes and panel edges
    Rgb glow;               // engines, wingtip lights, the gem
    Rgb canopy;
    Rgb outline;
};

// One vertex of the model: x right, y down the screen, z toward the viewer.
struct Vertex {
    double x, y, z;
};

struct ShipView {
    double cx, cy;    // cell centre of the model
    double roll;      // radians, positive rolls right (right wing down)
    double Sx(const Vertex& v) const { return cx + v.x * std::cos(roll) + v.z * std::sin(roll); }
    double Sy(const Vertex& v) const { return cy + v.y; }
    void Path(cairo_t* cr, const std::vector<Vertex>& points) const {
        for (size_t i = 0; i < points.size(); ++i) {
            if (i == 0) cairo_move_to(cr, Sx(points[i]), Sy(points[i]));
            else cairo_line_to(cr, Sx(points[i]), Sy(points[i]));
        }
        cairo_close_path(cr);
    }
};

// Outlines the current path in the palette's edge colour and fills it.
void EdgeAndFill(cairo_t* cr, const ShipPalette& p, cairo_pattern_t* fill, double edge = 1.6) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, edge * 2);
    SetColor(cr, p.outline);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_path_destroy(path);
}

// Mirrors the right-hand points of a part to the left side.
std::vector<Vertex> Mirror(const std::vector<Vertex>& right) {
    std::vector<Vertex> left;
    for (const Vertex& v : right) left.push_back({-v.x, v.y, v.z});
    return left;
}

// The hull's half width and height at a station down its length.
struct Station {
    double y, halfWidth, height;
};
constexpr Station kHull[] = {
    {-23, 0.0, 0.0}, {-19, 1.6, 1.4}, {-13, 3.0, 2.6}, {-6, 4.4, 3.4}, {0, 5.2, 3.8},
    {6, 5.4, 3.6},   {12, 4.8, 3.0},  {16, 4.0, 2.4},  {19, 3.2, 1.6},
};

struct ShipPose {
    double roll = 0;          // radians
    int row = 0;              // engine animation row 0..3
    double whiten = 0;        // 0 normal, 1 white-hot (respawn picture)
    double aura = -1;         // >= 0: bombing pose, the aura phase 0..1
};

void DrawFlame(cairo_t* cr, double x, double y, double length, double width, const ShipPalette& p) {
    Glow(cr, x, y + length * 0.45, length * 0.75, p.glow, 0.55);
    cairo_move_to(cr, x - width, y);
    cairo_curve_to(cr, x - width, y + length * 0.5, x - width * 0.3, y + length * 0.8, x, y + length);
    cairo_curve_to(cr, x + width * 0.3, y + length * 0.8, x + width, y + length * 0.5, x + width, y);
    cairo_close_path(cr);
    FillWithGradient(cr, LinearGradient(0, y, 0, y + length,
                                        {{0, kWhite}, {0.35, Lighten(p.glow, 0.6)}, {0.75, p.glow, 0.8}, {1, p.glow, 0}}));
}

void DrawShip(cairo_t* cr, double cx, double cy, const ShipPalette& base, const ShipPose& pose) {
    ShipPalette p = base;
    if (pose.whiten > 0) {
        p.body = Lighten(p.body, pose.whiten * 0.8);
        p.light = Lighten(p.light, pose.whiten * 0.8);
        p.dark = Lighten(p.dark, pose.whiten * 0.7);
        p.trim = Lighten(p.trim, pose.whiten);
        p.canopy = Lighten(p.canopy, pose.whiten);
        p.outline = Mix(p.outline, Hex(0x80c8ff), pose.whiten);
    }
    ShipView view{cx, cy, pose.roll};
    double s = std::sin(pose.roll);
    // Light comes from the upper left: a wing rolled up toward it brightens.
    double rightLight = 1.0 - 0.45 * s, leftLight = 1.0 + 0.45 * s;

    // Engine flames first, under the hull.
    const double flicker[4] = {1.0, 0.78, 1.12, 0.86};
    double flame = (pose.aura >= 0 ? 12.5 : 10.0) * flicker[pose.row % 4];
    for (int side = -1; side <= 1; side += 2) {
        Vertex nozzle{side * 6.4, 18.6, -0.5};
        DrawFlame(cr, view.Sx(nozzle), view.Sy(nozzle), flame, 2.4, p);
    }

    // Wings: the far (lower) one first.
    std::vector<Vertex> wing = {{4.6, -6, 0.6}, {13, 1, 1.3}, {21.2, 8.8, 2.4}, {21.5, 14, 2.4}, {17, 13.6, 2.0}, {5, 14, 0.4}};
    for (int pass = 0; pass < 2; ++pass) {
        int side = (pass == 0) == (pose.roll > 0) ? 1 : -1;
        std::vector<Vertex> points = side > 0 ? wing : Mirror(wing);
        double light = side > 0 ? rightLight : leftLight;
        view.Path(cr, points);
        Vertex root{side * 5.0, 4, 0.5}, tip{side * 21.3, 11, 2.4};
        EdgeAndFill(cr, p,
                    LinearGradient(view.Sx(root), view.Sy(root), view.Sx(tip), view.Sy(tip),
                                   {{0, Scale(p.body, 0.95 * light)}, {0.6, Scale(p.light, 0.9 * light)}, {1, Scale(p.body, 0.8 * light)}}));
        // A trim stripe along the leading edge and a wingtip light.
        std::vector<Vertex> stripe = {{6.5, -3.2, 0.7}, {20.4, 9.3, 2.4}, {20.4, 11.0, 2.4}, {6.5, -0.6, 0.7}};
        view.Path(cr, side > 0 ? stripe : Mirror(stripe));
        SetColor(cr, Scale(p.trim, std::min(1.15, light)));
        cairo_fill(cr);
        Vertex lamp{side * 20.6, 12.8, 2.6};
        bool lit = (pose.row + (side > 0 ? 0 : 2)) % 4 < 2;
        Glow(cr, view.Sx(lamp), view.Sy(lamp), lit ? 4.5 : 3.0, p.glow, lit ? 0.95 : 0.5);
        cairo_arc(cr, view.Sx(lamp), view.Sy(lamp), 1.1, 0, 2 * kPi);
        SetColor(cr, lit ? kWhite : Lighten(p.glow, 0.4));
        cairo_fill(cr);
    }

    // Engine pods beside the tail.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vertex> pod = {{side * 5.0, 6, 0.0}, {side * 8.0, 7, 0.0}, {side * 8.2, 19.5, -0.4}, {side * 4.6, 19.5, -0.4}};
        view.Path(cr, pod);
        Vertex a{side * 4.6, 10, 0}, b{side * 8.2, 10, 0};
        EdgeAndFill(cr, p, LinearGradient(view.Sx(a), 0, view.Sx(b), 0, {{0, p.dark}, {0.5, p.body}, {1, p.dark}}), 1.3);
    }

    // Canards near the nose.
    std::vector<Vertex> canard = {{2.6, -13, 1.6}, {9.0, -8.2, 1.8}, {9.2, -6.0, 1.8}, {3.2, -7.4, 1.6}};
    for (int side = -1; side <= 1; side += 2) {
        view.Path(cr, side > 0 ? canard : Mirror(canard));
        double light = side > 0 ? rightLight : leftLight;
        EdgeAndFill(cr, p, LinearGradient(0, view.Sy({0, -13, 0}), 0, view.Sy({0, -6, 0}),
                                          {{0, Scale(p.light, light)}, {1, Scale(p.body, light)}}), 1.3);
    }

    // The hull: its silhouette at this roll, shaded across from the lit crest.
    std::vector<Point> right, left;
    for (const Station& st : kHull) {
        double c = std::cos(pose.roll);
        double extent = std::sqrt(st.halfWidth * st.halfWidth * c * c + st.height * st.height * s * s);
        right.push_back({cx + extent, cy + st.y});
        left.push_back({cx - extent, cy + st.y});
    }
    cairo_move_to(cr, right[0].x, right[0].y);
    for (size_t i = 1; i < right.size(); ++i) cairo_line_to(cr, right[i].x, right[i].y);
    for (size_t i = left.size(); i-- > 0;) cairo_line_to(cr, left[i].x, left[i].y);
    cairo_close_path(cr);
    double crest = cx + 3.8 * s;
    EdgeAndFill(cr, p,
                LinearGradient(cx - 6, 0, cx + 6, 0,
                               {{0, p.dark},
                                {Clamp01((crest - (cx - 6)) / 12.0 - 0.22), p.body},
                                {Clamp01((crest - (cx - 6)) / 12.0), Lighten(p.light, 0.25)},
                                {Clamp01((crest - (cx - 6)) / 12.0 + 0.25), p.body},
                                {1, p.dark}}));
    // Spine stripe and the tail fins, which stand up from the hull.
    cairo_move_to(cr, crest, cy - 15);
    cairo_line_to(cr, crest, cy + 17);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, p.trim, 0.8);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        Vertex foot{side * 3.4, 9, 3.0}, top{side * 4.6, 17.5, 7.5}, back{side * 3.6, 19, 2.0};
        cairo_move_to(cr, view.Sx(foot), view.Sy(foot));
        cairo_line_to(cr, view.Sx(top), view.Sy(top));
        cairo_line_to(cr, view.Sx(back), view.Sy(back));
        cairo_close_path(cr);
        EdgeAndFill(cr, p, LinearGradient(0, cy + 9, 0, cy + 19, {{0, p.trim}, {1, p.body}}), 1.0);
    }

    // Canopy and the gem at the ship's heart (the hit centre sits on it).
    Vertex canopy{0, -10, 4.2};
    cairo_save(cr);
    cairo_translate(cr, view.Sx(canopy), view.Sy(canopy));
    cairo_scale(cr, 2.2 * std::max(0.45, std::cos(pose.roll)), 5.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    EdgeAndFill(cr, p,
                LinearGradient(0, view.Sy(canopy) - 5, 0, view.Sy(canopy) + 5,
                               {{0, Lighten(p.canopy, 0.85)}, {0.4, p.canopy}, {1, Darken(p.canopy, 0.45)}}), 1.0);
    Vertex gem{0, -2, 4.0};
    double gx = view.Sx(gem), gy = view.Sy(gem);
    double pulse = 0.75 + 0.25 * std::cos(pose.row * kPi / 2);
    Glow(cr, gx, gy, 5.5, p.glow, 0.8 * pulse);
    DiamondPath(cr, gx, gy, 2.0, 2.6);
    SetColor(cr, Lighten(p.glow, 0.7));
    cairo_fill(cr);

    if (pose.aura >= 0) {
        // Bombing: the ship floods with light and rings pour off it.
        for (int k = 0; k < 2; ++k) {
            double phase = std::fmod(pose.aura + k * 0.5, 1.0);
            double radius = 8 + phase * 14;
            Ring(cr, cx, cy - 2, radius, 2.2 - 1.4 * phase, Lighten(p.glow, 0.5), 0.9 * (1 - phase));
        }
        Glow(cr, cx, cy - 2, 22, Lighten(p.glow, 0.4), 0.55);
        for (int r = 0; r < 8; ++r) {
            double a = r * kPi / 4 + pose.aura * kPi / 4;
            cairo_move_to(cr, gx + 3 * std::cos(a), gy + 3 * std::sin(a));
            cairo_line_to(cr, gx + 12 * std::cos(a), gy + 12 * std::sin(a));
        }
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, kWhite, 0.75);
        cairo_stroke(cr);
    }
}

int DrawShipSheet(const std::string& folder, const ShipPalette& palette) {
    Sheet sheet = MakeSheet(palette.file);
    cairo_t* cr = sheet.cr;
    const double cx = 24, cy = 27;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 13; ++col) {
            ShipPose pose;
            pose.roll = (col - 6) * 9.0 * kPi / 180.0;
            pose.row = row;
            cairo_save(cr);
            cairo_rectangle(cr, col * kCellW, row * kCellH, kCellW, kCellH);
            cairo_clip(cr);
            DrawShip(cr, col * kCellW + cx, row * kCellH + cy, palette, pose);
            cairo_restore(cr);
        }
    }
    // The respawn picture: the ship as a white-hot shape of light.
    {
        ShipPose pose;
        pose.whiten = 0.85;
        cairo_save(cr);
        cairo_rectangle(cr, 0, 224, kCellW, kCellH);
        cairo_clip(cr);
        Glow(cr, cx, 224 + cy, 26, Lighten(palette.glow, 0.5), 0.7);
        DrawShip(cr, cx, 224 + cy, palette, pose);
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        ShipPose pose;
        pose.row = i;
        pose.aura = i / 4.0;
        pose.whiten = 0.15;
        cairo_save(cr);
        cairo_rectangle(cr, 48 + 48 * i, 224, kCellW, kCellH);
        cairo_clip(cr);
        DrawShip(cr, 48 + 48 * i + cx, 224 + cy, palette, pose);
        cairo_restore(cr);
    }
    return SaveSheet(sheet, folder);
}

const ShipPalette kPalettes[5] = {
        {"mychar", Hex(0x3d7ef0), Hex(0x9ccaff), Hex(0x1a3c8c), Hex(0xf2f8ff), Hex(0x58e8ff), Hex(0xffc24a), Hex(0x0c1030)},
        {"mychar2", Hex(0xd8263e), Hex(0xff8090), Hex(0x780c1e), Hex(0xfff2e8), Hex(0xff6a8a), Hex(0x7ae0ff), Hex(0x240810)},
        {"mychar3", Hex(0xff8414), Hex(0xffc070), Hex(0xa04a08), Hex(0xfff4e0), Hex(0xff9a30), Hex(0x60c8ff), Hex(0x261008)},
        {"mychar4", Hex(0x3a3a4a), Hex(0x8a8aa6), Hex(0x1c1c26), Hex(0xd8def0), Hex(0xd868ff), Hex(0xff5a8a), Hex(0xa8b0cc)},
        {"mychar5", Hex(0xf0cc38), Hex(0xfff6b8), Hex(0x9a7410), Hex(0xffffff), Hex(0x80f0ff), Hex(0x3aa0ff), Hex(0x2a1a06)},
};

}  // namespace

void DrawPlayerShip(cairo_t* cr, double cx, double cy, double scale, int color) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    DrawShip(cr, 0, 0, kPalettes[color < 0 || color > 4 ? 0 : color], ShipPose{});
    cairo_restore(cr);
}

int DrawShipPictures(const std::string& folder) {
    int failed = 0;
    for (const ShipPalette& p : kPalettes) failed |= DrawShipSheet(folder, p);
    return failed;
}
