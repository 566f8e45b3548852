#pragma once
// The framework log: four levels over spdlog, with counters of warnings and errors since boot
// and an optional in-memory capture that tests (and the state dump) read back.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel : uint8_t { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Lines at or above this level reach the console and the log file (default Info).
  static void SetConsoleLevel(LogLevel level);
  // No line reaches the console at all while on (for tools that feed the game hostile input by
  // the million and only care whether it survives); the counts, the capture and the file go on.
  static void SetConsoleQuiet(bool quiet);
  // Also write every line to this file (appending); an empty path closes it.
  static bool SetFile(const std::string& path);

  static uint64_t WarningCount();
  static uint64_t ErrorCount();
  static void ResetCounts();

  // Keeps every line (all levels) in memory until StopCapture; for tests and tools.
  static void StartCapture();
  static std::vector<LogLine> StopCapture();
  static const std::vector<LogLine>& Captured();
  // True when a captured line at `level` contains `needle`.
  static bool CapturedContains(LogLevel level, std::string_view needle);
};

}  // namespace platform
