// Player shots: spawning, flight, leaving the playfield, ending on a hit and drawing.
#include "combat/player_shots.h"

#include "combat/effects.h"
#include "combat/player.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

// Pool slots are free while active is 0; ending a shot zeroes its record, which is what frees the
// slot again.
PlayerShot playerShotPool[kPlayerShotPoolSize];

namespace {

// kind, size, damage, points, pictures, frames, entry, drawn at flightAngle +, upright
constexpr PlayerShotKindRow kPlayerShotKinds[] = {
    {PlayerShotKindFormation1, 16, 28, 8, 20, formationShotImages, 1, 0, 90, 0},
    {PlayerShotKindFormation2, 24, 24, 10, 30, formationShotImages, 1, 1, 90, 0},
    {PlayerShotKindFormation3, 28, 28, 12, 40, formationShotImages, 1, 2, 90, 0},
    {PlayerShotKindFormation4, 32, 40, 14, 50, formationShotImages, 1, 3, 90, 0},
    {PlayerShotKindOption1, 12, 20, 8, 10, optionShotImages, 1, 0, -90, 0},
    {PlayerShotKindOption2, 16, 24, 10, 20, optionShotImages, 1, 1, -90, 0},
    {PlayerShotKindOption3, 24, 36, 12, 30, optionShotImages, 1, 2, 90, 0},
    {PlayerShotKindOption4, 24, 40, 14, 40, optionShotImages, 1, 3, 90, 0},
    {PlayerShotKindBombMissile, 24, 24, 9, 10, missileImages, 1, 0, 0, 0},
    {PlayerShotKindBombBurst, 24, 24, 14, 20, burstShotImages, 4, 0, 0, 0},
    {PlayerShotKindTrace1, 16, 32, 13, 20, traceShotImages, 1, 0, 0, 1},
    {PlayerShotKindTrace2, 20, 40, 14, 30, traceShotImages, 1, 1, 0, 1},
    {PlayerShotKindTrace3, 24, 48, 17, 40, traceShotImages, 1, 2, 0, 1},
    {PlayerShotKindTrace4, 24, 64, 19, 50, traceShotImages, 1, 3, 0, 1},
};

// The playfield a shot must still overlap to stay in flight.
constexpr double kFieldLeft = 170, kFieldTop = 40, kFieldRight = 470, kFieldBottom = 440;

// The flash of a hit and three sparks flying off in random twelfths of a turn.
int SpawnShotHit(const PlayerShot& shot, int32_t flashKind) {
    // The flash travels along the shot's flight angle at a sixth of its speed; the three sparks
    // each get their own random angle and a fixed speed of 4.
    SpawnEffect(shot.centerX, shot.centerY, flashKind, shot.flightAngle, shot.flightSpeed / 6);
    for (int i = 0; i < 3; ++i) SpawnEffect(shot.centerX, shot.centerY, EffectKindSpark, GetRandom(12) * 30, 4);
    return 0;
}

}  // namespace

