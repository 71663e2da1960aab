// MidBoss5's behaviour. Not built yet: it does nothing, so it only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateMidBoss5() { return 0; }
