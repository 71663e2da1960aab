// The two weapons: the firing cadence, the volley of each power level, and
// DOOM's swap of the ship's row in slow mode.
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "runtime/sound.h"

namespace {

// One muzzle of a ship row: offset from the ship's centre and the angle.
struct Muzzle {
    double dx, dy;
    double angle;
};

// The ship's row of a weapon for powers 1-2 or 3-5, its sound and its kinds.
struct ShipRow {
    const Muzzle* muzzles;
    int count;
};

constexpr Muzzle kTraceLow[] = {{-12, -8, 270}, {12, -8, 270}};
constexpr Muzzle kTraceHigh[] = {{-18, -8, 270}, {0, -12, 270}, {18, -8, 270}};
constexpr Muzzle kFormationLow[] = {{-14, -8, 265}, {0, -8, 270}, {14, -8, 275}};
// Two shots from each side muzzle, the outer one splayed.
constexpr Muzzle kFormationHigh[] = {{-14, -8, 262}, {-14, -8, 270}, {14, -8, 270}, {14, -8, 278}};

struct WeaponRow {
    int32_t sound;
    ShipRow low, high;          // powers 1-2, powers 3-5
    int32_t shipKinds[5];       // by power 1..5
};

constexpr WeaponRow kWeaponRows[2] = {
    {SoundEffectTraceShot,
     {kTraceLow, 2},
     {kTraceHigh, 3},
     {PlayerShotKindTrace1, PlayerShotKindTrace1, PlayerShotKindTrace2, PlayerShotKindTrace3, PlayerShotKindTrace4}},
    {SoundEffectFormationShot,
     {kFormationLow, 3},
     {kFormationHigh, 4},
     {PlayerShotKindFormation1, PlayerShotKindFormation1, PlayerShotKindFormation2, PlayerShotKindFormation3,
      PlayerShotKindFormation4}},
};

// The options' kind by power 1..5 (none at power 1), for both weapons.
constexpr int32_t kOptionKinds[5] = {-1, PlayerShotKindOption1, PlayerShotKindOption2, PlayerShotKindOption3,
                                     PlayerShotKindOption4};

constexpr double kShotSpeed = 13;
// SHOT keeps firing this many frames after the last frame it was down.
constexpr int32_t kShotHoldFrames = 18;

// A weapon or power that came from a file is kept in range where it picks a row.
int32_t WeaponIndex(int32_t weapon) { return weapon == WeaponKindFormation ? 1 : 0; }
int32_t PowerIndex(int32_t power) { return power < 1 ? 0 : (power > 5 ? 4 : power - 1); }

int FireShipRow(const Player& p, int32_t weapon) {
    const WeaponRow& row = kWeaponRows[WeaponIndex(weapon)];
    const int32_t powerIndex = PowerIndex(p.power);
    const ShipRow& ship = powerIndex <= 1 ? row.low : row.high;
    PlaySoundEffect(row.sound);
    for (int i = 0; i < ship.count; ++i) {
        const Muzzle& m = ship.muzzles[i];
        SpawnPlayerShot(p.centerX + m.dx, p.centerY + m.dy, row.shipKinds[powerIndex], m.angle, kShotSpeed);
    }
    return 0;
}

// The options' shots follow the real weapon, and so does the fan step.
int FireOptionsAndSweep(Player& p) {
    if (p.power >= 2) {
        int32_t kind = kOptionKinds[PowerIndex(p.power)];
        if (WeaponIndex(p.weapon) == WeaponKindTrace) {
            SpawnPlayerShot(p.option1X, p.option1Y, kind, 270, kShotSpeed);
            SpawnPlayerShot(p.option2X, p.option2Y, kind, 270, kShotSpeed);
        } else {
            SpawnPlayerShot(p.option1X, p.option1Y, kind, 270 - 3 * p.sweepCounter, kShotSpeed);
            SpawnPlayerShot(p.option2X, p.option2Y, kind, 270 + 3 * p.sweepCounter, kShotSpeed);
        }
    }
    // The FORMATION fan opens up to 15 degrees either side, and closes in slow mode.
    if (p.slowMode == 0) {
        p.sweepCounter += 1;
        if (p.sweepCounter >= 6) p.sweepCounter = 0;
    } else {
        p.sweepCounter = 0;
    }
    return 0;
}

}  // namespace

// A volley every third frame while SHOT is held and for the 17 frames after;
// FULL AUTO fires on its own cadence only when SHOT is not firing.
int Player::UpdatePlayerShooting() {
    if (respawnTimer > 0 || alive == 0 || bombActive == 1) return 0;
    if (inputShot == 1) shotHold = kShotHoldFrames;
    if (shotHold > 0) {
        shotHold -= 1;
        int32_t was = shotTimer;
        shotTimer += 1;
        if (was == 2) {
            shotTimer = 0;
            muzzleFlash = 1;
            if (stageState.difficulty == DifficultyDoom) FirePlayerVolleyDoom();
            else FirePlayerVolley();
        }
    }
    if (inputFullAuto == 1 && shotHold == 0) {
        int32_t was = fullAutoTimer;
        fullAutoTimer += 1;
        if (was == 2) {
            fullAutoTimer = 0;
            muzzleFlash = 1;
            FirePlayerVolley();
        }
    }
    return 0;
}

int Player::FirePlayerVolley() {
    FireShipRow(*this, weapon);
    FireOptionsAndSweep(*this);
    return 0;
}

// In slow mode a DOOM ship fires the other weapon's row.
int Player::FirePlayerVolleyDoom() {
    int32_t shipWeapon = WeaponIndex(weapon);
    if (slowMode == 1) shipWeapon = shipWeapon == WeaponKindTrace ? WeaponKindFormation : WeaponKindTrace;
    FireShipRow(*this, shipWeapon);
    FireOptionsAndSweep(*this);
    return 0;
}
