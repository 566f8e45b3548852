// Bakes the role icons of SpriteAtlas_NormalUI (Role_Boy ... Role_Robot) from the heroes
// themselves: the bodies and outfits tools/hero/hero_models.py writes, drawn by the game's own
// GL renderer in an offscreen window, head and chest, straight from the front, with the
// level's light.
//
// Order: the last step after tools/ui/normal_ui_atlas.py and bake_food_icons. It reads the
// atlas, drops its Role_* sprites, draws each row of the Role table at 720 x 720 pixels
// (twice, over black and over white, which gives each pixel its coverage), averages that down
// 3 x 3 to kIconSize and writes the atlas again, packed (tallest sprites first, on shelves;
// shorter sprites stack in a shelf's columns). The icons are kIconSize pixels for
// kIconUnits canvas units ("pixelsPerUnit" in the index), so an image at native size shows
// them at about their own pixels on a 1080 x 1920 screen and sharp on every smaller one.
//
// The atlas is packed anew, so the food icons may move: run tools/icons/food_cards.py after it
// (the foods in the hero's hands read their icons' rectangles into their materials).
//
// Needs a GL context (an X display, or SDL's offscreen video driver with EGL, as the tests
// use); only this tool draws, the game and its tests read the committed picture.
//
// Build and run from the repository root:
//   cmake --build --preset default --target bake_role_icons
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/default/tools/icons/bake_role_icons
// Options: --atlas DIR (the SpriteAtlas folder), --assets DIR (the asset root), --sheet FILE
// (also writes the six icons side by side over a checker, to look at).
#include "app/lib/GameApp.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "gameplay/Food.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroData.h"
#include "gameplay/HeroEatLogic.h"
#include "gameplay/HeroModel.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "presentation/CameraRigComponent.h"
#include "tools/icons/AtlasFile.h"
#include "ui/UGuiForm.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef GOBBLE_SOURCE_DIR
#define GOBBLE_SOURCE_DIR "."
#endif

namespace {

using iconatlas::ReadFile;
using iconatlas::WriteFile;

constexpr int kShot = 720;  // the square drawn: the offscreen screen's width
constexpr int kSupersample = 3;
constexpr int kIconSize = kShot / kSupersample;
constexpr float kIconUnits = 165.0f;  // the icon's native size on the canvas
// The level's light is the dusk of a sky that darkens as the hero grows; on the chooser's
// cream cards the heroes would look dull in it, so the icons are drawn a little brighter.
constexpr float kExposure = 1.3f;
constexpr int kAtlasWidth = 1024;
constexpr const char* kAtlasName = "SpriteAtlas_NormalUI";

// Fully transparent pixels take the mean colour of their visible neighbours, spreading out
// a few pixels, so that filtering at a sprite's edge blends in no black.
void Bleed(platform::Image& image) {
  for (int pass = 0; pass < 4; ++pass) {
    platform::Image next = image;
    bool changed = false;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (image.Pixel(x, y)[3] != 0) continue;
        std::array<int, 3> sum{};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            const uint8_t* n = image.Pixel(nx, ny);
            if (n[3] == 0 && (n[0] | n[1] | n[2]) == 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += n[c];
            ++count;
          }
        if (count == 0) continue;
        uint8_t* o = next.Pixel(x, y);
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[c] / count);
        changed = true;
      }
    image = std::move(next);
    if (!changed) break;
  }
}

