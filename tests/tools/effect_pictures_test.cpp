// The pictures of blasts and wrecks: the bomb's burst shots are soft light
// that no enemy bullet looks like, every explosion burns from a white-hot
// core through fire to smoke over its frames (the large one, drawn twice its
// size by the dozen, burning out early and leaving most of the field clear),
// the ship's debris is in the colours every ship colour shares and reads over
// the palest hull, and the bomb's missiles wear the player's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "generated_sheets.h"

namespace {

using Picture = GeneratedSheet;

struct Cell {
    int x, y, w, h;
};

double Alpha(const Picture& p, int x, int y) { return p.At(x, y)[3] / 255.0; }

// The largest step in opacity between two neighbouring pixels of the cell:
// a solid shape's outline is a step of nearly the whole alpha.
int SteepestEdge(const Picture& p, const Cell& c) {
    int steepest = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            int a = p.At(x, y)[3];
            if (x + 1 < c.x + c.w) steepest = std::max(steepest, std::abs(a - p.At(x + 1, y)[3]));
            if (y + 1 < c.y + c.h) steepest = std::max(steepest, std::abs(a - p.At(x, y + 1)[3]));
        }
    return steepest;
}

// The 64 cells every enemy bullet sheet is cut into (as the loader cuts them).
std::vector<Cell> BulletCells() {
    std::vector<Cell> cells;
    auto row = [&](int count, int size, int x0, int y) {
        for (int i = 0; i < count; ++i) cells.push_back({x0 + size * i, y, size, size});
    };
    row(4, 20, 80, 16);
    row(4, 20, 0, 16);
    row(8, 20, 0, 36);
    row(8, 20, 0, 56);
    row(4, 24, 0, 76);
    row(4, 24, 0, 100);
    row(4, 24, 0, 124);
    row(8, 16, 0, 0);
    row(4, 24, 0, 148);
    row(8, 24, 96, 148);
    row(8, 24, 0, 172);
    return cells;
}

const char* const kBulletSheets[] = {"eb", "eb2", "eb3", "eb4"};

// ---- The bomb's burst -------------------------------------------------------------------

// The four frames of the burst shot in mybullet, nose right.
Cell BurstCell(int frame) { return {104 + 32 * frame, 0, 32, 32}; }

class BurstShotTest : public ::testing::TestWithParam<int> {};

// Every enemy bullet has a hard outline; the burst's light has none, so
// hundreds of them never read as a curtain of bullets.
TEST_P(BurstShotTest, HasNoOutlineLikeAnyEnemyBullet) {
    const Picture& shots = LoadGeneratedSheet("mybullet");
    ASSERT_TRUE(shots.ok);
    int softestBullet = 255;
    for (const char* name : kBulletSheets) {
        const Picture& sheet = LoadGeneratedSheet(name);
        ASSERT_TRUE(sheet.ok) << name;
        for (const Cell& c : BulletCells()) softestBullet = std::min(softestBullet, SteepestEdge(sheet, c));
    }
    int burst = SteepestEdge(shots, BurstCell(GetParam()));
    EXPECT_LE(burst, 102) << "a step of more than 40% opacity is an outline";
    EXPECT_LE(burst, 0.6 * softestBullet) << "the burst's edge is nearly as hard as an enemy bullet's";
}

// The enemy bullets are a white core in a solid coloured rim; the burst is
// pale light throughout: nothing solid and strongly coloured.
TEST_P(BurstShotTest, IsPaleLightWithoutAColouredRim) {
    const Picture& shots = LoadGeneratedSheet("mybullet");
    ASSERT_TRUE(shots.ok);
    const Cell c = BurstCell(GetParam());
    int solidColoured = 0, shown = 0;
    double saturation = 0, weight = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            const uint8_t* p = shots.At(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (p[3] >= 200 && hi > 180 && hi - lo > 90) ++solidColoured;
            if (p[3] < 64 || hi == 0) continue;
            ++shown;
            saturation += p[3] * (hi - lo) / static_cast<double>(hi);
            weight += p[3];
        }
    ASSERT_GT(shown, 40) << "the shot hardly shows";
    EXPECT_EQ(solidColoured, 0);
    EXPECT_LE(saturation / weight, 0.3) << "the light is strongly coloured";
}

