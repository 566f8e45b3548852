/*
 * Drives the in-play HUD: it shows kcal, coins, foods, buffs and height markers, and turns presses
 * into sales, unlocks, rewarded ads and scene changes. The state lives in the GameEntry
 * components, any of which may be absent. OnOpen reads it in full, and from then on the events of
 * SubscribeEvent refresh the parts they touch. Ad buttons go through OpenRewardAd, whose answer
 * comes back to a callback that grants only on PlayComplete. The timed displays are coroutines
 * that look their scene objects up again after a wait; restarting a source, or raising
 * multiSellSerial for the ring, retires the older run.
 */
#include "ui/GameMainForm.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "core/utility/IntExtension.h"
#include "core/utility/LongExtension.h"
#include "core/utility/VectorExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/SoldFormData.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/TransformTweens.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/input/DesignSpace.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/PixelRect.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/InputComponent.h"
#include "ui/EffectCoinForm.h"
#include "ui/SceneChangeForm.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/UiPoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace gobble {

namespace {

// An unbound handle, or one whose object is gone, is ignored, so callers need no check for a field
// the layout leaves out.
void SetActive(platform::ObjectHandle handle, bool active) {
  if (platform::GameObject* object = handle.Get()) object->SetActive(active);
}

bool IsActiveSelf(platform::ObjectHandle handle) {
  const platform::GameObject* object = handle.Get();
  return object != nullptr && object->ActiveSelf();
}

void SetText(platform::ComponentHandle<platform::UiText> handle, std::string text) {
  if (platform::UiText* label = handle.Get()) label->text = std::move(text);
}

glm::vec3 UiPosition(const platform::GameObject& object) {
  return UiPoint::Of(object);
}

// A missing object gives the zero point, so a coin flight or a published target still gets a
// value.
glm::vec3 UiPosition(platform::ObjectHandle handle) {
  const platform::GameObject* object = handle.Get();
  return object != nullptr ? UiPoint::Of(*object) : glm::vec3(0.0f);
}

// Child `index` (1-based, as the buff buttons name their two looks).
platform::GameObject* Child(platform::ObjectHandle handle, size_t index) {
  // The index is unsigned, so 0 would wrap round to a huge one; callers pass 1 for the offer look
  // and 2 for the running look.
  platform::GameObject* object = handle.Get();
  return object != nullptr ? object->ChildAt(index - 1) : nullptr;
}

// The outermost canvas above the object, whose rectangle UI points are counted in; null when
// the object is on no canvas.
const platform::GameObject* RootCanvas(const platform::GameObject& object) {
  const platform::GameObject* root = nullptr;
  // The walk goes on to the top instead of stopping at the first canvas, so a nested canvas gives
  // way to one further out.
  for (const platform::GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o->GetComponent<platform::Canvas>() != nullptr) root = o;
  return root;
}

constexpr const char* kDefaultNameKey = "Hud.DefaultPlayerName";

// Adds zeros on the left up to `width`: level 7 at width 5 gives 00007. A number already that long
// is left whole, not cut.
std::string PadLevel(int32_t level, size_t width) {
  std::string text = std::to_string(level);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

// The strings are the keys of the layout, so changing one here unbinds that field. `bugBgColor`
// stands for a series: one colour is read per element, under bugBgColor0, bugBgColor1 and so on,
// and an absent one keeps its default.
const FormFields<GameMainForm> GameMainForm::kLayoutFields = {
    {"kcalText", &GameMainForm::kcalText},
    {"kcalSliderImg", &GameMainForm::kcalSliderImg},
    {"kcalMaxMark", &GameMainForm::kcalMaxMark},
    {"kcalMaxUpgradeEffect", &GameMainForm::kcalMaxUpgradeEffect},
    {"moneyText", &GameMainForm::moneyText},
    {"currentFood", &GameMainForm::currentFood},
    {"nextFood", &GameMainForm::nextFood},
    {"nextFoodMoneyText", &GameMainForm::nextFoodMoneyText},
    {"foodIcon3", &GameMainForm::foodIcon3},
    {"foodFillAmount", &GameMainForm::foodFillAmount},
    {"moneyStartPos", &GameMainForm::moneyStartPos},
    {"moneyEndPos", &GameMainForm::moneyEndPos},
    {"upgradeTip", &GameMainForm::upgradeTip},
    {"buffAutoClickTrans", &GameMainForm::buffAutoClickTrans},
    {"buffBothHandTrans", &GameMainForm::buffBothHandTrans},
    {"buffDoubleKcalTrans", &GameMainForm::buffDoubleKcalTrans},
    {"pkTrans", &GameMainForm::pkTrans},
    {"kcalFlyEndPos", &GameMainForm::kcalFlyEndPos},
    {"nameTrans", &GameMainForm::nameTrans},
    {"nameText", &GameMainForm::nameText},
    {"line1Trans", &GameMainForm::line1Trans},
    {"line1Text", &GameMainForm::line1Text},
    {"line2Trans", &GameMainForm::line2Trans},
    {"line2Text", &GameMainForm::line2Text},
    {"bugBgImg", &GameMainForm::bugBgImg},
    {"multiSellTrans", &GameMainForm::multiSellTrans},
    {"multiSellImg", &GameMainForm::multiSellImg},
    {"multiSellText", &GameMainForm::multiSellText},
    {"unlockRoleTrans", &GameMainForm::unlockRoleTrans},
    {"unlockRoleImg", &GameMainForm::unlockRoleImg},
    {"unlockRoleText", &GameMainForm::unlockRoleText},
    {"breathAnimator", &GameMainForm::breathAnimator},
    {"unlockEffect1", &GameMainForm::unlockEffect1},
    {"unlockEffect2", &GameMainForm::unlockEffect2},
    {"pausePanel", &GameMainForm::pausePanel},
    {"bugBgColor", &GameMainForm::bugBgColorGroup},
};

void GameMainForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  const auto add = [&handlers, this](const char* name, void (GameMainForm::*op)()) {
    // `op` is copied into the stored function, but the form is held as a bare `this`, so the
    // handler may be called only while the form lives.
    handlers.Add(name, std::function<void()>([this, op] { (this->*op)(); }));
  };
  add("OnSettingButtonClick", &GameMainForm::OnSettingButtonClick);
  add("OnBattleButtonClick", &GameMainForm::OnBattleButtonClick);
  add("OnBagButtonClick", &GameMainForm::OnBagButtonClick);
  add("OnUpgradeButtonClick", &GameMainForm::OnUpgradeButtonClick);
  add("OnBuffAutoClickButtonClick", &GameMainForm::OnBuffAutoClickButtonClick);
  add("OnBuffBothHandButtonClick", &GameMainForm::OnBuffBothHandButtonClick);
  add("OnBuffDoubleKcalButtonClick", &GameMainForm::OnBuffDoubleKcalButtonClick);
  add("OnSellButtonClick", &GameMainForm::OnSellButtonClick);
  add("OnSellMultiButtonClick", &GameMainForm::OnSellMultiButtonClick);
  add("OnUnlockNextFoodWithMoneyButtonClick", &GameMainForm::OnUnlockNextFoodWithMoneyButtonClick);
  add("OnUnlockNextFoodWithAdsButtonClick", &GameMainForm::OnUnlockNextFoodWithAdsButtonClick);
  add("OnRestartButtonClick", &GameMainForm::OnRestartButtonClick);
  add("OnSkipButtonClick", &GameMainForm::OnSkipButtonClick);
  add("OnUnlockRoleButtonClick", &GameMainForm::OnUnlockRoleButtonClick);
  add("OnQuitButtonClick", &GameMainForm::OnQuitButtonClick);
  add("OnPauseButtonClick", &GameMainForm::OnPauseButtonClick);
  add("OnResumeButtonClick", &GameMainForm::OnResumeButtonClick);
}

// ---------------------------------------------------------------------------------------------
// Life

void GameMainForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  // The food-swap animation brings the current tile home to where the layout put it.
  if (const FoodButton* food = currentFood.Get())
    currentFoodPos = food->Owner()->GetTransform().LocalPosition();
}

