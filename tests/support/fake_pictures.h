// Distinct stand-in handles in the picture tables that enemies, pop-ups, the
// boss gauge and the bitmap fonts draw with, so a test can tell from the
// draw record which picture was drawn without loading any. The tables are
// put back as they were when the object goes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless.h"

class FakePictureTables {
public:
    FakePictureTables();
    ~FakePictureTables();
    FakePictureTables(const FakePictureTables&) = delete;
    FakePictureTables& operator=(const FakePictureTables&) = delete;

private:
    struct Saved {
        int32_t* table;
        std::vector<int32_t> values;
    };
    std::vector<Saved> saved;
};

// The recorded picture draws (image, rotated, quad), without blend changes.
std::vector<DrawCall> RecordedPictureDraws();
