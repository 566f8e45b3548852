// Scenes loaded from object-tree files and drawn through the WorldRenderer into the null
// renderer: what each component contributes, camera order and culling, per-scene skies and
// material instances, and what missing or broken assets turn into.
#include "WorldTestSupport.h"

#include "platform/engine/scene/Layers.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <map>

namespace {

using namespace platform;
using rendertest::WorldTest;

// Each camera tells a different story about the same objects: Front takes the Default layer alone
// and draws the sky, while Back takes every layer through the mask -1 and clears to a colour.
// Badge sits on UI3D to tell the two masks apart, Hidden is inactive and must appear in neither
// view, and the weight of 140 lies past the upper limit on purpose.
constexpr const char* kWorld = R"({"objects": [
  {"name": "Settings", "components": [
    {"type": "RenderSettings", "ambient": [0.2, 0.3, 0.4],
     "fog": {"mode": "Linear", "color": [0.44, 0.84, 1.0], "start": 5, "end": 50},
     "skybox": {"colors": {"_Color1": [0.7, 0.9, 1.0], "_Color2": [0.0, 0.1, 0.4]}}}]},
  {"name": "Sun", "rotation": [90, 0, 0], "components": [
    {"type": "Light", "color": [1, 0.5, 0.25], "intensity": 2}]},
  {"name": "Front", "position": [0, 1, -8], "components": [
    {"type": "Camera", "fov": 40, "near": 0.5, "far": 200, "depth": 1,
     "cullingMask": ["Default"], "clear": "Skybox"}]},
  {"name": "Back", "position": [0, 1, 8], "rotation": [0, 180, 0], "components": [
    {"type": "Camera", "depth": -1, "cullingMask": -1, "clear": "SolidColor",
     "background": [0.1, 0.2, 0.3]}]},
  {"name": "Body", "components": [
    {"type": "MeshRenderer",
     "mesh": {"primitive": "capsule", "radius": 0.5, "height": 2,
              "morphs": [{"name": "Thin", "scale": [0.7, 1, 0.7]},
                         {"name": "Fat", "scale": [1.6, 1, 1.6]}]},
     "materials": [{"color": [1, 0.6, 0.4]}],
     "blendShapes": [20, 140]}]},
  {"name": "Badge", "layer": "UI3D", "position": [0, 2, 0], "components": [
    {"type": "MeshRenderer", "mesh": {"primitive": "quad"}, "materials": [{"shader": "Unlit"}]}]},
  {"name": "Hidden", "active": false, "components": [
    {"type": "MeshRenderer", "mesh": {"primitive": "cube"}, "materials": [{}]}]},
  {"name": "Crumbs", "position": [1, 1, 0], "components": [
    {"type": "ParticleSystem", "looping": false, "rate": 0, "lifetime": 3, "speed": [1, 2],
     "bursts": [{"time": 0, "count": 25}], "startColor": [1, 0.8, 0.1, 1],
     "shape": {"type": "Sphere", "radius": 0.2}, "seed": 3}]}
]})";

