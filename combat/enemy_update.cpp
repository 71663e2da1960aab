// The enemies' frame update. Not built yet: nothing is spawned so far, so the
// pools stay empty and there is nothing to move.
#include "combat/enemy.h"

int UpdateEnemyParts() { return 0; }
int UpdateEnemies() { return 0; }
