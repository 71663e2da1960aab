// Stage 1: fighters and gunships over the first valley, MidBoss1 at 1500,
// the WARNING at 4000 and Boss1 at 4400.
#include "combat/enemy.h"
#include "stages/timeline_engine.h"

namespace {

// Each row gives frames, enemy type, variant, x and y. The y column accepts the same helpers as x
// (the 1960 row uses AtEach(-32, -64)). Every y is negative, and it grows more negative with size:
// -32 for fighters, -40 to -60 for craft and gunships, -88 for MidBoss1 and -160 for Boss1. The
// rows from 1960 to 2410 sit between kMidBossBlockBegins and kMidBossBlockEnds, and
// ClearMidBossKilled(After(2500)) comes straight after them. Rows are not strictly ordered by
// first frame: the Every(2830, ...) row follows a row starting at 2860.
constexpr TimelineRow kStage1Rows[] = {
    // frames                   enemy                       var  x                                  y
    {Every(100, 220, 30),       EnemyTypeSmallFighter,      0,   AtEach(60, 120),                   -32},
    {Every(250, 370, 30),       EnemyTypeSmallFighter,      0,   AtEach(220, 160),                  -32},
    {Every(400, 450, 10),       EnemyTypeHomingFighter,     0,   Alternately(118, 182),             -32},
    {On(480, 485, 490),         EnemyTypeSmallFighter,      2,   InTurn(40, 80, 120),               -32},
    {On(500),                   EnemyTypeSpreadGunship,     0,   130,                               -60},
    {Every(760, 790, 10),       EnemyTypeSmallFighter,      2,   InTurn(240, 200, 160, 120),        -32},
    {On(800),                   EnemyTypePowerCarrier,      0,   150,                               -48},
    {Every(930, 980, 10),       EnemyTypeHomingFighter,     0,   Alternately(58, 122),              -32},
    {On(1000),                  EnemyTypeBurstCraft,        0,   60,                                -60},
    {On(1100),                  EnemyTypeSpreadGunship,     1,   200,                               -60},
    {On(1160, 1300),            EnemyTypeBurstCraft,        0,   InTurn(60, 50),                    -60},
    {On(1320, 1340),            EnemyTypeBurstCraft,        0,   InTurn(150, 250),                  -60},
    {On(1500),                  EnemyTypeMidBoss1,          0,   150,                               -88},
    kMidBossBlockBegins,
    {On(1960, 1965, 1970),      EnemyTypeSmallFighter,      2,   InTurn(40, 80, 120),               AtEach(-32, -64)},
    {On(2000, 2005, 2010),      EnemyTypeSmallFighter,      2,   InTurn(260, 220, 180),             -32},
    {On(2005, 2010, 2015),      EnemyTypeSmallFighter,      2,   InTurn(260, 220, 180),             -64},
    {On(2060),                  EnemyTypeSpreadGunship,     1,   210,                               -60},
    {Every(2160, 2210, 10),     EnemyTypeHomingFighter,     0,   Alternately(58, 122),              -32},
    {On(2290),                  EnemyTypeBurstCraft,        0,   150,                               -60},
    {Every(2320, 2370, 10),     EnemyTypeHomingFighter,     0,   Alternately(178, 242),             -32},
    {On(2400),                  EnemyTypeBurstCraft,        0,   150,                               -60},
    {On(2400, 2405, 2410),      EnemyTypeSmallFighter,      2,   InTurn(260, 220, 180),             -32},
    {On(2405, 2410, 2415),      EnemyTypeSmallFighter,      2,   InTurn(260, 220, 180),             -64},
    kMidBossBlockEnds,
    ClearMidBossKilled(After(2500)),
    {On(2520),                  EnemyTypeTriGunCraft,       0,   80,                                -40},
    {Every(2520, 2550, 10),     EnemyTypeSmallFighter,      2,   InTurn(120, 160, 200, 240),        -32},
    {Every(2560, 2590, 10),     EnemyTypeSmallFighter,      2,   InTurn(200, 160, 120, 80),         -64},
    {On(2620),                  EnemyTypeTriGunCraft,       0,   120,                               -40},
    {On(2660),                  EnemyTypeTriGunCraft,       1,   220,                               -40},
    {On(2700),                  EnemyTypeTriGunCraft,       0,   50,                                -40},
    {Every(2800, 2920, 30),     EnemyTypeSmallFighter,      1,   240,                               -32},
    {On(2860, 2900),            EnemyTypeTriGunCraft,       0,   InTurn(140, 50),                   -40},
    {Every(2830, 2950, 30),     EnemyTypeSmallFighter,      1,   180,                               -32},
    {Every(2860, 2980, 30),     EnemyTypeSmallFighter,      1,   120,                               -32},
    {Every(3000, 3030, 10),     EnemyTypeSmallFighter,      2,   InTurn(160, 120, 80, 40),          -32},
    {Every(3040, 3070, 10),     EnemyTypeSmallFighter,      2,   InTurn(160, 120, 80, 40),          -64},
    {On(3120),                  EnemyTypeTriGunCraft,       1,   220,                               -40},
    {On(3160, 3200),            EnemyTypeTriGunCraft,       0,   InTurn(150, 80),                   -40},
    {Every(3260, 3370, 10),     EnemyTypeHomingFighter,     0,   Alternately(58, 122),              -32},
    {On(3400),                  EnemyTypeSpreadGunship,     1,   150,                               -60},
    {On(3520),                  EnemyTypeBurstCraft,        0,   AtEach(70, 230),                   -60},
    {On(3580),                  EnemyTypeTriGunCraft,       0,   150,                               -40},
    // One frame, two craft: variant 1 on the right first, then variant 0.
    {On(3660),                  EnemyTypeTriGunCraft,       1,   210,                               -40},
    {On(3660),                  EnemyTypeTriGunCraft,       0,   90,                                -40},
    // Three at each frame, the trio shifting right on every second frame.
    {Every(3760, 3820, 20),     EnemyTypeHomingFighter,     0,   AtEach(118, 38, 198),              -32},
    {Every(3770, 3830, 20),     EnemyTypeHomingFighter,     0,   AtEach(182, 102, 262),             -32},
    Warning(On(4000)),
    {On(4400),                  EnemyTypeBoss1,             0,   150,                               -160},
};

}  // namespace

// The count is derived from sizeof, so adding or removing a row needs no count edit here. It
// counts every entry, the two block markers, the ClearMidBossKilled entry and the Warning entry
// included: 50 entries now.
const TimelineTable stage1Timeline = {kStage1Rows, sizeof kStage1Rows / sizeof kStage1Rows[0]};
