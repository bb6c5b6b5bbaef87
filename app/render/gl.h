#pragma once

// OpenGL ES 3.0, the same API a phone gives; Mesa provides it on Linux desktops.
#include <GLES3/gl3.h>