// The same square drawn over black and over white gives each pixel's coverage (one minus how
// much of the background shows through) and its colour (what shows over black, divided by the
// coverage). Averaged kSupersample x kSupersample in premultiplied form, then straight again.
platform::Image Coverage(const platform::Image& black, const platform::Image& white, int top) {
  platform::Image out;
  out.width = out.height = kIconSize;
  out.rgba.assign(static_cast<size_t>(kIconSize * kIconSize * 4), 0);
  const float cell = static_cast<float>(kSupersample * kSupersample);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      std::array<float, 4> sum{};  // premultiplied colour and coverage
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const int px = x * kSupersample + sx;
          const int py = top + y * kSupersample + sy;
          const uint8_t* b = black.Pixel(px, py);
          const uint8_t* w = white.Pixel(px, py);
          float through = 0.0f;
          for (int c = 0; c < 3; ++c) through += static_cast<float>(w[c] - b[c]) / 255.0f;
          const float alpha = std::clamp(1.0f - through / 3.0f, 0.0f, 1.0f);
          for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(b[c]) / 255.0f;
          sum[3] += alpha;
        }
      uint8_t* o = out.Pixel(x, y);
      const float alpha = sum[3] / cell;
      o[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
      if (o[3] == 0) continue;
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<uint8_t>(
            std::lround(std::clamp(sum[c] / cell / alpha * kExposure, 0.0f, 1.0f) * 255.0f));
    }
  Bleed(out);
  return out;
}

struct Placed {
  std::string name;
  platform::Image pixels;
  std::optional<double> pixelsPerUnit;
  int x = 0;
  int y = 0;
};

// Every sprite of the atlas but the role icons, in the index's order, with its pixels per
// unit when the index gives one.
std::optional<std::vector<Placed>> KeptSprites(const std::string& folder) {
  std::optional<std::vector<iconatlas::AtlasSprite>> sprites =
      iconatlas::ReadAtlasSprites(folder, kAtlasName, "bake_role_icons");
  if (!sprites) return std::nullopt;
  std::vector<Placed> kept;
  for (iconatlas::AtlasSprite& sprite : *sprites) {
    if (sprite.name.rfind("Role_", 0) == 0) continue;
    Placed placed{std::move(sprite.name), std::move(sprite.pixels), std::nullopt};
    if (sprite.pixelsPerUnit && sprite.pixelsPerUnit->is_number())
      placed.pixelsPerUnit = sprite.pixelsPerUnit->get<double>();
    kept.push_back(std::move(placed));
  }
  return kept;
}

// Shelves of the atlas's width, tallest sprites first. A sprite at most half as tall as its
// shelf stacks in a column with others of its size, so the small ones fill beside the large.
int Pack(std::vector<Placed*>& sprites) {
  std::stable_sort(sprites.begin(), sprites.end(), [](const Placed* a, const Placed* b) {
    return a->pixels.height > b->pixels.height;
  });
  int shelfTop = 0;
  int shelfHeight = 0;
  int x = 0;
  int columnY = 0;  // the next free row in the current column, when stacking
  int columnWidth = 0;
  for (Placed* sprite : sprites) {
    const int w = sprite->pixels.width;
    const int h = sprite->pixels.height;
    // Stack under the last sprite of the column when it is the same width and fits.
    if (columnWidth == w && columnY + h <= shelfTop + shelfHeight) {
      sprite->x = x - w;
      sprite->y = columnY;
      columnY += h;
      continue;
    }
    if (shelfHeight == 0 || x + w > kAtlasWidth) {
      shelfTop += shelfHeight;
      shelfHeight = h;
      x = 0;
    }
    sprite->x = x;
    sprite->y = shelfTop;
    x += w;
    columnWidth = w;
    columnY = shelfTop + h;
  }
  return shelfTop + shelfHeight;
}

std::string Option(int argc, char** argv, std::string_view name, std::string fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return fallback;
}

