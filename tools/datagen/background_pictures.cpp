#include "interface_parts.h"

int DrawBackgroundPictures(const std::string&) { return 0; }
