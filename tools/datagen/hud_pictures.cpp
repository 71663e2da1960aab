#include "interface_parts.h"

int DrawHudPictures(const std::string&) { return 0; }
