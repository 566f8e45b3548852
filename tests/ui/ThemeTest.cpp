// Sprites, materials, themes and the world-to-canvas helpers: the sprite atlas and material
// services over a resource loader whose files live in memory, the sky copy and the camera
// picture components on a bare scene, and the themes and the shipped atlas in the whole game.
#include "../game/GameTestSupport.h"
#include "contest/LevelSceneComponent.h"
#include "core/CopySkyboxMat.h"
#include "core/GameEntry.h"
#include "core/SetRawImageTexture.h"
#include "core/UIExtension.h"
#include "core/datatable/DRFood.h"
#include "core/datatable/DRRole.h"
#include "core/utility/StringExtension.h"
#include "core/utility/VectorExtension.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/SpriteAtlasLibrary.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiSystem.h"
#include "presentation/entity/Decorations.h"
#include "presentation/entity/EntityExtension.h"
#include "ui/MaterialComponent.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/ThemeComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::SpriteAtlasType;
using platform::ComponentHandle;

// Put drops the leading "Assets/" and stores the rest under "/mem/". The index names its picture
// by bare file name, and the tests store that picture in the same folder.
constexpr const char* kAtlasIndex =
    "Assets/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.atlas.json";
constexpr const char* kAtlasImage = "Assets/GameMain/Resources_Release/SpriteAtlas/Atlas.png";
// The two rectangles read as x, y, width, height and lie side by side in the 64 by 32 picture that
// PutAtlas stores: coin fills the left half, bar the upper or lower part of the right half. A
// change to one of them has to stay within that picture.
constexpr const char* kGoodIndex =
    R"({"image": "Atlas.png", "sprites": {"coin": [0, 0, 32, 32], "bar": [32, 0, 32, 16]}})";
constexpr const char* kMaterial = "Assets/GameMain/Resources_Release/Materials/Red.mat.json";
constexpr const char* kTexture = "Assets/GameMain/Textures/Red.png";

// Encodes a real PNG in memory, so the loader's own decoding is exercised. Each byte is 200, alpha
// included, so the pixels are visible everywhere.
std::string Png(int width, int height) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width * height * 4), 200);
  return platform::PngCodec::Encode(image, false);
}

// Compares the whole line, not a part of it, and counts everything captured so far. The tests rely
// on the running total: a second failure is seen as 2, not as a fresh 1.
int Logged(platform::LogLevel level, std::string_view text) {
  int n = 0;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == level && line.text == text) ++n;
  return n;
}

// Counts errors whatever their text, so an expectation of 0 also catches failures a test did not
// think of.
int Errors() {
  int n = 0;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == platform::LogLevel::Error) ++n;
  return n;
}

// A frame loop and a scene over a registry holding an in-memory resource loader and the
// sprite atlas and material services, reached through GameEntry as the game reaches them.
class ThemeFixture : public ::testing::Test {
 protected:
  // The order matters: capture starts first so that messages from the set-up are counted too, the
  // three services are in the registry before GameEntry is handed it, and StartAll comes once
  // GameEntry can be used.
  void SetUp() override {
    platform::Log::StartCapture();
    loop.MakeCurrent();
    loader = &registry.Add<platform::ResourceLoader>();
    loader->SetAssetRoot("/mem");
    // Both callbacks look in the files map at the moment of the call, so a test can add or replace
    // a file between two requests. A path that is not in the map fails with a reason, as a missing
    // file on disk would.
    loader->SetFileAccess({[this](const std::string& path, std::string& out, std::string& why) {
                             auto it = files.find(path);
                             if (it == files.end()) {
                               why = "no such file";
                               return false;
                             }
                             out = it->second;
                             return true;
                           },
                           [this](const std::string& path) { return files.count(path) != 0; }});
    sprites = &registry.Add<gobble::SpriteAtlasComponent>();
    materials = &registry.Add<gobble::MaterialComponent>();
    gobble::GameEntry::InitBuiltinComponents(registry);
    gobble::GameEntry::InitCustomComponents(registry);
    registry.StartAll();
    // The services get their update from the frame loop. Without this hook Frames would run the
    // loop but the registry's components would never be updated.
    loop.Hooks().update = [this](float elapsed, float realElapsed) {
      registry.UpdateAll(elapsed, realElapsed);
    };
  }
  // Takes things down from the outside in: the loop stops first, then the scene clears what was
  // destroyed, and the services shut down while GameEntry can still reach them. The registry is
  // emptied last, and the raw service pointers must not be used after that.
  void TearDown() override {
    loop.Shutdown();
    scenes.EndOfFrame();
    registry.ShutdownAll();
    gobble::GameEntry::Clear();
    registry.Clear();
    platform::Log::StopCapture();
  }

