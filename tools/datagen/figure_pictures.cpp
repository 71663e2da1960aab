#include "interface_parts.h"

int DrawFigurePictures(const std::string&) { return 0; }
