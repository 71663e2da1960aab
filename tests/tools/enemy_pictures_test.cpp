// The enemy, mid-boss, part and boss sheets as the drawing code cuts them:
// every hit-flash cell is the same silhouette as its normal cell, only
// lighter; shadow cells are that silhouette in a dark tone; animated tables
// change from frame to frame; the wings of light grow from the middle of
// their sheet out to its edges; the first two stages' mid-bosses and bosses
// each have an outline of their own and are never as white as a bullet.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "generated_sheets.h"

namespace {

using Picture = GeneratedSheet;
// Loads the enemy, mid-boss, part and boss sheets through the shared generated-sheet loader and
// checks how their cells fit together. Hit-flash and shadow checks compare a normal cell with a
// second cell at the same size, pixel by pixel. Animation checks compare each frame of a table
// with the next one. The hit-area and body checks place hit boxes around a cell's centre and
// measure how much of each box is drawn. Outline, lighting and wing checks measure shape,
// brightness and alpha per column. Each case list is built up front and handed to a parameterised
// suite, so every cell is reported as its own test.
const Picture& Load(const std::string& name) { return LoadGeneratedSheet(name); }

// A cell in sheet pixels: its top-left corner and its size; the loops below read from x to x+w-1
// and from y to y+h-1.
struct Rect {
    int x, y, w, h;
};

// Lets googletest print a failing Rect readably, e.g. "64x64 at (128, 0)".
void PrintTo(const Rect& r, std::ostream* os) { *os << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")"; }

// ---- Hit flash: a pair of cells, the normal picture and its flash picture.

struct PairCase {
    // Sheet name as the loader knows it; every case reloads it through Load.
    std::string sheet;
    // The normal cell; its size also serves as the size of the paired cell.
    Rect normal;
    // Top-left corner of the paired cell (flash or shadow), which must match the normal cell's
    // size.
    int flashX, flashY;
};

// Lays out a grid whose first `frames` cells are the normal frames and whose flash frames follow
// straight after in the same row order. For emy0 (64x64, 6 columns, 6 frames), frame 2 is at (128,
// 0) and its flash is cell 8, at (128, 64).
void AddGrid(std::vector<PairCase>& cases, const char* sheet, int w, int h, int cols, int frames) {
    // Index i + frames wraps into the next rows, so the flash block may begin part way along a row
    // when frames is not a multiple of cols.
    for (int i = 0; i < frames; ++i)
        cases.push_back({sheet, {(i % cols) * w, (i / cols) * h, w, h}, ((i + frames) % cols) * w, ((i + frames) / cols) * h});
}

// For sheets whose flash cell is not found by grid arithmetic, the flash corner is given directly.
void AddPair(std::vector<PairCase>& cases, const char* sheet, Rect normal, int fx, int fy) {
    cases.push_back({sheet, normal, fx, fy});
}

// Every normal picture with a flash picture, cell by cell as the loader cuts them.
std::vector<PairCase> FlashCases() {
    std::vector<PairCase> c;
    // A grid with as many frames as columns puts the flash row straight under the normal row.
    AddGrid(c, "emy0", 64, 64, 6, 6);
    AddPair(c, "emy1", {0, 0, 240, 120}, 0, 120);
    AddGrid(c, "emy2", 64, 64, 6, 12);
    AddPair(c, "emy3", {0, 0, 120, 120}, 120, 0);
    AddPair(c, "emy4", {0, 0, 112, 80}, 0, 80);
    AddPair(c, "emy5", {0, 0, 120, 112}, 120, 0);
    // mboss1 holds a body and two parts, each with its flash to its right.
    AddPair(c, "mboss1", {0, 0, 300, 176}, 300, 0);
    AddPair(c, "mboss1", {0, 176, 102, 64}, 102, 176);
    AddPair(c, "mboss1", {204, 176, 102, 64}, 306, 176);
    AddPair(c, "boss1", {0, 0, 320, 240}, 0, 240);
    AddPair(c, "boss1", {320, 0, 320, 240}, 320, 240);
    AddGrid(c, "emy6", 72, 72, 6, 12);
    AddPair(c, "emy7", {0, 0, 224, 176}, 0, 176);
    AddPair(c, "emy8", {0, 0, 56, 56}, 56, 0);
    AddPair(c, "mboss2", {0, 0, 120, 120}, 120, 0);
    AddGrid(c, "emy9", 72, 72, 6, 12);
    AddGrid(c, "emy10", 120, 160, 6, 6);
    AddPair(c, "emy11", {0, 0, 240, 160}, 0, 160);
    AddPair(c, "emy12", {0, 0, 96, 96}, 96, 0);
    // Five boss2 poses stacked 200 pixels apart, each with its flash 360 pixels to the right on
    // the same row.
    for (int pose = 0; pose < 5; ++pose) AddPair(c, "boss2", {0, 200 * pose, 360, 200}, 360, 200 * pose);
    AddPair(c, "emy13", {0, 0, 96, 96}, 96, 0);
    AddPair(c, "emy14", {0, 0, 160, 80}, 0, 80);
    AddGrid(c, "emy15", 72, 72, 6, 12);
    AddPair(c, "emy16", {0, 0, 200, 192}, 0, 192);
    AddPair(c, "emy16", {200, 0, 200, 192}, 200, 192);
    AddPair(c, "emy17", {0, 0, 240, 192}, 0, 192);
    AddPair(c, "mboss3", {0, 0, 320, 240}, 0, 240);
    AddPair(c, "mboss3", {320, 0, 320, 240}, 320, 240);
    AddPair(c, "emy18", {0, 0, 120, 120}, 0, 120);
    AddPair(c, "boss3", {0, 0, 300, 176}, 0, 176);
    AddPair(c, "boss3", {300, 0, 300, 176}, 300, 176);
    // 24 frames across 6 columns fill rows 0 to 3; their flashes fill rows 4 to 7.
    AddGrid(c, "boss3_2", 300, 160, 6, 24);
    AddPair(c, "emy19", {0, 0, 160, 160}, 0, 160);
    AddGrid(c, "emy20", 96, 120, 5, 5);
    AddGrid(c, "boss4", 320, 240, 2, 2);
    AddPair(c, "emy21", {0, 0, 240, 176}, 0, 176);
    AddPair(c, "emy22", {0, 0, 80, 80}, 0, 80);
    AddPair(c, "emy23", {0, 0, 240, 200}, 0, 200);
    AddPair(c, "mboss5", {0, 0, 360, 360}, 0, 360);
    AddPair(c, "emy24", {0, 0, 48, 48}, 0, 48);
    AddPair(c, "mboss5_2", {0, 0, 360, 360}, 0, 360);
    AddGrid(c, "emy25", 72, 72, 6, 24);
    AddPair(c, "emy26", {0, 0, 240, 160}, 0, 160);
    AddPair(c, "emy27", {0, 0, 200, 160}, 0, 160);
    AddPair(c, "emy28", {0, 0, 160, 120}, 0, 120);
    // Five emy29 poses stacked 100 pixels apart, each with its flash 180 pixels to the right.
    for (int pose = 0; pose < 5; ++pose) AddPair(c, "emy29", {0, 100 * pose, 180, 100}, 180, 100 * pose);
    AddPair(c, "mboss4", {0, 0, 300, 300}, 0, 300);
    // Six mboss4_2 parts in two columns; every flash cell sits 240 pixels below its normal cell.
    for (int side = 0; side < 2; ++side) {
        AddPair(c, "mboss4_2", {112 * side, 0, 112, 72}, 112 * side, 240);
        AddPair(c, "mboss4_2", {112 * side, 72, 112, 72}, 112 * side, 312);
        AddPair(c, "mboss4_2", {112 * side, 144, 112, 96}, 112 * side, 384);
    }
    AddPair(c, "boss5", {0, 0, 360, 296}, 360, 0);
    AddPair(c, "boss5_2", {0, 0, 360, 296}, 360, 0);
    // boss6 and boss7 frame rows also have their flashes 240 pixels lower; boss7 has no pairs for
    // its middle row.
    for (int i = 0; i < 4; ++i) AddPair(c, "boss6", {64 * i, 0, 64, 80}, 64 * i, 240);
    for (int i = 0; i < 6; ++i) AddPair(c, "boss6", {64 * i, 80, 64, 80}, 64 * i, 320);
    for (int i = 0; i < 4; ++i) AddPair(c, "boss6", {64 * i, 160, 64, 80}, 64 * i, 400);
    for (int i = 0; i < 4; ++i) AddPair(c, "boss7", {64 * i, 0, 64, 80}, 64 * i, 240);
    for (int i = 0; i < 4; ++i) AddPair(c, "boss7", {64 * i, 160, 64, 80}, 64 * i, 400);
    return c;
}

// Names the sheet, the normal cell and the paired cell when a case fails.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.sheet << " ";
    PrintTo(c.normal, os);
    *os << " with (" << c.flashX << ", " << c.flashY << ")";
}

class FlashTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(FlashTest, IsTheSameSilhouetteClearlyLighter) {
    const PairCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    // Both bounds checks let the loop below read the paired cell without leaving the sheet.
    ASSERT_LE(c.flashX + c.normal.w, p.width);
    ASSERT_LE(c.flashY + c.normal.h, p.height);
    int shown = 0, mismatched = 0;
    double normalLuma = 0, flashLuma = 0;
    for (int y = 0; y < c.normal.h; ++y)
        for (int x = 0; x < c.normal.w; ++x) {
            // Alpha of the normal pixel; index 3 of what At returns is alpha, as it is throughout
            // this file.
            int a = p.At(c.normal.x + x, c.normal.y + y)[3];
            int b = p.At(c.flashX + x, c.flashY + y)[3];
            // The two alphas may differ by at most 2 anywhere in the cell, so the flash cell must
            // keep the exact silhouette.
            if (std::abs(a - b) > 2) ++mismatched;
            // Only pixels at least half opaque in the normal cell feed the brightness means.
            if (a < 128) continue;
            ++shown;
            normalLuma += p.Luma(c.normal.x + x, c.normal.y + y);
            flashLuma += p.Luma(c.flashX + x, c.flashY + y);
        }
    // A picture that fills a fair share of its cell, flashed as itself.
    EXPECT_GT(shown, c.normal.w * c.normal.h / 50);
    EXPECT_EQ(mismatched, 0);
    // Guards the divisions below against an empty cell.
    ASSERT_GT(shown, 0);
    // The mean flash luma must beat the mean normal luma by more than 40, e.g. 70 against 105.
    EXPECT_GT(flashLuma / shown, normalLuma / shown + 40) << "the flash must read as a clear light tint";
}