TEST_F(WorldTest, EveryLiveComponentReachesTheCamerasInDepthOrder) {
  ASSERT_NE(Load("World", kWorld), nullptr);
  system.Update(scenes, 1.0f / 60.0f, 1.0f / 60.0f);  // the burst fires on the first step
  const NullRenderer& r = DrawFrame();
  // The excess blend weight of 140 is brought into range silently, so even that leaves no warning.
  EXPECT_EQ(CountAt(LogLevel::Warning), 0u);
  EXPECT_EQ(CountAt(LogLevel::Error), 0u);
  ASSERT_EQ(r.Views().size(), 2u);

  // Depth -1 first: the back camera clears to its colour and sees every layer.
  const RecordedView& back = r.Views()[0];
  EXPECT_FALSE(back.skyDrawn);
  EXPECT_TRUE(back.colorCleared);
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(back.clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f), 1e-5f)));
  EXPECT_NEAR(back.camera.position.z, 8.0f, 1e-5f);
  // The half turn about Y points the camera's forward axis from +Z to -Z, so from z = 8 it looks
  // back at the origin.
  EXPECT_NEAR(back.camera.Forward().z, -1.0f, 1e-5f);
  size_t backMeshes = 0;
  // The comparison adds 0 or 1, which leaves the particle draw out of the count.
  for (const auto& d : back.draws) backMeshes += d.kind == QueuedDraw::Kind::Mesh;
  EXPECT_EQ(backMeshes, 2u);  // body and badge; the hidden cube is not drawn

  // The front camera: its lens, its layers, the scene's sky.
  const RecordedView& front = r.Views()[1];
  EXPECT_FLOAT_EQ(front.camera.fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(front.camera.nearClip, 0.5f);
  EXPECT_FLOAT_EQ(front.camera.farClip, 200.0f);
  // Default is layer 0, so a mask naming it alone has just bit 0 set, which is 1.
  EXPECT_EQ(front.camera.cullingMask, 1u);
  ASSERT_TRUE(front.skyDrawn);
  // _Color1 is the bottom of the gradient and _Color2 the top.
  EXPECT_NEAR(front.skyBottom.r, 0.7f, 1e-5f);
  EXPECT_NEAR(front.skyTop.b, 0.4f, 1e-5f);
  const RecordedDraw* body = nullptr;
  const RecordedDraw* crumbs = nullptr;
  // The front view holds a single mesh, so keeping the last match is enough to find the body. The
  // layer check on each draw proves that the badge was culled.
  for (const auto& d : front.draws) {
    if (d.kind == QueuedDraw::Kind::Mesh) body = &d;
    if (d.kind == QueuedDraw::Kind::Particles) crumbs = &d;
    EXPECT_NE(d.layer, Layers::NameToLayer("UI3D"));
  }
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->material.Color().g, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(body->blendWeights[0], 20.0f);
  EXPECT_FLOAT_EQ(body->blendWeights[1], 100.0f);  // 140 is kept within 0..100
  ASSERT_NE(crumbs, nullptr);
  // The burst of 25 is the sole source, since the rate is 0, and with a lifetime of 3 seconds none
  // has died after one frame.
  EXPECT_EQ(crumbs->particleCount, 25u);
  // An inline particle material draws as alpha-blended particles.
  EXPECT_EQ(crumbs->material.Blend(), BlendMode::AlphaBlend);

  // Light: ambient and fog from the settings, the sun's colour and its object's forward axis
  // (turned 90 degrees about X: straight down).
  EXPECT_NEAR(front.lighting.ambientColor.b, 0.4f, 1e-5f);
  EXPECT_TRUE(front.lighting.fog.enabled);
  EXPECT_EQ(front.lighting.fog.mode, FogMode::Linear);
  EXPECT_NEAR(front.lighting.fog.color.g, 0.84f, 1e-5f);
  EXPECT_FLOAT_EQ(front.lighting.fog.end, 50.0f);
  EXPECT_FLOAT_EQ(front.lighting.sun.intensity, 2.0f);
  // A quarter turn about X takes the forward axis (0, 0, 1) to (0, -1, 0).
  EXPECT_NEAR(front.lighting.sun.direction.y, -1.0f, 1e-5f);
}

TEST_F(WorldTest, DisabledCamerasAndRenderersDrawNothingAndTheGameSeesItsChanges) {
  Scene* scene = Load("World", kWorld);
  ASSERT_NE(scene, nullptr);
  // Only the component is switched off here and its object stays active; that alone must remove
  // the camera's view.
  Get<CameraComponent>(*scene, "Back").SetEnabled(false);
  auto* body = &Get<MeshRenderer>(*scene, "Body");
  ASSERT_NE(body->GetMesh(), nullptr);
  EXPECT_EQ(body->BlendShapeCount(), 2);
  // Weights are kept within 0 to 100, so -5 is stored as 0 and 62.5 goes through unchanged.
  body->SetBlendShapeWeight(0, -5.0f);
  body->SetBlendShapeWeight(1, 62.5f);
  // The mesh has two shapes, so 1 is the last valid index. The call logs a warning and leaves the
  // two real weights alone.
  body->SetBlendShapeWeight(2, 10.0f);  // no such shape: refused
  EXPECT_TRUE(Logged(LogLevel::Warning, "no blend shape 2"));
  scene->Find("Badge")->SetActive(false);

  const NullRenderer& r = DrawFrame();
  ASSERT_EQ(r.Views().size(), 1u);
  const auto& draws = r.Views()[0].draws;
  // Only the body is left: the badge was just switched off, the hidden cube never was active, and
  // the burst has not fired because no update ran before this frame.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].blendWeights[0], 0.0f);
  EXPECT_FLOAT_EQ(draws[0].blendWeights[1], 62.5f);
}

