// The pictures of blasts and wrecks: the bomb's burst shots are soft light
// that no enemy bullet looks like, every fireball burns from a white-hot
// core through fire to smoke over its frames (the large one, drawn twice its
// size by the dozen, burning out early and leaving most of the field clear),
// the last two bosses' fading explosion is a thin ring of the seal's light,
// the debris is white-hot shards with a dark edge that read on every ground,
// and the bomb's missiles wear the player's colours.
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
                      ExplosionCase{"puff", "effect", 48, 6, 0, 92, 6, 0.2, 2, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// The share of the 300 x 400 field that nineteen pictures of this look,
// drawn at `scale` and none over another, would cover with fire or white heat.
double CrowdLitShare(const FireLook& look, double scale) {
    return (look.fire + look.hot) * look.shown * 19 * scale * scale / (300.0 * 400.0);
}

// The large explosion is drawn at twice its size, and a boss's bar break or
// a battleship's death puts nineteen on screen at once, all of one age, over
// the boss. Even if none of the nineteen overlapped, their fire and white
// heat would cover under a third of the 300 x 400 field in every frame, and
// from the fifth picture on (the seventeenth frame of its life, four frames a
// picture) what is left is a smoke that is mostly clear.
TEST(LargeExplosion, NineteenAtOnceLeaveTheFieldShowing) {
    const Picture& sheet = LoadGeneratedSheet("explo1");
    ASSERT_TRUE(sheet.ok);
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const FireLook look = LookOf(sheet, {96 * (f % 6), 96 * (f / 6), 96, 96});
        const double lit = (look.fire + look.hot) * look.shown;
        EXPECT_LT(CrowdLitShare(look, 2), 1 / 3.0) << "nineteen of these flood the field with fire";
        if (f < 4) continue;
        EXPECT_LE(lit, std::max(20.0, 0.25 * look.shown)) << "still burning";
        EXPECT_LE(look.solid, 30) << "its smoke hides what is under it";
    }
}

// ---- The fading explosion of the last two bosses ---------------------------------------------

// Where a pixel of a 96-pixel cell lies from its middle.
double FromMiddle(int x, int y) { return std::hypot(x + 0.5 - 48, y + 0.5 - 48); }

// Drawn at 1.8 times its size, nineteen at once all of one age round Boss6
// or Boss7 when a bar breaks, and at their deaths one every other frame:
// even if none of the nineteen overlapped, their fire and white heat would
// cover under an eighth of the 300 x 400 field in every frame, and from the
// fourth picture on (the nineteenth frame of its life, six a picture) there
// is no fire left at all.
TEST(FadingExplosion, NineteenAtOnceLeaveTheFieldShowing) {
    const Picture& sheet = LoadGeneratedSheet("explo2");
    ASSERT_TRUE(sheet.ok);
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const FireLook look = LookOf(sheet, {96 * (f % 6), 96 * (f / 6), 96, 96});
        EXPECT_LT(CrowdLitShare(look, 1.8), 1 / 8.0) << "nineteen of these flood the field with light";
        if (f >= 3) {
            EXPECT_LE(look.fire * look.shown, 0.01 * look.shown + 2) << "still burning";
        }
    }
}

// A small white core gone by the fourth picture, and round it a thin ring
// with nothing inside: from the second picture on, whatever shows more than
// a quarter lies in the core (within 7 pixels of the middle, and only in the
// first three pictures) or in a band at most 7 pixels wide, and the ring
// widens from picture to picture.
TEST(FadingExplosion, IsAThinRingClearInside) {
    const Picture& sheet = LoadGeneratedSheet("explo2");
    ASSERT_TRUE(sheet.ok);
    double lastInner = 0;
    int ringed = 0;
    for (int f = 1; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        double inner = 1e9, outer = 0;
        int core = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                if (sheet.At(96 * (f % 6) + x, 96 * (f / 6) + y)[3] < 64) continue;
                const double d = FromMiddle(x, y);
                if (d <= 7) {
                    ++core;
                    continue;
                }
                inner = std::min(inner, d);
                outer = std::max(outer, d);
            }
        if (f >= 3) {
            EXPECT_EQ(core, 0) << "the core still shows";
        }
        if (outer == 0) continue;
        ++ringed;
        EXPECT_LE(outer - inner, 7) << "not a thin ring: from " << inner << " to " << outer;
        EXPECT_GT(inner, lastInner) << "the ring does not widen";
        lastInner = inner;
    }
    EXPECT_GE(ringed, 6) << "the ring is gone too soon";
}

