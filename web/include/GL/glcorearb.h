#pragma once

// The web build's GL is WebGL 2, which is OpenGL ES 3.0: the renderer keeps to that subset,
// so the ES header stands in for the desktop one.
#include <GLES3/gl3.h>
