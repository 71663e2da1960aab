#include "datagen.h"

int GenerateMusic(const std::string&) { return 0; }