  // Seven is the length of "Assets/", so "Assets/GameMain/Textures/Red.png" is stored as
  // "/mem/GameMain/Textures/Red.png", below the root given to the loader. The name must start with
  // that prefix; a name shorter than seven characters throws. Putting the same asset again
  // replaces its bytes.
  void Put(const std::string& asset, const std::string& bytes) {
    files["/mem/" + asset.substr(7)] = bytes;
  }
  void PutAtlas() {
    Put(kAtlasIndex, kGoodIndex);
    Put(kAtlasImage, Png(64, 32));
  }
  // Each step is a fixed 1/60 s, so 15 frames are a quarter of a second whatever the machine's
  // speed. The scene's end of frame is run by hand after each step, because this fixture drives
  // the loop without the whole game around it.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      loop.RunFrame(1.0 / 60.0);
      scenes.EndOfFrame();
    }
  }
  // The object gets a RectTransform as well, since the native size test reads and changes the size
  // of the image's own object.
  platform::UiImage* NewImage(const std::string& name) {
    platform::GameObject* object = scenes.Persistent().CreateObject(name);
    object->AddComponent<platform::RectTransform>();
    return object->AddComponent<platform::UiImage>();
  }
  // Gives a readable word instead of following a null pointer, so a missing sprite shows up as a
  // failed comparison and not as a crash.
  static std::string SpriteName(const platform::UiImage* image) {
    return image != nullptr && image->HasSprite() ? image->GetSprite()->name : "<none>";
  }

  platform::FrameLoop loop;
  platform::SceneManager scenes;
  platform::ComponentRegistry registry;
  // These three point into the registry, which owns the services. They are set in SetUp and hold
  // until TearDown clears the registry.
  platform::ResourceLoader* loader = nullptr;
  gobble::SpriteAtlasComponent* sprites = nullptr;
  gobble::MaterialComponent* materials = nullptr;
  // File contents by full path, "/mem/" included.
  std::map<std::string, std::string> files;
};

// ---------------------------------------------------------------------------------------------
// Sprites

TEST_F(ThemeFixture, IconsSetBeforeTheAtlasArrivesEachGetTheirSprite) {
  PutAtlas();
  platform::UiImage* coin = NewImage("Coin");
  platform::UiImage* bar = NewImage("Bar");
  // Both requests are made before any frame runs, so the second one arrives while the atlas is
  // still on its way. Each must be remembered with its own image and sprite name.
  sprites->SetSprite(ComponentHandle<platform::UiImage>(coin), "coin");
  sprites->SetSprite(ComponentHandle<platform::UiImage>(bar), "bar");
  EXPECT_FALSE(coin->HasSprite());
  EXPECT_FALSE(sprites->HasAtlas(SpriteAtlasType::NormalUI));
  Frames(3);  // the index, then the picture it names
  EXPECT_EQ(SpriteName(coin), "coin");
  EXPECT_EQ(SpriteName(bar), "bar");
  // The size is the width and height from the index, 32 by 16, not the size of the whole picture.
  EXPECT_EQ(bar->GetSprite()->size, glm::vec2(32.0f, 16.0f));
  ASSERT_NE(sprites->GetAtlas(SpriteAtlasType::NormalUI), nullptr);

  // With the atlas stored, a request is served at once.
  sprites->SetSprite(ComponentHandle<platform::UiImage>(bar), "coin");
  // No frame runs between the request and this check, which is what shows that a stored atlas is
  // used within the call itself.
  EXPECT_EQ(SpriteName(bar), "coin");
  EXPECT_EQ(loader->LoadingAssetCount(), 0u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ThemeFixture, ASpriteTheAtlasLacksClearsTheImageAndIsAnErrorWhenAskedAgain) {
  PutAtlas();
  platform::UiImage* icon = NewImage("Icon");
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "coin");
  Frames(3);
  ASSERT_EQ(SpriteName(icon), "coin");

  // The first miss takes the sprite away and logs nothing. Only the second request, made when the
  // image is already without a sprite, logs the error, whose text means "atlas error".
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "nothing");
  EXPECT_FALSE(icon->HasSprite());
  EXPECT_EQ(Logged(platform::LogLevel::Error, "图集错误"), 0);
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "nothing");
  EXPECT_EQ(Logged(platform::LogLevel::Error, "图集错误"), 1);
  // Known names are still served.
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "bar");
  EXPECT_EQ(SpriteName(icon), "bar");
}

