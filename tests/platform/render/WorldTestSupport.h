#pragma once
// A scene manager, a factory with the render components and a null renderer, for the tests
// that load object trees and draw them through the WorldRenderer.
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace rendertest {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    platform::RegisterRenderComponents(factory);
  }
  void TearDown() override { platform::Log::StopCapture(); }

  // Loads a scene file's text into a new scene of that name; fails the test when nothing loads.
  platform::Scene* Load(std::string_view name, std::string_view json) {
    auto tree = loader.Parse(std::string(name) + ".scene.json", json);
    EXPECT_NE(tree, nullptr);
    platform::Scene* scene = scenes.CreateScene(std::string(name));
    if (tree != nullptr && scene != nullptr) tree->Instantiate(*scene);
    return scene;
  }

  // One frame through the null renderer at 540 x 960.
  const platform::NullRenderer& DrawFrame() {
    platform::RenderOutput out;
    out.framebufferWidth = 540;
    out.framebufferHeight = 960;
    out.view = {0, 0, 540, 960};
    world.Draw(null, scenes, out);
    return null;
  }

  // The component of type T on the object at `path` (see Scene::Find); a missing one ends the
  // test with an exception, which GoogleTest reports as a failure.
  template <class T>
  static T& Get(const platform::Scene& scene, std::string_view path) {
    const platform::GameObject* object = scene.Find(path);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr)
      throw std::runtime_error("no " + std::string(T::kTypeName) + " at " + std::string(path));
    return *component;
  }

  static bool Logged(platform::LogLevel level, std::string_view text) {
    return platform::Log::CapturedContains(level, text);
  }
  static size_t CountAt(platform::LogLevel level) {
    size_t n = 0;
    for (const auto& line : platform::Log::Captured())
      if (line.level == level) ++n;
    return n;
  }

  platform::ComponentFactory factory;
  platform::ObjectTreeLoader loader{factory};
  platform::SceneManager scenes;
  platform::WorldRenderer world;
  platform::RenderSystem system;
  platform::NullRenderer null;
};

}  // namespace rendertest
