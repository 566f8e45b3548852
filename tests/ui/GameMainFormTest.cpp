// The main HUD in the whole game: its buttons pressed as the QA driver's click presses them,
// its refreshes after the game's events, the buff countdowns, a layout that lacks a field, its
// controls laid out clear of each other in both languages, and offscreen pictures of it.
#include "../game/GameTestSupport.h"
#include "ads/AdsComponent.h"
#include "app/lib/qa/QaFormDriver.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/PngCodec.h"
#include "platform/render/UiDrawList.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "presentation/CameraRigComponent.h"
#include "ui/GameMainForm.h"
#include "ui/SplashComponent.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/TipForm.h"
#include "ui/TutorialForm.h"
#include "ui/UiPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::GameMainForm;

constexpr int kFps = 60;
// Far enough for launch, preload, the menu and the main scene.
constexpr int kBootFrames = 240;

class HudFixture : public GameFixture {
 protected:
  // Boots the game and makes sure the HUD is open (the level flow may already have opened it).
  void OpenHud() {
    if (!game_) Launch(kBootFrames);
    ASSERT_TRUE(game_);
    DismissOfflineOffer();
    // The hero's own bites and the pop-up offers are held (the pop-up flag pauses both), so
    // that balances and events are the test's alone.
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    if (!gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm))
      gobble::UIExtension::OpenUIForm(gobble::UIFormId::GameMainForm);
    game_->RunFrames(5);
    hud_ =
        dynamic_cast<GameMainForm*>(gobble::UIExtension::GetUIForm(gobble::UIFormId::GameMainForm));
    ASSERT_NE(hud_, nullptr) << "the HUD did not open";
  }
  // The open HUD (OpenHud asserts it opened).
  GameMainForm* Hud() { return hud_; }
  GameMainForm* hud_ = nullptr;
  // Presses the HUD button bound to `handler` as `click GameMainForm/@handler` does.
  bool Click(const std::string& handler) {
    const gobble::QaFormDriver driver(game_->Registry().Get<platform::FormManager>());
    std::string why;
    platform::Button* button = driver.FindButton("GameMainForm/@" + handler, why);
    EXPECT_NE(button, nullptr) << why;
    if (button == nullptr) return false;
    game_->RunFrames(1);
    game_->Loop().MakeCurrent();
    const bool pressed = button->Press();
    game_->RunFrames(2);
    return pressed;
  }
  std::string Text(const platform::ComponentHandle<platform::UiText>& text) {
    const platform::UiText* t = text.Get();
    return t != nullptr ? t->text : "<gone>";
  }
  // How many labels on the next food's card read `text`.
  int NextFoodCardTexts(const std::string& text) {
    const gobble::FoodButton* card = Hud()->nextFood.Get();
    if (card == nullptr) return -1;
    std::vector<platform::UiText*> labels;
    card->Owner()->GetComponentsInChildren(labels, true);
    return static_cast<int>(std::count_if(labels.begin(), labels.end(), [&](const auto* label) {
      return label->text == text && label->Owner()->ActiveInHierarchy();
    }));
  }
  static int FoodId(const platform::ComponentHandle<gobble::FoodButton>& tile) {
    const gobble::FoodButton* b = tile.Get();
    return b != nullptr ? b->GetId() : -1;
  }
  static std::string FoodButtonCaption(const platform::ComponentHandle<gobble::FoodButton>& tile) {
    const gobble::FoodButton* b = tile.Get();
    const platform::UiText* t = b != nullptr ? b->nameText.Get() : nullptr;
    return t != nullptr ? t->text : "<gone>";
  }
  static float Fill(const platform::ComponentHandle<platform::UiImage>& image) {
    const platform::UiImage* i = image.Get();
    return i != nullptr ? i->fillAmount : -1.0f;
  }
  static bool Active(platform::ObjectHandle h) {
    const platform::GameObject* o = h.Get();
    return o != nullptr && o->ActiveSelf();
  }
  static bool ChildActive(platform::ObjectHandle h, size_t index) {
    const platform::GameObject* o = h.Get();
    return o != nullptr && o->ChildAt(index) != nullptr && o->ChildAt(index)->ActiveSelf();
  }
  void SetStock(int64_t kcal, int64_t coins) {
    GameEntry::Kcal()->InitKcal(kcal);
    GameEntry::Kcal()->UpdateAllKcalUI();
    GameEntry::Coin()->SetAllCoin(coins);
    game_->RunFrames(2);
  }
  void RunSeconds(double seconds) { game_->RunFrames(static_cast<int64_t>(seconds * kFps)); }
  static std::string SpriteName(const platform::ComponentHandle<platform::UiImage>& image) {
    const platform::UiImage* i = image.Get();
    return i != nullptr && i->HasSprite() ? i->GetSprite()->name : "<none>";
  }
  static platform::ComponentHandle<platform::UiImage> TileIcon(
      const platform::ComponentHandle<gobble::FoodButton>& tile) {
    const gobble::FoodButton* b = tile.Get();
    return b != nullptr ? b->icon : platform::ComponentHandle<platform::UiImage>();
  }
  // The on-screen sizes of the quads of the latest UI draw that show the sprite's rectangle.
  std::vector<glm::vec2> DrawnSizes(const platform::Sprite& sprite) {
    const platform::UiDrawList& list = game_->Ui().Renderer().LastList();
    std::vector<glm::vec2> sizes;
    for (const platform::UiBatch& batch : list.batches) {
      if (batch.texture != sprite.texture) continue;
      for (uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
        const platform::UiVertex& bottomLeft = list.vertices[q * 4];
        const platform::UiVertex& topRight = list.vertices[q * 4 + 3];
        if (glm::all(glm::lessThan(glm::abs(bottomLeft.uv - sprite.uvMin), glm::vec2(1e-4f))) &&
            glm::all(glm::lessThan(glm::abs(topRight.uv - sprite.uvMax), glm::vec2(1e-4f))))
          sizes.push_back(topRight.position - bottomLeft.position);
      }
    }
    return sizes;
  }
};

