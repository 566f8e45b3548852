#pragma once
// The headless game at the table with three foods bought, so the HUD shows its contest button,
// and helpers to press buttons as the QA driver's click does, read the open forms and the
// contest eaters, and take pictures.
#include "ads/AdsTestSupport.h"
#include "app/lib/qa/QaFormDriver.h"
#include "contest/PkHero.h"
#include "contest/PkHeroModel.h"
#include "contest/PlayerKillingForm.h"
#include "contest/PlayerMatchingForm.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/GameEndEventArgs.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/uikit/Button.h"

#include <string>

namespace gobble_test {

class ContestFixture : public AdsGameFixture {
 protected:
  // Three foods bought (the contest button shows from the third), the third in hand.
  void SeedThreeFoods(int32_t currentFood = 3) {
    SeedSettings([currentFood](platform::SettingsStore& store) {
      std::string lock = "[1,1,1";
      for (int i = 3; i < 30; ++i) lock += ",0";
      lock += "]";
      store.SetString(gobble::Constant::Setting::FoodLockInfo, lock);
      store.SetInt(gobble::Constant::Setting::FoodCurrentId, currentFood);
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
    });
  }
  // Boots into play with the HUD open.
  void StartAtTable() {
    SeedThreeFoods();
    Launch();
    UseTapSource();
    for (int i = 0; i < 600 && !Playing(); ++i) game_->RunFrame();
    ASSERT_TRUE(Playing());
    game_->RunFrames(30);
  }
  // A finger that goes down on the frame after TapNext and up on the one after.
  void UseTapSource() {
    game_->SetTouchSource([this](platform::TouchState& touches) {
      if (tapNext)
        touches.PushDown(1, {360.0f, 640.0f});
      else if (fingerDown)
        touches.PushUp(1, {360.0f, 640.0f});
      fingerDown = tapNext;
      tapNext = false;
    });
  }
  void TapNext() { tapNext = true; }
  bool tapNext = false;
  bool fingerDown = false;

  static bool Playing() {
    return gobble::GameEntry::Game() != nullptr && gobble::GameEntry::Game()->IsGameStart() &&
           gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm);
  }
  static bool IsOpen(gobble::UIFormId id) { return gobble::UIExtension::HasUIForm(id); }
  template <class T>
  static T* FormOf(gobble::UIFormId id) {
    return dynamic_cast<T*>(gobble::UIExtension::GetUIForm(id));
  }
  // Presses the button of an open form bound to `handler`; false when there is none.
  static bool Press(const std::string& formName, const std::string& handler) {
    std::string why;
    platform::Button* button =
        gobble::QaFormDriver(gobble::GameEntry::UI()).FindButton(formName + "/@" + handler, why);
    EXPECT_NE(button, nullptr) << why;
    return button != nullptr && button->Press();
  }
  void RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) game_->RunFrame();
  }
  static gobble::PkHero* Eater(int entityId) {
    platform::EntityManager* manager = gobble::GameEntry::Entity();
    return manager != nullptr && entityId != 0 && manager->HasEntity(entityId)
               ? dynamic_cast<gobble::PkHero*>(manager->GetEntity(entityId))
               : nullptr;
  }
  static int64_t KcalTemp() {
    return gobble::GameEntry::DataNode()->GetData<int64_t>(gobble::Constant::DataNode::KcalTemp,
                                                           -1);
  }
  // Opens the matching form from the HUD's contest button and waits for both previews.
  gobble::PlayerMatchingForm* OpenMatching() {
    EXPECT_TRUE(Press("GameMainForm", "OnBattleButtonClick"));
    RunUntil([] { return IsOpen(gobble::UIFormId::PlayerMatchingForm); });
    auto* form = FormOf<gobble::PlayerMatchingForm>(gobble::UIFormId::PlayerMatchingForm);
    EXPECT_NE(form, nullptr);
    if (form == nullptr) return nullptr;
    RunUntil([form] {
      const gobble::PkHero* a = Eater(form->HeroEntityId1());
      const gobble::PkHero* b = Eater(form->HeroEntityId2());
      return a != nullptr && b != nullptr && a->GetHeroModel() != nullptr &&
             b->GetHeroModel() != nullptr;
    });
    return form;
  }
};

}  // namespace gobble_test
