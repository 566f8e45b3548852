#pragma once
// The sink of the social network's app events: level begin, success and failure as
// "LevelBegin", "LevelSuccess" and "LevelFailed" with the level name, and every custom report
// as an app event of its own name with no value to sum.
#include "ads/ISdkEvent.h"
#include "ads/SdkChild.h"
#include "platform/sdk/SocialEventsService.h"

namespace gobble {

class SocialAppEvent : public SdkChild, public ISdkEvent {
 public:
  platform::SocialEventsService& Service() { return service; }
  const platform::SocialEventsService& Service() const { return service; }

  void MissionBegin(const std::string& missionName) override;
  void MissionCompleted(const std::string& missionName) override;
  void MissionFailed(const std::string& missionName, const std::string& failedReason) override;
  void MissionCustom(const std::string& missionName,
                     const platform::AnalyticsParams& parameters) override;

 protected:
  void Start() override { service.Initialize(); }

 private:
  platform::SocialEventsService service;
};

}  // namespace gobble
