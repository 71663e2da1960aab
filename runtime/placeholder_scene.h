#pragma once

#include <cstdint>

// The frame loop of a scene that is not built yet: it only pumps, draws the
// wall, ends its frame and handles the global keys, so the loop keeps running.
int RunPlaceholderScene(int32_t ownScene);
