#pragma once
// The game's one way to send a custom analytics event, for the code outside the analytics
// layer: a name and its parameters, handed to every analytics sink. The "Level" parameter is by
// convention the displayed level padded with "0" to five characters. Served by SDKComponent;
// reached through GameEntry::Analytics().
#include "platform/sdk/AnalyticsParams.h"

#include <string>

namespace gobble {

class MissionAnalytics {
 public:
  virtual void MissionCustom(const std::string& name,
                             const platform::AnalyticsParams& parameters) = 0;

 protected:
  ~MissionAnalytics() = default;
};

}  // namespace gobble
