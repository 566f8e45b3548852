#pragma once
// The offscreen window and GL renderer of the picture tests, or the reason why none could be
// made (the tests then skip).
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace gobble_test {

struct GlTestWindow {
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::GlRenderer> renderer;
  std::string whyNot;

  explicit GlTestWindow(platform::GlApi api = platform::GlApi::Auto, int width = 540,
                        int height = 960);
  bool Ready() const { return window && renderer && renderer->IsDrawing(); }
};

// Where the picture tests leave their PNGs (in the build folder).
std::string PicturePath(const std::string& name);

// Writes an image read back earlier into the pictures folder.
bool SavePng(const platform::Image& image, const std::string& name);

glm::vec4 PixelColor(const platform::Image& image, int x, int y);
// Largest difference of the three colour channels, 0..1.
float ColorDistance(const glm::vec4& a, const glm::vec4& b);

}  // namespace gobble_test

#define GOBBLE_REQUIRE_GL(w) \
  if (!(w).Ready()) GTEST_SKIP() << "no GL context on this machine: " << (w).whyNot
