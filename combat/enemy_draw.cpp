// Enemy drawing and the boss life gauge. Not built yet.
#include "combat/enemy.h"

int Enemy::DrawEnemy() { return 0; }
int Enemy::DrawEnemyLifeGauge() { return 0; }
