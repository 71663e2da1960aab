// Stage 5 in two parts. The first runs weaving fighters, side-sweeping craft
// and battleships up to MidBoss5 at 3660; its removal starts the second part
// from frame 0, with its own music, a WARNING at 2800 and Boss5 at 3260.
// Boss6 and Boss7 come from Boss5 and Boss6 themselves, not from here.
#include "combat/enemy.h"
#include "runtime/sound.h"
#include "stages/timeline_engine.h"

namespace {

// RunTimelineRows tests these rows in order on each unfrozen frame of the first part. The first
// row fires at 60, 80, ..., 240, which is ten frames. Its in-turn list holds ten x values, the
// most a SpawnValues can hold, so each value is used once: frame 100 is occurrence 2 and spawns at
// 190. An AtEach row spawns its whole list on every frame, so Every(1360, 1420, 30) gives three
// fighters at each of 1360, 1390 and 1420. No mid-boss block markers appear here, so midBossKilled
// plays no part in these rows.
constexpr TimelineRow kStage5FirstPartRows[] = {
    // frames                   enemy                       var  x                                                            y
    {Every(60, 240, 20),        EnemyTypeWeavingFighter,    0,   InTurn(150, 50, 190, 230, 110, 150, 50, 190, 230, 110),      -36},
    {On(280, 340),              EnemyTypeSideSweepCraft,    1,   400,                                                         20},
    {On(400, 460),              EnemyTypeSideSweepCraft,    0,   -100,                                                        20},
    {On(520),                   EnemyTypeSideSweepCraft,    1,   400,                                                         20},
    {On(580),                   EnemyTypeSideSweepCraft,    0,   -100,                                                        20},
    {On(720),                   EnemyTypeStage5Battleship,  0,   150,                                                         -80},
    {On(1160),                  EnemyTypeSideSweepCraft,    1,   400,                                                         20},
    {On(1260),                  EnemyTypeSideSweepCraft,    0,   -100,                                                        20},
    {Every(1360, 1420, 30),     EnemyTypeWeavingFighter,    0,   AtEach(150, 190, 230),                                       -36},
    {Every(1400, 1460, 30),     EnemyTypeWeavingFighter,    0,   AtEach(150, 110, 70),                                        -36},
    {On(1520),                  EnemyTypeStage5Battleship,  0,   80,                                                          -80},
    {On(1760),                  EnemyTypeFanCraft,          0,   230,                                                         -50},
    {On(2020),                  EnemyTypeStage5Battleship,  0,   220,                                                         -80},
    {On(2160),                  EnemyTypeFanCraft,          0,   70,                                                          -50},
    {On(2300),                  EnemyTypePowerCarrier,      0,   100,                                                         -48},
    // Every 50 frames a craft, from the left (variant 0) and the right (variant 1) by turns.
    {Every(2400, 2900, 100),    EnemyTypeSideSweepCraft,    0,   -100,                                                        20},
    {Every(2450, 2850, 100),    EnemyTypeSideSweepCraft,    1,   400,                                                         20},
    // One frame, both sides: the right first.
    {On(3000),                  EnemyTypeSideSweepCraft,    1,   400,                                                         20},
    {On(3000),                  EnemyTypeSideSweepCraft,    0,   -100,                                                        20},
    {On(3160),                  EnemyTypeBombCarrier,       0,   150,                                                         -48},
    Warning(On(3300)),
    // Inside the field from the start.
    {On(3660),                  EnemyTypeMidBoss5,          0,   150,                                                         60},
};

// These frames count from 0 again after MidBoss5's removal. Every(260, 640, 20) fires on twenty
// frames but its in-turn list has five values, so the x values cycle four times: frame 360 is
// occurrence 5, 5 mod 5 is 0, and x is 150. The two homing rows overlap at 1180 and 1200, where
// both fire and spawn four fighters. At 1200 the power carrier, placed between those rows in the
// table, spawns after the first pair and before the second. At 2800 the WARNING row acts before
// scrollMode is set to 0.
constexpr TimelineRow kStage5SecondPartRows[] = {
    // frames                   enemy                       var  x                                                            y
    MusicIfSilent(On(60), MusicTrackControlledSociety),
    {Every(260, 640, 20),       EnemyTypeWeavingFighter,    0,   InTurn(150, 50, 190, 230, 110),                              -36},
    // The scroll, sped up by MidBoss5's removal, eases back down.
    ScrollMode(On(400), 0),
    {On(700, 790),              EnemyTypeRingCraft,         0,   InTurn(150, 90),                                             -60},
    {On(880),                   EnemyTypeRingCraft,         0,   210,                                                         -60},
    {Every(1100, 1280, 20),     EnemyTypeWeavingFighter,    0,   InTurn(150, 50, 190, 230, 110),                              -36},
    {Every(1120, 1200, 20),     EnemyTypeHomingFighter,     0,   AtEach(170, 210),                                            -32},
    {On(1200),                  EnemyTypePowerCarrier,      0,   150,                                                         -48},
    {Every(1180, 1280, 20),     EnemyTypeHomingFighter,     0,   AtEach(170, 130),                                            -32},
    {On(1260),                  EnemyTypeFanCraft,          0,   90,                                                          -50},
    {On(1320),                  EnemyTypeFanCraft,          1,   210,                                                         -50},
    {On(1420),                  EnemyTypeRingCraft,         0,   150,                                                         -60},
    {On(1620),                  EnemyTypeFanCraft,          0,   90,                                                          -50},
    {Every(1660, 1740, 20),     EnemyTypeHomingFighter,     0,   AtEach(110, 70),                                             -32},
    {On(1750),                  EnemyTypeStage5Battleship,  0,   190,                                                         -80},
    {Every(1900, 1960, 30),     EnemyTypeWeavingFighter,    0,   AtEach(150, 110, 70),                                        -36},
    {On(2100),                  EnemyTypeStage5Battleship,  0,   110,                                                         -120},
    {On(2460, 2560),            EnemyTypeRingCraft,         0,   InTurn(150, 210),                                            -60},
    {On(2660),                  EnemyTypeBombCarrier,       0,   60,                                                          -48},
    Warning(On(2800)),
    ScrollMode(On(2800), 0),
    {On(3260),                  EnemyTypeBoss5,             0,   150,                                                         -148},
};

}  // namespace

// rowCount comes from the array's size, so rows added to or removed from kStage5FirstPartRows are
// counted without further edits. RunStage5FirstPartTimeline passes this table while stage5Part is
// 0.
const TimelineTable stage5FirstPartTimeline = {kStage5FirstPartRows,
                                               sizeof kStage5FirstPartRows / sizeof kStage5FirstPartRows[0]};
// Sized the same way. RunStage5SecondPartTimeline runs this table once stage5Part is 1, with the
// frame counted from the second part's restart.
const TimelineTable stage5SecondPartTimeline = {kStage5SecondPartRows,
                                                sizeof kStage5SecondPartRows / sizeof kStage5SecondPartRows[0]};
