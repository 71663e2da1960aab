// The picture loader with the software renderer: files decoded into textures.
#include "tools/fuzz/fuzz_pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartPictureLoader(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadPictureAndCheck(data, size, 1);
    return 0;
}
