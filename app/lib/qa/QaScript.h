#pragma once
// A QA script read into commands. One command a line; `#` starts a comment (outside double
// quotes); blank lines are skipped. Screen points are in the 720 x 1280 design space.
//
//   frames N | seconds S | until EXPR [within S]
//   tap [X Y] | touch down X Y | touch move X Y | touch up
//   click FORM/OBJECT/... | type FORM/OBJECT/... TEXT
//   clock +N[d|h|m|s] | clock set "dd.MM.yyyy HH.mm.ss"
//   ads rewarded|interstitial complete|close-early|fail|not-ready|hang | ads reset
//   net on|off | restart | kill | kill after N saves | expect EXPR | dump [FILE]
//   screenshot FILE | quit
//
// `kill after N saves` lets the next N saves of the settings reach the disk and none after
// them, as if the process died right after the N-th; the next `kill` boots again.
//
// Parse reads the whole script first and reports every wrong line (unknown command, wrong
// arguments, bad pointer, bad literal) with its number, so that a wrong script runs nothing.
#include "app/lib/qa/QaExpression.h"
#include "platform/engine/WallClock.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gobble {

enum class QaCommandKind : uint8_t {
  Frames,
  Seconds,
  Until,
  Tap,
  TouchDown,
  TouchMove,
  TouchUp,
  Click,
  Type,
  ClockAdd,
  ClockSet,
  Ads,
  Net,
  Restart,
  Kill,
  Expect,
  Dump,
  Screenshot,
  Quit,
};

struct QaCommand {
  QaCommandKind kind = QaCommandKind::Quit;
  int line = 0;
  std::string source;     // the line as written, comment left out
  int64_t frames = 0;     // frames, seconds, until (its time limit in frames)
  double seconds = 0.0;   // seconds, until's limit
  glm::vec2 point{0.0f};  // tap, touch down, touch move
  std::string path;       // click, type; the file of dump and screenshot (empty: stdout)
  std::string text;       // type's text; ads: the kind ("rewarded") or "reset"; net: "on" / "off"
  std::string outcome;    // ads: "complete", "close-early", "fail", "not-ready", "hang"
  std::chrono::duration<double> clockStep{0.0};  // clock +N
  platform::WallTime clockTime;                  // clock set
  QaExpression expression;                       // expect, until
};

struct QaScriptError {
  int line = 0;
  std::string message;
};

struct QaScript {
  // Where a tap without a point lands: the middle of the eating area.
  static constexpr float kEatingCentreX = 360.0f;
  static constexpr float kEatingCentreY = 640.0f;
  static constexpr double kDefaultUntilSeconds = 60.0;

  std::vector<QaCommand> commands;
  std::vector<QaScriptError> errors;

  bool Ok() const { return errors.empty(); }
  bool Uses(QaCommandKind kind) const;

  static QaScript Parse(std::string_view text);
};

}  // namespace gobble
