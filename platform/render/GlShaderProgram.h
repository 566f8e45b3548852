#pragma once
// One linked GL program built from a vertex and a fragment body, with the version line (and
// precision statements on GLES) chosen for the running context.
//
// Shader bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00: explicit
// attribute and output locations, in/out, texture(). A build failure logs one Error with the
// compiler's message and leaves the program invalid. Needs a current GL context; move-only.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GlShaderProgram {
 public:
  GlShaderProgram() = default;
  ~GlShaderProgram();
  GlShaderProgram(GlShaderProgram&& other) noexcept;
  GlShaderProgram& operator=(GlShaderProgram&& other) noexcept;
  GlShaderProgram(const GlShaderProgram&) = delete;
  GlShaderProgram& operator=(const GlShaderProgram&) = delete;

  // "#version 330 core" for desktop GL, "#version 300 es" with precision lines for GLES.
  static std::string VersionHeader(bool es);

  // `defines` is inserted after the version line (for example "#define LIT 1\n").
  bool Build(std::string_view name, bool es, std::string_view defines, std::string_view vertexBody,
             std::string_view fragmentBody);

  bool IsValid() const { return program_ != 0; }
  GLuint Id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  // -1 when the program has no such active uniform (GL ignores sets to -1).
  GLint Uniform(const char* name);

 private:
  void Release();

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