// The game booted offscreen with the level up and the forms over play closed; the hero in front
// of a camera of our own that sees only it.
class Studio {
 public:
  explicit Studio(const std::string& assets) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gobble-role-icons-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    gobble::GameOptions options;
    options.dataDir = folder;
    options.assetRoot = assets;
    options.seed = 7;
    options.display = gobble::Display::Offscreen;
    options.deviceLanguage = platform::Language::English;
    game = std::make_unique<gobble::GameApp>(options);
  }
  ~Studio() {
    game.reset();
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
  }

  bool Open() {
    if (!game->Boot() || !game->CanScreenshot()) {
      std::fprintf(stderr, "bake_role_icons: no GL context (set SDL_VIDEODRIVER=offscreen)\n");
      return false;
    }
    if (!WaitForBody(0)) return false;
    game->RunFrames(60);
    for (const gobble::UIFormId id :
         {gobble::UIFormId::SceneChangeForm, gobble::UIFormId::GameMainForm,
          gobble::UIFormId::TipForm, gobble::UIFormId::TutorialsForm,
          gobble::UIFormId::CreatePlayerForm}) {
      if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id)) form->Close(true);
    }
    game->RunFrames(2);
    return true;
  }

  std::optional<platform::Image> Shoot(int32_t role) {
    gobble::Hero* hero = Hero();
    if (hero == nullptr || hero->GetData() == nullptr) return std::nullopt;
    if (hero->GetData()->skinId != role) {
      const int previous = hero->GetData()->modelEntity;
      hero->RecreateModel(role);
      if (!WaitForBody(previous)) return std::nullopt;
    }
    if (!WaitForRest()) return std::nullopt;
    gobble::HeroModel* model = Model();
    if (model == nullptr || model->topPoint.Get() == nullptr) return std::nullopt;

    // What the picture shows: the model without the food in its hands.
    platform::GameObject& body = *model->Owner();
    for (const int id : {model->LeftFoodEntityId(), model->RightFoodEntityId()}) {
      platform::EntityLogic* food = id != 0 ? gobble::GameEntry::Entity()->GetEntity(id) : nullptr;
      if (food != nullptr) food->CachedObject().SetActive(false);
    }
    // The body moves to a layer no scene uses while it is drawn, so that the camera sees it
    // alone (the level's scenery shares its layer).
    std::vector<platform::MeshRenderer*> renderers;
    body.GetComponentsInChildren(renderers);
    std::vector<std::pair<platform::ObjectHandle, int>> layers;
    for (const platform::MeshRenderer* renderer : renderers) {
      platform::GameObject* owner = renderer->Owner();
      layers.emplace_back(owner->Handle(), owner->Layer());
      owner->SetLayer(kStudioLayer);
    }

    // Head and chest: from above the top point (hats, hair knots and antennas rise past it)
    // down to the middle of the body,
    // square, straight from the front (the game's camera direction, level).
    const glm::vec3 feet = body.GetTransform().Position();
    const glm::vec3 top = model->topPoint.Get()->GetTransform().Position();
    const float height = top.y - feet.y;
    const float upper = top.y + height * 0.21f;
    const float lower = top.y - height * 0.47f;
    const glm::vec3 centre(feet.x, (upper + lower) * 0.5f, feet.z);
    const gobble::CameraRigComponent* rig = gobble::GameEntry::CameraRig();
    glm::vec3 forward(0.0f, 0.0f, -1.0f);
    if (rig != nullptr && rig->MainCamera() != nullptr)
      forward = rig->MainCamera()->ViewCamera().Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, -1);
    const float yaw = std::atan2(forward.x, forward.z);

    std::vector<platform::CameraComponent*> cameras;
    for (size_t i = 0; i < game->Scenes().SceneCount(); ++i)
      if (platform::Scene* scene = game->Scenes().SceneAt(i)) scene->GetComponents(cameras);
    game->Scenes().Persistent().GetComponents(cameras);
    std::vector<platform::CameraComponent*> silenced;
    for (platform::CameraComponent* camera : cameras)
      if (camera->Enabled()) {
        camera->SetEnabled(false);
        silenced.push_back(camera);
      }
    platform::GameObject* object = body.GetScene()->CreateObject("RoleIconCamera");
    platform::CameraComponent* camera = object->AddComponent<platform::CameraComponent>();
    platform::Camera& lens = camera->Lens();
    lens.orthographic = true;
    // The square is the screen's width; the screen is taller, so the lens sees more above and
    // below, which the crop leaves out.
    const float screenRatio = static_cast<float>(kScreenHeight) / static_cast<float>(kShot);
    lens.orthographicSize = (upper - lower) * 0.5f * screenRatio;
    lens.nearClip = 0.05f;
    lens.farClip = height * 20.0f;
    lens.cullingMask = platform::Layers::Mask(kStudioLayer);
    lens.clearFlags = platform::CameraClearFlags::SolidColor;
    lens.depth = 100.0f;
    object->GetTransform().SetPosition(centre - forward * height * 6.0f);
    object->GetTransform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));

    const auto shot = [&](const glm::vec4& background) -> std::optional<platform::Image> {
      lens.backgroundColor = background;
      game->RunFrame();
      platform::Image image;
      if (!game->ReadPixels(image) || image.width != kShot || image.height != kScreenHeight)
        return std::nullopt;
      return image;
    };
    // Time stands still between the two pictures, so both show the same pose.
    platform::Time& time = game->Loop().GetTime();
    const float scale = time.TimeScale();
    time.SetTimeScale(0.0f);
    const std::optional<platform::Image> black = shot({0.0f, 0.0f, 0.0f, 1.0f});
    const std::optional<platform::Image> white = shot({1.0f, 1.0f, 1.0f, 1.0f});
    time.SetTimeScale(scale);

    object->Destroy();
    for (platform::CameraComponent* c : silenced) c->SetEnabled(true);
    for (const auto& [handle, layer] : layers)
      if (platform::GameObject* owner = handle.Get()) owner->SetLayer(layer);
    for (const int id : {model->LeftFoodEntityId(), model->RightFoodEntityId()}) {
      platform::EntityLogic* food = id != 0 ? gobble::GameEntry::Entity()->GetEntity(id) : nullptr;
      if (food != nullptr) food->CachedObject().SetActive(true);
    }
    if (!black || !white) return std::nullopt;
    return Coverage(*black, *white, (kScreenHeight - kShot) / 2);
  }

 private:
  static constexpr int kScreenHeight = 1280;
  static constexpr int kStudioLayer = 31;  // named by no scene

  gobble::Hero* Hero() const {
    const gobble::GameComponent* state = gobble::GameEntry::Game();
    return state != nullptr ? state->GetHero() : nullptr;
  }
  gobble::HeroModel* Model() const {
    gobble::Hero* hero = Hero();
    return hero != nullptr ? hero->GetHeroModel() : nullptr;
  }
  bool WaitForBody(int previous) {
    for (int i = 0; i < 600; ++i) {
      const gobble::Hero* hero = Hero();
      if (hero != nullptr && hero->GetData() != nullptr && Model() != nullptr &&
          Model()->RightFood() != nullptr && hero->GetData()->modelEntity != previous)
        return true;
      game->RunFrame();
    }
    std::fprintf(stderr, "bake_role_icons: the hero's body did not show\n");
    return false;
  }
  // Between two bites: both hands free and the face's closed mouth showing, a few frames on.
  bool WaitForRest() {
    int still = 0;
    for (int i = 0; i < 900; ++i) {
      const gobble::Hero* hero = Hero();
      const gobble::HeroEatLogic* eating =
          hero != nullptr && hero->GetData() != nullptr ? hero->GetData()->eatLogic.get() : nullptr;
      gobble::HeroModel* model = Model();
      platform::MeshRenderer* body = model != nullptr ? model->Body() : nullptr;
      platform::Material* face = body != nullptr ? body->MaterialInstance(2) : nullptr;
      const bool rest = eating != nullptr && eating->IsRightHandFree() &&
                        eating->IsLeftHandFree() && face != nullptr &&
                        face->MainTextureOffset().x < 0.25f;
      still = rest ? still + 1 : 0;
      if (still >= 8) return true;
      game->RunFrame();
    }
    std::fprintf(stderr, "bake_role_icons: the hero never rested between bites\n");
    return false;
  }

  std::string folder;
  std::unique_ptr<gobble::GameApp> game;
};

