// Enemy drawing and the boss life gauge. Drawing also moves a few things
// that belong to the picture: the animation, the hit flash, and the turns,
// shrinks, pulses and fades some boss behaviours wait for.
#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/platform.h"
#include "runtime/draw_helpers.h"
#include "runtime/game_math.h"
#include "runtime/image_tables.h"

namespace {

// How a plain sprite is turned.
enum SpriteTurn : int32_t {
    TurnNone,
    TurnToPlayer,          // spriteAngle = the whole degrees toward the player
    TurnToPlayerMinus90,   // the same, and its pictures face down
    TurnAlongVelocity,     // spriteAngle = the direction it flies
    TurnBySpriteAngle,     // spriteAngle and scale as the behaviour leaves them
};

// One picture centred on the enemy: pictures[flashStep x f + (ac / frameTicks)
// mod frames], where f is the flash frame and ac the animation counter.
struct SpriteRow {
    int32_t enemyType;
    int32_t* pictures;
    int32_t flashStep;   // 0: no flash picture
    int32_t frameTicks;  // draws per animation frame
    int32_t frames;
    int32_t turn;
};

constexpr SpriteRow kSprites[] = {
    {EnemyTypeSmallFighter, emy0Images, 6, 5, 6, TurnToPlayerMinus90},
    {EnemyTypeSpreadGunship, emy1Images, 1, 1, 1, TurnNone},
    {EnemyTypeHomingFighter, emy2Images, 12, 3, 12, TurnToPlayer},
    {EnemyTypeBurstCraft, emy3Images, 1, 1, 1, TurnNone},
    {EnemyTypeTriGunCraft, emy4Images, 1, 1, 1, TurnNone},
    {EnemyTypeVolleyCraft, emy5Images, 1, 1, 1, TurnNone},
    {EnemyTypeGroundDecoration, groundDecorationImages, 0, 4, 2, TurnNone},
    {EnemyTypeWreckage, wreckageImages, 0, 4, 2, TurnNone},
    {EnemyTypeCrossingFighter, emy6Images, 12, 4, 12, TurnAlongVelocity},
    {EnemyTypeRingGunship, emy7Images, 1, 1, 1, TurnNone},
    {EnemyTypeHoverFighter, emy8Images, 1, 1, 1, TurnToPlayer},
    {EnemyTypeSpinnerCraft, emy10Images, 6, 8, 6, TurnNone},
    {EnemyTypeStage2Battleship, emy11Images, 1, 1, 1, TurnNone},
    {EnemyTypePowerCarrier, emy12Images, 1, 1, 1, TurnNone},
    {EnemyTypeBombCarrier, emy13Images, 1, 1, 1, TurnNone},
    {EnemyTypeTwinGunCraft, emy14Images, 1, 1, 1, TurnNone},
    {EnemyTypeSwoopFighter, emy15Images, 12, 2, 12, TurnNone},
    {EnemyTypeStage3Battleship, emy17Images, 1, 1, 1, TurnNone},
    {EnemyTypeDropInCraft, emy18Images, 1, 1, 1, TurnNone},
    {EnemyTypeBroadsideCraft, emy19Images, 1, 1, 1, TurnNone},
    {EnemyTypeStreamGunship, emy21Images, 1, 1, 1, TurnNone},
    {EnemyTypeStage4Battleship, emy23Images, 1, 1, 1, TurnNone},
    {EnemyTypeWeavingFighter, emy25Images, 24, 4, 24, TurnNone},
    {EnemyTypeStage5Battleship, emy26Images, 1, 1, 1, TurnNone},
    {EnemyTypeSideSweepCraft, emy27Images, 1, 1, 1, TurnNone},
    {EnemyTypeRingCraft, emy28Images, 1, 1, 1, TurnNone},
    {EnemyTypeFanCraft, emy29Images, 8, 4, 8, TurnNone},
    {EnemyTypeMidBoss1, mboss1Images, 1, 1, 1, TurnBySpriteAngle},
    {EnemyTypeMidBoss1LeftPart, mboss1LeftPartImages, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss1RightPart, mboss1RightPartImages, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss2OrbitPart, emy9Images, 12, 4, 12, TurnToPlayer},
    {EnemyTypeMidBoss3, mboss4Images, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3UpperLeftPart, mboss4PartImages + 0, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3UpperRightPart, mboss4PartImages + 2, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3MiddleLeftPart, mboss4PartImages + 4, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3MiddleRightPart, mboss4PartImages + 6, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3LowerLeftPart, mboss4TallPartImages + 0, 1, 1, 1, TurnNone},
    {EnemyTypeMidBoss3LowerRightPart, mboss4TallPartImages + 2, 1, 1, 1, TurnNone},
};

// A picture at screen point (x, y), as every enemy layer is drawn.
void DrawAt(double x, double y, int32_t image, double scale = 1.0, double angle = 0.0, double alpha = 255) {
    DrawScreenSprite(x, y, scale, angle, image, alpha);
}

void DrawSprite(Enemy& e, const SpriteRow& row) {
    int32_t ac = e.animCounter;
    double angle = 0.0;
    double scale = 1.0;
    switch (row.turn) {
        case TurnToPlayer:
        case TurnToPlayerMinus90:
            e.spriteAngle = static_cast<int32_t>(GetAngleToPlayerCenter(e.centerX, e.centerY));
            angle = row.turn == TurnToPlayerMinus90 ? e.spriteAngle - 90 : e.spriteAngle;
            break;
        case TurnAlongVelocity:
            e.spriteAngle = GetVectorAngle(e.velX, e.velY);
            angle = e.spriteAngle;
            break;
        case TurnBySpriteAngle:
            angle = e.spriteAngle;
            scale = e.scale;
            break;
        default:
            break;
    }
    int32_t index = row.flashStep * e.flashFrame + (ac / row.frameTicks) % row.frames;
    DrawAt(e.centerX, e.centerY, row.pictures[index], scale, angle);
}

void DrawHeavyTank(const Enemy& e) {
    // Shadow first, offset down and right; variant 1 faces the other way.
    int32_t f = e.flashFrame;
    if (e.variant == 0) {
        DrawAt(e.centerX + 8, e.centerY + 8, emy16Images[2]);
        DrawAt(e.centerX, e.centerY, emy16Images[f]);
    } else if (e.variant == 1) {
        DrawAt(e.centerX + 8, e.centerY + 8, emy16Images[5]);
        DrawAt(e.centerX, e.centerY, emy16Images[3 + f]);
    }
}

void DrawGroundCannon(const Enemy& e) {
    int32_t ac = e.animCounter;
    double s = 1 + 0.02 * GetSinDegrees(10 * ac);  // it breathes
    DrawAt(e.centerX + 4, e.centerY + 4, emy20Images[10 + (ac / 8) % 5], s);
    DrawAt(e.centerX, e.centerY, emy20Images[5 * e.flashFrame + (ac / 8) % 5], s);
}

void DrawLightTank(const Enemy& e) {
    DrawAt(e.centerX + 4, e.centerY + 4, emy22Images[2], 1.0, e.spriteAngle);
    DrawAt(e.centerX, e.centerY, emy22Images[e.flashFrame], 1.0, e.spriteAngle);
}

void DrawMine(Enemy& e) {
    e.scale = 1 + 0.1 * GetSinDegrees(8 * e.animCounter);
    DrawAt(e.centerX, e.centerY, emy24Images[e.flashFrame], e.scale);
}

void DrawMidBoss2(const Enemy& e) {
    DrawImageRotated(static_cast<int>(e.centerX), static_cast<int>(e.centerY), 1.0, 0.0, mboss2Images[e.flashFrame],
                     1, 0);
}

void DrawMidBoss4(const Enemy& e) {
    // From the break on, the pictures without the side pods.
    int32_t first = e.phase < EnemyPhaseBreak1 ? 0 : 2;
    DrawAt(e.centerX, e.centerY, mboss3Images[first + e.flashFrame]);
}

void DrawMidBoss5(Enemy& e) {
    int32_t f = e.flashFrame;
    if (e.bodyForm == 0) {
        e.scale = 1 + 0.02 * GetSinDegrees(4 * e.pulseCounter);
        DrawAt(e.centerX, e.centerY, mboss5Images[f], e.scale, 0.0, e.alpha);
    } else if (e.bodyForm == 1) {
        // Wounded, it throbs five times as fast.
        e.scale = 1 + 0.02 * GetSinDegrees(20 * e.pulseCounter);
        DrawAt(e.centerX, e.centerY, mboss5Sheet2Images[f], e.scale, 0.0, e.alpha);
    }
    e.pulseCounter += 1;
}

void DrawBoss1(const Enemy& e) {
    // The flash is a lighter picture laid over the body.
    int32_t first;
    if (e.bodyForm == 0) first = 0;
    else if (e.bodyForm == 1) first = 2;
    else return;
    DrawAt(e.centerX, e.centerY, boss1Images[first]);
    if (e.flashFrame == 1) DrawAt(e.centerX, e.centerY, boss1Images[first + 1], 1.0, 0.0, 155);
}

void DrawBoss2(Enemy& e) {
    DrawAt(e.centerX, e.centerY, boss2Images[8 * e.flashFrame + (e.pulseCounter / 4) % 8], e.scale, e.spriteAngle);
    if (e.bodyForm == 0) {
        e.scale = 1.0;
        e.pulseCounter += 1;
    } else if (e.bodyForm == 1) {
        // Dying: it stops animating, shrinks away and turns.
        if (e.scale > 0) e.scale -= 0.005;
        e.spriteAngle += 1;
    }
}

void DrawBoss3(const Enemy& e) {
    int32_t f = e.flashFrame;
    switch (e.bodyForm) {
        case 0:
            DrawAt(e.coreCenterX, e.coreCenterY, boss3Sheet2Images[24 * f + (e.animCounter / 4) % 24]);
            DrawAt(e.centerX, e.centerY, boss3Images[f]);
            break;
        case 1: DrawAt(e.centerX, e.centerY, boss3Images[f]); break;
        case 2: DrawAt(e.centerX, e.centerY, boss3Images[2 + f]); break;
        default: break;
    }
}

void DrawBoss4(Enemy& e) {
    // Turning over takes 36 draws each way; its attack waits for bodyForm 0.
    if (e.bodyForm == 1) {
        if (e.spriteAngle < 180) e.spriteAngle += 5;
    } else if (e.bodyForm == 2) {
        if (e.spriteAngle > 0) {
            e.spriteAngle -= 5;
        } else {
            e.spriteAngle = 0;
            e.bodyForm = 0;
        }
    }
    DrawAt(e.centerX, e.centerY, boss4Images[2 * e.flashFrame + (e.animCounter / 2) % 2], 1.0, e.spriteAngle);
}

void DrawBoss5(const Enemy& e) {
    if (e.bodyForm == 0) DrawAt(e.centerX, e.centerY, boss5Images[e.flashFrame]);
    else if (e.bodyForm == 1) DrawAt(e.centerX, e.centerY, boss5Sheet2Images[e.flashFrame]);
    // The core that becomes the next form shows through in every form.
    DrawAt(e.centerX + 64, e.centerY - 84, boss6CoreImages[(e.animCounter / 6) % 4], 0.8);
}

void DrawBoss6(Enemy& e) {
    int32_t ac = e.animCounter;
    int32_t f = e.flashFrame;
    if (e.bodyForm != 3) {
        if (e.visualState == 0) {
            e.scale = 1.5;
        } else if (e.visualState == 1) {
            if (e.scale < 3) e.scale += 0.1;
            if (e.auraScale < 2) e.auraScale += 0.1;
        } else if (e.visualState == 2) {
            if (e.auraScale == 0.0) e.auraScale = 1.0;
        }
        DrawAt(e.centerX, e.centerY + 36, boss6Sheet3Images[(ac / 4) % 32], e.scale, 0.0, 155);
        // Two bands of one-pixel strips rippling out to either side.
        double a = e.auraScale;
        for (int i = 0; i < 100; ++i) {
            DrawAt(e.centerX + i * a - 100 * a, e.centerY - 20 + GetSinDegrees(2 * i + 8 * ac) * (100 - i) * a / 10,
                   boss6StripImagesA[i], a, 0.0, 170 + 85 * GetSinDegrees(2 * i + 4 * ac));
            DrawAt(e.centerX + i * a, e.centerY - 20 + GetSinDegrees(2 * i - 8 * ac) * i * a / 10, boss6StripImagesB[i],
                   a, 0.0, 170 - 85 * GetSinDegrees(2 * i - 4 * ac + 180));
        }
    }
    switch (e.bodyForm) {
        case 0: DrawAt(e.centerX, e.centerY, boss6ImagesA[4 * f + (ac / 6) % 4]); break;
        case 1:
            // One cycle of the change of form, then back to form 0.
            DrawAt(e.centerX, e.centerY, boss6ImagesB[6 * f + (e.pulseCounter / 4) % 6]);
            e.pulseCounter += 1;
            if (e.pulseCounter == 24) {
                e.bodyForm = 0;
                e.pulseCounter = 0;
            }
            break;
        case 2:
            DrawAt(e.centerX, e.centerY, boss6ImagesC[4 * f + (ac / 6) % 4]);
            e.pulseCounter = 0;
            break;
        case 3: DrawAt(e.centerX, e.centerY, boss6ImageD); break;
        default: break;
    }
    if (e.visualState == 1)
        for (int i = 0; i < 12; ++i) DrawAt(e.gunX[i], e.gunY[i], boss6OrbImages[(ac / 2) % 4], 1.5);
}

void DrawBoss7(Enemy& e) {
    int32_t ac = e.animCounter;
    int32_t f = e.flashFrame;
    if (e.visualState == 1) {
        // Entry: the circle under it fades in first, then the body.
        if (e.alpha < 155) e.alpha += 3;
        if (e.alpha >= 155) {
            e.bodyAlpha += 2;
            if (e.bodyAlpha > 254) e.bodyAlpha = 255;
        }
    } else if (e.visualState == 4) {
        e.alpha = 0;
    }
    DrawAt(e.centerX, e.centerY + 36, boss7Sheet3Images[(ac / 4) % 32], 1.5, 0.0, e.alpha);
    if (e.bodyForm == 1) {
        for (int i = 0; i < 120; ++i) {
            DrawAt(e.centerX - 120 + i, e.centerY - 20 + GetSinDegrees(2 * i + 8 * ac) * ((120 - i) / 10),
                   boss7StripImagesA[i], 1.0, 0.0, 170 + 85 * GetSinDegrees(2 * i + 4 * ac));
            DrawAt(e.centerX + i, e.centerY - 20 + GetSinDegrees(2 * i - 8 * ac) * (i / 10), boss7StripImagesB[i], 1.0,
                   0.0, 170 - 85 * GetSinDegrees(2 * i - 4 * ac + 180));
        }
    }
    switch (e.visualState) {
        case 1:
            // The fading-in body has no flash pictures: a flash draw shows none.
            if (f == 0) DrawAt(e.centerX, e.centerY, boss7ImagesB[(ac / 6) % 4], 1.0, 0.0, e.bodyAlpha);
            break;
        case 2: DrawAt(e.centerX, e.centerY, boss7ImagesA[4 * f + (ac / 6) % 4]); break;
        case 3: DrawAt(e.centerX, e.centerY, boss7ImagesC[4 * f + (ac / 6) % 4]); break;
        case 4: DrawAt(e.centerX, e.centerY, boss7ImageD); break;
        default: break;
    }
    // The shield grows only while it is up and can be touched.
    if (e.shielded == 1 && e.intangible == 0) {
        if (e.auraScale < 2.4) e.auraScale += 0.1;
    } else {
        if (e.auraScale > 0) e.auraScale -= 0.1;
    }
    DrawAt(e.centerX, e.centerY, shieldImages[(ac / 6) % 9], e.auraScale, 0.0, 150);
    if (e.orbitVisible == 1)
        for (int i = 0; i < 18; ++i) DrawAt(e.gunX[i], e.gunY[i], boss7OrbImages[(ac / 2) % 4], 1.5);
}

}  // namespace

