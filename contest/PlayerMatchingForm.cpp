/*
 * Prepares a contest before it starts: opening ends the running game, settles food, eat level and
 * role for both sides, fills the two cards and shows two preview bodies. The choices sit in the
 * hero1 and hero2 fields, which OnOpen writes and which the cards, the previews and Chosen() all
 * draw on, so the contest receives what was on screen. The card animation runs beside this as a
 * coroutine and relies on the rest positions saved in OnInit. Both buttons leave through
 * Close(true), and OnClose takes the previews down.
 */
#include "contest/PlayerMatchingForm.h"

#include "contest/PkHero.h"
#include "contest/PkHeroData.h"
#include "contest/PkHeroNpc.h"
#include "contest/PkHeroPlayer.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/events/GameEndEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/RoleComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/TransformTweens.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormLogic.h"
#include "presentation/entity/EntityExtension.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/UIFormId.h"

#include <fmt/format.h>

#include <functional>

namespace gobble {
namespace {

// The handle is resolved on each call; when it yields no text the value is simply dropped, so an
// incomplete layout still opens.
void SetText(platform::ComponentHandle<platform::UiText>& handle, std::string value) {
  if (platform::UiText* text = handle.Get()) text->text = std::move(value);
}

// Null covers both a missing object and an object without a UiImage, so callers need a single
// check.
platform::UiImage* ImageOf(const platform::ObjectHandle& handle) {
  platform::GameObject* object = handle.Get();
  return object != nullptr ? object->GetComponent<platform::UiImage>() : nullptr;
}

void SetAlpha(const platform::ObjectHandle& handle, float alpha) {
  if (platform::UiImage* image = ImageOf(handle)) image->color.a = alpha;
}

// The image of `handle` to alpha 1 over `seconds` of game time.
platform::Task<> FadeImageIn(platform::CancellationToken token, platform::ObjectHandle handle,
                             float seconds) {
  // The image is looked up again each frame because its object may go away between frames, which
  // ends the fade. With seconds 0.5 and frames of 0.125 s the alpha runs 0.25, 0.5, 0.75, 1.
  float elapsed = 0.0f;
  while (!token.IsCancellationRequested()) {
    co_await platform::NextFrame();
    // The token may have been cancelled during the wait, so it is checked again before the image
    // is touched.
    if (token.IsCancellationRequested()) co_return;
    elapsed += platform::FrameLoop::Current()->GetTime().DeltaTime();
    platform::UiImage* image = ImageOf(handle);
    if (image == nullptr) co_return;
    // The last frame usually overshoots, so alpha is pinned to 1. The same test keeps a duration
    // of 0 away from the division.
    image->color.a = elapsed >= seconds ? 1.0f : elapsed / seconds;
    if (elapsed >= seconds) co_return;
  }
}

}  // namespace

const FormFields<PlayerMatchingForm> PlayerMatchingForm::kLayoutFields = {
    {"foodImg1", &PlayerMatchingForm::foodImg1},
    {"foodImg2", &PlayerMatchingForm::foodImg2},
    {"kcalText1", &PlayerMatchingForm::kcalText1},
    {"kcalText2", &PlayerMatchingForm::kcalText2},
    {"secondText1", &PlayerMatchingForm::secondText1},
    {"secondText2", &PlayerMatchingForm::secondText2},
    {"heroPos1", &PlayerMatchingForm::heroPos1},
    {"heroPos2", &PlayerMatchingForm::heroPos2},
    {"transGroup", &PlayerMatchingForm::transGroup},
};

// A wrong count only warns. Element() returns an empty handle for an index beyond the list, so
// missing entries are left out of the animation, and entries after the fourth are not used.
void PlayerMatchingForm::CheckLayout(const PlayerMatchingForm& form,
                                     platform::ComponentFields& in) {
  // A missing list has had its warning already.
  if (in.Has("transGroup") && form.transGroup.size() != 4)
    in.Warn(fmt::format("transGroup has {} entries, not 4", form.transGroup.size()));
}

void PlayerMatchingForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnFightButtonClick", std::function<void()>([this] { OnFightButtonClick(); }));
  handlers.Add("OnBackButtonClick", std::function<void()>([this] { OnBackButtonClick(); }));
}

void PlayerMatchingForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  // Rest positions are taken here, before Entrance has moved the cards. Taken at each open, they
  // could record a card stopped halfway through its slide, and it would then settle in the wrong
  // place.
  for (size_t i = 0; i < localPosGroup.size(); ++i)
    if (platform::GameObject* element = Element(i).Get())
      localPosGroup[i] = element->GetTransform().LocalPosition();
}

void PlayerMatchingForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameEndEventArgs::Create());
  // An offer left open under the contest would take its touches: the contest has the screen.
  if (PopUpComponent* popUp = GameEntry::PopUp()) popUp->CloseOffers();

  const FoodComponent* foods = GameEntry::Food();
  const HeroComponent* hero = GameEntry::Hero();
  const RoleComponent* roles = GameEntry::Role();
  // Ids pass through the checks before they are stored, so the cards, the previews and the contest
  // all work with the same checked value. Without the component, the id or level falls back to 1.
  hero1FoodId = PkHero::CheckedFoodId(foods != nullptr ? foods->GetCurrentFoodId() : 1);
  hero1EatSecondLv = hero != nullptr ? hero->GetLvEatSecond() : 1;
  hero1Gender = PkHero::CheckedRoleId(roles != nullptr ? roles->GetCurrentRoleId() : 1);
  hero2FoodId = PkHero::CheckedFoodId(foods != nullptr ? foods->GetEnemyRandomFoodId() : 1);
  hero2EatSecondLv = hero != nullptr ? hero->GetEnemyRandomEatSecondLevel() : 1;
  hero2Gender = PkHero::CheckedRoleId(roles != nullptr ? roles->GetRandomRoleId() : 1);
  hero1ColorId = 0;
  hero2ColorId = 0;

  ShowSide(hero1FoodId, hero1EatSecondLv, foodImg1, kcalText1, secondText1);
  ShowSide(hero2FoodId, hero2EatSecondLv, foodImg2, kcalText2, secondText2);
  // The ids are kept for HideHeroes; 0 means there is nothing to hide.
  heroEntityId1 = ShowPreview(true, hero1Gender, hero1FoodId, hero1EatSecondLv, heroPos1);
  heroEntityId2 = ShowPreview(false, hero2Gender, hero2FoodId, hero2EatSecondLv, heroPos2);

  Entrance(RoutineToken(), platform::ComponentHandle<PlayerMatchingForm>(this)).Forget();
}

void PlayerMatchingForm::ShowSide(int32_t foodId, int32_t eatLevel,
                                  platform::ComponentHandle<platform::UiImage>& img,
                                  platform::ComponentHandle<platform::UiText>& kcal,
                                  platform::ComponentHandle<platform::UiText>& second) {
  const FoodComponent* foods = GameEntry::Food();
  const HeroComponent* hero = GameEntry::Hero();
  if (SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas(); sprites != nullptr && foods) {
    sprites->SetSprite(img, foods->GetIcon(foodId), SpriteAtlasType::NormalUI);
    SpriteAtlasComponent::SetNativeSize(img).Forget();
  }
  SetText(kcal, fmt::format("{}", foods != nullptr ? foods->GetKcal(foodId) : 0));
  // Seven significant digits with trailing zeros dropped: 0.8 gives "0.8SEC" and 1.0 gives "1SEC".
  SetText(second,
          fmt::format("{:.7G}SEC", hero != nullptr ? hero->GetEatAnimationSecond(eatLevel) : 0.0f));
}

// The entity id is generated here and passed in with the data, so the caller can record it without
// an answer from the show call. Returns 0 when there is no entity manager.
int PlayerMatchingForm::ShowPreview(bool isPlayer, int32_t role, int32_t food, int32_t eatLevel,
                                    const platform::ObjectHandle& pos) {
  platform::EntityManager* manager = GameEntry::Entity();
  const HeroComponent* hero = GameEntry::Hero();
  if (manager == nullptr) return 0;
  const int entityId = EntityExtension::GenerateSerialId();
  auto data = std::make_shared<PkHeroData>(entityId, PkHeroData::kTypeId);
  data->gender = role;
  data->colorId = 0;
  data->foodId = food;
  data->eatSecond = hero != nullptr ? hero->GetEatAnimationSecond(eatLevel) : 0.8f;
  data->isUI = true;
  const platform::GameObject* at = pos.Get();
  // Uses the marker's world position: a marker at (100, 50, 0) puts the body at (100, 49.1, 200).
  // Without a marker the offset alone is the position.
  data->Position = (at != nullptr ? at->GetTransform().Position() : glm::vec3(0.0f)) + kHeroOffset;
  data->Scale = glm::vec3(1.0f);
  if (isPlayer) {
    EntityExtension::ShowPkHeroPlayer(*manager, std::move(data));
  } else {
    EntityExtension::ShowPkHeroNpc(*manager, std::move(data));
  }
  return entityId;
}