TEST_F(ThemeFixture, AnAtlasThatIsNoAtlasIsStoredAsMissingAndAMissingFileIsTriedAgain) {
  platform::UiImage* icon = NewImage("Icon");
  auto held = std::make_shared<platform::Sprite>();
  held->name = "held";
  icon->SetSprite(held);

  // No file: an Error, nothing stored, the image keeps its sprite.
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "coin");
  Frames(2);
  EXPECT_FALSE(sprites->HasAtlas(SpriteAtlasType::NormalUI));
  EXPECT_EQ(SpriteName(icon), "held");
  // Counts all errors, because the message for a missing file is not the atlas error that the
  // later steps look for.
  EXPECT_EQ(Errors(), 1);

  // A file that is no atlas: stored as missing; every later request says so and loads nothing.
  Put(kAtlasIndex, R"({"sprites": {}})");
  // The failed load stored nothing, so this same request starts a new load and now finds the file.
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "coin");
  Frames(2);
  // HasAtlas tells that an outcome is stored, not that the atlas is usable: here it is true while
  // GetAtlas gives null. Code that wants sprites has to check the pointer.
  EXPECT_TRUE(sprites->HasAtlas(SpriteAtlasType::NormalUI));
  EXPECT_EQ(sprites->GetAtlas(SpriteAtlasType::NormalUI), nullptr);
  EXPECT_EQ(SpriteName(icon), "held");
  EXPECT_EQ(Logged(platform::LogLevel::Error, "图集错误"), 1);
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "coin");
  // Checked without running a frame: the stored failure answers at once, and the total goes from 1
  // to 2.
  EXPECT_EQ(Logged(platform::LogLevel::Error, "图集错误"), 2);
  EXPECT_EQ(loader->LoadingAssetCount(), 0u);
  EXPECT_EQ(SpriteName(icon), "held");
}

TEST_F(ThemeFixture, AnImageGoneBeforeTheAtlasArrivesIsSkipped) {
  PutAtlas();
  platform::UiImage* icon = NewImage("Icon");
  sprites->SetSprite(ComponentHandle<platform::UiImage>(icon), "coin");
  // The service holds a handle, not a bare pointer, so it can notice that the image has gone. The
  // icon pointer must not be used after this.
  icon->Owner()->Destroy();
  Frames(3);
  // Losing the only image that asked does not stop the load; the atlas is stored for later
  // requests.
  EXPECT_NE(sprites->GetAtlas(SpriteAtlasType::NormalUI), nullptr);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ThemeFixture, OnlyTheFirstPreloadLoadsAndLateRequestsGetTheAtlasByItsTag) {
  PutAtlas();
  // The callbacks count through references to these locals. The number of calls matters as well as
  // the atlas handed over: a request that is served must leave the queue and not be answered again
  // in the next frame.
  int served = 0;
  int otherServed = 0;
  sprites->RequestAtlas("SpriteAtlas_NormalUI", [&](std::shared_ptr<platform::SpriteAtlas> a) {
    EXPECT_EQ(a, sprites->GetAtlas(SpriteAtlasType::NormalUI));
    ++served;
  });
  // No atlas goes by this tag, so the request stays queued throughout. It is the 1 in the pending
  // count below.
  sprites->RequestAtlas("Other", [&](std::shared_ptr<platform::SpriteAtlas>) { ++otherServed; });
  Frames(2);
  EXPECT_EQ(served, 0);  // nothing stored yet: retried each frame

  EXPECT_FALSE(sprites->IsLoadDefaultSpriteAtlas());
  sprites->PreloadDefaultSpriteAtlas();
  sprites->PreloadDefaultSpriteAtlas();
  // The flag turns true with the call and not with the atlas's arrival, since no frame has run
  // yet. The second call therefore starts nothing, and one asset is loading.
  EXPECT_TRUE(sprites->IsLoadDefaultSpriteAtlas());
  EXPECT_EQ(loader->LoadingAssetCount(), 1u);
  Frames(3);
  EXPECT_NE(sprites->GetAtlas(SpriteAtlasType::NormalUI), nullptr);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(otherServed, 0);
  EXPECT_EQ(sprites->PendingAtlasRequestCount(), 1u);

  // An inactive component answers nothing.
  sprites->SetActive(false);
  sprites->RequestAtlas("SpriteAtlas_NormalUI",
                        [&](std::shared_ptr<platform::SpriteAtlas>) { ++served; });
  // Two frames pass without an answer, but the request is not lost: it stays queued and is served
  // in the first frame after the component is active again, taking the count from 1 to 2.
  Frames(2);
  EXPECT_EQ(served, 1);
  sprites->SetActive(true);
  Frames(1);
  EXPECT_EQ(served, 2);
}