// A streak along its flight, far longer than it is wide, brightest at its
// head (the right of the cell) and thinning to nothing at its tail.
TEST_P(BurstShotTest, IsAStreakAlongItsFlight) {
    const Picture& shots = LoadGeneratedSheet("mybullet");
    ASSERT_TRUE(shots.ok);
    const Cell c = BurstCell(GetParam());
    int left = c.w, right = -1, top = c.h, bottom = -1;
    double front = 0, back = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double a = Alpha(shots, c.x + x, c.y + y);
            (x >= c.w / 2 ? front : back) += a;
            if (a < 0.3) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left);
    EXPECT_GE(right - left + 1, 2.5 * (bottom - top + 1)) << "not a streak";
    EXPECT_GT(front, 1.5 * back) << "the head is not where it flies";
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, BurstShotTest, ::testing::Range(0, 4));

// ---- Explosions ------------------------------------------------------------------------

struct ExplosionCase {
    const char* label;
    const char* sheet;
    int size;       // cells are size x size
    int frames;
    int x0, y0;     // the first cell
    int perRow;
    double maxSolidShare;  // of the cell, in any frame
    int fireFrame;   // a frame in the middle of its fire
    int smokeFrame;  // a frame late in its life, when it has cooled
};

void PrintTo(const ExplosionCase& c, std::ostream* os) { *os << c.label; }

Cell ExplosionCell(const ExplosionCase& c, int f) {
    return {c.x0 + c.size * (f % c.perRow), c.y0 + c.size * (f / c.perRow), c.size, c.size};
}

// What a frame of an explosion shows, by share of its visible pixels.
struct FireLook {
    int shown = 0;   // pixels at least a quarter opaque
    int solid = 0;   // at least three quarters opaque
    double hot = 0;     // white and pale yellow: the core and the blast's light
    double fire = 0;    // strongly coloured yellow, orange and red
    double smoke = 0;   // dark and dull
};

FireLook LookOf(const Picture& p, const Cell& c) {
    FireLook look;
    int hot = 0, fire = 0, smoke = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            const uint8_t* q = p.At(x, y);
            if (q[3] < 64) continue;
            ++look.shown;
            look.solid += q[3] >= 192;
            int hi = std::max({q[0], q[1], q[2]}), lo = std::min({q[0], q[1], q[2]});
            double luma = p.Luma(x, y);
            double saturation = hi ? (hi - lo) / static_cast<double>(hi) : 0;
            if (luma > 215 && saturation < 0.45) ++hot;
            else if (saturation >= 0.45 && hi > 110 && q[0] >= q[1] && q[1] >= q[2]) ++fire;
            else if (luma < 110 && saturation < 0.45) ++smoke;
        }
    if (look.shown) {
        look.hot = hot / static_cast<double>(look.shown);
        look.fire = fire / static_cast<double>(look.shown);
        look.smoke = smoke / static_cast<double>(look.shown);
    }
    return look;
}

class ExplosionTest : public ::testing::TestWithParam<ExplosionCase> {};

// The first frame is the white-hot core; in the middle of its life fire
// outweighs the core; by the end what is left is mostly smoke.
TEST_P(ExplosionTest, BurnsFromAWhiteHotCoreThroughFireToSmoke) {
    const ExplosionCase& c = GetParam();
    const Picture& sheet = LoadGeneratedSheet(c.sheet);
    ASSERT_TRUE(sheet.ok);
    FireLook first = LookOf(sheet, ExplosionCell(c, 0));
    FireLook middle = LookOf(sheet, ExplosionCell(c, c.fireFrame));
    FireLook late = LookOf(sheet, ExplosionCell(c, c.smokeFrame));
    ASSERT_GT(first.shown, 0);
    ASSERT_GT(middle.shown, 0);
    ASSERT_GT(late.shown, 0);
    EXPECT_GE(first.hot, 0.3) << "the first frame is not white-hot";
    EXPECT_GT(first.hot, middle.hot);
    EXPECT_GE(middle.fire, 0.5) << "no fire in the middle of its life";
    EXPECT_GT(middle.fire, middle.hot);
    EXPECT_GE(late.smoke, 0.5) << "no smoke at the end";
    EXPECT_GT(late.smoke, late.fire);
}

