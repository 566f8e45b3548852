/*
 * Runs the two-tab chooser for roles and foods. Opening and both tab buttons go through ShowTab,
 * which recolours the buttons, swaps the two list objects, rebuilds the list coming into view and
 * refreshes the matching current picture. The form stores no current role or food of its own: they
 * are read from their components at each refresh, so a change event only has to say that something
 * changed. The registration at the end ties layout field names to the form, its list controllers,
 * rows and cells.
 */
#include "ui/ChooseSkinForm.h"

#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/RoleComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "ui/FoodButton.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/skin/ChooserRows.h"

#include <functional>
#include <vector>

namespace gobble {

namespace {

// A handle without an object is passed over, so a tab switch still completes when the layout names
// none.
void SetActive(const platform::ObjectHandle& handle, bool active) {
  if (platform::GameObject* object = handle.Get()) object->SetActive(active);
}

// Recolours the images found under the object, alpha included, so one call tints a button made of
// several pictures.
void Tint(const platform::ObjectHandle& handle, const glm::vec4& color) {
  platform::GameObject* object = handle.Get();
  if (object == nullptr) return;
  std::vector<platform::UiImage*> images;
  object->GetComponentsInChildren(images, true);
  for (platform::UiImage* image : images) image->color = color;
}

// Resets the tint to opaque white first, so that the sprite shows in its own colours. Sizing is
// started after the sprite is set and is not waited for. Without an image or an atlas component
// the picture stays as it was.
void ShowIcon(const platform::ComponentHandle<platform::UiImage>& image, const std::string& name) {
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  if (image.Get() == nullptr || sprites == nullptr) return;
  image.Get()->color = glm::vec4(1.0f);
  sprites->SetSprite(image, name, SpriteAtlasType::NormalUI);
  SpriteAtlasComponent::SetNativeSize(image).Forget();
}

}  // namespace

const FormFields<ChooseSkinForm> ChooseSkinForm::kLayoutFields = {
    {"currentRoleImg", &ChooseSkinForm::currentRoleImg},
    {"currentRoleText", &ChooseSkinForm::currentRoleText},
    {"currentFoodImg", &ChooseSkinForm::currentFoodImg},
    {"currentFoodText", &ChooseSkinForm::currentFoodText},
    {"roleController", &ChooseSkinForm::roleController},
    {"foodController", &ChooseSkinForm::foodController},
    {"roleTrans", &ChooseSkinForm::roleTrans},
    {"foodTrans", &ChooseSkinForm::foodTrans},
    {"roleButtonBg", &ChooseSkinForm::roleButtonBg},
    {"foodButtonBg", &ChooseSkinForm::foodButtonBg},
    {"bgFocusOn", &ChooseSkinForm::bgFocusOn},
    {"bgFocusOff", &ChooseSkinForm::bgFocusOff},
};

// The names are the ones a layout lists in a button's events, so changing a string here breaks the
// layouts that use it.
void ChooseSkinForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnRoleButtonClick", std::function<void()>([this] { OnRoleButtonClick(); }));
  handlers.Add("OnFoodButtonClick", std::function<void()>([this] { OnFoodButtonClick(); }));
  handlers.Add("OnCloseButtonClick", std::function<void()>([this] { OnCloseButtonClick(); }));
}

void ChooseSkinForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // 0 matches neither tab. Without it a form last left on tab 1, which is also the field's initial
  // value, would have ShowTab(1) return at once and would open without rebuilding the role list.
  focusMark = 0;
  ShowTab(1);
  // The food tile above the lists shows the current food from the start, not an empty image.
  RefreshCurrentFood();
}

// Switches to tab 1 (roles) or 2 (foods). For example, with focusMark 1 and mark 2 the food button
// takes bgFocusOn and the role button bgFocusOff, roleTrans goes off and foodTrans on, and just
// the food list is updated. The hidden list is left alone until its tab is chosen again.
void ChooseSkinForm::ShowTab(int32_t mark) {
  if (mark == focusMark) return;
  focusMark = mark;
  const bool roles = mark == 1;
  Tint(roleButtonBg, roles ? bgFocusOn : bgFocusOff);
  Tint(foodButtonBg, roles ? bgFocusOff : bgFocusOn);
  SetActive(roleTrans, roles);
  SetActive(foodTrans, !roles);
  if (roles) {
    if (RoleScrollerController* controller = roleController.Get()) controller->UpdateData();
    RefreshCurrentRole();
  } else {
    if (FoodScrollerController* controller = foodController.Get()) controller->UpdateData();
    RefreshCurrentFood();
  }
}

void ChooseSkinForm::OnRoleButtonClick() {
  ShowTab(1);
}

void ChooseSkinForm::OnFoodButtonClick() {
  ShowTab(2);
}

// A role has a picture but no caption here: the text is emptied so that nothing from the layout
// remains in it.
void ChooseSkinForm::RefreshCurrentRole() {
  const RoleComponent* roles = GameEntry::Role();
  if (roles == nullptr) return;
  ShowIcon(currentRoleImg, roles->GetIcon(roles->GetCurrentRoleId()));
  if (platform::UiText* caption = currentRoleText.Get()) caption->text.clear();
}

