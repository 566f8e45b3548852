// Restart and kill on the same data folder and clock: what survives each.
#include "GameTestSupport.h"
#include "app/lib/GameSession.h"
#include "app/lib/qa/QaRunner.h"
#include "app/lib/qa/QaScript.h"
#include "core/constant/Constant.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace gobble_test {
namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::StartCapture(); }
  void TearDown() override {
    session_.reset();
    platform::Log::StopCapture();
  }

  void Start() {
    gobble::GameOptions options;
    options.dataDir = data_.Path();
    options.assetRoot = SourceAssets();
    options.clock = FixedClock();
    options.seed = 11;
    options.deviceLanguage = platform::Language::English;
    session_ = std::make_unique<gobble::GameSession>(options);
    ASSERT_TRUE(session_->Boot());
    session_->RunFrames(30);
  }
  platform::SettingsStore& Store() {
    return *session_->App().Registry().Get<platform::SettingsStore>();
  }
  nlohmann::json Settings() { return session_->DumpState()["settings"]; }

  ScratchFolder data_;
  std::unique_ptr<gobble::GameSession> session_;
};

TEST_F(SessionTest, RestartSavesEverythingAndBootsOnTheSameFolderAndClock) {
  Start();
  session_->AdvanceClock(std::chrono::hours(5));
  Store().SetInt("Setting.GameLevel", 4);  // changed, not saved yet
  const nlohmann::json before = Settings();
  const platform::WallTime clock = session_->Now();

  ASSERT_TRUE(session_->Restart());
  EXPECT_EQ(session_->App().FrameCount(), 0u);
  EXPECT_EQ(session_->Now(), clock);
  EXPECT_EQ(session_->App().DataFolder(), data_.Path());
  session_->RunFrames(30);
  const nlohmann::json after = Settings();
  EXPECT_EQ(after["Setting.GameLevel"], 4);
  EXPECT_EQ(after["Setting.Game.OpenCount"], 2);
  EXPECT_EQ(after["Setting.Time.FirstOpen"], before["Setting.Time.FirstOpen"]);
  // Every other key comes back as it was.
  for (const auto& [key, value] : before.items()) {
    if (key == "Setting.Game.OpenCount" || key == "Setting.Time.Last") continue;
    EXPECT_EQ(after[key], value) << key;
  }
}

TEST_F(SessionTest, KillKeepsWhatWasSavedAndLosesWhatWasNot) {
  Start();
  Store().SetInt("Setting.GameLevel", 6);
  ASSERT_TRUE(Store().Save());
  session_->RunFrame();                    // the frame's end writes what was saved in it
  Store().SetInt("Setting.StockHint", 9);  // never saved: the kill loses it

  ASSERT_TRUE(session_->Kill());
  session_->RunFrames(30);
  const nlohmann::json after = Settings();
  EXPECT_EQ(after["Setting.GameLevel"], 6);
  EXPECT_EQ(after["Setting.StockHint"], 1);
  EXPECT_EQ(after["Setting.Game.OpenCount"], 2);
  // The file on disk is whole and the game booted from it without complaint.
  EXPECT_EQ(session_->DumpState()["log"]["errors"], 0);
  EXPECT_TRUE(ReadJson(data_.Path() + "/settings.json").is_object());
}

// Click and type reach the widgets of an open form by path or by handler name, as a player
// would: a click is a finger down and up at the button's centre, so only what a finger there
// would land on is clicked. The test gives the HUD, open a second and a half in, a panel with a
// button, a disabled button, a button under a cover and a field.
TEST_F(SessionTest, ClickAndTypeUseTheWidgetsOfAnOpenForm) {
  Start();
  session_->RunFrames(90);
  platform::FormManager& forms = *session_->App().Registry().Get<platform::FormManager>();
  platform::FormLogic* hud = nullptr;
  for (platform::FormLogic* form : forms.GetAllLoadedUIForms())
    if (form->AssetName().find("GameMainForm") != std::string::npos) hud = form;
  ASSERT_NE(hud, nullptr) << session_->DumpState()["forms"].dump();

  // A widget drawn on the HUD at `at` (design pixels from the screen's centre).
  const auto widget = [](platform::GameObject* parent, const char* name, glm::vec2 at) {
    platform::GameObject* object = parent->CreateChild(name);
    object->SetLayer(gobble::Constant::Layer::UILayerId());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {160.0f, 80.0f};
    object->AddComponent<platform::UiImage>();
    return object;
  };
  int clicks = 0;
  platform::GameObject* panel = hud->Owner()->CreateChild("Panel");
  panel->SetLayer(gobble::Constant::Layer::UILayerId());
  auto* panelRect = panel->AddComponent<platform::RectTransform>();
  panelRect->anchorMin = {0.0f, 0.0f};
  panelRect->anchorMax = {1.0f, 1.0f};
  panelRect->sizeDelta = {0.0f, 0.0f};
  auto* sell = widget(panel, "Sell", {0.0f, 0.0f})->AddComponent<platform::Button>();
  sell->onClick.SetHandlerNames({"OnSellButtonClick"});
  sell->onClick.AddListener([&] { ++clicks; });
  auto* locked = widget(panel, "Locked", {0.0f, -120.0f})->AddComponent<platform::Button>();
  locked->interactable = false;
  locked->onClick.AddListener([&] { clicks += 100; });
  auto* covered = widget(panel, "Covered", {0.0f, -240.0f})->AddComponent<platform::Button>();
  covered->onClick.AddListener([&] { clicks += 1000; });
  widget(panel, "Cover", {0.0f, -240.0f});  // drawn after the button, over it
  auto* name = widget(panel, "Name", {0.0f, 120.0f})->AddComponent<platform::InputField>();
  widget(panel, "Hidden", {0.0f, 240.0f})->AddComponent<platform::Button>();
  panel->FindChild("Hidden")->SetActive(false);
  session_->RunFrame();  // laid out as the player sees it

  const auto run = [&](const std::string& text, std::string& out) {
    std::ostringstream stream;
    gobble::QaRunner runner(*session_, stream);
    const int status = runner.Run(gobble::QaScript::Parse(text));
    out = stream.str();
    return status;
  };
  std::string out;
  EXPECT_EQ(run("click GameMainForm/Panel/Sell\n"
                "click GameMainForm/Panel/@OnSellButtonClick\n"
                "type GameMainForm/Panel/Name \"Ann Lee\"\n",
                out),
            0)
      << out;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(name->Text(), "Ann Lee");

  // Pressed, nothing happens, and the driver says so.
  EXPECT_EQ(run("click GameMainForm/Panel/Locked\n", out), 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(out.find("not interactable: it was pressed and nothing happened"), std::string::npos)
      << out;

  // A finger at its centre lands on the cover: no click, and the driver names the cover.
  EXPECT_EQ(run("click GameMainForm/Panel/Covered\n", out), 1);
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(out.find("GameMainForm/Panel/Cover' covers the centre of"), std::string::npos) << out;

  EXPECT_EQ(run("click GameMainForm/Panel/Hidden\n", out), 1);
  EXPECT_NE(out.find("no open form has an active object at 'GameMainForm/Panel/Hidden'"),
            std::string::npos)
      << out;
  EXPECT_EQ(run("click GameMainForm/Panel/Name\n", out), 1);
  EXPECT_NE(out.find("is not a button"), std::string::npos) << out;
  EXPECT_EQ(run("click GameMainForm/Panel/@OnBuyButtonClick\n", out), 1);
  EXPECT_NE(out.find("no active button of 'GameMainForm' is bound to 'OnBuyButtonClick'"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace gobble_test
