/*
 * Sends each log line to up to three places: an in-memory capture, the console and a file. All of
 * them hang off one shared state, whose mutex covers the loggers, the settings and the captured
 * lines, while the warning and error counts are atomics that need no lock. Only the console
 * filters by level or goes quiet.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleQuiet = false;
  std::atomic<uint64_t> warnings{0};
  std::atomic<uint64_t> errors{0};
  bool capturing = false;
  std::vector<LogLine> captured;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  // Reached only by a value outside the enum, which is logged as info.
  return spdlog::level::info;
}

// Creates the logger on first use, so the caller must hold the mutex.
std::shared_ptr<spdlog::logger>& Console(LogState& s) {
  if (!s.console) {
    // Log lines go to stderr so that stdout stays free for tools that print results.
    s.console = spdlog::stderr_color_mt("gobble");
    s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Lets every level through here, because Write has already filtered.
    s.console->set_level(spdlog::level::trace);
  }
  return s.console;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Warning) s.warnings.fetch_add(1, std::memory_order_relaxed);
  if (level == LogLevel::Error) s.errors.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard lock(s.mutex);
  if (s.capturing) s.captured.push_back({level, std::string(text)});
  // The text goes in as an argument, so braces in it are not read as a format. At the default Info
  // level, a Debug line skips the console but is still captured and written to the file.
  if (level >= s.consoleLevel && !s.consoleQuiet) Console(s)->log(ToSpd(level), "{}", text);
  if (s.file) s.file->log(ToSpd(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().consoleQuiet = quiet;
}

// The old file is closed before the new one opens, so a failed open returns false and leaves no
// log file.
bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    s.file->flush();
    spdlog::drop(s.file->name());
    s.file.reset();
  }
  if (path.empty()) return true;
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    s.file = std::make_shared<spdlog::logger>("gobble-file", sink);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.file->set_level(spdlog::level::trace);
    // Flushes after every line, so the latest ones are not left in the buffer if the program dies.
    s.file->flush_on(spdlog::level::trace);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

uint64_t Log::WarningCount() {
  return State().warnings.load();
}
uint64_t Log::ErrorCount() {
  return State().errors.load();
}
void Log::ResetCounts() {
  State().warnings = 0;
  State().errors = 0;
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

std::vector<LogLine> Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
  return std::move(State().captured);
}

const std::vector<LogLine>& Log::Captured() {
  return State().captured;
}

// The level must match exactly: an Error line does not answer for Warning. An empty needle matches
// any line at that level.
bool Log::CapturedContains(LogLevel level, std::string_view needle) {
  std::lock_guard lock(State().mutex);
  for (const LogLine& line : State().captured)
    if (line.level == level && line.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace platform
