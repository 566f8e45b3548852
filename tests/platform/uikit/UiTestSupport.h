#pragma once
// What the UI kit tests share: a scene with the UI components registered, a UiSystem reading
// the repo's fonts and an in-memory test atlas, and helpers to build widgets by code.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiSystem.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace gobble_test {

// The test atlas "TestAtlas": 64 x 32 pixels, "red" and "green" 16 x 16 squares on the top
// row, "blue" 32 x 16 below them, and "white" (a 16 x 16 white square) at the right.
std::map<std::string, std::string> TestAtlasFiles();

// Reads "Assets/..." from the repo's assets folder, and the in-memory files first.
platform::UiSystem::ReadFn AssetReader(std::map<std::string, std::string> memoryFiles = {});

// The component of type T on an object that must have it (a test fixture's own making).
template <class T>
T& Comp(platform::GameObject* object) {
  T* c = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (c == nullptr) std::abort();
  return *c;
}

struct UiFixture {
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::UiSystem ui;
  platform::Scene* scene = nullptr;
  platform::GameObject* canvas = nullptr;

  // A 720 x 1280 view by default (one pixel per design unit).
  explicit UiFixture(int viewWidth = 720, int viewHeight = 1280, bool fonts = false);

  // A child on the UI layer with a RectTransform placed by its top-left corner (design units
  // from the parent's top-left) and size.
  platform::GameObject* Box(platform::GameObject* parent, const std::string& name, float x, float y,
                            float w, float h);
  // One frame of layout and per-frame work.
  void Frame(float dt = 1.0f / 60.0f) { ui.Update(dt, dt); }
};

}  // namespace gobble_test