// Builds each case's test name from the sheet and the normal cell's corner, e.g. "emy0_at_128_0".
std::string PairName(const ::testing::TestParamInfo<PairCase>& info) {
    const PairCase& c = info.param;
    return c.sheet + "_at_" + std::to_string(c.normal.x) + "_" + std::to_string(c.normal.y);
}

INSTANTIATE_TEST_SUITE_P(EveryFlashPicture, FlashTest, ::testing::ValuesIn(FlashCases()), PairName);

// ---- Shadows: drawn a few pixels off, under the body of the ground units.

std::vector<PairCase> ShadowCases() {
    // Shadow cells sit below both the normal and the flash rows of the same sheet, e.g. 384 pixels
    // down for emy16.
    std::vector<PairCase> c;
    AddPair(c, "emy16", {0, 0, 200, 192}, 0, 384);
    AddPair(c, "emy16", {200, 0, 200, 192}, 200, 384);
    for (int i = 0; i < 5; ++i) AddPair(c, "emy20", {96 * i, 0, 96, 120}, 96 * i, 240);
    AddPair(c, "emy22", {0, 0, 80, 80}, 0, 160);
    return c;
}

class ShadowTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ShadowTest, FollowsTheBodyInADarkTranslucentTone) {
    const PairCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    int body = 0, covered = 0, stray = 0, bright = 0;
    for (int y = 0; y < c.normal.h; ++y)
        for (int x = 0; x < c.normal.w; ++x) {
            // Pixels with alpha 200 or more count as body; pixels with alpha from 1 to 199 are
            // neither body nor gap, so soft edges may carry shadow or not.
            bool solid = p.At(c.normal.x + x, c.normal.y + y)[3] >= 200;
            const uint8_t* s = p.At(c.flashX + x, c.flashY + y);
            if (solid) {
                ++body;
                // Each body pixel must have some shadow under it at the same offset.
                if (s[3] > 0) ++covered;
            } else if (p.At(c.normal.x + x, c.normal.y + y)[3] == 0 && s[3] > 0) {
                ++stray;
            }
            // A shadow pixel counts as bright if it is nearly opaque (alpha over 200) or its luma
            // is over 60, so a shadow must be both translucent and dark.
            if (s[3] > 0 && (s[3] > 200 || p.Luma(c.flashX + x, c.flashY + y) > 60)) ++bright;
        }
    ASSERT_GT(body, 0);
    EXPECT_EQ(covered, body);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(bright, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryGroundShadow, ShadowTest, ::testing::ValuesIn(ShadowCases()), PairName);

// ---- Animation: the frames a table plays in turn.

struct AnimationCase {
    // Readable label that also becomes the test's name.
    std::string name;
    std::string sheet;
    // Cells within one table share a size, since ChangedPixels reads both cells at the first
    // cell's size.
    std::vector<Rect> frames;  // in the order the drawing plays them, distinct cells only
};

// Cuts `count` cells starting at index `first` from a grid whose origin is (x0, y0). For
// Boss6WindUp, Grid(64, 80, 6, 0, 6, 0, 80) puts frame 3 at (192, 80).
std::vector<Rect> Grid(int w, int h, int cols, int first, int count, int x0 = 0, int y0 = 0) {
    std::vector<Rect> r;
    for (int i = first; i < first + count; ++i) r.push_back({x0 + (i % cols) * w, y0 + (i / cols) * h, w, h});
    return r;
}

std::vector<AnimationCase> AnimationCases() {
    // core is never filled.
    std::vector<Rect> boss2, emy29, core;
    for (int pose = 0; pose < 5; ++pose) boss2.push_back({0, 200 * pose, 360, 200});
    for (int pose = 0; pose < 5; ++pose) emy29.push_back({0, 100 * pose, 180, 100});
    return {
        {"SmallFighter", "emy0", Grid(64, 64, 6, 0, 6)},
        {"HomingFighter", "emy2", Grid(64, 64, 6, 0, 12)},
        {"CrossingFighter", "emy6", Grid(72, 72, 6, 0, 12)},
        {"OrbitPart", "emy9", Grid(72, 72, 6, 0, 12)},
        {"SpinnerCraft", "emy10", Grid(120, 160, 6, 0, 6)},
        {"SwoopFighter", "emy15", Grid(72, 72, 6, 0, 12)},
        {"GroundCannon", "emy20", Grid(96, 120, 5, 0, 5)},
        {"WeavingFighter", "emy25", Grid(72, 72, 6, 0, 24)},
        {"FanCraftPoses", "emy29", emy29},
        {"Boss2Poses", "boss2", boss2},
        {"Boss3Core", "boss3_2", Grid(300, 160, 6, 0, 24)},
        {"Boss4", "boss4", Grid(320, 240, 2, 0, 2)},
        {"Boss6Floating", "boss6", Grid(64, 80, 4, 0, 4)},
        {"Boss6WindUp", "boss6", Grid(64, 80, 6, 0, 6, 0, 80)},
        {"Boss6Open", "boss6", Grid(64, 80, 4, 0, 4, 0, 160)},
        {"Boss6Sealed", "boss6", Grid(48, 80, 4, 0, 4, 0, 480)},
        {"Boss6Seal", "boss6_3", Grid(96, 48, 8, 0, 32)},
        {"Boss7Floating", "boss7", Grid(64, 80, 4, 0, 4)},
        {"Boss7Appearing", "boss7", Grid(64, 80, 4, 0, 4, 0, 80)},
        {"Boss7LastAttack", "boss7", Grid(64, 80, 4, 0, 4, 0, 160)},
        {"Boss7Seal", "boss7_3", Grid(84, 40, 8, 0, 32)},
    };
}

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name << " in " << c.sheet; }