// The order matters: old flows are stopped and the display is reset before the components are
// read, and only then do the start event, the tutorial and the offer cycle get going.
void GameMainForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Fresh sources for the flows a close stops. The buff countdowns keep theirs: replacing a
  // source cancels its run, and a countdown that outlived a close still has to end its buff.
  ctsMultiSell.Cancel();
  unlockEffectCts.Cancel();
  foodSwapCts.Cancel();
  // ShowMultiSell steps this before using it, so -1 makes the first offer after an open the
  // multiplier 2.
  multiSellShowCount = -1;

  const HeroComponent* hero = GameEntry::Hero();
  const TimeComponent* time = GameEntry::Time();
  // Without a time component this counts as a later launch: the markers show and no tutorial
  // opens.
  const bool firstLaunch = time != nullptr && time->IsFirstEnter();

  if (platform::UiImage* fill = foodFillAmount.Get()) fill->fillAmount = 0.0f;
  if (hero != nullptr) {
    SetText(nameText, NameLabel(hero->GetPlayerName()));
    MoveMarker(line2Trans, glm::vec3(0.0f, hero->GetMaxHeight(), 0.0f));
    SetText(line1Text, HeightLabel(hero->GetMaxHeight()));
  }
  // On the very first open both height markers stay hidden until the HideTutorial event shows them
  // in OnCustom.
  const bool hideLines = openCount == 1 && firstLaunch;
  SetActive(line1Trans, !hideLines);
  SetActive(line2Trans, !hideLines);
  SetActive(kcalMaxUpgradeEffect, false);
  SetActive(unlockEffect1, false);
  SetActive(unlockEffect2, false);
  SetActive(pausePanel, false);
  if (FoodButton* food = currentFood.Get()) {
    // A swap animation cut short by a close may have left the tile on its way or squashed, so it
    // is put back in place at full size.
    food->Owner()->GetTransform().SetLocalPosition(currentFoodPos);
    food->Owner()->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }

  // Asked for directly, because the events only report changes that come later.
  if (const KcalComponent* kcal = GameEntry::Kcal()) UpdateKcal(kcal->GetAllKcal());
  if (const CoinComponent* coin = GameEntry::Coin()) RefreshMoney(coin->GetAllCoin());
  RefreshFoodIconButton();
  RefreshUpgradeTip();
  RefreshBuyBg();
  RefreshBuff();

  // Play is back: a settlement's input mask left open would block the HUD for good.
  if (UGuiForm* mask = UIExtension::GetUIForm(UIFormId::InputMaskForm))
    UIExtension::CloseUIForm(*mask);
  if (UGuiForm* curtain = UIExtension::GetUIForm(UIFormId::SceneChangeForm))
    if (auto* sceneChange = dynamic_cast<SceneChangeForm*>(curtain)) sceneChange->CloseEffect();

  platform::EventPool* events = GameEntry::Event();
  if (events != nullptr) events->Fire(this, GameStartEventArgs::Create());

  // Published so that code without this form at hand can aim at the kcal target; the point is
  // taken anew at each open.
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::KcalFlyEndPos, UiPosition(kcalFlyEndPos));

  SendMissionBegin();

  if (openCount == 1 && firstLaunch) UIExtension::OpenUIForm(UIFormId::TutorialsForm);
  // Play begins: the kcal earned while away are offered (once a run, never on the first).
  if (TimeComponent* offline = GameEntry::Time()) offline->OpenOfflineKcalForm();

  // An offer still showing from before is hidden first; the cycle then waits before it shows a new
  // one.
  HideMultiSell();
  MultiSellCycle(ctsMultiSell.Restart(), platform::ComponentHandle<GameMainForm>(this)).Forget();

  RefreshUnlockRole(false);
}

// A resume sends the same start event as an open, but reads nothing in again and counts no new
// level start.
void GameMainForm::OnResume() {
  UGuiForm::OnResume();
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameStartEventArgs::Create());
}

void GameMainForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // Closing the panel also takes back its pop-up mark, which would otherwise stay set with no
  // panel left to clear it.
  if (!isShutdown) ShowPausePanel(false);
  ctsMultiSell.Cancel();
  unlockEffectCts.Cancel();
  foodSwapCts.Cancel();
  UGuiForm::OnClose(isShutdown, userData);
}