// The ring is the seal's light the last two figures fight over: pale gold
// with violet and crimson in it, never the orange of fire.
TEST(FadingExplosion, IsTheSealsLight) {
    const Picture& sheet = LoadGeneratedSheet("explo2");
    ASSERT_TRUE(sheet.ok);
    int shown = 0, gold = 0, violet = 0, crimson = 0, orange = 0;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const uint8_t* p = sheet.At(x, y);
            if (p[3] < 32) continue;
            ++shown;
            const int r = p[0], g = p[1], b = p[2];
            if (r >= 200 && g >= 170 && b < g && b >= 100) ++gold;
            if (b > g + 30 && r > g + 20 && b >= r - 40) ++violet;
            if (r > g + 80 && r > b + 30 && b > g) ++crimson;
            if (r > 180 && g > 60 && g < 170 && b < 0.5 * g) ++orange;
        }
    ASSERT_GT(shown, 0);
    EXPECT_GE(gold, shown / 10) << "no pale gold";
    EXPECT_GE(violet, shown / 20) << "no violet";
    EXPECT_GE(crimson, shown / 50) << "no crimson";
    EXPECT_LE(orange, shown / 100) << "the orange of fire";
}

// ---- The debris ---------------------------------------------------------------------------

// The debris picture's cell in the effects atlas.
constexpr int kDebrisX = 80, kDebrisSize = 32;

const uint8_t* DebrisAt(const Picture& effects, int x, int y) { return effects.At(kDebrisX + x, y); }

// The pieces of the debris picture: its pixels at least half opaque, joined
// side to side; each piece as the indices y * 32 + x of its pixels.
std::vector<std::vector<int>> DebrisPieces(const Picture& effects) {
    std::vector<int> label(kDebrisSize * kDebrisSize, 0);
    std::vector<std::vector<int>> pieces;
    auto solid = [&](int x, int y) { return DebrisAt(effects, x, y)[3] >= 128; };
    for (int start = 0; start < kDebrisSize * kDebrisSize; ++start) {
        if (label[start] != 0 || !solid(start % kDebrisSize, start / kDebrisSize)) continue;
        pieces.emplace_back();
        std::vector<int> stack = {start};
        label[start] = static_cast<int>(pieces.size());
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            pieces.back().push_back(i);
            const int x = i % kDebrisSize, y = i / kDebrisSize;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= kDebrisSize || n[1] < 0 || n[1] >= kDebrisSize) continue;
                int j = n[1] * kDebrisSize + n[0];
                if (label[j] != 0 || !solid(n[0], n[1])) continue;
                label[j] = label[start];
                stack.push_back(j);
            }
        }
    }
    return pieces;
}

// One picture serves the miss of every ship colour and the last two bosses'
// deaths: white-hot shards cooling to gold, each rimmed with a thin dark
// edge (every dark pixel lies on a shard's rim, next to what is clear), and
// no colour of any ship or boss in it.
TEST(ShipDebris, IsWhiteHotShardsWithAThinDarkEdge) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    int solid = 0, bright = 0, dark = 0, darkInside = 0, cold = 0;
    for (int y = 0; y < kDebrisSize; ++y)
        for (int x = 0; x < kDebrisSize; ++x) {
            const uint8_t* q = DebrisAt(effects, x, y);
            if (q[3] < 250) continue;
            ++solid;
            const double luma = effects.Luma(kDebrisX + x, y);
            const int hi = std::max({q[0], q[1], q[2]}), lo = std::min({q[0], q[1], q[2]});
            if (hi - lo > 0.3 * hi && !(q[0] >= q[1] && q[1] >= q[2])) ++cold;
            if (luma >= 220) ++bright;
            if (luma > 70) continue;
            ++dark;
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    rim |= nx < 0 || ny < 0 || nx >= kDebrisSize || ny >= kDebrisSize || DebrisAt(effects, nx, ny)[3] < 128;
                }
            darkInside += !rim;
        }
    ASSERT_GE(solid, 40) << "hardly any shard";
    EXPECT_GE(bright, solid / 3) << "not white-hot";
    EXPECT_GE(dark, solid / 6) << "no dark edge to read it by on white";
    EXPECT_LE(darkInside, dark / 10) << "the dark is not a thin edge";
    EXPECT_EQ(cold, 0) << "a colour that is not heat";
}

