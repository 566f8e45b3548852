#pragma once
// Shows a form's elements one after another whenever its object turns on: all are hidden
// (inactive, scale 0); after 50 ms each element in turn waits its own delay (delays add up),
// turns on and scales to 1 over 0.3 s. Turning the object off ends the sequence; the elements
// still waiting stay hidden until the next time.
//
// Layout: {"type": "ShowAllFormWithDelay", "elements": ["Panel/A", "Panel/B"],
// "delays": [0.2, 0.2]}.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <string_view>
#include <vector>

namespace gobble {

class ShowAllFormWithDelay : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "ShowAllFormWithDelay";
  std::string_view TypeName() const override { return kTypeName; }

  struct ShowInfo {
    platform::ObjectHandle element;
    float delaySecond = 0.0f;
  };

  ShowAllFormWithDelay() = default;
  ShowAllFormWithDelay(const ShowAllFormWithDelay& other)
      : Component(other), elements(other.elements), delays(other.delays) {}

  // The layout's lists; element i waits delays[i] (0 when missing).
  std::vector<platform::ObjectHandle> elements;
  std::vector<float> delays;

 protected:
  void OnEnable() override;
  void OnDisable() override { cts.Cancel(); }

 private:
  static platform::Task<> Show(platform::CancellationToken token, std::vector<ShowInfo> group);
  platform::CancellationSource cts;
};

}  // namespace gobble
