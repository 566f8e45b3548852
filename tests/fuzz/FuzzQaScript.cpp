// The QA script parser: the bytes are a script. Every expression that parses is also checked
// against a small state, as the driver checks it each frame.
#include "FuzzSupport.h"
#include "app/lib/qa/QaScript.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const nlohmann::json state = {
      {"frame", 3},
      {"procedure", "ProcedureMain"},
      {"food", {{"lock", {1, 0, 0}}, {"current", 1}}},
      {"settings", {{"Setting.GameCoin", "12"}, {"Setting.Vibration", true}}},
      {"hero", {{"scale", 1.5}, {"name", nullptr}}}};
  const gobble::QaScript script = gobble::QaScript::Parse(gobble_fuzz::AsText(data, size));
  // A script with errors runs nothing, so it keeps no command of a wrong line.
  if (script.commands.size() > size) __builtin_trap();
  for (const gobble::QaCommand& command : script.commands) {
    if (command.kind == gobble::QaCommandKind::Expect ||
        command.kind == gobble::QaCommandKind::Until)
      (void)command.expression.Check(state);
  }
  return 0;
}
