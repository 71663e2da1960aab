// Stage 4: ground cannons and light tanks on the snowfield, broadside craft,
// MidBoss4 at 2080, two battleships, the WARNING at 6400 and Boss4 at 6860.
// The mid-boss kill is never forgotten here: it lasts until the next stage.
#include "combat/enemy.h"
#include "stages/timeline_engine.h"

namespace {

// Each row gives the frames it fires on, the enemy type, a variant number and a start x and y.
// Some rows share frames and type, such as the small fighters at 110, 120 and 130, whose y values
// are -32 and -64. These put a second file of the same enemies 32 px apart in y and 10 px apart in
// x. Most rows start at a negative y. The light tanks of variants 2, 3 and 4 instead take an x of
// -40 or 340 and a positive y. The block markers and the Warning entry are elements of this same
// array. MidBoss4 at 2080 is the last row before the block opens.
constexpr TimelineRow kStage4Rows[] = {
    // frames                               enemy                       var  x                                  y
    {On(100),                               EnemyTypeBroadsideCraft,    0,   70,                                -80},
    {On(110, 120, 130),                     EnemyTypeSmallFighter,      2,   InTurn(180, 220, 260),             -32},
    {On(110, 120, 130),                     EnemyTypeSmallFighter,      2,   InTurn(170, 210, 250),             -64},
    {On(150, 200, 250),                     EnemyTypeGroundCannon,      0,   InTurn(150, 200, 250),             -60},
    {On(340),                               EnemyTypeBroadsideCraft,    0,   200,                               -80},
    {Every(480, 580, 20),                   EnemyTypeHomingFighter,     0,   AtEach(110, 70),                   -32},
    {On(620, 660),                          EnemyTypeGroundCannon,      0,   InTurn(40, 100),                   -60},
    {On(710, 720, 730),                     EnemyTypeSmallFighter,      2,   InTurn(180, 220, 260),             -32},
    {On(710, 720, 730),                     EnemyTypeSmallFighter,      2,   InTurn(170, 210, 250),             -64},
    {On(720),                               EnemyTypeStreamGunship,     0,   210,                               -88},
    {On(700),                               EnemyTypeBroadsideCraft,    0,   100,                               -80},
    {On(890, 920),                          EnemyTypeGroundCannon,      0,   InTurn(250, 200),                  -60},
    {Every(1020, 1100, 20),                 EnemyTypeHomingFighter,     0,   AtEach(190, 230),                  -32},
    {On(1140),                              EnemyTypeBroadsideCraft,    0,   150,                               -80},
    {On(1120, 1130, 1140),                  EnemyTypeHoverFighter,      0,   InTurn(110, 70, 30),               -28},
    {On(1120, 1130, 1140),                  EnemyTypeHoverFighter,      0,   InTurn(120, 80, 40),               -56},
    {On(1180, 1190),                        EnemyTypeGroundCannon,      0,   InTurn(180, 250),                  -60},
    {On(1270, 1390),                        EnemyTypeGroundCannon,      0,   InTurn(250, 50),                   -60},
    {On(1470, 1490),                        EnemyTypeGroundCannon,      0,   InTurn(50, 100),                   -60},
    {On(1540),                              EnemyTypeGroundCannon,      0,   150,                               -60},
    {On(1560),                              EnemyTypeStreamGunship,     0,   210,                               -88},
    {On(1540),                              EnemyTypeBroadsideCraft,    0,   100,                               -80},
    {On(1620),                              EnemyTypeGroundCannon,      0,   50,                                -60},
    {On(1580),                              EnemyTypeGroundCannon,      0,   100,                               -60},
    {Every(1820, 1860, 10),                 EnemyTypeHomingFighter,     0,   AtEach(150, 190),                  -32},
    {Every(1920, 1960, 10),                 EnemyTypeHomingFighter,     0,   AtEach(230, 270),                  -32},
    {Every(1940, 1990, 10),                 EnemyTypeHomingFighter,     0,   AtEach(70, 30),                    -32},
    {On(1880),                              EnemyTypePowerCarrier,      0,   150,                               -48},
    {On(2080),                              EnemyTypeMidBoss4,          0,   150,                               -120},
    kMidBossBlockBegins,
    {On(2860, 2960),                        EnemyTypeStreamGunship,     0,   InTurn(210, 90),                   -88},
    {Every(3100, 3300, 40),                 EnemyTypeLightTank,         0,   80,                                -40},
    {On(3100, 3140, 3220, 3260, 3300),      EnemyTypeLightTank,         1,   150,                               -40},
    {On(3200),                              EnemyTypeBroadsideCraft,    0,   210,                               -80},
    {On(3390, 3400, 3410),                  EnemyTypeGroundCannon,      0,   InTurn(30, 90, 150),               -60},
    {On(3460, 3560),                        EnemyTypeBroadsideCraft,    0,   InTurn(90, 210),                   -80},
    {Every(3720, 3790, 10),                 EnemyTypeHomingFighter,     0,   AtEach(110, 70),                   -32},
    kMidBossBlockEnds,
    {Every(4000, 4120, 40),                 EnemyTypeLightTank,         0,   150,                               -40},
    {Every(4000, 4120, 40),                 EnemyTypeLightTank,         1,   214,                               -40},
    {On(4040, 4050, 4060),                  EnemyTypeHoverFighter,      0,   InTurn(110, 30, 70),               InTurn(-28, -38, -28)},
    {On(4050, 4060, 4070),                  EnemyTypeHoverFighter,      0,   InTurn(110, 30, 70),               InTurn(-56, -66, -56)},
    {On(4160),                              EnemyTypeBombCarrier,       0,   70,                                -48},
    {On(4200),                              EnemyTypeStage4Battleship,  0,   150,                               -100},
    {Every(4760, 4920, 40),                 EnemyTypeLightTank,         2,   -40,                               AtEach(50, 120)},
    {On(4840, 4850, 4860),                  EnemyTypeHoverFighter,      0,   InTurn(190, 270, 230),             InTurn(-28, -38, -28)},
    {On(4850, 4860, 4870),                  EnemyTypeHoverFighter,      0,   InTurn(190, 270, 230),             InTurn(-56, -66, -56)},
    {On(4960),                              EnemyTypeBroadsideCraft,    0,   180,                               -80},
    {On(5080),                              EnemyTypeGroundCannon,      0,   AtEach(40, 120),                   -60},
    // Each frame a pair from the right: variant 3 high, then variant 4 lower.
    {Every(5200, 5320, 60),                 EnemyTypeLightTank,         3,   340,                               50},
    {Every(5200, 5320, 60),                 EnemyTypeLightTank,         4,   340,                               120},
    {On(5260),                              EnemyTypeStreamGunship,     0,   70,                                -88},
    {On(5340, 5350, 5360),                  EnemyTypeHoverFighter,      0,   InTurn(190, 270, 230),             InTurn(-28, -38, -28)},
    {On(5350, 5360, 5370),                  EnemyTypeHoverFighter,      0,   InTurn(190, 270, 230),             InTurn(-56, -66, -56)},
    {On(5600),                              EnemyTypeBroadsideCraft,    0,   100,                               -80},
    {On(5500),                              EnemyTypeStage4Battleship,  0,   150,                               -100},
    {On(5900),                              EnemyTypeGroundCannon,      0,   AtEach(270, 210),                  -60},
    {On(6000),                              EnemyTypeGroundCannon,      0,   AtEach(30, 90, 150),               -60},
    {On(6040),                              EnemyTypeGroundCannon,      0,   AtEach(30, 90),                    -140},
    {On(6060),                              EnemyTypeBroadsideCraft,    0,   190,                               -80},
    {Every(6220, 6320, 20),                 EnemyTypeHomingFighter,     0,   AtEach(90, 50),                    -32},
    Warning(On(6400)),
    {On(6860),                              EnemyTypeBoss4,             0,   150,                               -120},
};

}  // namespace

// The row count comes from the array's own size, so it follows any row added or removed. The two
// block markers and the Warning entry are counted in it just like enemy rows. kStage4Rows sits in
// an unnamed namespace, so other files reach the table only through this object. Because the array
// is constexpr with static storage, the pointer held here stays valid for the whole run of the
// program.
const TimelineTable stage4Timeline = {kStage4Rows, sizeof kStage4Rows / sizeof kStage4Rows[0]};
