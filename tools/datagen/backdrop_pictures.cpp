#include "interface_parts.h"

int DrawBackdropPictures(const std::string&) { return 0; }
