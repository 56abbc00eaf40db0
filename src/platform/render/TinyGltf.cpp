// tinygltf's parser, compiled on its own: it is the largest piece of code in the program to
// compile, and kept out of the batches it runs beside them instead of after them.
// Its writer needs <fstream> and leaves it to the includer.
#include <fstream>
#include <nlohmann/json.hpp>

#define TINYGLTF_IMPLEMENTATION
#include "platform/render/TinyGltfConfig.h"
