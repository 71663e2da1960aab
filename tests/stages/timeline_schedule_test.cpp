// The stage schedules, row by row: each timeline run alone from frame 0 to
// 200 frames past its last row, every new enemy logged (type, variant,
// centre, in serial order) and compared with the schedule written out below
// in its own words, which the test expands itself. The totals of each
// schedule check the transcription; the mid-boss block, its clearing, the
// two parts of stage 5, the hidden stage and a frozen game have cases of
// their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/sound.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"
#include "support/timeline_fixture.h"

namespace {

// The enemy types by their numbers.
constexpr int32_t SmallFighter = 0, SpreadGunship = 1, HomingFighter = 2, BurstCraft = 3, TriGunCraft = 4,
                  VolleyCraft = 5, CrossingFighter = 8, RingGunship = 9, HoverFighter = 10, SpinnerCraft = 12,
                  Stage2Battleship = 13, PowerCarrier = 14, BombCarrier = 15, TwinGunCraft = 16,
                  SwoopFighter = 17, HeavyTank = 18, Stage3Battleship = 19, DropInCraft = 20,
                  BroadsideCraft = 21, GroundCannon = 22, StreamGunship = 23, LightTank = 24,
                  Stage4Battleship = 25, WeavingFighter = 27, Stage5Battleship = 28, SideSweepCraft = 29,
                  RingCraft = 30, FanCraft = 31;
// Mid-boss and boss types are numbered apart from the craft above, and each appears in exactly one
// row of the tables below; Boss7 appears only in the hidden stage.
constexpr int32_t MidBoss1 = 100, MidBoss2 = 110, MidBoss3 = 120, MidBoss4 = 130, MidBoss5 = 140;
constexpr int32_t Boss1 = 200, Boss2 = 210, Boss3 = 220, Boss4 = 230, Boss5 = 240, Boss7 = 260;

// Value for PartRow::inMidBossBlock. ExpandRows keeps the frames of a row marked this way only
// from the mid-boss kill on, and drops all of them when there is no kill.
constexpr int kInBlock = 1;

// One row as the schedule gives it: frames, enemy, variant, x and y in words.
struct PartRow {
    // Frame text in one of the forms ExpandFrames reads. One frame may be listed by several rows,
    // as the two "3660" rows of stage 1 show.
    const char* frames;
    int32_t enemy;
    int32_t variant;
    // x and y text for ReadColumn. The numbers in it are the positions, and its wording decides
    // whether they are taken one per frame or all on every frame.
    const char* x;
    const char* y;
    // Nonzero only in block rows. It defaults to 0, so ordinary rows can leave it out.
    int inMidBossBlock = 0;
};

// Rows are listed as the schedule reads, not in frame order: "2860, 2900" follows "2800-2920 every
// 30". ExpandRows sorts the spawns by frame and keeps rows that share a frame in this order, which
// is the order the log must show. The kInBlock rows run from 1960 to 2415, between MidBoss1 at
// 1500 and the row at 2520.
const std::vector<PartRow> kStage1Rows = {
    {"100-220 every 30", SmallFighter, 0, "60 and 120 at each", "-32"},
    {"250-370 every 30", SmallFighter, 0, "220 and 160 at each", "-32"},
    {"400-450 every 10", HomingFighter, 0, "alternately 118 and 182", "-32"},
    {"480, 485, 490", SmallFighter, 2, "40, 80, 120 in turn", "-32"},
    {"500", SpreadGunship, 0, "130", "-60"},
    {"760-790 every 10", SmallFighter, 2, "240, 200, 160, 120 in turn", "-32"},
    {"800", PowerCarrier, 0, "150", "-48"},
    {"930-980 every 10", HomingFighter, 0, "alternately 58 and 122", "-32"},
    {"1000", BurstCraft, 0, "60", "-60"},
    {"1100", SpreadGunship, 1, "200", "-60"},
    {"1160, 1300", BurstCraft, 0, "60 then 50", "-60"},
    {"1320, 1340", BurstCraft, 0, "150 then 250", "-60"},
    {"1500", MidBoss1, 0, "150", "-88"},
    {"1960, 1965, 1970", SmallFighter, 2, "40, 80, 120 in turn", "-32 and -64", kInBlock},
    {"2000, 2005, 2010", SmallFighter, 2, "260, 220, 180 in turn", "-32", kInBlock},
    {"2005, 2010, 2015", SmallFighter, 2, "260, 220, 180 in turn", "-64", kInBlock},
    {"2060", SpreadGunship, 1, "210", "-60", kInBlock},
    {"2160-2210 every 10", HomingFighter, 0, "alternately 58 and 122", "-32", kInBlock},
    {"2290", BurstCraft, 0, "150", "-60", kInBlock},
    {"2320-2370 every 10", HomingFighter, 0, "alternately 178 and 242", "-32", kInBlock},
    {"2400", BurstCraft, 0, "150", "-60", kInBlock},
    {"2400, 2405, 2410", SmallFighter, 2, "260, 220, 180 in turn", "-32", kInBlock},
    {"2405, 2410, 2415", SmallFighter, 2, "260, 220, 180 in turn", "-64", kInBlock},
    {"2520", TriGunCraft, 0, "80", "-40"},
    {"2520-2550 every 10", SmallFighter, 2, "120, 160, 200, 240 in turn", "-32"},
    {"2560-2590 every 10", SmallFighter, 2, "200, 160, 120, 80 in turn", "-64"},
    {"2620", TriGunCraft, 0, "120", "-40"},
    {"2660", TriGunCraft, 1, "220", "-40"},
    {"2700", TriGunCraft, 0, "50", "-40"},
    {"2800-2920 every 30", SmallFighter, 1, "240", "-32"},
    {"2860, 2900", TriGunCraft, 0, "140 then 50", "-40"},
    {"2830-2950 every 30", SmallFighter, 1, "180", "-32"},
    {"2860-2980 every 30", SmallFighter, 1, "120", "-32"},
    {"3000-3030 every 10", SmallFighter, 2, "160, 120, 80, 40 in turn", "-32"},
    {"3040-3070 every 10", SmallFighter, 2, "160, 120, 80, 40 in turn", "-64"},
    {"3120", TriGunCraft, 1, "220", "-40"},
    {"3160, 3200", TriGunCraft, 0, "150 then 80", "-40"},
    {"3260-3370 every 10", HomingFighter, 0, "alternately 58 and 122", "-32"},
    {"3400", SpreadGunship, 1, "150", "-60"},
    {"3520", BurstCraft, 0, "70 and 230", "-60"},
    {"3580", TriGunCraft, 0, "150", "-40"},
    // "1, then 0 | 210, then 90": two spawns on one frame.
    {"3660", TriGunCraft, 1, "210", "-40"},
    {"3660", TriGunCraft, 0, "90", "-40"},
    // "three at each: 118, 38 and 198 on 3760, 3780, 3800, 3820; 182, 102 and 262 on 3770, 3790, 3810, 3830".
    {"3760, 3780, 3800, 3820", HomingFighter, 0, "118, 38 and 198", "-32"},
    {"3770, 3790, 3810, 3830", HomingFighter, 0, "182, 102 and 262", "-32"},
    {"4400", Boss1, 0, "150", "-160"},
};

// The "every F with" rows carry their own counts, which ExpandFrames checks: 360 < F < 600 with F
// mod 15 = 0 gives 375, 390 ... 585, fifteen frames. In the opening row x and y are both lists of
// seven taken in turn, so frame 10 gets (150, -28), frame 20 gets (110, -56), and so on.
const std::vector<PartRow> kStage2Rows = {
    {"10, 20, 30, 50, 80, 90, 100", HoverFighter, 0, "150, 110, 70, 30, 190, 230, 270 in turn", "-28, -56, -28, -80, -56, -28, -80 in turn"},
    {"160", VolleyCraft, 0, "150", "-56"},
    {"200-260 every 20", HomingFighter, 0, "178 and 242 at each", "-32"},
    {"240", VolleyCraft, 0, "70", "-56"},
    {"every F with 360 < F < 600 and F mod 15 = 0 (375-585, 15 spawns)", CrossingFighter, 0, "336", "100"},
    {"every F with 400 < F < 640 and F mod 15 = 0 (405-630, 16 spawns)", CrossingFighter, 1, "-36", "40"},
    {"720", RingGunship, 0, "150", "-88"},
    {"900-1020 every 30", SmallFighter, 0, "60", "-32"},
    {"1020", VolleyCraft, 0, "90", "-56"},
    {"960", RingGunship, 0, "210", "-88"},
    {"1180", VolleyCraft, 0, "170", "-56"},
    {"1220, 1230, 1250", HoverFighter, 0, "110, 70, 30 in turn", "-56, -28, -40 in turn"},
    {"1220, 1230, 1250", HoverFighter, 0, "110, 70, 30 in turn", "-96, -108, -100 in turn"},
    {"1270", SpinnerCraft, 0, "100", "-80"},
    {"1280", VolleyCraft, 0, "210", "-56"},
    {"1375, 1380, 1385, 1390", SmallFighter, 2, "150, 190, 230, 270 in turn", "-32 and -64 and -96"},
    {"1475, 1480, 1485, 1490", SmallFighter, 2, "150, 110, 70, 30 in turn", "-32 and -64 and -96"},
    {"1560", PowerCarrier, 0, "190", "-48"},
    {"1800", MidBoss2, 0, "150", "-88"},
    {"2360, 2400", VolleyCraft, 0, "150 then 230", "-56", kInBlock},
    {"2460", RingGunship, 0, "90", "-88", kInBlock},
    {"2560-2640 every 20", HomingFighter, 0, "178 and 242 at each", "-32", kInBlock},
    {"2630", SpinnerCraft, 0, "150", "-80", kInBlock},
    {"2600-2680 every 20", HomingFighter, 0, "58 and 122 at each", "-32", kInBlock},
    {"2720-2750 every 10", HoverFighter, 0, "150, 110, 70, 30 in turn", "-28", kInBlock},
    {"2780", RingGunship, 0, "150", "-88", kInBlock},
    {"2740-2770 every 10", HoverFighter, 0, "150, 190, 230, 270 in turn", "-56", kInBlock},
    {"2960", VolleyCraft, 0, "230", "-56"},
    {"2960", VolleyCraft, 1, "70", "-56"},
    {"every F with 3060 < F < 3460 and F mod 14 = 0 (29 spawns)", CrossingFighter, 0, "336", "120"},
    {"every F with 3060 < F < 3460 and F mod 14 = 7 (28 spawns)", CrossingFighter, 0, "336", "40"},
    {"every F with 3300 < F < 3540 and F mod 15 = 0 (15 spawns)", CrossingFighter, 1, "-36", "80"},
    {"3160", VolleyCraft, 0, "70", "-56"},
    {"3360", VolleyCraft, 1, "150", "-56"},
    {"3560", BombCarrier, 0, "230", "-48"},
    {"3600", RingGunship, 0, "90", "-88"},
    {"3680, 3720", VolleyCraft, 0, "190 then 230", "-56"},
    {"3680, 3720", SpinnerCraft, 0, "140 then 250", "-80"},
    {"3820", SpinnerCraft, 0, "60", "-80"},
    {"3820-3880 every 20", HomingFighter, 0, "178 and 242 at each", "-32"},
    {"4100", Stage2Battleship, 0, "220", "-80"},
    {"4220-4300 every 20", HomingFighter, 0, "58 and 122 at each", "-32"},
    {"4500-4560 every 20", HomingFighter, 0, "58 and 122 at each", "-32"},
    {"4500, 4560", VolleyCraft, 0, "150 then 230", "-56"},
    {"4675, 4680, 4685, 4690", SmallFighter, 2, "150, 190, 230, 270 in turn", "-32 and -64"},
    {"4675", SmallFighter, 1, "150", "-96"},
    {"4680, 4685, 4690", SmallFighter, 2, "190, 230, 270 in turn", "-96"},
    {"4760", VolleyCraft, 0, "250", "-56"},
    {"4800", Stage2Battleship, 1, "80", "-80"},
    {"5030, 5040, 5050", HoverFighter, 0, "110, 70, 30 in turn", "-28 and -56"},
    {"5200", RingGunship, 0, "90", "-88"},
    {"5330, 5340, 5350", HoverFighter, 0, "190, 230, 270 in turn", "-28 and -56"},
    {"5475-5505 every 5", SmallFighter, 2, "30, 70, 110, 150, 190, 230, 270 in turn", "-32"},
    {"5360", SpinnerCraft, 0, "150", "-80"},
    {"5475-5505 every 5", SmallFighter, 2, "30, 70, 110, 150, 190, 230, 270 in turn", "-64 and -96"},
    {"5600-5630 every 5", SmallFighter, 2, "270, 230, 190, 150, 110, 70, 30 in turn", "-32 and -64 and -96"},
    {"6260", Boss2, 0, "150", "-172"},
};

// "4760-4820 every 10, and 4840" becomes seven frames plus 4840, and "5110-5230 every 20, then
// 5240-5270 every 10" becomes seven frames plus four. A single x such as "90" holds on every
// frame. The block rows here run from 3500 to 5270.
const std::vector<PartRow> kStage3Rows = {
    {"110-230 every 30", SwoopFighter, 0, "60", "-36"},
    {"160", TwinGunCraft, 0, "170", "-40"},
    {"280-400 every 30", SwoopFighter, 1, "240", "-36"},
    {"260, 360", TwinGunCraft, 0, "110 then 70", "-40"},
    {"460", TwinGunCraft, 0, "210", "-40"},
    {"480", HeavyTank, 0, "-100", "100"},
    {"680", HeavyTank, 0, "-100", "160"},
    {"1000-1120 every 30", SmallFighter, 0, "60 and 120 and 180 at each", "-32"},
    {"960, 1060", TwinGunCraft, 0, "230 then 70", "-40"},
    {"1100", TwinGunCraft, 0, "210", "-40"},
    {"1200", Stage3Battleship, 0, "300", "-96"},
    {"1810-1890 every 20", SwoopFighter, 0, "60 and 120 at each", "-36"},
    {"1920", PowerCarrier, 0, "120", "-48"},
    {"1840", HeavyTank, 1, "400", "120"},
    {"2040", HeavyTank, 1, "400", "180"},
    {"2120, 2220", TwinGunCraft, 0, "70", "-40"},
    {"2320", TwinGunCraft, 0, "230", "-40"},
    {"2400-2480 every 20", SmallFighter, 0, "80", "-32"},
    {"2420", TwinGunCraft, 0, "150", "-40"},
    {"2440-2520 every 20", SmallFighter, 0, "140", "-32"},
    {"2560, 2620, 2680", TwinGunCraft, 0, "230, 150, 70 in turn", "-40"},
    {"2575, 2580, 2585", SmallFighter, 2, "30, 70, 110 in turn", "-32 and -64"},
    {"2880", MidBoss3, 0, "150", "-150"},
    {"3500-3560 every 20", HomingFighter, 0, "20, 50, 80, 110 in turn", "-32", kInBlock},
    {"3570, 3580", HomingFighter, 0, "140 then 170", "-32", kInBlock},
    {"3600-3660 every 20", HomingFighter, 0, "200, 230, 260, 290 in turn", "-32", kInBlock},
    {"3680-3840 every 20", HomingFighter, 0, "260, 230, 200, 170, 140, 110, 80, 50, 20 in turn", "-32", kInBlock},
    {"3520, 3620", TwinGunCraft, 0, "240 then 60", "-40", kInBlock},
    {"3810", DropInCraft, 0, "230", "-80", kInBlock},
    {"3900", DropInCraft, 0, "70", "-70", kInBlock},
    {"4040, 4240", HeavyTank, 1, "400", "180", kInBlock},
    {"4520", TwinGunCraft, 0, "70 and 230", "-40", kInBlock},
    {"4580", TwinGunCraft, 0, "150", "-40", kInBlock},
    {"4660-4740 every 10", HomingFighter, 0, "100 and 130 at each", "-32", kInBlock},
    {"4700", DropInCraft, 0, "150", "-80", kInBlock},
    {"4760-4820 every 10, and 4840", HomingFighter, 0, "200 and 170 at each", "-32", kInBlock},
    {"4800", DropInCraft, 0, "70", "-80", kInBlock},
    {"4920, 4980", TwinGunCraft, 0, "150 then 210", "-40", kInBlock},
    {"5110-5230 every 20, then 5240-5270 every 10", SwoopFighter, 0, "90", "-36", kInBlock},
    {"5110-5230 every 20, then 5240-5270 every 10", SwoopFighter, 1, "210", "-36", kInBlock},
    {"5310-5390 every 20", SwoopFighter, 0, "60", "-36"},
    {"5310-5390 every 20", SwoopFighter, 1, "240", "-36"},
    {"5360", TwinGunCraft, 0, "150", "-40"},
    {"5460", DropInCraft, 0, "70", "-60"},
    {"5510", DropInCraft, 0, "230", "-80"},
    {"5560", DropInCraft, 0, "150", "-70"},
    {"5560", HeavyTank, 0, "-100", "80"},
    {"5710, 5730, 5750, 5770", SwoopFighter, 1, "250, 210, 170, 130 in turn", "-36 and -82"},
    {"5760", HeavyTank, 0, "-100", "120"},
    {"5910, 5930, 5950, 5970", SwoopFighter, 1, "250, 210, 170, 130 in turn", "-36 and -82"},
    {"6160", DropInCraft, 0, "70", "-60"},
    {"6220", TwinGunCraft, 0, "150", "-40"},
    {"6180", DropInCraft, 0, "230", "-60"},
    {"6300", Stage3Battleship, 1, "0", "-96"},
    {"6680, 6780", TwinGunCraft, 0, "90", "-40"},
    {"6860, 6890", DropInCraft, 0, "140 then 70", "-60"},
    {"6910-6990 every 20", SwoopFighter, 0, "50 and 90 at each", "-36"},
    {"6960-7040 every 20", SwoopFighter, 1, "250 and 210 at each", "-36"},
    {"6920", BombCarrier, 0, "150", "-48"},
    {"7460", Boss3, 0, "150", "-112"},
};

// Two numbers joined by "and" double each frame. "4760-4920 every 40" with y "50 and 120" makes
// five frames of two LightTank spawns each, (-40, 50) before (-40, 120).
const std::vector<PartRow> kStage4Rows = {
    {"100", BroadsideCraft, 0, "70", "-80"},
    {"110, 120, 130", SmallFighter, 2, "180, 220, 260 in turn", "-32"},
    {"110, 120, 130", SmallFighter, 2, "170, 210, 250 in turn", "-64"},
    {"150, 200, 250", GroundCannon, 0, "150, 200, 250 in turn", "-60"},
    {"340", BroadsideCraft, 0, "200", "-80"},
    {"480-580 every 20", HomingFighter, 0, "110 and 70 at each", "-32"},
    {"620, 660", GroundCannon, 0, "40 then 100", "-60"},
    {"710, 720, 730", SmallFighter, 2, "180, 220, 260 in turn", "-32"},
    {"710, 720, 730", SmallFighter, 2, "170, 210, 250 in turn", "-64"},
    {"720", StreamGunship, 0, "210", "-88"},
    {"700", BroadsideCraft, 0, "100", "-80"},
    {"890, 920", GroundCannon, 0, "250 then 200", "-60"},
    {"1020-1100 every 20", HomingFighter, 0, "190 and 230 at each", "-32"},
    {"1140", BroadsideCraft, 0, "150", "-80"},
    {"1120, 1130, 1140", HoverFighter, 0, "110, 70, 30 in turn", "-28"},
    {"1120, 1130, 1140", HoverFighter, 0, "120, 80, 40 in turn", "-56"},
    {"1180, 1190", GroundCannon, 0, "180 then 250", "-60"},
    {"1270, 1390", GroundCannon, 0, "250 then 50", "-60"},
    {"1470, 1490", GroundCannon, 0, "50 then 100", "-60"},
    {"1540", GroundCannon, 0, "150", "-60"},
    {"1560", StreamGunship, 0, "210", "-88"},
    {"1540", BroadsideCraft, 0, "100", "-80"},
    {"1620", GroundCannon, 0, "50", "-60"},
    {"1580", GroundCannon, 0, "100", "-60"},
    {"1820-1860 every 10", HomingFighter, 0, "150 and 190 at each", "-32"},
    {"1920-1960 every 10", HomingFighter, 0, "230 and 270 at each", "-32"},
    {"1940-1990 every 10", HomingFighter, 0, "70 and 30 at each", "-32"},
    {"1880", PowerCarrier, 0, "150", "-48"},
    {"2080", MidBoss4, 0, "150", "-120"},
    {"2860, 2960", StreamGunship, 0, "210 then 90", "-88", kInBlock},
    {"3100-3300 every 40", LightTank, 0, "80", "-40", kInBlock},
    {"3100, 3140, 3220, 3260, 3300", LightTank, 1, "150", "-40", kInBlock},
    {"3200", BroadsideCraft, 0, "210", "-80", kInBlock},
    {"3390, 3400, 3410", GroundCannon, 0, "30, 90, 150 in turn", "-60", kInBlock},
    {"3460, 3560", BroadsideCraft, 0, "90 then 210", "-80", kInBlock},
    {"3720-3790 every 10", HomingFighter, 0, "110 and 70 at each", "-32", kInBlock},
    {"4000-4120 every 40", LightTank, 0, "150", "-40"},
    {"4000-4120 every 40", LightTank, 1, "214", "-40"},
    {"4040, 4050, 4060", HoverFighter, 0, "110, 30, 70 in turn", "-28, -38, -28 in turn"},
    {"4050, 4060, 4070", HoverFighter, 0, "110, 30, 70 in turn", "-56, -66, -56 in turn"},
    {"4160", BombCarrier, 0, "70", "-48"},
    {"4200", Stage4Battleship, 0, "150", "-100"},
    {"4760-4920 every 40", LightTank, 2, "-40", "50 and 120"},
    {"4840, 4850, 4860", HoverFighter, 0, "190, 270, 230 in turn", "-28, -38, -28 in turn"},
    {"4850, 4860, 4870", HoverFighter, 0, "190, 270, 230 in turn", "-56, -66, -56 in turn"},
    {"4960", BroadsideCraft, 0, "180", "-80"},
    {"5080", GroundCannon, 0, "40 and 120", "-60"},
    // "3, then 4 | 340 | 50 (variant 3), then 120 (variant 4)": a pair on each frame.
    {"5200-5320 every 60", LightTank, 3, "340", "50"},
    {"5200-5320 every 60", LightTank, 4, "340", "120"},
    {"5260", StreamGunship, 0, "70", "-88"},
    {"5340, 5350, 5360", HoverFighter, 0, "190, 270, 230 in turn", "-28, -38, -28 in turn"},
    {"5350, 5360, 5370", HoverFighter, 0, "190, 270, 230 in turn", "-56, -66, -56 in turn"},
    {"5600", BroadsideCraft, 0, "100", "-80"},
    {"5500", Stage4Battleship, 0, "150", "-100"},
    {"5900", GroundCannon, 0, "270 and 210", "-60"},
    {"6000", GroundCannon, 0, "30, 90 and 150", "-60"},
    {"6040", GroundCannon, 0, "30 and 90", "-140"},
    {"6060", BroadsideCraft, 0, "190", "-80"},
    {"6220-6320 every 20", HomingFighter, 0, "90 and 50 at each", "-32"},
    {"6860", Boss4, 0, "150", "-120"},
};

// Ends with MidBoss5 at 3660 and has no kInBlock rows. The ten x values of the opening row match
// its ten frames 60, 80 ... 240, so frame 60 gets 150 and frame 240 gets 110.
const std::vector<PartRow> kStage5FirstPartRows = {
    {"60-240 every 20", WeavingFighter, 0, "150, 50, 190, 230, 110, 150, 50, 190, 230, 110 in turn", "-36"},
    {"280, 340", SideSweepCraft, 1, "400", "20"},
    {"400, 460", SideSweepCraft, 0, "-100", "20"},
    {"520", SideSweepCraft, 1, "400", "20"},
    {"580", SideSweepCraft, 0, "-100", "20"},
    {"720", Stage5Battleship, 0, "150", "-80"},
    {"1160", SideSweepCraft, 1, "400", "20"},
    {"1260", SideSweepCraft, 0, "-100", "20"},
    {"1360-1420 every 30", WeavingFighter, 0, "150 and 190 and 230 at each", "-36"},
    {"1400-1460 every 30", WeavingFighter, 0, "150 and 110 and 70 at each", "-36"},
    {"1520", Stage5Battleship, 0, "80", "-80"},
    {"1760", FanCraft, 0, "230", "-50"},
    {"2020", Stage5Battleship, 0, "220", "-80"},
    {"2160", FanCraft, 0, "70", "-50"},
    {"2300", PowerCarrier, 0, "100", "-48"},
    // "2400-2900 every 50 | 0 on 2400, 2500 ... 2900; 1 on 2450, 2550 ... 2850 | -100 for variant 0, 400 for variant 1".
    {"2400, 2500, 2600, 2700, 2800, 2900", SideSweepCraft, 0, "-100", "20"},
    {"2450, 2550, 2650, 2750, 2850", SideSweepCraft, 1, "400", "20"},
    // "1, then 0 | 400, then -100": two spawns on one frame.
    {"3000", SideSweepCraft, 1, "400", "20"},
    {"3000", SideSweepCraft, 0, "-100", "20"},
    {"3160", BombCarrier, 0, "150", "-48"},
    {"3660", MidBoss5, 0, "150", "60"},
};

// Counted from frame 0 again once MidBoss5 is gone. A list taken in turn may run round whole:
// "260-640 every 20" is twenty frames for five x values, so 260 gets 150, 340 gets 110, 360 gets
// 150 again, and the divisibility check in ExpandRows passes.
const std::vector<PartRow> kStage5SecondPartRows = {
    {"260-640 every 20", WeavingFighter, 0, "150, 50, 190, 230, 110 in turn, four times", "-36"},
    {"700, 790", RingCraft, 0, "150 then 90", "-60"},
    {"880", RingCraft, 0, "210", "-60"},
    {"1100-1280 every 20", WeavingFighter, 0, "150, 50, 190, 230, 110 in turn, twice", "-36"},
    {"1120-1200 every 20", HomingFighter, 0, "170 and 210 at each", "-32"},
    {"1200", PowerCarrier, 0, "150", "-48"},
    {"1180-1280 every 20", HomingFighter, 0, "170 and 130 at each", "-32"},
    {"1260", FanCraft, 0, "90", "-50"},
    {"1320", FanCraft, 1, "210", "-50"},
    {"1420", RingCraft, 0, "150", "-60"},
    {"1620", FanCraft, 0, "90", "-50"},
    {"1660-1740 every 20", HomingFighter, 0, "110 and 70 at each", "-32"},
    {"1750", Stage5Battleship, 0, "190", "-80"},
    {"1900-1960 every 30", WeavingFighter, 0, "150 and 110 and 70 at each", "-36"},
    {"2100", Stage5Battleship, 0, "110", "-120"},
    {"2460, 2560", RingCraft, 0, "150 then 210", "-60"},
    {"2660", BombCarrier, 0, "60", "-48"},
    {"3260", Boss5, 0, "150", "-148"},
};

// One row: Boss7 at (150, 100) on frame 60. HiddenStageTest checks that same spawn on its own.
const std::vector<PartRow> kHiddenStageRows = {
    {"60", Boss7, 0, "150", "100"},
};

// ---- Reading the rows ---------------------------------------------------

std::vector<int> NumbersIn(const std::string& text) {
    std::vector<int> numbers;
    // Every signed whole number in the text, in reading order: "alternately 118 and 182" gives
    // {118, 182} and "-32 and -64" gives {-32, -64}. The regex is static, so it is built once for
    // all calls.
    static const std::regex number("-?[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi(it->str()));
    return numbers;
}

// "a-b every s", "a, b, c", "..., then a-b every s", "..., and f", or
// "every F with L < F < H and F mod P = R (N spawns)".
std::vector<int> ExpandFrames(const std::string& text) {
    std::vector<int> frames;
    int low, high, period, remainder;
    // sscanf returns 4 only when the whole "every F with" wording and all four numbers match. Any
    // other text goes to the list form below.
    if (std::sscanf(text.c_str(), "every F with %d < F < %d and F mod %d = %d", &low, &high, &period, &remainder) == 4) {
        // Both bounds are strict, so 400 < F < 640 with F mod 15 = 0 gives 405 ... 630, sixteen
        // frames, and not 400.
        for (int f = low + 1; f < high; ++f)
            if (f % period == remainder) frames.push_back(f);
        // The row's own count of its frames, when it gives one.
        std::smatch stated;
        // The count is read from "(N spawns)" and compared with the frames found, so a wrong bound
        // or remainder in the text fails here. A row without a count skips the check.
        static const std::regex count("([0-9]+) spawns\\)");
        if (std::regex_search(text, stated, count)) {
            EXPECT_EQ(static_cast<int>(frames.size()), std::stoi(stated[1])) << text;
        }
        return frames;
    }
    // ", then " and ", and " become plain separators, so every item can be split on ", ". For
    // example, "4760-4820 every 10, and 4840" becomes the items "4760-4820 every 10" and "4840".
    std::string items = std::regex_replace(text, std::regex(", (then|and) "), ", ");
    size_t start = 0;
    // Each pass takes the text up to the next ", " (or to the end) as one item. Frames keep their
    // written order, and repeated frames are kept.
    while (start <= items.size()) {
        size_t end = items.find(", ", start);
        std::string item = items.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int first, last, step;
        // A plain number such as "480" matches only the first %d, so sscanf returns 1 and the item
        // goes to stoi instead.
        if (std::sscanf(item.c_str(), "%d-%d every %d", &first, &last, &step) == 3) {
            // The range includes last when the step lands on it: "100-220 every 30" gives 100,
            // 130, 160, 190, 220.
            for (int f = first; f <= last; f += step) frames.push_back(f);
        } else {
            // stoi reads the leading number of the item and throws on an item with none. That ends
            // the test with an exception rather than a failed expectation.
            frames.push_back(std::stoi(item));
        }
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return frames;
}

// The x or y column: taken in turn, one per frame ("in turn", "alternately",
// "then"), or all on each frame ("at each", "and").
struct Column {
    // The column's numbers in written order.
    std::vector<int> values;
    // True when the values go one per frame, the k-th frame of a row taking values[k mod size].
    // False when every value appears on every frame.
    bool inTurn = false;
};

Column ReadColumn(const std::string& text) {
    Column column;
    column.values = NumbersIn(text);
    // Any of these words makes the list one per frame, so "150 then 50" and "in turn, four times"
    // both count. "and" or "at each" alone leaves every value on every frame. A single number
    // gives the same spawns either way.
    column.inTurn = text.find("in turn") != std::string::npos || text.find("alternately") != std::string::npos ||
                    text.find(" then ") != std::string::npos;
    return column;
}

struct Spawn {
    // One spawn in the form both sides are compared in: frame, type, variant and a whole-number
    // centre.
    int frame;
    int32_t enemy, variant;
    int x, y;
};

// Used only to word failure messages.
std::string Describe(const Spawn& s) {
    return "frame " + std::to_string(s.frame) + " type " + std::to_string(s.enemy) + " var " +
           std::to_string(s.variant) + " at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
}

// Every spawn of the rows, frame by frame; on one frame, rows in order and
// in a row x before y. Block rows only when the mid-boss was destroyed on
// or before their frame (killFrame; -1 never).
std::vector<Spawn> ExpandRows(const std::vector<PartRow>& rows, int killFrame) {
    std::vector<Spawn> spawns;
    for (const PartRow& row : rows) {
        // Frames in row order. A frame's index k in this list, not the frame number itself, picks
        // the in-turn value below.
        std::vector<int> frames = ExpandFrames(row.frames);
        Column xs = ReadColumn(row.x), ys = ReadColumn(row.y);
        // Both columns must give at least one number, or the row would spawn nothing.
        for (const Column* c : {&xs, &ys}) {
            EXPECT_FALSE(c->values.empty()) << row.frames;
            // A list taken in turn has one value per frame, or runs round whole ("twice").
            if (c->inTurn && c->values.size() > 1) {
                EXPECT_EQ(frames.size() % c->values.size(), 0u) << row.frames;
            }
        }
        for (size_t k = 0; k < frames.size(); ++k) {
            // Block rows count only when there is a kill (killFrame >= 0) on or before this frame.
            // With killFrame 2405 the stage 1 row "2400, 2405, 2410" keeps 2405 and 2410 and drops
            // 2400; killFrame 0 keeps every block row.
            if (row.inMidBossBlock && (killFrame < 0 || frames[k] < killFrame)) continue;
            for (size_t i = 0; i < xs.values.size(); ++i) {
                // In turn, only the value at k mod size is used. k still counts the frames skipped
                // above, so a row entered late goes on with 220 and 180 rather than starting again
                // at 260.
                if (xs.inTurn && i != k % xs.values.size()) continue;
                // y varies fastest. "60 and 120 at each" with y -32 gives (60, -32) then (120,
                // -32), and x 40 with y "-32 and -64" gives (40, -32) then (40, -64).
                for (size_t j = 0; j < ys.values.size(); ++j) {
                    if (ys.inTurn && j != k % ys.values.size()) continue;
                    spawns.push_back({frames[k], row.enemy, row.variant, xs.values[i], ys.values[j]});
                }
            }
        }
    }
    // Sorting by frame alone, and stably, keeps the row order and the x-then-y order built above
    // on a shared frame. The logged spawns must come in that same order.
    std::stable_sort(spawns.begin(), spawns.end(), [](const Spawn& a, const Spawn& b) { return a.frame < b.frame; });
    return spawns;
}

struct ScheduleCase {
    // The schedule number. CaseOf finds a case by its position, not by this field.
    int schedule;
    // Points at one of the static row tables above, which outlive every case.
    const std::vector<PartRow>* rows;
    int spawnTotal;      // with the mid-boss block
    // Frame of the last expanded spawn. Each run goes on for 200 frames past it.
    int lastRowFrame;
    // Events the recorder must log over a whole run, in order, each with its frame and its text.
    std::vector<TimelineEvent> events;
};

const std::vector<ScheduleCase>& Schedules() {
    // Built once, on the first call. Entry i must be schedule i, since CaseOf indexes by the
    // schedule number. The stage 5 second part expects two events on frame 2800, WARNING first.
    static const std::vector<ScheduleCase> cases = {
        {ScheduleStage1, &kStage1Rows, 164, 4400, {{4000, "WARNING"}}},
        {ScheduleStage2, &kStage2Rows, 307, 6260, {{5800, "WARNING"}}},
        {ScheduleStage3, &kStage3Rows, 222, 7460, {{7100, "WARNING"}}},
        {ScheduleStage4, &kStage4Rows, 203, 6860, {{6400, "WARNING"}}},
        {ScheduleStage5FirstPart, &kStage5FirstPartRows, 57, 3660, {{3300, "WARNING"}}},
        {ScheduleStage5SecondPart, &kStage5SecondPartRows, 85, 3260,
         {{60, "music bgm/controlled society.mid"}, {400, "scrollMode 0"}, {2800, "WARNING"}, {2800, "scrollMode 0"}}},
        {ScheduleHidden, &kHiddenStageRows, 1, 60, {}},
    };
    return cases;
}

// Looks up by position, so it relies on Schedules() listing the cases in schedule-number order.
const ScheduleCase& CaseOf(int schedule) { return Schedules()[static_cast<size_t>(schedule)]; }

std::vector<Spawn> Logged(const TimelineRecorder& recorder) {
    std::vector<Spawn> spawns;
    for (const SpawnRecord& r : recorder.Spawns()) {
        // The recorded centre is cast to int so it can be compared with the rows.
        Spawn s{r.frame, r.enemyType, r.variant, static_cast<int>(r.x), static_cast<int>(r.y)};
        // Every schedule position is a whole number.
        EXPECT_EQ(r.x, s.x);
        EXPECT_EQ(r.y, s.y);
        spawns.push_back(s);
    }
    return spawns;
}

void ExpectSameSpawns(const std::vector<Spawn>& expected, const std::vector<Spawn>& logged) {
    // Sizes are checked first; the common prefix is then compared spawn by spawn.
    EXPECT_EQ(logged.size(), expected.size());
    size_t n = std::min(expected.size(), logged.size());
    for (size_t i = 0; i < n; ++i) {
        const Spawn& e = expected[i];
        const Spawn& l = logged[i];
        if (e.frame != l.frame || e.enemy != l.enemy || e.variant != l.variant || e.x != l.x || e.y != l.y) {
            ADD_FAILURE() << "spawn " << i << ": expected " << Describe(e) << ", logged " << Describe(l);
            // Only the first differing spawn is reported, since one missing spawn shifts every
            // spawn after it.
            return;
        }
    }
    // When the common prefix matches, the first spare spawn on the longer side shows where the two
    // lists part.
    if (logged.size() > n) ADD_FAILURE() << "first extra spawn: " << Describe(logged[n]);
    if (expected.size() > n) ADD_FAILURE() << "first missing spawn: " << Describe(expected[n]);
}

void ExpectSameEvents(const std::vector<TimelineEvent>& expected, const std::vector<TimelineEvent>& logged) {
    // The ASSERT stops this helper on a size mismatch, so the loop never reads past either list.
    // The calling test goes on.
    ASSERT_EQ(logged.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(logged[i].frame, expected[i].frame) << i;
        EXPECT_EQ(logged[i].what, expected[i].what) << i;
    }
}

// ---- The transcription --------------------------------------------------

class ScheduleTotalsTest : public ::testing::TestWithParam<int> {};

TEST_P(ScheduleTotalsTest, RowsAddUpToTheStageTotals) {
    const ScheduleCase& c = CaseOf(GetParam());
    // killFrame 0 lets every block row through, since no frame is below 0, so this is the full
    // total.
    std::vector<Spawn> all = ExpandRows(*c.rows, 0);
    EXPECT_EQ(static_cast<int>(all.size()), c.spawnTotal);
    ASSERT_FALSE(all.empty());
    // After the stable sort the last spawn has the latest frame, which here is the boss's row or
    // MidBoss5's.
    EXPECT_EQ(all.back().frame, c.lastRowFrame);
    // Only stages 1 to 4 have a mid-boss block.
    bool hasBlock = ExpandRows(*c.rows, -1).size() != all.size();
    EXPECT_EQ(hasBlock, GetParam() <= ScheduleStage4);
}

// Seven cases, one per schedule, each named by ScheduleName.
INSTANTIATE_TEST_SUITE_P(Schedules, ScheduleTotalsTest, ::testing::Range(0, 7),
                         [](const auto& info) { return std::string(ScheduleName(info.param)); });

// ---- Each schedule run alone ---------------------------------------------

struct RunCase {
    int schedule;
    // Written to stageState.midBossKilled before frame 0 and left alone for the rest of the run.
    int midBossKilled;
};

class ScheduleRunTest : public TimelineTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScheduleRunTest, EveryRowSpawnsOnItsFramesAndNothingElseDoes) {
    const RunCase& run = GetParam();
    const ScheduleCase& c = CaseOf(run.schedule);
    SelectSchedule(run.schedule);
    stageState.midBossKilled = run.midBossKilled;
    TimelineRecorder recorder;
    // Running 200 frames past the last row catches any spawn or event made after it, which would
    // show up as an extra.
    for (int frame = 0; frame <= c.lastRowFrame + 200; ++frame) recorder.Step(run.schedule, frame);
    // Flag 1 expects every block row (killFrame 0) and flag 0 expects none (-1). One flag fits the
    // whole run because the schedules that clear it do so after their last block row: stage 1
    // clears it past 2500 and its block ends at 2415; stage 2 clears it at 2960, after 2780; stage
    // 3 clears it at 5300, after 5270.
    ExpectSameSpawns(ExpandRows(*c.rows, run.midBossKilled == 1 ? 0 : -1), Logged(recorder));
    ExpectSameEvents(c.events, recorder.Events());
}

std::vector<RunCase> AllRuns() {
    std::vector<RunCase> runs;
    // Each schedule twice, once with the flag clear and once with it set; the comma operator
    // pushes both in one statement.
    for (int s = ScheduleStage1; s <= ScheduleHidden; ++s) runs.push_back({s, 0}), runs.push_back({s, 1});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Schedules, ScheduleRunTest, ::testing::ValuesIn(AllRuns()), [](const auto& info) {
    return std::string(ScheduleName(info.param.schedule)) + (info.param.midBossKilled ? "MidBossKilled" : "MidBossLeft");
});

// ---- The mid-boss block --------------------------------------------------

struct KillCase {
    int schedule;
    int killFrame;  // midBossKilled set just before this frame's call
};

class MidBossKilledLateTest : public TimelineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MidBossKilledLateTest, OnlyTheBlockRowsFromThatFrameOnRun) {
    const KillCase& k = GetParam();
    const ScheduleCase& c = CaseOf(k.schedule);
    SelectSchedule(k.schedule);
    TimelineRecorder recorder;
    for (int frame = 0; frame <= c.lastRowFrame + 200; ++frame) {
        // The flag is raised before the call for killFrame, so that frame's block spawns already
        // count. This matches ExpandRows, which keeps a frame equal to killFrame.
        if (frame == k.killFrame) stageState.midBossKilled = 1;
        recorder.Step(k.schedule, frame);
    }
    // For stage 1 at 2405, the row "2400, 2405, 2410" must log x 220 at 2405 and 180 at 2410, not
    // 260 and 220.
    ExpectSameSpawns(ExpandRows(*c.rows, k.killFrame), Logged(recorder));
}

// Each inside a row of the block, so a row taken in turn must go on with
// the value of its frame, not start its list again.
INSTANTIATE_TEST_SUITE_P(Blocks, MidBossKilledLateTest,
                         ::testing::Values(KillCase{ScheduleStage1, 2100}, KillCase{ScheduleStage1, 2180},
                                           KillCase{ScheduleStage1, 2405}, KillCase{ScheduleStage1, 2450},
                                           KillCase{ScheduleStage2, 2620}, KillCase{ScheduleStage2, 2750},
                                           KillCase{ScheduleStage3, 3700}, KillCase{ScheduleStage3, 5250},
                                           KillCase{ScheduleStage4, 3180}, KillCase{ScheduleStage4, 3750}));

struct ClearCase {
    int schedule;
    int frame;
    // gameFrozen for the single call.
    int frozen;
    // The value stageState.midBossKilled must have after the call; it is 1 before the call.
    int flagAfter;
};

class MidBossClearingTest : public TimelineTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(MidBossClearingTest, TheKillIsForgottenOnlyOnItsFrames) {
    const ClearCase& c = GetParam();
    SelectSchedule(c.schedule);
    stageState.midBossKilled = 1;
    gameFrozen = c.frozen;
    // A single call at the given frame, with none of the frames before it run, so only what that
    // one frame does to the flag is seen.
    RunScheduleTimeline(c.schedule, c.frame);
    EXPECT_EQ(stageState.midBossKilled, c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MidBossClearingTest,
    ::testing::Values(
        // Stage 1: every frame after 2500.
        ClearCase{ScheduleStage1, 2415, 0, 1}, ClearCase{ScheduleStage1, 2500, 0, 1},
        ClearCase{ScheduleStage1, 2501, 0, 0}, ClearCase{ScheduleStage1, 4400, 0, 0},
        ClearCase{ScheduleStage1, 2501, 1, 1},
        // Stage 2 and stage 3: one frame each.
        ClearCase{ScheduleStage2, 2959, 0, 1}, ClearCase{ScheduleStage2, 2960, 0, 0},
        ClearCase{ScheduleStage2, 2961, 0, 1}, ClearCase{ScheduleStage2, 2960, 1, 1},
        ClearCase{ScheduleStage3, 5299, 0, 1}, ClearCase{ScheduleStage3, 5300, 0, 0},
        ClearCase{ScheduleStage3, 5301, 0, 1},
        // Stage 4 keeps it until the next stage starts.
        ClearCase{ScheduleStage4, 3790, 0, 1}, ClearCase{ScheduleStage4, 6860, 0, 1},
        ClearCase{ScheduleStage4, 20000, 0, 1}));

// ---- A frozen game --------------------------------------------------------

class FrozenScheduleTest : public TimelineTest, public ::testing::WithParamInterface<int> {};

// The frames as RunGameScene gives them, with the pause or continue screen
// up before every unfrozen call (through the intro too, and for a long
// while on the boss's frame): each row still fires once, on its own stage
// frame, and nothing fires while the game is frozen.
TEST_P(FrozenScheduleTest, FrozenFramesPostponeTheRowsWithoutSkippingAny) {
    const int schedule = GetParam();
    const ScheduleCase& c = CaseOf(schedule);
    SelectSchedule(schedule);
    stageState.midBossKilled = 1;
    TimelineRecorder recorder;
    // Frozen calls made since the last unfrozen one.
    int frozenHere = 0;
    while (stageState.stageFrame <= c.lastRowFrame + 200) {
        // Two frozen calls before each unfrozen one, and 500 on the boss's frame.
        const int wanted = stageState.stageFrame == c.lastRowFrame ? 500 : 2;
        // The call is frozen while fewer than the wanted number of frozen calls have been made
        // here; after that, one unfrozen call follows.
        gameFrozen = frozenHere < wanted ? 1 : 0;
        // Counts taken before the call, to show that a frozen call logs nothing.
        size_t before = recorder.Spawns().size();
        size_t eventsBefore = recorder.Events().size();
        recorder.Step(schedule, stageState.stageFrame);
        // A frozen call neither logs nor moves the stage frame, so the same frame is tried again.
        if (gameFrozen == 1) {
            ++frozenHere;
            EXPECT_EQ(recorder.Spawns().size(), before) << "frozen at frame " << stageState.stageFrame;
            EXPECT_EQ(recorder.Events().size(), eventsBefore) << "frozen at frame " << stageState.stageFrame;
            continue;
        }
        // Reset, so the next frame again gets its frozen calls first.
        frozenHere = 0;
        // The stage frame moves only once introCounter has reached 180. The check comes before the
        // increment, so the call that brings the counter to 180 still repeats the frame. Until
        // then the unfrozen calls stay on one frame, and its rows must not fire twice.
        if (stageState.introCounter == 180) stageState.stageFrame += 1;
        if (stageState.introCounter < 180) stageState.introCounter += 1;
    }
    // The flag was set at the start, so every block row is expected, as in the run with the flag
    // set.
    ExpectSameSpawns(ExpandRows(*c.rows, 0), Logged(recorder));
    ExpectSameEvents(c.events, recorder.Events());
}

INSTANTIATE_TEST_SUITE_P(Schedules, FrozenScheduleTest, ::testing::Range(0, 7),
                         [](const auto& info) { return std::string(ScheduleName(info.param)); });

// ---- The two parts of stage 5 ----------------------------------------------

using Stage5PartsTest = TimelineTest;

// MidBoss5's removal, as the kill does it, restarts the stage frame: the
// second part then counts from 0 and the first part's rows never come again.
TEST_F(Stage5PartsTest, TheSecondPartRunsFromFrameZeroOnceMidBoss5IsGone) {
    SelectSchedule(ScheduleStage5FirstPart);
    TimelineRecorder first;
    // Up to and including 3660, MidBoss5's frame.
    for (int frame = 0; frame <= 3660; ++frame) first.Step(ScheduleStage5FirstPart, frame);
    // The first part has no block rows, so -1 still gives its full list.
    ExpectSameSpawns(ExpandRows(kStage5FirstPartRows, -1), Logged(first));

    // These four writes stand for MidBoss5's removal: part 1, the frame back at 0, and the
    // background and scroll modes set to 1.
    stageState.stage5Part = 1;
    stageState.stageFrame = 0;
    stageState.backgroundMode = 1;
    stageState.scrollMode = 1;
    TimelineRecorder second;
    // 3260 plus 200, the same length as ScheduleRunTest runs.
    for (int frame = 0; frame <= 3460; ++frame) second.Step(ScheduleStage5SecondPart, frame);
    ExpectSameSpawns(ExpandRows(kStage5SecondPartRows, -1), Logged(second));
    ASSERT_FALSE(second.Spawns().empty());
    // Nothing is logged before the first row at 260, so no first-part row fires again when the
    // frame count restarts.
    EXPECT_EQ(second.Spawns().front().frame, 260);
}

// The music of the second part starts only when nothing plays.
class Stage5MusicTest : public PlatformTest, public ::testing::WithParamInterface<int> {};

TEST_P(Stage5MusicTest, Frame60StartsItsPieceOnlyWhenNothingPlays) {
    const int somethingPlays = GetParam();
    // Sound calls are recorded in platformSeams.sounds, which the test reads below.
    platformSeams.soundFont = "none";
    platformSeams.recordSounds = 1;
    ASSERT_TRUE(StartLibrary(1));
    gameConfig = kDefaultConfig;
    InitMusicTable();
    // Both tracks exist as files, so a play call has something to open.
    std::filesystem::create_directory("bgm");
    ASSERT_TRUE(WriteTextFile(musicFileNames[MusicTrackLookForThePeace], EncodeOneNoteMidi(600)));
    ASSERT_TRUE(WriteTextFile(musicFileNames[MusicTrackControlledSociety], EncodeOneNoteMidi(600)));
    // With another piece already started, frame 60 must leave it playing and start nothing.
    if (somethingPlays) {
        PlayMusicTrack(MusicTrackLookForThePeace);
        ASSERT_EQ(IsMusicPlaying(), 1);
    }
    stageState.stage = 5;
    stageState.stage5Part = 1;
    // Cleared so that only calls from the frames below are counted, not the play above.
    platformSeams.sounds.clear();
    // Frames 55 to 65 surround frame 60, so a play on any nearby frame would show up as a second
    // start.
    for (int frame = 55; frame <= 65; ++frame) stageState.RunStage5Timeline(frame);
    std::vector<std::string> started;
    // Only music-play calls count; other sound operations are ignored.
    for (const SoundCall& call : platformSeams.sounds)
        if (call.op == SoundOpMusicPlay) started.push_back(call.file);
    if (somethingPlays) {
        EXPECT_TRUE(started.empty());
    } else {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], musicFileNames[MusicTrackControlledSociety]);
        EXPECT_EQ(IsMusicPlaying(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Music, Stage5MusicTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "SomethingPlays" : "Silent"; });

// ---- The hidden stage ------------------------------------------------------

struct HiddenCase {
    // Frame passed to the single Step call.
    int frame;
    // gameFrozen for that call.
    int frozen;
    // backgroundMode before the call, and the value expected after it.
    int modeBefore;
    int modeAfter;
    // 1 when the call must log exactly Boss7, 0 when it must log nothing.
    int spawnsBoss7;
};

class HiddenStageTest : public TimelineTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenStageTest, FrameZeroSetsTheSceneryAndFrame60BringsBoss7) {
    const HiddenCase& c = GetParam();
    SelectSchedule(ScheduleHidden);
    stageState.backgroundMode = c.modeBefore;
    gameFrozen = c.frozen;
    TimelineRecorder recorder;
    // One call only, at c.frame, so each case shows what that frame does by itself.
    recorder.Step(ScheduleHidden, c.frame);
    EXPECT_EQ(stageState.backgroundMode, c.modeAfter);
    // Frames other than 60, and frame 60 while frozen, spawn nothing.
    if (!c.spawnsBoss7) {
        EXPECT_TRUE(recorder.Spawns().empty());
        return;
    }
    // Exactly one record, and it must be the hidden stage's only row.
    ASSERT_EQ(recorder.Spawns().size(), 1u);
    const SpawnRecord& boss = recorder.Spawns()[0];
    EXPECT_EQ(boss.enemyType, Boss7);
    EXPECT_EQ(boss.variant, 0);
    EXPECT_EQ(boss.x, 150);
    EXPECT_EQ(boss.y, 100);
}

INSTANTIATE_TEST_SUITE_P(Frames, HiddenStageTest,
                         ::testing::Values(HiddenCase{0, 0, 0, 1, 0},
                                           // Set before the frozen test: every intro frame.
                                           HiddenCase{0, 1, 0, 1, 0},
                                           // Past frame 0 the mode is left to the stage clear and Boss7.
                                           HiddenCase{1, 0, 2, 2, 0}, HiddenCase{59, 0, 1, 1, 0},
                                           HiddenCase{60, 0, 1, 1, 1}, HiddenCase{60, 1, 1, 1, 0},
                                           HiddenCase{60, 0, 3, 3, 1}, HiddenCase{61, 0, 3, 3, 0}));

}  // namespace
