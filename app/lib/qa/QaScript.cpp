/*
 * Turns the text of a script into a list of commands and a list of errors. QaScript::Parse cuts
 * the text into lines, drops comments and outer blanks, and gives each line that is left to a
 * LineParser of its own, which takes words off the front and fills one command. Such a line ends
 * as one command or as one error, and parsing goes on after an error, so a single pass collects
 * them all. Ranges and formats are checked here, and the runner builds on that by refusing a
 * script with errors.
 */
#include "app/lib/qa/QaScript.h"

#include "app/lib/RunLimits.h"
#include "app/lib/qa/QaText.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/JsonParse.h"
#include "platform/sdk/AdMediationSdk.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gobble {

namespace {

constexpr int64_t kMaxKillSaves = 1000;

using nlohmann::json;

using QaText::IsSpace;
using QaText::NextWord;
using QaText::Trim;

// The line up to a '#' that is not inside a double-quoted string.
std::string_view StripComment(std::string_view line) {
  // Inside quotes a backslash skips the character after it, so an escaped quote does not end the
  // string. In type F/A "a\"#b" # note the first # is kept and the line is cut at the second. A
  // quote that is never closed keeps everything after it.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The whole word must be a decimal integer that fits 64 bits: 1.5, 12x and +5 are all refused. Do
// not use out after a false return, since 12x has already stored 12 in it.
bool ReadInt(std::string_view word, int64_t& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// strtod on a copy: floating-point from_chars is not everywhere we build.
bool ReadNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  const std::string copy(word);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The end test refuses trailing characters, as in 5x. The isfinite test refuses inf, nan and
  // overflowing numbers such as 1e999, which strtod itself reads without complaint; callers can
  // therefore compare the result without thinking of NaN.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

std::string SecondsCap() {
  // The cast drops the decimals that to_string prints for a double.
  return std::to_string(static_cast<int64_t>(kMaxRunSeconds));
}

// Reads one line into cmd_ and is used for that line only, since Parse moves cmd_ away at the end.
// rest_ is the part not yet read; it is a view into the script's text, so that text must outlive
// the parser, while the strings kept in the command are copies.
class LineParser {
 public:
  LineParser(int line, std::string_view text, QaScript& script)
      : line_(line), rest_(text), script_(script) {}

  void Parse() {
    cmd_.line = line_;
    // Copied before the first word is taken off, so the runner's messages can show the whole line.
    cmd_.source = std::string(rest_);
    const std::string_view name = NextWord(rest_);
    bool ok = false;
    if (name == "frames") {
      ok = ParseFrames();
    } else if (name == "seconds") {
      ok = ParseSeconds();
    } else if (name == "until") {
      ok = ParseUntil();
    } else if (name == "tap") {
      ok = ParseTap();
    } else if (name == "touch") {
      ok = ParseTouch();
    } else if (name == "click") {
      ok = ParsePath(QaCommandKind::Click, false);
    } else if (name == "type") {
      ok = ParsePath(QaCommandKind::Type, true);
    } else if (name == "clock") {
      ok = ParseClock();
    } else if (name == "ads") {
      ok = ParseAds();
    } else if (name == "net") {
      // Must stand before the next branch, which also matches kill: with words after it kill takes
      // the longer form, and a bare kill falls through.
      ok = ParseNet();
    } else if (name == "kill" && !rest_.empty()) {
      ok = ParseKillAfter();
    } else if (name == "restart" || name == "kill" || name == "quit") {
      cmd_.kind = name == "restart" ? QaCommandKind::Restart
                  : name == "kill"  ? QaCommandKind::Kill
                                    : QaCommandKind::Quit;
      ok = NoMore(name);
    } else if (name == "expect") {
      cmd_.kind = QaCommandKind::Expect;
      ok = ParseExpression(rest_);
    } else if (name == "dump" || name == "screenshot") {
      ok = ParseFile(name);
    } else {
      Fail("unknown command '" + std::string(name) + "'");
    }
    if (ok) script_.commands.push_back(std::move(cmd_));
  }

 private:
  bool Fail(std::string message) {
    script_.errors.push_back({line_, std::move(message)});
    return false;
  }

  bool NoMore(std::string_view name) {
    // NextWord trims what it leaves, so an empty rest_ means that nothing but blanks followed.
    if (rest_.empty()) return true;
    return Fail("'" + std::string(name) + "' takes no arguments, but '" + std::string(rest_) +
                "' follows");
  }

  bool ParseKillAfter() {
    cmd_.kind = QaCommandKind::Kill;
    cmd_.text = "after";
    const std::string_view after = NextWord(rest_);
    const std::string_view count = NextWord(rest_);
    const std::string_view saves = NextWord(rest_);
    // A missing word comes back empty from NextWord and fails its test here, so the three reads
    // above need no checks. Zero is a valid count: no further save reaches the disk.
    if (after != "after" || !ReadInt(count, cmd_.frames) || cmd_.frames < 0 ||
        cmd_.frames > kMaxKillSaves || (saves != "saves" && saves != "save"))
      return Fail("kill takes nothing, or 'after N saves' with N from 0 to " +
                  std::to_string(kMaxKillSaves));
    return NoMore("kill after N saves");
  }

  bool ParseFrames() {
    cmd_.kind = QaCommandKind::Frames;
    const std::string_view word = NextWord(rest_);
    if (!ReadInt(word, cmd_.frames) || cmd_.frames < 0 || cmd_.frames > kMaxRunFrames)
      return Fail("frames needs a whole number of frames from 0 to " +
                  std::to_string(kMaxRunFrames) + " (a week), not '" + std::string(word) + "'");
    return NoMore("frames N");
  }

  bool ParseSeconds() {
    cmd_.kind = QaCommandKind::Seconds;
    const std::string_view word = NextWord(rest_);
    if (!ReadNumber(word, cmd_.seconds) || !(cmd_.seconds >= 0.0) || cmd_.seconds > kMaxRunSeconds)
      return Fail("seconds needs a number of seconds from 0 to " + SecondsCap() +
                  " (a week), not '" + std::string(word) + "'");
    // The runner counts in frames only, so the time is converted here, after the range check has
    // bounded it.
    cmd_.frames = platform::HeadlessBackend::FramesFor(cmd_.seconds);
    return NoMore("seconds S");
  }

  bool ParseUntil() {
    cmd_.kind = QaCommandKind::Until;
    cmd_.seconds = QaScript::kDefaultUntilSeconds;
    std::string_view expression = rest_;
    // "within S" ends the line when it is there; a string literal ending in it keeps its quote.
    const size_t at = rest_.rfind("within");
    // The last "within" is a time limit only with a blank before it and exactly one number after
    // it; otherwise the whole line is the expression and the default of 60 seconds stays. A line
    // ending in within 5 is cut before that word. If it ends in the literal "x within 5", the word
    // read is 5 with its closing quote, which is not a number. Testing at > 0 keeps the look at
    // the character before it in range.
    if (at != std::string_view::npos && at > 0 && IsSpace(rest_[at - 1])) {
      std::string_view tail = rest_.substr(at + 6);
      const std::string_view limit = NextWord(tail);
      double seconds = 0.0;
      if (tail.empty() && !limit.empty() && ReadNumber(limit, seconds)) {
        // Past this point the word is known to be a limit, so a bad range is an error and not a
        // reason to read it as part of the expression.
        if (seconds < 0.0 || seconds > kMaxRunSeconds)
          return Fail("within needs 0 to " + SecondsCap() + " seconds (a week), not '" +
                      std::string(limit) + "'");
        cmd_.seconds = seconds;
        expression = Trim(rest_.substr(0, at));
      }
    }
    cmd_.frames = platform::HeadlessBackend::FramesFor(cmd_.seconds);
    return ParseExpression(expression);
  }

  bool ParseExpression(std::string_view text) {
    std::string error;
    if (!QaExpression::Parse(text, cmd_.expression, error)) return Fail(error);
    return true;
  }

  bool ParsePoint() {
    const std::string_view x = NextWord(rest_);
    const std::string_view y = NextWord(rest_);
    double px = 0.0, py = 0.0;
    // Only the form of the numbers is checked; a point outside the design space, such as -5 2000,
    // is stored as given.
    if (!ReadNumber(x, px) || !ReadNumber(y, py))
      return Fail("a point is two numbers X Y in the 720 x 1280 design space");
    cmd_.point = glm::vec2(static_cast<float>(px), static_cast<float>(py));
    return true;
  }

  bool ParseTap() {
    cmd_.kind = QaCommandKind::Tap;
    if (rest_.empty()) {
      cmd_.point = glm::vec2(QaScript::kEatingCentreX, QaScript::kEatingCentreY);
      return true;
    }
    // NoMore runs only after a good point, so a bad line adds one error, not two. A lone number,
    // as in tap 100, fails in ParsePoint.
    return ParsePoint() && NoMore("tap X Y");
  }

  bool ParseTouch() {
    const std::string_view what = NextWord(rest_);
    if (what == "down" || what == "move") {
      cmd_.kind = what == "down" ? QaCommandKind::TouchDown : QaCommandKind::TouchMove;
      return ParsePoint() && NoMore("touch " + std::string(what) + " X Y");
    }
    if (what == "up") {
      cmd_.kind = QaCommandKind::TouchUp;
      return NoMore("touch up");
    }
    return Fail("touch is 'touch down X Y', 'touch move X Y' or 'touch up'");
  }

  bool ParsePath(QaCommandKind kind, bool withText) {
    cmd_.kind = kind;
    // A click takes nothing after its path, so its path is the rest of the line: object names
    // with spaces in them ("Cell 3 to 5") can be named.
    std::string_view path;
    if (withText) {
      // Text follows the path of type, so this path ends at the first blank.
      path = NextWord(rest_);
    } else {
      path = rest_;
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
      // The path was taken without NextWord, so the rest is emptied by hand; otherwise NoMore
      // below would report the path itself as an extra argument.
      rest_ = {};
    }
    const char* name = withText ? "type" : "click";
    // At least one slash is needed, and none at either end: Menu/Play passes, while Menu, /Play
    // and Menu/ are refused.
    if (path.empty() || path.find('/') == std::string_view::npos || path.front() == '/' ||
        path.back() == '/')
      return Fail(std::string(name) + " needs a path FORM/OBJECT/..., not '" + std::string(path) +
                  "'");
    cmd_.path = std::string(path);
    if (!withText) return NoMore("click PATH");
    if (rest_.empty()) return Fail("type needs the text to enter after the path");
    // Quoted text is read as a JSON string, so it may hold escapes, a # and blanks at its ends.
    // Unquoted text is taken as it stands, after the comment and the outer blanks are gone: type
    // F/A a#b enters just a.
    if (rest_.front() == '"') {
      json text = platform::ParseJsonOrDiscarded(rest_);
      if (text.is_discarded() || !text.is_string())
        return Fail("the text '" + std::string(rest_) + "' is not a valid quoted string");
      cmd_.text = text.get<std::string>();
    } else {
      cmd_.text = std::string(rest_);
    }
    return true;
  }

  bool ParseClock() {
    const std::string_view word = NextWord(rest_);
    if (word == "set") {
      cmd_.kind = QaCommandKind::ClockSet;
      json text = platform::ParseJsonOrDiscarded(rest_);
      const std::string given(rest_);
      // The type test has to come before get, which throws when the JSON value is not a string.
      if (text.is_discarded() || !text.is_string())
        return Fail("clock set needs a quoted time \"dd.MM.yyyy HH.mm.ss\", not '" + given + "'");
      std::string why;
      const auto time = platform::ParseClockTime(text.get<std::string>(), &why);
      if (!time)
        return Fail("'" + text.get<std::string>() + "' is not a time dd.MM.yyyy HH.mm.ss" +
                    (why.empty() ? std::string() : ": " + why));
      cmd_.clockTime = *time;
      return true;
    }
    cmd_.kind = QaCommandKind::ClockAdd;
    // A sign and at least one more character are required, so number below is not empty when
    // back() reads it.
    if (word.size() < 2 || (word.front() != '+' && word.front() != '-'))
      return Fail("clock is 'clock +N[d|h|m|s]' or 'clock set \"dd.MM.yyyy HH.mm.ss\"'");
    std::string_view number = word.substr(1);
    double unit = 1.0;
    // The last character picks the factor: +3h becomes 3 * 3600 = 10800 seconds, -10m becomes
    // -600, and +30 without a letter means 30 seconds.
    switch (number.back()) {
      case 'd':
        unit = 86400.0;
        break;
      case 'h':
        unit = 3600.0;
        break;
      case 'm':
        unit = 60.0;
        break;
      case 's':
        break;
      default:
        unit = 0.0;  // no unit letter: seconds
    }
    // A unit of 0 marks that there was no letter, so the last digit must not be cut off; the
    // factor then becomes 1.
    if (unit != 0.0) number.remove_suffix(1);
    if (unit == 0.0) unit = 1.0;
    double amount = 0.0;
    // The leading sign is already off, so a second one, as in +-5, is refused. For +d the number
    // is empty, and ReadNumber refuses it before front() is reached.
    if (!ReadNumber(number, amount) || amount < 0.0 || number.front() == '+' ||
        number.front() == '-')
      return Fail("clock needs an amount like +1d, +3h, +10m or +30s, not '" + std::string(word) +
                  "'");
    // Compared after the unit is applied, so the cap is the same whichever letter was used.
    if (amount * unit > kMaxClockStepSeconds)
      return Fail("clock moves at most a thousand years at once, not '" + std::string(word) + "'");
    cmd_.clockStep =
        std::chrono::duration<double>((word.front() == '-' ? -1.0 : 1.0) * amount * unit);
    return NoMore("clock +N");
  }

  bool ParseAds() {
    cmd_.kind = QaCommandKind::Ads;
    const std::string_view kind = NextWord(rest_);
    if (kind == "reset") {
      cmd_.text = "reset";
      return NoMore("ads reset");
    }
    const std::string_view outcome = NextWord(rest_);
    if (kind != "rewarded" && kind != "interstitial")
      return Fail("ads is 'ads rewarded OUTCOME', 'ads interstitial OUTCOME' or 'ads reset'");
    if (!platform::ParseAdOutcome(outcome))
      return Fail("the outcome of " + std::string(kind) +
                  " ads is one of complete, close-early, fail, not-ready, hang, not '" +
                  std::string(outcome) + "'");
    // Both words are kept as text; the runner parses them again when the command runs.
    cmd_.text = std::string(kind);
    cmd_.outcome = std::string(outcome);
    return NoMore("ads KIND OUTCOME");
  }

  bool ParseNet() {
    cmd_.kind = QaCommandKind::Net;
    const std::string_view state = NextWord(rest_);
    if (state != "on" && state != "off") return Fail("net is 'net on' or 'net off'");
    cmd_.text = std::string(state);
    return NoMore("net on|off");
  }

  bool ParseFile(std::string_view name) {
    const bool dump = name == "dump";
    cmd_.kind = dump ? QaCommandKind::Dump : QaCommandKind::Screenshot;
    const std::string_view file = NextWord(rest_);
    // Only dump may leave its file out; the empty path then makes the runner print the state to
    // its stream. The name is a single word, so one with blanks ends in the NoMore error.
    if (file.empty() && !dump) return Fail("screenshot needs the file to write");
    cmd_.path = std::string(file);
    return NoMore(dump ? "dump FILE" : "screenshot FILE");
  }

  int line_;
  std::string_view rest_;
  QaScript& script_;
  QaCommand cmd_;
};

}  // namespace

// Lets main find out, before any session exists, whether a script takes screenshots and so needs a
// GL context.
bool QaScript::Uses(QaCommandKind kind) const {
  for (const QaCommand& command : commands)
    if (command.kind == kind) return true;
  return false;
}

QaScript QaScript::Parse(std::string_view text) {
  QaScript script;
  int line = 0;
  while (!text.empty() || line == 0) {
    ++line;
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Trimming also removes the CR of a CRLF line end. Blank and comment lines are skipped only
    // after being counted, so the numbers in messages match the script's own lines.
    const std::string_view content = Trim(StripComment(raw));
    if (!content.empty()) LineParser(line, content, script).Parse();
    if (text.empty()) break;
  }
  return script;
}

}  // namespace gobble