// Asset files the reader knows; anything else is missing.
class AssetWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    assets.SetReader([this](const std::string& name, std::string& bytes, std::string& error) {
      // Counted before the lookup, so requests for missing files are counted too. That is how the
      // tests see whether a failed load is tried again.
      ++reads[name];
      auto it = files.find(name);
      if (it == files.end()) {
        // This text together with the false result is all the cache learns about a missing file.
        error = "no such file";
        return false;
      }
      bytes = it->second;
      return true;
    });
    world.SetAssets(&assets);
    // The offset of 0.01 marks the values that came from the file, so an instance changed to 0.5
    // is easily told from an untouched material.
    files["Assets/GameMain/Materials/Skin.mat.json"] =
        R"({"color": [1, 0.5, 0.5], "offset": [0.01, 0], "colors": {"_Rim": [1, 1, 1]}})";
    // White at the bottom and blue at the top: red in the top colour can then only come from a
    // later change.
    files["Assets/GameMain/Materials/Sky.mat.json"] =
        R"({"shader": "Sky", "colors": {"_Color1": [1, 1, 1], "_Color2": [0, 0, 1]}})";
    // The material itself is sound and loads; only the texture it names is absent.
    files["Assets/GameMain/Materials/Striped.mat.json"] =
        R"({"texture": "Assets/GameMain/Textures/Gone.png"})";
    // The file exists, but its JSON stops in the middle, so it fails in parsing and not in
    // reading.
    files["Assets/GameMain/Meshes/Broken.mesh.json"] = R"({"vertices": )";
  }

  RenderAssetCache assets;
  std::map<std::string, std::string> files;
  // Requests by asset name, whether they succeeded or not. Looking up a name nobody asked for
  // gives 0.
  std::map<std::string, int> reads;
};

// The mesh has three parts and so three material slots. Slots 0 and 2 name the same file, which
// shows that an instance made for one slot leaves the other alone, and slot 1 is null to cover an
// empty slot.
constexpr const char* kHero = R"({"objects": [
  {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Hero", "components": [
    {"type": "MeshRenderer",
     "mesh": {"parts": [{"primitive": "cube"}, {"primitive": "cube", "offset": [1, 0, 0]},
                        {"primitive": "cube", "offset": [-1, 0, 0]}]},
     "materials": ["Assets/GameMain/Materials/Skin.mat.json", null,
                   "Assets/GameMain/Materials/Skin.mat.json"]}]}
]})";

