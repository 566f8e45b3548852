/*
 * Appends each record by opening the file, writing one line and closing it again, so no handle
 * stays open between reports. A flag limits the warning to the first failure until a new path is
 * set.
 */
#include "platform/sdk/JsonLinesFile.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

void JsonLinesFile::SetPath(std::string path) {
  path_ = std::move(path);
  warned_ = false;
}

bool JsonLinesFile::Append(const nlohmann::json& record) {
  if (path_.empty()) return false;
  std::error_code error;
  const std::filesystem::path file(path_);
  // The error code keeps this from throwing; if the folder can't be made, the open below fails and
  // is handled there.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (out) {
    // Replace rather than throw on text that is not UTF-8: a report is never worth a crash.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the check below, so an error on buffered text shows in time and the line
    // isn't counted.
    out.flush();
  }
  if (!out) {
    if (!warned_)
      Log::Warning("Can not write the analytics file '{}'; its reports are dropped.", path_);
    warned_ = true;
    return false;
  }
  ++written_;
  return true;
}

std::string DefaultAnalyticsFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && *state != '\0') return std::string(state) + "/gobble/analytics";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.local/state/gobble/analytics";
  return "gobble-state/analytics";
}

std::string AnalyticsFolderUnder(const std::string& dataDir) {
  return dataDir + "/analytics";
}

}  // namespace platform
