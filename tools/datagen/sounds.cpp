#include "datagen.h"

int GenerateSoundEffects(const std::string&) { return 0; }