TEST_F(HudFixture, SellPaysOneCoinPerKcalSavesAndRefreshes) {
  OpenHud();
  SetStock(1234, 10);
  EXPECT_EQ(Text(Hud()->kcalText), "1.23K");
  EXPECT_EQ(Text(Hud()->moneyText), "10");

  ASSERT_TRUE(Click("OnSellButtonClick"));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 0);
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 1244);
  EXPECT_EQ(Settings()["Setting.GameCoin"], "1244");
  EXPECT_EQ(Settings()["Setting.Kcal"], "0");
  EXPECT_EQ(Text(Hud()->kcalText), "0");
  EXPECT_EQ(Text(Hud()->moneyText), "1.24K");

  // An empty stock still sells, for nothing.
  ASSERT_TRUE(Click("OnSellButtonClick"));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 1244);
}

TEST_F(HudFixture, BuyingTheNextFoodNeedsItsWholePrice) {
  OpenHud();
  gobble::FoodComponent* food = GameEntry::Food();
  const int32_t next = food->GetTargetUnlockFoodId();
  ASSERT_EQ(next, 2);
  const int64_t price = food->GetCoinValue(next);
  ASSERT_GT(price, 0);

  SetStock(0, price - 1);
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  EXPECT_EQ(food->GetCurrentFoodId(), 1);
  EXPECT_TRUE(food->IsLocked(next));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), price - 1);

  SetStock(0, price + 5);
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  EXPECT_EQ(food->GetCurrentFoodId(), next);
  EXPECT_FALSE(food->IsLocked(next));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 5);
  EXPECT_EQ(Settings()["Setting.GameCoin"], "5");
  EXPECT_EQ(FoodId(Hud()->currentFood), next);
  EXPECT_EQ(FoodId(Hud()->nextFood), 3);
  EXPECT_EQ(Text(Hud()->nextFoodMoneyText),
            gobble::LongExtension::ToSimpleString(food->GetCoinValue(3)));
  // The card's other way is an ad, and it does not say "FREE" over the price.
  EXPECT_EQ(NextFoodCardTexts(gobble::LongExtension::ToSimpleString(food->GetCoinValue(3))), 1);
  EXPECT_EQ(NextFoodCardTexts("FREE"), 0);
  // Food 2 is the highest: the buffs, contest and role buttons wait for food 3.
  EXPECT_FALSE(Active(Hud()->buffAutoClickTrans));
  EXPECT_FALSE(Active(Hud()->pkTrans));

  SetStock(0, food->GetCoinValue(3));
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  EXPECT_EQ(food->GetCurrentFoodId(), 3);
  EXPECT_TRUE(Active(Hud()->buffAutoClickTrans));
  EXPECT_TRUE(Active(Hud()->buffBothHandTrans));
  EXPECT_TRUE(Active(Hud()->buffDoubleKcalTrans));
  EXPECT_TRUE(Active(Hud()->pkTrans));
}

// The badge counts the tracks the coins can raise now, and follows every change of the coins
// and of the levels (the three tracks cost the same at level 1: 8 coins).
TEST_F(HudFixture, TheUpgradeBadgeCountsWhatTheCoinsCanRaiseNow) {
  OpenHud();
  gobble::HeroComponent& hero = *GameEntry::Hero();
  const auto badge = [&]() -> std::string {
    const platform::GameObject* tip = Hud()->upgradeTip.Get();
    if (tip == nullptr || !tip->ActiveSelf()) return "hidden";
    const auto* label = tip->GetComponentInChildren<platform::UiText>(true);
    return label != nullptr ? label->text : "<no label>";
  };
  const int64_t price = hero.GetCoinValue(1);
  SetStock(0, price - 1);
  EXPECT_EQ(badge(), "hidden");
  SetStock(0, price);
  EXPECT_EQ(badge(), "3");
  // A purchase as the upgrade form makes it: the coins go, the track's next level costs more.
  GameEntry::Coin()->SubCoin(price);
  hero.AddLvEatSecond();
  game_->RunFrames(2);
  EXPECT_EQ(badge(), "hidden");
  SetStock(0, price);
  EXPECT_EQ(badge(), "2");
  SetStock(0, hero.GetCoinValue(2));
  EXPECT_EQ(badge(), "3");
}

TEST_F(HudFixture, TheCurrentFoodTileComesHomeAfterEveryPurchase) {
  // Bought with coins and through the FREE badge's ad, one after the other and in quick
  // succession: the current tile flies from the next tile home and is whole and in place again.
  OpenHud();
  gobble::FoodComponent* food = GameEntry::Food();
  const auto tileObject = [this]() -> platform::GameObject& {
    gobble::FoodButton* tile = Hud()->currentFood.Get();
    if (tile == nullptr || tile->Owner() == nullptr) std::abort();  // the layout lost the tile
    return *tile->Owner();
  };
  game_->RunFrames(3);
  const glm::vec3 home = gobble::UiPoint::Of(tileObject());
  const auto expectHome = [&](const char* how) {
    const platform::GameObject& tile = tileObject();
    EXPECT_TRUE(tile.ActiveInHierarchy()) << how;
    EXPECT_NEAR(gobble::UiPoint::Of(tile).x, home.x, 0.5f) << how;
    EXPECT_NEAR(gobble::UiPoint::Of(tile).y, home.y, 0.5f) << how;
    EXPECT_NEAR(tile.GetTransform().LocalScale().x, 1.0f, 1e-3f) << how;
    EXPECT_NEAR(tile.GetTransform().LocalScale().y, 1.0f, 1e-3f) << how;
    EXPECT_EQ(FoodId(Hud()->currentFood), food->GetCurrentFoodId()) << how;
  };
  SetStock(0, 1000000000);
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  RunSeconds(1.0);
  expectHome("after buying with coins");
  ASSERT_TRUE(Click("OnUnlockNextFoodWithAdsButtonClick"));
  RunSeconds(40.0);  // the house ad plays to its end
  EXPECT_GE(food->GetCurrentFoodId(), 3) << "the ad unlocked the food";
  expectHome("after the FREE badge");
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  game_->RunFrames(4);
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  RunSeconds(1.0);
  expectHome("after two purchases in quick succession");
}

