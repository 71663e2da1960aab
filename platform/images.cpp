// Picture loading. The decoders arrive with the picture loader; until then
// every load fails the way a missing file does, and the game draws nothing.
#include "platform/platform.h"
#include "platform/platform_state.h"

int LoadImageFile(const char*) { return -1; }
int CutSubImage(int, int, int, int, int) { return -1; }
void ReleaseImages() {}
