#pragma once

#include <cstdint>

// The process entry point: -1 when the library cannot start, 0 after the
// window was closed; Esc and EXIT end the process with exit code 1 instead.
int WinMain();

extern int32_t debugOverlayEnabled;