// The icons side by side over a grey checker, to look at.
platform::Image Sheet(const std::vector<Placed>& icons) {
  platform::Image sheet;
  sheet.width = kIconSize * static_cast<int>(icons.size());
  sheet.height = kIconSize;
  sheet.rgba.resize(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      const float ground = ((x / 16 + y / 16) % 2 == 0) ? 0.8f : 0.6f;
      const platform::Image& icon = icons[static_cast<size_t>(x / kIconSize)].pixels;
      const uint8_t* p = icon.Pixel(x % kIconSize, y);
      const float a = p[3] / 255.0f;
      uint8_t* o = sheet.Pixel(x, y);
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<uint8_t>(std::lround((p[c] / 255.0f * a + ground * (1 - a)) * 255));
      o[3] = 255;
    }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = GOBBLE_SOURCE_DIR;
  const std::string folder =
      Option(argc, argv, "--atlas", root + "/assets/GameMain/Resources_Release/SpriteAtlas");
  const std::string assets = Option(argc, argv, "--assets", root + "/assets");
  const std::string sheetPath = Option(argc, argv, "--sheet", "");
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::optional<std::vector<Placed>> kept = KeptSprites(folder);
  if (!kept) return 1;

  std::vector<Placed> icons;
  {
    Studio studio(assets);
    if (!studio.Open()) return 1;
    const gobble::RoleComponent* roles = gobble::GameEntry::Role();
    if (roles == nullptr || roles->GetAllCount() == 0) {
      std::fprintf(stderr, "bake_role_icons: the Role table is empty\n");
      return 1;
    }
    for (int32_t id = 1; id <= roles->GetAllCount(); ++id) {
      const std::string name = roles->GetIcon(id);
      std::optional<platform::Image> icon = studio.Shoot(id);
      if (!icon) {
        std::fprintf(stderr, "bake_role_icons: role %d (%s) could not be drawn\n", id,
                     name.c_str());
        return 1;
      }
      icons.push_back({name, std::move(*icon), kIconSize / kIconUnits});
    }
  }

  std::vector<Placed*> all;
  for (Placed& icon : icons) all.push_back(&icon);
  for (Placed& sprite : *kept) all.push_back(&sprite);
  const int height = Pack(all);
  platform::Image atlas;
  atlas.width = kAtlasWidth;
  atlas.height = height;
  atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(height) * 4, 0);
  nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
  nlohmann::ordered_json units = nlohmann::ordered_json::object();
  // The index lists the kept sprites first, in their old order, then the role icons.
  for (const std::vector<Placed>* group : {&*kept, &icons}) {
    for (const Placed& sprite : *group) {
      for (int row = 0; row < sprite.pixels.height; ++row)
        std::copy_n(sprite.pixels.Pixel(0, row), static_cast<size_t>(sprite.pixels.width) * 4,
                    atlas.Pixel(sprite.x, sprite.y + row));
      sprites[sprite.name] = {sprite.x, sprite.y, sprite.pixels.width, sprite.pixels.height};
      if (sprite.pixelsPerUnit) units[sprite.name] = *sprite.pixelsPerUnit;
    }
  }
  const std::string imageName = std::string(kAtlasName) + ".png";
  const nlohmann::ordered_json index = {
      {"image", imageName}, {"sprites", sprites}, {"pixelsPerUnit", units}};
  const std::string png = platform::PngCodec::Encode(atlas, false);
  if (png.empty() || !WriteFile(folder + "/" + imageName, png) ||
      !WriteFile(folder + "/" + kAtlasName + ".atlas.json", index.dump(1) + "\n")) {
    std::fprintf(stderr, "bake_role_icons: can not write the atlas into '%s'\n", folder.c_str());
    return 1;
  }
  if (!sheetPath.empty() && !WriteFile(sheetPath, platform::PngCodec::Encode(Sheet(icons), true)))
    std::fprintf(stderr, "bake_role_icons: can not write '%s'\n", sheetPath.c_str());
  std::printf("%s/%s: %zu role icons of %d px drawn from the heroes, %zu sprites kept, %d x %d\n",
              folder.c_str(), imageName.c_str(), icons.size(), kIconSize, kept->size(), atlas.width,
              atlas.height);
  return 0;
}