TEST_F(HudFixture, MusicLoopsFromTheStartAndSalesPurchasesAndUnlocksSound) {
  OpenHud();
  auto* audio = dynamic_cast<platform::NullAudio*>(game_->Audio());
  ASSERT_NE(audio, nullptr) << "headless runs mix without a device";
  const auto plays = [audio](std::string_view clip) {
    int n = 0;
    for (const platform::AudioCall& c : audio->CallsOf(platform::AudioCallKind::Play))
      n += c.clip.find(clip) != std::string::npos && c.serial != platform::kNoSound ? 1 : 0;
    return n;
  };
  // The launch went through the (skipped) menu into play: the loop started once, looping.
  EXPECT_EQ(plays("Music_Main"), 1);
  for (const platform::AudioCall& c : audio->CallsOf(platform::AudioCallKind::Play))
    if (c.clip.find("Music_Main") != std::string::npos) {
      EXPECT_EQ(c.group, "Music");
      EXPECT_TRUE(c.params.loop);
    }
  audio->ClearCalls();
  SetStock(500, 1000000000);
  ASSERT_TRUE(Click("OnSellButtonClick"));
  game_->RunFrames(10);
  EXPECT_EQ(plays("Sound_Sell"), 1);
  ASSERT_TRUE(Click("OnUnlockNextFoodWithMoneyButtonClick"));
  game_->RunFrames(10);
  EXPECT_EQ(plays("Sound_Unlock"), 1);
  auto& upgrades = GameEntry::Hero()->UpgradeHelper();
  upgrades.SetLvEarning(upgrades.LvEarning() + 1);
  game_->RunFrames(10);
  EXPECT_EQ(plays("Sound_Buy"), 1);
  // Unlocking what is already unlocked, or a level set back, is no event to hear.
  GameEntry::Food()->UnlockFood(1);
  upgrades.SetLvEarning(upgrades.LvEarning() - 1);
  game_->RunFrames(10);
  EXPECT_EQ(plays("Sound_Unlock"), 1);
  EXPECT_EQ(plays("Sound_Buy"), 1);
}

TEST_F(HudFixture, BuffCountdownEndsTheBuffAfter31SecondsAndRestartsOnAGrant) {
  OpenHud();
  // Food 3 shows the buff buttons; the free-reward switch answers every ad with PlayComplete.
  gobble::FoodComponent* food = GameEntry::Food();
  food->UnlockFood(2);
  food->UnlockFood(3);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, int32_t{3});
  GameEntry::Ads()->SetFreeRewardAds(true);
  game_->RunFrames(2);
  gobble::HeroComponent* hero = GameEntry::Hero();

  ASSERT_TRUE(Click("OnBuffAutoClickButtonClick"));
  EXPECT_TRUE(hero->GetBuffAutoClick());
  EXPECT_FALSE(ChildActive(Hud()->buffAutoClickTrans, 0));
  EXPECT_TRUE(ChildActive(Hud()->buffAutoClickTrans, 1));
  const platform::GameObject* button = Hud()->buffAutoClickTrans.Get();
  ASSERT_NE(button, nullptr);
  const platform::GameObject* running = button->ChildAt(1);
  ASSERT_NE(running, nullptr);
  const auto* seconds = running->GetComponentInChildren<platform::UiText>(true);
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->text, "30");

  RunSeconds(10);
  EXPECT_EQ(seconds->text, "20");
  // A second grant 10 s in restarts the count at 30: the buff now ends 31 s after it.
  ASSERT_TRUE(Click("OnBuffAutoClickButtonClick"));
  EXPECT_EQ(seconds->text, "30");
  RunSeconds(30.5);
  EXPECT_TRUE(hero->GetBuffAutoClick()) << "ended before 31 s";
  RunSeconds(1.0);
  EXPECT_FALSE(hero->GetBuffAutoClick()) << "still on 31.5 s after the grant";
  EXPECT_TRUE(ChildActive(Hud()->buffAutoClickTrans, 0));
  EXPECT_FALSE(ChildActive(Hud()->buffAutoClickTrans, 1));
}

TEST_F(HudFixture, CountdownOutlivesAClose) {
  OpenHud();
  GameEntry::Ads()->SetFreeRewardAds(true);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::BuffStart, int32_t{3});
  game_->RunFrames(2);
  EXPECT_TRUE(GameEntry::Hero()->GetBuffDoubleKcal());
  GameMainForm* hud = Hud();
  gobble::UIExtension::CloseUIForm(*hud);
  RunSeconds(32);
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm));
  EXPECT_FALSE(GameEntry::Hero()->GetBuffDoubleKcal());
}

TEST_F(HudFixture, KcalBarAndFullMarkFollowTheKcalEvent) {
  OpenHud();
  const gobble::HeroComponent* hero = GameEntry::Hero();
  const int64_t capacity = hero->GetMaxKcal(hero->GetLvMaxKcal());
  ASSERT_GT(capacity, 1);
  struct Case {
    int64_t stock;
    bool full;
  } cases[] = {{capacity - 1, false}, {capacity, true}, {capacity + 9, true}, {0, false}};
  for (const Case& c : cases) {
    // The Kcal event alone drives the display.
    gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::Kcal, c.stock);
    game_->RunFrames(1);
    EXPECT_EQ(Active(Hud()->kcalMaxMark), c.full) << c.stock;
    EXPECT_EQ(Text(Hud()->kcalText), gobble::LongExtension::ToSimpleString(c.stock));
    EXPECT_NEAR(Fill(Hud()->kcalSliderImg),
                static_cast<float>(c.stock) / static_cast<float>(capacity), 1e-6f);
  }
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::Coin, int64_t{12345678});
  game_->RunFrames(1);
  EXPECT_EQ(Text(Hud()->moneyText), "12.3M");
}

