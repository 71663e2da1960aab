// The picture loader with null drawing: files checked without decoding.
#include "tools/fuzz/fuzz_pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartPictureLoader(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadPictureAndCheck(data, size, 4000);
    return 0;
}
