#pragma once
// The one place the front end includes OpenGL ES 3.0 from. On the desktop the context comes from GLFW
// (EGL context API, ES 3.0); in the browser emscripten's GLFW gives WebGL 2 behind the same header.
// GLFW_INCLUDE_NONE keeps GLFW from pulling in a desktop GL header of its own. Nothing else here.
#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>