TEST_F(HudFixture, HeightLabelsFollowTheHero) {
  EXPECT_EQ(GameMainForm::HeightLabel(1.0f), "2.50ft");
  EXPECT_EQ(GameMainForm::HeightLabel(0.123f), "0.31ft");
  OpenHud();
  // The hero at the table reports its own top point every frame: it leaves, so that the
  // heights are the test's alone.
  if (gobble::Hero* hero = GameEntry::Game()->GetHero()) GameEntry::Entity()->HideEntity(*hero);
  game_->RunFrames(1);
  GameEntry::Hero()->InitMaxHeight(0.0f);
  // The hero's top point comes in; the hero component answers with the record height.
  const auto top = [this](float y) {
    gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::HeroTopPoint,
                       gobble::Vector3Variable(0.0f, y, 0.0f));
    game_->RunFrames(1);
  };
  top(2.0f);  // a new record: the current label gives way to the record label
  EXPECT_EQ(Text(Hud()->line2Text), "5.00ft");
  EXPECT_EQ(Text(Hud()->line1Text), "");
  top(1.0f);  // below the record: both show
  EXPECT_EQ(Text(Hud()->line1Text), "2.50ft");
  EXPECT_EQ(Text(Hud()->line2Text), "5.00ft");
}

TEST_F(HudFixture, HeightMarkersAndTheNameStandWhereTheCameraShowsThePoint) {
  OpenHud();
  GameEntry::Hero()->InitMaxHeight(0.0f);
  const platform::CameraComponent* camera = GameEntry::CameraRig()->MainCamera();
  ASSERT_NE(camera, nullptr);
  // The headless picture has the design size, so canvas units are the camera's pixels.
  const auto seen = [camera](glm::vec3 world) {
    return glm::vec2(camera->ViewCamera().WorldToScreenPoint(world, glm::vec2(720.0f, 1280.0f)));
  };
  const auto at = [](platform::ObjectHandle marker) {
    const platform::GameObject* object = marker.Get();
    return object != nullptr ? glm::vec2(gobble::UiPoint::Of(*object)) : glm::vec2(-1.0f);
  };
  // The hero sends its own top point every frame; one sent now is the last one the next frame
  // handles.
  const auto top = [this](glm::vec3 point) {
    gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::HeroTopPoint,
                       gobble::Vector3Variable(point.x, point.y, point.z));
    game_->RunFrames(1);
  };
  const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1.0f; };

  // Above the hero at the table, whose own top point is a little over 2.
  const glm::vec3 high(0.3f, 4.0f, 0.0f);
  top(high);  // a record: the name, the current and the record line all stand at it
  EXPECT_TRUE(near(at(Hud()->nameTrans), seen(high)));
  EXPECT_TRUE(near(at(Hud()->line1Trans), seen(high)));
  EXPECT_TRUE(near(at(Hud()->line2Trans), seen(glm::vec3(0.0f, 4.0f, 0.0f))));

  const glm::vec3 low(0.0f, 1.0f, 0.0f);
  top(low);  // lower: the name and current line come down with it, the record line stays
  EXPECT_TRUE(near(at(Hud()->nameTrans), seen(low)));
  EXPECT_TRUE(near(at(Hud()->line1Trans), seen(low)));
  EXPECT_LT(at(Hud()->line1Trans).y, at(Hud()->line2Trans).y - 1.0f);
  EXPECT_TRUE(near(at(Hud()->line2Trans), seen(glm::vec3(0.0f, 4.0f, 0.0f))));

  // Left to the hero, the record line goes where the hero's record is.
  GameEntry::Hero()->InitMaxHeight(0.0f);
  game_->RunFrames(3);
  const float record = GameEntry::Hero()->GetMaxHeight();
  EXPECT_GT(record, 0.0f);
  EXPECT_TRUE(near(at(Hud()->line2Trans), seen(glm::vec3(0.0f, record, 0.0f))));
  EXPECT_TRUE(near(at(Hud()->nameTrans), at(Hud()->line1Trans)));
}

// Counts KcalTipEnd on the plain channel.
class TipEndCounter {
 public:
  explicit TipEndCounter(platform::EventPool& pool) : pool_(pool) {
    pool_.Subscribe(gobble::CustomEventArgs::EventId(), this, &TipEndCounter::On);
  }
  ~TipEndCounter() {
    pool_.Unsubscribe(gobble::CustomEventArgs::EventId(), this, &TipEndCounter::On);
  }
  void On(const void* /*sender*/, const platform::GameEventArgs& e) {
    const auto* args = gobble::CustomEventArgs::From(e);
    if (args != nullptr && args->CustomId == gobble::CustomEventId::KcalTipEnd) ++count;
  }
  int count = 0;

 private:
  platform::EventPool& pool_;
};

