#pragma once
// An analytics sink: forwards each report to one analytics service in that service's terms.
#include "platform/sdk/AnalyticsParams.h"

#include <string>

namespace gobble {

class ISdkEvent {
 public:
  virtual ~ISdkEvent() = default;
  virtual void MissionBegin(const std::string& missionName) = 0;
  virtual void MissionCompleted(const std::string& missionName) = 0;
  virtual void MissionFailed(const std::string& missionName, const std::string& failedReason) = 0;
  virtual void MissionCustom(const std::string& missionName,
                             const platform::AnalyticsParams& parameters) = 0;
};

}  // namespace gobble