// Counts the level's start and reports it. Without a level component nothing is counted or sent;
// without the SDK the start is counted but not sent.
void GameMainForm::SendMissionBegin() {
  LevelComponent* level = GameEntry::Level();
  SDKComponent* sdk = GameEntry::SDK();
  if (level == nullptr) return;
  const int32_t shown = level->ShowPlayerLevel();
  level->AddLevelStartCountDic();
  if (sdk == nullptr) return;
  sdk->MissionBegin(IntExtension::ToLevelString(shown));
  const platform::AnalyticsParams params{{"Level", PadLevel(shown, 5)}};
  sdk->MissionCustom("Level_Start", params);
  // Must follow AddLevelStartCountDic: the present start is already in the count, so 1 means the
  // first and sends the distinct event, while 2 does not.
  if (level->GetLevelStartCount(shown) <= 1) sdk->MissionCustom("Level_Start_Distinct", params);
}

// ---------------------------------------------------------------------------------------------
// Refresh

std::string GameMainForm::HeightLabel(float y) {
  // Heights that round to the same two decimals give the same label, which is what the comparison
  // in OnCustomVector3 goes by.
  return fmt::format("{:.2f}ft", y * ftVar);
}

// Only the default name is swapped for the player's language. A chosen name, or a default without
// a dictionary entry, comes back unchanged.
std::string GameMainForm::NameLabel(const std::string& playerName) {
  if (playerName != PlayerHeroCreatorHelper::kDefaultName) return playerName;
  const platform::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr || !localization->HasRawString(kDefaultNameKey)) return playerName;
  return localization->GetString(kDefaultNameKey);
}

void GameMainForm::UpdateKcal(int64_t curKcal) {
  SetText(kcalText, LongExtension::ToSimpleString(curKcal));
  const HeroComponent* hero = GameEntry::Hero();
  // The figure above needs no hero; the bar and the full mark do, as the capacity is the hero's.
  if (hero == nullptr) return;
  const int64_t capacity = hero->GetMaxKcal(hero->GetLvMaxKcal());
  // Both sides become floats first, since whole numbers would give 0 for a part-filled stock: 250
  // of 1000 fills 0.25. A capacity of 0 or less shows a full bar.
  if (platform::UiImage* slider = kcalSliderImg.Get())
    slider->fillAmount =
        capacity > 0 ? static_cast<float>(curKcal) / static_cast<float>(capacity) : 1.0f;
  SetActive(kcalMaxMark, curKcal >= capacity);
}

void GameMainForm::RefreshMoney(int64_t coin) {
  SetText(moneyText, LongExtension::ToSimpleString(coin));
}

// Sets both tiles, the next price and the extra buttons from the food component's progress. The
// next tile keeps the id it is given here, and UnlockNextFood later reads that id back as the food
// being bought.
void GameMainForm::RefreshFoodIconButton() {
  const FoodComponent* food = GameEntry::Food();
  if (food == nullptr) return;
  if (FoodButton* current = currentFood.Get()) current->SetFood(food->GetCurrentFoodId());
  const int32_t target = food->GetTargetUnlockFoodId();
  if (FoodButton* next = nextFood.Get()) next->SetFood(target);
  SetText(nextFoodMoneyText, LongExtension::ToSimpleString(food->GetCoinValue(target)));
  // With nothing left to buy the next tile goes, and UnlockNextFood refuses a press while that
  // tile is hidden.
  if (food->IsUnlockLastFood()) {
    if (FoodButton* next = nextFood.Get()) next->Owner()->SetActive(false);
    SetActive(foodIcon3, false);
  }
  // The buff, pk and role buttons come together once the highest unlocked food id is 3; at 2 they
  // are all hidden.
  const bool extras = food->GetMaxUnlockId() >= 3;
  for (platform::ObjectHandle h :
       {buffAutoClickTrans, buffBothHandTrans, buffDoubleKcalTrans, pkTrans, unlockRoleTrans})
    SetActive(h, extras);
  // The loop has just switched the role button on; this hides it again when there is no role to
  // unlock.
  if (extras) RefreshUnlockRole(false);
}

void GameMainForm::RefreshUpgradeTip() {
  const HeroComponent* hero = GameEntry::Hero();
  if (hero == nullptr) return;
  const int32_t n = hero->GetCouldUpgradeCount();
  SetActive(upgradeTip, n != 0);
  // The label is looked for among inactive children too, as the tip may just have been hidden.
  if (platform::GameObject* tip = upgradeTip.Get())
    if (auto* label = tip->GetComponentInChildren<platform::UiText>(true))
      label->text = std::to_string(n);
}

void GameMainForm::RefreshBuyBg() {
  const FoodComponent* food = GameEntry::Food();
  const CoinComponent* coin = GameEntry::Coin();
  platform::UiImage* image = bugBgImg.Get();
  if (food == nullptr || coin == nullptr || image == nullptr) return;
  // Coins equal to the price count as enough, as in UnlockNextFood. Colour 1 is for too few coins,
  // colour 0 for enough.
  const bool poor = coin->GetAllCoin() < food->GetCoinValue(food->GetTargetUnlockFoodId());
  image->color = bugBgColorGroup[poor ? 1 : 0];
}

// Puts the three buff buttons back to their offer look; BuffAsync makes the opposite switch while
// a buff counts down.
void GameMainForm::RefreshBuff() {
  for (platform::ObjectHandle h : {buffAutoClickTrans, buffBothHandTrans, buffDoubleKcalTrans}) {
    if (platform::GameObject* offer = Child(h, 1)) offer->SetActive(true);
    if (platform::GameObject* running = Child(h, 2)) running->SetActive(false);
  }
}