TEST_F(HudFixture, KcalTipShowsItsAmountAndEndsOnceAfterItsFlight) {
  OpenHud();
  if (!gobble::UIExtension::HasUIForm(gobble::UIFormId::TipForm))
    gobble::UIExtension::OpenUIForm(gobble::UIFormId::TipForm);
  game_->RunFrames(3);
  auto* tips =
      dynamic_cast<gobble::TipForm*>(gobble::UIExtension::GetUIForm(gobble::UIFormId::TipForm));
  ASSERT_NE(tips, nullptr);
  const platform::GameObject* labels = tips->kcalParent.Get();
  ASSERT_NE(labels, nullptr);
  game_->RunFrames(4 * kFps);  // the bites before the hold have ended and their tips landed
  TipEndCounter ends(*GameEntry::Event());

  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::KcalTip,
                     gobble::LongVariable(1234));
  game_->RunFrames(1);
  std::vector<std::string> shown;
  for (size_t i = 0; i < labels->ChildCount(); ++i) {
    const platform::GameObject* label = labels->ChildAt(i);
    if (label->ActiveSelf() && label->ChildAt(1) != nullptr)
      shown.push_back(label->ChildAt(1)->GetComponent<platform::UiText>()->text);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"+1.23K"});

  // One second of free flight, then 30 frames of homing.
  game_->RunFrames(kFps + 20);
  EXPECT_EQ(ends.count, 0);
  game_->RunFrames(15);
  EXPECT_EQ(ends.count, 1);
  game_->RunFrames(kFps);
  EXPECT_EQ(ends.count, 1) << "a tip ends once";
  EXPECT_EQ(tips->RunningTips(), 0);

  // More tips at once than the pools hold: the spare ones are not shown, the rest all end.
  const int pool = static_cast<int>(labels->ChildCount());
  int accepted = 0;
  for (int i = 0; i < pool + 5; ++i) accepted += tips->ShowKcalTip(10) ? 1 : 0;
  EXPECT_EQ(accepted, pool);
  game_->RunFrames(3 * kFps);
  EXPECT_EQ(ends.count, 1 + pool);
}

TEST_F(HudFixture, NextRoleButtonCountsFoodsThenOffersTheRole) {
  OpenHud();
  gobble::FoodComponent* food = GameEntry::Food();
  const auto unlock = [&](int32_t id) {
    food->UnlockFood(id);
    gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, id);
    game_->RunFrames(2);
  };
  unlock(2);
  unlock(3);
  // Role 3 (the first role still needing ads) wants 5 foods; 3 are unlocked.
  EXPECT_TRUE(Active(Hud()->unlockRoleTrans));
  EXPECT_EQ(Text(Hud()->unlockRoleText), "NEW ROLE\n3/5");
  EXPECT_EQ(SpriteName(Hud()->unlockRoleImg), "RoleBg_Grey");
  ASSERT_TRUE(Click("OnUnlockRoleButtonClick"));
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Error, "UnlockRoleForm"));
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::UnlockRoleForm));

  // Still short of foods the button stands still; once the role can be had it breathes.
  const auto scale = [this] {
    const platform::GameObject* button = Hud()->unlockRoleTrans.Get();
    return button != nullptr ? button->GetTransform().LocalScale().x : -1.0f;
  };
  float largest = 0.0f;
  for (int frame = 0; frame < kFps; ++frame, game_->RunFrames(1))
    largest = std::max(largest, scale());
  EXPECT_FLOAT_EQ(largest, 1.0f);
  unlock(4);
  unlock(5);
  EXPECT_EQ(Text(Hud()->unlockRoleText), "NEW ROLE");
  EXPECT_EQ(SpriteName(Hud()->unlockRoleImg), "RoleBg_Orange");
  float smallest = 2.0f;
  largest = 0.0f;
  for (int frame = 0; frame < 2 * kFps; ++frame, game_->RunFrames(1)) {
    smallest = std::min(smallest, scale());
    largest = std::max(largest, scale());
  }
  EXPECT_GT(largest, 1.05f) << "the button does not breathe";
  EXPECT_LT(smallest, 1.02f);
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Warning, "ClipCollection"));
  ASSERT_TRUE(Click("OnUnlockRoleButtonClick"));
  // The unlock form opens (or, while its layout does not exist yet, its load failure is logged).
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::UnlockRoleForm) ||
              platform::Log::CapturedContains(platform::LogLevel::Error, "UnlockRoleForm"));
}

TEST_F(HudFixture, FoodTilesShowTheirFoodsIconsAtNativeSizeAndFollowTheFood) {
  OpenHud();
  const gobble::SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  ASSERT_TRUE(sprites->IsLoadDefaultSpriteAtlas()) << "the menu preloads the atlas";
  const std::shared_ptr<platform::SpriteAtlas> atlas =
      sprites->GetAtlas(gobble::SpriteAtlasType::NormalUI);
  ASSERT_NE(atlas, nullptr);
  game_->RunFrames(2);
  const auto expectShown = [&](const platform::ComponentHandle<gobble::FoodButton>& tile,
                               const std::string& icon) {
    SCOPED_TRACE(icon);
    const platform::UiImage* image = TileIcon(tile).Get();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(atlas->Find(icon), nullptr);
    EXPECT_EQ(image->GetSprite(), atlas->Find(icon));
    const auto* rect = image->Owner()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, atlas->Find(icon)->size) << "native size";
    // Drawn: one square quad on screen samples exactly that sprite.
    const std::vector<glm::vec2> drawn = DrawnSizes(*atlas->Find(icon));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_GT(drawn[0].x, 0.0f);
    EXPECT_NEAR(drawn[0].x, drawn[0].y, 0.5f);
  };
  expectShown(Hud()->currentFood, "Food_Apple");
  expectShown(Hud()->nextFood, "Food_Cookie");

  // After frames of drawing, a new food swaps both icons.
  GameEntry::Food()->UnlockFood(2);
  GameEntry::Food()->UnlockFood(3);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, int32_t{3});
  game_->RunFrames(2);
  expectShown(Hud()->currentFood, "Food_Donut");
  expectShown(Hud()->nextFood, "Food_Banana");
  EXPECT_TRUE(DrawnSizes(*atlas->Find("Food_Apple")).empty());
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Error, "图集错误"));
}

TEST_F(HudFixture, ShowsInChinese) {
  deviceLanguage_ = platform::Language::ChineseSimplified;
  OpenHud();
  const platform::GameObject* sell = Hud()->moneyStartPos.Get();
  ASSERT_NE(sell, nullptr);
  const auto* label = sell->GetComponentInChildren<platform::UiText>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "出售");
  EXPECT_EQ(FoodButtonCaption(Hud()->currentFood), "苹果\n1");
  // A new player's name is the default one, shown in the player's language and stored as it is.
  EXPECT_EQ(Text(Hud()->nameText), "玩家");
  EXPECT_EQ(GameEntry::Hero()->GetPlayerName(), "Player");
  EXPECT_EQ(NextFoodCardTexts("免费"), 0) << "the card says free beside its price";
}

