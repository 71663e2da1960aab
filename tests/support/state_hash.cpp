/*
 * Hashes the game state that a run changes, field by field and in a fixed part order, with 64-bit
 * FNV-1a. HashPart feeds one part's fields into a running Hasher. HashGameState feeds every part
 * into one Hasher, while HashStatePart starts a fresh one for a single part, so part hashes cannot
 * be combined into the whole-state hash. Pool entries are hashed only while active, in slot order.
 */
#include "support/state_hash.h"

#include <cstring>
#include <initializer_list>

#include "combat/boss_gauge.h"
#include "combat/bullet_cancels.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/popups.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "runtime/game_math.h"

namespace {

// This is 64-bit FNV-1a: starting from its offset basis, each byte is xored in and the value is
// multiplied by its prime.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    // The four bytes go in the machine's byte order.
    void Int(int32_t v) { Bytes(&v, sizeof v); }
    // The bit pattern is hashed, not the value, so 0.0 and -0.0 hash differently, and so do NaNs
    // with different payloads.
    void Real(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
};

}  // namespace

namespace {

void HashPart(Hasher& h, int part) {
    switch (part) {
        case StatePartStage: {
            h.Int(randomSeed);
            // The replay's frame index is part of the stage part, so two runs at different frames
            // never match here.
            h.Int(currentReplay.frameIndex);
            const StageState& s = stageState;
            for (int32_t v : {s.stage5Part, s.midBossKilled, s.stage, s.stageFrame, s.introCounter,
                              s.extraBossSpawned, s.trainingMode, s.difficulty, s.scrollMode, s.backgroundMode,
                              s.backgroundModeFrames})
                h.Int(v);
            h.Real(s.scrollSpeed);
            h.Real(s.scrollPosition);
            break;
        }
        case StatePartPlayer: {
            const Player& p = player;
            for (double v : {p.posX, p.posY, p.velX, p.velY, p.hitCenterX, p.hitCenterY, p.option1X, p.option1Y,
                             p.option2X, p.option2Y})
                h.Real(v);
            for (int32_t v : {p.lives, p.bombs, p.power, p.score, p.alive, p.entered, p.invincibleTimer,
                              p.respawnTimer, p.chain, p.itemCount, p.missCount, p.bombActive, p.shotTimer,
                              p.shotHold})
                h.Int(v);
            break;
        }
        case StatePartEnemies:
            for (const Enemy& e : enemyPool) {
                // Any non-zero active counts and free slots add nothing. The slot index is not
                // hashed, so the same enemies in the same relative order hash alike in other
                // slots.
                if (!e.active) continue;
                h.Int(e.enemyType);
                h.Real(e.posX);
                h.Real(e.posY);
                h.Int(e.hitPoints);
                h.Int(e.phase);
                h.Int(e.phaseTimer);
            }
            // Parts hash no phase or timer, unlike the enemies.
            for (const Enemy& e : partPool) {
                if (!e.active) continue;
                h.Int(e.enemyType);
                h.Real(e.posX);
                h.Real(e.posY);
                h.Int(e.hitPoints);
            }
            break;
        case StatePartBullets:
            for (const EnemyBullet& b : enemyBulletPool) {
                if (!b.active) continue;
                h.Int(b.bulletKind);
                h.Real(b.posX);
                h.Real(b.posY);
            }
            break;
        case StatePartShots:
            for (const PlayerShot& shot : playerShotPool) {
                if (!shot.active) continue;
                h.Int(shot.shotKind);
                h.Real(shot.posX);
                h.Real(shot.posY);
            }
            break;
        case StatePartItems:
            for (const Item& item : itemPool) {
                if (!item.active) continue;
                h.Int(item.itemKind);
                h.Real(item.posX);
                h.Real(item.posY);
            }
            break;
        case StatePartEffects:
            for (const Effect& effect : effectPool) {
                if (!effect.active) continue;
                h.Int(effect.effectKind);
                h.Int(effect.frameCount);
                h.Real(effect.posX);
                h.Real(effect.posY);
            }
            for (const Popup& popup : popupPool) {
                if (!popup.active) continue;
                h.Int(popup.popupKind);
                h.Int(popup.frameCount);
            }
            // Every cancel's timer is hashed, with no active check.
            for (const BulletCancel& c : bulletCancels) h.Int(c.framesLeft);
            h.Int(bossGauge.fillLength);
            break;
        // A part number outside the list adds nothing, so HashStatePart then returns the offset
        // basis.
        default:
            break;
    }
}

}  // namespace

// One hash over every part in order: the same bytes, so the same value, as
// the parts fed one after another.
uint64_t HashGameState() {
    // One Hasher is carried across the parts, so the result is the hash of the parts' bytes end to
    // end, not a mix of HashStatePart values.
    Hasher h;
    for (int part = 0; part < kStatePartCount; ++part) HashPart(h, part);
    return h.value;
}

uint64_t HashStatePart(int part) {
    Hasher h;
    HashPart(h, part);
    return h.value;
}

const char* StatePartName(int part) {
    static const char* const kNames[kStatePartCount] = {"stage", "player", "enemies", "bullets",
                                                        "shots", "items",  "effects"};
    // Any number out of range, kStatePartCount included, gives "?".
    return part >= 0 && part < kStatePartCount ? kNames[part] : "?";
}