// Linear search of the table. Numbers between the option and trace kinds, 10 to 19, have no row,
// so callers must handle nullptr.
const PlayerShotKindRow* FindPlayerShotKind(int32_t kind) {
    for (const PlayerShotKindRow& row : kPlayerShotKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The kind's row gives the size, damage and points. The position is the top-left corner, so for
// example a Formation1 shot (16 x 28) spawned at x 320 gets posX 312.
int SpawnPlayerShot(double x, double y, int32_t kind, double angleDegrees, double speed) {
    const PlayerShotKindRow* row = FindPlayerShotKind(kind);
    if (!row) return 0;
    // Always scans from slot 0; when no slot is free the shot is dropped without any signal.
    for (PlayerShot& shot : playerShotPool) {
        if (shot.active != 0) continue;
        shot.width = row->width;
        shot.height = row->height;
        shot.damage = row->damage;
        shot.pointsPerHit = row->pointsPerHit;
        shot.posX = x - shot.width / 2;
        shot.posY = y - shot.height / 2;
        shot.shotKind = kind;
        shot.velX = speed * GetCosDegrees(angleDegrees);
        shot.velY = speed * GetSinDegrees(angleDegrees);
        shot.flightAngle = angleDegrees;
        shot.flightSpeed = speed;
        // The centre and the hit box wait for the first move, on the next frame.
        shot.active = 1;
        return 0;
    }
    return 0;
}

// A shot culled by CullPlayerShot is already zeroed when its hit box is written, so that hit box
// comes out all zero.
int UpdatePlayerShots() {
    for (PlayerShot& shot : playerShotPool) {
        if (shot.active != 1) continue;
        shot.MovePlayerShot();
        shot.CullPlayerShot();
        shot.UpdatePlayerShotHitBox();
    }
    return 0;
}

int PlayerShot::MovePlayerShot() {
    // Velocity is derived again from angle and speed on every move, so changing flightAngle or
    // flightSpeed steers a shot already in flight.
    velX = flightSpeed * GetCosDegrees(flightAngle);
    velY = flightSpeed * GetSinDegrees(flightAngle);
    posX += velX;
    posY += velY;
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    return 0;
}

// A shot wholly outside the playfield leaves without points or sparks.
int PlayerShot::CullPlayerShot() {
    // Each edge is tested against the shot's full box. For example, a Formation1 shot 28 high at
    // posY 11 reaches 39, above the top of 40, and is removed.
    if (posY + height < kFieldTop || posY > kFieldBottom || posX + width < kFieldLeft || posX > kFieldRight) {
        // Marks the end as silent, so EndPlayerShot pays no points and spawns no hit effect.
        silent = 1;
        EndPlayerShot();
    }
    return 0;
}

int PlayerShot::UpdatePlayerShotHitBox() {
    hitLeft = posX;
    hitTop = posY;
    hitRight = posX + width;
    hitBottom = posY + height;
    return 0;
}

// Every slot is drawn, free ones too: a free slot is all zero and shows the
// first FORMATION picture at the screen origin, under the wall.
int PlayerShot::DrawPlayerShot() {
    const PlayerShotKindRow* row = FindPlayerShotKind(shotKind);
    if (row) {
        // Animated kinds step one picture every two draws: the burst, with 4 frames, shows entries
        // 0,0,1,1,2,2,3,3 and then repeats. Single-frame kinds use imageIndex.
        int32_t image = row->frames > 1 ? row->images[(animCounter / 2) % row->frames] : row->images[row->imageIndex];
        // Trace kinds are drawn at angle 0; a formation shot flying at 270 is drawn at 360.
        double angle = row->upright == 1 ? 0.0 : flightAngle + row->drawAngle;
        DrawScreenSprite(centerX, centerY, 1.0, angle, image, 255);
    }
    animCounter += 1;
    return 0;
}

int PlayerShot::EndPlayerShot() {
    if (silent == 0) {
        // Pays the kind's pointsPerHit. Levels 2 to 4 of FORMATION and TRACE choose flashes B to
        // D; options and level-1 shots fall through to A.
        player.AddPlayerScore(pointsPerHit);
        switch (shotKind) {
            case PlayerShotKindFormation2:
            case PlayerShotKindTrace2: SpawnShotHitEffectB(); break;
            case PlayerShotKindFormation3:
            case PlayerShotKindTrace3: SpawnShotHitEffectC(); break;
            case PlayerShotKindFormation4:
            case PlayerShotKindTrace4: SpawnShotHitEffectD(); break;
            case PlayerShotKindBombMissile:
                SpawnEffect(centerX, centerY, EffectKindMissileHit, flightAngle, flightSpeed / 2);
                break;
            case PlayerShotKindBombBurst:
                SpawnEffect(centerX, centerY, EffectKindBurstHit, flightAngle, flightSpeed / 2);
                break;
            default: SpawnShotHitEffectA(); break;
        }
    }
    // The reset comes after the effects, since the effects read the centre, angle and speed it
    // clears.
    ResetPlayerShot();
    return 0;
}

int PlayerShot::ResetPlayerShot() {
    *this = PlayerShot{};
    return 0;
}

// Thin wrappers that pick the flash kind for SpawnShotHit.
int PlayerShot::SpawnShotHitEffectA() { return SpawnShotHit(*this, EffectKindShotHitA); }
int PlayerShot::SpawnShotHitEffectB() { return SpawnShotHit(*this, EffectKindShotHitB); }
int PlayerShot::SpawnShotHitEffectC() { return SpawnShotHit(*this, EffectKindShotHitC); }
int PlayerShot::SpawnShotHitEffectD() { return SpawnShotHit(*this, EffectKindShotHitD); }
