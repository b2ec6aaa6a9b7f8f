#pragma once

// The OpenGL 3.3 core entry points. The system's libGL exports them all, so
// they are called directly rather than looked up one by one.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