TEST_F(ThemeFixture, NativeSizeWaitsAtMostOneHundredChecksForTheSprite) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = "late";
  sprite->size = glm::vec2(48.0f, 20.0f);
  // The frame number counts from 0, so 98 sets the sprite just before the 99th frame runs. A value
  // of 0 sets it before the wait begins, and -1 never matches.
  struct Case {
    int spriteAfterFrames;  // -1: never
    bool success;
    int framesToFinish;
  };
  // The first check is at once, then one a frame: check 100 is 99 frames later, so a sprite
  // that comes in the 99th frame still counts.
  for (const Case& c : std::vector<Case>{{0, true, 0}, {98, true, 99}, {-1, false, 99}}) {
    SCOPED_TRACE(c.spriteAfterFrames);
    platform::UiImage* image = NewImage("Sized");
    auto* rect = image->Owner()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // A starting size unlike the sprite's 48 by 20 shows whether the size was changed; when the
    // wait fails it must still be 10 by 10.
    rect->sizeDelta = glm::vec2(10.0f);
    if (c.spriteAfterFrames == 0) image->SetSprite(sprite);
    const ComponentHandle<platform::UiImage> handle(image);
    // The wait is started twice over the same image: once on its own, to count its frames and read
    // its result, and once inside SetNativeSize, to see what is done with that result.
    platform::Task<bool> check = gobble::SpriteAtlasComponent::IsLoadSpriteSuccess(handle);
    platform::Task<> sized = gobble::SpriteAtlasComponent::SetNativeSize(handle);
    int frames = 0;
    // The limit of 150 keeps a wait that never ends from hanging the test. It lies well above 99,
    // so a wait that runs too long still shows up as a wrong frame count.
    while (!check.IsDone() && frames < 150) {
      if (frames == c.spriteAfterFrames) image->SetSprite(sprite);
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToFinish);
    const bool* success = check.Result();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(*success, c.success);
    // One more frame lets the second task finish too, as it may end after the bare check does.
    Frames(1);
    EXPECT_TRUE(sized.IsCompleted());
    EXPECT_EQ(rect->sizeDelta, c.success ? sprite->size : glm::vec2(10.0f));
    image->Owner()->Destroy();
    Frames(1);
  }
}

// ---------------------------------------------------------------------------------------------
// Materials

platform::MeshRenderer* NewRenderer(platform::SceneManager& scenes, const std::string& name) {
  // A new renderer has no material in slot 0, so a non-null one there must come from the service.
  return scenes.Persistent().CreateObject(name)->AddComponent<platform::MeshRenderer>();
}