// Counts pixels where any of the four channels differs by more than 16 between the two cells, so
// small colour noise does not count as motion.
int ChangedPixels(const Picture& p, const Rect& a, const Rect& b) {
    int changed = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const uint8_t* s = p.At(a.x + x, a.y + y);
            const uint8_t* t = p.At(b.x + x, b.y + y);
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(s[k]) - int(t[k])));
            if (d > 16) ++changed;
        }
    return changed;
}

class AnimationTest : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationTest, EveryFrameDiffersFromTheOneBefore) {
    const AnimationCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    // Every frame must lie inside the sheet before any pixels are compared.
    for (const Rect& r : c.frames) ASSERT_TRUE(r.x + r.w <= p.width && r.y + r.h <= p.height);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const Rect& a = c.frames[i];
        // The last frame is compared with the first, so a looping table must also change where it
        // wraps.
        const Rect& b = c.frames[(i + 1) % c.frames.size()];
        // At least 12 changed pixels are needed between each pair of neighbouring frames.
        EXPECT_GE(ChangedPixels(p, a, b), 12) << "frame " << i << " and the next look the same";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAnimatedTable, AnimationTest, ::testing::ValuesIn(AnimationCases()),
                         [](const auto& info) { return info.param.name; });

// ---- Hit areas: the picture a shot sees is where the game can hit it.

struct CoverCase {
    std::string sheet;
    // centerX and centerY are set to this cell's centre, so the game's hit boxes land in sheet
    // pixel coordinates.
    Rect cell;  // the normal picture, drawn centred on the enemy
    // One of the enemy type constants, copied into Enemy::enemyType.
    int32_t enemyType;
    // Copied into Enemy::bodyForm, so one type can be checked with more than one picture (e.g.
    // mboss5 and mboss5_2).
    int32_t bodyForm;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.sheet << " ";
    PrintTo(c.cell, os);
}

