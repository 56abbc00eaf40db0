// The libFuzzer entry point, built once per target with MW_FUZZ_TARGET naming it
// (see the fuzz block of CMakeLists.txt). Named .cc so the test suite's *.cpp glob leaves it out.

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mw::fuzz::MW_FUZZ_TARGET(data, size);
    return 0;
}
