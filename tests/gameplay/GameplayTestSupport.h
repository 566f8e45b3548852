/*
 * Launches a game for a test and collects the custom events it sends, so that the test can compare
 * them with what it expects. Start hooks up one handler for each of three argument types, and each
 * handler keeps only the event ids it knows. A test calls Start, acts on the game, calls Deliver
 * to run a frame, and then reads the recorded values. TearDown unhooks the handlers before the
 * base teardown.
 */
#pragma once
// A booted game with a recorder of the 64-bit and integer game events (Kcal, Coin, Upgrade).
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "game/GameTestSupport.h"
#include "platform/framework/EventPool.h"

#include <cstdint>
#include <vector>

namespace gobble_test {

class GameplayFixture : public GameFixture {
 protected:
  using LongArgs = gobble::CustomEventArgsOf<int64_t>;
  using IntArgs = gobble::CustomEventArgsOf<gobble::IntVariable>;
  using PlainArgs = gobble::CustomEventArgs;

  void Start() {
    Launch();
    auto* events = gobble::GameEntry::Event();
    events->Subscribe(LongArgs::EventId(), this, &GameplayFixture::OnLong);
    events->Subscribe(IntArgs::EventId(), this, &GameplayFixture::OnInt);
    events->Subscribe(PlainArgs::EventId(), this, &GameplayFixture::OnPlain);
  }
  void TearDown() override {
    // A test that never launched a game has nothing to unsubscribe, but the base teardown below
    // still runs.
    if (game_ != nullptr && gobble::GameEntry::Event() != nullptr) {
      auto* events = gobble::GameEntry::Event();
      events->Unsubscribe(LongArgs::EventId(), this, &GameplayFixture::OnLong);
      events->Unsubscribe(IntArgs::EventId(), this, &GameplayFixture::OnInt);
      events->Unsubscribe(PlainArgs::EventId(), this, &GameplayFixture::OnPlain);
    }
    GameFixture::TearDown();
  }
  // Lets the event pool deliver what was fired.
  void Deliver() { game_->RunFrame(); }

  void OnLong(const void*, const platform::GameEventArgs& e) {
    const auto* args = LongArgs::From(e);
    if (args == nullptr) return;
    if (args->CustomId == gobble::CustomEventId::Kcal) kcalShown.push_back(args->Value);
    if (args->CustomId == gobble::CustomEventId::Coin) coinShown.push_back(args->Value);
  }
  void OnInt(const void*, const platform::GameEventArgs& e) {
    const auto* args = IntArgs::From(e);
    // Upgrade arrives both with an integer and without a value; the plain form is counted apart in
    // plainUpgrades.
    if (args != nullptr && args->CustomId == gobble::CustomEventId::Upgrade)
      upgradeTracks.push_back(args->Value.Value);
  }
  void OnPlain(const void*, const platform::GameEventArgs& e) {
    const auto* args = PlainArgs::From(e);
    if (args != nullptr && args->CustomId == gobble::CustomEventId::Upgrade) ++plainUpgrades;
  }

  // Values stay in delivery order, repeats included.
  std::vector<int64_t> kcalShown;
  std::vector<int64_t> coinShown;
  std::vector<int32_t> upgradeTracks;
  int plainUpgrades = 0;
};

}  // namespace gobble_test
