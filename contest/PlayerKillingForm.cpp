/*
 * Runs one contest from opening to result: it clears the screen, shows the two eaters, counts
 * down, compares their totals and opens the success or failure form. OnOpen prepares the data and
 * the texts, then starts the Contest coroutine, which controls the rest. The eaters report their
 * totals through callbacks into kcal1 and kcal2, while the player's bite progress arrives as an
 * event. Callbacks and coroutine check the form's serial id, so that work begun for one opening
 * does not touch a later one.
 */
#include "contest/PlayerKillingForm.h"

#include "contest/GameComponent.h"
#include "contest/PkHero.h"
#include "contest/PkHeroData.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "pacing/PopUpComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormLogic.h"
#include "presentation/entity/EntityExtension.h"
#include "ui/UIFormId.h"

#include <string>

namespace gobble {
namespace {

using FloatArgs = CustomEventArgsOf<float>;

// Skips a text the layout does not have, so callers need no check of their own.
void SetText(platform::ComponentHandle<platform::UiText>& handle, std::string value) {
  if (platform::UiText* text = handle.Get()) text->text = std::move(value);
}

void PlaySound(int soundId) {
  if (platform::SoundManager* sound = GameEntry::Sound())
    SoundExtension::PlaySound(*sound, soundId);
}

}  // namespace

const FormFields<PlayerKillingForm> PlayerKillingForm::kLayoutFields = {
    {"kcal1Text", &PlayerKillingForm::kcal1Text},
    {"kcal2Text", &PlayerKillingForm::kcal2Text},
    {"secondText", &PlayerKillingForm::secondText},
    {"secondText2", &PlayerKillingForm::secondText2},
    {"food", &PlayerKillingForm::food},
    {"foodPercent", &PlayerKillingForm::foodPercent},
};

void PlayerKillingForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null for a wrong or empty type instead of throwing, which
  // leads to the default data below.
  if (const auto* given = std::any_cast<PlayerKillingFormData>(&userData)) {
    data = *given;
  } else {
    data = PlayerKillingFormData{};
    platform::Log::Warning("The contest opened without its contest data; both sides eat food 1.");
  }
  // Done before any use: the food button and ShowOne take these ids as they are.
  data.hero1FoodId = PkHero::CheckedFoodId(data.hero1FoodId);
  data.hero2FoodId = PkHero::CheckedFoodId(data.hero2FoodId);
  data.hero1Gender = PkHero::CheckedRoleId(data.hero1Gender);
  data.hero2Gender = PkHero::CheckedRoleId(data.hero2Gender);

  // The contest has the screen to itself: the HUD comes back with the result's payout.
  if (PopUpComponent* popUp = GameEntry::PopUp()) popUp->CloseOffers();
  // Closed with its own null check, since the main form may not be open.
  if (UGuiForm* main = UIExtension::GetUIForm(UIFormId::GameMainForm))
    UIExtension::CloseUIForm(*main);
  if (const GameComponent* game = GameEntry::Game()) {
    platform::EntityManager* manager = GameEntry::Entity();
    if (Hero* hero = game->GetHero();
        hero != nullptr && manager != nullptr && manager->HasEntity(hero->Id()))
      manager->HideEntity(hero->Id());
  }
  // Cleared because the form may be opened again: old ids would point at past eaters and old
  // totals would count in the verdict.
  heroEntityId1 = 0;
  heroEntityId2 = 0;
  kcal1 = 0;
  kcal2 = 0;
  SetText(kcal1Text, LongExtension::ToSimpleString(0));
  SetText(kcal2Text, LongExtension::ToSimpleString(0));
  SetText(secondText2, std::string());
  if (FoodButton* button = food.Get()) button->SetFood(data.hero1FoodId);
  if (platform::UiImage* fill = foodPercent.Get()) fill->fillAmount = 0.0f;
  // Started last, because it reads the checked data and fills the ids and texts reset above. The
  // serial ties it to this opening.
  Contest(platform::ComponentHandle<PlayerKillingForm>(this), SerialId()).Forget();
}

void PlayerKillingForm::SubscribeEvent() {
  if (platform::EventPool* events = GameEntry::Event())
    subscriptions.Listen(*events, FloatArgs::EventId(), this,
                         &PlayerKillingForm::OnEatAnimationPercentPk);
}

void PlayerKillingForm::UnsubscribeEvent() {
  subscriptions.Reset();
}

void PlayerKillingForm::OnEatAnimationPercentPk(const void* /*sender*/,
                                                const platform::GameEventArgs& e) {
  const FloatArgs* args = FloatArgs::From(e);
  // This event type is shared by every float event, so the custom id picks out the bite progress.
  // Its value goes straight to the fill: 0.5 is half a bite, and the closing 0 empties it.
  if (args == nullptr || args->CustomId != CustomEventId::EatAnimationPercentPk) return;
  if (platform::UiImage* fill = foodPercent.Get()) fill->fillAmount = args->Value;
}

void PlayerKillingForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // Covers a form closed before the countdown ends; after a full contest the ids are already 0 and
  // nothing happens.
  HideHero();
  UGuiForm::OnClose(isShutdown, userData);
}

void PlayerKillingForm::OnHero1KcalCB(int64_t kcal) {
  kcal1 = kcal;
  SetText(kcal1Text, LongExtension::ToSimpleString(kcal));
}

