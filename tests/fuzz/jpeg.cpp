// JPEG pictures through the engine's decoder (see FuzzPicture.h).
#include "FuzzPicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzPicture(data, size); }