// Static, with a handle in place of this, because the form may be gone when a wait ends. Counted
// from the start of the slide, the cards arrive at 0.5 s, element 3 fades in from 0.3 to 0.8 s and
// element 2 from 0.5 to 0.7 s, give or take a frame.
platform::Task<> PlayerMatchingForm::Entrance(platform::CancellationToken token,
                                              platform::ComponentHandle<PlayerMatchingForm> self) {
  PlayerMatchingForm* form = self.Get();
  if (form == nullptr) co_return;
  SetAlpha(form->Element(2), 0.0f);
  SetAlpha(form->Element(3), 0.0f);
  for (size_t i = 0; i < 2; ++i) {
    platform::GameObject* element = form->Element(i).Get();
    if (element == nullptr) continue;
    element->SetActive(true);
    // The start is worked out from the saved rest position, not the current one, so each open
    // begins alike: a card resting at x = -200 starts at -900, its partner resting at 200 starts
    // at 900.
    glm::vec3 start = form->localPosGroup[i];
    start.x += i == 0 ? -kSlideDistance : kSlideDistance;
    element->GetTransform().SetLocalPosition(start);
  }
  co_await platform::NextFrame();
  // The pointer from before the wait may be stale, so the handle is resolved again.
  form = self.Get();
  if (form == nullptr || token.IsCancellationRequested()) co_return;
  if (platform::TweenManager* tweens = Tweens()) {
    for (size_t i = 0; i < 2; ++i)
      if (platform::GameObject* element = form->Element(i).Get())
        platform::TransformTweens::MoveLocal(
            *tweens, *element, form->localPosGroup[i], 0.5f,
            platform::TweenOptions().WithEase(platform::Ease::Linear));
  }
  // Copies of the two handles let the rest of the routine run without touching the form; after the
  // delays only the token has to be checked.
  const platform::ObjectHandle badge = form->Element(2);
  const platform::ObjectHandle glow = form->Element(3);
  co_await platform::Delay(0.3f);
  if (token.IsCancellationRequested()) co_return;
  FadeImageIn(token, glow, 0.5f).Forget();
  co_await platform::Delay(0.2f);
  if (token.IsCancellationRequested()) co_return;
  FadeImageIn(token, badge, 0.2f).Forget();
}

// Clearing the ids makes a second call harmless, and the HasEntity check passes over a preview
// that is already gone.
void PlayerMatchingForm::HideHeroes() {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) return;
  for (int* id : {&heroEntityId1, &heroEntityId2}) {
    if (*id != 0 && manager->HasEntity(*id)) manager->HideEntity(*id);
    *id = 0;
  }
}

void PlayerMatchingForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // The previews belong to the entity manager, not to this form, so they have to be hidden
  // explicitly, on shutdown too.
  HideHeroes();
  UGuiForm::OnClose(isShutdown, userData);
}

PlayerKillingFormData PlayerMatchingForm::Chosen() const {
  PlayerKillingFormData data;
  data.hero1Gender = hero1Gender;
  data.hero1ColorId = hero1ColorId;
  data.hero1FoodId = hero1FoodId;
  data.hero2FoodId = hero2FoodId;
  data.hero2Gender = hero2Gender;
  data.hero2ColorId = hero2ColorId;
  data.hero1EatSecondLv = hero1EatSecondLv;
  data.hero2EatSecondLv = hero2EatSecondLv;
  return data;
}

void PlayerMatchingForm::OnBackButtonClick() {
  if (TimeComponent* time = GameEntry::Time()) time->PlayTimeFlowAds();
  Close(true);
  // Opening a HUD that is still open would not run its opening sequence, which is what starts the
  // game again, so it is closed first.
  if (UGuiForm* main = UIExtension::GetUIForm(UIFormId::GameMainForm))
    UIExtension::CloseUIForm(*main);
  UIExtension::OpenUIForm(UIFormId::GameMainForm);
}

void PlayerMatchingForm::OnFightButtonClick() {
  // The choices are copied out before the close, so the contest's data does not depend on this
  // form's state afterwards.
  const PlayerKillingFormData data = Chosen();
  Close(true);
  UIExtension::OpenUIForm(UIFormId::PlayerKillingForm, data);
}

}  // namespace gobble
