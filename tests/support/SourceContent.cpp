// Tests, benchmarks and fuzz targets read the source tree's content unless they make their own.
#include "platform/core/World.h"

namespace {
const bool kSourceContent = [] {
    mw::World::defaultContentDir() = MW_SOURCE_CONTENT_DIR;
    return true;
}();
}  // namespace
