#pragma once

// tinygltf as the game builds it: no image or file access of its own (the loader decodes the
// pictures, and a model carries everything inside it). Include nlohmann's JSON first.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
