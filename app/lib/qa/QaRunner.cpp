/*
 * Plays the commands of a parsed script, one at a time, against a single game session. Run hands
 * each command to Execute, which drives the session directly or through a helper such as Click or
 * Until; a failure is printed with the command's line and source and ends the run. Effects stay in
 * the session, so a later command sees what the earlier ones and their frames left behind. Between
 * commands the runner itself remembers only the scripted finger, which is why touch move and touch
 * up depend on an earlier touch down.
 */
#include "app/lib/qa/QaRunner.h"

#include "app/lib/qa/QaFormDriver.h"
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UiSystem.h"

#include <fmt/format.h>

#include <optional>

namespace gobble {

namespace {

// A pointer that found nothing gives "(missing)", which keeps it apart from a value that is there
// and null. The replace handler puts a replacement character where invalid UTF-8 would otherwise
// make dump throw.
std::string Shown(const QaCheckResult& result) {
  return result.found ? result.actual.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      : std::string("(missing)");
}

}  // namespace

// Needs no runner, so main can call it on a script that did not parse before it has built any
// session.
int QaRunner::ReportErrors(const QaScript& script, const std::string& name, std::ostream& out) {
  for (const QaScriptError& error : script.errors)
    out << name << ":" << error.line << ": " << error.message << "\n";
  out << name << ": the script is wrong; nothing was run.\n";
  out.flush();
  return kBadScript;
}

int QaRunner::Run(const QaScript& script) {
  if (!script.Ok()) return ReportErrors(script, "script", out_);
  for (const QaCommand& command : script.commands) {
    bool quit = false;
    // StartFailed is asked even after a success, because commands such as frames return true
    // whatever happened while their frames ran.
    if (!Execute(command, quit) || session_.StartFailed()) {
      if (session_.StartFailed())
        out_ << "line " << command.line << ": " << command.source
             << "\n  the game cannot start: " << session_.App().StartFailure() << "\n";
      out_.flush();
      return kFailed;
    }
    // Looked at before the stop signal, so a script that reached its quit gives kPassed even when
    // a signal came meanwhile.
    if (quit) break;
    if (session_.ShouldStop()) {
      out_ << "line " << command.line << ": " << command.source
           << "\n  stopped by a signal: the rest of the script was not run\n";
      out_.flush();
      return kFailed;
    }
  }
  out_.flush();
  return kPassed;
}

// Returns false in every case, so that a command can end with "return Fail(...)" and the result
// travels through Execute up to Run.
bool QaRunner::Fail(const QaCommand& command, const std::string& message) {
  out_ << "line " << command.line << ": " << command.source << "\n  " << message << "\n";
  platform::Log::Info("QA line {} failed: {}", command.line, message);
  return false;
}

bool QaRunner::Expect(const QaCommand& command) {
  // The state is dumped afresh for each check, so the expression sees the effects of all commands
  // before it.
  const QaCheckResult result = command.expression.Check(session_.DumpState());
  if (result.holds) return true;
  std::string expected(QaOpText(command.expression.Op()));
  if (command.expression.HasValue()) expected += " " + command.expression.Value().dump();
  return Fail(command, fmt::format("{}: expected {}, actual {}", command.expression.PointerText(),
                                   expected, Shown(result)));
}

bool QaRunner::Until(const QaCommand& command) {
  // The condition may hold already; then no frame runs.
  QaCheckResult result = command.expression.Check(session_.DumpState());
  // The check follows every single frame, so the game stops on the first frame where the condition
  // holds. A limit of 60 frames means at most 60 frames and 61 checks; a limit of 0 leaves just
  // the check above. A stop signal ends the loop early, and the command then fails unless the
  // condition holds.
  for (int64_t frame = 0; !result.holds && frame < command.frames && !session_.ShouldStop();
       ++frame) {
    session_.RunFrame();
    result = command.expression.Check(session_.DumpState());
  }
  if (result.holds) return true;
  return Fail(command, fmt::format("{} did not hold within {} s ({} frames): actual {}",
                                   command.expression.Text(), command.seconds, command.frames,
                                   Shown(result)));
}

bool QaRunner::Dump(const QaCommand& command) {
  const std::string text =
      session_.DumpState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (command.path.empty()) {
    out_ << text;
    return true;
  }
  std::string error;
  if (!platform::FileSystem::Local().WriteFileAtomic(command.path, text, false, error))
    return Fail(command, "can not write the state to '" + command.path + "': " + error);
  return true;
}

bool QaRunner::Click(const QaCommand& command) {
  const QaFormDriver forms(session_.App().Registry().Get<platform::FormManager>());
  std::string why;
  const platform::Button* button = forms.FindButton(command.path, why);
  if (button == nullptr) return Fail(command, why);
  // A finger presses what the player sees: down and up at the button's centre, through the
  // UI's own hit test, on the layout of the frame last shown.
  const std::optional<glm::vec2> point =
      QaFormDriver::FingerPoint(session_.App().Ui().Layout(), *button, why);
  if (!point) return Fail(command, why);
  // Only a note, not a failure: the press below still runs its two frames and the command
  // succeeds, so a script can press a disabled button and then check the state with expect.
  if (!button->IsInteractable())
    out_ << "line " << command.line << ": " << command.source
         << "\n  the button is not interactable: it was pressed and nothing happened\n";
  auto& touch = session_.Touch();
  touch.Down(kClickFinger, *point);
  // The frame between down and up lets the game see the finger held before it is lifted.
  session_.RunFrame();
  touch.Up(kClickFinger, *point);
  // The click comes with the release; its frame runs.
  session_.RunFrame();
  return true;
}

bool QaRunner::Type(const QaCommand& command) {
  std::string why;
  bool typed = false;
  // Two outcomes are kept apart: a false return fails the command, while a true return with typed
  // still false means that the field took no text, which only leaves a note and runs no frame.
  if (!session_.TypeText(command.path, command.text, typed, why)) return Fail(command, why);
  if (!typed) {
    out_ << "line " << command.line << ": " << command.source
         << "\n  the field is not interactable: nothing was typed\n";
    return true;
  }
  session_.RunFrame();
  return true;
}

bool QaRunner::Ads(const QaCommand& command) {
  if (command.text == "reset") {
    session_.ResetAds();
    return true;
  }
  const std::optional<platform::AdUnitKind> kind = platform::ParseAdUnitKind(command.text);
  const std::optional<platform::AdOutcome> outcome = platform::ParseAdOutcome(command.outcome);
  // The parser lets through only words that name a kind and an outcome, so this is a second check;
  // it also guarantees that both optionals hold a value before they are dereferenced.
  if (!kind || !outcome) return Fail(command, "not an ad kind and outcome");
  session_.ForceAdOutcome(*kind, *outcome);
  return true;
}

bool QaRunner::Execute(const QaCommand& command, bool& quit) {
  auto& touch = session_.Touch();
  switch (command.kind) {
    case QaCommandKind::Frames:
    case QaCommandKind::Seconds:
      // The parser has already turned seconds into frames, so both kinds share this path.
      session_.RunFrames(command.frames);
      return true;
    case QaCommandKind::Until:
      return Until(command);
    case QaCommandKind::Tap:
      // A finger of its own, so a tap never lifts the finger of touch down.
      touch.Tap(command.point, kScriptFinger + 1);
      session_.RunFrames(2);
      return true;
    case QaCommandKind::TouchDown:
      if (fingerDown_) return Fail(command, "the finger is down already; 'touch up' first");
      touch.Down(kScriptFinger, command.point);
      fingerDown_ = true;
      fingerAt_ = command.point;
      session_.RunFrame();
      return true;
    case QaCommandKind::TouchMove:
      if (!fingerDown_) return Fail(command, "no finger is down; 'touch down X Y' first");
      touch.Move(kScriptFinger, command.point);
      fingerAt_ = command.point;
      session_.RunFrame();
      return true;
    case QaCommandKind::TouchUp:
      if (!fingerDown_) return Fail(command, "no finger is down; 'touch down X Y' first");
      // Touch up has no point of its own, so the finger lifts where down or move last put it: down
      // at 100 200, then move to 300 200, lifts at 300 200.
      touch.Up(kScriptFinger, fingerAt_);
      fingerDown_ = false;
      session_.RunFrame();
      return true;
    case QaCommandKind::Click:
      return Click(command);
    case QaCommandKind::Type:
      return Type(command);
    case QaCommandKind::ClockAdd:
      session_.AdvanceClock(command.clockStep);
      return true;
    case QaCommandKind::ClockSet:
      session_.SetClock(command.clockTime);
      return true;
    case QaCommandKind::Ads:
      return Ads(command);
    case QaCommandKind::Net:
      session_.SetNetReachable(command.text == "on");
      return true;
    case QaCommandKind::Restart:
      // The finger is forgotten even if the boot then fails. After a restart a new touch down is
      // accepted, and touch up without one is an error.
      fingerDown_ = false;
      if (!session_.Restart()) return Fail(command, "the game did not boot again (see the log)");
      return true;
    case QaCommandKind::Kill:
      // This form only sets the limit and lets the script go on with the same game, so a held
      // finger stays held. The parser keeps the count from 0 to 1000, so the cast to int loses
      // nothing.
      if (command.text == "after") {
        session_.KillAfterSaves(static_cast<int>(command.frames));
        return true;
      }
      fingerDown_ = false;
      if (!session_.Kill()) return Fail(command, "the game did not boot again (see the log)");
      return true;
    case QaCommandKind::Expect:
      return Expect(command);
    case QaCommandKind::Dump:
      return Dump(command);
    case QaCommandKind::Screenshot:
      // Asked first, so that a missing GL context gets its own message and is not reported as a
      // file that was not written.
      if (!session_.App().CanScreenshot())
        return Fail(command, "no GL context: the screenshot can not be taken");
      if (!session_.App().SaveScreenshot(command.path))
        return Fail(command, "the screenshot '" + command.path + "' was not written (see the log)");
      return true;
    case QaCommandKind::Quit:
      quit = true;
      return true;
  }
  return true;
}

}  // namespace gobble