TEST_F(AssetWorldTest, MissingAndBrokenAssetsAreNamedOnceAndShowTheirPlaceholders) {
  // One object for each kind of failure: a mesh that is absent, a mesh that does not parse, a
  // material that is absent, and a good material whose texture is absent. NoMesh has a valid green
  // material, which must not show on its placeholder.
  constexpr const char* kBroken = R"({"objects": [
    {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
    {"name": "NoMesh", "components": [{"type": "MeshRenderer",
      "mesh": "Assets/GameMain/Meshes/Nope.mesh.json", "materials": [{"color": [0, 1, 0]}]}]},
    {"name": "BadMesh", "components": [{"type": "MeshRenderer",
      "mesh": "Assets/GameMain/Meshes/Broken.mesh.json"}]},
    {"name": "NoMaterial", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "cube"},
      "materials": ["Assets/GameMain/Materials/Nope.mat.json"]}]},
    {"name": "NoTexture", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "cube"},
      "materials": ["Assets/GameMain/Materials/Striped.mat.json"]}]}
  ]})";
  // Bad assets do not stop the scene from loading; their objects are created and get placeholders.
  ASSERT_NE(Load("Broken", kBroken), nullptr);
  // The second frame gives a failed asset the chance to be read or reported again, which the
  // counts below rule out.
  DrawFrame();
  const NullRenderer& r = DrawFrame();
  for (const char* asset : {"Meshes/Nope.mesh.json", "Meshes/Broken.mesh.json",
                            "Materials/Nope.mat.json", "Textures/Gone.png"}) {
    EXPECT_TRUE(Logged(LogLevel::Error, asset)) << asset;
    EXPECT_EQ(reads["Assets/GameMain/" + std::string(asset)], 1) << asset;
  }
  // One error for each broken asset and no more, which also rules out follow-up errors from the
  // objects that use them.
  EXPECT_EQ(CountAt(LogLevel::Error), 4u);

  ASSERT_EQ(r.Views().size(), 1u);
  const auto& draws = r.Views()[0].draws;
  // Each of the four objects still draws, so a failure stays visible and nothing goes missing from
  // the picture.
  ASSERT_EQ(draws.size(), 4u);
  const glm::vec4 magenta(1.0f, 0.0f, 1.0f, 1.0f);
  int magentaDraws = 0;
  bool checker = false;
  for (const auto& d : draws) {
    // NoMesh, BadMesh and NoMaterial make up the three. NoTexture keeps its own colour and is
    // found through its placeholder texture instead.
    if (glm::all(glm::epsilonEqual(d.material.Color(), magenta, 1e-5f))) ++magentaDraws;
    if (d.material.MainTexture() && d.material.MainTexture()->IsPlaceholder()) checker = true;
  }
  // Both placeholder cubes draw magenta whatever their slots hold, and so does the missing
  // material; the missing texture shows as the checker.
  EXPECT_EQ(magentaDraws, 3);
  EXPECT_TRUE(checker);
}

TEST_F(AssetWorldTest, MaterialInstancesChangeOneRendererOnly) {
  // Parsed once and instantiated twice, so the two heroes share whatever the tree and the cache
  // share, and any difference between them comes from the renderers.
  auto tree = loader.Parse("Hero.scene.json", kHero);
  ASSERT_NE(tree, nullptr);
  Scene* scene = scenes.CreateScene("Heroes");
  ASSERT_NE(tree->Instantiate(*scene), nullptr);
  ASSERT_NE(tree->Instantiate(*scene), nullptr);
  ASSERT_EQ(scene->RootCount(), 4u);  // Cam, Hero, Cam, Hero
  DrawFrame();                        // resolves the named materials

  // It throws because gtest's ASSERT macros return without a value and cannot be used in a
  // function that returns a reference.
  const auto hero = [scene](size_t root) -> MeshRenderer& {
    const GameObject* object = scene->RootAt(root);
    MeshRenderer* r = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
    if (r == nullptr) throw std::runtime_error("no hero at root " + std::to_string(root));
    return *r;
  };
  // Each instantiation adds its Cam and then its Hero, so the heroes are roots 1 and 3.
  MeshRenderer* a = &hero(1);
  MeshRenderer* b = &hero(3);
  ASSERT_NE(a, b);
  ASSERT_EQ(a->MaterialCount(), 3u);
  // The same pointer, not merely equal values: both renderers hold the one material from the
  // cache.
  EXPECT_EQ(a->SharedMaterial(0), b->SharedMaterial(0));
  EXPECT_EQ(a->SharedMaterial(1), nullptr);
  // An empty slot has nothing to copy, so asking for an instance gives null and does not fill the
  // slot.
  EXPECT_EQ(a->MaterialInstance(1), nullptr);
  // Four slots over the two heroes name this file, and it is read once.
  EXPECT_EQ(reads["Assets/GameMain/Materials/Skin.mat.json"], 1);

  // The first call copies the shared material and puts the copy in this slot; later calls return
  // that same copy, so changes to it add up.
  Material* own = a->MaterialInstance(2);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(a->MaterialInstance(2), own);  // made once
  own->SetMainTextureOffset({0.5f, 0.0f});
  // The change must stay out of three places: the other hero's slot 2, this hero's own slot 0 with
  // the same file, and the cached material, from which later users would inherit it.
  EXPECT_FLOAT_EQ(b->SharedMaterial(2)->MainTextureOffset().x, 0.01f);
  EXPECT_FLOAT_EQ(a->SharedMaterial(0)->MainTextureOffset().x, 0.01f);
  EXPECT_FLOAT_EQ(
      assets.GetMaterial("Assets/GameMain/Materials/Skin.mat.json")->MainTextureOffset().x, 0.01f);
  // The copy carries the named colours of the file as well as the main properties.
  EXPECT_NEAR(own->GetColor("_Rim").r, 1.0f, 1e-6f);

  const NullRenderer& r = DrawFrame();
  std::vector<float> offsets;
  for (const auto& d : r.Views()[0].draws) offsets.push_back(d.material.MainTextureOffset().x);
  std::sort(offsets.begin(), offsets.end());
  // Two bodies of three parts (the empty slot drawn magenta): one draw shows the new offset.
  ASSERT_EQ(offsets.size(), 6u);
  EXPECT_EQ(std::count(offsets.begin(), offsets.end(), 0.5f), 1);
}