std::vector<CoverCase> CoverCases() {
    std::vector<CoverCase> c = {
        {"emy24", {0, 0, 48, 48}, EnemyTypeMine, 0},
        {"emy26", {0, 0, 240, 160}, EnemyTypeStage5Battleship, 0},
        {"emy27", {0, 0, 200, 160}, EnemyTypeSideSweepCraft, 0},
        {"emy28", {0, 0, 160, 120}, EnemyTypeRingCraft, 0},
        {"mboss5", {0, 0, 360, 360}, EnemyTypeMidBoss5, 0},
        {"mboss5_2", {0, 0, 360, 360}, EnemyTypeMidBoss5, 1},
        {"boss5", {0, 0, 360, 296}, EnemyTypeBoss5, 0},
        {"boss5_2", {0, 0, 360, 296}, EnemyTypeBoss5, 1},
    };
    // emy25 frames 0, 6, 12 and 18, which is the first column of rows 0 to 3; frame 6 is at (0,
    // 72).
    for (int frame = 0; frame < 24; frame += 6)
        c.push_back({"emy25", {(frame % 6) * 72, (frame / 6) * 72, 72, 72}, EnemyTypeWeavingFighter, 0});
    for (int pose = 0; pose < 5; ++pose) c.push_back({"emy29", {0, 100 * pose, 180, 100}, EnemyTypeFanCraft, 0});
    return c;
}

class HitAreaTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(HitAreaTest, EveryHitBoxLiesOnThePicture) {
    const CoverCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    // The enemy starts value-initialised, and only type, form and centre are set before its boxes
    // are worked out.
    Enemy e{};
    e.enemyType = c.enemyType;
    e.bodyForm = c.bodyForm;
    e.centerX = c.cell.x + c.cell.w / 2.0;
    e.centerY = c.cell.y + c.cell.h / 2.0;
    // Fills the four hitLeft/hitTop/hitRight/hitBottom slots read below.
    e.UpdateEnemyHitBoxes();
    int boxes = 0;
    for (int b = 0; b < 4; ++b) {
        // A slot whose right edge is not past its left edge is treated as unused.
        if (e.hitRight[b] <= e.hitLeft[b]) continue;
        ++boxes;
        int inside = 0, shown = 0;
        // Box edges are truncated to whole pixels; the top and left edges are included and the
        // bottom and right edges are not.
        for (int y = int(e.hitTop[b]); y < int(e.hitBottom[b]); ++y)
            for (int x = int(e.hitLeft[b]); x < int(e.hitRight[b]); ++x) {
                ++inside;
                if (p.At(x, y)[3] >= 128) ++shown;
            }
        // A shot that hits the box hits something drawn (the corners of a
        // round body may stay clear).
        EXPECT_GE(shown, inside * 7 / 10) << "box " << b << ": " << shown << " of " << inside;
    }
    // Each machine must produce at least one real hit box.
    EXPECT_GT(boxes, 0);
}

INSTANTIATE_TEST_SUITE_P(StageFiveMachines, HitAreaTest, ::testing::ValuesIn(CoverCases()),
                         [](const auto& info) {
                             // Names the case after the sheet and the cell's corner, the same way
                             // PairName does.
                             const CoverCase& c = info.param;
                             return c.sheet + "_at_" + std::to_string(c.cell.x) + "_" + std::to_string(c.cell.y);
                         });
// ---- The first two stages' mid-bosses and bosses: each a design of its own.

struct EarlyBossCase {
    // Several cases share a name, so the instantiation below adds each case's index to the name.
    std::string name;
    std::string sheet;
    Rect cell;
};

void PrintTo(const EarlyBossCase& c, std::ostream* os) { *os << c.name << " in " << c.sheet; }

// Every normal (unflashed) picture of them and of their parts.
std::vector<EarlyBossCase> EarlyBossPictures() {
    std::vector<EarlyBossCase> c = {
        {"MidBoss1", "mboss1", {0, 0, 300, 176}},
        {"MidBoss1LeftPart", "mboss1", {0, 176, 102, 64}},
        {"MidBoss1RightPart", "mboss1", {204, 176, 102, 64}},
        {"Boss1", "boss1", {0, 0, 320, 240}},
        {"Boss1Damaged", "boss1", {320, 0, 320, 240}},
        {"MidBoss2", "mboss2", {0, 0, 120, 120}},
    };
    // All twelve emy9 orbit-part frames are checked, not just the first.
    for (const Rect& r : Grid(72, 72, 6, 0, 12)) c.push_back({"MidBoss2OrbitPart", "emy9", r});
    for (int pose = 0; pose < 5; ++pose) c.push_back({"Boss2", "boss2", {0, 200 * pose, 360, 200}});
    return c;
}