TEST_F(HudFixture, LayoutWithoutAFieldWarnsAndTheRestWorks) {
  UseAssetCopy();
  const std::string path =
      AssetFile("GameMain/Resources_Release/UI/UIForms/GameMainForm.prefab.json");
  nlohmann::json layout = ReadJson(path);
  ASSERT_FALSE(layout.is_discarded());
  for (auto& component : layout["components"])
    if (component["type"] == "GameMainForm") component.erase("kcalText");
  WriteText(path, layout.dump(1));
  OpenHud();
  // One Warning names both the form and the field.
  bool named = false;
  for (const platform::LogLine& line : platform::Log::Captured())
    named = named || (line.level == platform::LogLevel::Warning &&
                      line.text.find("GameMainForm") != std::string::npos &&
                      line.text.find("form field 'kcalText' is not bound") != std::string::npos);
  EXPECT_TRUE(named) << "no warning naming the form and the missing field";
  SetStock(40, 0);
  ASSERT_TRUE(Click("OnSellButtonClick"));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 40);
}

// The screen rectangles (framebuffer pixels) of everything the last frame drew under `root`.
std::vector<platform::UiRect> DrawnParts(const platform::UiLayout& layout,
                                         const platform::GameObject& root) {
  std::vector<platform::UiRect> parts;
  for (const platform::UiElement& e : layout.Elements()) {
    for (const platform::GameObject* o = e.object; o != nullptr; o = o->Parent()) {
      if (o == &root) {
        parts.push_back(e.screen);
        break;
      }
    }
  }
  return parts;
}

std::string LanguageTestName(const ::testing::TestParamInfo<platform::Language>& param) {
  return platform::LanguageName(param.param);
}

bool Overlap(const platform::UiRect& a, const platform::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every control of the HUD on screen at once, in English and in Chinese: the controls (each
// with its badges and labels) neither overlap each other nor leave the screen or run under the
// banner ad, and no label is laid out wider or taller than its box.
class HudLayout : public HudFixture, public ::testing::WithParamInterface<platform::Language> {};

TEST_P(HudLayout, ControlsNeitherOverlapNorSpillTheirLabels) {
  deviceLanguage_ = GetParam();
  OpenHud();
  if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm))
    tutorial->Close(true);
  for (int32_t id = 2; id <= 4; ++id) GameEntry::Food()->UnlockFood(id);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, int32_t{4});
  const gobble::HeroComponent* hero = GameEntry::Hero();
  SetStock(hero->GetMaxKcal(hero->GetLvMaxKcal()), 9'870'000);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::BuffStart, int32_t{1});
  RunSeconds(GameMainForm::kMultiSellWaitSeconds + 1.0);  // the multiplier offer is up
  ASSERT_TRUE(Active(Hud()->multiSellTrans));
  ASSERT_TRUE(Active(Hud()->kcalMaxMark));
  ASSERT_TRUE(Active(Hud()->upgradeTip));

  const platform::UiLayout& layout = game_->Ui().Layout();
  const platform::GameObject* root = Hud()->Owner();
  const glm::vec2 screen = game_->ScreenSize();
  // The banner ad along the bottom edge.
  float bannerTop = 0.0f;
  for (const platform::UiElement& e : layout.Elements())
    if (e.object->Name() == "Banner") bannerTop = std::max(bannerTop, e.screen.max.y);
  EXPECT_GT(bannerTop, 0.0f) << "no banner on screen";

  struct Control {
    std::string name;
    std::vector<platform::UiRect> parts;
  };
  std::vector<Control> controls;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    const platform::GameObject* child = root->ChildAt(i);
    // The name and the height markers follow the hero, under everything; the effects fly; the
    // pause panel covers the screen when asked for.
    const std::string& name = child->Name();
    if (name == "Name" || name.rfind("Line", 0) == 0 || name.rfind("UnlockEffect", 0) == 0 ||
        name == "PausePanel")
      continue;
    if (!child->ActiveSelf()) {
      ADD_FAILURE() << name << " is hidden with every control due";
      continue;
    }
    controls.push_back({name, DrawnParts(layout, *child)});
    EXPECT_FALSE(controls.back().parts.empty()) << name << " was not drawn";
  }
  EXPECT_EQ(controls.size(), 16u);
  for (size_t i = 0; i < controls.size(); ++i) {
    const Control& c = controls[i];
    for (const platform::UiRect& part : c.parts) {
      EXPECT_GE(part.min.x, 0.0f) << c.name;
      EXPECT_LE(part.max.x, screen.x) << c.name;
      EXPECT_LE(part.max.y, screen.y) << c.name;
      EXPECT_GE(part.min.y, bannerTop) << c.name << " runs under the banner";
    }
    for (size_t j = i + 1; j < controls.size(); ++j) {
      bool overlap = false;
      for (const platform::UiRect& a : c.parts)
        for (const platform::UiRect& b : controls[j].parts) overlap = overlap || Overlap(a, b);
      EXPECT_FALSE(overlap) << c.name << " and " << controls[j].name;
    }
  }

  int labels = 0;
  for (const platform::UiElement& e : layout.Elements()) {
    const auto* text = dynamic_cast<const platform::UiText*>(e.graphic);
    bool under = false;
    for (const platform::GameObject* o = e.object; o != nullptr && !under; o = o->Parent())
      under = o == root;
    if (text == nullptr || !under || text->text.empty() || !text->layoutCache.valid) continue;
    ++labels;
    const platform::TextLayoutCache& laid = text->layoutCache;
    const glm::vec2 box = e.screen.Size();
    EXPECT_LE(laid.width, box.x + 1.0f) << "'" << text->text << "' is too wide";
    EXPECT_LE(laid.lineHeight * static_cast<float>(laid.lineCount), box.y + 4.0f)
        << "'" << text->text << "' is too tall";
  }
  EXPECT_GE(labels, 20);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HudLayout,
                         ::testing::Values(platform::Language::English,
                                           platform::Language::ChineseSimplified),
                         LanguageTestName);