// Shows progress towards the next role or, once enough foods are unlocked, a breathing button that
// OnUnlockRoleButtonClick accepts. `isFoodUnlock` is true only for the FoodUnlock event and lets
// the particle effect play; plain refreshes pass false.
void GameMainForm::RefreshUnlockRole(bool isFoodUnlock) {
  const RoleComponent* role = GameEntry::Role();
  const FoodComponent* food = GameEntry::Food();
  if (role == nullptr || food == nullptr) return;
  const int32_t r = role->GetUnlockingRole();
  // Role 0 means that none is waiting to be unlocked.
  if (r == 0) {
    SetActive(unlockRoleTrans, false);
    return;
  }
  const int32_t need = role->GetUnlockFoodCount(r);
  const int32_t have = food->GetAllUnlockCount();
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  // The sprite carries the look; the image no longer tints it.
  if (platform::UiImage* icon = unlockRoleImg.Get()) icon->color = glm::vec4(1.0f);
  if (have < need) {
    if (sprites != nullptr) sprites->SetSprite(unlockRoleImg, role->GetIconBg1(r));
    // For role 4 both numbers are lowered by 5: with 6 foods of 8 needed the text reads 1/3. Role
    // 3 shows the plain counts, and any other role keeps the text it had.
    if (r == 4) SetText(unlockRoleText, fmt::format("NEW ROLE\n{0}/{1}", have - 5, need - 5));
    if (r == 3) SetText(unlockRoleText, fmt::format("NEW ROLE\n{0}/{1}", have, need));
    if (BreathAnimator* breath = breathAnimator.Get()) breath->PlayIdle();
    // The particles fly to this button, so the effect is played only while the button is switched
    // on.
    if (isFoodUnlock && IsActiveSelf(unlockRoleTrans)) {
      // Restart() ends an effect still running, so two quick unlocks do not both steer the same
      // particles.
      ShowUnlockEffect2(unlockEffectCts.Restart(), platform::ComponentHandle<GameMainForm>(this))
          .Forget();
    }
  } else {
    if (sprites != nullptr) sprites->SetSprite(unlockRoleImg, role->GetIconBg2(r));
    SetText(unlockRoleText, "NEW ROLE");
    if (BreathAnimator* breath = breathAnimator.Get()) breath->PlayBreath();
  }
}

// Makes the kcal target and the figure breathe and asks the kcal component for a refresh. It
// answers the end of a kcal tip and the upgrade handled in OnCustomIntVariable.
void GameMainForm::PlayKcalEffect() {
  if (platform::GameObject* target = kcalFlyEndPos.Get()) DoBreath(*target, 0.1f, 0.1f);
  if (platform::UiText* label = kcalText.Get()) DoBreath(*label->Owner(), 0.1f, 0.1f);
  if (KcalComponent* kcal = GameEntry::Kcal()) kcal->UpdateAllKcalUI();
}