class EarlyBossLightTest : public ::testing::TestWithParam<EarlyBossCase> {};

TEST_P(EarlyBossLightTest, IsLitButNeverAsWhiteAsABulletCore) {
    // A bullet's core is over 235 in every channel (see the bullet sheets'
    // test); a boss's lights and highlights stay under that.
    const EarlyBossCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    int shown = 0, white = 0;
    // Scans the cell in sheet coordinates; only pixels at least half opaque count.
    for (int y = c.cell.y; y < c.cell.y + c.cell.h; ++y)
        for (int x = c.cell.x; x < c.cell.x + c.cell.w; ++x) {
            const uint8_t* q = p.At(x, y);
            if (q[3] < 128) continue;
            ++shown;
            // A pixel counts as white only if red, green and blue are all over 235.
            if (q[0] > 235 && q[1] > 235 && q[2] > 235) ++white;
        }
    EXPECT_GT(shown, 0);
    // A single such pixel fails the case.
    EXPECT_EQ(white, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryEarlyBossPicture, EarlyBossLightTest, ::testing::ValuesIn(EarlyBossPictures()),
                         [](const auto& info) { return info.param.name + "_" + std::to_string(info.index); });

// The outline as seen from its middle: how far the silhouette (alpha 128 or
// more) reaches from its centre of mass in each of 36 directions, as a share
// of its longest reach, so that neither size nor place in the cell counts.
std::vector<double> OutlineReach(const Picture& p, const Rect& r) {
    // A pixel shows if it lies inside the cell and is at least half opaque; anything outside the
    // cell counts as clear.
    auto shows = [&](int x, int y) { return x >= 0 && y >= 0 && x < r.w && y < r.h && p.At(r.x + x, r.y + y)[3] >= 128; };
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (shows(x, y)) {
                sx += x;
                sy += y;
                ++n;
            }
    std::vector<double> reach(36, 0.0);
    // An empty cell yields 36 zeros and skips the normalising step.
    if (n == 0) return reach;
    for (int k = 0; k < 36; ++k) {
        // Direction k points at k times 10 degrees; with y growing downward, k = 9 points straight
        // down.
        double a = k * 3.14159265358979323846 / 18, dx = std::cos(a), dy = std::sin(a);
        // Steps of half a pixel out to w + h, which is more than the cell's diagonal; reach keeps
        // the farthest shown step, so gaps inside the silhouette do not shorten it.
        for (double t = 0; t < r.w + r.h; t += 0.5)
            if (shows(static_cast<int>(std::floor(sx / n + t * dx)), static_cast<int>(std::floor(sy / n + t * dy))))
                reach[k] = t;
    }
    // Dividing by the longest reach makes the largest value 1, e.g. reaches of 80 and 40 become
    // 1.0 and 0.5.
    double longest = *std::max_element(reach.begin(), reach.end());
    for (double& d : reach) d /= longest;
    return reach;
}

TEST(EarlyBossOutlines, NoTwoOfThemShareAnOutline) {
    // Only the first pose or form of each body is used, with each picture's frame list given in
    // sheet order.
    const std::vector<EarlyBossCase> bodies = {
        {"MidBoss1", "mboss1", {0, 0, 300, 176}},        {"Boss1", "boss1", {0, 0, 320, 240}},
        {"Boss1Damaged", "boss1", {320, 0, 320, 240}},   {"MidBoss2", "mboss2", {0, 0, 120, 120}},
        {"Boss2", "boss2", {0, 0, 360, 200}},
    };
    std::vector<std::vector<double>> reach;
    for (const EarlyBossCase& b : bodies) {
        const Picture& p = Load(b.sheet);
        ASSERT_TRUE(p.ok) << b.sheet;
        reach.push_back(OutlineReach(p, b.cell));
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            if (bodies[i].sheet == bodies[j].sheet) continue;  // the boss and its own damaged form
            double difference = 0;
            // The mean absolute gap over all 36 normalised reaches, from 0 for identical outlines
            // upward.
            for (int k = 0; k < 36; ++k) difference += std::fabs(reach[i][k] - reach[j][k]) / 36;
            // Boss1 once repeated MidBoss1's hull, so the two are held further apart.
            bool stageOnePair = bodies[i].sheet == "mboss1" && bodies[j].sheet == "boss1";
            // The stage-one pairs must differ by at least 0.19 and every other pair by at least
            // 0.13.
            EXPECT_GE(difference, stageOnePair ? 0.19 : 0.13) << bodies[i].name << " and " << bodies[j].name;
        }
}

// ---- Wings of light: cut into one-pixel columns and placed from the body
// outward, the left half's column 0 and the right half's last column at the tips.

class WingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WingTest, GrowFromTheMiddleOutToBothEdges) {
    // The parameter is the sheet name, and it also labels a failed load.
    const Picture& p = Load(GetParam());
    ASSERT_TRUE(p.ok) << GetParam();
    // Mean alpha of one column over the full sheet height.
    auto columnInk = [&](int x) {
        double sum = 0;
        for (int y = 0; y < p.height; ++y) sum += p.At(x, y)[3];
        return sum / p.height;
    };
    // Splits the sheet at width / 2: the left wing holds the columns before half, the right wing
    // holds half and the columns after it.
    int half = p.width / 2, inked = 0;
    for (int x = 0; x < p.width; ++x)
        if (columnInk(x) > 4) ++inked;
    // At least nine tenths of the columns must be inked, e.g. 180 of 200.
    EXPECT_GE(inked, p.width * 9 / 10) << "the wings span their sheet";
    // Fuller at the root than at the tips, on both sides.
    EXPECT_GT(columnInk(half - 2), columnInk(2));
    EXPECT_GT(columnInk(half + 1), columnInk(p.width - 3));
}

