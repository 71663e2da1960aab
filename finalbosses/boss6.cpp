// Boss6's behaviour. Not built yet: it does nothing, so the boss only drifts by its velocity.
#include "combat/enemy.h"

int Enemy::UpdateBoss6() { return 0; }