// Puts a canvas object where the main camera sees a world point. The point is projected into a
// view of the screen's size and then expressed in the rectangle of the outermost canvas, the one
// UI points are counted in. Without a camera or canvas the marker stays where it is.
void GameMainForm::MoveMarker(platform::ObjectHandle marker, const glm::vec3& worldPoint) {
  platform::GameObject* object = marker.Get();
  const CameraRigComponent* rig = GameEntry::CameraRig();
  const platform::CameraComponent* camera = rig != nullptr ? rig->MainCamera() : nullptr;
  const platform::GameObject* canvas = object != nullptr ? RootCanvas(*object) : nullptr;
  if (camera == nullptr || canvas == nullptr) return;
  const auto* canvasRect = canvas->GetComponent<platform::RectTransform>();
  const InputComponent* input = GameEntry::Input();
  // The input's design space knows the screen in use; the fixed design size only stands in when
  // there is no input component.
  const glm::vec2 screen =
      input != nullptr ? input->GetDesignSpace().ScreenSize()
                       : glm::vec2(platform::DesignSpace::kWidth, platform::DesignSpace::kHeight);
  const platform::PixelRect view{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
  UiPoint::PlaceAt(*object,
                   VectorExtension::World2UI(worldPoint, camera->ViewCamera(), canvasRect, view));
}

// The name rides above the head's marker; when the record marker is just above the head (a
// sale shrank the hero a little) its labels would run through the name, so the name rides
// above the record's marker instead, as far above it as it was above the head.
void GameMainForm::KeepNameClearOfRecord() {
  platform::GameObject* name = nameTrans.Get();
  const platform::GameObject* head = line1Trans.Get();
  const platform::GameObject* record = line2Trans.Get();
  // A hidden record marker has no labels to run into, so the name is then left alone, as on a
  // first launch before the tutorial ends.
  if (name == nullptr || head == nullptr || record == nullptr || !record->ActiveSelf()) return;
  const glm::vec3 at = UiPoint::Of(*name);
  const float headY = UiPoint::Of(*head).y;
  const float recordY = UiPoint::Of(*record).y;
  const float lift = at.y - headY;
  // The name moves only for a record more than half a unit above the head and less than
  // kNameClearance above the name. With the head at 100, the name at 130 and the record at 110,
  // the lift is 30 and the name goes to 140. The half unit keeps the name still when head and
  // record are level.
  if (recordY <= headY + 0.5f || recordY >= at.y + kNameClearance) return;
  UiPoint::PlaceAt(*name, glm::vec3(at.x, recordY + lift, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Events

void GameMainForm::SubscribeEvent() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr) {
    platform::Log::Warning(
        "GameMainForm: there is no event pool; the display will not follow "
        "the game.");
    return;
  }
  // Each payload type is a channel with its own handler, and CustomId tells the events within a
  // channel apart. So Upgrade has two ways in: bare to OnCustom, and with an IntVariable to
  // OnCustomIntVariable. An event fired with a different payload type does not reach the handler
  // that expects it.
  subscriptions.Listen(*events, CustomEventArgs::EventId(), this, &GameMainForm::OnCustom);
  subscriptions.Listen(*events, CustomEventArgsOf<int32_t>::EventId(), this,
                       &GameMainForm::OnCustomInt);
  subscriptions.Listen(*events, CustomEventArgsOf<IntVariable>::EventId(), this,
                       &GameMainForm::OnCustomIntVariable);
  subscriptions.Listen(*events, CustomEventArgsOf<float>::EventId(), this,
                       &GameMainForm::OnCustomFloat);
  subscriptions.Listen(*events, CustomEventArgsOf<int64_t>::EventId(), this,
                       &GameMainForm::OnCustomLong);
  subscriptions.Listen(*events, CustomEventArgsOf<std::string>::EventId(), this,
                       &GameMainForm::OnCustomString);
  subscriptions.Listen(*events, CustomEventArgsOf<Vector3Variable>::EventId(), this,
                       &GameMainForm::OnCustomVector3);
}

void GameMainForm::UnsubscribeEvent() {
  // The handlers were registered with a bare `this`, so the subscriptions must be dropped before
  // the form goes.
  subscriptions.Reset();
}

void GameMainForm::OnCustom(const void* /*sender*/, const platform::GameEventArgs& e) {
  const CustomEventArgs* args = CustomEventArgs::From(e);
  if (args == nullptr) return;
  switch (args->CustomId) {
    case CustomEventId::RefreshUIForm:
      RefreshUpgradeTip();
      break;
    case CustomEventId::HideTutorial:
      // Undoes the hiding that OnOpen does on the first launch.
      SetActive(line1Trans, true);
      SetActive(line2Trans, true);
      break;
    case CustomEventId::Upgrade:
      RefreshFoodIconButton();
      break;
    case CustomEventId::KcalTipEnd:
      PlayKcalEffect();
      break;
    default:
      break;
  }
}

void GameMainForm::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int32_t>::From(e);
  if (args == nullptr) return;
  switch (args->CustomId) {
    // The ad callbacks below fire this same event, so a countdown starts here whoever asked for
    // the buff.
    case CustomEventId::BuffStart:
      StartBuff(args->Value);
      break;
    case CustomEventId::FoodChange:
      RefreshFoodIconButton();
      break;
    case CustomEventId::FoodUnlock:
      RefreshUnlockRole(true);
      break;
    case CustomEventId::RoleUnlock:
      RefreshUnlockRole(false);
      break;
    default:
      break;
  }
}

// Answers only an Upgrade whose value is 4. The bar is redrawn although the stock has not changed,
// because its fill and the full mark are measured against the hero's capacity.
void GameMainForm::OnCustomIntVariable(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<IntVariable>::From(e);
  if (args == nullptr || args->CustomId != CustomEventId::Upgrade || args->Value.Value != 4) return;
  if (platform::GameObject* effect = kcalMaxUpgradeEffect.Get()) {
    // Off first, because switching on an object that is already on would not start the effect
    // again.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  PlayKcalEffect();
  if (const KcalComponent* kcal = GameEntry::Kcal()) UpdateKcal(kcal->GetAllKcal());
}

void GameMainForm::OnCustomFloat(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<float>::From(e);
  if (args == nullptr || args->CustomId != CustomEventId::EatAnimationPercent) return;
  // The value is used as it comes, so the sender must give a fraction from 0 to 1, not a figure
  // out of a hundred.
  if (platform::UiImage* fill = foodFillAmount.Get()) fill->fillAmount = args->Value;
}

void GameMainForm::OnCustomLong(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int64_t>::From(e);
  if (args == nullptr) return;
  // A new balance changes what can be afforded, so the upgrade count and the buy background are
  // worked out again along with the figure.
  if (args->CustomId == CustomEventId::Coin) {
    RefreshMoney(args->Value);
    RefreshUpgradeTip();
    RefreshBuyBg();
  } else if (args->CustomId == CustomEventId::Kcal) {
    UpdateKcal(args->Value);
  }
}

void GameMainForm::OnCustomString(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  // Subscribed so the HUD hears the text channel; no text event changes the HUD.
}

void GameMainForm::OnCustomVector3(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<Vector3Variable>::From(e);
  if (args == nullptr) return;
  const glm::vec3 point = args->Value.Value;
  if (args->CustomId == CustomEventId::HeroTopPoint) {
    // Name and head marker are placed first; KeepNameClearOfRecord measures from these fresh
    // places and so has to come last.
    MoveMarker(nameTrans, point);
    MoveMarker(line1Trans, point);
    SetText(line1Text, HeightLabel(point.y));
    KeepNameClearOfRecord();
  } else if (args->CustomId == CustomEventId::HeroMaxHeight) {
    MoveMarker(line2Trans, point);
    SetText(line2Text, HeightLabel(point.y));
    const platform::UiText* line1 = line1Text.Get();
    const platform::UiText* line2 = line2Text.Get();
    // With the head at the record both labels would read alike, so the head's is emptied. The next
    // HeroTopPoint event writes it again.
    if (line1 != nullptr && line2 != nullptr && line1->text == line2->text)
      SetText(line1Text, std::string());
  }
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameMainForm::OnSettingButtonClick() {
  UIExtension::OpenUIForm(UIFormId::SettingsForm);
}

void GameMainForm::OnBattleButtonClick() {
  UIExtension::OpenUIForm(UIFormId::PlayerMatchingForm);
}

void GameMainForm::OnBagButtonClick() {
  UIExtension::OpenUIForm(UIFormId::ChooseSkinForm);
}

void GameMainForm::OnUpgradeButtonClick() {
  UIExtension::OpenUIForm(UIFormId::UpgradeForm);
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::OpenUpgradeForm);
}

// Asks for a rewarded ad and hands its outcome to `callback`. Every state is passed on, not just
// success, so a callback must check for PlayComplete itself. Without an ads component the callback
// does not run.
void GameMainForm::OpenRewardAd(const char* location, void (GameMainForm::*callback)(AdState),
                                int32_t level) {
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("GameMainForm: no ads component; '{}' grants nothing.", location);
    return;
  }
  AdsEventInfo info;
  info.Location = location;
  info.Level = level;
  // The answer may come frames later, when the form may be gone: reach it through a handle.
  const platform::ComponentHandle<GameMainForm> self(this);
  ads->OpenRewardAd(info, [self, callback](AdState state) {
    if (GameMainForm* form = self.Get()) (form->*callback)(state);
  });
}

void GameMainForm::OnBuffAutoClickButtonClick() {
  OpenRewardAd("RewardAds_BuffAutoClick", &GameMainForm::OnBuffAutoClickCallback);
}
void GameMainForm::OnBuffBothHandButtonClick() {
  OpenRewardAd("RewardAds_BuffBothHand", &GameMainForm::OnBuffBothHandCallback);
}
void GameMainForm::OnBuffDoubleKcalButtonClick() {
  OpenRewardAd("RewardAds_BuffDoubleKcal", &GameMainForm::OnBuffDoubleKcalCallback);
}

void GameMainForm::OnBuffAutoClickCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  // The countdown is not started here: the event comes back to OnCustomInt, which calls StartBuff.
  // The int32_t matters, because the payload's type picks the channel.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::BuffStart, int32_t{1});
  if (CountComponent* count = GameEntry::Count()) count->AddBuffAutoClickCount();
}

void GameMainForm::OnBuffBothHandCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  // The 2 is StartBuff's number for this button; another id would start another button's
  // countdown.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::BuffStart, int32_t{2});
  if (CountComponent* count = GameEntry::Count()) count->AddBuffDoubleHandCount();
}

void GameMainForm::OnBuffDoubleKcalCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  // Buff 3 takes the same path as the other two: ad, event, countdown.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::BuffStart, int32_t{3});
  if (CountComponent* count = GameEntry::Count()) count->AddBuff2XKcalCount();
}

void GameMainForm::OnSellButtonClick() {
  const TimeComponent* time = GameEntry::Time();
  // While ads can be played the press only opens the pop-up and sells nothing itself. Otherwise,
  // or without a time component, the stock is sold at once at one coin per kcal.
  if (time != nullptr && time->IsCouldPlayAds()) {
    // The sold pop-up decides this sale (with its own ad-doubled choice).
    const KcalComponent* kcal = GameEntry::Kcal();
    UIExtension::OpenUIForm(
        UIFormId::SoldForm,
        SoldFormData{kcal != nullptr ? kcal->GetAllKcal() : 0, UiPosition(moneyEndPos)});
    return;
  }
  SellDirect(1);
}

// Sells the whole stock for `multiple` coins per kcal. Both components must be present before
// anything changes, so kcal is not taken without coins being paid.
void GameMainForm::SellDirect(int64_t multiple) {
  KcalComponent* kcal = GameEntry::Kcal();
  CoinComponent* coin = GameEntry::Coin();
  if (kcal == nullptr || coin == nullptr) {
    platform::Log::Warning("GameMainForm: no kcal or coin component; nothing is sold.");
    return;
  }
  // Read before Sell(), so that the payout is for the stock as it stood at the press.
  const int64_t s = kcal->GetAllKcal();
  kcal->Sell();
  // One coin per kcal times the offer; an absurd stock saturates instead of wrapping.
  coin->AddCoin(LongExtension::SaturatingMul(s, std::max<int64_t>(multiple, 1)));
  // The flight is only for show: the coins are already booked, so the payout stands even when the
  // form can not be opened.
  EffectCoinForm::Open(UiPosition(moneyStartPos), UiPosition(moneyEndPos),
                       EffectCoinFormData::kCoin);
  if (TimeComponent* time = GameEntry::Time()) time->UpdateLasTime();
  // Sent last, so the stock and the balance are both settled before the sale is announced.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::Sell);
}

void GameMainForm::OnSellMultiButtonClick() {
  OpenRewardAd("RewardAds_SellMulti", &GameMainForm::OnSellMultiCallback);
}

void GameMainForm::OnSellMultiCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  SellDirect(multiSellValue);
  // The ring goes on counting behind the hidden offer. At its end it hides the offer once more, or
  // it stops early if a newer offer has raised the serial.
  HideMultiSell();
}

void GameMainForm::OnUnlockNextFoodWithMoneyButtonClick() {
  UnlockNextFood(false);
}

void GameMainForm::OnUnlockNextFoodWithAdsButtonClick() {
  OpenRewardAd("RewardAds_UnlockNextFood", &GameMainForm::OnUnlockNextFoodCallback);
}

void GameMainForm::OnUnlockNextFoodCallback(AdState adState) {
  if (adState == AdState::PlayComplete) UnlockNextFood(true);
}

// Unlocks the food on the next tile, for coins or for a watched ad; the ad way neither checks nor
// takes coins. Both end in the same refresh, tile animation and showing on the hero.
void GameMainForm::UnlockNextFood(bool withAds) {
  FoodComponent* food = GameEntry::Food();
  CoinComponent* coin = GameEntry::Coin();
  const FoodButton* next = nextFood.Get();
  if (food == nullptr || coin == nullptr || next == nullptr) return;
  // A hidden tile (every food bought) cannot be pressed.
  if (!next->Owner()->ActiveInHierarchy()) return;
  // Kept in a local, because RefreshFoodIconButton below gives the tile a new target, while the
  // hero must be shown the food just bought.
  const int32_t id = next->GetId();
  if (withAds) {
    food->UnlockFood(id);
    if (CountComponent* count = GameEntry::Count()) count->AddUnlockFoodWithAdsCount();
  } else {
    const int64_t price = food->GetCoinValue(id);
    // Checked before the unlock, so a press with too few coins changes nothing.
    if (coin->GetAllCoin() < price) return;
    food->UnlockFood(id);
    coin->SubCoin(price);
  }
  // The tiles are refreshed before the animation, so the tile that flies home already carries its
  // new picture and caption.
  RefreshFoodIconButton();
  ShowUnlockEffect1();
  ShowFoodOnHero(id);
}

void GameMainForm::ShowFoodOnHero(int32_t foodId) {
  if (GameComponent* game = GameEntry::Game()) {
    if (Hero* hero = game->GetHero()) {
      hero->ShowFood(foodId);
      return;
    }
  }
  // One warning per form is enough; each further unlock would only repeat it.
  if (!warnedNoHero) {
    warnedNoHero = true;
    platform::Log::Warning("GameMainForm: there is no hero to show food {} on.", foodId);
  }
}

// The panel's own active flag is the record of the pause, so there is no second flag to keep in
// step. A missing panel counts as not shown.
bool GameMainForm::IsPausePanelShown() const {
  const platform::GameObject* panel = pausePanel.Get();
  return panel != nullptr && panel->ActiveSelf();
}

void GameMainForm::ShowPausePanel(bool show) {
  // Restart, skip, quit and close all ask for false without looking first. Without this check they
  // would clear a pop-up mark that the panel had not set.
  if (show == IsPausePanelShown()) return;
  SetActive(pausePanel, show);
  MarkPopUpOpen(show);
}

void GameMainForm::OnPauseButtonClick() {
  ShowPausePanel(true);
}

void GameMainForm::OnResumeButtonClick() {
  ShowPausePanel(false);
}

void GameMainForm::OnRestartButtonClick() {
  ShowPausePanel(false);
  // Has to be set before the change to the menu below. Restart and quit make the same change, and
  // this flag, true here and false in OnQuitButtonClick, tells them apart.
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::SkipMenuScene, true);
  if (SettleComponent* settle = GameEntry::Settle()) settle->ChangeGameToMenuFromMain();
  const LevelComponent* level = GameEntry::Level();
  // The level is padded to four digits here, not to the five of SendMissionBegin: level 7 goes out
  // as 0007.
  if (SDKComponent* sdk = GameEntry::SDK(); sdk != nullptr && level != nullptr)
    sdk->MissionCustom("刷新点击", {{"Level", PadLevel(level->ShowPlayerLevel(), 4)}});
}

