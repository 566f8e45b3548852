/*
 * Forwards each mission report straight to the service as one app event, without checking that a
 * begin came before an end.
 */
#include "ads/SocialAppEvent.h"

#include <optional>

namespace gobble {

void SocialAppEvent::MissionBegin(const std::string& missionName) {
  service.LogAppEvent("LevelBegin", std::nullopt, {{"Level", missionName}});
}

void SocialAppEvent::MissionCompleted(const std::string& missionName) {
  service.LogAppEvent("LevelSuccess", std::nullopt, {{"Level", missionName}});
}

void SocialAppEvent::MissionFailed(const std::string& missionName,
                                   const std::string& failedReason) {
  (void)failedReason;
  // The failure reason is dropped; the event carries the level name alone.
  service.LogAppEvent("LevelFailed", std::nullopt, {{"Level", missionName}});
}

void SocialAppEvent::MissionCustom(const std::string& missionName,
                                   const platform::AnalyticsParams& parameters) {
  // The name is the event itself here, so no "Level" entry is added.
  service.LogAppEvent(missionName, std::nullopt, parameters);
}

}  // namespace gobble
