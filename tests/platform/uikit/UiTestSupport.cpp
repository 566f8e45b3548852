/*
 * Supplies the UI tests with a small painted sprite atlas, an asset reader and a scene that has a
 * root canvas. The atlas is painted and encoded in memory, and the reader looks among such entries
 * before it turns to the assets folder of the source tree. The fixture joins them: it hands the
 * reader to the UI before any fonts are loaded, sets the output, then builds the canvas to which
 * tests add their boxes.
 */
#include "UiTestSupport.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Layers.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/UiComponents.h"

#include <fstream>
#include <sstream>

namespace gobble_test {

using namespace platform;

std::map<std::string, std::string> TestAtlasFiles() {
  Image image;
  image.width = 64;
  image.height = 32;
  // Pixels that no fill covers stay fully transparent.
  image.rgba.assign(64 * 32 * 4, 0);
  auto fill = [&](int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = image.Pixel(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
      }
  };
  // These rectangles must match the sprite table in the JSON below.
  fill(0, 0, 16, 16, 230, 40, 40);
  fill(16, 0, 16, 16, 40, 200, 60);
  fill(0, 16, 32, 16, 40, 80, 230);
  fill(48, 0, 16, 16, 255, 255, 255);
  const std::string folder = SpriteAtlasLibrary::kDefaultFolder;
  return {
      {folder + "/TestAtlas.atlas.json",
       R"({"image": "TestAtlas.png", "sprites": {"red": [0, 0, 16, 16],
          "green": [16, 0, 16, 16], "blue": [0, 16, 32, 16], "white": [48, 0, 16, 16]}})"},
      {folder + "/TestAtlas.png", PngCodec::Encode(image, false)},
  };
}

UiSystem::ReadFn AssetReader(std::map<std::string, std::string> memoryFiles) {
  // The map is moved into the lambda, so the reader stays usable after this call returns.
  return [files = std::move(memoryFiles)](const std::string& asset, std::string& out,
                                          std::string& error) {
    if (auto it = files.find(asset); it != files.end()) {
      out = it->second;
      return true;
    }
    const std::string prefix = "Assets/";
    if (asset.rfind(prefix, 0) != 0) {
      error = "not an asset name";
      return false;
    }
    // Drops the 7 characters of "Assets/", so Assets/GameMain/Fonts/Nope.ttf is looked up as
    // assets/GameMain/Fonts/Nope.ttf under the source folder.
    const std::string path = std::string(GOBBLE_SOURCE_DIR) + "/assets/" + asset.substr(7);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = "the file '" + path + "' can not be opened";
      return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
  };
}

UiFixture::UiFixture(int viewWidth, int viewHeight, bool fonts) {
  RegisterUiComponents(factory);
  ui.SetSceneManager(&scenes);
  ui.SetAssetReader(AssetReader(TestAtlasFiles()));
  if (fonts) ui.LoadDefaultFonts();
  RenderOutput output;
  output.framebufferWidth = viewWidth;
  output.framebufferHeight = viewHeight;
  output.view = {0, 0, viewWidth, viewHeight};
  ui.SetOutput(output);
  scene = scenes.CreateScene("UiTest");
  canvas = scene->CreateObject("Canvas");
  canvas->SetLayer(Layers::NameToLayer("UI"));
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
}

GameObject* UiFixture::Box(GameObject* parent, const std::string& name, float x, float y, float w,
                           float h) {
  GameObject* o = parent->CreateChild(name);
  o->SetLayer(Layers::NameToLayer("UI"));
  auto* r = o->AddComponent<RectTransform>();
  // Anchors and pivot sit at the top left and y is negated, so callers give x and y as distances
  // right and down from the parent's top-left corner.
  r->anchorMin = r->anchorMax = {0.0f, 1.0f};
  r->pivot = {0.0f, 1.0f};
  r->anchoredPosition = {x, -y};
  r->sizeDelta = {w, h};
  return o;
}

}  // namespace gobble_test
