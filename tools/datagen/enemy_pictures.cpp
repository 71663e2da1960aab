#include "pictures.h"

int GenerateEnemyPictures(const std::string&) { return 0; }
