#pragma once
// The wardrobe and pantry: a roles tab and a foods tab, each a grid of cells in a virtualised
// list (RoleScrollerController, FoodScrollerController), and the current role's picture and
// the current food's picture and caption above them.
//
// Promises:
// - It opens on the roles tab with the role list rebuilt; the food list is built only when
//   its tab is chosen. Pressing the tab already shown does nothing.
// - While open it follows FoodChange and RoleChange: both current pictures are refreshed.
// - The close button runs the interstitial pacing check, puts the current food in the hero's
//   hand and closes with the fade.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EventPool.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"
#include "ui/skin/FoodScrollerController.h"
#include "ui/skin/RoleScrollerController.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>

namespace platform {
class ComponentFactory;
}  // namespace platform

namespace gobble {

class ChooseSkinForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "ChooseSkinForm";
  std::string_view TypeName() const override { return kTypeName; }

  ChooseSkinForm() = default;

  static const FormFields<ChooseSkinForm> kLayoutFields;

  void OnRoleButtonClick();
  void OnFoodButtonClick();
  void OnCloseButtonClick();

  // 1: the roles tab is shown, 2: the foods tab.
  int32_t FocusMark() const { return focusMark; }
  RoleScrollerController* RoleController() const { return roleController.Get(); }
  FoodScrollerController* FoodController() const { return foodController.Get(); }

  // Layout fields.
  platform::ComponentHandle<platform::UiImage> currentRoleImg;
  platform::ComponentHandle<platform::UiText> currentRoleText;
  platform::ComponentHandle<platform::UiImage> currentFoodImg;
  platform::ComponentHandle<platform::UiText> currentFoodText;
  platform::ComponentHandle<RoleScrollerController> roleController;
  platform::ComponentHandle<FoodScrollerController> foodController;
  platform::ObjectHandle roleTrans;
  platform::ObjectHandle foodTrans;
  platform::ObjectHandle roleButtonBg;  // every image below takes the focus colour
  platform::ObjectHandle foodButtonBg;
  glm::vec4 bgFocusOn{1.0f, 0.55f, 0.2f, 1.0f};
  glm::vec4 bgFocusOff{0.85f, 0.78f, 0.68f, 1.0f};

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  void ShowTab(int32_t mark);
  void RefreshCurrentRole();
  void RefreshCurrentFood();
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);

  int32_t focusMark = 1;
  platform::EventSubscriptions subscriptions;
};

// The chooser's form, its list controllers, rows and cells.
void RegisterChooseSkinForm(platform::ComponentFactory& factory);

}  // namespace gobble
