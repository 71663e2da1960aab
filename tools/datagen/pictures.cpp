#include "datagen.h"

int GeneratePictures(const std::string&) { return 0; }
