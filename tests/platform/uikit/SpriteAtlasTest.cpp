// Sprite atlases: lazy loading, sprite rectangles, missing sprites, broken atlases, atlases
// that come by their tag from elsewhere, and images that name another sprite after a draw.
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/SpriteAtlas.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using namespace platform;

// Follows a sprite name to what is shown: the library finds or asks for the atlas, the atlas gives
// the sprite's rectangle and size, and an image looks its sprite up when it is drawn. The tests
// feed the library through a file reader or a request handler, then compare the sprites, the null
// renderer's batches and the captured log. Capture has to start before the calls whose lines
// matter and stop before CountLines reads them. CountLines matches a level and a piece of text,
// and an empty piece matches each line, so it then gives the total for that level.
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
    // Counts before reading, so a failed read would show up as well.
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
  // The sprite covers the top 16 of 32 rows, so v runs from 0.5 to 1 before the inset. Half a
  // texel is 0.5 / 32 = 0.015625, which gives 0.515625 to 0.984375. The inset keeps filtered
  // sampling from mixing in the neighbouring sprite.
  EXPECT_FLOAT_EQ(red->uvMin.y, 0.5f + 0.5f / 32);
  EXPECT_FLOAT_EQ(red->uvMax.x, 0.25f - 0.5f / 64);
  EXPECT_FLOAT_EQ(red->uvMax.y, 1.0f - 0.5f / 32);
  EXPECT_EQ(red->texture->Pixels().Pixel(8, 8)[0], 230);
}

TEST(SpriteAtlas, PixelsPerUnitScalesTheNativeSizeOnlyOfTheSpritesItNames) {
  Image picture;
  picture.width = 64;
  picture.height = 32;
  picture.rgba.assign(64 * 32 * 4, 255);
  const std::string png = PngCodec::Encode(picture, false);
  // Rectangles are x, y, width, height in pixels. The native size is the rectangle divided by
  // pixelsPerUnit: 'fine' is 32 / 1.6 = 20. 'plain' has no entry and stays at 16, as do 'bad',
  // whose value is text, and 'zero', which can not be divided by.
  const std::string index = R"({"image": "a.png",
      "sprites": {"fine": [0, 0, 32, 32], "plain": [32, 0, 16, 16], "bad": [48, 0, 16, 16],
                  "zero": [48, 16, 16, 16]},
      "pixelsPerUnit": {"fine": 1.6, "bad": "two", "zero": 0}})";
  // The capture covers Create alone, so the warnings counted below come from building the atlas
  // and not from the later Find calls.
  Log::StartCapture();
  std::string error;
  const auto atlas = SpriteAtlas::Create("A", index, png, error);
  const auto lines = Log::StopCapture();
  ASSERT_NE(atlas, nullptr) << error;
  const auto fine = atlas->Find("fine");
  ASSERT_NE(fine, nullptr);
  EXPECT_FLOAT_EQ(fine->size.x, 20.0f);
  EXPECT_FLOAT_EQ(fine->size.y, 20.0f);
  // The picture it shows is the whole rectangle still.
  EXPECT_FLOAT_EQ(fine->uvMax.x, 0.5f - 0.5f / 64);
  for (const char* name : {"plain", "bad", "zero"}) {
    const auto sprite = atlas->Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->size, glm::vec2(16, 16)) << name;
  }
  EXPECT_EQ(CountLines(lines, LogLevel::Warning, "sprite 'bad' has pixelsPerUnit"), 1);
  EXPECT_EQ(CountLines(lines, LogLevel::Warning, "sprite 'zero' has pixelsPerUnit"), 1);
}

