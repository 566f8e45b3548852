// Whatever the player's name holds (200 characters, control characters, right-to-left text,
// emoji): it is kept as typed, the settings file stays JSON with the name in it byte for byte,
// a restart brings it back, and the HUD's name label shows it on one line that fits its box,
// cut with "…" when it is too long.
#include "../game/GameTestSupport.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "gameplay/HeroComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "ui/GameMainForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gobble_test {
namespace {

using gobble::GameEntry;

constexpr int kBootFrames = 240;

struct NameCase {
  const char* what;
  std::string name;
  bool cut;  // too wide for the label
};

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

const NameCase kNames[] = {
    {"200 characters", Repeat("Gobbler ", 25), true},
    {"control characters",
     "Mi\x01"
     "a\t\x1b[1m\x7f\n",
     false},
    {"right-to-left", "\u202B\u05E9\u05DC\u05D5\u05DD \u0639\u0644\u064A\u202C", false},
    {"emoji", "\U0001F354\U0001F60B\U0001F44D\U0001F3FD", false},
    {"all of them, long", Repeat("\u05D0\U0001F354\"\\\x02 ", 40), true},
};

class PlayerNameTest : public GameFixture {
 protected:
  void Boot() {
    Launch(kBootFrames);
    // Nothing else changes the screen meanwhile.
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    game_->RunFrames(30);  // past the HUD's fade-in, so its texts are laid out
  }
  gobble::GameMainForm* Hud() {
    return dynamic_cast<gobble::GameMainForm*>(
        gobble::UIExtension::GetUIForm(gobble::UIFormId::GameMainForm));
  }
  // The screen rectangle the last frame gave the object.
  std::optional<platform::UiRect> Drawn(const platform::GameObject& object) {
    for (const platform::UiElement& e : game_->Ui().Layout().Elements())
      if (e.object == &object) return e.screen;
    return std::nullopt;
  }
  void ExpectTheLabelShows(const NameCase& c) {
    gobble::GameMainForm* hud = Hud();
    ASSERT_NE(hud, nullptr);
    const platform::UiText* label = hud->nameText.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.name) << "the label holds the name as typed";
    const std::optional<platform::UiRect> box = Drawn(*label->Owner());
    ASSERT_TRUE(box.has_value()) << "the name label was not drawn";
    const platform::TextLayoutCache& shown = label->layoutCache;
    ASSERT_TRUE(shown.valid);
    EXPECT_EQ(shown.lineCount, 1);
    EXPECT_LE(shown.width, box->Size().x);
    ASSERT_FALSE(shown.glyphs.empty());
    for (const platform::PlacedGlyph& g : shown.glyphs) {
      EXPECT_GE(g.min.x, -1.0f);
      EXPECT_LE(g.max.x, box->Size().x + 1.0f);
    }
    EXPECT_EQ(shown.glyphs.back().codepoint == U'\u2026', c.cut);
  }
};

TEST_F(PlayerNameTest, AnyNameIsKeptAsTypedAndShownOnOneLineThatFits) {
  Boot();
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.what);
    GameEntry::Hero()->SetPlayerName(c.name);
    EXPECT_EQ(GameEntry::Hero()->GetPlayerName(), c.name);
    game_->RunFrames(1);
    const nlohmann::json file = ReadJson(data_.Path() + "/settings.json");
    ASSERT_TRUE(file.is_object()) << "the settings file is no longer JSON";
    EXPECT_EQ(file.value(gobble::Constant::Setting::PlayerName, std::string()), c.name);

    // The next launch reads it back and the HUD opens with it.
    Relaunch(kBootFrames);
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    game_->RunFrames(30);
    EXPECT_EQ(GameEntry::Hero()->GetPlayerName(), c.name);
    EXPECT_TRUE(ReadJson(data_.Path() + "/settings.json").is_object());
    ExpectTheLabelShows(c);
  }
}

}  // namespace
}  // namespace gobble_test
