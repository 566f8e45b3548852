#pragma once
// Closes its form (with the fade) once more than closeSecond seconds of game time have passed
// since its object turned on, after invoking closeEvent. The count restarts whenever the
// object turns on or off; game time standing still stops it.
//
// Layout: {"type": "AutoCloseForm", "closeSecond": 20, "closeEvent": ["OnTimeUp"]}.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/FormWidgets.h"
#include "platform/uikit/UiEvent.h"

#include <string_view>
#include <vector>

namespace gobble {

class AutoCloseForm : public platform::Component, public platform::IFormEventSource {
 public:
  static constexpr std::string_view kTypeName = "AutoCloseForm";
  std::string_view TypeName() const override { return kTypeName; }

  AutoCloseForm() = default;
  AutoCloseForm(const AutoCloseForm& other)
      : Component(other), closeEvent(other.closeEvent), closeSecond(other.closeSecond) {}

  void CollectFormEvents(std::vector<platform::UiEvent*>& out) override {
    out.push_back(&closeEvent);
  }
  float CurSecond() const { return curSecond; }

  platform::UiEvent closeEvent;
  float closeSecond = 20.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static platform::Task<> Count(platform::CancellationToken token,
                                platform::ComponentHandle<AutoCloseForm> self);
  float curSecond = 0.0f;
  platform::CancellationSource cts_;
};

}  // namespace gobble