TEST(SpriteAtlasLibrary, AMissingSpriteWarnsOnceNamingAtlasAndSprite) {
  SpriteAtlasLibrary library;
  library.SetReader(AssetReader(TestAtlasFiles()));
  Log::StartCapture();
  const auto a = library.GetSprite("TestAtlas", "coin");
  // The same miss again still has to give a usable placeholder, but the atlas and sprite have been
  // reported by then, so the count stays at one.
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
  // Changes one file in a copy of the full set, so each case breaks in a single place and the
  // shared set stays whole for the next.
  auto with = [&](const std::string& key, const std::string& value) {
    auto copy = files;
    copy[folder + "/" + key] = value;
    return copy;
  };
  const Case cases[] = {
      {"missing index", files, "Nothing", "Nothing.atlas.json"},
      {"index not JSON", with("TestAtlas.atlas.json", "{oops"), "TestAtlas",
       "TestAtlas.atlas.json"},
      {"picture not a PNG", with("TestAtlas.png", "garbage"), "TestAtlas", "TestAtlas.png"},
      {"picture outside the folder",
       with("TestAtlas.atlas.json", R"({"image": "../../secret.png"})"), "TestAtlas",
       "not a plain file name"},
      {"atlas name with a path", files, "../TestAtlas", "not a plain atlas name"},
  };
  for (const Case& c : cases) {
    // A fresh library for each case: it remembers an atlas that failed, and that memory must not
    // reach the next case.
    SpriteAtlasLibrary library;
    library.SetReader(AssetReader(c.files));
    Log::StartCapture();
    const auto s1 = library.GetSprite(c.atlas, "red");
    // Another sprite of the same atlas. The failure is kept for the atlas as a whole, so this
    // second lookup must not log again.
    const auto s2 = library.GetSprite(c.atlas, "green");
    const auto lines = Log::StopCapture();
    EXPECT_TRUE(s1->placeholder && s2->placeholder) << c.name;
    EXPECT_EQ(CountLines(lines, LogLevel::Error, c.named), 1) << c.name;
    // Together with the line above this means that the one Error is also the one that names the
    // asset.
    EXPECT_EQ(CountLines(lines, LogLevel::Error, ""), 1) << c.name;
    // A broken atlas must not go on to warn about each sprite it can not give.
    EXPECT_EQ(CountLines(lines, LogLevel::Warning, ""), 0) << c.name;
  }
}

TEST(UiImage, ANamedSpriteIsLookedUpOnFirstDrawAndGivesTheNativeSize) {
  UiFixture f;
  GameObject* o = f.Box(f.canvas, "Icon", 0, 0, 100, 100);
  auto* image = o->AddComponent<UiImage>();
  image->atlasName = "TestAtlas";
  image->spriteName = "blue";
  // Setting the names looks nothing up. Until a draw has done so there is no size to take, and the
  // call reports that by returning false.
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
  // The box was made 100 x 100, so 32 x 16 can only have come from the sprite.
  EXPECT_EQ(Comp<RectTransform>(o).sizeDelta, glm::vec2(32, 16));
}

// The sprite the image showed in the latest draw: the one batch's texture and uv corner.
struct Drawn {
  std::shared_ptr<Texture> texture;
  glm::vec2 uvMin{0.0f};
};

// Uses a new renderer for each call, so its lists hold this draw alone.
Drawn DrawOnce(UiFixture& f) {
  NullRenderer renderer;
  renderer.BeginFrame(f.ui.Output());
  f.ui.Draw(renderer);
  renderer.EndFrame();
  // An empty result has no texture and a zero corner. Two failed draws would then compare equal,
  // and the caller's check that the corners differ would fail instead of passing by accident.
  if (renderer.UiLists().size() != 1 || renderer.UiLists()[0].batches.empty()) return {};
  const auto& list = renderer.UiLists()[0];
  const auto& batch = list.batches[0];
  // The corner -1 lies outside the 0 to 1 range of real coordinates, so a batch without vertices
  // can not pass for a drawn sprite.
  return {batch.texture, list.vertices.empty() ? glm::vec2(-1.0f) : list.vertices[0].uv};
}

TEST(UiImage, NamingAnotherSpriteAfterTheFirstDrawShowsIt) {
  UiFixture f;
  auto* image = f.Box(f.canvas, "Icon", 0, 0, 32, 32)->AddComponent<UiImage>();
  image->atlasName = "TestAtlas";
  image->spriteName = "red";
  const Drawn red = DrawOnce(f);
  ASSERT_TRUE(image->HasSprite());
  EXPECT_EQ(image->GetSprite()->name, "red");

  // Only the name changes here, so the draw itself has to notice that the sprite it holds belongs
  // to another name.
  image->spriteName = "blue";
  const Drawn blue = DrawOnce(f);
  ASSERT_TRUE(image->HasSprite());
  EXPECT_EQ(image->GetSprite()->name, "blue");
  EXPECT_EQ(blue.texture, red.texture);
  EXPECT_NE(blue.uvMin, red.uvMin) << "the quad samples the new sprite's rectangle";

  // A sprite given by code stands for the current names: the next draw keeps it, and a
  // cleared sprite stays cleared.
  const auto green = f.ui.Sprites().GetSprite("TestAtlas", "green");
  // The names still say 'blue' at this point. If the draw compared them with the sprite's own
  // name, it would put blue back.
  image->SetSprite(green);
  DrawOnce(f);
  EXPECT_EQ(image->GetSprite(), green);
  image->SetSprite(nullptr);
  DrawOnce(f);
  EXPECT_FALSE(image->HasSprite());
  // Naming a sprite again after that looks it up.
  image->spriteName = "white";
  DrawOnce(f);
  ASSERT_TRUE(image->HasSprite());
  EXPECT_EQ(image->GetSprite()->name, "white");
}

