#pragma once
// The coin (or kcal) flight of one payout: up to `count` icons of the payout's icon set appear
// at the start point, each after its own pause of up to half a second, jump apart by up to 100
// units, then fly to the end point and vanish, the last one at most 1.25 s after the open. Two
// seconds after its open the form releases its data and closes. Several run at once, one per
// payout.
//
// Layout: `coinParentGroup`, one object per icon set (entry type - 1), each holding its icons
// as children. Opened without an EffectCoinFormData (the shared record of Create()) the form
// warns and closes at once; an unknown type warns and flies nothing. The form lets go of its
// record when its two seconds are up, and whenever it closes.
//
// Open(start, end, type) is the payout's one call: it fills a pooled record and opens the form.
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "ui/EffectCoinFormData.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class EffectCoinForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "EffectCoinForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr double kLifeSeconds = 2.0;

  EffectCoinForm() = default;

  static const FormFields<EffectCoinForm> kLayoutFields;

  // Opens a flight of the default count from `startPoint` to `endPoint`; false when the form
  // can not be opened.
  static bool Open(const glm::vec3& startPoint, const glm::vec3& endPoint, int32_t type);

  // Icons still on their way.
  int Flying() const { return flying; }
  const EffectCoinFormData* Data() const { return data.get(); }

  std::vector<platform::ObjectHandle> coinParentGroup;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void ReleaseData();
  static platform::Task<> LifeTask(platform::ComponentHandle<EffectCoinForm> self, int serial);
  static platform::Task<> FlyTask(platform::ComponentHandle<EffectCoinForm> self,
                                  platform::ObjectHandle icon, glm::vec3 startPoint,
                                  glm::vec3 endPoint);

  std::shared_ptr<EffectCoinFormData> data;
  int flying = 0;
};

}  // namespace gobble
