// What moves over the scenery must stand apart from it by value, not only by
// hue: for each stage the ground's mean and bright-end brightness against the
// mean brightness of that stage's machines (their normal cells, opaque
// pixels) and of every bullet sheet, whole and rim alone. The figures are
// printed, so a redraw can be judged by them; the pins hold the separations
// the scenery was redrawn for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generated_sheets.h"

namespace {

using Picture = GeneratedSheet;

struct Cell {
    const char* sheet;
    int x, y, w, h;  // the normal (not flash, not shadow) pictures
};

struct StageCase {
    const char* label;
    const char* ground;
    std::vector<Cell> machines;
};

const std::vector<Cell> kStage1 = {{"emy0", 0, 0, 384, 64},  {"emy1", 0, 0, 240, 120}, {"emy2", 0, 0, 384, 128},
                                   {"emy3", 0, 0, 120, 120}, {"emy4", 0, 0, 112, 80},  {"emy5", 0, 0, 120, 112},
                                   {"mboss1", 0, 0, 300, 176}};
const std::vector<Cell> kStage2 = {{"emy6", 0, 0, 432, 144},  {"emy7", 0, 0, 224, 176}, {"emy8", 0, 0, 56, 56},
                                   {"emy9", 0, 0, 432, 144},  {"emy10", 0, 0, 720, 160}, {"emy11", 0, 0, 240, 160},
                                   {"emy12", 0, 0, 96, 96},   {"emy13", 0, 0, 96, 96},   {"mboss2", 0, 0, 120, 120}};
const std::vector<Cell> kStage3 = {{"emy14", 0, 0, 160, 80},  {"emy15", 0, 0, 432, 144}, {"emy16", 0, 0, 400, 192},
                                   {"emy17", 0, 0, 240, 192}, {"emy18", 0, 0, 120, 120}, {"mboss4", 0, 0, 300, 300}};
const std::vector<Cell> kStage4 = {{"emy19", 0, 0, 160, 160}, {"emy20", 0, 0, 480, 120}, {"emy21", 0, 0, 240, 176},
                                   {"emy22", 0, 0, 80, 80},   {"emy23", 0, 0, 240, 200}, {"mboss3", 0, 0, 640, 240}};
const std::vector<Cell> kStage5 = {{"emy24", 0, 0, 48, 48},   {"emy25", 0, 0, 432, 288}, {"emy26", 0, 0, 240, 160},
                                   {"emy27", 0, 0, 200, 160}, {"emy28", 0, 0, 160, 120}, {"emy29", 0, 0, 180, 500},
                                   {"mboss5", 0, 0, 360, 360}, {"mboss5_2", 0, 0, 360, 360}};

// Stage 2 is drawn from stage3_back and stage 3 from stage2_back.
const std::vector<StageCase> kStages = {
    {"stage 1", "stage1_back", kStage1},        {"stage 2", "stage3_back", kStage2},
    {"stage 3", "stage2_back", kStage3},        {"stage 4", "stage4_back", kStage4},
    {"stage 5", "stage5_back", kStage5},        {"stage 5 second part", "stage5_2_back", kStage5},
    {"stage 5 seal", "seal", kStage5},
};

const char* const kBullets[] = {"eb", "eb2", "eb3", "eb4"};

double Luma(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

bool Opaque(const uint8_t* p) { return p[3] >= 128 && (p[0] | p[1] | p[2]) != 0; }

// A bullet's rim: its coloured pixels, not the pale core nor the dark edge.
bool Rim(const uint8_t* p) {
    int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return Opaque(p) && hi >= 64 && (hi - lo) >= 0.4 * hi;
}

struct Ground {
    bool ok = false;
    double mean = 0, p90 = 0, p95 = 0, p99 = 0;
};

Ground Measure(std::vector<double> lumas) {
    Ground g;
    if (lumas.empty()) return g;
    std::sort(lumas.begin(), lumas.end());
    for (double v : lumas) g.mean += v;
    g.mean /= lumas.size();
    g.p90 = lumas[lumas.size() * 90 / 100];
    g.p95 = lumas[lumas.size() * 95 / 100];
    g.p99 = lumas[lumas.size() * 99 / 100];
    g.ok = true;
    return g;
}

// The turning seal is drawn translucent over the sanctum: it is measured as
// laid over the sanctum across the field (the seal's centre on the field's).
Ground MeasureGround(const std::string& name) {
    std::vector<double> lumas;
    if (name != "seal") {
        const Picture& back = LoadGeneratedSheet(name);
        if (!back.ok) return {};
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) lumas.push_back(back.Luma(x, y));
        return Measure(lumas);
    }
    const Picture& seal = LoadGeneratedSheet("stage5_3_back");
    const Picture& under = LoadGeneratedSheet("stage5_2_back");
    if (!seal.ok || !under.ok || seal.width < 400 || seal.height < 450) return {};
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) {
            const uint8_t* s = seal.At(x + 100, y + 50);
            double a = Opaque(s) ? s[3] / 255.0 : 0.0;
            lumas.push_back(a * Luma(s) + (1 - a) * under.Luma(x, y));
        }
    return Measure(lumas);
}