TEST_F(AssetWorldTest, EachSceneDrawsItsOwnCopyOfTheSkyAndTheLatestSceneLights) {
  // Both scenes load the same text, so they start out with equal looks and name the same sky file.
  constexpr const char* kLevel = R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambient": [0.5, 0.5, 0.5],
      "skybox": "Assets/GameMain/Materials/Sky.mat.json"}]}
  ]})";
  Scene* menu = Load("Menu", kLevel);
  Scene* level = Load("Level", kLevel);
  ASSERT_TRUE(menu && level);
  // The level's look differs from the menu's, and the level (loaded last) is what is drawn.
  Get<RenderSettings>(*level, "Look").SetAmbientColor({0.1f, 0.1f, 0.1f, 1.0f});
  // With the menu's camera off, the single view that remains is the level's. The menu's settings
  // stay active, so the choice between the two looks is still a real one.
  Get<CameraComponent>(*menu, "Cam").Owner()->SetActive(false);
  // The sky is named by file, and this frame gives each scene its own copy before the pointers are
  // compared.
  DrawFrame();
  auto* menuSky = &Get<RenderSettings>(*menu, "Look");
  auto* levelSky = &Get<RenderSettings>(*level, "Look");
  EXPECT_EQ(RenderSettings::Active(scenes), levelSky);
  ASSERT_NE(levelSky->Skybox(), nullptr);
  ASSERT_NE(menuSky->Skybox(), nullptr);
  auto shared = assets.GetMaterial("Assets/GameMain/Materials/Sky.mat.json");
  EXPECT_NE(levelSky->Skybox(), shared);
  EXPECT_NE(levelSky->Skybox(), menuSky->Skybox());

  // The file's top colour is (0, 0, 1). After this change the level's sky must show red at the
  // top, while the menu's copy keeps its blue of 1 and the shared material its red of 0.
  levelSky->Skybox()->SetColor(SkyMaterial::kTopColor, {1.0f, 0.0f, 0.0f, 1.0f});
  const NullRenderer& r = DrawFrame();
  ASSERT_EQ(r.Views().size(), 1u);
  EXPECT_NEAR(r.Views()[0].lighting.ambientColor.r, 0.1f, 1e-6f);
  EXPECT_NEAR(r.Views()[0].skyTop.r, 1.0f, 1e-6f);
  EXPECT_NEAR(SkyMaterial::Top(*menuSky->Skybox()).b, 1.0f, 1e-6f);
  EXPECT_NEAR(SkyMaterial::Top(*shared).r, 0.0f, 1e-6f);
  // Two scenes and the direct GetMaterial call above all draw on one read of the file.
  EXPECT_EQ(reads["Assets/GameMain/Materials/Sky.mat.json"], 1);

  // Unloading the level hands the look back to the menu.
  scenes.UnloadScene("Level");
  // The level took its camera along, so the menu's has to be switched on again for there to be a
  // view.
  Get<CameraComponent>(*menu, "Cam").Owner()->SetActive(true);
  EXPECT_EQ(RenderSettings::Active(scenes), menuSky);
  const NullRenderer& after = DrawFrame();
  ASSERT_EQ(after.Views().size(), 1u);
  // The menu still has the 0.5 from the file, because the level's ambient of 0.1 was set on the
  // level's settings alone.
  EXPECT_NEAR(after.Views()[0].lighting.ambientColor.r, 0.5f, 1e-6f);
}

