#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Content check for depth fighting: two level renderers (planes, boxes, cylinders standing
// upright) whose top faces lie within 1 cm of each other over an overlapping area flicker in
// stripes. Adds one problem per such pair, naming `file` and both objects.
void findCoplanarSurfaces(const std::string& file, const std::vector<std::unique_ptr<GameObject>>& roots,
                          std::vector<std::string>& problems);

}  // namespace mw
