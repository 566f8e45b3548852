#pragma once
// The analytics sinks in a browser: each local stand-in writes its JSON lines into a file of
// the analytics folder (in the browser's storage, like the saves). Poll hands every line
// written since the last poll to the browser console, prefixed with the file's name, and keeps
// each file to its newest lines, so the storage holds the recent history and never fills up.
#include "platform/framework/FileSystem.h"

#include <cstddef>
#include <map>
#include <string>

namespace platform {

class WebAnalyticsLog {
 public:
  static constexpr size_t kKeepLines = 200;
  // A file is cut back to kKeepLines once it holds twice as many.
  static constexpr size_t kTrimAtLines = 2 * kKeepLines;

  explicit WebAnalyticsLog(std::string folder) : folder_(std::move(folder)) {}
  void Poll();

 private:
  std::string folder_;
  PosixFileSystem files_;
  std::map<std::string, size_t> shown_;  // file name -> bytes already shown
};

}  // namespace platform
