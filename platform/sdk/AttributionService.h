#pragma once
// Stand-in for the install-attribution service: an instance per key that connects, and the
// impression notifications of the mediation SDK it listens to. Written to
// "attribution.jsonl". The key is configuration: it is neither logged nor written.
#include "platform/sdk/JsonLinesFile.h"

#include <string>
#include <string_view>

namespace platform {

class AttributionService {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  void SetFolder(const std::string& folder);
  const JsonLinesFile& File() const { return file_; }

  // Gets the instance for `key` and connects it; an empty key connects nothing.
  bool Connect(std::string_view key);
  void SubscribeImpressions();
  int ConnectCount() const { return connects_; }
  bool IsConnected() const { return connects_ > 0; }

 private:
  JsonLinesFile file_;
  int connects_ = 0;
};

}  // namespace platform
