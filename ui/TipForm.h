#pragma once
// The kcal tips over the HUD: every bite's KcalTip becomes a "+amount" label riding the first
// particle of a burst; after a second of free flight the burst homes in on the HUD's kcal
// counter (the data node "UI.KcalFlyEndPos") over 30 frames, then the effect hides, the label
// follows a frame later, and KcalTipEnd fires: once per tip, in the order the tips end.
//
// Each tip takes a hidden label and a hidden effect from the pools the layout builds (the
// children of kcalParent and kcalEffectParent); simultaneous tips never share one. When every
// element of a pool is busy the tip is not shown (the bite's kcal are already counted).
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EventPool.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class TipForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "TipForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int kPickAttempts = 1000;
  static constexpr int kHomingFrames = 30;
  static constexpr int kFollowFrames = 2000;
  static constexpr double kFreeFlightSeconds = 1.0;

  TipForm() = default;

  static const FormFields<TipForm> kLayoutFields;

  // Shows one tip for `kcal` (what the KcalTip event does); false when a pool was all busy.
  bool ShowKcalTip(int64_t kcal);
  // Tips whose effect is still flying.
  int RunningTips() const { return runningTips; }

  platform::ObjectHandle kcalParent;
  platform::ObjectHandle kcalEffectParent;
  platform::ObjectHandle nameParent;
  platform::ObjectHandle lineParent;
  platform::ObjectHandle handParent;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  static void Rebuild(platform::ObjectHandle parent, std::vector<platform::ObjectHandle>& pool);
  static platform::ObjectHandle PickHidden(const std::vector<platform::ObjectHandle>& pool);
  static platform::Task<> TipTask(platform::ComponentHandle<TipForm> self,
                                  platform::ObjectHandle label, platform::ObjectHandle effect,
                                  glm::vec3 target);
  static platform::Task<> FollowTask(platform::ObjectHandle label, platform::ObjectHandle effect);

  void OnCustomLongVariable(const void* sender, const platform::GameEventArgs& e);
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);

  std::vector<platform::ObjectHandle> kcalGroup;
  std::vector<platform::ObjectHandle> kcalEffectGroup;
  std::vector<platform::ObjectHandle> nameGroup;
  std::vector<platform::ObjectHandle> lineGroup;
  std::vector<platform::ObjectHandle> handGroup;
  platform::EventSubscriptions subscriptions;
  int runningTips = 0;
};

}  // namespace gobble