INSTANTIATE_TEST_SUITE_P(BothAuras, WingTest, ::testing::Values("boss6_2", "boss7_2"));

// ---- The stage-3 and stage-4 bosses: each picture lies on its hit boxes
// (and not far past them), drops the boxes it loses, and is lit without
// outshining a bullet's core.

struct Box {
    // Offsets from the cell's centre, with x0 and y0 included and x1 and y1 not; {-32, -48, 32,
    // 48} is a 64x96 box centred on the cell.
    int x0, y0, x1, y1;  // around the cell's centre, as the game places a sprite
};

struct BodyCase {
    std::string name;
    std::string sheet;
    Rect cell;
    // Each must be at least 75% drawn.
    std::vector<Box> boxes;  // hit boxes the picture shows
    // Each must be at most 25% drawn, e.g. the pods of mboss3 once they are gone.
    std::vector<Box> gone;   // hit boxes it no longer has
};

std::vector<BodyCase> BodyCases() {
    // The shared boxes are used for both frames of a body, so both must show the same hit shape.
    const Box boss3A{-32, -48, 32, 48}, boss3B{-96, -48, -32, 0}, boss3C{32, -48, 96, 0};
    const Box mid4A{-40, -48, 40, 32}, mid4B{-12, 32, 12, 64}, mid4C{-128, -32, -80, 48}, mid4D{80, -32, 128, 48};
    const Box boss4A{-20, -48, 20, 60}, boss4B{20, -44, 116, 4}, boss4C{-116, -44, -20, 4};
    return {
        {"MidBoss3", "mboss4", {0, 0, 300, 300}, {{-48, -60, 48, 36}, {-12, 36, 12, 60}}, {}},
        {"MidBoss3UpperLeft", "mboss4_2", {0, 0, 112, 72}, {{-20, -12, -4, 12}, {-4, -8, 12, 16}}, {}},
        {"MidBoss3UpperRight", "mboss4_2", {112, 0, 112, 72}, {{-12, -8, 4, 16}, {4, -12, 20, 12}}, {}},
        {"MidBoss3MiddleLeft", "mboss4_2", {0, 72, 112, 72}, {{-24, -12, 0, 20}, {0, -20, 16, 12}}, {}},
        {"MidBoss3MiddleRight", "mboss4_2", {112, 72, 112, 72}, {{0, -12, 24, 20}, {-16, -20, 0, 12}}, {}},
        {"MidBoss3LowerLeft", "mboss4_2", {0, 144, 112, 96}, {{4, -32, 28, 8}}, {}},
        {"MidBoss3LowerRight", "mboss4_2", {112, 144, 112, 96}, {{-28, -32, -4, 8}}, {}},
        {"Boss3Cradled", "boss3", {0, 0, 300, 176}, {boss3A, boss3B, boss3C}, {}},
        {"Boss3Closed", "boss3", {300, 0, 300, 176}, {boss3A, boss3B, boss3C}, {}},
        {"Boss3Core", "boss3_2", {0, 0, 300, 160}, {{-32, -24, 32, 24}}, {}},
        {"MidBoss4WithPods", "mboss3", {0, 0, 320, 240}, {mid4A, mid4B, mid4C, mid4D}, {}},
        {"MidBoss4PodsGone", "mboss3", {320, 0, 320, 240}, {mid4A, mid4B}, {mid4C, mid4D}},
        {"Boss4", "boss4", {0, 0, 320, 240}, {boss4A, boss4B, boss4C}, {}},
        {"Boss4SecondFrame", "boss4", {320, 0, 320, 240}, {boss4A, boss4B, boss4C}, {}},
    };
}

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name << " in " << c.sheet; }