// The HUD drawn offscreen and saved beside the build (pictures/hud-*.png) for a look; each
// picture checks a few colours that show the right controls in the right looks.
class HudPicture : public HudFixture {
 protected:
  // Boots drawing offscreen; false when this machine has no GL. A returning player ("Mia")
  // gets no tutorial.
  bool BootOffscreen(platform::Language language, bool returning) {
    deviceLanguage_ = language;
    if (returning) {
      SeedSettings([](platform::SettingsStore& store) {
        store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
        store.SetInt(gobble::Constant::Setting::GameOpenCount, 1);
        store.SetString(gobble::Constant::Setting::PlayerName, "Mia");
      });
    }
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Offscreen;
    game_ = std::make_unique<gobble::GameApp>(options);
    EXPECT_TRUE(game_->Boot());
    return game_->CanScreenshot();
  }
  platform::Image Shoot(const std::string& name) { return Picture(name); }
  // A point of the 720 x 1280 design frame, measured from its top left.
  static glm::vec3 At(const platform::Image& image, float x, float yFromTop) {
    return glm::vec3(DesignPixelAt(image, x, yFromTop));
  }
  static ::testing::AssertionResult Near(const glm::vec3& seen, const glm::vec3& want) {
    if (glm::all(glm::lessThan(glm::abs(seen - want), glm::vec3(0.1f))))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), not (" << want.r << ", "
           << want.g << ", " << want.b << ")";
  }
};

const glm::vec3 kCream(1.0f, 0.96f, 0.88f);
const glm::vec3 kGreen(0.31f, 0.74f, 0.34f);
const glm::vec3 kOrange(1.0f, 0.55f, 0.2f);
const glm::vec3 kBlue(0.24f, 0.52f, 0.96f);
const glm::vec3 kPink(0.96f, 0.42f, 0.64f);
const glm::vec3 kGold(1.0f, 0.8f, 0.15f);

TEST_F(HudPicture, AFreshStartShowsTheHandOnTheHero) {
  if (!BootOffscreen(platform::Language::English, false)) GTEST_SKIP() << "no GL on this machine";
  game_->RunFrames(kBootFrames);
  OpenHud();
  game_->RunFrames(30);  // past the fade-ins
  auto* tutorial = dynamic_cast<gobble::TutorialForm*>(
      gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->HandStep(), 1);
  const platform::Image image = Shoot("hud-tutorial.png");
  ASSERT_TRUE(image.IsValid());
  // The hand's palm below the hero, the cream kcal panel under the empty bar, and the sell
  // button, which the tutorial never masks.
  EXPECT_TRUE(Near(At(image, 450.0f, 800.0f), glm::vec3(1.0f, 0.84f, 0.68f)));
  EXPECT_TRUE(Near(At(image, 300.0f, 122.0f), kCream));
  EXPECT_TRUE(Near(At(image, 475.0f, 1025.0f), kGreen));
  // The first launch keeps the height markers for after the tutorial.
  EXPECT_FALSE(Active(Hud()->line1Trans));
  EXPECT_FALSE(Active(Hud()->line2Trans));
}

class HudMainPicture : public HudPicture,
                       public ::testing::WithParamInterface<platform::Language> {};

TEST_P(HudMainPicture, ShowsTheFoodsTheBarTheCoinsAndTheBuffOffers) {
  if (!BootOffscreen(GetParam(), true)) GTEST_SKIP() << "no GL on this machine";
  game_->RunFrames(kBootFrames);
  OpenHud();
  ASSERT_EQ(gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm), nullptr);
  GameEntry::Food()->UnlockFood(2);
  GameEntry::Food()->UnlockFood(3);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, int32_t{3});
  const gobble::HeroComponent* hero = GameEntry::Hero();
  SetStock(hero->GetMaxKcal(hero->GetLvMaxKcal()) / 2, 1500);
  game_->RunFrames(30);
  const platform::Image image =
      Shoot(std::string("hud-main-") + platform::LanguageName(GetParam()) + ".png");
  ASSERT_TRUE(image.IsValid());
  EXPECT_TRUE(Near(At(image, 475.0f, 1025.0f), kGreen));  // sell, beside its label
  EXPECT_TRUE(Near(At(image, 140.0f, 82.0f), kOrange));   // the bar's filled start
  EXPECT_TRUE(Near(At(image, 470.0f, 100.0f), glm::vec3(0.47f, 0.3f, 0.18f)));  // its empty end
  EXPECT_TRUE(Near(At(image, 34.0f, 470.0f), kBlue));   // the auto-eat offer, beside its tag
  EXPECT_TRUE(Near(At(image, 34.0f, 640.0f), kPink));   // the both-hands offer
  EXPECT_TRUE(Near(At(image, 40.0f, 900.0f), kCream));  // the current food's tile
  EXPECT_TRUE(Active(Hud()->line2Trans));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HudMainPicture,
                         ::testing::Values(platform::Language::English,
                                           platform::Language::ChineseSimplified),
                         LanguageTestName);

