#include "runtime/assets.h"

// The picture tables, sound slots and music names arrive with the loaders;
// until then the game starts without pictures or sound.
int LoadImages() { return 0; }
int LoadSoundEffects() { return 0; }
int InitMusicTable() { return 0; }
