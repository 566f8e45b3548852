/*
 * Lets a form test store a layout as text, open it under its asset name and step time frame by
 * frame. SetUp connects the managers to one another and to the loop, so that a frame dispatches
 * events through one hook and updates the loader and then the forms through another. Layouts reach
 * the loader through callbacks that read a map instead of the disk. The counting form serves as
 * the probe: its counters rise when the form base calls its overrides or when a component in a
 * layout invokes one of its named handlers.
 */
#pragma once
// A frame loop, a scene manager and a form manager whose layouts live in memory, with the UI
// kit's and the game's components registered and GameEntry holding the localization, for the
// tests of the form base and its helpers.
#include "core/GameEntry.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/uikit/UiComponents.h"
#include "ui/UGuiForm.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UiFormComponents.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace gobble_test {

// A form that counts its subscriptions.
class CountingForm : public gobble::UGuiForm {
 public:
  // Layouts name the form by this text in "type", so the two must stay the same.
  static constexpr std::string_view kTypeName = "CountingForm";
  std::string_view TypeName() const override { return kTypeName; }
  int subscribed = 0;
  int unsubscribed = 0;
  int clicks = 0;
  int closeEvents = 0;
  using UGuiForm::OpenCanvasInputMask;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override {
    // The base registers its handlers first; the two names added here are the ones layouts use in
    // "onClick" and "closeEvent".
    UGuiForm::RegisterHandlers(handlers);
    handlers.Add("OnClick", std::function<void()>([this] { ++clicks; }));
    handlers.Add("OnTimeUp", std::function<void()>([this] { ++closeEvents; }));
  }
  void SubscribeEvent() override { ++subscribed; }
  void UnsubscribeEvent() override { ++unsubscribed; }
};

class UiFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    loop.MakeCurrent();
    platform::RegisterUiComponents(factory);
    gobble::RegisterUiFormComponents(factory);
    platform::RegisterFormLogic<CountingForm>(factory);
    loader.SetAssetRoot("/mem");
    // A path that was never stored gives false with a reason and leaves the output untouched.
    loader.SetFileAccess({[this](const std::string& path, std::string& out, std::string& why) {
                            auto it = files.find(path);
                            if (it == files.end()) {
                              why = "no such file";
                              return false;
                            }
                            out = it->second;
                            return true;
                          },
                          [this](const std::string& path) { return files.count(path) != 0; }});
    // Both components are added before GameEntry is given the registry. The registry owns them;
    // the fixture keeps plain pointers.
    localization = &registry.Add<platform::LocalizationManager>();
    events = &registry.Add<platform::EventComponent>();
    gobble::GameEntry::InitBuiltinComponents(registry);
    forms.SetSceneManager(&scenes);
    forms.SetComponentFactory(&factory);
    forms.SetResourceLoader(&loader);
    forms.SetEventPool(events);
    forms.SetGroupHelperCreator(
        [](platform::GameObject& o) { o.AddComponent<gobble::UGuiGroupHelper>(); });
    forms.AddUIGroup("Default", 2);
    loop.Hooks().events = [this] { events->Update(); };
    loop.Hooks().update = [this](float elapsed, float realElapsed) {
      // The loader runs before the forms, and Open counts on a single frame being enough to load
      // and open a layout.
      loader.Update(elapsed, realElapsed);
      forms.Update(elapsed, realElapsed);
    };
  }
  // Forms and loop are shut down while the scenes and components they use still exist, and
  // GameEntry is cleared before the registry whose components it hands out.
  void TearDown() override {
    forms.Shutdown();
    loop.Shutdown();
    scenes.EndOfFrame();
    gobble::GameEntry::Clear();
    registry.Clear();
    platform::ReferencePool::ClearAll();
    platform::Log::StopCapture();
  }

  // Cuts the seven characters of "Assets/", so "Assets/Plain.json" is stored as "/mem/Plain.json",
  // the path below the loader's asset root. The name has to begin with that prefix.
  void Put(const std::string& asset, const std::string& text) {
    files["/mem/" + asset.substr(7)] = text;
  }
  void Frame(double seconds = 1.0 / 60.0) {
    loop.RunFrame(seconds);
    scenes.EndOfFrame();
  }
  void Run(double seconds) {
    // The small margin keeps rounding in the sum from adding a frame: Run(0.35) is 21 frames and
    // Run(0.5) is 30.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
  }
  // Opens the layout and runs the frame in which it loads.
  CountingForm* Open(const std::string& asset) {
    const int id = forms.OpenUIForm(asset, "Default");
    if (!forms.HasUIForm(id)) Frame();
    // Null when the form is still not open after that frame or is not a CountingForm.
    return dynamic_cast<CountingForm*>(forms.GetUIForm(id));
  }

  platform::FrameLoop loop;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::ComponentRegistry registry;
  platform::LocalizationManager* localization = nullptr;
  platform::EventComponent* events = nullptr;
  platform::FormManager forms;
  std::map<std::string, std::string> files;
};

}  // namespace gobble_test
