// Sprite atlases: lazy loading, sprite rectangles, missing sprites, broken atlases.
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using namespace platform;

int CountLines(const std::vector<LogLine>& lines, LogLevel level, std::string_view needle) {
  int n = 0;
  for (const LogLine& l : lines)
    if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

TEST(SpriteAtlasLibrary, LoadsOnFirstUseAndMapsSpriteRectangles) {
  SpriteAtlasLibrary library;
  int reads = 0;
  const auto read = AssetReader(TestAtlasFiles());
  library.SetReader([&](const std::string& a, std::string& out, std::string& e) {
    ++reads;
    return read(a, out, e);
  });
  EXPECT_EQ(reads, 0);
  const auto red = library.GetSprite("TestAtlas", "red");
  EXPECT_EQ(reads, 2);  // index and picture, once
  library.GetSprite("TestAtlas", "blue");
  EXPECT_EQ(reads, 2);
  ASSERT_FALSE(red->placeholder);
  EXPECT_EQ(red->size, glm::vec2(16, 16));
  // Top-left square of a 64 x 32 picture: u 0..0.25, v 0.5..1 (v counts from the bottom),
  // half a texel in from each edge.
  EXPECT_FLOAT_EQ(red->uvMin.x, 0.5f / 64);
  EXPECT_FLOAT_EQ(red->uvMin.y, 0.5f + 0.5f / 32);
  EXPECT_FLOAT_EQ(red->uvMax.x, 0.25f - 0.5f / 64);
  EXPECT_FLOAT_EQ(red->uvMax.y, 1.0f - 0.5f / 32);
  EXPECT_EQ(red->texture->Pixels().Pixel(8, 8)[0], 230);
}

TEST(SpriteAtlasLibrary, AMissingSpriteWarnsOnceNamingAtlasAndSprite) {
  SpriteAtlasLibrary library;
  library.SetReader(AssetReader(TestAtlasFiles()));
  Log::StartCapture();
  const auto a = library.GetSprite("TestAtlas", "coin");
  const auto b = library.GetSprite("TestAtlas", "coin");
  const auto lines = Log::StopCapture();
  EXPECT_TRUE(a->placeholder);
  EXPECT_TRUE(b->placeholder);
  EXPECT_EQ(CountLines(lines, LogLevel::Warning, "'TestAtlas' has no sprite 'coin'"), 1);
}

TEST(SpriteAtlasLibrary, ABrokenAtlasIsOneErrorNamingTheAssetAndAPlaceholder) {
  const std::string folder = SpriteAtlasLibrary::kDefaultFolder;
  auto files = TestAtlasFiles();
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::string atlas;
    std::string named;  // what the Error names
  };
  auto with = [&](const std::string& key, const std::string& value) {
    auto copy = files;
    copy[folder + "/" + key] = value;
    return copy;
  };
  const Case cases[] = {
      {"missing index", files, "Nothing", "Nothing.json"},
      {"index not JSON", with("TestAtlas.json", "{oops"), "TestAtlas", "TestAtlas.json"},
      {"picture not a PNG", with("TestAtlas.png", "garbage"), "TestAtlas", "TestAtlas.png"},
      {"picture outside the folder", with("TestAtlas.json", R"({"image": "../../secret.png"})"),
       "TestAtlas", "not a plain file name"},
      {"atlas name with a path", files, "../TestAtlas", "not a plain atlas name"},
  };
  for (const Case& c : cases) {
    SpriteAtlasLibrary library;
    library.SetReader(AssetReader(c.files));
    Log::StartCapture();
    const auto s1 = library.GetSprite(c.atlas, "red");
    const auto s2 = library.GetSprite(c.atlas, "green");
    const auto lines = Log::StopCapture();
    EXPECT_TRUE(s1->placeholder && s2->placeholder) << c.name;
    EXPECT_EQ(CountLines(lines, LogLevel::Error, c.named), 1) << c.name;
    EXPECT_EQ(CountLines(lines, LogLevel::Error, ""), 1) << c.name;
    EXPECT_EQ(CountLines(lines, LogLevel::Warning, ""), 0) << c.name;
  }
}

TEST(UiImage, ANamedSpriteIsLookedUpOnFirstDrawAndGivesTheNativeSize) {
  UiFixture f;
  GameObject* o = f.Box(f.canvas, "Icon", 0, 0, 100, 100);
  auto* image = o->AddComponent<UiImage>();
  image->atlasName = "TestAtlas";
  image->spriteName = "blue";
  EXPECT_FALSE(image->SetNativeSize());  // no sprite yet
  NullRenderer renderer;
  renderer.BeginFrame(f.ui.Output());
  f.ui.Draw(renderer);
  renderer.EndFrame();
  ASSERT_TRUE(image->HasSprite());
  EXPECT_EQ(image->GetSprite()->name, "blue");
  ASSERT_EQ(renderer.UiLists().size(), 1u);
  ASSERT_EQ(renderer.UiLists()[0].batches.size(), 1u);
  EXPECT_EQ(renderer.UiLists()[0].batches[0].texture, image->GetSprite()->texture);
  EXPECT_TRUE(image->SetNativeSize());
  EXPECT_EQ(Comp<RectTransform>(o).sizeDelta, glm::vec2(32, 16));
}

}  // namespace
}  // namespace gobble_test