void GameMainForm::OnSkipButtonClick() {
  // The panel closes before the ad is asked for and stays closed even if the ad is not watched to
  // its end.
  ShowPausePanel(false);
  const LevelComponent* level = GameEntry::Level();
  // Level 0 is reported when there is no level component.
  OpenRewardAd("激励_跳过关卡", &GameMainForm::OnSkipCallback,
               level != nullptr ? level->ShowPlayerLevel() : 0);
}

void GameMainForm::OnSkipCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  if (SettleComponent* settle = GameEntry::Settle()) settle->PlaySettleForceSuccess();
}

void GameMainForm::OnUnlockRoleButtonClick() {
  const RoleComponent* role = GameEntry::Role();
  const FoodComponent* food = GameEntry::Food();
  if (role == nullptr || food == nullptr) return;
  const int32_t r = role->GetUnlockingRole();
  if (r == 0) return;
  // The same comparison as in RefreshUnlockRole, so the form opens just when the button is set
  // breathing; below the count a press does nothing.
  if (food->GetAllUnlockCount() >= role->GetUnlockFoodCount(r))
    UIExtension::OpenUIForm(UIFormId::UnlockRoleForm);
}

void GameMainForm::OnQuitButtonClick() {
  ShowPausePanel(false);
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::SkipMenuScene, false);
  if (SettleComponent* settle = GameEntry::Settle()) settle->ChangeGameToMenuFromMain();
}

// ---------------------------------------------------------------------------------------------
// Buffs

void GameMainForm::StartBuff(int32_t buffId) {
  // Each buff has its own source, so the three can count down side by side.
  platform::CancellationSource* source = nullptr;
  platform::ObjectHandle button;
  switch (buffId) {
    case 1:
      source = &buffCts1;
      button = buffAutoClickTrans;
      break;
    case 2:
      source = &buffCts2;
      button = buffBothHandTrans;
      break;
    case 3:
      source = &buffCts3;
      button = buffDoubleKcalTrans;
      break;
    default:
      // An unknown id starts nothing and leaves the running buffs alone.
      return;
  }
  // Restart() ends an earlier run of the same buff. A buff won again therefore counts from the
  // top, and the old run can not fire BuffEnd in the middle of the new one.
  BuffAsync(source->Restart(), button, buffId, this).Forget();
}

