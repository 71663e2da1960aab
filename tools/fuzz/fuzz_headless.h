// Shared by the fuzz targets that start the platform layer: headless, a
// virtual clock, no SoundFont, in a temporary folder of their own.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/fuzz/fuzz_files.h"

namespace fuzz {

inline void StartLibrary() { Check(InitLibrary() == 0, "the library did not start"); }

// The folder entered, the seams set, the library started.
inline void StartHeadless(int nullDrawing) {
    EnterFolder();
    platformSeams.headless = 1;
    platformSeams.nullDrawing = nullDrawing;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = "none";
    StartLibrary();
}

}  // namespace fuzz