// The caption has two lines, the display name above and the gain, formatted by ToSimpleString,
// below.
void ChooseSkinForm::RefreshCurrentFood() {
  const FoodComponent* foods = GameEntry::Food();
  if (foods == nullptr) return;
  const int32_t id = foods->GetCurrentFoodId();
  ShowIcon(currentFoodImg, foods->GetIcon(id));
  if (platform::UiText* caption = currentFoodText.Get())
    caption->text = FoodDisplayName(foods->GetName(id)) + "\nKcal Gain " +
                    LongExtension::ToSimpleString(foods->GetKcal(id));
}

// Without an event pool nothing is subscribed, and the pictures then change only at opening and on
// tab switches.
void ChooseSkinForm::SubscribeEvent() {
  if (platform::EventPool* events = GameEntry::Event())
    subscriptions.Listen(*events, CustomEventArgsOf<int32_t>::EventId(), this,
                         &ChooseSkinForm::OnCustomInt);
}

void ChooseSkinForm::UnsubscribeEvent() {
  subscriptions.Reset();
}

// Custom events with an int32_t value share one event id, so CustomId has to pick out the two that
// matter. The value itself is not used: both refreshers ask the components, which must already
// hold the new choice when the event arrives.
void ChooseSkinForm::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int32_t>::From(e);
  if (args == nullptr) return;
  if (args->CustomId == CustomEventId::FoodChange || args->CustomId == CustomEventId::RoleChange) {
    RefreshCurrentRole();
    RefreshCurrentFood();
  }
}

void ChooseSkinForm::OnCloseButtonClick() {
  if (TimeComponent* time = GameEntry::Time()) time->PlayTimeFlowAds();
  const GameComponent* game = GameEntry::Game();
  const FoodComponent* foods = GameEntry::Food();
  // The initializer yields null both without a game component and without a hero, so one test
  // covers both. Whatever is absent, the form still closes.
  if (Hero* hero = game != nullptr ? game->GetHero() : nullptr; hero != nullptr && foods != nullptr)
    hero->ShowFood(foods->GetCurrentFoodId());
  Close();
}

namespace {

// One template reads both controllers because they name these members alike. The fallback is 3
// cells per row.
template <class Controller>
void ReadController(Controller& c, platform::ComponentFields& in) {
  in.Ref("scroller", &Controller::scroller);
  in.Ref("rowTemplate", &Controller::rowTemplate);
  c.numberOfCellsPerRow = in.Int("numberOfCellsPerRow", 3);
}

}  // namespace

// Makes the form and the types its lists are built from known to the factory. Each reader ties a
// layout key to a member.
void RegisterChooseSkinForm(platform::ComponentFactory& factory) {
  RegisterForm<ChooseSkinForm>(factory);
  factory.Register<RoleScrollerController>(&ReadController<RoleScrollerController>);
  factory.Register<FoodScrollerController>(&ReadController<FoodScrollerController>);
  // A row holds the list of its cells; the cell types below hold the pictures, marks and buttons.
  factory.Register<RoleCellView>([](RoleCellView&, platform::ComponentFields& in) {
    in.RefList("rowCellViews", &RoleCellView::rowCellViews);
  });
  factory.Register<FoodCellView>([](FoodCellView&, platform::ComponentFields& in) {
    in.RefList("rowCellViews", &FoodCellView::rowCellViews);
  });
  factory.Register<RoleRowCellView>([](RoleRowCellView&, platform::ComponentFields& in) {
    in.Ref("mask", &RoleRowCellView::mask);
    in.Ref("unlock", &RoleRowCellView::unlock);
    in.Ref("coinButtonTrans", &RoleRowCellView::coinButtonTrans);
    in.Ref("adsButtonTrans", &RoleRowCellView::adsButtonTrans);
    in.Ref("chooseMark", &RoleRowCellView::chooseMark);
    in.Ref("ownerMark", &RoleRowCellView::ownerMark);
    in.Ref("coinText", &RoleRowCellView::coinText);
    in.Ref("adsText", &RoleRowCellView::adsText);
    in.Ref("maskText", &RoleRowCellView::maskText);
    in.Ref("roleImage", &RoleRowCellView::roleImage);
    in.Ref("selectButton", &RoleRowCellView::selectButton);
  });
  // Food cells have a single unlockButton where role cells have separate coin and ads button
  // objects.
  factory.Register<FoodRowCellView>([](FoodRowCellView&, platform::ComponentFields& in) {
    in.Ref("mask", &FoodRowCellView::mask);
    in.Ref("unlock", &FoodRowCellView::unlock);
    in.Ref("chooseMark", &FoodRowCellView::chooseMark);
    in.Ref("coinText", &FoodRowCellView::coinText);
    in.Ref("nameText", &FoodRowCellView::nameText);
    in.Ref("foodImage", &FoodRowCellView::foodImage);
    in.Ref("selectButton", &FoodRowCellView::selectButton);
    in.Ref("unlockButton", &FoodRowCellView::unlockButton);
  });
}

}  // namespace gobble