// Works through handles and the event pool alone and never looks into `sender`, so the countdown
// does not depend on the form being open. A cancelled run stops at its wait and leaves the running
// look to its successor.
platform::Task<> GameMainForm::BuffAsync(platform::CancellationToken /*token*/,
                                         platform::ObjectHandle buffTrans, int32_t buffId,
                                         const void* sender) {
  if (platform::GameObject* offer = Child(buffTrans, 1)) offer->SetActive(false);
  platform::GameObject* running = Child(buffTrans, 2);
  if (running != nullptr) running->SetActive(true);
  // Without a running look the label stays empty; the count then goes on unseen and still ends the
  // buff.
  platform::ComponentHandle<platform::UiText> label;
  if (running != nullptr)
    label = platform::ComponentHandle<platform::UiText>(
        running->GetComponentInChildren<platform::UiText>(true));
  // Zero is shown for a second too, so the run takes one second more than kBuffSeconds: from 3 it
  // would show 3, 2, 1, 0 and last four seconds.
  for (int n = kBuffSeconds; n >= 0; --n) {
    SetText(label, std::to_string(n));
    co_await platform::Delay(1.0);
  }
  // Only a run that counts to its end gets here, so a replaced countdown announces no end.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, sender, CustomEventId::BuffEnd, buffId);
  // Looked up again, because the objects may have gone during the waits.
  if (platform::GameObject* offer = Child(buffTrans, 1)) offer->SetActive(true);
  if (platform::GameObject* look = Child(buffTrans, 2)) look->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// The multiplier offer

platform::Task<> GameMainForm::MultiSellCycle(platform::CancellationToken /*token*/,
                                              platform::ComponentHandle<GameMainForm> self) {
  // One wait before the offer and one after it put the first offer one wait after the open and
  // later ones two waits apart. The loop has no end of its own: it stops when cancelled or when
  // the form is gone.
  while (true) {
    co_await platform::Delay(kMultiSellWaitSeconds);
    GameMainForm* form = self.Get();
    if (form == nullptr) co_return;
    const FoodComponent* food = GameEntry::Food();
    // A round that comes before food 4 is unlocked shows nothing, but the cycle goes on and asks
    // again next time.
    if (food != nullptr && food->GetMaxUnlockId() >= 4) form->ShowMultiSell();
    co_await platform::Delay(kMultiSellWaitSeconds);
  }
}

void GameMainForm::ShowMultiSell() {
  SetActive(multiSellTrans, true);
  // From -1 the count goes 0, 1, 2, 0, so the offers run 2, 3, 5 and then 2 again.
  multiSellShowCount = (multiSellShowCount + 1) % 3;
  static constexpr int kValues[3] = {2, 3, 5};
  multiSellValue = kValues[multiSellShowCount];
  SetText(multiSellText, std::to_string(multiSellValue));
  // Raising the serial retires the ring of an earlier offer, which could otherwise hide this one
  // too soon.
  MultiSellRing(platform::ComponentHandle<GameMainForm>(this), ++multiSellSerial).Forget();
}

void GameMainForm::HideMultiSell() {
  SetActive(multiSellTrans, false);
}

platform::Task<> GameMainForm::MultiSellRing(platform::ComponentHandle<GameMainForm> self,
                                             int serial) {
  // Counted in frames; bound to no cancellation source (it runs out on its own).
  for (int i = 0; i < kMultiSellFrames; ++i) {
    GameMainForm* form = self.Get();
    if (form == nullptr || form->multiSellSerial != serial) co_return;
    // The ring empties evenly: full at frame 0, at 0.75 after a quarter of kMultiSellFrames. How
    // many seconds the offer lasts depends on the frame rate.
    if (platform::UiImage* ring = form->multiSellImg.Get())
      ring->fillAmount = 1.0f - static_cast<float>(i) / static_cast<float>(kMultiSellFrames);
    co_await platform::NextFrame();
  }
  // Asked once more after the last wait, since a newer offer may have begun in that very frame.
  if (GameMainForm* form = self.Get(); form != nullptr && form->multiSellSerial == serial)
    form->HideMultiSell();
}

// ---------------------------------------------------------------------------------------------
// Unlock effects

void GameMainForm::ShowUnlockEffect1() {
  // Restart() stops a swap still under way; the new run sets the tile's scale itself and brings it
  // home from wherever it was left.
  ShowUnlockEffect11(foodSwapCts.Restart(), platform::ComponentHandle<GameMainForm>(this)).Forget();
}

platform::Task<> GameMainForm::ShowUnlockEffect11(platform::CancellationToken /*token*/,
                                                  platform::ComponentHandle<GameMainForm> self) {
  GameMainForm* form = self.Get();
  if (form == nullptr) co_return;
  SetActive(form->unlockEffect1, false);
  FoodButton* current = form->currentFood.Get();
  const FoodButton* next = form->nextFood.Get();
  if (current == nullptr) co_return;
  // The handle and the home position are copied now, so nothing after the waits has to go through
  // the form.
  const platform::ObjectHandle tile = current->Owner()->Handle();
  const glm::vec3 home = form->currentFoodPos;
  if (next != nullptr) {
    // The current tile starts where the next one is and flies home.
    UiPoint::PlaceAt(*current->Owner(), UiPoint::Of(*next->Owner()));
  }
  current->Owner()->GetTransform().SetLocalScale(glm::vec3(1.0f));
  co_await platform::NextFrame();
  // Driven here frame by frame rather than by tweens: a tween can be killed or paused behind
  // the tile's back (an ad over the HUD), and the tile then stayed where the next food is.
  // Whatever happens on the way, the run ends with the tile home and whole; a new purchase
  // cancels this run and starts its own.
  platform::GameObject* object = tile.Get();
  if (object == nullptr) co_return;
  // UiPoint places by canvas point, while `home` is a local position. The start is read back as a
  // local position so that the two can be blended.
  const glm::vec3 from = object->GetTransform().LocalPosition();
  // Three steps: the flight home, the squash, the stretch back.
  constexpr float kSteps[3] = {0.15f, 0.07f, 0.07f};
  for (int step = 0; step < 3; ++step) {
    float elapsed = 0.0f;
    while (elapsed < kSteps[step]) {
      co_await platform::NextFrame();
      const platform::FrameLoop* loop = platform::FrameLoop::Current();
      // Without a frame loop a sixtieth of a second is assumed, so time still moves and the step
      // ends.
      elapsed += loop != nullptr ? loop->GetTime().DeltaTime() : 1.0f / 60.0f;
      // Capped at 1, so a long frame lands on the end of the step instead of running past it.
      const float t = std::min(elapsed / kSteps[step], 1.0f);
      platform::GameObject* o = tile.Get();
      if (o == nullptr) co_return;
      platform::Transform& transform = o->GetTransform();
      if (step == 0) {
        transform.SetLocalPosition(from + (home - from) * t);
      } else {
        const float e = platform::EvaluateEase(platform::Ease::OutQuad, t);
        // The width goes from 1 down to 0.2 and then back to 1. Halfway through a step the ease
        // gives 0.75, so the squash stands at 0.4 and the stretch at 0.8.
        const float x = step == 1 ? 1.0f - 0.8f * e : 0.2f + 0.8f * e;
        transform.SetLocalScale(glm::vec3(x, 1.0f, 1.0f));
      }
    }
  }
  if (platform::GameObject* o = tile.Get()) {
    o->GetTransform().SetLocalPosition(home);
    o->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
}

// Restarts the effect, lets it play for 0.7 seconds, then draws one particle from each of up to
// three systems towards the role button for 30 frames.
platform::Task<> GameMainForm::ShowUnlockEffect2(platform::CancellationToken /*token*/,
                                                 platform::ComponentHandle<GameMainForm> self) {
  GameMainForm* form = self.Get();
  if (form == nullptr) co_return;
  const platform::ObjectHandle effectHandle = form->unlockEffect2;
  platform::GameObject* effect = effectHandle.Get();
  if (effect == nullptr) co_return;
  // Off and on again: the particle systems restart.
  effect->SetActive(false);
  effect->SetActive(true);
  co_await platform::Delay(0.7);
  // Both are looked up again, as either may have gone during the wait.
  form = self.Get();
  effect = effectHandle.Get();
  if (form == nullptr || effect == nullptr) co_return;

  std::vector<platform::ParticleSystemComponent*> all;
  effect->GetComponentsInChildren(all, true);
  const glm::vec3 target = UiPosition(form->unlockRoleTrans);
  // One system and its goal in that system's own space. The handle lets a system vanish in
  // mid-flight without harm to the others.
  struct Homing {
    platform::ComponentHandle<platform::ParticleSystemComponent> system;
    glm::vec3 target{0.0f};
  };
  std::vector<Homing> homing;
  for (size_t i = 0; i < all.size() && i < 3; ++i) {
    // A canvas particle system's local space starts at its object's place on the canvas.
    const glm::vec3 origin = UiPosition(*all[i]->Owner());
    // Seen from a system at (100, 50), a button at (300, 200) lies at (200, 150).
    homing.push_back({platform::ComponentHandle<platform::ParticleSystemComponent>(all[i]),
                      glm::vec3(target.x - origin.x, target.y - origin.y, 0.0f)});
  }
  // Each frame covers a tenth of the way left: a distance of 100 becomes 90, then 81, and about 4
  // after 30 frames, leaving aside the particle's own motion. The flight is fast at first and
  // slows near the button.
  for (int step = 0; step < 30; ++step) {
    for (const Homing& h : homing) {
      platform::ParticleSystemComponent* system = h.system.Get();
      if (system == nullptr) continue;
      std::vector<platform::Particle> particles(system->System().Particles().size());
      // Cut to the number really filled in, so that no blank particles are written back below.
      particles.resize(system->System().GetParticles(particles));
      if (particles.empty()) continue;
      // The first (oldest) particle flies to the role button.
      particles.front().position += (h.target - particles.front().position) * 0.1f;
      system->System().SetParticles(particles);
    }
    co_await platform::NextFrame();
  }
  // Switching the effect off also removes a particle that has not quite reached the button.
  SetActive(effectHandle, false);
}

}  // namespace gobble
