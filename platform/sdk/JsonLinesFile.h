#pragma once
// An append-only file of JSON lines: what a stand-in service would have sent, one record per
// line. The folder is made on the first write. A file that cannot be written is reported once
// with a Warning and the records are dropped; nothing throws.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

namespace platform {

class JsonLinesFile {
 public:
  JsonLinesFile() = default;
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}

  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  // Appends `record` as one line; false when nothing was written (no path, I/O error).
  bool Append(const nlohmann::json& record);
  size_t LinesWritten() const { return written_; }

 private:
  std::string path_;
  size_t written_ = 0;
  bool warned_ = false;
};

// $XDG_STATE_HOME/gobble/analytics, else ~/.local/state/gobble/analytics.
std::string DefaultAnalyticsFolder();
// Where the analytics files go for a data folder given on the command line.
std::string AnalyticsFolderUnder(const std::string& dataDir);

}  // namespace platform
