#pragma once
// Stand-in for the social network's app events: named app events with an optional value to
// sum and parameters, written to "social.jsonl".
#include "platform/sdk/AnalyticsParams.h"
#include "platform/sdk/JsonLinesFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SocialEventsService {
 public:
  static constexpr const char* kFileName = "social.jsonl";

  void SetFolder(const std::string& folder);
  const JsonLinesFile& File() const { return file_; }

  // Without callbacks: the stand-in has nothing to report back.
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                   const AnalyticsParams& params);

 private:
  JsonLinesFile file_;
  bool initialized_ = false;
};

}  // namespace platform