TEST_F(HudPicture, MidGameShowsTheCountdownsTheTipsAndTheSaleRing) {
  if (!BootOffscreen(platform::Language::English, true)) GTEST_SKIP() << "no GL on this machine";
  game_->RunFrames(kBootFrames);
  OpenHud();
  for (int32_t id = 2; id <= 5; ++id) GameEntry::Food()->UnlockFood(id);
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::FoodChange, int32_t{5});
  gobble::HeroComponent* hero = GameEntry::Hero();
  hero->InitLvMaxKcal(8);
  const int64_t capacity = hero->GetMaxKcal(hero->GetLvMaxKcal());
  ASSERT_GT(capacity, 300);
  SetStock(300, 12'345);
  GameEntry::Ads()->SetFreeRewardAds(true);
  // The multiplier offer comes 30 s after the open: the buffs are bought a little before.
  RunSeconds(GameMainForm::kMultiSellWaitSeconds - 8.0);
  ASSERT_TRUE(Click("OnBuffAutoClickButtonClick"));
  ASSERT_TRUE(Click("OnBuffDoubleKcalButtonClick"));
  RunSeconds(8.5);
  ASSERT_TRUE(Active(Hud()->multiSellTrans));
  auto* tips =
      dynamic_cast<gobble::TipForm*>(gobble::UIExtension::GetUIForm(gobble::UIFormId::TipForm));
  ASSERT_NE(tips, nullptr);
  // Tips a few frames apart, pictured once they have spread out of the burst.
  for (int i = 0; i < 6; ++i) {
    tips->ShowKcalTip(40 + 10 * i);
    game_->RunFrames(6);
  }
  game_->RunFrames(20);
  EXPECT_GT(tips->RunningTips(), 0);
  const platform::Image image = Shoot("hud-midgame.png");
  ASSERT_TRUE(image.IsValid());
  // Auto-eat and double kcal count down in their darker running looks; both hands is offered.
  const glm::vec3 runningBlue = kBlue * 0.62f;
  EXPECT_TRUE(Near(At(image, 34.0f, 470.0f), runningBlue));
  EXPECT_TRUE(Near(At(image, 34.0f, 640.0f), kPink));
  EXPECT_TRUE(Near(At(image, 34.0f, 810.0f), glm::vec3(0.58f, 0.36f, 0.85f) * 0.62f));
  const platform::GameObject* button = Hud()->buffAutoClickTrans.Get();
  ASSERT_NE(button, nullptr);
  const platform::GameObject* running = button->ChildAt(1);
  ASSERT_NE(running, nullptr);
  const auto* seconds = running->GetComponentInChildren<platform::UiText>(true);
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->text, "21");
  // The sale ring, still nearly whole, round the green face.
  EXPECT_TRUE(Near(At(image, 684.0f, 236.0f), kGold));
  EXPECT_TRUE(Near(At(image, 578.0f, 236.0f), kGreen));
  // The current food's tile shows its icon, not a flat face: over the middle of the icon the
  // colours differ widely, and few of them are the tile's cream.
  std::vector<glm::vec3> seen;
  for (float y = 910.0f; y <= 970.0f; y += 6.0f)
    for (float x = 80.0f; x <= 140.0f; x += 6.0f) seen.push_back(At(image, x, y));
  const auto onFace = std::count_if(seen.begin(), seen.end(), [](const glm::vec3& c) {
    return glm::all(glm::lessThan(glm::abs(c - kCream), glm::vec3(0.1f)));
  });
  EXPECT_LT(onFace * 2, static_cast<std::ptrdiff_t>(seen.size()));
  glm::vec3 low(1.0f);
  glm::vec3 high(0.0f);
  for (const glm::vec3& c : seen) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  EXPECT_GT(glm::length(high - low), 0.5f) << "one flat colour";
}

// The very first launch: the creation form opens under the launch splash and the scene-change
// curtain and closes at once; the curtain lifts off the HUD and the splash, which waits for it,
// gives way to the HUD. The frame of the creation is pictured, and from it on the picture never
// dips below both its first and its last brightness: nothing flashes up and away, and no black
// shows between the splash and the HUD.
TEST_F(HudPicture, ThePlayersCreationLeadsIntoTheHudWithoutAFlash) {
  if (!BootOffscreen(platform::Language::English, false)) GTEST_SKIP() << "no GL on this machine";
  int frames = 0;
  while (!gobble::UIExtension::HasUIForm(gobble::UIFormId::CreatePlayerForm) && frames < 600) {
    game_->RunFrame();
    ++frames;
  }
  ASSERT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::CreatePlayerForm));
  ASSERT_TRUE(Shoot("hud-create.png").IsValid());
  const auto brightness = [this] {
    platform::Image image;
    EXPECT_TRUE(game_->ReadPixels(image));
    double sum = 0.0;
    int n = 0;
    // The screen's side margins, where the splash shows its sky and the HUD its scene.
    for (int y = 0; y < image.height; y += 8) {
      for (int x = 0; x < image.width; x += 8) {
        if (x > image.width / 14 && x < image.width - image.width / 14) continue;
        const uint8_t* p = image.Pixel(x, y);
        sum += (p[0] + p[1] + p[2]) / (3.0 * 255.0);
        ++n;
      }
    }
    return n > 0 ? sum / n : 0.0;
  };
  const double first = brightness();
  std::vector<double> seen;
  for (int i = 0; i < 400 && (gobble::SplashComponent::Instance() != nullptr ||
                              gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm));
       ++i) {
    game_->RunFrame();
    seen.push_back(brightness());
  }
  game_->RunFrames(30);  // the HUD's fade-in
  const double last = brightness();
  const double floor = std::min(first, last) - 0.03;
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_GE(seen[i], floor) << "the picture darkens between the splash and the HUD at frame "
                              << i;
  EXPECT_EQ(gobble::SplashComponent::Instance(), nullptr);
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm));
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::CreatePlayerForm));
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm));
  // The HUD is up: the kcal badge and the sell button.
  const platform::Image hud = Shoot("hud-after-creation.png");
  EXPECT_TRUE(Near(At(hud, 100.0f, 100.0f), glm::vec3(1.0f, 0.55f, 0.16f)));
  EXPECT_TRUE(Near(At(hud, 475.0f, 1025.0f), kGreen));
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Error, ""));
}

}  // namespace
}  // namespace gobble_test
