/*
 * Builds a linked GL program from two GLSL bodies and looks up its uniforms by name. Build gives
 * both bodies the same version line and defines, compiles and links them, and sets program_ only
 * once the link has succeeded. Release drops the program and its cached uniform locations
 * together, because a location belongs to the program it was queried from.
 */
#include "platform/render/GlShaderProgram.h"

#include "platform/engine/Log.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the terminating null in this length, so 1 means an empty log and 0 means no log.
  if (length <= 1) return "no message";
  std::vector<char> text(static_cast<size_t>(length));
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '{}' ({} stage) failed to compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShaderProgram::~GlShaderProgram() {
  Release();
}

GlShaderProgram::GlShaderProgram(GlShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlShaderProgram& GlShaderProgram::operator=(GlShaderProgram&& other) noexcept {
  if (this != &other) {
    Release();
    program_ = std::exchange(other.program_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

void GlShaderProgram::Release() {
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}

std::string GlShaderProgram::VersionHeader(bool es) {
  if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

bool GlShaderProgram::Build(std::string_view name, bool es, std::string_view defines,
                            std::string_view vertexBody, std::string_view fragmentBody) {
  // The old program goes first, so a failed build leaves this object invalid instead of still
  // holding the earlier program.
  Release();
  const std::string head = VersionHeader(es) + std::string(defines);
  GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertexBody), name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragmentBody), name);
  // Both stages are compiled before this check, so one call logs the errors of both; a stage that
  // did compile still has to be deleted.
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '{}' failed to link: {}", name, InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

GLint GlShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A result of -1 is cached too, so an absent name costs one GL query per build.
  const GLint location = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace platform
