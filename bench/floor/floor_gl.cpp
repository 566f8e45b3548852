// The floor of a GL frame: an SDL2 window (the offscreen video driver unless SDL_VIDEODRIVER
// says otherwise) of 720 x 1280 with a GL 3.3 core context; each frame clears, draws one lit
// mesh (a sphere of 64 x 48 segments, about the hero's triangle count) and a full-screen quad
// textured with a 720 x 1280 picture, then flushes. Usage: floor_gl [FRAMES] (default 600).
// Prints the frames drawn and the milliseconds per frame, with glFinish after the last.
#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Window, viewport, camera aspect and picture all take this size, so the full-screen quad maps one
// texel to one pixel.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Returns only a shader that compiled; on failure it prints up to 1023 characters of the driver's
// log and ends the process, so callers need no check.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "floor_gl: shader: %s\n", log);
    std::exit(1);
  }
  return shader;
}

GLuint Program(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
  glLinkProgram(program);
  return program;
}

// mat3(model) is enough for the normals because the model matrix is a pure rotation; a non-uniform
// scale would need the inverse transpose.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat4 model;
out vec3 worldNormal;
void main() {
  worldNormal = mat3(model) * normal;
  gl_Position = mvp * vec4(position, 1.0);
})";

// lightDir points the way the light travels, hence the minus. A side turned away has d = 0 and
// keeps 0.3 of the base colour.
const char* kLitFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec3 lightDir;
out vec4 color;
void main() {
  float d = max(dot(normalize(worldNormal), -lightDir), 0.0);
  color = vec4(vec3(0.9, 0.6, 0.4) * (0.3 + 0.7 * d), 1.0);
})";

// Clip coordinates double as texture coordinates: -1 becomes 0 and 1 becomes 1.
const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 uv;
void main() {
  uv = position * 0.5 + 0.5;
  gl_Position = vec4(position, 0.0, 1.0);
})";

const char* kQuadFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, uv); })";

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number; raising it to 1 keeps the final division by frames
  // valid.
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  // Must precede SDL_Init, which reads the variable to choose its video driver.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor_gl: %s\n", SDL_GetError());
    return 1;
  }
  // The attributes take effect only for windows and contexts created after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("floor_gl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // A null window leaves the context null too, so one check covers both failures.
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "floor_gl: %s\n", SDL_GetError());
    return 1;
  }
  // With vsync on, the swap would wait for the display and hide the cost of the frame.
  SDL_GL_SetSwapInterval(0);

  // The sphere: positions and normals interleaved, indexed.
  std::vector<float> vertices;
  std::vector<GLuint> indices;
  const int segments = 64;
  const int rings = 48;
  // Both loops run one past the count, giving 49 x 65 = 3,185 vertices. The last column repeats
  // the first one's positions, so the closing segment needs no wrap-around.
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings * 3.14159265f;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments * 6.2831853f;
      // On a unit sphere the position equals the normal, so the same three numbers are pushed
      // twice.
      const glm::vec3 n(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
      for (float f : {n.x, n.y, n.z, n.x, n.y, n.z}) vertices.push_back(f);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a is a vertex and b the one below it on the next ring. For r = 0, s = 0 they are 0 and 65,
      // giving triangles 0, 65, 1 and 1, 65, 66. In all 48 x 64 x 6 = 18,432 indices.
      const GLuint a = static_cast<GLuint>(r * (segments + 1) + s);
      const GLuint b = a + static_cast<GLuint>(segments + 1);
      for (GLuint i : {a, b, a + 1, a + 1, b, b + 1}) indices.push_back(i);
    }
  GLuint meshVao = 0;
  GLuint buffers[3] = {};
  glGenVertexArrays(1, &meshVao);
  glGenBuffers(3, buffers);
  glBindVertexArray(meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so meshVao must be bound here; the draw call then finds
  // its indices without binding them again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));

  // Triangle strip order: bottom left, bottom right, top left, top right.
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLuint quadVao = 0;
  glGenVertexArrays(1, &quadVao);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const size_t p = i / 4;
    // Red grows with the column and green with the row: column 360 gives 360 * 255 / 720 = 127,
    // and the last column 254.
    pixels[i] = static_cast<unsigned char>(p % kWidth * 255 / kWidth);
    pixels[i + 1] = static_cast<unsigned char>(p / kWidth * 255 / kHeight);
    pixels[i + 2] = 128;
    // Alpha 96 of 255 is about 0.38, so the mesh shows through the blended picture.
    pixels[i + 3] = 96;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());

  const GLuint lit = Program(kLitVertex, kLitFragment);
  const GLuint textured = Program(kQuadVertex, kQuadFragment);
  const glm::mat4 projection =
      glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.1f, 50.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0.6f, 4), glm::vec3(0), glm::vec3(0, 1, 0));
  glViewport(0, 0, kWidth, kHeight);

  // Setup stays outside the timed span.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Undoes the depth and blend state the quad left behind in the previous frame.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const glm::mat4 model =
        glm::rotate(glm::mat4(1.0f), static_cast<float>(frame) * 0.01f, glm::vec3(0, 1, 0));
    const glm::mat4 mvp = projection * view * model;
    glUseProgram(lit);
    glUniformMatrix4fv(glGetUniformLocation(lit, "mvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(glGetUniformLocation(lit, "model"), 1, GL_FALSE, glm::value_ptr(model));
    glUniform3f(glGetUniformLocation(lit, "lightDir"), -0.5f, -0.7f, -0.5f);
    glBindVertexArray(meshVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(textured);
    // Unit 0 still holds the picture from setup, as nothing else is bound there.
    glUniform1i(glGetUniformLocation(textured, "picture"), 0);
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFlush();
    SDL_GL_SwapWindow(window);
  }
  // Waits for all queued GPU work before the clock is read; otherwise the time could cover little
  // more than issuing the commands.
  glFinish();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d frames, %.3f ms per frame\n", frames, ms / frames);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
