#pragma once
// The browser build's stand-in for libepoxy: the renderer includes <epoxy/gl.h> for its GL
// entry points, and in a browser those are WebGL 2, which emscripten offers as OpenGL ES 3.0
// with its own headers. The context is always ES there, so the two queries the renderer makes
// have fixed answers.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
  return false;
}
inline int epoxy_gl_version() {
  return 30;
}
