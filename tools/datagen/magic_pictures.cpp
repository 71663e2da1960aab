#include "interface_parts.h"

int DrawMagicPictures(const std::string&) { return 0; }
