#pragma once
// The sink of the first analytics service: design events with custom fields, progression
// events, and the remote A/B value "Int_Time". When it starts it initialises the service and
// then checks every 100 ms of game time, up to 200 times, for the remote configuration; once
// it is ready it keeps the value (1 until then, and when it never comes) and fires
// AbTestComplete. A value that is not a whole number is logged as an Error and fires nothing.
#include "ads/ISdkEvent.h"
#include "ads/SdkChild.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/sdk/DesignAnalyticsService.h"

#include <cstdint>

namespace gobble {

class DesignAnalyticsEvent : public SdkChild, public ISdkEvent {
 public:
  static constexpr int kRemoteChecks = 200;
  static constexpr double kRemoteCheckSeconds = 0.1;

  // Shared by every instance: the A/B value and whether the remote configuration arrived.
  static inline int32_t AbTest1Value = 1;
  static inline bool IsRemoteConfigsReady = false;

  platform::DesignAnalyticsService& Service() { return service; }
  const platform::DesignAnalyticsService& Service() const { return service; }

  void MissionBegin(const std::string& missionName) override;
  void MissionCompleted(const std::string& missionName) override;
  void MissionFailed(const std::string& missionName, const std::string& failedReason) override;
  void MissionCustom(const std::string& missionName,
                     const platform::AnalyticsParams& parameters) override;

  void Shutdown() override { cts.Cancel(); }

 protected:
  void Start() override;

 private:
  platform::Task<> WaitRemoteConfig(platform::CancellationToken token);

  platform::DesignAnalyticsService service;
  platform::CancellationSource cts;
};

}  // namespace gobble