TEST_F(WorldTest, ComponentFieldsOfTheWrongShapeWarnAndKeepTheirDefaults) {
  // A component as it would stand in a file, and a piece of the warning it must cause. The piece
  // usually names the field, so that whoever edits the file can find it.
  struct Case {
    const char* component;
    const char* warning;
  };
  // The cases cover unknown names, values of the wrong type, lists of the wrong length and a size
  // of zero. The three blend weights are one more than a renderer takes, and the fog case with a
  // textual density fails inside a nested object yet is reported under 'fog'.
  const Case cases[] = {
      {R"({"type": "Camera", "clear": "Sky"})", "'clear' should be one of Skybox"},
      {R"({"type": "Camera", "cullingMask": ["Nowhere"]})", "'cullingMask'"},
      {R"({"type": "Camera", "targetTexture": [0, 10]})", "'targetTexture'"},
      {R"({"type": "MeshRenderer", "mesh": 3})", "'mesh'"},
      {R"({"type": "MeshRenderer", "materials": [4]})", "material 0"},
      {R"({"type": "MeshRenderer", "blendShapes": [1, 2, 3]})", "more than two"},
      {R"({"type": "ParticleSystem", "lifetime": [1, 2, 3]})", "'lifetime'"},
      {R"({"type": "ParticleSystem", "bursts": [{"count": "many"}]})", "wrong type"},
      {R"({"type": "ParticleSystem", "startColor": {"mode": "Rainbow"}})", "'startColor'"},
      {R"({"type": "RenderSettings", "fog": {"mode": "Thick"}})", "'fog'"},
      {R"({"type": "RenderSettings", "fog": {"enabled": 1, "density": "thick"}})", "'fog'"},
      {R"({"type": "ParticleSystem", "shape": {"type": "Torus"}})", "'Torus'"},
      {R"({"type": "VirtualCamera", "aim": "Sideways"})", "'aim'"},
      {R"({"type": "CameraBrain", "ease": "Wobbly"})", "'ease'"},
  };
  for (const Case& c : cases) {
    // Ending the running capture first empties the log, so a warning from an earlier case cannot
    // satisfy this one.
    Log::StopCapture();
    Log::StartCapture();
    const std::string json =
        std::string(R"({"name": "Thing", "components": [)") + c.component + "]}";
    auto tree = loader.Parse("Thing.prefab.json", json);
    // The JSON is well formed, so parsing succeeds; a wrong field shows up as a warning and never
    // costs the whole prefab.
    ASSERT_NE(tree, nullptr) << c.component;
    // A new scene for each case keeps the objects of earlier cases out.
    Scene scene("Cases");
    ASSERT_NE(tree->Instantiate(scene), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.warning)) << c.component;
    // A wrong field ranks as a warning; an error here would mean that it was treated as a failed
    // asset.
    EXPECT_EQ(CountAt(LogLevel::Error), 0u) << c.component;
  }
}

