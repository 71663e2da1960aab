// Bullet cancels: while one runs, every live enemy bullet is removed each
// frame; on its first frame each bullet first becomes a small score item,
// unless the cancel came from a hit on the ship.
#include "combat/bullet_cancels.h"

#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/stage_state.h"

BulletCancel bulletCancels[kBulletCancelCount];

int StartBulletCancel(int32_t kind, int32_t frames) {
    for (BulletCancel& cancel : bulletCancels) {
        if (cancel.active != 0) continue;
        cancel.active = 1;
        cancel.cancelKind = kind;
        cancel.makesItems = kind == BulletCancelKindPlayerHit ? 0 : 1;
        cancel.framesLeft = frames;
        // HELL pays for the cancelled bullets while the cancel runs: hold the
        // count the player's counter last took.
        if (stageState.difficulty == DifficultyHell)
            player.heldBulletCount = kind == BulletCancelKindPlayerHit ? 0 : player.bulletCount;
        return 0;
    }
    return 0;
}

int UpdateBulletCancels() {
    for (BulletCancel& cancel : bulletCancels)
        if (cancel.active == 1) cancel.UpdateBulletCancel();
    return 0;
}

int BulletCancel::UpdateBulletCancel() {
    CancelEnemyBullets(makesItems);
    makesItems = 0;
    framesLeft -= 1;
    // A start for no frames at all still ends after its one sweep.
    if (framesLeft <= 0) ResetBulletCancel();
    return 0;
}

int BulletCancel::CancelEnemyBullets(int32_t makeItems) {
    for (EnemyBullet& bullet : enemyBulletPool) {
        if (bullet.active != 1) continue;
        if (makeItems == 1) SpawnItem(bullet.centerX, bullet.centerY, ItemKindSmallScore, 0, 0);
        bullet.RemoveEnemyBullet();
    }
    return 0;
}

int BulletCancel::ResetBulletCancel() {
    *this = BulletCancel{};
    return 0;
}