// Thrown 72 at a time at up to twice its size: a scatter of shards, sparks
// apart from them and room around them, not one solid shape.
TEST(ShipDebris, IsAFragmentWithChipsAndSparksAndRoomAroundThem) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    const std::vector<std::vector<int>> pieces = DebrisPieces(effects);
    size_t solid = 0;
    for (const std::vector<int>& piece : pieces) solid += piece.size();
    EXPECT_GE(pieces.size(), 4u) << "one solid shape";
    EXPECT_LE(solid, kDebrisSize * kDebrisSize / 4u) << "too little room around the pieces";
}

// All 72 pieces of a miss are this one picture at one angle, so the variety
// lies in it: shards of different sizes and shapes, the largest at least
// three times the smallest, no two of the same size and outline.
TEST(ShipDebris, ShardsDifferInSizeAndShape) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    std::vector<std::tuple<size_t, int, int>> shards;  // size, width, height
    for (const std::vector<int>& piece : DebrisPieces(effects)) {
        if (piece.size() < 4) continue;  // a spark
        int left = kDebrisSize, right = -1, top = kDebrisSize, bottom = -1;
        for (int i : piece) {
            left = std::min(left, i % kDebrisSize), right = std::max(right, i % kDebrisSize);
            top = std::min(top, i / kDebrisSize), bottom = std::max(bottom, i / kDebrisSize);
        }
        shards.push_back({piece.size(), right - left + 1, bottom - top + 1});
    }
    ASSERT_GE(shards.size(), 3u) << "too few shards";
    std::sort(shards.begin(), shards.end());
    EXPECT_GE(std::get<0>(shards.back()), 3 * std::get<0>(shards.front())) << "the shards are all of a size";
    for (size_t i = 0; i + 1 < shards.size(); ++i) EXPECT_NE(shards[i], shards[i + 1]) << "two shards alike";
}

// A miss can happen over the darkest scenery and over the palest hull a boss
// or mid-boss has (stage 1's mid-boss is ivory and white), and the last two
// bosses' deaths throw the same pieces over their white flash. On each of
// those grounds every shard has pixels that stand well off it: its white
// heat on the dark, its dark edge on the pale and on white.
TEST(ShipDebris, EveryShardReadsOnTheDarkestSceneryThePalestHullAndWhite) {
    const Picture& effects = LoadGeneratedSheet("effect");
    ASSERT_TRUE(effects.ok);
    // The body of a picture: the brightness that a given share of its opaque pixels reach.
    auto body = [](const Picture& p, double share) {
        std::vector<double> lumas;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y)[3] == 255) lumas.push_back(p.Luma(x, y));
        if (lumas.empty()) return 0.0;
        std::nth_element(lumas.begin(), lumas.begin() + lumas.size() * share, lumas.end());
        return lumas[lumas.size() * share];
    };
    double palestHull = 0, darkestScenery = 255;
    for (const char* name : {"mboss1", "mboss2", "mboss3", "mboss4", "mboss5", "boss1", "boss2", "boss3", "boss4", "boss5"}) {
        const Picture& hull = LoadGeneratedSheet(name);
        ASSERT_TRUE(hull.ok) << name;
        palestHull = std::max(palestHull, body(hull, 0.75));
    }
    for (const char* name : {"stage1_back", "stage2_back", "stage3_back", "stage4_back", "stage5_back", "stage5_2_back"}) {
        const Picture& back = LoadGeneratedSheet(name);
        ASSERT_TRUE(back.ok) << name;
        darkestScenery = std::min(darkestScenery, body(back, 0.25));
    }
    const std::vector<std::vector<int>> pieces = DebrisPieces(effects);
    for (double ground : {darkestScenery, palestHull, 255.0}) {
        SCOPED_TRACE("on a ground of brightness " + std::to_string(ground));
        int standing = 0, shown = 0;
        for (const std::vector<int>& piece : pieces) {
            int off = 0;
            for (int i : piece) {
                const int x = i % kDebrisSize, y = i / kDebrisSize;
                const double a = DebrisAt(effects, x, y)[3] / 255.0;
                off += std::fabs(a * effects.Luma(kDebrisX + x, y) + (1 - a) * ground - ground) >= 80;
            }
            standing += off;
            shown += static_cast<int>(piece.size());
            if (piece.size() >= 6) {
                EXPECT_GE(off, 3) << "a shard of " << piece.size() << " pixels melts into it";
            }
        }
        EXPECT_GE(standing, shown / 5) << "the shards hardly stand off it";
    }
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