// Explosions come by the dozen; however many overlap, the field must show
// between them, so no frame is a solid disc filling its cell.
TEST_P(ExplosionTest, LeavesMostOfItsCellClearInEveryFrame) {
    const ExplosionCase& c = GetParam();
    const Picture& sheet = LoadGeneratedSheet(c.sheet);
    ASSERT_TRUE(sheet.ok);
    for (int f = 0; f < c.frames; ++f) {
        FireLook look = LookOf(sheet, ExplosionCell(c, f));
        EXPECT_LE(look.solid, c.maxSolidShare * c.size * c.size) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryExplosion, ExplosionTest,
    ::testing::Values(ExplosionCase{"explosion", "explo0", 96, 12, 0, 0, 6, 0.2, 5, 9},
                      // Drawn at twice its size, nineteen at once when a battleship or a boss
                      // goes: its fire is over by the fourth frame, its smoke by the ninth.
                      ExplosionCase{"large", "explo1", 96, 12, 0, 0, 6, 0.15, 3, 6},
                      ExplosionCase{"fading", "explo2", 96, 12, 0, 0, 6, 0.2, 5, 9},
                      ExplosionCase{"puff", "effect", 48, 6, 0, 92, 6, 0.2, 2, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// The large explosion is drawn at twice its size, and a boss's bar break or
// a battleship's death puts nineteen on screen at once, all of one age, over
// the boss. Even if none of the nineteen overlapped, their fire and white
// heat would cover under a third of the 300 x 400 field in every frame, and
// from the fifth picture on (the seventeenth frame of its life, four frames a
// picture) what is left is a smoke that is mostly clear.
TEST(LargeExplosion, NineteenAtOnceLeaveTheFieldShowing) {
    const Picture& sheet = LoadGeneratedSheet("explo1");
    ASSERT_TRUE(sheet.ok);
    constexpr int kField = 300 * 400, kCrowd = 19, kScale = 2;
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const FireLook look = LookOf(sheet, {96 * (f % 6), 96 * (f / 6), 96, 96});
        const double lit = (look.fire + look.hot) * look.shown;
        EXPECT_LT(lit * kCrowd * kScale * kScale, kField / 3.0) << "nineteen of these flood the field with fire";
        if (f < 4) continue;
        EXPECT_LE(lit, std::max(20.0, 0.25 * look.shown)) << "still burning";
        EXPECT_LE(look.solid, 30) << "its smoke hides what is under it";
    }
}

// ---- The ship's debris --------------------------------------------------------------------

// Colours to a sixteenth of each channel.
using Bin = std::tuple<int, int, int>;

std::set<Bin> SolidColours(const Picture& p) {
    std::set<Bin> bins;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* q = p.At(x, y);
            if (q[3] >= 250) bins.insert({q[0] >> 4, q[1] >> 4, q[2] >> 4});
        }
    return bins;
}

// One debris picture serves every ship colour, so its plating is drawn in
// what all five ships share (their white trim, pale and dark steel) and
// only its hot edge and sparks in the colours of fire.
TEST(ShipDebris, IsPlatingInTheColoursEveryShipSharesWithHotEdges) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    std::vector<std::set<Bin>> ships;
    for (const char* name : {"mychar", "mychar2", "mychar3", "mychar4", "mychar5"}) {
        const Picture& sheet = LoadGeneratedSheet(name);
        ASSERT_TRUE(sheet.ok) << name;
        ships.push_back(SolidColours(sheet));
    }
    auto everyShipHas = [&](const Bin& b) {
        for (const std::set<Bin>& ship : ships) {
            bool near = false;
            for (int dr = -1; dr <= 1 && !near; ++dr)
                for (int dg = -1; dg <= 1 && !near; ++dg)
                    for (int db = -1; db <= 1 && !near; ++db)
                        near = ship.count({std::get<0>(b) + dr, std::get<1>(b) + dg, std::get<2>(b) + db}) > 0;
            if (!near) return false;
        }
        return true;
    };
    const Cell debris = {80, 0, 32, 32};
    int solid = 0, shipColoured = 0, hot = 0;
    for (int y = debris.y; y < debris.y + debris.h; ++y)
        for (int x = debris.x; x < debris.x + debris.w; ++x) {
            const uint8_t* q = effects.At(x, y);
            if (q[3] < 250) continue;
            ++solid;
            if (everyShipHas({q[0] >> 4, q[1] >> 4, q[2] >> 4})) ++shipColoured;
            else if (q[0] > 200 && q[0] >= q[1] && q[1] >= q[2]) ++hot;
        }
    ASSERT_GE(solid, 40) << "hardly any plate";
    EXPECT_GE(shipColoured, solid / 2) << "the plate is not in the ships' colours";
    EXPECT_GE(hot, 6) << "no hot torn edge";
    EXPECT_LE(solid - shipColoured - hot, solid / 10) << "colours of neither the ships nor fire";
}

// Thrown 72 at a time at up to twice its size: a fragment with chips and
// sparks apart from it and room around them, not one solid shape.
TEST(ShipDebris, IsAFragmentWithChipsAndSparksAndRoomAroundThem) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    const int x0 = 80, size = 32;
    std::vector<int> label(size * size, 0);
    int pieces = 0, solid = 0;
    for (int start = 0; start < size * size; ++start) {
        if (label[start] != 0 || Alpha(effects, x0 + start % size, start / size) < 0.5) continue;
        ++pieces;
        std::vector<int> stack = {start};
        label[start] = pieces;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            ++solid;
            const int x = i % size, y = i / size;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= size || n[1] < 0 || n[1] >= size) continue;
                int j = n[1] * size + n[0];
                if (label[j] != 0 || Alpha(effects, x0 + n[0], n[1]) < 0.5) continue;
                label[j] = pieces;
                stack.push_back(j);
            }
        }
    }
    EXPECT_GE(pieces, 4) << "one solid shape";
    EXPECT_LE(solid, size * size / 4) << "too little room around the pieces";
}

