/*
 * Opens a window and a renderer for the picture tests, and offers helpers that save a picture or
 * compare its colours. A failure to start is kept as text in whyNot instead of being thrown, so a
 * test can skip with that reason.
 */
#include "GlTestWindow.h"

#include "platform/render/PngCodec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace gobble_test {

GlTestWindow::GlTestWindow(platform::GlApi api, int width, int height) {
  platform::SdlWindowConfig config;
  config.api = api;
  config.width = width;
  config.height = height;
  config.vsync = false;
  window = platform::SdlWindow::Create(config, whyNot);
  // Without a window there is no context to draw with, so renderer stays null and Ready() is
  // false.
  if (!window) return;
  renderer = std::make_unique<platform::GlRenderer>();
  if (!renderer->IsDrawing()) whyNot = "the GL renderer did not start (see the log)";
}

std::string PicturePath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(GOBBLE_BINARY_DIR) / "pictures";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

bool SavePng(const platform::Image& image, const std::string& name) {
  const std::string png = platform::PngCodec::Encode(image, true);
  std::ofstream file(PicturePath(name), std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  // An empty encoding or a failed write both report false.
  return !png.empty() && static_cast<bool>(file);
}

glm::vec4 PixelColor(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Alpha is ignored, so two colours differing only in alpha have distance 0.
float ColorDistance(const glm::vec4& a, const glm::vec4& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace gobble_test
