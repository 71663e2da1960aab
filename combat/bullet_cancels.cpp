// Bullet cancels. Starting and running them is not built yet.
#include "combat/bullet_cancels.h"

BulletCancel bulletCancels[kBulletCancelCount];

int UpdateBulletCancels() { return 0; }

int BulletCancel::ResetBulletCancel() {
    *this = BulletCancel{};
    return 0;
}