TEST_F(ThemeFixture, AMaterialLoadsOnceAndEveryRendererSharesIt) {
  Put(kMaterial,
      std::string(R"({"shader": "Unlit", "color": [1, 0, 0], "texture": ")") + kTexture + "\"}");
  Put(kTexture, Png(4, 2));
  platform::MeshRenderer* first = NewRenderer(scenes, "First");
  platform::MeshRenderer* second = NewRenderer(scenes, "Second");
  // The first request starts the load and moves the state to Loading; the second finds that state
  // and waits for the same load, which is why only one asset is loading.
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(first));
  EXPECT_EQ(materials->GetLoadState("Red"), gobble::LoadState::Loading);
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(second));
  EXPECT_EQ(loader->LoadingAssetCount(), 1u);
  // Leaves time for two steps, the material file and then the texture it names.
  Frames(4);
  EXPECT_EQ(materials->GetLoadState("Red"), gobble::LoadState::LoadComplete);
  const std::shared_ptr<platform::Material> red = materials->GetMaterial("Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Shader(), platform::ShaderKind::Unlit);
  // The file gives three numbers; alpha is filled in as 1.
  EXPECT_EQ(red->Color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  ASSERT_NE(red->MainTexture(), nullptr);
  EXPECT_FALSE(red->MainTexture()->IsPlaceholder());
  EXPECT_EQ(red->MainTexture()->Width(), 4);
  // Compares pointers: both renderers hold the very same material, so a change made to it would
  // show on each of them.
  EXPECT_EQ(first->SharedMaterial(0), red);
  EXPECT_EQ(second->SharedMaterial(0), red);

  platform::MeshRenderer* third = NewRenderer(scenes, "Third");
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(third));
  EXPECT_EQ(third->SharedMaterial(0), red);  // at once, from the store
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ThemeFixture, ABrokenMaterialIsStoredAsMissingAndRenderersKeepWhatTheyHad) {
  Put(kMaterial, "{ not json");
  platform::MeshRenderer* renderer = NewRenderer(scenes, "R");
  // A material of its own in the slot makes "kept" checkable by identity.
  auto kept = std::make_shared<platform::Material>();
  renderer->SetSharedMaterial(0, kept);
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(renderer));
  Frames(2);
  // LoadComplete means that the load has ended, not that it gave a material. GetMaterial can still
  // be null, as it is here.
  EXPECT_EQ(materials->GetLoadState("Red"), gobble::LoadState::LoadComplete);
  EXPECT_EQ(materials->GetMaterial("Red"), nullptr);
  EXPECT_EQ(renderer->SharedMaterial(0), kept);
  // The text means "material error". It is logged once for the renderer that waited, then once
  // more by the next request, which is answered from the stored failure without a frame.
  EXPECT_EQ(Logged(platform::LogLevel::Error, "材质球错误"), 1);
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(renderer));
  EXPECT_EQ(Logged(platform::LogLevel::Error, "材质球错误"), 2);
  EXPECT_EQ(renderer->SharedMaterial(0), kept);
}

TEST_F(ThemeFixture, AMaterialThatCannotLoadKeepsItsWaitersWaiting) {
  platform::MeshRenderer* first = NewRenderer(scenes, "First");
  platform::MeshRenderer* waiter = NewRenderer(scenes, "Waiter");
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(first));
  materials->SetMaterial("Red", ComponentHandle<platform::MeshRenderer>(waiter));
  Frames(5);
  // Unlike a file that was read but is broken, a file that could not be read leaves the state at
  // Loading, so the waiter gets neither a material nor an error of its own.
  EXPECT_EQ(materials->GetLoadState("Red"), gobble::LoadState::Loading);
  // Looks for the file name within the message, so the rest of the loader's wording is free to
  // change.
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Error, "Red.mat.json"));
  EXPECT_EQ(first->SharedMaterial(0), nullptr);
  EXPECT_EQ(waiter->SharedMaterial(0), nullptr);
  // The waiter's renderer going ends its wait quietly.
  waiter->Owner()->Destroy();
  Frames(2);
  EXPECT_EQ(Logged(platform::LogLevel::Error, "材质球错误"), 0);
}

// ---------------------------------------------------------------------------------------------
// Canvas helpers and the sky and camera components