int Enemy::DrawEnemy() {
    if (active == 0) return 0;
    bool drawn = false;
    for (const SpriteRow& row : kSprites) {
        if (row.enemyType != enemyType) continue;
        DrawSprite(*this, row);
        drawn = true;
        break;
    }
    if (!drawn) {
        switch (enemyType) {
            case EnemyTypeHeavyTank: DrawHeavyTank(*this); break;
            case EnemyTypeGroundCannon: DrawGroundCannon(*this); break;
            case EnemyTypeLightTank: DrawLightTank(*this); break;
            case EnemyTypeMine: DrawMine(*this); break;
            case EnemyTypeMidBoss2: DrawMidBoss2(*this); break;
            case EnemyTypeMidBoss4: DrawMidBoss4(*this); break;
            case EnemyTypeMidBoss5: DrawMidBoss5(*this); break;
            case EnemyTypeBoss1: DrawBoss1(*this); break;
            case EnemyTypeBoss2: DrawBoss2(*this); break;
            case EnemyTypeBoss3: DrawBoss3(*this); break;
            case EnemyTypeBoss4: DrawBoss4(*this); break;
            case EnemyTypeBoss5: DrawBoss5(*this); break;
            case EnemyTypeBoss6: DrawBoss6(*this); break;
            case EnemyTypeBoss7: DrawBoss7(*this); break;
            default: break;  // 11 and unknown types have no picture
        }
    }
    // A hit sets the timer to 5. The picture above used the flash frame of
    // the previous draw, so a hit shows the flash picture on the next frame's
    // draw only, and a hit on every frame holds it on.
    if (hitFlashTimer >= 4) {
        flashFrame = 1;
        hitFlashTimer -= 4;
    } else {
        flashFrame = 0;
        hitFlashTimer = 0;
    }
    animCounter += 1;
    return 0;
}

int Enemy::DrawEnemyLifeGauge() {
    // A freed record has class 0, so active need not be looked at.
    if (enemyClass == EnemyClassRegular || bossGauge.active != 1) return 0;
    int32_t hitPointsLeft = 0, hitPointsFull = 0;
    for (int k = 0; k < 4; ++k) {
        // An overshot bar counts negative.
        hitPointsLeft += phaseHitPoints[k];
        hitPointsFull += phaseMaxHitPoints[k];
    }
    bossGauge.UpdateBossGauge(hitPointsLeft, hitPointsFull, enemyType);
    return 0;
}
