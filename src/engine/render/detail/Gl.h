#pragma once
// The OpenGL entry points of this build: desktop OpenGL 3.3 core through
// libepoxy, or OpenGL ES 3.0 (WebGL2) in the browser build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstring>

namespace engine {

// Every shader is written once, as GLSL 3.30 core starting with its
// "#version 330 core" line; the browser build puts the GLSL ES 3.00 header with
// default precisions in place of that line, so one source serves both targets.
inline void SetShaderSource(GLuint shader, const char* source) {
#ifdef __EMSCRIPTEN__
  static constexpr char kDesktopHeader[] = "#version 330 core";
  static constexpr const char* kEsHeader =
      "#version 300 es\n"
      "precision highp float;\nprecision highp int;\n"
      "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
  const size_t n = sizeof kDesktopHeader - 1;
  const char* parts[] = {kEsHeader, std::strncmp(source, kDesktopHeader, n) == 0 ? source + n : source};
  glShaderSource(shader, 2, parts, nullptr);
#else
  glShaderSource(shader, 1, &source, nullptr);
#endif
}

}  // namespace engine