TEST_F(ThemeFixture, World2UIPutsWhatTheCameraSeesWhereTheCanvasShowsIt) {
  // A camera 10 units before the origin looking at it: the edges of its 60 degree view are
  // tan(30) x 10 units off the axis at the origin.
  platform::Camera camera;
  camera.position = glm::vec3(0.0f, 0.0f, -10.0f);
  // About 5.77 units, half the height of the view at the origin. It relies on the camera's default
  // field of view, which the test does not set.
  const float edge = std::tan(glm::radians(30.0f)) * 10.0f;
  platform::RectTransform* shifted =
      scenes.Persistent().CreateObject("Canvas")->AddComponent<platform::RectTransform>();
  // A canvas of 720 by 1280 whose left edge is at 100 instead of 0, so the centre is expected at
  // 100 + 360 = 460.
  shifted->SetLastRect({{100.0f, 0.0f}, {820.0f, 1280.0f}});
  struct Case {
    const char* what;
    glm::vec3 world;
    platform::PixelRect view;
    glm::vec4 viewportRect;
    const platform::RectTransform* canvas;
    glm::vec2 expected;
  };
  const glm::vec4 full(0.0f, 0.0f, 1.0f, 1.0f);
  // The canvas stays 1280 high and its width follows the shape of the view: 1440 by 2560 pixels
  // still give 720 by 1280, while 1440 by 1280 give a canvas 1440 wide with its centre at 720.
  // Half the view's width is the edge times 720/1280, about 3.25 units. The letterbox offset of
  // 200 does not count. The right half viewport has its centre at 0.5 + 0.25 = 0.75 of the width,
  // which is 540.
  const std::vector<Case> cases = {
      {"centre", {0, 0, 0}, {0, 0, 720, 1280}, full, nullptr, {360, 640}},
      {"top edge", {0, edge, 0}, {0, 0, 720, 1280}, full, nullptr, {360, 1280}},
      {"right edge", {edge * 720.0f / 1280.0f, 0, 0}, {0, 0, 720, 1280}, full, nullptr, {720, 640}},
      {"twice the pixels", {0, edge, 0}, {0, 0, 1440, 2560}, full, nullptr, {360, 1280}},
      {"a wider view widens the canvas", {0, 0, 0}, {0, 0, 1440, 1280}, full, nullptr, {720, 640}},
      {"a letterboxed view", {0, 0, 0}, {200, 0, 720, 1280}, full, nullptr, {360, 640}},
      {"right half viewport",
       {0, 0, 0},
       {0, 0, 720, 1280},
       {0.5f, 0, 0.5f, 1},
       nullptr,
       {540, 640}},
      {"a laid-out canvas", {0, 0, 0}, {0, 0, 720, 1280}, full, shifted, {460, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera.viewportRect = c.viewportRect;
    const glm::vec3 p = gobble::VectorExtension::World2UI(c.world, camera, c.canvas, c.view);
    EXPECT_NEAR(p.x, c.expected.x, 0.05f);
    EXPECT_NEAR(p.y, c.expected.y, 0.05f);
    // The depth is dropped, so z is exactly 0 and needs no tolerance.
    EXPECT_EQ(p.z, 0.0f);
  }
}

TEST_F(ThemeFixture, SmoothValueGlidesAFillToItsValueAndStopsWhenTheSliderGoes) {
  platform::UiImage* slider = NewImage("Slider");
  slider->fillAmount = 0.0f;
  platform::CancellationSource cancel;
  gobble::UIExtension::SmoothValue(cancel.Token(), ComponentHandle<platform::UiImage>(slider), 1.0f,
                                   0.5f)
      .Forget();
  // 15 frames are 0.25 s, half of the 0.5 s glide. One frame moves the fill by about 0.033, so the
  // tolerance of 0.04 allows for being one frame off.
  Frames(15);
  EXPECT_NEAR(slider->fillAmount, 0.5f, 0.04f);
  // 31 frames in all are just over the half second. The fill must end on the value itself, not
  // merely near it.
  Frames(16);
  EXPECT_FLOAT_EQ(slider->fillAmount, 1.0f);

  platform::Task<> glide = gobble::UIExtension::SmoothValue(
      cancel.Restart(), ComponentHandle<platform::UiImage>(slider), 0.0f, 1.0f);
  // Five frames into a glide of 60, the fill has left 1 but is far from 0, so the slider goes
  // while the task is still running.
  Frames(5);
  EXPECT_LT(slider->fillAmount, 1.0f);
  slider->Owner()->Destroy();
  Frames(2);
  // Only the task is looked at here, since the slider no longer exists. A glide that did not
  // notice this would go on writing to a destroyed image.
  EXPECT_TRUE(glide.IsDone());
}

TEST_F(ThemeFixture, CopySkyboxMatGivesTheSceneItsOwnSkyTenFramesAfterItStarts) {
  // The bottom colour comes first and the top colour second, as the check on the top colour
  // further down shows.
  const auto shared = platform::SkyMaterial::Create(glm::vec4(0.1f, 0.2f, 0.3f, 1.0f),
                                                    glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
  platform::GameObject* root = scenes.Persistent().CreateObject("Look");
  auto* settings = root->AddComponent<platform::RenderSettings>();
  settings->SetSkybox(shared);
  platform::GameObject* holder = scenes.Persistent().CreateObject("Sky");
  holder->AddComponent<gobble::CopySkyboxMat>();
  // Nine frames leave the shared sky in place and the tenth replaces it, which pins the delay from
  // both sides.
  Frames(9);
  EXPECT_EQ(settings->Skybox(), shared);
  Frames(1);
  const std::shared_ptr<platform::Material> own = settings->Skybox();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Shader(), platform::ShaderKind::Sky);
  EXPECT_EQ(platform::SkyMaterial::Bottom(*own), platform::SkyMaterial::Bottom(*shared));
  EXPECT_EQ(platform::SkyMaterial::Top(*own), platform::SkyMaterial::Top(*shared));
  // Changing the copy must not reach the shared material. Copying the pointer alone, or sharing
  // the colours behind it, would fail here.
  own->SetColor(platform::SkyMaterial::kTopColor, glm::vec4(1.0f));
  EXPECT_EQ(platform::SkyMaterial::Top(*shared), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));

  // It copies once: turning it off and on again changes nothing.
  holder->SetActive(false);
  holder->SetActive(true);
  // Twelve frames are more than the ten the copy takes, so a second copy would have replaced the
  // first by now.
  Frames(12);
  EXPECT_EQ(settings->Skybox(), own);
}

TEST_F(ThemeFixture, SetRawImageTextureShowsTheCameraInARenderTextureOfItsSize) {
  struct Case {
    glm::vec2 size;
    int width;
    int height;
    bool withCamera;
  };
  // Sizes lose their fraction and their sign: 200.7 by 120.2 gives 200 by 120, and -64.9 gives 64.
  // The last case has no camera, and the texture is still made and shown.
  for (const Case& c : std::vector<Case>{{{200.7f, 120.2f}, 200, 120, true},
                                         {{-64.9f, 32.0f}, 64, 32, true},
                                         {{300.0f, 100.0f}, 300, 100, false}}) {
    SCOPED_TRACE(c.width);
    platform::GameObject* cameraObject = scenes.Persistent().CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<platform::CameraComponent>();
    platform::GameObject* picture = scenes.Persistent().CreateObject("Picture");
    // The object stays inactive while it is put together, so the setter does its work only when
    // the size, the image and the camera are all there.
    picture->SetActive(false);
    picture->AddComponent<platform::RectTransform>()->sizeDelta = c.size;
    auto* image = picture->AddComponent<platform::RawImage>();
    auto* setter = picture->AddComponent<gobble::SetRawImageTexture>();
    if (c.withCamera) setter->cam = ComponentHandle<platform::CameraComponent>(camera);
    picture->SetActive(true);
    ASSERT_NE(setter->rt, nullptr);
    EXPECT_TRUE(setter->rt->IsRenderTarget());
    EXPECT_EQ(setter->rt->Width(), c.width);
    EXPECT_EQ(setter->rt->Height(), c.height);
    EXPECT_EQ(image->texture, setter->rt);
    // The camera draws into the same texture that the image shows. A camera that was not given to
    // the setter keeps no target.
    EXPECT_EQ(camera->TargetTexture(), c.withCamera ? setter->rt : nullptr);
    cameraObject->Destroy();
    picture->Destroy();
    Frames(1);
  }
}

// ---------------------------------------------------------------------------------------------
// In the whole game

class ThemeGameFixture : public GameFixture {
 protected:
  static constexpr int kBootFrames = 240;  // launch, preload, the menu and the level scene
};

TEST_F(ThemeGameFixture, ThemesColourTheFogAndTheThirdSetsTheTable) {
  Launch(kBootFrames);
  gobble::ThemeComponent* theme = GameEntry::Theme();
  ASSERT_NE(theme, nullptr);
  platform::RenderSettings* look = GameEntry::LevelScene()->SceneRenderSettings();
  ASSERT_NE(look, nullptr) << "no level scene after boot";
  const glm::vec4 before = look->GetFog().color;

  // The levels carry no theme of their own (0): an error, nothing changes.
  theme->SetTheme();
  EXPECT_EQ(Logged(platform::LogLevel::Error, "THEME"), 1);
  EXPECT_EQ(look->GetFog().color, before);
  // No theme has the number 4. It is refused like 0, so the running total of errors is 2 and the
  // fog stays as it was.
  theme->ApplyTheme(4);
  EXPECT_EQ(Logged(platform::LogLevel::Error, "THEME"), 2);
  EXPECT_EQ(look->GetFog().color, before);

  theme->ApplyTheme(2);
  EXPECT_EQ(look->GetFog().color, *gobble::StringExtension::ToColor("#BDECFF"));
  theme->ApplyTheme(1);
  EXPECT_EQ(look->GetFog().color, *gobble::StringExtension::ToColor("#70D6FF"));
  // Taken after themes 1 and 2, so the one entity added later can only be put down to the calls
  // that follow.
  const size_t entities = GameEntry::Entity()->EntityCount();

  // Themes 1 and 3 give the same fog colour. Going back to 2 first makes the colour check after
  // theme 3 prove that it was set again.
  theme->ApplyTheme(2);
  // Ids count downwards and this call uses one up itself: if it returns -5, the next one handed
  // out is -6. Nothing may take an id between this line and ApplyTheme(3).
  const int next = gobble::EntityExtension::GenerateSerialId() - 1;  // the id theme 3 takes
  theme->ApplyTheme(3);
  EXPECT_EQ(look->GetFog().color, *gobble::StringExtension::ToColor("#70D6FF"));
  // The entity is not there at once; these frames give it time to load and be shown.
  game_->RunFrames(10);
  ASSERT_TRUE(GameEntry::Entity()->HasEntity(next));
  EXPECT_EQ(GameEntry::Entity()->EntityCount(), entities + 1);
  auto* table = dynamic_cast<gobble::Decorations*>(GameEntry::Entity()->GetEntity(next));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Owner()->GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_EQ(table->Owner()->Layer(), 0);
}

TEST_F(ThemeGameFixture, TheMenuPreloadsTheShippedAtlasWithEveryIconTheTablesName) {
  Launch(kBootFrames);
  gobble::SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  ASSERT_NE(sprites, nullptr);
  EXPECT_TRUE(sprites->IsLoadDefaultSpriteAtlas());
  const std::shared_ptr<platform::SpriteAtlas> atlas = sprites->GetAtlas(SpriteAtlasType::NormalUI);
  ASSERT_NE(atlas, nullptr) << "loaded without any icon asking for it";
  // The food icons are baked from the emoji font at 128 pixels, the role pictures from the
  // heroes at 240 pixels for 165 units, their backgrounds at 64.
  std::vector<std::pair<std::string, float>> names;
  // Each name is paired with the side its square sprite must have in the atlas.
  for (const gobble::DRFood* food :
       GameEntry::DataTable()->GetDataTable<gobble::DRFood>().GetAllDataRows())
    names.emplace_back(food->Icon(), 128.0f);
  for (const gobble::DRRole* role :
       GameEntry::DataTable()->GetDataTable<gobble::DRRole>().GetAllDataRows()) {
    names.emplace_back(role->Icon(), 165.0f);
    names.emplace_back(role->IconBg1(), 64.0f);
    names.emplace_back(role->IconBg2(), 64.0f);
  }
  // At least 30 foods and 6 roles with 3 pictures each, 48 names. Without this check, empty tables
  // would let the loop below pass without testing a thing.
  ASSERT_GE(names.size(), 30u + 6u * 3u);
  for (const auto& [name, side] : names) {
    const auto sprite = atlas->Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->size, glm::vec2(side)) << name;
    // Not an empty rectangle: the middle of every icon is drawn.
    const platform::Image& pixels = sprite->texture->Pixels();
    // Takes the middle of the sprite in texture coordinates. These count v from the bottom while
    // the image's rows count from the top, hence the 1 - v: in a picture 1000 pixels high, v =
    // 0.25 is row 750.
    const float u = (sprite->uvMin.x + sprite->uvMax.x) * 0.5f;
    const float v = (sprite->uvMin.y + sprite->uvMax.y) * 0.5f;
    const int x = static_cast<int>(u * static_cast<float>(pixels.width));
    const int y = static_cast<int>((1.0f - v) * static_cast<float>(pixels.height));
    // Index 3 is the alpha byte; anything above 0 counts as drawn.
    EXPECT_GT(pixels.Pixel(x, y)[3], 0) << name;
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ThemeGameFixture, TheUiAsksTheSpriteServiceForTheNormalUiAtlasByItsTag) {
  Launch(kBootFrames);
  const std::shared_ptr<platform::SpriteAtlas> atlas =
      GameEntry::SpriteAtlas()->GetAtlas(SpriteAtlasType::NormalUI);
  ASSERT_NE(atlas, nullptr);
  platform::SpriteAtlasLibrary& ui = game_->Ui().Sprites();
  const std::string tag =
      gobble::SpriteAtlasComponent::GetAtlasAssetName(SpriteAtlasType::NormalUI);
  // The service answers in its next update (unless a layout has asked already).
  ui.GetAtlas(tag);
  game_->RunFrames(1);
  // Compares pointers, so a second copy of the atlas read by the UI itself would fail even with
  // the same contents.
  EXPECT_EQ(ui.GetAtlas(tag), atlas) << "one shared copy";
  EXPECT_EQ(ui.GetSprite(tag, "Food_Apple"), atlas->Find("Food_Apple"));
  // An answered request has to leave the queue, or it would be tried again in each update.
  EXPECT_EQ(GameEntry::SpriteAtlas()->PendingAtlasRequestCount(), 0u);
  // Other atlases are still read by the UI itself.
  EXPECT_FALSE(ui.GetSprite("PopUpShapes", "disc")->placeholder);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace gobble_test
