// The libFuzzer entry point. One binary holds every target: MW_FUZZ_TARGET names the one a
// run drives (tests/fuzz/run sets it). Named .cc so the test suite's *.cpp glob leaves it out.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzTargets.h"

namespace {
mw::fuzz::Target chosen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("MW_FUZZ_TARGET");
    for (const auto& t : mw::fuzz::targets())
        if (name && std::strcmp(name, t.name) == 0) chosen = t.run;
    if (!chosen) {
        std::fprintf(stderr, "MW_FUZZ_TARGET must name a target:");
        for (const auto& t : mw::fuzz::targets())
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chosen(data, size);
    return 0;
}