double MeanOver(const Cell& c, bool (*keep)(const uint8_t*)) {
    const Picture& p = LoadGeneratedSheet(c.sheet);
    double sum = 0;
    int n = 0;
    for (int y = c.y; y < std::min(c.y + c.h, p.height); ++y)
        for (int x = c.x; x < std::min(c.x + c.w, p.width); ++x)
            if (keep(p.At(x, y))) sum += Luma(p.At(x, y)), ++n;
    return n > 0 ? sum / n : -1;
}

double BulletMean(const char* sheet) { return MeanOver({sheet, 0, 0, 288, 196}, Opaque); }
double BulletRimMean(const char* sheet) { return MeanOver({sheet, 0, 0, 288, 196}, Rim); }
double MachineMean(const Cell& c) { return MeanOver(c, Opaque); }

const StageCase& Stage(const char* label) {
    for (const StageCase& s : kStages)
        if (std::string(s.label) == label) return s;
    return kStages.front();
}

// ---- The figures ---------------------------------------------------------------

TEST(SceneryContrast, PrintsTheFigures) {
    std::printf("%-20s %-14s %6s %6s %6s %6s | machines (mean luma) | bullets whole/rim\n", "stage", "ground", "mean",
                "p90", "p95", "p99");
    for (const StageCase& s : kStages) {
        Ground g = MeasureGround(s.ground);
        ASSERT_TRUE(g.ok) << s.ground;
        std::printf("%-20s %-14s %6.1f %6.1f %6.1f %6.1f |", s.label, s.ground, g.mean, g.p90, g.p95, g.p99);
        for (const Cell& c : s.machines) std::printf(" %s %.0f", c.sheet, MachineMean(c));
        std::printf(" |");
        for (const char* b : kBullets) std::printf(" %s %.0f/%.0f", b, BulletMean(b), BulletRimMean(b));
        std::printf("\n");
    }
}

// ---- Every stage -----------------------------------------------------------------

class GroundTest : public ::testing::TestWithParam<StageCase> {};

void PrintTo(const StageCase& s, std::ostream* os) { *os << s.label; }

// Under half brightness, and every bullet sheet clearly brighter than the
// ground's bright end: bullets lead on every stage.
TEST_P(GroundTest, StaysDarkUnderEveryBullet) {
    const StageCase& s = GetParam();
    Ground g = MeasureGround(s.ground);
    ASSERT_TRUE(g.ok) << s.ground;
    EXPECT_LE(g.mean, 0.45 * 255);
    for (const char* b : kBullets) EXPECT_GE(BulletMean(b) - g.p90, 25) << b << " on " << s.ground;
}

// Every machine of the stage is apart from its ground by value, lighter or
// darker (stage 4's tank has dark treads under a light hull).
TEST_P(GroundTest, EveryMachineStandsApartByValue) {
    const StageCase& s = GetParam();
    Ground g = MeasureGround(s.ground);
    ASSERT_TRUE(g.ok) << s.ground;
    for (const Cell& c : s.machines) EXPECT_GE(std::fabs(MachineMean(c) - g.mean), 12) << c.sheet << " on " << s.ground;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, GroundTest, ::testing::ValuesIn(kStages), [](const auto& info) {
    std::string name = info.param.ground;
    return name;
});

// ---- The faults the scenery was redrawn for ------------------------------------

// Stage 5's grey machines over the fortress: the ground well below each of
// them, most of it below the darkest.
TEST(SceneryContrast, FortressGroundIsDarkerThanEveryStage5Machine) {
    Ground g = MeasureGround("stage5_back");
    ASSERT_TRUE(g.ok);
    for (const Cell& c : Stage("stage 5").machines) {
        EXPECT_GE(MachineMean(c) - g.mean, 50) << c.sheet;
        EXPECT_GE(MachineMean(c) - g.p90, 25) << c.sheet;
    }
}

// Pink bullets over the sanctum and the seal: their rims well above the
// ground and above all but the thinnest of its crimson and gold lines.
TEST(SceneryContrast, SanctumGroundIsFarBelowThePinkRims) {
    const double rim = BulletRimMean("eb");
    for (const char* ground : {"stage5_2_back", "seal"}) {
        Ground g = MeasureGround(ground);
        ASSERT_TRUE(g.ok) << ground;
        EXPECT_GE(rim - g.mean, 80) << ground;
        EXPECT_GE(rim - g.p99, 40) << ground;
    }
}

}  // namespace
