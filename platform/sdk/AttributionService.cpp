/*
 * Records each connection and the impression subscription as JSON lines in one file, numbering
 * connections from 1; SetFolder has to come first, because without a path the records go nowhere.
 */
#include "platform/sdk/AttributionService.h"

#include <nlohmann/json.hpp>
#include "platform/engine/Log.h"

namespace platform {

void AttributionService::SetFolder(const std::string& folder) {
  file_.SetPath(folder + "/" + kFileName);
}

bool AttributionService::Connect(std::string_view key) {
  if (key.empty()) {
    Log::Warning("The attribution service has no key; it is not connected.");
    return false;
  }
  ++connects_;
  file_.Append({{"type", "connect"}, {"connection", connects_}});
  return true;
}

void AttributionService::SubscribeImpressions() {
  file_.Append({{"type", "subscribeImpressions"}});
}

}  // namespace platform
