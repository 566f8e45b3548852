#pragma once
// The state dump: one JSON object telling where a running game stands, read by the QA
// driver's `expect`, `until` and `dump`, by --dump-state and by the replay check.
//
// Members, each present whenever the thing it describes exists: "frame", "gameSeconds",
// "clock", "procedure", "procedureData", "scenes" (loaded scene names), "kcal" ("all", "max",
// and "capacity", "full" once the Upgrade table is in), "coin", "hero", "food", "role",
// "level", "forms" (open forms in sorting order: "name", "group", "alpha"), "dataNodes",
// "ads" (AdsComponent::DumpState), "offline" (this run's offline-income offer: "checked",
// "opened", "minutes", "amount", "formOpen"), "timeScale" (the game speed), "volume" (the master
// volume), "popUp" ({"count", "unlockCount", "curSecond"}),
// "net" ({"reachable", "samplesInWindow", "reachableInWindow", "blockerOpen"}), "settings",
// "language", "variant", "log" ({"warnings", "errors"}: counts since boot). Each
// subsystem fills its members in one function of StateDump.cpp; a new subsystem adds its own
// function there and one call in Build.
//
// Reading the state changes nothing and logs nothing.
#include <nlohmann/json.hpp>

#include <string>

namespace gobble {

class GameApp;

class StateDump {
 public:
  static nlohmann::json Build(const GameApp& game);
  // A form's name as dumps and scripts give it: "GameMainForm" for
  // "Assets/GameMain/UI/UIForms/GameMainForm.json".
  static std::string FormName(const std::string& assetName);
};

}  // namespace gobble
