// Texture bytes to textures: PNGs decode with the right orientation, anything else gives one
// Error naming the asset and the magenta checker.
#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/TextureLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Builds a tiny picture whose rows differ, encodes it, and passes the bytes whole or cut short to
// the loader, then compares pixels, size, placeholder state and captured log lines. Log capture is
// global state, so a test that expects an error starts it before loading and stops it after the
// last call that may log. The closing test covers textures made without any bytes: a missing asset
// and a render target.
Image TwoRows() {
  // Top row red (half transparent), bottom row blue.
  Image image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 0, 128, 255, 0, 0, 128, 0, 0, 255, 255, 0, 0, 255, 255};
  return image;
}

TEST(TextureLoader, PngRoundTripKeepsPixelsAndRowOrder) {
  const std::string png = PngCodec::Encode(TwoRows(), false);
  ASSERT_FALSE(png.empty());
  const auto texture = TextureLoader::Load("Textures/Two.png", png);
  ASSERT_FALSE(texture->IsPlaceholder());
  EXPECT_EQ(texture->Name(), "Textures/Two.png");
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Pixels().rgba, TwoRows().rgba);
}

TEST(TextureLoader, EncodeCanForceOpaque) {
  Image decoded;
  std::string error;
  const std::string png = PngCodec::Encode(TwoRows(), true);
  ASSERT_TRUE(
      PngCodec::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, decoded, error))
      << error;
  // Alpha sits at bytes 3, 7, 11 and 15; the first two were 128 before encoding.
  for (size_t i = 3; i < decoded.rgba.size(); i += 4) EXPECT_EQ(decoded.rgba[i], 255);
  // Red stays 255, so forcing opacity does not scale colour by the old alpha, which would give
  // 128.
  EXPECT_EQ(decoded.rgba[0], 255);
  EXPECT_TRUE(PngCodec::Encode(Image{}, true).empty());
}

TEST(TextureLoader, UndecodableBytesGiveOneErrorAndTheChecker) {
  std::string truncated = PngCodec::Encode(TwoRows(), false);
  truncated.resize(truncated.size() / 2);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "this is not a picture"},
      {"truncated png", truncated},
  };
  // A truncated picture keeps its header, so its fault shows when the pixels are first
  // needed: the checker's cells then fill the size the header gave.
  for (const auto& [name, bytes] : cases) {
    Log::StartCapture();
    const auto texture = TextureLoader::Load("Textures/Bad.png", bytes);
    ASSERT_NE(texture, nullptr) << name;
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses.
    const bool headerRead = std::string_view(name) == "truncated png";
    EXPECT_EQ(texture->IsPlaceholder(), !headerRead) << name;
    ASSERT_EQ(texture->Width(), headerRead ? 2 : 64) << name;
    // Must run before StopCapture: for the truncated picture this first pixel access is what logs
    // the error.
    const uint8_t* corner = texture->Pixels().Pixel(0, 0);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(corner[0], 255) << name;
    EXPECT_EQ(corner[1], 0) << name;
    EXPECT_EQ(corner[2], 255) << name;
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_EQ(lines[0].level, LogLevel::Error) << name;
    EXPECT_NE(lines[0].text.find("Texture 'Textures/Bad.png'"), std::string::npos) << name;
  }
}

TEST(TextureLoader, MissingAssetIsNamedAndRenderTargetsRefusePixels) {
  Log::StartCapture();
  const auto texture = TextureLoader::Missing("Textures/Gone.png", "no such file");
  EXPECT_TRUE(texture->IsPlaceholder());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Texture 'Textures/Gone.png'"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "no such file"));
  Log::StopCapture();

  // Sizes are clamped to a range: 100000 comes down to 4096 and 0 goes up to 1.
  const auto target = Texture::CreateRenderTarget("Rt", 100000, 0);
  EXPECT_EQ(target->Width(), 4096);
  EXPECT_EQ(target->Height(), 1);
  EXPECT_FALSE(target->SetPixels(TwoRows()));
  // Read before SetPixels, since new pixels must raise the version as well as end the placeholder
  // state.
  const uint64_t v = texture->Version();
  EXPECT_TRUE(texture->SetPixels(TwoRows()));
  EXPECT_FALSE(texture->IsPlaceholder());
  EXPECT_GT(texture->Version(), v);
}

}  // namespace