// A miss can happen over any hull, the palest included (stage 1's mid-boss
// is ivory and white): the plate is darker than the body of the palest hull
// a boss or mid-boss has, and rimmed with a light brighter than any of them,
// so a cloud of pieces reads over every one.
TEST(ShipDebris, IsDarkerThanThePalestHullsWithABrightRim) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    // The body of a hull: the brightness that a quarter of its opaque pixels reach.
    double palestHull = 0;
    std::string palest;
    for (const char* name : {"mboss1", "mboss2", "mboss3", "mboss4", "mboss5", "boss1", "boss2", "boss3", "boss4", "boss5"}) {
        const Picture& hull = LoadGeneratedSheet(name);
        ASSERT_TRUE(hull.ok) << name;
        std::vector<double> lumas;
        for (int y = 0; y < hull.height; ++y)
            for (int x = 0; x < hull.width; ++x)
                if (hull.At(x, y)[3] == 255) lumas.push_back(hull.Luma(x, y));
        ASSERT_FALSE(lumas.empty()) << name;
        std::nth_element(lumas.begin(), lumas.begin() + lumas.size() * 3 / 4, lumas.end());
        const double body = lumas[lumas.size() * 3 / 4];
        if (body > palestHull) palestHull = body, palest = name;
    }
    int solid = 0, dark = 0, bright = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 80; x < 112; ++x) {
            if (effects.At(x, y)[3] < 250) continue;
            ++solid;
            dark += effects.Luma(x, y) <= palestHull - 80;
            bright += effects.Luma(x, y) >= palestHull + 10;
        }
    ASSERT_GE(solid, 40) << "hardly any plate";
    EXPECT_GE(dark, solid * 45 / 100) << "the plate is as pale as " << palest << "'s hull (" << palestHull << ")";
    EXPECT_GE(bright, 25) << "no bright rim to read it by over dark scenery";
}

// ---- The bomb's missiles -------------------------------------------------------------------

class BombMissileTest : public ::testing::TestWithParam<int> {};

// A hundred of them fly in ranks for seconds: slim darts in the player's
// white and cyan, with almost nothing of an enemy bullet's warm rim, and a
// trail that fades out behind (toward the left of the cell, nose right).
TEST_P(BombMissileTest, IsASlimWhiteAndCyanDartWithAFadingTrail) {
    const Picture& shots = LoadGeneratedSheet("mybullet");
    ASSERT_TRUE(shots.ok);
    const Cell c = {104 + 24 * GetParam(), 32, 24, 24};
    int shown = 0, warm = 0, cool = 0, top = c.h, bottom = -1;
    double trail[3] = {0, 0, 0};  // the opacity in the back, middle and front of the 9 pixels behind it
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint8_t* p = shots.At(c.x + x, c.y + y);
            if (x >= 3 && x < 12) trail[(x - 3) / 3] += p[3];
            if (p[3] < 64) continue;
            ++shown;
            warm += p[0] > p[2] + 30 && p[0] >= p[1];
            cool += p[2] >= p[0];
            if (p[3] >= 128) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(shown, 30) << "the missile hardly shows";
    EXPECT_LE(warm, shown / 50) << "warm colour on the player's own weapon";
    EXPECT_GE(cool, shown * 9 / 10) << "not the player's white and cyan";
    EXPECT_LE(bottom - top + 1, 8) << "not slim";
    EXPECT_GT(trail[0], 0) << "no trail";
    EXPECT_LT(trail[0], trail[1]);
    EXPECT_LT(trail[1], trail[2]) << "the trail does not fade behind the missile";
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, BombMissileTest, ::testing::Range(0, 4));

}  // namespace
