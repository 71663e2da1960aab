#include "pictures.h"

int GenerateInterfacePictures(const std::string&) { return 0; }
