#pragma once
// Runs a parsed QA script against a game session, one command after the other, and says what
// went wrong on the given stream.
//
// Promises:
// - Run gives 0 when every command went through, 1 at the first command that failed (an
//   expect or until that did not hold, a click or type that found nothing to act on, a
//   subsystem the build does not have yet), 2 for a script with errors, of which it runs
//   nothing;
// - a failed expect names the line, the pointer, the expected and the actual value;
// - `click` presses a button as a finger would, down and up at its centre through the UI's hit
//   test, and fails, naming what is in the way, when a finger there would not land on it;
// - input commands run their frames: `tap` and `click` two (finger down, then up), `touch
//   down|move|up` and `type` one each, so the next command sees what they did;
// - `ads KIND OUTCOME` makes every following ad of that kind end that way, across restarts,
//   until `ads reset`; `net on|off` sets the network the game sees, across restarts too;
// - `quit` ends the script with 0.
#include "app/lib/GameSession.h"
#include "app/lib/qa/QaScript.h"

#include <ostream>

namespace gobble {

class QaRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kBadScript = 2;

  QaRunner(GameSession& session, std::ostream& out) : session_(session), out_(out) {}

  int Run(const QaScript& script);
  // Prints each error of a script that did not parse; kBadScript.
  static int ReportErrors(const QaScript& script, const std::string& name, std::ostream& out);

 private:
  // False when the command failed (it has said why).
  bool Execute(const QaCommand& command, bool& quit);
  bool Fail(const QaCommand& command, const std::string& message);
  bool Expect(const QaCommand& command);
  bool Until(const QaCommand& command);
  bool Dump(const QaCommand& command);
  bool Click(const QaCommand& command);
  bool Type(const QaCommand& command);
  bool Ads(const QaCommand& command);

  GameSession& session_;
  std::ostream& out_;
  // The scripted finger of touch down / move / up.
  static constexpr int64_t kScriptFinger = 0;
  // The finger of `click`, apart from the two above, so a click never lifts a held finger.
  static constexpr int64_t kClickFinger = kScriptFinger + 2;
  bool fingerDown_ = false;
  glm::vec2 fingerAt_{0.0f};
};

}  // namespace gobble