class BodyTest : public ::testing::TestWithParam<BodyCase> {};

// Turns a centre offset into sheet pixels; for a 300x176 cell at (300, 0), offset (0, 0) becomes
// (450, 88).
bool Solid(const Picture& p, const Rect& cell, int x, int y) {
    int px = cell.x + cell.w / 2 + x, py = cell.y + cell.h / 2 + y;
    // Anything outside the cell counts as not solid, so a box reaching past the cell is only
    // partly covered.
    if (px < cell.x || py < cell.y || px >= cell.x + cell.w || py >= cell.y + cell.h) return false;
    // Needs alpha of at least 128 and also the sheet's own Shows test.
    return p.At(px, py)[3] >= 128 && p.Shows(px, py);
}

double Covered(const Picture& p, const Rect& cell, const Box& b) {
    int solid = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all)
            if (Solid(p, cell, x, y)) ++solid;
    // A box with no area gives 0, which passes a `gone` check and fails a `boxes` check.
    return all == 0 ? 0 : double(solid) / all;
}

TEST_P(BodyTest, CoversItsHitBoxesAndLittleMore) {
    const BodyCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    ASSERT_TRUE(p.ok) << c.sheet;
    ASSERT_LE(c.cell.x + c.cell.w, p.width);
    ASSERT_LE(c.cell.y + c.cell.h, p.height);
    // At least three quarters of each kept box must be drawn.
    for (const Box& b : c.boxes) EXPECT_GE(Covered(p, c.cell, b), 0.75) << "box at (" << b.x0 << ", " << b.y0 << ")";
    for (const Box& b : c.gone) EXPECT_LE(Covered(p, c.cell, b), 0.25) << "a lost box still drawn at (" << b.x0 << ", " << b.y0 << ")";
    // Nearly all of the body within a short reach of its boxes (the guns on
    // arms and lances may stand a little further out).
    const int reach = 48;
    int solid = 0, near = 0;
    // Walks every offset in the cell, from -w/2 to w/2 - 1 across and -h/2 to h/2 - 1 down.
    for (int y = -c.cell.h / 2; y < c.cell.h / 2; ++y)
        for (int x = -c.cell.w / 2; x < c.cell.w / 2; ++x) {
            if (!Solid(p, c.cell, x, y)) continue;
            ++solid;
            for (const Box& b : c.boxes)
                if (x >= b.x0 - reach && x < b.x1 + reach && y >= b.y0 - reach && y < b.y1 + reach) {
                    // The break stops a pixel being counted twice when boxes overlap.
                    ++near;
                    break;
                }
        }
    ASSERT_GT(solid, 0);
    // At least 95% of the solid pixels must be near a box.
    EXPECT_GE(double(near) / solid, 0.95);
}

TEST_P(BodyTest, IsLitButNeverAsWhiteAsABulletCore) {
    const BodyCase& c = GetParam();
    const Picture& p = Load(c.sheet);
    // The bullet sheet "eb" supplies the brightness ceiling for every case.
    const Picture& bullets = Load("eb");
    ASSERT_TRUE(p.ok && bullets.ok);
    double brightestBullet = 0, brightest = 0;
    for (int y = 0; y < bullets.height; ++y)
        for (int x = 0; x < bullets.width; ++x)
            if (bullets.At(x, y)[3] >= 128) brightestBullet = std::max(brightestBullet, bullets.Luma(x, y));
    for (int y = 0; y < c.cell.h; ++y)
        for (int x = 0; x < c.cell.w; ++x)
            if (p.At(c.cell.x + x, c.cell.y + y)[3] >= 128) brightest = std::max(brightest, p.Luma(c.cell.x + x, c.cell.y + y));
    // The body's brightest opaque pixel must stay more than 10 below that, e.g. under 240 if the
    // brightest bullet pixel is 250.
    EXPECT_LT(brightest, brightestBullet - 10);
    // It must also pass 150, so a body drawn wholly dark fails.
    EXPECT_GT(brightest, 150) << "a boss should carry lights of its own";
}

INSTANTIATE_TEST_SUITE_P(Stage3And4Bosses, BodyTest, ::testing::ValuesIn(BodyCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
