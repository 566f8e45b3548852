#pragma once
// The pop-up scheduler's persisted count of rotation pop-ups ("Setting.PopUp.Count"). When it
// starts it clears the shared pop-up flag "Game.IsOpenPopUp". The rotation, its timer and the
// unlock trigger come with the pop-up work.
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class PopUpComponent : public platform::ServiceComponent {
 public:
  void Start() override;

  int32_t GetPopUpCount() const { return popUpCount; }
  // Assign only (launch).
  void InitPopUpCount(int32_t value) { popUpCount = value; }
  // Writes "Setting.PopUp.Count" and saves.
  void SavePopUpCount();

 private:
  int32_t popUpCount = 0;
};

}  // namespace gobble
