// Enemy bullets. Their spawning, flight and drawing are not built yet.
#include "combat/enemy_bullets.h"

EnemyBullet enemyBulletPool[kEnemyBulletPoolSize];

int UpdateEnemyBullets() { return 0; }

int EnemyBullet::DrawEnemyBullet() { return 0; }

int EnemyBullet::ResetEnemyBullet() {
    *this = EnemyBullet{};
    return 0;
}