void PlayerKillingForm::OnHero2KcalCB(int64_t kcal) {
  kcal2 = kcal;
  SetText(kcal2Text, LongExtension::ToSimpleString(kcal));
}

// Builds one side's data and asks for its entity. The id is returned for later hiding and
// stopping; 0 means no entity manager was there and no eater was requested.
int PlayerKillingForm::ShowOne(bool isPlayer, int32_t role, int32_t colorId, int32_t foodId,
                               int32_t eatLevel) {
  platform::EntityManager* manager = GameEntry::Entity();
  const HeroComponent* hero = GameEntry::Hero();
  if (manager == nullptr) return 0;
  const int entityId = EntityExtension::GenerateSerialId();
  auto heroData = std::make_shared<PkHeroData>(entityId, PkHeroData::kTypeId);
  heroData->gender = role;
  heroData->colorId = colorId;
  heroData->foodId = foodId;
  heroData->eatSecond = hero != nullptr ? hero->GetEatAnimationSecond(eatLevel) : 0.8f;
  heroData->isUI = false;
  heroData->Position = isPlayer ? kPlayerPosition : kOpponentPosition;
  // The totals come back through a handle: a bite may report after this form has gone.
  const platform::ComponentHandle<PlayerKillingForm> self(this);
  // The handle only shows that the form still exists; the serial also rejects a bite from an
  // earlier opening, which would otherwise overwrite the new contest's total.
  const int serial = SerialId();
  heroData->kcalEvent = [self, serial, isPlayer](int64_t kcal) {
    PlayerKillingForm* form = self.Get();
    if (form == nullptr || !form->IsCurrent(serial)) return;
    if (isPlayer) {
      form->OnHero1KcalCB(kcal);
    } else {
      form->OnHero2KcalCB(kcal);
    }
  };
  if (isPlayer) {
    EntityExtension::ShowPkHeroPlayer(*manager, std::move(heroData));
  } else {
    EntityExtension::ShowPkHeroNpc(*manager, std::move(heroData));
  }
  return entityId;
}

void PlayerKillingForm::ShowHero() {
  heroEntityId1 =
      ShowOne(true, data.hero1Gender, data.hero1ColorId, data.hero1FoodId, data.hero1EatSecondLv);
  heroEntityId2 =
      ShowOne(false, data.hero2Gender, data.hero2ColorId, data.hero2FoodId, data.hero2EatSecondLv);
}

void PlayerKillingForm::HideHero() {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) return;
  // Loops over pointers so that the members themselves are reset, even when an entity has already
  // gone. That makes repeated calls harmless.
  for (int* id : {&heroEntityId1, &heroEntityId2}) {
    if (*id != 0 && manager->HasEntity(*id)) manager->HideEntity(*id);
    *id = 0;
  }
}

// Leaves the ids in place, unlike HideHero, so the eaters stay on screen behind the result and can
// still be hidden afterwards.
void PlayerKillingForm::StopHero() {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) return;
  for (const int id : {heroEntityId1, heroEntityId2}) {
    if (id == 0 || !manager->HasEntity(id)) continue;
    if (auto* hero = dynamic_cast<PkHero*>(manager->GetEntity(id))) hero->Stop();
  }
}

platform::Task<> PlayerKillingForm::Contest(platform::ComponentHandle<PlayerKillingForm> self,
                                            int serial) {
  PlayerKillingForm* form = self.Get();
  if (form == nullptr) co_return;
  form->ShowHero();
  // Zero is shown for a second as well, so a count from 3 would show 3, 2, 1, 0 and last about
  // four seconds.
  for (int n = kCountSeconds; n >= 0; --n) {
    // The form may close or be reopened during each wait, so the pointer and the serial are
    // checked again before any use.
    form = self.Get();
    if (form == nullptr || !form->IsCurrent(serial)) co_return;
    SetText(form->secondText, std::to_string(n));
    // The last four numbers, 3 to 0, also appear in the second text with a breath effect and a
    // tick.
    if (n <= 3) {
      SetText(form->secondText2, std::to_string(n));
      if (platform::UiText* big = form->secondText2.Get())
        form->DoBreath(*big->Owner(), 0.1f, 0.1f);
      PlaySound(kTickSoundId);
    } else {
      SetText(form->secondText2, std::string());
    }
    co_await platform::Delay(1.0f);
  }
  form = self.Get();
  if (form == nullptr || !form->IsCurrent(serial)) co_return;
  // Stored before the result form opens, so the player's total is already there for whoever reads
  // that node.
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::KcalTemp, form->kcal1);
  form->StopHero();
  SetText(form->secondText2, std::string());
  // A tie goes to the player: 500 against 500 opens the success form. There is no wait between
  // storing the total and this test, so both use the same kcal1.
  if (form->kcal1 >= form->kcal2) {
    UIExtension::OpenUIForm(UIFormId::GameSuccessForm);
    PlaySound(kSuccessSoundId);
  } else {
    UIExtension::OpenUIForm(UIFormId::GameFailedForm);
    PlaySound(kFailedSoundId);
  }
  co_await platform::Delay(2.0f);
  form = self.Get();
  if (form == nullptr || !form->IsCurrent(serial)) co_return;
  // Runs before Close so that the eaters go first; the later call from OnClose then finds both ids
  // at 0.
  form->HideHero();
  form->Close(true);
}

}  // namespace gobble