TEST(SpriteAtlasLibrary, AnAtlasAskedForByItsTagWaitsForTheAnswerAndIsAskedOnce) {
  const auto files = AssetReader(TestAtlasFiles());
  // Builds an atlas from the test files under whatever name is asked for. Each call makes a
  // separate object, which lets the test tell a first answer from a second by pointer.
  auto made = [&files](const std::string& name) {
    std::string index;
    std::string picture;
    std::string error;
    const std::string folder = SpriteAtlasLibrary::kDefaultFolder;
    files(folder + "/TestAtlas.atlas.json", index, error);
    files(folder + "/TestAtlas.png", picture, error);
    return SpriteAtlas::Create(name, index, picture, error);
  };
  UiFixture f;
  SpriteAtlasLibrary& library = f.ui.Sprites();
  std::vector<std::string> asked;
  SpriteAtlasLibrary::DeliverFn answer;
  // Returning true promises an answer later through deliver, which therefore has to be moved out
  // to outlive this call. Returning false leaves the tag to the asset reader.
  library.SetRequestHandler([&](const std::string& tag, SpriteAtlasLibrary::DeliverFn deliver) {
    asked.push_back(tag);
    if (tag != "Late") return false;
    answer = std::move(deliver);
    return true;
  });
  auto* image = f.Box(f.canvas, "Icon", 0, 0, 32, 32)->AddComponent<UiImage>();
  image->atlasName = "Late";
  image->spriteName = "blue";

  Log::StartCapture();
  DrawOnce(f);
  DrawOnce(f);
  // Null means still waiting. A placeholder would mean that the atlas or sprite is known to be
  // missing.
  EXPECT_EQ(library.GetSprite("Late", "red"), nullptr) << "not yet";
  EXPECT_FALSE(image->HasSprite()) << "drawn as its colour meanwhile";
  EXPECT_TRUE(library.IsRequested("Late"));
  ASSERT_TRUE(answer);
  const std::shared_ptr<SpriteAtlas> late = made("Late");
  answer(late);
  answer(made("Late"));  // a second answer changes nothing
  DrawOnce(f);
  ASSERT_TRUE(image->HasSprite());
  EXPECT_EQ(image->GetSprite(), late->Find("blue"));
  // Compares pointers, so this also shows that the second answer did not replace the first.
  EXPECT_EQ(library.GetAtlas("Late"), late);

  // A tag the handler declines is read from the assets as before.
  EXPECT_FALSE(library.GetSprite("TestAtlas", "red")->placeholder);
  const auto lines = Log::StopCapture();
  // 'Late' was needed by two draws and a direct lookup before it came, yet it was asked for once.
  EXPECT_EQ(asked, (std::vector<std::string>{"Late", "TestAtlas"}));
  EXPECT_EQ(CountLines(lines, LogLevel::Error, ""), 0);
  EXPECT_EQ(CountLines(lines, LogLevel::Warning, ""), 0);
}

TEST(SpriteAtlasLibrary, AnEmptyAnswerIsAPlaceholderAndALateOneAfterTheLibraryIsGoneIsDropped) {
  SpriteAtlasLibrary::DeliverFn empty;
  SpriteAtlasLibrary::DeliverFn orphan;
  Log::StartCapture();
  {
    SpriteAtlasLibrary library;
    // Both callbacks live outside the block, so they can still be called once the library has been
    // destroyed at its end.
    library.SetRequestHandler([&](const std::string& tag, SpriteAtlasLibrary::DeliverFn deliver) {
      (tag == "Empty" ? empty : orphan) = std::move(deliver);
      return true;
    });
    EXPECT_EQ(library.GetAtlas("Empty"), nullptr);
    EXPECT_EQ(library.GetAtlas("Orphan"), nullptr);
    empty(nullptr);
    // After an empty answer the atlas is no longer null: the wait is over, and its sprites are
    // placeholders.
    ASSERT_NE(library.GetAtlas("Empty"), nullptr);
    EXPECT_TRUE(library.GetSprite("Empty", "red")->placeholder);
  }
  // The library is gone by now. The callback has to notice that and do nothing, without even
  // logging an Error.
  orphan(SpriteAtlas::Placeholder("Orphan"));
  const auto lines = Log::StopCapture();
  EXPECT_EQ(CountLines(lines, LogLevel::Error, "'Empty' was asked for and came empty"), 1);
  EXPECT_EQ(CountLines(lines, LogLevel::Error, ""), 1);
}
}  // namespace
}  // namespace gobble_test
