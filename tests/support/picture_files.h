// Small picture files made by tests: uncompressed 24-bit BMP, which the
// loader reads by its content whatever the file is called.
#pragma once

#include <string>

bool WriteSolidBmp(const std::string& path, int width, int height, int red, int green, int blue);
