// Bullet cancels: timed sweeps that remove every enemy bullet.
#pragma once

#include <cstdint>

enum BulletCancelKind : int32_t {
    BulletCancelKindBomb = 0,
    BulletCancelKindPlayerHit = 1,  // makes no items
    BulletCancelKindEnemyDefeat = 2,
};

struct BulletCancel {
    int32_t active;
    int32_t framesLeft;
    int32_t makesItems;
    int32_t cancelKind;

    int UpdateBulletCancel();
    int CancelEnemyBullets(int32_t makeItems);
    int ResetBulletCancel();
};

constexpr int kBulletCancelCount = 10;
extern BulletCancel bulletCancels[kBulletCancelCount];

// Takes the lowest free entry; with all ten running the start is ignored.
int StartBulletCancel(int32_t kind, int32_t frames);
int UpdateBulletCancels();
