#include "combat/player.h"

Player player;