TEST_F(WorldTest, ACameraWithATargetSizeDrawsIntoItsOwnTexture) {
  constexpr const char* kCapture = R"({"name": "Capture", "components": [
    {"type": "Camera", "targetTexture": [128, 64], "depth": -5}]})";
  auto tree = loader.Parse("Capture.prefab.json", kCapture);
  ASSERT_NE(tree, nullptr);
  Scene* scene = scenes.CreateScene("Captures");
  auto* a = tree->Instantiate(*scene)->GetComponent<CameraComponent>();
  auto* b = tree->Instantiate(*scene)->GetComponent<CameraComponent>();
  // The textures exist as soon as the object is instantiated, before a frame is drawn.
  ASSERT_TRUE(a->TargetTexture() && b->TargetTexture());
  // The size is shared through the prefab but the texture is not; otherwise two captures would
  // draw over each other.
  EXPECT_NE(a->TargetTexture(), b->TargetTexture());
  EXPECT_TRUE(a->TargetTexture()->IsRenderTarget());
  EXPECT_EQ(a->TargetTexture()->Width(), 128);
  EXPECT_EQ(a->TargetTexture()->Height(), 64);
  const NullRenderer& r = DrawFrame();
  ASSERT_EQ(r.Views().size(), 2u);
  EXPECT_TRUE(r.Views()[0].toTexture);
  // The view takes its size from the texture it draws into, so it is 128 wide whatever the window
  // measures.
  EXPECT_EQ(r.Views()[0].viewport.width, 128);
}

// This test has no fixture, so it starts and stops the log capture itself.
TEST(MaterialLoader, ReadsEveryPropertyAndFallsBackToMagenta) {
  Log::StartCapture();
  std::vector<std::string> asked;
  // Stands in for the asset cache: it notes each name the loader asks for and answers with a plain
  // white texture, so no file is needed.
  const auto textures = [&](std::string_view name) {
    asked.emplace_back(name);
    return Texture::White();
  };
  // One text sets every property together with one field the loader does not know, which must warn
  // without spoiling the rest.
  auto m = MaterialLoader::Load("Glow.mat.json", R"({
    "shader": "Unlit", "color": [0.5, 0.25, 1], "texture": "Tex/Glow.png",
    "offset": [0.5, 0], "scale": [2, 1], "blend": "Additive", "queue": 3100, "cull": false,
    "colors": {"_Color1": [1, 0, 0, 0.5]}, "floats": {"_Power": 3}, "shine": 1})",
                                textures);
  EXPECT_EQ(m->Shader(), ShaderKind::Unlit);
  EXPECT_FLOAT_EQ(m->Color().g, 0.25f);
  // The colour has three numbers, and the missing alpha is filled in as 1.
  EXPECT_FLOAT_EQ(m->Color().a, 1.0f);
  // Comparing the whole list also shows that the texture was asked for exactly once.
  EXPECT_EQ(asked, std::vector<std::string>{"Tex/Glow.png"});
  EXPECT_NE(m->MainTexture(), nullptr);
  EXPECT_EQ(m->MainTextureOffset(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(m->MainTextureScale(), glm::vec2(2.0f, 1.0f));
  EXPECT_EQ(m->Blend(), BlendMode::Additive);
  EXPECT_EQ(m->RenderQueue(), 3100);
  EXPECT_FALSE(m->CullBackFaces());
  // A colour with four numbers keeps its own alpha.
  EXPECT_FLOAT_EQ(m->GetColor("_Color1").a, 0.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Power"), 3.0f);
  EXPECT_FALSE(MaterialLoader::IsPlaceholder(*m));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "unknown field 'shine'"));

  // In order: JSON that does not parse, a root that is not an object, a colour with too few
  // numbers, an unknown shader, text where a pair belongs, and text where a number belongs. Unlike
  // an unknown field, one bad value turns the whole material into the placeholder.
  for (const char* bad : {"{", "[1, 2]", R"({"color": [1]})", R"({"shader": "Glass"})",
                          R"({"offset": "left"})", R"({"floats": {"_A": "x"}})"}) {
    auto p = MaterialLoader::Load("Bad.mat.json", bad, textures);
    ASSERT_NE(p, nullptr) << bad;
    EXPECT_TRUE(MaterialLoader::IsPlaceholder(*p)) << bad;
    EXPECT_EQ(p->Color(), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f)) << bad;
  }
  size_t errors = 0;
  // Counting only errors that name the bad file leaves out the earlier warning about 'shine'. Six
  // bad texts with one error each make six.
  for (const auto& line : Log::StopCapture())
    if (line.level == LogLevel::Error && line.text.find("Bad.mat.json") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 6u);
}

}  // namespace
