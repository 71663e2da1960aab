#include "interface_parts.h"

int DrawMenuTextPictures(const std::string&) { return 0; }
